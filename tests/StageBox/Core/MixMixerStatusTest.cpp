/*
 * Checks the mixer's status: the block of bytes it answers when asked for its settings and takes
 * back to restore them. The usual pattern is to make settings, take a status, change or reset the
 * live mixer, apply the status and see what came back. Variations apply it under another
 * configuration, with some settings safed, or over a fade time. The last group switches change
 * tracking on and asks for a stored status to be updated, absolutely or relatively, from what
 * changed since.
 */
#include "tests/StageBox/Core/MixMixerTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace nMixMixerTest
{
namespace
{
class MixMixerStatusTest : public cMixMixerFixture
{
protected:
    void SetLevel(int mix, SWORD gain) { Send(UWORD(cMixMixer::MAIN_GAIN + mix), Level(gain)); }

    // The mixer's whole status, as method 11 answers it.
    QByteArray Status()
    {
        // Clears replies left from earlier requests, so the loop can't pick up an old answer.
        TakeReplies();
        Send(M_ALL_GET_CURRENT_STORE, QByteArray());
        for (const sReceivedMessage& reply : TakeReplies())
        {
            if (reply.mMethod == M_REPLY_OK)
            {
                return reply.mData;
            }
        }
        // Marks the test as failed but lets it go on with an empty status, since a fatal assertion
        // can't be used in a function that returns a value.
        ADD_FAILURE() << "no status";
        return QByteArray();
    }

    // The reply to a request, or method 0 when none came.
    sReceivedMessage Ask(UWORD method, const QByteArray& data)
    {
        TakeReplies();
        Send(method, data);
        for (const sReceivedMessage& reply : TakeReplies())
        {
            // Failure counts as an answer too, because several tests expect exactly that.
            if (reply.mMethod == M_REPLY_OK || reply.mMethod == M_REPLY_FAIL)
            {
                return reply;
            }
        }
        return sReceivedMessage{};
    }

    // Rebuilds the mixer under another configuration over the same storage.
    void Rebuild(const sMixerConfigurationSettings& configuration)
    {
        Destroy();
        // Delivers what is still queued for the old mixer before the new one is made, so it does
        // not mix with the new one's messages.
        DeliverAll();
        Build(configuration);
    }
};

// The length formula: 11 + 40 (M + X) + 5 (a S + M X).
struct sLengthCase
{
    sNamedConfiguration mConfiguration;
    ULONG mLength;
};

void PrintTo(const sLengthCase& c, std::ostream* stream)
{
    *stream << c.mConfiguration.mName;
}

sNamedConfiguration Unlinked(sNamedConfiguration c)
{
    c.mConfiguration.mStereoLRChannels = false;
    // Other values are derived from the link flag, so they have to be worked out again after it
    // changes. The caller's configuration is untouched because the parameter is a copy.
    c.mConfiguration.UpdateCache();
    return c;
}

class MixMixerStatusLengths : public MixMixerStatusTest, public ::testing::WithParamInterface<sLengthCase>
{
};

TEST_P(MixMixerStatusLengths, StatusHasTheLengthOfItsCountsAndComesBackWhole)
{
    const sLengthCase& c = GetParam();
    // The length follows from the configuration alone and can be asked for before any mixer
    // exists.
    EXPECT_EQ(cMixMixer::GetStatusLength(c.mConfiguration.mConfiguration), c.mLength);
    Build(c.mConfiguration.mConfiguration);
    // Settings on a group, an aux, a main and a matrix.
    const int aux = mMixer->GetFirstMonoAux();
    const int matrix = mMixer->GetFirstMonoMatrix();
    const int main = mMixer->GetFirstMain();
    // The settings differ in kind on purpose: levels, pans, switches and a DCA assignment, on
    // buses from each part of the status.
    SetLevel(0, dB(-4));
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), Level(dB(-7)));
    Send(SendMethod(cMixMixer::AUX_PAN, 0, aux), Word(20));
    Send(SendMethod(cMixMixer::MATRIX_ON, aux, matrix), Bytes({0}));
    Send(cMixMixer::MUTE + main, Bytes({1}));
    Send(cMixMixer::DCA_ASSIGN + 56 * 5 + matrix, Bytes({1}));
    Send(cMixMixer::IMAGE_CONTROL_1 + 0, Word(30));
    const QByteArray status = Status();
    ASSERT_EQ(ULONG(status.size()), c.mLength);
    // The first byte is the version.
    EXPECT_EQ(status[0], 1);

    // Back to reset values, then the status again.
    mDriver->NewMixerConfiguration();
    // Proves that the reset took place. Otherwise the checks after the restore could pass on
    // values that had simply stayed in the records.
    ASSERT_EQ(Record(0).mMainGain.mCurrentGain, kOff);
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-4));
    EXPECT_EQ(Record(0).mAuxGain[aux].mCurrentGain, dB(-7));
    // Positions are kept with the whole step in the high byte, so 20 is stored as 20 << 8 = 5120.
    EXPECT_EQ(Record(0).mAuxPan[aux].mCurrentValue, 20 << 8);
    EXPECT_FALSE(Record(aux).mMatrixOn[matrix]);
    EXPECT_TRUE(Record(main).mMute);
    EXPECT_TRUE(Record(matrix).mInDCAGroup[5]);
    EXPECT_EQ(Record(0).mImageControl1.mCurrentValue, 30 << 8);
    // The raw gain is worked out again from the restored settings: -4 - 7 = -11 dB.
    EXPECT_EQ(Raw(0, aux), dB(-11));
    // A second status equal to the first catches any setting that is lost or changed on the way,
    // including those with no check of their own above.
    EXPECT_EQ(Status(), status);
}

