#include "JVNet/Core/SystemBuilder.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/StringFunctions.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef cConnectionTerminatedBehaviourDelegate tDelegate;

constexpr UWORD P0 = PARAMETER_BASE;
constexpr UWORD P1 = PARAMETER_BASE + 1;
constexpr UWORD P2 = PARAMETER_BASE + 2;
constexpr UWORD kConnectionA = 3;
constexpr UWORD kConnectionB = 4;

UWORD WordAt(const QByteArray& data, int offset)
{
    return UWORD((UBYTE(data[offset]) << 8) | UBYTE(data[offset + 1]));
}

// The 10-byte payload of an inform-list request.
struct sLinkPayload
{
    UWORD mConnectionId;
    UWORD mHandle;
    UWORD mDestinationMethod;
    UWORD mSourceMethod;
    UBYTE mDatagram;
    UBYTE mSync;
};

sLinkPayload DecodeLink(const sReceivedMessage& message)
{
    EXPECT_EQ(10, message.mData.size());
    if (message.mData.size() < 10)
    {
        return sLinkPayload{};
    }
    return sLinkPayload{WordAt(message.mData, 0), WordAt(message.mData, 2), WordAt(message.mData, 4),
                        WordAt(message.mData, 6), UBYTE(message.mData[8]), UBYTE(message.mData[9])};
}

sParameterLinkingCommand Link(const char* source, UWORD sourceParameter, const char* destination,
                              UWORD destinationParameter)
{
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    strlcpy(command.mSourcePath, source, sizeof(command.mSourcePath));
    strlcpy(command.mDestinationPath, destination, sizeof(command.mDestinationPath));
    return command;
}

// Stands for the connection table: named hosts have fixed connection IDs,
// and what is sent to another unit is kept.
class cFakeTransport : public cNetworkTransport
{
public:
    void SendNetworkMessage(const cJVNetMessage& message) override { mSent.push_back(Record(message)); }
    void SendNetworkDatagramMessage(const cJVNetMessage& message) override { mSent.push_back(Record(message)); }
    UWORD NetworkFindConnection(const char* hostName) override
    {
        auto it = mConnections.find(hostName);
        return it != mConnections.end() ? it->second : kNoConnection;
    }
    std::string NetworkGetHostNameFromConnId(UWORD connectionId) override
    {
        for (const auto& entry : mConnections)
        {
            if (entry.second == connectionId)
            {
                return entry.first;
            }
        }
        return std::string();
    }
    int CountFinds(UWORD connectionId, const char* path) const
    {
        int count = 0;
        for (const sReceivedMessage& message : mSent)
        {
            count += (message.mMethod == M_REG_FIND_OBJECT && message.mConnectionId == connectionId &&
                      FindPathOf(message.mData) == PathBytes(path))
                         ? 1
                         : 0;
        }
        return count;
    }

    std::map<std::string, UWORD> mConnections;
    std::vector<sReceivedMessage> mSent;
};

// A net object with values: it applies a parameter change, informs its
// subscribers, and answers a synchronised subscription with its value.
class cValueObject : public cRecordingObject
{
public:
    cValueObject(const char* name, UWORD numberOfParameters)
        : cRecordingObject(name, numberOfParameters), mValues(numberOfParameters, 0)
    {
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod >= PARAMETER_BASE && UWORD(message.mMethod - PARAMETER_BASE) < GetNumberOfParameters())
        {
            mReceived.push_back(Record(message));
            mValues[message.mMethod - PARAMETER_BASE] = message.GetDataBufferUWORD(0);
            InformOtherObjects(message);
            return;
        }
        cRecordingObject::EntrypointMessage(message);
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        message.AppendDataBufferUWORD(mValues[sourceMethod - PARAMETER_BASE]);
        SyscallSendMessage(message);
    }

    std::vector<UWORD> mValues;
};

// Takes a value only from a sender that a link of this process's builder made, as the touch screen's
// relays tell their links from strangers, and keeps what it took and what it dropped.
class cListedSendersObject : public cNetObject
{
public:
    explicit cListedSendersObject(const char* name) : cNetObject(name, 2) {}
    ~cListedSendersObject() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < P0 || message.mMethod > P1)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const bool linked = IsSenderLinked(message.mConnectionId, message.mSource, message.mMethod);
        (linked ? mTaken : mDropped).push_back(message.GetDataBufferUWORD(0));
    }

    std::vector<UWORD> mTaken;
    std::vector<UWORD> mDropped;
};

// A unit whose object answers a synchronised subscription as soon as the request goes out: on a
// loaded machine the answer can be queued here before the sender's thread runs on.
class cAnsweringTransport : public cFakeTransport
{
public:
    static constexpr UWORD kValue = 7;

    void SendNetworkMessage(const cJVNetMessage& message) override
    {
        cFakeTransport::SendNetworkMessage(message);
        if (message.mMethod != M_OBJECT_ADD_TO_INFORM_LIST || message.GetLength() < 10 ||
            message.GetDataBufferUBYTE(9) == 0)
        {
            return;
        }
        cJVNetMessage answer;
        answer.mConnectionId = message.mConnectionId;
        answer.mSource = message.mDestination;
        answer.mDestination = message.GetDataBufferUWORD(2);
        answer.mMethod = message.GetDataBufferUWORD(4);
        answer.AppendDataBufferUWORD(kValue);
        gRegistryRouter->PostLocalMessage(answer);
    }
};

// Ends a delivery pass: the registry stops polling when this is delivered.
class cPassEnd : public cNetObject
{
public:
    cPassEnd() : cNetObject("Pass End", 0) {}
    void EntrypointMessage(cJVNetMessage&) override { gRegistryRouter->SetSyscallPollCanRun(false); }
};

class cFixedDelegate : public tDelegate
{
public:
    explicit cFixedDelegate(eConnectionTerminatedBehaviour answer) : mAnswer(answer) {}
    eConnectionTerminatedBehaviour GetConnectionTerminatedBehaviour(UWORD connectionId, bool flag) override
    {
        mAskedConnectionId = connectionId;
        mAskedFlag = flag;
        return mAnswer;
    }
    eConnectionTerminatedBehaviour mAnswer;
    UWORD mAskedConnectionId = 0;
    bool mAskedFlag = false;
};
} // namespace

class SystemBuilderTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mErrors);
        SetSyscallSendMessageCallback(&mSends);
        mPassEnd.reset(new cPassEnd());
        CreateBuilder(tDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, nullptr);
    }
    void TearDown() override
    {
        SetNetworkTransport(nullptr);
        DestroyBuilder();
        mPassEnd->Unregister();
        mPassEnd.reset();
        SetSyscallSendMessageCallback(nullptr);
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }

    void CreateBuilder(tDelegate::eConnectionTerminatedBehaviour behaviour, tDelegate* delegate)
    {
        mBuilder.reset(new cSystemBuilder("JVNet System Builder", 0, 40, behaviour, delegate));
        gSystemBuilder = mBuilder.get();
    }
    void DestroyBuilder()
    {
        gSystemBuilder = nullptr;
        if (mBuilder)
        {
            mBuilder->Unregister();
            mBuilder.reset();
        }
    }

    // Delivers what is queued now; what those deliveries queue waits for the next pass.
    void DeliverOnePass()
    {
        cJVNetMessage end;
        end.mDestination = mPassEnd->GetHandle();
        end.mMethod = NON_PARAMETER_BASE;
        gRegistryRouter->AddMessageToMessageBuffer(end);
        gRegistryRouter->SyscallPoll();
        gRegistryRouter->SetSyscallPollCanRun(true);
    }
    // Bounded, since a missing name keeps the builder seeking.
    bool DeliverUntil(const std::function<bool()>& done, int maximumPasses = 200)
    {
        for (int pass = 0; pass < maximumPasses && !done(); ++pass)
        {
            DeliverOnePass();
        }
        return done();
    }
    bool DeliverUntilQuiet()
    {
        return DeliverUntil([] { return gRegistryRouter->GetNumberOfMessagesInBuffer() == 0; });
    }
    // A registry tick, as the syscall thread's timer sends it, then what it queues.
    void TickOnce()
    {
        gRegistryRouter->AddMessageToMessageBuffer(
            MakeMessage(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_TICK));
        DeliverOnePass();
        DeliverUntilQuiet();
    }
    // Ticks as fast as they are taken until done, for at most the time given.
    bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end)
        {
            TickOnce();
            std::this_thread::yield();
        }
        return done();
    }

    std::vector<sReceivedMessage> BuilderSends() { return mSends.From(mBuilder->GetHandle()); }
    int CountFinds(const char* path)
    {
        int count = 0;
        for (const sReceivedMessage& message : BuilderSends())
        {
            count += (message.mMethod == M_REG_FIND_OBJECT && FindPathOf(message.mData) == PathBytes(path)) ? 1 : 0;
        }
        return count;
    }
    std::vector<sReceivedMessage> LinkSends()
    {
        std::vector<sReceivedMessage> result;
        for (const sReceivedMessage& message : BuilderSends())
        {
            if (message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message.mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST)
            {
                result.push_back(message);
            }
        }
        return result;
    }
    void ExpectCountersAgree()
    {
        EXPECT_EQ(mBuilder->GetRequested() - mBuilder->GetMade(), ULONG(mBuilder->GetQueued()));
    }

    cErrorRecorder mErrors;
    cSendRecorder mSends;
    std::unique_ptr<cPassEnd> mPassEnd;
    std::unique_ptr<cSystemBuilder> mBuilder;
};

