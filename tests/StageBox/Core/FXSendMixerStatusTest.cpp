// The FX send mixer's whole status, recall with scene safes, change tracking,
// absolute and relative scene-store updates and the cross-fade, ticks driven.
#include "tests/StageBox/Core/FXSendMixerTestFixture.h"

#include "Common/SceneManager.h"

#include <vector>

using namespace nFXSendMixerTest;

namespace
{
// Drives the mixer through its status messages and compares the whole status it answers with one
// built by sStatus, which starts from the defaults and changes only the named fields. A field that
// moved unexpectedly therefore fails the comparison too.
class FXSendMixerStatusTest : public cFXSendMixerFixture
{
protected:
    void SetUp() override
    {
        cFXSendMixerFixture::SetUp();
        Build();
        ListenToAll();
        // Comes after the subscriptions, so that what a test hears later is due to its own
        // messages.
        Forget();
    }

    // A scene-store update answered: the status, or an empty array for method 3.
    QByteArray Update(UWORD method, const QByteArray& payload, UWORD* answer = nullptr)
    {
        // Discards earlier replies, so the single reply expected below must belong to this update.
        TakeReplies();
        Send(method, payload);
        const std::vector<sReceivedMessage> replies = TakeReplies();
        EXPECT_EQ(1u, replies.size());
        // EXPECT_EQ does not stop the test, so this keeps replies[0] from being read when there is
        // no reply. The caller's answer is then left as it was.
        if (replies.empty())
        {
            return QByteArray();
        }
        if (answer != nullptr)
        {
            *answer = replies[0].mMethod;
        }
        return replies[0].mData;
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mMixer->ActionTick();
        }
    }
};

TEST_F(FXSendMixerStatusTest, TheStatusHoldsEverySendsItemsWhereTheFormPutsThemAndSurvivesARestart)
{
    SetLevel(0, dB(-6));
    SetSwitch(tMixer::SEND_MUTE + 15, true);
    SetSwitch(tMixer::WEDGE_ON + 15, true);
    SetSwitch(tMixer::IEM_ON + 3, true);
    // Here the DCA block runs by group, 16 sends to each, so send 15 in group 23 is entry 16 * 23
    // + 15 = 383. The return mixer's block runs by channel instead.
    SetSwitch(tMixer::DCA_ASSIGN + 16 * 23 + 15, true);
    SetSwitch(tMixer::PAFL + 2 * 15 + 0, true);
    // The PAFL switch set above is deliberately missing here, because a status does not carry the
    // listens.
    const QByteArray expected = sStatus()
                                    .Gain(0, dB(-6))
                                    .Mute(15, true)
                                    .Wedge(15, true)
                                    .IEM(3, true)
                                    .DCA(15, 23, true)
                                    .mBytes;
    const QByteArray status = Status();
    ASSERT_EQ(465, status.size());
    EXPECT_EQ(expected, status) << "the listens are not part of it";

    Restart();
    ListenToAll();
    EXPECT_EQ(expected, Status());
    EXPECT_EQ(Coefficient(dB(-6)), Left(0)) << "written again from storage";

    // A status sent back sets everything and tells what changed.
    Forget();
    // Everything except send 7's gain is at its default, so this one message must also undo the
    // settings made earlier and tell listeners about it, as the zeros below check.
    Send(M_ALL_SET_CURRENT_STORE, sStatus().Gain(7, dB(3)).mBytes);
    EXPECT_EQ(sStatus().Gain(7, dB(3)).mBytes, Status());
    const std::vector<sReceivedMessage> heard = TakeInforms();
    EXPECT_EQ(std::vector<QByteArray>{Level(dB(3))}, DataOf(heard, tMixer::SEND_LEVEL + 7));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(heard, tMixer::SEND_MUTE + 15));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(heard, tMixer::DCA_ASSIGN + 16 * 23 + 15));
    EXPECT_EQ(Bytes({0}), DataOf(heard, tMixer::MUTED_BY_DCA + 15).back());
    EXPECT_EQ(Coefficient(dB(3)), Left(7));
}

