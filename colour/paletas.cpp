#include "paletas.h"

#include "espacos.h"

#include "citacao.h"
#include "funcoes_conversao.h"
#include "notacoes.h"
#include "digitos.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Paletas {
namespace {

using Funcoes_Conversao::Componentes;
using Funcoes_Conversao::ComponentesDaCor;
using Funcoes_Conversao::RGBParaCor;


// The prefixes of the .css properties, by group.
constexpr QStringView PrefixoPersonalizadas = u"personalizada";
constexpr QStringView PrefixoRecentes = u"recente";
constexpr QStringView PrefixoOutros = u"cor";

QStringView prefixoCss(const QString &grupo)
{
    if (grupo == GrupoPersonalizadas)
        return PrefixoPersonalizadas;
    if (grupo == GrupoRecentes)
        return PrefixoRecentes;
    return PrefixoOutros;
}

bool grupoDoPrograma(QStringView nome) { return nome == GrupoPersonalizadas || nome == GrupoRecentes; }

// ---- What a reading gathers ------------------------------------------------

class Leitor
{
public:
    explicit Leitor(Unidade unidade) : m_unidade(unidade) {}

    // A group becomes part of the palette with its first colour: a file may
    // hold millions of empty groups, which tell nothing.
    void abreGrupo(QString nome)
    {
        fimDoPendente();
        m_pendente = std::move(nome);
        m_haPendente = true;
        m_grupoAberto = true;
    }

    // Colours after a group's end belong to none.
    void fechaGrupo()
    {
        fimDoPendente();
        m_grupoAberto = false;
    }

    // A name that is only the colour's "#RRGGBB", as a file without names
    // writes it, is no name.
    void cor(qint32 valor, QStringView nome = {})
    {
        if (!m_grupoAberto)
            abreGrupo(QString());
        if (m_haPendente) {
            inclui(std::move(m_pendente));
            m_haPendente = false;
        }
        Grupo &grupo = m_lida.paleta.last();
        grupo.cores.append(valor);
        nome = nome.trimmed();
        if (!nome.isEmpty() && nome.compare(Notacoes::EscreveCor(valor, Notacoes::Notacao::Hex).vista(),
                                            Qt::CaseInsensitive) != 0) {
            // Names are kept only from the first one on: a file without
            // names costs no list.
            if (grupo.nomes.size() < grupo.cores.size() - 1)
                grupo.nomes.resize(grupo.cores.size() - 1);
            grupo.nomes.append(nome.toString());
        } else if (!grupo.nomes.isEmpty()) {
            grupo.nomes.resize(grupo.cores.size());
        }
    }

    void nomeDaPaleta(QStringView nome) { m_lida.nome = nome.trimmed().toString(); }

    void perdeuTransparencia() { ++m_lida.semTransparencia; }

    void problema(qint64 posicao, QString motivo)
    {
        ++m_lida.ignoradas;
        if (m_lida.problemas.size() < MaxProblemas)
            m_lida.problemas.append(Problema{ m_unidade, posicao, std::move(motivo) });
    }

    void aviso(qint64 posicao, QString motivo) { m_lida.avisos.append(Problema{ m_unidade, posicao, std::move(motivo) }); }

    PaletaLida erro(qint64 posicao, QString motivo) const
    {
        PaletaLida lida;
        lida.erro = Problema{ m_unidade, posicao, std::move(motivo) };
        return lida;
    }

    PaletaLida fim()
    {
        fimDoPendente();
        for (Grupo &grupo : m_lida.paleta) {
            if (!grupo.nomes.isEmpty())
                grupo.nomes.resize(grupo.cores.size());
        }
        // An empty group of the program's is kept where it completes the
        // program's own palette, whose files carry both groups even empty.
        Paleta &paleta = m_lida.paleta;
        if (paleta.isEmpty() && m_vaziaPersonalizadas && m_vaziaRecentes)
            paleta = PaletaDoPrograma({}, {});
        else if (paleta.size() == 1 && paleta[0].nome == GrupoPersonalizadas && m_vaziaRecentes)
            paleta.append(Grupo{ GrupoRecentes.toString(), {} });
        else if (paleta.size() == 1 && paleta[0].nome == GrupoRecentes && m_vaziaPersonalizadas)
            paleta.prepend(Grupo{ GrupoPersonalizadas.toString(), {} });
        return std::move(m_lida);
    }

private:
    // The open group ends without a colour: only a name of the program's is
    // remembered.
    void fimDoPendente()
    {
        if (!m_haPendente)
            return;
        m_vaziaPersonalizadas = m_vaziaPersonalizadas || m_pendente == GrupoPersonalizadas;
        m_vaziaRecentes = m_vaziaRecentes || m_pendente == GrupoRecentes;
        m_haPendente = false;
    }

    // A group costs far more than the bytes that make it: past MaxGrupos, the
    // last group takes the rest of the colours, outside any group.
    void inclui(QString nome)
    {
        if (m_lida.paleta.size() < MaxGrupos)
            m_lida.paleta.append(Grupo{ std::move(nome), {} });
        else
            m_lida.paleta.last().nome.clear();
    }

