#include "settingsstore.h"

#include <QSettings>

namespace Runtime {

QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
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
    QSettings settings(appName, section);
    // Rewriting what is already stored would cost a locked, synced write of
    // the whole file, on every start for the options.
    const QVariant stored = settings.value(key);
    if (stored.isValid() && stored.typeId() == QMetaType::QString && stored.toString() == value)
        return true;
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace Runtime
