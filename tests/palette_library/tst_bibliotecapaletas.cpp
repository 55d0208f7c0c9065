/*
 * Checks the palette library against real folders: what it imports, writes, reads back, refuses
 * and restores. A test gets an empty temporary folder from init(), works on it through a
 * BibliotecaPaletas, and often builds a second one on the same folder, so that the result comes
 * from the disk and not from memory. The helpers turn palettes into one line of text, which lets a
 * whole library be compared at once. Calls that change a palette answer with an optional error, so
 * an empty answer means success, while adding and importing return a result with an erro text.
 */
#include "bibliotecapaletas.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Red is the lowest byte, so 0x0080FF gives #FF8000. Bits above the three colour bytes are
// ignored.
QString hexDe(qint32 cor)
{
    return QString::asprintf("#%02X%02X%02X", cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

// "Nome: #FF8000 Laranja, #000000" for one palette.
QString mostra(const PaletaDaBiblioteca &paleta)
{
    QStringList cores;
    // A colour without a name would leave a space after its hex, which trimmed() takes off:
    // "#202020", not "#202020 ".
    for (qsizetype i = 0; i < paleta.quantas(); ++i)
        cores << (hexDe(paleta.cores.cores.at(i)) + u' ' + paleta.cores.nomeDaCor(i)).trimmed();
    return paleta.nome + QStringLiteral(": ") + cores.join(QStringLiteral(", "));
}

// Keeps the library's own order, so comparing the list checks the sorting too.
QStringList mostra(const BibliotecaPaletas &biblioteca)
{
    QStringList paletas;
    for (const PaletaDaBiblioteca &paleta : biblioteca.paletas())
        paletas << mostra(paleta);
    return paletas;
}

// A fixture that cannot be opened ends the whole run with qFatal: the setup is broken then, and an
// empty result would look like a fault in the reader.
QByteArray fixture(const QString &nome)
{
    QFile arquivo(QStringLiteral(MIRELTO_PALETAS_DE_TESTE "/") + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(nome));
    return arquivo.readAll();
}

// A file that cannot be opened gives a marker text and not empty bytes, so a missing file is not
// mistaken for an empty one.
QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(absent)");
}

// A short write counts as a failure too. The file is closed when the function returns, so the
// library can read it straight away.
bool escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size();
}

// The group's first field stays empty, since adiciona and altera take the palette's name as a
// separate argument. Names may be left out altogether.
Paletas::Grupo grupo(QList<qint32> cores, QStringList nomes = {})
{
    return Paletas::Grupo{ QString(), std::move(cores), std::move(nomes) };
}

} // namespace

class tst_BibliotecaPaletas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void theFolderIsTheUsersData();
    void importsEveryColourWithItsNames_data();
    void importsEveryColourWithItsNames();
    void importingAgainGivesAFreeName();
    void readsBackWhatItWrote();
    void damagedFilesAreListedAndNeverWritten_data();
    void damagedFilesAreListedAndNeverWritten();
    void aRewriteKeepsTheFilesMode();
    void aRemovedPaletteComesBack();
    void refusesMoreColoursThanAPaletteHolds();

private:
    // Owns the current test's folder. Replacing or destroying it deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_pasta;
};

void tst_BibliotecaPaletas::init()
{
    // Runs before every test function and data row, so no palette file carries over and the counts
    // and free names below start from nothing.
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
}

void tst_BibliotecaPaletas::theFolderIsTheUsersData()
{
    // Qt's test mode would answer with a folder of its own and ignore XDG_DATA_HOME.
    QStandardPaths::setTestModeEnabled(false);
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_pasta->path()));
    const QString pasta = BibliotecaPaletas::PastaPadrao();
    // Put back before the comparison, because a failed QCOMPARE returns at once and would leave
    // the variable pointing at the temporary folder.
    qputenv("XDG_DATA_HOME", antes);
    QCOMPARE(pasta, m_pasta->path() + QStringLiteral("/Cromalux/Mirelto/paletas"));
}

