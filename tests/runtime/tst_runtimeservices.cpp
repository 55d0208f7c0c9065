#include "clipboard.h"
#include "conversions.h"
#include "messagebox.h"
#include "ownconfigfolder.h"
#include "settingsstore.h"
#include "systemcolors.h"
#include "windowhandle.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Runtime;

class tst_RuntimeServices : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    void initTestCase();

    void settingsRoundTrip();
    void absentKeyGivesDefaultsDecimalText_data();
    void absentKeyGivesDefaultsDecimalText();
    void unwritableStoreReportsFailure();
    void nonTextValueReadsAsEmpty();
    void damagedFileIsKeptBeforeTheFirstWrite_data();
    void damagedFileIsKeptBeforeTheFirstWrite();
    void repairKeepsWhatTheProgramReads_data();
    void repairKeepsWhatTheProgramReads();
    void recentColoursReadBack_data();
    void recentColoursReadBack();
    void customColoursReadByPosition_data();
    void customColoursReadByPosition();
    void storeThatIsNoFileIsLeftAlone_data();
    void storeThatIsNoFileIsLeftAlone();
    void rewrittenStoreKeepsItsOwner();

    void messageBoxIsModalWithItsIconAndProgramCaption_data();
    void messageBoxIsModalWithItsIconAndProgramCaption();
    void messageBoxSurvivesItsOwnerGoingAway();
    void messageBoxWithoutActiveWindowBelongsToTheProgramsWindow();
    void clipboardSetAndGetText();

    void colorFromValue_data();
    void colorFromValue();
    void everySystemColourHasItsOwnName();

    void windowHandleSurvivesNarrowing_data();
    void windowHandleSurvivesNarrowing();
    void handleFindsItsWindow();

private:
    QString configRoot() const { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
};

void tst_RuntimeServices::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Mirelto"));
}

void tst_RuntimeServices::settingsRoundTrip()
{
    const QString app = QStringLiteral("MireltoTestRoundTrip");
    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), QStringLiteral("33023")));
    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Nome"), QStringLiteral("Ação ✓")));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215), QStringLiteral("33023"));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Nome"), 0), QStringLiteral("Ação ✓"));
    // An empty text is stored as such, not taken for an absent key.
    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), QString()));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215), QString());
    QVERIFY(QFile::exists(configRoot() + QStringLiteral("/MireltoTestRoundTrip/Mirelto.conf")));

    // Deleted, a key reads as absent; the others stay, and deleting it again
    // is no failure.
    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("CorDeFundo"), QStringLiteral("0")));
    QVERIFY(DeleteSetting(app, QStringLiteral("Mirelto"), QStringLiteral("CorDeFundo")));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("CorDeFundo"), QStringLiteral("ausente")),
             QStringLiteral("ausente"));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Nome"), 0), QStringLiteral("Ação ✓"));
    QVERIFY(DeleteSetting(app, QStringLiteral("Mirelto"), QStringLiteral("CorDeFundo")));
    // Told without opening the store, the name is the one QSettings uses.
    QCOMPARE(SettingsFileName(app, QStringLiteral("Mirelto")), QSettings(app, QStringLiteral("Mirelto")).fileName());
}

void tst_RuntimeServices::absentKeyGivesDefaultsDecimalText_data()
{
    QTest::addColumn<qint32>("defaultValue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("white") << 16777215 << "16777215";
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("negative") << -2 << "-2";
}

void tst_RuntimeServices::absentKeyGivesDefaultsDecimalText()
{
    QFETCH(qint32, defaultValue);
    QFETCH(QString, expected);
    QCOMPARE(GetSetting(QStringLiteral("MireltoTestAbsent"), QStringLiteral("Mirelto"), QStringLiteral("Nada"), defaultValue),
             expected);
}

void tst_RuntimeServices::unwritableStoreReportsFailure()
{
    // A file where the folder should be: no user, root included, can write there.
    const QString app = QStringLiteral("MireltoTestBlocked");
    QDir().mkpath(configRoot());
    QFile blocker(configRoot() + u'/' + app);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QVERIFY(!SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), QStringLiteral("1")));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215), QStringLiteral("16777215"));
}

void tst_RuntimeServices::nonTextValueReadsAsEmpty()
{
    const QString app = QStringLiteral("MireltoTestList");
    QDir().mkpath(configRoot() + u'/' + app);
    QFile file(configRoot() + u'/' + app + QStringLiteral("/Mirelto.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nCor=1, 2, 3\n");
    file.close();
    const QString text = GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215);
    QVERIFY2(text.isEmpty(), qPrintable(text));
}