// Unlinking the LR mains adds one entry to M, which the formula prices at 40 + 5 X bytes. The
// difference 1311 - 1251 = 60 fits X = 4.
INSTANTIATE_TEST_SUITE_P(Configurations, MixMixerStatusLengths,
                         ::testing::Values(sLengthCase{nInputMixerTest::LRConfiguration(), 1251},
                                           sLengthCase{Unlinked(nInputMixerTest::LRConfiguration()), 1311},
                                           sLengthCase{nInputMixerTest::SurroundConfiguration(), 911},
                                           sLengthCase{nInputMixerTest::LCRConfiguration(), 661}),
                         [](const ::testing::TestParamInfo<sLengthCase>& info) {
                             // LR appears twice, linked and unlinked, and GoogleTest needs
                             // distinct case names, hence the suffix.
                             return std::string(info.param.mConfiguration.mName) +
                                    (info.param.mConfiguration.mConfiguration.mStereoLRChannels ? "" : "Unlinked");
                         });

TEST_F(MixMixerStatusTest, LinkedMainsStatusSetsBothUnlinkedMains)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    SetLevel(mMixer->GetFirstMain(), dB(-3));
    const QByteArray status = Status();
    Rebuild(Unlinked(nInputMixerTest::LRConfiguration()).mConfiguration);
    // The rebuilt mixer uses the same storage, so it would come up with the old -3 dB. Resetting
    // first makes sure that the level seen below comes from the status.
    mDriver->NewMixerConfiguration();
    Send(M_ALL_SET_CURRENT_STORE, status);
    const int main = mMixer->GetFirstMain();
    EXPECT_EQ(Record(main).mMainGain.mCurrentGain, dB(-3));
    // The linked status has a single entry for the pair, and it has to reach the right main as
    // well.
    EXPECT_EQ(Record(main + 1).mMainGain.mCurrentGain, dB(-3));
}

TEST_F(MixMixerStatusTest, UnlinkedMainsStatusTakesTheLeftEntryForALinkedPair)
{
    Build(Unlinked(nInputMixerTest::LRConfiguration()).mConfiguration);
    const int main = mMixer->GetFirstMain();
    SetLevel(main, dB(-3));
    // The right main differs by 6 dB, so the result shows which of the two entries was taken.
    SetLevel(main + 1, dB(-9));
    const QByteArray status = Status();
    Rebuild(nInputMixerTest::LRConfiguration().mConfiguration);
    mDriver->NewMixerConfiguration();
    // A linked pair can hold just one level, so the right entry of -9 dB is dropped and both sides
    // get the left one's -3 dB.
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Record(main).mMainGain.mCurrentGain, dB(-3));
    EXPECT_EQ(Record(main + 1).mMainGain.mCurrentGain, dB(-3));
}

