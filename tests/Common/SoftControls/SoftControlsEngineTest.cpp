// Soft keys beside the offline engine box on one registry, syscall thread and
// system builder: the controls find the engine's objects by name, a press of
// the switch control changes the engine, and the engine's answer lights the
// key's LED control.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/SoftControlFactoryBase.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
// Called on the syscall thread.
class cLockedLEDRecorder : public cSoftLEDCallback
{
public:
    void SetLEDState(UWORD, eRGBLEDColours colour) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mColour = colour;
        ++mCalls;
    }
    eRGBLEDColours Colour() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mColour;
    }

private:
    mutable std::mutex mLock;
    eRGBLEDColours mColour = RGB_LED_OFF;
    int mCalls = 0;
};

class cSoftControlsEngineTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StartEngine());
        cSyscallMessagesPollLocker pollLock;
        const cAudioCoreDM& core = *mApplication->GetBox()->GetAudioCore();
        mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
            "Surface Soft Control Assignement Helper", "", "", "Metering Repeater", "MIDI Manager",
            "Scene Manager", core.GetMixerConfiguration(), sInputConfigurationSettings(), TRELON_HALF);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mControls.clear();
            mHelpers.reset();
        }
        cOfflineEngineFixture::TearDown();
    }

    // The switch and LED controls of one key, as the surface builds them.
    cSoftControl* BuildKey(const cSoftSetting& setting, UWORD index = 0)
    {
        cSyscallMessagesPollLocker pollLock;
        cSoftControlFactoryBase factory;
        mControls.emplace_back(factory.FromSoftSetting(&setting, index, false, nullptr, "Surface", mHelpers.get()));
        cSoftControl* control = mControls.back().get();
        mControls.emplace_back(factory.FromSoftSetting(&setting, index, true, &mLEDs, "Surface", mHelpers.get()));
        return control;
    }
    void Press(cSoftControl* control, bool state)
    {
        cSyscallMessagesPollLocker pollLock;
        control->SwitchStateChanged(state);
    }

    std::unique_ptr<cSoftControlAssignmentHelpers> mHelpers;
    std::vector<std::unique_ptr<cSoftControl>> mControls;
    cLockedLEDRecorder mLEDs;
};

TEST_F(cSoftControlsEngineTest, KeysActOnTheEngineAndLightFromItsAnswer)
{
    struct sCase
    {
        nSoftKey::eFunction function;
        sChannelStripKey key;
        eRGBLEDColours before;
        eRGBLEDColours after;
    };
    const sCase cases[] = {
        // An input's mute on "Input Mixer": an On key is lit while unmuted.
        {nSoftKey::ON_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 0}, RGB_LED_GREEN, RGB_LED_OFF},
        {nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 1}, RGB_LED_OFF, RGB_LED_GREEN},
        // A mute group on "DCA Levels and Mutes".
        {nSoftKey::MUTE_GROUP_FUNCTION, sChannelStripKey{DCA_CHANNEL, 16}, RGB_LED_OFF, RGB_LED_GREEN},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.function));
        cSoftControl* key = BuildKey(cChannelBasedSoftSetting(c.function, c.key, RGB_LED_GREEN));
        ASSERT_TRUE(WaitForLinks());
        ASSERT_TRUE(WaitUnderLock([&] { return mLEDs.Colour() == c.before; }));
        Press(key, true);
        Press(key, false);
        EXPECT_TRUE(WaitUnderLock([&] { return mLEDs.Colour() == c.after; }));
        cSyscallMessagesPollLocker pollLock;
        mControls.clear();
    }
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}

TEST_F(cSoftControlsEngineTest, HoldingTheSoloInPlaceKeySwitchesTheEngineOn)
{
    cSoftControl* key = BuildKey(cSoloInPlaceSoftSetting(nSoftKey::SOLO_IN_PLACE_FUNCTION, RGB_LED_RED));
    ASSERT_TRUE(WaitForLinks());
    Press(key, true);
    // Held on the engine's own ticks until the engine reports solo in place on.
    EXPECT_TRUE(WaitUnderLock([&] { return mLEDs.Colour() == RGB_LED_RED; }));
    Press(key, false);
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}

TEST_F(cSoftControlsEngineTest, TapKeysSetTheGlobalTapTimeAndFollowAnFXUnitsProgram)
{
    UWORD programLinks = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        programLinks = FindLocal("FX Manager 01")->GetNumberOfInformListItems(0x1000);
    }
    BuildKey(cTapTempoSoftSetting(false, 0, true, RGB_LED_RED));
    ASSERT_TRUE(WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        // Switch and LED controls both follow the unit's program.
        EXPECT_EQ(FindLocal("FX Manager 01")->GetNumberOfInformListItems(0x1000), programLinks + 2);
    }

    cSoftControl* key = BuildKey(cTapTempoSoftSetting(true, 0, true, RGB_LED_RED), 1);
    ASSERT_TRUE(WaitForLinks());
    UWORD before = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        before = dynamic_cast<cFXGlobalTapTempo*>(FindLocal(cFXGlobalTapTempo::kName))->GetGlobalMs();
    }
    Press(key, true);
    Press(key, false);
    // The interval to measure, not a wait for a result.
    std::this_thread::sleep_for(std::chrono::milliseconds(before == 300 ? 400 : 300));
    Press(key, true);
    Press(key, false);
    EXPECT_TRUE(WaitUnderLock([&] {
        const UWORD ms = dynamic_cast<cFXGlobalTapTempo*>(FindLocal(cFXGlobalTapTempo::kName))->GetGlobalMs();
        return ms != before && ms >= 300 && ms <= 2700;
    }));
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}
} // namespace
