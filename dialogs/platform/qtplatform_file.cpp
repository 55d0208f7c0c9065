#include "qtdialogplatform.h"
#include "records_file.h"

#include "codepage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

#include <algorithm>
#include <cstring>

namespace dlgapi {
namespace {

QString textAt(const char *text)
{
    return text ? Runtime::fromCodePage(QByteArrayView(text, qstrlen(text))) : QString();
}

struct NameFilter
{
    QString description;
    QString qtFilter;  // "description (pattern pattern)"
    QString extension; // of its first pattern when that is "*.ext"; else empty
};

// The extension a pattern gives a file name: "gpl" of "*.gpl", nothing of
// "*", "*.*" or "cores*.gpl", which name no one extension.
QString extensionOf(const QString &pattern)
{
    if (!pattern.startsWith(u"*."))
        return {};
    const QString extension = pattern.sliced(2);
    for (const QChar c : extension) {
        if (c == u'*' || c == u'?' || c == u'[')
            return {};
    }
    return extension;
}

// The encoded filter as Qt name filters. The dialog is told to hide the
// part in brackets, so the user sees each description as the caller wrote it.
QList<NameFilter> nameFilters(const char *filter)
{
    QList<NameFilter> filters;
    if (!filter)
        return filters;
    for (;;) {
        const size_t descriptionLength = qstrlen(filter);
        if (descriptionLength == 0)
            break;
        const QString description = Runtime::fromCodePage(QByteArrayView(filter, descriptionLength));
        filter += descriptionLength + 1;
        const size_t patternLength = qstrlen(filter);

        QStringList patterns;
        const QString patternText = Runtime::fromCodePage(QByteArrayView(filter, patternLength));
        for (const QString &part : patternText.split(u';', Qt::SkipEmptyParts)) {
            const QString pattern = part.trimmed();
            if (pattern.isEmpty())
                continue;
            // The system's dialogs take "*.*" for every file; here it would
            // leave out names without a dot.
            patterns.append(pattern == u"*.*" ? QStringLiteral("*") : pattern);
        }
        // Simplified, as the dialog keeps it, so that it is found again.
        filters.append({description, (description + QStringLiteral(" (") + patterns.join(u' ') + u')').simplified(),
                        patterns.isEmpty() ? QString() : extensionOf(patterns.first())});

        if (patternLength == 0)
            break;
        filter += patternLength + 1;
    }
    return filters;
}

// The 1-based index of the filter that the dialog names, 0 for none. With
// the details hidden, Qt's own dialog names a filter by the text it shows,
// the description with its blanks simplified; a native one by the filter.
qint32 filterIndex(const QList<NameFilter> &filters, const QString &selected)
{
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters.at(i).qtFilter == selected)
            return qint32(i + 1);
    }
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters.at(i).description.simplified() == selected)
            return qint32(i + 1);
    }
    return 0;
}

QFileDialog::FileMode fileMode(quint32 flags, QFileDialog::AcceptMode acceptMode)
{
    if (acceptMode == QFileDialog::AcceptOpen && (flags & OFN_ALLOWMULTISELECT))
        return QFileDialog::ExistingFiles;
    return (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

// One file: its full path. Several: the folder, then each name, NUL
// between them. The dialog lists files of one folder; a file elsewhere
// still gets a name that leads to it from the folder.
QString selectionText(const QStringList &files)
{
    if (files.size() == 1)
        return QDir::toNativeSeparators(files.first());
    const QString folder = QFileInfo(files.first()).absolutePath();
    const QDir folderDir(folder);
    QStringList parts{QDir::toNativeSeparators(folder)};
    for (const QString &file : files)
        parts.append(QDir::toNativeSeparators(folderDir.relativeFilePath(file)));
    return parts.join(QChar(u'\0'));
}

// Whether `text` and `terminators` NULs fit a buffer of `maxChars` characters.
bool fits(const char *buffer, quint32 maxChars, const QString &text, int terminators)
{
    return buffer && quint64(text.size()) + quint64(terminators) <= maxChars;
}

void writeText(char *buffer, const QString &text, int terminators)
{
    const QByteArray bytes = Runtime::toCodePage(text);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    std::memset(buffer + bytes.size(), 0, size_t(terminators));
}

// False for a name that no file can carry, whatever folder it is in.
bool isValidFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
#ifdef Q_OS_WIN
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"<>:\"/\\|?*").contains(c))
            return false;
    }
#endif
    return true;
}

