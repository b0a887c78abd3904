#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Convert.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
eJVFXProgramType Program(int program)
{
    return eJVFXProgramType(program);
}
eJVFXParameterType Type(int type)
{
    return eJVFXParameterType(type);
}
eJVFXParameterSubType Sub(int subType)
{
    return eJVFXParameterSubType(subType);
}

class FXProgramDefine : public cErrorRecorderFixture
{
protected:
    void SetUp() override
    {
        cErrorRecorderFixture::SetUp();
        cFXProgramDefine::Initialise();
    }
};
} // namespace

// The wire conversions at the values the FX programs' limits and rules rely on; where a worked
// example and the formula differ, the formula's value is the one expected.
TEST(FXWireConversions, LimitsUsedByTheRangeRulesConvertAsTheFormulasSay)
{
    EXPECT_EQ(kGainOff, UWORDToGain(0));
    EXPECT_EQ(0, GainToUWORD(kGainOff));
    EXPECT_EQ(0, UWORDToGain(0x8000));
    EXPECT_EQ(0, GainToUWORD(-32768));
    EXPECT_NEAR(19.9987, UWORDToFreq(0x29CB), 1e-4);
    EXPECT_NEAR(17999.06, UWORDToFreq(0xDA71), 1e-2);
    EXPECT_EQ(0x8F62, FreqToUWORD(1000.0));
    // Truncation, not rounding: the code of 1000 Hz stands for just under it, the next code for 1000.10 Hz
    // by the formula (one worked example gives 1000.05; the formula is what the engine computes).
    EXPECT_LT(UWORDToFreq(0x8F62), 1000.0);
    EXPECT_NEAR(1000.10, UWORDToFreq(0x8F63), 1e-2);
    EXPECT_EQ(0.0, UWORDToTime(0));
    EXPECT_DOUBLE_EQ(1e-6, UWORDToTime(1));
    EXPECT_EQ(0, TimeToUWORD(0.0));
    EXPECT_EQ(1, TimeToUWORD(1e-6));
}

TEST_F(FXProgramDefine, FindsTheSlotOfATypeAndSubTypeAndTracesAMiss)
{
    struct sCase
    {
        int program, type, subType;
        UBYTE slot;
        bool traced;
    };
    const sCase cases[] = {
        {13, 67, 43, 4, false},  // "Deesser" "LPF Freq" of channel 2
        {13, 71, 0, 9, false},   // "Filter Type"
        {22, 131, 57, 1, false}, // the right delay of "Delay"
        {21, 117, 0, 16, false}, // "LockGlobal" of "Bucket Brigade"
        {18, 97, 51, 35, false}, // band 4 release of "MultiBC Four"
        {19, 97, 51, 34, false}, // the third band of "MultiBCThree" has sub-type 51
        {19, 95, 50, 0, true},   // "MultiBCThree" has no band with sub-type 50
        {13, 66, 0, 0, true},    // type present, sub-type missing
        {40, 66, 42, 0, true},   // a program outside the table reads "Empty Rack"
    };
    for (const sCase& c : cases)
    {
        mRecorder.Take();
        EXPECT_EQ(c.slot, cFXProgramDefine::GetParameterIndex(Program(c.program), Type(c.type), Sub(c.subType)))
            << c.program << "/" << c.type << "/" << c.subType;
        const std::string errors = mRecorder.Take();
        EXPECT_EQ(c.traced, errors.find("JVFX GetParameterIndex(...) ParameterType") != std::string::npos)
            << errors;
    }
    mRecorder.Take();
    cFXProgramDefine::GetParameterIndex(Program(19), Type(95), Sub(50));
    EXPECT_NE(std::string::npos, mRecorder.Take().find("ParameterType 95: Threshold, SubType 0x32 not matched"));
}

