// libFuzzer target for Notacoes::LeCor. Invariants: no input crashes the
// reader (the sanitizers watch); a colour it reads in general, written in
// any notation that has a form for it, reads back as that notation
// promises: the colour the value shows in hex, CSS and components, the
// value itself in the others; a notation without a form writes nothing; and
// a colour the hex box reads is a plain one whose hex text the box reads
// back. The CSS forms' reasons agree with LeCor: a transparency refusal
// carries an alpha from 0 to below 1, and LeCorComAlfa gives the colour
// LeCor reads with an alpha of 1.

#include "notacoes.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void confere(QStringView texto)
{
    using Notacoes::Leitura;
    if (const std::optional<qint32> caixa = Notacoes::LeCor(texto, Leitura::CaixaHex)) {
        const Notacoes::TextoCor escrito = Notacoes::EscreveCor(*caixa, Notacoes::Notacao::Hex);
        if (*caixa < 0 || *caixa > 0xFFFFFF || Notacoes::LeCor(escrito, Leitura::CaixaHex) != caixa) {
            std::fprintf(stderr, "hex box: \"%s\" read as %d, written \"%s\"\n", qPrintable(texto.toString()), *caixa,
                         qPrintable(escrito.toString()));
            std::abort();
        }
    }

    const std::optional<qint32> cor = Notacoes::LeCor(texto, Leitura::Geral);
    const Notacoes::CorLida lida = Notacoes::LeCorOuRecusa(texto, Leitura::Geral);
    const std::optional<Notacoes::CorComAlfa> comAlfa = Notacoes::LeCorComAlfa(texto, Leitura::Geral);
    const bool transparente = lida.recusa == Notacoes::Recusa::Transparencia;
    if (lida.cor != cor || (transparente && (cor || !(lida.alfa >= 0 && lida.alfa < 1) || !comAlfa))
        || (cor && (!comAlfa || comAlfa->cor != *cor || comAlfa->alfa != 1))) {
        std::fprintf(stderr, "\"%s\": LeCor, LeCorOuRecusa and LeCorComAlfa disagree\n", qPrintable(texto.toString()));
        std::abort();
    }
    if (!cor)
        return;
    for (Notacoes::Notacao notacao : Notacoes::TodasAsNotacoes) {
        const Notacoes::TextoCor escrito = Notacoes::EscreveCor(*cor, notacao);
        if (!Notacoes::TemForma(*cor, notacao)) {
            if (!escrito.vista().isEmpty()) {
                std::fprintf(stderr, "\"%s\" read as %d, which has no form in %s, written \"%s\"\n",
                             qPrintable(texto.toString()), *cor,
                             qPrintable(Notacoes::NomeDaNotacao(notacao).toString()), qPrintable(escrito.toString()));
                std::abort();
            }
            continue;
        }
        const std::optional<qint32> lida = Notacoes::LeCor(escrito, Leitura::Geral);
        const qint32 esperada = Notacoes::LevaOValor(notacao) ? *cor : Notacoes::CorMostrada(*cor);
        if (lida != esperada) {
            std::fprintf(stderr, "\"%s\" read as %d, written \"%s\", read back as %s%d, not %d\n",
                         qPrintable(texto.toString()), *cor, qPrintable(escrito.toString()),
                         lida ? "" : "nothing ", lida.value_or(0), esperada);
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The bytes as UTF-8, as text comes from a terminal or the clipboard,
    // and as UTF-16 code units, which reach every QChar, lone surrogates too.
    confere(QString::fromUtf8(QByteArrayView(data, qsizetype(size))));
    QString unidades(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(unidades.data(), data, size / 2 * 2);
    confere(unidades);
    return 0;
}
