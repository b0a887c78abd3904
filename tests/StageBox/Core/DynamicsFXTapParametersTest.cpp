/*
 * Checks how cFXTapParameters turns an effect program and a unit number into the method number of
 * a tap-delay parameter. A fake set of definitions, installed before each test, answers the slot
 * look-ups and records them, so a test can check both the number returned and the question asked.
 * Programs 21 and 22 give a number built from the slot, while the other programs tried, units
 * above 15 and missing definitions give zero. The fake keeps its records in globals because the
 * definitions hold plain function pointers, so the fixture clears them before each test.
 */
#include "StageBox/Core/FXTapParameters.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Program definitions in place of the FX engine's: the slots the two tap-delay
// programs hold their parameters in, and a note of every look-up.
struct sSlot
{
    SLONG program;
    SLONG type;
    SLONG subType;
    UBYTE slot;
};
// BPM mode sits in slot 13 for both programs, under type 127 in one and 141 in the other. The
// method number alone therefore can't show that the right type was asked for; the recorded look-up
// does.
const sSlot kSlots[] = {
    {21, 118, 54, 0}, {21, 118, 55, 1}, {21, 121, 0, 4}, {21, 127, 0, 13}, {21, 117, 0, 16},
    {22, 131, 56, 0}, {22, 131, 57, 1}, {22, 139, 0, 9}, {22, 117, 0, 10}, {22, 141, 0, 13},
};

struct sLookUp
{
    SLONG program;
    SLONG type;
    SLONG subType;
};

int gInitialisations = 0;
std::vector<sLookUp> gLookUps;

void FakeInitialise()
{
    ++gInitialisations;
}

UBYTE FakeGetParameterIndex(eJVFXProgramType program, eJVFXParameterType type, eJVFXParameterSubType subType)
{
    // Noted before the search, so a look-up that finds no slot is counted too.
    gLookUps.push_back({program, type, subType});
    for (const sSlot& slot : kSlots)
    {
        if (slot.program == program && slot.type == type && slot.subType == subType)
        {
            return slot.slot;
        }
    }
    // Zero is also the real slot of the left delay, so a miss can't be told from a hit by the
    // result alone.
    return 0;
}

const sFXProgramDefinitions kFakeDefinitions = {&FakeInitialise, &FakeGetParameterIndex};

eJVFXProgramType Program(int program)
{
    return static_cast<eJVFXProgramType>(program);
}

// The program-dependent look-ups, each with the unit-only form of the call.
struct sTapFunction
{
    const char* name;
    UWORD (*call)(eJVFXProgramType, UBYTE);
};
// The order matters, as sCase::function indexes this table. The lambdas fix the left/right flag
// and capture nothing, so they convert to the same plain function pointer as the other rows.
const sTapFunction kTapFunctions[] = {
    {"left delay", [](eJVFXProgramType p, UBYTE u) { return cFXTapParameters::GetTapDelayParameter(p, u, true); }},
    {"right delay", [](eJVFXProgramType p, UBYTE u) { return cFXTapParameters::GetTapDelayParameter(p, u, false); }},
    {"linked", &cFXTapParameters::GetTapDelayLinkedParameter},
    {"locked to global", &cFXTapParameters::GetTapDelayLockedToGlobalParameter},
    {"BPM mode", &cFXTapParameters::GetTapDelayBPMModeParameter},
};

class FXTapParameters : public cErrorRecorderFixture
{
protected:
    void SetUp() override
    {
        cErrorRecorderFixture::SetUp();
        gInitialisations = 0;
        gLookUps.clear();
        cFXTapParameters::SetProgramDefinitions(&kFakeDefinitions);
    }
    void TearDown() override
    {
        // Takes the fake out again so that it doesn't stay installed for later tests in the same
        // process.
        cFXTapParameters::SetProgramDefinitions(nullptr);
        cErrorRecorderFixture::TearDown();
    }
};
} // namespace

TEST_F(FXTapParameters, InitialiseMakesTheProgramDefinitionsReady)
{
    cFXTapParameters::Initialise();
    EXPECT_EQ(1, gInitialisations);
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXTapParameters, ProgramTypeIsParameterZeroOfEveryUnit)
{
    for (int unit = 0; unit < 16; ++unit)
    {
        EXPECT_EQ(0x1000, cFXTapParameters::GetFXProgramTypeParameter(static_cast<UBYTE>(unit))) << unit;
    }
    EXPECT_TRUE(gLookUps.empty());
    EXPECT_EQ(0, mRecorder.Total());
}

