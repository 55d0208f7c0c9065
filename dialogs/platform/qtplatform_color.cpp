#include "qtdialogplatform.h"

#include "systemcolors.h"

#include <QColorDialog>

namespace dlgapi {

qint32 QtDialogPlatform::ChooseColor(CHOOSECOLOR &record)
{
    m_extendedError = 0;
    if (record.lStructSize != ChooseColorRecordSize) {
        m_extendedError = CDERR_STRUCTSIZE;
        return 0;
    }
    if (!applicationReady(m_extendedError))
        return 0;

    // Qt keeps one table of custom colours for the whole application; it is
    // loaded from the caller's table for this call and read back after it.
    if (record.lpCustColors) {
        for (int i = 0; i < CustomColorCount; ++i) {
            const std::optional<QColor> color = Runtime::colorFromValue(record.lpCustColors[i]);
            QColorDialog::setCustomColor(i, color.value_or(Qt::white));
        }
    }

    ModalDialog<QColorDialog> dialog(windowFromHandle(record.hwndOwner));
    // The desktop's own chooser (GTK's under its platform theme) takes no
    // custom colours in and gives none back, has no screen picker and speaks
    // another translation; Qt's has all three on every desktop.
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    if (record.Flags & CC_RGBINIT) {
        if (const std::optional<QColor> initial = Runtime::colorFromValue(record.rgbResult))
            dialog->setCurrentColor(*initial);
    }

    const std::optional<int> outcome = dialog.exec();
    if (!outcome)
        return 0;

    if (record.lpCustColors) {
        for (int i = 0; i < CustomColorCount; ++i)
            record.lpCustColors[i] = Runtime::valueFromColor(QColorDialog::customColor(i));
    }
    if (*outcome != QDialog::Accepted)
        return 0;
    record.rgbResult = Runtime::valueFromColor(dialog->selectedColor());
    return 1;
}

} // namespace dlgapi
