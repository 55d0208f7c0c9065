#include "devicecontext.h"

#include "globalmemory.h"

#include "codepage.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace dlgapi {
namespace {

struct DCTable
{
    std::mutex mutex;
    std::unordered_map<HandleValue, std::unique_ptr<QPrinter>> printers;
    // Far from the memory handles: see globalmemory.cpp.
    HandleValue next = 0x40000004;
    bool cleanupRegistered = false;
};

DCTable &dcTable()
{
    static DCTable instance;
    return instance;
}

// A printer must not outlive the application object that its print engine
// was made for, so whatever the callers left open goes with it.
void deleteAllPrinterDCs()
{
    std::unordered_map<HandleValue, std::unique_ptr<QPrinter>> doomed;
    {
        DCTable &t = dcTable();
        const std::lock_guard guard(t.mutex);
        doomed.swap(t.printers);
        t.cleanupRegistered = false;
    }
}

qint16 clampToInt16(qint64 value)
{
    return qint16(std::clamp<qint64>(value, std::numeric_limits<qint16>::min(),
                                      std::numeric_limits<qint16>::max()));
}

// `text` in the code page, cut at a whole character so that it fits in
// `capacity` bytes with its NUL.
QByteArray codePageName(QString text, qsizetype capacity)
{
    QByteArray bytes = Runtime::toCodePage(text);
    while (bytes.size() >= capacity && !text.isEmpty()) {
        text.chop(text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1);
        bytes = Runtime::toCodePage(text);
    }
    return bytes;
}

template <size_t N>
void putName(char (&field)[N], const QString &text)
{
    const QByteArray bytes = codePageName(text, qsizetype(N));
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

template <size_t N>
QString takeName(const char (&field)[N])
{
    return Runtime::fromCodePage(QByteArrayView(field, qsizetype(strnlen(field, N))));
}

QString deviceName(const QPrinter &printer)
{
    if (!printer.printerName().isEmpty())
        return printer.printerName();
    return printer.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : QString();
}

} // namespace

HandleValue createPrinterDC(std::unique_ptr<QPrinter> printer)
{
    if (!printer)
        return 0;
    DCTable &t = dcTable();
    const std::lock_guard guard(t.mutex);
    if (!t.cleanupRegistered) {
        qAddPostRoutine(deleteAllPrinterDCs);
        t.cleanupRegistered = true;
    }
    HandleValue handle = 0;
    do {
        handle = t.next;
        t.next = t.next >= std::numeric_limits<HandleValue>::max() - 4 ? 0x40000004 : t.next + 4;
    } while (t.printers.contains(handle));
    t.printers.emplace(handle, std::move(printer));
    return handle;
}

QPrinter *printerFromDC(HandleValue dc)
{
    DCTable &t = dcTable();
    const std::lock_guard guard(t.mutex);
    const auto it = t.printers.find(dc);
    return it == t.printers.end() ? nullptr : it->second.get();
}

bool deletePrinterDC(HandleValue dc)
{
    std::unique_ptr<QPrinter> doomed;
    {
        DCTable &t = dcTable();
        const std::lock_guard guard(t.mutex);
        const auto it = t.printers.find(dc);
        if (it == t.printers.end())
            return false;
        doomed = std::move(it->second);
        t.printers.erase(it);
    }
    return true;
}

DEVMODE devModeFromPrinter(const QPrinter &printer)
{
    DEVMODE devMode;
    putName(devMode.dmDeviceName, deviceName(printer));
    devMode.dmSpecVersion = DM_SPECVERSION;
    devMode.dmSize = quint16(sizeof(DEVMODE));
    devMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES
        | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR | DM_DUPLEX | DM_COLLATE | DM_FORMNAME;

    const QPageLayout layout = printer.pageLayout();
    devMode.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                           : DMORIENT_PORTRAIT;
    const QPageSize pageSize = layout.pageSize();
    const int code = pageSize.windowsId();
    devMode.dmPaperSize = code > 0 && code < DMPAPER_USER ? qint16(code) : DMPAPER_USER;
    const QSizeF millimetres = pageSize.size(QPageSize::Millimeter);
    devMode.dmPaperWidth = clampToInt16(qRound64(millimetres.width() * 10));
    devMode.dmPaperLength = clampToInt16(qRound64(millimetres.height() * 10));
    putName(devMode.dmFormName, pageSize.key());

    devMode.dmScale = 100;
    devMode.dmCopies = clampToInt16(printer.copyCount());
    devMode.dmPrintQuality = clampToInt16(printer.resolution());
    devMode.dmYResolution = devMode.dmPrintQuality;
    devMode.dmColor = printer.colorMode() == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        devMode.dmDuplex = DMDUP_SIMPLEX;
        break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        devMode.dmDuplex = DMDUP_VERTICAL;
        break;
    case QPrinter::DuplexShortSide:
        devMode.dmDuplex = DMDUP_HORIZONTAL;
        break;
    }
    devMode.dmCollate = printer.collateCopies() ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    return devMode;
}

