/*
 * Drives a mix mixer through the messages a remote client would send and checks what comes of
 * them. A test puts the mixer in a known state, registers listeners, drops whatever was captured
 * so far, then sends the message under test. The outcome is read in up to three places: the stored
 * record of a mix, the informs sent to listeners, and the coefficients or raw send gains. Captured
 * traffic builds up in the fixture, so the order of listening, forgetting and sending decides what
 * a check sees. Two parameterised suites run one test body over a table of switches and a table of
 * malformed messages.
 */
#include "tests/StageBox/Core/MixMixerTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace nMixMixerTest
{
namespace
{
// Records what the mix mixer tells the MIDI side.
class cRecordingMIDIManager : public cStageBoxMIDIManager
{
public:
    // Only the mixer and the storage are real here; the other collaborators are null, so this
    // object suits tests that need nothing but the recorded calls.
    cRecordingMIDIManager(cMixMixer* mixer, cNonVolatileStorageManager& storage)
        : cStageBoxMIDIManager(cStageBoxMIDIManager::kName, nullptr, mixer, nullptr, nullptr, nullptr, nullptr,
                               nullptr, storage)
    {
    }
    void SendMixMainGain(UBYTE mix, UWORD level) override { mMainGains.push_back({mix, level}); }
    // Pairs of mix and level in the order of the calls. The level is the unsigned form that
    // GainToUWORD yields, not the signed gain held in a record.
    std::vector<std::pair<int, int>> mMainGains;
};

class MixMixerControlsTest : public cMixMixerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since Build works on what it creates. Group
        // numbers used in the tests, such as 0 to 3 as mono and 4 as the left of a stereo pair,
        // hold for this LR configuration only.
        cMixMixerFixture::SetUp();
        Build(nInputMixerTest::LRConfiguration().mConfiguration);
    }
    void SetLevel(int mix, SWORD gain) { Send(UWORD(cMixMixer::MAIN_GAIN + mix), Level(gain)); }
    void Switch(UWORD method, bool on) { Send(method, Bytes({on ? 1 : 0})); }
    // The long form of a pan message: three words giving start, target and ramp length in frames.
    // The short form is a single word and sets the position at once.
    static QByteArray Pan3(int start, int target, int frames)
    {
        return Word(UWORD(start)) + Word(UWORD(target)) + Word(UWORD(frames));
    }
    // Goes to the DCA object rather than the mixer, because the solo-in-place state is held there
    // and the mixer's listens only act on it.
    void SetSoloInPlace(eSoloInPlaceState state)
    {
        cJVNetMessage message = MakeMessage(kLocalConnection, 0, 0, 0x10B2, Bytes({state}));
        mDCA->SetSoloInPlaceState(message);
    }
    // Steps ticks until the ramps end, at most limit ticks; returns the ticks used.
    int RunRamps(int limit = 4000)
    {
        // The limit keeps a ramp that never ends from hanging the run. A return value equal to the
        // limit does not tell whether the ramp finished, so callers check GetRampPending
        // afterwards.
        int ticks = 0;
        while (mMixer->GetRampPending() && ticks < limit)
        {
            mMixer->ActionTick();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(MixMixerControlsTest, MasterLevelEqualToTheCurrentOneWritesNothing)
{
    SetLevel(0, dB(-5));
    ListenTo(cMixMixer::MAIN_GAIN + 0);
    // The SetLevel above was a real change, so the change record must be clean again before the
    // same level is repeated; otherwise the LEVEL check below would see the mark of the first one.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    Forget();
    Deliver(kLocalConnection, mSender->GetHandle(), mMixer->GetHandle(), cMixMixer::MAIN_GAIN + 0, Level(dB(-5)));
    EXPECT_TRUE(SendCoefficients().empty());
    EXPECT_TRUE(OutputCoefficients().empty());
    EXPECT_FALSE(mMixer->GetChangeRecord(0).IsSet(sMixSceneSafeRecallFilter::LEVEL));
    // The dispatcher still passes the message on.
    EXPECT_EQ(DataOf(TakeInforms(), cMixMixer::MAIN_GAIN + 0).size(), 1u);
}

// Which buses a switch addressed to one bus changes.
struct sPairCase
{
    // Also becomes the suffix of the test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* mName;
    UWORD mBase;
    // A function rather than a number, because the table is built before any fixture exists and
    // the first stereo aux is known only once a mixer has been configured.
    std::function<int(const cMixMixer&)> mMix;
    bool mPartnerFollows;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the bytes of the struct.
void PrintTo(const sPairCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class MixMixerPairCases : public MixMixerControlsTest, public ::testing::WithParamInterface<sPairCase>
{
};

TEST_P(MixMixerPairCases, SwitchOnTheLeftSetsThePairAndOnTheRightOnlyThatSide)
{
    const sPairCase& c = GetParam();
    const int mix = c.mMix(*mMixer);
    Switch(UWORD(c.mBase + mix), true);
    // Picks the record field that belongs to the switch. Any base other than MUTE reads mMainOn,
    // so a case for a third kind of switch needs its own branch here.
    const auto field = [&c](const cMixMixer::sMixAttributes& r) {
        return c.mBase == cMixMixer::MUTE ? r.mMute : r.mMainOn;
    };
    EXPECT_TRUE(field(Record(mix)));
    EXPECT_EQ(field(Record(mix + 1)), c.mPartnerFollows);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, MixMixerPairCases,
    ::testing::Values(
        sPairCase{"MuteLeftOfStereoAux", cMixMixer::MUTE, [](const cMixMixer& m) { return int(m.GetFirstStereoAux()); },
                  true},
        sPairCase{"MuteRightOfStereoAux", cMixMixer::MUTE,
                  [](const cMixMixer& m) { return m.GetFirstStereoAux() + 1; }, false},
        sPairCase{"MainOnStereoGroupLeft", cMixMixer::MAIN_ON, [](const cMixMixer&) { return 4; }, true},
        sPairCase{"MainOnMonoGroup", cMixMixer::MAIN_ON, [](const cMixMixer&) { return 0; }, false}),
    [](const ::testing::TestParamInfo<sPairCase>& info) { return std::string(info.param.mName); });

TEST_F(MixMixerControlsTest, GangedFaderMovesEveryOtherMemberAndTellsTheirLevels)
{
    // Groups 0, 2 and 3 are ganged while 1 is left out, so that a move reaching every group would
    // be told apart from one reaching the members.
    sChannelGang gang;
    gang.mChannelStripType = MONO_GROUP_CHANNEL;
    gang.mMembers[0] = 0;
    gang.mMembers[1] = 2;
    gang.mMembers[2] = 3;
    gang.mAttributes.gangedMainGain = true;
    ASSERT_TRUE(mGanging->NewChannelGang(0, gang));
    // Created after the gang and before the fader move, so the list can hold only calls made from
    // here on and the exact comparison at the end stays valid.
    auto midi = std::make_unique<cRecordingMIDIManager>(mMixer, *mStorage);
    ListenTo(cMixMixer::MAIN_GAIN + 2);
    ListenTo(cMixMixer::MAIN_GAIN + 3);
    ListenTo(cMixMixer::MAIN_GAIN + 1);
    SetLevel(0, dB(-8));
    EXPECT_EQ(Record(2).mMainGain.mCurrentGain, dB(-8));
    EXPECT_EQ(Record(3).mMainGain.mCurrentGain, dB(-8));
    EXPECT_EQ(Record(1).mMainGain.mCurrentGain, kOff);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cMixMixer::MAIN_GAIN + 2), std::vector<QByteArray>{Level(dB(-8))});
    EXPECT_EQ(DataOf(informs, cMixMixer::MAIN_GAIN + 3), std::vector<QByteArray>{Level(dB(-8))});
    EXPECT_TRUE(DataOf(informs, cMixMixer::MAIN_GAIN + 1).empty());
    // The MIDI side hears of the moved mix only.
    EXPECT_EQ(midi->mMainGains, (std::vector<std::pair<int, int>>{{0, GainToUWORD(dB(-8))}}));
}

TEST_F(MixMixerControlsTest, PanWithFramesRampsAndWithoutJumps)
{
    const int aux = mMixer->GetFirstStereoAux();
    // With the group's level and its send both at 0 dB, the raw gains below show the effect of the
    // pan alone.
    SetLevel(0, 0);
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), Level(0));
    Send(SendMethod(cMixMixer::AUX_PAN, 0, aux), Pan3(37, 74, 10));
    // Positions run from 0 to 74 and are stored times 256, leaving the low byte for steps within a
    // ramp: 74 gives 0x4A00 and 37 gives 0x2500. Until the first tick the current value stays at
    // the start while the target is already set.
    EXPECT_EQ(Record(0).mAuxPan[aux].mTargetValue, 0x4A00);
    EXPECT_EQ(Record(0).mAuxPan[aux].mCurrentValue, 0x2500);
    EXPECT_TRUE(mMixer->GetRampPending());
    EXPECT_GT(RunRamps(), 0);
    EXPECT_FALSE(mMixer->GetRampPending());
    EXPECT_EQ(Record(0).mAuxPan[aux].mCurrentValue, 0x4A00);
    EXPECT_EQ(Raw(0, aux), kOff);
    EXPECT_EQ(Raw(0, aux + 1), 0);

    // Zero frames means no ramp: the position is 0 as soon as the message is handled, and the left
    // side is back at full gain without a tick.
    Send(SendMethod(cMixMixer::AUX_PAN, 0, aux), Pan3(74, 0, 0));
    EXPECT_EQ(Record(0).mAuxPan[aux].mCurrentValue, 0);
    EXPECT_FALSE(mMixer->GetRampPending());
    EXPECT_EQ(Raw(0, aux), 0);
}

TEST_F(MixMixerControlsTest, FollowedSendPanRefusesAChangeAndTellsItsPosition)
{
    const int aux = mMixer->GetFirstStereoAux();
    // Each follow setting takes four bytes, and the last one selects mirroring; 0 here makes the
    // send take the image position as it is.
    Deliver(kLocalConnection, mSender->GetHandle(), mFollowPan->GetHandle(), cFollowPanSettings::kSettingsParameter,
            Bytes({STEREO_AUX_CHANNEL, 0, 1, 0}));
    ASSERT_TRUE(mMixer->IsMixNumberFollowPanOn(0, UBYTE(aux)));
    Send(cMixMixer::IMAGE_CONTROL_1 + 0, Word(10));
    EXPECT_EQ(Record(0).mAuxPan[aux].mCurrentValue, 10 << 8);
    const UWORD pan = SendMethod(cMixMixer::AUX_PAN, 0, aux);
    ListenTo(pan);
    // Registers the sender itself for this pan, so that it also hears the answer. The replies are
    // then emptied, leaving only the response to the refused change for the final check.
    mMixer->AddObjectToInformList(kLocalConnection, mSender->GetHandle(), pan, pan, 0, 0, false);
    TakeReplies();
    Send(pan, Word(60));
    EXPECT_EQ(Record(0).mAuxPan[aux].mCurrentValue, 10 << 8);
    EXPECT_EQ(DataOf(TakeInforms(), pan), std::vector<QByteArray>{Word(10)});
    // The sender too is told where the send stays.
    EXPECT_EQ(DataOf(Parameters(TakeReplies()), pan), std::vector<QByteArray>{Word(10)});
}

TEST_F(MixMixerControlsTest, FollowingSendsMirrorWhenInvertedAndOnlyStereoSendsFollow)
{
    const int aux = mMixer->GetFirstStereoAux();
    const int matrix = mMixer->GetFirstMonoMatrix() + 2;
    // Three settings in one message: a mirrored stereo aux, a plain stereo matrix and a mono aux.
    // The mono aux has no pan that could follow and accounts for the single traced error.
    Deliver(kLocalConnection, mSender->GetHandle(), mFollowPan->GetHandle(), cFollowPanSettings::kSettingsParameter,
            Bytes({STEREO_AUX_CHANNEL, 0, 1, 1, STEREO_MATRIX_CHANNEL, 0, 1, 0, MONO_AUX_CHANNEL, 0, 1, 0}));
    Forget();
    Send(cMixMixer::IMAGE_CONTROL_1 + 0, Word(10));
    // Mirroring reflects the position about the centre, 37: an image at 10 puts the send at 74 -
    // 10 = 64, stored as 64 * 256.
    EXPECT_EQ(Record(0).mAuxPan[aux].mCurrentValue, (74 - 10) << 8);
    EXPECT_EQ(Record(0).mMatrixPan[matrix].mCurrentValue, 10 << 8);
    EXPECT_EQ(mErrors.Count("Unexpected mix type"), 1);
    // A matrix bus has no image to follow.
    Send(UWORD(cMixMixer::IMAGE_CONTROL_1 + mMixer->GetFirstMonoMatrix()), Word(10));
    // 37 is the centre position, so the matrix's own send has stayed where it was instead of
    // moving to 10.
    EXPECT_EQ(Record(mMixer->GetFirstMonoMatrix()).mMatrixPan[matrix].mCurrentValue, 37 << 8);
}

TEST_F(MixMixerControlsTest, GroupListenStashesOutputListensAndGivesThemBack)
{
    const int aux = mMixer->GetFirstMonoAux();
    // Listen switches are numbered two per mix, one for each PAFL bus: mix m on bus b is PAFL + 2
    // * m + b.
    ListenTo(UWORD(cMixMixer::PAFL + 2 * aux));
    Switch(UWORD(cMixMixer::PAFL + 2 * aux), true);
    ASSERT_TRUE(Record(aux).mPAFL[0]);
    // A listen on a group takes priority over listens on outputs. The aux's switch goes off and is
    // remembered in the stash, and its send into the PAFL bus closes.
    Switch(cMixMixer::PAFL + 2 * 1, true);
    EXPECT_FALSE(Record(aux).mPAFL[0]);
    EXPECT_TRUE(mMixer->GetStashedPAFL(UBYTE(aux), 0));
    EXPECT_TRUE(mDCA->GetPAFLOverride(0));
    EXPECT_EQ(Raw(aux, mMixer->GetFirstPAFL()), kOff);
    // Drops the informs from the stashing, so that the last check sees only the one sent when the
    // listen is given back.
    TakeInforms();

    Switch(cMixMixer::PAFL + 2 * 1, false);
    EXPECT_TRUE(Record(aux).mPAFL[0]);
    EXPECT_FALSE(mDCA->GetPAFLOverride(0));
    EXPECT_EQ(DataOf(TakeInforms(), UWORD(cMixMixer::PAFL + 2 * aux)), std::vector<QByteArray>{Bytes({1})});
}

TEST_F(MixMixerControlsTest, SoloInPlaceMutesOtherGroupsAndKeepsSafeOnesPlaying)
{
    const int aux = mMixer->GetFirstMonoAux();
    // All these mixes play at 0 dB, so a total gain of kOff later can only come from solo in
    // place.
    for (int mix : {0, 1, 2, 3, aux})
    {
        SetLevel(mix, 0);
    }
    Switch(cMixMixer::SIP_SAFE + 1, true);
    SetSoloInPlace(SOLO_IN_PLACE_ARMED);
    ListenTo(cMixMixer::MUTED_BY_DCA_OR_SIP + 0);
    ListenTo(cMixMixer::PAFL + 2 * 1);
    TakeInforms();

    // While armed, a listen on a group starts solo in place. Group 0 is cut, group 3 is the soloed
    // one, group 1 is kept by its safe switch and gets its listen turned on as well, and the aux
    // is no group and plays on.
    Switch(cMixMixer::PAFL + 2 * 3, true);
    EXPECT_EQ(mDCA->GetSoloInPlaceState(), SOLO_IN_PLACE_ACTIVE);
    EXPECT_EQ(mMixer->CalculateTotalMainGain(0), kOff);
    EXPECT_EQ(mMixer->CalculateTotalMainGain(3), 0);
    EXPECT_EQ(mMixer->CalculateTotalMainGain(1), 0);
    EXPECT_TRUE(Record(1).mPAFL[0]);
    EXPECT_EQ(mMixer->CalculateTotalMainGain(UBYTE(aux)), 0);
    std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cMixMixer::MUTED_BY_DCA_OR_SIP + 0), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(DataOf(informs, cMixMixer::PAFL + 2 * 1), std::vector<QByteArray>{Bytes({1})});

    // Releasing the last solo falls back to armed, not off, and also takes away the listen that
    // group 1 was given without being asked.
    Switch(cMixMixer::PAFL + 2 * 3, false);
    EXPECT_EQ(mDCA->GetSoloInPlaceState(), SOLO_IN_PLACE_ARMED);
    EXPECT_FALSE(Record(1).mPAFL[0]);
    EXPECT_EQ(mMixer->CalculateTotalMainGain(0), 0);
}

