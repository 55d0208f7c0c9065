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
    void theCallersRulesRepairOnlyTheKeysTheyKnow();
    void severalKeysGoInOneWrite();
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

// Rules of a caller that owns the key "A": it holds "ok", and anything else
// reads as "fixed"; "gone" reads as absent.
class RegrasDeTeste final : public StoredValueRules
{
public:
    bool knows(QStringView key) const override { return key == u"A"; }
    bool isValid(QStringView, QStringView text) const override { return text == u"ok"; }
    std::optional<QString> repaired(QStringView, QStringView text) const override
    {
        return text == u"gone" ? std::nullopt : std::optional<QString>(QStringLiteral("fixed"));
    }
};

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_RuntimeServices::theCallersRulesRepairOnlyTheKeysTheyKnow()
{
    const QString section = QStringLiteral("Mirelto");
    const RegrasDeTeste rules;
    const struct
    {
        const char *name;
        const StoredValueRules *rules;
        QByteArray contents;
        QByteArray written;
        bool kept;
    } rows[] = {
        // Without rules the store knows no key: no value is damaged.
        { "no rules", nullptr, "[General]\nA=bad\nB=bad\n", "[General]\nA=bad\nB=bad\nC=1\n", false },
        { "a known key repaired", &rules, "[General]\nA=bad\nB=bad\n", "[General]\nA=fixed\nB=bad\nC=1\n", true },
        { "a known key removed", &rules, "[General]\nA=gone\nB=bad\n", "[General]\nB=bad\nC=1\n", true },
        { "a sound known key", &rules, "[General]\nA=ok\nB=bad\n", "[General]\nA=ok\nB=bad\nC=1\n", false },
    };
    int n = 0;
    for (const auto &row : rows) {
        const QString app = QStringLiteral("MireltoTestRules%1").arg(++n);
        const QString fileName = SettingsFileName(app, section);
        QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(row.contents) == row.contents.size());
        file.close();
        QVERIFY2(SaveSetting(app, section, QStringLiteral("C"), QStringLiteral("1"), row.rules), row.name);
        QVERIFY2(fileBytes(fileName) == row.written, row.name);
        QVERIFY2(QFile::exists(fileName + QStringLiteral(".bak")) == row.kept, row.name);
        if (row.kept)
            QVERIFY2(fileBytes(fileName + QStringLiteral(".bak")) == row.contents, row.name);
    }
}

void tst_RuntimeServices::severalKeysGoInOneWrite()
{
    const QString app = QStringLiteral("MireltoTestBatch");
    const QString section = QStringLiteral("Mirelto");
    const QString fileName = SettingsFileName(app, section);
    QVERIFY(SaveSetting(app, section, QStringLiteral("Velha"), QStringLiteral("1")));
    const SettingChange changes[] = {
        { QStringLiteral("A"), QStringLiteral("1") },
        { QStringLiteral("Velha"), std::nullopt },
        { QStringLiteral("A"), QStringLiteral("2") }, // the last one counts
        { QStringLiteral("B"), QString() },
    };
    QVERIFY(SaveSettings(app, section, changes));
    QCOMPARE(fileBytes(fileName), QByteArray("[General]\nA=2\nB=\n"));

    // What changes nothing writes nothing: a write would put a new file in
    // the old one's place.
    const SettingChange same[] = { { QStringLiteral("A"), QStringLiteral("2") }, { QStringLiteral("Velha"), std::nullopt } };
    const auto inode = [&fileName] {
        struct stat info {};
        return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t before = inode();
    QVERIFY(SaveSettings(app, section, same));
    QCOMPARE(inode(), before);
    QVERIFY(SaveSetting(app, section, QStringLiteral("B"), QStringLiteral("3")));
    QVERIFY(inode() != before);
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
    const SettingChange change{ QStringLiteral("Lista"), QStringLiteral("255") };
    QVERIFY(!SaveSettings(app, section, std::span(&change, 1)));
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
    // Damaged (the rewrite would drop the comment), so that its copy is
    // written too.
    {
        QFile file(fileName);
        const QByteArray contents = "; as cores de sempre\n[General]\nCor=255\n";
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
    }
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
