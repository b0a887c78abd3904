// The west panel's back end against the offline engine: its PAFL meters
// linked to the real "Metering Repeater" for each PAFL selection and mixer
// configuration (the edge table), the clear key reaching the screen's channel
// selector's PAFL-clear control, and nothing relinked after DestroyDrivers.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "StageBox/Core/ChannelSelectorMap.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "TouchScreen/Core/PAFLCLearNetObject.h"
#include "TouchScreen/Core/WestFormBackend.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <memory>
#include <vector>
#include <chrono>
#include <thread>

namespace
{
// Each test runs against a started offline engine, with a stage-box discovery object of its own
// and a mixer configuration delivered to that object as a message. Make counts the repeater's
// subscribers just before it builds the panel, and Added subtracts those counts later, so what is
// left is the panel's own links. A configuration change takes two steps: Report waits until the
// new settings are the current ones, and then the test tells the panel. Net objects found by name
// are used under the poll lock, which is released again before the test waits for links or
// messages.
constexpr UWORD kNone = cWestFormBackend::kNoMeterParameter;

class cWestFormBackendTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_TRUE(StartEngine());
        // A stage-box discovery object of this process (no prefix), told of configurations as the engine
        // would tell it.
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject([] {
            return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, FORCE_LOCAL_CONNECTION,
                                                cStageBoxDiscoveryObject::kObjectName, "Console", false, 1, false,
                                                nullptr);
        });
        // The first two rows of the case table use this same configuration, so they run without a
        // new report.
        Report(Configuration(2, nMixerConfig::LR));
        mData = std::make_unique<cControlData>(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    }
    // The panel goes first because it was built on a reference to the control data. After the
    // DestroyDrivers test this is a second DestroyDrivers call, which the panel has to accept.
    void TearDown() override
    {
        if (mWest)
        {
            mWest->DestroyDrivers();
            mWest.reset();
        }
        {
            cSyscallMessagesPollLocker pollLock;
            mClearListener.reset();
            mDCAClearListener.reset();
        }
        mData->DestroyControlData();
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(nullptr);
        cOfflineEngineFixture::TearDown();
    }

    // Two results differ only in the PAFL count, the main mode and what follows from them.
    // UpdateCache comes last, once both fields are written.
    static sMixerConfigurationSettings Configuration(UBYTE pafls, nMixerConfig::eMainMixMode mode)
    {
        sMixerConfigurationSettings settings = nVXBoxTest::SampleMixerConfiguration();
        settings.mNumberOfPAFLs = pafls;
        settings.mMainMixMode = mode;
        settings.UpdateCache();
        return settings;
    }
    static void Report(const sMixerConfigurationSettings& settings)
    {
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        settings.PackJVNetMessage(message, 0);
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        {
            cSyscallMessagesPollLocker pollLock;
            message.mDestination = cDiscovery::Instance()->GetStageBoxDiscoveryObject()->GetHandle();
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mMethod = cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER;
        SyscallSendMessage(message);
        // Delivery needs the event loop, so the wait keeps it turning. Settings that are already
        // current end the loop at once, so the wait proves arrival only for a changed
        // configuration.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(cProjectUIUtility::GetCurrentMixerConfiguration() == settings))
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "configuration never arrived";
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The subscribers of each meter parameter of the repeater, less those before the panel.
    std::map<UWORD, int> Subscribers(const std::vector<UWORD>& parameters)
    {
        // Waiting first lets links still being set up enter the counts.
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        std::map<UWORD, int> counts;
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const repeater = nVXBoxTest::FindLocal("Metering Repeater");
        EXPECT_NE(repeater, nullptr);
        for (UWORD parameter : parameters)
        {
            // Without a repeater each count is -1, in the baseline as well, so Added would come
            // out empty. The expectation above is what reports the missing object.
            counts[parameter] = repeater != nullptr ? repeater->GetNumberOfInformListItems(parameter) : -1;
        }
        return counts;
    }
    void Make()
    {
        // Taken before the panel exists; any later and the panel's own links would be subtracted
        // from themselves.
        mBaseline = Subscribers(AllParameters());
        mWest = std::make_unique<cWestFormBackend>(*mData, nullptr);
    }
    // What the panel adds to the repeater's parameters.
    std::map<UWORD, int> Added()
    {
        std::map<UWORD, int> added;
        for (const auto& entry : Subscribers(AllParameters()))
        {
            // A parameter with 2 subscribers before and 3 now gives 1. A lost subscriber gives a
            // negative entry, and unchanged parameters are left out, so comparing whole maps also
            // catches links nobody expected.
            const int more = entry.second - mBaseline[entry.first];
            if (more != 0)
            {
                added[entry.first] = more;
            }
        }
        return added;
    }
    static std::vector<UWORD> AllParameters()
    {
        // A meter with nothing to show is linked to kNone, so that parameter is counted like the
        // 32 mixes.
        std::vector<UWORD> parameters{kNone};
        for (UWORD mix = 0; mix < 32; ++mix)
        {
            parameters.push_back(UWORD(cWestFormBackend::kFirstMixMeterParameter + mix));
        }
        return parameters;
    }
    static UWORD Meter(UBYTE mix) { return UWORD(cWestFormBackend::kFirstMixMeterParameter + mix); }

    std::unique_ptr<cControlData> mData;
    std::unique_ptr<cWestFormBackend> mWest;
    std::map<UWORD, int> mBaseline;
    std::unique_ptr<cRecordingObject> mClearListener;
    std::unique_ptr<cRecordingObject> mDCAClearListener;
};

// One panel goes through all the rows, so each row also shows that the links of the row before are
// gone: the expected counts add up to 3 every time, two for the PAFL pair and one for the mono
// meter.
TEST_F(cWestFormBackendTest, TheMetersFollowThePAFLSelectionAndTheMainMode)
{
    Make();
    // The PAFL buses' mixes move with the main mode; LR has no third main.
    const sMixerConfigurationSettings lr = Configuration(2, nMixerConfig::LR);
    const sMixerConfigurationSettings lcr = Configuration(2, nMixerConfig::LCR);
    // Mains count from 0, so 2 is the third one.
    const UWORD centre = Meter(lcr.GetNumberOfMixChannel(MAIN_CHANNEL, 2));
    const auto pafl = [](const sMixerConfigurationSettings& configuration, UBYTE number) {
        return configuration.GetNumberOfMixChannel(STEREO_PAFL_CHANNEL, number);
    };
    // Row three keeps the PAFL number of row two, so only the configuration change can move its
    // pair. With buses that stayed put, a panel still holding its old pair would pass.
    ASSERT_NE(pafl(lr, 0), pafl(lcr, 0)) << "the case table needs buses that move";
    const struct
    {
        const char* mName;
        // Counted from 0, while the row names count from 1: "PAFL 3 of two buses" is 2, past the
        // last bus, so both PAFL meters fall back to kNone and the centre stays linked.
        int mPAFL;
        nMixerConfig::eMainMixMode mMode;
        UBYTE mPAFLs;
        std::map<UWORD, int> mAdded;
        bool mShowMono;
    } cases[] = {
        {"PAFL 1 in LR", 0, nMixerConfig::LR, 2,
         {{Meter(pafl(lr, 0)), 1}, {Meter(UBYTE(pafl(lr, 0) + 1)), 1}, {kNone, 1}}, false},
        {"PAFL 2 in LR", 1, nMixerConfig::LR, 2,
         {{Meter(pafl(lr, 1)), 1}, {Meter(UBYTE(pafl(lr, 1) + 1)), 1}, {kNone, 1}}, false},
        {"PAFL 2 in LCR", 1, nMixerConfig::LCR, 2,
         {{Meter(pafl(lcr, 1)), 1}, {Meter(UBYTE(pafl(lcr, 1) + 1)), 1}, {centre, 1}}, true},
        {"PAFL 3 of two buses in LCR", 2, nMixerConfig::LCR, 2, {{kNone, 2}, {centre, 1}}, true},
        {"PAFL 1 with no PAFL bus, mains off", 0, nMixerConfig::NONE, 0, {{kNone, 3}}, false},
    };
    for (const auto& c : cases)
    {
        const sMixerConfigurationSettings configuration = Configuration(c.mPAFLs, c.mMode);
        if (!(cProjectUIUtility::GetCurrentMixerConfiguration() == configuration))
        {
            Report(configuration);
            // The call carries no settings, so it must come after Report has seen them become
            // current.
            mWest->MixerConfigurationChanged();
        }
        mWest->PAFLNumberChanged(c.mPAFL);
        EXPECT_EQ(Added(), c.mAdded) << c.mName;
        EXPECT_EQ(mWest->showMonoMeter(), c.mShowMono) << c.mName;
        // Worked out from the configuration alone, whatever PAFL is selected.
        EXPECT_EQ(cWestFormBackend::GetMonoMeterParamPoint(configuration), c.mShowMono ? centre : kNone) << c.mName;
    }
}

TEST_F(cWestFormBackendTest, TheShownPAFLNumberRelinksNothingAndNothingRelinksAfterDestroyDrivers)
{
    Make();
    mWest->PAFLNumberChanged(1);
    // The link count is needed beside Added: relinking to the same parameters would leave the
    // subscriber counts as they were.
    const int links = mWest->GetLinkCount();
    const std::map<UWORD, int> added = Added();
    mWest->PAFLNumberChanged(1);
    EXPECT_EQ(mWest->GetLinkCount(), links) << "the shown number";
    EXPECT_EQ(Added(), added);

    mWest->DestroyDrivers();
    EXPECT_TRUE(mWest->AreDriversDestroyed());
    // LCR moves the PAFL buses and adds a centre, so a panel still at work would have to relink
    // here.
    Report(Configuration(2, nMixerConfig::LCR));
    mWest->MixerConfigurationChanged();
    mWest->PAFLNumberChanged(0);
    EXPECT_EQ(mWest->GetLinkCount(), links);
    // The 0 passed after DestroyDrivers is not taken up either.
    EXPECT_EQ(mWest->GetPAFLNumber(), 1);
    EXPECT_TRUE(Added().empty()) << "the meters' objects went with their links";
}

// Follows one clear along its path, from the panel's clear object to the channel selector and on
// to the engine's DCA object, with a recorder listening at each of the last two.
TEST_F(cWestFormBackendTest, TheClearKeyReachesTheScreensChannelSelector)
{
    Make();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    {
        // Both recorders are subscribed before the key is pressed, and the lock ends with this
        // block so that the clear can travel.
        cSyscallMessagesPollLocker pollLock;
        mClearListener = MakeRecorder("West Clear Listener", 1);
        cNetObject* const selector = nVXBoxTest::FindLocal("Control Surface Channel Selector 01");
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetNumberOfInformListItems(0x10DF), 0) << "the link is one way";
        ASSERT_TRUE(selector->AddObjectToInformList(kLocalConnection, mClearListener->GetHandle(), 0x1000,
                                                    nChannelSelectorMap::kPAFLClearParameter, 0, 0, false));
        // The engine's DCA object passes on a clear it has carried out.
        mDCAClearListener = MakeRecorder("West DCA Clear Listener", 1);
        cNetObject* const dca = nVXBoxTest::FindLocal("DCA Levels and Mutes");
        ASSERT_NE(dca, nullptr);
        ASSERT_TRUE(dca->AddObjectToInformList(kLocalConnection, mDCAClearListener->GetHandle(), 0x1000,
                                               cDCALevelsAndMutes::PAFL_CLEAR, 0, 0, false));
        cNetObject* const clear = nVXBoxTest::FindLocal("Le West PAFL Clear Driver");
        ASSERT_EQ(clear, mWest->GetPAFLClearObject());
        // Exactly one subscriber, so one press is passed on once.
        EXPECT_EQ(clear->GetNumberOfInformListItems(cPAFLCLearNetObject::kClearMethod), 1);
    }
    mWest->clearPAFL();
    // The recorder is filled as messages are handled, so its list is read under the lock.
    EXPECT_TRUE(WaitUnderLock([&] { return !mClearListener->mReceived.empty(); }, std::chrono::seconds(10)));
    // The selector's empty clear is the engine's clear command of PAFL bus 0.
    EXPECT_TRUE(WaitUnderLock([&] { return !mDCAClearListener->mReceived.empty(); }, std::chrono::seconds(10)));
    // Checked after both arrivals, when the messages on the way have been handled.
    EXPECT_FALSE(mLog.HasErrorContaining("Short message")) << ::testing::PrintToString(mLog.Errors());
}
} // namespace
