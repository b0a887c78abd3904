/*
 * Checks how a mixer lays out its 56 buses for a configuration, what each bus record starts with,
 * and what survives a restart, damaged storage or a change of configuration. Expected layouts are
 * walked from the configuration's counts without asking the mixer, then compared bus by bus. The
 * later tests follow the links to the main PAFL gain object, which supplies the listen target and
 * its gains by message. Held values have to be set before the mixer is built, because the links
 * fetch them during construction.
 */
#include "tests/StageBox/Core/MixMixerTestFixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace nMixMixerTest
{
namespace
{
class MixMixerModelTest : public cMixMixerFixture
{
};

// The layout of a configuration, walked by hand from its counts.
struct sLayoutCase
{
    sNamedConfiguration mConfiguration;
    // The first bus number of each kind. A kind with no buses gets the number at which the next
    // kind starts, so two of these can be equal.
    int mFirstMonoFXSend, mFirstMonoAux, mFirstStereoFXSend, mFirstStereoAux, mFirstMain, mFirstPAFL,
        mFirstMonoMatrix;
    // One entry for each bus the mains take up, unused ones included. LCR and LRM take four buses
    // and play on three, and leaving the fourth out would shift the PAFL buses and matrices.
    std::vector<eMixType> mMains;
};

void PrintTo(const sLayoutCase& c, std::ostream* stream)
{
    *stream << c.mConfiguration.mName;
}

std::vector<sLayoutCase> LayoutCases()
{
    // For LR the groups fill buses 0 to 7, mono FX sends 8 and 9, mono auxes 10 to 13, stereo FX
    // sends 14 to 17, stereo auxes 18 to 21, the mains 22 and 23 and the PAFL pair 24 and 25, so
    // matrices start at 26. In the "None" case the mains take no bus, so the first main and the
    // first PAFL bus are both 4.
    return {
        {nInputMixerTest::LRConfiguration(), 8, 10, 14, 18, 22, 24, 26, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R}},
        {nInputMixerTest::SurroundConfiguration(), 6, 6, 8, 12, 16, 22, 26,
         {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_LFE, MIX_TYPE_MAIN_SURROUND_LEFT,
          MIX_TYPE_MAIN_SURROUND_RIGHT}},
        {nInputMixerTest::LCRConfiguration(), 4, 6, 8, 10, 12, 16, 20,
         {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_UNUSED}},
        {nInputMixerTest::LRMConfiguration(), 6, 6, 10, 14, 18, 22, 24,
         {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M, MIX_TYPE_UNUSED}},
        {{"None", Configuration(2, 0, 1, 0, 1, 0, 1, 0, 2, nMixerConfig::NONE)}, 2, 3, 4, 4, 4, 4, 8, {}},
    };
}

class MixMixerLayoutCases : public cMixMixerFixture, public ::testing::WithParamInterface<sLayoutCase>
{
};

TEST_P(MixMixerLayoutCases, LaysOutEveryKindOfBusInConfigurationOrder)
{
    const sLayoutCase& c = GetParam();
    Build(c.mConfiguration.mConfiguration);
    const sMixerConfigurationSettings& s = mConfiguration;
    EXPECT_EQ(mMixer->GetFirstMonoFXSend(), c.mFirstMonoFXSend);
    EXPECT_EQ(mMixer->GetFirstMonoAux(), c.mFirstMonoAux);
    EXPECT_EQ(mMixer->GetFirstStereoFXSend(), c.mFirstStereoFXSend);
    EXPECT_EQ(mMixer->GetFirstStereoAux(), c.mFirstStereoAux);
    EXPECT_EQ(mMixer->GetFirstMain(), c.mFirstMain);
    EXPECT_EQ(mMixer->GetFirstPAFL(), c.mFirstPAFL);
    EXPECT_EQ(mMixer->GetFirstMonoMatrix(), c.mFirstMonoMatrix);

    // Expected kinds, walked from the counts.
    std::vector<eMixType> expected;
    // Repeats the whole group of sides, so two stereo groups give left, right, left, right and not
    // two lefts followed by two rights.
    const auto add = [&expected](int count, std::initializer_list<eMixType> sides) {
        for (int i = 0; i < count; ++i)
        {
            expected.insert(expected.end(), sides);
        }
    };
    // The order of these calls is the bus order under test. Mono and stereo FX sends are not
    // neighbours: the mono auxes lie between them.
    add(s.mNumberOfMonoGroups, {MIX_TYPE_MONO_GROUP});
    add(s.mNumberOfStereoGroups, {MIX_TYPE_STEREO_GROUP_LEFT, MIX_TYPE_STEREO_GROUP_RIGHT});
    add(s.mNumberOfMonoFXSends, {MIX_TYPE_MONO_FX_SEND});
    add(s.mNumberOfMonoAuxes, {MIX_TYPE_MONO_AUX});
    add(s.mNumberOfStereoFXSends, {MIX_TYPE_STEREO_FX_SEND_LEFT, MIX_TYPE_STEREO_FX_SEND_RIGHT});
    add(s.mNumberOfStereoAuxes, {MIX_TYPE_STEREO_AUX_LEFT, MIX_TYPE_STEREO_AUX_RIGHT});
    expected.insert(expected.end(), c.mMains.begin(), c.mMains.end());
    add(s.mNumberOfPAFLs, {MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT});
    add(s.mNumberOfMonoMatrices, {MIX_TYPE_MONO_MATRIX});
    add(s.mNumberOfStereoMatrices, {MIX_TYPE_STEREO_MATRIX_LEFT, MIX_TYPE_STEREO_MATRIX_RIGHT});
    // Fills up to the 56 buses of a mixer, so the loop below also checks that every bus past the
    // last matrix is unused.
    expected.resize(56, MIX_TYPE_UNUSED);
    for (int mix = 0; mix < 56; ++mix)
    {
        // Adds the bus number to a failure, which would otherwise not say which of the 56 buses
        // was wrong.
        SCOPED_TRACE(mix);
        EXPECT_EQ(mMixer->GetMixType(UBYTE(mix)), expected[size_t(mix)]);
        const eMixType type = expected[size_t(mix)];
        // The mains are left out because being a main doesn't settle it: the centre and the LFE
        // are not stereo. The surround test below looks at those marks.
        const bool pairKind = type == MIX_TYPE_STEREO_GROUP_LEFT || type == MIX_TYPE_STEREO_GROUP_RIGHT ||
                              (type >= MIX_TYPE_STEREO_AUX_LEFT && type <= MIX_TYPE_STEREO_AUX_RIGHT) ||
                              type == MIX_TYPE_STEREO_FX_SEND_LEFT || type == MIX_TYPE_STEREO_FX_SEND_RIGHT ||
                              type == MIX_TYPE_STEREO_MATRIX_LEFT || type == MIX_TYPE_STEREO_MATRIX_RIGHT ||
                              type == MIX_TYPE_PAFL_LEFT || type == MIX_TYPE_PAFL_RIGHT;
        if (pairKind)
        {
            EXPECT_TRUE(Record(mix).mStereo);
        }
        // Both buses of every PAFL bus play at 0 dB after a layout.
        if (type == MIX_TYPE_PAFL_LEFT || type == MIX_TYPE_PAFL_RIGHT)
        {
            EXPECT_EQ(Record(mix).mMainGain.mCurrentGain, 0);
            EXPECT_EQ(Record(mix).mMainGain.mTargetGain, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, MixMixerLayoutCases, ::testing::ValuesIn(LayoutCases()),
                         [](const ::testing::TestParamInfo<sLayoutCase>& info) {
                             return std::string(info.param.mConfiguration.mName);
                         });

TEST_F(MixMixerModelTest, SurroundMarksTheLFEAsALeftBusAndTheCentreAsNeither)
{
    Build(nInputMixerTest::SurroundConfiguration().mConfiguration);
    const int main = mMixer->GetFirstMain();
    EXPECT_TRUE(Record(main).mStereo && Record(main).mLeft);
    EXPECT_TRUE(Record(main + 1).mStereo && !Record(main + 1).mLeft);
    EXPECT_FALSE(Record(main + 2).mStereo || Record(main + 2).mLeft);
    // The LFE counts as a left bus without being stereo, so code that takes the left mark as proof
    // of a pair would treat the next bus, surround left, as its right side.
    EXPECT_TRUE(Record(main + 3).mLeft);
    EXPECT_FALSE(Record(main + 3).mStereo);
    EXPECT_TRUE(Record(main + 4).mLeft);
    // The number counts within the mains and not over all buses.
    EXPECT_EQ(Record(main + 3).mNumber, 3);
}

TEST_F(MixMixerModelTest, StoredRecordHasTheFixedSize)
{
    // Records are kept in storage across a restart, so a change of size would make records stored
    // earlier unreadable in their old places.
    EXPECT_EQ(sizeof(cMixMixer::sMixAttributes), 2100u);
    const cMixMixer::sMixAttributes fresh;
    // Sends start switched on and the level starts off, so a fresh bus is silent because of its
    // gain and not because of a switch.
    EXPECT_TRUE(fresh.mAuxOn[0]);
    EXPECT_EQ(fresh.mDivergence, 0x4AFF);
    EXPECT_EQ(fresh.mOutputBalance, 37);
    EXPECT_EQ(fresh.mMainGain.mCurrentGain, kOff);
    EXPECT_EQ(fresh.mLCRMode, LCR_MODE_PAN_THROUGH_CENTRE);
}

TEST_F(MixMixerModelTest, LCRResetGivesNoImageGainToLeftOrRightAndFullCentre)
{
    Build(nInputMixerTest::LCRConfiguration().mConfiguration);
    cMixMixer::sMixAttributes record;
    // Reset takes the main mode because the starting image depends on it. Under LCR a centred
    // signal goes to the centre main alone.
    record.Reset(nMixerConfig::LCR);
    EXPECT_EQ(record.mMainLeftGain, kOff);
    EXPECT_EQ(record.mMainRightGain, kOff);
    EXPECT_EQ(record.mMainCentreGain, 0);
    // A fresh mono group laid out under "L C R" panned to the centre feeds C at 0 dB.
    EXPECT_EQ(Record(0).mMainCentreGain, 0);
    EXPECT_EQ(Record(0).mMainLeftGain, kOff);
}

// The target of a PAFL bus, by strip.
struct sTargetCase
{
    const char* mName;
    sNamedConfiguration mConfiguration;
    sChannelStripKey mTarget;
    // The number of buses the target covers: 1 for a mono strip, 2 for a stereo one, and as many
    // as there are playing mains for the main strip.
    int mCount;
    // True when the mixer is expected to report the strip kind as one it does not handle.
    bool mTraced;
};

void PrintTo(const sTargetCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class MixMixerTargetCases : public cMixMixerFixture, public ::testing::WithParamInterface<sTargetCase>
{
};

TEST_P(MixMixerTargetCases, TargetCountFollowsTheStripKind)
{
    const sTargetCase& c = GetParam();
    Build(c.mConfiguration.mConfiguration);
    Forget();
    // The target travels as two bytes, the strip type followed by the number within that type.
    Send(cMixMixer::TARGET_PAFL_MIX, Bytes({c.mTarget.mChannelStripType, c.mTarget.mChannelStripTypeNumber}));
    EXPECT_EQ(mMixer->GetTargetPAFLChannelCount(0), c.mCount);
    // With a count of 0 there is no bus to name, so the first bus is compared for real targets
    // alone.
    if (c.mCount > 0)
    {
        EXPECT_EQ(mMixer->GetTargetPAFLFirstMix(0), mConfiguration.GetNumberOfMixChannel(c.mTarget));
    }
    EXPECT_EQ(mErrors.Count("Unahndled mTargetPAFLMix[0]"), c.mTraced ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, MixMixerTargetCases,
    ::testing::Values(
        sTargetCase{"StereoAux", nInputMixerTest::LRConfiguration(), {STEREO_AUX_CHANNEL, 1}, 2, false},
        sTargetCase{"MonoMatrix", nInputMixerTest::LRConfiguration(), {MONO_MATRIX_CHANNEL, 0}, 1, false},
        sTargetCase{"SurroundMains", nInputMixerTest::SurroundConfiguration(), {MAIN_CHANNEL, 0}, 6, false},
        sTargetCase{"LRMMains", nInputMixerTest::LRMConfiguration(), {MAIN_CHANNEL, 0}, 3, false},
        sTargetCase{"MissingStrip", nInputMixerTest::LRConfiguration(), {STEREO_AUX_CHANNEL, 9}, 0, false},
        sTargetCase{"FXSend", nInputMixerTest::LRConfiguration(), {MONO_FX_SEND_CHANNEL, 0}, 0, true}),
    [](const ::testing::TestParamInfo<sTargetCase>& info) { return std::string(info.param.mName); });

TEST_F(MixMixerModelTest, RestartKeepsStoredSettingsAndWritesThemDuringConstruction)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstMonoAux();
    Send(cMixMixer::MAIN_GAIN + 0, Level(dB(-6)));
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), Level(dB(-10)));
    Send(cMixMixer::MUTE + 1, Bytes({1}));
    // A PAFL bus's master level is laid out at 0 dB whatever was stored.
    const int pafl = mMixer->GetFirstPAFL();
    Send(cMixMixer::MAIN_GAIN + pafl, Level(dB(-20)));
    const SWORD send = Raw(0, aux);
    // The send adds up to -6 - 10 = -16 dB. It is pinned down here so that the comparison after
    // the restart can't pass on two equally wrong values.
    ASSERT_EQ(send, dB(-16));

    Restart();
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, dB(-6));
    EXPECT_TRUE(Record(1).mMute);
    // Back at 0 dB although -20 dB had been set, unlike the group's level above, which is kept.
    EXPECT_EQ(Record(pafl).mMainGain.mCurrentGain, 0);
    EXPECT_EQ(Raw(0, aux), send);
    bool written = false;
    // Looks through the writes made while the mixer was being constructed. A send which was
    // restored in the record but not written to the driver would leave this false.
    for (const sSendWrite& write : mStartUpSends)
    {
        written = written || (write.mSource == 0 && write.mDestination == aux &&
                              write.mCoefficient == cMixMixerDriver::SendGainToCoefficient(send) &&
                              write.mSourcePoint == MIX_MIX_SEND_SOURCE_3);
    }
    EXPECT_TRUE(written);
    // The output word keeps its low four bits clear.
    EXPECT_EQ(mStartUpOutputs.at(0), cMixMixerDriver::OutputGainToCoefficient(dB(-6)) & ~0xFu);
    // Bus 1 was muted before the restart, so its first output word is already zero.
    EXPECT_EQ(mStartUpOutputs.at(1), 0u);
}

TEST_F(MixMixerModelTest, DamagedGuardWordsResetEveryRecord)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    Send(cMixMixer::MAIN_GAIN + 0, Level(dB(-6)));
    // The mixer has to be gone before its storage file is edited, or it could still be using the
    // contents changed below.
    Destroy();
    {
        // The first guard word lies at the start of the mixer's block.
        QFile file(mFolder.filePath("EngineNV.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray all = file.readAll();
        const int at = all.indexOf(QByteArray::fromRawData("\xef\x7f", 2));
        // indexOf answers -1 when the bytes are absent, and the next line would then index outside
        // the array.
        ASSERT_GE(at, 0);
        all[at] = 0;
        // Reading everything leaves the position at the end of the file. Without going back, the
        // write would append a second copy and the damaged byte would not reach the block.
        file.seek(0);
        file.write(all);
    }
    // The file object has gone out of scope, so the change is flushed and the file closed before
    // the mixer reads it.
    Build();
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, kOff);
}

TEST_F(MixMixerModelTest, NewSettingsAreInformedForTheLeftSideOfAPairOnly)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    // Stereo groups follow directly after the mono ones, so this count is also the number of the
    // first stereo group's left bus.
    const int left = mConfiguration.mNumberOfMonoGroups;
    ListenTo(cMixMixer::MAIN_GAIN + left);
    ListenTo(cMixMixer::MAIN_GAIN + left + 1);
    ListenTo(cMixMixer::SIP_SAFE + left);
    ListenTo(cMixMixer::MAIN_MONO_ON + left);
    mMixer->InformObjectsOfNewSettings();
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cMixMixer::MAIN_GAIN + left).size(), 1u);
    EXPECT_TRUE(DataOf(informs, cMixMixer::MAIN_GAIN + left + 1).empty());
    EXPECT_EQ(DataOf(informs, cMixMixer::SIP_SAFE + left).size(), 1u);
    // The mono main switch is left out of the informs here, even for the left side.
    EXPECT_TRUE(DataOf(informs, cMixMixer::MAIN_MONO_ON + left).empty());
}

