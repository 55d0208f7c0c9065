#include "configuracao.h"

#include "chaves.h"

#include "funcoes_conversao.h"

#include "conversions.h"
#include "programa.h"
#include "settingsstore.h"

#include <QDir>

#include <utility>

using namespace ValoresGravados;

Configuracao::Configuracao(QObject *parent) : Configuracao(Programa::Empresa, Programa::Titulo, parent)
{
}

Configuracao::Configuracao(QString aplicativo, QString secao, QObject *parent)
    : QObject(parent), m_aplicativo(std::move(aplicativo)), m_secao(std::move(secao))
{
}

Configuracao::~Configuracao() = default;

QString Configuracao::arquivo() const
{
    return Runtime::SettingsFileName(m_aplicativo, m_secao);
}

QString Configuracao::mensagemDeFalha() const
{
    return QStringLiteral("Não foi possível gravar as configurações em %1. A cor atual e as opções não serão "
                          "lembradas na próxima vez que o Mirelto for aberto.")
        .arg(QDir::toNativeSeparators(arquivo()));
}

std::optional<QString> Configuracao::texto(const QString &chave) const
{
    // What a Lote still holds is what the file will hold.
    for (auto pendente = m_pendentes.crbegin(); pendente != m_pendentes.crend(); ++pendente) {
        if (pendente->key == chave)
            return pendente->value;
    }
    const QString ausente = QStringLiteral("\n"); // no text the store gives back
    const QString lido = Runtime::GetSetting(m_aplicativo, m_secao, chave, ausente);
    if (lido == ausente)
        return std::nullopt;
    return lido;
}

void Configuracao::grava(const QString &chave, std::optional<QString> valor)
{
    m_pendentes.append({ chave, std::move(valor) });
    if (m_lotes == 0)
        gravaPendentes();
}

void Configuracao::gravaPendentes()
{
    if (m_pendentes.isEmpty())
        return;
    const QList<Runtime::SettingChange> mudancas = std::exchange(m_pendentes, {});
    const bool gravou = Runtime::SaveSettings(m_aplicativo, m_secao, mudancas, &m_regras);
    Q_EMIT gravacaoPedida();
    // A store that cannot be written must not stop the program.
    if (!gravou)
        Q_EMIT falhaAoGravar(mensagemDeFalha());
}

Configuracao::Lote::Lote(Configuracao &configuracao) : m_configuracao(configuracao)
{
    ++m_configuracao.m_lotes;
}

Configuracao::Lote::~Lote()
{
    if (--m_configuracao.m_lotes == 0)
        m_configuracao.gravaPendentes();
}

qint32 Configuracao::cor() const
{
    return Runtime::toInt32(texto(Chave::Cor).value_or(QString())).value_or(Funcoes_Conversao::MaiorCorSimples);
}

void Configuracao::setCor(qint32 cor)
{
    setTextoDaCor(Runtime::decimalText(cor));
}

void Configuracao::setTextoDaCor(const QString &texto)
{
    grava(Chave::Cor, texto);
}

qint16 Configuracao::sempreVisivel() const
{
    return leOpcao(texto(Chave::SempreVisivel).value_or(QString())).value_or(OpcaoPadrao);
}

void Configuracao::setSempreVisivel(qint16 valor)
{
    grava(Chave::SempreVisivel, QString::number(valor));
}

qint16 Configuracao::copia() const
{
    return leOpcao(texto(Chave::Copia).value_or(QString())).value_or(OpcaoPadrao);
}

void Configuracao::setCopia(qint16 valor)
{
    grava(Chave::Copia, QString::number(valor));
}

Personalizadas Configuracao::coresPersonalizadas(const Personalizadas &proprias) const
{
    return lePersonalizadas(texto(Chave::CoresPersonalizadas).value_or(QString()), proprias);
}

void Configuracao::setCoresPersonalizadas(const Personalizadas &cores)
{
    grava(Chave::CoresPersonalizadas, textoDaLista(cores));
}

QList<qint32> Configuracao::recentes() const
{
    return leRecentes(texto(Chave::Recentes).value_or(QString()));
}

void Configuracao::setRecentes(std::span<const qint32> cores)
{
    grava(Chave::Recentes, textoDaLista(cores));
}

int Configuracao::zoomCaptura() const
{
    return leZoom(texto(Chave::ZoomCaptura).value_or(QString())).value_or(ZoomPadrao);
}

void Configuracao::setZoomCaptura(int zoom)
{
    grava(Chave::ZoomCaptura, QString::number(zoom));
}

int Configuracao::amostraCaptura() const
{
    return leAmostra(texto(Chave::AmostraCaptura).value_or(QString())).value_or(AmostraPadrao);
}

void Configuracao::setAmostraCaptura(int lado)
{
    grava(Chave::AmostraCaptura, QString::number(lado));
}

std::optional<qint32> Configuracao::corDeFundo() const
{
    const std::optional<QString> guardado = texto(Chave::CorDeFundo);
    return guardado ? leCorMostrada(*guardado) : std::nullopt;
}

void Configuracao::setCorDeFundo(std::optional<qint32> fundo)
{
    grava(Chave::CorDeFundo, fundo ? std::optional(Runtime::decimalText(*fundo)) : std::nullopt);
}

std::optional<QPoint> Configuracao::posicaoContraste() const
{
    const std::optional<QString> guardado = texto(Chave::PosicaoContraste);
    return guardado ? lePosicao(*guardado) : std::nullopt;
}

void Configuracao::setPosicaoContraste(QPoint posicao)
{
    grava(Chave::PosicaoContraste, textoDaPosicao(posicao));
}
