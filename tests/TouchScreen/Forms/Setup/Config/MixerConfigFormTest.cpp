// The mixer configuration page's back end beside the in-process engine, the UI manager holder, its
// busy client and its scene client: the bus and FX limits as a table of choices, odd mono counts
// and an unlisted main mode loaded from the engine, the seven apply states through to the engine's
// new configuration and the main strips' names, a change made elsewhere reloading the page, the
// time-out of a wait, and the traces of out-of-order reports and refused applies.
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Forms/Setup/Config/MixerConfigForm.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace
{
class cMixerConfigFormTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        ChannelsFollow(Start());
        mForm = std::make_unique<cMixerConfigForm>(mScreen, nullptr);
    }
    void TearDown() override
    {
        if (mForm != nullptr)
        {
            mForm->DestroyDrivers();
            mForm.reset();
        }
        Settle();
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }
    // 4 mono and 2 stereo groups, 4 + 2 auxes, 2 + 2 FX sends, 2 + 1 matrices, LR, one PAFL bus.
    static sMixerConfigurationSettings Start()
    {
        sMixerConfigurationSettings configuration = Configuration(4, 2, 4, 2, 2, 2, 2, 1, nMixerConfig::LR);
        configuration.mNumberOfPAFLs = 1;
        configuration.UpdateCache();
        return configuration;
    }
    static sMixerConfigurationSettings EngineConfiguration()
    {
        cDiscovery* const discovery = cDiscovery::Instance();
        const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
            discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
        return stageBox != nullptr ? stageBox->GetMixerConfiguration() : sMixerConfigurationSettings();
    }
    void Set(cMixerConfigForm::eCount count, int value) { mForm->GetDriver(count)->setNetworkValue(value); }
    cSceneManagerIntermediateClient* Scenes() const { return mHolder->GetSceneManagerClient(); }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cMixerConfigForm> mForm;
};

TEST_F(cMixerConfigFormTest, LoadsTheEngineConfigurationAsSaved)
{
    EXPECT_EQ(mForm->objectName(), QStringLiteral("MixerConfigForm"));
    EXPECT_EQ(mForm->GetMonoGroupsDriver()->GetNetworkValue(), 2);
    EXPECT_EQ(mForm->GetStereoGroupsDriver()->GetNetworkValue(), 2);
    EXPECT_EQ(mForm->GetStereoPAFLDriver()->GetNetworkValue(), 1);
    EXPECT_EQ(mForm->GetMainMixModeDriver()->GetTypedValue(), nMixerConfig::LR);
    EXPECT_TRUE(mForm->GetEditedConfiguration() == Start());
    EXPECT_TRUE(mForm->GetSavedConfiguration());
    EXPECT_FALSE(mForm->GetApplyEnabled());
    EXPECT_FALSE(mForm->GetCancelEnabled());
    // 4 + 4 + 4 + 4 + 2 + 4 + 2 + 2 buses, 2 mains, 2 PAFL: 30 of 42; 4 of 12 FX sends.
    EXPECT_EQ(mForm->GetMixesRemaining(), QStringLiteral("12"));
    EXPECT_EQ(mForm->GetFxRemaining(), QStringLiteral("8"));
    EXPECT_EQ(cMixerConfigForm::MainMixModeStrings(),
              QStringList({"None", "LR", "LR+MSum", "LR+M", "L C R", "L C R +"}));
}

