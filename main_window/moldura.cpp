#include "moldura.h"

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
    const QSize text = QFontMetrics(font()).size(Qt::TextSingleLine, title());
    return QRect(RecuoDoTitulo - FolgaDoTitulo, 0, text.width() + 2 * FolgaDoTitulo, text.height());
}

void Moldura::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect linha = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, linha, palette(), true, 1, 0);
    if (title().isEmpty())
        return;
    const QRect titulo = areaDoTitulo();
    painter.fillRect(titulo, palette().brush(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(titulo, Qt::AlignCenter | Qt::TextSingleLine, title());
}
