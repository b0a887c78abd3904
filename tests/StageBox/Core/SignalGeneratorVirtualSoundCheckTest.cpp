/*
 * Exercises the object that keeps one input's virtual sound check switch in step with the channel
 * mapper's, and that of a stereo pair's right input with the left's. A fake mapper stands at one
 * end and a recording object plays the input page at the other. Tests create intermediates through
 * the fixture, which delivers messages until the links are made, then change the switch from
 * either end. They check the resulting states as well as the messages recorded, since an echo or a
 * needless message counts as a failure too.
 */
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/StageBox/Core/ChannelMapperTestSupport.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cVirtualSoundCheckIntermediate tIntermediate;

// The channel mapper's switch of input n.
constexpr UWORD MapperSwitch(UBYTE input)
{
    // The sum is computed as int, hence the cast back. Inputs count from zero, so input 7 is the
    // base plus 7.
    return UWORD(tIntermediate::kChannelMapperStateBase + input);
}

// The mapper and page exist before a test calls Create, and the vector owns the intermediates
// until TearDown.
class VirtualSoundCheck : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mMapper.reset(new cFakeChannelMapper(0x80));
        mPage.reset(new cRecordingObject("Input Page Virtual Sound Check Switch"));
        mPage->mPassToBase = false;
    }
    void TearDown() override
    {
        // Teardown reverses the order of creation: the intermediates go before the page and mapper
        // they are linked with, and the base fixture goes last.
        mIntermediates.clear();
        mPage.reset();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Creates input n's intermediate as the audio core names it and lets the system builder link it.
    tIntermediate& Create(UBYTE input, bool stereo)
    {
        char name[64];
        // The index counts from zero but the name from one, so input 7 becomes "Channel 08".
        snprintf(name, sizeof(name), tIntermediate::kNameFormat, input + 1);
        // Held by pointer so that the returned reference survives growth of the vector; the stereo
        // test keeps the left one while creating the right.
        mIntermediates.emplace_back(new tIntermediate(name, input, stereo));
        mIntermediates.back()->CreateAssignments();
        // Bounded, so a link that never completes fails the expectation below instead of hanging
        // the test.
        for (int i = 0; i < 100 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
        EXPECT_FALSE(gSystemBuilder->IsBusy());
        return *mIntermediates.back();
    }
    // Messages reach the mapper, and a change of its own, one by one.
    void Change(UWORD method, UBYTE value)
    {
        mMapper->Change(method, value);
        DeliverAll();
    }
    // The page's handle is given as sender, which lets a test check that a subscribed page is not
    // told its own change.
    void SendToIntermediate(const tIntermediate& intermediate, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mPage->GetHandle(), intermediate.GetHandle(), method, data);
    }

    std::unique_ptr<cFakeChannelMapper> mMapper;
    std::unique_ptr<cRecordingObject> mPage;
    std::vector<std::unique_ptr<tIntermediate>> mIntermediates;
};

TEST_F(VirtualSoundCheck, LinksTwoWayToTheChannelMapperAndTakesItsState)
{
    // The fake's values are indexed from PARAMETER_BASE. Setting one before Create means the state
    // can only come with the link, not from a later change.
    mMapper->mValues[MapperSwitch(7) - PARAMETER_BASE] = 1;
    tIntermediate& intermediate = Create(7, false);

    EXPECT_EQ(std::string("Virtual Sound Check Input Channel 08 - Intermediate"), intermediate.GetName());
    EXPECT_EQ(1u, gSystemBuilder->GetMade());
    EXPECT_TRUE(intermediate.GetState()) << "the mapper's switch arrives with the link";
    EXPECT_EQ(1, mMapper->GetNumberOfInformListItems(MapperSwitch(7)));
    EXPECT_EQ(1, intermediate.GetNumberOfInformListItems(tIntermediate::kStateMethod));
    EXPECT_EQ(0, mMapper->GetNumberOfInformListItems(MapperSwitch(8))) << "a mono input has no partner";
    EXPECT_TRUE(mMapper->mReceived.empty()) << "the mapper's own value is not sent back to it";
    EXPECT_EQ("", mErrors.Take());
}

TEST_F(VirtualSoundCheck, SwitchReachesTheChannelMapperAndTheMappersReachesTheSwitch)
{
    tIntermediate& intermediate = Create(20, false);
    Subscribe(intermediate, kLocalConnection, mPage->GetHandle(), PARAMETER_BASE, tIntermediate::kStateMethod);

    SendToIntermediate(intermediate, tIntermediate::kStateMethod, Bytes({1}));
    EXPECT_TRUE(intermediate.GetState());
    ASSERT_EQ(1u, mMapper->mReceived.size());
    EXPECT_EQ(MapperSwitch(20), mMapper->mReceived[0].mMethod);
    EXPECT_EQ(Bytes({1}), mMapper->mReceived[0].mData);
    EXPECT_TRUE(Parameters(*mPage).empty()) << "the sender is not told its own change";

    // The mapper's record is not cleared here, so the count of 1 below is still the page's
    // message.
    Change(MapperSwitch(20), 0);
    EXPECT_FALSE(intermediate.GetState());
    ASSERT_EQ(1u, Parameters(*mPage).size());
    EXPECT_EQ(Bytes({0}), Parameters(*mPage)[0].mData);
    EXPECT_EQ(1u, mMapper->mReceived.size()) << "nothing echoed to the mapper";
}

