#pragma once

// The program's settings, owned once: a getter and a setter for each key,
// reading what is stored as the program takes it (valoresgravados.h) and
// writing it as earlier versions did. Start-up makes one and hands it to
// the windows and the capture; nothing else reads or writes the file.
//
// Every write that fails, whoever asked for it, is told through
// falhaAoGravar with the one message; the window decides when the user
// reads it.

#include "valoresgravados.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>
#include <span>

class Configuracao final : public QObject
{
    Q_OBJECT
public:
    // The program's own settings: application Programa::Empresa, section
    // Programa::Titulo.
    explicit Configuracao(QObject *parent = nullptr);
    Configuracao(QString aplicativo, QString secao, QObject *parent = nullptr);
    ~Configuracao() override;

    // The settings file's full path.
    [[nodiscard]] QString arquivo() const;
    // What falhaAoGravar says: it names the file, so that the user can look
    // at what stands in the way.
    [[nodiscard]] QString mensagemDeFalha() const;

    // "Cor": the colour the window opens on; white where none, or no 32-bit
    // number (an emptied box, an edited file), is stored.
    [[nodiscard]] qint32 cor() const;
    void setCor(qint32 cor);
    // The decimal box's text as it stands, an emptied box's included.
    void setTextoDaCor(const QString &texto);

    // "SempreVisivel", "Copia": 0, 1 or 2; anything else reads as
    // ValoresGravados::OpcaoPadrao.
    [[nodiscard]] qint16 sempreVisivel() const;
    void setSempreVisivel(qint16 valor);
    [[nodiscard]] qint16 copia() const;
    void setCopia(qint16 valor);

    // "CoresPersonalizadas", by position; where nothing usable is stored,
    // the colour of `proprias`, the chooser's own.
    [[nodiscard]] ValoresGravados::Personalizadas
    coresPersonalizadas(const ValoresGravados::Personalizadas &proprias) const;
    void setCoresPersonalizadas(const ValoresGravados::Personalizadas &cores);

    // "Recentes": newest first, the entries that are no plain colour left
    // out; empty when none is stored.
    [[nodiscard]] QList<qint32> recentes() const;
    void setRecentes(std::span<const qint32> cores);

    // "ZoomCaptura", "AmostraCaptura": the capture's magnifier.
    [[nodiscard]] int zoomCaptura() const;
    void setZoomCaptura(int zoom);
    [[nodiscard]] int amostraCaptura() const;
    void setAmostraCaptura(int lado);

    // "CorDeFundo": the contrast window's background, std::nullopt for the
    // automatic one (the key absent); anything a swatch cannot show reads
    // as that too.
    [[nodiscard]] std::optional<qint32> corDeFundo() const;
    void setCorDeFundo(std::optional<qint32> fundo);

    // "PosicaoContraste": where the contrast window was last closed, its
    // frame's top-left corner; std::nullopt before it first closes, and for
    // anything that is not two numbers.
    [[nodiscard]] std::optional<QPoint> posicaoContraste() const;
    void setPosicaoContraste(QPoint posicao);

    // While one lives, the setters only note what they change; the last to
    // end writes it all in one write of the file, as a colour that settles
    // stores itself and the recent colours together.
    class Lote
    {
    public:
        explicit Lote(Configuracao &configuracao);
        ~Lote();
        Lote(const Lote &) = delete;
        Lote &operator=(const Lote &) = delete;

    private:
        Configuracao &m_configuracao;
    };

Q_SIGNALS:
    // A write failed (a read-only file or folder, a damaged file whose copy
    // could not be kept): what the program would have stored is not.
    void falhaAoGravar(const QString &mensagem);
    // A write was handed to the store, successful or not: one a setter,
    // or one a Lote.
    void gravacaoPedida();

private:
    [[nodiscard]] std::optional<QString> texto(const QString &chave) const;
    void grava(const QString &chave, std::optional<QString> valor);
    void gravaPendentes();

    QString m_aplicativo;
    QString m_secao;
    ValoresGravados::Regras m_regras;
    int m_lotes = 0;
    QList<Runtime::SettingChange> m_pendentes;
};
