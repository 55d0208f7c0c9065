#include "contagotas.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace {

// The screen as a test sees it: the colour at a point is its coordinates.
class TelaDeTeste final : public ContaGotasTela
{
public:
    using ContaGotasTela::ContaGotasTela;

protected:
    // Masking keeps each coordinate within the 0 to 255 that QColor accepts: x = 300 gives red 44.
    // Points 256 pixels apart therefore share a colour.
    QColor corEm(QPoint global) const override { return QColor(global.x() & 255, global.y() & 255, 7); }
};

using Gesto = std::function<void(QWidget &)>;

} // namespace

// Lets a gesture travel through the test table as a QVariant. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Gesto)

// The eyedropper's two ways of reading the screen: the pointer grab driven
// by events, and the desktop portal through a stand-in on a private bus.
class tst_ContaGotas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenRunEndsOnce_data();
    void screenRunEndsOnce();
    void previewFollowsThePointer();
    void onlyItsWindowsInputIsHeld();
    void portalAnswers_data();
    void portalAnswers();
    void noPortalMeansNoEyedropper();
};

void tst_ContaGotas::screenRunEndsOnce_data()
{
    QTest::addColumn<Gesto>("gesture");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<bool>("underThePointer"); // false: where the click is

    // The click lands at (20, 30) in the window while the pointer is parked elsewhere, so the row
    // tells the click's own position from the pointer's.
    QTest::newRow("left click takes the pixel") << Gesto([](QWidget &w) {
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(20, 30));
    }) << true << false;
    QTest::newRow("right click cancels") << Gesto([](QWidget &w) {
        QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(20, 30));
    }) << false << false;
    QTest::newRow("Escape cancels") << Gesto([](QWidget &w) { QTest::keyClick(&w, Qt::Key_Escape); })
                                    << false << false;
    // A key press carries no position, so the colour must come from the parked pointer: (3, 4)
    // gives QColor(3, 4, 7).
    QTest::newRow("Enter takes the pixel under the pointer") << Gesto([](QWidget &w) {
        QTest::keyClick(&w, Qt::Key_Return);
    }) << true << true;
}

void tst_ContaGotas::screenRunEndsOnce()
{
    QFETCH(Gesto, gesture);
    QFETCH(bool, picked);
    QFETCH(bool, underThePointer);

    QWidget window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *eyedropper = new TelaDeTeste(&window);
    QSignalSpy taken(eyedropper, &ContaGotas::escolhida);
    QSignalSpy cancelled(eyedropper, &ContaGotas::cancelada);
    QCursor::setPos(QPoint(3, 4));

    eyedropper->inicia();
    QVERIFY(eyedropper->ativo());
    gesture(window);
    QVERIFY(!eyedropper->ativo());
    QCOMPARE(taken.size(), picked ? 1 : 0);
    QCOMPARE(cancelled.size(), picked ? 0 : 1);
    if (picked) {
        // Where the window lands on the screen is up to the platform, so the click's point is
        // converted to global coordinates before the colour is computed.
        const QPoint where = underThePointer ? QPoint(3, 4) : window.mapToGlobal(QPoint(20, 30));
        QCOMPARE(taken.first().first().value<QColor>(), QColor(where.x() & 255, where.y() & 255, 7));
    }

    // Nothing more arrives after the end, and the window has its input back.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(&window, Qt::Key_Escape);
    // The two counts are added so that a late signal of either kind would make 2 and fail,
    // whichever way the run ended.
    QCOMPARE(taken.size() + cancelled.size(), 1);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
}

void tst_ContaGotas::previewFollowsThePointer()
{
    QWidget window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *eyedropper = new TelaDeTeste(&window);
    QSignalSpy preview(eyedropper, &ContaGotas::previa);

    eyedropper->inicia();
    QCOMPARE(QWidget::mouseGrabber(), &window);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Previews may already have arrived by now; counting from here makes the wait below end on one
    // that follows the move.
    const int before = int(preview.size());
    QCursor::setPos(QPoint(40, 50));
    QTRY_VERIFY(preview.size() > before);
    QCOMPARE(preview.last().first().value<QColor>(), QColor(40, 50, 7));
    // The arrow keys move the pointer by a pixel, for the keyboard alone.
    QTest::keyClick(&window, Qt::Key_Right);
    QCOMPARE(QCursor::pos(), QPoint(41, 50));
    QCOMPARE(preview.last().first().value<QColor>(), QColor(41, 50, 7));
    // Ending the run must also take back the override cursor, which belongs to the whole
    // application and would otherwise outlive this window.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the pointer is itself again
}

