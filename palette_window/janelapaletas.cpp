/*
 * Runs the window that lists the library's palettes beside the colours of the open one, and
 * carries out edits, undo, import, export and extraction from images. An edit copies the palette's
 * colours, changes the copy and hands it to muda, which pushes a Mudanca on the undo stack; the
 * push runs redo, and that writes the library. The library's mudou signal then refreshes both
 * models, after which aplicaMudanca opens the palette concerned and picks its current colour. The
 * steps share m_aberta, the open palette's file name, and look the palette up by it again, because
 * a pointer into the library does not outlast a change.
 */
#include "janelapaletas.h"

#include "arquivosdepaleta.h"
#include "bibliotecapaletas.h"
#include "gradecores.h"

#include "posicaoaolado.h"

#include "commondialog.h"
#include "filebytes.h"
#include "messagebox.h"
#include "programa.h"
#include "windowhandle.h"

#include "espacos.h"
#include "extracao.h"
#include "funcoes_conversao.h"
#include "importacao.h"
#include "nome_mais_proximo.h"
#include "notacoes.h"

#include <QAction>
#include <QCollator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

using Programa::Titulo;

// One side of a change, as a full copy of the name and colours. Undo can then write it back
// without working out differences. The file's name is kept in Mudanca, since both sides share it.
struct Estado
{
    QString nome;
    Paletas::Grupo cores;
};

// The colour of a value the main window may hold: a system colour as it
// shows now.
qint32 corSimples(qint32 cor)
{
    return Funcoes_Conversao::CorSimples(cor) ? cor : Notacoes::CorMostrada(cor);
}

// The name a new colour starts with; empty, which means unnamed, when no near name is found.
QString nomeProximo(qint32 cor)
{
    const std::optional<Nomes::NomeProximo> proximo = Nomes::NomeMaisProximo(cor);
    return proximo ? QString(proximo->nome) : QString();
}

// The colours in a new order: ordem[i] is the old index of the new i.
Paletas::Grupo reordenado(const Paletas::Grupo &cores, const QList<qsizetype> &ordem)
{
    Paletas::Grupo novo;
    novo.cores.reserve(ordem.size());
    // An empty nomes means that no colour is named, and it stays empty. The order may also be
    // shorter than the palette, which is how colours are deleted: for colours A, B, C the order
    // {2, 0} gives C, A.
    const bool comNomes = !cores.nomes.isEmpty();
    if (comNomes)
        novo.nomes.reserve(ordem.size());
    for (qsizetype antigo : ordem) {
        novo.cores.append(cores.cores.at(antigo));
        if (comNomes)
            novo.nomes.append(cores.nomeDaCor(antigo));
    }
    return novo;
}

QString quantas(qsizetype cores)
{
    return cores == 1 ? QStringLiteral("1 cor") : QStringLiteral("%1 cores").arg(cores);
}

} // namespace

// ---- The list of palettes --------------------------------------------------

class JanelaPaletas::ModeloPaletas final : public QAbstractTableModel
{
public:
    ModeloPaletas(JanelaPaletas &janela, BibliotecaPaletas &biblioteca)
        : QAbstractTableModel(&janela), m_janela(janela), m_biblioteca(biblioteca)
    {
    }

    // The rows are read straight from the library, so there is nothing to copy here: the reset
    // just makes the view ask again. It also drops the view's current row, which paletasMudaram
    // puts back.
    void recarrega()
    {
        beginResetModel();
        endResetModel();
    }

    int linhaDe(const QString &arquivo) const
    {
        const QList<PaletaDaBiblioteca> &paletas = m_biblioteca.paletas();
        for (qsizetype i = 0; i < paletas.size(); ++i) {
            if (paletas.at(i).arquivo == arquivo)
                return int(i);
        }
        return -1;
    }

    // A row outside the list, such as the -1 of an invalid index, gives an empty name, which the
    // window takes as no palette open.
    QString arquivoDe(int linha) const
    {
        return linha >= 0 && linha < m_biblioteca.paletas().size() ? m_biblioteca.paletas().at(linha).arquivo
                                                                   : QString();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_biblioteca.paletas().size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("Paleta") : QStringLiteral("Cores");
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const PaletaDaBiblioteca &paleta = m_biblioteca.paletas().at(index.row());
        const QString contagem = paleta.danificada() ? QStringLiteral("danificada") : QString::number(paleta.quantas());
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? paleta.nome : contagem;
        // The plain name, without the count or the damage that the other texts add, so that the
        // editor opens on just what can be changed.
        case Qt::EditRole:
            return paleta.nome;
        case Qt::TextAlignmentRole:
            return index.column() == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return paleta.danificada() ? paleta.nome + QStringLiteral(", danificada: ") + paleta.problema
                                       : paleta.nome + QStringLiteral(", ") + quantas(paleta.quantas());
        default:
            return {};
        }
    }

    // The palette is captured by file name and not by row, since rows can shift before the queued
    // call runs. The window is the call's context, so the call is dropped if the window is
    // destroyed first. True means that the request was taken: renomeiaPaletaPara may still ignore
    // the name.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        // After the editor has closed: the change resets this model.
        QMetaObject::invokeMethod(
            &m_janela,
            [janela = &m_janela, arquivo = arquivoDe(index.row()), nome = value.toString()] {
                janela->renomeiaPaletaPara(arquivo, nome);
            },
            Qt::QueuedConnection);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return {};
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        // Leaving out the editable flag keeps the edit key from opening an editor on a damaged
        // palette.
        if (index.column() == 0 && !m_biblioteca.paletas().at(index.row()).danificada())
            flags |= Qt::ItemIsEditable;
        return flags;
    }

private:
    JanelaPaletas &m_janela;
    BibliotecaPaletas &m_biblioteca;
};

// ---- A change on the undo history -------------------------------------------

// A palette before and after: its name and colours, or no palette at all
// (before one is made, after it is removed). Applying a state writes the
// library's file, or removes it, or writes a removed one back.
class JanelaPaletas::Mudanca final : public QUndoCommand
{
public:
    // No state before means that the change makes a palette; no state after means that it removes
    // one. The file name comes in empty for a new palette and is filled in by the first redo that
    // writes it.
    Mudanca(JanelaPaletas &janela, const QString &texto, QString arquivo, std::optional<Estado> antes,
            std::optional<Estado> depois, qsizetype atualAntes, qsizetype atualDepois)
        : QUndoCommand(texto), m_janela(janela), m_arquivo(std::move(arquivo)), m_antes(std::move(antes)),
          m_depois(std::move(depois)), m_atualAntes(atualAntes), m_atualDepois(atualDepois)
    {
    }

