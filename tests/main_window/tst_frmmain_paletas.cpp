#include "bancada.h"

#include "bibliotecapaletas.h"
#include "janelapaletas.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QScopeGuard>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using Cores = QList<qint32>;

namespace {

const QString Absent = QStringLiteral("<absent>");
const QString Exportar = QStringLiteral("Exportar paleta…");
const QString Importar = QStringLiteral("Importar paleta…");

QString texto(const Cores &cores)
{
    QStringList textos;
    for (const qint32 cor : cores)
        textos << QString::number(cor);
    return textos.join(u' ');
}

QString guardado(const QString &key)
{
    return Config::le(key).value_or(Absent);
}

// Sixteen distinct colours, each with its three components different.
Cores dezesseis(qint32 primeira)
{
    Cores cores;
    for (int i = 0; i < dlgapi::CustomColorCount; ++i)
        cores << primeira + 0x010203 * i;
    return cores;
}

using Resposta = std::function<qint32(dlgapi::OPENFILENAME &)>;

// The user chooses `path` in a file dialog and confirms.
Resposta escolhe(const QString &path)
{
    return [path](dlgapi::OPENFILENAME &record) {
        const QByteArray bytes = QDir::toNativeSeparators(path).toUtf8();
        if (quint32(bytes.size()) >= dlgapi::fileBufferBytes(record.nMaxFile))
            return 0;
        std::memcpy(record.lpstrFile, bytes.constData(), size_t(bytes.size()) + 1);
        return 1;
    };
}

// Chooses `item` in the swatch's menu, opened by a right click on the swatch.
bool escolheNoMenu(Bancada &b, const QString &item)
{
    QMenu *menu = b.abreMenu();
    if (!menu)
        return false;
    QAction *action = Bancada::item(menu, item);
    menu->close();
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool exporta(Bancada &b, const QString &path)
{
    b.dialogs->onGetSaveFileName = escolhe(path);
    return escolheNoMenu(b, Exportar);
}

bool importa(Bancada &b, const QString &path)
{
    b.dialogs->onGetOpenFileName = escolhe(path);
    return escolheNoMenu(b, Importar);
}

// What the chooser offers as custom colours at the next pick (cancelled).
Cores oferecidas(Bancada &b)
{
    b.dialogs->onChooseColor = nullptr;
    b.controle<QPushButton>("cmdSeleciona")->click();
    return Cores(b.dialogs->lastCustomColors.begin(), b.dialogs->lastCustomColors.end());
}

bool grava(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray conteudo(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The library as another reader finds it in its folder: "Nome: 3" for
// each palette, and every colour, palette after palette.
std::pair<QStringList, Cores> naBiblioteca()
{
    const BibliotecaPaletas biblioteca;
    QStringList paletas;
    Cores cores;
    for (const PaletaDaBiblioteca &paleta : biblioteca.paletas()) {
        paletas << QStringLiteral("%1: %2").arg(paleta.nome).arg(paleta.quantas());
        cores += paleta.cores.cores;
    }
    return { paletas, cores };
}

QStringList nomesNaPasta(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// An .ase file as design tools write one: each group between its start and
// end blocks, each colour named, the values 32-bit floats, all big-endian.
class Ase
{
public:
    Ase &grupo(const QString &nome)
    {
        bloco(0xC001, nomeUtf16(nome));
        return *this;
    }
    Ase &fimDoGrupo()
    {
        bloco(0xC002, {});
        return *this;
    }
    Ase &cor(const QByteArray &modelo, std::initializer_list<float> valores, const QString &nome = QStringLiteral("c"))
    {
        QByteArray dados = nomeUtf16(nome) + modelo;
        for (const float valor : valores)
            dados += be32(std::bit_cast<quint32>(valor));
        dados += be16(2); // normal
        bloco(0x0001, dados);
        return *this;
    }
    QByteArray bytes() const { return QByteArray("ASEF") + be16(1) + be16(0) + be32(quint32(m_blocos)) + m_corpo; }

private:
    static QByteArray be16(quint16 v)
    {
        QByteArray b(2, '\0');
        qToBigEndian(v, b.data());
        return b;
    }
    static QByteArray be32(quint32 v)
    {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    }
    static QByteArray nomeUtf16(const QString &nome)
    {
        QByteArray b = be16(quint16(nome.size() + 1));
        for (const QChar c : nome)
            b += be16(c.unicode());
        return b + be16(0);
    }
    void bloco(quint16 tipo, const QByteArray &dados)
    {
        m_corpo += be16(tipo) + be32(quint32(dados.size())) + dados;
        ++m_blocos;
    }

    QByteArray m_corpo;
    int m_blocos = 0;
};

QString nativo(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What every test starts from: sixteen custom colours and three recent
// ones stored, and the colour 33023.
const Cores PersonalizadasAntes = dezesseis(0x203040);
const Cores RecentesAntes = { 0x0A0B0C, 0x141618, 0x1E2124 };

void guardaOEstadoInicial()
{
    Config::grava(Chave::CoresPersonalizadas, texto(PersonalizadasAntes));
    Config::grava(Chave::Recentes, texto(RecentesAntes));
    Config::grava(Chave::Cor, QStringLiteral("33023"));
}

const QString Laranja = QStringLiteral("33023 #FF8000 255/255 128/128 0/0");

} // namespace

// The palette files of the window: "Exportar paleta…" and "Importar
// paleta…" in the swatch's menu, through the file dialogs.
class tst_FrmMainPaletas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Config::limpa();
        QDir(BibliotecaPaletas::PastaPadrao()).removeRecursively();
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
    }
    void cleanup()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        m_pasta.reset();
    }

    void dialogsAreTheWindowsWithEveryFormat_data();
    void dialogsAreTheWindowsWithEveryFormat();
    void exportThenImportGivesBothGroupsBack_data();
    void exportThenImportGivesBothGroupsBack();
    void anotherProgramsFileGoesToTheLibrary_data();
    void anotherProgramsFileGoesToTheLibrary();
    void aFirstExportHoldsOnlyWhatTheUserChose();
    void ctrlShiftPOpensPaletasBesideAndAClickApplies();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void importSaysWhatItSkippedOrDropped_data();
    void importSaysWhatItSkippedOrDropped();
    void failedExportLeavesTheOldFileWhole_data();
    void failedExportLeavesTheOldFileWhole();
    void cancelledOrFailedDialogChangesNothing_data();
    void cancelledOrFailedDialogChangesNothing();
    void nextDialogOpensWhereTheLastPaletteWent();
    void windowGoingAwayDuringTheDialog_data();
    void windowGoingAwayDuringTheDialog();

private:
    QString arquivo(const QString &nome) const { return m_pasta->filePath(nome); }

    std::unique_ptr<QTemporaryDir> m_pasta;
};

void tst_FrmMainPaletas::dialogsAreTheWindowsWithEveryFormat_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter"); // "|" for each NUL
    QTest::addColumn<QString>("defaultExt");

    const QString formatos = QStringLiteral("Paleta do GIMP (*.gpl)|*.gpl|Adobe Swatch Exchange (*.ase)|*.ase|"
                                            "Propriedades personalizadas do CSS (*.css)|*.css|"
                                            "Texto, uma cor por linha (*.txt)|*.txt||");
    QTest::newRow("export: the overwrite prompt, gpl unless the filter says otherwise")
        << Exportar << (dlgapi::OFN_HIDEREADONLY | dlgapi::OFN_OVERWRITEPROMPT) << "Exportar paleta" << formatos
        << "gpl";
    QTest::newRow("import: every palette first, the file must exist")
        << Importar << (dlgapi::OFN_EXPLORER | dlgapi::OFN_FILEMUSTEXIST | dlgapi::OFN_HIDEREADONLY)
        << "Importar paleta"
        << "Todas as paletas (*.gpl, *.ase, *.css, *.txt)|*.gpl;*.ase;*.css;*.txt|" + formatos << "";
}

void tst_FrmMainPaletas::dialogsAreTheWindowsWithEveryFormat()
{
    QFETCH(QString, item);
    QFETCH(quint32, flags);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, defaultExt);

