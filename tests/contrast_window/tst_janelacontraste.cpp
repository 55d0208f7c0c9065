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
#include <QAbstractButton>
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

// Drives a real JanelaContraste through its child widgets, found by object name, and compares
// their texts, palettes, tooltips and accessible names with values worked out beforehand. A
// Bancada builds and shows the window, and its helpers type, click and pick from menus as a user
// would. The window reports a new colour through corAplicada and takes one through setCor; a test
// either spies on the signal or joins the two with respondeComoAPrincipal. The background persists
// in QSettings, so the settings are cleared before a test function or data row runs. Colours
// passed as qint32 keep red in the low byte, while those passed as QColor are written #RRGGBB.
constexpr qint32 Branco = 16777215;
constexpr qint32 Laranja = 33023;        // #FF8000
constexpr qint32 Cinza777777 = 0x777777; // the same in every byte order
constexpr qint32 Cinza767676 = 0x767676;
// Read from the low byte up: 0x33 red, 0x66 green, 0x99 blue. Written as 0x336699 it would be the
// colour #996633.
constexpr qint32 Azul336699 = 0x996633;  // #336699, red in the low byte
// The high bit makes this negative as a qint32, -2147483633, which is the text the tests type and
// expect to find stored.
constexpr qint32 BotaoDoSistema = qint32(0x8000000F);
const QString &ChaveDoFundo = Chave::CorDeFundo;

// Tells a missing key from one stored with an empty text: the first gives nullopt, the second an
// empty string. A fresh QSettings is opened for the call, so it sees what the window has just
// written.
std::optional<QString> guardado()
{
    const QSettings settings(Programa::Empresa, Programa::Titulo);
    const QVariant value = settings.value(ChaveDoFundo);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Writes the text as it is, with no check that it is a colour, so that a test can plant values
// such as "azul". The window must be built after this call for its start to be tested against the
// value.
void guarda(const QString &texto)
{
    QSettings settings(Programa::Empresa, Programa::Titulo);
    settings.setValue(ChaveDoFundo, texto);
}

// Removes all the keys of this organisation and application, not the background alone. That is why
// initMain must have called useOwnConfigFolder before the first call.
void esquece()
{
    QSettings settings(Programa::Empresa, Programa::Titulo);
    settings.clear();
}

// HexRgb leaves the alpha out, and QColor writes its digits in lower case, so they are raised to
// match the upper-case texts expected from the window.
QString hexDe(const QColor &cor)
{
    return cor.name(QColor::HexRgb).toUpper();
}

// A window on a colour, shown, with its recent colours given by the test.
struct Bancada
{
    Configuracao configuracao;
    CoresRecentes recentes;
    // Declared last, so it is destroyed first: the window goes while configuracao and recentes,
    // both handed to it, still exist. Keep this order when adding members.
    std::unique_ptr<JanelaContraste> janela = std::make_unique<JanelaContraste>(configuracao);

    // The window is shown because a hidden one holds back its updates (see
    // hiddenWindowWaitsUntilShown), and the labels read by the tests would then be stale.
    explicit Bancada(qint32 cor = Laranja)
    {
        janela->setRecentes(recentes);
        janela->setCor(cor);
        janela->show();
    }

    // Searches the whole tree under the window by object name and type. It returns null when the
    // name is missing or belongs to a widget of another type, and most callers use the result
    // without checking.
    template <typename T = QLabel>
    T *filho(const QString &nome) const
    {
        return janela->findChild<T *>(nome);
    }
    QString texto(const QString &nome) const
    {
        // A missing label becomes a text such as "(no lblNome)", so the comparison fails with the
        // name in its message instead of dereferencing null.
        const QLabel *rotulo = filho(nome);
        return rotulo ? rotulo->text() : QStringLiteral("(no %1)").arg(nome);
    }
    // Builds the names of numbered widgets: "lblVeredito" with 2 gives "lblVeredito(2)".
    QString indexado(const char *nome, int i) const { return texto(QStringLiteral("%1(%2)").arg(nome).arg(i)); }

    // The five verdicts' marks in order, "✓" or "✗".
    QString marcas() const
    {
        // Both marks take a single QChar, so left(1) picks up the whole mark, and a missing label
        // shows up as "(" in the result.
        QString m;
        for (int i = 0; i < 5; ++i)
            m += indexado("lblVeredito", i).left(1);
        return m;
    }

    // Selecting the old text first makes the typing replace it, and Return commits it. The keys go
    // through the box's own handling, so leading and trailing blanks arrive as typed.
    void digitaFundo(const QString &texto) const
    {
        QLineEdit *caixa = filho<QLineEdit>(QStringLiteral("txtFundo"));
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Return);
    }

    // Answers the window as the main window does: the colour it asks for
    // comes back through setCor.
    void respondeComoAPrincipal() const
    {
        // Sender and receiver live in one thread, so the connection is direct: when a click or a
        // Return comes back, setCor has already run and the labels can be read at once. Without
        // this call a test sees the request but the window keeps its old colour.
        QObject::connect(janela.get(), &JanelaContraste::corAplicada, janela.get(), &JanelaContraste::setCor);
    }

    // Does for a box given by name what digitaFundo does for the background. A colour typed in
    // "txtCor" goes out through corAplicada, so it reaches the labels once respondeComoAPrincipal
    // is connected.
    void digita(const char *caixa, const QString &texto) const
    {
        QLineEdit *c = filho<QLineEdit>(QLatin1String(caixa));
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Return);
    }
    QString caixa(const char *nome) const { return filho<QLineEdit>(QLatin1String(nome))->text(); }

    // QAbstractButton::click does nothing on a disabled button, so a click on one goes unnoticed
    // here and shows up later, in the values compared.
    void clica(const char *botao) const { filho<QAbstractButton>(QLatin1String(botao))->click(); }

    void escolheRecente(const QString &hex, const char *menuDe = "mnuRecentes") const
    {
        auto *menu = filho<QMenu>(QLatin1String(menuDe));
        // The menu is never popped up, so its signal is sent by hand before its entries are read.
        // This lets a test load recentes after the window has been built.
        Q_EMIT menu->aboutToShow();
        for (QAction *acao : menu->actions()) {
            // The colour is taken from after the last blank in the entry's text, so whatever comes
            // before it does not matter. If no entry matches, nothing is triggered and the
            // caller's own comparison has to fail.
            if (acao->text().section(u' ', -1) == hex)
                acao->trigger();
        }
    }
};

