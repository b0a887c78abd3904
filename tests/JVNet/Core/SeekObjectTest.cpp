/*
 * Checks how a cSeekObject turns a path into a connection and handle. A find is started with
 * SeekObject or FindLocalSeekRemote, which return false when the find is accepted and true when
 * another is under way; the result comes later through FoundObject, once DeliverAll has run the
 * queued messages. The cTestSeeker subclass records deliveries, results and cache entries, while
 * the fixture's mSends records outgoing requests and cFakeTransport plays the network side. Tests
 * of remote paths install the transport first, start the find, deliver the request, then use Queue
 * to play the other unit's answer and deliver again.
 */
#include "JVNet/Core/SeekObject.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stands for "nothing" both as a connection and as a handle, so a failed find reports it twice. A
// cFakeTransport built with it acts as a network that can't reach the host.
constexpr UWORD kNone = 0xFFFF;
// Differs from 0, which marks an object on this unit, so a result can't pass for a local one.
constexpr UWORD kRemoteConnection = 3;

// A seek object's find request: the path, its NUL and the find's tag (1 for a seeker's first find).
QByteArray TaggedPathBytes(const std::string& path, UWORD tag = 1)
{
    // For "Target" and tag 1 this gives 9 bytes: six letters, the NUL and a two-byte word.
    return PathBytes(path) + Word(tag);
}

// One result, as told to FoundObject, entered in the cache or read back from it. The path is held
// as a std::string, so a record stays valid after the caller's buffer changes.
struct sFound
{
    std::string mPath;
    UWORD mConnectionId;
    UWORD mHandle;
};

// EXPECT_EQ needs this to compare whole results; all three parts must match, so a right handle on
// the wrong connection still fails.
bool operator==(const sFound& a, const sFound& b)
{
    return a.mPath == b.mPath && a.mConnectionId == b.mConnectionId && a.mHandle == b.mHandle;
}

// GoogleTest picks this up to print a readable result when a comparison fails, rather than raw
// bytes.
std::ostream& operator<<(std::ostream& out, const sFound& found)
{
    return out << "{\"" << found.mPath << "\", " << found.mConnectionId << ", " << found.mHandle << "}";
}

// A seek object that records what it is told and, optionally, writes
// deliveries into a log shared with other objects, to show their order.
class cTestSeeker : public cSeekObject
{
public:
    // A cacheSize of 0 turns caching off, which WithoutCacheEveryFindAsksTheRegistry relies on. A
    // log passed in is not owned and has to outlive the seeker, so tests declare it first.
    explicit cTestSeeker(const char* name, UWORD cacheSize = 4, std::vector<std::string>* log = nullptr)
        : cSeekObject(name, 0, false, cacheSize), mLog(log)
    {
    }
    // Several tests create a new "Seeker" in each round of a loop, so the old one has to leave the
    // registry when its round ends. The check skips a seeker that is no longer registered.
    ~cTestSeeker() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override
    {
        // Recorded before any retry, so mFound keeps the order in which the finds ended.
        mFound.push_back(sFound{path, connectionId, handle});
        if (mLog != nullptr)
        {
            mLog->push_back("found " + std::string(path));
        }
        // Only a failed find is retried. The counter drops before the new find starts, so with
        // mRetriesLeft at 1 the second failure finds 0 and the chain stops.
        if (mRetriesLeft > 0 && handle == kNone)
        {
            --mRetriesLeft;
            // Derived classes may seek again at once, handing back the path they were given.
            mRetryRefused = mRetryWithFindLocal ? FindLocalSeekRemote(path) : SeekObject(path);
        }
    }
    // Notes the call, then lets the base class do the real caching. Because this is the override
    // the base class calls too, mCached shows which answers were entered and how often, separately
    // from what the cache still holds.
    void AddObjectToCache(const char* path, UWORD connectionId, UWORD handle) override
    {
        mCached.push_back(sFound{path, connectionId, handle});
        cSeekObject::AddObjectToCache(path, connectionId, handle);
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Recorded before the base class handles the message, so answers it goes on to drop are
        // kept as well. It also puts "method 2" ahead of the "found" line that the same message
        // causes.
        mReceived.push_back(Record(message));
        if (mLog != nullptr)
        {
            mLog->push_back(std::string(GetName()) + " method " + std::to_string(message.mMethod));
        }
        cSeekObject::EntrypointMessage(message);
    }

