/*
 * Runs screen picks from start to end and checks their signals, the colour taken and what is left
 * behind. Some run over a screen whose colours are computed from coordinates, others through the
 * desktop portal's picker or over the portal's image of the desktop, frozen on screen. A child
 * process plays the portal on the session bus; its arguments choose its answers and its output
 * tells what it was asked. As a point's colour follows from its position, the expected colour is
 * worked out without the capture. init() resets the settings and the pointer, which would
 * otherwise carry over between tests.
 */
#include "capturacongelada.h"
#include "capturadatela.h"
#include "capturapeloportal.h"
#include "fabricadecaptura.h"
#include "lupa.h"
#include "sondadoportal.h"
#include "telacongelada.h"

#include "chaves.h"
#include "configuracao.h"

#include "ownconfigfolder.h"
#include "programa.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// The screen as a test sees it: the colour at a point tells where it is
// (and its blue part is not linear in x, so that an average is no single
// pixel's colour); the pointer is Qt's; the grab is granted or refused as
// the test says.
class TelaDeTeste final : public AcessoATela
{
public:
    // The point (300, 200) gives red 300 & 255 = 44, green 200 and blue 90000 & 255 = 144. The
    // pattern repeats every 256 pixels both ways, so points that a test has to tell apart must not
    // lie a multiple of 256 from each other.
    static QRgb corEm(QPoint p) { return qRgb(p.x() & 255, p.y() & 255, (p.x() * p.x()) & 255); }

    QPoint ponteiro() override { return QCursor::pos(); }
    void movePonteiro(QPoint ponto) override { QCursor::setPos(ponto); }
    // Computes the pixels for whatever rectangle it gets, even one partly off the screen. mudanca
    // is applied here and not in corEm(), so a test can change the screen while the expected
    // colours stay as they were.
    QImage lePixels(const QRect &area) override
    {
        ++leituras;
        QImage imagem(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x)
                imagem.setPixel(x, y, corEm(area.topLeft() + QPoint(x, y)) ^ mudanca);
        }
        return imagem;
    }
    // presa names the window that holds the grab, and a refusal sets it to null. As a QPointer it
    // also turns null if that window is destroyed.
    bool prende(QWindow *janela) override
    {
        presa = concede ? janela : nullptr;
        return concede;
    }
    // A release counts only from the holder; one for another window leaves the grab where it is.
    void solta(QWindow *janela) override
    {
        if (janela == presa)
            presa = nullptr;
    }

    bool concede = true;
    QPointer<QWindow> presa;
    // Counts calls to lePixels(), whatever the size of the area, so that a test can show that a
    // pick took its colour without reading again.
    int leituras = 0;
    // What has changed on the screen since it was painted: every pixel's
    // colour flipped by it.
    QRgb mudanca = 0;
};

// How many times a widget is painted.
class ContaPinturas : public QObject
{
public:
    // An event filter sees the widget's events before the widget does. It returns false, so
    // painting goes on as usual, and Qt drops the filter when this object is destroyed.
    explicit ContaPinturas(QWidget *widget) { widget->installEventFilter(this); }
    int pinturas = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
};

// A window to pick from, shown and active as the user's is, and its
// capture with the test's screen.
struct Bancada
{
    // The order of these members matters. tela has to exist before captura, whose constructor
    // takes it over, and configuracao comes before janela so that it is destroyed after it. The
    // capture goes with the window and takes the test screen along; tela is a plain pointer kept
    // to steer that screen.
    Configuracao configuracao;
    QWidget janela;
    TelaDeTeste *tela = new TelaDeTeste;
    CapturaDaTela *captura = new CapturaDaTela(&janela, configuracao, std::unique_ptr<AcessoATela>(tela));

    bool abre()
    {
        janela.resize(100, 100);
        janela.show();
        return QTest::qWaitForWindowActive(&janela);
    }
    // Where the platform sends a key: to the window that has the focus.
    QWindow *foco() { return janela.windowHandle(); }
};

// The colour a pick of side `lado` at `centro` takes, summed here pixel by
// pixel; only the pixels on the screen count.
QColor mediaEsperada(QPoint centro, int lado)
{
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // lado is odd and integer division drops the fraction, so 3 covers -1 to 1 and 5 covers -2 to
    // 2. Around (100, 100) with side 3 the blues are 73, 16 and 217 and average 102, far from the
    // centre's own 16. That difference is what tells an average from a single pixel.
    int n = 0, r = 0, g = 0, b = 0;
    for (int dy = -lado / 2; dy <= lado / 2; ++dy) {
        for (int dx = -lado / 2; dx <= lado / 2; ++dx) {
            const QPoint p = centro + QPoint(dx, dy);
            if (!tela.contains(p))
                continue;
            ++n;
            r += qRed(TelaDeTeste::corEm(p));
            g += qGreen(TelaDeTeste::corEm(p));
            b += qBlue(TelaDeTeste::corEm(p));
        }
    }
    // Rounds halves up in whole numbers. With side 5 at (0, 0) nine pixels exist and their blues
    // add up to 15: (30 + 9) / 18 gives 2, where plain division would give 1.
    const auto redondo = [n](int soma) { return (2 * soma + n) / (2 * n); };
    return QColor(redondo(r), redondo(g), redondo(b));
}

// The desktop as the portal's image of it: the test screen's pixels,
// taken once.
QImage imagemDaTela()
{
    // Pixel (x, y) of the image gets the colour of the point (x, y) with no offset, so the two
    // agree for a primary screen that begins at (0, 0).
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    QImage imagem(tela.size(), QImage::Format_RGB32);
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x)
            imagem.setPixel(x, y, TelaDeTeste::corEm(QPoint(x, y)));
    }
    return imagem;
}

// The frozen screen's windows that are shown now.
QList<QWidget *> janelasCongeladas()
{
    // A window that is hidden but not yet deleted doesn't count: an empty list means that nothing
    // of the frozen screen is on view.
    QList<QWidget *> janelas;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() == u"telacongelada" && janela->isVisible())
            janelas << janela;
    }
    return janelas;
}

