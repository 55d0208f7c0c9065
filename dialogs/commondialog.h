#pragma once

// CommonDialog: one call per common dialog (colour, open and save file,
// file title, font, print, page setup), shown through Qt's own dialogs.
//
// Headers: this one brings in the others that its interface needs, which are
// installed beside it:
// - fontdisp.h: IFontDisp, the font object that VBChooseFont() reads and
//   writes, and StdFont, an implementation over a QFont;
// - printerdc.h: dlgapi::printerFromDC() and dlgapi::deletePrinterDC(), for
//   the device context that VBPrintDlg() hands out;
// - runtimeerror.h: Runtime::RuntimeError, which misuse throws;
// - windowhandle.h: Runtime::handleOf(), which gives a window's Owner value.
//
// Calling conventions
// - A method's required arguments come first, as references where the method
//   writes them. Its optional arguments live in an options struct whose
//   members carry the defaults; members marked "in/out" or "out" are written
//   back, the others are only read. Each method also has a form without the
//   struct, for callers content with every default.
// - Result protocol: a dialog method returns true when the user confirmed.
//   Cancel, closing the dialog and failures give false; APIReturn() then
//   holds the dialog's raw result and ExtendedError() the reason (0 for a
//   plain cancel). A cancelled dialog never throws. A dialog whose owner
//   window is destroyed while it is open ends as a cancel. The dialogs need
//   the program's QApplication: called before it exists, a dialog fails
//   with ExtendedError() 2 (the dialog could not start).
// - Run-time errors (Runtime::RuntimeError) come only from misuse that stops
//   a dialog from being shown: a page number, margin or font size that
//   overflows, or a missing font object.
// - Owner is a 32-bit window handle, as Runtime::handleOf() narrows a
//   widget's native handle (windowhandle.h). In the colour, file and font
//   dialogs -1 means no owner; the print and page setup dialogs take it as
//   given, 0 meaning none. A handle that names no window of the program
//   gives a dialog without an owner.
// - "Qt:" notes say where Qt's dialogs cannot do what an option asks, and
//   what happens instead.

#include "fontdisp.h"
#include "printerdc.h"
#include "runtimeerror.h"
#include "windowhandle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

class QObject;

class CommonDialog
{
public:
    struct ChooseColorOptions
    {
        // Qt: its colour dialog offers every colour, with its custom colours
        // always open; AnyColor, FullOpen and DisableFullOpen change nothing.
        bool AnyColor = true;
        bool FullOpen = false;
        bool DisableFullOpen = false;
        qint32 Owner = -1;
        qint32 flags = 0; // accepted; has no effect
    };

    struct OpenFileOptions
    {
        QString FileTitle;                       // in/out: the chosen file's name as shown
        bool FileMustExist = true;
        bool MultiSelect = false;
        // in/out: set when the user ticked read-only. Qt: its file dialog has
        // no read-only box, so ReadOnly comes back as passed, and
        // HideReadOnly has nothing to hide.
        bool ReadOnly = false;
        bool HideReadOnly = false;
        QString Filter = QStringLiteral("All (*.*)| *.*"); // in/out: the chosen "description\0pattern"
        qint32 FilterIndex = 1;                  // in/out
        QString InitDir;
        QString DlgTitle;
        QString DefaultExt;
        qint32 Owner = -1;
        // in/out: the dialog's final flags. Qt: of the bits a caller may add,
        // only these act: "file must exist" (0x1000), multiple selection
        // (0x200) in the open dialog, the overwrite prompt (0x2) in the save
        // dialog. The flags come back as they went in.
        qint32 flags = 0;
    };

    struct SaveFileOptions
    {
        QString FileTitle;                       // in/out
        bool OverWritePrompt = true;
        QString Filter = QStringLiteral("All (*.*)| *.*"); // in/out
        qint32 FilterIndex = 1;                  // in/out
        QString InitDir;
        QString DlgTitle;
        // A name typed without an extension gets the extension of the filter
        // the user has chosen, when that filter's first pattern is "*.ext",
        // and DefaultExt otherwise; that name is the one the overwrite
        // prompt asks about. Empty: no extension is added.
        QString DefaultExt;
        qint32 Owner = -1;
        qint32 flags = 0;                        // in/out; Qt: as in OpenFileOptions
    };

    struct ChooseFontOptions
    {
        // in/out: -1 becomes 0 or the printer's DC. Qt: its font dialog
        // lists the system's fonts, whichever device is named.
        qint32 PrinterDC = -1;
        qint32 Owner = -1;
        // in/out: the chosen text colour. Qt: its font dialog has no text
        // colour, so Color comes back as passed. Non-zero still asks for the
        // effects, below.
        qint32 Color = 0;
        // Qt: its size list cannot be limited; the size the dialog opens
        // with and the size it returns are kept within MinSize to MaxSize
        // instead (0: no bound).
        qint32 MinSize = 0;
        qint32 MaxSize = 0;
        // in/out: adjusted, then the dialog's flags. Qt: the underline and
        // strikeout boxes are always shown, and count only with the effects
        // flag (0x100); the screen and printer font flags change nothing.
        qint32 flags = 0;
    };