// The method is 0x1002 plus the slot the program keeps the parameter in.
TEST_F(FXTapParameters, TapDelayParametersAddressTheirProgramsSlots)
{
    struct sCase
    {
        int program;
        size_t function;
        UWORD method;
        sLookUp asked;
    };
    const sCase cases[] = {
        {22, 0, 0x1002, {22, 131, 56}}, {22, 1, 0x1003, {22, 131, 57}}, {22, 2, 0x100B, {22, 139, 0}},
        {22, 3, 0x100C, {22, 117, 0}},  {22, 4, 0x100F, {22, 141, 0}},  {21, 0, 0x1002, {21, 118, 54}},
        {21, 1, 0x1003, {21, 118, 55}}, {21, 2, 0x1006, {21, 121, 0}},  {21, 3, 0x1012, {21, 117, 0}},
        {21, 4, 0x100F, {21, 127, 0}},
    };
    for (const sCase& c : cases)
    {
        const sTapFunction& function = kTapFunctions[c.function];
        // The first, a middle and the last unit must give the same number: the unit is
        // range-checked but doesn't enter the result.
        for (const int unit : {0, 7, 15})
        {
            gLookUps.clear();
            EXPECT_EQ(c.method, function.call(Program(c.program), static_cast<UBYTE>(unit)))
                << function.name << " of program " << c.program << ", unit " << unit;
            // Stops the test here if nothing was recorded, since gLookUps[0] would then read an
            // empty vector.
            ASSERT_EQ(1u, gLookUps.size()) << function.name;
            EXPECT_EQ(c.asked.program, gLookUps[0].program) << function.name;
            EXPECT_EQ(c.asked.type, gLookUps[0].type) << function.name;
            EXPECT_EQ(c.asked.subType, gLookUps[0].subType) << function.name;
        }
    }
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXTapParameters, ProgramsWithoutTapDelayAnswerZeroWithoutLookingUp)
{
    for (const int program : {0, 1, 2, 17, 20, 23, 27, 28, 200, -1})
    {
        for (const sTapFunction& function : kTapFunctions)
        {
            // Unit 3 is valid, so the zero comes from the program. Programs 20 and 23 lie just
            // outside the two with a tap delay.
            EXPECT_EQ(0, function.call(Program(program), 3)) << function.name << " of program " << program;
        }
    }
    EXPECT_TRUE(gLookUps.empty());
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXTapParameters, UnitPastTheLastIsRefusedWithATrace)
{
    for (const int unit : {16, 17, 255})
    {
        const UBYTE fxUnit = static_cast<UBYTE>(unit);
        EXPECT_EQ(0, cFXTapParameters::GetFXProgramTypeParameter(fxUnit)) << unit;
        for (const int program : {21, 22, 5})
        {
            for (const sTapFunction& function : kTapFunctions)
            {
                EXPECT_EQ(0, function.call(Program(program), fxUnit)) << function.name << ", unit " << unit;
            }
        }
        // One trace from the program type and 3 programs times 5 functions make 1 + 15 = 16.
        // Program 5 has no tap delay yet still counts, so the unit is checked before the program.
        EXPECT_EQ(16, mRecorder.Count("FXUnit " + std::to_string(unit) + " is not valid")) << unit;
        mRecorder.Take();
    }
    EXPECT_TRUE(gLookUps.empty());
}

TEST_F(FXTapParameters, WithoutProgramDefinitionsTheSlotsAreUnknown)
{
    cFXTapParameters::SetProgramDefinitions(nullptr);
    cFXTapParameters::Initialise();
    EXPECT_EQ(1, mRecorder.Count("FX program definitions are not installed"));
    mRecorder.Take();

    for (const sTapFunction& function : kTapFunctions)
    {
        EXPECT_EQ(0, function.call(Program(22), 0)) << function.name;
        EXPECT_EQ(1, mRecorder.Count("FX program definitions are not installed")) << function.name;
        mRecorder.Take();
    }
    // The program type needs no slot, so it still answers, and without a trace, when no
    // definitions are installed.
    EXPECT_EQ(0x1000, cFXTapParameters::GetFXProgramTypeParameter(0));
    EXPECT_EQ(0, gInitialisations);
    EXPECT_EQ(0, mRecorder.Total());
}
