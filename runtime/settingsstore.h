#pragma once

// The per-user settings store: texts addressed by application, section and
// key. On QSettings the application is the organisation and the section the
// application name, so on Linux the values live in
// ~/.config/<application>/<section>.conf.
//
// QSettings writes back only what it understood of a file: bytes that are
// no UTF-8 become U+FFFD, values of unknown types @Invalid(), and lines it
// cannot read vanish. So before the first write of a run over a file that
// did not read cleanly, the file is copied beside itself as
// <section>.conf.bak (replacing an older copy: the newest damage is the
// one the user still remembers).

#include "storedvalues.h"

#include <QString>

#include <optional>

namespace Runtime {

// The stored text, or the default's decimal text when the key is absent.
[[nodiscard]] QString GetSetting(const QString &appName, const QString &section,
                                 const QString &key, qint32 defaultValue);
// The stored text, or defaultValue when the key is absent.
[[nodiscard]] QString GetSetting(const QString &appName, const QString &section,
                                 const QString &key, const QString &defaultValue);

// false when the store could not be written (a read-only file or folder).
[[nodiscard]] bool SaveSetting(const QString &appName, const QString &section,
                               const QString &key, const QString &value);

// Removes the key, so that it reads as absent again; true when it is absent
// afterwards, false when the store could not be written.
[[nodiscard]] bool DeleteSetting(const QString &appName, const QString &section, const QString &key);

// Where the store keeps this application's section: the settings file's
// full path (on Windows, the registry key's).
[[nodiscard]] QString SettingsFileName(const QString &appName, const QString &section);

// The colour chooser's custom colours under "CoresPersonalizadas";
// std::nullopt when the key is absent or holds anything but
// CustomColorCount plain colours.
[[nodiscard]] std::optional<CustomColors> GetCustomColors(const QString &appName, const QString &section);
// false when the store could not be written.
[[nodiscard]] bool SaveCustomColors(const QString &appName, const QString &section, const CustomColors &colors);

// The colours used last, newest first, under "Recentes"; empty when the key
// is absent or holds anything but up to RecentColorCount plain colours.
[[nodiscard]] QList<qint32> GetRecentColors(const QString &appName, const QString &section);
// false when the store could not be written.
[[nodiscard]] bool SaveRecentColors(const QString &appName, const QString &section, std::span<const qint32> colors);

} // namespace Runtime
