/*
 * Turns a 16-bit parameter word into two texts, the value and its units. Each FX type has a
 * formatter function in a table indexed by type number; Interpret checks the type, calls the entry
 * and hands back both texts, and the static and member calls of cFXCCFormat wrap that one result.
 * A second table, indexed by display format, describes formatter objects that GetJVCCFormat builds
 * on first use and shares afterwards. Both tables work by position, and the static_asserts check
 * their length but not their order.
 */
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ValueUnits.h"

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using namespace nValueUnits;
using JVCCValueInterpreter::RoundAndTruncate;
using ePlaces = cJVCCFormat::eJVCCTypeDecimalPlaces;

// Interpret fills this by position from a braced list, so the member order has to stay value,
// places, compress flag.
struct sArguments
{
    UWORD mValue;
    ePlaces mPlaces;
    bool mCompressUnits;
};

// Both strings start empty, so a formatter that doesn't set mUnits produces a value without units.
struct sTexts
{
    QString mValue;
    QString mUnits;
};

typedef void (*tFormatter)(const sArguments& arguments, sTexts& texts);

// Keeps the source text and its disambiguation apart, in the order QT_TRANSLATE_NOOP3 expands to,
// so the constant can be built at compile time and translated only when a text is needed.
struct sTextKey
{
    const char* mSource;
    const char* mDisambiguation;
};
constexpr sTextKey kOff = QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "Off", "Button label");
// The word that stands for zero in the offset formats. Offsets therefore run from -32768 (word 0)
// to 32767 (word 65535).
constexpr int kCentre = 32768;

// Places above 4 are written as they come; the text still gets a sane length.
QString Fixed(double number, int places)
{
    return QString::number(number, 'f', qBound(0, places, 17));
}

QString Rounded(double number, ePlaces places)
{
    return Fixed(RoundAndTruncate(places, number), places);
}

int Offset(const sArguments& a)
{
    // Widened to int before the subtraction, so words below the centre give negative offsets
    // instead of wrapping.
    return int(a.mValue) - kCentre;
}

// Sixteenths of a step around the centre: whole steps truncated toward zero, or the fraction.
QString Sixteenths(const sArguments& a, int factor)
{
    if (a.mPlaces == cJVCCFormat::NO_DECIMAL_PLACES)
    {
        // The division comes before the factor, so a doubled offset moves in steps of two: offset
        // 31 gives 31 / 16 = 1 and then 2. With decimal places the same offset gives 31 * 0.0625 *
        // 2 = 3.875 before it is cut to length.
        return QString::number(factor * (Offset(a) / 16));
    }
    return Fixed(Offset(a) * 0.0625 * factor, a.mPlaces);
}

QString WithPlus(QString text, bool positive)
{
    // Only the plus has to be added, because a negative number already carries its minus. The
    // caller decides what counts as positive.
    return positive ? QLatin1Char('+') + text : text;
}

void FormatNull(const sArguments&, sTexts& texts)
{
    texts.mValue = QStringLiteral("Null");
}

void FormatLinearTime(const sArguments& a, sTexts& texts)
{
    texts.mValue = QString::number(a.mValue);
    texts.mUnits = UnitsText(UNIT_MILLISECONDS, a.mCompressUnits);
}

void FormatFourFigures(const sArguments& a, sTexts& texts)
{
    // Pads with zeros to at least four digits: 7 reads "0007", while 12345 keeps all five.
    texts.mValue = QStringLiteral("%1").arg(a.mValue, 4, 10, QLatin1Char('0'));
}

void FormatOffset(const sArguments& a, sTexts& texts)
{
    texts.mValue = Sixteenths(a, 1);
}

void FormatOffsetTime(const sArguments& a, sTexts& texts)
{
    // Integer division truncates toward zero, so offsets from -15 to 15 all read 0. The places are
    // not used.
    texts.mValue = QString::number(Offset(a) / 16);
    texts.mUnits = UnitsText(UNIT_MILLISECONDS, a.mCompressUnits);
}

void FormatOffsetPlus(const sArguments& a, sTexts& texts)
{
    // The plus follows the number that is shown, not the raw offset. Without decimals offset 15
    // reads "0" and 16 reads "+1"; with one decimal place offset 1 is already 0.0625 and reads
    // "+0.1".
    const bool positive = a.mPlaces == cJVCCFormat::NO_DECIMAL_PLACES ? Offset(a) >= 16 : Offset(a) * 0.0625 > 0.0;
    texts.mValue = WithPlus(Sixteenths(a, 1), positive);
}

