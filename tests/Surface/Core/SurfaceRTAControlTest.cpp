// The surface's RTA control: its stored settings, channel following with the
// follow switches and the lock, pause, the status and its links to the engine
// and the channel selectors.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace
{
using tSurfaceRTA = cSurfaceRTAControlNetObject;

QByteArray Key(eChannelStripType type, int number)
{
    return Bytes({int(type), number});
}

class cSurfaceRTAControlTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        OpenStorage();
        mListener = MakeRecorder("RTA page");
    }
    void TearDown() override
    {
        {
            // The control was built on the storage and goes first; the block ends the lock before
            // the storage is closed.
            cSyscallMessagesPollLocker pollLock;
            mRTA.reset();
            mListener.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // A second call after the first manager is gone opens the same file, which is how the restart
    // test gets the stored values back.
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Surface SRAM"), 720896, false, true);
    }
    // Constructs under the lock, delivers what construction queued, then subscribes the listener
    // to the whole run of parameters from SOURCE_DATA to PAUSE_SECOND; one numbered outside that
    // run would not be heard. A test that builds twice resets mRTA first, because make_unique
    // would finish the new control before the assignment destroys the old one.
    tSurfaceRTA& Build(eUnitType unitType = TRELON_FULL)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRTA = std::make_unique<tSurfaceRTA>(tSurfaceRTA::kName, *mStorage, unitType);
        }
        DeliverAll();
        for (UWORD method = tSurfaceRTA::SOURCE_DATA; method <= tSurfaceRTA::PAUSE_SECOND; ++method)
        {
            Subscribe(*mRTA, kLocalConnection, mListener->GetHandle(), method, method);
        }
        mListener->mReceived.clear();
        return *mRTA;
    }
    // From the engine or a selector: another object than the listener.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, 0x7777, mRTA->GetHandle(), method, data);
    }
    // Reading empties the recorder. To look at several methods of one step, keep the result of one
    // Heard; a Reported right after it finds nothing.
    std::vector<sReceivedMessage> Heard() { return TakeParameters(*mListener); }
    std::vector<QByteArray> Reported() { return DataOf(Heard(), tSurfaceRTA::M_RTA_LAST_CHANNEL); }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<tSurfaceRTA> mRTA;
    std::unique_ptr<cRecordingObject> mListener;
};

// ---------------------------------------------------------------- settings

TEST_F(cSurfaceRTAControlTest, SettingsStartAtTheirDefaultsAndSurviveARestart)
{
    struct sDefault
    {
        UWORD mMethod;
        UWORD mValue;
    };
    const sDefault defaults[] = {{tSurfaceRTA::FOLLOW_LEFT, 0},      {tSurfaceRTA::FOLLOW_RIGHT, 0},
                                 {tSurfaceRTA::VISUALISATION_MODE, 0}, {tSurfaceRTA::SONOGRAM_DB_MIN, 0x4400},
                                 {tSurfaceRTA::SONOGRAM_DB_MAX, 0x9200}, {tSurfaceRTA::PEQ_DB_MIN, 0x4400},
                                 {tSurfaceRTA::PEQ_DB_MAX, 0x9200},    {tSurfaceRTA::PEQ_OPACITY, 70},
                                 {tSurfaceRTA::PEQ_TYPE, 1},           {tSurfaceRTA::PEQ_SHOWN, 1},
                                 {tSurfaceRTA::PEQ_TOP_Y, 0},          {tSurfaceRTA::PEQ_BOTTOM_Y, 65535},
                                 {tSurfaceRTA::SHOW_RMS, 1},           {tSurfaceRTA::SHOW_PEAK, 1},
                                 {tSurfaceRTA::SHOW_MAX, 1}};
    tSurfaceRTA& rta = Build();
    for (const sDefault& d : defaults)
    {
        EXPECT_EQ(rta.GetSetting(d.mMethod), d.mValue) << d.mMethod;
    }
    // The three values differ from their defaults of 0, 70 and 1, so a control that merely came up
    // fresh would fail the checks below.
    Send(tSurfaceRTA::VISUALISATION_MODE, Bytes({2}));
    Send(tSurfaceRTA::PEQ_OPACITY, Word(40));
    Send(tSurfaceRTA::SHOW_MAX, Bytes({0}));
    {
        // Control first and under the lock, then the storage, and only then the reopening: the
        // values read afterwards can come from the file alone.
        cSyscallMessagesPollLocker pollLock;
        mRTA.reset();
    }
    mStorage.reset();
    OpenStorage();
    tSurfaceRTA& again = Build();
    EXPECT_EQ(again.GetSetting(tSurfaceRTA::VISUALISATION_MODE), 2);
    EXPECT_EQ(again.GetSetting(tSurfaceRTA::PEQ_OPACITY), 40);
    EXPECT_EQ(again.GetSetting(tSurfaceRTA::SHOW_MAX), 0);
}