// What the user does during a pick; it gives the point on the screen that
// it takes, if it takes one.
using Gesto = std::function<QPoint(Bancada &)>;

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
        // The newline ends the command, and the wait hands it to the process now instead of at a
        // later turn of the event loop.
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
        // D-Bus keeps the order of messages from one sender, so once this blocking call has its
        // reply, the signals sent earlier have arrived as well. processEvents() then hands on
        // those still queued.
        QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/"),
                                           QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        QCoreApplication::processEvents();
    }
    // Killing the process makes its bus connection drop, and the bus frees the portal's name; the
    // availability test uses this as a portal that goes away. When the destructor calls it again,
    // there is no process left to end.
    void termina()
    {
        m_processo.kill();
        m_processo.waitForFinished();
    }

    // The rest of the lines that begin with `prefixo`.
    QStringList linhas(QStringView prefixo)
    {
        // Takes in what has arrived so far without waiting, so a test that expects a line polls
        // with QTRY. Lines are kept and not consumed: after a second request pedidos() gives two
        // paths, the oldest first. The prefix ends in a space, so "pedido /a" gives "/a".
        le();
        QStringList caminhos;
        for (const QString &linha : std::as_const(m_linhas)) {
            if (linha.startsWith(prefixo))
                caminhos << linha.mid(prefixo.size());
        }
        return caminhos;
    }

private:
    void le()
    {
        // Bytes after the last newline stay in m_lido until the rest of their line comes.
        m_lido += m_processo.readAllStandardOutput();
        qsizetype fim;
        while ((fim = m_lido.indexOf('\n')) >= 0) {
            m_linhas << QString::fromUtf8(m_lido.left(fim));
            m_lido.remove(0, fim + 1);
        }
    }
    QProcess m_processo;
    QByteArray m_lido;
    QStringList m_linhas;
};

// How a pick still waiting on the portal comes to an end.
using Desfecho = std::function<void(std::unique_ptr<QWidget> &janela, Captura *captura)>;

} // namespace

// addColumn and QFETCH carry these types through QVariant, so Qt has to know them. The macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Gesto)
Q_DECLARE_METATYPE(Desfecho)

// The capture's two ways of reading the screen: its own, with the
// magnifier, driven by events over a screen of the test's, and the desktop
// portal through a stand-in on a private bus.
class tst_Captura : public QObject
{
    Q_OBJECT

public:
    // Runs before the application object is created, so the settings that init() clears are the
    // tests' own and not the user's.
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    void init();
    void screenRunEndsOnce_data();
    void screenRunEndsOnce();
    void aRefusedGrabEndsAtOnce();
    void previewFollowsThePointer();
    void aPickTakesWhatTheMagnifierShows_data();
    void aPickTakesWhatTheMagnifierShows();
    void keysMoveThePointer_data();
    void keysMoveThePointer();
    void theSampleIsAveraged_data();
    void theSampleIsAveraged();
    void zoomStaysWithinItsLimits_data();
    void zoomStaysWithinItsLimits();
    void aFailedWriteReachesTheSettingsSignal();
    void magnifierStaysBesideThePointer_data();
    void magnifierStaysBesideThePointer();
    void noShortcutActsDuringAPick();
    void onlyItsWindowsInputIsHeld();
    void portalAnswers_data();
    void portalAnswers();
    void aPendingPickIsClosed_data();
    void aPendingPickIsClosed();
    void aReplacedPicksLateAnswerIsIgnored();
    void availabilityIsAskedWithoutWaiting_data();
    void availabilityIsAskedWithoutWaiting();
    void aFrozenScreenIsPickedExactly_data();
    void aFrozenScreenIsPickedExactly();
    void aClosedFrozenWindowCancels();
    void thePortalsImageOrItsPicker_data();
    void thePortalsImageOrItsPicker();
    void aPendingImageIsClosed_data();
    void aPendingImageIsClosed();
};

void tst_Captura::init()
{
    // Zoom and sample size are stored from one pick to the next, so a value left by one test would
    // change another. The pointer's start at (300, 200) is what the expected positions and colours
    // are counted from.
    QSettings(Programa::Empresa, Programa::Titulo).clear();
    QCursor::setPos(QPoint(300, 200));
}

void tst_Captura::screenRunEndsOnce_data()
{
    QTest::addColumn<Gesto>("gesture");
    QTest::addColumn<bool>("picked");

    const auto clique = [](QWindow *window, Qt::MouseButton button) {
        const QPoint where = window->mapToGlobal(QPoint(20, 30)); // the magnifier goes with the click
        QTest::mouseClick(window, button, {}, QPoint(20, 30));
        return where;
    };
    const auto tecla = [](QWindow *window, Qt::Key key) {
        QTest::keyClick(window, key);
        return QCursor::pos();
    };
    QTest::newRow("left click takes the pixel") << Gesto([=](Bancada &b) {
        return clique(b.foco(), Qt::LeftButton);
    }) << true;
    QTest::newRow("a click on the magnifier's own window") << Gesto([=](Bancada &b) {
        return clique(b.captura->lupa()->windowHandle(), Qt::LeftButton);
    }) << true;
    QTest::newRow("right click cancels") << Gesto([=](Bancada &b) { return clique(b.foco(), Qt::RightButton); })
                                         << false;
    QTest::newRow("Escape cancels") << Gesto([=](Bancada &b) { return tecla(b.foco(), Qt::Key_Escape); }) << false;
    QTest::newRow("Enter takes the pixel under the pointer")
        << Gesto([=](Bancada &b) { return tecla(b.foco(), Qt::Key_Return); }) << true;
    QTest::newRow("Space takes it too") << Gesto([=](Bancada &b) { return tecla(b.foco(), Qt::Key_Space); }) << true;
    // With no window of the program's focused, X sends the keys to the
    // window that holds the keyboard.
    QTest::newRow("Enter on the magnifier's own window") << Gesto([=](Bancada &b) {
        return tecla(b.captura->lupa()->windowHandle(), Qt::Key_Enter);
    }) << true;
    QTest::newRow("the program cancels") << Gesto([](Bancada &b) {
        b.captura->cancela();
        // Not compared with anything, since this row picks no colour.
        return QPoint();
    }) << false;
}

