/*
 * Checks that colour palettes in four formats (gpl, ase, css and txt) are recognised, read and
 * written as the tables here say. Most tests feed a row of bytes to LePaleta or a palette to
 * EscrevePaleta and compare the outcome with an expected value held in the row. Read palettes are
 * flattened to one line of text by mostra or comNomes, so a failure prints the colours instead of
 * a nested structure. Binary input comes from the Ase builder, whose chained calls append
 * big-endian fields in the order they are made. No test leaves state behind for another, so rows
 * and tests can be run alone.
 */
#include "paletas.h"

#include "oraculo_srgb.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <initializer_list>

using namespace Paletas;

// Both types travel through the data tables as columns, so Qt's metatype system has to know them.
// The macro specialises a Qt template, which is why it stands at global scope with the qualified
// names, ahead of the anonymous namespace.
Q_DECLARE_METATYPE(Paletas::Formato)
Q_DECLARE_METATYPE(std::optional<Paletas::Formato>)

namespace {

// A colour as CSS writes it, red first, independently of the code under test.
QString hexDe(qint32 cor)
{
    // Red sits in the lowest byte and blue in the third: 33023 is 0x0080FF, so the three shifts
    // give FF, 80, 00 and the text is #FF8000. The masks drop whatever lies above 24 bits.
    return QString::asprintf("#%02X%02X%02X", cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

// A palette in one line: "Marca: #FF8000 #808080 | -: #0000FF", "-" for a
// group without a name.
QString mostra(const Paleta &paleta)
{
    QStringList grupos;
    for (const Grupo &grupo : paleta) {
        // The name and its colon go in as the first item, so a group without colours still shows,
        // as "Recentes:" with no blank after it. Expected strings rely on this to tell an empty
        // group from one that was left out.
        QStringList texto{ (grupo.nome.isEmpty() ? QStringLiteral("-") : grupo.nome) + u':' };
        for (qint32 cor : grupo.cores)
            texto << hexDe(cor);
        grupos << texto.join(u' ');
    }
    return grupos.join(QStringLiteral(" | "));
}

// The colours with their names: "#FF8000 Laranja, #000000".
QString comNomes(const Paleta &paleta)
{
    QStringList cores;
    for (const Grupo &grupo : paleta) {
        // The index ties each colour to its name. A nameless colour would leave the separating
        // blank at its end, so the text is trimmed: "#000000 " becomes "#000000".
        for (qsizetype i = 0; i < grupo.cores.size(); ++i)
            cores << (hexDe(grupo.cores.at(i)) + u' ' + grupo.nomeDaCor(i)).trimmed();
    }
    return cores.join(QStringLiteral(", "));
}

QStringList textos(const QList<Problema> &problemas)
{
    // A problem's text carries its place as well as its message, as in "linha 4: ...", so
    // comparing these lists checks line numbers and byte offsets too.
    QStringList lista;
    for (const Problema &problema : problemas)
        lista << problema.texto();
    return lista;
}

// Shifts bind tighter than the bitwise or, so no brackets are needed: rgb(18, 52, 86) is 0x563412.
// Nothing is masked, so each component must be within 0 to 255 or it would spill into its
// neighbour.
qint32 rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

// .ase bytes put together by hand, big-endian, as other programs write them.
struct Ase
{
    // Holds what has been appended so far. The methods return the object itself, so a chain writes
    // its fields in reading order; a row that ends in .bytes copies them out before the temporary
    // builder is destroyed.
    QByteArray bytes;

    Ase &u16(quint16 v)
    {
        // The high byte goes first whatever the machine's own order: 0xC001 becomes C0 01.
        bytes += char(v >> 8);
        bytes += char(v & 0xFF);
        return *this;
    }
    // The high half goes first, and u16 orders the bytes inside each half, so 0x2C becomes 00 00
    // 00 2C.
    Ase &u32(quint32 v) { return u16(quint16(v >> 16)).u16(quint16(v & 0xFFFF)); }
    Ase &f32(float v)
    {
        // Copying the four bytes gives the float's bit pattern without reading it through a
        // pointer of another type, which C++ leaves undefined. 1.0f gives 0x3F800000, written as
        // 3F 80 00 00.
        quint32 bits = 0;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Ase &ascii(const char *texto)
    {
        // Appends up to the terminating NUL and adds neither that NUL nor a length. A model name
        // therefore has to be passed with its padding, "RGB " with the blank, to fill its four
        // bytes.
        bytes += texto;
        return *this;
    }
    Ase &nome(const QString &nome)
    {
        // The length counts UTF-16 units, not bytes, and includes the closing NUL. "a" becomes 00
        // 02 00 61 00 00, six bytes, and an empty name still takes four: 00 01 00 00.
        u16(quint16(nome.size() + 1));
        for (QChar c : nome)
            u16(c.unicode());
        return u16(0);
    }
    Ase &bloco(quint16 tipo, const QByteArray &dados)
    {
        // The length covers the data alone, not the six bytes of type and length before it. A
        // reader finds the next block by it, so rows can put damaged data inside a block and still
        // have sound blocks after it.
        u16(tipo).u32(quint32(dados.size()));
        bytes += dados;
        return *this;
    }
    // A colour block: its name, the model, the values and the type.
    Ase &cor(const QString &nomeDaCor, const char *modelo, std::initializer_list<float> valores, quint16 tipo = 0)
    {
        // The block's length comes before its data, so the data is gathered in a builder of its
        // own and measured by bloco. A nameless RGB colour takes 28 bytes: 6 of header, 4 of name,
        // 4 of model, 12 of values and 2 of type.
        Ase dados;
        dados.nome(nomeDaCor).ascii(modelo);
        for (float v : valores)
            dados.f32(v);
        dados.u16(tipo);
        return bloco(0x0001, dados.bytes);
    }
    // A group start carries a name and nothing else. The colours follow as blocks beside it, not
    // inside it, and belong to the group until an end block or another start.
    Ase &grupo(const QString &nomeDoGrupo) { return bloco(0xC001, Ase().nome(nomeDoGrupo).bytes); }
    // An end block has no data, so it is six bytes: C0 02 and a length of zero.
    Ase &fimDeGrupo() { return bloco(0xC002, {}); }
};

// Twelve bytes: signature, version 1.0 as two 16-bit numbers, and the block count. The count is
// given by the caller instead of being worked out, so that rows can announce a wrong one. Group
// starts, colours and group ends each count as one block.
Ase cabecalho(quint32 blocos) { return Ase().ascii("ASEF").u16(1).u16(0).u32(blocos); }

// CIE Lab under D50 by the oracle's published matrices, the opposite way
// to the reader's.
std::array<double, 3> labD50(qint32 cor)
{
    return OraculoSRGB::labD50(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data fills a table,
// and the slot of the same name without the suffix then runs once for each row; a slot without
// such a partner runs once. Both halves must keep matching names, or the table is not used.
class tst_Paletas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatFromTheExtension_data();
    void formatFromTheExtension();
    void formatFromTheContent_data();
    void formatFromTheContent();
    void readsOtherProgramsFiles_data();
    void readsOtherProgramsFiles();
    void cssGivesTheColoursCssReads_data();
    void cssGivesTheColoursCssReads();
    void ourPaletteReadsBackWithBothGroups_data();
    void ourPaletteReadsBackWithBothGroups();
    void writesTheLayoutOtherProgramsRead_data();
    void writesTheLayoutOtherProgramsRead();
    void aseLayoutByteByByte();
    void aseLabReadsBackFromAnIndependentConversion();
    void emptyGroupsAreLeftOut_data();
    void emptyGroupsAreLeftOut();
    void keepsTheFirstProblemsAndCountsTheRest();
    void keepsTheFirstGroupsAndEveryColour();
    void readsTheNames_data();
    void readsTheNames();
    void namesReadBackInEveryFormat_data();
    void namesReadBackInEveryFormat();
    void cssPropertiesFromNamesStayUnique();
};

void tst_Paletas::formatFromTheExtension_data()
{
    // The column names and types here have to match the QFETCH lines of the test, because the
    // values are looked up by name at run time and not checked when compiling.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<std::optional<Formato>>("formato");

    // Wrapped in std::optional so that the value has the column's exact type; a bare Formato would
    // not match the column when streamed into the row.
    QTest::newRow("gpl") << "cores.gpl" << std::optional(Formato::Gpl);
    QTest::newRow("upper case") << "/home/ana/CORES.GPL" << std::optional(Formato::Gpl);
    QTest::newRow("mixed case, dots before") << "marca.v2.Ase" << std::optional(Formato::Ase);
    QTest::newRow("css") << "tokens.css" << std::optional(Formato::Css);
    QTest::newRow("txt") << "lista.txt" << std::optional(Formato::Txt);
    // Only what follows the last dot decides: this name gives no format although it contains
    // ".gpl", while "marca.v2.Ase" above is an ase file despite its earlier dot.
    QTest::newRow("another extension after") << "cores.gpl.bak" << std::optional<Formato>();
    QTest::newRow("the extension's letters without a dot") << "gpl" << std::optional<Formato>();
    QTest::newRow("letters before, no dot") << "coresgpl" << std::optional<Formato>();
    QTest::newRow("no extension") << "cores" << std::optional<Formato>();
    QTest::newRow("unknown extension") << "cores.aco" << std::optional<Formato>();
    QTest::newRow("empty") << "" << std::optional<Formato>();
}

void tst_Paletas::formatFromTheExtension()
{
    QFETCH(QString, nome);
    QFETCH(std::optional<Formato>, formato);

    QCOMPARE(FormatoDoArquivo(nome), formato);
}

void tst_Paletas::formatFromTheContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Formato>("formato");

    // The size is passed because the literal contains NUL bytes; without it the array would end
    // after the four letters of the signature.
    QTest::newRow("ase signature and header") << QByteArray("ASEF\0\1\0\0\0\0\0\0", 12) << Formato::Ase;
    QTest::newRow("ase signature alone") << QByteArray("ASEF") << Formato::Ase;
    // Three of the four signature bytes are not enough, and content that matches nothing else is
    // taken as Txt. The same fallback answers for the other Txt rows below, the empty one
    // included.
    QTest::newRow("ase signature cut short") << QByteArray("ASE") << Formato::Txt;
    QTest::newRow("gpl header") << QByteArray("GIMP Palette\nName: Tango\n252 233 79\tButter\n") << Formato::Gpl;
    QTest::newRow("gpl header with a byte order mark, blanks and CRLF")
        << QByteArray("\xEF\xBB\xBF GIMP Palette \r\n0 0 0\r\n") << Formato::Gpl;
    QTest::newRow("gpl header alone, no line end") << QByteArray("GIMP Palette") << Formato::Gpl;
    // The header has to be the first line. One blank line before it turns the content into Txt,
    // although blanks around the header on its own line are accepted.
    QTest::newRow("gpl header on the second line") << QByteArray("\nGIMP Palette\n") << Formato::Txt;
    QTest::newRow("gpl header in other letter case") << QByteArray("gimp palette\n0 0 0\n") << Formato::Txt;
    QTest::newRow("css custom properties in a rule")
        << QByteArray(":root {\n  --marca: #ff8000;\n}\n") << Formato::Css;
    QTest::newRow("css properties alone, blanks before the colon")
        << QByteArray("--a : red;\n--b:blue") << Formato::Css;
    // A custom property counts after a semicolon as well as at the start of a line. The Txt rows
    // below mark the limits: "a--b:" has its dashes inside a word, "-- :" has no name and "--marca
    // #FF8000" has no colon.
    QTest::newRow("css a property after a declaration") << QByteArray("color: red;--a: blue") << Formato::Css;
    QTest::newRow("css a stylesheet with no custom property")
        << QByteArray("body { color: red }\n") << Formato::Css;
    QTest::newRow("css a comment alone") << QByteArray("/* Cores */\n") << Formato::Css;
    QTest::newRow("txt colours in several notations")
        << QByteArray("#FF8000\n33023\nrgb(0, 0, 255)\norange\n") << Formato::Txt;
    QTest::newRow("txt a negative decimal") << QByteArray("-2147483633\n") << Formato::Txt;
    QTest::newRow("txt a double dash inside a word") << QByteArray("a--b: c\n") << Formato::Txt;
    QTest::newRow("txt a double dash without a name") << QByteArray("-- : x\n--\n") << Formato::Txt;
    QTest::newRow("txt a name without its colon") << QByteArray("--marca #FF8000\n") << Formato::Txt;
    QTest::newRow("txt empty") << QByteArray() << Formato::Txt;

    // What the program writes comes back as its format, empty palettes too.
    const Paleta nossa = PaletaDoPrograma({ rgb(255, 128, 0) }, { rgb(18, 52, 86) });
    for (Formato formato : TodosOsFormatos) {
        const QByteArray nome = ExtensaoDoFormato(formato).toLatin1();
        QTest::addRow("%s as the program writes it", nome.constData()) << EscrevePaleta(nossa, formato) << formato;
        // The other three formats must be told apart even with no colour in them, by signature,
        // header line or rule.
        if (formato != Formato::Txt)
            QTest::addRow("%s of an empty palette", nome.constData())
                << EscrevePaleta(PaletaDoPrograma({}, {}), formato) << formato;
    }
}

void tst_Paletas::formatFromTheContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Formato, formato);

    QCOMPARE(FormatoDoConteudo(bytes), formato);
}

void tst_Paletas::readsOtherProgramsFiles_data()
{
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("paleta");        // as mostra() gives it
    QTest::addColumn<QStringList>("problemas"); // as Problema::texto() gives them
    QTest::addColumn<QString>("erro");          // empty: none
    // Counts the colours that lost an alpha below full opacity. The colour itself stays in the
    // palette, and the loss is not listed as a problem.
    QTest::addColumn<int>("semTransparencia");

    // GIMP palettes.
    QTest::newRow("gpl as GIMP writes it")
        << Formato::Gpl
        << QByteArray("GIMP Palette\nName: Tango Icons\nColumns: 3\n#\n"
                      "252 233  79\tButter 1\n"
                      "237 212   0\tButter 2\n"
                      "  0   0   0\tUntitled\n")
        << "-: #FCE94F #EDD400 #000000" << QStringList() << QString() << 0;
    QTest::newRow("gpl with a byte order mark, CRLF, blanks and rows without names")
        << Formato::Gpl
        << QByteArray("\xEF\xBB\xBFGIMP Palette\r\nName: Inkscape\r\n\r\n# a comment\r\n255 128 0\r\n"
                      "\t0\t0\t255\tBlue\r\n")
        << "-: #FF8000 #0000FF" << QStringList() << QString() << 0;
    // The row is kept and its components are limited one by one: 300 becomes 255, -5 becomes 0 and
    // 128 stays, which gives #FF0080.
    QTest::newRow("gpl components out of range are clipped, as GIMP does")
        << Formato::Gpl << QByteArray("GIMP Palette\n300 -5 128 Fora\n")
        << "-: #FF0080" << QStringList() << QString() << 0;
    QTest::newRow("gpl bad rows skipped, each with its line")
        << Formato::Gpl
        << QByteArray("GIMP Palette\nName: x\n255 0 0 Red\n255 0\nverde 255 0\n0 0 255 Blue\n1.5 2 3\n")
        << "-: #FF0000 #0000FF"
        << QStringList{ "linha 4: \"255 0\" não é uma cor \"R G B nome\"",
                        "linha 5: \"verde 255 0\" não é uma cor \"R G B nome\"",
                        "linha 7: \"1.5 2 3\" não é uma cor \"R G B nome\"" }
        << QString() << 0;
    // Only the program's own group names turn a comment into a group, with or without a blank
    // after the hash. "# Marca" is ignored, so red stays in the unnamed group and blue opens
    // "Recentes".
    QTest::newRow("gpl comments that are no group of ours stay comments")
        << Formato::Gpl << QByteArray("GIMP Palette\n# Marca\n255 0 0\n#Recentes\n0 0 255\n")
        << "-: #FF0000 | Recentes: #0000FF" << QStringList() << QString() << 0;
    // Once the channels are RGBA, the fourth number is the alpha and is required. The alphas 128
    // and 0 are counted as dropped, 255 is not, and a row that has its name where the alpha should
    // be is a bad entry. Its tab is quoted as \x09.
    QTest::newRow("gpl with Channels: RGBA, as GIMP 2.10 and later write it")
        << Formato::Gpl
        << QByteArray("GIMP Palette\nName: Vidro\nColumns: 4\nChannels: RGBA\n#\n"
                      "255 128   0 255\tLaranja\n  0   0 255 128\tAzul vidro\n 18  52  86   0\n255 0 0\tVermelho\n")
        << "-: #FF8000 #0000FF #123456"
        << QStringList{ "linha 9: \"255 0 0\\x09Vermelho\" não é uma cor \"R G B A nome\"" } << QString() << 2;
    // Letter case does not matter in the channels. Under RGB the 128 is not taken for an alpha, so
    // nothing is counted as transparent. The unknown CMYK line is reported, yet the row after it
    // is still read with three columns.
    QTest::newRow("gpl Channels: RGB keeps three columns, other channels are told")
        << Formato::Gpl << QByteArray("GIMP Palette\nChannels: rgb\n255 0 0 128\nChannels: CMYK\n0 0 255\n")
        << "-: #FF0000 #0000FF"
        << QStringList{ "linha 4: canais \"CMYK\" desconhecidos: só RGB e RGBA" } << QString() << 0;
    // A missing header is an error for the whole file, not a problem of one line: the good colour
    // below it is not returned, and the problem list stays empty.
    QTest::newRow("gpl without its header")
        << Formato::Gpl << QByteArray("Name: x\n255 0 0\n") << QString() << QStringList()
        << "linha 1: não é uma paleta do GIMP: a primeira linha não é \"GIMP Palette\"" << 0;
    QTest::newRow("gpl empty") << Formato::Gpl << QByteArray() << QString() << QStringList()
                               << "linha 1: não é uma paleta do GIMP: a primeira linha não é \"GIMP Palette\"" << 0;
    // The size is given because of the NUL bytes, and the first of them ends the reading. The
    // message is about the NUL and not about the header, so that check comes first.
    QTest::newRow("gpl in UTF-16") << Formato::Gpl << QByteArray("\xFF\xFEG\0I\0M\0P\0", 10) << QString()
                                   << QStringList() << "linha 1: o arquivo tem um byte nulo: não é texto" << 0;

    // One colour a line.
    QTest::newRow("txt with mixed notations and blanks")
        << Formato::Txt
        << QByteArray("#FF8000\n\nff8000\n123456\n  rgb(0, 128, 255)  \r\n\t\norange\n33023\n&H00FF0000&\n255, 0, 0\n"
                      "#0F0")
        << "-: #FF8000 #FF8000 #123456 #0080FF #FFA500 #FF8000 #0000FF #FF0000 #00FF00" << QStringList()
        << QString() << 0;
    // Eight digits and four digits both end in an alpha. #FF800080 and #F808 have one below the
    // maximum and are counted, which makes 2; the forms ending in ff and F are opaque.
    QTest::newRow("txt alpha dropped, counted where it was not opaque")
        << Formato::Txt << QByteArray("#FF800080\n#ff8000ff\n#F808\n#F80F\n")
        << "-: #FF8000 #FF8000 #FF8800 #FF8800" << QStringList() << QString() << 2;
    // Eight of the twelve are counted. An alpha of 2 is treated as opaque, as are 1, 100% and a
    // missing one, while "none" counts as transparent and still leaves the colour, white, in the
    // palette.
    QTest::newRow("txt alpha of every notation dropped, counted where it is below 1")
        << Formato::Txt
        << QByteArray("rgba(0, 0, 255, 0.5)\nrgba(0, 0, 255, 1)\nRGBA(0,0,255,50%)\nrgb(0, 0, 255, 2)\nrgba(0, 0, 255)\n"
                      "hsla(240, 100%, 50%, .5)\nhsl(240 100% 50% / .5)\nhsl(240 100% 50% / 100%)\n"
                      "hwb(240 0% 0% / 50%)\noklch(0.145 0 0 / 10%)\noklch(100% 0 0 / none)\n#0000FF80\n")
        << "-: #0000FF #0000FF #0000FF #0000FF #0000FF #0000FF #0000FF #0000FF #0000FF #0A0A0A #FFFFFF #0000FF"
        << QStringList() << QString() << 8;
    // Comma notation and a slash before the alpha do not mix, so the second line is no colour. The
    // last line is one: #00FF has the digits 0, 0, F and an alpha of F, which gives blue with
    // nothing to count.
    QTest::newRow("txt an alpha that does not read makes no colour")
        << Formato::Txt
        << QByteArray("rgba(0, 0, 255, x)\nrgba(0, 0, 255 / 0.5)\nhsl(240 100% 50% / 5%%)\nrgba(0, 0, 255, 0.5, 1)\n#00FF\n")
        << "-: #0000FF"
        << QStringList{ "linha 1: \"rgba(0, 0, 255, x)\" não é uma cor", "linha 2: \"rgba(0, 0, 255 / 0.5)\" não é uma cor",
                        "linha 3: \"hsl(240 100% 50% / 5%%)\" não é uma cor",
                        "linha 4: \"rgba(0, 0, 255, 0.5, 1)\" não é uma cor" }
        << QString() << 0;
    QTest::newRow("txt bad lines skipped, each with its line")
        << Formato::Txt << QByteArray("#FF8000\nxyz\n\n#GG0000\n-2147483633\n#0000FF\nrgb(0, 0)\n")
        << "-: #FF8000 #0000FF"
        << QStringList{ "linha 2: \"xyz\" não é uma cor", "linha 4: \"#GG0000\" não é uma cor",
                        "linha 5: \"-2147483633\" não é uma cor de 0 a 16777215",
                        "linha 7: \"rgb(0, 0)\" não é uma cor" }
        << QString() << 0;
    // The escape byte is shown as the four visible characters \x1B, so the message stays printable
    // text whatever the file holds.
    QTest::newRow("txt control characters are not quoted")
        << Formato::Txt << QByteArray("a\x1b[2Jb\n") << QString()
        << QStringList{ "linha 1: \"a\\x1B[2Jb\" não é uma cor" } << QString() << 0;
    QTest::newRow("txt with a NUL byte") << Formato::Txt << QByteArray("#FF8000\n#00\0FF00\n", 17) << QString()
                                         << QStringList() << "linha 2: o arquivo tem um byte nulo: não é texto" << 0;
    // An empty list of colours is valid, with neither error nor problem. The gpl and ase formats
    // need a header, so for them an empty file is an error.
    QTest::newRow("txt empty") << Formato::Txt << QByteArray() << QString() << QStringList() << QString() << 0;

    // CSS custom properties.
    QTest::newRow("css with other properties, rules and comments")
        << Formato::Css
        << QByteArray("/* Tokens of a design tool */\n"
                      "@charset \"utf-8\";\n"
                      ":root {\n"
                      "  --marca-principal: #ff8000; /* laranja */\n"
                      "  --marca-escura: rgb(0, 0, 128);\n"
                      "  --espaco: 4px;\n"
                      "  font-family: \"a;b{c}\", serif;\n"
                      "  color: #000;\n"
                      "}\n"
                      "@media (prefers-color-scheme: dark) {\n"
                      "  :root { --marca-principal: #FFA500 !important }\n"
                      "}\n"
                      "/* a comment\n   over lines */ .x { --y: #000080 }\n"
                      "body{--z:#0000ff80;margin:0}")
        << "-: #FF8000 #000080 #FFA500 #000080 #0000FF" << QStringList() << QString() << 1;
    QTest::newRow("css our comments make groups, others do not")
        << Formato::Css
        << QByteArray(":root {\n/* Marca */ --a: #F00;\n/* Recentes */\n--b: #00F;\n/*Cores personalizadas*/--c:#0F0;}")
        << "-: #FF0000 | Recentes: #0000FF | Cores personalizadas: #00FF00" << QStringList() << QString() << 0;
    // Everything after the opening is swallowed, so --b is lost without a problem being reported.
    QTest::newRow("css a comment never closed runs to the end")
        << Formato::Css << QByteArray(":root { --a: #F00; /* --b: #00F; }") << "-: #FF0000" << QStringList()
        << QString() << 0;
    // The two empty cases differ: --a has no colon and is reported, while --b has a colon with
    // nothing after it and is passed over in silence.
    QTest::newRow("css a custom property without a value")
        << Formato::Css << QByteArray(":root {\n  --a;\n  --b: ;\n  --c: #00F\n}") << "-: #0000FF"
        << QStringList{ "linha 2: \"--a\" não tem \":\" nem valor" } << QString() << 0;

    // Adobe Swatch Exchange, groups and the four models.
    QTest::newRow("ase with groups and the four models")
        << Formato::Ase
        << cabecalho(10)
               .grupo("Marca")
               .cor("Laranja", "RGB ", { 1.0f, 0.5f, 0.0f })
               .cor("Cinza", "Gray", { 0.5f }, 2)
               .fimDeGrupo()
               .cor("Tinta", "CMYK", { 0.0f, 0.5f, 1.0f, 0.0f }, 1)
               .cor("Meio-tom", "CMYK", { 0.0f, 0.0f, 0.0f, 0.5f })
               // No group end, as several writers leave it out.
               .grupo("Lab")
               .cor("Vermelho", "LAB ", { 0.542917f, 80.8125f, 69.8851f })
               .cor("Verde", "LAB ", { 0.462775f, -47.5621f, 48.5837f })
               .cor("Branco", "LAB ", { 1.0f, 0.0f, 0.0f })
               .bytes
        << "Marca: #FF8000 #808080 | -: #FF8000 #808080 | Lab: #FF0000 #008000 #FFFFFF" << QStringList()
        << QString() << 0;
    // Each component is limited before it is turned into a byte: 1.5 becomes 1 and -0.2 becomes 0,
    // while 0.25 gives 63.75 and rounds to 64, hence #FF0040.
    QTest::newRow("ase values out of range are clipped")
        << Formato::Ase << cabecalho(2).cor("", "RGB ", { 1.5f, -0.2f, 0.25f }).cor("", "LAB ", { 0.5f, 0.0f, -200.0f }).bytes
        << "-: #FF0040 #0092FF" << QStringList() << QString() << 0;
    // The block's length decides where the next one starts, not the end of the fields the reader
    // knows. Reading on from the type field would take the four extra bytes for a block header and
    // lose the black after them.
    QTest::newRow("ase a block of its own data after the colour is passed over")
        << Formato::Ase
        << cabecalho(2)
               .bloco(0x0001, Ase().nome("x").ascii("Gray").f32(1.0f).u16(2).u32(0xDEADBEEF).bytes)
               .cor("", "Gray", { 0.0f })
               .bytes
        << "-: #FFFFFF #000000" << QStringList() << QString() << 0;
    // Offsets point at the start of a block's header, so each one is the last plus the size noted
    // beside it: 12, 34, 64, 84, 93. Because every length is sound, the reader steps over each bad
    // block and still reaches the blue one. The block at 93 claims a name of nine units with no
    // room for any.
    QTest::newRow("ase bad entries skipped, each with its offset")
        << Formato::Ase
        << cabecalho(6)
               .cor("a", "XYZW", { 1.0f })                                   // at 12, 22 bytes
               .cor("b", "RGB ", { NAN, 0.0f, 0.0f })                        // at 34, 30 bytes
               .bloco(0x0001, Ase().nome("c").ascii("RGB ").f32(1.0f).bytes) // at 64, 20 bytes
               .bloco(0x0007, QByteArray(3, 'x'))                            // at 84, 9 bytes
               .bloco(0x0001, Ase().u16(9).bytes)                            // at 93, 8 bytes
               .cor("e", "RGB ", { 0.0f, 0.0f, 1.0f })
               .bytes
        << "-: #0000FF"
        << QStringList{ "byte 12: modelo de cor \"XYZW\" desconhecido", "byte 34: um valor da cor não é um número",
                        "byte 64: faltam valores da cor \"RGB \"", "byte 84: bloco de tipo 0x0007 desconhecido",
                        "byte 93: o nome da cor passa do fim do bloco" }
        << QString() << 0;
    QTest::newRow("ase model names in any letter case")
        << Formato::Ase
        << cabecalho(5)
               .cor("", "GRAY", { 1.0f })
               .cor("", "rgb ", { 1.0f, 0.5f, 0.0f })
               .cor("", "cmyk", { 0.0f, 0.0f, 0.0f, 1.0f })
               .cor("", "Lab ", { 1.0f, 0.0f, 0.0f })
               .cor("", "gray", { 0.0f })
               .bytes
        << "-: #FFFFFF #FF8000 #000000 #FFFFFF #000000" << QStringList() << QString() << 0;
    // The count in the header is not a limit: blocks are read to the end of the file, and the
    // difference is only reported. Stopping at 2 would have lost two of the three colours.
    QTest::newRow("ase header counting fewer blocks than it holds")
        << Formato::Ase
        << cabecalho(2)
               .grupo("Marca")
               .cor("", "RGB ", { 1.0f, 0.0f, 0.0f })
               .cor("", "RGB ", { 0.0f, 1.0f, 0.0f })
               .fimDeGrupo()
               .cor("", "RGB ", { 0.0f, 0.0f, 1.0f })
               .bytes
        << "Marca: #FF0000 #00FF00 | -: #0000FF"
        << QStringList{ "byte 8: o cabeçalho anuncia 2 blocos, mas o arquivo tem 5, e todos foram lidos" } << QString()
        << 0;
    // The two bytes left over are too few for a block header. With the announced count already
    // passed they are ignored, whereas the row with a cut block header, where a second block was
    // promised, reports them.
    QTest::newRow("ase header counting no block, trailing bytes that make none")
        << Formato::Ase << cabecalho(0).cor("", "Gray", { 1.0f }).u16(0).bytes << "-: #FFFFFF"
        << QStringList{ "byte 8: o cabeçalho anuncia 0 blocos, mas o arquivo tem 1, e todos foram lidos" } << QString()
        << 0;
    QTest::newRow("ase header counting one block of two")
        << Formato::Ase << cabecalho(1).cor("", "Gray", { 1.0f }).cor("", "Gray", { 0.0f }).bytes
        << "-: #FFFFFF #000000"
        << QStringList{ "byte 8: o cabeçalho anuncia 1 bloco, mas o arquivo tem 2, e todos foram lidos" } << QString()
        << 0;
    // The count must not set how much memory or how many steps are used, as the file ends at byte
    // 40: 12 of header and 28 of colour. The message also shows that the count is handled as
    // unsigned; in a signed 32-bit number it would be negative.
    QTest::newRow("ase block count of 2^31 in a short file")
        << Formato::Ase << cabecalho(0x80000000u).cor("", "RGB ", { 0.0f, 1.0f, 0.0f }).bytes << "-: #00FF00"
        << QStringList{ "byte 40: o arquivo acaba depois de 1 dos 2147483648 blocos que anuncia" } << QString() << 0;
    // The length has to be compared with the bytes that remain, not added to the position in 32
    // bits: 40 plus 0xFFFFFFF0 would wrap round to 24, which lies inside the file.
    QTest::newRow("ase block longer than the file")
        << Formato::Ase
        << cabecalho(2).cor("", "RGB ", { 1.0f, 0.0f, 0.0f }).u16(0x0001).u32(0xFFFFFFF0u).ascii("RGB ").bytes
        << "-: #FF0000" << QStringList{ "byte 40: o bloco de 4294967280 bytes passa do fim do arquivo" }
        << QString() << 0;
    QTest::newRow("ase cut inside a block's header")
        << Formato::Ase << cabecalho(2).cor("", "RGB ", { 1.0f, 0.0f, 0.0f }).u16(0x0001).bytes << "-: #FF0000"
        << QStringList{ "byte 40: o arquivo acaba no cabeçalho de um bloco" } << QString() << 0;
    QTest::newRow("ase header cut short") << Formato::Ase << QByteArray("ASEF\0\1\0", 7) << QString() << QStringList()
                                          << "byte 7: o arquivo acaba no cabeçalho, que tem 12 bytes" << 0;
    QTest::newRow("ase not an ase file") << Formato::Ase << QByteArray("GIMP Palette\n") << QString() << QStringList()
                                         << "byte 0: não é um arquivo .ase: não começa por \"ASEF\"" << 0;
    // Two bytes that agree with the signature count as a file cut short, not as another kind of
    // file. The offset is the end of what there is. Content that differs from the signature, as in
    // the row above, is refused at byte 0 instead.
    QTest::newRow("ase shorter than its signature")
        << Formato::Ase << QByteArray("AS") << QString() << QStringList()
        << "byte 2: o arquivo acaba no cabeçalho, que tem 12 bytes" << 0;
    QTest::newRow("ase empty") << Formato::Ase << QByteArray() << QString() << QStringList()
                               << "byte 0: o arquivo está vazio" << 0;
    // Offset 4 is where the version starts, right after the signature. A version the reader does
    // not know stops it before any block is read.
    QTest::newRow("ase of a later version")
        << Formato::Ase << Ase().ascii("ASEF").u16(2).u16(1).u32(0).bytes << QString() << QStringList()
        << "byte 4: versão 2.1 do formato, desconhecida" << 0;
}

void tst_Paletas::readsOtherProgramsFiles()
{
    QFETCH(Formato, formato);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, paleta);
    QFETCH(QStringList, problemas);
    QFETCH(QString, erro);
    QFETCH(int, semTransparencia);

    const PaletaLida lida = LePaleta(bytes, formato);
    QCOMPARE(lida.erro ? lida.erro->texto() : QString(), erro);
    QCOMPARE(mostra(lida.paleta), paleta);
    // A note on a file read whole (avisos) is listed with the problems, but
    // skips nothing.
    QCOMPARE(textos(lida.problemas) + textos(lida.avisos), problemas);
    // The two agree because these files have few problems. The list is capped at MaxProblemas
    // while the count goes on, so the equality would not hold for a longer run of bad entries.
    QCOMPARE(lida.ignoradas, lida.problemas.size());
    QCOMPARE(lida.semTransparencia, semTransparencia);
}

void tst_Paletas::cssGivesTheColoursCssReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lida"); // the palette, its problems and how many alphas were dropped