namespace {

QByteArray randomBytes()
{
    QRandomGenerator generator(20240613); // the same bytes every run
    QByteArray bytes(512, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Distinct plain colours, for up to 27.
QByteArray colours(int count, int first = 0)
{
    QByteArray text;
    for (int i = first; i < first + count; ++i)
        text += (i > first ? " " : "") + QByteArray::number(i * 600000);
    return text;
}

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &fileName, const QByteArray &contents)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

void tst_RuntimeServices::damagedFileIsKeptBeforeTheFirstWrite_data()
{
    QTest::addColumn<QByteArray>("contents");       // null: no file
    QTest::addColumn<QByteArrayList>("earlier");    // copies of earlier runs: .bak, .bak.1 ...
    QTest::addColumn<QByteArrayList>("copies");     // what the copies hold after the write

    const QByteArray none;
    const QByteArrayList noCopies;
    const auto only = [](const QByteArray &bytes) { return QByteArrayList({ bytes }); };
    QTest::newRow("random bytes") << randomBytes() << noCopies << only(randomBytes());
    const QByteArray damaged[][2] = {
        { "a value in another encoding", "[General]\nNome=caf\xe9\n" },
        { "a value of an unknown type", "[General]\nCor=255\nPaleta=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tSemTipo\\0)\n" },
        { "a stray line", "[General]\nCor=255\nvermelho\n" },
        { "a section without its bracket", "[General\nCor=255\n" },
        // The rewrite drops comments, and all but the last of a key.
        { "a comment line", "; as cores de sempre\n[General]\nCor=255\n" },
        { "a comment line with a hash", "[General]\n# Cor=0\nCor=255\n" },
        { "a comment after a value", "[General]\nCor=255 ; laranja\n" },
        { "a comment after a section", "[General] ; minha\nCor=255\n" },
        { "a key given twice", "[General]\nCor=255\nCopia=0\nCor=0\n" },
        { "a key given twice, in two sections of one name", "[General]\nCor=255\n[Outros]\nx=1\n[General]\nCor=0\n" },
        { "one key in two spellings", "[General]\nCor=255\n[Outros]\na\\b=1\na/b=2\n" },
        { "an escape the store does not know", "[General]\nNome=a\\;b\n" },
        { "a quote left open", "[General]\nNome=\"a;b\n" },
        { "a value that goes on in the next line", "[General]\nNome=a\\\nCopia=0\n" },
        { "a colour that is no number", "[General]\nCor=vermelho\n" },
        { "a colour beyond 32 bits", "[General]\nCor=4294967296\n" },
        { "a colour as a list", "[General]\nCor=1, 2, 3\n" },
        { "an option of 3", "[General]\nCopia=3\n" },
        { "an option that is a word", "[General]\nSempreVisivel=sim\n" },
        { "fifteen custom colours", "[General]\nCoresPersonalizadas=" + colours(15) + "\n" },
        { "a custom colour beyond white", "[General]\nCoresPersonalizadas=16777216 " + colours(15) + "\n" },
        { "twenty-one recent colours", "[General]\nRecentes=" + colours(21) + "\n" },
        { "a recent colour below black", "[General]\nRecentes=255 -1\n" },
        { "a recent colour that is a word", "[General]\nRecentes=255 azul\n" },
        { "a zoom beyond 20", "[General]\nZoomCaptura=21\n" },
        { "a zoom that is a word", "[General]\nZoomCaptura=dez\n" },
        { "a sample of 2", "[General]\nAmostraCaptura=2\n" },
        { "a background beyond white", "[General]\nCorDeFundo=16777216\n" },
        { "a background past the last system colour", "[General]\nCorDeFundo=-2147483623\n" },
    };
    for (const auto &[name, bytes] : damaged)
        QTest::newRow(name.constData()) << bytes << noCopies << only(bytes);

    // Earlier copies are never replaced; bytes one of them holds are not
    // kept twice.
    const QByteArray earlier = "[General]\nCor=\xff\n";
    const QByteArray later = "[General]\nCor=x\n";
    QTest::newRow("a new damage goes beside an earlier copy") << later << only(earlier) << QByteArrayList({ earlier, later });
    QTest::newRow("and beside two") << later << QByteArrayList({ earlier, earlier + "\n" })
                                    << QByteArrayList({ earlier, earlier + "\n", later });
    QTest::newRow("a damage kept before is not kept again") << later << QByteArrayList({ earlier, later })
                                                             << QByteArrayList({ earlier, later });
    QTest::newRow("nor when the first copy holds it") << earlier << only(earlier) << only(earlier);

    const QByteArray written = "[General]\nAmostraCaptura=5\nCopia=1\nCor=33023\nCorDeFundo=16777215\n"
                               "CoresPersonalizadas=" + colours(16) + "\nRecentes=" + colours(20)
                             + "\nSempreVisivel=2\nZoomCaptura=4\n";
    QTest::newRow("as the program writes it") << written << noCopies << noCopies;
    QTest::newRow("an emptied colour, blank lines, CRLF, blanks around a key")
        << QByteArray("\r\n[General]\r\n\r\nCor=\r\n Copia = 0 \r\n") << noCopies << noCopies;
    QTest::newRow("a system colour as the background")
        << QByteArray("[General]\nCorDeFundo=-2147483643\n") << noCopies << noCopies;
    QTest::newRow("a byte order mark and keys of others")
        << QByteArray("\xef\xbb\xbf[General]\nNome=A\xc3\xa7\xc3\xa3o\nTamanho=@Size(3 4)\n[Outros]\nCor=azul\n")
        << noCopies << noCopies;
    // Lines the store may drop are no loss where it writes them back as
    // they are: a key without a name, and a value of no known type as the
    // store writes it once it has read it.
    QTest::newRow("a key without a name") << QByteArray("[General]\n=255\n") << noCopies << noCopies;
    QTest::newRow("an invalid value as the store writes it") << QByteArray("[General]\nPaleta=@Invalid()\n")
                                                              << noCopies << noCopies;
    QTest::newRow("quotes, semicolons and escapes as the store writes them")
        << QByteArray("[General]\nA=\"a;b\"\nB=a\\\"b\nC=tab\\tx\\n\nD=\"@ByteArray(\\0\\x1;\\\")\"\nE=a, \"b;c\"\n"
                      "%23k=1\n\n[G%3Bx]\ny%22z=1\n")
        << noCopies << noCopies;
    QTest::newRow("two sections of one name, each key once")
        << QByteArray("[General]\nCor=255\n[Outros]\nx=1\n[General]\nCopia=0\n") << noCopies << noCopies;
    QTest::newRow("recent colours cleared") << QByteArray("[General]\nRecentes=\n") << noCopies << noCopies;
    QTest::newRow("no file") << none << noCopies << noCopies;
    QTest::newRow("a clean file leaves an earlier copy alone") << written << only(earlier) << only(earlier);
}

namespace {

QString copyName(const QString &fileName, qsizetype n)
{
    return n == 0 ? fileName + QStringLiteral(".bak") : QStringLiteral("%1.bak.%2").arg(fileName).arg(n);
}

// What the copies beside the file hold, in their order.
QByteArrayList copiesOf(const QString &fileName)
{
    QByteArrayList copies;
    for (qsizetype n = 0; QFile::exists(copyName(fileName, n)); ++n)
        copies << readAll(copyName(fileName, n));
    return copies;
}

} // namespace

void tst_RuntimeServices::damagedFileIsKeptBeforeTheFirstWrite()
{
    QFETCH(QByteArray, contents);
    QFETCH(QByteArrayList, earlier);
    QFETCH(QByteArrayList, copies);

    static int row = 0;
    const QString app = QStringLiteral("MireltoTestDamaged%1").arg(++row);
    const QString fileName = SettingsFileName(app, QStringLiteral("Mirelto"));
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    if (!contents.isNull()) {
        QVERIFY(writeFile(fileName, contents));
        QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner));
    }
    for (qsizetype n = 0; n < earlier.size(); ++n)
        QVERIFY(writeFile(copyName(fileName, n), earlier.at(n)));

