#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace Runtime {
namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString cannotRead(const QString &path, const QString &why)
{
    return QStringLiteral("Não foi possível ler \"%1\": %2.").arg(shown(path), why);
}

QString cannotSave(const QString &path, const QString &why)
{
    return QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(shown(path), why);
}

QString tooLarge(qint64 maxBytes)
{
    return maxBytes % (qint64(1) << 20) == 0
        ? QStringLiteral("o arquivo passa de %1 MiB, o maior que se lê").arg(maxBytes >> 20)
        : QStringLiteral("o arquivo passa de %1 bytes, o maior que se lê").arg(maxBytes);
}

} // namespace

FileBytes ReadFileBytes(const QString &path, qint64 maxBytes)
{
    FileBytes result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = cannotRead(path, QStringLiteral("o arquivo não existe"));
        return result;
    }
    if (info.isDir()) {
        result.error = cannotRead(path, QStringLiteral("é uma pasta"));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = cannotRead(path, !info.isReadable() ? QStringLiteral("sem permissão para lê-lo")
                                                           : QStringLiteral("o arquivo não abre"));
        return result;
    }
    QByteArray bytes;
    if (!file.isSequential()) {
        if (file.size() > maxBytes) {
            result.error = cannotRead(path, tooLarge(maxBytes));
            return result;
        }
        bytes.reserve(file.size());
    }
    // A pipe or a device tells no size: it is read until it passes the limit.
    char block[1 << 16];
    for (;;) {
        const qint64 n = file.read(block, sizeof block);
        if (n < 0) {
            result.error = cannotRead(path, QStringLiteral("erro de leitura"));
            return result;
        }
        if (n == 0)
            break;
        bytes.append(block, n);
        if (bytes.size() > maxBytes) {
            result.error = cannotRead(path, tooLarge(maxBytes));
            return result;
        }
    }
    result.bytes = std::move(bytes);
    return result;
}

std::optional<QString> SaveFileBytes(const QString &path, QByteArrayView bytes,
                                     std::optional<QFileDevice::Permissions> permissions)
{
    const QFileInfo info(path);
    if (info.isDir())
        return cannotSave(path, QStringLiteral("é uma pasta"));
    if (!info.dir().exists())
        return cannotSave(path, QStringLiteral("a pasta \"%1\" não existe").arg(shown(info.absolutePath())));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return cannotSave(path, info.exists() && !info.isWritable()
                                    ? QStringLiteral("o arquivo é só de leitura")
                                    : QStringLiteral("sem permissão para escrever na pasta"));
    }
    // QSaveFile drops the temporary file when it is destroyed uncommitted.
    // The flush is asked for on its own: Qt 6.4's commit() renames the file
    // into place even when writing out what it still buffered fails, so a
    // small file would come out cut short.
    if (permissions)
        (void)file.setPermissions(*permissions);
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush() || !file.commit()) {
        return cannotSave(path, QStringLiteral("falhou a escrita (o disco pode estar cheio); "
                                               "o arquivo ficou como estava"));
    }
    return std::nullopt;
}

FileBytes ReadStandardInput(std::FILE *input, qint64 maxBytes)
{
    const auto cannotReadInput = [](const QString &why) {
        return QStringLiteral("Não foi possível ler a entrada padrão: %1.").arg(why);
    };
#ifdef Q_OS_WIN
    // The C runtime reads text by default: CRLF would become LF and Ctrl+Z
    // would end an .ase file early.
    (void)_setmode(_fileno(input), _O_BINARY);
#endif
    FileBytes result;
    QByteArray bytes;
    // A pipe tells no size. Reserved once, the buffer is never copied as it
    // grows, which would leave freed copies resident and double the peak;
    // the pages not yet written cost no memory.
    bytes.reserve(qsizetype(qMin(maxBytes, MaxFileBytes)) + 1);
    char block[1 << 16];
    for (;;) {
        const size_t n = std::fread(block, 1, sizeof block, input);
        bytes.append(block, qsizetype(n));
        if (bytes.size() > maxBytes) {
            result.error = cannotReadInput(maxBytes % (qint64(1) << 20) == 0
                                               ? QStringLiteral("a entrada passa de %1 MiB, o maior que se lê")
                                                     .arg(maxBytes >> 20)
                                               : QStringLiteral("a entrada passa de %1 bytes, o maior que se lê")
                                                     .arg(maxBytes));
            return result;
        }
        if (n < sizeof block) {
            if (std::ferror(input)) {
                result.error = cannotReadInput(QStringLiteral("erro de leitura"));
                return result;
            }
            break;
        }
    }
    result.bytes = std::move(bytes);
    return result;
}

} // namespace Runtime
