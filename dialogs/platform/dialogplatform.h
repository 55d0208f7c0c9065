#pragma once

// The entry points that CommonDialog calls, behind one interface so that the
// Qt implementation can be replaced by a fake in tests. The implementation is
// chosen in exactly one place, dialogPlatform(), and tests swap it with
// installDialogPlatform().

#include "records.h"

#include <QByteArray>

#include <memory>

class QPrinter;
class QWidget;

namespace dlgapi {

struct OPENFILENAME;
struct CHOOSEFONT;
struct PRINTDLG;
struct PAGESETUPDLG;

class DialogPlatform
{
public:
    virtual ~DialogPlatform() = default;

    // Each dialog returns 1 when the user confirmed and 0 on cancel or
    // failure; CommDlgExtendedError() then tells which (0 for a cancel).
    virtual qint32 ChooseColor(CHOOSECOLOR &record) = 0;
    virtual qint32 GetOpenFileName(OPENFILENAME &record) = 0;
    virtual qint32 GetSaveFileName(OPENFILENAME &record) = 0;
    virtual qint32 ChooseFont(CHOOSEFONT &record) = 0;
    virtual qint32 PrintDlg(PRINTDLG &record) = 0;
    virtual qint32 PageSetupDlg(PAGESETUPDLG &record) = 0;
    virtual qint32 CommDlgExtendedError() = 0;

    // The name under which `file` (in the code page) is shown, written into
    // `buffer` as code page bytes and a NUL. `size` counts characters, as the
    // file dialogs' buffers do: `buffer` holds fileBufferBytes(size) bytes.
    // 0 on success, the size needed (NUL included) when `size` characters
    // are too few, a negative value when `file` is no valid file name.
    virtual qint16 GetFileTitle(const QByteArray &file, char *buffer, quint16 size) = 0;

    // The current colour of system colour `index` (0 to 24), red in the low byte.
    virtual COLORREF GetSysColor(int index) = 0;

    // The device context of the current printer (created on first use).
    virtual HandleValue currentPrinterDC() = 0;
};

// The platform in use: the Qt implementation unless a test installed another.
DialogPlatform &dialogPlatform();

// Installs `platform` and hands back the one it replaces; nullptr brings
// back the Qt implementation.
std::unique_ptr<DialogPlatform> installDialogPlatform(std::unique_ptr<DialogPlatform> platform);

// The window that a handle names, or nullptr (0, -1 and unknown handles).
QWidget *windowFromHandle(HandleValue handle);

} // namespace dlgapi
