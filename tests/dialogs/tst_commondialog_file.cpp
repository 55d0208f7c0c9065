#include "commondialog.h"
#include "fakedialogplatform.h"
#include "platform/records_file.h"

#include "codepage.h"

#include <QDir>
#include <QTest>

#include <cstring>
#include <functional>

using namespace dlgapi;

struct CommonDialogTestAccess
{
    static QString CutAtDoubleNull(QString &text) { return CommonDialog::CutAtDoubleNull(text); }
    static QString CutAtNull(QString &text) { return CommonDialog::CutAtNull(text); }
    static QString GetFilterPair(const QString &text, qint32 n) { return CommonDialog::GetFilterPair(text, n); }
};

namespace {

// Texts with NULs in them, written readably: "\\0" stands for a NUL.
QString nuls(const char *text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("\\0"), QString(QChar(u'\0')));
}

QByteArray nulBytes(const char *text)
{
    return QByteArray(text).replace("\\0", QByteArray(1, '\0'));
}

// A text with its NULs shown, for failure messages.
QString shown(QString text)
{
    return text.replace(QChar(u'\0'), QStringLiteral("\\0"));
}

// What the dialog was handed, kept beyond the call.
struct RecordSeen
{
    OPENFILENAME record;
    QByteArray filter;   // up to and including the two closing NULs
    QByteArray file;     // the whole buffer
    QByteArray fileTitle;
    QString initDir;
    QString title;
    QString defaultExt;
};

QString textAt(const char *text)
{
    return text ? Runtime::fromCodePage(QByteArrayView(text, qstrlen(text))) : QString();
}

RecordSeen see(const OPENFILENAME &record)
{
    RecordSeen seen;
    seen.record = record;
    if (const char *filter = record.lpstrFilter) {
        qsizetype length = 0;
        while (filter[length] != '\0' || filter[length + 1] != '\0')
            ++length;
        seen.filter = QByteArray(filter, length + 2);
    }
    if (record.lpstrFile)
        seen.file = QByteArray(record.lpstrFile, fileBufferBytes(record.nMaxFile));
    if (record.lpstrFileTitle)
        seen.fileTitle = QByteArray(record.lpstrFileTitle, fileBufferBytes(record.nMaxFileTitle));
    seen.initDir = textAt(record.lpstrInitialDir);
    seen.title = textAt(record.lpstrTitle);
    seen.defaultExt = textAt(record.lpstrDefExt);
    return seen;
}

// The text at the start of a buffer, up to its first NUL.
QString leadingText(const QByteArray &buffer)
{
    return textAt(buffer.constData());
}

void writeInto(char *buffer, const QByteArray &bytes)
{
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
}

} // namespace

class tst_CommonDialogFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fake = FakeDialogPlatform::install(); }
    void cleanup() { m_fake.reset(); }

    void openFlags_data();
    void openFlags();
    void saveFlags_data();
    void saveFlags();
    void recordFromOptions_data();
    void recordFromOptions();
    void acceptedOpen_data();
    void acceptedOpen();
    void readOnlyComesBackTicked_data();
    void readOnlyComesBackTicked();
    void acceptedSave();
    void cancelAndFailure_data();
    void cancelAndFailure();
    void resultProtocolStartsFromZero();
    void overlongNamesAreRefusedBeforeTheDialog_data();
    void overlongNamesAreRefusedBeforeTheDialog();
    void fullBuffersReachTheDialogWhole_data();
    void fullBuffersReachTheDialogWhole();
    void fileTitle_data();
    void fileTitle();

    void cutAtNull_data();
    void cutAtNull();
    void cutAtDoubleNull_data();
    void cutAtDoubleNull();
    void getFilterPair_data();
    void getFilterPair();
    void multiSelectFileNames_data();
    void multiSelectFileNames();

