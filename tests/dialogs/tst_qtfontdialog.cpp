#include "commondialog.h"
#include "windowhandle.h"
#include "fontdisp.h"
#include "platform/records_font.h"
#include "tst_qttranslation.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString Sans = QStringLiteral("DejaVu Sans");
const QString Serif = QStringLiteral("DejaVu Serif");

// A font as a user picks it in the dialog: the family's own style for the
// weight and slant, so that the dialog selects that very style.
QFont pickable(const QString &family, int pointSize, bool bold, bool italic, bool underline)
{
    QFont font(family, pointSize, bold ? QFont::Bold : QFont::Normal, italic);
    font.setStyleName(QFontInfo(font).styleName());
    font.setUnderline(underline);
    return font;
}

} // namespace

// The font chooser through the real Qt dialog, driven as a user would.
class tst_QtFontDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void ownedDialogIsModalToItsOwner();
    void ownerGoingAwayEndsTheDialogAsACancel();
    void limitsThatHoldNoSizeFailUnshown();
    void titleFollowsQtTranslation();

private:
    // Runs `act` on the dialog once it is the active modal dialog.
    void whenDialogOpens(std::function<void(QFontDialog *)> act)
    {
        QTimer::singleShot(0, this, [act] {
            QTRY_VERIFY(qobject_cast<QFontDialog *>(QApplication::activeModalWidget()));
            act(qobject_cast<QFontDialog *>(QApplication::activeModalWidget()));
        });
    }
};

void tst_QtFontDialog::initTestCase()
{
    const QStringList families = QFontDatabase::families();
    if (!families.contains(Sans) || !families.contains(Serif))
        QSKIP("needs the DejaVu Sans and DejaVu Serif fonts");
}

void tst_QtFontDialog::roundTrip_data()
{
    QTest::addColumn<double>("initialSize");
    QTest::addColumn<qint32>("color");
    QTest::addColumn<qint32>("minSize");
    QTest::addColumn<qint32>("maxSize");
    QTest::addColumn<int>("expectedOpenSize");
    // What the user does: pick (family, size, bold, italic, underline), or
    // leave the dialog as it opened when family is empty; then OK or cancel.
    QTest::addColumn<QString>("pickFamily");
    QTest::addColumn<int>("pickSize");
    QTest::addColumn<bool>("pickBold");
    QTest::addColumn<bool>("pickItalic");
    QTest::addColumn<bool>("pickUnderline");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<qint64>("expectedSizeTicks");
    QTest::addColumn<bool>("expectedBold");
    QTest::addColumn<bool>("expectedItalic");
    QTest::addColumn<bool>("expectedUnderline");

    // A colour asks for the effects, so the underline counts.
    QTest::newRow("accepted with another face, size and style")
        << 10.0 << 0xFF << 0 << 0 << 10
        << Serif << 14 << true << true << true << true
        << Serif << qint64(140000) << true << true << true;
    QTest::newRow("accepted as it opened: regular stays regular")
        << 10.0 << 0 << 0 << 0 << 10
        << QString() << 0 << false << false << false << true
        << Sans << qint64(100000) << false << false << false;
    QTest::newRow("accepted as it opened: fractional size kept")
        << 8.5 << 0 << 0 << 0 << 9
        << QString() << 0 << false << false << false << true
        << Sans << qint64(85000) << false << false << false;
    QTest::newRow("effects not offered: underline ticked is ignored")
        << 10.0 << 0 << 0 << 0 << 10
        << Sans << 10 << false << false << true << true
        << Sans << qint64(100000) << false << false << false;
    QTest::newRow("beyond the dialog's sizes: opens and comes back at its largest")
        << 1000.0 << 0 << 0 << 0 << 512
        << QString() << 0 << false << false << false << true
        << Sans << qint64(5120000) << false << false << false;
    QTest::newRow("limited: opens at the smallest, smaller comes back at it")
        << 10.0 << 0 << 12 << 20 << 12
        << Sans << 8 << false << false << false << true
        << Sans << qint64(120000) << false << false << false;
    QTest::newRow("limited: larger comes back at the largest")
        << 10.0 << 0 << 0 << 11 << 10
        << Sans << 16 << false << false << false << true
        << Sans << qint64(110000) << false << false << false;
    QTest::newRow("smallest only: no largest")
        << 10.0 << 0 << 8 << 0 << 10
        << Sans << 30 << false << false << false << true
        << Sans << qint64(300000) << false << false << false;
    QTest::newRow("cancelled: font untouched")
        << 10.0 << 0xFF << 0 << 0 << 10
        << Serif << 14 << true << true << true << false
        << Sans << qint64(100000) << false << false << false;
}

