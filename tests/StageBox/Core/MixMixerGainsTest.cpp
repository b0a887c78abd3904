/*
 * Builds mixers under several bus configurations, changes their settings by message and checks the
 * gains that result, both as stored values and as words written to the driver. Most send rules run
 * through one table, where each case applies its own settings and names the send to look at, and a
 * shared test body compares that send with a number worked out by hand. Bus numbers follow from
 * the configuration, so they can be asked for once the mixer is built and not before. Gains count
 * 256 to the dB, and pan positions run from 0 to 74 with 37 in the middle.
 */
#include "tests/StageBox/Core/MixMixerTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nMixMixerTest
{
namespace
{
class MixMixerGainsTest : public cMixMixerFixture
{
public:
    // Settings held per bus lie in runs of 56 methods, so the first method of the run plus the bus
    // number addresses one bus.
    void Level(int mix, SWORD gain) { Send(UWORD(cMixMixer::MAIN_GAIN + mix), nMixerTest::Level(gain)); }
    void Switch(UWORD method, bool on) { Send(method, Bytes({on ? 1 : 0})); }
    // The position goes out as an unsigned word, so a negative one would arrive as a very large
    // position instead of being refused here.
    void Pan(UWORD method, int position) { Send(method, Word(UWORD(position))); }
};

// One send's gain after some settings, under a configuration.
struct sSendCase
{
    // Doubles as the GoogleTest case name, so it has to be unique in the table and hold just
    // letters, digits or underscores.
    const char* mName;
    sNamedConfiguration mConfiguration;
    // Settings, given the fixture; returns the (source, destination) to look at.
    std::function<std::pair<int, int>(MixMixerGainsTest&)> mSetUp;
    // In 1/256 dB: -1024 is -4 dB, -1536 is -6 dB and -2048 is -8 dB. kOff stands for a send that
    // passes nothing.
    SWORD mExpected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failed case would be printed as raw bytes.
void PrintTo(const sSendCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class MixMixerSendTest : public MixMixerGainsTest, public ::testing::WithParamInterface<sSendCase>
{
};

std::vector<sSendCase> SendCases()
{
    using F = MixMixerGainsTest;
    const sNamedConfiguration lr = nMixerTest::LRConfiguration();
    const sNamedConfiguration lcr = nMixerTest::LCRConfiguration();
    const sNamedConfiguration lrm = nMixerTest::LRMConfiguration();
    const sNamedConfiguration lcrPlus = nMixerTest::LCRPlusConfiguration();
    // A fresh bus has its level off, so switching it onto the mains is not enough: with the level
    // left alone the send would stay off whatever the pan.
    const auto mainOn = [](F& f, int mix) {
        f.Level(mix, 0);
        f.Switch(UWORD(cMixMixer::MAIN_ON + mix), true);
    };
    // Lies outside the positions 0 to 74, so it can't be mistaken for hard left, which is 0.
    constexpr int kUnpanned = -1;
    // mix at 0 dB switched onto the mains (and panned, unless kUnpanned); the send from source to a main.
    const auto toMain = [mainOn](const char* name, const sNamedConfiguration& configuration, int mix, int pan,
                                 int source, int main, SWORD expected) {
        // The settings are copied into the lambda because it runs long after this helper has
        // returned. Bus numbers that depend on the configuration are looked up inside it, when the
        // mixer exists.
        return sSendCase{name, configuration,
                         [=](F& f) {
                             mainOn(f, mix);
                             if (pan != kUnpanned)
                             {
                                 f.Pan(UWORD(cMixMixer::IMAGE_CONTROL_1 + mix), pan);
                             }
                             return std::make_pair(source, f.mMixer->GetFirstMain() + main);
                         },
                         expected};
    };
    // Mono group 0 on the "L C R +" mains in divergence mode at 37; the send from it to a main.
    const auto divergence = [mainOn, lcrPlus](const char* name, int main, SWORD expected) {
        // At position 37 the group feeds the centre at -4 dB and still gives the left main a share
        // at -8 dB, so both sends are on at once.
        return sSendCase{name, lcrPlus,
                         [=](F& f) {
                             mainOn(f, 0);
                             f.Send(cMixMixer::LCR_MODE + 0, Bytes({LCR_MODE_DIVERGENCE}));
                             f.Send(cMixMixer::DIVERGENCE + 0, Word(37));
                             return std::make_pair(0, f.mMixer->GetFirstMain() + main);
                         },
                         expected};
    };
    // Main L at 0 dB into the left of the first stereo matrix; the send from it into that matrix's left or right.
    const auto mainLToStereoMatrix = [lr](const char* name, int side, SWORD expected) {
        return sSendCase{name, lr,
                         [=](F& f) {
                             const int main = f.mMixer->GetFirstMain();
                             // The 2 steps over the mono matrices, so it holds as long as the LR
                             // configuration has exactly two of them.
                             const int matrix = f.mMixer->GetFirstMonoMatrix() + 2;
                             f.Level(main, 0);
                             f.Send(SendMethod(cMixMixer::MATRIX_GAIN, main, matrix), nMixerTest::Level(0));
                             // The matrix comes first in this pair, unlike the other cases, which
                             // put the source first. The test body recognises the matrix by its
                             // bus type and swaps the two for the stored gain.
                             return std::make_pair(matrix + side, main);
                         },
                         expected};
    };
    // Buses 4 and 5 are the two sides of the first stereo group in the LR configuration, and bus 0
    // is a mono group. Main offsets 0, 1 and 2 are left, right and centre, or the mono main under
    // LRM.
    return {
        toMain("MonoGroupCentreToMainL", lr, 0, kUnpanned, 0, 0, -1024),
        toMain("MonoGroupCentreToMainR", lr, 0, kUnpanned, 0, 1, -1024),
        toMain("StereoGroupLeftToMainL", lr, 4, kUnpanned, 4, 0, 0),
        toMain("StereoGroupRightToMainR", lr, 4, kUnpanned, 5, 1, 0),
        toMain("StereoGroupLeftNeverToMainR", lr, 4, kUnpanned, 4, 1, kOff),
        toMain("LCRMonoHardLeftToL", lcr, 0, 0, 0, 0, 0),
        toMain("LCRMonoHardLeftToC", lcr, 0, 0, 0, 2, kOff),
        toMain("LCRMonoCentreToC", lcr, 0, kUnpanned, 0, 2, 0),
        toMain("LCRMonoCentreToR", lcr, 0, kUnpanned, 0, 1, kOff),
        toMain("LCRMonoHardRightToR", lcr, 0, 74, 0, 1, 0),
        {"StereoGroupToMonoAuxIsSixDownEachSide", lr,
         [](F& f) {
             // The settings go to bus 4 but bus 5 is looked at, so the case also shows that the
             // right side follows the left. The sum is -2 - 4 - 6 = -12 dB, the last 6 for folding
             // a side into a mono bus.
             const int aux = f.mMixer->GetFirstMonoAux();
             f.Level(4, dB(-2));
             f.Send(SendMethod(cMixMixer::AUX_GAIN, 4, aux), nMixerTest::Level(dB(-4)));
             return std::make_pair(5, aux);
         },
         SWORD(dB(-12))},
        {"PreFaderSendOfMutedGroupIsOff", lr,
         [](F& f) {
             const int aux = f.mMixer->GetFirstMonoAux();
             f.Level(0, 0);
             f.Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), nMixerTest::Level(0));
             // Pre-fader takes the level out of the sum but not the mute, so the send is off
             // although its own gain is 0 dB.
             f.Switch(SendMethod(cMixMixer::AUX_PRE, 0, aux), true);
             f.Switch(cMixMixer::MUTE + 0, true);
             return std::make_pair(0, aux);
         },
         kOff},
        {"PreFaderSendIgnoresTheLevel", lr,
         [](F& f) {
             const int aux = f.mMixer->GetFirstMonoAux();
             // Were the level still counted, the result would be -30 - 5 = -35 dB instead of -5
             // dB.
             f.Level(0, dB(-30));
             f.Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), nMixerTest::Level(dB(-5)));
             f.Switch(SendMethod(cMixMixer::AUX_PRE, 0, aux), true);
             return std::make_pair(0, aux);
         },
         SWORD(dB(-5))},
        {"MutedGroupInPFLStillReachesPAFLAtZero", lr,
         [](F& f) {
             // The listen taps the group ahead of both level and mute, so neither the -20 dB nor
             // the mute shows in the result.
             f.Level(0, dB(-20));
             f.Switch(cMixMixer::MUTE + 0, true);
             f.Switch(cMixMixer::PAFL + 0, true);
             return std::make_pair(0, int(f.mMixer->GetFirstPAFL()));
         },
         0},
        {"AuxInAFLReachesPAFLAtItsLevel", lr,
         [](F& f) {
             const int aux = f.mMixer->GetFirstMonoAux();
             f.Level(aux, dB(-7));
             // The PAFL parameters are spaced two to a bus, hence the doubled bus number.
             // After-fader listening does follow the level, and the mono aux reaches the right
             // side with no centre drop.
             f.Switch(UWORD(cMixMixer::PAFL + 2 * aux), true);
             return std::make_pair(aux, f.mMixer->GetFirstPAFL() + 1);
         },
         SWORD(dB(-7))},
        {"LRMMonoGroupToMonoMain", lrm,
         [](F& f) {
             f.Level(0, dB(-2));
             // The mono main has a switch of its own. MAIN_ON leaves it off, as the
             // LRMMainOnAloneLeavesMonoMainOff case shows.
             f.Switch(cMixMixer::MAIN_MONO_ON + 0, true);
             return std::make_pair(0, f.mMixer->GetFirstMain() + 2);
         },
         SWORD(dB(-2))},
        {"LRMStereoGroupToMonoMainIsSixDown", lrm,
         [](F& f) {
             f.Level(4, 0);
             // Either side of a stereo group goes into the mono main 6 dB down: 0 - 6 dB = -1536.
             f.Switch(cMixMixer::MAIN_MONO_ON + 4, true);
             return std::make_pair(5, f.mMixer->GetFirstMain() + 2);
         },
         -1536},
        toMain("LRMMainOnAloneLeavesMonoMainOff", lrm, 0, kUnpanned, 0, 2, kOff),
        {"SurroundLFEFromMonoGroup", nMixerTest::SurroundConfiguration(),
         [mainOn](F& f) {
             mainOn(f, 0);
             // The LFE main sits at offset 3 and takes its own send gain on top of the group's
             // level: 0 - 3 = -3 dB.
             f.Send(cMixMixer::LFE_SEND + 0, nMixerTest::Level(dB(-3)));
             return std::make_pair(0, f.mMixer->GetFirstMain() + 3);
         },
         SWORD(dB(-3))},
        divergence("LCRPlusDivergenceAddsItsShareToLeft", 0, -2048),
        divergence("LCRPlusDivergenceFeedsCentre", 2, -1024),
        mainLToStereoMatrix("LinkedMainLNeverFeedsRightOfStereoMatrix", 1, kOff),
        mainLToStereoMatrix("LinkedMainLFeedsLeftOfStereoMatrix", 0, 0),
    };
}

