#include "commondialog.h"

bool CommonDialog::VBChooseFont(IFontDisp *CurFont, ChooseFontOptions &options) { Q_UNUSED(CurFont); Q_UNUSED(options); return false; }
bool CommonDialog::VBChooseFont(IFontDisp *CurFont) { ChooseFontOptions options; return VBChooseFont(CurFont, options); }
void CommonDialog::StringToByteArray(QByteArray &Bytes, QString &Text) { Q_UNUSED(Bytes); Q_UNUSED(Text); }
QString CommonDialog::ByteArrayToString(const QByteArray &Bytes) { Q_UNUSED(Bytes); return {}; }
bool CommonDialog::IsArrayEmpty(const QByteArray &Bytes) { return Bytes.isEmpty(); }
