#include "coresrecentes.h"

#include "configuracao.h"

#include "funcoes_conversao.h"

#include <utility>

namespace {

// The first CoresRecentes::Maximo distinct plain colours of `primeiras`,
// then of `depois`. A palette may bring thousands; only the first few can
// end up in the list, so the scan stops once it is full.
QList<qint32> distintas(std::span<const qint32> primeiras, std::span<const qint32> depois = {})
{
    QList<qint32> lista;
    lista.reserve(CoresRecentes::Maximo);
    for (const std::span<const qint32> de : { primeiras, depois }) {
        for (const qint32 cor : de) {
            if (lista.size() == CoresRecentes::Maximo)
                return lista;
            if (Funcoes_Conversao::CorSimples(cor) && !lista.contains(cor))
                lista.append(cor);
        }
    }
    return lista;
}

} // namespace

CoresRecentes::CoresRecentes(Configuracao *configuracao, QObject *parent)
    : QObject(parent), m_configuracao(configuracao)
{
}

bool CoresRecentes::substitui(QList<qint32> cores, bool grava, QList<qint32> limpas)
{
    // An empty list holds no data, as QList() does: Qt 6.4's QList == hands
    // memcmp a null pointer when only one of two empty lists has data, so
    // neither this comparison nor any made with the list written may meet
    // an empty one that has room reserved.
    if (cores.isEmpty())
        cores = QList<qint32>();
    if (cores == m_cores)
        return false;
    m_cores = std::move(cores);
    m_limpas = std::move(limpas);
    if (grava && m_configuracao)
        m_configuracao->setRecentes(m_cores);
    Q_EMIT mudaram();
    return true;
}

void CoresRecentes::carrega()
{
    if (m_configuracao)
        carrega(m_configuracao->recentes());
}

void CoresRecentes::carrega(std::span<const qint32> cores)
{
    (void)substitui(distintas(cores), false);
}

bool CoresRecentes::adiciona(qint32 cor)
{
    return adiciona(std::span<const qint32>(&cor, 1));
}

bool CoresRecentes::adiciona(std::span<const qint32> cores)
{
    return substitui(distintas(cores, m_cores), true);
}

bool CoresRecentes::restaura(std::span<const qint32> cores)
{
    return substitui(distintas(cores), true);
}

bool CoresRecentes::limpa()
{
    return substitui({}, true, m_cores);
}

bool CoresRecentes::desfazLimpeza()
{
    if (m_limpas.isEmpty())
        return false;
    return substitui(m_limpas, true);
}
