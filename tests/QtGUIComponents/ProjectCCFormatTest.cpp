// The project and effects value formats and the QML value interpreter from C++: every type's
// texts and edges by the static formatters, the format objects and the shared ones, the traces
// of bad types and widths, and how the interpreter chooses a formatter from a type it is given
// (the QML side is qml/tst_interpreter.qml).
#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaMethod>
#include <QTranslator>
#include <QVariant>

#include <ostream>
#include <set>
#include <string>
#include <vector>

// Failures show the texts as a user reads them.
void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

namespace
{
using eProject = cProjectCCFormat::eProjectCCType;
using eFX = cFXCCFormat::eFXCCType;
using ePlaces = cJVCCFormat::eJVCCTypeDecimalPlaces;

// A gain travels as an unsigned word whose midpoint stands for 0 dB, with 256 steps to a decibel.
// A word of 30080 is 2688 steps below the midpoint, and -2688 / 256 gives the -10.5 dB expected in
// the rows below.
constexpr UWORD kZeroDecibels = 32768;
// The offset is in 1/256 dB, so -1024 means -4 dB. The sum is made as an int and then cut to a
// word, so an offset outside -32768 to 32767 would wrap round to a different gain.
constexpr UWORD Decibels256(int gain) { return UWORD(kZeroDecibels + gain); }

// Traces are read back through a logger of the test's own.
class cTraceTest : public ::testing::Test
{
protected:
    // The formatters report through one global logger pointer, so the recorder has to be in place
    // before a test body makes its first call. A derived fixture with its own SetUp must call this
    // one, or its traces are not counted.
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLogger); }
    // The recorder is a member and goes with the fixture, so the global pointer must let go of it
    // first. It is set to null and not to whatever was installed before.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    // The one error expected (none when null), and nothing else.
    void ExpectTraced(const char* trace, const std::string& label)
    {
        // A null trace is a check too: a row without one fails if the formatter reports any error
        // at all.
        if (trace == nullptr)
        {
            EXPECT_EQ(mLogger.ErrorCount(), 0u) << label;
        }
        else
        {
            // Both counts are needed. The total shows that nothing else was reported, and the
            // count by text shows that the one error is the expected one.
            EXPECT_EQ(mLogger.ErrorCount(), 1u) << label;
            EXPECT_EQ(mLogger.CountErrors(trace), 1) << label << " traces " << trace;
        }
        // The recorder starts again from zero here, so a caller can check two formatter calls in
        // turn and a failing row does not spill its errors into the next one.
        mLogger.Clear();
    }

    cRecordingEventLogger mLogger;
};

// One row of input and expected texts. Type and places are plain ints, so that the table can also
// hold numbers that belong to no enumerator, such as type 54 or -1 places; the tests cast them at
// the call.
struct sProjectCase
{
    int mType;
    // The raw control word, whose meaning depends on the type. For the delays it counts samples at
    // 96 to the millisecond, so 48048 / 96 is 500.5 ms. For the filter width its high byte picks
    // the text: 6399 / 256 is 24, the last entry, and 6400 / 256 is 25, which is traced. For the
    // bus threshold four steps make a decibel up from -15, so step 3 is -14.25 and reads "-14".
    UWORD mValue;
    // Some types choose their own places. The decay rate with -513 is asked for four but reads
    // "99.80", and with -512 it reads "100.0", since its places follow the size of the result.
    int mPlaces;
    // Where the flag counts, it drops the blank in front of the units, turning " ms" into "ms".
    // Types whose units are part of a fixed text, such as "s/20dB", read the same either way.
    bool mCompress;
    // The distance rows use this as the speed of sound in metres a second: 48000 samples are 0.5
    // s, and 0.5 * 343 is 171.50 m. The feet row expects 112.50 for 34.3 m, which fits a factor of
    // 3.28 and not the exact foot, which would give 112.53. The other rows pass 1.0.
    double mExponent;
    const char* mText;
    const char* mUnits;
    // The text of the error that one formatter call must report, or null when the call must stay
    // silent. An empty value text does not imply a trace: ratio step 41 is empty and silent,
    // filter width 6400 is empty and traced.
    const char* mTrace;
};