    Bancada b;
    QVERIFY(b.abre());
    std::optional<dlgapi::OPENFILENAME> record;
    QString filterSeen, titleSeen, extSeen;
    const Resposta registra = [&](dlgapi::OPENFILENAME &r) {
        record = r;
        const char *end = r.lpstrFilter;
        while (*end || *(end + 1))
            ++end;
        filterSeen = QString::fromUtf8(r.lpstrFilter, end - r.lpstrFilter + 2).replace(u'\0', u'|');
        titleSeen = QString::fromUtf8(r.lpstrTitle);
        extSeen = QString::fromUtf8(r.lpstrDefExt);
        return 0;
    };
    b.dialogs->onGetSaveFileName = registra;
    b.dialogs->onGetOpenFileName = registra;
    QVERIFY(escolheNoMenu(b, item));

    QVERIFY(record);
    QCOMPARE(record->lStructSize, dlgapi::OpenFileNameRecordSize);
    QCOMPARE(Runtime::windowOf(record->hwndOwner), b.form.get());
    QCOMPARE(record->Flags, flags);
    QCOMPARE(record->nFilterIndex, 1);
    QCOMPARE(titleSeen, title);
    QCOMPARE(filterSeen, filter);
    QCOMPARE(extSeen, defaultExt);
}