void FormatOffsetRawPlus(const sArguments& a, sTexts& texts)
{
    const SWORD offset = SWORD(Offset(a));
    texts.mValue = WithPlus(QString::number(offset), offset > 0);
}

// 1/32 dB around the centre in half-decibel steps: the whole decibels, then ".5" or ".0" with the
// units, so that -0.5 dB keeps its sign.
void FormatHalfDecibels(const sArguments& a, sTexts& texts)
{
    const int offset = Offset(a);
    // For offsets -31 to -16 the division by 32 gives 0 and loses the sign, so "-0" is written by
    // hand. Offset -16 then reads "-0" and ".5 dB", and offset -48 reads "-1" and ".5 dB".
    texts.mValue = offset >= -31 && offset <= -16 ? QStringLiteral("-0") : QString::number(offset / 32);
    // Counts half decibels: an odd count adds the half, so offset 80 gives 80 / 16 = 5 and, with
    // 80 / 32 = 2, reads 2.5. The remainder of a negative count is -1, hence the test against 0
    // and not against 1.
    const QString half = (offset / 16) % 2 != 0 ? QStringLiteral(".5 ") : QStringLiteral(".0 ");
    // The units are requested compressed whatever the arguments say, because the half text already
    // ends in a blank.
    texts.mUnits = half + UnitsText(UNIT_DECIBELS, true);
}

void FormatTenthDecibels(const sArguments& a, sTexts& texts)
{
    // Ten words make one decibel here: word 32793 is offset 25 and reads 2.5 with one place.
    texts.mValue = Fixed(Offset(a) / 10.0, a.mPlaces);
    texts.mUnits = UnitsText(UNIT_DECIBELS, a.mCompressUnits);
}

void FormatOffsetDoubled(const sArguments& a, sTexts& texts)
{
    texts.mValue = Sixteenths(a, 2);
}

void FormatTime(const sArguments& a, sTexts& texts)
{
    texts.mValue = Rounded(UWORDToTime(a.mValue), a.mPlaces);
    texts.mUnits = UnitsText(UNIT_SECONDS, a.mCompressUnits);
}

// A frequency beyond its end reads "Off"; within, the general frequency texts.
void FrequencyOrOff(const sArguments& a, bool off, sTexts& texts)
{
    // The caller decides what is off, since the limit may lie at the low or the high end. An "Off"
    // text leaves the units empty.
    if (off)
    {
        texts.mValue = Translated(kOff.mSource, kOff.mDisambiguation);
        return;
    }
    // The places are not passed on, so the decimal places given for the three frequency formats
    // with an off end have no effect.
    cValueUnitStrings frequency = JVCCValueInterpreter::GetFrequencyStrings(UWORDToFreq(a.mValue), a.mCompressUnits);
    texts.mValue = frequency.value();
    texts.mUnits = frequency.units();
}

// About 15 Hz, 20 Hz and 20 kHz on the frequency word's scale.
void FormatBelow15HzOff(const sArguments& a, sTexts& texts)
{
    // The limit itself is off: 8787 reads "Off" and 8788 is the first word shown as a frequency.
    // The other two limits are inclusive as well.
    FrequencyOrOff(a, a.mValue <= 8787, texts);
}

void FormatBelow20HzOff(const sArguments& a, sTexts& texts)
{
    FrequencyOrOff(a, a.mValue <= 10698, texts);
}

void FormatAbove20kHzOff(const sArguments& a, sTexts& texts)
{
    FrequencyOrOff(a, a.mValue >= 56622, texts);
}

void FormatKilohertz(const sArguments& a, sTexts& texts)
{
    // The division is fixed, so low frequencies stay in kilohertz too: 500 Hz is handled as 0.5.
    texts.mValue = Rounded(UWORDToFreq(a.mValue) / 1000.0, a.mPlaces);
    texts.mUnits = UnitsText(UNIT_KILO_OF_HERTZ, a.mCompressUnits);
}

// Exactly -40 dB is off.
void GainOrOff(const sArguments& a, double decibels, sTexts& texts)
{
    // The exact comparison can match because the callers divide by 256, a power of two: -10240 /
    // 256 is exactly -40.0 in a double. A gain 1/256 dB away is written as a number.
    if (decibels == -40.0)
    {
        texts.mValue = Translated(kOff.mSource, kOff.mDisambiguation);
        return;
    }
    texts.mValue = Rounded(decibels, a.mPlaces);
    texts.mUnits = UnitsText(UNIT_DECIBELS_LEVEL, a.mCompressUnits);
}

