#include "commondialog.h"
#include "windowhandle.h"
#include "platform/devicecontext.h"
#include "platform/qtdialogplatform.h"
#include "platform/records_print.h"
#include "tst_printerobjects.h"
#include "tst_qttranslation.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace dlgapi;

// The print and page setup dialogs through the real Qt dialogs. Without a
// printer installed (as on a build machine) Qt offers a PDF file as the
// destination, and the dialogs run all the same.
class tst_QtPrintDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void wrongRecordSizeIsRefused();
    void printFlagsShapeTheDialog_data();
    void printFlagsShapeTheDialog();
    void acceptedPrintDialogGivesAPrinterToPaintOn();
    void pagesChosenInTheDialogComeBack();
    void cancelledPrintDialogWritesNothing();
    void ownerGoingAwayEndsThePrintDialogAsACancel();
    void ownerGoingAwayEndsThePageSetupAsACancel();
    void pageSetupMarginsRoundTrip_data();
    void pageSetupMarginsRoundTrip();
    void cancelledPageSetupWritesNothing();
    void disabledPageSetupPartsAreDisabledControls_data();
    void disabledPageSetupPartsAreDisabledControls();
    void titlesFollowQtTranslation_data();
    void titlesFollowQtTranslation();

private:
    // Runs `act` on the dialog once it is the active modal one.
    template <typename Dialog>
    void whenOpen(std::function<void(Dialog *)> act)
    {
        QTimer::singleShot(0, this, [act] {
            QTRY_VERIFY(qobject_cast<Dialog *>(QApplication::activeModalWidget()));
            act(qobject_cast<Dialog *>(QApplication::activeModalWidget()));
        });
    }

    // The choices through which a user picks page numbers, found as the user
    // reads them ("Pages from", "Pages"): the tests run untranslated.
    static QList<QRadioButton *> pageNumberChoices(QPrintDialog *dialog)
    {
        QList<QRadioButton *> choices;
        for (QRadioButton *radio : dialog->findChildren<QRadioButton *>()) {
            if (radio->text().remove(u'&').startsWith(u"Pages"))
                choices.append(radio);
        }
        return choices;
    }

    QTemporaryDir m_home;
    bool m_noPrinters = false;
};

void tst_QtPrintDialogs::initTestCase()
{
    // A file destination starts in the home folder; keep it in the sandbox.
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    m_noPrinters = QPrinterInfo::availablePrinterNames().isEmpty();
}

void tst_QtPrintDialogs::init()
{
    // Qt logs this for a page setup on a PDF file; ours is never one where a
    // printer is installed, and where none is the warning is ours to drop.
    QTest::failOnWarning("QPageSetupDialog: Cannot be used on non-native printers");
}

void tst_QtPrintDialogs::wrongRecordSizeIsRefused()
{
    // No dialog opens: nothing here would close it.
    QtDialogPlatform platform;
    PRINTDLG print;
    print.lStructSize = 64;
    print.Flags = PD_RETURNDC;
    QCOMPARE(platform.PrintDlg(print), 0);
    QCOMPARE(platform.CommDlgExtendedError(), CDERR_STRUCTSIZE);
    QCOMPARE(print.hDC, 0);

    PAGESETUPDLG pageSetup;
    pageSetup.lStructSize = 66;
    QCOMPARE(platform.PageSetupDlg(pageSetup), 0);
    QCOMPARE(platform.CommDlgExtendedError(), CDERR_STRUCTSIZE);
    QCOMPARE(pageSetup.hDevMode, 0);
}