void tst_FrmMainPaletas::exportThenImportGivesBothGroupsBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("groups"); // false: a .txt keeps the colours, not their groups, and is another palette

    QTest::newRow("gpl") << "paleta.gpl" << true;
    QTest::newRow("ase") << "paleta.ase" << true;
    QTest::newRow("css") << "paleta.css" << true;
    QTest::newRow("extension in capitals") << "PALETA.GPL" << true;
    QTest::newRow("txt") << "paleta.txt" << false;
}

void tst_FrmMainPaletas::exportThenImportGivesBothGroupsBack()
{
    QFETCH(QString, name);
    QFETCH(bool, groups);

    guardaOEstadoInicial();
    const QString path = arquivo(name);
    {
        Bancada b;
        QVERIFY(b.abre());
        QVERIFY(exporta(b, path));
        QCOMPARE(b.dialogs->saveCalls, 1);
        QVERIFY(b.messages.messages.isEmpty());
        QVERIFY(QFileInfo(path).isFile());
    }

    // Another day, after the stored colours were lost.
    Config::limpa();
    Config::grava(Chave::Cor, QStringLiteral("33023"));
    Config::grava(Chave::Recentes, QStringLiteral("255"));
    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    QVERIFY(importa(b, path));

    QVERIFY2(b.messages.messages.isEmpty(), qPrintable(b.messages.messages.value(0).prompt));
    QCOMPARE(guardado(Chave::CoresPersonalizadas), groups ? texto(PersonalizadasAntes) : Absent);
    QCOMPARE(guardado(Chave::Recentes), groups ? texto(RecentesAntes) : QStringLiteral("255"));
    QCOMPARE(naBiblioteca().second, groups ? Cores() : PersonalizadasAntes + RecentesAntes);
    // The colour being worked on stays.
    QCOMPARE(updates.size(), 0);
    QCOMPARE(b.notacoes(), Laranja);
    if (groups)
        QCOMPARE(oferecidas(b), PersonalizadasAntes);
}