// As when a screen reader is listening; false where the platform has none.
[[nodiscard]] auto ouveComoUmLeitorDeTela(bool &ativo)
{
    // Null on a platform without accessibility. The caller learns this through ativo and skips its
    // test.
    QPlatformAccessibility *plataforma = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ativo = plataforma != nullptr;
    if (plataforma)
        plataforma->setActive(true);
    // The caller has to keep this guard: dropped, it would switch accessibility off again at once.
    // The pointer is captured by value because the local is gone when the guard runs.
    return qScopeGuard([plataforma] {
        if (plataforma)
            plataforma->setActive(false);
    });
}

// Every name and description a screen reader finds under an interface.
void junta(QAccessibleInterface *interface, QStringList &lidos)
{
    // An interface may return null for a child, so the check sits here, where it covers the
    // starting interface and the recursion alike.
    if (!interface)
        return;
    // Name and description go in as separate entries, and empty ones are left out. A test can
    // therefore look for "escolhido" as a whole entry rather than inside a longer text.
    for (QAccessible::Text t : { QAccessible::Name, QAccessible::Description }) {
        const QString texto = interface->text(t);
        if (!texto.isEmpty())
            lidos << texto;
    }
    for (int i = 0; i < interface->childCount(); ++i)
        junta(interface->child(i), lidos);
}

// At namespace scope because installUpdateHandler takes a plain function, which cannot capture a
// list. The pointers are only compared with living labels; do not dereference them, as they may
// outlast their widgets.
QList<QObject *> nomesMudados;
// Runs for accessibility events while it is installed and keeps the senders of name changes, with
// repeats when one label changes twice.
void registra(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged)
        nomesMudados << event->object();
}

using Gesto = std::function<void(Bancada &)>;

} // namespace

// Lets a test's data table carry functions as a column. The macro specialises a template of Qt's,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Gesto)

class tst_JanelaContraste : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls this by name before the application object exists, so the configuration folder
    // is settled before any code opens the settings.
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    // Qt Test runs this before a test function and again before each further row, so a background
    // stored by one row cannot reach the next.
    void init() { esquece(); }

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row. Rename the two together, or the test loses its rows.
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
    void apcaBesideTheRatio_data();
    void apcaBesideTheRatio();
    void suggestsForEachFailingLevel_data();
    void suggestsForEachFailingLevel();
    void visionGivesEachPairsRatio();
    void eachVerdictSaysWhatItMeans();
    void boxesShowTheColoursInEffect_data();
    void boxesShowTheColoursInEffect();
    void previewsFollowAPickAndReturn();
    void ownKeysPickAndPaste();
    void aMessageLeavesTheSizeAsItWas();
};

