#include "commondialog.h"

#include "platform/dialogplatform.h"
#include "platform/globalmemory.h"
#include "platform/propertybyname.h"
#include "platform/records_print.h"

#include "conversions.h"
#include "exename.h"
#include "runtimeerror.h"

#include <QObject>
#include <QtNumeric>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

using namespace dlgapi;

namespace {

// What the dialogs copy out of the settings block: all but the record's
// last field, as the kept record has always held it.
constexpr size_t CopiedDevModeBytes = 122;

[[noreturn]] void raiseOverflow()
{
    throw Runtime::RuntimeError(Runtime::ErrOverflow, Runtime::exeName(), QStringLiteral("Estouro"));
}

// A page number in the record's 16 bits, signed: -1 goes in as 65535.
quint16 pageField(qint32 page)
{
    if (page < std::numeric_limits<qint16>::min() || page > std::numeric_limits<qint16>::max())
        raiseOverflow();
    return quint16(qint16(page));
}

qint32 scaledMargin(qint32 margin, qint32 scale)
{
    qint32 product = 0;
    if (qMulOverflow(margin, scale, &product))
        raiseOverflow();
    return product;
}

qint32 unscaledMargin(qint32 value, qint32 scale)
{
    const std::optional<qint32> margin = Runtime::roundToInt32(double(value) / scale);
    if (!margin)
        raiseOverflow();
    return *margin;
}

template <typename Bytes>
qint16 field16(const Bytes &devMode, size_t offset)
{
    qint16 value = 0;
    std::memcpy(&value, devMode.data() + offset, sizeof value);
    return value;
}

// Fills the first bytes of `devMode` from the dialog's settings block. A
// block shorter than that leaves the rest zero. False, with `devMode` as it
// was, when there is no block to read.
template <typename Bytes>
bool copyDevMode(HandleValue block, Bytes &devMode)
{
    const void *bytes = GlobalLock(block);
    if (!bytes)
        return false;
    const size_t available = std::min(size_t(GlobalSize(block)), CopiedDevModeBytes);
    std::fill_n(devMode.begin(), CopiedDevModeBytes, char(0));
    std::memcpy(devMode.data(), bytes, available);
    GlobalUnlock(block);
    return true;
}

// The blocks that a dialog hands back belong to the caller of the dialog;
// nothing here keeps them, so they go when the call ends.
struct DialogBlocks
{
    HandleValue &devMode;
    HandleValue &devNames;
    ~DialogBlocks()
    {
        GlobalFree(devMode);
        GlobalFree(devNames);
    }
};

// Each assignment stands alone: one that the object lacks, refuses or
// throws on is skipped and the next one is still made.
void setPrinterProperties(QObject *printer, qint16 copies, qint16 orientation, qint16 paperSize,
                          qint16 printQuality)
{
    if (!printer)
        return;
    const std::pair<const char *, qint16> properties[] = {
        { "Copies", copies },
        { "Orientation", orientation },
        { "PaperSize", paperSize },
        { "PrintQuality", printQuality },
    };
    for (const auto &[name, value] : properties) {
        try {
            setPropertyByName(printer, name, QVariant::fromValue(value));
        } catch (...) {
        }
    }
}

} // namespace

bool CommonDialog::VBPrintDlg(qint32 &hdc, PrintDlgOptions &options)
{
    m_lastResult = 0;
    m_lastExtendedError = 0;

    quint32 flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
    if (options.DisablePageNumbers)
        flags |= PD_NOPAGENUMS;
    if (options.DisablePrintToFile)
        flags |= PD_DISABLEPRINTTOFILE;
    if (options.DisableSelection)
        flags |= PD_NOSELECTION;
    if (options.PrintToFile)
        flags |= PD_PRINTTOFILE;
    if (!options.ShowPrintToFile)
        flags |= PD_HIDEPRINTTOFILE;
    if (options.PreventWarning)
        flags |= PD_NOWARNING;
    if (options.Collate)
        flags |= PD_COLLATE;
    if (options.PrintRange == 1)
        flags |= PD_PAGENUMS;
    else if (options.PrintRange == 2)
        flags |= PD_SELECTION;
    flags &= ~(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE);

    PRINTDLG record;
    record.lStructSize = PrintDlgRecordSize;
    record.hwndOwner = options.Owner;
    record.Flags = flags;
    record.nFromPage = pageField(options.FromPage);
    record.nToPage = pageField(options.ToPage);
    record.nMinPage = 1;
    record.nMaxPage = 0xFFFF;

    DialogPlatform &platform = dialogPlatform();
    m_lastResult = qint16(platform.PrintDlg(record));
    const DialogBlocks blocks{ record.hDevMode, record.hDevNames };
    if (m_lastResult != 1) {
        m_lastExtendedError = platform.CommDlgExtendedError();
        return false;
    }

    hdc = record.hDC;
    options.PrintRange = record.Flags & PD_PAGENUMS ? 1 : record.Flags & PD_SELECTION ? 2 : 0;
    options.FromPage = qint16(record.nFromPage);
    options.ToPage = qint16(record.nToPage);
    options.PrintToFile = record.Flags & PD_PRINTTOFILE;

    // Without a settings block there is nothing to report about copies and
    // the printer, and the kept settings stay those of the last dialog.
    if (!copyDevMode(record.hDevMode, LastDevMode))
        return true;
    options.Copies = field16(LastDevMode, offsetof(DEVMODE, dmCopies));
    options.Collate = field16(LastDevMode, offsetof(DEVMODE, dmCollate)) == DMCOLLATE_TRUE;
    setPrinterProperties(options.Printer, options.Copies,
                         field16(LastDevMode, offsetof(DEVMODE, dmOrientation)),
                         field16(LastDevMode, offsetof(DEVMODE, dmPaperSize)),
                         field16(LastDevMode, offsetof(DEVMODE, dmPrintQuality)));
    return true;
}