    // Reading writes nothing, and keeps nothing.
    (void)GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215);
    QCOMPARE(copiesOf(fileName), earlier);

    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), QStringLiteral("4660")));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215), QStringLiteral("4660"));
    QCOMPARE(copiesOf(fileName), copies);
    // Nobody else may read the copy of a private file.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if (copies.size() > earlier.size())
        QCOMPARE(QFileInfo(copyName(fileName, copies.size() - 1)).permissions() & others, QFile::Permissions());

    // The write left the file clean: the next one keeps nothing more.
    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Copia"), QStringLiteral("0")));
    QCOMPARE(copiesOf(fileName), copies);
}

void tst_RuntimeServices::repairKeepsWhatTheProgramReads_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value"); // as the file holds it
    QTest::addColumn<QString>("stored");   // what the first write leaves; <absent>: nothing

    const QString absent = QStringLiteral("<absent>");
    QTest::newRow("colour not a number") << "Cor" << QByteArray("vermelho") << absent;
    QTest::newRow("colour with a fraction") << "Cor" << QByteArray("12.5") << absent;
    QTest::newRow("colour as a list") << "Cor" << QByteArray("1, 2, 3") << "";
    QTest::newRow("colour of an unknown type") << "Cor" << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tSemTipo\\0)")
                                               << absent;
    QTest::newRow("option of 3") << "Copia" << QByteArray("3") << absent;
    QTest::newRow("option that is a word") << "SempreVisivel" << QByteArray("sim") << absent;
    QTest::newRow("twenty-five recent colours") << "Recentes" << colours(25) << QString::fromLatin1(colours(20));
    QTest::newRow("recent colours with bad entries") << "Recentes" << "azul " + colours(2) + " -1 16777216"
                                                     << QString::fromLatin1(colours(2));
    QTest::newRow("recent colours none of them sound") << "Recentes" << QByteArray("azul, verde") << "";
    // Custom colours keep their places; the column's "own" is the chooser's.
    QTest::newRow("ten custom colours") << "CoresPersonalizadas" << colours(10) << QString::fromLatin1(colours(10) + " own*6");
    QTest::newRow("twenty custom colours") << "CoresPersonalizadas" << colours(20) << QString::fromLatin1(colours(16));
    QTest::newRow("a custom colour that is a word")
        << "CoresPersonalizadas" << colours(3) + " verde " + colours(12, 4)
        << QString::fromLatin1(colours(3) + " own " + colours(12, 4));
    QTest::newRow("zoom beyond 20") << "ZoomCaptura" << QByteArray("21") << "20";
    QTest::newRow("zoom far below 4") << "ZoomCaptura" << QByteArray("-99999") << "4";
    QTest::newRow("zoom that is a word") << "ZoomCaptura" << QByteArray("dez") << absent;
    QTest::newRow("sample of 2") << "AmostraCaptura" << QByteArray("2") << absent;
    QTest::newRow("background beyond white") << "CorDeFundo" << QByteArray("16777216") << absent;
}

