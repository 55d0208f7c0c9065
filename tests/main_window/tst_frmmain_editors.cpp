/*
 * Exercises the decimal box, the hex box, the three component boxes and the sliders through real
 * key, mouse, clipboard and input method events. Each test opens a Bancada, sets a starting
 * colour, acts on one editor and compares all the notations at once. The decimal and component
 * boxes and the sliders apply each change immediately, while the hex box waits until the focus
 * moves to another control or Enter opens the chooser. A QSignalSpy on coresAtualizadas counts the
 * updates; it is connected after the starting colour is set, so that only the user's action is
 * counted.
 */
#include "bancada.h"
#include "validadordigitos.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <functional>

namespace {

// Types as a keyboard does, accented letters included.
void digita(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // QTest::keyClick takes a char and handles ASCII only. Other letters are sent with their
        // text spelled out; their key code is the upper-case code point, so é (U+00E9) goes as
        // 0xC9, which is Qt::Key_Eacute.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), {});
    }
}

// Replaces a box's text as a user does: select all, delete, type.
void substitui(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    // The box passes through empty before the first key, so with an empty text this is the way to
    // clear it. Everything goes in as key events, because setText would skip the validator.
    QTest::keyClick(box, Qt::Key_Delete);
    digita(box, text);
}

// Asks the style where the thumb is. QSlider fills such an option in a protected method, so it is
// built here from the public getters; range and position must both be set, as the style places the
// thumb by them.
QPoint handleCentre(QAbstractSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

// Red 10, green 20, blue 30.
constexpr qint32 Inicial = 10 + 20 * 256 + 30 * 65536;
// The layout of notacoes(): decimal, hex, then box text and slider value for red, green and blue.
// 10 + 5120 + 1966080 = 1971210.
const QString InicialVisto = QStringLiteral("1971210 #0A141E 10/10 20/20 30/30");

} // namespace

using Acao = std::function<void(Bancada &)>;
// Needed for the column of actions in oneUpdatePerUserAction_data.
Q_DECLARE_METATYPE(Acao)

// The editors: what typing, pasting, leaving the hex box and moving a
// slider do to the colour, and how often each action pushes it.
class tst_FrmMainEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Config::limpa(); }

    void typedKeysAreFiltered_data();
    void typedKeysAreFiltered();
    void decimalBox_data();
    void decimalBox();
    void hexBoxAppliesOnLeaving_data();
    void hexBoxAppliesOnLeaving();
    void hexBoxIgnoresFocusLeavingTheWindow();
    void refusedHexIsSelectedAndReleasesThePressedControl_data();
    void refusedHexIsSelectedAndReleasesThePressedControl();
    void enterOpensTheChooserOnATypedHex_data();
    void enterOpensTheChooserOnATypedHex();
    void componentBoxes_data();
    void componentBoxes();
    void textArrivingWithoutTyping_data();
    void textArrivingWithoutTyping();
    void sliderDraggedToEitherEnd_data();
    void sliderDraggedToEitherEnd();
    void oneUpdatePerUserAction_data();
    void oneUpdatePerUserAction();
};

void tst_FrmMainEditors::typedKeysAreFiltered_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // A refused key drops out alone and its neighbours stay: 1, a, 2 leaves 12.
    QTest::newRow("decimal: letter refused") << "txtCor" << "1a2" << "12";
    QTest::newRow("decimal: blank refused") << "txtCor" << " 3" << "3";
    QTest::newRow("decimal: minus refused") << "txtCor" << "-4" << "4";
    QTest::newRow("decimal: comma refused") << "txtCor" << "5,6" << "56";
    QTest::newRow("decimal: accented letter refused") << "txtCor" << "7é" << "7";
    QTest::newRow("component: letter refused") << "txtRGB(1)" << "1x2" << "12";
    QTest::newRow("component: plus refused") << "txtRGB(1)" << "+3" << "3";
    QTest::newRow("hex: lower case becomes upper case") << "txtHex" << "#ab" << "#AB";
    QTest::newRow("hex: accented letter becomes upper case") << "txtHex" << "#é" << "#É";
    // The hex box only turns letters into capitals while typing. Whether the text is a colour is
    // decided on leaving, so even this one raises no message here.
    QTest::newRow("hex: anything else passes") << "txtHex" << "#-1 ,g" << "#-1 ,G";
}