private:
    // Records what the open or save dialog is handed, then answers `result`.
    void answer(bool save, qint32 result, std::function<void(OPENFILENAME &)> act = {})
    {
        auto hook = [this, result, act](OPENFILENAME &record) {
            m_seen = see(record);
            if (act)
                act(record);
            return result;
        };
        if (save)
            (*m_fake)->onGetSaveFileName = hook;
        else
            (*m_fake)->onGetOpenFileName = hook;
    }

    std::unique_ptr<FakeDialogPlatform::Installation> m_fake;
    std::optional<RecordSeen> m_seen;
};

void tst_CommonDialogFile::openFlags_data()
{
    QTest::addColumn<bool>("fileMustExist");
    QTest::addColumn<bool>("multiSelect");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("hideReadOnly");
    QTest::addColumn<qint32>("flagsArgument");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("defaults") << true << false << false << false << 0 << 0x81000u;
    QTest::newRow("file need not exist") << false << false << false << false << 0 << 0x80000u;
    QTest::newRow("multiple selection") << true << true << false << false << 0 << 0x81200u;
    QTest::newRow("read-only box starts ticked") << true << false << true << false << 0 << 0x81001u;
    QTest::newRow("read-only box hidden") << true << false << false << true << 0 << 0x81004u;
    QTest::newRow("hook and template bits cleared") << true << false << false << false << 0x60 << 0x81000u;
    QTest::newRow("any other bit passes") << true << false << false << false << 0x8 << 0x81008u;
    QTest::newRow("every bit but hook and template") << false << false << false << false << -1 << 0xFFFFFF9Fu;
}

void tst_CommonDialogFile::openFlags()
{
    QFETCH(bool, fileMustExist);
    QFETCH(bool, multiSelect);
    QFETCH(bool, readOnly);
    QFETCH(bool, hideReadOnly);
    QFETCH(qint32, flagsArgument);
    QFETCH(quint32, expected);

    answer(false, 0);
    CommonDialog dialog;
    QString filename;
    CommonDialog::OpenFileOptions options;
    options.FileMustExist = fileMustExist;
    options.MultiSelect = multiSelect;
    options.ReadOnly = readOnly;
    options.HideReadOnly = hideReadOnly;
    options.flags = flagsArgument;
    dialog.VBGetOpenFileName(filename, options);

    QVERIFY(m_seen);
    QCOMPARE(QString::number(m_seen->record.Flags, 16), QString::number(expected, 16));
}

void tst_CommonDialogFile::saveFlags_data()
{
    QTest::addColumn<bool>("overWritePrompt");
    QTest::addColumn<qint32>("flagsArgument");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("defaults") << true << 0 << 0x6u;
    QTest::newRow("no overwrite prompt") << false << 0 << 0x4u;
    QTest::newRow("hook and template bits cleared") << true << 0x60 << 0x6u;
    QTest::newRow("any other bit passes") << true << 0x8 << 0xEu;
    QTest::newRow("explorer bit only when the caller gives it") << false << 0x80000 << 0x80004u;
}

void tst_CommonDialogFile::saveFlags()
{
    QFETCH(bool, overWritePrompt);
    QFETCH(qint32, flagsArgument);
    QFETCH(quint32, expected);

    answer(true, 0);
    CommonDialog dialog;
    QString filename;
    CommonDialog::SaveFileOptions options;
    options.OverWritePrompt = overWritePrompt;
    options.flags = flagsArgument;
    dialog.VBGetSaveFileName(filename, options);

    QVERIFY(m_seen);
    QCOMPARE(QString::number(m_seen->record.Flags, 16), QString::number(expected, 16));
}