TEST_F(cSurfaceRTAControlTest, DisplaySettingsAreForwardedEvenUnchangedButTheShowSwitchesOnlyOnAChange)
{
    tSurfaceRTA& rta = Build();
    // 70 is the default, so the value stays the same and is still forwarded and counted as a
    // change.
    Send(tSurfaceRTA::PEQ_OPACITY, Word(70));
    EXPECT_EQ(DataOf(Heard(), tSurfaceRTA::PEQ_OPACITY), std::vector<QByteArray>{Word(70)});
    EXPECT_TRUE(rta.HasChangedSinceStore());
    Send(tSurfaceRTA::SHOW_RMS, Bytes({1}));
    EXPECT_TRUE(Heard().empty());
    Send(tSurfaceRTA::SHOW_RMS, Bytes({0}));
    EXPECT_EQ(DataOf(Heard(), tSurfaceRTA::SHOW_RMS), std::vector<QByteArray>{Bytes({0})});
}

// ---------------------------------------------------------------- channel following

TEST_F(cSurfaceRTAControlTest, FollowLeftReportsSelectorOneOnly)
{
    tSurfaceRTA& rta = Build();
    Send(tSurfaceRTA::FOLLOW_LEFT, Bytes({1}));
    Heard();
    Send(tSurfaceRTA::LEFT_SELECTION, Key(INPUT_CHANNEL, 5));
    EXPECT_EQ(Reported(), std::vector<QByteArray>{Key(INPUT_CHANNEL, 5)});
    // Selector 2 is not followed, so its choice neither reaches the listener nor replaces the
    // selected channel.
    Send(tSurfaceRTA::RIGHT_SELECTION, Key(INPUT_CHANNEL, 9));
    EXPECT_TRUE(Reported().empty());
    EXPECT_TRUE(IsSameStripKey(rta.GetSelectedChannel(), RTAKey(INPUT_CHANNEL, 5)));
    // The same selection again reports nothing.
    Send(tSurfaceRTA::LEFT_SELECTION, Key(INPUT_CHANNEL, 5));
    EXPECT_TRUE(Reported().empty());
}

TEST_F(cSurfaceRTAControlTest, FollowingBothFallsBackToTheOtherSelectorOnNone)
{
    Build();
    Send(tSurfaceRTA::FOLLOW_LEFT, Bytes({1}));
    Send(tSurfaceRTA::FOLLOW_RIGHT, Bytes({1}));
    // Selector 1 has chosen nothing yet, so this is the channel in effect when the recorder is
    // emptied.
    Send(tSurfaceRTA::RIGHT_SELECTION, Key(MONO_AUX_CHANNEL, 3));
    Heard();
    Send(tSurfaceRTA::LEFT_SELECTION, Key(NO_CHANNEL, 0));
    EXPECT_TRUE(Reported().empty()) << "selector 2's choice is already reported";
    // With both followed, a real choice of selector 1 wins. Setting it back to none then brings
    // selector 2's kept choice, mono aux 3, again.
    Send(tSurfaceRTA::LEFT_SELECTION, Key(INPUT_CHANNEL, 1));
    EXPECT_EQ(Reported(), std::vector<QByteArray>{Key(INPUT_CHANNEL, 1)});
    Send(tSurfaceRTA::LEFT_SELECTION, Key(NO_CHANNEL, 0));
    EXPECT_EQ(Reported(), std::vector<QByteArray>{Key(MONO_AUX_CHANNEL, 3)});
}

