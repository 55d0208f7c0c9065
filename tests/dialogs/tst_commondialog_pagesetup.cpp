/*
 * Tests for VBPageSetupDlg, run against a fake platform instead of a real page setup dialog. Each
 * test installs a handler that stands in for the dialog: it receives the PAGESETUPDLG record built
 * from the options, may change it, and returns the dialog's result. The tests then look at the
 * captured record for the way in, and at the options, the printer object and the dialog's status
 * values for the way out. Margins travel as one array of eight values, so a single comparison
 * covers every field and shows up any two that were swapped.
 */
#include "commondialog.h"
#include "fakedialogplatform.h"
#include "platform/globalmemory.h"
#include "platform/records_print.h"
#include "tst_printerobjects.h"

#include "runtimeerror.h"

#include <QTest>

#include <cstring>

using namespace dlgapi;

namespace {

// Flags are compared as text so that a failed comparison prints them in hexadecimal. Only the
// digits are upper-cased, so 0x33b reads 0x33B with a small x.
QString hex(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// Builds a settings block as a dialog would hand it back: a global memory block holding a DEVMODE.
// The helper never frees the block. The handler puts it in the record, and VBPageSetupDlg is
// expected to release it, which blocksAreReleasedAfterUse checks.
HandleValue devModeBlock(qint16 paperSize, qint16 orientation, qint16 printQuality, qint16 copies)
{
    DEVMODE devMode;
    devMode.dmPaperSize = paperSize;
    devMode.dmOrientation = orientation;
    devMode.dmPrintQuality = printQuality;
    devMode.dmCopies = copies;
    const HandleValue block = GlobalAlloc(sizeof devMode);
    std::memcpy(GlobalLock(block), &devMode, sizeof devMode);
    GlobalUnlock(block);
    return block;
}

// The eight margins in the order the options declare them.
using Margins = std::array<qint32, 8>;

Margins all(qint32 value)
{
    Margins margins;
    margins.fill(value);
    return margins;
}

// The order here must match both setMargins overloads and the record's marginsOf: each margin is
// followed by its minimum, for left, right, top and bottom in turn. A mismatch would make correct
// code look as if it mixed up fields.
Margins marginsOf(const CommonDialog::PageSetupOptions &o)
{
    return { o.LeftMargin, o.MinLeftMargin, o.RightMargin, o.MinRightMargin,
             o.TopMargin, o.MinTopMargin, o.BottomMargin, o.MinBottomMargin };
}

void setMargins(CommonDialog::PageSetupOptions &o, const Margins &m)
{
    o.LeftMargin = m[0];
    o.MinLeftMargin = m[1];
    o.RightMargin = m[2];
    o.MinRightMargin = m[3];
    o.TopMargin = m[4];
    o.MinTopMargin = m[5];
    o.BottomMargin = m[6];
    o.MinBottomMargin = m[7];
}

// The record keeps margins and minimums in two rectangles, so this interleaves them to line up
// with the options' order. Index 3, for example, is the minimum right margin in both forms.
Margins marginsOf(const PAGESETUPDLG &r)
{
    return { r.rtMargin.left, r.rtMinMargin.left, r.rtMargin.right, r.rtMinMargin.right,
             r.rtMargin.top, r.rtMinMargin.top, r.rtMargin.bottom, r.rtMinMargin.bottom };
}

void setMargins(PAGESETUPDLG &r, const Margins &m)
{
    r.rtMargin.left = m[0];
    r.rtMinMargin.left = m[1];
    r.rtMargin.right = m[2];
    r.rtMinMargin.right = m[3];
    r.rtMargin.top = m[4];
    r.rtMinMargin.top = m[5];
    r.rtMargin.bottom = m[6];
    r.rtMinMargin.bottom = m[7];
}

} // namespace

// Lets Margins be a test data column. The macro has to stand at global scope, outside the unnamed
// namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Margins)

namespace QTest {
// Makes a failed QCOMPARE print the eight numbers, such as "1 2 3 4 5 6 7 8". QTest frees the
// result with delete[], so it has to come from qstrdup and not point into the local byte array.
template <>
char *toString(const Margins &margins)
{
    QByteArray text;
    for (const qint32 margin : margins)
        text += QByteArray::number(margin) + ' ';
    return qstrdup(text.trimmed().constData());
}
} // namespace QTest

class tst_CommonDialogPageSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, so handlers, call counts and error
    // values set in one row don't reach the next. The reset in cleanup also destroys the old
    // installation before the next one is made; assignment alone would create the new one first.
    void init() { m_fake = FakeDialogPlatform::install(); }
    void cleanup() { m_fake.reset(); }

