// The input mixer's whole status (methods 10, 11, 14), the solo-in-place status,
// the cross-fade ramps and the current value a new subscriber is sent.
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include <QFile>

#include <cstring>

using namespace nInputMixerTest;

namespace
{
// Sends messages to a real input mixer and checks what it answers, holds, tells its listeners and
// writes to the matrix. Tests begin with Build or Rebuild and set parameters through Send;
// GetStatus then fetches the settings as bytes, and sending those bytes back, in some tests
// patched, is the recall being checked. The patches rely on the layout: a 12-byte header with the
// version in byte 0, then one block per input, whose last 39 bytes hold the mute at 2 and the main
// level at 3 and 4.
class InputMixerStatusTest : public cInputMixerFixture
{
protected:
    // The status the mixer answers to method 11, as the sender receives it.
    QByteArray GetStatus()
    {
        // Cleared first, so that a reply left from an earlier request can't be returned for this
        // one.
        mSender->mReceived.clear();
        Send(M_ALL_GET_CURRENT_STORE, QByteArray());
        for (const sReceivedMessage& message : mSender->mReceived)
        {
            // ListenToAll subscribes the sender too, so informs can land in the same list; the
            // reply is picked out by its method.
            if (message.mMethod == M_REPLY_OK)
            {
                return message.mData;
            }
        }
        // ADD_FAILURE rather than a fatal assertion, which GoogleTest allows only in functions
        // that return void. The caller goes on with an empty array.
        ADD_FAILURE() << "no status reply";
        return QByteArray();
    }

    // A fresh mixer of another configuration, over fresh storage.
    void Rebuild(const sMixerConfigurationSettings& configuration)
    {
        // The order matters: the old mixer goes before its storage file is removed, and the file
        // goes before the new mixer is built. With the file left in place the next mixer could
        // load the old settings, and a value would look recalled when it had merely been stored.
        Destroy();
        DeliverAll();
        QFile::remove(StoragePath());
        Build(configuration);
        Forget();
    }

    // The base class is named because a plain Tick() here would call itself without end.
    void Tick() { cRegistryWithBuilderFixture::Tick(); }
};

// The expected length is written out from the counts, not taken from GetStatusLength, so that the
// function and the real reply are both held against an independent number.
struct sLengthCase
{
    sNamedConfiguration mConfiguration;
    ULONG mLength;
};
} // namespace

// For the left-right configuration an input takes 6 + 32 + 30 + 39 = 107 bytes, so the status is
// 12 + 96 x 107 = 10284 bytes long. With no buses at all the 39 fixed bytes remain, 3756 in total.
TEST_F(InputMixerStatusTest, StatusLengthFollowsTheConfigurationsCounts)
{
    // 12 + 96 x (G1 + G2 + 4 (F1 + A1 + X1) + 5 (F2 + A2 + X2) + 39)
    const sLengthCase cases[] = {
        {LRConfiguration(), 12 + 96 * (6 + 4 * 8 + 5 * 6 + 39)},
        {SurroundConfiguration(), 12 + 96 * (4 + 4 * 4 + 5 * 5 + 39)},
        {LCRConfiguration(), 12 + 96 * (3 + 4 * 6 + 5 * 3 + 39)},
        {LRMConfiguration(), 12 + 96 * (5 + 4 * 6 + 5 * 6 + 39)},
        {{"no buses", Configuration(0, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE)}, 12 + 96 * 39},
    };
    for (const sLengthCase& c : cases)
    {
        SCOPED_TRACE(c.mConfiguration.mName);
        Rebuild(c.mConfiguration.mConfiguration);
        EXPECT_EQ(c.mLength, cMixer::GetStatusLength(c.mConfiguration.mConfiguration, 96));
        const QByteArray status = GetStatus();
        ASSERT_EQ(int(c.mLength), status.size());
        EXPECT_EQ(1, status[0]);
        // The header has to carry the configuration as well: the block length and the bus each
        // item belongs to both follow from its counts.
        cJVNetMessage message = MakeMessage(0, 0, 0, 0, status);
        sMixerConfigurationSettings carried;
        carried.UnpackJVNetMessage(message, 1);
        EXPECT_TRUE(carried == c.mConfiguration.mConfiguration);
    }
}