TEST_F(MixMixerModelTest, MainPAFLGainsReachTheMixerThroughItsLinks)
{
    // Parameter 0 holds the target strip of PAFL bus 0, in the same two-byte form as a
    // TARGET_PAFL_MIX message.
    mHeldMainPAFLValues[0] = Bytes({STEREO_AUX_CHANNEL, 0});
    mHeldMainPAFLValues[2] = Level(dB(-3)); // target bus 0 into PAFL left of bus 0
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    EXPECT_EQ(mMixer->GetTargetPAFLFirstMix(0), mMixer->GetFirstStereoAux());
    EXPECT_EQ(mMixer->GetTargetPAFLChannelCount(0), 2);

    // Later changes follow; the right gain of target bus 1 of PAFL bus 0 is parameter 14 + 2.
    const int aux = mMixer->GetFirstStereoAux();
    Send(cMixMixer::MAIN_GAIN + aux, Level(0));
    mMixer->SetDefaultMainPAFL(0, true);
    // 14 + 2 = 16 is the right gain of the second target bus, which is the right side of the
    // stereo aux.
    mMainPAFLGains->Change(16, Level(dB(-2)));
    // The aux level of 0 dB adds nothing, so each side shows its own link's gain: -2 dB set just
    // now on the right, -3 dB fetched at construction on the left.
    EXPECT_EQ(Raw(aux + 1, mMixer->GetFirstPAFL() + 1), dB(-2));
    EXPECT_EQ(Raw(aux, mMixer->GetFirstPAFL()), dB(-3));
}

