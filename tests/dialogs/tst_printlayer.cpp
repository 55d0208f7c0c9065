/*
 * Exercises the layer between print dialogs and Qt printers: handle-based memory blocks, device
 * contexts that own a QPrinter, and the DEVMODE and DEVNAMES records packed into such blocks. Qt
 * Test runs the private slots in declaration order, and a slot ending in `_data` first fills the
 * table that its namesake then reads row by row. Conversions are checked in both directions, from
 * printer to record and from record to printer. Handles and the current printer outlive a single
 * call, so tests release blocks they allocate and look up handles again after freeing them.
 */
#include "platform/devicecontext.h"
#include "platform/globalmemory.h"
#include "platform/propertybyname.h"
#include "platform/qtdialogplatform.h"
#include "platform/records_print.h"

#include <QPageSize>
#include <QPrinter>
#include <QTest>

#include <cstring>

using namespace dlgapi;

namespace {

// Target object for `propertyByName`: a number, a text and a property without a setter, so that
// conversion, refusal and a missing name can each be provoked.
class Settings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Copies MEMBER m_copies)
    Q_PROPERTY(QString Name MEMBER m_name)
    Q_PROPERTY(int Fixed READ fixed)

public:
    int fixed() const { return 5; }
    // Starts at a value no row writes, so a failed conversion that stored 0 would show up as a
    // change.
    int m_copies = -99;
    QString m_name = QStringLiteral("unchanged");
};

// `dmFields` is the mask that decides which members `applyDevMode` reads, so a caller has to fill
// each member it flags here.
DEVMODE devModeWith(quint32 fields)
{
    DEVMODE devMode;
    devMode.dmFields = fields;
    return devMode;
}

} // namespace

// Lets a DEVMODE travel through the test table as a column type. The macro has to stand at global
// scope, hence after the unnamed namespace closes.
Q_DECLARE_METATYPE(DEVMODE)

class tst_PrintLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoryBlockLifecycle();
    void unknownMemoryHandlesAreRefused_data();
    void unknownMemoryHandlesAreRefused();
    void deviceContextLifecycle();
    void currentPrinterIsKeptForTheProcess();
    void settingsFromPrinter_data();
    void settingsFromPrinter();
    void settingsIntoPrinter_data();
    void settingsIntoPrinter();
    void settingsBlockReadsWhatItHolds();
    void namesBlockHoldsThePrinterNames();
    void propertyByName_data();
    void propertyByName();
};

void tst_PrintLayer::memoryBlockLifecycle()
{
    const HandleValue block = GlobalAlloc(40);
    QVERIFY(block != 0);
    QCOMPARE(GlobalSize(block), 40);
    auto *bytes = static_cast<char *>(GlobalLock(block));
    QVERIFY(bytes);
    // A new block is expected to be zero-filled; the write below then touches index 39, the last
    // valid byte of 40.
    QVERIFY(std::all_of(bytes, bytes + 40, [](char c) { return c == 0; }));
    bytes[39] = 'x';

    // Locks nest; the bytes stay where they are.
    QCOMPARE(GlobalLock(block), static_cast<void *>(bytes));
    // Two locks are held here. The first unlock leaves one and returns true, the second brings the
    // count to zero and returns false, and a further one on an unlocked block returns false as
    // well.
    QVERIFY(GlobalUnlock(block));
    QVERIFY(!GlobalUnlock(block));
    QVERIFY(!GlobalUnlock(block));
    // Contents survive a lock count of zero. This lock is not undone, so the free below also shows
    // that a locked block can be released.
    QCOMPARE(static_cast<char *>(GlobalLock(block))[39], 'x');

    // Size 0 is a valid request: it yields its own handle and a non-null pointer, so a size of 0
    // alone does not mean the handle is bad.
    const HandleValue other = GlobalAlloc(0);
    QVERIFY(other != 0 && other != block);
    QVERIFY(GlobalLock(other));
    QCOMPARE(GlobalSize(other), 0);

    // GlobalFree returns 0 on success and hands the handle back on failure, which is what the
    // second free of `block` gets.
    QCOMPARE(GlobalFree(block), 0);
    QCOMPARE(GlobalFree(other), 0);
    QVERIFY(!GlobalLock(block));
    QCOMPARE(GlobalSize(block), 0);
    QCOMPARE(GlobalFree(block), block);
}