// Settings travel as bytes from one mixer to a newly built one and are then read from the second
// mixer's records. A parameter's method is its base + 56 x input + bus, or base + 24 x input + DCA
// group, so GROUP_ON + 56 x 3 + 1 is group 1 of input 3.
TEST_F(InputMixerStatusTest, AStatusCarriesEverySettingToAnotherMixerAndBackUnchanged)
{
    Build();
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    const int stereoAux = FirstBus(MIX_TYPE_STEREO_AUX_LEFT);
    const int matrix = FirstBus(MIX_TYPE_STEREO_MATRIX_LEFT);
    // Input 20 is the left one of the pair. The level sent to it alone further down has to turn up
    // on input 21 after the recall.
    PairInputs(20);
    Send(cInputMixer::MAIN_GAIN + 3, Level(dB(-7)));
    Send(cInputMixer::MUTE + 3, Bytes({1}));
    // Positions are sent in whole steps and held in steps of 1/256: the 12 sent here is read back
    // below as 12 << 8, which is 3072.
    Send(cInputMixer::IMAGE_CONTROL_1 + 3, Word(12));
    Send(cInputMixer::DIVERGENCE + 3, Word(40));
    Send(cInputMixer::LCR_MODE + 3, Bytes({2}));
    Send(UWORD(cInputMixer::GROUP_ON + 56 * 3 + 1), Bytes({1}));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 3 + aux), Level(dB(-12)));
    Send(UWORD(cInputMixer::AUX_PRE + 56 * 3 + aux), Bytes({1}));
    Send(UWORD(cInputMixer::AUX_PAN + 56 * 3 + stereoAux), Word(60));
    // Matrix sends are addressed to the proxy, though their values land in the mixer's own
    // records. The gain goes to the left bus only and is later read from both buses of the stereo
    // matrix.
    Send(UWORD(cInputToMatrixProxy::MATRIX_GAIN + 56 * 3 + matrix), Level(dB(2)), mMixer->GetMatrixProxy());
    Send(UWORD(cInputToMatrixProxy::MATRIX_PAN + 56 * 3 + matrix), Word(5), mMixer->GetMatrixProxy());
    Send(cInputMixer::WEDGE_ON + 3, Bytes({1}));
    // The last of the 24 groups, where an index one too high would spill into the next input: 24 x
    // 3 + 23 = 95, and 96 is already input 4.
    Send(cInputMixer::DCA_ASSIGN + 24 * 3 + 23, Bytes({1}));
    Send(cInputMixer::MAIN_GAIN + 20, Level(dB(-1)));
    const QByteArray status = GetStatus();
    // Copied by value, as are the raw gains below, because Rebuild destroys the mixer that holds
    // the records.
    const cMixer::sInputAttributes three = Record(3);
    std::vector<SWORD> gains;
    for (int bus = 0; bus < 56; ++bus)
    {
        gains.push_back(Raw(3, bus));
    }

    Rebuild(mConfiguration);
    // The pairing comes from the input configuration through the driver, so it is in place before
    // the status is applied.
    PairInputs(20);
    ListenToAll();
    Forget();
    Send(M_ALL_SET_CURRENT_STORE, status);
    const cMixer::sInputAttributes& r = Record(3);
    EXPECT_EQ(dB(-7), r.mMainGain.mCurrentGain);
    EXPECT_TRUE(r.mMute);
    EXPECT_EQ(12 << 8, r.mImageControl1.mCurrentValue);
    EXPECT_EQ(40 << 8, r.mDivergence);
    EXPECT_EQ(LCR_MODE_DIVERGENCE, r.mLCRMode);
    EXPECT_TRUE(r.mGroupOn[1]);
    EXPECT_EQ(dB(-12), r.mAuxGain[aux].mCurrentGain);
    EXPECT_TRUE(r.mAuxPre[aux]);
    EXPECT_EQ(60 << 8, r.mAuxPan[stereoAux].mCurrentValue);
    EXPECT_EQ(three.mAuxPanLeftGain[stereoAux], r.mAuxPanLeftGain[stereoAux]);
    EXPECT_EQ(dB(2), r.mMatrixGain[matrix].mCurrentGain);
    EXPECT_EQ(dB(2), r.mMatrixGain[matrix + 1].mCurrentGain);
    EXPECT_EQ(5 << 8, r.mMatrixPan[matrix].mCurrentValue);
    EXPECT_TRUE(r.mWedgeOn);
    EXPECT_TRUE(r.mInDCAGroup[23]);
    EXPECT_EQ(dB(-1), Record(21).mMainGain.mCurrentGain);
    // The recall has to recompute the gains derived from the settings, so the raw gain of each bus
    // is compared too.
    for (int bus = 0; bus < 56; ++bus)
    {
        EXPECT_EQ(gains[bus], Raw(3, bus)) << bus;
    }
    const std::vector<sReceivedMessage> informs = TakeInforms();
    // One inform with the final level. A second would mean the change was told twice or went
    // through an interim value.
    EXPECT_EQ((std::vector<QByteArray>{Level(dB(-7))}), DataOf(From(informs, *mMixer), cInputMixer::MAIN_GAIN + 3));
    EXPECT_EQ(1u,
              DataOf(From(informs, *mMixer->GetMatrixProxy()), UWORD(cInputToMatrixProxy::MATRIX_PAN + 56 * 3 + matrix))
                  .size());
    // Comparing the bytes also covers the items that the checks above don't name.
    EXPECT_EQ(status, GetStatus());

    // Applied back unchanged, it tells no one, writes nothing and marks nothing.
    mMixer->SetTrackingChanges(MakeMessage(0, 0, 0, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1})));
    Forget();
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_TRUE(TakeCoefficients().empty());
    // Tracking was switched on between the two recalls, so this answers for the second one alone.
    EXPECT_FALSE(mMixer->GetDirty());
}

