#pragma once

// A window's capture, wired once for every window that picks: made at the
// first start and owned by the window from then on, so that nothing is made
// before a pick starts; a refusal ends as a cancellation, told to the user
// first.

#include <QColor>
#include <QObject>
#include <QPointer>

class Captura;
class Configuracao;
class QWidget;

class CapturaParaJanela : public QObject
{
    Q_OBJECT
public:
    // `janela` owns this object and the capture; the capture keeps its
    // zoom and sample in `configuracao`, which outlives it.
    CapturaParaJanela(QWidget *janela, Configuracao &configuracao);

    void inicia();
    // Ends a run under way as cancelled, for a window that closes.
    void cancela();

Q_SIGNALS:
    // As Captura's: the colour under the pointer, the colour taken, and the
    // run that ended with none, cancelled or refused.
    void previa(const QColor &cor);
    void escolhida(const QColor &cor);
    void cancelada();

private:
    QWidget *m_janela;
    Configuracao &m_configuracao;
    QPointer<Captura> m_captura;
};