void tst_FrmMainPaletas::anotherProgramsFileGoesToTheLibrary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("palettes"); // in the library, by name
    QTest::addColumn<Cores>("colours");        // every colour, palette after palette
    QTest::addColumn<QString>("opened");       // the palette "Paletas" shows

    QByteArray gimp("GIMP Palette\nName: Tango\nColumns: 4\n#\n");
    Cores vinteDoGimp;
    for (int i = 0; i < 29; ++i) {
        const int r = 8 * i, g = 255 - 8 * i, b = 3 * i;
        gimp += QStringLiteral("%1 %2 %3\tTom %4\n").arg(r, 3).arg(g, 3).arg(b, 3).arg(i).toUtf8();
        vinteDoGimp << (r | g << 8 | b << 16);
    }
    QTest::newRow("gpl of twenty-nine: all of them, under its own name")
        << "tango.gpl" << gimp << QStringList{ "Tango: 29" } << vinteDoGimp << "Tango";
    QTest::newRow("css of three in several notations, named by the file")
        << "marca.css"
        << QByteArray(":root {\n  --marca: #FF8000;\n  --fundo: rgb(0, 128, 255);\n  --texto: #102030;\n  --z: 1000;\n}\n"
                      ".botao { color: red; margin: 0; }\n")
        << QStringList{ "marca: 3" } << Cores{ 0x0080FF, 0xFF8000, 0x302010 } << "marca";
    QTest::newRow("ase: a palette for the loose colours and one per group")
        << "marca.ase"
        << Ase().grupo("Marca").cor("RGB ", { 1, 0.5f, 0 }).cor("Gray", { 0 }).fimDoGrupo()
               .cor("RGB ", { 0, 0, 1 })
               .bytes()
        << QStringList{ "marca: 1", "marca — Marca: 2" } << Cores{ 0xFF0000, 0x0080FF, 0x000000 } << "marca";
    // Only exactly our two groups in our order are ours.
    QTest::newRow("gpl with our groups in the other order")
        << "trocada.gpl" << QByteArray("GIMP Palette\n# Recentes\n255 0 0 a\n# Cores personalizadas\n0 255 0 b\n")
        << QStringList{ "trocada: 2" } << Cores{ 0x0000FF, 0x00FF00 } << "trocada";
}

void tst_FrmMainPaletas::anotherProgramsFileGoesToTheLibrary()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, palettes);
    QFETCH(Cores, colours);
    QFETCH(QString, opened);

    guardaOEstadoInicial();
    QVERIFY(grava(arquivo(name), bytes));
    Bancada b;
    QVERIFY(b.abre());
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    QVERIFY(importa(b, arquivo(name)));

    QVERIFY2(b.messages.messages.isEmpty(), qPrintable(b.messages.messages.value(0).prompt));
    QCOMPARE(naBiblioteca(), std::make_pair(palettes, colours));
    // "Paletas" opens on it.
    const auto *janela = b.form->findChild<JanelaPaletas *>();
    QVERIFY(janela);
    QTRY_VERIFY(janela->isVisible());
    const BibliotecaPaletas biblioteca;
    QVERIFY(biblioteca.paleta(janela->paletaAberta()));
    QCOMPARE(biblioteca.paleta(janela->paletaAberta())->nome, opened);
    // What the user had stays.
    QCOMPARE(guardado(Chave::CoresPersonalizadas), texto(PersonalizadasAntes));
    QCOMPARE(guardado(Chave::Recentes), texto(RecentesAntes));
    QCOMPARE(updates.size(), 0);
    QCOMPARE(b.notacoes(), Laranja);
    QCOMPARE(oferecidas(b), PersonalizadasAntes);

    // Imported again, each is a palette of its own name.
    QVERIFY(importa(b, arquivo(name)));
    QCOMPARE(naBiblioteca().first.size(), 2 * palettes.size());
    QVERIFY2(naBiblioteca().first.contains(QString(palettes.constFirst()).replace(u':', QStringLiteral(" (2):"))),
             qPrintable(naBiblioteca().first.join(u',')));
}

