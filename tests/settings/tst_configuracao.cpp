/*
 * Drives a Configuracao against real settings files and checks both what its getters return and
 * what lands on disk. Most tests write a file byte by byte under an application name of their own,
 * open a Configuracao on it, call a getter or a setter, and then reread the file or its .bak
 * copies. The tables feed the tests row by row, and the small helpers build colour lists, name the
 * copies and read files back. Order matters throughout: the file has to be in place before the
 * Configuracao is made, and a signal spy has to be attached before the setter it watches.
 */
#include "chaves.h"
#include "configuracao.h"
#include "valoresgravados.h"

#include "ownconfigfolder.h"

#include "settingsstore.h"
#include "systemcolors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Runtime;
using namespace ValoresGravados;

// Qt Test carries column values through the meta-type system, so the function type needs
// registering before the rows of everySetterReportsAFailedWrite can hold setters.
Q_DECLARE_METATYPE(std::function<void(Configuracao &)>)

// The program's settings through their owner: what each key reads as, what
// a write over a damaged file keeps and repairs, the writes a Lote gathers,
// and the one signal every failed write reaches.
class tst_Configuracao : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object, so the folder is
    // switched before a test asks for a settings path.
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    // Qt Test finds a table by name: it runs the slot ending in _data first, then calls the test
    // once per row. Renaming one of a pair without the other leaves the test without its rows.
    void damagedFileIsKeptBeforeTheFirstWrite_data();
    void damagedFileIsKeptBeforeTheFirstWrite();
    void repairKeepsWhatTheProgramReads_data();
    void repairKeepsWhatTheProgramReads();
    void recentColoursReadBack_data();
    void recentColoursReadBack();
    void customColoursReadByPosition_data();
    void customColoursReadByPosition();
    void pickValuesRead_data();
    void pickValuesRead();
    void aBatchWritesOnce();
    void everySetterReportsAFailedWrite_data();
    void everySetterReportsAFailedWrite();
};

namespace {

// The generator is local and seeded anew on each call, so two calls give equal bytes. The random
// row relies on that, as it calls this once for the file and once for the expected copy.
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
    // Entry i is i * 600000, so colours(3) gives "0 600000 1200000" and colours(12, 4) starts at
    // 2400000. The value tells the index it was made from, which lets the tests see whether an
    // entry has moved. Index 27 gives 16200000; 28 would give 16800000, beyond white at 16777215.
    QByteArray text;
    for (int i = first; i < first + count; ++i)
        text += (i > first ? " " : "") + QByteArray::number(i * 600000);
    return text;
}

