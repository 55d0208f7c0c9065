#include "bancada.h"
#include "moldura.h"

#include <QGroupBox>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>

// The window as built: its controls, places, texts, limits, focus order and
// whether every text can be read in the space it has.
class tst_FrmMainLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Config::limpa(); }

    void window();
    void controls_data();
    void controls();
    void textBoxes_data();
    void textBoxes();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void followsTheDesktopFont_data();
    void followsTheDesktopFont();
    void tabWalksTheOrderAndWrapsAround();
    void sliderKeys_data();
    void sliderKeys();
    void swatchTakesColoursAndRefusesTheRest_data();
    void swatchTakesColoursAndRefusesTheRest();
    void swatchPaintsItsColourAndClicksOnReleaseInside();
};

void tst_FrmMainLayout::window()
{
    Bancada b;
    QCOMPARE(b.form->windowTitle(), QStringLiteral("Mirelto..."));
    QVERIFY(b.form->isWindow());
    QCOMPARE(b.form->minimumSize(), QSize(290, 323));
    QCOMPARE(b.form->maximumSize(), QSize(290, 323));

    const Qt::WindowFlags flags = b.form->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QVERIFY(b.abre());
    b.form->resize(400, 500);
    QCOMPARE(b.form->size(), QSize(290, 323));

    const QPoint centre = b.form->screen()->availableGeometry().center();
    const QPoint seen = b.form->frameGeometry().center();
    QVERIFY2((seen - centre).manhattanLength() <= 30,
             qPrintable(QStringLiteral("centre %1,%2, window at %3,%4")
                            .arg(centre.x()).arg(centre.y()).arg(seen.x()).arg(seen.y())));
}

void tst_FrmMainLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("container");

    const auto row = [](const char *name, const char *kind, const char *container) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << QString::fromLatin1(container);
    };
    row("Frame1", "QGroupBox", "");
    row("txtCor", "QLineEdit", "Frame1");
    row("fraHex", "QGroupBox", "");
    row("txtHex", "QLineEdit", "fraHex");
    row("fraRGB", "QGroupBox", "");
    row("txtRGB(0)", "QLineEdit", "fraRGB");
    row("sldRGB(0)", "QSlider", "fraRGB");
    row("txtRGB(1)", "QLineEdit", "fraRGB");
    row("sldRGB(1)", "QSlider", "fraRGB");
    row("txtRGB(2)", "QLineEdit", "fraRGB");
    row("sldRGB(2)", "QSlider", "fraRGB");
    row("Frame2", "QGroupBox", "");
    row("picCor", "AmostraCor", "Frame2");
    row("cmdSeleciona", "QPushButton", "");
    row("cmdSair", "QPushButton", "");
    row("chkTopo", "QCheckBox", "");
    row("chkCopiaVlr", "QCheckBox", "");
}

void tst_FrmMainLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, container);

    Bancada b;
    const QList<QWidget *> found = b.form->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *control = found.first();
    QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
    const QWidget *expectedParent = container.isEmpty() ? b.form.get() : b.controle(container);
    QCOMPARE(control->parentWidget(), expectedParent);
    QVERIFY2(!control->accessibleName().isEmpty(), "every control is named for assistive tools");
}

void tst_FrmMainLayout::textBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("decimal") << "txtCor" << "" << 9 << "Valor decimal";
    QTest::newRow("hex") << "txtHex" << "" << 7 << "Valor hexadecimal";
    QTest::newRow("red") << "txtRGB(0)" << "0" << 3 << "Vermelho";
    QTest::newRow("green") << "txtRGB(1)" << "0" << 3 << "Verde";
    QTest::newRow("blue") << "txtRGB(2)" << "0" << 3 << "Azul";
}

void tst_FrmMainLayout::textBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, initialText);
    QFETCH(int, maxLength);
    QFETCH(QString, accessibleName);

    Bancada b; // created, not yet loaded
    QLineEdit *box = b.caixa(name);
    QVERIFY(box);
    QCOMPARE(box->text(), initialText);
    QCOMPARE(box->maxLength(), maxLength);
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(box->accessibleName(), accessibleName);

    // The limit holds for typing.
    QVERIFY(b.abre());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1234567890"));
    QCOMPARE(box->text().size(), maxLength);
}


