/*
 * Presents one palette as a wrapping grid of swatches that can be filtered, dragged and renamed.
 * The model works with two numberings, the row on screen and the index in the whole palette;
 * linhaDoIndice and indiceDaLinha translate between them, and the signals carry palette indices so
 * that a filter does not change their meaning. Renames, moves and additions leave as signals, and
 * the new colours come back through setPaleta, which resets the rows and applies the filter again.
 * The delegate draws from the model's roles, and the view turns a click or Enter into aplicada.
 */
#include "gradecores.h"

#include "retalho.h"

#include "funcoes_conversao.h"
#include "notacoes.h"
#include "systemcolors.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>

namespace {

// "#RRGGBB" without allocating, for the filter's loop.
void hexDe(qint32 cor, char16_t (&texto)[7])
{
    constexpr char16_t Digitos[] = u"0123456789ABCDEF";
    // Red sits in the lowest byte, so 0x0080FF splits into FF, 80, 00 and reads "#FF8000". The
    // seven characters have no terminator: the caller must give the length.
    const int componentes[] = { cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF };
    for (int i = 0; i < 3; ++i) {
        texto[1 + 2 * i] = Digitos[componentes[i] >> 4];
        texto[2 + 2 * i] = Digitos[componentes[i] & 0xF];
    }
    texto[0] = u'#';
}

// Tells whether a filter can match part of "#RRGGBB". A lone "#" or more than six digits cannot,
// and then only names are searched.
bool soHex(QStringView texto)
{
    if (texto.startsWith(u'#'))
        texto = texto.sliced(1);
    if (texto.isEmpty() || texto.size() > 6)
        return false;
    return std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

} // namespace

QString ModeloCores::TipoInterno()
{
    return QStringLiteral("application/x-mirelto-cores-da-paleta");
}

void ModeloCores::setPaleta(const QString &id, const Paletas::Grupo &cores)
{
    beginResetModel();
    m_id = id;
    m_cores = cores;
    // Emptying the filter first makes setFiltro see the old text as new and rebuild the rows,
    // which still belonged to the previous palette. With no filter it returns early, and the model
    // resets once instead of twice.
    const QString filtro = std::exchange(m_filtro, QString());
    m_filtrado = false;
    m_linhas.clear();
    endResetModel();
    setFiltro(filtro);
}

// The name is tried first, so the hex text is built only for colours whose name did not match. A
// filter such as "cafe" is also four hex digits and can match either way. A leading "#" ties the
// digits to the start: "#80" finds #80FF00 but not #FF8000, which "80" finds.
bool ModeloCores::passa(qsizetype indice) const
{
    if (m_cores.nomeDaCor(indice).contains(m_filtro, Qt::CaseInsensitive))
        return true;
    if (!soHex(m_filtro))
        return false;
    char16_t hex[7];
    hexDe(m_cores.cores.at(indice), hex);
    const QStringView comHash(hex, 7);
    return comHash.contains(m_filtro, Qt::CaseInsensitive);
}

void ModeloCores::setFiltro(const QString &texto)
{
    const QString filtro = texto.trimmed();
    if (filtro == m_filtro && m_filtrado == !filtro.isEmpty())
        return;
    beginResetModel();
    m_filtro = filtro;
    m_filtrado = !filtro.isEmpty();
    m_linhas.clear();
    if (m_filtrado) {
        // Walking upwards leaves m_linhas in ascending order, which the binary search in
        // linhaDoIndice depends on.
        for (qsizetype i = 0; i < m_cores.cores.size(); ++i) {
            if (passa(i))
                m_linhas.append(i);
        }
    }
    endResetModel();
}

int ModeloCores::linhaDoIndice(qsizetype indice) const
{
    if (!m_filtrado)
        return indice >= 0 && indice < m_cores.cores.size() ? int(indice) : -1;
    // With the filter's rows {2, 5, 9}, index 5 is found at row 1; index 6 lands on the 9, which
    // is not equal, and gives -1.
    const auto onde = std::lower_bound(m_linhas.cbegin(), m_linhas.cend(), indice);
    return onde != m_linhas.cend() && *onde == indice ? int(onde - m_linhas.cbegin()) : -1;
}

// The result can equal the palette's size, which is a place to insert and not a colour to read.
// With the filter's rows {2, 5, 9}, row 1 gives 5, and row 3 gives the size, so a drop after the
// last visible swatch goes to the end of the whole palette.
qsizetype ModeloCores::indiceDaLinha(int linha) const
{
    if (!m_filtrado)
        return std::clamp<qsizetype>(linha, 0, m_cores.cores.size());
    if (linha < 0)
        return 0;
    return linha < m_linhas.size() ? m_linhas.at(linha) : m_cores.cores.size();
}

QString ModeloCores::rotulo(qsizetype indice) const
{
    const QString hex = Notacoes::EscreveCor(m_cores.cores.at(indice), Notacoes::Notacao::Hex).toString();
    const QString nome = m_cores.nomeDaCor(indice);
    return nome.isEmpty() ? hex : nome + QStringLiteral(", ") + hex;
}

int ModeloCores::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_filtrado ? m_linhas.size() : m_cores.cores.size());
}

