#include "janelacontraste.h"

#include "menurecentes.h"
#include "retalho.h"

#include "citacao.h"
#include "contraste.h"
#include "espacos.h"
#include "funcoes_conversao.h"
#include "nome_mais_proximo.h"
#include "notacoes.h"
#include "visao.h"

#include "configuracao.h"

#include "conversions.h"
#include "systemcolors.h"

#include <QAccessible>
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
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Espacos::CorRGB;
using Contraste::Criterio;
using Visao::Deficiencia;

constexpr CorRGB Branco{ 255, 255, 255 };
constexpr CorRGB Preto{ 0, 0, 0 };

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
    return Contraste::Razao(cor, Branco) >= Contraste::Razao(cor, Preto) ? Branco : Preto;
}

// A number as Brazilian Portuguese writes it, with so many decimals: "0,026".
QString numero(double valor, int casas)
{
    return QString::number(valor, 'f', casas).replace(u'.', u',');
}

QString limiar(Criterio criterio)
{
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
    rotulo->setMinimumWidth(largura + margens.left() + margens.right() + 2 * rotulo->margin());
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
        setContentsMargins(m_cor.isValid() ? lado() + lado() / 2 : 0, 0, 0, 0);
        setMinimumHeight(lado());
    }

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

QLabel *rotulo(const QString &texto, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    r->setTextFormat(Qt::PlainText);
    return r;
}

QString nomeIndexado(const char *nome, int indice)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(indice);
}

QString nomeDaDeficiencia(Deficiencia deficiencia)
{
    return comMaiuscula(QString(Visao::NomeDaDeficiencia(deficiencia)));
}

} // namespace

JanelaContraste::JanelaContraste(Configuracao &configuracao, QWidget *parent)
    : QDialog(parent), m_configuracao(configuracao)
{
    criaControles();
    m_fundo = m_configuracao.corDeFundo();
}

JanelaContraste::~JanelaContraste() = default;

