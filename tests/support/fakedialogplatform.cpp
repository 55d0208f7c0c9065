/*
 * Stands in for the native dialogs: calls are counted and then answered by the hook a test has
 * set, or by a fixed result. An installation guard puts the fake in place of the current layer,
 * keeps that layer, and puts it back on destruction, so nested guards must end in reverse order.
 */
#include "fakedialogplatform.h"

using namespace dlgapi;

// The shades run from 0x010101 to 0x191919, so none equals the 0 that GetSysColor() gives for a
// bad index.
FakeDialogPlatform::FakeDialogPlatform()
{
    // Distinct, recognisable system colours: index i is 0x0101 * (i + 1).
    for (size_t i = 0; i < sysColors.size(); ++i)
        sysColors[i] = COLORREF(0x010101 * (i + 1));
}

qint32 FakeDialogPlatform::ChooseColor(CHOOSECOLOR &record)
{
    ++chooseColorCalls;
    // Copied before the hook runs, because the hook may change the record. The copied pointer
    // still refers to the caller's array, so the custom colours are saved separately.
    lastChooseColor = record;
    if (record.lpCustColors)
        std::copy_n(record.lpCustColors, CustomColorCount, lastCustomColors.begin());
    return onChooseColor ? onChooseColor(record) : 0;
}

qint32 FakeDialogPlatform::GetOpenFileName(OPENFILENAME &record)
{
    ++openCalls;
    return onGetOpenFileName ? onGetOpenFileName(record) : 0;
}

qint32 FakeDialogPlatform::GetSaveFileName(OPENFILENAME &record)
{
    ++saveCalls;
    return onGetSaveFileName ? onGetSaveFileName(record) : 0;
}

qint32 FakeDialogPlatform::ChooseFont(CHOOSEFONT &record)
{
    ++fontCalls;
    return onChooseFont ? onChooseFont(record) : 0;
}

qint32 FakeDialogPlatform::PrintDlg(PRINTDLG &record)
{
    ++printCalls;
    return onPrintDlg ? onPrintDlg(record) : 0;
}

qint32 FakeDialogPlatform::PageSetupDlg(PAGESETUPDLG &record)
{
    ++pageSetupCalls;
    return onPageSetupDlg ? onPageSetupDlg(record) : 0;
}

qint16 FakeDialogPlatform::GetFileTitle(const QByteArray &file, char *buffer, quint16 size)
{
    // Without a hook this answers -1, not the 0 of the dialogs.
    return onGetFileTitle ? onGetFileTitle(file, buffer, size) : qint16(-1);
}

COLORREF FakeDialogPlatform::GetSysColor(int index)
{
    ++sysColorCalls;
    return index >= 0 && size_t(index) < sysColors.size() ? sysColors[size_t(index)] : 0;
}

// The raw pointer must be taken before the move empties fake; this relies on m_fake being declared
// before m_previous.
FakeDialogPlatform::Installation::Installation(std::unique_ptr<FakeDialogPlatform> fake)
    : m_fake(fake.get()), m_previous(installDialogPlatform(std::move(fake)))
{
}

FakeDialogPlatform::Installation::~Installation()
{
    // The layer handed back is dropped here, so pointers to the fake must not outlive the guard.
    installDialogPlatform(std::move(m_previous));
}

std::unique_ptr<FakeDialogPlatform::Installation> FakeDialogPlatform::install()
{
    return std::make_unique<Installation>(std::make_unique<FakeDialogPlatform>());
}