void tst_Captura::screenRunEndsOnce()
{
    QFETCH(Gesto, gesture);
    QFETCH(bool, picked);

    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy taken(b.captura, &Captura::escolhida);
    QSignalSpy cancelled(b.captura, &Captura::cancelada);
    // The pointer starts at (3, 4), whose colour is (3, 4, 9), while the mouse rows click
    // elsewhere: a click has to take its own position and not the last one known.
    QCursor::setPos(QPoint(3, 4));

    b.captura->inicia();
    QVERIFY(b.captura->ativo());
    // A QPointer, because the check after the gesture is that the magnifier has been destroyed and
    // not merely hidden.
    QPointer<Lupa> magnifier = b.captura->lupa();
    QVERIFY(magnifier && magnifier->isVisible());
    QCOMPARE(b.tela->presa, magnifier->windowHandle());
    const QPoint where = gesture(b);
    QVERIFY(!b.captura->ativo());
    QCOMPARE(taken.size(), picked ? 1 : 0);
    QCOMPARE(cancelled.size(), picked ? 0 : 1);
    if (picked)
        QCOMPARE(taken.first().first().value<QColor>(), QColor(TelaDeTeste::corEm(where)));

    // Nothing more arrives after the end; the grab and the magnifier are gone.
    QCOMPARE(b.tela->presa, nullptr);
    QVERIFY(!magnifier);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The window has its input back by now, so this click and the Escape are ordinary ones, and
    // the total of both signals has to stay at one.
    QTest::mouseClick(b.foco(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(b.foco(), Qt::Key_Escape);
    QCOMPARE(taken.size() + cancelled.size(), 1);
}

// A refusal has a signal of its own and comes within inicia(), with neither a pick nor a
// cancellation. The cursor and the magnifier must be gone by then, and the same capture object
// must be able to start again.
void tst_Captura::aRefusedGrabEndsAtOnce()
{
    Bancada b;
    QVERIFY(b.abre());
    b.tela->concede = false; // another program holds the pointer
    QSignalSpy taken(b.captura, &Captura::escolhida);
    QSignalSpy cancelled(b.captura, &Captura::cancelada);
    QSignalSpy refused(b.captura, &Captura::recusada);

    b.captura->inicia();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(taken.size() + cancelled.size(), 0);
    QVERIFY(!b.captura->ativo());
    QCOMPARE(b.captura->lupa(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(b.janela.findChildren<Lupa *>().isEmpty());

    // Once it is free again, a pick runs.
    b.tela->concede = true;
    b.captura->inicia();
    QVERIFY(b.captura->ativo());
    b.captura->cancela();
}

void tst_Captura::previewFollowsThePointer()
{
    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy preview(b.captura, &Captura::previa);

    b.captura->inicia();
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // The first preview comes within inicia(), before the pointer has moved.
    QCOMPARE(preview.last().first().value<QColor>(), QColor(TelaDeTeste::corEm(QPoint(300, 200))));
    QCursor::setPos(QPoint(40, 50));
    QTRY_COMPARE(preview.last().first().value<QColor>(), QColor(TelaDeTeste::corEm(QPoint(40, 50))));
    QCOMPARE(b.captura->lupa()->quadro().ponteiro, QPoint(40, 50));

    // A still pointer over a still screen is read, and nothing more: no
    // preview, nothing drawn.
    const qsizetype previews = preview.size();
    const int reads = b.tela->leituras;
    ContaPinturas magnifier(b.captura->lupa());
    // Waits for at least two more reads. The capture keeps reading because the screen can change
    // under a resting pointer, but an unchanged picture must cause no signal and no painting.
    QTRY_VERIFY(b.tela->leituras > reads + 1);
    QCOMPARE(preview.size(), previews);
    QCOMPARE(magnifier.pinturas, 0);
    b.captura->cancela();
}

void tst_Captura::aPickTakesWhatTheMagnifierShows_data()
{
    QTest::addColumn<Gesto>("gesture");
    QTest::addColumn<Qt::Key>("sample");
    QTest::addColumn<int>("side");

    // At the pointer, where the magnifier is centred.
    const auto clique = [](QWindow *window) {
        // The pointer's position is mapped into the chosen window. The magnifier stands beside the
        // pointer, so for its window the local point falls outside the window's own rectangle, as
        // input can under a grab.
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(QCursor::pos()));
        return QCursor::pos();
    };
    const auto tecla = [](QWindow *window, Qt::Key key) {
        QTest::keyClick(window, key);
        return QCursor::pos();
    };
    QTest::newRow("a click") << Gesto([=](Bancada &b) { return clique(b.foco()); }) << Qt::Key_1 << 1;
    QTest::newRow("a click on the magnifier's window, 3 x 3") << Gesto([=](Bancada &b) {
        return clique(b.captura->lupa()->windowHandle());
    }) << Qt::Key_3 << 3;
    QTest::newRow("Enter, 5 x 5") << Gesto([=](Bancada &b) { return tecla(b.foco(), Qt::Key_Return); }) << Qt::Key_5
                                  << 5;
    QTest::newRow("Space") << Gesto([=](Bancada &b) { return tecla(b.foco(), Qt::Key_Space); }) << Qt::Key_1 << 1;
}

// The colour taken is the one the magnifier and the swatch show, from the
// pixels already read: the pick reads nothing and draws nothing more, even
// where the screen has changed since.
void tst_Captura::aPickTakesWhatTheMagnifierShows()
{
    QFETCH(Gesto, gesture);
    QFETCH(Qt::Key, sample);
    QFETCH(int, side);

    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy preview(b.captura, &Captura::previa);
    QSignalSpy taken(b.captura, &Captura::escolhida);
    b.captura->inicia();
    QTest::keyClick(b.foco(), sample);
    // The pointer's last move, as the platform sends it.
    QTest::mouseMove(b.foco(), b.foco()->mapFromGlobal(QCursor::pos()));
    // Worked out from the formula, so the preview is checked on its own before the pick is
    // compared with the same colour.
    const QColor shown = mediaEsperada(QCursor::pos(), side);
    QCOMPARE(preview.last().first().value<QColor>(), shown);

    ContaPinturas magnifier(b.captura->lupa());
    // Every colour on the screen is now inverted: with one pixel, (44, 200, 144) would read as
    // (211, 55, 111). A pick that read the screen again would be caught by its colour as well as
    // by the count of reads.
    b.tela->mudanca = 0xffffff;
    const int reads = b.tela->leituras;
    gesture(b);
    QVERIFY(!b.captura->ativo());
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken.first().first().value<QColor>(), shown);
    QCOMPARE(b.tela->leituras, reads);
    QCOMPARE(magnifier.pinturas, 0);
}

void tst_Captura::keysMoveThePointer_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("moved");

    using K = QList<Qt::Key>;
    QTest::newRow("right") << K{ Qt::Key_Right } << Qt::KeyboardModifiers() << QPoint(1, 0);
    // One left gives -1 in x. One up and two down give +1 in y, which grows downward.
    QTest::newRow("left, up, down") << K{ Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down }
                                    << Qt::KeyboardModifiers() << QPoint(-1, 1);
    QTest::newRow("Shift: ten at a time") << K{ Qt::Key_Right, Qt::Key_Up } << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                          << QPoint(10, -10);
    // Arrows from the keypad arrive with a modifier of their own, which must not stop them from
    // counting as arrows.
    QTest::newRow("keypad arrows") << K{ Qt::Key_Left } << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                   << QPoint(-1, 0);
    QTest::newRow("other keys move nothing") << K{ Qt::Key_A, Qt::Key_Tab, Qt::Key_Home } << Qt::KeyboardModifiers()
                                             << QPoint(0, 0);
}

void tst_Captura::keysMoveThePointer()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, moved);

    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy preview(b.captura, &Captura::previa);
    b.captura->inicia();
    for (const Qt::Key key : keys)
        QTest::keyClick(b.foco(), key, modifiers);
    const QPoint expected = QPoint(300, 200) + moved;
    // The real pointer moves, not just the magnifier: the test's screen passes the move on to Qt's
    // cursor, where it is read back.
    QCOMPARE(QCursor::pos(), expected);
    // The magnifier and the swatch are there at once.
    QCOMPARE(b.captura->lupa()->quadro().ponteiro, expected);
    QCOMPARE(preview.last().first().value<QColor>(), QColor(TelaDeTeste::corEm(expected)));
    QVERIFY(b.captura->ativo());
    b.captura->cancela();
}