TEST_P(MixMixerSendTest, SendGainFollowsTheBusSettings)
{
    const sSendCase& c = GetParam();
    Build(c.mConfiguration.mConfiguration);
    // Under LCR the gains stay as the layout made them, with an unpanned mono group at 0 dB in the
    // centre and off at left and right. The LCR cases rely on that.
    if (c.mConfiguration.mConfiguration.mMainMixMode != nMixerConfig::LCR)
    {
        // Stereo buses start from the balance law's own centre, as after a configuration change.
        mMixer->SetUpPanBalanceLevels();
    }
    // Runs after the build because the settings ask the mixer for its bus numbers.
    const std::pair<int, int> send = c.mSetUp(*this);
    // Matrix sends are stored under (source, matrix).
    const bool matrix = send.first >= mMixer->GetFirstMonoMatrix() &&
                        mMixer->GetMixType(UBYTE(send.first)) >= MIX_TYPE_MONO_MATRIX &&
                        mMixer->GetMixType(UBYTE(send.first)) <= MIX_TYPE_STEREO_MATRIX_RIGHT;
    // The total main gain below has to be that of the feeding bus. For a matrix pair that is the
    // second number, so taking the first would use the matrix's own level.
    const int source = matrix ? send.second : send.first;
    const int destination = matrix ? send.first : send.second;
    EXPECT_EQ(Raw(source, destination), c.mExpected);
    // Works the gain out afresh from the settings and compares it with the same number as the
    // stored one. A stored gain that was not brought up to date therefore fails even when the
    // calculation is right.
    EXPECT_EQ(mMixer->CalculateGain(UBYTE(send.first), UBYTE(send.second),
                                    mMixer->CalculateTotalMainGain(UBYTE(source))),
              c.mExpected);
}