void tst_BibliotecaPaletas::importsEveryColourWithItsNames_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Paletas::Formato>("formato");
    QTest::addColumn<QStringList>("paletas");

    // The name has a space, "Tango Palette", where the file name has a hyphen, so it must come
    // from inside the file.
    QTest::newRow("a 29-colour GIMP palette names itself")
        << QStringLiteral("Tango-Palette.gpl") << Paletas::Formato::Gpl
        << QStringList{ QStringLiteral(
               "Tango Palette: #FCE94F Butter 1, #EDD400 Butter 2, #C4A000 Butter 3, #FCAF3E Orange 1, "
               "#F57900 Orange 2, #CE5C00 Orange 3, #E9B96E Chocolate 1, #C17D11 Chocolate 2, #8F5902 Chocolate 3, "
               "#8AE234 Chameleon 1, #73D216 Chameleon 2, #4E9A06 Chameleon 3, #729FCF Sky Blue 1, "
               "#3465A4 Sky Blue 2, #204A87 Sky Blue 3, #AD7FA8 Plum 1, #75507B Plum 2, #5C3566 Plum 3, "
               "#EF2929 Scarlet Red 1, #CC0000 Scarlet Red 2, #A40000 Scarlet Red 3, #EEEEEC Aluminium 1, "
               "#D3D7CF Aluminium 2, #BABDB6 Aluminium 3, #888A85 Aluminium 4, #555753 Aluminium 5, "
               "#2E3436 Aluminium 6, #000000 Black, #FFFFFF White") };
    // Sorted by name: the loose colours' palette, then each group's.
    QTest::newRow("an .ase: the loose colours, and a palette per group")
        << QStringLiteral("marca.ase") << Paletas::Formato::Ase
        << QStringList{ QStringLiteral("marca: #FAFAFA Papel, #202020 Tinta"),
                        QStringLiteral("marca — Primárias: #FF0000 Vermelho, #00FF00 Verde, #0000FF Azul"),
                        QStringLiteral("marca — Tintas: #00FFFF Ciano puro, #000000 Preto") };
    QTest::newRow("a stylesheet: the properties name the colours")
        << QStringLiteral("marca.css") << Paletas::Formato::Css
        << QStringList{ QStringLiteral("marca: #FF8000 laranja-marca, #FAFAFA fundo, #202020 texto") };
    // The last colour has no words after its hex and is kept without a name.
    QTest::newRow("a text file: the words after the hex")
        << QStringLiteral("marca.txt") << Paletas::Formato::Txt
        << QStringList{ QStringLiteral("marca: #FF8000 Laranja da marca, #FAFAFA Fundo, #202020") };
}

void tst_BibliotecaPaletas::importsEveryColourWithItsNames()
{
    QFETCH(QString, arquivo);
    QFETCH(Paletas::Formato, formato);
    QFETCH(QStringList, paletas);

    // This subfolder does not exist yet, so the first import also has to create it.
    BibliotecaPaletas biblioteca(m_pasta->filePath(QStringLiteral("paletas")));
    // The bytes are handed over directly and the path is made up. It serves for the name:
    // "marca.css" gives the palette "marca".
    const BibliotecaPaletas::Importados importados =
        biblioteca.importa(fixture(arquivo), formato, QStringLiteral("/algures/") + arquivo);
    QVERIFY2(importados.erro.isEmpty(), qPrintable(importados.erro));
    // One file per palette: the .ase row has loose colours and two groups, so three files.
    QCOMPARE(importados.arquivos.size(), paletas.size());
    QCOMPARE(mostra(biblioteca), paletas);

    // Each is a GIMP palette in the folder, which another reader opens as it is.
    const BibliotecaPaletas relida(biblioteca.pasta());
    QCOMPARE(mostra(relida), paletas);
    for (const QString &feito : importados.arquivos) {
        const QByteArray bytes = conteudo(relida.pasta() + u'/' + feito);
        QVERIFY2(bytes.startsWith("GIMP Palette\nName: "), bytes.constData());
    }
}

