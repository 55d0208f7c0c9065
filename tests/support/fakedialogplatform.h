#pragma once

// A dialog layer for tests: every entry point records the record it was
// handed and answers through a hook the test sets. A hook left unset answers
// as a cancelled dialog (0, extended error 0). Install it with
// FakeDialogPlatform::install(), which restores the previous layer when the
// returned guard goes away.

#include "platform/dialogplatform.h"
#include "platform/records_file.h"
#include "platform/records_font.h"
#include "platform/records_print.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class FakeDialogPlatform final : public dlgapi::DialogPlatform
{
public:
    // Hooks: see the record, change what the dialog would write, return the result.
    std::function<qint32(dlgapi::CHOOSECOLOR &)> onChooseColor;
    std::function<qint32(dlgapi::OPENFILENAME &)> onGetOpenFileName;
    std::function<qint32(dlgapi::OPENFILENAME &)> onGetSaveFileName;
    std::function<qint16(const QByteArray &, char *, quint16)> onGetFileTitle;
    std::function<qint32(dlgapi::CHOOSEFONT &)> onChooseFont;
    std::function<qint32(dlgapi::PRINTDLG &)> onPrintDlg;
    std::function<qint32(dlgapi::PAGESETUPDLG &)> onPageSetupDlg;

    // What CommDlgExtendedError() answers next.
    qint32 extendedError = 0;
    // The system colours GetSysColor() answers, by index.
    std::array<dlgapi::COLORREF, 25> sysColors{};
    dlgapi::HandleValue printerDC = 0;

    // Copies of the records as they arrived, and how many calls each had.
    std::optional<dlgapi::CHOOSECOLOR> lastChooseColor;
    std::array<dlgapi::COLORREF, dlgapi::CustomColorCount> lastCustomColors{};
    int chooseColorCalls = 0;
    int openCalls = 0;
    int saveCalls = 0;
    int fontCalls = 0;
    int printCalls = 0;
    int pageSetupCalls = 0;
    int sysColorCalls = 0;

    FakeDialogPlatform();

    qint32 ChooseColor(dlgapi::CHOOSECOLOR &record) override;
    qint32 GetOpenFileName(dlgapi::OPENFILENAME &record) override;
    qint32 GetSaveFileName(dlgapi::OPENFILENAME &record) override;
    qint32 ChooseFont(dlgapi::CHOOSEFONT &record) override;
    qint32 PrintDlg(dlgapi::PRINTDLG &record) override;
    qint32 PageSetupDlg(dlgapi::PAGESETUPDLG &record) override;
    qint32 CommDlgExtendedError() override { return extendedError; }
    qint16 GetFileTitle(const QByteArray &file, char *buffer, quint16 size) override;
    dlgapi::COLORREF GetSysColor(int index) override;
    dlgapi::HandleValue currentPrinterDC() override { return printerDC; }

    // Keeps the fake installed for its lifetime.
    class Installation
    {
    public:
        explicit Installation(std::unique_ptr<FakeDialogPlatform> fake);
        ~Installation();
        Installation(const Installation &) = delete;
        Installation &operator=(const Installation &) = delete;
        FakeDialogPlatform *operator->() const { return m_fake; }
        FakeDialogPlatform &operator*() const { return *m_fake; }

    private:
        FakeDialogPlatform *m_fake;
        std::unique_ptr<dlgapi::DialogPlatform> m_previous;
    };

    [[nodiscard]] static std::unique_ptr<Installation> install();
};
