// The gain from each input into each bus, its coefficient, and the cross-fade arithmetic.
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include "Common/Misc/CoeffLookup.h"

#include <QFile>

#include <functional>
#include <set>

using namespace nInputMixerTest;

namespace
{
// A plain fixture with no parameter, for the tests that drive the driver's coefficient writes
// directly. They call Build() with no configuration, so unlike InputMixerGainsTest they run once
// and not once per main mix mode.
class InputMixerCoefficientsFixtureTest : public cInputMixerFixture
{
};

// One expected gain: from an input into the n-th bus of a kind.
struct sExpectedGain
{
    // mNth counts from zero among the buses of kind mType, so the bus number itself is looked up
    // at run time and one table row serves every layout. mGain is in raw steps, 256 to the dB.
    int mInput;
    eMixType mType;
    int mNth;
    SWORD mGain;
};

// One row of the table: a set-up that puts the mixer into a state, and the gains that must follow.
// Only the listed buses are checked, so a row says nothing about the others.
struct sGainCase
{
    const char* mName;
    // The main mix modes it applies to; empty for every mode.
    std::set<int> mModes;
    // The word class in the parameter type introduces InputMixerGainsTest as a name in this
    // namespace, which lets the table type be declared ahead of the fixture it acts on.
    std::function<void(class InputMixerGainsTest&)> mSetUp;
    std::vector<sExpectedGain> mExpected;
};

// Runs once for each mixer configuration. The helpers are public because the set-up lambdas in
// GainCases() are not members and reach the fixture through a reference. Each helper turns an
// input and a bus or group into the method number that addresses that one cell.
class InputMixerGainsTest : public cInputMixerFixture, public ::testing::WithParamInterface<sNamedConfiguration>
{
public:
    // Replaces the mixer so that a case inherits nothing from the one before. The storage file is
    // removed after the old mixer is gone and before the new one is built. The input configuration
    // is reset because it holds the stereo pairings, which would otherwise carry over. The closing
    // Forget() comes after Build(), so the start-up itself is not taken for part of the case.
    void Fresh()
    {
        Destroy();
        DeliverAll();
        QFile::remove(StoragePath());
        mInputConfiguration = sInputConfigurationSettings();
        Build(GetParam().mConfiguration);
        Forget();
    }

    // Finds the nth bus of a kind, counting from zero, or gives -1 when the layout has fewer. The
    // senders add the result to a method number, so a set-up must ask only for buses that its
    // configuration has.
    int NthBus(eMixType type, int nth) const
    {
        for (int bus = 0; bus < 56; ++bus)
        {
            // The comparison comes first, so nth falls only on a bus of the right kind. With nth 1
            // the first match lowers it to 0 and the second match is returned.
            if (mMixer->GetMixType(UWORD(bus)) == type && nth-- == 0)
            {
                return bus;
            }
        }
        return -1;
    }

