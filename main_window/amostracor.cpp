#include "amostracor.h"

#include "systemcolours.h"

#include "funcoes_conversao.h"

#include <QAccessible>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPainter>

namespace {

constexpr qint32 SystemWindow = Runtime::SystemColourMark | 5;

} // namespace

AmostraCor::AmostraCor(QWidget *parent)
    : QFrame(parent), m_backColor(SystemWindow)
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
    // Accepting the press is what brings the moves and the release here.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        m_inicioDoClique = event->position().toPoint();
        m_arrastou = false;
    } else {
        QFrame::mousePressEvent(event);
    }
}

void AmostraCor::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_arrastou) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    if ((event->position().toPoint() - m_inicioDoClique).manhattanLength() < QApplication::startDragDistance())
        return;
    m_arrastou = true; // a drag is no click
    arrasta();
}

std::unique_ptr<QMimeData> AmostraCor::dadosDoArrasto() const
{
    // Both forms say the same colour: the one the hex box shows.
    const QString hex = Funcoes_Conversao::CorParaHex(m_backColor);
    auto dados = std::make_unique<QMimeData>();
    dados->setColorData(QColor::fromString(hex));
    dados->setText(hex);
    return dados;
}

void AmostraCor::arrasta()
{
    std::unique_ptr<QMimeData> dados = dadosDoArrasto();
    QPixmap amostra(24, 24);
    amostra.fill(qvariant_cast<QColor>(dados->colorData()));
    QPainter(&amostra).drawRect(amostra.rect().adjusted(0, 0, -1, -1));

    auto *arrasto = new QDrag(this);
    arrasto->setMimeData(dados.release()); // the drag's from here on
    arrasto->setPixmap(amostra);
    arrasto->setHotSpot(QPoint(-4, -4));
    arrasto->exec(Qt::CopyAction);
}

void AmostraCor::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_arrastou && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    m_arrastou = false;
    QFrame::mouseReleaseEvent(event);
}
