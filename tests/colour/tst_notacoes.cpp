#include "notacoes.h"

#include "espacos.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>
#include <thread>
#include <vector>

using namespace Notacoes;

Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {

constexpr std::optional<qint32> Nenhuma = std::nullopt;

struct NomeCss
{
    const char *nome;
    quint32 rrggbb; // as CSS writes it, red first
};

// The named colours of CSS Color 4, as the standard lists them.
constexpr NomeCss NomesCss[] = {
    { "aliceblue", 0xF0F8FF }, { "antiquewhite", 0xFAEBD7 }, { "aqua", 0x00FFFF },
    { "aquamarine", 0x7FFFD4 }, { "azure", 0xF0FFFF }, { "beige", 0xF5F5DC },
    { "bisque", 0xFFE4C4 }, { "black", 0x000000 }, { "blanchedalmond", 0xFFEBCD },
    { "blue", 0x0000FF }, { "blueviolet", 0x8A2BE2 }, { "brown", 0xA52A2A },
    { "burlywood", 0xDEB887 }, { "cadetblue", 0x5F9EA0 }, { "chartreuse", 0x7FFF00 },
    { "chocolate", 0xD2691E }, { "coral", 0xFF7F50 }, { "cornflowerblue", 0x6495ED },
    { "cornsilk", 0xFFF8DC }, { "crimson", 0xDC143C }, { "cyan", 0x00FFFF },
    { "darkblue", 0x00008B }, { "darkcyan", 0x008B8B }, { "darkgoldenrod", 0xB8860B },
    { "darkgray", 0xA9A9A9 }, { "darkgreen", 0x006400 }, { "darkgrey", 0xA9A9A9 },
    { "darkkhaki", 0xBDB76B }, { "darkmagenta", 0x8B008B }, { "darkolivegreen", 0x556B2F },
    { "darkorange", 0xFF8C00 }, { "darkorchid", 0x9932CC }, { "darkred", 0x8B0000 },
    { "darksalmon", 0xE9967A }, { "darkseagreen", 0x8FBC8F }, { "darkslateblue", 0x483D8B },
    { "darkslategray", 0x2F4F4F }, { "darkslategrey", 0x2F4F4F }, { "darkturquoise", 0x00CED1 },
    { "darkviolet", 0x9400D3 }, { "deeppink", 0xFF1493 }, { "deepskyblue", 0x00BFFF },
    { "dimgray", 0x696969 }, { "dimgrey", 0x696969 }, { "dodgerblue", 0x1E90FF },
    { "firebrick", 0xB22222 }, { "floralwhite", 0xFFFAF0 }, { "forestgreen", 0x228B22 },
    { "fuchsia", 0xFF00FF }, { "gainsboro", 0xDCDCDC }, { "ghostwhite", 0xF8F8FF },
    { "gold", 0xFFD700 }, { "goldenrod", 0xDAA520 }, { "gray", 0x808080 },
    { "green", 0x008000 }, { "greenyellow", 0xADFF2F }, { "grey", 0x808080 },
    { "honeydew", 0xF0FFF0 }, { "hotpink", 0xFF69B4 }, { "indianred", 0xCD5C5C },
    { "indigo", 0x4B0082 }, { "ivory", 0xFFFFF0 }, { "khaki", 0xF0E68C },
    { "lavender", 0xE6E6FA }, { "lavenderblush", 0xFFF0F5 }, { "lawngreen", 0x7CFC00 },
    { "lemonchiffon", 0xFFFACD }, { "lightblue", 0xADD8E6 }, { "lightcoral", 0xF08080 },
    { "lightcyan", 0xE0FFFF }, { "lightgoldenrodyellow", 0xFAFAD2 }, { "lightgray", 0xD3D3D3 },
    { "lightgreen", 0x90EE90 }, { "lightgrey", 0xD3D3D3 }, { "lightpink", 0xFFB6C1 },
    { "lightsalmon", 0xFFA07A }, { "lightseagreen", 0x20B2AA }, { "lightskyblue", 0x87CEFA },
    { "lightslategray", 0x778899 }, { "lightslategrey", 0x778899 }, { "lightsteelblue", 0xB0C4DE },
    { "lightyellow", 0xFFFFE0 }, { "lime", 0x00FF00 }, { "limegreen", 0x32CD32 },
    { "linen", 0xFAF0E6 }, { "magenta", 0xFF00FF }, { "maroon", 0x800000 },
    { "mediumaquamarine", 0x66CDAA }, { "mediumblue", 0x0000CD }, { "mediumorchid", 0xBA55D3 },
    { "mediumpurple", 0x9370DB }, { "mediumseagreen", 0x3CB371 }, { "mediumslateblue", 0x7B68EE },
    { "mediumspringgreen", 0x00FA9A }, { "mediumturquoise", 0x48D1CC }, { "mediumvioletred", 0xC71585 },
    { "midnightblue", 0x191970 }, { "mintcream", 0xF5FFFA }, { "mistyrose", 0xFFE4E1 },
    { "moccasin", 0xFFE4B5 }, { "navajowhite", 0xFFDEAD }, { "navy", 0x000080 },
    { "oldlace", 0xFDF5E6 }, { "olive", 0x808000 }, { "olivedrab", 0x6B8E23 },
    { "orange", 0xFFA500 }, { "orangered", 0xFF4500 }, { "orchid", 0xDA70D6 },
    { "palegoldenrod", 0xEEE8AA }, { "palegreen", 0x98FB98 }, { "paleturquoise", 0xAFEEEE },
    { "palevioletred", 0xDB7093 }, { "papayawhip", 0xFFEFD5 }, { "peachpuff", 0xFFDAB9 },
    { "peru", 0xCD853F }, { "pink", 0xFFC0CB }, { "plum", 0xDDA0DD },
    { "powderblue", 0xB0E0E6 }, { "purple", 0x800080 }, { "rebeccapurple", 0x663399 },
    { "red", 0xFF0000 }, { "rosybrown", 0xBC8F8F }, { "royalblue", 0x4169E1 },
    { "saddlebrown", 0x8B4513 }, { "salmon", 0xFA8072 }, { "sandybrown", 0xF4A460 },
    { "seagreen", 0x2E8B57 }, { "seashell", 0xFFF5EE }, { "sienna", 0xA0522D },
    { "silver", 0xC0C0C0 }, { "skyblue", 0x87CEEB }, { "slateblue", 0x6A5ACD },
    { "slategray", 0x708090 }, { "slategrey", 0x708090 }, { "snow", 0xFFFAFA },
    { "springgreen", 0x00FF7F }, { "steelblue", 0x4682B4 }, { "tan", 0xD2B48C },
    { "teal", 0x008080 }, { "thistle", 0xD8BFD8 }, { "tomato", 0xFF6347 },
    { "turquoise", 0x40E0D0 }, { "violet", 0xEE82EE }, { "wheat", 0xF5DEB3 },
    { "white", 0xFFFFFF }, { "whitesmoke", 0xF5F5F5 }, { "yellow", 0xFFFF00 },
    { "yellowgreen", 0x9ACD32 },
};
static_assert(std::size(NomesCss) == 148);

qint32 valorDe(quint32 rrggbb) { return qint32((rrggbb & 0xFF) << 16 | (rrggbb & 0xFF00) | rrggbb >> 16); }

QString hex(qint32 value) { return QStringLiteral("0x%1").arg(quint32(value), 8, 16, QLatin1Char('0')); }

QString mostra(std::optional<qint32> cor) { return cor ? hex(*cor) : QStringLiteral("nenhuma"); }

// What a text written in the notation must read back as.
qint32 esperadoDe(qint32 cor, Notacao notacao) { return LevaOValor(notacao) ? cor : CorMostrada(cor); }

// Empty when every notation reads back as it must, and has a text exactly
// where TemForma says, else what went wrong.
QString voltaEmCadaNotacao(qint32 cor)
{
    for (Notacao notacao : TodasAsNotacoes) {
        const TextoCor texto = EscreveCor(cor, notacao);
        if (!TemForma(cor, notacao)) {
            if (!texto.vista().isEmpty())
                return QStringLiteral("%1 has no form, yet was written \"%2\"").arg(hex(cor), texto.toString());
            continue;
        }
        const std::optional<qint32> lida = LeCor(texto, Leitura::Geral);
        if (lida != esperadoDe(cor, notacao))
            return QStringLiteral("%1 -> \"%2\" -> %3").arg(hex(cor), texto.toString(), mostra(lida));
    }
    return {};
}

// The round trip over every colour takes seconds in an optimised build and
// minutes in Debug or under the sanitizers: there it takes every 13th or
// 97th, which, both being prime to 256, still meets every value of each
// component.
#if defined(MIRELTO_SANITIZED)
constexpr qint32 PassoDaVolta = 97;
#elif !defined(NDEBUG)
constexpr qint32 PassoDaVolta = 13;
#else
constexpr qint32 PassoDaVolta = 1;
#endif
// The lattices of the tie and shortest-text checks: the latter tries some
// forty thousand texts for each colour, hence its own, sparser lattice.
#if defined(MIRELTO_SANITIZED)
constexpr qint32 PassoDaRede = 97;
#else
constexpr qint32 PassoDaRede = 1;
#endif
#if defined(MIRELTO_SANITIZED)
constexpr qint32 PassoDaBusca = 97;
#elif !defined(NDEBUG)
constexpr qint32 PassoDaBusca = 31;
#else
constexpr qint32 PassoDaBusca = 7;
#endif


// The writers that search, which must keep clear of ties.
constexpr Notacao Buscadas[] = { Notacao::Hsl, Notacao::Hsv,   Notacao::Hwb,   Notacao::Oklch,
                                 Notacao::Lab, Notacao::Lch,   Notacao::Oklab, Notacao::P3 };

// A searching writer's text cut into its prefix and its figures' texts.
QStringList figurasDoTexto(const QString &texto, QString &prefixo)
{
    const qsizetype abre = texto.indexOf(u'(');
    prefixo = texto.left(abre + 1);
    QString figuras = texto.mid(abre + 1, texto.size() - abre - 2);
    if (prefixo == u"color(") {
        prefixo += QStringLiteral("display-p3 ");
        figuras.remove(0, 11);
    }
    figuras.replace(u',', u' ').remove(u'%');
    return figuras.split(u' ', Qt::SkipEmptyParts);
}

// The components (0..255) that figures describe, before rounding, by the
// published formulas; the test's own reading of the text.
std::array<double, 3> componentesDe(const QString &prefixo, const double *f)
{
    using namespace Espacos;
    SRGB s;
    if (prefixo == u"hsl(")
        s = HSLParaSRGB({ f[0], f[1], f[2] });
    else if (prefixo == u"hsv(")
        s = HSVParaSRGB({ f[0], f[1], f[2] });
    else if (prefixo == u"hwb(")
        s = HWBParaSRGB({ f[0], f[1], f[2] });
    else if (prefixo == u"oklch(")
        s = LinearParaSRGB(OKLabParaLinear(OKLCHParaOKLab({ f[0] / 100, f[1], f[2] })));
    else if (prefixo == u"oklab(")
        s = LinearParaSRGB(XYZParaLinearCss(OKLabParaXYZ({ f[0] / 100, f[1], f[2] })));
    else if (prefixo == u"lab(")
        s = LinearParaSRGB(XYZParaLinearCss(LabCssParaXYZ({ f[0], f[1], f[2] })));
    else if (prefixo == u"lch(") {
        const double h = f[2] * std::numbers::pi / 180;
        s = LinearParaSRGB(XYZParaLinearCss(LabCssParaXYZ({ f[0], f[1] * std::cos(h), f[1] * std::sin(h) })));
    } else
        s = LinearParaSRGB(XYZParaLinearCss(EspacoCssParaXYZ(EspacoCss::DisplayP3, f[0], f[1], f[2])));
    return { s.vermelho * 255, s.verde * 255, s.azul * 255 };
}

// Whether every component lies at least 0.01 from a half, on the colour's
// own; folga below 0.49 asks for the writers' hair of room besides.
bool longeDoEmpate(const std::array<double, 3> &componentes, qint32 cor, double folga = 0.49 + 1e-9)
{
    const int alvo[3] = { cor & 0xFF, cor >> 8 & 0xFF, cor >> 16 & 0xFF };
    for (int i = 0; i < 3; ++i) {
        if (!(std::abs(componentes[size_t(i)] - alvo[i]) <= folga))
            return false;
    }
    return true;
}

} // namespace