    void Fader(int input, SWORD gain) { Send(UWORD(cInputMixer::MAIN_GAIN + input), Level(gain)); }
    void Pan(int input, int position) { Send(UWORD(cInputMixer::IMAGE_CONTROL_1 + input), Word(UWORD(position))); }
    // Methods per input and bus are laid out row by row, 56 buses to an input. Input 2 into bus 5
    // is AUX_GAIN + 56 * 2 + 5, that is AUX_GAIN + 117.
    void AuxLevel(int input, eMixType type, int nth, SWORD gain)
    {
        Send(UWORD(cInputMixer::AUX_GAIN + 56 * input + NthBus(type, nth)), Level(gain));
    }
    void AuxPre(int input, eMixType type, int nth)
    {
        Send(UWORD(cInputMixer::AUX_PRE + 56 * input + NthBus(type, nth)), Bytes({1}));
    }
    // Matrix sends have their own method range and are sent to the matrix proxy, not to the mixer.
    // The row of 56 buses per input is the same.
    void MatrixLevel(int input, eMixType type, int nth, SWORD gain)
    {
        Send(UWORD(cInputToMatrixProxy::MATRIX_GAIN + 56 * input + NthBus(type, nth)), Level(gain),
             mMixer->GetMatrixProxy());
    }
    void Group(int input, eMixType type, int nth)
    {
        Send(UWORD(cInputMixer::GROUP_ON + 56 * input + NthBus(type, nth)), Bytes({1}));
    }
    // Memberships are laid out 24 to an input: input 5 in DCA 3 is DCA_ASSIGN + 123. Sending 1
    // adds the input to the DCA and leaves its other memberships alone.
    void DCA(int input, int dca) { Send(UWORD(cInputMixer::DCA_ASSIGN + 24 * input + dca), Bytes({1})); }
    // Two listen switches to an input, so input 6 on PAFL bus 0 is PAFL + 12.
    void PAFL(int input, int paflBus) { Send(UWORD(cInputMixer::PAFL + 2 * input + paflBus), Bytes({1})); }
    // The state goes to mDCA and not to the mixer. DeliverAll() then passes on what is queued, so
    // that the next step of a set-up already meets the new state.
    void SoloInPlace(eSoloInPlaceState state)
    {
        mDCA->SetSoloInPlaceState(MakeMessage(0, 0, 0, 0x10B2, Bytes({state})));
        DeliverAll();
    }
};

// Raw gains have 256 steps to the dB, so -1024 is the 4 dB a centred mono signal loses on each
// side and -1536 the 6 dB each side of a pair loses when the two are summed to mono.
constexpr SWORD kCentrePan = -1024;
constexpr SWORD kMonoSum = -1536;

// Expected values are written as sums of raw gains, since gains in dB add: fader, send level, DCA
// levels, trim and pan loss. Where a sum passes through SWORD(...), the cast brings the int result
// back to the type of mGain.
std::vector<sGainCase> GainCases()
{
    typedef InputMixerGainsTest T;
    return {
        {"a mono input at the centre feeds both mains 4 dB down; hard left, only L",
         {0, 1, 2, 3},
         [](T& t)
         {
             // Input 0 gets no pan message, so its row also pins the centre as the position after
             // a reset.
             t.Fader(0, 0);
             t.Fader(1, 0);
             t.Pan(1, 0);
         },
         {{0, MIX_TYPE_MAIN_L, 0, kCentrePan},
          {0, MIX_TYPE_MAIN_R, 0, kCentrePan},
          {1, MIX_TYPE_MAIN_L, 0, 0},
          {1, MIX_TYPE_MAIN_R, 0, kOff}}},
        {"a stereo pair at the centre feeds each main from its own side only",
         {0, 1, 2, 3},
         [](T& t)
         {
             // The fader is sent to input 2 alone, yet input 3 is expected at 0 dB in R: a level
             // sent to one side of a pair acts on both.
             t.PairInputs(2);
             t.Fader(2, 0);
         },
         {{2, MIX_TYPE_MAIN_L, 0, 0},
          {2, MIX_TYPE_MAIN_R, 0, kOff},
          {3, MIX_TYPE_MAIN_L, 0, kOff},
          {3, MIX_TYPE_MAIN_R, 0, 0}}},
        {"a stereo pair sends 6 dB down into a mono aux, after the fader and before it",
         {},
         [](T& t)
         {
             // The two pairs reach the same -1536 by different routes. Inputs 2 and 3 have the
             // fader and the send at 0 dB; inputs 4 and 5 have only the send at 0 dB, and being
             // pre-fader they do not need the fader that was never raised.
             t.PairInputs(2);
             t.Fader(2, 0);
             t.AuxLevel(2, MIX_TYPE_MONO_AUX, 0, 0);
             t.PairInputs(4);
             t.AuxLevel(4, MIX_TYPE_MONO_AUX, 1, 0);
             t.AuxPre(4, MIX_TYPE_MONO_AUX, 1);
         },
         {{2, MIX_TYPE_MONO_AUX, 0, kMonoSum},
          {3, MIX_TYPE_MONO_AUX, 0, kMonoSum},
          {4, MIX_TYPE_MONO_AUX, 1, kMonoSum},
          {5, MIX_TYPE_MONO_AUX, 1, kMonoSum}}},
        {"a pre-fader send is the level alone with the fader down, and off under a muted DCA",
         {},
         [](T& t)
         {
             // No fader is raised here, so any gain can come only from the pre-fader level. Input
             // 4 is the control and input 5 differs only by its DCA.
             for (int input : {4, 5})
             {
                 t.AuxLevel(input, MIX_TYPE_MONO_AUX, 0, dB(-10));
                 t.AuxPre(input, MIX_TYPE_MONO_AUX, 0);
             }
             t.DCA(5, 3);
             // The DCA stands at 0 dB, so it is the mute and not the group's level that turns
             // input 5 off.
             t.mMixer->SetDCAGroupGain(3, 0);
             t.mMixer->SetDCAGroupMute(3, true);
         },
         {{4, MIX_TYPE_MONO_AUX, 0, dB(-10)}, {5, MIX_TYPE_MONO_AUX, 0, kOff}}},
        {"a post-fader send follows the fader and the DCA levels",
         {},
         [](T& t)
         {
             // Everything adds up: -6 for the fader, -2 for the send, -1 and +3 for the DCAs give
             // -6 dB. Leaving out any one term would give a different sum.
             t.Fader(6, dB(-6));
             t.AuxLevel(6, MIX_TYPE_MONO_AUX, 0, dB(-2));
             t.DCA(6, 0);
             t.DCA(6, 1);
             t.mMixer->SetDCAGroupGain(0, dB(-1));
             t.mMixer->SetDCAGroupGain(1, dB(3));
         },
         {{6, MIX_TYPE_MONO_AUX, 0, dB(-6)}}},
        {"the levels of DCAs at either end of each run of eight memberships add up, and any one muted mutes",
         {},
         [](T& t)
         {
             // The 24 memberships fall into runs 0 to 7, 8 to 15 and 16 to 23. Five DCAs at +1 dB
             // on a fader at -6 dB give -1 dB, so a membership lost at an edge of a run shows as a
             // missing dB. Input 9 has the same five and one more, DCA 22, whose mute alone must
             // silence it.
             t.Fader(7, dB(-6));
             t.Fader(9, dB(-6));
             t.AuxLevel(7, MIX_TYPE_MONO_AUX, 0, 0);
             t.AuxLevel(9, MIX_TYPE_MONO_AUX, 0, 0);
             for (int dca : {7, 8, 15, 16, 23})
             {
                 t.DCA(7, dca);
                 t.DCA(9, dca);
                 t.mMixer->SetDCAGroupGain(UBYTE(dca), dB(1));
             }
             t.DCA(9, 22);
             t.mMixer->SetDCAGroupMute(22, true);
         },
         {{7, MIX_TYPE_MONO_AUX, 0, dB(-1)}, {9, MIX_TYPE_MONO_AUX, 0, kOff}}},
        {"PFL feeds the listen buses at 0 dB whatever the fader and the mute",
         {},
         [](T& t)
         {
             // The mute is there to be ignored by the listen buses and obeyed by the main bus in
             // the same row. The fader is never raised, so 0 dB into the listen buses cannot come
             // from it.
             t.Send(UWORD(cInputMixer::MUTE + 6), Bytes({1}));
             t.PAFL(6, 0);
         },
         {{6, MIX_TYPE_PAFL_LEFT, 0, 0}, {6, MIX_TYPE_PAFL_RIGHT, 0, 0}, {6, MIX_TYPE_MAIN_L, 0, kOff}}},
        {"AFL of a muted input with its fader down feeds nothing",
         {},
         [](T& t)
         {
             t.Send(UWORD(cInputMixer::MUTE + 6), Bytes({1}));
             // The mode is switched before the listen is pressed. The set-up is otherwise that of
             // the PFL case, and only this line turns 0 dB into off.
             t.mMixer->SetAFLMode(true, 0);
             t.PAFL(6, 0);
         },
         {{6, MIX_TYPE_PAFL_LEFT, 0, kOff}, {6, MIX_TYPE_PAFL_RIGHT, 0, kOff}}},
        {"AFL follows the fader, the pan and the trim",
         {},
         [](T& t)
         {
             // Fader -2 dB and trim -1 dB make -3 dB, or -768; the centre pan takes 1024 more, so
             // each listen bus gets -1792.
             t.Fader(7, dB(-2));
             t.mMixer->SetAFLMode(true, 0);
             t.mMixer->SetAFLTrim(dB(-1), 0);
             t.PAFL(7, 0);
         },
         {{7, MIX_TYPE_PAFL_LEFT, 0, SWORD(dB(-3) + kCentrePan)},
          {7, MIX_TYPE_PAFL_RIGHT, 0, SWORD(dB(-3) + kCentrePan)}}},
        {"with solo in place armed no input feeds its PAFL bus, not even through a DCA",
         {},
         [](T& t)
         {
             // Fader and DCA both stand at 0 dB, so nothing but the armed state can explain the
             // silence in the listen buses. The listen is made on DCA 2, and input 8 is concerned
             // only as its member.
             t.Fader(8, 0);
             t.DCA(8, 2);
             t.mMixer->SetDCAGroupGain(2, 0);
             t.SoloInPlace(SOLO_IN_PLACE_ARMED);
             t.mMixer->SetDCAGroupPAFLState(2, 0, true);
         },
         {{8, MIX_TYPE_PAFL_LEFT, 0, kOff}, {8, MIX_TYPE_PAFL_RIGHT, 0, kOff}}},
        {"with solo in place active an input not soloed is silent, pre-fader sends too",
         {},
         [](T& t)
         {
             // Only the armed state is sent; soloing input 7 at the end is what silences the
             // others. Inputs 7 and 9 are set up alike, so the solo is the one difference between
             // them, and the soloed input still feeds no listen bus.
             t.SoloInPlace(SOLO_IN_PLACE_ARMED);
             for (int input : {7, 9})
             {
                 t.Fader(input, 0);
                 t.Group(input, MIX_TYPE_MONO_GROUP, 0);
                 t.AuxLevel(input, MIX_TYPE_MONO_AUX, 0, dB(-5));
                 t.AuxPre(input, MIX_TYPE_MONO_AUX, 0);
             }
             t.PAFL(7, 0);
         },
         {{7, MIX_TYPE_MONO_GROUP, 0, 0},
          {7, MIX_TYPE_MONO_AUX, 0, dB(-5)},
          {7, MIX_TYPE_PAFL_LEFT, 0, kOff},
          {9, MIX_TYPE_MONO_GROUP, 0, kOff},
          {9, MIX_TYPE_MONO_AUX, 0, kOff},
          {9, MIX_TYPE_MAIN_L, 0, kOff}}},
        {"groups: a mono input at its fader, a pair 6 dB down into a mono group and each side into a stereo group",
         {},
         [](T& t)
         {
             // Input 15 is also checked against mono group 1, which it was not put into, to show
             // that an assignment reaches one bus only. For the pair, -6 dB and the 6 dB of the
             // mono sum make -3072, while in the stereo group each side keeps the full -6 dB.
             t.Fader(15, dB(-6));
             t.Group(15, MIX_TYPE_MONO_GROUP, 0);
             t.PairInputs(16);
             t.Fader(16, dB(-6));
             t.Group(16, MIX_TYPE_MONO_GROUP, 1);
             t.Group(16, MIX_TYPE_STEREO_GROUP_LEFT, 0);
         },
         {{15, MIX_TYPE_MONO_GROUP, 0, dB(-6)},
          {15, MIX_TYPE_MONO_GROUP, 1, kOff},
          {16, MIX_TYPE_MONO_GROUP, 1, SWORD(dB(-6) + kMonoSum)},
          {17, MIX_TYPE_MONO_GROUP, 1, SWORD(dB(-6) + kMonoSum)},
          {16, MIX_TYPE_STEREO_GROUP_LEFT, 0, dB(-6)},
          {16, MIX_TYPE_STEREO_GROUP_RIGHT, 0, kOff},
          {17, MIX_TYPE_STEREO_GROUP_LEFT, 0, kOff},
          {17, MIX_TYPE_STEREO_GROUP_RIGHT, 0, dB(-6)}}},
        {"matrices: a post-fader mono send and a stereo send panned by the pan law",
         {},
         [](T& t)
         {
             // The fader at 0 dB adds nothing, so the mono matrix gets the send's -768 alone and
             // each side of the stereo matrix gets -768 - 1024 = -1792. The stereo send is
             // addressed through its left bus and sets both.
             t.Fader(18, 0);
             t.MatrixLevel(18, MIX_TYPE_MONO_MATRIX, 0, dB(-3));
             t.MatrixLevel(18, MIX_TYPE_STEREO_MATRIX_LEFT, 0, dB(-3));
         },
         {{18, MIX_TYPE_MONO_MATRIX, 0, dB(-3)},
          {18, MIX_TYPE_STEREO_MATRIX_LEFT, 0, SWORD(dB(-3) + kCentrePan)},
          {18, MIX_TYPE_STEREO_MATRIX_RIGHT, 0, SWORD(dB(-3) + kCentrePan)}}},
        {"a stereo aux send from a mono input, at the centre and panned hard left",
         {},
         [](T& t)
         {
             // Level and pan of a stereo send are both addressed through the left bus of its pair.
             // Input 19 gets no pan message and so stands at the centre, losing 1024 on each side;
             // input 20 at position 0 loses nothing on the left and is off on the right.
             t.Fader(19, 0);
             t.AuxLevel(19, MIX_TYPE_STEREO_AUX_LEFT, 0, 0);
             t.Fader(20, 0);
             t.AuxLevel(20, MIX_TYPE_STEREO_AUX_LEFT, 1, 0);
             t.Send(UWORD(cInputMixer::AUX_PAN + 56 * 20 + t.NthBus(MIX_TYPE_STEREO_AUX_LEFT, 1)), Word(0));
         },
         {{19, MIX_TYPE_STEREO_AUX_LEFT, 0, kCentrePan},
          {19, MIX_TYPE_STEREO_AUX_RIGHT, 0, kCentrePan},
          {20, MIX_TYPE_STEREO_AUX_LEFT, 1, 0},
          {20, MIX_TYPE_STEREO_AUX_RIGHT, 1, kOff}}},
        {"\"L C R\": position 0 feeds L, 37 C and 74 R, each at 0 dB",
         {nMixerConfig::LCR},
         [](T& t)
         {
             // Input 11 gets a fader but no pan, so it stands for position 37, the centre of the
             // range 0 to 74.
             for (int input : {10, 11, 12})
             {
                 t.Fader(input, 0);
             }
             t.Pan(10, 0);
             t.Pan(12, 74);
         },
         {{10, MIX_TYPE_MAIN_L, 0, 0},
          {10, MIX_TYPE_MAIN_C, 0, kOff},
          {10, MIX_TYPE_MAIN_R, 0, kOff},
          {11, MIX_TYPE_MAIN_L, 0, kOff},
          {11, MIX_TYPE_MAIN_C, 0, 0},
          {11, MIX_TYPE_MAIN_R, 0, kOff},
          {12, MIX_TYPE_MAIN_L, 0, kOff},
          {12, MIX_TYPE_MAIN_C, 0, kOff},
          {12, MIX_TYPE_MAIN_R, 0, 0}}},
        {"\"5.1 Surround\": all rear puts the front off and the pan law on the surrounds; no non-LFE level, only LFE",
         {nMixerConfig::SURR_5P1},
         [](T& t)
         {
             // Input 13 at full rear loses the centre pan's 1024 on each surround and 512 more for
             // its non-LFE level, -1536 in all. Input 14 has its fader at 0 dB and its non-LFE
             // level off, so the LFE bus is the only one left, at the -1 dB of its own send.
             t.Fader(13, 0);
             t.Send(UWORD(cInputMixer::IMAGE_CONTROL_2 + 13), Word(74));
             t.Send(UWORD(cInputMixer::NON_LFE_LEVEL + 13), Level(dB(-2)));
             t.Fader(14, 0);
             t.Send(UWORD(cInputMixer::LFE_SEND + 14), Level(dB(-1)));
             t.Send(UWORD(cInputMixer::NON_LFE_LEVEL + 14), Level(kOff));
         },
         {{13, MIX_TYPE_MAIN_L, 0, kOff},
          {13, MIX_TYPE_MAIN_R, 0, kOff},
          {13, MIX_TYPE_MAIN_C, 0, kOff},
          {13, MIX_TYPE_MAIN_SURROUND_LEFT, 0, SWORD(kCentrePan + dB(-2))},
          {13, MIX_TYPE_MAIN_SURROUND_RIGHT, 0, SWORD(kCentrePan + dB(-2))},
          {14, MIX_TYPE_MAIN_L, 0, kOff},
          {14, MIX_TYPE_MAIN_C, 0, kOff},
          {14, MIX_TYPE_MAIN_SURROUND_LEFT, 0, kOff},
          {14, MIX_TYPE_MAIN_LFE, 0, dB(-1)}}},
        {"\"L C R +\": divergence 0 puts everything into C, 74 into L and R; panning through the centre at 37, C",
         {nMixerConfig::LCR_PLUS},
         [](T& t)
         {
             // Input 24 gets divergence 0. Input 25 gets the same mode but no divergence, so it
             // shows the value after a reset, 74. Input 26 keeps the mode of the reset and is
             // panned.
             for (int input : {24, 25, 26})
             {
                 t.Fader(input, 0);
             }
             t.Send(UWORD(cInputMixer::LCR_MODE + 24), Bytes({2}));
             t.Send(UWORD(cInputMixer::DIVERGENCE + 24), Word(0));
             t.Send(UWORD(cInputMixer::LCR_MODE + 25), Bytes({2}));
             // A record's image gains are those of its reset until its image is next set.
             t.Pan(26, 37);
         },
         {{24, MIX_TYPE_MAIN_C, 0, 0},
          {24, MIX_TYPE_MAIN_L, 0, kOff},
          {24, MIX_TYPE_MAIN_R, 0, kOff},
          {25, MIX_TYPE_MAIN_C, 0, kOff},
          {25, MIX_TYPE_MAIN_L, 0, kCentrePan},
          {25, MIX_TYPE_MAIN_R, 0, kCentrePan},
          {26, MIX_TYPE_MAIN_C, 0, 0},
          {26, MIX_TYPE_MAIN_L, 0, kOff},
          {26, MIX_TYPE_PAFL_LEFT, 0, kOff}}},
        {"\"LR+M\": main M follows the mono switch, not main on",
         {nMixerConfig::LRM},
         [](T& t)
         {
             // The two inputs are mirror images: 21 has main on switched off and keeps M, 22 has
             // the mono switch off and keeps L and R. M carries the fader's -256 with no pan loss,
             // while L has -256 - 1024 = -1280.
             t.Fader(21, dB(-1));
             t.Send(UWORD(cInputMixer::MAIN_ON + 21), Bytes({0}));
             t.Fader(22, dB(-1));
             t.Send(UWORD(cInputMixer::MAIN_MONO_ON + 22), Bytes({0}));
         },
         {{21, MIX_TYPE_MAIN_M, 0, dB(-1)},
          {21, MIX_TYPE_MAIN_L, 0, kOff},
          {22, MIX_TYPE_MAIN_M, 0, kOff},
          {22, MIX_TYPE_MAIN_L, 0, SWORD(dB(-1) + kCentrePan)}}},
    };
}
} // namespace

