#include "fontdisp.h"

#include "conversions.h"
#include "runtimeerror.h"
#include "twips.h"

#include <cmath>
#include <limits>

namespace {

const QString &fontSource()
{
    static const QString source = QStringLiteral("StdFont");
    return source;
}

[[noreturn]] void raiseInvalidValue()
{
    throw Runtime::RuntimeError(ErrInvalidPropertyValue, fontSource(),
                                QStringLiteral("Valor de propriedade inválido"));
}

// n / d rounded to the nearest, halves to even; d > 0.
qint64 divideHalfEven(qint64 n, qint64 d)
{
    qint64 q = n / d;
    qint64 r = n % d;
    if (r < 0) { // make the remainder non-negative: q is then the floor
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double scaled = std::nearbyint(value * double(Scale));
    // 2^63 is exact in a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (scaled >= limit || scaled < -limit)
        return std::nullopt;
    return Currency{ qint64(scaled) };
}

std::optional<qint32> logFontHeight(Currency size, float twipsPerPixelY)
{
    const double t = 20.0 / double(twipsPerPixelY);
    return Runtime::roundToInt32(-(size.toDouble() * t));
}

std::optional<qint32> pointSizeTenths(Currency size)
{
    // Ten times the size in ten-thousandths is the tenths in thousandths;
    // dividing instead of multiplying keeps every size clear of overflow.
    const qint64 tenths = divideHalfEven(size.ticks, Currency::Scale / 10);
    if (tenths < std::numeric_limits<qint32>::min() || tenths > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(tenths);
}

StdFont::StdFont(const QFont &font) : m_font(font) {}

QString StdFont::Name() const { return m_font.family(); }
void StdFont::setName(const QString &value) { m_font.setFamily(value); }

Currency StdFont::Size() const
{
    double points = m_font.pointSizeF();
    if (points <= 0 && m_font.pixelSize() > 0)
        points = m_font.pixelSize() * double(Runtime::twipsPerPixelY()) / 20.0;
    return Currency::fromDouble(points).value_or(Currency{});
}

void StdFont::setSize(double value)
{
    const std::optional<Currency> size = Currency::fromDouble(value);
    if (!size)
        throw Runtime::RuntimeError(Runtime::ErrOverflow, fontSource(), QStringLiteral("Estouro"));
    if (size->ticks <= 0)
        raiseInvalidValue();
    m_font.setPointSizeF(size->toDouble());
}

bool StdFont::Bold() const { return m_font.weight() >= QFont::DemiBold; }
void StdFont::setBold(qint32 value) { m_font.setWeight(value != 0 ? QFont::Bold : QFont::Normal); }

bool StdFont::Italic() const { return m_font.italic(); }
void StdFont::setItalic(quint8 value) { m_font.setItalic(value != 0); }
bool StdFont::Underline() const { return m_font.underline(); }
void StdFont::setUnderline(quint8 value) { m_font.setUnderline(value != 0); }
bool StdFont::Strikethrough() const { return m_font.strikeOut(); }
void StdFont::setStrikethrough(quint8 value) { m_font.setStrikeOut(value != 0); }

qint16 StdFont::Weight() const { return qint16(m_font.weight()); }

void StdFont::setWeight(qint32 value)
{
    if (value < 0 || value > 1000)
        raiseInvalidValue();
    m_font.setWeight(value == 0 ? QFont::Normal : QFont::Weight(value));
}

qint16 StdFont::Charset() const { return m_charset; }
void StdFont::setCharset(qint16 value) { m_charset = value; }