// What a user reads: the value text and the units text beside it.
const sProjectCase kProjectCases[] = {
    {cProjectCCFormat::DELAY_TIME_MS_96K, 96, 2, false, 1.0, "1.00", " ms", nullptr},
    {cProjectCCFormat::DELAY_TIME_MS_96K, 96, 2, true, 1.0, "1.00", "ms", nullptr},
    // 0.0104 ms is cut, not rounded.
    {cProjectCCFormat::DELAY_TIME_MS_96K, 1, 2, false, 1.0, "0.01", " ms", nullptr},
    {cProjectCCFormat::DELAY_TIME_MS_96K, 65535, 0, false, 1.0, "682", " ms", nullptr},
    // Exact quotients stay exact when cut: 500.5 ms, not 500.4.
    {cProjectCCFormat::DELAY_TIME_MS_96K, 48048, 1, false, 1.0, "500.5", " ms", nullptr},
    {cProjectCCFormat::DELAY_TIME_MS_96K, 6006, 4, false, 1.0, "62.5625", " ms", nullptr},
    // Places outside the enumeration: nothing is cut, and the text keeps a sane length.
    {cProjectCCFormat::DELAY_TIME_MS_96K, 96, 7, true, 1.0, "1.0000000", "ms", nullptr},
    {cProjectCCFormat::DELAY_TIME_MS_96K, 96, -1, true, 1.0, "1", "ms", nullptr},
    {cProjectCCFormat::DELAY_DISTANCE_M_96K, 48000, 2, false, 343.0, "171.50", " m", nullptr},
    {cProjectCCFormat::DELAY_DISTANCE_M_96K, 48000, 2, true, 343.0, "171.50", "m", nullptr},
    {cProjectCCFormat::DELAY_DISTANCE_FT_96K, 9600, 2, false, 343.0, "112.50", " ft", nullptr},
    {cProjectCCFormat::DELAY_DISTANCE_FT_96K, 0, 1, true, 343.0, "0.0", "ft", nullptr},
    // 10 dB over a rate of -4 dB a frame: 50 ms; two places below 100 ms, one below 1000, then none.
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, Decibels256(-1024), 0, false, 1.0, "50.00", " ms", nullptr},
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, Decibels256(-513), 4, false, 1.0, "99.80", " ms", nullptr},
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, Decibels256(-512), 4, false, 1.0, "100.0", " ms", nullptr},
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, Decibels256(512), 0, true, 1.0, "100.0", "ms", nullptr},
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, Decibels256(-52), 0, false, 1.0, "984.6", " ms", nullptr},
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, Decibels256(-51), 0, false, 1.0, "1003", " ms", nullptr},
    // A rate of 0 dB never decays.
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, kZeroDecibels, 2, false, 1.0, "Inf", "", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 0, 2, false, 1.0, "20", " ms", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 48, 0, false, 1.0, "980", " ms", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 49, 0, false, 1.0, "1.00", " s", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 49, 0, true, 1.0, "1.00", "s", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 499, 0, false, 1.0, "10.00", " s", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 500, 0, false, 1.0, "Inf", "", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 501, 0, false, 1.0, "10.04", " s", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 56, 0, false, 1.0, "1.14", " s", nullptr},
    {cProjectCCFormat::FRAMES_TO_TIME, 65535, 0, false, 1.0, "Inf", "", nullptr},
    {cProjectCCFormat::FILTER_WIDTH, 0, 0, false, 1.0, "1.5", "", nullptr},
    {cProjectCCFormat::FILTER_WIDTH, 255, 0, false, 1.0, "1.5", "", nullptr},
    {cProjectCCFormat::FILTER_WIDTH, 256, 0, false, 1.0, "1.4", "", nullptr},
    {cProjectCCFormat::FILTER_WIDTH, 6399, 0, false, 1.0, "1/9", "", nullptr},
    {cProjectCCFormat::FILTER_WIDTH, 6400, 0, false, 1.0, "", "", "6400 / 256 == 25 >= NUMBER_OF_WIDTH_VALUES"},
    {cProjectCCFormat::FILTER_WIDTH, 65535, 0, false, 1.0, "", "", "65535 / 256 == 255 >= NUMBER_OF_WIDTH_VALUES"},
    {cProjectCCFormat::PAN, 0, 0, false, 1.0, "L 37", "", nullptr},
    {cProjectCCFormat::PAN, 36, 0, false, 1.0, "L  1", "", nullptr},
    {cProjectCCFormat::PAN, 37, 0, false, 1.0, "     0", "", nullptr},
    {cProjectCCFormat::PAN, 38, 0, false, 1.0, "R  1", "", nullptr},
    {cProjectCCFormat::PAN, 74, 0, false, 1.0, "R 37", "", nullptr},
    {cProjectCCFormat::STEREO_IMAGE_WIDTH, 0, 0, false, 1.0, "Mono", "", nullptr},
    {cProjectCCFormat::STEREO_IMAGE_WIDTH, 1, 0, false, 1.0, "1%", "", nullptr},
    {cProjectCCFormat::STEREO_IMAGE_WIDTH, 99, 0, false, 1.0, "99%", "", nullptr},
    {cProjectCCFormat::STEREO_IMAGE_WIDTH, 100, 0, false, 1.0, "Stereo", "", nullptr},
    // 255 steps over +-12 dB, none of them exactly 0 dB.
    {cProjectCCFormat::GEQ_BAND_GAIN, 0, 1, false, 1.0, "-12.0", " dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 255, 1, false, 1.0, "12.0", " dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 255, 0, true, 1.0, "12", "dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 85, 2, false, 1.0, "-4.00", " dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 170, 2, false, 1.0, "4.00", " dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 127, 1, false, 1.0, "0.0", " dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 128, 1, false, 1.0, "0.0", " dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 127, 2, false, 1.0, "-0.05", " dB", nullptr},
    {cProjectCCFormat::GEQ_BAND_GAIN, 128, 2, false, 1.0, "0.04", " dB", nullptr},
    {cProjectCCFormat::STANDARD_COMPRESSOR_RATIO, 0, 0, false, 1.0, "1  : 1", "", nullptr},
    {cProjectCCFormat::STANDARD_COMPRESSOR_RATIO, 40, 0, false, 1.0, "Infinity", "", nullptr},
    {cProjectCCFormat::STANDARD_COMPRESSOR_RATIO, 41, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::OPTO_COMPRESSOR_RATIO, 40, 0, false, 1.0, "10 : 1", "", nullptr},
    {cProjectCCFormat::OPTO_COMPRESSOR_RATIO, 41, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::SIXTEEN_T_COMPRESSOR_RATIO, 32, 0, false, 1.0, "Infinity", "", nullptr},
    {cProjectCCFormat::SIXTEEN_T_COMPRESSOR_RATIO, 40, 0, false, 1.0, "-1 : 1", "", nullptr},
    {cProjectCCFormat::SIXTEEN_T_COMPRESSOR_RATIO, 41, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::SIXTEEN_VU_COMPRESSOR_RATIO, 39, 0, false, 1.0, "40 : 1", "", nullptr},
    {cProjectCCFormat::SIXTEEN_VU_COMPRESSOR_RATIO, 65535, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::SUPPRESS_VALUE_OUPUT, 37, 2, false, 1.0, "", "", nullptr},
    // The input gain's steps, whole dB and compressed whatever is asked.
    {cProjectCCFormat::MIGHTY_THRESHOLD, 0, 2, false, 1.0, "-36", "dB", nullptr},
    {cProjectCCFormat::MIGHTY_THRESHOLD, 7, 2, false, 1.0, "-29", "dB", nullptr},
    {cProjectCCFormat::MIGHTY_THRESHOLD, 85, 2, false, 1.0, "0", "dB", nullptr},
    {cProjectCCFormat::MIGHTY_THRESHOLD, 119, 2, false, 1.0, "17", "dB", nullptr},
    {cProjectCCFormat::MIGHTY_THRESHOLD, 120, 2, false, 1.0, "18", "dB", nullptr},
    {cProjectCCFormat::MIGHTY_THRESHOLD, 121, 2, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::MIGHTY_RELEASE, 0, 0, false, 1.0, ".05", "s/20dB", nullptr},
    {cProjectCCFormat::MIGHTY_RELEASE, 14, 0, false, 1.0, ".05", "s/20dB", nullptr},
    {cProjectCCFormat::MIGHTY_RELEASE, 15, 0, false, 1.0, ".1", "s/20dB", nullptr},
    {cProjectCCFormat::MIGHTY_RELEASE, 114, 0, false, 1.0, "5", "s/20dB", nullptr},
    {cProjectCCFormat::MIGHTY_RELEASE, 126, 0, false, 1.0, "5", "s/20dB", nullptr},
    {cProjectCCFormat::MIGHTY_RELEASE, 127, 0, false, 1.0, "", "s/20dB", nullptr},
    {cProjectCCFormat::MIGHTY_RELEASE, 200, 0, true, 1.0, "", "s/20dB", nullptr},
    {cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 0, 0, false, 1.0, "\u221E", "", nullptr},
    {cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 7, 0, false, 1.0, "\u221E", "", nullptr},
    {cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 8, 0, false, 1.0, "48", "", nullptr},
    {cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 117, 0, false, 1.0, "6", "", nullptr},
    {cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 118, 0, false, 1.0, "0", "", nullptr},
    {cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 126, 0, false, 1.0, "0", "", nullptr},
    {cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 127, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::COMP_1176_ATTACK_RELEASE, 12, 0, false, 1.0, "1", "", nullptr},
    {cProjectCCFormat::COMP_1176_ATTACK_RELEASE, 13, 0, false, 1.0, "2", "", nullptr},
    {cProjectCCFormat::COMP_1176_ATTACK_RELEASE, 126, 0, false, 1.0, "7", "", nullptr},
    {cProjectCCFormat::COMP_1176_ATTACK_RELEASE, 127, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::COMP_BUS_RATIO, 0, 0, false, 1.0, "1.5 : 1", "", nullptr},
    {cProjectCCFormat::COMP_BUS_RATIO, 3, 0, false, 1.0, "10 : 1", "", nullptr},
    {cProjectCCFormat::COMP_BUS_RATIO, 4, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::COMP_BUS_ATTACK, 0, 0, false, 1.0, ".1", "mS", nullptr},
    {cProjectCCFormat::COMP_BUS_ATTACK, 5, 0, false, 1.0, "30", "mS", nullptr},
    {cProjectCCFormat::COMP_BUS_ATTACK, 6, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::COMP_BUS_RELEASE, 3, 0, false, 1.0, "1.2", "S", nullptr},
    {cProjectCCFormat::COMP_BUS_RELEASE, 4, 0, false, 1.0, "Auto", "", nullptr},
    {cProjectCCFormat::COMP_BUS_RELEASE, 5, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::COMP_BUS_THRESHOLD, 0, 0, false, 1.0, "-15", "dB", nullptr},
    {cProjectCCFormat::COMP_BUS_THRESHOLD, 2, 0, false, 1.0, "-15", "dB", nullptr},
    {cProjectCCFormat::COMP_BUS_THRESHOLD, 3, 0, false, 1.0, "-14", "dB", nullptr},
    {cProjectCCFormat::COMP_BUS_THRESHOLD, 60, 0, false, 1.0, "0", "dB", nullptr},
    {cProjectCCFormat::COMP_BUS_THRESHOLD, 120, 0, false, 1.0, "15", "dB", nullptr},
    {cProjectCCFormat::COMP_BUS_THRESHOLD, 121, 0, false, 1.0, "", "", nullptr},
    {cProjectCCFormat::PLUS_ONE, 0, 0, false, 1.0, "1", "", nullptr},
    {cProjectCCFormat::PLUS_ONE, 65535, 0, false, 1.0, "65536", "", nullptr},
    {cProjectCCFormat::FADER_LABEL, 0, 0, false, 1.0, "\u221E", "", nullptr},
    {cProjectCCFormat::FADER_LABEL, Decibels256(-2560), 0, false, 1.0, "10", "", nullptr},
    {cProjectCCFormat::FADER_LABEL, Decibels256(1408), 1, false, 1.0, "5.5", "", nullptr},
    {cProjectCCFormat::FADER_LABEL, Decibels256(-100), 0, false, 1.0, "0", "", nullptr},
    {cProjectCCFormat::DIVERGENCE_PERCENTAGE, 0, 0, false, 1.0, "0", "%", nullptr},
    {cProjectCCFormat::DIVERGENCE_PERCENTAGE, 37, 0, false, 1.0, "50", "%", nullptr},
    {cProjectCCFormat::DIVERGENCE_PERCENTAGE, 74, 0, false, 1.0, "100", "%", nullptr},
    {cProjectCCFormat::DIVERGENCE_PERCENTAGE, 1, 0, false, 1.0, "1", "%", nullptr},
    {cProjectCCFormat::DIVERGENCE_PERCENTAGE, 1, 1, false, 1.0, "1.4", "%", nullptr},
    {cProjectCCFormat::DIVERGENCE_PERCENTAGE, 1, 2, false, 1.0, "1.35", "%", nullptr},
    {cProjectCCFormat::MIDI_FADER, 0, 0, false, 1.0, "0", "", nullptr},
    {cProjectCCFormat::MIDI_FADER, 255, 0, false, 1.0, "127", "", nullptr},
    // Off is a number here.
    {cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE, 0, 1, false, 1.0, "-127.9", " dB", nullptr},
    {cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE, kZeroDecibels, 1, true, 1.0, "0.0", "dB", nullptr},
    {cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE, Decibels256(-2688), 1, false, 1.0, "-10.5", " dB", nullptr},
    // Types outside the project's: the plain number.
    {54, 1234, 1, false, 1.0, "1234", "", "Unhandled type: 54"},
    {26, 7, 0, false, 1.0, "7", "", "Unhandled type: 26"},
    {-1, 65535, 0, false, 1.0, "65535", "", "Unhandled type: -1"},
};