// Checks each gain twice: as the mixer holds it and as the coefficient that was written for it.
// The table is walked inside one test, with a trace naming the case, and rows meant for other main
// mix modes are passed over.
TEST_P(InputMixerGainsTest, GivesEachBusTheGainOfItsKind)
{
    const int mode = GetParam().mConfiguration.mMainMixMode;
    for (const sGainCase& c : GainCases())
    {
        if (!c.mModes.empty() && c.mModes.count(mode) == 0)
        {
            continue;
        }
        SCOPED_TRACE(c.mName);
        Fresh();
        c.mSetUp(*this);
        DeliverAll();
        // Each step of a set-up may write the same cell again. Writes are walked in order and each
        // overwrites the one before, so the map ends with the coefficient in force for every input
        // and bus.
        std::map<std::pair<int, int>, ULONG> last;
        for (const sCoefficientWrite& write : Coefficients())
        {
            last[{write.mInput, write.mBus}] = write.mCoefficient;
        }
        for (const sExpectedGain& expected : c.mExpected)
        {
            const int bus = NthBus(expected.mType, expected.mNth);
            // An assertion, because a bus of -1 would make the lookups after it meaningless.
            ASSERT_GE(bus, 0) << "no bus of kind " << int(expected.mType);
            EXPECT_EQ(expected.mGain, Raw(expected.mInput, bus))
                << "input " << expected.mInput << " into bus " << bus << " (kind " << int(expected.mType) << ")";
            // What reached the mixing matrix is that gain's coefficient; a gain never raised was never written.
            const auto written = last.find({expected.mInput, bus});
            if (written != last.end())
            {
                EXPECT_EQ(cInputMixerDriver::GainToCoefficient(expected.mGain, 0), written->second);
            }
            else
            {
                EXPECT_EQ(kOff, expected.mGain);
            }
        }
        // Reading the errors inside the loop ties them to the case that raised them. A correct
        // gain is not enough: a case that traces an error fails as well.
        const std::string errors = mErrors.Take();
        EXPECT_TRUE(errors.empty()) << errors;
    }
}