    // Gives the find under way up, as the system builder does.
    void GiveUp() { ClearSeeking(); }

    // Asks the cache directly, without starting a find or sending anything. On a miss the path is
    // replaced by a marker that no test uses as a name, so a miss can't compare equal to an
    // expected entry.
    sFound Cached(const char* path)
    {
        sFound found{path, kNone, kNone};
        if (!TryCacheFind(path, found.mConnectionId, found.mHandle))
        {
            found.mPath = "(not cached)";
        }
        return found;
    }

    std::vector<sFound> mFound;
    std::vector<sFound> mCached;
    // Holds each message delivered to the seeker, including replies that led to no FoundObject
    // call.
    std::vector<sReceivedMessage> mReceived;
    // Failed finds that FoundObject may still answer with a new find; 0 leaves failures alone.
    int mRetriesLeft = 0;
    bool mRetryWithFindLocal = false;
    // Result of the last retry: true means the seeker still counted as busy when FoundObject was
    // called.
    bool mRetryRefused = false;

private:
    // May be null, in which case nothing is logged. Not owned.
    std::vector<std::string>* mLog;
};

// A recorder that also writes its deliveries into a shared log.
class cLoggingRecorder : public cRecordingObject
{
public:
    cLoggingRecorder(const char* name, std::vector<std::string>& log) : cRecordingObject(name), mLog(log)
    {
        mPassToBase = false;
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Uses the same wording as cTestSeeker, so entries from both objects can be compared as
        // one sequence.
        mLog.push_back(std::string(GetName()) + " method " + std::to_string(message.mMethod));
        cRecordingObject::EntrypointMessage(message);
    }

private:
    // A reference, so the log has to be declared before the recorder and destroyed after it.
    std::vector<std::string>& mLog;
};

// Stands in for the connection table: one answer for every host, and a record
// of what would have gone out.
class cFakeTransport : public cNetworkTransport
{
public:
    explicit cFakeTransport(UWORD connectionId) : mConnectionId(connectionId) {}

    // Both ways of sending end up in mSent, in call order; a test therefore sees what was sent but
    // not by which of the two.
    void SendNetworkMessage(const cJVNetMessage& message) override { mSent.push_back(Record(message)); }
    void SendNetworkDatagramMessage(const cJVNetMessage& message) override { mSent.push_back(Record(message)); }
    UWORD NetworkFindConnection(const char* hostName) override
    {
        // The name is kept as a std::string copy. The list shows both which host was asked for and
        // how many times.
        mHosts.push_back(hostName);
        return mConnectionId;
    }

    UWORD mConnectionId;
    std::vector<std::string> mHosts;
    std::vector<sReceivedMessage> mSent;
};

// Ties the send recorder to the registry set up by the base fixture. Setup runs base first and
// teardown base last, so the recorder is attached only while the base fixture is in place.
class SeekObjectTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSyscallSendMessageCallback(&mSends);
    }
    void TearDown() override
    {
        SetSyscallSendMessageCallback(nullptr);
        // Transports are locals of the test bodies, so the global pointer has to be cleared before
        // another test runs.
        SetNetworkTransport(nullptr);
        cRegistryFixture::TearDown();
    }

    // Queues a message straight into the buffer, as if sent earlier.
    static void Queue(UWORD connectionId, UWORD destination, UWORD method, const QByteArray& data = QByteArray())
    {
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(connectionId, 0, destination, method, data));
    }

    // The finds the registry was asked for, oldest first.
    std::vector<std::string> FindRequests() const
    {
        // Covers what mSends has gathered since the test began or since mSent was last cleared,
        // whichever seeker sent it. Finds answered from the cache or directly by
        // FindLocalSeekRemote don't appear.
        std::vector<std::string> paths;
        for (const sReceivedMessage& sent : mSends.mSent)
        {
            if (sent.mMethod == M_REG_FIND_OBJECT)
            {
                // The data is read as a C string, so it ends at the NUL and the tag behind it is
                // left out.
                paths.push_back(sent.mData.constData());
            }
        }
        return paths;
    }

    cSendRecorder mSends;
};
} // namespace

