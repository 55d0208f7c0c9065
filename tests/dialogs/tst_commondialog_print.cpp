#include "commondialog.h"
#include "fakedialogplatform.h"
#include "platform/globalmemory.h"
#include "platform/records_print.h"
#include "tst_printerobjects.h"

#include "runtimeerror.h"

#include <QTest>

#include <cstring>

using namespace dlgapi;

struct CommonDialogTestAccess
{
    static auto devMode(const CommonDialog &dialog) { return dialog.GetDevMode(); }
};

namespace {

QString hex(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

HandleValue blockOf(const QByteArray &bytes)
{
    const HandleValue block = GlobalAlloc(bytes.size());
    std::memcpy(GlobalLock(block), bytes.constData(), size_t(bytes.size()));
    GlobalUnlock(block);
    return block;
}

// A settings block as a dialog hands it back.
HandleValue devModeBlock(const DEVMODE &devMode)
{
    return blockOf(QByteArray(reinterpret_cast<const char *>(&devMode), sizeof devMode));
}

DEVMODE settings(qint16 copies, qint16 collate, qint16 orientation = DMORIENT_LANDSCAPE,
                 qint16 paperSize = DMPAPER_A4, qint16 printQuality = 600)
{
    DEVMODE devMode;
    std::strcpy(devMode.dmDeviceName, "Laser");
    devMode.dmCopies = copies;
    devMode.dmCollate = collate;
    devMode.dmOrientation = orientation;
    devMode.dmPaperSize = paperSize;
    devMode.dmPrintQuality = printQuality;
    return devMode;
}

enum class PrinterKind { None, Full, WithoutOrientation, Refusing };

} // namespace

Q_DECLARE_METATYPE(PrinterKind)

class tst_CommonDialogPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fake = FakeDialogPlatform::install(); }
    void cleanup() { m_fake.reset(); }

    void recordFromOptions_data();
    void recordFromOptions();
    void pageNumbersOutOfRangeRaiseBeforeTheDialog_data();
    void pageNumbersOutOfRangeRaiseBeforeTheDialog();
    void resultIsTakenAsSixteenBits_data();
    void resultIsTakenAsSixteenBits();
    void acceptedChoicesComeBack_data();
    void acceptedChoicesComeBack();
    void acceptedSettingsAreKept();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void blocksAreReleasedAfterUse();
    void missingSettingsBlockLeavesSettingsAlone();
    void shortSettingsBlockIsReadNoFurther();
    void printerPropertiesByName_data();
    void printerPropertiesByName();

private:
    std::unique_ptr<FakeDialogPlatform::Installation> m_fake;
};

void tst_CommonDialogPrint::recordFromOptions_data()
{
    QTest::addColumn<qint32>("printRange");
    QTest::addColumn<bool>("disablePageNumbers");
    QTest::addColumn<bool>("disableSelection");
    QTest::addColumn<bool>("showPrintToFile");
    QTest::addColumn<bool>("disablePrintToFile");
    QTest::addColumn<bool>("printToFile");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("preventWarning");
    QTest::addColumn<qint32>("flagsArgument");
    QTest::addColumn<quint32>("expectedFlags");

    QTest::newRow("defaults") << 0 << false << false << false << true << false << false << false << 0
                              << 0x1C0100u;
    QTest::newRow("print to file shown and enabled")
        << 0 << false << false << true << false << false << false << false << 0 << 0x40100u;
    QTest::newRow("print to file shown, still disabled")
        << 0 << false << false << true << true << false << false << false << 0 << 0xC0100u;
    QTest::newRow("page range") << 1 << false << false << false << true << false << false << false << 0
                                << 0x1C0102u;
    QTest::newRow("selection") << 2 << false << false << false << true << false << false << false << 0
                               << 0x1C0101u;
    QTest::newRow("range 3 adds no range flag")
        << 3 << false << false << false << true << false << false << false << 0 << 0x1C0100u;
    QTest::newRow("range -1 adds no range flag")
        << -1 << false << false << false << true << false << false << false << 0 << 0x1C0100u;
    QTest::newRow("every option on")
        << 0 << true << true << true << true << true << true << true << 0 << 0xC01BCu;
    QTest::newRow("flags argument is never read")
        << 0 << false << false << false << true << false << false << false << -1 << 0x1C0100u;
}