TEST_F(cSurfaceRTAControlTest, SwitchingFollowRightOnReportsSelectorTwoEvenWhenItIsNone)
{
    tSurfaceRTA& rta = Build();
    Send(tSurfaceRTA::LEFT_SELECTION, Key(INPUT_CHANNEL, 4));
    Heard();
    Send(tSurfaceRTA::FOLLOW_RIGHT, Bytes({1}));
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::FOLLOW_RIGHT), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::M_RTA_LAST_CHANNEL), std::vector<QByteArray>{Key(NO_CHANNEL, 0)});
    // Follow left on as well, then off: back to selector 2.
    Send(tSurfaceRTA::FOLLOW_LEFT, Bytes({1}));
    // Selector 1 still holds input 4, so the selection only ends at none if switching left off
    // goes back to selector 2.
    Send(tSurfaceRTA::FOLLOW_LEFT, Bytes({0}));
    EXPECT_TRUE(IsSameStripKey(rta.GetSelectedChannel(), RTAKey(NO_CHANNEL, 0)));
}

TEST_F(cSurfaceRTAControlTest, AFollowMessageWithTheStoredValueStillMarksAChange)
{
    tSurfaceRTA& rta = Build();
    // Starts the tracking of changes afresh, so that the flag afterwards comes from the follow
    // message alone.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_FALSE(rta.HasChangedSinceStore());
    // 0 is the stored value: the flag is raised but no message goes out, unlike an unchanged
    // opacity, which is forwarded as well.
    Send(tSurfaceRTA::FOLLOW_LEFT, Bytes({0}));
    EXPECT_TRUE(rta.HasChangedSinceStore());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(cSurfaceRTAControlTest, AFilteredStatusLeavesTheFollowSwitchesAlone)
{
    tSurfaceRTA& rta = Build();
    // Eleven bytes: version 2, both follow switches as 1, mode 1, the two sonogram limits and the
    // three show switches. The follow bytes are there but not taken over, and the opacity, which
    // this form does not carry, keeps its 70.
    Send(M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS, Bytes({2, 1, 1, 1}) + Word(0x5000) + Word(0x9000) + Bytes({0, 1, 1}));
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::FOLLOW_LEFT), 0);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::FOLLOW_RIGHT), 0);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::VISUALISATION_MODE), 1);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::SONOGRAM_DB_MIN), 0x5000);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::SHOW_RMS), 0);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::PEQ_OPACITY), 70);
}

TEST_F(cSurfaceRTAControlTest, LockingSwitchesFollowingOffAndUnlockingReportsTheSelectionAgain)
{
    tSurfaceRTA& rta = Build();
    Send(tSurfaceRTA::FOLLOW_LEFT, Bytes({1}));
    Send(tSurfaceRTA::LEFT_SELECTION, Key(INPUT_CHANNEL, 7));
    Heard();
    // The second byte is the lock. Both follow switches are told as 0, the right one too although
    // it was off before.
    Send(tSurfaceRTA::SOURCE_DATA, Bytes({0, 1, 1, 2, 1, 0}));
    std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::SOURCE_DATA).size(), 1u);
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::FOLLOW_LEFT), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::FOLLOW_RIGHT), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::FOLLOW_LEFT), 0);
    // While locked no selection goes to the engine.
    Send(tSurfaceRTA::FOLLOW_LEFT, Bytes({1}));
    // Following can be switched on again while locked, and the choice is kept: unlocking reports
    // 9, the latest, and not 7 from before the lock.
    Send(tSurfaceRTA::LEFT_SELECTION, Key(INPUT_CHANNEL, 9));
    EXPECT_TRUE(Reported().empty());
    Send(tSurfaceRTA::SOURCE_DATA, Bytes({0, 0, 1, 2, 1, 0}));
    EXPECT_EQ(Reported(), std::vector<QByteArray>{Key(INPUT_CHANNEL, 9)});
}

// ---------------------------------------------------------------- pause and mirrors

TEST_F(cSurfaceRTAControlTest, TheTwoPauseParametersAreKeptEqual)
{
    tSurfaceRTA& rta = Build();
    // The change comes in on the second parameter and is told on both. Repeating the value on the
    // first is only forwarded there, so nothing bounces back and forth between the two.
    Send(tSurfaceRTA::PAUSE_SECOND, Bytes({1}));
    std::vector<sReceivedMessage> heard = Heard();
    EXPECT_TRUE(rta.GetPause());
    EXPECT_TRUE(rta.GetPauseSecond());
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::PAUSE), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::PAUSE_SECOND), std::vector<QByteArray>{Bytes({1})});
    Send(tSurfaceRTA::PAUSE, Bytes({1}));
    heard = Heard();
    EXPECT_EQ(DataOf(heard, tSurfaceRTA::PAUSE), std::vector<QByteArray>{Bytes({1})}) << "forwarded only";
    EXPECT_TRUE(DataOf(heard, tSurfaceRTA::PAUSE_SECOND).empty());
}