    // QUndoStack calls this from push, so pushing a change is also what carries it out the first
    // time.
    void redo() override { leva(m_depois, m_atualDepois); }
    void undo() override { leva(m_antes, m_atualAntes); }

    // Where the first redo puts the palette's file once written: the
    // change itself is gone when it could not be.
    void informa(QString *arquivo) { m_informa = arquivo; }

private:
    // Picks the write from what the library holds now. No state removes the file; an empty file
    // name makes a new palette; a name the library lacks is restored; otherwise the palette is
    // altered in place. A new palette thus goes through adiciona at first, remove on undo, and
    // restaura on redo. The state is taken by reference because a write may settle on another
    // name, which later turns must use.
    void leva(std::optional<Estado> &estado, qsizetype atual)
    {
        BibliotecaPaletas &biblioteca = m_janela.m_biblioteca;
        QString falha;
        if (!estado) {
            falha = biblioteca.remove(m_arquivo).value_or(QString());
        } else if (m_arquivo.isEmpty() || !biblioteca.paleta(m_arquivo)) {
            const BibliotecaPaletas::Resultado feito =
                m_arquivo.isEmpty() ? biblioteca.adiciona(estado->nome, estado->cores)
                                    : biblioteca.restaura(PaletaDaBiblioteca{ m_arquivo, estado->nome, estado->cores, {} });
            falha = feito.erro;
            if (falha.isEmpty()) {
                // The file may have been given a new name when the old one was taken, and the next
                // undo has to act on that one.
                m_arquivo = feito.arquivo;
                // Under the free name it was given, when taken back and done again.
                estado->nome = biblioteca.paleta(m_arquivo)->nome;
            }
        } else {
            falha = biblioteca.altera(m_arquivo, estado->nome, estado->cores).value_or(QString());
        }
        // Returning here leaves the window as it was, and m_informa's target stays empty, which is
        // how the caller learns of the failure. The stack deletes an obsolete change when the call
        // ends, so the caller must not touch it after the push.
        if (!falha.isEmpty()) {
            // The history holds only what was written.
            setObsolete(true);
            Runtime::MsgBox(falha, Runtime::vbCritical, Titulo);
            return;
        }
        // The target is a local variable of the function that pushed the change. Clearing the
        // pointer at its first use keeps a later undo or redo from writing to a variable that no
        // longer exists.
        if (m_informa)
            *std::exchange(m_informa, nullptr) = m_arquivo;
        m_janela.aplicaMudanca(estado ? m_arquivo : QString(), atual);
    }

    JanelaPaletas &m_janela;
    QString m_arquivo;
    std::optional<Estado> m_antes;
    std::optional<Estado> m_depois;
    // Palette indices, not grid rows, of the colour to make current after undo and after redo; -1
    // asks for none.
    qsizetype m_atualAntes;
    qsizetype m_atualDepois;
    QString *m_informa = nullptr;
};

// ---- The window ------------------------------------------------------------

JanelaPaletas::JanelaPaletas(BibliotecaPaletas &biblioteca, QWidget *parent) : QDialog(parent), m_biblioteca(biblioteca)
{
    // The controls and models must exist before the signal is connected and a palette opened, as
    // both paths use them at once.
    criaControles();
    connect(&m_biblioteca, &BibliotecaPaletas::mudou, this, &JanelaPaletas::paletasMudaram);
    if (!m_biblioteca.paletas().isEmpty())
        abrePaleta(m_biblioteca.paletas().constFirst().arquivo);
    atualizaEstado();
}

JanelaPaletas::~JanelaPaletas() = default;