void tst_CommonDialogPrint::recordFromOptions()
{
    QFETCH(qint32, printRange);
    QFETCH(bool, disablePageNumbers);
    QFETCH(bool, disableSelection);
    QFETCH(bool, showPrintToFile);
    QFETCH(bool, disablePrintToFile);
    QFETCH(bool, printToFile);
    QFETCH(bool, collate);
    QFETCH(bool, preventWarning);
    QFETCH(qint32, flagsArgument);
    QFETCH(quint32, expectedFlags);

    std::optional<PRINTDLG> seen;
    (*m_fake)->onPrintDlg = [&](PRINTDLG &record) { seen = record; return 0; };

    CommonDialog dialog;
    CommonDialog::PrintDlgOptions options;
    options.PrintRange = printRange;
    options.DisablePageNumbers = disablePageNumbers;
    options.DisableSelection = disableSelection;
    options.ShowPrintToFile = showPrintToFile;
    options.DisablePrintToFile = disablePrintToFile;
    options.PrintToFile = printToFile;
    options.Collate = collate;
    options.PreventWarning = preventWarning;
    options.flags = flagsArgument;
    qint32 hdc = 0;
    QVERIFY(!dialog.VBPrintDlg(hdc, options));

    QVERIFY(seen);
    QCOMPARE(hex(seen->Flags), hex(expectedFlags));
    QCOMPARE(seen->lStructSize, 66u);
    QCOMPARE(seen->hwndOwner, 0);
    QCOMPARE(seen->nFromPage, 1);
    QCOMPARE(seen->nToPage, 65535);
    QCOMPARE(seen->nMinPage, 1);
    QCOMPARE(seen->nMaxPage, 65535);
    QCOMPARE(seen->nCopies, 0);
    QCOMPARE(seen->hDevMode, 0);
    QCOMPARE(seen->hDevNames, 0);
    QCOMPARE(seen->hDC, 0);
    QCOMPARE(options.flags, flagsArgument);
}

void tst_CommonDialogPrint::pageNumbersOutOfRangeRaiseBeforeTheDialog_data()
{
    QTest::addColumn<qint32>("fromPage");
    QTest::addColumn<qint32>("toPage");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<quint16>("expectedFrom");
    QTest::addColumn<quint16>("expectedTo");

    QTest::newRow("first page 40000") << 40000 << -1 << true << quint16(0) << quint16(0);
    QTest::newRow("last page 32768") << 1 << 32768 << true << quint16(0) << quint16(0);
    QTest::newRow("first page -32769") << -32769 << 5 << true << quint16(0) << quint16(0);
    QTest::newRow("16-bit limits pass") << -32768 << 32767 << false << quint16(0x8000) << quint16(0x7FFF);
    QTest::newRow("-1 goes in as 65535") << -1 << -1 << false << quint16(65535) << quint16(65535);
}

