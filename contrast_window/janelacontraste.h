#pragma once

// The window "Contraste e visão": whether text in the main window's colour
// can be read on a background. Both are live: each has a box that takes a
// colour in any notation, a pick from the screen and the recent colours.
// It shows the WCAG 2 contrast ratio and its five verdicts, APCA's
// lightness contrast and its level beside them, samples of the pair at
// normal and large size, the nearest colour and background that pass normal
// text at AA and at AAA, the pair as each colour-vision deficiency shows it
// with its ratio, and the colour's nearest CSS name.
//
// It is not modal, and follows the colour it is given (setCor) while it is
// seen; hidden, it only keeps the colour, so that the main window's changes
// cost it nothing. A colour changed here (typed, picked, recent, pasted, a
// suggestion, a swap) is asked of the main window (corAplicada), which
// answers through setCor; the background stays in this window.
//
// The background is the user's, remembered in the settings, or else white or
// black, whichever gives the colour more contrast. What the window cannot do
// itself it asks of its owner: to apply a colour to the main window
// (corAplicada), to pick from the screen (capturaPedida, for the colour or
// the background as alvoDaCaptura says, answered through the slots
// previaDaTela, escolhidaNaTela and canceladaNaTela), to read the clipboard
// (colagemPedida, answered through colaCor), and the recent colours
// (setRecentes). A pick in the main window is followed through
// previaDaPrincipal.
//
// It opens beside the main window, or where it was last closed while that
// place is on a screen and clear of the main window ("PosicaoContraste"). Its size never follows a
// message: each has a line kept for it.
//
// Children by object name: "txtCor", "lblCor", "cmdCapturaCor",
// "cmdRecentesCor", "txtFundo", "lblFundo", "cmdCapturaFundo",
// "cmdRecentes", "cmdTroca", "cmdAutomatico", "lblTipoFundo",
// "lblAvisoFundo" (the message of either box), "lblOrigemCor", "lblRazao",
// "lblApca", "lblNivelApca", "lblVeredito(0)".."lblVeredito(4)",
// "lblAmostra(0)".."lblAmostra(3)", "lblSugestao(0)".."(3)" and
// "cmdAplicaSugestao(0)".."(3)" (the colour at AA and AAA, the background at
// AA and AAA), "lblVisaoCor(0)".."(3)", "lblVisaoFundo(0)".."(3)",
// "lblVisaoPar(0)".."(3)", "lblVisaoRazao(0)".."(3)", "lblNome".

#include <QColor>
#include <QDialog>
#include <QPoint>

#include <array>
#include <optional>

class Configuracao;
class CoresRecentes;
class MenuRecentes;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class JanelaContraste : public QDialog
{
    Q_OBJECT
public:
    // What a pick from the screen is for.
    enum class Alvo { Cor, Fundo };

    // The background the user set is kept in `configuracao`, which
    // outlives the window.
    explicit JanelaContraste(Configuracao &configuracao, QWidget *parent = nullptr);
    ~JanelaContraste() override;

    Configuracao &configuracao() const { return m_configuracao; }

    // The main window's colour: any value its AtualizaCores takes. A system
    // colour counts as the palette shows it, a value beyond the plain colours
    // as its components.
    void setCor(qint32 cor);
    qint32 cor() const { return m_cor; }

    // The background the user set, or std::nullopt while it is the automatic one.
    std::optional<qint32> fundoDoUsuario() const { return m_fundo; }
    // Sets the background as the user does, and remembers it; std::nullopt
    // brings back the automatic one and forgets it. A value that no swatch
    // can show (neither a plain nor a system colour) is refused: false.
    bool defineFundo(std::optional<qint32> fundo);

    // The recent colours both buttons "Recentes" offer, in the same menu as
    // the main window's swatch; a button is disabled without them and while
    // the list is empty. `recentes` must outlive this window.
    void setRecentes(CoresRecentes &recentes);

    // What the last capturaPedida was for.
    Alvo alvoDaCaptura() const { return m_alvo; }

