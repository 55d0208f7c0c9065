#include "commondialog.h"
#include "platform/records.h"

#include <QTest>

#include <functional>

// A program that calls the dialogs before it makes its QApplication. Qt
// would end the process at the first widget, printer or font; each dialog
// fails instead, as a dialog that could not start.
class tst_CommonDialogNoApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogsFailAsUninitialised_data();
    void dialogsFailAsUninitialised();
    void printerFontsGetNoDeviceContext();
};

using DialogCall = std::function<bool(CommonDialog &)>;
Q_DECLARE_METATYPE(DialogCall)

void tst_CommonDialogNoApplication::dialogsFailAsUninitialised_data()
{
    QTest::addColumn<DialogCall>("call");

    QTest::newRow("colour") << DialogCall([](CommonDialog &dialog) {
        qint32 colour = 255;
        return dialog.VBChooseColor(colour);
    });
    QTest::newRow("open") << DialogCall([](CommonDialog &dialog) {
        QString file;
        return dialog.VBGetOpenFileName(file);
    });
    QTest::newRow("save") << DialogCall([](CommonDialog &dialog) {
        QString file;
        return dialog.VBGetSaveFileName(file);
    });
    QTest::newRow("font") << DialogCall([](CommonDialog &dialog) {
        StdFont font;
        return dialog.VBChooseFont(&font);
    });
    QTest::newRow("print") << DialogCall([](CommonDialog &dialog) {
        qint32 hdc = 0;
        return dialog.VBPrintDlg(hdc);
    });
}

void tst_CommonDialogNoApplication::dialogsFailAsUninitialised()
{
    QFETCH(DialogCall, call);
    CommonDialog dialog;
    QVERIFY(!call(dialog));
    QCOMPARE(dialog.ExtendedError(), dlgapi::CDERR_INITIALIZATION);
}

void tst_CommonDialogNoApplication::printerFontsGetNoDeviceContext()
{
    StdFont font;
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.flags = 0x2; // printer fonts: the runtime's printer would be made
    QVERIFY(!dialog.VBChooseFont(&font, options));
    QCOMPARE(options.PrinterDC, 0);

    // The page setup dialog reports no reason, by its own rule.
    QVERIFY(!dialog.VBPageSetupDlg());
    QCOMPARE(dialog.ExtendedError(), 0);
}

QTEST_APPLESS_MAIN(tst_CommonDialogNoApplication)
#include "tst_commondialog_noapplication.moc"
