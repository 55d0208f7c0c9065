#include "qtdialogplatform.h"
#include "records_font.h"

#include "codepage.h"
#include "conversions.h"
#include "twips.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace dlgapi {
namespace {

constexpr double DialogSmallestSize = 1;
constexpr double DialogLargestSize = 512;

// The sizes a CF_LIMITSIZE call allows; a bound of 0 or less is no bound.
struct SizeLimits
{
    std::optional<double> min;
    std::optional<double> max;

    double clamp(double points) const
    {
        if (min && points < *min)
            points = *min;
        if (max && points > *max)
            points = *max;
        return points;
    }
};

double pointsFromPixels(double pixels, float twipsPerPixel)
{
    return pixels * double(twipsPerPixel) / 20.0;
}

std::optional<qint32> heightFromPoints(double points, float twipsPerPixel)
{
    const double t = 20.0 / double(twipsPerPixel);
    return Runtime::roundToInt32(-(points * t));
}

QString faceNameOf(const LOGFONT &logFont)
{
    const auto &bytes = logFont.lfFaceName;
    const auto end = std::find(bytes.begin(), bytes.end(), '\0');
    return Runtime::fromCodePage(QByteArrayView(bytes.data(), end - bytes.begin()));
}

// NUL-padded; a name too long for the field is cut before the character
// that would not fit whole.
void setFaceName(LOGFONT &logFont, const QString &family)
{
    const QByteArray bytes = Runtime::toCodePage(family);
    qsizetype length = std::min<qsizetype>(bytes.size(), FaceNameBytes);
    if (length < bytes.size()) {
        while (length > 0 && (quint8(bytes[length]) & 0xC0) == 0x80)
            --length;
    }
    logFont.lfFaceName.fill('\0');
    std::copy_n(bytes.constData(), length, logFont.lfFaceName.begin());
}

QFont::Weight weightOf(qint32 lfWeight)
{
    // 0 is "any weight": the regular one.
    return lfWeight <= 0 ? QFont::Normal : QFont::Weight(std::min(lfWeight, 1000));
}

// The size the dialog opens with, in points; 0 when the record gives none.
double initialPoints(const CHOOSEFONT &record, const LOGFONT &logFont, float twipsPerPixel)
{
    const double fromTenths = record.iPointSize / 10.0;
    if (logFont.lfHeight == 0)
        return std::max(fromTenths, 0.0);
    // The height is in whole pixels: a 10-point font asks for 13, which read
    // back alone would open the dialog at 9.75 points. The caller's own size
    // wins whenever it names that same height.
    const double pixels = std::abs(double(logFont.lfHeight));
    if (record.iPointSize > 0) {
        const std::optional<qint32> height = heightFromPoints(fromTenths, twipsPerPixel);
        if (height && std::abs(double(*height)) == pixels)
            return fromTenths;
    }
    return pointsFromPixels(pixels, twipsPerPixel);
}

} // namespace

// Qt's font dialog differs from the classic one in what it offers:
// - It lists the system's fonts whatever CF_SCREENFONTS, CF_PRINTERFONTS
//   and hDC say.
// - It has no colour box: rgbColors comes back as it went in.
// - Its effect boxes (underline, strikeout) are always there; without
//   CF_EFFECTS what the user ticks there is ignored and the record's own
//   underline and strikeout come back.
// - It cannot limit its size list: with CF_LIMITSIZE the size it opens with
//   and the size it returns are clamped to nSizeMin..nSizeMax, where a bound
//   of 0 is no bound.
// - It offers whole points from 1 to 512 only: a fractional size that the
//   user left alone comes back unchanged.
qint32 QtDialogPlatform::ChooseFont(CHOOSEFONT &record)
{
    m_extendedError = 0;
    if (record.lStructSize != ChooseFontRecordSize) {
        m_extendedError = CDERR_STRUCTSIZE;
        return 0;
    }
    if (!applicationReady(m_extendedError))
        return 0;
    if (!record.lpLogFont) {
        m_extendedError = CDERR_INITIALIZATION;
        return 0;
    }
    LOGFONT &logFont = *record.lpLogFont;

    SizeLimits limits;
    if (record.Flags & CF_LIMITSIZE) {
        if (record.nSizeMin > 0)
            limits.min = record.nSizeMin;
        if (record.nSizeMax > 0)
            limits.max = record.nSizeMax;
        if (limits.min && limits.max && *limits.max < *limits.min) {
            m_extendedError = CFERR_MAXLESSTHANMIN;
            return 0;
        }
    }

    const float twipsPerPixel = Runtime::twipsPerPixelY();
    QFont initial;
    double startPoints = initial.pointSizeF();
    if (record.Flags & CF_INITTOLOGFONTSTRUCT) {
        const QString family = faceNameOf(logFont);
        if (!family.isEmpty())
            initial.setFamily(family);
        if (const double points = initialPoints(record, logFont, twipsPerPixel); points > 0)
            startPoints = points;
        initial.setWeight(weightOf(logFont.lfWeight));
        initial.setItalic(logFont.lfItalic != 0);
        initial.setUnderline(logFont.lfUnderline != 0);
        initial.setStrikeOut(logFont.lfStrikeOut != 0);
    }
    // The dialog's size box takes whole points from 1 to 512; a size outside
    // that opens at the nearest end and comes back as the user leaves it.
    startPoints = limits.clamp(startPoints);
    const bool shownAsIs = startPoints >= DialogSmallestSize && startPoints <= DialogLargestSize;
    if (startPoints > 0)
        initial.setPointSizeF(std::clamp(startPoints, DialogSmallestSize, DialogLargestSize));
    const int shownPoints = initial.pointSize();
    // The dialog looks the style up by its generic name ("Normal", "Bold");
    // in a family whose regular face is called "Book" it finds none and
    // falls back to the family's first style, which may be an oblique one.
    // The style the font engine matches for the request is named instead.
    const QString matchedStyle = QFontInfo(initial).styleName();
    if (QFontDatabase::styles(initial.family()).contains(matchedStyle))
        initial.setStyleName(matchedStyle);

    ModalDialog<QFontDialog> dialog(windowFromHandle(record.hwndOwner));
    // As the file dialog: Qt's own, which speaks our language everywhere.
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setCurrentFont(initial);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const QFont chosen = dialog->selectedFont();

    double points = chosen.pointSizeF();
    if (points <= 0 && chosen.pixelSize() > 0)
        points = pointsFromPixels(chosen.pixelSize(), twipsPerPixel);
    if (points <= 0)
        points = shownPoints;
    if (shownAsIs && chosen.pointSize() == shownPoints)
        points = startPoints;
    points = limits.clamp(points);

    if (points > 0) {
        logFont.lfHeight = heightFromPoints(points, twipsPerPixel).value_or(logFont.lfHeight);
        record.iPointSize = Runtime::roundToInt32(points * 10).value_or(record.iPointSize);
    }
    logFont.lfWeight = chosen.weight();
    logFont.lfItalic = chosen.italic() ? 255 : 0;
    if (record.Flags & CF_EFFECTS) {
        logFont.lfUnderline = chosen.underline() ? 255 : 0;
        logFont.lfStrikeOut = chosen.strikeOut() ? 255 : 0;
    }
    setFaceName(logFont, chosen.family());

    const bool bold = chosen.weight() >= QFont::DemiBold;
    record.nFontType = bold ? BOLD_FONTTYPE : 0;
    if (chosen.italic())
        record.nFontType |= ITALIC_FONTTYPE;
    if (!bold && !chosen.italic())
        record.nFontType |= REGULAR_FONTTYPE;
    return 1;
}

} // namespace dlgapi
