// The FX return mixer over the real registry: its pairs, refusals, twin and
// all-channel blocks, MIDI entries, short returns and the coefficients it
// writes into the mixing matrix under the write recorder.
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "tests/StageBox/Core/MixerTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

using nMixerTest::dB;
using nMixerTest::kOff;
using nMixerTest::Level;

namespace
{
// A coefficient written into the mixing matrix.
struct sCoefficientWrite
{
    int mChannel;
    int mBus;
    ULONG mCoefficient;
    // Expected to be 0 in every start-up write, because an FX return has no tap point to choose.
    int mSourcePoint;
};

// Runs the mixer inside its real driver, so a parameter message can be followed through the stored
// record, the informs sent to listeners and the coefficients written to the matrix. Each test
// starts from a freshly built driver with the recordings forgotten; what the driver wrote while
// starting is kept apart in mStartUpWrites.
class FXReturnMixerTest : public nMixerTest::cMixerFixture<cFXMixer>
{
public:
    using cMixerFixture::Build;

    void Build() override
    {
        // The neighbours and the matrix come first because the driver's constructor is handed
        // pointers and references to them.
        BuildNeighbours();
        BuildMatrix();
        // Emptied just before the driver is constructed, so that the copy taken below holds only
        // the driver's own start-up writes.
        mDSP.Clear();
        mDriver = std::make_unique<cFXMixerDriver>(*mStorage, mConfiguration, mDCA.get(), mSceneSafes, mUpdateFilter,
                                                   mFPGA.get(), mFollowPan.get());
        mMixer = mDriver->GetFXMixer();
        mStartUpWrites = Coefficients();
        AddListeners("FX Return Listener", "FX Return Sender");
    }

    void Destroy() override
    {
        // Takes things down in the reverse order of Build: the driver holds pointers to the
        // neighbours, so it has to go before they do. mMixer was obtained from the driver and is
        // cleared with it.
        DestroyListeners();
        mDriver.reset();
        mMixer = nullptr;
        DestroyNeighbours();
    }

protected:
    void SetUp() override
    {
        cMixerFixture::SetUp();
        Build();
        Forget();
    }

    // Subscribes the listener and the sender to every parameter. With both listening, a test can
    // check separately what a bystander hears and what the object that sent the change hears.
    void ListenToAll()
    {
        for (cRecordingObject* object : {mListener.get(), mSender.get()})
        {
            for (UWORD p = 0; p < cFXMixer::kNumberOfParameters; ++p)
            {
                mMixer->AddObjectToInformList(kLocalConnection, object->GetHandle(), UWORD(0x1000 + p),
                                              UWORD(0x1000 + p), 0, 0, false);
            }
        }
    }

    // The FX-return-to-bus coefficients written since the recorder was last cleared, in order.
    std::vector<sCoefficientWrite> Coefficients() const
    {
        return nMixerTest::MatrixCoefficients<sCoefficientWrite>(*mFPGA, mDSP, 32, mFPGA->GetFXReturnBase());
    }
    std::vector<sCoefficientWrite> Of(const std::vector<sCoefficientWrite>& writes, int channel) const
    {
        std::vector<sCoefficientWrite> of;
        std::copy_if(writes.begin(), writes.end(), std::back_inserter(of),
                     [channel](const sCoefficientWrite& w) { return w.mChannel == channel; });
        return of;
    }
    // The bus the mains begin at.
    int MainBus() const { return mMixer->GetFirstMainBusNumber(); }

    // Follow pan switched on for one bus only.
    void FollowPanOn(int bus)
    {
        // Sends a complete list of four-byte entries (type, number, follow flag, 0), one for each
        // existing setting. Every bus except the chosen one is therefore switched off explicitly,
        // whatever it was before.
        const sChannelStripKey key = mConfiguration.GetChannelStripKeyFromMixNumber(UBYTE(bus));
        QByteArray list;
        for (const sFollowPanSetting& setting : mFollowPan->GetSettings())
        {
            const bool follow = setting.mChannelStripKey.mChannelStripType == key.mChannelStripType &&
                                setting.mChannelStripKey.mChannelStripTypeNumber == key.mChannelStripTypeNumber;
            list += Bytes({setting.mChannelStripKey.mChannelStripType,
                           setting.mChannelStripKey.mChannelStripTypeNumber, follow ? 1 : 0, 0});
        }
        Send(0x1000, list, mFollowPan.get());
        // Asks the mixer and not the follow-pan object, so the setting is known to have reached
        // the code under test.
        ASSERT_TRUE(mMixer->IsMixNumberFollowPanOn(UBYTE(bus)));
    }