// Items are matched by kind and by number within that kind, not by bus index. The second mono aux
// is bus 3 in the small mixer and bus 5 in the large one; the first stereo aux moves from 4 to 6.
TEST_F(InputMixerStatusTest, MatchesTheItemsOfAStatusFromAnotherConfigurationByKind)
{
    // Two mono groups and three stereo auxes here; four and two in the mixer that takes it.
    const sMixerConfigurationSettings small = Configuration(2, 0, 0, 0, 2, 3, 0, 0, 1, nMixerConfig::LR);
    const sMixerConfigurationSettings large = Configuration(4, 0, 0, 0, 2, 2, 0, 0, 1, nMixerConfig::LR);
    Rebuild(small);
    for (int group : {0, 1})
    {
        Send(UWORD(cInputMixer::GROUP_ON + 56 * 8 + group), Bytes({1}));
    }
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 8 + 3), Level(dB(-4)));
    // The third stereo aux, which the larger mixer lacks, and the first.
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 8 + 8), Level(dB(-9)));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 8 + 4), Level(dB(-5)));
    Send(cInputMixer::MAIN_GAIN + 8, Level(dB(-2)));
    const QByteArray status = GetStatus();

    Rebuild(large);
    // Set before the recall because the status has no fourth group: an item the status doesn't
    // hold must keep the mixer's value instead of being cleared.
    Send(UWORD(cInputMixer::GROUP_ON + 56 * 8 + 3), Bytes({1}));
    Send(M_ALL_SET_CURRENT_STORE, status);
    const cMixer::sInputAttributes& r = Record(8);
    EXPECT_TRUE(r.mGroupOn[0]);
    EXPECT_TRUE(r.mGroupOn[1]);
    EXPECT_FALSE(r.mGroupOn[2]);
    EXPECT_TRUE(r.mGroupOn[3]);
    // Mono auxes lie at 2 and 3 there, at 4 and 5 here; the stereo auxes follow.
    EXPECT_EQ(dB(-4), r.mAuxGain[5].mCurrentGain);
    EXPECT_EQ(dB(-5), r.mAuxGain[6].mCurrentGain);
    // Bus 8 is the third stereo aux in the status, at -9 dB, but the second one here. The second
    // was left off in the status, so off is the right result; -9 dB would show that items were
    // matched by index.
    EXPECT_EQ(kOff, r.mAuxGain[8].mCurrentGain);
    EXPECT_EQ(dB(-2), r.mMainGain.mCurrentGain);
    // The third stereo aux has no place in this mixer and is dropped without an error.
    EXPECT_TRUE(mErrors.Take().empty());
}

