#pragma once

// Shared by the soft-key tests beside the offline engine box: the engine
// started as the editor starts it offline, the assignment helpers over its
// mixer configuration, and keys built as the surface builds them (a switch
// control and an LED control per key) under the message-poll lock.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/SoftControlFactoryBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <vector>

namespace nSoftControlEngineTest
{
using nVXBoxTest::WaitForLinks;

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
    int Calls() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mCalls;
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
} // namespace nSoftControlEngineTest