TEST_F(SystemBuilderTest, MakesCommandsStrictlyInOrder)
{
    cValueObject a("A", 1), b("B", 1), c("C", 1), d("D", 1);
    EXPECT_TRUE(mBuilder->AddLinkCommandToList(Link("A", P0, "B", P0), false));
    EXPECT_TRUE(mBuilder->AddLinkCommandToList(Link("C", P0, "D", P0), false));
    EXPECT_TRUE(mBuilder->IsBusy());
    EXPECT_EQ(2, mBuilder->GetQueued());
    ExpectCountersAgree();

    ASSERT_TRUE(DeliverUntilQuiet());

    const std::vector<sReceivedMessage> sent = BuilderSends();
    ASSERT_EQ(6u, sent.size());
    const struct
    {
        UWORD mMethod;
        UWORD mDestination;
        QByteArray mFindPath;
    } expected[] = {
        {M_REG_FIND_OBJECT, kRegistryHandle, PathBytes("A")},
        {M_REG_FIND_OBJECT, kRegistryHandle, PathBytes("B")},
        {M_OBJECT_ADD_TO_INFORM_LIST, a.GetHandle(), QByteArray()},
        {M_REG_FIND_OBJECT, kRegistryHandle, PathBytes("C")},
        {M_REG_FIND_OBJECT, kRegistryHandle, PathBytes("D")},
        {M_OBJECT_ADD_TO_INFORM_LIST, c.GetHandle(), QByteArray()},
    };
    for (size_t i = 0; i < sent.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].mMethod, sent[i].mMethod);
        EXPECT_EQ(expected[i].mDestination, sent[i].mDestination);
        if (expected[i].mMethod == M_REG_FIND_OBJECT)
        {
            EXPECT_EQ(expected[i].mFindPath, FindPathOf(sent[i].mData));
        }
    }
    EXPECT_EQ(1, a.GetNumberOfInformListItems(P0));
    EXPECT_EQ(1, c.GetNumberOfInformListItems(P0));
    EXPECT_EQ(1, b.GetDeleteListRefCount(kLocalConnection, a.GetHandle()));
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(2u, mBuilder->GetRequested());
    EXPECT_EQ(2u, mBuilder->GetMade());
    EXPECT_EQ(0, mBuilder->GetQueued());
    EXPECT_EQ(0, mErrors.Total());
}

TEST_F(SystemBuilderTest, FindCacheServesABatchAndIsEmptiedForTheNext)
{
    std::unique_ptr<cValueObject> a(new cValueObject("A", 1));
    cValueObject b("B", 1), c("C", 1);
    mBuilder->AddLinkCommandToList(Link("A", P0, "B", P0), false);
    mBuilder->AddLinkCommandToList(Link("A", P0, "C", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(1, CountFinds("A"));
    EXPECT_EQ(2, a->GetNumberOfInformListItems(P0));

    // "A" now names another object: a new batch must not link the old handle.
    const UWORD oldHandle = a->GetHandle();
    a.reset();
    a.reset(new cValueObject("A", 1));
    ASSERT_NE(oldHandle, a->GetHandle());
    mSends.Clear();
    mBuilder->AddLinkCommandToList(Link("A", P0, "C", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(1, CountFinds("A"));
    const std::vector<sReceivedMessage> links = LinkSends();
    ASSERT_EQ(1u, links.size());
    EXPECT_EQ(a->GetHandle(), links[0].mDestination);
    EXPECT_EQ(1, a->GetNumberOfInformListItems(P0));
}

// An object that goes while links naming it wait: they are given up at once, the one under way once
// its find is answered (so the answer is not taken for the next command's), and nothing reaches the
// handle it let go.
TEST_F(SystemBuilderTest, GivesUpTheLinksOfAnObjectThatHasGone)
{
    struct sCase
    {
        const char* mName;
        std::vector<std::pair<const char*, const char*>> mCommands;
        int mPassesBeforeGone;
    };
    const sCase cases[] = {
        {"queued as source and destination", {{"A", "B"}, {"G", "B"}, {"A", "G"}, {"C", "B"}}, 0},
        {"under way, its source sought", {{"G", "B"}, {"C", "B"}}, 0},
        {"under way, its source found", {{"G", "B"}, {"C", "B"}}, 1},
        {"under way, its destination sought", {{"A", "G"}, {"C", "B"}}, 1},
        {"only the ones naming it", {{"A", "B"}, {"C", "B"}}, 0},
    };
    cValueObject a("A", 1), b("B", 1), c("C", 1);
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        mSends.Clear();
        const int unfoundBefore = mErrors.Count("Can't find");
        const ULONG madeBefore = mBuilder->GetMade();
        auto gone = std::make_unique<cValueObject>("G", 1);
        const UWORD goneHandle = gone->GetHandle();
        int failures = 0;
        for (const auto& command : testCase.mCommands)
        {
            sParameterLinkingCommand link = Link(command.first, P0, command.second, P0);
            link.mFailureCallback = [&failures](sParameterLinkingCommand*) { ++failures; };
            mBuilder->AddLinkCommandToList(link, false);
        }
        for (int pass = 0; pass < testCase.mPassesBeforeGone; ++pass)
        {
            DeliverOnePass();
        }
        gone.reset();
        // Takes the handle let go, as the next strip of a rebuild would.
        cValueObject successor("Successor", 1);
        mBuilder->DropLinksNaming({"G"});
        ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }, 20));
        ASSERT_TRUE(DeliverUntilQuiet());

        int naming = 0;
        for (const auto& command : testCase.mCommands)
        {
            naming += std::string(command.first) == "G" || std::string(command.second) == "G" ? 1 : 0;
        }
        const std::vector<sReceivedMessage> links = LinkSends();
        EXPECT_EQ(links.size(), testCase.mCommands.size() - size_t(naming));
        for (const sReceivedMessage& link : links)
        {
            EXPECT_NE(link.mDestination, goneHandle);
            EXPECT_NE(DecodeLink(link).mHandle, goneHandle);
        }
        EXPECT_EQ(failures, naming);
        EXPECT_EQ(successor.GetNumberOfInformListItems(P0), 0);
        EXPECT_EQ(mBuilder->GetMade() - madeBefore, testCase.mCommands.size());
        EXPECT_EQ(mBuilder->GetQueued(), 0);
        EXPECT_EQ(mErrors.Count("Can't find"), unfoundBefore);
        ExpectCountersAgree();
    }
    // The links that did not name it were made (once each: a repeat adds nothing).
    EXPECT_EQ(a.GetNumberOfInformListItems(P0), 1);
    EXPECT_EQ(c.GetNumberOfInformListItems(P0), 1);
}

// An unlink queued for an object that then goes without its owner dropping it (a strip torn down
// after a relink): the object's links went with it, so the unlink ends quietly, under way or
// queued, and nothing reaches the handle it let go; an unlink of a name that never was is still
// reported.
TEST_F(SystemBuilderTest, AnUnlinkOfAnObjectThatWentEndsWithoutAReport)
{
    struct sCase
    {
        const char* mName;
        bool mGoneIsSource;
        int mPassesBeforeGone;
    };
    const sCase cases[] = {
        {"queued, as the destination", false, 0},
        {"queued, as the source", true, 0},
        {"under way, its destination sought", false, 1},
        {"under way, its source sought", true, 0},
    };
    cValueObject a("A", 1), b("B", 1);
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        mSends.Clear();
        const int unfoundBefore = mErrors.Count("Can't find");
        auto gone = std::make_unique<cValueObject>("G", 1);
        const UWORD goneHandle = gone->GetHandle();
        sParameterLinkingCommand removal =
            testCase.mGoneIsSource ? Link("G", P0, "B", P0) : Link("A", P0, "G", P0);
        removal.mRemove = true;
        if (testCase.mPassesBeforeGone == 0 && !testCase.mGoneIsSource)
        {
            // Behind another command, so that it is still queued when the object goes.
            mBuilder->AddLinkCommandToList(Link("A", P0, "B", P0), false);
        }
        mBuilder->AddLinkCommandToList(removal, false);
        for (int pass = 0; pass < testCase.mPassesBeforeGone; ++pass)
        {
            DeliverOnePass();
        }
        {
            cSyscallMessagesPollLocker pollLock;
            gone.reset();
        }
        cValueObject successor("Successor", 1);
        ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }, 20));
        ASSERT_TRUE(DeliverUntilQuiet());

        for (const sReceivedMessage& link : LinkSends())
        {
            EXPECT_NE(link.mDestination, goneHandle);
            EXPECT_NE(DecodeLink(link).mHandle, goneHandle);
        }
        EXPECT_EQ(successor.GetNumberOfInformListItems(P0), 0);
        EXPECT_EQ(mErrors.Count("Can't find"), unfoundBefore);
        EXPECT_EQ(mBuilder->GetQueued(), 0);
        ExpectCountersAgree();
    }

    // Once the queue has run dry the names are forgotten: an unlink of a name no object has is reported.
    sParameterLinkingCommand removal = Link("A", P0, "G", P0);
    removal.mRemove = true;
    const int unfoundBefore = mErrors.Count("Can't find = \"G\"");
    mBuilder->AddLinkCommandToList(removal, false);
    ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }, 20));
    EXPECT_EQ(mErrors.Count("Can't find = \"G\""), unfoundBefore + 1);
}

