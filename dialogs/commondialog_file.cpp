#include "commondialog.h"

bool CommonDialog::VBGetOpenFileName(QString &Filename, OpenFileOptions &options) { Q_UNUSED(Filename); Q_UNUSED(options); return false; }
bool CommonDialog::VBGetOpenFileName(QString &Filename) { OpenFileOptions options; return VBGetOpenFileName(Filename, options); }
QStringList CommonDialog::GetMultiSelectFileNames(QString sMultiSelect) const { return { sMultiSelect }; }
bool CommonDialog::VBGetSaveFileName(QString &Filename, SaveFileOptions &options) { Q_UNUSED(Filename); Q_UNUSED(options); return false; }
bool CommonDialog::VBGetSaveFileName(QString &Filename) { SaveFileOptions options; return VBGetSaveFileName(Filename, options); }
QString CommonDialog::VBGetFileTitle(QString &sFile) { Q_UNUSED(sFile); return {}; }
QString CommonDialog::CutAtDoubleNull(QString &text) { return text; }
QString CommonDialog::CutAtNull(QString &text) { return text; }
QString CommonDialog::GetFilterPair(QString text, qint32 n) { Q_UNUSED(text); Q_UNUSED(n); return {}; }