// Two economies are pinned here: a gain that comes out unchanged causes neither a write nor a
// message, and a DCA move touches its members only.
TEST_P(InputMixerGainsTest, WritesAndTellsOnlyTheGainsThatChanged)
{
    Fresh();
    ListenToAll();
    Forget();
    Send(cInputMixer::MAIN_GAIN + 30, Level(dB(-3)));
    const std::vector<sCoefficientWrite> first = TakeCoefficients();
    std::set<std::pair<int, int>> changed;
    for (const sCoefficientWrite& write : first)
    {
        EXPECT_EQ(30, write.mInput);
        // insert() reports false for a pair already in the set, so this fails if one fader move
        // writes the same bus twice.
        EXPECT_TRUE(changed.insert({write.mInput, write.mBus}).second);
    }
    std::vector<sReceivedMessage> informs = TakeInforms();
    // RAW_GAIN has one method for each of the 96 * 56 cells, and the whole range is counted. Each
    // coefficient written must be matched by exactly one message.
    EXPECT_EQ(changed.size(), CountIn(informs, cInputMixer::RAW_GAIN, 96 * 56));
    EXPECT_FALSE(changed.empty());

    // The same level again changes no gain.
    Send(cInputMixer::MAIN_GAIN + 30, Level(dB(-3)));
    EXPECT_TRUE(TakeCoefficients().empty());
    EXPECT_EQ(0u, CountIn(TakeInforms(), cInputMixer::RAW_GAIN, 96 * 56));

    // A DCA change recomputes its members only.
    Send(cInputMixer::DCA_ASSIGN + 24 * 31 + 4, Bytes({1}));
    Send(cInputMixer::MAIN_GAIN + 31, Level(0));
    Forget();
    mMixer->SetDCAGroupGain(4, dB(-2));
    DeliverAll();
    for (const sCoefficientWrite& write : TakeCoefficients())
    {
        EXPECT_EQ(31, write.mInput);
    }
    informs = TakeInforms();
    // The total is fader plus DCA, 0 - 2 = -2 dB, and it is told once and not once per bus.
    EXPECT_EQ(1u, DataOf(informs, cInputMixer::TOTAL_GAIN + 31).size());
    EXPECT_EQ(Level(dB(-2)), DataOf(informs, cInputMixer::TOTAL_GAIN + 31).front());
}