TEST_F(SeekObjectTest, LocalFindIsAnsweredLaterWithConnectionZeroAndTheHandle)
{
    cRecordingObject target("Target");
    cTestSeeker seeker("Seeker");

    EXPECT_FALSE(seeker.SeekObject("Target"));
    EXPECT_TRUE(seeker.IsSeeking());
    EXPECT_TRUE(seeker.mFound.empty()) << "answered during the call";

    // The request: from the seeker to the registry, the path and a NUL.
    ASSERT_EQ(mSends.mSent.size(), 1u);
    const sReceivedMessage& request = mSends.mSent[0];
    EXPECT_EQ(request.mMethod, M_REG_FIND_OBJECT);
    EXPECT_EQ(request.mConnectionId, 0);
    EXPECT_EQ(request.mDestination, 0);
    EXPECT_EQ(request.mSource, seeker.GetHandle());
    EXPECT_EQ(request.mData, TaggedPathBytes("Target"));

    // Covers both steps: the registry handles the request, then its reply reaches the seeker.
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{"Target", 0, target.GetHandle()}));
    EXPECT_FALSE(seeker.IsSeeking());
}

TEST_F(SeekObjectTest, UnknownNameEndsInNoConnectionAndNoHandle)
{
    cTestSeeker seeker("Seeker");
    EXPECT_FALSE(seeker.SeekObject("Nobody"));
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 1u);
    // A failure is reported through FoundObject like a success. The connection is kNone rather
    // than 0, which keeps it apart from a local result.
    EXPECT_EQ(seeker.mFound[0], (sFound{"Nobody", kNone, kNone}));
    // Failures are not cached, so a name registered later can still be found.
    EXPECT_TRUE(seeker.mCached.empty());
    EXPECT_FALSE(seeker.IsSeeking());
}

TEST_F(SeekObjectTest, SeekWhileSeekingIsRefusedAndSendsNothing)
{
    cRecordingObject first("First");
    cRecordingObject second("Second");
    cTestSeeker seeker("Seeker");

    EXPECT_FALSE(seeker.SeekObject("First"));
    // Taken after the first request is queued; the two refused calls must leave this count as it
    // is.
    const ULONG queued = gRegistryRouter->GetNumberOfMessagesInBuffer();
    EXPECT_TRUE(seeker.SeekObject("Second"));
    EXPECT_TRUE(seeker.FindLocalSeekRemote("Second"));
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), queued);
    EXPECT_EQ(FindRequests(), std::vector<std::string>{"First"});
    // A refused call must not overwrite the path either, or the pending answer would be reported
    // under the wrong name.
    EXPECT_STREQ(seeker.GetSeekPath(), "First");

    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{"First", 0, first.GetHandle()}));

    // Idle again, a new find goes ahead.
    EXPECT_FALSE(seeker.SeekObject("Second"));
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 2u);
    EXPECT_EQ(seeker.mFound[1], (sFound{"Second", 0, second.GetHandle()}));
}

TEST_F(SeekObjectTest, RegistryAnswerIsCachedAndCachedAnswerIsNotCachedAgain)
{
    cRecordingObject target("Target");
    cTestSeeker seeker("Seeker");

    seeker.SeekObject("Target");
    DeliverAll();
    ASSERT_EQ(seeker.mReceived.size(), 1u);
    EXPECT_EQ(seeker.mReceived[0].mData, Word(target.GetHandle()) + Word(1))
        << "a registry answer carries the handle and the find's tag";
    ASSERT_EQ(seeker.mCached.size(), 1u);
    EXPECT_EQ(seeker.mCached[0], (sFound{"Target", 0, target.GetHandle()}));
    EXPECT_EQ(seeker.Cached("Target"), (sFound{"Target", 0, target.GetHandle()}));

    // The second find is answered from the cache: no request, and the answer still comes later.
    EXPECT_FALSE(seeker.SeekObject("Target"));
    EXPECT_TRUE(seeker.IsSeeking());
    EXPECT_EQ(seeker.mFound.size(), 1u) << "answered during the call";
    EXPECT_EQ(FindRequests().size(), 1u);
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 1u);

    DeliverAll();
    ASSERT_EQ(seeker.mReceived.size(), 2u);
    const sReceivedMessage& answer = seeker.mReceived[1];
    EXPECT_EQ(answer.mMethod, M_REPLY_OK);
    EXPECT_EQ(answer.mConnectionId, 0);
    EXPECT_EQ(answer.mSource, 0);
    EXPECT_EQ(answer.mDestination, seeker.GetHandle());
    // The length tells the kinds of answer apart. The registry's reply above has four bytes,
    // handle and tag word; the seeker's own answer has three, starting with the handle, and is
    // therefore not entered in the cache again.
    ASSERT_EQ(answer.mData.size(), 3);
    EXPECT_EQ(answer.mData.left(2), Word(target.GetHandle()));
    ASSERT_EQ(seeker.mFound.size(), 2u);
    EXPECT_EQ(seeker.mFound[1], (sFound{"Target", 0, target.GetHandle()}));
    EXPECT_EQ(seeker.mCached.size(), 1u) << "a cached answer was entered again";
}

