// DefineNoTopo on real, window-manager-framed X11 windows. Runs under
// run_under_x11.sh (Xvfb + openbox) on the xcb platform.
//
// The window manager answers asynchronously, so every check waits for it:
// either for the state it expects (QTRY_*) or, where nothing should change,
// for a barrier (settle()) after which anything the call set off has been
// handled by the window manager.

#include "definenotopo.h"

#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Our own connection to the server, apart from Qt's: it sees the windows as
// any other client (and the window manager) sees them.
class XProbe
{
public:
    XProbe()
    {
        m_conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conn))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        m_netWmState = atom("_NET_WM_STATE");
        m_above = atom("_NET_WM_STATE_ABOVE");
        m_skipPager = atom("_NET_WM_STATE_SKIP_PAGER");
        m_activeWindow = atom("_NET_ACTIVE_WINDOW");
        m_stacking = atom("_NET_CLIENT_LIST_STACKING");
        m_frameExtents = atom("_NET_FRAME_EXTENTS");
    }
    ~XProbe() { xcb_disconnect(m_conn); }
    XProbe(const XProbe &) = delete;
    XProbe &operator=(const XProbe &) = delete;

    bool connected() const { return !xcb_connection_has_error(m_conn); }

    QList<xcb_atom_t> states(xcb_window_t w) const { return atomList(w, m_netWmState, XCB_ATOM_ATOM); }
    bool isAbove(xcb_window_t w) const { return states(w).contains(m_above); }
    bool skipsPager(xcb_window_t w) const { return states(w).contains(m_skipPager); }

    bool isViewable(xcb_window_t w) const
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, w), nullptr),
            &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // Viewable inside a frame of the window manager, with its extents told.
    bool isFramed(xcb_window_t w) const
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, w), nullptr), &std::free);
        return tree && tree->parent != m_root && isViewable(w)
            && !atomList(w, m_frameExtents, XCB_ATOM_CARDINAL).isEmpty();
    }

    QPoint rootPosition(xcb_window_t w) const
    {
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(
                m_conn, xcb_translate_coordinates(m_conn, w, m_root, 0, 0), nullptr),
            &std::free);
        return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-100000, -100000);
    }

    xcb_window_t activeWindow() const
    {
        const QList<xcb_atom_t> value = atomList(m_root, m_activeWindow, XCB_ATOM_WINDOW);
        return value.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : value.first();
    }

    // Managed windows, bottom to top.
    QList<xcb_window_t> stacking() const { return atomList(m_root, m_stacking, XCB_ATOM_WINDOW); }

    // Asks the window manager to add or remove a state, as a pager would.
    void requestState(xcb_window_t w, bool add, xcb_atom_t state)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = m_netWmState;
        message.data.data32[0] = add ? 1 : 0;
        message.data.data32[1] = state;
        message.data.data32[3] = 2; // source: a pager, which the WM always obeys
        xcb_send_event(m_conn, false, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_conn);
    }
    xcb_atom_t skipPagerAtom() const { return m_skipPager; }

    // From now on, note what happens to the window itself.
    void watch(xcb_window_t w)
    {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, w, XCB_CW_EVENT_MASK, &mask);
        sync();
        drain();
        m_unmaps = m_reparents = m_destroys = 0;
        m_watched = w;
    }

    // Events seen on the watched window since watch().
    int unmaps() { drain(); return m_unmaps; }
    int reparents() { drain(); return m_reparents; }
    int destroys() { drain(); return m_destroys; }

    void sync() const { std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr)); }

