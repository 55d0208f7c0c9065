// The main window's handlers: synchronisation, settings and lifecycle, the
// value editors and colour picking. The controls are built in
// frmmain_disposicao.cpp; colours in and out are TransferenciaDeCores's,
// the copy of a settled colour CopiaAutomatica's.

#include "frmmain.h"

#include "acessibilidade.h"
#include "amostracor.h"
#include "barradeslizante.h"
#include "botaocomando.h"
#include "caixaopcao.h"
#include "caixatexto.h"
#include "configuracao.h"
#include "copiaautomatica.h"
#include "coresrecentes.h"
#include "engolepressao.h"
#include "guardaeventos.h"
#include "bibliotecapaletas.h"
#include "janelacontraste.h"
#include "janelapaletas.h"
#include "ligacontraste.h"
#include "transferenciadecores.h"

#include "commondialog.h"
#include "conversions.h"
#include "definenotopo.h"
#include "funcoes_conversao.h"
#include "messagebox.h"
#include "notacoes.h"
#include "programa.h"
#include "windowhandle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>

#include <cstdio>
#include <utility>

namespace {

using Programa::Titulo;

const QString MsgCorInvalida = QStringLiteral("Informe uma cor válida!");
const QString MsgForaDaFaixa = QStringLiteral("O número deve estar entre 0 e 255!");

} // namespace

frmMain::frmMain(Configuracao &configuracao, QWidget *parent) : QWidget(parent), m_configuracao(configuracao)
{
    // A store that cannot be written (a read-only file or folder) must not
    // stop the program; the user is told once, when the window closes,
    // whichever window or pick could not write.
    connect(&m_configuracao, &Configuracao::falhaAoGravar, this, [this](const QString &mensagem) {
        m_mensagemDeFalha = mensagem;
    });

    Acessibilidade::instala();
    criaControles();
    // A palette's message comes as its file dialog closes: above this window.
    Runtime::setMessageBoxOwner(this);

    // Copied, and then stored, once the colour has settled.
    m_copia = new CopiaAutomatica([this] { return txtCor->text(); }, this);
    m_copia->setObjectName(QStringLiteral("copiaAutomatica"));
    connect(m_copia, &CopiaAutomatica::assentou, this, &frmMain::corAssentou);
    connect(m_copia, &CopiaAutomatica::assentou, this, &frmMain::corAssentada);

    // Handlers, connected once the initial texts and values are in place.
    connect(txtCor, &CaixaTexto::KeyPress, this, &frmMain::txtCor_KeyPress);
    connect(txtCor, &QLineEdit::textChanged, this, &frmMain::txtCor_Change);
    connect(txtCor, &CaixaTexto::LostFocus, this, &frmMain::confirmaEdicao);
    connect(txtHex, &CaixaTexto::KeyPress, this, &frmMain::txtHex_KeyPress);
    connect(txtHex, &CaixaTexto::LostFocus, this, &frmMain::txtHex_LostFocus);
    for (int i = 0; i < 3; ++i) {
        const auto Index = qint16(i);
        connect(txtRGB[size_t(i)], &CaixaTexto::KeyPress, this,
                [this, Index](qint16 &KeyAscii) { txtRGB_KeyPress(Index, KeyAscii); });
        connect(txtRGB[size_t(i)], &QLineEdit::textChanged, this, [this, Index] { txtRGB_Change(Index); });
        connect(txtRGB[size_t(i)], &CaixaTexto::LostFocus, this, &frmMain::confirmaEdicao);
        connect(sldRGB[size_t(i)], &QSlider::valueChanged, this, [this, Index] { sldRGB_Change(Index); });
        connect(sldRGB[size_t(i)], &QSlider::sliderMoved, this, [this, Index] { sldRGB_Scroll(Index); });
        // A drag has ended, or a click on the groove: the colour is where
        // the user let it go, settled at once (a drag tells both).
        const auto solta = [this] {
            confirmaEdicao();
            m_copia->conclui();
        };
        connect(sldRGB[size_t(i)], &QSlider::sliderReleased, this, solta);
        connect(sldRGB[size_t(i)], &BarraDeslizante::Solta, this, solta);
        connect(sldRGB[size_t(i)], &BarraDeslizante::LostFocus, this, &frmMain::confirmaEdicao);
    }
    connect(picCor, &AmostraCor::clicked, this, &frmMain::picCor_Click);
    connect(cmdSeleciona, &QPushButton::clicked, this, &frmMain::cmdSeleciona_Click);
    connect(cmdSair, &QPushButton::clicked, this, &frmMain::cmdSair_Click);
    connect(cmdSair, &BotaoComando::GotFocus, this, &frmMain::cmdSair_GotFocus);
    connect(cmdSair, &BotaoComando::LostFocus, this, &frmMain::cmdSair_LostFocus);
    // stateChanged comes with every change of value, the program's included.
    connect(chkTopo, &QCheckBox::stateChanged, this, &frmMain::chkTopo_Click);
    connect(chkCopiaVlr, &QCheckBox::stateChanged, this, &frmMain::chkCopiaVlr_Click);

    m_recentes = new CoresRecentes(&m_configuracao, this);
    m_recentes->setObjectName(QStringLiteral("coresRecentes"));

    m_transferencia = new TransferenciaDeCores(this, picCor, m_configuracao);
    m_transferencia->setRecentes(m_recentes);
    connect(this, &frmMain::coresAtualizadas, m_transferencia, &TransferenciaDeCores::setCor);
    connect(m_transferencia, &TransferenciaDeCores::corRecebida, this, &frmMain::recebeCor);
    connect(m_transferencia, &TransferenciaDeCores::corRecusada, this,
            [](const QString &mensagem) { Runtime::MsgBox(mensagem, Runtime::vbExclamation, Titulo); });
    // A copy from the menu leaves the colour as it is: no auto-copy follows,
    // and one still waiting would write over what the user chose to copy.
    connect(m_transferencia, &TransferenciaDeCores::copiou, m_copia, &CopiaAutomatica::copiouOutra);
    connect(m_transferencia, &TransferenciaDeCores::exportacaoPedida, this, &frmMain::exportaPaleta);
    connect(m_transferencia, &TransferenciaDeCores::importacaoPedida, this, &frmMain::importaPaleta);
    connect(m_transferencia, &TransferenciaDeCores::contrastePedido, this, &frmMain::abreContraste);
    connect(m_transferencia, &TransferenciaDeCores::paletasPedidas, this, [this] { (void)abrePaletas(); });
}

