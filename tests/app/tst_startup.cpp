#include "definenotopo.h"
#include "fakeruntime.h"
#include "configuracao.h"
#include "frmmain.h"
#include "mdlmain.h"
#include "ownconfigfolder.h"
#include "chaves.h"
#include "programa.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

// Searches by title and visibility, so a window that is closed but not yet deleted does not match.
// Returns null when none is showing, which the caller has to check before using it.
QWidget *janelaVisivel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Mirelto..."))
            return w;
    }
    return nullptr;
}

void guardaCor(const QString &cor)
{
    QSettings settings(Programa::Empresa, Programa::Titulo);
    settings.setValue(Chave::Cor, cor);
    settings.sync();
}

QString corGuardada()
{
    const QSettings settings(Programa::Empresa, Programa::Titulo);
    return settings.value(Chave::Cor).toString();
}

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls initMain() before it builds the QApplication, so the folder is chosen before a
    // test touches QSettings.
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    void mainNamesTheProgramSpeaksPortugueseAndShowsTheWindow();
    void onlyWaylandCannotKeepAWindowOnTop_data();
    void onlyWaylandCannotKeepAWindowOnTop();
    void signalClosesTheWindowAsTheUserDoes_data();
    void signalClosesTheWindowAsTheUserDoes();
    void signalIgnoredAtStartStaysIgnored_data();
    void signalIgnoredAtStartStaysIgnored();
    void initialColourTakesThePlaceOfTheStoredOne();
    void mainOpensOnTheColourGivenAndStoresItAtClose();
};

void tst_Startup::mainNamesTheProgramSpeaksPortugueseAndShowsTheWindow()
{
    ClipboardRecorder clipboard;
    MessageBoxRecorder messages;

    mdlMain::Main();

    QCOMPARE(QCoreApplication::applicationName(), Programa::Titulo);
    QCOMPARE(QGuiApplication::applicationDisplayName(), Programa::Titulo);
    QCOMPARE(QCoreApplication::organizationName(), Programa::Empresa);
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.10"));
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    // Qt's own buttons come from qtbase_pt_BR.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    // The file dialog's type of a folder, which Qt's own file lacks.
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
             QStringLiteral("Pasta"));
    // The window icon's sizes, for title bars and task bars at up to twice
    // the usual scale; the larger ones stay in the icon theme.
    // The 32 px one comes first, the others once the window is on the screen.
    const auto iconSizes = [] {
        QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        return sizes;
    };
    const QList<QSize> expectedSizes = { { 16, 16 }, { 22, 22 }, { 24, 24 },
                                         { 32, 32 }, { 48, 48 }, { 64, 64 } };
    QVERIFY(iconSizes().contains(QSize(32, 32)));
    QTRY_COMPARE(iconSizes(), expectedSizes);
    // The raw pixels the window takes are the theme's PNGs, not a stale copy.
    for (const QSize &size : expectedSizes) {
        const QImage png(QStringLiteral(MIRELTO_ICON_DIR "/mirelto-%1.png").arg(size.width()));
        QVERIFY(!png.isNull());
        const QImage shown = QApplication::windowIcon().pixmap(size).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    const QWidgetList windows = QApplication::topLevelWidgets();
    QWidget *form = nullptr;
    for (QWidget *w : windows) {
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Mirelto..."))
            form = w;
    }
    QVERIFY(form);
    QPointer<QWidget> guard(form);
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));

    // Closing the window deletes it; with no window left the event loop ends.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    QVERIFY(form->close());
    QTRY_VERIFY(guard.isNull());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void tst_Startup::onlyWaylandCannotKeepAWindowOnTop_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("onTop");

    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    // This row fails if the platform name is only compared for equality with "wayland".
    QTest::newRow("Wayland on EGL") << "wayland-egl" << false;
    QTest::newRow("Windows") << "windows" << true;
    QTest::newRow("offscreen") << "offscreen" << true;
}

void tst_Startup::onlyWaylandCannotKeepAWindowOnTop()
{
    QFETCH(QString, platform);
    QFETCH(bool, onTop);
    QCOMPARE(Runtime::canStayOnTop(platform), onTop);
}

