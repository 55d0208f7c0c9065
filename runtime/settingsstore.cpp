#include "settingsstore.h"

#include "filebytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Runtime {
namespace {

// The escapes the store reads in a value; any other backslash it drops,
// with the character after it.
bool isKnownEscape(QChar c)
{
    return QStringView(u"abfnrtv'\"?\\x01234567").contains(c);
}

// What the lines of a file say about what the store's rewrite of it would
// lose. A key that counts twice is found by counting: the store's own
// reading knows best which names are one key.
struct Lines
{
    bool clean = true;  // every line reads back as written
    qsizetype keys = 0; // key=value lines
};

// A clean line is blank, a section header or key=value, and the store
// writes it back as it reads it: the rewrite drops comments (a line that
// starts with ';' or '#', and whatever follows a ';' outside quotes),
// unknown escapes, and the end of a quote left open.
bool lineReadsCleanly(QStringView line)
{
    if (line.startsWith(u';') || line.startsWith(u'#'))
        return false;
    if (line.startsWith(u'[') ? !line.endsWith(u']') : line.indexOf(u'=') <= 0)
        return false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\') {
            // At the end, the line would go on in the next one.
            if (++i == line.size() || !isKnownEscape(line[i]))
                return false;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            return false;
        }
    }
    return !quoted;
}

Lines readLines(QStringView text)
{
    Lines lines;
    // The store ends a line at a carriage return as at a line feed.
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype to = from;
        while (to < text.size() && text[to] != u'\n' && text[to] != u'\r')
            ++to;
        const QStringView line = text.sliced(from, to - from).trimmed();
        from = to + 1;
        if (line.isEmpty())
            continue;
        if (!lineReadsCleanly(line)) {
            lines.clean = false;
            return lines;
        }
        if (line.startsWith(u'['))
            continue;
        ++lines.keys;
    }
    return lines;
}

// Whether the store's rewrite of `contents` gives the same bytes back: then
// it loses nothing, whatever its lines look like. Every file the store
// wrote itself is such a file, so none is ever taken for a damaged one.
bool rewriteGivesBack(const QByteArray &contents)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString path = folder.filePath(QStringLiteral("copia.conf"));
    if (SaveFileBytes(path, contents))
        return false;
    {
        QSettings copy(path, QSettings::IniFormat);
        // The store writes a file out only after a change, and a key added
        // and removed before it does is none: two writes, the second one
        // without the key.
        QString extra = QStringLiteral("_");
        while (copy.contains(extra))
            extra += u'_';
        copy.setValue(extra, 0);
        copy.sync();
        copy.remove(extra);
        copy.sync();
        if (copy.status() != QSettings::NoError)
            return false;
    }
    const FileBytes rewritten = ReadFileBytes(path);
    return rewritten.bytes && *rewritten.bytes == contents;
}

// What a write would change beyond the keys it writes: whether the file as
// it stands would lose something, and the keys the rules know whose values
// the caller does not take as they stand, with what to store in their place.
struct Inspection
{
    bool damaged = false;
    QList<std::pair<QString, std::optional<QString>>> repairs;
};