// After the status is taken, all four live values are moved away from it, so each check tells a
// recalled item from one left alone. Mute and one aux level are safed; the group and the main
// level of the same input are not, which shows that a safe works by item and not by input.
TEST_F(InputMixerStatusTest, MethodFourteenLeavesTheSafedItemsAloneAndMethodTenAppliesThem)
{
    Build();
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    Send(cInputMixer::MUTE + 6, Bytes({1}));
    Send(UWORD(cInputMixer::GROUP_ON + 56 * 6), Bytes({1}));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 6 + aux), Level(dB(-3)));
    Send(cInputMixer::MAIN_GAIN + 6, Level(dB(-3)));
    const QByteArray status = GetStatus();
    Send(cInputMixer::MUTE + 6, Bytes({0}));
    Send(UWORD(cInputMixer::GROUP_ON + 56 * 6), Bytes({0}));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 6 + aux), Level(dB(-20)));
    Send(cInputMixer::MAIN_GAIN + 6, Level(dB(-20)));

    // A reference into the safes the mixer was built with, so a flag set here counts at the next
    // recall without any message.
    sInputSceneSafeRecallFilter& safes = mSceneSafes.GetInputSceneSafeRecallFilter(6);
    safes.mFlags[sInputSceneSafeRecallFilterBase::MUTE] = true;
    // Send flags lie one per bus from SEND_LEVEL on, so this protects the level of a single aux.
    safes.mFlags[sInputSceneSafeRecallFilterBase::SEND_LEVEL + aux] = true;
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_FALSE(Record(6).mMute);
    EXPECT_EQ(dB(-20), Record(6).mAuxGain[aux].mCurrentGain);
    EXPECT_TRUE(Record(6).mGroupOn[0]);
    EXPECT_EQ(dB(-3), Record(6).mMainGain.mCurrentGain);

    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(Record(6).mMute);
    EXPECT_EQ(dB(-3), Record(6).mAuxGain[aux].mCurrentGain);
    safes.Reset();
}

// The two blocks of the pair are made to disagree. Input 4's block decides for both inputs; the
// mute in input 5's own block has no effect.
TEST_F(InputMixerStatusTest, ThePairTakesItsLeftInputsValuesWhateverTheRightBlockSays)
{
    Build();
    PairInputs(4);
    const QByteArray before = GetStatus();
    QByteArray status = before;
    const int block = int(cMixer::GetChannelBlockLength(mConfiguration));
    const int trailer = block - 39;
    // Input 4 unmuted, input 5 muted, in the status.
    status[12 + 4 * block + trailer + 2] = 0;
    status[12 + 5 * block + trailer + 2] = 1;
    // Two zero bytes are a level of 0 dB. They are written to input 4's block alone and the level
    // is expected on both inputs.
    status[12 + 4 * block + trailer + 3] = 0;
    status[12 + 4 * block + trailer + 4] = 0;
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_FALSE(Record(4).mMute);
    EXPECT_FALSE(Record(5).mMute);
    EXPECT_EQ(0, Record(4).mMainGain.mCurrentGain);
    EXPECT_EQ(0, Record(5).mMainGain.mCurrentGain);
    status[12 + 4 * block + trailer + 2] = 1;
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(Record(4).mMute);
    EXPECT_TRUE(Record(5).mMute);
}