void tst_JanelaContraste::showsTheRatioAndItsVerdicts_data()
{
    QTest::addColumn<qint32>("cor");
    // Wider than a colour value, and the test passes it to defineFundo only when it is not
    // negative. With -1 the window is left to choose black or white by itself.
    QTest::addColumn<qint64>("fundo"); // -1: the automatic one
    QTest::addColumn<QString>("razao");
    // The minimums are 4.5, 7, 3, 4.5 and 3 in this order. A ratio of 4,54 therefore gives
    // "✓✗✓✓✓", failing the second alone.
    QTest::addColumn<QString>("marcas"); // normal AA, AAA, large AA, AAA, graphics
    QTest::addColumn<QString>("textoDoFundo");
    QTest::addColumn<QString>("sugestao"); // empty: none

    QTest::newRow("#767676 on white, the lightest grey for AA")
        << Cinza767676 << qint64(Branco) << "4,54:1" << "✓✗✓✓✓" << "#FFFFFF escolhido" << "";
    QTest::newRow("#777777 on white: 4,478 is cut and fails AA")
        << Cinza777777 << qint64(Branco) << "4,47:1" << "✗✗✓✗✓" << "#FFFFFF escolhido"
        << "#767676 4,54:1";
    // Black gives 8.3397 and white about 2.518, so black is chosen. The ratio shown is cut, not
    // rounded: rounding would make it 8,34.
    QTest::newRow("orange on its own: black gives more")
        << Laranja << qint64(-1) << "8,33:1" << "✓✓✓✓✓" << "#000000 automático: o preto dá mais contraste" << "";
    // White gives about 5.998, shown as 5,99, against some 3.50 for black, so here the automatic
    // choice is white.
    QTest::newRow("#336699 on its own: white gives more")
        << Azul336699 << qint64(-1) << "5,99:1" << "✓✗✓✓✓" << "#FFFFFF automático: o branco dá mais contraste"
        << "";
    QTest::newRow("black on white") << 0 << qint64(Branco) << "21,00:1" << "✓✓✓✓✓" << "#FFFFFF escolhido" << "";
    // The two colours are equal, the lowest ratio there is, so all five verdicts fail. The
    // suggestion has to darken the orange far enough to pass 4.5 against the orange itself.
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
    // The label holds the hex alone, and how the background was chosen stands in its accessible
    // description. Joined by a blank they give, for instance, "#FFFFFF escolhido".
    QCOMPARE(b.texto("lblFundo") + u' ' + b.filho(QStringLiteral("lblFundo"))->accessibleDescription(), textoDoFundo);
    auto *aplica = b.filho<QAbstractButton>(QStringLiteral("cmdAplicaSugestao(0)"));
    // The button is enabled exactly when a suggestion is offered, so an empty expected text also
    // checks that it is disabled.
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
        // Even samples show the colour on the background and odd ones the background on the
        // colour, so a palette with its two roles swapped fails here.
        QCOMPARE(par, i % 2 == 0 ? QStringLiteral("#FF8000/#FFFFFF") : QStringLiteral("#FFFFFF/#FF8000"));
    }
    const QFont normal = b.filho(QStringLiteral("lblAmostra(0)"))->font();
    const QFont grande = b.filho(QStringLiteral("lblAmostra(2)"))->font();
    // Two conditions: 18 points whatever the normal size, and at least one and a half times the
    // normal sample, so that the sizes still differ under a large desktop font.
    QVERIFY2(grande.pointSizeF() >= 18 && grande.pointSizeF() >= 1.5 * normal.pointSizeF(),
             qPrintable(QString::number(grande.pointSizeF())));

    // Orange from Machado, Oliveira and Fernandes's matrices; white stays white.
    const QStringList vista = { "#A69100", "#C4AE00", "#FF626D", "#A3A3A3" };
    // The expected colour is checked twice, as the label's text and as the foreground actually
    // painted, so that the two cannot drift apart.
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
    // 0x00A5FF is #FFA500 once red is read from the low byte. The distance is zero, and the text
    // says so in words instead of giving a number.
    QTest::newRow("a named colour's own") << qint32(0x00A5FF) << "Nome mais próximo: orange (a própria cor)" << "";
    // 999999999 is 0x3B9AC9FF. Its low three bytes give #FFC99A, which is the colour looked up,
    // and lblOrigemCor reports that the value itself is not a colour.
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
    // respondeComoAPrincipal is left out on purpose of this check: the request has to be seen by
    // itself before setCor answers it by hand.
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
    // The action is itself the test data. It receives the Bancada already shown in orange with no
    // stored background, so its starting background is the automatic black.
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<QString>("fundo");       // as the window shows it
    // The stored text is a decimal number, so "-" by itself can stand for a missing key without
    // being confused with a value.
    QTest::addColumn<QString>("guardado");    // "CorDeFundo"; "-": absent
    QTest::addColumn<QList<int>>("aplicadas"); // colours the main window is asked to take
    QTest::addColumn<QString>("aviso");        // empty: none

    const QList<int> nenhuma;
    QTest::newRow("typed as hex") << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("#336699")); })
                                  << "#336699" << QString::number(Azul336699) << nenhuma << "";
    // The blanks are typed as well and must be ignored. Navy is #000080, and with blue in the high
    // byte that is 0x800000, stored as 8388608.
    QTest::newRow("typed as a name, blanks around")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("  navy ")); }) << "#000080" << "8388608" << nenhuma
        << "";
    QTest::newRow("typed as components") << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("0, 0, 255")); })
                                         << "#0000FF" << "16711680" << nenhuma << "";
    // The label shows the colour the palette gives, but the setting keeps the system value itself.
    // The expected hex is asked of the palette, since it depends on the desktop.
    QTest::newRow("typed as a system colour: the palette's, stored as the value")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("-2147483633")); })
        << hexDe(Runtime::colorFromValue(BotaoDoSistema).value()) << "-2147483633" << nenhuma << "";
    // The refused text leaves the automatic black for orange in place, and the settings keep no
    // key at all.
    QTest::newRow("typed, no colour: a message, nothing changes")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("laranja")); }) << "#000000" << "-" << nenhuma
        << "\"laranja\" não é uma cor. Exemplos: #FFFFFF, rgb(255, 255, 255), white.";
    QTest::newRow("typed with transparency: a message that names it, nothing changes")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("rgb(0 0 255 / 50%)")); }) << "#000000" << "-"
        << nenhuma << "\"rgb(0 0 255 / 50%)\" tem transparência (alfa 0,5): o Mirelto guarda apenas cores opacas.";
    // An alpha of 1 is opaque, so the colour is accepted, unlike the 50% in the row before.
    QTest::newRow("typed as a CSS Color 4 function")
        << Gesto([](Bancada &b) { b.digitaFundo(QStringLiteral("rgba(0 0 255 / 1)")); }) << "#0000FF" << "16711680"
        << nenhuma << "";
    // The same number is accepted as the window's colour, where its components count (see
    // nearestName), but it is refused as a background.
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
               // Loaded after the window was built, so this also checks that the window notices
               // later changes to the list. 255 is #FF0000 and 65280 is #00FF00.
               b.recentes.carrega(std::array<qint32, 2>{ 255, 65280 });
               b.escolheRecente(QStringLiteral("#00FF00"));
           })
        << "#00FF00" << "65280" << nenhuma << "";
    // QVERIFY inside a lambda returns from the lambda alone; the test itself stops at its
    // currentTestFailed check.
    QTest::newRow("no recent colours: the button is disabled")
        << Gesto([](Bancada &b) { QVERIFY(!b.filho<QPushButton>(QStringLiteral("cmdRecentes"))->isEnabled()); })
        << "#000000" << "-" << nenhuma << "";
    // Going back to automatic has to remove the key, not store black, hence the "-" after white
    // had been kept.
    QTest::newRow("automatic again, forgotten")
        << Gesto([](Bancada &b) {
               b.digitaFundo(QStringLiteral("white"));
               b.clica("cmdAutomatico");
           })
        << "#000000" << "-" << nenhuma << "";
    // The automatic black becomes the colour asked of the main window, 0, and the orange becomes a
    // chosen background, which is therefore stored.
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
    // Created before the action runs, since a spy records only what is emitted during its life.
    QSignalSpy pedidas(b.janela.get(), &JanelaContraste::corAplicada);
    gesto(b);
    // A check that failed inside the action has returned only from the action, so without this the
    // test would go on and report further, misleading failures.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(b.texto("lblFundo"), fundo);
    // The leading :: is needed because QFETCH has just declared a local variable of the same name,
    // which hides the function.
    QCOMPARE(::guardado().value_or(QStringLiteral("-")), guardado);
    QList<int> pedidasAgora;
    for (const QList<QVariant> &sinal : pedidas)
        pedidasAgora << sinal.first().toInt();
    QCOMPARE(pedidasAgora, aplicadas);
    const QLabel *rotuloDoAviso = b.filho(QStringLiteral("lblAvisoFundo"));
    // A hidden label counts as no message, whatever text it still holds.
    QCOMPARE(rotuloDoAviso->isVisible() ? rotuloDoAviso->text() : QString(), aviso);
}

