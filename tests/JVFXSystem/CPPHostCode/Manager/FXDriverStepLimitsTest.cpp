// Steps outside a driver's sets and tables. The slot's net object keeps every
// value in its type's range, so these are reached through a bare manager that
// latches its status as it stands: each driver must trace and write nothing
// for the step, never read past a table.
#include "tests/JVFXSystem/CPPHostCode/Manager/FXDriverFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"

#include <gtest/gtest.h>

using namespace nFXManagerTest;

namespace
{
class cBareManager : public cFXManager
{
public:
    cBareManager(cFXManagerDriverBase* driver, cTrelonFDSPFx* fxDsp)
        : cFXManager(driver, kFXNumber, fxDsp, kAbsolute)
    {
        SetStatusFields({&mProgram, mValues, mName, &mWet, &mDry});
        SetClock(&TestNow);
    }
    void UpdateFXGlobalTapTempo(eJVFXProgramType) override {}
    void ClearFXMonitorListen() override {}
    void InformOtherObjectsOfNewFXParameterSetting(UBYTE) override {}

    // A new program with these values, loaded through its whole sequence.
    void Load(UWORD program, const std::vector<std::pair<UBYTE, UWORD>>& values)
    {
        mProgram = program;
        std::fill(std::begin(mValues), std::end(mValues), UWORD(0x8000));
        for (const auto& value : values)
        {
            mValues[value.first] = value.second;
        }
        MarkProgramChanged();
        for (int tick = 0; tick < 100; ++tick)
        {
            gNowMs += 20;
            FXActionTick();
            if (GetJVFXProgramState() == PROGRAM_IDLE && GetCodeLoadState() == CODE_LOAD_IDLE && !IsProgramChanged())
            {
                return;
            }
        }
        ADD_FAILURE() << "program " << program << " did not load";
    }

private:
    ULONG mProgram = 0;
    UWORD mValues[kJVFXSlotsPerProgram] = {};
    char mName[kNameLength] = {};
    SWORD mWet = 0;
    SWORD mDry = 0;
};

class FXDriverStepLimits : public cFXDriverFixture
{
protected:
    void SetUp() override
    {
        cFXDriverFixture::SetUp();
        mBase = std::make_unique<cFXManagerDriverBase>(mFXChannels.get());
        mBare = std::make_unique<cBareManager>(mBase.get(), mFXDSP.get());
        mBase->SetFXDriverData(mBare.get());
    }
    void TearDown() override
    {
        mBare.reset();
        mBase.reset();
        cFXDriverFixture::TearDown();
    }

    std::unique_ptr<cFXManagerDriverBase> mBase;
    std::unique_ptr<cBareManager> mBare;
};
} // namespace

TEST_F(FXDriverStepLimits, StepsOutsideTheirSetsAreTracedAndWriteNothingForThem)
{
    struct sCase
    {
        const char* what;
        UWORD program;
        UBYTE slot;
        UWORD value;
        const char* trace;
        UBYTE core;
        std::vector<UWORD> unwritten;
    };
    const sCase cases[] = {
        {"chorus phase split 2", 7, 1, Step(2), "LFO phase split mode not selectable type 0x2", 0, {}},
        {"chorus voice mode 2", 7, 5, Step(2), "not a voice mode type 0x2", 0, {20, 21, 22, 23}},
        {"chorus rate step 0", 7, 2, Step(0), "ModLFOSpeed step 0 outside its table", 0, {2}},
        {"flanger shape 5", 6, 0, Step(5), "not a LFO selectable type 0x5", 0, {10}},
        {"flanger shape -1", 6, 0, Step(-1), "not a LFO selectable type 0xFFFFFFFF", 0, {4}},
        {"flanger manual LFO 257", 6, 12, 257, "Manual LFO 257 outside 0..256", 0, {4}},
        {"phaser phase split 3", 12, 1, Step(3), "LFO phase split mode not selectable type 0x3", 0, {}},
        {"phaser regeneration 21", 12, 7, Step(21), "Mod Regen step 21 outside its table", 0, {61}},
        {"bucket brigade EQ mode 3", 21, 11, Step(3), "BBDelay EQ Mode step 3 outside its table", 0, {}},
        {"bucket brigade width 21", 21, 3, Step(21), "BBDelay Delay Width step 21 outside its table", 0, {13, 14}},
        {"bucket brigade regeneration 0", 21, 2, Step(0), "BBDelay Delay Regen step 0 outside its table", 0, {12}},
        {"beat delay width 0", 22, 4, Step(0), "Delay Width step 0 outside its table", 0, {9, 10}},
        {"multiband slope 3", 18, 23, Step(3), "Unhandled slope mode 3", 0, {1, 6, 61, 116}},
        {"multiband type 6", 18, 25, Step(6), "Type out of range = 6", 1, {1, 2, 33, 36, 50, 53}},
        {"multiband ratio 53", 19, 12, Step(53), "Ratio step 53 outside its table", 1, {19}},
        {"dynamic EQ release 2", 17, 20, Step(2), "unhandled release option: 2", 1, {1, 2, 22, 26, 30, 43}},
        {"dynamic EQ width 33", 17, 1, Step(33), "Width step 33 outside its table", 0, {}},
        {"sub-harmonic level 21", 10, 1, Step(21), "SubHarmLev step 21 outside its table", 0, {}},
    };
    for (const sCase& c : cases)
    {
        // Legal delay lengths and manual position, so that only the case's step is out of its set.
        mBare->Load(c.program, {{0, 500}, {1, 250}, {12, c.program == 6 ? UWORD(0) : UWORD(0x8000)}, {c.slot, c.value}});
        mDSP.Clear();
        const std::string traced = CaptureErrors([&] { mBare->ProcessFXParameter(c.slot); });
        EXPECT_NE(std::string::npos, traced.find(c.trace)) << c.what << ": " << traced;
        for (UWORD address : c.unwritten)
        {
            EXPECT_EQ(kNothing, Last(c.core, address)) << c.what << " at " << address;
        }
    }
}

TEST_F(FXDriverStepLimits, AnOutOfSetStepStillLetsTheRestOfItsGroupThrough)
{
    // Phase split 2 zeroes both selectors and picks neither.
    mBare->Load(7, {{1, Step(2)}});
    EXPECT_EQ(0u, Last(0, 8));
    EXPECT_EQ(0u, Last(0, 9));
    // An unknown release still writes the dynamic EQ band's amount and its three filters.
    mBare->Load(17, {{20, Step(2)}, {8, Step(0)}});
    EXPECT_EQ(ULONG(-257698037), Last(1, 11));
    EXPECT_NE(kNothing, Last(0, 42));
    // The phaser's out-of-set shape falls back to the first one.
    mBare->Load(12, {{0, Step(7)}});
    EXPECT_EQ(0x10000000u, Last(0, 4));
}
