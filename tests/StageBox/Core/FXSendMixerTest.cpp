// The FX send mixer's gains, listens, short sends and parameter messages, with
// a real DCA object and the FX channel processor under the write recorder.
#include "tests/StageBox/Core/FXSendMixerTestFixture.h"

#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <string>
#include <vector>

using namespace nFXSendMixerTest;

namespace
{
// The MIDI manager's FX-send reports, as calls.
class cRecordingMIDIManager : public cStageBoxMIDIManager
{
public:
    // Only the FX send driver is handed to the base; the other mixers are null, so the calls
    // recorded here come from FX sends alone.
    cRecordingMIDIManager(cFXSendMixerDriver* driver, cNonVolatileStorageManager& storage)
        : cStageBoxMIDIManager(cStageBoxMIDIManager::kName, nullptr, nullptr, nullptr, nullptr, nullptr, driver,
                               nullptr, storage)
    {
    }
    void SendFXSendGain(UBYTE send, UWORD level) override { Add("gain", send, level); }
    void SendFXSendMute(UBYTE send, bool mute) override { Add("mute", send, mute); }
    // The DCA number and the on flag share one value: DCA 3 switched on gives 3 * 2 + 1 = 7, and
    // switched off gives 6.
    void SendFXSendDCAGroupAssign(UBYTE send, UBYTE dca, bool on) override { Add("DCA", send, dca * 2 + on); }
    void Add(const char* what, int send, int value)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(send) + " " + std::to_string(value));
    }
    std::vector<std::string> mCalls;
};

class FXSendMixerTest : public cFXSendMixerFixture
{
protected:
    void SetUp() override
    {
        cFXSendMixerFixture::SetUp();
        // Two PAFL buses.
        mConfiguration = nMixerTest::LCRConfiguration().mConfiguration;
        // The fixture's Build passes mConfiguration to the driver's constructor, so the
        // configuration has to be in place before this call. A later change takes effect only
        // after another Destroy and Build.
        Build();
        Forget();
    }
};

TEST_F(FXSendMixerTest, StartsEverySendOffAndWritesItsCoefficients)
{
    Restart();
    for (int send : {0, 15})
    {
        EXPECT_EQ(kOff, mMixer->GetAttributes(UBYTE(send)).mGain.mCurrentGain);
        // Word answers 0xDEADBEEF for an address that was never written, so a zero here proves
        // that the mixer wrote a zero and did not merely leave the word alone.
        EXPECT_EQ(0u, Left(send)) << send;
        EXPECT_EQ(0u, Right(send)) << send;
        EXPECT_EQ(0u, Listen(send, 0)) << send;
        EXPECT_EQ(0u, Listen(send, 1)) << send;
    }
    EXPECT_TRUE(mMixer->GetAFLMode(0) && mMixer->GetAFLMode(1));
}

TEST_F(FXSendMixerTest, TheEffectiveGainAddsTheAssignedDCAsAndIsOffWhenOneIsMutedOrOff)
{
    // Gains are in 256ths of a decibel. The held sum is 30000 + 2000 + 3000 = 35000, which would
    // wrap negative in a SWORD and is kept at 32767. The last row gives -25600 - 2560 - 5000 =
    // -33160, which is below the off value and therefore counts as off.
    const struct
    {
        const char* mName;
        SWORD mSend;
        SWORD mDCA1;
        SWORD mDCA2;
        bool mMuteDCA2;
        SWORD mEffective;
    } cases[] = {
        {"-5 and +2 dB from 0 dB", 0, dB(-5), dB(2), false, dB(-3)},
        {"a muted DCA", 0, dB(-5), dB(2), true, kOff},
        {"a DCA at off", 0, kOff, dB(2), false, kOff},
        {"the sum held at the top, never wrapped", 30000, 2000, 3000, false, 32767},
        {"a sum at off is off", dB(-100), dB(-10), -5000, false, kOff},
    };
    // The assign parameters run in blocks of 16 sends, one block per DCA: 16 * 1 + 6 is DCA 1 with
    // send 6. Both assignments stay in force for the whole table.
    Send(UWORD(tMixer::DCA_ASSIGN + 16 * 1 + 6), Bytes({1}));
    Send(UWORD(tMixer::DCA_ASSIGN + 16 * 2 + 6), Bytes({1}));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The DCA object lives on from row to row, so each row sets both gains and the mute again.
        // Without that the mute of the second row would still hold the later ones at off.
        mDCA->SetDCAGroupGain(1, c.mDCA1);
        mDCA->SetDCAGroupGain(2, c.mDCA2);
        mDCA->SetDCAGroupMute(2, c.mMuteDCA2);
        SetLevel(6, c.mSend);
        EXPECT_EQ(c.mEffective, mMixer->CalculateEffectiveGain(6));
        EXPECT_EQ(Coefficient(c.mEffective), Left(6));
        EXPECT_EQ(Coefficient(c.mEffective), Right(6));
    }
    EXPECT_TRUE(mMixer->AreAnyFXSendsInDCAGroup(2));
    EXPECT_FALSE(mMixer->AreAnyFXSendsInDCAGroup(3));
}