TEST_P(InputMixerGainsTest, UsesTheAutomaticMicMixersTapPointForTheListenBusesOnly)
{
    Fresh();
    const int paflLeft = FirstBus(MIX_TYPE_PAFL_LEFT);
    // Despite its name this is the first mono group bus. It stands for the buses that must keep
    // their ordinary tap point.
    const int main = FirstBus(MIX_TYPE_MONO_GROUP);
    Fader(40, 0);
    Group(40, MIX_TYPE_MONO_GROUP, 0);
    PAFL(40, 0);
    // Both buses are given a tap point for the automatic mic mixer before the input is assigned to
    // it. The group's must have no effect, which is what separates it from the listen bus.
    mDriver->SetAMMSendSourcePoint(UBYTE(paflLeft), INPUT_MIX_SEND_SOURCE_1);
    mDriver->SetAMMSendSourcePoint(UBYTE(main), INPUT_MIX_SEND_SOURCE_2);
    Forget();
    Send(cInputMixer::AMM_ASSIGN + 40, Bytes({1}));
    std::vector<sCoefficientWrite> writes = TakeCoefficients();
    // Only the listen buses are written again, the left one with the new tap point.
    std::map<int, int> points;
    for (const sCoefficientWrite& write : writes)
    {
        EXPECT_EQ(40, write.mInput);
        points[write.mBus] = write.mSourcePoint;
        EXPECT_EQ(cInputMixerDriver::GainToCoefficient(Raw(40, write.mBus), 0), write.mCoefficient);
    }
    // The right listen bus was given no tap point here, so 3 is the one it already had. The left
    // has 1, from the call above.
    const std::map<int, int> expectedPoints{{paflLeft, 1}, {paflLeft + 1, 3}};
    // The map is ordered by bus, so this range holds every bus written below paflLeft + 2. A write
    // to any lower bus would appear as an extra entry and fail the comparison.
    const std::map<int, int> firstListenPoints(points.begin(), points.find(paflLeft + 2));
    EXPECT_EQ(expectedPoints, firstListenPoints);
    // A change of the group's ordinary tap point reaches every input, this one included.
    mDriver->SetSendSourcePoint(UBYTE(main), INPUT_MIX_SEND_SOURCE_0);
    writes = TakeCoefficients();
    // One write for each of the 96 inputs. Input 40 is under the automatic mic mixer, yet its
    // group bus follows the ordinary tap point like the rest.
    ASSERT_EQ(96u, writes.size());
    for (const sCoefficientWrite& write : writes)
    {
        EXPECT_EQ(main, write.mBus);
        EXPECT_EQ(0, write.mSourcePoint);
    }
}

