// The window "Contraste e visão" on its own, on the offscreen platform: what
// it shows for a colour and a background, every way the background is set,
// what it remembers, what a screen reader reads, and its layout at the
// desktop's font.

#include "coresrecentes.h"
#include "janelacontraste.h"

#include "chaves.h"
#include "configuracao.h"

#include "ownconfigfolder.h"
#include "programa.h"
#include "systemcolors.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <array>
#include <functional>
#include <memory>

namespace {

constexpr qint32 Branco = 16777215;
constexpr qint32 Laranja = 33023;        // #FF8000
constexpr qint32 Cinza777777 = 0x777777; // the same in every byte order
constexpr qint32 Cinza767676 = 0x767676;
constexpr qint32 Azul336699 = 0x996633;  // #336699, red in the low byte
constexpr qint32 BotaoDoSistema = qint32(0x8000000F);
const QString &ChaveDoFundo = Chave::CorDeFundo;

std::optional<QString> guardado()
{
    const QSettings settings(Programa::Empresa, Programa::Titulo);
    const QVariant value = settings.value(ChaveDoFundo);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

void guarda(const QString &texto)
{
    QSettings settings(Programa::Empresa, Programa::Titulo);
    settings.setValue(ChaveDoFundo, texto);
}

void esquece()
{
    QSettings settings(Programa::Empresa, Programa::Titulo);
    settings.clear();
}

QString hexDe(const QColor &cor)
{
    return cor.name(QColor::HexRgb).toUpper();
}

// A window on a colour, shown, with its recent colours given by the test.
struct Bancada
{
    Configuracao configuracao;
    CoresRecentes recentes;
    std::unique_ptr<JanelaContraste> janela = std::make_unique<JanelaContraste>(configuracao);

    explicit Bancada(qint32 cor = Laranja)
    {
        janela->setRecentes(recentes);
        janela->setCor(cor);
        janela->show();
    }

    template <typename T = QLabel>
    T *filho(const QString &nome) const
    {
        return janela->findChild<T *>(nome);
    }
    QString texto(const QString &nome) const
    {
        const QLabel *rotulo = filho(nome);
        return rotulo ? rotulo->text() : QStringLiteral("(no %1)").arg(nome);
    }
    QString indexado(const char *nome, int i) const { return texto(QStringLiteral("%1(%2)").arg(nome).arg(i)); }

    // The five verdicts' marks in order, "✓" or "✗".
    QString marcas() const
    {
        QString m;
        for (int i = 0; i < 5; ++i)
            m += indexado("lblVeredito", i).left(1);
        return m;
    }

    void digitaFundo(const QString &texto) const
    {
        QLineEdit *caixa = filho<QLineEdit>(QStringLiteral("txtFundo"));
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Return);
    }

    void clica(const char *botao) const { filho<QAbstractButton>(QLatin1String(botao))->click(); }

    void escolheRecente(const QString &hex) const
    {
        auto *menu = filho<QMenu>(QStringLiteral("mnuRecentes"));
        Q_EMIT menu->aboutToShow();
        for (QAction *acao : menu->actions()) {
            if (acao->text().section(u' ', -1) == hex)
                acao->trigger();
        }
    }
};

// As when a screen reader is listening; false where the platform has none.
[[nodiscard]] auto ouveComoUmLeitorDeTela(bool &ativo)
{
    QPlatformAccessibility *plataforma = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ativo = plataforma != nullptr;
    if (plataforma)
        plataforma->setActive(true);
    return qScopeGuard([plataforma] {
        if (plataforma)
            plataforma->setActive(false);
    });
}

// Every name and description a screen reader finds under an interface.
void junta(QAccessibleInterface *interface, QStringList &lidos)
{
    if (!interface)
        return;
    for (QAccessible::Text t : { QAccessible::Name, QAccessible::Description }) {
        const QString texto = interface->text(t);
        if (!texto.isEmpty())
            lidos << texto;
    }
    for (int i = 0; i < interface->childCount(); ++i)
        junta(interface->child(i), lidos);
}

QList<QObject *> nomesMudados;
void registra(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged)
        nomesMudados << event->object();
}

