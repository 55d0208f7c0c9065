#include "qtdialogplatform.h"

#include "systemcolors.h"
#include "windowhandle.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace dlgapi {
namespace {

// Lives as a child of the dialog it watches.
class ShowWatcher final : public QObject
{
public:
    ShowWatcher(QDialog *dialog, std::function<void()> act) : QObject(dialog), m_act(std::move(act))
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show)
            m_act();
        return false;
    }

private:
    std::function<void()> m_act;
};

std::unique_ptr<DialogPlatform> &current()
{
    static std::unique_ptr<DialogPlatform> platform;
    return platform;
}

} // namespace

DialogPlatform &dialogPlatform()
{
    std::unique_ptr<DialogPlatform> &platform = current();
    if (!platform)
        platform = std::make_unique<QtDialogPlatform>();
    return *platform;
}

std::unique_ptr<DialogPlatform> installDialogPlatform(std::unique_ptr<DialogPlatform> platform)
{
    current().swap(platform);
    return platform;
}

QWidget *windowFromHandle(HandleValue handle)
{
    return Runtime::windowOf(handle);
}

std::optional<int> execModal(QDialog *dialog)
{
    const QPointer<QDialog> alive(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget *const owner = dialog->parentWidget();
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);

    // A widget deletes its children right after it emits destroyed(). Had the
    // owner taken the dialog along, Qt's own exec() would go on using it once
    // the loop had ended: QPageSetupDialog::exec() on Unix applies or reverts
    // its page setup widget there, and reads freed memory. So the dialog is
    // ended as a cancel and taken from its owner before that; whoever holds
    // it deletes it as after any other cancel.
    QMetaObject::Connection rescue;
    if (owner) {
        rescue = QObject::connect(owner, &QObject::destroyed, dialog, [dialog] {
            dialog->reject();
            dialog->setParent(nullptr, dialog->windowFlags());
        });
    }
    const int outcome = dialog->exec();
    QObject::disconnect(rescue);
    if (!alive)
        return std::nullopt;
    return outcome;
}

bool applicationReady(qint32 &extendedError)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    extendedError = CDERR_INITIALIZATION;
    return false;
}

void whenShown(QDialog *dialog, std::function<void()> act)
{
    new ShowWatcher(dialog, std::move(act));
}

QtDialogPlatform::QtDialogPlatform() = default;
QtDialogPlatform::~QtDialogPlatform() = default;

qint32 QtDialogPlatform::CommDlgExtendedError()
{
    return m_extendedError;
}

COLORREF QtDialogPlatform::GetSysColor(int index)
{
    const std::optional<QColor> color = Runtime::systemColor(index);
    return color ? Runtime::valueFromColor(*color) : 0;
}

} // namespace dlgapi
