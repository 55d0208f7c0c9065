#pragma once

// The command line, read before any Qt application exists, so that help,
// the version, the converter and every refusal need no display and load no
// platform plugin; only a window run and a pick go on to QApplication.
//
//   mirelto [COR]                       the window, on COR if given
//   mirelto --converter COR|-           the six notations on standard output
//   mirelto --capturar                  those of a colour picked on the screen
//           [--formato NOME|todos]      for either, only one of them, or all seventeen
//   mirelto --paleta ARQUIVO|-          a palette file's colours, one a line
//           [--formato NOME|todos]      in that notation (hex when none)
//           [--exportar SAIDA]          written to SAIDA instead
//   mirelto --extrair IMAGEM            an image's main colours, one a line
//           [--cores N]                 N of them (8 when not given)
//           [--formato NOME|todos]      in that notation (hex when none)
//           [--exportar SAIDA]          written to SAIDA instead
//   mirelto --importar ARQUIVO|-        a palette file into the library
//   mirelto --paletas                   the library's palettes, one a line
//   mirelto --contraste COR FUNDO       the contrast ratio and its verdicts
//   mirelto --visao COR                 the colour as colour-vision deficiencies show it
//   mirelto --help | --help-all | --version

#include "comandoextracao.h"
#include "comandopaleta.h"
#include "conversor.h"
#include "paletas.h"
#include "statusdesaida.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace LinhaDeComando {

// What the environment says about displays.
struct Ambiente
{
    QByteArray plataforma;     // QT_QPA_PLATFORM
    QByteArray display;        // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    // Whether Qt finds its display through those variables, as on X11 and
    // Wayland; elsewhere a desktop is always there.
    bool telaPorVariaveis = true;
};

[[nodiscard]] Ambiente LeAmbiente();

enum class Plataforma {
    ComoEsta, // leave Qt's choice alone
    XWayland, // start on X11 (xcb) through XWayland
    SemTela,  // nothing to open a window on
};

// Where a window run starts, from the environment and the arguments (the
// program's name first). A platform the user named (QT_QPA_PLATFORM,
// -platform) is left alone. With both a Wayland and an X display, X11: there
// "Sempre Visível" and the chooser's screen picker work. With neither (nor
// -display), no display.
[[nodiscard]] Plataforma EscolhePlataforma(const Ambiente &ambiente, const QStringList &argumentos);

// The commands, each with what it needs and nothing more.

// The window, on a colour if one was given, else on the stored one.
struct AbreJanela
{
    std::optional<qint32> cor;
    Plataforma plataforma = Plataforma::ComoEsta;
};

// --converter: one colour, or with "-" those of standard input.
struct Converte
{
    std::optional<qint32> cor; // std::nullopt: standard input
    Conversor::Formato formato;
};

// --capturar: a colour picked on the screen.
struct Captura
{
    Conversor::Formato formato;
    Plataforma plataforma = Plataforma::ComoEsta;
};

// --paleta: the palette's colours on standard output.
struct ListaPaleta
{
    ComandoPaleta::Origem origem;
    Conversor::Formato formato;
};

// --paleta with --exportar: the palette's colours written to a file.
struct ExportaPaleta
{
    ComandoPaleta::Origem origem;
    QString destino;
    Paletas::Formato formatoDoDestino = Paletas::Formato::Txt; // by destino's extension
};

// --extrair: an image's main colours, on standard output or to a file.
struct Extrai
{
    ComandoExtracao::Pedido pedido;
};

// --importar: a palette file added to the library.
struct ImportaPaleta
{
    ComandoPaleta::Origem origem;
};

// --paletas: the library listed.
struct ListaPaletas
{
};

// --contraste COR FUNDO.
struct Contraste
{
    qint32 cor = 0;
    qint32 fundo = 0;
};

// --visao COR.
struct Visao
{
    qint32 cor = 0;
};

// --help, or with Qt's window options --help-all.
struct MostraAjuda
{
    bool completa = false;
};

// --version.
struct MostraVersao
{
};

// What cannot be done: its message, one line for standard error, and the
// exit status.
struct Recusa
{
    int status = StatusDeSaida::UsoErrado;
    QString mensagem;
    // The parser's own words, in English until Qt's translation is loaded.
    bool mensagemDoParser = false;
};

using Comando = std::variant<AbreJanela, Converte, Captura, ListaPaleta, ExportaPaleta, ImportaPaleta, ListaPaletas,
                             Extrai, Contraste, Visao, MostraAjuda, MostraVersao, Recusa>;

struct Pedido
{
    Comando comando;
    QStringList argumentos;                       // as given, the program's name first
    QString programa = QStringLiteral("mirelto"); // the name messages start with
};

// What the arguments (the program's name first) ask for. Never fails: what
// cannot be done comes back as a Recusa.
[[nodiscard]] Pedido Interpreta(const QStringList &argumentos, const Ambiente &ambiente);
[[nodiscard]] Pedido Interpreta(int argc, char **argv);

// Where the window cannot open, the way that needs none: a sentence for the
// end of a message.
[[nodiscard]] QString SemJanelaUse(const QString &programa);

} // namespace LinhaDeComando