    std::unique_ptr<cFXMixerDriver> mDriver;
    std::vector<sCoefficientWrite> mStartUpWrites;
};

// Even channels are left sides and odd ones right sides, and the pairing has to hold again after a
// restart. The start-up coefficients are compared with the gains the mixer holds, cell by cell.
TEST_F(FXReturnMixerTest, EveryChannelIsOneSideOfAPairAndTheGainsAreWrittenAtStart)
{
    for (int channel = 0; channel < 32; ++channel)
    {
        EXPECT_TRUE(Record(channel).mStereo) << channel;
        EXPECT_EQ(channel % 2 == 0, Record(channel).mLeft) << channel;
    }
    for (const sCoefficientWrite& write : mStartUpWrites)
    {
        EXPECT_EQ(cFXMixerDriver::GainToCoefficient(Raw(write.mChannel, write.mBus)), write.mCoefficient);
        EXPECT_EQ(0, write.mSourcePoint) << "no tap point for FX returns";
    }
    Restart();
    EXPECT_TRUE(Record(31).mStereo && !Record(31).mLeft);
}

TEST_F(FXReturnMixerTest, ARightSideMessageChangesThatSideOnlyAndMIDIAddressesThePair)
{
    ListenToAll();
    const struct
    {
        const char* mName;
        int mAddressed;
        bool mMIDI;
        bool mLeftChanges;
        bool mRightChanges;
    } cases[] = {
        {"message to the right side", 5, false, false, true},
        {"message to the left side", 4, false, true, true},
        {"MIDI to the right side", 5, true, true, true},
    };
    // Rises by 3 dB before each case, giving -27, -24 and -21 dB, so the requested level always
    // differs from what both sides hold and a side that should stay put can be told from one that
    // moved.
    SWORD level = dB(-30);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        level = SWORD(level + dB(3));
        const SWORD leftBefore = Record(4).mMainGain.mCurrentGain;
        const SWORD rightBefore = Record(5).mMainGain.mCurrentGain;
        if (c.mMIDI)
        {
            mMixer->MIDISetMainGain(UBYTE(c.mAddressed), GainToUWORD(level));
        }
        else
        {
            Send(UWORD(cFXMixer::MAIN_GAIN + c.mAddressed), Level(level));
        }
        EXPECT_EQ(c.mLeftChanges ? level : leftBefore, Record(4).mMainGain.mCurrentGain);
        EXPECT_EQ(c.mRightChanges ? level : rightBefore, Record(5).mMainGain.mCurrentGain);
        const std::vector<sReceivedMessage> heard = TakeInforms();
        // Counts what was heard under the left side's number. A plain message to channel 5 leaves
        // channel 4 silent, while a MIDI change to channel 5 is told once under channel 4.
        EXPECT_EQ(c.mMIDI ? 1u : (c.mAddressed == 4 ? 1u : 0u), DataOf(heard, cFXMixer::MAIN_GAIN + 4).size());
    }
    // The other MIDI entries address the pair by its left side as well.
    mMixer->MIDISetMainMute(7, true);
    mMixer->MIDISetMainOnSwitch(7, false);
    // Addressed to right side 7, yet told under channel 6: the aux gains are laid out 56 to a
    // channel, so bus 3 of channel 6 is entry 56 * 6 + 3 = 339 of the block.
    mMixer->MIDISetAuxGain(7, 3, GainToUWORD(dB(-2)));
    EXPECT_TRUE(Record(6).mMute && Record(7).mMute);
    EXPECT_FALSE(Record(6).mMainOn || Record(7).mMainOn);
    EXPECT_EQ(dB(-2), Record(7).mAuxGain[3].mCurrentGain);
    const std::vector<sReceivedMessage> heard = TakeInforms();
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(heard, cFXMixer::MUTE + 6));
    EXPECT_EQ(std::vector<QByteArray>{Level(dB(-2))}, DataOf(heard, cFXMixer::AUX_GAIN + 56 * 6 + 3));
    // Unlike the MIDI entries above, this one does not move to the left side of the pair.
    mMixer->MIDISetDCAGroupAssign(9, 7, true);
    EXPECT_TRUE(Record(7).mInDCAGroup[9]);
    EXPECT_FALSE(Record(6).mInDCAGroup[9]) << "the DCA entry keeps the side it is given";
}