namespace {

// What the program takes the key for, as the window, the capture and
// the contrast window read it.
QString programReads(const QString &app, const QString &key)
{
    const QString section = QStringLiteral("Mirelto");
    const QString text = GetSetting(app, section, key, QStringLiteral("<absent>"));
    const auto shown = [](const auto &value) { return value ? QString::number(*value) : QStringLiteral("none"); };
    if (key == u"Cor")
        return QString::number(toInt32(text).value_or(16777215));
    if (key == u"Copia" || key == u"SempreVisivel")
        return QString::number(parseOption(text).value_or(1));
    if (key == u"Recentes")
        return colorListText(GetRecentColors(app, section));
    if (key == u"CoresPersonalizadas")
        return colorListText(GetCustomColors(app, section, chooserCustomColors()));
    if (key == u"ZoomCaptura")
        return shown(parsePickZoom(text));
    if (key == u"AmostraCaptura")
        return shown(parsePickSample(text));
    return shown(parseShownColor(text));
}

} // namespace

void tst_RuntimeServices::repairKeepsWhatTheProgramReads()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, stored);

    static int row = 0;
    const QString app = QStringLiteral("MireltoTestRepair%1").arg(++row);
    const QString section = QStringLiteral("Mirelto");
    const QString fileName = SettingsFileName(app, section);
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    const QByteArray contents = "[General]\nNome=Ana\n" + key.toLatin1() + '=' + value + '\n';
    QVERIFY(writeFile(fileName, contents));

    const QString before = programReads(app, key);
    QVERIFY(SaveSetting(app, section, QStringLiteral("Outra"), QStringLiteral("1")));
    QCOMPARE(readAll(fileName + QStringLiteral(".bak")), contents);

    // The chooser's own, the first sixteen system colours, by position.
    QStringList expected;
    const QStringList words = stored.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == u"own*6") {
            for (int slot = int(i); slot < 16; ++slot)
                expected << QString::number(valueFromColor(*systemColor(slot)));
        } else {
            expected << (words[i] == u"own" ? QString::number(valueFromColor(*systemColor(int(i)))) : words[i]);
        }
    }
    QCOMPARE(GetSetting(app, section, key, QStringLiteral("<absent>")), expected.join(u' '));
    // Nothing the program reads has changed, and the others are as they were.
    QCOMPARE(programReads(app, key), before);
    QCOMPARE(GetSetting(app, section, QStringLiteral("Nome"), 0), QStringLiteral("Ana"));

    // The next start finds the file clean: it keeps no copy of it.
    QVERIFY(QFile::remove(fileName + QStringLiteral(".bak")));
    QVERIFY(SaveSetting(app, section, QStringLiteral("Outra"), QStringLiteral("2")));
    QVERIFY(!QFile::exists(fileName + QStringLiteral(".bak")));
}

