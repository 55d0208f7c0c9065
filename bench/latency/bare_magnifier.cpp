// The yardstick for the pick benchmark (picklatency): the plainest magnifier
// a Qt program can have. A frameless top-level window that no window manager
// places holds the pointer and the keyboard; each motion moves it beside the
// pointer, grabs the 15 x 15 screen pixels around the pointer with
// QScreen::grabWindow and asks for a paint, which draws them ten times
// larger with an opaque grid and the middle pixel outlined. A left click
// writes the middle pixel as #RRGGBB and ends with status 0; Escape or any
// other button ends with status 3, as a cancelled `mirelto --capturar` does.
// No settings, no texts, no timer: it stands for the least that any Qt
// magnifier pays for a motion and for a click.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int Side = 15;
constexpr int Zoom = 10;
constexpr int Margin = 5;
// Clear of the pixels shown and of the pointer's cross.
constexpr int Gap = Side / 2 + 12;

class Magnifier final : public QWidget
{
public:
    Magnifier()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                               | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint)
    {
        setFixedSize(Side * Zoom + 2 * Margin, Side * Zoom + 2 * Margin);
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
    }

    void start()
    {
        follow(QCursor::pos());
        show();
        // A grab needs the window on the screen: asked again until it holds.
        if (!windowHandle()->setMouseGrabEnabled(true) || !windowHandle()->setKeyboardGrabEnabled(true))
            QTimer::singleShot(10, this, [this] { start(); });
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override { follow(event->globalPosition().toPoint()); }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            QCoreApplication::exit(3);
            return;
        }
        const QRgb colour = m_pixels.pixel(Side / 2, Side / 2);
        std::printf("#%02X%02X%02X\n", qRed(colour), qGreen(colour), qBlue(colour));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            QCoreApplication::exit(3);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        const QRect grid(Margin, Margin, Side * Zoom, Side * Zoom);
        painter.drawImage(grid, m_pixels);
        for (int i = 1; i < Side; ++i) {
            painter.fillRect(grid.left() + i * Zoom, grid.top(), 1, grid.height(), Qt::gray);
            painter.fillRect(grid.left(), grid.top() + i * Zoom, grid.width(), 1, Qt::gray);
        }
        painter.setPen(Qt::black);
        painter.drawRect(grid.left() + Side / 2 * Zoom, grid.top() + Side / 2 * Zoom, Zoom - 1, Zoom - 1);
    }

private:
    void follow(QPoint pointer)
    {
        QScreen *screen = QGuiApplication::screenAt(pointer);
        if (!screen)
            return;
        const QRect area = screen->geometry();
        QPoint corner = pointer + QPoint(Gap, Gap);
        if (corner.x() + width() > area.right())
            corner.rx() = pointer.x() - Gap - width();
        if (corner.y() + height() > area.bottom())
            corner.ry() = pointer.y() - Gap - height();
        move(corner);
        m_pixels = screen
                       ->grabWindow(0, pointer.x() - area.x() - Side / 2, pointer.y() - area.y() - Side / 2, Side,
                                    Side)
                       .toImage();
        update();
    }

    QImage m_pixels;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Magnifier magnifier;
    QTimer::singleShot(0, &magnifier, [&magnifier] { magnifier.start(); });
    return QApplication::exec();
}
