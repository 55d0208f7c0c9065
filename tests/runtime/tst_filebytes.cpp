#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace Runtime;

namespace {

bool makeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Whether this process can read or write past the permissions (root can).
bool passesPermissions(const QString &folder)
{
    const QString probe = folder + QStringLiteral("/probe");
    if (!makeFile(probe, "x"))
        return false;
    QFile::setPermissions(probe, QFileDevice::Permissions());
    QFile file(probe);
    const bool opened = file.open(QIODevice::ReadOnly);
    file.close();
    QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(probe);
    return opened;
}

// A message of the table with the file's path for %1 and its folder's for %2.
QString filled(QString message, const QString &file)
{
    return message.replace(QStringLiteral("%1"), QDir::toNativeSeparators(file))
        .replace(QStringLiteral("%2"), QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

} // namespace

class tst_FileBytes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void read_data();
    void read();
    void save_data();
    void save();
    void fullDiskLeavesTheOldFileWhole_data();
    void fullDiskLeavesTheOldFileWhole();
    void nodes_data();
    void nodes();
    void ownerGroupAndModeKept_data();
    void ownerGroupAndModeKept();
    void readStandardInput_data();
    void readStandardInput();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    std::optional<QTemporaryDir> m_dir;
};

void tst_FileBytes::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void tst_FileBytes::cleanup()
{
    m_dir.reset();
}

void tst_FileBytes::read_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents"); // written first, unless the name is absent
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("error"); // %1: the file's path; empty: read

    const QByteArray bytes("GIMP Palette\n255 128 0\n");
    QTest::newRow("a file") << "a.gpl" << bytes << MaxFileBytes << false << QString();
    QTest::newRow("an empty file") << "vazio.txt" << QByteArray() << MaxFileBytes << false << QString();
    QTest::newRow("just the limit") << "a.gpl" << bytes << qint64(bytes.size()) << false << QString();
    QTest::newRow("one byte past the limit")
        << "a.gpl" << bytes << qint64(bytes.size() - 1) << false
        << "Não foi possível ler \"%1\": o arquivo passa de " + QString::number(bytes.size() - 1)
               + " bytes, o maior que se lê.";
    QTest::newRow("past a limit in MiB")
        << "grande.txt" << QByteArray((1 << 20) + 1, 'x') << qint64(1 << 20) << false
        << "Não foi possível ler \"%1\": o arquivo passa de 1 MiB, o maior que se lê.";
    QTest::newRow("no such file") << "nenhum.gpl" << QByteArray() << MaxFileBytes << false
                                  << "Não foi possível ler \"%1\": o arquivo não existe.";
    QTest::newRow("a folder") << "." << QByteArray() << MaxFileBytes << false
                              << "Não foi possível ler \"%1\": é uma pasta.";
    QTest::newRow("in a folder that does not exist") << "falta/nenhum.gpl" << QByteArray() << MaxFileBytes << false
                                                     << "Não foi possível ler \"%1\": a pasta \"%2\" não existe.";
    // Read only: a wrong write would replace the system's own.
    QTest::newRow("the null device") << "/dev/null" << QByteArray() << MaxFileBytes << false
                                     << "Não foi possível ler \"%1\": não é um arquivo comum, e sim um dispositivo.";
    QTest::newRow("no permission") << "fechado.gpl" << bytes << MaxFileBytes << true
                                   << "Não foi possível ler \"%1\": sem permissão para lê-lo.";
}

void tst_FileBytes::read()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(qint64, limit);
    QFETCH(bool, unreadable);
    QFETCH(QString, error);

    if (unreadable && passesPermissions(m_dir->path()))
        QSKIP("this user reads past the permissions");
    const QString file = name.startsWith(u'/') ? name : QDir::cleanPath(path(name));
    if (!name.contains(u"nenhum") && name != u"." && file != name)
        QVERIFY(makeFile(file, contents));
    if (unreadable)
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));

    const FileBytes read = ReadFileBytes(file, limit);
    QCOMPARE(read.error, filled(error, file));
    QCOMPARE(read.bytes.has_value(), error.isEmpty());
    if (read.bytes)
        QCOMPARE(*read.bytes, contents);
}

