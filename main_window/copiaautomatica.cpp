#include "copiaautomatica.h"

#include "esperaassentar.h"

#include "clipboard.h"

#include <utility>

CopiaAutomatica::CopiaAutomatica(Valor valor, QObject *parent) : QObject(parent), m_valor(std::move(valor))
{
    m_espera = new EsperaAssentar(this);
    m_espera->setObjectName(QStringLiteral("esperaAssentar"));
    connect(m_espera, &EsperaAssentar::assentou, this, &CopiaAutomatica::assentouEspera);
}

void CopiaAutomatica::marca(bool marcada)
{
    if (marcada)
        copia();
    else
        m_estado = Estado::Desmarcada;
}

void CopiaAutomatica::restaura(bool marcada)
{
    if (!marcada) {
        m_estado = Estado::Desmarcada;
        return;
    }
    if (m_estado == Estado::Desmarcada)
        m_estado = Estado::Marcada;
    QMetaObject::invokeMethod(this, [this] {
        if (m_estado != Estado::Desmarcada)
            copia();
    }, Qt::QueuedConnection);
}

void CopiaAutomatica::mudou(qint32 cor)
{
    if (m_estado != Estado::Desmarcada)
        m_estado = Estado::Devida;
    m_espera->mudou(cor);
}

void CopiaAutomatica::conclui()
{
    m_espera->conclui();
}

void CopiaAutomatica::copiouOutra()
{
    if (m_estado == Estado::Devida)
        m_estado = Estado::Marcada;
}

void CopiaAutomatica::copia()
{
    // One set replaces what the clipboard held. A clipboard that another
    // program holds costs the copy and nothing else.
    m_estado = Estado::Marcada;
    (void)Runtime::Clipboard::SetText(m_valor ? m_valor() : QString());
}

void CopiaAutomatica::assentouEspera(qint32 cor)
{
    if (m_estado == Estado::Devida)
        copia();
    Q_EMIT assentou(cor);
}