// A DCA move recomputes its members from what their gains were last made of, as long as none of it
// has changed since; after any change at all, the move must give the gains of the new settings.
TEST_P(InputMixerGainsTest, ADCAMoveAfterAnyOtherChangeGivesTheGainsOfTheNewSettings)
{
    Fresh();
    constexpr int kMembers = 8;
    constexpr int kDCA = 2;
    // Inputs 4 and 5 are a pair among the eight members, so the DCA move is tested on mono and
    // stereo inputs together.
    PairInputs(4);
    const int monoAux = NthBus(MIX_TYPE_MONO_AUX, 0);
    const int stereoAux = NthBus(MIX_TYPE_STEREO_AUX_LEFT, 0);
    const int monoMatrix = NthBus(MIX_TYPE_MONO_MATRIX, 0);
    const int stereoMatrix = NthBus(MIX_TYPE_STEREO_MATRIX_LEFT, 0);
    const int group = NthBus(MIX_TYPE_MONO_GROUP, 0);
    const auto matrix = [&](UWORD base, int input, int bus, const QByteArray& data) {
        Send(UWORD(base + 56 * input + bus), data, mMixer->GetMatrixProxy());
    };
    for (int input = 0; input < kMembers; ++input)
    {
        DCA(input, kDCA);
        // Levels differ by input and, below, by bus: -(bus % 9) dB for the auxes and -(bus % 5) dB
        // for the matrices. A gain made from a neighbour's data would then usually come out wrong
        // instead of happening to match.
        Fader(input, dB(-input));
        // Every switch and level is sent for all 56 bus numbers whatever kind of bus each is, so
        // the set-up holds for every configuration.
        for (int bus = 0; bus < 56; ++bus)
        {
            Send(UWORD(cInputMixer::GROUP_ON + 56 * input + bus), Bytes({1}));
            Send(UWORD(cInputMixer::AUX_ON + 56 * input + bus), Bytes({1}));
            Send(UWORD(cInputMixer::AUX_GAIN + 56 * input + bus), Level(dB(-(bus % 9))));
            matrix(cInputToMatrixProxy::MATRIX_ON, input, bus, Bytes({1}));
            matrix(cInputToMatrixProxy::MATRIX_GAIN, input, bus, Level(dB(-(bus % 5))));
        }
    }
    // Input 1 has a second DCA, so later cases can mute it or turn it off while the DCA that moves
    // stays up.
    DCA(1, 5);
    mMixer->SetDCAGroupGain(5, 0);
    PAFL(6, 0);
    mMixer->SetDCAGroupGain(kDCA, 0);
    // The earlier replies are cleared so that the search below can find only the answer to this
    // request. The scene is taken before any case runs and therefore holds the settings just made.
    mSender->mReceived.clear();
    Send(M_ALL_GET_CURRENT_STORE, QByteArray());
    QByteArray scene;
    for (const sReceivedMessage& message : mSender->mReceived)
    {
        // Keeps the data of the last OK reply and passes over every other message; with no such
        // reply the scene stays empty and the assertion stops the test.
        scene = message.mMethod == M_REPLY_OK ? message.mData : scene;
    }
    ASSERT_FALSE(scene.isEmpty());

    struct sCase
    {
        const char* mName;
        std::function<void()> mChange;
    };
    // The cases build on one another: there is no Fresh() between them, and "unmute", "PAFL bus
    // back" and "solo in place off" undo what an earlier case did. Moving or inserting a case
    // changes the state in which all later ones run.
    const sCase cases[] = {
        {"mute", [&] { Send(cInputMixer::MUTE + 0, Bytes({1})); }},
        {"unmute", [&] { Send(cInputMixer::MUTE + 0, Bytes({0})); }},
        {"group off", [&] { Send(UWORD(cInputMixer::GROUP_ON + 56 * 1 + group), Bytes({0})); }},
        {"send off", [&] { Send(UWORD(cInputMixer::AUX_ON + 56 * 2 + monoAux), Bytes({0})); }},
        {"send pre", [&] { AuxPre(3, MIX_TYPE_MONO_AUX, 0); }},
        {"send level", [&] { Send(UWORD(cInputMixer::AUX_GAIN + 56 * 3 + stereoAux), Level(dB(7))); }},
        {"send pan", [&] { Send(UWORD(cInputMixer::AUX_PAN + 56 * 0 + stereoAux), Word(2)); }},
        {"matrix pre", [&] { matrix(cInputToMatrixProxy::MATRIX_PRE, 7, monoMatrix, Bytes({1})); }},
        {"matrix level", [&] { matrix(cInputToMatrixProxy::MATRIX_GAIN, 6, monoMatrix, Level(dB(-20))); }},
        {"matrix pan", [&] { matrix(cInputToMatrixProxy::MATRIX_PAN, 5, stereoMatrix, Word(30)); }},
        {"main off", [&] { Send(cInputMixer::MAIN_ON + 2, Bytes({0})); }},
        {"main mono off", [&] { Send(cInputMixer::MAIN_MONO_ON + 3, Bytes({0})); }},
        {"pan", [&] { Pan(1, 40); }},
        {"balance of the pair", [&] { Pan(4, 10); }},
        {"LFE send", [&] { Send(cInputMixer::LFE_SEND + 0, Level(dB(-9))); }},
        {"a pair split", [&] {
             // Pairs are indexed by half the input number, so entry 2 is inputs 4 and 5. The
             // setting is changed in place, and the driver must then be told to take it up.
             mInputConfiguration.mIsStereo[2] = false;
             mDriver->NewInputStereoConfiguration();
         }},
        {"listened to", [&] { PAFL(2, 1); }},
        {"AFL mode", [&] { mMixer->SetAFLMode(true, 0); }},
        {"AFL trim", [&] { mMixer->SetAFLTrim(dB(-4), 0); }},
        {"PAFL bus muted", [&] { mMixer->MutePAFLBuss(true, 0); }},
        {"PAFL bus back", [&] { mMixer->MutePAFLBuss(false, 0); }},
        {"another DCA of one member muted", [&] { mMixer->SetDCAGroupMute(5, true); }},
        {"the moving DCA listened to", [&] { mMixer->SetDCAGroupPAFLState(kDCA, 1, true); }},
        {"another DCA of one member at off", [&] { mMixer->SetDCAGroupGain(5, kOff); }},
        {"a fader and sends near the top, so that the sums are held there", [&] {
             // 30000 raw is about 117 dB. Fader and send together make 60000, beyond the 32767 a
             // 16-bit gain can hold, so the recompute after a DCA move has to limit the sum just
             // as the full calculation does.
             mMixer->SetMainGain(0, 30000);
             mMixer->SetAuxGain(0, UBYTE(monoAux), 30000);
             mMixer->SetAuxGain(0, UBYTE(stereoAux), 30000);
             mMixer->SetMatrixGain(0, UBYTE(stereoMatrix), 30000);
         }},
        {"solo in place", [&] { SoloInPlace(SOLO_IN_PLACE_ACTIVE); }},
        {"solo in place off", [&] { SoloInPlace(SOLO_IN_PLACE_OFF); }},
        {"a send ramping", [&] {
             // The fade length is raised for this one send and put back to 0 at once, so later
             // cases change without a ramp. The ticks then carry the ramp part of the way, and the
             // DCA moves while the send is between its old and its new level.
             gCrossFadeTimeInFrames = 40;
             Send(UWORD(cInputMixer::AUX_GAIN + 56 * 5 + monoAux), Level(dB(-30)));
             gCrossFadeTimeInFrames = 0;
             for (int tick = 0; tick < 8; ++tick)
             {
                 mMixer->ActionTick();
             }
         }},
        // Entry points that write a record without going through a channel's recompute.
        {"a gang's syncs", [&] {
             mMixer->SyncAuxOnSwitches(2, 3);
             mMixer->SyncMainGain(0, 1);
             mMixer->SyncMainLFESend(0, 7);
             mMixer->SyncGroupOnSwitches(1, 6);
         }},
        {"the listens cancelled", [&] { mMixer->CancelPAFLs(0, false, false); }},
        {"a send changed, then the scene recalled", [&] {
             // The send is moved away from its stored level first, so that the recall has a gain
             // to change.
             Send(UWORD(cInputMixer::AUX_GAIN + 56 * 4 + monoAux), Level(dB(-35)));
             Send(M_ALL_SET_CURRENT_STORE, scene);
         }},
        {"a send changed, then the scene recalled with a cross-fade, ramping", [&] {
             Send(UWORD(cInputMixer::AUX_GAIN + 56 * 2 + monoAux), Level(dB(-40)));
             // The fade length is set after the send and before the recall, so the send jumps to
             // -40 dB and only the recall ramps.
             gCrossFadeTimeInFrames = 40;
             Send(M_ALL_SET_CURRENT_STORE, scene);
             gCrossFadeTimeInFrames = 0;
             for (int tick = 0; tick < 8; ++tick)
             {
                 mMixer->ActionTick();
             }
         }},
        {"a new mixer configuration, every record reset", [&] { mDriver->NewMixerConfiguration(); }},
    };
    // The level alternates between +3 and -5 dB, starting with +3. Every case thus makes a real
    // move; repeating a level would change no gain and test nothing.
    SWORD level = 0;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        c.mChange();
        DeliverAll();
        // Drops the writes of the change itself, so that those read at the end belong to the DCA
        // move.
        mDSP.Clear();
        level = level == dB(3) ? dB(-5) : dB(3);
        mMixer->SetDCAGroupGain(kDCA, level);
        for (int input = 0; input < kMembers; ++input)
        {
            // The total is read from the record, and CalculateGain() works each bus out afresh
            // from it and the current settings. The gain the move left behind must agree on all 56
            // buses, including those the case did not touch.
            const SWORD total = Record(input).mTotalGain;
            for (int bus = 0; bus < 56; ++bus)
            {
                ASSERT_EQ(mMixer->CalculateGain(UBYTE(input), UBYTE(bus), total), Raw(input, bus))
                    << "input " << input << ", bus " << bus;
            }
        }
        // The second half of the check: what was written must be the coefficient of the gain now
        // held, for any input the move reached.
        for (const sCoefficientWrite& write : TakeCoefficients())
        {
            ASSERT_EQ(cInputMixerDriver::GainToCoefficient(Raw(write.mInput, write.mBus), 0), write.mCoefficient)
                << "input " << write.mInput << ", bus " << write.mBus;
        }
    }
}

// The fourth argument names each run after its configuration. Google Test builds the test name
// from it, so the names must be unique and hold only characters it accepts there.
INSTANTIATE_TEST_SUITE_P(Configurations, InputMixerGainsTest,
                         ::testing::Values(LRConfiguration(), SurroundConfiguration(), LCRConfiguration(),
                                           LCRPlusConfiguration(), LRMConfiguration()),
                         [](const ::testing::TestParamInfo<sNamedConfiguration>& info)
                         { return std::string(info.param.mName); });

// ---------------------------------------------------------------- coefficients

