#include "storedvalues.h"

#include "conversions.h"
#include "programa.h"
#include "systemcolors.h"

namespace Runtime {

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
        if (!color || *color < 0 || *color > HighestPlainColor)
            return std::nullopt;
        colors.append(*color);
    }
    return colors;
}

bool isPickSampleSide(int side)
{
    return side == 1 || side == 3 || side == 5;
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

} // namespace Runtime