QVariant ModeloCores::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const qsizetype indice = indiceDaLinha(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return rotulo(indice);
    case Qt::EditRole:
        return m_cores.nomeDaCor(indice);
    case Qt::DecorationRole:
        return Runtime::colorFromValue(m_cores.cores.at(indice)).value_or(QColor());
    case PapelCor:
        return m_cores.cores.at(indice);
    case PapelIndice:
        return indice;
    default:
        return {};
    }
}

// Returns true although nothing has changed yet: the new name shows once the owner has written it
// and called setPaleta. A name left as it was sends no request.
bool ModeloCores::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const qsizetype indice = indiceDaLinha(index.row());
    const QString nome = value.toString().trimmed();
    if (nome != m_cores.nomeDaCor(indice))
        Q_EMIT renomeacaoPedida(indice, nome);
    return true;
}

Qt::ItemFlags ModeloCores::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space around the swatches; it must accept drops so that a
    // colour can land there, even in an empty palette.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEditable
        | Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
}

QStringList ModeloCores::mimeTypes() const
{
    return { QStringLiteral("application/x-color"), QStringLiteral("text/plain"), TipoInterno() };
}

QMimeData *ModeloCores::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    QList<qsizetype> indices;
    for (const QModelIndex &index : indexes)
        indices << indiceDaLinha(index.row());
    // A selection comes in no fixed order. Sorting makes the first colour in the palette the one
    // that goes out as colour and text.
    std::sort(indices.begin(), indices.end());
    // The first colour goes out as a colour does from the main window's
    // swatch, which Qt's and KDE's colour buttons take.
    auto *dados = new QMimeData;
    const qint32 cor = m_cores.cores.at(indices.constFirst());
    dados->setColorData(Runtime::colorFromValue(cor).value_or(QColor()));
    dados->setText(Notacoes::EscreveCor(cor, Notacoes::Notacao::Hex).toString());
    // The palette's id, then one index a line: colours 3 and 7 travel as the id, "3" and "7".
    // dropMimeData reads it back in this order.
    QStringList interno{ m_id };
    for (qsizetype indice : indices)
        interno << QString::number(indice);
    dados->setData(TipoInterno(), interno.join(u'\n').toUtf8());
    return dados;
}

Qt::DropActions ModeloCores::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ModeloCores::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

namespace {

// A valid colour wins over text. Text counts only when it reads as a plain colour value, so a
// system colour written as text is refused.
std::optional<qint32> corDosDados(const QMimeData *dados)
{
    if (dados->hasColor()) {
        const QColor cor = qvariant_cast<QColor>(dados->colorData());
        if (cor.isValid())
            return Runtime::valueFromColor(cor);
    }
    if (dados->hasText()) {
        const std::optional<qint32> cor = Notacoes::LeCor(dados->text(), Notacoes::Leitura::Geral);
        if (cor && Funcoes_Conversao::CorSimples(*cor))
            return cor;
    }
    return std::nullopt;
}

} // namespace

bool ModeloCores::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const
{
    return data && (data->hasFormat(TipoInterno()) || corDosDados(data));
}

qsizetype ModeloCores::destinoDaSoltura(int row, const QModelIndex &parent) const
{
    // On a swatch: before it; between swatches: there; elsewhere: at the end.
    if (parent.isValid())
        return indiceDaLinha(parent.row());
    if (row >= 0)
        return indiceDaLinha(row);
    return m_cores.cores.size();
}