TEST_F(MixMixerStatusTest, EntriesOfBusesTheMixerLacksArePassedOverAndLaterOnesStayInPlace)
{
    // With four stereo auxes the mains start at bus 18 and the matrices at 22. With two, the auxes
    // take four buses fewer and these start at 14 and 18.
    const sMixerConfigurationSettings four = Configuration(2, 1, 2, 1, 2, 4, 2, 1, 1, nMixerConfig::LR);
    const sMixerConfigurationSettings two = Configuration(2, 1, 2, 1, 2, 2, 2, 1, 1, nMixerConfig::LR);
    Build(four);
    // Each stereo aux takes two buses, so 6 on from the first is the left side of the fourth,
    // which the smaller mixer lacks.
    const int lastAux = mMixer->GetFirstStereoAux() + 6;
    const int matrix = mMixer->GetFirstMonoMatrix();
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, lastAux), Level(dB(-2)));
    SetLevel(lastAux, dB(-1));
    SetLevel(mMixer->GetFirstMain(), dB(-5));
    SetLevel(matrix + 1, dB(-6));
    Send(SendMethod(cMixMixer::MATRIX_GAIN, mMixer->GetFirstMain(), matrix), Level(dB(-8)));
    const QByteArray status = Status();

    Rebuild(two);
    mDriver->NewMixerConfiguration();
    Forget();
    // The entries of the third and fourth aux have to be read and dropped at their full length. If
    // they were skipped short, the main and matrix values behind them would land on the wrong
    // buses.
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
    EXPECT_EQ(Record(mMixer->GetFirstMain()).mMainGain.mCurrentGain, dB(-5));
    EXPECT_EQ(Record(mMixer->GetFirstMonoMatrix() + 1).mMainGain.mCurrentGain, dB(-6));
    // Checks a send as well as levels, because its place in the status depends on the numbers of
    // both its buses.
    EXPECT_EQ(Record(mMixer->GetFirstMain()).mMatrixGain[mMixer->GetFirstMonoMatrix()].mCurrentGain, dB(-8));
}

TEST_F(MixMixerStatusTest, FXSendsAndPAFLBusesAreNotPartOfTheStatus)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    const int fx = mMixer->GetFirstMonoFXSend();
    SetLevel(fx, dB(-2));
    const QByteArray status = Status();
    SetLevel(fx, dB(-12));
    Send(M_ALL_SET_CURRENT_STORE, status);
    // Had the FX send been in the status, its level would be back at -2 dB.
    EXPECT_EQ(Record(fx).mMainGain.mCurrentGain, dB(-12));
    EXPECT_EQ(Record(mMixer->GetFirstPAFL()).mMainGain.mCurrentGain, 0);
}

// Status versions and lengths.
struct sVersionCase
{
    const char* mName;
    int mVersion;
    int mCut; // bytes taken off the end
    bool mApplied;
    // For a refused status this is the trace expected once, and for an accepted one the text that
    // must not appear.
    const char* mTrace;
};

void PrintTo(const sVersionCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class MixMixerStatusVersions : public MixMixerStatusTest, public ::testing::WithParamInterface<sVersionCase>
{
};

TEST_P(MixMixerStatusVersions, OnlyWholeStatusesOfKnownVersionsApply)
{
    const sVersionCase& c = GetParam();
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    SetLevel(0, dB(-4));
    QByteArray status = Status();
    // The live level now differs from the one in the status, so the result tells whether the
    // status was applied: -4 dB if so, -20 dB if not.
    SetLevel(0, dB(-20));
    status[0] = char(c.mVersion);
    // Taking one byte off the end leaves the version and every earlier entry intact, so the length
    // alone is what gets the status refused.
    status.chop(c.mCut);
    Forget();
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, c.mApplied ? dB(-4) : dB(-20));
    EXPECT_EQ(mErrors.Count(c.mTrace), c.mApplied ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, MixMixerStatusVersions,
    ::testing::Values(sVersionCase{"VersionOne", 1, 0, true, "mismatch"},
                      sVersionCase{"VersionZero", 0, 0, true, "mismatch"},
                      sVersionCase{"VersionTwo", 2, 0, false, "SetStatus : Version number mismatch: Expected 1, got 2"},
                      sVersionCase{"OneByteShort", 1, 1, false, "status needs"}),
    [](const ::testing::TestParamInfo<sVersionCase>& info) { return std::string(info.param.mName); });

TEST_F(MixMixerStatusTest, FilteredStatusLeavesSafedLevelsAsTheyAre)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    SetLevel(0, dB(-4));
    SetLevel(1, dB(-4));
    const QByteArray status = Status();
    SetLevel(0, dB(-20));
    SetLevel(1, dB(-20));
    // Safes the level of bus 0 alone. Bus 1 has the same settings and no safe, which shows that
    // the filter works bus by bus.
    mSceneSafes.GetMixSceneSafeRecallFilter(0).mFlags[sMixSceneSafeRecallFilter::LEVEL] = true;
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-20));
    EXPECT_EQ(Record(1).mMainGain.mCurrentGain, dB(-4));
    // Method 10 ignores the safes.
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-4));
}

