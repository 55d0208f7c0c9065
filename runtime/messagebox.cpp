#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace Runtime {
namespace {

QMessageBox::Icon icon(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QPointer<QWidget> &ownerWithoutActiveWindow()
{
    static QPointer<QWidget> owner;
    return owner;
}

class QtMessageBoxPresenter final : public MessageBoxPresenter
{
public:
    int show(const QString &prompt, int style, const QString &title) override
    {
        // On the heap: an owner that goes away while the box is open takes
        // the box with it, which a box on the stack would not survive.
        // Just after a dialog closes no window is active until the window
        // manager gives the focus back; a box without an owner would then be
        // placed as any window, under one kept above the others.
        QWidget *owner = QApplication::activeWindow();
        if (!owner && ownerWithoutActiveWindow() && ownerWithoutActiveWindow()->isVisible())
            owner = ownerWithoutActiveWindow();
        const QPointer<QMessageBox> box = new QMessageBox(owner);
        box->setWindowTitle(title);
        box->setText(prompt);
        box->setIcon(icon(style));
        box->setStandardButtons(QMessageBox::Ok);
        box->exec();
        delete box.data();
        return vbOK;
    }
};

std::unique_ptr<MessageBoxPresenter> &presenter()
{
    static std::unique_ptr<MessageBoxPresenter> current = std::make_unique<QtMessageBoxPresenter>();
    return current;
}

} // namespace

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const QString caption = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    return presenter()->show(prompt, style, caption);
}

void setMessageBoxOwner(QWidget *window)
{
    ownerWithoutActiveWindow() = window;
}

std::unique_ptr<MessageBoxPresenter> setMessageBoxPresenter(std::unique_ptr<MessageBoxPresenter> next)
{
    if (!next)
        next = std::make_unique<QtMessageBoxPresenter>();
    presenter().swap(next);
    return next;
}

} // namespace Runtime