private:
    xcb_atom_t atom(const char *name) const
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, false, uint16_t(qstrlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QList<uint32_t> atomList(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) const
    {
        QList<uint32_t> result;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_conn, xcb_get_property(m_conn, false, w, property, type, 0, 1024), nullptr),
            &std::free);
        if (!reply || reply->format != 32)
            return result;
        const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i < count; ++i)
            result.append(values[i]);
        return result;
    }

    void drain()
    {
        sync();
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_conn)) {
            switch (event->response_type & 0x7f) {
            case XCB_UNMAP_NOTIFY:
                if (reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window == m_watched)
                    ++m_unmaps;
                break;
            case XCB_REPARENT_NOTIFY:
                if (reinterpret_cast<xcb_reparent_notify_event_t *>(event)->window == m_watched)
                    ++m_reparents;
                break;
            case XCB_DESTROY_NOTIFY:
                if (reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window == m_watched)
                    ++m_destroys;
                break;
            default:
                break;
            }
            std::free(event);
        }
    }

    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_watched = XCB_WINDOW_NONE;
    xcb_atom_t m_netWmState = XCB_ATOM_NONE;
    xcb_atom_t m_above = XCB_ATOM_NONE;
    xcb_atom_t m_skipPager = XCB_ATOM_NONE;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_stacking = XCB_ATOM_NONE;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    int m_unmaps = 0;
    int m_reparents = 0;
    int m_destroys = 0;
};

// Counts what Qt tells the widget: a hide or a new native window would mean
// the window was taken down and put up again.
class WidgetEventLog : public QObject
{
public:
    int hides = 0;
    int winIdChanges = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        else if (event->type() == QEvent::WinIdChange)
            ++winIdChanges;
        return false;
    }
};

xcb_window_t xid(const QWidget *widget) { return xcb_window_t(widget->winId()); }

} // namespace

class tst_DefineNoTopoX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keepsWindowInPlace_data();
    void keepsWindowInPlace();
    void showsHiddenWindow_data();
    void showsHiddenWindow();
    void ignoresForeignHandle();

private:
    void showFramed(QWidget *widget);
    void settle();
    void syncQt();

    std::unique_ptr<XProbe> m_probe;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_other;
    bool m_pingState = false;
};

void tst_DefineNoTopoX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QFAIL("needs the xcb platform: run through run_under_x11.sh with QT_QPA_PLATFORM=xcb");
    m_probe = std::make_unique<XProbe>();
    QVERIFY2(m_probe->connected(), "cannot open a second connection to the X server");
}

void tst_DefineNoTopoX11::init()
{
    m_target = new QWidget;
    m_target->setWindowTitle(QStringLiteral("alvo"));
    m_target->setFixedSize(220, 160);
    // A second, active window: the calls must leave it active.
    m_other = new QWidget;
    m_other->setWindowTitle(QStringLiteral("outra"));
    m_other->setFixedSize(180, 120);
    m_pingState = false;
}

void tst_DefineNoTopoX11::cleanup()
{
    delete m_target;
    delete m_other;
}

void tst_DefineNoTopoX11::syncQt()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t *qtConn = x11->connection();
    std::free(xcb_get_input_focus_reply(qtConn, xcb_get_input_focus(qtConn), nullptr));
}

// A barrier: whatever Qt sent the window manager before this point has been
// handled once the window manager has answered a request sent after it (it
// handles its events in order).
void tst_DefineNoTopoX11::settle()
{
    QCoreApplication::processEvents();
    syncQt();
    m_pingState = !m_pingState;
    m_probe->requestState(xid(m_other), m_pingState, m_probe->skipPagerAtom());
    QTRY_COMPARE(m_probe->skipsPager(xid(m_other)), m_pingState);
    QCoreApplication::processEvents();
}

void tst_DefineNoTopoX11::showFramed(QWidget *widget)
{
    widget->show();
    QTRY_VERIFY2_WITH_TIMEOUT(m_probe->isFramed(xid(widget)) && widget->windowHandle()->isExposed(),
                              qPrintable(widget->windowTitle() + QStringLiteral(" not framed and exposed: viewable ")
                                         + QString::number(m_probe->isViewable(xid(widget)))),
                              10000);
}

void tst_DefineNoTopoX11::keepsWindowInPlace_data()
{
    QTest::addColumn<QList<bool>>("calls");

    QTest::newRow("on top") << QList<bool> {true};
    QTest::newRow("on top twice") << QList<bool> {true, true};
    QTest::newRow("on top, then released") << QList<bool> {true, false};
    QTest::newRow("released while not on top") << QList<bool> {false};
    QTest::newRow("on top again after release") << QList<bool> {true, false, true};
}

