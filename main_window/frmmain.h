#pragma once

// The main window: one colour shown at once as a swatch, a decimal number, a
// hex text and three components, each of which the user can edit; the two
// options "always on top" and "copy the value"; the colour chooser.
//
// Controls are found by their object names: "Frame1", "txtCor", "fraHex",
// "txtHex", "fraRGB", "txtRGB(0)".."txtRGB(2)", "sldRGB(0)".."sldRGB(2)",
// "Frame2", "picCor", "cmdSeleciona", "cmdSair", "chkTopo", "chkCopiaVlr".

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class AmostraCor;
class CaixaOpcao;
class CommonDialog;
class Moldura;
class QLineEdit;
class QPushButton;
class QSlider;
class ValidadorDigitos;

class frmMain : public QWidget
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Pushes one colour value (any 32-bit value) into every control, then
    // onto the clipboard when "Auto copiar valor" is ticked. A step that
    // fails (a value the swatch refuses, a busy clipboard) costs that step
    // alone. Emits coresAtualizadas at the end.
    void AtualizaCores(qint32 Cor);

    // Whether the controls' change handlers act; closed only inside
    // AtualizaCores and before the window is first shown.
    bool eventosAtivos() const { return EventosAtivos; }

    void setVisible(bool visible) override;

    // The colour the window opens on, in place of the stored "Cor": this
    // run's colour from the command line. Call before the first show; it is
    // stored at closing as any colour is.
    void setCorInicial(qint32 cor);

Q_SIGNALS:
    // Emitted once per AtualizaCores call, as its last act.
    void coresAtualizadas(qint32 cor);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void criaControles();

    // Event handlers.
    void Form_Load();
    void Form_Unload();
    void txtCor_Change();
    void txtHex_LostFocus();
    void txtRGB_Change(qint16 Index);
    void sldRGB_Change(qint16 Index);
    void sldRGB_Scroll(qint16 Index);
    void chkTopo_Click();
    void chkCopiaVlr_Click();
    void cmdSeleciona_Click();
    void picCor_Click();
    void cmdSair_Click();

    static void FiltraDigitos(qint16 &KeyAscii);
    static void MaiusculaHex(qint16 &KeyAscii);
    bool filtraTecla(QObject *watched, QKeyEvent *event);
    void aoMudarFoco(QWidget *old, QWidget *now);

    void escreveTexto(QLineEdit *box, const QString &text);
    void copiaValor();
    void gravaConfiguracao(const QString &key, const QString &value);

    Moldura *Frame1 = nullptr;
    QLineEdit *txtCor = nullptr;
    Moldura *fraHex = nullptr;
    QLineEdit *txtHex = nullptr;
    Moldura *fraRGB = nullptr;
    std::array<QLineEdit *, 3> txtRGB{};
    std::array<QSlider *, 3> sldRGB{};
    Moldura *Frame2 = nullptr;
    AmostraCor *picCor = nullptr;
    QPushButton *cmdSeleciona = nullptr;
    QPushButton *cmdSair = nullptr;
    CaixaOpcao *chkTopo = nullptr;
    CaixaOpcao *chkCopiaVlr = nullptr;
    ValidadorDigitos *m_validadorCor = nullptr;

    bool EventosAtivos = false;
    bool m_carregado = false;
    // The hex box had the focus and has not yet handed it to another
    // control of this window.
    bool m_hexComFoco = false;
    // A settings write failed; the user hears of it once, at closing.
    bool m_falhaAoGravar = false;
    // The colour chooser is open (see the destructor).
    bool m_escolhendoCor = false;
    QMetaObject::Connection m_conexaoFoco;
    std::unique_ptr<CommonDialog> Dialogo;
    // Used by the first Form_Load only; see setCorInicial.
    std::optional<qint32> m_corInicial;
};