// The driver turns gains into coefficients from a table it builds once; every gain must give what
// the conversion gives.
TEST_F(InputMixerCoefficientsFixtureTest, ABatchedWriteGivesEveryGainItsOwnCoefficient)
{
    Build();
    const int bus = FirstBus(MIX_TYPE_MAIN_L);
    std::vector<SWORD> gains;
    // The counter is an int because a 16-bit one could not pass 32767 and the loop would not end.
    for (int gain = -32768; gain <= 32767; ++gain)
    {
        gains.push_back(SWORD(gain));
    }
    mDSP.Clear();
    for (size_t i = 0; i < gains.size(); ++i)
    {
        // Each batch holds a single gain, so write i belongs to gain i. The input cycles through 0
        // to 95, and the check below uses the same i % 96 to confirm that each write went to its
        // own input.
        const cMixerDriver::sBusGain one{UBYTE(bus), gains[i]};
        mDriver->SetMatrixGains(UBYTE(i % 96), &one, 1);
    }
    const std::vector<sCoefficientWrite> writes = TakeCoefficients();
    ASSERT_EQ(gains.size(), writes.size());
    for (size_t i = 0; i < gains.size(); ++i)
    {
        ASSERT_EQ(cInputMixerDriver::GainToCoefficient(gains[i], 0), writes[i].mCoefficient) << gains[i];
        ASSERT_EQ(int(i % 96), writes[i].mInput);
    }
}

// A batch holding a gain the matrix has no place for writes the others, in their order, and
// traces the one refused; a batch for an input beyond the matrix writes nothing.
TEST_F(InputMixerCoefficientsFixtureTest, ABatchWritesWhatItCanAndTracesTheRest)
{
    Build();
    const UBYTE left = UBYTE(FirstBus(MIX_TYPE_MAIN_L));
    const UBYTE aux = UBYTE(FirstBus(MIX_TYPE_MONO_AUX));
    // Bus 56 is the first past the last valid one, 55, and 200 lies far beyond. The refused
    // entries stand between and after good ones, so stopping at the first refusal would lose the
    // aux.
    const cMixerDriver::sBusGain batch[] = {{left, dB(-3)}, {56, dB(-1)}, {aux, dB(-9)}, {200, 0}};
    mDSP.Clear();
    // Empties the error record, so that the lines read later come from the batch and not from the
    // set-up.
    mErrors.Take();
    mDriver->SetMatrixGains(7, batch, 4);
    const std::vector<sCoefficientWrite> writes = TakeCoefficients();
    ASSERT_EQ(2u, writes.size());
    EXPECT_EQ(7, writes[0].mInput);
    EXPECT_EQ(left, writes[0].mBus);
    EXPECT_EQ(cInputMixerDriver::GainToCoefficient(dB(-3), 0), writes[0].mCoefficient);
    EXPECT_EQ(aux, writes[1].mBus);
    EXPECT_EQ(cInputMixerDriver::GainToCoefficient(dB(-9), 0), writes[1].mCoefficient);
    std::string errors = mErrors.Take();
    EXPECT_TRUE(Contains(errors, "input 7, bus 56 refused")) << errors;
    EXPECT_TRUE(Contains(errors, "input 7, bus 200 refused")) << errors;

    // Input 96 is the first past the last valid one. Only the first entry is passed, whose bus is
    // valid, so the refusal can be due to the input alone.
    mDriver->SetMatrixGains(96, batch, 1);
    EXPECT_TRUE(TakeCoefficients().empty());
    errors = mErrors.Take();
    EXPECT_TRUE(Contains(errors, "input 96, bus")) << errors;
}

// The recomputes hand the driver every bus's gain with the changed ones marked; the words must be
// those of the same buses listed, in bus order, tap points and buses not laid out included.
TEST_F(InputMixerCoefficientsFixtureTest, MarkedBusesWriteTheWordsOfTheSameBusesListed)
{
    Build();
    // Input 9 is under the automatic mic mixer and input 7 is not, and the two kinds of tap point
    // are set differently, so a form that chose the wrong one would write another source point.
    mDriver->SetAMMInputStatus(9, true);
    ASSERT_TRUE(mDriver->GetAMMInputStatus(9));
    mDriver->SetSendSourcePoint(UBYTE(FirstBus(MIX_TYPE_MONO_AUX)), INPUT_MIX_SEND_SOURCE_1);
    for (UBYTE bus = 0; bus < 56; ++bus)
    {
        mDriver->SetAMMSendSourcePoint(bus, INPUT_MIX_SEND_SOURCE_2);
    }
    mErrors.Take();
    struct sCase
    {
        const char* mName;
        UBYTE mInput;
        bool (*mMarked)(UBYTE bus);
    };
    const sCase cases[] = {
        {"every bus", 7, [](UBYTE) { return true; }},
        {"none", 7, [](UBYTE) { return false; }},
        {"every third bus", 7, [](UBYTE bus) { return bus % 3 == 1; }},
        {"the last buses, past those laid out", 7, [](UBYTE bus) { return bus >= 40; }},
        {"every bus of an input under the automatic mic mixer", 9, [](UBYTE) { return true; }},
    };
    for (const sCase& c : cases)
    {
        SWORD gains[56];
        UBYTE changed[56];
        std::vector<cMixerDriver::sBusGain> listed;
        for (UBYTE bus = 0; bus < 56; ++bus)
        {
            // Gives every bus its own gain, so a word written for the wrong bus shows. The lowest,
            // for bus 55 and input 9, is -5335 - 27 = -5362, well within 16 bits.
            gains[bus] = SWORD(-97 * bus - 3 * c.mInput);
            changed[bus] = c.mMarked(bus) ? 1 : 0;
            if (changed[bus] != 0)
            {
                listed.push_back({bus, gains[bus]});
            }
        }
        mDSP.Clear();
        mDriver->SetMatrixGains(c.mInput, listed.data(), UBYTE(listed.size()));
        const std::vector<sCoefficientWrite> expected = TakeCoefficients();
        // The marked form takes the whole array of gains and the number of marks; that number must
        // agree with the marks set, and here it is the length of the list built beside them.
        mDriver->SetChangedMatrixGains(c.mInput, gains, changed, UBYTE(listed.size()));
        const std::vector<sCoefficientWrite> writes = TakeCoefficients();
        ASSERT_EQ(expected.size(), writes.size()) << c.mName;
        for (size_t i = 0; i < writes.size(); ++i)
        {
            EXPECT_EQ(expected[i].mInput, writes[i].mInput) << c.mName << ", word " << i;
            EXPECT_EQ(expected[i].mBus, writes[i].mBus) << c.mName << ", word " << i;
            EXPECT_EQ(expected[i].mCoefficient, writes[i].mCoefficient) << c.mName << ", word " << i;
            EXPECT_EQ(expected[i].mSourcePoint, writes[i].mSourcePoint) << c.mName << ", word " << i;
        }
    }
    // No case may trace anything, not even those that mark buses past the ones laid out: a bus
    // number below 56 is accepted whether or not the layout uses it.
    EXPECT_EQ("", mErrors.Take());

    // An input out of range writes nothing and traces each marked bus, as the listed form does.
    SWORD gains[56] = {};
    UBYTE changed[56] = {};
    changed[3] = 1;
    changed[30] = 1;
    mDSP.Clear();
    mDriver->SetChangedMatrixGains(96, gains, changed, 2);
    EXPECT_TRUE(TakeCoefficients().empty());
    const std::string errors = mErrors.Take();
    EXPECT_TRUE(Contains(errors, "input 96, bus 3 refused")) << errors;
    EXPECT_TRUE(Contains(errors, "input 96, bus 30 refused")) << errors;
}

