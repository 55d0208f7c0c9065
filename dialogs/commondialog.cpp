#include "commondialog.h"

#include "platform/dialogplatform.h"

#include "exename.h"
#include "runtimeerror.h"

using namespace dlgapi;

bool CommonDialog::VBChooseColor(qint32 &Color, const ChooseColorOptions &options)
{
    CHOOSECOLOR record;
    record.lStructSize = ChooseColorRecordSize;
    if (options.Owner != -1)
        record.hwndOwner = options.Owner;
    record.rgbResult = Color;

    quint32 flags = options.AnyColor ? CC_ANYCOLOR : CC_SOLIDCOLOR;
    flags |= CC_RGBINIT;
    if (options.FullOpen)
        flags |= CC_FULLOPEN;
    if (options.DisableFullOpen)
        flags |= CC_PREVENTFULLOPEN;
    record.Flags = flags & ~(CC_ENABLEHOOK | CC_ENABLETEMPLATE);

    if (!CustomColorsLoaded)
        InitCustomColors();
    record.lpCustColors = CustomColorTable.data();

    DialogPlatform &platform = dialogPlatform();
    m_lastResult = platform.ChooseColor(record);
    if (m_lastResult == 1) {
        Color = record.rgbResult;
        return true;
    }
    m_lastExtendedError = platform.CommDlgExtendedError();
    Color = -1;
    return false;
}

bool CommonDialog::VBChooseColor(qint32 &Color)
{
    return VBChooseColor(Color, ChooseColorOptions());
}

void CommonDialog::InitCustomColors()
{
    static_assert(CustomColorCount == dlgapi::CustomColorCount);
    DialogPlatform &platform = dialogPlatform();
    for (int i = 0; i < CustomColorCount; ++i)
        CustomColorTable[size_t(i)] = platform.GetSysColor(i);
    CustomColorsLoaded = true;
}

qint32 CommonDialog::CustomColor(qint16 i)
{
    if (!CustomColorsLoaded)
        InitCustomColors();
    if (i < 0 || i >= CustomColorCount)
        return -1;
    return CustomColorTable[size_t(i)];
}

void CommonDialog::setCustomColor(qint16 i, qint32 iValue)
{
    if (!CustomColorsLoaded)
        InitCustomColors();
    if (i >= 0 && i < CustomColorCount)
        CustomColorTable[size_t(i)] = iValue;
}

void CommonDialog::RaiseError(const qint32 &Number)
{
    const QString name = Runtime::exeName();
    if (Number > 1000)
        throw Runtime::RuntimeError(ObjectErrorNumber(Number), name + QStringLiteral(".CommonDialog"), QString());
    throw Runtime::RuntimeError(Number, name + QStringLiteral(".VBError"));
}

qint32 CommonDialog::ObjectErrorNumber(const qint32 &Number)
{
    return qint32(quint32(Number) | 0x80040000u);
}
