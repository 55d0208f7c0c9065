#pragma once

// The main window: one colour shown at once as a swatch, a decimal number, a
// hex text and three components, each of which the user can edit; the two
// options "always on top" and "copy the value"; the colour chooser; palette
// files of the custom and recent colours.
//
// Controls are found by their object names: "Frame1", "txtCor", "fraHex",
// "txtHex", "fraRGB", "txtRGB(0)".."txtRGB(2)", "sldRGB(0)".."sldRGB(2)",
// "Frame2", "picCor", "cmdSeleciona", "cmdSair", "chkTopo", "chkCopiaVlr".
// Their places come from the twips table in frmmain_disposicao.cpp; the
// handlers are in frmmain.cpp.

#include "valoresgravados.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class AmostraCor;
class BarraDeslizante;
class BibliotecaPaletas;
class JanelaPaletas;
class BotaoComando;
class CopiaAutomatica;
class JanelaContraste;
class CaixaOpcao;
class CaixaTexto;
class CommonDialog;
class Configuracao;
class CoresRecentes;
class Moldura;
class TransferenciaDeCores;

class frmMain : public QWidget
{
    Q_OBJECT
public:
    // `configuracao` holds what the window stores, and outlives it.
    explicit frmMain(Configuracao &configuracao, QWidget *parent = nullptr);
    ~frmMain() override;

    // Pushes one colour value (any 32-bit value) into every control. A step
    // that fails (a value the swatch refuses) costs that step alone. Once
    // the colour has settled (CopiaAutomatica), it is stored and, with "Auto
    // copiar valor" ticked, its decimal text goes to the clipboard; not so
    // the colour the window opens on. Settling adds nothing to the recent
    // colours: a colour joins them as the user commits to it (a pick, a
    // paste, a drop, the chooser's OK, a recent colour chosen, the contrast
    // window's colour applied, an edit confirmed). Emits coresAtualizadas
    // at the end.
    void AtualizaCores(qint32 Cor);

    // Ends the window as closing it does (the pending copy, Unload and the
    // settings), for an end that comes from outside: the session ending or
    // a signal. Nobody may be there to answer a message box, so a store
    // that cannot be written is reported on standard error instead.
    void Encerra();

    // Stores what closing stores (the pending copy, the colour), without
    // closing: the session manager asks for it before the session ends.
    void GuardaParaASessao();

    void setVisible(bool visible) override;

    // The colour the window opens on, in place of the stored colour: this
    // run's colour from the command line. Call before the first show; it is
    // stored as the window loads, and again at closing as any colour is.
    void setCorInicial(qint32 cor);

Q_SIGNALS:
    // Emitted once per AtualizaCores call, as its last act.
    void coresAtualizadas(qint32 cor);
    // The colour has settled, after a run of changes: once the window has
    // copied and stored it.
    void corAssentada(qint32 cor);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Handed on to the colours' way in and out.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // frmmain_disposicao.cpp
    void criaControles();
    void aplicaEscala();

    // Event handlers.
    void Form_Load();
    void Form_Unload();
    void txtCor_KeyPress(qint16 &KeyAscii);
    void txtCor_Change();
    void txtHex_KeyPress(qint16 &KeyAscii);
    void txtHex_LostFocus();
    void txtRGB_KeyPress(qint16 Index, qint16 &KeyAscii);
    void txtRGB_Change(qint16 Index);
    void sldRGB_Change(qint16 Index);
    void sldRGB_Scroll(qint16 Index);
    void chkTopo_Click();
    void chkCopiaVlr_Click();
    void cmdSeleciona_Click();
    void cmdSair_GotFocus();
    void cmdSair_LostFocus();
    void cmdSair_Click();
    void picCor_Click();

    static void FiltraDigitos(qint16 &KeyAscii);
    // After a message box or a dialog returns: whether the handler that
    // opened it may go on.
    static bool continuaAposMensagem(const QPointer<frmMain> &janela);