void tst_JanelaContraste::pickFromTheScreenPreviewsAndEnds()
{
    Bancada b(Laranja);
    QSignalSpy pedidas(b.janela.get(), &JanelaContraste::capturaPedida);
    // The background's button also sets what the pick is for, so the previews and choices that
    // follow act on the background and not on the colour.
    b.clica("cmdCapturaFundo");
    QCOMPARE(pedidas.size(), 1);

    // Under the pointer the pair is shown as it would be, nothing stored yet.
    b.janela->previaDaTela(QColor(0xFFFFFF));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 2,51:1"));
    QCOMPARE(guardado(), std::nullopt);
    b.janela->canceladaNaTela();
    // Cancelling brings back the automatic black and its 8,33, from the 2,51 shown while white was
    // under the pointer.
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 8,33:1"));
    QCOMPARE(guardado(), std::nullopt);

    // QColor takes red in the high byte, so this is #336699, the colour that Azul336699 writes as
    // 0x996633. The preview differs from the choice that follows, so keeping the previewed colour
    // would be caught.
    b.janela->previaDaTela(QColor(0x336699));
    b.janela->escolhidaNaTela(QColor(0xFFFFFF));
    QCOMPARE(b.texto("lblFundo"), QStringLiteral("#FFFFFF"));
    QCOMPARE(guardado(), QStringLiteral("16777215"));
    // Taken again, the background is the same and the preview goes all the same.
    b.janela->previaDaTela(QColor(Qt::black));
    // Choosing the background already in effect changes nothing, yet the preview of black must
    // still be dropped. Left in place, it would keep the ratio at 8,33.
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
    // The stored value is resolved through the palette when read, so the expected hex is worked
    // out here instead of being written down.
    QTest::newRow("a system colour")
        << "-2147483633" << hexDe(Runtime::colorFromValue(BotaoDoSistema).value());
    // One more than white, 16777215, so the first value past the plain colours. The automatic
    // background for orange is black, hence #000000 in the rows that fall back.
    QTest::newRow("beyond the colours: automatic") << "16777216" << "#000000";
    QTest::newRow("no number: automatic") << "azul" << "#000000";
    QTest::newRow("empty: automatic") << "" << "#000000";
}

void tst_JanelaContraste::storedBackgroundIsReadBack()
{
    QFETCH(QString, texto);
    QFETCH(QString, fundo);
    // Has to come before the Bancada, because the background is looked for in the settings when
    // the window starts.
    guarda(texto);
    Bancada b(Laranja);
    QCOMPARE(b.texto("lblFundo"), fundo);
}

void tst_JanelaContraste::enterInTheBackgroundBoxKeepsTheWindowOpen()
{
    // Caught by hand: Enter pressed the default button, "Fechar", as well.
    Bancada b(Laranja);
    // Focus and the default button behave as for a user only in an active window, so the keys wait
    // for that.
    QVERIFY(QTest::qWaitForWindowActive(b.janela.get()));
    QSignalSpy fechou(b.janela.get(), &QDialog::finished);
    b.digitaFundo(QStringLiteral("white"));
    QCOMPARE(b.texto("lblFundo"), QStringLiteral("#FFFFFF"));
    QVERIFY(b.janela->isVisible());
    // Checked besides the visibility, as finished would also report a dialog that was closed and
    // shown again.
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
    // Two colours arrived while the window was hidden and the label still shows the first one.
    // Showing the window has to bring in the latest, black, and skip the grey between them.
    QCOMPARE(b.texto("lblCor"), QStringLiteral("#FF8000"));
    b.janela->show();
    QCOMPARE(b.texto("lblCor"), QStringLiteral("#000000"));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 21,00:1"));
}