Inspection inspect(const QByteArray &contents, const QString &fileName, const StoredValueRules *rules)
{
    Inspection result;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(contents);
    const Lines lines = readLines(text);
    bool lossy = utf8.hasError() || !lines.clean;

    // The file alone: no fallback file may lend it keys.
    const QSettings file(fileName, QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    if (file.status() != QSettings::NoError || keys.size() != lines.keys)
        lossy = true;
    for (const QString &key : keys) {
        // A key without a name is kept as it stands, and nobody reads it.
        if (key.isEmpty())
            continue;
        const QVariant value = file.value(key);
        // Invalid: a value of a type this build does not know, which the
        // rewrite turns into "@Invalid()".
        if (!value.isValid())
            lossy = true;
        if (!rules || !rules->knows(key))
            continue;
        // A known key is read as text: a list or another type reads as what
        // QVariant makes of it, and an invalid value as absent.
        if (value.typeId() == QMetaType::QString && rules->isValid(key, value.toString()))
            continue;
        result.repairs.append({ key, value.isValid() ? rules->repaired(key, value.toString()) : std::nullopt });
    }
    result.damaged = !result.repairs.isEmpty() || (lossy && !rewriteGivesBack(contents));
    return result;
}

// Keeps the bytes of a damaged file before the store writes over it. The
// first copy is <file>.bak; a later damage whose bytes no copy holds yet
// goes to <file>.bak.1, .bak.2 and on. No copy is ever replaced: the first
// may be the only one of the user's own file, and one of a later run may
// hold what the user changed since. Bytes already kept are not kept twice,
// so a file that stays damaged costs one copy, not one a start. false
// when they could not be kept.
bool keepDamagedFile(const QString &fileName, const QByteArray &contents, QFileDevice::Permissions permissions)
{
    for (int n = 0;; ++n) {
        const QString copy = n == 0 ? fileName + QStringLiteral(".bak")
                                    : QStringLiteral("%1.bak.%2").arg(fileName).arg(n);
        const QFileInfo info(copy);
        // A link that leads nowhere is taken as well: writing through it
        // would make a file elsewhere.
        if (!info.exists() && !info.isSymLink())
            return !SaveFileBytes(copy, contents, permissions).has_value();
        // Only a regular file is read: a pipe would never end.
        if (info.isFile() && info.size() == contents.size()) {
            const FileBytes kept = ReadFileBytes(copy);
            if (kept.bytes && *kept.bytes == contents)
                return true;
        }
    }
}

// Before every write: a damaged file is kept first, and the known keys
// found damaged are written with what the program read them as, so that
// the next start finds the file clean. false when what the write would
// lose could not be kept: then nothing is written.
bool prepareWrite(QSettings &settings, const StoredValueRules *rules)
{
    const QString fileName = settings.fileName();
    const QFileInfo info(fileName);
    if (!info.exists())
        return true; // absent (or the registry): nothing to lose
    // A pipe or a device is no file of ours to replace, and would never end.
    if (!info.isFile())
        return false;
    const FileBytes contents = ReadFileBytes(fileName);
    if (!contents.bytes)
        return false; // what it holds is unknown, so a rewrite could lose it
    const Inspection inspection = inspect(*contents.bytes, fileName, rules);
    if (!inspection.damaged)
        return true;
    // The settings may be private; their copy is as private.
    if (!keepDamagedFile(fileName, *contents.bytes, info.permissions()))
        return false;
    for (const auto &[key, value] : inspection.repairs) {
        if (value)
            settings.setValue(key, *value);
        else
            settings.remove(key);
    }
    return true;
}

// QSettings opens its file as it is made, to read it: a pipe in its place
// would hold the program before its window, and a write would replace the
// pipe or a device with a file. Such a store is left alone: it reads as
// absent and takes no write. Its name is known without QSettings.
bool usable(const QString &fileName)
{
    const QFileInfo info(fileName);
    return !info.exists() || info.isFile();
}

// QSettings writes a new file in the old one's place, with the old mode but
// as this user's: root's write of another user's settings would take them
// from their owner. The owner and group are given back.
class OwnerKept
{
public:
    explicit OwnerKept(const QString &fileName)
#ifdef Q_OS_UNIX
        : m_name(QFile::encodeName(fileName))
    {
        m_known = ::stat(m_name.constData(), &m_before) == 0;
    }
    ~OwnerKept()
    {
        struct stat after;
        if (m_known && ::stat(m_name.constData(), &after) == 0
            && (after.st_uid != m_before.st_uid || after.st_gid != m_before.st_gid))
            (void)::chown(m_name.constData(), m_before.st_uid, m_before.st_gid);
    }

private:
    QByteArray m_name;
    struct stat m_before{};
    bool m_known = false;
#else
    {
        Q_UNUSED(fileName);
    }
#endif
};

} // namespace

QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    if (!usable(SettingsFileName(appName, section)))
        return defaultValue;
    const QSettings settings(appName, section);
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return defaultValue;
    // A list or other non-text value, written from outside, reads as empty.
    return value.toString();
}

QString GetSetting(const QString &appName, const QString &section, const QString &key, qint32 defaultValue)
{
    return GetSetting(appName, section, key, QString::number(defaultValue));
}

bool SaveSettings(const QString &appName, const QString &section, std::span<const SettingChange> changes,
                  const StoredValueRules *rules)
{
    const QString fileName = SettingsFileName(appName, section);
    if (!usable(fileName))
        return false;
    QSettings settings(appName, section);
    // Rewriting what is already stored would cost a locked, synced write of
    // the whole file, on every start for the options.
    const auto changesSomething = [&settings](const SettingChange &change) {
        if (!change.value)
            return settings.contains(change.key);
        const QVariant stored = settings.value(change.key);
        return !stored.isValid() || stored.typeId() != QMetaType::QString || stored.toString() != *change.value;
    };
    if (std::none_of(changes.begin(), changes.end(), changesSomething))
        return true;
    if (!prepareWrite(settings, rules))
        return false;
    const OwnerKept owner(fileName);
    for (const SettingChange &change : changes) {
        if (change.value)
            settings.setValue(change.key, *change.value);
        else
            settings.remove(change.key);
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value,
                 const StoredValueRules *rules)
{
    const SettingChange change{ key, value };
    return SaveSettings(appName, section, std::span(&change, 1), rules);
}

bool DeleteSetting(const QString &appName, const QString &section, const QString &key,
                   const StoredValueRules *rules)
{
    const SettingChange change{ key, std::nullopt };
    return SaveSettings(appName, section, std::span(&change, 1), rules);
}

QString SettingsFileName(const QString &appName, const QString &section)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Where QSettings keeps a user's settings on such a system, told
    // without making one, which would open the file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + appName + u'/' + section
        + QStringLiteral(".conf");
#else
    return QSettings(appName, section).fileName();
#endif
}

} // namespace Runtime
