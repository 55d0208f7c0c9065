#include "comandopaleta.h"

#include "citacao.h"
#include "conversor.h"
#include "filebytes.h"
#include "statusdesaida.h"

#include <QByteArray>
#include <QDir>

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
    escreve(erros, mensagens);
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
    const Paletas::Paleta umGrupo{ Paletas::Grupo{ QString(), Paletas::TodasAsCores(lida->paleta) } };
    const QByteArray bytes = Paletas::EscrevePaleta(umGrupo, formatoDoDestino);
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

} // namespace ComandoPaleta