void tst_FileBytes::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("before"); // the file's contents first; "(none)": no file
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("error"); // %1: the file's path, %2: its folder; empty: written

    const QByteArray nenhum("(none)");
    QTest::newRow("a new file") << "nova.gpl" << nenhum << false << QString();
    QTest::newRow("over an old file") << "velha.gpl" << QByteArray("antes, e mais longo que depois\n") << false
                                      << QString();
    QTest::newRow("in a folder that does not exist")
        << "falta/nova.gpl" << nenhum << false << "Não foi possível gravar \"%1\": a pasta \"%2\" não existe.";
    QTest::newRow("over a folder") << "pasta" << nenhum << false << "Não foi possível gravar \"%1\": é uma pasta.";
    QTest::newRow("over a read-only file") << "fixa.gpl" << QByteArray("antes\n") << true
                                           << "Não foi possível gravar \"%1\": o arquivo é só de leitura.";
}

void tst_FileBytes::save()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, before);
    QFETCH(bool, readOnly);
    QFETCH(QString, error);

    if (readOnly && passesPermissions(m_dir->path()))
        QSKIP("this user writes past the permissions");
    const QString file = path(name);
    if (name == u"pasta")
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    if (before != "(none)")
        QVERIFY(makeFile(file, before));
    if (readOnly)
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    const QStringList entriesBefore = entries();

    const QByteArray after("depois\n");
    const std::optional<QString> saved = SaveFileBytes(file, after);
    if (error.isEmpty()) {
        QCOMPARE(saved, std::nullopt);
        QCOMPARE(contentsOf(file), after);
        return;
    }
    QCOMPARE(saved.value_or(QString()), filled(error, file));
    if (name != u"pasta")
        QCOMPARE(contentsOf(file), before);
    QCOMPARE(entries(), entriesBefore); // no temporary file left behind
}

void tst_FileBytes::fullDiskLeavesTheOldFileWhole_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("limit"); // bytes a file may grow to

    QTest::newRow("a write beyond Qt's buffer") << qsizetype(100000) << 4096;
    // Regression: Qt held these bytes until commit(), which renamed a
    // file cut at the limit into place.
    QTest::newRow("a write that Qt buffers") << qsizetype(400) << 64;
}

