// Every public call of CommonDialog through the installed headers alone, as
// another project makes them: each dialog accepted, cancelled, and left by an
// owner window destroyed while it is open; the forms without options; and
// the calls given odd arguments. The package tests build it against a fresh
// install and run it, plain and under the sanitizers.

#include <mirelto/commondialog.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>

namespace {

// Open and OpenSeveral use the same call and differ in MultiSelect, but their results come back in
// different forms, so each has its own rows.
enum class Dialog { Colour, Open, OpenSeveral, Save, Font, Print, PageSetup };
enum class Answer { Accept, Cancel, DestroyOwner };

// Answers the next modal dialog as a user would, for as long as it lives. A
// dialog that the answer leaves open is cancelled a second later and counted
// as stuck, so that a fault fails the test instead of hanging it.
class User : public QObject
{
public:
    // A modal dialog blocks its caller but runs an event loop, and there this timer still fires.
    // The User must therefore exist before the call that opens the dialog, and it stops answering
    // when it goes out of scope.
    explicit User(std::function<void(QDialog *)> act) : m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(20);
    }

    bool answered() const { return m_answered; }
    bool stuck() const { return m_stuck; }

private:
    void look()
    {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // With no dialog on screen the count starts again, so it measures one unbroken stay.
        // m_answered is not reset: a User answers one dialog, and the next call needs a new one.
        if (!shown || !shown->isVisible()) {
            m_waited = 0;
            return;
        }
        if (!m_answered) {
            // Set before acting, so every later tick goes to the counting branch. The dialog is
            // not touched after m_act(), which may have destroyed it along with its owner.
            m_answered = true;
            m_act(shown);
        } else if (++m_waited > 50) {
            // The 51st tick after the answer, at 20 ms each, comes after about 1,02 seconds.
            m_stuck = true;
            // Lets the blocked call return, so the test goes on to its check of stuck().
            shown->reject();
        }
    }

    std::function<void(QDialog *)> m_act;
    QTimer m_timer;
    bool m_answered = false;
    bool m_stuck = false;
    int m_waited = 0;
};

// "\\0" written for each NUL.
QString nuls(QString text)
{
    // The replacement is built from a QChar because a QString made from the C string "\0" would be
    // empty, and the marks would just vanish.
    return text.replace(QStringLiteral("\\0"), QString(QChar(u'\0')));
}

// QFileDialog::accept() is protected; its OK button reaches it through QDialog.
void accept(QDialog *dialog)
{
    // The call is virtual, so a file dialog still runs its own accept() with all its checks.
    dialog->accept();
}

// A caller's own font object: sizes far past what the dialog's height can
// hold, to reach the chooser's overflow error.
class HugeFont final : public IFontDisp
{
public:
    // Everything but the size is ordinary, so an error can come only from the size.
    QString Name() const override { return QStringLiteral("DejaVu Sans"); }
    void setName(const QString &) override {}
    // The largest value 64 bits can hold. misuseThrowsBeforeAnyDialog() expects error 6 from it.
    Currency Size() const override { return Currency{std::numeric_limits<qint64>::max()}; }
    void setSize(double) override {}
    bool Bold() const override { return false; }
    void setBold(qint32) override {}
    bool Italic() const override { return false; }
    void setItalic(quint8) override {}
    bool Underline() const override { return false; }
    void setUnderline(quint8) override {}
    bool Strikethrough() const override { return false; }
    void setStrikethrough(quint8) override {}
    qint16 Weight() const override { return 400; }
    void setWeight(qint32) override {}
    qint16 Charset() const override { return 0; }
    void setCharset(qint16) override {}
};

} // namespace

// Lets the two enums be columns of test data. The macros stand outside the unnamed namespace
// because they specialise a template of Qt's.
Q_DECLARE_METATYPE(Dialog)
Q_DECLARE_METATYPE(Answer)

class tst_EveryMethod : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void dialogs_data();
    void dialogs();
    void formsWithoutOptions();
    void customColours();
    void multipleSelectionNames_data();
    void multipleSelectionNames();
    void fileTitles_data();
    void fileTitles();
    void namesTooLongFailUnshown();
    void oddFiltersAndIndexes_data();
    void oddFiltersAndIndexes();
    void misuseThrowsBeforeAnyDialog();
    void oddOwnersGiveDialogsWithoutOwner_data();
    void oddOwnersGiveDialogsWithoutOwner();
    void oddPrintAndPageSetupArguments();
    void deviceContexts();

