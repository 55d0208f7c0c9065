#include "conversor.h"

#include "citacao.h"
#include "nome_mais_proximo.h"
#include "statusdesaida.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <span>
#include <vector>

namespace Conversor {
namespace {

using Notacoes::Notacao;

// Bytes to a C stream in blocks of 64 KiB.
class Saida
{
public:
    explicit Saida(std::FILE *arquivo) : m_arquivo(arquivo) {}
    Saida(const Saida &) = delete;
    Saida &operator=(const Saida &) = delete;

    void escreve(const char *bytes, size_t n)
    {
        if (m_usados + n > sizeof m_bloco)
            descarrega();
        if (n > sizeof m_bloco) {
            grava(bytes, n);
            return;
        }
        std::memcpy(m_bloco + m_usados, bytes, n);
        m_usados += n;
    }

    void escreve(QByteArrayView bytes) { escreve(bytes.data(), size_t(bytes.size())); }

    // Text the writers give, which is ASCII.
    void escreveAscii(QStringView texto)
    {
        if (m_usados + size_t(texto.size()) > sizeof m_bloco)
            descarrega();
        const char16_t *const letras = texto.utf16();
        for (qsizetype i = 0; i < texto.size(); ++i)
            m_bloco[m_usados++] = char(letras[i]);
    }

    void escreve(char c)
    {
        if (m_usados == sizeof m_bloco)
            descarrega();
        m_bloco[m_usados++] = c;
    }

    bool falhou() const { return m_falhou; }

    // false once anything could not be written.
    bool descarrega()
    {
        if (m_usados > 0) {
            grava(m_bloco, m_usados);
            m_usados = 0;
        }
        if (std::fflush(m_arquivo) != 0)
            m_falhou = true;
        return !m_falhou;
    }

private:
    void grava(const char *bytes, size_t n)
    {
        if (std::fwrite(bytes, 1, n, m_arquivo) != n)
            m_falhou = true;
    }

    std::FILE *m_arquivo;
    char m_bloco[1 << 16];
    size_t m_usados = 0;
    bool m_falhou = false;
};

// Lines of a C stream read in blocks of 64 KiB. A line is handed out as a
// view into the block where it lies whole; one that crosses blocks is put
// together in a buffer that keeps the size of the longest such line, up to
// MaxLinha bytes and a CR.
class LeitorDeLinhas
{
public:
    explicit LeitorDeLinhas(std::FILE *arquivo) : m_arquivo(arquivo) {}
    LeitorDeLinhas(const LeitorDeLinhas &) = delete;
    LeitorDeLinhas &operator=(const LeitorDeLinhas &) = delete;

    // The next line without its LF or CRLF; false at the end of the input.
    // A line longer than MaxLinha is read to its end and comes back empty,
    // with longaDemais set.
    bool proxima(QByteArrayView &linha, bool &longaDemais)
    {
        m_emendada.resize(0); // keeps its capacity
        longaDemais = false;
        bool temAlgo = false; // a line has begun, possibly empty so far
        for (;;) {
            if (m_inicio < m_fim) {
                temAlgo = true;
                const char *const inicio = m_bloco + m_inicio;
                const size_t resta = m_fim - m_inicio;
                const void *const lf = std::memchr(inicio, '\n', resta);
                const size_t n = lf ? size_t(static_cast<const char *>(lf) - inicio) : resta;
                m_inicio += lf ? n + 1 : n;
                if (lf && m_emendada.isEmpty() && !longaDemais)
                    return entrega(QByteArrayView(inicio, qsizetype(n)), linha, longaDemais);
                emenda(inicio, n, longaDemais);
                if (lf)
                    return entrega(m_emendada, linha, longaDemais);
            }
            if (m_fimDaEntrada)
                return temAlgo && entrega(m_emendada, linha, longaDemais);
            m_inicio = 0;
            m_fim = std::fread(m_bloco, 1, sizeof m_bloco, m_arquivo);
            if (m_fim == 0) {
                m_fimDaEntrada = true;
                m_falhou = std::ferror(m_arquivo) != 0;
            }
        }
    }

    bool falhou() const { return m_falhou; }

private:
    static bool entrega(QByteArrayView inteira, QByteArrayView &linha, bool &longaDemais)
    {
        if (inteira.endsWith('\r'))
            inteira.chop(1);
        longaDemais = longaDemais || inteira.size() > MaxLinha;
        linha = longaDemais ? QByteArrayView() : inteira;
        return true;
    }