void tst_QtPrintDialogs::printFlagsShapeTheDialog_data()
{
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<quint16>("fromPage");
    QTest::addColumn<quint16>("toPage");
    QTest::addColumn<bool>("pageRangeOffered");
    QTest::addColumn<bool>("selectionOffered");
    QTest::addColumn<bool>("fileOffered"); // always, when no printer is installed
    QTest::addColumn<int>("printRange");
    QTest::addColumn<bool>("collate");

    using u16 = quint16;
    const auto all = QAbstractPrintDialog::AllPages;
    QTest::newRow("wrapper defaults") << 0x1C0100u << u16(1) << u16(65535) << true << true << false << int(all)
                                      << false;
    QTest::newRow("no page numbers, no selection")
        << (0x1C0100u | PD_NOPAGENUMS | PD_NOSELECTION) << u16(1) << u16(65535) << false << false << false
        << int(all) << false;
    QTest::newRow("print to file shown and enabled")
        << 0x40100u << u16(1) << u16(65535) << true << true << true << int(all) << false;
    QTest::newRow("pages 2 to 5") << (0x1C0100u | PD_PAGENUMS) << u16(2) << u16(5) << true << true << false
                                  << int(QAbstractPrintDialog::PageRange) << false;
    QTest::newRow("selection") << (0x1C0100u | PD_SELECTION) << u16(1) << u16(65535) << true << true << false
                               << int(QAbstractPrintDialog::Selection) << false;
    QTest::newRow("selection asked but not offered")
        << (0x1C0100u | PD_SELECTION | PD_NOSELECTION) << u16(1) << u16(65535) << true << false << false
        << int(all) << false;
    QTest::newRow("collate") << (0x1C0100u | PD_COLLATE) << u16(1) << u16(65535) << true << true << false
                             << int(all) << true;
    QTest::newRow("first page after the last") << (0x1C0100u | PD_PAGENUMS) << u16(9) << u16(3) << true
                                               << true << false << int(QAbstractPrintDialog::PageRange)
                                               << false;
}

void tst_QtPrintDialogs::printFlagsShapeTheDialog()
{
    QFETCH(quint32, flags);
    QFETCH(quint16, fromPage);
    QFETCH(quint16, toPage);
    QFETCH(bool, pageRangeOffered);
    QFETCH(bool, selectionOffered);
    QFETCH(bool, fileOffered);
    QFETCH(int, printRange);
    QFETCH(bool, collate);

    QPrintDialog::PrintDialogOptions seenOptions;
    int seenRange = -1;
    int seenMin = 0, seenMax = 0, seenFrom = 0, seenTo = 0;
    bool seenCollate = false;
    QList<bool> pageChoicesEnabled;
    whenOpen<QPrintDialog>([&](QPrintDialog *dialog) {
        for (const QRadioButton *choice : pageNumberChoices(dialog))
            pageChoicesEnabled.append(choice->isEnabled());
        seenOptions = dialog->options();
        seenRange = dialog->printRange();
        seenMin = dialog->minPage();
        seenMax = dialog->maxPage();
        seenFrom = dialog->fromPage();
        seenTo = dialog->toPage();
        seenCollate = dialog->printer()->collateCopies();
        dialog->reject();
    });

    QtDialogPlatform platform;
    PRINTDLG record;
    record.lStructSize = PrintDlgRecordSize;
    record.Flags = flags;
    record.nFromPage = fromPage;
    record.nToPage = toPage;
    record.nMinPage = 1;
    record.nMaxPage = 65535;
    QCOMPARE(platform.PrintDlg(record), 0);
    QCOMPARE(platform.CommDlgExtendedError(), 0);

    QCOMPARE(seenOptions.testFlag(QAbstractPrintDialog::PrintPageRange), pageRangeOffered);
    // A choice not offered is a disabled control, not one whose range is
    // dropped. Offered, "Pages from" is enabled; Qt itself enables the "Pages"
    // list only for a printer that CUPS serves.
    QVERIFY(!pageChoicesEnabled.isEmpty());
    QCOMPARE(pageChoicesEnabled.contains(true), pageRangeOffered);
    QCOMPARE(seenOptions.testFlag(QAbstractPrintDialog::PrintSelection), selectionOffered);
    QCOMPARE(seenOptions.testFlag(QAbstractPrintDialog::PrintToFile), fileOffered || m_noPrinters);
    QCOMPARE(seenRange, printRange);
    QCOMPARE(seenMin, 1);
    QCOMPARE(seenMax, 65535);
    QCOMPARE(seenFrom, int(fromPage));
    QCOMPARE(seenTo, std::max<int>(fromPage, toPage));
    QCOMPARE(seenCollate, collate);
    // A cancelled dialog hands nothing back.
    QCOMPARE(record.Flags, flags);
    QCOMPARE(record.hDC, 0);
    QCOMPARE(record.hDevMode, 0);
}