namespace {

// The widest text each control can come to hold, by control name. The
// decimal box shows any 32-bit value the program writes; the hex box takes
// pasted lower case.
QList<std::pair<QString, QString>> textosMaisLongos(const QFont &font)
{
    const auto widest = [metrics = QFontMetrics(font)](const QString &alphabet, int count) {
        QChar best = alphabet.front();
        for (QChar c : alphabet) {
            if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(best))
                best = c;
        }
        return QString(count, best);
    };
    return {
        { "txtCor", widest(QStringLiteral("-0123456789"), 11) },
        { "txtHex", widest(QStringLiteral("#0123456789ABCDEFabcdef"), 7) },
        { "txtRGB(0)", widest(QStringLiteral("0123456789"), 3) },
        { "Frame2", "Resultado" },
        { "Frame1", "Valor" },
        { "fraHex", "Hexadecimal" },
        { "fraRGB", "RGB" },
        { "cmdSeleciona", "S&elecionar" },
        { "cmdSair", "Sai&r" },
        { "chkTopo", "Sempre &Visível" },
        { "chkCopiaVlr", "Auto &copiar valor" },
    };
}

// Why `longestText` cannot be read in full in `control`; empty when it can.
QString naoCabe(QWidget *control, const QString &longestText)
{
    const QFontMetrics metrics(control->font());
    const QSize text = metrics.size(Qt::TextShowMnemonic, longestText);
    QStyle *style = control->style();
    QRect room;

    if (auto *box = qobject_cast<QLineEdit *>(control)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        option.state |= QStyle::State_Sunken;
        // QLineEdit keeps 2 px left and right and 1 px above and below its text.
        room = style->subElementRect(QStyle::SE_LineEditContents, &option, box)
                   .marginsRemoved(box->textMargins())
                   .adjusted(2, 1, -2, -1);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        if (button->text() != longestText)
            return QStringLiteral("caption is \"%1\"").arg(button->text());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        if (check->text() != longestText)
            return QStringLiteral("caption is \"%1\"").arg(check->text());
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        if (check->sizeHint().width() > check->width())
            return QStringLiteral("needs %1 px, has %2").arg(check->sizeHint().width()).arg(check->width());
    } else if (auto *frame = qobject_cast<Moldura *>(control)) {
        if (frame->title() != longestText)
            return QStringLiteral("title is \"%1\"").arg(frame->title());
        room = frame->areaDoTitulo();
        if (!frame->rect().contains(room))
            return QStringLiteral("title runs out of the frame");
        // The title stays clear of the controls below it.
        for (const QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (room.bottom() >= child->y())
                return QStringLiteral("title overlaps %1").arg(child->objectName());
        }
    } else {
        return QString::fromLatin1(control->metaObject()->className());
    }

    if (text.width() > room.width() || text.height() > room.height() || !control->rect().contains(room))
        return QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
            .arg(longestText).arg(text.width()).arg(text.height()).arg(room.width()).arg(room.height());
    return QString();
}