void tst_JanelaContraste::screenReaderReadsEveryValue()
{
    bool ativo = false;
    // Switched on before the window is built. Locals are destroyed in reverse order, so the window
    // goes first, then the handler, and accessibility is switched off last.
    const auto restaura = ouveComoUmLeitorDeTela(ativo);
    if (!ativo)
        QSKIP("this platform has no accessibility");
    QAccessible::installUpdateHandler(registra);
    // Takes the handler away however the test ends, including the early return of a failed check,
    // so later tests are not recorded.
    const auto semRegistro = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });

    Bancada b(Laranja);
    QVERIFY(b.janela->defineFundo(Branco));
    QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(b.janela.get());
    QCOMPARE(janela->text(QAccessible::Name), QStringLiteral("Contraste e visão"));
    QStringList lidos;
    junta(janela, lidos);
    // Only a selection of what is read: the check passes when these are present, and further
    // entries do no harm. They are compared whole, so "Cor" is not satisfied by "Cor: #FF8000".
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
    // The list has just been emptied, so what it holds next comes from this change. Black on white
    // moves the ratio from 2,51 to 21,00, turns the first verdict from failing to passing and
    // gives the colour another name, so all three labels must announce it.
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
    // QVERIFY and QCOMPARE leave the function when they fail, so the application's font is put
    // back by a guard; otherwise the later tests would run in the changed size.
    const auto restaura = qScopeGuard([antes] { QApplication::setFont(antes); });
    QFont fonte = antes;
    fonte.setPointSizeF(pontos);
    QApplication::setFont(fonte);

    // The texts that take most room: a long name, a message quoting a long text.
    Bancada b(qint32(0xD2FAFA)); // lightgoldenrodyellow, #FAFAD2
    // Refused as a colour, which makes the message quote the whole text and puts the layout under
    // its heaviest load.
    b.digitaFundo(QStringLiteral("laranja laranja laranja laranja laranja laranja"));
    QVERIFY(QTest::qWaitForWindowExposed(b.janela.get()));
    QCOMPARE(b.janela->font().pointSizeF(), pontos);
    // Returns an empty text when all fits, and otherwise a list of the clipped widgets with the
    // size they have and the size they need. Comparing it with an empty text puts that list in the
    // failure message.
    const auto confere = [&b] {
        QStringList cortados;
        for (const QLabel *rotulo : b.janela->findChildren<QLabel *>()) {
            const QSize precisa = rotulo->minimumSizeHint();
            // Hidden labels are skipped, since a layout gives them no room and their size says
            // nothing.
            if (rotulo->isVisible() && (rotulo->width() < precisa.width() || rotulo->height() < precisa.height()))
                cortados << QStringLiteral("%1 %2 (%3x%4, needs %5x%6)")
                                .arg(rotulo->objectName(), rotulo->text())
                                .arg(rotulo->width()).arg(rotulo->height())
                                .arg(precisa.width()).arg(precisa.height());
        }
        for (const QPushButton *botao : b.janela->findChildren<QPushButton *>()) {
            // Buttons are measured in width alone, the direction in which their text would be cut.
            if (botao->isVisible() && botao->width() < botao->minimumSizeHint().width())
                cortados << botao->text();
        }
        return cortados.join(u'\n');
    };
    // Retried, because the layout settles through the event loop and the first look may come too
    // early.
    QTRY_COMPARE(confere(), QString());
    QVERIFY(b.texto("lblNome").contains(QLatin1String("lightgoldenrodyellow")));

    // Grown while open, as a desktop's font changes: the window follows.
    const QSize tamanho = b.janela->size();
    fonte.setPointSizeF(pontos * 1.5);
    QApplication::setFont(fonte);
    QTRY_VERIFY(b.janela->width() > tamanho.width() && b.janela->height() > tamanho.height());
    QTRY_COMPARE(confere(), QString());
    // The first 1.5 is the growth of the font, the second the scale of the large sample. From 10
    // points the font goes to 15 and the sample to 22.5; the floor of 18 would count only for a
    // font below 12.
    QCOMPARE(b.filho(QStringLiteral("lblAmostra(2)"))->font().pointSizeF(), std::max(18.0, pontos * 1.5 * 1.5));
}


void tst_JanelaContraste::apcaBesideTheRatio_data()
{
    QTest::addColumn<QString>("cor");
    QTest::addColumn<QString>("fundo"); // empty: the automatic one
    QTest::addColumn<QString>("apca");
    // Names the highest level the value reaches, by its size without the sign: 63,1 and -68,5 both
    // give Lc 60, and -53,3 gives Lc 45.
    QTest::addColumn<QString>("nivel");

    QTest::newRow("#888888 on white") << "#888888" << "white" << "APCA: Lc 63,1" << "Lc 60: texto grande";
    // The same two colours as the row before, exchanged. Unlike the contrast ratio, this measure
    // depends on which one is the text: light on dark is negative, and its size differs too.
    QTest::newRow("white on #888888: negative") << "white" << "#888888" << "APCA: Lc -68,5" << "Lc 60: texto grande";
    QTest::newRow("#112233 on #DDEEFF") << "#112233" << "#DDEEFF" << "APCA: Lc 91,7" << "Lc 75: texto de corpo";
    QTest::newRow("#FF8000 on its automatic black") << "#FF8000" << "" << "APCA: Lc -53,3" << "Lc 45: títulos";
    QTest::newRow("a colour on itself") << "#336699" << "#336699" << "APCA: Lc 0,0" << "abaixo de Lc 15: pouco visível";
}

