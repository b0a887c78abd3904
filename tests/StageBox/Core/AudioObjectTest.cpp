/*
 * Checks which subscribers an audio object tells of a change, and which registry beats reach it. A
 * level message enters a small test object through Deliver, is stored there and is handed to the
 * base class for informing; the tests then read what recording objects and the transport received.
 * Subscriptions have to be in place before the level is sent, or there is nobody to tell.
 */
#include "StageBox/Core/AudioObject.h"

#include "JVNet/Core/MethodNumbers.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
constexpr UWORD kLevel = 0x1000;

// A processing block's model object in small: keeps one level and tells
// its subscribers, as the engine's audio objects do.
class cLevelObject : public cAudioObject
{
public:
    cLevelObject(const char* name, bool tickScan = false) : cAudioObject(name, 2, tickScan) {}
    // Unregisters while this class's overrides are still in force; once the base destructor runs,
    // virtual calls no longer reach them.
    ~cLevelObject() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != kLevel)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        // Stored before informing and regardless of mInformOthersEnabled, so a switched-off object
        // still follows its level.
        mLevel = message.GetDataBufferSWORD(0);
        InformOtherObjects(message);
    }
    void ActionTick() override { ++mTicks; }
    void ActionTock() override { ++mTocks; }

    SWORD mLevel = 0;
    int mTicks = 0;
    int mTocks = 0;
};

// How an owner that knows the object only by its base turns its informing.
void AllowInforming(cAudioObject& object, bool allow)
{
    object.mInformOthersEnabled = allow;
}

class AudioObjectTest : public cRegistryWithBuilderFixture
{
protected:
    static void SendLevel(UWORD connectionId, UWORD source, const cNetObject& to, SWORD level)
    {
        // The signed level travels as its 16-bit pattern: -1024 is sent as 0xFC00 and
        // GetDataBufferSWORD reads it back as -1024.
        Deliver(connectionId, source, to.GetHandle(), kLevel, Word(UWORD(level)));
    }
};
} // namespace

TEST_F(AudioObjectTest, SwitchedOffStoresChangesButTellsNoSubscriberUntilSwitchedOnAgain)
{
    cLevelObject object("Level Object");
    cRecordingObject first("First Subscriber");
    cRecordingObject second("Second Subscriber");
    cRecordingObject controller("Controller");
    // The two subscribers ask for different methods of their own, neither equal to kLevel, so the
    // last checks can tell that each is addressed by the method it subscribed with.
    Subscribe(object, kLocalConnection, first.GetHandle(), 0x1005, kLevel);
    Subscribe(object, kLocalConnection, second.GetHandle(), 0x1006, kLevel);
    ASSERT_TRUE(object.mInformOthersEnabled);

    AllowInforming(object, false);
    SendLevel(kLocalConnection, controller.GetHandle(), object, -1024);
    EXPECT_EQ(-1024, object.mLevel);
    EXPECT_TRUE(Parameters(first).empty());
    EXPECT_TRUE(Parameters(second).empty());

    AllowInforming(object, true);
    SendLevel(kLocalConnection, controller.GetHandle(), object, 256);
    EXPECT_EQ(256, object.mLevel);
    for (const cRecordingObject* subscriber : {&first, &second})
    {
        const std::vector<sReceivedMessage> heard = Parameters(*subscriber);
        // Exactly one message: the change to -1024 made while switched off is not caught up on
        // later. The assertion also ends the test before an empty list is indexed, here and below.
        ASSERT_EQ(1u, heard.size());
        EXPECT_EQ(object.GetHandle(), heard[0].mSource);
        EXPECT_EQ(Word(256), heard[0].mData);
    }
    EXPECT_EQ(0x1005, Parameters(first)[0].mMethod);
    EXPECT_EQ(0x1006, Parameters(second)[0].mMethod);
}

namespace
{
// A local and a remote subscriber; whichever of them makes the change is not told of it.
struct sSenderCase
{
    const char* mLabel;
    bool mFromRemote;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// sSenderCase.
void PrintTo(const sSenderCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class AudioObjectSenderTest : public AudioObjectTest, public ::testing::WithParamInterface<sSenderCase>
{
};
} // namespace

TEST_P(AudioObjectSenderTest, ChangeIsNotSentBackToTheSubscriberItCameFrom)
{
    constexpr UWORD kRemoteConnection = 5;
    constexpr UWORD kRemoteHandle = 40;
    cLevelObject object("Level Object");
    cRecordingObject local("Local Subscriber");
    Subscribe(object, kLocalConnection, local.GetHandle(), kLevel, kLevel);
    Subscribe(object, kRemoteConnection, kRemoteHandle, kLevel, kLevel);
    // Drops whatever subscribing itself produced, so that the counts below belong to the level
    // change alone.
    mTransport.mSent.clear();
    local.mReceived.clear();

    if (GetParam().mFromRemote)
    {
        SendLevel(kRemoteConnection, kRemoteHandle, object, 512);
    }
    else
    {
        SendLevel(kLocalConnection, local.GetHandle(), object, 512);
    }

    EXPECT_EQ(512, object.mLevel);
    const std::vector<sReceivedMessage> remote = Parameters(mTransport.mSent);
    EXPECT_EQ(GetParam().mFromRemote ? 0u : 1u, remote.size());
    EXPECT_EQ(GetParam().mFromRemote ? 1u : 0u, Parameters(local).size());
    for (const sReceivedMessage& message : remote)
    {
        EXPECT_EQ(kRemoteHandle, message.mDestination);
        EXPECT_EQ(Word(512), message.mData);
    }
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Senders, AudioObjectSenderTest,
                         ::testing::Values(sSenderCase{"Local", false}, sSenderCase{"Remote", true}),
                         [](const ::testing::TestParamInfo<sSenderCase>& info) { return info.param.mLabel; });

TEST_F(AudioObjectTest, TakesTicksOnlyWhenAskedAndNeverTocks)
{
    cLevelObject ticking("Ticking Object", true);
    cLevelObject quiet("Quiet Object", false);

    Tick();
    // The tock goes to the registry itself, and even the object that asked for ticks must not get
    // it.
    Deliver(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_TOCK);

    EXPECT_EQ(1, ticking.mTicks);
    EXPECT_EQ(0, quiet.mTicks);
    EXPECT_EQ(0, ticking.mTocks);
    EXPECT_EQ(0, quiet.mTocks);
}