// While a bus follows the main pan, its send pan cannot be set. The refusal is not silent: the
// listener and the sender are both told the value that still stands, so a control that has already
// moved can return to it.
TEST_F(FXReturnMixerTest, ASendPanOnAFollowingBusIsRefusedWithThePanAsItStands)
{
    const int bus = FirstBus(MIX_TYPE_STEREO_AUX_LEFT);
    const int matrix = FirstBus(MIX_TYPE_STEREO_MATRIX_LEFT);
    ASSERT_GE(bus, 0);
    ASSERT_GE(matrix, 0);
    FollowPanOn(bus);
    // A pan position is kept in the high byte of the stored value, so position 20 reads back as 20
    // << 8 = 5120. This also gives the matrix pan a known value before the six-byte message at the
    // end.
    Send(UWORD(cFXMixer::MATRIX_PAN + 56 * 2 + matrix), Word(20));
    ASSERT_EQ(20 << 8, Record(2).mMatrixPan[matrix].mCurrentValue);
    const UWORD auxBefore = Record(2).mAuxPan[bus].mCurrentValue;
    ListenToAll();
    Forget();

    const UWORD method = UWORD(cFXMixer::AUX_PAN + 56 * 2 + bus);
    Send(method, Word(70));
    EXPECT_EQ(auxBefore, Record(2).mAuxPan[bus].mCurrentValue);
    // Shifting right by 8 turns the stored value back into the position that a message carries.
    const std::vector<QByteArray> told = {Word(UWORD(auxBefore >> 8))};
    EXPECT_EQ(told, DataOf(TakeInforms(), method)) << "told the pan as it stands, not the one asked for";
    EXPECT_EQ(told, DataOf(TakeInforms(mSender.get()), method)) << "the sender too";

    // A bus that does not follow takes the matrix pan.
    Send(UWORD(cFXMixer::MATRIX_PAN + 56 * 2 + matrix), Word(0) + Word(60) + Word(0));
    // In the six-byte form the middle of the three words is the position, here 60, stored as 60 <<
    // 8 = 15360.
    EXPECT_EQ(60 << 8, Record(2).mMatrixPan[matrix].mCurrentValue);
}

// A pan payload is either one word holding the position or three words with the position in the
// middle. Lengths in between, an empty payload and a position outside the tables must each leave
// the value alone, inform nobody and trace exactly one error.
TEST_F(FXReturnMixerTest, PanPayloadsOfThreeToFiveBytesAndPositionsBeyondTheTablesAreRefused)
{
    ListenToAll();
    const UWORD method = cFXMixer::IMAGE_CONTROL_1 + 8;
    const UWORD before = Record(8).mImageControl1.mCurrentValue;
    // These are 3, 4 and 5 bytes long, then a well-formed word whose position 75 is too high, then
    // nothing at all.
    for (const QByteArray& payload : {Word(0) + Bytes({30}), Word(0) + Word(30), Word(0) + Word(30) + Bytes({0}),
                                      Word(75), QByteArray()})
    {
        SCOPED_TRACE(payload.toHex().toStdString());
        Send(method, payload);
        EXPECT_EQ(before, Record(8).mImageControl1.mCurrentValue);
        EXPECT_TRUE(TakeInforms().empty());
        EXPECT_EQ(1, mErrors.Total());
        // Empties the error record so that the next payload's total starts from zero.
        mErrors.Take();
    }
    // The two accepted lengths follow, six bytes and then two, to show that the refusals above
    // came from the payload and not from the parameter.
    Send(method, Word(0) + Word(30) + Word(0));
    EXPECT_EQ(30 << 8, Record(8).mImageControl1.mCurrentValue);
    Send(method, Word(12));
    EXPECT_EQ(12 << 8, Record(8).mImageControl1.mCurrentValue);
    // Divergence has the same upper limit, and the traced error names the position.
    Send(cFXMixer::DIVERGENCE + 8, Word(75));
    EXPECT_EQ(1, mErrors.Count("position 75"));
}

