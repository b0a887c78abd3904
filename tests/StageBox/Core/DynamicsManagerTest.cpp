// The dynamics manager inside the engine's audio core: its 32 units by name,
// the stereo pairing it takes from what the channel mapper patches into each
// pair (re-checked on a patch change and on the configurations), the units'
// side-chain keys from input channels, and the scene-safe flags it hands on.
#include "tests/StageBox/Core/AudioCoreDMFixture.h"

#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

namespace
{
// The mapper method that carries the sources of the dynamics-unit inputs; the build test also
// counts its subscribers.
constexpr UWORD kDynamicsPatch = 0x1116;

struct sPairCase
{
    const char* mName;
    sAudioSource mLeft;
    sAudioSource mRight;
    bool mStereo;
    const char* mTrace; // null: none expected
};

void PrintTo(const sPairCase& item, std::ostream* out)
{
    *out << item.mName;
}

// Input pair 2 (inputs 4 and 5) is stereo, pair 3 mono; the mains are stereo.
const sPairCase kPairCases[] = {
    {"InsertSendsOfAStereoInputPair", MakeAudioSource(5, 4), MakeAudioSource(5, 5), true, nullptr},
    {"SecondInsertSendsOfAStereoInputPair", MakeAudioSource(6, 4), MakeAudioSource(6, 5), true, nullptr},
    {"InsertSendsOfAMonoInputPair", MakeAudioSource(5, 6), MakeAudioSource(5, 7), false, nullptr},
    // The mapper refuses to route them; the manager reads no input pair for them.
    {"InsertSendsPastTheInputs", MakeAudioSource(5, 200), MakeAudioSource(5, 201), false, "Source number out of range"},
    {"StereoGroupFromItsLeftLeg", MakeAudioSource(19, 2), MakeAudioSource(19, 3), true, nullptr},
    {"StereoGroupFromAnOddLeg", MakeAudioSource(19, 3), MakeAudioSource(19, 4), false, nullptr},
    {"StereoAuxInOrder", MakeAudioSource(21, 0), MakeAudioSource(21, 1), true, nullptr},
    {"StereoMatrixOutOfOrder", MakeAudioSource(24, 1), MakeAudioSource(24, 0), false, nullptr},
    {"StereoMains", MakeAudioSource(22, 0), MakeAudioSource(22, 1), true, nullptr},
    {"MonoGroups", MakeAudioSource(18, 0), MakeAudioSource(18, 1), false, nullptr},
    {"DifferentTypes", MakeAudioSource(5, 4), MakeAudioSource(6, 5), false, nullptr},
    {"BothUnpatched", MakeAudioSource(17, 0), MakeAudioSource(17, 0), false, nullptr},
    {"LocalInputs", MakeAudioSource(0, 0), MakeAudioSource(0, 1), false, "Unhandled mSourceType 0"},
};

// Packs each source into three bytes: the type, then the number with its high byte first. Type 5
// with number 200 becomes 05 00 C8, and the 32 sources of a full patch take 96 bytes.
QByteArray Wire(const std::vector<sAudioSource>& sources)
{
    QByteArray bytes;
    for (const sAudioSource& source : sources)
    {
        bytes.append(char(source.mSourceType));
        bytes.append(char(source.mSourceNumber >> 8));
        bytes.append(char(source.mSourceNumber & 0xFF));
    }
    return bytes;
}

class cDynamicsManagerTest : public cAudioCoreLayoutTest
{
protected:
    void SetUp() override
    {
        cAudioCoreLayoutTest::SetUp();
        mPage = MakeRecorder("Patching Page", 0);
        mPage->mPassToBase = false;
    }
    void TearDown() override
    {
        // The page goes before the base fixture is torn down, the reverse of the order in SetUp.
        mPage.reset();
        cAudioCoreLayoutTest::TearDown();
    }
    // Sets the configuration before building, so the engine comes up with inputs 4 and 5 as its
    // only stereo input pair. Manager, Unit and Patch rely on the engine, so each test calls this
    // first.
    void BuildEngine()
    {
        Configure(kEveryKind);
        ConfigureStereoPairs({2});
        Build();
    }
    cDynamicsManager& Manager() const { return *mAudioCore->GetDynamicsManager(); }
    cDynamicsUnit& Unit(UBYTE index) const { return *Manager().GetUnit(index); }
    // The dynamics-unit inputs as a patching page sends them, units 0 and 1 fed by left and right.
    void Patch(const sAudioSource& left, const sAudioSource& right)
    {
        // The message covers all 32 inputs at once, so the units not under test are muted
        // explicitly. This keeps units 2 to 31 mono whatever units 0 and 1 are given.
        std::vector<sAudioSource> sources(32, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
        sources[0] = left;
        sources[1] = right;
        mPage->Send(kLocalConnection, gRegistryRouter->GetHandle(cChannelMapper::kName), kDynamicsPatch,
                    Wire(sources));
        // The message is only queued by Send; delivering it here lets a test check the pairing
        // straight after the call.
        DeliverAll();
    }
    void Send(const cNetObject& to, UWORD method, const QByteArray& data)
    {
        mPage->Send(kLocalConnection, to.GetHandle(), method, data);
        DeliverAll();
    }

    std::unique_ptr<cRecordingObject> mPage;
};

class cDynamicsPairTest : public cDynamicsManagerTest, public ::testing::WithParamInterface<sPairCase>
{
};
} // namespace

TEST_F(cDynamicsManagerTest, TheEngineBuildsThe32UnitsByNameAllMonoAndLinksThePatchToTheManager)
{
    BuildEngine();
    ASSERT_NE(mAudioCore->GetDynamicsManager(), nullptr);
    EXPECT_EQ(Find(cDynamicsManager::kName), mAudioCore->GetDynamicsManager());
    for (UBYTE index = 0; index < 32; ++index)
    {
        // Names count from 1 while indices count from 0, so unit 0 is "Dynamics Unit 01" and unit
        // 31 is "Dynamics Unit 32".
        const std::string name = Format("Dynamics Unit %02d", index + 1);
        EXPECT_EQ(Find(name), Manager().GetUnit(index)) << name;
        EXPECT_FALSE(Unit(index).IsStereo()) << name;
        // Flipping the lowest bit gives the partner in both directions: 0 and 1, 2 and 3, up to 30
        // and 31. The link exists even while the units are mono.
        EXPECT_EQ(Unit(index).GetPartner(), Manager().GetUnit(UBYTE(index ^ 1))) << name;
    }
    EXPECT_EQ(Subscribers(cChannelMapper::kName, kDynamicsPatch), 1);
}

TEST_P(cDynamicsPairTest, APatchedPairIsStereoOnlyWhenItsSourcesMakeAStereoPair)
{
    BuildEngine();
    // Drops what was logged while building, so the traces and errors counted below come from the
    // patch alone.
    mLog.Clear();
    Patch(GetParam().mLeft, GetParam().mRight);
    EXPECT_EQ(Unit(0).IsLeader(), GetParam().mStereo);
    EXPECT_EQ(Unit(1).IsFollower(), GetParam().mStereo);
    EXPECT_EQ(Unit(0).IsStereo(), Unit(1).IsStereo());
    EXPECT_FALSE(Unit(2).IsStereo());
    if (GetParam().mTrace != nullptr)
    {
        // At least one, because the same patch may be examined more than once and repeat its
        // trace.
        EXPECT_GE(mLog.Count(GetParam().mTrace), 1u);
    }
    else
    {
        EXPECT_EQ(mLog.ErrorCount(), 0u) << (mLog.Errors().empty() ? "" : mLog.Errors().front());
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, cDynamicsPairTest, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<sPairCase>& info) { return info.param.mName; });

TEST_F(cDynamicsManagerTest, APairTurningStereoTakesItsLeadersSettingsAndFollowsTheInputConfiguration)
{
    BuildEngine();
    // Both units are still mono, so each keeps its own value. Method 0x1007 addresses point 0, so
    // adding 12 addresses point 12. The follower-to-be gets 0x8046 and the leader-to-be 0x8014,
    // and the different values show later which way the settings are copied.
    Send(Unit(1), 0x1007 + 12, Word(0x8000 + 70));
    Send(Unit(0), 0x1007 + 12, Word(0x8000 + 20));
    Patch(MakeAudioSource(5, 4), MakeAudioSource(5, 5));
    ASSERT_TRUE(Unit(0).IsLeader());
    EXPECT_EQ(Unit(1).GetPoint(12), 0x8000 + 70) << "until the next tick";
    // Becoming stereo doesn't copy anything by itself. Each unit gets one tick, the follower
    // first, and after both the leader's 0x8014 must have replaced 0x8046.
    Unit(1).ActionTick();
    Unit(0).ActionTick();
    EXPECT_EQ(Unit(1).GetPoint(12), 0x8000 + 20) << "the follower takes the leader's settings";

    // No patch is sent from here on, so unit 0 can only change between mono and stereo if the
    // pairing is worked out again from the sources already patched.
    ConfigureStereoPairs({});
    DeliverAll();
    EXPECT_FALSE(Unit(0).IsStereo()) << "the input pair is mono now";
    ConfigureStereoPairs({2});
    DeliverAll();
    EXPECT_TRUE(Unit(0).IsLeader());
}

TEST_F(cDynamicsManagerTest, ASafeFlagKeepsARecallFromItsUnitAndFromTheLeaderOfItsPair)
{
    BuildEngine();
    // Units 0 and 1 become a stereo pair while units 2 and 3 stay mono. One flag is then set in
    // each pair, on the odd unit, to compare the two situations.
    Patch(MakeAudioSource(19, 2), MakeAudioSource(19, 3));
    cStageBoxSceneSafesOrRecallFilter filter;
    filter.GetDynamicsProcessorsSceneSafeRecallFilter().mFlags[1] = true;
    filter.GetDynamicsProcessorsSceneSafeRecallFilter().mFlags[3] = true;
    mAudioCore->SetRecallFilters(filter, 0);
    EXPECT_TRUE(Unit(3).mRecallFilter);
    // The flag of unit 3 isn't spread to its partner.
    EXPECT_FALSE(Unit(2).mRecallFilter);

    // Builds a full status for one unit and sends it as a recall that respects the safe flags. The
    // 60 points start at byte 20, two bytes each with the high byte first, and end exactly at byte
    // 140; point 12 lies in bytes 44 and 45.
    const auto recall = [&](UBYTE index, UWORD gain) {
        QByteArray status(140, '\0');
        status[0] = 1;
        for (int flag = 2; flag < 10; ++flag)
        {
            status[flag] = 1;
        }
        for (int point = 0; point < 60; ++point)
        {
            // The other points repeat the unit's present values, so a recall that gets through
            // changes no point but 12.
            const UWORD value = point == 12 ? gain : Unit(index).GetPoint(UBYTE(point));
            status[20 + 2 * point] = char(value >> 8);
            status[21 + 2 * point] = char(value & 0xFF);
        }
        Send(Unit(index), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    };
    recall(0, 0x8000 + 30);
    EXPECT_EQ(Unit(0).GetPoint(12), 0x8000) << "its follower, unit 1, is safe";
    recall(3, 0x8000 + 30);
    EXPECT_EQ(Unit(3).GetPoint(12), 0x8000) << "unit 3 is safe";
    recall(2, 0x8000 + 30);
    EXPECT_EQ(Unit(2).GetPoint(12), 0x8000 + 30) << "unit 2 is mono and not safe";
    filter.Reset();
    mAudioCore->SetRecallFilters(filter, 0);
    // Unit 3 refused a recall above and accepts one now, which shows that the flag alone had held
    // it back.
    recall(3, 0x8000 + 40);
    EXPECT_EQ(Unit(3).GetPoint(12), 0x8000 + 40);
}

TEST_F(cDynamicsManagerTest, AKeyFromAStereoInputIsPatchedFromThePairsLeftChannel)
{
    BuildEngine();
    cChannelMapper& mapper = *mAudioCore->GetChannelMapper();
    // Skips the port's first 32 entries to reach the left key of unit 9, at offset 41. The right
    // key lies another 32 entries on, at offset 73.
    const UWORD leftEntry = UWORD(cChannelMapper::GetChannelMapIndex(PORT_DYNAMICS_PROCESSOR) + 32 + 9);
    // The last two bytes name the key source, here input 5, the right leg of the stereo pair. The
    // key must still start from the left leg, input 4.
    Send(Unit(9), cDynamicsUnit::kSideChainParameter,
         Bytes({0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, INPUT_CHANNEL, 5}));
    const UWORD left = mapper.GetChannelMap(leftEntry).mSourceElement;
    const UWORD right = mapper.GetChannelMap(UWORD(leftEntry + 32)).mSourceElement;
    EXPECT_EQ(right, left + 1) << "both legs of input pair 2";
    Send(Unit(9), cDynamicsUnit::kSideChainParameter,
         Bytes({0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, INPUT_CHANNEL, 4}));
    EXPECT_EQ(mapper.GetChannelMap(leftEntry).mSourceElement, left) << "input 4 leads the same pair";
    Send(Unit(9), cDynamicsUnit::kSideChainParameter,
         Bytes({0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, INPUT_CHANNEL, 7}));
    // With left standing for input 4, left + 3 is input 7. A mono input feeds both key entries, so
    // the right one below holds the same element.
    EXPECT_EQ(mapper.GetChannelMap(leftEntry).mSourceElement, left + 3) << "input 7 is mono";
    EXPECT_EQ(mapper.GetChannelMap(UWORD(leftEntry + 32)).mSourceElement, left + 3);
}
