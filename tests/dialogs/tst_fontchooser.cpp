#include "commondialog.h"
#include "fakedialogplatform.h"
#include "fontdisp.h"

#include "runtimeerror.h"
#include "twips.h"

#include <QTest>

#include <limits>

using namespace dlgapi;

struct CommonDialogTestAccess
{
    static void StringToByteArray(QByteArray &bytes, QString &text) { CommonDialog::StringToByteArray(bytes, text); }
    static QString ByteArrayToString(const QByteArray &bytes) { return CommonDialog::ByteArrayToString(bytes); }
    static bool IsArrayEmpty(const QByteArray &bytes) { return CommonDialog::IsArrayEmpty(bytes); }
};

namespace {

QString hex(quint32 value) { return QStringLiteral("0x%1").arg(value, 0, 16); }

QByteArray faceBytes(const LOGFONT &logFont) { return QByteArray(logFont.lfFaceName.data(), FaceNameBytes); }

// 33 bytes: `name` in the code page, then NULs.
QByteArray padded(const QByteArray &name)
{
    QByteArray bytes = name.left(FaceNameBytes);
    bytes.append(QByteArray(FaceNameBytes - bytes.size(), '\0'));
    return bytes;
}

Currency points(double value) { return *Currency::fromDouble(value); }

// A font object that answers from plain fields and logs every property
// write, with its value as written, in order.
class RecordingFont final : public IFontDisp
{
public:
    QString name = QStringLiteral("Arial");
    Currency size = points(10);
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    qint16 weight = 400;
    QStringList writes;

    QString Name() const override { return name; }
    void setName(const QString &value) override { writes << QStringLiteral("Name=") + value; }
    Currency Size() const override { return size; }
    void setSize(double value) override { writes << QStringLiteral("Size=%1").arg(value); }
    bool Bold() const override { return weight >= 600; }
    void setBold(qint32 value) override { writes << QStringLiteral("Bold=%1").arg(value); }
    bool Italic() const override { return italic; }
    void setItalic(quint8 value) override { writes << QStringLiteral("Italic=%1").arg(value); }
    bool Underline() const override { return underline; }
    void setUnderline(quint8 value) override { writes << QStringLiteral("Underline=%1").arg(value); }
    bool Strikethrough() const override { return strikethrough; }
    void setStrikethrough(quint8 value) override { writes << QStringLiteral("Strikethrough=%1").arg(value); }
    qint16 Weight() const override { return weight; }
    void setWeight(qint32 value) override { writes << QStringLiteral("Weight=%1").arg(value); }
    qint16 Charset() const override { return 0; }
    void setCharset(qint16 value) override { writes << QStringLiteral("Charset=%1").arg(value); }
};

} // namespace

// VBChooseFont over the fake dialog layer, and the byte routines it uses.
class tst_FontChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_fake.reset(); }

    void flagsAndDeviceContext_data();
    void flagsAndDeviceContext();
    void fontRecordFromFontObject_data();
    void fontRecordFromFontObject();
    void runtimeErrorsStopBeforeTheDialog_data();
    void runtimeErrorsStopBeforeTheDialog();
    void acceptedWritesOutputsInOrder();
    void acceptedFontObject_data();
    void acceptedFontObject();
    void notAcceptedWritesNothing_data();
    void notAcceptedWritesNothing();

    void stringToByteArray_data();
    void stringToByteArray();
    void cutNeverSplitsACharacter();
    void byteArrayToString_data();
    void byteArrayToString();
    void isArrayEmpty_data();
    void isArrayEmpty();

private:
    std::unique_ptr<FakeDialogPlatform::Installation> m_fake;
    // The records as the dialog received them.
    std::optional<CHOOSEFONT> m_record;
    std::optional<LOGFONT> m_logFont;
    // What the dialog does to the record before it answers; unset: nothing.
    std::function<void(CHOOSEFONT &, LOGFONT &)> m_dialogWrites;
    qint32 m_result = 0;
};