TEST_F(SystemBuilderTest, RetriesAMissingSourceUntilItRegistersAndReportsItOnce)
{
    cValueObject destination("Dst", 2);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P1), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    // Set aside: it keeps nothing waiting, and is tried again on the ticks.
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(1, mBuilder->GetQueued());
    ASSERT_TRUE(TickUntil([this] { return CountFinds("Src") >= 3; }));
    EXPECT_EQ(0u, mBuilder->GetMade());

    cValueObject source("Src", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetMade() == 1; }));
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(0u, mBuilder->GetNumberOfWaitingRetries());

    EXPECT_EQ(1, source.GetNumberOfInformListItems(P0));
    EXPECT_EQ(1u, mBuilder->GetMade());
    EXPECT_EQ(1, mErrors.Count("Can't find = \"Src\""));
    EXPECT_EQ(1, mErrors.Count("mSourcePath = \"Src\", mDestinationPath = \"Dst\""));
    EXPECT_EQ(1, mErrors.Count("SourceParam: 4096,  DestParam: 4097,  Remove: False,  Sync: False,  "
                               "Bidirect: False,  DataGram: False,"));
    EXPECT_EQ(0, mErrors.Count("Giving up link"));
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, GivesUpACommandWithAFailureCallbackAtTheFirstFailure)
{
    cValueObject source("Src", 1), destination("Dst", 1);
    int calls = 0;
    std::string calledWithSource;
    sParameterLinkingCommand failing = Link("Missing", P0, "Dst", P0);
    failing.mFailureCallback = [&](sParameterLinkingCommand* command) {
        ++calls;
        calledWithSource = command->mSourcePath;
    };
    mBuilder->AddLinkCommandToList(failing, false);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);
    EXPECT_TRUE(bool(mBuilder->GetHead().mFailureCallback));

    ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }));
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(1, calls);
    EXPECT_EQ("Missing", calledWithSource);
    EXPECT_EQ(1, CountFinds("Missing"));
    EXPECT_EQ(0, mErrors.Count("Can't find"));
    EXPECT_EQ(2u, mBuilder->GetMade());
    EXPECT_EQ(1, source.GetNumberOfInformListItems(P0));
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, GivesUpARemovalWhoseDestinationIsMissingWithoutRetry)
{
    cValueObject source("Src", 1), destination("Dst", 1);
    sParameterLinkingCommand removal = Link("Src", P0, "Missing", P0);
    removal.mRemove = true;
    mBuilder->AddLinkCommandToList(removal, false);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);

    ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }));
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(1, CountFinds("Missing"));
    EXPECT_EQ(1, mErrors.Count("Can't find = \"Missing\""));
    EXPECT_EQ(1, mErrors.Count("Remove: True"));
    EXPECT_EQ(2u, mBuilder->GetMade());
    EXPECT_EQ(1, source.GetNumberOfInformListItems(P0));
    const std::vector<sReceivedMessage> links = LinkSends();
    ASSERT_EQ(1u, links.size());
    EXPECT_EQ(M_OBJECT_ADD_TO_INFORM_LIST, links[0].mMethod);
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, TwoWayArgumentDecidesTheReverseLinkWhichNeverSyncs)
{
    const struct
    {
        bool mCommandFlag;
        bool mArgument;
        bool mSync;
        bool mDatagram;
    } cases[] = {
        {false, false, true, false},
        {true, false, true, true},
        {false, true, true, false},
        {true, true, false, true},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(index);
        const std::string sourceName = "S" + std::to_string(index);
        const std::string destinationName = "D" + std::to_string(index);
        ++index;
        cValueObject source(sourceName.c_str(), 2), destination(destinationName.c_str(), 2);
        source.mValues[0] = 77;
        mSends.Clear();
        sParameterLinkingCommand command = Link(sourceName.c_str(), P0, destinationName.c_str(), P1);
        command.mBidirectional = c.mCommandFlag;
        command.mSync = c.mSync;
        command.mDatagram = c.mDatagram;
        mBuilder->AddLinkCommandToList(command, c.mArgument);
        EXPECT_EQ(c.mArgument, mBuilder->GetHead().mBidirectional);
        ASSERT_TRUE(DeliverUntilQuiet());

        const std::vector<sReceivedMessage> links = LinkSends();
        ASSERT_EQ(c.mArgument ? 2u : 1u, links.size());
        // Two-way, the destination is told first, so that it knows the source before its value comes.
        const sReceivedMessage& toSource = links.back();
        EXPECT_EQ(M_OBJECT_ADD_TO_INFORM_LIST, toSource.mMethod);
        EXPECT_EQ(kLocalConnection, toSource.mConnectionId);
        EXPECT_EQ(source.GetHandle(), toSource.mDestination);
        const sLinkPayload forward = DecodeLink(toSource);
        EXPECT_EQ(kLocalConnection, forward.mConnectionId);
        EXPECT_EQ(destination.GetHandle(), forward.mHandle);
        EXPECT_EQ(P1, forward.mDestinationMethod);
        EXPECT_EQ(P0, forward.mSourceMethod);
        EXPECT_EQ(c.mDatagram ? 1 : 0, forward.mDatagram);
        EXPECT_EQ(c.mSync ? 1 : 0, forward.mSync);
        if (c.mArgument)
        {
            EXPECT_EQ(M_OBJECT_ADD_TO_INFORM_LIST, links.front().mMethod);
            EXPECT_EQ(destination.GetHandle(), links.front().mDestination);
            const sLinkPayload reverse = DecodeLink(links.front());
            EXPECT_EQ(kLocalConnection, reverse.mConnectionId);
            EXPECT_EQ(source.GetHandle(), reverse.mHandle);
            EXPECT_EQ(P0, reverse.mDestinationMethod);
            EXPECT_EQ(P1, reverse.mSourceMethod);
            EXPECT_EQ(c.mDatagram ? 1 : 0, reverse.mDatagram);
            EXPECT_EQ(0, reverse.mSync);
        }
        EXPECT_EQ(1, source.GetNumberOfInformListItems(P0));
        EXPECT_EQ(c.mArgument ? 1 : 0, destination.GetNumberOfInformListItems(P1));
    }
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, SyncSendsTheSourceValueAtOnceAndNothingBack)
{
    cValueObject source("Src", 1), destination("Dst", 2);
    source.mValues[0] = 0x1234;
    destination.mValues[1] = 0x0042;
    sParameterLinkingCommand command = Link("Src", P0, "Dst", P1);
    command.mSync = true;
    mBuilder->AddLinkCommandToList(command, true);
    ASSERT_TRUE(DeliverUntilQuiet());

    const std::vector<sReceivedMessage> atDestination = Parameters(destination);
    ASSERT_EQ(1u, atDestination.size());
    EXPECT_EQ(P1, atDestination[0].mMethod);
    EXPECT_EQ(source.GetHandle(), atDestination[0].mSource);
    EXPECT_EQ(0x1234, destination.mValues[1]);
    EXPECT_TRUE(Parameters(source).empty());
    EXPECT_EQ(0x1234, source.mValues[0]);
}

