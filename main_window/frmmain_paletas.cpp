// The main window's palette files: "Exportar paleta…" writes the sixteen
// custom colours and the recent ones, "Importar paleta…" reads them back or
// takes another program's colours. Neither changes the current colour: a
// palette is a store of colours, and the one being worked on stays.

#include "frmmain.h"

#include "coresrecentes.h"

#include "commondialog.h"
#include "filebytes.h"
#include "importacao.h"
#include "messagebox.h"
#include "paletas.h"
#include "programa.h"
#include "valoresgravados.h"
#include "windowhandle.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

namespace {

using Programa::Titulo;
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

// The dialogs' filter text, "description|pattern|…"; the open dialog's
// starts with every palette at once.
QString filtroDasPaletas(bool comTodas)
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

QString mostrado(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

QString semFormato(const QString &acao, const QString &arquivo)
{
    QStringList extensoes;
    for (const FiltroDePaleta &filtro : Filtros)
        extensoes << u'.' + Paletas::ExtensaoDoFormato(filtro.formato).toString();
    return QStringLiteral("Não foi possível %1 \"%2\": o formato da paleta vem da extensão do nome, que deve "
                          "ser %3 ou %4.")
        .arg(acao, mostrado(arquivo), extensoes.mid(0, extensoes.size() - 1).join(QStringLiteral(", ")),
             extensoes.last());
}

// The file dialogs' code for a chosen path longer than their buffer.
constexpr qint32 CaminhoLongoDemais = 0x3003;

QString dialogoFalhou(qint32 erro)
{
    if (erro == CaminhoLongoDemais)
        return QStringLiteral("O caminho escolhido é longo demais para o diálogo de arquivos. Escolha uma pasta "
                              "ou um nome mais curto.");
    return QStringLiteral("O diálogo de arquivos não pôde ser aberto (erro 0x%1).").arg(erro, 4, 16, QChar(u'0'));
}

// After a file dialog: whether a file was chosen. A dialog that failed, as
// opposed to one the user cancelled, is told.
bool escolhido(bool escolheu, const CommonDialog &dialogo)
{
    if (!escolheu && dialogo.ExtendedError() != 0)
        Runtime::MsgBox(dialogoFalhou(dialogo.ExtendedError()), Runtime::vbCritical, Titulo);
    return escolheu;
}

// "motivo (linha 5)": the reason first, where the reader looks.
QString comPosicao(const Paletas::Problema &problema)
{
    const QString onde = problema.unidade == Paletas::Unidade::Linha ? QStringLiteral("linha %1")
                                                                     : QStringLiteral("byte %1");
    return QStringLiteral("%1 (%2)").arg(problema.motivo, onde.arg(problema.posicao));
}

QString importadas(qsizetype cores, const QString &arquivo)
{
    if (cores == 0)
        return QStringLiteral("Nenhuma cor foi importada de \"%1\".").arg(mostrado(arquivo));
    if (cores == 1)
        return QStringLiteral("Foi importada 1 cor de \"%1\".").arg(mostrado(arquivo));
    return QStringLiteral("Foram importadas %1 cores de \"%2\".").arg(cores).arg(mostrado(arquivo));
}

QString ignoradas(const Paletas::PaletaLida &lida)
{
    const QString primeira = comPosicao(lida.problemas.constFirst());
    if (lida.ignoradas == 1)
        return QStringLiteral("1 entrada foi ignorada: %1.").arg(primeira);
    return QStringLiteral("%1 entradas foram ignoradas; a primeira: %2.").arg(lida.ignoradas).arg(primeira);
}

QString semTransparencia(qsizetype cores)
{
    if (cores == 1)
        return QStringLiteral("1 cor perdeu a transparência, que o Mirelto não guarda.");
    return QStringLiteral("%1 cores perderam a transparência, que o Mirelto não guarda.").arg(cores);
}

} // namespace

void frmMain::exportaPaleta()
{
    const std::shared_ptr<CommonDialog> dialogo = obtemDialogo();
    CommonDialog::SaveFileOptions opcoes;
    opcoes.DlgTitle = QStringLiteral("Exportar paleta");
    opcoes.Filter = filtroDasPaletas(false);
    opcoes.FilterIndex = m_filtroDeExportacao;
    opcoes.DefaultExt = Paletas::ExtensaoDoFormato(Filtros[0].formato).toString();
    opcoes.InitDir = m_pastaDasPaletas;
    opcoes.OverWritePrompt = true;
    opcoes.Owner = Runtime::handleOf(this);

    QString arquivo;
    const QPointer<frmMain> vivo(this);
    const bool escolheu = dialogo->VBGetSaveFileName(arquivo, opcoes);
    // The window may have gone, or been closed, while the dialog ran.
    if (!continuaAposMensagem(vivo) || !escolhido(escolheu, *dialogo))
        return;
    m_pastaDasPaletas = QFileInfo(arquivo).absolutePath();
    m_filtroDeExportacao = opcoes.FilterIndex;

    const std::optional<Formato> formato = Paletas::FormatoDoArquivo(arquivo);
    if (!formato) {
        Runtime::MsgBox(semFormato(QStringLiteral("exportar para"), arquivo), Runtime::vbCritical, Titulo);
        return;
    }
    QList<qint32> personalizadas;
    for (int i = 0; i < ValoresGravados::QuantasPersonalizadas; ++i)
        personalizadas << dialogo->CustomColor(qint16(i));
    const QByteArray bytes =
        Paletas::EscrevePaleta(Paletas::PaletaDoPrograma(personalizadas, m_recentes->cores()), *formato);
    // A failed write leaves the file that was there as it was.
    if (const std::optional<QString> falha = Runtime::SaveFileBytes(arquivo, bytes))
        Runtime::MsgBox(*falha, Runtime::vbCritical, Titulo);
}

void frmMain::importaPaleta()
{
    const std::shared_ptr<CommonDialog> dialogo = obtemDialogo();
    CommonDialog::OpenFileOptions opcoes;
    opcoes.DlgTitle = QStringLiteral("Importar paleta");
    opcoes.Filter = filtroDasPaletas(true);
    opcoes.FilterIndex = 1;
    opcoes.FileMustExist = true;
    opcoes.HideReadOnly = true;
    opcoes.InitDir = m_pastaDasPaletas;
    opcoes.Owner = Runtime::handleOf(this);

    QString arquivo;
    const QPointer<frmMain> vivo(this);
    const bool escolheu = dialogo->VBGetOpenFileName(arquivo, opcoes);
    if (!continuaAposMensagem(vivo) || !escolhido(escolheu, *dialogo))
        return;
    m_pastaDasPaletas = QFileInfo(arquivo).absolutePath();

    // Every refusal comes before the first change: nothing the user had
    // is lost to a file that cannot be taken.
    const std::optional<Formato> formato = Paletas::FormatoDoArquivo(arquivo);
    if (!formato) {
        Runtime::MsgBox(semFormato(QStringLiteral("importar"), arquivo), Runtime::vbCritical, Titulo);
        return;
    }
    const Runtime::FileBytes lidos = Runtime::ReadFileBytes(arquivo);
    if (!lidos.bytes) {
        Runtime::MsgBox(lidos.error, Runtime::vbCritical, Titulo);
        return;
    }
    const Paletas::PaletaLida lida = Paletas::LePaleta(*lidos.bytes, *formato);
    if (lida.erro) {
        Runtime::MsgBox(
            QStringLiteral("Não foi possível importar \"%1\": %2.").arg(mostrado(arquivo), comPosicao(*lida.erro)),
            Runtime::vbCritical, Titulo);
        return;
    }
    const QList<qint32> todas = Paletas::TodasAsCores(lida.paleta);
    if (todas.isEmpty()) {
        const QString porque = lida.ignoradas > 0 ? ignoradas(lida) : QStringLiteral("O arquivo não tem cores.");
        Runtime::MsgBox(importadas(0, arquivo) + u' ' + porque, Runtime::vbCritical, Titulo);
        return;
    }

    const Paletas::Importacao importacao =
        Paletas::DivideImportacao(lida.paleta, ValoresGravados::QuantasPersonalizadas);
    for (qsizetype i = 0; i < importacao.personalizadas.size(); ++i)
        dialogo->setCustomColor(qint16(i), importacao.personalizadas.at(i));
    gravaCoresPersonalizadas(*dialogo);
    if (importacao.modoRecentes == Paletas::ModoRecentes::Substituem)
        (void)m_recentes->restaura(importacao.recentes);
    else
        (void)m_recentes->adiciona(importacao.recentes);

    QStringList notas;
    for (const Paletas::Problema &aviso : lida.avisos) {
        QString nota = comPosicao(aviso) + u'.';
        nota[0] = nota[0].toUpper();
        notas << nota;
    }
    if (lida.ignoradas > 0)
        notas << ignoradas(lida);
    if (lida.semTransparencia > 0)
        notas << semTransparencia(lida.semTransparencia);
    if (!notas.isEmpty()) {
        notas.prepend(importadas(todas.size(), arquivo));
        Runtime::MsgBox(notas.join(u' '), lida.ignoradas > 0 ? Runtime::vbExclamation : Runtime::vbInformation,
                        Titulo);
    }
}
