// The public header after a few names of the platform's dialog headers,
// each defined so that any use of it breaks the build: flag values and error
// codes, and the entry points, whose ANSI or wide form a macro picks; and the
// records, which those headers declare for one form or the other. The
// dialog layer inside the library uses every one of them as a name of its
// own. after_platform_macros.cpp, generated at configure time, does the same
// for every name that the headers define as a macro.

#define CHOOSECOLOR ) broken (
#define OPENFILENAME ) broken (
#define CHOOSEFONT ) broken (
#define LOGFONT ) broken (
#define PRINTDLG ) broken (
#define PAGESETUPDLG ) broken (
#define DEVMODE ) broken (
#define DEVNAMES ) broken (
#define CC_RGBINIT ) broken (
#define CF_EFFECTS ) broken (
#define DM_ORIENTATION ) broken (
#define DMPAPER_A4 ) broken (
#define OFN_READONLY ) broken (
#define PD_PAGENUMS ) broken (
#define PSD_MARGINS ) broken (
#define CDERR_STRUCTSIZE ) broken (
#define FNERR_BUFFERTOOSMALL ) broken (
#define ChooseColor ) broken (
#define GetOpenFileName ) broken (
#define PrintDlg ) broken (
#define PageSetupDlg ) broken (
#define GetFileTitle ) broken (
#define CommDlgExtendedError ) broken (
#define GetSysColor ) broken (

#include <mirelto/commondialog.h>

// What a caller writes still compiles.
[[maybe_unused]] static bool pickColour(CommonDialog &dialog)
{
    qint32 colour = 0;
    return dialog.VBChooseColor(colour);
}