void tst_QtPrintDialogs::acceptedPrintDialogGivesAPrinterToPaintOn()
{
    FullPrinter target;
    CommonDialog dialog;
    CommonDialog::PrintDlgOptions options;
    options.PrintRange = 1;
    options.FromPage = 2;
    options.ToPage = 4;
    options.Collate = true;
    options.Printer = &target;
    whenOpen<QPrintDialog>([](QPrintDialog *printDialog) { printDialog->accept(); });
    qint32 hdc = 0;
    QVERIFY(dialog.VBPrintDlg(hdc, options));

    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(options.PrintRange, 1);
    QCOMPARE(options.FromPage, 2);
    QCOMPARE(options.ToPage, 4);
    QCOMPARE(options.Copies, 1);
    QCOMPARE(options.Collate, true);
    QPrinter *printer = printerFromDC(hdc);
    QVERIFY(printer);
    QCOMPARE(options.PrintToFile, printer->outputFormat() == QPrinter::PdfFormat);
    QCOMPARE(target.m_copies, 1);
    QCOMPARE(target.m_orientation, 1);
    QCOMPARE(target.m_paperSize, printer->pageLayout().pageSize().windowsId());
    QCOMPARE(target.m_printQuality, printer->resolution());

    // The caller paints on the printer the handle names, then ends it.
    const QString file = m_home.filePath(QStringLiteral("linha.pdf"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    QPainter painter;
    QVERIFY(painter.begin(printer));
    painter.drawLine(QPointF(0, 0), QPointF(printer->width(), printer->height()));
    QVERIFY(painter.end());
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(deletePrinterDC(hdc));
}

void tst_QtPrintDialogs::pagesChosenInTheDialogComeBack()
{
    whenOpen<QPrintDialog>([](QPrintDialog *printDialog) {
        for (QRadioButton *choice : pageNumberChoices(printDialog)) {
            if (choice->text().remove(u'&') == u"Pages from")
                choice->click();
        }
        printDialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(2);
        printDialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(3);
        printDialog->accept();
    });
    CommonDialog dialog;
    CommonDialog::PrintDlgOptions options;
    qint32 hdc = 0;
    QVERIFY(dialog.VBPrintDlg(hdc, options));
    QCOMPARE(options.PrintRange, 1);
    QCOMPARE(options.FromPage, 2);
    QCOMPARE(options.ToPage, 3);
    QVERIFY(deletePrinterDC(hdc));
}

void tst_QtPrintDialogs::cancelledPrintDialogWritesNothing()
{
    CommonDialog dialog;
    whenOpen<QPrintDialog>([](QPrintDialog *printDialog) { printDialog->reject(); });
    CommonDialog::PrintDlgOptions options;
    options.Copies = 8;
    qint32 hdc = 77;
    QVERIFY(!dialog.VBPrintDlg(hdc, options));
    QCOMPARE(hdc, 77);
    QCOMPARE(options.Copies, 8);
    QCOMPARE(options.ToPage, -1);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_QtPrintDialogs::ownerGoingAwayEndsThePrintDialogAsACancel()
{
    auto *owner = new QWidget;
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));
    QWidget *parentSeen = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    whenOpen<QPrintDialog>([&](QPrintDialog *printDialog) {
        parentSeen = printDialog->parentWidget();
        modality = printDialog->windowModality();
        delete owner;
    });

    CommonDialog dialog;
    CommonDialog::PrintDlgOptions options;
    options.Owner = Runtime::handleOf(owner);
    qint32 hdc = 0;
    QWidget *const expectedParent = owner;
    QVERIFY(!dialog.VBPrintDlg(hdc, options));
    QCOMPARE(parentSeen, expectedParent);
    QCOMPARE(modality, Qt::WindowModal);
    QCOMPARE(hdc, 0);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_QtPrintDialogs::ownerGoingAwayEndsThePageSetupAsACancel()
{
    auto *owner = new QWidget;
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));
    QWidget *parentSeen = nullptr;
    whenOpen<QPageSetupDialog>([&](QPageSetupDialog *pageSetup) {
        parentSeen = pageSetup->parentWidget();
        delete owner;
    });

    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.Owner = Runtime::handleOf(owner);
    options.LeftMargin = 2;
    QWidget *const expectedParent = owner;
    QVERIFY(!dialog.VBPageSetupDlg(options));
    QCOMPARE(parentSeen, expectedParent);
    QCOMPARE(options.LeftMargin, 2);
    QCOMPARE(options.PaperSize, 1);
}

