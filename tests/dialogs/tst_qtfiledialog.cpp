/*
 * Opens the file dialogs through `CommonDialog`, or the platform class beneath it, and checks what
 * the caller gets back. The calls block until the dialog ends, so a test first queues a lambda
 * that acts as the user, then makes the call, and compares results once it has returned. Locals
 * captured by reference carry observations out of the lambda. A fresh temporary folder with a few
 * empty files surrounds each test run. The file title tests show no dialog and work on strings and
 * buffers alone.
 */
#include "commondialog.h"
#include "ownconfigfolder.h"
#include "windowhandle.h"
#include "platform/qtdialogplatform.h"
#include "platform/records_file.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace dlgapi;

namespace {

// Turns each written-out backslash and zero into a real NUL. In a plain literal, `\0` followed by
// a digit would be read as a longer octal escape, and functions taking a `const char *` would stop
// at the NUL.
QString nuls(const QString &text)
{
    return QString(text).replace(QStringLiteral("\\0"), QString(QChar(u'\0')));
}

// QFileDialog::accept() is protected; the OK button reaches it through QDialog.
void accept(QFileDialog *dialog)
{
    // `accept()` is virtual, so the call through the base class still runs QFileDialog's own
    // version, with its checks on the file and its question about replacing one.
    static_cast<QDialog *>(dialog)->accept();
}

// The reverse of `nuls()`. Comparisons pass both sides through it, so a failure message spells out
// where the NULs are. A real NUL and a written-out `\0` therefore compare as equal.
QString shown(QString text)
{
    return text.replace(QChar(u'\0'), QStringLiteral("\\0"));
}

} // namespace

// The file dialogs through the real QFileDialog, driven as a user would.
class tst_QtFileDialog : public QObject
{
    Q_OBJECT

public:
    // QFileDialog keeps its history in the user's settings.
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    // Qt Test calls these two by name, before and after each test function and, for one with data,
    // around each of its rows. A file made in one row is thus gone in the next.
    void init();
    void cleanup();

