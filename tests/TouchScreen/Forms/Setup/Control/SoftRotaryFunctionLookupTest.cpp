// The soft rotaries' vocabulary as constant tables: every control type's wording with and without
// an effect, each effect's six parameter slots, the effects without a list, the FX slots, and the
// compressor mapping's edge cases.
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace nSoftRotary;

namespace
{
// The cases reach only static functions and static tables through this alias, so they build no
// lookup object and carry no state from one case to the next.
typedef cSoftRotaryFunctionLookup tLookup;

// Needed only by the compressor case, which reads back error traces. The table cases are plain
// TESTs without a recorder.
class cSoftRotaryFunctionLookupTest : public cErrorRecorderFixture
{
};

// One control type can sit in several lists under different words, and a lookup by type alone must
// settle on one. Type 9 is "Input" in the 1176 list but reads "Threshold" here, type 8 is "Ratio"
// in the Opto list but reads "Compression", and type 10 is "Output" in the Mighty list but reads
// "Gain". Reordering the searched lists can therefore change these words.
TEST(SoftRotaryFunctionLookupTables, EveryControlTypeReadsAsTheFirstListThatHoldsIt)
{
    // Indexed by control type 0..47, with no effect; the FX slots read empty then.
    const char* const wording[] = {
        "Unused", "Attack", "Release", "Hold", "Threshold", "Depth", "Attack", "Release", "Compression",
        "Threshold", "Gain", "", "Send Level", "Hold", "Depth", "", "Output", "Attack", "Release", "Threshold",
        "Release", "Gain", "Peak Reduction", "Emphasis", "Threshold", "Ratio", "Attack", "Release", "Gain", "Trim",
        "Stereo Width", "HPF Frequency", "LPF Frequency", "", "", "", "", "", "", "", "", "DirectOut",
        "AMM Priority", "Monitor IEM", "Monitor Wedge", "Ratio", "Threshold", "Gain",
    };
    // The array is indexed directly by control type, so a missing entry would shift every later
    // wording and let the loop read past the end. This stops the build instead.
    static_assert(std::size(wording) == SRCT_FX_PARAMETER_0, "one wording per non-FX type");
    for (int type = 0; type < SRCT_FX_PARAMETER_0; ++type)
    {
        // Effects 1 and 18 have lists of their own, effect 0 has none. A type below the FX slots
        // must read the same with each of them.
        for (const int effect : {0, 1, 18})
        {
            EXPECT_EQ(tLookup::GetDescriptionFromControlType(eControlType(type), eFXUnitType(effect)),
                      QString::fromLatin1(wording[type]))
                << type << " effect " << effect;
        }
    }
    for (int type = SRCT_FX_PARAMETER_0; type <= SRCT_FX_PARAMETER_5; ++type)
    {
        EXPECT_TRUE(tLookup::GetDescriptionFromControlType(eControlType(type), FX_UNIT_EMPTY_RACK).isEmpty());
    }
    // 54 is the first value after the last FX slot (53). SMR names all six slots, so an empty
    // answer here comes from the type being out of range and not from a gap in the effect's list.
    for (const int outside : {-1, 54, 200})
    {
        EXPECT_TRUE(tLookup::GetDescriptionFromControlType(eControlType(outside), FX_UNIT_SMR).isEmpty()) << outside;
    }
}

TEST(SoftRotaryFunctionLookupTables, EachEffectNamesItsParameterSlotsAndTheOthersNone)
{
    // Slots 0..5 of each effect type 0..21; "" where the effect has no rotary parameter there.
    const struct
    {
        int mEffect;
        const char* mSlots[6];
    } effects[] = {
        {0, {"", "", "", "", "", ""}},
        {1, {"LF Cut", "HF Cut", "Predelay", "Decay Time", "HF Decay", "HF Slope"}},
        {2, {"", "Depth", "Regenerate", "", "", ""}},
        {3, {"Rate", "Chorus Depth", "", "Autopan Speed", "Autopan Depth", ""}},
        {4, {"Delay Separation", "Thickness", "", "Autopan Speed", "Autopan Depth", ""}},
        {5, {"Frequency", "Depth", "", "", "", ""}},
        {6, {"LF Input", "Infra Level", "Sub Level", "Upper Freq Cut", "", ""}},
        {7, {"lo cut", "hi cut", "predelay", "attack", "hold", "release"}},
        {8, {"Phasing Stages", "Mix Resonance", "Resonant Stages", "Rate", "Depth", "Offset"}},
        {9, {"Left Frequency", "Left Reduction", "Left Response", "Right Frequency", "Right Reduction",
             "Right Response"}},
        {10, {"", "", "", "", "", ""}}, {11, {"", "", "", "", "", ""}}, {12, {"", "", "", "", "", ""}},
        {13, {"", "", "", "", "", ""}}, {14, {"", "", "", "", "", ""}}, {15, {"", "", "", "", "", ""}},
        {16, {"Channel 1 Attack", "Channel 1 Sustain", "", "Channel 2 Attack", "Channel 2 Sustain", ""}},
        {17, {"Input Lo Cut", "Input Hi Cut", "Delay Width", "Lo Damp", "Hi Damp", "Level"}},
        {18, {"LF Cut", "HF Cut", "Feedback Freq", "Slope", "Feedback", "Width"}},
        {19, {"Input Gain", "Bass", "Treble", "Repeat Rate", "Intensity", "Echo Volume"}},
        {20, {"", "", "", "", "", ""}}, {21, {"", "", "", "", "", ""}},
    };
    for (const auto& effect : effects)
    {
        for (int slot = 0; slot < 6; ++slot)
        {
            // A slot is found by its control type, not by its row in the effect's list. Effect 3
            // leaves slot 2 unnamed, yet type 48 + 3 = 51 must still read "Autopan Speed" and type
            // 50 must read empty.
            EXPECT_EQ(tLookup::GetDescriptionFromControlType(eControlType(SRCT_FX_PARAMETER_0 + slot),
                                                             eFXUnitType(effect.mEffect)),
                      QString::fromLatin1(effect.mSlots[slot]))
                << "effect " << effect.mEffect << " slot " << slot;
        }
        // True for 1 to 9 and 16 to 19. Effect 12 passes the outer range but fails the last
        // clause; effect 0 fails the first, so the empty rack gets a null list although mNone
        // exists.
        const bool hasList = effect.mEffect >= 1 && effect.mEffect <= 19 && (effect.mEffect < 10 || effect.mEffect > 15);
        EXPECT_EQ(tLookup::GetFXList(eFXUnitType(effect.mEffect)) != nullptr, hasList) << effect.mEffect;
    }
    // Addresses are compared, so the result has to be the static table itself and two effects with
    // swapped lists would show up.
    EXPECT_EQ(tLookup::GetFXList(FX_UNIT_STEREO_TAP_DELAY), &tLookup::mStereoTapDelay);
    EXPECT_EQ(tLookup::GetFXList(FX_UNIT_SMR), &tLookup::mSMRFunctionLookup);
    EXPECT_EQ(tLookup::GetFXList(eFXUnitType(-1)), nullptr);
    // Every effect list drives FX slots only; the empty rack's one entry is unused and unnamed.
    for (int effect = 1; effect <= 19; ++effect)
    {
        // Effects 10 to 15 return null and are skipped; the loop above has already pinned which
        // ones do.
        if (const sRotaryFunctionTable* const list = tLookup::GetFXList(eFXUnitType(effect)))
        {
            for (const sRotaryFunctionEntry& entry : *list)
            {
                EXPECT_TRUE(tLookup::IsFXType(entry.mControlType)) << effect << " " << entry.mDescription;
            }
        }
    }
    // An ASSERT, because the next two lines index entry 0.
    ASSERT_EQ(tLookup::mNone.mCount, 1);
    EXPECT_EQ(tLookup::mNone.mEntries[0].mControlType, SRCT_UNUSED);
    EXPECT_STREQ(tLookup::mNone.mEntries[0].mDescription, "");
}

TEST(SoftRotaryFunctionLookupTables, OnlyTheSixParameterSlotsAreFXTypes)
{
    // The range runs past both ends of the block, so the edges 47/48 and 53/54 are both crossed.
    for (int type = -1; type <= 55; ++type)
    {
        EXPECT_EQ(tLookup::IsFXType(eControlType(type)), type >= 48 && type <= 53) << type;
    }
}

// Names, control types and row order are checked in one comparison: each table is flattened to
// "description/type " per entry, trailing space included. Moving a row fails the case just as
// renaming it does.
TEST(SoftRotaryFunctionLookupTables, TheListsOfferTheirFunctionsInOrder)
{
    const struct
    {
        const sRotaryFunctionTable* mTable;
        std::string mWording;
    } lists[] = {
        {&tLookup::mMiscFunctionLookup, "Unused/0 Send Level/12 DirectOut/41 AMM Priority/42 Monitor IEM/43 "
                                         "Monitor Wedge/44 "},
        {&tLookup::mPreampFunctionLookpup, "Gain/28 Trim/29 Stereo Width/30 "},
        {&tLookup::mFilterFunctionLookpup, "HPF Frequency/31 LPF Frequency/32 "},
        {&tLookup::mGateFunctionLookup, "Threshold/4 Depth/5 Attack/1 Hold/3 Release/2 "},
        {&tLookup::mComp16TLookup, "Threshold/46 Ratio/45 Gain/47 "},
        {&tLookup::mComp16VULookup, "Threshold/9 Compression/8 Gain/10 "},
        {&tLookup::mDuckerLookup, "Threshold/9 Depth/14 Attack/6 Hold/13 Release/7 "},
        {&tLookup::mManPeakRMSLookup, "Threshold/9 Ratio/8 Gain/10 Attack/6 Release/7 "},
        {&tLookup::mCompMightyLookup, "Threshold/19 Output/10 Release/20 "},
        {&tLookup::mOptoLookup, "Threshold/9 Ratio/8 Gain/10 "},
        {&tLookup::mSelvundLookup, "Gain/21 Peak Reduction/22 Emphasis/23 "},
        // The input knob is the generic threshold, not the model's own input type (15).
        {&tLookup::m1176Lookup, "Input/9 Output/16 Attack/17 Release/18 "},
        {&tLookup::mBUSLookup, "Threshold/24 Ratio/25 Attack/26 Release/27 Gain/10 "},
    };
    for (const auto& list : lists)
    {
        std::string wording;
        for (const sRotaryFunctionEntry& entry : *list.mTable)
        {
            wording += std::string(entry.mDescription) + "/" + std::to_string(int(entry.mControlType)) + " ";
        }
        EXPECT_EQ(wording, list.mWording);
    }
}

// The first argument picks the compressor model, the second is a control whose role (threshold,
// gain, ratio) is carried over to that model's own type. Model 6 turns the generic threshold into
// its input type, model 3 turns an output into its gain, and model 5 has no counterpart for a
// ratio and answers unused.
TEST_F(cSoftRotaryFunctionLookupTest, CompressorControlsMapByRoleAndOthersStayTraced)
{
    EXPECT_EQ(tLookup::GetCompressorControl(6, SRCT_COMP_THRESHOLD), SRCT_COMP_A76_INPUT);
    EXPECT_EQ(tLookup::GetCompressorControl(3, SRCT_COMP_A76_OUTPUT), SRCT_COMP_16T_GAIN);
    EXPECT_EQ(tLookup::GetCompressorControl(5, SRCT_COMP_RATIO), SRCT_UNUSED);
    // Types that are no compressor control come back unchanged, but each call must leave a trace
    // naming the number.
    for (const eControlType other : {SRCT_GATE_DEPTH, SRCT_PRE_GAIN, SRCT_SEND_LEVELS})
    {
        // Drops what was recorded so far, so the trace found below belongs to this call.
        mRecorder.Take();
        EXPECT_EQ(tLookup::GetCompressorControl(0, other), other);
        const std::string traces = mRecorder.Take();
        EXPECT_NE(traces.find("Control Type could not be be mapped " + std::to_string(int(other))), std::string::npos)
            << traces;
    }
}
} // namespace
