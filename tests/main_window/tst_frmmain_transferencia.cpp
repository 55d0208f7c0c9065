/*
 * Drives the ways a colour enters and leaves the main window: the swatch's menu, the clipboard,
 * keys, drag and drop, and screen capture. A row builds a fresh Bancada, usually sets a starting
 * colour with AtualizaCores, acts as the user would, and then reads the boxes, the recorded
 * clipboard writes, the messages or the coresAtualizadas signal. Colours are integers with red in
 * the lowest byte, so 33023 (0x0080FF) reads as #FF8000. Signal spies are made after the starting
 * colour is set, so they count only what the gesture itself causes. The capture test swaps the
 * screen grabber through a factory, which cleanup() takes out again.
 */
#include "bancada.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include <functional>

namespace {

// Opens the swatch's menu with a right click, as the user does. The click
// itself goes too, so that it is seen to open no chooser.
QMenu *abreMenu(Bancada &b)
{
    QTest::mouseClick(b.picCor(), Qt::RightButton, {}, b.picCor()->rect().center());
    return b.abreMenu();
}

// Reads what is painted, not what BackColor() holds. During a capture the two differ, and the
// capture test relies on telling them apart.
QColor pixelDaAmostra(Bancada &b)
{
    return b.picCor()->grab().toImage().pixelColor(b.picCor()->rect().center());
}

using Gesto = std::function<void(Bancada &)>;

} // namespace

Q_DECLARE_METATYPE(Gesto)

// Colours in and out: the swatch's menu, pasting, dragging and dropping,
// the capture.
class tst_FrmMainTransferencia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and data row. Closing the window saves its colour under
    // "Cor", so without this one row's colour could be the next one's starting point.
    void init() { Config::limpa(); }
    // The capture test installs a factory that holds a reference to one of its local variables.
    // Taking it out here also covers a row that stopped early at a failed check, where code at the
    // end of the test would not run.
    void cleanup() { instalaFabricaDeCaptura({}); }

    void menuHasItsItemsInOrder();
    void eachCopyWritesItsText_data();
    void eachCopyWritesItsText();
    void otherFormatsShowWhatTheyCopy_data();
    void otherFormatsShowWhatTheyCopy();
    void keysOpenTheRightMenu_data();
    void keysOpenTheRightMenu();
    void pasteTakesAColourOnly_data();
    void pasteTakesAColourOnly();
    void transparencyIsToldNotTaken_data();
    void transparencyIsToldNotTaken();
    void dragCarriesTheColourInTwoForms_data();
    void dragCarriesTheColourInTwoForms();
    void dropTakesAColourOutsideTheBoxes_data();
    void dropTakesAColourOutsideTheBoxes();
    void capturePreviewsThenTakesOrCancels_data();
    void capturePreviewsThenTakesOrCancels();
};

