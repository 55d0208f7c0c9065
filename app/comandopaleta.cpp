#include "comandopaleta.h"

#include "bibliotecapaletas.h"
#include "citacao.h"
#include "conversor.h"
#include "filebytes.h"
#include "statusdesaida.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

namespace ComandoPaleta {
namespace {

// Messages name files by the names given, which may hold a terminal's
// control characters: those are shown as codes, line by line. A path may be
// long, and is shown whole up to the longest that the system takes.
void escreve(std::FILE *arquivo, const QString &texto)
{
    constexpr qsizetype MaisLongo = 8192;
    const QByteArray bytes = Citacao::MostravelPorLinha(texto, MaisLongo).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), arquivo);
}

// What a reading skipped or dropped, a line each, every line starting
// with `onde`.
QString notas(const Paletas::PaletaLida &lida, const QString &onde)
{
    QString mensagens;
    for (const Paletas::Problema &aviso : lida.avisos)
        mensagens += onde + aviso.texto() + QStringLiteral(".\n");
    for (const Paletas::Problema &problema : lida.problemas)
        mensagens += onde + problema.texto() + QStringLiteral(".\n");
    if (lida.ignoradas > lida.problemas.size())
        mensagens += onde + QStringLiteral("e mais %1 entradas ignoradas.\n").arg(lida.ignoradas - lida.problemas.size());
    if (lida.semTransparencia > 0)
        mensagens += onde + (lida.semTransparencia == 1
                                 ? QStringLiteral("1 cor perdeu a transparência, que uma paleta não guarda.\n")
                                 : QStringLiteral("%1 cores perderam a transparência, que uma paleta não guarda.\n")
                                       .arg(lida.semTransparencia));
    return mensagens;
}

// Reads the palette and names on erros what it could not: std::nullopt
// when nothing was read. *status becomes EntradaRecusada when anything was
// refused.
std::optional<Paletas::PaletaLida> le(const Origem &origem, std::FILE *erros, const QString &programa, int &status)
{
    const Runtime::FileBytes bytes =
        origem.entradaPadrao ? Runtime::ReadStandardInput() : Runtime::ReadFileBytes(origem.arquivo);
    if (!bytes.bytes) {
        escreve(erros, QStringLiteral("%1: %2\n").arg(programa, Conversor::EmMinuscula(bytes.error)));
        status = StatusDeSaida::EntradaRecusada;
        return std::nullopt;
    }
    const Paletas::Formato formato = origem.entradaPadrao ? Paletas::FormatoDoConteudo(*bytes.bytes) : origem.formato;
    Paletas::PaletaLida lida = Paletas::LePaleta(*bytes.bytes, formato);
    const QString onde = QStringLiteral("%1: %2: ")
                             .arg(programa, origem.entradaPadrao ? QStringLiteral("entrada padrão")
                                                                 : QDir::toNativeSeparators(origem.arquivo));
    if (lida.erro) {
        escreve(erros, onde + lida.erro->texto() + QStringLiteral(".\n"));
        status = StatusDeSaida::EntradaRecusada;
        return std::nullopt;
    }
    escreve(erros, notas(lida, onde));
    status = lida.ignoradas > 0 ? StatusDeSaida::EntradaRecusada : StatusDeSaida::Ok;
    return lida;
}

} // namespace

int ListaPaleta(const Origem &origem, Conversor::Formato formato, std::FILE *saida, std::FILE *erros,
                const QString &programa)
{
    int status = StatusDeSaida::Ok;
    const std::optional<Paletas::PaletaLida> lida = le(origem, erros, programa, status);
    if (!lida)
        return status;

    // A palette holds plain colours only, which every notation writes and
    // which all have a name; with no --formato, in hex alone.
    if (formato.tipo == Conversor::Formato::Tipo::Principais)
        formato = Conversor::Formato{ Conversor::Formato::Tipo::Uma, Notacoes::Notacao::Hex };
    const int escrita = Conversor::EscreveCores(Paletas::TodasAsCores(lida->paleta), formato, saida, erros, programa);
    return escrita != StatusDeSaida::Ok ? escrita : status;
}

int ExportaPaleta(const Origem &origem, const QString &destino, Paletas::Formato formatoDoDestino, std::FILE *erros,
                  const QString &programa)
{
    int status = StatusDeSaida::Ok;
    const std::optional<Paletas::PaletaLida> lida = le(origem, erros, programa, status);
    if (!lida)
        return status;
    // The palette as the library would make it of a file that is no .ase:
    // one group, every colour with its name.
    const QString nomeDoArquivo = origem.entradaPadrao ? QString() : QFileInfo(origem.arquivo).fileName();
    const QList<Paletas::PaletaNomeada> feitas =
        Paletas::PaletasDoArquivo(*lida,
                                  Paletas::Formato::Txt, nomeDoArquivo);
    const Paletas::Paleta umGrupo{ feitas.isEmpty() ? Paletas::Grupo{} : feitas.constFirst().cores };
    const QString nome = lida->nome.isEmpty() && origem.entradaPadrao ? QString()
                       : feitas.isEmpty()                              ? lida->nome
                                                                       : feitas.constFirst().nome;
    const QByteArray bytes = Paletas::EscrevePaleta(umGrupo, formatoDoDestino, nome);
    // A file that could not be read back is no export: .ase takes five
    // times the bytes of .txt a colour.
    if (bytes.size() > Runtime::MaxFileBytes) {
        escreve(erros, QStringLiteral("%1: não foi possível gravar \"%2\": com %3 cores, o arquivo passaria de %4 MiB, "
                                      "o maior que se lê de volta.\n")
                           .arg(programa, QDir::toNativeSeparators(destino))
                           .arg(umGrupo.constFirst().cores.size())
                           .arg(Runtime::MaxFileBytes >> 20));
        return StatusDeSaida::FalhaDeEntradaOuSaida;
    }
    if (const std::optional<QString> falha = Runtime::SaveFileBytes(destino, bytes)) {
        escreve(erros, QStringLiteral("%1: %2\n").arg(programa, Conversor::EmMinuscula(*falha)));
        return StatusDeSaida::FalhaDeEntradaOuSaida;
    }
    return status;
}