void tst_JanelaContraste::apcaBesideTheRatio()
{
    QFETCH(QString, cor);
    QFETCH(QString, fundo);
    QFETCH(QString, apca);
    QFETCH(QString, nivel);
    Bancada b(Laranja);
    // The typed colour leaves through corAplicada and must come back through setCor before the
    // labels can show it.
    b.respondeComoAPrincipal();
    b.digita("txtCor", cor);
    if (!fundo.isEmpty())
        b.digita("txtFundo", fundo);
    QCOMPARE(b.texto("lblApca"), apca);
    QCOMPARE(b.texto("lblNivelApca"), nivel);
    // A screen reader hears both.
    QCOMPARE(b.filho(QStringLiteral("lblApca"))->accessibleName() + u' '
                 + b.filho(QStringLiteral("lblApca"))->accessibleDescription(),
             apca + u' ' + nivel);
}

void tst_JanelaContraste::suggestsForEachFailingLevel_data()
{
    QTest::addColumn<qint32>("cor");
    QTest::addColumn<qint32>("fundo");
    // Four entries, matching lblSugestao(0) to lblSugestao(3). They can differ for one pair
    // because a suggestion for the colour keeps the background, and the other way round.
    QTest::addColumn<QStringList>("estados"); // colour AA, AAA, background AA, AAA: passa, sugere, nenhuma

    QTest::newRow("black on white: nothing to suggest") << 0 << Branco << QStringList{ "passa", "passa", "passa", "passa" };
    // Against a mid grey neither black nor white reaches 7:1, so no
    // background of any lightness does.
    QTest::newRow("#767676 on white: AAA only; no background reaches it")
        << Cinza767676 << Branco << QStringList{ "passa", "sugere", "passa", "nenhuma" };
    // Against #777777 white gives 4.478 and black about 4.69. A background for AA therefore exists
    // only at the dark end, and none reaches 7.
    QTest::newRow("#777777 on white: both levels, the background AA only")
        << Cinza777777 << Branco << QStringList{ "sugere", "sugere", "sugere", "nenhuma" };
    QTest::newRow("#777777 on #777777: no colour reaches AAA")
        << Cinza777777 << Cinza777777 << QStringList{ "sugere", "nenhuma", "sugere", "nenhuma" };
}

void tst_JanelaContraste::suggestsForEachFailingLevel()
{
    QFETCH(qint32, cor);
    QFETCH(qint32, fundo);
    QFETCH(QStringList, estados);
    Bancada b(cor);
    b.respondeComoAPrincipal();
    QVERIFY(b.janela->defineFundo(fundo));
    // In the order of the four suggestions: AA and AAA for the colour, then AA and AAA for the
    // background.
    const double minimas[] = { 4.5, 7.0, 4.5, 7.0 };
    for (int i = 0; i < 4; ++i) {
        const QString texto = b.indexado("lblSugestao", i);
        auto *usar = b.filho<QAbstractButton>(QStringLiteral("cmdAplicaSugestao(%1)").arg(i));
        // Whatever is not one of the two fixed texts counts as a suggestion, so an unexpected text
        // gets as far as the format check below and fails there.
        const QString estado = texto == u"já passa" ? QStringLiteral("passa")
                             : texto == u"nenhuma"  ? QStringLiteral("nenhuma")
                                                    : QStringLiteral("sugere");
        QCOMPARE(estado, estados[i]);
        QCOMPARE(usar->isEnabled(), estado == u"sugere");
        if (estado != u"sugere")
            continue;
        // "#RRGGBB n,nn:1": the ratio it reaches, at least the level's.
        const QStringList partes = texto.split(u' ');
        QCOMPARE(partes.size(), 2);
        // From "#767676 4,54:1" the second part loses ":1" and changes its comma for a point,
        // giving 4.54 to compare with 4.5.
        QVERIFY2(partes[1].chopped(2).replace(u',', u'.').toDouble() >= minimas[i], qPrintable(texto));
    }

    // Each applies with its button: the colour's through the main window,
    // the background's here; then the level passes.
    for (int i : { 0, 2 }) {
        // Looked up again in each round, because both entries measure the same pair: once #777777
        // on white has become #767676, the background passes AA as well and its button is
        // disabled.
        if (!b.filho<QAbstractButton>(QStringLiteral("cmdAplicaSugestao(%1)").arg(i))->isEnabled())
            continue;
        // Read before the click, since applying the suggestion replaces the text with "já passa".
        const QString sugerida = b.indexado("lblSugestao", i).section(u' ', 0, 0);
        b.clica(i == 0 ? "cmdAplicaSugestao(0)" : "cmdAplicaSugestao(2)");
        QCOMPARE(b.texto(i == 0 ? "lblCor" : "lblFundo"), sugerida);
        QCOMPARE(b.indexado("lblSugestao", i), QStringLiteral("já passa"));
    }
}

void tst_JanelaContraste::visionGivesEachPairsRatio()
{
    // Red on black passes for typical vision; with protanopia it does not.
    Bancada b(0x0000FF);
    QVERIFY(b.janela->defineFundo(0));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 5,25:1"));
    QCOMPARE(b.marcas().left(1), QStringLiteral("✓"));
    // The ratio is measured between the two colours as seen with each kind of vision, and the mark
    // judges it against 4.5, so 3,28 alone fails. Black stays black, which leaves the change to
    // the red.
    const QStringList razoes = { "3,28:1 ✗", "6,54:1 ✓", "5,25:1 ✓", "5,24:1 ✓" };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(b.indexado("lblVisaoRazao", i), razoes[i]);
    QCOMPARE(b.filho(QStringLiteral("lblVisaoRazao(0)"))->accessibleName(),
             QStringLiteral("Protanopia, contraste de 3,28:1: texto normal não passa em AA"));
}