    // Shown the first time, the window places itself beside its owner, or
    // where the user left it.
    void setVisible(bool visible) override;

public Q_SLOTS:
    // Whether the screen can be read here; the buttons to pick follow.
    void setCapturaDisponivel(bool disponivel);

    // This window's pick from the screen, as it goes on: the colour under
    // the pointer (shown in place of the colour or the background until the
    // pick ends), the colour taken (an invalid one takes nothing), the user
    // gave up.
    void previaDaTela(const QColor &cor);
    void escolhidaNaTela(const QColor &cor);
    void canceladaNaTela();

    // The main window's pick: the colour under the pointer, shown as the
    // colour; an invalid one ends the preview, and the colour in effect
    // shows again.
    void previaDaPrincipal(const QColor &cor);

    // The clipboard's colour, as colagemPedida asked: it becomes the colour;
    // std::nullopt (no colour there) beeps.
    void colaCor(std::optional<qint32> cor);

Q_SIGNALS:
    // The main window is to take this colour.
    void corAplicada(qint32 cor);
    // The user asked to pick from the screen, for alvoDaCaptura().
    void capturaPedida();
    // The user asked to paste the clipboard's colour as the colour.
    void colagemPedida();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Configuracao &m_configuracao;

    void criaControles();
    void aplicaFontes();
    // Brings every value in step with the colour and the background; hidden,
    // it waits for the window to be shown.
    void atualiza();
    void atualizaAgora();
    void escreveCaixa(QLineEdit *caixa, qint32 valor, int notacao);
    void corEditada();
    void fundoEditado();
    void mostraAviso(const QString &aviso);
    void pedeCaptura(Alvo alvo);
    void trocaAsCores();
    void aplicaSugestao(int indice);
    void posiciona();
    enum class Atalho { Nenhum, CapturaCor, CapturaFundo, Cola };
    static Atalho atalhoProprio(const QKeyEvent *event);

    qint32 m_cor = 16777215;
    std::optional<qint32> m_fundo;
    // The notation each box was last typed in (Notacoes::Notacao).
    int m_notacaoCor = 1;
    int m_notacaoFundo = 1;
    // The colours under the pointer while a pick goes on: the colour's,
    // from either window, and the background's.
    QColor m_previaCor;
    QColor m_previaFundo;
    Alvo m_alvo = Alvo::Fundo;
    // The colour changed while the window was hidden.
    bool m_desatualizada = true;
    bool m_posicionada = false;
    // The suggestions on show, as values: the colour at AA and AAA, the
    // background at AA and AAA; none where the level passes.
    std::array<std::optional<qint32>, 4> m_sugestoes{};

    QLineEdit *txtCor = nullptr;
    QLabel *lblCor = nullptr;
    QPushButton *cmdCapturaCor = nullptr;
    QPushButton *cmdRecentesCor = nullptr;
    MenuRecentes *mnuRecentesCor = nullptr;
    QLineEdit *txtFundo = nullptr;
    QLabel *lblFundo = nullptr;
    QPushButton *cmdCapturaFundo = nullptr;
    QPushButton *cmdRecentes = nullptr;
    MenuRecentes *mnuRecentes = nullptr;
    QPushButton *cmdTroca = nullptr;
    QPushButton *cmdAutomatico = nullptr;
    QLabel *lblTipoFundo = nullptr;
    QLabel *lblAvisoFundo = nullptr;
    QLabel *lblOrigemCor = nullptr;
    QLabel *lblRazao = nullptr;
    QLabel *lblApca = nullptr;
    QLabel *lblNivelApca = nullptr;
    std::array<QLabel *, 5> lblVeredito{};
    std::array<QLabel *, 4> lblAmostra{};
    std::array<QLabel *, 4> lblSugestao{};
    std::array<QToolButton *, 4> cmdAplicaSugestao{};
    std::array<QLabel *, 4> lblVisaoCor{};
    std::array<QLabel *, 4> lblVisaoFundo{};
    std::array<QLabel *, 4> lblVisaoPar{};
    std::array<QLabel *, 4> lblVisaoRazao{};
    QLabel *lblNome = nullptr;
};
