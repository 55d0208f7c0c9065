#pragma once

// What the runtime knows about the program and the screen, and the program's
// code page. The code page is UTF-8: every character survives the trip to
// bytes and back, which a single-byte code page would not promise.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Runtime {

// The executable's file name without its extension ("mirelto").
[[nodiscard]] QString exeName();

[[nodiscard]] QByteArray toCodePage(QStringView text);
[[nodiscard]] QString fromCodePage(QByteArrayView bytes);

// Twips (1/1440 inch) per logical pixel of the primary screen, vertically:
// 15 at 96 dots per inch.
[[nodiscard]] float twipsPerPixelY();

} // namespace Runtime