using ProjectCCFormatTest = cTraceTest;

TEST_F(ProjectCCFormatTest, EveryTypeReadsAsItsTable)
{
    for (const sProjectCase& each : kProjectCases)
    {
        // Rows share their types, so the label names type, value, places and compression. Without
        // it a failure inside the loop would not show which row it came from.
        const std::string label = std::to_string(each.mType) + " of " + std::to_string(each.mValue) + " at " +
                                  std::to_string(each.mPlaces) + (each.mCompress ? " compressed" : "");
        // The static formatter returns both texts in one object. The two casts let rows outside
        // the enumerations reach its handling of unknown types and odd places.
        const cValueUnitStrings texts = cProjectCCFormat::InterpretValue(
            each.mValue, each.mExponent, eProject(each.mType), ePlaces(each.mPlaces), each.mCompress);
        // The expected texts hold characters beyond Latin-1, such as the infinity sign, so they
        // are decoded as UTF-8. EXPECT is used here and not ASSERT, so one wrong row does not hide
        // the rows after it.
        EXPECT_EQ(texts.value(), QString::fromUtf8(each.mText)) << label;
        EXPECT_EQ(texts.units(), QString::fromUtf8(each.mUnits)) << label;
        ExpectTraced(each.mTrace, label);
        // Texts is compared with the result above and not with the table again. The two static
        // entry points must agree even for rows that are unknown or out of range.
        EXPECT_EQ(cProjectCCFormat::Texts(each.mValue, each.mExponent, eProject(each.mType), ePlaces(each.mPlaces),
                                          each.mCompress),
                  qMakePair(texts.value(), texts.units()))
            << label;
        // The recorder was cleared after the first call, so this shows that Texts reports the
        // error itself, and once only, as InterpretValue does.
        ExpectTraced(each.mTrace, label);
    }
}