void tst_FontChooser::init()
{
    m_fake = FakeDialogPlatform::install();
    m_record.reset();
    m_logFont.reset();
    m_dialogWrites = nullptr;
    m_result = 0;
    (*m_fake)->onChooseFont = [this](CHOOSEFONT &record) {
        m_record = record;
        if (record.lpLogFont) {
            m_logFont = *record.lpLogFont;
            if (m_dialogWrites)
                m_dialogWrites(record, *record.lpLogFont);
        }
        return m_result;
    };
}

void tst_FontChooser::flagsAndDeviceContext_data()
{
    QTest::addColumn<qint32>("printerDC");
    QTest::addColumn<qint32>("flags");
    QTest::addColumn<qint32>("color");
    QTest::addColumn<qint32>("minSize");
    QTest::addColumn<qint32>("maxSize");
    QTest::addColumn<qint32>("owner");
    QTest::addColumn<quint32>("expectedFlags");
    QTest::addColumn<qint32>("expectedDC");
    QTest::addColumn<qint32>("expectedOwner");

    // The current printer's device context is 0x5150 throughout.
    QTest::newRow("defaults: screen fonts, no DC")
        << -1 << 0 << 0 << 0 << 0 << -1 << 0x41u << 0 << 0;
    QTest::newRow("printer fonts asked, no DC given: the current printer's")
        << -1 << 0x2 << 0 << 0 << 0 << -1 << 0x42u << 0x5150 << 0;
    QTest::newRow("DC 0 given: printer fonts without screen fonts")
        << 0 << 0 << 0 << 0 << 0 << -1 << 0x42u << 0 << 0;
    QTest::newRow("DC given: kept, printer fonts added, caller's screen fonts stay")
        << 0x777 << 0x1 << 0 << 0 << 0 << -1 << 0x43u << 0x777 << 0;
    QTest::newRow("colour asks for effects")
        << -1 << 0 << 0xFF << 0 << 0 << -1 << 0x141u << 0 << 0;
    QTest::newRow("black: effects only when the caller asks")
        << -1 << 0x100 << 0 << 0 << 0 << -1 << 0x141u << 0 << 0;
    QTest::newRow("smallest size only: limited with no largest")
        << -1 << 0 << 0 << 8 << 0 << -1 << 0x2041u << 0 << 0;
    QTest::newRow("largest size only")
        << -1 << 0 << 0 << 0 << 72 << -1 << 0x2041u << 0 << 0;
    QTest::newRow("hook, template and apply cleared")
        << -1 << 0x218 << 0 << 0 << 0 << -1 << 0x41u << 0 << 0;
    QTest::newRow("other caller bits stay, sign bit too")
        << -1 << qint32(0x80010000u) << 0 << 0 << 0 << -1 << 0x80010041u << 0 << 0;
    QTest::newRow("owner 0 is no owner") << -1 << 0 << 0 << 0 << 0 << 0 << 0x41u << 0 << 0;
    QTest::newRow("owner handed on") << -1 << 0 << 0 << 0 << 0 << 0x4A0001 << 0x41u << 0 << 0x4A0001;
}

void tst_FontChooser::flagsAndDeviceContext()
{
    QFETCH(qint32, printerDC);
    QFETCH(qint32, flags);
    QFETCH(qint32, color);
    QFETCH(qint32, minSize);
    QFETCH(qint32, maxSize);
    QFETCH(qint32, owner);
    QFETCH(quint32, expectedFlags);
    QFETCH(qint32, expectedDC);
    QFETCH(qint32, expectedOwner);

    (*m_fake)->printerDC = 0x5150;
    RecordingFont font;
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.PrinterDC = printerDC;
    options.flags = flags;
    options.Color = color;
    options.MinSize = minSize;
    options.MaxSize = maxSize;
    options.Owner = owner;
    QVERIFY(!dialog.VBChooseFont(&font, options));

    QVERIFY(m_record);
    QCOMPARE(m_record->lStructSize, 60u);
    QCOMPARE(hex(m_record->Flags), hex(expectedFlags));
    QCOMPARE(m_record->hDC, expectedDC);
    QCOMPARE(m_record->hwndOwner, expectedOwner);
    QCOMPARE(m_record->rgbColors, color);
    QCOMPARE(m_record->nSizeMin, minSize);
    QCOMPARE(m_record->nSizeMax, maxSize);
    QCOMPARE(m_record->nFontType, quint16(0));
    QVERIFY(!m_record->lpszStyle);
    QCOMPARE(m_record->lpfnHook, 0);
    QCOMPARE(m_record->lpTemplateName, 0);
    QCOMPARE(m_record->hInstance, 0);
    QCOMPARE(m_record->lCustData, 0);
    // Written back before the dialog, so a cancel leaves them so.
    QCOMPARE(hex(quint32(options.flags)), hex(expectedFlags));
    QCOMPARE(options.PrinterDC, expectedDC);
    QCOMPARE(options.Color, color);
}