void tst_FrmMainEditors::typedKeysAreFiltered()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    QLineEdit *edit = b.caixa(box);
    substitui(edit, typed);
    QCOMPARE(edit->text(), shown);
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainEditors::decimalBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notations");
    QTest::addColumn<qint32>("swatch");

    QTest::newRow("255 is pure red") << "255" << "255 #FF0000 255/255 0/0 0/0" << qint32(255);
    QTest::newRow("leading zeros go: 007 becomes 7") << "007" << "7 #070000 7/7 0/0 0/0" << qint32(7);
    // 999999999 is 0x3B9AC9FF. The low three bytes give red FF, green C9 and blue 9A; the top byte
    // 3B has no place in the hex notation. The swatch stops at seven nines, since 99999999 is
    // already above 16777215.
    QTest::newRow("largest typed value, swatch keeps its colour")
        << "999999999" << "999999999 #FFC99A 255/255 201/201 154/154" << qint32(9999999);
    // Only the box's own text goes; an empty text is not read as 0.
    QTest::newRow("emptied box keeps the colour") << "" << " #0A141E 10/10 20/20 30/30" << Inicial;
}

void tst_FrmMainEditors::decimalBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, notations);
    QFETCH(qint32, swatch);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    substitui(b.caixa("txtCor"), typed);
    QCOMPARE(b.notacoes(), notations);
    // On the way to 999999999, 9999999 was the last value a swatch can show.
    QCOMPARE(b.picCor()->BackColor(), swatch);
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainEditors::hexBoxAppliesOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hexShown");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("notations");

    QTest::newRow("lower case typed") << "#ff8000" << "#FF8000" << false << "33023 #FF8000 255/255 128/128 0/0";
    // After the first character the text is cut in pairs: 12, 34 and a lone 5, which counts as 05.
    // So 18 + 52 * 256 + 5 * 65536 = 341010.
    QTest::newRow("short blue slice") << "#12345" << "#12345" << false << "341010 #123405 18/18 52/52 5/5";
    QTest::newRow("six digits without the hash, as stylesheets give them")
        << "ff8000" << "FF8000" << false << "33023 #FF8000 255/255 128/128 0/0";
    // Any other text keeps the skipped first character.
    QTest::newRow("seven digits, the first skipped as the hash")
        << "0123456" << "0123456" << false << "5649426 #123456 18/18 52/52 86/86";
    // Too short for the six-digit form, so the first F is skipped; 80 and 00 remain and nothing is
    // left for blue.
    QTest::newRow("five digits without the hash") << "F8000" << "F8000" << true << InicialVisto;
    // The G rules out the six-digit form. With the first F skipped the pairs are F8, 00 and G, and
    // the last is no hex digit.
    QTest::newRow("six characters without the hash, not all hex") << "FF800G" << "FF800G" << true << InicialVisto;
    // FF and F fill red and green, blue gets nothing. The three-digit shorthand of stylesheets is
    // not accepted.
    QTest::newRow("too short") << "#FFF" << "#FFF" << true << InicialVisto;
    QTest::newRow("not a hex digit") << "#12G456" << "#12G456" << true << InicialVisto;
    QTest::newRow("empty") << "" << "" << true << InicialVisto;
}

void tst_FrmMainEditors::hexBoxAppliesOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, hexShown);
    QFETCH(bool, refused);
    QFETCH(QString, notations);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    QLineEdit *hex = b.caixa("txtHex");
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    substitui(hex, typed);
    // Nothing else changes while the focus stays in the box.
    QCOMPARE(hex->text(), hexShown);
    // The expected text is the starting one with its second field replaced: section 0 is the
    // decimal, section 2 onwards the components.
    QCOMPARE(b.notacoes(), InicialVisto.section(u' ', 0, 0) + u' ' + hexShown + u' ' + InicialVisto.section(u' ', 2));
    QCOMPARE(calls.size(), 0);

    // Tab moves the focus to the red box, which is what applies the text. On a refusal the old hex
    // text comes back and so does the focus.
    QTest::keyClick(hex, Qt::Key_Tab);
    QCOMPARE(b.notacoes(), notations);
    if (refused) {
        QCOMPARE(b.messages.messages.size(), 1);
        QCOMPARE(b.messages.messages.first().prompt, QStringLiteral("Informe uma cor válida!"));
        QCOMPARE(b.messages.messages.first().style, 16);
        QCOMPARE(b.messages.messages.first().title, Programa::Titulo);
        QCOMPARE(QApplication::focusWidget(), hex);
        QCOMPARE(calls.size(), 0);
    } else {
        QVERIFY(b.messages.messages.isEmpty());
        QCOMPARE(QApplication::focusWidget(), b.rgb(0));
        QCOMPARE(calls.size(), 1);
    }
}