using Gesto = std::function<void(Bancada &)>;

} // namespace

Q_DECLARE_METATYPE(Gesto)

class tst_JanelaContraste : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    void init() { esquece(); }

    void showsTheRatioAndItsVerdicts_data();
    void showsTheRatioAndItsVerdicts();
    void samplesAndVisionShowThePair();
    void nearestName_data();
    void nearestName();
    void suggestionIsAppliedToTheMainWindow();
    void backgroundIsSetEveryWay_data();
    void backgroundIsSetEveryWay();
    void pickFromTheScreenPreviewsAndEnds();
    void storedBackgroundIsReadBack_data();
    void storedBackgroundIsReadBack();
    void enterInTheBackgroundBoxKeepsTheWindowOpen();
    void hiddenWindowWaitsUntilShown();
    void screenReaderReadsEveryValue();
    void layoutFitsEveryTextAtTheDesktopsFont_data();
    void layoutFitsEveryTextAtTheDesktopsFont();
};

void tst_JanelaContraste::showsTheRatioAndItsVerdicts_data()
{
    QTest::addColumn<qint32>("cor");
    QTest::addColumn<qint64>("fundo"); // -1: the automatic one
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("marcas"); // normal AA, AAA, large AA, AAA, graphics
    QTest::addColumn<QString>("textoDoFundo");
    QTest::addColumn<QString>("sugestao"); // empty: none

    QTest::newRow("#767676 on white, the lightest grey for AA")
        << Cinza767676 << qint64(Branco) << "4,54:1" << "✓✗✓✓✓" << "#FFFFFF escolhido" << "";
    QTest::newRow("#777777 on white: 4,478 is cut and fails AA")
        << Cinza777777 << qint64(Branco) << "4,47:1" << "✗✗✓✗✓" << "#FFFFFF escolhido"
        << "#767676 4,54:1";
    QTest::newRow("orange on its own: black gives more")
        << Laranja << qint64(-1) << "8,33:1" << "✓✓✓✓✓" << "#000000 automático: o preto dá mais contraste" << "";
    QTest::newRow("#336699 on its own: white gives more")
        << Azul336699 << qint64(-1) << "5,99:1" << "✓✗✓✓✓" << "#FFFFFF automático: o branco dá mais contraste"
        << "";
    QTest::newRow("black on white") << 0 << qint64(Branco) << "21,00:1" << "✓✓✓✓✓" << "#FFFFFF escolhido" << "";
    QTest::newRow("a colour on itself") << Laranja << qint64(Laranja) << "1,00:1" << "✗✗✗✗✗" << "#FF8000 escolhido"
                                        << "#5F2C00 4,51:1";
}

void tst_JanelaContraste::showsTheRatioAndItsVerdicts()
{
    QFETCH(qint32, cor);
    QFETCH(qint64, fundo);
    QFETCH(QString, razao);
    QFETCH(QString, marcas);
    QFETCH(QString, textoDoFundo);
    QFETCH(QString, sugestao);

    Bancada b(cor);
    if (fundo >= 0)
        QVERIFY(b.janela->defineFundo(qint32(fundo)));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: ") + razao);
    QCOMPARE(b.marcas(), marcas);
    // The word says it too, not the mark alone.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(b.indexado("lblVeredito", i).mid(2), marcas[i] == u'✓' ? "passa" : "não passa");
    QCOMPARE(b.texto("lblFundo") + u' ' + b.filho(QStringLiteral("lblFundo"))->accessibleDescription(), textoDoFundo);
    auto *aplica = b.filho<QAbstractButton>(QStringLiteral("cmdAplicaSugestao(0)"));
    QCOMPARE(aplica->isEnabled(), !sugestao.isEmpty());
    if (!sugestao.isEmpty())
        QCOMPARE(b.texto("lblSugestao(0)"), sugestao);
}

