/*
 * Drives a palette window with clicks, keys, drops and faked file dialogs, and checks the rows of
 * its models, the signal it emits and the bytes of the palette files on disk. init() builds a
 * temporary folder, a library over the folder and a window over the library for every run, and
 * cleanup() takes them down in a fixed order. Palettes come in through the library, through the
 * window's own calls or through a dialog whose answer the test sets beforehand. Widgets are found
 * by object name, so the tests depend on those names. Edits are often followed by Ctrl+Z, which
 * has to bring back the earlier rows or bytes.
 */
#include "janelapaletas.h"

#include "bibliotecapaletas.h"
#include "gradecores.h"

#include "fakedialogplatform.h"
#include "fakeruntime.h"
#include "ownconfigfolder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstring>

namespace {

// Red is in the low byte and blue in the third, the reverse of how the hex text reads: 0x00A5FF
// gives FF, A5, 00 in that order, so "#FFA500".
QString hexDe(qint32 cor)
{
    return QString::asprintf("#%02X%02X%02X", cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

// A fixture that can't be opened ends the whole run through qFatal, so no test goes on with empty
// bytes and fails somewhere less telling.
QByteArray fixture(const QString &nome)
{
    QFile arquivo(QStringLiteral(MIRELTO_PALETAS_DE_TESTE "/") + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(nome));
    return arquivo.readAll();
}

// A file that can't be opened gives "(absent)" and not an empty array, so a removed file and an
// empty one compare as different.
QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(absent)");
}

// The user chooses `path` in a file dialog and confirms.
std::function<qint32(dlgapi::OPENFILENAME &)> escolhe(const QString &path)
{
    // The path is captured by value, so the callback can outlive the argument and answer several
    // dialogs in a row, as the repeated import needs.
    return [path](dlgapi::OPENFILENAME &record) {
        const QByteArray bytes = QDir::toNativeSeparators(path).toUtf8();
        // The comparison is >= because the terminating zero needs a byte too: 259 bytes fit a
        // buffer of 260, but 260 don't. The copy below takes size + 1 bytes to include the zero
        // that QByteArray keeps after its data.
        if (quint32(bytes.size()) >= dlgapi::fileBufferBytes(record.nMaxFile))
            return 0;
        std::memcpy(record.lpstrFile, bytes.constData(), size_t(bytes.size()) + 1);
        return 1;
    };
}

} // namespace

// Qt Test runs the private slots as tests, apart from init() and cleanup(), which go around every
// run, and the slots ending in _data, which fill the table for the slot of the same name. The
// helpers are kept out of that section so that they aren't run as tests.
class tst_JanelaPaletas : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it creates the application object, so the configuration folder
    // is already the tests' own when a window or library is built.
    static void initMain() { useOwnConfigFolder(); }

private Q_SLOTS:
    void init();
    void cleanup();
    void listsPalettesWithTheirCounts();
    void aClickOrEnterApplies();
    void everySwatchReadsAsItsNameAndHex();
    void theFilterTakesNamesAndHex_data();
    void theFilterTakesNamesAndHex();
    void keyboardEditsAndUndoesThem();
    void aRemovedPaletteComesBackWithCtrlZ();
    void dropsAddAndDragsReorder();
    void sortsByHueLightnessOrName_data();
    void sortsByHueLightnessOrName();
    void exportsWithTheNames_data();
    void exportsWithTheNames();
    void importsThroughTheDialogAndUndoes();
    void aDamagedPaletteIsOnlyShown();
    void extractsAnImageIntoAPalette();

private:
    GradeCores *grade() const { return m_janela->findChild<GradeCores *>(QStringLiteral("grdCores")); }
    // These are the swatches on view: with a filter typed in, rowCount() counts those that pass
    // and not the whole palette.
    QAbstractItemModel *cores() const { return grade()->model(); }
    QTreeView *lista() const { return m_janela->findChild<QTreeView *>(QStringLiteral("lstPaletas")); }
    QStringList mostradas() const;
    // Shown and active, as the user meets it: its shortcuts act.
    void mostra()
    {
        // Shortcuts go to the active window, and the platform activates it some time after show(),
        // so that is waited for. QVERIFY leaves with a plain return, which is why this helper and
        // abreTango() return void.
        m_janela->show();
        m_janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    }
    void abreTango();
    // The colours of the palette open, as their labels: "Butter 1, #FCE94F".
    QStringList rotulos() const;

    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<BibliotecaPaletas> m_biblioteca;
    std::unique_ptr<JanelaPaletas> m_janela;
    std::unique_ptr<MessageBoxRecorder> m_mensagens;
    std::unique_ptr<FakeDialogPlatform::Installation> m_dialogos;
};

