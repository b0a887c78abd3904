// The DCA object coordinating PAFL and solo in place with the real input and
// mix mixers and the FX send mixer: group PAFL switches in both ranges, add
// modes, clears, the stash of output listens, the PAFL-active indicators, the
// default main PAFL, AFL modes and the solo-in-place state.
#include "tests/StageBox/Core/DCAFixture.h"

#include <gtest/gtest.h>

namespace nDCATest
{
namespace
{
UWORD PAFL(int group, int bus)
{
    return UWORD(tDCA::DCA_PAFL + 2 * group + bus);
}
UWORD Mirror(int group, int bus)
{
    return UWORD(tDCA::DCA_PAFL_MIRROR + 2 * group + bus);
}

// The last value told on a parameter that may be told more than once, or an empty array.
QByteArray Last(const std::vector<sReceivedMessage>& heard, UWORD method)
{
    const std::vector<QByteArray> values = DataOf(heard, method);
    return values.empty() ? QByteArray() : values.back();
}

const QByteArray kOn(1, 1);
const QByteArray kOffByte(1, 0);

class DCAPAFLTest : public cDCAFixture
{
protected:
    void SetUp() override
    {
        cDCAFixture::SetUp();
        // Two PAFL buses.
        Build(nMixerTest::SurroundConfiguration().mConfiguration);
    }

