#include "commondialog.h"
#include "fakedialogplatform.h"

#include <QTest>

using namespace dlgapi;

class tst_CommonDialogColour : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fake = FakeDialogPlatform::install(); }
    void cleanup() { m_fake.reset(); }

    void recordFromOptions_data();
    void recordFromOptions();
    void confirmedColourComesBack();
    void cancelAndFailure_data();
    void cancelAndFailure();
    void extendedErrorSurvivesConfirmation();
    void customColoursLoadOnceFromSystemColours();
    void customColorIndexOutsideTableIsHarmless();
    void customColorWriteReachesTheChooser();
    void userCustomColoursAreKept();

private:
    std::unique_ptr<FakeDialogPlatform::Installation> m_fake;
};

void tst_CommonDialogColour::recordFromOptions_data()
{
    QTest::addColumn<bool>("anyColor");
    QTest::addColumn<bool>("fullOpen");
    QTest::addColumn<bool>("disableFullOpen");
    QTest::addColumn<qint32>("owner");
    QTest::addColumn<qint32>("flagsArgument");
    QTest::addColumn<quint32>("expectedFlags");
    QTest::addColumn<qint32>("expectedOwner");

    QTest::newRow("defaults") << true << false << false << -1 << 0 << 0x101u << 0;
    QTest::newRow("main window's call") << true << true << false << 0x4A0001 << 0 << 0x103u << 0x4A0001;
    QTest::newRow("solid colours only") << false << false << false << -1 << 0 << 0x81u << 0;
    QTest::newRow("solid, full open prevented") << false << false << true << -1 << 0 << 0x85u << 0;
    QTest::newRow("full open and prevented both reach the dialog") << true << true << true << -1 << 0 << 0x107u << 0;
    QTest::newRow("hook flag argument ignored") << true << false << false << -1 << 0x10 << 0x101u << 0;
    QTest::newRow("any flag argument ignored") << true << false << false << -1 << -1 << 0x101u << 0;
    QTest::newRow("owner 0 is no owner") << true << false << false << 0 << 0 << 0x101u << 0;
}

void tst_CommonDialogColour::recordFromOptions()
{
    QFETCH(bool, anyColor);
    QFETCH(bool, fullOpen);
    QFETCH(bool, disableFullOpen);
    QFETCH(qint32, owner);
    QFETCH(qint32, flagsArgument);
    QFETCH(quint32, expectedFlags);
    QFETCH(qint32, expectedOwner);

    CommonDialog dialog;
    qint32 colour = 33023;
    CommonDialog::ChooseColorOptions options;
    options.AnyColor = anyColor;
    options.FullOpen = fullOpen;
    options.DisableFullOpen = disableFullOpen;
    options.Owner = owner;
    options.flags = flagsArgument;
    dialog.VBChooseColor(colour, options);

    QVERIFY((*m_fake)->lastChooseColor);
    const CHOOSECOLOR &record = *(*m_fake)->lastChooseColor;
    QCOMPARE(record.lStructSize, 36u);
    QCOMPARE(QString::number(record.Flags, 16), QString::number(expectedFlags, 16));
    QCOMPARE(record.hwndOwner, expectedOwner);
    QCOMPARE(record.rgbResult, 33023);
    QCOMPARE(record.hInstance, 0);
    QCOMPARE(record.lCustData, 0);
    QCOMPARE(record.lpfnHook, 0);
    QCOMPARE(record.lpTemplateName, 0);
    QVERIFY(record.lpCustColors);
    QCOMPARE(options.flags, flagsArgument);
}

