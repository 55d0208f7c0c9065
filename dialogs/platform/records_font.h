#pragma once

#include "records.h"

namespace dlgapi {

// Font chooser.
struct CHOOSEFONT
{
    quint32 lStructSize = 0;
    HandleValue hwndOwner = 0;
    quint32 Flags = 0;
};

} // namespace dlgapi
