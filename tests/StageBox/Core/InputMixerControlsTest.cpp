// The input mixer's controls: parameter messages with stereo partners, gangs and
// MIDI, the matrix sends through the proxy, PAFL, AFL and solo in place, and
// what it refuses.
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include "StageBox/Core/StageBoxMIDIManager.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace nInputMixerTest;

namespace
{
// The MIDI manager's senders, as calls.
class cRecordingMIDIManager : public cStageBoxMIDIManager
{
public:
    // Only the mixer is handed over, the other collaborators are null. Passing it here is also the
    // only hookup the tests make between the mixer and this recorder.
    cRecordingMIDIManager(cInputMixer* mixer, cNonVolatileStorageManager& storage)
        : cStageBoxMIDIManager(cStageBoxMIDIManager::kName, mixer, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, storage)
    {
    }

    void SendInputMainGain(UBYTE input, UWORD level) override { mCalls.push_back(Call("main gain", input, level)); }
    void SendInputMute(UBYTE input, bool mute) override { mCalls.push_back(Call("mute", input, mute)); }
    void SendInputMainOn(UBYTE input, bool on) override { mCalls.push_back(Call("main on", input, on)); }
    void SendInputSendGain(UBYTE input, UBYTE bus, UWORD level) override
    {
        // Bus and level share one number, the bus above the 16 bits of the level: bus 8 at 0x8000
        // is recorded as 0x88000, or 557056.
        mCalls.push_back(Call("send gain", input, bus * 0x10000 + level));
    }
    void SendInputDCAGroupAssign(UBYTE input, UBYTE dca, bool assigned) override
    {
        // The lowest bit holds the assignment and the rest the group, so joining DCA 6 is recorded
        // as 13 and leaving it as 12.
        mCalls.push_back(Call("DCA", input, dca * 2 + (assigned ? 1 : 0)));
    }

    static std::string Call(const char* what, int input, int value)
    {
        return std::string(what) + " " + std::to_string(input) + " " + std::to_string(value);
    }
    std::vector<std::string> mCalls;
};

// Sees what the mixer asks of the DCA object, and the listen state when it asks.
class cWatchedDCA : public cDCALevelsAndMutes
{
public:
    cWatchedDCA(cNonVolatileStorageManager& storage, const cStageBoxSceneSafesOrRecallFilter& filter,
                const sMixerConfigurationSettings& configuration)
        : cDCALevelsAndMutes(storage, filter, filter, configuration)
    {
    }

    void CancelPAFLs(bool stashOutputs, UBYTE paflBus) override
    {
        // The suffix is worked out before the base class runs, so it shows whether input 3 was
        // already listening when the cancel was asked for. Without a watched mixer it reads
        // "before", which then proves nothing.
        mCalls.push_back("cancel " + std::to_string(paflBus) + (stashOutputs ? " stash" : "") +
                         (mWatched != nullptr && mWatched->GetAttributes(3).mPAFL[paflBus] ? " after" : " before"));
        // Still forwarded, because the tests also check the state and the messages that follow
        // from a real cancel.
        cDCALevelsAndMutes::CancelPAFLs(stashOutputs, paflBus);
    }
    void ControlMonitorChannels(bool wedgeOn, bool iemOn) override
    {
        mCalls.push_back(std::string("monitors ") + (wedgeOn ? "wedge" : "-") + " " + (iemOn ? "iem" : "-"));
    }

    // Null until a test sets it after Build. Only input 3 is looked at, so a test that relies on
    // the before/after suffix has to switch input 3.
    const cInputMixer* mWatched = nullptr;
    std::vector<std::string> mCalls;
};

// Sends parameter messages to a built mixer and reads back its records, raw bus gains, coefficient
// writes and informs. Most tests call ListenToAll and then Forget once their setup is done, so
// that the recordings hold only what the step under test caused.
class InputMixerControlsTest : public cInputMixerFixture
{
protected:
    std::unique_ptr<cDCALevelsAndMutes> MakeDCA() override
    {
        auto dca = std::make_unique<cWatchedDCA>(*mDCAStorage, mSceneSafes, mConfiguration);
        // Ownership goes to the caller; the plain pointer is kept so that tests can reach the
        // recorded calls, and it is valid only while the mixer's DCA object lives.
        mWatchedDCA = dca.get();
        return dca;
    }

    // Links a gang of input channels through the real ganging object. The first member listed acts
    // as the leader whose settings the others take. Members are copied without a bound, so the
    // list must fit mMembers. The ASSERT ends only this helper, not the calling test.
    void Gang(UBYTE number, std::vector<UBYTE> members, bool fader, bool mute, bool pans, bool routing)
    {
        sChannelGang gang;
        gang.mChannelStripType = INPUT_CHANNEL;
        std::copy(members.begin(), members.end(), gang.mMembers);
        gang.mAttributes.gangedMainGain = fader;
        gang.mAttributes.gangedMainMute = mute;
        gang.mAttributes.gangedPans = pans;
        gang.mAttributes.gangedRouting = routing;
        ASSERT_TRUE(mGanging->NewChannelGang(number, gang));
    }

    void SoloInPlace(eSoloInPlaceState state)
    {
        mDCA->SetSoloInPlaceState(MakeMessage(0, 0, 0, 0x10B2, Bytes({state})));
        DeliverAll();
    }

    // Not owned; set by MakeDCA.
    cWatchedDCA* mWatchedDCA = nullptr;
};
} // namespace

// ---------------------------------------------------------------- stereo partners