// A status must have its full 465 bytes and the right version in its first byte. Both are checked
// before anything is applied, so a bad one leaves the settings as they were and informs nobody.
TEST_F(FXSendMixerStatusTest, BadStatusesAreTracedAndChangeNothing)
{
    SetLevel(2, dB(-1));
    const QByteArray before = Status();
    Forget();
    QByteArray shortStatus = sStatus().mBytes;
    shortStatus.chop(1);
    QByteArray wrongVersion = sStatus().mBytes;
    wrongVersion[0] = 2;
    for (UWORD method : {UWORD(M_ALL_SET_CURRENT_STORE), UWORD(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED)})
    {
        Send(method, shortStatus);
        EXPECT_EQ(1, mErrors.Count("a status needs 465 bytes"));
        Send(method, wrongVersion);
        EXPECT_EQ(1, mErrors.Count("Mismatched version numbers"));
        mErrors.Take();
    }
    EXPECT_EQ(before, Status());
    EXPECT_TRUE(TakeInforms().empty());

    // Scene-store updates too short for their statuses are answered with nothing changed.
    UWORD answer = 0;
    EXPECT_TRUE(Update(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, shortStatus, &answer).isEmpty());
    EXPECT_EQ(M_REPLY_FAIL, answer);
    // A relative update carries two statuses one after the other, 930 bytes in all; this payload
    // is one byte short of that.
    EXPECT_TRUE(Update(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, sStatus().mBytes + shortStatus, &answer).isEmpty());
    EXPECT_EQ(M_REPLY_FAIL, answer);
    EXPECT_EQ(2, mErrors.Count("Short message"));

    // A wrong version in an update is traced, and the live settings are still answered.
    mErrors.Take();
    EXPECT_EQ(before, Update(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, wrongVersion, &answer));
    EXPECT_EQ(M_REPLY_OK, answer);
    EXPECT_EQ(1, mErrors.Count("Mismatched version numbers"));
    EXPECT_EQ(before, Status());
}

TEST_F(FXSendMixerStatusTest, ARecallKeepsWhatTheSceneSafesProtectAndASetAppliesItAll)
{
    // Send 4 protects its mute and one DCA group and send 5 its monitor switches. Everything else
    // in the scene must get through, such as send 4's gain and send 5's mute.
    mSceneSafes.GetFXSendSceneSafeRecallFilter(4).mFlags[tMixer::FLAG_MUTE] = true;
    mSceneSafes.GetFXSendSceneSafeRecallFilter(4).mFlags[tMixer::FLAG_DCA + 2] = true;
    mSceneSafes.GetFXSendSceneSafeRecallFilter(5).mFlags[tMixer::FLAG_MONITOR] = true;
    const QByteArray scene =
        sStatus().Gain(4, dB(-2)).Mute(4, true).DCA(4, 2, true).Wedge(5, true).IEM(5, true).Mute(5, true).mBytes;

    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, scene);
    // These refer to the live records, so they also show the result of the second message at the
    // end of the test.
    const cFXSendMixer::sFXSendAttributes& four = mMixer->GetAttributes(4);
    const cFXSendMixer::sFXSendAttributes& five = mMixer->GetAttributes(5);
    EXPECT_EQ(dB(-2), four.mGain.mCurrentGain);
    EXPECT_FALSE(four.mMute) << "mute safe";
    EXPECT_FALSE(four.mInDCAGroup[2]) << "DCA 3 safe";
    EXPECT_FALSE(five.mWedgeOn || five.mIEMOn) << "monitor switches safe together";
    EXPECT_TRUE(five.mMute);
    EXPECT_FALSE(mMixer->GetDirty()) << "a status marks no change";

    Send(M_ALL_SET_CURRENT_STORE, scene);
    EXPECT_TRUE(four.mMute && four.mInDCAGroup[2] && five.mWedgeOn && five.mIEMOn);
}

