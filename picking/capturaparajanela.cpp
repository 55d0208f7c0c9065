#include "capturaparajanela.h"

#include "captura.h"
#include "fabricadecaptura.h"

#include "messagebox.h"
#include "programa.h"

#include <QWidget>

CapturaParaJanela::CapturaParaJanela(QWidget *janela, Configuracao &configuracao)
    : QObject(janela), m_janela(janela), m_configuracao(configuracao)
{
}

void CapturaParaJanela::inicia()
{
    if (!m_captura) {
        m_captura = criaCaptura(m_janela, m_configuracao);
        connect(m_captura, &Captura::previa, this, &CapturaParaJanela::previa);
        connect(m_captura, &Captura::escolhida, this, &CapturaParaJanela::escolhida);
        connect(m_captura, &Captura::cancelada, this, &CapturaParaJanela::cancelada);
        connect(m_captura, &Captura::recusada, this, [this] {
            Q_EMIT cancelada();
            Runtime::MsgBox(Captura::motivoDaRecusa(), Runtime::vbCritical, Programa::Titulo);
        });
    }
    m_captura->inicia();
}

void CapturaParaJanela::cancela()
{
    if (m_captura)
        m_captura->cancela();
}
