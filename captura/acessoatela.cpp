/*
 * Works in device pixels on top of Qt, whose screen geometry and pointer are in logical ones.
 * telaEm() finds the screen of a device point, and the Qt implementation uses its geometry and
 * scale to move the pointer and read pixels. The factory prefers direct X11 access and falls back
 * to Qt. A successful prende() keeps both grabs until solta().
 */
#include "acessoatela.h"

#include "calculos.h"

#if MIRELTO_CAPTURA_X11
#include "acessox11.h"
#endif

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cmath>

AcessoATela::~AcessoATela() = default;

bool AcessoATela::prende(QWindow *janela)
{
    if (!janela->setKeyboardGrabEnabled(true))
        return false;
    if (!janela->setMouseGrabEnabled(true)) {
        // The keyboard is already held here, so it must be let go for a failure to leave nothing
        // held.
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

AcessoATela::Tela AcessoATela::telaEm(QPoint ponto) const
{
    const QList<QScreen *> telas = QGuiApplication::screens();
    QScreen *achada = QGuiApplication::primaryScreen();
    for (QScreen *tela : telas) {
        // Scales can differ between screens, so each is converted with its own; the first match
        // wins.
        if (Captura::telaEmDispositivo(tela->geometry(), tela->devicePixelRatio()).contains(ponto)) {
            achada = tela;
            break;
        }
    }
    // Without any screen the rectangles are empty and the scale is 1.0.
    if (!achada)
        return {};
    return { Captura::telaEmDispositivo(achada->geometry(), achada->devicePixelRatio()), achada->geometry(),
             achada->devicePixelRatio() };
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
        return Captura::paraDispositivo(logico, tela->geometry(), tela->devicePixelRatio());
    }

    void movePonteiro(QPoint ponto) override
    {
        const Tela tela = telaEm(ponto);
        QCursor::setPos(Captura::paraLogico(ponto, tela.logica, tela.razao).toPoint());
    }

    QImage le(const QRect &area) override
    {
        const Tela tela = telaEm(area.center());
        QScreen *screen = QGuiApplication::screenAt(tela.logica.center());
        if (!screen || area.isEmpty())
            return {};
        // grabWindow() counts from the screen's own corner, not the desktop's.
        const QPointF canto = Captura::paraLogico(area.topLeft(), tela.logica, tela.razao) - tela.logica.topLeft();
        // Sizes round up to cover the area: 15 device pixels at scale 2 ask for 8 logical ones.
        const QPixmap pixels =
            screen->grabWindow(0, int(canto.x()), int(canto.y()), qMax(1, int(std::ceil(area.width() / tela.razao))),
                               qMax(1, int(std::ceil(area.height() / tela.razao))));
        QImage imagem = pixels.toImage().convertToFormat(QImage::Format_RGB32);
        if (imagem.isNull())
            return {};
        // Nearest-pixel scaling restores the requested size without blending colours.
        if (imagem.size() != area.size())
            imagem = imagem.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return imagem;
    }
};

} // namespace

std::unique_ptr<AcessoATela> criaAcessoATela()
{
#if MIRELTO_CAPTURA_X11
    if (QGuiApplication::platformName() == u"xcb") {
        // A null result falls through to Qt.
        if (std::unique_ptr<AcessoATela> x11 = criaAcessoX11())
            return x11;
    }
#endif
    return std::make_unique<AcessoQt>();
}