void tst_FileBytes::fullDiskLeavesTheOldFileWhole()
{
#ifdef Q_OS_UNIX
    QFETCH(qsizetype, size);
    QFETCH(int, limit);

    // A file size limit fails the write as a full disk does, with no disk to fill.
    const QString file = path(QStringLiteral("cores.gpl"));
    const QByteArray before("GIMP Palette\n255 128 0\n");
    QVERIFY(makeFile(file, before));

    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = rlim_t(limit);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const std::optional<QString> saved = SaveFileBytes(file, QByteArray(size, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(saved.value_or(QString()),
             QStringLiteral("Não foi possível gravar \"%1\": falhou a escrita (o disco pode estar cheio); "
                            "o arquivo ficou como estava.")
                 .arg(QDir::toNativeSeparators(file)));
    QCOMPARE(contentsOf(file), before);
    QCOMPARE(entries(), QStringList{ QStringLiteral("cores.gpl") });
#else
    QSKIP("no file size limit to stand for a full disk here");
#endif
}

#ifdef Q_OS_UNIX
namespace {

// What a test puts at a path, and what it finds there afterwards.
enum class No { Pipe, Device, Socket, File, Absent };

No kindOf(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return No::Absent;
    if (S_ISFIFO(status.st_mode))
        return No::Pipe;
    if (S_ISCHR(status.st_mode))
        return No::Device;
    if (S_ISSOCK(status.st_mode))
        return No::Socket;
    return No::File;
}

// A socket's node stays when its socket closes: it is bound and let go.
bool makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace
#endif

// Every node but a regular file (and what leads nowhere) is refused, read
// or written, before anything opens it, and left as it was; a link to a
// regular file is written through.
void tst_FileBytes::nodes_data()
{
    QTest::addColumn<QString>("node");   // what the name leads to: pipe, device, socket, file, nothing, loop
    QTest::addColumn<QString>("link");   // the link's target as written, or empty: the name is the node
    QTest::addColumn<QString>("readError");  // %1: the name, %2: the node's path, %3: its folder
    QTest::addColumn<QString>("saveError");  // empty: written

    const QString naoComum = QStringLiteral("não é um arquivo comum, e sim ");
    const auto leitura = [](const QString &why) { return "Não foi possível ler \"%1\": " + why + '.'; };
    const auto gravacao = [](const QString &why) { return "Não foi possível gravar \"%1\": " + why + '.'; };
    const QString ciclo = QStringLiteral("os links formam um ciclo e não levam a arquivo nenhum");
    const QString semPasta = QStringLiteral("o link leva à pasta \"%3\", que não existe");

    QTest::newRow("a named pipe") << "pipe" << QString() << leitura(naoComum + "um pipe nomeado")
                                  << gravacao(naoComum + "um pipe nomeado");
    QTest::newRow("a device") << "device" << QString() << leitura(naoComum + "um dispositivo")
                              << gravacao(naoComum + "um dispositivo");
    QTest::newRow("a socket") << "socket" << QString() << leitura(naoComum + "um socket")
                              << gravacao(naoComum + "um socket");
    QTest::newRow("a link to a named pipe")
        << "pipe" << "no" << leitura(naoComum + "um link para um pipe nomeado (\"%2\")")
        << gravacao(naoComum + "um link para um pipe nomeado (\"%2\")");
    QTest::newRow("a link to a device, through a folder")
        << "device" << "../dentro/no" << leitura(naoComum + "um link para um dispositivo (\"%2\")")
        << gravacao(naoComum + "um link para um dispositivo (\"%2\")");
    QTest::newRow("a link to a socket") << "socket" << "no" << leitura(naoComum + "um link para um socket (\"%2\")")
                                        << gravacao(naoComum + "um link para um socket (\"%2\")");
    // As /dev/stdin of a shell's pipe: /proc/self/fd/N, a link to "pipe:[N]".
    QTest::newRow("the system's link to a pipe") << "unnamed pipe" << "/proc/self/fd/" << leitura(naoComum + "um link para um pipe")
                                                 << gravacao(naoComum + "um link para um pipe");
    QTest::newRow("a link to a file, written through") << "file" << "no" << QString() << QString();
    QTest::newRow("a link to a file in another folder, written through")
        << "file" << "../dentro/no" << QString() << QString();
    QTest::newRow("a link to nothing, which a write creates")
        << "nothing" << "no" << leitura("o link leva a \"%2\", que não existe") << QString();
    QTest::newRow("a link into a folder that does not exist")
        << "nothing" << "falta/no" << leitura(semPasta) << gravacao(semPasta);
    QTest::newRow("a loop of links") << "loop" << "no" << leitura(ciclo) << gravacao(ciclo);
}

void tst_FileBytes::nodes()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, node);
    QFETCH(QString, link);
    QFETCH(QString, readError);
    QFETCH(QString, saveError);

    // The name is in "aqui", the node beside it or in "dentro".
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("aqui")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("dentro")));
    const QString name = path(QStringLiteral("aqui/nome"));
    int unnamed[2] = { -1, -1 };
    const auto closingPipe = qScopeGuard([&unnamed] {
        for (int fd : unnamed) {
            if (fd >= 0)
                ::close(fd);
        }
    });
    if (node == u"unnamed pipe") {
        if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
            QSKIP("no /proc here");
        // Its writer stays open: a read would wait for bytes that never come.
        QVERIFY(::pipe(unnamed) == 0);
        QVERIFY(::fcntl(unnamed[0], F_SETFL, O_NONBLOCK) == 0);
        link += QString::number(unnamed[0]);
    }
    const QString target = link.isEmpty()       ? name
                           : link.startsWith(u'/') ? link
                                                   : QDir::cleanPath(path(QStringLiteral("aqui/") + link));
    const QByteArray targetBytes = QFile::encodeName(target);
    const QByteArray before("antes\n");
    if (node == u"pipe")
        QVERIFY(::mkfifo(targetBytes.constData(), 0644) == 0);
    else if (node == u"device" && ::mknod(targetBytes.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("this user cannot make a device node");
    else if (node == u"socket")
        QVERIFY(makeSocket(target));
    else if (node == u"file")
        QVERIFY(makeFile(target, before));
    else if (node == u"loop")
        QVERIFY(QFile::link(QStringLiteral("nome"), target)); // no -> nome -> no
    if (!link.isEmpty())
        QVERIFY(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(name).constData()) == 0);
    const No kindBefore = kindOf(target);
    // A reader that a wrongly opened pipe would give the bytes to, rather
    // than hold the test.
    const int reader = node == u"pipe" ? ::open(targetBytes.constData(), O_RDONLY | O_NONBLOCK) : -1;
    const auto closing = qScopeGuard([reader] {
        if (reader >= 0)
            ::close(reader);
    });
    const auto filled = [&](QString message) {
        return message.replace(QStringLiteral("%1"), name)
            .replace(QStringLiteral("%2"), path(QStringLiteral("aqui/") + link))
            .replace(QStringLiteral("%3"), QFileInfo(path(QStringLiteral("aqui/") + link)).absolutePath());
    };

    const FileBytes read = ReadFileBytes(name);
    QCOMPARE(read.error, filled(readError));
    if (readError.isEmpty())
        QCOMPARE(read.bytes.value_or("(none)"), before);

    const QByteArray after("depois\n");
    const std::optional<QString> saved = SaveFileBytes(name, after);
    QCOMPARE(saved.value_or(QString()), filled(saveError));
    if (!link.isEmpty())
        QVERIFY(QFileInfo(name).isSymLink());
    if (saveError.isEmpty()) {
        QCOMPARE(kindOf(target), No::File);
        QCOMPARE(contentsOf(target), after);
    } else {
        QCOMPARE(kindOf(target), kindBefore);
    }
    char byte;
    if (reader >= 0)
        QVERIFY(::read(reader, &byte, 1) <= 0); // no byte ever came
    if (unnamed[0] >= 0)
        QVERIFY(::read(unnamed[0], &byte, 1) < 0 && errno == EAGAIN);
    // No temporary file beside the name, nor beside the node.
    const QDir::Filters todos = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden;
    for (const QString &folder : { QStringLiteral("aqui"), QStringLiteral("dentro") }) {
        for (const QString &entry : QDir(path(folder)).entryList(todos))
            QVERIFY2(entry == u"nome" || entry == u"no", qPrintable(folder + u'/' + entry));
    }
#else
    QSKIP("pipes, devices and sockets are Unix's");
#endif
}

