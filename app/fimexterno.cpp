#include "fimexterno.h"

#include <QObject>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mdlMain {

#ifdef Q_OS_UNIX
namespace {

int g_pipe[2] = { -1, -1 };

extern "C" void anotaSinal(int)
{
    const int salvo = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing is lost.
    [[maybe_unused]] const ssize_t escrito = ::write(g_pipe[1], &byte, 1);
    errno = salvo;
}

} // namespace

void aoPedidoDeFim(QObject *contexto, std::function<void()> fim)
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return; // the signals keep their default: the program ends unsaved
    }
    auto *notificador = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, contexto);
    QObject::connect(notificador, &QSocketNotifier::activated, contexto,
                     [notificador, fim = std::move(fim)] {
                         char lixo[64];
                         while (::read(g_pipe[0], lixo, sizeof lixo) > 0) {
                         }
                         // One request ends the program; a second one while
                         // it ends changes nothing.
                         notificador->setEnabled(false);
                         fim();
                     });

    struct sigaction acao = {};
    acao.sa_handler = anotaSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : { SIGTERM, SIGHUP, SIGINT }) {
        // Ignored by whoever started the program (nohup, a shell's
        // background job): it stays ignored, as it would for any program.
        struct sigaction atual = {};
        if (::sigaction(sinal, nullptr, &atual) == 0 && !(atual.sa_flags & SA_SIGINFO)
            && atual.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sinal, &acao, nullptr);
    }
}
#else
void aoPedidoDeFim(QObject *, std::function<void()>)
{
}
#endif

} // namespace mdlMain