TEST_F(SeekObjectTest, WithoutCacheEveryFindAsksTheRegistry)
{
    cRecordingObject target("Target");
    cTestSeeker seeker("Seeker", 0);
    // The second round would send no request if the first answer had been kept.
    for (int round = 0; round < 2; ++round)
    {
        seeker.SeekObject("Target");
        DeliverAll();
    }
    EXPECT_EQ(FindRequests(), (std::vector<std::string>{"Target", "Target"}));
    ASSERT_EQ(seeker.mFound.size(), 2u);
    EXPECT_EQ(seeker.mFound[1], (sFound{"Target", 0, target.GetHandle()}));
    EXPECT_EQ(seeker.Cached("Target").mPath, "(not cached)");
}

TEST_F(SeekObjectTest, CacheOfTwoKeepsTheLastTwoFinds)
{
    cRecordingObject a("A");
    cRecordingObject b("B");
    cRecordingObject c("C");
    cTestSeeker seeker("Seeker", 2);
    // With room for two, A and B fill the cache and C pushes out A, the oldest.
    for (const char* path : {"A", "B", "C"})
    {
        seeker.SeekObject(path);
        DeliverAll();
    }
    EXPECT_EQ(seeker.Cached("A").mPath, "(not cached)");
    EXPECT_EQ(seeker.Cached("B"), (sFound{"B", 0, b.GetHandle()}));
    EXPECT_EQ(seeker.Cached("C"), (sFound{"C", 0, c.GetHandle()}));

    // A is therefore asked of the registry again.
    seeker.SeekObject("A");
    DeliverAll();
    EXPECT_EQ(FindRequests(), (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(SeekObjectTest, ClearingByConnectionEmptiesOnlyThatConnectionsEntries)
{
    // Each case names the way of clearing and which of the three entries should be left. 0xFFFF
    // matches no single connection here but clears them all, the local entries under connection 0
    // included.
    struct sCase
    {
        const char* mLabel;
        bool mThroughRegistry; // a connection ending rather than a direct clear
        UWORD mConnectionId;
        bool mLocalSurvives;
        bool mOverThreeSurvives;
        bool mOverFiveSurvives;
    };
    const sCase cases[] = {
        {"ClearConnectionThree", false, 3, true, false, true},
        {"ClearEverything", false, 0xFFFF, false, false, false},
        {"ConnectionThreeEnds", true, 3, true, false, true},
    };
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mLabel);
        cTestSeeker seeker("Seeker");
        // Entries are placed directly, so no such objects need to exist. The distinct handles 11,
        // 12 and 13 show which entry a lookup returned.
        seeker.AddObjectToCache("Local", 0, 11);
        seeker.AddObjectToCache("Desk/Mixer", 3, 12);
        seeker.AddObjectToCache("Rack/Mixer", 5, 13);
        if (testCase.mThroughRegistry)
        {
            // Goes through the router rather than the seeker, showing that the end of a connection
            // reaches the caches of registered seekers.
            gRegistryRouter->ConnectionTerminated(testCase.mConnectionId, false);
        }
        else
        {
            seeker.ClearObjectCache(testCase.mConnectionId);
        }
        // Comparing the match with the expected flag covers both outcomes in one line: an entry
        // that should survive has to be there, and one that should not has to be gone.
        EXPECT_EQ(seeker.Cached("Local").mHandle == 11, testCase.mLocalSurvives);
        EXPECT_EQ(seeker.Cached("Desk/Mixer").mHandle == 12, testCase.mOverThreeSurvives);
        EXPECT_EQ(seeker.Cached("Rack/Mixer").mHandle == 13, testCase.mOverFiveSurvives);
    }
}

TEST_F(SeekObjectTest, UnreachableHostEndsInNoConnectionAndNoHandle)
{
    cFakeTransport refusingTransport(kNone);
    // The casts give both list elements the same type; a bare nullptr beside a cFakeTransport
    // pointer would not let the list's type be deduced.
    for (cNetworkTransport* transport : {static_cast<cNetworkTransport*>(nullptr),
                                         static_cast<cNetworkTransport*>(&refusingTransport)})
    {
        SCOPED_TRACE(transport == nullptr ? "no transport" : "transport finds no connection");
        SetNetworkTransport(transport);
        cTestSeeker seeker("Seeker");
        EXPECT_FALSE(seeker.SeekObject("Desk/Mixer"));
        DeliverAll();
        ASSERT_EQ(seeker.mFound.size(), 1u);
        EXPECT_EQ(seeker.mFound[0], (sFound{"Desk/Mixer", kNone, kNone}));
        EXPECT_TRUE(seeker.mCached.empty());
        EXPECT_FALSE(seeker.IsSeeking());
    }
    // One entry, not two: the first round ran without a transport, so only the second asked for
    // the host.
    EXPECT_EQ(refusingTransport.mHosts, std::vector<std::string>{"Desk"});
    EXPECT_TRUE(refusingTransport.mSent.empty());
}

TEST_F(SeekObjectTest, RemoteFindGoesOutOnTheConnectionAndIsCachedUnderIt)
{
    cFakeTransport transport(kRemoteConnection);
    SetNetworkTransport(&transport);
    cTestSeeker seeker("Seeker");
    constexpr UWORD kRemoteHandle = 0x1234;

    seeker.SeekObject("Desk/Mixer");
    DeliverAll();
    EXPECT_EQ(transport.mHosts, std::vector<std::string>{"Desk"});
    ASSERT_EQ(transport.mSent.size(), 1u);
    const sReceivedMessage& forwarded = transport.mSent[0];
    // The registry picks the connection from the host part and forwards the rest. The source stays
    // the seeker's handle, which is how the remote answer finds its way back to the seeker.
    EXPECT_EQ(forwarded.mConnectionId, kRemoteConnection);
    EXPECT_EQ(forwarded.mMethod, M_REG_FIND_OBJECT);
    EXPECT_EQ(forwarded.mDestination, 0);
    EXPECT_EQ(forwarded.mSource, seeker.GetHandle());
    EXPECT_EQ(forwarded.mData, TaggedPathBytes("Mixer"));
    EXPECT_TRUE(seeker.mFound.empty());
    EXPECT_TRUE(seeker.IsSeeking());

    // The other unit's registry answers over the connection.
    Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_OK, Word(kRemoteHandle));
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{"Desk/Mixer", kRemoteConnection, kRemoteHandle}));
    // Cached under the full path with its host, not under the forwarded "Mixer", and with
    // connection 3, so that ending this connection can remove it.
    EXPECT_EQ(seeker.Cached("Desk/Mixer"), (sFound{"Desk/Mixer", kRemoteConnection, kRemoteHandle}));

    // Found again from the cache: the answer is queued here, not sent over the connection.
    EXPECT_FALSE(seeker.SeekObject("Desk/Mixer"));
    DeliverAll();
    EXPECT_EQ(transport.mSent.size(), 1u);
    ASSERT_EQ(seeker.mFound.size(), 2u);
    EXPECT_EQ(seeker.mFound[1], (sFound{"Desk/Mixer", kRemoteConnection, kRemoteHandle}));
    EXPECT_EQ(seeker.mReceived.back().mData.size(), 3);
    EXPECT_EQ(seeker.mCached.size(), 1u);

    // The connection ends: the entry goes, and the next find asks again.
    gRegistryRouter->ConnectionTerminated(kRemoteConnection, false);
    EXPECT_EQ(seeker.Cached("Desk/Mixer").mPath, "(not cached)");
    seeker.SeekObject("Desk/Mixer");
    DeliverAll();
    EXPECT_EQ(transport.mSent.size(), 2u);
}