void tst_QtPrintDialogs::pageSetupMarginsRoundTrip_data()
{
    QTest::addColumn<qint32>("units");
    QTest::addColumn<qint32>("margin");
    QTest::addColumn<qint32>("minimum");
    QTest::addColumn<double>("shownMillimetres");
    QTest::addColumn<qint32>("expectedMargin");

    QTest::newRow("1 inch") << 0 << 1 << 0 << 25.4 << 1;
    QTest::newRow("25 mm") << 1 << 25 << 0 << 25.0 << 25;
    QTest::newRow("the minimum raises a smaller margin") << 0 << 0 << 1 << 25.4 << 1;
}

void tst_QtPrintDialogs::pageSetupMarginsRoundTrip()
{
    QFETCH(qint32, units);
    QFETCH(qint32, margin);
    QFETCH(qint32, minimum);
    QFETCH(double, shownMillimetres);
    QFETCH(qint32, expectedMargin);

    QMarginsF shown;
    whenOpen<QPageSetupDialog>([&](QPageSetupDialog *pageSetup) {
        shown = pageSetup->printer()->pageLayout().margins(QPageLayout::Millimeter);
        pageSetup->accept();
    });

    FullPrinter target;
    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.Units = units;
    options.LeftMargin = options.TopMargin = options.RightMargin = options.BottomMargin = margin;
    options.MinLeftMargin = options.MinTopMargin = options.MinRightMargin = options.MinBottomMargin = minimum;
    options.Printer = &target;
    QVERIFY(dialog.VBPageSetupDlg(options));

    QVERIFY2(qAbs(shown.left() - shownMillimetres) < 0.01, qPrintable(QString::number(shown.left())));
    QVERIFY2(qAbs(shown.bottom() - shownMillimetres) < 0.01, qPrintable(QString::number(shown.bottom())));
    for (const qint32 value : { options.LeftMargin, options.TopMargin, options.RightMargin, options.BottomMargin })
        QCOMPARE(value, expectedMargin);
    for (const qint32 value : { options.MinLeftMargin, options.MinTopMargin, options.MinRightMargin,
                                options.MinBottomMargin })
        QCOMPARE(value, minimum);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(options.Orientation, 1);
    QVERIFY(options.PaperSize > 0);
    QVERIFY(options.PrintQuality > 0);
    QCOMPARE(target.m_paperSize, options.PaperSize);
    QCOMPARE(target.m_copies, 1);
}

void tst_QtPrintDialogs::cancelledPageSetupWritesNothing()
{
    whenOpen<QPageSetupDialog>([](QPageSetupDialog *pageSetup) { pageSetup->reject(); });

    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.LeftMargin = 3;
    options.PaperSize = 70;
    QVERIFY(!dialog.VBPageSetupDlg(options));
    QCOMPARE(options.LeftMargin, 3);
    QCOMPARE(options.PaperSize, 70);
    QCOMPARE(options.Orientation, 1);
    QCOMPARE(options.PrintQuality, -1);
}

