#include "fabricadecaptura.h"

#include "capturacongelada.h"
#include "capturadatela.h"
#include "sondadoportal.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

FabricaDeCaptura &fabricaDeTestes()
{
    static FabricaDeCaptura fabrica;
    return fabrica;
}

} // namespace

bool sessaoWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

bool capturaDisponivel()
{
    if (fabricaDeTestes())
        return true;
    return !sessaoWayland() || sondaDoPortal()->disponivel();
}

Captura *criaCaptura(QWidget *janela, Configuracao &configuracao)
{
    if (const FabricaDeCaptura &fabrica = fabricaDeTestes())
        return fabrica(janela);
    if (sessaoWayland())
        return new CapturaCongelada(janela, configuracao);
    return new CapturaDaTela(janela, configuracao);
}

void instalaFabricaDeCaptura(FabricaDeCaptura fabrica)
{
    fabricaDeTestes() = std::move(fabrica);
}
