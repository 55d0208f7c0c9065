#include "commondialog.h"

#include "platform/dialogplatform.h"
#include "platform/records_file.h"

#include "codepage.h"

#include <QDir>

#include <cstring>

using namespace dlgapi;

namespace {

// Filename and FileTitle travel in buffers of this many characters.
constexpr quint32 FileBufferChars = 260;

constexpr QChar Nul = u'\0';

// One call's record and the buffers its pointers point into.
class FileDialogCall
{
public:
    // False, and the record left unfilled, when Filename or FileTitle is
    // longer than its buffer: cutting either would hand the dialog, and then
    // back to the caller, a name that is not the one the caller gave.
    template <typename Options>
    bool prepare(const QString &Filename, const Options &options, quint32 flags)
    {
        if (quint32(Filename.size()) > FileBufferChars || quint32(options.FileTitle.size()) > FileBufferChars)
            return false;

        QString encodedFilter = options.Filter;
        encodedFilter.replace(u'|', Nul).replace(u':', Nul);
        encodedFilter += Nul;
        encodedFilter += Nul;
        m_filter = Runtime::toCodePage(encodedFilter);
        m_file = fileBuffer(Filename);
        m_fileTitle = fileBuffer(options.FileTitle);
        m_initDir = Runtime::toCodePage(options.InitDir);
        m_dlgTitle = Runtime::toCodePage(options.DlgTitle);
        m_defaultExt = Runtime::toCodePage(options.DefaultExt);

        record.lStructSize = OpenFileNameRecordSize;
        if (options.Owner != -1)
            record.hwndOwner = options.Owner;
        record.lpstrFilter = m_filter.constData();
        record.nFilterIndex = options.FilterIndex;
        record.lpstrFile = m_file.data();
        record.nMaxFile = FileBufferChars;
        record.lpstrFileTitle = m_fileTitle.data();
        record.nMaxFileTitle = FileBufferChars;
        record.lpstrInitialDir = m_initDir.constData();
        record.lpstrTitle = m_dlgTitle.constData();
        record.Flags = flags;
        record.lpstrDefExt = m_defaultExt.constData();
        return true;
    }

    // The buffers as texts, every character of them, NULs included.
    QString fileText() const { return Runtime::fromCodePage(m_file); }
    QString fileTitleText() const { return Runtime::fromCodePage(m_fileTitle); }
    QString filterText() const { return Runtime::fromCodePage(m_filter); }

    OPENFILENAME record;

private:
    // `text` followed by NULs, with room for FileBufferChars characters.
    static QByteArray fileBuffer(const QString &text)
    {
        const QByteArray bytes = Runtime::toCodePage(text);
        QByteArray buffer(qsizetype(fileBufferBytes(FileBufferChars)), '\0');
        std::memcpy(buffer.data(), bytes.constData(), size_t(bytes.size()));
        return buffer;
    }

    QByteArray m_filter;
    QByteArray m_file;
    QByteArray m_fileTitle;
    QByteArray m_initDir;
    QByteArray m_dlgTitle;
    QByteArray m_defaultExt;
};

quint32 callerFlags(qint32 flags)
{
    // Hooks and templates are the caller's code inside the dialog; we have
    // neither to run.
    return quint32(flags) & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
}

// The folder and a name as one path, joined by the system's separator. A
// backslash would name another file where it is an ordinary character, and
// a folder that already ends in a separator (a root) gets no second one.
QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + QDir::separator() + name;
}

// What a cancelled or failed dialog leaves in the caller's variables; only
// the filter index differs between the open (-1) and save (0) dialogs.
template <typename Options>
void writeFailureOutputs(QString &Filename, Options &options, qint32 filterIndex)
{
    Filename.clear();
    options.FileTitle.clear();
    options.flags = 0;
    options.FilterIndex = filterIndex;
    options.Filter.clear();
}

} // namespace

bool CommonDialog::VBGetOpenFileName(QString &Filename, OpenFileOptions &options)
{
    m_lastResult = 0;
    m_lastExtendedError = 0;

    quint32 flags = OFN_EXPLORER;
    if (options.FileMustExist)
        flags |= OFN_FILEMUSTEXIST;
    if (options.MultiSelect)
        flags |= OFN_ALLOWMULTISELECT;
    if (options.ReadOnly)
        flags |= OFN_READONLY;
    if (options.HideReadOnly)
        flags |= OFN_HIDEREADONLY;
    flags |= callerFlags(options.flags);

    FileDialogCall call;
    if (call.prepare(Filename, options, flags)) {
        DialogPlatform &platform = dialogPlatform();
        m_lastResult = platform.GetOpenFileName(call.record);
        if (m_lastResult == 1) {
            QString file = call.fileText();
            if (call.record.Flags & OFN_ALLOWMULTISELECT) {
                Filename = CutAtDoubleNull(file);
            } else {
                Filename = CutAtNull(file);
                QString title = call.fileTitleText();
                options.FileTitle = CutAtNull(title);
            }
            options.flags = qint32(call.record.Flags);
            options.FilterIndex = call.record.nFilterIndex;
            options.Filter = GetFilterPair(call.filterText(), call.record.nFilterIndex);
            if (call.record.Flags & OFN_READONLY)
                options.ReadOnly = true;
            return true;
        }
        m_lastExtendedError = platform.CommDlgExtendedError();
    } else {
        m_lastExtendedError = FNERR_BUFFERTOOSMALL;
    }

    writeFailureOutputs(Filename, options, -1);
    return false;
}

