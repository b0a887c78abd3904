/*
 * Turns raw 16-bit parameter words into a value text and a units text for display. The public
 * entry points all go through Interpret, which picks a formatter from a table by type number and
 * hands it the word, an exponent, the decimal places and the units style. Formatters work by
 * arithmetic, by looking up a step's name, or by passing a converted word to the base class's gain
 * format. Both texts start empty, so a formatter that finds its value out of range can simply
 * return. Instances differ from the static calls just in remembering their type, places and units
 * style.
 */
#include "QtGUIComponents/ProjectCCFormat.h"

#include "Common/StageBox/MightyCompInGainLookup.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectValueNames.h"
#include "QtGUIComponents/ValueUnits.h"

#include <QtQml/qqml.h>

#include <cmath>
#include <iterator>
#include <utility>

namespace
{
using namespace nValueUnits;
using JVCCValueInterpreter::RoundAndTruncate;
using JVCCValueInterpreter::Truncate;
using ePlaces = cJVCCFormat::eJVCCTypeDecimalPlaces;

struct sArguments
{
    UWORD mValue;
    // The distance formatters use this as a speed in metres a second, and the band gain passes it
    // on; the other formatters ignore it.
    double mExponent;
    ePlaces mPlaces;
    bool mCompressUnits;
};

struct sTexts
{
    QString mValue;
    QString mUnits;
};

typedef void (*tFormatter)(const sArguments& arguments, sTexts& texts);

// The macro just marks the text for the translation tools; the translation itself is looked up
// when a formatter calls Translated.
constexpr const char* kInfinite = QT_TRANSLATE_NOOP("cValueInterpreterUnitsTr", "Inf");
constexpr const char* kInfinity = QT_TRANSLATE_NOOP("cValueInterpreterUnitsTr", "\u221E");
// A double, so that dividing a word by it keeps the fraction; the delay time converts it to a
// whole number for exact arithmetic.
constexpr double kSampleRate = 96000.0;
constexpr double kFeetPerMetre = 3.28;

// Places outside 0..4 reach here from QML as they are; the text still gets a sane length.
QString Fixed(double number, int places)
{
    return QString::number(number, 'f', qBound(0, places, 17));
}

// QString::arg's 'g' at six significant digits.
QString General(double number)
{
    return QString::number(number, 'g', 6);
}

// Gain words count in 1/256 dB around 0x8000: 0x7400 is 3072 below it, which gives -12 dB.
double Decibels(UWORD value)
{
    return double(UWORDToGain(value)) / 256.0;
}

// The step whose last value is at or above value; the step count when value is past them all.
template <size_t N>
size_t StepOf(UWORD value, const UWORD (&lasts)[N])
{
    // With lasts 14, 29, 49, a value of 29 gives step 1 and 30 gives step 2. The lasts must rise,
    // or the loop stops too early.
    size_t step = 0;
    while (step < N && value > lasts[step])
    {
        ++step;
    }
    return step;
}

// An index past the table gives an empty text, which pairs with StepOf returning the step count
// for a value beyond the last step.
template <size_t N>
QString NameAt(size_t index, const char* const (&names)[N])
{
    return index < N ? QString::fromUtf8(names[index]) : QString();
}

// A whole quotient cut to places in whole numbers: in double, 500.5 ms would be cut to 500.4 and
// 1.14 s to 1.13. Places outside 0..4 leave the quotient as it is.
QString CutQuotient(qint64 numerator, qint64 denominator, ePlaces places)
{
    static constexpr qint64 kPowers[] = {1, 10, 100, 1000, 10000};
    // The places index the table of powers, so values outside its five entries must leave by this
    // branch.
    if (places < cJVCCFormat::NO_DECIMAL_PLACES || places > cJVCCFormat::FOUR_DECIMAL_PLACES)
    {
        return Fixed(Truncate(places, double(numerator) / double(denominator)), places);
    }
    // Multiplying before the whole division keeps the wanted digits: 1140 / 1000 at two places is
    // 114000 / 1000 = 114, then 1.14. The largest delay word at four places needs about 6.6e11,
    // well within 64 bits.
    return Fixed(double(numerator * kPowers[places] / denominator) / double(kPowers[places]), places);
}

void FormatDelayTime(const sArguments& a, sTexts& texts)
{
    // Samples times 1000 over 96000 gives milliseconds: 48048 samples are 500.5 ms.
    texts.mValue = CutQuotient(qint64(a.mValue) * 1000, qint64(kSampleRate), a.mPlaces);
    texts.mUnits = UnitsText(UNIT_MILLISECONDS, a.mCompressUnits);
}

void FormatDelayFeet(const sArguments& a, sTexts& texts)
{
    // Samples become seconds, then metres, then feet. With 960 samples and an exponent of 340,
    // 0.01 s makes 3.4 m, or about 11.15 ft.
    texts.mValue = Fixed(Truncate(a.mPlaces, a.mValue / kSampleRate * a.mExponent * kFeetPerMetre), a.mPlaces);
    texts.mUnits = UnitsText(UNIT_FEET, a.mCompressUnits);
}

void FormatDelayMetres(const sArguments& a, sTexts& texts)
{
    texts.mValue = Fixed(Truncate(a.mPlaces, a.mValue / kSampleRate * a.mExponent), a.mPlaces);
    texts.mUnits = UnitsText(UNIT_METRES, a.mCompressUnits);
}

// A decay rate in dB a meter frame as the milliseconds that 10 dB take; the places follow the
// size. 0 dB a frame (0x8000) never decays: its meter controls never send it, and it reads as
// "Inf" with no units, as a hold for ever does, rather than as the writer's "inf".
void FormatDecayRate(const sArguments& a, sTexts& texts)
{
    // Works out as 200 / dB, since a frame lasts 20 ms and the time for 10 dB is wanted. At -1 dB
    // a frame that is 200 ms; fabs drops the sign of a falling rate.
    const double ms = std::fabs(1.0 / (Decibels(a.mValue) / 20.0) * 10.0);
    if (!std::isfinite(ms))
    {
        texts.mValue = Translated(kInfinite);
        return;
    }
    texts.mUnits = UnitsText(UNIT_MILLISECONDS, a.mCompressUnits);
    // Larger times get fewer places: -4 dB a frame reads 50.00, -1 dB reads 200.0 and -0.125 dB
    // reads 1600.
    const ePlaces places = ms < 100.0 ? cJVCCFormat::TWO_DECIMAL_PLACES
                           : ms < 1000.0 ? cJVCCFormat::ONE_DECIMAL_PLACE
                                         : cJVCCFormat::NO_DECIMAL_PLACES;
    texts.mValue = Fixed(Truncate(places, ms), places);
}

// Meter frames of 20 ms; 500 and the word's top mean hold for ever.
void FormatFramesToTime(const sArguments& a, sTexts& texts)
{
    // These two must be caught before the arithmetic, which would show 500 as 10.02 s.
    if (a.mValue == 500 || a.mValue == 65535)
    {
        texts.mValue = Translated(kInfinite);
        return;
    }
    // The count starts at 0 for one frame, so 0 reads 20 ms and 48 reads 980 ms. At 49 the total
    // reaches 1000 ms and the text changes to seconds, 1.00.
    const qint64 ms = (qint64(a.mValue) + 1) * 20;
    if (ms < 1000)
    {
        texts.mValue = QString::number(ms);
        texts.mUnits = UnitsText(UNIT_MILLISECONDS, a.mCompressUnits);
        return;
    }
    texts.mValue = CutQuotient(ms, 1000, cJVCCFormat::TWO_DECIMAL_PLACES);
    texts.mUnits = UnitsText(UNIT_SECONDS, a.mCompressUnits);
}

// 256 values a width.
void FormatFilterWidth(const sArguments& a, sTexts& texts)
{
    // The whole division makes 0 to 255 the first width and 256 to 511 the second. A width past
    // the name table is traced and leaves both texts empty.
    const int width = a.mValue / 256;
    if (width >= nProjectValueNames::NUMBER_OF_WIDTH_VALUES)
    {
        DEBUG_ERR_TRACE("%d / 256 == %d >= NUMBER_OF_WIDTH_VALUES", int(a.mValue), width);
        return;
    }
    texts.mValue = QString::fromUtf8(nProjectValueNames::kPEQWidthNames[width]);
}

constexpr UWORD kPanCentre = 37;

void FormatPan(const sArguments& a, sTexts& texts)
{
    // The centre has no side letter and is padded to line up with the sides. Otherwise the
    // distance from 37 is shown in two columns: 0 reads "L 37", 74 reads "R 37".
    if (a.mValue == kPanCentre)
    {
        texts.mValue = QStringLiteral("     0");
        return;
    }
    texts.mValue = a.mValue < kPanCentre ? QStringLiteral("L %1").arg(kPanCentre - a.mValue, 2)
                                         : QStringLiteral("R %1").arg(a.mValue - kPanCentre, 2);
}

void FormatStereoWidth(const sArguments& a, sTexts& texts)
{
    // The two named widths replace the number; others carry their percent sign in the value, so
    // the units stay empty.
    texts.mValue = a.mValue == 0     ? QStringLiteral("Mono")
                   : a.mValue == 100 ? QStringLiteral("Stereo")
                                     : QStringLiteral("%1%").arg(a.mValue);
}

// 255 steps over +-12 dB of the gain word, from 0x7400 (-12 dB); the step is 6144 / 255 words,
// whose whole part is taken exactly so that 255 lands on +12 dB.
void FormatGEQBandGain(const sArguments& a, sTexts& texts)
{
    // Multiplying first matters: a step cut to 24 words would reach just 6120 at 255. As written,
    // 255 gives 0x7400 + 6144 = 0x8C00, which is +12 dB. The product is taken in 64 bits.
    const UWORD word = UWORD(0x7400 + qint64(a.mValue) * 6144 / 255);
    cValueUnitStrings general =
        cJVCCFormat::InterpretValue(word, a.mExponent, cJVCCFormat::GAIN_OFFSET_DB, a.mPlaces, a.mCompressUnits);
    texts.mValue = general.value();
    texts.mUnits = general.units();
}

// The name table is a template argument, so each ratio type gets a plain function that fits the
// formatter table.
template <const char* const (&kNames)[nProjectValueNames::NUMBER_OF_RATIO_VALUES]>
void FormatRatio(const sArguments& a, sTexts& texts)
{
    texts.mValue = NameAt(a.mValue, kNames);
}

// Leaves both texts empty, for the type whose value is not to be shown. The table needs an entry
// for it because it is indexed by type number.
void FormatNothing(const sArguments&, sTexts&)
{
}

// The input gain's steps, as the engine and the surface count them.
void FormatMightyThreshold(const sArguments& a, sTexts& texts)
{
    // Built on the first call and shared by later ones.
    static const cMightyCompInGainLookup lookup;
    // Tested on the full word, before the cast to UBYTE below could wrap a large value round to a
    // low entry.
    if (a.mValue > lookup.GetLastIndex())
    {
        return;
    }
    // The table entry is itself a gain word, so the base class formats it. Places and units style
    // are fixed here, whatever the caller asked for.
    cValueUnitStrings general = cJVCCFormat::InterpretValue(UWORD(lookup.GetEntry(UBYTE(a.mValue))), 1.0,
                                                            cJVCCFormat::GAIN_OFFSET_DB,
                                                            cJVCCFormat::NO_DECIMAL_PLACES, true);
    texts.mValue = general.value();
    texts.mUnits = general.units();
}

void FormatMightyRelease(const sArguments& a, sTexts& texts)
{
    // Each entry is the last value of its step, and the names follow in the same order: 30 is past
    // 29 but not 49, so it reads ".2". Both tables must stay equal in length.
    static constexpr UWORD kLasts[] = {14, 29, 49, 76, 94, 113, 126};
    static constexpr const char* kNames[] = {".05", ".1", ".2", ".5", "1", "2", "5"};
    texts.mValue = NameAt(StepOf(a.mValue, kLasts), kNames);
    texts.mUnits = QStringLiteral("s/20dB");
}

void Format1176InputOutput(const sArguments& a, sTexts& texts)
{
    // Values 0 to 7 read as infinity, 8 to 23 as "48", and 118 to 126 as "0". A value of 127 is
    // past every step and gives an empty text.
    static constexpr UWORD kLasts[] = {7, 23, 39, 54, 70, 86, 101, 117, 126};
    static constexpr const char* kNames[] = {"\u221E", "48", "36", "30", "24", "18", "12", "6", "0"};
    texts.mValue = NameAt(StepOf(a.mValue, kLasts), kNames);
}

void Format1176AttackRelease(const sArguments& a, sTexts& texts)
{
    static constexpr UWORD kLasts[] = {12, 32, 54, 74, 92, 110, 126};
    static constexpr const char* kNames[] = {"1", "2", "3", "4", "5", "6", "7"};
    texts.mValue = NameAt(StepOf(a.mValue, kLasts), kNames);
}

void FormatBusRatio(const sArguments& a, sTexts& texts)
{
    static constexpr const char* kNames[] = {"1.5 : 1", "2 : 1", "4 : 1", "10 : 1"};
    texts.mValue = NameAt(a.mValue, kNames);
}

void FormatBusAttack(const sArguments& a, sTexts& texts)
{
    static constexpr const char* kNames[] = {".1", ".3", "1", "3", "10", "30"};
    texts.mValue = NameAt(a.mValue, kNames);
    // An unknown step has no name, and units standing alone would be misleading, so they are added
    // just for a found name.
    if (!texts.mValue.isEmpty())
    {
        texts.mUnits = QStringLiteral("mS");
    }
}

// The last step, "Auto", has no units.
void FormatBusRelease(const sArguments& a, sTexts& texts)
{
    static constexpr const char* kNames[] = {".1", ".3", ".6", "1.2", "Auto"};
    texts.mValue = NameAt(a.mValue, kNames);
    // True for steps 0 to 3, so neither "Auto" at 4 nor a value past the table gets units.
    if (a.mValue + 1u < std::size(kNames))
    {
        texts.mUnits = QStringLiteral("S");
    }
}

// 121 steps, whole dB from -15 to +15.
void FormatBusThreshold(const sArguments& a, sTexts& texts)
{
    if (a.mValue > 120)
    {
        return;
    }
    // Four values make one dB: 0 is -15, 60 is 0 and 120 is +15. Values in between are rounded to
    // whole dB.
    texts.mValue = General(RoundAndTruncate(cJVCCFormat::NO_DECIMAL_PLACES, a.mValue * 30.0 / 120.0 - 15.0));
    texts.mUnits = QStringLiteral("dB");
}

void FormatPlusOne(const sArguments& a, sTexts& texts)
{
    texts.mValue = QString::number(int(a.mValue) + 1);
}

// Fader scale labels carry no sign.
void FormatFaderLabel(const sArguments& a, sTexts& texts)
{
    // Word 0 is the bottom of the scale and reads as infinity rather than as its -128 dB.
    // Elsewhere the sign goes, so -12 dB and +12 dB both read as 12.
    texts.mValue = a.mValue == 0 ? Translated(kInfinity)
                                 : Fixed(std::fabs(Truncate(a.mPlaces, Decibels(a.mValue))), a.mPlaces);
}

// 74 steps to the whole.
void FormatDivergence(const sArguments& a, sTexts& texts)
{
    // 37 of 74 gives 50 %. The general number format leaves off trailing zeros.
    texts.mValue = General(RoundAndTruncate(a.mPlaces, a.mValue / 74.0 * 100.0));
    texts.mUnits = QStringLiteral("%");
}

void FormatMidiFader(const sArguments& a, sTexts& texts)
{
    // Whole division, so neighbouring values share a label: 126 and 127 both read 63.
    texts.mValue = QString::number(a.mValue / 2);
}

// Off (0) is a number here, about -128 dB.
void FormatNonLevelGain(const sArguments& a, sTexts& texts)
{
    texts.mValue = Fixed(Truncate(a.mPlaces, Decibels(a.mValue)), a.mPlaces);
    texts.mUnits = UnitsText(UNIT_DECIBELS, a.mCompressUnits);
}

// By type number from DELAY_TIME_MS_96K.
constexpr tFormatter kFormatters[] = {
    FormatDelayTime,                                      // DELAY_TIME_MS_96K
    FormatDelayFeet,                                      // DELAY_DISTANCE_FT_96K
    FormatDelayMetres,                                    // DELAY_DISTANCE_M_96K
    FormatDecayRate,                                      // DB_PER_FRAME_TO_MS_PER_10DB
    FormatFramesToTime,                                   // FRAMES_TO_TIME
    FormatFilterWidth,                                    // FILTER_WIDTH
    FormatPan,                                            // PAN
    FormatStereoWidth,                                    // STEREO_IMAGE_WIDTH
    FormatGEQBandGain,                                    // GEQ_BAND_GAIN
    FormatRatio<nProjectValueNames::kStandardRatioNames>, // STANDARD_COMPRESSOR_RATIO
    FormatNothing,                                        // SUPPRESS_VALUE_OUPUT
    FormatRatio<nProjectValueNames::kOptoRatioNames>,     // OPTO_COMPRESSOR_RATIO
    FormatRatio<nProjectValueNames::kSixteenTRatioNames>, // SIXTEEN_T_COMPRESSOR_RATIO
    FormatRatio<nProjectValueNames::kSixteenTVURatioNames>, // SIXTEEN_VU_COMPRESSOR_RATIO
    FormatMightyThreshold,                                // MIGHTY_THRESHOLD
    FormatMightyRelease,                                  // MIGHTY_RELEASE
    Format1176InputOutput,                                // COMP_1176_INPUT_OUTPUT
    Format1176AttackRelease,                              // COMP_1176_ATTACK_RELEASE
    FormatBusRatio,                                       // COMP_BUS_RATIO
    FormatBusAttack,                                      // COMP_BUS_ATTACK
    FormatBusRelease,                                     // COMP_BUS_RELEASE
    FormatBusThreshold,                                   // COMP_BUS_THRESHOLD
    FormatPlusOne,                                        // PLUS_ONE
    FormatFaderLabel,                                     // FADER_LABEL
    FormatDivergence,                                     // DIVERGENCE_PERCENTAGE
    FormatMidiFader,                                      // MIDI_FADER
    FormatNonLevelGain,                                   // GAIN_OFFSET_DB_NON_LEVEL_TYPE
};
constexpr int kFirstType = cProjectCCFormat::DELAY_TIME_MS_96K;
constexpr int kLastType = cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE;
// This checks the number of entries, not their order. A new type needs its formatter at the
// matching place in the table, or later types would be shown by the wrong one.
static_assert(std::size(kFormatters) == kLastType - kFirstType + 1, "a formatter for every type");

sTexts Interpret(UWORD value, double exponent, int type, ePlaces places, bool compressUnits)
{
    sTexts texts;
    // The range test must come before the table is indexed. An unknown type is traced and the bare
    // number is shown without units.
    if (type < kFirstType || type > kLastType)
    {
        DEBUG_ERR_TRACE("Unhandled type: %d", type);
        texts.mValue = QString::number(value);
        return texts;
    }
    kFormatters[type - kFirstType]({value, exponent, places, compressUnits}, texts);
    return texts;
}
} // namespace