// A status is taken whole or not at all. If blocks were applied as they were read, a status one
// byte short would have changed 95 inputs before the gap showed in the last one.
TEST_F(InputMixerStatusTest, RefusesAStatusOfAnotherVersionOrShorterThanItsCountsWhole)
{
    Build();
    Send(cInputMixer::MAIN_GAIN + 2, Level(0));
    QByteArray status = GetStatus();
    // The status says 0 dB and the mixer now holds -30 dB, so a refused status that still got
    // through to input 2 would be seen.
    Send(cInputMixer::MAIN_GAIN + 2, Level(dB(-30)));
    ListenToAll();
    struct sCase
    {
        const char* mName;
        QByteArray mStatus;
        const char* mTrace;
    };
    QByteArray version0 = status;
    version0[0] = 0;
    QByteArray version2 = status;
    version2[0] = 2;
    QByteArray moreGroups = status;
    // The header says more groups than the blocks hold.
    moreGroups[1] = char(200);
    // Each error names the stage that failed: no byte to read a version from, a version other than
    // 1, a header of fewer than 12 bytes, or counts in the header that ask for more bytes than
    // were sent.
    const sCase cases[] = {
        {"version 0", version0, "Version number mismatch"},
        {"version 2", version2, "Version number mismatch"},
        {"one byte short", status.left(status.size() - 1), "status needs"},
        {"header only", status.left(12), "status needs"},
        {"half a header", status.left(6), "status header needs"},
        {"more groups than sent", moreGroups, "status needs"},
        {"empty", QByteArray(), "no status at offset 0"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Each case starts with empty records, so an inform or a coefficient is put down to the
        // status that caused it.
        Forget();
        const std::string errors = CaptureErrors([&] { Send(M_ALL_SET_CURRENT_STORE, c.mStatus); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_EQ(dB(-30), Record(2).mMainGain.mCurrentGain);
        EXPECT_TRUE(TakeInforms().empty());
        EXPECT_TRUE(TakeCoefficients().empty());
    }
}

// A bad position costs the input that one item. The position keeps its 37, held as 0x2500, while
// the mute from the same block is still applied.
TEST_F(InputMixerStatusTest, DropsAStatusPositionBeyondTheLastAndAppliesTheRest)
{
    Build();
    QByteArray status = GetStatus();
    const int block = int(cMixer::GetChannelBlockLength(mConfiguration));
    // Counted from the start of the status, unlike the trailer in the pair test, which counts from
    // the start of a block: the header, nine blocks, then the last 39 bytes of the tenth.
    const int trailer = 12 + 9 * block + block - 39;
    // This byte is the whole part of the image position.
    status[trailer + 5] = char(90);
    status[trailer + 2] = 1;
    const std::string errors = CaptureErrors([&] { Send(M_ALL_SET_CURRENT_STORE, status); });
    EXPECT_TRUE(Contains(errors, "position 90")) << errors;
    EXPECT_EQ(0x2500, Record(9).mImageControl1.mCurrentValue);
    EXPECT_TRUE(Record(9).mMute);
}

// ---------------------------------------------------------------- cross-fades

TEST_F(InputMixerStatusTest, AStatusRecalledWithACrossFadeMovesOnEveryFourthTick)
{
    Build();
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    Send(cInputMixer::MAIN_GAIN + 1, Level(0));
    Send(cInputMixer::IMAGE_CONTROL_1 + 1, Word(0));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 1 + aux), Level(dB(-10)));
    const QByteArray status = GetStatus();
    // The live values are moved away from the status so that the fade has a way to go: the main
    // level from -20 to 0 dB, the position from 37 down to 0, and the aux level from off to -10
    // dB.
    Send(cInputMixer::MAIN_GAIN + 1, Level(dB(-20)));
    Send(cInputMixer::IMAGE_CONTROL_1 + 1, Word(37));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 1 + aux), Level(kOff));
    ListenToAll();
    Forget();

    gCrossFadeTimeInFrames = 8;
    // The recall sets the targets and leaves the current values where they are; the ticks do the
    // moving.
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(mMixer->GetRampPending());
    EXPECT_EQ(dB(-20), Record(1).mMainGain.mCurrentGain);
    EXPECT_EQ(0, Record(1).mMainGain.mTargetGain);
    EXPECT_EQ(0x2500, Record(1).mImageControl1.mCurrentValue);
    // The start of a pan's fade is told in one message of three words: where it starts, where it
    // ends and the time in frames.
    EXPECT_EQ((std::vector<QByteArray>{Word(37) + Word(0) + Word(8)}),
              DataOf(TakeInforms(), cInputMixer::IMAGE_CONTROL_1 + 1));
    for (int tick = 0; tick < 3; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(dB(-20), Record(1).mMainGain.mCurrentGain);
    // This fourth tick moves the values by four frames at once, which makes up for the three ticks
    // that left them alone.
    Tick();
    // A frame is worth 5120 / 8 = 640, so the level goes from -5120 to -2560, which is -10 dB.
    EXPECT_EQ(dB(-20) + 4 * (dB(20) / 8), Record(1).mMainGain.mCurrentGain);
    // A frame is worth -9472 / 8 = -1184, so the position goes from 9472 to 4736 and is told as
    // 4736 >> 8 = 18. The aux level gains 15872 / 8 = 1984 a frame and reaches -10496, or -41 dB,
    // midway between -72 and -10.
    EXPECT_EQ(0x2500 + 4 * (-0x2500 / 8), Record(1).mImageControl1.mCurrentValue);
    // A level from off starts at -72 dB.
    EXPECT_EQ(-18432 + 4 * ((dB(-10) + 18432) / 8), Record(1).mAuxGain[aux].mCurrentGain);
    std::vector<sReceivedMessage> informs = TakeInforms();
    // Steps of a pan are told as positions alone, steps of a level not at all.
    EXPECT_EQ((std::vector<QByteArray>{Word(UWORD((0x2500 + 4 * (-0x2500 / 8)) >> 8))}),
              DataOf(informs, cInputMixer::IMAGE_CONTROL_1 + 1));
    EXPECT_TRUE(DataOf(informs, cInputMixer::MAIN_GAIN + 1).empty());
    // The gains follow each step.
    EXPECT_EQ(Record(1).mMainGain.mCurrentGain + Record(1).mMainLeftGain, Raw(1, FirstBus(MIX_TYPE_MAIN_L)));
    // The aux isn't set to pre, so its raw gain includes the main level: -10 dB and -41 dB make
    // -51 dB.
    EXPECT_EQ(Record(1).mMainGain.mCurrentGain + Record(1).mAuxGain[aux].mCurrentGain, Raw(1, aux));

    for (int tick = 0; tick < 4; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(0, Record(1).mMainGain.mCurrentGain);
    EXPECT_EQ(0, Record(1).mImageControl1.mCurrentValue);
    EXPECT_EQ(dB(-10), Record(1).mAuxGain[aux].mCurrentGain);
    // At position 0 the left side isn't attenuated, so the raw gain equals the main level.
    EXPECT_EQ(0, Raw(1, FirstBus(MIX_TYPE_MAIN_L)));
    // The values have arrived after eight frames, but the ramp still counts as pending; it takes a
    // further round of four ticks to end it.
    EXPECT_TRUE(mMixer->GetRampPending());
    for (int tick = 0; tick < 4; ++tick)
    {
        Tick();
    }
    EXPECT_FALSE(mMixer->GetRampPending());

    // With no cross-fade every level is set at once and no ramp runs.
    gCrossFadeTimeInFrames = 0;
    // Moved away from the status again, as a level that already matched would pass the check
    // without any recall.
    Send(cInputMixer::MAIN_GAIN + 1, Level(dB(-20)));
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(0, Record(1).mMainGain.mCurrentGain);
    EXPECT_FALSE(mMixer->GetRampPending());
}

// ---------------------------------------------------------------- solo-in-place status

TEST_F(InputMixerStatusTest, TheSoloInPlaceStatusCarriesEverySafeFlag)
{
    Build();
    // The first and the last input, to catch an offset at either end: byte 0 is the version and
    // input n is byte n + 1, so input 95 is byte 96 of 97.
    Send(cInputMixer::SIP_SAFE + 0, Bytes({1}));
    Send(cInputMixer::SIP_SAFE + 95, Bytes({1}));
    mSender->mReceived.clear();
    Send(cInputMixer::M_GET_SIP_STATUS, QByteArray());
    ASSERT_EQ(1u, mSender->mReceived.size());
    QByteArray status = mSender->mReceived[0].mData;
    ASSERT_EQ(97, status.size());
    EXPECT_EQ(1, status[0]);
    EXPECT_EQ(1, status[1]);
    EXPECT_EQ(0, status[2]);
    EXPECT_EQ(1, status[96]);

    ListenToAll();
    Forget();
    // Byte 1 is input 0 and byte 11 is input 10. Input 95 stays set in the status.
    status[1] = 0;
    status[11] = 1;
    Send(cInputMixer::M_SET_SIP_STATUS, status);
    EXPECT_FALSE(Record(0).mSIPSafe);
    EXPECT_TRUE(Record(10).mSIPSafe);
    EXPECT_TRUE(Record(95).mSIPSafe);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    // Two flags change, those of inputs 0 and 10. Input 95 is on before and after and isn't told
    // again.
    EXPECT_EQ(2u, CountIn(informs, cInputMixer::SIP_SAFE, 96));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1})}), DataOf(informs, cInputMixer::SIP_SAFE + 10));

    status[0] = 2;
    const std::string errors = CaptureErrors([&] { Send(cInputMixer::M_SET_SIP_STATUS, status); });
    EXPECT_TRUE(Contains(errors, "Version number mismatch: 2")) << errors;
}

