#pragma once

// One image of the whole desktop, asked of the desktop portal on the
// session bus (org.freedesktop.portal.Screenshot.Screenshot, not
// interactive: the portal may still ask the user once). The file the
// portal writes is read and removed.

#include <QImage>
#include <QObject>
#include <QString>

class QDBusMessage;
class QWidget;

class FotoDoPortal : public QObject
{
    Q_OBJECT
public:
    // `janela`, which may be null, lets the portal place a question over it.
    explicit FotoDoPortal(QWidget *janela, QObject *dono = nullptr);
    // A request still waiting is closed.
    ~FotoDoPortal() override;

    // Asks once; the answer comes as pronta() or falhou(), never before
    // this returns.
    void pede();

Q_SIGNALS:
    void pronta(const QImage &desktop);
    // No image: no portal, none that takes one, the user said no, or a
    // file that cannot be read.
    void falhou();

private Q_SLOTS:
    void resposta(const QDBusMessage &mensagem);

private:
    void escuta(bool sim);
    void termina(const QImage &desktop);

    QWidget *m_janela;
    QString m_caminho;
    bool m_aberto = false;
};