class tst_Notacoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leCor_data();
    void leCor();
    void leCorInTheHexBox_data();
    void leCorInTheHexBox();
    void leCorInAPalette_data();
    void leCorInAPalette();
    void leCorComAlfa_data();
    void leCorComAlfa();
    void everyCssNameReads_data();
    void everyCssNameReads();
    void namedColoursAreListedInOrder();
    void escreveCor_data();
    void escreveCor();
    void otherNotationsWriteTheShortestText_data();
    void otherNotationsWriteTheShortestText();
    void noTextLiesOnATie();
    void noShorterTextPasses();
    void everyColourReadsBackInEveryNotation();
    void everyValueReadsBackAsCarriedOrShown();
    void notationNames_data();
    void notationNames();
};

void tst_Notacoes::leCor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint32>>("esperada");

    // Decimal, as the decimal box shows it.
    QTest::newRow("decimal") << "33023" << std::optional(33023);
    QTest::newRow("decimal 0") << "0" << std::optional(0);
    QTest::newRow("decimal white") << "16777215" << std::optional(16777215);
    QTest::newRow("decimal system colour") << "-2147483633" << std::optional(-2147483633);
    QTest::newRow("decimal smallest") << "-2147483648" << std::optional(std::numeric_limits<qint32>::min());
    QTest::newRow("decimal largest") << "2147483647" << std::optional(2147483647);
    QTest::newRow("minus zero") << "-0" << std::optional(0);
    QTest::newRow("six decimal digits are decimal") << "008000" << std::optional(8000);
    QTest::newRow("decimal above 32 signed bits") << "2147483648" << Nenhuma;
    QTest::newRow("decimal below 32 signed bits") << "-2147483649" << Nenhuma;
    QTest::newRow("decimal far beyond 64 bits") << "123456789012345678901234567890" << Nenhuma;
    QTest::newRow("plus sign") << "+33023" << Nenhuma;
    QTest::newRow("minus alone") << "-" << Nenhuma;
    QTest::newRow("two minus signs") << "--1" << Nenhuma;
    QTest::newRow("fraction") << "12.5" << Nenhuma;
    QTest::newRow("exponent") << "1e3" << Nenhuma;
    QTest::newRow("blank inside a number") << "33 023" << Nenhuma;
    QTest::newRow("non-ASCII digits") << QString::fromUtf16(u"\u0663\u0663") << Nenhuma;

    // Hex with '#'.
    QTest::newRow("#RRGGBB") << "#FF8000" << std::optional(33023);
    QTest::newRow("#rrggbb lower case") << "#ff8000" << std::optional(33023);
    QTest::newRow("#RRGGBB black") << "#000000" << std::optional(0);
    QTest::newRow("#RRGGBB white") << "#FFFFFF" << std::optional(16777215);
    QTest::newRow("#RGB doubles each digit") << "#F80" << std::optional(0x0088FF);
    QTest::newRow("#rgb white") << "#fff" << std::optional(16777215);
    QTest::newRow("#RGB black") << "#000" << std::optional(0);
    QTest::newRow("# with five digits") << "#FF800" << Nenhuma;
    QTest::newRow("# with seven digits") << "#FF80000" << Nenhuma;
    QTest::newRow("# with alpha, which QColor takes") << "#80FF8000" << Nenhuma;
    QTest::newRow("# with twelve digits, which QColor takes") << "#FFFF80800000" << Nenhuma;
    QTest::newRow("# with a non-hex digit") << "#GG0000" << Nenhuma;
    QTest::newRow("# alone") << "#" << Nenhuma;
    QTest::newRow("blank after #") << "# FF8000" << Nenhuma;
    QTest::newRow("blank inside hex") << "#FF 8000" << Nenhuma;
    QTest::newRow("two #") << "##FF8000" << Nenhuma;

    // Six hex digits without '#'.
    QTest::newRow("six hex digits") << "ff8000" << std::optional(33023);
    QTest::newRow("six hex digits white") << "FFFFFF" << std::optional(16777215);
    QTest::newRow("one letter makes six digits hex") << "00000a" << std::optional(0x0A0000);
    QTest::newRow("five hex digits") << "ff800" << Nenhuma;
    QTest::newRow("seven hex digits") << "ff80000" << Nenhuma;
    QTest::newRow("three hex digits without #") << "f80" << Nenhuma;

    // CSS.
    QTest::newRow("css") << "rgb(255, 128, 0)" << std::optional(33023);
    QTest::newRow("css without blanks") << "rgb(255,128,0)" << std::optional(33023);
    QTest::newRow("css upper case, blanks everywhere") << "RGB( 255 , 128 , 0 )" << std::optional(33023);
    QTest::newRow("css black") << "rgb(0, 0, 0)" << std::optional(0);
    QTest::newRow("css white") << "rgb(255, 255, 255)" << std::optional(16777215);
    QTest::newRow("css leading zeros") << "rgb(0255, 007, 0)" << std::optional(0x0007FF);
    QTest::newRow("css component over 255 clamped, as CSS does (was refused)") << "rgb(256, 0, 0)" << std::optional<qint32>(0x0000FF);
    QTest::newRow("css negative component clamped to 0 (was refused)") << "rgb(-1, 0, 0)" << std::optional<qint32>(0x000000);
    QTest::newRow("css two components") << "rgb(255, 128)" << Nenhuma;
    QTest::newRow("css opaque alpha as a fourth component (was refused)") << "rgb(255, 128, 0, 1)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("css without closing parenthesis") << "rgb(255, 128, 0" << Nenhuma;
    QTest::newRow("css text after the parenthesis") << "rgb(255, 128, 0) x" << Nenhuma;
    QTest::newRow("css blank before the parenthesis") << "rgb (255, 128, 0)" << Nenhuma;
    QTest::newRow("css rgba opaque (was refused)") << "rgba(255, 128, 0, 1)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("css percentages (was refused)") << "rgb(100%, 50%, 0%)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("css blanks for commas (was refused)") << "rgb(255 128 0)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("css empty") << "rgb()" << Nenhuma;

    // Components.
    QTest::newRow("components") << "255, 128, 0" << std::optional(33023);
    QTest::newRow("components without blanks") << "255,128,0" << std::optional(33023);
    QTest::newRow("components, blanks before commas") << "255 ,128 , 0" << std::optional(33023);
    QTest::newRow("components black") << "0,0,0" << std::optional(0);
    QTest::newRow("components white") << "255, 255, 255" << std::optional(16777215);
    QTest::newRow("component over 255") << "256, 0, 0" << Nenhuma;
    QTest::newRow("component far over 255") << "99999999999, 0, 0" << Nenhuma;
    QTest::newRow("two components") << "255,128" << Nenhuma;
    QTest::newRow("trailing comma") << "255,128,0," << Nenhuma;
    QTest::newRow("leading comma") << ",255,128,0" << Nenhuma;
    QTest::newRow("empty component") << "255,,0" << Nenhuma;
    QTest::newRow("semicolons") << "255;128;0" << Nenhuma;
    QTest::newRow("components with a parenthesis") << "255, 128, 0)" << Nenhuma;

    // VB literal of the value.
    QTest::newRow("vb") << "&H000080FF&" << std::optional(33023);
    QTest::newRow("vb short") << "&H80FF&" << std::optional(33023);
    QTest::newRow("vb without the closing &, lower case") << "&h80ff" << std::optional(33023);
    QTest::newRow("vb system colour") << "&H8000000F&" << std::optional(-2147483633);
    QTest::newRow("vb 0") << "&H0&" << std::optional(0);
    QTest::newRow("vb white") << "&H00FFFFFF&" << std::optional(16777215);
    QTest::newRow("vb all bits") << "&HFFFFFFFF&" << std::optional(-1);
    QTest::newRow("vb leading zeros past eight digits") << "&H0000000080FF&" << std::optional(33023);
    QTest::newRow("vb beyond 32 bits") << "&H100000000&" << Nenhuma;
    QTest::newRow("vb without digits") << "&H&" << Nenhuma;
    QTest::newRow("vb prefix alone") << "&H" << Nenhuma;
    QTest::newRow("vb non-hex digit") << "&HG&" << Nenhuma;
    QTest::newRow("vb two closing &") << "&H80FF&&" << Nenhuma;
    QTest::newRow("vb blank after &") << "& H80FF&" << Nenhuma;
    QTest::newRow("vb octal") << "&O777&" << Nenhuma;

    // C form of the value.
    QTest::newRow("c") << "0x000080FF" << std::optional(33023);
    QTest::newRow("c short, upper-case X") << "0X80ff" << std::optional(33023);
    QTest::newRow("c system colour") << "0x8000000F" << std::optional(-2147483633);
    QTest::newRow("c 0") << "0x0" << std::optional(0);
    QTest::newRow("c white") << "0x00FFFFFF" << std::optional(16777215);
    QTest::newRow("c all bits") << "0xFFFFFFFF" << std::optional(-1);
    QTest::newRow("c prefix alone") << "0x" << Nenhuma;
    QTest::newRow("c beyond 32 bits") << "0x100000000" << Nenhuma;
    QTest::newRow("c suffix") << "0x80FFu" << Nenhuma;
    QTest::newRow("c blank inside") << "0x80 FF" << Nenhuma;

    // CSS names.
    QTest::newRow("name") << "orange" << std::optional(0x00A5FF);
    QTest::newRow("name upper case") << "ORANGE" << std::optional(0x00A5FF);
    QTest::newRow("name black") << "black" << std::optional(0);
    QTest::newRow("name white") << "White" << std::optional(16777215);
    QTest::newRow("name grey") << "grey" << std::optional(0x808080);
    QTest::newRow("name newer than Qt's list") << "RebeccaPurple" << std::optional(0x993366);
    QTest::newRow("transparent is no colour") << "transparent" << Nenhuma;
    QTest::newRow("name with a blank, which QColor takes") << "light blue" << Nenhuma;
    QTest::newRow("unknown name") << "laranja" << Nenhuma;
    QTest::newRow("name with a digit") << "orange1" << Nenhuma;
    QTest::newRow("name cut short") << "rebeccapurpl" << Nenhuma;
    QTest::newRow("name run on") << "rebeccapurplee" << Nenhuma;
    QTest::newRow("before the first name") << "a" << Nenhuma;
    QTest::newRow("after the last name") << "zzz" << Nenhuma;
    QTest::newRow("Kelvin sign, which folds to k") << QString::fromUtf16(u"\u212Ahaki") << Nenhuma;
    QTest::newRow("system colour ButtonFace") << "ButtonFace" << Nenhuma;
    QTest::newRow("system colour Canvas") << "Canvas" << Nenhuma;
    QTest::newRow("keyword currentcolor") << "currentcolor" << Nenhuma;

    // HSL, as CSS writes it with commas and with blanks.
    const std::optional<qint32> laranja(33023), ciano(0xFFFF00), cinza50(0x808080), branco(0xFFFFFF);
    QTest::newRow("hsl") << "hsl(30, 100%, 50%)" << laranja;
    QTest::newRow("hsl with blanks") << "hsl(30 100% 50%)" << laranja;
    QTest::newRow("hsl upper case, blanks everywhere") << "HSL( 30 , 100% , 50% )" << laranja;
    QTest::newRow("hsl without blanks") << "hsl(30,100%,50%)" << laranja;
    QTest::newRow("hsl in deg") << "hsl(30deg, 100%, 50%)" << laranja;
    QTest::newRow("hsl in DEG") << "hsl(30DEG 100% 50%)" << laranja;
    QTest::newRow("hsl in turn") << "hsl(0.5turn 100% 50%)" << ciano;
    QTest::newRow("hsl in turn, no leading digit") << "hsl(.5turn 100% 50%)" << ciano;
    QTest::newRow("hsl in grad") << "hsl(200grad 100% 50%)" << ciano;
    QTest::newRow("hsl in rad") << "hsl(3.14159265358979rad 100% 50%)" << ciano;
    QTest::newRow("hsl negative hue") << "hsl(-330, 100%, 50%)" << laranja;
    QTest::newRow("hsl hue past 360") << "hsl(390, 100%, 50%)" << laranja;
    QTest::newRow("hsl plus signs") << "hsl(+30, +100%, +50%)" << laranja;
    QTest::newRow("hsl plain numbers with blanks") << "hsl(30 100 50)" << laranja;
    QTest::newRow("hsl decimals") << "hsl(210, 65.4%, 20.4%)" << std::optional(0x563412);
    QTest::newRow("hsl fraction digits past fifteen") << "hsl(30.000000000000000000001, 100%, 50%)" << laranja;
    QTest::newRow("hsl saturation over 100% clips") << "hsl(30, 150%, 50%)" << laranja;
    QTest::newRow("hsl negative saturation clips") << "hsl(30, -10%, 50%)" << cinza50;
    QTest::newRow("hsl lightness over 100% clips") << "hsl(30, 100%, 120%)" << branco;
    QTest::newRow("hsl 127.5 rounds up") << "hsl(0, 0%, 50%)" << cinza50;
    QTest::newRow("hsl 76.5 rounds up, not to even") << "hsl(0, 0%, 30%)" << std::optional(0x4D4D4D);
    QTest::newRow("hsl plain numbers with commas") << "hsl(30, 100, 50)" << Nenhuma;
    QTest::newRow("hsl commas then blanks") << "hsl(30, 100% 50%)" << Nenhuma;
    QTest::newRow("hsl blanks then commas") << "hsl(30 100%, 50%)" << Nenhuma;
    QTest::newRow("hsl opaque alpha after a slash (was refused)") << "hsl(30 100% 50% / 1)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("hsl opaque fourth figure (was refused)") << "hsl(30, 100%, 50%, 1)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("hsla opaque (was refused)") << "hsla(30, 100%, 50%, 1)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("hsl percent hue") << "hsl(30%, 100%, 50%)" << Nenhuma;
    QTest::newRow("hsl unit on a percentage") << "hsl(30 100%deg 50%)" << Nenhuma;
    QTest::newRow("hsl unknown unit") << "hsl(30foo, 100%, 50%)" << Nenhuma;
    QTest::newRow("hsl blank before the unit") << "hsl(30 deg, 100%, 50%)" << Nenhuma;
    QTest::newRow("hsl exponent, as CSS numbers have (was refused)") << "hsl(3e1, 100%, 50%)" << std::optional<qint32>(0x0080FF);
    QTest::newRow("hsl point without digits after") << "hsl(30., 100%, 50%)" << Nenhuma;
    QTest::newRow("hsl sign alone") << "hsl(-, 100%, 50%)" << Nenhuma;
    QTest::newRow("hsl number of 16 digits, its hue modulo 360 (was refused)") << "hsl(1000000000000000, 100%, 50%)" << std::optional<qint32>(0xFF00AA);
    QTest::newRow("hsl two figures") << "hsl(30, 100%)" << Nenhuma;
    QTest::newRow("hsl without closing parenthesis") << "hsl(30, 100%, 50%" << Nenhuma;
    QTest::newRow("hsl text after the parenthesis") << "hsl(30, 100%, 50%) x" << Nenhuma;
    QTest::newRow("hsl blank before the parenthesis") << "hsl (30, 100%, 50%)" << Nenhuma;
    QTest::newRow("hsl none is hue 0 (was refused)") << "hsl(none 100% 50%)" << std::optional<qint32>(0x0000FF);
    QTest::newRow("hsl empty") << "hsl()" << Nenhuma;

    // HSV, as design tools show it, in HSL's two forms.
    QTest::newRow("hsv") << "hsv(30, 100%, 100%)" << laranja;
    QTest::newRow("hsv with blanks, in turn") << "hsv(0.5turn 100% 100%)" << ciano;
    QTest::newRow("hsv 76.5 rounds up") << "hsv(0, 0%, 30%)" << std::optional(0x4D4D4D);
    QTest::newRow("hsv value over 100% clips") << "hsv(30, 100%, 200%)" << laranja;
    QTest::newRow("hsv plain numbers with commas") << "hsv(30, 100, 100)" << Nenhuma;
    QTest::newRow("hsv alpha") << "hsv(30 100% 100% / 50%)" << Nenhuma;

    // HWB, blanks only, as CSS writes it.
    QTest::newRow("hwb") << "hwb(30 0% 0%)" << laranja;
    QTest::newRow("hwb in turn") << "hwb(0.5turn 0% 0%)" << ciano;
    QTest::newRow("hwb plain numbers") << "hwb(30 0 0)" << laranja;
    QTest::newRow("hwb whiteness and blackness past 100% are grey") << "hwb(30 60% 60%)" << cinza50;
    QTest::newRow("hwb 76.5 rounds up") << "hwb(0 30% 70%)" << std::optional(0x4D4D4D);
    QTest::newRow("hwb with commas") << "hwb(30, 0%, 0%)" << Nenhuma;
    QTest::newRow("hwb alpha") << "hwb(30 0% 0% / 0.5)" << Nenhuma;

    // OKLCH, blanks only; red's figures as CSS Color 4 gives them.
    const std::optional<qint32> vermelho(0x0000FF);
    QTest::newRow("oklch") << "oklch(62.8% 0.2577 29.23)" << vermelho;
    QTest::newRow("oklch L as a number") << "oklch(0.628 0.2577 29.23)" << vermelho;
    QTest::newRow("oklch C as a percentage of 0.4") << "oklch(62.8% 64.425% 29.23)" << vermelho;
    QTest::newRow("oklch hue in turn") << "oklch(62.8% 0.2577 0.0812turn)" << vermelho;
    QTest::newRow("oklch hue in deg, upper case") << "OKLCH(62.8% 0.2577 29.23DEG)" << vermelho;
    QTest::newRow("oklch white") << "oklch(100% 0 0)" << branco;
    QTest::newRow("oklch black") << "oklch(0% 0 0)" << std::optional(0);
    QTest::newRow("oklch L past 100% is white") << "oklch(150% 0 0)" << branco;
    QTest::newRow("oklch negative L is black") << "oklch(-10% 0 0)" << std::optional(0);
    QTest::newRow("oklch negative C is grey") << "oklch(100% -0.2 30)" << branco;
    QTest::newRow("oklch outside sRGB gamut mapped as CSS does (was clipped)") << "oklch(70% 0.4 150)" << std::optional(0x48C200);
    QTest::newRow("oklch L 0 is black, whatever its chroma (was clipped)") << "oklch(0% 0.4 0)" << std::optional(0x000000);
    QTest::newRow("oklch with commas") << "oklch(62.8%, 0.2577, 29.23)" << Nenhuma;
    QTest::newRow("oklch opaque alpha (was refused)") << "oklch(62.8% 0.2577 29.23 / 1)" << std::optional<qint32>(0x0000FF);
    QTest::newRow("oklch unit on C") << "oklch(62.8% 0.2577deg 29.23)" << Nenhuma;
    QTest::newRow("oklch percent hue") << "oklch(62.8% 0.2577 29.23%)" << Nenhuma;
    QTest::newRow("oklch two figures") << "oklch(62.8% 0.2577)" << Nenhuma;
    QTest::newRow("oklab is read (was refused)") << "oklab(62.8% 0.2 0.1)" << std::optional<qint32>(0x3535F2);

    // Win32's RGB macro and VB's RGB function: CSS's form, the same value.
    QTest::newRow("win32") << "RGB(255, 128, 0)" << laranja;
    QTest::newRow("win32 without blanks") << "RGB(255,128,0)" << laranja;
    QTest::newRow("win32 component over 255 clamped as CSS's rgb() (was refused)") << "RGB(256, 0, 0)" << std::optional<qint32>(0x0000FF);

    // .NET's Color.FromArgb.
    QTest::newRow("dotnet") << "Color.FromArgb(255, 128, 0)" << laranja;
    QTest::newRow("dotnet lower case, no blanks") << "color.fromargb(255,128,0)" << laranja;
    QTest::newRow("dotnet opaque alpha first") << "Color.FromArgb(255, 255, 128, 0)" << laranja;
    QTest::newRow("dotnet other alpha") << "Color.FromArgb(128, 255, 128, 0)" << Nenhuma;
    QTest::newRow("dotnet five arguments") << "Color.FromArgb(255, 255, 128, 0, 0)" << Nenhuma;
    QTest::newRow("dotnet one packed argument") << "Color.FromArgb(33023)" << Nenhuma;
    QTest::newRow("dotnet two arguments") << "Color.FromArgb(255, 128)" << Nenhuma;
    QTest::newRow("dotnet component over 255") << "Color.FromArgb(256, 0, 0)" << Nenhuma;
    QTest::newRow("dotnet blank before the parenthesis") << "Color.FromArgb (255, 128, 0)" << Nenhuma;
    QTest::newRow("dotnet named colour") << "Color.Orange" << Nenhuma;

    // Delphi's TColor: the value's byte order, system colours marked $FF.
    QTest::newRow("delphi") << "$000080FF" << laranja;
    QTest::newRow("delphi short, lower case") << "$80ff" << laranja;
    QTest::newRow("delphi leading zeros past eight digits") << "$0000000080FF" << laranja;
    QTest::newRow("delphi white") << "$00FFFFFF" << branco;
    QTest::newRow("delphi clBtnFace") << "$FF00000F" << std::optional(-2147483633);
    QTest::newRow("delphi clScrollBar") << "$FF000000" << std::optional(std::numeric_limits<qint32>::min());
    QTest::newRow("delphi clInfoBk, the last system colour") << "$FF000018" << std::optional(qint32(0x80000018));
    QTest::newRow("delphi a system colour we lack") << "$FF000019" << Nenhuma;
    QTest::newRow("delphi clNone") << "$1FFFFFFF" << Nenhuma;
    QTest::newRow("delphi clDefault") << "$20000000" << Nenhuma;
    QTest::newRow("delphi palette index") << "$01000000" << Nenhuma;
    QTest::newRow("delphi our own mark") << "$8000000F" << Nenhuma;
    QTest::newRow("delphi beyond 32 bits") << "$100000000" << Nenhuma;
    QTest::newRow("delphi prefix alone") << "$" << Nenhuma;
    QTest::newRow("delphi blank after $") << "$ 80FF" << Nenhuma;

    // Blanks around and empty texts.
    QTest::newRow("blanks, tab and CRLF around") << " \t33023\r\n" << std::optional(33023);
    QTest::newRow("blanks around hex") << "  #ff8000  " << std::optional(33023);
    QTest::newRow("no-break spaces around") << QString::fromUtf16(u"\u00A0&H80FF&\u00A0") << std::optional(33023);
    QTest::newRow("blanks around a name") << "\torange " << std::optional(0x00A5FF);
    QTest::newRow("empty") << "" << Nenhuma;
    QTest::newRow("only blanks") << " \t " << Nenhuma;
    QTest::newRow("fullwidth hex letters") << QString::fromUtf16(u"\uFF26\uFF26\uFF18\uFF10\uFF10\uFF10") << Nenhuma;
}

