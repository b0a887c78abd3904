// A screen's selected channel across a new mixer configuration, beside the in-process engine: the
// real holder and its channel manager, whose mix channels are rows of their mix numbers, a stand-in
// stage-box discovery object reporting the configurations, the real dialog and its channel-select
// listener linked by the system builder to the engine's channel selector.
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "StageBox/Core/ChannelSelector.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Common/TouchScreen/UIManagers/StandInStageBox.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

class cSelectionAcrossMixerConfigurationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mTraces);
        gThemeColours = &mTheme;
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mApplication->Start();
        ASSERT_TRUE(WaitForLinks());
        mStageBox = nStandInStageBox::Install();
        ASSERT_NE(mStageBox, nullptr);
        mStageBox->Report(nVXBoxTest::SampleMixerConfiguration());
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        mHolder->SetInitialEnquiryComplete(true);
        // The channels alone, from the stage box's configuration, then the user profiles of the
        // holder's enquiry, whose inquiry makes the dialog's interface.
        mGivenChannels = std::make_unique<nHolderPhases::cGivenChannelManager>(mHolder);
        nHolderPhases::Enquire(mHolder);
        mChannels = mHolder->GetChannelManager();
        ASSERT_NE(mChannels, nullptr);
        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mDialog->InitialEnquiryComplete();
        ASSERT_TRUE(WaitForLinks());
    }
    void TearDown() override
    {
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
        }
        mGivenChannels.reset();
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cDiscovery::DeleteInstance();
        mApplication.reset();
        gThemeColours = nullptr;
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // The engine's selector of the left screen: its selected number and kind, read under the lock.
    bool SelectorHolds(UBYTE number, eAudioChannelType kind)
    {
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            const auto* const selector =
                dynamic_cast<const cChannelSelector*>(FindLocal("Control Surface Channel Selector 01"));
            return selector != nullptr && selector->GetSelectedChannelType() == kind &&
                   (kind == AUDIO_CHANNEL_TYPE_NONE || selector->GetSelectedNumber() == number);
        });
    }

    cRecordingEventLogger mTraces;
    cProjectThemeColours mTheme;
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
    nStandInStageBox::cStandInStageBox* mStageBox = nullptr;
    cUIManagerHolder* mHolder = nullptr;
    std::unique_ptr<nHolderPhases::cGivenChannelManager> mGivenChannels;
    cChannelManager* mChannels = nullptr;
    cUserInterfaceDialog* mDialog = nullptr;
};

// The sample configuration has eight mono groups, then two stereo auxes from mix 8; four mono FX
// sends take mixes 8 to 11 and move the auxes on; four mono groups leave groups 5 to 8 out.
TEST_F(cSelectionAcrossMixerConfigurationsTest, TheSelectionStaysOnItsStripOrGoesWhenTheStripIsGone)
{
    struct sCase
    {
        const char* mName;
        sChannelStripKey mSelected;
        UBYTE mMonoGroups;
        UBYTE mMonoFXSends;
        bool mStays;
        int mAnnouncements;
    };
    const sCase cases[] = {
        {"an aux whose mix goes to the first FX send", Key(STEREO_AUX_CHANNEL, 0), 8, 4, true, 1},
        {"a group that is gone", Key(MONO_GROUP_CHANNEL, 7), 4, 0, false, 1},
        {"an input, which no mixer configuration moves", Key(INPUT_CHANNEL, 3), 8, 4, true, 0},
        {"a group whose mix stays", Key(MONO_GROUP_CHANNEL, 2), 8, 4, true, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const sMixerConfigurationSettings before = nVXBoxTest::SampleMixerConfiguration();
        mStageBox->Report(before);
        mHolder->NewMixerConfiguration(false);
        ASSERT_TRUE(WaitForLinks());
        cChannel* const chosen = mChannels->GetChannel(c.mSelected);
        ASSERT_NE(chosen, nullptr);
        mDialog->RequestChannelChange(chosen);
        ASSERT_EQ(mDialog->GetSelectedChannel(), chosen);

        sMixerConfigurationSettings after = before;
        after.mNumberOfMonoGroups = c.mMonoGroups;
        after.mNumberOfMonoFXSends = c.mMonoFXSends;
        after.UpdateCache();
        QSignalSpy announced(mDialog, &cUserInterfaceDialog::selectedChannelChanged);
        mStageBox->Report(after);
        mHolder->NewMixerConfiguration(false);
        ASSERT_TRUE(WaitForLinks());
        // The dialog hears the configuration queued: what it then holds stays.
        EXPECT_FALSE(WaitUntil([&] { return announced.count() > c.mAnnouncements; }, 300));
        ASSERT_EQ(announced.count(), c.mAnnouncements);

        cChannel* const selected = mDialog->GetSelectedChannel();
        if (!c.mStays)
        {
            EXPECT_EQ(selected, nullptr);
            EXPECT_EQ(announced.last().at(0).value<cChannel*>(), nullptr);
            EXPECT_TRUE(SelectorHolds(0, AUDIO_CHANNEL_TYPE_NONE));
            continue;
        }
        ASSERT_NE(selected, nullptr);
        EXPECT_TRUE(IsSameStripKey(selected->GetKey(), c.mSelected))
            << "now type " << int(selected->GetChannelStripType()) << " number " << int(selected->GetKey().mChannelStripTypeNumber);
        EXPECT_EQ(selected, mChannels->GetChannel(c.mSelected));
        // The engine's selector follows the strip to its new mix number.
        if (c.mSelected.mChannelStripType != INPUT_CHANNEL)
        {
            EXPECT_TRUE(SelectorHolds(after.GetNumberOfMixChannel(c.mSelected), AUDIO_CHANNEL_TYPE_MIX));
        }
    }
}
} // namespace