// Two blocks of parameters lead to the same PAFL switches. The first pass sends 0 through PAFL and
// the second sends 1 through PAFL_TWIN; each time the listener must hear the value once under both
// numbers. With two switches to a channel, channel 10 starts at entry 20.
TEST_F(FXReturnMixerTest, APAFLSetThroughEitherBlockIsToldInBoth)
{
    ListenToAll();
    for (const UWORD block : {cFXMixer::PAFL, cFXMixer::PAFL_TWIN})
    {
        SCOPED_TRACE(block);
        const bool on = block == cFXMixer::PAFL_TWIN;
        Send(UWORD(block + 2 * 10 + 0), Bytes({on ? 1 : 0}));
        const std::vector<sReceivedMessage> heard = TakeInforms();
        EXPECT_EQ(on, Record(10).mPAFL[0]);
        EXPECT_EQ(std::vector<QByteArray>{Bytes({on ? 1 : 0})}, DataOf(heard, cFXMixer::PAFL + 20));
        EXPECT_EQ(std::vector<QByteArray>{Bytes({on ? 1 : 0})}, DataOf(heard, cFXMixer::PAFL_TWIN + 20));
    }
}

// One message sets a bus switch on all 32 channels. Informs go out only for the channels it really
// changed, followed by the all-channel message itself, so listeners to either block stay in step.
TEST_F(FXReturnMixerTest, AnAllChannelSwitchTellsOnlyTheChannelsItChangedThenPassesItselfOn)
{
    const struct
    {
        UWORD mAll;
        UWORD mPerChannel;
        // A pointer to one of the 56-entry switch arrays in a channel's record, which lets a
        // single loop body check all three kinds of switch.
        bool (cMixer::sInputAttributes::*mField)[56];
    } cases[] = {
        {cFXMixer::ALL_GROUP_ON, cFXMixer::GROUP_ON, &cMixer::sInputAttributes::mGroupOn},
        {cFXMixer::ALL_AUX_ON, cFXMixer::AUX_ON, &cMixer::sInputAttributes::mAuxOn},
        {cFXMixer::ALL_AUX_PRE, cFXMixer::AUX_PRE, &cMixer::sInputAttributes::mAuxPre},
    };
    const UWORD bus = UWORD(FirstBus(MIX_TYPE_MONO_AUX));
    ListenToAll();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mAll);
        // Away from where the switches start.
        const bool value = !(Record(0).*c.mField)[bus];
        // Puts the pair 6 and 7 at the target value beforehand, so the all-channel message meets
        // one pair with nothing to change.
        Send(UWORD(c.mPerChannel + 56 * 6 + bus), Bytes({value}));
        Forget();
        // A pair's right side follows its left one, so only left sides can differ when reached.
        size_t differing = 0;
        for (int channel = 0; channel < 32; channel += 2)
        {
            differing += (Record(channel).*c.mField)[bus] == value ? 0 : 1;
        }
        // There are 16 pairs, and one of them already holds the value, which leaves 15.
        ASSERT_EQ(15u, differing);
        Send(UWORD(c.mAll + bus), Bytes({value}));
        const std::vector<sReceivedMessage> heard = TakeInforms();
        for (int channel = 0; channel < 32; ++channel)
        {
            EXPECT_EQ(value, (Record(channel).*c.mField)[bus]) << channel;
        }
        // Counts over the whole block of 56 * 32 entries and not just this bus, so an inform sent
        // for a wrong bus would spoil the total as well.
        EXPECT_EQ(differing, CountIn(heard, UWORD(c.mPerChannel), 56 * 32)) << "channels 6 and 7 were on already";
        EXPECT_TRUE(DataOf(heard, UWORD(c.mPerChannel + 56 * 6 + bus)).empty());
        EXPECT_EQ(std::vector<QByteArray>{Bytes({value})}, DataOf(heard, UWORD(c.mAll + bus)));
    }
}