TEST_F(cSurfaceRTAControlTest, ANewSubscriberIsSentTheMirroredAndStoredValues)
{
    Build();
    Send(tSurfaceRTA::ACTIVE_CHANNEL, Key(STEREO_GROUP_CHANNEL, 2));
    Send(tSurfaceRTA::RMS_ATTACK_ALPHA, Word(9000));
    auto late = MakeRecorder("late page");
    DeliverAll();
    const std::pair<UWORD, QByteArray> cases[] = {
        {tSurfaceRTA::SOURCE_DATA, Bytes({0, 0, 8, 0, 1, 0})},
        {tSurfaceRTA::ACTIVE_CHANNEL, Key(STEREO_GROUP_CHANNEL, 2)},
        {tSurfaceRTA::PEAK_ALPHA, Word(320)},
        {tSurfaceRTA::RMS_ATTACK_ALPHA, Word(9000)},
        {tSurfaceRTA::SONOGRAM_DB_MAX, Word(0x9200)},
        {tSurfaceRTA::VISUALISATION_MODE, Bytes({0})},
        {tSurfaceRTA::PAUSE, Bytes({0})},
    };
    for (const auto& c : cases)
    {
        Subscribe(*mRTA, kLocalConnection, late->GetHandle(), c.first, c.first, true);
        EXPECT_EQ(DataOf(TakeParameters(*late), c.first), std::vector<QByteArray>{c.second}) << c.first;
    }
    // Held to the end of the test body, so late is destroyed under it; TearDown takes its own lock
    // afterwards.
    cSyscallMessagesPollLocker pollLock;
    late.reset();
}

// ---------------------------------------------------------------- status

QByteArray FullStatus(int version, bool left, bool right, int mode, UWORD opacity, bool max)
{
    // Four single bytes, five words, two bytes, two words and three bytes: 4 + 10 + 2 + 4 + 3 =
    // 23. Follow left is at offset 1, the mode at 3, the opacity at 12, PEQ_SHOWN at 15 and
    // SHOW_MAX at 22. Tests that patch or cut the bytes by index depend on this order.
    return Bytes({version, left ? 1 : 0, right ? 1 : 0, mode}) + Word(0x4400) + Word(0x9200) + Word(0x4400) +
           Word(0x9200) + Word(opacity) + Bytes({1, 1}) + Word(0) + Word(65535) + Bytes({1, 1, max ? 1 : 0});
}

TEST_F(cSurfaceRTAControlTest, TheStatusIsTwentyThreeBytesAndTheFilteredOneEleven)
{
    Build();
    // Sent in the listener's name, because the reply goes to the sender.
    Deliver(kLocalConnection, mListener->GetHandle(), mRTA->GetHandle(), M_ALL_GET_CURRENT_STORE);
    ASSERT_FALSE(mListener->mReceived.empty());
    EXPECT_EQ(mListener->mReceived.back().mMethod, M_REPLY_OK);
    EXPECT_EQ(mListener->mReceived.back().mData.toHex(' '), FullStatus(2, false, false, 0, 70, true).toHex(' '));
    Deliver(kLocalConnection, mListener->GetHandle(), mRTA->GetHandle(), M_ALL_GET_CURRENT_STORE_WITH_FILTERS);
    // 4 + 4 + 3 = 11 bytes: the full status with the PEQ values left out.
    EXPECT_EQ(mListener->mReceived.back().mData.toHex(' '),
              (Bytes({2, 0, 0, 0}) + Word(0x4400) + Word(0x9200) + Bytes({1, 1, 1})).toHex(' '));
}

