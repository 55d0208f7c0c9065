#pragma once

// Text and number conversions of the runtime. Decimal texts are ASCII digits
// with an optional sign where the target is signed: no blanks, no separators,
// no fractions, no exponents. Every failure comes back as std::nullopt.

#include <QString>
#include <QStringView>

#include <optional>

namespace Runtime {

// std::nullopt for empty, blank, fractional, non-numeric or out-of-range text.
[[nodiscard]] std::optional<qint32> toInt32(QStringView text);
[[nodiscard]] std::optional<qint16> toInt16(QStringView text);
// As above; a sign of either kind fails too.
[[nodiscard]] std::optional<quint8> toUInt8(QStringView text);

// Decimal number in the C locale ("12", "-3.5", "1e3"); std::nullopt for
// empty, blank, non-numeric, infinite or NaN text.
[[nodiscard]] std::optional<double> toDouble(QStringView text);

// Nearest integer, halves to even; std::nullopt when NaN or out of range.
[[nodiscard]] std::optional<qint32> roundToInt32(double value);

// "-" for a negative value, no leading zeros, no blanks.
[[nodiscard]] QString decimalText(qint64 value);

} // namespace Runtime