// ---------------------------------------------------------------- new subscribers

TEST_F(InputMixerStatusTest, ANewSubscriberIsSentTheCurrentValueInItsForm)
{
    Build();
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    const int matrix = FirstBus(MIX_TYPE_STEREO_MATRIX_LEFT);
    Send(cInputMixer::MAIN_GAIN + 2, Level(dB(-3)));
    Send(cInputMixer::IMAGE_CONTROL_1 + 2, Word(20));
    Send(cInputMixer::LCR_MODE + 2, Bytes({2}));
    Send(cInputMixer::PAFL + 2 * 2, Bytes({1}));
    Send(UWORD(cInputMixer::AUX_GAIN + 56 * 2 + aux), Level(dB(-6)));
    Send(cInputMixer::DCA_ASSIGN + 24 * 2 + 1, Bytes({1}));
    // Input 2 is in DCA group 1, so the group's mute has to show in two derived values:
    // MUTED_BY_DCA_OR_SIP reads 1 and TOTAL_GAIN reads off, where -3 dB and the group's +1 dB
    // would otherwise make -2 dB.
    mMixer->SetDCAGroupGain(1, dB(1));
    mMixer->SetDCAGroupMute(1, true);
    Send(UWORD(cInputToMatrixProxy::MATRIX_PAN + 56 * 2 + matrix), Word(70), mMixer->GetMatrixProxy());
    Send(UWORD(cInputToMatrixProxy::MATRIX_ON + 56 * 2 + matrix), Bytes({0}), mMixer->GetMatrixProxy());
    struct sCase
    {
        UWORD mMethod;
        bool mProxy;
        QByteArray mValue;
    };
    // Besides values sent above, the cases cover start values that were not sent (DIVERGENCE 74,
    // AUX_PAN 37, MATRIX_GAIN off) and derived ones. PAFL is switched on through one parameter and
    // read through its twin, and the raw gain to the PAFL bus is 0 dB although the DCA group mutes
    // the input.
    const sCase cases[] = {
        {cInputMixer::MAIN_GAIN + 2, false, Level(dB(-3))},
        {cInputMixer::IMAGE_CONTROL_1 + 2, false, Word(20)},
        {cInputMixer::LCR_MODE + 2, false, Bytes({2})},
        {cInputMixer::DIVERGENCE + 2, false, Word(74)},
        {cInputMixer::PAFL_TWIN + 2 * 2, false, Bytes({1})},
        {cInputMixer::MUTED_BY_DCA_OR_SIP + 2, false, Bytes({1})},
        {cInputMixer::TOTAL_GAIN + 2, false, Level(kOff)},
        {UWORD(cInputMixer::RAW_GAIN + 56 * 2 + FirstBus(MIX_TYPE_PAFL_LEFT)), false, Level(0)},
        {UWORD(cInputMixer::AUX_GAIN + 56 * 2 + aux), false, Level(dB(-6))},
        {UWORD(cInputMixer::AUX_PAN + 56 * 2 + aux), false, Word(37)},
        {cInputMixer::SIP_SAFE + 2, false, Bytes({0})},
        {UWORD(cInputToMatrixProxy::MATRIX_PAN + 56 * 2 + matrix), true, Word(70)},
        {UWORD(cInputToMatrixProxy::MATRIX_ON + 56 * 2 + matrix), true, Bytes({0})},
        {UWORD(cInputToMatrixProxy::MATRIX_GAIN + 56 * 2 + matrix), true, Level(kOff)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        // The casts give both arms of the conditional one type, which two different classes would
        // not have.
        const cNetObject& publisher = c.mProxy ? static_cast<const cNetObject&>(*mMixer->GetMatrixProxy())
                                               : static_cast<const cNetObject&>(*mMixer);
        mListener->mReceived.clear();
        // 0x1234 is the method the listener wants to be told under. It differs from the
        // publisher's own method, so the check shows that the value arrives under the subscriber's
        // number.
        Subscribe(publisher, kLocalConnection, mListener->GetHandle(), 0x1234, c.mMethod, true);
        ASSERT_EQ(1u, Parameters(*mListener).size());
        EXPECT_EQ(0x1234, Parameters(*mListener)[0].mMethod);
        EXPECT_EQ(c.mValue, Parameters(*mListener)[0].mData);
        // The subscription is taken back, or the listener would gather one per case, all under
        // 0x1234. The removal uses the first eight bytes of the subscribe payload.
        Deliver(kLocalConnection, mListener->GetHandle(), publisher.GetHandle(), M_OBJECT_REMOVE_FROM_INFORM_LIST,
                SubscribePayload(kLocalConnection, mListener->GetHandle(), 0x1234, c.mMethod).left(8));
    }
}