TEST_F(SeekObjectTest, FindLocalSeekRemoteAnswersARegisteredNameBeforeEverythingQueued)
{
    std::vector<std::string> log;
    cLoggingRecorder recorder("Recorder", log);
    cRecordingObject target("Target");
    cTestSeeker seeker("Seeker", 4, &log);

    // The recorder's messages before and after the stale failure act as markers: they show where
    // the seeker's answer lands in the queue.
    Queue(0, recorder.GetHandle(), 0x100);
    // A stale failure already waiting for the seeker must not end the new find.
    Queue(0, seeker.GetHandle(), M_REPLY_FAIL);
    Queue(0, recorder.GetHandle(), 0x101);

    EXPECT_FALSE(seeker.FindLocalSeekRemote("Target"));
    EXPECT_TRUE(seeker.mFound.empty()) << "answered during the call";
    EXPECT_TRUE(FindRequests().empty()) << "a local name was asked of the registry";
    DeliverAll();

    // Method 2 is the direct answer, which overtakes the three messages queued earlier. Method 3
    // is the stale failure; by then the find has ended, so no second "found" follows. 256 and 257
    // are 0x100 and 0x101.
    EXPECT_EQ(log, (std::vector<std::string>{"Seeker method 2", "found Target", "Recorder method 256",
                                             "Seeker method 3", "Recorder method 257"}));
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{"Target", 0, target.GetHandle()}));
    ASSERT_FALSE(seeker.mReceived.empty());
    EXPECT_EQ(seeker.mReceived[0].mData.size(), 3) << "a direct answer is not a registry answer";
    // The direct answer is three bytes long, like one from the cache, and is not entered there.
    EXPECT_TRUE(seeker.mCached.empty());
}