void JanelaContraste::criaControles()
{
    setObjectName(QStringLiteral("frmContraste"));
    setWindowTitle(QStringLiteral("Contraste e visão"));
    setModal(false);

    auto *raiz = new QVBoxLayout(this);

    // The two colours, and the ways to change the background.
    auto *cores = new QGridLayout;
    raiz->addLayout(cores);
    cores->addWidget(rotulo(QStringLiteral("Cor:"), this), 0, 0);
    lblCor = new RotuloComRetalho(this);
    lblCor->setObjectName(QStringLiteral("lblCor"));
    cores->addWidget(lblCor, 0, 1);
    lblOrigemCor = rotulo(QString(), this);
    lblOrigemCor->setObjectName(QStringLiteral("lblOrigemCor"));
    cores->addWidget(lblOrigemCor, 0, 2, 1, 2);

    cores->addWidget(rotulo(QStringLiteral("Fundo:"), this), 1, 0);
    lblFundo = new RotuloComRetalho(this);
    lblFundo->setObjectName(QStringLiteral("lblFundo"));
    cores->addWidget(lblFundo, 1, 1);
    lblTipoFundo = rotulo(QString(), this);
    cores->addWidget(lblTipoFundo, 1, 2, 1, 2);

    QLabel *rotuloOutro = rotulo(QStringLiteral("&Outro fundo:"), this);
    cores->addWidget(rotuloOutro, 2, 0);
    txtFundo = new QLineEdit(this);
    txtFundo->setObjectName(QStringLiteral("txtFundo"));
    txtFundo->setAccessibleName(QStringLiteral("Outro fundo"));
    txtFundo->setAccessibleDescription(
        QStringLiteral("Digite o fundo em qualquer notação e tecle Enter: #FFFFFF, rgb(255, 255, 255), white..."));
    txtFundo->setPlaceholderText(QStringLiteral("#FFFFFF, rgb(255, 255, 255), white..."));
    rotuloOutro->setBuddy(txtFundo);
    cores->addWidget(txtFundo, 2, 1, 1, 3);
    cores->setColumnStretch(3, 1);

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    const auto botao = [this, botoes](const char *nome, const QString &texto, const QString &acessivel) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAccessibleName(acessivel);
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    cmdCapturaFundo = botao("cmdCapturaFundo", QStringLiteral("Capturar da &tela"),
                            QStringLiteral("Capturar o fundo da tela"));
    cmdRecentes = botao("cmdRecentes", QStringLiteral("&Recentes"), QStringLiteral("Fundo entre as cores recentes"));
    // Until it is given the recent colours, and while there is none.
    cmdRecentes->setEnabled(false);
    cmdTroca = botao("cmdTroca", QStringLiteral("Tro&car cor e fundo"), QStringLiteral("Trocar a cor e o fundo"));
    cmdAutomatico = botao("cmdAutomatico", QStringLiteral("&Automático"),
                          QStringLiteral("Fundo automático, branco ou preto"));
    botoes->addStretch(1);

    lblAvisoFundo = rotulo(QString(), this);
    lblAvisoFundo->setObjectName(QStringLiteral("lblAvisoFundo"));
    // One line: a wrapped label would ask the layout for a height that
    // depends on its width, which a window's own size does not follow, and
    // the rows beside it would be cut.
    lblAvisoFundo->hide();
    raiz->addWidget(lblAvisoFundo);

    auto *colunas = new QHBoxLayout;
    raiz->addLayout(colunas);
    auto *esquerda = new QVBoxLayout;
    auto *direita = new QVBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);

    // The ratio and its verdicts.
    auto *grupoContraste = new QGroupBox(QStringLiteral("Contraste"), this);
    esquerda->addWidget(grupoContraste);
    auto *contraste = new QGridLayout(grupoContraste);
    lblRazao = rotulo(QString(), grupoContraste);
    lblRazao->setObjectName(QStringLiteral("lblRazao"));
    contraste->addWidget(lblRazao, 0, 0, 1, 2);
    for (size_t i = 0; i < Contraste::TodosOsCriterios.size(); ++i) {
        const Criterio criterio = Contraste::TodosOsCriterios[i];
        contraste->addWidget(rotulo(QStringLiteral("%1 (%2)")
                                        .arg(comMaiuscula(Contraste::NomeDoCriterio(criterio)), limiar(criterio)),
                                    grupoContraste),
                             int(i) + 1, 0);
        lblVeredito[i] = rotulo(QString(), grupoContraste);
        lblVeredito[i]->setObjectName(nomeIndexado("lblVeredito", int(i)));
        contraste->addWidget(lblVeredito[i], int(i) + 1, 1);
    }
    contraste->setColumnStretch(0, 1);

    // The pair at both sizes, each way round.
    auto *grupoAmostras = new QGroupBox(QStringLiteral("Amostras"), this);
    esquerda->addWidget(grupoAmostras);
    auto *amostras = new QGridLayout(grupoAmostras);
    amostras->addWidget(rotulo(QStringLiteral("Cor sobre o fundo"), grupoAmostras), 0, 0, Qt::AlignHCenter);
    amostras->addWidget(rotulo(QStringLiteral("Fundo sobre a cor"), grupoAmostras), 0, 1, Qt::AlignHCenter);
    for (int i = 0; i < 4; ++i) {
        auto *amostra = new Amostra(i < 2 ? QStringLiteral("Texto normal") : QStringLiteral("Texto grande"),
                                    grupoAmostras);
        amostra->setObjectName(nomeIndexado("lblAmostra", i));
        lblAmostra[size_t(i)] = amostra;
        amostras->addWidget(amostra, 1 + i / 2, i % 2);
    }
    esquerda->addStretch(1);

    // The nearest colour that passes for normal text.
    auto *grupoSugestao = new QGroupBox(QStringLiteral("Sugestão"), this);
    direita->addWidget(grupoSugestao);
    auto *sugestao = new QHBoxLayout(grupoSugestao);
    lblSugestao = new RotuloComRetalho(grupoSugestao);
    lblSugestao->setObjectName(QStringLiteral("lblSugestao"));
    sugestao->addWidget(lblSugestao, 1);
    cmdAplicaSugestao = new QPushButton(QStringLiteral("A&plicar"), grupoSugestao);
    cmdAplicaSugestao->setObjectName(QStringLiteral("cmdAplicaSugestao"));
    cmdAplicaSugestao->setAccessibleName(QStringLiteral("Aplicar a sugestão à cor"));
    cmdAplicaSugestao->setAutoDefault(false);
    sugestao->addWidget(cmdAplicaSugestao);

    // The colour, the background and the pair as each deficiency shows them.
    auto *grupoVisao = new QGroupBox(QStringLiteral("Visão"), this);
    direita->addWidget(grupoVisao);
    auto *visao = new QGridLayout(grupoVisao);
    visao->addWidget(rotulo(QStringLiteral("Cor"), grupoVisao), 0, 1);
    visao->addWidget(rotulo(QStringLiteral("Fundo"), grupoVisao), 0, 2);
    visao->addWidget(rotulo(QStringLiteral("Par"), grupoVisao), 0, 3);
    for (size_t i = 0; i < Visao::TodasAsDeficiencias.size(); ++i) {
        const int linha = int(i) + 1;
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
    }
    visao->setColumnStretch(3, 1);

    lblNome = rotulo(QString(), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    direita->addWidget(lblNome);
    direita->addStretch(1);

    auto *fim = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *fechar = fim->button(QDialogButtonBox::Close);
    fechar->setText(QStringLiteral("&Fechar"));
    // No default button: Enter in the background box applies what was
    // typed there and must not close the window too. Escape closes it.
    fechar->setAutoDefault(false);
    raiz->addWidget(fim);

    connect(fim, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtFundo, &QLineEdit::editingFinished, this, &JanelaContraste::fundoEditado);
    connect(cmdCapturaFundo, &QPushButton::clicked, this, &JanelaContraste::capturaPedida);
    connect(cmdTroca, &QPushButton::clicked, this, &JanelaContraste::trocaAsCores);
    connect(cmdAutomatico, &QPushButton::clicked, this, [this] { (void)defineFundo(std::nullopt); });
    connect(cmdAplicaSugestao, &QPushButton::clicked, this, &JanelaContraste::aplicaSugestao);

    aplicaFontes();
}