void tst_CommonDialogFile::recordFromOptions_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<qint32>("owner");
    QTest::addColumn<QByteArray>("expectedFilter");
    QTest::addColumn<qint32>("expectedOwner");

    for (const bool save : {false, true}) {
        const char *dialog = save ? "save: " : "open: ";
        QTest::addRow("%sdefault filter, no owner", dialog)
            << save << QStringLiteral("All (*.*)| *.*") << -1 << nulBytes("All (*.*)\\0 *.*\\0\\0") << 0;
        QTest::addRow("%stwo filters", dialog)
            << save << QStringLiteral("Text|*.txt|All|*.*") << -1
            << nulBytes("Text\\0*.txt\\0All\\0*.*\\0\\0") << 0;
        QTest::addRow("%sowner 0 is no owner", dialog)
            << save << QStringLiteral("All (*.*)| *.*") << 0 << nulBytes("All (*.*)\\0 *.*\\0\\0") << 0;
        QTest::addRow("%sowner passes", dialog)
            << save << QStringLiteral("All (*.*)| *.*") << 0x4A0001 << nulBytes("All (*.*)\\0 *.*\\0\\0")
            << 0x4A0001;
    }
    QTest::newRow("a colon ends a description")
        << false << QStringLiteral("Images: bmp|*.bmp") << -1 << nulBytes("Images\\0 bmp\\0*.bmp\\0\\0") << 0;
    QTest::newRow("empty filter") << false << QString() << -1 << nulBytes("\\0\\0") << 0;
    QTest::newRow("description in the code page")
        << false << QStringLiteral("Imagens à mão|*.png") << -1
        << QByteArray("Imagens \xC3\xA0 m\xC3\xA3o") + nulBytes("\\0*.png\\0\\0") << 0;
}

void tst_CommonDialogFile::recordFromOptions()
{
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(qint32, owner);
    QFETCH(QByteArray, expectedFilter);
    QFETCH(qint32, expectedOwner);

    answer(save, 0);
    CommonDialog dialog;
    QString filename = QStringLiteral("relatório.txt");
    const QString title = QStringLiteral("título");
    const QString initDir = QStringLiteral("/tmp/pasta");
    const QString dlgTitle = QStringLiteral("Escolha");
    const QString defaultExt = QStringLiteral("txt");
    if (save) {
        CommonDialog::SaveFileOptions options;
        options.FileTitle = title;
        options.Filter = filter;
        options.FilterIndex = 3;
        options.InitDir = initDir;
        options.DlgTitle = dlgTitle;
        options.DefaultExt = defaultExt;
        options.Owner = owner;
        dialog.VBGetSaveFileName(filename, options);
    } else {
        CommonDialog::OpenFileOptions options;
        options.FileTitle = title;
        options.Filter = filter;
        options.FilterIndex = 3;
        options.InitDir = initDir;
        options.DlgTitle = dlgTitle;
        options.DefaultExt = defaultExt;
        options.Owner = owner;
        dialog.VBGetOpenFileName(filename, options);
    }

    QVERIFY(m_seen);
    const OPENFILENAME &record = m_seen->record;
    QCOMPARE(record.lStructSize, 76u);
    QCOMPARE(record.hwndOwner, expectedOwner);
    QCOMPARE(record.hInstance, 0);
    QCOMPARE(m_seen->filter, expectedFilter);
    QVERIFY(!record.lpstrCustomFilter);
    QCOMPARE(record.nMaxCustFilter, 0u);
    QCOMPARE(record.nFilterIndex, 3);
    QCOMPARE(record.nMaxFile, 260u);
    QCOMPARE(record.nMaxFileTitle, 260u);
    QCOMPARE(leadingText(m_seen->file), QStringLiteral("relatório.txt"));
    QCOMPARE(leadingText(m_seen->fileTitle), title);
    // The rest of both buffers is NULs.
    const qsizetype fileEnd = Runtime::toCodePage(u"relatório.txt").size();
    QCOMPARE(m_seen->file.mid(fileEnd).count('\0'), m_seen->file.size() - fileEnd);
    QCOMPARE(m_seen->initDir, initDir);
    QCOMPARE(m_seen->title, dlgTitle);
    QCOMPARE(m_seen->defaultExt, defaultExt);
    QCOMPARE(record.nFileOffset, quint16(0));
    QCOMPARE(record.nFileExtension, quint16(0));
    QCOMPARE(record.lCustData, 0);
    QCOMPARE(record.lpfnHook, 0);
    QCOMPARE(record.lpTemplateName, 0);
}