// A file that cannot be opened reads as a null array, which compares equal to an empty one; a
// caller that must tell the two apart has to check for existence itself.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &fileName, const QByteArray &contents)
{
    // WriteOnly truncates, so nothing of an older file stays behind. A short write counts as a
    // failure, and the file is closed on return, before a Configuracao opens it.
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

void tst_Configuracao::damagedFileIsKeptBeforeTheFirstWrite_data()
{
    QTest::addColumn<QByteArray>("contents");       // null: no file
    QTest::addColumn<QByteArrayList>("earlier");    // copies of earlier runs: .bak, .bak.1 ...
    QTest::addColumn<QByteArrayList>("copies");     // what the copies hold after the write

    const QByteArray none;
    const QByteArrayList noCopies;
    const auto only = [](const QByteArray &bytes) { return QByteArrayList({ bytes }); };
    QTest::newRow("random bytes") << randomBytes() << noCopies << only(randomBytes());
    // The doubled backslashes put \0 into the file as two characters; a real NUL would end the
    // literal when it becomes a QByteArray. Number rows sit just past a limit: 4294967296 is 2^32,
    // and -2147483623 is -2147483648 + 25, system colour index 25. The row with 16777216 before
    // colours(15) has the full sixteen entries, so its one defect is the value.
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
    // These rows start with no copies and expect the damaged bytes, unchanged, as the single copy.
    for (const auto &[name, bytes] : damaged)
        QTest::newRow(name.constData()) << bytes << noCopies << only(bytes);

    // Earlier copies are never replaced; bytes one of them holds are not
    // kept twice.
    const QByteArray earlier = "[General]\nCor=\xff\n";
    // Both are damaged, in different bytes, so each needs a copy of its own. The rows below place
    // them in the numbering: with two other copies present, this one becomes the third, .bak.2.
    const QByteArray later = "[General]\nCor=x\n";
    QTest::newRow("a new damage goes beside an earlier copy") << later << only(earlier) << QByteArrayList({ earlier, later });
    QTest::newRow("and beside two") << later << QByteArrayList({ earlier, earlier + "\n" })
                                    << QByteArrayList({ earlier, earlier + "\n", later });
    QTest::newRow("a damage kept before is not kept again") << later << QByteArrayList({ earlier, later })
                                                             << QByteArrayList({ earlier, later });
    QTest::newRow("nor when the first copy holds it") << earlier << only(earlier) << only(earlier);

    // Every value here sits within its range, several at the edge: sixteen custom colours, twenty
    // recent ones, zoom 4, an option of 2 and a white background. A check that is too strict by
    // one would make a copy and fail the row.
    const QByteArray written = "[General]\nAmostraCaptura=5\nCopia=1\nCor=33023\nCorDeFundo=16777215\n"
                               "CoresPersonalizadas=" + colours(16) + "\nRecentes=" + colours(20)
                             + "\nSempreVisivel=2\nZoomCaptura=4\n";
    QTest::newRow("as the program writes it") << written << noCopies << noCopies;
    QTest::newRow("an emptied colour, blank lines, CRLF, blanks around a key")
        << QByteArray("\r\n[General]\r\n\r\nCor=\r\n Copia = 0 \r\n") << noCopies << noCopies;
    // Negative coordinates are ordinary on a desktop with several screens, so a minus sign alone
    // must not count as damage here, unlike in a recent colour.
    QTest::newRow("the contrast window's place, on a screen to the left")
        << QByteArray("[General]\nPosicaoContraste=-1200 40\n") << noCopies << noCopies;
    // -2147483643 is -2147483648 + 5, system colour index 5, and so a valid background although it
    // is negative.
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
    // The damaged row with two [General] sections gave Cor in both, so a rewrite would lose one
    // value. Here Cor and Copia stand once each, and merging the sections loses nothing.
    QTest::newRow("two sections of one name, each key once")
        << QByteArray("[General]\nCor=255\n[Outros]\nx=1\n[General]\nCopia=0\n") << noCopies << noCopies;
    QTest::newRow("recent colours cleared") << QByteArray("[General]\nRecentes=\n") << noCopies << noCopies;
    QTest::newRow("no file") << none << noCopies << noCopies;
    // Copies left by earlier runs are neither removed nor added to when the file itself is clean.
    QTest::newRow("a clean file leaves an earlier copy alone") << written << only(earlier) << only(earlier);
}

namespace {

// Number 0 is plain .bak and the suffix starts with the second copy: .bak, .bak.1, .bak.2.
QString copyName(const QString &fileName, qsizetype n)
{
    return n == 0 ? fileName + QStringLiteral(".bak") : QStringLiteral("%1.bak.%2").arg(fileName).arg(n);
}

// What the copies beside the file hold, in their order.
QByteArrayList copiesOf(const QString &fileName)
{
    QByteArrayList copies;
    // Stops at the first missing name, so the copies have to be numbered without a gap; one beyond
    // a gap would not be seen.
    for (qsizetype n = 0; QFile::exists(copyName(fileName, n)); ++n)
        copies << readAll(copyName(fileName, n));
    return copies;
}

} // namespace

// Lays out the file and its earlier copies, then compares the set of copies at three points: after
// a read, after the first write and after a second write. The first comparison expects no change,
// the second the row's result, the third that same result again.
void tst_Configuracao::damagedFileIsKeptBeforeTheFirstWrite()
{
    QFETCH(QByteArray, contents);
    QFETCH(QByteArrayList, earlier);
    QFETCH(QByteArrayList, copies);

    // The counter gives each row its own application name and so its own file; copies made for one
    // row cannot be counted in the next.
    static int row = 0;
    const QString app = QStringLiteral("MireltoTestDamaged%1").arg(++row);
    const QString fileName = SettingsFileName(app, QStringLiteral("Mirelto"));
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    // Null and empty differ here: the null contents of the "no file" row leave the file uncreated,
    // while an empty array would create an empty file.
    if (!contents.isNull()) {
        QVERIFY(writeFile(fileName, contents));
        // The file is made private first, so that the permission check further down can show
        // whether a new copy stays private too.
        QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner));
    }
    for (qsizetype n = 0; n < earlier.size(); ++n)
        QVERIFY(writeFile(copyName(fileName, n), earlier.at(n)));

    // Reading writes nothing, and keeps nothing.
    Configuracao configuracao(app, QStringLiteral("Mirelto"));
    QSignalSpy falhas(&configuracao, &Configuracao::falhaAoGravar);
    (void)configuracao.cor();
    // The getter above makes sure that the file has been read, so an unchanged set of copies shows
    // that reading alone makes none.
    QCOMPARE(copiesOf(fileName), earlier);

    // None of the written-out rows holds 4660, so getting it back comes from this write and not
    // from a value already in the file.
    configuracao.setCor(4660);
    QCOMPARE(configuracao.cor(), 4660);
    QCOMPARE(falhas.size(), 0);
    QCOMPARE(copiesOf(fileName), copies);
    // Nobody else may read the copy of a private file.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // Applies just to rows that gained a copy. The new one is the last, so with one copy the index
    // is 0 and the name .bak. Earlier copies were written by the test with default permissions and
    // are not checked.
    if (copies.size() > earlier.size())
        QCOMPARE(QFileInfo(copyName(fileName, copies.size() - 1)).permissions() & others, QFile::Permissions());

    // The write left the file clean: the next one keeps nothing more.
    configuracao.setCopia(0);
    QCOMPARE(copiesOf(fileName), copies);
    QCOMPARE(falhas.size(), 0);
}