TEST_F(FXSendMixerStatusTest, AStatusWhoseGainsEqualTheTargetsSendsNoGainAndStartsNoRamp)
{
    SetLevel(1, dB(-8));
    Forget();
    // A cross-fade time is set so that a ramp could start; none does, because the gain asked for
    // is already the target.
    gCrossFadeTimeInFrames = 50;
    Send(M_ALL_SET_CURRENT_STORE, sStatus().Gain(1, dB(-8)).mBytes);
    EXPECT_TRUE(DataOf(TakeInforms(), tMixer::SEND_LEVEL + 1).empty());
    EXPECT_FALSE(mMixer->GetRampActive());
}

TEST_F(FXSendMixerStatusTest, ACrossFadeStepsEveryFourthTickAndReachesItsTargetInAboutItsLength)
{
    SetLevel(3, 0);
    gCrossFadeTimeInFrames = 50;
    Send(M_ALL_SET_CURRENT_STORE, sStatus().Gain(3, dB(-12)).mBytes);
    ASSERT_TRUE(mMixer->GetRampActive());
    const cFXSendMixer::sFXSendAttributes& r = mMixer->GetAttributes(3);
    // The status only sets the target. The current gain stays at 0 dB until the ticks begin to
    // move it towards -12 dB.
    EXPECT_EQ(0, r.mGain.mCurrentGain);
    EXPECT_EQ(dB(-12), r.mGain.mTargetGain);
    mDSP.Clear();
    // The first three ticks neither move the gain nor write a coefficient; the fourth takes the
    // first step.
    Ticks(3);
    EXPECT_EQ(0, r.mGain.mCurrentGain);
    EXPECT_TRUE(mDSP.GetWrites().empty());
    Ticks(1);
    const SWORD first = r.mGain.mCurrentGain;
    EXPECT_LT(first, 0);
    EXPECT_EQ(Coefficient(first), Left(3));
    // Starts at 4 to count the ticks already made. The limit of 200 ends the loop should the ramp
    // never finish.
    int ticks = 4;
    while (mMixer->GetRampActive() && ticks < 200)
    {
        Ticks(1);
        ++ticks;
    }
    EXPECT_EQ(dB(-12), r.mGain.mCurrentGain);
    EXPECT_NEAR(50, ticks, 10) << "about the cross-fade's length in ticks";
    EXPECT_EQ(Coefficient(dB(-12)), Left(3));
}

TEST_F(FXSendMixerStatusTest, WithTrackingAnAbsoluteUpdateKeepsOnlyTheChangedFieldsLive)
{
    SetLevel(3, dB(-4));
    SetLevel(6, dB(-9));
    // Switching tracking on starts with no changes marked, so the two levels set above do not
    // count and the first update fails with an empty answer.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    UWORD answer = 0;
    EXPECT_TRUE(Update(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, sStatus().mBytes, &answer).isEmpty());
    EXPECT_EQ(M_REPLY_FAIL, answer) << "nothing changed since tracking began";

    SetSwitch(tMixer::SEND_MUTE + 3, true);
    const sStatus stored = sStatus().Gain(3, dB(1)).Gain(6, dB(2)).Wedge(3, true);
    // Only send 3's mute changed since tracking began, so only that comes from the live settings.
    // The gains of sends 3 and 6 stay as stored, although the live ones differ.
    EXPECT_EQ(sStatus(stored).Mute(3, true).mBytes, Update(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored.mBytes, &answer));
    EXPECT_EQ(M_REPLY_OK, answer);
    EXPECT_EQ(dB(-4), mMixer->GetAttributes(3).mGain.mCurrentGain) << "the live settings stay";

    // Tracking off: the recall filter set decides.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    mUpdateFilter.GetFXSendSceneSafeRecallFilter(6).mFlags[tMixer::FLAG_GAIN] = true;
    // With tracking off, the flagged gain of send 6 is taken live as -9 dB. Send 3 is still muted,
    // but its mute is not flagged, so the stored value stands.
    EXPECT_EQ(sStatus(stored).Gain(6, dB(-9)).mBytes, Update(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored.mBytes));
}

