#include "lupa.h"

#include "medidasdalupa.h"

#include "notacoes.h"
#include "systemcolors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// In logical pixels: the grid's side (15 screen pixels at 10x at a scale
// of 1) and the margins.
constexpr int LadoDaGrade = 150;
constexpr int Margem = 5;
constexpr int Espaco = 4;
constexpr int LadoDaCor = 12;

// The help, in lines short enough for the grid's width.
const char *const LinhasDaAjuda[] = {
    "Clique ou Enter: pega a cor",
    "Esc: cancela · Setas: 1 pixel",
    "Shift+setas: 10 · +/−: zoom",
    "1, 3, 5: média da amostra",
};

// Black on light colours, white on dark ones, by the colour's luma.
QColor destaque(const QColor &cor)
{
    return cor.red() * 299 + cor.green() * 587 + cor.blue() * 114 >= 128000 ? Qt::black : Qt::white;
}

// The sample and the zoom, as the help's "1, 3, 5" and "+/−" name them.
QString textoDaAmostra(int lado, int zoom)
{
    return QStringLiteral("%1×%1 · %2×").arg(lado).arg(zoom);
}

int emDispositivo(qreal logico, qreal razao)
{
    return int(std::lround(logico * razao));
}

} // namespace

Lupa::Lupa()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("lupa"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Every pixel is painted each time: nothing to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    mede();
}

void Lupa::mede()
{
    m_fonteDaAjuda = font();
    m_fonteDaAjuda.setPointSizeF(font().pointSizeF() * 0.85);
    const QFontMetrics texto(font());
    const QFontMetrics ajuda(m_fonteDaAjuda);
    m_alturaDaLinha = std::max(texto.height(), LadoDaCor);
    m_alturaDaAjuda = ajuda.height();
    int largura = LadoDaGrade;
    for (const char *linha : LinhasDaAjuda)
        largura = std::max(largura, ajuda.horizontalAdvance(QString::fromUtf8(linha)));
    // The widest texts the two lines above the help hold on a screen up
    // to 4096 pixels a side.
    const int entre = texto.horizontalAdvance(QStringLiteral("  "));
    largura = std::max(largura, LadoDaCor + Espaco + texto.horizontalAdvance(QStringLiteral("#DDDDDD")) + entre
                                    + texto.horizontalAdvance(QStringLiteral("16777215")));
    largura = std::max(largura, texto.horizontalAdvance(QStringLiteral("x 4095, y 4095")) + entre
                                    + texto.horizontalAdvance(textoDaAmostra(5, 20)));
    const int altura = Margem + LadoDaGrade + Espaco + 2 * m_alturaDaLinha + Espaco
        + int(std::size(LinhasDaAjuda)) * m_alturaDaAjuda + Margem;
    setFixedSize(largura + 2 * Margem, altura);
}

void Lupa::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        mede();
    QWidget::changeEvent(event);
}

QRect Lupa::gradeEmDispositivo() const
{
    const qreal razao = devicePixelRatioF();
    const int lado = emDispositivo(LadoDaGrade, razao);
    const int x = emDispositivo((width() - LadoDaGrade) / 2.0, razao);
    return QRect(x, emDispositivo(Margem, razao), lado, lado);
}

int Lupa::pixelsPorLado(int zoom) const
{
    return MedidasDaLupa::pixelsPorLado(gradeEmDispositivo().width(), zoom);
}

QSize Lupa::tamanhoEmDispositivo() const
{
    const qreal razao = devicePixelRatioF();
    return QSize(emDispositivo(width(), razao), emDispositivo(height(), razao));
}

QRect Lupa::blocoDe(QPoint pixel) const
{
    const QRect &area = m_quadro.area;
    if (!area.contains(pixel))
        return {};
    const QRect grade = gradeEmDispositivo();
    const int zoom = m_quadro.zoom;
    const int lado = area.width() * zoom;
    const QPoint canto = grade.topLeft() + QPoint((grade.width() - lado) / 2, (grade.height() - lado) / 2);
    return QRect(canto + (pixel - area.topLeft()) * zoom, QSize(zoom, zoom));
}

void Lupa::mostra(Quadro quadro)
{
    m_quadro = std::move(quadro);
    // Painted now rather than at the next turn of the event loop: the
    // pointer's move is answered in one go.
    if (isVisible())
        repaint();
}

