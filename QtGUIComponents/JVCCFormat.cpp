#include "QtGUIComponents/JVCCFormat.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/ValueUnits.h"

#include <QtQml/qqml.h>

#include <cmath>
#include <utility>

namespace
{
using namespace nValueUnits;

// Places outside the enumeration leave the number as it is; its text still gets a sane number of
// digits, so that a stray setting can neither ask the writer for its default nor for megabytes.
constexpr int kMostWrittenPlaces = 17;

QString Fixed(double number, int places)
{
    return QString::number(number, 'f', qBound(0, places, kMostWrittenPlaces));
}

double PowerOfTen(int places)
{
    static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    return kPowers[places];
}

bool InRoundingRange(int places)
{
    return places >= 0 && places <= 4;
}

// Through a 64-bit integer, so that -0.04 truncates to a 0 without a sign. A number beyond the
// integer's range (or not a number) is already whole at double precision and stays as it is.
bool FitsInInteger(double number)
{
    return std::fabs(number) < 9.2e18;
}

double TruncateToPlaces(int places, double number)
{
    if (!InRoundingRange(places))
    {
        return number;
    }
    const double scaled = number * PowerOfTen(places);
    return FitsInInteger(scaled) ? double(qint64(scaled)) / PowerOfTen(places) : number;
}

double RoundToPlaces(int places, double number)
{
    if (!InRoundingRange(places))
    {
        return number;
    }
    const double scaled = number * PowerOfTen(places);
    if (!FitsInInteger(scaled))
    {
        return number;
    }
    const double rounded = scaled < 0 ? std::ceil(scaled - 0.5) : std::floor(scaled + 0.5);
    return double(qint64(rounded)) / PowerOfTen(places);
}

struct sArguments
{
    UWORD mValue;
    double mExponent;
    int mPlaces;
    bool mCompressUnits;
};

struct sTexts
{
    QString mValue;
    QString mUnits;
};

struct sTypeRule;
typedef void (*tFormatter)(const sArguments& arguments, const sTypeRule& rule, sTexts& texts);

// One format type: its formatter, its units and, for the linear types, the value's offset and
// factor (integer types: value * factor + offset; quotients: (value + offset) / factor); for the
// gains, the text of off and the band that reads as 0 dB.
struct sTypeRule
{
    tFormatter mFormat;
    eUnit mUnit;
    SLONG mOffset;
    SLONG mFactor;
    const char* mOffText = nullptr;
    SWORD mZeroBand = -1; // none
};

void FormatInteger(const sArguments& arguments, const sTypeRule& rule, sTexts& texts)
{
    texts.mValue = QString::number(qint64(arguments.mValue) * rule.mFactor + rule.mOffset);
    texts.mUnits = UnitsText(rule.mUnit, arguments.mCompressUnits);
}

// The quotient is taken in double: a float would blur the last places of the larger words.
double Quotient(const sArguments& arguments, const sTypeRule& rule)
{
    return double(SLONG(arguments.mValue) + rule.mOffset) / double(rule.mFactor);
}

void FormatQuotient(const sArguments& arguments, const sTypeRule& rule, sTexts& texts)
{
    texts.mValue = Fixed(Quotient(arguments, rule), arguments.mPlaces);
    texts.mUnits = UnitsText(rule.mUnit, arguments.mCompressUnits);
}

void FormatTruncatedQuotient(const sArguments& arguments, const sTypeRule& rule, sTexts& texts)
{
    texts.mValue = Fixed(TruncateToPlaces(arguments.mPlaces, Quotient(arguments, rule)), arguments.mPlaces);
    texts.mUnits = UnitsText(rule.mUnit, arguments.mCompressUnits);
}

// The single-precision steps are the display's own; the result widens to double before it is
// truncated, so the truncation sees the float's exact value: 68.0f stays 68.0, and 1 C, which
// is 33.79999924f, reads 33.7.
void FormatFahrenheit(const sArguments& arguments, const sTypeRule& rule, sTexts& texts)
{
    const float scaled = float(Quotient(arguments, rule) * 1.8);
    const float fahrenheit = scaled + 32.0f;
    texts.mValue = Fixed(TruncateToPlaces(arguments.mPlaces, double(fahrenheit)), arguments.mPlaces);
    texts.mUnits = UnitsText(rule.mUnit, arguments.mCompressUnits);
}

void FormatHex(const sArguments& arguments, const sTypeRule& rule, sTexts& texts)
{
    texts.mValue = QStringLiteral("0x%1").arg(arguments.mValue, 4, 16, QLatin1Char('0'));
    if (rule.mFactor == 16)
    {
        texts.mValue += QLatin1Char('0');
    }
    texts.mUnits = QString();
}

// Gains: the word's engine gain in 1/256 dB, truncated to the places in dB.
QString GainText(SWORD gain, int places)
{
    return Fixed(TruncateToPlaces(places, double(gain) / 256.0), places);
}

// Off (the word 0) reads as the rule's off text; a gain within the rule's band around 0 dB (in
// 1/256 dB, inclusive) reads as 0, so that a fader left near unity can show 0.
void FormatGain(const sArguments& arguments, const sTypeRule& rule, sTexts& texts)
{
    const SWORD gain = UWORDToGain(arguments.mValue);
    const bool nearZero = gain >= -rule.mZeroBand && gain <= rule.mZeroBand;
    texts.mValue =
        arguments.mValue == 0 ? Translated(rule.mOffText) : GainText(nearZero ? SWORD(0) : gain, arguments.mPlaces);
    texts.mUnits = UnitsText(rule.mUnit, arguments.mCompressUnits);
}

// The exponent is the pad in 1/256 dB; off is not special here.
void FormatPaddedGain(const sArguments& arguments, const sTypeRule& rule, sTexts& texts)
{
    const double gain = TruncateToPlaces(arguments.mPlaces, double(UWORDToGain(arguments.mValue)) / 256.0);
    texts.mValue = Fixed(gain + arguments.mExponent / 256.0, arguments.mPlaces);
    texts.mUnits = UnitsText(rule.mUnit, arguments.mCompressUnits);
}

// Times: the unit and the places follow the word, in rows that end where the time crosses a
// power of ten.
struct sTimeRow
{
    UWORD mLast;
    double mScale;
    eUnit mUnit;
    UBYTE mPlaces;
};

constexpr sTimeRow kTimeRows[] = {
    {5957, 1e6, UNIT_MICROSECONDS, 2},   {11915, 1e6, UNIT_MICROSECONDS, 1}, {17873, 1e6, UNIT_MICROSECONDS, 0},
    {23831, 1e3, UNIT_MILLISECONDS, 2},  {29789, 1e3, UNIT_MILLISECONDS, 1}, {35746, 1e3, UNIT_MILLISECONDS, 0},
    {41704, 1.0, UNIT_SECONDS, 2},       {47662, 1.0, UNIT_SECONDS, 1},      {65535, 1.0, UNIT_SECONDS, 0},
};
constexpr sTimeRow kDoubledTimeRows[] = {
    {4164, 1e6, UNIT_MICROSECONDS, 2},   {10122, 1e6, UNIT_MICROSECONDS, 1}, {16079, 1e6, UNIT_MICROSECONDS, 0},
    {22037, 1e3, UNIT_MILLISECONDS, 2},  {27995, 1e3, UNIT_MILLISECONDS, 1}, {33953, 1e3, UNIT_MILLISECONDS, 0},
    {39911, 1.0, UNIT_SECONDS, 2},       {45869, 1.0, UNIT_SECONDS, 1},      {65535, 1.0, UNIT_SECONDS, 0},
};
constexpr size_t kTimeRowCount = sizeof(kTimeRows) / sizeof(kTimeRows[0]);
static_assert(sizeof(kDoubledTimeRows) / sizeof(kDoubledTimeRows[0]) == kTimeRowCount, "nine rows each");

// The single time's rows end at floor(k * 65536 / 11), where one decade ends.
constexpr bool RowsEndAtDecades()
{
    for (size_t row = 0; row + 1 < kTimeRowCount; ++row)
    {
        if (kTimeRows[row].mLast != (row + 1) * 65536 / 11)
        {
            return false;
        }
    }
    return true;
}
static_assert(RowsEndAtDecades(), "the time rows end where a decade ends");

void TimeTexts(double seconds, UWORD value, const sTimeRow (&rows)[kTimeRowCount], bool compressUnits, sTexts& texts)
{
    size_t row = 0;
    while (value > rows[row].mLast)
    {
        ++row;
    }
    texts.mValue = Fixed(RoundToPlaces(rows[row].mPlaces, seconds * rows[row].mScale), rows[row].mPlaces);
    texts.mUnits = UnitsText(rows[row].mUnit, compressUnits);
}

void FormatTime(const sArguments& arguments, const sTypeRule&, sTexts& texts)
{
    TimeTexts(UWORDToTime(arguments.mValue), arguments.mValue, kTimeRows, arguments.mCompressUnits, texts);
}

void FormatInvertedTime(const sArguments& arguments, const sTypeRule&, sTexts& texts)
{
    const UWORD inverted = UWORD(~arguments.mValue);
    TimeTexts(UWORDToTime(inverted), inverted, kTimeRows, arguments.mCompressUnits, texts);
}

void FormatDoubledTime(const sArguments& arguments, const sTypeRule&, sTexts& texts)
{
    TimeTexts(2.0 * UWORDToTime(arguments.mValue), arguments.mValue, kDoubledTimeRows, arguments.mCompressUnits,
              texts);
}

// Frequencies: the full form has kHz to two decimals, the compact form "k" to one.
void FrequencyTexts(double hz, bool compressUnits, bool compact, sTexts& texts)
{
    if (hz >= 1000.0)
    {
        const int places = compact ? 1 : 2;
        texts.mValue = Fixed(RoundToPlaces(places, hz / 1000.0), places);
        texts.mUnits = UnitsText(compact ? UNIT_KILO : UNIT_KILOHERTZ, compressUnits);
        return;
    }
    const int places = hz >= 100.0 ? 0 : 1;
    texts.mValue = Fixed(RoundToPlaces(places, hz), places);
    texts.mUnits = UnitsText(UNIT_HERTZ, compressUnits);
}

void FormatFrequency(const sArguments& arguments, const sTypeRule&, sTexts& texts)
{
    FrequencyTexts(UWORDToFreq(arguments.mValue), arguments.mCompressUnits, false, texts);
}

void FormatCompactFrequency(const sArguments& arguments, const sTypeRule&, sTexts& texts)
{
    FrequencyTexts(UWORDToFreq(arguments.mValue), arguments.mCompressUnits, true, texts);
}

constexpr SLONG kWordOffset = -32768;
constexpr const char* kOff = QT_TRANSLATE_NOOP("cValueInterpreterUnitsTr", "-Inf");
constexpr const char* kBelow40 = QT_TRANSLATE_NOOP("cValueInterpreterUnitsTr", "<-40");
// A fifth of a dB.
constexpr SWORD kForcedZeroBand = 51;

// By type number; every number outside the table formats as NO_UNITS.
constexpr sTypeRule kTypeRules[] = {
    {FormatInteger, UNIT_NONE, 0, 1},                       // NO_UNITS
    {FormatGain, UNIT_DECIBELS, 0, 0, kOff},                // GAIN_OFFSET_DB
    {FormatPaddedGain, UNIT_DECIBELS, 0, 0},                // PADDED_GAIN_OFFSET_DB
    {FormatGain, UNIT_DECIBELS, 0, 0, kOff, kForcedZeroBand}, // GAIN_OFFSET_DB_FORCE_ZERO
    {FormatGain, UNIT_NONE, 0, 0, kOff},                    // GAIN_OFFSET_DB_NO_UNITS
    {FormatGain, UNIT_DECIBELS, 0, 0, kBelow40},            // GAIN_OFFSET_DB_SUB_40
    {FormatTime, UNIT_NONE, 0, 0},                          // TIME_SEC
    {FormatInvertedTime, UNIT_NONE, 0, 0},                  // TIME_SEC_INVERTED
    {FormatDoubledTime, UNIT_NONE, 0, 0},                   // TIME_SEC_DOUBLED
    {FormatFrequency, UNIT_NONE, 0, 0},                     // FREQ_HZ
    {FormatCompactFrequency, UNIT_NONE, 0, 0},              // FREQ_HZ_COMPACT
    {FormatInteger, UNIT_SAMPLES, 0, 1},                    // DELAY_TIME_SAMPLES
    {FormatTruncatedQuotient, UNIT_CELSIUS, kWordOffset, 256}, // TEMP_C
    {FormatFahrenheit, UNIT_FAHRENHEIT, kWordOffset, 256},  // TEMP_F
    {FormatInteger, UNIT_NONE, 0, 2},                       // DOUBLED_VALUE
    {FormatInteger, UNIT_NONE, 0, 1},                       // DONT_INTERPRET
    {FormatTruncatedQuotient, UNIT_SECONDS, 0, 256},        // TIME_8_DOT_8_SECONDS
    {FormatQuotient, UNIT_NONE, 0, 10},                     // RAW_DIVIDED_10
    {FormatQuotient, UNIT_NONE, 0, 100},                    // RAW_DIVIDED_100
    {FormatQuotient, UNIT_NONE, 0, 1000},                   // RAW_DIVIDED_1000
    {FormatQuotient, UNIT_NONE, 0, 10000},                  // RAW_DIVIDED_10000
    {FormatInteger, UNIT_NONE, 1, 1},                       // RAW_PLUS_1
    {FormatInteger, UNIT_NONE, kWordOffset, 1},             // RAW_OFFSET
    {FormatQuotient, UNIT_NONE, kWordOffset, 10},           // RAW_OFFSET_DIVIDED_10
    {FormatQuotient, UNIT_NONE, kWordOffset, 100},          // RAW_OFFSET_DIVIDED_100
    {FormatHex, UNIT_NONE, 0, 1},                           // RAW_HEX
    {FormatHex, UNIT_NONE, 0, 16},                          // RAW_HEX_SHIFTED_1
    {FormatInteger, UNIT_NONE, 0, 1},                       // DERIVED_TYPE
    {FormatInteger, UNIT_PERCENT, 0, 1},                    // PERCENTAGE
};
static_assert(sizeof(kTypeRules) / sizeof(kTypeRules[0]) == cJVCCFormat::PERCENTAGE + 1, "a rule for every type");

sTexts Interpret(UWORD value, double exponent, int type, int places, bool compressUnits)
{
    const sTypeRule& rule = type >= 0 && type <= cJVCCFormat::PERCENTAGE ? kTypeRules[type] : kTypeRules[0];
    sTexts texts;
    rule.mFormat({value, exponent, places, compressUnits}, rule, texts);
    return texts;
}
} // namespace