private:
    // Full path of a name inside the temporary folder, which is deleted with the test object.
    QString file(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void tst_EveryMethod::initTestCase()
{
    // A failure in initTestCase() stops the whole run, so no later test writes to a folder that
    // does not exist.
    QVERIFY(m_dir.isValid());
    // A PDF destination starts in the home folder: keep it in the sandbox.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    for (const char *name : { "a.txt", "b.txt", "c.txt" }) {
        QFile made(file(QLatin1StringView(name)));
        // Opening for writing creates the empty file. Three are made so that a choice of the first
        // and last can be told from a choice of all.
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
}

void tst_EveryMethod::dialogs_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<Answer>("answer");

    const std::pair<Dialog, const char *> dialogs[] = {
        { Dialog::Colour, "colour" },   { Dialog::Open, "open" }, { Dialog::OpenSeveral, "open several" },
        { Dialog::Save, "save" },       { Dialog::Font, "font" }, { Dialog::Print, "print" },
        { Dialog::PageSetup, "page setup" },
    };
    const std::pair<Answer, const char *> answers[] = {
        { Answer::Accept, "accepted" },
        { Answer::Cancel, "cancelled" },
        { Answer::DestroyOwner, "owner destroyed while open" },
    };
    // Every dialog meets every answer: 7 by 3 makes 21 rows, named for example "save, cancelled".
    for (const auto &[dialog, dialogName] : dialogs) {
        for (const auto &[answer, answerName] : answers)
            QTest::addRow("%s, %s", dialogName, answerName) << dialog << answer;
    }
}