    void SetSoloInPlace(int state) { ToDCA(tDCA::SOLO_IN_PLACE_STATE, QByteArray(1, char(state))); }
    // An output mix: its listen is stashed while an input-side listen overrides it.
    int Aux() const { return FirstBus(MIX_TYPE_MONO_AUX); }
};

// One PAFL bus only.
class DCAOnePAFLBusTest : public cDCAFixture
{
protected:
    void SetUp() override
    {
        cDCAFixture::SetUp();
        Build(nMixerTest::LRConfiguration().mConfiguration);
    }
};

// A group's switch requested in either range, and who is told what.
struct sSwitchCase
{
    const char* mName;
    int mSoloInPlace;        // the state before, on bus 0
    UWORD mMethod;           // the request
    bool mStateAfter;        // group 2's switch on bus 0
    QByteArray mRequestTold; // what the listener hears on the request's parameter
    QByteArray mSenderTold;  // what the sender hears on it (nothing when empty)
    QByteArray mMirrorTold;
};

TEST_F(DCAPAFLTest, AGroupSwitchIsToldInBothRangesOrRefusedOnTheSoloInPlaceBus)
{
    const sSwitchCase cases[] = {
        {"first range", 0, PAFL(2, 0), true, kOn, {}, kOn},
        {"second range", 0, Mirror(2, 0), true, kOn, {}, kOn},
        {"solo in place armed", 1, PAFL(2, 0), false, kOffByte, kOffByte, {}},
        {"solo in place active", 2, Mirror(2, 0), false, kOffByte, kOffByte, {}},
    };
    for (const sSwitchCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SetSoloInPlace(0);
        Switch(PAFL(2, 0), false);
        SetSoloInPlace(c.mSoloInPlace);
        Forget();

        ToDCA(c.mMethod, kOn);
        EXPECT_EQ(c.mStateAfter, mDCA->GetDCAAttributes(2).mPAFLState[0] != 0);
        EXPECT_EQ(c.mStateAfter, mInputMixer->GetDCAPAFL(2, 0));
        EXPECT_EQ(c.mStateAfter, mFXSends->GetDCAPAFL(2, 0));
        const std::vector<sReceivedMessage> heard = Heard();
        EXPECT_EQ(std::vector<QByteArray>{c.mRequestTold}, DataOf(heard, c.mMethod));
        const UWORD mirror = c.mMethod == PAFL(2, 0) ? Mirror(2, 0) : PAFL(2, 0);
        EXPECT_EQ(c.mMirrorTold.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{c.mMirrorTold},
                  DataOf(heard, mirror));
        EXPECT_EQ(c.mSenderTold.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{c.mSenderTold},
                  DataOf(SenderHeard(), c.mMethod));
    }
}

TEST_F(DCAOnePAFLBusTest, ASwitchOnABusTheConfigurationLacksIsToldButChangesNothing)
{
    ToDCA(PAFL(4, 1), kOn);
    EXPECT_EQ(0, mDCA->GetDCAAttributes(4).mPAFLState[1]);
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(std::vector<QByteArray>{kOn}, DataOf(heard, PAFL(4, 1)));
    EXPECT_EQ(std::vector<QByteArray>{kOn}, DataOf(heard, Mirror(4, 1)));

    // AFL modes of that bus are kept and told, and reach no mixer.
    Switch(tDCA::INPUT_AFL_MODE + 1, true);
    Switch(tDCA::OUTPUT_AFL_MODE + 1, false);
    EXPECT_TRUE(mDCA->GetInputAFLMode(1));
    EXPECT_FALSE(mDCA->GetOutputAFLMode(1));
    EXPECT_FALSE(mInputMixer->GetAFLMode(1));
    EXPECT_TRUE(mFXSends->GetAFLMode(1)) << "the FX sends keep the mode they start with";
    const std::vector<sReceivedMessage> modes = Heard();
    EXPECT_EQ(1u, DataOf(modes, tDCA::INPUT_AFL_MODE + 1).size());
    EXPECT_EQ(1u, DataOf(modes, tDCA::OUTPUT_AFL_MODE + 1).size());
}

TEST_F(DCAPAFLTest, AFLModesOfAnExistingBusReachTheirSidesMixers)
{
    Switch(tDCA::INPUT_AFL_MODE + 1, true);
    EXPECT_TRUE(mInputMixer->GetAFLMode(1));
    Switch(tDCA::OUTPUT_AFL_MODE + 1, false);
    EXPECT_FALSE(mFXSends->GetAFLMode(1));
    Switch(tDCA::OUTPUT_AFL_MODE + 1, true);
    EXPECT_TRUE(mFXSends->GetAFLMode(1));
    EXPECT_TRUE(mFXSends->GetAFLMode(0)) << "told at start: bus 0's output AFL mode";
}

// Switching a second group on: with add mode 0 the first goes off in both ranges, with 1 it stays.
TEST_F(DCAPAFLTest, WithoutAddModeANewSwitchClearsTheOthersAndTheMixersListens)
{
    for (bool add : {false, true})
    {
        SCOPED_TRACE(add ? "add mode" : "no add mode");
        Switch(tDCA::PAFL_CLEAR + 0, true);
        Switch(tDCA::PAFL_ADD_MODE + 0, true);
        Switch(PAFL(1, 0), true);
        ListenToInput(40, 0, true);
        ASSERT_TRUE(mInputMixer->IsPAFLActive(40, 0));
        ASSERT_NE(0, mDCA->GetDCAAttributes(1).mPAFLState[0]);
        Switch(tDCA::PAFL_ADD_MODE + 0, add);
        Forget();

        Switch(PAFL(6, 0), true);
        const std::vector<sReceivedMessage> heard = Heard();
        EXPECT_EQ(!add, mDCA->GetDCAAttributes(1).mPAFLState[0] == 0);
        EXPECT_EQ(!add, mInputMixer->GetDCAPAFL(1, 0) == false);
        EXPECT_EQ(add ? 0u : 1u, DataOf(heard, PAFL(1, 0)).size());
        EXPECT_EQ(add ? 0u : 1u, DataOf(heard, Mirror(1, 0)).size()) << "both ranges hear it";
        EXPECT_EQ(add, mInputMixer->IsPAFLActive(40, 0)) << "the input's own listen";
        EXPECT_TRUE(mDCA->GetDCAAttributes(6).mPAFLState[0] != 0);
    }
}

TEST_F(DCAPAFLTest, AClearSwitchesOffEveryGroupInBothRangesAndTheMixersListens)
{
    Switch(tDCA::PAFL_ADD_MODE + 1, true);
    Switch(PAFL(3, 1), true);
    Switch(PAFL(9, 1), true);
    Switch(PAFL(9, 0), true);
    ListenToMix(Aux(), 1, true);
    ListenToFXSend(0, 1, true);
    Forget();

    Switch(tDCA::PAFL_CLEAR + 1, true);
    const std::vector<sReceivedMessage> heard = Heard();
    for (int group : {3, 9})
    {
        EXPECT_EQ(0, mDCA->GetDCAAttributes(UBYTE(group)).mPAFLState[1]) << group;
        EXPECT_EQ(std::vector<QByteArray>{kOffByte}, DataOf(heard, PAFL(group, 1))) << group;
        EXPECT_EQ(std::vector<QByteArray>{kOffByte}, DataOf(heard, Mirror(group, 1))) << group;
        EXPECT_FALSE(mMixMixer->GetDCAPAFL(UBYTE(group), 1));
    }
    EXPECT_NE(0, mDCA->GetDCAAttributes(9).mPAFLState[0]) << "the other bus stays";
    EXPECT_FALSE(mMixMixer->IsPAFLActive(UBYTE(Aux()), 1));
    EXPECT_FALSE(mFXSends->GetGlobalPAFLActive(1));
    EXPECT_EQ(kOffByte, Last(heard, tDCA::PAFL_ACTIVE + 1));
    EXPECT_TRUE(mMixMixer->GetDefaultMainPAFL(1)) << "nothing listened to: the main PAFL";
}

TEST_F(DCAPAFLTest, AGroupWithMembersStashesTheOutputListensUntilItGoesOff)
{
    // An empty group stashes nothing.
    const UBYTE aux = UBYTE(Aux());
    ListenToMix(aux, 0, true);
    Switch(tDCA::PAFL_ADD_MODE + 0, true);
    ListenToFXSend(0, 0, true);
    Switch(PAFL(5, 0), true);
    EXPECT_FALSE(mDCA->GetPAFLOverride(0));
    EXPECT_TRUE(mMixMixer->IsPAFLActive(aux, 0));
    EXPECT_TRUE(mFXSends->GetGlobalPAFLActive(0));
    EXPECT_FALSE(mMixMixer->GetDefaultMainPAFL(0));
    Switch(PAFL(5, 0), false);

    // A group with an input: the mix's and the send's listens go aside and come back.
    AssignInput(12, 7);
    Switch(PAFL(7, 0), true);
    EXPECT_TRUE(mDCA->GetPAFLOverride(0));
    EXPECT_FALSE(mMixMixer->IsPAFLActive(aux, 0));
    EXPECT_TRUE(mMixMixer->GetStashedPAFL(aux, 0));
    EXPECT_FALSE(mFXSends->GetGlobalPAFLActive(0));
    EXPECT_TRUE(mFXSends->GetStashedPAFL(0, 0));
    EXPECT_TRUE(mDCA->GetInputSidePAFLActive(0));
    EXPECT_TRUE(mInputMixer->IsPAFLActive(12, 0)) << "its member is listened to";
    Forget();

    Switch(PAFL(7, 0), false);
    EXPECT_FALSE(mDCA->GetPAFLOverride(0));
    EXPECT_TRUE(mMixMixer->IsPAFLActive(aux, 0));
    EXPECT_TRUE(mFXSends->GetGlobalPAFLActive(0));
    EXPECT_EQ(kOn, Last(Heard(), tDCA::PAFL_ACTIVE + 0))
        << "the outputs are listened to again";
}

TEST_F(DCAPAFLTest, TheIndicatorAndDefaultMainPAFLFollowWhatIsListenedTo)
{
    EXPECT_TRUE(mMixMixer->GetDefaultMainPAFL(0));
    ListenToInput(3, 0, true);
    EXPECT_TRUE(mDCA->GetInputSidePAFLActive(0));
    EXPECT_FALSE(mMixMixer->GetDefaultMainPAFL(0));
    EXPECT_EQ(kOn, Last(Heard(), tDCA::PAFL_ACTIVE + 0));
    EXPECT_TRUE(mDCA->IsPFLTrimActive(0)) << "input side in PFL";
    Switch(tDCA::INPUT_AFL_MODE + 0, true);
    EXPECT_FALSE(mDCA->IsPFLTrimActive(0));

    // Solo in place owning the bus: the indicator reads 0 and the main PAFL is on.
    Forget();
    SetSoloInPlace(1);
    EXPECT_EQ(kOffByte, Last(Heard(), tDCA::PAFL_ACTIVE + 0));
    EXPECT_TRUE(mMixMixer->GetDefaultMainPAFL(0));
}

TEST_F(DCAPAFLTest, SwitchingSoloInPlaceTurnsTheBussGroupSwitchesOffInBothRanges)
{
    Switch(tDCA::PAFL_ADD_MODE + 0, true);
    Switch(PAFL(0, 0), true);
    Switch(PAFL(11, 0), true);
    Switch(PAFL(11, 1), true);
    ListenToFXSend(2, 0, true);
    ASSERT_TRUE(mFXSends->GetAttributes(2).mPAFL[0]);
    Forget();

    SetSoloInPlace(1);
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(std::vector<QByteArray>{QByteArray(1, 1)}, DataOf(heard, tDCA::SOLO_IN_PLACE_STATE));
    for (int group : {0, 11})
    {
        EXPECT_EQ(0, mDCA->GetDCAAttributes(UBYTE(group)).mPAFLState[0]);
        EXPECT_EQ(std::vector<QByteArray>{kOffByte}, DataOf(heard, PAFL(group, 0))) << group;
        EXPECT_EQ(std::vector<QByteArray>{kOffByte}, DataOf(heard, Mirror(group, 0))) << group;
        EXPECT_FALSE(mInputMixer->GetDCAPAFL(UBYTE(group), 0)) << "the mixers stop listening too";
    }
    EXPECT_NE(0, mDCA->GetDCAAttributes(11).mPAFLState[1]);
    EXPECT_FALSE(mFXSends->GetAttributes(2).mPAFL[0]) << "the FX sends hear of it and drop their listens";

    // The same state again changes nothing.
    SetSoloInPlace(1);
    EXPECT_TRUE(DataOf(Heard(), tDCA::SOLO_IN_PLACE_STATE).empty());
}

TEST_F(DCAPAFLTest, SoloingAChannelInPlaceAndChangingItsBus)
{
    SetSoloInPlace(1);
    Forget();
    mDCA->SetSoloInPlaceState(SOLO_IN_PLACE_ACTIVE, mInputMixer);
    EXPECT_EQ(SOLO_IN_PLACE_ACTIVE, mDCA->GetSoloInPlaceState());
    EXPECT_EQ(std::vector<QByteArray>{QByteArray(1, 2)}, DataOf(Heard(), tDCA::SOLO_IN_PLACE_STATE));

    // A clear of the solo-in-place bus returns to armed.
    Switch(tDCA::PAFL_CLEAR + 0, true);
    EXPECT_EQ(SOLO_IN_PLACE_ARMED, mDCA->GetSoloInPlaceState());
    EXPECT_EQ(std::vector<QByteArray>{QByteArray(1, 1)}, DataOf(Heard(), tDCA::SOLO_IN_PLACE_STATE));

    // A new bus while something is soloed in place switches it off.
    mDCA->SetSoloInPlaceState(SOLO_IN_PLACE_ACTIVE, mMixMixer);
    Forget();
    ToDCA(tDCA::SOLO_IN_PLACE_PAFL_NUMBER, Word(1));
    EXPECT_EQ(SOLO_IN_PLACE_OFF, mDCA->GetSoloInPlaceState());
    EXPECT_EQ(1, mDCA->GetSoloInPlacePAFLNumber());
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(std::vector<QByteArray>{kOffByte}, DataOf(heard, tDCA::SOLO_IN_PLACE_STATE));
    EXPECT_EQ(std::vector<QByteArray>{Word(1)}, DataOf(heard, tDCA::SOLO_IN_PLACE_PAFL_NUMBER));

    // A bus beyond the two is refused and told to no one.
    const std::string errors = CaptureErrors([&] { ToDCA(tDCA::SOLO_IN_PLACE_PAFL_NUMBER, Word(0x0102)); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(1, mDCA->GetSoloInPlacePAFLNumber());
    EXPECT_TRUE(Heard().empty());
}
} // namespace
} // namespace nDCATest
