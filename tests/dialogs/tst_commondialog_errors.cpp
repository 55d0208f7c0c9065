#include "commondialog.h"
#include "runtimeerror.h"

#include <QTest>

struct CommonDialogTestAccess
{
    static void RaiseError(qint32 number) { CommonDialog::RaiseError(number); }
    static qint32 ObjectErrorNumber(qint32 number) { return CommonDialog::ObjectErrorNumber(number); }
};

class tst_CommonDialogErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void raiseError_data();
    void raiseError();
    void objectErrorNumberOrs_data();
    void objectErrorNumberOrs();
};

void tst_CommonDialogErrors::raiseError_data()
{
    QTest::addColumn<qint32>("number");
    QTest::addColumn<qint32>("raised");
    QTest::addColumn<QString>("source");

    const QString exe = QStringLiteral("tst_commondialog_errors");
    QTest::newRow("threshold passes through") << 1000 << 1000 << exe + QStringLiteral(".VBError");
    QTest::newRow("class's own error") << 1001 << qint32(0x800403E9u) << exe + QStringLiteral(".CommonDialog");
    QTest::newRow("zero") << 0 << 0 << exe + QStringLiteral(".VBError");
    QTest::newRow("negative") << -5 << -5 << exe + QStringLiteral(".VBError");
    QTest::newRow("overflow number") << 6 << 6 << exe + QStringLiteral(".VBError");
}

void tst_CommonDialogErrors::raiseError()
{
    QFETCH(qint32, number);
    QFETCH(qint32, raised);
    QFETCH(QString, source);

    try {
        CommonDialogTestAccess::RaiseError(number);
        QFAIL("RaiseError returned");
    } catch (const Runtime::RuntimeError &error) {
        QCOMPARE(error.number(), raised);
        QCOMPARE(error.source(), source);
        QVERIFY(error.description().isEmpty());
    }
}

void tst_CommonDialogErrors::objectErrorNumberOrs_data()
{
    QTest::addColumn<qint32>("number");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("small number") << 0x40001 << qint32(0x80040001u);
    QTest::newRow("already carries the base") << qint32(0x80040005u) << qint32(0x80040005u);
    QTest::newRow("1001") << 1001 << qint32(0x800403E9u);
    QTest::newRow("bits overlap the base") << 0x00050000 << qint32(0x80050000u);
}

void tst_CommonDialogErrors::objectErrorNumberOrs()
{
    QFETCH(qint32, number);
    QFETCH(qint32, expected);
    QCOMPARE(CommonDialogTestAccess::ObjectErrorNumber(number), expected);
}

QTEST_GUILESS_MAIN(tst_CommonDialogErrors)
#include "tst_commondialog_errors.moc"