void tst_PrintLayer::unknownMemoryHandlesAreRefused_data()
{
    QTest::addColumn<HandleValue>("handle");

    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("never allocated") << 0x7FFFFFF0;
    // A live handle of the other kind: memory functions must refuse it rather than treat the
    // printer as bytes.
    QTest::newRow("a device context") << createPrinterDC(std::make_unique<QPrinter>());
    // Nothing is allocated successfully between this free and the row's checks, so the number
    // cannot have been given to a new block meanwhile.
    const HandleValue freed = GlobalAlloc(8);
    GlobalFree(freed);
    QTest::newRow("freed") << freed;
}

void tst_PrintLayer::unknownMemoryHandlesAreRefused()
{
    QFETCH(HandleValue, handle);
    QVERIFY(!GlobalLock(handle));
    QVERIFY(!GlobalUnlock(handle));
    QCOMPARE(GlobalSize(handle), 0);
    QCOMPARE(GlobalFree(handle), handle);
    QVERIFY(!readDevModeBlock(handle));
    // Independent of the row: a negative size yields the null handle.
    QCOMPARE(GlobalAlloc(-1), 0);
}

void tst_PrintLayer::deviceContextLifecycle()
{
    QCOMPARE(createPrinterDC(nullptr), 0);

    auto printer = std::make_unique<QPrinter>();
    // Taken before the move, which empties `printer`; the later comparison shows that the context
    // holds this very object and not a copy.
    QPrinter *const expected = printer.get();
    const HandleValue dc = createPrinterDC(std::move(printer));
    const HandleValue second = createPrinterDC(std::make_unique<QPrinter>());
    QVERIFY(dc != 0 && second != 0 && dc != second);
    QCOMPARE(printerFromDC(dc), expected);
    QVERIFY(!GlobalLock(dc));

    QVERIFY(deletePrinterDC(dc));
    QVERIFY(!printerFromDC(dc));
    QVERIFY(!deletePrinterDC(dc));
    // Deleting one context must leave the others usable.
    QVERIFY(printerFromDC(second));
    QVERIFY(deletePrinterDC(second));
    QVERIFY(!printerFromDC(0));
}

void tst_PrintLayer::currentPrinterIsKeptForTheProcess()
{
    QtDialogPlatform platform;
    const HandleValue dc = platform.currentPrinterDC();
    QVERIFY(printerFromDC(dc));
    // A second platform object returns the same handle, so the context belongs to the process and
    // not to the instance.
    QCOMPARE(QtDialogPlatform().currentPrinterDC(), dc);

    // A caller that ends it anyway gets a working one next time.
    deletePrinterDC(dc);
    // Only checks that the handle resolves to a printer; it may or may not equal the deleted one.
    const HandleValue fresh = platform.currentPrinterDC();
    QVERIFY(printerFromDC(fresh));
}

// Widths and lengths are in tenths of a millimetre: A4 is 210 x 297 mm, hence 2100 and 2970. The
// qint16 casts are needed because a cell must have exactly its column's type.
void tst_PrintLayer::settingsFromPrinter_data()
{
    QTest::addColumn<QPageSize>("pageSize");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<qint16>("paperCode");
    QTest::addColumn<qint16>("widthTenths");
    QTest::addColumn<qint16>("lengthTenths");
    QTest::addColumn<QByteArray>("formName");

    QTest::newRow("A4 portrait, 1 copy")
        << QPageSize(QPageSize::A4) << false << 1 << false << qint16(9) << qint16(2100) << qint16(2970)
        << QByteArray("A4");
    // Letter is 215.9 x 279.4 mm, giving 2159 and 2794. Width and length are not swapped for
    // landscape; only `dmOrientation` tells it.
    QTest::newRow("Letter landscape keeps the portrait size")
        << QPageSize(QPageSize::Letter) << true << 3 << true << qint16(1) << qint16(2159) << qint16(2794)
        << QByteArray("Letter");
    QTest::newRow("A3, many copies collated")
        << QPageSize(QPageSize::A3) << false << 40 << true << qint16(8) << qint16(2970) << qint16(4200)
        << QByteArray("A3");
    QTest::newRow("custom size is a user paper")
        << QPageSize(QSizeF(100, 200), QPageSize::Millimeter) << false << 1 << false << qint16(256)
        << qint16(1000) << qint16(2000) << QByteArray("Custom.100x200mm");
}

