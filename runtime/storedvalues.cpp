#include "storedvalues.h"

#include "conversions.h"
#include "programa.h"
#include "systemcolors.h"

#include <algorithm>

namespace Runtime {
namespace {

bool isPlainColor(qint32 value)
{
    return value >= 0 && value <= HighestPlainColor;
}

} // namespace

bool isStoredColorText(QStringView text)
{
    return text.isEmpty() || toInt32(text).has_value();
}

std::optional<qint16> parseOption(QStringView text)
{
    const std::optional<qint16> value = toInt16(text);
    if (!value || *value < 0 || *value > 2)
        return std::nullopt;
    return value;
}

std::optional<qint32> parseShownColor(QStringView text)
{
    const std::optional<qint32> value = toInt32(text);
    if (!value || ((*value < 0 || *value > HighestPlainColor) && !systemColorIndex(*value)))
        return std::nullopt;
    return value;
}

std::optional<QList<qint32>> parseColorList(QStringView text, qsizetype minCount, qsizetype maxCount)
{
    const QList<QStringView> texts = text.split(u' ', Qt::SkipEmptyParts);
    if (texts.size() < minCount || texts.size() > maxCount)
        return std::nullopt;
    QList<qint32> colors;
    colors.reserve(texts.size());
    for (QStringView one : texts) {
        const std::optional<qint32> color = toInt32(one);
        if (!color || !isPlainColor(*color))
            return std::nullopt;
        colors.append(*color);
    }
    return colors;
}

QList<qint32> parseRecentColors(QStringView text)
{
    QList<qint32> colors;
    for (QStringView one : text.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (colors.size() == RecentColorCount)
            break;
        if (const std::optional<qint32> color = toInt32(one); color && isPlainColor(*color))
            colors.append(*color);
    }
    return colors;
}

CustomColors parseCustomColors(QStringView text, const CustomColors &own)
{
    // By position: the chooser shows them in a grid, and a bad entry must
    // not move the others to other places.
    CustomColors colors = own;
    size_t slot = 0;
    for (QStringView one : text.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (slot == colors.size())
            break;
        if (const std::optional<qint32> color = toInt32(one); color && isPlainColor(*color))
            colors[slot] = *color;
        ++slot;
    }
    return colors;
}

CustomColors chooserCustomColors()
{
    CustomColors colors{};
    for (int i = 0; i < CustomColorCount; ++i) {
        const std::optional<QColor> color = systemColor(i);
        colors[size_t(i)] = color ? valueFromColor(*color) : 0;
    }
    return colors;
}

bool isPickSampleSide(int side)
{
    return side == 1 || side == 3 || side == 5;
}

std::optional<int> parsePickZoom(QStringView text)
{
    bool number = false;
    const qlonglong zoom = text.trimmed().toLongLong(&number);
    if (!number)
        return std::nullopt;
    return int(std::clamp<qlonglong>(zoom, LowestPickZoom, HighestPickZoom));
}

std::optional<int> parsePickSample(QStringView text)
{
    const std::optional<qint16> side = toInt16(text.trimmed());
    if (!side || !isPickSampleSide(*side))
        return std::nullopt;
    return *side;
}

QString colorListText(std::span<const qint32> colors)
{
    QString text;
    for (const qint32 color : colors) {
        if (!text.isEmpty())
            text += u' ';
        text += decimalText(color);
    }
    return text;
}

namespace Chave = Programa::Chave;

bool isProgramKey(QStringView key)
{
    return key == Chave::Cor || key == Chave::SempreVisivel || key == Chave::Copia
        || key == Chave::CoresPersonalizadas || key == Chave::Recentes || key == Chave::ZoomCaptura
        || key == Chave::AmostraCaptura || key == Chave::CorDeFundo;
}

bool isValidStoredValue(QStringView key, QStringView text)
{
    if (key == Chave::Cor)
        return isStoredColorText(text);
    if (key == Chave::SempreVisivel || key == Chave::Copia)
        return parseOption(text).has_value();
    if (key == Chave::CoresPersonalizadas)
        return parseColorList(text, CustomColorCount, CustomColorCount).has_value();
    if (key == Chave::Recentes)
        return parseColorList(text, 0, RecentColorCount).has_value();
    if (key == Chave::ZoomCaptura) {
        const std::optional<qint16> zoom = toInt16(text);
        return zoom && *zoom >= LowestPickZoom && *zoom <= HighestPickZoom;
    }
    if (key == Chave::AmostraCaptura) {
        const std::optional<qint16> side = toInt16(text);
        return side && isPickSampleSide(*side);
    }
    if (key == Chave::CorDeFundo)
        return parseShownColor(text).has_value();
    return true;
}

std::optional<QString> repairedStoredValue(QStringView key, QStringView text)
{
    if (isValidStoredValue(key, text))
        return text.toString();
    if (key == Chave::Recentes)
        return colorListText(parseRecentColors(text));
    if (key == Chave::CoresPersonalizadas)
        return colorListText(parseCustomColors(text, chooserCustomColors()));
    if (key == Chave::ZoomCaptura) {
        if (const std::optional<int> zoom = parsePickZoom(text))
            return QString::number(*zoom);
    }
    // The colour, the options, the sample and the background read as their
    // defaults.
    return std::nullopt;
}

} // namespace Runtime
