#pragma once

// The program's code page, in which the dialog layer's records hold text.
// It is UTF-8: every character survives the trip to bytes and back, which a
// single-byte code page would not promise.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Runtime {

[[nodiscard]] QByteArray toCodePage(QStringView text);
[[nodiscard]] QString fromCodePage(QByteArrayView bytes);

} // namespace Runtime
