#pragma once

// The records and flag values of our common-dialog layer. Field names and
// values follow the classic 32-bit records so that callers and tests can
// reason about them field by field; the size fields hold the 32-bit
// layout's sizes, whatever the pointers here take. Text buffers are bytes
// in the program's code page (Runtime::toCodePage).

#include <QtGlobal>

namespace dlgapi {

using HandleValue = qint32; // window, device context and memory handles
using COLORREF = qint32;    // red in the low byte

// ---- Colour chooser -------------------------------------------------------

inline constexpr quint32 CC_RGBINIT = 0x1;
inline constexpr quint32 CC_FULLOPEN = 0x2;
inline constexpr quint32 CC_PREVENTFULLOPEN = 0x4;
inline constexpr quint32 CC_ENABLEHOOK = 0x10;
inline constexpr quint32 CC_ENABLETEMPLATE = 0x20;
inline constexpr quint32 CC_SOLIDCOLOR = 0x80;
inline constexpr quint32 CC_ANYCOLOR = 0x100;

struct CHOOSECOLOR
{
    quint32 lStructSize = 0;        // 36
    HandleValue hwndOwner = 0;      // 0: no owner
    HandleValue hInstance = 0;
    COLORREF rgbResult = 0;         // in: initial colour; out: the chosen one
    COLORREF *lpCustColors = nullptr; // 16 entries, read and written
    quint32 Flags = 0;
    qint32 lCustData = 0;
    qint32 lpfnHook = 0;
    qint32 lpTemplateName = 0;
};

inline constexpr quint32 ChooseColorRecordSize = 36;
inline constexpr int CustomColorCount = 16;

// ---- Extended errors ------------------------------------------------------

inline constexpr qint32 CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr qint32 CDERR_STRUCTSIZE = 0x0001;
inline constexpr qint32 CDERR_INITIALIZATION = 0x0002;
inline constexpr qint32 CDERR_NOTEMPLATE = 0x0003;
inline constexpr qint32 CDERR_LOADSTRFAILURE = 0x0005;
inline constexpr qint32 CDERR_MEMALLOCFAILURE = 0x0009;
inline constexpr qint32 PDERR_NODEFAULTPRN = 0x1008;
inline constexpr qint32 FNERR_SUBCLASSFAILURE = 0x3001;
inline constexpr qint32 FNERR_INVALIDFILENAME = 0x3002;
inline constexpr qint32 FNERR_BUFFERTOOSMALL = 0x3003;

} // namespace dlgapi