void JanelaPaletas::criaControles()
{
    setObjectName(QStringLiteral("frmPaletas"));
    setWindowTitle(QStringLiteral("Paletas"));
    setModal(false);
    setSizeGripEnabled(true);

    m_desfazer = new QUndoStack(this);
    // Each change holds a copy of its palette: a hundred of them, however
    // large, stays within memory.
    m_desfazer->setUndoLimit(100);

    auto *raiz = new QHBoxLayout(this);

    // The palettes.
    auto *esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 1);
    auto *rotuloPaletas = new QLabel(QStringLiteral("&Paletas:"), this);
    esquerda->addWidget(rotuloPaletas);
    lstPaletas = new QTreeView(this);
    lstPaletas->setObjectName(QStringLiteral("lstPaletas"));
    lstPaletas->setAccessibleName(QStringLiteral("Paletas"));
    lstPaletas->setRootIsDecorated(false);
    lstPaletas->setUniformRowHeights(true);
    lstPaletas->setAllColumnsShowFocus(true);
    // Renaming in place starts with the platform's edit key or through cmdRenomear, so a double
    // click on a name does not open the editor.
    lstPaletas->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_modeloPaletas = new ModeloPaletas(*this, m_biblioteca);
    lstPaletas->setModel(m_modeloPaletas);
    lstPaletas->header()->setStretchLastSection(false);
    lstPaletas->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstPaletas->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    rotuloPaletas->setBuddy(lstPaletas);
    esquerda->addWidget(lstPaletas, 1);

    const auto botao = [this](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
        // filter or the list would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    auto *botoesDasPaletas = new QGridLayout;
    esquerda->addLayout(botoesDasPaletas);
    cmdNova = botao(QStringLiteral("&Nova"), "cmdNova");
    cmdRenomear = botao(QStringLiteral("&Renomear"), "cmdRenomear");
    cmdExcluir = botao(QStringLiteral("E&xcluir"), "cmdExcluir");
    cmdImportar = botao(QStringLiteral("&Importar…"), "cmdImportar");
    cmdExportar = botao(QStringLiteral("Expor&tar…"), "cmdExportar");
    cmdExtrair = botao(QStringLiteral("Extrair de i&magem…"), "cmdExtrair");
    // Two columns, so that the window fits beside the main one on a small screen.
    botoesDasPaletas->addWidget(cmdNova, 0, 0);
    botoesDasPaletas->addWidget(cmdRenomear, 0, 1);
    botoesDasPaletas->addWidget(cmdExcluir, 1, 0);
    botoesDasPaletas->addWidget(cmdImportar, 1, 1);
    botoesDasPaletas->addWidget(cmdExtrair, 2, 0);
    botoesDasPaletas->addWidget(cmdExportar, 2, 1);

    // The colours.
    auto *direita = new QVBoxLayout;
    raiz->addLayout(direita, 1);
    auto *filtro = new QHBoxLayout;
    direita->addLayout(filtro);
    auto *rotuloFiltro = new QLabel(QStringLiteral("&Filtrar:"), this);
    filtro->addWidget(rotuloFiltro);
    txtFiltro = new QLineEdit(this);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    txtFiltro->setAccessibleName(QStringLiteral("Filtrar por nome ou hexadecimal"));
    txtFiltro->setPlaceholderText(QStringLiteral("nome ou #RRGGBB"));
    txtFiltro->setClearButtonEnabled(true);
    rotuloFiltro->setBuddy(txtFiltro);
    filtro->addWidget(txtFiltro, 1);

    grdCores = new GradeCores(this);
    grdCores->setObjectName(QStringLiteral("grdCores"));
    grdCores->setAccessibleName(QStringLiteral("Cores da paleta"));
    m_modeloCores = new ModeloCores(this);
    grdCores->setModel(m_modeloCores);
    // Six swatches and 24 pixels across by four swatches down: 192 by 112 pixels. setVisible may
    // narrow the window as far as its minimum, which this takes part in setting.
    grdCores->setMinimumSize(DelegadoCor::Lado * 6 + 24, DelegadoCor::Lado * 4);
    direita->addWidget(grdCores, 1);

    lblCor = new QLabel(this);
    lblCor->setObjectName(QStringLiteral("lblCor"));
    lblCor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    direita->addWidget(lblCor);
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblAviso->hide();
    direita->addWidget(lblAviso);

    auto *botoesDasCores = new QHBoxLayout;
    direita->addLayout(botoesDasCores);
    cmdAdicionarCor = botao(QStringLiteral("&Adicionar cor atual"), "cmdAdicionarCor");
    cmdAdicionarCor->setToolTip(QStringLiteral("Adiciona a cor da janela principal (Ctrl+D)"));
    cmdOrdenar = botao(QStringLiteral("&Ordenar"), "cmdOrdenar");
    auto *ordens = new QMenu(cmdOrdenar);
    ordens->setObjectName(QStringLiteral("menuOrdenar"));
    ordens->addAction(QStringLiteral("Por &matiz"), this, [this] { ordena(Ordem::Matiz); });
    ordens->addAction(QStringLiteral("Por &luminosidade"), this, [this] { ordena(Ordem::Luminosidade); });
    ordens->addAction(QStringLiteral("Por &nome"), this, [this] { ordena(Ordem::Nome); });
    cmdOrdenar->setMenu(ordens);
    botoesDasCores->addWidget(cmdAdicionarCor);
    botoesDasCores->addWidget(cmdOrdenar);
    botoesDasCores->addStretch(1);

    // From the palettes to their colours, then the buttons.
    QWidget *const ordem[] = { lstPaletas, txtFiltro, grdCores, cmdAdicionarCor, cmdOrdenar, cmdNova,
                               cmdRenomear, cmdExcluir, cmdImportar, cmdExtrair, cmdExportar };
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // The keyboard.
    QAction *desfaz = m_desfazer->createUndoAction(this, QStringLiteral("Desfazer"));
    desfaz->setShortcuts(QKeySequence::Undo);
    // No menu shows these actions, and a shortcut works only once its action belongs to a widget.
    addAction(desfaz);
    QAction *refaz = m_desfazer->createRedoAction(this, QStringLiteral("Refazer"));
    refaz->setShortcuts(QKeySequence::Redo);
    addAction(refaz);
    auto *adicionaAtual = new QAction(QStringLiteral("Adicionar cor atual"), this);
    adicionaAtual->setShortcut(Qt::CTRL | Qt::Key_D);
    addAction(adicionaAtual);
    connect(adicionaAtual, &QAction::triggered, this, &JanelaPaletas::adicionaCorAtual);
    auto *excluiCor = new QAction(QStringLiteral("Excluir cor"), grdCores);
    excluiCor->setShortcut(QKeySequence::Delete);
    // Two actions share the Delete key. Limiting each to its own widget's focus keeps them from
    // being ambiguous, and leaves the key to txtFiltro while the user edits the filter.
    excluiCor->setShortcutContext(Qt::WidgetShortcut);
    grdCores->addAction(excluiCor);
    connect(excluiCor, &QAction::triggered, this, &JanelaPaletas::excluiCores);
    auto *excluiDaLista = new QAction(QStringLiteral("Excluir paleta"), lstPaletas);
    excluiDaLista->setShortcut(QKeySequence::Delete);
    excluiDaLista->setShortcutContext(Qt::WidgetShortcut);
    lstPaletas->addAction(excluiDaLista);
    connect(excluiDaLista, &QAction::triggered, this, &JanelaPaletas::excluiPaleta);

    connect(lstPaletas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                const QString arquivo = m_modeloPaletas->arquivoDe(atual.row());
                // abrePaleta sets m_aberta before it moves the current row, so this finds them
                // equal and the palette is not shown twice. Only a row the user chose gets past
                // the test.
                if (arquivo != m_aberta) {
                    m_aberta = arquivo;
                    mostraPaleta();
                }
            });
    connect(txtFiltro, &QLineEdit::textChanged, m_modeloCores, &ModeloCores::setFiltro);
    // A new filter or a new palette ends in a model reset, so this one connection keeps the label
    // and buttons up to date for both.
    connect(m_modeloCores, &QAbstractItemModel::modelReset, this, &JanelaPaletas::atualizaEstado);
    connect(grdCores->selectionModel(), &QItemSelectionModel::currentChanged, this, &JanelaPaletas::atualizaEstado);
    connect(grdCores, &GradeCores::aplicada, this, &JanelaPaletas::aplica);
    // After the editor has closed: the change resets the model under it.
    connect(m_modeloCores, &ModeloCores::renomeacaoPedida, this, &JanelaPaletas::renomeiaCor, Qt::QueuedConnection);
    // After the view's drop has ended, for the same reason.
    connect(m_modeloCores, &ModeloCores::movimentoPedido, this, &JanelaPaletas::move, Qt::QueuedConnection);
    connect(m_modeloCores, &ModeloCores::adicaoPedida, this, &JanelaPaletas::adicionaCor, Qt::QueuedConnection);
    connect(cmdNova, &QPushButton::clicked, this, &JanelaPaletas::novaPaleta);
    connect(cmdRenomear, &QPushButton::clicked, this, &JanelaPaletas::renomeiaPaleta);
    connect(cmdExcluir, &QPushButton::clicked, this, &JanelaPaletas::excluiPaleta);
    connect(cmdImportar, &QPushButton::clicked, this, &JanelaPaletas::importa);
    connect(cmdExportar, &QPushButton::clicked, this, &JanelaPaletas::exporta);
    connect(cmdExtrair, &QPushButton::clicked, this, &JanelaPaletas::extraiDeImagem);
    connect(cmdAdicionarCor, &QPushButton::clicked, this, &JanelaPaletas::adicionaCorAtual);

    resize(640, 400);
}

