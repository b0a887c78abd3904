// The input stereos page's back end beside the in-process engine and the UI manager holder with
// its busy client: the engine's pairs loaded, pairs 32 to 47 sent as the engine has them, a toggle
// undone leaving nothing to apply, changes made elsewhere with and without pending edits (kept
// edits laid over the new configuration pair by pair), an apply reaching the engine and reloading,
// an apply made while the system is busy held until it is idle (or dropped by Cancel), and the
// applies a missing CONFIG permission refuses.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Forms/Setup/Config/StereoConfigFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <initializer_list>
#include <memory>
#include <string>

namespace
{
sInputConfigurationSettings StereoPairs(std::initializer_list<int> pairs)
{
    sInputConfigurationSettings settings;
    for (int pair : pairs)
    {
        settings.mIsStereo[pair] = true;
    }
    return settings;
}

sInputConfigurationSettings EngineInputs()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    return stageBox != nullptr ? stageBox->GetInputConfiguration() : sInputConfigurationSettings();
}

class cStereoConfigFormBackendTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mInputReports = std::make_unique<QSignalSpy>(mHolder, &cUIManagerHolder::inputConfigurationChanged);
        // Pair 2 (inputs 5/6) and pair 40 (inputs 81/82, no switch) stereo.
        ASSERT_TRUE(ChangeElsewhere(StereoPairs({2, 40})));
        {
            cSyscallMessagesPollLocker pollLock;
            mBusy = new cSystemBusyStatusClient(nullptr);
        }
        mForm = std::make_unique<cStereoConfigFormBackend>(mScreen, nullptr, nullptr, mBusy);
    }
    void TearDown() override
    {
        if (mForm != nullptr)
        {
            mForm->DestroyDrivers();
            mForm.reset();
        }
        if (mBusy != nullptr)
        {
            cSyscallMessagesPollLocker pollLock;
            delete mBusy;
            mBusy = nullptr;
        }
        Settle();
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }

    // Another unit sets the engine's input configuration; true once the holder has reported it.
    bool ChangeElsewhere(const sInputConfigurationSettings& settings)
    {
        const int before = mInputReports->count();
        cJVNetMessage message(cVXIdentification::kInputStereoConfigurationMessageLength);
        message.SetDataBufferUBYTE(0, settings.PackJVNetMessage(message, 0));
        return SendFromNowhere(cVXIdentification::kName, cVXIdentification::SET_INPUT_STEREO_CONFIGURATION, message) &&
               ReportedAfter(before, settings);
    }
    // The holder reported a configuration after the count before and the engine has settings.
    bool ReportedAfter(int before, const sInputConfigurationSettings& settings)
    {
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            return mInputReports->count() > before && EngineInputs() == settings;
        });
    }
    // Applies and waits for the engine's report of it.
    bool ApplyAndWait(const sInputConfigurationSettings& settings)
    {
        const int before = mInputReports->count();
        mForm->applyChanges();
        return ReportedAfter(before, settings);
    }
    bool Switch(int pair) const { return mForm->GetSwitch(pair)->GetValue(); }
    void Toggle(int pair) { mForm->GetSwitch(pair)->setValue(!Switch(pair)); }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    // The page's busy client; the holder here has none.
    cSystemBusyStatusClient* mBusy = nullptr;
    std::unique_ptr<cStereoConfigFormBackend> mForm;
    std::unique_ptr<QSignalSpy> mInputReports;
};

TEST_F(cStereoConfigFormBackendTest, LoadsTheEnginePairsAndAToggleUndoneLeavesNothingToApply)
{
    EXPECT_EQ(mForm->GetInputStereoSwitches()->count(), 32);
    EXPECT_TRUE(Switch(2));
    EXPECT_FALSE(Switch(0));
    EXPECT_FALSE(mForm->IsDirty());
    EXPECT_TRUE(mForm->GetEditedConfiguration() == StereoPairs({2, 40}));

    QSignalSpy dirty(mForm.get(), &cStereoConfigFormBackend::isDirtyChanged);
    Toggle(5);
    EXPECT_TRUE(mForm->IsDirty());
    EXPECT_TRUE(mForm->GetEditedConfiguration().mIsStereo[5]);
    Toggle(5);
    EXPECT_FALSE(mForm->IsDirty());
    EXPECT_EQ(dirty.count(), 2);
}

TEST_F(cStereoConfigFormBackendTest, AnApplyReachesTheEngineWithPairs32To47AsTheyWereAndReloads)
{
    Toggle(0);
    Toggle(2);
    const int before = mInputReports->count();
    mForm->applyChanges();
    EXPECT_FALSE(mForm->IsDirty());
    EXPECT_TRUE(mBusy->IsSystemBusy());
    // The engine's report reloads the switches from what it now has.
    ASSERT_TRUE(ReportedAfter(before, StereoPairs({0, 40})));
    EXPECT_TRUE(Switch(0));
    EXPECT_FALSE(Switch(2));
    EXPECT_FALSE(mForm->IsDirty());
    EXPECT_TRUE(mForm->GetEditedConfiguration() == StereoPairs({0, 40}));
}