    // Stylesheets in the shapes that frameworks and colour systems ship,
    // written for this test: every colour that CSS reads, in order, each
    // declaration one, and nothing from the numbers around them.
    QTest::newRow("Bootstrap 5's root variables")
        << QByteArray(":root,\n[data-bs-theme=light] {\n"
                      "  --bs-blue: #0d6efd;\n"
                      "  --bs-white: #fff;\n"
                      "  --bs-gray-100: #f8f9fa;\n"
                      "  --bs-primary-rgb: 13, 110, 253;\n"
                      "  --bs-font-sans-serif: system-ui, -apple-system, \"Segoe UI\", Roboto, sans-serif;\n"
                      "  --bs-gradient: linear-gradient(180deg, rgba(255, 255, 255, 0.15), rgba(255, 255, 255, 0));\n"
                      "  --bs-body-font-size: 1rem;\n"
                      "  --bs-body-font-weight: 400;\n"
                      "  --bs-body-line-height: 1.5;\n"
                      "  --bs-body-color: #212529;\n"
                      "  --bs-secondary-color: rgba(33, 37, 41, 0.75);\n"
                      "  --bs-link-color-rgb: var(--bs-primary-rgb);\n"
                      "  --bs-border-width: 1px;\n"
                      "  --bs-box-shadow: 0 0.5rem 1rem rgba(0, 0, 0, 0.15);\n"
                      "  --bs-focus-ring-color: rgba(13, 110, 253, 0.25);\n"
                      "  --bs-highlight-bg: #fff3cd;\n"
                      "}\n"
                      "[data-bs-theme=dark] {\n  color-scheme: dark;\n  --bs-body-color: #dee2e6;\n"
                      "  --bs-secondary-color: rgba(222, 226, 230, 0.75);\n}\n"
                      ".dropdown-menu {\n  --bs-dropdown-zindex: 1000;\n  --bs-dropdown-min-width: 10rem;\n"
                      "  --bs-dropdown-link-active-bg: #0d6efd;\n  --bs-dropdown-bg: var(--bs-body-bg);\n}\n"
                      ".btn-close {\n  --bs-btn-close-bg: url(data:image/svg+xml;charset=utf-8,%3csvg fill='%23000'%3e);\n"
                      "  --bs-btn-close-opacity: 0.5;\n}\n")
        << "-: #0D6EFD #FFFFFF #F8F9FA #212529 #212529 #0D6EFD #FFF3CD #DEE2E6 #DEE2E6 #0D6EFD ;  ; 3";
    // Six colours come out. The initial-value inside @property is no custom property, and
    // "--color-*: initial" holds no colour. Plain numbers such as the weight 700 must not be taken
    // for decimal colours, although a txt line may hold one.
    QTest::newRow("Tailwind 4's theme, oklch() greys")
        << QByteArray("/*! tailwindcss v4 */\n@layer theme, base, components, utilities;\n"
                      "@layer theme {\n  :root, :host {\n"
                      "    --font-sans: ui-sans-serif, system-ui, sans-serif, \"Apple Color Emoji\";\n"
                      "    --color-zinc-900: oklch(21% 0.006 285.885);\n"
                      "    --color-zinc-500: oklch(55.2% 0.016 285.938);\n"
                      "    --color-neutral-50: oklch(98.5% 0 0);\n"
                      "    --color-black: #000;\n    --color-white: #fff;\n"
                      "    --spacing: 0.25rem;\n    --font-weight-bold: 700;\n    --text-xs: 0.75rem;\n"
                      "    --text-xs--line-height: calc(1 / 0.75);\n    --default-transition-duration: 150ms;\n"
                      "    --ease-in: cubic-bezier(0.4, 0, 1, 1);\n    --default-font-family: var(--font-sans);\n"
                      "  }\n}\n"
                      "@layer base {\n  *, ::after, ::before { box-sizing: border-box; border: 0 solid; }\n}\n"
                      "@property --tw-ring-offset-color { syntax: \"*\"; inherits: false; initial-value: #fff; }\n"
                      ".bg-zinc-900 { background-color: var(--color-zinc-900); }\n"
                      "@theme {\n  --color-*: initial;\n  --color-marca: oklch(0.145 0 0);\n}\n")
        << "-: #18181B #71717B #FAFAFA #000000 #FFFFFF #0A0A0A ;  ; 0";
    // The missing hue counts as zero, which does not matter with a chroma of 0.
    QTest::newRow("Tailwind 4's greys with none")
        << QByteArray("@theme {\n  --color-zinc-50: oklch(98.5% 0 none);\n}\n") << "-: #FAFAFA ;  ; 0";
    QTest::newRow("rgb()'s blank form with its alpha")
        << QByteArray(":root { --a: rgb(0 0 255 / 50%); --b: rgb(0 0 255); }") << "-: #0000FF #0000FF ;  ; 1";
    // Bare triplets such as "0 0% 100%" are channels for a later hsl() and mean nothing by
    // themselves, so they are passed over without a problem. The four oklch() values are what
    // remains, and the border's 10% is the one alpha counted.
    QTest::newRow("shadcn's channels without hsl(), then its oklch() theme")
        << QByteArray("@layer base {\n  :root {\n    --background: 0 0% 100%;\n    --foreground: 222.2 84% 4.9%;\n"
                      "    --primary: 222.2 47.4% 11.2%;\n    --radius: 0.5rem;\n  }\n"
                      "  .dark {\n    --background: 222.2 84% 4.9%;\n  }\n}\n"
                      ":root {\n  --radius: 0.625rem;\n  --background: oklch(1 0 0);\n  --foreground: oklch(0.145 0 0);\n}\n"
                      ".dark {\n  --background: oklch(0.145 0 0);\n  --border: oklch(1 0 0 / 10%);\n}\n")
        << "-: #FFFFFF #0A0A0A #0A0A0A #FFFFFF ;  ; 1";
    QTest::newRow("Radix Colors' scales, light and dark, solid and alpha")
        << QByteArray(":root, .light, .light-theme {\n  --blue-1: #fbfdff;\n  --blue-9: #0090ff;\n"
                      "  --blue-a3: #0077ff3a;\n}\n"
                      ".dark, .dark-theme {\n  --blue-1: #0d1520;\n  --blue-9: #0090ff;\n}\n")
        << "-: #FBFDFF #0090FF #0077FF #0D1520 #0090FF ;  ; 1";
    // The color() in the @supports condition is a question to the browser, not a declaration, so
    // only the two properties give colours.
    QTest::newRow("Radix Colors' display-p3 scales")
        << QByteArray("@supports (color: color(display-p3 1 1 1)) {\n  @media (color-gamut: p3) {\n"
                      "    :root, .light, .light-theme {\n      --gray-1: color(display-p3 1 1 1);\n"
                      "      --gray-12: color(display-p3 0 0 0);\n    }\n  }\n}\n")
        << "-: #FFFFFF #000000 ;  ; 0";
    // A value has to be one colour as a whole. Shadows and gradients contain colours among other
    // parts and are skipped silently, so three entries remain, the last from the nested dark rule.
    QTest::newRow("Open Props' hsl channels, shadows and gradients")
        << QByteArray(":where(html) {\n  --gray-0: #f8f9fa;\n  --red-6: #fa5252;\n  --size-1: .25rem;\n"
                      "  --font-weight-7: 700;\n  --ease-3: cubic-bezier(.25, 0, .3, 1);\n"
                      "  --shadow-color: 220 3% 15%;\n  --shadow-strength: 1%;\n"
                      "  --shadow-2: 0 3px 5px -2px hsl(var(--shadow-color) / calc(var(--shadow-strength) + 3%)),"
                      " 0 7px 14px -5px hsl(var(--shadow-color) / 5%);\n"
                      "  --gradient-1: linear-gradient(to bottom right, #1f005c, #5b0060);\n  --layer-1: 1;\n"
                      "  --blue-0-hsl: 205 100% 95%;\n  --inner-shadow-0: inset 0 0 0 1px hsl(220 3% 15% / 9%);\n}\n"
                      "@media (prefers-color-scheme: dark) {\n  :where(html) {\n    --shadow-color: 220 40% 2%;\n"
                      "    --gray-0: hsl(210 17% 98%);\n  }\n}\n")
        << "-: #F8F9FA #FA5252 #F9FAFB ;  ; 0";
    // Only the last property gives a colour. Bare digits such as ff8000 and 16744448 are colours
    // on a txt line but not in CSS, where they need a hash or a function; a quoted colour or two
    // colours in one value do not count either. None of these is a problem, since they are valid
    // values of other kinds.
    QTest::newRow("keywords and values CSS resolves only in place")
        << QByteArray(":root {\n  --a: transparent;\n  --b: currentColor;\n  --c: Canvas;\n  --d: ButtonFace;\n"
                      "  --e: inherit;\n  --f: none;\n  --g: rgb(from var(--x) r g b);\n  --h: env(titlebar-color);\n"
                      "  --i: ff8000;\n  --j: 16744448;\n  --k: 0x000080FF;\n  --l: bold;\n  --m: color-mix(in oklab, red, blue);\n"
                      "  --n: light-dark(#fff, #000);\n  --o: \"#ff0000\";\n  --p: #fff #000;\n  --q: hsv(30, 100%, 100%);\n"
                      "  --r: RebeccaPurple;\n}\n")
        << "-: #663399 ;  ; 0";
    // What starts like a single colour and cannot be read is reported, unlike the values of the
    // row above. --f starts with a good colour but goes on, as a shadow would, so it is skipped
    // without a word, and !important is taken off before --e is read.
    QTest::newRow("a value written as a colour that does not read is a bad entry")
        << QByteArray(":root {\n  --a: #GG0000;\n  --b: #12345;\n  --c: rgb(0, 0, 300);\n"
                      "  --e: oklch(0.145 0 0) !important;\n  --f: rgb(0 0 0) 0 0 3px;\n  --d: hsl(30deg 100% 50%;\n}\n")
        // rgb(0, 0, 300) is a colour: CSS clamps the blue.
        << "-: #0000FF #0A0A0A ; linha 2: \"#GG0000\" não é uma cor | linha 3: \"#12345\" não é uma cor | "
           "linha 7: \"hsl(30deg 100% 50%;\" não é uma cor ; 0";
    // The comment is removed from inside rgb() and !IMPORTANT is accepted in any letter case.
    // Repeated names are not merged: --a gives red, blue and green, one entry for each
    // declaration.
    QTest::newRow("several declarations a line, nesting, comments inside values")
        << QByteArray(".card { --a: red; --b: rgb(0 /* meio */, 128, 0) !IMPORTANT; &:hover { --a: blue } }\n"
                      "@media (width > 40rem) { @layer x { .card { --a: #0F0 } } }\n")
        << "-: #FF0000 #008000 #0000FF #00FF00 ;  ; 0";
}

