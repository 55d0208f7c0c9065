/*
 * Turns palette file formats and reading results into what the user sees: dialog filters, message
 * sentences and notes. One table of formats feeds the filter text, the index lookup and the list
 * of extensions, so its order decides what a filter index means. The functions keep no state;
 * callers run the dialog, pass its outcome to Escolhido, and build messages from the PaletaLida
 * that a reading returned.
 */
#include "arquivosdepaleta.h"

#include "commondialog.h"
#include "messagebox.h"
#include "programa.h"
#include "windowhandle.h"

#include <QDir>
#include <QStringList>

namespace ArquivosDePaleta {
namespace {

using Paletas::Formato;

struct FiltroDePaleta
{
    Formato formato;
    const char *descricao; // in the dialog's list; a colon would end it
};

// In the dialogs' order; the first is the default.
constexpr FiltroDePaleta Filtros[] = {
    { Formato::Gpl, "Paleta do GIMP (*.gpl)" },
    { Formato::Ase, "Adobe Swatch Exchange (*.ase)" },
    { Formato::Css, "Propriedades personalizadas do CSS (*.css)" },
    { Formato::Txt, "Texto, uma cor por linha (*.txt)" },
};

QString padrao(Formato formato)
{
    return QStringLiteral("*.") + Paletas::ExtensaoDoFormato(formato).toString();
}

// The file dialogs' code for a chosen path longer than their buffer.
constexpr qint32 CaminhoLongoDemais = 0x3003;

// The code is padded to four hexadecimal digits, so an error of 2 reads 0x0002.
QString dialogoFalhou(qint32 erro)
{
    if (erro == CaminhoLongoDemais)
        return QStringLiteral("O caminho escolhido é longo demais para o diálogo de arquivos. Escolha uma pasta "
                              "ou um nome mais curto.");
    return QStringLiteral("O diálogo de arquivos não pôde ser aberto (erro 0x%1).").arg(erro, 4, 16, QChar(u'0'));
}

QString semTransparencia(qsizetype cores)
{
    if (cores == 1)
        return QStringLiteral("1 cor perdeu a transparência, que o Mirelto não guarda.");
    return QStringLiteral("%1 cores perderam a transparência, que o Mirelto não guarda.").arg(cores);
}

} // namespace

// Description and pattern alternate, parted by "|". The joint entry shows its patterns with ", "
// but hands them over with ";", as "*.gpl;*.ase;*.css;*.txt".
QString Filtro(bool comTodas)
{
    QStringList partes;
    if (comTodas) {
        QStringList padroes;
        for (const FiltroDePaleta &filtro : Filtros)
            padroes << padrao(filtro.formato);
        partes << QStringLiteral("Todas as paletas (%1)").arg(padroes.join(QStringLiteral(", ")))
               << padroes.join(u';');
    }
    for (const FiltroDePaleta &filtro : Filtros)
        partes << QString::fromUtf8(filtro.descricao) << padrao(filtro.formato);
    return partes.join(u'|');
}

// Index 2 gives Filtros[1], the Ase format; 0 or 5 falls back to the first. In Filtro(true) the
// joint entry comes first and shifts every format by one, so its indices do not belong here.
Paletas::Formato FormatoDoFiltro(qint32 indice)
{
    return indice >= 1 && indice <= qint32(std::size(Filtros)) ? Filtros[indice - 1].formato : Filtros[0].formato;
}

CommonDialog::OpenFileOptions ParaAbrir(const QString &titulo, const QString &filtro, const QString &pasta,
                                        QWidget *dono)
{
    CommonDialog::OpenFileOptions opcoes;
    opcoes.DlgTitle = titulo;
    opcoes.Filter = filtro;
    opcoes.FilterIndex = 1;
    opcoes.FileMustExist = true;
    opcoes.HideReadOnly = true;
    opcoes.InitDir = pasta;
    opcoes.Owner = Runtime::handleOf(dono);
    return opcoes;
}

QString Mostrado(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

QString SemFormato(const QString &acao, const QString &arquivo)
{
    QStringList extensoes;
    for (const FiltroDePaleta &filtro : Filtros)
        extensoes << u'.' + Paletas::ExtensaoDoFormato(filtro.formato).toString();
    // All four texts go in through one arg call, which replaces in a single pass: a "%3" inside a
    // path stays as it is.
    return QStringLiteral("Não foi possível %1 \"%2\": o formato da paleta vem da extensão do nome, que deve "
                          "ser %3 ou %4.")
        .arg(acao, Mostrado(arquivo), extensoes.mid(0, extensoes.size() - 1).join(QStringLiteral(", ")),
             extensoes.last());
}

bool Escolhido(bool escolheu, const CommonDialog &dialogo)
{
    // A cancelled dialog leaves the extended error at zero, so it returns false without a message.
    if (!escolheu && dialogo.ExtendedError() != 0)
        Runtime::MsgBox(dialogoFalhou(dialogo.ExtendedError()), Runtime::vbCritical, Programa::Titulo);
    return escolheu;
}

QString ComPosicao(const Paletas::Problema &problema)
{
    const QString onde = problema.unidade == Paletas::Unidade::Linha ? QStringLiteral("linha %1")
                                                                     : QStringLiteral("byte %1");
    return QStringLiteral("%1 (%2)").arg(problema.motivo, onde.arg(problema.posicao));
}

QString Importadas(qsizetype cores, const QString &arquivo)
{
    if (cores == 0)
        return QStringLiteral("Nenhuma cor foi importada de \"%1\".").arg(Mostrado(arquivo));
    if (cores == 1)
        return QStringLiteral("Foi importada 1 cor de \"%1\".").arg(Mostrado(arquivo));
    // The count goes in before the path; the other way round, a path holding "%1" would take the
    // count.
    return QStringLiteral("Foram importadas %1 cores de \"%2\".").arg(cores).arg(Mostrado(arquivo));
}

QString Ignoradas(const Paletas::PaletaLida &lida)
{
    // Needs at least one entry in problemas. The callers come here only when ignoradas is above
    // zero.
    const QString primeira = ComPosicao(lida.problemas.constFirst());
    if (lida.ignoradas == 1)
        return QStringLiteral("1 entrada foi ignorada: %1.").arg(primeira);
    return QStringLiteral("%1 entradas foram ignoradas; a primeira: %2.").arg(lida.ignoradas).arg(primeira);
}

QStringList Notas(const Paletas::PaletaLida &lida)
{
    QStringList notas;
    for (const Paletas::Problema &aviso : lida.avisos) {
        QString nota = ComPosicao(aviso) + u'.';
        // There is always a first character: ComPosicao adds the position even to an empty reason.
        nota[0] = nota[0].toUpper();
        notas << nota;
    }
    if (lida.ignoradas > 0)
        notas << Ignoradas(lida);
    if (lida.semTransparencia > 0)
        notas << semTransparencia(lida.semTransparencia);
    return notas;
}

} // namespace ArquivosDePaleta
