#pragma once

// The digits under the colour texts: the one reader and the one writer of
// hex digits, the same of decimal digits, and the hex box's "#RRGGBB", which
// Funcoes_Conversao, Notacoes, the named colours and the palette readers
// share. Text is raw UTF-16 walked with plain loops, and everything is
// inlined always: the round trip over every colour runs these a hundred
// million times, in Debug and sanitizer builds too, where every call costs.
// For colour/ only.

#include <QtGlobal>

namespace Digitos {

using Letra = char16_t;

Q_ALWAYS_INLINE constexpr Letra minuscula(Letra c) noexcept { return c >= u'A' && c <= u'Z' ? Letra(c | 0x20) : c; }

Q_ALWAYS_INLINE constexpr bool digitoDecimal(Letra c) noexcept { return c >= u'0' && c <= u'9'; }

// 0 to 15 for 0-9, A-F and a-f; -1 for anything else, other scripts' digits
// and fullwidth letters included.
Q_ALWAYS_INLINE constexpr int valorHex(Letra c) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    const Letra m = Letra(c | 0x20);
    if (m >= u'a' && m <= u'f')
        return m - u'a' + 10;
    return -1;
}

// Decimal digits from p on, while they last; leading zeros are allowed.
// false when there is none or their value passes limite. p is left on the
// first letter that is no digit.
Q_ALWAYS_INLINE bool leDecimal(const Letra *&p, const Letra *fim, quint32 limite, quint32 &valor) noexcept
{
    const Letra *const inicio = p;
    quint64 v = 0;
    for (; p != fim && digitoDecimal(*p); ++p) {
        v = v * 10 + quint64(*p - u'0');
        if (v > limite)
            return false;
    }
    valor = quint32(v);
    return p != inicio;
}

// Hex digits from p on, as leDecimal reads decimal ones.
Q_ALWAYS_INLINE bool leHex(const Letra *&p, const Letra *fim, quint32 limite, quint32 &valor) noexcept
{
    const Letra *const inicio = p;
    quint64 v = 0;
    for (; p != fim; ++p) {
        const int digito = valorHex(*p);
        if (digito < 0)
            break;
        v = v * 16 + quint64(digito);
        if (v > limite)
            return false;
    }
    valor = quint32(v);
    return p != inicio;
}

// The whole of [p, fim) as hex digits: false when it is empty, holds
// anything else or passes limite.
Q_ALWAYS_INLINE bool leSoHex(const Letra *p, const Letra *fim, quint32 limite, quint32 &valor) noexcept
{
    return leHex(p, fim, limite, valor) && p == fim;
}

// The writers put their letters at d and give the place after the last.

Q_ALWAYS_INLINE Letra *escreve(Letra *d, const char *ascii) noexcept
{
    while (*ascii)
        *d++ = Letra(*ascii++);
    return d;
}

// No leading zeros; at most 10 letters.
Q_ALWAYS_INLINE Letra *escreveDecimal(Letra *d, quint32 valor) noexcept
{
    Letra invertidos[10];
    int n = 0;
    do {
        invertidos[n++] = Letra(u'0' + valor % 10);
        valor /= 10;
    } while (valor != 0);
    while (n > 0)
        *d++ = invertidos[--n];
    return d;
}

// The low 4 * digitos bits, upper case, leading zeros included.
Q_ALWAYS_INLINE Letra *escreveHex(Letra *d, quint32 valor, int digitos) noexcept
{
    constexpr Letra Algarismos[] = u"0123456789ABCDEF";
    for (int i = digitos - 1; i >= 0; --i)
        *d++ = Algarismos[(valor >> (4 * i)) & 15];
    return d;
}

// "#RRGGBB" of three components: the hex box's text, 7 letters.
Q_ALWAYS_INLINE Letra *escreveHexCss(Letra *d, quint8 vermelho, quint8 verde, quint8 azul) noexcept
{
    *d++ = u'#';
    return escreveHex(d, quint32(vermelho) << 16 | quint32(verde) << 8 | azul, 6);
}

} // namespace Digitos