void FormatGainOff(const sArguments& a, sTexts& texts)
{
    GainOrOff(a, double(UWORDToGain(a.mValue)) / 256.0, texts);
}

void FormatReversedGainOff(const sArguments& a, sTexts& texts)
{
    // Mirrors the scale: a converted gain of 20 dB becomes -40 and reads "Off", 0 dB becomes -20,
    // and -20 dB becomes 0.
    GainOrOff(a, -(double(UWORDToGain(a.mValue)) / 256.0) - 20.0, texts);
}

// The display's own single precision.
void FormatReverseSquare(const sArguments& a, sTexts& texts)
{
    // Word 0 gives 1, word 128 gives 0.5 squared = 0.25 and word 256 gives 0. Above 256 the root
    // is negative and its square rises again.
    const float root = 1.0f - float(a.mValue) / 256.0f;
    texts.mValue = Rounded(double(root * root), a.mPlaces);
}

// Samples at 48 kHz; the half-hundredth taken off never makes 0 negative.
QString DelayMs(const sArguments& a)
{
    // 48 samples are 1 ms and become 0.995 before rounding. Word 1 gives about 0.0208 - 0.005,
    // still positive, so 0 is the only word that needs the special case.
    const float ms = a.mValue == 0 ? 0.0f : float(a.mValue) / 48.0f - 0.005f;
    return Rounded(double(ms), a.mPlaces);
}

void FormatDelayTime(const sArguments& a, sTexts& texts)
{
    texts.mValue = DelayMs(a);
    texts.mUnits = UnitsText(UNIT_MILLISECONDS, a.mCompressUnits);
}

void FormatDelayTimeNoUnits(const sArguments& a, sTexts& texts)
{
    texts.mValue = DelayMs(a);
}

UWORD Tempo(const sArguments& a)
{
    // The word is a time in milliseconds taken as one quarter note. The three tap formats that
    // show a tempo share this conversion, so they agree for the same word.
    return cFXTapUtility::MsToBPMQuaterNote(double(a.mValue));
}

// Both texts framed by two blanks: the time in ms (or s from 1001 ms), and its quarter-note tempo.
void FormatGlobalTap(const sArguments& a, sTexts& texts)
{
    static const QString kFrame = QStringLiteral("  %1 %2  ");
    // 1000 still reads in milliseconds and 1001 becomes 1.001 in seconds. Units are requested
    // compressed because the frame already puts a blank between number and unit.
    texts.mValue = a.mValue < 1001
                       ? kFrame.arg(QString::number(a.mValue), UnitsText(UNIT_MILLISECONDS, true))
                       : kFrame.arg(Rounded(a.mValue / 1000.0, a.mPlaces), UnitsText(UNIT_SECONDS, true));
    // The units text carries a whole second reading here, number and unit, so a caller can't treat
    // it as a bare unit.
    texts.mUnits = kFrame.arg(QString::number(Tempo(a)), UnitsText(UNIT_BEATS_PER_MINUTE, true));
}

void FormatTapTempo(const sArguments& a, sTexts& texts)
{
    texts.mValue = QString::number(Tempo(a));
}

void FormatTapTempoUnits(const sArguments& a, sTexts& texts)
{
    texts.mValue = QString::number(Tempo(a));
    texts.mUnits = UnitsText(UNIT_BEATS_PER_MINUTE, a.mCompressUnits);
}

// The word is in units of the last decimal place; more than four places show nothing.
void FormatShiftedSeconds(const sArguments& a, sTexts& texts)
{
    static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    // Has to come before the table lookup, since the places are the index into kPowers. Returning
    // here leaves both texts empty.
    if (a.mPlaces < 0 || a.mPlaces > cJVCCFormat::FOUR_DECIMAL_PLACES)
    {
        return;
    }
    // The places set the scale as well as the digits: word 250 is 250 with no places, 25.0 with
    // one and 2.50 with two.
    texts.mValue = a.mPlaces == 0 ? QString::number(a.mValue) : Fixed(a.mValue / kPowers[a.mPlaces], a.mPlaces);
    texts.mUnits = UnitsText(UNIT_SECONDS, a.mCompressUnits);
}

// Fills the table slot of the last type, so that type gives two empty texts without being traced
// as unhandled.
void FormatNothing(const sArguments&, sTexts&)
{
}