cJVCCFormat::cJVCCFormat(QObject* parent) : QObject(parent)
{
}

cJVCCFormat::cJVCCFormat(eJVCCType type, eJVCCTypeDecimalPlaces places, bool compressUnits, QObject* parent)
    : QObject(parent), mType(type), mDecimalPlaces(places), mCompressUnits(compressUnits)
{
}

void cJVCCFormat::RegisterQmlTypes()
{
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<GAIN>("GAIN");
    // Once per program, however many engines the registrations are made for.
    static const int kQmlTypeId = qmlRegisterUncreatableType<cJVCCFormat>(
        "Trelon", 1, 0, "JVCCFormat",
        QStringLiteral("Import ValueInterpreter and use Interpreter.<function> instead of instantiating instances of "
                       "JVCCFormat"));
    Q_UNUSED(kQmlTypeId)
}

cValueUnitStrings cJVCCFormat::InterpretValue(UWORD value, double exponent, eJVCCType type,
                                              eJVCCTypeDecimalPlaces places, bool compressUnits)
{
    sTexts texts = Interpret(value, exponent, type, places, compressUnits);
    return cValueUnitStrings(std::move(texts.mValue), std::move(texts.mUnits));
}

void cJVCCFormat::setJvCCType(eJVCCType type)
{
    if (type != mType)
    {
        mType = type;
    }
}

