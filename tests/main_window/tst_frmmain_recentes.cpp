/*
 * Runs the main window on a test bench and checks which colour changes enter the recent colours,
 * when they enter and what the submenu then shows. The data functions build rows of Gesto
 * closures, which the tests later run against a fresh Bancada. What a test needs stored is written
 * to Config before its window opens, and results are mostly read back from Config rather than from
 * the window. Many tests stretch the settling wait to an hour and end it by hand through
 * assenta(), so that what is stored at once can be told from what is stored on settling. Colours
 * are decimal numbers with red in the lowest byte: 197121 is red 1, green 2, blue 3, shown as
 * #010203.
 */
#include "bancada.h"
#include "coresrecentes.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <functional>

namespace {

// Stands for a key that does not exist. An emptied list is stored as an empty text, so the two
// cases need different values in the comparisons.
const QString Absent = QStringLiteral("<absent>");

// Reads the stored key, not the window's own list, so a comparison with it also proves that the
// change has been written.
QString recentes()
{
    return Config::le(Chave::Recentes).value_or(Absent);
}

// `count` distinct colours, each with all three components different.
QList<qint32> cores(int count)
{
    QList<qint32> lista;
    // Red, green and blue are 12, 11 and 10 times i, so up to 21 entries no component carries into
    // the next (12 * 21 = 252). At 25 the value is 16454700, still below white at 16777215, so the
    // longer lists break only the limit on their length.
    for (int i = 1; i <= count; ++i)
        lista << 0x0A0B0C * i;
    return lista;
}

// Gives the form the key is stored in: decimal numbers with one space between them, newest first.
// An empty list gives an empty text.
QString texto(const QList<qint32> &lista)
{
    QStringList textos;
    for (const qint32 cor : lista)
        textos << QString::number(cor);
    return textos.join(u' ');
}

// Unpacks red from the low byte, then green, then blue. 4660 is 0x1234, so it gives red 0x34,
// green 0x12 and blue 0, which is #341200, the reverse of the order its hex digits suggest.
QColor corDe(qint32 valor)
{
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

// Found by object name, so it works while the submenu is closed or disabled. The result is null if
// no such menu exists, which abreRecentes() checks.
QMenu *submenu(Bancada &b)
{
    return b.form->findChild<QMenu *>(QStringLiteral("menuRecentes"));
}

// "Recentes" opened from the swatch's menu by the keys, as the user does.
QMenu *abreRecentes(Bancada &b)
{
    QMenu *menu = b.abreMenu();
    QMenu *recentes = submenu(b);
    if (!menu || !recentes)
        return nullptr;
    // The key acts on the active entry, so Recentes has to be made active first. A disabled entry
    // does not open, and the caller then gets a null pointer instead of a hidden menu.
    menu->setActiveAction(recentes->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    return recentes->isVisible() ? recentes : nullptr;
}

// Closes from the innermost popup outwards, since the active popup is the one opened last. Closing
// only one would leave the parent menu open to catch the next key or click.
void fechaMenus()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// Leaves out hidden actions, so positions in the result match what the user sees. The tests index
// into it to find the n-th colour and take its last item as the command at the bottom.
QList<QAction *> itens(const QMenu *menu)
{
    QList<QAction *> visiveis;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            visiveis << action;
    }
    return visiveis;
}

QStringList textos(const QMenu *menu)
{
    QStringList lista;
    for (const QAction *action : itens(menu))
        lista << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return lista;
}

using Gesto = std::function<void(Bancada &)>;

// Selecting the old text first makes the digits replace it. The focus stays in the box, so the
// edit is left uncommitted, which the restart test relies on.
Gesto digita(const QString &digitos)
{
    return [digitos](Bancada &b) {
        CaixaTexto *box = b.caixa(QStringLiteral("txtCor"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, digitos);
    };
}

// Typed, then the box left with Tab: the edit committed.
Gesto digitaESai(const QString &digitos)
{
    return [digitos](Bancada &b) {
        digita(digitos)(b);
        QTest::keyClick(b.caixa(QStringLiteral("txtCor")), Qt::Key_Tab);
    };
}

// A key on the control that has the focus.
Gesto tecla(Qt::Key key)
{
    // The focused control is looked up when the gesture runs, not when the row is built, because
    // at that time there is no window yet. An earlier step must have given some control the focus.
    return [key](Bancada &b) { QTest::keyClick(QApplication::focusWidget(), key); };
}

// Puts the text on the bench's clipboard and pastes it with Ctrl+Shift+V while the decimal box has
// the focus. Hex and rgb() notations go in by this route as well, although the box itself shows a
// decimal number.
Gesto cola(const QString &copiado)
{
    return [copiado](Bancada &b) {
        b.clipboard.text = copiado;
        CaixaTexto *box = b.caixa(QStringLiteral("txtCor"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    };
}

// Ends the wait at once instead of letting its time pass, so a test decides exactly when the
// colour settles.
void assenta(Bancada &b)
{
    b.form->findChild<EsperaAssentar *>()->conclui();
}

} // namespace

// Makes the closures, alone and in lists, storable as test data, since addColumn and QFETCH pass
// values by their meta type.
Q_DECLARE_METATYPE(Gesto)
Q_DECLARE_METATYPE(QList<Gesto>)

// The recent colours in the window: what joins them, how they are stored
// and read back, and their submenu in the swatch's menu.
class tst_FrmMainRecentes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row, not only once per test, so each row starts with no stored keys
    // and writes just the ones it needs.
    void init() { Config::limpa(); }
    void cleanup()
    {
        // Done here because a failed check returns from the test early and could leave a menu
        // open. The capture factory is reset as well, since it is installed outside the bench and
        // would otherwise reach the next test.
        fechaMenus();
        instalaFabricaDeCaptura({});
    }

    void whatJoinsTheList_data();
    void whatJoinsTheList();
    void anEditJoinsOnceCommitted_data();
    void anEditJoinsOnceCommitted();
    void recentColoursSurviveARestart();
    void damagedKeyKeepsItsSoundColours_data();
    void damagedKeyKeepsItsSoundColours();
    void submenuShowsEachColourWithItsKeyAndSwatch_data();
    void submenuShowsEachColourWithItsKeyAndSwatch();
    void choosingARecentColourAppliesItOnce_data();
    void choosingARecentColourAppliesItOnce();
    void clearingEmptiesTheListAndOffersItsUndo();
    void submenuFollowsTheListWhileOpen();
};

void tst_FrmMainRecentes::whatJoinsTheList_data()
{
    QTest::addColumn<QString>("stored"); // "Recentes" before the run, or <absent>
    QTest::addColumn<QString>("copia");
    QTest::addColumn<Gesto>("beforeShow");
    QTest::addColumn<Gesto>("gesture");
    QTest::addColumn<QString>("atOnce"); // "Recentes" right after the gesture
    QTest::addColumn<QString>("settled"); // and once the colour has settled

    const QString antes = QStringLiteral("255 65280");
    // An empty function counts as false, and the test then skips that step.
    const Gesto nada;
    const Gesto escolhe = [](Bancada &b) {
        b.dialogs->onChooseColor = [](dlgapi::CHOOSECOLOR &record) {
            record.rgbResult = 0x123456;
            return 1;
        };
        b.controle<QPushButton>("cmdSeleciona")->click();
    };
    // Fills in the colour just as the accepting version does but returns 0, so the row proves that
    // the return value decides and not the colour left in the record.
    const Gesto cancela = [](Bancada &b) {
        b.dialogs->onChooseColor = [](dlgapi::CHOOSECOLOR &record) {
            record.rgbResult = 0x123456;
            return 0;
        };
        b.controle<QPushButton>("cmdSeleciona")->click();
    };
    const Gesto captura = [](Bancada &b) {
        // The factory stays installed after this gesture returns, so it shares ownership of the
        // pointer instead of referring to a local variable. The QPointer turns null if the capture
        // is destroyed, which the check below would then report.
        auto conta = std::make_shared<QPointer<CapturaDeTeste>>();
        instalaFabricaDeCaptura([conta](QWidget *janela) {
            *conta = new CapturaDeTeste(janela);
            return conta->data();
        });
        // The check that follows leaves only this closure when it fails, not the test. The failure
        // is still recorded for the row.
        QMenu *menu = b.abreMenu();
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("Capturar cor da tela"))
                action->trigger();
        }
        menu->close();
        QVERIFY(*conta);
        (*conta)->escolhe(QColor(4, 5, 6));
    };
    const Gesto solta = [](Bancada &b) {
        QMimeData data;
        data.setColorData(QColor(1, 2, 3));
        const QPoint where = b.picCor()->rect().center();
        // The drop is preceded by its enter event, as in a real drag, so that the target can
        // accept the data first. Both events share the same mime data, which has to outlive them
        // on the stack.
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(b.picCor(), &enter);
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(b.picCor(), &drop);
    };

    // Typing goes through four colours; only the one the box is left on
    // joins, as it is left.
    QTest::newRow("typed digits join once left, auto-copy on")
        << antes << "1" << nada << digitaESai("4660") << "4660 255 65280" << "4660 255 65280";
    // Repeated with the option off to show that joining the list does not depend on the automatic
    // copy.
    QTest::newRow("typed digits join once left, auto-copy off")
        << antes << "0" << nada << digitaESai("4660") << "4660 255 65280" << "4660 255 65280";
    QTest::newRow("a colour already there moves to the top") << "255 65280 16711680" << "0" << nada
                                                             << digitaESai("65280") << "65280 255 16711680"
                                                             << "65280 255 16711680";
    // The new colour takes the top and the twentieth falls off the end, which leaves cores(19)
    // behind it. The length stays at 20.
    QTest::newRow("a full list loses its oldest") << texto(cores(20)) << "0" << nada << digitaESai("4660")
                                                  << "4660 " + texto(cores(19)) << "4660 " + texto(cores(19));
    QTest::newRow("the first colour makes the key") << Absent << "0" << nada << cola("#010203") << "197121"
                                                    << "197121";
    // Taken in: they join at once, and settling adds nothing more.
    QTest::newRow("a pick") << antes << "0" << nada << captura << "394500 255 65280" << "394500 255 65280";
    QTest::newRow("a paste") << antes << "1" << nada << cola("rgb(1, 2, 3)") << "197121 255 65280"
                             << "197121 255 65280";
    // The dropped colour is QColor(1, 2, 3), so the number is 1 + 2 * 256 + 3 * 65536 = 197121.
    QTest::newRow("a drop") << antes << "0" << nada << solta << "197121 255 65280" << "197121 255 65280";
    QTest::newRow("the chooser's OK") << antes << "0" << nada << escolhe << "1193046 255 65280"
                                      << "1193046 255 65280";
    QTest::newRow("the command line's colour")
        << antes << "1" << Gesto([](Bancada &b) { b.form->setCorInicial(33023); }) << nada << "33023 255 65280"
        << "33023 255 65280";
    // What does not join.
    QTest::newRow("the chooser cancelled") << antes << "0" << nada << cancela << antes << antes;
    // Both gestures are empty here: opening the window, settling and closing it must not create
    // the key at all, which is why absent is expected and not an empty text.
    QTest::newRow("the stored colour the window opens on") << Absent << "1" << nada << nada << Absent << Absent;
    // The value has its top bit set and lies outside the range of plain colours, 0 to 16777215.
    // The stored list stays as it was.
    QTest::newRow("a system colour") << antes << "0" << nada << cola("&H8000000F&") << antes << antes;
}

void tst_FrmMainRecentes::whatJoinsTheList()
{
    QFETCH(QString, stored);
    QFETCH(QString, copia);
    QFETCH(Gesto, beforeShow);
    QFETCH(Gesto, gesture);
    QFETCH(QString, atOnce);
    QFETCH(QString, settled);

    Config::grava(QStringLiteral("Cor"), QStringLiteral("0"));
    Config::grava(QStringLiteral("Copia"), copia);
    Config::grava(QStringLiteral("SempreVisivel"), QStringLiteral("0"));
    // Writing nothing for an absent key keeps it different from a key that holds an empty list.
    if (stored != Absent)
        Config::grava(Chave::Recentes, stored);

    Bancada b;
    // Nothing settles until told to: what joins at once is seen apart.
    b.esperaDeAssentar(Bancada::UmaHora);
    // Must come before the window opens, because the command line's colour is handed over before
    // the first show.
    if (beforeShow)
        beforeShow(b);
    QVERIFY(b.abre());
    if (gesture)
        gesture(b);
    QCOMPARE(recentes(), atOnce);
    assenta(b);
    QCOMPARE(recentes(), settled);
    // Closing is a way of committing too, so the list is compared once more to show that a colour
    // already in it is not added again.
    QVERIFY(b.form->close());
    QCOMPARE(recentes(), settled);
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainRecentes::anEditJoinsOnceCommitted_data()
{
    QTest::addColumn<QList<Gesto>>("passos");  // each followed by the colour settling
    QTest::addColumn<Gesto>("confirma");
    QTest::addColumn<QString>("joined");       // "Recentes" once committed

    // The closure keeps the pointer and reads it after this function has returned, so callers must
    // pass string literals, which live as long as the program.
    const auto foco = [](const char *nome) {
        return Gesto([nome](Bancada &b) { b.controle<QWidget>(QString::fromLatin1(nome))->setFocus(Qt::TabFocusReason); });
    };
    const auto umDigito = [](const char *caixa, QChar digito) {
        return Gesto([caixa, digito](Bancada &b) { QTest::keyClicks(b.caixa(QString::fromLatin1(caixa)), QString(digito)); });
    };
    // The outer lambda may capture by reference because it is called only in this function. The
    // steps it returns run later, and so they hold copies.
    const auto devagar = [&](const char *caixa, const QString &digitos) {
        QList<Gesto> passos{ Gesto([caixa](Bancada &b) {
            b.caixa(QString::fromLatin1(caixa))->setFocus(Qt::TabFocusReason);
            b.caixa(QString::fromLatin1(caixa))->selectAll();
        }) };
        // One step per character, so the colour gets the chance to settle between them. 44556
        // passes through 4, 44, 445 and 4455, none of which may appear in the list.
        for (const QChar digito : digitos)
            passos << umDigito(caixa, digito);
        return passos;
    };
    // Holding the slider down marks a drag in progress. The positions set afterwards belong to the
    // same edit until the last step lets the slider go, here at red 50.
    const Gesto arrastaVermelho = [](Bancada &b) {
        b.slider(0)->setFocus(Qt::MouseFocusReason);
        b.slider(0)->setSliderDown(true);
    };
    QList<Gesto> arrasto{ arrastaVermelho };
    for (int passo = 1; passo <= 5; ++passo)
        arrasto << Gesto([passo](Bancada &b) { b.slider(0)->setSliderPosition(passo * 10); });
    // Five single steps on the blue slider from 0 give blue 5, which is 5 * 65536 = 327680.
    QList<Gesto> setas{ foco("sldRGB(2)") };
    for (int passo = 1; passo <= 5; ++passo)
        setas << tecla(Qt::Key_Right);
    // Presses near the right end of the groove, away from the handle, which sits at 0 because the
    // stored colour is black. The result is green 5, or 5 * 256 = 1280. The release is kept apart
    // because it is what commits.
    const Gesto clicaNoSulco = [](Bancada &b) {
        QAbstractSlider *verde = b.slider(1);
        const QPoint ponta(verde->width() - 2, verde->height() / 2);
        QTest::mousePress(verde, Qt::LeftButton, {}, ponta);
    };
    const Gesto soltaNoSulco = [](Bancada &b) {
        QAbstractSlider *verde = b.slider(1);
        QTest::mouseRelease(verde, Qt::LeftButton, {}, QPoint(verde->width() - 2, verde->height() / 2));
    };
    const Gesto tab = tecla(Qt::Key_Tab);
    const Gesto enter = tecla(Qt::Key_Return);

    QTest::newRow("a slider dragged in five steps, then let go")
        << arrasto << Gesto([](Bancada &b) { b.slider(0)->setSliderDown(false); }) << "50 255 65280";
    QTest::newRow("a slider moved by five arrow keys, then left with Tab") << setas << tab << "327680 255 65280";
    QTest::newRow("a slider pressed on its groove, then the mouse let go")
        << QList<Gesto>{ clicaNoSulco } << soltaNoSulco << "1280 255 65280";
    QTest::newRow("a number typed slowly, then Enter") << devagar("txtCor", "44556") << enter << "44556 255 65280";
    QTest::newRow("a number typed slowly, then left with Tab") << devagar("txtCor", "44556") << tab
                                                               << "44556 255 65280";
    QTest::newRow("a component typed slowly, then left with Tab") << devagar("txtRGB(0)", "200") << tab
                                                                  << "200 255 65280";
    QTest::newRow("a component typed slowly, then Enter") << devagar("txtRGB(1)", "201") << enter
                                                          << "51456 255 65280";
    // In this notation red comes first: 0x12 + 0x34 * 256 + 0x56 * 65536 = 5649426. Reading
    // #123456 as one hex number would give 1193046, so the row also guards the byte order.
    QTest::newRow("a hex text typed, then left with Tab") << devagar("txtHex", "#123456") << tab
                                                          << "5649426 255 65280";
    QTest::newRow("a hex text typed, then Enter") << devagar("txtHex", "#123456") << enter << "5649426 255 65280";
    QTest::newRow("a number typed slowly, then the window closed")
        << devagar("txtCor", "44556") << Gesto([](Bancada &b) { QVERIFY(b.form->close()); }) << "44556 255 65280";
}

// A slider moved in steps and a number typed slowly are one entry each,
// however often the colour settled on the way: the colour they are left on.
void tst_FrmMainRecentes::anEditJoinsOnceCommitted()
{
    QFETCH(QList<Gesto>, passos);
    QFETCH(Gesto, confirma);
    QFETCH(QString, joined);

    const QString antes = QStringLiteral("255 65280");
    Config::grava(QStringLiteral("Cor"), QStringLiteral("0"));
    Config::grava(QStringLiteral("Copia"), QStringLiteral("0"));
    Config::grava(Chave::Recentes, antes);
    Bancada b;
    b.esperaDeAssentar(Bancada::UmaHora);
    QVERIFY(b.abre());
    // Attached after the window has opened, so only what the steps cause is counted.
    QSignalSpy assentadas(b.form.get(), &frmMain::corAssentada);
    for (const Gesto &passo : passos) {
        passo(b);
        // Settling is forced after every step, and the list must still be the old one. A colour
        // that settles in the middle of an edit is not an entry of its own.
        assenta(b);
        QCOMPARE(recentes(), antes);
    }
    // The hex box applies its text only as it is left.
    QCOMPARE(assentadas.isEmpty(), b.caixa(QStringLiteral("txtHex"))->hasFocus());
    confirma(b);
    QCOMPARE(recentes(), joined);
    // The colour is stored with it: a commit settles at once.
    QCOMPARE(Config::le(QStringLiteral("Cor")), joined.section(u' ', 0, 0));
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainRecentes::recentColoursSurviveARestart()
{
    {
        // The inner block destroys the first window before the second one opens, so the second can
        // only learn the colours from the store.
        Bancada b;
        b.esperaDeAssentar(Bancada::UmaHora);
        QVERIFY(b.abre());
        cola("#010203")(b);
        cola("#FF8000")(b);
        digita("4660")(b);
        // Closing commits the typed colour, as leaving its box would.
        QVERIFY(b.form->close());
    }
    // Newest first: the typed colour was committed last, by the closing, and so stands before the
    // two pasted ones.
    QCOMPARE(recentes(), QStringLiteral("4660 33023 197121"));

    Bancada next;
    QVERIFY(next.abre());
    QMenu *menu = abreRecentes(next);
    QVERIFY(menu);
    QCOMPARE(textos(menu), QStringList({ "&1 #341200", "&2 #FF8000", "&3 #010203", "-", "Limpar recentes" }));
}

void tst_FrmMainRecentes::damagedKeyKeepsItsSoundColours_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<qint32>>("kept");

    // Twenty is the limit, and the surplus is cut from the end, where the oldest colours are.
    QTest::newRow("twenty-one colours") << texto(cores(21)) << cores(20);
    QTest::newRow("twenty-five colours") << texto(cores(25)) << cores(20);
    QTest::newRow("a word among them") << "255 verde" << QList<qint32>({ 255 });
    // One more than white, 16777215, so it is the first value out of range.
    QTest::newRow("a colour beyond white") << "255 16777216" << QList<qint32>({ 255 });
    QTest::newRow("a negative colour") << "-1 255" << QList<qint32>({ 255 });
    // Parts are split at spaces alone, so "255," is not a number and is dropped while 65280 stays.
    // One bad part does not cost the others.
    QTest::newRow("commas") << "255, 65280" << QList<qint32>({ 65280 });
    QTest::newRow("nothing sound") << "verde" << QList<qint32>();
}

void tst_FrmMainRecentes::damagedKeyKeepsItsSoundColours()
{
    QFETCH(QString, stored);
    QFETCH(QList<qint32>, kept);

    Config::grava(QStringLiteral("Cor"), QStringLiteral("4660"));
    Config::grava(QStringLiteral("Copia"), QStringLiteral("0"));
    Config::grava(QStringLiteral("SempreVisivel"), QStringLiteral("0"));
    Config::grava(Chave::Recentes, stored);

    Bancada b;
    QVERIFY(b.abre());
    // The other keys are read as ever.
    QCOMPARE(b.caixa("txtCor")->text(), QStringLiteral("4660"));
    QCOMPARE(b.opcao("chkCopiaVlr")->Value(), 0);
    QCOMPARE(b.opcao("chkTopo")->Value(), 0);
    QCOMPARE(b.controle<CoresRecentes>("coresRecentes")->cores(), kept);
    QVERIFY(b.abreMenu());
    // With nothing kept, the entry stays in the menu but is disabled.
    QCOMPARE(submenu(b)->menuAction()->isEnabled(), !kept.isEmpty());
    fechaMenus();

    // The next colour goes on top of what was kept.
    cola("#010203")(b);
    // One more than what was kept, up to 20. With 20 kept, the new colour pushes the last one out;
    // with none kept, the list is the new colour alone.
    QCOMPARE(recentes(), texto((QList<qint32>{ 197121 } + kept).first(std::min<qsizetype>(kept.size() + 1, 20))));
    // The paste has joined the list already, while the colour key still holds the old value
    // because the new colour has not settled yet.
    QCOMPARE(Config::le(QStringLiteral("Cor")), QStringLiteral("4660"));
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainRecentes::submenuShowsEachColourWithItsKeyAndSwatch_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("none: disabled") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("ten: the tenth takes 0") << 10;
    QTest::newRow("eleven: the eleventh takes no key") << 11;
    QTest::newRow("twenty") << 20;
}

void tst_FrmMainRecentes::submenuShowsEachColourWithItsKeyAndSwatch()
{
    QFETCH(int, count);

    const QList<qint32> lista = cores(count);
    Config::grava(Chave::Recentes, texto(lista));
    Bancada b;
    QVERIFY(b.abre());
    QMenu *menu = b.abreMenu();
    QVERIFY(menu);
    QMenu *recentes = submenu(b);
    QVERIFY(recentes);

    // After "Capturar cor da tela", past a separator.
    const QList<QAction *> acoes = menu->actions();
    // When the entry is missing, the index equals the number of actions, so the bounds check below
    // fails before anything is read past the end.
    const qsizetype captura = std::find_if(acoes.cbegin(), acoes.cend(), [](const QAction *action) {
        return action->text() == QStringLiteral("Capturar cor da tela");
    }) - acoes.cbegin();
    QVERIFY(captura + 2 < acoes.size());
    QVERIFY(acoes[captura + 1]->isSeparator());
    QCOMPARE(acoes[captura + 2], recentes->menuAction());
    QCOMPARE(recentes->menuAction()->text(), QStringLiteral("Recentes"));
    QCOMPARE(recentes->menuAction()->isEnabled(), count > 0);

    menu->setActiveAction(recentes->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    // On a disabled entry the key opens nothing, so with no colours the submenu must stay hidden
    // and there is nothing further to compare.
    QCOMPARE(recentes->isVisible(), count > 0);
    if (count == 0)
        return;

    QStringList expected;
    for (int i = 0; i < count; ++i) {
        const QString hex = corDe(lista[i]).name().toUpper();
        // The first ten carry an access key: 1 to 9, then 0, since (9 + 1) % 10 is 0. From the
        // eleventh on the text is the bare hex value.
        expected << (i < 10 ? QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(hex) : hex);
    }
    expected << QStringLiteral("-") << QStringLiteral("Limpar recentes");
    QCOMPARE(textos(recentes), expected);

    // Each swatch shows its colour.
    const QList<QAction *> items = itens(recentes);
    for (int i = 0; i < count; ++i) {
        const QImage swatch = items[i]->icon().pixmap(16).toImage();
        QVERIFY2(!swatch.isNull(), qPrintable(expected[i]));
        // Compares the middle pixel, clear of any border, by its name, which leaves the alpha out.
        QCOMPARE(swatch.pixelColor(swatch.rect().center()).name().toUpper(), corDe(lista[i]).name().toUpper());
    }
}

void tst_FrmMainRecentes::choosingARecentColourAppliesItOnce_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key"); // 0: a click

    QTest::newRow("the first by the key 1") << 0 << int(Qt::Key_1);
    QTest::newRow("the third by the key 3") << 2 << int(Qt::Key_3);
    // Position 9 counts from zero: the tenth colour has the key 0, as the submenu labels it.
    QTest::newRow("the tenth by the key 0") << 9 << int(Qt::Key_0);
    QTest::newRow("the twentieth by a click") << 19 << 0;
}

void tst_FrmMainRecentes::choosingARecentColourAppliesItOnce()
{
    QFETCH(int, position);
    QFETCH(int, key);

    const QList<qint32> lista = cores(20);
    Config::grava(Chave::Recentes, texto(lista));
    Bancada b;
    QVERIFY(b.abre());
    QMenu *menu = abreRecentes(b);
    QVERIFY(menu);
    // The spies start after the menu is open, so what opening the window caused is not counted.
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    QSignalSpy settles(b.form.get(), &frmMain::corAssentada);
    QSignalSpy writes(b.form->findChild<CoresRecentes *>(), &CoresRecentes::mudaram);

    if (key) {
        QTest::keyClick(menu, Qt::Key(key));
    } else {
        // The position counts visible items, so it goes through itens() and not through the menu's
        // raw list of actions.
        const QRect where = menu->actionGeometry(itens(menu)[position]);
        QTest::mouseClick(menu, Qt::LeftButton, {}, where.center());
    }
    QVERIFY(!QApplication::activePopupWidget());

    const qint32 chosen = lista[position];
    QCOMPARE(updates.size(), 1);
    QCOMPARE(b.picCor()->BackColor(), chosen);
    QList<qint32> moved = lista;
    moved.move(position, 0);
    // Checked before any settling: choosing from the menu moves the colour to the top and stores
    // the list immediately.
    QCOMPARE(recentes(), texto(moved));
    // Once it settles it is on top already: one write, none for the top one.
    QVERIFY(settles.wait());
    QCOMPARE(writes.size(), position == 0 ? 0 : 1);
    QCOMPARE(recentes(), texto(moved));
}

void tst_FrmMainRecentes::clearingEmptiesTheListAndOffersItsUndo()
{
    Config::grava(Chave::Recentes, QStringLiteral("255 65280"));
    Bancada b;
    QVERIFY(b.abre());
    const QString before = b.notacoes();
    // Picks the bottom item and compares its text before pressing Enter, so a wrong last item
    // fails by name. Its checks leave only this lambda; the test itself goes on.
    const auto escolheUltimo = [&b](const QString &texto) {
        QMenu *menu = abreRecentes(b);
        QVERIFY(menu);
        menu->setActiveAction(itens(menu).last());
        QCOMPARE(menu->activeAction()->text(), texto);
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(!QApplication::activePopupWidget());
    };

    escolheUltimo(QStringLiteral("Limpar recentes"));
    // The key is still there and holds an empty text. Had it been removed, recentes() would give
    // "<absent>".
    QCOMPARE(recentes(), QString());
    QCOMPARE(b.notacoes(), before);
    // The emptied submenu offers the undoing alone.
    QMenu *menu = abreRecentes(b);
    QVERIFY(menu);
    QCOMPARE(textos(menu), QStringList({ "Desfazer limpeza" }));
    fechaMenus();

    escolheUltimo(QStringLiteral("Desfazer limpeza"));
    QCOMPARE(recentes(), QStringLiteral("255 65280"));
    QCOMPARE(b.notacoes(), before);
    menu = abreRecentes(b);
    QVERIFY(menu);
    QCOMPARE(textos(menu), QStringList({ "&1 #FF0000", "&2 #00FF00", "-", "Limpar recentes" }));
    fechaMenus();

    // Until the next new colour.
    escolheUltimo(QStringLiteral("Limpar recentes"));
    cola("#010203")(b);
    menu = abreRecentes(b);
    QVERIFY(menu);
    QCOMPARE(textos(menu), QStringList({ "&1 #010203", "-", "Limpar recentes" }));
    fechaMenus();
    // Undoing brings back the list as it was before the latest clearing, here the single pasted
    // colour. The two colours of the first clearing do not return.
    escolheUltimo(QStringLiteral("Limpar recentes"));
    escolheUltimo(QStringLiteral("Desfazer limpeza"));
    QCOMPARE(recentes(), QStringLiteral("197121"));
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainRecentes::submenuFollowsTheListWhileOpen()
{
    // Nothing is stored for this test, so the window opens with an empty list and a disabled
    // Recentes entry.
    Bancada b;
    b.esperaDeAssentar(Bancada::UmaHora);
    QVERIFY(b.abre());

    // The first colour joins while the menu is open, as one the contrast
    // window applies may.
    auto *lista = b.controle<CoresRecentes>(QStringLiteral("coresRecentes"));
    QVERIFY(b.abreMenu());
    QMenu *recentes = submenu(b);
    QVERIFY(!recentes->menuAction()->isEnabled());
    // Adds straight to the list object, since using the window's controls would close the menu.
    // The menu entry must be enabled at once, without being reopened.
    QVERIFY(lista->adiciona(255));
    QVERIFY(recentes->menuAction()->isEnabled());
    fechaMenus();

    // The next joins while the submenu is open.
    QVERIFY(abreRecentes(b));
    QCOMPARE(textos(recentes), QStringList({ "&1 #FF0000", "-", "Limpar recentes" }));
    QVERIFY(lista->adiciona(4660));
    QCOMPARE(textos(recentes), QStringList({ "&1 #341200", "&2 #FF0000", "-", "Limpar recentes" }));
    // The swatches have to move with the texts: after the insertion the first item shows the new
    // colour and the old one has gone down a place.
    QCOMPARE(itens(recentes)[0]->icon().pixmap(16).toImage().pixelColor(8, 8), corDe(4660));
    QCOMPARE(itens(recentes)[1]->icon().pixmap(16).toImage().pixelColor(8, 8), corDe(255));
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainRecentes)
#include "tst_frmmain_recentes.moc"