void tst_FrmMainPaletas::ctrlShiftPOpensPaletasBesideAndAClickApplies()
{
    guardaOEstadoInicial();
    {
        BibliotecaPaletas biblioteca;
        QVERIFY(biblioteca.adiciona(QStringLiteral("Marca"),
                                    Paletas::Grupo{ QString(), { 0x563412, 0x00A5FF }, { "Azul", "Laranja" } })
                    .erro.isEmpty());
    }
    Bancada b;
    // In a corner of the test's small screen, which leaves room on one side.
    b.form->move(0, 0);
    QVERIFY(b.abre());
    // Nothing of it is made at start-up.
    QCOMPARE(b.form->findChild<JanelaPaletas *>(), nullptr);
    QTest::keyClick(b.caixa(QStringLiteral("txtCor")), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    auto *janela = b.form->findChild<JanelaPaletas *>();
    QVERIFY(janela);
    QVERIFY(QTest::qWaitForWindowExposed(janela));
    QVERIFY(!janela->isModal());
    QVERIFY2(!janela->frameGeometry().intersects(b.form->frameGeometry()),
             qPrintable(QStringLiteral("%1 over %2")
                            .arg(QDebug::toString(janela->frameGeometry()), QDebug::toString(b.form->frameGeometry()))));

    auto *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("grdCores"));
    QSignalSpy updates(b.form.get(), &frmMain::coresAtualizadas);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 0)).center());
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.at(0).at(0).toInt(), 0x00A5FF);
    QCOMPARE(b.caixa(QStringLiteral("txtHex"))->text(), QStringLiteral("#FFA500"));
    QCOMPARE(guardado(Chave::Recentes), texto(Cores{ 0x00A5FF } + RecentesAntes));

    // The menu's "Paletas…" raises the same window.
    QVERIFY(escolheNoMenu(b, QStringLiteral("Paletas…")));
    QCOMPARE(b.form->findChildren<JanelaPaletas *>().size(), 1);
}

void tst_FrmMainPaletas::aFirstExportHoldsOnlyWhatTheUserChose()
{
    // A new profile: the chooser's colours are its own, and one recent colour.
    Config::grava(Chave::Recentes, QStringLiteral("255"));
    Bancada b;
    QVERIFY(b.abre());
    const QString path = arquivo(QStringLiteral("primeira.gpl"));
    QVERIFY(exporta(b, path));
    const Paletas::PaletaLida lida = Paletas::LePaleta(conteudo(path), Paletas::Formato::Gpl);
    QCOMPARE(lida.paleta, Paletas::PaletaDoPrograma({}, { 255 }));

    // A colour the user set in the chooser goes out, the others stay out.
    b.dialogs->onChooseColor = [](dlgapi::CHOOSECOLOR &record) {
        record.lpCustColors[3] = 0x123456;
        return 0;
    };
    b.controle<QPushButton>("cmdSeleciona")->click();
    QVERIFY(exporta(b, path));
    QCOMPARE(Paletas::LePaleta(conteudo(path), Paletas::Formato::Gpl).paleta,
             Paletas::PaletaDoPrograma({ 0x123456 }, { 255 }));
}

void tst_FrmMainPaletas::badFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // "<none>": no file; "<folder>": a folder; "<pipe>": a named pipe
    QTest::addColumn<QString>("message");  // %1: the path

    QTest::newRow("cannot be read: gone") << "sumiu.gpl" << QByteArray("<none>")
                                          << "Não foi possível ler \"%1\": o arquivo não existe.";
    QTest::newRow("cannot be read: a folder") << "pasta.gpl" << QByteArray("<folder>")
                                              << "Não foi possível ler \"%1\": é uma pasta.";
    // Regression: opened, a pipe with no writer held the window.
    QTest::newRow("cannot be read: a named pipe with no writer")
        << "cano.gpl" << QByteArray("<pipe>") << "Não foi possível ler \"%1\": não é um arquivo comum, e sim um pipe nomeado.";
    QTest::newRow("wrong format: no GIMP Palette line")
        << "outra.gpl" << QByteArray("Paleta\n255 0 0 vermelho\n")
        << "Não foi possível importar \"%1\": não é uma paleta do GIMP: a primeira linha não é \"GIMP Palette\" "
           "(linha 1).";
    QTest::newRow("wrong format: an ase cut in its header")
        << "curta.ase" << QByteArray("ASEF\0\1", 6)
        << "Não foi possível importar \"%1\": o arquivo acaba no cabeçalho, que tem 12 bytes (byte 6).";
    QTest::newRow("wrong format: a NUL byte in a text file")
        << "nulo.txt" << QByteArray("#FF0000\n#00\0FF00\n", 17)
        << "Não foi possível importar \"%1\": o arquivo tem um byte nulo: não é texto (linha 2).";
    QTest::newRow("no extension of a palette") << "cores.png" << QByteArray("#FF0000\n")
                                               << "Não foi possível importar \"%1\": o formato da paleta vem da "
                                                  "extensão do nome, que deve ser .gpl, .ase, .css ou .txt.";
    QTest::newRow("no colour in it") << "vazia.txt" << QByteArray("\n  \n")
                                     << "Nenhuma cor foi importada de \"%1\". O arquivo não tem cores.";
    QTest::newRow("only bad entries")
        << "ruins.txt" << QByteArray("verde-lodo\n#GG0000\n")
        << "Nenhuma cor foi importada de \"%1\". 2 entradas foram ignoradas; a primeira: \"verde-lodo\" não é uma "
           "cor (linha 1).";
}

