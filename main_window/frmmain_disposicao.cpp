// The main window's controls and where they go: the twips table.

#include "frmmain.h"

#include "amostracor.h"
#include "barradeslizante.h"
#include "botaocomando.h"
#include "caixaopcao.h"
#include "caixatexto.h"
#include "definenotopo.h"
#include "moldura.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace {

// Places and sizes in twips (15 to a pixel at scale 1), from the top-left
// corner of the control's container.
struct Lugar
{
    int esquerda, topo, largura, altura;
};

struct Linha
{
    const char *nome;
    Lugar lugar;
};

constexpr Lugar AreaCliente{ 0, 0, 4350, 4845 };

constexpr Linha Tabela[] = {
    { "Frame1", { 120, 120, 4095, 615 } },
    { "txtCor", { 120, 240, 3855, 285 } },
    { "fraHex", { 120, 840, 4095, 615 } },
    { "txtHex", { 120, 240, 3735, 285 } },
    { "fraRGB", { 120, 1560, 4095, 1455 } },
    { "txtRGB(0)", { 120, 240, 1215, 285 } },
    { "sldRGB(0)", { 1440, 240, 2535, 315 } },
    { "txtRGB(1)", { 120, 600, 1215, 285 } },
    { "sldRGB(1)", { 1440, 600, 2535, 315 } },
    { "txtRGB(2)", { 120, 960, 1215, 285 } },
    { "sldRGB(2)", { 1440, 960, 2535, 315 } },
    { "Frame2", { 120, 3120, 4095, 1095 } },
    { "picCor", { 120, 240, 3855, 735 } },
    { "cmdSeleciona", { 1920, 4320, 1095, 375 } },
    { "cmdSair", { 3120, 4320, 1095, 375 } },
    { "chkTopo", { 120, 4260, 1695, 255 } },
    { "chkCopiaVlr", { 120, 4515, 1695, 255 } },
};

// The window's text at scale 1. DejaVu Sans, the usual default, is wide: at
// 10 px "Auto copiar valor" still fits its 113 px check box, at 11 px it is cut.
constexpr qreal FontePx = 10;

// The desktop font the table is drawn for: the usual 10 points of GTK and
// KDE (Qt's own default is 9) at 96 dots per inch. Up to that size the
// window keeps its drawn size; a larger desktop font, as low-vision users
// set, scales the whole window by the ratio.
constexpr qreal FonteDoDesenhoPx = 10.0 * 96.0 / 72.0;

// What the user may type into each box; the program may write more.
constexpr int LimiteCor = 9;
constexpr int LimiteHex = 7;
constexpr int LimiteRGB = 3;

QRect emPixels(const Lugar &lugar, qreal escala)
{
    // The edges are rounded, not the sizes: controls that touch in twips
    // touch in pixels at every scale, and never overlap by one.
    const auto px = [escala](int twips) { return int(std::lround(twips * escala / 15.0)); };
    const int esquerda = px(lugar.esquerda);
    const int topo = px(lugar.topo);
    return QRect(esquerda, topo, px(lugar.esquerda + lugar.largura) - esquerda, px(lugar.topo + lugar.altura) - topo);
}

QString nomeIndexado(const char *nome, int indice)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(indice);
}

qreal tamanhoEmPx(const QFont &fonte, const QWidget *janela)
{
    if (fonte.pixelSize() > 0)
        return fonte.pixelSize();
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const qreal dpi = tela ? tela->logicalDotsPerInchY() : 96.0;
    return fonte.pointSizeF() * dpi / 72.0;
}

// The scale the desktop's font asks for: 1 up to the size the table is drawn
// for, the ratio above it.
qreal escalaDoDesktop(const QWidget *janela)
{
    return std::max<qreal>(1.0, tamanhoEmPx(QApplication::font(janela), janela) / FonteDoDesenhoPx);
}

// The desktop's font at the window's size for the scale. Its Latin text
// needs no shaping; every write to a box lays its text out again, and
// shaping was most of that on every slider step.
QFont fonteNaEscala(qreal escala)
{
    QFont fonte = QApplication::font();
    fonte.setPixelSize(std::max(1, int(std::lround(FontePx * escala))));
    fonte.setStyleStrategy(QFont::PreferNoShaping);
    return fonte;
}

// How much wider than it is the widest caption needs its control to be;
// at most 1 when every caption fits. The style's own parts (a check box's
// indicator, a button's margins) grow with the screen's dots per inch, not
// with the font, so a scale from the font alone can still cut a caption.
qreal faltaParaOsTextos(const QWidget *janela)
{
    qreal falta = 0;
    for (const auto *check : janela->findChildren<QCheckBox *>())
        falta = std::max(falta, qreal(check->sizeHint().width()) / std::max(1, check->width()));
    for (const auto *botao : janela->findChildren<QPushButton *>()) {
        QStyleOptionButton opcao;
        opcao.initFrom(botao);
        opcao.text = botao->text();
        const QRect espaco = botao->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, botao);
        const int texto = botao->fontMetrics().size(Qt::TextShowMnemonic, botao->text()).width();
        falta = std::max(falta, qreal(texto) / std::max(1, espaco.width()));
    }
    return falta;
}

} // namespace