void tst_Notacoes::leCor()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint32>, esperada);

    const std::optional<qint32> lida = LeCor(texto, Leitura::Geral);
    QVERIFY2(lida == esperada, qPrintable(QStringLiteral("\"%1\" gave %2, expected %3")
                                              .arg(texto, mostra(lida), mostra(esperada))));
}

void tst_Notacoes::leCorInTheHexBox_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint32>>("esperada");

    QTest::newRow("#RRGGBB") << "#FF8000" << std::optional(33023);
    QTest::newRow("six hex digits") << "ff8000" << std::optional(33023);
    QTest::newRow("six decimal digits are hex too") << "123456" << std::optional(0x563412);
    QTest::newRow("single-digit blue slice") << "#12345" << std::optional(341010);
    QTest::newRow("any first character is skipped") << "X12ABCD" << std::optional(0xCDAB12);
    QTest::newRow("a leading blank is skipped") << " ff8000" << std::optional(33023);
    QTest::newRow("a trailing blank makes seven") << "ff8000 " << Nenhuma;
    QTest::newRow("five hex digits") << "ff800" << Nenhuma;
    QTest::newRow("six characters, not all hex") << "FF800G" << Nenhuma;
    QTest::newRow("short form") << "#F80" << Nenhuma;
    QTest::newRow("empty") << "" << Nenhuma;
    QTest::newRow("name") << "orange" << Nenhuma;
    QTest::newRow("css") << "rgb(255,128,0)" << Nenhuma;
    QTest::newRow("vb") << "&H80FF&" << Nenhuma;
}