void tst_JanelaContraste::samplesAndVisionShowThePair()
{
    Bancada b(Laranja);
    QVERIFY(b.janela->defineFundo(Branco));
    // Each way round, at both sizes.
    for (int i = 0; i < 4; ++i) {
        const QPalette cores = b.filho(QStringLiteral("lblAmostra(%1)").arg(i))->palette();
        const QString par = hexDe(cores.color(QPalette::WindowText)) + u'/' + hexDe(cores.color(QPalette::Window));
        QCOMPARE(par, i % 2 == 0 ? QStringLiteral("#FF8000/#FFFFFF") : QStringLiteral("#FFFFFF/#FF8000"));
    }
    const QFont normal = b.filho(QStringLiteral("lblAmostra(0)"))->font();
    const QFont grande = b.filho(QStringLiteral("lblAmostra(2)"))->font();
    QVERIFY2(grande.pointSizeF() >= 18 && grande.pointSizeF() >= 1.5 * normal.pointSizeF(),
             qPrintable(QString::number(grande.pointSizeF())));

    // Orange from Machado, Oliveira and Fernandes's matrices; white stays white.
    const QStringList vista = { "#A69100", "#C4AE00", "#FF626D", "#A3A3A3" };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(b.indexado("lblVisaoCor", i), vista[i]);
        QCOMPARE(b.indexado("lblVisaoFundo", i), QStringLiteral("#FFFFFF"));
        const QPalette cores = b.filho(QStringLiteral("lblVisaoPar(%1)").arg(i))->palette();
        QCOMPARE(hexDe(cores.color(QPalette::WindowText)), vista[i]);
    }
}

void tst_JanelaContraste::nearestName_data()
{
    QTest::addColumn<qint32>("cor");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("origem");

    QTest::newRow("orange of the window") << Laranja << "Nome mais próximo: darkorange (distância 0,026)" << "";
    QTest::newRow("a named colour's own") << qint32(0x00A5FF) << "Nome mais próximo: orange (a própria cor)" << "";
    QTest::newRow("a value beyond the colours counts as its components")
        << 999999999 << "Nome mais próximo: peachpuff (distância 0,047)"
        << "o valor 999999999 não é uma cor: valem os componentes";
}

void tst_JanelaContraste::nearestName()
{
    QFETCH(qint32, cor);
    QFETCH(QString, nome);
    QFETCH(QString, origem);
    Bancada b(cor);
    QCOMPARE(b.texto("lblNome"), nome);
    QCOMPARE(b.texto("lblOrigemCor"), origem);
}

void tst_JanelaContraste::suggestionIsAppliedToTheMainWindow()
{
    Bancada b(Cinza777777);
    QVERIFY(b.janela->defineFundo(Branco));
    QSignalSpy aplicadas(b.janela.get(), &JanelaContraste::corAplicada);
    b.clica("cmdAplicaSugestao(0)");
    QCOMPARE(aplicadas.size(), 1);
    QCOMPARE(aplicadas.first().first().toInt(), Cinza767676);
    // The main window answers with the colour; then it passes.
    b.janela->setCor(Cinza767676);
    QVERIFY(!b.filho<QAbstractButton>(QStringLiteral("cmdAplicaSugestao(0)"))->isEnabled());
    QCOMPARE(b.texto("lblSugestao(0)"), QStringLiteral("já passa"));
}

