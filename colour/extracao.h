#pragma once

// The main colours of an image, as a palette: k-means in OKLab, where equal
// distances look about equally different, so that the clusters are the
// colours a person tells apart. A pure function: no state, no widgets, no
// messages; the same image and count give the same colours on every run.

#include <QList>
#include <QString>

class QImage;

namespace Extracao {

// How many colours a caller may ask for, and how many it gets by default.
inline constexpr int MinimoDeCores = 2;
inline constexpr int MaximoDeCores = 32;
inline constexpr int CoresPadrao = 8;

// At most this many pixels, taken on an even grid over the image, make the
// clusters; more would cost time and change no main colour.
inline constexpr qsizetype MaximoDeAmostras = 100000;

struct CorExtraida
{
    qint32 cor = 0;   // a plain colour, red in the low byte, as Funcoes_Conversao packs it
    double parte = 0; // its share of the image's opaque area, 0 to 1; the shares add up to 1
    QString nome;     // the nearest CSS name (Nomes::NomeMaisProximo)

    friend bool operator==(const CorExtraida &, const CorExtraida &) = default;
};

// Up to `cores` colours of `imagem` (clamped to MinimoDeCores..
// MaximoDeCores), largest share first, ties by value. Transparent pixels are
// left out; a partly transparent one counts by its alpha. An image with at
// most `cores` distinct colours gives exactly those, with their exact
// shares; otherwise each colour is a pixel colour of the image, the one
// nearest its cluster's centre. Empty for a null image or one with no
// opaque pixel. Never fails.
[[nodiscard]] QList<CorExtraida> Extrai(const QImage &imagem, int cores = CoresPadrao);

} // namespace Extracao
