#include "qtdialogplatform.h"
#include "records_font.h"

namespace dlgapi {

qint32 QtDialogPlatform::ChooseFont(CHOOSEFONT &record) { Q_UNUSED(record); m_extendedError = 0; return 0; }

} // namespace dlgapi
