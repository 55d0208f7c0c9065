#include "qtdialogplatform.h"

#include "systemcolours.h"
#include "windowhandle.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace dlgapi {
namespace {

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
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    const int outcome = dialog->exec();
    if (!alive)
        return std::nullopt;
    return outcome;
}

QtDialogPlatform::QtDialogPlatform() = default;
QtDialogPlatform::~QtDialogPlatform() = default;

qint32 QtDialogPlatform::CommDlgExtendedError()
{
    return m_extendedError;
}

COLORREF QtDialogPlatform::GetSysColor(int index)
{
    const std::optional<QColor> colour = Runtime::systemColour(index);
    return colour ? Runtime::valueFromColour(*colour) : 0;
}

} // namespace dlgapi
