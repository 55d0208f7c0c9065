#include "funcoes_conversao.h"

#include <array>

namespace Funcoes_Conversao {
namespace {

constexpr int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// One or two hex digits; blanks, signs and everything else refuse the slice.
std::optional<quint8> readSlice(QStringView slice)
{
    if (slice.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : slice) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return quint8(value);
}

std::optional<Componentes> readHex(QStringView text)
{
    std::array<quint8, 3> values{};
    for (qsizetype i = 0; i < 3; ++i) {
        const qsizetype start = 1 + 2 * i;
        const QStringView slice = start < text.size() ? text.mid(start, 2) : QStringView();
        const std::optional<quint8> value = readSlice(slice);
        if (!value)
            return std::nullopt;
        values[size_t(i)] = *value;
    }
    return Componentes{ values[0], values[1], values[2] };
}

QString rgbText(Componentes c)
{
    return QString::number(c.red) + u',' + QString::number(c.green) + u',' + QString::number(c.blue);
}

} // namespace

QString HexParaRGB(QStringView text)
{
    const std::optional<Componentes> c = readHex(text);
    return c ? rgbText(*c) : ErrorMark.toString();
}

std::optional<qint32> HexParaCor(QStringView text)
{
    const std::optional<Componentes> c = readHex(text);
    if (!c)
        return std::nullopt;
    return RGBParaCor(c->red, c->green, c->blue);
}

QString CorParaHex(qint32 cor)
{
    const Componentes c = ComponentesDaCor(cor);
    return RGBParaHex(c.red, c.green, c.blue);
}

QString RGBParaHex(quint8 red, quint8 green, quint8 blue)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const char16_t text[7] = { u'#',
                               digits[red >> 4],   digits[red & 15],
                               digits[green >> 4], digits[green & 15],
                               digits[blue >> 4],  digits[blue & 15] };
    return QString(reinterpret_cast<const QChar *>(text), 7);
}

qint32 RGBParaCor(quint8 red, quint8 green, quint8 blue)
{
    return qint32(red) + qint32(green) * 256 + qint32(blue) * 65536;
}

QString CorParaRGB(qint32 cor)
{
    return rgbText(ComponentesDaCor(cor));
}

} // namespace Funcoes_Conversao