void JanelaPaletas::setVisible(bool visible)
{
    // Beside the main window rather than over it: its controls stay in reach.
    if (visible && !m_posicionada) {
        // Set before the owner is examined, so placing is tried once, at the first showing. Later
        // showings keep the place and size the user left.
        m_posicionada = true;
        const QWidget *dono = parentWidget() ? parentWidget()->window() : nullptr;
        if (dono && dono->isVisible() && dono->screen()) {
            // As narrow as the room beside the main window asks, down to
            // the least the window can be: the grid wraps to fit.
            const QRect area = dono->screen()->availableGeometry();
            const QRect lado = dono->frameGeometry();
            const int moldura = lado.width() - dono->width();
            // The wider of the two gaps beside the owner, less the spacing and this window's
            // frame, which is taken to be as wide as the owner's. On a screen from 0 to 1919 with
            // the owner from 300 to 1299, the gaps are 620 and 300, so 620 counts before the
            // deductions.
            const int sala = std::max(area.right() - lado.right(), lado.left() - area.left()) - PosicaoAoLado::Folga
                           - moldura;
            if (width() > sala)
                resize(std::max(sala, minimumSizeHint().width()), height());
            (void)PosicaoAoLado::posiciona(*this, *dono);
        }
    }
    QDialog::setVisible(visible);
}

// Stored as it comes, possibly a system colour: corSimples resolves it when it is added, so it
// takes the shade shown at that moment.
void JanelaPaletas::setCor(qint32 cor)
{
    m_cor = cor;
}

// Null when no palette is open or the open one has left the library. The pointer leads into the
// library's own list: use it before any change is pushed, and ask again afterwards.
const PaletaDaBiblioteca *JanelaPaletas::aberta() const
{
    return m_aberta.isEmpty() ? nullptr : m_biblioteca.paleta(m_aberta);
}

QString JanelaPaletas::paletaAberta() const
{
    return aberta() ? m_aberta : QString();
}

void JanelaPaletas::abrePaleta(const QString &arquivo)
{
    const int linha = m_modeloPaletas->linhaDe(arquivo);
    if (linha < 0)
        return;
    // Must come before setCurrentIndex, whose signal handler compares against it. mostraPaleta is
    // then called directly, so the grid is refreshed even when the row was current already.
    m_aberta = arquivo;
    lstPaletas->setCurrentIndex(m_modeloPaletas->index(linha, 0));
    mostraPaleta();
}

void JanelaPaletas::paletasMudaram()
{
    // Follows the open palette by file name, since a rename can move it to another row.
    const QString aberta = m_aberta;
    m_modeloPaletas->recarrega();
    const int linha = m_modeloPaletas->linhaDe(aberta);
    if (linha >= 0) {
        // Kept across the reset, which chose no row.
        m_aberta = aberta;
        // Putting the same palette's row back is not a switch, so the selection signals are held.
        // The view does not hear of the new current row either, which is why its viewport is
        // repainted by hand below.
        const QSignalBlocker semTroca(lstPaletas->selectionModel());
        lstPaletas->setCurrentIndex(m_modeloPaletas->index(linha, 0));
        lstPaletas->viewport()->update();
    } else {
        // The open palette is gone: the grid is emptied, and what opens next is left to
        // aplicaMudanca or excluiPaleta.
        m_aberta.clear();
    }
    mostraPaleta();
}

void JanelaPaletas::mostraPaleta()
{
    const PaletaDaBiblioteca *paleta = aberta();
    // Read before setPaleta, whose reset clears the current index, and kept as a palette index,
    // because rows depend on the filter. The id has to be compared before that call too, since it
    // is overwritten there.
    const QModelIndex atual = grdCores->currentIndex();
    const qsizetype indice = atual.isValid() ? m_modeloCores->indiceDaLinha(atual.row()) : -1;
    const bool mesma = paleta && m_modeloCores->id() == paleta->arquivo;
    m_modeloCores->setPaleta(paleta ? paleta->arquivo : QString(), paleta ? paleta->cores : Paletas::Grupo{});
    // The same palette, changed: the colour in hand stays the current one.
    if (mesma && indice >= 0) {
        // With ten colours and the last one current, index 9 becomes 8 once that colour is
        // deleted. In an emptied palette the result is -1, which has no row, so nothing is made
        // current.
        const int linha = m_modeloCores->linhaDoIndice(qMin(indice, paleta->quantas() - 1));
        if (linha >= 0)
            fazAtual(linha);
    }
    atualizaEstado();
}

void JanelaPaletas::fazAtual(int linha)
{
    // The one swatch chosen, as a click leaves it.
    const QModelIndex index = m_modeloCores->index(linha);
    grdCores->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    grdCores->scrollTo(index);
}

void JanelaPaletas::atualizaEstado()
{
    const PaletaDaBiblioteca *paleta = aberta();
    // A damaged palette is shown but not changed: its buttons and grid are disabled, and lblAviso
    // tells why. The edit methods repeat the test, as shortcuts and queued calls do not go through
    // the buttons.
    const bool editavel = paleta && !paleta->danificada();
    cmdRenomear->setEnabled(editavel);
    cmdExcluir->setEnabled(editavel);
    cmdExportar->setEnabled(editavel);
    cmdOrdenar->setEnabled(editavel && paleta->quantas() > 1);
    grdCores->setEnabled(editavel);
    lblAviso->setVisible(paleta && paleta->danificada());
    if (paleta && paleta->danificada())
        lblAviso->setText(paleta->problema + QStringLiteral(" O Mirelto só a mostra; corrija ou remova o arquivo."));
    const QModelIndex atual = grdCores->currentIndex();
    QString texto;
    // The current colour comes first; without one, a filter that hides everything is mentioned,
    // and otherwise the palette's count is shown. A damaged palette with no current colour leaves
    // the label empty.
    if (atual.isValid())
        texto = m_modeloCores->rotulo(m_modeloCores->indiceDaLinha(atual.row()));
    else if (editavel && m_modeloCores->rowCount() == 0 && !m_modeloCores->filtro().isEmpty())
        texto = QStringLiteral("Nenhuma cor passa no filtro.");
    else if (editavel)
        texto = quantas(paleta->quantas());
    lblCor->setText(texto);
}

