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

// The grid's own colours, all opaque: a line drawn over the blocks with
// transparency is blended span by span, which costs more than the rest of
// a picture.
constexpr QRgb Fundo = 0xff404040;
constexpr QRgb Linha = 0xff606060;
// A pixel on no screen: light hatching over the background.
constexpr QRgb Hachura = 0xff808080;

// The help, in lines short enough for the grid's width.
const char *const LinhasDaAjuda[] = {
    "Clique ou Enter: pega a cor",
    "Esc: cancela · Setas: 1 pixel",
    "Shift+setas: 10 · +/−: zoom",
    "1, 3, 5: média da amostra",
};

// Black on light colours, white on dark ones, by the colour's luma.
QRgb destaque(QRgb cor)
{
    return qRed(cor) * 299 + qGreen(cor) * 587 + qBlue(cor) * 114 >= 128000 ? 0xff000000 : 0xffffffff;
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

// An image of Format_RGB32 to write into, its rows at hand: asking QImage
// for each row costs more than the writing.
class Pixels
{
public:
    explicit Pixels(QImage &imagem)
        : m_bits(reinterpret_cast<QRgb *>(imagem.bits())), m_porLinha(imagem.bytesPerLine() / 4),
          m_rect(imagem.rect())
    {
    }

    QRgb *linha(int y) const { return m_bits + y * m_porLinha; }

    // Fills what of `area` lies in the image.
    void preenche(QRect area, QRgb cor) const
    {
        area &= m_rect;
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill_n(linha(y) + area.left(), area.width(), cor);
    }

    // A frame `largura` wide along the inside of `area`.
    void moldura(const QRect &area, int largura, QRgb cor) const
    {
        preenche(QRect(area.left(), area.top(), area.width(), largura), cor);
        preenche(QRect(area.left(), area.bottom() - largura + 1, area.width(), largura), cor);
        preenche(QRect(area.left(), area.top(), largura, area.height()), cor);
        preenche(QRect(area.right() - largura + 1, area.top(), largura, area.height()), cor);
    }

    const QRect &rect() const { return m_rect; }

private:
    QRgb *m_bits;
    qsizetype m_porLinha;
    QRect m_rect;
};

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
    // Digits, hex and Portuguese words need no shaping.
    m_fonte = font();
    m_fonte.setStyleStrategy(QFont::PreferNoShaping);
    m_fonteDaAjuda = m_fonte;
    m_fonteDaAjuda.setPointSizeF(m_fonte.pointSizeF() * 0.85);
    const QFontMetrics texto(m_fonte);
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

QRect Lupa::gradeLogica() const
{
    const QRect grade = gradeEmDispositivo();
    const qreal razao = devicePixelRatioF();
    return QRectF(QPointF(grade.topLeft()) / razao, QSizeF(grade.size()) / razao).toAlignedRect();
}

QRect Lupa::linhasLogicas() const
{
    return QRect(Margem, Margem + LadoDaGrade + Espaco, width() - 2 * Margem, 2 * m_alturaDaLinha);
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
    const bool textos = m_posicao.isEmpty() || quadro.cor != m_quadro.cor || quadro.ponteiro != m_quadro.ponteiro
        || quadro.amostra != m_quadro.amostra || quadro.zoom != m_quadro.zoom;
    m_quadro = std::move(quadro);
    m_ampliadaVelha = true;
    if (textos) {
        if (m_quadro.cor.isValid()) {
            const qint32 valor = Runtime::valueFromColor(m_quadro.cor);
            m_hex = Notacoes::EscreveCor(valor, Notacoes::Notacao::Hex).toString();
            m_decimal = Notacoes::EscreveCor(valor, Notacoes::Notacao::Decimal).toString();
        } else {
            m_hex.clear();
            m_decimal.clear();
        }
        m_posicao = QStringLiteral("x %1, y %2").arg(m_quadro.ponteiro.x()).arg(m_quadro.ponteiro.y());
        m_amostra = textoDaAmostra(m_quadro.amostra, m_quadro.zoom);
    }
    // Painted now rather than at the next turn of the event loop: the
    // pointer's move is answered in one go. One rectangle, which the
    // painter clips to at no cost.
    if (isVisible())
        repaint(textos ? gradeLogica().united(linhasLogicas()) : gradeLogica());
}

void Lupa::ampliaPixels()
{
    m_ampliadaVelha = false;
    const QRect grade = gradeEmDispositivo();
    if (m_ampliada.size() != grade.size())
        m_ampliada = QImage(grade.size(), QImage::Format_RGB32);
    const Pixels imagem(m_ampliada);
    const Quadro &q = m_quadro;
    const int zoom = q.zoom;
    const QRect todos = q.area.isEmpty()
        ? QRect()
        : QRect(blocoDe(q.area.topLeft()).topLeft() - grade.topLeft(), q.area.size() * zoom);
    if (!todos.contains(imagem.rect()))
        imagem.preenche(imagem.rect(), Fundo);
    if (q.area.isEmpty())
        return;
    const QImage &pixels = q.pixels;
    const bool legiveis = pixels.format() == QImage::Format_ARGB32 || pixels.format() == QImage::Format_RGB32;
    const auto daTela = [&](QPoint naArea, QRgb &cor) {
        if (!pixels.rect().contains(naArea))
            return false;
        cor = legiveis ? reinterpret_cast<const QRgb *>(pixels.constScanLine(naArea.y()))[naArea.x()]
                       : pixels.pixel(naArea);
        return qAlpha(cor) != 0;
    };
    // A block's first row is written, the grid's line at its left
    // included, and copied down the block's other rows.
    const QRect colunas = QRect(todos.left(), 0, todos.width(), 1) & imagem.rect();
    for (int j = 0; j < q.area.height(); ++j) {
        const int topo = todos.top() + j * zoom;
        if (topo < 0 || topo >= imagem.rect().height())
            continue;
        QRgb *primeira = imagem.linha(topo);
        bool ausentes = false;
        for (int i = 0; i < q.area.width(); ++i) {
            QRgb cor = 0;
            const bool existe = daTela(QPoint(i, j), cor);
            ausentes = ausentes || !existe;
            const QRect bloco = QRect(todos.left() + i * zoom, topo, zoom, 1) & colunas.translated(0, topo);
            std::fill_n(primeira + bloco.left(), bloco.width(), existe ? cor | 0xff000000 : Fundo);
        }
        for (int i = 1; i < q.area.width(); ++i) {
            const int x = todos.left() + i * zoom;
            if (colunas.left() <= x && x <= colunas.right())
                primeira[x] = Linha;
        }
        const int fundo = std::min(topo + zoom, imagem.rect().height());
        for (int y = topo + 1; y < fundo; ++y)
            std::copy_n(primeira + colunas.left(), colunas.width(), imagem.linha(y) + colunas.left());
        if (!ausentes)
            continue;
        // A pixel beyond the screen's edge, or of none, as when it is not
        // read: hatched, the grid's line kept.
        for (int i = 0; i < q.area.width(); ++i) {
            QRgb cor = 0;
            if (daTela(QPoint(i, j), cor))
                continue;
            const QRect dentro = QRect(todos.left() + i * zoom + (i > 0 ? 1 : 0), topo, zoom - (i > 0 ? 1 : 0), zoom)
                & imagem.rect();
            for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
                QRgb *linha = imagem.linha(y);
                for (int x = dentro.left(); x <= dentro.right(); ++x) {
                    if ((x + y) % 8 == 0)
                        linha[x] = Hachura;
                }
            }
        }
    }
    for (int j = 1; j < q.area.height(); ++j)
        imagem.preenche(QRect(todos.left(), todos.top() + j * zoom, todos.width(), 1), Linha);

    // The centre pixel, outlined inside its block in black or white as it
    // is light or dark.
    const int traco = std::max(1, emDispositivo(1, devicePixelRatioF()));
    const QRect centro = blocoDe(q.ponteiro).translated(-grade.topLeft());
    QRgb doCentro = 0;
    imagem.moldura(centro, traco, daTela(q.ponteiro - q.area.topLeft(), doCentro) ? destaque(doCentro) : 0xff000000);
    if (q.amostra > 1) {
        // The sampled square, just outside it: black dashes on white, seen
        // over any pixels, a checkerboard too.
        const QRect amostra = MedidasDaLupa::quadradoEm(q.ponteiro, q.amostra);
        const QRect dentro =
            blocoDe(amostra.topLeft()).united(blocoDe(amostra.bottomRight())).translated(-grade.topLeft());
        const QRect fora = dentro.adjusted(-traco, -traco, traco, traco);
        imagem.moldura(fora, traco, 0xffffffff);
        // Four of the line's widths drawn, two left out.
        const auto traceja = [traco](int desde) { return desde / traco % 6 < 4; };
        for (int x = fora.left(); x <= fora.right(); ++x) {
            if (traceja(x - fora.left())) {
                imagem.preenche(QRect(x, fora.top(), 1, traco), 0xff000000);
                imagem.preenche(QRect(x, fora.bottom() - traco + 1, 1, traco), 0xff000000);
            }
        }
        for (int y = fora.top(); y <= fora.bottom(); ++y) {
            if (traceja(y - fora.top())) {
                imagem.preenche(QRect(fora.left(), y, traco, 1), 0xff000000);
                imagem.preenche(QRect(fora.right() - traco + 1, y, traco, 1), 0xff000000);
            }
        }
    }
}