// The answer is the stored gain plus the live gain minus the recalled one: -10 + (-3 - 0) = -13 dB
// in the first case. An off gain enters the sum as -99 dB. The result is held at +10 dB at the
// top, as 8 + 5 = 13 shows, and becomes off below -100 dB, as -95 - 10 = -105 shows. At 256 steps
// to the dB, -25344 is -99 dB and 2560 is +10 dB.
TEST_F(FXSendMixerStatusTest, ARelativeUpdateMovesTheStoredGainByWhatTheLiveGainMoved)
{
    const struct
    {
        const char* mName;
        SWORD mRecalled;
        SWORD mStored;
        SWORD mLive;
        SWORD mResult;
    } cases[] = {
        {"live moved down 3 dB", 0, dB(-10), dB(-3), dB(-13)},
        {"stored off reads as -99 dB", 0, kOff, 0, -25344},
        {"above +10 dB is held there", 0, dB(8), dB(5), 2560},
        {"below -100 dB is off", 0, dB(-95), dB(-10), kOff},
        {"a recalled off reads as -99 dB", kOff, dB(-99), dB(-99), dB(-99)},
    };
    EXPECT_TRUE(Update(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, sStatus().mBytes + sStatus().mBytes).size() == 465)
        << "tracking off: answered";
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    UWORD answer = 0;
    EXPECT_TRUE(Update(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, sStatus().mBytes + sStatus().mBytes, &answer).isEmpty());
    // Once tracking is on, an update with no change marked is refused, as for the absolute form.
    // SetLevel in the loop then marks send 10.
    EXPECT_EQ(M_REPLY_FAIL, answer);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SetLevel(10, c.mLive);
        // Send 11 has different recalled and stored gains but is never touched, so it shows that
        // the sum is made only for sends marked as changed.
        const QByteArray recalled = sStatus().Gain(10, c.mRecalled).Gain(11, dB(-1)).mBytes;
        const QByteArray stored = sStatus().Gain(10, c.mStored).Gain(11, dB(-7)).mBytes;
        const sStatus answerStatus = [&] {
            sStatus s;
            s.mBytes = Update(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, recalled + stored);
            return s;
        }();
        ASSERT_EQ(465, answerStatus.mBytes.size());
        EXPECT_EQ(c.mResult, answerStatus.GainOf(10));
        EXPECT_EQ(dB(-7), answerStatus.GainOf(11)) << "an unchanged send keeps the stored gain";
    }
    EXPECT_EQ(dB(-99), mMixer->GetAttributes(10).mGain.mCurrentGain) << "the live gain is never touched";
}

// A change made by message or by MIDI marks its field in the send's change record. The IEM switch
// marks the monitor flag and group 4 its own DCA flag, while the untouched gain stays unmarked.
// Turning tracking off clears the dirty state.
TEST_F(FXSendMixerStatusTest, UserChangesMarkTheirFieldsAndMethodEighteenClearsThem)
{
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    SetSwitch(tMixer::IEM_ON + 2, true);
    SetSwitch(tMixer::DCA_ASSIGN + 16 * 4 + 2, true);
    mMixer->MIDISetMainMute(2, true);
    const sFXSendSceneSafeRecallFilter& changes = mMixer->GetChangeRecord(2);
    EXPECT_TRUE(changes.IsSet(tMixer::FLAG_MONITOR));
    EXPECT_TRUE(changes.IsSet(tMixer::FLAG_DCA + 4));
    EXPECT_TRUE(changes.IsSet(tMixer::FLAG_MUTE));
    EXPECT_FALSE(changes.IsSet(tMixer::FLAG_GAIN));
    EXPECT_TRUE(mMixer->GetDirty());
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    EXPECT_FALSE(mMixer->GetDirty());
}
} // namespace