    // Past the limit nothing more is kept: the rest is only read past.
    void emenda(const char *bytes, size_t n, bool &longaDemais)
    {
        if (longaDemais)
            return;
        if (n > size_t(MaxLinha + 1 - m_emendada.size())) {
            longaDemais = true;
            return;
        }
        m_emendada.append(bytes, qsizetype(n));
    }

    std::FILE *m_arquivo;
    char m_bloco[1 << 16];
    size_t m_inicio = 0;
    size_t m_fim = 0;
    bool m_fimDaEntrada = false;
    bool m_falhou = false;
    QByteArray m_emendada;
};

// Every notation of the list that has a form for the colour, which all of
// the six main ones have.
void escreveLinhas(Saida &saida, qint32 cor, std::span<const Notacao> notacoes)
{
    for (Notacao notacao : notacoes) {
        if (!Notacoes::TemForma(cor, notacao))
            continue;
        saida.escreveAscii(Notacoes::NomeDaNotacao(notacao));
        saida.escreve(": ", 2);
        saida.escreveAscii(Notacoes::EscreveCor(cor, notacao));
        saida.escreve('\n');
    }
}

// Whether the colour can be written as the formato asks.
bool temForma(qint32 cor, Formato formato)
{
    switch (formato.tipo) {
    case Formato::Tipo::Uma:
        return Notacoes::TemForma(cor, formato.notacao);
    case Formato::Tipo::Nome:
        return NomeDaCor(cor).has_value();
    default:
        return true;
    }
}

// What is written alone, a line a colour: a notation's text or the name.
bool umaPorLinha(Formato formato)
{
    return formato.tipo == Formato::Tipo::Uma || formato.tipo == Formato::Tipo::Nome;
}

// A system colour: a notation with a form for it has one for all of them.
constexpr qint32 BotaoFace = qint32(0x8000000F);
static_assert(Notacoes::CorDoSistema(BotaoFace));

// Why a colour has no text in the formato named alone, without the
// program's name.
QString semForma(qint32 cor, Formato formato)
{
    const bool nome = formato.tipo == Formato::Tipo::Nome;
    return QStringLiteral("%1 não tem forma em %2, que só escreve as cores de 0 a 16777215%3.")
        .arg(cor)
        .arg(nome ? NomeDoNome : Notacoes::NomeDaNotacao(formato.notacao))
        .arg(!nome && Notacoes::TemForma(BotaoFace, formato.notacao) ? QStringLiteral(" e as do sistema")
                                                                     : QString());
}

void escreveNome(Saida &saida, QLatin1StringView nome)
{
    saida.escreve(nome.data(), size_t(nome.size()));
    saida.escreve('\n');
}

void escreveCor(Saida &saida, qint32 cor, Formato formato)
{
    switch (formato.tipo) {
    case Formato::Tipo::Principais:
        escreveLinhas(saida, cor, Notacoes::NotacoesPrincipais);
        return;
    case Formato::Tipo::Todas:
        escreveLinhas(saida, cor, Notacoes::TodasAsNotacoes);
        if (const std::optional<QLatin1StringView> nome = NomeDaCor(cor)) {
            saida.escreveAscii(NomeDoNome);
            saida.escreve(": ", 2);
            escreveNome(saida, *nome);
        }
        return;
    case Formato::Tipo::Uma:
        saida.escreveAscii(Notacoes::EscreveCor(cor, formato.notacao));
        saida.escreve('\n');
        return;
    case Formato::Tipo::Nome:
        if (const std::optional<QLatin1StringView> nome = NomeDaCor(cor))
            escreveNome(saida, *nome);
        return;
    }
}

void avisa(Saida &erros, const QString &programa, qint64 numero, const QString &motivo)
{
    erros.escreve(QStringLiteral("%1: linha %2: %3\n").arg(programa).arg(numero).arg(motivo).toUtf8());
}

bool soAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString NaoEscreveu(const QString &programa)
{
    return QStringLiteral("%1: não foi possível escrever a saída.\n").arg(programa);
}

QString EmMinuscula(QString frase)
{
    if (!frase.isEmpty())
        frase[0] = frase[0].toLower();
    return frase;
}

std::optional<Formato> FormatoDoNome(QStringView nome)
{
    if (nome.compare(NomeDeTodas, Qt::CaseInsensitive) == 0)
        return Formato{ Formato::Tipo::Todas };
    if (nome.compare(NomeDoNome, Qt::CaseInsensitive) == 0)
        return Formato{ Formato::Tipo::Nome };
    if (const std::optional<Notacao> notacao = Notacoes::NotacaoDoNome(nome))
        return Formato{ Formato::Tipo::Uma, *notacao };
    return std::nullopt;
}

std::optional<QLatin1StringView> NomeDaCor(qint32 cor) noexcept
{
    if (const std::optional<Nomes::NomeProximo> proximo = Nomes::NomeMaisProximo(cor))
        return proximo->nome;
    return std::nullopt;
}

int ConverteUma(qint32 cor, Formato formato, std::FILE *saida, std::FILE *erros, const QString &programa)
{
    if (!temForma(cor, formato)) {
        std::fputs(QStringLiteral("%1: %2\n").arg(programa, semForma(cor, formato)).toUtf8().constData(),
                   erros);
        return StatusDeSaida::EntradaRecusada;
    }
    Saida out(saida);
    escreveCor(out, cor, formato);
    if (out.descarrega())
        return StatusDeSaida::Ok;
    std::fputs(NaoEscreveu(programa).toUtf8().constData(), erros);
    return StatusDeSaida::FalhaDeEntradaOuSaida;
}

int EscreveCores(std::span<const qint32> cores, Formato formato, std::FILE *saida, std::FILE *erros,
                 const QString &programa)
{
    Saida out(saida);
    bool primeiroBloco = true;
    for (const qint32 cor : cores) {
        if (!umaPorLinha(formato) && !primeiroBloco)
            out.escreve('\n');
        primeiroBloco = false;
        escreveCor(out, cor, formato);
        if (out.falhou())
            break;
    }
    if (out.descarrega())
        return StatusDeSaida::Ok;
    std::fputs(NaoEscreveu(programa).toUtf8().constData(), erros);
    return StatusDeSaida::FalhaDeEntradaOuSaida;
}

int ConverteFluxo(std::FILE *entrada, Formato formato, std::FILE *saida, std::FILE *erros,
                  const QString &programa)
{
    Saida out(saida);
    Saida err(erros);
    LeitorDeLinhas leitor(entrada);
    // An ASCII line is widened here, which is every colour line in practice;
    // any other is decoded as UTF-8. It grows to the longest line.
    std::vector<char16_t> largo;
    QString decodificada;

    bool recusou = false;
    bool primeiroBloco = true;
    qint64 numero = 0;
    QByteArrayView linha;
    bool longaDemais = false;
    while (leitor.proxima(linha, longaDemais)) {
        ++numero;
        if (numero == 1 && linha.startsWith("\xEF\xBB\xBF"))
            linha = linha.sliced(3);
        if (longaDemais) {
            avisa(err, programa, numero,
                  QStringLiteral("mais de %1 bytes, longa demais para ser lida.").arg(MaxLinha));
            recusou = true;
            continue;
        }

        QStringView texto;
        if (soAscii(linha)) {
            if (largo.size() < size_t(linha.size()))
                largo.resize(size_t(linha.size()));
            for (qsizetype i = 0; i < linha.size(); ++i)
                largo[size_t(i)] = char16_t(uchar(linha[i]));
            texto = QStringView(largo.data(), linha.size());
        } else {
            decodificada = QString::fromUtf8(linha);
            texto = decodificada;
        }
        if (texto.trimmed().isEmpty())
            continue;

        const Notacoes::CorLida lida = Notacoes::LeCorOuRecusa(texto, Notacoes::Leitura::Geral);
        const std::optional<qint32> cor = lida.cor;
        if (!cor) {
            avisa(err, programa, numero,
                  lida.recusa == Notacoes::Recusa::Transparencia
                      ? Citacao::Transparencia(Citacao::Mostravel(texto), lida.alfa)
                      : QStringLiteral("\"%1\" não é uma cor.").arg(Citacao::Mostravel(texto)));
            recusou = true;
            continue;
        }
        if (!temForma(*cor, formato)) {
            avisa(err, programa, numero, semForma(*cor, formato));
            recusou = true;
            continue;
        }
        if (!umaPorLinha(formato) && !primeiroBloco)
            out.escreve('\n');
        primeiroBloco = false;
        escreveCor(out, *cor, formato);
        // Output that is gone stays gone: endless input must not keep it running.
        if (out.falhou())
            break;
    }

    int status = recusou ? StatusDeSaida::EntradaRecusada : StatusDeSaida::Ok;
    if (leitor.falhou()) {
        err.escreve(QStringLiteral("%1: não foi possível ler a entrada.\n").arg(programa).toUtf8());
        status = StatusDeSaida::FalhaDeEntradaOuSaida;
    }
    if (!out.descarrega()) {
        err.escreve(NaoEscreveu(programa).toUtf8());
        status = StatusDeSaida::FalhaDeEntradaOuSaida;
    }
    (void)err.descarrega();
    return status;
}

} // namespace Conversor