void tst_FrmMainEditors::hexBoxIgnoresFocusLeavingTheWindow()
{
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    QLineEdit *hex = b.caixa("txtHex");
    // A text that would be refused, so any wrongly detected leaving shows up as a message.
    substitui(hex, QStringLiteral("#FFF"));

    // Another window takes the focus and gives it back.
    QWidget other;
    auto *elsewhere = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The focus really has left the hex box here; without this check the test could pass with
    // nothing having happened.
    QCOMPARE(QApplication::focusWidget(), elsewhere);
    b.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b.form.get()));
    QCOMPARE(QApplication::focusWidget(), hex);

    // Enter presses the default button; the chooser is no other control.
    QTest::keyClick(hex, Qt::Key_Return);
    QCOMPARE(b.dialogs->chooseColorCalls, 1);
    QVERIFY(b.messages.messages.isEmpty());
    QCOMPARE(hex->text(), QStringLiteral("#FFF"));

    // Moving on within the window is leaving.
    b.caixa("txtCor")->setFocus();
    // The same text that survived the change of window and the Enter key is refused now, and the
    // box takes back both its old value and the focus.
    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(hex->text(), QStringLiteral("#0A141E"));
    QCOMPARE(QApplication::focusWidget(), hex);
}

void tst_FrmMainEditors::refusedHexIsSelectedAndReleasesThePressedControl_data()
{
    QTest::addColumn<QString>("pressed");

    QTest::newRow("a press on Sair") << "cmdSair";
    QTest::newRow("a press on a check box") << "chkTopo";
    QTest::newRow("a press on a slider") << "sldRGB(1)";
}

void tst_FrmMainEditors::refusedHexIsSelectedAndReleasesThePressedControl()
{
    QFETCH(QString, pressed);

    // Another window of the program, which the refusal concerns not at all.
    QWidget other;
    // Keeps this window from being activated when shown, so that it does not compete with the main
    // window for the focus.
    other.setAttribute(Qt::WA_ShowWithoutActivating);
    auto *elsewhere = new QPushButton(QStringLiteral("Outro"), &other);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QSignalSpy elsewhereClicks(elsewhere, &QPushButton::clicked);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    CaixaTexto *hex = b.caixa("txtHex");
    substitui(hex, QStringLiteral("#12"));

    // The press takes the focus, the message refuses the text; the release
    // goes to the message box, which the recorder stands in for.
    QWidget *control = b.controle(pressed);
    // A press with no release: the control has gone down and would wait for a release that never
    // reaches it.
    QTest::mousePress(control, Qt::LeftButton, {}, control->rect().center());
    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(QApplication::focusWidget(), hex);
    QCOMPARE(hex->text(), QStringLiteral("#0A141E"));
    QCOMPARE(hex->selectedText(), hex->text()); // ready to be typed over
    // Only the press that tried to leave is eaten, not the next one elsewhere.
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    QCOMPARE(elsewhereClicks.size(), 1);
    QCOMPARE(QApplication::focusWidget(), hex);
    // Gives anything the refusal has queued for later a chance to run before the pressed state is
    // read.
    QCoreApplication::processEvents();
    // The rows name either a button, check boxes included, or a slider. A row with another kind of
    // control would make the second cast null.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QVERIFY(!button->isDown());
    else
        QVERIFY(!qobject_cast<QAbstractSlider *>(control)->isSliderDown());

    // Typing goes over the selection, and the window is still there.
    QTest::keyClicks(hex, QStringLiteral("#102030"));
    QTest::keyClick(hex, Qt::Key_Tab);
    QVERIFY(b.form->isVisible());
    // 16 + 32 * 256 + 48 * 65536 = 3153936. Without the selection the new text would have been
    // added to #0A141E instead of replacing it.
    QCOMPARE(b.caixa("txtCor")->text(), QStringLiteral("3153936"));
}