TEST_F(MixMixerStatusTest, StatusAppliedBackUnchangedInformsNobody)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstStereoAux();
    SetLevel(4, dB(-4));
    Send(SendMethod(cMixMixer::AUX_GAIN, 4, aux), Level(dB(-7)));
    Send(SendMethod(cMixMixer::AUX_PAN, 4, aux), Word(20));
    Send(cMixMixer::IMAGE_CONTROL_1 + 4, Word(30));
    Send(cMixMixer::OUTPUT_BALANCE + aux, Word(40));
    const QByteArray status = Status();
    for (UWORD base : {cMixMixer::MAIN_GAIN, cMixMixer::MUTE, cMixMixer::MAIN_ON, cMixMixer::IMAGE_CONTROL_1,
                       cMixMixer::LCR_MODE, cMixMixer::DIVERGENCE, cMixMixer::OUTPUT_BALANCE, cMixMixer::LFE_SEND})
    {
        ListenToRange(base, 56);
    }
    // Aux settings lie in blocks of 56 with the source as the block, so this covers sources 4, 5
    // and 6, and the gains below cover 4 and 5, the two sides of the stereo group.
    ListenToRange(UWORD(cMixMixer::AUX_ON + 56 * 4), 3 * 56);
    ListenToRange(UWORD(cMixMixer::AUX_GAIN + 56 * 4), 56 * 2);
    ListenToRange(UWORD(cMixMixer::AUX_PAN + 56 * 4), 56);
    // For raw gains the block is the destination, so this covers every source feeding the aux.
    ListenToRange(UWORD(cMixMixer::RAW_GAIN + 56 * aux), 56);
    // Drops the informs gathered so far, so anything found after the recall was caused by the
    // recall itself.
    TakeInforms();
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(TakeInforms().empty());
}

TEST_F(MixMixerStatusTest, RecalledLevelFadesOverTheRecallTimeOrJumpsWithoutOne)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    ListenTo(cMixMixer::MAIN_GAIN + 0);
    SetLevel(0, dB(-4));
    const QByteArray status = Status();
    SetLevel(0, dB(-30));
    TakeInforms();

    // Without a fade time the level jumps, no ramp is left pending and the listener hears of the
    // new level once.
    gCrossFadeTimeInFrames = 0;
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-4));
    EXPECT_FALSE(mMixer->GetRampPending());
    EXPECT_EQ(DataOf(TakeInforms(), cMixMixer::MAIN_GAIN + 0), std::vector<QByteArray>{Level(dB(-4))});

    SetLevel(0, dB(-30));
    gCrossFadeTimeInFrames = 200;
    Send(M_ALL_SET_CURRENT_STORE, status);
    // With a fade time the target is set at once, while the current gain gets there through the
    // ticks below.
    EXPECT_EQ(Record(0).mMainGain.mTargetGain, dB(-4));
    EXPECT_TRUE(mMixer->GetRampPending());
    int ticks = 0;
    // The bound keeps the test from hanging if the ramp should not end. The check after the loop
    // then fails instead.
    while (mMixer->GetRampPending() && ticks < 10000)
    {
        mMixer->ActionTick();
        ++ticks;
    }
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-4));
    // The driver has to end on the final level too, not on the last step before it.
    EXPECT_EQ(OutputCoefficients().at(0), cMixMixerDriver::OutputGainToCoefficient(dB(-4)) & ~0xFu);
}