// The fakes for message boxes and dialogs are in place before the window is built. The folder is
// new and empty, so the library and the window start without palettes.
void tst_JanelaPaletas::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
    m_mensagens = std::make_unique<MessageBoxRecorder>();
    m_dialogos = FakeDialogPlatform::install();
    m_biblioteca = std::make_unique<BibliotecaPaletas>(m_pasta->path());
    m_janela = std::make_unique<JanelaPaletas>(*m_biblioteca);
}

// The window goes before the library it was built over, the fakes after both, and the folder last,
// because QTemporaryDir deletes its directory when destroyed. Leaving this to the member
// declarations would destroy the fakes before the window.
void tst_JanelaPaletas::cleanup()
{
    m_janela.reset();
    m_biblioteca.reset();
    m_dialogos.reset();
    m_mensagens.reset();
    m_pasta.reset();
}

// Gives "name|second column" for each row. The second column is the count of colours, or
// "danificada" for a damaged palette, so one comparison covers names, counts and order.
QStringList tst_JanelaPaletas::mostradas() const
{
    QStringList linhas;
    const QAbstractItemModel *modelo = lista()->model();
    for (int i = 0; i < modelo->rowCount(); ++i)
        linhas << modelo->index(i, 0).data().toString() + u'|' + modelo->index(i, 1).data().toString();
    return linhas;
}

QStringList tst_JanelaPaletas::rotulos() const
{
    QStringList texto;
    for (int i = 0; i < cores()->rowCount(); ++i)
        texto << cores()->index(i, 0).data(Qt::AccessibleTextRole).toString();
    return texto;
}

// Tests that call this start from 29 colours, with Butter 1 in row 0 and White in row 28, and
// their row numbers count on that order. The palette is listed as "Tango Palette", not by the
// "Tango.gpl" passed to the import.
void tst_JanelaPaletas::abreTango()
{
    const auto importados =
        m_biblioteca->importa(fixture(QStringLiteral("Tango-Palette.gpl")), Paletas::Formato::Gpl, "Tango.gpl");
    QVERIFY(importados.erro.isEmpty());
    m_janela->abrePaleta(importados.arquivos.constFirst());
    mostra();
    QCOMPARE(cores()->rowCount(), 29);
}

void tst_JanelaPaletas::listsPalettesWithTheirCounts()
{
    // One file can give several palettes: marca.ase becomes three, with 2, 3 and 2 colours, which
    // puts Tango in row 3 below.
    QVERIFY(m_biblioteca->importa(fixture(QStringLiteral("marca.ase")), Paletas::Formato::Ase, "marca.ase").erro.isEmpty());
    abreTango();
    QCOMPARE(mostradas(), (QStringList{ "marca|2", "marca — Primárias|3", "marca — Tintas|2", "Tango Palette|29" }));
    QCOMPARE(lista()->model()->index(3, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Tango Palette, 29 cores"));
    QVERIFY(!m_janela->isModal());
}

void tst_JanelaPaletas::aClickOrEnterApplies()
{
    abreTango();
    QSignalSpy aplicadas(m_janela.get(), &JanelaPaletas::corAplicada);
    // Rows 0 to 2 are the Butters and 3 to 5 the Oranges, so row 4 is Orange 2, #F57900.
    // visualRect() uses the viewport's coordinates, so the click goes to the viewport and not to
    // the grid.
    const QRect celula = grade()->visualRect(cores()->index(4, 0));
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, celula.center());
    QCOMPARE(aplicadas.size(), 1);
    QCOMPARE(hexDe(aplicadas.takeFirst().at(0).toInt()), QStringLiteral("#F57900"));

    // The arrows move; Enter applies the swatch in focus.
    grade()->setFocus();
    // From row 4 two steps lead to row 6, Chocolate 1. The spy, emptied by takeFirst(), has to
    // stay empty meanwhile: moving alone applies nothing.
    QTest::keyClick(grade(), Qt::Key_Right);
    QTest::keyClick(grade(), Qt::Key_Right);
    QCOMPARE(aplicadas.size(), 0);
    QTest::keyClick(grade(), Qt::Key_Return);
    QCOMPARE(aplicadas.size(), 1);
    QCOMPARE(hexDe(aplicadas.takeFirst().at(0).toInt()), QStringLiteral("#E9B96E"));
    QCOMPARE(m_janela->findChild<QLabel *>(QStringLiteral("lblCor"))->text(), QStringLiteral("Chocolate 1, #E9B96E"));
}

void tst_JanelaPaletas::everySwatchReadsAsItsNameAndHex()
{
    abreTango();
    const QStringList texto = rotulos();
    QCOMPARE(texto.first(3), (QStringList{ "Butter 1, #FCE94F", "Butter 2, #EDD400", "Butter 3, #C4A000" }));
    QCOMPARE(texto.last(), QStringLiteral("White, #FFFFFF"));
    for (int i = 0; i < cores()->rowCount(); ++i)
        QCOMPARE(cores()->index(i, 0).data(Qt::ToolTipRole).toString(), texto.at(i));
}

void tst_JanelaPaletas::theFilterTakesNamesAndHex_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("cores");

    QTest::newRow("a name, any letter case") << "bUTTER"
                                             << QStringList{ "Butter 1, #FCE94F", "Butter 2, #EDD400", "Butter 3, #C4A000" };
    QTest::newRow("hex with its hash") << "#ce5c" << QStringList{ "Orange 3, #CE5C00" };
    // A4 ends #3465A4 and begins #A40000, while #C4A000 holds 4A but not A4 and stays out.
    QTest::newRow("hex digits alone, anywhere in it") << "a4"
                                                      << QStringList{ "Sky Blue 2, #3465A4", "Scarlet Red 3, #A40000" };
    QTest::newRow("nothing passes") << "violeta" << QStringList{};
}