// A row gives one damaged value and what should remain of it after another key is written. Three
// results occur: the key is gone, it stays with an empty value, or it stays with its sound part.
void tst_Configuracao::repairKeepsWhatTheProgramReads_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value"); // as the file holds it
    QTest::addColumn<QString>("stored");   // what the first write leaves; <absent>: nothing

    const QString absent = QStringLiteral("<absent>");
    QTest::newRow("colour not a number") << "Cor" << QByteArray("vermelho") << absent;
    QTest::newRow("colour with a fraction") << "Cor" << QByteArray("12.5") << absent;
    // Unquoted commas make QSettings read a string list, and a list of several entries has no
    // single string form. What is left is a key with an empty value, not a missing key.
    QTest::newRow("colour as a list") << "Cor" << QByteArray("1, 2, 3") << "";
    QTest::newRow("colour of an unknown type") << "Cor" << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tSemTipo\\0)")
                                               << absent;
    QTest::newRow("option of 3") << "Copia" << QByteArray("3") << absent;
    QTest::newRow("option that is a word") << "SempreVisivel" << QByteArray("sim") << absent;
    QTest::newRow("twenty-five recent colours") << "Recentes" << colours(25) << QString::fromLatin1(colours(20));
    // The file holds "azul 0 600000 -1 16777216": the word, the value below black and the one
    // beyond white go, and "0 600000" stays in its order.
    QTest::newRow("recent colours with bad entries") << "Recentes" << "azul " + colours(2) + " -1 16777216"
                                                     << QString::fromLatin1(colours(2));
    QTest::newRow("recent colours none of them sound") << "Recentes" << QByteArray("azul, verde") << "";
    // Custom colours keep their places; the column's "own" is the chooser's.
    QTest::newRow("ten custom colours") << "CoresPersonalizadas" << colours(10) << QString::fromLatin1(colours(10) + " own*6");
    QTest::newRow("twenty custom colours") << "CoresPersonalizadas" << colours(20) << QString::fromLatin1(colours(16));
    QTest::newRow("a custom colour that is a word")
        << "CoresPersonalizadas" << colours(3) + " verde " + colours(12, 4)
        << QString::fromLatin1(colours(3) + " own " + colours(12, 4));
    // A whole number out of range is moved to the nearest limit, 21 to 20 and -99999 to 4. A word
    // has no nearest limit and its key is dropped, and so is a sample of 2.
    QTest::newRow("zoom beyond 20") << "ZoomCaptura" << QByteArray("21") << "20";
    QTest::newRow("zoom far below 4") << "ZoomCaptura" << QByteArray("-99999") << "4";
    QTest::newRow("zoom that is a word") << "ZoomCaptura" << QByteArray("dez") << absent;
    QTest::newRow("sample of 2") << "AmostraCaptura" << QByteArray("2") << absent;
    QTest::newRow("background beyond white") << "CorDeFundo" << QByteArray("16777216") << absent;
    QTest::newRow("contrast window's place, one number") << "PosicaoContraste" << QByteArray("812") << absent;
    QTest::newRow("contrast window's place, beyond 32 bits")
        << "PosicaoContraste" << QByteArray("812 99999999999") << absent;
}

