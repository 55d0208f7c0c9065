#include "clipboard.h"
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
    void recentColoursReadBackOrEmpty_data();
    void recentColoursReadBackOrEmpty();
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

// Plain colours, all of them for up to 21.
QByteArray colours(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + QByteArray::number(i * 800000);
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
    QTest::addColumn<QByteArray>("contents"); // null: no file
    QTest::addColumn<QByteArray>("earlierCopy"); // a .bak of an earlier run; null: none
    QTest::addColumn<bool>("kept");

    const QByteArray none;
    const QByteArray earlier = "[General]\nCor=\xff\n";
    QTest::newRow("random bytes") << randomBytes() << none << true;
    QTest::newRow("a value in another encoding") << QByteArray("[General]\nNome=caf\xe9\n") << none << true;
    QTest::newRow("a value of an unknown type")
        << QByteArray("[General]\nCor=255\nPaleta=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tSemTipo\\0)\n") << none << true;
    QTest::newRow("a stray line") << QByteArray("[General]\nCor=255\nvermelho\n") << none << true;
    QTest::newRow("a section without its bracket") << QByteArray("[General\nCor=255\n") << none << true;
    QTest::newRow("a key without a name") << QByteArray("[General]\n=255\n") << none << true;
    QTest::newRow("a colour that is no number") << QByteArray("[General]\nCor=vermelho\n") << none << true;
    QTest::newRow("a colour beyond 32 bits") << QByteArray("[General]\nCor=4294967296\n") << none << true;
    QTest::newRow("a colour as a list") << QByteArray("[General]\nCor=1, 2, 3\n") << none << true;
    QTest::newRow("an option of 3") << QByteArray("[General]\nCopia=3\n") << none << true;
    QTest::newRow("an option that is a word") << QByteArray("[General]\nSempreVisivel=sim\n") << none << true;
    QTest::newRow("fifteen custom colours")
        << "[General]\nCoresPersonalizadas=" + colours(15) + "\n" << none << true;
    QTest::newRow("a custom colour beyond white")
        << "[General]\nCoresPersonalizadas=16777216 " + colours(15) + "\n" << none << true;
    QTest::newRow("twenty-one recent colours") << "[General]\nRecentes=" + colours(21) + "\n" << none << true;
    QTest::newRow("a recent colour below black") << QByteArray("[General]\nRecentes=255 -1\n") << none << true;
    QTest::newRow("a recent colour that is a word") << QByteArray("[General]\nRecentes=255 azul\n") << none << true;
    QTest::newRow("a zoom beyond 20") << QByteArray("[General]\nZoomCaptura=21\n") << none << true;
    QTest::newRow("a zoom that is a word") << QByteArray("[General]\nZoomCaptura=dez\n") << none << true;
    QTest::newRow("a sample of 2") << QByteArray("[General]\nAmostraCaptura=2\n") << none << true;
    QTest::newRow("a background beyond white") << QByteArray("[General]\nCorDeFundo=16777216\n") << none << true;
    QTest::newRow("a background past the last system colour")
        << QByteArray("[General]\nCorDeFundo=-2147483623\n") << none << true;
    QTest::newRow("the newest damage replaces an earlier copy") << QByteArray("[General]\nCor=x\n") << earlier << true;

    const QByteArray written = "[General]\nAmostraCaptura=5\nCopia=1\nCor=33023\nCorDeFundo=16777215\n"
                               "CoresPersonalizadas=" + colours(16) + "\nRecentes=" + colours(20)
                             + "\nSempreVisivel=2\nZoomCaptura=4\n";
    QTest::newRow("as the program writes it") << written << none << false;
    QTest::newRow("an emptied colour, comments, blank lines, CRLF")
        << QByteArray("; nota\r\n# outra\r\n\r\n[General]\r\nCor=\r\nCopia = 0\r\n") << none << false;
    QTest::newRow("a system colour as the background")
        << QByteArray("[General]\nCorDeFundo=-2147483643\n") << none << false;
    QTest::newRow("a byte order mark and keys of others")
        << QByteArray("\xef\xbb\xbf[General]\nNome=A\xc3\xa7\xc3\xa3o\nTamanho=@Size(3 4)\n[Outros]\nCor=azul\n")
        << none << false;
    QTest::newRow("recent colours cleared") << QByteArray("[General]\nRecentes=\n") << none << false;
    QTest::newRow("no file") << none << none << false;
    QTest::newRow("a clean file leaves an earlier copy alone") << written << earlier << false;
}

void tst_RuntimeServices::damagedFileIsKeptBeforeTheFirstWrite()
{
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, earlierCopy);
    QFETCH(bool, kept);

    // A file of its own for each row: the store checks a file once a run.
    static int row = 0;
    const QString app = QStringLiteral("MireltoTestDamaged%1").arg(++row);
    const QString fileName = SettingsFileName(app, QStringLiteral("Mirelto"));
    const QString copy = fileName + QStringLiteral(".bak");
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    if (!contents.isNull()) {
        QVERIFY(writeFile(fileName, contents));
        QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner));
    }
    if (!earlierCopy.isNull())
        QVERIFY(writeFile(copy, earlierCopy));

    // Reading writes nothing, and keeps nothing.
    (void)GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215);
    QCOMPARE(QFile::exists(copy), !earlierCopy.isNull());

    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), QStringLiteral("4660")));
    QCOMPARE(GetSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Cor"), 16777215), QStringLiteral("4660"));
    if (kept) {
        QCOMPARE(readAll(copy), contents);
        // Nobody else may read the copy of a private file.
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFileInfo(copy).permissions() & others, QFile::Permissions());
    } else {
        QCOMPARE(QFile::exists(copy), !earlierCopy.isNull());
        if (!earlierCopy.isNull())
            QCOMPARE(readAll(copy), earlierCopy);
    }
    // The copy is the file before that first write, whatever follows.
    QVERIFY(SaveSetting(app, QStringLiteral("Mirelto"), QStringLiteral("Copia"), QStringLiteral("0")));
    if (kept)
        QCOMPARE(readAll(copy), contents);
}

void tst_RuntimeServices::recentColoursReadBackOrEmpty_data()
{
    QTest::addColumn<QByteArray>("line"); // the key's line in the file; null: no key
    QTest::addColumn<QList<qint32>>("colours");

    using Colours = QList<qint32>;
    QTest::newRow("no key") << QByteArray() << Colours();
    QTest::newRow("cleared") << QByteArray("Recentes=") << Colours();
    QTest::newRow("black and white, in their order") << QByteArray("Recentes=0 16777215") << Colours({ 0, 16777215 });
    QTest::newRow("blanks around and between") << QByteArray("Recentes=  33023   255 ") << Colours({ 33023, 255 });
    QTest::newRow("as many as are kept") << "Recentes=" + colours(20) << [] {
        Colours all;
        for (int i = 0; i < 20; ++i)
            all << i * 800000;
        return all;
    }();
    QTest::newRow("one too many") << "Recentes=" + colours(21) << Colours();
    QTest::newRow("beyond white") << QByteArray("Recentes=255 16777216") << Colours();
    QTest::newRow("a system colour") << QByteArray("Recentes=-2147483633") << Colours();
    QTest::newRow("commas") << QByteArray("Recentes=\"1, 2\"") << Colours();
    QTest::newRow("a word") << QByteArray("Recentes=laranja") << Colours();
}

void tst_RuntimeServices::recentColoursReadBackOrEmpty()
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