void tst_CommonDialogFile::acceptedOpen_data()
{
    QTest::addColumn<bool>("multiSelect");
    QTest::addColumn<QByteArray>("fileWritten");
    QTest::addColumn<QByteArray>("titleWritten");
    QTest::addColumn<qint32>("filterIndexOut");
    QTest::addColumn<QString>("expectedFilename");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedFilter");

    QTest::newRow("single file: full path and its name")
        << false << nulBytes("/home/ana/notas.txt\\0") << nulBytes("notas.txt\\0") << 1
        << QStringLiteral("/home/ana/notas.txt") << QStringLiteral("notas.txt") << nuls("Text\\0*.txt");
    QTest::newRow("second filter chosen")
        << false << nulBytes("/home/ana/a.log\\0") << nulBytes("a.log\\0") << 2
        << QStringLiteral("/home/ana/a.log") << QStringLiteral("a.log") << nuls("All\\0*.*");
    QTest::newRow("path with characters of several bytes comes back whole")
        << false << QByteArray("/home/ana/a\xC3\xA7\xC3\xA3o/\xC3\xA9.txt") + '\0'
        << QByteArray("\xC3\xA9.txt") + '\0' << 1
        << QStringLiteral("/home/ana/ação/é.txt") << QStringLiteral("é.txt") << nuls("Text\\0*.txt");
    QTest::newRow("three files a, b, c: the whole selection, title kept")
        << true << nulBytes("/home/ana\\0a\\0b\\0c\\0\\0") << QByteArray() << 1
        << nuls("/home/ana\\0a\\0b\\0c") << QStringLiteral("dado pelo chamador") << nuls("Text\\0*.txt");
    QTest::newRow("multiple selection with one file: its full path")
        << true << nulBytes("/home/ana/a\\0\\0") << nulBytes("a\\0") << 1
        << QStringLiteral("/home/ana/a") << QStringLiteral("dado pelo chamador") << nuls("Text\\0*.txt");
}

