#include "frmmain.h"

#include "amostracor.h"
#include "caixaopcao.h"
#include "moldura.h"
#include "validadordigitos.h"

#include "clipboard.h"
#include "commondialog.h"
#include "conversions.h"
#include "definenotopo.h"
#include "funcoes_conversao.h"
#include "messagebox.h"
#include "programa.h"
#include "settingsstore.h"
#include "windowhandle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>
#include <utility>

namespace {

using Programa::Titulo;

// The settings: application, section and keys.
namespace Config {
const QString &Aplicativo = Programa::Empresa;
const QString &Secao = Programa::Titulo;
using namespace Programa::Chave;
} // namespace Config

constexpr qint32 Branco = 16777215;
constexpr qint16 OpcaoPadrao = 1;

// What the user may type; the boxes may hold more when the program writes
// it (see escreveTexto).
constexpr int LimiteCor = 9;
constexpr int LimiteHex = 7;
constexpr int LimiteRGB = 3;

const QString MsgCorInvalida = QStringLiteral("Informe uma cor válida!");
const QString MsgForaDaFaixa = QStringLiteral("O número deve estar entre 0 e 255!");
const QString MsgNaoGravou = QStringLiteral(
    "Não foi possível gravar as configurações. A cor atual e as opções não serão lembradas "
    "na próxima vez que o Mirelto for aberto.");

// The layout is drawn in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString nomeIndexado(const char *nome, int indice)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(indice);
}