namespace {

// What the program takes the key for, as the window, the capture and
// the contrast window read it.
QString programReads(const QString &app, const QString &key)
{
    // A new Configuracao is made on each call, so the answer before the write and the one after it
    // do not come from the same object.
    const Configuracao lida(app, QStringLiteral("Mirelto"));
    if (key == Chave::Cor)
        return QString::number(lida.cor());
    if (key == Chave::Copia)
        return QString::number(lida.copia());
    if (key == Chave::SempreVisivel)
        return QString::number(lida.sempreVisivel());
    if (key == Chave::Recentes)
        return textoDaLista(lida.recentes());
    if (key == Chave::CoresPersonalizadas)
        return textoDaLista(lida.coresPersonalizadas(personalizadasDoSeletor()));
    if (key == Chave::ZoomCaptura)
        return QString::number(lida.zoomCaptura());
    if (key == Chave::AmostraCaptura)
        return QString::number(lida.amostraCaptura());
    // An unset place becomes the word "none", which cannot be mistaken for the text of a real
    // position.
    if (key == Chave::PosicaoContraste) {
        const std::optional<QPoint> lugar = lida.posicaoContraste();
        return lugar ? textoDaPosicao(*lugar) : QStringLiteral("none");
    }
    // Whatever key has no branch above is taken for the background colour. A row for a further key
    // needs its own branch, or it would compare the wrong setting.
    const std::optional<qint32> fundo = lida.corDeFundo();
    return fundo ? QString::number(*fundo) : QStringLiteral("none");
}

} // namespace

// Takes the program's reading of the damaged key, lets a write of a different key trigger the
// repair, then checks the stored text and that the reading is still the same. Nome stands in the
// file as a bystander that must come through unchanged.
void tst_Configuracao::repairKeepsWhatTheProgramReads()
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

    // A write of another key repairs it.
    const QString before = programReads(app, key);
    Configuracao configuracao(app, section);
    // Writing the tested key itself would replace its value and hide the repair. Copia is the key
    // usually written, so the row that tests Copia writes SempreVisivel instead.
    const auto escreveOutra = [&](qint16 valor) {
        if (key == Chave::Copia)
            configuracao.setSempreVisivel(valor);
        else
            configuracao.setCopia(valor);
    };
    escreveOutra(2);
    // The copy has to hold the file as it was before the repair, damaged value included.
    QCOMPARE(readAll(fileName + QStringLiteral(".bak")), contents);

    // The chooser's own, the first sixteen system colours, by position.
    QStringList expected;
    // Turns the row's shorthand into the stored text. A word's index is its slot: in "0 600000
    // 1200000 own 2400000 ..." the word own is at index 3 and becomes system colour 3. This holds
    // while no earlier word has expanded into several, so own*6 has to be the last word.
    const QStringList words = stored.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == u"own*6") {
            for (int slot = int(i); slot < 16; ++slot)
                expected << QString::number(valueFromColor(*systemColor(slot)));
        } else {
            expected << (words[i] == u"own" ? QString::number(valueFromColor(*systemColor(int(i)))) : words[i]);
        }
    }
    // <absent> passes through the split as a single word and is also the default given to
    // GetSetting, so a row expecting it passes when the key is missing. An empty expected text
    // needs the key to be there, without a value.
    QCOMPARE(GetSetting(app, section, key, QStringLiteral("<absent>")), expected.join(u' '));
    // Nothing the program reads has changed, and the others are as they were.
    QCOMPARE(programReads(app, key), before);
    QCOMPARE(GetSetting(app, section, QStringLiteral("Nome"), 0), QStringLiteral("Ana"));

    // The next start finds the file clean: it keeps no copy of it.
    QVERIFY(QFile::remove(fileName + QStringLiteral(".bak")));
    // The old copy was removed just before, so a .bak found after this write could only be a new
    // one.
    escreveOutra(0);
    QVERIFY(!QFile::exists(fileName + QStringLiteral(".bak")));
}

