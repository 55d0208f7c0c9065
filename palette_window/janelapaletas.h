#pragma once

// The window "Paletas": the library's palettes in a list (name and count),
// the chosen one's colours in a grid of swatches, and their editing.
//
// It is not modal. A click on a swatch, or Enter on the current one, applies
// the colour (corAplicada), as does a swatch dragged onto the main window;
// a colour dropped on the grid is added. The keyboard: the arrows move,
// Ctrl+D adds the main window's colour (setCor) under its nearest CSS name,
// F2 renames the colour or the palette in focus, Delete removes them, and
// Ctrl+Z undoes the last changes, removed palettes included (Ctrl+Y or
// Ctrl+Shift+Z does them again). A removed palette is held by the undo
// history, which writes its file back on undo.
//
// Children by object name: "lstPaletas", "txtFiltro", "grdCores",
// "lblCor", "lblAviso", "cmdNova", "cmdRenomear", "cmdExcluir",
// "cmdImportar", "cmdExportar", "cmdAdicionarCor", "cmdOrdenar".

#include "paletas.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class BibliotecaPaletas;
class CommonDialog;
class GradeCores;
class ModeloCores;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QUndoStack;
struct PaletaDaBiblioteca;

class JanelaPaletas : public QDialog
{
    Q_OBJECT
public:
    // `biblioteca` outlives the window.
    explicit JanelaPaletas(BibliotecaPaletas &biblioteca, QWidget *parent = nullptr);
    ~JanelaPaletas() override;

    // The main window's colour, which Ctrl+D adds.
    void setCor(qint32 cor);

    // The palette shown, by its file in the library; empty for none.
    [[nodiscard]] QString paletaAberta() const;
    void abrePaleta(const QString &arquivo);

    // A new palette of `cores`, under a free name like `nome`, opened; one
    // change that Ctrl+Z takes back. false, after telling the user why,
    // when it could not be written.
    bool adicionaPaleta(const QString &nome, const Paletas::Grupo &cores);

    // Adds the palettes a file's bytes make (one change for Ctrl+Z) and opens
    // the first; what the reading skipped or noted is told. false when none
    // was made, after telling the user why.
    bool importaBytes(QByteArrayView bytes, Paletas::Formato formato, const QString &caminho);

    // Through the file dialogs.
    void importa();
    void exporta();
    // "Extrair de imagem…": the image's main colours, each named by its
    // nearest CSS name, as a new palette named after the file.
    void extraiDeImagem();
    // The same for a file already chosen; false, after telling the user why,
    // when no palette was made.
    bool extraiDeArquivo(const QString &caminho);

    // The sort orders of the palette shown.
    enum class Ordem : quint8 { Matiz, Luminosidade, Nome };
    void ordena(Ordem ordem);

    // Shown the first time, the window places itself beside its owner.
    void setVisible(bool visible) override;

Q_SIGNALS:
    // A colour chosen to become the main window's.
    void corAplicada(qint32 cor);

private:
    class Mudanca;
    class ModeloPaletas;

    void criaControles();
    void paletasMudaram();
    void mostraPaleta();
    void atualizaEstado();
    // Makes the grid's row the current and only chosen swatch, in sight.
    void fazAtual(int linha);
    const PaletaDaBiblioteca *aberta() const;

    // The one way every edit takes: the palette's new name and colours, as
    // a change on the undo history. `indiceAtual` is the colour to make
    // current after it, or -1.
    void muda(const QString &texto, const QString &nome, const Paletas::Grupo &cores, qsizetype indiceAtual = -1);
    void aplicaMudanca(const QString &arquivo, qsizetype indiceAtual);

    void aplica(const QModelIndex &index);
    void adicionaCorAtual();
    void adicionaCor(qint32 cor, qsizetype destino);
    void renomeiaCor(qsizetype indice, const QString &nome);
    void move(const QList<qsizetype> &indices, qsizetype destino);
    void excluiCores();
    void novaPaleta();
    void renomeiaPaleta();
    void renomeiaPaletaPara(const QString &arquivo, const QString &nome);
    void excluiPaleta();
    std::shared_ptr<CommonDialog> dialogo();

    BibliotecaPaletas &m_biblioteca;
    QUndoStack *m_desfazer = nullptr;
    ModeloPaletas *m_modeloPaletas = nullptr;
    ModeloCores *m_modeloCores = nullptr;

    QTreeView *lstPaletas = nullptr;
    QLineEdit *txtFiltro = nullptr;
    GradeCores *grdCores = nullptr;
    QLabel *lblCor = nullptr;
    QLabel *lblAviso = nullptr;
    QPushButton *cmdNova = nullptr;
    QPushButton *cmdRenomear = nullptr;
    QPushButton *cmdExcluir = nullptr;
    QPushButton *cmdImportar = nullptr;
    QPushButton *cmdExportar = nullptr;
    QPushButton *cmdExtrair = nullptr;
    QPushButton *cmdAdicionarCor = nullptr;
    QPushButton *cmdOrdenar = nullptr;

    QString m_aberta;
    qint32 m_cor = 0;
    bool m_posicionada = false;
    // Where the last palette file went or came from, and the format last
    // exported: the next dialog opens on them.
    QString m_pastaDosArquivos;
    qint32 m_filtroDeExportacao = 1;
    std::shared_ptr<CommonDialog> m_dialogo;
};