TEST_F(cMixerConfigFormTest, ChoicesAreCheckedAgainstTheBusAndFXLimits)
{
    struct sRow
    {
        const char* mWhat;
        int mValues[cMixerConfigForm::NUMBER_OF_COUNTS]; // driver values: mono counts in pairs
        int mModeRow;
        const char* mMixes;
        const char* mFx;
        bool mValid;
    };
    const sRow rows[] = {
        {"nothing but LR and one PAFL bus", {0, 0, 0, 0, 0, 0, 0, 0, 1}, 1, "38", "12", true},
        {"exactly 42 buses and 12 FX sends", {0, 13, 6, 0, 0, 0, 0, 0, 1}, 1, "0", "0", true},
        {"two buses too many", {1, 13, 6, 0, 0, 0, 0, 0, 1}, 1, "-2", "0", false},
        {"one FX send too many", {0, 0, 6, 1, 0, 0, 0, 0, 1}, 1, "24", "-1", false},
        {"two PAFL buses use four", {0, 0, 0, 0, 0, 0, 0, 0, 2}, 1, "36", "12", true},
        {"LR+MSum uses four mains", {0, 0, 0, 0, 0, 0, 0, 0, 1}, 2, "36", "12", true},
        {"L C R + uses four mains", {0, 0, 0, 0, 0, 0, 0, 0, 1}, 5, "36", "12", true},
        {"no mains", {0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, "40", "12", true},
    };
    for (const sRow& row : rows)
    {
        for (int count = 0; count < cMixerConfigForm::NUMBER_OF_COUNTS; ++count)
        {
            Set(cMixerConfigForm::eCount(count), row.mValues[count]);
        }
        mForm->GetMainMixModeDriver()->setCurrentIndex(row.mModeRow);
        EXPECT_EQ(mForm->GetMixesRemaining().toStdString(), row.mMixes) << row.mWhat;
        EXPECT_EQ(mForm->GetFxRemaining().toStdString(), row.mFx) << row.mWhat;
        EXPECT_EQ(mForm->GetValidConfiguration(), row.mValid) << row.mWhat;
        EXPECT_EQ(mForm->GetApplyEnabled(), row.mValid) << row.mWhat;
        EXPECT_TRUE(mForm->GetCancelEnabled()) << row.mWhat;
        EXPECT_FALSE(mForm->GetSavedConfiguration()) << row.mWhat;
        EXPECT_EQ(mForm->GetMainMixModeNone(), row.mModeRow == 0) << row.mWhat;
    }
    // Back to what the engine has: saved, nothing to apply or cancel.
    mForm->cancelButtonTouched();
    EXPECT_TRUE(mForm->GetSavedConfiguration());
    EXPECT_FALSE(mForm->GetApplyEnabled());
    EXPECT_FALSE(mForm->GetCancelEnabled());
}

TEST_F(cMixerConfigFormTest, AnOutsideChangeReloadsOddMonoCountsRoundDownAndAnUnlistedModeIsKept)
{
    // Three mono groups and 5.1, made elsewhere.
    sMixerConfigurationSettings outside = Configuration(3, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::SURR_5P1);
    outside.mNumberOfPAFLs = 1;
    outside.UpdateCache();
    ChannelsFollow(outside);
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetMonoGroupsDriver()->GetNetworkValue() == 1; }));
    // Two mono groups on the page: changed at once.
    EXPECT_EQ(mForm->GetEditedConfiguration().mNumberOfMonoGroups, 2);
    EXPECT_TRUE(mForm->GetCancelEnabled());
    EXPECT_TRUE(mForm->GetApplyEnabled());
    // 5.1 stays in the edited configuration although the list does not offer it.
    EXPECT_EQ(mForm->GetEditedConfiguration().mMainMixMode, nMixerConfig::SURR_5P1);
    Set(cMixerConfigForm::MONO_GROUPS, 0);
    EXPECT_EQ(mForm->GetEditedConfiguration().mMainMixMode, nMixerConfig::SURR_5P1);
    // Until the user picks a mode.
    mForm->GetMainMixModeDriver()->setCurrentIndex(4);
    EXPECT_EQ(mForm->GetEditedConfiguration().mMainMixMode, nMixerConfig::LCR);
}