// The muted-by-DCA-or-SIP block only reports a state worked out elsewhere. Both directions are
// tried: a 0 must not release channel 12, which its DCA group really mutes, and a 1 must not mute
// channel 14, which nothing mutes.
TEST_F(FXReturnMixerTest, ASetOfTheReportOnlyBlockChangesNothing)
{
    mDCA->SetDCAGroupGain(3, 0);
    // DCA membership is laid out 24 groups to a channel, so channel 12 in group 3 is entry 24 * 12
    // + 3 = 291.
    Send(UWORD(cFXMixer::DCA_ASSIGN + 24 * 12 + 3), Bytes({1}));
    mDCA->SetDCAGroupMute(3, true);
    ASSERT_TRUE(mMixer->IsChannelMutedByDCAOrSIP(12));
    Send(UWORD(cFXMixer::MUTED_BY_DCA_OR_SIP + 12), Bytes({0}));
    EXPECT_TRUE(mMixer->IsChannelMutedByDCAOrSIP(12));
    Send(UWORD(cFXMixer::MUTED_BY_DCA_OR_SIP + 14), Bytes({1}));
    EXPECT_FALSE(mMixer->IsChannelMutedByDCAOrSIP(14));
}

// Short return 1 is the pair of channels 2 and 3. Turning it off zeroes that pair in the matrix
// but leaves the mixer's own gains alone, so the driver can restore them, including any change
// made in the meantime.
TEST_F(FXReturnMixerTest, ShortReturnOffWritesZerosAndOnRewritesEveryGain)
{
    const int bus = MainBus();
    // Gives channel 2 an audible main gain; the later checks that the mixer keeps its gains would
    // mean nothing if the gain were off already.
    Send(UWORD(cFXMixer::MAIN_GAIN + 2), Level(0));
    ASSERT_NE(kOff, Raw(2, bus));
    mDSP.Clear();
    mDriver->TurnOnShortReturn(1, false);
    const std::vector<sCoefficientWrite> off = Coefficients();
    EXPECT_EQ(size_t(2 * mFPGA->GetNumberOfMixChannels()), off.size()) << "every bus of both sides";
    EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](const sCoefficientWrite& w) {
        return w.mCoefficient == 0 && (w.mChannel == 2 || w.mChannel == 3);
    }));
    // The writes start with the left side at bus 0.
    EXPECT_EQ(2, off.front().mChannel);
    EXPECT_EQ(0, off.front().mBus);

    mDSP.Clear();
    // A gain change while the return is off still passes through to the matrix, but as zero; the
    // +6 dB is only remembered.
    Send(UWORD(cFXMixer::MAIN_GAIN + 2), Level(dB(6)));
    const std::vector<sCoefficientWrite> raised = Of(Coefficients(), 2);
    ASSERT_FALSE(raised.empty());
    EXPECT_TRUE(std::all_of(raised.begin(), raised.end(), [](const sCoefficientWrite& w) { return w.mCoefficient == 0; }));
    EXPECT_NE(kOff, Raw(2, bus)) << "the mixer keeps its gains";

    mDSP.Clear();
    mDriver->TurnOnShortReturn(1, false);
    EXPECT_TRUE(Coefficients().empty()) << "the same value again does nothing";
    mDriver->TurnOnShortReturn(1, true);
    const std::vector<sCoefficientWrite> on = Coefficients();
    // Turning one return on rewrites all 32 channels and not just its pair. Gains that are off are
    // skipped, so the expected number of writes is the number of cells whose gain is not off.
    size_t expected = 0;
    for (int channel = 0; channel < 32; ++channel)
    {
        for (int b = 0; b < mFPGA->GetNumberOfMixChannels(); ++b)
        {
            expected += Raw(channel, b) != kOff ? 1 : 0;
        }
    }
    EXPECT_EQ(expected, on.size()) << "every gain that is not off, of all 32 channels";
    const auto two = std::find_if(on.begin(), on.end(),
                                  [bus](const sCoefficientWrite& w) { return w.mChannel == 2 && w.mBus == bus; });
    ASSERT_NE(two, on.end());
    // The value restored is the +6 dB sent while the return was off, not the 0 dB that was there
    // before.
    EXPECT_EQ(cFXMixerDriver::GainToCoefficient(Raw(2, bus)), two->mCoefficient);
}