void tst_Paletas::cssGivesTheColoursCssReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lida);

    const PaletaLida paleta = LePaleta(bytes, Formato::Css);
    QVERIFY(!paleta.erro);
    QCOMPARE(paleta.ignoradas, paleta.problemas.size());
    // Both texts go in with one call of arg(), so a marker-like piece in the first is not replaced
    // by the second. With no problems the middle part is empty, which is why expected strings
    // contain ";  ;" with two blanks.
    const QString resumo = QStringLiteral("%1 ; %2 ; %3")
                               .arg(mostra(paleta.paleta), textos(paleta.problemas).join(QStringLiteral(" | ")))
                               .arg(paleta.semTransparencia);
    QCOMPARE(resumo, lida);
}

void tst_Paletas::ourPaletteReadsBackWithBothGroups_data()
{
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<QList<qint32>>("personalizadas");
    QTest::addColumn<QList<qint32>>("recentes");

    // Sixteen different colours in which red rises from 0 to 255 in steps of 17 and green falls
    // from 255 to 15, so a swapped entry or swapped channels would show.
    QList<qint32> dezesseis;
    for (int i = 0; i < 16; ++i)
        dezesseis << rgb(i * 17, 255 - i * 16, (i * 77) % 256);
    // Orange is listed twice, and black and white are included, because a round trip must keep
    // duplicates, order and both ends of the range.
    const QList<qint32> varias{ rgb(255, 128, 0), 0, 0xFFFFFF, rgb(18, 52, 86), rgb(255, 128, 0) };
    for (Formato formato : TodosOsFormatos) {
        const QByteArray nome = ExtensaoDoFormato(formato).toLatin1();
        QTest::addRow("%s, recent colours", nome.constData()) << formato << dezesseis << varias;
        QTest::addRow("%s, no recent colours", nome.constData()) << formato << dezesseis << QList<qint32>();
        QTest::addRow("%s, only recent colours", nome.constData()) << formato << QList<qint32>() << varias;
        QTest::addRow("%s, no colours at all", nome.constData()) << formato << QList<qint32>() << QList<qint32>();
    }
}

