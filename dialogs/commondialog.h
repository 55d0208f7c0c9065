#pragma once

// CommonDialog: one call per common dialog (colour, open and save file,
// file title, font, print, page setup).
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
//   plain cancel). A cancelled dialog never throws.
// - Run-time errors (Runtime::RuntimeError) come only from misuse that stops
//   a dialog from being shown: a page number, margin or font size that
//   overflows, or a missing font object.
// - Owner is a 32-bit window handle, as Runtime::handleOf() narrows a
//   widget's native handle (windowhandle.h). In the colour, file and font
//   dialogs -1 means no owner; the print and page setup dialogs take it as
//   given, 0 meaning none.

#include "platform/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

class QObject;
class IFontDisp;

class CommonDialog
{
public:
    struct ChooseColorOptions
    {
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
        bool ReadOnly = false;                   // in/out: set when the user ticked read-only
        bool HideReadOnly = false;
        QString Filter = QStringLiteral("All (*.*)| *.*"); // in/out: the chosen "description\0pattern"
        qint32 FilterIndex = 1;                  // in/out
        QString InitDir;
        QString DlgTitle;
        QString DefaultExt;
        qint32 Owner = -1;
        qint32 flags = 0;                        // in/out: the dialog's final flags
    };

    struct SaveFileOptions
    {
        QString FileTitle;                       // in/out
        bool OverWritePrompt = true;
        QString Filter = QStringLiteral("All (*.*)| *.*"); // in/out
        qint32 FilterIndex = 1;                  // in/out
        QString InitDir;
        QString DlgTitle;
        QString DefaultExt;
        qint32 Owner = -1;
        qint32 flags = 0;                        // in/out
    };

    struct ChooseFontOptions
    {
        qint32 PrinterDC = -1;                   // in/out: -1 becomes 0 or the printer's DC
        qint32 Owner = -1;
        qint32 Color = 0;                        // in/out: the chosen text colour
        qint32 MinSize = 0;
        qint32 MaxSize = 0;
        qint32 flags = 0;                        // in/out: adjusted, then the dialog's flags
    };

    struct PrintDlgOptions
    {
        qint32 PrintRange = 0;                   // in/out: 0 all, 1 pages, 2 selection
        bool DisablePageNumbers = false;
        qint32 FromPage = 1;                     // in/out
        qint32 ToPage = -1;                      // in/out
        bool DisableSelection = false;
        qint16 Copies = 0;                       // out
        bool ShowPrintToFile = false;
        bool DisablePrintToFile = true;
        bool PrintToFile = false;                // in/out
        bool Collate = false;                    // in/out
        bool PreventWarning = false;
        qint32 Owner = 0;
        QObject *Printer = nullptr;              // receives Copies, Orientation, PaperSize, PrintQuality
        qint32 flags = 0;                        // accepted; never read
    };

    struct PageSetupOptions
    {
        qint32 Owner = 0;
        bool DisableMargins = false;
        bool DisableOrientation = false;
        bool DisablePaper = false;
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
        qint32 PrintQuality = -1;                // out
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
    // the caller's: end it with dlgapi::deletePrinterDC().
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

    std::array<qint32, dlgapi::CustomColorCount> CustomColorTable{};
    bool CustomColorsLoaded = false;
    qint32 m_lastResult = 0;
    qint32 m_lastExtendedError = 0;
    DevModeBytes LastDevMode{};
};