void tst_QtFontDialog::roundTrip()
{
    QFETCH(double, initialSize);
    QFETCH(qint32, color);
    QFETCH(qint32, minSize);
    QFETCH(qint32, maxSize);
    QFETCH(int, expectedOpenSize);
    QFETCH(QString, pickFamily);
    QFETCH(int, pickSize);
    QFETCH(bool, pickBold);
    QFETCH(bool, pickItalic);
    QFETCH(bool, pickUnderline);
    QFETCH(bool, accept);
    QFETCH(QString, expectedName);
    QFETCH(qint64, expectedSizeTicks);
    QFETCH(bool, expectedBold);
    QFETCH(bool, expectedItalic);
    QFETCH(bool, expectedUnderline);

    QFont initial(Sans);
    initial.setPointSizeF(initialSize);
    StdFont font(initial);

    QFont opened;
    QFont picked;
    whenDialogOpens([&](QFontDialog *dialog) {
        opened = dialog->currentFont();
        if (!pickFamily.isEmpty())
            dialog->setCurrentFont(pickable(pickFamily, pickSize, pickBold, pickItalic, pickUnderline));
        picked = dialog->currentFont();
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });

    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.Color = color;
    options.MinSize = minSize;
    options.MaxSize = maxSize;
    QCOMPARE(dialog.VBChooseFont(&font, options), accept);

    QCOMPARE(opened.family(), Sans);
    QCOMPARE(opened.pointSize(), expectedOpenSize);
    QVERIFY(!opened.italic());
    QCOMPARE(opened.weight(), QFont::Normal);
    if (!pickFamily.isEmpty()) { // the dialog took the pick as asked
        QCOMPARE(picked.family(), pickFamily);
        QCOMPARE(picked.pointSize(), pickSize);
        QCOMPARE(picked.bold(), pickBold);
        QCOMPARE(picked.italic(), pickItalic);
    }

    QCOMPARE(dialog.APIReturn(), accept ? 1 : 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    QCOMPARE(options.Color, color); // Qt's dialog has no colour
    QCOMPARE(font.Name(), expectedName);
    QCOMPARE(font.Size().ticks, expectedSizeTicks);
    QCOMPARE(font.Bold(), expectedBold);
    QCOMPARE(font.Italic(), expectedItalic);
    QCOMPARE(font.Underline(), expectedUnderline);
    QVERIFY(!font.Strikethrough());
}

void tst_QtFontDialog::ownedDialogIsModalToItsOwner()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QWidget *parentSeen = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    whenDialogOpens([&](QFontDialog *dialog) {
        parentSeen = dialog->parentWidget();
        modality = dialog->windowModality();
        dialog->accept();
    });

    StdFont font(QFont(Sans, 10));
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.Owner = Runtime::handleOf(&owner);
    QVERIFY(dialog.VBChooseFont(&font, options));
    QCOMPARE(parentSeen, &owner);
    QCOMPARE(modality, Qt::WindowModal);
}

void tst_QtFontDialog::ownerGoingAwayEndsTheDialogAsACancel()
{
    auto *owner = new QWidget;
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));

    whenDialogOpens([owner](QFontDialog *) { delete owner; });
    StdFont font(QFont(Sans, 10));
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.Owner = Runtime::handleOf(owner);
    QVERIFY(!dialog.VBChooseFont(&font, options));
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    QCOMPARE(font.font(), QFont(Sans, 10));
}

void tst_QtFontDialog::limitsThatHoldNoSizeFailUnshown()
{
    // Should the dialog show after all, this closes it so the test ends; it
    // lives only as long as the test.
    bool shown = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&shown] {
        if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    guard.start(0);

    StdFont font(QFont(Sans, 10));
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.MinSize = 20;
    options.MaxSize = 10;
    QVERIFY(!dialog.VBChooseFont(&font, options));
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), dlgapi::CFERR_MAXLESSTHANMIN);
    QVERIFY(!shown);
}

void tst_QtFontDialog::titleFollowsQtTranslation()
{
    const QtTranslation portuguese;
    QVERIFY2(portuguese.installed(), "qtbase_pt_BR not found (Debian: qt6-translations-l10n)");
    const QString expected = QFontDialog::tr("Select Font");
    QVERIFY2(expected != u"Select Font", qPrintable(expected));

    QString title;
    whenDialogOpens([&](QFontDialog *shown) {
        title = shown->windowTitle();
        shown->reject();
    });
    StdFont font;
    CommonDialog dialog;
    QVERIFY(!dialog.VBChooseFont(&font));
    QCOMPARE(title, expected);
}

QTEST_MAIN(tst_QtFontDialog)
#include "tst_qtfontdialog.moc"