    // The hex box's text as a colour: "#RRGGBB" as typed, or six hex digits
    // without the '#'. std::nullopt when it is no colour.
    std::optional<qint32> corDoHex() const;
    // Stores the colour that has settled.
    void corAssentou(qint32 cor);
    // A colour taken in by a pick, a paste, a drop, from the recent ones or
    // from the contrast window: it joins the recent colours at once.
    void recebeCor(qint32 cor);
    // A colour the user edited in a box or with a slider: shown, and held
    // back from the recent colours until the edit is committed.
    void aplicaEdicao(qint32 cor);
    // The edit is committed (its box confirmed with Enter or left, its
    // slider let go by the mouse or left by the focus, the window closing):
    // the colour settles at once and joins the recent colours in the same
    // write. Does nothing without an edit since the last commit.
    void confirmaEdicao();
    // Opens "Contraste e visão" on the colour, or raises it.
    void abreContraste(qint32 cor);
    // Opens "Paletas", or raises it; the library and the window are made
    // here, at their first use, so that start-up reads no palette.
    JanelaPaletas &abrePaletas();
    void leCoresPersonalizadas(CommonDialog &dialogo);
    void gravaCoresPersonalizadas(CommonDialog &dialogo);
    // Dialogo, made at its first use with the stored custom colours.
    std::shared_ptr<CommonDialog> obtemDialogo();

    // frmmain_paletas.cpp: the custom and recent colours to a palette
    // file, and a file into the library, or the program's own file back
    // into the custom and recent colours, through the file dialogs.
    void exportaPaleta();
    void importaPaleta();

    Moldura *Frame1 = nullptr;
    CaixaTexto *txtCor = nullptr;
    Moldura *fraHex = nullptr;
    CaixaTexto *txtHex = nullptr;
    Moldura *fraRGB = nullptr;
    std::array<CaixaTexto *, 3> txtRGB{};
    std::array<BarraDeslizante *, 3> sldRGB{};
    Moldura *Frame2 = nullptr;
    AmostraCor *picCor = nullptr;
    BotaoComando *cmdSeleciona = nullptr;
    BotaoComando *cmdSair = nullptr;
    CaixaOpcao *chkTopo = nullptr;
    CaixaOpcao *chkCopiaVlr = nullptr;

    bool EventosAtivos = false;

    // Where the window is in its life. Its moves:
    //   Fechada -> Carregando     shown (setVisible), while Form_Load runs
    //   Carregando -> Aberta      Form_Load is done
    //   Aberta -> Encerrando      an end from outside (Encerra), or the session
    //                             asking for the settings (GuardaParaASessao),
    //                             which goes back once they are stored
    //   any other -> Fechada      closed, once Form_Unload is done
    enum class Fase : quint8 {
        Fechada,    // not loaded: not shown yet, or closed; a handler that waited on a dialog stops
        Carregando, // the stored colour and options coming back: nothing settles, a copy waits
        Aberta,     // loaded, in the user's hands
        Encerrando, // loaded, and nobody may be there to answer a message box
    };
    Fase m_fase = Fase::Fechada;
    // What the last settings write that failed said, or empty; the user
    // hears of it once, at closing.
    QString m_mensagemDeFalha;

    // "Auto copiar valor", and the wait for the colour to settle that it
    // and storing the colour share.
    CopiaAutomatica *m_copia = nullptr;

    // The swatch's menu, paste, drop and the capture.
    TransferenciaDeCores *m_transferencia = nullptr;
    Configuracao &m_configuracao;
    // The colours used last, stored at every change.
    CoresRecentes *m_recentes = nullptr;
    // The colour shown comes from an edit not yet committed: typed digits
    // or slider steps on their way, which are not what the user chose.
    bool m_edicaoPendente = false;
    // Made when first opened; the window's child.
    QPointer<JanelaContraste> m_contraste;
    // Made when "Paletas" first opens; the window is this one's child.
    BibliotecaPaletas *m_biblioteca = nullptr; // this window's child
    QPointer<JanelaPaletas> m_janelaPaletas;
    // The custom colours a new chooser starts with, the program's defaults
    // that an export leaves out.
    ValoresGravados::Personalizadas m_personalizadasPadrao{};

    // The chooser and the file dialogs. Shared with the call in progress,
    // which keeps the object alive when the window goes away while the
    // dialog is open.
    std::shared_ptr<CommonDialog> Dialogo;
    // Used by the first Form_Load only; see setCorInicial.
    std::optional<qint32> m_corInicial;
    // Where the last palette went or came from, and the format last
    // exported: the next dialog opens on them, in this run.
    QString m_pastaDasPaletas;
    qint32 m_filtroDeExportacao = 1;
};