void tst_FrmMainTransferencia::menuHasItsItemsInOrder()
{
    // The menu must not have been opened before the first check: menuDaAmostra() is null only
    // until the first request creates the menu.
    Bancada b;
    QVERIFY(b.abre());
    // Made when first asked for, not at start-up.
    QCOMPARE(b.menuDaAmostra(), nullptr);
    QMenu *menu = abreMenu(b);
    QVERIFY(menu);
    QStringList texts;
    // Separators become "-", so the single list comparison below checks the grouping as well as
    // the order and the wording.
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, QStringList({ "Copiar valor decimal", "Copiar hexadecimal", "Copiar CSS", "Copiar componentes",
                                  "Copiar literal VB", "Copiar literal C", "Outros formatos", "Contraste e visão…",
                                  "-", "Colar cor", "Capturar cor da tela", "-", "Recentes", "Paletas…",
                                  "Exportar paleta…", "Importar paleta…" }));
    // The item is looked up by its visible text, so a changed label fails here as well as in the
    // list above.
    QCOMPARE(Bancada::item(menu, "Contraste e visão…")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    QCOMPARE(Bancada::item(menu, "Colar cor")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QCOMPARE(Bancada::item(menu, "Capturar cor da tela")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QCOMPARE(Bancada::item(menu, "Paletas…")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // A right click never opens the chooser.
    QCOMPARE(b.dialogs->chooseColorCalls, 0);
}

void tst_FrmMainTransferencia::eachCopyWritesItsText_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");

    // The order here is the order of the texts in each call below: rows() pairs items[i] with
    // texts[i], so a list with fewer than six texts would index past its end.
    const QStringList items = { "Copiar valor decimal", "Copiar hexadecimal", "Copiar CSS", "Copiar componentes",
                                "Copiar literal VB", "Copiar literal C" };
    // Makes one data row per item, named like "orange: Copiar CSS", so that a failure tells both
    // the colour and the format.
    const auto rows = [&items](const char *name, qint32 colour, const QStringList &texts) {
        for (qsizetype i = 0; i < items.size(); ++i)
            QTest::addRow("%s: %s", name, qPrintable(items[i])) << colour << items[i] << texts[i];
    };
    // 33023 is 0x0080FF: red FF in the low byte, green 80, blue 00. The CSS-like forms list red
    // first, while the VB and C literals print the integer as it is, so the digits appear in the
    // opposite order.
    rows("orange", 33023,
         { "33023", "#FF8000", "rgb(255, 128, 0)", "255, 128, 0", "&H000080FF&", "0x000080FF" });
    rows("black", 0, { "0", "#000000", "rgb(0, 0, 0)", "0, 0, 0", "&H00000000&", "0x00000000" });
    rows("white", 16777215,
         { "16777215", "#FFFFFF", "rgb(255, 255, 255)", "255, 255, 255", "&H00FFFFFF&", "0x00FFFFFF" });
    // The value forms carry the value, the others say what the boxes show.
    rows("system colour: button face", qint32(0x8000000F),
         { "-2147483633", "#0F0101", "rgb(15, 1, 1)", "15, 1, 1", "&H8000000F&", "0x8000000F" });
    // 999999999 is 0x3B9AC9FF. The hex form uses the low three bytes, FF, C9 and 9A, giving
    // #FFC99A, while the decimal and literal forms keep the top byte 3B.
    rows("beyond the colours", 999999999,
         { "999999999", "#FFC99A", "rgb(255, 201, 154)", "255, 201, 154", "&H3B9AC9FF&", "0x3B9AC9FF" });
}

void tst_FrmMainTransferencia::eachCopyWritesItsText()
{
    QFETCH(qint32, colour);
    QFETCH(QString, item);
    QFETCH(QString, text);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(colour); // its auto-copy is still waiting
    // Forgets whatever was written while the window opened and the colour was set, so the
    // comparison below sees the chosen item's write alone.
    b.clipboard.operations.clear();
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    QMenu *menu = abreMenu(b);
    QVERIFY(menu);
    Bancada::item(menu, item)->trigger();
    menu->hide();
    QCOMPARE(b.clipboard.operations, QStringList({ "set:" + text }));
    // The colour did not change: no update, and the auto-copy that was
    // waiting is dropped; closing would write it otherwise.
    QCOMPARE(updates.size(), 0);
    // Closing is what would bring out a copy still waiting. The list must therefore be the same
    // after it as before: one write and no second one.
    QVERIFY(b.form->close());
    QCOMPARE(b.clipboard.operations, QStringList({ "set:" + text }));
}

void tst_FrmMainTransferencia::otherFormatsShowWhatTheyCopy_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<QStringList>("items"); // "-" before a disabled one

    QTest::newRow("orange") << 33023
        << QStringList{ "Copiar hsl(30.1, 100%, 50%)", "Copiar hsv(30, 99.9%, 100%)", "Copiar hwb(30.1 0% 0%)",
                        "Copiar oklch(73.3% 0.186 53)", "Copiar lab(67.94 45.5 75)", "Copiar lch(67.8 87.6 58.7)",
                        "Copiar oklab(73.2% 0.112 0.1483)", "Copiar color(display-p3 0.936 0.53 0.199)", "Copiar RGB(255, 128, 0)",
                        "Copiar Color.FromArgb(255, 128, 0)", "Copiar $000080FF" };
    // 0x563412 splits into red 0x12 = 18, green 0x34 = 52 and blue 0x56 = 86, the numbers in the
    // RGB and FromArgb items. The Delphi item keeps the integer's own digit order.
    QTest::newRow("a colour that needs decimals") << 0x563412
        << QStringList{ "Copiar hsl(210, 65%, 20.4%)", "Copiar hsv(210, 79%, 33.7%)", "Copiar hwb(210 7% 66.3%)",
                        "Copiar oklch(32% 0.072 251)", "Copiar lab(20.6 -2 -25)", "Copiar lch(20.68 25 265)",
                        "Copiar oklab(32% -0.024 -0.068)", "Copiar color(display-p3 0.106 0.2 0.327)", "Copiar RGB(18, 52, 86)",
                        "Copiar Color.FromArgb(18, 52, 86)", "Copiar $00563412" };
    // Delphi alone writes a system colour; nothing writes a value beyond.
    QTest::newRow("system colour: button face") << qint32(0x8000000F)
        << QStringList{ "-Copiar hsl", "-Copiar hsv", "-Copiar hwb", "-Copiar oklch", "-Copiar lab",
                        "-Copiar lch", "-Copiar oklab", "-Copiar p3", "-Copiar win32",
                        "-Copiar dotnet", "Copiar $FF00000F" };
    // A disabled item shows a short word, such as "hsl" or "p3", where an enabled one shows the
    // value it would copy.
    QTest::newRow("beyond the colours") << 999999999
        << QStringList{ "-Copiar hsl", "-Copiar hsv", "-Copiar hwb", "-Copiar oklch", "-Copiar lab",
                        "-Copiar lch", "-Copiar oklab", "-Copiar p3", "-Copiar win32",
                        "-Copiar dotnet", "-Copiar delphi" };
}

void tst_FrmMainTransferencia::otherFormatsShowWhatTheyCopy()
{
    QFETCH(qint32, colour);
    QFETCH(QStringList, items);

    Bancada b;
    QVERIFY(b.abre());
    // The texts are those of the colour when the menu opens, not the first time.
    b.form->AtualizaCores(16777215);
    // The first opening, on white, gives the menu texts that would be stale by the second. Had
    // they been built once and kept, the comparison with the row's items would fail.
    QMenu *menu = abreMenu(b);
    QVERIFY(menu);
    menu->hide();
    b.form->AtualizaCores(colour);
    b.clipboard.operations.clear();
    menu = abreMenu(b);
    QVERIFY(menu);
    QMenu *submenu = Bancada::item(menu, "Outros formatos")->menu();
    QVERIFY(submenu);
    QStringList shown;
    for (const QAction *action : submenu->actions())
        shown << (action->isEnabled() ? QString() : QStringLiteral("-")) + action->text();
    QCOMPARE(shown, items);

    // Each enabled item copies exactly the text it shows; a disabled one does nothing.
    QStringList expected;
    // Disabled items are triggered too: QAction ignores a trigger while disabled, so a write from
    // one would show up as an entry that is not in expected. For "Copiar $000080FF" the prefix is
    // cut off and "set:$000080FF" is expected.
    for (QAction *action : submenu->actions()) {
        action->trigger();
        if (action->isEnabled())
            expected << "set:" + action->text().sliced(QStringLiteral("Copiar ").size());
    }
    menu->hide();
    QCOMPARE(b.clipboard.operations, expected);
}

void tst_FrmMainTransferencia::keysOpenTheRightMenu_data()
{
    // The name is resolved by controle(); an index in brackets, as in "sldRGB(2)", picks one
    // control of a group.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("shiftF10"); // false: the Menu key's context menu event
    QTest::addColumn<bool>("swatchMenu");

    QTest::newRow("Shift+F10 on a slider") << "sldRGB(0)" << true << true;
    QTest::newRow("Shift+F10 on a button") << "cmdSair" << true << true;
    QTest::newRow("Shift+F10 on a check box") << "chkTopo" << true << true;
    QTest::newRow("Menu key on a slider") << "sldRGB(2)" << false << true;
    QTest::newRow("Shift+F10 in a text box opens its edit menu") << "txtHex" << true << false;
    QTest::newRow("Menu key in a text box opens its edit menu") << "txtCor" << false << false;
}

// Gives a control the focus, sends one of the two keyboard requests for a context menu, and looks
// at which popup came up.
void tst_FrmMainTransferencia::keysOpenTheRightMenu()
{
    QFETCH(QString, focus);
    QFETCH(bool, shiftF10);
    QFETCH(bool, swatchMenu);

    Bancada b;
    QVERIFY(b.abre());
    QWidget *control = b.controle(focus);
    control->setFocus();
    if (shiftF10) {
        QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // What the platform sends for the Menu key.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, control->rect().center(),
                                  control->mapToGlobal(control->rect().center()));
        QCoreApplication::sendEvent(control, &menuKey);
    }
    // Asks for whichever popup is open instead of the swatch's menu directly, because in a text
    // box the right answer is a different menu.
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    // Works in both directions: a slider must open the swatch's menu, and a text box must open
    // something that is not it. The cast below then checks that this other popup is a menu.
    QCOMPARE(popup == b.menuDaAmostra(), swatchMenu);
    if (!swatchMenu)
        QVERIFY(qobject_cast<QMenu *>(popup));
    // An open popup grabs the input, so it is closed before the window goes away.
    popup->close();
}

