#include "qtdialogplatform.h"

#include "systemcolours.h"

#include <QColorDialog>
#include <QPointer>

namespace dlgapi {

qint32 QtDialogPlatform::ChooseColor(CHOOSECOLOR &record)
{
    m_extendedError = 0;
    if (record.lStructSize != ChooseColorRecordSize) {
        m_extendedError = CDERR_STRUCTSIZE;
        return 0;
    }

    // Qt keeps one table of custom colours for the whole application; it is
    // loaded from the caller's table for this call and read back after it.
    if (record.lpCustColors) {
        for (int i = 0; i < CustomColorCount; ++i) {
            const std::optional<QColor> colour = Runtime::colourFromValue(record.lpCustColors[i]);
            QColorDialog::setCustomColor(i, colour.value_or(Qt::white));
        }
    }

    QWidget *owner = windowFromHandle(record.hwndOwner);
    // Held by QPointer: the owner may be destroyed while the dialog runs,
    // taking the dialog with it; that ends the call as a cancel.
    QPointer<QColorDialog> dialog = new QColorDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (record.Flags & CC_RGBINIT) {
        if (const std::optional<QColor> initial = Runtime::colourFromValue(record.rgbResult))
            dialog->setCurrentColor(*initial);
    }
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);

    const int outcome = dialog->exec();
    if (!dialog)
        return 0;

    if (record.lpCustColors) {
        for (int i = 0; i < CustomColorCount; ++i)
            record.lpCustColors[i] = Runtime::valueFromColour(QColorDialog::customColor(i));
    }
    qint32 result = 0;
    if (outcome == QDialog::Accepted) {
        record.rgbResult = Runtime::valueFromColour(dialog->selectedColor());
        result = 1;
    }
    delete dialog;
    return result;
}

} // namespace dlgapi
