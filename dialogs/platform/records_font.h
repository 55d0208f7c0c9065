#pragma once

#include "records.h"

#include <array>

namespace dlgapi {

// ---- Font chooser -------------------------------------------------------

inline constexpr quint32 CF_SCREENFONTS = 0x1;
inline constexpr quint32 CF_PRINTERFONTS = 0x2;
inline constexpr quint32 CF_ENABLEHOOK = 0x8;
inline constexpr quint32 CF_ENABLETEMPLATE = 0x10;
inline constexpr quint32 CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr quint32 CF_EFFECTS = 0x100;
inline constexpr quint32 CF_APPLY = 0x200;
inline constexpr quint32 CF_LIMITSIZE = 0x2000;

// nFontType bits that the dialog reports.
inline constexpr quint16 BOLD_FONTTYPE = 0x100;
inline constexpr quint16 ITALIC_FONTTYPE = 0x200;
inline constexpr quint16 REGULAR_FONTTYPE = 0x400;

// Extended errors of the font chooser.
inline constexpr qint32 CFERR_NOFONTS = 0x2001;
inline constexpr qint32 CFERR_MAXLESSTHANMIN = 0x2002;

// The classic face-name field holds 32 bytes; our record keeps one byte
// more, so a name of exactly 32 bytes still fits with room to spare and a
// 33-byte cut survives intact. Readers stop at the first NUL or the end.
inline constexpr int LF_FACESIZE = 32;
inline constexpr int FaceNameBytes = LF_FACESIZE + 1;

struct LOGFONT
{
    qint32 lfHeight = 0;            // < 0: character height in pixels; > 0: cell height
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;
    qint32 lfOrientation = 0;
    qint32 lfWeight = 0;            // 100 to 900; 0: the default weight
    quint8 lfItalic = 0;            // non-zero: italic
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;           // 0: ANSI
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    std::array<char, FaceNameBytes> lfFaceName{}; // code page bytes, NUL-padded
};

struct CHOOSEFONT
{
    quint32 lStructSize = 0;        // 60
    HandleValue hwndOwner = 0;      // 0: no owner
    HandleValue hDC = 0;            // printer device context, or 0
    LOGFONT *lpLogFont = nullptr;   // in: the initial font; out: the chosen one
    qint32 iPointSize = 0;          // out: the chosen size in tenths of a point
    quint32 Flags = 0;
    COLORREF rgbColors = 0;         // in/out: text colour (with CF_EFFECTS)
    qint32 lCustData = 0;
    qint32 lpfnHook = 0;
    qint32 lpTemplateName = 0;
    HandleValue hInstance = 0;
    const char *lpszStyle = nullptr;
    quint16 nFontType = 0;          // out: BOLD_FONTTYPE and friends
    quint16 alignment = 0;
    qint32 nSizeMin = 0;            // with CF_LIMITSIZE, in points
    qint32 nSizeMax = 0;
};

inline constexpr quint32 ChooseFontRecordSize = 60;

} // namespace dlgapi
