#include "settingsstore.h"

#include "programa.h"

#include <QSettings>

#include <algorithm>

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

} // namespace Runtime
