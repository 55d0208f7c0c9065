#include "amostracor.h"

#include "systemcolours.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qint32 SystemWindow = Runtime::SystemColourMark | 5;
constexpr qint32 SystemWindowText = Runtime::SystemColourMark | 8;

} // namespace

AmostraCor::AmostraCor(QWidget *parent)
    : QFrame(parent), m_backColor(SystemWindow), m_foreColor(SystemWindowText)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    // The whole area is painted here; nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool AmostraCor::setBackColor(qint32 value)
{
    if (!Runtime::colourFromValue(value))
        return false;
    if (value != m_backColor) {
        m_backColor = value;
        update();
        if (QAccessible::isActive()) {
            QAccessibleEvent mudou(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&mudou);
        }
    }
    return true;
}

QString AmostraCor::descricao() const
{
    const QColor cor = Runtime::colourFromValue(m_backColor).value_or(palette().color(QPalette::Base));
    return QStringLiteral("%1, vermelho %2, verde %3, azul %4")
        .arg(cor.name(QColor::HexRgb).toUpper())
        .arg(cor.red())
        .arg(cor.green())
        .arg(cor.blue());
}

bool AmostraCor::setForeColor(qint32 value)
{
    if (!Runtime::colourFromValue(value))
        return false;
    m_foreColor = value;
    return true;
}

void AmostraCor::mostraPrevia(const QColor &cor)
{
    if (cor == m_previa)
        return;
    m_previa = cor;
    update();
}

void AmostraCor::encerraPrevia()
{
    mostraPrevia(QColor());
}

void AmostraCor::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        // Resolved at paint time so that a system colour follows the palette.
        const QColor cor = m_previa.isValid()
            ? m_previa
            : Runtime::colourFromValue(m_backColor).value_or(palette().color(QPalette::Base));
        painter.fillRect(rect(), cor);
    }
    QFrame::paintEvent(event);
}

void AmostraCor::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press is what brings the release here.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QFrame::mousePressEvent(event);
}

void AmostraCor::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}
