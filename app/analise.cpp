#include "analise.h"

#include "apca.h"
#include "contraste.h"
#include "funcoes_conversao.h"
#include "visao.h"

namespace Analise {
namespace {

using Espacos::CorRGB;

QString hex(CorRGB cor)
{
    return Funcoes_Conversao::RGBParaHex(cor.vermelho, cor.verde, cor.azul);
}

} // namespace

QString TextoDoContraste(qint32 cor, qint32 fundo)
{
    const CorRGB frente = Espacos::ComponentesDoValor(cor), atras = Espacos::ComponentesDoValor(fundo);
    const double razao = Contraste::Razao(frente, atras);
    QString texto = QStringLiteral("contraste: ") + Contraste::FormataRazao(razao) + u'\n';
    for (Contraste::Criterio criterio : Contraste::TodosOsCriterios) {
        texto += Contraste::NomeDoCriterio(criterio);
        texto += Contraste::Passa(razao, criterio) ? QStringLiteral(": passa\n") : QStringLiteral(": não passa\n");
    }
    texto += QStringLiteral("apca: ") + Apca::FormataLc(Apca::Lc(frente, atras)) + u'\n';
    if (!Contraste::Passa(razao, Contraste::Criterio::TextoNormalAA)) {
        // Against any background black or white reaches 4.5: there is always one.
        const double minima = Contraste::RazaoMinima(Contraste::Criterio::TextoNormalAA);
        if (const std::optional<CorRGB> sugestao = Contraste::CorMaisProximaQuePassa(frente, atras, minima))
            texto += QStringLiteral("sugestão: ") + hex(*sugestao) + u'\n';
    }
    return texto;
}

QString TextoDaVisao(qint32 cor)
{
    const CorRGB original = Espacos::ComponentesDoValor(cor);
    QString texto;
    for (Visao::Deficiencia deficiencia : Visao::TodasAsDeficiencias) {
        texto += Visao::NomeDaDeficiencia(deficiencia);
        texto += QStringLiteral(": ") + hex(Visao::Simula(original, deficiencia)) + u'\n';
    }
    return texto;
}

} // namespace Analise