void tst_BibliotecaPaletas::importingAgainGivesAFreeName()
{
    BibliotecaPaletas biblioteca(m_pasta->path());
    for (int i = 0; i < 3; ++i)
        QVERIFY(biblioteca.importa(fixture(QStringLiteral("Tango-Palette.gpl")), Paletas::Formato::Gpl,
                                   QStringLiteral("Tango-Palette.gpl"))
                    .erro.isEmpty());
    QStringList nomes;
    // A set, so two palettes sharing one file would leave fewer than three entries.
    QSet<QString> arquivos;
    for (const PaletaDaBiblioteca &paleta : biblioteca.paletas()) {
        nomes << paleta.nome;
        arquivos << paleta.arquivo;
        QCOMPARE(paleta.quantas(), 29);
    }
    // The first import keeps the plain name, and later ones take the next free number, starting at
    // 2.
    QCOMPARE(nomes, (QStringList{ QStringLiteral("Tango Palette"), QStringLiteral("Tango Palette (2)"),
                                  QStringLiteral("Tango Palette (3)") }));
    QCOMPARE(arquivos.size(), 3);
}

void tst_BibliotecaPaletas::readsBackWhatItWrote()
{
    BibliotecaPaletas biblioteca(m_pasta->path());
    // Covers an accented palette name, a colour without a name, and a colour name holding "#",
    // which must not be read back as the start of a colour.
    const auto feito = biblioteca.adiciona(QStringLiteral("Ação"), grupo({ 0x0080FF, 0, 0xFF0000 },
                                                                          { QStringLiteral("Laranja"), QString(),
                                                                            QStringLiteral("Azul #1") }));
    QVERIFY2(feito.erro.isEmpty(), qPrintable(feito.erro));
    // Renames the palette, swaps the order of the colours and drops one, all in a single change.
    QVERIFY(!biblioteca.altera(feito.arquivo, QStringLiteral("Marca"),
                               grupo({ 0xFF0000, 0x0080FF }, { QStringLiteral("Azul #1"), QStringLiteral("Laranja") })));
    const BibliotecaPaletas relida(m_pasta->path());
    QCOMPARE(mostra(relida), QStringList{ QStringLiteral("Marca: #0000FF Azul #1, #FF8000 Laranja") });
    // The file keeps the name it got when the palette was called "Ação", so an arquivo held by a
    // caller stays good after a rename.
    QCOMPARE(relida.paletas().constFirst().arquivo, feito.arquivo);
}

void tst_BibliotecaPaletas::damagedFilesAreListedAndNeverWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problema");

    QTest::newRow("not a GIMP palette") << QByteArray("#FF8000\n") << QStringLiteral("linha 1");
    QTest::newRow("a row that does not read")
        << QByteArray("GIMP Palette\nName: Meia\n255 0 0 Vermelho\nverde\n") << QStringLiteral("linha 4");
    // The length is given because the constructor would otherwise stop at the NUL: 12 characters,
    // the line break and the NUL make 14.
    QTest::newRow("a NUL byte") << QByteArray("GIMP Palette\n\0", 14) << QStringLiteral("byte nulo");
}

void tst_BibliotecaPaletas::damagedFilesAreListedAndNeverWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problema);

    const QString caminho = m_pasta->filePath(QStringLiteral("meia.gpl"));
    // Written before the library is built, so that it finds the damaged file when it reads the
    // folder.
    QVERIFY(escreve(caminho, bytes));
    BibliotecaPaletas biblioteca(m_pasta->path());
    QCOMPARE(biblioteca.paletas().size(), 1);
    const PaletaDaBiblioteca danificada = biblioteca.paletas().constFirst();
    QVERIFY2(danificada.problema.contains(problema), qPrintable(danificada.problema));
    // The name comes from the file and not from its contents: the second row says "Name: Meia"
    // inside, but the library lists "meia".
    QCOMPARE(danificada.nome, QStringLiteral("meia"));

    const std::optional<QString> recusa = biblioteca.altera(danificada.arquivo, QStringLiteral("Outra"), grupo({ 1 }));
    QVERIFY(recusa);
    QVERIFY2(recusa->contains(QStringLiteral("danificado")), qPrintable(*recusa));
    // A new palette of the same name gets a file of its own.
    const auto nova = biblioteca.adiciona(QStringLiteral("meia"), grupo({ 1 }));
    QVERIFY(nova.erro.isEmpty());
    QVERIFY(nova.arquivo != danificada.arquivo);
    // Checked last, after both the refused change and the new palette, since either could have
    // overwritten the file.
    QCOMPARE(conteudo(caminho), bytes);
}

