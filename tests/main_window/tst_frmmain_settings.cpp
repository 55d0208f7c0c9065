/*
 * Checks how the main window and its store work together: what is restored on opening, what each
 * change and each way of ending writes, and how locked or damaged storage is handled. Tests
 * prepare Config or the settings file first, then build a Bancada, open its form and act on it,
 * and read back both the controls and the stored keys. The bench's clipboard, dialogs and messages
 * record what the window asked for, which lets a test prove that something did not happen.
 * Settling ties these together, since the delayed copy and the delayed write of a colour hang on
 * it; tests stretch that wait, end it by hand or poll for it.
 */
#include "bancada.h"
#include "valoresgravados.h"
#include "systemcolors.h"

#include <functional>

namespace {

// Works in both directions: store() skips a key given this value, and stored() returns it for a
// key that does not exist. A data row can thus use one column for "not there" before and after the
// run.
const QString Absent = QStringLiteral("<absent>");

void store(const QString &key, const QString &value)
{
    if (value != Absent)
        Config::grava(key, value);
}

// Keeps a missing key apart from an empty one, which matters for the colour: an emptied box is
// stored as an empty text.
QString stored(const QString &key)
{
    return Config::le(key).value_or(Absent);
}

bool topmost(const QWidget *form)
{
    return form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Unscoped, so the values convert to int for the data column and can be compared in a switch on
// that int.
enum ClosePath { CloseBox, ExitButton, AltR, EnterOnExit };

// Clicks near the left edge, at half the height, where the box itself is drawn. The widget may be
// wider than its box and text, so its centre is not a sure target.
void click(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

} // namespace

using Acao = std::function<void(Bancada &)>;
// Needed so that the closures can be stored in a data column and fetched by type.
Q_DECLARE_METATYPE(Acao)

// What the window restores when it opens, stores when the options change
// and when it closes, and how it copes with a store it cannot trust.
class tst_FrmMainSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row. Clearing again afterwards keeps the keys written by the last test
    // from staying behind.
    void init() { Config::limpa(); }
    void cleanup() { Config::limpa(); }

    void startRestoresWhatWasStored_data();
    void startRestoresWhatWasStored();
    void windowIsLoadedBeforeItIsSeen_data();
    void windowIsLoadedBeforeItIsSeen();
    void userClicksApplyAndStoreTheOptions();
    void greyBoxTicksOnClick();
    void closingStoresTheDecimalText_data();
    void closingStoresTheDecimalText();
    void unwritableStoreIsToldOnceAtClose();
    void aSettledColourWritesTheFileOnce_data();
    void aSettledColourWritesTheFileOnce();
    void aFailedWriteOfAnotherUserIsToldAtClose();
    void endsFromOutsideStoreAndAskNothing_data();
    void endsFromOutsideStoreAndAskNothing();
    void afterTheSessionsSaveTheWindowIsTheUsersAgain();
    void endWhileAMessageIsOpenStopsItsHandler_data();
    void endWhileAMessageIsOpenStopsItsHandler();
    void busyClipboardAtStartCostsOnlyTheCopy();
    void damagedFileSurvivesTwoStarts_data();
    void damagedFileSurvivesTwoStarts();
    void commandLineColourIsStoredOnceShown();
};

void tst_FrmMainSettings::startRestoresWhatWasStored_data()
{
    QTest::addColumn<QString>("cor");
    QTest::addColumn<QString>("sempreVisivel");
    QTest::addColumn<QString>("copia");
    QTest::addColumn<QString>("decimal");
    // Check box values: 0 off, 1 on, 2 grey.
    QTest::addColumn<int>("topo");
    QTest::addColumn<int>("copiaVlr");
    QTest::addColumn<QStringList>("clipboard");
    QTest::addColumn<QString>("sempreVisivelAfter");
    QTest::addColumn<QString>("copiaAfter");

    const QStringList copied = { "set:16777215" };
    // The defaults: white, both options on, and therefore one copy at start. The option keys are
    // created by this first opening, while the colour key remains absent.
    QTest::newRow("first run") << Absent << Absent << Absent
                               << "16777215" << 1 << 1 << copied << "1" << "1";
    QTest::newRow("both options off") << "255" << "0" << "0"
                                      << "255" << 0 << 0 << QStringList() << "0" << "0";
    // Grey is kept as grey: the box shows it and the key stays 2, but the window is not on top and
    // nothing is copied.
    QTest::newRow("both options grey count as off") << "255" << "2" << "2"
                                                    << "255" << 2 << 2 << QStringList() << "2" << "2";
    // Far above white at 16777215 and still accepted, shown and copied as it stands. Colour texts
    // are bounded here by what fits in 32 bits, not by the range of plain colours.
    QTest::newRow("largest typed colour") << "999999999" << "0" << "1" << "999999999" << 0 << 1
                                          << QStringList({ "set:999999999" }) << "0" << "1";
    QTest::newRow("negative colour") << "-1" << "0" << "0" << "-1" << 0 << 0 << QStringList() << "0" << "0";
    QTest::newRow("emptied colour starts white") << "" << "0" << "0"
                                                 << "16777215" << 0 << 0 << QStringList() << "0" << "0";
    QTest::newRow("colour not a number starts white") << "vermelho" << "0" << "0"
                                                      << "16777215" << 0 << 0 << QStringList() << "0" << "0";
    // 4294967296 is 2 to the power of 32, so it fits no 32-bit number. It must count as unreadable
    // and not wrap round to 0, which would be black.
    QTest::newRow("colour beyond 32 bits starts white") << "4294967296" << "0" << "0"
                                                        << "16777215" << 0 << 0 << QStringList() << "0" << "0";
    QTest::newRow("colour with a fraction starts white") << "12.5" << "0" << "0"
                                                         << "16777215" << 0 << 0 << QStringList() << "0" << "0";
    // An unreadable option falls back to its default of 1 and is written back as 1, unlike an
    // unreadable colour, whose key is left alone at start.
    QTest::newRow("option texts not 0, 1 or 2 count as absent")
        << "255" << "sim" << "3" << "255" << 1 << 1 << QStringList({ "set:255" }) << "1" << "1";
    QTest::newRow("negative option counts as absent")
        << "255" << "-1" << "0" << "255" << 1 << 0 << QStringList() << "1" << "0";
}

void tst_FrmMainSettings::startRestoresWhatWasStored()
{
    QFETCH(QString, cor);
    QFETCH(QString, sempreVisivel);
    QFETCH(QString, copia);
    QFETCH(QString, decimal);
    QFETCH(int, topo);
    QFETCH(int, copiaVlr);
    QFETCH(QStringList, clipboard);
    QFETCH(QString, sempreVisivelAfter);
    QFETCH(QString, copiaAfter);

    // Everything has to be stored before the window is opened, since that is when it is read.
    store(QStringLiteral("Cor"), cor);
    store(QStringLiteral("SempreVisivel"), sempreVisivel);
    store(QStringLiteral("Copia"), copia);

    Bancada b;
    QVERIFY(b.abre());
    QCOMPARE(b.caixa("txtCor")->text(), decimal);
    QCOMPARE(int(b.opcao("chkTopo")->Value()), topo);
    QCOMPARE(int(b.opcao("chkCopiaVlr")->Value()), copiaVlr);
    // Only 1 puts the window on top. The grey value 2 is not zero, so testing for any nonzero
    // value would be wrong here.
    QCOMPARE(topmost(b.form.get()), topo == 1);
    QCOMPARE(b.clipboard.operations, clipboard);
    QCOMPARE(stored(QStringLiteral("SempreVisivel")), sempreVisivelAfter);
    QCOMPARE(stored(QStringLiteral("Copia")), copiaAfter);
    // The colour the window opens on is not written again at start.
    QCOMPARE(stored(QStringLiteral("Cor")), cor);
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainSettings::windowIsLoadedBeforeItIsSeen_data()
{
    QTest::addColumn<QString>("sempreVisivel");

    QTest::newRow("shown by the always-on-top option") << "1";
    QTest::newRow("shown after loading") << "0";
}

void tst_FrmMainSettings::windowIsLoadedBeforeItIsSeen()
{
    QFETCH(QString, sempreVisivel);
    Config::grava(QStringLiteral("Cor"), QStringLiteral("258"));
    Config::grava(QStringLiteral("SempreVisivel"), sempreVisivel);

    // What the window shows at the moment it becomes visible.
    struct OnShow : QObject
    {
        // The filter is declared before the bench and so is destroyed after it, which keeps it
        // valid for as long as the form can send it events.
        Bancada *bancada = nullptr;
        QStringList seen;
        // Returns false so that the event still reaches the window: the filter only looks on.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                seen << bancada->notacoes();
            return false;
        }
    } onShow;
    Bancada b;
    onShow.bancada = &b;
    b.form->installEventFilter(&onShow);
    QVERIFY(b.abre());
    // One entry means the window was shown just once, with its values already in place. 258 is 2 +
    // 1 * 256, so red is 2, green 1 and blue 0. White here would mean that it appeared before it
    // was loaded.
    QCOMPARE(onShow.seen, QStringList({ "258 #020100 2/2 1/1 0/0" }));
    QCOMPARE(b.opcao("chkTopo")->Value(), sempreVisivel.toShort());
}

void tst_FrmMainSettings::userClicksApplyAndStoreTheOptions()
{
    Bancada b;
    QVERIFY(b.abre());
    // With nothing stored both options start on, so the first click on each switches it off.
    QCheckBox *topo = b.opcao("chkTopo");
    QCheckBox *copia = b.opcao("chkCopiaVlr");
    b.form->AtualizaCores(4660);
    // Drops the copies made so far, so that the checks below see only what the clicks cause.
    b.clipboard.operations.clear();

    click(topo);
    QCOMPARE(topo->checkState(), Qt::Unchecked);
    QVERIFY(!topmost(b.form.get()));
    QCOMPARE(stored(QStringLiteral("SempreVisivel")), QStringLiteral("0"));
    click(topo);
    QCOMPARE(topo->checkState(), Qt::Checked);
    QVERIFY(topmost(b.form.get()));
    // Qt hides a window when its flags change, so the window has to be shown again after the
    // option is switched.
    QVERIFY(b.form->isVisible());
    QCOMPARE(stored(QStringLiteral("SempreVisivel")), QStringLiteral("1"));

    click(copia);
    QCOMPARE(copia->checkState(), Qt::Unchecked);
    QCOMPARE(stored(QStringLiteral("Copia")), QStringLiteral("0"));
    // Switching the copy off touches no clipboard. The next colour is not copied either.
    QVERIFY(b.clipboard.operations.isEmpty());
    b.form->AtualizaCores(99);
    QVERIFY(b.clipboard.operations.isEmpty());
    click(copia);
    QCOMPARE(stored(QStringLiteral("Copia")), QStringLiteral("1"));
    // Switching the option on copies the colour shown at that moment, 99, without waiting for
    // another change.
    QCOMPARE(b.clipboard.operations, QStringList({ "set:99" }));

    // The access keys toggle the same way.
    QTest::keyClick(b.form.get(), Qt::Key_V, Qt::AltModifier);
    // Polls, because the access key need not have taken effect by the time the key press returns.
    QTRY_COMPARE(stored(QStringLiteral("SempreVisivel")), QStringLiteral("0"));
    QTest::keyClick(b.form.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(stored(QStringLiteral("Copia")), QStringLiteral("0"));
}

void tst_FrmMainSettings::greyBoxTicksOnClick()
{
    Config::grava(QStringLiteral("Cor"), QStringLiteral("77"));
    Config::grava(QStringLiteral("SempreVisivel"), QStringLiteral("2"));
    Config::grava(QStringLiteral("Copia"), QStringLiteral("2"));
    Bancada b;
    QVERIFY(b.abre());

    // From grey, one click leads to ticked, not to clear, and the change is applied and stored
    // like any other.
    click(b.opcao("chkTopo"));
    QCOMPARE(b.opcao("chkTopo")->checkState(), Qt::Checked);
    QVERIFY(topmost(b.form.get()));
    QCOMPARE(stored(QStringLiteral("SempreVisivel")), QStringLiteral("1"));

    click(b.opcao("chkCopiaVlr"));
    QCOMPARE(b.opcao("chkCopiaVlr")->checkState(), Qt::Checked);
    // The only copy is the one the click made: at start the grey option copied nothing.
    QCOMPARE(b.clipboard.operations, QStringList({ "set:77" }));

    // Clicks never bring the grey state back.
    for (int i = 0; i < 3; ++i) {
        // Three clicks go through off, on and off again, so both changes of state are covered.
        click(b.opcao("chkTopo"));
        QVERIFY(b.opcao("chkTopo")->checkState() != Qt::PartiallyChecked);
    }
}

void tst_FrmMainSettings::closingStoresTheDecimalText_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nextStart");

    QTest::newRow("close box") << int(CloseBox) << "4660" << "4660";
    QTest::newRow("exit button") << int(ExitButton) << "4660" << "4660";
    QTest::newRow("alt+r") << int(AltR) << "4660" << "4660";
    QTest::newRow("enter on the exit button") << int(EnterOnExit) << "4660" << "4660";
    // The empty text is stored as it is and not replaced by a colour. Only the next start turns it
    // into white, 16777215.
    QTest::newRow("emptied box is stored empty, next start is white") << int(ExitButton) << "" << "16777215";
}

void tst_FrmMainSettings::closingStoresTheDecimalText()
{
    QFETCH(int, how);
    QFETCH(QString, typed);
    QFETCH(QString, nextStart);

    {
        // The first window is destroyed at the end of this block, so the next one reads only what
        // was stored.
        Bancada b;
        QVERIFY(b.abre());
        QLineEdit *decimal = b.caixa("txtCor");
        decimal->selectAll();
        // Emptying the box by key also serves the row that types nothing, where selecting the text
        // alone would leave the old value in place.
        QTest::keyClick(decimal, Qt::Key_Delete);
        QTest::keyClicks(decimal, typed);
        auto *exit = b.controle<QPushButton>("cmdSair");
        switch (how) {
        case CloseBox: QVERIFY(b.form->close()); break;
        case ExitButton: QTest::mouseClick(exit, Qt::LeftButton); break;
        case AltR: QTest::keyClick(b.form.get(), Qt::Key_R, Qt::AltModifier); break;
        case EnterOnExit:
            exit->setFocus();
            QTest::keyClick(exit, Qt::Key_Return);
            break;
        }
        // Polls for the window to go, since not every one of these ways need have closed it by the
        // time the click or key press returns.
        QTRY_VERIFY(!b.form->isVisible());
        QCOMPARE(stored(QStringLiteral("Cor")), typed);
        // Shows that neither Enter nor Alt+R ended up at the button that opens the colour chooser.
        QCOMPARE(b.dialogs->chooseColorCalls, 0);
        QVERIFY(b.messages.messages.isEmpty());
    }
    Bancada next;
    QVERIFY(next.abre());
    QCOMPARE(next.caixa("txtCor")->text(), nextStart);
}

void tst_FrmMainSettings::endsFromOutsideStoreAndAskNothing_data()
{
    QTest::addColumn<bool>("sessionSave"); // false: Encerra, as for a signal
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<bool>("duringTheChooser");

    QTest::newRow("signal") << false << false << false;
    QTest::newRow("signal while the chooser is open") << false << false << true;
    QTest::newRow("signal, store unwritable") << false << true << false;
    QTest::newRow("session manager's save") << true << false << false;
    QTest::newRow("session manager's save, store unwritable") << true << true << false;
}

void tst_FrmMainSettings::endsFromOutsideStoreAndAskNothing()
{
    QFETCH(bool, sessionSave);
    QFETCH(bool, unwritable);
    QFETCH(bool, duringTheChooser);

    // Locked before the bench exists, so the window meets the unwritable store from its first
    // write on.
    if (unwritable)
        QVERIFY(Config::bloqueia());
    Bancada b;
    // With an hour to wait, the colour cannot settle by itself during the test. Whatever is copied
    // or stored afterwards was brought about by the end itself.
    b.esperaDeAssentar(Bancada::UmaHora);
    QVERIFY(b.abre());
    b.form->AtualizaCores(4660); // its copy is still waiting
    b.clipboard.operations.clear();
    // Both calls have to finish the pending work. They differ in what follows: Encerra closes the
    // window, while GuardaParaASessao leaves it open.
    const auto ends = [&] {
        if (sessionSave)
            b.form->GuardaParaASessao();
        else
            b.form->Encerra();
    };
    if (duringTheChooser) {
        b.dialogs->onChooseColor = [&](dlgapi::CHOOSECOLOR &record) {
            // The end arrives inside the chooser's call, while the button's handler is still
            // waiting for it. The chooser then answers with success and red, 255, which the
            // handler must ignore.
            ends();
            record.rgbResult = 255;
            return 1;
        };
        QTest::mouseClick(b.controle<QPushButton>("cmdSeleciona"), Qt::LeftButton);
    } else {
        ends();
    }

    // Nobody may be there to answer a message box.
    QVERIFY(b.messages.messages.isEmpty());
    // The waiting copy is made by the end, exactly once. The copy from the start was cleared
    // above.
    QCOMPARE(b.clipboard.operations, QStringList({ "set:4660" }));
    QCOMPARE(stored(QStringLiteral("Cor")), unwritable ? Absent : QStringLiteral("4660"));
    // A save for the session leaves the window open: the logout may be cancelled.
    QCOMPARE(b.form->isVisible(), sessionSave);
    // A chooser that answers after the end changes nothing any more.
    QCOMPARE(b.caixa("txtCor")->text(), QStringLiteral("4660"));
}

void tst_FrmMainSettings::afterTheSessionsSaveTheWindowIsTheUsersAgain()
{
    // The logout may be cancelled: the window goes on as before the save,
    // its colours settling, and a store it cannot write is told at closing.
    QVERIFY(Config::bloqueia());
    // The wait is not stretched here, because the test is about the colour settling by itself
    // after the save.
    Bancada b;
    QVERIFY(b.abre());
    b.form->GuardaParaASessao();
    QVERIFY(b.messages.messages.isEmpty());
    // Removes the copies made on opening and by the save, which leaves only the one for the colour
    // set next.
    b.clipboard.operations.clear();
    QSignalSpy settles(b.form.get(), &frmMain::corAssentada);

    b.form->AtualizaCores(255);
    QTRY_COMPARE(settles.size(), 1);
    QCOMPARE(b.clipboard.operations, QStringList({ "set:255" }));
    QVERIFY(b.form->close());
    // The failure was held back during the save, not forgotten: the user gets one message, on
    // closing.
    QCOMPARE(b.messages.messages.size(), 1);
}

void tst_FrmMainSettings::endWhileAMessageIsOpenStopsItsHandler_data()
{
    QTest::addColumn<Acao>("refused");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("sessionSave"); // false: Encerra, as for a signal
    QTest::addColumn<QString>("boxAfter");

    // The box passes through 3 and 30 before the third digit makes 300, which is above 255 and
    // brings up the message. No key is needed to leave the box.
    const Acao component = [](Bancada &b) {
        b.rgb(1)->setFocus();
        b.rgb(1)->selectAll();
        QTest::keyClicks(b.rgb(1), QStringLiteral("300"));
    };
    // Unlike the component, this text is judged only when the box is left, hence the Tab.
    const Acao hex = [](Bancada &b) {
        b.caixa("txtHex")->setFocus();
        b.caixa("txtHex")->selectAll();
        QTest::keyClicks(b.caixa("txtHex"), QStringLiteral("#12"));
        QTest::keyClick(b.caixa("txtHex"), Qt::Key_Tab);
    };
    // After a signal the refused text stays in the box, because the handler that would have
    // replaced it must not continue.
    QTest::newRow("a component above 255, then a signal") << component << "txtRGB(1)" << false << "300";
    QTest::newRow("a hex text that is no colour, then a signal") << hex << "txtHex" << false << "#12";
    // The window stays for a save, and its handler goes on as usual.
    QTest::newRow("a component above 255, then a session save") << component << "txtRGB(1)" << true << "0";
    // Here the handler does go on and puts back the colour from before: 10, 20 and 30 in hex are
    // 0A, 14 and 1E.
    QTest::newRow("a hex text that is no colour, then a session save")
        << hex << "txtHex" << true << "#0A141E";
}

void tst_FrmMainSettings::endWhileAMessageIsOpenStopsItsHandler()
{
    QFETCH(Acao, refused);
    QFETCH(QString, box);
    QFETCH(bool, sessionSave);
    QFETCH(QString, boxAfter);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(1971210); // red 10, green 20, blue 30
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    // What the end stores, and what the window did up to it.
    QString shownThen;
    // Starts at a count no spy can have, so the comparison fails if the message, and with it the
    // callback, did not come up.
    qsizetype updatesThen = -1;
    QStringList clipboardThen;
    // Runs while the message is open, so the end happens in the middle of the handler that showed
    // it. The values are noted here because they are the reference for all that comes after.
    b.messages.whileShown = [&](const ShownMessage &) {
        shownThen = b.notacoes();
        if (sessionSave)
            b.form->GuardaParaASessao();
        else
            b.form->Encerra();
        updatesThen = updates.size();
        clipboardThen = b.clipboard.operations;
    };

    // Returns only after the message has been answered and the handler has finished or given up.
    refused(b);
    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(b.caixa(box)->text(), boxAfter);
    // The first field of the notation text is the decimal colour, the form in which the key is
    // stored.
    QCOMPARE(stored(QStringLiteral("Cor")), shownThen.section(u' ', 0, 0));
    QCOMPARE(b.form->isVisible(), sessionSave);
    // After a session save the window carries on, so later changes are allowed and the checks
    // below do not apply.
    if (sessionSave)
        return;
    // Nothing runs after the end, now or later.
    QCoreApplication::processEvents();
    QCOMPARE(b.notacoes(), shownThen);
    // Stopped means no further update, copy, write or message, even after the queued events have
    // been processed.
    QCOMPARE(updates.size(), updatesThen);
    QCOMPARE(b.clipboard.operations, clipboardThen);
    QCOMPARE(stored(QStringLiteral("Cor")), shownThen.section(u' ', 0, 0));
    QCOMPARE(b.messages.messages.size(), 1);
}

void tst_FrmMainSettings::unwritableStoreIsToldOnceAtClose()
{
    QVERIFY(Config::bloqueia());
    Bancada b;
    QVERIFY(b.abre());
    // The program runs on with the defaults.
    QCOMPARE(b.caixa("txtCor")->text(), QStringLiteral("16777215"));
    QCOMPARE(b.opcao("chkTopo")->checkState(), Qt::Checked);
    // Each of these clicks tries to store something and fails. The user is not interrupted for it,
    // and several failures still end in one message.
    click(b.opcao("chkTopo"));
    click(b.opcao("chkCopiaVlr"));
    b.form->AtualizaCores(255);
    QVERIFY(b.messages.messages.isEmpty());

    QVERIFY(b.form->close());
    QCOMPARE(b.messages.messages.size(), 1);
    const ShownMessage &message = b.messages.messages.first();
    QCOMPARE(message.style, 16);
    QCOMPARE(message.title, Programa::Titulo);
    QVERIFY2(message.prompt.contains(QStringLiteral("Não foi possível gravar")), qPrintable(message.prompt));
    // It names the file, where the user can look for what stands in the way.
    const QString file = QSettings(Config::Aplicativo, Config::Secao).fileName();
    QVERIFY2(message.prompt.contains(file), qPrintable(message.prompt + u'\n' + file));
    // The blocked store must not have taken the colour by some other way: the key does not exist.
    QCOMPARE(Config::le(QStringLiteral("Cor")), std::nullopt);
}

void tst_FrmMainSettings::aSettledColourWritesTheFileOnce_data()
{
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("recentes");

    // Settling alone adds nothing to the recent colours.
    QTest::newRow("settled") << false << Absent;
    // Typed and left before it settled: it settles as it is left.
    QTest::newRow("an edit committed: with the recent colours") << true << "4660";
}

void tst_FrmMainSettings::aSettledColourWritesTheFileOnce()
{
    QFETCH(bool, committed);
    QFETCH(QString, recentes);

    Bancada b;
    b.esperaDeAssentar(Bancada::UmaHora);
    QVERIFY(b.abre());
    // Both spies are attached after opening, so the writes for the default options are not
    // counted.
    QSignalSpy writes(&b.configuracao, &Configuracao::gravacaoPedida);
    QSignalSpy settled(b.form.get(), &frmMain::corAssentada);
    CaixaTexto *box = b.caixa(QStringLiteral("txtCor"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("4660"));
    // Leaving the box settles the colour by itself, so this way needs no conclui(). Calling it as
    // well would blur which of the two caused the write.
    if (committed)
        QTest::keyClick(box, Qt::Key_Tab);
    else
        b.form->findChild<EsperaAssentar *>()->conclui();
    QCOMPARE(settled.size(), 1);
    // Colour and recent list must share a single write request. Stored separately, a committed
    // edit would be counted twice here.
    QCOMPARE(writes.size(), 1);
    QCOMPARE(stored(Chave::Cor), QStringLiteral("4660"));
    QCOMPARE(stored(Chave::Recentes), recentes);
}

void tst_FrmMainSettings::aFailedWriteOfAnotherUserIsToldAtClose()
{
    Bancada b;
    QVERIFY(b.abre());
    QVERIFY(Config::bloqueia());
    // As the capture writes its zoom, through the settings the window
    // handed it.
    b.configuracao.setZoomCaptura(5);
    // The failure is kept in the settings object and not reported at the time, whoever asked for
    // the write.
    QVERIFY(b.messages.messages.isEmpty());
    QVERIFY(b.form->close());
    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(b.messages.messages.first().prompt, b.configuracao.mensagemDeFalha());
}

void tst_FrmMainSettings::busyClipboardAtStartCostsOnlyTheCopy()
{
    Bancada b;
    // Set before opening, so that the copy made at start is the one that fails.
    b.clipboard.failSet = true;
    QVERIFY(b.abre());
    QCOMPARE(b.notacoes(), QStringLiteral("16777215 #FFFFFF 255/255 255/255 255/255"));
    QCOMPARE(b.opcao("chkCopiaVlr")->checkState(), Qt::Checked);
    QCOMPARE(stored(QStringLiteral("Copia")), QStringLiteral("1"));
    QVERIFY(b.messages.messages.isEmpty());

    b.clipboard.failSet = false;
    b.form->AtualizaCores(1);
    // The list holds this copy alone, so the failed one left no trace in it. Polling is needed
    // since the copy waits for the colour to settle.
    QTRY_COMPARE(b.clipboard.operations, QStringList({ "set:1" }));
}

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. The expected
// contents used here are not empty, so a missing file still fails the comparison.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `count` distinct plain colours from 100 on, as a stored list.
QByteArray manyColours(int count)
{
    // manyColours(3) gives "100 101 102". The values are distinct and ascending, so a cut or
    // reordered list shows up in the comparison.
    QByteArrayList list;
    for (int i = 0; i < count; ++i)
        list << QByteArray::number(100 + i);
    return list.join(' ');
}

// The chooser's own custom colours from `first` on, as the store fills a
// short list with them: the system colours of those places.
QByteArray chooserColoursFrom(int first)
{
    QByteArrayList list;
    // Continues at the place where the short list stops, so each added colour belongs to its own
    // position. With `first` at or beyond the full count the result is empty.
    for (int i = first; i < ValoresGravados::QuantasPersonalizadas; ++i)
        list << QByteArray::number(Runtime::valueFromColor(*Runtime::systemColor(i)));
    return list.join(' ');
}

} // namespace

void tst_FrmMainSettings::damagedFileSurvivesTwoStarts_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("shown");       // the colour the first start shows
    QTest::addColumn<QByteArray>("afterRun"); // the file the first run leaves