void tst_FontChooser::fontRecordFromFontObject_data()
{
    QTest::addColumn<qint64>("sizeTicks");
    QTest::addColumn<qint16>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikethrough");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint32>("heightAt15");
    QTest::addColumn<qint32>("expectedTenths");
    QTest::addColumn<qint32>("expectedWeight");
    QTest::addColumn<QByteArray>("expectedStyles"); // italic, underline, strikeout
    QTest::addColumn<QByteArray>("expectedFace");

    const QString arial = QStringLiteral("Arial");
    const QByteArray plain("\x00\x00\x00", 3);
    QTest::newRow("10 points") << qint64(100000) << qint16(400) << false << false << false << arial
                               << -13 << 100 << 400 << plain << padded("Arial");
    QTest::newRow("12 points") << qint64(120000) << qint16(400) << false << false << false << arial
                               << -16 << 120 << 400 << plain << padded("Arial");
    QTest::newRow("8.25 points: tenths half to even, down") << qint64(82500) << qint16(400) << false << false << false << arial
                                                            << -11 << 82 << 400 << plain << padded("Arial");
    QTest::newRow("8.35 points: tenths half to even, up") << qint64(83500) << qint16(400) << false << false << false << arial
                                                          << -11 << 84 << 400 << plain << padded("Arial");
    QTest::newRow("italic is 255") << qint64(100000) << qint16(400) << true << false << false << arial
                                   << -13 << 100 << 400 << QByteArray("\xFF\x00\x00", 3) << padded("Arial");
    QTest::newRow("underline and strikeout are 255") << qint64(100000) << qint16(400) << false << true << true << arial
                                                     << -13 << 100 << 400 << QByteArray("\x00\xFF\xFF", 3) << padded("Arial");
    QTest::newRow("weight taken as it is") << qint64(100000) << qint16(700) << false << false << false << arial
                                           << -13 << 100 << 700 << plain << padded("Arial");
    QTest::newRow("weight sign-extended") << qint64(100000) << qint16(-2) << false << false << false << arial
                                          << -13 << 100 << -2 << plain << padded("Arial");

    const QString longName = QStringLiteral("Uma fonte de nome muito mais longo que o campo");
    QTest::newRow("long name cut to 33 bytes") << qint64(100000) << qint16(400) << false << false << false << longName
                                               << -13 << 100 << 400 << plain << longName.toUtf8().left(33);
    const QString exact = QString(33, u'N');
    QTest::newRow("33-byte name fills the field, no NUL") << qint64(100000) << qint16(400) << false << false << false << exact
                                                           << -13 << 100 << 400 << plain << exact.toUtf8();
    // 32 ASCII bytes, then "ç" (2 bytes) would end at byte 34.
    const QString accented = QString(32, u'a') + QStringLiteral("çb");
    QTest::newRow("character straddling byte 33 left out whole") << qint64(100000) << qint16(400) << false << false << false << accented
                                                                 << -13 << 100 << 400 << plain << padded(QByteArray(32, 'a'));
    QTest::newRow("empty name: all NULs") << qint64(100000) << qint16(400) << false << false << false << QString()
                                          << -13 << 100 << 400 << plain << padded({});
}