TEST_F(cSurfaceRTAControlTest, AStatusStoresAndTellsWhatDiffersWithoutMarkingAChange)
{
    tSurfaceRTA& rta = Build();
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // Version 1 is taken like version 2. Follow left, mode, opacity and SHOW_MAX differ from the
    // defaults, and only these four are told, in the order they have in the payload.
    Send(M_ALL_SET_CURRENT_STORE, FullStatus(1, true, false, 2, 55, false));
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(Methods(heard), (std::vector<UWORD>{tSurfaceRTA::FOLLOW_LEFT, tSurfaceRTA::VISUALISATION_MODE,
                                                  tSurfaceRTA::PEQ_OPACITY, tSurfaceRTA::SHOW_MAX}));
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::PEQ_OPACITY), 55);
    EXPECT_FALSE(rta.HasChangedSinceStore());
    mListener->mReceived.clear();
    Deliver(kLocalConnection, mListener->GetHandle(), mRTA->GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(mListener->mReceived.back().mMethod, M_REPLY_FAIL);

    // Version 3 is not known: nothing changes.
    const std::string errors = CaptureErrors([&] { Send(M_ALL_SET_CURRENT_STORE, FullStatus(3, false, true, 1, 10, true)); });
    EXPECT_TRUE(Contains(errors, "SurfaceRTA Control version mismatch: 3")) << errors;
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::PEQ_OPACITY), 55);
    // Too short for a full status.
    Send(M_ALL_SET_CURRENT_STORE, FullStatus(2, false, true, 1, 10, true).left(12));
    // The twelve bytes do include the mode byte, 1, yet the mode stays 2: a short status is
    // dropped whole and not applied as far as it goes.
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::VISUALISATION_MODE), 2);
}

// Found by the fuzz target: switch bytes other than 0 and 1 were stored as they came.
TEST_F(cSurfaceRTAControlTest, AStatusKeepsItsSwitchesBooleanWhateverBytesTheyComeAs)
{
    tSurfaceRTA& rta = Build();
    QByteArray status = FullStatus(2, false, false, 0, 70, true);
    // Offsets 1, 15 and 22 of FullStatus are FOLLOW_LEFT, PEQ_SHOWN and SHOW_MAX.
    status[1] = char(0x40);
    status[15] = char(0xFF);
    status[22] = char(0x02);
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::FOLLOW_LEFT), 1);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::PEQ_SHOWN), 1);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::SHOW_MAX), 1);
    // A single message is normalised just as a status is: 0x80 is stored as 1.
    Send(tSurfaceRTA::PEQ_TYPE, Bytes({0x80}));
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::PEQ_TYPE), 1);
}

TEST_F(cSurfaceRTAControlTest, OnTheHalfSizeSurfaceFollowingTheRightSelectorFollowsTheLeft)
{
    tSurfaceRTA& rta = Build(TRELON_HALF);
    // Left arrives as 0 and right as 1; the half-size unit stores 1 for both.
    Send(M_ALL_SET_CURRENT_STORE, FullStatus(2, false, true, 0, 70, true));
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::FOLLOW_LEFT), 1);
    EXPECT_EQ(rta.GetSetting(tSurfaceRTA::FOLLOW_RIGHT), 1);
}

TEST_F(cSurfaceRTAControlTest, ItLinksToTheEngineAndToBothSelectorsExceptOnTheHalfSizeSurface)
{
    for (eUnitType unit : {TRELON_FULL, TRELON_HALF})
    {
        tSurfaceRTA& rta = Build(unit);
        // Empties the queue that building left, so the count below holds only the links
        // CreateAssignments adds.
        gSystemBuilder->AbortAllLinksAndExitbusy();
        cSyscallMessagesPollLocker pollLock;
        rta.CreateAssignments(unit, "console/", "");
        // The head is what the builder works on first.
        const sParameterLinkingCommand head = gSystemBuilder->GetHead();
        EXPECT_STREQ(head.mSourcePath, "console/RTA Control Manager");
        EXPECT_EQ(head.mSourceParameter, tSurfaceRTA::SOURCE_DATA);
        EXPECT_TRUE(head.mSync);
        EXPECT_TRUE(head.mBidirectional);
        // One link fewer on the half-size unit, where only one of the two selectors is linked.
        EXPECT_EQ(gSystemBuilder->GetQueued(), unit == TRELON_HALF ? 7 : 8) << unit;
        // The queued links are dropped before the control they belong to is destroyed, and the
        // next unit starts from an empty queue.
        gSystemBuilder->AbortAllLinksAndExitbusy();
        mRTA.reset();
    }
}
} // namespace