void tst_EveryMethod::dialogs()
{
    QFETCH(Dialog, dialog);
    QFETCH(Answer, answer);

    // Becomes null by itself when the window is deleted, which is how the end of the test knows
    // that the owner really went.
    QPointer<QWidget> owner;
    if (answer == Answer::DestroyOwner) {
        owner = new QWidget;
        owner->show();
        // The owner has to be on screen before its handle is handed over, as it would be in a
        // program.
        QVERIFY(QTest::qWaitForWindowExposed(owner));
    }
    // The colour, file and font dialogs take -1 for no owner, the print and
    // page setup dialogs 0.
    const bool printing = dialog == Dialog::Print || dialog == Dialog::PageSetup;
    const qint32 ownerHandle = owner ? Runtime::handleOf(owner) : (printing ? 0 : -1);

    // Holds its captures by reference and acts during the call further down, while that call is
    // still blocked.
    const User user([&](QDialog *shown) {
        switch (answer) {
        case Answer::Accept:
            // Typed as a user types them: selectFile() leaves alone a name
            // box that has the focus.
            if (dialog == Dialog::OpenSeveral)
                shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("\"a.txt\" \"c.txt\""));
            accept(shown);
            break;
        case Answer::Cancel:
            shown->reject();
            break;
        case Answer::DestroyOwner:
            // Destroys the window while the dialog is still running over it. The call must come
            // back by itself and report that nothing was chosen.
            delete owner;
            break;
        }
    });

    // A destroyed owner counts as a cancel: both give false, and the same values are expected
    // after either.
    const bool accepted = answer == Answer::Accept;
    CommonDialog common;
    switch (dialog) {
    case Dialog::Colour: {
        qint32 colour = 0x0080FF;
        CommonDialog::ChooseColorOptions options;
        options.Owner = ownerHandle;
        options.FullOpen = true;
        QCOMPARE(common.VBChooseColor(colour, options), accepted);
        // The colour goes in and comes back with red in the low byte. When nothing is chosen it is
        // overwritten with -1, so the caller's value is not kept.
        QCOMPARE(colour, accepted ? 0x0080FF : -1);
        break;
    }
    case Dialog::Open:
    case Dialog::OpenSeveral: {
        const bool several = dialog == Dialog::OpenSeveral;
        // The single choice starts from a file that exists and is accepted as it stands. The
        // multiple one starts empty and gets its names typed.
        QString filename = several ? QString() : file(QStringLiteral("b.txt"));
        CommonDialog::OpenFileOptions options;
        options.Owner = ownerHandle;
        options.MultiSelect = several;
        options.InitDir = m_dir.path();
        options.Filter = QStringLiteral("Textos|*.txt|Todos|*.*");
        QCOMPARE(common.VBGetOpenFileName(filename, options), accepted);
        if (!accepted) {
            // Without a choice the name is emptied and the index becomes -1; the save dialog below
            // leaves 0 there instead.
            QVERIFY(filename.isEmpty());
            QCOMPARE(options.FilterIndex, -1);
        } else if (several) {
            // The names come back last first, each with its folder: typed as a.txt and c.txt,
            // returned as c.txt and a.txt.
            QCOMPARE(common.GetMultiSelectFileNames(filename),
                     (QStringList{ file(QStringLiteral("c.txt")), file(QStringLiteral("a.txt")) }));
        } else {
            QCOMPARE(filename, file(QStringLiteral("b.txt")));
            QCOMPARE(options.FileTitle, QStringLiteral("b.txt"));
            // Filter pairs are counted from 1, so 1 is "Textos", the first.
            QCOMPARE(options.FilterIndex, 1);
        }
        break;
    }
    case Dialog::Save: {
        // Not one of the files made in initTestCase(), so there is nothing to overwrite and no
        // second question to answer.
        QString filename = file(QStringLiteral("novo.txt"));
        CommonDialog::SaveFileOptions options;
        options.Owner = ownerHandle;
        options.DefaultExt = QStringLiteral("txt");
        QCOMPARE(common.VBGetSaveFileName(filename, options), accepted);
        QCOMPARE(filename, accepted ? file(QStringLiteral("novo.txt")) : QString());
        // No filter was given, and an accepted dialog still reports 1.
        QCOMPARE(options.FilterIndex, accepted ? 1 : 0);
        break;
    }
    case Dialog::Font: {
        StdFont font(QFont(QStringLiteral("DejaVu Sans"), 10));
        CommonDialog::ChooseFontOptions options;
        options.Owner = ownerHandle;
        options.Color = 0x0000FF;
        QCOMPARE(common.VBChooseFont(&font, options), accepted);
        QCOMPARE(options.Color, 0x0000FF); // Qt's font dialog has no text colour
        QVERIFY(!font.Name().isEmpty());
        break;
    }
    case Dialog::Print: {
        // A mark that no printer gave out: finding 77 afterwards shows that a dialog left without
        // printing does not write to the argument.
        qint32 hdc = 77;
        CommonDialog::PrintDlgOptions options;
        options.Owner = ownerHandle;
        QCOMPARE(common.VBPrintDlg(hdc, options), accepted);
        if (!accepted) {
            QCOMPARE(hdc, 77);
            break;
        }
        // The caller paints on the printer its device context names, then ends it.
        QPrinter *printer = dlgapi::printerFromDC(hdc);
        QVERIFY(printer);
        // The output goes to a PDF in the temporary folder, so the test needs no real printer and
        // leaves no paper.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file(QStringLiteral("linha.pdf")));
        QPainter painter;
        QVERIFY(painter.begin(printer));
        painter.drawLine(0, 0, 100, 100);
        // The painter must end before the device context is deleted, as the printer it paints on
        // belongs to that context.
        QVERIFY(painter.end());
        // Ending the context is the caller's duty. Afterwards the number names no printer, which
        // the next line checks.
        QVERIFY(dlgapi::deletePrinterDC(hdc));
        QVERIFY(!dlgapi::printerFromDC(hdc));
        break;
    }
    case Dialog::PageSetup: {
        CommonDialog::PageSetupOptions options;
        options.Owner = ownerHandle;
        // 1 selects millimetres, so the margins below are 20 mm; 0 would mean inches.
        options.Units = 1;
        options.LeftMargin = options.TopMargin = options.RightMargin = options.BottomMargin = 20;
        options.DisablePaper = true;
        QCOMPARE(common.VBPageSetupDlg(options), accepted);
        QCOMPARE(options.LeftMargin, 20);
        // When accepted the size is compared with itself, so any paper will do. Only the other two
        // answers fix it, at 1.
        QCOMPARE(options.PaperSize, accepted ? options.PaperSize : 1);
        break;
    }
    }

    // Both are needed: the first shows that a dialog really opened, the second that it closed on
    // the answer and not by the timeout.
    QVERIFY(user.answered());
    QVERIFY(!user.stuck());
    if (answer == Answer::DestroyOwner)
        QVERIFY(!owner);
    // Leaving a dialog is no error, so the code stays 0. Refused arguments give another code, as
    // in namesTooLongFailUnshown().
    if (!accepted)
        QCOMPARE(common.ExtendedError(), 0);
    // Only the page setup dialog leaves APIReturn at 0 when accepted.
    QCOMPARE(common.APIReturn(), accepted && dialog != Dialog::PageSetup ? 1 : 0);
}