// A key press that puts a character into a box, as opposed to editing
// commands, navigation, Backspace, Tab and Enter.
bool digitaCaractere(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

frmMain::frmMain(QWidget *parent) : QWidget(parent)
{
    criaControles();
    m_conexaoFoco = connect(qApp, &QApplication::focusChanged, this, &frmMain::aoMudarFoco);
}

frmMain::~frmMain()
{
    // The children go away after this body, moving the focus as they do.
    disconnect(m_conexaoFoco);
    // A chooser still open keeps using the dialog object; its handler
    // deletes it once the chooser returns.
    if (m_escolhendoCor)
        (void)Dialogo.release();
}

void frmMain::criaControles()
{
    setWindowTitle(QStringLiteral("Mirelto..."));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(4350 / 15, 4845 / 15);

    // DejaVu Sans, the usual default, is wide: at 10 px "Auto copiar valor"
    // still fits its 113 px check box, at 11 px it is cut.
    QFont fonte = font();
    fonte.setPixelSize(10);
    setFont(fonte);

    const auto caixaDeTexto = [](QWidget *pai, const QString &nome, const QString &acessivel) {
        auto *box = new QLineEdit(pai);
        box->setObjectName(nome);
        box->setAccessibleName(acessivel);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return box;
    };
    const auto moldura = [this](const QString &nome, const QString &titulo, const QRect &lugar) {
        auto *frame = new Moldura(titulo, this);
        frame->setObjectName(nome);
        frame->setAccessibleName(titulo);
        frame->setGeometry(lugar);
        return frame;
    };

    Frame1 = moldura(QStringLiteral("Frame1"), QStringLiteral("Valor"), twips(120, 120, 4095, 615));
    txtCor = caixaDeTexto(Frame1, QStringLiteral("txtCor"), QStringLiteral("Valor decimal"));
    txtCor->setGeometry(twips(120, 240, 3855, 285));
    txtCor->setMaxLength(LimiteCor);
    m_validadorCor = new ValidadorDigitos(LimiteCor, txtCor);
    txtCor->setValidator(m_validadorCor);

    fraHex = moldura(QStringLiteral("fraHex"), QStringLiteral("Hexadecimal"), twips(120, 840, 4095, 615));
    txtHex = caixaDeTexto(fraHex, QStringLiteral("txtHex"), QStringLiteral("Valor hexadecimal"));
    txtHex->setGeometry(twips(120, 240, 3735, 285));
    txtHex->setMaxLength(LimiteHex);

    fraRGB = moldura(QStringLiteral("fraRGB"), QStringLiteral("RGB"), twips(120, 1560, 4095, 1455));
    const std::array<QString, 3> componentes = { QStringLiteral("Vermelho"), QStringLiteral("Verde"),
                                                 QStringLiteral("Azul") };
    for (int i = 0; i < 3; ++i) {
        const int topo = 240 + i * 360;
        QLineEdit *box = caixaDeTexto(fraRGB, nomeIndexado("txtRGB", i), componentes[size_t(i)]);
        box->setGeometry(twips(120, topo, 1215, 285));
        box->setMaxLength(LimiteRGB);
        box->setValidator(new ValidadorDigitos(LimiteRGB, box));
        box->setText(QStringLiteral("0"));
        txtRGB[size_t(i)] = box;

        auto *slider = new QSlider(Qt::Horizontal, fraRGB);
        slider->setObjectName(nomeIndexado("sldRGB", i));
        slider->setAccessibleName(componentes[size_t(i)]);
        slider->setGeometry(twips(1440, topo, 2535, 315));
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setValue(0);
        sldRGB[size_t(i)] = slider;
    }

    Frame2 = moldura(QStringLiteral("Frame2"), QStringLiteral("Resultado"), twips(120, 3120, 4095, 1095));
    picCor = new AmostraCor(Frame2);
    picCor->setObjectName(QStringLiteral("picCor"));
    picCor->setAccessibleName(QStringLiteral("Cor resultante"));
    picCor->setGeometry(twips(120, 240, 3855, 735));

    cmdSeleciona = new QPushButton(QStringLiteral("S&elecionar"), this);
    cmdSeleciona->setObjectName(QStringLiteral("cmdSeleciona"));
    cmdSeleciona->setAccessibleName(QStringLiteral("Selecionar"));
    cmdSeleciona->setGeometry(twips(1920, 4320, 1095, 375));
    // Not autoDefault: outside a QDialog a button drops its default mark
    // when it loses the focus if it is.
    cmdSeleciona->setAutoDefault(false);
    cmdSeleciona->setDefault(true);

    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdSair->setAccessibleName(QStringLiteral("Sair"));
    cmdSair->setGeometry(twips(3120, 4320, 1095, 375));
    cmdSair->setAutoDefault(true); // Enter on it presses it

    chkTopo = new CaixaOpcao(QStringLiteral("Sempre &Visível"), this);
    chkTopo->setObjectName(QStringLiteral("chkTopo"));
    chkTopo->setAccessibleName(QStringLiteral("Sempre visível"));
    chkTopo->setGeometry(twips(120, 4260, 1695, 255));

    chkCopiaVlr = new CaixaOpcao(QStringLiteral("Auto &copiar valor"), this);
    chkCopiaVlr->setObjectName(QStringLiteral("chkCopiaVlr"));
    chkCopiaVlr->setAccessibleName(QStringLiteral("Auto copiar valor"));
    chkCopiaVlr->setGeometry(twips(120, 4515, 1695, 255));

    const QList<QWidget *> ordem = { txtCor, txtHex, txtRGB[0], sldRGB[0], txtRGB[1], sldRGB[1],
                                     txtRGB[2], sldRGB[2], cmdSeleciona, cmdSair, chkTopo, chkCopiaVlr };
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Handlers, connected once the initial texts and values are in place.
    txtCor->installEventFilter(this);
    txtHex->installEventFilter(this);
    connect(txtCor, &QLineEdit::textChanged, this, &frmMain::txtCor_Change);
    for (int i = 0; i < 3; ++i) {
        const auto indice = qint16(i);
        txtRGB[size_t(i)]->installEventFilter(this);
        connect(txtRGB[size_t(i)], &QLineEdit::textChanged, this, [this, indice] { txtRGB_Change(indice); });
        connect(sldRGB[size_t(i)], &QSlider::valueChanged, this, [this, indice] { sldRGB_Change(indice); });
        connect(sldRGB[size_t(i)], &QSlider::sliderMoved, this, [this, indice] { sldRGB_Scroll(indice); });
    }
    connect(picCor, &AmostraCor::clicked, this, &frmMain::picCor_Click);
    connect(cmdSeleciona, &QPushButton::clicked, this, &frmMain::cmdSeleciona_Click);
    connect(cmdSair, &QPushButton::clicked, this, &frmMain::cmdSair_Click);
    // stateChanged comes with every change of value, the program's included.
    connect(chkTopo, &QCheckBox::stateChanged, this, &frmMain::chkTopo_Click);
    connect(chkCopiaVlr, &QCheckBox::stateChanged, this, &frmMain::chkCopiaVlr_Click);
}

void frmMain::setVisible(bool visible)
{
    if (visible && !m_carregado) {
        m_carregado = true;
        const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
        if (tela && !testAttribute(Qt::WA_Moved))
            move(tela->availableGeometry().center() - rect().center());
        // The window is loaded before it is first seen; the always-on-top
        // option may show it from inside.
        Form_Load();
    }
    QWidget::setVisible(visible);
}

// ---- Synchronisation -------------------------------------------------------

void frmMain::AtualizaCores(qint32 Cor)
{
    EventosAtivos = false;

    // A value the swatch refuses leaves it showing its colour.
    (void)picCor->setBackColor(Cor);

    escreveTexto(txtCor, Runtime::decimalText(Cor));
    escreveTexto(txtHex, Funcoes_Conversao::CorParaHex(Cor));

    const QString rgb = Funcoes_Conversao::CorParaRGB(Cor);
    const QList<QStringView> componentes = QStringView(rgb).split(u',');

    for (int i = 0; i < 3; ++i) {
        if (i >= componentes.size())
            break;
        if (const std::optional<qint16> valor = Runtime::toInt16(componentes[i])) {
            QSlider *slider = sldRGB[size_t(i)];
            if (slider->value() != *valor)
                slider->setValue(*valor);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (i >= componentes.size())
            break;
        if (const std::optional<qint16> valor = Runtime::toInt16(componentes[i]))
            escreveTexto(txtRGB[size_t(i)], Runtime::decimalText(*valor));
    }

    EventosAtivos = true;

    if (chkCopiaVlr->Value() == 1)
        copiaValor();

    Q_EMIT coresAtualizadas(Cor);
}

void frmMain::escreveTexto(QLineEdit *box, const QString &text)
{
    // Rewriting the same text would move the caret to the end.
    if (box->text() == text)
        return;
    if (box == txtCor) {
        // The user types at most nine digits, but every 32-bit value must be
        // shown whole: a shorter limit would cut "-2147483643" and then store
        // the cut text at closing.
        m_validadorCor->setTextoDoPrograma(text);
        const int limite = std::max<int>(LimiteCor, int(text.size()));
        if (box->maxLength() != limite)
            box->setMaxLength(limite);
    }
    box->setText(text);
}

void frmMain::copiaValor()
{
    // A clipboard that another program holds costs the copy and nothing
    // else; when clearing fails, setting is still tried.
    (void)Runtime::Clipboard::Clear();
    (void)Runtime::Clipboard::SetText(txtCor->text());
}

// ---- Settings and lifecycle ------------------------------------------------

void frmMain::setCorInicial(qint32 cor)
{
    m_corInicial = cor;
}

void frmMain::Form_Load()
{
    EventosAtivos = true;

    if (const std::optional<qint32> inicial = std::exchange(m_corInicial, std::nullopt)) {
        AtualizaCores(*inicial);
    } else {
        // "Cor" is stored as the box held it; a text that is no 32-bit number
        // (an emptied box, an edited file) starts on white.
        const QString cor = Runtime::GetSetting(Config::Aplicativo, Config::Secao, Config::Cor, Branco);
        AtualizaCores(Runtime::toInt32(cor).value_or(Branco));
    }

    const auto opcao = [](const QString &key) {
        const std::optional<qint16> valor =
            Runtime::toInt16(Runtime::GetSetting(Config::Aplicativo, Config::Secao, key, OpcaoPadrao));
        // Anything but 0, 1 or 2 is taken as if the key were absent.
        return valor && *valor >= 0 && *valor <= 2 ? *valor : OpcaoPadrao;
    };
    (void)chkTopo->setValue(opcao(Config::SempreVisivel));
    (void)chkCopiaVlr->setValue(opcao(Config::Copia));
}

void frmMain::Form_Unload()
{
    gravaConfiguracao(Config::Cor, txtCor->text());
    if (m_falhaAoGravar) {
        m_falhaAoGravar = false;
        Runtime::MsgBox(MsgNaoGravou, Runtime::vbCritical, Titulo);
    }
}

void frmMain::gravaConfiguracao(const QString &key, const QString &value)
{
    // A store that cannot be written (a read-only file or folder) must not
    // stop the program; the user is told once, when the window closes.
    if (!Runtime::SaveSetting(Config::Aplicativo, Config::Secao, key, value))
        m_falhaAoGravar = true;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_carregado) {
        Form_Unload();
        // Shown again, the window loads again.
        m_carregado = false;
    }
    event->accept();
}

void frmMain::chkTopo_Click()
{
    mdlMain::DefineNoTopo(winId(), chkTopo->Value() == 1);
    gravaConfiguracao(Config::SempreVisivel, QString::number(chkTopo->Value()));
}

void frmMain::chkCopiaVlr_Click()
{
    gravaConfiguracao(Config::Copia, QString::number(chkCopiaVlr->Value()));
    if (chkCopiaVlr->Value() == 1)
        copiaValor();
}

// ---- Value editors ---------------------------------------------------------

void frmMain::FiltraDigitos(qint16 &KeyAscii)
{
    if ((KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 8)
        return;
    KeyAscii = 0;
}

void frmMain::MaiusculaHex(qint16 &KeyAscii)
{
    KeyAscii = qint16(QChar(char16_t(KeyAscii)).toUpper().unicode());
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return filtraTecla(watched, static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool frmMain::filtraTecla(QObject *watched, QKeyEvent *event)
{
    if (!digitaCaractere(event))
        return false;
    const QString text = event->text();
    if (watched == txtHex) {
        QString maiusculas = text;
        for (QChar &c : maiusculas) {
            auto codigo = qint16(c.unicode());
            MaiusculaHex(codigo);
            c = QChar(char16_t(codigo));
        }
        if (maiusculas == text)
            return false;
        // The box receives the capital instead; this copy passes here unchanged.
        QKeyEvent maiuscula(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                            event->nativeVirtualKey(), event->nativeModifiers(), maiusculas,
                            event->isAutoRepeat(), event->count());
        QCoreApplication::sendEvent(watched, &maiuscula);
        return true;
    }
    // The decimal and component boxes.
    for (QChar c : text) {
        auto codigo = qint16(c.unicode());
        FiltraDigitos(codigo);
        if (codigo == 0)
            return true;
    }
    return false;
}

void frmMain::txtCor_Change()
{
    if (txtCor->text().trimmed().isEmpty())
        return;
    if (!EventosAtivos)
        return;
    // The box holds digits only (typing and pasting are filtered), so this
    // fails only for text the program put there itself.
    if (const std::optional<qint32> cor = Runtime::toInt32(txtCor->text()))
        AtualizaCores(*cor);
}

void frmMain::aoMudarFoco(QWidget *, QWidget *now)
{
    // Focus that leaves the window (a message box, the colour chooser, a
    // context menu, another program) is no leaving of the hex box: it comes
    // back to it.
    if (!now || now->window() != this)
        return;
    // As in a dialog, a focused "Sair" takes the default mark for itself.
    cmdSeleciona->setDefault(now != cmdSair);
    if (now == txtHex) {
        m_hexComFoco = true;
        return;
    }
    if (m_hexComFoco) {
        m_hexComFoco = false;
        txtHex_LostFocus();
    }
}

void frmMain::txtHex_LostFocus()
{
    if (!EventosAtivos)
        return;
    const std::optional<qint32> cor = Funcoes_Conversao::HexParaCor(txtHex->text());
    if (!cor) {
        Runtime::MsgBox(MsgCorInvalida, Runtime::vbCritical, Titulo);
        txtHex->setText(Funcoes_Conversao::CorParaHex(picCor->BackColor()));
        txtHex->setFocus(Qt::OtherFocusReason);
        return;
    }
    AtualizaCores(*cor);
}

void frmMain::txtRGB_Change(qint16 Index)
{
    if (!EventosAtivos)
        return;
    QLineEdit *box = txtRGB[size_t(Index)];
    if (box->text().isEmpty())
        return;
    const std::optional<double> numero = Runtime::toDouble(box->text());
    if (!numero)
        return;
    if (*numero > 255) {
        Runtime::MsgBox(MsgForaDaFaixa, Runtime::vbCritical, Titulo);
        // Raises this handler again, which applies the 0.
        box->setText(QStringLiteral("0"));
        return;
    }
    // An emptied neighbour counts as 0: the colour follows what the boxes show.
    const auto componente = [this](int i) { return Runtime::toUInt8(txtRGB[size_t(i)]->text()).value_or(0); };
    AtualizaCores(Funcoes_Conversao::RGBParaCor(componente(0), componente(1), componente(2)));
}

void frmMain::sldRGB_Change(qint16 Index)
{
    if (!EventosAtivos)
        return;
    escreveTexto(txtRGB[size_t(Index)], Runtime::decimalText(sldRGB[size_t(Index)]->value()));
}

void frmMain::sldRGB_Scroll(qint16 Index)
{
    if (!EventosAtivos)
        return;
    // While the thumb is dragged, its position is ahead of the value.
    escreveTexto(txtRGB[size_t(Index)], Runtime::decimalText(sldRGB[size_t(Index)]->sliderPosition()));
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    // Keys that the focused control left alone. A push button handles Enter
    // itself, so Enter here comes from any other control.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        event->accept();
        cmdSeleciona->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // no cancel button
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Colour picking and closing --------------------------------------------

void frmMain::cmdSeleciona_Click()
{
    qint32 Cor = picCor->BackColor();
    const qint32 Owner = Runtime::handleOf(this);
    if (!Dialogo)
        Dialogo = std::make_unique<CommonDialog>();

    CommonDialog::ChooseColorOptions opcoes;
    opcoes.AnyColor = true;
    opcoes.FullOpen = true;
    opcoes.DisableFullOpen = false;
    opcoes.Owner = Owner;
    opcoes.flags = 0;

    QPointer<frmMain> vivo(this);
    CommonDialog *dialogo = Dialogo.get();
    m_escolhendoCor = true;
    const bool escolheu = dialogo->VBChooseColor(Cor, opcoes);
    if (!vivo) {
        // The window went away during the chooser and left the object to us.
        delete dialogo;
        return;
    }
    m_escolhendoCor = false;
    if (escolheu)
        AtualizaCores(Cor);
}

void frmMain::picCor_Click()
{
    cmdSeleciona_Click();
}

void frmMain::cmdSair_Click()
{
    close();
}