TEST_F(cStereoConfigFormBackendTest, AChangeElsewhereIsFollowedWithoutEditsAndAskedAboutWithThem)
{
    QSignalSpy asked(mForm.get(), &cStereoConfigFormBackend::configChanged);
    // Nothing pending: the switches follow.
    ASSERT_TRUE(ChangeElsewhere(StereoPairs({7, 40})));
    EXPECT_TRUE(Switch(7));
    EXPECT_FALSE(Switch(2));
    EXPECT_FALSE(mForm->IsDirty());
    EXPECT_EQ(asked.count(), 0);

    // Pair 1 toggled on, pair 7 off; elsewhere pairs 3, 7 and 33 go stereo and 40 mono.
    Toggle(1);
    Toggle(7);
    ASSERT_TRUE(ChangeElsewhere(StereoPairs({3, 7, 33})));
    EXPECT_EQ(asked.count(), 1);
    // Asked, the edits stay as they were.
    EXPECT_TRUE(Switch(1));
    EXPECT_FALSE(Switch(7));
    EXPECT_FALSE(Switch(3));
    EXPECT_TRUE(mForm->IsDirty());

    // Kept: the new configuration with only pairs 1 and 7 as toggled; 3 and 33 follow it, 40 too.
    mForm->keepChanges();
    EXPECT_TRUE(mForm->GetEditedConfiguration() == StereoPairs({1, 3, 33}));
    EXPECT_TRUE(Switch(3));
    EXPECT_TRUE(mForm->IsDirty());
    ASSERT_TRUE(ApplyAndWait(StereoPairs({1, 3, 33})));
    EXPECT_FALSE(mForm->IsDirty());
}

TEST_F(cStereoConfigFormBackendTest, NotKeptTheEditsGoAndPairs32To47FollowTheEngineAtApply)
{
    QSignalSpy asked(mForm.get(), &cStereoConfigFormBackend::configChanged);
    Toggle(4);
    ASSERT_TRUE(ChangeElsewhere(StereoPairs({2, 41})));
    EXPECT_EQ(asked.count(), 1);
    // Applied before an answer: the pairs without a switch go as the engine now has them.
    ASSERT_TRUE(ApplyAndWait(StereoPairs({2, 4, 41})));

    // "No" to the question reloads.
    Toggle(9);
    ASSERT_TRUE(ChangeElsewhere(StereoPairs({12})));
    EXPECT_EQ(asked.count(), 2);
    mForm->reset();
    EXPECT_FALSE(mForm->IsDirty());
    EXPECT_TRUE(Switch(12));
    EXPECT_FALSE(Switch(9));
}

// While busy nothing is sent and the edits stay pending; once idle the held apply goes, unless
// Cancel dropped it.
TEST_F(cStereoConfigFormBackendTest, AnApplyWhileTheSystemIsBusyGoesOnceItIsIdleUnlessCancelled)
{
    struct sCase
    {
        const char* mName;
        bool mCancelWhileBusy;
        sInputConfigurationSettings mEngineAfter;
    } const cases[] = {
        {"held", false, StereoPairs({2, 6, 40})},
        {"cancelled", true, StereoPairs({2, 40})},
    };
    for (const sCase& which : cases)
    {
        SCOPED_TRACE(which.mName);
        ASSERT_TRUE(EngineInputs() == StereoPairs({2, 40}));
        Toggle(6);
        const int before = mInputReports->count();
        mBusy->PrivateSetSystemBusy(true, true);
        mForm->applyChanges();
        EXPECT_TRUE(mForm->IsApplyPending());
        EXPECT_TRUE(mForm->IsDirty());
        if (which.mCancelWhileBusy)
        {
            mForm->reset();
            EXPECT_FALSE(mForm->IsApplyPending());
            EXPECT_FALSE(Switch(6));
        }
        Settle();
        EXPECT_TRUE(EngineInputs() == StereoPairs({2, 40})) << "sent while busy";
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return !mBusy->IsSystemBusy();
        }));
        EXPECT_FALSE(mForm->IsApplyPending());
        if (which.mCancelWhileBusy)
        {
            Settle();
            EXPECT_EQ(mInputReports->count(), before);
        }
        else
        {
            ASSERT_TRUE(ReportedAfter(before, which.mEngineAfter));
            EXPECT_FALSE(mForm->IsDirty());
            EXPECT_TRUE(mForm->GetEditedConfiguration() == which.mEngineAfter);
            // Back as it was for the next case.
            ASSERT_TRUE(ChangeElsewhere(StereoPairs({2, 40})));
            ASSERT_TRUE(WaitUntil([&] {
                QCoreApplication::processEvents();
                return !mBusy->IsSystemBusy();
            }));
        }
        EXPECT_FALSE(mForm->IsDirty());
    }
}
TEST_F(cStereoConfigFormBackendTest, AMissingPermissionRefusesTheApply)
{
    Toggle(6);
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    QSignalSpy permission(mForm.get(), &cStereoConfigFormBackend::havePermissionChanged);
    profiles->SetCurrentUserPermission(nPermissions::CONFIG, false);
    EXPECT_FALSE(mForm->HavePermission());
    EXPECT_EQ(permission.count(), 1);
    const std::string traces = CaptureJVNetTraces([&] {
        mForm->applyChanges();
        // A switch moved without the permission goes back.
        Toggle(8);
    });
    EXPECT_NE(traces.find("Cannot apply input stereo config - no CONFIG permission"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Cannot change input stereo pair 9 - no CONFIG permission"), std::string::npos) << traces;
    EXPECT_FALSE(Switch(8));
    EXPECT_FALSE(mForm->GetEditedConfiguration().mIsStereo[8]);
    EXPECT_FALSE(mForm->IsApplyPending());
    profiles->SetCurrentUserPermission(nPermissions::CONFIG, true);
    EXPECT_TRUE(mForm->HavePermission());
    Settle();
    EXPECT_TRUE(EngineInputs() == StereoPairs({2, 40}));
}
} // namespace
