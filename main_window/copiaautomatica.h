#pragma once

// "Auto copiar valor": with the box ticked, the colour's value goes to the
// clipboard once the colour has settled (EsperaAssentar), not at every step
// of a drag or a key repeat, which would push one entry per step into the
// desktop's clipboard history and push out what the user had copied
// before. The wait is this object's; what else happens once per settled
// colour (storing it) listens to assentou.

#include <QObject>
#include <QString>

#include <functional>

class EsperaAssentar;

class CopiaAutomatica final : public QObject
{
    Q_OBJECT
public:
    // What a copy puts on the clipboard, asked when it goes out: the value
    // as the window shows it then.
    using Valor = std::function<QString()>;

    explicit CopiaAutomatica(Valor valor, QObject *parent = nullptr);

    // The box ticked or unticked while the window is open: ticking copies
    // at once, unticking drops a copy still owed.
    void marca(bool marcada);
    // The box as the window restores it while it opens: the copy goes out
    // on the next turn of the event loop, if the box is still ticked then.
    // The first write to the clipboard waits for the X server several
    // times, which the user would otherwise see as a slower start.
    void restaura(bool marcada);

    // The colour changed: the wait starts again, and with the box ticked
    // the colour is owed to the clipboard once it settles.
    void mudou(qint32 cor);
    // Ends the wait now (a drag let go, the user turning to another window,
    // closing): a colour still waiting settles at once, its copy first.
    // Does nothing when none is waiting.
    void conclui();
    // The user copied something of their own: a copy still owed would
    // write over it, and is dropped. The colour still settles.
    void copiouOutra();

Q_SIGNALS:
    // Once per run of changes, with the last colour, after its copy.
    void assentou(qint32 cor);

private:
    // A copy can only be owed while the box is ticked.
    enum class Estado : quint8 {
        Desmarcada, // nothing is copied
        Marcada,    // nothing is owed
        Devida,     // the colour still settling is owed to the clipboard
    };

    void copia();
    void assentouEspera(qint32 cor);

    Valor m_valor;
    EsperaAssentar *m_espera = nullptr;
    // The window's box starts unticked; marca and restaura follow it.
    Estado m_estado = Estado::Desmarcada;
};
