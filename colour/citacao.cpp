/*
 * Makes arbitrary text fit to quote in a message: characters that act instead of showing become
 * visible codes, and long text is cut with an ellipsis. MostravelPorLinha applies Mostravel to
 * each line separately, while Transparencia puts text it receives as already showable into a
 * finished sentence.
 */
#include "citacao.h"

#include <QRegularExpression>

#include <cmath>

#include <QList>

namespace Citacao {
namespace {

// Whether a character is shown by its code: one that acts on a terminal or
// on the order of the text, rather than showing.
bool escondido(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString Mostravel(QStringView texto, qsizetype mostrados)
{
    texto = texto.trimmed();
    QString resultado;
    qsizetype i = 0;
    for (qsizetype contados = 0; i < texto.size() && contados < mostrados; ++contados) {
        // A surrogate pair counts as one character and is never cut in half; a lone surrogate
        // falls through to escondido and is shown by its code.
        const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        const qsizetype n = par ? 2 : 1;
        const char32_t c = par ? QChar::surrogateToUcs4(texto[i], texto[i + 1]) : texto[i].unicode();
        if (escondido(c)) {
            const QString codigo = QString::number(uint(c), 16).toUpper();
            // Escape (0x1B) becomes \x1B and U+202E becomes \x{202E}; either counts as one
            // character towards the limit.
            resultado += c <= 0xFF ? QStringLiteral("\\x") + codigo.rightJustified(2, u'0')
                                   : QStringLiteral("\\x{") + codigo.rightJustified(4, u'0') + u'}';
        } else {
            resultado += texto.sliced(i, n);
        }
        i += n;
    }
    if (i < texto.size())
        resultado += u'…';
    return resultado;
}

QString MostravelPorLinha(QStringView texto, qsizetype mostradosPorLinha)
{
    QString resultado;
    resultado.reserve(texto.size());
    bool primeira = true;
    for (QStringView linha : texto.split(u'\n')) {
        if (!primeira)
            resultado += u'\n';
        primeira = false;
        // Mostravel trims both ends, so the indentation is copied beforehand or it would be lost.
        // It does not count towards the line's limit.
        qsizetype recuo = 0;
        while (recuo < linha.size() && (linha[recuo] == u' ' || linha[recuo] == u'\t'))
            ++recuo;
        resultado += linha.first(recuo);
        resultado += Mostravel(linha.sliced(recuo), mostradosPorLinha);
    }
    return resultado;
}

QString Transparencia(const QString &mostrado, double alfa)
{
    // Three decimals at most, never "1" for what is below it.
    const double milesimos = std::floor(alfa * 1000) / 1000;
    // 0.9996 is floored to 0.999; 0.5 is written "0.500" and stripped to "0.5".
    const QString numero = QString::number(milesimos, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    // Both values go in through one arg call, so a "%2" inside the quoted text stays as it is.
    return QStringLiteral("\"%1\" tem transparência (alfa %2): o Mirelto guarda apenas cores opacas.")
        .arg(mostrado, numero.isEmpty() ? QStringLiteral("0") : QString(numero).replace(u'.', u','));
}

} // namespace Citacao