// Rows pair the key's line with the list the getter should return; bad entries are left out and
// the order of the others is kept.
void tst_Configuracao::recentColoursReadBack_data()
{
    QTest::addColumn<QByteArray>("line"); // the key's line in the file; null: no key
    QTest::addColumn<QList<qint32>>("colours");

    using Colours = QList<qint32>;
    // Gives the same multiples of 600000 as colours(count), as numbers instead of text, so the two
    // have to be changed together.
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
    // The quotes keep the comma from making a list, so the value is the text "1, 2". Split at the
    // blank, it gives "1,", which is no number, and "2", which is kept.
    QTest::newRow("an entry with a comma left out") << QByteArray("Recentes=\"1, 2\"") << Colours({ 2 });
    QTest::newRow("a word") << QByteArray("Recentes=laranja") << Colours();
}

void tst_Configuracao::recentColoursReadBack()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<qint32>, colours);

    static int row = 0;
    const QString app = QStringLiteral("MireltoTestRecent%1").arg(++row);
    const QString section = QStringLiteral("Mirelto");
    const QString fileName = SettingsFileName(app, section);
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    // The tested line stands between two sound keys, so damage that spread either way would show
    // in cor or copia. A null line leaves just a blank line in its place.
    QVERIFY(writeFile(fileName, "[General]\nCor=4660\n" + line + "\nCopia=0\n"));

    Configuracao configuracao(app, section);
    QCOMPARE(configuracao.recentes(), colours);
    // The other keys are read as they are, whatever this one holds.
    QCOMPARE(configuracao.cor(), 4660);
    QCOMPARE(configuracao.copia(), 0);

    // Written back as decimal values separated by blanks, the others left alone.
    const QList<qint32> next = { 33023, 0, 16777215 };
    configuracao.setRecentes(next);
    // The newlines in the pattern pin the whole line, so a value written in quotes or with commas
    // would not match.
    QVERIFY2(readAll(fileName).contains("\nRecentes=33023 0 16777215\n"), readAll(fileName).constData());
    QCOMPARE(configuracao.recentes(), next);
    QCOMPARE(configuracao.cor(), 4660);
    configuracao.setRecentes({});
    // Clearing keeps the key with an empty value; had the key been removed, the default <absent>
    // would come back instead.
    QCOMPARE(GetSetting(app, section, QStringLiteral("Recentes"), QStringLiteral("<absent>")), QString());
}

// ownSlots lists the places where the caller's palette must show through; the other slots must
// hold (index + shift) * 600000.
void tst_Configuracao::customColoursReadByPosition_data()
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
    // The list starts at index 2, so slot 0 holds 1200000 and slot 15 holds 17 * 600000 =
    // 10200000. Taking the last sixteen of the twenty would put 3600000 in slot 0 and fail.
    QTest::newRow("twenty: the first sixteen") << "CoresPersonalizadas=" + colours(20, 2) << QList<int>() << 2;
    QTest::newRow("a word keeps its place for the chooser's")
        << "CoresPersonalizadas=" + colours(3) + " verde " + colours(12, 4) << QList<int>({ 3 }) << 0;
    // 16777216 takes slot 0, the fourteen sound colours take slots 1 to 14 and -1 takes slot 15,
    // so both ends fall back to the caller's palette.
    QTest::newRow("beyond white and below black")
        << "CoresPersonalizadas=16777216 " + colours(14, 1) + " -1" << QList<int>({ 0, 15 }) << 0;
}

void tst_Configuracao::customColoursReadByPosition()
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

    Personalizadas own{};
    // The fallback colours run from 66051 to 1056816 and none is a multiple of 600000, so each
    // slot's value shows whether it came from the file or from the palette passed in.
    for (int i = 0; i < QuantasPersonalizadas; ++i)
        own[size_t(i)] = 0x010203 * (i + 1);
    const Personalizadas colours = Configuracao(app, section).coresPersonalizadas(own);
    for (int i = 0; i < QuantasPersonalizadas; ++i) {
        const qint32 expected = ownSlots.contains(i) ? own[size_t(i)] : (i + shift) * 600000;
        QVERIFY2(colours[size_t(i)] == expected, qPrintable(QStringLiteral("slot %1: %2, not %3")
                                                                .arg(i).arg(colours[size_t(i)]).arg(expected)));
    }
}