TEST_F(FXProgramDefine, TheTablesHoldTheProgramsSlotsAsListed)
{
    struct sCase
    {
        int program, slot, type, subType, mode;
        UWORD value;
    };
    const sCase cases[] = {
        {2, 0, 5, 0, 2, 0},         {2, 1, 4, 0, 0, 0},          {3, 2, 1, 11, 0, 0},
        {3, 8, 0, 0, 2, 0},         {4, 3, 21, 0, 0, 0},         {4, 8, 20, 0, 2, 0},
        {7, 11, 29, 23, 1, 0x8070}, {12, 15, 50, 0, 0, 0x9000},  {12, 16, 53, 37, 1, 0x7D00},
        {16, 11, 83, 0, 0, 0},      {17, 31, 92, 47, 0, 0},      {17, 34, 94, 0, 0, 0},
        {18, 29, 96, 49, 0, 0},     {19, 3, 0, 0, 0, 0},         {19, 22, 0, 0, 0, 0},
        {20, 11, 115, 53, 0, 0},    {23, 7, 150, 0, 0, 0},       {27, 0, 153, 0, 0, 0x8000},
        {22, 71, 0, 0, 0, 0},       {13, 72, 0, 0, 0, 0},        {13, 200, 0, 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        const sJVFXCCParameter p = cFXProgramDefine::GetFXParameter(Program(c.program), UBYTE(c.slot));
        EXPECT_EQ(c.type, p.mType) << c.program << ":" << c.slot;
        EXPECT_EQ(c.subType, p.mSubType) << c.program << ":" << c.slot;
        EXPECT_EQ(c.mode, p.mControlMode) << c.program << ":" << c.slot;
        EXPECT_EQ(c.value, p.mValue) << c.program << ":" << c.slot;
    }
    EXPECT_STREQ("Deesser", cFXProgramDefine::GetFXProgramType(Program(13)).mName);
    EXPECT_STREQ("Dimension Chorus", cFXProgramDefine::GetFXProgramType(Program(26)).mName);
    EXPECT_EQ(0, cFXProgramDefine::GetFXProgramType(Program(28)).mProgramType);
    EXPECT_STREQ("Mute", cFXProgramDefine::GetFXProgramType(Program(28)).mName);
    EXPECT_STREQ("Empty Rack", cFXProgramDefine::GetFXProgramType(Program(-1)).mName);
}

TEST_F(FXProgramDefine, DescribesEachTypeByItsDescriptor)
{
    const sJVFXParameterType& reduction = cFXProgramDefine::GetParameterType(Type(66));
    EXPECT_STREQ("Reduction ", reduction.mName);
    EXPECT_EQ(0x8000, reduction.mMinimum);
    EXPECT_EQ(0x8280, reduction.mMaximum);
    EXPECT_STREQ("IP Bell  G", cFXProgramDefine::GetParameterType(Type(35)).mName);
    EXPECT_EQ(2, cFXProgramDefine::GetParameterType(Type(131)).mFormat);
    EXPECT_EQ(0x0A8C, cFXProgramDefine::GetParameterType(Type(118)).mMaximum);
    // An empty "Hall" slot, a slot past the end and a type past the table all read "Null".
    EXPECT_STREQ("Null", cFXProgramDefine::GetParameterType(Program(3), 8).mName);
    EXPECT_STREQ("Null", cFXProgramDefine::GetParameterType(Program(3), 72).mName);
    EXPECT_STREQ("Null", cFXProgramDefine::GetParameterType(Type(154)).mName);
    EXPECT_STREQ("LPF Freq", cFXProgramDefine::GetParameterType(cFXProgramDefine::GetFXParameter(Program(13), 1)).mName);
}

TEST(FXValueHelpers, LimitHalveAndTellPrecisionControls)
{
    struct sLimit
    {
        int value;
        UWORD minimum, maximum, expected;
    };
    const sLimit limits[] = {
        {5, 0x8000, 0x8010, 0x8000},      {0x9000, 0x8000, 0x8010, 0x8010}, {0x8008, 0x8000, 0x8010, 0x8008},
        {0x8000, 0x8000, 0x8010, 0x8000}, {0x8011, 0x8000, 0x8010, 0x8010}, {0x9000, 0x8010, 0x8000, 0x8000},
        {-1, 0, 0x10, 0},
    };
    for (const sLimit& c : limits)
    {
        EXPECT_EQ(c.expected, cFXProgramDefine::RangeLimitValue(c.value, c.minimum, c.maximum)) << c.value;
    }
    EXPECT_DOUBLE_EQ(1.5, cFXProgramDefine::GetFromOffsetHalved(0x8030));
    EXPECT_DOUBLE_EQ(-1.0, cFXProgramDefine::GetFromOffsetHalved(0x7FE0));
    EXPECT_DOUBLE_EQ(0.5, cFXProgramDefine::GetFromOffsetHalved(0x8010));
    EXPECT_DOUBLE_EQ(-0.5, cFXProgramDefine::GetFromOffsetHalved(0x7FF0));
    // Truncation toward zero: 15 below 0x8000 is still no step.
    EXPECT_EQ(0, cFXProgramDefine::GetOffsetSteps(0x7FF1));
    EXPECT_TRUE(cFXProgramDefine::IsPrecisionControl(Program(22), 0));
    EXPECT_FALSE(cFXProgramDefine::IsPrecisionControl(Program(22), 2));
    EXPECT_FALSE(cFXProgramDefine::IsPrecisionControl(Program(22), 80));
    EXPECT_TRUE(cFXProgramDefine::IsPrecisionControl(Type(118)));
    EXPECT_FALSE(cFXProgramDefine::IsPrecisionControl(Type(117)));
}

// Engine construction and the touch screen's back ends may ask at once: one build, and every
// look-up after Initialise returns sees the finished tables.
TEST(FXProgramIndexes, AreBuiltOnceWhenManyThreadsAskAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<int> found(8, -1);
    for (size_t i = 0; i < found.size(); ++i)
    {
        threads.emplace_back([&found, i] {
            cFXProgramDefine::Initialise();
            found[i] = cFXProgramDefine::GetParameterIndex(Program(21), Type(126), Sub(55));
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (int slot : found)
    {
        EXPECT_EQ(15, slot);
    }
    EXPECT_TRUE(cFXProgramDefine::IsInitialised());
}