void tst_FontChooser::fontRecordFromFontObject()
{
    QFETCH(qint64, sizeTicks);
    QFETCH(qint16, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(bool, strikethrough);
    QFETCH(QString, name);
    QFETCH(qint32, heightAt15);
    QFETCH(qint32, expectedTenths);
    QFETCH(qint32, expectedWeight);
    QFETCH(QByteArray, expectedStyles);
    QFETCH(QByteArray, expectedFace);

    RecordingFont font;
    font.size = Currency{ sizeTicks };
    font.weight = weight;
    font.italic = italic;
    font.underline = underline;
    font.strikethrough = strikethrough;
    font.name = name;
    CommonDialog dialog;
    QVERIFY(!dialog.VBChooseFont(&font));

    QVERIFY(m_logFont);
    const float twips = Runtime::twipsPerPixelY();
    if (twips == 15.0f)
        QCOMPARE(m_logFont->lfHeight, heightAt15);
    else // a screen of another resolution: the same computation at its value
        QCOMPARE(m_logFont->lfHeight, *logFontHeight(font.size, twips));
    QCOMPARE(m_record->iPointSize, expectedTenths);
    QCOMPARE(m_logFont->lfWeight, expectedWeight);
    const char styleBytes[] = { char(m_logFont->lfItalic), char(m_logFont->lfUnderline), char(m_logFont->lfStrikeOut) };
    const QByteArray styles(styleBytes, 3);
    QCOMPARE(styles.toHex(), expectedStyles.toHex());
    QCOMPARE(faceBytes(*m_logFont).toHex(), expectedFace.leftJustified(FaceNameBytes, '\0').toHex());
    QCOMPARE(m_logFont->lfWidth, 0);
    QCOMPARE(m_logFont->lfCharSet, quint8(0));
    QCOMPARE(font.writes, QStringList());
}

void tst_FontChooser::runtimeErrorsStopBeforeTheDialog_data()
{
    QTest::addColumn<bool>("noFont");
    QTest::addColumn<qint64>("sizeTicks");
    QTest::addColumn<qint32>("expectedNumber");

    QTest::newRow("no font object") << true << qint64(0) << Runtime::ErrObjectNotSet;
    QTest::newRow("height beyond 32 bits") << false << qint64(2'000'000'000) * Currency::Scale << Runtime::ErrOverflow;
    QTest::newRow("tenths beyond 32 bits, height fits") << false << qint64(300'000'000) * Currency::Scale << Runtime::ErrOverflow;
    QTest::newRow("largest size") << false << std::numeric_limits<qint64>::max() << Runtime::ErrOverflow;
    QTest::newRow("most negative size") << false << std::numeric_limits<qint64>::min() << Runtime::ErrOverflow;
}

void tst_FontChooser::runtimeErrorsStopBeforeTheDialog()
{
    QFETCH(bool, noFont);
    QFETCH(qint64, sizeTicks);
    QFETCH(qint32, expectedNumber);

    RecordingFont font;
    font.size = Currency{ sizeTicks };
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.flags = 0x8; // a hook bit, cleared before the failing step
    (*m_fake)->extendedError = 0x1234;
    qint32 number = 0;
    try {
        dialog.VBChooseFont(noFont ? nullptr : &font, options);
    } catch (const Runtime::RuntimeError &error) {
        number = error.number();
        QVERIFY(!error.description().isEmpty());
    }
    QCOMPARE(number, expectedNumber);
    QCOMPARE((*m_fake)->fontCalls, 0);
    QCOMPARE(dialog.APIReturn(), 0);
    QCOMPARE(dialog.ExtendedError(), 0);
    QCOMPARE(hex(quint32(options.flags)), hex(0x41));
    QCOMPARE(options.PrinterDC, 0);
    QCOMPARE(font.writes, QStringList());
}

void tst_FontChooser::acceptedWritesOutputsInOrder()
{
    m_dialogWrites = [](CHOOSEFONT &record, LOGFONT &logFont) {
        record.Flags = 0x10141;
        record.rgbColors = 0x00FF00;
        record.iPointSize = 95;
        record.nFontType = BOLD_FONTTYPE | ITALIC_FONTTYPE;
        logFont.lfItalic = 255;
        logFont.lfUnderline = 1;
        logFont.lfStrikeOut = 0;
        logFont.lfWeight = 500;
        logFont.lfFaceName.fill('\0');
        const QByteArray face("Liberation Sans");
        std::copy(face.begin(), face.end(), logFont.lfFaceName.begin());
    };

    RecordingFont font;
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.Color = 0xFF;
    (*m_fake)->extendedError = CFERR_MAXLESSTHANMIN;
    QVERIFY(!dialog.VBChooseFont(&font, options)); // leaves an extended error behind
    QCOMPARE(dialog.ExtendedError(), CFERR_MAXLESSTHANMIN);
    font.writes.clear();
    m_result = 1;
    QVERIFY(dialog.VBChooseFont(&font, options));

    const QStringList expected{
        QStringLiteral("Bold=256"), QStringLiteral("Italic=255"), QStringLiteral("Strikethrough=0"),
        QStringLiteral("Underline=1"), QStringLiteral("Weight=500"), QStringLiteral("Size=9.5"),
        QStringLiteral("Name=Liberation Sans"),
    };
    QCOMPARE(font.writes, expected);
    QCOMPARE(hex(quint32(options.flags)), hex(0x10141));
    QCOMPARE(options.Color, 0x00FF00);
    QCOMPARE(dialog.APIReturn(), 1);
    QCOMPARE(dialog.ExtendedError(), 0);
}

void tst_FontChooser::acceptedFontObject_data()
{
    QTest::addColumn<quint16>("fontType");
    QTest::addColumn<qint32>("dialogWeight");
    QTest::addColumn<qint32>("dialogTenths");
    QTest::addColumn<QByteArray>("dialogFace"); // written over the first bytes only
    QTest::addColumn<bool>("expectedBold");
    QTest::addColumn<qint16>("expectedWeight");
    QTest::addColumn<qint64>("expectedSizeTicks");
    QTest::addColumn<QString>("expectedName");

    const QByteArray dejavu("DejaVu Serif\0", 13);
    QTest::newRow("bold type and bold weight") << BOLD_FONTTYPE << 700 << 120 << dejavu
                                               << true << qint16(700) << qint64(120000) << "DejaVu Serif";
    QTest::newRow("bold type, regular weight: weight decides") << BOLD_FONTTYPE << 400 << 120 << dejavu
                                                                << false << qint16(400) << qint64(120000) << "DejaVu Serif";
    QTest::newRow("regular type, semi-bold weight: weight decides") << REGULAR_FONTTYPE << 600 << 120 << dejavu
                                                                     << true << qint16(600) << qint64(120000) << "DejaVu Serif";
    QTest::newRow("95 tenths give 9.5 points") << quint16(0) << 400 << 95 << dejavu
                                               << false << qint16(400) << qint64(95000) << "DejaVu Serif";
    // The caller's name was longer: its tail is still in the record after the NUL.
    QTest::newRow("tail after the NUL dropped") << quint16(0) << 400 << 100 << QByteArray("Sans\0", 5)
                                                << false << qint16(400) << qint64(100000) << "Sans";
    QTest::newRow("name without NUL kept whole") << quint16(0) << 400 << 100 << QByteArray(33, 'N')
                                                 << false << qint16(400) << qint64(100000) << QString(33, u'N');
    QTest::newRow("half a character at the end replaced") << quint16(0) << 400 << 100 << QByteArray(32, 'a') + "\xC3"
                                                          << false << qint16(400) << qint64(100000)
                                                          << QString(32, u'a') + QChar(QChar::ReplacementCharacter);
}

void tst_FontChooser::acceptedFontObject()
{
    QFETCH(quint16, fontType);
    QFETCH(qint32, dialogWeight);
    QFETCH(qint32, dialogTenths);
    QFETCH(QByteArray, dialogFace);
    QFETCH(bool, expectedBold);
    QFETCH(qint16, expectedWeight);
    QFETCH(qint64, expectedSizeTicks);
    QFETCH(QString, expectedName);

    m_result = 1;
    m_dialogWrites = [&](CHOOSEFONT &record, LOGFONT &logFont) {
        record.nFontType = fontType;
        record.iPointSize = dialogTenths;
        logFont.lfWeight = dialogWeight;
        logFont.lfItalic = 1;
        logFont.lfUnderline = 255;
        logFont.lfStrikeOut = 0;
        std::copy(dialogFace.begin(), dialogFace.end(), logFont.lfFaceName.begin());
    };

    QFont initial(QStringLiteral("Uma fonte de nome muito mais longo que o campo"));
    initial.setPointSize(10);
    initial.setStrikeOut(true);
    StdFont font(initial);
    CommonDialog dialog;
    QVERIFY(dialog.VBChooseFont(&font));

    QCOMPARE(font.Bold(), expectedBold);
    QCOMPARE(font.Weight(), expectedWeight);
    QCOMPARE(font.Size().ticks, expectedSizeTicks);
    QCOMPARE(font.Name(), expectedName);
    const QFont result = font.font();
    QCOMPARE(result.family(), expectedName);
    QCOMPARE(result.pointSizeF(), expectedSizeTicks / 10000.0);
    QCOMPARE(int(result.weight()), int(expectedWeight));
    QVERIFY(result.italic());
    QVERIFY(result.underline());
    QVERIFY(!result.strikeOut());
}

void tst_FontChooser::notAcceptedWritesNothing_data()
{
    QTest::addColumn<qint32>("result");
    QTest::addColumn<qint32>("extendedError");

    QTest::newRow("cancel") << 0 << 0;
    QTest::newRow("failure") << 0 << CDERR_DIALOGFAILURE;
    QTest::newRow("result other than 0 or 1") << 2 << CFERR_NOFONTS;
}

void tst_FontChooser::notAcceptedWritesNothing()
{
    QFETCH(qint32, result);
    QFETCH(qint32, extendedError);

    m_result = result;
    (*m_fake)->extendedError = extendedError;
    // A dialog that scribbles on the records and then gives up.
    m_dialogWrites = [](CHOOSEFONT &record, LOGFONT &logFont) {
        record.Flags = 0xFFFF;
        record.rgbColors = 0x123456;
        record.iPointSize = 500;
        record.nFontType = BOLD_FONTTYPE;
        logFont.lfItalic = 255;
        logFont.lfFaceName.fill('X');
    };

    RecordingFont font;
    CommonDialog dialog;
    CommonDialog::ChooseFontOptions options;
    options.Color = 0xFF;
    QVERIFY(!dialog.VBChooseFont(&font, options));
    QCOMPARE(font.writes, QStringList());
    QCOMPARE(options.Color, 0xFF);
    QCOMPARE(hex(quint32(options.flags)), hex(0x141));
    QCOMPARE(dialog.APIReturn(), result);
    QCOMPARE(dialog.ExtendedError(), extendedError);
}

void tst_FontChooser::stringToByteArray_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expectedBytes");
    QTest::addColumn<QString>("expectedText");

    const QString nul(1, QChar(u'\0'));
    QTest::newRow("empty array takes the whole text") << QByteArray() << "Arial" << QByteArray("Arial") << "Arial";
    QTest::newRow("empty array, multi-byte text") << QByteArray() << "Ação" << QByteArray("A\xC3\xA7\xC3\xA3o") << "Ação";
    QTest::newRow("empty array, empty text") << QByteArray() << "" << QByteArray() << "";
    QTest::newRow("short text padded with NULs") << QByteArray(6, 'z') << "Ab" << QByteArray("Ab\0\0\0\0", 6)
                                                 << QStringLiteral("Ab") + nul + nul + nul + nul;
    QTest::newRow("text that fits exactly") << QByteArray(5, 'z') << "Arial" << QByteArray("Arial") << "Arial";
    QTest::newRow("long text cut, text itself kept") << QByteArray(4, 'z') << "Arial" << QByteArray("Aria") << "Arial";
    QTest::newRow("two-byte character straddling the end") << QByteArray(4, 'z') << "Abcç" << QByteArray("Abc\0", 4) << "Abcç";
    QTest::newRow("four-byte character straddling the end") << QByteArray(3, 'z') << QString::fromUtf8("A\xF0\x9F\x98\x80")
                                                             << QByteArray("A\0\0", 3) << QString::fromUtf8("A\xF0\x9F\x98\x80");
    // Padding counts characters; the padded text needs more bytes than that.
    QTest::newRow("padding counts characters, not bytes") << QByteArray(4, 'z') << "ç" << QByteArray("\xC3\xA7\0\0", 4)
                                                          << QStringLiteral("ç") + nul + nul + nul;
    QTest::newRow("unpaired surrogate comes back replaced") << QByteArray(3, 'z') << QString(1, QChar(0xD800))
                                                            << QByteArray("?\0\0", 3) << QStringLiteral("?") + nul + nul;
}

void tst_FontChooser::stringToByteArray()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, expectedBytes);
    QFETCH(QString, expectedText);

    CommonDialogTestAccess::StringToByteArray(bytes, text);
    QCOMPARE(bytes.toHex(' '), expectedBytes.toHex(' '));
    QCOMPARE(text, expectedText);
}

