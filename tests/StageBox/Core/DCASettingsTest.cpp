// The DCA object bringing the real input mixer up to its groups and AFL modes,
// with and without PAFL buses, and its PAFL-active and clear parameters.
#include "StageBox/Core/DCALevelsAndMutes.h"

#include "tests/StageBox/Core/InputMixerTestFixture.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

namespace nInputMixerTest
{
namespace
{
// Checks TellMixersOfSettings by making the DCA object and the input mixer disagree first, then
// calling it and reading the mixer back. Build has to run before SetBehindTheMixersBack, which
// needs both objects. A recorder subscribed to a PAFL parameter shows whether the bus was
// indicated.
class DCASettingsTest : public cInputMixerFixture
{
protected:
    // Settings the mixer has not been told: the DCA object holds them while the mixer is away.
    void SetBehindTheMixersBack()
    {
        // With no mixer registered the setters change only the DCA object. Putting the pointer
        // back tells the mixer nothing, so it keeps its old values until TellMixersOfSettings
        // runs.
        mDCA->mInputMixer = nullptr;
        mDCA->SetDCAGroupGain(3, dB(-6));
        mDCA->SetDCAGroupMute(5, true);
        mDCA->SetDCAGroupPAFLState(7, 0, true);
        mDCA->SetAFLMode(true, true, 0);
        mDCA->mInputMixer = mMixer;
    }

    std::unique_ptr<cRecordingObject> Watch(UWORD method)
    {
        auto watcher = MakeRecorder("PAFL indicator");
        DeliverAll();
        Subscribe(*mDCA, kLocalConnection, watcher->GetHandle(), method, method);
        // Discards whatever has arrived so far, so the caller sees only what follows. The caller
        // must keep the returned recorder for as long as it wants to listen.
        TakeParameters(*watcher);
        return watcher;
    }
};

TEST_F(DCASettingsTest, EveryGroupAndAFLModeReachesTheMixerAndEachBusIsIndicated)
{
    Build(LRConfiguration().mConfiguration);
    SetBehindTheMixersBack();
    // Guards the starting point: if the mixer already had -6 dB, the checks after the call would
    // prove nothing.
    ASSERT_EQ(kOff, mMixer->GetDCALevel(3));
    ASSERT_FALSE(mMixer->GetAFLMode(0));
    auto watcher = Watch(cDCALevelsAndMutes::PAFL_ACTIVE);

    mDCA->TellMixersOfSettings();
    DeliverAll();
    EXPECT_EQ(dB(-6), mMixer->GetDCALevel(3));
    EXPECT_EQ(0, mMixer->GetDCALevel(4)) << "the other groups at their 0 dB";
    EXPECT_TRUE(mMixer->GetDCAMute(5));
    EXPECT_FALSE(mMixer->GetDCAMute(3));
    EXPECT_TRUE(mMixer->GetDCAPAFL(7, 0));
    EXPECT_TRUE(mMixer->GetAFLMode(0));
    const std::vector<sReceivedMessage> told = TakeParameters(*watcher);
    // Fatal on purpose, since told[0] is read next and must exist.
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(QByteArray(1, 0), told[0].mData) << "no channel listened to";
}

TEST_F(DCASettingsTest, WithoutPAFLBusesOnlyLevelsAndMutesArrive)
{
    Build(Configuration(4, 2, 2, 2, 4, 2, 2, 2, 0, nMixerConfig::LR));
    SetBehindTheMixersBack();
    auto watcher = Watch(cDCALevelsAndMutes::PAFL_ACTIVE);

    mDCA->TellMixersOfSettings();
    DeliverAll();
    EXPECT_EQ(dB(-6), mMixer->GetDCALevel(3));
    EXPECT_TRUE(mMixer->GetDCAMute(5));
    // The same PAFL switch and AFL mode were requested as in the test above, but without a bus
    // they stop short of the mixer, and no indication is sent either.
    EXPECT_FALSE(mMixer->GetDCAPAFL(7, 0));
    EXPECT_FALSE(mMixer->GetAFLMode(0));
    EXPECT_TRUE(TakeParameters(*watcher).empty());
}

TEST_F(DCASettingsTest, WithNoMixerRegisteredNothingIsTold)
{
    Build(LRConfiguration().mConfiguration);
    SetBehindTheMixersBack();
    mDCA->mInputMixer = nullptr;
    mDCA->TellMixersOfSettings();
    EXPECT_EQ(kOff, mMixer->GetDCALevel(3));
    EXPECT_FALSE(mMixer->GetDCAMute(5));
    // Registers the mixer again, so that teardown finds the pointer as Build left it.
    mDCA->mInputMixer = mMixer;
}

TEST_F(DCASettingsTest, TheDCAObjectAnswersByNameWithItsIndicationAndTakesAClearWithAnyPayload)
{
    Build(LRConfiguration().mConfiguration);
    EXPECT_STREQ("DCA Levels and Mutes", mDCA->GetName());
    auto watcher = MakeRecorder("PAFL indicator");
    DeliverAll();
    Subscribe(*mDCA, kLocalConnection, watcher->GetHandle(), 0x1092, 0x1092, true);
    const std::vector<sReceivedMessage> told = TakeParameters(*watcher);
    ASSERT_EQ(1u, told.size()) << "a new subscriber is told at once";
    EXPECT_EQ(QByteArray(1, 0), told[0].mData);

    // The clear keys and the channel selector send an empty message; other senders a byte.
    for (const QByteArray& payload : {QByteArray(), QByteArray(1, 1)})
    {
        const std::string errors = CaptureErrors([&] {
            Deliver(kLocalConnection, watcher->GetHandle(), mDCA->GetHandle(), cDCALevelsAndMutes::PAFL_CLEAR, payload);
        });
        // Looks only for the short-message trace: an empty payload has to count as a clear.
        EXPECT_EQ(std::string::npos, errors.find("Short message")) << errors;
        const std::vector<sReceivedMessage> refreshed = TakeParameters(*watcher);
        ASSERT_FALSE(refreshed.empty()) << "a clear refreshes the bus's indication, payload " << payload.size();
        // The last value is the one that counts; how often a clear repeats the indication is left
        // open.
        EXPECT_EQ(QByteArray(1, 0), refreshed.back().mData);
    }
}
} // namespace
} // namespace nInputMixerTest