TEST_F(MixMixerStatusTest, SoloSafeStatusRoundTripsAndRefusesOtherVersions)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    Send(cMixMixer::SIP_SAFE + 3, Bytes({1}));
    const sReceivedMessage reply = Ask(cMixMixer::SIP_STATUS_GET, QByteArray());
    // One version byte followed by a flag for each of the 56 buses, so bus 3 is at byte 4.
    ASSERT_EQ(reply.mData.size(), 57);
    EXPECT_EQ(reply.mData[1 + 3], 1);
    QByteArray changed = reply.mData;
    changed[1 + 3] = 0;
    changed[1 + 7] = 1;
    Send(cMixMixer::SIP_STATUS_SET, changed);
    EXPECT_FALSE(Record(3).mSIPSafe);
    EXPECT_TRUE(Record(7).mSIPSafe);
    changed[0] = 2;
    // Asks for bus 7 to be cleared under version 2. The flag staying set shows that nothing of the
    // refused status was taken.
    changed[1 + 7] = 0;
    Send(cMixMixer::SIP_STATUS_SET, changed);
    EXPECT_TRUE(Record(7).mSIPSafe);
    EXPECT_EQ(mErrors.Count("Version number mismatch: 2"), 1);
}

TEST_F(MixMixerStatusTest, NewSubscriberGetsEachSettingInItsForm)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstStereoAux();
    Send(cMixMixer::OUTPUT_BALANCE + aux, Word(40));
    // The last argument asks for the present value at once, so both informs arrive without any
    // change being made.
    Subscribe(*mMixer, kLocalConnection, mListener->GetHandle(), 0x1000, cMixMixer::LCR_MODE + 0, true);
    Subscribe(*mMixer, kLocalConnection, mListener->GetHandle(), 0x1001, UWORD(cMixMixer::OUTPUT_BALANCE + aux),
              true);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    // The two settings go out in different sizes, one byte for the mode and a word for the
    // balance.
    EXPECT_EQ(DataOf(informs, 0x1000), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(DataOf(informs, 0x1001), std::vector<QByteArray>{Word(40)});
}

// ---------------------------------------------------------------- change tracking

TEST_F(MixMixerStatusTest, TrackingWithNothingChangedAnswersFailure)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    const QByteArray status = Status();
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_EQ(Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, status).mMethod, M_REPLY_FAIL);
    // A relative update takes two statuses joined end to end, the reference first and the stored
    // one second.
    const sReceivedMessage relative = Ask(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, status + status);
    EXPECT_EQ(relative.mMethod, M_REPLY_FAIL);
    EXPECT_TRUE(relative.mData.isEmpty());
}

TEST_F(MixMixerStatusTest, AbsoluteUpdateTakesOnlyTrackedItemsFromTheLiveMixer)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    SetLevel(0, dB(-10));
    SetLevel(3, dB(-10));
    const QByteArray stored = Status();
    // Made before tracking starts, so this change is not recorded and the update has to keep the
    // stored -10 dB for bus 0.
    SetLevel(0, dB(-20));
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // Made while tracking, so for bus 3 the live -2 dB replaces the stored -10 dB.
    SetLevel(3, dB(-2));
    ListenTo(cMixMixer::MAIN_GAIN + 3);
    Forget();
    const sReceivedMessage reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    ASSERT_EQ(reply.mMethod, M_REPLY_OK);
    // The update changes nothing live, writes nothing and tells no one.
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-20));
    EXPECT_TRUE(SendCoefficients().empty());
    EXPECT_TRUE(TakeInforms().empty());
    // Answering the update does not clear the record of changes.
    EXPECT_TRUE(mMixer->GetDirty());

    // Applied to a fresh mixer, the answer carries the stored level of 0 and the live one of 3.
    mDriver->NewMixerConfiguration();
    Send(M_ALL_SET_CURRENT_STORE, reply.mData);
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-10));
    EXPECT_EQ(Record(3).mMainGain.mCurrentGain, dB(-2));
}

TEST_F(MixMixerStatusTest, TrackedUpdateAfterOnlyABalanceChangeCarriesTheLiveBalance)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstStereoAux();
    const QByteArray stored = Status();
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Send(cMixMixer::OUTPUT_BALANCE + aux, Word(40));
    // A balance change counts as a pan change and is marked on both sides of the pair, although
    // the message named the left bus.
    EXPECT_TRUE(mMixer->GetChangeRecord(aux).IsSet(sMixSceneSafeRecallFilter::PAN));
    EXPECT_TRUE(mMixer->GetChangeRecord(aux + 1).IsSet(sMixSceneSafeRecallFilter::PAN));

    const sReceivedMessage reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    ASSERT_EQ(reply.mMethod, M_REPLY_OK);
    mDriver->NewMixerConfiguration();
    // The reset put the balance back to the centre, so the 40 found at the end has to come from
    // the answer.
    ASSERT_EQ(Record(aux).mOutputBalance, kPanCentrePosition);
    Send(M_ALL_SET_CURRENT_STORE, reply.mData);
    EXPECT_EQ(Record(aux).mOutputBalance, 40);
}

