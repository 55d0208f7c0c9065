// Colours in and out of the main window: the swatch's menu with its copies
// in six notations, pasting a colour, dropping one and the eyedropper.
// Every way in reads the colour with Notacoes::LeCor and ends in one
// AtualizaCores.

#include "frmmain.h"

#include "amostracor.h"
#include "contagotas.h"

#include "clipboard.h"
#include "notacoes.h"
#include "systemcolours.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

namespace {

struct ItemDeCopia
{
    const char *texto;
    Notacoes::Notacao notacao;
};

constexpr ItemDeCopia ItensDeCopia[] = {
    { "Copiar valor decimal", Notacoes::Notacao::Decimal },
    { "Copiar hexadecimal", Notacoes::Notacao::Hex },
    { "Copiar CSS", Notacoes::Notacao::Css },
    { "Copiar componentes", Notacoes::Notacao::Rgb },
    { "Copiar literal VB", Notacoes::Notacao::Vb },
    { "Copiar literal C", Notacoes::Notacao::C },
};

const QKeySequence AtalhoColarCor(Qt::CTRL | Qt::SHIFT | Qt::Key_V);

} // namespace

std::optional<qint32> frmMain::corDosDados(const QMimeData *dados)
{
    if (!dados)
        return std::nullopt;
    if (dados->hasColor()) {
        const QColor cor = qvariant_cast<QColor>(dados->colorData());
        if (cor.isValid())
            return Runtime::valueFromColour(cor);
    }
    if (dados->hasText())
        return Notacoes::LeCor(dados->text(), Notacoes::Leitura::Geral);
    return std::nullopt;
}

void frmMain::criaAtalhoDeColar()
{
    // A colour from the clipboard, from anywhere in the window; Ctrl+V in a
    // box keeps its usual meaning.
    auto *atalho = new QShortcut(AtalhoColarCor, this);
    connect(atalho, &QShortcut::activated, this, &frmMain::colaCor);
}

void frmMain::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click anywhere but a text box, or the Menu key on a slider, a
    // button or a check box; the text boxes open their own edit menus.
    event->accept();
    abreMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                         : picCor->mapToGlobal(picCor->rect().center()));
}

void frmMain::criaMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuAmostra"));
    for (const ItemDeCopia &item : ItensDeCopia) {
        QAction *copia = m_menu->addAction(QString::fromUtf8(item.texto));
        const int notacao = int(item.notacao);
        connect(copia, &QAction::triggered, this, [this, notacao] { copiaNotacao(notacao); });
    }
    m_menu->addSeparator();
    QAction *cola = m_menu->addAction(QStringLiteral("Colar cor"), this, &frmMain::colaCor);
    cola->setObjectName(QStringLiteral("colarCor"));
    cola->setShortcut(AtalhoColarCor); // shown; the window's own shortcut acts
    cola->setShortcutContext(Qt::WidgetShortcut);
    QAction *captura = m_menu->addAction(QStringLiteral("Capturar cor da tela"), this, &frmMain::capturaCorDaTela);
    captura->setObjectName(QStringLiteral("capturarCor"));
}

void frmMain::abreMenu(QPoint global)
{
    if (!m_menu)
        criaMenu();
    // What the clipboard holds now, and whether the screen can be read here.
    m_menu->findChild<QAction *>(QStringLiteral("colarCor"))
        ->setEnabled(Notacoes::LeCor(Runtime::Clipboard::GetText(), Notacoes::Leitura::Geral).has_value());
    m_menu->findChild<QAction *>(QStringLiteral("capturarCor"))->setEnabled(contaGotasDisponivel());
    m_menu->popup(global);
}

void frmMain::copiaNotacao(int notacao)
{
    // The colour did not change: no auto-copy follows, and one still
    // waiting would write over what the user chose to copy.
    cancelaCopiaPendente();
    (void)Runtime::Clipboard::SetText(Notacoes::EscreveCor(m_cor, Notacoes::Notacao(notacao)).toString());
}

void frmMain::colaCor()
{
    if (const std::optional<qint32> cor = Notacoes::LeCor(Runtime::Clipboard::GetText(), Notacoes::Leitura::Geral))
        AtualizaCores(*cor);
    else
        QApplication::beep();
}

void frmMain::capturaCorDaTela()
{
    if (!m_contaGotas) {
        m_contaGotas = criaContaGotas(this);
        connect(m_contaGotas, &ContaGotas::previa, picCor, &AmostraCor::mostraPrevia);
        connect(m_contaGotas, &ContaGotas::cancelada, picCor, &AmostraCor::encerraPrevia);
        connect(m_contaGotas, &ContaGotas::escolhida, this, [this](const QColor &cor) {
            picCor->encerraPrevia();
            if (cor.isValid())
                AtualizaCores(Runtime::valueFromColour(cor));
        });
    }
    m_contaGotas->inicia();
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (corDosDados(event->mimeData()))
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (corDosDados(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dropEvent(QDropEvent *event)
{
    const std::optional<qint32> cor = corDosDados(event->mimeData());
    if (!cor) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    AtualizaCores(*cor);
}