void tst_QtPrintDialogs::disabledPageSetupPartsAreDisabledControls_data()
{
    QTest::addColumn<bool>("margins");
    QTest::addColumn<bool>("orientation");
    QTest::addColumn<bool>("paper");

    QTest::newRow("nothing disabled") << false << false << false;
    QTest::newRow("margins") << true << false << false;
    QTest::newRow("orientation") << false << true << false;
    QTest::newRow("paper") << false << false << true;
    QTest::newRow("all three") << true << true << true;
}

void tst_QtPrintDialogs::disabledPageSetupPartsAreDisabledControls()
{
    QFETCH(bool, margins);
    QFETCH(bool, orientation);
    QFETCH(bool, paper);

    // Each part by the controls a user would reach for, in Qt's own form.
    struct Seen
    {
        QList<bool> margins, orientation, paper;
        bool units = false;
    } seen;
    whenOpen<QPageSetupDialog>([&seen](QPageSetupDialog *pageSetup) {
        const auto enabled = [pageSetup](const char *name) {
            const QWidget *control = pageSetup->findChild<QWidget *>(QLatin1StringView(name));
            return control && control->isEnabled();
        };
        for (const char *name : { "topMargin", "leftMargin", "rightMargin", "bottomMargin" })
            seen.margins.append(enabled(name));
        for (const char *name : { "portrait", "landscape" })
            seen.orientation.append(enabled(name));
        seen.paper.append(enabled("pageSizeCombo"));
        seen.units = enabled("unitCombo");
        pageSetup->accept();
    });

    CommonDialog dialog;
    CommonDialog::PageSetupOptions options;
    options.DisableMargins = margins;
    options.DisableOrientation = orientation;
    options.DisablePaper = paper;
    options.Units = 1;
    options.LeftMargin = options.TopMargin = options.RightMargin = options.BottomMargin = 20;
    QVERIFY(dialog.VBPageSetupDlg(options));

    QCOMPARE(seen.margins, QList<bool>(4, !margins));
    QCOMPARE(seen.orientation, QList<bool>(2, !orientation));
    QCOMPARE(seen.paper, QList<bool>(1, !paper));
    QVERIFY(seen.units); // only how the margins read, no part of the setup
    QCOMPARE(options.LeftMargin, 20);
    QCOMPARE(options.Orientation, 1);
}

void tst_QtPrintDialogs::titlesFollowQtTranslation_data()
{
    QTest::addColumn<bool>("pageSetup");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");

    // The contexts under which Qt's own dialogs look their titles up.
    QTest::newRow("print") << false << QStringLiteral("QPrintDialog") << QStringLiteral("Print");
    QTest::newRow("page setup") << true << QStringLiteral("QPrintPreviewDialog") << QStringLiteral("Page Setup");
}

void tst_QtPrintDialogs::titlesFollowQtTranslation()
{
    QFETCH(bool, pageSetup);
    QFETCH(QString, context);
    QFETCH(QString, english);

    const QtTranslation portuguese;
    QVERIFY2(portuguese.installed(), "qtbase_pt_BR not found (Debian: qt6-translations-l10n)");
    const QString expected = QCoreApplication::translate(qPrintable(context), qPrintable(english));
    QVERIFY2(expected != english, qPrintable(expected));

    QString title;
    CommonDialog dialog;
    if (pageSetup) {
        whenOpen<QPageSetupDialog>([&](QPageSetupDialog *shown) {
            title = shown->windowTitle();
            shown->reject();
        });
            QVERIFY(!dialog.VBPageSetupDlg());
    } else {
        whenOpen<QPrintDialog>([&](QPrintDialog *shown) {
            title = shown->windowTitle();
            shown->reject();
        });
        qint32 hdc = 0;
        QVERIFY(!dialog.VBPrintDlg(hdc));
    }
    QCOMPARE(title, expected);
}

QTEST_MAIN(tst_QtPrintDialogs)
#include "tst_qtprintdialogs.moc"
