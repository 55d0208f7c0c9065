#pragma once

// The per-user settings store: texts addressed by application, section and
// key. On QSettings the application is the organisation and the section the
// application name, so on Linux the values live in
// ~/.config/<application>/<section>.conf.
//
// QSettings writes back only what it understood of a file: bytes that are
// no UTF-8 vanish, values of unknown types become @Invalid(), and comments,
// lines it cannot read and all but the last of a key given twice are
// dropped. So before a write over a file that does not read cleanly, the
// file is copied beside itself: first as <section>.conf.bak, and a later
// damage that no copy holds yet as <section>.conf.bak.1, .bak.2 and on. No
// copy is replaced, and a write over a file that cannot be read, is no
// regular file or whose copy cannot be made is not done. The same write
// stores each of the program's keys that held a damaged value as the
// program read it (storedvalues.h), so the file it leaves is clean. A
// settings file that is no regular file (a pipe, a device, or a link to
// one) is not read either, since QSettings would wait on a pipe: its keys
// read as absent. A rewrite keeps the file's owner and group.

#include "storedvalues.h"

#include <QString>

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

// The colour chooser's custom colours under "CoresPersonalizadas", by
// position; where the key holds none or no plain colour (it is absent, or
// holds fewer than CustomColorCount), the colour of `own`, the chooser's own.
[[nodiscard]] CustomColors GetCustomColors(const QString &appName, const QString &section, const CustomColors &own);
// false when the store could not be written.
[[nodiscard]] bool SaveCustomColors(const QString &appName, const QString &section, const CustomColors &colors);

// The colours used last, newest first, under "Recentes": its first
// RecentColorCount plain colours, entries that are none left out; empty
// when the key is absent.
[[nodiscard]] QList<qint32> GetRecentColors(const QString &appName, const QString &section);
// false when the store could not be written.
[[nodiscard]] bool SaveRecentColors(const QString &appName, const QString &section, std::span<const qint32> colors);

} // namespace Runtime