void tst_CommonDialogFile::acceptedOpen()
{
    QFETCH(bool, multiSelect);
    QFETCH(QByteArray, fileWritten);
    QFETCH(QByteArray, titleWritten);
    QFETCH(qint32, filterIndexOut);
    QFETCH(QString, expectedFilename);
    QFETCH(QString, expectedTitle);
    QFETCH(QString, expectedFilter);

    answer(false, 1, [&](OPENFILENAME &record) {
        writeInto(record.lpstrFile, fileWritten);
        writeInto(record.lpstrFileTitle, titleWritten);
        record.nFilterIndex = filterIndexOut;
        record.Flags |= 0x400; // a bit the dialog adds comes back too
    });
    CommonDialog dialog;
    QString filename = QStringLiteral("inicial.txt");
    CommonDialog::OpenFileOptions options;
    options.FileTitle = QStringLiteral("dado pelo chamador");
    options.MultiSelect = multiSelect;
    options.Filter = QStringLiteral("Text|*.txt|All|*.*");
    QVERIFY(dialog.VBGetOpenFileName(filename, options));

    QCOMPARE(shown(filename), shown(expectedFilename));
    QCOMPARE(options.FileTitle, expectedTitle);
    QCOMPARE(options.FilterIndex, filterIndexOut);
    QCOMPARE(shown(options.Filter), shown(expectedFilter));
    QCOMPARE(quint32(options.flags), m_seen->record.Flags | 0x400);
    QVERIFY(!options.ReadOnly);
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_CommonDialogFile::readOnlyComesBackTicked_data()
{
    QTest::addColumn<bool>("passedIn");
    QTest::addColumn<bool>("tickedByUser");
    QTest::addColumn<qint32>("result");
    QTest::addColumn<bool>("expected");

    QTest::newRow("ticked by the user") << false << true << 1 << true;
    QTest::newRow("passed true, unticked by the user") << true << false << 1 << true;
    QTest::newRow("never ticked") << false << false << 1 << false;
    QTest::newRow("cancel leaves true as passed") << true << false << 0 << true;
    QTest::newRow("cancel never ticks it") << false << true << 0 << false;
}

void tst_CommonDialogFile::readOnlyComesBackTicked()
{
    QFETCH(bool, passedIn);
    QFETCH(bool, tickedByUser);
    QFETCH(qint32, result);
    QFETCH(bool, expected);

    answer(false, result, [tickedByUser](OPENFILENAME &record) {
        writeInto(record.lpstrFile, nulBytes("/tmp/a\\0"));
        if (tickedByUser)
            record.Flags |= OFN_READONLY;
        else
            record.Flags &= ~OFN_READONLY;
    });
    CommonDialog dialog;
    QString filename;
    CommonDialog::OpenFileOptions options;
    options.ReadOnly = passedIn;
    dialog.VBGetOpenFileName(filename, options);
    QCOMPARE(options.ReadOnly, expected);
}

void tst_CommonDialogFile::acceptedSave()
{
    answer(true, 1, [](OPENFILENAME &record) {
        writeInto(record.lpstrFile, nulBytes("/home/ana/novo.txt\\0"));
        writeInto(record.lpstrFileTitle, nulBytes("novo.txt\\0"));
        record.nFilterIndex = 2;
    });
    CommonDialog dialog;
    QString filename = QStringLiteral("sem nome");
    CommonDialog::SaveFileOptions options;
    options.Filter = QStringLiteral("Text|*.txt|Todos|*.*");
    QVERIFY(dialog.VBGetSaveFileName(filename, options));

    QCOMPARE(filename, QStringLiteral("/home/ana/novo.txt"));
    QCOMPARE(options.FileTitle, QStringLiteral("novo.txt"));
    QCOMPARE(options.FilterIndex, 2);
    QCOMPARE(shown(options.Filter), shown(nuls("Todos\\0*.*")));
    QCOMPARE(quint32(options.flags), 0x6u);
    QCOMPARE(dialog.APIReturn(), 1);
}

void tst_CommonDialogFile::cancelAndFailure_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<qint32>("result");
    QTest::addColumn<qint32>("extendedError");
    QTest::addColumn<qint32>("expectedFilterIndex");

    for (const bool save : {false, true}) {
        const char *dialog = save ? "save: " : "open: ";
        const qint32 index = save ? 0 : -1;
        QTest::addRow("%splain cancel", dialog) << save << 0 << 0 << index;
        QTest::addRow("%sbuffer too small", dialog) << save << 0 << FNERR_BUFFERTOOSMALL << index;
        QTest::addRow("%sfailing dialog", dialog) << save << 0 << CDERR_DIALOGFAILURE << index;
        QTest::addRow("%sunexpected result", dialog) << save << 2 << CDERR_INITIALIZATION << index;
    }
}

void tst_CommonDialogFile::cancelAndFailure()
{
    QFETCH(bool, save);
    QFETCH(qint32, result);
    QFETCH(qint32, extendedError);
    QFETCH(qint32, expectedFilterIndex);

    // What a failed dialog left in the record must not leak out.
    answer(save, result, [](OPENFILENAME &record) {
        writeInto(record.lpstrFile, nulBytes("/tmp/meio\\0"));
        writeInto(record.lpstrFileTitle, nulBytes("meio\\0"));
        record.nFilterIndex = 1;
        record.Flags |= OFN_READONLY;
    });
    (*m_fake)->extendedError = extendedError;
    CommonDialog dialog;
    QString filename = QStringLiteral("a.txt");
    bool confirmed = true;
    QString fileTitle;
    QString filter;
    qint32 filterIndex = 0;
    qint32 flags = 0;
    bool readOnly = true;
    if (save) {
        CommonDialog::SaveFileOptions options;
        options.FileTitle = QStringLiteral("a.txt");
        options.flags = 0x8;
        confirmed = dialog.VBGetSaveFileName(filename, options);
        fileTitle = options.FileTitle;
        filter = options.Filter;
        filterIndex = options.FilterIndex;
        flags = options.flags;
    } else {
        CommonDialog::OpenFileOptions options;
        options.FileTitle = QStringLiteral("a.txt");
        options.flags = 0x8;
        options.ReadOnly = true;
        confirmed = dialog.VBGetOpenFileName(filename, options);
        fileTitle = options.FileTitle;
        filter = options.Filter;
        filterIndex = options.FilterIndex;
        flags = options.flags;
        readOnly = options.ReadOnly;
    }

    QVERIFY(!confirmed);
    QVERIFY(filename.isEmpty());
    QVERIFY(fileTitle.isEmpty());
    QVERIFY(filter.isEmpty());
    QCOMPARE(flags, 0);
    QCOMPARE(filterIndex, expectedFilterIndex);
    QVERIFY(readOnly);
    QCOMPARE(dialog.APIReturn(), result);
    QCOMPARE(dialog.ExtendedError(), extendedError);
}