// ---- Edits -----------------------------------------------------------------

void JanelaPaletas::muda(const QString &texto, const QString &nome, const Paletas::Grupo &cores, qsizetype indiceAtual)
{
    const PaletaDaBiblioteca *paleta = aberta();
    if (!paleta || paleta->danificada())
        return;
    const QModelIndex atual = grdCores->currentIndex();
    // The colour current now, so that undo can return to it; -1 when there is none.
    const qsizetype antes = atual.isValid() ? m_modeloCores->indiceDaLinha(atual.row()) : -1;
    // Both states are copied before push runs, which matters because callers pass a name that
    // lives in the library's list, and the redo changes that list. After this call neither paleta
    // nor a caller's pointer to it may be used.
    m_desfazer->push(new Mudanca(*this, texto, paleta->arquivo, Estado{ paleta->nome, paleta->cores },
                                 Estado{ nome, cores }, antes, indiceAtual));
}

void JanelaPaletas::aplicaMudanca(const QString &arquivo, qsizetype indiceAtual)
{
    // An empty name means that the palette was removed. The first one left is opened, unless
    // another is already open.
    if (arquivo.isEmpty()) {
        if (!m_biblioteca.paletas().isEmpty() && !aberta())
            abrePaleta(m_biblioteca.paletas().constFirst().arquivo);
        return;
    }
    // An undo may concern a palette other than the open one; this brings it into view, so that the
    // effect can be seen.
    abrePaleta(arquivo);
    if (indiceAtual >= 0) {
        int linha = m_modeloCores->linhaDoIndice(indiceAtual);
        // A colour the filter hides is shown: the user sees what changed.
        if (linha < 0 && !txtFiltro->text().isEmpty()) {
            // Clearing the text runs setFiltro at once through textChanged, so the second lookup
            // already sees every colour.
            txtFiltro->clear();
            linha = m_modeloCores->linhaDoIndice(indiceAtual);
        }
        if (linha >= 0)
            fazAtual(linha);
    }
}

void JanelaPaletas::aplica(const QModelIndex &index)
{
    if (index.isValid())
        Q_EMIT corAplicada(index.data(ModeloCores::PapelCor).toInt());
}

void JanelaPaletas::adicionaCorAtual()
{
    const PaletaDaBiblioteca *paleta = aberta();
    // A damaged palette counts as none here: its file is not written, so the colour goes to a new
    // palette.
    if (!paleta || paleta->danificada()) {
        // With no palette to take it, the colour starts one.
        const qint32 cor = corSimples(m_cor);
        adicionaPaleta(QStringLiteral("Nova paleta"), Paletas::Grupo{ QString(), { cor }, { nomeProximo(cor) } });
        return;
    }
    // The added colour becomes the current one, so repeated use adds in order: with 3 current, the
    // next goes to 4, and the one after it to 5.
    const QModelIndex atual = grdCores->currentIndex();
    // After the current colour, or at the end.
    const qsizetype destino = atual.isValid() ? m_modeloCores->indiceDaLinha(atual.row()) + 1 : paleta->quantas();
    adicionaCor(m_cor, destino);
}

void JanelaPaletas::adicionaCor(qint32 valor, qsizetype destino)
{
    const PaletaDaBiblioteca *paleta = aberta();
    if (!paleta || paleta->danificada())
        return;
    if (paleta->quantas() >= BibliotecaPaletas::MaxCores) {
        Runtime::MsgBox(QStringLiteral("A paleta \"%1\" já tem %2 cores, o máximo que uma paleta guarda.")
                            .arg(paleta->nome)
                            .arg(BibliotecaPaletas::MaxCores),
                        Runtime::vbExclamation, Titulo);
        return;
    }
    const qint32 cor = corSimples(valor);
    Paletas::Grupo cores = paleta->cores;
    // A dropped colour arrives through a queued call, and the palette can have become shorter
    // since its place was worked out. QList must not insert beyond its end.
    destino = std::clamp<qsizetype>(destino, 0, cores.cores.size());
    // nomes may be shorter than cores, or empty. Filling it up first keeps the two lists level:
    // with three unnamed colours and destination 1, both insert at 1 and the name lands beside its
    // colour.
    cores.nomes.resize(cores.cores.size());
    cores.cores.insert(destino, cor);
    cores.nomes.insert(destino, nomeProximo(cor));
    muda(QStringLiteral("adicionar cor"), paleta->nome, cores, destino);
}

void JanelaPaletas::renomeiaCor(qsizetype indice, const QString &nome)
{
    const PaletaDaBiblioteca *paleta = aberta();
    // The request is queued, so the index is checked against the palette as it is now. An empty
    // name is accepted and leaves the colour unnamed.
    if (!paleta || indice < 0 || indice >= paleta->quantas())
        return;
    Paletas::Grupo cores = paleta->cores;
    cores.nomes.resize(cores.cores.size());
    cores.nomes[indice] = nome;
    muda(QStringLiteral("renomear cor"), paleta->nome, cores, indice);
}

// Builds the new order from old indices: first the colours that stay, then the moved ones put in
// as a block. Moving {0, 3} of five colours to before 4 leaves 1, 2, 4; two of those stand before
// the destination, so the block goes in at 2 and the result is 1, 2, 0, 3, 4.
void JanelaPaletas::move(const QList<qsizetype> &indices, qsizetype destino)
{
    const PaletaDaBiblioteca *paleta = aberta();
    if (!paleta)
        return;
    QList<qsizetype> movidas = indices;
    std::sort(movidas.begin(), movidas.end());
    // A repeated index would put the same colour into the new order twice. unique drops only
    // neighbours, hence the sort, which also keeps the moved colours in palette order.
    movidas.erase(std::unique(movidas.begin(), movidas.end()), movidas.end());
    QList<bool> sai(paleta->quantas(), false);
    for (qsizetype indice : movidas)
        sai[indice] = true;
    QList<qsizetype> ordem;
    ordem.reserve(paleta->quantas());
    qsizetype novoDestino = 0;
    for (qsizetype i = 0; i < paleta->quantas(); ++i) {
        // Counts the staying colours before the destination, so it has to run before this index is
        // appended. It also works when the destination is itself a colour that moves.
        if (i == destino)
            novoDestino = ordem.size();
        if (!sai[i])
            ordem.append(i);
    }
    // A destination at the end is an index the loop never reaches.
    if (destino >= paleta->quantas())
        novoDestino = ordem.size();
    for (qsizetype k = 0; k < movidas.size(); ++k)
        ordem.insert(novoDestino + k, movidas.at(k));
    QList<qsizetype> identidade(ordem.size());
    std::iota(identidade.begin(), identidade.end(), 0);
    // A block dropped where it already stood changes nothing: moving 2 to before 3 gives the same
    // order back. No file is written and no undo step is made.
    if (ordem == identidade)
        return;
    muda(QStringLiteral("mover cores"), paleta->nome, reordenado(paleta->cores, ordem), novoDestino);
}