void tst_JanelaContraste::backgroundIsSetEveryWay_data()
{
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<QString>("fundo");       // as the window shows it
    QTest::addColumn<QString>("guardado");    // "CorDeFundo"; "-": absent
    QTest::addColumn<QList<int>>("aplicadas"); // colours the main window is asked to take
    QTest::addColumn<QString>("aviso");        // empty: none

    const QList<int> nenhuma;
    QTest::newRow("typed as hex") << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("#336699")); })
                                  << "#336699" << QString::number(Azul336699) << nenhuma << "";
    QTest::newRow("typed as a name, blanks around")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("  navy ")); }) << "#000080" << "8388608" << nenhuma
        << "";
    QTest::newRow("typed as components") << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("0, 0, 255")); })
                                         << "#0000FF" << "16711680" << nenhuma << "";
    QTest::newRow("typed as a system colour: the palette's, stored as the value")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("-2147483633")); })
        << hexDe(Runtime::colorFromValue(BotaoDoSistema).value()) << "-2147483633" << nenhuma << "";
    QTest::newRow("typed, no colour: a message, nothing changes")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("laranja")); }) << "#000000" << "-" << nenhuma
        << "\"laranja\" não é uma cor. Exemplos: #FFFFFF, rgb(255, 255, 255), white.";
    QTest::newRow("typed with transparency: a message that names it, nothing changes")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("rgb(0 0 255 / 50%)")); }) << "#000000" << "-"
        << nenhuma << "\"rgb(0 0 255 / 50%)\" tem transparência (alfa 0,5): o Mirelto guarda apenas cores opacas.";
    QTest::newRow("typed as a CSS Color 4 function")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("rgba(0 0 255 / 1)")); }) << "#0000FF" << "16711680"
        << nenhuma << "";
    QTest::newRow("typed, beyond the colours: a message, nothing changes")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("999999999")); }) << "#000000" << "-" << nenhuma
        << "\"999999999\" fica fora da faixa de cores: não pode ser o fundo.";
    QTest::newRow("a message goes once a colour is typed")
        << Gesto([](Bancada &b) {
               b.digitaFundo(QStringLiteral("laranja"));
               b.digitaFundo(QStringLiteral("white"));
           })
        << "#FFFFFF" << "16777215" << nenhuma << "";
    QTest::newRow("one of the recent colours")
        << Gesto([](Bancada &b) {
               b.recentes.carrega(std::array<qint32, 2>{ 255, 65280 });
               b.escolheRecente(QStringLiteral("#00FF00"));
           })
        << "#00FF00" << "65280" << nenhuma << "";
    QTest::newRow("no recent colours: the button is disabled")
        << Gesto([](Bancada &b) { QVERIFY(!b.filho<QPushButton>(QStringLiteral("cmdRecentes"))->isEnabled()); })
        << "#000000" << "-" << nenhuma << "";
    QTest::newRow("automatic again, forgotten")
        << Gesto([](Bancada &b) {
               b.digitaFundo(QStringLiteral("white"));
               b.clica("cmdAutomatico");
           })
        << "#000000" << "-" << nenhuma << "";
    QTest::newRow("swapped with the automatic background")
        << Gesto([](Bancada &b) { b.clica("cmdTroca"); }) << "#FF8000" << QString::number(Laranja) << QList<int>{ 0 }
        << "";
    QTest::newRow("swapped with a background of the user's")
        << Gesto([](Bancada &b) {
               b.digitaFundo(QStringLiteral("#336699"));
               b.clica("cmdTroca");
           })
        << "#FF8000" << QString::number(Laranja) << QList<int>{ Azul336699 } << "";
}

void tst_JanelaContraste::backgroundIsSetEveryWay()
{
    QFETCH(Gesto, gesto);
    QFETCH(QString, fundo);
    QFETCH(QString, guardado);
    QFETCH(QList<int>, aplicadas);
    QFETCH(QString, aviso);

    Bancada b(Laranja);
    QSignalSpy pedidas(b.janela.get(), &JanelaContraste::corAplicada);
    gesto(b);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(b.texto("lblFundo"), fundo);
    QCOMPARE(::guardado().value_or(QStringLiteral("-")), guardado);
    QList<int> pedidasAgora;
    for (const QList<QVariant> &sinal : pedidas)
        pedidasAgora << sinal.first().toInt();
    QCOMPARE(pedidasAgora, aplicadas);
    const QLabel *rotuloDoAviso = b.filho(QStringLiteral("lblAvisoFundo"));
    QCOMPARE(rotuloDoAviso->isVisible() ? rotuloDoAviso->text() : QString(), aviso);
}

