#pragma once

#include "records.h"

namespace dlgapi {

// ---- Open and save dialogs ------------------------------------------------

inline constexpr quint32 OFN_READONLY = 0x1;
inline constexpr quint32 OFN_OVERWRITEPROMPT = 0x2;
inline constexpr quint32 OFN_HIDEREADONLY = 0x4;
inline constexpr quint32 OFN_ENABLEHOOK = 0x20;
inline constexpr quint32 OFN_ENABLETEMPLATE = 0x40;
inline constexpr quint32 OFN_ALLOWMULTISELECT = 0x200;
inline constexpr quint32 OFN_FILEMUSTEXIST = 0x1000;
inline constexpr quint32 OFN_EXPLORER = 0x80000;

inline constexpr quint32 OpenFileNameRecordSize = 76;

// The most bytes one character (one UTF-16 unit) takes in the code page.
// The file buffers are sized in characters; a buffer of n characters has
// room for n * CodePageBytesPerChar bytes, so that any text of n characters
// fits whatever it is made of.
inline constexpr quint32 CodePageBytesPerChar = 3;

[[nodiscard]] constexpr quint32 fileBufferBytes(quint32 chars)
{
    return chars * CodePageBytesPerChar;
}

// All texts are in the code page and end in a NUL.
//
// lpstrFilter: description NUL pattern NUL ... NUL, the list ending at the
// first empty text (two NULs in a row). Patterns are separated by ";".
//
// lpstrFile: nMaxFile characters (fileBufferBytes(nMaxFile) bytes). On the
// call it holds the initial file name, or nothing; on success the chosen
// path, or with OFN_ALLOWMULTISELECT the multiple selection: one file's
// full path, or the folder NUL name NUL name ... NUL, ended by a second NUL.
// A result that does not fit fails with FNERR_BUFFERTOOSMALL.
//
// lpstrFileTitle: nMaxFileTitle characters; on success the chosen file's
// name when one file was chosen. May be null.
struct OPENFILENAME
{
    quint32 lStructSize = 0;               // OpenFileNameRecordSize
    HandleValue hwndOwner = 0;             // 0: no owner
    HandleValue hInstance = 0;
    const char *lpstrFilter = nullptr;
    char *lpstrCustomFilter = nullptr;     // not supported; left alone
    quint32 nMaxCustFilter = 0;
    qint32 nFilterIndex = 0;               // 1-based, in and out
    char *lpstrFile = nullptr;
    quint32 nMaxFile = 0;                  // characters
    char *lpstrFileTitle = nullptr;
    quint32 nMaxFileTitle = 0;             // characters
    const char *lpstrInitialDir = nullptr; // null or empty: the system's choice
    const char *lpstrTitle = nullptr;      // null or empty: the standard caption
    quint32 Flags = 0;                     // OFN_*, in and out
    quint16 nFileOffset = 0;               // not written
    quint16 nFileExtension = 0;            // not written
    const char *lpstrDefExt = nullptr;     // without the dot; null or empty: none
    qint32 lCustData = 0;
    qint32 lpfnHook = 0;
    qint32 lpTemplateName = 0;
};

} // namespace dlgapi