void tst_Captura::theSampleIsAveraged_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("side");

    QTest::newRow("1: one pixel") << Qt::Key_1 << QPoint(100, 100) << 1;
    QTest::newRow("3: the 3x3 around it") << Qt::Key_3 << QPoint(100, 100) << 3;
    QTest::newRow("5: the 5x5 around it") << Qt::Key_5 << QPoint(100, 100) << 5;
    // The side stays 5 although 9 of the 25 pixels exist. The mean of columns and rows 0 to 2 is
    // the expected colour, (1, 1, 2).
    QTest::newRow("5 in a corner: the 3x3 that exist") << Qt::Key_5 << QPoint(0, 0) << 5;
    QTest::newRow("other digits change nothing") << Qt::Key_4 << QPoint(100, 100) << 1;
}

void tst_Captura::theSampleIsAveraged()
{
    QFETCH(Qt::Key, key);
    QFETCH(QPoint, pointer);
    QFETCH(int, side);

    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy preview(b.captura, &Captura::previa);
    QSignalSpy taken(b.captura, &Captura::escolhida);
    QCursor::setPos(pointer);
    b.captura->inicia();
    QTest::keyClick(b.foco(), key);
    const QColor average = mediaEsperada(pointer, side);
    // The swatch previews what a click takes, and the magnifier outlines it.
    QCOMPARE(preview.last().first().value<QColor>(), average);
    QCOMPARE(b.captura->lupa()->quadro().amostra, side);
    QTest::keyClick(b.foco(), Qt::Key_Return);
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken.first().first().value<QColor>(), average);

    // Kept for the next pick, of this run and the next.
    if (side > 1) {
        // A fresh QSettings reads what was really stored. Side 1 is the default and isn't looked
        // up, as it may be stored or not.
        const QSettings settings(Programa::Empresa, Programa::Titulo);
        QCOMPARE(settings.value(Chave::AmostraCaptura).toString(), QString::number(side));
    }
    b.captura->inicia();
    QCOMPARE(b.captura->lupa()->quadro().amostra, side);
    b.captura->cancela();
}

void tst_Captura::aFailedWriteReachesTheSettingsSignal()
{
    // The folder's place holds a file: the store cannot be written.
    const QString folder = QFileInfo(Configuracao().arquivo()).absolutePath();
    // No directory can be made where a file of that name stands, so the writes fail whatever
    // rights the user running the test has.
    QDir(folder).removeRecursively();
    {
        QFile placeholder(folder);
        QVERIFY(placeholder.open(QIODevice::WriteOnly));
    }
    // Frees the place even when a check returns early, since later tests store settings there. It
    // is declared before b, so it runs after the capture and its Configuracao are gone.
    const auto removes = qScopeGuard([&] { QFile::remove(folder); });

    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy failures(&b.configuracao, &Configuracao::falhaAoGravar);
    b.captura->inicia();
    QTest::keyClick(b.foco(), Qt::Key_Plus);
    QTest::keyClick(b.foco(), Qt::Key_3);
    // The pick goes on as if they were kept.
    QCOMPARE(b.captura->lupa()->quadro().zoom, 11);
    QCOMPARE(b.captura->lupa()->quadro().amostra, 3);
    b.captura->cancela();
    // Zoom went from 10 to 11 and the sample from 1 to 3: two settings changed, and each failed
    // write reports by itself.
    QCOMPARE(failures.size(), 2);
    QCOMPARE(failures.at(0).at(0).toString(), b.configuracao.mensagemDeFalha());
}