void tst_JanelaPaletas::theFilterTakesNamesAndHex()
{
    QFETCH(QString, filtro);
    QFETCH(QStringList, cores);

    abreTango();
    auto *caixa = m_janela->findChild<QLineEdit *>(QStringLiteral("txtFiltro"));
    QTest::keyClicks(caixa, filtro);
    // The fetched list hides the method cores(), hence this->cores() below. Clearing the box has
    // to bring back all 29, since a filter hides swatches and removes none.
    QCOMPARE(rotulos(), cores);
    caixa->clear();
    QCOMPARE(this->cores()->rowCount(), 29);
}

void tst_JanelaPaletas::keyboardEditsAndUndoesThem()
{
    abreTango();
    // paletaAberta() gives a file name within the library's folder. The bytes are read after the
    // import, so they are what the library wrote and what the last undo has to restore exactly.
    const QString arquivo = m_pasta->filePath(m_janela->paletaAberta());
    const QByteArray antes = conteudo(arquivo);
    grade()->setFocus();
    grade()->setCurrentIndex(cores()->index(0, 0));

    // Ctrl+D: the main window's colour, after the current one, named by the nearest CSS name.
    m_janela->setCor(0x00A5FF); // #FFA500
    QTest::keyClick(grade(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(rotulos().mid(0, 3), (QStringList{ "Butter 1, #FCE94F", "orange, #FFA500", "Butter 2, #EDD400" }));
    QCOMPARE(grade()->currentIndex().row(), 1);
    // It alone is chosen: a Delete now removes it and nothing else.
    QCOMPARE(grade()->selectionModel()->selectedIndexes(), QModelIndexList{ grade()->currentIndex() });

    // F2 renames it.
    QTest::keyClick(grade(), Qt::Key_F2);
    auto *editor = grade()->findChild<QLineEdit *>(QStringLiteral("txtNomeDaCor"));
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Laranja da marca"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(rotulos().at(1), QStringLiteral("Laranja da marca, #FFA500"));

    // Delete removes the current colour.
    grade()->setFocus();
    grade()->setCurrentIndex(cores()->index(0, 0));
    QTest::keyClick(grade(), Qt::Key_Delete);
    QCOMPARE(rotulos().first(), QStringLiteral("Laranja da marca, #FFA500"));
    // The insertion made 30 and the delete brings the count back to 29, the number at the start.
    // The count alone can't tell an undone palette from an edited one, so the undo below ends by
    // comparing bytes.
    QCOMPARE(cores()->rowCount(), 29);
    // Each is in the file at once, names and all.
    QVERIFY(conteudo(arquivo).contains("255 165   0\tLaranja da marca\n"));
    QVERIFY(!conteudo(arquivo).contains("Butter 1"));

    // Ctrl+Z takes them back one by one, to the bytes the file had.
    QTest::keyClick(grade(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rotulos().first(), QStringLiteral("Butter 1, #FCE94F"));
    // The delete, the newest change, was undone first; this takes back the rename and the next one
    // the insertion.
    QTest::keyClick(grade(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rotulos().at(1), QStringLiteral("orange, #FFA500"));
    QTest::keyClick(grade(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cores()->rowCount(), 29);
    QCOMPARE(conteudo(arquivo), antes);
    // And Ctrl+Y does the first again.
    QTest::keyClick(grade(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rotulos().at(1), QStringLiteral("orange, #FFA500"));
}

void tst_JanelaPaletas::aRemovedPaletteComesBackWithCtrlZ()
{
    abreTango();
    const QString arquivo = m_pasta->filePath(m_janela->paletaAberta());
    const QByteArray antes = conteudo(arquivo);
    // Focus decides what Delete means: on the list it removes the palette, on the grid a swatch.
    lista()->setFocus();
    QTest::keyClick(lista(), Qt::Key_Delete);
    QVERIFY(!QFile::exists(arquivo));
    QVERIFY(m_biblioteca->paletas().isEmpty());
    QCOMPARE(cores()->rowCount(), 0);

    QTest::keyClick(lista(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(conteudo(arquivo), antes);
    QCOMPARE(mostradas(), QStringList{ "Tango Palette|29" });
    QCOMPARE(cores()->rowCount(), 29);

    // "Excluir" is the same change.
    m_janela->findChild<QPushButton *>(QStringLiteral("cmdExcluir"))->click();
    QVERIFY(!QFile::exists(arquivo));
    QTest::keyClick(lista(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(conteudo(arquivo), antes);
}

void tst_JanelaPaletas::dropsAddAndDragsReorder()
{
    abreTango();
    QAbstractItemModel *modelo = cores();
    // A colour from elsewhere, as text, dropped on the third swatch: before it.
    QMimeData externo;
    externo.setText(QStringLiteral("rebeccapurple"));
    // A drop on an item reaches a model as row -1 and column -1 with the item as parent. Dropped
    // on row 2, the colour becomes row 2 and pushes Butter 3 to row 3.
    QVERIFY(modelo->canDropMimeData(&externo, Qt::CopyAction, -1, -1, modelo->index(2, 0)));
    modelo->dropMimeData(&externo, Qt::CopyAction, -1, -1, modelo->index(2, 0));
    QTRY_COMPARE(rotulos().mid(1, 3), (QStringList{ "Butter 2, #EDD400", "rebeccapurple, #663399", "Butter 3, #C4A000" }));

    // Two swatches dragged to the end.
    const std::unique_ptr<QMimeData> arrastados(modelo->mimeData({ modelo->index(0, 0), modelo->index(1, 0) }));
    QCOMPARE(arrastados->text(), QStringLiteral("#FCE94F"));
    QCOMPARE(qvariant_cast<QColor>(arrastados->colorData()), QColor(0xFC, 0xE9, 0x4F));
    // An invalid parent index stands for the space after the last swatch. The model's drop
    // completes the move by itself, so the count stays at 30: rebeccapurple rises to row 0 and the
    // two Butters take rows 28 and 29.
    modelo->dropMimeData(arrastados.get(), Qt::MoveAction, -1, -1, {});
    QTRY_COMPARE(rotulos().first(), QStringLiteral("rebeccapurple, #663399"));
    QCOMPARE(modelo->rowCount(), 30);
    QCOMPARE(rotulos().mid(28), (QStringList{ "Butter 1, #FCE94F", "Butter 2, #EDD400" }));

    // Text that is no colour is no drop.
    QMimeData palavra;
    palavra.setText(QStringLiteral("talvez"));
    QVERIFY(!modelo->canDropMimeData(&palavra, Qt::CopyAction, -1, -1, {}));
}

void tst_JanelaPaletas::sortsByHueLightnessOrName_data()
{
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("cores");

    // The greys first, dark to light, then the hues around from red.
    QTest::newRow("hue") << int(JanelaPaletas::Ordem::Matiz)
                         << QStringList{ "Preto, #000000", "Branco, #FFFFFF", "Vermelho, #FF0000", "Amarelo, #FFFF00",
                                         "Verde, #00FF00", "Azul, #0000FF" };
    // In OKLCH black is 0, blue about 0.45, red 0.63, green 0.87, yellow 0.97 and white 1. HSL
    // would give the four pure hues the same 50%, so it couldn't produce this order.
    QTest::newRow("lightness in OKLCH") << int(JanelaPaletas::Ordem::Luminosidade)
                                        << QStringList{ "Preto, #000000", "Azul, #0000FF", "Vermelho, #FF0000",
                                                        "Verde, #00FF00", "Amarelo, #FFFF00", "Branco, #FFFFFF" };
    QTest::newRow("name") << int(JanelaPaletas::Ordem::Nome)
                          << QStringList{ "Amarelo, #FFFF00", "Azul, #0000FF", "Branco, #FFFFFF", "Preto, #000000",
                                          "Verde, #00FF00", "Vermelho, #FF0000" };
}

void tst_JanelaPaletas::sortsByHueLightnessOrName()
{
    QFETCH(int, ordem);
    QFETCH(QStringList, cores);

    // Colours and names pair up by position, with red in the low byte: 0x00FFFF is yellow and
    // 0xFF0000 blue.
    const Paletas::Grupo grupo{ QString(),
                                { 0xFF0000, 0xFFFFFF, 0x00FFFF, 0x000000, 0x00FF00, 0x0000FF },
                                { "Azul", "Branco", "Amarelo", "Preto", "Verde", "Vermelho" } };
    QVERIFY(m_janela->adicionaPaleta(QStringLiteral("Seis"), grupo));
    mostra();
    m_janela->ordena(JanelaPaletas::Ordem(ordem));
    QCOMPARE(rotulos(), cores);
    // None of the three sorted orders begins with Azul, so finding it first shows the order of
    // entry restored. Adding the palette was a change of its own and stays.
    QTest::keyClick(m_janela.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rotulos().first(), QStringLiteral("Azul, #0000FF"));
}

void tst_JanelaPaletas::exportsWithTheNames_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("contem");

    QTest::newRow("gpl") << "marca.gpl" << QByteArray("Name: Marca\nColumns: 8\n#\n255 128   0\tLaranja Céu\n");
    // Both names reduce to laranja-ceu without case, accent and exclamation mark, so the second
    // gets -2. With equal names, CSS would let the later property replace the earlier.
    QTest::newRow("css: names as unique properties")
        << "marca.css" << QByteArray("/* Marca */\n:root {\n  --laranja-ceu: #FF8000;\n  --laranja-ceu-2: #0000FF;\n");
    QTest::newRow("txt: hex then name") << "marca.txt" << QByteArray("#FF8000 Laranja Céu\n#0000FF Laranja céu!\n");
    // The length is given because a plain C string would end at the first zero byte. Eleven
    // characters of two bytes, high byte first, and a two-byte terminator make 24.
    QTest::newRow("ase: the names in UTF-16")
        << "marca.ase" << QByteArray("\0L\0a\0r\0a\0n\0j\0a\0 \0C\0\xE9\0u\0\0", 24);
}

void tst_JanelaPaletas::exportsWithTheNames()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, contem);

    const Paletas::Grupo grupo{ QString(), { 0x0080FF, 0xFF0000 }, { "Laranja Céu", "Laranja céu!" } };
    QVERIFY(m_janela->adicionaPaleta(QStringLiteral("Marca"), grupo));
    // The dialog's fake fills in nothing but the path, so the extension alone decides the format.
    // The prefix keeps the export apart from the library's files in the same folder.
    const QString caminho = m_pasta->filePath(QStringLiteral("fora-") + nome);
    (*m_dialogos)->onGetSaveFileName = escolhe(caminho);
    m_janela->findChild<QPushButton *>(QStringLiteral("cmdExportar"))->click();
    QVERIFY2(m_mensagens->messages.isEmpty(), qPrintable(m_mensagens->messages.value(0).prompt));
    const QByteArray bytes = conteudo(caminho);
    QVERIFY2(bytes.contains(contem), bytes.constData());
    // It reads back with every name it can hold.
    const Paletas::PaletaLida lida = Paletas::LePaleta(bytes, *Paletas::FormatoDoArquivo(caminho));
    QCOMPARE(Paletas::TodasAsCores(lida.paleta), grupo.cores);
}

void tst_JanelaPaletas::importsThroughTheDialogAndUndoes()
{
    const QString caminho = m_pasta->filePath(QStringLiteral("marca.ase"));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(fixture(QStringLiteral("marca.ase")));
    arquivo.close();
    mostra();
    (*m_dialogos)->onGetOpenFileName = escolhe(caminho);
    m_janela->findChild<QPushButton *>(QStringLiteral("cmdImportar"))->click();
    QVERIFY2(m_mensagens->messages.isEmpty(), qPrintable(m_mensagens->messages.value(0).prompt));
    QCOMPARE(mostradas(), (QStringList{ "marca|2", "marca — Primárias|3", "marca — Tintas|2" }));
    QCOMPARE(m_biblioteca->paleta(m_janela->paletaAberta())->nome, QStringLiteral("marca"));
    // Imported again: names of their own.
    m_janela->findChild<QPushButton *>(QStringLiteral("cmdImportar"))->click();
    // The fake still answers with the same path, so the file comes in a second time: 3 + 3 rows,
    // with "(2)" added to names already taken.
    QCOMPARE(mostradas().size(), 6);
    QVERIFY(mostradas().contains(QStringLiteral("marca — Tintas (2)|2")));
    // One Ctrl+Z takes back one import, all its palettes.
    QTest::keyClick(m_janela.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(mostradas(), (QStringList{ "marca|2", "marca — Primárias|3", "marca — Tintas|2" }));
}

void tst_JanelaPaletas::aDamagedPaletteIsOnlyShown()
{
    QFile arquivo(m_pasta->filePath(QStringLiteral("meia.gpl")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // The third line, "verde", has no colour components, and that is the line the warning must
    // point at.
    arquivo.write("GIMP Palette\n255 0 0 ok\nverde\n");
    arquivo.close();
    // The file was written behind the library's back, so the folder has to be read again before
    // the window can open it.
    m_biblioteca->recarrega();
    m_janela->abrePaleta(QStringLiteral("meia.gpl"));
    mostra();
    QCOMPARE(mostradas(), QStringList{ "meia|danificada" });
    QVERIFY(m_janela->findChild<QLabel *>(QStringLiteral("lblAviso"))->text().contains(QStringLiteral("linha 3")));
    for (const char *botao : { "cmdExcluir", "cmdRenomear", "cmdExportar" })
        QVERIFY2(!m_janela->findChild<QPushButton *>(QString::fromLatin1(botao))->isEnabled(), botao);
    // Ctrl+D starts a palette of its own instead.
    m_janela->setCor(0x0000FF);
    QTest::keyClick(m_janela.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(mostradas(), (QStringList{ "meia|danificada", "Nova paleta|1" }));
    QCOMPARE(conteudo(m_pasta->filePath(QStringLiteral("meia.gpl"))), QByteArray("GIMP Palette\n255 0 0 ok\nverde\n"));
}


// "Extrair de imagem…": the image's colours by share, named, as a palette
// named after the file, undone as one change; what is no image is told.
void tst_JanelaPaletas::extractsAnImageIntoAPalette()
{
    // Five pixels are red, three blue and two green. The unequal shares fix the order of the
    // result, and PNG is lossless, so the hex values come back exactly.
    QImage imagem(10, 1, QImage::Format_RGB32);
    for (int x = 0; x < 10; ++x)
        imagem.setPixel(x, 0, x < 5 ? qRgb(255, 0, 0) : x < 8 ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
    const QString foto = m_pasta->filePath(QStringLiteral("foto.png"));
    QVERIFY(imagem.save(foto));
    const QString texto = m_pasta->filePath(QStringLiteral("texto.png"));
    QFile arquivo(texto);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("#FF8000\n");
    arquivo.close();
    mostra();

    (*m_dialogos)->onGetOpenFileName = escolhe(foto);
    m_janela->findChild<QPushButton *>(QStringLiteral("cmdExtrair"))->click();
    QVERIFY2(m_mensagens->messages.isEmpty(), qPrintable(m_mensagens->messages.value(0).prompt));
    QCOMPARE(mostradas(), QStringList{ "foto|3" });
    QCOMPARE(rotulos(), (QStringList{ "red, #FF0000", "blue, #0000FF", "lime, #00FF00" }));

    (*m_dialogos)->onGetOpenFileName = escolhe(texto);
    m_janela->findChild<QPushButton *>(QStringLiteral("cmdExtrair"))->click();
    QCOMPARE(m_mensagens->messages.size(), 1);
    QVERIFY2(m_mensagens->messages.constFirst().prompt.contains(QStringLiteral("não é uma imagem")),
             qPrintable(m_mensagens->messages.constFirst().prompt));
    // The failed extraction leaves no undo step either: the single Ctrl+Z below takes back the
    // photo's palette.
    QCOMPARE(mostradas(), QStringList{ "foto|3" });

    QTest::keyClick(m_janela.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(mostradas(), QStringList());
}

// The Q_OBJECT class is defined in this source file, so its moc output is included after it.
QTEST_MAIN(tst_JanelaPaletas)
#include "tst_janelapaletas.moc"