    Unidade m_unidade;
    PaletaLida m_lida;
    bool m_grupoAberto = false;
    // The open group, until its first colour: a flag beside the name, since
    // GCC 12 at -O2 takes a std::optional<QString> for read unset.
    QString m_pendente;
    bool m_haPendente = false;
    bool m_vaziaPersonalizadas = false;
    bool m_vaziaRecentes = false;
};

// A text of the file as a reason quotes it, in quotes.
QString cita(QStringView texto)
{
    return u'"' + Citacao::Mostravel(texto) + u'"';
}

// A group name inside a comment or a line: no line breaks nor other
// control characters, which would end it or break the file.
QString nomeSeguro(const QString &nome)
{
    QString seguro = nome;
    for (QChar &c : seguro) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return seguro;
}

// ---- Text formats ----------------------------------------------------------

// The bytes as text, or where they cannot be: a NUL byte makes a file that
// is no text, such as UTF-16 or an image renamed.
std::optional<qint64> linhaDoNulo(QByteArrayView bytes)
{
    const qsizetype nulo = bytes.indexOf('\0');
    if (nulo < 0)
        return std::nullopt;
    return qint64(bytes.first(nulo).count('\n')) + 1;
}

QString decodifica(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

// Calls linha(texto, numero) for each line, without its LF or CRLF.
template <typename PorLinha>
void paraCadaLinha(QStringView texto, PorLinha linha)
{
    qint64 numero = 0;
    qsizetype inicio = 0;
    while (inicio <= texto.size()) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        const bool ultima = fim < 0;
        if (ultima)
            fim = texto.size();
        QStringView esta = texto.sliced(inicio, fim - inicio);
        if (esta.endsWith(u'\r'))
            esta.chop(1);
        ++numero;
        if (!(ultima && esta.isEmpty() && numero > 1))
            linha(esta, numero);
        if (ultima)
            break;
        inicio = fim + 1;
    }
}

// A colour of .txt or .css: any notation the reader knows, and an alpha
// dropped, since a palette holds none.
void leCorDeTexto(Leitor &leitor, QStringView texto, qint64 linha, QStringView nome = {})
{
    QStringView original = texto.trimmed();
    std::optional<Notacoes::CorComAlfa> lida = Notacoes::LeCorComAlfa(original, Notacoes::Leitura::Paleta);
    // "#RRGGBB name", as a .txt palette with names has it; only after a
    // hash, so that the words of other notations never become a name.
    if (!lida && nome.isNull() && original.startsWith(u'#')) {
        qsizetype fim = 0;
        while (fim < original.size() && !original[fim].isSpace())
            ++fim;
        if (fim < original.size()) {
            lida = Notacoes::LeCorComAlfa(original.first(fim), Notacoes::Leitura::Paleta);
            if (lida) {
                nome = original.sliced(fim);
                original = original.first(fim);
            }
        }
    }
    if (!lida) {
        leitor.problema(linha, QStringLiteral("%1 não é uma cor").arg(cita(original)));
        return;
    }
    if (!Funcoes_Conversao::CorSimples(lida->cor)) {
        leitor.problema(linha, QStringLiteral("%1 não é uma cor de 0 a 16777215").arg(cita(original)));
        return;
    }
    // An opaque alpha loses nothing.
    if (lida->alfa < 1)
        leitor.perdeuTransparencia();
    leitor.cor(lida->cor, nome);
}

PaletaLida leTxt(QByteArrayView bytes)
{
    Leitor leitor(Unidade::Linha);
    if (const std::optional<qint64> linha = linhaDoNulo(bytes))
        return leitor.erro(*linha, QStringLiteral("o arquivo tem um byte nulo: não é texto"));
    const QString texto = decodifica(bytes);
    paraCadaLinha(texto, [&](QStringView linha, qint64 numero) {
        if (!linha.trimmed().isEmpty())
            leCorDeTexto(leitor, linha, numero);
    });
    return leitor.fim();
}

// ---- GIMP palette ----------------------------------------------------------

constexpr QStringView CabecalhoGpl = u"GIMP Palette";

bool brancoGpl(QChar c) { return c == u' ' || c == u'\t'; }

// The next word of blanks-separated text, from i on.
QStringView palavra(QStringView linha, qsizetype &i)
{
    while (i < linha.size() && brancoGpl(linha[i]))
        ++i;
    const qsizetype inicio = i;
    while (i < linha.size() && !brancoGpl(linha[i]))
        ++i;
    return linha.sliced(inicio, i - inicio);
}

// A component as GIMP writes it, a decimal integer; one outside 0 to 255
// is clipped, as GIMP does.
std::optional<quint8> componenteGpl(QStringView texto)
{
    const bool negativo = texto.startsWith(u'-');
    if (negativo || texto.startsWith(u'+'))
        texto = texto.sliced(1);
    if (texto.isEmpty())
        return std::nullopt;
    quint32 valor = 0;
    for (QChar c : texto) {
        if (!Digitos::digitoDecimal(c.unicode()))
            return std::nullopt;
        valor = qMin<quint32>(valor * 10 + quint32(c.unicode() - u'0'), 256);
    }
    return negativo ? quint8(0) : quint8(qMin<quint32>(valor, 255));
}

PaletaLida leGpl(QByteArrayView bytes)
{
    Leitor leitor(Unidade::Linha);
    if (const std::optional<qint64> linha = linhaDoNulo(bytes))
        return leitor.erro(*linha, QStringLiteral("o arquivo tem um byte nulo: não é texto"));
    const QString texto = decodifica(bytes);
    bool cabecalho = false;
    // GIMP 2.10 and later write "Channels: RGBA" and an alpha after the
    // components; the palette keeps none.
    bool comAlfa = false;
    paraCadaLinha(texto, [&](QStringView linha, qint64 numero) {
        if (numero == 1) {
            cabecalho = linha.trimmed() == CabecalhoGpl;
            return;
        }
        if (!cabecalho)
            return;
        const QStringView aparada = linha.trimmed();
        if (aparada.startsWith(u"Name:")) {
            leitor.nomeDaPaleta(aparada.sliced(5));
            return;
        }
        if (aparada.isEmpty() || aparada.startsWith(u"Columns:"))
            return;
        if (aparada.startsWith(u"Channels:")) {
            const QStringView canais = aparada.sliced(9).trimmed();
            if (canais.compare(u"RGBA", Qt::CaseInsensitive) == 0 || canais.compare(u"RGB", Qt::CaseInsensitive) == 0)
                comAlfa = canais.size() == 4;
            else
                leitor.problema(numero, QStringLiteral("canais %1 desconhecidos: só RGB e RGBA").arg(cita(canais)));
            return;
        }
        if (aparada.startsWith(u'#')) {
            const QStringView comentario = aparada.sliced(1).trimmed();
            if (grupoDoPrograma(comentario))
                leitor.abreGrupo(comentario.toString());
            return;
        }
        qsizetype i = 0;
        quint8 c[4] = { 0, 0, 0, 255 };
        for (int k = 0; k < (comAlfa ? 4 : 3); ++k) {
            const std::optional<quint8> lido = componenteGpl(palavra(linha, i));
            if (!lido) {
                leitor.problema(numero, QStringLiteral("%1 não é uma cor \"%2 nome\"")
                                            .arg(cita(linha), comAlfa ? u"R G B A" : u"R G B"));
                return;
            }
            c[k] = *lido;
        }
        // The rest of the line is the colour's name.
        if (c[3] != 255)
            leitor.perdeuTransparencia();
        leitor.cor(RGBParaCor(c[0], c[1], c[2]), linha.sliced(i));
    });
    if (!cabecalho)
        return leitor.erro(1, QStringLiteral("não é uma paleta do GIMP: a primeira linha não é \"GIMP Palette\""));
    return leitor.fim();
}

void escreveGpl(QString &texto, const Paleta &paleta, QStringView nome)
{
    texto += CabecalhoGpl;
    texto += QStringLiteral("\nName: %1\nColumns: 8\n#\n").arg(nomeSeguro(nome.toString()));
    for (const Grupo &grupo : paleta) {
        if (!grupo.nome.isEmpty())
            texto += QStringLiteral("# %1\n").arg(nomeSeguro(grupo.nome));
        for (qsizetype i = 0; i < grupo.cores.size(); ++i) {
            const qint32 cor = grupo.cores.at(i);
            const Componentes c = ComponentesDaCor(cor);
            // GIMP's own layout: each component right-aligned in three places.
            texto += QStringLiteral("%1 %2 %3\t")
                         .arg(c.vermelho, 3)
                         .arg(c.verde, 3)
                         .arg(c.azul, 3);
            const QString nomeDaCor = nomeSeguro(grupo.nomeDaCor(i)).trimmed();
            if (nomeDaCor.isEmpty())
                texto += Notacoes::EscreveCor(cor, Notacoes::Notacao::Hex).vista();
            else
                texto += nomeDaCor;
            texto += u'\n';
        }
    }
}

// ---- CSS custom properties -------------------------------------------------

// The functions of CSS that give a colour, lower case.
constexpr QStringView FuncoesDeCorCss[] = {
    u"rgb", u"rgba", u"hsl", u"hsla", u"hwb", u"lab", u"lch", u"oklab", u"oklch", u"color",
};

bool letraDeNomeCss(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
        || c == u'_' || c.unicode() >= 0x80;
}

// Whether a custom property's value is written as a colour that CSS reads,
// so that one that then fails to read is a bad entry: a single hash ("#"
// and what follows), a named colour, or a colour function (rgb() ... color())
// with nothing after it. Anything else is the stylesheet's own and no entry:
// numbers, lists of numbers (Tailwind's "222.2 47.4% 11.2%"), lengths,
// bare hex, words, gradients, color-mix(), and what CSS resolves only in
// place: var(), env(), attr(), transparent, currentColor and the system
// colours, which CorDoNome does not name.
bool valorDeCorCss(QStringView valor)
{
    if (valor.isEmpty())
        return false;
    for (QStringView substituida : { u"var(", u"env(", u"attr(" }) {
        if (valor.contains(substituida, Qt::CaseInsensitive))
            return false;
    }
    if (valor.startsWith(u'#'))
        return std::none_of(valor.begin(), valor.end(), [](QChar c) { return c.isSpace() || c == u','; });
    qsizetype fimDoNome = 0;
    while (fimDoNome < valor.size() && letraDeNomeCss(valor[fimDoNome]))
        ++fimDoNome;
    const QStringView nome = valor.first(fimDoNome);
    if (fimDoNome == valor.size())
        return Notacoes::CorDoNome(nome).has_value();
    if (valor[fimDoNome] != u'(')
        return false;
    if (std::none_of(std::begin(FuncoesDeCorCss), std::end(FuncoesDeCorCss),
                     [nome](QStringView funcao) { return nome.compare(funcao, Qt::CaseInsensitive) == 0; }))
        return false;
    // The function's own closing parenthesis must end the value: "rgb(0 0 0)
    // 0 0 3px" is a shadow. One never closed is a colour cut short.
    int profundidade = 0;
    for (qsizetype i = fimDoNome; i < valor.size(); ++i) {
        if (valor[i] == u'(')
            ++profundidade;
        else if (valor[i] == u')' && --profundidade == 0)
            return i + 1 == valor.size();
    }
    return true;
}

// A custom property's name as the colour's: the numbered ones this program
// writes for colours without a name (--cor-3) name nothing.
QStringView nomeDaPropriedade(QStringView propriedade)
{
    for (QStringView prefixo : { PrefixoPersonalizadas, PrefixoRecentes, PrefixoOutros }) {
        if (propriedade.size() > prefixo.size() + 1 && propriedade.startsWith(prefixo)
            && propriedade[prefixo.size()] == u'-') {
            const QStringView numero = propriedade.sliced(prefixo.size() + 1);
            if (std::all_of(numero.begin(), numero.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                return QStringView(u"");
        }
    }
    return propriedade;
}

// A declaration "property: value" of a rule's block, or of none.
void declaracaoCss(Leitor &leitor, QStringView declaracao, qint64 linha)
{
    declaracao = declaracao.trimmed();
    // Other properties are the stylesheet's own, not a palette's.
    if (!declaracao.startsWith(u"--"))
        return;
    const qsizetype doisPontos = declaracao.indexOf(u':');
    if (doisPontos < 0) {
        leitor.problema(linha, QStringLiteral("%1 não tem \":\" nem valor").arg(cita(declaracao)));
        return;
    }
    QStringView valor = declaracao.sliced(doisPontos + 1).trimmed();
    if (valor.endsWith(u"important", Qt::CaseInsensitive)) {
        const QStringView antes = valor.chopped(9).trimmed();
        if (antes.endsWith(u'!'))
            valor = antes.chopped(1).trimmed();
    }
    if (valorDeCorCss(valor))
        leCorDeTexto(leitor, valor, linha, nomeDaPropriedade(declaracao.first(doisPontos).sliced(2).trimmed()));
}

// Reads past comments, strings and blocks: the declarations end at ';' or
// at a block's '}', and text before a '{' is a rule's selector.
PaletaLida leCss(QByteArrayView bytes)
{
    Leitor leitor(Unidade::Linha);
    if (const std::optional<qint64> linha = linhaDoNulo(bytes))
        return leitor.erro(*linha, QStringLiteral("o arquivo tem um byte nulo: não é texto"));
    const QString texto = decodifica(bytes);
    const qsizetype n = texto.size();

    QString trecho;         // the declaration so far, comments left out
    qint64 linhaDoTrecho = 0; // where it starts; 0 while it is blank
    qint64 linha = 1;
    const auto fechaTrecho = [&](bool declaracao) {
        if (declaracao && linhaDoTrecho > 0)
            declaracaoCss(leitor, trecho, linhaDoTrecho);
        trecho.resize(0);
        linhaDoTrecho = 0;
    };

    // Inside parentheses a ';' ends nothing: "url(data:image/svg+xml;...)".
    int parenteses = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texto[i];
        if (c == u'/' && i + 1 < n && texto[i + 1] == u'*') {
            // A comment that never ends runs to the end of the file, as in CSS.
            qsizetype fim = texto.indexOf(u"*/", i + 2);
            if (fim < 0)
                fim = n;
            const QStringView comentario = QStringView(texto).sliced(i + 2, fim - (i + 2));
            if (grupoDoPrograma(comentario.trimmed()))
                leitor.abreGrupo(comentario.trimmed().toString());
            linha += comentario.count(u'\n');
            trecho += u' ';
            i = qMin(fim + 2, n);
            continue;
        }
        if (c == u'"' || c == u'\'') {
            // A string, which may hold any of ;{}, up to its quote or the end
            // of its line.
            const qsizetype inicio = i++;
            while (i < n && texto[i] != c && texto[i] != u'\n') {
                if (texto[i] == u'\\' && i + 1 < n) {
                    if (texto[i + 1] == u'\n')
                        ++linha;
                    ++i;
                }
                ++i;
            }
            if (i < n && texto[i] == c)
                ++i;
            if (linhaDoTrecho == 0)
                linhaDoTrecho = linha;
            trecho += QStringView(texto).sliced(inicio, i - inicio);
            continue;
        }
        ++i;
        if (c == u'{') {
            fechaTrecho(false);
            parenteses = 0;
        } else if (c == u'}' || (c == u';' && parenteses == 0)) {
            fechaTrecho(true);
            parenteses = 0;
        } else {
            if (c == u'(')
                ++parenteses;
            else if (c == u')')
                parenteses = qMax(parenteses - 1, 0);
            if (c == u'\n')
                ++linha;
            else if (linhaDoTrecho == 0 && !c.isSpace())
                linhaDoTrecho = linha;
            trecho += c;
        }
    }
    fechaTrecho(true);
    return leitor.fim();
}

QString comentarioCss(const QString &texto)
{
    return QStringLiteral("/* %1 */").arg(nomeSeguro(texto).replace(QStringLiteral("*/"), QStringLiteral("* /")));
}

void escreveCss(QString &texto, const Paleta &paleta, QStringView nome)
{
    if (!nome.isEmpty())
        texto += comentarioCss(nome.toString()) + u'\n';
    texto += u":root {\n";
    int personalizadas = 0;
    int recentes = 0;
    int outras = 0;
    // Two colours of one name, or a name like a numbered property, still
    // make two properties: a later one would hide the first.
    QSet<QString> escritas;
    const auto unica = [&escritas](const QString &propriedade) {
        QString escolhida = propriedade;
        for (int n = 2; escritas.contains(escolhida); ++n)
            escolhida = QStringLiteral("%1-%2").arg(propriedade).arg(n);
        escritas.insert(escolhida);
        return escolhida;
    };
    for (const Grupo &grupo : paleta) {
        if (!grupo.nome.isEmpty())
            texto += QStringLiteral("  ") + comentarioCss(grupo.nome) + u'\n';
        const QStringView prefixo = prefixoCss(grupo.nome);
        int &numero = prefixo == PrefixoPersonalizadas ? personalizadas : prefixo == PrefixoRecentes ? recentes : outras;
        for (qsizetype i = 0; i < grupo.cores.size(); ++i) {
            const QString nomeDaCor = grupo.nomeDaCor(i);
            const QString propriedade = nomeDaCor.trimmed().isEmpty()
                ? QStringLiteral("%1-%2").arg(prefixo).arg(++numero)
                : PropriedadeCss(nomeDaCor);
            texto += QStringLiteral("  --%1: ").arg(unica(propriedade));
            texto += Notacoes::EscreveCor(grupo.cores.at(i), Notacoes::Notacao::Hex).vista();
            texto += u";\n";
        }
    }
    texto += u"}\n";
}

// ---- Adobe Swatch Exchange -------------------------------------------------

constexpr quint16 BlocoInicioDeGrupo = 0xC001;
constexpr quint16 BlocoFimDeGrupo = 0xC002;
constexpr quint16 BlocoCor = 0x0001;
constexpr quint16 TipoDeCorNormal = 2; // global 0, spot 1, normal 2
constexpr qsizetype CabecalhoAse = 12;   // "ASEF", version 1.0, block count
constexpr qsizetype CabecalhoDeBloco = 6; // type, length

// Bytes read big-endian from a view, every read checked against its end.
class Bytes
{
public:
    explicit Bytes(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype resta() const { return m_bytes.size() - m_em; }

    bool u16(quint16 &valor) { return le(valor); }
    bool u32(quint32 &valor) { return le(valor); }
    bool f32(float &valor)
    {
        quint32 bits = 0;
        if (!le(bits))
            return false;
        valor = std::bit_cast<float>(bits);
        return true;
    }
    bool pedaco(qsizetype n, QByteArrayView &pedaco)
    {
        if (n < 0 || n > resta())
            return false;
        pedaco = m_bytes.sliced(m_em, n);
        m_em += n;
        return true;
    }

    // A name as .ase stores it: its length in UTF-16 units, its trailing
    // NUL counted, then the units, big-endian.
    bool pulaNome(QByteArrayView &letras)
    {
        quint16 unidades = 0;
        return u16(unidades) && pedaco(qsizetype(unidades) * 2, letras);
    }
    bool nome(QString &nome)
    {
        QByteArrayView letras;
        if (!pulaNome(letras))
            return false;
        nome.resize(letras.size() / 2);
        for (qsizetype i = 0; i < nome.size(); ++i)
            nome[i] = QChar(qFromBigEndian<quint16>(letras.data() + 2 * i));
        if (nome.endsWith(QChar(u'\0')))
            nome.chop(1);
        return true;
    }

private:
    template <typename T>
    bool le(T &valor)
    {
        if (resta() < qsizetype(sizeof(T)))
            return false;
        valor = qFromBigEndian<T>(m_bytes.data() + m_em);
        m_em += sizeof(T);
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_em = 0;
};

// A component from 0.0 to 1.0, clipped and rounded halves up.
quint8 componenteDe(double v)
{
    return quint8(std::clamp(std::floor(v * 255.0 + 0.5), 0.0, 255.0));
}

// Other programs' floats stray a little past the ranges (an L of 100.00001,
// an ink of -0.0); they mean the end of the range.
qint32 corDeCmyk(double c, double m, double y, double k)
{
    const auto tinta = [](double v) { return std::clamp(v, 0.0, 1.0); };
    const std::optional<Espacos::CorRGB> cor = Espacos::CMYKParaCor({ tinta(c), tinta(m), tinta(y), tinta(k) });
    return Espacos::ValorDosComponentes(cor.value_or(Espacos::CorRGB{}));
}

qint32 corDeLab(double l, double a, double b)
{
    const std::optional<Espacos::CorRGB> cor = Espacos::LabD50ParaCor({ std::clamp(l, 0.0, 100.0), a, b });
    return Espacos::ValorDosComponentes(cor.value_or(Espacos::CorRGB{}));
}

QString modeloMostrado(QByteArrayView modelo)
{
    QString texto;
    for (char c : modelo)
        texto += uchar(c) >= 0x20 && uchar(c) < 0x7F ? QChar(c) : QChar(QChar::ReplacementCharacter);
    return u'"' + texto + u'"';
}

void blocoDeCor(Leitor &leitor, Bytes dados, qint64 onde)
{
    QString nome;
    QByteArrayView modelo;
    if (!dados.nome(nome)) {
        leitor.problema(onde, QStringLiteral("o nome da cor passa do fim do bloco"));
        return;
    }
    if (!dados.pedaco(4, modelo)) {
        leitor.problema(onde, QStringLiteral("a cor não tem modelo"));
        return;
    }
    // Writers differ in the model's letter case: "Gray", "GRAY", "rgb ".
    const QByteArray maiusculo = modelo.toByteArray().toUpper();
    int valores = 0;
    if (maiusculo == "RGB ")
        valores = 3;
    else if (maiusculo == "LAB ")
        valores = 3;
    else if (maiusculo == "CMYK")
        valores = 4;
    else if (maiusculo == "GRAY")
        valores = 1;
    if (valores == 0) {
        leitor.problema(onde, QStringLiteral("modelo de cor %1 desconhecido").arg(modeloMostrado(modelo)));
        return;
    }
    double v[4] = {};
    for (int i = 0; i < valores; ++i) {
        float f = 0;
        if (!dados.f32(f)) {
            leitor.problema(onde, QStringLiteral("faltam valores da cor %1").arg(modeloMostrado(modelo)));
            return;
        }
        if (!std::isfinite(f)) {
            leitor.problema(onde, QStringLiteral("um valor da cor não é um número"));
            return;
        }
        v[i] = f;
    }
    // The colour type (global, spot, normal) that follows changes nothing here.
    if (maiusculo == "RGB ")
        leitor.cor(RGBParaCor(componenteDe(v[0]), componenteDe(v[1]), componenteDe(v[2])), nome);
    else if (maiusculo == "LAB ")
        leitor.cor(corDeLab(v[0] * 100.0, v[1], v[2]), nome);
    else if (maiusculo == "CMYK")
        leitor.cor(corDeCmyk(v[0], v[1], v[2], v[3]), nome);
    else
        leitor.cor(RGBParaCor(componenteDe(v[0]), componenteDe(v[0]), componenteDe(v[0])), nome);
}

// How many whole blocks follow the header, one after another.
quint64 blocosInteiros(QByteArrayView bytes)
{
    quint64 blocos = 0;
    for (qsizetype em = CabecalhoAse; bytes.size() - em >= CabecalhoDeBloco; ++blocos) {
        const quint64 tamanho = qFromBigEndian<quint32>(bytes.data() + em + 2);
        if (tamanho > quint64(bytes.size() - em - CabecalhoDeBloco))
            break;
        em += CabecalhoDeBloco + qsizetype(tamanho);
    }
    return blocos;
}

PaletaLida leAse(QByteArrayView bytes)
{
    Leitor leitor(Unidade::Byte);
    if (bytes.isEmpty())
        return leitor.erro(0, QStringLiteral("o arquivo está vazio"));
    const QByteArrayView assinatura("ASEF");
    const qsizetype inicio = qMin(bytes.size(), assinatura.size());
    if (bytes.first(inicio) != assinatura.first(inicio))
        return leitor.erro(0, QStringLiteral("não é um arquivo .ase: não começa por \"ASEF\""));
    if (bytes.size() < CabecalhoAse)
        return leitor.erro(bytes.size(), QStringLiteral("o arquivo acaba no cabeçalho, que tem %1 bytes").arg(CabecalhoAse));

    Bytes cabecalho(bytes.sliced(4));
    quint16 versao = 0;
    quint16 revisao = 0;
    quint32 blocos = 0;
    (void)cabecalho.u16(versao);
    (void)cabecalho.u16(revisao);
    (void)cabecalho.u32(blocos);
    if (versao != 1)
        return leitor.erro(4, QStringLiteral("versão %1.%2 do formato, desconhecida").arg(versao).arg(revisao));

    // The count says only where to stop: a file that ends first is read as
    // far as it goes, and one that holds more whole blocks is read whole.
    const quint64 inteiros = blocosInteiros(bytes);
    if (inteiros > blocos)
        leitor.aviso(8, QStringLiteral("o cabeçalho anuncia %1 %2, mas o arquivo tem %3, e todos foram lidos")
                               .arg(blocos)
                               .arg(blocos == 1 ? u"bloco" : u"blocos")
                               .arg(inteiros));
    qsizetype em = CabecalhoAse;
    for (quint64 lidos = 0; lidos < qMax<quint64>(blocos, inteiros); ++lidos) {
        const qsizetype resta = bytes.size() - em;
        if (resta == 0) {
            leitor.problema(em, QStringLiteral("o arquivo acaba depois de %1 dos %2 blocos que anuncia").arg(lidos).arg(blocos));
            break;
        }
        Bytes bloco(bytes.sliced(em));
        quint16 tipo = 0;
        quint32 tamanho = 0;
        if (!bloco.u16(tipo) || !bloco.u32(tamanho)) {
            leitor.problema(em, QStringLiteral("o arquivo acaba no cabeçalho de um bloco"));
            break;
        }
        QByteArrayView dados;
        if (quint64(tamanho) > quint64(bloco.resta()) || !bloco.pedaco(qsizetype(tamanho), dados)) {
            leitor.problema(em, QStringLiteral("o bloco de %1 bytes passa do fim do arquivo").arg(tamanho));
            break;
        }
        switch (tipo) {
        case BlocoInicioDeGrupo: {
            QString nome;
            if (!Bytes(dados).nome(nome)) {
                leitor.problema(em, QStringLiteral("o nome do grupo passa do fim do bloco"));
                nome.clear();
            }
            leitor.abreGrupo(std::move(nome));
            break;
        }
        case BlocoFimDeGrupo:
            leitor.fechaGrupo();
            break;
        case BlocoCor:
            blocoDeCor(leitor, Bytes(dados), em);
            break;
        default:
            leitor.problema(em, QStringLiteral("bloco de tipo 0x%1 desconhecido")
                                    .arg(QString::number(tipo, 16).toUpper().rightJustified(4, u'0')));
        }
        em += CabecalhoDeBloco + qsizetype(tamanho);
    }
    return leitor.fim();
}

class EscritaAse
{
public:
    void u16(quint16 v) { grava(v); }
    void u32(quint32 v) { grava(v); }
    void f32(float v) { grava(std::bit_cast<quint32>(v)); }
    void nome(QStringView nome)
    {
        // The length is 16 bits, the trailing NUL counted.
        nome = nome.first(qMin<qsizetype>(nome.size(), 0xFFFE));
        u16(quint16(nome.size() + 1));
        for (QChar c : nome)
            u16(c.unicode());
        u16(0);
    }
    void bloco(quint16 tipo, const QByteArray &dados)
    {
        u16(tipo);
        u32(quint32(dados.size()));
        m_bytes += dados;
        ++m_blocos;
    }

    QByteArray m_bytes;
    quint32 m_blocos = 0;

private:
    template <typename T>
    void grava(T v)
    {
        char b[sizeof(T)];
        qToBigEndian(v, b);
        m_bytes.append(b, sizeof(T));
    }
};

QByteArray escreveAse(const Paleta &paleta)
{
    EscritaAse blocos;
    for (const Grupo &grupo : paleta) {
        if (!grupo.nome.isEmpty()) {
            EscritaAse inicio;
            inicio.nome(grupo.nome);
            blocos.bloco(BlocoInicioDeGrupo, inicio.m_bytes);
        }
        for (qsizetype i = 0; i < grupo.cores.size(); ++i) {
            const qint32 cor = grupo.cores.at(i);
            const Componentes c = ComponentesDaCor(cor);
            EscritaAse dados;
            const QString nomeDaCor = grupo.nomeDaCor(i);
            if (nomeDaCor.trimmed().isEmpty())
                dados.nome(Notacoes::EscreveCor(cor, Notacoes::Notacao::Hex));
            else
                dados.nome(nomeDaCor);
            dados.m_bytes += "RGB ";
            for (quint8 componente : { c.vermelho, c.verde, c.azul })
                dados.f32(float(componente) / 255.0f);
            dados.u16(TipoDeCorNormal);
            blocos.bloco(BlocoCor, dados.m_bytes);
        }
        if (!grupo.nome.isEmpty())
            blocos.bloco(BlocoFimDeGrupo, {});
    }
    EscritaAse arquivo;
    arquivo.m_bytes += "ASEF";
    arquivo.u16(1);
    arquivo.u16(0);
    arquivo.u32(blocos.m_blocos);
    return arquivo.m_bytes + blocos.m_bytes;
}

} // namespace

QStringView ExtensaoDoFormato(Formato formato) noexcept
{
    switch (formato) {
    case Formato::Gpl: return u"gpl";
    case Formato::Ase: return u"ase";
    case Formato::Css: return u"css";
    case Formato::Txt: return u"txt";
    }
    return {};
}

std::optional<Formato> FormatoDoArquivo(QStringView nomeDoArquivo) noexcept
{
    for (Formato formato : TodosOsFormatos) {
        const QStringView extensao = ExtensaoDoFormato(formato);
        const qsizetype antes = nomeDoArquivo.size() - extensao.size() - 1;
        if (antes >= 0 && nomeDoArquivo[antes] == u'.' && nomeDoArquivo.endsWith(extensao, Qt::CaseInsensitive))
            return formato;
    }
    return std::nullopt;
}

Formato FormatoDoConteudo(QByteArrayView bytes) noexcept
{
    if (bytes.startsWith("ASEF"))
        return Formato::Ase;
    QByteArrayView texto = bytes;
    if (texto.startsWith("\xEF\xBB\xBF"))
        texto = texto.sliced(3);
    const qsizetype fimDaLinha = texto.indexOf('\n');
    if ((fimDaLinha < 0 ? texto : texto.first(fimDaLinha)).trimmed() == "GIMP Palette")
        return Formato::Gpl;
    // No notation of a colour holds a block or a comment.
    if (texto.contains('{') || texto.contains("/*"))
        return Formato::Css;
    // A custom property: "--" at a declaration's start, a name, blanks and
    // ':'. A colour has no such thing (a negative decimal has one '-').
    const auto caractereDeNome = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || uchar(c) >= 0x80;
    };
    const auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    // A name is passed whole, never scanned again from inside it.
    qsizetype j = 0;
    for (qsizetype i = texto.indexOf("--"); i >= 0; i = texto.indexOf("--", qMax(i + 1, j))) {
        j = i + 2;
        if (i > 0 && !branco(texto[i - 1]) && texto[i - 1] != ';')
            continue;
        if (j >= texto.size() || !caractereDeNome(texto[j]))
            continue;
        while (j < texto.size() && caractereDeNome(texto[j]))
            ++j;
        while (j < texto.size() && branco(texto[j]))
            ++j;
        if (j < texto.size() && texto[j] == ':')
            return Formato::Css;
    }
    return Formato::Txt;
}

Paleta PaletaDoPrograma(const QList<qint32> &personalizadas, const QList<qint32> &recentes)
{
    return { Grupo{ GrupoPersonalizadas.toString(), personalizadas }, Grupo{ GrupoRecentes.toString(), recentes } };
}

bool EhDoPrograma(const Paleta &paleta)
{
    return paleta.size() == 2 && paleta[0].nome == GrupoPersonalizadas && paleta[1].nome == GrupoRecentes;
}

QList<qint32> TodasAsCores(const Paleta &paleta)
{
    QList<qint32> cores;
    qsizetype total = 0;
    for (const Grupo &grupo : paleta)
        total += grupo.cores.size();
    cores.reserve(total);
    for (const Grupo &grupo : paleta)
        cores += grupo.cores;
    return cores;
}

QString PropriedadeCss(QStringView nome)
{
    QString propriedade;
    bool traco = false;
    for (QChar c : nome.toString().normalized(QString::NormalizationForm_KD)) {
        if (c.isMark())
            continue;
        const char16_t u = c.toLower().unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            if (traco && !propriedade.isEmpty())
                propriedade += u'-';
            propriedade += QChar(u);
            traco = false;
        } else {
            traco = true;
        }
    }
    if (propriedade.isEmpty())
        return QStringLiteral("cor");
    if (propriedade.front().isDigit())
        propriedade.prepend(QStringLiteral("cor-"));
    return propriedade;
}

QByteArray EscrevePaleta(const Paleta &paleta, Formato formato, QStringView nome)
{
    if (formato == Formato::Ase)
        return escreveAse(paleta);
    QString texto;
    switch (formato) {
    case Formato::Gpl:
        escreveGpl(texto, paleta, nome.isEmpty() ? QStringView(u"Mirelto") : nome);
        break;
    case Formato::Css:
        escreveCss(texto, paleta, nome);
        break;
    case Formato::Txt:
        for (const Grupo &grupo : paleta) {
            for (qsizetype i = 0; i < grupo.cores.size(); ++i) {
                texto += Notacoes::EscreveCor(grupo.cores.at(i), Notacoes::Notacao::Hex).vista();
                const QString nomeDaCor = nomeSeguro(grupo.nomeDaCor(i)).trimmed();
                if (!nomeDaCor.isEmpty())
                    texto += u' ' + nomeDaCor;
                texto += u'\n';
            }
        }
        break;
    case Formato::Ase:
        break;
    }
    return texto.toUtf8();
}

QString Problema::texto() const
{
    const QStringView onde = unidade == Unidade::Linha ? QStringView(u"linha") : QStringView(u"byte");
    return QStringLiteral("%1 %2: %3").arg(onde).arg(posicao).arg(motivo);
}

PaletaLida LePaleta(QByteArrayView bytes, Formato formato)
{
    switch (formato) {
    case Formato::Gpl: return leGpl(bytes);
    case Formato::Ase: return leAse(bytes);
    case Formato::Css: return leCss(bytes);
    case Formato::Txt: return leTxt(bytes);
    }
    return {};
}

} // namespace Paletas
