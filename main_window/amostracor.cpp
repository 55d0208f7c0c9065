#include "amostracor.h"

#include "retalho.h"
#include "systemcolors.h"

#include "funcoes_conversao.h"
#include "nome_mais_proximo.h"

#include <QAccessible>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qint32 SystemWindow = Runtime::SystemColorMark | 5;

// The hatch over a colour that stands for a refused value: lines at least
// this far apart along the edges and this wide, more on a larger swatch.
constexpr int PassoDaHachura = 10;
constexpr qreal LarguraDaHachura = 2.0;

QString textoDaCor(const QColor &cor)
{
    return QStringLiteral("%1, vermelho %2, verde %3, azul %4")
        .arg(cor.name(QColor::HexRgb).toUpper())
        .arg(cor.red())
        .arg(cor.green())
        .arg(cor.blue());
}

} // namespace

AmostraCor::AmostraCor(QWidget *parent) : QFrame(parent), m_backColor(SystemWindow)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    // The whole area is painted here; nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool AmostraCor::setBackColor(qint32 value)
{
    if (!Runtime::colorFromValue(value)) {
        if (m_recusado != value) {
            m_recusado = value;
            update();
            descricaoMudou();
        }
        return false;
    }
    if (value != m_backColor || m_recusado) {
        m_backColor = value;
        m_recusado.reset();
        update();
        descricaoMudou();
    }
    return true;
}

void AmostraCor::descricaoMudou()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent mudou(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&mudou);
    }
}

QColor AmostraCor::corMostrada() const
{
    // Resolved when asked so that a system colour follows the palette.
    return Runtime::colorFromValue(m_backColor).value_or(palette().color(QPalette::Base));
}

QString AmostraCor::descricao() const
{
    const QString cor = textoDaCor(corMostrada());
    if (m_recusado)
        return QStringLiteral("valor %1 fora da faixa de cores; a amostra mantém %2").arg(*m_recusado).arg(cor);
    if (const std::optional<int> sistema = Runtime::systemColorIndex(m_backColor))
        return QStringLiteral("cor do sistema %1: %2").arg(Runtime::systemColorName(*sistema), cor);
    // For whoever cannot see the colour, the name nearest to it; worked out
    // here, when a reader asks, and not on every change of colour.
    if (const std::optional<Nomes::NomeProximo> proximo = Nomes::NomeMaisProximo(m_backColor)) {
        return proximo->distancia == 0 ? QStringLiteral("%1; nome: %2").arg(cor, proximo->nome)
                                       : QStringLiteral("%1; nome mais próximo: %2").arg(cor, proximo->nome);
    }
    return cor;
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
        const QColor cor = m_previa.isValid() ? m_previa : corMostrada();
        // Under the sunken frame, and within it the border every swatch has,
        // so that a white or a black colour keeps its edge.
        painter.fillRect(rect(), cor);
        Retalho::desenha(painter, contentsRect(), cor);
        if (m_recusado && !m_previa.isValid()) {
            // Diagonal lines in black or white, whichever stands out from
            // the colour, which still shows between them.
            const QRect area = contentsRect();
            const int passo = std::max(PassoDaHachura, area.height() / 4);
            const qreal largura = std::max(LarguraDaHachura, area.height() / 20.0);
            painter.setClipRect(area);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(qGray(cor.rgb()) >= 128 ? Qt::black : Qt::white, largura, Qt::SolidLine, Qt::FlatCap));
            for (int x = area.left() - area.height(); x <= area.right(); x += passo)
                painter.drawLine(QPointF(x, area.bottom() + 1), QPointF(x + area.height() + 1, area.top()));
        }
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
    // Both forms say the same colour: the one the hex box shows, which for
    // a refused value is not the colour that stays.
    const QString hex = Funcoes_Conversao::CorParaHex(m_recusado.value_or(m_backColor));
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