INSTANTIATE_TEST_SUITE_P(Sends, MixMixerSendTest, ::testing::ValuesIn(SendCases()),
                         [](const ::testing::TestParamInfo<sSendCase>& info) { return std::string(info.param.mName); });

TEST_F(MixMixerGainsTest, DCALevelAddsToTheMixAndItsMuteTakesItOff)
{
    Build(nMixerTest::LRConfiguration().mConfiguration);
    // Subscribed before the DCA changes, so that the mute further down is seen as an inform.
    ListenTo(cMixMixer::MUTED_BY_DCA_OR_SIP + 0);
    Level(0, dB(-10));
    // Assignments lie in blocks of 56 buses, one block for each DCA group: this is group 3, bus 0.
    Switch(cMixMixer::DCA_ASSIGN + 56 * 3 + 0, true);
    mDCA->SetDCAGroupGain(3, dB(4));
    // The DCA gain adds to the bus level: -10 + 4 = -6 dB, which is -6 * 256 = -1536.
    EXPECT_EQ(mMixer->CalculateTotalMainGain(0), -1536);
    EXPECT_EQ(OutputCoefficients().at(0), cMixMixerDriver::OutputGainToCoefficient(-1536) & ~0xFu);
    // Empties the list, so the check after the mute sees just the one inform which the mute
    // causes.
    TakeInforms();

    mDCA->SetDCAGroupMute(3, true);
    EXPECT_EQ(mMixer->CalculateTotalMainGain(0), kOff);
    EXPECT_TRUE(mMixer->IsChannelMutedByDCAOrSIP(0));
    // The mute shows in the output word too: it goes to zero while the bus keeps its level of -10
    // dB.
    EXPECT_EQ(OutputCoefficients().at(0), 0u);
    EXPECT_EQ(DataOf(TakeInforms(), cMixMixer::MUTED_BY_DCA_OR_SIP + 0), std::vector<QByteArray>{Bytes({1})});
    EXPECT_TRUE(mMixer->AreAnyGroupsInDCAGroup(3));
    EXPECT_FALSE(mMixer->AreAnyMixesInDCAGroup(4));
}

