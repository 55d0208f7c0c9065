#include "comandoextracao.h"

#include "citacao.h"
#include "extracao.h"
#include "filebytes.h"
#include "statusdesaida.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ComandoExtracao {
namespace {

void escreve(std::FILE *arquivo, const QString &texto)
{
    // File names as given may hold a terminal's control characters.
    constexpr qsizetype MaisLongo = 8192;
    const QByteArray bytes = Citacao::MostravelPorLinha(texto, MaisLongo).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), arquivo);
}

// While an image decodes: the decoders speak of a damaged file in English
// and without the file's name, through Qt's warnings (libjpeg) or straight
// to standard error (libpng's "libpng error: Read Error", which Qt leaves
// to libpng's own handler); the command says it once, its own way.
class DecodificacaoCalada
{
public:
    DecodificacaoCalada() : m_anterior(qInstallMessageHandler(&DecodificacaoCalada::trata))
    {
        s_anterior = m_anterior;
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        m_erro = ::dup(STDERR_FILENO);
        const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_erro >= 0 && nulo >= 0)
            (void)::dup2(nulo, STDERR_FILENO);
        if (nulo >= 0)
            ::close(nulo);
#endif
    }
    ~DecodificacaoCalada()
    {
#ifdef Q_OS_UNIX
        if (m_erro >= 0) {
            std::fflush(stderr);
            (void)::dup2(m_erro, STDERR_FILENO);
            ::close(m_erro);
        }
#endif
        qInstallMessageHandler(m_anterior);
    }
    DecodificacaoCalada(const DecodificacaoCalada &) = delete;
    DecodificacaoCalada &operator=(const DecodificacaoCalada &) = delete;

private:
    static void trata(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
    {
        if (tipo == QtFatalMsg && s_anterior)
            s_anterior(tipo, contexto, mensagem);
    }
    static inline QtMessageHandler s_anterior = nullptr;
    QtMessageHandler m_anterior;
    int m_erro = -1; // standard error, set aside
};

// A WebP file's signature: "RIFF", its size, "WEBP".
bool ehWebP(const QByteArray &bytes)
{
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

// A photograph's file, PNG or TIFF, may be far larger than any palette.
constexpr qint64 MaxBytesDaImagem = qint64(256) << 20;

} // namespace

int Extrai(const Pedido &pedido, std::FILE *saida, std::FILE *erros, const QString &programa)
{
    // Read as every other file is, a regular file only and within the
    // limit; the bytes then tell the format, whatever the name's extension.
    const Runtime::FileBytes bytes = Runtime::ReadFileBytes(pedido.imagem, MaxBytesDaImagem);
    if (!bytes.bytes) {
        escreve(erros, QStringLiteral("%1: %2\n").arg(programa, Conversor::EmMinuscula(bytes.error)));
        return StatusDeSaida::EntradaRecusada;
    }
    const QString onde = QStringLiteral("%1: \"%2\": ").arg(programa, QDir::toNativeSeparators(pedido.imagem));
    QByteArray dados = *bytes.bytes;
    QBuffer buffer(&dados);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(true);
    QImage imagem;
    {
        const DecodificacaoCalada calada;
        imagem = leitor.read();
    }
    if (imagem.isNull() && ehWebP(dados) && !QImageReader::supportedImageFormats().contains("webp")) {
        escreve(erros, onde
                           + QStringLiteral("é uma imagem WebP, e falta o plugin de formatos de imagem do Qt que a lê "
                                            "(no Debian, o pacote qt6-image-formats-plugins).\n"));
        return StatusDeSaida::EntradaRecusada;
    }
    if (imagem.isNull()) {
        escreve(erros, onde
                           + QStringLiteral("não é uma imagem que se possa ler (PNG, JPEG, GIF, BMP ou outro "
                                            "formato que os plugins de imagem do Qt leiam).\n"));
        return StatusDeSaida::EntradaRecusada;
    }
    const QList<Extracao::CorExtraida> extraidas = Extracao::Extrai(imagem, pedido.cores);
    if (extraidas.isEmpty()) {
        escreve(erros, onde + QStringLiteral("a imagem é toda transparente: não há cor a extrair.\n"));
        return StatusDeSaida::EntradaRecusada;
    }
    QList<qint32> cores;
    cores.reserve(extraidas.size());
    for (const Extracao::CorExtraida &c : extraidas)
        cores.append(c.cor);

    if (!pedido.destino) {
        Conversor::Formato formato = pedido.formato;
        if (formato.tipo == Conversor::Formato::Tipo::Principais)
            formato = Conversor::Formato{ Conversor::Formato::Tipo::Uma, Notacoes::Notacao::Hex };
        return Conversor::EscreveCores(cores, formato, saida, erros, programa);
    }

    // Named as the palette window names them: each colour by its nearest CSS
    // name, the palette by the image's file.
    Paletas::Grupo grupo;
    grupo.cores = cores;
    for (const Extracao::CorExtraida &c : extraidas)
        grupo.nomes.append(c.nome);
    const QByteArray arquivo = Paletas::EscrevePaleta({ grupo }, pedido.formatoDoDestino,
                                                      QFileInfo(pedido.imagem).completeBaseName());
    if (const std::optional<QString> falha = Runtime::SaveFileBytes(*pedido.destino, arquivo)) {
        escreve(erros, QStringLiteral("%1: %2\n").arg(programa, Conversor::EmMinuscula(*falha)));
        return StatusDeSaida::FalhaDeEntradaOuSaida;
    }
    return StatusDeSaida::Ok;
}

} // namespace ComandoExtracao
