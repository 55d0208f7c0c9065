#include "commondialog.h"
#include "ownconfigfolder.h"
#include "windowhandle.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

// The colour chooser through the real Qt dialog, driven as a user would.
class tst_QtColorDialog : public QObject
{
    Q_OBJECT

public:
    // Qt keeps the chooser's custom colours in the user's settings.
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    void acceptedColourAndCustomColoursComeBack();
    void cancelGivesMinusOneAndNoError();
    void endedFromOutsideIsACancel_data();
    void endedFromOutsideIsACancel();

private:
    // Runs `act` on the chooser once it is the active modal dialog.
    void whenChooserOpens(std::function<void(QColorDialog *)> act)
    {
        QTimer::singleShot(0, this, [act] {
            QTRY_VERIFY(qobject_cast<QColorDialog *>(QApplication::activeModalWidget()));
            act(qobject_cast<QColorDialog *>(QApplication::activeModalWidget()));
        });
    }
};

void tst_QtColorDialog::acceptedColourAndCustomColoursComeBack()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    CommonDialog dialog;
    dialog.setCustomColor(0, 0x0000FF);
    QColor initial;
    QColor customSeen;
    QWidget *parentSeen = nullptr;
    bool qtsOwn = false;
    whenChooserOpens([&](QColorDialog *chooser) {
        qtsOwn = chooser->testOption(QColorDialog::DontUseNativeDialog);
        initial = chooser->currentColor();
        customSeen = QColorDialog::customColor(0);
        parentSeen = chooser->parentWidget();
        QColorDialog::setCustomColor(7, QColor(10, 20, 30)); // the user stores a custom colour
        chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
        chooser->accept();
    });

    qint32 colour = 33023;
    CommonDialog::ChooseColorOptions options;
    options.FullOpen = true;
    options.Owner = Runtime::handleOf(&owner);
    QVERIFY(dialog.VBChooseColor(colour, options));

    // A desktop's own chooser (GTK's, under its platform theme) takes no
    // custom colours and has no screen picker: the chooser is always Qt's.
    QVERIFY(qtsOwn);
    QCOMPARE(initial, QColor(255, 128, 0));
    QCOMPARE(customSeen, QColor(255, 0, 0));
    QCOMPARE(parentSeen, &owner);
    QCOMPARE(QString::number(colour, 16), QStringLiteral("563412"));
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.CustomColor(7), 0x1E140A);
    QCOMPARE(dialog.CustomColor(0), 0x0000FF);
}

void tst_QtColorDialog::cancelGivesMinusOneAndNoError()
{
    CommonDialog dialog;
    whenChooserOpens([](QColorDialog *chooser) { chooser->reject(); });
    qint32 colour = 255;
    QVERIFY(!dialog.VBChooseColor(colour));
    QCOMPARE(colour, -1);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_QtColorDialog::endedFromOutsideIsACancel_data()
{
    QTest::addColumn<bool>("ownerGoes"); // false: the chooser itself is deleted

    QTest::newRow("owner destroyed while open") << true;
    QTest::newRow("chooser destroyed while open") << false;
}

// Neither a crash nor a second delete of the chooser (the sanitizer tree
// sees both), and the call ends as a cancel.
void tst_QtColorDialog::endedFromOutsideIsACancel()
{
    QFETCH(bool, ownerGoes);
    QPointer<QWidget> owner = new QWidget;
    const auto release = qScopeGuard([&owner] { delete owner.data(); });
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));

    CommonDialog dialog;
    whenChooserOpens([&owner, ownerGoes](QColorDialog *chooser) {
        if (ownerGoes)
            delete owner.data();
        else
            delete chooser;
    });
    qint32 colour = 255;
    CommonDialog::ChooseColorOptions options;
    options.Owner = Runtime::handleOf(owner);
    QVERIFY(!dialog.VBChooseColor(colour, options));
    QCOMPARE(colour, -1);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    QCOMPARE(owner.isNull(), ownerGoes);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(tst_QtColorDialog)
#include "tst_qtcolordialog.moc"
