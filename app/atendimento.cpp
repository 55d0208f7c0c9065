#include "atendimento.h"

#include "bibliotecapaletas.h"

#include "ajuda.h"
#include "analise.h"
#include "comandoextracao.h"
#include "comandopaleta.h"
#include "conversor.h"
#include "mirelto_version.h"
#include "programa.h"
#include "statusdesaida.h"
#include "translations.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace LinhaDeComando {
namespace {

// false when the text could not be written whole.
bool escreve(std::FILE *arquivo, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    const size_t n = size_t(bytes.size());
    const bool escreveu = std::fwrite(bytes.constData(), 1, n, arquivo) == n;
    return std::fflush(arquivo) == 0 && escreveu;
}

// A QCoreApplication for the parser's texts: Qt's translations need one,
// and the help's "Uso:" line names the program from its arguments.
struct AplicativoDeTexto
{
    QByteArray nome;
    int argc = 1;
    char *argv[2] = {};
    std::optional<QCoreApplication> aplicativo;

    explicit AplicativoDeTexto(const QString &programa) : nome(programa.toLocal8Bit())
    {
        argv[0] = nome.data();
        aplicativo.emplace(argc, argv);
        Runtime::installQtTranslations();
    }
};

// One command each; a window run and a pick are main's.
class Atendente
{
public:
    explicit Atendente(const Pedido &pedido) : m_pedido(pedido) {}

    int operator()(const Converte &converte) const
    {
        return converte.cor
            ? Conversor::ConverteUma(*converte.cor, converte.formato, stdout, stderr, m_pedido.programa)
            : Conversor::ConverteFluxo(stdin, converte.formato, stdout, stderr, m_pedido.programa);
    }

    int operator()(const ListaPaleta &lista) const
    {
        return ComandoPaleta::ListaPaleta(lista.origem, lista.formato, stdout, stderr, m_pedido.programa);
    }

    int operator()(const ExportaPaleta &exporta) const
    {
        return ComandoPaleta::ExportaPaleta(exporta.origem, exporta.destino, exporta.formatoDoDestino, stderr,
                                            m_pedido.programa);
    }

    int operator()(const Extrai &extrai) const
    {
        return ComandoExtracao::Extrai(extrai.pedido, stdout, stderr, m_pedido.programa);
    }

    int operator()(const ImportaPaleta &importa) const
    {
        return ComandoPaleta::ImportaPaleta(importa.origem, BibliotecaPaletas::PastaPadrao(), stdout, stderr,
                                            m_pedido.programa);
    }

    int operator()(const ListaPaletas &) const
    {
        return ComandoPaleta::ListaPaletas(BibliotecaPaletas::PastaPadrao(), stdout, stderr, m_pedido.programa);
    }

    int operator()(const Contraste &contraste) const
    {
        return escreveSaida(Analise::TextoDoContraste(contraste.cor, contraste.fundo));
    }

    int operator()(const Visao &visao) const { return escreveSaida(Analise::TextoDaVisao(visao.cor)); }

    int operator()(const MostraVersao &) const
    {
        return escreveSaida(QStringLiteral("%1 %2\n").arg(Programa::Titulo, QStringLiteral(MIRELTO_VERSION)));
    }

    int operator()(const MostraAjuda &ajuda) const
    {
        const AplicativoDeTexto aplicativo(m_pedido.programa);
        return escreveSaida(TextoDeAjuda(m_pedido.programa, ajuda.completa));
    }

    int operator()(const Recusa &recusa) const
    {
        QString mensagem = recusa.mensagem;
        if (recusa.mensagemDoParser) {
            // Read again, now that Qt's words are in Portuguese.
            const AplicativoDeTexto aplicativo(m_pedido.programa);
            const Pedido traduzido = Interpreta(m_pedido.argumentos, LeAmbiente());
            if (const auto *outra = std::get_if<Recusa>(&traduzido.comando))
                mensagem = outra->mensagem;
        }
        escreve(stderr, mensagem + u'\n');
        return recusa.status;
    }

    int operator()(const AbreJanela &) const { return StatusDeSaida::Ok; }
    int operator()(const Captura &) const { return StatusDeSaida::Ok; }

private:
    // Help, the version and the analyses are output like any other: one that
    // cannot be written is a failure, as in the converter.
    int escreveSaida(const QString &texto) const
    {
        if (escreve(stdout, texto))
            return StatusDeSaida::Ok;
        escreve(stderr, Conversor::NaoEscreveu(m_pedido.programa));
        return StatusDeSaida::FalhaDeEntradaOuSaida;
    }

    const Pedido &m_pedido;
};

} // namespace

int Atende(const Pedido &pedido)
{
    return std::visit(Atendente(pedido), pedido.comando);
}

} // namespace LinhaDeComando
