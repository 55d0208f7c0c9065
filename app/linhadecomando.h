#pragma once

// The command line. It is read before any Qt application object exists, so
// that help, the version, the converter and every refusal need no display
// and load no platform plugin; only a window run and a pick go on to
// QApplication.
//
//   mirelto [COR]                       the window, on COR if given
//   mirelto --converter COR|-           the six notations on standard output
//   mirelto --capturar                  those of a colour picked on the screen
//           [--formato NOME|todos]      for either, only one of them, or all thirteen
//   mirelto --paleta ARQUIVO|-          a palette file's colours, one a line
//           [--formato NOME|todos]      in that notation (hex when none)
//           [--exportar SAIDA]          written to SAIDA instead
//   mirelto --contraste COR FUNDO       the contrast ratio and its verdicts
//   mirelto --visao COR                 the colour as colour-vision deficiencies show it
//   mirelto --help | --help-all | --version

#include "conversor.h"
#include "notacoes.h"
#include "paletas.h"
#include "statusdesaida.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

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

enum class Acao { AbreJanela, Converte, Captura, ListaPaleta, ExportaPaleta, Contraste, Visao, MostraAjuda,
                  MostraVersao, Recusa };

struct Pedido
{
    Acao acao = Acao::AbreJanela;
    QStringList argumentos;                   // as given, the program's name first
    QString programa = QStringLiteral("mirelto"); // the name messages start with
    std::optional<qint32> cor;                // AbreJanela on a colour; Converte of one colour; Contraste, Visao
    std::optional<qint32> fundo;              // Contraste: the background
    bool entradaPadrao = false;               // Converte, ListaPaleta, ExportaPaleta: from standard input ("-")
    Conversor::Formato formato;               // Converte, Captura, ListaPaleta: --formato
    QString paleta;                           // ListaPaleta, ExportaPaleta: the file read, unless entradaPadrao
    Paletas::Formato formatoDaPaleta = Paletas::Formato::Txt; // its format, by its extension
    QString exportar;                         // ExportaPaleta: the file written
    Paletas::Formato formatoDaExportacao = Paletas::Formato::Txt; // its format, by its extension
    bool ajudaCompleta = false;               // MostraAjuda: --help-all, with Qt's window options
    Plataforma plataforma = Plataforma::ComoEsta; // AbreJanela, Captura
    int status = StatusDeSaida::Ok;                   // Recusa: the exit status
    QString mensagem;                         // Recusa: for standard error, one line
    bool mensagemDoParser = false;            // Recusa: the parser's own words, in English until translated
};

// What the arguments (the program's name first) ask for. Never fails: what
// cannot be done comes back as a Recusa with its message and status.
[[nodiscard]] Pedido Interpreta(const QStringList &argumentos, const Ambiente &ambiente);
[[nodiscard]] Pedido Interpreta(int argc, char **argv);

// Carries out a Pedido that needs no display, on the standard streams, and
// returns the exit status: for help and the version as for the converter, 1
// when the output cannot be written. Help and the parser's refusals build a
// QCoreApplication for Qt's pt-BR texts; a conversion builds none.
[[nodiscard]] int Atende(const Pedido &pedido);

// Around the QApplication of a window run or a pick: PreparaTela starts the
// platform the Pedido chose and, until TelaAberta, turns Qt's fatal "no
// platform plugin could be initialized" (a display that does not answer)
// into a Portuguese message and exit status 1 instead of an abort. From
// PreparaTela on, Qt's own messages reach standard error with the control
// characters of what they repeat (-platform, -display, -style) shown as
// codes.
void PreparaTela(const Pedido &pedido);
void TelaAberta();

} // namespace LinhaDeComando