TEST_F(InputMixerControlsTest, ALevelForTheLeftOfAPairSetsBothAndForTheRightOnlyItself)
{
    Build();
    PairInputs(4);
    Send(cInputMixer::MAIN_GAIN + 4, Level(0));
    EXPECT_EQ(0, Record(4).mMainGain.mCurrentGain);
    EXPECT_EQ(0, Record(5).mMainGain.mCurrentGain);
    // The right bus follows the left one directly, so left + 1 is main right. Input 4 feeds the
    // left bus and its partner 5 the right one.
    const int left = FirstBus(MIX_TYPE_MAIN_L);
    EXPECT_EQ(0, Raw(4, left));
    EXPECT_EQ(0, Raw(5, left + 1));

    Forget();
    Send(cInputMixer::MAIN_GAIN + 5, Level(dB(-10)));
    EXPECT_EQ(0, Record(4).mMainGain.mCurrentGain);
    EXPECT_EQ(dB(-10), Record(5).mMainGain.mCurrentGain);
    // Writes for input 4 would mean that the right side had dragged its partner along. The loop
    // also passes when nothing was written, so the raw gains below prove that the change arrived.
    for (const sCoefficientWrite& write : TakeCoefficients())
    {
        EXPECT_EQ(5, write.mInput);
    }
    EXPECT_EQ(dB(-10), Raw(5, left + 1));
    EXPECT_EQ(0, Raw(4, left));
}

TEST_F(InputMixerControlsTest, ASendToAStereoAuxFromAPairSetsBothBusesOfBothInputsAndKeepsTheCrossedOff)
{
    Build();
    PairInputs(0);
    // The sends are taken after the fader here, so with the fader down every raw gain would be off
    // and the crossed pairs could not be told from the straight ones.
    Send(cInputMixer::MAIN_GAIN + 0, Level(0));
    const int bus = FirstBus(MIX_TYPE_STEREO_AUX_LEFT);
    // Send methods are numbered 56 to an input, so for input 0 the bus alone is the offset.
    Send(UWORD(cInputMixer::AUX_GAIN + bus), Level(dB(-2)));
    for (int input : {0, 1})
    {
        for (int side : {0, 1})
        {
            EXPECT_EQ(dB(-2), Record(input).mAuxGain[bus + side].mCurrentGain) << input << side;
        }
    }
    // The records hold the level for all four pairs of input and side, yet only left to left and
    // right to right reach the buses.
    EXPECT_EQ(dB(-2), Raw(0, bus));
    EXPECT_EQ(dB(-2), Raw(1, bus + 1));
    EXPECT_EQ(kOff, Raw(0, bus + 1));
    EXPECT_EQ(kOff, Raw(1, bus));
}

TEST_F(InputMixerControlsTest, ARawGainByMessageStandsUntilItsInputIsRecomputed)
{
    Build();
    const int left = FirstBus(MIX_TYPE_MAIN_L);
    ListenToAll();
    Forget();
    // For input 9 the block starts at 56 * 9 = 504, and the bus is added to that.
    const UWORD method = UWORD(cInputMixer::RAW_GAIN + 56 * 9 + left);
    Send(method, Level(dB(-6)));
    EXPECT_EQ(dB(-6), Raw(9, left));
    std::vector<sCoefficientWrite> writes = TakeCoefficients();
    // A raw gain touches one crosspoint, so one write is expected and no recompute of the whole
    // input.
    ASSERT_EQ(1u, writes.size());
    EXPECT_EQ(cInputMixerDriver::GainToCoefficient(dB(-6), 0), writes[0].mCoefficient);
    EXPECT_EQ((std::vector<QByteArray>{Level(dB(-6))}), DataOf(TakeInforms(), method));
    // The next recompute of input 9 puts its own gain back.
    Send(cInputMixer::MUTE + 9, Bytes({1}));
    // Input 9's fader was never raised and it is now muted, so its own gain is off and the -6 dB
    // is gone.
    EXPECT_EQ(kOff, Raw(9, left));
}

// ---------------------------------------------------------------- gangs, MIDI and the sender

TEST_F(InputMixerControlsTest, GangMembersFollowAFaderAndAreToldBeforeTheAddressedInput)
{
    Build();
    Gang(0, {1, 3, 5}, true, false, false, false);
    // Created after the gang is linked, so nothing from the linking can end up in its calls.
    cRecordingMIDIManager midi(mMixer, *mStorage);
    ListenToAll();
    Forget();

    Send(cInputMixer::MAIN_GAIN + 3, Word(0x7000));
    const std::vector<sReceivedMessage> informs = TakeInforms();
    std::vector<UWORD> faders;
    for (const sReceivedMessage& message : informs)
    {
        // The 96 methods from MAIN_GAIN on are one fader per input; other informs caused by the
        // move are left out, but the order of the faders is kept.
        if (message.mMethod >= cInputMixer::MAIN_GAIN && message.mMethod < cInputMixer::MAIN_GAIN + 96)
        {
            faders.push_back(message.mMethod);
            EXPECT_EQ(Word(0x7000), message.mData);
        }
    }
    // Members come in gang order with the addressed input last: 1, 5, then 3.
    EXPECT_EQ((std::vector<UWORD>{cInputMixer::MAIN_GAIN + 1, cInputMixer::MAIN_GAIN + 5, cInputMixer::MAIN_GAIN + 3}),
              faders);
    for (int input : {1, 3, 5})
    {
        EXPECT_EQ(UWORDToGain(0x7000), Record(input).mMainGain.mCurrentGain) << input;
    }
    EXPECT_EQ(kOff, Record(2).mMainGain.mCurrentGain);
    // The sender is told of the members, not of its own change.
    EXPECT_TRUE(DataOf(TakeInforms(mSender.get()), cInputMixer::MAIN_GAIN + 3).empty());
    // MIDI hears of the addressed input only, not of the members that followed; 28672 is 0x7000.
    EXPECT_EQ(std::vector<std::string>{"main gain 3 28672"}, midi.mCalls);

    // A mute is not ganged here.
    Send(cInputMixer::MUTE + 3, Bytes({1}));
    EXPECT_TRUE(Record(3).mMute);
    EXPECT_FALSE(Record(1).mMute);
}