bool ModeloCores::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent)
{
    if (!data)
        return false;
    const qsizetype destino = destinoDaSoltura(row, parent);
    if (data->hasFormat(TipoInterno())) {
        const QStringList interno = QString::fromUtf8(data->data(TipoInterno())).split(u'\n');
        // Only a drag from this same palette is a move. One from another palette fails this test
        // and goes on to corDosDados, which adds its first colour.
        if (interno.value(0) == m_id) {
            QList<qsizetype> indices;
            for (qsizetype i = 1; i < interno.size(); ++i) {
                bool ok = false;
                const qsizetype indice = interno.at(i).toLongLong(&ok);
                // The numbers come from the drag's data, so anything unreadable or outside the
                // palette is left out.
                if (ok && indice >= 0 && indice < m_cores.cores.size())
                    indices << indice;
            }
            if (!indices.isEmpty())
                Q_EMIT movimentoPedido(indices, destino);
            // Never a move for the view to finish by removing rows.
            return false;
        }
    }
    if (const std::optional<qint32> cor = corDosDados(data)) {
        Q_EMIT adicaoPedida(*cor, destino);
        return false;
    }
    return false;
}

// ---- The swatch ------------------------------------------------------------

void DelegadoCor::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect celula = option.rect;
    const QColor cor = index.data(Qt::DecorationRole).value<QColor>();
    const bool escolhida = option.state & QStyle::State_Selected;
    const bool focada = option.state & QStyle::State_HasFocus;
    painter->save();
    // The chosen swatch ringed in the highlight; every swatch in the border
    // that every window draws, which shows around white and black alike.
    if (escolhida) {
        painter->fillRect(celula, option.palette.color(QPalette::Highlight));
    }
    // A margin of 3 pixels on each side leaves a 22-pixel swatch in the 28-pixel cell, and the
    // highlight shows as a ring around it.
    Retalho::desenha(*painter, celula.adjusted(3, 3, -3, -3), cor);
    if (focada) {
        QPen pen(option.palette.color(QPalette::HighlightedText));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        // drawRect's outline reaches one pixel beyond the rectangle's width and height, hence -2
        // against 1: the dotted line runs one pixel inside the cell on every side.
        painter->drawRect(celula.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

QSize DelegadoCor::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return { Lado, Lado };
}

QWidget *DelegadoCor::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("txtNomeDaCor"));
    editor->setAccessibleName(QStringLiteral("Nome da cor"));
    return editor;
}

void DelegadoCor::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QWidget *area = editor->parentWidget();
    const int largura = qMin(area ? area->width() : 200, editor->fontMetrics().averageCharWidth() * 28);
    const int altura = editor->sizeHint().height();
    // QRect's bottom() is the last row inside the rectangle, so the 1 makes the editor end level
    // with the swatch and grow upwards from there.
    QRect lugar(option.rect.left(), option.rect.bottom() + 1 - altura, largura, altura);
    if (area) {
        // Pushes the box back inside the grid near an edge: 168 pixels wide in a 200-pixel area, a
        // box for a swatch at 180 starts at 32. The inner qMax keeps the upper bound from going
        // below zero when the box is larger than the area.
        lugar.moveLeft(qBound(0, lugar.left(), qMax(0, area->width() - largura)));
        lugar.moveTop(qBound(0, lugar.top(), qMax(0, area->height() - altura)));
    }
    editor->setGeometry(lugar);
}

// ---- The view --------------------------------------------------------------

GradeCores::GradeCores(QWidget *parent) : QListView(parent)
{
    // Rows that wrap rather than icons: the list mode lays out swatches of
    // one size by arithmetic, where the icon mode keeps a place for each.
    setViewMode(QListView::ListMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    // Lays out 2000 swatches at a time and returns to the event loop in between, so that a long
    // palette does not hold up the window.
    setBatchSize(2000);
    setGridSize({ DelegadoCor::Lado, DelegadoCor::Lado });
    setSpacing(0);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click already applies the colour, so the name editor opens with the platform's edit key
    // instead.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setItemDelegate(new DelegadoCor(this));
    connect(this, &QListView::clicked, this, &GradeCores::aplicada);
}

void GradeCores::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While a name is being edited, Enter belongs to the editor. The keypad's Enter carries
    // KeypadModifier, which is masked out so that both keys count as unmodified. Accepting the
    // event keeps it from going on to the parent dialog.
    if (enter && state() != QAbstractItemView::EditingState && currentIndex().isValid()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Q_EMIT aplicada(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}
