#include "capturadatela.h"

#include "lupa.h"
#include "medidasdalupa.h"

#include "configuracao.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

namespace {

// How often the magnifier follows the screen under a still pointer (and a
// pointer that sends no motion events: some platforms send none during a
// grab): at most 30 times a second.
constexpr int IntervaloDeAcompanhamentoMs = 34;
// How far the magnifier keeps from the pixels it shows, in logical pixels:
// clear of the pointer's cross as well.
constexpr int FolgaDaLupa = 12;

} // namespace


// For as long as it lives the magnifier is there, the pointer is a cross,
// the magnifier follows the screen, and the input of the magnifier and of
// the window that had the focus comes to the capture first. Whatever
// ends a run drops it, so that every way out gives all of this back.
class CapturaDaTela::Guarda
{
public:
    explicit Guarda(CapturaDaTela &dono) : m_dono(dono), m_lupa(std::make_unique<Lupa>()), m_janela(m_lupa.get())
    {
        // Outside its own window the pointer shows the window's cursor
        // that holds it.
        m_lupa->setCursor(Qt::CrossCursor);
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        m_nativa = dono.m_tela->janelaDaLupa(*m_lupa);
        m_nativa->installEventFilter(&dono);
        // X sends the keys to the window that had the focus, and the
        // program's shortcuts look there too.
        m_foco = QGuiApplication::focusWindow();
        if (m_foco)
            m_foco->installEventFilter(&dono);
        m_segue.setInterval(IntervaloDeAcompanhamentoMs);
        QObject::connect(&m_segue, &QTimer::timeout, &dono, [&dono] {
            // A still pointer costs a reading of the screen, and where its
            // moves come as events, nothing more; a moving one, whose moves
            // read it anyway, not even that.
            if (dono.m_desdeALeitura.isValid() && dono.m_desdeALeitura.elapsed() < IntervaloDeAcompanhamentoMs)
                return;
            dono.segue(dono.ondeEsta());
        });
    }

    ~Guarda()
    {
        m_segue.stop();
        if (m_foco)
            m_foco->removeEventFilter(&m_dono);
        if (m_nativa) {
            m_nativa->removeEventFilter(&m_dono);
            if (m_presa)
                m_dono.m_tela->solta(m_nativa);
        }
        m_janela->hide();
        m_lupa.reset();
        QGuiApplication::restoreOverrideCursor();
    }

    Guarda(const Guarda &) = delete;
    Guarda &operator=(const Guarda &) = delete;

    Lupa *lupa() const { return m_janela; }

    // Hands the magnifier over, to be destroyed once the pick's answer is
    // out: destroying its window takes longer than the rest of the end
    // together. It is hidden all the same when the guard goes.
    std::unique_ptr<Lupa> cedeALupa() { return std::move(m_lupa); }

    // Shows the magnifier and holds the pointer and the keyboard for it;
    // false when another program holds either.
    bool prende()
    {
        m_lupa->show();
        m_presa = m_dono.m_tela->prende(m_nativa);
        if (m_presa)
            m_segue.start();
        return m_presa;
    }

private:
    CapturaDaTela &m_dono;
    std::unique_ptr<Lupa> m_lupa;
    Lupa *m_janela;
    QPointer<QWindow> m_nativa;
    QPointer<QWindow> m_foco;
    QTimer m_segue;
    bool m_presa = false;
};

CapturaDaTela::CapturaDaTela(QObject *dono, Configuracao &configuracao, std::unique_ptr<AcessoATela> tela)
    : Captura(dono), m_configuracao(configuracao), m_tela(tela ? std::move(tela) : criaAcessoATela())
{
}

CapturaDaTela::~CapturaDaTela() = default;

Lupa *CapturaDaTela::lupa() const
{
    return m_guarda ? m_guarda->lupa() : nullptr;
}

void CapturaDaTela::inicia()
{
    if (m_guarda)
        return;
    m_zoom = m_configuracao.zoomCaptura();
    m_amostra = m_configuracao.amostraCaptura();
    m_restoDaRoda = 0;
    m_cor = QColor();
    m_pixels = QImage();
    m_desdeALeitura.invalidate();
    m_refaz = true;
    m_guarda = std::make_unique<Guarda>(*this);
    // In place and drawn before it is shown.
    segue(m_tela->ponteiro());
    if (!m_guarda->prende()) {
        m_guarda.reset();
        Q_EMIT recusada();
        return;
    }
    m_refaz = true;
    acompanha();
}

void CapturaDaTela::cancela()
{
    if (!m_guarda)
        return;
    termina();
    Q_EMIT cancelada();
}

void CapturaDaTela::termina()
{
    m_guarda.reset();
}

void CapturaDaTela::acompanha()
{
    if (m_guarda)
        segue(m_tela->ponteiro());
}

QPoint CapturaDaTela::ondeEsta()
{
    return m_tela->avisaMovimentos() ? m_ponteiro : m_tela->ponteiro();
}

QPoint CapturaDaTela::emDispositivo(QPointF global)
{
    const QScreen *tela = QGuiApplication::screenAt(global.toPoint());
    return tela ? MedidasDaLupa::paraDispositivo(global, tela->geometry(), tela->devicePixelRatio()) : global.toPoint();
}