TEST_F(InputMixerControlsTest, LinkingAGangBringsTheMembersToTheLeadersMixerSettings)
{
    Build();
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    const int pan = FirstBus(MIX_TYPE_STEREO_AUX_LEFT);
    // The leader, input 10, gets a distinct value for each kind of setting before the link, while
    // inputs 12 and 13 stay untouched, so a match afterwards can only come from the copy made on
    // linking.
    Send(cInputMixer::MAIN_GAIN + 10, Level(dB(-4)));
    Send(cInputMixer::MUTE + 10, Bytes({1}));
    Send(cInputMixer::IMAGE_CONTROL_1 + 10, Word(20));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 10 + aux), Level(dB(-8)));
    Send(UWORD(cInputMixer::AUX_PAN + 56 * 10 + pan), Word(60));
    Send(cInputMixer::DCA_ASSIGN + 24 * 10 + 7, Bytes({1}));
    Send(cInputMixer::MAIN_ON + 10, Bytes({0}));
    // The pair has to exist before the gang is linked: the linking drops right sides and copies to
    // partners according to the pairs it finds.
    PairInputs(12);
    ListenToAll();
    Forget();
    // The right side of a stereo pair is not taken into a gang; member 108 is input 12.
    Gang(2, {10, 13, 108}, true, true, true, true);
    // Input 13 leaves an empty slot in its place, and the later members do not move up.
    EXPECT_EQ(sChannelGang::kEmptySlot, mGanging->GetGang(2)->mMembers[1]);
    // Input 12 is the left of a pair: its partner takes the copies too.
    EXPECT_EQ(dB(-4), Record(12).mMainGain.mCurrentGain);
    EXPECT_EQ(dB(-4), Record(13).mMainGain.mCurrentGain);
    // Input 14 is neither a member nor a partner, so it shows that the copy stops at the pair.
    EXPECT_EQ(kOff, Record(14).mMainGain.mCurrentGain);
    const cMixer::sInputAttributes& member = Record(12);
    EXPECT_TRUE(member.mMute);
    // Positions are kept with 8 fractional bits: 20 is stored as 20 << 8 = 5120, while the message
    // carries the plain 20.
    EXPECT_EQ(20 << 8, member.mImageControl1.mCurrentValue);
    EXPECT_EQ(dB(-8), member.mAuxGain[aux].mCurrentGain);
    EXPECT_EQ(60 << 8, member.mAuxPan[pan].mCurrentValue);
    EXPECT_TRUE(member.mInDCAGroup[7]);
    EXPECT_FALSE(member.mMainOn);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ((std::vector<QByteArray>{Level(dB(-4))}), DataOf(informs, cInputMixer::MAIN_GAIN + 12));
    EXPECT_EQ((std::vector<QByteArray>{Word(20)}), DataOf(informs, cInputMixer::IMAGE_CONTROL_1 + 12));
    EXPECT_EQ(1u, DataOf(informs, UWORD(cInputMixer::DCA_ASSIGN + 24 * 12 + 7)).size());
}

TEST_F(InputMixerControlsTest, AnImageFadeMovesOnlyTheTargetWhileGangMembersJumpToIt)
{
    Build();
    Gang(0, {20, 21}, false, false, true, false);
    ListenToAll();
    Forget();
    // The first word is where the image stands and the second where it goes: 37 is stored as
    // 0x2500 and 10 as 0x0A00. The third word appears in none of the fields checked here, only in
    // the inform that repeats the message.
    Send(cInputMixer::IMAGE_CONTROL_1 + 20, Word(37) + Word(10) + Word(50));
    EXPECT_EQ(0x2500, Record(20).mImageControl1.mCurrentValue);
    EXPECT_EQ(0x0A00, Record(20).mImageControl1.mTargetValue);
    EXPECT_TRUE(mMixer->GetRampPending());
    // Current and target are equal for the member, so it has no movement left to make.
    EXPECT_EQ(0x0A00, Record(21).mImageControl1.mCurrentValue);
    EXPECT_EQ(0x0A00, Record(21).mImageControl1.mTargetValue);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    // The member is told a plain position of one word, whereas the addressed input's inform
    // carries all three words as sent.
    EXPECT_EQ((std::vector<QByteArray>{Word(10)}), DataOf(informs, cInputMixer::IMAGE_CONTROL_1 + 21));
    EXPECT_EQ((std::vector<QByteArray>{Word(37) + Word(10) + Word(50)}),
              DataOf(informs, cInputMixer::IMAGE_CONTROL_1 + 20));
}

