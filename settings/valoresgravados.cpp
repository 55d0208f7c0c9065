#include "valoresgravados.h"

#include "chaves.h"

#include "funcoes_conversao.h"

#include "conversions.h"
#include "systemcolors.h"

#include <algorithm>

namespace ValoresGravados {

using namespace Runtime;
using Funcoes_Conversao::CorSimples;

bool textoDeCor(QStringView texto)
{
    return texto.isEmpty() || toInt32(texto).has_value();
}

std::optional<qint16> leOpcao(QStringView texto)
{
    const std::optional<qint16> value = toInt16(texto);
    if (!value || *value < 0 || *value > 2)
        return std::nullopt;
    return value;
}

std::optional<qint32> leCorMostrada(QStringView texto)
{
    const std::optional<qint32> value = toInt32(texto);
    if (!value || (!CorSimples(*value) && !systemColorIndex(*value)))
        return std::nullopt;
    return value;
}

std::optional<QList<qint32>> leListaDeCores(QStringView texto, qsizetype minCount, qsizetype maxCount)
{
    const QList<QStringView> texts = texto.split(u' ', Qt::SkipEmptyParts);
    if (texts.size() < minCount || texts.size() > maxCount)
        return std::nullopt;
    QList<qint32> colors;
    colors.reserve(texts.size());
    for (QStringView one : texts) {
        const std::optional<qint32> color = toInt32(one);
        if (!color || !CorSimples(*color))
            return std::nullopt;
        colors.append(*color);
    }
    return colors;
}

QList<qint32> leRecentes(QStringView texto)
{
    QList<qint32> colors;
    for (QStringView one : texto.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (colors.size() == QuantasRecentes)
            break;
        if (const std::optional<qint32> color = toInt32(one); color && CorSimples(*color))
            colors.append(*color);
    }
    return colors;
}

Personalizadas lePersonalizadas(QStringView texto, const Personalizadas &own)
{
    // By position: the chooser shows them in a grid, and a bad entry must
    // not move the others to other places.
    Personalizadas colors = own;
    size_t slot = 0;
    for (QStringView one : texto.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (slot == colors.size())
            break;
        if (const std::optional<qint32> color = toInt32(one); color && CorSimples(*color))
            colors[slot] = *color;
        ++slot;
    }
    return colors;
}

Personalizadas personalizadasDoSeletor()
{
    Personalizadas colors{};
    for (int i = 0; i < QuantasPersonalizadas; ++i) {
        const std::optional<QColor> color = systemColor(i);
        colors[size_t(i)] = color ? valueFromColor(*color) : 0;
    }
    return colors;
}

bool ladoDeAmostra(int side)
{
    return side == 1 || side == 3 || side == 5;
}

std::optional<int> leZoom(QStringView texto)
{
    bool number = false;
    const qlonglong zoom = texto.trimmed().toLongLong(&number);
    if (!number)
        return std::nullopt;
    return int(std::clamp<qlonglong>(zoom, MenorZoom, MaiorZoom));
}

std::optional<int> leAmostra(QStringView texto)
{
    const std::optional<qint16> side = toInt16(texto.trimmed());
    if (!side || !ladoDeAmostra(*side))
        return std::nullopt;
    return *side;
}

QString textoDaLista(std::span<const qint32> colors)
{
    QString texto;
    for (const qint32 color : colors) {
        if (!texto.isEmpty())
            texto += u' ';
        texto += decimalText(color);
    }
    return texto;
}

bool chaveDoPrograma(QStringView chave)
{
    return chave == Chave::Cor || chave == Chave::SempreVisivel || chave == Chave::Copia
        || chave == Chave::CoresPersonalizadas || chave == Chave::Recentes || chave == Chave::ZoomCaptura
        || chave == Chave::AmostraCaptura || chave == Chave::CorDeFundo;
}

bool valorValido(QStringView chave, QStringView texto)
{
    if (chave == Chave::Cor)
        return textoDeCor(texto);
    if (chave == Chave::SempreVisivel || chave == Chave::Copia)
        return leOpcao(texto).has_value();
    if (chave == Chave::CoresPersonalizadas)
        return leListaDeCores(texto, QuantasPersonalizadas, QuantasPersonalizadas).has_value();
    if (chave == Chave::Recentes)
        return leListaDeCores(texto, 0, QuantasRecentes).has_value();
    if (chave == Chave::ZoomCaptura) {
        const std::optional<qint16> zoom = toInt16(texto);
        return zoom && *zoom >= MenorZoom && *zoom <= MaiorZoom;
    }
    if (chave == Chave::AmostraCaptura) {
        const std::optional<qint16> side = toInt16(texto);
        return side && ladoDeAmostra(*side);
    }
    if (chave == Chave::CorDeFundo)
        return leCorMostrada(texto).has_value();
    return true;
}

std::optional<QString> valorReparado(QStringView chave, QStringView texto)
{
    if (valorValido(chave, texto))
        return texto.toString();
    if (chave == Chave::Recentes)
        return textoDaLista(leRecentes(texto));
    if (chave == Chave::CoresPersonalizadas)
        return textoDaLista(lePersonalizadas(texto, personalizadasDoSeletor()));
    if (chave == Chave::ZoomCaptura) {
        if (const std::optional<int> zoom = leZoom(texto))
            return QString::number(*zoom);
    }
    // The colour, the options, the sample and the background read as their
    // defaults.
    return std::nullopt;
}

} // namespace ValoresGravados