    void recordFromOptions_data();
    void recordFromOptions();
    void marginsAreScaled_data();
    void marginsAreScaled();
    void marginOverflowRaisesBeforeTheDialog_data();
    void marginOverflowRaisesBeforeTheDialog();
    void marginsComeBackRoundedHalfToEven_data();
    void marginsComeBackRoundedHalfToEven();
    void acceptedSettingsComeBack();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void missingSettingsBlockLeavesSettingsAlone();
    void blocksAreReleasedAfterUse();

private:
    std::unique_ptr<FakeDialogPlatform::Installation> m_fake;
};

void tst_CommonDialogPageSetup::recordFromOptions_data()
{
    QTest::addColumn<bool>("disableMargins");
    QTest::addColumn<bool>("disableOrientation");
    QTest::addColumn<bool>("disablePaper");
    QTest::addColumn<bool>("disablePrinter");
    QTest::addColumn<qint32>("units");
    QTest::addColumn<qint32>("owner");
    QTest::addColumn<qint32>("flagsArgument");
    QTest::addColumn<quint32>("expectedFlags");

    // The low bits 0x3 are present in every row; 0x4 is added for inches or 0x8 for millimetres,
    // giving 0x7 or 0xB.
    QTest::newRow("defaults") << false << false << false << false << 0 << 0 << 0 << 0x7u;
    QTest::newRow("millimetres") << false << false << false << false << 1 << 0 << 0 << 0xBu;
    // Any nonzero unit counts as millimetres: 1, -1 and, further down, 7 all give the 0x8 bit.
    QTest::newRow("units -1 is millimetres") << false << false << false << false << -1 << 0 << 0 << 0xBu;
    QTest::newRow("margins disabled") << true << false << false << false << 0 << 0 << 0 << 0x17u;
    QTest::newRow("orientation disabled") << false << true << false << false << 0 << 0 << 0 << 0x107u;
    QTest::newRow("paper disabled") << false << false << true << false << 0 << 0 << 0 << 0x207u;
    QTest::newRow("printer disabled") << false << false << false << true << 0 << 0 << 0 << 0x27u;
    // The sum of the single rows: 0x3 + 0x8 + 0x10 for margins + 0x20 for printer + 0x100 for
    // orientation + 0x200 for paper = 0x33B.
    QTest::newRow("everything disabled, millimetres") << true << true << true << true << 7 << 0 << 0 << 0x33Bu;
    QTest::newRow("owner -1 passes unchanged") << false << false << false << false << 0 << -1 << 0 << 0x7u;
    QTest::newRow("flags argument is never read")
        << false << false << false << false << 0 << 0 << 0x4A000 << 0x7u;
}

void tst_CommonDialogPageSetup::recordFromOptions()
{
    QFETCH(bool, disableMargins);
    QFETCH(bool, disableOrientation);
    QFETCH(bool, disablePaper);
    QFETCH(bool, disablePrinter);
    QFETCH(qint32, units);
    QFETCH(qint32, owner);
    QFETCH(qint32, flagsArgument);
    QFETCH(quint32, expectedFlags);

    // Holds a copy, since the record is only lent to the handler for the call. It stays empty if
    // the handler never runs, which the later check on it reports before any field is read.
    std::optional<PAGESETUPDLG> seen;
    (*m_fake)->onPageSetupDlg = [&](PAGESETUPDLG &record) { seen = record; return 0; };

    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.DisableMargins = disableMargins;
    options.DisableOrientation = disableOrientation;
    options.DisablePaper = disablePaper;
    options.DisablePrinter = disablePrinter;
    options.Units = units;
    options.Owner = owner;
    options.flags = flagsArgument;
    QVERIFY(!dialog.VBPageSetupDlg(options));

    QVERIFY(seen);
    QCOMPARE(hex(seen->Flags), hex(expectedFlags));
    // The size of the 32-bit Windows structure, written as a number so that the result doesn't
    // depend on the pointer size of the build.
    QCOMPARE(seen->lStructSize, 84u);
    QCOMPARE(seen->hwndOwner, owner);
    QCOMPARE(marginsOf(*seen), Margins{});
    QCOMPARE(seen->hDevMode, 0);
    QCOMPARE(seen->hDevNames, 0);
    QCOMPARE(options.flags, flagsArgument);
    QCOMPARE(options.Units, units);
}