TEST_F(MixMixerControlsTest, SoloInPlaceRequestForAMatrixIsRefused)
{
    const int matrix = mMixer->GetFirstMonoMatrix();
    SetSoloInPlace(SOLO_IN_PLACE_ARMED);
    const UWORD method = UWORD(cMixMixer::PAFL + 2 * matrix);
    ListenTo(method);
    Switch(method, true);
    EXPECT_FALSE(Record(matrix).mPAFL[0]);
    EXPECT_EQ(mDCA->GetSoloInPlaceState(), SOLO_IN_PLACE_ARMED);
    const std::vector<QByteArray> told = DataOf(TakeInforms(), method);
    // Guards the call to back(), which is undefined on an empty vector. Only the last inform
    // counts, since the listener may be told more than once before the switch settles at 0.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), Bytes({0}));
}

TEST_F(MixMixerControlsTest, ForcedCancelWritesZeroForEverySendIntoThePAFLBus)
{
    Forget();
    // No listen is on at this point. The forced flag still writes a zero coefficient for each mix
    // into both sides of the bus, whatever the records say.
    mMixer->CancelPAFLs(0, true, false);
    const std::map<std::pair<int, int>, ULONG> sends = LastSends();
    const int pafl = mMixer->GetFirstPAFL();
    for (int mix = 0; mix < mFPGA->GetNumberOfMixChannels(); ++mix)
    {
        for (int bus : {pafl, pafl + 1})
        {
            // Stops the test with the mix and bus named if no write was seen; at() below would
            // throw on the missing key.
            ASSERT_EQ(sends.count({mix, bus}), 1u) << mix << " " << bus;
            EXPECT_EQ(sends.at({mix, bus}), 0u);
        }
    }
}