// One stored text serves both keys, which treat it differently. Zoom moves a whole number into 4
// to 20 and gives 10 for anything else; the sample takes 1, 3 or 5 and gives 1 otherwise. So "7"
// reads as zoom 7 and sample 1.
void tst_Configuracao::pickValuesRead_data()
{
    QTest::addColumn<QString>("stored"); // null: no key
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("sample");

    QTest::newRow("absent") << QString() << 10 << 1;
    QTest::newRow("one") << QStringLiteral("1") << 4 << 1;
    QTest::newRow("three") << QStringLiteral("3") << 4 << 3;
    QTest::newRow("five") << QStringLiteral("5") << 5 << 5;
    QTest::newRow("blanks around") << QStringLiteral(" 5 ") << 5 << 5;
    // Read as the settings store checks it, so that it never repairs a
    // value the capture would have read otherwise.
    QTest::newRow("a plus sign") << QStringLiteral("+5") << 5 << 5;
    QTest::newRow("even side") << QStringLiteral("4") << 4 << 1;
    QTest::newRow("7, beyond the samples") << QStringLiteral("7") << 7 << 1;
    QTest::newRow("zoom's limits") << QStringLiteral("20") << 20 << 1;
    QTest::newRow("above the zoom's limit") << QStringLiteral("21") << 20 << 1;
    // The number does not fit in 32 bits, yet it has to count as too large and give 20, not as
    // unreadable and give 10.
    QTest::newRow("far above") << QStringLiteral("99999999999999") << 20 << 1;
    QTest::newRow("negative") << QStringLiteral("-3") << 4 << 1;
    QTest::newRow("zero") << QStringLiteral("0") << 4 << 1;
    QTest::newRow("a fraction") << QStringLiteral("3.5") << 10 << 1;
    QTest::newRow("a word") << QStringLiteral("dez") << 10 << 1;
}

void tst_Configuracao::pickValuesRead()
{
    QFETCH(QString, stored);
    QFETCH(int, zoom);
    QFETCH(int, sample);

    const QString app = QStringLiteral("MireltoTestPick");
    const QString section = QStringLiteral("Mirelto");
    {
        // All rows share one application name, so clear() has to remove the previous row's values,
        // above all for the row without a key. QSettings writes the texts directly, including ones
        // out of range. The block ends before the Configuracao is made because the QSettings
        // destructor writes out what is pending.
        QSettings settings(app, section);
        settings.clear();
        if (!stored.isNull()) {
            settings.setValue(Chave::ZoomCaptura, stored);
            settings.setValue(Chave::AmostraCaptura, stored);
        }
    }
    const Configuracao configuracao(app, section);
    QCOMPARE(configuracao.zoomCaptura(), zoom);
    QCOMPARE(configuracao.amostraCaptura(), sample);
}

// Makes four setter calls under nested Lotes and expects a single gravacaoPedida, once the outer
// one ends.
void tst_Configuracao::aBatchWritesOnce()
{
    const QString app = QStringLiteral("MireltoTestBatch");
    const QString section = QStringLiteral("Mirelto");
    Configuracao configuracao(app, section);
    QSignalSpy gravacoes(&configuracao, &Configuracao::gravacaoPedida);
    {
        const Configuracao::Lote lote(configuracao);
        configuracao.setCor(255);
        {
            // The inner Lote ends before the outer one; the count of 0 checked further down shows
            // that its end does not write.
            const Configuracao::Lote dentro(configuracao);
            configuracao.setRecentes(QList<qint32>{ 255, 0 });
        }
        configuracao.setCorDeFundo(0);
        // Sets and clears the background within the same Lote, so the later call has to win and
        // leave no key in the file.
        configuracao.setCorDeFundo(std::nullopt);
        // What the Lote holds is what the getters give.
        QCOMPARE(configuracao.cor(), 255);
        QCOMPARE(configuracao.corDeFundo(), std::nullopt);
        QCOMPARE(gravacoes.size(), 0);
        // A second Configuracao on the same file still gives 16777215 for the colour, while the
        // first already gives 255: the pending values have not reached the file.
        QCOMPARE(Configuracao(app, section).cor(), 16777215);
    }
    QCOMPARE(gravacoes.size(), 1);
    const Configuracao lida(app, section);
    QCOMPARE(lida.cor(), 255);
    QCOMPARE(lida.recentes(), QList<qint32>({ 255, 0 }));
    QCOMPARE(lida.corDeFundo(), std::nullopt);
    // Asks the store directly, as the getter returns nullopt for a missing key and for a damaged
    // one alike.
    QVERIFY(!QSettings(app, section).contains(Chave::CorDeFundo));
}