TEST_F(SeekObjectTest, FindLocalSeekRemoteOfAnUnregisteredNameAsksTheRegistryInTurn)
{
    std::vector<std::string> log;
    cLoggingRecorder recorder("Recorder", log);
    cTestSeeker seeker("Seeker", 4, &log);

    Queue(0, recorder.GetHandle(), 0x100);
    Queue(0, recorder.GetHandle(), 0x101);
    EXPECT_FALSE(seeker.FindLocalSeekRemote("Nobody"));
    EXPECT_EQ(FindRequests(), std::vector<std::string>{"Nobody"});
    DeliverAll();

    // Nothing is overtaken here: the request waits behind both recorder messages, and the failure
    // comes after them.
    EXPECT_EQ(log, (std::vector<std::string>{"Recorder method 256", "Recorder method 257", "Seeker method 3",
                                             "found Nobody"}));
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{"Nobody", kNone, kNone}));
}

TEST_F(SeekObjectTest, FindLocalSeekRemoteOfAHostPathGoesThroughTheRegistry)
{
    // Bears the name that follows the host. If the host were ignored, this object would be found
    // and the path wrongly answered locally.
    cRecordingObject local("Mixer");
    cFakeTransport transport(kRemoteConnection);
    SetNetworkTransport(&transport);
    cTestSeeker seeker("Seeker");

    EXPECT_FALSE(seeker.FindLocalSeekRemote("Desk/Mixer"));
    DeliverAll();
    EXPECT_TRUE(seeker.mFound.empty()) << "a host path was answered locally";
    ASSERT_EQ(transport.mSent.size(), 1u);
    EXPECT_EQ(transport.mSent[0].mData, TaggedPathBytes("Mixer"));
}

TEST_F(SeekObjectTest, ReplyWhileIdleIsDropped)
{
    cRecordingObject target("Target");
    cTestSeeker seeker("Seeker");

    // Late answers with nothing sought.
    Queue(0, seeker.GetHandle(), M_REPLY_OK, Word(7));
    Queue(0, seeker.GetHandle(), M_REPLY_FAIL);
    DeliverAll();
    EXPECT_TRUE(seeker.mFound.empty());
    EXPECT_TRUE(seeker.mCached.empty());

    // A duplicate answer after a find has ended.
    seeker.SeekObject("Target");
    DeliverAll();
    Queue(0, seeker.GetHandle(), M_REPLY_OK, Word(7));
    Queue(0, seeker.GetHandle(), M_REPLY_FAIL);
    DeliverAll();
    // Handle 7 from the late reply must show up neither as a second result nor as a new cache
    // entry.
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{"Target", 0, target.GetHandle()}));
    EXPECT_EQ(seeker.mCached.size(), 1u);
    EXPECT_FALSE(seeker.IsSeeking());
}

