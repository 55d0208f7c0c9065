#include "commondialog.h"

bool CommonDialog::VBPrintDlg(qint32 &hdc, PrintDlgOptions &options) { Q_UNUSED(hdc); Q_UNUSED(options); return false; }
bool CommonDialog::VBPrintDlg(qint32 &hdc) { PrintDlgOptions options; return VBPrintDlg(hdc, options); }
CommonDialog::DevModeBytes CommonDialog::GetDevMode() const { return LastDevMode; }
bool CommonDialog::VBPageSetupDlg(PageSetupOptions &options) { Q_UNUSED(options); return false; }
bool CommonDialog::VBPageSetupDlg() { PageSetupOptions options; return VBPageSetupDlg(options); }