void tst_Paletas::ourPaletteReadsBackWithBothGroups()
{
    QFETCH(Formato, formato);
    QFETCH(QList<qint32>, personalizadas);
    QFETCH(QList<qint32>, recentes);

    const Paleta nossa = PaletaDoPrograma(personalizadas, recentes);

    // Writing and reading use the same format, so this proves only that the two sides agree. That
    // the bytes are what other programs expect is checked by the layout tests.
    const PaletaLida lida = LePaleta(EscrevePaleta(nossa, formato), formato);
    QVERIFY(!lida.erro);
    QCOMPARE(textos(lida.problemas), QStringList());
    if (formato == Formato::Txt) {
        // A list of colours has no groups.
        QCOMPARE(TodasAsCores(lida.paleta), personalizadas + recentes);
        // Without colours there may be no group at all, and with colours there is a single one, as
        // txt has no way to mark where the recent ones begin.
        QVERIFY(lida.paleta.size() <= 1);
        return;
    }
    QCOMPARE(mostra(lida.paleta), mostra(nossa));
    // Equal text is not enough: the palette read back must also be recognised as the program's
    // own, even when one or both of its groups are empty.
    QVERIFY(EhDoPrograma(lida.paleta));
}

void tst_Paletas::writesTheLayoutOtherProgramsRead_data()
{
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<Paleta>("paleta");
    QTest::addColumn<QByteArray>("esperado");

    const Paleta nossa = PaletaDoPrograma({ rgb(255, 128, 0), rgb(0, 0, 255) }, { rgb(18, 52, 86) });
    const Paleta umGrupo{ Grupo{ QString(), { rgb(255, 128, 0), rgb(0, 0, 255) } } };

    // Components are padded to three places, and a nameless colour gets its hex value in the name
    // column. Reading drops a name that equals the colour's own hex, so these colours come back
    // nameless.
    QTest::newRow("gpl, our groups as comment lines")
        << Formato::Gpl << nossa
        << QByteArray("GIMP Palette\nName: Mirelto\nColumns: 8\n#\n# Cores personalizadas\n"
                      "255 128   0\t#FF8000\n  0   0 255\t#0000FF\n# Recentes\n 18  52  86\t#123456\n");
    QTest::newRow("gpl, one group") << Formato::Gpl << umGrupo
                                    << QByteArray("GIMP Palette\nName: Mirelto\nColumns: 8\n#\n"
                                                  "255 128   0\t#FF8000\n  0   0 255\t#0000FF\n");
    // Each of the two groups has its own property prefix and starts again from 1. A group that is
    // not one of ours uses "cor-" instead, as in the next row.
    QTest::newRow("css, our groups as comments")
        << Formato::Css << nossa
        << QByteArray(":root {\n  /* Cores personalizadas */\n  --personalizada-1: #FF8000;\n"
                      "  --personalizada-2: #0000FF;\n  /* Recentes */\n  --recente-1: #123456;\n}\n");
    QTest::newRow("css, one group") << Formato::Css << umGrupo
                                    << QByteArray(":root {\n  --cor-1: #FF8000;\n  --cor-2: #0000FF;\n}\n");
    // A blank splits the closing mark into "* /" and the line break becomes a blank. Copied as it
    // is, the name would end the comment early and its remainder would be read as CSS.
    QTest::newRow("css, a group name cannot end its comment")
        << Formato::Css << Paleta{ Grupo{ QStringLiteral("a */ b\nc"), { 0 } } }
        << QByteArray(":root {\n  /* a * / b c */\n  --cor-1: #000000;\n}\n");
    QTest::newRow("txt") << Formato::Txt << nossa << QByteArray("#FF8000\n#0000FF\n#123456\n");
    QTest::newRow("txt, a value beyond the colours as the colour it shows")
        << Formato::Txt << Paleta{ Grupo{ QString(), { -2147483633 } } } << QByteArray("#0F0101\n");
}