void tst_CommonDialogPageSetup::marginsAreScaled_data()
{
    QTest::addColumn<qint32>("units");
    QTest::addColumn<Margins>("margins");
    QTest::addColumn<Margins>("expected");

    // Whole inches become thousandths (times 1000) and whole millimetres become hundredths (times
    // 100).
    QTest::newRow("left 1 inch") << 0 << Margins{ 1, 0, 0, 0, 0, 0, 0, 0 }
                                 << Margins{ 1000, 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("left 25 mm") << 1 << Margins{ 25, 0, 0, 0, 0, 0, 0, 0 }
                                << Margins{ 2500, 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("each margin in its own field, inches")
        << 0 << Margins{ 1, 2, 3, 4, 5, 6, 7, 8 }
        << Margins{ 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000 };
    QTest::newRow("each margin in its own field, millimetres")
        << -1 << Margins{ -1, 2, 3, 4, 5, 6, 7, 8 }
        << Margins{ -100, 200, 300, 400, 500, 600, 700, 800 };
    // 2147483 * 1000 = 2147483000, which is 647 below the 32-bit maximum. One inch more no longer
    // fits, as the overflow test shows.
    QTest::newRow("largest inch margin that fits")
        << 0 << Margins{ 2147483, 0, 0, 0, 0, 0, 0, -2147483 }
        << Margins{ 2147483000, 0, 0, 0, 0, 0, 0, -2147483000 };
}

void tst_CommonDialogPageSetup::marginsAreScaled()
{
    QFETCH(qint32, units);
    QFETCH(Margins, margins);
    QFETCH(Margins, expected);

    std::optional<PAGESETUPDLG> seen;
    (*m_fake)->onPageSetupDlg = [&](PAGESETUPDLG &record) { seen = record; return 1; };

    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.Units = units;
    setMargins(options, margins);
    QVERIFY(dialog.VBPageSetupDlg(options));

    QVERIFY(seen);
    QCOMPARE(marginsOf(*seen), expected);
    // A dialog that hands the margins back untouched gives the caller's own.
    QCOMPARE(marginsOf(options), margins);
}

void tst_CommonDialogPageSetup::marginOverflowRaisesBeforeTheDialog_data()
{
    QTest::addColumn<qint32>("units");
    QTest::addColumn<Margins>("margins");

    // 2147484 * 1000 = 2147484000, above the maximum of 2147483647.
    QTest::newRow("left 2,147,484 inches") << 0 << Margins{ 2147484, 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("top -2,147,484 inches") << 0 << Margins{ 0, 0, 0, 0, -2147484, 0, 0, 0 };
    // 21474837 * 100 = 2147483700, just 53 too many. It sits in the last field, so the earlier
    // seven must have been scaled without trouble.
    QTest::newRow("smallest bottom 21,474,837 mm") << 1 << Margins{ 0, 0, 0, 0, 0, 0, 0, 21474837 };
}

void tst_CommonDialogPageSetup::marginOverflowRaisesBeforeTheDialog()
{
    QFETCH(qint32, units);
    QFETCH(Margins, margins);

    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.Units = units;
    setMargins(options, margins);
    try {
        dialog.VBPageSetupDlg(options);
        // QFAIL records the failure and returns from the test, so the catch below can't mistake it
        // for the expected error.
        QFAIL("no overflow error");
    } catch (const Runtime::RuntimeError &error) {
        QCOMPARE(error.number(), Runtime::ErrOverflow);
    }
    // The error has to come before the platform is called, and the caller's margins must be left
    // as they were.
    QCOMPARE((*m_fake)->pageSetupCalls, 0);
    QCOMPARE(marginsOf(options), margins);
}

void tst_CommonDialogPageSetup::marginsComeBackRoundedHalfToEven_data()
{
    QTest::addColumn<qint32>("units");
    QTest::addColumn<qint32>("returned");
    QTest::addColumn<qint32>("expected");

    // Ties go to the even neighbour: 1.5 and 2.5 both become 2, and 3.5 becomes 4. Rounding halves
    // upward would give 3 for 2500.
    QTest::newRow("1500 thousandths is 2 inches") << 0 << 1500 << 2;
    QTest::newRow("2500 thousandths is 2 inches") << 0 << 2500 << 2;
    QTest::newRow("750 thousandths is 1 inch") << 0 << 750 << 1;
    QTest::newRow("400 thousandths is 0 inches") << 0 << 400 << 0;
    QTest::newRow("-1500 thousandths is -2 inches") << 0 << -1500 << -2;
    QTest::newRow("250 hundredths is 2 mm") << 1 << 250 << 2;
    QTest::newRow("350 hundredths is 4 mm") << 1 << 350 << 4;
    // 2147483647 / 100 = 21474836.47, which rounds down; the conversion must not overflow on its
    // way there.
    QTest::newRow("largest 32-bit value in hundredths") << 1 << 2147483647 << 21474836;
}

void tst_CommonDialogPageSetup::marginsComeBackRoundedHalfToEven()
{
    QFETCH(qint32, units);
    QFETCH(qint32, returned);
    QFETCH(qint32, expected);

    (*m_fake)->onPageSetupDlg = [&](PAGESETUPDLG &record) {
        // The same value goes into all eight fields, so minimum margins must be rounded like the
        // others.
        setMargins(record, all(returned));
        return 1;
    };
    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.Units = units;
    QVERIFY(dialog.VBPageSetupDlg(options));
    QCOMPARE(marginsOf(options), all(expected));
}

void tst_CommonDialogPageSetup::acceptedSettingsComeBack()
{
    (*m_fake)->onPageSetupDlg = [](PAGESETUPDLG &record) {
        // This handler runs for both calls below and allocates a new block each time, because the
        // block from the first call is released after use.
        record.hDevMode = devModeBlock(DMPAPER_A4, DMORIENT_LANDSCAPE, DMRES_MEDIUM, 4);
        return 1;
    };
    CommonDialog dialog;
    // An earlier dialog left both fields set; this one clears them and keeps them 0.
    (*m_fake)->onPrintDlg = [](PRINTDLG &) { return 7; };
    (*m_fake)->extendedError = CDERR_DIALOGFAILURE;
    qint32 hdc = 0;
    dialog.VBPrintDlg(hdc);
    QCOMPARE(dialog.APIReturn(), 7);

    FullPrinter printer;
    CommonDialog::PageSetupOptions options;
    options.Printer = &printer;
    QVERIFY(dialog.VBPageSetupDlg(options));

    // These are the numbers behind the DEVMODE constants: A4 is 9, landscape is 2 and medium
    // quality is -3.
    QCOMPARE(options.PaperSize, 9);
    QCOMPARE(options.Orientation, 2);
    QCOMPARE(options.PrintQuality, -3);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    QCOMPARE(printer.m_copies, 4);
    QCOMPARE(printer.m_orientation, 2);
    QCOMPARE(printer.m_paperSize, 9);
    QCOMPARE(printer.m_printQuality, -3);

    // Without a printer object the outputs are filled all the same.
    options = {};
    QVERIFY(dialog.VBPageSetupDlg(options));
    QCOMPARE(options.PaperSize, 9);
    QCOMPARE(options.Orientation, 2);
    QCOMPARE(options.PrintQuality, -3);
}

void tst_CommonDialogPageSetup::cancelWritesNothing_data()
{
    QTest::addColumn<qint32>("result");

    QTest::newRow("cancel") << 0;
    // Only the low 16 bits of the result count. 0x10000 is nonzero as a 32-bit number, but its low
    // half is 0, so it must be treated as a cancel.
    QTest::newRow("0x10000 is 0 in 16 bits") << 0x10000;
}

void tst_CommonDialogPageSetup::cancelWritesNothing()
{
    QFETCH(qint32, result);

    (*m_fake)->onPageSetupDlg = [&](PAGESETUPDLG &record) {
        // The handler changes margins and settings before it reports the cancel, so the test would
        // notice if any of them were copied back.
        setMargins(record, all(9000));
        record.hDevMode = devModeBlock(DMPAPER_A4, DMORIENT_LANDSCAPE, DMRES_HIGH, 2);
        return result;
    };
    (*m_fake)->extendedError = CDERR_INITIALIZATION;

    CommonDialog dialog;
    FullPrinter printer;
    CommonDialog::PageSetupOptions options;
    // Eight different values, plus 70 to 72 below, so that an overwritten or swapped field can't
    // match by chance.
    const Margins margins{ 1, 2, 3, 4, 5, 6, 7, 8 };
    setMargins(options, margins);
    options.PaperSize = 70;
    options.Orientation = 71;
    options.PrintQuality = 72;
    options.Printer = &printer;
    QVERIFY(!dialog.VBPageSetupDlg(options));

    QCOMPARE(marginsOf(options), margins);
    QCOMPARE(options.PaperSize, 70);
    QCOMPARE(options.Orientation, 71);
    QCOMPARE(options.PrintQuality, 72);
    QCOMPARE(printer.m_copies, -99);
    QCOMPARE(dialog.APIReturn(), 0);
    // The fake platform holds CDERR_INITIALIZATION at this point, yet the dialog still reports 0:
    // page setup doesn't pass the platform's error on.
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_CommonDialogPageSetup::missingSettingsBlockLeavesSettingsAlone()
{
    (*m_fake)->onPageSetupDlg = [](PAGESETUPDLG &record) {
        // hDevMode stays 0 while the dialog is accepted. Margins come from the record itself, so
        // 2000 thousandths still arrive as 2 inches, but there are no paper settings to copy.
        record.rtMargin.left = 2000;
        return 1;
    };
    CommonDialog dialog;
    FullPrinter printer;
    CommonDialog::PageSetupOptions options;
    options.PaperSize = 70;
    options.Printer = &printer;
    QVERIFY(dialog.VBPageSetupDlg(options));
    QCOMPARE(options.LeftMargin, 2);
    QCOMPARE(options.PaperSize, 70);
    // Orientation and PrintQuality aren't set in this test, so 1 and -1 are the values the options
    // start with.
    QCOMPARE(options.Orientation, 1);
    QCOMPARE(options.PrintQuality, -1);
    QCOMPARE(printer.m_copies, -99);
}

void tst_CommonDialogPageSetup::blocksAreReleasedAfterUse()
{
    // Both blocks must be released whether the dialog is accepted or cancelled. The handler
    // captures variables that live for one pass only, so it is installed again on each pass.
    for (const qint32 result : { 1, 0 }) {
        HandleValue devMode = 0;
        HandleValue devNames = 0;
        (*m_fake)->onPageSetupDlg = [&](PAGESETUPDLG &record) {
            record.hDevMode = devMode = devModeBlock(DMPAPER_LETTER, DMORIENT_PORTRAIT, 300, 1);
            record.hDevNames = devNames = GlobalAlloc(16);
            return result;
        };
        CommonDialog dialog;
        QCOMPARE(dialog.VBPageSetupDlg(), result == 1);
        // Locking a handle that has been freed gives null, which is how the test sees the release
        // from outside.
        QVERIFY2(!GlobalLock(devMode), "settings block still allocated");
        QVERIFY2(!GlobalLock(devNames), "names block still allocated");
    }
}

// QTEST_MAIN creates the application object before the tests run, which the dialogs need in order
// to start.
QTEST_MAIN(tst_CommonDialogPageSetup)
#include "tst_commondialog_pagesetup.moc"