// By type number from FX_NULL.
constexpr tFormatter kFormatters[] = {
    FormatNull,             // FX_NULL
    FormatLinearTime,       // FX_LINEAR_TIME_MS
    FormatFourFigures,      // FX_LINEAR_4_FIGURES
    FormatOffset,           // FX_LINEAR_OFFSET
    FormatOffsetTime,       // FX_LINEAR_OFFSET_TIME_MS
    FormatOffsetPlus,       // FX_LINEAR_OFFSET_PLUS
    FormatOffsetRawPlus,    // FX_LINEAR_OFFSET_RAW_PLUS
    FormatHalfDecibels,     // FX_LINEAR_OFFSET_SMALL_HALF_DP_DB
    FormatTenthDecibels,    // FX_OFFSET_SMALL_1_DP_DB
    FormatOffsetDoubled,    // FX_LINEAR_OFFSET_DOUBLED
    FormatTime,             // FX_JV_TIME_S
    FormatBelow15HzOff,     // FX_FREQ_L15HZ_OFF
    FormatBelow20HzOff,     // FX_FREQ_L20HZ_OFF
    FormatAbove20kHzOff,    // FX_FREQ_G20KHZ_OFF
    FormatKilohertz,        // FX_FREQ_K_ONLY
    FormatGainOff,          // FX_GAIN_M40DB_OFF
    FormatReversedGainOff,  // FX_GAIN_M40DB_OFF_REVERSED
    FormatReverseSquare,    // FX_REVERSE_NORMALISED_SQUARE
    FormatDelayTime,        // FX_DELAY_TIME_MS
    FormatDelayTimeNoUnits, // FX_DELAY_TIME_MS_NO_UNITS
    FormatGlobalTap,        // FX_GLOBAL_TAP
    FormatTapTempo,         // FX_GLOBAL_TAP_MS_AS_BPM
    FormatTapTempoUnits,    // FX_GLOBAL_TAP_MS_AS_BPM_UNITS
    FormatShiftedSeconds,   // FX_SECONDS_LEFT_SHIFT_DP
    FormatNothing,          // FX_SUPPRESS_UNITS_AND_VALUES
};
// Subtracted from a type to get its table index: FX_NULL, 27, is entry 0 and the last type, 51, is
// entry 24.
constexpr int kFirstType = cFXCCFormat::FX_NULL;
constexpr int kLastType = cFXCCFormat::FX_SUPPRESS_UNITS_AND_VALUES;
// Catches a type added without a formatter, or the reverse. Two entries in the wrong order would
// still compile, so a new formatter must go in at its enumerator's position.
static_assert(std::size(kFormatters) == kLastType - kFirstType + 1, "a formatter for every type");

sTexts Interpret(UWORD value, int type, ePlaces places, bool compressUnits)
{
    sTexts texts;
    // Types may arrive here by cast from a plain number, so the range is checked before the table
    // is indexed. The fallback writes the word itself with no units.
    if (type < kFirstType || type > kLastType)
    {
        DEBUG_ERR_TRACE("Unhandled type: %d", type);
        texts.mValue = QString::number(value);
        return texts;
    }
    kFormatters[type - kFirstType]({value, places, compressUnits}, texts);
    return texts;
}
} // namespace