TEST_F(cMixerConfigFormTest, AnApplyRunsItsSevenStatesAndRenamesTheMains)
{
    // L C R with individual mains, and one more stereo group.
    Set(cMixerConfigForm::STEREO_GROUPS, 3);
    mForm->GetMainMixModeDriver()->setCurrentIndex(4);
    mForm->setStereoLRChannels(false);
    mForm->individualButtonTouched();
    ASSERT_TRUE(mForm->GetApplyEnabled());
    const sMixerConfigurationSettings wanted = mForm->GetEditedConfiguration();
    std::vector<int> states;
    QObject::connect(mForm.get(), &cMixerConfigForm::busyChanged, [&] { states.push_back(int(mForm->GetApplyState())); });

    mForm->applyButtonTouched();
    EXPECT_EQ(mForm->GetApplyState(), cMixerConfigForm::STORING_CURRENT_SETTINGS);
    EXPECT_TRUE(mForm->IsBusy());
    // A second Apply meanwhile is refused.
    const std::string refused = CaptureJVNetTraces([&] { mForm->applyButtonTouched(); });
    EXPECT_NE(refused.find("Cannot apply mix config - form is busy"), std::string::npos) << refused;
    // The scene manager's report that the settings are stored: the configuration goes to the engine.
    emit Scenes()->CurrentSettingsStored();
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetApplyState() == cMixerConfigForm::RECALLING_CURRENT_SETTINGS; }));
    EXPECT_TRUE(EngineConfiguration() == wanted);
    emit Scenes()->SceneCurrentSettingsRecalled();
    EXPECT_EQ(mForm->GetApplyState(), cMixerConfigForm::IDLE);
    EXPECT_FALSE(mForm->IsBusy());
    EXPECT_EQ(states, std::vector<int>({1, 2, 3, 4, 5, 6, 0}));
    EXPECT_TRUE(mForm->GetSavedConfiguration());
    // The new mode and individual mains name the main strips.
    cUINameColourManager* const names = mHolder->GetUINameColourManager();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->GetName(MAIN_CHANNEL, 0), QStringLiteral("L"));
    EXPECT_EQ(names->GetName(MAIN_CHANNEL, 1), QStringLiteral("R"));
    EXPECT_EQ(names->GetName(MAIN_CHANNEL, 2), QStringLiteral("C"));
}

TEST_F(cMixerConfigFormTest, OutOfOrderReportsAreTracedAndChangeNothing)
{
    // Reports no apply asked for.
    const std::string traces = CaptureJVNetTraces([&] {
        mForm->CurrentSettingsStored();
        mForm->SceneCurrentSettingsRecalled();
    });
    EXPECT_NE(traces.find("Unexpected mix config task state (0)"), std::string::npos) << traces;
    EXPECT_EQ(mForm->GetApplyState(), cMixerConfigForm::IDLE);
    // In state 1 a configuration report is out of order too.
    Set(cMixerConfigForm::STEREO_GROUPS, 3);
    mForm->SetApplyStateTimeout(60000);
    mForm->applyButtonTouched();
    ASSERT_EQ(mForm->GetApplyState(), cMixerConfigForm::STORING_CURRENT_SETTINGS);
    const std::string early = CaptureJVNetTraces([&] {
        mForm->MixerConfigurationChanged();
        mForm->SceneCurrentSettingsRecalled();
    });
    EXPECT_NE(early.find("Unexpected mix config task state (1)"), std::string::npos) << early;
    EXPECT_EQ(mForm->GetApplyState(), cMixerConfigForm::STORING_CURRENT_SETTINGS);
}

TEST_F(cMixerConfigFormTest, AWaitThatTimesOutIsTracedAndTheFormGoesBackToIdle)
{
    Set(cMixerConfigForm::STEREO_GROUPS, 3);
    mForm->SetApplyStateTimeout(200);
    std::string traces;
    traces = CaptureJVNetTraces([&] {
        mForm->applyButtonTouched();
        ASSERT_TRUE(WaitUntil([&] { return mForm->GetApplyState() == cMixerConfigForm::IDLE; }));
    });
    EXPECT_NE(traces.find("Mix config task timed out in state 1"), std::string::npos) << traces;
    EXPECT_FALSE(mForm->IsBusy());
    // Reloaded: the engine's configuration again.
    EXPECT_EQ(mForm->GetStereoGroupsDriver()->GetNetworkValue(), 2);
    EXPECT_TRUE(mForm->GetSavedConfiguration());
    EXPECT_TRUE(EngineConfiguration() == Start());
}

TEST_F(cMixerConfigFormTest, ApplyNeedsTheConfigPermission)
{
    Set(cMixerConfigForm::STEREO_GROUPS, 3);
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::CONFIG, false);
    const std::string traces = CaptureJVNetTraces([&] { mForm->applyButtonTouched(); });
    EXPECT_NE(traces.find("Cannot apply mix config - no CONFIG permission"), std::string::npos) << traces;
    EXPECT_EQ(mForm->GetApplyState(), cMixerConfigForm::IDLE);
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::CONFIG, true);
}
} // namespace