void tst_CommonDialogPrint::pageNumbersOutOfRangeRaiseBeforeTheDialog()
{
    QFETCH(qint32, fromPage);
    QFETCH(qint32, toPage);
    QFETCH(bool, overflows);
    QFETCH(quint16, expectedFrom);
    QFETCH(quint16, expectedTo);

    std::optional<PRINTDLG> seen;
    (*m_fake)->onPrintDlg = [&](PRINTDLG &record) { seen = record; return 0; };
    // An earlier failure leaves both fields set, so that clearing them shows.
    (*m_fake)->extendedError = PDERR_NODEFAULTPRN;
    CommonDialog dialog;
    qint32 hdc = 0;
    dialog.VBPrintDlg(hdc);
    QCOMPARE(dialog.ExtendedError(), PDERR_NODEFAULTPRN);
    seen.reset();

    CommonDialog::PrintDlgOptions options;
    options.FromPage = fromPage;
    options.ToPage = toPage;
    if (overflows) {
        try {
            dialog.VBPrintDlg(hdc, options);
            QFAIL("no overflow error");
        } catch (const Runtime::RuntimeError &error) {
            QCOMPARE(error.number(), Runtime::ErrOverflow);
        }
        QVERIFY(!seen);
        QCOMPARE(dialog.APIReturn(), 0);
        QCOMPARE(dialog.ExtendedError(), 0);
        QCOMPARE(options.FromPage, fromPage);
        QCOMPARE(options.ToPage, toPage);
    } else {
        dialog.VBPrintDlg(hdc, options);
        QVERIFY(seen);
        QCOMPARE(seen->nFromPage, expectedFrom);
        QCOMPARE(seen->nToPage, expectedTo);
    }
}

void tst_CommonDialogPrint::resultIsTakenAsSixteenBits_data()
{
    QTest::addColumn<qint32>("result");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint32>("expectedApiReturn");

    QTest::newRow("0 cancels") << 0 << false << 0;
    QTest::newRow("1 accepts") << 1 << true << 1;
    QTest::newRow("2 fails") << 2 << false << 2;
    QTest::newRow("0x10001 is 1 in 16 bits") << 0x10001 << true << 1;
    QTest::newRow("0xFFFF widens to -1") << 0xFFFF << false << -1;
    QTest::newRow("0x10000 is 0 in 16 bits") << 0x10000 << false << 0;
}

void tst_CommonDialogPrint::resultIsTakenAsSixteenBits()
{
    QFETCH(qint32, result);
    QFETCH(bool, accepted);
    QFETCH(qint32, expectedApiReturn);

    (*m_fake)->onPrintDlg = [&](PRINTDLG &record) {
        record.hDevMode = devModeBlock(settings(1, DMCOLLATE_FALSE));
        return result;
    };
    CommonDialog dialog;
    qint32 hdc = 0;
    QCOMPARE(dialog.VBPrintDlg(hdc), accepted);
    QCOMPARE(dialog.APIReturn(), expectedApiReturn);
}

void tst_CommonDialogPrint::acceptedChoicesComeBack_data()
{
    QTest::addColumn<quint32>("returnedFlags");
    QTest::addColumn<quint16>("returnedFrom");
    QTest::addColumn<quint16>("returnedTo");
    QTest::addColumn<qint16>("dmCopies");
    QTest::addColumn<qint16>("dmCollate");
    QTest::addColumn<qint32>("expectedRange");
    QTest::addColumn<qint32>("expectedFrom");
    QTest::addColumn<qint32>("expectedTo");
    QTest::addColumn<bool>("expectedToFile");
    QTest::addColumn<bool>("expectedCollate");

    using u16 = quint16;
    using i16 = qint16;
    QTest::newRow("all pages, last page 65535 is -1")
        << 0x100u << u16(1) << u16(65535) << i16(1) << i16(0) << 0 << 1 << -1 << false << false;
    QTest::newRow("page range 3 to 7, dmCollate 1 collates")
        << (PD_RETURNDC | PD_PAGENUMS) << u16(3) << u16(7) << i16(2) << i16(1) << 1 << 3 << 7 << false << true;
    QTest::newRow("selection") << (PD_RETURNDC | PD_SELECTION) << u16(1) << u16(1) << i16(1) << i16(0) << 2
                               << 1 << 1 << false << false;
    QTest::newRow("page numbers win over selection")
        << (PD_PAGENUMS | PD_SELECTION) << u16(2) << u16(2) << i16(1) << i16(0) << 1 << 2 << 2 << false << false;
    QTest::newRow("print to file") << (PD_RETURNDC | PD_PRINTTOFILE) << u16(1) << u16(9) << i16(1) << i16(0)
                                   << 0 << 1 << 9 << true << false;
    QTest::newRow("pages sign-extend") << PD_PAGENUMS << u16(0x8000) << u16(0xFFFE) << i16(1) << i16(0) << 1
                                       << -32768 << -2 << false << false;
    QTest::newRow("dmCollate 2 is not collated")
        << 0u << u16(1) << u16(1) << i16(3) << i16(2) << 0 << 1 << 1 << false << false;
    QTest::newRow("dmCollate -1 is not collated")
        << 0u << u16(1) << u16(1) << i16(3) << i16(-1) << 0 << 1 << 1 << false << false;
    QTest::newRow("PD_COLLATE alone does not collate")
        << PD_COLLATE << u16(1) << u16(1) << i16(1) << i16(0) << 0 << 1 << 1 << false << false;
}