// Pins the conversion at its fixed points: unity, off, the lower edge, the upper limit and
// inversion. The last two cases show the shift by four bits written out.
TEST(InputMixerCoefficientTest, TurnsAGainIntoItsShiftedS4d27Amplitude)
{
    struct sCase
    {
        SWORD mGain;
        UBYTE mInvert;
        ULONG mCoefficient;
    };
    // Unity in S4.27 is 0x08000000, and four bits down it is 0x00800000. At +24 dB and above the
    // value is held at the largest positive word, 0x7FFFFFFF, which shifts to 0x07FFFFFF. For the
    // inverted case the negative is made unsigned before the shift, so the sign is not copied into
    // the top bits and the result is 0x0F800000.
    const sCase cases[] = {
        {0, 0, 0x00800000},
        {kOff, 0, 0},
        {-26604, 0, 0},
        {dB(24), 0, 0x07FFFFFF},
        {dB(30), 0, 0x07FFFFFF},
        {dB(-6), 0, ULONG(COEFF_LOOKUP.GetCoeffS4d27(dB(-6), 0, 0)) >> 4},
        {0, 1, ULONG(-SLONG(0x08000000)) >> 4},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mCoefficient, cInputMixerDriver::GainToCoefficient(c.mGain, c.mInvert)) << c.mGain;
    }
    // Together with the -26604 case this fixes the lower edge to a single raw step: -26604 gives
    // zero and -26603 does not.
    EXPECT_NE(0u, cInputMixerDriver::GainToCoefficient(-26603, 0));
}

// ---------------------------------------------------------------- cross-fades

TEST(InputMixerCrossFadeTest, GainRampsStepFourFramesAtATimeAndSnapAtTheFloor)
{
    struct sCase
    {
        const char* mName;
        SWORD mCurrent;
        SWORD mTarget;
        UWORD mFrames;
        SWORD mStep;
        // The current gain after each ramp call, until it stands.
        std::vector<SWORD> mAfter;
    };
    // The step is the difference divided by the frames, cut to a whole number, then times four:
    // 18432 / 100 gives 184, and 4 * 184 = 736. A step that would be 0 becomes 1 toward the
    // target, or the fade would never end. Steps are held within 16 bits, so -30720 + 32767 = 2047
    // and the next call stops at the target.
    const sCase cases[] = {
        {"from off starts at -72 dB", kOff, 0, 100, 736, {-17696, -16960}},
        {"to off snaps below -72 dB", 0, kOff, 100, -736, {-736}},
        {"a small difference still moves by one", 0, 5, 100, 1, {1, 2, 3, 4, 5, 5}},
        {"a steep ramp is held at the top", dB(-120), dB(10), 1, 32767, {2047, dB(10)}},
        {"a steep fall is held at the bottom", dB(10), dB(-120), 1, -32768, {-30208, dB(-120)}},
        {"from the floor to off falls at once", -18432, kOff, 100, -1, {kOff, kOff}},
        {"from off to the floor is already there", kOff, -18432, 100, 0, {-18432}},
        {"no fade is no step", dB(-3), dB(-3), 100, 0, {dB(-3)}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The third member is the step; it starts at 0 and is filled in by CalculateFrameDelta().
        sGainXFade fade{c.mCurrent, c.mTarget, 0};
        fade.CalculateFrameDelta(c.mFrames);
        EXPECT_EQ(c.mStep, fade.mFrameDelta);
        std::vector<SWORD> after;
        for (size_t i = 0; i < c.mAfter.size(); ++i)
        {
            after.push_back(fade.RampGain());
        }
        EXPECT_EQ(c.mAfter, after);
    }
    // The whole fade from off to 0 dB over 100 frames: 25 steps to -32, the 26th stops at 0.
    sGainXFade fade{kOff, 0, 0};
    fade.CalculateFrameDelta(100);
    for (int i = 0; i < 25; ++i)
    {
        fade.RampGain();
    }
    // -18432 + 25 * 736 = -32. One more step would reach 704, past the target, so the fade stops
    // at exactly 0.
    EXPECT_EQ(-32, fade.mCurrentGain);
    EXPECT_EQ(0, fade.RampGain());
    // And to off: -18400 after 25 steps, then off.
    fade = sGainXFade{0, kOff, 0};
    fade.CalculateFrameDelta(100);
    for (int i = 0; i < 25; ++i)
    {
        fade.RampGain();
    }
    EXPECT_EQ(-18400, fade.mCurrentGain);
    // One more step would be -18400 - 736 = -19136, below the -18432 floor, and with off as the
    // target the gain goes straight to off. A fade to a level that is not off may pass below the
    // floor, as the steep fall above does at -30208.
    EXPECT_EQ(kOff, fade.RampGain());
}

// The same stepping for pan positions, which are unsigned, so a step past either end must not wrap
// round.
TEST(InputMixerCrossFadeTest, PanRampsStopAtTheTargetAndStayInRange)
{
    struct sCase
    {
        UWORD mCurrent;
        UWORD mTarget;
        UWORD mFrames;
        SWORD mStep;
        std::vector<UWORD> mAfter;
    };
    // From 0 to 60000 in two frames asks for a step of 120000, held to 32767; the second call
    // would reach 65534 and stops at 60000. Going down, 60000 - 32768 = 27232, and the next step
    // would fall below zero and stops at 0. In the last case 18944 / 50 is cut to 378, so the step
    // is -1512 and the first position 17432.
    const sCase cases[] = {
        {0, 60000, 2, 32767, {32767, 60000, 60000}},
        {60000, 0, 2, -32768, {27232, 0}},
        {100, 105, 100, 1, {101, 102, 103, 104, 105}},
        {0x2500, 0x2500, 10, 0, {0x2500}},
        {0x4A00, 0, 50, 4 * (-0x4A00 / 50), {UWORD(0x4A00 + 4 * (-0x4A00 / 50))}},
    };
    for (const sCase& c : cases)
    {
        sPanXFade fade{c.mCurrent, c.mTarget, 0};
        fade.CalculateFrameDelta(c.mFrames);
        EXPECT_EQ(c.mStep, fade.mFrameDelta) << c.mCurrent << " to " << c.mTarget;
        std::vector<UWORD> after;
        for (size_t i = 0; i < c.mAfter.size(); ++i)
        {
            after.push_back(fade.RampPan());
        }
        EXPECT_EQ(c.mAfter, after) << c.mCurrent << " to " << c.mTarget;
    }
    // The length of the last recall stands in when no frame count is given.
    gCrossFadeTimeInFrames = 10;
    sPanXFade fade{0, 0x1000, 0};
    fade.CalculateFrameDelta();
    // 4096 / 10 is cut to 409 before it is multiplied, so the step is 1636 and not 1638.
    EXPECT_EQ(4 * (0x1000 / 10), fade.mFrameDelta);
    // The fade length is a global, so it is put back to 0 to keep later tests from ramping.
    gCrossFadeTimeInFrames = 0;
}
