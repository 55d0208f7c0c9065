#include "janelacontraste.h"

#include "menurecentes.h"
#include "retalho.h"

#include "apca.h"
#include "citacao.h"
#include "contraste.h"
#include "espacos.h"
#include "funcoes_conversao.h"
#include "nome_mais_proximo.h"
#include "notacoes.h"
#include "visao.h"

#include "configuracao.h"

#include "posicaoaolado.h"

#include "conversions.h"
#include "systemcolors.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Espacos::CorRGB;
using Contraste::Criterio;
using Visao::Deficiencia;

// fundoAutomatico returns exactly one of these two, which lets atualizaAgora tell the automatic
// cases apart by comparing with Branco.
constexpr CorRGB Branco{ 255, 255, 255 };
constexpr CorRGB Preto{ 0, 0, 0 };

// Alpha is dropped. The components of a QColor run from 0 to 255, so the narrowing to quint8 loses
// nothing.
CorRGB deQColor(const QColor &cor)
{
    return { quint8(cor.red()), quint8(cor.green()), quint8(cor.blue()) };
}

QColor paraQColor(CorRGB cor)
{
    return QColor(cor.vermelho, cor.verde, cor.azul);
}

QString hex(CorRGB cor)
{
    return Funcoes_Conversao::RGBParaHex(cor.vermelho, cor.verde, cor.azul);
}

// What a value shows: a plain or system colour as a swatch shows it (a
// system colour follows the palette), any other value as the components the
// main window's boxes show.
CorRGB corDoValor(qint32 valor)
{
    if (const std::optional<QColor> cor = Runtime::colorFromValue(valor))
        return deQColor(*cor);
    return Espacos::ComponentesDoValor(valor);
}

// White or black, whichever gives the colour more contrast (white on a tie).
CorRGB fundoAutomatico(CorRGB cor)
{
    // For #808080 the luminance is about 0.216, so white gives 1.05 / 0.266 = 3.95 and black 0.266
    // / 0.05 = 5.32: black is chosen.
    return Contraste::Razao(cor, Branco) >= Contraste::Razao(cor, Preto) ? Branco : Preto;
}

// A number as Brazilian Portuguese writes it, with so many decimals: "0,026".
QString numero(double valor, int casas)
{
    // QString::number ignores the locale and writes no thousands separator, so the one point to
    // replace is the decimal one: 0.0256 with three decimals becomes "0,026".
    return QString::number(valor, 'f', casas).replace(u'.', u',');
}

QString limiar(Criterio criterio)
{
    // The 'g' format drops trailing zeros, so a minimum of 4.5 reads "4,5:1" and one of 3 reads
    // "3:1".
    QString texto = QString::number(Contraste::RazaoMinima(criterio), 'g', 3);
    return texto.replace(u'.', u',') + QStringLiteral(":1");
}

// "Texto normal AA" from the command line's "texto normal AA".
QString comMaiuscula(QStringView texto)
{
    QString resultado = texto.toString();
    if (!resultado.isEmpty())
        resultado[0] = resultado[0].toUpper();
    return resultado;
}

QString textoDoVeredito(bool passa)
{
    // The mark and the word both say it: neither needs the colour to be seen.
    return passa ? QStringLiteral("✓ passa") : QStringLiteral("✗ não passa");
}

// Writes only a real change: each write of a text lays the window out again,
// and each accessible name set is an event for a screen reader.
void escreve(QLabel *rotulo, const QString &texto)
{
    if (rotulo->text() != texto)
        rotulo->setText(texto);
}

// Leaving the description out writes an empty one, which clears an earlier description. The
// suggestion label depends on this when it goes from a suggestion to none.
void nomeia(QWidget *controle, const QString &nome, const QString &descricao = QString())
{
    if (controle->accessibleName() != nome)
        controle->setAccessibleName(nome);
    if (controle->accessibleDescription() != descricao)
        controle->setAccessibleDescription(descricao);
}

// The widest of the texts, so that a value whose text changes does not make
// the window jump as it changes.
void reserva(QLabel *rotulo, const QStringList &exemplos)
{
    int largura = 0;
    for (const QString &exemplo : exemplos)
        largura = std::max(largura, rotulo->fontMetrics().horizontalAdvance(exemplo));
    const QMargins margens = rotulo->contentsMargins();
    // A pixel more: a label asks for its text's bounding box, a little wider
    // than its advance in some fonts.
    rotulo->setMinimumWidth(largura + 1 + margens.left() + margens.right() + 2 * rotulo->margin());
}

// A colour as a small square before its text, as a swatch with its "#RRGGBB".
class RotuloComRetalho final : public QLabel
{
public:
    explicit RotuloComRetalho(QWidget *pai) : QLabel(pai)
    {
        setTextFormat(Qt::PlainText);
        ajustaMargem();
    }

    // An invalid colour shows no square, and leaves no room for one.
    void setCor(const QColor &cor)
    {
        if (cor == m_cor)
            return;
        // Going from one valid colour to another only needs a repaint. The margin, and with it the
        // layout, is touched only when the square appears or disappears.
        const bool margemMuda = cor.isValid() != m_cor.isValid();
        m_cor = cor;
        if (margemMuda)
            ajustaMargem();
        update();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            ajustaMargem();
        QLabel::changeEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!m_cor.isValid())
            return;
        QPainter pintor(this);
        const int l = lado();
        const QRect quadrado(0, (height() - l) / 2, l, l);
        Retalho::desenha(pintor, quadrado, m_cor);
    }

private:
    int lado() const { return fontMetrics().height(); }
    void ajustaMargem()
    {
        // The left margin holds the square and a gap of half its side: a font height of 16 gives
        // 16 + 8 = 24. The minimum height keeps the square whole even when the label has no text.
        setContentsMargins(m_cor.isValid() ? lado() + lado() / 2 : 0, 0, 0, 0);
        setMinimumHeight(lado());
    }

    // Starts valid, so a new swatch has the square's margin from the constructor on.
    QColor m_cor = Qt::white;
};