void tst_FrmMainTransferencia::pasteTakesAColourOnly_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("byMenu"); // false: Ctrl+Shift+V in the decimal box
    QTest::addColumn<QString>("notations");

    // What notacoes() gives for 1971210, which is 0x1E140A: red 10, green 20, blue 30. It has to
    // match the starting colour set in the test, which tells refused rows from taken ones by this
    // text.
    const QString unchanged = QStringLiteral("1971210 #0A141E 10/10 20/20 30/30");
    QTest::newRow("CSS by the menu") << "rgb(1, 2, 3)" << true << "197121 #010203 1/1 2/2 3/3";
    QTest::newRow("VB literal by the menu") << "&H000080FF&" << true << "33023 #FF8000 255/255 128/128 0/0";
    // The name stands for #FFA500, so the integer is 0x00A5FF: 165 × 256 + 255 = 42495.
    QTest::newRow("a name by the keys") << "orange" << false << "42495 #FFA500 255/255 165/165 0/0";
    // Spaces around the text and lower-case digits are accepted.
    QTest::newRow("hex by the keys") << "  #ff8000  " << false << "33023 #FF8000 255/255 128/128 0/0";
    QTest::newRow("junk by the menu") << "olá" << true << unchanged;
    QTest::newRow("junk by the keys") << "olá" << false << unchanged;
    QTest::newRow("nothing copied") << "" << false << unchanged;
}