void tst_EveryMethod::formsWithoutOptions()
{
    CommonDialog common;
    // Makes a new User for each call, since one answers a single dialog. True means that the call
    // returned false, and that its dialog opened and closed on the first answer.
    const auto answeredOnce = [](const std::function<bool()> &call) {
        const User one([](QDialog *shown) { shown->reject(); });
        const bool result = call();
        return !result && one.answered() && !one.stuck();
    };
    qint32 colour = 255;
    QVERIFY(answeredOnce([&] { return common.VBChooseColor(colour); }));
    QString filename;
    QVERIFY(answeredOnce([&] { return common.VBGetOpenFileName(filename); }));
    QVERIFY(answeredOnce([&] { return common.VBGetSaveFileName(filename); }));
    StdFont font;
    QVERIFY(answeredOnce([&] { return common.VBChooseFont(&font); }));
    qint32 hdc = 0;
    QVERIFY(answeredOnce([&] { return common.VBPrintDlg(hdc); }));
    QVERIFY(answeredOnce([&] { return common.VBPageSetupDlg(); }));
    // Only the colour call writes this variable: being cancelled turned 255 into -1.
    QCOMPARE(colour, -1);
    QCOMPARE(common.ExtendedError(), 0);
}

void tst_EveryMethod::customColours()
{
    CommonDialog common;
    // There are 16 slots, 0 to 15, and each holds a colour from the start.
    for (qint16 i = 0; i < 16; ++i)
        QVERIFY(common.CustomColor(i) >= 0);
    for (const qint16 outside : { qint16(-1), qint16(16), std::numeric_limits<qint16>::min(),
                                  std::numeric_limits<qint16>::max() }) {
        // Just outside on both sides, and the two ends of the type. Reading gives -1, which no
        // slot returned above.
        QCOMPARE(common.CustomColor(outside), -1);
        common.setCustomColor(outside, 0x123456); // ignored
    }
    // Each slot is set by itself: the refused calls above used the same value, so another value is
    // not needed to tell them apart, only a valid index.
    common.setCustomColor(3, 0x123456);
    common.setCustomColor(4, -1); // no colour: the chooser shows white
    QCOMPARE(common.CustomColor(3), 0x123456);

    // The chooser opens with them and hands back what the user stored.
    QColor seen;
    const User user([&seen](QDialog *shown) {
        // Read while the dialog is open, so it shows what the user would see and not what is left
        // afterwards.
        seen = QColorDialog::customColor(3);
        QColorDialog::setCustomColor(5, QColor(1, 2, 3));
        shown->accept();
    });
    qint32 colour = -1; // no colour: the chooser opens on its own
    QVERIFY(common.VBChooseColor(colour));
    // 0x123456 has red in the low byte: red 56, green 34, blue 12. On the way back QColor(1, 2, 3)
    // becomes 0x030201.
    QCOMPARE(seen, QColor(0x56, 0x34, 0x12));
    QCOMPARE(common.CustomColor(5), 0x030201);
    // The slot set to -1 comes back as white, the colour the chooser showed for it.
    QCOMPARE(common.CustomColor(4), 0xFFFFFF);
}

void tst_EveryMethod::multipleSelectionNames_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QString() << QStringList();
    // With no NUL there is no folder part, so the path is returned whole.
    QTest::newRow("one path") << QStringLiteral("/tmp/a.txt") << QStringList{ QStringLiteral("/tmp/a.txt") };
    // The first part is the folder and is joined to each name after it. The names come out last
    // first.
    QTest::newRow("folder and two names")
        << nuls(QStringLiteral("/tmp\\0a\\0b")) << QStringList{ QStringLiteral("/tmp/b"), QStringLiteral("/tmp/a") };
    // The empty part after the last NUL is dropped and does not become a name.
    QTest::newRow("ends in a NUL") << nuls(QStringLiteral("/tmp\\0a\\0")) << QStringList{ QStringLiteral("/tmp/a") };
    QTest::newRow("only NULs") << nuls(QStringLiteral("\\0\\0\\0")) << QStringList();
    // The root already ends in a slash, so the result is "/a" and not "//a".
    QTest::newRow("a root folder") << nuls(QStringLiteral("/\\0a")) << QStringList{ QStringLiteral("/a") };
}

