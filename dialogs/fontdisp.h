#pragma once

// The font object that the font chooser reads and writes: IFontDisp, an
// interface with the properties of the classic font object and their types,
// and StdFont, the implementation over a QFont.
//
// Setters may throw Runtime::RuntimeError for a value the object cannot
// take; getters never throw in StdFont, but other implementations may.

#include <QFont>
#include <QString>

#include <optional>

// A point size in fixed point with four decimals: ten-thousandths of a point.
struct Currency
{
    static constexpr qint64 Scale = 10000;

    qint64 ticks = 0;

    // The nearest Currency, halves to even; std::nullopt for NaN, infinity or
    // a value beyond the 64-bit range.
    [[nodiscard]] static std::optional<Currency> fromDouble(double value);
    [[nodiscard]] double toDouble() const { return double(ticks) / double(Scale); }

    friend constexpr bool operator==(Currency, Currency) = default;
};

class IFontDisp
{
public:
    virtual ~IFontDisp() = default;

    virtual QString Name() const = 0;
    virtual void setName(const QString &value) = 0;

    virtual Currency Size() const = 0;
    virtual void setSize(double value) = 0;

    virtual bool Bold() const = 0;
    virtual void setBold(qint32 value) = 0;        // non-zero: bold

    virtual bool Italic() const = 0;
    virtual void setItalic(quint8 value) = 0;      // non-zero: italic
    virtual bool Underline() const = 0;
    virtual void setUnderline(quint8 value) = 0;
    virtual bool Strikethrough() const = 0;
    virtual void setStrikethrough(quint8 value) = 0;

    virtual qint16 Weight() const = 0;
    virtual void setWeight(qint32 value) = 0;

    virtual qint16 Charset() const = 0;
    virtual void setCharset(qint16 value) = 0;
};

// Raised by StdFont for a size or weight it cannot take.
inline constexpr qint32 ErrInvalidPropertyValue = 380;

// The font object over a QFont. Bold and Weight are one property seen two
// ways: setting Bold sets Weight to 700 or 400, and a font counts as bold
// from weight 600 (semi-bold) up, so setting Weight decides Bold. Charset is
// kept but has no QFont counterpart.
class StdFont final : public IFontDisp
{
public:
    explicit StdFont(const QFont &font = QFont());

    [[nodiscard]] QFont font() const { return m_font; }

    QString Name() const override;
    void setName(const QString &value) override;

    // A font sized in pixels reports its size in points at the screen's
    // resolution. Sizes are kept to four decimals; 0, negative and
    // non-finite sizes are refused.
    Currency Size() const override;
    void setSize(double value) override;

    bool Bold() const override;
    void setBold(qint32 value) override;

    bool Italic() const override;
    void setItalic(quint8 value) override;
    bool Underline() const override;
    void setUnderline(quint8 value) override;
    bool Strikethrough() const override;
    void setStrikethrough(quint8 value) override;

    // 1 to 1000; 0 asks for the default weight (400); anything else is refused.
    qint16 Weight() const override;
    void setWeight(qint32 value) override;

    qint16 Charset() const override;
    void setCharset(qint16 value) override;

private:
    QFont m_font;
    qint16 m_charset = 0;
};

// The size computations of the font chooser; std::nullopt when the result
// does not fit 32 bits.
//
// The font record's height: minus the character height in pixels,
// -(size * (20 / twipsPerPixelY)) rounded to the nearest, halves to even.
[[nodiscard]] std::optional<qint32> logFontHeight(Currency size, float twipsPerPixelY);
// The size in tenths of a point, rounded to the nearest, halves to even.
[[nodiscard]] std::optional<qint32> pointSizeTenths(Currency size);
