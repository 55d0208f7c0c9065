#pragma once

// The dialog layer on Qt's own dialogs: QColorDialog, QFileDialog,
// QFontDialog, QPrintDialog and QPageSetupDialog. Each entry point lives in
// the file named after its dialog.

#include "dialogplatform.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

class QDialog;

namespace dlgapi {

class QtDialogPlatform final : public DialogPlatform
{
public:
    QtDialogPlatform();
    ~QtDialogPlatform() override;

    qint32 ChooseColor(CHOOSECOLOR &record) override;           // qtplatform_color.cpp
    qint32 GetOpenFileName(OPENFILENAME &record) override;      // qtplatform_file.cpp
    qint32 GetSaveFileName(OPENFILENAME &record) override;      // qtplatform_file.cpp
    qint16 GetFileTitle(const QByteArray &file, char *buffer, quint16 size) override; // qtplatform_file.cpp
    qint32 ChooseFont(CHOOSEFONT &record) override;             // qtplatform_font.cpp
    qint32 PrintDlg(PRINTDLG &record) override;                 // qtplatform_print.cpp
    qint32 PageSetupDlg(PAGESETUPDLG &record) override;         // qtplatform_print.cpp
    HandleValue currentPrinterDC() override;                    // qtplatform_print.cpp
    qint32 CommDlgExtendedError() override;                     // qtdialogplatform.cpp
    COLORREF GetSysColor(int index) override;                   // qtdialogplatform.cpp

private:
    // What the last dialog call left for CommDlgExtendedError().
    qint32 m_extendedError = 0;
};

// Runs `dialog` modal to its parent (its owner), or to the whole application
// when it has none, and gives its result. An owner destroyed while the dialog
// runs ends it as a cancel (QDialog::Rejected) and leaves the dialog, now
// without a parent, to its caller. std::nullopt when the dialog itself was
// destroyed while it ran: callers count that as a cancel.
std::optional<int> execModal(QDialog *dialog);

// A Qt dialog for one modal run, made with its owner window as parent and
// deleted with this object on every path: accepted, cancelled, left by its
// owner, or returned from before it ran. A dialog that something else
// destroyed meanwhile is not deleted twice.
template <class Dialog>
class ModalDialog
{
public:
    template <class... Args>
    explicit ModalDialog(Args &&...args) : m_dialog(new Dialog(std::forward<Args>(args)...))
    {
    }
    ~ModalDialog() { delete m_dialog.data(); }
    ModalDialog(const ModalDialog &) = delete;
    ModalDialog &operator=(const ModalDialog &) = delete;

    Dialog *get() const { return m_dialog.data(); }
    Dialog *operator->() const { return m_dialog.data(); }

    // execModal(); after std::nullopt there is no dialog left to touch.
    std::optional<int> exec() { return execModal(m_dialog.data()); }

private:
    QPointer<Dialog> m_dialog;
};

// False, with CDERR_INITIALIZATION in `extendedError`, when the process has
// no QApplication: Qt's dialogs, printers and fonts need one, and without it
// Qt would end the process.
bool applicationReady(qint32 &extendedError);

// Runs `act` each time `dialog` is shown, after the dialog's own set-up for
// showing: the moment to adjust controls that the dialog sets up itself.
void whenShown(QDialog *dialog, std::function<void()> act);

} // namespace dlgapi
