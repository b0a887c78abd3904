// The custom controllers' tap tempo interface in the in-process engine: taps brought to a delay
// parameter's encoding and range, the tap meters turned into a lamp byte, the global tap passed on
// as it came, short messages dropped with a trace, and a unit's tap-delay program followed from the
// engine's start, so that its local tap paths resolve and its taps reach it at once.
#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/CustomController/TapTempoInterface.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "StageBox/Core/FXTapParameters.h"
#include "tests/CustomController/CustomControllerRunner.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/StageBox/Core/CustomController/CustomControllerEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using CustomController::cConfigManagerQRM;
using CustomController::cTapTempoInterface;
using CustomController::tParamTargets;

constexpr const char* kTapTempo = cConfigManagerQRM::kTapTempoInterfaceName;
constexpr const char* kLamp = "Tap Test Lamp";

QByteArray Word(UWORD value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

TEST(TapTempoConversionTest, TapsAreCheckedAgainstTheRangeAndBroughtToTheParametersEncoding)
{
    const UWORD logMin = TimeToUWORD(0.010);
    const UWORD logMax = TimeToUWORD(1.0);
    const UWORD logMaxMs = UWORD(UWORDToTime(logMax) * 1000.0);
    const struct
    {
        UWORD mMin;
        UWORD mMax;
        SLONG mFormat;
        UWORD mTap;
        bool mPassed;
        UWORD mValue;
    } cases[] = {
        // Plain milliseconds, 5 to 2700, as both tap-delay programs have them.
        {5, 2700, 3, 800, true, 800},
        {5, 2700, 2, 5, true, 5},
        {5, 2700, 3, 2700, true, 2700},
        // Up to 20 % slower than the longest delay is the longest delay.
        {5, 2700, 3, 3000, true, 2700},
        {5, 2700, 3, 3240, true, 2700},
        {5, 2700, 3, 3241, false, 0},
        {5, 2700, 3, 3300, false, 0},
        {5, 2700, 3, 4, false, 0},
        // Sixteenths of a millisecond above 0x8000.
        {0x8000 + 16 * 5, 0x8000 + 16 * 2000, 6, 800, true, 0xB200},
        {0x8000 + 16 * 5, 0x8000 + 16 * 2000, 6, 2300, true, UWORD((2000 * 16) ^ 0x8000)},
        {0x8000 + 16 * 5, 0x8000 + 16 * 2000, 6, 2500, false, 0},
        {0x8000 + 16 * 5, 0x8000 + 16 * 2000, 6, 4, false, 0},
        // A logarithmic time.
        {logMin, logMax, 12, 500, true, TimeToUWORD(0.5)},
        {logMin, logMax, 12, 1100, true, TimeToUWORD(logMaxMs / 1000.0)},
        {logMin, logMax, 12, 1300, false, 0},
        {logMin, logMax, 12, 5, false, 0},
        // A program without a tap delay has limits 0 to 0: only a tap of 0 passes.
        {0, 0, 1, 0, true, 0},
        {0, 0, 1, 1, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.mFormat << ", tap " << c.mTap);
        UWORD value = 0xABCD;
        EXPECT_EQ(c.mPassed, cTapTempoInterface::TapToParameterValue(c.mMin, c.mMax, c.mFormat, c.mTap, value));
        if (c.mPassed)
        {
            EXPECT_EQ(c.mValue, value);
        }
    }
    // The programs' own limits.
    UWORD value = 0;
    EXPECT_TRUE(cTapTempoInterface::TapToParameterValue(JVFX_STEREO_BEAT_DELAY, false, 3000, value));
    EXPECT_EQ(2700, value);
    EXPECT_FALSE(cTapTempoInterface::TapToParameterValue(JVFX_REVERB_ROOM, true, 800, value));
}

class TapTempoInterfaceTest : public cCustomControllerEngineFixture
{
protected:
    void SetUp() override
    {
        cCustomControllerEngineFixture::SetUp();
        ASSERT_TRUE(StartEngine());
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mLamp.reset();
        }
        cCustomControllerEngineFixture::TearDown();
    }

    cFXManagerNetObject& FXManager(UBYTE unit) const
    {
        return *mApplication->GetBox()->GetAudioCore()->GetFXManagerDriver(unit)->GetFXManager();
    }

    // A runner's lamp linked to each of the interface's methods given, under the same method.
    bool LinkLamp(std::initializer_list<UWORD> methods)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mLamp = std::make_unique<cCustomControllerRunner>(kLamp);
            for (UWORD method : methods)
            {
                cAudioDriver::QueueLinkCommand(kTapTempo, method, kLamp, method, false, false, false);
            }
        }
        return nVXBoxTest::WaitForLinks();
    }
    // What the lamp got for a message sent now: a lit level sent after it to fence, another
    // method, ends the wait.
    std::vector<std::pair<UWORD, QByteArray>> LampAfter(UWORD method, const QByteArray& data, UWORD fence)
    {
        EXPECT_TRUE(SendFromNowhere(kTapTempo, method, data));
        EXPECT_TRUE(SendFromNowhere(kTapTempo, fence, Word(GainToUWORD(-1536))));
        std::vector<std::pair<UWORD, QByteArray>> received;
        EXPECT_TRUE(WaitUntil([&] {
            for (auto& message : mLamp->Take())
            {
                received.push_back(std::move(message));
            }
            return !received.empty() && received.back().first == fence;
        }));
        if (!received.empty())
        {
            received.pop_back();
        }
        return received;
    }

    std::unique_ptr<cCustomControllerRunner> mLamp;
};