// What is wrong with where the controls are: one outside its container (a
// frame, or the window's client area), two that overlap, a row of
// component boxes and sliders out of line. Empty when nothing is.
QStringList problemasDeLugar(const frmMain &form)
{
    QStringList problems;
    const QList<QWidget *> containers = { const_cast<frmMain *>(&form), form.findChild<QWidget *>("Frame1"),
                                          form.findChild<QWidget *>("fraHex"), form.findChild<QWidget *>("fraRGB"),
                                          form.findChild<QWidget *>("Frame2") };
    for (const QWidget *container : containers) {
        const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QWidget *a = children[i];
            if (a->objectName().isEmpty() || a->isWindow())
                continue;
            if (a->geometry().isEmpty() || !container->rect().contains(a->geometry()))
                problems << QStringLiteral("%1 is outside %2").arg(a->objectName(), container->objectName());
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QWidget *other = children[j];
                if (!other->objectName().isEmpty() && !other->isWindow() && a->geometry().intersects(other->geometry()))
                    problems << QStringLiteral("%1 overlaps %2").arg(a->objectName(), other->objectName());
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const QWidget *box = form.findChild<QWidget *>(QStringLiteral("txtRGB(%1)").arg(i));
        const QWidget *slider = form.findChild<QWidget *>(QStringLiteral("sldRGB(%1)").arg(i));
        if (box->geometry().right() >= slider->geometry().left() || box->geometry().bottom() < slider->y()
            || slider->geometry().bottom() < box->y())
            problems << QStringLiteral("row %1: its slider is not beside its box").arg(i);
    }
    return problems;
}

} // namespace

void tst_FrmMainLayout::textsFitTheirControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("longestText");

    for (const auto &[name, text] : textosMaisLongos(Bancada().form->font()))
        QTest::newRow(qPrintable(name)) << name << text;
}

void tst_FrmMainLayout::textsFitTheirControls()
{
    QFETCH(QString, name);
    QFETCH(QString, longestText);

    Bancada b;
    QVERIFY(b.abre());
    QWidget *control = b.controle(name);
    QVERIFY(control);
    const QString problem = naoCabe(control, longestText);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void tst_FrmMainLayout::followsTheDesktopFont_data()
{
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QSize>("client");

    // Up to the usual desktop sizes the window is the one the table draws.
    QTest::newRow("Qt's default, 9 pt") << 9.0 << QSize(290, 323);
    QTest::newRow("GTK's and KDE's default, 10 pt") << 10.0 << QSize(290, 323);
    QTest::newRow("a little larger, 11 pt") << 11.0 << QSize();
    QTest::newRow("a larger desktop font, 13.5 pt") << 13.5 << QSize();
    QTest::newRow("a large desktop font, 16 pt") << 16.0 << QSize();
    QTest::newRow("a very large desktop font, 24 pt") << 24.0 << QSize();
}

void tst_FrmMainLayout::followsTheDesktopFont()
{
    QFETCH(qreal, points);
    QFETCH(QSize, client);

    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPointSizeF(points);
    QApplication::setFont(desktop);

    Bancada b;
    QVERIFY(b.abre());
    QCOMPARE(b.form->font().family(), desktop.family());
    if (client.isValid()) {
        QCOMPARE(b.form->size(), client);
        QCOMPARE(b.form->font().pixelSize(), 10);
    } else {
        // Larger than drawn by at least the ratio of the fonts, in both
        // directions alike, and the font with it; each a whole pixel.
        const qreal scale = b.form->width() / 290.0;
        QVERIFY2(b.form->width() >= 290 * points / 10.0 - 1, qPrintable(QString::number(b.form->width())));
        QVERIFY(qAbs(b.form->height() - 323 * scale) <= 1.0);
        QVERIFY(qAbs(b.form->font().pixelSize() - 10 * scale) <= 0.6);
        const QRect swatch = b.picCor()->geometry();
        QVERIFY(qAbs(swatch.width() - 257 * scale) <= 1.0);
    }
    QCOMPARE(b.form->minimumSize(), b.form->maximumSize());
    const QStringList places = problemasDeLugar(*b.form);
    QVERIFY2(places.isEmpty(), qPrintable(places.join(QStringLiteral("; "))));

    for (const auto &[name, text] : textosMaisLongos(b.form->font())) {
        const QString problem = naoCabe(b.controle(name), text);
        QVERIFY2(problem.isEmpty(), qPrintable(name + QStringLiteral(": ") + problem));
    }
}

void tst_FrmMainLayout::tabWalksTheOrderAndWrapsAround()
{
    Bancada b;
    QVERIFY(b.abre());
    const QStringList order = { "txtCor", "txtHex", "txtRGB(0)", "sldRGB(0)", "txtRGB(1)", "sldRGB(1)",
                                "txtRGB(2)", "sldRGB(2)", "cmdSeleciona", "cmdSair", "chkTopo", "chkCopiaVlr",
                                "txtCor" };
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    auto *pick = b.controle<QPushButton>("cmdSeleciona");
    auto *exit = b.controle<QPushButton>("cmdSair");
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        // One button carries the default mark: "Sair" while it has the focus.
        QCOMPARE(pick->isDefault(), order[i] != QStringLiteral("cmdSair"));
        QCOMPARE(exit->isDefault(), order[i] == QStringLiteral("cmdSair"));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkCopiaVlr"));
    QVERIFY(b.messages.messages.isEmpty()); // leaving the hex box with a good colour says nothing
}

void tst_FrmMainLayout::sliderKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("right arrow adds 1") << 100 << int(Qt::Key_Right) << 101;
    QTest::newRow("left arrow takes 1") << 100 << int(Qt::Key_Left) << 99;
    QTest::newRow("page up adds 5") << 100 << int(Qt::Key_PageUp) << 105;
    QTest::newRow("page down takes 5") << 100 << int(Qt::Key_PageDown) << 95;
    QTest::newRow("page up stops at 255") << 253 << int(Qt::Key_PageUp) << 255;
    QTest::newRow("page down stops at 0") << 3 << int(Qt::Key_PageDown) << 0;
    QTest::newRow("end gives 255") << 7 << int(Qt::Key_End) << 255;
    QTest::newRow("home gives 0") << 7 << int(Qt::Key_Home) << 0;
}