// A format object gives what the static formatter gives for its own settings, through the base's
// virtual operation and the QML-invokable one that uses it.
TEST_F(ProjectCCFormatTest, AFormatObjectFormatsByItsOwnSettings)
{
    for (const sProjectCase& each : kProjectCases)
    {
        // Traced rows are left out because the test ends by demanding no errors at all, and so are
        // rows whose places lie outside the five enumerators, 0 to 4. Those cases are covered by
        // the static calls in the previous test.
        if (each.mTrace != nullptr || each.mPlaces < 0 || each.mPlaces > 4)
        {
            continue;
        }
        const cProjectCCFormat format(eProject(each.mType), ePlaces(each.mPlaces), each.mCompress);
        // Calls go through the base reference so that they take the virtual route, as they do for
        // callers that hold just a cJVCCFormat. The settings then come from the object, and the
        // call passes value and exponent alone.
        const cJVCCFormat& base = format;
        const std::string label = std::to_string(each.mType) + " of " + std::to_string(each.mValue);
        EXPECT_EQ(base.InterpretValue(each.mValue, each.mExponent),
                  qMakePair(QString::fromUtf8(each.mText), QString::fromUtf8(each.mUnits)))
            << label;
        // The invokable pair splits the same result in two: one call gives the value text, the
        // other the units text. Both must match the table row that the pair above matched.
        EXPECT_EQ(base.interpretValue(each.mValue, each.mExponent), QString::fromUtf8(each.mText)) << label;
        EXPECT_EQ(base.interpretUnits(each.mValue, each.mExponent), QString::fromUtf8(each.mUnits)) << label;
        // The number returned belongs to the project's own enumeration, and the base cannot tell
        // which enumeration that is. This is why jvCCType must answer DERIVED_TYPE for these
        // objects and not a general type that happens to have the same number.
        EXPECT_EQ(int(base.GetFormatType()), each.mType) << label;
        EXPECT_EQ(base.jvCCType(), cJVCCFormat::DERIVED_TYPE) << label;
    }
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
}

TEST_F(ProjectCCFormatTest, TheSharedFormatsAreTheDelayAndBallisticsOnes)
{
    struct sShared
    {
        // A reference, so the checks look at the shared global object itself and not at a copy
        // made for the table.
        const cProjectCCFormat& mFormat;
        eProject mType;
        ePlaces mPlaces;
    };
    const sShared kShared[] = {
        {gDelayTimeMsFormat, cProjectCCFormat::DELAY_TIME_MS_96K, cJVCCFormat::TWO_DECIMAL_PLACES},
        {gDelayDistanceFtFormat, cProjectCCFormat::DELAY_DISTANCE_FT_96K, cJVCCFormat::TWO_DECIMAL_PLACES},
        {gDelayDistanceMFormat, cProjectCCFormat::DELAY_DISTANCE_M_96K, cJVCCFormat::TWO_DECIMAL_PLACES},
        {gDecayRateFormat, cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, cJVCCFormat::TWO_DECIMAL_PLACES},
        {gFramesToTimeFormat, cProjectCCFormat::FRAMES_TO_TIME, cJVCCFormat::NO_DECIMAL_PLACES},
    };
    for (const sShared& each : kShared)
    {
        EXPECT_EQ(each.mFormat.GetProjectType(), each.mType);
        EXPECT_EQ(each.mFormat.decimalPlaces(), each.mPlaces);
        // Uncompressed units explain the leading blank in the texts expected below. Code that
        // joins value and units of these shared objects therefore needs no separator of its own.
        EXPECT_FALSE(each.mFormat.compressUnits());
    }
    // One value for each kind of sum: 96 samples at 96 kHz are 1 ms, 48000 samples at 343 m/s are
    // 171.50 m, and frame count 0 reads 20 ms, because the frames type counts (value + 1) * 20 ms.
    EXPECT_EQ(gDelayTimeMsFormat.InterpretValue(96, 1.0), qMakePair(QString("1.00"), QString(" ms")));
    EXPECT_EQ(gDelayDistanceMFormat.InterpretValue(48000, 343.0), qMakePair(QString("171.50"), QString(" m")));
    EXPECT_EQ(gFramesToTimeFormat.InterpretValue(0, 1.0), qMakePair(QString("20"), QString(" ms")));
}

// The threshold has a text for every step the engine, the surface and stored scenes use, and for
// none beyond.
TEST_F(ProjectCCFormatTest, TheThresholdCoversEveryInputGainStep)
{
    // The last step is taken from the lookup and not written here as a number, so a change in the
    // lookup's length shows up as a mismatch with the formatter's texts. The table above fixes the
    // present end: step 120 reads "18" and step 121 is empty.
    const cMightyCompInGainLookup lookup;
    for (int step = 0; step <= 255; ++step)
    {
        const cValueUnitStrings texts = cProjectCCFormat::InterpretValue(
            UWORD(step), 1.0, cProjectCCFormat::MIGHTY_THRESHOLD, cJVCCFormat::NO_DECIMAL_PLACES, false);
        // The equality works both ways. A step up to the last index with no text fails, and so
        // does a step past it that still has one.
        EXPECT_EQ(texts.value().isEmpty(), step > lookup.GetLastIndex()) << step;
    }
    // Steps past the end give an empty text without reporting an error, unlike the filter width.
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
}

// Only off differs: the general type reads it "-Inf", the non-level one as its number.
TEST_F(ProjectCCFormatTest, TheNonLevelGainAgreesWithTheGeneralGainButForOff)
{
    for (int places = 0; places <= 2; ++places)
    {
        // The counter is an int because a 16-bit word would wrap from 65535 to 0 and the loop
        // would not end. It starts at 1, since 0 is the off value that the two types treat
        // differently.
        for (int value = 1; value <= 65535; ++value)
        {
            const cValueUnitStrings project =
                cProjectCCFormat::InterpretValue(UWORD(value), 1.0, cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE,
                                                 ePlaces(places), false);
            const cValueUnitStrings general =
                cJVCCFormat::InterpretValue(UWORD(value), 1.0, cJVCCFormat::GAIN_OFFSET_DB, ePlaces(places), false);
            // ASSERT stops at the first difference. The loops make 3 * 65535 comparisons, and a
            // shared fault in one formatter would otherwise print a failure for a great many of
            // them.
            ASSERT_EQ(project.value(), general.value()) << value << " at " << places;
            ASSERT_EQ(project.units(), general.units()) << value << " at " << places;
        }
    }
    // The two types must differ at 0, but this check does not say how. The exact texts are held by
    // the tables: "-127.9" for the non-level type and "-Inf" for the general one.
    EXPECT_NE(cProjectCCFormat::InterpretValue(0, 1.0, cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE,
                                               cJVCCFormat::ONE_DECIMAL_PLACE, false)
                  .value(),
              cJVCCFormat::InterpretValue(0, 1.0, cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE, false)
                  .value());
}

// No band step reads exactly 0 dB, and the steps rise.
TEST_F(ProjectCCFormatTest, TheGraphicEQBandGainNeverReadsExactlyZero)
{
    // The start lies below the lowest step, -12 dB, so that step 0 can pass the rising check too.
    double last = -13.0;
    for (int step = 0; step <= 255; ++step)
    {
        // Four places are needed to see the steps apart. 255 steps over 24 dB are about 0.094 dB
        // each, which puts steps 127 and 128 about 0.047 dB either side of zero; at one place both
        // would read "0.0".
        const QString text = cProjectCCFormat::InterpretValue(UWORD(step), 1.0, cProjectCCFormat::GEQ_BAND_GAIN,
                                                              cJVCCFormat::FOUR_DECIMAL_PLACES, true)
                                 .value();
        EXPECT_NE(text, QString("0.0000")) << step;
        // Strictly greater, so two neighbouring steps with the same text fail as well as a step
        // that falls.
        EXPECT_GT(text.toDouble(), last) << step;
        last = text.toDouble();
    }
}

