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

std::optional<QPoint> lePosicao(QStringView texto)
{
    const QList<QStringView> partes = texto.split(u' ', Qt::SkipEmptyParts);
    if (partes.size() != 2)
        return std::nullopt;
    const std::optional<qint32> x = toInt32(partes[0]), y = toInt32(partes[1]);
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

QString textoDaPosicao(QPoint posicao)
{
    return QStringLiteral("%1 %2").arg(posicao.x()).arg(posicao.y());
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

namespace {

// What a key may hold, and what the program reads any other text as. A key
// whose other texts all read as its default repairs to absent (nullptr).
struct Regra
{
    const QString &chave;
    bool (*valido)(QStringView texto);
    std::optional<QString> (*reparado)(QStringView texto) = nullptr;
};

bool opcaoValida(QStringView texto)
{
    return leOpcao(texto).has_value();
}

// Every key of the program; a new key is one more row.
const Regra Regras[] = {
    { Chave::Cor, textoDeCor },
    { Chave::SempreVisivel, opcaoValida },
    { Chave::Copia, opcaoValida },
    { Chave::CoresPersonalizadas,
      [](QStringView texto) {
          return leListaDeCores(texto, QuantasPersonalizadas, QuantasPersonalizadas).has_value();
      },
      [](QStringView texto) -> std::optional<QString> {
          return textoDaLista(lePersonalizadas(texto, personalizadasDoSeletor()));
      } },
    { Chave::Recentes, [](QStringView texto) { return leListaDeCores(texto, 0, QuantasRecentes).has_value(); },
      [](QStringView texto) -> std::optional<QString> { return textoDaLista(leRecentes(texto)); } },
    // Stored only as the capture writes it: a whole number in the range.
    { Chave::ZoomCaptura,
      [](QStringView texto) {
          const std::optional<qint16> zoom = toInt16(texto);
          return zoom && *zoom >= MenorZoom && *zoom <= MaiorZoom;
      },
      [](QStringView texto) -> std::optional<QString> {
          const std::optional<int> zoom = leZoom(texto);
          return zoom ? std::optional(QString::number(*zoom)) : std::nullopt;
      } },
    { Chave::AmostraCaptura,
      [](QStringView texto) {
          const std::optional<qint16> lado = toInt16(texto);
          return lado && ladoDeAmostra(*lado);
      } },
    { Chave::CorDeFundo, [](QStringView texto) { return leCorMostrada(texto).has_value(); } },
    { Chave::PosicaoContraste, [](QStringView texto) { return lePosicao(texto).has_value(); } },
};

const Regra *regraDe(QStringView chave)
{
    for (const Regra &regra : Regras) {
        if (regra.chave == chave)
            return &regra;
    }
    return nullptr;
}

} // namespace

bool chaveDoPrograma(QStringView chave)
{
    return regraDe(chave) != nullptr;
}

bool valorValido(QStringView chave, QStringView texto)
{
    const Regra *regra = regraDe(chave);
    return !regra || regra->valido(texto);
}

std::optional<QString> valorReparado(QStringView chave, QStringView texto)
{
    const Regra *regra = regraDe(chave);
    if (!regra || regra->valido(texto))
        return texto.toString();
    return regra->reparado ? regra->reparado(texto) : std::nullopt;
}

} // namespace ValoresGravados