namespace
{
// By display format: the FX type (or, for a general formatter, the general type), its places and
// whether its units are compressed.
struct sSharedFormat
{
    // Says which enumeration mType belongs to. It is kept as a plain int because the rows mix FX
    // types and general types.
    bool mFX;
    int mType;
    ePlaces mPlaces;
    bool mCompressUnits;
};

// The row number is the display format, so rows may not be reordered. Row 1 doubles as the
// fallback of GetJVCCFormat for formats outside the table.
constexpr sSharedFormat kSharedFormats[] = {
    {true, cFXCCFormat::FX_NULL, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {false, cJVCCFormat::NO_UNITS, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_LINEAR_TIME_MS, cJVCCFormat::NO_DECIMAL_PLACES, true},
    {true, cFXCCFormat::FX_LINEAR_4_FIGURES, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_LINEAR_OFFSET, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_LINEAR_OFFSET, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {true, cFXCCFormat::FX_LINEAR_OFFSET_TIME_MS, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_LINEAR_OFFSET_PLUS, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_LINEAR_OFFSET_RAW_PLUS, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {true, cFXCCFormat::FX_OFFSET_SMALL_1_DP_DB, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {true, cFXCCFormat::FX_LINEAR_OFFSET_DOUBLED, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_JV_TIME_S, cJVCCFormat::TWO_DECIMAL_PLACES, false},
    {false, cJVCCFormat::TIME_SEC, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {false, cJVCCFormat::FREQ_HZ, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_FREQ_L15HZ_OFF, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_FREQ_L20HZ_OFF, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_FREQ_G20KHZ_OFF, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_FREQ_K_ONLY, cJVCCFormat::TWO_DECIMAL_PLACES, false},
    {false, cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {true, cFXCCFormat::FX_GAIN_M40DB_OFF, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {true, cFXCCFormat::FX_GAIN_M40DB_OFF_REVERSED, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {false, cJVCCFormat::GAIN_OFFSET_DB_NO_UNITS, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {true, cFXCCFormat::FX_REVERSE_NORMALISED_SQUARE, cJVCCFormat::ONE_DECIMAL_PLACE, false},
    {true, cFXCCFormat::FX_DELAY_TIME_MS, cJVCCFormat::TWO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_DELAY_TIME_MS_NO_UNITS, cJVCCFormat::TWO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_GLOBAL_TAP, cJVCCFormat::THREE_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM_UNITS, cJVCCFormat::NO_DECIMAL_PLACES, false},
    {true, cFXCCFormat::FX_SECONDS_LEFT_SHIFT_DP, cJVCCFormat::TWO_DECIMAL_PLACES, false},
};
static_assert(std::size(kSharedFormats) == cFXCCFormat::kNumberOfDisplayFormats, "a formatter per display format");

struct sSharedFormatters
{
    sSharedFormatters()
    {
        // Objects are appended in table order, which makes the vector index equal to the display
        // format.
        for (const sSharedFormat& format : kSharedFormats)
        {
            if (format.mFX)
            {
                // No parent is given, so the vector alone owns the object. A parent would delete
                // it a second time.
                mFormats.push_back(std::make_unique<cFXCCFormat>(cFXCCFormat::eFXCCType(format.mType), format.mPlaces,
                                                                 format.mCompressUnits));
                continue;
            }
            mFormats.push_back(std::make_unique<cJVCCFormat>(cJVCCFormat::eJVCCType(format.mType), format.mPlaces,
                                                             format.mCompressUnits));
        }
    }
    // For the program's life: the drivers that hold them may outlive any other owner.
    std::vector<std::unique_ptr<cJVCCFormat>> mFormats;
};
} // namespace

const cJVCCFormat* cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat format)
{
    // A function-local static is built once even if several threads ask at the same moment. The
    // QObjects inside belong to the thread that made the first call.
    static const sSharedFormatters formatters;
    // Negative formats and formats from 30 up select entry 1, the plain number, so the returned
    // pointer is not null.
    const int index = format >= 0 && format < kNumberOfDisplayFormats ? int(format) : 1;
    return formatters.mFormats[size_t(index)].get();
}

// The base is told only DERIVED_TYPE, and the real type lives in mFXCCType. Places and compress
// flag stay in the base and are read back through its accessors when a value is formatted.
cFXCCFormat::cFXCCFormat(eFXCCType type, eJVCCTypeDecimalPlaces places, bool compressUnits, QObject* parent)
    : cJVCCFormat(DERIVED_TYPE, places, compressUnits, parent), mFXCCType(type)
{
}

cValueUnitStrings cFXCCFormat::InterpretValue(UWORD value, eFXCCType type, eJVCCTypeDecimalPlaces places,
                                              bool compressUnits)
{
    sTexts texts = Interpret(value, type, places, compressUnits);
    return cValueUnitStrings(std::move(texts.mValue), std::move(texts.mUnits));
}

QPair<QString, QString> cFXCCFormat::Texts(UWORD value, eFXCCType type, eJVCCTypeDecimalPlaces places,
                                           bool compressUnits)
{
    sTexts texts = Interpret(value, type, places, compressUnits);
    return qMakePair(std::move(texts.mValue), std::move(texts.mUnits));
}

cJVCCFormat::eJVCCType cFXCCFormat::GetFormatType() const
{
    // The result can lie beyond the base's own enumerators. FX_NULL shares the number 27 with
    // DERIVED_TYPE, so the two can't be told apart through this call.
    return eJVCCType(mFXCCType);
}

QPair<QString, QString> cFXCCFormat::InterpretValue(UWORD value, double) const
{
    // Places and compress flag are read at each call, so the text follows the object's current
    // settings.
    sTexts texts = Interpret(value, mFXCCType, decimalPlaces(), compressUnits());
    return qMakePair(std::move(texts.mValue), std::move(texts.mUnits));
}
