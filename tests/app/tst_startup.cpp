#include "commoncontrols.h"
#include "fakeruntime.h"
#include "mdlmain.h"
#include "programa.h"

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

class tst_Startup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commonControlsRequestCannotFail();
    void mainNamesTheProgramSpeaksPortugueseAndShowsTheWindow();
};

void tst_Startup::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Startup::commonControlsRequestCannotFail()
{
    mdlMain::INITCOMMONCONTROLSEX request{ 8, mdlMain::ICC_USEREX_CLASSES };
    QVERIFY(mdlMain::InitCommonControlsEx(&request));
    QVERIFY(mdlMain::InitCommonControlsEx(nullptr));
}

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
    // The window icon's sizes, for title bars and task bars at up to twice
    // the usual scale; the larger ones stay in the icon theme.
    QList<QSize> iconSizes = QApplication::windowIcon().availableSizes();
    std::sort(iconSizes.begin(), iconSizes.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> expectedSizes = { { 16, 16 }, { 22, 22 }, { 24, 24 },
                                         { 32, 32 }, { 48, 48 }, { 64, 64 } };
    QCOMPARE(iconSizes, expectedSizes);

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

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