TEST_F(MixMixerGainsTest, SendBelowTheLowestGainWritesZeroButKeepsItsValue)
{
    Build(nMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstMonoAux();
    // Raw gains are numbered with the destination as the block and the source within it, the other
    // way round from the aux settings, whose block is the source.
    ListenTo(UWORD(cMixMixer::RAW_GAIN + 0 + 56 * aux));
    // At 0 dB the group's level adds nothing, so the raw gain equals the send's own -104 dB.
    Level(0, 0);
    Forget();
    const SWORD gain = SWORD(-104 * 256);
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), nMixerTest::Level(gain));
    EXPECT_EQ(Raw(0, aux), gain);
    // The driver word is zero at this gain, while the stored value and the inform keep -104 dB. A
    // reader of the raw gain can thus still tell this send from one that is off.
    EXPECT_EQ(LastSends().at({0, aux}), 0u);
    EXPECT_EQ(DataOf(TakeInforms(), UWORD(cMixMixer::RAW_GAIN + 56 * aux)),
              std::vector<QByteArray>{nMixerTest::Level(gain)});
}

TEST_F(MixMixerGainsTest, EverySendCarriesItsSourceBusTapPoint)
{
    Build(nMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstMonoAux();
    const int matrix = mMixer->GetFirstMonoMatrix();
    Level(0, 0);
    Level(aux, 0);
    Forget();
    Send(SendMethod(cMixMixer::AUX_GAIN, 0, aux), nMixerTest::Level(dB(-3)));
    Send(SendMethod(cMixMixer::MATRIX_GAIN, aux, matrix), nMixerTest::Level(dB(-3)));
    // Counts the matches, because the checks inside the loop would pass unnoticed if no write
    // fitted. The expected 2 also rules out a send written twice.
    int seen = 0;
    for (const sSendWrite& write : SendCoefficients())
    {
        if (write.mSource == 0 && write.mDestination == aux)
        {
            // Sends from a group are taken from source point 3, those from an aux from source
            // point 2.
            EXPECT_EQ(write.mSourcePoint, MIX_MIX_SEND_SOURCE_3);
            EXPECT_EQ(write.mCoefficient, cMixMixerDriver::SendGainToCoefficient(dB(-3)));
            ++seen;
        }
        if (write.mSource == aux && write.mDestination == matrix)
        {
            EXPECT_EQ(write.mSourcePoint, MIX_MIX_SEND_SOURCE_2);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 2);
}

// 5.1 image gains of a mono group, by the front-rear position.
struct sSurroundCase
{
    int mFrontRear;
    // The order is left, centre, right, which differs from the bus order left, right, centre. The
    // cases fill these fields by position.
    SWORD mLeft, mCentre, mRight, mSurroundLeft, mSurroundRight;
};

class MixMixerSurroundTest : public MixMixerGainsTest, public ::testing::WithParamInterface<sSurroundCase>
{
};

TEST_P(MixMixerSurroundTest, FrontRearSplitsTheImage)
{
    const sSurroundCase& c = GetParam();
    Build(nMixerTest::SurroundConfiguration().mConfiguration);
    // Position 0 puts the whole image into the centre at 0 dB, and 74 puts it into the two
    // surrounds at -4 dB each.
    Pan(cMixMixer::IMAGE_CONTROL_2 + 0, c.mFrontRear);
    const cMixMixer::sMixAttributes& r = Record(0);
    EXPECT_EQ(r.mMainLeftGain, c.mLeft);
    EXPECT_EQ(r.mMainCentreGain, c.mCentre);
    EXPECT_EQ(r.mMainRightGain, c.mRight);
    EXPECT_EQ(r.mMainSurroundLeftGain, c.mSurroundLeft);
    EXPECT_EQ(r.mMainSurroundRightGain, c.mSurroundRight);
    // The listen gains don't move with the front-rear position: both cases expect -4 dB on each
    // side.
    EXPECT_EQ(r.mPAFLLeftGain, -1024);
    EXPECT_EQ(r.mPAFLRightGain, -1024);
}

INSTANTIATE_TEST_SUITE_P(Positions, MixMixerSurroundTest,
                         ::testing::Values(sSurroundCase{0, kOff, 0, kOff, kOff, kOff},
                                           sSurroundCase{74, kOff, kOff, kOff, -1024, -1024}));

TEST_F(MixMixerGainsTest, OutputBalanceSetsTheBusAndTheNextOne)
{
    Build(nMixerTest::LRConfiguration().mConfiguration);
    const int aux = mMixer->GetFirstStereoAux();
    Level(aux, 0);
    Forget();
    // Position 74 is hard right, so the left bus goes off and the right one plays at 0 dB. The
    // message names the left bus alone.
    Send(UWORD(cMixMixer::OUTPUT_BALANCE + aux), Word(74));
    EXPECT_EQ(Record(aux).mOutputBalance, 74);
    EXPECT_EQ(Record(aux).mOutputBalanceLeftGain, kOff);
    EXPECT_EQ(Record(aux + 1).mOutputBalanceRightGain, 0);
    const std::map<int, ULONG> outputs = OutputCoefficients();
    EXPECT_EQ(outputs.at(aux), 0u);
    EXPECT_NE(outputs.at(aux + 1), 0u);

    // The last bus has no next one: only its own gain changes.
    Send(UWORD(cMixMixer::OUTPUT_BALANCE + 55), Word(0));
    EXPECT_EQ(Record(55).mOutputBalance, 0);
    EXPECT_EQ(mErrors.Total(), 0);
}

TEST_F(MixMixerGainsTest, DefaultMainPAFLFeedsEachMainIntoItsSide)
{
    // Parameters 2 to 25 hold the gains. With all of them off first, a send that comes on can be
    // traced to one of the two set below.
    for (int p = 2; p < 26; ++p)
    {
        mHeldMainPAFLValues[p] = nMixerTest::Level(kOff);
    }
    mHeldMainPAFLValues[2] = nMixerTest::Level(0);  // left gain of main 0 on bus 0
    // Right gains start at 14 and step by two for each main, so main 1 on PAFL bus 0 is 14 + 2 =
    // 16.
    mHeldMainPAFLValues[16] = nMixerTest::Level(0); // right gain of main 1 on bus 0
    // The held values have to be in place by now, since the mixer asks for them while it is being
    // built.
    Build(nMixerTest::LRConfiguration().mConfiguration);
    const int main = mMixer->GetFirstMain();
    const int pafl = mMixer->GetFirstPAFL();
    Level(main, dB(-5));
    // Nothing is listened to, so the DCA object switches the default listen on.
    mDCA->SetPAFLActiveLEDS(0);
    EXPECT_TRUE(mMixer->GetDefaultMainPAFL(0));
    EXPECT_EQ(Raw(main, pafl), dB(-5));
    // The level was sent for the left main alone. The right one shows the same -5 dB because the
    // mains are linked.
    EXPECT_EQ(Raw(main + 1, pafl + 1), dB(-5));
    EXPECT_EQ(Raw(main, pafl + 1), kOff);
    EXPECT_EQ(Raw(main + 1, pafl), kOff);
}
} // namespace
} // namespace nMixMixerTest
