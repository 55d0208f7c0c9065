/*
 * Translates between the packed 32-bit values of colour properties and QColor. colorFromValue
 * takes a plain value apart by bytes and hands the rest to systemColorIndex, whose number
 * systemColor then looks up in the application's palette. The name table and the switch are both
 * addressed by that number, so their order and SystemColorCount have to change together. The
 * palette is read anew on each call, so a colour obtained earlier does not follow a palette
 * change.
 */
#include "systemcolors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace Runtime {
namespace {

// The position is the colour's number. An entry too many does not compile, but one too few would
// silently leave a null pointer at the end.
constexpr std::array<const char *, SystemColorCount> Names = {
    "COLOR_SCROLLBAR",     "COLOR_BACKGROUND",    "COLOR_ACTIVECAPTION",     "COLOR_INACTIVECAPTION",
    "COLOR_MENU",          "COLOR_WINDOW",        "COLOR_WINDOWFRAME",       "COLOR_MENUTEXT",
    "COLOR_WINDOWTEXT",    "COLOR_CAPTIONTEXT",   "COLOR_ACTIVEBORDER",      "COLOR_INACTIVEBORDER",
    "COLOR_APPWORKSPACE",  "COLOR_HIGHLIGHT",     "COLOR_HIGHLIGHTTEXT",     "COLOR_BTNFACE",
    "COLOR_BTNSHADOW",     "COLOR_GRAYTEXT",      "COLOR_BTNTEXT",           "COLOR_INACTIVECAPTIONTEXT",
    "COLOR_BTNHIGHLIGHT",  "COLOR_3DDKSHADOW",    "COLOR_3DLIGHT",           "COLOR_INFOTEXT",
    "COLOR_INFOBK",
};

} // namespace

QLatin1String systemColorName(int index)
{
    if (index < 0 || index >= SystemColorCount)
        return QLatin1String();
    return QLatin1String(Names[size_t(index)]);
}

std::optional<int> systemColorIndex(qint32 value)
{
    // Unsigned, so that the masks compare bit patterns. The top byte must be exactly 0x80 and the
    // low 24 bits a known number: 0x8000000F gives 15, while 0x80000019 holds 25, one past the
    // last, and gives nothing.
    const quint32 bits = quint32(value);
    if ((bits & 0xFF000000u) != quint32(SystemColorMark) || (bits & 0x00FFFFFFu) >= quint32(SystemColorCount))
        return std::nullopt;
    return int(bits & 0x00FFFFFFu);
}

std::optional<QColor> systemColor(int index)
{
    if (index < 0 || index >= SystemColorCount)
        return std::nullopt;
    const QPalette palette = QGuiApplication::palette();
    // The active group applies unless a case names another, as grey text does with Disabled.
    const auto role = [&](QPalette::ColorRole r, QPalette::ColorGroup g = QPalette::Active) {
        return palette.color(g, r);
    };
    // Some numbers share a role, such as 2 and 13 with Highlight, so a number cannot be recovered
    // from its colour.
    switch (index) {
    case 0:  return role(QPalette::Mid);                                  // scroll bar
    case 1:  return role(QPalette::Dark);                                 // desktop
    case 2:  return role(QPalette::Highlight);                            // active caption
    case 3:  return role(QPalette::Highlight, QPalette::Inactive);        // inactive caption
    case 4:  return role(QPalette::Window);                               // menu
    case 5:  return role(QPalette::Base);                                 // window
    case 6:  return role(QPalette::Shadow);                               // window frame
    case 7:  return role(QPalette::WindowText);                           // menu text
    case 8:  return role(QPalette::Text);                                 // window text
    case 9:  return role(QPalette::HighlightedText);                      // caption text
    case 10: return role(QPalette::Midlight);                             // active border
    case 11: return role(QPalette::Midlight, QPalette::Inactive);         // inactive border
    case 12: return role(QPalette::Dark, QPalette::Inactive);             // application workspace
    case 13: return role(QPalette::Highlight);                            // highlight
    case 14: return role(QPalette::HighlightedText);                      // highlighted text
    case 15: return role(QPalette::Button);                               // button face
    case 16: return role(QPalette::Mid);                                  // button shadow
    case 17: return role(QPalette::Text, QPalette::Disabled);             // grey text
    case 18: return role(QPalette::ButtonText);                           // button text
    case 19: return role(QPalette::WindowText, QPalette::Inactive);       // inactive caption text
    case 20: return role(QPalette::Light);                                // button highlight
    case 21: return role(QPalette::Shadow);                               // 3D dark shadow
    case 22: return role(QPalette::Midlight);                             // 3D light
    case 23: return role(QPalette::ToolTipText);                          // tooltip text
    case 24: return role(QPalette::ToolTipBase);                          // tooltip background
    }
    // Reached only if SystemColorCount grows without a case for the new number.
    return std::nullopt;
}

std::optional<QColor> colorFromValue(qint32 value)
{
    // The byte order is the reverse of QRgb's: 33023 is 0x0080FF, which gives red 255, green 128
    // and blue 0.
    if (value >= 0 && value <= 0xFFFFFF)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    if (const std::optional<int> index = systemColorIndex(value))
        return systemColor(*index);
    // Left over are values such as 16777216, one above white, or -1, whose top byte is not the
    // mark.
    return std::nullopt;
}

qint32 valueFromColor(const QColor &color)
{
    // Alpha is dropped, and the result stays within 0 to 16777215, so a system colour that went
    // through QColor comes back as a plain value without its mark. Red 255, green 128, blue 0
    // gives 255 + 128 * 256 = 33023.
    const QRgb rgb = color.rgb();
    return qint32(qRed(rgb)) | qint32(qGreen(rgb)) << 8 | qint32(qBlue(rgb)) << 16;
}

} // namespace Runtime