void tst_FontChooser::cutNeverSplitsACharacter()
{
    // One-, two-, three- and four-byte characters in turn.
    const QString text = QString::fromUtf8("aç€\xF0\x9F\x98\x80" "bã€\xF0\x9F\x8E\xA8" "c");
    const QByteArray whole = text.toUtf8();
    for (qsizetype n = 1; n <= whole.size() + 2; ++n) {
        QByteArray bytes(n, 'z');
        QString copy = text;
        CommonDialogTestAccess::StringToByteArray(bytes, copy);
        QCOMPARE(bytes.size(), n);
        const qsizetype used = bytes.indexOf('\0') < 0 ? n : bytes.indexOf('\0');
        const QByteArray kept = bytes.left(used);
        QVERIFY2(whole.startsWith(kept), qPrintable(QStringLiteral("n=%1").arg(n)));
        QVERIFY2(used == whole.size() || used > n - 4, qPrintable(QStringLiteral("n=%1 kept %2").arg(n).arg(used)));
        QVERIFY2(!QString::fromUtf8(kept).contains(QChar(QChar::ReplacementCharacter)),
                 qPrintable(QStringLiteral("n=%1: %2").arg(n).arg(QString::fromLatin1(kept.toHex(' ')))));
        QVERIFY2(bytes.mid(used).count('\0') == n - used, qPrintable(QStringLiteral("n=%1").arg(n)));
    }
}

void tst_FontChooser::byteArrayToString_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("NULs kept as characters") << QByteArray("Ab\0c\0", 5) << QString::fromUtf16(u"Ab\0c\0", 5);
    QTest::newRow("multi-byte characters") << QByteArray("A\xC3\xA7\xC3\xA3o") << "Ação";
    QTest::newRow("byte the code page cannot read replaced") << QByteArray("a\xFF" "b") << QString::fromUtf16(u"a\uFFFDb");
}

void tst_FontChooser::byteArrayToString()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(CommonDialogTestAccess::ByteArrayToString(bytes), expected);
}

void tst_FontChooser::isArrayEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("expected");

    QTest::newRow("null array") << QByteArray() << true;
    QTest::newRow("empty array") << QByteArray("") << true;
    QTest::newRow("one NUL byte") << QByteArray(1, '\0') << false;
    QTest::newRow("text") << QByteArray("Arial") << false;
}

void tst_FontChooser::isArrayEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, expected);
    QCOMPARE(CommonDialogTestAccess::IsArrayEmpty(bytes), expected);
}

QTEST_MAIN(tst_FontChooser)
#include "tst_fontchooser.moc"