namespace {

QString comCores(const QString &nome, qsizetype cores)
{
    return QStringLiteral("%1: %2\n").arg(nome, cores == 1 ? QStringLiteral("1 cor") : QStringLiteral("%1 cores").arg(cores));
}

int escreveSaida(std::FILE *saida, const QString &texto, std::FILE *erros, const QString &programa)
{
    const QByteArray bytes = Citacao::MostravelPorLinha(texto, 8192).toUtf8();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), saida) != size_t(bytes.size()) || std::fflush(saida) != 0) {
        escreve(erros, QStringLiteral("%1: não foi possível escrever na saída padrão.\n").arg(programa));
        return StatusDeSaida::FalhaDeEntradaOuSaida;
    }
    return StatusDeSaida::Ok;
}

} // namespace

int ImportaPaleta(const Origem &origem, const QString &pasta, std::FILE *saida, std::FILE *erros,
                  const QString &programa)
{
    const Runtime::FileBytes bytes =
        origem.entradaPadrao ? Runtime::ReadStandardInput() : Runtime::ReadFileBytes(origem.arquivo);
    if (!bytes.bytes) {
        escreve(erros, QStringLiteral("%1: %2\n").arg(programa, Conversor::EmMinuscula(bytes.error)));
        return StatusDeSaida::EntradaRecusada;
    }
    const Paletas::Formato formato =
        origem.entradaPadrao ? Paletas::FormatoDoConteudo(*bytes.bytes) : origem.formato;
    // Standard input has no name to give the palette.
    const QString nomeDoArquivo = origem.entradaPadrao ? QStringLiteral("Paleta") : origem.arquivo;
    BibliotecaPaletas biblioteca(pasta);
    const BibliotecaPaletas::Importados importados = biblioteca.importa(*bytes.bytes, formato, nomeDoArquivo);

    const Paletas::PaletaLida &lida = importados.lida;
    const QString onde = QStringLiteral("%1: %2: ")
                             .arg(programa, origem.entradaPadrao ? QStringLiteral("entrada padrão")
                                                                 : QDir::toNativeSeparators(origem.arquivo));
    if (lida.erro) {
        escreve(erros, onde + lida.erro->texto() + QStringLiteral(".\n"));
        return StatusDeSaida::EntradaRecusada;
    }
    escreve(erros, notas(lida, onde));
    QString feitas;
    for (const QString &arquivo : importados.arquivos) {
        const PaletaDaBiblioteca *paleta = biblioteca.paleta(arquivo);
        feitas += comCores(paleta->nome, paleta->quantas());
    }
    const int escrita = escreveSaida(saida, feitas, erros, programa);
    if (!importados.erro.isEmpty()) {
        escreve(erros, QStringLiteral("%1: %2\n").arg(programa, Conversor::EmMinuscula(importados.erro)));
        return importados.naoGravou ? StatusDeSaida::FalhaDeEntradaOuSaida : StatusDeSaida::EntradaRecusada;
    }
    if (escrita != StatusDeSaida::Ok)
        return escrita;
    return lida.ignoradas > 0 ? StatusDeSaida::EntradaRecusada : StatusDeSaida::Ok;
}

int ListaPaletas(const QString &pasta, std::FILE *saida, std::FILE *erros, const QString &programa)
{
    const BibliotecaPaletas biblioteca(pasta);
    QString linhas;
    QString problemas;
    for (const PaletaDaBiblioteca &paleta : biblioteca.paletas()) {
        if (paleta.danificada()) {
            linhas += QStringLiteral("%1: danificada\n").arg(paleta.nome);
            problemas += QStringLiteral("%1: %2\n").arg(programa, Conversor::EmMinuscula(paleta.problema));
        } else {
            linhas += comCores(paleta.nome, paleta.quantas());
        }
    }
    const int escrita = escreveSaida(saida, linhas, erros, programa);
    escreve(erros, problemas);
    if (escrita != StatusDeSaida::Ok)
        return escrita;
    return problemas.isEmpty() ? StatusDeSaida::Ok : StatusDeSaida::EntradaRecusada;
}

} // namespace ComandoPaleta