void tst_FileBytes::ownerGroupAndModeKept_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner"); // owned by nobody (65534), which only root can set
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<int>("given");       // the permissions asked for, as a mode; -1: none
    QTest::addColumn<int>("expected");    // -1: what the umask leaves of 0666

    QTest::newRow("a new file gets the umask's mode") << false << 0 << false << false << -1 << -1;
    QTest::newRow("a new file gets the permissions asked for") << false << 0 << false << false << 0600 << 0600;
    QTest::newRow("a private file stays private") << true << 0600 << false << false << -1 << 0600;
    QTest::newRow("a file shared with its group stays shared") << true << 0664 << false << false << -1 << 0664;
    QTest::newRow("another user's file keeps its owner, group and mode")
        << true << 0640 << true << false << -1 << 0640;
    QTest::newRow("through a link, the target keeps them") << true << 0604 << true << true << -1 << 0604;
    QTest::newRow("the permissions asked for replace the old mode") << true << 0644 << false << false << 0600 << 0600;
}

void tst_FileBytes::ownerGroupAndModeKept()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, exists);
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(bool, throughLink);
    QFETCH(int, given);
    QFETCH(int, expected);

    constexpr uid_t Nobody = 65534;
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only root writes another user's file");
    const QString file = path(QStringLiteral("cores.gpl"));
    const QByteArray fileBytes = QFile::encodeName(file);
    if (exists) {
        QVERIFY(makeFile(file, "antes\n"));
        QVERIFY(::chmod(fileBytes.constData(), mode_t(mode)) == 0);
        if (otherOwner)
            QVERIFY(::chown(fileBytes.constData(), Nobody, Nobody) == 0);
    }
    const QString name = throughLink ? path(QStringLiteral("link.gpl")) : file;
    if (throughLink)
        QVERIFY(QFile::link(QStringLiteral("cores.gpl"), name));
    if (expected < 0) {
        const mode_t umaskNow = ::umask(0);
        ::umask(umaskNow);
        expected = int(0666 & ~umaskNow);
    }
    std::optional<QFileDevice::Permissions> permissions;
    if (given >= 0) {
        // Only the owner's bits are asked for in these rows.
        permissions = QFileDevice::Permissions();
        if (given & 0400)
            *permissions |= QFileDevice::ReadOwner;
        if (given & 0200)
            *permissions |= QFileDevice::WriteOwner;
    }
    const uid_t ownerBefore = otherOwner ? Nobody : ::geteuid();

    QCOMPARE(SaveFileBytes(name, "depois\n", permissions), std::nullopt);
    struct stat status;
    QVERIFY(::lstat(fileBytes.constData(), &status) == 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(contentsOf(file), QByteArray("depois\n"));
    QCOMPARE(QString::number(status.st_mode & 07777, 8), QString::number(expected, 8));
    QCOMPARE(status.st_uid, ownerBefore);
    if (otherOwner)
        QCOMPARE(status.st_gid, gid_t(Nobody));
#else
    QSKIP("owners and modes are Unix's");
#endif
}

