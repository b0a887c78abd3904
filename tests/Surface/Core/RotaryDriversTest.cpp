// The surface's encoders: where each reads its movement on both unit types,
// the step a range gives, how a movement moves and clamps the value, and what
// the delta net object reports on the tick.
#include "Platform/SurfaceUSB/SurfaceBoardStandIn.h"
#include "Surface/Core/Drivers/RotaryDrivers.h"
#include "Surface/Core/Drivers/RotaryUSBDriver.h"
#include "tests/Surface/Core/SurfaceDriverFixture.h"

#include "JVNet/Core/ContinuousControllerWithDelta.h"

// Each test builds a cRotaryUSBDriver from a discovery that gives the unit type. The driver counts
// movement by input number and keeps it until the encoder on that input takes it and turns it into
// a change of value.
class RotaryDriversTest : public cSurfaceDriverFixture
{
};

TEST_F(RotaryDriversTest, EachEncoderReadsItsInputOnEitherUnit)
{
    struct sCase
    {
        eUnitType mUnitType;
        UBYTE mChannels;
        UBYTE mRightScreenInput;
    };
    for (const sCase& c : {sCase{TRELON_FULL, 24, 28}, sCase{TRELON_HALF, 12, 255}})
    {
        const auto discovery = Discovery(c.mUnitType);
        cRotaryUSBDriver driver(discovery.get(), mBoard.get(), nullptr);
        ASSERT_EQ(driver.GetChannelRotaryCount(), c.mChannels);
        EXPECT_STREQ(driver.GetChannelRotary(0)->GetAudioObject()->GetName(), "Control Surface Channel Rotary 01");
        // Channel inputs follow the left screen's 0 and the soft encoders' 1 to 3: the last of 24
        // channels is on input 27, the last of 12 on input 15.
        EXPECT_EQ(driver.GetChannelRotary(c.mChannels - 1)->GetDeltaIndex(), c.mChannels + 3);
        EXPECT_EQ(driver.GetChannelRotary(c.mChannels), nullptr);
        EXPECT_EQ(driver.GetLeftScreenRotary()->GetDeltaIndex(), 0);
        EXPECT_EQ(driver.GetRightScreenRotary()->GetDeltaIndex(), c.mRightScreenInput);
        // These are the same on both units, so the second three do not move down to follow the
        // half-size unit's twelve channels.
        const UBYTE softInputs[6] = {1, 2, 3, 29, 30, 31};
        for (UBYTE rotary = 0; rotary < 6; ++rotary)
        {
            EXPECT_EQ(driver.GetSoftRotary(rotary)->GetDeltaIndex(), softInputs[rotary]);
            EXPECT_TRUE(driver.GetSoftRotary(rotary)->GetDeltaController()->GetSlowDelta());
        }
        EXPECT_FALSE(driver.GetChannelRotary(0)->GetDeltaController()->GetSlowDelta());
        // The half-size surface's right screen rotary has no input and never moves.
        cSurfaceBoardStandIn board(nullptr, &driver, {});
        EXPECT_EQ(board.Turn("Control Surface Right TFT Rotary", 4), c.mUnitType == TRELON_FULL);
    }
}

TEST_F(RotaryDriversTest, AnUnknownSurfaceHasNoEncoders)
{
    // The plain base is given no unit type, so the driver sees type 0. It then builds no encoder
    // and puts nothing on the board, and a caller asking for an encoder gets null.
    cSurfaceHardwareDiscoveryBase discovery;
    const std::string errors = CaptureErrors([&] {
        cRotaryUSBDriver driver(&discovery, mBoard.get(), nullptr);
        EXPECT_EQ(driver.GetChannelRotaryCount(), 0);
        EXPECT_EQ(driver.GetLeftScreenRotary(), nullptr);
        EXPECT_EQ(mBoard->GetDriverCount(), 0);
    });
    EXPECT_TRUE(Contains(errors, "Unknown Surface Type 0")) << errors;
}

