#include "acessoatela.h"

#include "medidasdalupa.h"

#if MIRELTO_PICKING_X11
#include "acessox11.h"
#endif

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstring>

AcessoATela::~AcessoATela() = default;

bool AcessoATela::prende(QWindow *janela)
{
    if (!janela->setKeyboardGrabEnabled(true))
        return false;
    if (!janela->setMouseGrabEnabled(true)) {
        janela->setKeyboardGrabEnabled(false);
        return false;
    }
    return true;
}

void AcessoATela::solta(QWindow *janela)
{
    janela->setMouseGrabEnabled(false);
    janela->setKeyboardGrabEnabled(false);
}

QWindow *AcessoATela::janelaDaLupa(QWidget &lupa)
{
    lupa.winId();
    return lupa.windowHandle();
}

void AcessoATela::moveLupa(QWidget &lupa, QPoint canto, const Tela &tela)
{
    lupa.move(MedidasDaLupa::paraLogico(canto, tela.logica, tela.razao).toPoint());
}

QList<AcessoATela::Tela> AcessoATela::telas() const
{
    QList<QScreen *> screens = QGuiApplication::screens();
    QList<Tela> telas;
    telas.reserve(screens.size());
    for (const QScreen *tela : std::as_const(screens))
        telas.append({ MedidasDaLupa::telaEmDispositivo(tela->geometry(), tela->devicePixelRatio()), tela->geometry(),
                       tela->devicePixelRatio() });
    return telas;
}

AcessoATela::Tela AcessoATela::telaEm(QPoint ponto) const
{
    const QList<Tela> todas = telas();
    for (const Tela &tela : todas) {
        if (tela.dispositivo.contains(ponto))
            return tela;
    }
    return todas.isEmpty() ? Tela() : todas.constFirst();
}

QImage AcessoATela::le(const QRect &area)
{
    QRegion naTela;
    for (const Tela &tela : telas())
        naTela += tela.dispositivo;
    QImage imagem(area.size(), QImage::Format_ARGB32);
    if (imagem.isNull())
        return {};
    imagem.fill(Qt::transparent);
    // Side by side, two screens' pixels are read at once.
    const QRect lido = area.intersected(naTela.boundingRect());
    if (lido.isEmpty())
        return imagem;
    const QImage pixels = lePixels(lido);
    if (pixels.size() != lido.size())
        return {};
    for (const QRect &parte : naTela.intersected(lido)) {
        const QImage opaca = pixels.copy(parte.translated(-lido.topLeft())).convertToFormat(QImage::Format_ARGB32);
        const QPoint destino = parte.topLeft() - area.topLeft();
        for (int y = 0; y < opaca.height(); ++y)
            std::memcpy(imagem.scanLine(destino.y() + y) + destino.x() * 4, opaca.constScanLine(y),
                        size_t(opaca.width()) * 4);
    }
    return imagem;
}

namespace {

// Qt's own view of the screen, in logical pixels: exact at a scale of 1.
class AcessoQt final : public AcessoATela
{
public:
    QPoint ponteiro() override
    {
        const QPoint logico = QCursor::pos();
        QScreen *tela = QGuiApplication::screenAt(logico);
        if (!tela)
            return logico;
        return MedidasDaLupa::paraDispositivo(logico, tela->geometry(), tela->devicePixelRatio());
    }

    void movePonteiro(QPoint ponto) override
    {
        const Tela tela = telaEm(ponto);
        QCursor::setPos(MedidasDaLupa::paraLogico(ponto, tela.logica, tela.razao).toPoint());
    }

protected:
    // Each screen's part by itself: Qt grabs one screen at a time.
    QImage lePixels(const QRect &area) override
    {
        QImage imagem(area.size(), QImage::Format_RGB32);
        imagem.fill(Qt::black);
        QPainter pintor(&imagem);
        for (QScreen *screen : QGuiApplication::screens()) {
            const qreal razao = screen->devicePixelRatio();
            const QRect parte = area.intersected(MedidasDaLupa::telaEmDispositivo(screen->geometry(), razao));
            if (parte.isEmpty())
                continue;
            const QPointF canto = MedidasDaLupa::paraLogico(parte.topLeft(), screen->geometry(), razao)
                - screen->geometry().topLeft();
            QImage pixels = screen->grabWindow(0, int(canto.x()), int(canto.y()),
                                               qMax(1, int(std::ceil(parte.width() / razao))),
                                               qMax(1, int(std::ceil(parte.height() / razao))))
                                .toImage();
            if (pixels.isNull())
                return {};
            pixels.setDevicePixelRatio(1);
            if (pixels.size() != parte.size())
                pixels = pixels.scaled(parte.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            pintor.drawImage(parte.topLeft() - area.topLeft(), pixels);
        }
        return imagem;
    }
};

} // namespace

std::unique_ptr<AcessoATela> criaAcessoATela()
{
#if MIRELTO_PICKING_X11
    if (QGuiApplication::platformName() == u"xcb") {
        if (std::unique_ptr<AcessoATela> x11 = criaAcessoX11())
            return x11;
    }
#endif
    return std::make_unique<AcessoQt>();
}