void tst_RuntimeServices::recentColoursReadBack_data()
{
    QTest::addColumn<QByteArray>("line"); // the key's line in the file; null: no key
    QTest::addColumn<QList<qint32>>("colours");

    using Colours = QList<qint32>;
    const auto first = [](int count) {
        Colours all;
        for (int i = 0; i < count; ++i)
            all << i * 600000;
        return all;
    };
    QTest::newRow("no key") << QByteArray() << Colours();
    QTest::newRow("cleared") << QByteArray("Recentes=") << Colours();
    QTest::newRow("black and white, in their order") << QByteArray("Recentes=0 16777215") << Colours({ 0, 16777215 });
    QTest::newRow("blanks around and between") << QByteArray("Recentes=  33023   255 ") << Colours({ 33023, 255 });
    QTest::newRow("as many as are kept") << "Recentes=" + colours(20) << first(20);
    // The sound ones of a damaged list are kept.
    QTest::newRow("one too many: the first twenty") << "Recentes=" + colours(21) << first(20);
    QTest::newRow("beyond white left out") << QByteArray("Recentes=255 16777216") << Colours({ 255 });
    QTest::newRow("a system colour left out") << QByteArray("Recentes=-2147483633 255") << Colours({ 255 });
    QTest::newRow("an entry with a comma left out") << QByteArray("Recentes=\"1, 2\"") << Colours({ 2 });
    QTest::newRow("a word") << QByteArray("Recentes=laranja") << Colours();
}

void tst_RuntimeServices::recentColoursReadBack()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<qint32>, colours);

    static int row = 0;
    const QString app = QStringLiteral("MireltoTestRecent%1").arg(++row);
    const QString section = QStringLiteral("Mirelto");
    const QString fileName = SettingsFileName(app, section);
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QVERIFY(writeFile(fileName, "[General]\nCor=4660\n" + line + "\nCopia=0\n"));

    QCOMPARE(GetRecentColors(app, section), colours);
    // The other keys are read as they are, whatever this one holds.
    QCOMPARE(GetSetting(app, section, QStringLiteral("Cor"), 0), QStringLiteral("4660"));
    QCOMPARE(GetSetting(app, section, QStringLiteral("Copia"), 1), QStringLiteral("0"));

    // Written back as decimal values separated by blanks, the others left alone.
    const QList<qint32> next = { 33023, 0, 16777215 };
    QVERIFY(SaveRecentColors(app, section, next));
    QVERIFY2(readAll(fileName).contains("\nRecentes=33023 0 16777215\n"), readAll(fileName).constData());
    QCOMPARE(GetRecentColors(app, section), next);
    QCOMPARE(GetSetting(app, section, QStringLiteral("Cor"), 0), QStringLiteral("4660"));
    QVERIFY(SaveRecentColors(app, section, {}));
    QCOMPARE(GetSetting(app, section, QStringLiteral("Recentes"), QStringLiteral("<absent>")), QString());
}

void tst_RuntimeServices::storeThatIsNoFileIsLeftAlone_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("a named pipe") << false;
    QTest::newRow("a link to a named pipe") << true;
}