void tst_Paletas::writesTheLayoutOtherProgramsRead()
{
    QFETCH(Formato, formato);
    QFETCH(Paleta, paleta);
    QFETCH(QByteArray, esperado);

    // Compared byte for byte, so the line ends, the padding and the final newline are part of the
    // expected layout.
    QCOMPARE(EscrevePaleta(paleta, formato), esperado);
}

void tst_Paletas::aseLayoutByteByByte()
{
    // The recent colours are empty on purpose: the file must hold their group start and end all
    // the same, which makes five blocks with the custom group's start, colour and end.
    const QByteArray escrito = EscrevePaleta(PaletaDoPrograma({ rgb(255, 128, 0) }, {}), Formato::Ase);

    // The bytes are spelt out here without the Ase builder, so a mistake shared by builder and
    // reader cannot hide one in the writer.
    QByteArray esperado("ASEF\x00\x01\x00\x00" "\x00\x00\x00\x05", 12); // version 1.0, five blocks
    // Group start, 44 bytes: 21 UTF-16 units, the NUL counted, big-endian.
    esperado += QByteArray("\xC0\x01" "\x00\x00\x00\x2C" "\x00\x15", 8);
    // Every letter of the name is ASCII, so its UTF-16 unit is a zero byte followed by the letter.
    for (char c : QByteArray("Cores personalizadas"))
        esperado += QByteArray(1, '\0') + c;
    esperado += QByteArray(2, '\0');
    // The colour, 36 bytes: its name "#FF8000", model RGB, three 32-bit
    // floats (1.0, 128 / 255, 0.0) and the type, normal.
    esperado += QByteArray("\x00\x01" "\x00\x00\x00\x24" "\x00\x08", 8);
    for (char c : QByteArray("#FF8000"))
        esperado += QByteArray(1, '\0') + c;
    esperado += QByteArray(2, '\0');
    esperado += QByteArray("RGB " "\x3F\x80\x00\x00" "\x3F\x00\x80\x81" "\x00\x00\x00\x00" "\x00\x02", 18);
    esperado += QByteArray("\xC0\x02" "\x00\x00\x00\x00", 6); // group end
    // The empty group "Recentes": eight letters and the NUL are 9 units, so the length is 2 + 18 =
    // 20, or 0x14.
    esperado += QByteArray("\xC0\x01" "\x00\x00\x00\x14" "\x00\x09", 8);
    for (char c : QByteArray("Recentes"))
        esperado += QByteArray(1, '\0') + c;
    esperado += QByteArray(2, '\0');
    esperado += QByteArray("\xC0\x02" "\x00\x00\x00\x00", 6);

    // Compared as spaced hex, because the raw bytes are full of NULs and a failure message could
    // not show them readably.
    QCOMPARE(escrito.toHex(' '), esperado.toHex(' '));
}