void tst_EveryMethod::multipleSelectionNames()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, expected);
    QCOMPARE(CommonDialog().GetMultiSelectFileNames(selection), expected);
}

void tst_EveryMethod::fileTitles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("full path") << QStringLiteral("/home/ana/notas.txt") << QStringLiteral("notas.txt");
    QTest::newRow("bare name") << QStringLiteral("notas.txt") << QStringLiteral("notas.txt");
    QTest::newRow("empty") << QString() << QString();
    // A path that ends in a slash names no file, so its title is empty.
    QTest::newRow("root") << QStringLiteral("/") << QString();
    QTest::newRow("folder") << QStringLiteral("/home/ana/") << QString();
    QTest::newRow("a NUL inside") << nuls(QStringLiteral("/a/b\\0c")) << QString();
    // 259 characters is the longest title that comes back; from 260 on the result is empty, not a
    // shortened name.
    QTest::newRow("259 characters") << QStringLiteral("/tmp/") + QString(259, u'x') << QString(259, u'x');
    QTest::newRow("260 characters") << QStringLiteral("/tmp/") + QString(260, u'x') << QString();
    QTest::newRow("300 characters") << QStringLiteral("/tmp/") + QString(300, u'x') << QString();
    QString deep;
    // 2000 times "/d" makes 4000 characters. The limit holds for the last name only, so a path
    // this long still gives its title, "a".
    for (int i = 0; i < 2000; ++i)
        deep += QStringLiteral("/d");
    QTest::newRow("a path of 4000 characters") << deep + QStringLiteral("/a") << QStringLiteral("a");
    QTest::newRow("a name of 40000 characters") << QStringLiteral("/") + QString(40000, u'y') << QString();
    // Half of a surrogate pair is no character by itself, and comes back as a question mark.
    QTest::newRow("a lone surrogate") << QStringLiteral("/a/b") + QChar(0xD800) << QStringLiteral("b?");
}

void tst_EveryMethod::fileTitles()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    CommonDialog common;
    QCOMPARE(common.VBGetFileTitle(path), expected);
    // The same after a title and after an empty result, so this value cannot tell a caller which
    // of the two it got.
    QCOMPARE(common.APIReturn(), 0);
}

void tst_EveryMethod::namesTooLongFailUnshown()
{
    // Only here to catch a dialog that should not open. The last line checks that it had nothing
    // to answer.
    const User user([](QDialog *shown) { shown->reject(); });
    CommonDialog common;
    QString filename = QString(261, u'n');
    QVERIFY(!common.VBGetOpenFileName(filename));
    // Tells this failure from a cancel, which also returns false but leaves 0 here.
    QCOMPARE(common.ExtendedError(), 0x3003);
    QVERIFY(filename.isEmpty());

    filename = QStringLiteral("ok.txt");
    CommonDialog::SaveFileOptions options;
    // The name is valid this time, so the title of 300 characters alone makes the call fail.
    options.FileTitle = QString(300, u't');
    QVERIFY(!common.VBGetSaveFileName(filename, options));
    QCOMPARE(common.ExtendedError(), 0x3003);
    QVERIFY(!user.answered());
}

void tst_EveryMethod::oddFiltersAndIndexes_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<qint32>("filterIndex");

    QTest::newRow("empty filter") << QString() << 1;
    // Separators with nothing between them, so the filter holds no description and no pattern.
    QTest::newRow("only separators") << QStringLiteral("|:|::|") << 1;
    QTest::newRow("description without pattern") << QStringLiteral("Textos") << 1;
    QTest::newRow("index 0") << QStringLiteral("Textos|*.txt") << 0;
    QTest::newRow("negative index") << QStringLiteral("Textos|*.txt") << -5;
    // The filter has one pair, so 1 is the only index that fits; 0, -5 and 99 miss it on either
    // side.
    QTest::newRow("index past the end") << QStringLiteral("Textos|*.txt") << 99;
    QTest::newRow("32767 characters") << QString(32767, u'|') << 2;
}