void tst_FrmMainTransferencia::pasteTakesAColourOnly()
{
    QFETCH(QString, copied);
    QFETCH(bool, byMenu);
    QFETCH(QString, notations);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(1971210);
    const QString before = b.notacoes();
    b.clipboard.text = copied; // what another program copied
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    // A row expects a colour to be taken when its text differs from the one before the paste. A
    // row that pasted the starting colour itself would therefore count as refused.
    const bool colour = notations != before;

    if (byMenu) {
        QMenu *menu = abreMenu(b);
        QVERIFY(menu);
        QAction *paste = Bancada::item(menu, "Colar cor");
        // Text that is not a colour must leave the item disabled, not merely without effect.
        QCOMPARE(paste->isEnabled(), colour);
        if (paste->isEnabled())
            paste->trigger();
        menu->hide();
    } else {
        // The focus is put in a text box on purpose: there the keys must set the colour of the
        // window, not insert the copied text in the box.
        b.caixa("txtCor")->setFocus();
        QTest::keyClick(b.caixa("txtCor"), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(b.notacoes(), notations);
    // Exactly one update for a paste that is taken, although several boxes change, and none for
    // one that is refused.
    QCOMPARE(updates.size(), colour ? 1 : 0);
}

void tst_FrmMainTransferencia::transparencyIsToldNotTaken_data()
{
    QTest::addColumn<QString>("how"); // menu, keys or drop
    QTest::addColumn<QString>("text"); // empty: application/x-color with alpha 128
    QTest::addColumn<QString>("message");

    // Shared by the menu, key and drop rows, because the same text must give the same message by
    // each way in. The alpha is written with a decimal comma.
    const QString meio = QStringLiteral("\"rgba(255, 0, 0, 0.5)\" tem transparência (alfa 0,5): o Mirelto guarda apenas cores opacas.");
    QTest::newRow("pasted by the menu") << "menu" << "rgba(255, 0, 0, 0.5)" << meio;
    QTest::newRow("pasted by the keys") << "keys" << "rgba(255, 0, 0, 0.5)" << meio;
    QTest::newRow("dropped") << "drop" << "rgba(255, 0, 0, 0.5)" << meio;
    QTest::newRow("pasted, a modern form") << "keys" << "oklch(60% 0.1 30 / 25%)"
        << "\"oklch(60% 0.1 30 / 25%)\" tem transparência (alfa 0,25): o Mirelto guarda apenas cores opacas.";
    // The colour has no text of its own here, so the message shows it as hex with the alpha last:
    // 128 is 0x80. 128 / 255 is 0.50196, shown as 0,501, cut and not rounded.
    QTest::newRow("dropped, a colour with its alpha") << "drop" << ""
        << "\"#01020380\" tem transparência (alfa 0,501): o Mirelto guarda apenas cores opacas.";
}

void tst_FrmMainTransferencia::transparencyIsToldNotTaken()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, message);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(1971210);
    const QString before = b.notacoes();
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    if (how == u"drop") {
        QMimeData data;
        if (text.isEmpty())
            data.setColorData(QColor(1, 2, 3, 128));
        else
            data.setText(text);
        QWidget *onto = b.controle(QStringLiteral("picCor"));
        const QPoint where = onto->rect().center();
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(onto, &enter);
        // The drag is accepted even though its colour will not be taken. Refusing it here would
        // stop the drop, and the user would never see the reason.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(onto, &drop);
    } else {
        b.clipboard.text = text;
        if (how == u"menu") {
            QMenu *menu = abreMenu(b);
            QVERIFY(menu);
            QAction *paste = Bancada::item(menu, "Colar cor");
            // Unlike text that is no colour, a transparent colour leaves the item enabled, so that
            // choosing it can bring up the message.
            QVERIFY(paste->isEnabled());
            paste->trigger();
            menu->hide();
        } else {
            b.caixa("txtCor")->setFocus();
            QTest::keyClick(b.caixa("txtCor"), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        }
    }
    // Waits with the event loop running, so a message shown only after the event handler has
    // returned is still counted.
    QTRY_COMPARE(b.messages.messages.size(), 1);
    QCOMPARE(b.messages.messages.first().prompt, message);
    QCOMPARE(b.messages.messages.first().title, Programa::Titulo);
    // Being told is all that happens: the notations stay as they were and no update is sent.
    QCOMPARE(b.notacoes(), before);
    QCOMPARE(updates.size(), 0);
}

void tst_FrmMainTransferencia::dragCarriesTheColourInTwoForms_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<QString>("hex");

    QTest::newRow("orange") << qint32(33023) << "#FF8000";
    // A system colour, and a value the swatch refuses, go out as the hex box
    // shows them.
    QTest::newRow("system colour: button face") << qint32(0x8000000F) << "#0F0101";
    QTest::newRow("beyond the colours") << qint32(999999999) << "#FFC99A";
}

