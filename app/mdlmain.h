#pragma once

#include <QtGlobal>

#include <optional>

namespace mdlMain {

// Start-up, once a QApplication exists: names the program, loads Qt's own
// pt-BR texts, makes the common-controls request and shows the main window,
// which deletes itself when closed so that the event loop then ends. The
// window opens on corInicial when given (a colour from the command line),
// else on the stored colour.
void Main(std::optional<qint32> corInicial = std::nullopt);

} // namespace mdlMain
