#include "extracao.h"

#include "espacos.h"
#include "nome_mais_proximo.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Extracao {

namespace {

using Espacos::OKLab;

// A colour as QImage::Format_ARGB32 holds it, alpha dropped: 0xRRGGBB.
using Rgb = quint32;

// A distinct colour and how much of the image it covers, in alpha units
// (an opaque pixel counts 255).
struct Ocorrencia
{
    Rgb rgb = 0;
    quint64 peso = 0;
};

// A bound on the rounds, which a photograph's clusters rarely reach.
constexpr int MaximoDeRodadas = 64;
// In OKLab: an 8-bit step of a grey is about 0.003 to 0.004 in L.
constexpr double PassoDesprezivel = 3e-4;

// splitmix64, written out: a generator whose output depends on its
// arithmetic alone, so that the standard library's distributions, which
// differ between implementations, never decide a centre.
class Gerador
{
public:
    // A double in [0, 1), from the top 53 bits.
    double proximo() noexcept
    {
        m_estado += 0x9E3779B97F4A7C15ull;
        quint64 z = m_estado;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53;
    }

private:
    // A fixed starting value: every run draws the same centres.
    quint64 m_estado = 0x4D6972656C746F00ull;
};

qint32 valorDe(Rgb rgb) noexcept
{
    return qint32(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

OKLab labDe(Rgb rgb) noexcept
{
    return Espacos::CorParaOKLab({ quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb) });
}

double distancia2(const OKLab &x, const OKLab &y) noexcept
{
    const double dl = x.l - y.l;
    const double da = x.a - y.a;
    const double db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

// The image as rows of 0xAARRGGBB, unpremultiplied; RGB32's top byte is 0xFF.
QImage emARGB32(const QImage &imagem)
{
    if (imagem.format() == QImage::Format_ARGB32 || imagem.format() == QImage::Format_RGB32)
        return imagem;
    return imagem.convertToFormat(QImage::Format_ARGB32);
}

// The distinct colours of every pixel of the image, by value, or nothing
// once more than `limite` turn up. A flat-colour image is read whole this
// way at little cost: neighbours mostly share their colour.
std::optional<std::vector<Ocorrencia>> todasAsCores(const QImage &imagem, int limite)
{
    std::vector<Ocorrencia> achadas;
    achadas.reserve(size_t(limite));
    Rgb ultima = 0;
    Ocorrencia *atual = nullptr;
    for (int y = 0; y < imagem.height(); ++y) {
        const auto *linha = reinterpret_cast<const quint32 *>(imagem.constScanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const quint32 pixel = linha[x];
            const quint32 alfa = pixel >> 24;
            if (alfa == 0)
                continue;
            const Rgb rgb = pixel & 0xFFFFFFu;
            if (!atual || rgb != ultima) {
                const auto achada = std::find_if(achadas.begin(), achadas.end(),
                                                 [rgb](const Ocorrencia &o) { return o.rgb == rgb; });
                if (achada != achadas.end()) {
                    atual = &*achada;
                } else {
                    if (achadas.size() == size_t(limite))
                        return std::nullopt;
                    atual = &achadas.emplace_back(Ocorrencia{ rgb, 0 });
                }
                ultima = rgb;
            }
            atual->peso += alfa;
        }
    }
    std::sort(achadas.begin(), achadas.end(), [](const Ocorrencia &a, const Ocorrencia &b) { return a.rgb < b.rgb; });
    return achadas;
}

// The distinct colours of at most MaximoDeAmostras pixels on an even grid,
// each grid cell's centre pixel, by value.
std::vector<Ocorrencia> amostra(const QImage &imagem)
{
    const qint64 largura = imagem.width();
    const qint64 altura = imagem.height();
    qint64 passo = std::max<qint64>(1, qint64(std::sqrt(double(largura * altura) / double(MaximoDeAmostras))));
    const auto quantas = [&](qint64 p) { return ((largura + p - 1) / p) * ((altura + p - 1) / p); };
    while (quantas(passo) > MaximoDeAmostras)
        ++passo;

    // Colour above, alpha below: sorted, equal colours lie together.
    std::vector<quint32> chaves;
    chaves.reserve(size_t(quantas(passo)));
    for (qint64 y = passo / 2; y < altura; y += passo) {
        const auto *linha = reinterpret_cast<const quint32 *>(imagem.constScanLine(int(y)));
        for (qint64 x = passo / 2; x < largura; x += passo) {
            const quint32 pixel = linha[x];
            if (pixel >> 24)
                chaves.push_back((pixel << 8) | (pixel >> 24));
        }
    }
    std::sort(chaves.begin(), chaves.end());

    std::vector<Ocorrencia> distintas;
    for (const quint32 chave : chaves) {
        const Rgb rgb = chave >> 8;
        if (distintas.empty() || distintas.back().rgb != rgb)
            distintas.push_back({ rgb, 0 });
        distintas.back().peso += chave & 0xFFu;
    }
    return distintas;
}

struct Grupo
{
    Rgb rgb = 0;
    quint64 peso = 0;
};

// k-means over the distinct colours, each weighted by its coverage, with
// k-means++ starting centres. Each group gives the colour of its own that
// lies nearest its centre: a colour of the image, never a blend of some.
std::vector<Grupo> agrupa(const std::vector<Ocorrencia> &cores, int k)
{
    const size_t n = cores.size();
    std::vector<OKLab> labs(n);
    std::vector<double> pesos(n);
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
        labs[i] = labDe(cores[i].rgb);
        pesos[i] = double(cores[i].peso);
        total += pesos[i];
    }

    // Each next centre is drawn with odds by weight times the squared
    // distance to the nearest centre so far: far clusters get one early.
    Gerador gerador;
    const auto sorteia = [&](const std::vector<double> &chances, double soma) {
        const double alvo = gerador.proximo() * soma;
        double acumulado = 0;
        for (size_t i = 0; i < n; ++i) {
            acumulado += chances[i];
            if (chances[i] > 0 && acumulado > alvo)
                return i;
        }
        // Rounding left the target past the end: the last that could be drawn.
        for (size_t i = n; i-- > 0;) {
            if (chances[i] > 0)
                return i;
        }
        return size_t(0);
    };
    std::vector<OKLab> centros;
    centros.reserve(size_t(k));
    centros.push_back(labs[sorteia(pesos, total)]);
    std::vector<double> perto(n);
    std::vector<double> chances(n);
    for (size_t i = 0; i < n; ++i)
        perto[i] = distancia2(labs[i], centros[0]);
    while (centros.size() < size_t(k)) {
        double soma = 0;
        for (size_t i = 0; i < n; ++i) {
            chances[i] = pesos[i] * perto[i];
            soma += chances[i];
        }
        if (!(soma > 0))
            break; // every colour is a centre already
        const OKLab novo = labs[sorteia(chances, soma)];
        centros.push_back(novo);
        for (size_t i = 0; i < n; ++i)
            perto[i] = std::min(perto[i], distancia2(labs[i], novo));
    }

    const size_t m = centros.size();
    std::vector<quint32> grupoDe(n, std::numeric_limits<quint32>::max());
    for (int rodada = 0; rodada < MaximoDeRodadas; ++rodada) {
        // The hot loop, on plain arrays: it runs n times m per round.
        const OKLab *c = centros.data();
        const OKLab *p = labs.data();
        bool mudou = false;
        for (size_t i = 0; i < n; ++i) {
            const double l = p[i].l, a = p[i].a, b = p[i].b;
            quint32 melhor = 0;
            double menor = std::numeric_limits<double>::infinity();
            for (size_t j = 0; j < m; ++j) {
                const double dl = l - c[j].l, da = a - c[j].a, db = b - c[j].b;
                const double d = dl * dl + da * da + db * db;
                if (d < menor) {
                    menor = d;
                    melhor = quint32(j);
                }
            }
            perto[i] = menor;
            if (grupoDe[i] != melhor) {
                grupoDe[i] = melhor;
                mudou = true;
            }
        }
        if (!mudou)
            break;

        std::vector<OKLab> somas(m);
        std::vector<double> pesoDoGrupo(m, 0.0);
        for (size_t i = 0; i < n; ++i) {
            OKLab &s = somas[grupoDe[i]];
            s.l += pesos[i] * p[i].l;
            s.a += pesos[i] * p[i].a;
            s.b += pesos[i] * p[i].b;
            pesoDoGrupo[grupoDe[i]] += pesos[i];
        }
        double maiorPasso = 0;
        for (size_t j = 0; j < m; ++j) {
            if (pesoDoGrupo[j] > 0) {
                const OKLab novo{ somas[j].l / pesoDoGrupo[j], somas[j].a / pesoDoGrupo[j], somas[j].b / pesoDoGrupo[j] };
                maiorPasso = std::max(maiorPasso, distancia2(novo, centros[j]));
                centros[j] = novo;
                continue;
            }
            // A group left empty takes the colour worst served by its own,
            // which the next round gives it.
            const size_t pior = size_t(std::max_element(perto.begin(), perto.end()) - perto.begin());
            centros[j] = labs[pior];
            perto[pior] = 0;
            maiorPasso = std::numeric_limits<double>::infinity();
        }
        // A smooth image has no clear clusters, and its centres creep on
        // for hundreds of rounds by ever less; once none moves a tenth of an
        // 8-bit step, the colour nearest each stays the same.
        if (maiorPasso < PassoDesprezivel * PassoDesprezivel)
            break;
    }

    std::vector<Grupo> grupos(m);
    std::vector<double> maisPerto(m, std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < n; ++i) {
        const quint32 j = grupoDe[i];
        grupos[j].peso += cores[i].peso;
        const double d = distancia2(labs[i], centros[j]);
        if (d < maisPerto[j]) {
            maisPerto[j] = d;
            grupos[j].rgb = cores[i].rgb;
        }
    }
    std::erase_if(grupos, [](const Grupo &g) { return g.peso == 0; });
    return grupos;
}

} // namespace

QList<CorExtraida> Extrai(const QImage &imagem, int cores)
{
    cores = std::clamp(cores, MinimoDeCores, MaximoDeCores);
    if (imagem.isNull())
        return {};
    const QImage pixels = emARGB32(imagem);
    if (pixels.isNull())
        return {}; // no memory for the conversion

    std::vector<Grupo> grupos;
    if (const std::optional<std::vector<Ocorrencia>> poucas = todasAsCores(pixels, cores)) {
        for (const Ocorrencia &o : *poucas)
            grupos.push_back({ o.rgb, o.peso });
    } else {
        const std::vector<Ocorrencia> amostras = amostra(pixels);
        if (amostras.size() <= size_t(cores)) {
            for (const Ocorrencia &o : amostras)
                grupos.push_back({ o.rgb, o.peso });
        } else {
            grupos = agrupa(amostras, cores);
        }
    }

    quint64 total = 0;
    for (const Grupo &g : grupos)
        total += g.peso;
    if (total == 0)
        return {};

    std::sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) {
        if (a.peso != b.peso)
            return a.peso > b.peso;
        return valorDe(a.rgb) < valorDe(b.rgb);
    });
    QList<CorExtraida> resultado;
    resultado.reserve(qsizetype(grupos.size()));
    for (const Grupo &g : grupos) {
        const qint32 valor = valorDe(g.rgb);
        const Nomes::NomeProximo nome = Nomes::NomeMaisProximo(Espacos::ComponentesDoValor(valor));
        resultado.append({ valor, double(g.peso) / double(total), QString(nome.nome) });
    }
    return resultado;
}

} // namespace Extracao
