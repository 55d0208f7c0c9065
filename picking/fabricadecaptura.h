#pragma once

// Which capture this session gets, and whether it gets one: the one place
// that chooses between CapturaDaTela and CapturaCongelada, and the hook
// through which tests choose instead.

#include <functional>

class Captura;
class Configuracao;
class QWidget;

// Whether this is a Wayland session: WAYLAND_DISPLAY set, XDG_SESSION_TYPE
// "wayland", or Qt on Wayland itself.
[[nodiscard]] bool sessaoWayland();

// Whether the screen can be read here: always outside a Wayland session; in
// one once the portal has said it can pick. It never waits: until the portal
// answers it is false, and sondaDoPortal()->respondeu() tells the answer.
[[nodiscard]] bool capturaDisponivel();

// The capture for this session, owned by `janela`, which may be null (a
// capture with no window of the program's); `configuracao` outlives it.
[[nodiscard]] Captura *criaCaptura(QWidget *janela, Configuracao &configuracao);

// Tests choose the capture themselves; an empty function brings back the
// platform's own.
using FabricaDeCaptura = std::function<Captura *(QWidget *janela)>;
void instalaFabricaDeCaptura(FabricaDeCaptura fabrica);
