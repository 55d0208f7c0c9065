#include "qtdialogplatform.h"

#include "devicecontext.h"
#include "globalmemory.h"
#include "records_print.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// QPrintDialog and QPageSetupDialog stand in for the classic dialogs. What
// they cannot do, and what is done instead:
// - Without any printer installed, Qt's only destination is a PDF file. That
//   destination is then always offered, print-to-file flags or not, so the
//   dialog never opens with nowhere to print; and no "no default printer"
//   failure or warning exists, so PD_NOWARNING changes nothing.
// - Neither dialog has a public switch for every part that a caller may
//   disable; the parts without one are found in the dialog and disabled
//   there (see disablePageNumbers() and disablePageSetupParts()). The page
//   setup dialog has no printer button, so PSD_DISABLEPRINTER has nothing
//   to act on.
// - QPageSetupDialog warns on the log whenever its printer is a PDF file,
//   and works all the same: it gets a native printer where there is one,
//   and the warning is dropped where there is none.

namespace dlgapi {
namespace {

// Where a file destination starts when the user has not chosen one.
QString defaultOutputFile()
{
    return QDir::home().absoluteFilePath(QStringLiteral("documento.pdf"));
}

std::unique_ptr<QPrinter> printerFor(HandleValue devModeBlock)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (const std::optional<DEVMODE> devMode = readDevModeBlock(devModeBlock))
        applyDevMode(*devMode, *printer);
    return printer;
}

// Puts the settings of `printer` into `devModeBlock`: the caller's block
// when it can hold them, else a new one in its place. False when no memory.
bool storeDevMode(HandleValue &devModeBlock, const QPrinter &printer)
{
    if (GlobalSize(devModeBlock) >= qsizetype(sizeof(DEVMODE))) {
        if (void *bytes = GlobalLock(devModeBlock)) {
            const DEVMODE devMode = devModeFromPrinter(printer);
            std::memcpy(bytes, &devMode, sizeof(DEVMODE));
            GlobalUnlock(devModeBlock);
            return true;
        }
    }
    GlobalFree(devModeBlock);
    devModeBlock = allocDevModeBlock(printer);
    return devModeBlock != 0;
}

bool storeDevNames(HandleValue &devNamesBlock, const QPrinter &printer)
{
    GlobalFree(devNamesBlock);
    devNamesBlock = allocDevNamesBlock(printer);
    return devNamesBlock != 0;
}

// ---- Parts without a public switch ------------------------------------------

QGroupBox *groupOf(const QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *group = qobject_cast<QGroupBox *>(parent))
            return group;
    }
    return nullptr;
}

// Without PrintPageRange, Qt's print dialog built with CUPS keeps its "Pages
// from" choice enabled, for CUPS to pick the pages on the server, and so is
// its "Pages" list: a range chosen in either goes to a CUPS job option, never
// to the printer's own range, and PDF output drops it. Both are radio buttons
// among the other range choices ("all", "current page", "selection"), which
// no type or public property tells apart; the names of Qt's own form
// (qprintsettingsoutput.ui) do. Called once Qt has set the dialog up for
// showing, which is when it enables them.
void disablePageNumbers(QPrintDialog *dialog)
{
    for (const char *name : { "printRange", "pagesRadioButton" }) {
        if (auto *choice = dialog->findChild<QRadioButton *>(QLatin1StringView(name)))
            choice->setEnabled(false);
    }
}

// QPageSetupDialog has no public way to disable its parts. Each part is a
// group box of Qt's page setup widget, found by what it holds, since its
// object names are the form's generated ones: the paper part holds the combo
// box whose items are page sizes; the orientation part the radio buttons;
// the margins part the double spin boxes of the group that is not the
// paper's, whose width and height are double spin boxes too. A group
// disabled as a whole keeps every control inside it disabled, whatever Qt
// does to them as the user changes units or paper.
void disablePageSetupParts(QPageSetupDialog *dialog, quint32 flags)
{
    QGroupBox *paper = nullptr;
    for (const QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        for (int i = 0; i < combo->count() && !paper; ++i) {
            if (combo->itemData(i).metaType() == QMetaType::fromType<QPageSize>())
                paper = groupOf(combo);
        }
    }
    QGroupBox *orientation = nullptr;
    for (const QRadioButton *radio : dialog->findChildren<QRadioButton *>()) {
        if ((orientation = groupOf(radio)))
            break;
    }
    QGroupBox *margins = nullptr;
    for (const QDoubleSpinBox *box : dialog->findChildren<QDoubleSpinBox *>()) {
        QGroupBox *group = groupOf(box);
        if (group && group != paper) {
            margins = group;
            break;
        }
    }
    const std::pair<quint32, QGroupBox *> parts[] = {
        { PSD_DISABLEPAPER, paper },
        { PSD_DISABLEORIENTATION, orientation },
        { PSD_DISABLEMARGINS, margins },
    };
    for (const auto &[flag, group] : parts) {
        if (flags & flag && group)
            group->setEnabled(false);
    }
}