void tst_Captura::zoomStaysWithinItsLimits_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("steps"); // + a key press or a wheel notch in, - out
    QTest::addColumn<int>("zoom");

    QTest::newRow("the default") << QString() << QList<int>{} << 10;
    QTest::newRow("one in, two out") << QString() << QList<int>{ 1, -1, -1 } << 9;
    // The steps go 19, 20, and the last two stay at 20. In the row below, 5 becomes 4 and stays
    // there.
    QTest::newRow("in up to 20") << QStringLiteral("18") << QList<int>{ 1, 1, 1, 1 } << 20;
    QTest::newRow("out down to 4") << QStringLiteral("5") << QList<int>{ -1, -1, -1 } << 4;
    QTest::newRow("a stored 99 reads as 20") << QStringLiteral("99") << QList<int>{} << 20;
    QTest::newRow("a stored text reads as 10") << QStringLiteral("grande") << QList<int>{} << 10;
}

void tst_Captura::zoomStaysWithinItsLimits()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, steps);
    QFETCH(int, zoom);

    // A null string means that nothing is stored and the default applies. The temporary QSettings
    // writes its value out when it is destroyed at the end of the statement, before the bench's
    // Configuracao exists.
    if (!stored.isNull())
        QSettings(Programa::Empresa, Programa::Titulo).setValue(Chave::ZoomCaptura, stored);
    Bancada b;
    QVERIFY(b.abre());
    b.captura->inicia();
    Lupa *magnifier = b.captura->lupa();
    const QSize size = magnifier->size();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Even steps go by key to the window and odd ones by wheel to the magnifier, so a row of
        // two steps or more tries both. An angle of 120 is one notch of an ordinary wheel in Qt's
        // units.
        if (i % 2 == 0) {
            QTest::keyClick(b.foco(), steps[i] > 0 ? Qt::Key_Plus : Qt::Key_Minus);
        } else {
            const QPointF at(10, 10);
            QWheelEvent notch(at, b.janela.mapToGlobal(at), {}, QPoint(0, 120 * steps[i]), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(magnifier->windowHandle(), &notch);
        }
    }
    const Lupa::Quadro &shown = magnifier->quadro();
    QCOMPARE(shown.zoom, zoom);
    // The window keeps its size; the area shown shrinks as the zoom grows.
    QCOMPARE(magnifier->size(), size);
    QCOMPARE(shown.area.width(), magnifier->pixelsPorLado(zoom));
    QCOMPARE(shown.area.center(), QPoint(300, 200));
    b.captura->cancela();
    b.captura->inicia();
    // The magnifier is asked for again, because the pointer and the reference held above belong to
    // the pick that was cancelled.
    QCOMPARE(b.captura->lupa()->quadro().zoom, zoom);
    b.captura->cancela();
}

void tst_Captura::magnifierStaysBesideThePointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("below");

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("middle: below and to the right") << screen.center() << true << true;
    QTest::newRow("top left corner") << screen.topLeft() << true << true;
    // The two axes flip separately: 30 pixels from the right edge leave no room on that side,
    // while there is still enough below.
    QTest::newRow("near the right edge") << QPoint(screen.right() - 30, 100) << false << true;
    QTest::newRow("near the bottom") << QPoint(100, screen.bottom() - 30) << true << false;
    QTest::newRow("bottom right corner") << screen.bottomRight() << false << false;
}

void tst_Captura::magnifierStaysBesideThePointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, right);
    QFETCH(bool, below);

    Bancada b;
    QVERIFY(b.abre());
    QCursor::setPos(pointer);
    b.captura->inicia();
    const Lupa *magnifier = b.captura->lupa();
    const QRect window = magnifier->geometry();
    const QRect shown = magnifier->quadro().area;
    // On a real screen, a magnifier lying over the area it shows would read its own window.
    QVERIFY2(!window.intersects(shown), qPrintable(QStringLiteral("the magnifier at %1,%2 covers what it shows")
                                                        .arg(window.x()).arg(window.y())));
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(window));
    QCOMPARE(window.left() > pointer.x(), right);
    QCOMPARE(window.top() > pointer.y(), below);
    b.captura->cancela();
}

