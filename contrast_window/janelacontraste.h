#pragma once

// The window "Contraste e visão": whether text in the main window's colour
// can be read on a background. It shows the WCAG 2 contrast ratio and its
// five verdicts, samples of the pair at normal and large size, the nearest
// colour that passes for normal text, the pair as each colour-vision
// deficiency shows it, and the colour's nearest CSS name.
//
// It is not modal, and follows the colour it is given (setCor) while it is
// seen; hidden, it only keeps the colour, so that the main window's changes
// cost it nothing.
//
// The background is the user's, remembered in the settings, or else white or
// black, whichever gives the colour more contrast. What the window cannot do
// itself it asks of its owner: to apply a colour to the main window
// (corAplicada), to pick the background from the screen (capturaPedida,
// answered through the slots previaDaTela, escolhidaNaTela and
// canceladaNaTela), and the recent colours (setRecentes).
//
// Children by object name: "lblCor", "txtFundo", "lblFundo",
// "cmdCapturaFundo", "cmdRecentes", "cmdTroca", "cmdAutomatico",
// "lblAvisoFundo", "lblRazao", "lblVeredito(0)".."lblVeredito(4)",
// "lblAmostra(0)".."lblAmostra(3)", "lblSugestao", "cmdAplicaSugestao",
// "lblVisaoCor(0)".."(3)", "lblVisaoFundo(0)".."(3)", "lblVisaoPar(0)".."(3)",
// "lblNome".

#include <QColor>
#include <QDialog>

#include <array>
#include <optional>

class Configuracao;
class CoresRecentes;
class MenuRecentes;
class QLabel;
class QLineEdit;
class QPushButton;

class JanelaContraste : public QDialog
{
    Q_OBJECT
public:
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

    // The recent colours the button "Recentes" offers, in the same menu as
    // the main window's swatch; the button is disabled without them and
    // while the list is empty. `recentes` must outlive this window.
    void setRecentes(CoresRecentes &recentes);

    // Shown the first time, the window places itself beside its owner.
    void setVisible(bool visible) override;

public Q_SLOTS:
    // Whether the screen can be read here; the button to pick follows.
    void setCapturaDisponivel(bool disponivel);

    // A pick of the background from the screen, as it goes on: the colour
    // under the pointer (shown as the background until the pick ends), the
    // colour taken (an invalid one takes nothing), the user gave up.
    void previaDaTela(const QColor &cor);
    void escolhidaNaTela(const QColor &cor);
    void canceladaNaTela();

Q_SIGNALS:
    // The main window is to take this colour: the suggestion applied, or the
    // colour and the background swapped.
    void corAplicada(qint32 cor);
    // The user asked to pick the background from the screen.
    void capturaPedida();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Configuracao &m_configuracao;

    void criaControles();
    void aplicaFontes();
    // Brings every value in step with the colour and the background; hidden,
    // it waits for the window to be shown.
    void atualiza();
    void atualizaAgora();
    void fundoEditado();
    void trocaAsCores();
    void aplicaSugestao();

    qint32 m_cor = 16777215;
    std::optional<qint32> m_fundo;
    // The colour under the pointer while a pick from the screen goes on.
    QColor m_previa;
    // The colour changed while the window was hidden.
    bool m_desatualizada = true;
    bool m_posicionada = false;
    // The suggestion on show, as a value, while normal text fails AA.
    std::optional<qint32> m_sugestao;

    QLabel *lblCor = nullptr;
    QLabel *lblOrigemCor = nullptr;
    QLabel *lblFundo = nullptr;
    QLineEdit *txtFundo = nullptr;
    QLabel *lblTipoFundo = nullptr;
    QPushButton *cmdCapturaFundo = nullptr;
    QPushButton *cmdRecentes = nullptr;
    MenuRecentes *mnuRecentes = nullptr;
    QPushButton *cmdTroca = nullptr;
    QPushButton *cmdAutomatico = nullptr;
    QLabel *lblAvisoFundo = nullptr;
    QLabel *lblRazao = nullptr;
    std::array<QLabel *, 5> lblVeredito{};
    std::array<QLabel *, 4> lblAmostra{};
    QLabel *lblSugestao = nullptr;
    QPushButton *cmdAplicaSugestao = nullptr;
    std::array<QLabel *, 4> lblVisaoCor{};
    std::array<QLabel *, 4> lblVisaoFundo{};
    std::array<QLabel *, 4> lblVisaoPar{};
    QLabel *lblNome = nullptr;
};