void JanelaPaletas::excluiCores()
{
    const PaletaDaBiblioteca *paleta = aberta();
    if (!paleta)
        return;
    QList<qsizetype> saem;
    for (const QModelIndex &index : grdCores->selectionModel()->selectedIndexes())
        saem << m_modeloCores->indiceDaLinha(index.row());
    // With nothing selected, the current colour is the one deleted.
    if (saem.isEmpty() && grdCores->currentIndex().isValid())
        saem << m_modeloCores->indiceDaLinha(grdCores->currentIndex().row());
    if (saem.isEmpty())
        return;
    std::sort(saem.begin(), saem.end());
    QList<qsizetype> ficam;
    // Walks the palette and the sorted list of deletions side by side, so one pass is enough.
    // Deleting {1, 3} of five colours keeps 0, 2, 4.
    for (qsizetype i = 0, k = 0; i < paleta->quantas(); ++i) {
        if (k < saem.size() && saem.at(k) == i)
            ++k;
        else
            ficam.append(i);
    }
    // The colour that followed the first deleted one becomes current: after deleting {1, 3} of
    // five, that is position 1, the old 2. Deleting the last of five gives min(4, 3), the new last
    // one. An emptied palette gives -1.
    const qsizetype atual = ficam.isEmpty() ? -1 : qMin(saem.constFirst(), ficam.size() - 1);
    muda(saem.size() == 1 ? QStringLiteral("excluir cor") : QStringLiteral("excluir cores"), paleta->nome,
         reordenado(paleta->cores, ficam), atual);
}

// Sorts indices rather than colours, so that names move along with their colours in reordenado.
// The sorts are stable: colours that compare equal keep their present order.
void JanelaPaletas::ordena(Ordem ordem)
{
    const PaletaDaBiblioteca *paleta = aberta();
    if (!paleta || paleta->danificada())
        return;
    const Paletas::Grupo &cores = paleta->cores;
    QList<qsizetype> ordemNova(cores.cores.size());
    std::iota(ordemNova.begin(), ordemNova.end(), 0);
    if (ordem == Ordem::Nome) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Compares runs of digits as numbers, so "Azul 2" comes before "Azul 10".
        collator.setNumericMode(true);
        // Colours without a name go last, in their order.
        std::stable_sort(ordemNova.begin(), ordemNova.end(), [&](qsizetype a, qsizetype b) {
            const QString na = cores.nomeDaCor(a);
            const QString nb = cores.nomeDaCor(b);
            // When just one of the two is unnamed, a goes first exactly if b is the unnamed one.
            // Two unnamed colours compare as equal, and the stable sort leaves them in place.
            if (na.isEmpty() != nb.isEmpty())
                return nb.isEmpty();
            return collator.compare(na, nb) < 0;
        });
    } else {
        // Converted once for each colour, because a sort compares the same colour many times. The
        // list runs parallel to the palette, so the comparisons index it with palette indices.
        QList<Espacos::OKLCH> lch;
        lch.reserve(cores.cores.size());
        for (qint32 cor : cores.cores)
            lch.append(Espacos::OKLabParaOKLCH(Espacos::CorParaOKLab(Espacos::ComponentesDoValor(cor))));
        if (ordem == Ordem::Luminosidade) {
            std::stable_sort(ordemNova.begin(), ordemNova.end(),
                             [&](qsizetype a, qsizetype b) { return lch.at(a).l < lch.at(b).l; });
        } else {
            // Greys have no hue worth the name: they come first, dark to light.
            constexpr double Cinza = 0.02;
            std::stable_sort(ordemNova.begin(), ordemNova.end(), [&](qsizetype a, qsizetype b) {
                const bool ca = lch.at(a).c < Cinza;
                const bool cb = lch.at(b).c < Cinza;
                // Greys are set apart before any hue is compared. Chroma 0.01 counts as grey
                // whatever its hue and is ordered by lightness among the greys; chroma 0.1 comes
                // after all of them and is ordered by hue.
                if (ca != cb)
                    return ca;
                if (ca)
                    return lch.at(a).l < lch.at(b).l;
                return lch.at(a).h < lch.at(b).h;
            });
        }
    }
    QList<qsizetype> identidade(ordemNova.size());
    std::iota(identidade.begin(), identidade.end(), 0);
    if (ordemNova == identidade)
        return;
    // With -1 no colour is singled out: mostraPaleta keeps the current position, which may now
    // hold a different colour.
    muda(QStringLiteral("ordenar"), paleta->nome, reordenado(cores, ordemNova), -1);
}

// Returns whether the palette was written. push runs the change at once and may delete it on
// failure, so the answer is read from feita, which the change fills in only after a successful
// write.
bool JanelaPaletas::adicionaPaleta(const QString &nome, const Paletas::Grupo &cores)
{
    auto *mudanca = new Mudanca(*this, QStringLiteral("nova paleta"), QString(), std::nullopt, Estado{ nome, cores },
                                -1, cores.cores.isEmpty() ? -1 : 0);
    QString feita;
    mudanca->informa(&feita);
    m_desfazer->push(mudanca);
    return !feita.isEmpty();
}

void JanelaPaletas::novaPaleta()
{
    const qsizetype antes = m_biblioteca.paletas().size();
    adicionaPaleta(QStringLiteral("Nova paleta"), {});
    // The list grows only if the write worked. By then the new palette is the current row, so the
    // editor opens on its name; renaming it makes an undo step of its own.
    if (m_biblioteca.paletas().size() > antes) {
        lstPaletas->setFocus();
        lstPaletas->edit(lstPaletas->currentIndex().siblingAtColumn(0));
    }
}

