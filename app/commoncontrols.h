#pragma once

// The request for the extended common controls. Qt's widgets need no class
// registration, so on every platform this layer accepts the request and does
// nothing; the record keeps its shape for code that fills it.

#include <QtGlobal>

namespace mdlMain {

struct INITCOMMONCONTROLSEX
{
    quint32 dwSize = 0;
    quint32 dwICC = 0;
};

inline constexpr quint32 ICC_USEREX_CLASSES = 0x200;

// Always true: there is nothing that could fail.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX *request);

} // namespace mdlMain