void tst_CommonDialogPrint::acceptedChoicesComeBack()
{
    QFETCH(quint32, returnedFlags);
    QFETCH(quint16, returnedFrom);
    QFETCH(quint16, returnedTo);
    QFETCH(qint16, dmCopies);
    QFETCH(qint16, dmCollate);
    QFETCH(qint32, expectedRange);
    QFETCH(qint32, expectedFrom);
    QFETCH(qint32, expectedTo);
    QFETCH(bool, expectedToFile);
    QFETCH(bool, expectedCollate);

    (*m_fake)->onPrintDlg = [&](PRINTDLG &record) {
        record.Flags = returnedFlags;
        record.nFromPage = returnedFrom;
        record.nToPage = returnedTo;
        record.hDC = 0x40000123;
        record.hDevMode = devModeBlock(settings(dmCopies, dmCollate));
        return 1;
    };
    (*m_fake)->extendedError = CDERR_DIALOGFAILURE;

    CommonDialog dialog;
    CommonDialog::PrintDlgOptions options;
    // The opposite of every expectation, so that each output shows it was written.
    options.PrintRange = 3;
    options.PrintToFile = !expectedToFile;
    options.Collate = !expectedCollate;
    options.FromPage = 100;
    options.ToPage = 200;
    qint32 hdc = -5;
    QVERIFY(dialog.VBPrintDlg(hdc, options));

    QCOMPARE(hdc, 0x40000123);
    QCOMPARE(options.PrintRange, expectedRange);
    QCOMPARE(options.FromPage, expectedFrom);
    QCOMPARE(options.ToPage, expectedTo);
    QCOMPARE(options.PrintToFile, expectedToFile);
    QCOMPARE(options.Copies, dmCopies);
    QCOMPARE(options.Collate, expectedCollate);
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_CommonDialogPrint::acceptedSettingsAreKept()
{
    // A block whose every byte is set: the kept record takes its first 122
    // bytes and leaves the last two as they were.
    const QByteArray first(sizeof(DEVMODE), '\x5A');
    const QByteArray second(sizeof(DEVMODE), '\x21');
    const QByteArray *next = &first;
    (*m_fake)->onPrintDlg = [&](PRINTDLG &record) {
        record.hDevMode = blockOf(*next);
        return 1;
    };

    CommonDialog dialog;
    const auto initial = CommonDialogTestAccess::devMode(dialog);
    QVERIFY(std::all_of(initial.begin(), initial.end(), [](char c) { return c == 0; }));
    for (const QByteArray *block : { &first, &second }) {
        next = block;
        qint32 hdc = 0;
        QVERIFY(dialog.VBPrintDlg(hdc));
        const auto kept = CommonDialogTestAccess::devMode(dialog);
        QCOMPARE(QByteArray(kept.data(), 122), block->left(122));
        QCOMPARE(QByteArray(kept.data() + 122, 2), QByteArray(2, '\0'));
    }
}

void tst_CommonDialogPrint::cancelWritesNothing_data()
{
    QTest::addColumn<qint32>("result");
    QTest::addColumn<qint32>("extendedError");

    QTest::newRow("plain cancel") << 0 << 0;
    QTest::newRow("no default printer") << 0 << PDERR_NODEFAULTPRN;
    QTest::newRow("result other than 1") << 3 << CDERR_INITIALIZATION;
}

void tst_CommonDialogPrint::cancelWritesNothing()
{
    QFETCH(qint32, result);
    QFETCH(qint32, extendedError);

    CommonDialog dialog;
    (*m_fake)->onPrintDlg = [](PRINTDLG &record) {
        record.hDevMode = devModeBlock(settings(4, DMCOLLATE_TRUE));
        return 1;
    };
    qint32 hdc = 0;
    QVERIFY(dialog.VBPrintDlg(hdc));
    const auto keptBefore = CommonDialogTestAccess::devMode(dialog);

    // The dialog writes every field as an accepted one would, then fails.
    (*m_fake)->onPrintDlg = [&](PRINTDLG &record) {
        record.Flags = PD_PAGENUMS | PD_PRINTTOFILE;
        record.nFromPage = 5;
        record.nToPage = 6;
        record.hDC = 0x40000999;
        record.hDevMode = devModeBlock(settings(9, DMCOLLATE_FALSE));
        return result;
    };
    (*m_fake)->extendedError = extendedError;
    FullPrinter printer;
    CommonDialog::PrintDlgOptions options;
    options.Copies = 77;
    options.Collate = true;
    options.Printer = &printer;
    hdc = 12;
    QVERIFY(!dialog.VBPrintDlg(hdc, options));

    QCOMPARE(dialog.APIReturn(), result);
    QCOMPARE(dialog.ExtendedError(), extendedError);
    QCOMPARE(hdc, 12);
    QCOMPARE(options.PrintRange, 0);
    QCOMPARE(options.FromPage, 1);
    QCOMPARE(options.ToPage, -1);
    QCOMPARE(options.PrintToFile, false);
    QCOMPARE(options.Copies, 77);
    QCOMPARE(options.Collate, true);
    QCOMPARE(printer.m_copies, -99);
    QVERIFY(CommonDialogTestAccess::devMode(dialog) == keptBefore);
}

void tst_CommonDialogPrint::blocksAreReleasedAfterUse()
{
    HandleValue devMode = 0;
    HandleValue devNames = 0;
    for (const qint32 result : { 1, 0 }) {
        (*m_fake)->onPrintDlg = [&](PRINTDLG &record) {
            record.hDevMode = devMode = devModeBlock(settings(1, DMCOLLATE_FALSE));
            record.hDevNames = devNames = GlobalAlloc(16);
            return result;
        };
        CommonDialog dialog;
        qint32 hdc = 0;
        QCOMPARE(dialog.VBPrintDlg(hdc), result == 1);
        QVERIFY2(!GlobalLock(devMode), "settings block still allocated");
        QVERIFY2(!GlobalLock(devNames), "names block still allocated");
    }
}

void tst_CommonDialogPrint::missingSettingsBlockLeavesSettingsAlone()
{
    CommonDialog dialog;
    (*m_fake)->onPrintDlg = [](PRINTDLG &record) {
        record.hDevMode = devModeBlock(settings(4, DMCOLLATE_TRUE));
        return 1;
    };
    qint32 hdc = 0;
    QVERIFY(dialog.VBPrintDlg(hdc));
    const auto keptBefore = CommonDialogTestAccess::devMode(dialog);

    (*m_fake)->onPrintDlg = [](PRINTDLG &record) {
        record.hDC = 0x40000321;
        record.Flags = PD_SELECTION;
        record.hDevMode = 0;
        return 1;
    };
    FullPrinter printer;
    CommonDialog::PrintDlgOptions options;
    options.Copies = 77;
    options.Printer = &printer;
    QVERIFY(dialog.VBPrintDlg(hdc, options));

    QCOMPARE(hdc, 0x40000321);
    QCOMPARE(options.PrintRange, 2);
    QCOMPARE(options.Copies, 77);
    QCOMPARE(options.Collate, false);
    QCOMPARE(printer.m_copies, -99);
    QVERIFY(CommonDialogTestAccess::devMode(dialog) == keptBefore);
}

void tst_CommonDialogPrint::shortSettingsBlockIsReadNoFurther()
{
    // Orientation and paper size fit in the block; copies and collation do not.
    const DEVMODE full = settings(5, DMCOLLATE_TRUE, DMORIENT_LANDSCAPE, DMPAPER_A4);
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(&full), sizeof full)
                                 .left(offsetof(DEVMODE, dmPaperSize) + 2);
    (*m_fake)->onPrintDlg = [&](PRINTDLG &record) {
        record.hDevMode = blockOf(bytes);
        return 1;
    };
    FullPrinter printer;
    CommonDialog dialog;
    CommonDialog::PrintDlgOptions options;
    options.Copies = 77;
    options.Collate = true;
    options.Printer = &printer;
    qint32 hdc = 0;
    QVERIFY(dialog.VBPrintDlg(hdc, options));

    QCOMPARE(options.Copies, 0);
    QCOMPARE(options.Collate, false);
    QCOMPARE(printer.m_orientation, 2);
    QCOMPARE(printer.m_paperSize, 9);
    const auto kept = CommonDialogTestAccess::devMode(dialog);
    QCOMPARE(QByteArray(kept.data(), bytes.size()), bytes);
    QCOMPARE(QByteArray(kept.data() + bytes.size(), 124 - bytes.size()), QByteArray(124 - bytes.size(), '\0'));
}