// A sample text in one colour on another.
class Amostra final : public QLabel
{
public:
    Amostra(const QString &texto, QWidget *pai) : QLabel(texto, pai)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        // A QLabel leaves its background to its parent unless it is told to fill it. The two roles
        // are pinned because setCores changes exactly these palette entries.
        setAutoFillBackground(true);
        setForegroundRole(QPalette::WindowText);
        setBackgroundRole(QPalette::Window);
        ajustaMargem();
    }

    void setCores(CorRGB frente, CorRGB fundo)
    {
        const QColor texto = paraQColor(frente), papel = paraQColor(fundo);
        QPalette cores = palette();
        if (cores.color(QPalette::WindowText) == texto && cores.color(QPalette::Window) == papel)
            return;
        // Given no colour group, setColor writes the active, inactive and disabled groups alike,
        // so the sample keeps its colours when the window loses the focus.
        cores.setColor(QPalette::WindowText, texto);
        cores.setColor(QPalette::Window, papel);
        setPalette(cores);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            ajustaMargem();
        QLabel::changeEvent(event);
    }

private:
    void ajustaMargem() { setMargin(fontMetrics().height() / 4); }
};

// Plain text is set explicitly because QLabel otherwise guesses the format and would render a text
// that looks like markup.
QLabel *rotulo(const QString &texto, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    r->setTextFormat(Qt::PlainText);
    return r;
}

QString nomeIndexado(const char *nome, int indice)
{
    // Gives names such as "lblAmostra(2)", with the index counted from 0.
    return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(indice);
}

QString nomeDaDeficiencia(Deficiencia deficiencia)
{
    return comMaiuscula(QString(Visao::NomeDaDeficiencia(deficiencia)));
}


// A line kept for a message: as tall as one line of text whether or not it
// says anything, and as wide as the window makes it, so that a message
// never moves nor widens the window. What does not fit is cut with an
// ellipsis; the whole text is its tooltip and what a screen reader reads.
class LinhaDeAviso final : public QLabel
{
public:
    explicit LinhaDeAviso(QWidget *pai) : QLabel(pai)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    void diz(const QString &texto)
    {
        if (texto == text())
            return;
        setText(texto);
        setToolTip(texto);
        setAccessibleName(texto);
        update();
    }

    QSize sizeHint() const override { return { 0, fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom() }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        const QRect area = contentsRect();
        pintor.setPen(palette().color(foregroundRole()));
        pintor.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                        fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

// What a verdict means, for its tooltip.
QString significado(Criterio criterio)
{
    static const QString grande = QStringLiteral("texto grande: a partir de 18 pt, ou 14 pt em negrito");
    switch (criterio) {
    case Criterio::TextoNormalAA:
        return QStringLiteral("Texto normal, nível AA: contraste de pelo menos 4,5:1. Texto normal: abaixo de 18 pt, "
                              "ou de 14 pt em negrito.");
    case Criterio::TextoNormalAAA:
        return QStringLiteral("Texto normal, nível AAA: contraste de pelo menos 7:1. Texto normal: abaixo de 18 pt, "
                              "ou de 14 pt em negrito.");
    case Criterio::TextoGrandeAA:
        return QStringLiteral("Nível AA: contraste de pelo menos 3:1 (%1).").arg(grande);
    case Criterio::TextoGrandeAAA:
        return QStringLiteral("Nível AAA: contraste de pelo menos 4,5:1 (%1).").arg(grande);
    case Criterio::ElementosGraficos:
        return QStringLiteral("Elementos gráficos: ícones, bordas de campos e botões, partes de gráficos que é "
                              "preciso ver; contraste de pelo menos 3:1 com o que os cerca.");
    }
    return {};
}

// The notation a text was typed in, for a box that writes the colour back in
// it: the notation whose text is the one typed, else the one its form says
// (a '#', "rgb(", "0x" ...); hex for a name and for the notations the
// program reads but does not write (lab(), color() ...).
Notacoes::Notacao notacaoDoTexto(const QString &digitado, qint32 valor)
{
    using Notacoes::Notacao;
    const QString texto = digitado.trimmed();
    for (const Notacao notacao : Notacoes::TodasAsNotacoes) {
        if (Notacoes::TemForma(valor, notacao)
            && QStringView(Notacoes::EscreveCor(valor, notacao)).compare(texto, Qt::CaseInsensitive) == 0)
            return notacao;
    }
    const QString minusculo = texto.toLower();
    const auto comeca = [&minusculo](const char *inicio) { return minusculo.startsWith(QLatin1String(inicio)); };
    if (texto.startsWith(QLatin1String("RGB(")))
        return Notacao::Win32;
    if (comeca("#"))
        return Notacao::Hex;
    if (comeca("rgb"))
        return Notacao::Css;
    if (comeca("hsl"))
        return Notacao::Hsl;
    if (comeca("hsv"))
        return Notacao::Hsv;
    if (comeca("hwb"))
        return Notacao::Hwb;
    if (comeca("oklch"))
        return Notacao::Oklch;
    if (comeca("&h"))
        return Notacao::Vb;
    if (comeca("0x"))
        return Notacao::C;
    if (comeca("$"))
        return Notacao::Delphi;
    if (comeca("color.fromargb"))
        return Notacao::DotNet;
    if (!texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit() || c == u'-'; }))
        return Notacao::Decimal;
    if (!texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) {
            return c.isDigit() || c == u',' || c.isSpace();
        }))
        return Notacao::Rgb;
    return Notacao::Hex;
}

// The four suggestions, in the order of their controls.
struct Sugestao
{
    bool doFundo;
    Criterio criterio;
    const char *nome; // as a screen reader hears it
};
constexpr std::array<Sugestao, 4> Sugestoes = { {
    { false, Criterio::TextoNormalAA, "a cor, texto normal AA" },
    { false, Criterio::TextoNormalAAA, "a cor, texto normal AAA" },
    { true, Criterio::TextoNormalAA, "o fundo, texto normal AA" },
    { true, Criterio::TextoNormalAAA, "o fundo, texto normal AAA" },
} };

} // namespace


JanelaContraste::JanelaContraste(Configuracao &configuracao, QWidget *parent)
    : QDialog(parent), m_configuracao(configuracao)
{
    criaControles();
    m_fundo = m_configuracao.corDeFundo();
}

JanelaContraste::~JanelaContraste()
{
    // The children go after this body, the focus leaving a box as they go:
    // by then nothing is left to apply what it holds.
    txtCor->disconnect(this);
    txtFundo->disconnect(this);
}