void tst_Notacoes::leCorInTheHexBox()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint32>, esperada);

    const std::optional<qint32> lida = LeCor(texto, Leitura::CaixaHex);
    QVERIFY2(lida == esperada, qPrintable(QStringLiteral("\"%1\" gave %2, expected %3")
                                              .arg(texto, mostra(lida), mostra(esperada))));
}

void tst_Notacoes::leCorInAPalette_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint32>>("esperada");

    // Six digits without '#' are hex, as the hex box reads them.
    QTest::newRow("six decimal digits are hex") << "123456" << std::optional(0x563412);
    QTest::newRow("six decimal digits with leading zeros") << "008000" << std::optional(0x008000);
    QTest::newRow("six zeros, blanks around") << " 000000\t" << std::optional(0);
    QTest::newRow("six hex digits") << "ff8000" << std::optional(33023);
    // Everything else reads as in general.
    QTest::newRow("five digits stay decimal") << "33023" << std::optional(33023);
    QTest::newRow("seven digits stay decimal") << "1234567" << std::optional(1234567);
    QTest::newRow("a sign makes six digits decimal") << "-123456" << std::optional(-123456);
    QTest::newRow("#RRGGBB") << "#FF8000" << std::optional(33023);
    QTest::newRow("components") << "255, 128, 0" << std::optional(33023);
    QTest::newRow("name") << "orange" << std::optional(0x00A5FF);
    QTest::newRow("vb") << "&H80FF&" << std::optional(33023);
    QTest::newRow("an alpha is no colour to the reader") << "#FF800080" << Nenhuma;
    QTest::newRow("six digits and a blank inside") << "123 456" << Nenhuma;
}