void tst_CommonDialogColour::confirmedColourComesBack()
{
    (*m_fake)->onChooseColor = [](CHOOSECOLOR &record) {
        record.rgbResult = 0x123456;
        return 1;
    };
    CommonDialog dialog;
    qint32 colour = 0;
    QVERIFY(dialog.VBChooseColor(colour));
    QCOMPARE(colour, 0x123456);
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_CommonDialogColour::cancelAndFailure_data()
{
    QTest::addColumn<qint32>("result");
    QTest::addColumn<qint32>("extendedError");

    QTest::newRow("plain cancel") << 0 << 0;
    QTest::newRow("failure with a reason") << 0 << CDERR_DIALOGFAILURE;
    QTest::newRow("unexpected result") << 2 << CDERR_INITIALIZATION;
}

void tst_CommonDialogColour::cancelAndFailure()
{
    QFETCH(qint32, result);
    QFETCH(qint32, extendedError);

    (*m_fake)->onChooseColor = [result](CHOOSECOLOR &record) {
        record.rgbResult = 0xABCDEF; // a cancelled dialog's colour must not leak out
        return result;
    };
    (*m_fake)->extendedError = extendedError;
    CommonDialog dialog;
    qint32 colour = 33023;
    QVERIFY(!dialog.VBChooseColor(colour));
    QCOMPARE(colour, -1);
    QCOMPARE(dialog.APIReturn(), result);
    QCOMPARE(dialog.ExtendedError(), extendedError);
}

void tst_CommonDialogColour::extendedErrorSurvivesConfirmation()
{
    CommonDialog dialog;
    qint32 colour = 0;
    (*m_fake)->extendedError = CDERR_DIALOGFAILURE;
    QVERIFY(!dialog.VBChooseColor(colour));

    (*m_fake)->extendedError = 0;
    (*m_fake)->onChooseColor = [](CHOOSECOLOR &) { return 1; };
    colour = 255;
    QVERIFY(dialog.VBChooseColor(colour));
    QCOMPARE(colour, 255);
    QCOMPARE(dialog.ExtendedError(), CDERR_DIALOGFAILURE);
}

void tst_CommonDialogColour::customColoursLoadOnceFromSystemColours()
{
    CommonDialog dialog;
    QCOMPARE(dialog.CustomColor(0), (*m_fake)->sysColors[0]);
    QCOMPARE(dialog.CustomColor(15), (*m_fake)->sysColors[15]);
    QCOMPARE((*m_fake)->sysColorCalls, 16);

    // Loaded once: later changes of the system colours are not seen.
    (*m_fake)->sysColors[3] = 0x00FF00;
    qint32 colour = 0;
    dialog.VBChooseColor(colour);
    QCOMPARE((*m_fake)->sysColorCalls, 16);
    QCOMPARE((*m_fake)->lastCustomColors[3], 0x040404);
}

void tst_CommonDialogColour::customColorIndexOutsideTableIsHarmless()
{
    CommonDialog dialog;
    QCOMPARE(dialog.CustomColor(16), -1);
    QCOMPARE((*m_fake)->sysColorCalls, 16); // the table is loaded all the same
    QCOMPARE(dialog.CustomColor(-1), -1);
    dialog.setCustomColor(16, 0x111111);
    dialog.setCustomColor(-1, 0x111111);
    for (qint16 i = 0; i < 16; ++i)
        QCOMPARE(dialog.CustomColor(i), (*m_fake)->sysColors[size_t(i)]);
}

void tst_CommonDialogColour::customColorWriteReachesTheChooser()
{
    CommonDialog dialog;
    dialog.setCustomColor(2, 0x00FF80);
    QCOMPARE((*m_fake)->sysColorCalls, 16);
    qint32 colour = 0;
    dialog.VBChooseColor(colour);
    QCOMPARE((*m_fake)->lastCustomColors[2], 0x00FF80);
    QCOMPARE((*m_fake)->lastCustomColors[1], (*m_fake)->sysColors[1]);
}

void tst_CommonDialogColour::userCustomColoursAreKept()
{
    (*m_fake)->onChooseColor = [](CHOOSECOLOR &record) {
        record.lpCustColors[0] = 0x0000FF;
        record.lpCustColors[15] = 0xFF0000;
        return 0; // custom colours survive a cancel too
    };
    CommonDialog dialog;
    qint32 colour = 0;
    dialog.VBChooseColor(colour);
    QCOMPARE(dialog.CustomColor(0), 0x0000FF);
    QCOMPARE(dialog.CustomColor(15), 0xFF0000);

    (*m_fake)->onChooseColor = nullptr;
    dialog.VBChooseColor(colour);
    QCOMPARE((*m_fake)->lastCustomColors[0], 0x0000FF);
}

QTEST_MAIN(tst_CommonDialogColour)
#include "tst_commondialog_colour.moc"