void tst_Paletas::aseLabReadsBackFromAnIndependentConversion()
{
    // A lattice over sRGB, every component 0, 17, ... 255, as Lab entries
    // written as other programs write them.
    QList<qint32> cores;
    // Sixteen steps for each of three components give 4096 colours, from black to white, in one
    // file.
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17)
                cores << rgb(r, g, b);
    Ase ase = cabecalho(quint32(cores.size()));
    for (qint32 cor : cores) {
        const std::array<double, 3> lab = labD50(cor);
        // The format stores lightness as a fraction of 1 but a and b at their own scale, so only
        // the first value is divided by 100. Narrowing to float is part of the test, since that is
        // the precision a real file has.
        ase.cor(QString(), "LAB ", { float(lab[0] / 100.0), float(lab[1]), float(lab[2]) });
    }

    const PaletaLida lida = LePaleta(ase.bytes, Formato::Ase);
    QVERIFY(!lida.erro);
    QCOMPARE(lida.ignoradas, 0);
    const QList<qint32> lidas = TodasAsCores(lida.paleta);
    // Checked before the loop because both lists are indexed together; a shorter one would be read
    // past its end.
    QCOMPARE(lidas.size(), cores.size());
    for (qsizetype i = 0; i < cores.size(); ++i) {
        const std::array<double, 3> lab = labD50(cores[i]);
        // Every component must come back as the same byte. An error of one step out of 255 fails,
        // so the reader's matrices and rounding have to be the true inverse of the conversion used
        // here.
        QVERIFY2(lidas[i] == cores[i], qPrintable(QStringLiteral("lab(%1 %2 %3) of %4 read as %5")
                                                      .arg(lab[0])
                                                      .arg(lab[1])
                                                      .arg(lab[2])
                                                      .arg(hexDe(cores[i]), hexDe(lidas[i]))));
    }
}