TEST_F(TapTempoInterfaceTest, AMeterAtOrBelowTheThresholdLightsTheLampAndOneAboveSendsNothing)
{
    const UWORD unitMeter = cTapTempoInterface::P_LEFT_TAP_METER + 2;
    const UWORD rightMeter = cTapTempoInterface::P_RIGHT_TAP_METER + 15;
    const UWORD globalMeter = cTapTempoInterface::P_GLOBAL_TAP_METER;
    ASSERT_TRUE(LinkLamp({unitMeter, rightMeter, globalMeter}));
    const QByteArray lit(1, char(0xFF));
    const struct
    {
        UWORD mMethod;
        SWORD mLevel;
        bool mLit;
    } cases[] = {
        {unitMeter, -1536, true}, {unitMeter, -4000, true},   {unitMeter, -1535, false},  {unitMeter, 0, false},
        {rightMeter, -1536, true}, {rightMeter, -1535, false}, {globalMeter, -2000, true}, {globalMeter, 100, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mMethod << std::dec << " at " << c.mLevel);
        // The fence is another meter than the one asked, so each lamp message is told apart.
        const UWORD fence = c.mMethod == globalMeter ? unitMeter : globalMeter;
        const auto received = LampAfter(c.mMethod, Word(GainToUWORD(c.mLevel)), fence);
        ASSERT_EQ(c.mLit ? 1u : 0u, received.size());
        if (c.mLit)
        {
            EXPECT_EQ(c.mMethod, received[0].first);
            EXPECT_EQ(lit.toHex(), received[0].second.toHex());
        }
    }
}

TEST_F(TapTempoInterfaceTest, TheGlobalTapIsPassedOnAsItCameAndShortMessagesAreDropped)
{
    const cFXGlobalTapTempo& global = *mApplication->GetBox()->GetAudioCore()->GetFXGlobalTapTempo();
    ASSERT_TRUE(SendFromNowhere(kTapTempo, cTapTempoInterface::P_GLOBAL_TAP, Word(1234)));
    EXPECT_TRUE(WaitUnderLock([&] { return global.GetGlobalMs() == 1234; })) << global.GetGlobalMs();

    ASSERT_TRUE(UseFXProgram(1, JVFX_STEREO_BEAT_DELAY));
    const UBYTE slot = UBYTE(cFXTapParameters::GetTapDelayParameter(JVFX_STEREO_BEAT_DELAY, 1, false) -
                             cFXManagerNetObject::P_VALUE);
    ASSERT_TRUE(SendFromNowhere(kTapTempo, cTapTempoInterface::P_RIGHT_TAP + 1, Word(640)));
    ASSERT_TRUE(WaitUnderLock([&] { return FXManager(1).GetStoredValue(slot) == 640; }));
    // One byte of a tap, a meter or a program: each traced and dropped, nothing read past it.
    for (UWORD method : {UWORD(cTapTempoInterface::P_RIGHT_TAP + 1), UWORD(cTapTempoInterface::P_LEFT_TAP_METER + 1),
                         UWORD(cTapTempoInterface::P_PROGRAM_TYPE + 1)})
    {
        ASSERT_TRUE(SendFromNowhere(kTapTempo, method, QByteArray(1, char(0x01))));
        char expected[32];
        snprintf(expected, sizeof(expected), "Short message 0x%X", unsigned(method));
        EXPECT_TRUE(WaitUntil([&] { return mLog.HasErrorContaining(expected); })) << expected;
    }
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(640, FXManager(1).GetStoredValue(slot));
    EXPECT_EQ(JVFX_STEREO_BEAT_DELAY, Manager()->GetTapTempoInterface()->GetFXProgramType(1));
}

TEST_F(TapTempoInterfaceTest, AUnitsStoredTapDelayProgramIsFollowedFromTheEnginesStart)
{
    ASSERT_TRUE(UseFXProgram(6, JVFX_BUCKET_BRIGADE));
    // The engine again on the same data: the unit's program comes with the interface's link.
    mApplication.reset();
    ASSERT_TRUE(StartEngine());
    ASSERT_TRUE(WaitUnderLock([&] { return Manager()->GetTapTempoInterface()->GetFXProgramType(6) == JVFX_BUCKET_BRIGADE; }));
    {
        cSyscallMessagesPollLocker pollLock;
        UWORD result = 1;
        tParamTargets targets;
        Manager()->GetNetObjectNameAndParameter("taptempo/6/local/lefths", result, targets);
        EXPECT_EQ(0, result);
        EXPECT_EQ((tParamTargets{{kTapTempo, 0x1006}, {kTapTempo, 0x1027}}), targets);
        Manager()->GetNetObjectNameAndParameter("taptempo/5/local/lefths", result, targets);
        EXPECT_EQ(1, result);
    }
    const UBYTE slot =
        UBYTE(cFXTapParameters::GetTapDelayParameter(JVFX_BUCKET_BRIGADE, 6, true) - cFXManagerNetObject::P_VALUE);
    ASSERT_TRUE(SendFromNowhere(kTapTempo, cTapTempoInterface::P_LEFT_TAP + 6, Word(777)));
    EXPECT_TRUE(WaitUnderLock([&] { return FXManager(6).GetStoredValue(slot) == 777; }))
        << FXManager(6).GetStoredValue(slot);
}
} // namespace