void tst_CommonDialogFile::resultProtocolStartsFromZero()
{
    CommonDialog dialog;
    QString filename;
    (*m_fake)->extendedError = CDERR_DIALOGFAILURE;
    QVERIFY(!dialog.VBGetOpenFileName(filename));
    QCOMPARE(dialog.ExtendedError(), CDERR_DIALOGFAILURE);

    // Unlike the colour chooser, a confirmed file dialog clears the error first.
    (*m_fake)->onGetSaveFileName = [](OPENFILENAME &) { return 1; };
    QVERIFY(dialog.VBGetSaveFileName(filename));
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.ExtendedError(), 0);

    // A name refused before the dialog leaves no result of the call before.
    filename = QString(261, u'x');
    QVERIFY(!dialog.VBGetSaveFileName(filename));
    QCOMPARE(dialog.APIReturn(), 0);
}

void tst_CommonDialogFile::overlongNamesAreRefusedBeforeTheDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("fileTitle");

    for (const bool save : {false, true}) {
        const char *dialog = save ? "save: " : "open: ";
        QTest::addRow("%sfile name of 261 characters", dialog) << save << QString(261, u'a') << QString();
        QTest::addRow("%stitle of 261 characters", dialog) << save << QStringLiteral("a.txt") << QString(261, u't');
    }
}

void tst_CommonDialogFile::overlongNamesAreRefusedBeforeTheDialog()
{
    QFETCH(bool, save);
    QFETCH(QString, filename);
    QFETCH(QString, fileTitle);

    CommonDialog dialog;
    bool confirmed = true;
    QString titleOut;
    qint32 filterIndex = 0;
    if (save) {
        CommonDialog::SaveFileOptions options;
        options.FileTitle = fileTitle;
        confirmed = dialog.VBGetSaveFileName(filename, options);
        titleOut = options.FileTitle;
        filterIndex = options.FilterIndex;
    } else {
        CommonDialog::OpenFileOptions options;
        options.FileTitle = fileTitle;
        confirmed = dialog.VBGetOpenFileName(filename, options);
        titleOut = options.FileTitle;
        filterIndex = options.FilterIndex;
    }

    QVERIFY(!confirmed);
    QCOMPARE((*m_fake)->openCalls + (*m_fake)->saveCalls, 0);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), FNERR_BUFFERTOOSMALL);
    QVERIFY(filename.isEmpty());
    QVERIFY(titleOut.isEmpty());
    QCOMPARE(filterIndex, save ? 0 : -1);
}

void tst_CommonDialogFile::fullBuffersReachTheDialogWhole_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("260 ASCII characters") << QString(260, u'a');
    QTest::newRow("260 characters of two bytes") << QString(260, u'ç');
    QTest::newRow("260 characters of three bytes") << QString(260, u'€');
}

void tst_CommonDialogFile::fullBuffersReachTheDialogWhole()
{
    QFETCH(QString, text);

    answer(false, 0);
    CommonDialog dialog;
    QString filename = text;
    CommonDialog::OpenFileOptions options;
    options.FileTitle = text;
    dialog.VBGetOpenFileName(filename, options);

    QVERIFY(m_seen);
    QCOMPARE(leadingText(m_seen->file), text);
    QCOMPARE(leadingText(m_seen->fileTitle), text);
}