void tst_BibliotecaPaletas::aRewriteKeepsTheFilesMode()
{
    BibliotecaPaletas biblioteca(m_pasta->path());
    const auto feito = biblioteca.adiciona(QStringLiteral("Privada"), grupo({ 1 }));
    QVERIFY(feito.erro.isEmpty());
    QFile arquivo(m_pasta->filePath(feito.arquivo));
    // Read and write for the owner alone. A rewrite that replaced the file with a fresh one would
    // give it default permissions and could open it to others.
    const QFile::Permissions privada = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(arquivo.setPermissions(privada));
    QVERIFY(!biblioteca.altera(feito.arquivo, QStringLiteral("Privada"), grupo({ 1, 2 })));
    // Qt also reports what the current user may do, in the User flags. They repeat the owner's
    // here, so they are masked out before comparing.
    QCOMPARE(QFile(m_pasta->filePath(feito.arquivo)).permissions() & ~(QFile::ReadUser | QFile::WriteUser), privada);
}

void tst_BibliotecaPaletas::aRemovedPaletteComesBack()
{
    BibliotecaPaletas biblioteca(m_pasta->path());
    const auto feito = biblioteca.adiciona(QStringLiteral("Some"), grupo({ 1, 2 }, { QStringLiteral("um"), QString() }));
    // A copy is taken before the removal, because restaura needs the whole palette after the
    // library has dropped it.
    const PaletaDaBiblioteca removida = *biblioteca.paleta(feito.arquivo);
    const QByteArray bytes = conteudo(m_pasta->filePath(feito.arquivo));
    QVERIFY(!biblioteca.remove(feito.arquivo));
    QVERIFY(!QFile::exists(m_pasta->filePath(feito.arquivo)));
    QVERIFY(biblioteca.paletas().isEmpty());

    const auto volta = biblioteca.restaura(removida);
    QVERIFY(volta.erro.isEmpty());
    // The palette returns under its old file name and with the same bytes, so undoing a removal
    // leaves no trace on the disk.
    QCOMPARE(volta.arquivo, feito.arquivo);
    QCOMPARE(conteudo(m_pasta->filePath(feito.arquivo)), bytes);
}

void tst_BibliotecaPaletas::refusesMoreColoursThanAPaletteHolds()
{
    BibliotecaPaletas biblioteca(m_pasta->path());
    // Exactly at the limit, which must still be accepted. One more colour then makes the list too
    // long.
    QList<qint32> cores(BibliotecaPaletas::MaxCores, 0x123456);
    QVERIFY(biblioteca.adiciona(QStringLiteral("Cheia"), grupo(cores)).erro.isEmpty());
    cores.append(0);
    const auto recusa = biblioteca.adiciona(QStringLiteral("Demais"), grupo(cores));
    // The message has to tell the limit as a number.
    QVERIFY(recusa.erro.contains(QStringLiteral("100000")));
    QCOMPARE(biblioteca.paletas().size(), 1);
    // Read again from the disk, to show that the reader accepts a full palette too and cuts
    // nothing off.
    QCOMPARE(BibliotecaPaletas(m_pasta->path()).paletas().constFirst().quantas(), BibliotecaPaletas::MaxCores);
}

// Starts without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(tst_BibliotecaPaletas)
#include "tst_bibliotecapaletas.moc"
