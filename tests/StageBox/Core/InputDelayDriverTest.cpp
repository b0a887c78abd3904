/*
 * Drives an input's delay driver against a recording DSP and checks which writes reach the delay
 * unit, which errors are logged and which calls the driver passes on. Each test builds its driver
 * through Create, works it through the base-class reference and then reads the fixture's
 * recordings. The driver lives in mDelay, so a reference from Create is valid only until the next
 * Create or reset.
 */
#include "StageBox/Core/InputDelayDriver.h"

#include "StageBox/Core/Delay.h"
#include "tests/StageBox/Core/InputChannelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class InputDelayDriverTest : public cInputChannelFixture
{
protected:
    void DestroyObjectsUnderTest() override { mDelay.reset(); }

    // Reached as the delay object reaches it: through the base.
    cDelayDriver& Create(UBYTE input, cFPGADelayUnit* delayUnit)
    {
        mDelay = std::make_unique<cInputDelayDriver>(Numbered("Delay, Input Channel %02d", input).c_str(), delayUnit,
                                                     input, *mStorage);
        return *mDelay;
    }

    std::unique_ptr<cInputDelayDriver> mDelay;
};

struct sLengthCase
{
    UBYTE mInput;
    UWORD mSamples;
};
} // namespace

TEST_F(InputDelayDriverTest, WritesTheLengthIntoTheInputsChannelOfTheDelayUnit)
{
    // 32767 is the longest delay accepted here; the next test sends 32768, one more, and expects a
    // refusal. Inputs 0, 47 and 95 cover both ends and the middle of the range.
    const sLengthCase cases[] = {{0, 0}, {0, 1000}, {47, 1}, {95, 32767}};
    for (const sLengthCase& length : cases)
    {
        mDSP.Clear();
        Create(length.mInput, mDelayUnit.get()).SetDelay(length.mSamples);

        const std::vector<sDSPWrite> writes = mDSP.GetWrites();
        ASSERT_EQ(1u, writes.size()) << int(length.mInput);
        EXPECT_EQ(FPGA_DELAY_UNIT, writes[0].mProcessor);
        EXPECT_EQ(cFPGADelayUnit::GetChannelAddress(length.mInput), writes[0].mAddress);
        EXPECT_EQ(length.mSamples, writes[0].mValue);
        // Assigning a fresh unique_ptr builds the new driver before the old one goes, so without
        // the reset two would exist at once during the next Create.
        mDelay.reset();
    }
}

TEST_F(InputDelayDriverTest, LengthBeyondWhatAnInputHoldsIsRefusedByTheDelayUnit)
{
    cDelayDriver& driver = Create(3, mDelayUnit.get());
    const std::string errors = CaptureErrors([&] { driver.SetDelay(32768); });
    EXPECT_TRUE(Contains(errors, "Delay value too high")) << errors;
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

TEST_F(InputDelayDriverTest, WithoutADelayUnitWritesNothing)
{
    cDelayDriver& driver = Create(3, nullptr);
    const std::string errors = CaptureErrors([&] { driver.SetDelay(1000); });
    EXPECT_TRUE(errors.empty()) << errors;
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

// Delay-unit channels from 96 up belong to the mix channels.
TEST_F(InputDelayDriverTest, InputBeyondTheNinetySixNeverWritesAMixChannelsDelay)
{
    cDelayDriver& driver = Create(96, mDelayUnit.get());
    const std::string errors = CaptureErrors([&] { driver.SetDelay(1000); });
    EXPECT_TRUE(Contains(errors, "Input 96 has no delay channel")) << errors;
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

TEST_F(InputDelayDriverTest, MutingWritesNothing)
{
    cDelayDriver& driver = Create(3, mDelayUnit.get());
    driver.MuteDelay(-16384);
    driver.UnMuteDelay();
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

TEST_F(InputDelayDriverTest, OwnsItsDelayUnderItsNameAndPassesResetAndRecallFilterOn)
{
    cDelayDriver& driver = Create(9, mDelayUnit.get());
    // Input 9 is found as channel 10: indexes count from 0, the names from 1.
    cDelay* delay = Find<cDelay>("Delay, Input Channel 10");
    ASSERT_NE(nullptr, delay);
    EXPECT_EQ(delay, driver.GetDelay());
    EXPECT_EQ(&driver, delay->GetDriver());
    EXPECT_EQ(cDelay::kNumberOfParameters, delay->GetNumberOfParameters());
    EXPECT_EQ(9, driver.GetChannel());

    driver.Reset();
    driver.SetRecallFilter(true);

    // The list must match whole, so Reset reaches the delay exactly once and SetRecallFilter shows
    // only in the flag.
    EXPECT_EQ((std::vector<sProcessingCall>{{"Delay, Input Channel 10", PROCESSING_CALL_DEFAULTS, 0}}),
              mCalls.GetCalls());
    EXPECT_TRUE(delay->mRecallFilter);

    mDelay.reset();
    EXPECT_EQ(nullptr, Find<cDelay>("Delay, Input Channel 10"));
}
