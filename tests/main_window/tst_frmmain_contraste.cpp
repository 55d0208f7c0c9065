#include "bancada.h"
#include "coresrecentes.h"
#include "funcoes_conversao.h"
#include "janelacontraste.h"

#include <QLabel>
#include <QMenu>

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

// How a pick of the background ends.
enum FimDaCaptura { Escolhe, Cancela, Recusa };

} // namespace

Q_DECLARE_METATYPE(Gesto)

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
    // read now: a colour that settled comes first at once, and one chosen as
    // the background joins nothing.
    QVERIFY(Config::bloqueia());
    QSignalSpy assentou(b.form.get(), &frmMain::corAssentada);
    b.form->AtualizaCores(4660);
    QVERIFY(assentou.wait());
    const QStringList tres{ "&1 #341200", "&2 #FF0000", "&3 #00FF00", "-", "Limpar recentes" };
    QCOMPARE(itens(), tres);
    menu->actions().at(2)->trigger();
    QCOMPARE(texto(j, "lblFundo"), QStringLiteral("#00FF00"));
    QCOMPARE(itens(), tres);

    // Emptied from the swatch's menu, it is empty here too.
    auto *recentes = b.form->findChild<CoresRecentes *>(QStringLiteral("coresRecentes"));
    QVERIFY(recentes && recentes->limpa());
    QVERIFY(!j->findChild<QPushButton *>(QStringLiteral("cmdRecentes"))->isEnabled());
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

MIRELTO_FORM_TEST_MAIN(tst_FrmMainContraste)
#include "tst_frmmain_contraste.moc"