frmMain::~frmMain()
{
    // The children go away after this body, moving the focus as they go;
    // with the guard closed their events find nothing to do.
    EventosAtivos = false;
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void frmMain::setVisible(bool visible)
{
    if (visible && m_fase == Fase::Fechada) {
        m_fase = Fase::Carregando;
        // An end that came while it loaded is left as it is.
        const auto carregada = qScopeGuard([this] {
            if (m_fase == Fase::Carregando)
                m_fase = Fase::Aberta;
        });
        const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
        if (tela && !testAttribute(Qt::WA_Moved))
            move(tela->availableGeometry().center() - rect().center());
        // The window is loaded before it is first seen; the always-on-top
        // option may show it from inside.
        Form_Load();
    }
    QWidget::setVisible(visible);
}

bool frmMain::event(QEvent *event)
{
    // The desktop's font changed while the window was open.
    if (event->type() == QEvent::ApplicationFontChange)
        aplicaEscala();
    return QWidget::event(event);
}

void frmMain::changeEvent(QEvent *event)
{
    // The user turns to another window, perhaps to paste the colour.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_copia->conclui();
    QWidget::changeEvent(event);
}

// ---- Synchronisation -------------------------------------------------------

void frmMain::AtualizaCores(qint32 Cor)
{
    {
        const GuardaEventos fechado(EventosAtivos);

        // A value the swatch refuses leaves it showing its colour, marked as
        // not this value. The decimal box says so too, or why a system
        // colour looks as it does; a plain colour needs no word.
        (void)picCor->setBackColor(Cor);
        const QString dica = Funcoes_Conversao::CorSimples(Cor) ? QString() : picCor->descricao();
        if (txtCor->toolTip() != dica)
            txtCor->setToolTip(dica);

        txtCor->escreve(Runtime::decimalText(Cor));
        txtHex->escreve(Funcoes_Conversao::CorParaHex(Cor));

        const QString rgb = Funcoes_Conversao::CorParaRGB(Cor);
        const QList<QStringView> componentes = QStringView(rgb).split(u',');

        for (int i = 0; i < 3 && i < componentes.size(); ++i) {
            if (const std::optional<qint16> valor = Runtime::toInt16(componentes[i])) {
                QSlider *slider = sldRGB[size_t(i)];
                if (slider->value() != *valor)
                    slider->setValue(*valor);
            }
        }
        for (int i = 0; i < 3 && i < componentes.size(); ++i) {
            if (const std::optional<qint16> valor = Runtime::toInt16(componentes[i]))
                txtRGB[size_t(i)]->escreve(Runtime::decimalText(*valor));
        }
    }

    // The colour the window opens on is already stored, or is this run's
    // to store at closing; writing it at start-up would only cost time.
    if (m_fase == Fase::Aberta || m_fase == Fase::Encerrando)
        m_copia->mudou(Cor);

    Q_EMIT coresAtualizadas(Cor);
}

void frmMain::corAssentou(qint32 cor)
{
    // Stored now as well as at closing, so that a crash or a kill loses at
    // most the change still settling.
    m_configuracao.setCor(cor);
}

void frmMain::recebeCor(qint32 cor)
{
    // Whatever was being edited gives way to it.
    m_edicaoPendente = false;
    AtualizaCores(cor);
    // It joins at once: a colour taken in is one the user chose, even when
    // a drag moves on from it before it settles.
    (void)m_recentes->adiciona(cor);
}

void frmMain::aplicaEdicao(qint32 cor)
{
    AtualizaCores(cor);
    m_edicaoPendente = true;
}

void frmMain::confirmaEdicao()
{
    // The guard is closed as the window goes away, when its boxes lose the
    // focus one by one.
    if (!EventosAtivos || !std::exchange(m_edicaoPendente, false))
        return;
    // The colour and the recent colours in one write, as settling alone
    // writes the colour alone.
    const Configuracao::Lote umaGravacao(m_configuracao);
    m_copia->conclui();
    (void)m_recentes->adiciona(picCor->BackColor());
}

// ---- Settings and lifecycle ------------------------------------------------

void frmMain::setCorInicial(qint32 cor)
{
    m_corInicial = cor;
}

void frmMain::Form_Load()
{
    EventosAtivos = true;

    // Only read here; their swatches wait for the menu to open.
    m_recentes->carrega();

    if (const std::optional<qint32> inicial = std::exchange(m_corInicial, std::nullopt)) {
        AtualizaCores(*inicial);
        // Not the stored colour: it is stored at once, as a colour that has
        // settled is, so that an abrupt end does not lose it; and it is one
        // the user chose. One write for both.
        const Configuracao::Lote umaGravacao(m_configuracao);
        corAssentou(*inicial);
        (void)m_recentes->adiciona(*inicial);
    } else {
        AtualizaCores(m_configuracao.cor());
    }

    (void)chkTopo->setValue(m_configuracao.sempreVisivel());
    (void)chkCopiaVlr->setValue(m_configuracao.copia());
}

void frmMain::Form_Unload()
{
    // An edit still open is as good as left, and a copy still waiting goes
    // out first, while the window can still hand it to a clipboard manager.
    confirmaEdicao();
    m_copia->conclui();
    m_configuracao.setTextoDaCor(txtCor->text());
    if (const QString mensagem = std::exchange(m_mensagemDeFalha, QString()); !mensagem.isEmpty()) {
        if (m_fase == Fase::Encerrando)
            std::fprintf(stderr, "mirelto: %s\n", qUtf8Printable(mensagem));
        else
            Runtime::MsgBox(mensagem, Runtime::vbCritical, Titulo);
    }
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A pick under way gives the pointer and the keyboard back first, the
    // contrast window's own too.
    m_transferencia->encerraCaptura();
    if (m_contraste)
        m_contraste->close();
    if (m_janelaPaletas)
        m_janelaPaletas->close();
    if (m_fase != Fase::Fechada) {
        Form_Unload();
        // Shown again, the window loads again.
        m_fase = Fase::Fechada;
    }
    event->accept();
}

void frmMain::Encerra()
{
    if (m_fase != Fase::Fechada)
        m_fase = Fase::Encerrando;
    // A chooser or message box still open is cancelled first; its own
    // event loop ends once this handler returns.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    close();
}

void frmMain::GuardaParaASessao()
{
    if (m_fase == Fase::Fechada)
        return;
    const Fase antes = std::exchange(m_fase, Fase::Encerrando);
    Form_Unload();
    // Unless the window was closed meanwhile.
    if (m_fase == Fase::Encerrando)
        m_fase = antes;
}

void frmMain::chkTopo_Click()
{
    // Where no window may stay on top the box only shows the stored value,
    // which is left as it was for the next X11 session.
    if (!chkTopo->isEnabled())
        return;
    // The window itself rather than winId(): at start-up it has no native
    // window yet, and asking for the handle would make one only for
    // DefineNoTopo to replace it.
    Runtime::DefineNoTopo(this, chkTopo->Value() == 1);
    m_configuracao.setSempreVisivel(chkTopo->Value());
}

void frmMain::chkCopiaVlr_Click()
{
    m_configuracao.setCopia(chkCopiaVlr->Value());
    // Restored at start-up, the copy goes out as soon as the window is on
    // its way to the screen.
    const bool marcada = chkCopiaVlr->Value() == 1;
    if (m_fase == Fase::Carregando)
        m_copia->restaura(marcada);
    else
        m_copia->marca(marcada);
}

// ---- Value editors ---------------------------------------------------------

void frmMain::FiltraDigitos(qint16 &KeyAscii)
{
    if ((KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 8)
        return;
    KeyAscii = 0;
}

void frmMain::txtCor_KeyPress(qint16 &KeyAscii)
{
    FiltraDigitos(KeyAscii);
}

void frmMain::txtHex_KeyPress(qint16 &KeyAscii)
{
    KeyAscii = qint16(QChar(char16_t(KeyAscii)).toUpper().unicode());
}

void frmMain::txtRGB_KeyPress(qint16, qint16 &KeyAscii)
{
    FiltraDigitos(KeyAscii);
}

void frmMain::txtCor_Change()
{
    if (txtCor->text().trimmed().isEmpty())
        return;
    if (!EventosAtivos)
        return;
    // The box holds digits only (typing and pasting are filtered), so this
    // fails only for text the program put there itself.
    if (const std::optional<qint32> cor = Runtime::toInt32(txtCor->text()))
        aplicaEdicao(*cor);
}

std::optional<qint32> frmMain::corDoHex() const
{
    return Notacoes::LeCor(txtHex->text(), Notacoes::Leitura::CaixaHex);
}

void frmMain::txtHex_LostFocus()
{
    if (!EventosAtivos)
        return;
    const std::optional<qint32> cor = corDoHex();
    if (cor) {
        // Left with a colour: the edit is done. Passed through untouched,
        // the box changed nothing, and commits only what another control
        // left open.
        if (txtHex->isModified())
            aplicaEdicao(*cor);
        else
            AtualizaCores(*cor);
        confirmaEdicao();
        return;
    }

    // The control taking the focus; when a mouse press took it, that
    // control receives the press once this handler returns.
    const QPointer<QWidget> tomou = QApplication::focusWidget();
    const QPointer<frmMain> janela(this);
    Runtime::MsgBox(MsgCorInvalida, Runtime::vbCritical, Titulo);
    if (!continuaAposMensagem(janela))
        return;
    txtHex->setText(Funcoes_Conversao::CorParaHex(picCor->BackColor()));
    txtHex->setFocus(Qt::OtherFocusReason);
    txtHex->selectAll(); // ready to be typed over
    // The press's release went to the message box. The leaving was
    // refused, so the press must not act either: a button would stay drawn
    // pressed, a slider would page on and on.
    if (tomou && tomou != txtHex)
        new EngolePressao(tomou);
}

bool frmMain::continuaAposMensagem(const QPointer<frmMain> &janela)
{
    // The program may have been ended while the box was open (Encerra):
    // the window is unloaded, its settings are stored, and nothing may
    // change them after that.
    return janela && janela->m_fase != Fase::Fechada;
}

void frmMain::txtRGB_Change(qint16 Index)
{
    if (!EventosAtivos)
        return;
    CaixaTexto *box = txtRGB[size_t(Index)];
    if (box->text().isEmpty())
        return;
    const std::optional<double> numero = Runtime::toDouble(box->text());
    if (!numero)
        return;
    if (*numero > 255) {
        const QPointer<frmMain> janela(this);
        Runtime::MsgBox(MsgForaDaFaixa, Runtime::vbCritical, Titulo);
        if (!continuaAposMensagem(janela))
            return;
        // Raises this handler again, which applies the 0.
        box->setText(QStringLiteral("0"));
        return;
    }
    // An emptied neighbour counts as 0: the colour follows what the boxes show.
    const auto componente = [this](int i) { return Runtime::toUInt8(txtRGB[size_t(i)]->text()).value_or(0); };
    aplicaEdicao(Funcoes_Conversao::RGBParaCor(componente(0), componente(1), componente(2)));
}

void frmMain::sldRGB_Change(qint16 Index)
{
    if (!EventosAtivos)
        return;
    txtRGB[size_t(Index)]->escreve(Runtime::decimalText(sldRGB[size_t(Index)]->value()));
}

void frmMain::sldRGB_Scroll(qint16 Index)
{
    if (!EventosAtivos)
        return;
    // While the thumb is dragged, its position is ahead of the value.
    txtRGB[size_t(Index)]->escreve(Runtime::decimalText(sldRGB[size_t(Index)]->sliderPosition()));
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    // Keys that the focused control left alone. A push button handles Enter
    // itself, so Enter here comes from any other control: the default
    // button takes it.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        event->accept();
        // Enter confirms what the box holds before the chooser opens on it:
        // a hex text typed is applied here, once.
        if (QApplication::focusWidget() == txtHex && txtHex->isModified() && EventosAtivos) {
            if (const std::optional<qint32> digitada = corDoHex()) {
                aplicaEdicao(*digitada);
                txtHex->setModified(false);
            }
        }
        confirmaEdicao();
        cmdSeleciona->click();
        return;
    }
    // Shift+F10 asks for a context menu, as the Menu key does: a text box's
    // own edit menu, and the swatch's menu from anywhere else.
    if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        event->accept();
        QWidget *foco = QApplication::focusWidget();
        if (qobject_cast<CaixaTexto *>(foco)) {
            QContextMenuEvent pedido(QContextMenuEvent::Keyboard, foco->rect().center(),
                                     foco->mapToGlobal(foco->rect().center()));
            QCoreApplication::sendEvent(foco, &pedido);
        } else {
            m_transferencia->abreMenuNaAmostra();
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // no cancel button
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Colours in and out ----------------------------------------------------

void frmMain::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click anywhere but a text box, or the Menu key on a slider, a
    // button or a check box; the text boxes open their own edit menus.
    m_transferencia->pedeMenu(event);
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    m_transferencia->arrastoEntra(event);
}

void frmMain::dragMoveEvent(QDragMoveEvent *event)
{
    m_transferencia->arrastoPassa(event);
}

void frmMain::dropEvent(QDropEvent *event)
{
    m_transferencia->arrastoSolta(event);
}

void frmMain::abreContraste(qint32 cor)
{
    if (!m_contraste) {
        m_contraste = new JanelaContraste(m_configuracao, this);
        ligaJanelaContraste(m_contraste, *m_recentes);
        // Hidden, it only keeps the colour: the window's changes cost it nothing.
        connect(this, &frmMain::coresAtualizadas, m_contraste, &JanelaContraste::setCor);
        // A colour applied there is one the user chose.
        connect(m_contraste, &JanelaContraste::corAplicada, this, &frmMain::recebeCor);
        // A pick here shows in the contrast window as it goes on.
        connect(m_transferencia, &TransferenciaDeCores::previaDaCaptura, m_contraste, &JanelaContraste::previaDaPrincipal);
    }
    m_contraste->setCor(cor);
    m_contraste->show();
    m_contraste->raise();
    m_contraste->activateWindow();
}

// ---- Colour picking and closing --------------------------------------------

void frmMain::cmdSeleciona_Click()
{
    // Enter, or a click on the swatch, while the hex box holds a colour
    // typed and not yet applied: the chooser opens on that colour. A text
    // that is no colour waits for the box's LostFocus.
    if (QApplication::focusWidget() == txtHex && txtHex->isModified() && EventosAtivos) {
        if (const std::optional<qint32> digitada = corDoHex())
            aplicaEdicao(*digitada);
    }

    qint32 Cor = picCor->BackColor();
    const qint32 Owner = Runtime::handleOf(this);
    const std::shared_ptr<CommonDialog> dialogo = obtemDialogo();

    CommonDialog::ChooseColorOptions opcoes;
    opcoes.AnyColor = true;
    opcoes.FullOpen = true;
    opcoes.DisableFullOpen = false;
    opcoes.Owner = Owner;
    opcoes.flags = 0;

    const QPointer<frmMain> vivo(this);
    const bool escolheu = dialogo->VBChooseColor(Cor, opcoes);
    if (!vivo)
        return; // the window was deleted while the chooser ran
    // Kept on OK and cancel alike, as the chooser itself keeps them.
    gravaCoresPersonalizadas(*dialogo);
    // The window may have been closed while the chooser ran.
    if (m_fase != Fase::Fechada && escolheu)
        recebeCor(Cor);
}

JanelaPaletas &frmMain::abrePaletas()
{
    if (!m_janelaPaletas) {
        if (!m_biblioteca)
            m_biblioteca = new BibliotecaPaletas(BibliotecaPaletas::PastaPadrao(), this);
        m_janelaPaletas = new JanelaPaletas(*m_biblioteca, this);
        m_janelaPaletas->setCor(picCor->BackColor());
        connect(this, &frmMain::coresAtualizadas, m_janelaPaletas, &JanelaPaletas::setCor);
        // As any colour taken in: applied, and one of the recent colours.
        connect(m_janelaPaletas, &JanelaPaletas::corAplicada, this, &frmMain::recebeCor);
    }
    m_janelaPaletas->show();
    m_janelaPaletas->raise();
    m_janelaPaletas->activateWindow();
    return *m_janelaPaletas;
}

std::shared_ptr<CommonDialog> frmMain::obtemDialogo()
{
    if (!Dialogo) {
        Dialogo = std::make_shared<CommonDialog>();
        for (int i = 0; i < ValoresGravados::QuantasPersonalizadas; ++i)
            m_personalizadasPadrao[size_t(i)] = Dialogo->CustomColor(qint16(i));
        leCoresPersonalizadas(*Dialogo);
    }
    // The caller's copy keeps the object alive when the window goes away
    // while a dialog is open.
    return Dialogo;
}

void frmMain::leCoresPersonalizadas(CommonDialog &dialogo)
{
    // Where nothing usable is stored, the chooser's own colour stays in place.
    ValoresGravados::Personalizadas proprias{};
    for (int i = 0; i < ValoresGravados::QuantasPersonalizadas; ++i)
        proprias[size_t(i)] = dialogo.CustomColor(qint16(i));
    const ValoresGravados::Personalizadas cores = m_configuracao.coresPersonalizadas(proprias);
    for (int i = 0; i < ValoresGravados::QuantasPersonalizadas; ++i)
        dialogo.setCustomColor(qint16(i), cores[size_t(i)]);
}

void frmMain::gravaCoresPersonalizadas(CommonDialog &dialogo)
{
    ValoresGravados::Personalizadas cores{};
    for (int i = 0; i < ValoresGravados::QuantasPersonalizadas; ++i)
        cores[size_t(i)] = dialogo.CustomColor(qint16(i));
    m_configuracao.setCoresPersonalizadas(cores);
}

void frmMain::picCor_Click()
{
    cmdSeleciona_Click();
}

void frmMain::cmdSair_GotFocus()
{
    // As in a dialog, a focused "Sair" takes the default mark for itself.
    cmdSeleciona->setDefault(false);
}

void frmMain::cmdSair_LostFocus()
{
    cmdSeleciona->setDefault(true);
}

void frmMain::cmdSair_Click()
{
    close();
}
