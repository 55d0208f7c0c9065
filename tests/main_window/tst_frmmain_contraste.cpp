#include "bancada.h"
#include "coresrecentes.h"
#include "funcoes_conversao.h"
#include "janelacontraste.h"

#include "clipboard.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>

#include <functional>

namespace {

JanelaContraste *janela(Bancada &b)
{
    const QList<JanelaContraste *> todas = b.form->findChildren<JanelaContraste *>();
    return todas.size() == 1 ? todas.first() : nullptr;
}

QString texto(JanelaContraste *j, const char *nome)
{
    const QLabel *rotulo = j ? j->findChild<QLabel *>(QLatin1String(nome)) : nullptr;
    return rotulo ? rotulo->text() : QStringLiteral("(none)");
}

// Opens the swatch's menu as a right click does and chooses the item.
void escolheNoMenu(Bancada &b, const QString &item)
{
    QMenu *menu = b.abreMenu();
    QVERIFY(menu);
    QAction *acao = Bancada::item(menu, item);
    QVERIFY2(acao, qPrintable(item + QStringLiteral(" is not in the menu")));
    menu->hide();
    acao->trigger();
}

using Gesto = std::function<void(Bancada &)>;
using GestoNaJanela = std::function<void(JanelaContraste *)>;

// How a pick of the background ends.
enum FimDaCaptura { Escolhe, Cancela, Recusa };

} // namespace

Q_DECLARE_METATYPE(Gesto)
Q_DECLARE_METATYPE(GestoNaJanela)

// The contrast window as the main window opens it, feeds it and takes its
// colours back.
class tst_FrmMainContraste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Config::limpa(); }
    void cleanup() { instalaFabricaDeCaptura({}); }

    void opensOnceFromTheMenuOrTheKey_data();
    void opensOnceFromTheMenuOrTheKey();
    void followsTheColourWhileOpen();
    void appliesItsColoursWithOneUpdate_data();
    void appliesItsColoursWithOneUpdate();
    void picksTheBackgroundWithACaptureOfItsOwn_data();
    void picksTheBackgroundWithACaptureOfItsOwn();
    void closingTheWindowEndsItsPick();
    void offersTheRecentColoursOfTheSwatchMenu();
    void closesWithTheMainWindow();
    void aBackgroundNotStoredIsToldAtClose();
    void opensBesideTheMainWindow_data();
    void opensBesideTheMainWindow();
    void reopensWhereItWasClosed_data();
    void reopensWhereItWasClosed();
    void theColourIsLiveHereWithOneUpdate_data();
    void theColourIsLiveHereWithOneUpdate();
    void picksTheColourFromTheWindow_data();
    void picksTheColourFromTheWindow();
    void followsThePickOfTheMainWindow_data();
    void followsThePickOfTheMainWindow();
};

