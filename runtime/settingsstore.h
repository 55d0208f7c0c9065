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
// stores each key that the caller's rules (StoredValueRules) know and that
// held a damaged value as the caller read it, so the file it leaves is
// clean. The store itself knows no key. A settings file that is no regular
// file (a pipe, a device, or a link to one) is not read either, since
// QSettings would wait on a pipe: its keys read as absent. A rewrite keeps
// the file's owner and group.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace Runtime {

// What a caller's keys may hold, for the check before a write. The store
// asks about the keys it finds in the file; keys the rules do not know are
// kept as they stand.
class StoredValueRules
{
public:
    virtual ~StoredValueRules() = default;

    [[nodiscard]] virtual bool knows(QStringView key) const = 0;
    // Whether `text` is what the caller could have stored under `key`.
    [[nodiscard]] virtual bool isValid(QStringView key, QStringView text) const = 0;
    // What to store under `key` in place of `text` so that it reads back as
    // the caller reads `text`; std::nullopt where the caller takes `text`
    // for an absent key, which is then removed.
    [[nodiscard]] virtual std::optional<QString> repaired(QStringView key, QStringView text) const = 0;
};

// One key to write: its new text, or std::nullopt to remove it.
struct SettingChange
{
    QString key;
    std::optional<QString> value;
};

// The stored text, or the default's decimal text when the key is absent.
[[nodiscard]] QString GetSetting(const QString &appName, const QString &section,
                                 const QString &key, qint32 defaultValue);
// The stored text, or defaultValue when the key is absent.
[[nodiscard]] QString GetSetting(const QString &appName, const QString &section,
                                 const QString &key, const QString &defaultValue);

// false when the store could not be written (a read-only file or folder).
// `rules`, when given, tell which damaged values the write repairs.
[[nodiscard]] bool SaveSetting(const QString &appName, const QString &section, const QString &key,
                               const QString &value, const StoredValueRules *rules = nullptr);

// Removes the key, so that it reads as absent again; true when it is absent
// afterwards, false when the store could not be written.
[[nodiscard]] bool DeleteSetting(const QString &appName, const QString &section, const QString &key,
                                 const StoredValueRules *rules = nullptr);

// Several keys in one write of the file, in order (a key given twice ends
// as the last says). Changes that leave a key as it is cost nothing; when
// none is left, nothing is written. false when the store could not be
// written: then none of them is.
[[nodiscard]] bool SaveSettings(const QString &appName, const QString &section,
                                std::span<const SettingChange> changes, const StoredValueRules *rules = nullptr);

// Where the store keeps this application's section: the settings file's
// full path (on Windows, the registry key's).
[[nodiscard]] QString SettingsFileName(const QString &appName, const QString &section);

} // namespace Runtime