void tst_Notacoes::leCorInAPalette()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint32>, esperada);

    const std::optional<qint32> lida = LeCor(texto, Leitura::Paleta);
    QVERIFY2(lida == esperada, qPrintable(QStringLiteral("\"%1\" gave %2, expected %3")
                                              .arg(texto, mostra(lida), mostra(esperada))));
}

void tst_Notacoes::leCorComAlfa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperada"); // "cor alfa", or empty for none

    const qint32 azul = 0xFF0000;
    const auto com = [](qint32 cor, double alfa) { return QStringLiteral("%1 %2").arg(cor).arg(alfa); };
    QTest::newRow("hex with two alpha digits") << "#0000FF80" << com(azul, 128.0 / 255);
    QTest::newRow("hex with one alpha digit, opaque") << "#00FF" << com(azul, 1);
    QTest::newRow("hex with a bad alpha digit") << "#0000FFG0" << QString();
    QTest::newRow("rgba with commas") << "rgba(0, 0, 255, 0.5)" << com(azul, 0.5);
    QTest::newRow("rgba without an alpha") << "rgba(0, 0, 255)" << com(azul, 1);
    QTest::newRow("rgb with an alpha percentage, letter case") << " RGB(0,0,255,25%) " << com(azul, 0.25);
    QTest::newRow("alpha over 1 clamped") << "rgba(0, 0, 255, 7)" << com(azul, 1);
    QTest::newRow("alpha below 0 clamped") << "rgba(0, 0, 255, -1)" << com(azul, 0);
    QTest::newRow("hsla with commas") << "hsla(240, 100%, 50%, .5)" << com(azul, 0.5);
    QTest::newRow("hsl with a slash") << "hsl(240 100% 50% / 0.5)" << com(azul, 0.5);
    QTest::newRow("hwb with a slash") << "hwb(240 0% 0%/50%)" << com(azul, 0.5);
    QTest::newRow("oklch with none for alpha") << "oklch(1 0 0 / none)" << com(0xFFFFFF, 0);
    QTest::newRow("a slash among commas") << "rgba(0, 0, 255 / 0.5)" << QString();
    QTest::newRow("an alpha that is no number") << "rgba(0, 0, 255, x)" << QString();
    QTest::newRow("five arguments") << "rgba(0, 0, 255, 0.5, 1)" << QString();
    QTest::newRow("hwb takes no comma alpha") << "hwb(240, 0%, 0%, 0.5)" << QString();
    QTest::newRow("the rest as LeCor reads it") << "orange" << com(0x00A5FF, 1);
    QTest::newRow("six digits in a palette") << "123456" << com(0x563412, 1);
    QTest::newRow("nothing") << "" << QString();
}

