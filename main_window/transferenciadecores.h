#pragma once

// Colours in and out of a window: the swatch's menu with the colour in six
// notations, pasting a colour (also with Ctrl+Shift+V from anywhere in the
// window), dropping one and the eyedropper; and the way to the contrast
// window (also Ctrl+Shift+K). Every colour that comes in is
// read by corDosDados, or taken from the screen, and reported once through
// corRecebida; the window decides what to do with it.
//
// The menu and the eyedropper are made when first used.

#include <QObject>
#include <QPoint>

#include <optional>
#include <span>

class AmostraCor;
class ContaGotas;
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
    // `janela` takes the shortcuts and owns the menu and the eyedropper;
    // `amostra` previews the eyedropper's colour, and a menu asked for from
    // the keyboard opens over it. Both must outlive this object, which is
    // `janela`'s.
    TransferenciaDeCores(QWidget *janela, AmostraCor *amostra);

    // The colour the menu's copies write; the window sets it whenever it
    // shows a colour.
    void setCor(qint32 cor) { m_cor = cor; }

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

    // The colour that `dados` carries: application/x-color, else a text in
    // any notation that Notacoes::LeCor reads. std::nullopt for none, and
    // for no data.
    [[nodiscard]] static std::optional<qint32> corDosDados(const QMimeData *dados);

Q_SIGNALS:
    // A colour came in: pasted, dropped or taken from the screen.
    void corRecebida(qint32 cor);
    // The menu put the colour on the clipboard in one of its notations.
    void copiou();
    // "Contraste e visão…" was chosen, for the colour the menu holds.
    void contrastePedido(qint32 cor);

private:
    // A menu entry that acts on its own: its text, the window-wide shortcut
    // (none when Qt::Key_unknown), what it does, and whether it can act
    // now (always when null), asked each time the menu opens.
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
    void pedeContraste() { Q_EMIT contrastePedido(m_cor); }

    void criaMenu();
    void copia(int notacao);
    void colaCor();
    bool podeColar() const;
    void capturaCorDaTela();
    bool podeCapturar() const;

    QWidget *m_janela;
    AmostraCor *m_amostra;
    qint32 m_cor = 0;
    QMenu *m_menu = nullptr;
    // Each entry of comandosDeEntrada() with its action, once the menu is made.
    QList<std::pair<const Comando *, QAction *>> m_comandos;
    ContaGotas *m_contaGotas = nullptr;
};