// The base class is given DERIVED_TYPE, while the real type is kept here for GetFormatType and the
// instance's InterpretValue.
cProjectCCFormat::cProjectCCFormat(eProjectCCType type, eJVCCTypeDecimalPlaces places, bool compressUnits,
                                   QObject* parent)
    : cJVCCFormat(DERIVED_TYPE, places, compressUnits, parent), mProjectType(type)
{
}

void cProjectCCFormat::RegisterQmlTypes()
{
    // Once per program, however many engines the registrations are made for.
    static const int kQmlTypeId = qmlRegisterUncreatableType<cProjectCCFormat>(
        "Trelon", 1, 0, "ProjectCCFormat",
        QStringLiteral("Import ValueInterpreter and use Interpreter.<function> instead of instantiating instances of "
                       "ProjectCCFormat"));
    Q_UNUSED(kQmlTypeId)
}

cValueUnitStrings cProjectCCFormat::InterpretValue(UWORD value, double exponent, eProjectCCType type,
                                                   eJVCCTypeDecimalPlaces places, bool compressUnits)
{
    sTexts texts = Interpret(value, exponent, type, places, compressUnits);
    return cValueUnitStrings(std::move(texts.mValue), std::move(texts.mUnits));
}

// Gives the same texts as the static InterpretValue, as a plain pair instead of a
// cValueUnitStrings.
QPair<QString, QString> cProjectCCFormat::Texts(UWORD value, double exponent, eProjectCCType type,
                                                eJVCCTypeDecimalPlaces places, bool compressUnits)
{
    sTexts texts = Interpret(value, exponent, type, places, compressUnits);
    return qMakePair(std::move(texts.mValue), std::move(texts.mUnits));
}

cJVCCFormat::eJVCCType cProjectCCFormat::GetFormatType() const
{
    return eJVCCType(mProjectType);
}

// Uses the type, places and units style held by this instance; the caller supplies just the word
// and the exponent.
QPair<QString, QString> cProjectCCFormat::InterpretValue(UWORD value, double exponent) const
{
    sTexts texts = Interpret(value, exponent, mProjectType, decimalPlaces(), compressUnits());
    return qMakePair(std::move(texts.mValue), std::move(texts.mUnits));
}