bool CommonDialog::VBPrintDlg(qint32 &hdc)
{
    PrintDlgOptions options;
    return VBPrintDlg(hdc, options);
}

CommonDialog::DevModeBytes CommonDialog::GetDevMode() const
{
    return LastDevMode;
}

bool CommonDialog::VBPageSetupDlg(PageSetupOptions &options)
{
    // This dialog reports through its result alone: both fields stay 0.
    m_lastResult = 0;
    m_lastExtendedError = 0;

    quint32 flags = PSD_MARGINS | PSD_MINMARGINS;
    if (options.DisableMargins)
        flags |= PSD_DISABLEMARGINS;
    if (options.DisableOrientation)
        flags |= PSD_DISABLEORIENTATION;
    if (options.DisablePaper)
        flags |= PSD_DISABLEPAPER;
    if (options.DisablePrinter)
        flags |= PSD_DISABLEPRINTER;
    qint32 scale = 1000;
    if (options.Units == 0) {
        flags |= PSD_INTHOUSANDTHSOFINCHES;
    } else {
        flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
        scale = 100;
    }

    PAGESETUPDLG record;
    record.lStructSize = PageSetupDlgRecordSize;
    record.hwndOwner = options.Owner;
    record.Flags = flags;
    record.rtMargin.top = scaledMargin(options.TopMargin, scale);
    record.rtMargin.left = scaledMargin(options.LeftMargin, scale);
    record.rtMargin.bottom = scaledMargin(options.BottomMargin, scale);
    record.rtMargin.right = scaledMargin(options.RightMargin, scale);
    record.rtMinMargin.top = scaledMargin(options.MinTopMargin, scale);
    record.rtMinMargin.left = scaledMargin(options.MinLeftMargin, scale);
    record.rtMinMargin.bottom = scaledMargin(options.MinBottomMargin, scale);
    record.rtMinMargin.right = scaledMargin(options.MinRightMargin, scale);

    const qint16 result = qint16(dialogPlatform().PageSetupDlg(record));
    const DialogBlocks blocks{ record.hDevMode, record.hDevNames };
    if (result == 0)
        return false;

    options.TopMargin = unscaledMargin(record.rtMargin.top, scale);
    options.LeftMargin = unscaledMargin(record.rtMargin.left, scale);
    options.BottomMargin = unscaledMargin(record.rtMargin.bottom, scale);
    options.RightMargin = unscaledMargin(record.rtMargin.right, scale);
    options.MinTopMargin = unscaledMargin(record.rtMinMargin.top, scale);
    options.MinLeftMargin = unscaledMargin(record.rtMinMargin.left, scale);
    options.MinBottomMargin = unscaledMargin(record.rtMinMargin.bottom, scale);
    options.MinRightMargin = unscaledMargin(record.rtMinMargin.right, scale);

    DevModeBytes devMode{};
    if (!copyDevMode(record.hDevMode, devMode))
        return true;
    const qint16 orientation = field16(devMode, offsetof(DEVMODE, dmOrientation));
    const qint16 paperSize = field16(devMode, offsetof(DEVMODE, dmPaperSize));
    const qint16 printQuality = field16(devMode, offsetof(DEVMODE, dmPrintQuality));
    options.PaperSize = paperSize;
    options.Orientation = orientation;
    options.PrintQuality = printQuality;
    setPrinterProperties(options.Printer, field16(devMode, offsetof(DEVMODE, dmCopies)), orientation,
                         paperSize, printQuality);
    return true;
}

bool CommonDialog::VBPageSetupDlg()
{
    PageSetupOptions options;
    return VBPageSetupDlg(options);
}