TEST_F(VirtualSoundCheck, UnchangedStateIsNotInformed)
{
    tIntermediate& intermediate = Create(3, true);
    Subscribe(intermediate, kLocalConnection, mPage->GetHandle(), PARAMETER_BASE, tIntermediate::kStateMethod);
    SendToIntermediate(intermediate, tIntermediate::kStateMethod, Bytes({0}));
    Change(MapperSwitch(3), 0);
    EXPECT_TRUE(mMapper->mReceived.empty());
    EXPECT_TRUE(Parameters(*mPage).empty());
}

TEST_F(VirtualSoundCheck, StereoLeftCarriesItsRightPartnerAlong)
{
    tIntermediate& left = Create(4, true);
    tIntermediate& right = Create(5, false);
    // Two links for the stereo left, its own switch and its partner's, plus one for the right.
    EXPECT_EQ(3u, gSystemBuilder->GetMade());
    EXPECT_EQ(2, mMapper->GetNumberOfInformListItems(MapperSwitch(5))) << "the partner link and the right's own";
    EXPECT_EQ(1, left.GetNumberOfInformListItems(tIntermediate::kPartnerStateMethod));

    // From the mapper's side...
    Change(MapperSwitch(4), 1);
    EXPECT_TRUE(left.GetState());
    EXPECT_TRUE(right.GetState());
    EXPECT_EQ(1, mMapper->Value(MapperSwitch(5)));

    // ...and from the input page's.
    SendToIntermediate(left, tIntermediate::kStateMethod, Bytes({0}));
    EXPECT_FALSE(left.GetState());
    EXPECT_FALSE(right.GetState());
    EXPECT_EQ(0, mMapper->Value(MapperSwitch(4)));
    EXPECT_EQ(0, mMapper->Value(MapperSwitch(5)));
}

TEST_F(VirtualSoundCheck, StereoLeftSetsADifferingPartnerBack)
{
    // No intermediate exists for input 11, so an answer to that switch can only come from the
    // left.
    tIntermediate& left = Create(10, true);
    Change(MapperSwitch(10), 1);
    // Turning the left on has already sent a 1 to switch 11; dropping it leaves just the answer to
    // count.
    mMapper->mReceived.clear();

    // The right input's switch turned off on its own: the left answers with its own state and stays on.
    Change(MapperSwitch(11), 0);
    EXPECT_TRUE(left.GetState());
    ASSERT_EQ(1u, mMapper->mReceived.size());
    EXPECT_EQ(MapperSwitch(11), mMapper->mReceived[0].mMethod);
    EXPECT_EQ(Bytes({1}), mMapper->mReceived[0].mData);
    EXPECT_EQ(1, mMapper->Value(MapperSwitch(11)));

    // An equal partner is left alone.
    mMapper->mReceived.clear();
    Change(MapperSwitch(11), 1);
    EXPECT_TRUE(mMapper->mReceived.empty());
}

TEST_F(VirtualSoundCheck, NewSubscriberOfTheSwitchGetsItsStateAndOfThePartnerNothing)
{
    mMapper->mValues[MapperSwitch(0) - PARAMETER_BASE] = 1;
    tIntermediate& intermediate = Create(0, true);
    const std::string errors = CaptureErrors([&] {
        Subscribe(intermediate, kLocalConnection, mPage->GetHandle(), PARAMETER_BASE, tIntermediate::kStateMethod,
                  true);
        // The page subscribes under a second number, so a message for the partner would be
        // distinguishable from the state's. Its absence must not raise an error either.
        Subscribe(intermediate, kLocalConnection, mPage->GetHandle(), PARAMETER_BASE + 1,
                  tIntermediate::kPartnerStateMethod, true);
    });
    EXPECT_EQ("", errors);
    const std::vector<sReceivedMessage> received = Parameters(*mPage);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(PARAMETER_BASE, received[0].mMethod);
    EXPECT_EQ(Bytes({1}), received[0].mData);
}

TEST_F(VirtualSoundCheck, RefusesAStateWithoutPayload)
{
    tIntermediate& intermediate = Create(2, true);
    // Starts switched on, so that an empty payload mistaken for 0 would show as a change of state.
    Change(MapperSwitch(2), 1);
    mMapper->mReceived.clear();
    for (UWORD method : {tIntermediate::kStateMethod, tIntermediate::kPartnerStateMethod})
    {
        const std::string errors = CaptureErrors([&] { SendToIntermediate(intermediate, method, QByteArray()); });
        // The decimal 1000 and 1001 merely supply the digits after "0x"; the expected text reads
        // 0x1000 or 0x1001.
        EXPECT_TRUE(Contains(errors, "Virtual Sound Check Input Channel 03 - Intermediate: method 0x" +
                                         std::to_string(method == tIntermediate::kStateMethod ? 1000 : 1001) +
                                         " with no state"))
            << errors;
        EXPECT_TRUE(intermediate.GetState());
        EXPECT_TRUE(mMapper->mReceived.empty());
    }
}
} // namespace