void JanelaContraste::criaControles()
{
    setObjectName(QStringLiteral("frmContraste"));
    setWindowTitle(QStringLiteral("Contraste e visão"));
    setModal(false);

    auto *raiz = new QVBoxLayout(this);

    // The two colours, each with a box, a pick and the recent colours.
    auto *cores = new QGridLayout;
    raiz->addLayout(cores);
    const auto botao = [this](const char *nome, const QString &texto, const QString &acessivel) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAccessibleName(acessivel);
        b->setAutoDefault(false);
        return b;
    };
    const auto caixa = [this](const char *nome, const QString &acessivel, const QString &descricao) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QLatin1String(nome));
        c->setAccessibleName(acessivel);
        c->setAccessibleDescription(descricao);
        c->setToolTip(descricao);
        return c;
    };
    const QString qualquerNotacao =
        QStringLiteral("Digite %1 em qualquer notação e tecle Enter: #FF8000, rgb(255, 128, 0), orange, oklch(...)");

    QLabel *rotuloCor = rotulo(QStringLiteral("C&or:"), this);
    cores->addWidget(rotuloCor, 0, 0);
    lblCor = new RotuloComRetalho(this);
    lblCor->setObjectName(QStringLiteral("lblCor"));
    cores->addWidget(lblCor, 0, 1);
    txtCor = caixa("txtCor", QStringLiteral("Cor"), qualquerNotacao.arg(QStringLiteral("a cor")));
    rotuloCor->setBuddy(txtCor);
    cores->addWidget(txtCor, 0, 2);
    cmdCapturaCor = botao("cmdCapturaCor", QStringLiteral("Ca&pturar"), QStringLiteral("Capturar a cor da tela"));
    cmdCapturaCor->setToolTip(QStringLiteral("Capturar a cor da tela (Ctrl+Shift+C)"));
    cores->addWidget(cmdCapturaCor, 0, 3);
    cmdRecentesCor = botao("cmdRecentesCor", QStringLiteral("&Recentes"), QStringLiteral("Cor entre as cores recentes"));
    cmdRecentesCor->setEnabled(false);
    cores->addWidget(cmdRecentesCor, 0, 4);

    QLabel *rotuloFundo = rotulo(QStringLiteral("F&undo:"), this);
    cores->addWidget(rotuloFundo, 1, 0);
    lblFundo = new RotuloComRetalho(this);
    lblFundo->setObjectName(QStringLiteral("lblFundo"));
    cores->addWidget(lblFundo, 1, 1);
    txtFundo = caixa("txtFundo", QStringLiteral("Fundo"), qualquerNotacao.arg(QStringLiteral("o fundo")));
    rotuloFundo->setBuddy(txtFundo);
    cores->addWidget(txtFundo, 1, 2);
    // Alt+T, as before the colour had a pick of its own.
    cmdCapturaFundo = botao("cmdCapturaFundo", QStringLiteral("Cap&turar"), QStringLiteral("Capturar o fundo da tela"));
    cmdCapturaFundo->setToolTip(QStringLiteral("Capturar o fundo da tela (Ctrl+Shift+B)"));
    cores->addWidget(cmdCapturaFundo, 1, 3);
    cmdRecentes = botao("cmdRecentes", QStringLiteral("Rece&ntes"), QStringLiteral("Fundo entre as cores recentes"));
    // Until it is given the recent colours, and while there is none.
    cmdRecentes->setEnabled(false);
    cores->addWidget(cmdRecentes, 1, 4);
    cores->setColumnStretch(2, 1);

    auto *acoes = new QHBoxLayout;
    raiz->addLayout(acoes);
    cmdTroca = botao("cmdTroca", QStringLiteral("Tro&car cor e fundo"), QStringLiteral("Trocar a cor e o fundo"));
    acoes->addWidget(cmdTroca);
    cmdAutomatico = botao("cmdAutomatico", QStringLiteral("&Automático"),
                          QStringLiteral("Fundo automático, branco ou preto"));
    acoes->addWidget(cmdAutomatico);
    lblTipoFundo = rotulo(QString(), this);
    lblTipoFundo->setObjectName(QStringLiteral("lblTipoFundo"));
    acoes->addWidget(lblTipoFundo, 1, Qt::AlignRight);

    // One line kept for what the boxes say, the colour's origin when no
    // message is on show: one of the two is always shown, and the line
    // keeps its height.
    auto *avisos = new QHBoxLayout;
    raiz->addLayout(avisos);
    lblAvisoFundo = new LinhaDeAviso(this);
    lblAvisoFundo->setObjectName(QStringLiteral("lblAvisoFundo"));
    avisos->addWidget(lblAvisoFundo, 1);
    lblAvisoFundo->hide();
    lblOrigemCor = new LinhaDeAviso(this);
    lblOrigemCor->setObjectName(QStringLiteral("lblOrigemCor"));
    avisos->addWidget(lblOrigemCor, 1);

    // WCAG 2's ratio and verdicts, APCA's Lc and level, and the samples.
    auto *grupoContraste = new QGroupBox(QStringLiteral("Contraste"), this);
    raiz->addWidget(grupoContraste);
    auto *contraste = new QGridLayout(grupoContraste);
    lblRazao = rotulo(QString(), grupoContraste);
    lblRazao->setObjectName(QStringLiteral("lblRazao"));
    lblRazao->setToolTip(QStringLiteral("A razão de contraste do WCAG 2, de 1:1 a 21:1, a mesma nos dois sentidos."));
    contraste->addWidget(lblRazao, 0, 0, 1, 2);
    lblApca = rotulo(QString(), grupoContraste);
    lblApca->setObjectName(QStringLiteral("lblApca"));
    const QString sobreApca = QStringLiteral(
        "O contraste de luminosidade do APCA (APCA-W3 0.0.98G-4g), o método dos rascunhos do WCAG 3: de cerca "
        "de -108 a 106, negativo para texto claro sobre fundo escuro.");
    lblApca->setToolTip(sobreApca);
    contraste->addWidget(lblApca, 0, 2);
    for (size_t i = 0; i < Contraste::TodosOsCriterios.size(); ++i) {
        const Criterio criterio = Contraste::TodosOsCriterios[i];
        QLabel *nome = rotulo(QStringLiteral("%1 (%2)").arg(comMaiuscula(Contraste::NomeDoCriterio(criterio)),
                                                            limiar(criterio)),
                              grupoContraste);
        nome->setToolTip(significado(criterio));
        contraste->addWidget(nome, int(i) + 1, 0);
        lblVeredito[i] = rotulo(QString(), grupoContraste);
        lblVeredito[i]->setObjectName(nomeIndexado("lblVeredito", int(i)));
        lblVeredito[i]->setToolTip(significado(criterio));
        contraste->addWidget(lblVeredito[i], int(i) + 1, 1);
    }
    lblNivelApca = rotulo(QString(), grupoContraste);
    lblNivelApca->setObjectName(QStringLiteral("lblNivelApca"));
    lblNivelApca->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNivelApca->setToolTip(
        sobreApca
        + QStringLiteral(" Níveis simples, em valor absoluto: Lc 75 texto de corpo, Lc 60 texto grande, Lc 45 "
                         "títulos, Lc 30 texto mínimo e ícones, Lc 15 elementos não textuais."));
    contraste->addWidget(lblNivelApca, 6, 0, 1, 3);
    contraste->setColumnStretch(2, 1);

    // The pair at both sizes, each way round, beside the verdicts.
    auto *amostras = new QGridLayout;
    contraste->addLayout(amostras, 1, 2, 5, 1);
    for (int i = 0; i < 4; ++i) {
        // The same word at both sizes: the size tells them apart.
        auto *amostra = new Amostra(QStringLiteral("Texto"), grupoContraste);
        amostra->setObjectName(nomeIndexado("lblAmostra", i));
        amostra->setToolTip(i % 2 == 0 ? QStringLiteral("A cor sobre o fundo") : QStringLiteral("O fundo sobre a cor"));
        lblAmostra[size_t(i)] = amostra;
        amostras->addWidget(amostra, i / 2, i % 2);
    }

    // The nearest colours that pass normal text, for the colour and for the
    // background, at AA and at AAA.
    auto *grupoSugestao = new QGroupBox(QStringLiteral("Sugestões para texto normal"), this);
    raiz->addWidget(grupoSugestao);
    auto *sugestoes = new QGridLayout(grupoSugestao);
    for (size_t i = 0; i < Sugestoes.size(); ++i) {
        const int linha = int(i);
        const int coluna = 1;
        sugestoes->addWidget(rotulo(QStringLiteral("%1, %2 (%3)")
                                        .arg(Sugestoes[i].doFundo ? QStringLiteral("Fundo") : QStringLiteral("Cor"),
                                             Sugestoes[i].criterio == Criterio::TextoNormalAA ? QStringLiteral("AA")
                                                                                              : QStringLiteral("AAA"),
                                             limiar(Sugestoes[i].criterio)),
                                    grupoSugestao),
                             linha, 0);
        lblSugestao[i] = new RotuloComRetalho(grupoSugestao);
        lblSugestao[i]->setObjectName(nomeIndexado("lblSugestao", int(i)));
        sugestoes->addWidget(lblSugestao[i], linha, coluna);
        // A tool button: a push button is never narrower than 80 pixels, and
        // four of them would make the window wider than the room beside the
        // main window.
        cmdAplicaSugestao[i] = new QToolButton(grupoSugestao);
        cmdAplicaSugestao[i]->setText(QStringLiteral("Usar"));
        cmdAplicaSugestao[i]->setToolButtonStyle(Qt::ToolButtonTextOnly);
        cmdAplicaSugestao[i]->setObjectName(nomeIndexado("cmdAplicaSugestao", int(i)));
        cmdAplicaSugestao[i]->setAccessibleName(QStringLiteral("Usar a sugestão para %1").arg(QLatin1String(Sugestoes[i].nome)));
        sugestoes->addWidget(cmdAplicaSugestao[i], linha, coluna + 1);
        connect(cmdAplicaSugestao[i], &QToolButton::clicked, this, [this, i] { aplicaSugestao(int(i)); });
    }
    sugestoes->setColumnStretch(1, 1);

    // The colour, the background and the pair as each deficiency shows them.
    auto *grupoVisao = new QGroupBox(QStringLiteral("Visão: cor, fundo, par e contraste"), this);
    raiz->addWidget(grupoVisao);
    auto *visao = new QGridLayout(grupoVisao);
    for (size_t i = 0; i < Visao::TodasAsDeficiencias.size(); ++i) {
        const int linha = int(i);
        visao->addWidget(rotulo(nomeDaDeficiencia(Visao::TodasAsDeficiencias[i]), grupoVisao), linha, 0);
        lblVisaoCor[i] = new RotuloComRetalho(grupoVisao);
        lblVisaoCor[i]->setObjectName(nomeIndexado("lblVisaoCor", int(i)));
        visao->addWidget(lblVisaoCor[i], linha, 1);
        lblVisaoFundo[i] = new RotuloComRetalho(grupoVisao);
        lblVisaoFundo[i]->setObjectName(nomeIndexado("lblVisaoFundo", int(i)));
        visao->addWidget(lblVisaoFundo[i], linha, 2);
        lblVisaoPar[i] = new Amostra(QStringLiteral("Texto"), grupoVisao);
        lblVisaoPar[i]->setObjectName(nomeIndexado("lblVisaoPar", int(i)));
        visao->addWidget(lblVisaoPar[i], linha, 3);
        lblVisaoRazao[i] = rotulo(QString(), grupoVisao);
        lblVisaoRazao[i]->setObjectName(nomeIndexado("lblVisaoRazao", int(i)));
        lblVisaoRazao[i]->setToolTip(
            QStringLiteral("O contraste do par como esta deficiência o mostra; ✗ onde o texto normal não passa em AA."));
        visao->addWidget(lblVisaoRazao[i], linha, 4);
    }
    visao->setColumnStretch(3, 1);

    lblNome = rotulo(QString(), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setToolTip(QStringLiteral("Distância em OKLab, de 0 a cerca de 1."));
    raiz->addWidget(lblNome);
    auto *fim = new QHBoxLayout;
    raiz->addLayout(fim);
    fim->addStretch(1);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("cmdFechar"));
    // No default button: Enter in a box applies what was typed there and
    // must not close the window too. Escape closes it.
    fechar->setAutoDefault(false);
    fim->addWidget(fechar);

    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtCor, &QLineEdit::editingFinished, this, &JanelaContraste::corEditada);
    connect(txtFundo, &QLineEdit::editingFinished, this, &JanelaContraste::fundoEditado);
    connect(cmdCapturaCor, &QPushButton::clicked, this, [this] { pedeCaptura(Alvo::Cor); });
    connect(cmdCapturaFundo, &QPushButton::clicked, this, [this] { pedeCaptura(Alvo::Fundo); });
    connect(cmdTroca, &QPushButton::clicked, this, &JanelaContraste::trocaAsCores);
    connect(cmdAutomatico, &QPushButton::clicked, this, [this] { (void)defineFundo(std::nullopt); });

    aplicaFontes();
    // The background box has the focus as the window opens, as it had
    // before the colour had a box: the colour is the main window's too.
    txtFundo->setFocus();
}