void JanelaContraste::aplicaFontes()
{
    // Sizes follow the window's font, the desktop's: the ratio stands out,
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
    QFont razao = maior(1.5, 0);
    razao.setBold(true);
    lblRazao->setFont(razao);
    const QFont grande = maior(1.5, 18);
    lblAmostra[2]->setFont(grande);
    lblAmostra[3]->setFont(grande);

    reserva(lblRazao, { QStringLiteral("Contraste: 21,00:1") });
    for (QLabel *veredito : lblVeredito)
        reserva(veredito, { textoDoVeredito(true), textoDoVeredito(false) });
    reserva(lblNome, { QStringLiteral("Nome mais próximo: lightgoldenrodyellow (distância 0,000)") });
    reserva(lblSugestao, { QStringLiteral("#DDDDDD, contraste de 21,00:1"),
                           QStringLiteral("Nada a sugerir: o texto normal já passa em AA.") });
}

void JanelaContraste::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        aplicaFontes();
    // A system colour follows the palette.
    if (event->type() == QEvent::PaletteChange)
        atualiza();
    QDialog::changeEvent(event);
}

void JanelaContraste::setCor(qint32 cor)
{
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
    mnuRecentes = new MenuRecentes(recentes, cmdRecentes);
    mnuRecentes->setObjectName(QStringLiteral("mnuRecentes"));
    cmdRecentes->setMenu(mnuRecentes);
    connect(mnuRecentes, &MenuRecentes::escolhida, this, [this](qint32 cor) { (void)defineFundo(cor); });
    QAction *estado = mnuRecentes->menuAction();
    cmdRecentes->setEnabled(estado->isEnabled());
    connect(estado, &QAction::enabledChanged, cmdRecentes, &QPushButton::setEnabled);
}

void JanelaContraste::setCapturaDisponivel(bool disponivel)
{
    cmdCapturaFundo->setEnabled(disponivel);
}

void JanelaContraste::previaDaTela(const QColor &cor)
{
    if (cor == m_previa)
        return;
    m_previa = cor;
    atualiza();
}

void JanelaContraste::escolhidaNaTela(const QColor &cor)
{
    m_previa = QColor();
    if (cor.isValid())
        (void)defineFundo(Runtime::valueFromColor(cor));
    // The preview goes, whether the background changed or not.
    atualiza();
}

void JanelaContraste::canceladaNaTela()
{
    previaDaTela(QColor());
}