void tst_JanelaContraste::eachVerdictSaysWhatItMeans()
{
    Bancada b(Laranja);
    // Fragments rather than whole tooltips, in the order of the verdicts, so the wording around
    // them may change.
    const QStringList diz = { "abaixo de 18 pt", "7:1", "texto grande: a partir de 18 pt, ou 14 pt em negrito",
                              "texto grande: a partir de 18 pt, ou 14 pt em negrito", "ícones" };
    for (int i = 0; i < 5; ++i) {
        const QString dica = b.filho(QStringLiteral("lblVeredito(%1)").arg(i))->toolTip();
        QVERIFY2(dica.contains(diz[i]), qPrintable(dica));
    }
    QVERIFY(b.filho(QStringLiteral("lblVeredito(2)"))->toolTip().contains(QLatin1String("3:1")));
    QVERIFY(b.filho(QStringLiteral("lblVeredito(3)"))->toolTip().contains(QLatin1String("4,5:1")));
    QVERIFY(b.filho(QStringLiteral("lblNivelApca"))->toolTip().contains(QLatin1String("Lc 75 texto de corpo")));
}

void tst_JanelaContraste::boxesShowTheColoursInEffect_data()
{
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<QString>("cor");   // the colour box afterwards
    QTest::addColumn<QString>("fundo"); // the background box afterwards

    // Leaves #336699 on white, one box in hsl and the other in rgb. The rows capture it by value
    // because their actions run after this function has returned.
    const auto digitados = [](Bancada &b) {
        b.digita("txtCor", QStringLiteral("hsl(210, 50%, 40%)"));
        b.digita("txtFundo", QStringLiteral("rgb(255 255 255)"));
    };
    // The notation is kept but its spelling is made regular: the blanks typed in the rgb text come
    // back as commas.
    QTest::newRow("as typed, in their notations") << Gesto(digitados) << "hsl(210, 50%, 40%)" << "rgb(255, 255, 255)";
    // The values cross over while the notations stay: hsl(210, 50%, 40%) is 51, 102, 153 and
    // appears as rgb in the other box, and white appears as hsl.
    QTest::newRow("swapped: each box keeps its notation") << Gesto([digitados](Bancada &b) {
        digitados(b);
        b.clica("cmdTroca");
    }) << "hsl(0, 0%, 100%)" << "rgb(51, 102, 153)";
    QTest::newRow("a background picked from the screen") << Gesto([digitados](Bancada &b) {
        digitados(b);
        b.clica("cmdCapturaFundo");
        b.janela->previaDaTela(QColor(0x102030));
        b.janela->escolhidaNaTela(QColor(0x102030));
    }) << "hsl(210, 50%, 40%)" << "rgb(16, 32, 48)";
    // cmdCapturaCor aims the pick at the colour, so the background's box must come out of it
    // untouched. The choice reaches the colour's box through the answer to corAplicada.
    QTest::newRow("a colour picked from the screen") << Gesto([digitados](Bancada &b) {
        digitados(b);
        b.clica("cmdCapturaCor");
        b.janela->previaDaTela(QColor(0xFF0000));
        b.janela->escolhidaNaTela(QColor(0xFF0000));
    }) << "hsl(0, 100%, 50%)" << "rgb(255, 255, 255)";
    QTest::newRow("recent colours, for each") << Gesto([digitados](Bancada &b) {
        digitados(b);
        b.recentes.carrega(std::array<qint32, 2>{ 255, 65280 });
        b.escolheRecente(QStringLiteral("#00FF00"));
        b.escolheRecente(QStringLiteral("#FF0000"), "mnuRecentesCor");
    }) << "hsl(0, 100%, 50%)" << "rgb(0, 255, 0)";
    // White gives #336699 more contrast than black, so the automatic choice equals the white typed
    // before and the box reads the same.
    QTest::newRow("automatic: the box shows white or black") << Gesto([digitados](Bancada &b) {
        digitados(b);
        b.clica("cmdAutomatico");
    }) << "hsl(210, 50%, 40%)" << "rgb(255, 255, 255)";
    // The refused text never became the background, so the swap exchanges #336699 with white, and
    // "laranja" has to give way to the value in effect.
    QTest::newRow("after a message, a swap brings the box back in step") << Gesto([digitados](Bancada &b) {
        digitados(b);
        b.digita("txtFundo", QStringLiteral("laranja"));
        b.filho<QLineEdit>(QStringLiteral("txtCor"))->setFocus();
        b.clica("cmdTroca");
    }) << "hsl(0, 0%, 100%)" << "rgb(51, 102, 153)";
    QTest::newRow("a name is shown in hex") << Gesto([](Bancada &b) { b.digita("txtFundo", QStringLiteral("navy")); })
                                             << "#FF8000" << "#000080";
    // 128 of green in 255 is a hue of 30.1176 degrees, shown with one decimal as 30.1. The new
    // colour still takes the notation typed earlier.
    QTest::newRow("the main window's colour changes") << Gesto([digitados](Bancada &b) {
        digitados(b);
        b.janela->setCor(Laranja);
    }) << "hsl(30.1, 100%, 50%)" << "rgb(255, 255, 255)";
}

