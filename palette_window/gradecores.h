#pragma once

// The grid of a palette's colours in "Paletas": a list model over one
// palette, filtered by name or hex, a delegate that paints each colour as
// a bordered swatch, and the view. The view lays out only what it shows
// and the model formats nothing until asked, so that a palette of 100,000
// colours opens and filters as fast as a small one.
//
// The model never changes the palette itself: an edit, a drop or a move is
// asked of its owner through a signal, which writes it and hands the
// palette back (setPaleta).

#include "paletas.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

class ModeloCores final : public QAbstractListModel
{
    Q_OBJECT
public:
    // The colour of a row, a qint32.
    static constexpr int PapelCor = Qt::UserRole;
    // The row's index in the whole palette, a qsizetype.
    static constexpr int PapelIndice = Qt::UserRole + 1;

    // What a drag within the grid carries besides the colour: the palette
    // and the rows' indices in it.
    static QString TipoInterno();

    using QAbstractListModel::QAbstractListModel;

    // The palette shown, known by `id` (its file); the filter stays.
    void setPaleta(const QString &id, const Paletas::Grupo &cores);
    const QString &id() const { return m_id; }
    const Paletas::Grupo &cores() const { return m_cores; }

    // Keeps the colours whose name holds `texto`, or whose "#RRGGBB" does
    // ("ff80", "#FF8000"), letter case aside; an empty text keeps all.
    void setFiltro(const QString &texto);
    const QString &filtro() const { return m_filtro; }

    // The row of the palette's colour `indice`, or -1 when filtered out.
    [[nodiscard]] int linhaDoIndice(qsizetype indice) const;
    // The palette's index of a row; the palette's size past the last row.
    [[nodiscard]] qsizetype indiceDaLinha(int linha) const;

    // "nome, #RRGGBB", or "#RRGGBB" for a colour without a name.
    [[nodiscard]] QString rotulo(qsizetype indice) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

Q_SIGNALS:
    // The user named colour `indice` anew.
    void renomeacaoPedida(qsizetype indice, const QString &nome);
    // Colours of this palette dragged to before the palette's index `destino`.
    void movimentoPedido(const QList<qsizetype> &indices, qsizetype destino);
    // A colour from elsewhere dropped before `destino`.
    void adicaoPedida(qint32 cor, qsizetype destino);

private:
    bool passa(qsizetype indice) const;
    qsizetype destinoDaSoltura(int row, const QModelIndex &parent) const;

    QString m_id;
    Paletas::Grupo m_cores;
    QString m_filtro;
    // The filter's rows: the palette's indices in order. Unused while no
    // filter is set, when every row is its own index.
    QList<qsizetype> m_linhas;
    bool m_filtrado = false;
};

class DelegadoCor final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // A swatch's side, in pixels at the screen's scale.
    static constexpr int Lado = 28;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The name is edited in a box wider than the swatch.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};

class GradeCores final : public QListView
{
    Q_OBJECT
public:
    explicit GradeCores(QWidget *parent = nullptr);

Q_SIGNALS:
    // A swatch clicked, or Enter on the current one.
    void aplicada(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