TEST_F(FXSendMixerTest, ADCAMuteIsToldOnTheReportOnlyParameterAndASetThereChangesNothing)
{
    ListenToAll();
    Send(UWORD(tMixer::DCA_ASSIGN + 16 * 4 + 2), Bytes({1}));
    mDCA->SetDCAGroupMute(4, true);
    const std::vector<sReceivedMessage> heard = TakeInforms();
    // Only the last report counts, so an earlier one for the same parameter, for instance from the
    // assignment, does not disturb the check.
    EXPECT_EQ(Bytes({1}), DataOf(heard, tMixer::MUTED_BY_DCA + 2).back());
    EXPECT_TRUE(mMixer->IsChannelMutedByDCA(2));

    // The value is derived from the DCA's own mute. A message of 0 must neither clear it while DCA
    // 4 is still muted nor cause a report to the listeners.
    Send(UWORD(tMixer::MUTED_BY_DCA + 2), Bytes({0}));
    EXPECT_TRUE(mMixer->IsChannelMutedByDCA(2));
    EXPECT_TRUE(DataOf(TakeInforms(), tMixer::MUTED_BY_DCA + 2).empty());
}

TEST_F(FXSendMixerTest, CoefficientsAreZeroBelowTheLowestGainAndUnityIsTheLookupOfTwelveDecibelsDown)
{
    // The pair -29686 and -29000 brackets the point below which the coefficient is zero, rather
    // than the tiny value a lookup might give.
    SetLevel(3, -29686);
    EXPECT_EQ(0u, Left(3));
    SetLevel(3, -29000);
    EXPECT_NE(0u, Left(3));
    SetLevel(3, 0);
    // A fader at 0 is looked up at -3082, which is 12.04 dB down at 256 units per decibel. The low
    // four bits are masked off because the recorded word lacks them, just as in the fixture's
    // Coefficient.
    EXPECT_EQ(ULONG(COEFF_LOOKUP.GetCoeffS3d24(-3082, 0, 0)) & ~ULONG(0xF), Left(3));
}

TEST_F(FXSendMixerTest, AListenFollowsAFLPFLTheBusMuteAndTheDCAs)
{
    // The level is settled in steps: a muted bus or the absence of a listen gives off, PFL gives 0
    // whatever the send does, and AFL gives the effective gain, which is off while the send is
    // muted. A listen through an assigned DCA counts like the send's own.
    const struct
    {
        const char* mName;
        bool mOwnListen;
        bool mDCAListen;
        bool mAFL;
        bool mSendMuted;
        bool mBusMuted;
        SWORD mLevel;
    } cases[] = {
        {"PFL: unity even while muted", true, false, false, true, false, 0},
        {"AFL: the send's gain", true, false, true, false, false, dB(-6)},
        {"AFL and muted: off", true, false, true, true, false, kOff},
        {"through a listened DCA it is assigned to", false, true, true, false, false, dB(-6)},
        {"not listened to", false, false, false, false, false, kOff},
        {"the bus muted by the monitor manager", true, false, false, false, true, kOff},
    };
    Send(UWORD(tMixer::DCA_ASSIGN + 16 * 9 + 5), Bytes({1}));
    // With DCA 9 at 0 the effective gain equals the send's own -6 dB, so the AFL rows can expect
    // that figure unchanged.
    mDCA->SetDCAGroupGain(9, 0);
    SetLevel(5, dB(-6));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Listen parameters come in pairs, one per bus: 2 * 5 + 1 is send 5 on bus 1.
        SetSwitch(UWORD(tMixer::PAFL + 2 * 5 + 1), c.mOwnListen);
        mMixer->SetDCAGroupPAFLState(9, 1, c.mDCAListen);
        mMixer->SetAFLMode(c.mAFL, 1);
        SetSwitch(UWORD(tMixer::SEND_MUTE + 5), c.mSendMuted);
        mMixer->MutePAFLBuss(c.mBusMuted, 1);
        EXPECT_EQ(c.mLevel, mMixer->CalculatePAFLLevel(5, 1));
        EXPECT_EQ(Coefficient(c.mLevel), Listen(5, 1));
        // The active state follows the listen switches alone. It stays true in the rows where a
        // muted send or a muted bus brings the level to off.
        EXPECT_EQ(c.mOwnListen || c.mDCAListen, mMixer->IsPAFLActive(5, 1));
    }
}