// ---- Page setup printer -----------------------------------------------------

constexpr char NonNativePrinterWarning[] = "QPageSetupDialog: Cannot be used on non-native printers";

// Drops Qt's warning about a PDF printer for as long as it lives, and passes
// every other message on.
class NonNativePrinterWarningFilter
{
public:
    NonNativePrinterWarningFilter() : m_previous(qInstallMessageHandler(filter)) { s_previous = m_previous; }
    ~NonNativePrinterWarningFilter()
    {
        qInstallMessageHandler(m_previous);
        s_previous = nullptr;
    }
    NonNativePrinterWarningFilter(const NonNativePrinterWarningFilter &) = delete;
    NonNativePrinterWarningFilter &operator=(const NonNativePrinterWarningFilter &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && message == QLatin1StringView(NonNativePrinterWarning))
            return;
        if (s_previous)
            s_previous(type, context, message);
        else // another thread's message before the previous handler is known
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    static inline QtMessageHandler s_previous = nullptr;
    QtMessageHandler m_previous;
};

// A page setup works on the printer of the record's settings, the default
// printer, or else the first one installed; only where none is installed
// does it fall back to a PDF file.
void preferNativePrinter(QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return;
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty())
        return;
    const QString preferred = QPrinterInfo::defaultPrinterName();
    printer.setPrinterName(installed.contains(preferred) ? preferred : installed.first());
}

// ---- Page setup units ------------------------------------------------------

struct MarginUnit
{
    quint32 flag;
    double millimetres; // one unit of the record, in millimetres
};

MarginUnit marginUnit(quint32 flags)
{
    constexpr MarginUnit thousandthsOfInch{ PSD_INTHOUSANDTHSOFINCHES, 0.0254 };
    constexpr MarginUnit hundredthsOfMillimetre{ PSD_INHUNDREDTHSOFMILLIMETERS, 0.01 };
    if (flags & PSD_INTHOUSANDTHSOFINCHES)
        return thousandthsOfInch;
    if (flags & PSD_INHUNDREDTHSOFMILLIMETERS)
        return hundredthsOfMillimetre;
    return QLocale::system().measurementSystem() == QLocale::MetricSystem ? hundredthsOfMillimetre
                                                                         : thousandthsOfInch;
}

qint32 toRecordUnits(double millimetres, const MarginUnit &unit)
{
    const double value = std::round(millimetres / unit.millimetres);
    return qint32(std::clamp(value, double(std::numeric_limits<qint32>::min()),
                             double(std::numeric_limits<qint32>::max())));
}

QMarginsF toMillimetres(const RECT &rect, const MarginUnit &unit)
{
    return QMarginsF(rect.left * unit.millimetres, rect.top * unit.millimetres,
                     rect.right * unit.millimetres, rect.bottom * unit.millimetres);
}

RECT toRecordUnits(const QMarginsF &margins, const MarginUnit &unit)
{
    return RECT{ toRecordUnits(margins.left(), unit), toRecordUnits(margins.top(), unit),
                 toRecordUnits(margins.right(), unit), toRecordUnits(margins.bottom(), unit) };
}

QMarginsF atLeast(const QMarginsF &margins, const QMarginsF &minimum)
{
    return QMarginsF(std::max(margins.left(), minimum.left()), std::max(margins.top(), minimum.top()),
                     std::max(margins.right(), minimum.right()),
                     std::max(margins.bottom(), minimum.bottom()));
}