void JanelaContraste::aplicaFontes()
{
    // Sizes follow the window's font, the desktop's: the figures stand out,
    // and large text is large as WCAG counts it, 18 points at the least.
    const QFont base = font();
    const auto maior = [&base](qreal vezes, qreal pontosNoMinimo) {
        QFont f = base;
        if (base.pointSizeF() > 0)
            f.setPointSizeF(std::max(base.pointSizeF() * vezes, pontosNoMinimo));
        else
            f.setPixelSize(std::max(int(base.pixelSize() * vezes), int(pontosNoMinimo * 4 / 3)));
        return f;
    };
    QFont razao = maior(1.25, 0);
    razao.setBold(true);
    lblRazao->setFont(razao);
    lblApca->setFont(razao);
    const QFont grande = maior(1.5, 18);
    lblAmostra[2]->setFont(grande);
    lblAmostra[3]->setFont(grande);

    // Each digit in every place, for a font whose digits differ in width.
    QStringList razoes, lcs;
    for (char d = '0'; d <= '9'; ++d) {
        razoes << QStringLiteral("Contraste: %1%1,%1%1:1").arg(QLatin1Char(d));
        lcs << QStringLiteral("APCA: Lc -1%1%1,%1").arg(QLatin1Char(d));
    }
    reserva(lblRazao, razoes);
    reserva(lblApca, lcs);
    reserva(lblNivelApca, { Apca::Leitura(0), Apca::Leitura(30) });
    for (QLabel *veredito : lblVeredito)
        reserva(veredito, { textoDoVeredito(true), textoDoVeredito(false) });
    reserva(lblNome, { QStringLiteral("Nome mais próximo: lightgoldenrodyellow (distância 0,000)") });
    for (QLabel *sugestao : lblSugestao)
        reserva(sugestao, { QStringLiteral("#DDDDDD 21,00:1"), QStringLiteral("já passa"), QStringLiteral("nenhuma") });
    for (QLabel *visao : lblVisaoRazao)
        reserva(visao, { QStringLiteral("21,00:1 ✓"), QStringLiteral("21,00:1 ✗") });
    for (QLabel *hex : { lblCor, lblFundo })
        reserva(hex, { QStringLiteral("#DDDDDD") });
    // Room for a hex text at least; a longer notation scrolls in its box.
    for (auto *c : { txtCor, txtFundo })
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD")) * 3 / 2);
}

