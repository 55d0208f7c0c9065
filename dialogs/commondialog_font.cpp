#include "commondialog.h"

#include "fontdisp.h"
#include "platform/dialogplatform.h"
#include "platform/records_font.h"

#include "codepage.h"
#include "exename.h"
#include "runtimeerror.h"
#include "twips.h"

#include <algorithm>

using namespace dlgapi;

namespace {

[[noreturn]] void raiseOverflow()
{
    throw Runtime::RuntimeError(Runtime::ErrOverflow, Runtime::exeName(), QStringLiteral("Estouro"));
}

qint32 checked(std::optional<qint32> value)
{
    if (!value)
        raiseOverflow();
    return *value;
}

quint8 styleByte(bool on) { return on ? 255 : 0; }

} // namespace

bool CommonDialog::VBChooseFont(IFontDisp *CurFont, ChooseFontOptions &options)
{
    m_lastResult = 0;
    m_lastExtendedError = 0;
    DialogPlatform &platform = dialogPlatform();

    // Every adjustment lands in the caller's flags at once, so a run-time
    // error further on leaves them as far as they got.
    const auto flags = [&options] { return quint32(options.flags); };
    const auto setFlags = [&options](quint32 value) { options.flags = qint32(value); };

    if (options.PrinterDC == -1) {
        options.PrinterDC = 0;
        if (flags() & CF_PRINTERFONTS)
            options.PrinterDC = platform.currentPrinterDC();
    } else {
        setFlags(flags() | CF_PRINTERFONTS);
    }

    if (!(flags() & CF_PRINTERFONTS))
        setFlags(flags() | CF_SCREENFONTS);
    if (options.Color != 0)
        setFlags(flags() | CF_EFFECTS);
    if (options.MinSize != 0)
        setFlags(flags() | CF_LIMITSIZE);
    if (options.MaxSize != 0)
        setFlags(flags() | CF_LIMITSIZE);
    setFlags(flags() & ~(CF_APPLY | CF_ENABLETEMPLATE | CF_ENABLEHOOK));
    setFlags(flags() | CF_INITTOLOGFONTSTRUCT);

    if (!CurFont)
        throw Runtime::RuntimeError(Runtime::ErrObjectNotSet, Runtime::exeName(),
                                    QStringLiteral("A variável de objeto não foi definida"));

    LOGFONT logFont;
    const float twipsPerPixel = Runtime::twipsPerPixelY();
    logFont.lfHeight = checked(logFontHeight(CurFont->Size(), twipsPerPixel));
    logFont.lfWeight = CurFont->Weight();
    logFont.lfItalic = styleByte(CurFont->Italic());
    logFont.lfUnderline = styleByte(CurFont->Underline());
    logFont.lfStrikeOut = styleByte(CurFont->Strikethrough());
    QString name = CurFont->Name();
    QByteArray faceName(FaceNameBytes, '\0');
    StringToByteArray(faceName, name);
    std::copy_n(faceName.constData(), FaceNameBytes, logFont.lfFaceName.begin());

    CHOOSEFONT record;
    record.lStructSize = ChooseFontRecordSize;
    if (options.Owner != -1)
        record.hwndOwner = options.Owner;
    record.hDC = options.PrinterDC;
    record.lpLogFont = &logFont;
    record.iPointSize = checked(pointSizeTenths(CurFont->Size()));
    record.Flags = flags();
    record.rgbColors = options.Color;
    record.nSizeMin = options.MinSize;
    record.nSizeMax = options.MaxSize;

    m_lastResult = platform.ChooseFont(record);
    if (m_lastResult != 1) {
        m_lastExtendedError = platform.CommDlgExtendedError();
        return false;
    }

    options.flags = qint32(record.Flags);
    options.Color = record.rgbColors;
    // Weight comes after Bold: the weight the dialog chose has the last word.
    CurFont->setBold(record.nFontType & BOLD_FONTTYPE);
    CurFont->setItalic(logFont.lfItalic);
    CurFont->setStrikethrough(logFont.lfStrikeOut);
    CurFont->setUnderline(logFont.lfUnderline);
    CurFont->setWeight(logFont.lfWeight);
    CurFont->setSize(record.iPointSize / 10.0);
    // The face name ends at its NUL; what follows is padding or the tail of
    // a longer name handed in, and no part of the font's name.
    QString chosen = ByteArrayToString(QByteArray(logFont.lfFaceName.data(), FaceNameBytes));
    const qsizetype end = chosen.indexOf(QChar(u'\0'));
    if (end >= 0)
        chosen.truncate(end);
    CurFont->setName(chosen);
    return true;
}

bool CommonDialog::VBChooseFont(IFontDisp *CurFont)
{
    ChooseFontOptions options;
    return VBChooseFont(CurFont, options);
}

void CommonDialog::StringToByteArray(QByteArray &Bytes, QString &Text)
{
    if (IsArrayEmpty(Bytes)) {
        Bytes = Runtime::toCodePage(Text);
        return;
    }

    const qsizetype n = Bytes.size();
    if (Text.size() < n)
        Text.append(QString(n - Text.size(), QChar(u'\0')));
    const QByteArray converted = Runtime::toCodePage(Text);

    // A multi-byte character that would straddle the end is left out whole,
    // so the array never ends in half a character.
    qsizetype length = std::min(n, converted.size());
    if (length < converted.size()) {
        while (length > 0 && (quint8(converted[length]) & 0xC0) == 0x80)
            --length;
    }
    std::copy_n(converted.constData(), length, Bytes.data());
    std::fill(Bytes.data() + length, Bytes.data() + n, '\0');

    Text = Runtime::fromCodePage(converted);
}

QString CommonDialog::ByteArrayToString(const QByteArray &Bytes)
{
    return Runtime::fromCodePage(Bytes);
}

bool CommonDialog::IsArrayEmpty(const QByteArray &Bytes)
{
    return Bytes.isEmpty();
}