    // Options that write nothing at start, so that each run's first write
    // is its colour settling on 1193046 (then 4660).
    const QByteArray quiet = "Copia=0\nSempreVisivel=0\n";
    // The file contents expected when nothing but the colour and the two options survives. The
    // keys stand in alphabetical order, since files are compared byte by byte.
    const QByteArray plain = "[General]\nCopia=0\nCor=1193046\nSempreVisivel=0\n";
    QTest::newRow("values that do not read")
        << QByteArray("[General]\nCor=255\nCopia=0\nSempreVisivel=sim\nZoomCaptura=99\nAmostraCaptura=2\n")
        << "255" << QByteArray("[General]\nCopia=0\nCor=1193046\nSempreVisivel=1\nZoomCaptura=20\n");
    QTest::newRow("a comment line") << "; as minhas cores\n[General]\nCor=255\n" + quiet << "255" << plain;
    // The later of the two lines wins, so the first start shows 65280 and not 255. Only one line
    // is left after the run.
    QTest::newRow("a key given twice") << "[General]\nCor=255\n" + quiet + "Cor=65280\n" << "65280" << plain;
    // Reading keeps the first twenty, 100 to 119, and the next write stores the shortened list.
    QTest::newRow("twenty-five recent colours")
        << "[General]\nCor=255\n" + quiet + "Recentes=" + manyColours(25) + "\n" << "255"
        << "[General]\nCopia=0\nCor=1193046\nRecentes=" + manyColours(20) + "\nSempreVisivel=0\n";
    // The ten colours read are kept and the remaining places are filled, so the list is written
    // back at its full length.
    QTest::newRow("ten custom colours")
        << "[General]\nCor=255\n" + quiet + "CoresPersonalizadas=" + manyColours(10) + "\n" << "255"
        << "[General]\nCopia=0\nCor=1193046\nCoresPersonalizadas=" + manyColours(10) + ' ' + chooserColoursFrom(10)
               + "\nSempreVisivel=0\n";
    // The byte that does not read is dropped and the rest of the value stays. The key itself is
    // kept, although no test here gives it a meaning.
    QTest::newRow("bytes that are no UTF-8") << "[General]\nCor=255\n" + quiet + "Nome=caf\xe9\n" << "255"
                                             << QByteArray("[General]\nCopia=0\nCor=1193046\nNome=caf\n"
                                                           "SempreVisivel=0\n");
}