void applyDevMode(const DEVMODE &devMode, QPrinter &printer)
{
    // The printer first: choosing one brings its own defaults, which the
    // fields below then override.
    const QString name = takeName(devMode.dmDeviceName);
    if (!name.isEmpty() && name != printer.printerName()
        && QPrinterInfo::availablePrinterNames().contains(name))
        printer.setPrinterName(name);

    const quint32 fields = devMode.dmFields;
    if (fields & DM_PAPERSIZE && devMode.dmPaperSize > 0 && devMode.dmPaperSize != DMPAPER_USER) {
        const QPageSize::PageSizeId id = QPageSize::id(devMode.dmPaperSize);
        if (id != QPageSize::Custom)
            printer.setPageSize(QPageSize(id));
    } else if (fields & DM_PAPERWIDTH && fields & DM_PAPERLENGTH && devMode.dmPaperWidth > 0
               && devMode.dmPaperLength > 0) {
        printer.setPageSize(QPageSize(QSizeF(devMode.dmPaperWidth / 10.0, devMode.dmPaperLength / 10.0),
                                      QPageSize::Millimeter));
    }
    if (fields & DM_ORIENTATION) {
        if (devMode.dmOrientation == DMORIENT_PORTRAIT)
            printer.setPageOrientation(QPageLayout::Portrait);
        else if (devMode.dmOrientation == DMORIENT_LANDSCAPE)
            printer.setPageOrientation(QPageLayout::Landscape);
    }
    if (fields & DM_COPIES && devMode.dmCopies > 0)
        printer.setCopyCount(devMode.dmCopies);
    if (fields & DM_COLLATE)
        printer.setCollateCopies(devMode.dmCollate == DMCOLLATE_TRUE);
    // The negative quality codes name no resolution of their own.
    if (fields & DM_PRINTQUALITY && devMode.dmPrintQuality > 0)
        printer.setResolution(devMode.dmPrintQuality);
    if (fields & DM_COLOR) {
        if (devMode.dmColor == DMCOLOR_COLOR)
            printer.setColorMode(QPrinter::Color);
        else if (devMode.dmColor == DMCOLOR_MONOCHROME)
            printer.setColorMode(QPrinter::GrayScale);
    }
    if (fields & DM_DUPLEX) {
        if (devMode.dmDuplex == DMDUP_SIMPLEX)
            printer.setDuplex(QPrinter::DuplexNone);
        else if (devMode.dmDuplex == DMDUP_VERTICAL)
            printer.setDuplex(QPrinter::DuplexLongSide);
        else if (devMode.dmDuplex == DMDUP_HORIZONTAL)
            printer.setDuplex(QPrinter::DuplexShortSide);
    }
}

HandleValue allocDevModeBlock(const QPrinter &printer)
{
    const DEVMODE devMode = devModeFromPrinter(printer);
    const HandleValue memory = GlobalAlloc(sizeof(DEVMODE));
    if (void *bytes = GlobalLock(memory)) {
        std::memcpy(bytes, &devMode, sizeof(DEVMODE));
        GlobalUnlock(memory);
    }
    return memory;
}

std::optional<DEVMODE> readDevModeBlock(HandleValue memory)
{
    const void *bytes = GlobalLock(memory);
    if (!bytes)
        return std::nullopt;
    DEVMODE devMode;
    std::memcpy(&devMode, bytes, size_t(std::min<qsizetype>(GlobalSize(memory), sizeof(DEVMODE))));
    GlobalUnlock(memory);
    return devMode;
}

HandleValue allocDevNamesBlock(const QPrinter &printer)
{
    // Each name is capped so that the offsets always fit in 16 bits.
    constexpr qsizetype NameCapacity = 1024;
    const QString device = deviceName(printer);
    const QString output = printer.outputFileName().isEmpty() ? device : printer.outputFileName();
    const QByteArray names[] = { codePageName(QStringLiteral("Qt"), NameCapacity),
                                 codePageName(device, NameCapacity),
                                 codePageName(output, NameCapacity) };

    DEVNAMES header;
    quint16 offset = quint16(sizeof(DEVNAMES));
    quint16 *offsets[] = { &header.wDriverOffset, &header.wDeviceOffset, &header.wOutputOffset };
    for (int i = 0; i < 3; ++i) {
        *offsets[i] = offset;
        offset = quint16(offset + names[i].size() + 1);
    }
    if (!printer.printerName().isEmpty() && printer.printerName() == QPrinterInfo::defaultPrinterName())
        header.wDefault = DN_DEFAULTPRN;

    const HandleValue memory = GlobalAlloc(offset);
    if (auto *bytes = static_cast<char *>(GlobalLock(memory))) {
        std::memcpy(bytes, &header, sizeof(DEVNAMES));
        const quint16 starts[] = { header.wDriverOffset, header.wDeviceOffset, header.wOutputOffset };
        for (int i = 0; i < 3; ++i)
            std::memcpy(bytes + starts[i], names[i].constData(), size_t(names[i].size())); // NUL: zero-filled
        GlobalUnlock(memory);
    }
    return memory;
}

} // namespace dlgapi