TEST_F(InputMixerControlsTest, ASendPanOnABusThatFollowsIsRefusedWithThePanAsItStands)
{
    Build();
    const int bus = FirstBus(MIX_TYPE_STEREO_AUX_LEFT);
    const sChannelStripKey key = mConfiguration.GetChannelStripKeyFromMixNumber(UBYTE(bus));
    // Follow on for that bus.
    QByteArray list;
    // The message carries the whole list, four bytes for each setting in the mixer's own order:
    // strip type, strip number, follow, inverted. Only the row for the chosen bus gets follow = 1.
    for (const sFollowPanSetting& setting : mFollowPan->GetSettings())
    {
        const bool follow = setting.mChannelStripKey.mChannelStripType == key.mChannelStripType &&
                            setting.mChannelStripKey.mChannelStripTypeNumber == key.mChannelStripTypeNumber;
        list += Bytes({setting.mChannelStripKey.mChannelStripType, setting.mChannelStripKey.mChannelStripTypeNumber,
                       follow ? 1 : 0, 0});
    }
    Send(0x1000, list, mFollowPan.get());
    ASSERT_TRUE(mMixer->IsMixNumberFollowPanOn(UBYTE(bus)));
    // With follow on, moving the main image moves the send pan as well: 30 becomes 30 << 8 = 7680
    // on that bus.
    Send(cInputMixer::IMAGE_CONTROL_1 + 6, Word(30));
    EXPECT_EQ(30 << 8, Record(6).mAuxPan[bus].mCurrentValue);

    ListenToAll();
    Forget();
    const UWORD method = UWORD(cInputMixer::AUX_PAN + 56 * 6 + bus);
    Send(method, Word(70));
    EXPECT_EQ(30 << 8, Record(6).mAuxPan[bus].mCurrentValue);
    EXPECT_EQ((std::vector<QByteArray>{Word(30)}), DataOf(TakeInforms(), method));
    // An accepted change is not echoed to its sender, but a refused one is answered to it too,
    // because the 70 it sent is not the value that stands.
    EXPECT_EQ((std::vector<QByteArray>{Word(30)}), DataOf(TakeInforms(mSender.get()), method));

    // Inverted, the send pan mirrors the main pan.
    for (int i = 0; i < list.size(); i += 4)
    {
        // Copying the follow byte into the inverted byte inverts just the row that follows and
        // leaves the others at 0.
        list[i + 3] = list[i + 2];
    }
    Send(0x1000, list, mFollowPan.get());
    // Positions run from 0 to 74, so the mirror of 30 is 74 - 30 = 44, and the centre 37 maps onto
    // itself.
    EXPECT_EQ((74 - 30) << 8, Record(6).mAuxPan[bus].mCurrentValue);
}

TEST_F(InputMixerControlsTest, ASwitchForEveryInputTellsOnlyTheInputsItChanged)
{
    Build();
    PairInputs(2);
    const UWORD bus = 5;
    // Input 7 is switched on beforehand, so the switch for every input finds nothing to change
    // there.
    Send(UWORD(cInputMixer::GROUP_ON + 56 * 7 + bus), Bytes({1}));
    ListenToAll();
    Forget();
    Send(UWORD(cInputMixer::ALL_GROUP_ON + bus), Bytes({1}));
    const std::vector<sReceivedMessage> informs = TakeInforms();
    for (int input = 0; input < 96; ++input)
    {
        EXPECT_TRUE(Record(input).mGroupOn[bus]) << input;
        // Input 7 was on already, and input 3 is the right side of the pair at 2, which is told
        // through its left. Both must still end up on, but only the other 94 inputs get an inform
        // of their own.
        const size_t expected = input == 7 || input == 3 ? 0 : 1;
        EXPECT_EQ(expected, DataOf(informs, UWORD(cInputMixer::GROUP_ON + 56 * input + bus)).size()) << input;
    }
    EXPECT_EQ(1u, DataOf(informs, UWORD(cInputMixer::ALL_GROUP_ON + bus)).size());
}

TEST_F(InputMixerControlsTest, TheMIDIManagerHearsOfEachSettingItFollowsButNotOfItsOwn)
{
    Build();
    PairInputs(8);
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    cRecordingMIDIManager midi(mMixer, *mStorage);
    ListenToAll();
    Forget();
    Send(cInputMixer::MUTE + 2, Bytes({1}));
    Send(cInputMixer::MAIN_ON + 2, Bytes({0}));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 2 + aux), Word(0x8000));
    Send(cInputMixer::DCA_ASSIGN + 24 * 2 + 6, Bytes({1}));
    // Matrix sends are addressed to the proxy, yet MIDI hears of them through the same sender as
    // aux sends; only the bus number tells them apart.
    Send(cInputToMatrixProxy::MATRIX_GAIN + 56 * 2 + FirstBus(MIX_TYPE_MONO_MATRIX), Word(0x7F00),
         mMixer->GetMatrixProxy());
    EXPECT_EQ(
        (std::vector<std::string>{
            "mute 2 1", "main on 2 0", cRecordingMIDIManager::Call("send gain", 2, aux * 0x10000 + 0x8000), "DCA 2 13",
            cRecordingMIDIManager::Call("send gain", 2, FirstBus(MIX_TYPE_MONO_MATRIX) * 0x10000 + 0x7F00)}),
        midi.mCalls);
    // Emptied so that the check at the end sees only what the MIDI-side setters cause, which has
    // to be nothing.
    midi.mCalls.clear();
    TakeInforms();

    // From MIDI: either side of a pair stands for its left input; the parameter is told, MIDI is not.
    mMixer->MIDISetMainGain(9, 0x7800);
    mMixer->MIDISetMainMute(9, true);
    mMixer->MIDISetAuxGain(9, UBYTE(aux), 0x8100);
    // The group comes first and the input second. Unlike the three calls above, membership is not
    // redirected to the left: input 9 joins DCA 3 and input 8 does not, and the inform goes out at
    // 24 * 9 + 3 = 219.
    mMixer->MIDISetDCAGroupAssign(3, 9, true);
    EXPECT_EQ(UWORDToGain(0x7800), Record(8).mMainGain.mCurrentGain);
    EXPECT_EQ(UWORDToGain(0x7800), Record(9).mMainGain.mCurrentGain);
    EXPECT_TRUE(Record(8).mMute);
    EXPECT_EQ(UWORDToGain(0x8100), Record(8).mAuxGain[aux].mCurrentGain);
    EXPECT_TRUE(Record(9).mInDCAGroup[3]);
    EXPECT_FALSE(Record(8).mInDCAGroup[3]);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ((std::vector<QByteArray>{Word(0x7800)}), DataOf(informs, cInputMixer::MAIN_GAIN + 8));
    EXPECT_EQ((std::vector<QByteArray>{Word(0x8100)}), DataOf(informs, UWORD(cInputMixer::AUX_GAIN + 56 * 8 + aux)));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::DCA_ASSIGN + 24 * 9 + 3));
    EXPECT_TRUE(midi.mCalls.empty());
    // Changes coming from MIDI are marked in the change record like those made by message.
    EXPECT_TRUE(mMixer->GetChangeRecord(8).IsSet(sInputSceneSafeRecallFilterBase::LEVEL));
}