TEST_F(SystemBuilderTest, RemovalRemovesBothSubscriptions)
{
    cValueObject source("Src", 1), destination("Dst", 1);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), true);
    ASSERT_TRUE(DeliverUntilQuiet());
    ASSERT_EQ(1, source.GetNumberOfInformListItems(P0));
    ASSERT_EQ(1, destination.GetNumberOfInformListItems(P0));
    ASSERT_EQ(1, destination.GetDeleteListRefCount(kLocalConnection, source.GetHandle()));

    sParameterLinkingCommand removal = Link("Src", P0, "Dst", P0);
    removal.mRemove = true;
    mBuilder->AddLinkCommandToList(removal, true);
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(0, source.GetNumberOfInformListItems(P0));
    EXPECT_EQ(0, destination.GetNumberOfInformListItems(P0));
    EXPECT_EQ(0, destination.GetDeleteListRefCount(kLocalConnection, source.GetHandle()));
    EXPECT_EQ(0, source.GetDeleteListRefCount(kLocalConnection, destination.GetHandle()));
    const std::vector<sReceivedMessage> links = LinkSends();
    ASSERT_EQ(4u, links.size());
    EXPECT_EQ(M_OBJECT_REMOVE_FROM_INFORM_LIST, links[2].mMethod);
    EXPECT_EQ(M_OBJECT_REMOVE_FROM_INFORM_LIST, links[3].mMethod);
    EXPECT_EQ(2u, mBuilder->GetMade());
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, HostQualifiedPathsAreLinkedOverTheirConnection)
{
    cFakeTransport transport;
    transport.mConnections["hostA"] = kConnectionA;
    SetNetworkTransport(&transport);
    cValueObject destination("Dst", 2);
    mBuilder->AddLinkCommandToList(Link("hostA/Src", P0, "Dst", P1), true);
    ASSERT_TRUE(DeliverUntilQuiet());

    ASSERT_EQ(1u, transport.mSent.size());
    EXPECT_EQ(M_REG_FIND_OBJECT, transport.mSent[0].mMethod);
    EXPECT_EQ(kConnectionA, transport.mSent[0].mConnectionId);
    EXPECT_EQ(mBuilder->GetHandle(), transport.mSent[0].mSource);
    EXPECT_EQ(PathBytes("Src"), FindPathOf(transport.mSent[0].mData));

    // The remote registry's answer comes back over the connection.
    constexpr UWORD kRemoteHandle = 0x42;
    cJVNetMessage found;
    found.mConnectionId = kConnectionA;
    found.mDestination = mBuilder->GetHandle();
    found.mSource = kRegistryHandle;
    found.mMethod = M_REPLY_OK;
    found.AppendDataBufferUWORD(kRemoteHandle);
    gRegistryRouter->PostLocalMessage(found);
    ASSERT_TRUE(DeliverUntilQuiet());

    ASSERT_EQ(3u, transport.mSent.size());
    const sReceivedMessage& toSource = transport.mSent[1];
    EXPECT_EQ(M_OBJECT_ADD_TO_INFORM_LIST, toSource.mMethod);
    EXPECT_EQ(kConnectionA, toSource.mConnectionId);
    EXPECT_EQ(kRemoteHandle, toSource.mDestination);
    const sLinkPayload forward = DecodeLink(toSource);
    EXPECT_EQ(kLocalConnection, forward.mConnectionId);
    EXPECT_EQ(destination.GetHandle(), forward.mHandle);
    EXPECT_EQ(P1, forward.mDestinationMethod);
    EXPECT_EQ(P0, forward.mSourceMethod);
    // The reverse link subscribes the remote object to the local one, which tells it so.
    ASSERT_EQ(1, destination.GetNumberOfInformListItems(P1));
    EXPECT_EQ(M_OBJECT_ADD_TO_DELETE_LIST, transport.mSent[2].mMethod);
    EXPECT_EQ(kConnectionA, transport.mSent[2].mConnectionId);
    EXPECT_EQ(kRemoteHandle, transport.mSent[2].mDestination);
    cJVNetMessage change;
    change.mDestination = destination.GetHandle();
    change.mMethod = P1;
    change.AppendDataBufferUWORD(9);
    gRegistryRouter->PostLocalMessage(change);
    ASSERT_TRUE(DeliverUntilQuiet());
    ASSERT_EQ(4u, transport.mSent.size());
    EXPECT_EQ(kConnectionA, transport.mSent[3].mConnectionId);
    EXPECT_EQ(kRemoteHandle, transport.mSent[3].mDestination);
    EXPECT_EQ(P0, transport.mSent[3].mMethod);
    EXPECT_FALSE(mBuilder->IsBusy());
    ExpectCountersAgree();
}

// A two-way link to another unit's object: the local end lists that object before the request leaves,
// so the object's first value, however soon it comes back, is taken as the link's.
TEST_F(SystemBuilderTest, ATwoWayLinksFirstValueFromAnotherUnitIsTakenHoweverSoonItComes)
{
    cAnsweringTransport transport;
    transport.mConnections["hostA"] = kConnectionA;
    SetNetworkTransport(&transport);
    cListedSendersObject destination("Dst");
    sParameterLinkingCommand command = Link("hostA/Src", P0, "Dst", P1);
    command.mSync = true;
    mBuilder->AddLinkCommandToList(command, true);
    ASSERT_TRUE(DeliverUntilQuiet());
    constexpr UWORD kRemoteHandle = 0x42;
    cJVNetMessage found;
    found.mConnectionId = kConnectionA;
    found.mDestination = mBuilder->GetHandle();
    found.mSource = kRegistryHandle;
    found.mMethod = M_REPLY_OK;
    found.AppendDataBufferUWORD(kRemoteHandle);
    gRegistryRouter->PostLocalMessage(found);
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(destination.mTaken, std::vector<UWORD>{cAnsweringTransport::kValue});
    EXPECT_TRUE(destination.mDropped.empty());
    EXPECT_EQ(1, destination.GetNumberOfInformListItems(P1));
}

// Whom a link makes a sender: the far end of a one-way link, or of a two-way one, for the parameter
// it links; a peer that put itself on the list, or that names another parameter, is none. The
// unlink, the sender's end and its connection's end each take it away again.
TEST_F(SystemBuilderTest, ALinkMakesItsFarEndASenderAndASubscriberNone)
{
    cFakeTransport transport;
    transport.mConnections["hostA"] = kConnectionA;
    SetNetworkTransport(&transport);
    constexpr UWORD kRemoteHandle = 0x42;
    constexpr UWORD kStrangerHandle = 0x77;
    const auto value = [](UWORD source, UWORD method, UWORD number) {
        return MakeMessage(kConnectionA, source, 0, method, Word(number));
    };
    struct sCase
    {
        const char* mName;
        bool mBothWays;
        // How the sender goes at the end: 0 unlinked, 1 its object deleted, 2 its connection ended.
        int mEnd;
    };
    const sCase cases[] = {{"one-way, unlinked", false, 0}, {"two-way, its object gone", true, 1},
                           {"two-way, its connection ended", true, 2}};
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        cListedSendersObject destination("Dst");
        const auto deliver = [&](cJVNetMessage message) {
            if (message.mDestination == 0)
            {
                message.mDestination = destination.GetHandle();
            }
            gRegistryRouter->PostLocalMessage(message);
            ASSERT_TRUE(DeliverUntilQuiet());
        };
        // The command, and the far unit's answer to its find.
        const auto queue = [&](const sParameterLinkingCommand& command) {
            mBuilder->AddLinkCommandToList(command, testCase.mBothWays);
            ASSERT_TRUE(DeliverUntilQuiet());
            deliver(MakeMessage(kConnectionA, kRegistryHandle, mBuilder->GetHandle(), M_REPLY_OK,
                                Word(kRemoteHandle)));
            ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }));
        };
        sParameterLinkingCommand command = Link("hostA/Src", P0, "Dst", P1);
        queue(command);
        // A stranger on the same unit subscribes itself to the parameter, as any peer may.
        deliver(MakeMessage(kConnectionA, kStrangerHandle, 0, M_OBJECT_ADD_TO_INFORM_LIST,
                            SubscribePayload(kConnectionA, kStrangerHandle, P1, P1)));
        deliver(value(kRemoteHandle, P1, 1));
        deliver(value(kStrangerHandle, P1, 2));
        deliver(value(kRemoteHandle, P0, 3));
        EXPECT_EQ(destination.mTaken, std::vector<UWORD>{1});
        EXPECT_EQ(destination.mDropped, (std::vector<UWORD>{2, 3}));

        switch (testCase.mEnd)
        {
        case 0:
            // Found again: the far end's handle is not kept between commands here.
            mBuilder->ClearObjectCache(0xFFFF);
            command.mRemove = true;
            queue(command);
            break;
        case 1:
            deliver(MakeMessage(kConnectionA, kRemoteHandle, 0, M_OBJECT_DELETED));
            break;
        default:
            gRegistryRouter->ConnectionTerminated(kConnectionA, false);
            break;
        }
        ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }));
        deliver(value(kRemoteHandle, P1, 4));
        EXPECT_EQ(destination.mTaken, std::vector<UWORD>{1});
        EXPECT_EQ(destination.mDropped, (std::vector<UWORD>{2, 3, 4}));
        mBuilder->ClearObjectCache(0xFFFF);
    }
}

