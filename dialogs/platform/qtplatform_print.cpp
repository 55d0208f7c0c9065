#include "qtdialogplatform.h"
#include "records_print.h"

namespace dlgapi {

qint32 QtDialogPlatform::PrintDlg(PRINTDLG &record) { Q_UNUSED(record); m_extendedError = 0; return 0; }
qint32 QtDialogPlatform::PageSetupDlg(PAGESETUPDLG &record) { Q_UNUSED(record); m_extendedError = 0; return 0; }
HandleValue QtDialogPlatform::currentPrinterDC() { return 0; }

} // namespace dlgapi