void tst_FrmMainTransferencia::dragCarriesTheColourInTwoForms()
{
    QFETCH(qint32, colour);
    QFETCH(QString, hex);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(colour);
    // Checked before the drag data, so a failure shows whether the box or the data is wrong.
    QCOMPARE(b.caixa("txtHex")->text(), hex);
    // Builds the data a drag would carry without starting one, as a real drag would block on the
    // mouse. The caller owns it.
    const std::unique_ptr<QMimeData> data = b.picCor()->dadosDoArrasto();
    QVERIFY(data->hasFormat(QStringLiteral("application/x-color")));
    // Compares whole colours, so the alpha must be opaque as well.
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor::fromString(hex));
    QCOMPARE(data->text(), hex);
}

void tst_FrmMainTransferencia::dropTakesAColourOutsideTheBoxes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");   // empty: application/x-color alone
    QTest::addColumn<bool>("taken");

    QTest::newRow("a colour on the swatch") << "picCor" << "" << true;
    QTest::newRow("a colour text on the swatch") << "picCor" << "rgb(1,2,3)" << true;
    QTest::newRow("a colour text on a slider") << "sldRGB(1)" << "0x00030201" << true;
    QTest::newRow("a colour text on a frame") << "Frame1" << "#010203" << true;
    QTest::newRow("junk on the swatch") << "picCor" << "não é cor" << false;
}

