#include "moldura.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int RecuoDoTitulo = 8;
constexpr int FolgaDoTitulo = 2;

} // namespace

Moldura::Moldura(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
}

QRect Moldura::areaDoTitulo() const
{
    // Measured once per title and font: every change of a box inside repaints
    // the frame behind it, and measuring is laying the text out.
    if (title() != m_tituloMedido || font() != m_fonteMedida) {
        m_tituloMedido = title();
        m_fonteMedida = font();
        const QSize text = QFontMetrics(m_fonteMedida).size(Qt::TextSingleLine, m_tituloMedido);
        m_areaDoTitulo = QRect(RecuoDoTitulo - FolgaDoTitulo, 0, text.width() + 2 * FolgaDoTitulo, text.height());
    }
    return m_areaDoTitulo;
}

bool Moldura::event(QEvent *event)
{
    // A frame with no check box has nothing to press. QGroupBox takes the
    // platform theme's button-press keys all the same, and GTK's theme counts
    // Enter and Return among them: the frame accepted Enter typed in a box
    // inside, and the window's default button never saw it. The keys go on
    // to the window as they would from any other container.
    if (!isCheckable() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return QWidget::event(event);
    return QGroupBox::event(event);
}

void Moldura::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect linha = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, linha, palette(), true, 1, 0);
    if (title().isEmpty())
        return;
    const QRect titulo = areaDoTitulo();
    // The boxes inside repaint their part of the frame alone; the title,
    // outside it, is drawn only when it is to be seen again.
    if (!event->region().intersects(titulo))
        return;
    painter.fillRect(titulo, palette().brush(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(titulo, Qt::AlignCenter | Qt::TextSingleLine, title());
}