void tst_FrmMainSettings::damagedFileSurvivesTwoStarts()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, shown);
    QFETCH(QByteArray, afterRun);

    const QString fileName = QSettings(Config::Aplicativo, Config::Secao).fileName();
    const QString copy = fileName + QStringLiteral(".bak");
    // A copy left by an earlier row would be mistaken for the one this row expects, so both
    // possible names are removed first.
    QFile::remove(copy);
    QFile::remove(copy + QStringLiteral(".1"));
    QVERIFY(QDir().mkpath(Config::pasta()));
    {
        // The block closes the file before any window opens it, so the contents are on disk by
        // then.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(contents) == contents.size());
    }

    // One whole start: open, change the colour, wait until it is stored, close. The wait keeps the
    // write made by settling apart from the one that closing might make.
    const auto run = [&](qint32 colour) {
        Bancada b;
        QVERIFY(b.abre());
        b.form->AtualizaCores(colour);
        QTRY_COMPARE(stored(QStringLiteral("Cor")), QString::number(colour));
        QVERIFY(b.form->close());
        QVERIFY(b.messages.messages.isEmpty());
    };
    {
        // Opens and closes once without changing the colour, only to see what is read from the
        // damaged file.
        Bancada first;
        QVERIFY(first.abre());
        QCOMPARE(first.caixa("txtCor")->text(), shown);
        QVERIFY(first.form->close());
    }
    run(1193046);
    // The copy holds the original bytes, including whatever could not be read, and not a file that
    // was already rewritten.
    QCOMPARE(fileBytes(copy), contents);
    // What was damaged is written as it was read: the next start finds it clean.
    QCOMPARE(fileBytes(fileName), afterRun);

    // The file is sound by now, so another run must neither replace the copy nor add a second one
    // with the suffix ".1".
    run(4660);
    QCOMPARE(fileBytes(copy), contents);
    QVERIFY2(!QFile::exists(copy + QStringLiteral(".1")), fileBytes(copy + QStringLiteral(".1")).constData());
    QFile::remove(copy);
}

void tst_FrmMainSettings::commandLineColourIsStoredOnceShown()
{
    Config::grava(QStringLiteral("Cor"), QStringLiteral("255"));
    Bancada b;
    // Rules out settling as the cause: with an hour to wait, what is stored right after opening
    // was written by the opening itself.
    b.esperaDeAssentar(Bancada::UmaHora);
    b.form->setCorInicial(1193046);
    QVERIFY(b.abre());
    // Stored before anything settles, as if the program were killed now.
    QCOMPARE(stored(QStringLiteral("Cor")), QStringLiteral("1193046"));
    QCOMPARE(stored(Chave::Recentes), QStringLiteral("1193046"));
    QVERIFY(b.messages.messages.isEmpty());
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainSettings)
#include "tst_frmmain_settings.moc"
