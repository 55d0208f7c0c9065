// The main window's palette files. "Exportar paleta…" writes the custom
// colours the user set, then the recent ones, as the program's own file.
// "Importar paleta…" gives such a file back to the custom and recent
// colours, and adds any other to the library of palettes, opening
// "Paletas" on it. Neither changes the current colour: a palette is a
// store of colours, and the one being worked on stays.

#include "frmmain.h"

#include "coresrecentes.h"
#include "janelapaletas.h"

#include "arquivosdepaleta.h"
#include "commondialog.h"
#include "filebytes.h"
#include "importacao.h"
#include "messagebox.h"
#include "paletas.h"
#include "programa.h"
#include "valoresgravados.h"
#include "windowhandle.h"

#include <QFileInfo>
#include <QPointer>
#include <QStringList>

namespace {

using Programa::Titulo;
using Paletas::Formato;

} // namespace

void frmMain::exportaPaleta()
{
    const std::shared_ptr<CommonDialog> dialogo = obtemDialogo();
    CommonDialog::SaveFileOptions opcoes;
    opcoes.DlgTitle = QStringLiteral("Exportar paleta");
    opcoes.Filter = ArquivosDePaleta::Filtro(false);
    opcoes.FilterIndex = m_filtroDeExportacao;
    opcoes.DefaultExt = Paletas::ExtensaoDoFormato(ArquivosDePaleta::FormatoDoFiltro(1)).toString();
    opcoes.InitDir = m_pastaDasPaletas;
    opcoes.OverWritePrompt = true;
    opcoes.Owner = Runtime::handleOf(this);

    QString arquivo;
    const QPointer<frmMain> vivo(this);
    const bool escolheu = dialogo->VBGetSaveFileName(arquivo, opcoes);
    // The window may have gone, or been closed, while the dialog ran.
    if (!continuaAposMensagem(vivo) || !ArquivosDePaleta::Escolhido(escolheu, *dialogo))
        return;
    m_pastaDasPaletas = QFileInfo(arquivo).absolutePath();
    m_filtroDeExportacao = opcoes.FilterIndex;

    const std::optional<Formato> formato = Paletas::FormatoDoArquivo(arquivo);
    if (!formato) {
        Runtime::MsgBox(ArquivosDePaleta::SemFormato(QStringLiteral("exportar para"), arquivo), Runtime::vbCritical,
                        Titulo);
        return;
    }
    // The chooser's own colours are the theme's, not the user's: a first
    // export on a new profile holds only what the user chose.
    QList<qint32> personalizadas;
    for (int i = 0; i < ValoresGravados::QuantasPersonalizadas; ++i) {
        const qint32 cor = dialogo->CustomColor(qint16(i));
        if (cor != m_personalizadasPadrao[size_t(i)])
            personalizadas << cor;
    }
    const QByteArray bytes =
        Paletas::EscrevePaleta(Paletas::PaletaDoPrograma(personalizadas, m_recentes->cores()), *formato);
    // A failed write leaves the file that was there as it was.
    if (const std::optional<QString> falha = Runtime::SaveFileBytes(arquivo, bytes))
        Runtime::MsgBox(*falha, Runtime::vbCritical, Titulo);
}

void frmMain::importaPaleta()
{
    const std::shared_ptr<CommonDialog> dialogo = obtemDialogo();
    CommonDialog::OpenFileOptions opcoes = ArquivosDePaleta::ParaAbrir(
        QStringLiteral("Importar paleta"), ArquivosDePaleta::Filtro(true), m_pastaDasPaletas, this);

    QString arquivo;
    const QPointer<frmMain> vivo(this);
    const bool escolheu = dialogo->VBGetOpenFileName(arquivo, opcoes);
    if (!continuaAposMensagem(vivo) || !ArquivosDePaleta::Escolhido(escolheu, *dialogo))
        return;
    m_pastaDasPaletas = QFileInfo(arquivo).absolutePath();

    // Every refusal comes before the first change: nothing the user had
    // is lost to a file that cannot be taken.
    const std::optional<Formato> formato = Paletas::FormatoDoArquivo(arquivo);
    if (!formato) {
        Runtime::MsgBox(ArquivosDePaleta::SemFormato(QStringLiteral("importar"), arquivo), Runtime::vbCritical, Titulo);
        return;
    }
    const Runtime::FileBytes lidos = Runtime::ReadFileBytes(arquivo);
    if (!lidos.bytes) {
        Runtime::MsgBox(lidos.error, Runtime::vbCritical, Titulo);
        return;
    }
    const Paletas::PaletaLida lida = Paletas::LePaleta(*lidos.bytes, *formato);
    // Another program's palette, or one that does not read: the library
    // takes it, or tells why not.
    if (lida.erro || !Paletas::EhDoPrograma(lida.paleta)) {
        (void)abrePaletas().importaBytes(*lidos.bytes, *formato, arquivo);
        return;
    }

    // The program's own file: its custom and recent colours back in place.
    const Paletas::Importacao importacao =
        Paletas::DivideImportacao(lida.paleta, ValoresGravados::QuantasPersonalizadas);
    for (qsizetype i = 0; i < importacao.personalizadas.size(); ++i)
        dialogo->setCustomColor(qint16(i), importacao.personalizadas.at(i));
    gravaCoresPersonalizadas(*dialogo);
    (void)m_recentes->restaura(importacao.recentes);

    QStringList notas = ArquivosDePaleta::Notas(lida);
    if (!notas.isEmpty()) {
        notas.prepend(ArquivosDePaleta::Importadas(Paletas::TodasAsCores(lida.paleta).size(), arquivo));
        Runtime::MsgBox(notas.join(u' '), lida.ignoradas > 0 ? Runtime::vbExclamation : Runtime::vbInformation,
                        Titulo);
    }
}
