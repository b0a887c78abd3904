// The FX parameter names and the soft-rotary map as constant tables: every rotary of every program
// against the map's own table (slot, type, sub-type and the on-screen name), the edge lists of both
// (the null and the all-zero parameter, rotaries beyond five, programs beyond the map, the trailing
// blank of a type name, "Unhandled SubParam" inside the table, "NYI" with its one trace, programs
// that share a type but not a label) and the traces' own spellings.
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Common/TouchScreen/FXSoftRotaryMapCells.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the soft-rotary map and the parameter names by walking programs, rotaries, types and
// sub-types and comparing the answers with literal tables. Small helpers build a parameter from
// two numbers and turn the name functions' results into std::string, so that a row needs only
// integers and text. Where error traces matter, a test holds a recorder that stands in as the
// event logger for its scope, and the number of traces is checked along with the results. The map
// tests come first, then names, traces and the visibility of values.
sJVFXCCParameter Parameter(int type, int subType)
{
    // Value-initialised, so the control mode and the value hold no leftover stack data; only type
    // and sub-type vary between the parameters built here.
    sJVFXCCParameter parameter{};
    parameter.mType = eJVFXParameterType(type);
    parameter.mSubType = eJVFXParameterSubType(subType);
    return parameter;
}

std::string UIName(int program, int type, int subType)
{
    return cFXGUIIdentity::GetUIParameterNameAsQString(eJVFXProgramType(program), Parameter(type, subType))
        .toStdString();
}

std::string TechnicalName(int type, int subType)
{
    return cFXGUIIdentity::GetParameterNameAsQString(Parameter(type, subType)).toStdString();
}

// Records the error traces of one test.
class cTraces
{
public:
    // The recorder is already constructed when the constructor body runs and still alive when the
    // destructor body runs, so the logger instance never points at a dead object. The destructor
    // sets null and does not restore an earlier logger, so keep only one of these alive at a time.
    cTraces() { cEventLoggerInterface::SetInstance(&mLog); }
    ~cTraces() { cEventLoggerInterface::SetInstance(nullptr); }
    const cRecordingEventLogger& Log() const { return mLog; }

private:
    cRecordingEventLogger mLog;
};

// ------------------------------------------------------------------------------- the rotary map

using nFXSoftRotaryMapCells::Cell;
using nFXSoftRotaryMapCells::sRotaryCell;

// Type and sub-type alone do not make the null parameter: the control mode must be the fixed one
// and the value zero as well.
bool IsNull(const sJVFXCCParameter& parameter)
{
    return parameter.mType == 0 && parameter.mSubType == 0 && parameter.mControlMode == kJVFXControlModeFixed &&
           parameter.mValue == 0;
}

TEST(cFXSoftRotaryMapTest, EveryRotaryOfEveryProgramTakesItsSlotAndIsLabelledByItsOnScreenName)
{
    cTraces traces;
    int mapped = 0;
    for (int program = 0; program < 29; ++program)
    {
        // Six rotaries for each of 29 programs make 174 pairs. Each pair ends in one of three
        // ways: no cell, a cell without a name, or a named cell that is counted.
        for (int rotary = 0; rotary < 6; ++rotary)
        {
            const sJVFXCCParameter parameter = cFXSoftRotaryUtility::GetSoftRotaryFXParameter(ULONG(program),
                                                                                              UBYTE(rotary));
            const sRotaryCell* const cell = Cell(program, rotary);
            // Adds the program and the rotary to any failure in the rest of this pass, since the
            // checks below carry no message of their own.
            SCOPED_TRACE(testing::Message() << "program " << program << " rotary " << rotary);
            if (cell == nullptr)
            {
                EXPECT_TRUE(IsNull(parameter));
                EXPECT_FALSE(cFXSoftRotaryUtility::ParameterExists(parameter));
                continue;
            }
            // The result is compared twice: with the program definition's slot, which proves that
            // the map reads the right slot, and with the cell's literal numbers, which also notice
            // when the definition itself changes.
            const sJVFXCCParameter slot = cFXProgramDefine::GetFXParameter(eJVFXProgramType(program),
                                                                           UBYTE(cell->mSlot));
            EXPECT_EQ(parameter.mType, slot.mType);
            EXPECT_EQ(parameter.mSubType, slot.mSubType);
            EXPECT_EQ(parameter.mControlMode, slot.mControlMode);
            EXPECT_EQ(parameter.mValue, slot.mValue);
            EXPECT_EQ(int(parameter.mType), cell->mType);
            EXPECT_EQ(int(parameter.mSubType), cell->mSubType);
            if (cell->mName == nullptr)
            {
                // The second kind of empty: the map does lead to a slot, but its control mode is
                // 0. ParameterExists must refuse this one as well as the null parameter, so
                // callers need only that one question.
                EXPECT_EQ(parameter.mControlMode, 0);
                EXPECT_FALSE(cFXSoftRotaryUtility::ParameterExists(parameter));
                continue;
            }
            ++mapped;
            EXPECT_EQ(UIName(program, cell->mType, cell->mSubType), cell->mName);
        }
    }
    // The other 66 of the 174 pairs left through one of the two continues above.
    EXPECT_EQ(mapped, 108);
    // No name looked up above may fall through to "NYI", which would leave an error trace.
    EXPECT_EQ(traces.Log().ErrorCount(), 0u);
}