void tst_CommonDialogFile::fileTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint16>("result");
    QTest::addColumn<QByteArray>("titleWritten");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedFile");

    QTest::newRow("title made") << QStringLiteral("/home/ana/notas.txt") << qint16(0)
                                << QByteArray("notas.txt") << QStringLiteral("notas.txt")
                                << QStringLiteral("/home/ana/notas.txt");
    QTest::newRow("characters of several bytes both ways")
        << QStringLiteral("/home/ana/ação.txt") << qint16(0) << QByteArray("a\xC3\xA7\xC3\xA3o.txt")
        << QStringLiteral("ação.txt") << QStringLiteral("/home/ana/ação.txt");
    QTest::newRow("no valid name") << QStringLiteral("/home/ana/") << qint16(-1) << QByteArray("lixo")
                                   << QString() << QStringLiteral("/home/ana/");
    QTest::newRow("buffer too small") << QStringLiteral("/a/b") << qint16(900) << QByteArray("b")
                                      << QString() << QStringLiteral("/a/b");
    QTest::newRow("a lone surrogate comes back replaced")
        << QStringLiteral("/a/b") + QChar(0xD800) << qint16(0) << QByteArray("b\xEF\xBF\xBD")
        << QStringLiteral("b\uFFFD") << QStringLiteral("/a/b?");
}

void tst_CommonDialogFile::fileTitle()
{
    QFETCH(QString, file);
    QFETCH(qint16, result);
    QFETCH(QByteArray, titleWritten);
    QFETCH(QString, expectedTitle);
    QFETCH(QString, expectedFile);

    QByteArray fileSeen;
    quint16 sizeSeen = 0;
    (*m_fake)->onGetFileTitle = [&](const QByteArray &f, char *buffer, quint16 size) {
        fileSeen = f;
        sizeSeen = size;
        writeInto(buffer, titleWritten);
        return result;
    };
    CommonDialog dialog;
    QString sFile = file;
    QCOMPARE(dialog.VBGetFileTitle(sFile), expectedTitle);
    QCOMPARE(sFile, expectedFile);
    QCOMPARE(fileSeen, Runtime::toCodePage(file));
    QVERIFY2(sizeSeen >= 260, QByteArray::number(sizeSeen));
    // The file title routine keeps out of the result protocol.
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_CommonDialogFile::cutAtNull_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("text before the first NUL") << nuls("abc\\0def\\0") << QStringLiteral("abc") << nuls("abc\\0def\\0");
    QTest::newRow("no NUL: the whole text") << QStringLiteral("abc") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("NUL first") << nuls("\\0abc") << QString() << nuls("\\0abc");
    QTest::newRow("characters of several bytes before the NUL")
        << nuls("/tmp/ação/é€.txt\\0\\0") << QStringLiteral("/tmp/ação/é€.txt") << nuls("/tmp/ação/é€.txt\\0\\0");
    QTest::newRow("a lone surrogate comes back replaced")
        << QStringLiteral("a") + QChar(0xDC00) + nuls("\\0b") << QStringLiteral("a?")
        << QStringLiteral("a?") + nuls("\\0b");
}

void tst_CommonDialogFile::cutAtNull()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, textAfter);

    QCOMPARE(shown(CommonDialogTestAccess::CutAtNull(text)), shown(expected));
    QCOMPARE(shown(text), shown(textAfter));
}

void tst_CommonDialogFile::cutAtDoubleNull_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("selection before the double NUL") << nuls("/d\\0a\\0b\\0\\0\\0") << nuls("/d\\0a\\0b");
    QTest::newRow("one path") << nuls("/d/a\\0\\0") << QStringLiteral("/d/a");
    QTest::newRow("no double NUL: the whole text") << nuls("/d\\0a\\0b") << nuls("/d\\0a\\0b");
    QTest::newRow("no NUL at all") << QStringLiteral("/d/a") << QStringLiteral("/d/a");
    QTest::newRow("double NUL first") << nuls("\\0\\0a") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_CommonDialogFile::cutAtDoubleNull()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString before = text;
    QCOMPARE(shown(CommonDialogTestAccess::CutAtDoubleNull(text)), shown(expected));
    QCOMPARE(shown(text), shown(before));
}