void Lupa::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    const QPalette &cores = palette();
    pintor.fillRect(rect(), cores.toolTipBase());
    pintor.setPen(cores.toolTipText().color());
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));

    // The pixels, in device pixels.
    const qreal razao = devicePixelRatioF();
    pintor.save();
    pintor.scale(1 / razao, 1 / razao);
    const QRect grade = gradeEmDispositivo();
    pintor.fillRect(grade, QColor(64, 64, 64));
    const Quadro &q = m_quadro;
    // A pixel beyond the screen's edge, or of none, as when it is not read.
    const auto existe = [&q](QPoint pixel) {
        const QPoint naImagem = pixel - q.area.topLeft();
        return q.pixels.rect().contains(naImagem) && qAlpha(q.pixels.pixel(naImagem)) != 0;
    };
    const auto corDe = [&q](QPoint pixel) { return QColor(q.pixels.pixel(pixel - q.area.topLeft())).rgb(); };
    const QBrush ausente(QColor(128, 128, 128), Qt::BDiagPattern);
    for (int y = q.area.top(); y <= q.area.bottom(); ++y) {
        for (int x = q.area.left(); x <= q.area.right(); ++x) {
            const QPoint pixel(x, y);
            const QRect bloco = blocoDe(pixel);
            if (existe(pixel))
                pintor.fillRect(bloco, QColor(corDe(pixel)));
            else
                pintor.fillRect(bloco, ausente);
        }
    }
    if (!q.area.isEmpty()) {
        // The grid, thin and light enough to leave each block's colour.
        const QRect todos = blocoDe(q.area.topLeft()).united(blocoDe(q.area.bottomRight()));
        const QColor linha(128, 128, 128, 96);
        for (int i = 1; i < q.area.width(); ++i) {
            pintor.fillRect(QRect(todos.left() + i * q.zoom, todos.top(), 1, todos.height()), linha);
            pintor.fillRect(QRect(todos.left(), todos.top() + i * q.zoom, todos.width(), 1), linha);
        }
        // The centre pixel, and the sampled square around it.
        const int traco = std::max(1, emDispositivo(1, razao));
        const QRect centro = blocoDe(q.ponteiro);
        const QColor doCentro = existe(q.ponteiro) ? QColor(corDe(q.ponteiro)) : QColor(Qt::gray);
        pintor.setBrush(Qt::NoBrush);
        pintor.setPen(QPen(destaque(doCentro), traco, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        pintor.drawRect(QRectF(centro).adjusted(traco / 2.0, traco / 2.0, -traco / 2.0, -traco / 2.0));
        if (q.amostra > 1) {
            // Black dashes on white: seen over any pixels, a checkerboard too.
            const QRect amostra = MedidasDaLupa::quadradoEm(q.ponteiro, q.amostra);
            const QRectF contorno = QRectF(blocoDe(amostra.topLeft()).united(blocoDe(amostra.bottomRight())))
                                        .adjusted(-traco / 2.0, -traco / 2.0, traco / 2.0, traco / 2.0);
            pintor.setPen(QPen(Qt::white, traco, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            pintor.drawRect(contorno);
            pintor.setPen(QPen(Qt::black, traco, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
            pintor.drawRect(contorno);
        }
    }
    pintor.restore();

    // The texts, in logical pixels.
    const int esquerda = Margem;
    const int direita = width() - Margem;
    int y = Margem + LadoDaGrade + Espaco;
    pintor.setPen(cores.toolTipText().color());
    const QRect cor(esquerda, y + (m_alturaDaLinha - LadoDaCor) / 2, LadoDaCor, LadoDaCor);
    if (q.cor.isValid()) {
        pintor.fillRect(cor, q.cor);
        const qint32 valor = Runtime::valueFromColor(q.cor);
        pintor.drawText(QRect(cor.right() + 1 + Espaco, y, direita - cor.right() - Espaco, m_alturaDaLinha),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        Notacoes::EscreveCor(valor, Notacoes::Notacao::Hex).toString());
        pintor.drawText(QRect(esquerda, y, direita - esquerda, m_alturaDaLinha), Qt::AlignRight | Qt::AlignVCenter,
                        Notacoes::EscreveCor(valor, Notacoes::Notacao::Decimal).toString());
    }
    pintor.drawRect(cor.adjusted(0, 0, -1, -1));
    y += m_alturaDaLinha;
    pintor.drawText(QRect(esquerda, y, direita - esquerda, m_alturaDaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("x %1, y %2").arg(q.ponteiro.x()).arg(q.ponteiro.y()));
    pintor.drawText(QRect(esquerda, y, direita - esquerda, m_alturaDaLinha), Qt::AlignRight | Qt::AlignVCenter,
                    textoDaAmostra(q.amostra, q.zoom));
    y += m_alturaDaLinha + Espaco;
    pintor.setFont(m_fonteDaAjuda);
    QColor ajuda = cores.toolTipText().color();
    ajuda.setAlphaF(0.75f);
    pintor.setPen(ajuda);
    for (const char *linha : LinhasDaAjuda) {
        pintor.drawText(QRect(esquerda, y, direita - esquerda, m_alturaDaAjuda), Qt::AlignLeft | Qt::AlignVCenter,
                        QString::fromUtf8(linha));
        y += m_alturaDaAjuda;
    }
}