void tst_FileBytes::readStandardInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("error"); // empty: the input comes back whole

    QTest::newRow("bytes that a text read would change")
        << QByteArray("ASEF\0\1\r\n\x1A\r\xFF", 11) << qint64(64) << QString();
    QTest::newRow("exactly the limit") << QByteArray(10, 'x') << qint64(10) << QString();
    QTest::newRow("one past the limit")
        << QByteArray(11, 'x') << qint64(10)
        << "Não foi possível ler a entrada padrão: a entrada passa de 10 bytes, o maior que se lê.";
    QTest::newRow("past a limit of whole MiB, beyond one read's block")
        << QByteArray((1 << 20) + 1, 'x') << (qint64(1) << 20)
        << "Não foi possível ler a entrada padrão: a entrada passa de 1 MiB, o maior que se lê.";
    QTest::newRow("empty") << QByteArray() << qint64(10) << QString();
}

void tst_FileBytes::readStandardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, error);

    std::FILE *stream = std::tmpfile();
    QVERIFY(stream);
    QCOMPARE(std::fwrite(input.constData(), 1, size_t(input.size()), stream), size_t(input.size()));
    std::rewind(stream);
    const FileBytes read = ReadStandardInput(stream, maxBytes);
    std::fclose(stream);

    QCOMPARE(read.error, error);
    QCOMPARE(read.bytes, error.isEmpty() ? std::optional(input) : std::nullopt);
}

QTEST_GUILESS_MAIN(tst_FileBytes)
#include "tst_filebytes.moc"