void Lupa::pintaLinhas(QPainter &pintor)
{
    const QPalette &cores = palette();
    const QRect linhas = linhasLogicas();
    pintor.fillRect(linhas, cores.toolTipBase());
    pintor.setFont(m_fonte);
    pintor.setPen(cores.toolTipText().color());
    const int esquerda = linhas.left();
    const int direita = linhas.right() + 1;
    int y = linhas.top();
    const QRect cor(esquerda, y + (m_alturaDaLinha - LadoDaCor) / 2, LadoDaCor, LadoDaCor);
    if (m_quadro.cor.isValid()) {
        pintor.fillRect(cor, m_quadro.cor);
        pintor.drawText(QRect(cor.right() + 1 + Espaco, y, direita - cor.right() - Espaco, m_alturaDaLinha),
                        Qt::AlignLeft | Qt::AlignVCenter, m_hex);
        pintor.drawText(QRect(esquerda, y, direita - esquerda, m_alturaDaLinha), Qt::AlignRight | Qt::AlignVCenter,
                        m_decimal);
    }
    pintor.drawRect(cor.adjusted(0, 0, -1, -1));
    y += m_alturaDaLinha;
    pintor.drawText(QRect(esquerda, y, direita - esquerda, m_alturaDaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                    m_posicao);
    pintor.drawText(QRect(esquerda, y, direita - esquerda, m_alturaDaLinha), Qt::AlignRight | Qt::AlignVCenter,
                    m_amostra);
}

void Lupa::paintEvent(QPaintEvent *event)
{
    QPainter pintor(this);
    const QRect pedido = event->rect();
    const QRect grade = gradeLogica();
    const QRect linhas = linhasLogicas();
    // A new picture asks for the grid and the lines alone; anything more
    // is the window shown or uncovered.
    if (!grade.united(linhas).contains(pedido)) {
        const QPalette &cores = palette();
        pintor.fillRect(rect(), cores.toolTipBase());
        pintor.setPen(cores.toolTipText().color());
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
        pintor.setFont(m_fonteDaAjuda);
        QColor ajuda = cores.toolTipText().color();
        ajuda.setAlphaF(0.75f);
        pintor.setPen(ajuda);
        int y = linhas.bottom() + 1 + Espaco;
        for (const char *linha : LinhasDaAjuda) {
            pintor.drawText(QRect(linhas.left(), y, linhas.width(), m_alturaDaAjuda), Qt::AlignLeft | Qt::AlignVCenter,
                            QString::fromUtf8(linha));
            y += m_alturaDaAjuda;
        }
    }
    if (pedido.intersects(grade)) {
        const QRect emDispositivo = gradeEmDispositivo();
        if (m_ampliadaVelha || m_ampliada.size() != emDispositivo.size())
            ampliaPixels();
        const qreal razao = devicePixelRatioF();
        m_ampliada.setDevicePixelRatio(razao);
        pintor.drawImage(QPointF(emDispositivo.topLeft()) / razao, m_ampliada);
    }
    if (pedido.intersects(linhas))
        pintaLinhas(pintor);
}