void JanelaPaletas::renomeiaPaleta()
{
    if (!aberta())
        return;
    lstPaletas->setFocus();
    lstPaletas->edit(lstPaletas->currentIndex().siblingAtColumn(0));
}

void JanelaPaletas::renomeiaPaletaPara(const QString &arquivo, const QString &nome)
{
    // This runs from a queued call, so the palette is looked up again by file name: it may be gone
    // by now. A blank name, or the one it already has, changes nothing.
    const PaletaDaBiblioteca *paleta = m_biblioteca.paleta(arquivo);
    const QString novo = nome.trimmed();
    if (!paleta || paleta->danificada() || novo.isEmpty() || novo == paleta->nome)
        return;
    // muda acts on the open palette, so this one has to be opened first. Opening leaves the
    // library unchanged, and paleta stays valid for the next line.
    abrePaleta(arquivo);
    muda(QStringLiteral("renomear paleta"), novo, paleta->cores, -1);
}

void JanelaPaletas::excluiPaleta()
{
    const PaletaDaBiblioteca *paleta = aberta();
    // A damaged file is the user's to mend: the program never read it whole.
    if (!paleta || paleta->danificada())
        return;
    // Taken before the push, which removes the palette that paleta points to. Deleting row 3 of
    // four leaves three rows, and min(3, 2) opens row 2. With no palette left, the row is -1 and
    // the name empty, so nothing opens. If the removal failed, the row still holds the same
    // palette.
    const int linha = m_modeloPaletas->linhaDe(paleta->arquivo);
    m_desfazer->push(new Mudanca(*this, QStringLiteral("excluir paleta"), paleta->arquivo,
                                 Estado{ paleta->nome, paleta->cores }, std::nullopt, -1, -1));
    // The neighbour takes its place in the list.
    const QString vizinha = m_modeloPaletas->arquivoDe(qMin(linha, m_modeloPaletas->rowCount() - 1));
    if (!vizinha.isEmpty())
        abrePaleta(vizinha);
}

// ---- Files -----------------------------------------------------------------

std::shared_ptr<CommonDialog> JanelaPaletas::dialogo()
{
    if (!m_dialogo)
        m_dialogo = std::make_shared<CommonDialog>();
    return m_dialogo;
}

// Reads and checks the whole file before the library is touched: a reading error, a file without
// colours or a palette that is too large ends in a message with nothing added. Returns true once
// at least one palette was written.
bool JanelaPaletas::importaBytes(QByteArrayView bytes, Paletas::Formato formato, const QString &caminho)
{
    const Paletas::PaletaLida lida = Paletas::LePaleta(bytes, formato);
    const QString arquivo = ArquivosDePaleta::Mostrado(caminho);
    if (lida.erro) {
        Runtime::MsgBox(QStringLiteral("Não foi possível importar \"%1\": %2.")
                            .arg(arquivo, ArquivosDePaleta::ComPosicao(*lida.erro)),
                        Runtime::vbCritical, Titulo);
        return false;
    }
    const QList<Paletas::PaletaNomeada> feitas = Paletas::PaletasDoArquivo(lida, formato, caminho);
    if (feitas.isEmpty()) {
        const QString porque =
            lida.ignoradas > 0 ? ArquivosDePaleta::Ignoradas(lida) : QStringLiteral("O arquivo não tem cores.");
        Runtime::MsgBox(ArquivosDePaleta::Importadas(0, caminho) + u' ' + porque, Runtime::vbCritical, Titulo);
        return false;
    }
    // Checked for every palette before the first is written, so that one oversized group does not
    // leave the file half imported.
    for (const Paletas::PaletaNomeada &feita : feitas) {
        if (feita.cores.cores.size() > BibliotecaPaletas::MaxCores) {
            Runtime::MsgBox(QStringLiteral("Não foi possível importar \"%1\": a paleta \"%2\" tem %3 cores, e uma "
                                           "paleta guarda até %4.")
                                .arg(arquivo, feita.nome)
                                .arg(feita.cores.cores.size())
                                .arg(BibliotecaPaletas::MaxCores),
                            Runtime::vbCritical, Titulo);
            return false;
        }
    }
    QString primeira;
    // The macro groups the palettes, so one undo takes back the whole import.
    m_desfazer->beginMacro(QStringLiteral("importar"));
    for (const Paletas::PaletaNomeada &feita : feitas) {
        auto *mudanca = new Mudanca(*this, QStringLiteral("importar"), QString(), std::nullopt,
                                    Estado{ feita.nome, feita.cores }, -1, 0);
        QString arquivo;
        mudanca->informa(&arquivo);
        m_desfazer->push(mudanca);
        // A break and not a return, because endMacro below must run to close the group. The
        // palettes already written stay in the library and can be undone together.
        if (arquivo.isEmpty())
            break; // told already
        if (primeira.isEmpty())
            primeira = arquivo;
    }
    m_desfazer->endMacro();
    if (primeira.isEmpty())
        return false;
    // Each push opened the palette it had made, so the last one is open at this point; this goes
    // back to the first.
    abrePaleta(primeira);

    QStringList notas = ArquivosDePaleta::Notas(lida);
    if (!notas.isEmpty()) {
        qsizetype cores = 0;
        for (const Paletas::PaletaNomeada &feita : feitas)
            cores += feita.cores.cores.size();
        notas.prepend(ArquivosDePaleta::Importadas(cores, caminho));
        // The warning icon is for skipped entries; notes that tell of nothing skipped come as
        // plain information.
        Runtime::MsgBox(notas.join(u' '), lida.ignoradas > 0 ? Runtime::vbExclamation : Runtime::vbInformation,
                        Titulo);
    }
    return true;
}

void JanelaPaletas::importa()
{
    // Holding a share of the dialog keeps it alive to the end of this function, even if the window
    // that owns it is destroyed while it is open.
    const std::shared_ptr<CommonDialog> dialogo = this->dialogo();
    CommonDialog::OpenFileOptions opcoes = ArquivosDePaleta::ParaAbrir(
        QStringLiteral("Importar paleta"), ArquivosDePaleta::Filtro(true), m_pastaDosArquivos, this);

    QString caminho;
    const QPointer<JanelaPaletas> viva(this);
    const bool escolheu = dialogo->VBGetOpenFileName(caminho, opcoes);
    // The file dialog runs its own event loop, in which this window can be destroyed. viva is
    // tested before any member is used, and Escolhido needs only the local dialog.
    if (!viva || !ArquivosDePaleta::Escolhido(escolheu, *dialogo))
        return;
    // Kept as soon as a file is chosen, even if reading it fails, and shared with extraction and
    // export: the next dialog starts in this folder.
    m_pastaDosArquivos = QFileInfo(caminho).absolutePath();
    // The format follows from the file's name and not from the filter chosen, since the joint
    // filter names no single format.
    const std::optional<Paletas::Formato> formato = Paletas::FormatoDoArquivo(caminho);
    if (!formato) {
        Runtime::MsgBox(ArquivosDePaleta::SemFormato(QStringLiteral("importar"), caminho), Runtime::vbCritical, Titulo);
        return;
    }
    const Runtime::FileBytes lidos = Runtime::ReadFileBytes(caminho);
    if (!lidos.bytes) {
        Runtime::MsgBox(lidos.error, Runtime::vbCritical, Titulo);
        return;
    }
    (void)importaBytes(*lidos.bytes, *formato, caminho);
}