qint32 runFileDialog(OPENFILENAME &record, QFileDialog::AcceptMode acceptMode, qint32 &extendedError)
{
    extendedError = 0;
    if (record.lStructSize != OpenFileNameRecordSize) {
        extendedError = CDERR_STRUCTSIZE;
        return 0;
    }
    if (!applicationReady(extendedError))
        return 0;
    if (!record.lpstrFile || record.nMaxFile == 0) {
        extendedError = CDERR_INITIALIZATION;
        return 0;
    }

    ModalDialog<QFileDialog> dialog(windowFromHandle(record.hwndOwner));
    // The desktop's own dialog (GTK's under its platform theme) speaks the
    // desktop's language, not ours, and tells nothing of the filter chosen
    // before it asks about replacing a file; Qt's speaks ours everywhere.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode(record.Flags, acceptMode));
    if (!(record.Flags & OFN_OVERWRITEPROMPT))
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // OFN_READONLY and OFN_HIDEREADONLY have nothing to act on: Qt's dialog
    // has no read-only box.

    const QList<NameFilter> filters = nameFilters(record.lpstrFilter);
    if (!filters.isEmpty()) {
        // Hidden details name a filter by its description alone, and two
        // alike would be one: the second could be neither chosen nor told
        // apart. Then the patterns show, as they do in the system's dialog.
        QStringList qtFilters, shown;
        for (const NameFilter &filter : filters) {
            qtFilters.append(filter.qtFilter);
            shown.append(filter.description.simplified());
        }
        shown.removeDuplicates();
        if (shown.size() == filters.size())
            dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setNameFilters(qtFilters);
        if (record.nFilterIndex >= 1 && record.nFilterIndex <= filters.size())
            dialog->selectNameFilter(qtFilters.at(record.nFilterIndex - 1));
    }

    const QString initialDir = textAt(record.lpstrInitialDir);
    if (!initialDir.isEmpty())
        dialog->setDirectory(initialDir);
    const QString title = textAt(record.lpstrTitle);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    const QString defaultExt = textAt(record.lpstrDefExt);
    if (!defaultExt.isEmpty())
        dialog->setDefaultSuffix(defaultExt);
    // A save dialog with a default extension gives a name without one the
    // extension of the filter the user has chosen, as the system's own dialog
    // does, and only else the default. QFileDialog adds its default suffix
    // before it asks about replacing a file, so the suffix follows the filter.
    if (acceptMode == QFileDialog::AcceptSave && !defaultExt.isEmpty() && !filters.isEmpty()) {
        QFileDialog *const fileDialog = dialog.get();
        const auto follow = [fileDialog, filters, defaultExt](qint32 index) {
            const QString extension = index >= 1 ? filters.at(index - 1).extension : QString();
            fileDialog->setDefaultSuffix(extension.isEmpty() ? defaultExt : extension);
        };
        follow(filterIndex(filters, dialog->selectedNameFilter()));
        QObject::connect(fileDialog, &QFileDialog::filterSelected, fileDialog,
                         [filters, follow](const QString &selected) { follow(filterIndex(filters, selected)); });
    }
    const QString initialFile = Runtime::fromCodePage(
        QByteArrayView(record.lpstrFile, qstrnlen(record.lpstrFile, fileBufferBytes(record.nMaxFile))));
    if (!initialFile.isEmpty())
        dialog->selectFile(initialFile);

    // Qt's dialog opens so narrow that the places and the modification date
    // are cut short: wide enough for them at the dialog's font, and the
    // size, type and date columns at least as wide as a date and their
    // headings (wider where the user has made them so).
    const QFontMetrics metrics(dialog->font());
    dialog->resize(dialog->sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 120, metrics.height() * 30)));
    if (auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        const QString date = QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)),
                                                        QLocale::ShortFormat);
        const int padding = 3 * metrics.averageCharWidth();
        for (int column = 1; column < header->count(); ++column) {
            const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
            int wanted = metrics.horizontalAdvance(heading) + 2 * padding;
            if (column == header->count() - 1)
                wanted = std::max(wanted, metrics.horizontalAdvance(date) + padding);
            if (header->sectionSize(column) < wanted)
                header->resizeSection(column, wanted);
        }
    }

    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return 0;

    const bool multiSelect = dialog->fileMode() == QFileDialog::ExistingFiles;
    const QString selection = multiSelect ? selectionText(files) : QDir::toNativeSeparators(files.first());
    // A multiple selection ends in a second NUL, so that a single file's
    // path reads the same way as a list of names.
    const int selectionTerminators = multiSelect ? 2 : 1;
    const QString fileTitle = files.size() == 1 ? QFileInfo(files.first()).fileName() : QString();
    const bool writeTitle = files.size() == 1 && record.lpstrFileTitle && record.nMaxFileTitle > 0;
    if (!fits(record.lpstrFile, record.nMaxFile, selection, selectionTerminators)
        || (writeTitle && !fits(record.lpstrFileTitle, record.nMaxFileTitle, fileTitle, 1))) {
        extendedError = FNERR_BUFFERTOOSMALL;
        return 0;
    }
    writeText(record.lpstrFile, selection, selectionTerminators);
    if (writeTitle)
        writeText(record.lpstrFileTitle, fileTitle, 1);

    if (const qint32 chosenFilter = filterIndex(filters, dialog->selectedNameFilter()))
        record.nFilterIndex = chosenFilter;
    // Flags come back as they went in, OFN_READONLY included.
    return 1;
}

} // namespace

qint32 QtDialogPlatform::GetOpenFileName(OPENFILENAME &record)
{
    return runFileDialog(record, QFileDialog::AcceptOpen, m_extendedError);
}

qint32 QtDialogPlatform::GetSaveFileName(OPENFILENAME &record)
{
    return runFileDialog(record, QFileDialog::AcceptSave, m_extendedError);
}

qint16 QtDialogPlatform::GetFileTitle(const QByteArray &file, char *buffer, quint16 size)
{
    constexpr qint16 NoFileName = -1;
    if (file.isEmpty() || file.contains('\0'))
        return NoFileName;
    const QString path = Runtime::fromCodePage(file);
    if (path.endsWith(u'/') || path.endsWith(QDir::separator()))
        return NoFileName;
    const QString name = QFileInfo(path).fileName();
    if (!isValidFileName(name))
        return NoFileName;

    const qsizetype needed = name.size() + 1;
    if (needed > 0x7FFF)
        return NoFileName;
    if (!buffer || needed > size)
        return qint16(needed);
    const QByteArray bytes = Runtime::toCodePage(name);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    buffer[bytes.size()] = '\0';
    return 0;
}

} // namespace dlgapi
