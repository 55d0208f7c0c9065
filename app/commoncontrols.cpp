#include "commoncontrols.h"

namespace mdlMain {

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX *request)
{
    Q_UNUSED(request);
    return true;
}

} // namespace mdlMain