// ---------------------------------------------------------------- matrix sends

TEST_F(InputMixerControlsTest, MatrixSendsGoThroughTheProxyWithTheirGangs)
{
    Build();
    // Fader and mute are not ganged, only pans and routing. Input 31 therefore follows the sends
    // of input 30 while its own fader stays down.
    Gang(1, {30, 31}, false, false, true, true);
    ListenToAll();
    Forget();
    const cInputToMatrixProxy* proxy = mMixer->GetMatrixProxy();
    const int mono = FirstBus(MIX_TYPE_MONO_MATRIX);
    const int stereo = FirstBus(MIX_TYPE_STEREO_MATRIX_LEFT);
    Send(cInputMixer::MAIN_GAIN + 30, Level(0));
    Send(UWORD(cInputToMatrixProxy::MATRIX_GAIN + 56 * 30 + mono), Level(dB(-3)), proxy);
    Send(UWORD(cInputToMatrixProxy::MATRIX_PRE + 56 * 30 + mono), Bytes({1}), proxy);
    Send(UWORD(cInputToMatrixProxy::MATRIX_ON + 56 * 30 + stereo), Bytes({0}), proxy);
    Send(UWORD(cInputToMatrixProxy::MATRIX_PAN + 56 * 30 + stereo), Word(10), proxy);
    // Input 30's fader is at 0 dB, so its send level arrives unchanged.
    EXPECT_EQ(dB(-3), Raw(30, mono));
    for (int input : {30, 31})
    {
        SCOPED_TRACE(input);
        EXPECT_EQ(dB(-3), Record(input).mMatrixGain[mono].mCurrentGain);
        EXPECT_TRUE(Record(input).mMatrixPre[mono]);
        EXPECT_FALSE(Record(input).mMatrixOn[stereo]);
        // Switching the left bus of a stereo matrix switches the right one too, though only the
        // left was addressed.
        EXPECT_FALSE(Record(input).mMatrixOn[stereo + 1]);
        EXPECT_EQ(10 << 8, Record(input).mMatrixPan[stereo].mCurrentValue);
    }
    // Pre-fader, input 31 sends with its fader down.
    EXPECT_EQ(dB(-3), Raw(31, mono));
    // Keeps only informs sent by the proxy, because method numbers mean something only together
    // with the object that sent them.
    const std::vector<sReceivedMessage> informs = From(TakeInforms(), *proxy);
    EXPECT_EQ((std::vector<QByteArray>{Level(dB(-3))}),
              DataOf(informs, UWORD(cInputToMatrixProxy::MATRIX_GAIN + 56 * 31 + mono)));
    EXPECT_EQ((std::vector<QByteArray>{Word(10)}),
              DataOf(informs, UWORD(cInputToMatrixProxy::MATRIX_PAN + 56 * 31 + stereo)));
    EXPECT_EQ(1u, DataOf(informs, UWORD(cInputToMatrixProxy::MATRIX_PAN + 56 * 30 + stereo)).size());
    // Stereo and mono sends are marked by bus within their own range of flags, and the change to
    // the ganged input 31 is marked as well as the one to input 30.
    EXPECT_TRUE(mMixer->GetChangeRecord(30).IsSet(sInputSceneSafeRecallFilterBase::MATRIX_PAN + stereo));
    EXPECT_TRUE(mMixer->GetChangeRecord(31).IsSet(sInputSceneSafeRecallFilterBase::MATRIX_LEVEL + mono));
}

// ---------------------------------------------------------------- PAFL, AFL and solo in place