void tst_CommonDialogPrint::printerPropertiesByName_data()
{
    QTest::addColumn<PrinterKind>("kind");
    QTest::addColumn<QVariantList>("expected"); // Copies, Orientation, PaperSize, PrintQuality

    const QVariant untouched = -99;
    QTest::newRow("no printer object") << PrinterKind::None << QVariantList{};
    QTest::newRow("all four properties") << PrinterKind::Full << QVariantList{ 3, 2, 9, 600 };
    QTest::newRow("without Orientation")
        << PrinterKind::WithoutOrientation << QVariantList{ 3, QVariant(), 9, 600 };
    QTest::newRow("read-only and throwing properties are skipped")
        << PrinterKind::Refusing << QVariantList{ 3, untouched, untouched, 600 };
}

void tst_CommonDialogPrint::printerPropertiesByName()
{
    QFETCH(PrinterKind, kind);
    QFETCH(QVariantList, expected);

    (*m_fake)->onPrintDlg = [](PRINTDLG &record) {
        record.hDevMode = devModeBlock(settings(3, DMCOLLATE_TRUE, DMORIENT_LANDSCAPE, DMPAPER_A4, 600));
        return 1;
    };
    std::unique_ptr<QObject> printer;
    switch (kind) {
    case PrinterKind::None:
        break;
    case PrinterKind::Full:
        printer = std::make_unique<FullPrinter>();
        break;
    case PrinterKind::WithoutOrientation:
        printer = std::make_unique<PrinterWithoutOrientation>();
        break;
    case PrinterKind::Refusing:
        printer = std::make_unique<RefusingPrinter>();
        break;
    }

    CommonDialog dialog;
    CommonDialog::PrintDlgOptions options;
    options.Printer = printer.get();
    qint32 hdc = 0;
    QVERIFY(dialog.VBPrintDlg(hdc, options));
    QCOMPARE(options.Copies, 3);
    QCOMPARE(options.Collate, true);
    if (!printer)
        return;

    const char *names[] = { "Copies", "Orientation", "PaperSize", "PrintQuality" };
    for (int i = 0; i < 4; ++i)
        QVERIFY2(printer->property(names[i]) == expected[i], names[i]);
    QVERIFY2(printer->dynamicPropertyNames().isEmpty(), "a property was made up");
}

QTEST_MAIN(tst_CommonDialogPrint)
#include "tst_commondialog_print.moc"
