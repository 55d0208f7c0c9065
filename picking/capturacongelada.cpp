#include "capturacongelada.h"

#include "capturadatela.h"
#include "capturapeloportal.h"
#include "fotodoportal.h"
#include "telacongelada.h"

#include <QWidget>

CapturaCongelada::CapturaCongelada(QWidget *janela, Configuracao &configuracao)
    : Captura(janela), m_janela(janela), m_configuracao(configuracao)
{
}

CapturaCongelada::~CapturaCongelada() = default;

bool CapturaCongelada::ativo() const
{
    return m_foto || (m_sobreAImagem && m_sobreAImagem->ativo()) || (m_portal && m_portal->ativo());
}

void CapturaCongelada::inicia()
{
    if (ativo())
        return;
    m_foto = std::make_unique<FotoDoPortal>(m_janela);
    connect(m_foto.get(), &FotoDoPortal::pronta, this, &CapturaCongelada::congela);
    connect(m_foto.get(), &FotoDoPortal::falhou, this, &CapturaCongelada::recorre);
    m_foto->pede();
}

void CapturaCongelada::cancela()
{
    if (m_foto) {
        m_foto.reset();
        Q_EMIT cancelada();
    } else if (m_sobreAImagem) {
        m_sobreAImagem->cancela();
    } else if (m_portal) {
        m_portal->cancela();
    }
}

void CapturaCongelada::liga(Captura *captura)
{
    connect(captura, &Captura::previa, this, &Captura::previa);
    connect(captura, &Captura::escolhida, this, &Captura::escolhida);
    connect(captura, &Captura::cancelada, this, &Captura::cancelada);
    connect(captura, &Captura::recusada, this, &Captura::recusada);
}

void CapturaCongelada::congela(const QImage &desktop)
{
    m_foto.release()->deleteLater(); // its signal is still being sent
    auto *captura = new CapturaDaTela(this, m_configuracao, criaTelaCongelada(desktop));
    m_sobreAImagem = captura;
    // Gone at the run's end, and the frozen windows with it: each run
    // freezes the screen anew.
    const auto acaba = [this, captura] {
        if (m_sobreAImagem == captura)
            m_sobreAImagem = nullptr;
        captura->deleteLater();
    };
    connect(captura, &Captura::escolhida, this, acaba);
    connect(captura, &Captura::cancelada, this, acaba);
    connect(captura, &Captura::recusada, this, acaba);
    liga(captura);
    captura->inicia();
}

void CapturaCongelada::recorre()
{
    m_foto.release()->deleteLater();
    if (!m_portal) {
        m_portal = new CapturaPeloPortal(m_janela);
        m_portal->setParent(this);
        liga(m_portal);
    }
    m_portal->inicia();
}