TEST_F(MixMixerControlsTest, CancellingWithRecomputationTakesTheListenedSendsDown)
{
    const int aux = mMixer->GetFirstMonoAux();
    SetLevel(aux, dB(-3));
    Switch(UWORD(cMixMixer::PAFL + 2 * aux), true);
    ASSERT_EQ(Raw(aux, mMixer->GetFirstPAFL()), dB(-3));
    // Here the recompute flag is set instead of the forced one, so the send is worked out anew
    // from the cleared listen and drops from -3 dB to kOff.
    mMixer->CancelPAFLs(0, false, true);
    EXPECT_EQ(Raw(aux, mMixer->GetFirstPAFL()), kOff);
}

// Messages that must be refused whole: traced, nothing stored, nothing told.
struct sBadMessageCase
{
    const char* mName;
    // The full method number with the mix or send index already added, so the test body can listen
    // to it and send it unchanged.
    UWORD mMethod;
    QByteArray mData;
};

void PrintTo(const sBadMessageCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class MixMixerBadMessages : public MixMixerControlsTest, public ::testing::WithParamInterface<sBadMessageCase>
{
};

TEST_P(MixMixerBadMessages, AreTracedAndDropped)
{
    const sBadMessageCase& c = GetParam();
    // Copies all 56 records through pointers, which relies on Record returning references into one
    // contiguous array. The comparison at the end is on raw bytes, so a change to any field of any
    // mix fails it.
    const std::vector<cMixMixer::sMixAttributes> before(&Record(0), &Record(0) + 56);
    ListenTo(c.mMethod);
    Forget();
    Send(c.mMethod, c.mData);
    // At least one trace is enough, as a message may be reported at more than one level.
    EXPECT_GE(mErrors.Total(), 1);
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_TRUE(SendCoefficients().empty());
    EXPECT_EQ(std::memcmp(before.data(), &Record(0), sizeof(cMixMixer::sMixAttributes) * 56), 0);
}

// Lengths and values are both covered. 75 is the first position past the end at 74; four bytes fit
// neither the one-word nor the three-word pan. DCA assignments are numbered 56 per DCA group, so
// 56 * 23 + 55 addresses mix 55 in group 23.
INSTANTIATE_TEST_SUITE_P(
    Messages, MixMixerBadMessages,
    ::testing::Values(sBadMessageCase{"RawGainOfOneByte", cMixMixer::RAW_GAIN + 3, Bytes({1})},
                      sBadMessageCase{"LevelOfOneByte", cMixMixer::MAIN_GAIN + 0, Bytes({1})},
                      sBadMessageCase{"EmptyMute", cMixMixer::MUTE + 0, QByteArray()},
                      sBadMessageCase{"PanOfFourBytes", cMixMixer::IMAGE_CONTROL_1 + 0, Bytes({0, 1, 0, 2})},
                      sBadMessageCase{"PanBeyondHardRight", cMixMixer::IMAGE_CONTROL_1 + 0, Word(75)},
                      sBadMessageCase{"SendPanBeyondHardRight", UWORD(cMixMixer::AUX_PAN + 20), Word(200)},
                      sBadMessageCase{"UnknownLCRMode", cMixMixer::LCR_MODE + 0, Bytes({3})},
                      sBadMessageCase{"DivergenceBeyondHardRight", cMixMixer::DIVERGENCE + 0, Word(80)},
                      sBadMessageCase{"OutputBalanceBeyondHardRight", cMixMixer::OUTPUT_BALANCE + 0, Word(75)},
                      sBadMessageCase{"TargetOfOneByte", cMixMixer::TARGET_PAFL_MIX, Bytes({5})},
                      sBadMessageCase{"EmptyDCAAssignment", cMixMixer::DCA_ASSIGN + 56 * 23 + 55, QByteArray()}),
    [](const ::testing::TestParamInfo<sBadMessageCase>& info) { return std::string(info.param.mName); });

TEST_F(MixMixerControlsTest, ListensOnAPAFLBusBeyondTheConfigurationAreIgnored)
{
    // The configuration has one PAFL bus.
    Switch(cMixMixer::PAFL + 2 * 0 + 1, true);
    EXPECT_FALSE(Record(0).mPAFL[1]);
    // These calls have no check of their own: getting past them with bus numbers out of range, and
    // still finding no listen on bus 1, is what is tested.
    mMixer->MutePAFLBuss(true, 1);
    mMixer->MutePAFLBuss(true, 7);
    mMixer->CancelPAFLs(9, true, true);
    mMixer->SetDCAGroupPAFLState(0, 5, true);
    EXPECT_FALSE(mMixer->IsPAFLActive(0, 1));
}

TEST_F(MixMixerControlsTest, OutputListenFollowsTheOutputAFLMode)
{
    const int aux = mMixer->GetFirstMonoAux();
    const int pafl = mMixer->GetFirstPAFL();
    SetLevel(aux, dB(-7));
    Switch(UWORD(cMixMixer::PAFL + 2 * aux), true);
    ASSERT_EQ(Raw(aux, pafl), dB(-7));
    // Pre-fader listening on the output side: the bus is heard at 0 dB whatever its level.
    mDCA->SetAFLMode(false, false, 0);
    EXPECT_EQ(Raw(aux, pafl), 0);
    EXPECT_EQ(Raw(aux, pafl + 1), 0);
    // The input side's mode leaves outputs alone.
    mDCA->SetAFLMode(true, true, 0);
    EXPECT_EQ(Raw(aux, pafl), 0);
    mDCA->SetAFLMode(false, true, 0);
    EXPECT_EQ(Raw(aux, pafl), dB(-7));
}

TEST_F(MixMixerControlsTest, MutedPAFLBusCarriesNothing)
{
    const int aux = mMixer->GetFirstMonoAux();
    SetLevel(aux, 0);
    Switch(UWORD(cMixMixer::PAFL + 2 * aux), true);
    ASSERT_EQ(Raw(aux, mMixer->GetFirstPAFL()), 0);
    mMixer->MutePAFLBuss(true, 0);
    EXPECT_EQ(Raw(aux, mMixer->GetFirstPAFL()), kOff);
    // The listen itself survives the mute, so the send comes back at 0 dB with no new switch
    // message.
    mMixer->MutePAFLBuss(false, 0);
    EXPECT_EQ(Raw(aux, mMixer->GetFirstPAFL()), 0);
}

TEST_F(MixMixerControlsTest, AllSwitchOfADestinationReachesEveryGroupThatDiffers)
{
    const int aux = mMixer->GetFirstMonoAux();
    // Group 2 is switched off beforehand, so the all switch finds nothing to change there and its
    // listener must hear nothing, while group 0 does change and is told.
    Switch(SendMethod(cMixMixer::AUX_ON, 2, aux), false);
    ListenTo(SendMethod(cMixMixer::AUX_ON, 2, aux));
    ListenTo(SendMethod(cMixMixer::AUX_ON, 0, aux));
    Switch(UWORD(cMixMixer::ALL_AUX_ON + aux), false);
    for (int mix = 0; mix < mMixer->GetFirstMonoAux(); ++mix)
    {
        EXPECT_FALSE(Record(mix).mAuxOn[aux]) << mix;
    }
    // The all switch covers the groups only; the aux's own record keeps its value.
    EXPECT_TRUE(Record(aux).mAuxOn[aux]);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_TRUE(DataOf(informs, SendMethod(cMixMixer::AUX_ON, 2, aux)).empty());
    EXPECT_EQ(DataOf(informs, SendMethod(cMixMixer::AUX_ON, 0, aux)), std::vector<QByteArray>{Bytes({0})});
}

TEST_F(MixMixerControlsTest, GangLinkBringsMembersToTheFirstMembersRouting)
{
    const int aux = mMixer->GetFirstMonoAux();
    // Group 0 gets its routing before the gang exists, so whatever group 1 shows afterwards was
    // copied by the linking and not by a ganged move.
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), Level(dB(-9)));
    Switch(cMixMixer::MAIN_ON + 0, true);
    Switch(cMixMixer::DCA_ASSIGN + 56 * 2 + 0, true);
    sChannelGang gang;
    gang.mChannelStripType = MONO_GROUP_CHANNEL;
    gang.mMembers[0] = 0;
    gang.mMembers[1] = 1;
    gang.mAttributes.gangedRouting = true;
    // Level and mute ganging are turned off, leaving routing as the attribute that has to carry
    // the send gain, the main switch and the DCA assignment.
    gang.mAttributes.gangedMainGain = false;
    gang.mAttributes.gangedMainMute = false;
    ASSERT_TRUE(mGanging->NewChannelGang(1, gang));
    EXPECT_EQ(Record(1).mAuxGain[aux].mCurrentGain, dB(-9));
    EXPECT_TRUE(Record(1).mMainOn);
    EXPECT_TRUE(Record(1).mInDCAGroup[2]);
    // The argument is a mix, not a gang number; both happen to be 1 here.
    EXPECT_TRUE(mGanging->IsMixInGang(1));
    EXPECT_FALSE(mGanging->IsMixInGang(2));
}
} // namespace
} // namespace nMixMixerTest