TEST_F(SystemBuilderTest, EndedConnectionGivesUpTheCommandsAtTheHeadThatInvolveItsUnit)
{
    cFakeTransport transport;
    transport.mConnections["hostA"] = kConnectionA;
    SetNetworkTransport(&transport);
    cValueObject source("Src", 1), destination("Dst", 1);
    int calls = 0;
    sParameterLinkingCommand first = Link("Src", P0, "hostA/Obj", P0);
    first.mFailureCallback = [&calls](sParameterLinkingCommand*) { ++calls; };
    mBuilder->AddLinkCommandToList(first, false);
    mBuilder->AddLinkCommandToList(Link("hostA/Other", P0, "Dst", P0), false);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);
    mBuilder->AddLinkCommandToList(Link("hostA/Late", P0, "Dst", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    ASSERT_EQ(1, transport.CountFinds(kConnectionA, "Obj"));

    gRegistryRouter->ConnectionTerminated(kConnectionA, false);
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(1, calls);
    EXPECT_EQ(0, transport.CountFinds(kConnectionA, "Other"));
    EXPECT_EQ(1, source.GetNumberOfInformListItems(P0));
    // A later command for the ended unit is tried when its turn comes.
    EXPECT_EQ(1, transport.CountFinds(kConnectionA, "Late"));
    EXPECT_STREQ("hostA/Late", mBuilder->GetHead().mSourcePath);
    EXPECT_TRUE(mBuilder->IsBusy());
    EXPECT_EQ(3u, mBuilder->GetMade());
    EXPECT_EQ(1, mBuilder->GetQueued());
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, EndedConnectionAbortsOrLeavesLinksAsTheBehaviourSays)
{
    const auto kOther = tDelegate::eConnectionTerminatedBehaviour(7);
    const struct
    {
        tDelegate::eConnectionTerminatedBehaviour mConfigured;
        bool mHasDelegate;
        tDelegate::eConnectionTerminatedBehaviour mDelegateAnswer;
        bool mAborts;
    } cases[] = {
        {tDelegate::ABORT_ALL_PENDING_LINKS, false, kOther, true},
        {tDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true, tDelegate::ABORT_ALL_PENDING_LINKS, true},
        {tDelegate::ABORT_ALL_PENDING_LINKS, true, kOther, false},
        {kOther, false, kOther, false},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(index++);
        cFixedDelegate delegate(c.mDelegateAnswer);
        DestroyBuilder();
        CreateBuilder(c.mConfigured, c.mHasDelegate ? &delegate : nullptr);
        cFakeTransport transport;
        transport.mConnections["hostA"] = kConnectionA;
        transport.mConnections["hostB"] = kConnectionB;
        SetNetworkTransport(&transport);
        cValueObject source("Src", 1), destination("Dst", 1);

        // The head waits for an answer from hostB that never comes.
        mBuilder->AddLinkCommandToList(Link("Src", P0, "hostB/Missing", P0), false);
        mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);
        mBuilder->AddLinkCommandToList(Link("hostA/Obj", P0, "Dst", P0), false);
        ASSERT_TRUE(DeliverUntilQuiet());
        ASSERT_EQ(1, transport.CountFinds(kConnectionB, "Missing"));

        gRegistryRouter->ConnectionTerminated(kConnectionA, true);
        ASSERT_TRUE(DeliverUntilQuiet());
        if (c.mHasDelegate)
        {
            EXPECT_EQ(kConnectionA, delegate.mAskedConnectionId);
            EXPECT_TRUE(delegate.mAskedFlag);
        }
        EXPECT_EQ(3u, mBuilder->GetRequested());
        EXPECT_EQ(0u, mBuilder->GetMade());
        if (c.mAborts)
        {
            EXPECT_FALSE(mBuilder->IsBusy());
            EXPECT_EQ(0, mBuilder->GetQueued());
            EXPECT_STREQ("", mBuilder->GetHead().mSourcePath);
            // Nothing of the aborted finds holds up a new batch.
            mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);
            ASSERT_TRUE(DeliverUntilQuiet());
            EXPECT_EQ(1, source.GetNumberOfInformListItems(P0));
            EXPECT_FALSE(mBuilder->IsBusy());
            EXPECT_EQ(0, mBuilder->GetQueued());
        }
        else
        {
            EXPECT_TRUE(mBuilder->IsBusy());
            EXPECT_EQ(3, mBuilder->GetQueued());
            EXPECT_STREQ("hostB/Missing", mBuilder->GetHead().mDestinationPath);
            EXPECT_EQ(0, source.GetNumberOfInformListItems(P0));
        }
        SetNetworkTransport(nullptr);
    }
}

TEST_F(SystemBuilderTest, WithNoRetryTimeAnEndNeverFoundIsGivenUpAtOnceAndTheNextStarts)
{
    mBuilder->SetRetryTimeLimit(0);
    cValueObject source("Src", 1), destination("Dst", 1);
    mBuilder->AddLinkCommandToList(Link("Missing", P0, "Dst", P0), false);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);

    ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }));
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(1, CountFinds("Missing"));
    EXPECT_EQ(1, mErrors.Count("Can't find = \"Missing\""));
    EXPECT_EQ(1, mErrors.Count("Giving up link after "));
    EXPECT_EQ(1, mErrors.Count(" ms: \"Missing\""));
    EXPECT_EQ(2, mErrors.Count("mSourcePath = \"Missing\", mDestinationPath = \"Dst\""));
    EXPECT_EQ(1, source.GetNumberOfInformListItems(P0));
    EXPECT_EQ(2u, mBuilder->GetMade());
    EXPECT_EQ(0u, mBuilder->GetNumberOfWaitingRetries());
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, FoundEndRestartsTheTimeLimitForTheNextEnd)
{
    mBuilder->SetRetryTimeLimit(200);
    cValueObject destination("Dst", 1);
    mBuilder->AddLinkCommandToList(Link("Late", P0, "Missing", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    const auto firstFailure = std::chrono::steady_clock::now();
    // The source comes once most of its time is gone.
    ASSERT_TRUE(TickUntil([&] { return std::chrono::steady_clock::now() - firstFailure > std::chrono::milliseconds(150); },
                          std::chrono::seconds(1)));
    ASSERT_EQ(0, mErrors.Count("Giving up link"));
    cValueObject late("Late", 1);
    ASSERT_TRUE(TickUntil([this] { return CountFinds("Missing") >= 1; }));
    const auto sourceFound = std::chrono::steady_clock::now();

    ASSERT_TRUE(TickUntil([this] { return mErrors.Count("Giving up link") == 1; }));
    ASSERT_TRUE(DeliverUntilQuiet());

    // Had the source's failures counted against it, the destination would have been given up at once.
    EXPECT_GE(CountFinds("Missing"), 2);
    EXPECT_GE(std::chrono::steady_clock::now() - sourceFound, std::chrono::milliseconds(200));
    EXPECT_EQ(1, mErrors.Count(" ms: \"Missing\""));
    EXPECT_EQ(0, late.GetNumberOfInformListItems(P0));
    ExpectCountersAgree();
}

// A missing end no longer holds up the queue: its command steps aside and the ones behind it are
// made at once, in their order.
TEST_F(SystemBuilderTest, AMissingEndStepsAsideAndTheCommandsBehindItAreMadeAtOnce)
{
    cValueObject a("A", 1), b("B", 1), c("C", 1);
    mBuilder->AddLinkCommandToList(Link("A", P0, "Missing", P0), false);
    mBuilder->AddLinkCommandToList(Link("A", P0, "B", P0), false);
    mBuilder->AddLinkCommandToList(Link("Missing", P0, "C", P0), false);
    mBuilder->AddLinkCommandToList(Link("C", P0, "B", P0), false);

    ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }));
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(1, a.GetNumberOfInformListItems(P0));
    EXPECT_EQ(1, c.GetNumberOfInformListItems(P0));
    EXPECT_EQ(2u, mBuilder->GetMade());
    EXPECT_EQ(2u, mBuilder->GetNumberOfWaitingRetries());
    // The second command naming the missing object waits behind the first without a find of its own.
    EXPECT_EQ(1, CountFinds("Missing"));
    EXPECT_EQ(1, mErrors.Count("Can't find"));
    EXPECT_EQ(0, mErrors.Count("Giving up link"));
    ExpectCountersAgree();
}