void tst_PrintLayer::settingsFromPrinter()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(bool, landscape);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(qint16, paperCode);
    QFETCH(qint16, widthTenths);
    QFETCH(qint16, lengthTenths);
    QFETCH(QByteArray, formName);

    QPrinter printer(QPrinter::HighResolution);
    // PDF output keeps the test independent of installed printers and is why the device name is
    // expected to be "PDF".
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(pageSize);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setColorMode(QPrinter::GrayScale);

    const DEVMODE devMode = devModeFromPrinter(printer);
    QCOMPARE(devMode.dmPaperSize, paperCode);
    QCOMPARE(devMode.dmPaperWidth, widthTenths);
    QCOMPARE(devMode.dmPaperLength, lengthTenths);
    QCOMPARE(devMode.dmOrientation, landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    QCOMPARE(devMode.dmCopies, copies);
    QCOMPARE(devMode.dmCollate, collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE);
    QCOMPARE(devMode.dmPrintQuality, printer.resolution());
    QCOMPARE(devMode.dmColor, DMCOLOR_MONOCHROME);
    QCOMPARE(QByteArray(devMode.dmFormName), formName);
    QCOMPARE(QByteArray(devMode.dmDeviceName), QByteArray("PDF"));
    QCOMPARE(devMode.dmSize, sizeof(DEVMODE));
    // Masking demands these flags but tolerates others being set too.
    const quint32 needed = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLLATE;
    QCOMPARE(devMode.dmFields & needed, needed);
}

void tst_PrintLayer::settingsIntoPrinter_data()
{
    QTest::addColumn<DEVMODE>("devMode");
    QTest::addColumn<QPageSize::PageSizeId>("expectedPage");
    QTest::addColumn<bool>("expectedLandscape");
    QTest::addColumn<int>("expectedCopies");
    QTest::addColumn<bool>("expectedCollate");

    // The printer starts as Letter, portrait, 2 copies, collated.
    DEVMODE a4 = devModeWith(DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES | DM_COLLATE);
    a4.dmPaperSize = DMPAPER_A4;
    a4.dmOrientation = DMORIENT_LANDSCAPE;
    a4.dmCopies = 5;
    a4.dmCollate = DMCOLLATE_FALSE;
    QTest::newRow("every field taken") << a4 << QPageSize::A4 << true << 5 << false;

    // Same values as the first row with an empty mask, so the printer must keep its starting
    // state.
    DEVMODE unflagged = a4;
    unflagged.dmFields = 0;
    QTest::newRow("unflagged fields are not read") << unflagged << QPageSize::Letter << false << 2 << true;

    // The flags stay set, so each value is read and rejected by itself. Collate is valid here but
    // equals the starting value.
    DEVMODE nonsense = a4;
    nonsense.dmPaperSize = 9999;
    nonsense.dmOrientation = 7;
    nonsense.dmCopies = 0;
    nonsense.dmCollate = DMCOLLATE_TRUE;
    QTest::newRow("values the printer cannot take are left out")
        << nonsense << QPageSize::Letter << false << 2 << true;

    // 1480 x 2100 tenths is 148 x 210 mm, which has to be recognised as A5 rather than kept as a
    // custom size.
    DEVMODE user = devModeWith(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH);
    user.dmPaperSize = DMPAPER_USER;
    user.dmPaperWidth = 1480;
    user.dmPaperLength = 2100;
    QTest::newRow("user paper by its size") << user << QPageSize::A5 << false << 2 << true;

    DEVMODE strangerName = a4;
    std::strcpy(strangerName.dmDeviceName, "no such printer here");
    QTest::newRow("unknown printer name is ignored") << strangerName << QPageSize::A4 << true << 5 << false;
}

void tst_PrintLayer::settingsIntoPrinter()
{
    QFETCH(DEVMODE, devMode);
    QFETCH(QPageSize::PageSizeId, expectedPage);
    QFETCH(bool, expectedLandscape);
    QFETCH(int, expectedCopies);
    QFETCH(bool, expectedCollate);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    // Read before the record is applied, so the last check proves that the printer was not
    // switched by `dmDeviceName`.
    const QString name = printer.printerName();

    applyDevMode(devMode, printer);
    QCOMPARE(printer.pageLayout().pageSize().id(), expectedPage);
    QCOMPARE(printer.pageLayout().orientation() == QPageLayout::Landscape, expectedLandscape);
    QCOMPARE(printer.copyCount(), expectedCopies);
    QCOMPARE(printer.collateCopies(), expectedCollate);
    QCOMPARE(printer.printerName(), name);
}

