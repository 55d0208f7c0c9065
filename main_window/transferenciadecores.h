#pragma once

// Colours in and out of a window: the swatch's menu with the colour in six
// notations and, in a submenu, each of the others, the way to the contrast
// window (also with Ctrl+Shift+K), the window "Paletas" (also with
// Ctrl+Shift+P), pasting a colour (also with Ctrl+Shift+V
// from anywhere in the window), dropping one and the capture (also with
// Ctrl+Shift+C). Every colour that comes in is read by corDosDados, taken
// from the screen or chosen in the submenu of recent colours, and reported
// once through corRecebida; the window decides what to do with it.
//
// The menu and the capture are made when first used. The menu's palette
// items are only asked for: the files are the window's.

#include <QColor>
#include <QObject>
#include <QPoint>

#include <optional>
#include <span>

class AmostraCor;
class CapturaParaJanela;
class Configuracao;
class CoresRecentes;
class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class QWidget;

class TransferenciaDeCores : public QObject
{
    Q_OBJECT
public:
    // `janela` takes the shortcuts and owns the menu and the capture;
    // `amostra` previews the capture's colour, and a menu asked for from
    // the keyboard opens over it; the capture keeps its zoom and sample in
    // `configuracao`. All must outlive this object, which is `janela`'s.
    TransferenciaDeCores(QWidget *janela, AmostraCor *amostra, Configuracao &configuracao);

    // The colour the menu's copies write; the window sets it whenever it
    // shows a colour.
    void setCor(qint32 cor) { m_cor = cor; }

    // The recent colours the menu offers in its submenu "Recentes"; none
    // when null. Set before the menu is first opened; `recentes` must
    // outlive this object.
    void setRecentes(CoresRecentes *recentes) { m_recentes = recentes; }

    // Ends a pick that is under way as cancelled, for a window that closes.
    void encerraCaptura();

    // Opens the menu at `global`, in screen coordinates.
    void abreMenu(QPoint global);
    // Opens the menu over the swatch, as a key asks for it.
    void abreMenuNaAmostra();

    // The window's own events, handed on: a context menu from a right click
    // or the Menu key, and a drag that enters, moves or is dropped. Each is
    // accepted when it carries a colour (the menu always).
    void pedeMenu(QContextMenuEvent *event);
    void arrastoEntra(QDragEnterEvent *event);
    void arrastoPassa(QDragMoveEvent *event);
    void arrastoSolta(QDropEvent *event);

    // The colour that `dados` carries: application/x-color (opaque), else a
    // text in any notation that Notacoes::LeCor reads. std::nullopt for
    // none, for one with transparency, and for no data.
    [[nodiscard]] static std::optional<qint32> corDosDados(const QMimeData *dados);
    // Why `dados` carries no colour of ours when it carries one with
    // transparency (as the reader refuses it, alpha and all); empty else.
    [[nodiscard]] static QString recusaDosDados(const QMimeData *dados);

Q_SIGNALS:
    // A colour came in: pasted, dropped, taken from the screen or chosen
    // among the recent ones.
    void corRecebida(qint32 cor);
    // A colour came in that Mirelto cannot hold (it has transparency):
    // pasted or dropped, with the message that says why.
    void corRecusada(const QString &mensagem);
    // The menu put the colour on the clipboard in one of its notations.
    void copiou();
    // A pick from the screen as it goes on: the colour under the pointer,
    // and an invalid colour once it ends, taken or not.
    void previaDaCaptura(const QColor &cor);
    // "Contraste e visão…" was chosen, for the colour the menu holds.
    void contrastePedido(qint32 cor);
    // "Exportar paleta…" and "Importar paleta…" were chosen: the custom and
    // recent colours are the window's to write and read.
    void exportacaoPedida();
    void importacaoPedida();
    // "Paletas…" was chosen, or Ctrl+Shift+P pressed.
    void paletasPedidas();

private:
    // A menu entry that acts on its own: its text, the window-wide shortcut,
    // what it does, and whether it can act now (always when null), asked
    // each time the menu opens.
    struct Comando
    {
        const char *texto;
        QKeyCombination atalho;
        void (TransferenciaDeCores::*acao)();
        bool (TransferenciaDeCores::*disponivel)() const;
    };
    static std::span<const Comando> comandosDeEntrada();
    // What the colour tells, after the copies; each with its shortcut.
    static std::span<const Comando> comandosDeAnalise();
    // The palettes, among the colours kept; with its shortcut.
    static std::span<const Comando> comandosDePaletas();
    void pedeContraste() { Q_EMIT contrastePedido(m_cor); }
    void pedePaletas() { Q_EMIT paletasPedidas(); }

    void criaMenu();
    void copia(int notacao);
    // The submenu's items show the texts they copy, for the colour now.
    void atualizaOutrosFormatos();
    void colaCor();
    bool podeColar() const;
    void capturaCorDaTela();
    bool podeCapturar() const;

    QWidget *m_janela;
    AmostraCor *m_amostra;
    Configuracao &m_configuracao;
    qint32 m_cor = 0;
    QMenu *m_menu = nullptr;
    QMenu *m_outrosFormatos = nullptr;
    // Each entry of comandosDeEntrada() with its action, once the menu is made.
    QList<std::pair<const Comando *, QAction *>> m_comandos;
    CapturaParaJanela *m_captura = nullptr;
    CoresRecentes *m_recentes = nullptr;
};