TEST_F(FXReturnMixerTest, TheLowestGainAndBusesBeyondTheMatrixWriteNothingButZero)
{
    // The cut-off lies between two neighbouring gain values: -26604 gives a coefficient of zero
    // and -26603, one step higher, does not.
    EXPECT_EQ(0u, cFXMixerDriver::GainToCoefficient(-26604));
    EXPECT_NE(0u, cFXMixerDriver::GainToCoefficient(-26603));
    // Buses count from 0, so the number of mix channels is itself the first bus the matrix lacks.
    // It must stay under 56 to be a bus that the mixer's own arrays still have.
    const UBYTE beyond = UBYTE(mFPGA->GetNumberOfMixChannels());
    ASSERT_LT(beyond, 56);
    mDriver->SetMatrixGain(4, beyond, 0, 0);
    // Looks at the raw writes and not at Coefficients(), so a write to any address at all would be
    // noticed.
    EXPECT_TRUE(mDSP.GetWrites().empty());
    // On a bus that exists, the lowest gain is still written, as a single zero, since skipping it
    // would leave the old coefficient sounding.
    mDriver->SetMatrixGain(4, 0, -26604, 0);
    const std::vector<sCoefficientWrite> written = Coefficients();
    ASSERT_EQ(1u, written.size());
    EXPECT_EQ(0u, written[0].mCoefficient);
}

TEST_F(FXReturnMixerTest, AMatrixSendReachesItsMatrixWord)
{
    // The same bus number serves as the index into the matrix-send parameters and as the bus of
    // the coefficient.
    const int matrix = FirstBus(MIX_TYPE_MONO_MATRIX);
    ASSERT_GE(matrix, 0);
    Send(UWORD(cFXMixer::MATRIX_ON + 56 * 0 + matrix), Bytes({1}));
    Send(UWORD(cFXMixer::MAIN_GAIN + 0), Level(0));
    mDSP.Clear();
    Send(UWORD(cFXMixer::MATRIX_GAIN + 56 * 0 + matrix), Level(dB(-6)));
    const std::vector<sCoefficientWrite> written = Of(Coefficients(), 0);
    const auto cell = std::find_if(written.begin(), written.end(),
                                   [matrix](const sCoefficientWrite& w) { return w.mBus == matrix; });
    ASSERT_NE(cell, written.end());
    // The comparison below would also hold for a send that is off with a zero coefficient, so the
    // gain and the coefficient are each checked to be something else.
    EXPECT_NE(kOff, Raw(0, matrix));
    EXPECT_EQ(cFXMixerDriver::GainToCoefficient(Raw(0, matrix)), cell->mCoefficient);
    EXPECT_NE(0u, cell->mCoefficient);
}

TEST_F(FXReturnMixerTest, ANewConfigurationZeroesTheGainsRepairsAndReportsTheLeftSides)
{
    // Leaves a gain that is not off, so there is something for the new configuration to clear.
    Send(UWORD(cFXMixer::MAIN_GAIN + 0), Level(0));
    ListenToAll();
    Forget();
    // NewMixerConfiguration takes no arguments, so the configuration, the bus counts and the
    // FPGA's mix layout all have to be replaced before it is called.
    mConfiguration = nMixerTest::SurroundConfiguration().mConfiguration;
    mFPGA->SetBusCounts(BusCounts(mConfiguration));
    mFPGA->BuildFPGAMixConfig();
    mDSP.Clear();
    mDriver->NewMixerConfiguration();
    for (int channel = 0; channel < 32; ++channel)
    {
        EXPECT_TRUE(Record(channel).mStereo);
        for (int bus = 0; bus < 56; ++bus)
        {
            ASSERT_EQ(kOff, Raw(channel, bus)) << channel << " " << bus;
        }
    }
    const std::vector<sReceivedMessage> heard = TakeInforms();
    // Channels 30 and 31 are the last pair; the left side is told once and speaks for both.
    EXPECT_EQ(1u, DataOf(heard, cFXMixer::MAIN_GAIN + 30).size());
    EXPECT_TRUE(DataOf(heard, cFXMixer::MAIN_GAIN + 31).empty()) << "right sides are not reported";
    EXPECT_TRUE(DataOf(heard, cFXMixer::WEDGE_ON + 0).empty());
}