TEST_F(MixMixerStatusTest, AbsoluteUpdateWithAnEmptyFilterAnswersTheStoredStatus)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    SetLevel(0, dB(-10));
    const QByteArray stored = Status();
    SetLevel(0, dB(-20));
    // Tracking was not switched on, so the update filter decides. It selects nothing here, and the
    // live -20 dB stays out of the answer.
    const sReceivedMessage reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    EXPECT_EQ(reply.mMethod, M_REPLY_OK);
    EXPECT_EQ(reply.mData, stored);
}

TEST_F(MixMixerStatusTest, RelativeUpdateMovesStoredLevelsByTheLiveChange)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    SetLevel(0, dB(-10));
    const QByteArray reference = Status();
    // Reference, stored and live level all differ here, so the result can't be mistaken for any of
    // them.
    SetLevel(0, dB(-20));
    const QByteArray stored = Status();
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    SetLevel(0, dB(-7));
    const sReceivedMessage reply = Ask(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, reference + stored);
    ASSERT_EQ(reply.mMethod, M_REPLY_OK);
    mDriver->NewMixerConfiguration();
    Send(M_ALL_SET_CURRENT_STORE, reply.mData);
    // The live level rose from the reference -10 dB to -7 dB, and that change of 3 dB moves the
    // stored level: -20 + 3 = -17 dB.
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-17));
}

struct sRelativeCase
{
    SWORD mReference, mLive, mStored, mResult;
};

class MixMixerRelativeGains : public ::testing::TestWithParam<sRelativeCase>
{
};

TEST_P(MixMixerRelativeGains, AddRelativeGainCapsAndFloors)
{
    const sRelativeCase& c = GetParam();
    EXPECT_EQ(cMixMixer::AddRelativeGain(c.mReference, c.mLive, c.mStored), c.mResult);
}

// The result is stored + live - reference, kept within limits. In the second case 5 + 20 = 25 is
// capped at 10 dB. In the third the off level enters as -99 dB, giving 0 - 99 + 10 = -89 dB. In
// the fourth -50 - 60 = -110 dB lies too low and becomes off. The last shows that an off stored
// level with no change comes out as -99 dB.
INSTANTIATE_TEST_SUITE_P(Cases, MixMixerRelativeGains,
                         ::testing::Values(sRelativeCase{dB(-10), dB(-7), dB(-20), dB(-17)},
                                           sRelativeCase{dB(-10), dB(10), dB(5), dB(10)},
                                           sRelativeCase{dB(-10), kOff, 0, dB(-89)},
                                           sRelativeCase{0, dB(-60), dB(-50), kOff},
                                           sRelativeCase{kOff, kOff, kOff, dB(-99)}));

TEST_F(MixMixerStatusTest, EndingTrackingClearsTheRecordsSoTheFilterDecides)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    SetLevel(0, dB(-10));
    EXPECT_TRUE(mMixer->GetDirty());
    // Ending the tracking also forgets the change made to bus 0 above, so that change plays no
    // part in the update below.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    EXPECT_FALSE(mMixer->GetDirty());
    EXPECT_FALSE(mMixer->GetTrackingChanges());
    // Set after tracking has ended: from here the filter alone selects the level of bus 0.
    mUpdateFilter.GetMixSceneSafeRecallFilter(0).mFlags[sMixSceneSafeRecallFilter::LEVEL] = true;
    QByteArray stored = Status();
    SetLevel(0, dB(-3));
    const sReceivedMessage reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    mDriver->NewMixerConfiguration();
    Send(M_ALL_SET_CURRENT_STORE, reply.mData);
    // The live -3 dB is taken in place of the stored -10 dB, although this last change was not
    // tracked.
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-3));
}
} // namespace
} // namespace nMixMixerTest