void tst_FrmMainContraste::opensOnceFromTheMenuOrTheKey_data()
{
    QTest::addColumn<Gesto>("abre");
    const auto tecla = [](const char *controle) {
        return Gesto([controle](Bancada &b) {
            QWidget *alvo = b.controle(QLatin1String(controle));
            alvo->setFocus();
            QTest::keyClick(alvo, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        });
    };
    QTest::newRow("the swatch's menu") << Gesto([](Bancada &b) { escolheNoMenu(b, QStringLiteral("Contraste e visão…")); });
    QTest::newRow("Ctrl+Shift+K in the hex box") << tecla("txtHex");
    QTest::newRow("Ctrl+Shift+K on a slider") << tecla("sldRGB(1)");
    QTest::newRow("Ctrl+Shift+K on the choose button") << tecla("cmdSeleciona");
}

void tst_FrmMainContraste::opensOnceFromTheMenuOrTheKey()
{
    QFETCH(Gesto, abre);
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(33023);
    // Made when first asked for, not at start-up.
    QCOMPARE(b.form->findChildren<JanelaContraste *>().size(), 0);
    abre(b);
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QVERIFY(j->isVisible());
    QVERIFY(!j->isModal());
    QCOMPARE(texto(j, "lblCor"), QStringLiteral("#FF8000"));

    // Again, once closed and while open: the one window comes back.
    j->close();
    abre(b);
    QCOMPARE(janela(b), j);
    QVERIFY(j->isVisible());
    abre(b);
    QCOMPARE(janela(b), j);
}

void tst_FrmMainContraste::followsTheColourWhileOpen()
{
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(0);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QCOMPARE(texto(j, "lblRazao"), QStringLiteral("Contraste: 21,00:1"));

    b.slider(0)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(texto(j, "lblCor"), QStringLiteral("#010000"));
    b.caixa("txtCor")->selectAll();
    QTest::keyClicks(b.caixa("txtCor"), QStringLiteral("33023"));
    QCOMPARE(texto(j, "lblCor"), QStringLiteral("#FF8000"));
    QCOMPARE(texto(j, "lblNome"), QStringLiteral("Nome mais próximo: darkorange (distância 0,026)"));
    // Closed, it catches up when opened again.
    j->close();
    b.form->AtualizaCores(16777215);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    QCOMPARE(texto(j, "lblCor"), QStringLiteral("#FFFFFF"));
}

void tst_FrmMainContraste::appliesItsColoursWithOneUpdate_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<qint32>("cor");   // the main window's afterwards
    QTest::addColumn<QString>("fundo"); // the window's afterwards

    QTest::newRow("the suggestion") << "cmdAplicaSugestao(0)" << qint32(0x767676) << "#FFFFFF";
    QTest::newRow("the swap") << "cmdTroca" << qint32(16777215) << "#777777";
}

void tst_FrmMainContraste::appliesItsColoursWithOneUpdate()
{
    QFETCH(QString, botao);
    QFETCH(qint32, cor);
    QFETCH(QString, fundo);

    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(0x777777);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QVERIFY(j->defineFundo(16777215));

    QSignalSpy atualizacoes(b.form.get(), &frmMain::coresAtualizadas);
    j->findChild<QAbstractButton *>(botao)->click();
    QCOMPARE(atualizacoes.size(), 1);
    QCOMPARE(atualizacoes.first().first().toInt(), cor);
    QCOMPARE(b.caixa("txtCor")->text(), QString::number(cor));
    QCOMPARE(texto(j, "lblCor"), Funcoes_Conversao::CorParaHex(cor));
    QCOMPARE(texto(j, "lblFundo"), fundo);
    // A colour the user chose: it joins the recent colours at once.
    QCOMPARE(b.form->findChild<CoresRecentes *>()->cores().value(0, -1), cor);
}

void tst_FrmMainContraste::picksTheBackgroundWithACaptureOfItsOwn_data()
{
    QTest::addColumn<int>("fim");
    QTest::newRow("a click takes the background") << int(Escolhe);
    QTest::newRow("Escape gives up") << int(Cancela);
    QTest::newRow("another program holds the pointer") << int(Recusa);
}

