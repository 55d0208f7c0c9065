// bench_converter: mirelto's converter timed from process start to exit
// against bare Qt programs linked to the same libraries, runs interleaved so
// that drift of the machine falls on all alike.
//
//   bench_converter [--smoke] [--runs N] MIRELTO BARE_CORE BARE_ECHO
//
// One colour (mirelto --converter 33023) is set against BARE_CORE, which
// only builds a QCoreApplication; the batch of 100,000 colours through
// standard input (six-line blocks, and --formato hex) against BARE_ECHO,
// which reads the same lines and writes them back, and 100,000 colours in
// CSS Color 4's forms through --formato hex; the contrast of two
// colours (mirelto --contraste '#777777' white, with its suggestion) against
// the one colour converted. Output goes to
// /dev/null. Prints the medians, the ratios with their targets, and the
// peak resident memory of the batch for 100,000 and 1,000,000 lines.
//
// Every program's output is checked once against what it must write. With
// --smoke the runs are few and no figure is judged: the run fails only when
// a program fails or writes the wrong thing.

#include "notacoes.h"

#include <QString>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Medida
{
    double ms = 0;
    long picoKb = 0;
};

struct Caso
{
    std::string nome;
    std::vector<std::string> argumentos;
    std::string entrada; // a file, or empty for /dev/null
    std::vector<double> tempos;
};

[[noreturn]] void falha(const std::string &texto)
{
    std::fprintf(stderr, "bench_converter: %s\n", texto.c_str());
    std::exit(1);
}

// Runs a program to its end with stdin from entrada and stdout to saida.
Medida roda(const std::vector<std::string> &argumentos, const std::string &entrada, const std::string &saida)
{
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 0, entrada.empty() ? "/dev/null" : entrada.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char *> argv;
    for (const std::string &a : argumentos)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point inicio = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ) != 0)
        falha("cannot start " + argumentos[0]);
    int status = 0;
    rusage uso{};
    if (wait4(pid, &status, 0, &uso) != pid)
        falha("lost " + argumentos[0]);
    const Clock::time_point fim = Clock::now();
    posix_spawn_file_actions_destroy(&acoes);

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string linha;
        for (const std::string &a : argumentos)
            linha += a + ' ';
        falha("failed (status " + std::to_string(status) + "): " + linha);
    }
    return { std::chrono::duration<double, std::milli>(fim - inicio).count(), uso.ru_maxrss };
}