void tst_FrmMainLayout::sliderKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(0x000000 | start << 8); // green at the start value
    QAbstractSlider *green = b.slider(1);
    green->setFocus();
    QTest::keyClick(green, Qt::Key(key));
    QCOMPARE(green->value(), expected);
    QCOMPARE(b.rgb(1)->text(), QString::number(expected));
    QCOMPARE(b.caixa("txtCor")->text(), QString::number(expected << 8));
}

void tst_FrmMainLayout::swatchTakesColoursAndRefusesTheRest_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("black") << qint32(0) << true;
    QTest::newRow("white") << qint32(16777215) << true;
    QTest::newRow("first system colour") << qint32(0x80000000) << true;
    QTest::newRow("last system colour") << qint32(0x80000018) << true;
    QTest::newRow("past the system colours") << qint32(0x80000019) << false;
    QTest::newRow("top byte set") << qint32(16777216) << false;
    QTest::newRow("largest typed value") << qint32(999999999) << false;
    QTest::newRow("minus one") << qint32(-1) << false;
}

void tst_FrmMainLayout::swatchTakesColoursAndRefusesTheRest()
{
    QFETCH(qint32, value);
    QFETCH(bool, accepted);

    AmostraCor swatch;
    QVERIFY(swatch.setBackColor(33023));
    QCOMPARE(swatch.setBackColor(value), accepted);
    QCOMPARE(swatch.BackColor(), accepted ? value : 33023);
}

void tst_FrmMainLayout::swatchPaintsItsColourAndClicksOnReleaseInside()
{
    Bancada b;
    QVERIFY(b.abre());
    AmostraCor *swatch = b.picCor();
    b.form->AtualizaCores(33023);
    QCOMPARE(swatch->grab().toImage().pixelColor(swatch->rect().center()), QColor(255, 128, 0));

    QSignalSpy clicks(swatch, &AmostraCor::clicked);
    const QPoint inside = swatch->rect().center();
    const QPoint outside(swatch->width() + 20, inside.y());
    QTest::mouseClick(swatch, Qt::RightButton, {}, inside);
    QCOMPARE(clicks.size(), 0);
    QTest::mousePress(swatch, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, outside);
    QCOMPARE(clicks.size(), 0);
    QTest::mouseClick(swatch, Qt::LeftButton, {}, inside);
    QCOMPARE(clicks.size(), 1);
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainLayout)
#include "tst_frmmain_layout.moc"