void tst_FrmMainEditors::enterOpensTheChooserOnATypedHex_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // 1 OK, 0 cancel
    QTest::addColumn<qint32>("opensOn");
    QTest::addColumn<QString>("notations");
    QTest::addColumn<int>("updates");

    // The typed colour is applied before the chooser opens, so cancelling does not take it back:
    // one update.
    QTest::newRow("a typed colour, cancelled")
        << "#FF8000" << 0 << qint32(33023) << "33023 #FF8000 255/255 128/128 0/0" << 1;
    // Two updates: the typed colour first, then the chooser's answer, even though that answer is
    // the same colour.
    QTest::newRow("a typed colour, confirmed")
        << "#FF8000" << 1 << qint32(33023) << "33023 #FF8000 255/255 128/128 0/0" << 2;
    QTest::newRow("six digits without the hash")
        << "ff8000" << 0 << qint32(33023) << "33023 #FF8000 255/255 128/128 0/0" << 1;
    // A text that is no colour waits for the box's LostFocus.
    QTest::newRow("no colour yet") << "#12" << 0 << Inicial
                                   << InicialVisto.section(u' ', 0, 0) + " #12 " + InicialVisto.section(u' ', 2) << 0;
}

void tst_FrmMainEditors::enterOpensTheChooserOnATypedHex()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(qint32, opensOn);
    QFETCH(QString, notations);
    QFETCH(int, updates);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    CaixaTexto *hex = b.caixa("txtHex");
    substitui(hex, typed);
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    b.dialogs->onChooseColor = [answer](dlgapi::CHOOSECOLOR &) { return answer; };

    QTest::keyClick(hex, Qt::Key_Return);
    QCOMPARE(b.dialogs->chooseColorCalls, 1);
    QCOMPARE(b.dialogs->lastChooseColor->rgbResult, opensOn);
    QCOMPARE(b.notacoes(), notations);
    QCOMPARE(calls.size(), updates);
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainEditors::componentBoxes_data()
{
    // Index of a component box to clear before the typing, or -1 for none.
    QTest::addColumn<int>("emptiedFirst");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("notations");

    QTest::newRow("255 passes") << -1 << 0 << "255" << false << "1971455 #FF141E 255/255 20/20 30/30";
    // 3 and 30 pass and 300 does not, so the message comes on the third key and green falls to 0:
    // 10 + 30 * 65536 = 1966090.
    QTest::newRow("300 gives a message and 0") << -1 << 1 << "300" << true << "1966090 #0A001E 10/10 0/0 30/30";
    QTest::newRow("256 gives a message and 0") << -1 << 2 << "256" << true << "5130 #0A1400 10/10 20/20 0/0";
    // An empty box alone is no change: the slider stays at 30 and so does the colour.
    QTest::newRow("emptied box changes nothing") << -1 << 2 << "" << false << "1971210 #0A141E 10/10 20/20 /30";
    // Blue was emptied first and the colour stayed. Typing 5 for red reads all three boxes, so
    // blue now counts as 0, its box is filled in again, and the colour is 5 + 20 * 256 = 5125.
    QTest::newRow("emptied neighbour counts as 0") << 2 << 0 << "5" << false << "5125 #051400 5/5 20/20 0/0";
}

void tst_FrmMainEditors::componentBoxes()
{
    QFETCH(int, emptiedFirst);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, notations);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    if (emptiedFirst >= 0)
        substitui(b.rgb(emptiedFirst), QString());
    substitui(b.rgb(box), typed);
    QCOMPARE(b.notacoes(), notations);
    // One message at most, although the text is typed key by key.
    QCOMPARE(b.messages.messages.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(b.messages.messages.first().prompt, QStringLiteral("O número deve estar entre 0 e 255!"));
        QCOMPARE(b.messages.messages.first().style, 16);
        QCOMPARE(b.messages.messages.first().title, Programa::Titulo);
    }
}

void tst_FrmMainEditors::textArrivingWithoutTyping_data()
{
    QTest::addColumn<qint32>("start");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("paste of digits into the decimal box") << Inicial << "txtCor" << false << "42" << "42";
    // A paste is taken or refused as a whole, unlike typing, where 1a2 leaves 12.
    QTest::newRow("paste with a letter refused whole") << Inicial << "txtCor" << false << "12a" << "1971210";
    QTest::newRow("paste of a sign refused") << Inicial << "txtCor" << false << "-5" << "1971210";
    QTest::newRow("paste of a fraction refused") << Inicial << "txtRGB(0)" << false << "1.5" << "10";
    QTest::newRow("paste of digits into a component") << Inicial << "txtRGB(0)" << false << "42" << "42";
    QTest::newRow("input method letters refused") << Inicial << "txtRGB(0)" << true << "x1" << "10";
    QTest::newRow("input method digits taken") << Inicial << "txtCor" << true << "77" << "77";
    // The box holds more than it lets anyone type; a bad paste is still undone.
    QTest::newRow("paste of a letter over a long value the program wrote")
        << qint32(0x80000005) << "txtCor" << false << "9z" << "-2147483643";
}