// Retries come ever less often and stop at the time limit: a handful of finds, not a find per pass.
TEST_F(SystemBuilderTest, RetriesBackOffAndEndAtTheTimeLimit)
{
    mBuilder->SetRetryTimeLimit(400);
    cValueObject destination("Dst", 1);
    mBuilder->AddLinkCommandToList(Link("Missing", P0, "Dst", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    int passes = 0;
    ASSERT_TRUE(TickUntil([&] { return ++passes > 0 && mErrors.Count("Giving up link") == 1; }));

    // Tried at about 0, 20, 60, 140 and 300 ms, and once more after the limit.
    EXPECT_GE(CountFinds("Missing"), 4);
    EXPECT_LE(CountFinds("Missing"), 7);
    EXPECT_GT(passes, 3 * CountFinds("Missing"));
    EXPECT_EQ(1, mErrors.Count("Can't find"));
    EXPECT_EQ(0u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(1u, mBuilder->GetMade());
    EXPECT_EQ(0, mBuilder->GetQueued());
    // With nothing set aside, ticks pass the builder by.
    mSends.Clear();
    for (int tick = 0; tick < 5; ++tick)
    {
        TickOnce();
    }
    EXPECT_TRUE(BuilderSends().empty());
    ExpectCountersAgree();
}

// A client's start queues links to objects that never come: they step aside at their first miss,
// so nothing is under way after one round of answers, and the retries are spread ever wider.
TEST_F(SystemBuilderTest, LinksToObjectsNeverMadeHoldNoStartAndTheirRetriesBackOff)
{
    constexpr int kMissing = 40;
    cValueObject client("Client", 1), present("Present", 1);
    for (int i = 0; i < kMissing; ++i)
    {
        const std::string name = "Never " + std::to_string(i);
        mBuilder->AddLinkCommandToList(Link(name.c_str(), P0, "Client", P0), false);
    }
    mBuilder->AddLinkCommandToList(Link("Present", P0, "Client", P0), false);
    mBuilder->AddLinkCommandToList(Link("Client", P0, "Late", P0), false);

    // One tick's worth of deliveries: each missing source is sought once.
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_FALSE(mBuilder->HasLinksUnderWay());
    EXPECT_EQ(size_t(kMissing + 1), mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(1, present.GetNumberOfInformListItems(P0));
    EXPECT_EQ(1, CountFinds("Never 0"));
    EXPECT_EQ(1u, mBuilder->GetMade());

    // The waits double from the first to the longest, so a 10 s limit costs a handful of tries.
    std::vector<ULONG> schedule;
    ULONG elapsed = 0;
    for (ULONG delay = cSystemBuilder::NextRetryDelayMs(0); elapsed < cSystemBuilder::kDefaultRetryTimeLimitMs;
         delay = cSystemBuilder::NextRetryDelayMs(delay))
    {
        schedule.push_back(delay);
        elapsed += delay;
    }
    EXPECT_EQ(std::vector<ULONG>(schedule.begin(), schedule.begin() + 7),
              (std::vector<ULONG>{20, 40, 80, 160, 320, 640, 1000}));
    EXPECT_EQ(schedule.back(), cSystemBuilder::kLongestRetryDelayMs);
    EXPECT_LE(schedule.size(), 16u);

    // A target that comes later is still linked, at its next try.
    cValueObject late("Late", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetMade() == 2; }, std::chrono::seconds(2)));
    EXPECT_EQ(1, client.GetNumberOfInformListItems(P0));
    EXPECT_EQ(size_t(kMissing), mBuilder->GetNumberOfWaitingRetries());
    EXPECT_FALSE(mBuilder->HasLinksUnderWay());
    ExpectCountersAgree();
}

// A link to an object the current configuration does not make is not retried: its client's start
// ends with the first round of answers, and its failure callback runs.
TEST_F(SystemBuilderTest, ALinkToAnObjectTheConfigurationDoesNotMakeIsNotRetried)
{
    constexpr int kNotMade = 30;
    mBuilder->SetMadeByConfiguration([](const char* path) { return strncmp(path, "Bus ", 4) != 0; });
    cValueObject client("Client", 1), present("Present", 1);
    int failures = 0;
    for (int i = 0; i < kNotMade; ++i)
    {
        const std::string name = "Bus " + std::to_string(i);
        sParameterLinkingCommand link = Link("Client", P0, name.c_str(), P0);
        if (i == 0)
        {
            link.mFailureCallback = [&failures](sParameterLinkingCommand*) { ++failures; };
        }
        mBuilder->AddLinkCommandToList(link, false);
    }
    mBuilder->AddLinkCommandToList(Link("Present", P0, "Client", P0), false);
    mBuilder->AddLinkCommandToList(Link("Client", P0, "Late", P0), false);

    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_FALSE(mBuilder->HasLinksUnderWay());
    EXPECT_EQ(1, failures);
    // Only the link to an object the configuration makes waits for it.
    EXPECT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(ULONG(kNotMade + 1), mBuilder->GetMade());
    EXPECT_EQ(1, present.GetNumberOfInformListItems(P0));
    EXPECT_EQ(kNotMade - 1, mErrors.Count("Link not retried: the current configuration makes no \"Bus "));

    // Ticks try none of them again.
    mSends.Clear();
    for (int tick = 0; tick < 5; ++tick)
    {
        TickOnce();
    }
    EXPECT_EQ(0, CountFinds("Bus 1"));

    cValueObject late("Late", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetMade() == ULONG(kNotMade + 2); }, std::chrono::seconds(2)));
    EXPECT_EQ(1, client.GetNumberOfInformListItems(P0));
    EXPECT_EQ(0, mBuilder->GetQueued());
    ExpectCountersAgree();
}