TEST_F(FXSendMixerTest, AListenOnTheSoloInPlaceBusIsRefusedAndTheAddressedParameterToldOff)
{
    ListenToAll();
    mDCA->SetSoloInPlaceState(SOLO_IN_PLACE_ARMED, nullptr);
    Forget();
    // Bus 0 is the one taken by solo in place, so this switch is refused. The stored flag stays
    // false and the answer carries 0 instead of the 1 that was sent.
    SetSwitch(UWORD(tMixer::PAFL + 2 * 7 + 0), true);
    EXPECT_FALSE(mMixer->GetAttributes(7).mPAFL[0]);
    const std::vector<sReceivedMessage> heard = TakeInforms();
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(heard, tMixer::PAFL + 14));
    EXPECT_TRUE(DataOf(heard, tMixer::PAFL_TWIN + 14).empty()) << "the twin block is not told";
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(TakeInforms(mSender.get()), tMixer::PAFL + 14))
        << "the sender too";

    // The other bus is free.
    SetSwitch(UWORD(tMixer::PAFL_TWIN + 2 * 7 + 1), true);
    EXPECT_TRUE(mMixer->GetAttributes(7).mPAFL[1]);
    const std::vector<sReceivedMessage> twin = TakeInforms();
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(twin, tMixer::PAFL + 15)) << "both blocks hear it";
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(twin, tMixer::PAFL_TWIN + 15));
}

TEST_F(FXSendMixerTest, SoloInPlaceClearsTheListensOfItsBusAndAListenBeyondTheConfigurationChangesNothing)
{
    ListenToAll();
    SetSwitch(UWORD(tMixer::PAFL + 2 * 1 + 0), true);
    SetSwitch(UWORD(tMixer::PAFL + 2 * 2 + 1), true);
    Forget();
    // One listen stands on each bus before this call. Only the one on bus 0 goes, and its
    // listeners hear of it at offset 2, which is 2 * 1 + 0.
    mMixer->SoloInPlaceStateChanged();
    EXPECT_FALSE(mMixer->GetAttributes(1).mPAFL[0]);
    EXPECT_TRUE(mMixer->GetAttributes(2).mPAFL[1]);
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(TakeInforms(), tMixer::PAFL + 2));

    Destroy();
    mConfiguration = nMixerTest::LRConfiguration().mConfiguration; // one PAFL bus
    Build();
    // Bus 1 does not exist in this configuration, so the switch must leave the flag clear even
    // though the parameter number itself is valid.
    SetSwitch(UWORD(tMixer::PAFL + 2 * 4 + 1), true);
    EXPECT_FALSE(mMixer->GetAttributes(4).mPAFL[1]);
}