void tst_FrmMainPaletas::badFileChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    guardaOEstadoInicial();
    const QString path = arquivo(name);
    if (bytes == "<folder>")
        QVERIFY(QDir().mkpath(path));
#ifdef Q_OS_UNIX
    else if (bytes == "<pipe>")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
    else if (bytes != "<none>")
        QVERIFY(grava(path, bytes));
    Bancada b;
    QVERIFY(b.abre());
    QVERIFY(importa(b, path));

    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(b.messages.messages[0].prompt, message.arg(nativo(path)));
    QCOMPARE(b.messages.messages[0].style, int(Runtime::vbCritical));
    QCOMPARE(b.messages.messages[0].title, Programa::Titulo);
    QCOMPARE(guardado(Chave::CoresPersonalizadas), texto(PersonalizadasAntes));
    QCOMPARE(guardado(Chave::Recentes), texto(RecentesAntes));
    QCOMPARE(b.notacoes(), Laranja);
    QCOMPARE(oferecidas(b), PersonalizadasAntes);
}

void tst_FrmMainPaletas::importSaysWhatItSkippedOrDropped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Cores>("colours"); // what was imported, in the file's order
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");

    QTest::newRow("two bad entries among good ones")
        << "misturada.txt" << QByteArray("#FF0000\n#GG0000\nazul-petróleo\n#0000FF\n")
        << Cores{ 0x0000FF, 0xFF0000 }
        << "Foram importadas 2 cores de \"%1\". 2 entradas foram ignoradas; a primeira: \"#GG0000\" não é uma cor "
           "(linha 2)."
        << int(Runtime::vbExclamation);
    QTest::newRow("one bad row in a GIMP palette")
        << "cortada.gpl" << QByteArray("GIMP Palette\n255 0 0 a\n255 0\n0 0 255 b\n") << Cores{ 0x0000FF, 0xFF0000 }
        << "Foram importadas 2 cores de \"%1\". 1 entrada foi ignorada: \"255 0\" não é uma cor \"R G B nome\" "
           "(linha 3)."
        << int(Runtime::vbExclamation);
    QTest::newRow("one bad block in an ase, by its byte offset")
        << "modelo.ase" << Ase().cor("XYZ ", { 1, 2, 3 }).cor("RGB ", { 0, 1, 0 }).bytes() << Cores{ 0x00FF00 }
        << "Foi importada 1 cor de \"%1\". 1 entrada foi ignorada: modelo de cor \"XYZ \" desconhecido (byte 12)."
        << int(Runtime::vbExclamation);
    QTest::newRow("alpha dropped; an opaque one loses nothing")
        << "alfa.txt" << QByteArray("#FF000080\n#00FF00FF\n#0000FF\n#12345600\n")
        << Cores{ 0x0000FF, 0x00FF00, 0xFF0000, 0x563412 }
        << "Foram importadas 4 cores de \"%1\". 2 cores perderam a transparência, que o Mirelto não guarda."
        << int(Runtime::vbInformation);
    QTest::newRow("one alpha dropped") << "alfa.css" << QByteArray("--a: #FF000080;\n") << Cores{ 0x0000FF }
                                       << "Foi importada 1 cor de \"%1\". 1 cor perdeu a transparência, que o "
                                          "Mirelto não guarda."
                                       << int(Runtime::vbInformation);
    QTest::newRow("a bad entry and an alpha")
        << "ambos.txt" << QByteArray("#FF000080\nnada\n") << Cores{ 0x0000FF }
        << "Foi importada 1 cor de \"%1\". 1 entrada foi ignorada: \"nada\" não é uma cor (linha 2). 1 cor perdeu a "
           "transparência, que o Mirelto não guarda."
        << int(Runtime::vbExclamation);
}

