#include "qtdialogplatform.h"
#include "records_file.h"

namespace dlgapi {

qint32 QtDialogPlatform::GetOpenFileName(OPENFILENAME &record) { Q_UNUSED(record); m_extendedError = 0; return 0; }
qint32 QtDialogPlatform::GetSaveFileName(OPENFILENAME &record) { Q_UNUSED(record); m_extendedError = 0; return 0; }
qint16 QtDialogPlatform::GetFileTitle(const QByteArray &file, char *buffer, quint16 size) { Q_UNUSED(file); Q_UNUSED(buffer); Q_UNUSED(size); return -1; }

} // namespace dlgapi
