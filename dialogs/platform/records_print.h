#pragma once

#include "records.h"

namespace dlgapi {

// Print and page setup dialogs.
struct PRINTDLG
{
    quint32 lStructSize = 0;
    HandleValue hwndOwner = 0;
    quint32 Flags = 0;
};

struct PAGESETUPDLG
{
    quint32 lStructSize = 0;
    HandleValue hwndOwner = 0;
    quint32 Flags = 0;
};

} // namespace dlgapi
