#include "contagotas.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// The screen as a test sees it: the colour at a point is its coordinates.
class TelaDeTeste final : public ContaGotasTela
{
public:
    using ContaGotasTela::ContaGotasTela;

protected:
    QColor corEm(QPoint global) const override { return QColor(global.x() & 255, global.y() & 255, 7); }
};

using Gesto = std::function<void(QWidget &)>;

// The stand-in portal, started with the arguments that choose its
// behaviour; it tells on its standard output what it was asked.
class Substituto
{
public:
    explicit Substituto(const QStringList &argumentos)
    {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral(PORTAL_SUBSTITUTO), argumentos);
    }
    ~Substituto() { termina(); }

    // Waits until the stand-in holds the portal's name.
    bool pronto()
    {
        while (!m_linhas.contains(u"pronto")) {
            if (!m_processo.waitForReadyRead(10000))
                return false;
            le();
        }
        return true;
    }
    void manda(const QByteArray &comando)
    {
        m_processo.write(comando + '\n');
        m_processo.waitForBytesWritten();
    }
    // The paths of the requests made, closed, answered.
    QStringList pedidos() { return linhas(u"pedido "); }
    QStringList fechados() { return linhas(u"fechado "); }
    QStringList respondidos() { return linhas(u"respondido "); }
    // A call to the stand-in and back: whatever it sent before has then
    // reached this process, and is delivered here.
    void sincroniza()
    {
        QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/"),
                                           QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        QCoreApplication::processEvents();
    }
    void termina()
    {
        m_processo.kill();
        m_processo.waitForFinished();
    }

private:
    void le()
    {
        m_lido += m_processo.readAllStandardOutput();
        qsizetype fim;
        while ((fim = m_lido.indexOf('\n')) >= 0) {
            m_linhas << QString::fromUtf8(m_lido.left(fim));
            m_lido.remove(0, fim + 1);
        }
    }
    QStringList linhas(QStringView prefixo)
    {
        le();
        QStringList caminhos;
        for (const QString &linha : std::as_const(m_linhas)) {
            if (linha.startsWith(prefixo))
                caminhos << linha.mid(prefixo.size());
        }
        return caminhos;
    }

    QProcess m_processo;
    QByteArray m_lido;
    QStringList m_linhas;
};

// How a pick still waiting on the portal comes to an end.
using Desfecho = std::function<void(std::unique_ptr<QWidget> &janela, ContaGotas *contaGotas)>;

} // namespace

Q_DECLARE_METATYPE(Gesto)
Q_DECLARE_METATYPE(Desfecho)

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
    void aPendingPickIsClosed_data();
    void aPendingPickIsClosed();
    void aReplacedPicksLateAnswerIsIgnored();
    void availabilityIsAskedWithoutWaiting_data();
    void availabilityIsAskedWithoutWaiting();
};