TEST_F(InputMixerControlsTest, APAFLAsksTheDCAObjectToCancelFirstAndTheMonitorsFollowTheListenedInput)
{
    Build();
    // Set only now because the mixer does not exist before Build.
    mWatchedDCA->mWatched = mMixer;
    // Gives input 3 a wedge and no in-ear flag, so that the monitor call can be traced to the
    // newly listened input: "wedge" and "-".
    Send(cInputMixer::WEDGE_ON + 3, Bytes({1}));
    Send(cInputMixer::PAFL + 2 * 1, Bytes({1}));
    ListenToAll();
    Forget();
    // Drops the calls caused by listening to input 1, leaving those of the next message alone.
    mWatchedDCA->mCalls.clear();
    Send(cInputMixer::PAFL + 2 * 3, Bytes({1}));
    // The cancel must come while input 3 is still off. If the mixer set the listen first, the
    // cancel would clear the new selection along with the old one.
    EXPECT_EQ((std::vector<std::string>{"cancel 0 stash before", "monitors wedge -"}), mWatchedDCA->mCalls);
    EXPECT_TRUE(Record(3).mPAFL[0]);
    // Selections do not add up on the bus: the earlier one is cleared.
    EXPECT_FALSE(Record(1).mPAFL[0]);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ((std::vector<QByteArray>{Bytes({0})}), DataOf(informs, cInputMixer::PAFL + 2 * 1));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::PAFL + 2 * 3));
    // The twin parameter carries the same state under a second method and has to be told together
    // with the first.
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::PAFL_TWIN + 2 * 3));
    EXPECT_TRUE(DataOf(TakeInforms(mSender.get()), cInputMixer::PAFL + 2 * 3).empty());
    EXPECT_TRUE(mDCA->GetInputSidePAFLActive(0));
    EXPECT_EQ(0, Raw(3, FirstBus(MIX_TYPE_PAFL_LEFT)));
    EXPECT_EQ(kOff, Raw(1, FirstBus(MIX_TYPE_PAFL_LEFT)));

    // A bus the configuration does not have is refused, and the state as it stands is told.
    Forget();
    // PAFL methods are numbered two to an input, one for each listen bus, so 2 * 3 + 1 is bus 1 of
    // input 3.
    Send(cInputMixer::PAFL + 2 * 3 + 1, Bytes({1}));
    EXPECT_FALSE(Record(3).mPAFL[1]);
    EXPECT_EQ((std::vector<QByteArray>{Bytes({0})}), DataOf(TakeInforms(), cInputMixer::PAFL + 2 * 3 + 1));
}

TEST_F(InputMixerControlsTest, TheFirstSoloInPlaceSilencesTheOthersAndTheLastReleaseClearsEveryListen)
{
    Build();
    // All three faders are raised first; otherwise input 9's total gain would be off even without
    // solo in place.
    for (int input : {2, 7, 9})
    {
        Send(UWORD(cInputMixer::MAIN_GAIN + input), Level(0));
    }
    Send(cInputMixer::SIP_SAFE + 2, Bytes({1}));
    // Arming has to come before the listen: only in the armed state does a listen turn into a
    // solo.
    SoloInPlace(SOLO_IN_PLACE_ARMED);
    ListenToAll();
    Forget();
    Send(cInputMixer::PAFL + 2 * 7, Bytes({1}));
    EXPECT_EQ(SOLO_IN_PLACE_ACTIVE, mDCA->GetSoloInPlaceState());
    EXPECT_EQ(0, Record(7).mTotalGain);
    // Input 2 carries the safe flag, so it stays audible and is itself told as listening, although
    // only input 7 was pressed.
    EXPECT_EQ(0, Record(2).mTotalGain);
    EXPECT_EQ(kOff, Record(9).mTotalGain);
    std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::MUTED_BY_DCA_OR_SIP + 9));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({0})}), DataOf(informs, cInputMixer::MUTED_BY_DCA_OR_SIP + 2));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::PAFL + 2 * 2));
    EXPECT_TRUE(mMixer->GetGlobalSIPActive());

    Send(cInputMixer::PAFL + 2 * 7, Bytes({0}));
    // The last release goes back to armed, not to off, so the next listen would solo again.
    EXPECT_EQ(SOLO_IN_PLACE_ARMED, mDCA->GetSoloInPlaceState());
    for (int input : {2, 7, 9})
    {
        // Input 2 was switched on by the solo and never pressed, so it has to be cleared here as
        // well, or its listen would outlive the solo.
        EXPECT_FALSE(Record(input).mPAFL[0]) << input;
        EXPECT_EQ(0, Record(input).mTotalGain) << input;
    }
    informs = TakeInforms();
    EXPECT_EQ((std::vector<QByteArray>{Bytes({0})}), DataOf(informs, cInputMixer::PAFL + 2 * 2));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({0})}), DataOf(informs, cInputMixer::MUTED_BY_DCA_OR_SIP + 9));
}

TEST_F(InputMixerControlsTest, ASafeFlagSetDuringSoloInPlaceSolosThatInput)
{
    Build();
    Send(cInputMixer::MAIN_GAIN + 5, Level(0));
    Send(cInputMixer::MAIN_GAIN + 6, Level(0));
    SoloInPlace(SOLO_IN_PLACE_ARMED);
    // The solo of input 6 silences input 5, which has no safe flag yet.
    Send(cInputMixer::PAFL + 2 * 6, Bytes({1}));
    EXPECT_EQ(kOff, Record(5).mTotalGain);
    // Clearing the flag must not solo the input; only the setting of it that follows does, and
    // that brings input 5 back from off to 0 dB.
    Send(cInputMixer::SIP_SAFE + 5, Bytes({0}));
    EXPECT_FALSE(Record(5).mPAFL[0]);
    Send(cInputMixer::SIP_SAFE + 5, Bytes({1}));
    EXPECT_TRUE(Record(5).mPAFL[0]);
    EXPECT_EQ(0, Record(5).mTotalGain);
}