void tst_FrmMainTransferencia::dropTakesAColourOutsideTheBoxes()
{
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(bool, taken);

    Bancada b;
    QVERIFY(b.abre());
    // Starts from black, so that taking the rows' colour is a real change and gives one update.
    b.form->AtualizaCores(0);
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    QMimeData data;
    if (text.isEmpty())
        data.setColorData(QColor(1, 2, 3));
    else
        data.setText(text);

    QWidget *onto = b.controle(target);
    const QPoint where = onto->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(onto, &enter);
    // The answer comes at the enter event: text that is not a colour is turned down before any
    // drop.
    QCOMPARE(enter.isAccepted(), taken);
    // Sent even after a refusal, to check that the drop handler does not take the text on its own
    // either.
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(onto, &drop);
    QCOMPARE(updates.size(), taken ? 1 : 0);
    // The accepted rows all spell red 1, green 2, blue 3, in different notations. As an integer
    // that is 0x030201: 3 × 65536 + 2 × 256 + 1 = 197121.
    if (taken)
        QCOMPARE(b.caixa("txtCor")->text(), QStringLiteral("197121"));
}

namespace {

// How a capture is started: by the menu item or by its shortcut.
enum class Inicio { Menu, Atalho };
// How it ends: a colour is picked, the user cancels, the grab is refused, or the window closes
// while it runs.
enum class Fim { Escolhe, Cancela, Recusa, FechaAJanela };

} // namespace

// The macro has to stand at global scope, so the unnamed namespace is closed just above it.
Q_DECLARE_METATYPE(Inicio)
Q_DECLARE_METATYPE(Fim)

void tst_FrmMainTransferencia::capturePreviewsThenTakesOrCancels_data()
{
    QTest::addColumn<Inicio>("start");
    QTest::addColumn<Fim>("end");

    QTest::newRow("from the menu, a click takes the colour") << Inicio::Menu << Fim::Escolhe;
    QTest::newRow("from the menu, Escape cancels") << Inicio::Menu << Fim::Cancela;
    QTest::newRow("Ctrl+Shift+C starts it") << Inicio::Atalho << Fim::Escolhe;
    QTest::newRow("a refused grab is told") << Inicio::Atalho << Fim::Recusa;
    QTest::newRow("closing the window ends it") << Inicio::Menu << Fim::FechaAJanela;
}