void frmMain::criaControles()
{
    setWindowTitle(QStringLiteral("Mirelto..."));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // A colour, or a text that reads as one, dropped anywhere but a text box.
    setAcceptDrops(true);
    // The font before the controls, which take it as they are made: set
    // afterwards, it would travel through every one of them again.
    setFont(fonteNaEscala(escalaDoDesktop(this)));

    const auto caixaDeTexto = [](QWidget *pai, const QString &nome, const QString &acessivel, int limite) {
        auto *box = new CaixaTexto(pai);
        box->setObjectName(nome);
        box->setAccessibleName(acessivel);
        box->setLimite(limite);
        return box;
    };
    const auto moldura = [this](const QString &nome, const QString &titulo) {
        auto *frame = new Moldura(titulo, this);
        frame->setObjectName(nome);
        frame->setAccessibleName(titulo);
        return frame;
    };

    Frame1 = moldura(QStringLiteral("Frame1"), QStringLiteral("Valor"));
    txtCor = caixaDeTexto(Frame1, QStringLiteral("txtCor"), QStringLiteral("Valor decimal"), LimiteCor);
    txtCor->aceitaSoDigitos();

    fraHex = moldura(QStringLiteral("fraHex"), QStringLiteral("Hexadecimal"));
    txtHex = caixaDeTexto(fraHex, QStringLiteral("txtHex"), QStringLiteral("Valor hexadecimal"), LimiteHex);

    fraRGB = moldura(QStringLiteral("fraRGB"), QStringLiteral("RGB"));
    const std::array<QString, 3> componentes = { QStringLiteral("Vermelho"), QStringLiteral("Verde"),
                                                 QStringLiteral("Azul") };
    for (int i = 0; i < 3; ++i) {
        CaixaTexto *box = caixaDeTexto(fraRGB, nomeIndexado("txtRGB", i), componentes[size_t(i)], LimiteRGB);
        box->aceitaSoDigitos();
        box->setText(QStringLiteral("0"));
        txtRGB[size_t(i)] = box;

        auto *slider = new BarraDeslizante(fraRGB);
        slider->setObjectName(nomeIndexado("sldRGB", i));
        slider->setAccessibleName(componentes[size_t(i)]);
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setValue(0);
        sldRGB[size_t(i)] = slider;
    }

    Frame2 = moldura(QStringLiteral("Frame2"), QStringLiteral("Resultado"));
    picCor = new AmostraCor(Frame2);
    picCor->setObjectName(QStringLiteral("picCor"));
    picCor->setAccessibleName(QStringLiteral("Cor resultante"));

    cmdSeleciona = new BotaoComando(QStringLiteral("S&elecionar"), this);
    cmdSeleciona->setObjectName(QStringLiteral("cmdSeleciona"));
    cmdSeleciona->setAccessibleName(QStringLiteral("Selecionar"));
    // Not autoDefault: outside a QDialog a button drops its default mark
    // when it loses the focus if it is.
    cmdSeleciona->setAutoDefault(false);
    cmdSeleciona->setDefault(true);

    cmdSair = new BotaoComando(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdSair->setAccessibleName(QStringLiteral("Sair"));
    cmdSair->setAutoDefault(true); // Enter on it presses it

    chkTopo = new CaixaOpcao(QStringLiteral("Sempre &Visível"), this);
    chkTopo->setObjectName(QStringLiteral("chkTopo"));
    chkTopo->setAccessibleName(QStringLiteral("Sempre visível"));
    if (!Runtime::canStayOnTop(QGuiApplication::platformName())) {
        chkTopo->setEnabled(false);
        chkTopo->setToolTip(QStringLiteral(
            "No Wayland, o sistema não permite que um programa fique acima das outras janelas."));
    }

    chkCopiaVlr = new CaixaOpcao(QStringLiteral("Auto &copiar valor"), this);
    chkCopiaVlr->setObjectName(QStringLiteral("chkCopiaVlr"));
    chkCopiaVlr->setAccessibleName(QStringLiteral("Auto copiar valor"));

    const QList<QWidget *> ordem = { txtCor, txtHex, txtRGB[0], sldRGB[0], txtRGB[1], sldRGB[1],
                                     txtRGB[2], sldRGB[2], cmdSeleciona, cmdSair, chkTopo, chkCopiaVlr };
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    aplicaEscala();
}

void frmMain::aplicaEscala()
{
    qreal escala = escalaDoDesktop(this);

    const auto dispoe = [this](qreal s) {
        const QFont fonte = fonteNaEscala(s);
        if (fonte != font())
            setFont(fonte);
        setFixedSize(emPixels(AreaCliente, s).size());
        for (const Linha &linha : Tabela) {
            if (QWidget *controle = findChild<QWidget *>(QLatin1String(linha.nome)))
                controle->setGeometry(emPixels(linha.lugar, s));
        }
    };
    dispoe(escala);
    // At the usual sizes every caption fits; otherwise grow until it does.
    for (int tentativa = 0; tentativa < 4; ++tentativa) {
        const qreal falta = faltaParaOsTextos(this);
        if (falta <= 1.0)
            break;
        escala *= falta * 1.02;
        dispoe(escala);
    }
}
