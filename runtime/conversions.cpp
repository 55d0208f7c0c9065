#include "conversions.h"

#include <cmath>
#include <limits>

namespace Runtime {
namespace {

// Parses [sign]digits exactly, in 64 bits with an early stop, so no text can
// overflow on the way to the range check.
std::optional<qint64> parseInteger(QStringView text, bool allowSign)
{
    qsizetype i = 0;
    bool negative = false;
    if (allowSign && !text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > qint64(std::numeric_limits<quint32>::max()))
            return std::nullopt;
    }
    return negative ? -value : value;
}

template <typename Int>
std::optional<Int> narrow(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<Int>::min() || *value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return Int(*value);
}

} // namespace

std::optional<qint32> toInt32(QStringView text) { return narrow<qint32>(parseInteger(text, true)); }
std::optional<qint16> toInt16(QStringView text) { return narrow<qint16>(parseInteger(text, true)); }
std::optional<quint8> toUInt8(QStringView text) { return narrow<quint8>(parseInteger(text, false)); }

std::optional<double> toDouble(QStringView text)
{
    // QString::toDouble accepts surrounding blanks; a number here has none.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint32> roundToInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint rounds in the current mode, which is to nearest, halves to even.
    const double rounded = std::nearbyint(value);
    if (rounded < double(std::numeric_limits<qint32>::min()) || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

QString decimalText(qint64 value) { return QString::number(value); }

} // namespace Runtime