TEST(cFXSoftRotaryMapTest, ProgramsBeyondTheMapAndRotariesFromSixGiveTheNullParameter)
{
    // 24, 25, 27 and 28 lie inside the range of programs walked above and still map nothing; the
    // larger values are far beyond any table index.
    for (const ULONG program : {24ul, 25ul, 27ul, 28ul, 29ul, 255ul, 0xFFFFul, 0xFFFFFFFFul})
    {
        for (UBYTE rotary = 0; rotary < 6; ++rotary)
        {
            EXPECT_TRUE(IsNull(cFXSoftRotaryUtility::GetSoftRotaryFXParameter(program, rotary))) << program;
        }
    }
    for (ULONG program = 0; program < 29; ++program)
    {
        // 128 and 255 would turn negative if the rotary were ever handled as a signed byte, and
        // would then slip past a check that only compares with an upper limit.
        for (const UBYTE rotary : {UBYTE(6), UBYTE(7), UBYTE(128), UBYTE(255)})
        {
            EXPECT_TRUE(IsNull(cFXSoftRotaryUtility::GetSoftRotaryFXParameter(program, rotary)))
                << program << " " << int(rotary);
        }
    }
}

TEST(cFXSoftRotaryMapTest, TheTwoTapMapReadsItsSixSlotsOfTheGivenProgramAndTheDefaultBeyond)
{
    // The slots are not consecutive: rotaries 0 to 3 read slots 0 to 3, then rotary 4 jumps to
    // slot 8 and rotary 5 to slot 9.
    const UBYTE twoTapSlots[6] = {0, 1, 2, 3, 8, 9};
    const sJVFXCCParameter fallback = cFXSoftRotaryUtility::NullParameter();
    for (UBYTE rotary = 0; rotary < 6; ++rotary)
    {
        const sJVFXCCParameter mapped =
            cFXSoftRotaryUtility::GetTwoTapDelaySoftRotaryIFXParameter(JVFX_STEREO_BEAT_DELAY, rotary, fallback);
        const sJVFXCCParameter slot = cFXProgramDefine::GetFXParameter(JVFX_STEREO_BEAT_DELAY, twoTapSlots[rotary]);
        EXPECT_EQ(mapped.mType, slot.mType);
        EXPECT_EQ(mapped.mSubType, slot.mSubType);
    }
    EXPECT_TRUE(IsNull(cFXSoftRotaryUtility::GetTwoTapDelaySoftRotaryIFXParameter(JVFX_STEREO_BEAT_DELAY, 6, fallback)));
    // Program 22 itself takes the stereo beat delay's map, not this one.
    EXPECT_EQ(int(cFXSoftRotaryUtility::GetSoftRotaryFXParameter(22, 0).mType), 135);
}

TEST(cFXSoftRotaryMapTest, OnlyTheAutopanDepthsAndTheBucketBrigadeLevelSuppressTheirUnits)
{
    int suppressed = 0;
    for (int type = 0; type < 154; ++type)
    {
        for (const int subType : {0, 17, 24, 58})
        {
            if (cFXSoftRotaryUtility::FXSuppressUnits(Parameter(type, subType)))
            {
                EXPECT_TRUE(type == 26 || type == 119) << type;
                ++suppressed;
            }
        }
    }
    // Two types times four sub-types. The check in the loop only rejects wrong types and would
    // pass if nothing were suppressed at all; the count closes that gap and shows that the
    // sub-type plays no part.
    EXPECT_EQ(suppressed, 8);
    EXPECT_FALSE(cFXSoftRotaryUtility::FXSuppressUnits(Parameter(25, 0)));
}

// ------------------------------------------------------------------------------ names and traces

