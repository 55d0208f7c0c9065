#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#ifdef Q_OS_UNIX
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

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

QString folderMissing(const QString &folder)
{
    return QStringLiteral("a pasta \"%1\" não existe").arg(shown(folder));
}

QString writeFailed()
{
    return QStringLiteral("falhou a escrita (o disco pode estar cheio); o arquivo ficou como estava");
}

#ifdef Q_OS_UNIX

// The kernel's own limit on links followed in one path.
constexpr int MaxLinks = 40;

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path) { return path.mid(path.lastIndexOf('/') + 1); }

QString absoluteFolderOf(const QByteArray &path) { return QFileInfo(QFile::decodeName(path)).absolutePath(); }

// Where a path leads once the links on its way are followed, without
// opening anything: the last path reached and what is there.
struct Node
{
    QByteArray path;           // the file itself, or where a dangling link points
    bool throughLink = false;  // path is a link's target, not the name given
    bool targetNamed = true;   // false: the link leads where no path names
    std::optional<struct stat> status; // std::nullopt: nothing there (yet)
    QString problem;           // why the path leads to no file that could be there
};

QString loop() { return QStringLiteral("os links formam um ciclo e não levam a arquivo nenhum"); }

// Why a name that is absent could not be created either: its folder.
QString folderProblem(const QByteArray &path, bool throughLink)
{
    const QByteArray folder = folderOf(path);
    struct stat status;
    if (::stat(folder.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return QString();
        return QStringLiteral("\"%1\" não é uma pasta").arg(shown(absoluteFolderOf(path)));
    }
    if (errno == ELOOP)
        return loop();
    if (errno == EACCES)
        return QStringLiteral("sem permissão para chegar à pasta \"%1\"").arg(shown(absoluteFolderOf(path)));
    return throughLink ? QStringLiteral("o link leva à pasta \"%1\", que não existe").arg(shown(absoluteFolderOf(path)))
                       : folderMissing(absoluteFolderOf(path));
}

Node followLinks(const QByteArray &path)
{
    Node node;
    node.path = path;
    for (int links = 0;; ++links) {
        struct stat status;
        if (::lstat(node.path.constData(), &status) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                node.problem = folderProblem(node.path, node.throughLink);
            else if (errno == ELOOP)
                node.problem = loop();
            else if (errno == EACCES)
                node.problem = QStringLiteral("sem permissão para chegar à pasta \"%1\"")
                                   .arg(shown(absoluteFolderOf(node.path)));
            else if (errno == ENAMETOOLONG)
                node.problem = QStringLiteral("o nome é longo demais");
            else
                node.problem = QStringLiteral("o arquivo não pôde ser examinado");
            return node;
        }
        if (!S_ISLNK(status.st_mode)) {
            node.status = status;
            return node;
        }
        if (links == MaxLinks) {
            node.problem = loop();
            return node;
        }
        QByteArray target(qsizetype(status.st_size > 0 ? status.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(node.path.constData(), target.data(), size_t(target.size()));
        if (n <= 0) {
            node.problem = QStringLiteral("o link não pôde ser lido");
            return node;
        }
        target.truncate(n);
        const bool beside = target.startsWith('/') || !node.path.contains('/');
        node.path = beside ? target : folderOf(node.path) + '/' + target;
        node.throughLink = true;
    }
}

Node follow(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    Node node = followLinks(name);
    // The system's own links, such as /dev/stdin's /proc/self/fd/0, may
    // name what no path leads to ("pipe:[1234]"): the system reaches it.
    struct stat reached;
    if (!node.status && ::stat(name.constData(), &reached) == 0) {
        node.path = name;
        node.targetNamed = false;
        node.status = reached;
        node.problem.clear();
    }
    return node;
}

QString notRegular(const Node &node, const struct stat &status)
{
    // A pipe that no path names is a shell's, as in <(...).
    const QString pipe = node.targetNamed ? QStringLiteral("um pipe nomeado") : QStringLiteral("um pipe");
    const QString kind = S_ISFIFO(status.st_mode)                              ? pipe
                         : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? QStringLiteral("um dispositivo")
                         : S_ISSOCK(status.st_mode)                            ? QStringLiteral("um socket")
                                                                               : QStringLiteral("um arquivo especial");
    if (!node.throughLink)
        return QStringLiteral("não é um arquivo comum, e sim %1").arg(kind);
    if (!node.targetNamed)
        return QStringLiteral("não é um arquivo comum, e sim um link para %1").arg(kind);
    return QStringLiteral("não é um arquivo comum, e sim um link para %1 (\"%2\")")
        .arg(kind, shown(QFile::decodeName(node.path)));
}

// Why the node may be neither read nor written, before anything opens it.
QString refusal(const Node &node)
{
    if (!node.problem.isEmpty() || !node.status)
        return node.problem;
    if (S_ISDIR(node.status->st_mode))
        return QStringLiteral("é uma pasta");
    if (!S_ISREG(node.status->st_mode))
        return notRegular(node, *node.status);
    return QString();
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

mode_t modeOf(QFileDevice::Permissions permissions)
{
    using P = QFileDevice;
    const std::pair<P::Permission, mode_t> bits[] = {
        { P::ReadOwner, S_IRUSR }, { P::WriteOwner, S_IWUSR }, { P::ExeOwner, S_IXUSR },
        { P::ReadGroup, S_IRGRP }, { P::WriteGroup, S_IWGRP }, { P::ExeGroup, S_IXGRP },
        { P::ReadOther, S_IROTH }, { P::WriteOther, S_IWOTH }, { P::ExeOther, S_IXOTH },
    };
    mode_t mode = 0;
    for (const auto &[permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

// The new file takes the old one's owner, group and mode, so that a
// write by root, or by a member of the file's group, leaves it as it was
// to its owner. Where the owner cannot be kept, neither are set-id bits,
// which would then stand for another user.
void keepOwnerAndMode(int fd, const std::optional<struct stat> &old, std::optional<QFileDevice::Permissions> permissions)
{
    mode_t keptBits = 0777;
    if (old) {
        keptBits = 07777;
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            keptBits = 01777;
            (void)::fchown(fd, uid_t(-1), old->st_gid);
        }
    }
    if (permissions)
        (void)::fchmod(fd, modeOf(*permissions));
    else if (old)
        (void)::fchmod(fd, old->st_mode & keptBits);
}

// A hidden name beside the file that no other file has yet.
int createTemporary(int folder, const QByteArray &name, QByteArray &temporary)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = '.' + name + '.';
        for (int i = 0; i < 6; ++i)
            temporary += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
        // 0666: a new file gets the mode the user's umask gives it.
        const int fd = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

#endif

} // namespace

#ifdef Q_OS_UNIX

FileBytes ReadFileBytes(const QString &path, qint64 maxBytes)
{
    FileBytes result;
    const Node node = follow(path);
    if (node.problem.isEmpty() && !node.status) {
        result.error = cannotRead(path, node.throughLink ? QStringLiteral("o link leva a \"%1\", que não existe")
                                                               .arg(shown(QFile::decodeName(node.path)))
                                                         : QStringLiteral("o arquivo não existe"));
        return result;
    }
    if (const QString why = refusal(node); !why.isEmpty()) {
        result.error = cannotRead(path, why);
        return result;
    }
    // Without O_NONBLOCK a pipe put in the file's place since would hold
    // the open until a writer came.
    const int fd = ::open(node.path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = cannotRead(path, errno == EACCES ? QStringLiteral("sem permissão para lê-lo")
                                                        : QStringLiteral("o arquivo não abre"));
        return result;
    }
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        result.error = cannotRead(path, QStringLiteral("erro de leitura"));
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.error = cannotRead(path, notRegular(node, status));
        return result;
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (status.st_size > maxBytes) {
        result.error = cannotRead(path, tooLarge(maxBytes));
        return result;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    // A file that grows while it is read is read up to the limit.
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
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
    // Through links to the file itself: the new file takes the target's
    // place, and the link stays a link. Nothing but a regular file is
    // opened, nor replaced: opening a pipe for writing waits for a reader,
    // and a device's name is no place for a file.
    const Node node = follow(path);
    if (const QString why = refusal(node); !why.isEmpty())
        return cannotSave(path, why);
    if (node.status && ::faccessat(AT_FDCWD, node.path.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return cannotSave(path, QStringLiteral("o arquivo é só de leitura"));

    const QByteArray name = nameOf(node.path);
    if (name.isEmpty())
        return cannotSave(path, QStringLiteral("falta o nome do arquivo"));
#ifdef O_PATH
    // A folder that may be written but not listed is still written in.
    constexpr int FolderOnly = O_PATH;
#else
    constexpr int FolderOnly = O_RDONLY;
#endif
    const int folder = ::open(folderOf(node.path).constData(), FolderOnly | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return cannotSave(path, QStringLiteral("sem permissão para escrever na pasta"));
    const auto closingFolder = qScopeGuard([folder] { ::close(folder); });

    // What is there now, by name in the folder opened: the file replaced
    // is the one whose owner the new one takes.
    std::optional<struct stat> old;
    if (struct stat status; ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(status.st_mode))
            return cannotSave(path, S_ISDIR(status.st_mode) ? QStringLiteral("é uma pasta") : notRegular(node, status));
        old = status;
    }

    QByteArray temporary;
    const int fd = createTemporary(folder, name, temporary);
    if (fd < 0) {
        return cannotSave(path, errno == ENOSPC || errno == EDQUOT ? writeFailed()
                                : errno == EROFS                   ? QStringLiteral("o disco é só de leitura")
                                                                   : QStringLiteral("sem permissão para escrever na pasta"));
    }
    keepOwnerAndMode(fd, old, permissions);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        (void)::unlinkat(folder, temporary.constData(), 0);
        return cannotSave(path, writeFailed());
    }
    // Checked once more at the last moment: a node put there meanwhile
    // is not replaced either.
    if (struct stat status; ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
                            && !S_ISREG(status.st_mode)) {
        (void)::unlinkat(folder, temporary.constData(), 0);
        return cannotSave(path, S_ISDIR(status.st_mode) ? QStringLiteral("é uma pasta") : notRegular(node, status));
    }
    if (::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
        (void)::unlinkat(folder, temporary.constData(), 0);
        return cannotSave(path, QStringLiteral("sem permissão para substituí-lo na pasta"));
    }
    return std::nullopt;
}

#else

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
    if (!info.isFile()) {
        result.error = cannotRead(path, QStringLiteral("não é um arquivo comum"));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = cannotRead(path, !info.isReadable() ? QStringLiteral("sem permissão para lê-lo")
                                                           : QStringLiteral("o arquivo não abre"));
        return result;
    }
    if (file.size() > maxBytes) {
        result.error = cannotRead(path, tooLarge(maxBytes));
        return result;
    }
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        result.error = cannotRead(path, tooLarge(maxBytes));
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = cannotRead(path, QStringLiteral("erro de leitura"));
        return result;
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
    if (info.exists() && !info.isFile())
        return cannotSave(path, QStringLiteral("não é um arquivo comum"));
    if (!info.dir().exists())
        return cannotSave(path, folderMissing(info.absolutePath()));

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
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush() || !file.commit())
        return cannotSave(path, writeFailed());
    return std::nullopt;
}

#endif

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
