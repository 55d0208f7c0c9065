#pragma once

// The modal message box. The style value picks buttons and icon; only the
// values the program uses are given names. Without a caption the box shows
// the application's display name.

#include <QString>

#include <memory>

class QWidget;

namespace Runtime {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbCritical = 16,    // an error: what was asked for did not happen
    vbExclamation = 48, // a warning: it happened, but not all of it
    vbInformation = 64, // a note on what happened
};

enum MsgBoxResult : int {
    vbOK = 1,
};

// Shows the box modal to the active window and waits for the user.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = {});

// The window that owns a box while no window is active, as just after a
// dialog has closed; the box sits above it. Forgotten when it is deleted.
void setMessageBoxOwner(QWidget *window);

// What actually shows the box; tests install a recorder in its place.
class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    virtual int show(const QString &prompt, int style, const QString &title) = 0;
};

// Installs a presenter and hands back the previous one; nullptr restores the
// Qt message box.
std::unique_ptr<MessageBoxPresenter> setMessageBoxPresenter(std::unique_ptr<MessageBoxPresenter> presenter);

} // namespace Runtime