void tst_EveryMethod::oddFiltersAndIndexes()
{
    QFETCH(QString, filter);
    QFETCH(qint32, filterIndex);

    const User user([](QDialog *shown) { accept(shown); });
    CommonDialog common;
    QString filename = file(QStringLiteral("a.txt"));
    CommonDialog::OpenFileOptions options;
    options.Filter = filter;
    options.FilterIndex = filterIndex;
    // A file that is missing cannot be the reason for a refusal here, which leaves the filter and
    // the index.
    options.FileMustExist = false;
    // Either result is allowed, but it must be complete: the same file back, or an empty name with
    // index -1. A refusal may come before any dialog, so answered() is not checked.
    if (common.VBGetOpenFileName(filename, options)) {
        QCOMPARE(filename, file(QStringLiteral("a.txt")));
    } else {
        QVERIFY(filename.isEmpty());
        QCOMPARE(options.FilterIndex, -1);
    }
    QVERIFY(!user.stuck());
}

void tst_EveryMethod::misuseThrowsBeforeAnyDialog()
{
    const User user([](QDialog *shown) { shown->reject(); });
    CommonDialog common;
    // True only for a RuntimeError with this very number. A call that returns normally gives
    // false, and an exception of another type fails the test by itself.
    const auto raises = [](qint32 number, const std::function<void()> &call) {
        try {
            call();
        } catch (const Runtime::RuntimeError &error) {
            return error.number() == number;
        }
        return false;
    };

    QVERIFY(raises(91, [&] { common.VBChooseFont(nullptr); }));
    HugeFont huge;
    QVERIFY(raises(6, [&] { common.VBChooseFont(&huge); }));
    qint32 hdc = 0;
    CommonDialog::PrintDlgOptions print;
    // More than a signed 16-bit number holds, whose largest value is 32767.
    print.FromPage = 40000;
    QVERIFY(raises(6, [&] { common.VBPrintDlg(hdc, print); }));
    // Made valid again, so that the next error can come only from ToPage.
    print.FromPage = 1;
    print.ToPage = std::numeric_limits<qint32>::min();
    QVERIFY(raises(6, [&] { common.VBPrintDlg(hdc, print); }));
    CommonDialog::PageSetupOptions pageSetup;
    pageSetup.TopMargin = 2147484; // inches: past 32 bits in thousandths
    QVERIFY(raises(6, [&] { common.VBPageSetupDlg(pageSetup); }));
    // Back to 0 for the same reason: the lowest bottom margin is then the one bad value left.
    pageSetup.TopMargin = 0;
    pageSetup.Units = 1;
    pageSetup.MinBottomMargin = std::numeric_limits<qint32>::min();
    QVERIFY(raises(6, [&] { common.VBPageSetupDlg(pageSetup); }));

    // Limits that hold no size fail as the dialog would, unshown.
    StdFont font;
    CommonDialog::ChooseFontOptions limits;
    // No size is at least 20 and at most 10. This returns false with an error code, where the
    // cases above throw.
    limits.MinSize = 20;
    limits.MaxSize = 10;
    QVERIFY(!common.VBChooseFont(&font, limits));
    QCOMPARE(common.ExtendedError(), 0x2002);
    // Covers the whole test: none of the calls, thrown or failed, opened a dialog.
    QVERIFY(!user.answered());
}

void tst_EveryMethod::oddOwnersGiveDialogsWithoutOwner_data()
{
    QTest::addColumn<qint32>("owner");

    // The numbers that belong to no window, and both values that mean no owner. Each goes to all
    // five dialogs, including the one that the dialog does not normally use.
    QTest::newRow("no window has it") << 12345;
    QTest::newRow("lowest") << std::numeric_limits<qint32>::min();
    QTest::newRow("highest") << std::numeric_limits<qint32>::max();
    QTest::newRow("-1") << -1;
    QTest::newRow("0") << 0;
}