void tst_FrmMainContraste::picksTheBackgroundWithACaptureOfItsOwn()
{
    QFETCH(int, fim);
    const bool escolhe = fim == Escolhe;

    QList<CapturaDeTeste *> feitos;
    instalaFabricaDeCaptura([&feitos](QWidget *dono) {
        feitos << new CapturaDeTeste(dono);
        return feitos.last();
    });
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(33023);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QSignalSpy atualizacoes(b.form.get(), &frmMain::coresAtualizadas);
    const QString antes = texto(j, "lblRazao");

    auto *botao = j->findChild<QPushButton *>(QStringLiteral("cmdCapturaFundo"));
    QVERIFY(botao->isEnabled());
    botao->click();
    QCOMPARE(feitos.size(), 1);
    CapturaDeTeste *captura = feitos.first();
    QCOMPARE(captura->parent(), j);
    QVERIFY(captura->ativo());

    // The pair is previewed in the window; the main window's swatch shows its own colour.
    captura->mostra(QColor(0xFFFFFF));
    QCOMPARE(texto(j, "lblRazao"), QStringLiteral("Contraste: 2,51:1"));
    const QImage amostra = b.picCor()->grab().toImage();
    QCOMPARE(amostra.pixelColor(amostra.rect().center()), QColor(255, 128, 0));

    if (fim == Escolhe)
        captura->escolhe(QColor(0xFFFFFF));
    else if (fim == Cancela)
        captura->cancela();
    else
        captura->recusa();
    QCOMPARE(texto(j, "lblFundo"), escolhe ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000"));
    QCOMPARE(texto(j, "lblRazao"), escolhe ? QStringLiteral("Contraste: 2,51:1") : antes);
    // A refusal is told, as the main window's is.
    if (fim == Recusa) {
        QCOMPARE(b.messages.messages.size(), 1);
        QCOMPARE(b.messages.messages.first().prompt, Captura::motivoDaRecusa());
        QCOMPARE(b.messages.messages.first().style, 16);
    } else {
        QVERIFY(b.messages.messages.isEmpty());
    }
    QCOMPARE(Config::le(Chave::CorDeFundo), escolhe ? std::optional<QString>("16777215") : std::nullopt);
    // The main colour stays.
    QCOMPARE(atualizacoes.size(), 0);
    QCOMPARE(b.picCor()->BackColor(), 33023);

    // One capture for the window's life.
    botao->click();
    QCOMPARE(feitos.size(), 1);
    QCOMPARE(captura->corridas, 2);
}

void tst_FrmMainContraste::closingTheWindowEndsItsPick()
{
    CapturaDeTeste *captura = nullptr;
    instalaFabricaDeCaptura([&captura](QWidget *dono) { return captura = new CapturaDeTeste(dono); });
    Bancada b;
    QVERIFY(b.abre());
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    const QString fundo = texto(j, "lblFundo");
    j->findChild<QPushButton *>(QStringLiteral("cmdCapturaFundo"))->click();
    QVERIFY(captura && captura->ativo());
    captura->mostra(QColor(0x123456));
    QSignalSpy canceladas(captura, &Captura::cancelada);

    j->close();
    QVERIFY(!captura->ativo());
    QCOMPARE(canceladas.size(), 1);
    QCOMPARE(Config::le(Chave::CorDeFundo), std::nullopt);
    // Open again, it shows the background it had, not the preview.
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    QCOMPARE(texto(j, "lblFundo"), fundo);
}

void tst_FrmMainContraste::offersTheRecentColoursOfTheSwatchMenu()
{
    Config::grava(Chave::Recentes, QStringLiteral("255 65280"));
    Bancada b;
    QVERIFY(b.abre());
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    auto *menu = j->findChild<QMenu *>(QStringLiteral("mnuRecentes"));
    auto *daAmostra = b.form->findChild<QMenu *>(QStringLiteral("menuRecentes"));
    QVERIFY(menu && daAmostra && menu != daAmostra);
    // What a menu shows as it opens: its items' texts, and their swatches.
    const auto mostrados = [](QMenu *m) {
        Q_EMIT m->aboutToShow();
        QList<const QAction *> acoes;
        for (const QAction *acao : m->actions()) {
            if (acao->isVisible())
                acoes << acao;
        }
        return acoes;
    };
    const auto textosDe = [&mostrados](QMenu *m) {
        QStringList textos;
        for (const QAction *acao : mostrados(m))
            textos << (acao->isSeparator() ? QStringLiteral("-") : acao->text());
        return textos;
    };
    const auto amostrasDe = [&mostrados](QMenu *m) {
        QList<QImage> amostras;
        for (const QAction *acao : mostrados(m))
            amostras << acao->icon().pixmap(16).toImage();
        return amostras;
    };
    const auto itens = [&] { return textosDe(menu); };
    // The same menu as the swatch's: the same items, keys and framed swatches.
    QCOMPARE(itens(), QStringList({ "&1 #FF0000", "&2 #00FF00", "-", "Limpar recentes" }));
    QCOMPARE(textosDe(daAmostra), itens());
    QCOMPARE(amostrasDe(daAmostra), amostrasDe(menu));

    // The list the window keeps, not the stored key, which cannot even be
    // read now: a colour that joins comes first at once, and one chosen as
    // the background joins nothing.
    QVERIFY(Config::bloqueia());
    auto *recentes = b.form->findChild<CoresRecentes *>(QStringLiteral("coresRecentes"));
    QVERIFY(recentes && recentes->adiciona(4660));
    const QStringList tres{ "&1 #341200", "&2 #FF0000", "&3 #00FF00", "-", "Limpar recentes" };
    QCOMPARE(itens(), tres);
    menu->actions().at(2)->trigger();
    QCOMPARE(texto(j, "lblFundo"), QStringLiteral("#00FF00"));
    QCOMPARE(itens(), tres);

    // Emptied from the swatch's menu, it is empty here too, and offers the
    // same undoing.
    QVERIFY(recentes->limpa());
    QVERIFY(j->findChild<QPushButton *>(QStringLiteral("cmdRecentes"))->isEnabled());
    QCOMPARE(itens(), QStringList({ "Desfazer limpeza" }));
    QVERIFY(recentes->desfazLimpeza());
    QCOMPARE(itens(), tres);
}

void tst_FrmMainContraste::aBackgroundNotStoredIsToldAtClose()
{
    Bancada b;
    QVERIFY(b.abre());
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QVERIFY(Config::bloqueia());
    QVERIFY(j->defineFundo(255));
    QVERIFY(j->defineFundo(std::nullopt));
    // Told once, by the main window as it closes, as its own failures are.
    QVERIFY(b.messages.messages.isEmpty());
    QVERIFY(b.form->close());
    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(b.messages.messages.first().prompt, b.configuracao.mensagemDeFalha());
}

void tst_FrmMainContraste::closesWithTheMainWindow()
{
    Bancada b;
    QVERIFY(b.abre());
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j && j->isVisible());
    b.form->close();
    QVERIFY(!j->isVisible());
}