// The effects counterpart of the project row. It has no exponent, because the static effects
// formatter takes none.
struct sFXCase
{
    int mType;
    UWORD mValue;
    int mPlaces;
    bool mCompress;
    const char* mText;
    // The units text can hold more than a unit. The global tap puts its tempo here, "  60 BPM  "
    // for 1000 ms, and the half-decibel type puts its decimal here, so -1.5 dB is "-1" and ".5
    // dB". Value and units have to be shown together for such types to make sense.
    const char* mUnits;
    const char* mTrace;
};

// Scales differ between types. The effects delay counts 48 steps to the millisecond, half of the
// project's 96. The tempo is 60000 / ms with the fraction cut, so 1001 ms gives 59; 3000 ms would
// give 20 and is raised to 23. The reversed gain reads -20 dB minus the gain, so +20 dB reaches
// -40 dB and reads "Off". The reversed square is (1 - value / 256) squared, so 128 gives 0.25,
// shown as "0.3".
const sFXCase kFXCases[] = {
    {cFXCCFormat::FX_NULL, 1234, 0, false, "Null", "", nullptr},
    {cFXCCFormat::FX_LINEAR_TIME_MS, 250, 0, false, "250", " ms", nullptr},
    {cFXCCFormat::FX_LINEAR_TIME_MS, 250, 0, true, "250", "ms", nullptr},
    {cFXCCFormat::FX_LINEAR_4_FIGURES, 7, 0, false, "0007", "", nullptr},
    {cFXCCFormat::FX_LINEAR_4_FIGURES, 12345, 0, false, "12345", "", nullptr},
    // Sixteenths around the centre, whole steps truncated toward zero.
    {cFXCCFormat::FX_LINEAR_OFFSET, 32768 - 1, 0, false, "0", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET, 32768 - 17, 0, false, "-1", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET, 32768 + 24, 1, false, "1.5", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_TIME_MS, 32768 + 160, 2, false, "10", " ms", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_PLUS, 32783, 0, false, "0", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_PLUS, 32784, 0, false, "+1", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_PLUS, 32752, 0, false, "-1", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_PLUS, 32768 + 8, 1, false, "+0.5", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_PLUS, 32768, 1, false, "0.0", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_PLUS, 32768 - 8, 1, false, "-0.5", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_RAW_PLUS, 32768, 0, false, "0", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_RAW_PLUS, 32769, 0, false, "+1", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_RAW_PLUS, 0, 0, false, "-32768", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_RAW_PLUS, 65535, 0, false, "+32767", "", nullptr},
    // Half decibels: the units carry the half, and always their blank.
    {cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, 32752, 1, true, "-0", ".5 dB", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, 32736, 1, true, "-1", ".0 dB", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, 32720, 1, false, "-1", ".5 dB", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, 32784, 1, false, "0", ".5 dB", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, 32800, 1, false, "1", ".0 dB", nullptr},
    {cFXCCFormat::FX_OFFSET_SMALL_1_DP_DB, 32768 + 15, 1, false, "1.5", " dB", nullptr},
    {cFXCCFormat::FX_OFFSET_SMALL_1_DP_DB, 32768 - 15, 1, true, "-1.5", "dB", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_DOUBLED, 32768 + 16, 0, false, "2", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_DOUBLED, 32768 - 31, 0, false, "-2", "", nullptr},
    {cFXCCFormat::FX_LINEAR_OFFSET_DOUBLED, 32768 + 8, 1, false, "1.0", "", nullptr},
    {cFXCCFormat::FX_FREQ_L15HZ_OFF, 8787, 0, false, "Off", "", nullptr},
    {cFXCCFormat::FX_FREQ_L15HZ_OFF, 8788, 0, false, "15.0", " Hz", nullptr},
    {cFXCCFormat::FX_FREQ_L20HZ_OFF, 10698, 0, false, "Off", "", nullptr},
    {cFXCCFormat::FX_FREQ_L20HZ_OFF, 10699, 0, false, "20.0", " Hz", nullptr},
    {cFXCCFormat::FX_FREQ_G20KHZ_OFF, 56622, 0, false, "Off", "", nullptr},
    {cFXCCFormat::FX_FREQ_G20KHZ_OFF, 56621, 0, true, "20.00", "kHz", nullptr},
    {cFXCCFormat::FX_FREQ_K_ONLY, 56622, 2, false, "20.00", " k", nullptr},
    {cFXCCFormat::FX_GAIN_M40DB_OFF, 22528, 1, false, "Off", "", nullptr},
    {cFXCCFormat::FX_GAIN_M40DB_OFF, 22529, 1, false, "-40.0", " dB", nullptr},
    {cFXCCFormat::FX_GAIN_M40DB_OFF, 32768 + 128, 1, true, "0.5", "dB", nullptr},
    {cFXCCFormat::FX_GAIN_M40DB_OFF_REVERSED, 32768 + 5120, 1, false, "Off", "", nullptr},
    {cFXCCFormat::FX_GAIN_M40DB_OFF_REVERSED, 32768, 1, false, "-20.0", " dB", nullptr},
    {cFXCCFormat::FX_REVERSE_NORMALISED_SQUARE, 0, 1, false, "1.0", "", nullptr},
    {cFXCCFormat::FX_REVERSE_NORMALISED_SQUARE, 128, 1, false, "0.3", "", nullptr},
    {cFXCCFormat::FX_REVERSE_NORMALISED_SQUARE, 256, 1, false, "0.0", "", nullptr},
    {cFXCCFormat::FX_DELAY_TIME_MS, 0, 2, false, "0.00", " ms", nullptr},
    {cFXCCFormat::FX_DELAY_TIME_MS, 48, 2, false, "1.00", " ms", nullptr},
    {cFXCCFormat::FX_DELAY_TIME_MS, 4800, 1, true, "100.0", "ms", nullptr},
    {cFXCCFormat::FX_DELAY_TIME_MS_NO_UNITS, 0, 2, false, "0.00", "", nullptr},
    {cFXCCFormat::FX_GLOBAL_TAP, 1000, 3, false, "  1000 ms  ", "  60 BPM  ", nullptr},
    {cFXCCFormat::FX_GLOBAL_TAP, 1001, 3, false, "  1.001 s  ", "  59 BPM  ", nullptr},
    {cFXCCFormat::FX_GLOBAL_TAP, 500, 3, true, "  500 ms  ", "  120 BPM  ", nullptr},
    {cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM, 500, 0, false, "120", "", nullptr},
    // The tempo stays within 23..12000.
    {cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM, 0, 0, false, "12000", "", nullptr},
    {cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM, 3000, 0, false, "23", "", nullptr},
    {cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM_UNITS, 500, 0, false, "120", " BPM", nullptr},
    {cFXCCFormat::FX_SECONDS_LEFT_SHIFT_DP, 1234, 2, false, "12.34", " s", nullptr},
    {cFXCCFormat::FX_SECONDS_LEFT_SHIFT_DP, 1234, 0, true, "1234", "s", nullptr},
    {cFXCCFormat::FX_SECONDS_LEFT_SHIFT_DP, 1234, 5, false, "", "", nullptr},
    {cFXCCFormat::FX_SUPPRESS_UNITS_AND_VALUES, 1234, 2, false, "", "", nullptr},
    {52, 1234, 0, false, "1234", "", "Unhandled type: 52"},
    {26, 99, 0, false, "99", "", "Unhandled type: 26"},
};

