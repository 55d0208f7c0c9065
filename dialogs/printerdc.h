#pragma once

// Printer device contexts, as CommonDialog::VBPrintDlg() hands them out in
// its hdc argument.
//
// A device context is a non-zero 32-bit handle that names one QPrinter, set
// up as the user chose in the dialog; its holder paints on that printer with
// QPainter. Whoever receives a handle owns it and ends it with
// deletePrinterDC(); any handle still alive when the application object goes
// away is ended then, so a printer never outlives its QApplication.

#include <QtGlobal>

class QPrinter;

namespace dlgapi {

// The printer that `dc` names; nullptr for 0 or an unknown or ended handle.
[[nodiscard]] QPrinter *printerFromDC(qint32 dc);

// Ends `dc` and destroys its printer. False for an unknown handle.
bool deletePrinterDC(qint32 dc);

} // namespace dlgapi