TEST(cFXParameterNamesTest, SubTypeNamesComeFromTheTableAndAnythingBeyondIsUnhandled)
{
    const struct
    {
        int mSubType;
        const char* mName;
    } rows[] = {{0, "Null SubParam"},   {9, "Predelay"},        {17, "Chorus Depth"}, {28, "Unhandled SubParam"},
                {29, "Symphonic Predly"}, {41, "PitchShifRight"}, {43, "Deesser Ch2"}, {51, "MultiBC Band 3"},
                {57, "Right"},          {58, "Invalid SubParam"}, {59, "Unhandled SubParam"},
                {1000, "Unhandled SubParam"}, {-1, "Unhandled SubParam"}};
    // Sub-type 28 is inside the table but reads the same as 59, 1000 and -1 outside it, so the
    // text cannot tell a caller whether the index was in range.
    for (const auto& row : rows)
    {
        EXPECT_STREQ(cFXGUIIdentity::GetParameterSubTypeName(eJVFXParameterSubType(row.mSubType)), row.mName)
            << row.mSubType;
    }
}

TEST(cFXParameterNamesTest, TechnicalNamesPrefixTheTypeNameBySideChannelOrBand)
{
    // Bands count from 0 in these names and from 1 on screen: sub-type 44 gives "B 0 Frequency"
    // here, while 46 is "Band 3 Frequency" in the on-screen table below.
    const struct
    {
        int mType;
        int mSubType;
        const char* mName;
    } rows[] = {
        {5, 0, "LF Cut"},          {66, 0, "Reduction "},       {1, 9, "Predelay"},     {28, 28, "Unhandled SubParam"},
        {56, 40, "Left Cents"},    {57, 41, "Right Semitones"}, {66, 42, "Ch1 Reduction "}, {67, 43, "Ch2 LPF Freq"},
        {85, 44, "B 0 Frequency"}, {95, 48, "B 0 Threshold"},   {85, 47, "B 3 Frequency"}, {95, 51, "B 3 Threshold"},
        {111, 52, "Chan 1 Attack"}, {112, 53, "Chan 2 Sustain"}, {118, 54, "Left Delay V1"},
        {118, 55, "Right Delay V1"}, {140, 56, "Left Note"},    {140, 57, "Right Note"},
        {118, 58, "Invalid SubParam"}, {118, 59, "Unhandled SubParam"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(TechnicalName(row.mType, row.mSubType), row.mName) << row.mType << "/" << row.mSubType;
    }
    // The descriptor's full twelve bytes, with no terminating NUL, make the name.
    EXPECT_EQ(cFXGUIIdentity::GetParameterTypeNameAsQString(eJVFXParameterType(66)), QStringLiteral("Reduction "));
    EXPECT_LE(cFXGUIIdentity::GetParameterTypeNameAsQString(eJVFXParameterType(137)).size(), 12);
}

// The order of the rules decides the result. Type 118 with sub-type 54 is just "Left" on screen,
// because sub-types from 54 are settled before the type is looked at, although its technical name
// is "Left Delay V1".
TEST(cFXParameterNamesTest, OnScreenNamesFollowTheRulesInOrder)
{
    cTraces traces;
    const struct
    {
        int mProgram;
        int mType;
        int mSubType;
        const char* mName;
    } rows[] = {
        // By sub-type alone from 54.
        {21, 118, 54, "Left"}, {22, 131, 57, "Right"}, {22, 131, 58, "Invalid SubParam"}, {0, 0, 99, "Unhandled SubParam"},
        // Sub-type 0: the table, else the type name (a trailing blank kept).
        {2, 5, 0, "LF Cut"}, {16, 80, 0, "Mic Separation"}, {17, 93, 0, "Master Trim"}, {18, 109, 0, "Master Trim"},
        {23, 150, 0, "Noise"}, {0, 66, 0, "Reduction "},
        // Fixed names whatever the type.
        {6, 28, 16, "Depth"}, {6, 99, 16, "Depth"}, {8, 28, 18, "Thickness"}, {9, 22, 30, "Frequency"},
        // The sub-type name.
        {7, 28, 17, "Chorus Depth"}, {7, 29, 23, "Depth"}, {2, 1, 9, "Predelay"}, {0, 7, 28, "Unhandled SubParam"},
        {0, 37, 37, "Positive"},
        // Sides, channels and bands by type.
        {14, 56, 40, "Left Pitch Cents"}, {15, 60, 41, "Right Level"}, {13, 66, 42, "Left Reduction"},
        {13, 68, 43, "Right Response"}, {17, 85, 46, "Band 3 Frequency"}, {20, 112, 53, "Channel 2 Sustain"},
        // Programs that share a type but not a label.
        {18, 95, 51, "Band 4 Threshold"}, {19, 95, 51, "Band 3 Threshold"}, {18, 95, 50, "Band 3 Threshold"},
        {19, 95, 50, "Band 3 Threshold"},
    };
    // The program is part of the key: type 95 with sub-type 51 is Band 4 in program 18 and Band 3
    // in program 19, where sub-type 50 has the same label.
    for (const auto& row : rows)
    {
        EXPECT_EQ(UIName(row.mProgram, row.mType, row.mSubType), row.mName)
            << row.mProgram << ": " << row.mType << "/" << row.mSubType;
    }
    EXPECT_EQ(traces.Log().ErrorCount(), 0u);
}

TEST(cFXParameterNamesTest, ASideChannelOrBandOfAnUnnamedTypeIsNotYetImplementedWithOneTraceInTheOriginalSpelling)
{
    const struct
    {
        int mSubType;
        const char* mIdentifier;
    } rows[] = {
        {40, "JVFX_PITCH_SHIFT_LEFT_SPARAM"},     {41, "JVFX_PITCH_SHIFT_RIGHT_SPARAM"},
        {42, "JVFX_DEESSER_CH1_SPARAM"},          {43, "JVFX_DEESSER_CH2_SPARAM"},
        {44, "JVFX_DYN_EQ4_BAND_0_SPARAM"},       {47, "JVFX_DYN_EQ4_BAND_3_SPARAM"},
        {48, "JVFX_MULTI_B_COMP_BAND_0_SPARAM"},  {50, "JVFX_MULTI_B_COMP_BAND_2_SPARAM"},
        {51, "JVFX_MULTI_B_COMP_BAND_3_SPARAM"},  {52, "JVFX_TRANSIENT_CONTROLLER_CH1_SPARAM"},
        {53, "JVFX_TRANSIENT_CONTROLLER_CH2_SPARAM"},
    };
    for (const auto& row : rows)
    {
        // A new recorder for each row, so the counts of one below belong to this row alone.
        cTraces traces;
        EXPECT_EQ(UIName(18, 99, row.mSubType), "NYI") << row.mSubType;
        // The trace is looked up by its text as spelt in the code, "Unahndled" included, so a
        // changed spelling there has to be changed here too.
        EXPECT_EQ(traces.Log().CountErrors(std::string(row.mIdentifier) + " Unahndled Type: 99"), 1) << row.mSubType;
        EXPECT_EQ(traces.Log().ErrorCount(), 1u);
    }
}

TEST(cFXParameterNamesTest, ValuesStayOffScreenForTheListedTypesAndSubTypes)
{
    cTraces traces;
    for (int type = 0; type < 154; ++type)
    {
        // This list counts for sub-type 0 only. Type 26 is hidden with sub-type 0 but shown with
        // 17, as the last loop below expects for every type.
        const bool hiddenAlone = type == 26 || type == 35 || type == 49 || type == 50 || type == 72 || type == 75 ||
                                 type == 77 || type == 80 || type == 82 || type == 119 || type == 120 ||
                                 type == 133 || type == 134 || type == 138;
        EXPECT_EQ(cFXGUIIdentity::IsUIParameterValueVisible(Parameter(type, 0)), !hiddenAlone) << type;
        // These sub-types hide the value whatever the type is. The de-esser channels 42 and 43 are
        // kept out of both loops, because there the type decides and an unexpected one leaves a
        // trace.
        for (const int subType : {30, 31, 34, 39})
        {
            EXPECT_FALSE(cFXGUIIdentity::IsUIParameterValueVisible(Parameter(type, subType))) << type;
        }
        for (const int subType : {17, 40, 44, 54, 58})
        {
            EXPECT_TRUE(cFXGUIIdentity::IsUIParameterValueVisible(Parameter(type, subType))) << type;
        }
    }
    EXPECT_EQ(traces.Log().ErrorCount(), 0u);
    EXPECT_FALSE(cFXGUIIdentity::IsUIParameterValueVisible(Parameter(66, 42)));
    EXPECT_FALSE(cFXGUIIdentity::IsUIParameterValueVisible(Parameter(68, 43)));
    EXPECT_TRUE(cFXGUIIdentity::IsUIParameterValueVisible(Parameter(67, 42)));
    // Still zero before the next call, which proves that the single trace counted at the end comes
    // from type 69.
    EXPECT_EQ(traces.Log().ErrorCount(), 0u);
    // Another type on a de-esser channel is shown, with a trace.
    EXPECT_TRUE(cFXGUIIdentity::IsUIParameterValueVisible(Parameter(69, 43)));
    EXPECT_EQ(traces.Log().CountErrors("JVFX_DEESSER_CH2_SPARAM Unahndled Type: 69"), 1);
    EXPECT_EQ(traces.Log().ErrorCount(), 1u);
}
} // namespace
