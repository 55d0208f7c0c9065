#include "codepage.h"

namespace Runtime {

QByteArray toCodePage(QStringView text) { return text.toUtf8(); }

QString fromCodePage(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

} // namespace Runtime