void tst_Paletas::emptyGroupsAreLeftOut_data()
{
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("paleta");

    // A hundred thousand empty groups, named or not, closed or not.
    constexpr int Muitos = 100000;
    // The count is exact: one colour, two blocks for each of 200000 empty groups, then three
    // blocks for "Marca" and three for the end, which gives 400007.
    Ase vazios = cabecalho(quint32(4 * Muitos + 7)).cor("", "RGB ", { 1.0f, 0.0f, 0.0f });
    for (int i = 0; i < Muitos; ++i)
        vazios.grupo("Vazio").fimDeGrupo();
    vazios.grupo("Marca").cor("", "RGB ", { 0.0f, 1.0f, 0.0f }).fimDeGrupo();
    // Alternates one of the program's own names with no name, as neither protects an empty group
    // when other groups are present.
    for (int i = 0; i < Muitos; ++i)
        vazios.grupo(i % 2 ? QStringLiteral("Recentes") : QString()).fimDeGrupo();
    // "Aberto" has no end block and is closed by the next group start, keeping its blue. "Sem fim"
    // is still open and empty at the end of the file and is dropped.
    vazios.grupo("Aberto").cor("", "RGB ", { 0.0f, 0.0f, 1.0f }).grupo("Sem fim");
    QTest::newRow("ase, many empty groups around colours")
        << Formato::Ase << vazios.bytes << "-: #FF0000 | Marca: #00FF00 | Aberto: #0000FF";

    // Once the foreign empty group is gone, the two that remain are exactly the program's own, in
    // their order.
    QTest::newRow("ase, an empty group between ours leaves the program's palette")
        << Formato::Ase
        << cabecalho(8)
               .grupo("Cores personalizadas").cor("", "Gray", { 1.0f }).fimDeGrupo()
               .grupo("Vazio").fimDeGrupo()
               .grupo("Recentes").cor("", "Gray", { 0.0f }).fimDeGrupo()
               .bytes
        << "Cores personalizadas: #FFFFFF | Recentes: #000000";
    // Here the empty group stays, because every group in the file is one of ours. Compare the next
    // row, where "Recentes" is empty beside a foreign group and disappears.
    QTest::newRow("ase, our custom colours empty before the recent ones")
        << Formato::Ase
        << cabecalho(4).grupo("Cores personalizadas").fimDeGrupo().grupo("Recentes").cor("", "Gray", { 0.0f }).bytes
        << "Cores personalizadas: | Recentes: #000000";
    QTest::newRow("ase, an empty group of ours beside another group is left out")
        << Formato::Ase
        << cabecalho(5).grupo("Marca").cor("", "Gray", { 0.0f }).fimDeGrupo().grupo("Recentes").fimDeGrupo().bytes
        << "Marca: #000000";

    // Each of the 200000 comment lines names one of our groups, yet only two groups may come out.
    // The colour belongs to the one named last, "Cores personalizadas", and "Recentes" stays as
    // its empty partner.
    QByteArray gpl("GIMP Palette\n");
    for (int i = 0; i < Muitos; ++i)
        gpl += "# Recentes\n# Cores personalizadas\n";
    QTest::newRow("gpl, our group comments many times over, one colour after")
        << Formato::Gpl << gpl + "255 0 0\n" << "Cores personalizadas: #FF0000 | Recentes:";
    QTest::newRow("css, our two comments, nothing in them")
        << Formato::Css << QByteArray(":root {\n  /* Cores personalizadas */\n  /* Recentes */\n}\n")
        << "Cores personalizadas: | Recentes:";
}

void tst_Paletas::emptyGroupsAreLeftOut()
{
    QFETCH(Formato, formato);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, paleta);

    const PaletaLida lida = LePaleta(bytes, formato);
    QVERIFY(!lida.erro);
    // Leaving out an empty group skips no colour, so it must not be reported as a problem.
    QCOMPARE(textos(lida.problemas), QStringList());
    QCOMPARE(mostra(lida.paleta), paleta);
}