void tst_FrmMainEditors::textArrivingWithoutTyping()
{
    QFETCH(qint32, start);
    QFETCH(QString, box);
    QFETCH(bool, inputMethod);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(start);
    CaixaTexto *edit = b.caixa(box);
    edit->setFocus();
    edit->selectAll();
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);
    // The same rule object must guard both the decimal and the component boxes, since its signal
    // is how a refusal is counted.
    const auto *rule = qobject_cast<const ValidadorDigitos *>(edit->validator());
    QVERIFY(rule);
    QSignalSpy refusals(rule, &ValidadorDigitos::recusou);
    if (inputMethod) {
        // Committed text reaches the box without any key event, so a filter on keys alone would
        // let it through.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(edit->text(), shown);
    // Text that was taken counts as a single change, however long it is. This works only while no
    // row pastes what its box already shows, because a refusal would then look like an acceptance.
    QCOMPARE(calls.size(), shown == text ? 1 : 0);
    // A refusal is heard (the rule beeps for it), not silent.
    QCOMPARE(refusals.size(), shown == text ? 0 : 1);
}

void tst_FrmMainEditors::sliderDraggedToEitherEnd_data()
{
    QTest::addColumn<int>("towards");
    QTest::addColumn<int>("end");

    QTest::newRow("dragged past the right end") << +1 << 255;
    QTest::newRow("dragged past the left end") << -1 << 0;
}

void tst_FrmMainEditors::sliderDraggedToEitherEnd()
{
    QFETCH(int, towards);
    QFETCH(int, end);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    QAbstractSlider *blue = b.slider(2);
    QSignalSpy calls(b.form.get(), &frmMain::coresAtualizadas);

    // The press has to land on the thumb. On the groove it would move the slider by other rules
    // and start no drag.
    const QPoint grip = handleCentre(blue);
    QTest::mousePress(blue, Qt::LeftButton, {}, grip);
    // 40 pixels beyond the edge, so the value has to be held at 0 or 255 rather than follow the
    // pointer.
    QTest::mouseMove(blue, QPoint(towards > 0 ? blue->width() + 40 : -40, grip.y()));
    // Every notation follows while the thumb is still held.
    QVERIFY(blue->isSliderDown());
    QCOMPARE(b.rgb(2)->text(), QString::number(end));
    // Only blue moves: 5130 at the left end, 5130 + 255 * 65536 = 16716810 at the right.
    QCOMPARE(b.caixa("txtCor")->text(), QString::number(10 + 20 * 256 + end * 65536));
    QCOMPARE(b.picCor()->BackColor(), 10 + 20 * 256 + end * 65536);
    // The single move from 30 to the end is one update, and the release below adds none.
    QCOMPARE(calls.size(), 1);
    QTest::mouseRelease(blue, Qt::LeftButton, {}, QPoint(towards > 0 ? blue->width() + 40 : -40, grip.y()));
    QCOMPARE(blue->value(), end);
    QCOMPARE(calls.size(), 1);
}