TEST_F(FXSendMixerTest, StashedListensComeBackAndCancelClearsTheBus)
{
    SetSwitch(UWORD(tMixer::PAFL + 2 * 3 + 0), true);
    // Stashing clears the flags, the global state and the coefficient together, but keeps the
    // flags for RestoreMixPAFLS to bring back.
    mMixer->StashAndClearMixPAFLS(0);
    EXPECT_FALSE(mMixer->GetAttributes(3).mPAFL[0]);
    EXPECT_FALSE(mMixer->GetGlobalPAFLActive(0));
    EXPECT_EQ(0u, Listen(3, 0));
    mMixer->RestoreMixPAFLS(0);
    EXPECT_TRUE(mMixer->GetAttributes(3).mPAFL[0]);
    EXPECT_TRUE(mMixer->GetGlobalPAFLActive(0));
    // The send was never raised and AFL is the starting mode, so the restored listen is silent.
    // The flag and the global state, not this word, show that it came back.
    EXPECT_EQ(Coefficient(kOff), Listen(3, 0)) << "AFL of a send at off";

    // The cancel has to clear both kinds of listen on the bus, so one through a DCA is added to
    // the send's own before it is called.
    mMixer->SetDCAGroupPAFLState(2, 0, true);
    mMixer->CancelPAFLs(0, false);
    EXPECT_FALSE(mMixer->GetAttributes(3).mPAFL[0]);
    EXPECT_FALSE(mMixer->GetDCAPAFL(2, 0));
}

TEST_F(FXSendMixerTest, AShortSendOffHoldsTheSendAtUnityAndItsListensAtZero)
{
    SetLevel(8, dB(-20));
    SetSwitch(UWORD(tMixer::PAFL + 2 * 8 + 0), true);
    // PFL puts the listen at unity although the fader is at -20 dB. The later zero is then clearly
    // the work of the short send.
    mMixer->SetAFLMode(false, 0);
    ASSERT_EQ(Coefficient(0), Listen(8, 0));
    mDriver->TurnOnShortSend(8, false);
    EXPECT_EQ(cFXSendMixerDriver::UnityCoefficient() & ~ULONG(0xF), Left(8));
    EXPECT_EQ(cFXSendMixerDriver::UnityCoefficient() & ~ULONG(0xF), Right(8));
    EXPECT_EQ(0u, Listen(8, 0));
    // The new level is stored while the short send is off but does not reach the output words. It
    // shows up below, when turning the short send on again writes +5 dB.
    SetLevel(8, dB(5));
    EXPECT_EQ(cFXSendMixerDriver::UnityCoefficient() & ~ULONG(0xF), Left(8)) << "whatever the fader";

    // With the recorder emptied, the unchanged call can be seen to write nothing, and the words
    // read after switching on can only come from that switch.
    mDSP.Clear();
    mDriver->TurnOnShortSend(8, false);
    EXPECT_TRUE(mDSP.GetWrites().empty()) << "the same value again does nothing";
    mDriver->TurnOnShortSend(8, true);
    EXPECT_EQ(Coefficient(dB(5)), Left(8));
    EXPECT_EQ(Coefficient(0), Listen(8, 0));
}