// A pipe in the store's place would hold every read (QSettings opens its
// file as it is made) and be replaced by the first write.
void tst_RuntimeServices::storeThatIsNoFileIsLeftAlone()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, throughLink);

    static int row = 0;
    const QString app = QStringLiteral("MireltoTestPipe%1").arg(++row);
    const QString section = QStringLiteral("Mirelto");
    const QString fileName = SettingsFileName(app, section);
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    const QString pipe = throughLink ? fileName + QStringLiteral(".pipe") : fileName;
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    if (throughLink)
        QVERIFY(QFile::link(QFileInfo(pipe).fileName(), fileName));

    QCOMPARE(GetSetting(app, section, QStringLiteral("Cor"), 16777215), QStringLiteral("16777215"));
    QVERIFY(!SaveSetting(app, section, QStringLiteral("Cor"), QStringLiteral("4660")));
    QVERIFY(!DeleteSetting(app, section, QStringLiteral("Cor")));
    QCOMPARE(GetRecentColors(app, section), QList<qint32>());
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile() && !QFileInfo(pipe).isSymLink());
    QCOMPARE(QFileInfo(fileName).isSymLink(), throughLink);
    QVERIFY(!QFile::exists(fileName + QStringLiteral(".bak")));
#else
    QSKIP("named pipes are Unix's");
#endif
}

void tst_RuntimeServices::rewrittenStoreKeepsItsOwner()
{
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        QSKIP("only root writes another user's settings");
    constexpr uid_t Nobody = 65534;
    const QString app = QStringLiteral("MireltoTestOwner");
    const QString section = QStringLiteral("Mirelto");
    const QString fileName = SettingsFileName(app, section);
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    // Damaged, so that its copy is written too.
    QVERIFY(writeFile(fileName, "[General]\nCor=laranja\n"));
    const QByteArray name = QFile::encodeName(fileName);
    QVERIFY(::chmod(name.constData(), 0640) == 0);
    QVERIFY(::chown(name.constData(), Nobody, Nobody) == 0);

    QVERIFY(SaveSetting(app, section, QStringLiteral("Cor"), QStringLiteral("33023")));
    QVERIFY(DeleteSetting(app, section, QStringLiteral("Cor")));
    struct stat status;
    QVERIFY(::stat(name.constData(), &status) == 0);
    QCOMPARE(status.st_uid, Nobody);
    QCOMPARE(status.st_gid, gid_t(Nobody));
    QCOMPARE(QString::number(status.st_mode & 07777, 8), QStringLiteral("640"));
    QVERIFY(QFile::exists(fileName + QStringLiteral(".bak")));
#else
    QSKIP("owners are Unix's");
#endif
}

void tst_RuntimeServices::customColoursReadByPosition_data()
{
    QTest::addColumn<QByteArray>("line"); // the key's line in the file; null: no key
    QTest::addColumn<QList<int>>("ownSlots"); // where the chooser's own stays
    QTest::addColumn<int>("shift");           // the stored colour of a slot is its index + shift

    QList<int> all;
    for (int i = 0; i < 16; ++i)
        all << i;
    QTest::newRow("no key") << QByteArray() << all << 0;
    QTest::newRow("empty") << QByteArray("CoresPersonalizadas=") << all << 0;
    QTest::newRow("sixteen") << "CoresPersonalizadas=" + colours(16) << QList<int>() << 0;
    QTest::newRow("ten: the chooser fills the rest") << "CoresPersonalizadas=" + colours(10)
                                                     << QList<int>({ 10, 11, 12, 13, 14, 15 }) << 0;
    QTest::newRow("twenty: the first sixteen") << "CoresPersonalizadas=" + colours(20, 2) << QList<int>() << 2;
    QTest::newRow("a word keeps its place for the chooser's")
        << "CoresPersonalizadas=" + colours(3) + " verde " + colours(12, 4) << QList<int>({ 3 }) << 0;
    QTest::newRow("beyond white and below black")
        << "CoresPersonalizadas=16777216 " + colours(14, 1) + " -1" << QList<int>({ 0, 15 }) << 0;
}

void tst_RuntimeServices::customColoursReadByPosition()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<int>, ownSlots);
    QFETCH(int, shift);

    static int row = 0;
    const QString app = QStringLiteral("MireltoTestCustom%1").arg(++row);
    const QString section = QStringLiteral("Mirelto");
    const QString fileName = SettingsFileName(app, section);
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QVERIFY(writeFile(fileName, "[General]\n" + line + "\n"));

    CustomColors own{};
    for (int i = 0; i < CustomColorCount; ++i)
        own[size_t(i)] = 0x010203 * (i + 1);
    const CustomColors colours = GetCustomColors(app, section, own);
    for (int i = 0; i < CustomColorCount; ++i) {
        const qint32 expected = ownSlots.contains(i) ? own[size_t(i)] : (i + shift) * 600000;
        QVERIFY2(colours[size_t(i)] == expected, qPrintable(QStringLiteral("slot %1: %2, not %3")
                                                                .arg(i).arg(colours[size_t(i)]).arg(expected)));
    }
}