void JanelaContraste::setVisible(bool visible)
{
    // Beside the main window rather than over it: the user goes on changing
    // the colour there while reading here.
    if (visible && !m_posicionada) {
        m_posicionada = true;
        posicionaAoLadoDoDono();
    }
    QDialog::setVisible(visible);
}

void JanelaContraste::posicionaAoLadoDoDono()
{
    const QWidget *dono = parentWidget() ? parentWidget()->window() : nullptr;
    if (!dono || !dono->isVisible())
        return;
    const QScreen *tela = dono->screen() ? dono->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    adjustSize();
    const QRect area = tela->availableGeometry();
    const QRect junto = dono->frameGeometry();
    // The frame the window manager adds, as the owner's has it.
    const QSize tamanho = size() + (junto.size() - dono->size());
    constexpr int Folga = 8;
    // To the right, the left, below or above, kept on the screen: the first
    // that covers least of the owner.
    const QPoint lugares[] = {
        { junto.right() + 1 + Folga, junto.top() },
        { junto.left() - Folga - tamanho.width(), junto.top() },
        { junto.left(), junto.bottom() + 1 + Folga },
        { junto.left(), junto.top() - Folga - tamanho.height() },
    };
    QPoint melhor;
    qint64 menor = -1;
    for (const QPoint &lugar : lugares) {
        const QPoint naTela(std::clamp(lugar.x(), area.left(), std::max(area.left(), area.right() + 1 - tamanho.width())),
                            std::clamp(lugar.y(), area.top(), std::max(area.top(), area.bottom() + 1 - tamanho.height())));
        const QRect cobre = QRect(naTela, tamanho).intersected(junto);
        const qint64 coberto = cobre.isEmpty() ? 0 : qint64(cobre.width()) * cobre.height();
        if (menor < 0 || coberto < menor) {
            menor = coberto;
            melhor = naTela;
        }
    }
    move(melhor);
}

void JanelaContraste::showEvent(QShowEvent *event)
{
    if (m_desatualizada)
        atualizaAgora();
    QDialog::showEvent(event);
}

void JanelaContraste::atualiza()
{
    // Hidden, the window only remembers that it has work to do when shown.
    if (!isVisible()) {
        m_desatualizada = true;
        return;
    }
    atualizaAgora();
}

