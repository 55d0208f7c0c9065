#pragma once

#include "records.h"

namespace dlgapi {

// Open and save dialogs.
struct OPENFILENAME
{
    quint32 lStructSize = 0;
    HandleValue hwndOwner = 0;
    quint32 Flags = 0;
    qint32 nFilterIndex = 0;
};

} // namespace dlgapi