void tst_Startup::signalClosesTheWindowAsTheUserDoes_data()
{
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void tst_Startup::signalClosesTheWindowAsTheUserDoes()
{
    QFETCH(int, signal);
    ClipboardRecorder clipboard;
    MessageBoxRecorder messages;
    // As a terminal's foreground program gets it, though this test may run
    // with it ignored (under nohup, in a background job).
    std::signal(signal, SIG_DFL);

    mdlMain::Main();
    frmMain *form = nullptr;
    QTRY_VERIFY((form = qobject_cast<frmMain *>(QApplication::activeWindow())));
    const QPointer<frmMain> guard(form);
    form->AtualizaCores(signal);

    QCOMPARE(::raise(signal), 0);
    QTRY_VERIFY(guard.isNull());
    QSettings settings(Programa::Empresa, Programa::Titulo);
    QCOMPARE(settings.value(Chave::Cor).toString(), QString::number(signal));
    QCOMPARE(clipboard.text, QString::number(signal));
    QVERIFY(messages.messages.isEmpty());
}

// Under nohup a hangup, in a shell's background job Ctrl+C's signal, is
// ignored from the start: the program leaves it so, and the window stays.
void tst_Startup::signalIgnoredAtStartStaysIgnored_data()
{
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGHUP, under nohup") << SIGHUP;
    QTest::newRow("SIGINT, in a background job") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void tst_Startup::signalIgnoredAtStartStaysIgnored()
{
    QFETCH(int, signal);
    ClipboardRecorder clipboard;
    MessageBoxRecorder messages;
    std::signal(signal, SIG_IGN);
    const auto restore = qScopeGuard([signal] { std::signal(signal, SIG_DFL); });

    mdlMain::Main();
    frmMain *form = nullptr;
    QTRY_VERIFY((form = qobject_cast<frmMain *>(QApplication::activeWindow())));
    const QPointer<frmMain> guard(form);

    struct sigaction now = {};
    QCOMPARE(::sigaction(signal, nullptr, &now), 0);
    QVERIFY(!(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN);
    // Ignored, it is dropped as it is sent: nothing is left for the event
    // loop to act on.
    QCOMPARE(::raise(signal), 0);
    QCoreApplication::processEvents();
    QVERIFY(!guard.isNull());
    QVERIFY(form->isVisible());
    QVERIFY(form->close());
    QTRY_VERIFY(guard.isNull());
}

void tst_Startup::initialColourTakesThePlaceOfTheStoredOne()
{
    ClipboardRecorder clipboard;
    MessageBoxRecorder messages;
    guardaCor(QStringLiteral("255"));

    Configuracao configuracao;
    frmMain form(configuracao);
    QSignalSpy updates(&form, &frmMain::coresAtualizadas);
    form.setCorInicial(-2147483633);
    form.show();

    // One update, on the given colour: the stored one never shows.
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.first().first().value<qint32>(), -2147483633);
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("txtCor"))->text(), QStringLiteral("-2147483633"));

    // Shown again after closing, the window loads what was stored at close.
    QVERIFY(form.close());
    QCOMPARE(corGuardada(), QStringLiteral("-2147483633"));
    guardaCor(QStringLiteral("65280"));
    form.show();
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("txtCor"))->text(), QStringLiteral("65280"));
    QVERIFY(form.close());
}

void tst_Startup::mainOpensOnTheColourGivenAndStoresItAtClose()
{
    ClipboardRecorder clipboard;
    MessageBoxRecorder messages;
    guardaCor(QStringLiteral("255"));

    mdlMain::Main(33023);

    QWidget *form = janelaVisivel();
    QVERIFY(form);
    QPointer<QWidget> guard(form);
    // 33023 is 0x0080FF with red in the lowest byte: red 255, green 128, blue 0, hence #FF8000.
    // The stored 255 would give #FF0000 instead.
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("txtHex"))->text(), QStringLiteral("#FF8000"));
    QVERIFY(form->close());
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(corGuardada(), QStringLiteral("33023"));
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