std::string le(const std::string &arquivo)
{
    std::ifstream in(arquivo, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void grava(const std::string &arquivo, const std::string &texto)
{
    std::ofstream out(arquivo, std::ios::binary);
    out << texto;
    if (!out)
        falha("cannot write " + arquivo);
}

std::string texto(Notacoes::TextoCor t) { return t.toString().toStdString(); }

// A palette in every notation the converter reads, now and then a system
// colour or a CSS name, always the same for a given count.
std::string paleta(int linhas)
{
    static const char *const nomes[] = { "orange", "navy", "teal", "gold", "tomato" };
    quint64 estado = 0x9E3779B97F4A7C15u;
    std::string resultado;
    resultado.reserve(size_t(linhas) * 14);
    for (int i = 0; i < linhas; ++i) {
        estado = estado * 6364136223846793005u + 1442695040888963407u;
        const quint64 bits = estado >> 16;
        qint32 cor = qint32(bits & 0xFFFFFF);
        if ((bits >> 24) % 16 == 0)
            cor = qint32(0x80000000u | quint32((bits >> 28) % 31));
        const int escolha = int((bits >> 32) % 7);
        if (escolha == 6)
            resultado += nomes[(bits >> 36) % 5];
        else
            resultado += texto(Notacoes::EscreveCor(cor, Notacoes::NotacoesPrincipais[size_t(escolha)]));
        resultado += '\n';
    }
    return resultado;
}

// The same count of colours in CSS Color 4's forms that the reader's fast
// paths leave to its full one: rgb() with blanks and percentages, opaque
// alphas, lab, lch, oklab, oklch (some outside sRGB, to be gamut mapped),
// color() in several spaces, calc() and none.
std::string paletaCss(int linhas)
{
    quint64 estado = 0xD1B54A32D192ED03u;
    std::string resultado;
    resultado.reserve(size_t(linhas) * 32);
    char linha[96];
    const auto sorteia = [&estado](double maximo) {
        estado = estado * 6364136223846793005u + 1442695040888963407u;
        return double((estado >> 11) % 1000001) / 1000000.0 * maximo;
    };
    for (int i = 0; i < linhas; ++i) {
        const double a = sorteia(1), b = sorteia(1), c = sorteia(1);
        switch (i % 10) {
        case 0: std::snprintf(linha, sizeof linha, "rgb(%.0f %.0f %.0f)", a * 255, b * 255, c * 255); break;
        case 1: std::snprintf(linha, sizeof linha, "rgba(%.1f%%, %.1f%%, %.1f%%, 1)", a * 100, b * 100, c * 100); break;
        case 2: std::snprintf(linha, sizeof linha, "hsl(%.1fdeg %.1f%% %.1f%% / 100%%)", a * 360, b * 100, c * 100); break;
        case 3: std::snprintf(linha, sizeof linha, "lab(%.2f%% %.2f %.2f)", a * 100, b * 160 - 80, c * 160 - 80); break;
        case 4: std::snprintf(linha, sizeof linha, "lch(%.2f %.2f %.1f)", a * 100, b * 100, c * 360); break;
        case 5: std::snprintf(linha, sizeof linha, "oklab(%.3f %.3f %.3f)", a, b * 0.5 - 0.25, c * 0.5 - 0.25); break;
        case 6: std::snprintf(linha, sizeof linha, "oklch(%.1f%% %.3f %.1f)", a * 100, b * 0.4, c * 360); break;
        case 7: std::snprintf(linha, sizeof linha, "color(display-p3 %.4f %.4f %.4f)", a, b, c); break;
        case 8: std::snprintf(linha, sizeof linha, "color(rec2020 %.4f %.4f %.4f / 1)", a, b, c); break;
        default: std::snprintf(linha, sizeof linha, "rgb(calc(%.0f + 10) none %.0f)", a * 200, c * 255); break;
        }
        resultado += linha;
        resultado += '\n';
    }
    return resultado;
}

// What the converter must write for an input, by the reader and writers it
// is built from.
std::string esperado(const std::string &entrada, bool soHex)
{
    std::string resultado;
    std::istringstream linhas(entrada);
    std::string linha;
    bool primeiro = true;
    while (std::getline(linhas, linha)) {
        const std::optional<qint32> cor = Notacoes::LeCor(QString::fromStdString(linha), Notacoes::Leitura::Geral);
        if (!cor)
            falha("the palette has a line that is no colour: " + linha);
        if (soHex) {
            resultado += texto(Notacoes::EscreveCor(*cor, Notacoes::Notacao::Hex)) + '\n';
            continue;
        }
        if (!primeiro)
            resultado += '\n';
        primeiro = false;
        for (Notacoes::Notacao n : Notacoes::NotacoesPrincipais)
            resultado += Notacoes::NomeDaNotacao(n).toString().toStdString() + ": " + texto(Notacoes::EscreveCor(*cor, n)) + '\n';
    }
    return resultado;
}

// The peak memory of a run of caso with stdin from entrada, in MiB.
double picoMiB(const Caso &caso, const std::string &entrada)
{
    std::vector<std::string> comando = { "/proc/self/exe", "--pico", entrada };
    comando.insert(comando.end(), caso.argumentos.begin(), caso.argumentos.end());
    char modelo[] = "/tmp/mirelto-pico.XXXXXX";
    const int fd = mkstemp(modelo);
    if (fd < 0)
        falha("no temporary file");
    close(fd);
    roda(comando, "", modelo);
    const double kib = std::atof(le(modelo).c_str());
    std::remove(modelo);
    return kib / 1024.0;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

const char *veredito(bool cumprido) { return cumprido ? "met" : "MISSED"; }

} // namespace

int main(int argc, char *argv[])
{
    // bench_converter --pico FILE PROGRAM ARGS...: the peak resident memory
    // of one run, in KiB. The kernel counts into a child's peak the memory of
    // the process that started it, so the main benchmark, which holds whole
    // outputs, asks this small process of its own to start the run.
    if (argc > 3 && std::strcmp(argv[1], "--pico") == 0) {
        const std::vector<std::string> comando(argv + 3, argv + argc);
        std::printf("%ld\n", roda(comando, argv[2], "/dev/null").picoKb);
        return 0;
    }

    bool smoke = false;
    int runs = 31;
    std::vector<std::string> programas;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--smoke")
            smoke = true;
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            programas.push_back(a);
    }
    if (programas.size() != 3) {
        std::fprintf(stderr, "usage: bench_converter [--smoke] [--runs N] MIRELTO BARE_CORE BARE_ECHO\n");
        return 2;
    }
    if (smoke)
        runs = 3;
    const std::string &mirelto = programas[0];
    const int linhas = 100000;

    char modelo[] = "/tmp/mirelto-converter.XXXXXX";
    const char *pasta = mkdtemp(modelo);
    if (!pasta)
        falha("no temporary folder");
    const std::string dir = pasta;
    const std::string entrada = dir + "/paleta.txt";
    const std::string saida = dir + "/saida.txt";
    const std::string palette = paleta(linhas);
    grava(entrada, palette);
    const std::string entradaCss = dir + "/paleta-css.txt";
    const std::string paletteCss = paletaCss(linhas);
    grava(entradaCss, paletteCss);
    // The converter needs no display; none is offered.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");

    // In each round a case runs right after the one before it here, and a
    // run just after the palette's large ones comes out slower: the two
    // single colours follow small runs alike.
    std::vector<Caso> casos = {
        { "bare_core", { programas[1] }, "", {} },
        { "mirelto --converter 33023", { mirelto, "--converter", "33023" }, "", {} },
        { "mirelto --contraste '#777777' white", { mirelto, "--contraste", "#777777", "white" }, "", {} },
        { "bare_echo < palette", { programas[2] }, entrada, {} },
        { "mirelto --converter - < palette", { mirelto, "--converter", "-" }, entrada, {} },
        { "mirelto --converter --formato hex -", { mirelto, "--converter", "--formato", "hex", "-" }, entrada, {} },
        { "mirelto --converter --formato hex - < css", { mirelto, "--converter", "--formato", "hex", "-" }, entradaCss, {} },
    };
    const std::string esperados[] = {
        "",
        esperado("33023\n", false),
        "contraste: 4,47:1\ntexto normal AA: não passa\ntexto normal AAA: não passa\n"
        "texto grande AA: passa\ntexto grande AAA: não passa\nelementos gráficos: passa\n"
        "apca: Lc 71,1\n"
        "sugestão: #767676\n",
        palette,
        esperado(palette, false),
        esperado(palette, true),
        esperado(paletteCss, true),
    };

    // Once each with the output kept and checked; this also warms the caches.
    for (size_t i = 0; i < casos.size(); ++i) {
        roda(casos[i].argumentos, casos[i].entrada, saida);
        if (le(saida) != esperados[i])
            falha("wrong output from " + casos[i].nome);
    }

    for (int r = 0; r < runs; ++r) {
        // Each round in another order.
        for (size_t k = 0; k < casos.size(); ++k) {
            Caso &caso = casos[(k + size_t(r)) % casos.size()];
            caso.tempos.push_back(roda(caso.argumentos, caso.entrada, "/dev/null").ms);
        }
    }

    std::vector<double> med;
    for (const Caso &caso : casos) {
        med.push_back(mediana(caso.tempos));
        if (med.back() <= 0)
            falha("no time measured for " + caso.nome);
    }

    const double uma = med[1] / med[0];
    const double contraste = med[2] / med[1];
    const double blocos = med[4] / med[3];
    const double hex = med[5] / med[3];
    std::printf("Converter, process start to exit, %d runs each, interleaved (medians); the palette has %d lines\n",
                runs, linhas);
    for (size_t i = 0; i < casos.size(); ++i)
        std::printf("  %-40s %8.2f ms\n", casos[i].nome.c_str(), med[i]);
    std::printf("  one colour / bare_core:             %.3f (target at most 1.25: %s)\n", uma,
                smoke ? "not judged" : veredito(uma <= 1.25));
    // No more than the converter: both run the same instructions but for
    // about 0.4 %; the margin is the machine's noise.
    std::printf("  contraste / one colour converted:   %.3f (target at most 1.05: %s)\n", contraste,
                smoke ? "not judged" : veredito(contraste <= 1.05));
    std::printf("  palette in blocks / bare_echo:      %.3f (target at most 2: %s)\n", blocos,
                smoke ? "not judged" : veredito(blocos <= 2));
    std::printf("  palette in hex / bare_echo:         %.3f (target at most 2: %s)\n", hex,
                smoke ? "not judged" : veredito(hex <= 2));
    // The CSS forms go through the full reader; a figure to watch, no target.
    std::printf("  css palette in hex / bare_echo:     %.3f (%.2f us a line beyond the hex palette's)\n",
                med[6] / med[3], (med[6] - med[5]) * 1000.0 / linhas);

    if (!smoke) {
        const std::string grande = dir + "/paleta-grande.txt";
        {
            std::ofstream out(grande, std::ios::binary);
            for (int i = 0; i < 10; ++i)
                out << palette;
        }
        std::printf("Peak resident memory (MiB)          %10d lines %10d lines\n", linhas, linhas * 10);
        const auto pico = [&](const Caso &caso) {
            std::printf("  %-34s %10.1f %16.1f\n", caso.nome.c_str(), picoMiB(caso, entrada),
                        picoMiB(caso, grande));
        };
        pico(casos[3]);
        pico(casos[4]);
        std::remove(grande.c_str());
    }

    std::remove(entrada.c_str());
    std::remove(entradaCss.c_str());
    std::remove(saida.c_str());
    rmdir(dir.c_str());
    return 0;
}