void JanelaContraste::atualizaAgora()
{
    m_desatualizada = false;
    const CorRGB frente = corDoValor(m_cor);
    const CorRGB fundo = m_previa.isValid() ? deQColor(m_previa) : m_fundo ? corDoValor(*m_fundo) : fundoAutomatico(frente);
    const QString hexFrente = hex(frente), hexFundo = hex(fundo);

    // The colour, and where it comes from when it is no plain colour.
    QString origem;
    if (const std::optional<int> sistema = Runtime::systemColorIndex(m_cor))
        origem = QStringLiteral("cor do sistema %1").arg(Runtime::systemColorName(*sistema));
    else if (!Runtime::colorFromValue(m_cor))
        origem = QStringLiteral("o valor %1 não é uma cor: valem os componentes").arg(m_cor);
    escreve(lblCor, hexFrente);
    static_cast<RotuloComRetalho *>(lblCor)->setCor(paraQColor(frente));
    escreve(lblOrigemCor, origem);
    nomeia(lblCor, QStringLiteral("Cor: ") + hexFrente, origem);

    QString tipo;
    if (m_previa.isValid())
        tipo = QStringLiteral("sob o ponteiro: clique para escolher, Esc desiste");
    else if (!m_fundo)
        tipo = fundo == Branco ? QStringLiteral("automático: o branco dá mais contraste")
                               : QStringLiteral("automático: o preto dá mais contraste");
    else if (const std::optional<int> sistema = Runtime::systemColorIndex(*m_fundo))
        tipo = QStringLiteral("escolhido: cor do sistema %1").arg(Runtime::systemColorName(*sistema));
    else
        tipo = QStringLiteral("escolhido");
    escreve(lblFundo, hexFundo);
    static_cast<RotuloComRetalho *>(lblFundo)->setCor(paraQColor(fundo));
    escreve(lblTipoFundo, tipo);
    nomeia(lblFundo, QStringLiteral("Fundo: ") + hexFundo, tipo);
    cmdAutomatico->setEnabled(m_fundo.has_value());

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

    // Where normal text fails AA, the nearest colour of the same hue that
    // passes (there is always one: black or white reaches 4.5 on anything).
    m_sugestao.reset();
    if (!Contraste::Passa(razao, Criterio::TextoNormalAA)) {
        const double minima = Contraste::RazaoMinima(Criterio::TextoNormalAA);
        if (const std::optional<CorRGB> sugerida = Contraste::CorMaisProximaQuePassa(frente, fundo, minima))
            m_sugestao = Espacos::ValorDosComponentes(*sugerida);
    }
    if (m_sugestao) {
        const CorRGB sugerida = corDoValor(*m_sugestao);
        escreve(lblSugestao, QStringLiteral("%1, contraste de %2")
                                 .arg(hex(sugerida), Contraste::FormataRazao(Contraste::Razao(sugerida, fundo))));
        static_cast<RotuloComRetalho *>(lblSugestao)->setCor(paraQColor(sugerida));
        nomeia(lblSugestao, QStringLiteral("Sugestão: ") + lblSugestao->text(),
               QStringLiteral("A cor mais próxima, no mesmo matiz, que passa em texto normal AA com este fundo."));
    } else {
        escreve(lblSugestao, QStringLiteral("Nada a sugerir: o texto normal já passa em AA."));
        static_cast<RotuloComRetalho *>(lblSugestao)->setCor(QColor());
        nomeia(lblSugestao, QStringLiteral("Sugestão: nada a sugerir, o texto normal já passa em AA."));
    }
    cmdAplicaSugestao->setEnabled(m_sugestao.has_value());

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
        nomeia(lblVisaoPar[i], QStringLiteral("%1, a cor sobre o fundo").arg(nome),
               descricaoDoPar.arg(hex(cor), hex(papel), Contraste::FormataRazao(Contraste::Razao(cor, papel))));
    }

    const Nomes::NomeProximo proximo = Nomes::NomeMaisProximo(frente);
    escreve(lblNome, proximo.distancia == 0
                         ? QStringLiteral("Nome mais próximo: %1 (a própria cor)").arg(proximo.nome)
                         : QStringLiteral("Nome mais próximo: %1 (distância %2)")
                               .arg(proximo.nome)
                               .arg(numero(proximo.distancia, 3)));
    nomeia(lblNome, lblNome->text(), QStringLiteral("Distância em OKLab, de 0 a cerca de 1."));
}

void JanelaContraste::fundoEditado()
{
    const QString texto = txtFundo->text();
    if (texto.trimmed().isEmpty())
        return;
    const Notacoes::CorLida lida = Notacoes::LeCorOuRecusa(texto, Notacoes::Leitura::Geral);
    const std::optional<qint32> lido = lida.cor;
    QString aviso;
    // Shorter than elsewhere: the message stays on one line.
    const QString mostrado = Citacao::Mostravel(texto, 24);
    if (lida.recusa == Notacoes::Recusa::Transparencia)
        aviso = Citacao::Transparencia(mostrado, lida.alfa);
    else if (!lido)
        aviso = QStringLiteral("\"%1\" não é uma cor. Exemplos: #FFFFFF, rgb(255, 255, 255), white.").arg(mostrado);
    else if (!defineFundo(*lido))
        aviso = QStringLiteral("\"%1\" fica fora da faixa de cores: não pode ser o fundo.").arg(mostrado);
    if (aviso != lblAvisoFundo->text())
        lblAvisoFundo->setText(aviso);
    lblAvisoFundo->setVisible(!aviso.isEmpty());
    if (aviso.isEmpty())
        txtFundo->selectAll(); // ready for the next one
}

void JanelaContraste::trocaAsCores()
{
    const CorRGB frente = corDoValor(m_cor);
    // The background's own value, a system colour included; the automatic
    // one as the plain colour it is.
    const qint32 novaCor = m_fundo.value_or(Espacos::ValorDosComponentes(fundoAutomatico(frente)));
    // A value that is no colour goes to the background as the colour it shows.
    const qint32 novoFundo = Runtime::colorFromValue(m_cor) ? m_cor : Espacos::ValorDosComponentes(frente);
    (void)defineFundo(novoFundo);
    Q_EMIT corAplicada(novaCor);
}

void JanelaContraste::aplicaSugestao()
{
    if (m_sugestao)
        Q_EMIT corAplicada(*m_sugestao);
}