void tst_ContaGotas::screenRunEndsOnce_data()
{
    QTest::addColumn<Gesto>("gesture");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<bool>("underThePointer"); // false: where the click is

    QTest::newRow("left click takes the pixel") << Gesto([](QWidget &w) {
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(20, 30));
    }) << true << false;
    QTest::newRow("right click cancels") << Gesto([](QWidget &w) {
        QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(20, 30));
    }) << false << false;
    QTest::newRow("Escape cancels") << Gesto([](QWidget &w) { QTest::keyClick(&w, Qt::Key_Escape); })
                                    << false << false;
    QTest::newRow("Enter takes the pixel under the pointer") << Gesto([](QWidget &w) {
        QTest::keyClick(&w, Qt::Key_Return);
    }) << true << true;
    QTest::newRow("the program cancels") << Gesto([](QWidget &w) { w.findChild<ContaGotas *>()->cancela(); })
                                         << false << false;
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
        const QPoint where = underThePointer ? QPoint(3, 4) : window.mapToGlobal(QPoint(20, 30));
        QCOMPARE(taken.first().first().value<QColor>(), QColor(where.x() & 255, where.y() & 255, 7));
    }

    // Nothing more arrives after the end, and the window has its input back.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(&window, Qt::Key_Escape);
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
    const int before = int(preview.size());
    QCursor::setPos(QPoint(40, 50));
    QTRY_VERIFY(preview.size() > before);
    QCOMPARE(preview.last().first().value<QColor>(), QColor(40, 50, 7));
    // The arrow keys move the pointer by a pixel, for the keyboard alone.
    QTest::keyClick(&window, Qt::Key_Right);
    QCOMPARE(QCursor::pos(), QPoint(41, 50));
    QCOMPARE(preview.last().first().value<QColor>(), QColor(41, 50, 7));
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
        QWheelEvent event(onSlider, window.mapToGlobal(onSlider), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    };

    eyedropper->inicia();
    wheel();
    QCOMPARE(slider->value(), 0);
    // Other windows keep theirs.
    QTest::keyClicks(&other, QStringLiteral("ab"));
    QTest::keyClick(&other, Qt::Key_Escape);
    QTest::mouseClick(&other, Qt::LeftButton);
    QCOMPARE(other.text(), QStringLiteral("ab"));
    QVERIFY(eyedropper->ativo());
    QCOMPARE(taken.size() + cancelled.size(), 0);

    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(cancelled.size(), 1);
    wheel();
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
    QTest::newRow("a colour out of range") << QStringList({ "--cor", "1.5,0,0" }) << false << QColor();
    QTest::newRow("an answer sent twice") << QStringList({ "--respostas", "2", "--cor", "0,0,1" }) << true
                                          << QColor(0, 0, 255);
    // Answers of the wrong shape end the pick as cancelled.
    QTest::newRow("the colour as text") << QStringList({ "--forma", "cor-em-texto", "--cor", "1,0,0" }) << false
                                        << QColor();
    QTest::newRow("the colour as integers") << QStringList({ "--forma", "cor-em-inteiros", "--cor", "1,0,0" })
                                            << false << QColor();
    QTest::newRow("the colour in two parts") << QStringList({ "--forma", "cor-incompleta", "--cor", "1,0,0" })
                                             << false << QColor();
    QTest::newRow("no colour") << QStringList({ "--forma", "sem-cor" }) << false << QColor();
    QTest::newRow("the code alone") << QStringList({ "--forma", "sem-resultados" }) << false << QColor();
}

void tst_ContaGotas::portalAnswers()
{
    QFETCH(QStringList, portal);
    QFETCH(bool, picked);
    QFETCH(QColor, colour);

    Substituto standIn(portal);
    QVERIFY(standIn.pronto());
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
        QCOMPARE(seen.name(), colour.name());
    }

    // Whatever else the portal sent has come by now and ends nothing more;
    // an answered request is the portal's to drop, not ours to close.
    standIn.sincroniza();
    QCOMPARE(taken.size() + cancelled.size(), 1);
    QCOMPARE(standIn.fechados(), QStringList());
}

void tst_ContaGotas::aPendingPickIsClosed_data()
{
    QTest::addColumn<Desfecho>("end");
    QTest::addColumn<bool>("stillPicking");

    QTest::newRow("a new pick replaces it")
        << Desfecho([](std::unique_ptr<QWidget> &, ContaGotas *eyedropper) { eyedropper->inicia(); }) << true;
    QTest::newRow("the program cancels it")
        << Desfecho([](std::unique_ptr<QWidget> &, ContaGotas *eyedropper) { eyedropper->cancela(); }) << false;
    QTest::newRow("its window goes away")
        << Desfecho([](std::unique_ptr<QWidget> &window, ContaGotas *) { window.reset(); }) << false;
}