void tst_ContaGotas::onlyItsWindowsInputIsHeld()
{
    QWidget window;
    window.resize(100, 100);
    auto *slider = new QSlider(Qt::Horizontal, &window);
    slider->setGeometry(10, 40, 80, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    auto *eyedropper = new TelaDeTeste(&window);
    QSignalSpy taken(eyedropper, &ContaGotas::escolhida);
    QSignalSpy cancelled(eyedropper, &ContaGotas::cancelada);
    // A wheel as the platform sends it: to the window, which passes it to
    // the child under the pointer, grab or no grab.
    const auto wheel = [&] {
        const QPointF onSlider(50, 50);
        // The window finds the child from the local point, and (50, 50) lies inside the slider's
        // 80 by 20 area at (10, 40). A delta of 120 is one notch of an ordinary wheel, turned
        // upwards.
        QWheelEvent event(onSlider, window.mapToGlobal(onSlider), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    };

    eyedropper->inicia();
    wheel();
    // 0 is the slider's starting value and its minimum, and the notch would raise it, so staying
    // at 0 shows that the wheel was held back.
    QCOMPARE(slider->value(), 0);
    // Other windows keep theirs.
    QTest::keyClicks(&other, QStringLiteral("ab"));
    // Escape and a left click would each end the run in the eyedropper's own window; here they
    // must neither end it nor emit a signal.
    QTest::keyClick(&other, Qt::Key_Escape);
    QTest::mouseClick(&other, Qt::LeftButton);
    QCOMPARE(other.text(), QStringLiteral("ab"));
    QVERIFY(eyedropper->ativo());
    QCOMPARE(taken.size() + cancelled.size(), 0);

    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(cancelled.size(), 1);
    wheel();
    // The same wheel event now moves the slider, which proves that the earlier 0 was the
    // eyedropper's doing and not a wheel that missed.
    QVERIFY(slider->value() > 0);
}

void tst_ContaGotas::portalAnswers_data()
{
    QTest::addColumn<QStringList>("portal");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("the user picks") << QStringList({ "--cor", "1,0.5,0" }) << true << QColor(255, 128, 0);
    QTest::newRow("the user cancels") << QStringList({ "--resposta", "1" }) << false << QColor();
    QTest::newRow("the portal fails") << QStringList({ "--resposta", "2" }) << false << QColor();
    // 1.5 is not clamped to full red: the whole colour is refused and the run ends as cancelled.
    QTest::newRow("a colour out of range") << QStringList({ "--cor", "1.5,0,0" }) << false << QColor();
}

void tst_ContaGotas::portalAnswers()
{
    QFETCH(QStringList, portal);
    QFETCH(bool, picked);
    QFETCH(QColor, colour);

    QProcess standIn;
    standIn.start(QStringLiteral(PORTAL_SUBSTITUTO), portal);
    QVERIFY(standIn.waitForReadyRead(10000));
    QCOMPARE(standIn.readLine().trimmed(), QByteArray("pronto"));

    QVERIFY(ContaGotasPortal::disponivel());
    QWidget window;
    auto *eyedropper = new ContaGotasPortal(&window);
    QSignalSpy taken(eyedropper, &ContaGotas::escolhida);
    QSignalSpy cancelled(eyedropper, &ContaGotas::cancelada);
    eyedropper->inicia();
    QVERIFY(eyedropper->ativo());
    QTRY_COMPARE(taken.size() + cancelled.size(), 1);
    QVERIFY(!eyedropper->ativo());
    QCOMPARE(taken.size(), picked ? 1 : 0);
    if (picked) {
        const QColor seen = taken.first().first().value<QColor>();
        // QColor keeps more than eight bits per channel, so a 0.5 set as a fraction can differ
        // from 128 under ==. Comparing rgb() looks at the eight-bit values alone.
        QCOMPARE(seen.rgb(), colour.rgb());
    }
    standIn.kill();
    // The wait makes sure the process, and with it its hold on the bus name, is gone before the
    // next row starts another.
    standIn.waitForFinished();
}

void tst_ContaGotas::noPortalMeansNoEyedropper()
{
    // Nobody owns the portal's name on this bus.
    QVERIFY(!ContaGotasPortal::disponivel());

    // A portal too old for PickColor is no portal either.
    QProcess standIn;
    standIn.start(QStringLiteral(PORTAL_SUBSTITUTO), { "--versao", "1" });
    // Without this wait the check below could succeed merely because no portal was there yet, and
    // the version would go untested.
    QVERIFY(standIn.waitForReadyRead(10000));
    QVERIFY(!ContaGotasPortal::disponivel());
    standIn.kill();
    standIn.waitForFinished();
}

QTEST_MAIN(tst_ContaGotas)
#include "tst_contagotas.moc"
