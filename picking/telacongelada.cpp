#include "telacongelada.h"

#include "medidasdalupa.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <vector>

namespace {

// One screen's part of the image, shown on it, full-screen.
class JanelaCongelada final : public QWidget
{
public:
    JanelaCongelada(QScreen *tela, QImage pixels) : QWidget(nullptr, Qt::FramelessWindowHint), m_pixels(std::move(pixels))
    {
        setObjectName(QStringLiteral("telacongelada"));
        setWindowTitle(QStringLiteral("Mirelto: captura"));
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setCursor(Qt::CrossCursor);
        m_pixels.setDevicePixelRatio(tela->devicePixelRatio());
        setScreen(tela);
        setGeometry(tela->geometry());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter pintor(this);
        pintor.setClipRegion(event->region());
        pintor.drawImage(QPoint(0, 0), m_pixels);
    }

private:
    QImage m_pixels;
};

class TelaCongelada final : public QObject, public AcessoATela
{
public:
    explicit TelaCongelada(const QImage &desktop)
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        QRect todas;
        for (const QScreen *tela : screens)
            todas |= tela->geometry();
        const qreal razao = todas.isEmpty() ? 1.0 : qreal(desktop.width()) / todas.width();
        for (QScreen *tela : screens) {
            const QRect logica = tela->geometry().translated(-todas.topLeft());
            const QRect naImagem(QPoint(int(std::lround(logica.x() * razao)), int(std::lround(logica.y() * razao))),
                                 QSize(int(std::lround(logica.width() * razao)),
                                       int(std::lround(logica.height() * razao))));
            const QSize dispositivo =
                MedidasDaLupa::telaEmDispositivo(tela->geometry(), tela->devicePixelRatio()).size();
            // Outside the image the screen stays black, read as it shows.
            QImage pixels(dispositivo, QImage::Format_RGB32);
            pixels.fill(Qt::black);
            QImage parte = desktop.copy(naImagem).convertToFormat(QImage::Format_RGB32);
            // Only a screen of another scale than the image's is resampled.
            if (parte.size() != dispositivo)
                parte = parte.scaled(dispositivo, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            QPainter(&pixels).drawImage(0, 0, parte);
            m_telas.push_back({ tela, pixels, std::make_unique<JanelaCongelada>(tela, pixels) });
        }
        // Where Qt last saw the pointer; the windows tell better once shown.
        const QPoint logico = QCursor::pos();
        const QScreen *sob = QGuiApplication::screenAt(logico);
        m_ponteiro = sob ? MedidasDaLupa::paraDispositivo(logico, sob->geometry(), sob->devicePixelRatio())
                         : telaEm(QPoint()).dispositivo.center();
    }

    ~TelaCongelada() override
    {
        // The magnifier is its capture's to delete, not its window's.
        if (m_lupa)
            m_lupa->setParent(nullptr);
    }

    QPoint ponteiro() override { return m_ponteiro; }
    // No program moves the pointer on Wayland: the magnifier's centre moves
    // over the image, and the pointer's next move brings it back.
    void movePonteiro(QPoint ponto) override { m_ponteiro = ponto; }

    QWindow *janelaDaLupa(QWidget &lupa) override
    {
        if (m_telas.empty())
            return AcessoATela::janelaDaLupa(lupa);
        m_lupa = &lupa;
        QWidget *primeira = m_telas.front().janela.get();
        lupa.setParent(primeira, Qt::Widget);
        primeira->winId();
        return primeira->windowHandle();
    }

    void moveLupa(QWidget &lupa, QPoint canto, const Tela &tela) override
    {
        for (const Parte &parte : m_telas) {
            QWidget *janela = parte.janela.get();
            if (parte.tela->geometry() != tela.logica)
                continue;
            if (lupa.parentWidget() != janela) {
                const bool visivel = lupa.isVisible() || m_presa;
                lupa.setParent(janela, Qt::Widget);
                lupa.setVisible(visivel);
            }
            lupa.move((MedidasDaLupa::paraLogico(canto, tela.logica, tela.razao) - tela.logica.topLeft()).toPoint());
            lupa.raise();
            return;
        }
    }

    // Nothing to hold: the windows cover every screen, and the compositor
    // gives the pointer and the keyboard to them.
    bool prende(QWindow *janela) override
    {
        m_anfitria = janela;
        m_presa = true;
        for (const Parte &parte : m_telas) {
            parte.janela->showFullScreen();
            QWindow *nativa = parte.janela->windowHandle();
            // Ahead of the capture's filter, which takes the events.
            nativa->removeEventFilter(this);
            nativa->installEventFilter(this);
        }
        const Tela onde = telaEm(m_ponteiro);
        for (const Parte &parte : m_telas) {
            if (parte.tela->geometry() == onde.logica)
                parte.janela->activateWindow();
        }
        return true;
    }

    void solta(QWindow *) override
    {
        m_presa = false;
        for (const Parte &parte : m_telas) {
            if (QWindow *nativa = parte.janela->windowHandle())
                nativa->removeEventFilter(this);
            parte.janela->hide();
        }
    }

protected:
    QImage lePixels(const QRect &area) override
    {
        QImage imagem(area.size(), QImage::Format_RGB32);
        imagem.fill(Qt::black);
        QPainter pintor(&imagem);
        for (const Parte &parte : m_telas) {
            const QRect dispositivo =
                MedidasDaLupa::telaEmDispositivo(parte.tela->geometry(), parte.tela->devicePixelRatio());
            const QRect comum = area.intersected(dispositivo);
            if (!comum.isEmpty())
                pintor.drawImage(comum.topLeft() - area.topLeft(), parte.pixels,
                                 comum.translated(-dispositivo.topLeft()));
        }
        return imagem;
    }

    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            segue(static_cast<QMouseEvent *>(event)->globalPosition());
            break;
        case QEvent::Enter:
            // Where the pointer was when the window came under it: no
            // capture's business beyond that.
            segue(static_cast<QEnterEvent *>(event)->globalPosition());
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            break;
        case QEvent::Close:
            // The compositor closing a frozen window gives the pick up, as
            // Escape does; the capture takes the windows away.
            if (m_anfitria && m_presa) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(m_anfitria, &escape);
            }
            event->ignore();
            return true;
        default:
            return false;
        }
        // The capture listens on one window: the others' input goes there.
        if (objeto != m_anfitria && m_anfitria) {
            QCoreApplication::sendEvent(m_anfitria, event);
            return true;
        }
        return false;
    }

private:
    void segue(QPointF global)
    {
        if (const QScreen *tela = QGuiApplication::screenAt(global.toPoint()))
            m_ponteiro = MedidasDaLupa::paraDispositivo(global, tela->geometry(), tela->devicePixelRatio());
    }

    struct Parte
    {
        QScreen *tela;
        QImage pixels;
        std::unique_ptr<JanelaCongelada> janela;
    };

    std::vector<Parte> m_telas;
    QPointer<QWidget> m_lupa;
    QPointer<QWindow> m_anfitria;
    QPoint m_ponteiro;
    bool m_presa = false;
};

} // namespace

std::unique_ptr<AcessoATela> criaTelaCongelada(const QImage &desktop)
{
    return std::make_unique<TelaCongelada>(desktop);
}