// A muted DCA group turns its member's working gain off, and releasing the group brings it back
// without the member's own fader being touched.
TEST_F(FXReturnMixerTest, ADCAMuteSilencesItsMembersAndTheirMembershipIsTold)
{
    ListenToAll();
    const int bus = MainBus();
    Send(UWORD(cFXMixer::MAIN_GAIN + 14), Level(0));
    // With group 20 at 0 dB, its mute alone decides whether channel 14 is heard, which the check
    // after the release depends on.
    mDCA->SetDCAGroupGain(20, 0);
    Send(UWORD(cFXMixer::DCA_ASSIGN + 24 * 14 + 20), Bytes({1}));
    Forget();
    mDCA->SetDCAGroupMute(20, true);
    EXPECT_EQ(kOff, Raw(14, bus));
    // Only the last inform matters here; it must leave the listener with the muted state.
    EXPECT_EQ(Bytes({1}), DataOf(TakeInforms(), cFXMixer::MUTED_BY_DCA_OR_SIP + 14).back());
    mDCA->SetDCAGroupMute(20, false);
    EXPECT_NE(kOff, Raw(14, bus));
    EXPECT_TRUE(mDCA->GetDCAAttributes(20).mMute == 0);
}

// A subscriber that arrives late is told each value at once, in the form its block uses: a level
// for a gain, a byte for a switch and a word for a pan position.
TEST_F(FXReturnMixerTest, ANewSubscriberIsToldTheCurrentValueInTheFormOfItsBlock)
{
    Send(UWORD(cFXMixer::AUX_GAIN + 56 * 3 + 9), Level(dB(-4)));
    Send(UWORD(cFXMixer::SIP_SAFE + 31), Bytes({1}));
    Send(UWORD(cFXMixer::IMAGE_CONTROL_1 + 2), Word(40));
    const std::unique_ptr<cRecordingObject> late = MakeRecorder("Late Subscriber");
    // The image control was set on left side 2 but is subscribed to on right side 3, which shows
    // that the pair moved together. The matrix pre switch was never set and is told as 0.
    const UWORD methods[] = {UWORD(cFXMixer::AUX_GAIN + 56 * 3 + 9), UWORD(cFXMixer::SIP_SAFE + 31),
                             UWORD(cFXMixer::IMAGE_CONTROL_1 + 3), UWORD(cFXMixer::MATRIX_PRE + 56 * 3 + 9)};
    for (UWORD method : methods)
    {
        Subscribe(*mMixer, kLocalConnection, late->GetHandle(), method, method, true);
    }
    const std::vector<sReceivedMessage> told = TakeParameters(*late);
    EXPECT_EQ(std::vector<QByteArray>{Level(dB(-4))}, DataOf(told, methods[0]));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(told, methods[1]));
    EXPECT_EQ(std::vector<QByteArray>{Word(40)}, DataOf(told, methods[2]));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(told, methods[3]));
}

TEST_F(FXReturnMixerTest, TheStatusRoundTripsAndARecallKeepsTheFXReturnSafes)
{
    Send(UWORD(cFXMixer::MAIN_GAIN + 20), Level(dB(-7)));
    Send(UWORD(cFXMixer::MUTE + 20), Bytes({1}));
    Send(M_ALL_GET_CURRENT_STORE, QByteArray());
    DeliverAll();
    QByteArray status;
    // The status is the data of the OK reply among everything the sender received.
    for (const sReceivedMessage& message : mSender->mReceived)
    {
        if (message.mMethod == M_REPLY_OK)
        {
            status = message.mData;
        }
    }
    ASSERT_EQ(cMixer::GetStatusLength(mConfiguration, 32), ULONG(status.size()));
    // Moves both values away from the saved status, so a restored value can be told from one that
    // never changed.
    Send(UWORD(cFXMixer::MAIN_GAIN + 20), Level(0));
    Send(UWORD(cFXMixer::MUTE + 20), Bytes({0}));
    mSceneSafes.GetFXReturnSceneSafeRecallFilter(20).mFlags[sInputSceneSafeRecallFilterBase::MUTE] = true;
    // A recall honours the scene safes: the gain returns to -7 dB, while the safed mute stays as
    // it is. The plain set below ignores the safes and applies both.
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(dB(-7), Record(20).mMainGain.mCurrentGain);
    EXPECT_FALSE(Record(20).mMute) << "the FX return's own safe";
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(Record(20).mMute);
}
} // namespace