// Each row holds a call that writes something. They run against a place where no file can be
// created, so the values themselves hardly matter; a new setter needs a row here to be covered.
void tst_Configuracao::everySetterReportsAFailedWrite_data()
{
    using Setter = std::function<void(Configuracao &)>;
    QTest::addColumn<Setter>("setter");

    QTest::newRow("cor") << Setter([](Configuracao &c) { c.setCor(1); });
    QTest::newRow("texto da cor") << Setter([](Configuracao &c) { c.setTextoDaCor(QString()); });
    QTest::newRow("sempre visível") << Setter([](Configuracao &c) { c.setSempreVisivel(0); });
    QTest::newRow("cópia") << Setter([](Configuracao &c) { c.setCopia(0); });
    QTest::newRow("personalizadas") << Setter([](Configuracao &c) { c.setCoresPersonalizadas({}); });
    QTest::newRow("recentes") << Setter([](Configuracao &c) { c.setRecentes(QList<qint32>{ 1 }); });
    QTest::newRow("zoom") << Setter([](Configuracao &c) { c.setZoomCaptura(5); });
    QTest::newRow("amostra") << Setter([](Configuracao &c) { c.setAmostraCaptura(3); });
    QTest::newRow("fundo") << Setter([](Configuracao &c) { c.setCorDeFundo(1); });
    // The Lote ends with the lambda, so its write fails before the test counts the signals. Two
    // values were set, and one signal is still expected.
    QTest::newRow("a Lote") << Setter([](Configuracao &c) {
        const Configuracao::Lote lote(c);
        c.setCor(2);
        c.setRecentes(QList<qint32>{ 2 });
    });
}

// Puts a plain file where the settings folder should be, runs the row's setter and expects one
// falhaAoGravar carrying the same text as mensagemDeFalha().
void tst_Configuracao::everySetterReportsAFailedWrite()
{
    using Setter = std::function<void(Configuracao &)>;
    QFETCH(Setter, setter);

    // The folder's place holds a file: unwritable, also for root.
    const QString app = QStringLiteral("MireltoTestUnwritable");
    Configuracao configuracao(app, QStringLiteral("Mirelto"));
    const QString folder = QFileInfo(configuracao.arquivo()).absolutePath();
    // A folder left at this path would keep the placeholder from being created. The next line then
    // makes the parent, which may not exist yet.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile placeholder(folder);
    QVERIFY(placeholder.open(QIODevice::WriteOnly));
    placeholder.close();
    // QCOMPARE and QVERIFY return from the function when they fail, so the guard is what removes
    // the placeholder in that case too and leaves the path free for the next row.
    const auto removes = qScopeGuard([&] { QFile::remove(folder); });

    QSignalSpy falhas(&configuracao, &Configuracao::falhaAoGravar);
    setter(configuracao);
    QCOMPARE(falhas.size(), 1);
    // One message, naming the file.
    QCOMPARE(falhas.at(0).at(0).toString(), configuracao.mensagemDeFalha());
    // The message spells the path with the platform's separators, so the path from arquivo() is
    // converted before the search.
    QVERIFY(configuracao.mensagemDeFalha().contains(QDir::toNativeSeparators(configuracao.arquivo())));
}

// Supplies main() and calls initMain first. The class is declared in this .cpp, so the moc output
// has to be included after it, or the signal and slot code behind Q_OBJECT would be undefined.
QTEST_MAIN(tst_Configuracao)
#include "tst_configuracao.moc"