void CapturaDaTela::segue(QPoint ponteiro)
{
    Lupa *lupa = m_guarda->lupa();
    const AcessoATela::Tela tela = m_tela->telaEm(ponteiro);
    const QRect area = MedidasDaLupa::quadradoEm(ponteiro, lupa->pixelsPorLado(m_zoom));
    // Out of the way first: on the same connection, the move comes before
    // the reading, so the magnifier is never in what it shows.
    if (m_refaz || ponteiro != m_ponteiro) {
        const QPoint canto = MedidasDaLupa::posicaoDaLupa(area, lupa->tamanhoEmDispositivo(), tela.dispositivo,
                                                    int(std::lround(FolgaDaLupa * tela.razao)));
        m_tela->moveLupa(*lupa, canto, tela);
    }
    QImage pixels = m_tela->le(area);
    m_desdeALeitura.start();
    if (!m_refaz && ponteiro == m_ponteiro && pixels == m_pixels)
        return; // nothing moved, nothing changed on the screen
    m_refaz = false;
    m_ponteiro = ponteiro;
    m_area = area;
    m_pixels = pixels;
    const QColor cor = MedidasDaLupa::media(pixels, area.topLeft(), MedidasDaLupa::quadradoEm(ponteiro, m_amostra));
    lupa->mostra({ std::move(pixels), area, ponteiro, m_amostra, m_zoom, cor });
    if (cor != m_cor) {
        m_cor = cor;
        if (cor.isValid())
            Q_EMIT previa(cor);
    }
}

void CapturaDaTela::pega(QPoint onde)
{
    // What the magnifier shows is what is taken, from the pixels it was
    // drawn from: nothing is read or drawn again. Only a sample that lies
    // beyond them, as when the pointer moved and the move has not come
    // yet, is read.
    const QRect amostra = MedidasDaLupa::quadradoEm(onde, m_amostra);
    QColor cor;
    if (onde == m_ponteiro && !m_refaz)
        cor = m_cor;
    else if (!m_pixels.isNull() && m_area.contains(amostra))
        cor = MedidasDaLupa::media(m_pixels, m_area.topLeft(), amostra);
    else
        cor = MedidasDaLupa::media(m_tela->le(amostra), amostra.topLeft(), amostra);
    const std::unique_ptr<Lupa> lupa = m_guarda->cedeALupa();
    termina();
    if (cor.isValid())
        Q_EMIT escolhida(cor);
    else
        Q_EMIT cancelada(); // no screen there: nothing to take
}

void CapturaDaTela::mudaZoom(int passos)
{
    const int zoom = MedidasDaLupa::zoomApos(m_zoom, passos);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_configuracao.setZoomCaptura(zoom);
    m_refaz = true;
    acompanha();
}

void CapturaDaTela::mudaAmostra(int lado)
{
    if (lado == m_amostra)
        return;
    m_amostra = lado;
    m_configuracao.setAmostraCaptura(lado);
    m_refaz = true;
    acompanha();
}

bool CapturaDaTela::trataTecla(const QKeyEvent &tecla)
{
    const int passo = tecla.modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint para;
    switch (tecla.key()) {
    case Qt::Key_Escape:
        cancela();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pega(ondeEsta());
        return true;
    case Qt::Key_Left: para = QPoint(-passo, 0); break;
    case Qt::Key_Right: para = QPoint(passo, 0); break;
    case Qt::Key_Up: para = QPoint(0, -passo); break;
    case Qt::Key_Down: para = QPoint(0, passo); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many layouts
        mudaZoom(1);
        return true;
    case Qt::Key_Minus:
        mudaZoom(-1);
        return true;
    case Qt::Key_1: mudaAmostra(1); return true;
    case Qt::Key_3: mudaAmostra(3); return true;
    case Qt::Key_5: mudaAmostra(5); return true;
    default: return true;
    }
    // Through the screen itself: a step is one of its pixels at any scale.
    const QPoint ponteiro = m_tela->ponteiro() + para;
    m_tela->movePonteiro(ponteiro);
    segue(ponteiro);
    return true;
}

bool CapturaDaTela::eventFilter(QObject *, QEvent *event)
{
    if (!m_guarda)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        // Where every move comes as an event, where the event says: asking
        // the platform again would cost a round trip for each move.
        segue(m_tela->avisaMovimentos() ? emDispositivo(static_cast<QMouseEvent *>(event)->globalPosition())
                                        : m_tela->ponteiro());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *clique = static_cast<QMouseEvent *>(event);
        if (clique->button() != Qt::LeftButton) {
            cancela();
            return true;
        }
        pega(emDispositivo(clique->globalPosition()));
        return true;
    }
    case QEvent::Wheel: {
        // A notch is 120; a fine-grained wheel sends parts of one.
        m_restoDaRoda += static_cast<QWheelEvent *>(event)->angleDelta().y();
        const int passos = m_restoDaRoda / 120;
        m_restoDaRoda -= passos * 120;
        if (passos)
            mudaZoom(passos);
        return true;
    }
    case QEvent::ShortcutOverride:
        // Taken here, so that no shortcut of the window acts on it.
        event->accept();
        return true;
    case QEvent::KeyPress:
        return trataTecla(*static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}