    struct PrintDlgOptions
    {
        qint32 PrintRange = 0;                   // in/out: 0 all, 1 pages, 2 selection
        bool DisablePageNumbers = false;         // the page number choices are disabled
        qint32 FromPage = 1;                     // in/out
        qint32 ToPage = -1;                      // in/out
        bool DisableSelection = false;           // Qt: the selection choice is hidden
        qint16 Copies = 0;                       // out
        // Qt: printing to a file is a PDF destination in the printer list,
        // not a box: offered when ShowPrintToFile is true and
        // DisablePrintToFile false, and always where no printer is installed.
        bool ShowPrintToFile = false;
        bool DisablePrintToFile = true;
        // in/out: the dialog starts on the PDF destination when it is offered;
        // true afterwards when the user printed to a file.
        bool PrintToFile = false;
        bool Collate = false;                    // in/out
        // Qt: no warning about a missing default printer exists to prevent.
        bool PreventWarning = false;
        qint32 Owner = 0;
        QObject *Printer = nullptr;              // receives Copies, Orientation, PaperSize, PrintQuality
        qint32 flags = 0;                        // accepted; never read
    };

    struct PageSetupOptions
    {
        qint32 Owner = 0;
        bool DisableMargins = false;             // each disables its part of the dialog
        bool DisableOrientation = false;
        bool DisablePaper = false;
        // Qt: its page setup dialog has no printer button; nothing to disable.
        bool DisablePrinter = false;
        qint32 LeftMargin = 0;                   // in/out, in Units
        qint32 MinLeftMargin = 0;                // in/out
        qint32 RightMargin = 0;                  // in/out
        qint32 MinRightMargin = 0;               // in/out
        qint32 TopMargin = 0;                    // in/out
        qint32 MinTopMargin = 0;                 // in/out
        qint32 BottomMargin = 0;                 // in/out
        qint32 MinBottomMargin = 0;              // in/out
        qint32 PaperSize = 1;                    // out: paper size code
        qint32 Orientation = 1;                  // out: 1 portrait, 2 landscape
        qint32 PrintQuality = -1;                // out: the printer's dots per inch
        qint32 Units = 0;                        // 0 whole inches, otherwise whole millimetres
        QObject *Printer = nullptr;
        qint32 flags = 0;                        // accepted; never read
    };

    // The raw result of the last dialog call.
    qint32 APIReturn() const { return m_lastResult; }
    // The last extended error recorded.
    qint32 ExtendedError() const { return m_lastExtendedError; }

    // Open dialog. Filename: in/out, the full path, or with MultiSelect
    // the multiple selection text (folder, NUL, names separated by NULs).
    bool VBGetOpenFileName(QString &Filename, OpenFileOptions &options);
    bool VBGetOpenFileName(QString &Filename);

    // The full paths of a multiple selection: the second name on, then the first.
    QStringList GetMultiSelectFileNames(QString sMultiSelect) const;

    // Save dialog. Filename: in/out.
    bool VBGetSaveFileName(QString &Filename, SaveFileOptions &options);
    bool VBGetSaveFileName(QString &Filename);

    // The name under which the system shows sFile; empty when it has none.
    // sFile comes back as it survives the code page.
    QString VBGetFileTitle(QString &sFile);

    // Colour chooser. Color: in/out, the chosen colour, or -1 when the
    // user cancelled.
    bool VBChooseColor(qint32 &Color, const ChooseColorOptions &options);
    bool VBChooseColor(qint32 &Color);

    // The sixteen custom colours; -1 (read) or nothing (write) for an
    // index outside 0 to 15.
    qint32 CustomColor(qint16 i);
    void setCustomColor(qint16 i, qint32 iValue);

    // Font chooser: CurFont is read before the dialog and written after
    // acceptance. Throws Runtime::RuntimeError 91 for a null CurFont and 6
    // for a size too large to convert, both before the dialog.
    bool VBChooseFont(IFontDisp *CurFont, ChooseFontOptions &options);
    bool VBChooseFont(IFontDisp *CurFont);

    // Print dialog. hdc: out, the chosen printer's device context, which
    // dlgapi::printerFromDC() resolves to a QPrinter to paint on. It is
    // the caller's: end it with dlgapi::deletePrinterDC() (printerdc.h).
    bool VBPrintDlg(qint32 &hdc, PrintDlgOptions &options);
    bool VBPrintDlg(qint32 &hdc);

    // Page setup dialog.
    bool VBPageSetupDlg(PageSetupOptions &options);
    bool VBPageSetupDlg();

private:
    friend struct CommonDialogTestAccess;

    // The first 124 bytes of the printer settings record, ANSI form.
    using DevModeBytes = std::array<char, 124>;

    static QString CutAtDoubleNull(QString &text);
    static QString CutAtNull(QString &text);
    static QString GetFilterPair(QString text, qint32 n);
    void InitCustomColors();
    DevModeBytes GetDevMode() const;
    [[noreturn]] static void RaiseError(const qint32 &Number);
    static void StringToByteArray(QByteArray &Bytes, QString &Text);
    static QString ByteArrayToString(const QByteArray &Bytes);
    static qint32 ObjectErrorNumber(const qint32 &Number);
    static bool IsArrayEmpty(const QByteArray &Bytes);

    static constexpr int CustomColorCount = 16;

    std::array<qint32, CustomColorCount> CustomColorTable{};
    bool CustomColorsLoaded = false;
    qint32 m_lastResult = 0;
    qint32 m_lastExtendedError = 0;
    DevModeBytes LastDevMode{};
};