bool JanelaContraste::event(QEvent *event)
{
    // Its keys are claimed before any shortcut is looked for: the main
    // window's own Ctrl+Shift+C and Ctrl+Shift+V reach this window too (it
    // is the main window's child), and would pick or paste for the main
    // window instead. The key then comes as a press (keyPressEvent).
    if (event->type() == QEvent::ShortcutOverride
        && atalhoProprio(static_cast<QKeyEvent *>(event)) != Atalho::Nenhum) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void JanelaContraste::keyPressEvent(QKeyEvent *event)
{
    switch (atalhoProprio(event)) {
    case Atalho::CapturaCor:
        if (cmdCapturaCor->isEnabled())
            pedeCaptura(Alvo::Cor);
        break;
    case Atalho::CapturaFundo:
        if (cmdCapturaFundo->isEnabled())
            pedeCaptura(Alvo::Fundo);
        break;
    case Atalho::Cola:
        Q_EMIT colagemPedida();
        break;
    case Atalho::Nenhum:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

JanelaContraste::Atalho JanelaContraste::atalhoProprio(const QKeyEvent *event)
{
    // As in the main window: Ctrl+Shift+C picks the colour, and here
    // Ctrl+Shift+B the background; Ctrl+Shift+V pastes as the colour.
    const QKeyCombination tecla = event->keyCombination();
    if (tecla == (Qt::CTRL | Qt::SHIFT | Qt::Key_C))
        return Atalho::CapturaCor;
    if (tecla == (Qt::CTRL | Qt::SHIFT | Qt::Key_B))
        return Atalho::CapturaFundo;
    if (tecla == (Qt::CTRL | Qt::SHIFT | Qt::Key_V))
        return Atalho::Cola;
    return Atalho::Nenhum;
}

void JanelaContraste::changeEvent(QEvent *event)
{
    // The ratio and the large samples have explicit sizes, which the window's new font would not
    // reach by inheritance, so they are computed again. aplicaFontes sets fonts on labels and not
    // on the window, so it does not bring this event back.
    if (event->type() == QEvent::FontChange)
        aplicaFontes();
    // A system colour follows the palette.
    if (event->type() == QEvent::PaletteChange)
        atualiza();
    QDialog::changeEvent(event);
}

void JanelaContraste::setCor(qint32 cor)
{
    // An equal colour is skipped only while the contents are up to date. Nothing is emitted here,
    // so whoever receives corAplicada can answer by calling setCor without starting a loop.
    if (cor == m_cor && !m_desatualizada)
        return;
    m_cor = cor;
    atualiza();
}

bool JanelaContraste::defineFundo(std::optional<qint32> fundo)
{
    if (fundo && !Runtime::colorFromValue(*fundo))
        return false;
    m_configuracao.setCorDeFundo(fundo);
    if (fundo != m_fundo) {
        m_fundo = fundo;
        atualiza();
    }
    return true;
}

void JanelaContraste::setRecentes(CoresRecentes &recentes)
{
    delete mnuRecentes;
    delete mnuRecentesCor;
    const auto liga = [this, &recentes](QPushButton *botao, const char *nome, auto escolhida) {
        auto *menu = new MenuRecentes(recentes, botao);
        menu->setObjectName(QLatin1String(nome));
        botao->setMenu(menu);
        connect(menu, &MenuRecentes::escolhida, this, escolhida);
        QAction *estado = menu->menuAction();
        botao->setEnabled(estado->isEnabled());
        connect(estado, &QAction::enabledChanged, botao, &QPushButton::setEnabled);
        return menu;
    };
    mnuRecentes = liga(cmdRecentes, "mnuRecentes", [this](qint32 cor) { (void)defineFundo(cor); });
    mnuRecentesCor = liga(cmdRecentesCor, "mnuRecentesCor", [this](qint32 cor) { Q_EMIT corAplicada(cor); });
}

void JanelaContraste::setCapturaDisponivel(bool disponivel)
{
    cmdCapturaCor->setEnabled(disponivel);
    cmdCapturaFundo->setEnabled(disponivel);
}

void JanelaContraste::pedeCaptura(Alvo alvo)
{
    m_alvo = alvo;
    Q_EMIT capturaPedida();
}

void JanelaContraste::previaDaTela(const QColor &cor)
{
    QColor &previa = m_alvo == Alvo::Cor ? m_previaCor : m_previaFundo;
    if (cor == previa)
        return;
    previa = cor;
    atualiza();
}

void JanelaContraste::escolhidaNaTela(const QColor &cor)
{
    // The preview goes, whether the colour changed or not.
    if (m_alvo == Alvo::Cor) {
        m_previaCor = QColor();
        atualiza();
        if (cor.isValid())
            Q_EMIT corAplicada(Runtime::valueFromColor(cor));
        return;
    }
    m_previaFundo = QColor();
    if (cor.isValid())
        (void)defineFundo(Runtime::valueFromColor(cor));
    atualiza();
}

void JanelaContraste::canceladaNaTela()
{
    // An invalid colour is also the state without a preview, so cancelling when none is shown does
    // nothing.
    previaDaTela(QColor());
}

void JanelaContraste::previaDaPrincipal(const QColor &cor)
{
    if (cor == m_previaCor)
        return;
    m_previaCor = cor;
    atualiza();
}

void JanelaContraste::colaCor(std::optional<qint32> cor)
{
    if (cor)
        Q_EMIT corAplicada(*cor);
    else
        QApplication::beep();
}

void JanelaContraste::setVisible(bool visible)
{
    if (visible && !m_posicionada) {
        m_posicionada = true;
        posiciona();
    }
    QDialog::setVisible(visible);
}

void JanelaContraste::posiciona()
{
    // As narrow as it can be: the boxes' own wish for room would take the
    // room beside the main window.
    adjustSize();
    resize(minimumSizeHint().width(), height());

    // Where the user left it, while that is on a screen and clear of the
    // main window; else beside the main window rather than over it: the
    // user goes on changing the colour there while reading here.
    const QWidget *dono = parentWidget() ? parentWidget()->window() : nullptr;
    if (const std::optional<QPoint> guardada = m_configuracao.posicaoContraste()) {
        const bool donoVisivel = dono && dono->isVisible();
        const QSize moldura = donoVisivel ? dono->frameGeometry().size() - dono->size() : QSize();
        const QRect lugar(*guardada, size() + moldura);
        if (PosicaoAoLado::aindaNaTela(lugar, PosicaoAoLado::telas())
            && !(donoVisivel && lugar.intersects(dono->frameGeometry()))) {
            move(*guardada);
            return;
        }
    }
    if (dono)
        (void)PosicaoAoLado::posiciona(*this, *dono);
}

void JanelaContraste::hideEvent(QHideEvent *event)
{
    // Closed (not minimised), it opens where it is now next time: where
    // the user moved it, or where it was put. A window manager's own moves
    // cannot be told from the user's, and need not be.
    if (!event->spontaneous() && m_posicionada && m_configuracao.posicaoContraste() != pos())
        m_configuracao.setPosicaoContraste(pos());
    QDialog::hideEvent(event);
}

void JanelaContraste::showEvent(QShowEvent *event)
{
    if (m_desatualizada)
        atualizaAgora();
    QDialog::showEvent(event);
    // Once its frame is known, the window's foot is brought onto the screen
    // if the frame made it taller than it was placed for.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] { PosicaoAoLado::trazParaATela(*this); });
}

void JanelaContraste::atualiza()
{
    // Hidden, the window only remembers that it has work to do when shown.
    if (!isVisible()) {
        // Several changes made while hidden collapse into a single recomputation.
        m_desatualizada = true;
        return;
    }
    atualizaAgora();
}

void JanelaContraste::escreveCaixa(QLineEdit *caixa, qint32 valor, int notacao)
{
    // What the user is typing stays until it is applied.
    if (caixa->hasFocus() && caixa->isModified())
        return;
    const auto emUso = Notacoes::Notacao(notacao);
    const Notacoes::Notacao escrita = Notacoes::TemForma(valor, emUso) ? emUso : Notacoes::Notacao::Hex;
    const QString texto = Notacoes::EscreveCor(valor, escrita).toString();
    if (caixa->text() != texto)
        caixa->setText(texto);
    caixa->setModified(false);
}

void JanelaContraste::atualizaAgora()
{
    m_desatualizada = false;
    const CorRGB emVigor = corDoValor(m_cor);
    const CorRGB frente = m_previaCor.isValid() ? deQColor(m_previaCor) : emVigor;
    const std::optional<qint32> fundoDoUsuario = m_fundo;
    const CorRGB fundoEmVigor = fundoDoUsuario ? corDoValor(*fundoDoUsuario) : fundoAutomatico(emVigor);
    const CorRGB fundo = m_previaFundo.isValid() ? deQColor(m_previaFundo)
                         : fundoDoUsuario        ? fundoEmVigor
                                                 : fundoAutomatico(frente);
    const QString hexFrente = hex(frente), hexFundo = hex(fundo);

    // The colour, and where it comes from when it is no plain colour.
    QString origem;
    if (m_previaCor.isValid())
        origem = QStringLiteral("A cor sob o ponteiro: clique para escolher, Esc desiste.");
    else if (const std::optional<int> sistema = Runtime::systemColorIndex(m_cor))
        origem = QStringLiteral("cor do sistema %1").arg(Runtime::systemColorName(*sistema));
    else if (!Runtime::colorFromValue(m_cor))
        origem = QStringLiteral("o valor %1 não é uma cor: valem os componentes").arg(m_cor);
    escreve(lblCor, hexFrente);
    static_cast<RotuloComRetalho *>(lblCor)->setCor(paraQColor(frente));
    static_cast<LinhaDeAviso *>(lblOrigemCor)->diz(origem);
    nomeia(lblCor, QStringLiteral("Cor: ") + hexFrente, origem);
    escreveCaixa(txtCor, m_cor, m_notacaoCor);

    QString tipo, explicacao;
    if (m_previaFundo.isValid()) {
        tipo = QStringLiteral("fundo sob o ponteiro");
        explicacao = QStringLiteral("sob o ponteiro: clique para escolher, Esc desiste");
    } else if (!fundoDoUsuario) {
        tipo = QStringLiteral("fundo automático");
        explicacao = fundo == Branco ? QStringLiteral("automático: o branco dá mais contraste")
                                     : QStringLiteral("automático: o preto dá mais contraste");
    } else if (const std::optional<int> sistema = Runtime::systemColorIndex(*fundoDoUsuario)) {
        tipo = QStringLiteral("fundo do sistema");
        explicacao = QStringLiteral("escolhido: cor do sistema %1").arg(Runtime::systemColorName(*sistema));
    } else {
        tipo = QStringLiteral("fundo escolhido");
        explicacao = QStringLiteral("escolhido");
    }
    escreve(lblFundo, hexFundo);
    static_cast<RotuloComRetalho *>(lblFundo)->setCor(paraQColor(fundo));
    escreve(lblTipoFundo, tipo);
    if (lblTipoFundo->toolTip() != explicacao)
        lblTipoFundo->setToolTip(explicacao);
    nomeia(lblFundo, QStringLiteral("Fundo: ") + hexFundo, explicacao);
    cmdAutomatico->setEnabled(fundoDoUsuario.has_value());
    escreveCaixa(txtFundo, fundoDoUsuario.value_or(Espacos::ValorDosComponentes(fundoEmVigor)), m_notacaoFundo);

    // The ratio and the verdicts, compared exactly; the text is cut so that
    // it never shows a pass that is not one.
    const double razao = Contraste::Razao(frente, fundo);
    const QString textoDaRazao = Contraste::FormataRazao(razao);
    escreve(lblRazao, QStringLiteral("Contraste: ") + textoDaRazao);
    for (size_t i = 0; i < Contraste::TodosOsCriterios.size(); ++i) {
        const Criterio criterio = Contraste::TodosOsCriterios[i];
        const bool passa = Contraste::Passa(razao, criterio);
        escreve(lblVeredito[i], textoDoVeredito(passa));
        nomeia(lblVeredito[i], QStringLiteral("%1, mínimo %2: %3")
                                   .arg(comMaiuscula(Contraste::NomeDoCriterio(criterio)), limiar(criterio),
                                        passa ? QStringLiteral("passa") : QStringLiteral("não passa")));
    }

    // APCA has a direction: the colour is the text.
    const double lc = Apca::Lc(frente, fundo);
    escreve(lblApca, QStringLiteral("APCA: ") + Apca::FormataLc(lc));
    escreve(lblNivelApca, Apca::Leitura(lc));
    nomeia(lblApca, QStringLiteral("APCA: ") + Apca::FormataLc(lc), Apca::Leitura(lc));

    const QString descricaoDoPar = QStringLiteral("%1 sobre %2, contraste de %3");
    for (int i = 0; i < 4; ++i) {
        const bool direto = i % 2 == 0;
        static_cast<Amostra *>(lblAmostra[size_t(i)])->setCores(direto ? frente : fundo, direto ? fundo : frente);
        nomeia(lblAmostra[size_t(i)],
               QStringLiteral("%1, %2").arg(i < 2 ? QStringLiteral("Texto normal") : QStringLiteral("Texto grande"),
                                            direto ? QStringLiteral("a cor sobre o fundo")
                                                   : QStringLiteral("o fundo sobre a cor")),
               descricaoDoPar.arg(direto ? hexFrente : hexFundo, direto ? hexFundo : hexFrente, textoDaRazao));
    }

    // For each level normal text fails, the nearest colour of the same hue
    // that passes, moving the colour or the background. At AA there is
    // always one (black or white reaches 4.5 on anything); at AAA there may
    // be none.
    for (size_t i = 0; i < Sugestoes.size(); ++i) {
        const Sugestao &s = Sugestoes[i];
        const double minima = Contraste::RazaoMinima(s.criterio);
        const bool passa = Contraste::Passa(razao, s.criterio);
        std::optional<CorRGB> sugerida;
        if (!passa)
            sugerida = s.doFundo ? Contraste::CorMaisProximaQuePassa(fundo, frente, minima)
                                 : Contraste::CorMaisProximaQuePassa(frente, fundo, minima);
        m_sugestoes[i] = sugerida ? std::optional(Espacos::ValorDosComponentes(*sugerida)) : std::nullopt;
        auto *rotuloDaSugestao = static_cast<RotuloComRetalho *>(lblSugestao[i]);
        const QString nome = QLatin1String(s.nome);
        if (sugerida) {
            const double alcancada = s.doFundo ? Contraste::Razao(frente, *sugerida) : Contraste::Razao(*sugerida, fundo);
            escreve(rotuloDaSugestao, QStringLiteral("%1 %2").arg(hex(*sugerida), Contraste::FormataRazao(alcancada)));
            rotuloDaSugestao->setCor(paraQColor(*sugerida));
            nomeia(rotuloDaSugestao,
                   QStringLiteral("Sugestão para %1: %2, contraste de %3")
                       .arg(nome, hex(*sugerida), Contraste::FormataRazao(alcancada)),
                   QStringLiteral("A cor mais próxima, no mesmo matiz, que passa."));
        } else {
            escreve(rotuloDaSugestao, passa ? QStringLiteral("já passa") : QStringLiteral("nenhuma"));
            rotuloDaSugestao->setCor(QColor());
            nomeia(rotuloDaSugestao, passa ? QStringLiteral("Sugestão para %1: nada a sugerir, já passa.").arg(nome)
                                           : QStringLiteral("Sugestão para %1: nenhuma cor deste matiz chega lá.").arg(nome));
        }
        cmdAplicaSugestao[i]->setEnabled(sugerida.has_value());
    }

    for (size_t i = 0; i < Visao::TodasAsDeficiencias.size(); ++i) {
        const Deficiencia deficiencia = Visao::TodasAsDeficiencias[i];
        const QString nome = nomeDaDeficiencia(deficiencia);
        const CorRGB cor = Visao::Simula(frente, deficiencia), papel = Visao::Simula(fundo, deficiencia);
        escreve(lblVisaoCor[i], hex(cor));
        static_cast<RotuloComRetalho *>(lblVisaoCor[i])->setCor(paraQColor(cor));
        nomeia(lblVisaoCor[i], QStringLiteral("%1, a cor: %2").arg(nome, hex(cor)));
        escreve(lblVisaoFundo[i], hex(papel));
        static_cast<RotuloComRetalho *>(lblVisaoFundo[i])->setCor(paraQColor(papel));
        nomeia(lblVisaoFundo[i], QStringLiteral("%1, o fundo: %2").arg(nome, hex(papel)));
        static_cast<Amostra *>(lblVisaoPar[i])->setCores(cor, papel);
        const double razaoVista = Contraste::Razao(cor, papel);
        const bool passaVista = Contraste::Passa(razaoVista, Criterio::TextoNormalAA);
        nomeia(lblVisaoPar[i], QStringLiteral("%1, a cor sobre o fundo").arg(nome),
               descricaoDoPar.arg(hex(cor), hex(papel), Contraste::FormataRazao(razaoVista)));
        escreve(lblVisaoRazao[i],
                Contraste::FormataRazao(razaoVista) + (passaVista ? QStringLiteral(" ✓") : QStringLiteral(" ✗")));
        nomeia(lblVisaoRazao[i], QStringLiteral("%1, contraste de %2: %3")
                                     .arg(nome, Contraste::FormataRazao(razaoVista),
                                          passaVista ? QStringLiteral("texto normal passa em AA")
                                                     : QStringLiteral("texto normal não passa em AA")));
    }

    const Nomes::NomeProximo proximo = Nomes::NomeMaisProximo(frente);
    escreve(lblNome, proximo.distancia == 0
                         ? QStringLiteral("Nome mais próximo: %1 (a própria cor)").arg(proximo.nome)
                         : QStringLiteral("Nome mais próximo: %1 (distância %2)")
                               .arg(proximo.nome)
                               .arg(numero(proximo.distancia, 3)));
    nomeia(lblNome, lblNome->text(), QStringLiteral("Distância em OKLab, de 0 a cerca de 1."));
}

void JanelaContraste::mostraAviso(const QString &aviso)
{
    static_cast<LinhaDeAviso *>(lblAvisoFundo)->diz(aviso);
    lblAvisoFundo->setVisible(!aviso.isEmpty());
    // The line is one: the colour's origin gives way to a message.
    lblOrigemCor->setVisible(aviso.isEmpty());
}

namespace {

// What a text typed in a box says: the colour, or the message that says why
// it is none. `paraOFundo` asks for a colour a swatch can show.
struct Leitura
{
    std::optional<qint32> cor;
    QString aviso;
};

Leitura le(const QString &texto, bool paraOFundo)
{
    const Notacoes::CorLida lida = Notacoes::LeCorOuRecusa(texto, Notacoes::Leitura::Geral);
    // Shorter than elsewhere: the message has one line.
    const QString mostrado = Citacao::Mostravel(texto, 24);
    if (lida.recusa == Notacoes::Recusa::Transparencia)
        return { std::nullopt, Citacao::Transparencia(mostrado, lida.alfa) };
    if (!lida.cor)
        return { std::nullopt,
                 QStringLiteral("\"%1\" não é uma cor. Exemplos: #FFFFFF, rgb(255, 255, 255), white.").arg(mostrado) };
    if (paraOFundo && !Runtime::colorFromValue(*lida.cor))
        return { std::nullopt, QStringLiteral("\"%1\" fica fora da faixa de cores: não pode ser o fundo.").arg(mostrado) };
    return { lida.cor, QString() };
}

} // namespace

void JanelaContraste::corEditada()
{
    if (!txtCor->isModified())
        return;
    const QString texto = txtCor->text();
    if (texto.trimmed().isEmpty())
        return;
    const Leitura lida = le(texto, false);
    mostraAviso(lida.aviso);
    if (!lida.cor)
        return;
    m_notacaoCor = int(notacaoDoTexto(texto, *lida.cor));
    txtCor->setModified(false);
    Q_EMIT corAplicada(*lida.cor);
    // The main window answers with the colour; the box shows it as typed.
    escreveCaixa(txtCor, m_cor, m_notacaoCor);
    txtCor->selectAll(); // ready for the next one
}

void JanelaContraste::fundoEditado()
{
    if (!txtFundo->isModified())
        return;
    const QString texto = txtFundo->text();
    if (texto.trimmed().isEmpty())
        return;
    const Leitura lida = le(texto, true);
    mostraAviso(lida.aviso);
    if (!lida.cor)
        return;
    m_notacaoFundo = int(notacaoDoTexto(texto, *lida.cor));
    txtFundo->setModified(false);
    (void)defineFundo(*lida.cor);
    escreveCaixa(txtFundo, *lida.cor, m_notacaoFundo);
    txtFundo->selectAll(); // ready for the next one
}

void JanelaContraste::trocaAsCores()
{
    // Both new values are worked out before defineFundo overwrites m_fundo. With red on the
    // automatic background, black gives 5.25 against about 4.0 for white, so the colour becomes
    // black and red is stored as a chosen background, no longer automatic.
    const CorRGB frente = corDoValor(m_cor);
    // The background's own value, a system colour included; the automatic
    // one as the plain colour it is.
    const qint32 novaCor = m_fundo.value_or(Espacos::ValorDosComponentes(fundoAutomatico(frente)));
    // A value that is no colour goes to the background as the colour it shows.
    const qint32 novoFundo = Runtime::colorFromValue(m_cor) ? m_cor : Espacos::ValorDosComponentes(frente);
    // Each box keeps its own notation: the values move, not the texts.
    (void)defineFundo(novoFundo);
    // The colour is not set here: the window goes on showing the old one until setCor brings the
    // new.
    Q_EMIT corAplicada(novaCor);
}

void JanelaContraste::aplicaSugestao(int indice)
{
    const std::optional<qint32> sugerida = m_sugestoes[size_t(indice)];
    if (!sugerida)
        return;
    if (Sugestoes[size_t(indice)].doFundo)
        (void)defineFundo(*sugerida);
    else
        Q_EMIT corAplicada(*sugerida);
}