TEST_F(MixMixerModelTest, LinksFromTheMainPAFLGainsAreMadeInTheirOrderAndAskForTheValueAtOnce)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    std::vector<int> sources;
    for (const sReceivedMessage& message : mMainPAFLGains->mReceived)
    {
        if (message.mMethod != M_OBJECT_ADD_TO_INFORM_LIST)
        {
            continue;
        }
        // Reads a 16-bit value with its high byte first. The casts matter because a plain char
        // above 0x7F may be negative and would spoil the upper bits.
        const auto word = [&message](int at) {
            return (UBYTE(message.mData[at]) << 8) | UBYTE(message.mData[at + 1]);
        };
        // The object's method numbers start at 0x1000, so taking that off leaves the parameter
        // number.
        const int source = word(6) - 0x1000;
        sources.push_back(source);
        // The mixer's receiving methods run in step with the parameters, so each link has to join
        // equal offsets.
        EXPECT_EQ(word(4), cMixMixer::TARGET_PAFL_MIX + source);
        EXPECT_EQ(message.mData[9], 1) << "sync";
    }
    // For PAFL bus 0 each target bus gives its left and then its right gain: 2 and 14, 4 and 16,
    // up to 12 and 24. PAFL bus 1 follows with 3 and 15 up to 13 and 25, and the two target strips
    // come last.
    EXPECT_EQ(sources, (std::vector<int>{2,  14, 4,  16, 6, 18, 8, 20, 10, 22, 12, 24, 3,
                                         15, 5,  17, 7, 19, 9, 21, 11, 23, 13, 25, 0, 1}));
}

