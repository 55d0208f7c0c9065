#pragma once

// A file's bytes, read whole and written whole. Every failure comes back as
// a message in Portuguese that names the file, for the user to read as it
// stands.

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <cstdio>
#include <optional>

namespace Runtime {

// The most bytes ReadFileBytes reads unless told otherwise: far beyond any
// palette or list of colours, and little enough to hold in memory.
inline constexpr qint64 MaxFileBytes = qint64(64) << 20;

struct FileBytes
{
    std::optional<QByteArray> bytes; // the whole file; std::nullopt when it could not be read
    QString error;                   // then why, as one sentence naming the file
};

// Reads the whole file. A missing file, a folder, a file that cannot be
// opened or read, or one larger than maxBytes gives no bytes and its
// message, such as: Não foi possível ler "/home/ana/cores.gpl": o arquivo
// não existe. Only a regular file is read, or one a link leads to: a pipe,
// a device or a socket is refused before it is opened (a pipe with no
// writer would hold the caller), as are a dangling link and a loop of
// links, each with its own message.
[[nodiscard]] FileBytes ReadFileBytes(const QString &path, qint64 maxBytes = MaxFileBytes);

// Writes bytes as the whole file, through a temporary file beside it that is
// renamed into place only once every byte is on the disk: on any failure (a
// full disk, a folder that cannot be written, a read-only file) the file is
// left as it was, or absent as it was, and no temporary file stays behind.
// Only a regular file is written, or a new one made: a pipe, a device or a
// socket, or a link to one, is refused before anything is opened and left
// as it was. Through a link, the link's final target is replaced and the
// link stays. A replaced file keeps its owner, group and mode (as far as
// this user may set them); the file gets `permissions` instead when they
// are given (a copy of a private file stays as private), and a new one
// otherwise the mode the umask gives. std::nullopt once written; otherwise
// the message.
[[nodiscard]] std::optional<QString> SaveFileBytes(const QString &path, QByteArrayView bytes,
                                                   std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Reads standard input to its end, as bytes (no line ends translated), or
// the stream given in its place. Input larger than maxBytes, or that cannot
// be read, gives no bytes and its message, which names "a entrada padrão":
// Não foi possível ler a entrada padrão: a entrada passa de 64 MiB, o maior
// que se lê. It stops reading there, however much more there is.
[[nodiscard]] FileBytes ReadStandardInput(std::FILE *input = stdin, qint64 maxBytes = MaxFileBytes);

} // namespace Runtime