void cJVCCFormat::setDecimalPlaces(eJVCCTypeDecimalPlaces places)
{
    if (places != mDecimalPlaces)
    {
        mDecimalPlaces = places;
    }
}

void cJVCCFormat::setCompressUnits(bool compress)
{
    if (compress != mCompressUnits)
    {
        mCompressUnits = compress;
    }
}

cJVCCFormat::eJVCCType cJVCCFormat::GetFormatType() const
{
    return mType;
}

QPair<QString, QString> cJVCCFormat::InterpretValue(UWORD value, double exponent) const
{
    sTexts texts = Interpret(value, exponent, mType, mDecimalPlaces, mCompressUnits);
    return qMakePair(std::move(texts.mValue), std::move(texts.mUnits));
}

QString cJVCCFormat::interpretValue(UWORD Value, double Exponent, eJVCCType Type) const
{
    return Interpret(Value, Exponent, Type, mDecimalPlaces, mCompressUnits).mValue;
}

QString cJVCCFormat::interpretUnits(UWORD Value, double Exponent, eJVCCType Type) const
{
    return Interpret(Value, Exponent, Type, mDecimalPlaces, mCompressUnits).mUnits;
}

QString cJVCCFormat::interpretValue(UWORD Value, double Exponent) const
{
    return InterpretValue(Value, Exponent).first;
}