// Each find carries its own tag: what answers a find given up, from the
// registry, the cache or another unit that echoes the tag, is dropped and the
// find under way waits for its own answer. A unit that does not echo the tag
// is answered as before.
TEST_F(SeekObjectTest, AnswersToAGivenUpFindAreDroppedByTheirTag)
{
    cFakeTransport transport(kRemoteConnection);
    SetNetworkTransport(&transport);
    cTestSeeker seeker("Seeker");

    seeker.SeekObject("Desk/Mixer");
    // Delivering before the give-up makes sure the first request has already gone out, so its
    // answer can still arrive during the second find.
    DeliverAll();
    seeker.GiveUp();
    seeker.SeekObject("Desk/Other");
    DeliverAll();
    ASSERT_EQ(transport.mSent.size(), 2u);
    EXPECT_EQ(transport.mSent[0].mData, TaggedPathBytes("Mixer", 1));
    EXPECT_EQ(transport.mSent[1].mData, TaggedPathBytes("Other", 2));

    // Both replies carry tag 1 while the find under way has tag 2. The success has the tag behind
    // the handle; the failure has no handle, so the tag is all its data.
    Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_OK, Word(0x1111) + Word(1));
    Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_FAIL, Word(1));
    DeliverAll();
    EXPECT_TRUE(seeker.mFound.empty());
    EXPECT_TRUE(seeker.IsSeeking());
    Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_OK, Word(0x2222) + Word(2));
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{"Desk/Other", kRemoteConnection, 0x2222}));
    EXPECT_EQ(seeker.Cached("Desk/Other"), (sFound{"Desk/Other", kRemoteConnection, 0x2222}));

    // A unit that answers with the handle alone.
    seeker.SeekObject("Desk/Third");
    DeliverAll();
    // This is the third find, but the reply is only two bytes long and has no tag to compare, so
    // it is accepted.
    Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_OK, Word(0x3333));
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 2u);
    EXPECT_EQ(seeker.mFound[1], (sFound{"Desk/Third", kRemoteConnection, 0x3333}));
    EXPECT_EQ(seeker.Cached("Desk/Third"), (sFound{"Desk/Third", kRemoteConnection, 0x3333}));

    // The cache's own answer, queued before the give-up.
    seeker.SeekObject("Desk/Other");
    seeker.GiveUp();
    seeker.SeekObject("Desk/Mixer");
    DeliverAll();
    EXPECT_EQ(seeker.mFound.size(), 2u);
    // Four sends for five finds: Mixer, Other, Third and Mixer again. The last has tag 5, because
    // the cached find was counted.
    ASSERT_EQ(transport.mSent.size(), 4u);
    EXPECT_EQ(transport.mSent[3].mData, TaggedPathBytes("Mixer", 5));
    Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_OK, Word(0x1111) + Word(5));
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 3u);
    EXPECT_EQ(seeker.mFound[2], (sFound{"Desk/Mixer", kRemoteConnection, 0x1111}));

    // This unit's registry gives the tag back with a failure too.
    seeker.SeekObject("Nobody");
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 4u);
    EXPECT_EQ(seeker.mFound[3], (sFound{"Nobody", kNone, kNone}));
    EXPECT_EQ(seeker.mReceived.back().mMethod, M_REPLY_FAIL);
    // The sixth find, so tag 6; a failure's data is the tag alone.
    EXPECT_EQ(seeker.mReceived.back().mData, Word(6));
    SetNetworkTransport(nullptr);
}

TEST_F(SeekObjectTest, ShortFoundAnswerIsTracedAndEndsTheFindAsFailed)
{
    // A handle takes two bytes, so lengths 0 and 1 are the ones too short to hold it.
    for (int length = 0; length < 2; ++length)
    {
        SCOPED_TRACE(testing::Message() << length << " data bytes");
        cTestSeeker seeker("Seeker");
        cFakeTransport transport(kRemoteConnection);
        SetNetworkTransport(&transport);
        seeker.SeekObject("Desk/Mixer");
        DeliverAll();
        ASSERT_TRUE(seeker.IsSeeking());

        Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_OK, QByteArray(length, '\x01'));
        // Capture starts after the request has been delivered, so the output checked belongs to
        // the short answer.
        testing::internal::CaptureStdout();
        DeliverAll();
        const std::string output = testing::internal::GetCapturedStdout();
        // Done before the assertions, since a failing ASSERT returns at once. The transport is
        // declared after the seeker and so is destroyed first; the global pointer must not outlast
        // it.
        SetNetworkTransport(nullptr);

        EXPECT_NE(output.find("Short find answer"), std::string::npos) << output;
        ASSERT_EQ(seeker.mFound.size(), 1u);
        EXPECT_EQ(seeker.mFound[0], (sFound{"Desk/Mixer", kNone, kNone}));
        EXPECT_TRUE(seeker.mCached.empty());
        EXPECT_FALSE(seeker.IsSeeking());
    }
}