void tst_FrmMainPaletas::importSaysWhatItSkippedOrDropped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Cores, colours);
    QFETCH(QString, message);
    QFETCH(int, style);

    guardaOEstadoInicial();
    QVERIFY(grava(arquivo(name), bytes));
    Bancada b;
    QVERIFY(b.abre());
    QVERIFY(importa(b, arquivo(name)));

    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(b.messages.messages[0].prompt, message.arg(nativo(arquivo(name))));
    QCOMPARE(b.messages.messages[0].style, style);
    QCOMPARE(naBiblioteca().second, colours);
    QCOMPARE(guardado(Chave::CoresPersonalizadas), texto(PersonalizadasAntes));
    QCOMPARE(guardado(Chave::Recentes), texto(RecentesAntes));
}

void tst_FrmMainPaletas::failedExportLeavesTheOldFileWhole_data()
{
    QTest::addColumn<QString>("name"); // cano.gpl: a named pipe
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("message");

    QTest::newRow("a full disk") << "paleta.gpl" << true
                                 << "Não foi possível gravar \"%1\": falhou a escrita (o disco pode estar cheio); o "
                                    "arquivo ficou como estava.";
    QTest::newRow("a name without a palette's extension")
        << "paleta.png" << false
        << "Não foi possível exportar para \"%1\": o formato da paleta vem da extensão do nome, que deve ser .gpl, "
           ".ase, .css ou .txt.";
    QTest::newRow("a named pipe") << "cano.gpl" << false
                                  << "Não foi possível gravar \"%1\": não é um arquivo comum, e sim um pipe nomeado.";
}

void tst_FrmMainPaletas::failedExportLeavesTheOldFileWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, fullDisk);
    QFETCH(QString, message);

    guardaOEstadoInicial();
    const QString path = arquivo(name);
    const bool pipe = name == u"cano.gpl";
    const QByteArray before("GIMP Palette\n255 128 0\n");
#ifdef Q_OS_UNIX
    if (pipe)
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#else
    if (pipe)
        QSKIP("named pipes are Unix's");
#endif
    if (!pipe)
        QVERIFY(grava(path, before));
    Bancada b;
    QVERIFY(b.abre());
    b.dialogs->onGetSaveFileName = escolhe(path);
#ifdef Q_OS_UNIX
    // A file size limit fails the write as a full disk does, with no disk to fill.
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    });
    if (fullDisk) {
        rlimit small = old;
        small.rlim_cur = 64;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
#else
    if (fullDisk)
        QSKIP("no file size limit to stand for a full disk here");
#endif
    QVERIFY(escolheNoMenu(b, Exportar));
#ifdef Q_OS_UNIX
    setrlimit(RLIMIT_FSIZE, &old);
#endif

    QCOMPARE(b.messages.messages.size(), 1);
    QCOMPARE(b.messages.messages[0].prompt, message.arg(nativo(path)));
    QCOMPARE(b.messages.messages[0].style, int(Runtime::vbCritical));
    if (pipe)
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    else
        QCOMPARE(conteudo(path), before);
    QCOMPARE(nomesNaPasta(m_pasta->path()), QStringList{ name }); // no temporary file left behind
    QCOMPARE(guardado(Chave::CoresPersonalizadas), texto(PersonalizadasAntes));
    QCOMPARE(guardado(Chave::Recentes), texto(RecentesAntes));
}

void tst_FrmMainPaletas::cancelledOrFailedDialogChangesNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<qint32>("extendedError");
    QTest::addColumn<QString>("message"); // empty: none

    QTest::newRow("export cancelled") << Exportar << 0 << "";
    QTest::newRow("import cancelled") << Importar << 0 << "";
    QTest::newRow("export: a path too long for the dialog")
        << Exportar << dlgapi::FNERR_BUFFERTOOSMALL
        << "O caminho escolhido é longo demais para o diálogo de arquivos. Escolha uma pasta ou um nome mais curto.";
    QTest::newRow("import: the dialog could not start") << Importar << dlgapi::CDERR_INITIALIZATION
                                                        << "O diálogo de arquivos não pôde ser aberto (erro 0x0002).";
}