TEST_F(FXSendMixerTest, APAFLBusOtherThanZeroOrOneAtTheDriverIsTracedAndWritesNothing)
{
    mDriver->SetFXSendPAFL(0, 2, 0, 0);
    EXPECT_EQ(1, mErrors.Count("Invalid PAFLNumber(2) for FX sends"));
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

TEST_F(FXSendMixerTest, ANewConfigurationLeavesEverySendOffAndTellsNoOne)
{
    ListenToAll();
    SetLevel(2, 0);
    SetSwitch(UWORD(tMixer::SEND_MUTE + 2), true);
    SetSwitch(UWORD(tMixer::DCA_ASSIGN + 16 * 5 + 2), true);
    SetSwitch(UWORD(tMixer::PAFL + 2 * 2 + 1), true);
    Forget();
    // Four kinds of state were set on send 2 and all return to their defaults. The listeners are
    // registered throughout, so the empty list of informs means that the reset is silent.
    mDriver->NewMixerConfiguration();
    const cFXSendMixer::sFXSendAttributes& r = mMixer->GetAttributes(2);
    EXPECT_EQ(kOff, r.mGain.mCurrentGain);
    EXPECT_FALSE(r.mMute || r.mInDCAGroup[5] || r.mPAFL[1]);
    EXPECT_EQ(0u, Left(2));
    EXPECT_TRUE(TakeInforms().empty());
}

TEST_F(FXSendMixerTest, ShortPayloadsAreTracedAndChangeNothing)
{
    ListenToAll();
    // A level needs two bytes and gets one; the switches need one and get none. Every row
    // addresses send 1, so a single look at its attributes at the end covers them all.
    const struct
    {
        UWORD mMethod;
        QByteArray mPayload;
    } cases[] = {
        {tMixer::SEND_LEVEL + 1, Bytes({0x80})},
        {tMixer::SEND_MUTE + 1, QByteArray()},
        {tMixer::PAFL + 2, QByteArray()},
        {tMixer::DCA_ASSIGN + 1, QByteArray()},
        {tMixer::WEDGE_ON + 1, QByteArray()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        Send(c.mMethod, c.mPayload);
        EXPECT_EQ(1, mErrors.Count("Short message"));
        // Emptying the trace here lets the next row count exactly one message of its own.
        mErrors.Take();
        EXPECT_TRUE(TakeInforms().empty());
    }
    const cFXSendMixer::sFXSendAttributes& r = mMixer->GetAttributes(1);
    EXPECT_EQ(kOff, r.mGain.mCurrentGain);
    EXPECT_FALSE(r.mMute || r.mPAFL[0] || r.mInDCAGroup[0] || r.mWedgeOn);
}

TEST_F(FXSendMixerTest, MessagesReportToTheMIDIManagerAndMIDIEntriesDoNotReportBack)
{
    auto midi = std::make_unique<cRecordingMIDIManager>(mDriver.get(), *mDCAStorage);
    ListenToAll();
    SetLevel(4, dB(-10));
    SetSwitch(UWORD(tMixer::SEND_MUTE + 4), true);
    SetSwitch(UWORD(tMixer::DCA_ASSIGN + 16 * 3 + 4), true);
    // The level goes out converted by GainToUWORD, and the DCA entry ends in 7 for DCA 3 switched
    // on.
    EXPECT_EQ((std::vector<std::string>{"gain 4 " + std::to_string(GainToUWORD(dB(-10))), "mute 4 1", "DCA 4 7"}),
              midi->mCalls);
    midi->mCalls.clear();
    Forget();

    // Values that come from MIDI are applied and told to subscribers, but must not go back to the
    // MIDI manager, or each entry would be echoed to its source.
    mMixer->MIDISetMainGain(4, GainToUWORD(dB(2)));
    mMixer->MIDISetMainMute(4, false);
    mMixer->MIDISetDCAGroupAssign(3, 4, false);
    EXPECT_TRUE(midi->mCalls.empty());
    EXPECT_EQ(dB(2), mMixer->GetAttributes(4).mGain.mCurrentGain);
    const std::vector<sReceivedMessage> heard = TakeInforms(mSender.get());
    EXPECT_EQ(std::vector<QByteArray>{Level(dB(2))}, DataOf(heard, tMixer::SEND_LEVEL + 4));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(heard, tMixer::SEND_MUTE + 4));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(heard, tMixer::DCA_ASSIGN + 16 * 3 + 4));
    EXPECT_EQ(Coefficient(dB(2)), Left(4));
    // The mixer outlives the manager, so the manager's destruction has to clear the mixer's
    // pointer; otherwise the next report would go through a dangling one.
    midi.reset();
    EXPECT_EQ(nullptr, mMixer->mMIDIManager);
}

TEST_F(FXSendMixerTest, ANewSubscriberIsToldTheCurrentValue)
{
    SetLevel(9, dB(-4));
    SetSwitch(UWORD(tMixer::IEM_ON + 9), true);
    const std::unique_ptr<cRecordingObject> late = MakeRecorder("Late Subscriber");
    // Two of these parameters were changed and the third was never touched, so a default value
    // must be told as well. Offset 18 of the twin block is send 9 on bus 0.
    for (UWORD method : {UWORD(tMixer::SEND_LEVEL + 9), UWORD(tMixer::IEM_ON + 9), UWORD(tMixer::PAFL_TWIN + 18)})
    {
        Subscribe(*mMixer, kLocalConnection, late->GetHandle(), method, method, true);
    }
    const std::vector<sReceivedMessage> told = TakeParameters(*late);
    EXPECT_EQ(std::vector<QByteArray>{Level(dB(-4))}, DataOf(told, tMixer::SEND_LEVEL + 9));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(told, tMixer::IEM_ON + 9));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(told, tMixer::PAFL_TWIN + 18));
}
} // namespace
