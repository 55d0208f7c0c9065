#pragma once

// What the main window's and "Paletas"' palette files share: the file
// dialogs' filters and the messages that tell how a file was read.

#include "commondialog.h"
#include "paletas.h"

#include <QString>

class QWidget;

namespace ArquivosDePaleta {

// The dialogs' filter text, "description|pattern|…" in the four formats;
// the open dialog's starts with every palette at once.
[[nodiscard]] QString Filtro(bool comTodas);

// The open dialog's options for a file to read, titled `titulo`, with
// `filtro`, starting in `pasta`, owned by `dono`'s window.
[[nodiscard]] CommonDialog::OpenFileOptions ParaAbrir(const QString &titulo, const QString &filtro,
                                                      const QString &pasta, QWidget *dono);

// The format a filter index (from 1) of Filtro(false) names.
[[nodiscard]] Paletas::Formato FormatoDoFiltro(qint32 indice);

// Não foi possível <acao> "<arquivo>": the format comes from the name's
// extension, which must be one of the four.
[[nodiscard]] QString SemFormato(const QString &acao, const QString &arquivo);

// After a file dialog: whether a file was chosen. A dialog that failed, as
// opposed to one the user cancelled, is told in a message box.
[[nodiscard]] bool Escolhido(bool escolheu, const CommonDialog &dialogo);

// "motivo (linha 5)": the reason first, where the reader looks.
[[nodiscard]] QString ComPosicao(const Paletas::Problema &problema);

// The notes a reading leaves about a file it read: the header's, the
// entries skipped, the transparency dropped; empty when there is none.
[[nodiscard]] QStringList Notas(const Paletas::PaletaLida &lida);

// "Foram importadas 29 cores de "/x/Tango.gpl"." and the like.
[[nodiscard]] QString Importadas(qsizetype cores, const QString &arquivo);

// "1 entrada foi ignorada: …" or "N entradas foram ignoradas; a primeira: …".
[[nodiscard]] QString Ignoradas(const Paletas::PaletaLida &lida);

// The path as the user's system writes it.
[[nodiscard]] QString Mostrado(const QString &arquivo);

} // namespace ArquivosDePaleta