// A program's many links to one end its configuration does not make: each is given up, and the end
// is reported once with its first link, not once per link; another end is reported as before.
TEST_F(SystemBuilderTest, ManyLinksToOneEndNotMadeReportItOnce)
{
    constexpr int kLinks = 40;
    mBuilder->SetMadeByConfiguration([](const char* path) { return strcmp(path, "Bus 9") != 0; });
    cValueObject client("Client", kLinks);
    for (int i = 0; i < kLinks; ++i)
    {
        mBuilder->AddLinkCommandToList(Link("Bus 9", P0, "Client", UWORD(P0 + i)), false);
    }
    mBuilder->AddLinkCommandToList(Link("Aux 1", P0, "Client", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(ULONG(kLinks), mBuilder->GetMade());
    EXPECT_EQ(1, mErrors.Count("Can't find = \"Bus 9\""));
    EXPECT_EQ(1, mErrors.Count("mSourcePath = \"Bus 9\""));
    EXPECT_EQ(1, mErrors.Count("makes no \"Bus 9\""));
    EXPECT_EQ(1, mErrors.Count("Can't find = \"Aux 1\""));

    // A configuration set again reports the end once more, with the next link to it.
    mBuilder->SetMadeByConfiguration([](const char* path) { return strcmp(path, "Bus 9") != 0; });
    mBuilder->AddLinkCommandToList(Link("Bus 9", P0, "Client", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(2, mErrors.Count("Can't find = \"Bus 9\""));
    ExpectCountersAgree();
}

// A new configuration that makes no more of an object gives up the links waiting for it at once.
TEST_F(SystemBuilderTest, ANewConfigurationGivesUpTheLinksWaitingForWhatItDoesNotMake)
{
    cValueObject client("Client", 1);
    int failures = 0;
    sParameterLinkingCommand first = Link("Client", P0, "Bus 9", P0);
    mBuilder->AddLinkCommandToList(first, false);
    sParameterLinkingCommand second = Link("Bus 9", P0, "Client", P0);
    second.mFailureCallback = [&failures](sParameterLinkingCommand*) { ++failures; };
    mBuilder->AddLinkCommandToList(second, false);
    mBuilder->AddLinkCommandToList(Link("Client", P0, "Aux 1", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    ASSERT_EQ(3u, mBuilder->GetNumberOfWaitingRetries());

    mBuilder->SetMadeByConfiguration([](const char* path) { return strcmp(path, "Bus 9") != 0; });

    EXPECT_EQ(1, failures);
    EXPECT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(2u, mBuilder->GetMade());
    EXPECT_EQ(1, mErrors.Count("Link not retried: the current configuration makes no \"Bus 9\""));
    EXPECT_FALSE(mBuilder->HasLinksUnderWay());
    ExpectCountersAgree();
}

// Two parts sharing the builder each answer for their own names: an end is given up when either says
// it is not made; one part's new configuration replaces only its own check, and a withdrawn check or one
// that makes the object again lets a later link to it wait and be made.
TEST_F(SystemBuilderTest, ChecksOfTwoOwnersComposeAndEachReplacesOnlyItsOwn)
{
    int engine = 0, surface = 0;
    // The engine owns "Bus" names and makes Bus 1 only; the surface owns "Key" names and makes none.
    mBuilder->SetMadeByConfiguration(&engine, [](const char* path) {
        return strncmp(path, "Bus ", 4) != 0 || strcmp(path, "Bus 1") == 0;
    });
    mBuilder->SetMadeByConfiguration(&surface, [](const char* path) { return strncmp(path, "Key ", 4) != 0; });
    cValueObject client("Client", 3);
    const struct
    {
        const char* mTarget;
        bool mWaits;
    } cases[] = {{"Bus 2", false}, {"Key 1", false}, {"Bus 1", true}, {"Aux 1", true}};
    for (const auto& target : cases)
    {
        mBuilder->AddLinkCommandToList(Link("Client", P0, target.mTarget, P0), false);
    }
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_FALSE(mBuilder->HasLinksUnderWay());
    EXPECT_EQ(2u, mBuilder->GetNumberOfWaitingRetries());
    for (const auto& target : cases)
    {
        EXPECT_EQ(target.mWaits ? 0 : 1,
                  mErrors.Count(std::string("makes no \"") + target.mTarget + "\""))
            << target.mTarget;
    }

    // The surface's new configuration makes the keys: the engine's check still gives up Bus 2.
    mBuilder->SetMadeByConfiguration(&surface, [](const char*) { return true; });
    mBuilder->AddLinkCommandToList(Link("Client", P1, "Key 1", P0), false);
    mBuilder->AddLinkCommandToList(Link("Client", P1, "Bus 2", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(3u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(2, mErrors.Count("makes no \"Bus 2\""));

    // The engine's check withdrawn, a new link to Bus 2 waits for it and is made once it comes;
    // a new engine check that does not make Aux 1 gives up what waits for it and nothing else.
    mBuilder->SetMadeByConfiguration(&engine, nullptr);
    mBuilder->AddLinkCommandToList(Link("Client", P2, "Bus 2", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(4u, mBuilder->GetNumberOfWaitingRetries());
    mBuilder->SetMadeByConfiguration(&engine, [](const char* path) { return strcmp(path, "Aux 1") != 0; });
    EXPECT_EQ(3u, mBuilder->GetNumberOfWaitingRetries());
    cValueObject key("Key 1", 1), bus("Bus 2", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetNumberOfWaitingRetries() == 1; }, std::chrono::seconds(2)));
    EXPECT_EQ(1, client.GetNumberOfInformListItems(P1));
    EXPECT_EQ(1, client.GetNumberOfInformListItems(P2));
    EXPECT_FALSE(mBuilder->HasLinksUnderWay());
    ExpectCountersAgree();
}

// The tick looks at the waiting retries only once one is due: a command set aside behind one that has
// backed off to the longest delay is still tried after its own first delay, and made then.
TEST_F(SystemBuilderTest, ACommandSetAsideLaterButDueSoonerIsTriedOnItsOwnTime)
{
    cValueObject source("Src", 2);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "LateA", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    // Tried at about 0, 20, 60, 140, 300 and 620 ms: the next try is a second away.
    ASSERT_TRUE(TickUntil([this] { return CountFinds("LateA") >= 6; }));
    const int findsOfA = CountFinds("LateA");

    mBuilder->AddLinkCommandToList(Link("Src", P1, "LateB", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    ASSERT_EQ(2u, mBuilder->GetNumberOfWaitingRetries());
    cValueObject lateB("LateB", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetMade() == 1; }, std::chrono::milliseconds(800)));
    EXPECT_EQ(CountFinds("LateA"), findsOfA);
    EXPECT_EQ(1, source.GetNumberOfInformListItems(P1));
    EXPECT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());
    ExpectCountersAgree();
}

// Commands naming the same missing object keep their order: a removal queued after a make is not
// overtaken by it when the object comes.
TEST_F(SystemBuilderTest, CommandsWaitingForTheSameObjectKeepTheirOrderWhenItComes)
{
    cValueObject source("Src", 1);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Late", P0), false);
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Other", P0), false);
    sParameterLinkingCommand removal = Link("Src", P0, "Late", P0);
    removal.mRemove = true;
    mBuilder->AddLinkCommandToList(removal, false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(3u, mBuilder->GetNumberOfWaitingRetries());

    cValueObject late("Late", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetMade() == 2; }));
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(0, source.GetNumberOfInformListItems(P0));
    std::vector<UWORD> methods;
    for (const sReceivedMessage& link : LinkSends())
    {
        methods.push_back(link.mMethod);
    }
    EXPECT_EQ(methods, (std::vector<UWORD>{M_OBJECT_ADD_TO_INFORM_LIST, M_OBJECT_REMOVE_FROM_INFORM_LIST}));
    EXPECT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());
    ExpectCountersAgree();
}

// A command set aside that names a unit whose connection ends is given up with its callback.
TEST_F(SystemBuilderTest, EndedConnectionGivesUpTheCommandsSetAsideForItsUnit)
{
    cFakeTransport transport;
    transport.mConnections["hostA"] = kConnectionA;
    SetNetworkTransport(&transport);
    cValueObject source("Src", 1);
    int calls = 0;
    mBuilder->AddLinkCommandToList(Link("Src", P0, "Missing", P0), false);
    sParameterLinkingCommand remote = Link("hostA/Obj", P0, "Missing", P0);
    remote.mFailureCallback = [&calls](sParameterLinkingCommand*) { ++calls; };
    // Parked behind the first, since it names the same missing object.
    mBuilder->AddLinkCommandToList(remote, false);
    ASSERT_TRUE(DeliverUntilQuiet());
    ASSERT_EQ(2u, mBuilder->GetNumberOfWaitingRetries());

    gRegistryRouter->ConnectionTerminated(kConnectionA, false);
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(1, calls);
    EXPECT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(1u, mBuilder->GetMade());
    ExpectCountersAgree();
}

TEST_F(SystemBuilderTest, ChangeCrossesATwoWayLinkAndDoesNotComeBack)
{
    cValueObject a("A", 1), b("B", 1), fader("Fader", 0);
    mBuilder->AddLinkCommandToList(Link("A", P0, "B", P0), true);
    ASSERT_TRUE(DeliverUntilQuiet());

    fader.Send(kLocalConnection, a.GetHandle(), P0, QByteArray("\x12\x34", 2));
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(0x1234, a.mValues[0]);
    EXPECT_EQ(0x1234, b.mValues[0]);
    const std::vector<sReceivedMessage> atA = Parameters(a);
    ASSERT_EQ(1u, atA.size());
    EXPECT_EQ(fader.GetHandle(), atA[0].mSource);
    const std::vector<sReceivedMessage> atB = Parameters(b);
    ASSERT_EQ(1u, atB.size());
    EXPECT_EQ(a.GetHandle(), atB[0].mSource);

    // And the other way round.
    fader.Send(kLocalConnection, b.GetHandle(), P0, QByteArray("\x00\x07", 2));
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(7, a.mValues[0]);
    EXPECT_EQ(2u, Parameters(a).size());
    EXPECT_EQ(2u, Parameters(b).size());
}

TEST_F(SystemBuilderTest, AnswerWhileIdleIsReportedAndIgnored)
{
    mBuilder->FoundObject("X", kLocalConnection, 5);
    mBuilder->ObjectNotFound("X", kNoConnection, kNoHandle, false);
    EXPECT_EQ(2, mErrors.Count("ACTION_ERROR"));
    EXPECT_EQ(2, mErrors.Total());
    EXPECT_TRUE(BuilderSends().empty());
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(0u, mBuilder->GetMade());
}

TEST_F(SystemBuilderTest, RefusesAPathThatDoesNotEndWithinItsField)
{
    cValueObject destination("Dst", 1);
    mBuilder->AddLinkCommandToList(Link("Missing", P0, "Dst", P0), false);
    sParameterLinkingCommand bad = Link("Src", P0, "Dst", P0);
    memset(bad.mDestinationPath, 'x', sizeof(bad.mDestinationPath));

    EXPECT_FALSE(mBuilder->AddLinkCommandToList(bad, false));
    EXPECT_EQ(1, mErrors.Count("Link command refused"));
    EXPECT_EQ(1u, mBuilder->GetRequested());
    EXPECT_EQ(1, mBuilder->GetQueued());
    EXPECT_STREQ("Missing", mBuilder->GetHead().mSourcePath);
}

TEST_F(SystemBuilderTest, RefusesAnEmptyPathRatherThanSeekingItUntilGivenUp)
{
    cValueObject source("Src", 1);
    cValueObject destination("Dst", 1);
    mBuilder->AddLinkCommandToList(Link("Missing", P0, "Dst", P0), false);
    // A unit's prefix alone is the path of a driver whose name is empty.
    for (const sParameterLinkingCommand& empty : {Link("Src", P0, "", P0), Link("", P0, "Dst", P0),
                                                  Link("127.0.0.1/", P0, "Dst", P0), Link("Src", P0, "Surface/", P0)})
    {
        EXPECT_FALSE(mBuilder->AddLinkCommandToList(empty, true));
    }
    EXPECT_EQ(4, mErrors.Count("Link command refused: an empty path or object name"));
    EXPECT_EQ(1u, mBuilder->GetRequested());
    EXPECT_EQ(1, mBuilder->GetQueued());
    EXPECT_STREQ("Missing", mBuilder->GetHead().mSourcePath);
}

TEST_F(SystemBuilderTest, AcceptsCommandsFromManyThreadsWhileMessagesAreDelivered)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    cValueObject source("Src", 1);
    std::vector<std::unique_ptr<cValueObject>> destinations;
    for (int i = 0; i < kThreads * kEach; ++i)
    {
        destinations.emplace_back(new cValueObject(("D" + std::to_string(i)).c_str(), 1));
    }

    std::atomic<bool> stop{false};
    std::thread syscall([&stop] {
        while (!stop.load())
        {
            gRegistryRouter->SyscallPoll();
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> adders;
    for (int t = 0; t < kThreads; ++t)
    {
        adders.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i)
            {
                const std::string name = "D" + std::to_string(t * kEach + i);
                mBuilder->AddLinkCommandToList(Link("Src", P0, name.c_str(), P0), false);
            }
        });
    }
    for (std::thread& adder : adders)
    {
        adder.join();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mBuilder->GetMade() < ULONG(kThreads * kEach) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
    }
    stop.store(true);
    syscall.join();
    ASSERT_TRUE(DeliverUntilQuiet());

    EXPECT_EQ(ULONG(kThreads * kEach), mBuilder->GetRequested());
    EXPECT_EQ(ULONG(kThreads * kEach), mBuilder->GetMade());
    EXPECT_EQ(0, mBuilder->GetQueued());
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(kThreads * kEach, source.GetNumberOfInformListItems(P0));
    EXPECT_EQ(0, mErrors.Total());
}

// A failure callback may wait for a thread that is adding links (or take the poll lock, which
// ranks above the builder lock): it must run once the builder lock has been let go, on both roads
// to a given-up command.
TEST_F(SystemBuilderTest, FailureCallbacksRunOnceTheBuilderLockIsLetGo)
{
    cFakeTransport transport;
    transport.mConnections["hostA"] = kConnectionA;
    SetNetworkTransport(&transport);
    cValueObject source("Src", 1), destination("Dst", 1);
    struct sCase
    {
        const char* mName;
        const char* mSourcePath;
        bool mEndConnection;
    };
    const sCase cases[] = {
        {"end not found", "Missing", false},
        {"unit ended", "hostA/Obj", true},
    };
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        std::vector<std::thread> adders;
        std::future_status added = std::future_status::deferred;
        bool builderLockHeld = true;
        sParameterLinkingCommand failing = Link(testCase.mSourcePath, P0, "Dst", P0);
        failing.mFailureCallback = [&](sParameterLinkingCommand* command) {
            builderLockHeld = cSystemBuilder::LockHeldByThisThread();
            EXPECT_STREQ(command->mSourcePath, testCase.mSourcePath);
            auto done = std::make_shared<std::promise<void>>();
            std::future<void> addedFuture = done->get_future();
            adders.emplace_back([this, done] {
                mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);
                done->set_value();
            });
            added = addedFuture.wait_for(std::chrono::seconds(5));
        };
        mBuilder->AddLinkCommandToList(failing, false);
        ASSERT_TRUE(DeliverUntilQuiet());
        if (testCase.mEndConnection)
        {
            gRegistryRouter->ConnectionTerminated(kConnectionA, false);
        }
        ASSERT_TRUE(DeliverUntil([this] { return !mBuilder->IsBusy(); }));
        for (std::thread& adder : adders)
        {
            adder.join();
        }
        ASSERT_TRUE(DeliverUntilQuiet());
        EXPECT_FALSE(builderLockHeld);
        EXPECT_EQ(added, std::future_status::ready);
        EXPECT_EQ(adders.size(), 1u);
        ExpectCountersAgree();
    }
    EXPECT_EQ(LinkSends().size(), 2u);
}

// A teardown reaches the builder under the connection-table lock, and the syscall thread takes the
// table lock under the builder lock: only the poll lock, held first on both, keeps them apart.
TEST_F(SystemBuilderTest, BuilderLockTakenUnderTheTableLockWithoutThePollLockIsReported)
{
    class cLockedTransport : public cFakeTransport
    {
    public:
        bool TransportLockHeldByThisThread() const override { return true; }
    };
    cLockedTransport transport;
    SetNetworkTransport(&transport);
    const std::string rule =
        "Locking rule broken: a builder lock is taken under the connection-table lock without the message-poll lock";
    std::thread adder([this] { mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false); });
    adder.join();
    EXPECT_EQ(mErrors.Count(rule), 1) << mErrors.Take();

    {
        cSyscallMessagesPollLocker pollLock;
        mBuilder->AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);
    }
    EXPECT_EQ(mErrors.Count(rule), 1) << mErrors.Take();
    SetNetworkTransport(nullptr);
    mBuilder->AbortAllLinksAndExitbusy();
}

// A subclass's busy hook runs under the builder lock; one that takes the poll lock there, on a
// thread that does not hold it already, breaks the lock order and is told so.
TEST_F(SystemBuilderTest, PollLockTakenUnderTheBuilderLockIsReported)
{
    class cPollLockingBuilder : public cSystemBuilder
    {
    public:
        cPollLockingBuilder()
            : cSystemBuilder("Poll Locking Builder", 0, 40, tDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, nullptr)
        {
        }
        void EnterBusy() override
        {
            cSyscallMessagesPollLocker pollLock;
            cSystemBuilder::EnterBusy();
        }
    };
    cPollLockingBuilder builder;
    const std::string rule = "Locking rule broken: the message-poll lock is taken with a builder lock held";
    std::thread adder([&builder] { builder.AddLinkCommandToList(Link("Src", P0, "Dst", P0), false); });
    adder.join();
    EXPECT_EQ(mErrors.Count(rule), 1) << mErrors.Take();

    // Where the poll lock comes first, as on the syscall thread, taking it again is no fault.
    builder.AbortAllLinksAndExitbusy();
    {
        cSyscallMessagesPollLocker pollLock;
        builder.AddLinkCommandToList(Link("Src", P0, "Dst", P0), false);
    }
    EXPECT_EQ(mErrors.Count(rule), 1) << mErrors.Take();
    builder.AbortAllLinksAndExitbusy();
    builder.Unregister();
}

// A command waits behind the earliest command set aside before it that misses either of its ends,
// and comes back with it.
TEST_F(SystemBuilderTest, ACommandWaitsBehindTheEarliestCommandMissingEitherOfItsEnds)
{
    cValueObject a("A", 1);
    mBuilder->AddLinkCommandToList(Link("A", P0, "M1", P0), false);
    mBuilder->AddLinkCommandToList(Link("M2", P0, "A", P0), false);
    mBuilder->AddLinkCommandToList(Link("M2", P0, "M1", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(3u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(1, CountFinds("M1"));
    EXPECT_EQ(1, CountFinds("M2"));

    // The third came back with the first and now waits behind the second for its source.
    cValueObject m1("M1", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetMade() == 1; }));
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(2u, mBuilder->GetNumberOfWaitingRetries());
    EXPECT_EQ(1, a.GetNumberOfInformListItems(P0));
    cValueObject m2("M2", 1);
    ASSERT_TRUE(TickUntil([this] { return mBuilder->GetMade() == 3; }));
    EXPECT_EQ(2, m2.GetNumberOfInformListItems(P0));
    EXPECT_EQ(0u, mBuilder->GetNumberOfWaitingRetries());
    ExpectCountersAgree();
}

// When the first of two commands waiting for one object is dropped, a later command naming that
// object still waits behind the second, without a find of its own.
TEST_F(SystemBuilderTest, ACommandStillWaitsBehindTheOneLeftWhenTheFirstWaitingIsDropped)
{
    cValueObject a("A", 1), other("Other", 1);
    mBuilder->AddLinkCommandToList(Link("Other", P0, "Missing", P0), false);
    mBuilder->AddLinkCommandToList(Link("A", P0, "Missing", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    ASSERT_EQ(2u, mBuilder->GetNumberOfWaitingRetries());
    mBuilder->DropLinksNaming({"Other"});
    ASSERT_EQ(1u, mBuilder->GetNumberOfWaitingRetries());

    mSends.Clear();
    mBuilder->AddLinkCommandToList(Link("Missing", P0, "A", P0), false);
    ASSERT_TRUE(DeliverUntilQuiet());
    EXPECT_EQ(0, CountFinds("Missing"));
    EXPECT_EQ(2u, mBuilder->GetNumberOfWaitingRetries());
    ExpectCountersAgree();
}
