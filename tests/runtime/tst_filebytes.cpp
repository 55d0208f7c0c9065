#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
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
    const QString file = QDir::cleanPath(path(name));
    if (name != u"nenhum.gpl" && name != u".")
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
