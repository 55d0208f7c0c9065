// The built program's command line, each row run as a process: its standard
// output, standard error and exit status.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The display a run sees.
enum class Tela {
    Nenhuma,   // no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM
    Offscreen, // QT_QPA_PLATFORM=offscreen
    Morta,     // a DISPLAY where no X server answers
};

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

// The contrast of #767676 on white, the lightest grey that passes AA.
const QByteArray CinzaNoBranco = "contraste: 4,54:1\n"
                                 "texto normal AA: passa\n"
                                 "texto normal AAA: não passa\n"
                                 "texto grande AA: passa\n"
                                 "texto grande AAA: passa\n"
                                 "elementos gráficos: passa\n";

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

} // namespace

Q_DECLARE_METATYPE(Tela)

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
    void unwritableOutput_data();
    void unwritableOutput();

private:
    // Runs the program; with saidaPara, its standard output goes to that
    // file, and with semFim, standard input never ends.
    Execucao roda(const QStringList &argumentos, const QByteArray &entrada, Tela tela,
                  const QString &saidaPara = QString(), bool semFim = false);

    QTemporaryDir m_pasta;
};

void tst_MireltoCli::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    QVERIFY(QFileInfo(QStringLiteral(MIRELTO_EXE)).isExecutable());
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
                          << uso("Mostra a ajuda nas opções da linha de comando\\..*--formato <NOME>.*"
                                 "CRLF.*mirelto --converter orange")
                          << nada;
    QTest::newRow("help names the analyses")
        << QStringList{ "--help" } << QByteArray() << Tela::Nenhuma << 0
        << uso("--contraste +Com duas cores, COR e FUNDO.*--visao +Escreve COR.*mirelto --contraste '#767676' white")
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
    QTest::newRow("contraste in either order, in any notation")
        << QStringList{ "--contraste", "white", "7763574" } << QByteArray() << Tela::Nenhuma << 0
        << exato(CinzaNoBranco) << nada;
    QTest::newRow("contraste of #777777 on white: 4,478 is cut, fails AA, and a suggestion follows")
        << QStringList{ "--contraste", "#777777", "#FFFFFF" } << QByteArray() << Tela::Nenhuma << 0
        << exato("contraste: 4,47:1\n"
                 "texto normal AA: não passa\n"
                 "texto normal AAA: não passa\n"
                 "texto grande AA: passa\n"
                 "texto grande AAA: não passa\n"
                 "elementos gráficos: passa\n"
                 "sugestão: #767676\n")
        << nada;
    QTest::newRow("contraste, black on white")
        << QStringList{ "--contraste", "--", "0", "rgb(255, 255, 255)" } << QByteArray() << Tela::Nenhuma << 0
        << exato("contraste: 21,00:1\n"
                 "texto normal AA: passa\n"
                 "texto normal AAA: passa\n"
                 "texto grande AA: passa\n"
                 "texto grande AAA: passa\n"
                 "elementos gráficos: passa\n")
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
                                  << exato("mirelto: use só um de --converter, --contraste e --visao.\n");
    QTest::newRow("formato with contraste")
        << QStringList{ "--contraste", "--formato", "hex", "0", "1" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --formato só vale com --converter.\n");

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
        << exato("mirelto: formato \"-1\" desconhecido; use decimal, hex, css, rgb, vb ou c.\n");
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
    QTest::newRow("component over 255")
        << QStringList{ "--converter", "rgb(256, 0, 0)" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: \"rgb(256, 0, 0)\" não é uma cor; veja mirelto --help.\n");
    QTest::newRow("bad formato")
        << QStringList{ "--converter", "--formato", "hsl", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: formato \"hsl\" desconhecido; use decimal, hex, css, rgb, vb ou c.\n");
    QTest::newRow("formato without its name")
        << QStringList{ "--converter", "33023", "--formato" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: Faltando valor após '--formato'. Veja mirelto --help.\n");
    QTest::newRow("formato without converter")
        << QStringList{ "--formato", "hex", "33023" } << QByteArray() << Tela::Nenhuma << 2 << nada
        << exato("mirelto: --formato só vale com --converter.\n");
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
        << exato("mirelto: formato \"\\x1B]0;t\\x07\" desconhecido; use decimal, hex, css, rgb, vb ou c.\n");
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
    QTest::newRow("a display that does not answer")
        << QStringList() << QByteArray() << Tela::Morta << 1 << nada
        << QStringLiteral("\nmirelto: não foi possível abrir a janela na tela \\(DISPLAY=:\\d+\\)\\. "
                          "Para converter cores sem janela, use mirelto --converter COR\\.\n\\z");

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

Execucao tst_MireltoCli::roda(const QStringList &argumentos, const QByteArray &entrada, Tela tela,
                              const QString &saidaPara, bool semFim)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *nome : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY" })
        ambiente.remove(QString::fromLatin1(nome));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), m_pasta.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pasta.path());
    if (tela == Tela::Offscreen)
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (tela == Tela::Morta)
        ambiente.insert(QStringLiteral("DISPLAY"),
                        QStringLiteral(":%1").arg(5900 + (QCoreApplication::applicationPid() % 90)));

    Execucao execucao;
    QProcess fonte; // the lines of entrada, again and again
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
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

QTEST_GUILESS_MAIN(tst_MireltoCli)
#include "tst_mirelto_cli.moc"
