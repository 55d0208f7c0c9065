#include "conversor.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <vector>

namespace Conversor {
namespace {

using Notacoes::Notacao;

constexpr int StatusOk = 0;
constexpr int StatusFalhaDeEntradaOuSaida = 1;
constexpr int StatusLinhaRecusada = 2;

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
// together, up to MaxLinha bytes.
class LeitorDeLinhas
{
public:
    explicit LeitorDeLinhas(std::FILE *arquivo) : m_arquivo(arquivo) { m_emendada.reserve(MaxLinha); }
    LeitorDeLinhas(const LeitorDeLinhas &) = delete;
    LeitorDeLinhas &operator=(const LeitorDeLinhas &) = delete;

    // The next line without its LF; false at the end of the input. A line
    // longer than MaxLinha comes back cut, with longaDemais set.
    bool proxima(QByteArrayView &linha, bool &longaDemais)
    {
        m_emendada.clear();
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
                if (lf && m_emendada.isEmpty() && !longaDemais) {
                    linha = QByteArrayView(inicio, qsizetype(n));
                    longaDemais = n > size_t(MaxLinha);
                    if (longaDemais)
                        linha = linha.first(MaxLinha);
                    return true;
                }
                emenda(inicio, n, longaDemais);
                if (lf) {
                    linha = m_emendada;
                    return true;
                }
            }
            if (m_fimDaEntrada) {
                linha = m_emendada;
                return temAlgo;
            }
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
    void emenda(const char *bytes, size_t n, bool &longaDemais)
    {
        const size_t cabe = size_t(MaxLinha) - size_t(m_emendada.size());
        if (n > cabe) {
            longaDemais = true;
            n = cabe;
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

void escreveCor(Saida &saida, qint32 cor, std::optional<Notacao> formato)
{
    if (formato) {
        saida.escreveAscii(Notacoes::EscreveCor(cor, *formato));
        saida.escreve('\n');
        return;
    }
    for (Notacao notacao : Notacoes::TodasAsNotacoes) {
        saida.escreveAscii(Notacoes::NomeDaNotacao(notacao));
        saida.escreve(": ", 2);
        saida.escreveAscii(Notacoes::EscreveCor(cor, notacao));
        saida.escreve('\n');
    }
}

// The refused text as a message shows it: short, and with no control
// characters that could upset a terminal.
QString mostravel(QStringView texto)
{
    constexpr qsizetype Mostrados = 40;
    QString resultado = texto.trimmed().left(Mostrados).toString();
    for (QChar &c : resultado) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    }
    if (texto.trimmed().size() > Mostrados)
        resultado += u'…';
    return resultado;
}

void avisa(Saida &erros, const QString &programa, qint64 numero, const QString &motivo)
{
    erros.escreve(QStringLiteral("%1: linha %2: %3\n").arg(programa).arg(numero).arg(motivo).toUtf8());
}

QByteArray naoEscreveu(const QString &programa)
{
    return QStringLiteral("%1: não foi possível escrever a saída.\n").arg(programa).toUtf8();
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

int ConverteUma(qint32 cor, std::optional<Notacao> formato, std::FILE *saida, std::FILE *erros,
                const QString &programa)
{
    Saida out(saida);
    escreveCor(out, cor, formato);
    if (out.descarrega())
        return StatusOk;
    std::fputs(naoEscreveu(programa).constData(), erros);
    return StatusFalhaDeEntradaOuSaida;
}

int ConverteFluxo(std::FILE *entrada, std::optional<Notacao> formato, std::FILE *saida, std::FILE *erros,
                  const QString &programa)
{
    Saida out(saida);
    Saida err(erros);
    LeitorDeLinhas leitor(entrada);
    // An ASCII line is widened here, which is every colour line in practice;
    // any other is decoded as UTF-8.
    std::vector<char16_t> largo(static_cast<size_t>(MaxLinha));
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
            avisa(err, programa, numero, QStringLiteral("mais de %1 bytes, não é uma cor.").arg(MaxLinha));
            recusou = true;
            continue;
        }
        if (linha.endsWith('\r'))
            linha.chop(1);

        QStringView texto;
        if (soAscii(linha)) {
            for (qsizetype i = 0; i < linha.size(); ++i)
                largo[size_t(i)] = char16_t(uchar(linha[i]));
            texto = QStringView(largo.data(), linha.size());
        } else {
            decodificada = QString::fromUtf8(linha);
            texto = decodificada;
        }
        if (texto.trimmed().isEmpty())
            continue;

        const std::optional<qint32> cor = Notacoes::LeCor(texto, Notacoes::Leitura::Geral);
        if (!cor) {
            avisa(err, programa, numero, QStringLiteral("\"%1\" não é uma cor.").arg(mostravel(texto)));
            recusou = true;
            continue;
        }
        if (!formato && !primeiroBloco)
            out.escreve('\n');
        primeiroBloco = false;
        escreveCor(out, *cor, formato);
    }

    int status = recusou ? StatusLinhaRecusada : StatusOk;
    if (leitor.falhou()) {
        err.escreve(QStringLiteral("%1: não foi possível ler a entrada.\n").arg(programa).toUtf8());
        status = StatusFalhaDeEntradaOuSaida;
    }
    if (!out.descarrega()) {
        err.escreve(naoEscreveu(programa));
        status = StatusFalhaDeEntradaOuSaida;
    }
    (void)err.descarrega();
    return status;
}

} // namespace Conversor
