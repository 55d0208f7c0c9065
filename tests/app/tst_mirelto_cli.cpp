// The built program's command line, each row run as a process: its standard
// output, standard error and exit status.

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The display a run sees.
enum class Tela {
    Nenhuma,   // no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM
    Offscreen, // QT_QPA_PLATFORM=offscreen
    Morta,     // a DISPLAY where no X server answers
};

// A display number where no X server answers.
QString telaMorta()
{
    return QStringLiteral(":%1").arg(5900 + (QCoreApplication::applicationPid() % 90));
}

// Variables a run sees besides those of its Tela, by name.
using Variaveis = QMap<QString, QString>;

// A pattern that matches the text alone.
QString exato(const QByteArray &texto)
{
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(QString::fromUtf8(texto)));
}

const QByteArray Laranja = "decimal: 33023\n"
                           "hex: #FF8000\n"
                           "css: rgb(255, 128, 0)\n"
                           "rgb: 255, 128, 0\n"
                           "vb: &H000080FF&\n"
                           "c: 0x000080FF\n";

const QByteArray CorDoSistema = "decimal: -2147483633\n"
                                "hex: #0F0101\n"
                                "css: rgb(15, 1, 1)\n"
                                "rgb: 15, 1, 1\n"
                                "vb: &H8000000F&\n"
                                "c: 0x8000000F\n";

// The twelve lines that --formato todos writes after the six: the other
// eleven notations, and last the nearest name.
const QByteArray LaranjaNasOutras = "hsl: hsl(30.1, 100%, 50%)\n"
                                    "hsv: hsv(30, 99.9%, 100%)\n"
                                    "hwb: hwb(30.1 0% 0%)\n"
                                    "oklch: oklch(73.3% 0.186 53)\n"
                                    "lab: lab(67.94 45.5 75)\n"
                                    "lch: lch(67.8 87.6 58.7)\n"
                                    "oklab: oklab(73.2% 0.112 0.1483)\n"
                                    "p3: color(display-p3 0.936 0.53 0.199)\n"
                                    "win32: RGB(255, 128, 0)\n"
                                    "dotnet: Color.FromArgb(255, 128, 0)\n"
                                    "delphi: $000080FF\n"
                                    "nome: darkorange\n";

// The contrast of #767676 on white, the lightest grey that passes AA.
const QByteArray CinzaNoBranco = "contraste: 4,54:1\n"
                                 "texto normal AA: passa\n"
                                 "texto normal AAA: não passa\n"
                                 "texto grande AA: passa\n"
                                 "texto grande AAA: passa\n"
                                 "elementos gráficos: passa\n"
                                 "apca: Lc 71,6\n";

// #FF8000 as the deficiencies show it, from Machado, Oliveira and
// Fernandes's matrices.
const QByteArray LaranjaVista = "protanopia: #A69100\n"
                                "deuteranopia: #C4AE00\n"
                                "tritanopia: #FF626D\n"
                                "acromatopsia: #A3A3A3\n";

const QByteArray FF8800 = "decimal: 35071\n"
                          "hex: #FF8800\n"
                          "css: rgb(255, 136, 0)\n"
                          "rgb: 255, 136, 0\n"
                          "vb: &H000088FF&\n"
                          "c: 0x000088FF\n";

// Files a run finds in its folder, by name.
using Arquivos = QMap<QString, QByteArray>;

// What a file must hold after the run; Nenhum: it must not be there.
const QByteArray Nenhum = "(nenhum)";

// .ase bytes as other programs write them, big-endian: the header, then
// blocks of a type and their data.
struct Ase
{
    QByteArray bytes;
    int blocos = 0;

    static QByteArray u16(quint16 v)
    {
        QByteArray b(2, '\0');
        b[0] = char(v >> 8);
        b[1] = char(v & 0xFF);
        return b;
    }
    static QByteArray u32(quint32 v) { return u16(quint16(v >> 16)) + u16(quint16(v)); }
    static QByteArray nome(const QString &texto)
    {
        QByteArray b = u16(quint16(texto.size() + 1));
        for (QChar c : texto)
            b += u16(c.unicode());
        return b + u16(0);
    }
    Ase &bloco(quint16 tipo, const QByteArray &dados)
    {
        bytes += u16(tipo) + u32(quint32(dados.size())) + dados;
        ++blocos;
        return *this;
    }
    Ase &cor(const QString &nomeDaCor, const char *modelo, std::initializer_list<float> valores)
    {
        QByteArray dados = nome(nomeDaCor) + modelo;
        for (float v : valores) {
            quint32 bits = 0;
            std::memcpy(&bits, &v, 4);
            dados += u32(bits);
        }
        return bloco(0x0001, dados + u16(2));
    }
    Ase &grupo(const QString &nomeDoGrupo) { return bloco(0xC001, nome(nomeDoGrupo)); }
    Ase &fimDeGrupo() { return bloco(0xC002, {}); }
    QByteArray arquivo() const { return "ASEF" + u16(1) + u16(0) + u32(quint32(blocos)) + bytes; }
};

// An image's file bytes: vertical bands of flat colour (0xAARRGGBB), each
// as many pixels wide as given, in a format Qt writes.
QByteArray imagem(std::initializer_list<std::pair<QRgb, int>> faixas, const char *formato, int altura = 4)
{
    int largura = 0;
    for (const auto &[cor, colunas] : faixas)
        largura += colunas;
    QImage img(largura, altura, QImage::Format_ARGB32);
    int x = 0;
    for (const auto &[cor, colunas] : faixas) {
        for (int c = 0; c < colunas; ++c, ++x) {
            for (int y = 0; y < altura; ++y)
                img.setPixel(x, y, cor);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, formato);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Tela)
Q_DECLARE_METATYPE(QList<int>)

// What a run gave.
struct Execucao
{
    bool terminou = false; // false: killed after the time limit
    QProcess::ExitStatus fim = QProcess::NormalExit;
    int status = -1;
    QString saida;
    QString erros;

    QString quadro() const
    {
        return QStringLiteral("\n--- status %1\n--- stdout\n%2--- stderr\n%3").arg(status).arg(saida, erros);
    }
};

class tst_MireltoCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void linhaDeComando_data();
    void linhaDeComando();
    void paleta_data();
    void paleta();
    void extrair_data();
    void extrair() { paleta(); }
    void paletaDaEntrada_data();
    void paletaDaEntrada();
    void biblioteca_data();
    void biblioteca();
    void unwritableOutput_data();
    void unwritableOutput();
    void closedStreams_data();
    void closedStreams();
    void closedStreamsTakeNoFile();
    void screenMessages_data();
    void screenMessages();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
    void userLanguage_data();
    void userLanguage();

private:
    // Runs the program; with saidaPara, its standard output goes to that
    // file, with semFim, standard input never ends, with pasta, it runs in
    // that folder, with variaveis it sees those too, and it starts with the
    // descriptors fechados closed.
    Execucao roda(const QStringList &argumentos, const QByteArray &entrada, Tela tela,
                  const QString &saidaPara = QString(), bool semFim = false, const QString &pasta = QString(),
                  const Variaveis &variaveis = {}, const QList<int> &fechados = {});
    // Sets up processo as roda does.
    void prepara(QProcess &processo, Tela tela, const Variaveis &variaveis, const QList<int> &fechados);

    QTemporaryDir m_pasta;
};

void tst_MireltoCli::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    QVERIFY(QFileInfo(QStringLiteral(MIRELTO_EXE)).isExecutable());
    QFile lista(m_pasta.filePath(QStringLiteral("lista.txt")));
    QVERIFY(lista.open(QIODevice::WriteOnly));
    QVERIFY(lista.write("#FF8000\nxyz\n#0000FF\n") > 0);
}