// Each ctest entry runs this on a screen of its own (tests/main_window/
// telas/): 1280 x 1024, 1920 x 1080 at scale 1.5, and the offscreen
// platform's own 800 x 600, where there is no room beside.
void tst_FrmMainContraste::opensBesideTheMainWindow_data()
{
    QTest::addColumn<QString>("onde"); // the main window's place: centred, at the left or right edge
    QTest::addColumn<qreal>("pontos"); // the desktop font; 0: Qt's own

    QTest::newRow("centred") << "centro" << 0.0;
    QTest::newRow("at the screen's left edge") << "esquerda" << 0.0;
    QTest::newRow("at the screen's right edge") << "direita" << 0.0;
    QTest::newRow("centred, the usual 10-point desktop font") << "centro" << 10.0;
    QTest::newRow("centred, a 16-point desktop font") << "centro" << 16.0;
}

void tst_FrmMainContraste::opensBesideTheMainWindow()
{
    QFETCH(QString, onde);
    QFETCH(qreal, pontos);
    const QFont antes = QApplication::font();
    const auto restaura = qScopeGuard([antes] { QApplication::setFont(antes); });
    if (pontos > 0) {
        QFont fonte = antes;
        fonte.setPointSizeF(pontos);
        QApplication::setFont(fonte);
    }

    Bancada b;
    QVERIFY(b.abre());
    const QRect tela = b.form->screen()->availableGeometry();
    if (onde == QLatin1String("esquerda"))
        b.form->move(tela.left(), tela.top() + 40);
    else if (onde == QLatin1String("direita"))
        b.form->move(tela.right() + 1 - b.form->frameGeometry().width(), tela.top() + 40);
    QTRY_VERIFY(onde == QLatin1String("centro") || tela.contains(b.form->frameGeometry()));
    const QRect principal = b.form->frameGeometry();
    b.form->AtualizaCores(33023);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QVERIFY(QTest::qWaitForWindowExposed(j));
    // Where a side has the room, all of it comes onto the screen.
    const int folga = 8;
    const int largura = j->frameGeometry().width();
    const bool cabe = principal.left() - tela.left() >= largura + folga || tela.right() - principal.right() >= largura + folga;
    if (cabe)
        QTRY_VERIFY(tela.contains(j->frameGeometry()));
    const QRect contraste = j->frameGeometry();
    const QString vista = QStringLiteral("screen %1x%2, main %3,%4 %5x%6, contrast %7,%8 %9x%10")
                              .arg(tela.width()).arg(tela.height())
                              .arg(principal.x()).arg(principal.y()).arg(principal.width()).arg(principal.height())
                              .arg(contraste.x()).arg(contraste.y()).arg(contraste.width()).arg(contraste.height());

    // Never over the main window, which stays where it was.
    QCOMPARE(b.form->frameGeometry(), principal);
    QVERIFY2(!contraste.intersects(principal), qPrintable(vista));
    // Its title bar on the screen in any case.
    QVERIFY2(tela.contains(contraste.topLeft()) || tela.contains(contraste.topRight()), qPrintable(vista));
    // Narrow and short enough for a centred main window on 1280 x 1024 and
    // on 1920 x 1080 at 1.5, at the desktop's usual fonts.
    if (pontos <= 10 && tela.width() >= 1280) {
        QVERIFY2(contraste.width() <= 480, qPrintable(vista));
        QVERIFY2(cabe, qPrintable(vista));
        QVERIFY2(contraste.height() <= tela.height(), qPrintable(vista));
    }

    // Typing into the main window goes on as before, and the window follows.
    QLineEdit *hex = b.caixa("txtHex");
    b.form->activateWindow();
    QTRY_VERIFY(b.form->isActiveWindow());
    hex->setFocus();
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("#336699"));
    QTest::keyClick(hex, Qt::Key_Return);
    QTRY_COMPARE(texto(j, "lblCor"), QStringLiteral("#336699"));
}