TEST_F(SeekObjectTest, RetryFromFoundObjectWithTheGivenPathSeeksAgain)
{
    for (bool findLocal : {false, true})
    {
        SCOPED_TRACE(findLocal ? "FindLocalSeekRemote" : "SeekObject");
        // Both rounds share the fixture's recorder; without clearing, the second would also count
        // the first round's two requests.
        mSends.mSent.clear();
        cTestSeeker seeker("Seeker");
        seeker.mRetriesLeft = 1;
        seeker.mRetryWithFindLocal = findLocal;
        seeker.SeekObject("Nobody");
        // One call runs the whole chain: the first failure starts the retry from inside
        // FoundObject, and the retry's own request and failure are delivered as well.
        DeliverAll();
        // The seeker has to be idle again before it calls FoundObject, or the retry would be
        // refused.
        EXPECT_FALSE(seeker.mRetryRefused);
        EXPECT_EQ(FindRequests(), (std::vector<std::string>{"Nobody", "Nobody"}));
        ASSERT_EQ(seeker.mFound.size(), 2u);
        EXPECT_EQ(seeker.mFound[1], (sFound{"Nobody", kNone, kNone}));
    }
}

TEST_F(SeekObjectTest, PathOfMaximumLengthIsKeptWhole)
{
    cFakeTransport transport(kRemoteConnection);
    SetNetworkTransport(&transport);
    cTestSeeker seeker("Seeker");
    // "Desk/" takes 5 characters, so 122 more make 127, the longest path kept uncut.
    const std::string name(122, 'n');
    const std::string path = "Desk/" + name;
    ASSERT_EQ(path.size(), 127u);

    seeker.SeekObject(path.c_str());
    DeliverAll();
    ASSERT_EQ(transport.mSent.size(), 1u);
    // Only the 122-character name goes out; the result and the cache entry below still have all
    // 127 characters.
    EXPECT_EQ(transport.mSent[0].mData, TaggedPathBytes(name));
    Queue(kRemoteConnection, seeker.GetHandle(), M_REPLY_OK, Word(5));
    DeliverAll();
    ASSERT_EQ(seeker.mFound.size(), 1u);
    EXPECT_EQ(seeker.mFound[0], (sFound{path, kRemoteConnection, 5}));
    EXPECT_EQ(seeker.Cached(path.c_str()), (sFound{path, kRemoteConnection, 5}));
}

TEST_F(SeekObjectTest, OverlongPathIsCutToMaximumLength)
{
    struct sCase
    {
        const char* mLabel;
        bool mFindLocalSeekRemote;
        std::string mPath;
    };
    // The two entry points and both kinds of path are covered, since each has to apply the same
    // limit.
    const sCase cases[] = {
        {"SeekObject, local name", false, std::string(300, 'l')},
        {"FindLocalSeekRemote, local name", true, std::string(300, 'l')},
        {"SeekObject, host path", false, "Desk/" + std::string(300, 'r')},
    };
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mLabel);
        cTestSeeker seeker("Seeker");
        if (testCase.mFindLocalSeekRemote)
        {
            EXPECT_FALSE(seeker.FindLocalSeekRemote(testCase.mPath.c_str()));
        }
        else
        {
            EXPECT_FALSE(seeker.SeekObject(testCase.mPath.c_str()));
        }
        // The limit counts the host too: the host path keeps "Desk/" and 122 of its 300 letters,
        // the local names keep 127.
        const std::string cut = testCase.mPath.substr(0, 127);
        EXPECT_EQ(std::string(seeker.GetSeekPath()), cut);
        ASSERT_FALSE(FindRequests().empty());
        // The requests of earlier rounds are still in the recorder, so the newest one is checked.
        EXPECT_EQ(FindRequests().back(), cut);
        DeliverAll();
        ASSERT_EQ(seeker.mFound.size(), 1u);
        // No object has the cut name and no transport is set, so each find fails; the path
        // reported is the cut one, not the one passed in.
        EXPECT_EQ(seeker.mFound[0], (sFound{cut, kNone, kNone}));
    }
}