void tst_CommonDialogFile::getFilterPair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("n");
    QTest::addColumn<QString>("expected");

    const QString defaultFilter = nuls("All (*.*)\\0 *.*\\0\\0");
    const QString twoFilters = nuls("Text\\0*.txt\\0All\\0*.*\\0\\0");
    const QString colon = nuls("Images\\0 bmp\\0*.bmp\\0\\0");
    QTest::newRow("default filter") << defaultFilter << 1 << nuls("All (*.*)\\0 *.*");
    QTest::newRow("first of two") << twoFilters << 1 << nuls("Text\\0*.txt");
    QTest::newRow("second of two") << twoFilters << 2 << nuls("All\\0*.*");
    QTest::newRow("past the last pair") << twoFilters << 3 << QString();
    QTest::newRow("far past the last pair") << twoFilters << 1000 << QString();
    QTest::newRow("index 0") << twoFilters << 0 << QString();
    QTest::newRow("index -1") << twoFilters << -1 << QString();
    QTest::newRow("colon case, first pair") << colon << 1 << nuls("Images\\0 bmp");
    QTest::newRow("colon case, description without pattern") << colon << 2 << nuls("*.bmp\\0");
    QTest::newRow("colon case, past the end") << colon << 3 << QString();
    QTest::newRow("not encoded: last pair runs to the end") << nuls("Text\\0*.txt") << 1 << nuls("Text\\0*.txt");
    QTest::newRow("no NUL at all") << QStringLiteral("Text") << 1 << QString();
    QTest::newRow("empty text") << QString() << 1 << QString();
    QTest::newRow("empty filter") << nuls("\\0\\0") << 1 << QString();
}

void tst_CommonDialogFile::getFilterPair()
{
    QFETCH(QString, text);
    QFETCH(qint32, n);
    QFETCH(QString, expected);

    QCOMPARE(shown(CommonDialogTestAccess::GetFilterPair(text, n)), shown(expected));
}

void tst_CommonDialogFile::multiSelectFileNames_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("expected");

    const QString sep = QDir::separator();
    const QString d = QStringLiteral("/home/ana");
    QTest::newRow("three names: second on, then first")
        << nuls("/home/ana\\0a\\0b\\0c") << QStringList{d + sep + "b", d + sep + "c", d + sep + "a"};
    QTest::newRow("two names") << nuls("/home/ana\\0a\\0b") << QStringList{d + sep + "b", d + sep + "a"};
    QTest::newRow("one path, no NUL") << QStringLiteral("/home/ana/a.txt") << QStringList{"/home/ana/a.txt"};
    QTest::newRow("empty selection") << QString() << QStringList();
    QTest::newRow("folder and one name: no empty item") << nuls("/home/ana\\0a") << QStringList{d + sep + "a"};
    QTest::newRow("trailing NUL: no bare folder")
        << nuls("/home/ana\\0a\\0b\\0") << QStringList{d + sep + "b", d + sep + "a"};
    QTest::newRow("missing name in the middle")
        << nuls("/home/ana\\0a\\0\\0c") << QStringList{d + sep + "c", d + sep + "a"};
    QTest::newRow("missing first name") << nuls("/home/ana\\0\\0b\\0c") << QStringList{d + sep + "b", d + sep + "c"};
    QTest::newRow("folder only") << nuls("/home/ana\\0") << QStringList();
    QTest::newRow("root folder gets no second separator")
        << nuls("/\\0a\\0b") << QStringList{QStringLiteral("/b"), QStringLiteral("/a")};
    QTest::newRow("names with characters of several bytes")
        << nuls("/home/ação\\0é\\0ü") << QStringList{"/home/ação" + sep + "ü", "/home/ação" + sep + "é"};
}

void tst_CommonDialogFile::multiSelectFileNames()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, expected);

    CommonDialog dialog;
    QCOMPARE(dialog.GetMultiSelectFileNames(selection), expected);
    QCOMPARE(dialog.APIReturn(), 0);
}

QTEST_MAIN(tst_CommonDialogFile)
#include "tst_commondialog_file.moc"