void tst_FrmMainTransferencia::capturePreviewsThenTakesOrCancels()
{
    QFETCH(Inicio, start);
    QFETCH(Fim, end);

    // Declared before the Bancada, so it outlives the window and the factory's reference to it
    // stays good. A QPointer turns null if the window deletes the capture, which the checks below
    // can then see.
    QPointer<CapturaDeTeste> capture;
    instalaFabricaDeCaptura([&capture](QWidget *window) {
        capture = new CapturaDeTeste(window);
        return capture;
    });
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(33023);
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    if (start == Inicio::Menu) {
        QMenu *menu = abreMenu(b);
        QVERIFY(menu);
        // Inside this block the name means the menu's action and hides the QPointer outside.
        QAction *capture = Bancada::item(menu, "Capturar cor da tela");
        QVERIFY(capture->isEnabled());
        capture->trigger();
        menu->hide();
    } else {
        // From anywhere in the window, as the platform sends the keys.
        b.caixa("txtHex")->setFocus();
        // Sent to the native window and not to a widget, so the key goes through Qt's shortcut
        // handling with the hex box in focus.
        QTest::keyClick(b.form->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QVERIFY(capture && capture->ativo());
    QCOMPARE(b.caixa("txtHex")->text(), QStringLiteral("#FF8000"));

    // The swatch previews what is under the pointer; nothing else changes.
    capture->mostra(QColor(1, 2, 3));
    QCOMPARE(pixelDaAmostra(b), QColor(1, 2, 3));
    QCOMPARE(b.picCor()->BackColor(), 33023);
    QCOMPARE(updates.size(), 0);

    switch (end) {
    case Fim::Escolhe: capture->escolhe(QColor(4, 5, 6)); break;
    case Fim::Cancela: capture->cancela(); break;
    case Fim::Recusa: capture->recusa(); break;
    case Fim::FechaAJanela:
        // The closing case checks its own results and returns, because the steps after the switch
        // need an open window. The capture object still exists but is no longer running, and the
        // saved colour is the real one, 33023, not the previewed 197121.
        b.form->close();
        QVERIFY(capture);
        QVERIFY(!capture->ativo());
        QCOMPARE(Config::le(QStringLiteral("Cor")), QStringLiteral("33023"));
        return;
    }
    const bool takes = end == Fim::Escolhe;
    QCOMPARE(updates.size(), takes ? 1 : 0);
    // The picked colour 4, 5, 6 becomes 0x060504, with blue in the highest of the three bytes. On
    // the other endings the swatch goes back to painting 33023, which is 255, 128, 0.
    QCOMPARE(b.picCor()->BackColor(), takes ? 0x060504 : 33023);
    QCOMPARE(pixelDaAmostra(b), takes ? QColor(4, 5, 6) : QColor(255, 128, 0));
    // Cancelling is silent; only a refused grab gives a message.
    QCOMPARE(b.messages.messages.size(), end == Fim::Recusa ? 1 : 0);
    if (end == Fim::Recusa)
        QCOMPARE(b.messages.messages.first().prompt, Captura::motivoDaRecusa());
    // One capture for the window's life.
    abreMenu(b);
    // A second run must reach the same object. If the factory were called again, capture would
    // point to a new one, whose count would not include the first run.
    Bancada::item(b.menuDaAmostra(), "Capturar cor da tela")->trigger();
    QCOMPARE(capture->corridas, 2);
}

// The .moc is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
MIRELTO_FORM_TEST_MAIN(tst_FrmMainTransferencia)
#include "tst_frmmain_transferencia.moc"