void tst_RuntimeServices::messageBoxIsModalWithItsIconAndProgramCaption_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::Icon>("icon");

    QTest::newRow("an error") << int(vbCritical) << QMessageBox::Critical;
    QTest::newRow("a warning") << int(vbExclamation) << QMessageBox::Warning;
    QTest::newRow("a note") << int(vbInformation) << QMessageBox::Information;
    QTest::newRow("plain") << int(vbOKOnly) << QMessageBox::NoIcon;
}

void tst_RuntimeServices::messageBoxIsModalWithItsIconAndProgramCaption()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::Icon, icon);

    QString title, text;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        title = box->windowTitle();
        text = box->text();
        shown = box->icon();
        modal = box->isModal();
        QCOMPARE(box->buttons().size(), 1);
        button = box->standardButton(box->buttons().constFirst());
        box->buttons().constFirst()->click();
    });
    QCOMPARE(MsgBox(QStringLiteral("Informe uma cor válida!"), style), int(vbOK));
    QCOMPARE(title, QStringLiteral("Mirelto"));
    QCOMPARE(text, QStringLiteral("Informe uma cor válida!"));
    QCOMPARE(shown, icon);
    QVERIFY(modal);
    QCOMPARE(button, QMessageBox::Ok);
}

void tst_RuntimeServices::messageBoxSurvivesItsOwnerGoingAway()
{
    auto *owner = new QWidget;
    owner->show();
    owner->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(owner));
    QPointer<QWidget> parentSeen;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        parentSeen = QApplication::activeModalWidget()->parentWidget();
        delete owner; // takes the open box with it
    });
    QCOMPARE(MsgBox(QStringLiteral("Informe uma cor válida!"), vbCritical), int(vbOK));
    QVERIFY(parentSeen.isNull()); // the box was the owner's, and went with it
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_RuntimeServices::messageBoxWithoutActiveWindowBelongsToTheProgramsWindow()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(nullptr); // as when a dialog has just closed
    QCOMPARE(QApplication::activeWindow(), nullptr);
    setMessageBoxOwner(&window);
    QPointer<QWidget> parentSeen;
    const auto closesTheBox = [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        parentSeen = QApplication::activeModalWidget()->parentWidget();
        QApplication::activeModalWidget()->close();
    };
    QTimer::singleShot(0, this, closesTheBox);
    MsgBox(QStringLiteral("Não foi possível ler o arquivo."), vbCritical);
    QCOMPARE(parentSeen.data(), &window);

    // A hidden window owns nothing: the box is then on its own.
    window.hide();
    QApplication::setActiveWindow(nullptr);
    QTimer::singleShot(0, this, closesTheBox);
    MsgBox(QStringLiteral("Não foi possível ler o arquivo."), vbCritical);
    QCOMPARE(parentSeen.data(), nullptr);
    setMessageBoxOwner(nullptr);
}

void tst_RuntimeServices::clipboardSetAndGetText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(Clipboard::SetText(QStringLiteral("16777215")));
    QCOMPARE(clipboard->text(), QStringLiteral("16777215"));
    // What another program copied reads back as text.
    clipboard->setText(QStringLiteral("rgb(1, 2, 3)"));
    QCOMPARE(Clipboard::GetText(), QStringLiteral("rgb(1, 2, 3)"));
    // Every form it holds, a colour too.
    auto *colour = new QMimeData;
    colour->setColorData(QColor(1, 2, 3));
    clipboard->setMimeData(colour);
    QVERIFY(Clipboard::GetData());
    QCOMPARE(qvariant_cast<QColor>(Clipboard::GetData()->colorData()), QColor(1, 2, 3));
    clipboard->clear();
    QVERIFY(Clipboard::GetText().isEmpty());
}