void tst_Notacoes::leCorComAlfa()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperada);

    const std::optional<CorComAlfa> lida = LeCorComAlfa(texto, Leitura::Paleta);
    QCOMPARE(lida ? QStringLiteral("%1 %2").arg(lida->cor).arg(lida->alfa) : QString(), esperada);
}

void tst_Notacoes::everyCssNameReads_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<qint32>("esperada");

    for (const NomeCss &n : NomesCss)
        QTest::newRow(n.nome) << QString::fromLatin1(n.nome) << valorDe(n.rrggbb);
}

void tst_Notacoes::everyCssNameReads()
{
    QFETCH(QString, nome);
    QFETCH(qint32, esperada);

    QString misturada = nome;
    for (qsizetype i = 0; i < misturada.size(); i += 2)
        misturada[i] = misturada[i].toUpper();
    for (const QString &texto : { nome, nome.toUpper(), misturada }) {
        const std::optional<qint32> lida = LeCor(texto, Leitura::Geral);
        QVERIFY2(lida == esperada, qPrintable(QStringLiteral("\"%1\" gave %2, expected %3")
                                                  .arg(texto, mostra(lida), hex(esperada))));
    }
}

void tst_Notacoes::namedColoursAreListedInOrder()
{
    // All of them, alphabetically: a nearest-name search that keeps the
    // first of equals then names aqua rather than cyan.
    QStringList listadas;
    for (const CorNomeada &c : CoresNomeadas())
        listadas << QStringLiteral("%1 %2").arg(c.nome).arg(hex(c.cor));
    QStringList esperadas;
    for (const NomeCss &n : NomesCss)
        esperadas << QStringLiteral("%1 %2").arg(QLatin1StringView(n.nome)).arg(hex(valorDe(n.rrggbb)));
    QCOMPARE(listadas, esperadas);
}

void tst_Notacoes::escreveCor_data()
{
    QTest::addColumn<qint32>("cor");
    QTest::addColumn<QStringList>("textos"); // decimal, hex, css, rgb, vb, c

    QTest::newRow("orange") << 33023
        << QStringList{ "33023", "#FF8000", "rgb(255, 128, 0)", "255, 128, 0", "&H000080FF&", "0x000080FF" };
    QTest::newRow("black") << 0
        << QStringList{ "0", "#000000", "rgb(0, 0, 0)", "0, 0, 0", "&H00000000&", "0x00000000" };
    QTest::newRow("white") << 16777215
        << QStringList{ "16777215", "#FFFFFF", "rgb(255, 255, 255)", "255, 255, 255", "&H00FFFFFF&", "0x00FFFFFF" };
    // Outside 0..16777215 the value travels in decimal, VB and C; the other
    // three give what the boxes show.
    QTest::newRow("system colour 8000000F") << -2147483633
        << QStringList{ "-2147483633", "#0F0101", "rgb(15, 1, 1)", "15, 1, 1", "&H8000000F&", "0x8000000F" };
    QTest::newRow("nine nines") << 999999999
        << QStringList{ "999999999", "#FFC99A", "rgb(255, 201, 154)", "255, 201, 154", "&H3B9AC9FF&", "0x3B9AC9FF" };
    QTest::newRow("-1 truncates, not shifts") << -1
        << QStringList{ "-1", "#FF0000", "rgb(255, 0, 0)", "255, 0, 0", "&HFFFFFFFF&", "0xFFFFFFFF" };
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min()
        << QStringList{ "-2147483648", "#000000", "rgb(0, 0, 0)", "0, 0, 0", "&H80000000&", "0x80000000" };
    QTest::newRow("largest") << 2147483647
        << QStringList{ "2147483647", "#FFFFFF", "rgb(255, 255, 255)", "255, 255, 255", "&H7FFFFFFF&", "0x7FFFFFFF" };
}

