#pragma once

namespace mdlMain {

// Start-up, once a QApplication exists: names the program, loads Qt's own
// pt-BR texts, makes the common-controls request and shows the main window,
// which deletes itself when closed so that the event loop then ends.
void Main();

} // namespace mdlMain
