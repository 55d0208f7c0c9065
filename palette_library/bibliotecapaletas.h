#pragma once

// The library of palettes: one GIMP palette file per palette in a folder of
// the user's data ($XDG_DATA_HOME/Cromalux/Mirelto/paletas/), so that the
// user can back them up and other programs read them. Each change is
// written at once, through a temporary file renamed into place
// (Runtime::SaveFileBytes). A file that does not read whole (not a GIMP
// palette, an entry skipped, more colours than a palette holds) is listed
// as damaged, and never written: the user's bytes stay as they are.
//
// Palettes are known by their file's name in the folder, which stays as
// the palette is renamed or edited. Made at its first use: start-up reads
// no folder.

#include "importacao.h"
#include "paletas.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

struct PaletaDaBiblioteca
{
    QString arquivo;        // the file's name in the folder: "tango-palette.gpl"
    QString nome;           // as the list shows it
    Paletas::Grupo cores;   // the colours and their names, one unnamed group
    // Why the file is damaged, as a sentence; empty for a palette read whole.
    QString problema;

    [[nodiscard]] bool danificada() const { return !problema.isEmpty(); }
    [[nodiscard]] qsizetype quantas() const { return cores.cores.size(); }
};

class BibliotecaPaletas final : public QObject
{
    Q_OBJECT
public:
    // How many colours a palette holds at most.
    static constexpr qsizetype MaxCores = 100000;

    // The folder of the user's data where the library lives.
    [[nodiscard]] static QString PastaPadrao();

    // Reads `pasta` at once; a folder that does not exist yet is an empty
    // library, made at the first palette written.
    explicit BibliotecaPaletas(QString pasta = PastaPadrao(), QObject *parent = nullptr);

    [[nodiscard]] const QString &pasta() const { return m_pasta; }

    // By name, letter case and accents aside.
    [[nodiscard]] const QList<PaletaDaBiblioteca> &paletas() const { return m_paletas; }
    [[nodiscard]] const PaletaDaBiblioteca *paleta(const QString &arquivo) const;

    // Reads the folder again.
    void recarrega();

    // `desejado`, or "desejado (2)", "(3)"... when a palette has that name.
    [[nodiscard]] QString nomeLivre(const QString &desejado) const;

    struct Resultado
    {
        QString arquivo; // the palette's, once written
        QString erro;    // otherwise why not, as a sentence
    };

    // A new palette under a free name (nomeLivre), written to a new file.
    // Refused beyond MaxCores colours. Emits mudou.
    [[nodiscard]] Resultado adiciona(const QString &nome, const Paletas::Grupo &cores);

    // Replaces a palette's name and colours, and writes its file. A damaged
    // palette, one that is gone, or more than MaxCores colours are refused:
    // the message. std::nullopt once written. Emits mudou.
    [[nodiscard]] std::optional<QString> altera(const QString &arquivo, const QString &nome,
                                                const Paletas::Grupo &cores);

    // Removes the palette's file; damaged ones too, which the user may want
    // gone. std::nullopt once removed. Emits mudou.
    [[nodiscard]] std::optional<QString> remove(const QString &arquivo);

    // Writes a removed palette back under its own file name, or a new one
    // when that is taken. Emits mudou.
    [[nodiscard]] Resultado restaura(const PaletaDaBiblioteca &paleta);

    struct Importados
    {
        QStringList arquivos; // the palettes made, in the file's order
        QString erro;         // not all was made: why, as a sentence
        bool naoGravou = false; // the error is a write of the library's that failed
        Paletas::PaletaLida lida; // what the file gave, for its notes
    };

    // Adds the palettes a file's bytes make (Paletas::PaletasDoArquivo),
    // each under a free name. `nomeDoArquivo` names them.
    [[nodiscard]] Importados importa(QByteArrayView bytes, Paletas::Formato formato, const QString &nomeDoArquivo);

Q_SIGNALS:
    // A palette came, went or changed.
    void mudou();

private:
    void ordena();
    [[nodiscard]] QString arquivoLivre(const QString &nome) const;
    [[nodiscard]] std::optional<QString> grava(const PaletaDaBiblioteca &paleta);

    QString m_pasta;
    QList<PaletaDaBiblioteca> m_paletas;
};