    // A `_data` slot is tied to its test by name alone, so the two have to be renamed together.
    void openRoundTrip_data();
    void openRoundTrip();
    void saveRoundTrip_data();
    void saveRoundTrip();
    void saveGivesTheChosenFiltersExtensionBeforeAsking_data();
    void saveGivesTheChosenFiltersExtensionBeforeAsking();
    void filtersWithTheSameDescriptionStayApart();
    void dialogFollowsTheRecord_data();
    void dialogFollowsTheRecord();
    void filtersShownAsWrittenAndApplied();
    void multiSelectThreeFiles();
    void selectionTooLongForTheBuffer_data();
    void selectionTooLongForTheBuffer();
    void ownerGoingAwayEndsTheDialogAsACancel();
    void unusableRecordFailsWithoutADialog_data();
    void unusableRecordFailsWithoutADialog();
    void fileTitle_data();
    void fileTitle();
    void fileTitleThroughTheWrapper_data();
    void fileTitleThroughTheWrapper();

private:
    // Runs `act` on the file dialog once it is the active modal dialog.
    void whenDialogOpens(std::function<void(QFileDialog *)> act)
    {
        // The timer fires only when an event loop runs, which happens inside the blocking dialog
        // call, so this has to be called before it. `QTRY_VERIFY` keeps polling until the dialog
        // is up; if it gives up, it returns from this lambda alone and `act` never runs.
        // References captured in `act` stay valid because the caller's frame is still waiting in
        // the call.
        QTimer::singleShot(0, this, [act] {
            QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
            act(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        });
    }

    // Needs `m_dir` to hold a value, so it may be used only between `init()` and `cleanup()`. The
    // file need not exist.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The dialogs hand names back with the platform's separators, while Qt's own paths use forward
    // slashes.
    QString nativePath(const QString &name) const { return QDir::toNativeSeparators(path(name)); }
    // Opening for writing is enough to create the file, empty; the destructor closes it. A failed
    // check here returns from this helper only: the test is marked as failed but its body goes on.
    void makeFile(const QString &name) const
    {
        QFile file(path(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }

    // Optional so that the folder can be created and destroyed around each test, since a
    // QTemporaryDir cannot be copied. Destroying it removes the folder with its contents.
    std::optional<QTemporaryDir> m_dir;
};

// The files a dialog is asked to open have to exist first, because accepting a missing file in an
// "existing file" mode does not close the dialog.
void tst_QtFileDialog::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    for (const char *name : {"a.txt", "b.txt", "c.txt", "nota.md", "LEIAME"})
        makeFile(QString::fromLatin1(name));
}

// Runs after a failed test as well, so no files are left for the next one.
void tst_QtFileDialog::cleanup()
{
    m_dir.reset();
}

void tst_QtFileDialog::openRoundTrip_data()
{
    QTest::addColumn<QString>("chosen"); // empty: the user cancels

    QTest::newRow("accepted") << QStringLiteral("b.txt");
    QTest::newRow("cancelled") << QString();
}

void tst_QtFileDialog::openRoundTrip()
{
    QFETCH(QString, chosen);

    whenDialogOpens([&](QFileDialog *dialog) {
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path(chosen));
        accept(dialog);
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::OpenFileOptions options;
    options.InitDir = m_dir->path();
    const bool confirmed = dialog.VBGetOpenFileName(filename, options);

    QCOMPARE(confirmed, !chosen.isEmpty());
    // A cancel and a failure both give 0 here; the extended error tells them apart, being 0 for a
    // cancel.
    QCOMPARE(dialog.APIReturn(), confirmed ? 1 : 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    if (confirmed) {
        QCOMPARE(filename, nativePath(chosen));
        QCOMPARE(options.FileTitle, chosen);
        QCOMPARE(options.FilterIndex, 1);
        // No filter was passed in, yet one comes back: description, NUL, pattern, with the space
        // before the pattern kept. The index counts from 1.
        QCOMPARE(shown(options.Filter), shown(nuls("All (*.*)\\0 *.*")));
        // The flags are written back to the options too. The whole value is compared, so an extra
        // or a lost bit fails the test.
        QCOMPARE(quint32(options.flags), 0x81000u);
    } else {
        QVERIFY(filename.isEmpty());
        // A cancelled open leaves -1 in the index, while a cancelled save leaves 0, as
        // `saveRoundTrip()` checks.
        QCOMPARE(options.FilterIndex, -1);
        QVERIFY(options.Filter.isEmpty());
    }
}

void tst_QtFileDialog::saveRoundTrip_data()
{
    QTest::addColumn<QString>("typed"); // empty: the user cancels
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("expectedName");

    QTest::newRow("new name gets the default extension") << QStringLiteral("novo") << QStringLiteral("txt")
                                                          << QStringLiteral("novo.txt");
    // The dot must not be doubled: `novo` with `.md` gives `novo.md`, not `novo..md`.
    QTest::newRow("default extension given with its dot") << QStringLiteral("novo") << QStringLiteral(".md")
                                                           << QStringLiteral("novo.md");
    QTest::newRow("name with its own extension") << QStringLiteral("novo.csv") << QString()
                                                 << QStringLiteral("novo.csv");
    QTest::newRow("name with characters of several bytes") << QStringLiteral("relatório ação") << QStringLiteral("txt")
                                                           << QStringLiteral("relatório ação.txt");
    QTest::newRow("cancelled") << QString() << QString() << QString();
}

void tst_QtFileDialog::saveRoundTrip()
{
    QFETCH(QString, typed);
    QFETCH(QString, defaultExt);
    QFETCH(QString, expectedName);

    whenDialogOpens([&](QFileDialog *dialog) {
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(typed);
        accept(dialog);
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::SaveFileOptions options;
    options.InitDir = m_dir->path();
    options.DefaultExt = defaultExt;
    // This pattern matches every file and names no extension, so it is the default extension that
    // completes the typed name.
    options.Filter = QStringLiteral("Todos|*");
    const bool confirmed = dialog.VBGetSaveFileName(filename, options);

    QCOMPARE(confirmed, !typed.isEmpty());
    QCOMPARE(dialog.APIReturn(), confirmed ? 1 : 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    if (confirmed) {
        QCOMPARE(filename, nativePath(expectedName));
        QCOMPARE(options.FileTitle, expectedName);
        QCOMPARE(options.FilterIndex, 1);
        QCOMPARE(quint32(options.flags), 0x6u);
    } else {
        QVERIFY(filename.isEmpty());
        QCOMPARE(options.FilterIndex, 0);
    }
}

// The rows fix an order of choice. A typed extension stays; with no default extension nothing is
// added; otherwise the current filter's first pattern gives the extension, and the default serves
// only when that pattern matches every file. For example, starting at filter 1 and pressing Down
// selects `*.ase`, so `paleta` becomes `paleta.ase` although the default is `gpl`.
void tst_QtFileDialog::saveGivesTheChosenFiltersExtensionBeforeAsking_data()
{
    QTest::addColumn<qint32>("filterIndex"); // at the start
    QTest::addColumn<QList<int>>("keys");    // pressed on the list of file types
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("existing"); // a file there before; empty: none
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<bool>("asked"); // whether the dialog asks to replace expectedName

    const QList<int> none;
    const QList<int> down{ Qt::Key_Down };
    QTest::newRow("the filter the user chose") << 1 << down << "paleta" << "gpl" << QString() << "paleta.ase" << false;
    QTest::newRow("chosen and chosen back") << 1 << QList<int>{ Qt::Key_Down, Qt::Key_Up } << "paleta" << "gpl"
                                            << QString() << "paleta.gpl" << false;
    QTest::newRow("the filter given at the start") << 2 << none << "paleta" << "gpl" << QString() << "paleta.ase"
                                                   << false;
    QTest::newRow("the first of a filter's patterns") << 3 << none << "notas" << "gpl" << QString() << "notas.txt"
                                                      << false;
    QTest::newRow("every file: the default extension") << 4 << none << "paleta" << "gpl" << QString()
                                                       << "paleta.gpl" << false;
    QTest::newRow("a name with its own extension keeps it") << 2 << none << "cores.css" << "gpl" << QString()
                                                            << "cores.css" << false;
    // An empty default extension turns the completion off altogether, even though filter 2 has
    // `*.ase` to offer.
    QTest::newRow("no default extension: none added") << 2 << none << "paleta" << QString() << QString() << "paleta"
                                                      << false;
    QTest::newRow("the question is about the name with the extension")
        << 1 << down << "paleta" << "gpl" << "paleta.ase" << "paleta.ase" << true;
    // In this row and the next, a file exists under a name the dialog could wrongly ask about: the
    // bare one here, the one with the default extension below. Neither is the name finally saved,
    // so there must be no question.
    QTest::newRow("a file of the bare name is not asked about")
        << 2 << none << "paleta" << "gpl" << "paleta" << "paleta.ase" << false;
    QTest::newRow("a file of the default extension is not asked about")
        << 2 << none << "paleta" << "gpl" << "paleta.gpl" << "paleta.ase" << false;
}

void tst_QtFileDialog::saveGivesTheChosenFiltersExtensionBeforeAsking()
{
    QFETCH(qint32, filterIndex);
    QFETCH(QList<int>, keys);
    QFETCH(QString, typed);
    QFETCH(QString, defaultExt);
    QFETCH(QString, existing);
    QFETCH(QString, expectedName);
    QFETCH(bool, asked);

    if (!existing.isEmpty())
        makeFile(existing);
    QString question;
    whenDialogOpens([&](QFileDialog *dialog) {
        QComboBox *types = nullptr;
        for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
            // The dialog has other combo boxes as well, so the list of file types is recognised by
            // the text of one of its entries.
            if (combo->findText(QStringLiteral("Adobe Swatch Exchange (*.ase)")) >= 0)
                types = combo;
        }
        QVERIFY(types);
        // A key press on the list counts as a choice by the user and emits the combo box's
        // `activated` signals, which setting the index from code would not do.
        for (int key : keys)
            QTest::keyClick(types, Qt::Key(key));
        dialog->selectFile(typed);
        // Answers the question about replacing a file, if the dialog asks one.
        QTimer::singleShot(0, dialog, [&question] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        // If the file exists, this call stays inside the message box's own event loop until it is
        // answered. The timer above therefore has to be queued first, or nothing would press the
        // button.
        accept(dialog);
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::SaveFileOptions options;
    options.InitDir = m_dir->path();
    options.DefaultExt = defaultExt;
    options.Filter = QStringLiteral("Paleta do GIMP (*.gpl)|*.gpl|Adobe Swatch Exchange (*.ase)|*.ase|"
                                    "Texto (*.txt, *.text)|*.txt;*.text|Todos os arquivos|*.*");
    options.FilterIndex = filterIndex;
    QVERIFY(dialog.VBGetSaveFileName(filename, options));

    QCOMPARE(filename, nativePath(expectedName));
    // The question has to name the completed file. For `paleta` with filter 2 that is
    // `paleta.ase`, which shows that the extension was added before the check for an existing
    // file.
    QVERIFY2(asked ? question.contains(expectedName) : question.isEmpty(), qPrintable(question));
}

void tst_QtFileDialog::filtersWithTheSameDescriptionStayApart()
{
    whenDialogOpens([](QFileDialog *dialog) {
        dialog->selectFile(QStringLiteral("dup"));
        accept(dialog);
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::SaveFileOptions options;
    options.InitDir = m_dir->path();
    options.DefaultExt = QStringLiteral("txt");
    // The two descriptions differ only by a trailing space. If filters were told apart by trimmed
    // description, index 2 would fall back to the first, giving `dup.dat` and index 1. The default
    // `txt` matches neither pattern, so its use would show as well.
    options.Filter = QStringLiteral("Paleta|*.dat|Paleta |*.gpl");
    options.FilterIndex = 2;
    QVERIFY(dialog.VBGetSaveFileName(filename, options));
    QCOMPARE(filename, nativePath(QStringLiteral("dup.gpl")));
    QCOMPARE(options.FilterIndex, 2);
}

void tst_QtFileDialog::dialogFollowsTheRecord_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("mustExistOrPrompt"); // FileMustExist, or OverWritePrompt for save
    QTest::addColumn<bool>("multiSelect");
    QTest::addColumn<QString>("dlgTitle");
    QTest::addColumn<QString>("initialFile");
    QTest::addColumn<int>("expectedFileMode");
    // Compared for the save rows only; the open rows' value is not looked at.
    QTest::addColumn<bool>("expectedConfirmOverwrite");
    QTest::addColumn<QString>("expectedTitle");

    // The default titles are taken from Qt's own translations, so the expected text follows the
    // language the test runs in.
    const QString open = QFileDialog::tr("Open");
    const QString saveAs = QFileDialog::tr("Save As");
    QTest::newRow("open defaults") << false << true << false << QString() << QString()
                                   << int(QFileDialog::ExistingFile) << false << open;
    QTest::newRow("open, file need not exist") << false << false << false << QString() << QString()
                                               << int(QFileDialog::AnyFile) << false << open;
    QTest::newRow("open, several files") << false << true << true << QString() << QString()
                                         << int(QFileDialog::ExistingFiles) << false << open;
    QTest::newRow("open, own title, initial file") << false << true << false << QStringLiteral("Abrir relatório")
                                                   << QStringLiteral("b.txt") << int(QFileDialog::ExistingFile)
                                                   << false << QStringLiteral("Abrir relatório");
    QTest::newRow("save defaults") << true << true << false << QString() << QString()
                                   << int(QFileDialog::AnyFile) << true << saveAs;
    QTest::newRow("save without overwrite prompt") << true << false << false << QString() << QString()
                                                   << int(QFileDialog::AnyFile) << false << saveAs;
    QTest::newRow("save, own title, initial file") << true << true << false << QStringLiteral("Guardar")
                                                   << QStringLiteral("c.txt") << int(QFileDialog::AnyFile)
                                                   << true << QStringLiteral("Guardar");
}

void tst_QtFileDialog::dialogFollowsTheRecord()
{
    QFETCH(bool, save);
    QFETCH(bool, mustExistOrPrompt);
    QFETCH(bool, multiSelect);
    QFETCH(QString, dlgTitle);
    QFETCH(QString, initialFile);
    QFETCH(int, expectedFileMode);
    QFETCH(bool, expectedConfirmOverwrite);
    QFETCH(QString, expectedTitle);

    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    // No row expects `Directory`, so the comparison fails if the lambda never ran and left this
    // value in place.
    QFileDialog::FileMode fileMode = QFileDialog::Directory;
    bool confirmOverwrite = false;
    QString title;
    QString directory;
    QStringList selected;
    whenDialogOpens([&](QFileDialog *dialog) {
        acceptMode = dialog->acceptMode();
        fileMode = dialog->fileMode();
        confirmOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        selected = dialog->selectedFiles();
        // The settings are only noted down in the lambda and compared after the call, so no
        // failing check can return before the dialog is closed.
        dialog->reject();
    });
    CommonDialog dialog;
    QString filename = initialFile.isEmpty() ? QString() : path(initialFile);
    if (save) {
        CommonDialog::SaveFileOptions options;
        options.OverWritePrompt = mustExistOrPrompt;
        options.DlgTitle = dlgTitle;
        options.InitDir = m_dir->path();
        QVERIFY(!dialog.VBGetSaveFileName(filename, options));
    } else {
        CommonDialog::OpenFileOptions options;
        options.FileMustExist = mustExistOrPrompt;
        options.MultiSelect = multiSelect;
        options.DlgTitle = dlgTitle;
        options.InitDir = m_dir->path();
        QVERIFY(!dialog.VBGetOpenFileName(filename, options));
    }

    QCOMPARE(acceptMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(int(fileMode), expectedFileMode);
    if (save)
        QCOMPARE(confirmOverwrite, expectedConfirmOverwrite);
    QCOMPARE(title, expectedTitle);
    QCOMPARE(directory, QDir(m_dir->path()).absolutePath());
    // Checked only with an initial file: when nothing is selected, what `selectedFiles()` returns
    // depends on the file mode.
    if (!initialFile.isEmpty())
        QCOMPARE(selected, QStringList{path(initialFile)});
}

void tst_QtFileDialog::filtersShownAsWrittenAndApplied()
{
    QStringList shownFilters;
    QString selectedAtStart;
    QStringList patternsAtStart;
    QStringList patternsAfterChange;
    whenDialogOpens([&](QFileDialog *dialog) {
        // What the user sees in the list of file types.
        for (const QComboBox *combo : dialog->findChildren<QComboBox *>()) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            if (!items.filter(QStringLiteral("Tudo")).isEmpty())
                shownFilters = items;
        }
        const QStringList filters = dialog->nameFilters();
        QCOMPARE(filters.size(), 2);
        selectedAtStart = dialog->selectedNameFilter();
        const QFileSystemModel *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        // The model's filters decide which files are listed, so this checks that the pattern is
        // applied and not merely displayed.
        patternsAtStart = model->nameFilters();
        dialog->selectNameFilter(filters.first());
        patternsAfterChange = model->nameFilters();
        dialog->selectFile(path(QStringLiteral("nota.md")));
        accept(dialog);
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::OpenFileOptions options;
    // The spaces around the patterns are deliberate input: they must not reach the model, yet must
    // come back unchanged in the returned filter.
    options.Filter = QStringLiteral("Texto (*.txt, *.md)|*.txt; *.md|Tudo (*.*)| *.*");
    options.FilterIndex = 2;
    options.InitDir = m_dir->path();
    QVERIFY(dialog.VBGetOpenFileName(filename, options));

    QCOMPARE(shownFilters, (QStringList{QStringLiteral("Texto (*.txt, *.md)"), QStringLiteral("Tudo (*.*)")}));
    // Only the start is compared, because the string Qt holds for a filter may carry more than the
    // description the user sees in the list.
    QVERIFY2(selectedAtStart.startsWith(QStringLiteral("Tudo (*.*)")), qPrintable(selectedAtStart));
    // `*.*` has to arrive as `*`. As a Qt wildcard it would match only names with a dot and would
    // hide a file such as `LEIAME`.
    QCOMPARE(patternsAtStart, QStringList{QStringLiteral("*")});
    QCOMPARE(patternsAfterChange, (QStringList{QStringLiteral("*.txt"), QStringLiteral("*.md")}));
    QCOMPARE(filename, nativePath(QStringLiteral("nota.md")));
    // Both outputs follow the user's change of filter: the call began at index 2 and ends at 1,
    // with only the chosen description and pattern in `Filter`.
    QCOMPARE(options.FilterIndex, 1);
    QCOMPARE(shown(options.Filter), shown(nuls(QStringLiteral("Texto (*.txt, *.md)\\0*.txt; *.md"))));
}

void tst_QtFileDialog::multiSelectThreeFiles()
{
    whenDialogOpens([](QFileDialog *dialog) {
        // Several names go into the name field in quotes, separated by spaces, and are looked up
        // in the folder the dialog shows.
        dialog->selectFile(QStringLiteral("\"a.txt\" \"b.txt\" \"c.txt\""));
        accept(dialog);
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::OpenFileOptions options;
    options.MultiSelect = true;
    options.FileTitle = QStringLiteral("dado pelo chamador");
    options.InitDir = m_dir->path();
    QVERIFY(dialog.VBGetOpenFileName(filename, options));

    const QString folder = QDir::toNativeSeparators(QDir(m_dir->path()).absolutePath());
    QCOMPARE(shown(filename), shown(folder + nuls(QStringLiteral("\\0a.txt\\0b.txt\\0c.txt"))));
    // With several files there is no single title, so the caller's text must survive.
    // `openRoundTrip()` checks that a single file does set it.
    QCOMPARE(options.FileTitle, QStringLiteral("dado pelo chamador"));
    // The first name moves to the end: the string lists a, b, c and the result is b, c, a, each
    // with the folder put in front.
    QCOMPARE(dialog.GetMultiSelectFileNames(filename),
             (QStringList{nativePath(QStringLiteral("b.txt")), nativePath(QStringLiteral("c.txt")),
                          nativePath(QStringLiteral("a.txt"))}));
}

void tst_QtFileDialog::selectionTooLongForTheBuffer_data()
{
    QTest::addColumn<QStringList>("names");

    // Each name is 96 + 4 = 100 characters, well within usual file name limits; the three add up
    // to 300 before the folder and separators are counted.
    QTest::newRow("three files whose names together pass 260 characters")
        << QStringList{QString(96, u'a') + ".txt", QString(96, u'b') + ".txt", QString(96, u'c') + ".txt"};
    // The name of 250 characters would fit by itself; the temporary folder in front of it takes
    // the path past the limit.
    QTest::newRow("one path past 260 characters") << QStringList{QString(250, u'd')};
}

void tst_QtFileDialog::selectionTooLongForTheBuffer()
{
    QFETCH(QStringList, names);

    QStringList quoted;
    for (const QString &name : names) {
        makeFile(name);
        quoted.append(u'"' + name + u'"');
    }
    whenDialogOpens([&](QFileDialog *dialog) {
        dialog->selectFile(names.size() == 1 ? names.first() : quoted.join(u' '));
        accept(dialog);
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::OpenFileOptions options;
    options.MultiSelect = names.size() > 1;
    options.InitDir = m_dir->path();
    QVERIFY(!dialog.VBGetOpenFileName(filename, options));
    QCOMPARE(dialog.APIReturn(), 0);
    // The user did accept, so this must read as an error and not as a cancel, though the return
    // value, the empty name and the index of -1 are the same as for a cancel.
    QCOMPARE(dialog.ExtendedError(), FNERR_BUFFERTOOSMALL);
    QVERIFY(filename.isEmpty());
    QCOMPARE(options.FilterIndex, -1);
}

void tst_QtFileDialog::ownerGoingAwayEndsTheDialogAsACancel()
{
    auto *owner = new QWidget;
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));

    QWidget *parentSeen = nullptr;
    whenDialogOpens([&](QFileDialog *dialog) {
        parentSeen = dialog->parentWidget();
        // The dialog is a child of the owner, so it is destroyed here too, while the call is still
        // running its event loop. The call has to notice this and must not touch the dialog again.
        delete owner;
    });
    CommonDialog dialog;
    // Starts with a name, so that the last check shows that a cancel clears it.
    QString filename = QStringLiteral("a.txt");
    CommonDialog::OpenFileOptions options;
    options.Owner = Runtime::handleOf(owner);
    QVERIFY(!dialog.VBGetOpenFileName(filename, options));
    // The owner is already deleted at this point; what counts is the address noted while it was
    // alive.
    QCOMPARE(parentSeen, owner);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    QVERIFY(filename.isEmpty());
}

void tst_QtFileDialog::unusableRecordFailsWithoutADialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<quint32>("structSize");
    QTest::addColumn<bool>("withFileBuffer");
    QTest::addColumn<qint32>("expectedError");

    for (const bool save : {false, true}) {
        const char *dialog = save ? "save: " : "open: ";
        QTest::addRow("%srecord of the wrong size", dialog) << save << 88u << true << CDERR_STRUCTSIZE;
        // 76 gets past the check of the record's size, so the missing buffer is what decides the
        // error.
        QTest::addRow("%sno file buffer", dialog) << save << 76u << false << CDERR_INITIALIZATION;
    }
}

void tst_QtFileDialog::unusableRecordFailsWithoutADialog()
{
    QFETCH(bool, save);
    QFETCH(quint32, structSize);
    QFETCH(bool, withFileBuffer);
    QFETCH(qint32, expectedError);

    bool dialogShown = false;
    // Keeps the test from hanging if a dialog does open. When the call fails at once no event loop
    // runs, so the timer stays pending and fires during the next call along with that call's own.
    // Both set the same flag, and only if a modal widget is there.
    const auto closeAnyDialog = [&] {
        QTimer::singleShot(0, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialogShown = qobject_cast<QFileDialog *>(modal);
                static_cast<QDialog *>(modal)->reject();
            }
        });
    };
    QtDialogPlatform platform;
    // The limit of 260 is in characters and one character may take several bytes, so
    // `fileBufferBytes()` gives the size to allocate. Filled with zeros, the buffer holds an empty
    // initial name.
    QByteArray file(int(fileBufferBytes(260)), '\0');
    OPENFILENAME record;
    record.lStructSize = structSize;
    record.lpstrFile = withFileBuffer ? file.data() : nullptr;
    record.nMaxFile = 260;
    closeAnyDialog();
    QCOMPARE(save ? platform.GetSaveFileName(record) : platform.GetOpenFileName(record), 0);
    QVERIFY(!dialogShown);
    QCOMPARE(platform.CommDlgExtendedError(), expectedError);

    // The next call starts from no error: a plain cancel reads 0.
    record.lStructSize = OpenFileNameRecordSize;
    record.lpstrFile = file.data();
    closeAnyDialog();
    QCOMPARE(save ? platform.GetSaveFileName(record) : platform.GetOpenFileName(record), 0);
    QVERIFY(dialogShown);
    QCOMPARE(platform.CommDlgExtendedError(), 0);
}

void tst_QtFileDialog::fileTitle_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<quint16>("size");
    QTest::addColumn<int>("expected"); // -1: any negative value
    QTest::addColumn<QByteArray>("expectedTitle");

    QTest::newRow("full path") << QByteArray("/home/ana/notas.txt") << quint16(260) << 0 << QByteArray("notas.txt");
    QTest::newRow("bare name") << QByteArray("notas.txt") << quint16(260) << 0 << QByteArray("notas.txt");
    QTest::newRow("no extension") << QByteArray("/home/ana/LEIAME") << quint16(260) << 0 << QByteArray("LEIAME");
    QTest::newRow("hidden file") << QByteArray("/home/ana/.perfil") << quint16(260) << 0 << QByteArray(".perfil");
    QTest::newRow("characters of several bytes")
        << QByteArray("/home/a\xC3\xA7\xC3\xA3o/\xC3\xA9.txt") << quint16(260) << 0 << QByteArray("\xC3\xA9.txt");
    // The size includes the final NUL: `notas.txt` has 9 characters and needs 10. With 9, as in
    // the next row, the call returns the 10 it would need.
    QTest::newRow("buffer just big enough") << QByteArray("/a/notas.txt") << quint16(10) << 0 << QByteArray("notas.txt");
    QTest::newRow("buffer one short: the size needed") << QByteArray("/a/notas.txt") << quint16(9) << 10 << QByteArray();
    // Two characters of two bytes each need 3 with the NUL, not 5. So size 2 returns 3, and size 3
    // is enough in the next row.
    QTest::newRow("needed size counts characters") << QByteArray("\xC3\xA9\xC3\xA9") << quint16(2) << 3 << QByteArray();
    QTest::newRow("characters of several bytes fit by their count")
        << QByteArray("\xC3\xA9\xC3\xA9") << quint16(3) << 0 << QByteArray("\xC3\xA9\xC3\xA9");
    QTest::newRow("empty") << QByteArray() << quint16(260) << -1 << QByteArray();
    QTest::newRow("ends in a separator") << QByteArray("/home/ana/") << quint16(260) << -1 << QByteArray();
    QTest::newRow("root") << QByteArray("/") << quint16(260) << -1 << QByteArray();
    // The length is given because a QByteArray built from a plain literal would end at the NUL: 7
    // bytes before it, the NUL, and 5 after make 13.
    QTest::newRow("contains a NUL") << QByteArray("/home/a\0b.txt", 13) << quint16(260) << -1 << QByteArray();
    QTest::newRow("dot") << QByteArray("/home/.") << quint16(260) << -1 << QByteArray();
    QTest::newRow("dot dot") << QByteArray("..") << quint16(260) << -1 << QByteArray();
}

void tst_QtFileDialog::fileTitle()
{
    QFETCH(QByteArray, file);
    QFETCH(quint16, size);
    QFETCH(int, expected);
    QFETCH(QByteArray, expectedTitle);

    QtDialogPlatform platform;
    // Filled with a letter rather than zeros, so a missing final NUL shows up in the title and any
    // stray write shows up in the comparison. `buffer` gets its own copy on `data()`, which leaves
    // `untouched` as it was.
    const QByteArray untouched(qsizetype(fileBufferBytes(size)), 'x');
    QByteArray buffer = untouched;
    const qint16 result = platform.GetFileTitle(file, buffer.data(), size);
    if (expected < 0) {
        QVERIFY2(result < 0, QByteArray::number(result));
        return;
    }
    QCOMPARE(int(result), expected);
    if (result == 0) {
        QCOMPARE(QByteArray(buffer.constData()), expectedTitle);
    } else {
        QCOMPARE(buffer, untouched); // nothing written when it does not fit
    }
}

void tst_QtFileDialog::fileTitleThroughTheWrapper_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("full path") << QStringLiteral("/home/ana/relatório final.txt") << QStringLiteral("relatório final.txt");
    QTest::newRow("folder") << QStringLiteral("/home/ana/") << QString();
    QTest::newRow("empty") << QString() << QString();
    // 510 bytes in UTF-8, yet it fits, because the limit counts characters.
    QTest::newRow("name of 255 characters of two bytes") << QString(255, u'ç') << QString(255, u'ç');
    // The buffer holds 260 characters, its NUL included.
    QTest::newRow("name of 259 characters: the most that fits")
        << QStringLiteral("/tmp/") + QString(259, u'a') << QString(259, u'a');
    QTest::newRow("name of 260 characters: too long for the buffer")
        << QStringLiteral("/tmp/") + QString(260, u'a') << QString();
    QTest::newRow("name of 300 characters") << QStringLiteral("/tmp/") + QString(300, u'a') << QString();
}

// The wrapper reports no error code here: a folder, an empty name and a title too long for the
// buffer all come back as an empty string.
void tst_QtFileDialog::fileTitleThroughTheWrapper()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    CommonDialog dialog;
    QCOMPARE(dialog.VBGetFileTitle(file), expected);
}

// The generated `main()` calls `initMain()` before it creates the QApplication, so the separate
// settings folder is in place before any dialog reads its history.
QTEST_MAIN(tst_QtFileDialog)
#include "tst_qtfiledialog.moc"