void tst_JanelaContraste::pickFromTheScreenPreviewsAndEnds()
{
    Bancada b(Laranja);
    QSignalSpy pedidas(b.janela.get(), &JanelaContraste::capturaPedida);
    b.clica("cmdCapturaFundo");
    QCOMPARE(pedidas.size(), 1);

    // Under the pointer the pair is shown as it would be, nothing stored yet.
    b.janela->previaDaTela(QColor(0xFFFFFF));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 2,51:1"));
    QCOMPARE(guardado(), std::nullopt);
    b.janela->canceladaNaTela();
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 8,33:1"));
    QCOMPARE(guardado(), std::nullopt);

    b.janela->previaDaTela(QColor(0x336699));
    b.janela->escolhidaNaTela(QColor(0xFFFFFF));
    QCOMPARE(b.texto("lblFundo"), QStringLiteral("#FFFFFF"));
    QCOMPARE(guardado(), QStringLiteral("16777215"));
    // Taken again, the background is the same and the preview goes all the same.
    b.janela->previaDaTela(QColor(Qt::black));
    b.janela->escolhidaNaTela(QColor(0xFFFFFF));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 2,51:1"));
    QCOMPARE(b.texto("lblFundo"), QStringLiteral("#FFFFFF"));

    // Where the screen cannot be read, the button cannot be pressed.
    b.janela->setCapturaDisponivel(false);
    QVERIFY(!b.filho<QPushButton>(QStringLiteral("cmdCapturaFundo"))->isEnabled());
}

void tst_JanelaContraste::storedBackgroundIsReadBack_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("fundo");

    QTest::newRow("a plain colour") << "8388608" << "#000080";
    QTest::newRow("a system colour")
        << "-2147483633" << hexDe(Runtime::colorFromValue(BotaoDoSistema).value());
    QTest::newRow("beyond the colours: automatic") << "16777216" << "#000000";
    QTest::newRow("no number: automatic") << "azul" << "#000000";
    QTest::newRow("empty: automatic") << "" << "#000000";
}

void tst_JanelaContraste::storedBackgroundIsReadBack()
{
    QFETCH(QString, texto);
    QFETCH(QString, fundo);
    guarda(texto);
    Bancada b(Laranja);
    QCOMPARE(b.texto("lblFundo"), fundo);
}

void tst_JanelaContraste::enterInTheBackgroundBoxKeepsTheWindowOpen()
{
    // Caught by hand: Enter pressed the default button, "Fechar", as well.
    Bancada b(Laranja);
    QVERIFY(QTest::qWaitForWindowActive(b.janela.get()));
    QSignalSpy fechou(b.janela.get(), &QDialog::finished);
    b.digitaFundo(QStringLiteral("white"));
    QCOMPARE(b.texto("lblFundo"), QStringLiteral("#FFFFFF"));
    QVERIFY(b.janela->isVisible());
    QCOMPARE(fechou.size(), 0);
    // Escape still closes it.
    QTest::keyClick(b.filho<QLineEdit>(QStringLiteral("txtFundo")), Qt::Key_Escape);
    QVERIFY(!b.janela->isVisible());
}

void tst_JanelaContraste::hiddenWindowWaitsUntilShown()
{
    Bancada b(Laranja);
    b.janela->hide();
    b.janela->setCor(Cinza777777);
    b.janela->setCor(0);
    QCOMPARE(b.texto("lblCor"), QStringLiteral("#FF8000"));
    b.janela->show();
    QCOMPARE(b.texto("lblCor"), QStringLiteral("#000000"));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 21,00:1"));
}