void tst_PrintLayer::settingsBlockReadsWhatItHolds()
{
    DEVMODE devMode;
    devMode.dmSize = sizeof(DEVMODE);
    devMode.dmCopies = 6;
    devMode.dmDisplayFrequency = 60;

    // A block shorter than the record fills only its first bytes.
    const HandleValue shortBlock = GlobalAlloc(offsetof(DEVMODE, dmCollate));
    std::memcpy(GlobalLock(shortBlock), &devMode, offsetof(DEVMODE, dmCollate));
    GlobalUnlock(shortBlock);
    const std::optional<DEVMODE> read = readDevModeBlock(shortBlock);
    QVERIFY(read);
    QCOMPARE(read->dmCopies, 6);
    QCOMPARE(read->dmDisplayFrequency, 0u);
    GlobalFree(shortBlock);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setCopyCount(3);
    // The caller owns the returned block and releases it with GlobalFree.
    const HandleValue block = allocDevModeBlock(printer);
    QCOMPARE(GlobalSize(block), sizeof(DEVMODE));
    QCOMPARE(readDevModeBlock(block)->dmCopies, 3);
    GlobalFree(block);
}

void tst_PrintLayer::namesBlockHoldsThePrinterNames()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The accented letter takes two bytes in UTF-8, so offsets and sizes that counted characters
    // would be caught.
    printer.setOutputFileName(QStringLiteral("/tmp/saída.pdf"));

    const HandleValue block = allocDevNamesBlock(printer);
    const auto *bytes = static_cast<const char *>(GlobalLock(block));
    QVERIFY(bytes);
    DEVNAMES names;
    // The record sits at the start of the block, and its offsets count bytes from there to
    // zero-terminated strings.
    std::memcpy(&names, bytes, sizeof names);
    QCOMPARE(QByteArray(bytes + names.wDriverOffset), QByteArray("Qt"));
    QCOMPARE(QByteArray(bytes + names.wDeviceOffset), QByteArray("PDF"));
    QCOMPARE(QString::fromUtf8(bytes + names.wOutputOffset), QStringLiteral("/tmp/saída.pdf"));
    QCOMPARE(names.wDefault, 0);
    // The output name comes last: its offset, its length in bytes and the terminator must add up
    // to the block size exactly.
    QCOMPARE(qsizetype(names.wOutputOffset + strlen(bytes + names.wOutputOffset) + 1), GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
}

// `written` is the expected return value, `expected` what the property reads afterwards; an
// invalid QVariant stands for a property that does not exist.
void tst_PrintLayer::propertyByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("16-bit value into an int property")
        << QByteArray("Copies") << QVariant::fromValue(qint16(7)) << true << QVariant(7);
    QTest::newRow("number into a text property")
        << QByteArray("Name") << QVariant::fromValue(qint16(-3)) << true << QVariant(QStringLiteral("-3"));
    QTest::newRow("property the class lacks") << QByteArray("Orientation") << QVariant(2) << false << QVariant();
    QTest::newRow("read-only property") << QByteArray("Fixed") << QVariant(2) << false << QVariant(5);
    QTest::newRow("value that does not convert")
        << QByteArray("Copies") << QVariant(QStringLiteral("muitas")) << false << QVariant(-99);
}

void tst_PrintLayer::propertyByName()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, written);
    QFETCH(QVariant, expected);

    Settings settings;
    QCOMPARE(setPropertyByName(&settings, name.constData(), value), written);
    QCOMPARE(settings.property(name.constData()), expected);
    // QObject::setProperty creates a dynamic property for an undeclared name, so the "Orientation"
    // row would leave one behind if the name were not checked first.
    QVERIFY2(settings.dynamicPropertyNames().isEmpty(), "a property was made up");
    QVERIFY(!setPropertyByName(nullptr, name.constData(), value));
}

// Creates the application object before any slot runs, which QPrinter needs. The moc include that
// follows is required because the Q_OBJECT classes are defined in a source file.
QTEST_MAIN(tst_PrintLayer)
#include "tst_printlayer.moc"
