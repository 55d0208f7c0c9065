#include "nome_mais_proximo.h"

#include <array>

namespace Nomes {

using Notacoes::CorNomeada;
using Notacoes::CoresNomeadas;

namespace {

// The names' colours in OKLab, worked out once: a search is then 148
// distances and no cube root.
const std::array<Espacos::OKLab, 148> &labDosNomes()
{
    static const std::array<Espacos::OKLab, 148> tabela = [] {
        std::array<Espacos::OKLab, 148> t{};
        const std::span<const CorNomeada> nomes = CoresNomeadas();
        for (size_t i = 0; i < t.size() && i < nomes.size(); ++i)
            t[i] = Espacos::CorParaOKLab(Espacos::ComponentesDoValor(nomes[i].cor));
        return t;
    }();
    return tabela;
}

} // namespace

NomeProximo NomeMaisProximo(Espacos::CorRGB cor) noexcept
{
    const std::span<const CorNomeada> nomes = CoresNomeadas();
    const std::array<Espacos::OKLab, 148> &labs = labDosNomes();
    const Espacos::OKLab alvo = Espacos::CorParaOKLab(cor);
    size_t melhor = 0;
    double menor = Espacos::DistanciaOKLab(alvo, labs[0]);
    // Strictly nearer only: the table is in alphabetical order, so a tie
    // keeps the first name.
    for (size_t i = 1; i < labs.size(); ++i) {
        const double d = Espacos::DistanciaOKLab(alvo, labs[i]);
        if (d < menor) {
            menor = d;
            melhor = i;
        }
    }
    return { nomes[melhor].nome, nomes[melhor].cor, menor };
}

std::optional<NomeProximo> NomeMaisProximo(qint32 cor) noexcept
{
    if (!Funcoes_Conversao::CorSimples(cor))
        return std::nullopt;
    return NomeMaisProximo(Espacos::ComponentesDoValor(cor));
}

} // namespace Nomes