void tst_FrmMainPaletas::cancelledOrFailedDialogChangesNothing()
{
    QFETCH(QString, item);
    QFETCH(qint32, extendedError);
    QFETCH(QString, message);

    guardaOEstadoInicial();
    Bancada b;
    QVERIFY(b.abre());
    b.dialogs->extendedError = extendedError;
    QVERIFY(escolheNoMenu(b, item));

    QCOMPARE(b.dialogs->saveCalls + b.dialogs->openCalls, 1);
    QStringList prompts;
    for (const ShownMessage &shown : std::as_const(b.messages.messages))
        prompts << shown.prompt;
    QCOMPARE(prompts, message.isEmpty() ? QStringList() : QStringList{ message });
    QVERIFY(nomesNaPasta(m_pasta->path()).isEmpty());
    QCOMPARE(guardado(Chave::CoresPersonalizadas), texto(PersonalizadasAntes));
    QCOMPARE(guardado(Chave::Recentes), texto(RecentesAntes));
    QCOMPARE(b.notacoes(), Laranja);
}

void tst_FrmMainPaletas::nextDialogOpensWhereTheLastPaletteWent()
{
    Bancada b;
    QVERIFY(b.abre());
    QStringList folders;
    QList<qint32> filters;
    const auto seen = [&](dlgapi::OPENFILENAME &record) {
        folders << QString::fromUtf8(record.lpstrInitialDir);
        filters << record.nFilterIndex;
    };
    const QString css = arquivo(QStringLiteral("sub/paleta.css"));
    QVERIFY(QDir().mkpath(QFileInfo(css).absolutePath()));
    b.dialogs->onGetSaveFileName = [&](dlgapi::OPENFILENAME &record) {
        seen(record);
        record.nFilterIndex = 3; // the user chose the CSS filter
        return escolhe(css)(record);
    };
    QVERIFY(escolheNoMenu(b, Exportar));
    QVERIFY(escolheNoMenu(b, Exportar));
    b.dialogs->onGetOpenFileName = [&](dlgapi::OPENFILENAME &record) {
        seen(record);
        return 0;
    };
    QVERIFY(escolheNoMenu(b, Importar));

    const QString folder = nativo(QFileInfo(css).absolutePath());
    QCOMPARE(folders, QStringList({ "", folder, folder }));
    QCOMPARE(filters, QList<qint32>({ 1, 3, 1 }));
    QVERIFY(b.messages.messages.isEmpty());
}

void tst_FrmMainPaletas::windowGoingAwayDuringTheDialog_data()
{
    QTest::addColumn<QString>("item");

    QTest::newRow("export") << Exportar;
    QTest::newRow("import") << Importar;
}

void tst_FrmMainPaletas::windowGoingAwayDuringTheDialog()
{
    QFETCH(QString, item);

    guardaOEstadoInicial();
    const QString path = arquivo(QStringLiteral("paleta.txt"));
    QVERIFY(grava(path, "#FF0000\n"));
    Bancada b;
    QVERIFY(b.abre());
    QPointer<frmMain> form = b.form.get();
    const Resposta some = [&](dlgapi::OPENFILENAME &record) {
        b.form.reset();
        return escolhe(path)(record);
    };
    b.dialogs->onGetSaveFileName = some;
    b.dialogs->onGetOpenFileName = some;
    QVERIFY(escolheNoMenu(b, item));

    QVERIFY(form.isNull());
    QVERIFY(b.messages.messages.isEmpty());
    QCOMPARE(conteudo(path), QByteArray("#FF0000\n"));
    QCOMPARE(guardado(Chave::CoresPersonalizadas), texto(PersonalizadasAntes));
    QCOMPARE(guardado(Chave::Recentes), texto(RecentesAntes));
}

MIRELTO_FORM_TEST_MAIN(tst_FrmMainPaletas)
#include "tst_frmmain_paletas.moc"
