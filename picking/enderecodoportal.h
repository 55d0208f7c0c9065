#pragma once

// Where the desktop portal's screenshot interface is on the session bus,
// for its client and its probe.

#include <QString>

namespace EnderecoDoPortal {

inline const QString Servico = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString Caminho = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString InterfaceScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

} // namespace EnderecoDoPortal
