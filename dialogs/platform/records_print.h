#pragma once

// Records and flags of the print and page setup dialogs, and the printer
// settings record (DEVMODE) and printer names record (DEVNAMES) that the
// dialogs hand back in memory blocks (globalmemory.h).

#include "records.h"

#include <cstddef>

namespace dlgapi {

// ---- Printer settings -----------------------------------------------------

inline constexpr int DeviceNameSize = 32; // bytes, NUL included
inline constexpr int FormNameSize = 32;

// The first 124 bytes of the classic ANSI printer settings record, the
// printer's view of it (the display fields share the same bytes there).
// Every field sits on its natural alignment, so the layout has no padding
// on any compiler; the asserts below pin the offsets that callers read as
// raw bytes.
struct DEVMODE
{
    char dmDeviceName[DeviceNameSize] = {}; // printer name, code page, NUL-terminated
    quint16 dmSpecVersion = 0;
    quint16 dmDriverVersion = 0;
    quint16 dmSize = 0;                     // sizeof(DEVMODE)
    quint16 dmDriverExtra = 0;              // private bytes after the record: none here
    quint32 dmFields = 0;                   // DM_* bits: which fields below hold a value
    qint16 dmOrientation = 0;               // DMORIENT_*
    qint16 dmPaperSize = 0;                 // DMPAPER_* (QPageSize::windowsId())
    qint16 dmPaperLength = 0;               // tenths of a millimetre, portrait
    qint16 dmPaperWidth = 0;                // tenths of a millimetre, portrait
    qint16 dmScale = 0;                     // percent
    qint16 dmCopies = 0;
    qint16 dmDefaultSource = 0;
    qint16 dmPrintQuality = 0;              // dots per inch, or a negative DMRES_* code
    qint16 dmColor = 0;                     // DMCOLOR_*
    qint16 dmDuplex = 0;                    // DMDUP_*
    qint16 dmYResolution = 0;               // dots per inch
    qint16 dmTTOption = 0;
    qint16 dmCollate = 0;                   // DMCOLLATE_*
    char dmFormName[FormNameSize] = {};     // paper name, code page, NUL-terminated
    quint16 dmLogPixels = 0;
    quint32 dmBitsPerPel = 0;
    quint32 dmPelsWidth = 0;
    quint32 dmPelsHeight = 0;
    quint32 dmDisplayFlags = 0;
    quint32 dmDisplayFrequency = 0;
};

static_assert(sizeof(DEVMODE) == 124);
static_assert(offsetof(DEVMODE, dmOrientation) == 44);
static_assert(offsetof(DEVMODE, dmPaperSize) == 46);
static_assert(offsetof(DEVMODE, dmCopies) == 54);
static_assert(offsetof(DEVMODE, dmPrintQuality) == 58);
static_assert(offsetof(DEVMODE, dmCollate) == 68);
static_assert(offsetof(DEVMODE, dmFormName) == 70);
static_assert(offsetof(DEVMODE, dmDisplayFrequency) == 120);

inline constexpr quint16 DM_SPECVERSION = 0x0401;

inline constexpr quint32 DM_ORIENTATION = 0x1;
inline constexpr quint32 DM_PAPERSIZE = 0x2;
inline constexpr quint32 DM_PAPERLENGTH = 0x4;
inline constexpr quint32 DM_PAPERWIDTH = 0x8;
inline constexpr quint32 DM_COPIES = 0x100;
inline constexpr quint32 DM_PRINTQUALITY = 0x400;
inline constexpr quint32 DM_COLOR = 0x800;
inline constexpr quint32 DM_DUPLEX = 0x1000;
inline constexpr quint32 DM_YRESOLUTION = 0x2000;
inline constexpr quint32 DM_COLLATE = 0x8000;
inline constexpr quint32 DM_FORMNAME = 0x10000;

inline constexpr qint16 DMORIENT_PORTRAIT = 1;
inline constexpr qint16 DMORIENT_LANDSCAPE = 2;
inline constexpr qint16 DMPAPER_LETTER = 1;
inline constexpr qint16 DMPAPER_A4 = 9;
inline constexpr qint16 DMPAPER_USER = 256;
inline constexpr qint16 DMRES_DRAFT = -1;
inline constexpr qint16 DMRES_LOW = -2;
inline constexpr qint16 DMRES_MEDIUM = -3;
inline constexpr qint16 DMRES_HIGH = -4;
inline constexpr qint16 DMCOLOR_MONOCHROME = 1;
inline constexpr qint16 DMCOLOR_COLOR = 2;
inline constexpr qint16 DMDUP_SIMPLEX = 1;
inline constexpr qint16 DMDUP_VERTICAL = 2;   // long edge
inline constexpr qint16 DMDUP_HORIZONTAL = 3; // short edge
inline constexpr qint16 DMCOLLATE_FALSE = 0;
inline constexpr qint16 DMCOLLATE_TRUE = 1;

// ---- Printer names --------------------------------------------------------

// Followed in its block by the NUL-terminated driver, device and output
// names (code page); each offset counts bytes from the record's start.
struct DEVNAMES
{
    quint16 wDriverOffset = 0;
    quint16 wDeviceOffset = 0;
    quint16 wOutputOffset = 0;
    quint16 wDefault = 0; // DN_DEFAULTPRN when the device is the default printer
};

static_assert(sizeof(DEVNAMES) == 8);

inline constexpr quint16 DN_DEFAULTPRN = 0x1;

// ---- Print dialog ---------------------------------------------------------

inline constexpr quint32 PD_ALLPAGES = 0x0;
inline constexpr quint32 PD_SELECTION = 0x1;
inline constexpr quint32 PD_PAGENUMS = 0x2;
inline constexpr quint32 PD_NOSELECTION = 0x4;
inline constexpr quint32 PD_NOPAGENUMS = 0x8;
inline constexpr quint32 PD_COLLATE = 0x10;
inline constexpr quint32 PD_PRINTTOFILE = 0x20;
inline constexpr quint32 PD_NOWARNING = 0x80;
inline constexpr quint32 PD_RETURNDC = 0x100;
inline constexpr quint32 PD_ENABLEPRINTHOOK = 0x1000;
inline constexpr quint32 PD_ENABLESETUPHOOK = 0x2000;
inline constexpr quint32 PD_ENABLEPRINTTEMPLATE = 0x4000;
inline constexpr quint32 PD_ENABLESETUPTEMPLATE = 0x8000;
inline constexpr quint32 PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
inline constexpr quint32 PD_DISABLEPRINTTOFILE = 0x80000;
inline constexpr quint32 PD_HIDEPRINTTOFILE = 0x100000;

struct PRINTDLG
{
    quint32 lStructSize = 0;       // PrintDlgRecordSize
    HandleValue hwndOwner = 0;     // 0: no owner
    HandleValue hDevMode = 0;      // in: settings to start from, or 0; out: a DEVMODE block
    HandleValue hDevNames = 0;     // in: ignored; out: a DEVNAMES block
    HandleValue hDC = 0;           // out with PD_RETURNDC: the printer's device context
    quint32 Flags = 0;             // PD_*; out: the range and print-to-file choices
    quint16 nFromPage = 0;         // in/out
    quint16 nToPage = 0;           // in/out
    quint16 nMinPage = 0;
    quint16 nMaxPage = 0;
    quint16 nCopies = 0;           // out: 1 with PD_USEDEVMODECOPIESANDCOLLATE
    HandleValue hInstance = 0;
    qint32 lCustData = 0;
    qint32 lpfnPrintHook = 0;
    qint32 lpfnSetupHook = 0;
    qint32 lpPrintTemplateName = 0;
    qint32 lpSetupTemplateName = 0;
    HandleValue hPrintTemplate = 0;
    HandleValue hSetupTemplate = 0;
};

inline constexpr quint32 PrintDlgRecordSize = 66;

// ---- Page setup dialog ----------------------------------------------------

inline constexpr quint32 PSD_DEFAULTMINMARGINS = 0x0;
inline constexpr quint32 PSD_MINMARGINS = 0x1;
inline constexpr quint32 PSD_MARGINS = 0x2;
inline constexpr quint32 PSD_INTHOUSANDTHSOFINCHES = 0x4;
inline constexpr quint32 PSD_INHUNDREDTHSOFMILLIMETERS = 0x8;
inline constexpr quint32 PSD_DISABLEMARGINS = 0x10;
inline constexpr quint32 PSD_DISABLEPRINTER = 0x20;
inline constexpr quint32 PSD_DISABLEORIENTATION = 0x100;
inline constexpr quint32 PSD_DISABLEPAPER = 0x200;
inline constexpr quint32 PSD_ENABLEPAGESETUPHOOK = 0x2000;
inline constexpr quint32 PSD_ENABLEPAGESETUPTEMPLATE = 0x8000;
inline constexpr quint32 PSD_ENABLEPAGEPAINTHOOK = 0x40000;

struct POINT
{
    qint32 x = 0;
    qint32 y = 0;
};

struct RECT
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

struct PAGESETUPDLG
{
    quint32 lStructSize = 0;       // PageSetupDlgRecordSize
    HandleValue hwndOwner = 0;     // 0: no owner
    HandleValue hDevMode = 0;      // in: settings to start from, or 0; out: a DEVMODE block
    HandleValue hDevNames = 0;     // in: ignored; out: a DEVNAMES block
    quint32 Flags = 0;             // PSD_*; out: the unit flag used
    POINT ptPaperSize;             // out: the page as oriented, in the margins' unit
    RECT rtMinMargin;              // in with PSD_MINMARGINS; out: the smallest margins allowed
    RECT rtMargin;                 // in with PSD_MARGINS; out: the chosen margins
    HandleValue hInstance = 0;
    qint32 lCustData = 0;
    qint32 lpfnPageSetupHook = 0;
    qint32 lpfnPagePaintHook = 0;
    qint32 lpPageSetupTemplateName = 0;
    HandleValue hPageSetupTemplate = 0;
};

inline constexpr quint32 PageSetupDlgRecordSize = 84;

} // namespace dlgapi