void tst_Captura::noShortcutActsDuringAPick()
{
    Bancada b;
    QVERIFY(b.abre());
    int pasted = 0;
    auto *paste = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), &b.janela);
    QObject::connect(paste, &QShortcut::activated, [&pasted] { ++pasted; });

    b.captura->inicia();
    QTest::keyClick(b.foco(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pasted, 0);
    QVERIFY(b.captura->ativo());
    b.captura->cancela();
    // This is the control: the same keys do reach the shortcut once the pick is over, so the zero
    // above comes from the pick and not from a shortcut that doesn't work.
    QTest::keyClick(b.foco(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pasted, 1);
}

void tst_Captura::onlyItsWindowsInputIsHeld()
{
    // Shown first, so that the bench's window, activated after it, is the active one when the pick
    // starts.
    QLineEdit other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    Bancada b;
    auto *slider = new QSlider(Qt::Horizontal, &b.janela);
    // The slider spans (10, 40) to (89, 59), so a wheel at (50, 50) falls on it. Its value starts
    // at the minimum, 0, which leaves room for a notch up to show.
    slider->setGeometry(10, 40, 80, 20);
    QVERIFY(b.abre());
    QSignalSpy taken(b.captura, &Captura::escolhida);
    QSignalSpy cancelled(b.captura, &Captura::cancelada);
    // A wheel as the platform sends it: to the window, which passes it to
    // the child under the pointer, grab or no grab.
    const auto wheel = [&] {
        const QPointF onSlider(50, 50);
        QWheelEvent event(onSlider, b.janela.mapToGlobal(onSlider), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(b.foco(), &event);
    };

    b.captura->inicia();
    wheel();
    QCOMPARE(slider->value(), 0);
    // Other windows keep theirs.
    QTest::keyClicks(&other, QStringLiteral("ab"));
    QTest::keyClick(&other, Qt::Key_Escape);
    QTest::mouseClick(&other, Qt::LeftButton);
    QCOMPARE(other.text(), QStringLiteral("ab"));
    QVERIFY(b.captura->ativo());
    QCOMPARE(taken.size() + cancelled.size(), 0);

    // The Escape that did nothing in the other window ends the pick here. The same wheel event
    // then moves the slider, which shows that the pick had held it back.
    QTest::keyClick(b.foco(), Qt::Key_Escape);
    QCOMPARE(cancelled.size(), 1);
    wheel();
    QVERIFY(slider->value() > 0);
}

void tst_Captura::portalAnswers_data()
{
    QTest::addColumn<QStringList>("portal");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QColor>("colour");

    // The portal gives fractions: 0.5 of 255 is 127.5, which becomes 128.
    QTest::newRow("the user picks") << QStringList({ "--cor", "1,0.5,0" }) << true << QColor(255, 128, 0);
    QTest::newRow("the user cancels") << QStringList({ "--resposta", "1" }) << false << QColor();
    QTest::newRow("the portal fails") << QStringList({ "--resposta", "2" }) << false << QColor();
    QTest::newRow("a colour out of range") << QStringList({ "--cor", "1.5,0,0" }) << false << QColor();
    // The second answer finds a pick that has already ended and must not end it again.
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

void tst_Captura::portalAnswers()
{
    QFETCH(QStringList, portal);
    QFETCH(bool, picked);
    QFETCH(QColor, colour);

    Substituto standIn(portal);
    QVERIFY(standIn.pronto());
    QWidget window;
    auto *capture = new CapturaPeloPortal(&window);
    QSignalSpy taken(capture, &Captura::escolhida);
    QSignalSpy cancelled(capture, &Captura::cancelada);
    capture->inicia();
    QVERIFY(capture->ativo());
    // The answer comes over the bus, so it is waited for. Adding the two counts lets one line
    // serve the rows that pick and those that don't.
    QTRY_COMPARE(taken.size() + cancelled.size(), 1);
    QVERIFY(!capture->ativo());
    QCOMPARE(taken.size(), picked ? 1 : 0);
    if (picked) {
        const QColor seen = taken.first().first().value<QColor>();
        // Names have 8 bits to a channel, while QColor compares 16, where a fraction such as 0.5
        // needn't equal what QColor(255, 128, 0) stores.
        QCOMPARE(seen.name(), colour.name());
    }

    // Whatever else the portal sent has come by now and ends nothing more;
    // an answered request is the portal's to drop, not ours to close.
    standIn.sincroniza();
    QCOMPARE(taken.size() + cancelled.size(), 1);
    QCOMPARE(standIn.fechados(), QStringList());
}

void tst_Captura::aPendingPickIsClosed_data()
{
    QTest::addColumn<Desfecho>("end");
    QTest::addColumn<bool>("stillPicking");

    // Starting again cancels the old pick and begins a new one: one cancellation, one closed
    // request and a second request, with the capture still active.
    QTest::newRow("a new pick replaces it")
        << Desfecho([](std::unique_ptr<QWidget> &, Captura *capture) { capture->inicia(); }) << true;
    QTest::newRow("the program cancels it")
        << Desfecho([](std::unique_ptr<QWidget> &, Captura *capture) { capture->cancela(); }) << false;
    QTest::newRow("its window goes away")
        << Desfecho([](std::unique_ptr<QWidget> &window, Captura *) { window.reset(); }) << false;
}

void tst_Captura::aPendingPickIsClosed()
{
    QFETCH(Desfecho, end);
    QFETCH(bool, stillPicking);

    // A portal that never answers: its dialog may as well be lost.
    Substituto standIn({ "--respostas", "0" });
    QVERIFY(standIn.pronto());
    auto window = std::make_unique<QWidget>();
    auto *capture = new CapturaPeloPortal(window.get());
    QSignalSpy taken(capture, &Captura::escolhida);
    QSignalSpy cancelled(capture, &Captura::cancelada);
    capture->inicia();
    QTRY_COMPARE(standIn.pedidos().size(), 1);
    const QString pending = standIn.pedidos().constFirst();

    // The last of the endings destroys the window and the capture with it, so capture may be used
    // below only while window is still set.
    end(window, capture);
    // The list has to hold the first request alone: a replacement closes the old one and leaves
    // the new one open.
    QTRY_COMPARE(standIn.fechados(), QStringList({ pending }));
    QCOMPARE(taken.size(), 0);
    // A window that goes away takes its capture along without a word.
    QCOMPARE(cancelled.size(), window ? 1 : 0);
    if (window) {
        QCOMPARE(capture->ativo(), stillPicking);
        if (stillPicking)
            QTRY_COMPARE(standIn.pedidos().size(), 2);
    }
}

void tst_Captura::aReplacedPicksLateAnswerIsIgnored()
{
    Substituto standIn({ "--respostas", "0", "--cor", "0,1,0" });
    QVERIFY(standIn.pronto());
    QWidget window;
    auto *capture = new CapturaPeloPortal(&window);
    QSignalSpy taken(capture, &Captura::escolhida);
    QSignalSpy cancelled(capture, &Captura::cancelada);
    capture->inicia();
    QTRY_COMPARE(standIn.pedidos().size(), 1);
    capture->inicia();
    QTRY_COMPARE(standIn.pedidos().size(), 2);
    QCOMPARE(cancelled.size(), 1);

    // The first request's answer, on its way when it was closed.
    standIn.manda("responde");
    // Each "responde" answers one request: first the closed one, then the one in use. This wait
    // shows that the answer was sent, and the round trip after it that it has arrived.
    QTRY_COMPARE(standIn.respondidos(), QStringList({ standIn.pedidos().constFirst() }));
    standIn.sincroniza();
    QVERIFY(capture->ativo());
    QCOMPARE(taken.size(), 0);

    standIn.manda("responde");
    QTRY_COMPARE(taken.size(), 1);
    QCOMPARE(taken.first().first().value<QColor>().name(), QColor(0, 255, 0).name());
    QVERIFY(!capture->ativo());
    QCOMPARE(cancelled.size(), 1);
}

void tst_Captura::availabilityIsAskedWithoutWaiting_data()
{
    QTest::addColumn<QStringList>("portal");
    QTest::addColumn<bool>("appearsLater");
    QTest::addColumn<bool>("canPick");

    QTest::newRow("a portal that picks") << QStringList() << false << true;
    QTest::newRow("a portal too old to pick") << QStringList({ "--versao", "1" }) << false << false;
    QTest::newRow("no portal until one starts") << QStringList({ "--ausente" }) << true << true;
}

void tst_Captura::availabilityIsAskedWithoutWaiting()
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
    // On the row without a portal the first answer is no although canPick is true, since true &&
    // !true is false. takeFirst() leaves the spy empty for the checks below.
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
    // The signal comes even on the row whose portal was too old, where one no follows another.
    QVERIFY(answers.wait());
    QCOMPARE(answers.takeFirst().constFirst().toBool(), false);
    QVERIFY(!probe.disponivel());
}

void tst_Captura::aFrozenScreenIsPickedExactly_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPoint>("taken");

    using K = QList<QKeyCombination>;
    // A negative x means "none", for the click as for the pixel taken, and the test looks at its
    // sign.
    const QPoint noClick(-1, -1);
    QTest::newRow("Enter takes the pixel under the pointer") << K{ Qt::Key_Return } << noClick << QPoint(300, 200);
    // From (300, 200): one right to 301, ten down with Shift to 210, one up to 209, and Space
    // takes (301, 209).
    QTest::newRow("arrows move over the image, not the pointer")
        << K{ Qt::Key_Right, Qt::SHIFT | Qt::Key_Down, Qt::Key_Up, Qt::Key_Space } << noClick << QPoint(301, 209);
    QTest::newRow("a click takes the pixel it is on") << K{} << QPoint(37, 451) << QPoint(37, 451);
    QTest::newRow("a click near the edge") << K{} << QPoint(0, 599) << QPoint(0, 599);
    // The blues at x = 299, 300 and 301 are 57, 144 and 233, whose mean rounds to 145, while the
    // pixel alone has 144. That one step of blue tells the average from the single pixel.
    QTest::newRow("the average of 3x3") << K{ Qt::Key_3, Qt::Key_Enter } << noClick << QPoint(300, 200);
    QTest::newRow("Escape takes nothing") << K{ Qt::Key_Escape } << noClick << QPoint(-1, -1);
}

void tst_Captura::aFrozenScreenIsPickedExactly()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QPoint, click);
    QFETCH(QPoint, taken);

    Configuracao configuracao;
    const QImage desktop = imagemDaTela();
    auto *capture = new CapturaDaTela(nullptr, configuracao, criaTelaCongelada(desktop));
    // The capture was given no window to belong to, so this pointer owns it.
    const std::unique_ptr<CapturaDaTela> owner(capture);
    QSignalSpy picked(capture, &Captura::escolhida);
    QSignalSpy cancelled(capture, &Captura::cancelada);

    capture->inicia();
    QVERIFY(capture->ativo());
    const QList<QWidget *> frozen = janelasCongeladas();
    // There is one frozen window for each screen, and the test works in the first.
    QCOMPARE(frozen.size(), QGuiApplication::screens().size());
    QWidget *window = frozen.constFirst();
    QVERIFY(window->isFullScreen());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The frozen image under the magnifier, inside the frozen window.
    QCOMPARE(window->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(600, 20),
             desktop.pixel(600, 20));
    Lupa *magnifier = capture->lupa();
    QCOMPARE(magnifier->parentWidget(), window);
    QVERIFY(magnifier->isVisible());
    // A reference into the magnifier, which goes away when the pick ends, so it is read before the
    // click and the keys are sent.
    const Lupa::Quadro &shown = magnifier->quadro();
    QCOMPARE(shown.ponteiro, QPoint(300, 200));
    QCOMPARE(shown.pixels.convertToFormat(QImage::Format_RGB32), desktop.copy(shown.area));

    if (click.x() >= 0)
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, click);
    for (const QKeyCombination key : keys)
        QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());

    // The pick ends within the click or the key itself, so this is checked without waiting.
    QCOMPARE(picked.size() + cancelled.size(), 1);
    if (taken.x() >= 0) {
        QCOMPARE(picked.size(), 1);
        // Side 3 applies on the row that presses the key 3; the others have the default 1, as
        // init() has cleared the store.
        const int side = keys.contains(QKeyCombination(Qt::Key_3)) ? 3 : 1;
        QCOMPARE(picked.first().first().value<QColor>().name(), mediaEsperada(taken, side).name());
    }
    // Nothing of the pick stays on the screen.
    QVERIFY(janelasCongeladas().isEmpty());
    QCOMPARE(capture->lupa(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_Captura::aClosedFrozenWindowCancels()
{
    Configuracao configuracao;
    auto *capture = new CapturaDaTela(nullptr, configuracao, criaTelaCongelada(imagemDaTela()));
    const std::unique_ptr<CapturaDaTela> owner(capture);
    QSignalSpy cancelled(capture, &Captura::cancelada);
    capture->inicia();
    QVERIFY(!janelasCongeladas().isEmpty());

    // As the compositor closes it, at the user's word.
    janelasCongeladas().constFirst()->windowHandle()->close();
    // Closing this one window ends the whole pick at once: one cancellation, and no frozen window
    // left on any other screen.
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!capture->ativo());
    QVERIFY(janelasCongeladas().isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_Captura::thePortalsImageOrItsPicker_data()
{
    QTest::addColumn<QStringList>("portal");
    QTest::addColumn<bool>("frozen");
    QTest::addColumn<QColor>("colour");

    // Placeholders: the image's file and one that is no image.
    QTest::newRow("the portal's image, frozen") << QStringList({ "--foto", "IMAGEM" }) << true
                                                << QColor(TelaDeTeste::corEm(QPoint(300, 200)));
    // Refusing the image doesn't cancel the pick. The capture goes on to the portal's picker,
    // whose answer, set by --cor, is the colour expected.
    QTest::newRow("the user refuses the image")
        << QStringList({ "--foto", "IMAGEM", "--resposta-da-foto", "1", "--cor", "1,0.5,0" }) << false
        << QColor(255, 128, 0);
    QTest::newRow("the portal fails to take it")
        << QStringList({ "--foto", "IMAGEM", "--resposta-da-foto", "2", "--cor", "0,0,1" }) << false
        << QColor(0, 0, 255);
    QTest::newRow("a portal that takes no image") << QStringList({ "--cor", "0,1,0" }) << false
                                                  << QColor(0, 255, 0);
    // Here the portal does give a file, but its content is text; failing to load it leads to the
    // picker as well.
    QTest::newRow("an image that cannot be read") << QStringList({ "--foto", "TEXTO", "--cor", "1,0,1" }) << false
                                                  << QColor(255, 0, 255);
}

void tst_Captura::thePortalsImageOrItsPicker()
{
    QFETCH(QStringList, portal);
    QFETCH(bool, frozen);
    QFETCH(QColor, colour);

    QTemporaryDir folder;
    QVERIFY(imagemDaTela().save(folder.filePath(QStringLiteral("tela.png"))));
    QFile text(folder.filePath(QStringLiteral("tela.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no image") > 0);
    // Closing writes the text out before another process is given the file.
    text.close();
    portal.replaceInStrings(QStringLiteral("IMAGEM"), folder.filePath(QStringLiteral("tela.png")));
    portal.replaceInStrings(QStringLiteral("TEXTO"), text.fileName());

    Substituto standIn(portal);
    QVERIFY(standIn.pronto());
    Configuracao configuracao;
    QWidget window;
    auto *capture = new CapturaCongelada(&window, configuracao);
    QSignalSpy taken(capture, &Captura::escolhida);
    QSignalSpy cancelled(capture, &Captura::cancelada);
    capture->inicia();
    QVERIFY(capture->ativo());
    if (frozen) {
        // ativo() is true from the request on, while sobreAImagem() marks the later stage, when
        // the image has come and the frozen windows take the keys.
        QTRY_VERIFY(capture->sobreAImagem());
        QVERIFY(capture->ativo());
        QCOMPARE(janelasCongeladas().size(), QGuiApplication::screens().size());
        QTest::keyClick(janelasCongeladas().constFirst()->windowHandle(), Qt::Key_Return);
    }
    QTRY_COMPARE(taken.size() + cancelled.size(), 1);
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken.first().first().value<QColor>().name(), colour.name());
    QVERIFY(!capture->ativo());
    QVERIFY(janelasCongeladas().isEmpty());
    // The image is asked for without a dialog, and its file, the portal's
    // answer to this pick alone, does not stay behind.
    const QStringList photos = standIn.linhas(u"foto ");
    QCOMPARE(photos.size(), portal.contains(u"--foto") ? 1 : 0);
    for (const QString &photo : photos)
        QVERIFY2(!photo.endsWith(u" interativa"), qPrintable(photo));
    for (const QString &file : standIn.linhas(u"arquivo "))
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    // The portal's picker is asked only where the image is not had.
    QCOMPARE(standIn.pedidos().size(), frozen ? 0 : 1);
}

void tst_Captura::aPendingImageIsClosed_data()
{
    QTest::addColumn<bool>("windowGoes");

    QTest::newRow("the program cancels it") << false;
    QTest::newRow("its window goes away") << true;
}

void tst_Captura::aPendingImageIsClosed()
{
    QFETCH(bool, windowGoes);

    QTemporaryDir folder;
    QVERIFY(imagemDaTela().save(folder.filePath(QStringLiteral("tela.png"))));
    // An image request without an answer keeps the capture in its first stage, before any frozen
    // window.
    Substituto standIn({ "--foto", folder.filePath(QStringLiteral("tela.png")), "--respostas-da-foto", "0" });
    QVERIFY(standIn.pronto());
    Configuracao configuracao;
    auto window = std::make_unique<QWidget>();
    auto *capture = new CapturaCongelada(window.get(), configuracao);
    QSignalSpy taken(capture, &Captura::escolhida);
    QSignalSpy cancelled(capture, &Captura::cancelada);
    capture->inicia();
    QTRY_COMPARE(standIn.linhas(u"foto ").size(), 1);
    capture->inicia(); // while it waits: no second request
    const QString pending = standIn.linhas(u"foto ").constFirst();

    if (windowGoes)
        window.reset();
    else
        capture->cancela();
    QTRY_COMPARE(standIn.fechados(), QStringList({ pending }));
    QCOMPARE(taken.size(), 0);
    // The second inicia() has cancelled nothing, unlike in CapturaPeloPortal, where a new start
    // replaces the pending pick: the one signal counted here is from cancela(). A destroyed window
    // gives none.
    QCOMPARE(cancelled.size(), windowGoes ? 0 : 1);
    // The requests are counted after a round trip, not straight after the end. A cancelled image
    // must not lead to the picker as a refused one does, so pedidos() has to stay empty.
    standIn.sincroniza();
    QCOMPARE(standIn.linhas(u"foto ").size(), 1);
    QCOMPARE(standIn.pedidos(), QStringList());
    QVERIFY(janelasCongeladas().isEmpty());
}

QTEST_MAIN(tst_Captura)
#include "tst_captura.moc"
