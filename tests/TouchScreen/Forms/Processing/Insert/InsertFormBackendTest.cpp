// The insert points' back ends on the holder's real patching model: the name each takes, the
// channels each holds, the FX or dynamics unit on the return and the assignment as patches change,
// a stereo pair's partner leg, and patch changes of other channels ignored.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <memory>

namespace
{
using namespace nProcessingPageTest;
typedef cInsertFormBackend tInsert;

constexpr UBYTE kFXUnitInput = 33;
constexpr UBYTE kDynamicsInput = 34;
constexpr UBYTE kDynamicsOutput = 35;

class cInsertFormBackendTest : public cProcessingPageFixture
{
protected:
    void SetUp() override
    {
        cProcessingPageFixture::SetUp();
        mPatching = mHolder->GetAudioSendReceivePointManager();
        ASSERT_NE(mPatching, nullptr);
        mParent.setObjectName(QStringLiteral("ProcessingForm"));
    }
    void TearDown() override
    {
        mA.reset();
        mB.reset();
        cProcessingPageFixture::TearDown();
    }
    // Both configurations straight to the channels, as the holder hands them on; pair: a stereo
    // input pair's number, or -1.
    void Apply(int pair = -1)
    {
        const sMixerConfigurationSettings mixer = Configuration(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true);
        sInputConfigurationSettings inputs;
        if (pair >= 0)
        {
            inputs.mIsStereo[pair] = true;
        }
        mChannels->NewMixerConfiguration(mixer, inputs, false);
        mChannels->NewInputConfiguration(mixer, inputs);
        Settle();
    }
    void Make()
    {
        mA = std::make_unique<tInsert>(mLeft.mData, &mParent, cChannel::INSERT_A);
        mB = std::make_unique<tInsert>(mLeft.mData, nullptr, cChannel::INSERT_B);
    }
    // The channel's insert on dynamics unit u (its send feeds the unit's input, its return takes the
    // unit's output), or only the send.
    void InsertOnDynamics(cChannel* channel, UWORD unit, cChannel::eInsertPoint point, bool withReturn = true)
    {
        cChannel::sChannelInsertTargetAndSourcePoints points;
        points.mLeftTarget = mPatching->GetReceivePoint(kDynamicsInput, unit);
        points.mRightTarget = mPatching->GetReceivePoint(kDynamicsInput, UWORD(unit + 1));
        points.mLeftSource = withReturn ? mPatching->GetSendPoint(kDynamicsOutput, unit) : mPatching->GetMutedSendPoint();
        points.mRightSource =
            withReturn ? mPatching->GetSendPoint(kDynamicsOutput, UWORD(unit + 1)) : mPatching->GetMutedSendPoint();
        channel->SetInserts(points, point);
        Settle();
    }