void tst_RuntimeServices::colorFromValue_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<QString>("systemName"); // empty: no system colour

    const QPalette palette = QGuiApplication::palette();
    QTest::newRow("black") << 0 << true << QColor(0, 0, 0) << "";
    QTest::newRow("red in the low byte") << 255 << true << QColor(255, 0, 0) << "";
    QTest::newRow("orange") << 33023 << true << QColor(255, 128, 0) << "";
    QTest::newRow("white") << 16777215 << true << QColor(255, 255, 255) << "";
    QTest::newRow("first system colour") << qint32(0x80000000u) << true
                                         << palette.color(QPalette::Active, QPalette::Mid) << "COLOR_SCROLLBAR";
    QTest::newRow("system window colour") << qint32(0x80000005u) << true
                                          << palette.color(QPalette::Active, QPalette::Base) << "COLOR_WINDOW";
    QTest::newRow("system window text") << qint32(0x80000008u) << true
                                        << palette.color(QPalette::Active, QPalette::Text) << "COLOR_WINDOWTEXT";
    QTest::newRow("system button face") << qint32(0x8000000Fu) << true
                                        << palette.color(QPalette::Active, QPalette::Button) << "COLOR_BTNFACE";
    QTest::newRow("last system colour") << qint32(0x80000018u) << true
                                        << palette.color(QPalette::Active, QPalette::ToolTipBase) << "COLOR_INFOBK";
    QTest::newRow("past the system colours") << qint32(0x80000019u) << false << QColor() << "";
    QTest::newRow("a system number in the low bytes only") << 15 << true << QColor(15, 0, 0) << "";
    QTest::newRow("top byte set") << 16777216 << false << QColor() << "";
    QTest::newRow("nine nines") << 999999999 << false << QColor() << "";
    QTest::newRow("minus one") << -1 << false << QColor() << "";
}

void tst_RuntimeServices::colorFromValue()
{
    QFETCH(qint32, value);
    QFETCH(bool, accepted);
    QFETCH(QColor, expected);
    QFETCH(QString, systemName);

    const std::optional<QColor> colour = Runtime::colorFromValue(value);
    QCOMPARE(colour.has_value(), accepted);
    if (accepted) {
        QCOMPARE(colour->name(), expected.name());
        if (value >= 0)
            QCOMPARE(valueFromColor(*colour), value);
    }
    const std::optional<int> index = systemColorIndex(value);
    QCOMPARE(index.has_value(), !systemName.isEmpty());
    if (index)
        QCOMPARE(QString(systemColorName(*index)), systemName);
}

void tst_RuntimeServices::everySystemColourHasItsOwnName()
{
    QStringList names;
    for (int i = 0; i < SystemColorCount; ++i) {
        const QString name = systemColorName(i);
        QVERIFY2(name.startsWith(QLatin1String("COLOR_")), qPrintable(QString::number(i)));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
    }
    QVERIFY(systemColorName(-1).isEmpty());
    QVERIFY(systemColorName(SystemColorCount).isEmpty());
}

void tst_RuntimeServices::windowHandleSurvivesNarrowing_data()
{
    QTest::addColumn<quint64>("native");
    QTest::addColumn<qint32>("narrow");

    QTest::newRow("X11 window id") << quint64(0x01c00007) << qint32(0x01c00007);
    QTest::newRow("largest positive") << quint64(0x7fffffff) << qint32(0x7fffffff);
    // A 64-bit Windows handle above 0x7FFFFFFF is the sign extension of its low half.
    QTest::newRow("Windows handle above 0x7FFFFFFF")
        << quint64(0xffffffff80001234ull) << qint32(0x80001234u);
    QTest::newRow("all bits") << quint64(0xffffffffffffffffull) << qint32(-1);
}

void tst_RuntimeServices::windowHandleSurvivesNarrowing()
{
    QFETCH(quint64, native);
    QFETCH(qint32, narrow);
    if (sizeof(WId) < sizeof(quint64) && native > 0xffffffffu)
        QSKIP("WId is 32 bits here");
    QCOMPARE(narrowHandle(WId(native)), narrow);
    QCOMPARE(quint64(widenHandle(narrow)), native);
}

void tst_RuntimeServices::handleFindsItsWindow()
{
    QWidget window;
    auto *child = new QWidget(&window);
    child->setAttribute(Qt::WA_NativeWindow);
    QCOMPARE(windowOf(handleOf(&window)), &window);
    // A child's handle names its window, the dialogs' owner.
    QCOMPARE(windowOf(handleOf(child)), &window);
    QCOMPARE(windowOf(0), nullptr);
    QCOMPARE(windowOf(-1), nullptr);
}

QTEST_MAIN(tst_RuntimeServices)
#include "tst_runtimeservices.moc"