void tst_Paletas::keepsTheFirstProblemsAndCountsTheRest()
{
    QByteArray bytes;
    for (int i = 0; i < MaxProblemas + 500; ++i)
        bytes += "xyz\n#FF8000\n";

    const PaletaLida lida = LePaleta(bytes, Formato::Txt);
    QCOMPARE(lida.ignoradas, MaxProblemas + 500);
    QCOMPARE(lida.problemas.size(), MaxProblemas);
    QCOMPARE(lida.problemas.last().texto(), QStringLiteral("linha %1: \"xyz\" não é uma cor").arg(2 * MaxProblemas - 1));
    QCOMPARE(TodasAsCores(lida.paleta).size(), MaxProblemas + 500);
}

void tst_Paletas::keepsTheFirstGroupsAndEveryColour()
{
    constexpr int Grupos = MaxGrupos + 5;
    // Two blocks for each group, its start and its colour: no end blocks are written, as each
    // start closes the group before it.
    Ase ase = cabecalho(quint32(2 * Grupos));
    QList<qint32> cores;
    for (int i = 0; i < Grupos; ++i) {
        // Wraps at 256 to stay a valid component. Written as v / 255 it reads back as the same v,
        // so the list built beside it can be compared exactly.
        const int v = i % 256;
        ase.grupo(QString::number(i)).cor("", "RGB ", { v / 255.0f, 0.0f, 1.0f });
        cores << rgb(v, 0, 255);
    }

    const PaletaLida lida = LePaleta(ase.bytes, Formato::Ase);
    QCOMPARE(lida.ignoradas, 0);
    QCOMPARE(lida.paleta.size(), MaxGrupos);
    // The second to last entry is the last group that keeps its own name and colour. After it come
    // groups MaxGrupos - 1 to MaxGrupos + 4, six of them, merged into one that has no name.
    QCOMPARE(lida.paleta[MaxGrupos - 2].nome, QString::number(MaxGrupos - 2));
    QCOMPARE(lida.paleta[MaxGrupos - 2].cores.size(), 1);
    // The last group takes every colour from its own on, in order.
    QCOMPARE(lida.paleta.last().nome, QString());
    QCOMPARE(lida.paleta.last().cores.size(), 6);
    // The limit costs group names, not colours: the flattened list must still hold all of them in
    // file order.
    QCOMPARE(TodasAsCores(lida.paleta), cores);
}


void tst_Paletas::readsTheNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<QString>("nomeDaPaleta");
    QTest::addColumn<QString>("cores");

    QTest::newRow("gpl as Inkscape ships it, names with blanks")
        << QByteArray("GIMP Palette\nName: Tango Palette\nColumns: 3\n#\n252 233  79\tButter 1\n"
                      "  0   0   0\tBlack\n 46  52  54\t  Aluminium 6  \n")
        << Formato::Gpl << QStringLiteral("Tango Palette")
        << QStringLiteral("#FCE94F Butter 1, #000000 Black, #2E3436 Aluminium 6");
    // The comparison with the colour's own hex ignores letter case, so "#ff8000" is dropped as a
    // name. This undoes what the gpl writer does for colours without one.
    QTest::newRow("gpl, a row named by its own hex has no name")
        << QByteArray("GIMP Palette\nName:   Marca  \n255 128 0\t#ff8000\n0 0 255\tAzul\n")
        << Formato::Gpl << QStringLiteral("Marca") << QStringLiteral("#FF8000, #0000FF Azul");
    QTest::newRow("gpl, RGBA rows keep the name after the alpha")
        << QByteArray("GIMP Palette\nChannels: RGBA\n255 0 0 255 Vermelho vivo\n") << Formato::Gpl << QString()
        << QStringLiteral("#FF0000 Vermelho vivo");
    // Each accented letter is one unit above the ASCII range, so a reader that kept only low ASCII
    // bytes would fail here.
    QTest::newRow("ase, names in UTF-16 with accents")
        << cabecalho(2).cor(QStringLiteral("Açafrão"), "RGB ", { 1.0f, 0.5f, 0.0f }).cor(QString(), "Gray", { 0.0f }).bytes
        << Formato::Ase << QString() << QStringLiteral("#FF8000 Açafrão, #000000");
    // "cor-2" has the form the writer gives to nameless colours, so it is not taken as a name,
    // while a property such as "azul-marca" is. The 3px property gives no colour and no problem.
    QTest::newRow("css, the property names the colour; numbered ones do not")
        << QByteArray(":root {\n  --azul-marca: #0000ff;\n  --cor-2: #000;\n  --tamanho: 3px;\n}\n") << Formato::Css
        << QString() << QStringLiteral("#0000FF azul-marca, #000000");
    QTest::newRow("txt, the text after a hash")
        << QByteArray("#FF8000 Laranja queimado\n#00F\nrgb(0 128 0)\n") << Formato::Txt << QString()
        << QStringLiteral("#FF8000 Laranja queimado, #0000FF, #008000");
}

void tst_Paletas::readsTheNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Formato, formato);
    QFETCH(QString, nomeDaPaleta);
    QFETCH(QString, cores);

    const PaletaLida lida = LePaleta(bytes, formato);
    // A bad entry would shift or shorten the list of names, so reading must be complete before the
    // names are compared.
    QVERIFY2(!lida.erro && lida.ignoradas == 0, qPrintable(textos(lida.problemas).join(u'\n')));
    QCOMPARE(lida.nome, nomeDaPaleta);
    QCOMPARE(comNomes(lida.paleta), cores);
}

void tst_Paletas::namesReadBackInEveryFormat_data()
{
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<QString>("nomeDaPaleta"); // read back; empty where the format keeps none
    QTest::addColumn<QString>("cores");

    const QString exatas = QStringLiteral("#FF8000 Laranja Céu, #000000, #0000FF Azul");
    QTest::newRow("gpl") << Formato::Gpl << QStringLiteral("Minha marca") << exatas;
    QTest::newRow("ase") << Formato::Ase << QString() << exatas;
    QTest::newRow("txt") << Formato::Txt << QString() << exatas;
    // Property names cannot hold every character, so the CSS name is a reduced one: small letters,
    // no accents, a dash for the blank. "Laranja Céu" comes back as "laranja-ceu". The nameless
    // black gets a numbered property and reads back without a name.
    QTest::newRow("css, as properties") << Formato::Css << QString()
                                        << QStringLiteral("#FF8000 laranja-ceu, #000000, #0000FF azul");
}

void tst_Paletas::namesReadBackInEveryFormat()
{
    QFETCH(Formato, formato);
    QFETCH(QString, nomeDaPaleta);
    QFETCH(QString, cores);

    Grupo grupo{ QString(), { rgb(255, 128, 0), 0, rgb(0, 0, 255) } };
    // Names go by position, one for each colour, so the nameless black needs an empty entry;
    // without it "Azul" would land on black.
    grupo.nomes = QStringList{ QStringLiteral("Laranja Céu"), QString(), QStringLiteral("Azul") };
    const QByteArray bytes = EscrevePaleta({ grupo }, formato, u"Minha marca");
    const PaletaLida lida = LePaleta(bytes, formato);
    QVERIFY2(!lida.erro && lida.ignoradas == 0, bytes.constData());
    // The palette's name is passed to every format, but only gpl gives it back. The others must
    // return an empty one, not a stray piece of the file.
    QCOMPARE(lida.nome, nomeDaPaleta);
    QCOMPARE(comNomes(lida.paleta), cores);
}

void tst_Paletas::cssPropertiesFromNamesStayUnique()
{
    // The values 1 to 5 lie in the red byte, so the colours come out as #010000 to #050000 and
    // show which name went to which colour.
    Grupo grupo{ QString(), { 1, 2, 3, 4, 5 } };
    // "azul!" reduces to the same word as "Azul" and gets "-2". "1º plano" would start with a
    // digit, so it gets the prefix "cor-". "***" leaves nothing usable and becomes plain "cor",
    // and the nameless one is numbered "cor-1". Uniqueness matters because, in one CSS rule, a
    // later property of the same name replaces the earlier one.
    grupo.nomes = QStringList{ QStringLiteral("Azul"), QStringLiteral("azul!"), QStringLiteral("1º plano"),
                               QStringLiteral("***"), QString() };
    const QByteArray esperado = "/* Marca */\n:root {\n  --azul: #010000;\n  --azul-2: #020000;\n"
                                "  --cor-1o-plano: #030000;\n  --cor: #040000;\n  --cor-1: #050000;\n}\n";
    // The palette's name becomes a comment ahead of the rule.
    QCOMPARE(EscrevePaleta({ grupo }, Formato::Css, u"Marca"), esperado);
}

// Supplies a main() that creates no application object, so the code tested here must work without
// one. The .moc include has to follow the class because Q_OBJECT is used in a source file, and the
// generated code needs the full declaration.
QTEST_APPLESS_MAIN(tst_Paletas)
#include "tst_paletas.moc"