// Each call leaves the state it asks for and nothing else: the same native
// window, never unmapped or reparented, in the same place, and the window
// that was active stays active.
void tst_DefineNoTopoX11::keepsWindowInPlace()
{
    QFETCH(QList<bool>, calls);

    showFramed(m_target);
    showFramed(m_other);
    if (QTest::currentTestFailed())
        return;
    m_other->activateWindow();
    QTRY_COMPARE(m_probe->activeWindow(), xid(m_other));
    settle();
    QVERIFY(!m_probe->isAbove(xid(m_target)));

    const WId id = m_target->winId();
    const auto window = xcb_window_t(id);
    const QPoint place = m_probe->rootPosition(window);
    WidgetEventLog log;
    m_target->installEventFilter(&log);
    m_probe->watch(xid(m_target));

    for (qsizetype i = 0; i < calls.size(); ++i) {
        const bool topo = calls.at(i);
        const QByteArray step = "call " + QByteArray::number(i + 1) + " with " + (topo ? "true" : "false");
        Runtime::DefineNoTopo(id, topo);
        QVERIFY2(m_target->winId() == id, step);
        QCOMPARE(log.winIdChanges, 0);
        QCOMPARE(log.hides, 0);
        settle();
        QTRY_VERIFY2(m_probe->isAbove(window) == topo, step);

        QVERIFY2(m_probe->isViewable(window), step);
        QCOMPARE(m_probe->unmaps(), 0);
        QCOMPARE(m_probe->reparents(), 0);
        QCOMPARE(m_probe->destroys(), 0);
        QCOMPARE(m_probe->rootPosition(window), place);
        QCOMPARE(m_probe->activeWindow(), xid(m_other));
        if (topo) {
            // Above the active window, which the window manager raised last.
            const QList<xcb_window_t> order = m_probe->stacking();
            QVERIFY2(order.indexOf(window) > order.indexOf(xid(m_other)), step);
        }
    }
}

void tst_DefineNoTopoX11::showsHiddenWindow_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("topo");

    QTest::newRow("never shown, on top") << false << true;
    QTest::newRow("never shown, released") << false << false;
    QTest::newRow("hidden after showing, on top") << true << true;
    QTest::newRow("hidden after showing, released") << true << false;
}

void tst_DefineNoTopoX11::showsHiddenWindow()
{
    QFETCH(bool, shownBefore);
    QFETCH(bool, topo);

    if (shownBefore) {
        showFramed(m_target);
        if (QTest::currentTestFailed())
            return;
        m_target->hide();
        QTRY_VERIFY(!m_probe->isViewable(xid(m_target)));
    }
    const WId id = m_target->winId(); // creates the native window when never shown

    Runtime::DefineNoTopo(id, topo);

    QVERIFY(m_target->isVisible());
    const auto onScreen = xcb_window_t(m_target->windowHandle()->winId());
    QTRY_VERIFY(m_probe->isFramed(onScreen));
    QTRY_COMPARE(m_probe->isAbove(onScreen), topo);
    // The widget's handle is what the program passes on (to DefineNoTopo
    // again, to a dialog as its owner), so it must name the window on screen.
    QCOMPARE(m_target->winId(), WId(onScreen));
}

// A handle of no window of ours (here the root window's) is left alone.
void tst_DefineNoTopoX11::ignoresForeignHandle()
{
    showFramed(m_target);
    showFramed(m_other);
    if (QTest::currentTestFailed())
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root;

    Runtime::DefineNoTopo(WId(root), true);
    Runtime::DefineNoTopo(WId(0), true);
    settle();

    QVERIFY(!m_probe->isAbove(xid(m_target)));
    QVERIFY(!m_probe->isAbove(xid(m_other)));
}

QTEST_MAIN(tst_DefineNoTopoX11)
#include "tst_definenotopo_x11.moc"