using FXCCFormatTest = cTraceTest;

TEST_F(FXCCFormatTest, EveryTypeReadsAsItsTable)
{
    for (const sFXCase& each : kFXCases)
    {
        const std::string label = std::to_string(each.mType) + " of " + std::to_string(each.mValue) + " at " +
                                  std::to_string(each.mPlaces) + (each.mCompress ? " compressed" : "");
        // The result is checked three ways for a row: here against the table, then against Texts,
        // and for rows without a trace also through a format object.
        const cValueUnitStrings texts =
            cFXCCFormat::InterpretValue(each.mValue, eFX(each.mType), ePlaces(each.mPlaces), each.mCompress);
        EXPECT_EQ(texts.value(), QString::fromUtf8(each.mText)) << label;
        EXPECT_EQ(texts.units(), QString::fromUtf8(each.mUnits)) << label;
        ExpectTraced(each.mTrace, label);
        EXPECT_EQ(cFXCCFormat::Texts(each.mValue, eFX(each.mType), ePlaces(each.mPlaces), each.mCompress),
                  qMakePair(texts.value(), texts.units()))
            << label;
        ExpectTraced(each.mTrace, label);
        if (each.mTrace == nullptr)
        {
            // Unlike the project test, rows with places beyond the enumeration are kept here. The
            // seconds row with five places must give two empty texts from an object too, and
            // without an error.
            const cFXCCFormat format(eFX(each.mType), ePlaces(each.mPlaces), each.mCompress);
            const cJVCCFormat& base = format;
            // The base's operation demands an exponent, but the expected texts come from a static
            // formatter that has none. Passing 343.0 and still matching shows that the number has
            // no effect on these rows.
            EXPECT_EQ(base.InterpretValue(each.mValue, 343.0),
                      qMakePair(QString::fromUtf8(each.mText), QString::fromUtf8(each.mUnits)))
                << label;
            EXPECT_EQ(int(base.GetFormatType()), each.mType) << label;
            EXPECT_EQ(base.jvCCType(), cJVCCFormat::DERIVED_TYPE) << label;
        }
    }
}

// Marks every text it is asked for, and keeps the keys.
class cMarkingTranslator : public QTranslator
{
public:
    // Qt calls this for each translated text. The three parts of the key are kept, joined by bars,
    // and the disambiguation may be null, which a std::string must not be built from, so null
    // becomes an empty last part.
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        mLookups.insert(std::string(context) + "|" + source + "|" + (disambiguation ? disambiguation : ""));
        // The angle brackets show in the finished text exactly which part was looked up: " <ms>"
        // means that the blank is added outside the translation, and a text without brackets was
        // not translated.
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    // The base class counts as empty while no translation file is loaded, and installing an empty
    // translator reports failure. This answer lets the installation in the test succeed.
    bool isEmpty() const override { return false; }

    // Mutable because translate is const in the base class. A set keeps a key once however many
    // times it is asked for, so the later count is either 0 or 1.
    mutable std::set<std::string> mLookups;
};

// Which texts are translated, by which key; the others stay as they are.
TEST(ValueFormatTranslationTest, TranslatedTextsAreLookedUpByTheirKeys)
{
    // QCoreApplication refers to argc and argv for as long as it lives, so they are locals
    // declared before it and outlast it. The array ends with a null pointer, as a program's own
    // arguments do.
    int argc = 1;
    char name[] = "ProjectCCFormatTest";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    cMarkingTranslator translator;
    // Nothing below means anything without the translator, so a failure ends the test here instead
    // of reporting each bracketed text as wrong.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    struct sKeyCase
    {
        // Chooses between the two static formatters. The type numbers of both enumerations
        // overlap, so the number alone could not say which one is meant.
        bool mFX;
        int mType;
        UWORD mValue;
        const char* mText;
        const char* mUnits;
    };
    const sKeyCase kCases[] = {
        {false, cProjectCCFormat::DELAY_TIME_MS_96K, 96, "1.00", " <ms>"},
        {false, cProjectCCFormat::DELAY_DISTANCE_FT_96K, 0, "0.00", " <ft>"},
        {false, cProjectCCFormat::DELAY_DISTANCE_M_96K, 0, "0.00", " <m>"},
        {false, cProjectCCFormat::FRAMES_TO_TIME, 49, "1.00", " <s>"},
        {false, cProjectCCFormat::FRAMES_TO_TIME, 500, "<Inf>", ""},
        {false, cProjectCCFormat::FADER_LABEL, 0, "<\u221E>", ""},
        {false, cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE, kZeroDecibels, "0.00", " <dB>"},
        {false, cProjectCCFormat::MIGHTY_RELEASE, 0, ".05", "s/20dB"},
        {false, cProjectCCFormat::COMP_BUS_ATTACK, 0, ".1", "mS"},
        {false, cProjectCCFormat::COMP_1176_INPUT_OUTPUT, 0, "\u221E", ""},
        {false, cProjectCCFormat::STEREO_IMAGE_WIDTH, 0, "Mono", ""},
        {false, cProjectCCFormat::DIVERGENCE_PERCENTAGE, 74, "100", "%"},
        {true, cFXCCFormat::FX_GAIN_M40DB_OFF, 22528, "<Off>", ""},
        {true, cFXCCFormat::FX_GAIN_M40DB_OFF, kZeroDecibels, "0.00", " <dB>"},
        {true, cFXCCFormat::FX_FREQ_K_ONLY, 56622, "20.00", " <k>"},
        {true, cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM_UNITS, 500, "120", " <BPM>"},
        {true, cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, 32752, "-0", ".5 <dB>"},
        {true, cFXCCFormat::FX_NULL, 0, "Null", ""},
    };
    for (const sKeyCase& each : kCases)
    {
        // Two places are used for all rows, which is why plain zeros read "0.00" here. The project
        // calls get an exponent of 1.0, and the distance rows use value 0, so that number does not
        // show in their texts.
        const cValueUnitStrings texts =
            each.mFX ? cFXCCFormat::InterpretValue(each.mValue, eFX(each.mType), cJVCCFormat::TWO_DECIMAL_PLACES, false)
                     : cProjectCCFormat::InterpretValue(each.mValue, 1.0, eProject(each.mType),
                                                        cJVCCFormat::TWO_DECIMAL_PLACES, false);
        EXPECT_EQ(texts.value(), QString::fromUtf8(each.mText)) << each.mType << " of " << each.mValue;
        EXPECT_EQ(texts.units(), QString::fromUtf8(each.mUnits)) << each.mType << " of " << each.mValue;
    }
    // A translation is found by an exact match of context, source and disambiguation. The two dB
    // keys differ just in the capital of "Decibels" and are separate entries, so making their
    // spelling uniform would lose the translations stored under one of them.
    for (const char* key :
         {"cValueInterpreterUnitsTr|Inf|", "cValueInterpreterUnitsTr|\u221E|",
          "cValueInterpreterUnitsTr|Off|Button label", "cValueInterpreterUnitsTr|ft|Units: feet",
          "cValueInterpreterUnitsTr|m|Units: meters", "cValueInterpreterUnitsTr|k|Units: kilo (Hertz)",
          "cValueInterpreterUnitsTr|BPM|Units: beats per minute", "cValueInterpreterUnitsTr|dB|Units: decibels",
          "cValueInterpreterUnitsTr|dB|Units: Decibels"})
    {
        EXPECT_EQ(translator.mLookups.count(key), 1u) << key;
    }
    // An installed translator acts on the whole application, so it is taken out while both objects
    // still exist. The locals then go in reverse order, the translator before the application.
    QCoreApplication::removeTranslator(&translator);
}