TEST_F(MixMixerModelTest, NewConfigurationLaysOutAgainAndClearsEverySend)
{
    Build(nInputMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstMonoAux();
    Send(cMixMixer::MAIN_GAIN + 0, Level(0));
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), Level(0));
    Send(cMixMixer::SIP_SAFE + 0, Bytes({1}));
    Send(cMixMixer::SIP_SAFE + aux, Bytes({1}));
    ASSERT_EQ(Raw(0, aux), 0);
    ListenTo(SendMethod(cMixMixer::RAW_GAIN, 0, 0) + 56 * aux);

    // The configuration is changed in place before the driver announces it, and the new layout is
    // then read from it.
    mConfiguration = nInputMixerTest::SurroundConfiguration().mConfiguration;
    mDriver->NewMixerConfiguration();
    EXPECT_EQ(mMixer->GetFirstMain(), 16);
    EXPECT_EQ(Raw(0, aux), kOff);
    EXPECT_EQ(Record(0).mMainGain.mCurrentGain, kOff);
    // The send that was on is cleared and its listener told exactly once.
    EXPECT_EQ(DataOf(TakeInforms(), UWORD(cMixMixer::RAW_GAIN + 56 * aux)), std::vector<QByteArray>{Level(kOff)});
    // A bus that keeps its number and kind keeps its solo-safe flag; one that changed kind does not.
    EXPECT_TRUE(Record(0).mSIPSafe);
    // Bus 10 is a mono aux under LR but lies among the stereo FX sends under the surround layout,
    // so its flag must not carry over.
    EXPECT_NE(mMixer->GetMixType(UBYTE(aux)), MIX_TYPE_MONO_AUX);
    EXPECT_FALSE(Record(aux).mSIPSafe);
    EXPECT_EQ(mDriver->GetMixSourcePoint(0), MIX_MIX_SEND_SOURCE_3);
    // Stereo groups take two buses each. The last group bus and the one after it are checked
    // because the source point changes exactly between them.
    const int groups = mConfiguration.mNumberOfMonoGroups + 2 * mConfiguration.mNumberOfStereoGroups;
    EXPECT_EQ(mDriver->GetMixSourcePoint(UBYTE(groups - 1)), MIX_MIX_SEND_SOURCE_3);
    EXPECT_EQ(mDriver->GetMixSourcePoint(UBYTE(groups)), MIX_MIX_SEND_SOURCE_2);
}
} // namespace
} // namespace nMixMixerTest