    sScreen mLeft{nTouchScreen::Left};
    QObject mParent;
    cAudioSendReceivePointManager* mPatching = nullptr;
    std::unique_ptr<tInsert> mA;
    std::unique_ptr<tInsert> mB;
};

TEST_F(cInsertFormBackendTest, EachPointIsNamedAndHoldsOnlyChannelsWithInserts)
{
    Apply();
    Make();
    EXPECT_EQ(mA->objectName(), QStringLiteral("cInsertFormBackend - A - ProcessingForm"));
    EXPECT_EQ(mB->objectName(), QStringLiteral("cInsertFormBackend - B - NULL"));
    EXPECT_EQ(mA->GetChannel(), nullptr);
    EXPECT_TRUE(mA->IsSuspended()) << "until a channel is taken";
    cChannel* const input = Input(1);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(group, nullptr);
    struct
    {
        const char* mLabel;
        cChannel* mChannel;
        cChannel* mKeptA;
        cChannel* mKeptB;
        bool mSuspendedB;
    } cases[] = {
        {"DCA", dca, nullptr, nullptr, true},
        {"none", nullptr, nullptr, nullptr, true},
        {"input", input, input, input, false},
        // Insert B holds a mix but hears nothing of it.
        {"mix", group, group, group, true},
        {"DCA after the mix", dca, group, group, true},
    };
    for (const auto& c : cases)
    {
        mA->ChangeChannel(c.mChannel);
        mB->ChangeChannel(c.mChannel);
        EXPECT_EQ(mA->GetChannel(), c.mKeptA) << c.mLabel;
        EXPECT_EQ(mB->GetChannel(), c.mKeptB) << c.mLabel;
        EXPECT_EQ(mB->IsSuspended(), c.mSuspendedB) << c.mLabel;
    }
    // Nothing selected in the patch: the manager's first points, on both legs.
    const cChannel::sChannelInsertTargetAndSourcePoints points = mA->CreateChannelInsertTargetAndSourcePoints();
    EXPECT_EQ(points.mLeftTarget, mPatching->GetReceivePoint(0, 0));
    EXPECT_EQ(points.mRightTarget, mPatching->GetReceivePoint(0, 0));
    EXPECT_EQ(points.mLeftSource, mPatching->GetSendPoint(0, 0));
    EXPECT_EQ(points.mRightSource, mPatching->GetSendPoint(0, 0));
}

TEST_F(cInsertFormBackendTest, TheAssignmentAndTheUnitFollowThePatch)
{
    Apply();
    Make();
    cChannel* const input = Input(4);
    cChannel* const other = Input(6);
    ASSERT_NE(input, nullptr);
    mB->ChangeChannel(input);
    EXPECT_EQ(mB->CheckIfAssigned(), 0);
    EXPECT_EQ(mB->GetCurrentDynamicsUnit(), nullptr);

    // Send and return on dynamics unit 2: the unit is heard of through the channel's update.
    InsertOnDynamics(input, 2, cChannel::INSERT_B);
    EXPECT_TRUE(WaitUntil([&] { return mB->CheckIfAssigned() == AUDIO_POINT_PARENT_DYNAMICS; }))
        << int(mB->CheckIfAssigned());
    cDynamicsUnitClient* const unit = mHolder->GetDynamicsRack()->GetDynamicsUnitClient(2);
    EXPECT_TRUE(WaitUntil([&] { return mB->GetCurrentDynamicsUnit() == unit; }));
    EXPECT_EQ(mB->GetCurrentFXUnit(), nullptr);
    EXPECT_FALSE(mB->IsSuspended());

    // Another channel's patch leaves this one alone.
    mB->SendPointUpdated(other);
    mB->ReceivePointUpdated(other);
    EXPECT_EQ(mB->GetCurrentDynamicsUnit(), unit);

    // Insert A of the same channel is a different point: nothing there.
    mA->ChangeChannel(input);
    EXPECT_EQ(mA->CheckIfAssigned(), 0);
    EXPECT_EQ(mA->GetCurrentDynamicsUnit(), nullptr);

    // Applying the empty patch takes the insert away again.
    mB->ApplyPressed();
    Settle();
    EXPECT_TRUE(WaitUntil([&] { return mB->CheckIfAssigned() == 0; })) << int(mB->CheckIfAssigned());
    EXPECT_EQ(mB->GetCurrentDynamicsUnit(), nullptr);
}

TEST_F(cInsertFormBackendTest, AnFXUnitOnTheReturnIsTheCurrentUnit)
{
    Apply();
    Make();
    cChannel* const input = Input(0);
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(0);
    ASSERT_NE(unit, nullptr);
    // The unit's return is its own output here.
    unit->ClaimChildSource(SOURCE_FX_RETURN, 0, mPatching, false);
    unit->ClaimChildTarget(kFXUnitInput, 0, mPatching, false);
    unit->ClaimChildTarget(kFXUnitInput, 1, mPatching, false);
    mA->ChangeChannel(input);
    cChannel::sChannelInsertTargetAndSourcePoints points;
    points.mLeftTarget = mPatching->GetReceivePoint(kFXUnitInput, 0);
    points.mRightTarget = mPatching->GetReceivePoint(kFXUnitInput, 1);
    points.mLeftSource = mPatching->GetSendPoint(SOURCE_FX_RETURN, 0);
    input->SetInserts(points, cChannel::INSERT_A);
    Settle();
    EXPECT_TRUE(WaitUntil([&] { return mA->GetCurrentFXUnit() == unit; }));
    EXPECT_EQ(mA->CheckIfAssigned(), AUDIO_POINT_PARENT_FX_UNIT);
    EXPECT_TRUE(tInsert::IsFX(input->GetInsertReturnPoint(cChannel::INSERT_A)->GetSendPoint()));
    EXPECT_TRUE(tInsert::IsFX(mPatching->GetReceivePoint(kFXUnitInput, 0)));
    EXPECT_FALSE(tInsert::IsSocket(input->GetInsertReturnPoint(cChannel::INSERT_A)->GetSendPoint()));
    // Null points answer no to every question.
    EXPECT_FALSE(tInsert::IsFX(static_cast<const cAudioSendPoint*>(nullptr)));
    EXPECT_FALSE(tInsert::IsSocket(static_cast<const cAudioReceivePoint*>(nullptr)));
    EXPECT_FALSE(tInsert::IsInvalidTarget(nullptr));
    EXPECT_FALSE(tInsert::IsMuted(nullptr));
    EXPECT_TRUE(tInsert::IsMuted(mPatching->GetMutedSendPoint()));
    EXPECT_TRUE(tInsert::IsInvalidTarget(mPatching->GetUnassignedReceivePoint()));
    unit->ReleaseAllReceivePoints();
    unit->ReleaseAllSendPoints();
}

TEST_F(cInsertFormBackendTest, AStereoPairIsAssignedOnBothLegs)
{
    // Inputs 3 and 4 a stereo pair.
    Apply(1);
    Make();
    cChannel* const left = Input(2);
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return left->IsStereo() && left->GetPairedChannel() != nullptr; }));
    mB->ChangeChannel(left);
    InsertOnDynamics(left, 2, cChannel::INSERT_B);
    EXPECT_TRUE(WaitUntil([&] { return mB->CheckIfAssigned() == AUDIO_POINT_PARENT_DYNAMICS; }))
        << int(mB->CheckIfAssigned());
    // The empty patch on the left leg takes the pair's insert away.
    mB->ApplyPressed();
    Settle();
    EXPECT_TRUE(WaitUntil([&] { return mB->CheckIfAssigned() == 0; })) << int(mB->CheckIfAssigned());
}
} // namespace
