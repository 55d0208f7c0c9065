#include "fluxospadrao.h"

#include "statusdesaida.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#endif

namespace FluxosPadrao {

void AbreOsFechados([[maybe_unused]] const char *programa)
{
#ifdef Q_OS_UNIX
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, since those below are open.
        const int aberto = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
        if (aberto == fd)
            continue;
        if (aberto >= 0)
            ::close(aberto);
        // Going on would let the next file take the number.
        const char *barra = programa ? std::strrchr(programa, '/') : nullptr;
        const std::string mensagem = std::string(barra ? barra + 1 : (programa && *programa ? programa : "mirelto"))
            + ": não foi possível abrir /dev/null no lugar do descritor " + std::to_string(fd)
            + ", que estava fechado.\n";
        [[maybe_unused]] const ssize_t escrito = ::write(2, mensagem.data(), mensagem.size());
        std::_Exit(StatusDeSaida::FalhaDeEntradaOuSaida);
    }
#endif
}

} // namespace FluxosPadrao