TEST_F(RotaryDriversTest, TheStepFollowsTheRangeAndAMovementClampsAtItsEnds)
{
    struct sStepCase
    {
        UWORD mRange;
        UWORD mStep;
    };
    // The step does not grow in proportion: a range of 255 gives 3, yet 65535, 257 times as wide,
    // gives 256 and not 771. The ranges 10 and 0 still give 1, not 0.
    for (const sStepCase& c : {sStepCase{65535, 256}, sStepCase{255, 3}, sStepCase{10, 1}, sStepCase{0, 1},
                               sStepCase{1000, 12}})
    {
        EXPECT_EQ(nRotarySteps::StepFor(c.mRange), c.mStep) << c.mRange;
    }
    // The ends worked out: 65000 + 2 * 256 = 65512; 65300 + 512 = 65812 is held at 65535; 300 - 3
    // * 256 is held at 0; 100 + 3 = 103. The sum has to be clamped before it goes back to 16 bits,
    // where 65812 would wrap to 276.
    struct sMoveCase
    {
        UWORD mRangeTop;
        UWORD mStart;
        SBYTE mDelta;
        UWORD mEnd;
    };
    const auto discovery = Discovery(TRELON_FULL);
    cRotaryUSBDriver driver(discovery.get(), mBoard.get(), nullptr);
    cSurfaceBoardStandIn board(nullptr, &driver, {});
    cRotaryWithDeltaDriver* const rotary = driver.GetChannelRotary(0);
    for (const sMoveCase& c : {sMoveCase{65535, 65000, 2, 65512}, sMoveCase{65535, 65300, 2, 65535},
                               sMoveCase{65535, 300, -3, 0}, sMoveCase{255, 100, 1, 103}})
    {
        // The range comes first because the step and both ends follow from it, and the row before
        // may have left another one.
        rotary->WriteControllerRange(0, c.mRangeTop, false);
        rotary->WriteControllerValue(c.mStart);
        board.TurnInput(rotary->GetDeltaIndex(), c.mDelta);
        EXPECT_EQ(rotary->ReadControllerDelta(), c.mDelta);
        EXPECT_EQ(rotary->ReadControllerValue(), c.mEnd) << c.mStart << " + " << int(c.mDelta);
        EXPECT_EQ(rotary->ReadControllerTouched(), 255) << "once after a movement";
        EXPECT_EQ(rotary->ReadControllerTouched(), 0);
    }
    // A disabled encoder drops what was counted and does not move.
    board.TurnInput(rotary->GetDeltaIndex(), 5);
    rotary->SetEnabled(false);
    EXPECT_EQ(driver.GetRotaryDelta(rotary->GetDeltaIndex()), 0);
}

TEST_F(RotaryDriversTest, TheNetObjectReportsTheMovementAndTheValueOnTheTick)
{
    const auto discovery = Discovery(TRELON_HALF);
    cRotaryUSBDriver driver(discovery.get(), mBoard.get(), nullptr);
    cSurfaceBoardStandIn board(nullptr, &driver, {});
    cRotaryWithDeltaDriver* const rotary = driver.GetChannelRotary(11);
    cRecordingObject recorder("Recorder", 8);
    for (UWORD method : {UWORD(0x1000), UWORD(0x1004)})
    {
        Subscribe(*rotary->GetAudioObject(), kLocalConnection, recorder.GetHandle(), method, method);
    }
    // Lets through what subscribing itself brings, so that after the clear only the turn is
    // recorded.
    Tick();
    recorder.mReceived.clear();
    ASSERT_TRUE(board.Turn("Control Surface Channel Rotary 12", 2));
    Tick();
    EXPECT_EQ(Payloads(recorder, 0x1004), std::vector<QByteArray>{Word(2)});
    // Two steps of 256 from a start of 0.
    EXPECT_EQ(Payloads(recorder, 0x1000), std::vector<QByteArray>{Word(512)});
}

TEST_F(RotaryDriversTest, TheVariantWithoutDeltaTakesTheMovementAsItReadsTheValue)
{
    const auto discovery = Discovery(TRELON_FULL);
    cRotaryUSBDriver driver(discovery.get(), mBoard.get(), nullptr);
    cRotaryDriver rotary("Plain Rotary", 0, 255, &driver, 20, true, 7);
    EXPECT_EQ(rotary.GetStep(), 3);
    // Counted before the value is written and still applied afterwards: the write leaves the
    // movement waiting, and the read gives 10 - 3 = 7.
    driver.AddRotaryDelta(20, -1);
    rotary.WriteControllerValue(10);
    EXPECT_EQ(rotary.ReadControllerValue(), 7);
    EXPECT_EQ(rotary.ReadControllerTouched(), 0);
    EXPECT_EQ(driver.GetRotaryDelta(20), 0);
    // Movement beyond a signed byte is held there.
    driver.AddRotaryDelta(20, 100);
    driver.AddRotaryDelta(20, 100);
    // 100 + 100 would wrap to -56 in a signed byte and turn the movement round.
    EXPECT_EQ(driver.GetRotaryDelta(20), 127);
    EXPECT_EQ(driver.GetRotaryDelta(40), 0);
}