QString cJVCCFormat::interpretUnits(UWORD Value, double Exponent) const
{
    return InterpretValue(Value, Exponent).second;
}

namespace JVCCValueInterpreter
{
double RoundAndTruncate(cJVCCFormat::eJVCCTypeDecimalPlaces places, double value)
{
    return RoundToPlaces(places, value);
}

double Truncate(cJVCCFormat::eJVCCTypeDecimalPlaces places, double value)
{
    return TruncateToPlaces(places, value);
}

cValueUnitStrings GetFrequencyStrings(double hz, bool compressUnits)
{
    sTexts texts;
    FrequencyTexts(hz, compressUnits, false, texts);
    return cValueUnitStrings(std::move(texts.mValue), std::move(texts.mUnits));
}

cValueUnitStrings GetCompactFrequencyStrings(double hz, bool compressUnits)
{
    sTexts texts;
    FrequencyTexts(hz, compressUnits, true, texts);
    return cValueUnitStrings(std::move(texts.mValue), std::move(texts.mUnits));
}

// 99.95 Hz and up is written whole, so that 99.96 does not read 100.0.
QString GetFrequencyString(double hz, bool wholeNumbers)
{
    if (hz >= 1000.0)
    {
        const int places = wholeNumbers ? 0 : 2;
        return QStringLiteral("%1k").arg(Fixed(RoundToPlaces(places, hz / 1000.0), places));
    }
    if (hz >= (wholeNumbers ? 100.0 : 99.95))
    {
        return Fixed(RoundToPlaces(0, hz), 0);
    }
    const int places = wholeNumbers ? 0 : 1;
    return Fixed(RoundToPlaces(places, hz), places);
}

QString GetOffsetGainString(UWORD value, float factor)
{
    const float gain = float(double(UWORDToGain(value)) / 256.0 * double(factor));
    const QString text = Fixed(double(gain), 0);
    return gain > 0.0f ? QLatin1Char('+') + text : text;
}
} // namespace JVCCValueInterpreter