void tst_ContaGotas::aPendingPickIsClosed()
{
    QFETCH(Desfecho, end);
    QFETCH(bool, stillPicking);

    // A portal that never answers: its dialog may as well be lost.
    Substituto standIn({ "--respostas", "0" });
    QVERIFY(standIn.pronto());
    auto window = std::make_unique<QWidget>();
    auto *eyedropper = new ContaGotasPortal(window.get());
    QSignalSpy taken(eyedropper, &ContaGotas::escolhida);
    QSignalSpy cancelled(eyedropper, &ContaGotas::cancelada);
    eyedropper->inicia();
    QTRY_COMPARE(standIn.pedidos().size(), 1);
    const QString pending = standIn.pedidos().constFirst();

    end(window, eyedropper);
    QTRY_COMPARE(standIn.fechados(), QStringList({ pending }));
    QCOMPARE(taken.size(), 0);
    // A window that goes away takes its eyedropper along without a word.
    QCOMPARE(cancelled.size(), window ? 1 : 0);
    if (window) {
        QCOMPARE(eyedropper->ativo(), stillPicking);
        if (stillPicking)
            QTRY_COMPARE(standIn.pedidos().size(), 2);
    }
}

void tst_ContaGotas::aReplacedPicksLateAnswerIsIgnored()
{
    Substituto standIn({ "--respostas", "0", "--cor", "0,1,0" });
    QVERIFY(standIn.pronto());
    QWidget window;
    auto *eyedropper = new ContaGotasPortal(&window);
    QSignalSpy taken(eyedropper, &ContaGotas::escolhida);
    QSignalSpy cancelled(eyedropper, &ContaGotas::cancelada);
    eyedropper->inicia();
    QTRY_COMPARE(standIn.pedidos().size(), 1);
    eyedropper->inicia();
    QTRY_COMPARE(standIn.pedidos().size(), 2);
    QCOMPARE(cancelled.size(), 1);

    // The first request's answer, on its way when it was closed.
    standIn.manda("responde");
    QTRY_COMPARE(standIn.respondidos(), QStringList({ standIn.pedidos().constFirst() }));
    standIn.sincroniza();
    QVERIFY(eyedropper->ativo());
    QCOMPARE(taken.size(), 0);

    standIn.manda("responde");
    QTRY_COMPARE(taken.size(), 1);
    QCOMPARE(taken.first().first().value<QColor>().name(), QColor(0, 255, 0).name());
    QVERIFY(!eyedropper->ativo());
    QCOMPARE(cancelled.size(), 1);
}

void tst_ContaGotas::availabilityIsAskedWithoutWaiting_data()
{
    QTest::addColumn<QStringList>("portal");
    QTest::addColumn<bool>("appearsLater");
    QTest::addColumn<bool>("canPick");

    QTest::newRow("a portal that picks") << QStringList() << false << true;
    QTest::newRow("a portal too old to pick") << QStringList({ "--versao", "1" }) << false << false;
    QTest::newRow("no portal until one starts") << QStringList({ "--ausente" }) << true << true;
}

void tst_ContaGotas::availabilityIsAskedWithoutWaiting()
{
    QFETCH(QStringList, portal);
    QFETCH(bool, appearsLater);
    QFETCH(bool, canPick);

    Substituto standIn(portal);
    if (!appearsLater)
        QVERIFY(standIn.pronto());
    SondaDoPortal probe;
    QSignalSpy answers(&probe, &SondaDoPortal::respondeu);

    // Asked, not waited for: whatever the answer, it comes later.
    QVERIFY(!probe.disponivel());
    QVERIFY(answers.isEmpty());
    QVERIFY(answers.wait());
    QCOMPARE(answers.takeFirst().constFirst().toBool(), canPick && !appearsLater);
    if (appearsLater) {
        // Nobody owned the name at first; its new owner is asked.
        standIn.manda("aparece");
        QVERIFY(answers.wait());
        QCOMPARE(answers.takeFirst().constFirst().toBool(), canPick);
    }
    // The answer is kept: asking again asks nobody.
    QCOMPARE(probe.disponivel(), canPick);
    standIn.sincroniza();
    QVERIFY(answers.isEmpty());

    // A portal that goes away can pick no more.
    standIn.termina();
    QVERIFY(answers.wait());
    QCOMPARE(answers.takeFirst().constFirst().toBool(), false);
    QVERIFY(!probe.disponivel());
}

QTEST_MAIN(tst_ContaGotas)
#include "tst_contagotas.moc"