TEST_F(InputMixerControlsTest, AnAFLTrimWaitsForAFLAndAMutedListenBusFeedsNothing)
{
    Build();
    const int left = FirstBus(MIX_TYPE_PAFL_LEFT);
    Send(cInputMixer::MAIN_GAIN + 4, Level(0));
    Send(cInputMixer::PAFL + 2 * 4, Bytes({1}));
    // The trim is stored but has no effect while AFL is off, so the listen gain stays at 0.
    mMixer->SetAFLTrim(dB(-5), 0);
    EXPECT_EQ(0, Raw(4, left));
    mMixer->SetAFLMode(true, 0);
    // Switching AFL on applies the stored trim, with a further 1024 taken off in raw gain units.
    EXPECT_EQ(dB(-5) - 1024, Raw(4, left));

    // AFL goes off before the mute, so that unmuting has to return both sides to a plain 0 without
    // the trim.
    mMixer->SetAFLMode(false, 0);
    mMixer->MutePAFLBuss(true, 0);
    EXPECT_TRUE(mMixer->GetPAFLBusMuted(0));
    EXPECT_EQ(kOff, Raw(4, left));
    EXPECT_EQ(kOff, Raw(4, left + 1));
    mMixer->MutePAFLBuss(false, 0);
    EXPECT_EQ(0, Raw(4, left));
    EXPECT_EQ(0, Raw(4, left + 1));
}

TEST_F(InputMixerControlsTest, ADCAListenReachesItsMembersAndCancellingClearsEveryListen)
{
    Build();
    const int left = FirstBus(MIX_TYPE_PAFL_LEFT);
    Send(cInputMixer::DCA_ASSIGN + 24 * 11 + 2, Bytes({1}));
    mMixer->SetDCAGroupPAFLState(2, 0, true);
    // Input 11 counts as listened to through its group, without having its own listen switched on.
    EXPECT_TRUE(mMixer->IsPAFLActive(11, 0));
    EXPECT_TRUE(mMixer->GetGlobalPAFLActive(0));
    EXPECT_EQ(0, Raw(11, left));
    Send(cInputMixer::PAFL + 2 * 12, Bytes({1}));
    // Switching a listen on cleared the DCA's.
    EXPECT_FALSE(mMixer->GetDCAPAFL(2, 0));
    EXPECT_EQ(kOff, Raw(11, left));
    ListenToAll();
    Forget();
    mMixer->CancelPAFLs(0, true, false);
    EXPECT_FALSE(Record(12).mPAFL[0]);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    // With force, every input's listen is told off and its listen gains written off.
    EXPECT_EQ(96u, CountIn(informs, cInputMixer::PAFL, 192));
    EXPECT_EQ(2u * 96, TakeCoefficients().size());
}

TEST_F(InputMixerControlsTest, ADCAMembershipOfAPairRecomputesBothAndTellsBothMutedIndicators)
{
    Build();
    PairInputs(40);
    Send(cInputMixer::MAIN_GAIN + 40, Level(0));
    // Gain and mute are set while the group has no members, so the pair has to pick both up at the
    // moment it joins.
    mMixer->SetDCAGroupGain(9, dB(-2));
    mMixer->SetDCAGroupMute(9, true);
    ListenToAll();
    Forget();
    Send(cInputMixer::DCA_ASSIGN + 24 * 40 + 9, Bytes({1}));
    // Only the left side was addressed; the message form takes the partner along, unlike the MIDI
    // setter.
    EXPECT_TRUE(Record(41).mInDCAGroup[9]);
    EXPECT_TRUE(mMixer->IsChannelMutedByDCAOrSIP(41));
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::MUTED_BY_DCA_OR_SIP + 40));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::MUTED_BY_DCA_OR_SIP + 41));
    EXPECT_EQ(kOff, Raw(40, FirstBus(MIX_TYPE_MAIN_L)));
    mMixer->SetDCAGroupMute(9, false);
    // With the mute gone the group's level shows: a fader of 0 dB plus a group gain of -2 dB gives
    // -2 dB.
    EXPECT_EQ(dB(-2), Raw(40, FirstBus(MIX_TYPE_MAIN_L)));
    EXPECT_TRUE(mMixer->AreAnyInputsInDCAGroup(9));
    EXPECT_FALSE(mMixer->AreAnyInputsInDCAGroup(10));
}

// ---------------------------------------------------------------- what is refused

