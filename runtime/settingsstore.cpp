#include "settingsstore.h"

#include "filebytes.h"
#include "programa.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Runtime {
namespace {

// Every line is one the store reads as what it looks like: blank, a
// comment, a section header or key=value.
bool linesReadCleanly(QStringView text)
{
    for (QStringView line : text.tokenize(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') ? !line.endsWith(u']') : line.indexOf(u'=') <= 0)
            return false;
    }
    return true;
}

bool valuesReadCleanly(const QSettings &settings)
{
    if (settings.status() != QSettings::NoError)
        return false;
    const QStringList keys = settings.allKeys();
    return std::all_of(keys.cbegin(), keys.cend(), [&settings](const QString &key) {
        const QVariant value = settings.value(key);
        // Invalid: a value of a type this build does not know.
        if (!value.isValid())
            return false;
        if (!isProgramKey(key))
            return true;
        return value.typeId() == QMetaType::QString && isValidStoredValue(key, value.toString());
    });
}

bool readsCleanly(const QByteArray &contents, const QSettings &settings)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(contents);
    return !utf8.hasError() && linesReadCleanly(text) && valuesReadCleanly(settings);
}

// Once a run, before the first write: what the write would lose is kept.
void keepDamagedFile(const QSettings &settings)
{
    static QSet<QString> checked;
    const QString fileName = settings.fileName();
    if (checked.contains(fileName))
        return;
    checked.insert(fileName);

    // QSettings itself reads a file of any size: so is its copy.
    const FileBytes file = ReadFileBytes(fileName, std::numeric_limits<qint64>::max());
    if (!file.bytes)
        return; // absent (or the registry): nothing to lose
    const QByteArray contents = *file.bytes;
    if (readsCleanly(contents, settings))
        return;
    // The settings may be private; their copy is as private. A copy that
    // cannot be written leaves an older one as it was.
    (void)SaveFileBytes(fileName + QStringLiteral(".bak"), contents, QFileInfo(fileName).permissions());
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

bool SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value)
{
    const QString fileName = SettingsFileName(appName, section);
    if (!usable(fileName))
        return false;
    QSettings settings(appName, section);
    // Rewriting what is already stored would cost a locked, synced write of
    // the whole file, on every start for the options.
    const QVariant stored = settings.value(key);
    if (stored.isValid() && stored.typeId() == QMetaType::QString && stored.toString() == value)
        return true;
    keepDamagedFile(settings);
    const OwnerKept owner(fileName);
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool DeleteSetting(const QString &appName, const QString &section, const QString &key)
{
    const QString fileName = SettingsFileName(appName, section);
    if (!usable(fileName))
        return false;
    QSettings settings(appName, section);
    if (!settings.contains(key))
        return true;
    keepDamagedFile(settings);
    const OwnerKept owner(fileName);
    settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::NoError;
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

std::optional<CustomColors> GetCustomColors(const QString &appName, const QString &section)
{
    const QString text = GetSetting(appName, section, Programa::Chave::CoresPersonalizadas, QString());
    const std::optional<QList<qint32>> list = parseColorList(text, CustomColorCount, CustomColorCount);
    if (!list)
        return std::nullopt;
    CustomColors colors{};
    std::copy(list->cbegin(), list->cend(), colors.begin());
    return colors;
}

bool SaveCustomColors(const QString &appName, const QString &section, const CustomColors &colors)
{
    return SaveSetting(appName, section, Programa::Chave::CoresPersonalizadas, colorListText(colors));
}

QList<qint32> GetRecentColors(const QString &appName, const QString &section)
{
    const QString text = GetSetting(appName, section, Programa::Chave::Recentes, QString());
    return parseColorList(text, 0, RecentColorCount).value_or(QList<qint32>());
}

bool SaveRecentColors(const QString &appName, const QString &section, std::span<const qint32> colors)
{
    return SaveSetting(appName, section, Programa::Chave::Recentes, colorListText(colors));
}

} // namespace Runtime