void tst_FrmMainEditors::oneUpdatePerUserAction_data()
{
    QTest::addColumn<Acao>("action");
    QTest::addColumn<int>("calls");

    QTest::newRow("digit typed into the decimal box") << Acao([](Bancada &b) {
        b.caixa("txtCor")->setFocus();
        QTest::keyClick(b.caixa("txtCor"), Qt::Key_1);
    }) << 1;
    QTest::newRow("letter typed into the decimal box") << Acao([](Bancada &b) {
        b.caixa("txtCor")->setFocus();
        QTest::keyClick(b.caixa("txtCor"), Qt::Key_Q);
    }) << 0;
    // Clearing the box changes its text but gives no colour, so nothing is pushed.
    QTest::newRow("decimal box emptied") << Acao([](Bancada &b) { substitui(b.caixa("txtCor"), QString()); }) << 0;
    QTest::newRow("backspace in the decimal box") << Acao([](Bancada &b) {
        b.caixa("txtCor")->setFocus();
        b.caixa("txtCor")->end(false);
        QTest::keyClick(b.caixa("txtCor"), Qt::Key_Backspace);
    }) << 1;
    // The digit and its undoing are two changes of the text, hence two updates.
    QTest::newRow("undo in the decimal box") << Acao([](Bancada &b) {
        b.caixa("txtCor")->setFocus();
        QTest::keyClick(b.caixa("txtCor"), Qt::Key_5);
        QTest::keyClick(b.caixa("txtCor"), Qt::Key_Z, Qt::ControlModifier);
    }) << 2;
    // The updates are for 3, 30 and 300. Writing the 0 back into the box must not cause a fourth.
    QTest::newRow("300 typed over a component, reset to 0 on the last key") << Acao([](Bancada &b) {
        b.rgb(1)->setFocus();
        b.rgb(1)->selectAll();
        QTest::keyClicks(b.rgb(1), QStringLiteral("300"));
    }) << 3;
    QTest::newRow("fourth digit into a component") << Acao([](Bancada &b) {
        b.rgb(0)->setFocus();
        b.rgb(0)->end(false);
        QTest::keyClick(b.rgb(0), Qt::Key_0); // 10 becomes 100
        QTest::keyClick(b.rgb(0), Qt::Key_0); // the length limit refuses 1000
    }) << 1;
    QTest::newRow("slider arrow key") << Acao([](Bancada &b) {
        b.slider(0)->setFocus();
        QTest::keyClick(b.slider(0), Qt::Key_Right);
    }) << 1;
    // A page is one jump of the slider, not one update for each value passed.
    QTest::newRow("slider page up") << Acao([](Bancada &b) {
        b.slider(0)->setFocus();
        QTest::keyClick(b.slider(0), Qt::Key_PageUp);
    }) << 1;
    // Clearing the blue box pushes nothing; the one update belongs to the arrow key, which takes
    // red from 10 to 9.
    QTest::newRow("slider moved with a component box emptied") << Acao([](Bancada &b) {
        substitui(b.rgb(2), QString());
        b.slider(0)->setFocus();
        QTest::keyClick(b.slider(0), Qt::Key_Left);
    }) << 1;
    // Green starts at 20, so 21 is one real step. Letting go at the same position must not push it
    // again.
    QTest::newRow("slider dragged one step") << Acao([](Bancada &b) {
        b.slider(1)->setSliderDown(true);
        b.slider(1)->setSliderPosition(21);
        b.slider(1)->setSliderDown(false);
    }) << 1;
    QTest::newRow("leaving the hex box with a colour") << Acao([](Bancada &b) {
        substitui(b.caixa("txtHex"), QStringLiteral("#010203"));
        QTest::keyClick(b.caixa("txtHex"), Qt::Key_Tab);
    }) << 1;
    // The refusal puts the old text back, and that rewrite must not count as a new colour.
    QTest::newRow("leaving the hex box with no colour") << Acao([](Bancada &b) {
        substitui(b.caixa("txtHex"), QStringLiteral("#01"));
        QTest::keyClick(b.caixa("txtHex"), Qt::Key_Tab);
    }) << 0;
    QTest::newRow("walking through every control with Tab") << Acao([](Bancada &b) {
        b.caixa("txtCor")->setFocus();
        // The focus moves with each Tab, so the receiver is looked up every time. Twelve steps
        // must leave the hex box just once; a change to the tab order can change the expected
        // count.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }) << 1; // leaving the hex box applies its text, unchanged as it is
    QTest::newRow("escape") << Acao([](Bancada &b) {
        b.caixa("txtCor")->setFocus();
        QTest::keyClick(b.caixa("txtCor"), Qt::Key_Escape);
    }) << 0;
}

void tst_FrmMainEditors::oneUpdatePerUserAction()
{
    QFETCH(Acao, action);
    QFETCH(int, calls);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(Inicial);
    // Connected after the starting colour is set and before the action, so the set-up does not add
    // to the count.
    QSignalSpy spy(b.form.get(), &frmMain::coresAtualizadas);
    action(b);
    QCOMPARE(spy.size(), calls);
    // Whatever the action was, Escape included, the window has to stay open and usable, and the
    // chooser must not have been opened.
    QVERIFY(b.respondeAoUsuario());
    QVERIFY(b.form->isVisible());
    QCOMPARE(b.dialogs->chooseColorCalls, 0);
}

// The test class has Q_OBJECT in a .cpp file, so the output of moc is included at the very end,
// after the class is complete.
MIRELTO_FORM_TEST_MAIN(tst_FrmMainEditors)
#include "tst_frmmain_editors.moc"