TEST_F(InputMixerControlsTest, DropsAMessageWhosePayloadIsShortOrWhosePositionIsBeyondTheLast)
{
    Build();
    const cInputToMatrixProxy* proxy = mMixer->GetMatrixProxy();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        bool mToProxy;
        const char* mTrace;
    };
    // Positions end at 74, so 75 is the first one refused, and in a fade the target is checked
    // too, as with 0 to 200. Pan payloads hold one word or three: the matrix pan case with two
    // whole words still counts as short. Offsets are chosen so that the addressed cases hit input
    // 5, such as PAFL + 10 for its bus 0.
    const sCase cases[] = {
        {cInputMixer::RAW_GAIN + 5, Bytes({0x80}), false, "Short message"},
        {cInputMixer::MAIN_GAIN + 5, Bytes({0x80}), false, "Short message"},
        {cInputMixer::MAIN_ON + 5, QByteArray(), false, "Short message"},
        {cInputMixer::MUTE + 5, QByteArray(), false, "Short message"},
        {cInputMixer::IMAGE_CONTROL_1 + 5, Word(75), false, "position 75"},
        {cInputMixer::IMAGE_CONTROL_1 + 5, Word(37) + Bytes({5}), false, "Short message"},
        {cInputMixer::IMAGE_CONTROL_2 + 5, Word(0) + Word(200) + Word(4), false, "position 200"},
        {cInputMixer::LCR_MODE + 5, QByteArray(), false, "Short message"},
        {cInputMixer::DIVERGENCE + 5, Word(300), false, "position 300"},
        {cInputMixer::LFE_SEND + 5, Bytes({1}), false, "Short message"},
        {cInputMixer::NON_LFE_LEVEL + 5, QByteArray(), false, "Short message"},
        {cInputMixer::PAFL + 10, QByteArray(), false, "Short message"},
        {cInputMixer::GROUP_ON + 56 * 5, QByteArray(), false, "Short message"},
        {cInputMixer::AUX_GAIN + 56 * 5 + 8, Bytes({0x80}), false, "Short message"},
        {cInputMixer::AUX_PAN + 56 * 5 + 14, Word(99), false, "position 99"},
        {cInputMixer::DCA_ASSIGN + 24 * 5, QByteArray(), false, "Short message"},
        {cInputMixer::WEDGE_ON + 5, QByteArray(), false, "Short message"},
        {cInputMixer::ALL_AUX_ON + 8, QByteArray(), false, "Short message"},
        {cInputMixer::AMM_ASSIGN + 5, QByteArray(), false, "Short message"},
        {cInputMixer::SIP_SAFE + 5, QByteArray(), false, "Short message"},
        {M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(), false, "tracking switch needs 1 byte"},
        {cInputMixer::M_SET_SIP_STATUS, Bytes({1, 0, 0}), false, "solo-in-place status needs 97 bytes"},
        {cInputToMatrixProxy::MATRIX_ON + 56 * 5, QByteArray(), true, "Short message"},
        {cInputToMatrixProxy::MATRIX_GAIN + 56 * 5, Bytes({1}), true, "Short message"},
        {cInputToMatrixProxy::MATRIX_PAN + 56 * 5 + 30, Word(80), true, "position 80"},
        {cInputToMatrixProxy::MATRIX_PAN + 56 * 5 + 30, Word(1) + Word(2), true, "Short message"},
    };
    ListenToAll();
    // Taken by value: a reference would change together with the record, and the comparison at the
    // end would pass whatever happened.
    const cMixer::sInputAttributes before = Record(5);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        Forget();
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData, c.mToProxy ? proxy : nullptr); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        // A dropped message is not answered either, so no listener hears a value that was never
        // set.
        EXPECT_TRUE(TakeInforms().empty());
        EXPECT_TRUE(TakeCoefficients().empty());
    }
    // Compared byte for byte over the whole record, which also covers fields that none of the
    // cases names.
    EXPECT_EQ(0, std::memcmp(&before, &Record(5), sizeof(before)));
}

TEST_F(InputMixerControlsTest, RefusesChannelsBusesDCAsAndPAFLBusesBeyondItsOwn)
{
    Build();
    struct sCase
    {
        const char* mName;
        std::function<void()> mCall;
        const char* mTrace;
    };
    // Most cases use the first number past the end: channel 96, bus 56, DCA 24, gang 16 and solo
    // bus 2. The calls go straight to the mixer, driver, ganging and DCA objects, so each has to
    // check its own arguments. Nothing runs while the table is built; the lambdas are called one
    // by one inside CaptureErrors.
    const sCase cases[] = {
        {"main level", [&] { mMixer->SetMainGain(96, 0); }, "for channel 96"},
        {"group", [&] { mMixer->SetGroupSwitch(3, 56, true); }, "for bus 56"},
        {"DCA level", [&] { mMixer->SetDCAGroupGain(24, 0); }, "for DCA 24"},
        {"DCA membership", [&] { mMixer->SetDCAGroupAssign(30, 3, true); }, "for DCA 30"},
        {"AFL trim", [&] { mMixer->SetAFLTrim(0, 5); }, "for PAFL bus 5"},
        {"MIDI send", [&] { mMixer->MIDISetAuxGain(3, 200, 0x8000); }, "for bus 200"},
        {"MIDI fader", [&] { mMixer->MIDISetMainGain(150, 0x8000); }, "for channel 150"},
        {"gang copy", [&] { mMixer->SyncMainGain(3, 99); }, "to input 99 refused"},
        {"source point", [&] { mDriver->SetSendSourcePoint(60, INPUT_MIX_SEND_SOURCE_1); }, "for bus 60"},
        {"listen tap", [&] { mDriver->SetAMMInputStatus(96, true); }, "of input 96"},
        {"coefficient", [&] { mDriver->SetMatrixGain(3, 56, 0, 0); }, "bus 56 refused"},
        {"gang number", [&] { EXPECT_EQ(nullptr, mGanging->GetGang(16)); }, "GangNumber - out-of-bounds"},
        {"solo bus", [&] { mDCA->SetSoloInPlacePAFLNumber(MakeMessage(0, 0, 0, 0x10B3, Word(2))); }, "number 2"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Forget();
        const std::string errors = CaptureErrors(c.mCall);
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_TRUE(TakeCoefficients().empty());
    }
    // The refused number 2 must not have been stored, so the solo bus is still 0.
    EXPECT_EQ(0, mDCA->GetSoloInPlacePAFLNumber());
}