void tst_JanelaContraste::screenReaderReadsEveryValue()
{
    bool ativo = false;
    const auto restaura = ouveComoUmLeitorDeTela(ativo);
    if (!ativo)
        QSKIP("this platform has no accessibility");
    QAccessible::installUpdateHandler(registra);
    const auto semRegistro = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });

    Bancada b(Laranja);
    QVERIFY(b.janela->defineFundo(Branco));
    QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(b.janela.get());
    QCOMPARE(janela->text(QAccessible::Name), QStringLiteral("Contraste e visão"));
    QStringList lidos;
    junta(janela, lidos);
    const QStringList esperados = {
        "Cor: #FF8000",
        "Fundo: #FFFFFF",
        "escolhido",
        "Contraste: 2,51:1",
        "Texto normal AA, mínimo 4,5:1: não passa",
        "Texto normal AAA, mínimo 7:1: não passa",
        "Texto grande AA, mínimo 3:1: não passa",
        "Texto grande AAA, mínimo 4,5:1: não passa",
        "Elementos gráficos, mínimo 3:1: não passa",
        "Texto normal, a cor sobre o fundo",
        "#FF8000 sobre #FFFFFF, contraste de 2,51:1",
        "Texto grande, o fundo sobre a cor",
        "#FFFFFF sobre #FF8000, contraste de 2,51:1",
        "Sugestão para a cor, texto normal AA: #BB5C00, contraste de 4,52:1",
        "Usar a sugestão para a cor, texto normal AA",
        "Protanopia, a cor: #A69100",
        "Protanopia, o fundo: #FFFFFF",
        "Acromatopsia, a cor: #A3A3A3",
        "Acromatopsia, a cor sobre o fundo",
        "#A3A3A3 sobre #FFFFFF, contraste de 2,52:1",
        "Nome mais próximo: darkorange (distância 0,026)",
        "Cor",
        "Fundo",
        "Capturar o fundo da tela",
        "Fundo entre as cores recentes",
        "Trocar a cor e o fundo",
    };
    for (const QString &esperado : esperados)
        QVERIFY2(lidos.contains(esperado), qPrintable(esperado + QStringLiteral(" not read; read:\n") + lidos.join(u'\n')));

    // A change is told as it happens.
    nomesMudados.clear();
    b.janela->setCor(0);
    QVERIFY(nomesMudados.contains(b.filho(QStringLiteral("lblRazao"))));
    QVERIFY(nomesMudados.contains(b.filho(QStringLiteral("lblVeredito(0)"))));
    QVERIFY(nomesMudados.contains(b.filho(QStringLiteral("lblNome"))));
}

void tst_JanelaContraste::layoutFitsEveryTextAtTheDesktopsFont_data()
{
    QTest::addColumn<qreal>("pontos");
    QTest::newRow("the usual 10 points") << 10.0;
    QTest::newRow("a large desktop font, 16 points") << 16.0;
}

void tst_JanelaContraste::layoutFitsEveryTextAtTheDesktopsFont()
{
    QFETCH(qreal, pontos);
    const QFont antes = QApplication::font();
    const auto restaura = qScopeGuard([antes] { QApplication::setFont(antes); });
    QFont fonte = antes;
    fonte.setPointSizeF(pontos);
    QApplication::setFont(fonte);

    // The texts that take most room: a long name, a message quoting a long text.
    Bancada b(qint32(0xD2FAFA)); // lightgoldenrodyellow, #FAFAD2
    b.digitaFundo(QStringLiteral("laranja laranja laranja laranja laranja laranja"));
    QVERIFY(QTest::qWaitForWindowExposed(b.janela.get()));
    QCOMPARE(b.janela->font().pointSizeF(), pontos);
    const auto confere = [&b] {
        QStringList cortados;
        for (const QLabel *rotulo : b.janela->findChildren<QLabel *>()) {
            const QSize precisa = rotulo->minimumSizeHint();
            if (rotulo->isVisible() && (rotulo->width() < precisa.width() || rotulo->height() < precisa.height()))
                cortados << QStringLiteral("%1 %2 (%3x%4, needs %5x%6)")
                                .arg(rotulo->objectName(), rotulo->text())
                                .arg(rotulo->width()).arg(rotulo->height())
                                .arg(precisa.width()).arg(precisa.height());
        }
        for (const QPushButton *botao : b.janela->findChildren<QPushButton *>()) {
            if (botao->isVisible() && botao->width() < botao->minimumSizeHint().width())
                cortados << botao->text();
        }
        return cortados.join(u'\n');
    };
    QTRY_COMPARE(confere(), QString());
    QVERIFY(b.texto("lblNome").contains(QLatin1String("lightgoldenrodyellow")));

    // Grown while open, as a desktop's font changes: the window follows.
    const QSize tamanho = b.janela->size();
    fonte.setPointSizeF(pontos * 1.5);
    QApplication::setFont(fonte);
    QTRY_VERIFY(b.janela->width() > tamanho.width() && b.janela->height() > tamanho.height());
    QTRY_COMPARE(confere(), QString());
    QCOMPARE(b.filho(QStringLiteral("lblAmostra(2)"))->font().pointSizeF(), std::max(18.0, pontos * 1.5 * 1.5));
}

QTEST_MAIN(tst_JanelaContraste)
#include "tst_janelacontraste.moc"
