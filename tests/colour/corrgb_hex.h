#pragma once

// 8-bit colours in the colour tests: written in a table as 0xRRGGBB, as the
// published figures give them, and shown as "#RRGGBB" when a check fails.
// The test's own writing, not the code under test's.

#include "espacos.h"

#include <QMetaType>
#include <QString>

Q_DECLARE_METATYPE(Espacos::CorRGB)

inline QString hex(Espacos::CorRGB c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.vermelho, 2, 16, QLatin1Char('0'))
        .arg(c.verde, 2, 16, QLatin1Char('0'))
        .arg(c.azul, 2, 16, QLatin1Char('0'))
        .toUpper();
}

inline Espacos::CorRGB deHex(quint32 rgb)
{
    return { quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb) };
}