bool CommonDialog::VBGetOpenFileName(QString &Filename)
{
    OpenFileOptions options;
    return VBGetOpenFileName(Filename, options);
}

QStringList CommonDialog::GetMultiSelectFileNames(QString sMultiSelect) const
{
    QStringList paths;
    if (!sMultiSelect.contains(Nul)) {
        if (!sMultiSelect.isEmpty())
            paths.append(sMultiSelect);
        return paths;
    }

    // The names from the second one on, then the first. An empty name (a
    // selection text ending in a NUL, or two NULs in a row) names no file
    // and is left out.
    const QStringList pieces = sMultiSelect.split(Nul);
    const QString &folder = pieces.first();
    const auto append = [&](const QString &name) {
        if (!name.isEmpty())
            paths.append(joinPath(folder, name));
    };
    for (qsizetype i = 2; i < pieces.size(); ++i)
        append(pieces.at(i));
    append(pieces.at(1));
    return paths;
}

bool CommonDialog::VBGetSaveFileName(QString &Filename, SaveFileOptions &options)
{
    m_lastResult = 0;
    m_lastExtendedError = 0;

    quint32 flags = OFN_HIDEREADONLY;
    if (options.OverWritePrompt)
        flags |= OFN_OVERWRITEPROMPT;
    flags |= callerFlags(options.flags);

    FileDialogCall call;
    if (call.prepare(Filename, options, flags)) {
        DialogPlatform &platform = dialogPlatform();
        m_lastResult = platform.GetSaveFileName(call.record);
        if (m_lastResult == 1) {
            QString file = call.fileText();
            Filename = CutAtNull(file);
            QString title = call.fileTitleText();
            options.FileTitle = CutAtNull(title);
            options.flags = qint32(call.record.Flags);
            options.FilterIndex = call.record.nFilterIndex;
            options.Filter = GetFilterPair(call.filterText(), call.record.nFilterIndex);
            return true;
        }
        m_lastExtendedError = platform.CommDlgExtendedError();
    } else {
        m_lastExtendedError = FNERR_BUFFERTOOSMALL;
    }

    writeFailureOutputs(Filename, options, 0);
    return false;
}

bool CommonDialog::VBGetSaveFileName(QString &Filename)
{
    SaveFileOptions options;
    return VBGetSaveFileName(Filename, options);
}

QString CommonDialog::VBGetFileTitle(QString &sFile)
{
    // A buffer of FileBufferChars characters, as the file dialogs give: a
    // longer title does not fit, and gives the empty text.
    QByteArray buffer(qsizetype(fileBufferBytes(FileBufferChars)), '\0');
    const QByteArray file = Runtime::toCodePage(sFile);
    const qint16 result = dialogPlatform().GetFileTitle(file, buffer.data(), quint16(FileBufferChars));
    sFile = Runtime::fromCodePage(file);
    if (result != 0)
        return {};
    return Runtime::fromCodePage(QByteArrayView(buffer.constData(), qstrnlen(buffer.constData(), size_t(buffer.size()))));
}

QString CommonDialog::CutAtDoubleNull(QString &text)
{
    const qsizetype at = text.indexOf(QStringView(u"\0\0", 2));
    return at < 0 ? text : text.left(at);
}

QString CommonDialog::CutAtNull(QString &text)
{
    // The code page is UTF-8, so the NUL is found among characters, not
    // bytes: a name with characters of several bytes comes back whole.
    text = Runtime::fromCodePage(Runtime::toCodePage(text));
    const qsizetype at = text.indexOf(Nul);
    return at < 0 ? text : text.left(at);
}

QString CommonDialog::GetFilterPair(QString text, qint32 n)
{
    // Pairs of description NUL pattern NUL; an empty description, or a
    // pattern followed by a second NUL, ends the list. Any index outside
    // the list gives the empty text.
    if (n < 1)
        return {};
    qsizetype start = 0;
    for (;;) {
        const qsizetype first = text.indexOf(Nul, start);
        if (first <= start)
            return {};
        const qsizetype second = text.indexOf(Nul, first + 1);
        if (n == 1)
            return text.mid(start, (second < 0 ? text.size() : second) - start);
        if (second < 0 || second == first + 1)
            return {};
        --n;
        start = second + 1;
    }
}