// The interpreter as QML calls it, by name through the meta-object, and directly.
class InterpreterTest : public cTraceTest
{
protected:
    // The base SetUp comes first so that the recorder is already listening. The global interpreter
    // pointer is then kept and replaced, which makes the static accessors find this fixture's
    // object.
    void SetUp() override
    {
        cTraceTest::SetUp();
        mKept = gQmlValueInterpreterSingleton;
        gQmlValueInterpreterSingleton = &mInterpreter;
    }
    // Undone in the reverse order of SetUp. The pointer is restored whatever a test left in it, so
    // a test may set it to null without cleaning up.
    void TearDown() override
    {
        gQmlValueInterpreterSingleton = mKept;
        cTraceTest::TearDown();
    }

    // Each test gets its own interpreter. It is built with the fixture, before SetUp installs the
    // recorder, so errors reported during its construction would not be counted.
    cQmlValueInterpreterSingleton mInterpreter;
    cQmlValueInterpreterSingleton* mKept = nullptr;
};

TEST_F(InterpreterTest, ItsOperationsAreTheFiveInvokableVirtualOnes)
{
    const QMetaObject& meta = cQmlValueInterpreterSingleton::staticMetaObject;
    QStringList names;
    // Starting at the method offset skips what is inherited from QObject, such as deleteLater, and
    // leaves the interpreter's own methods.
    for (int method = meta.methodOffset(); method < meta.methodCount(); ++method)
    {
        // An invokable method with default arguments is listed once more for each shorter argument
        // list, under the same name. Keeping the first of each name gives one entry per operation;
        // signals and slots have other method types and are passed over.
        if (meta.method(method).methodType() == QMetaMethod::Method && !names.contains(meta.method(method).name()))
        {
            names << QString::fromLatin1(meta.method(method).name());
        }
    }
    // The list comparison also fixes the order, which is the order of declaration. Adding,
    // renaming or moving an invokable operation fails here; the signatures are not compared.
    EXPECT_EQ(names, QStringList({"interpretValue", "interpretUnits", "interpretValueAndUnits",
                                  "interpretValueAndUnitsWithExponent", "interpretValueAndUnitsFX"}));
    // The count includes inherited properties, and the offset is how many there are of those.
    // Equal numbers mean that the class adds none of its own.
    EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
}

struct sInterpreterCase
{
    const char* mName;
    UWORD mValue;
    // A variant, because QML can hand over a number, a text or an enumeration value. The rows show
    // that 33, "33" and 33.0 all choose the pan type.
    QVariant mType;
    int mPlaces;
    const char* mText;
    const char* mUnits;
};

TEST_F(InterpreterTest, TypesChooseTheFormatterAndUnitsAreCompressed)
{
    // An exponent of -5120 is a pad of -20 dB at 256 steps to a decibel. The feet type uses the
    // same number as a speed: 96 samples are 0.001 s, which gives -5.12 m, and times 3.28 that is
    // -16.79 ft. Feet and metres therefore need the operation that takes an exponent. A text that
    // is no number and an empty variant both fall back to the plain number.
    const sInterpreterCase kCases[] = {
        {"pan centre", 37, int(cProjectCCFormat::PAN), 0, "     0", ""},
        {"pan as its enumeration", 38, QVariant::fromValue(cProjectCCFormat::PAN), 0, "R  1", ""},
        {"pan as a number text", 36, QString("33"), 0, "L  1", ""},
        {"pan as a double", 74, 33.0, 0, "R 37", ""},
        {"general gain", 30080, int(cJVCCFormat::GAIN_OFFSET_DB), 1, "-10.5", "dB"},
        {"general gain off", 0, QVariant::fromValue(cJVCCFormat::GAIN_OFFSET_DB), 1, "-Inf", "dB"},
        // The exponent every operation but one hands on: a pad of -20 dB.
        {"padded gain", 32768, int(cJVCCFormat::PADDED_GAIN_OFFSET_DB), 1, "-20.0", "dB"},
        {"unconvertible text", 1234, QString("PAN"), 0, "1234", ""},
        {"no type", 1234, QVariant(), 0, "1234", ""},
        // 28 is the project's feet, never the general percentage; the exponent is -5120.
        {"type 28", 96, 28, 2, "-16.79", "ft"},
        {"type 27", 96, 27, 2, "1.00", "ms"},
        {"fader label", 32768 - 2560, int(cProjectCCFormat::FADER_LABEL), 0, "10", ""},
        {"threshold step 120", 120, int(cProjectCCFormat::MIGHTY_THRESHOLD), 2, "18", "dB"},
    };
    for (const sInterpreterCase& each : kCases)
    {
        const ePlaces places = ePlaces(each.mPlaces);
        // No row asks for compression, yet the expected units have no leading blank: the
        // interpreter asks for compressed units itself and leaves the gap to the separator.
        EXPECT_EQ(mInterpreter.interpretValue(each.mValue, each.mType, places), QString::fromUtf8(each.mText))
            << each.mName;
        EXPECT_EQ(mInterpreter.interpretUnits(each.mValue, each.mType, places), QString::fromUtf8(each.mUnits))
            << each.mName;
        // The separator is put in even when the units are empty, so the pan centre ends in a bar
        // here. Callers that do not want a trailing mark must pass an empty separator.
        EXPECT_EQ(mInterpreter.interpretValueAndUnits(each.mValue, each.mType, places, "|"),
                  QString::fromUtf8(each.mText) + "|" + QString::fromUtf8(each.mUnits))
            << each.mName;
    }
    // Types that cannot be converted fall back silently, so a wrong type text in QML shows as a
    // plain number and leaves no trace.
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
}