void tst_MireltoCli::linhaDeComando_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<Tela>("tela");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida"); // patterns
    QTest::addColumn<QString>("erros");

    const QString nada = exato("");
    const auto uso = [](const QString &depois) {
        return QStringLiteral("\\AUso: mirelto \\[opções\\] \\[COR\\] \\[FUNDO\\]\n(?s).*") + depois;
    };

    // Help and version: no display, Qt's own words in Portuguese.
    QTest::newRow("help") << QStringList{ "--help" } << QByteArray() << Tela::Nenhuma << 0
                          << uso("Mostra a ajuda nas opções da linha de comando\\..*--capturar.*--formato <NOME>.*"
                                 "--paleta <ARQUIVO>.*--exportar <SAIDA>.*CRLF.*Conta-gotas.*"
                                 "\\.ase  Adobe Swatch Exchange.*\n  3  --capturar cancelado.*"
                                 "mirelto --converter orange.*mirelto --paleta marca\\.ase --exportar marca\\.gpl\n")
                          << nada;
    QTest::newRow("help names the analyses and the nearest name")
        << QStringList{ "--help" } << QByteArray() << Tela::Nenhuma << 0
        << uso("--contraste +Com duas cores, COR e FUNDO.*--visao +Escreve COR.*Com\\s+nome,\\s+escreve o\\s+nome CSS mais\\s+"
               "próximo.*nome não é notação.*mirelto --converter --formato nome 33023 +darkorange.*"
               "mirelto --contraste '#767676' white")
        << nada;
    QTest::newRow("help, short") << QStringList{ "-h" } << QByteArray() << Tela::Nenhuma << 0 << uso("") << nada;
    QTest::newRow("help wins over a bad colour")
        << QStringList{ "xyz", "--help" } << QByteArray() << Tela::Nenhuma << 0 << uso("") << nada;
    QTest::newRow("help-all shows Qt's window options")
        << QStringList{ "--help-all" } << QByteArray() << Tela::Nenhuma << 0 << uso("--platform <nome>") << nada;
    QTest::newRow("version") << QStringList{ "--version" } << QByteArray() << Tela::Nenhuma << 0
                             << exato("Mirelto 1.0.0.10\n") << nada;
    QTest::newRow("version, short") << QStringList{ "-v" } << QByteArray() << Tela::Nenhuma << 0
                                    << exato("Mirelto 1.0.0.10\n") << nada;

    // One colour converted, with no display.
    QTest::newRow("converter") << QStringList{ "--converter", "#FF8000" } << QByteArray() << Tela::Nenhuma << 0
                               << exato(Laranja) << nada;
    QTest::newRow("converter, negative system colour as it stands")
        << QStringList{ "--converter", "-2147483633" } << QByteArray() << Tela::Nenhuma << 0 << exato(CorDoSistema)
        << nada;
    QTest::newRow("converter, VB literal of a system colour")
        << QStringList{ "--converter", "&H8000000F&" } << QByteArray() << Tela::Nenhuma << 0
        << exato(CorDoSistema) << nada;
    QTest::newRow("converter, components unquoted in three words")
        << QStringList{ "--converter", "255,", "128,", "0" } << QByteArray() << Tela::Nenhuma << 0 << exato(Laranja)
        << nada;
    QTest::newRow("converter, blanks around")
        << QStringList{ "--converter", "  rgb(255,128,0) " } << QByteArray() << Tela::Nenhuma << 0
        << exato(Laranja) << nada;
    // The other notations, in and out.
    QTest::newRow("formato todos: eighteen lines, the name last")
        << QStringList{ "--converter", "--formato", "todos", "#FF8000" } << QByteArray() << Tela::Nenhuma << 0
        << exato(Laranja + LaranjaNasOutras) << nada;
    QTest::newRow("formato todos of a system colour: the lines that have a form, and no name")
        << QStringList{ "--converter", "--formato", "TODOS", "$FF00000F" } << QByteArray() << Tela::Nenhuma << 0
        << exato(CorDoSistema + "delphi: $FF00000F\n") << nada;
    QTest::newRow("formato hsl")
        << QStringList{ "--converter", "--formato", "hsl", "#123456" } << QByteArray() << Tela::Nenhuma << 0
        << exato("hsl(210, 65%, 20.4%)\n") << nada;
    QTest::newRow("formato delphi of a system colour")
        << QStringList{ "--converter", "--formato", "delphi", "-2147483633" } << QByteArray() << Tela::Nenhuma << 0
        << exato("$FF00000F\n") << nada;
    QTest::newRow("formato oklch of a system colour has no form")
        << QStringList{ "--converter", "--formato", "oklch", "-2147483633" } << QByteArray() << Tela::Nenhuma << 2
        << nada
        << exato("mirelto: -2147483633 não tem forma em oklch, que só escreve as cores de 0 a 16777215.\n");
    QTest::newRow("formato delphi beyond the colours has no form")
        << QStringList{ "--converter", "--formato", "delphi", "16777216" } << QByteArray() << Tela::Nenhuma << 2
        << nada
        << exato("mirelto: 16777216 não tem forma em delphi, que só escreve as cores de 0 a 16777215 e as do "
                 "sistema.\n");
    QTest::newRow("each new notation read, written as decimal")
        << QStringList{ "--converter", "--formato", "decimal", "-" }
        << QByteArray("hsl(30 100% 50%)\nhsv(30, 100%, 100%)\nhwb(0.5turn 0% 0%)\noklch(62.8% 0.2577 29.23)\n"
                      "RGB(255, 128, 0)\nColor.FromArgb(255, 255, 128, 0)\n$FF00000F\n")
        << Tela::Nenhuma << 0 << exato("33023\n33023\n16776960\n255\n33023\n33023\n-2147483633\n") << nada;
    QTest::newRow("stdin: a colour without the form is refused, the others written")
        << QStringList{ "--converter", "--formato", "win32", "-" } << QByteArray("33023\n&H8000000F&\n#F80\n")
        << Tela::Nenhuma << 2 << exato("RGB(255, 128, 0)\nRGB(255, 136, 0)\n")
        << exato("mirelto: linha 2: -2147483633 não tem forma em win32, que só escreve as cores de 0 a "
                 "16777215.\n");
    QTest::newRow("stdin: formato todos, blocks of eighteen")
        << QStringList{ "--converter", "--formato", "todos", "-" } << QByteArray("33023\n33023\n")
        << Tela::Nenhuma << 0 << exato(Laranja + LaranjaNasOutras + "\n" + Laranja + LaranjaNasOutras) << nada;
    // The nearest CSS name, which only a plain colour has.
    QTest::newRow("formato nome of a named colour") << QStringList{ "--converter", "--formato", "nome", "#FFA500" }
                                                    << QByteArray() << Tela::Nenhuma << 0 << exato("orange\n")
                                                    << nada;
    QTest::newRow("formato nome between names")
        << QStringList{ "--converter", "--formato", "NOME", "33023" } << QByteArray() << Tela::Nenhuma << 0
        << exato("darkorange\n") << nada;
    QTest::newRow("formato nome: of aqua and cyan, the first")
        << QStringList{ "--converter", "--formato", "nome", "#00FFFF" } << QByteArray() << Tela::Nenhuma << 0
        << exato("aqua\n") << nada;
    QTest::newRow("formato nome: of gray and grey, the first")
        << QStringList{ "--converter", "--formato", "nome", "#818181" } << QByteArray() << Tela::Nenhuma << 0
        << exato("gray\n") << nada;
    QTest::newRow("formato nome of a system colour has none")
        << QStringList{ "--converter", "--formato", "nome", "&H8000000F&" } << QByteArray() << Tela::Nenhuma << 2
        << nada << exato("mirelto: -2147483633 não tem forma em nome, que só escreve as cores de 0 a 16777215.\n");
    QTest::newRow("formato nome beyond the colours has none")
        << QStringList{ "--converter", "--formato", "nome", "16777216" } << QByteArray() << Tela::Nenhuma << 2
        << nada << exato("mirelto: 16777216 não tem forma em nome, que só escreve as cores de 0 a 16777215.\n");
    QTest::newRow("stdin: formato nome, a name a line, a value without one refused")
        << QStringList{ "--converter", "--formato", "nome", "-" } << QByteArray("33023\n-1\nwhite\n")
        << Tela::Nenhuma << 2 << exato("darkorange\nwhite\n")
        << exato("mirelto: linha 2: -1 não tem forma em nome, que só escreve as cores de 0 a 16777215.\n");
    QTest::newRow("formato nome with visao")
        << QStringList{ "--visao", "--formato", "nome", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --formato só vale com --converter, --capturar, --paleta ou --extrair.\n");
    QTest::newRow("formato before the colour")
        << QStringList{ "--converter", "--formato", "vb", "33023" } << QByteArray() << Tela::Nenhuma << 0
        << exato("&H000080FF&\n") << nada;
    QTest::newRow("formato after the colour, with =")
        << QStringList{ "--converter", "orange", "--formato=css" } << QByteArray() << Tela::Nenhuma << 0
        << exato("rgb(255, 165, 0)\n") << nada;
    QTest::newRow("formato in upper case")
        << QStringList{ "--converter", "ff8000", "--formato", "HEX" } << QByteArray() << Tela::Nenhuma << 0
        << exato("#FF8000\n") << nada;
    QTest::newRow("formato c of -1")
        << QStringList{ "--converter", "--formato", "c", "-1" } << QByteArray() << Tela::Nenhuma << 0
        << exato("0xFFFFFFFF\n") << nada;
    QTest::newRow("formato decimal after --")
        << QStringList{ "--converter", "--formato", "decimal", "--", "0x8000000F" } << QByteArray() << Tela::Nenhuma
        << 0 << exato("-2147483633\n") << nada;

    // The contrast of two colours and the colour as deficiencies show it,
    // with no display.
    QTest::newRow("contraste") << QStringList{ "--contraste", "#767676", "#FFFFFF" } << QByteArray() << Tela::Nenhuma
                               << 0 << exato(CinzaNoBranco) << nada;
    // The ratio and its verdicts either way round; APCA's Lc has a direction,
    // light text on a dark background negative.
    QTest::newRow("contraste in either order, in any notation; APCA's Lc the other way round")
        << QStringList{ "--contraste", "white", "7763574" } << QByteArray() << Tela::Nenhuma << 0
        << exato(CinzaNoBranco.chopped(QByteArrayView("71,6\n").size()) + "-77,0\n") << nada;
    QTest::newRow("contraste, APCA's worked values: #888888 on white, one decimal rounded")
        << QStringList{ "--contraste", "#888888", "white" } << QByteArray() << Tela::Nenhuma << 0
        << QStringLiteral("\\Acontraste: 3,54:1\n(?s).*\napca: Lc 63,1\nsugestão: #[0-9A-F]{6}\n\\z") << nada;
    QTest::newRow("contraste, APCA's worked values: white on #888888, the sign written")
        << QStringList{ "--contraste", "#FFFFFF", "#888888" } << QByteArray() << Tela::Nenhuma << 0
        << QStringLiteral("\\Acontraste: 3,54:1\n(?s).*\napca: Lc -68,5\nsugestão: #[0-9A-F]{6}\n\\z") << nada;
    QTest::newRow("contraste, a colour on itself: Lc 0,0")
        << QStringList{ "--contraste", "#336699", "#336699" } << QByteArray() << Tela::Nenhuma << 0
        << QStringLiteral("\\Acontraste: 1,00:1\n(?s).*\napca: Lc 0,0\nsugestão: #[0-9A-F]{6}\n\\z") << nada;
    QTest::newRow("contraste of #777777 on white: 4,478 is cut, fails AA, and a suggestion follows")
        << QStringList{ "--contraste", "#777777", "#FFFFFF" } << QByteArray() << Tela::Nenhuma << 0
        << exato("contraste: 4,47:1\n"
                 "texto normal AA: não passa\n"
                 "texto normal AAA: não passa\n"
                 "texto grande AA: passa\n"
                 "texto grande AAA: não passa\n"
                 "elementos gráficos: passa\n"
                 "apca: Lc 71,1\n"
                 "sugestão: #767676\n")
        << nada;
    QTest::newRow("contraste, black on white")
        << QStringList{ "--contraste", "--", "0", "rgb(255, 255, 255)" } << QByteArray() << Tela::Nenhuma << 0
        << exato("contraste: 21,00:1\n"
                 "texto normal AA: passa\n"
                 "texto normal AAA: passa\n"
                 "texto grande AA: passa\n"
                 "texto grande AAA: passa\n"
                 "elementos gráficos: passa\n"
                 "apca: Lc 106,0\n")
        << nada;
    QTest::newRow("contraste of negative decimals, the colours their components show")
        << QStringList{ "--contraste", "-2147483633", "-16777216" } << QByteArray() << Tela::Nenhuma << 0
        << QStringLiteral("\\Acontraste: 1,02:1\n(?s).*\nsugestão: #[0-9A-F]{6}\n\\z") << nada;
    QTest::newRow("contraste, one colour") << QStringList{ "--contraste", "#767676" } << QByteArray() << Tela::Nenhuma
                                           << 2 << nada
                                           << exato("mirelto: --contraste precisa de duas cores, COR e FUNDO; uma "
                                                    "cor com espaços vai entre aspas.\n");
    QTest::newRow("contraste, components unquoted are too many arguments")
        << QStringList{ "--contraste", "255,", "128,", "0", "white" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --contraste precisa de duas cores, COR e FUNDO; uma cor com espaços vai entre aspas.\n");
    QTest::newRow("contraste, components quoted")
        << QStringList{ "--contraste", "118, 118, 118", "255,255,255" } << QByteArray() << Tela::Nenhuma << 0
        << exato(CinzaNoBranco) << nada;
    QTest::newRow("contraste, a colour that is no colour")
        << QStringList{ "--contraste", "laranja", "white" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"laranja\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("contraste, a background that is no colour, quoted as the converter quotes")
        << QStringList{ "--contraste", "white", "x\x1b[2J" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"x\\x1B[2J\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("an empty COR opens no window, display or not")
        << QStringList{ "" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("visao of an empty COR")
        << QStringList{ "--visao", "" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("visao") << QStringList{ "--visao", "#FF8000" } << QByteArray() << Tela::Nenhuma << 0
                           << exato(LaranjaVista) << nada;
    QTest::newRow("visao of -1, the red its components show")
        << QStringList{ "--visao", "-1" } << QByteArray() << Tela::Nenhuma << 0
        << exato("protanopia: #6D5F00\ndeuteranopia: #A39000\ntritanopia: #FF000F\nacromatopsia: #7F7F7F\n")
        << nada;
    QTest::newRow("visao, components unquoted in three words")
        << QStringList{ "--visao", "255,", "128,", "0" } << QByteArray() << Tela::Nenhuma << 0 << exato(LaranjaVista)
        << nada;
    QTest::newRow("visao without a colour") << QStringList{ "--visao" } << QByteArray() << Tela::Nenhuma << 2 << nada
                                            << exato("mirelto: --visao precisa de uma cor.\n");
    QTest::newRow("visao, a colour that is no colour")
        << QStringList{ "--visao", "#12" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"#12\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("two commands") << QStringList{ "--converter", "--visao", "33023" } << QByteArray()
                                  << Tela::Nenhuma << 2 << nada
                                  << exato("mirelto: use --converter ou --visao, não os dois.\n");
    QTest::newRow("a palette and a contrast at once")
        << QStringList{ "--contraste", "0", "1", "--paleta", "a.gpl" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: use --paleta ou --contraste, não os dois.\n");
    QTest::newRow("three commands")
        << QStringList{ "--visao", "--capturar", "--converter", "33023" } << QByteArray() << Tela::Nenhuma << 2
        << nada
        << exato("mirelto: use só um de --converter, --capturar, --paleta, --importar, --paletas, --extrair, --contraste e "
                 "--visao.\n");
    QTest::newRow("formato with contraste")
        << QStringList{ "--contraste", "--formato", "hex", "0", "1" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --formato só vale com --converter, --capturar, --paleta ou --extrair.\n");

    // A negative colour is no option, wherever it stands; the options around
    // it still count, and the positional arguments keep their order.
    QTest::newRow("options after a negative colour")
        << QStringList{ "-2147483633", "--converter", "--formato", "vb" } << QByteArray() << Tela::Nenhuma << 0
        << exato("&H8000000F&\n") << nada;
    QTest::newRow("an option between a negative colour and the end")
        << QStringList{ "--converter", "-5", "--formato", "hex" } << QByteArray() << Tela::Nenhuma << 0
        << exato("#FB0000\n") << nada;
    QTest::newRow("a negative between positional arguments keeps its place")
        << QStringList{ "--converter", "1", "-2", "3" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"1 -2 3\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("a negative before positional arguments keeps its place")
        << QStringList{ "--converter", "-2", "1", "3" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"-2 1 3\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("positional arguments on both sides of --")
        << QStringList{ "--converter", "-1", "--", "2", "--formato" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"-1 2 --formato\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("a value that looks negative is the option's")
        << QStringList{ "--converter", "--formato", "-1", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: formato \"-1\" desconhecido; use decimal, hex, css, rgb, vb, c, hsl, hsv, hwb, oklch, "
                 "lab, lch, oklab, p3, win32, dotnet, delphi, nome ou todos.\n");
    QTest::newRow("formato without its name, after a negative colour")
        << QStringList{ "--converter", "-5", "--formato" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: Faltando valor após '--formato'. Veja mirelto --help.\n");

    // Refusals: a Portuguese message, nothing on standard output.
    QTest::newRow("bad option") << QStringList{ "--cor", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
                                << exato("mirelto: Opção desconhecida 'cor'. Veja mirelto --help.\n");
    QTest::newRow("bad colour")
        << QStringList{ "--converter", "laranja" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"laranja\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("colour beyond 32 bits")
        << QStringList{ "--converter", "4294967296" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"4294967296\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("two components")
        << QStringList{ "--converter", "rgb(256, 0)" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"rgb(256, 0)\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("transparency named, refused")
        << QStringList{ "--converter", "rgba(0, 0, 0, 0.5)" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"rgba(0, 0, 0, 0.5)\" tem transparência (alfa 0,5): o Mirelto guarda apenas cores opacas.\n");
    QTest::newRow("bad formato")
        << QStringList{ "--converter", "--formato", "cmyk", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: formato \"cmyk\" desconhecido; use decimal, hex, css, rgb, vb, c, hsl, hsv, hwb, oklch, "
                 "lab, lch, oklab, p3, win32, dotnet, delphi, nome ou todos.\n");
    QTest::newRow("formato without its name")
        << QStringList{ "--converter", "33023", "--formato" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: Faltando valor após '--formato'. Veja mirelto --help.\n");
    QTest::newRow("formato for the window")
        << QStringList{ "--formato", "hex", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --formato só vale com --converter, --capturar, --paleta ou --extrair.\n");
    QTest::newRow("bad formato for a pick")
        << QStringList{ "--capturar", "--formato", "cmyk" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: formato \"cmyk\" desconhecido; use decimal, hex, css, rgb, vb, c, hsl, hsv, hwb, oklch, "
                 "lab, lch, oklab, p3, win32, dotnet, delphi, nome ou todos.\n");
    QTest::newRow("a pick takes no colour")
        << QStringList{ "--capturar", "#FF8000" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --capturar não recebe cor: a cor vem da tela (\"#FF8000\").\n");
    QTest::newRow("a pick and a conversion at once")
        << QStringList{ "--capturar", "--converter", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: use --converter ou --capturar, não os dois.\n");
    QTest::newRow("a pick and a palette at once")
        << QStringList{ "--paleta", "a.gpl", "--capturar" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: use --capturar ou --paleta, não os dois.\n");
    // What the user gave comes back short and with no control characters,
    // which could upset the terminal.
    QTest::newRow("bad colour with an escape sequence")
        << QStringList{ "--converter", "x\x1b[2J\xc2\x9b" "1m" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"x\\x1B[2J\\x9B1m\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("bad colour of 120,000 characters")
        << QStringList{ "--converter", QString(120000, u'x') } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"" + QByteArray(40, 'x') + "…\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("bad formato with an escape sequence")
        << QStringList{ "--converter", "--formato", "\x1b]0;t\x07", "1" } << QByteArray() << Tela::Nenhuma << 2
        << nada
        << exato("mirelto: formato \"\\x1B]0;t\\x07\" desconhecido; use decimal, hex, css, rgb, vb, c, hsl, hsv, "
                 "hwb, oklch, lab, lch, oklab, p3, win32, dotnet, delphi, nome ou todos.\n");
    QTest::newRow("bad option with an escape sequence")
        << QStringList{ "--\x1b[2J" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: Opção desconhecida '\\x1B[2J'. Veja mirelto --help.\n");
    QTest::newRow("bad options, long")
        << QStringList{ "--" + QString(50, u'a'), "-b" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: Opções desconhecidas: " + QByteArray(40, 'a') + "…. Veja mirelto --help.\n");
    QTest::newRow("converter without a colour")
        << QStringList{ "--converter" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --converter precisa de uma cor, ou de - para ler as cores da entrada padrão.\n");

    // The window: a bad colour opens none, even where one could open.
    QTest::newRow("bad colour for the window")
        << QStringList{ "#12" } << QByteArray() << Tela::Offscreen << 2 << nada
        << exato("mirelto: \"#12\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("bad colour without a display is still a bad colour")
        << QStringList{ "#12" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"#12\" não é uma cor; veja mirelto --help.\n");
    const QString semTela = exato("mirelto: não há tela para a janela (DISPLAY e WAYLAND_DISPLAY estão vazias). "
                                  "Para converter cores sem janela, use mirelto --converter COR.\n");
    QTest::newRow("no display") << QStringList() << QByteArray() << Tela::Nenhuma << 1 << nada << semTela;
    QTest::newRow("no display, a colour given")
        << QStringList{ "#FF8000" } << QByteArray() << Tela::Nenhuma << 1 << nada << semTela;
    QTest::newRow("no display for a pick: no screen to pick from")
        << QStringList{ "--capturar", "--formato", "hex" } << QByteArray() << Tela::Nenhuma << 1 << nada
        << exato("mirelto: não há tela de onde capturar uma cor (DISPLAY e WAYLAND_DISPLAY estão vazias).\n");
    QTest::newRow("a display that does not answer")
        << QStringList() << QByteArray() << Tela::Morta << 1 << nada
        << QStringLiteral("\nmirelto: não foi possível abrir a janela na tela \\(DISPLAY=\":\\d+\"\\)\\. "
                          "Para converter cores sem janela, use mirelto --converter COR\\.\n\\z");
    QTest::newRow("a display that does not answer a pick")
        << QStringList{ "--capturar" } << QByteArray() << Tela::Morta << 1 << nada
        << QStringLiteral("\nmirelto: não foi possível abrir a tela \\(DISPLAY=\":\\d+\"\\) de onde capturar uma "
                          "cor\\.\n\\z");

    // Standard input, one colour a line.
    const QStringList fluxo = { "--converter", "-" };
    QTest::newRow("stdin: blocks with an empty line between")
        << fluxo << QByteArray("33023\n#F80\n") << Tela::Nenhuma << 0 << exato(Laranja + "\n" + FF8800) << nada;
    QTest::newRow("stdin: formato, one value a line")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("33023\norange\n-1\n")
        << Tela::Nenhuma << 0 << exato("#FF8000\n#FFA500\n#FF0000\n") << nada;
    QTest::newRow("stdin: good and bad lines mixed")
        << QStringList{ "--converter", "-", "--formato", "decimal" } << QByteArray("33023\nxyz\n#F80\n256,0,0\n")
        << Tela::Nenhuma << 2 << exato("33023\n35071\n")
        << exato("mirelto: linha 2: \"xyz\" não é uma cor.\nmirelto: linha 4: \"256,0,0\" não é uma cor.\n");
    QTest::newRow("stdin: bad lines leave no empty block")
        << fluxo << QByteArray("xyz\n33023\nxyz\n#F80\nxyz\n") << Tela::Nenhuma << 2
        << exato(Laranja + "\n" + FF8800) << QStringLiteral("\\A(mirelto: linha [135]: \"xyz\" .*\n){3}\\z");
    QTest::newRow("stdin: CRLF")
        << QStringList{ "--converter", "--formato", "c", "-" } << QByteArray("33023\r\n#F80\r\n") << Tela::Nenhuma
        << 0 << exato("0x000080FF\n0x000088FF\n") << nada;
    QTest::newRow("stdin: blank lines skipped, still counted")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("\n  \r\n33023\n\t\nxyz\n")
        << Tela::Nenhuma << 2 << exato("#FF8000\n") << exato("mirelto: linha 5: \"xyz\" não é uma cor.\n");
    QTest::newRow("stdin: last line without its end")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("33023\n#F80") << Tela::Nenhuma << 0
        << exato("#FF8000\n#FF8800\n") << nada;
    QTest::newRow("stdin: empty") << fluxo << QByteArray() << Tela::Nenhuma << 0 << nada << nada;
    QTest::newRow("stdin: byte order mark")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("\xEF\xBB\xBF" "33023\n")
        << Tela::Nenhuma << 0 << exato("#FF8000\n") << nada;
    QTest::newRow("stdin: no-break spaces around")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("\xC2\xA0" "33023\xC2\xA0\n")
        << Tela::Nenhuma << 0 << exato("#FF8000\n") << nada;
    QTest::newRow("stdin: bytes that are no UTF-8")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("\xFF\xFE\n33023\n") << Tela::Nenhuma
        << 2 << exato("#FF8000\n") << QStringLiteral("\\Amirelto: linha 1: \".*\" não é uma cor\\.\n\\z");
    QTest::newRow("stdin: control characters are not echoed")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("a\x1b[2Jb\xe2\x80\xae" "c\n")
        << Tela::Nenhuma << 2 << nada << exato("mirelto: linha 1: \"a\\x1B[2Jb\\x{202E}c\" não é uma cor.\n");
    QTest::newRow("stdin: a long line is cut in its message")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray(100, 'x') + "\n" << Tela::Nenhuma << 2
        << nada << exato("mirelto: linha 1: \"" + QByteArray(40, 'x') + "…\" não é uma cor.\n");
    const QByteArray brancos(5000, ' ');
    QTest::newRow("stdin: 5000 blanks on each side of a colour")
        << QStringList{ "--converter", "--formato", "hex", "-" } << brancos + "33023" + brancos + "\n#F80\n"
        << Tela::Nenhuma << 0 << exato("#FF8000\n#FF8800\n") << nada;
    const QByteArray mebibyte(1 << 20, 'x');
    QTest::newRow("stdin: a line of 1 MiB and a CRLF is read")
        << QStringList{ "--converter", "--formato", "hex", "-" } << "33023\n" + mebibyte + "\r\n#F80\n"
        << Tela::Nenhuma << 2 << exato("#FF8000\n#FF8800\n")
        << exato("mirelto: linha 2: \"" + QByteArray(40, 'x') + "…\" não é uma cor.\n");
    QTest::newRow("stdin: a line over 1 MiB is refused, the next read")
        << QStringList{ "--converter", "--formato", "hex", "-" } << "33023\n" + mebibyte + "x\n#F80\n"
        << Tela::Nenhuma << 2 << exato("#FF8000\n#FF8800\n")
        << exato("mirelto: linha 2: mais de 1048576 bytes, longa demais para ser lida.\n");
    QTest::newRow("stdin: a lone dash after --")
        << QStringList{ "--converter", "--formato", "vb", "--", "-" } << QByteArray("-2147483633\n")
        << Tela::Nenhuma << 0 << exato("&H8000000F&\n") << nada;
}

void tst_MireltoCli::prepara(QProcess &processo, Tela tela, const Variaveis &variaveis, const QList<int> &fechados)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *nome : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY" })
        ambiente.remove(QString::fromLatin1(nome));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), m_pasta.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pasta.path());
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), m_pasta.filePath(QStringLiteral("dados")));
    if (tela == Tela::Offscreen)
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (tela == Tela::Morta)
        ambiente.insert(QStringLiteral("DISPLAY"), telaMorta());
    for (auto i = variaveis.cbegin(); i != variaveis.cend(); ++i)
        ambiente.insert(i.key(), i.value());
    processo.setProcessEnvironment(ambiente);
    // In the child, after QProcess has set up its channels.
    processo.setChildProcessModifier([fechados] {
        for (const int fd : fechados)
            ::close(fd);
    });
}

Execucao tst_MireltoCli::roda(const QStringList &argumentos, const QByteArray &entrada, Tela tela,
                              const QString &saidaPara, bool semFim, const QString &pasta,
                              const Variaveis &variaveis, const QList<int> &fechados)
{
    Execucao execucao;
    QProcess fonte; // the lines of entrada, again and again
    QProcess processo;
    prepara(processo, tela, variaveis, fechados);
    if (!pasta.isEmpty())
        processo.setWorkingDirectory(pasta);
    if (!saidaPara.isEmpty())
        processo.setStandardOutputFile(saidaPara);
    if (semFim) {
        fonte.setStandardOutputProcess(&processo);
        fonte.start(QStringLiteral("yes"), { QString::fromUtf8(entrada).trimmed() });
    }
    processo.start(QStringLiteral(MIRELTO_EXE), argumentos);
    if (!processo.waitForStarted() || (semFim && !fonte.waitForStarted())) {
        execucao.erros = processo.errorString() + u'\n' + fonte.errorString();
        return execucao;
    }
    if (!semFim) {
        processo.write(entrada);
        processo.closeWriteChannel();
    }
    execucao.terminou = processo.waitForFinished(60000);
    if (!execucao.terminou) {
        processo.kill();
        processo.waitForFinished();
    }
    execucao.fim = processo.exitStatus();
    execucao.status = processo.exitCode();
    execucao.saida = QString::fromUtf8(processo.readAllStandardOutput());
    execucao.erros = QString::fromUtf8(processo.readAllStandardError());
    if (semFim) {
        fonte.kill();
        fonte.waitForFinished();
    }
    return execucao;
}

void tst_MireltoCli::linhaDeComando()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, entrada);
    QFETCH(Tela, tela);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erros);

    const Execucao execucao = roda(argumentos, entrada, tela);
    QVERIFY2(execucao.terminou,
             qPrintable(QStringLiteral("the program did not start, or did not end: did it open a window?")
                        + execucao.quadro()));
    QVERIFY2(execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(QRegularExpression(saida).match(execucao.saida).hasMatch(),
             qPrintable(QStringLiteral("stdout") + execucao.quadro()));
    QVERIFY2(QRegularExpression(erros).match(execucao.erros).hasMatch(),
             qPrintable(QStringLiteral("stderr") + execucao.quadro()));
    QVERIFY2(execucao.status == status, qPrintable(QStringLiteral("status") + execucao.quadro()));
}

void tst_MireltoCli::paleta_data()
{
    QTest::addColumn<Arquivos>("arquivos");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida"); // patterns
    QTest::addColumn<QString>("erros");
    QTest::addColumn<QString>("gravado");    // a file to look at after the run; empty: none
    QTest::addColumn<QByteArray>("conteudo"); // what it must hold, or Nenhum

    const QString nada = exato("");
    const QByteArray gimp("GIMP Palette\nName: Tango\nColumns: 3\n#\n252 233  79\tButter 1\n  0   0   0\tUntitled\n");
    const QByteArray lista("#FF8000\nxyz\n\n0000ff\n#GG0000\n");
    const QByteArray ase = Ase()
                               .grupo("Marca")
                               .cor("Laranja", "RGB ", { 1.0f, 0.5f, 0.0f })
                               .cor("Cinza", "Gray", { 0.5f })
                               .fimDeGrupo()
                               .cor("Tinta", "CMYK", { 0.0f, 0.0f, 1.0f, 0.0f })
                               .cor("Vermelho", "LAB ", { 0.542917f, 80.8125f, 69.8851f })
                               .arquivo();
    const QByteArray aseRuim = Ase()
                                   .cor("a", "RGB ", { 0.0f, 0.0f, 1.0f })
                                   .cor("b", "XYZW", { 1.0f })
                                   .cor("c", "Gray", { 1.0f })
                                   .arquivo();
    const QByteArray antes("o que o arquivo tinha\n");

    // The colours on standard output, with no display.
    QTest::newRow("palette: gpl as GIMP writes it, in hex")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--paleta", "tango.gpl" } << 0
        << exato("#FCE94F\n#000000\n") << nada << QString() << QByteArray();
    QTest::newRow("palette: formato vb, extension in upper case")
        << Arquivos{ { "TANGO.GPL", gimp } } << QStringList{ "--formato", "vb", "--paleta", "TANGO.GPL" } << 0
        << exato("&H004FE9FC&\n&H00000000&\n") << nada << QString() << QByteArray();
    QTest::newRow("palette: formato hsl and todos, as the converter writes them")
        << Arquivos{ { "duas.txt", "#FF8000\nrebeccapurple\n" } }
        << QStringList{ "--paleta", "duas.txt", "--formato", "hsl" } << 0
        << exato("hsl(30.1, 100%, 50%)\nhsl(270, 50%, 40%)\n") << nada << QString() << QByteArray();
    QTest::newRow("palette: formato nome")
        << Arquivos{ { "duas.txt", "#FF8000\nrebeccapurple\n" } }
        << QStringList{ "--paleta", "duas.txt", "--formato", "nome" } << 0 << exato("darkorange\nrebeccapurple\n")
        << nada << QString() << QByteArray();
    QTest::newRow("palette: formato todos, a block a colour")
        << Arquivos{ { "uma.txt", "#FF8000\n#000000\n" } }
        << QStringList{ "--paleta", "uma.txt", "--formato", "todos" } << 0
        << exato("decimal: 33023\n"
                 "hex: #FF8000\n"
                 "css: rgb(255, 128, 0)\n"
                 "rgb: 255, 128, 0\n"
                 "vb: &H000080FF&\n"
                 "c: 0x000080FF\n"
                 "hsl: hsl(30.1, 100%, 50%)\n"
                 "hsv: hsv(30, 99.9%, 100%)\n"
                 "hwb: hwb(30.1 0% 0%)\n"
                 "oklch: oklch(73.3% 0.186 53)\n"
                 "lab: lab(67.94 45.5 75)\n"
                 "lch: lch(67.8 87.6 58.7)\n"
                 "oklab: oklab(73.2% 0.112 0.1483)\n"
                 "p3: color(display-p3 0.936 0.53 0.199)\n"
                 "win32: RGB(255, 128, 0)\n"
                 "dotnet: Color.FromArgb(255, 128, 0)\n"
                 "delphi: $000080FF\n"
                 "nome: darkorange\n"
                 "\n"
                 "decimal: 0\n"
                 "hex: #000000\n"
                 "css: rgb(0, 0, 0)\n"
                 "rgb: 0, 0, 0\n"
                 "vb: &H00000000&\n"
                 "c: 0x00000000\n"
                 "hsl: hsl(0, 0%, 0%)\n"
                 "hsv: hsv(0, 0%, 0%)\n"
                 "hwb: hwb(0 0% 100%)\n"
                 "oklch: oklch(0% 0 0)\n"
                 "lab: lab(0 0 0)\n"
                 "lch: lch(0 0 0)\n"
                 "oklab: oklab(0% 0 0)\n"
                 "p3: color(display-p3 0 0 0)\n"
                 "win32: RGB(0, 0, 0)\n"
                 "dotnet: Color.FromArgb(0, 0, 0)\n"
                 "delphi: $00000000\n"
                 "nome: black\n")
        << nada << QString() << QByteArray();
    QTest::newRow("palette: ase of another program, four models, in file order")
        << Arquivos{ { "marca.ase", ase } } << QStringList{ "--paleta", "marca.ase" } << 0
        << exato("#FF8000\n#808080\n#FFFF00\n#FF0000\n") << nada << QString() << QByteArray();
    QTest::newRow("palette: css tokens, formato decimal")
        << Arquivos{ { "tokens.css", ":root {\n  --a: #ff8000; /* laranja */\n  color: red;\n  --b: rgb(0, 0, 255);\n}\n" } }
        << QStringList{ "--paleta", "tokens.css", "--formato", "decimal" } << 0 << exato("33023\n16711680\n")
        << nada << QString() << QByteArray();
    QTest::newRow("palette: a framework's stylesheet, its numbers no colours and no error")
        << Arquivos{ { "tema.css", ":root {\n  --bs-blue: #0d6efd;\n  --bs-dropdown-zindex: 1000;\n"
                                   "  --primary: 222.2 47.4% 11.2%;\n  --font-weight-bold: 700;\n  --x: var(--bs-blue);\n"
                                   "  --ring: rgba(13, 110, 253, 0.25);\n}\n.dark { --bs-blue: oklch(1 0 0); }\n" } }
        << QStringList{ "--paleta", "tema.css" } << 0 << exato("#0D6EFD\n#0D6EFD\n#FFFFFF\n")
        << exato("mirelto: tema.css: 1 cor perdeu a transparência, que uma paleta não guarda.\n") << QString()
        << QByteArray();
    QTest::newRow("palette: alpha dropped, and said")
        << Arquivos{ { "a.txt", "#FF800080\n#0000FF\n" } } << QStringList{ "--paleta", "a.txt" } << 0
        << exato("#FF8000\n#0000FF\n")
        << exato("mirelto: a.txt: 1 cor perdeu a transparência, que uma paleta não guarda.\n") << QString()
        << QByteArray();

    // Bad entries: the good ones written, each bad one named, status 2.
    QTest::newRow("palette: bad lines named with their numbers")
        << Arquivos{ { "lista.txt", lista } } << QStringList{ "--paleta", "lista.txt" } << 2
        << exato("#FF8000\n#0000FF\n")
        << exato("mirelto: lista.txt: linha 2: \"xyz\" não é uma cor.\n"
                 "mirelto: lista.txt: linha 5: \"#GG0000\" não é uma cor.\n")
        << QString() << QByteArray();
    QTest::newRow("palette: a bad ase entry named with its byte offset")
        << Arquivos{ { "ruim.ase", aseRuim } } << QStringList{ "--paleta", "ruim.ase" } << 2
        << exato("#0000FF\n#FFFFFF\n") << exato("mirelto: ruim.ase: byte 42: modelo de cor \"XYZW\" desconhecido.\n")
        << QString() << QByteArray();

    // Files that cannot be read: a message, nothing on standard output.
    QTest::newRow("palette: no such file")
        << Arquivos() << QStringList{ "--paleta", "nenhum.gpl" } << 2 << nada
        << exato("mirelto: não foi possível ler \"nenhum.gpl\": o arquivo não existe.\n") << QString() << QByteArray();
    QTest::newRow("palette: a name with a terminal's escape, shown as a code")
        << Arquivos() << QStringList{ "--paleta", "x\x1b[31m.gpl" } << 2 << nada
        << exato("mirelto: não foi possível ler \"x\\x1B[31m.gpl\": o arquivo não existe.\n") << QString()
        << QByteArray();
    QTest::newRow("palette: not a GIMP palette")
        << Arquivos{ { "falsa.gpl", "Name: x\n255 0 0\n" } } << QStringList{ "--paleta", "falsa.gpl" } << 2 << nada
        << exato("mirelto: falsa.gpl: linha 1: não é uma paleta do GIMP: a primeira linha não é \"GIMP Palette\".\n")
        << QString() << QByteArray();
    QTest::newRow("palette: an ase header cut short")
        << Arquivos{ { "curta.ase", QByteArray("ASEF\0\1", 6) } } << QStringList{ "--paleta", "curta.ase" } << 2
        << nada << exato("mirelto: curta.ase: byte 6: o arquivo acaba no cabeçalho, que tem 12 bytes.\n")
        << QString() << QByteArray();
    QTest::newRow("palette: unknown extension")
        << Arquivos{ { "cores.aco", gimp } } << QStringList{ "--paleta", "cores.aco" } << 2 << nada
        << exato("mirelto: o formato de \"cores.aco\" vem da extensão: use .gpl, .ase, .css ou .txt.\n") << QString()
        << QByteArray();

    // Exported: one group, in the format of SAIDA's extension, with the
    // names of the colours and of the palette.
    QTest::newRow("export: gpl to css, the names as properties")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--paleta", "tango.gpl", "--exportar", "tango.css" } << 0
        << nada << nada << "tango.css"
        << QByteArray("/* Tango */\n:root {\n  --butter-1: #FCE94F;\n  --untitled: #000000;\n}\n");
    QTest::newRow("export: gpl to txt, hex then name")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--paleta", "tango.gpl", "--exportar", "tango.txt" } << 0
        << nada << nada << "tango.txt" << QByteArray("#FCE94F Butter 1\n#000000 Untitled\n");
    QTest::newRow("export: ase groups to gpl, over an old file, named by the file")
        << Arquivos{ { "marca.ase", ase }, { "marca.gpl", antes } }
        << QStringList{ "--paleta", "marca.ase", "--exportar", "marca.gpl" } << 0 << nada << nada << "marca.gpl"
        << QByteArray("GIMP Palette\nName: marca\nColumns: 8\n#\n255 128   0\tLaranja\n128 128 128\tCinza\n"
                      "255 255   0\tTinta\n255   0   0\tVermelho\n");
    QTest::newRow("export: txt to ase, no groups")
        << Arquivos{ { "a.txt", "#FF8000\n" } } << QStringList{ "--paleta", "a.txt", "--exportar", "a.ase" } << 0
        << nada << nada << "a.ase"
        << Ase().bloco(0x0001, Ase::nome("#FF8000") + "RGB " + QByteArray::fromHex("3f800000 3f008081 00000000 0002"))
               .arquivo();
    QTest::newRow("export: bad entries, the good ones written")
        << Arquivos{ { "lista.txt", lista } } << QStringList{ "--paleta", "lista.txt", "--exportar", "boa.txt" } << 2
        << nada
        << exato("mirelto: lista.txt: linha 2: \"xyz\" não é uma cor.\n"
                 "mirelto: lista.txt: linha 5: \"#GG0000\" não é uma cor.\n")
        << "boa.txt" << QByteArray("#FF8000\n#0000FF\n");
    QTest::newRow("export: a file that cannot be read leaves SAIDA as it was")
        << Arquivos{ { "saida.txt", antes } } << QStringList{ "--paleta", "nenhum.gpl", "--exportar", "saida.txt" }
        << 2 << nada << exato("mirelto: não foi possível ler \"nenhum.gpl\": o arquivo não existe.\n") << "saida.txt"
        << antes;
    QTest::newRow("export: unknown extension for SAIDA")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--paleta", "tango.gpl", "--exportar", "tango.png" } << 2
        << nada << exato("mirelto: o formato de \"tango.png\" vem da extensão: use .gpl, .ase, .css ou .txt.\n")
        << "tango.png" << Nenhum;
    QTest::newRow("export: SAIDA without an extension")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--paleta", "tango.gpl", "--exportar", "tango" } << 2
        << nada << exato("mirelto: o formato de \"tango\" vem da extensão: use .gpl, .ase, .css ou .txt.\n") << "tango"
        << Nenhum;
    // 1,700,000 colours: 13.6 MB as .txt, 71.4 MB as .ase, more than is read.
    QTest::newRow("export: a palette larger than is read back is not written")
        << Arquivos{ { "muitas.txt", QByteArray("#FF8000\n").repeated(1700000) }, { "muitas.ase", antes } }
        << QStringList{ "--paleta", "muitas.txt", "--exportar", "muitas.ase" } << 1 << nada
        << exato("mirelto: não foi possível gravar \"muitas.ase\": com 1700000 cores, o arquivo passaria de 64 MiB, "
                 "o maior que se lê de volta.\n")
        << "muitas.ase" << antes;
    QTest::newRow("export: SAIDA in a folder that does not exist")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--paleta", "tango.gpl", "--exportar", "falta/t.txt" } << 1
        << nada << QStringLiteral("\\Amirelto: não foi possível gravar \"falta/t.txt\": a pasta \".*falta\" não existe\\.\n\\z")
        << "falta/t.txt" << Nenhum;

    // Options that do not go together.
    QTest::newRow("palette: formato with exportar")
        << Arquivos{ { "tango.gpl", gimp } }
        << QStringList{ "--paleta", "tango.gpl", "--exportar", "t.txt", "--formato", "hex" } << 2 << nada
        << exato("mirelto: --formato não vale com --exportar: o formato de SAIDA vem da extensão.\n") << "t.txt"
        << Nenhum;
    QTest::newRow("palette: exportar without paleta")
        << Arquivos() << QStringList{ "--exportar", "t.txt" } << 2 << nada
        << exato("mirelto: --exportar só vale com --paleta ou --extrair.\n") << QString() << QByteArray();
    QTest::newRow("palette: a colour as well")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--paleta", "tango.gpl", "orange" } << 2 << nada
        << exato("mirelto: --paleta lê as cores do arquivo e não leva COR: \"orange\" sobra.\n") << QString()
        << QByteArray();
    QTest::newRow("palette: and converter")
        << Arquivos{ { "tango.gpl", gimp } } << QStringList{ "--converter", "1", "--paleta", "tango.gpl" } << 2 << nada
        << exato("mirelto: use --converter ou --paleta, não os dois.\n") << QString() << QByteArray();
    QTest::newRow("palette: without its file")
        << Arquivos() << QStringList{ "--paleta" } << 2 << nada
        << exato("mirelto: Faltando valor após '--paleta'. Veja mirelto --help.\n") << QString() << QByteArray();
    QTest::newRow("palette: a file name that looks like an option is the option's")
        << Arquivos{ { "-x.txt", "#FF8000\n" } } << QStringList{ "--paleta", "-x.txt" } << 0 << exato("#FF8000\n")
        << nada << QString() << QByteArray();
}

void tst_MireltoCli::paleta()
{
    QFETCH(Arquivos, arquivos);
    QFETCH(QStringList, argumentos);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erros);
    QFETCH(QString, gravado);
    QFETCH(QByteArray, conteudo);

    QTemporaryDir pasta(m_pasta.filePath(QStringLiteral("paleta-XXXXXX")));
    QVERIFY(pasta.isValid());
    for (auto i = arquivos.cbegin(); i != arquivos.cend(); ++i) {
        QFile arquivo(pasta.filePath(i.key()));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        QCOMPARE(arquivo.write(i.value()), i.value().size());
    }

    const Execucao execucao = roda(argumentos, QByteArray(), Tela::Nenhuma, QString(), false, pasta.path());
    QVERIFY2(execucao.terminou && execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(QRegularExpression(saida).match(execucao.saida).hasMatch(),
             qPrintable(QStringLiteral("stdout") + execucao.quadro()));
    QVERIFY2(QRegularExpression(erros).match(execucao.erros).hasMatch(),
             qPrintable(QStringLiteral("stderr") + execucao.quadro()));
    QVERIFY2(execucao.status == status, qPrintable(QStringLiteral("status") + execucao.quadro()));
    if (!gravado.isEmpty()) {
        QFile arquivo(pasta.filePath(gravado));
        QCOMPARE(arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : Nenhum, conteudo);
    }
    // Nothing but what the row made and what it wrote.
    QStringList esperados = arquivos.keys();
    if (!gravado.isEmpty() && conteudo != Nenhum && !esperados.contains(gravado))
        esperados << gravado;
    esperados.sort();
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), esperados);
}

// --extrair: an image's main colours, run as --paleta's rows are.
void tst_MireltoCli::extrair_data()
{
    QTest::addColumn<Arquivos>("arquivos");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida"); // patterns
    QTest::addColumn<QString>("erros");
    QTest::addColumn<QString>("gravado");    // a file to look at after the run; empty: none
    QTest::addColumn<QByteArray>("conteudo"); // what it must hold, or Nenhum

    const QString nada = exato("");
    // Red over half, blue over three tenths, lime over a fifth.
    const QByteArray tres = imagem({ { 0xFF0000FF, 3 }, { 0xFFFF0000, 5 }, { 0xFF00FF00, 2 } }, "PNG");
    const QByteArray antes("o que o arquivo tinha\n");
    // A GIF of 3 red columns and 1 blue one, as an image editor writes it
    // (Qt writes none).
    const QByteArray gif = QByteArray::fromHex("47494638396104000200f00000ff00000000ff21f90400000000002c00000000040002"
                                               "0000020484631005003b");
    QByteArray gradiente;
    {
        QImage img(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x)
                img.setPixel(x, y, qRgb(x * 4, y * 4, 128));
        }
        QBuffer buffer(&gradiente);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
    }

    // The colours, largest share first, in hex or --formato's notation.
    QTest::newRow("extract: png of three flat colours, exactly those")
        << Arquivos{ { "tres.png", tres } } << QStringList{ "--extrair", "tres.png" } << 0
        << exato("#FF0000\n#0000FF\n#00FF00\n") << nada << QString() << QByteArray();
    QTest::newRow("extract: three asked of three, formato nome")
        << Arquivos{ { "tres.png", tres } } << QStringList{ "--extrair", "tres.png", "--cores", "3", "--formato", "nome" }
        << 0 << exato("red\nblue\nlime\n") << nada << QString() << QByteArray();
    QTest::newRow("extract: two asked of a gradient")
        << Arquivos{ { "g.png", gradiente } } << QStringList{ "--extrair", "g.png", "--cores", "2" } << 0
        << QStringLiteral("\\A#[0-9A-F]{6}\n#[0-9A-F]{6}\n\\z") << nada << QString() << QByteArray();
    QTest::newRow("extract: transparent pixels left out")
        << Arquivos{ { "a.png", imagem({ { 0x00FF0000, 9 }, { 0xFF123456, 1 } }, "PNG") } }
        << QStringList{ "--extrair", "a.png", "--formato", "decimal" } << 0 << exato("5649426\n") << nada
        << QString() << QByteArray();
    QTest::newRow("extract: gif") << Arquivos{ { "t.gif", gif } } << QStringList{ "--extrair", "t.gif" } << 0
                                  << exato("#FF0000\n#0000FF\n") << nada << QString() << QByteArray();
    QTest::newRow("extract: bmp")
        << Arquivos{ { "t.bmp", imagem({ { 0xFF808080, 1 }, { 0xFFFF8000, 2 } }, "BMP") } }
        << QStringList{ "--extrair", "t.bmp" } << 0 << exato("#FF8000\n#808080\n") << nada << QString()
        << QByteArray();
    // JPEG shifts flat colours by a step or so; a grey stays.
    QTest::newRow("extract: jpeg, and the bytes decide, not the name")
        << Arquivos{ { "foto.png", imagem({ { 0xFF808080, 16 } }, "JPEG", 16) } }
        << QStringList{ "--extrair", "foto.png" } << 0 << exato("#808080\n") << nada << QString() << QByteArray();

    // Exported: one group, in the format of SAIDA's extension.
    QTest::newRow("export: extracted to txt")
        << Arquivos{ { "tres.png", tres } } << QStringList{ "--extrair", "tres.png", "--exportar", "tres.txt" } << 0
        << nada << nada << "tres.txt" << QByteArray("#FF0000 red\n#0000FF blue\n#00FF00 lime\n");
    QTest::newRow("export: extracted to css, over an old file")
        << Arquivos{ { "tres.png", tres }, { "tres.css", antes } }
        << QStringList{ "--extrair", "tres.png", "--cores", "8", "--exportar", "tres.css" } << 0 << nada << nada
        << "tres.css" << QByteArray("/* tres */\n:root {\n  --red: #FF0000;\n  --blue: #0000FF;\n  --lime: #00FF00;\n}\n");
    QTest::newRow("export: an image that cannot be read leaves SAIDA as it was")
        << Arquivos{ { "nada.png", "não é imagem" }, { "saida.gpl", antes } }
        << QStringList{ "--extrair", "nada.png", "--exportar", "saida.gpl" } << 2 << nada
        << QStringLiteral(".*\"nada\\.png\".*") << "saida.gpl" << antes;

    // What cannot be read: a message that names the file, nothing written.
    QTest::newRow("extract: no such file")
        << Arquivos() << QStringList{ "--extrair", "nenhuma.png" } << 2 << nada
        << exato("mirelto: não foi possível ler \"nenhuma.png\": o arquivo não existe.\n") << QString() << QByteArray();
    QTest::newRow("extract: no image")
        << Arquivos{ { "lista.png", "#FF8000\n" } } << QStringList{ "--extrair", "lista.png" } << 2 << nada
        << exato("mirelto: \"lista.png\": não é uma imagem que se possa ler (PNG, JPEG, GIF, BMP ou outro formato que "
                 "os plugins de imagem do Qt leiam).\n")
        << QString() << QByteArray();
    QTest::newRow("extract: an image cut short")
        << Arquivos{ { "cortada.png", tres.first(tres.size() / 2) } } << QStringList{ "--extrair", "cortada.png" } << 2
        << nada << QStringLiteral("\\Amirelto: \"cortada\\.png\": não é uma imagem que se possa ler .*\n\\z")
        << QString() << QByteArray();
    // A black pixel as a lossless WebP: read where the plugin is installed,
    // and where it is not, the message names what is missing.
    const QByteArray webp = QByteArray::fromHex("524946461a000000574542505650384c0e0000002f00000000071011fd0f4444ff03");
    const bool comWebP = QImageReader::supportedImageFormats().contains("webp");
    QTest::newRow("extract: webp, its plugin named where it is missing")
        << Arquivos{ { "a.webp", webp } } << QStringList{ "--extrair", "a.webp" } << (comWebP ? 0 : 2)
        << (comWebP ? exato("#000000\n") : nada)
        << (comWebP ? nada
                    : exato("mirelto: \"a.webp\": é uma imagem WebP, e falta o plugin de formatos de imagem do Qt "
                            "que a lê (no Debian, o pacote qt6-image-formats-plugins).\n"))
        << QString() << QByteArray();
    QTest::newRow("extract: every pixel transparent")
        << Arquivos{ { "vazia.png", imagem({ { 0x00000000, 4 } }, "PNG") } } << QStringList{ "--extrair", "vazia.png" }
        << 2 << nada << exato("mirelto: \"vazia.png\": a imagem é toda transparente: não há cor a extrair.\n")
        << QString() << QByteArray();

    // What is refused before any file is opened.
    const auto foraDaFaixa = [](const char *n) {
        return exato(QStringLiteral("mirelto: --cores vai de 2 a 32, e \"%1\" não está aí.\n").arg(n).toUtf8());
    };
    QTest::newRow("extract: one colour asked") << Arquivos{ { "tres.png", tres } }
                                               << QStringList{ "--extrair", "tres.png", "--cores", "1" } << 2 << nada
                                               << foraDaFaixa("1") << QString() << QByteArray();
    QTest::newRow("extract: thirty-three asked") << Arquivos{ { "tres.png", tres } }
                                                 << QStringList{ "--extrair", "tres.png", "--cores", "33" } << 2
                                                 << nada << foraDaFaixa("33") << QString() << QByteArray();
    QTest::newRow("extract: a count that is no number") << Arquivos{ { "tres.png", tres } }
                                                        << QStringList{ "--extrair", "tres.png", "--cores", "oito" }
                                                        << 2 << nada << foraDaFaixa("oito") << QString() << QByteArray();
    QTest::newRow("extract: cores without extrair")
        << Arquivos() << QStringList{ "--paleta", "x.gpl", "--cores", "4" } << 2 << nada
        << exato("mirelto: --cores só vale com --extrair.\n") << QString() << QByteArray();
    QTest::newRow("extract: a colour as well")
        << Arquivos{ { "tres.png", tres } } << QStringList{ "--extrair", "tres.png", "orange" } << 2 << nada
        << exato("mirelto: --extrair lê as cores da imagem e não leva COR: \"orange\" sobra.\n") << QString()
        << QByteArray();
    QTest::newRow("extract: and paleta")
        << Arquivos() << QStringList{ "--extrair", "a.png", "--paleta", "a.gpl" } << 2 << nada
        << exato("mirelto: use --paleta ou --extrair, não os dois.\n") << QString() << QByteArray();
    QTest::newRow("extract: without its file")
        << Arquivos() << QStringList{ "--extrair" } << 2 << nada
        << exato("mirelto: Faltando valor após '--extrair'. Veja mirelto --help.\n") << QString() << QByteArray();
    QTest::newRow("extract: export to an unknown extension")
        << Arquivos{ { "tres.png", tres } } << QStringList{ "--extrair", "tres.png", "--exportar", "tres.png2" } << 2
        << nada << exato("mirelto: o formato de \"tres.png2\" vem da extensão: use .gpl, .ase, .css ou .txt.\n")
        << "tres.png2" << Nenhum;
}

// --importar and --paletas, run one after another on a library of the row's own.
void tst_MireltoCli::biblioteca_data()
{
    QTest::addColumn<Arquivos>("arquivos");
    QTest::addColumn<QList<QStringList>>("antes"); // run first, each to succeed
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida"); // patterns
    QTest::addColumn<QString>("erros");

    const QString nada = exato("");
    QByteArray tango("GIMP Palette\nName: Tango Palette\nColumns: 3\n#\n");
    for (int i = 0; i < 29; ++i)
        tango += QStringLiteral("%1 %2 %3\tTom %4\n").arg(8 * i).arg(255 - 8 * i).arg(i).arg(i).toUtf8();
    const QByteArray ase = Ase()
                               .cor("Papel", "Gray", { 1.0f })
                               .grupo("Marca")
                               .cor("Laranja", "RGB ", { 1.0f, 0.5f, 0.0f })
                               .cor("Cinza", "Gray", { 0.5f })
                               .fimDeGrupo()
                               .arquivo();
    const QStringList importaTango{ "--importar", "Tango.gpl" };

    QTest::newRow("import: each palette made with its count")
        << Arquivos{ { "Tango.gpl", tango } } << QList<QStringList>() << importaTango << QByteArray() << 0
        << exato("Tango Palette: 29 cores\n") << nada;
    QTest::newRow("import: twice, the second a name of its own")
        << Arquivos{ { "Tango.gpl", tango } } << QList<QStringList>{ importaTango } << importaTango << QByteArray()
        << 0 << exato("Tango Palette (2): 29 cores\n") << nada;
    QTest::newRow("import: an ase, the loose colours and a palette per group")
        << Arquivos{ { "marca.ase", ase } } << QList<QStringList>() << QStringList{ "--importar", "marca.ase" }
        << QByteArray() << 0 << exato("marca: 1 cor\nmarca — Marca: 2 cores\n") << nada;
    QTest::newRow("import: from standard input")
        << Arquivos() << QList<QStringList>() << QStringList{ "--importar", "-" }
        << QByteArray("#FF8000 Laranja\n#000 Preto\n") << 0 << exato("Paleta: 2 cores\n") << nada;
    QTest::newRow("import: bad entries named, the good ones taken")
        << Arquivos{ { "mista.txt", "#FF8000\nxyz\n#0000FF\n" } } << QList<QStringList>()
        << QStringList{ "--importar", "mista.txt" } << QByteArray() << 2 << exato("mista: 2 cores\n")
        << exato("mirelto: mista.txt: linha 2: \"xyz\" não é uma cor.\n");
    QTest::newRow("import: no palette of its format")
        << Arquivos{ { "outra.gpl", "Paleta\n" } } << QList<QStringList>() << QStringList{ "--importar", "outra.gpl" }
        << QByteArray() << 2 << nada
        << exato("mirelto: outra.gpl: linha 1: não é uma paleta do GIMP: a primeira linha não é \"GIMP Palette\".\n");
    QTest::newRow("import: no such file")
        << Arquivos() << QList<QStringList>() << QStringList{ "--importar", "nenhum.gpl" } << QByteArray() << 2 << nada
        << exato("mirelto: não foi possível ler \"nenhum.gpl\": o arquivo não existe.\n");
    QTest::newRow("import: a library that cannot be written")
        << Arquivos{ { "Tango.gpl", tango }, { "dados", "um arquivo, não uma pasta\n" } } << QList<QStringList>()
        << importaTango << QByteArray() << 1 << nada
        << QStringLiteral("\\Amirelto: não foi possível criar a pasta das paletas, \".*dados/Cromalux/Mirelto/paletas\"\\.\n\\z");
    QTest::newRow("import: with formato")
        << Arquivos{ { "Tango.gpl", tango } } << QList<QStringList>()
        << QStringList{ "--importar", "Tango.gpl", "--formato", "hex" } << QByteArray() << 2 << nada
        << exato("mirelto: --formato só vale com --converter, --capturar, --paleta ou --extrair.\n");
    QTest::newRow("list: the library by name, with counts")
        << Arquivos{ { "Tango.gpl", tango }, { "marca.ase", ase } }
        << QList<QStringList>{ importaTango, { "--importar", "marca.ase" }, importaTango }
        << QStringList{ "--paletas" } << QByteArray() << 0
        << exato("marca: 1 cor\nmarca — Marca: 2 cores\nTango Palette: 29 cores\nTango Palette (2): 29 cores\n")
        << nada;
    QTest::newRow("list: an empty library writes nothing")
        << Arquivos() << QList<QStringList>() << QStringList{ "--paletas" } << QByteArray() << 0 << nada << nada;
    QTest::newRow("list: with a colour")
        << Arquivos() << QList<QStringList>() << QStringList{ "--paletas", "orange" } << QByteArray() << 2 << nada
        << exato("mirelto: --paletas lista a biblioteca e não leva COR: \"orange\" sobra.\n");
}

void tst_MireltoCli::biblioteca()
{
    QFETCH(Arquivos, arquivos);
    QFETCH(QList<QStringList>, antes);
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, entrada);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erros);

    QTemporaryDir pasta(m_pasta.filePath(QStringLiteral("biblioteca-XXXXXX")));
    QVERIFY(pasta.isValid());
    for (auto i = arquivos.cbegin(); i != arquivos.cend(); ++i) {
        QFile arquivo(pasta.filePath(i.key()));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        QCOMPARE(arquivo.write(i.value()), i.value().size());
    }
    const Variaveis dados{ { QStringLiteral("XDG_DATA_HOME"), pasta.filePath(QStringLiteral("dados")) } };
    for (const QStringList &primeiro : antes) {
        const Execucao execucao = roda(primeiro, QByteArray(), Tela::Nenhuma, QString(), false, pasta.path(), dados);
        QVERIFY2(execucao.terminou && execucao.status == 0, qPrintable(execucao.quadro()));
    }
    const Execucao execucao = roda(argumentos, entrada, Tela::Nenhuma, QString(), false, pasta.path(), dados);
    QVERIFY2(execucao.terminou && execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(QRegularExpression(saida).match(execucao.saida).hasMatch(),
             qPrintable(QStringLiteral("stdout") + execucao.quadro()));
    QVERIFY2(QRegularExpression(erros).match(execucao.erros).hasMatch(),
             qPrintable(QStringLiteral("stderr") + execucao.quadro()));
    QVERIFY2(execucao.status == status, qPrintable(QStringLiteral("status") + execucao.quadro()));
    // The library is GIMP palettes in the data folder.
    const QDir paletas(pasta.filePath(QStringLiteral("dados/Cromalux/Mirelto/paletas")));
    for (const QString &arquivo : paletas.entryList(QDir::Files)) {
        QFile gpl(paletas.filePath(arquivo));
        QVERIFY(gpl.open(QIODevice::ReadOnly));
        QVERIFY2(gpl.readLine() == "GIMP Palette\n", qPrintable(arquivo));
    }
}

// --paleta -: the palette from standard input, its format from its bytes.
void tst_MireltoCli::paletaDaEntrada_data()
{
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<bool>("semFim"); // entrada's line, endlessly
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida"); // patterns
    QTest::addColumn<QString>("erros");
    QTest::addColumn<QByteArray>("exportado"); // what saida.gpl holds after the run

    const QString nada = exato("");
    const QByteArray antes("o que o arquivo tinha\n");
    // A grey whose value's bytes hold CR, LF and Ctrl+Z, which a text read
    // would change or stop at.
    float cinza = 0;
    const quint32 bits = 0x3F0D0A1Au;
    std::memcpy(&cinza, &bits, 4);
    const QByteArray ase = Ase().grupo("Marca").cor("", "Gray", { cinza }).fimDeGrupo().cor("", "RGB ", { 1.0f, 0.5f, 0.0f }).arquivo();

    QTest::newRow("stdin: gpl, by its first line")
        << QByteArray("GIMP Palette\nName: Tango\n252 233  79\tButter 1\n") << false << QStringList{ "--paleta", "-" }
        << 0 << exato("#FCE94F\n") << nada << antes;
    QTest::newRow("stdin: ase, by its signature, read as bytes")
        << ase << false << QStringList{ "--paleta", "-" } << 0 << exato("#8C8C8C\n#FF8000\n") << nada << antes;
    QTest::newRow("stdin: css, by its custom properties, formato decimal")
        << QByteArray(":root {\n  --a: #ff8000;\n  color: red;\n}\n") << false
        << QStringList{ "--formato", "decimal", "--paleta", "-" } << 0 << exato("33023\n") << nada << antes;
    QTest::newRow("stdin: anything else is a colour a line, its problems named after stdin")
        << QByteArray("#FF8000\nxyz\n0000ff\n") << false << QStringList{ "--paleta", "-" } << 2
        << exato("#FF8000\n#0000FF\n") << exato("mirelto: entrada padrão: linha 2: \"xyz\" não é uma cor.\n") << antes;
    QTest::newRow("stdin: empty, no colours") << QByteArray() << false << QStringList{ "--paleta", "-" } << 0 << nada
                                              << nada << antes;
    QTest::newRow("stdin: an ase header cut short")
        << QByteArray("ASEF\0\1", 6) << false << QStringList{ "--paleta", "-" } << 2 << nada
        << exato("mirelto: entrada padrão: byte 6: o arquivo acaba no cabeçalho, que tem 12 bytes.\n") << antes;
    QTest::newRow("stdin: exported, over an old file")
        << ase << false << QStringList{ "--paleta", "-", "--exportar", "saida.gpl" } << 0 << nada << nada
        << QByteArray("GIMP Palette\nName: Mirelto\nColumns: 8\n#\n140 140 140\t#8C8C8C\n255 128   0\t#FF8000\n");

    // Input without end stops at the limit that files have.
    const QString grande = exato("mirelto: não foi possível ler a entrada padrão: a entrada passa de 64 MiB, o maior "
                                 "que se lê.\n");
    QTest::newRow("stdin: past 64 MiB, nothing written")
        << QByteArray("#FF8000") << true << QStringList{ "--paleta", "-" } << 2 << nada << grande << antes;
    QTest::newRow("stdin: past 64 MiB, the export's file left as it was")
        << QByteArray("#FF8000") << true << QStringList{ "--paleta", "-", "--exportar", "saida.gpl" } << 2 << nada
        << grande << antes;
}

void tst_MireltoCli::paletaDaEntrada()
{
    QFETCH(QByteArray, entrada);
    QFETCH(bool, semFim);
    QFETCH(QStringList, argumentos);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erros);
    QFETCH(QByteArray, exportado);

    QTemporaryDir pasta(m_pasta.filePath(QStringLiteral("entrada-XXXXXX")));
    QVERIFY(pasta.isValid());
    QFile anterior(pasta.filePath(QStringLiteral("saida.gpl")));
    QVERIFY(anterior.open(QIODevice::WriteOnly) && anterior.write("o que o arquivo tinha\n") > 0);
    anterior.close();

    const Execucao execucao = roda(argumentos, entrada, Tela::Nenhuma, QString(), semFim, pasta.path());
    QVERIFY2(execucao.terminou && execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(QRegularExpression(saida).match(execucao.saida).hasMatch(),
             qPrintable(QStringLiteral("stdout") + execucao.quadro()));
    QVERIFY2(QRegularExpression(erros).match(execucao.erros).hasMatch(),
             qPrintable(QStringLiteral("stderr") + execucao.quadro()));
    QVERIFY2(execucao.status == status, qPrintable(QStringLiteral("status") + execucao.quadro()));
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), exportado);
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "saida.gpl" });
}

// Whatever the program writes to standard output, a full device makes it
// fail with status 1 and say so; and stop, though its input has no end.
void tst_MireltoCli::unwritableOutput_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<bool>("semFim"); // entrada's line, endlessly

    QTest::newRow("help") << QStringList{ "--help" } << QByteArray() << false;
    QTest::newRow("help-all") << QStringList{ "--help-all" } << QByteArray() << false;
    QTest::newRow("version") << QStringList{ "--version" } << QByteArray() << false;
    QTest::newRow("converter") << QStringList{ "--converter", "33023" } << QByteArray() << false;
    QTest::newRow("converter, formato")
        << QStringList{ "--converter", "--formato", "hex", "33023" } << QByteArray() << false;
    QTest::newRow("contraste") << QStringList{ "--contraste", "#777777", "white" } << QByteArray() << false;
    QTest::newRow("visao") << QStringList{ "--visao", "33023" } << QByteArray() << false;
    QTest::newRow("stdin") << QStringList{ "--converter", "-" } << QByteArray("33023\n#F80\n") << false;
    QTest::newRow("stdin, a bad line as well")
        << QStringList{ "--converter", "--formato", "hex", "-" } << QByteArray("xyz\n33023\n") << false;
    QTest::newRow("stdin without end") << QStringList{ "--converter", "-" } << QByteArray("33023") << true;
    QTest::newRow("palette, a bad line as well")
        << QStringList{ "--paleta", m_pasta.filePath(QStringLiteral("lista.txt")) } << QByteArray() << false;
    QTest::newRow("palette, formato todos")
        << QStringList{ "--paleta", m_pasta.filePath(QStringLiteral("lista.txt")), "--formato", "todos" }
        << QByteArray() << false;
}

void tst_MireltoCli::unwritableOutput()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, entrada);
    QFETCH(bool, semFim);

    const QString cheio = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(cheio))
        QSKIP("no /dev/full here");
    const Execucao execucao = roda(argumentos, entrada, Tela::Nenhuma, cheio, semFim);
    QVERIFY2(execucao.terminou && execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(execucao.erros.endsWith(QStringLiteral("mirelto: não foi possível escrever a saída.\n")),
             qPrintable(execucao.quadro()));
    QCOMPARE(execucao.status, 1);
}

// A stream closed at start is /dev/null opened the other way round: the
// program tells a failed read or write as it would have on the closed one,
// and nothing meant for the stream goes elsewhere.
void tst_MireltoCli::closedStreams_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QList<int>>("fechados");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("erros"); // a pattern

    const QString naoEscreveu = exato("mirelto: não foi possível escrever a saída.\n");
    const QString lista = m_pasta.filePath(QStringLiteral("lista.txt"));
    QTest::newRow("stdout closed: the converter") << QStringList{ "--converter", "33023" } << QList<int>{ 1 } << 1
                                                  << naoEscreveu;
    // Qt's event loop opens descriptors of its own before the help is written.
    QTest::newRow("stdout closed: help") << QStringList{ "--help" } << QList<int>{ 1 } << 1 << naoEscreveu;
    QTest::newRow("stdout closed: a palette, which opens its file first")
        << QStringList{ "--paleta", lista } << QList<int>{ 1 } << 1
        << QStringLiteral("\\A.*linha 2: \"xyz\" não é uma cor\\.\n") + naoEscreveu.sliced(2);
    QTest::newRow("stdout and stdin closed: the contrast")
        << QStringList{ "--contraste", "0", "white" } << QList<int>{ 0, 1 } << 1 << naoEscreveu;
    QTest::newRow("stdin closed: colours from it cannot be read")
        << QStringList{ "--converter", "-" } << QList<int>{ 0 } << 1
        << exato("mirelto: não foi possível ler a entrada.\n");
    QTest::newRow("stderr closed: the status still tells")
        << QStringList{ "--converter", "xyz" } << QList<int>{ 2 } << 2 << exato("");
}

void tst_MireltoCli::closedStreams()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QList<int>, fechados);
    QFETCH(int, status);
    QFETCH(QString, erros);

    const Execucao execucao =
        roda(argumentos, QByteArray(), Tela::Nenhuma, QString(), false, QString(), {}, fechados);
    QVERIFY2(execucao.terminou && execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(QRegularExpression(erros).match(execucao.erros).hasMatch(),
             qPrintable(QStringLiteral("stderr") + execucao.quadro()));
    QVERIFY2(execucao.status == status, qPrintable(QStringLiteral("status") + execucao.quadro()));
}

// With all three closed, a window run holds /dev/null on 0, 1 and 2 from its
// start, and keeps them while it opens its platform and its settings.
void tst_MireltoCli::closedStreamsTakeNoFile()
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fdinfo/0")))
        QSKIP("no /proc here to read a process's descriptors");
    const QTemporaryDir configuracao;
    QVERIFY(configuracao.isValid());
    QProcess processo;
    prepara(processo, Tela::Offscreen, { { QStringLiteral("XDG_CONFIG_HOME"), configuracao.path() } }, { 0, 1, 2 });
    processo.start(QStringLiteral(MIRELTO_EXE), {});
    QVERIFY2(processo.waitForStarted(), qPrintable(processo.errorString()));
    const auto fim = qScopeGuard([&processo] {
        processo.kill();
        processo.waitForFinished();
    });
    const auto aberto = [&processo](int fd) {
        const QString onde = QStringLiteral("/proc/%1/fd%3/%2").arg(processo.processId()).arg(fd);
        QFile info(onde.arg(QStringLiteral("info")));
        if (!info.open(QIODevice::ReadOnly))
            return QStringLiteral("(fechado)");
        const QRegularExpressionMatch flags =
            QRegularExpression(QStringLiteral("^flags:\\s*([0-7]+)$"), QRegularExpression::MultilineOption)
                .match(QString::fromLatin1(info.readAll()));
        const int modo = flags.hasMatch() ? flags.captured(1).toInt(nullptr, 8) & O_ACCMODE : -1;
        const QString direcao = modo == O_RDONLY ? QStringLiteral(" r")
            : modo == O_WRONLY                    ? QStringLiteral(" w")
                                                  : QStringLiteral(" rw");
        return QFile::symLinkTarget(onde.arg(QString())) + direcao;
    };
    // Standard input can only be written, the others only read.
    QTRY_COMPARE(aberto(0), QStringLiteral("/dev/null w"));
    QTRY_COMPARE(aberto(1), QStringLiteral("/dev/null r"));
    QTRY_COMPARE(aberto(2), QStringLiteral("/dev/null r"));
    // The window up, its first settings stored: the three are still the same.
    QTRY_VERIFY(QFileInfo::exists(configuracao.filePath(QStringLiteral("Cromalux/Mirelto.conf"))));
    QCOMPARE(aberto(0), QStringLiteral("/dev/null w"));
    QCOMPARE(aberto(1), QStringLiteral("/dev/null r"));
    QCOMPARE(aberto(2), QStringLiteral("/dev/null r"));
    processo.terminate();
    QVERIFY(processo.waitForFinished());
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 0);
}

// What the platform and its variables are, and Qt's own words about its
// arguments, reach standard error with no control character in them.
void tst_MireltoCli::screenMessages_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<Tela>("tela");
    QTest::addColumn<Variaveis>("variaveis");
    QTest::addColumn<QString>("erros"); // a pattern

    const QString vermelho = QStringLiteral("\x1b[31m");
    const QString morta = telaMorta();
    const QString semJanela = QStringLiteral(" Para converter cores sem janela, use mirelto --converter COR\\.\n");
    // No pattern is anchored at the start: a desktop's platform theme may
    // speak first.
    QTest::newRow("a pick under offscreen: this platform cannot read the screen")
        << QStringList{ "--capturar" } << Tela::Offscreen << Variaveis()
        << QStringLiteral("(\\A|\n)mirelto: não há de onde capturar uma cor: a plataforma \"offscreen\" do Qt não lê a "
                          "tela\\.\n\\z");
    QTest::newRow("a pick under minimal")
        << QStringList{ "--capturar", "--formato", "hex" } << Tela::Nenhuma
        << Variaveis{ { "QT_QPA_PLATFORM", "minimal" } }
        << QStringLiteral("(\\A|\n)mirelto: não há de onde capturar uma cor: a plataforma \"minimal\" do Qt não lê a "
                          "tela\\.\n\\z");
    QTest::newRow("DISPLAY with an escape sequence, quoted by Qt and by us")
        << QStringList() << Tela::Nenhuma << Variaveis{ { "DISPLAY", vermelho + morta } }
        << QStringLiteral("could not connect to display \\\\x1B\\[31m%1\n.*\nmirelto: não foi possível abrir a "
                          "janela na tela \\(DISPLAY=\"\\\\x1B\\[31m%1\"\\)\\.")
                   .arg(morta)
               + semJanela;
    QTest::newRow("QT_QPA_PLATFORM with an escape sequence")
        << QStringList{ "--capturar" } << Tela::Nenhuma << Variaveis{ { "QT_QPA_PLATFORM", vermelho + "x" } }
        << QStringLiteral("Qt platform plugin \"\\\\x1B\\[31mx\".*\nmirelto: não foi possível abrir a tela "
                          "\\(QT_QPA_PLATFORM=\"\\\\x1B\\[31mx\"\\) de onde capturar uma cor\\.\n\\z");
    QTest::newRow("WAYLAND_DISPLAY with an escape sequence")
        << QStringList() << Tela::Nenhuma << Variaveis{ { "WAYLAND_DISPLAY", vermelho + "w" } }
        << QStringLiteral("\nmirelto: não foi possível abrir a janela na tela \\(WAYLAND_DISPLAY=\"\\\\x1B\\[31mw\"\\)"
                          "\\.")
               + semJanela;
    QTest::newRow("-platform repeated by Qt")
        << QStringList{ "-platform", vermelho + "x" } << Tela::Nenhuma << Variaveis()
        << QStringLiteral("qt\\.qpa\\.plugin: Could not find the Qt platform plugin \"\\\\x1B\\[31mx\" in \"\"\n"
                          "(.*\n)?mirelto: não foi possível abrir a janela na tela\\.")
               + semJanela;
    QTest::newRow("-display repeated by Qt")
        << QStringList{ "-display", vermelho + morta } << Tela::Nenhuma << Variaveis()
        << QStringLiteral("could not connect to display \\\\x1B\\[31m%1\n").arg(morta);
    QTest::newRow("-style repeated by Qt, before a pick it cannot make")
        << QStringList{ "--capturar", "-style", vermelho + "x" } << Tela::Offscreen << Variaveis()
        << QStringLiteral("QApplication: invalid style override '\\\\x1B\\[31mx' passed, ignoring it\\.\n\t"
                          "Available styles: .*\nmirelto: não há de onde capturar uma cor");
}

void tst_MireltoCli::screenMessages()
{
    QFETCH(QStringList, argumentos);
    QFETCH(Tela, tela);
    QFETCH(Variaveis, variaveis);
    QFETCH(QString, erros);

    const Execucao execucao = roda(argumentos, QByteArray(), tela, QString(), false, QString(), variaveis);
    QVERIFY2(execucao.terminou && execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(QRegularExpression(erros, QRegularExpression::DotMatchesEverythingOption).match(execucao.erros).hasMatch(),
             qPrintable(QStringLiteral("stderr") + execucao.quadro()));
    QVERIFY2(!execucao.erros.contains(u'\x1b'), qPrintable(QStringLiteral("a raw escape") + execucao.quadro()));
    QVERIFY2(execucao.saida.isEmpty(), qPrintable(execucao.quadro()));
    QVERIFY2(execucao.status == 1, qPrintable(QStringLiteral("status") + execucao.quadro()));
}

void tst_MireltoCli::onlyRegularFiles_data()
{
    QTest::addColumn<QStringList>("pipes");    // named pipes made first
    QTest::addColumn<QStringList>("links");    // "name>target" pairs
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("erros"); // a regular expression

    const QString naoComum = QStringLiteral("não é um arquivo comum, e sim ");
    QTest::newRow("export onto a named pipe")
        << QStringList{ "cano.txt" } << QStringList() << QStringList{ "--paleta", "tango.gpl", "--exportar", "cano.txt" }
        << 1 << exato("mirelto: não foi possível gravar \"cano.txt\": " + naoComum.toUtf8() + "um pipe nomeado.\n");
    QTest::newRow("export onto a link to a named pipe")
        << QStringList{ "cano.txt" } << QStringList{ "ligacao.txt>cano.txt" }
        << QStringList{ "--paleta", "tango.gpl", "--exportar", "ligacao.txt" } << 1
        << exato("mirelto: não foi possível gravar \"ligacao.txt\": " + naoComum.toUtf8()
                 + "um link para um pipe nomeado (\"cano.txt\").\n");
    QTest::newRow("palette from a named pipe, which has no writer")
        << QStringList{ "cano.gpl" } << QStringList() << QStringList{ "--paleta", "cano.gpl" } << 2
        << exato("mirelto: não foi possível ler \"cano.gpl\": " + naoComum.toUtf8() + "um pipe nomeado.\n");
    QTest::newRow("export through a link into a folder that does not exist")
        << QStringList() << QStringList{ "perdido.txt>falta/t.txt" }
        << QStringList{ "--paleta", "tango.gpl", "--exportar", "perdido.txt" } << 1
        << QStringLiteral("\\Amirelto: não foi possível gravar \"perdido\\.txt\": o link leva à pasta \".*/falta\", "
                          "que não existe\\.\n\\z");
    QTest::newRow("export onto a loop of links")
        << QStringList() << QStringList{ "a.txt>b.txt", "b.txt>a.txt" }
        << QStringList{ "--paleta", "tango.gpl", "--exportar", "a.txt" } << 1
        << exato("mirelto: não foi possível gravar \"a.txt\": os links formam um ciclo e não levam a arquivo nenhum.\n");
}

// Nothing but a regular file is opened, and a refused node stays as it was.
void tst_MireltoCli::onlyRegularFiles()
{
#ifdef Q_OS_UNIX
    QFETCH(QStringList, pipes);
    QFETCH(QStringList, links);
    QFETCH(QStringList, argumentos);
    QFETCH(int, status);
    QFETCH(QString, erros);

    QTemporaryDir pasta(m_pasta.filePath(QStringLiteral("nos-XXXXXX")));
    QVERIFY(pasta.isValid());
    QFile tango(pasta.filePath(QStringLiteral("tango.gpl")));
    QVERIFY(tango.open(QIODevice::WriteOnly) && tango.write("GIMP Palette\n252 233 79 Butter\n") > 0);
    tango.close();
    for (const QString &pipe : pipes)
        QVERIFY(::mkfifo(QFile::encodeName(pasta.filePath(pipe)).constData(), 0644) == 0);
    for (const QString &link : links)
        QVERIFY(QFile::link(link.section(u'>', 1), pasta.filePath(link.section(u'>', 0, 0))));

    const Execucao execucao = roda(argumentos, QByteArray(), Tela::Nenhuma, QString(), false, pasta.path());
    QVERIFY2(execucao.terminou && execucao.fim == QProcess::NormalExit, qPrintable(execucao.quadro()));
    QVERIFY2(execucao.status == status, qPrintable(QStringLiteral("status") + execucao.quadro()));
    QVERIFY2(QRegularExpression(erros).match(execucao.erros).hasMatch(),
             qPrintable(QStringLiteral("stderr") + execucao.quadro()));
    QCOMPARE(execucao.saida, QString());
    for (const QString &pipe : pipes) {
        struct stat status;
        QVERIFY(::lstat(QFile::encodeName(pasta.filePath(pipe)).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
    }
    for (const QString &link : links)
        QVERIFY(QFileInfo(pasta.filePath(link.section(u'>', 0, 0))).isSymLink());
    QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("falta"))));
#else
    QSKIP("named pipes are Unix's");
#endif
}

// The user's language changes nothing: the texts are Portuguese and UTF-8,
// the figures written with a point, under any LANG, LC_ALL or LANGUAGE (a
// locale that is not installed included: the C library falls back to C,
// Qt still reads the name).
void tst_MireltoCli::userLanguage_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("language");

    QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("LANG=C") << QByteArray("C") << QByteArray() << QByteArray();
    QTest::newRow("LANG=POSIX") << QByteArray("POSIX") << QByteArray() << QByteArray();
    QTest::newRow("LANG=en_US.UTF-8, LANGUAGE=en_US:en")
        << QByteArray("en_US.UTF-8") << QByteArray() << QByteArray("en_US:en");
    QTest::newRow("LANG=pt_BR.UTF-8") << QByteArray("pt_BR.UTF-8") << QByteArray() << QByteArray();
    QTest::newRow("LANG=de_DE.UTF-8, LANGUAGE=de") << QByteArray("de_DE.UTF-8") << QByteArray() << QByteArray("de");
    QTest::newRow("LC_ALL=C over LANG=pt_BR.UTF-8") << QByteArray("pt_BR.UTF-8") << QByteArray("C") << QByteArray();
    QTest::newRow("LC_ALL=pt_BR.ISO-8859-1") << QByteArray() << QByteArray("pt_BR.ISO-8859-1") << QByteArray();
}

void tst_MireltoCli::userLanguage()
{
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, language);

    const QList<QStringList> comandos = {
        { "--converter", "--formato", "todos", "33023" },
        { "--contraste", "#767676", "white" },
        { "--converter", "zzz" },
        { "--help" },
    };
    const auto rodaTodos = [&] {
        QList<Execucao> execucoes;
        for (const QStringList &argumentos : comandos)
            execucoes << roda(argumentos, QByteArray(), Tela::Nenhuma);
        return execucoes;
    };
    const QList<Execucao> referencia = rodaTodos(); // in the test's own C.UTF-8

    const char *const nomes[] = { "LANG", "LC_ALL", "LANGUAGE" };
    const QByteArray valores[] = { lang, lcAll, language };
    QByteArray antes[3];
    for (int i = 0; i < 3; ++i) {
        antes[i] = qgetenv(nomes[i]);
        valores[i].isEmpty() ? qunsetenv(nomes[i]) : qputenv(nomes[i], valores[i]);
    }
    const QList<Execucao> execucoes = rodaTodos();
    for (int i = 0; i < 3; ++i)
        antes[i].isEmpty() ? qunsetenv(nomes[i]) : qputenv(nomes[i], antes[i]);

    QVERIFY(referencia[0].saida.contains(u"oklch: oklch(73.3% 0.186 53)\n"));
    QVERIFY(referencia[2].erros.contains(u"não é uma cor"));
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        QVERIFY2(execucoes[i].terminou, qPrintable(execucoes[i].quadro()));
        QCOMPARE(execucoes[i].quadro(), referencia[i].quadro());
    }
}

QTEST_GUILESS_MAIN(tst_MireltoCli)
#include "tst_mirelto_cli.moc"