void tst_EveryMethod::oddOwnersGiveDialogsWithoutOwner()
{
    QFETCH(qint32, owner);

    QList<QWidget *> parents;
    const auto call = [&parents](const std::function<bool()> &dialog) {
        const User user([&parents](QDialog *shown) {
            // The parent is read before the dialog is closed, while the pointer is still good.
            parents.append(shown->parentWidget());
            shown->reject();
        });
        // The call must stand on the left: && runs it first, and only then has the User had a
        // dialog to answer.
        return !dialog() && user.answered();
    };
    CommonDialog common;
    qint32 colour = 0;
    CommonDialog::ChooseColorOptions colourOptions;
    colourOptions.Owner = owner;
    QVERIFY(call([&] { return common.VBChooseColor(colour, colourOptions); }));
    QString filename;
    CommonDialog::OpenFileOptions openOptions;
    openOptions.Owner = owner;
    QVERIFY(call([&] { return common.VBGetOpenFileName(filename, openOptions); }));
    StdFont font;
    CommonDialog::ChooseFontOptions fontOptions;
    fontOptions.Owner = owner;
    QVERIFY(call([&] { return common.VBChooseFont(&font, fontOptions); }));
    qint32 hdc = 0;
    CommonDialog::PrintDlgOptions printOptions;
    printOptions.Owner = owner;
    QVERIFY(call([&] { return common.VBPrintDlg(hdc, printOptions); }));
    CommonDialog::PageSetupOptions pageSetupOptions;
    pageSetupOptions.Owner = owner;
    QVERIFY(call([&] { return common.VBPageSetupDlg(pageSetupOptions); }));
    // Five entries show that each call opened exactly one dialog that was answered, and five nulls
    // that none of them took a parent.
    QCOMPARE(parents, QList<QWidget *>(5, nullptr));
}

void tst_EveryMethod::oddPrintAndPageSetupArguments()
{
    const User user([](QDialog *shown) { shown->accept(); });
    CommonDialog common;
    qint32 hdc = 0;
    CommonDialog::PrintDlgOptions print;
    // A range outside 0 to 2, pages in reverse order and a negative number of copies. None of it
    // throws, and an accepted dialog must hand back usable values.
    print.PrintRange = 7;
    print.FromPage = 9;
    print.ToPage = 3;
    print.Copies = -4;
    print.DisablePageNumbers = true;
    print.DisableSelection = true;
    print.ShowPrintToFile = true;
    print.DisablePrintToFile = false;
    print.PrintToFile = true;
    // Sets every bit at once, including those that the separate options also control.
    print.flags = -1;
    QVERIFY(common.VBPrintDlg(hdc, print));
    QVERIFY(print.PrintRange >= 0 && print.PrintRange <= 2);
    QVERIFY(print.Copies >= 1);
    // The accepted dialog made a device context, which is released here even though nothing is
    // printed.
    QVERIFY(dlgapi::deletePrinterDC(hdc));

    // The first User has given its one answer and would only count from here on, so the second
    // dialog needs its own.
    const User again([](QDialog *shown) { shown->accept(); });
    CommonDialog::PageSetupOptions pageSetup;
    pageSetup.Units = -1; // any value but 0 means millimetres
    // Five metres, more than a sheet is wide. Only a margin that is not negative is asked for
    // afterwards.
    pageSetup.LeftMargin = 5000;
    pageSetup.MinLeftMargin = 8000; // a minimum above the margin raises it
    pageSetup.DisableMargins = pageSetup.DisableOrientation = true;
    pageSetup.DisablePaper = pageSetup.DisablePrinter = true;
    pageSetup.flags = -1;
    QVERIFY(common.VBPageSetupDlg(pageSetup));
    QVERIFY(pageSetup.LeftMargin >= 0);
    QCOMPARE(pageSetup.Orientation, 1);
}

void tst_EveryMethod::deviceContexts()
{
    // Numbers that were never given out. Looking them up gives null, and deleting them returns
    // false without harm to the caller.
    for (const qint32 dc : { 0, -1, 12345, std::numeric_limits<qint32>::min() }) {
        QVERIFY(!dlgapi::printerFromDC(dc));
        QVERIFY(!dlgapi::deletePrinterDC(dc));
    }
    // The two values that the dialogs take for no owner must not lead to a window.
    QVERIFY(!Runtime::windowOf(0));
    QVERIFY(!Runtime::windowOf(-1));
    QWidget window;
    // The handle leads back to the very same widget, even though this one has never been shown.
    QCOMPARE(Runtime::windowOf(Runtime::handleOf(&window)), &window);
}

QTEST_MAIN(tst_EveryMethod)
#include "every_method.moc"