void tst_JanelaContraste::boxesShowTheColoursInEffect()
{
    QFETCH(Gesto, gesto);
    QFETCH(QString, cor);
    QFETCH(QString, fundo);
    Bancada b(Laranja);
    // Needed by the actions that type, pick or swap a colour: their result reaches the colour's
    // box only once setCor has answered.
    b.respondeComoAPrincipal();
    gesto(b);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(b.caixa("txtCor"), cor);
    QCOMPARE(b.caixa("txtFundo"), fundo);
}

void tst_JanelaContraste::previewsFollowAPickAndReturn()
{
    Bancada b(0);
    QVERIFY(b.janela->defineFundo(Branco));
    // The main window's pick: shown as the colour, the box keeps the colour in effect.
    b.janela->previaDaPrincipal(QColor(0x777777));
    QCOMPARE(b.texto("lblCor"), QStringLiteral("#777777"));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 4,47:1"));
    QCOMPARE(b.caixa("txtCor"), QStringLiteral("#000000"));
    // An invalid QColor is the sign that the main window's preview is over, and the colour in
    // effect returns.
    b.janela->previaDaPrincipal(QColor());
    QCOMPARE(b.texto("lblCor"), QStringLiteral("#000000"));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 21,00:1"));

    // Its own pick of the colour, given up: nothing is asked of the main window.
    QSignalSpy aplicadas(b.janela.get(), &JanelaContraste::corAplicada);
    b.clica("cmdCapturaCor");
    QCOMPARE(b.janela->alvoDaCaptura(), JanelaContraste::Alvo::Cor);
    b.janela->previaDaTela(QColor(0x767676));
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 4,54:1"));
    // The preview belongs to the colour this time, so the background must stay white while the
    // ratio moves to 4,54.
    QCOMPARE(b.texto("lblFundo"), QStringLiteral("#FFFFFF"));
    b.janela->canceladaNaTela();
    QCOMPARE(b.texto("lblRazao"), QStringLiteral("Contraste: 21,00:1"));
    // The spy was created before the pick began, so this covers the click, the preview and the
    // cancelling together.
    QCOMPARE(aplicadas.size(), 0);
}

void tst_JanelaContraste::ownKeysPickAndPaste()
{
    Bancada b(Laranja);
    QVERIFY(QTest::qWaitForWindowActive(b.janela.get()));
    QSignalSpy capturas(b.janela.get(), &JanelaContraste::capturaPedida);
    QSignalSpy colagens(b.janela.get(), &JanelaContraste::colagemPedida);
    QSignalSpy aplicadas(b.janela.get(), &JanelaContraste::corAplicada);
    QLineEdit *caixa = b.filho<QLineEdit>(QStringLiteral("txtFundo"));
    // The keys are sent with the focus in a text box, the place where they could be taken as
    // editing keys instead of reaching the window.
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(capturas.size(), 1);
    QCOMPARE(b.janela->alvoDaCaptura(), JanelaContraste::Alvo::Cor);
    QTest::keyClick(caixa, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(capturas.size(), 2);
    QCOMPARE(b.janela->alvoDaCaptura(), JanelaContraste::Alvo::Fundo);
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(colagens.size(), 1);
    // The owner answers with what the clipboard holds: a colour, or none.
    b.janela->colaCor(Azul336699);
    b.janela->colaCor(std::nullopt);
    // Two answers but one request: the empty one must not ask the main window for anything.
    QCOMPARE(aplicadas.size(), 1);
    // The signal is not connected to setCor here, so the window stays orange. With #336699 in
    // effect its automatic background would be white, not the black expected in the box below.
    QCOMPARE(aplicadas.first().first().toInt(), Azul336699);
    // The box kept nothing of the keys.
    QCOMPARE(caixa->text(), QStringLiteral("#000000"));
    // Where the screen cannot be read, the keys pick nothing.
    b.janela->setCapturaDisponivel(false);
    QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Still the two requests from before, so the disabled capture also stops the keys and not just
    // the buttons.
    QCOMPARE(capturas.size(), 2);
}

void tst_JanelaContraste::aMessageLeavesTheSizeAsItWas()
{
    Bancada b(Laranja);
    QVERIFY(QTest::qWaitForWindowExposed(b.janela.get()));
    // Lets pending layout work finish before the size is taken; otherwise a late adjustment would
    // look like an effect of the message.
    QCoreApplication::processEvents();
    const QSize antes = b.janela->size();
    const QString longo = QStringLiteral("laranja laranja laranja laranja laranja laranja laranja");
    b.digita("txtFundo", longo);
    // The second refusal repeats the long text in the other box, so the size has to survive
    // messages from both.
    b.digita("txtCor", longo);
    const QLabel *aviso = b.filho(QStringLiteral("lblAvisoFundo"));
    QVERIFY(aviso->isVisible());
    QVERIFY(aviso->text().startsWith(QLatin1String("\"laranja laranja laranja")));
    // Cut to its line if need be; the whole of it in its tooltip.
    QCOMPARE(aviso->toolTip(), aviso->text());
    QCoreApplication::processEvents();
    QCOMPARE(b.janela->size(), antes);
    b.digita("txtCor", QStringLiteral("white"));
    // A colour accepted in the colour's box takes the message away as well, although the
    // background's box was refused too.
    QVERIFY(!aviso->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(b.janela->size(), antes);
}

// Creates the QApplication after calling initMain and then runs the test slots. The class has its
// Q_OBJECT in this source file, so the moc output must be included here, after the class.
QTEST_MAIN(tst_JanelaContraste)
#include "tst_janelacontraste.moc"