QMarginsF atMost(const QMarginsF &margins, const QMarginsF &maximum)
{
    return QMarginsF(std::min(margins.left(), maximum.left()), std::min(margins.top(), maximum.top()),
                     std::min(margins.right(), maximum.right()),
                     std::min(margins.bottom(), maximum.bottom()));
}

} // namespace

qint32 QtDialogPlatform::PrintDlg(PRINTDLG &record)
{
    m_extendedError = 0;
    if (record.lStructSize != PrintDlgRecordSize) {
        m_extendedError = CDERR_STRUCTSIZE;
        return 0;
    }
    if (!applicationReady(m_extendedError))
        return 0;
    const quint32 flags = record.Flags;
    std::unique_ptr<QPrinter> printer = printerFor(record.hDevMode);
    const bool usesDevModeCopies = flags & PD_USEDEVMODECOPIESANDCOLLATE;
    if (!usesDevModeCopies && record.nCopies > 0)
        printer->setCopyCount(record.nCopies);
    // Collation comes from the flag unless a settings block brought its own.
    if (flags & PD_COLLATE || !(usesDevModeCopies && GlobalSize(record.hDevMode) > 0))
        printer->setCollateCopies(flags & PD_COLLATE);

    const bool noPrinters = QPrinterInfo::availablePrinterNames().isEmpty();
    const bool offersFile = noPrinters || !(flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE));
    if (offersFile && (noPrinters || flags & PD_PRINTTOFILE) && printer->outputFileName().isEmpty())
        printer->setOutputFileName(defaultOutputFile());

    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (!(flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    if (offersFile)
        options |= QAbstractPrintDialog::PrintToFile;

    // The record's page numbers are unsigned; Qt wants an ordered range.
    const int minPage = std::max<int>(record.nMinPage, 1);
    const int maxPage = std::max<int>(record.nMaxPage, minPage);
    const int fromPage = std::clamp<int>(record.nFromPage, minPage, maxPage);
    const int toPage = std::clamp<int>(record.nToPage, fromPage, maxPage);

    // The dialog goes before the printer it works on is read and handed on.
    std::optional<int> outcome;
    {
        ModalDialog<QPrintDialog> dialog(printer.get(), windowFromHandle(record.hwndOwner));
        dialog->setMinMax(minPage, maxPage);
        dialog->setFromTo(fromPage, toPage);
        if (flags & PD_PAGENUMS && options & QAbstractPrintDialog::PrintPageRange)
            dialog->setPrintRange(QAbstractPrintDialog::PageRange);
        else if (flags & PD_SELECTION && options & QAbstractPrintDialog::PrintSelection)
            dialog->setPrintRange(QAbstractPrintDialog::Selection);
        else
            dialog->setPrintRange(QAbstractPrintDialog::AllPages);
        // Last: setting the page range turns its option back on.
        dialog->setOptions(options);
        if (flags & PD_NOPAGENUMS)
            whenShown(dialog.get(), [shown = dialog.get()] { disablePageNumbers(shown); });
        outcome = dialog.exec();
    }
    if (outcome != QDialog::Accepted)
        return 0;

    quint32 result = flags & ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    switch (printer->printRange()) {
    case QPrinter::PageRange:
        result |= PD_PAGENUMS;
        record.nFromPage = quint16(std::clamp(printer->fromPage(), minPage, maxPage));
        record.nToPage = quint16(std::clamp(printer->toPage(), minPage, maxPage));
        break;
    case QPrinter::Selection:
        result |= PD_SELECTION;
        break;
    case QPrinter::AllPages:
    case QPrinter::CurrentPage:
        break;
    }
    if (printer->outputFormat() == QPrinter::PdfFormat)
        result |= PD_PRINTTOFILE;
    // With PD_USEDEVMODECOPIESANDCOLLATE the settings record alone carries
    // copies and collation; the caller must not make copies of its own.
    if (usesDevModeCopies) {
        result &= ~PD_COLLATE;
        record.nCopies = 1;
    } else {
        result = printer->collateCopies() ? result | PD_COLLATE : result & ~PD_COLLATE;
        record.nCopies = quint16(std::clamp(printer->copyCount(), 1, 0xFFFF));
    }

    if (!storeDevMode(record.hDevMode, *printer) || !storeDevNames(record.hDevNames, *printer)) {
        m_extendedError = CDERR_MEMALLOCFAILURE;
        return 0;
    }
    record.Flags = result;
    record.hDC = flags & PD_RETURNDC ? createPrinterDC(std::move(printer)) : 0;
    return 1;
}

qint32 QtDialogPlatform::PageSetupDlg(PAGESETUPDLG &record)
{
    m_extendedError = 0;
    if (record.lStructSize != PageSetupDlgRecordSize) {
        m_extendedError = CDERR_STRUCTSIZE;
        return 0;
    }
    if (!applicationReady(m_extendedError))
        return 0;
    const quint32 flags = record.Flags;
    const MarginUnit unit = marginUnit(flags);
    std::unique_ptr<QPrinter> printer = printerFor(record.hDevMode);
    preferNativePrinter(*printer);

    // The printer's own limits, raised to the caller's minimum where asked.
    QPageLayout layout = printer->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    QMarginsF minimum = layout.minimumMargins();
    if (flags & PSD_MINMARGINS)
        minimum = atLeast(minimum, toMillimetres(record.rtMinMargin, unit));
    layout.setMinimumMargins(minimum);
    QMarginsF margins = flags & PSD_MARGINS ? toMillimetres(record.rtMargin, unit) : layout.margins();
    margins = atMost(atLeast(margins, minimum), layout.maximumMargins());
    layout.setMargins(margins);
    printer->setPageLayout(layout);
    const QPageLayout before = printer->pageLayout();

    ModalDialog<QPageSetupDialog> dialog = [&] {
        const NonNativePrinterWarningFilter quiet; // the warning comes from the constructor
        return ModalDialog<QPageSetupDialog>(printer.get(), windowFromHandle(record.hwndOwner));
    }();
    if (flags & (PSD_DISABLEPAPER | PSD_DISABLEORIENTATION | PSD_DISABLEMARGINS))
        whenShown(dialog.get(), [shown = dialog.get(), flags] { disablePageSetupParts(shown, flags); });
    if (dialog.exec() != QDialog::Accepted)
        return 0;

    // The parts that the caller disabled come back as they went in: with
    // their controls disabled this changes nothing, and it still holds should
    // another Qt lay its dialog out otherwise. The margins are kept within
    // the minimum, which not every print engine enforces.
    QPageLayout chosen = printer->pageLayout();
    chosen.setUnits(QPageLayout::Millimeter);
    if (flags & PSD_DISABLEPAPER)
        chosen.setPageSize(before.pageSize(), minimum);
    if (flags & PSD_DISABLEORIENTATION)
        chosen.setOrientation(before.orientation());
    chosen.setMinimumMargins(minimum);
    const QMarginsF kept = flags & PSD_DISABLEMARGINS ? before.margins(QPageLayout::Millimeter)
                                                      : chosen.margins();
    chosen.setMargins(atMost(atLeast(kept, minimum), chosen.maximumMargins()));
    printer->setPageLayout(chosen);
    const QPageLayout applied = printer->pageLayout();

    if (!storeDevMode(record.hDevMode, *printer) || !storeDevNames(record.hDevNames, *printer)) {
        m_extendedError = CDERR_MEMALLOCFAILURE;
        return 0;
    }
    record.Flags = (flags & ~(PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)) | unit.flag;
    const QSizeF paper = applied.fullRect(QPageLayout::Millimeter).size();
    record.ptPaperSize = POINT{ toRecordUnits(paper.width(), unit), toRecordUnits(paper.height(), unit) };
    record.rtMargin = toRecordUnits(applied.margins(QPageLayout::Millimeter), unit);
    record.rtMinMargin = toRecordUnits(minimum, unit);
    return 1;
}

HandleValue QtDialogPlatform::currentPrinterDC()
{
    // The runtime's printer lives for the process; should a caller end its
    // handle anyway, the next call makes a fresh one.
    static HandleValue current = 0;
    qint32 noApplication = 0;
    if (!applicationReady(noApplication))
        return 0;
    if (!printerFromDC(current))
        current = createPrinterDC(std::make_unique<QPrinter>(QPrinter::HighResolution));
    return current;
}

} // namespace dlgapi