TEST_F(InterpreterTest, SeparatorsJoinValueAndUnits)
{
    // Left out, the separator is one thin space, also before empty units.
    QString joined;
    // The call is looked up by name and by the type names as written in the macros, so these must
    // match the declared ones. Leaving out the fourth argument works through the shorter form of
    // the method. A mismatch returns false and leaves the result empty, hence the ASSERT.
    ASSERT_TRUE(QMetaObject::invokeMethod(&mInterpreter, "interpretValueAndUnits", Q_RETURN_ARG(QString, joined),
                                          Q_ARG(UWORD, 37), Q_ARG(QVariant, int(cProjectCCFormat::PAN)),
                                          Q_ARG(cJVCCFormat::eJVCCTypeDecimalPlaces, cJVCCFormat::NO_DECIMAL_PLACES)));
    EXPECT_EQ(joined, QString("     0") + QChar(0x2009));
    // A null QString counts as a separator of no length and is not replaced by the thin space. The
    // value is in 1/256 s, so 512 reads 2.0.
    EXPECT_EQ(mInterpreter.interpretValueAndUnits(512, int(cJVCCFormat::TIME_8_DOT_8_SECONDS),
                                                  cJVCCFormat::ONE_DECIMAL_PLACE, QString()),
              "2.0s");
    // The same default reached from C++, where the compiler fills in the argument instead of the
    // meta-object.
    EXPECT_EQ(mInterpreter.interpretValueAndUnits(96, int(cProjectCCFormat::DELAY_TIME_MS_96K),
                                                  cJVCCFormat::TWO_DECIMAL_PLACES),
              QString("1.00") + QChar(0x2009) + "ms");
}

TEST_F(InterpreterTest, TheExponentOperationPassesItsExponentAndCutsTheValue)
{
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsWithExponent(48000, 343.0, int(cProjectCCFormat::DELAY_DISTANCE_M_96K),
                                                              cJVCCFormat::TWO_DECIMAL_PLACES, " "),
              "171.50 m");
    // This operation takes a number wider than a word and keeps the low 16 bits, so 65536 + 48000
    // reads just like 48000. A value past 65535 wraps round; it is not held at the top of the
    // range.
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsWithExponent(
                  65536 + 48000, 343.0, int(cProjectCCFormat::DELAY_DISTANCE_M_96K), cJVCCFormat::TWO_DECIMAL_PLACES,
                  " "),
              "171.50 m");
    // -1024 / 256 is -4 dB a frame, so 10 dB take 2.5 frames, and at 20 ms a frame that is 50 ms.
    // The two places come from the type, although none were asked for.
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsWithExponent(Decibels256(-1024), 1.0,
                                                              int(cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB),
                                                              cJVCCFormat::NO_DECIMAL_PLACES, " "),
              "50.00 ms");
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsWithExponent(49, 1.0, int(cProjectCCFormat::FRAMES_TO_TIME),
                                                              cJVCCFormat::NO_DECIMAL_PLACES, " "),
              "1.00 s");
    // The general padded gain with a pad of +1 dB.
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsWithExponent(32768, 256.0, int(cJVCCFormat::PADDED_GAIN_OFFSET_DB),
                                                              cJVCCFormat::ONE_DECIMAL_PLACE, ""),
              "1.0dB");
}

TEST_F(InterpreterTest, TheFXOperationReadsTypesFrom27AsEffects)
{
    // The units are empty and the bar still follows, as with the project types.
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsFX(7, int(cFXCCFormat::FX_LINEAR_4_FIGURES),
                                                    cJVCCFormat::NO_DECIMAL_PLACES, "|"),
              "0007|");
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsFX(250, QVariant::fromValue(cFXCCFormat::FX_LINEAR_TIME_MS),
                                                    cJVCCFormat::NO_DECIMAL_PLACES, " "),
              "250 ms");
    // The global tap pads both of its texts with blanks, and the separator goes between them as it
    // is. A blank separator would add to that padding.
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsFX(1000, int(cFXCCFormat::FX_GLOBAL_TAP),
                                                    cJVCCFormat::THREE_DECIMAL_PLACES, "|"),
              "  1000 ms  |  60 BPM  ");
    // A type number below 27 goes to the general formatter from this operation too, so one control
    // can show a general gain and an effects value through the same call.
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsFX(30080, int(cJVCCFormat::GAIN_OFFSET_DB),
                                                    cJVCCFormat::ONE_DECIMAL_PLACE, " "),
              "-10.5 dB");
    // The other operations read the same number as a project type.
    EXPECT_EQ(mInterpreter.interpretValue(7, int(cFXCCFormat::FX_LINEAR_4_FIGURES), cJVCCFormat::NO_DECIMAL_PLACES),
              "0");
    // Type 60 belongs to neither enumeration's shown range, so the value reads as a plain number
    // with empty units, and the separator is left at the end.
    EXPECT_EQ(mInterpreter.interpretValueAndUnitsFX(5, 60, cJVCCFormat::NO_DECIMAL_PLACES, " "), "5 ");
    // One error for one joined text shows that value and units come from a single formatter call.
    // Formatting twice, once for each half, would report the error twice.
    EXPECT_EQ(mLogger.CountErrors("Unhandled type: 60"), 1);
}

TEST_F(InterpreterTest, TheInstanceIsTheGraphicsSetUpsOne)
{
    EXPECT_EQ(cQmlValueInterpreterSingleton::Instance(), &mInterpreter);
    // The provider has the form Qt calls to obtain a QML singleton, with two engine pointers. Null
    // for both still gives the object, so the answer depends on the global pointer and not on the
    // engines.
    EXPECT_EQ(cQmlValueInterpreterSingleton::SingletonProvider(nullptr, nullptr), &mInterpreter);
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
    // This imitates use before the graphics are set up. TearDown puts the kept pointer back, so
    // the null does not reach the next test.
    gQmlValueInterpreterSingleton = nullptr;
    EXPECT_EQ(cQmlValueInterpreterSingleton::Instance(), nullptr);
    EXPECT_EQ(cQmlValueInterpreterSingleton::SingletonProvider(nullptr, nullptr), nullptr);
    // Each accessor returns null and reports it once, so two calls make two errors. The provider
    // must not add a second report of its own.
    EXPECT_EQ(mLogger.CountErrors("gQmlValueInterpreterSingleton is null"), 2);
}
} // namespace