void tst_FrmMainContraste::reopensWhereItWasClosed_data()
{
    QTest::addColumn<QPoint>("deslocamento"); // from the main window's top-right corner
    QTest::addColumn<bool>("la");              // whether it reopens there

    QTest::newRow("moved down and along, clear of the main window: there again") << QPoint(30, 40) << true;
    QTest::newRow("a place now beyond every screen: beside the main window") << QPoint(5000, 10) << false;
    QTest::newRow("a place over the main window: beside it") << QPoint(-100, 10) << false;
}

void tst_FrmMainContraste::reopensWhereItWasClosed()
{
    QFETCH(QPoint, deslocamento);
    QFETCH(bool, la);
    QPoint guardado;
    QPoint aoLado;
    {
        Bancada b;
        QVERIFY(b.abre());
        escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
        JanelaContraste *j = janela(b);
        QVERIFY(j);
        aoLado = j->pos();
        guardado = b.form->frameGeometry().topRight() + deslocamento;
        j->move(guardado);
        QTRY_COMPARE(j->pos(), guardado);
        j->close();
        QCOMPARE(Config::le(Chave::PosicaoContraste), QStringLiteral("%1 %2").arg(guardado.x()).arg(guardado.y()));
    }
    // The next run, with the main window where it opens.
    Bancada b;
    QVERIFY(b.abre());
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QCOMPARE(j->pos(), la ? guardado : aoLado);
}
void tst_FrmMainContraste::theColourIsLiveHereWithOneUpdate_data()
{
    QTest::addColumn<GestoNaJanela>("gesto");
    QTest::addColumn<qint32>("cor");    // the main window's afterwards
    QTest::addColumn<QString>("caixa"); // the window's colour box afterwards
    QTest::addColumn<QString>("depois"); // the box once the main window changes to #FF8000

    const auto digita = [](const char *texto) {
        return GestoNaJanela([texto](JanelaContraste *j) {
            auto *txtCor = j->findChild<QLineEdit *>(QStringLiteral("txtCor"));
            txtCor->setFocus();
            txtCor->selectAll();
            QTest::keyClicks(txtCor, QString::fromUtf8(texto));
            QTest::keyClick(txtCor, Qt::Key_Return);
        });
    };
    QTest::newRow("typed as hex") << digita("#336699") << qint32(0x996633) << "#336699" << "#FF8000";
    QTest::newRow("typed as CSS: the box keeps the notation")
        << digita("rgb(51 102 153)") << qint32(0x996633) << "rgb(51, 102, 153)" << "rgb(255, 128, 0)";
    QTest::newRow("typed as HSL") << digita("hsl(210, 50%, 40%)") << qint32(0x996633) << "hsl(210, 50%, 40%)"
                                  << "hsl(30.1, 100%, 50%)";
    QTest::newRow("typed as a name: shown in hex") << digita("navy") << qint32(0x800000) << "#000080" << "#FF8000";
    QTest::newRow("pasted with Ctrl+Shift+V") << GestoNaJanela([](JanelaContraste *j) {
        (void)Runtime::Clipboard::SetText(QStringLiteral("hsl(210, 50%, 40%)"));
        QTest::keyClick(j, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }) << qint32(0x996633) << "#336699" << "#FF8000";
    QTest::newRow("a recent colour") << GestoNaJanela([](JanelaContraste *j) {
        auto *menu = j->findChild<QMenu *>(QStringLiteral("mnuRecentesCor"));
        QVERIFY(menu);
        Q_EMIT menu->aboutToShow();
        menu->actions().first()->trigger();
    }) << qint32(0x00FF00) << "#00FF00" << "#FF8000";
    QTest::newRow("the background's suggestion leaves the colour")
        << GestoNaJanela([](JanelaContraste *j) {
               j->findChild<QAbstractButton *>(QStringLiteral("cmdAplicaSugestao(2)"))->click();
           })
        << qint32(-1) << "#777777" << "#FF8000";
}

void tst_FrmMainContraste::theColourIsLiveHereWithOneUpdate()
{
    QFETCH(GestoNaJanela, gesto);
    QFETCH(qint32, cor);
    QFETCH(QString, caixa);
    QFETCH(QString, depois);

    Config::grava(Chave::Recentes, QStringLiteral("65280"));
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(0x777777);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QVERIFY(j->defineFundo(16777215));
    QVERIFY(QTest::qWaitForWindowActive(j));
    QSignalSpy atualizacoes(b.form.get(), &frmMain::coresAtualizadas);
    gesto(j);
    if (QTest::currentTestFailed())
        return;
    // One update of the main window, or none where only the background moved.
    auto *txtCor = j->findChild<QLineEdit *>(QStringLiteral("txtCor"));
    if (cor >= 0) {
        QCOMPARE(atualizacoes.size(), 1);
        QCOMPARE(atualizacoes.first().first().toInt(), cor);
        QCOMPARE(b.caixa("txtCor")->text(), QString::number(cor));
        QCOMPARE(texto(j, "lblCor"), Funcoes_Conversao::CorParaHex(cor));
    } else {
        QCOMPARE(atualizacoes.size(), 0);
        QVERIFY(texto(j, "lblFundo") != QStringLiteral("#FFFFFF"));
    }
    QCOMPARE(txtCor->text(), caixa);
    // The main window changes it again: the box follows, in its notation.
    b.form->AtualizaCores(0x0080FF);
    QCOMPARE(txtCor->text(), depois);
}

void tst_FrmMainContraste::picksTheColourFromTheWindow_data()
{
    QTest::addColumn<bool>("comATecla"); // Ctrl+Shift+C, or the button
    QTest::addColumn<bool>("escolhe");
    QTest::newRow("the button, a click takes it") << false << true;
    QTest::newRow("Ctrl+Shift+C, a click takes it") << true << true;
    QTest::newRow("Ctrl+Shift+C, Escape gives up") << true << false;
}

void tst_FrmMainContraste::picksTheColourFromTheWindow()
{
    QFETCH(bool, comATecla);
    QFETCH(bool, escolhe);
    QList<CapturaDeTeste *> feitos;
    instalaFabricaDeCaptura([&feitos](QWidget *dono) {
        feitos << new CapturaDeTeste(dono);
        return feitos.last();
    });
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(33023);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QVERIFY(QTest::qWaitForWindowActive(j));
    QSignalSpy atualizacoes(b.form.get(), &frmMain::coresAtualizadas);
    if (comATecla)
        QTest::keyClick(j, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    else
        j->findChild<QPushButton *>(QStringLiteral("cmdCapturaCor"))->click();
    QCOMPARE(feitos.size(), 1);
    CapturaDeTeste *captura = feitos.first();
    QCOMPARE(captura->parent(), j);
    QVERIFY(captura->ativo());

    // The colour under the pointer, shown here as the colour, against the
    // automatic background it would have; the main window keeps its own.
    auto *txtCor = j->findChild<QLineEdit *>(QStringLiteral("txtCor"));
    captura->mostra(QColor(0x0000FF));
    QCOMPARE(texto(j, "lblCor"), QStringLiteral("#0000FF"));
    QCOMPARE(texto(j, "lblFundo"), QStringLiteral("#FFFFFF"));
    QCOMPARE(txtCor->text(), QStringLiteral("#FF8000"));
    QCOMPARE(atualizacoes.size(), 0);

    if (escolhe)
        captura->escolhe(QColor(0x0000FF));
    else
        captura->cancela();
    QCOMPARE(atualizacoes.size(), escolhe ? 1 : 0);
    QCOMPARE(b.picCor()->BackColor(), escolhe ? 0xFF0000 : 33023);
    QCOMPARE(texto(j, "lblCor"), escolhe ? QStringLiteral("#0000FF") : QStringLiteral("#FF8000"));
    QCOMPARE(txtCor->text(), escolhe ? QStringLiteral("#0000FF") : QStringLiteral("#FF8000"));
    // The background was never touched.
    QCOMPARE(Config::le(Chave::CorDeFundo), std::nullopt);
}

void tst_FrmMainContraste::followsThePickOfTheMainWindow_data()
{
    QTest::addColumn<bool>("escolhe");
    QTest::newRow("a click takes it") << true;
    QTest::newRow("Escape gives up") << false;
}

void tst_FrmMainContraste::followsThePickOfTheMainWindow()
{
    QFETCH(bool, escolhe);
    QList<CapturaDeTeste *> feitos;
    instalaFabricaDeCaptura([&feitos](QWidget *dono) {
        feitos << new CapturaDeTeste(dono);
        return feitos.last();
    });
    Bancada b;
    QVERIFY(b.abre());
    b.form->AtualizaCores(0);
    escolheNoMenu(b, QStringLiteral("Contraste e visão…"));
    JanelaContraste *j = janela(b);
    QVERIFY(j);
    QVERIFY(j->defineFundo(16777215));
    b.form->activateWindow();
    QTRY_VERIFY(b.form->isActiveWindow());
    QTest::keyClick(b.caixa("txtHex"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(feitos.size(), 1);
    CapturaDeTeste *captura = feitos.first();
    QCOMPARE(captura->parent(), b.form.get());

    captura->mostra(QColor(0x777777));
    QCOMPARE(texto(j, "lblCor"), QStringLiteral("#777777"));
    QCOMPARE(texto(j, "lblRazao"), QStringLiteral("Contraste: 4,47:1"));
    captura->mostra(QColor(0x767676));
    QCOMPARE(texto(j, "lblRazao"), QStringLiteral("Contraste: 4,54:1"));
    if (escolhe)
        captura->escolhe(QColor(0x767676));
    else
        captura->cancela();
    QCOMPARE(texto(j, "lblCor"), escolhe ? QStringLiteral("#767676") : QStringLiteral("#000000"));
    QCOMPARE(texto(j, "lblRazao"), escolhe ? QStringLiteral("Contraste: 4,54:1") : QStringLiteral("Contraste: 21,00:1"));
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainContraste)
#include "tst_frmmain_contraste.moc"