void tst_Notacoes::escreveCor()
{
    QFETCH(qint32, cor);
    QFETCH(QStringList, textos);

    QStringList escritos;
    for (Notacao notacao : NotacoesPrincipais)
        escritos << EscreveCor(cor, notacao).toString();
    QCOMPARE(escritos, textos);
    const QString falha = voltaEmCadaNotacao(cor);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void tst_Notacoes::otherNotationsWriteTheShortestText_data()
{
    QTest::addColumn<qint32>("cor");
    QTest::addColumn<QStringList>("textos"); // hsl, hsv, hwb, oklch, lab, lch, oklab, p3, win32, dotnet, delphi

    // Each figure with its own decimals; #FF8000's hue of 30 would put
    // green on 127.5, a tie, hence 30.1.
    QTest::newRow("orange") << 33023
        << QStringList{"hsl(30.1, 100%, 50%)", "hsv(30, 99.9%, 100%)", "hwb(30.1 0% 0%)",
                        "oklch(73.3% 0.186 53)", "lab(67.94 45.5 75)", "lch(67.8 87.6 58.7)",
                        "oklab(73.2% 0.112 0.1483)", "color(display-p3 0.936 0.53 0.199)", "RGB(255, 128, 0)",
                        "Color.FromArgb(255, 128, 0)", "$000080FF"};
    QTest::newRow("black") << 0
        << QStringList{"hsl(0, 0%, 0%)", "hsv(0, 0%, 0%)", "hwb(0 0% 100%)",
                        "oklch(0% 0 0)", "lab(0 0 0)", "lch(0 0 0)",
                        "oklab(0% 0 0)", "color(display-p3 0 0 0)", "RGB(0, 0, 0)",
                        "Color.FromArgb(0, 0, 0)", "$00000000"};
    QTest::newRow("white") << 16777215
        << QStringList{"hsl(0, 0%, 100%)", "hsv(0, 0%, 100%)", "hwb(0 100% 0%)",
                        "oklch(100% 0 0)", "lab(100 0 0)", "lch(100 0 0)",
                        "oklab(100% 0 0)", "color(display-p3 1 1 1)", "RGB(255, 255, 255)",
                        "Color.FromArgb(255, 255, 255)", "$00FFFFFF"};
    // #123456: hsl(210, 65%, 20%) would be #113354, so one decimal, and
    // trailing zeros dropped.
    QTest::newRow("#123456 needs a decimal") << 0x563412
        << QStringList{"hsl(210, 65%, 20.4%)", "hsv(210, 79%, 33.7%)", "hwb(210 7% 66.3%)",
                        "oklch(32% 0.072 251)", "lab(20.6 -2 -25)", "lch(20.68 25 265)",
                        "oklab(32% -0.024 -0.068)", "color(display-p3 0.106 0.2 0.327)", "RGB(18, 52, 86)",
                        "Color.FromArgb(18, 52, 86)", "$00563412"};
    // Red as CSS Color 4 lists it, oklch(62.8% 0.2577 29.23), to the
    // fewest figures that keep every component within 0.49 of red's.
    QTest::newRow("red") << 0x0000FF
        << QStringList{"hsl(0, 100%, 50%)", "hsv(0, 100%, 100%)", "hwb(0 0% 0%)",
                        "oklch(62.8% 0.2578 29.2)", "lab(54.3 80.8 70)", "lch(54.35 107 40.9)",
                        "oklab(62.86% 0.225 0.126)", "color(display-p3 0.917 0.2 0.138)", "RGB(255, 0, 0)",
                        "Color.FromArgb(255, 0, 0)", "$000000FF"};
    // Figures rounded either way, whichever keeps the text short.
    QTest::newRow("#BAAEFA") << 16428730
        << QStringList{"hsl(249, 88%, 83.2%)", "hsv(249, 30.3%, 98%)", "hwb(249 68.4% 2%)",
                        "oklch(79% 0.107 291)", "lab(74.3 16 -36.2)", "lch(74.3 40 294)",
                        "oklab(79% 0.0383 -0.1)", "color(display-p3 0.72 0.684 0.96)", "RGB(186, 174, 250)",
                        "Color.FromArgb(186, 174, 250)", "$00FAAEBA"};
    QTest::newRow("#4D327A: hsv whole, the others not") << 8008269
        << QStringList{"hsl(263, 42%, 33.6%)", "hsv(262, 59%, 48%)", "hwb(262 19.7% 52%)",
                        "oklch(38.7% 0.118 298)", "lab(27.1 25 -37)", "lch(27 45 304.3)",
                        "oklab(38.7% 0.055 -0.104)", "color(display-p3 0.286 0.2 0.462)", "RGB(77, 50, 122)",
                        "Color.FromArgb(77, 50, 122)", "$007A324D"};
    QTest::newRow("#ADE8CB: hwb whole") << 13363373
        << QStringList{"hsl(151, 56%, 79.3%)", "hsv(150, 25.4%, 91%)", "hwb(150 68% 9%)",
                        "oklch(88.3% 0.072 163)", "lab(87.4 -24 8)", "lch(87.3 25 162)",
                        "oklab(88.2% -0.069 0.02)", "color(display-p3 0.727 0.903 0.803)", "RGB(173, 232, 203)",
                        "Color.FromArgb(173, 232, 203)", "$00CBE8AD"};
    QTest::newRow("#FBC02A") << 2801915
        << QStringList{"hsl(43, 96%, 57.4%)", "hsv(43, 83.3%, 98.5%)", "hwb(43 16.5% 1.5%)",
                        "oklch(84% 0.163 84.7)", "lab(81.58 13 76)", "lch(81.6 77 80.4)",
                        "oklab(84% 0.015 0.162)", "color(display-p3 0.95 0.762 0.305)", "RGB(251, 192, 42)",
                        "Color.FromArgb(251, 192, 42)", "$002AC0FB"};
    // lch(63 76 124.41) or as short: whole L and C, two decimals on h alone.
    QTest::newRow("#5CAB00") << 0x00AB5C
        << QStringList{"hsl(88, 99.5%, 33.7%)", "hsv(87.7, 100%, 67%)", "hwb(87.7 0% 33%)",
                        "oklch(66.4% 0.192 134.4)", "lab(63 -42.8 62.7)", "lch(63 76 124.44)",
                        "oklab(66.4% -0.134 0.137)", "color(display-p3 0.437 0.663 0.194)", "RGB(92, 171, 0)",
                        "Color.FromArgb(92, 171, 0)", "$0000AB5C"};
    // A system colour is Delphi's TColor; the others have no form for it,
    // nor for anything else beyond the plain colours.
    QTest::newRow("system colour button face") << -2147483633
        << QStringList{"", "", "", "", "", "", "", "", "", "", "$FF00000F"};
    QTest::newRow("first system colour") << std::numeric_limits<qint32>::min()
        << QStringList{"", "", "", "", "", "", "", "", "", "", "$FF000000"};
    QTest::newRow("last system colour") << qint32(0x80000018)
        << QStringList{"", "", "", "", "", "", "", "", "", "", "$FF000018"};
    QTest::newRow("past the last system colour") << qint32(0x80000019) << QStringList(11, QString());
    QTest::newRow("just past white") << 0x01000000 << QStringList(11, QString());
    QTest::newRow("-1") << -1 << QStringList(11, QString());
    QTest::newRow("largest") << std::numeric_limits<qint32>::max() << QStringList(11, QString());
}

void tst_Notacoes::otherNotationsWriteTheShortestText()
{
    QFETCH(qint32, cor);
    QFETCH(QStringList, textos);

    QStringList escritos;
    for (Notacao notacao : TodasAsNotacoes) {
        if (std::find(NotacoesPrincipais.begin(), NotacoesPrincipais.end(), notacao) == NotacoesPrincipais.end())
            escritos << EscreveCor(cor, notacao).toString();
    }
    QCOMPARE(escritos, textos);
    const QString falha = voltaEmCadaNotacao(cor);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void tst_Notacoes::noTextLiesOnATie()
{
    // #80E8DC, which hwb(173 50% 9%) put on a tie, then a lattice of colours.
    QCOMPARE(EscreveCor(0xDCE880, Notacao::Hwb).toString() == u"hwb(173 50% 9%)", false);
    for (qint32 cor = 0; cor < 0x1000000; cor += 1009 * PassoDaRede) {
        for (Notacao notacao : Buscadas) {
            const QString texto = EscreveCor(cor, notacao).toString();
            QString prefixo;
            const QStringList partes = figurasDoTexto(texto, prefixo);
            QCOMPARE(partes.size(), 3);
            const double f[3] = { partes[0].toDouble(), partes[1].toDouble(), partes[2].toDouble() };
            QVERIFY2(longeDoEmpate(componentesDe(prefixo, f), cor), qPrintable(hex(cor) + u' ' + texto));
        }
    }
}

void tst_Notacoes::noShorterTextPasses()
{
    // A search of its own, wider than the writer's: each figure at 0 to 3
    // decimals, four steps either side of the written one; no text of
    // fewer characters reads back clear of ties.
    for (qint32 cor = 0; cor < 0x1000000; cor += 997 * PassoDaBusca) {
        for (Notacao notacao : Buscadas) {
            const QString texto = EscreveCor(cor, notacao).toString();
            QString prefixo;
            const QStringList partes = figurasDoTexto(texto, prefixo);
            const bool matiz[3] = { prefixo == u"hsl(" || prefixo == u"hsv(" || prefixo == u"hwb(", false,
                                    prefixo == u"oklch(" || prefixo == u"lch(" };
            const bool percentual = prefixo == u"hsl(" || prefixo == u"hsv(" || prefixo == u"hwb(";
            int escritas = 0;
            struct Figura { double valor; int letras; };
            std::vector<Figura> listas[3];
            for (int i = 0; i < 3; ++i) {
                escritas += int(partes[i].size());
                const double w = partes[i].toDouble();
                for (int casas = 0; casas <= 3; ++casas) {
                    const double escala = std::pow(10.0, casas);
                    for (qint64 n = qint64(std::llround(w * escala)) - 4; n <= qint64(std::llround(w * escala)) + 4; ++n) {
                        double v = double(n) / escala;
                        if (matiz[i])
                            v = std::fmod(v + 360, 360);
                        else if (i > 0 && percentual && (v < 0 || v > 100))
                            continue;
                        QString t = QString::number(v, 'f', casas);
                        if (t.contains(u'.') && t.endsWith(u'0'))
                            continue;
                        if (t == u"-0")
                            t = QStringLiteral("0");
                        listas[i].push_back({ t.toDouble(), int(t.size()) });
                    }
                }
            }
            for (const Figura &a : listas[0])
                for (const Figura &b : listas[1])
                    for (const Figura &c : listas[2]) {
                        if (a.letras + b.letras + c.letras >= escritas)
                            continue;
                        const double f[3] = { a.valor, b.valor, c.valor };
                        QVERIFY2(!longeDoEmpate(componentesDe(prefixo, f), cor, 0.49 - 1e-6),
                                 qPrintable(QStringLiteral("%1 written \"%2\", yet %3 %4 %5 is shorter")
                                                .arg(hex(cor), texto).arg(a.valor).arg(b.valor).arg(c.valor)));
                    }
        }
    }
}

void tst_Notacoes::everyColourReadsBackInEveryNotation()
{
    // Two hundred million round trips in seventeen notations, some of which
    // try a few texts for each colour: shared out over every core, each
    // part stopping at its first failure.
    const int partes = std::max(int(std::thread::hardware_concurrency()), 1);
    constexpr qint32 Cores = 0x1000000;
    std::vector<QString> falhas(static_cast<size_t>(partes));
    std::vector<std::thread> threads;
    for (int parte = 0; parte < partes; ++parte) {
        threads.emplace_back([&falhas, parte, partes] {
            const qint32 inicio = qint32(qint64(Cores) * parte / partes);
            const qint32 fim = qint32(qint64(Cores) * (parte + 1) / partes);
            for (qint32 cor = inicio + (PassoDaVolta - inicio % PassoDaVolta) % PassoDaVolta; cor < fim;
                 cor += PassoDaVolta) {
                QString falha = voltaEmCadaNotacao(cor);
                if (!falha.isEmpty()) {
                    falhas[size_t(parte)] = std::move(falha);
                    return;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &falha : falhas)
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void tst_Notacoes::everyValueReadsBackAsCarriedOrShown()
{
    // A lattice over the whole 32-bit range, the system colours and the ends.
    QList<qint32> valores;
    for (qint64 v = std::numeric_limits<qint32>::min(); v <= std::numeric_limits<qint32>::max(); v += 4099)
        valores << qint32(v);
    for (qint32 indice = 0; indice <= 40; ++indice)
        valores << qint32(0x80000000u | quint32(indice));
    valores << 0x01000000 << -16777216 << std::numeric_limits<qint32>::max() << -256;

    for (qint32 cor : std::as_const(valores)) {
        const QString falha = voltaEmCadaNotacao(cor);
        if (!falha.isEmpty())
            QFAIL(qPrintable(falha));
    }
}

void tst_Notacoes::notationNames_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("notacao"); // -1: no notation

    QTest::newRow("decimal") << "decimal" << int(Notacao::Decimal);
    QTest::newRow("hex") << "hex" << int(Notacao::Hex);
    QTest::newRow("css") << "css" << int(Notacao::Css);
    QTest::newRow("rgb") << "rgb" << int(Notacao::Rgb);
    QTest::newRow("vb") << "vb" << int(Notacao::Vb);
    QTest::newRow("c") << "c" << int(Notacao::C);
    QTest::newRow("hsl") << "hsl" << int(Notacao::Hsl);
    QTest::newRow("hsv") << "hsv" << int(Notacao::Hsv);
    QTest::newRow("hwb") << "hwb" << int(Notacao::Hwb);
    QTest::newRow("oklch") << "oklch" << int(Notacao::Oklch);
    QTest::newRow("win32") << "win32" << int(Notacao::Win32);
    QTest::newRow("dotnet") << "dotnet" << int(Notacao::DotNet);
    QTest::newRow("delphi") << "delphi" << int(Notacao::Delphi);
    QTest::newRow("upper case") << "HEX" << int(Notacao::Hex);
    QTest::newRow("all of them is no notation") << "todos" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("prefix of a name") << "dec" << -1;
    QTest::newRow("blank around") << " hex" << -1;
}

void tst_Notacoes::notationNames()
{
    QFETCH(QString, nome);
    QFETCH(int, notacao);

    const std::optional<Notacao> lida = NotacaoDoNome(nome);
    QCOMPARE(lida ? int(*lida) : -1, notacao);
    if (lida)
        QCOMPARE(NomeDaNotacao(*lida), nome.toLower());
}

QTEST_APPLESS_MAIN(tst_Notacoes)
#include "tst_notacoes.moc"