void JanelaPaletas::extraiDeImagem()
{
    const std::shared_ptr<CommonDialog> dialogo = this->dialogo();
    CommonDialog::OpenFileOptions opcoes = ArquivosDePaleta::ParaAbrir(
        QStringLiteral("Extrair cores de uma imagem"),
        QStringLiteral("Imagens (*.png, *.jpg, *.gif, *.bmp, *.webp)|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.webp|"
                       "Todos os arquivos (*)|*"),
        m_pastaDosArquivos, this);

    QString caminho;
    const QPointer<JanelaPaletas> viva(this);
    const bool escolheu = dialogo->VBGetOpenFileName(caminho, opcoes);
    // As in importa, the window may be gone once the dialog returns, so viva is tested before
    // m_pastaDosArquivos is set.
    if (!viva || !ArquivosDePaleta::Escolhido(escolheu, *dialogo))
        return;
    m_pastaDosArquivos = QFileInfo(caminho).absolutePath();
    extraiDeArquivo(caminho);
}

// Reads up to 256 MiB, which is 256 shifted left by 20 bits. Each failure is told in a message and
// returns false; otherwise the result is whether adicionaPaleta wrote the palette.
bool JanelaPaletas::extraiDeArquivo(const QString &caminho)
{
    // An image is larger than a palette: a 12-megapixel PNG can pass 30 MiB.
    const Runtime::FileBytes lidos = Runtime::ReadFileBytes(caminho, qint64(256) << 20);
    if (!lidos.bytes) {
        Runtime::MsgBox(lidos.error, Runtime::vbCritical, Titulo);
        return false;
    }
    // Given no format name, Qt recognises the image by its content, so a wrong extension does not
    // matter.
    const QImage imagem = QImage::fromData(*lidos.bytes);
    if (imagem.isNull()) {
        Runtime::MsgBox(QStringLiteral("Não foi possível ler \"%1\": não é uma imagem que se possa ler (PNG, JPEG, "
                                       "GIF, BMP ou outro formato que os plugins de imagem do Qt leiam).")
                            .arg(ArquivosDePaleta::Mostrado(caminho)),
                        Runtime::vbCritical, Titulo);
        return false;
    }
    const QList<Extracao::CorExtraida> extraidas = Extracao::Extrai(imagem);
    if (extraidas.isEmpty()) {
        Runtime::MsgBox(QStringLiteral("\"%1\" é toda transparente: não há cor que extrair.")
                            .arg(ArquivosDePaleta::Mostrado(caminho)),
                        Runtime::vbExclamation, Titulo);
        return false;
    }
    Paletas::Grupo grupo;
    // Colours and names are appended together, which keeps the two lists the same length.
    for (const Extracao::CorExtraida &c : extraidas) {
        grupo.cores.append(c.cor);
        grupo.nomes.append(c.nome);
    }
    // completeBaseName cuts just the last extension: "praia.verao.jpg" makes a palette named
    // "praia.verao".
    return adicionaPaleta(QFileInfo(caminho).completeBaseName(), grupo);
}

void JanelaPaletas::exporta()
{
    const PaletaDaBiblioteca *paleta = aberta();
    if (!paleta || paleta->danificada())
        return;
    // A copy, because paleta may point to nothing once the dialog has let other events run. It
    // serves to find the palette again afterwards.
    const QString arquivoDaPaleta = paleta->arquivo;
    const std::shared_ptr<CommonDialog> dialogo = this->dialogo();
    CommonDialog::SaveFileOptions opcoes;
    opcoes.DlgTitle = QStringLiteral("Exportar paleta");
    opcoes.Filter = ArquivosDePaleta::Filtro(false);
    opcoes.FilterIndex = m_filtroDeExportacao;
    // The extension of the format last used for export, matching the filter that is preselected.
    opcoes.DefaultExt =
        Paletas::ExtensaoDoFormato(ArquivosDePaleta::FormatoDoFiltro(m_filtroDeExportacao)).toString();
    opcoes.InitDir = m_pastaDosArquivos;
    opcoes.OverWritePrompt = true;
    opcoes.Owner = Runtime::handleOf(this);

    // Goes in as the suggested file name and comes back as the chosen path.
    QString caminho = paleta->nome;
    const QPointer<JanelaPaletas> viva(this);
    const bool escolheu = dialogo->VBGetSaveFileName(caminho, opcoes);
    if (!viva || !ArquivosDePaleta::Escolhido(escolheu, *dialogo))
        return;
    m_pastaDosArquivos = QFileInfo(caminho).absolutePath();
    // The dialog leaves the filter the user picked in opcoes; it is kept so that the next export
    // starts with it.
    m_filtroDeExportacao = opcoes.FilterIndex;
    // The name's extension decides the format, even when the filter chosen was for another one.
    const std::optional<Paletas::Formato> formato = Paletas::FormatoDoArquivo(caminho);
    if (!formato) {
        Runtime::MsgBox(ArquivosDePaleta::SemFormato(QStringLiteral("exportar para"), caminho), Runtime::vbCritical,
                        Titulo);
        return;
    }
    // The palette may have changed, or gone, while the dialog was open.
    const PaletaDaBiblioteca *agora = m_biblioteca.paleta(arquivoDaPaleta);
    if (!agora)
        return;
    // Takes the colours and name as they are now, so changes made while the dialog was open are
    // exported too. The palette goes out as a single group.
    const QByteArray bytes = Paletas::EscrevePaleta({ agora->cores }, *formato, agora->nome);
    if (const std::optional<QString> falha = Runtime::SaveFileBytes(caminho, bytes))
        Runtime::MsgBox(*falha, Runtime::vbCritical, Titulo);
}
