// The shared formatter of every FX parameter display format: FX kinds, general kinds, and the plain
// number for the formats beyond the table.
#include "AES-Standards/GainConvert.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Checks the formatters that cFXCCFormat hands out for display formats, first their settings and
// then the texts they produce. A table pairs format numbers with the expected class, kind, decimal
// places and compress flag. Further tests check that the objects are shared and that the static
// interpretation gives the right value and unit. Nothing is carried from one test to the next.
struct sCase
{
    int mFormat;
    bool mFX;
    int mType;
    int mPlaces;
    bool mCompress;
};

// The kind is a plain int because it comes from two enums, so the same number may mean different
// kinds; the flag before it says which enum applies. The last three rows, 30, 500 and -3, expect
// the plain number.
const sCase kCases[] = {
    {0, true, cFXCCFormat::FX_NULL, 0, false},
    {1, false, cJVCCFormat::NO_UNITS, 0, false},
    {2, true, cFXCCFormat::FX_LINEAR_TIME_MS, 0, true},
    {4, true, cFXCCFormat::FX_LINEAR_OFFSET, 0, false},
    {5, true, cFXCCFormat::FX_LINEAR_OFFSET, 1, false},
    {9, true, cFXCCFormat::FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, 1, false},
    {12, true, cFXCCFormat::FX_JV_TIME_S, 2, false},
    {13, false, cJVCCFormat::TIME_SEC, 0, false},
    {14, false, cJVCCFormat::FREQ_HZ, 0, false},
    {18, true, cFXCCFormat::FX_FREQ_K_ONLY, 2, false},
    {19, false, cJVCCFormat::GAIN_OFFSET_DB, 1, false},
    {22, false, cJVCCFormat::GAIN_OFFSET_DB_NO_UNITS, 1, false},
    {24, true, cFXCCFormat::FX_DELAY_TIME_MS, 2, false},
    {26, true, cFXCCFormat::FX_GLOBAL_TAP, 3, false},
    {28, true, cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM_UNITS, 0, false},
    {29, true, cFXCCFormat::FX_SECONDS_LEFT_SHIFT_DP, 2, false},
    {30, false, cJVCCFormat::NO_UNITS, 0, false},
    {500, false, cJVCCFormat::NO_UNITS, 0, false},
    {-3, false, cJVCCFormat::NO_UNITS, 0, false},
};

TEST(FXSharedFormatsTest, EveryDisplayFormatHasItsFormatter)
{
    for (const sCase& c : kCases)
    {
        const cJVCCFormat* const format = cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(c.mFormat));
        // Stops the test on null, since the checks below dereference the pointer.
        ASSERT_NE(format, nullptr) << c.mFormat;
        // The cast gives null for a general formatter, which is how the test tells the two classes
        // apart.
        const auto* const fx = qobject_cast<const cFXCCFormat*>(format);
        EXPECT_EQ(fx != nullptr, c.mFX) << c.mFormat;
        EXPECT_EQ(int(format->GetFormatType()), c.mType) << c.mFormat;
        EXPECT_EQ(int(format->decimalPlaces()), c.mPlaces) << c.mFormat;
        EXPECT_EQ(format->compressUnits(), c.mCompress) << c.mFormat;
        if (fx != nullptr)
        {
            // Asked for its general kind, an FX formatter answers only that it is derived; the FX
            // kind itself has to come from GetFormatType, as above.
            EXPECT_EQ(fx->jvCCType(), cJVCCFormat::DERIVED_TYPE) << c.mFormat;
        }
    }
}

TEST(FXSharedFormatsTest, OneObjectPerFormatAndTheSameOnEveryCall)
{
    // A set of addresses: two formats sharing one FX object would add a single entry and bring the
    // size below 25.
    std::set<const cJVCCFormat*> fxObjects;
    for (int format = 0; format < cFXCCFormat::kNumberOfDisplayFormats; ++format)
    {
        const cJVCCFormat* const shared = cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(format));
        EXPECT_EQ(cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(format)), shared);
        if (qobject_cast<const cFXCCFormat*>(shared) != nullptr)
        {
            fxObjects.insert(shared);
        }
    }
    EXPECT_EQ(fxObjects.size(), 25u);
    // Through the object, the static texts with its places and compress flag.
    const auto texts = cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(5))->InterpretValue(32768 + 24, 0.0);
    // 24 steps above the midpoint 32768 read as 1.5, with the one decimal place that format 5 has
    // in the table.
    EXPECT_EQ(texts.first, QStringLiteral("1.5"));
}
TEST(FXSharedFormatsTest, TimeWordsReadInSecondsAtTheGivenPlacesAndTheTapTempoOfNoTimeIsTheMaximum)
{
    const struct
    {
        UWORD mValue;
        cJVCCFormat::eJVCCTypeDecimalPlaces mPlaces;
        bool mCompress;
    } cases[] = {{0, cJVCCFormat::TWO_DECIMAL_PLACES, false},
                 {12000, cJVCCFormat::TWO_DECIMAL_PLACES, false},
                 {40000, cJVCCFormat::ONE_DECIMAL_PLACE, true},
                 {65535, cJVCCFormat::NO_DECIMAL_PLACES, false}};
    for (const auto& c : cases)
    {
        const cValueUnitStrings texts = cFXCCFormat::InterpretValue(c.mValue, cFXCCFormat::FX_JV_TIME_S, c.mPlaces,
                                                                    c.mCompress);
        // The expected text comes from UWORDToTime, so this checks places and formatting, not the
        // time curve itself. The enum value of the places serves directly as the number of digits.
        EXPECT_EQ(texts.value(), QString::number(UWORDToTime(c.mValue), 'f', int(c.mPlaces))) << c.mValue;
        // Compressing drops the blank before the unit.
        EXPECT_EQ(texts.units(), c.mCompress ? QStringLiteral("s") : QStringLiteral(" s")) << c.mValue;
    }
    // A tap of 0 ms is no division by zero: the fastest tempo.
    const cValueUnitStrings tempo = cFXCCFormat::InterpretValue(0, cFXCCFormat::FX_GLOBAL_TAP_MS_AS_BPM,
                                                                cJVCCFormat::NO_DECIMAL_PLACES, false);
    // 12000 is what a tap of 5 ms would give, at 60000 ms to the minute.
    EXPECT_EQ(tempo.value(), QStringLiteral("12000"));
}
} // namespace
