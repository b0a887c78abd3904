// The library client against a scripted library file manager and scripted engine objects, for what
// the real ones never do: answer late or not at all, answer for another object, lose their
// connection, send messages shorter than they claim. Links by the real system builder, deliveries
// and ticks by the syscall thread, change notices heard on the test's GUI thread.
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Common/TouchScreen/UIManagers/ScriptedPeer.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <mutex>
#include <vector>

using namespace nLibrary;
using nSyscallTest::cRecordLog;
using nSyscallTest::sRecord;
// Drives a library client through its failure paths by playing both of its partners by hand: a
// scripted server that records requests, and engine objects that record what they are asked and
// keep silent. Tests call the client directly, wait until a log shows the request, then post the
// reply, refusal or tick themselves, so they decide when and from whom an answer comes. Helpers
// build the expected and the broken messages byte by byte. Both logs grow through a whole test, so
// positions and counts are totals since the start. Client changes reach the server on a tick, and
// change notices reach the test through its event loop, so checks have to flush, tick or wait
// first.
typedef cLibraryManagerClient tClient;
typedef std::vector<UBYTE> tBytes;

namespace
{
// An engine object that records what it is asked and answers only when the test says so.
class cStatusObject : public cNetObject
{
public:
    // The log comes in as a shared pointer, so two objects can write to one log and the test can
    // still read it after they are gone.
    cStatusObject(const char* name, std::shared_ptr<cRecordLog> log) : cNetObject(name, 0), mLog(std::move(log)) {}
    // Unregisters in this destructor and not later: once its body ends, mLog and the override
    // below are gone, and a message delivered then would find neither.
    ~cStatusObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Status requests (11, or 21 for an RTA library) and recalls (10, or 20) stop here without
        // a reply, which leaves the client waiting until a test posts one. Other methods take the
        // normal path through the base class.
        if (message.mMethod == 10 || message.mMethod == 11 || message.mMethod == 20 || message.mMethod == 21)
        {
            const UBYTE* data = message.GetDataBuffer();
            // The bytes are copied, because the record is read long after the message has been
            // handled.
            mLog->Add(sRecord{sRecord::MESSAGE, GetName(), message.mMethod,
                              std::vector<UBYTE>(data, data + message.GetLength()), QThread::currentThread()});
            return;
        }
        cNetObject::EntrypointMessage(message);
    }

private:
    std::shared_ptr<cRecordLog> mLog;
};

// A name as the messages carry it: a fixed field padded with zeros. With the default 19 bytes, up
// to 18 characters leave a closing NUL; a longer text is cut at the field's end and leaves none.
tBytes Name(const char* name, size_t field = 19)
{
    tBytes bytes(field, 0);
    for (size_t i = 0; name[i] != 0 && i < field; ++i)
    {
        bytes[i] = UBYTE(name[i]);
    }
    return bytes;
}

// The 21 bytes that name a library: bytes 0 to 18 hold the name, byte 19 the location, byte 20 the
// type. The tests use location 1 for local and 2 for USB.
tBytes Key(const char* name, UBYTE location, UBYTE type)
{
    tBytes bytes = Name(name);
    bytes.push_back(location);
    bytes.push_back(type);
    return bytes;
}

// Takes the left side by value and appends to that copy, so sums can be chained and the operands
// stay as they were.
tBytes operator+(tBytes a, const tBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A gate library message: two objects of the given bytes.
tBytes GateLibrary(const char* name, UBYTE location, const tBytes& gate, const tBytes& sideChain)
{
    // The 2 is the object count, which the client compares with the number of objects the type
    // has.
    tBytes bytes = Key(name, location, TYPE_GATE) + tBytes{2};
    for (const tBytes* object : {&gate, &sideChain})
    {
        // The length goes high byte first: 300 bytes would be 0x01, 0x2C. Together with the key
        // and the count, a gate library with one byte per object takes 21 + 1 + 3 + 3 = 28 bytes.
        bytes.push_back(UBYTE(object->size() >> 8));
        bytes.push_back(UBYTE(object->size() & 0xFF));
        bytes = bytes + *object;
    }
    return bytes;
}

// Holds one client linked to the scripted server, and two silent objects. The client is called
// from the test's own thread, while what is posted to it arrives on the syscall thread, so a test
// has to flush or wait before it checks the effect of a message.
class cLibraryClientFaultsTest : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        // The builder is set before the client exists, as it is what finds the client's server and
        // the objects named in its commands.
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        // Registered under the name the client looks for, which is why SetUp can expect the
        // client's server handle to be this peer's.
        mServer = std::make_unique<cScriptedPeer>(tClient::kServerName, tClient::kNumberOfParameters, mServerLog);
        mGate = std::make_unique<cStatusObject>("Slow Gate", mObjectLog);
        mSideChain = std::make_unique<cStatusObject>("Slow Side Chain", mObjectLog);
        mClient = std::make_unique<tClient>(tClient::kEditorLocalName, true, nullptr);
    }
    // Reverse order of creation: the clients go before the objects and the server they talk to.
    // mSecond is empty in tests that made no second client, and resetting it then does nothing.
    void DestroyNetObjects() override
    {
        mSecond.reset();
        mClient.reset();
        mSideChain.reset();
        mGate.reset();
        mServer.reset();
    }
    void SetUp() override
    {
        cTracedSyscallThreadFixture::SetUp();
        // Both conditions are read under one lock, so no delivery can change the builder between
        // them. Idle alone would not do, since a find may still be queued.
        ASSERT_TRUE(nSyscallTest::SpinUntil([] {
            cSyscallMessagesPollLocker pollLock;
            return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
        }));
        // Lets what the last find posted arrive before the handle is compared.
        ASSERT_TRUE(Flush());
        ASSERT_EQ(mClient->GetServerHandle(), mServer->GetHandle());
    }

    // Delivers one message as if the given source had sent it, which is how a test answers for an
    // object, rightly or wrongly. The flush waits for the delivery, and the event loop then runs
    // so that notices queued for this thread are heard. A failed ASSERT in here ends this helper,
    // not the test that called it.
    void Post(tClient& to, UWORD method, const tBytes& data, UWORD source, UWORD connectionId = kLocalConnection)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(to.GetHandle(), method, data);
        message.mConnectionId = connectionId;
        message.mSource = source;
        gRegistryRouter->PostLocalMessage(message);
        ASSERT_TRUE(Flush());
        QCoreApplication::processEvents();
    }
    void FromServer(UWORD method, const tBytes& data) { Post(*mClient, method, data, mServer->GetHandle()); }
    // Posts the ticks in one go and flushes once after them. Unlike Post it does not run the event
    // loop itself, so a notice caused by a tick has to be waited for.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            cJVNetMessage tick = nSyscallTest::MakeMessage(kRegistryHandle, M_REG_TICK);
            gRegistryRouter->PostLocalMessage(tick);
        }
        ASSERT_TRUE(Flush());
    }
    // What the object was asked so far, in order.
    std::vector<sRecord> Asked(const std::string& object) const
    {
        std::vector<sRecord> asked;
        for (const sRecord& record : mObjectLog->Snapshot())
        {
            if (record.mObject == object)
            {
                asked.push_back(record);
            }
        }
        return asked;
    }
    // The count is the total since the start of the test, status requests and recalls together,
    // and having more also passes. After one earlier request, waiting for the next therefore takes
    // 2.
    bool WaitAsked(const std::string& object, size_t count)
    {
        return mObjectLog->WaitUntil([&](const std::vector<sRecord>& records) {
            return size_t(std::count_if(records.begin(), records.end(),
                                        [&](const sRecord& r) { return r.mObject == object; })) >= count;
        });
    }
    // What the server got after its first "from" records. Callers note the log's size before they
    // act and pass it here; a number past the end is limited to the size and gives an empty list.
    std::vector<sRecord> ServerHeard(size_t from) const
    {
        std::vector<sRecord> records = mServerLog->Snapshot();
        records.erase(records.begin(), records.begin() + long(std::min(from, records.size())));
        return records;
    }

    // The logs are declared before the objects that write to them and are owned jointly with them.
    std::shared_ptr<cRecordLog> mServerLog = std::make_shared<cRecordLog>();
    std::shared_ptr<cRecordLog> mObjectLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cScriptedPeer> mServer;
    std::unique_ptr<cStatusObject> mGate;
    std::unique_ptr<cStatusObject> mSideChain;
    std::unique_ptr<tClient> mClient;
    std::unique_ptr<tClient> mSecond;
    // A gate library has two objects, so commands for this key take two object names: the gate
    // first, then the side chain.
    const sLibraryKey mKey{"Lead", LOCAL_LIBRARIES, TYPE_GATE};
};

// Neither condition is enough by itself. SetUp has already proved the server found, yet nothing is
// sent until its ready message, 4106, arrives; the second half turns the order round with a new
// client.
TEST_F(cLibraryClientFaultsTest, TheListsAreAskedForOnceTheServerIsBothFoundAndReady)
{
    // Found at start-up, ready now: the three requests, in order, with no data.
    EXPECT_TRUE(ServerHeard(0).empty());
    FromServer(4106, {});
    std::vector<sRecord> heard = ServerHeard(0);
    ASSERT_EQ(heard.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        // The requests are 256, 257 and 258, in that order.
        EXPECT_EQ(heard[i].mMethod, 256 + i);
        EXPECT_TRUE(heard[i].mData.empty());
    }
    FromServer(4106, {});
    EXPECT_EQ(ServerHeard(3).size(), 3u) << "every ready asks again";

    // Ready before found, and a store right after the start: both finds are served in turn.
    {
        // Nothing is delivered while the lock is held here: the ready inform goes in behind the
        // find, and is delivered before its answer.
        cSyscallMessagesPollLocker pollLock;
        mSecond = std::make_unique<tClient>("Second Library Client", true, nullptr);
        // The store is called while the search for the server is still open, so its own search for
        // the gate has to wait its turn and must not be lost.
        mSecond->CreateLibrary(mKey, {"Slow Gate", QString()});
        cJVNetMessage ready = nSyscallTest::MakeMessage(mSecond->GetHandle(), 4106);
        ready.mSource = mServer->GetHandle();
        gRegistryRouter->PostLocalMessage(ready);
    }
    // The first flush covers what was posted under the lock; the second covers answers that were
    // posted while that was being delivered.
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(Flush());
    // The first client has sent two rounds of three, so records from 6 on are the second client's.
    // Exactly three shows that it asked once, although ready came before the server was found.
    EXPECT_EQ(ServerHeard(6).size(), 3u);
    ASSERT_TRUE(WaitAsked("Slow Gate", 1));
    EXPECT_EQ(Asked("Slow Gate")[0].mMethod, 11);
}

// A reply carries nothing that says which request it answers, so its source has to decide. The
// client asks one object at a time, and the test uses the one that is next in line as the wrong
// sender.
TEST_F(cLibraryClientFaultsTest, StatusRepliesCountOnlyFromTheObjectAskedAndRTALibrariesUseTheirMethods)
{
    QSignalSpy changed(mClient.get(), &tClient::LibraryChangedSignal);
    mClient->CreateLibrary(mKey, {"Slow Gate", "Slow Side Chain"});
    ASSERT_TRUE(WaitAsked("Slow Gate", 1));
    // Another object's reply, a stray refusal: neither ends the request.
    Post(*mClient, M_REPLY_OK, {9, 9}, mSideChain->GetHandle());
    Post(*mClient, M_REPLY_FAIL, {}, mSideChain->GetHandle());
    // Both strays are traced and the state stays as it was. Had {9, 9} been taken, it would turn
    // up as the gate's data below.
    EXPECT_EQ(mTraces.Count("which was not asked; ignored"), 2u);
    EXPECT_EQ(mClient->GetState(), tClient::STORE_AWAITING_STATUS);
    // The right answer stores the gate's bytes and moves the queue on to the side chain.
    Post(*mClient, M_REPLY_OK, {1, 2, 3}, mGate->GetHandle());
    ASSERT_TRUE(WaitAsked("Slow Side Chain", 1));
    Post(*mClient, M_REPLY_OK, {4}, mSideChain->GetHandle());
    EXPECT_EQ(mClient->GetState(), tClient::IDLE);
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(mKey), (QList<QList<UBYTE>>{{1, 2, 3}, {4}}));
    ASSERT_TRUE(WaitUntil([&] { return changed.count() == 1; })) << "heard once, when it first holds data";

    // The RTA type asks with 21 and recalls with 20.
    const sLibraryKey rta("Room", LOCAL_LIBRARIES, TYPE_RTA);
    // An empty object name makes no request, so one status completes this store.
    mClient->CreateLibrary(rta, {"Slow Gate", QString()});
    ASSERT_TRUE(WaitAsked("Slow Gate", 2));
    EXPECT_EQ(Asked("Slow Gate")[1].mMethod, 21);
    Post(*mClient, M_REPLY_OK, {7, 8}, mGate->GetHandle());
    // Data may be recalled to another object than the one it came from: {7, 8} was read from the
    // gate and goes to the side chain here.
    mClient->RecallObjectFromLibrary(rta, OBJECT_STAGEBOX_RTA, "Slow Side Chain");
    mClient->RecallObjectFromLibrary(mKey, OBJECT_GATE_SC, "Slow Side Chain");
    // Three in total: one status request from the first store and the two recalls.
    ASSERT_TRUE(WaitAsked("Slow Side Chain", 3));
    EXPECT_EQ(Asked("Slow Side Chain")[1].mMethod, 20);
    EXPECT_EQ(Asked("Slow Side Chain")[1].mData, (tBytes{7, 8}));
    EXPECT_EQ(Asked("Slow Side Chain")[2].mMethod, 10);
    EXPECT_EQ(Asked("Slow Side Chain")[2].mData, (tBytes{4}));
}

// Goes through the time-out twice, for a new library, which is dropped, and for an overwrite,
// which leaves the old data in place.
TEST_F(cLibraryClientFaultsTest, AnUnansweredRequestTimesOutAndTheQueueGoesOn)
{
    mClient->CreateLibrary(mKey, {"Slow Gate", "Slow Side Chain"});
    ASSERT_TRUE(WaitAsked("Slow Gate", 1));
    // Checks the limit from both sides: one tick short of it the client still waits, and the next
    // tick gives up.
    Ticks(tClient::kAnswerTimeOutTicks - 1);
    EXPECT_EQ(mClient->GetState(), tClient::STORE_AWAITING_STATUS);
    Ticks(1);
    EXPECT_EQ(mTraces.Count("no status from \"Slow Gate\" in time"), 1u);
    EXPECT_EQ(mTraces.CountErrors("Object Could not be Found by Library Manager Slow Gate during GetStatus"), 1);
    // A new store's library that failed goes; its other command finds no library and moves on.
    ASSERT_TRUE(WaitAsked("Slow Side Chain", 1));
    // The side chain's command was already queued when the library went. Its answer is accepted,
    // finds nowhere to be stored and must not bring the library back.
    Post(*mClient, M_REPLY_OK, {4}, mSideChain->GetHandle());
    EXPECT_EQ(mClient->GetLibraryData(mKey), nullptr);
    EXPECT_EQ(mClient->GetState(), tClient::IDLE);
    // A late answer of the object given up is no answer to the next.
    mClient->CreateLibrary(mKey, {QString(), "Slow Side Chain"});
    ASSERT_TRUE(WaitAsked("Slow Side Chain", 2));
    Post(*mClient, M_REPLY_OK, {1}, mGate->GetHandle());
    EXPECT_EQ(mClient->GetState(), tClient::STORE_AWAITING_STATUS);
    Post(*mClient, M_REPLY_OK, {5}, mSideChain->GetHandle());
    // The object without a name keeps its place as an empty entry, so {5} stays the second
    // object's data.
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(mKey), (QList<QList<UBYTE>>{{}, {5}}));

    // An overwrite that times out keeps the library as it was, and says so.
    QSignalSpy changed(mClient.get(), &tClient::LibraryChangedSignal);
    mClient->UpdateLibrary(mKey, {"Slow Gate", "Slow Side Chain"});
    ASSERT_TRUE(WaitAsked("Slow Gate", 2));
    // The gate's new bytes are held back, not written into the library. When the side chain then
    // stays silent, {6, 6} is discarded and {{}, {5}} is still there.
    Post(*mClient, M_REPLY_OK, {6, 6}, mGate->GetHandle());
    ASSERT_TRUE(WaitAsked("Slow Side Chain", 3));
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(mKey), (QList<QList<UBYTE>>{{}, {5}})) << "not before it is complete";
    Ticks(tClient::kAnswerTimeOutTicks);
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(mKey), (QList<QList<UBYTE>>{{}, {5}}));
    EXPECT_TRUE(mTraces.HasErrorContaining("Library \"Lead\" not overwritten"));
    ASSERT_TRUE(WaitUntil([&] { return changed.count() == 1; }));
    // Noted after the time-out's ticks, since those may have carried the add of the library stored
    // earlier, which is no part of the overwrite.
    const size_t sent = mServerLog->Snapshot().size();
    Ticks(2);
    for (const sRecord& record : ServerHeard(sent))
    {
        EXPECT_NE(record.mMethod, 4098) << "nothing of the failed overwrite reaches the server";
    }
}

// A new library whose first object's status went to the server and whose second refuses its status
// goes here and, on the next tick, at the server too; one that held nothing yet is not told.
TEST_F(cLibraryClientFaultsTest, ALibraryDroppedForARefusedStatusIsDroppedAtTheServerToo)
{
    // The second pass can use the same key because the first ends with the library gone. The
    // object log is not emptied, so the counts waited for go from 1 to 2.
    for (const bool firstAnswers : {true, false})
    {
        SCOPED_TRACE(firstAnswers ? "after a status was stored" : "before any");
        const size_t before = mServerLog->Snapshot().size();
        mClient->CreateLibrary(mKey, {"Slow Gate", "Slow Side Chain"});
        ASSERT_TRUE(WaitAsked("Slow Gate", firstAnswers ? 1 : 2));
        if (firstAnswers)
        {
            Post(*mClient, M_REPLY_OK, {1, 2, 3}, mGate->GetHandle());
            ASSERT_TRUE(WaitAsked("Slow Side Chain", 1));
            Post(*mClient, M_REPLY_FAIL, {}, mSideChain->GetHandle());
        }
        else
        {
            Post(*mClient, M_REPLY_FAIL, {}, mGate->GetHandle());
            ASSERT_TRUE(WaitAsked("Slow Side Chain", 2));
            // The side chain is still asked after the gate refused, and its good answer must not
            // create the library again.
            Post(*mClient, M_REPLY_OK, {4}, mSideChain->GetHandle());
        }
        EXPECT_EQ(mClient->GetLibraryData(mKey), nullptr);
        EXPECT_EQ(mClient->GetState(), tClient::IDLE);
        // More than one tick, so that an add and the delete behind it can both get out before the
        // log is read.
        Ticks(2);
        std::vector<UWORD> methods;
        for (const sRecord& record : ServerHeard(before))
        {
            methods.push_back(record.mMethod);
        }
        // 4097 deletes a local library: last, after an add that may have gone on a tick between.
        if (firstAnswers)
        {
            ASSERT_FALSE(methods.empty());
            EXPECT_EQ(methods.back(), 4097);
        }
        else
        {
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(methods.empty()) << methods.front();
        }
    }
}

// The whole queue goes, not just the command that used the lost connection: "Second" has nothing
// to do with connection 7 and is dropped as well.
TEST_F(cLibraryClientFaultsTest, ALostConnectionClearsTheQueue)
{
    {
        // Nothing is delivered while the lock is held here. The gate answers from another unit,
        // over connection 7, which then ends.
        cSyscallMessagesPollLocker pollLock;
        mClient->CreateLibrary(mKey, {"Remote Gate", "Slow Side Chain"});
        mClient->CreateLibrary(sLibraryKey("Second", LOCAL_LIBRARIES, TYPE_GATE), {"Slow Gate", QString()});
        // Two commands for the first library and one for the second, whose empty name adds none.
        EXPECT_EQ(mClient->GetQueuedCommandCount(), 3);
        // Plays the system builder's answer by a direct call, which puts the client in the waiting
        // state with a request out over connection 7.
        mClient->FoundObject("Remote Gate", 7, 0x0123);
        EXPECT_EQ(mClient->GetState(), tClient::STORE_AWAITING_STATUS);
        mClient->ConnectionTerminated(7, true);
    }
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    EXPECT_EQ(mClient->GetState(), tClient::IDLE);
    EXPECT_TRUE(mTraces.HasErrorContaining("3 library commands dropped"));
    // Flushes after the lock is released, so that a request sent by mistake would have reached its
    // object before the logs are checked.
    ASSERT_TRUE(Flush());
    EXPECT_TRUE(Asked("Slow Side Chain").empty());
    EXPECT_TRUE(Asked("Slow Gate").empty());
    // Nothing is left blocked.
    mClient->CreateLibrary(sLibraryKey("Third", LOCAL_LIBRARIES, TYPE_GATE), {"Slow Gate", QString()});
    // One request in total: the gate is asked for "Third", and the dropped "Second" never reached
    // it.
    ASSERT_TRUE(WaitAsked("Slow Gate", 1));
}

// Broken messages come first, against empty lists, so that whatever gets stored by mistake shows
// up. Whole messages of the same forms follow, to show that the refusals were due to the damage.
TEST_F(cLibraryClientFaultsTest, BadMessagesAreTracedAndDroppedAndStoreNothing)
{
    QSignalSpy changed(mClient.get(), &tClient::LibraryChangedSignal);
    // Loses its last byte: object 2 still claims one byte, but none is left.
    tBytes runsPast = GateLibrary("Runs", 1, {1, 2, 3}, {4});
    runsPast.pop_back();
    // Object 1 claims 0x012C, that is 300 bytes, with two behind it. The claimed length has to be
    // checked before anything is read or reserved by it.
    tBytes hugeCount = Key("Huge", 1, TYPE_GATE) + tBytes{2, 0x01, 0x2C, 1, 2};
    // The form of a rename: 21 bytes of key, the new name in bytes 21 to 39 and the new location
    // in byte 40, 41 in all.
    tBytes update = Key("Kick", 1, TYPE_GATE) + Name("New") + tBytes{1};
    tBytes noNul = update;
    // Fills the new name's 19 bytes to the last, so a reader looking for the NUL would run on into
    // the location.
    std::fill(noNul.begin() + 21, noNul.begin() + 40, UBYTE('A'));
    tBytes keyNoNul = GateLibrary("Kick", 1, {1}, {2});
    std::fill(keyNoNul.begin(), keyNoNul.begin() + 19, UBYTE('K'));
    tBytes badMove = update;
    badMove[40] = 7;
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        tBytes mData;
        const char* mTrace;
    };
    const std::vector<sCase> cases = {
        {"short library", 4098, tBytes(21, 0), "with 21 bytes, 22 needed"},
        {"object counts past the end", 4098, runsPast, "object 2 of 2 runs past it"},
        {"an object count of 300 bytes in 28", 4103, hugeCount, "object 1 of 2 runs past it"},
        {"short delete", 4097, tBytes(20, 0), "with 20 bytes, 21 needed"},
        {"short rename", 4099, tBytes(update.begin(), update.end() - 1), "with 40 bytes, 41 needed"},
        {"rename name without NUL", 4099, noNul, "its new name has no NUL"},
        {"key name without NUL", 259, keyNoNul, "its name has no NUL"},
        {"location 3", 4098, GateLibrary("Three", 3, {1}, {2}), "Unhandled Location: 3"},
        {"type 13", 4098, Key("T", 1, 13) + tBytes{0}, "type 13 is no library type"},
        {"type 0", 4098, Key("T", 1, 0) + tBytes{0}, "type 0 is no library type"},
        {"move to location 7", 4104, badMove, "Unhandled Location: 7"},
        {"delete at location 9", 4102, Key("Kick", 9, TYPE_GATE), "Unhandled Location: 9"},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        const size_t before = mTraces.ErrorCount();
        FromServer(test.mMethod, test.mData);
        // Exactly one error per message: a second one would mean that the client went on working
        // with it after refusing it.
        EXPECT_EQ(mTraces.ErrorCount(), before + 1);
        EXPECT_TRUE(mTraces.HasErrorContaining(test.mTrace));
    }
    // Runs the event loop before counting, as a notice still queued would otherwise be missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    for (eLocation location : {FACTORY_LIBRARIES, LOCAL_LIBRARIES, USB_LIBRARIES})
    {
        QList<sLibraryKey> keys;
        mClient->GetLibraries(keys, location);
        EXPECT_TRUE(keys.isEmpty()) << location;
    }

    // The same forms whole are taken: a library, a move to USB, then a count the type does not
    // have, which the library refuses and keeps what it holds.
    FromServer(4098, GateLibrary("Kick", 1, {1}, {2}));
    // These messages build on one another: "Kick" becomes "New" at location 1, and the next one
    // looks for "New" there.
    FromServer(4099, update);
    // One message changes both name and location, from "New" at 1 to "Moved" at 2, and the data
    // has to go along.
    tBytes move = Key("New", 1, TYPE_GATE) + Name("Moved") + tBytes{2};
    FromServer(4104, move);
    const sLibraryKey moved("Moved", USB_LIBRARIES, TYPE_GATE);
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(moved), (QList<QList<UBYTE>>{{1}, {2}}));
    // Well formed, but with one object of one byte where a gate has two. It gets through the
    // length checks and is refused by the library itself, so 9 must not replace anything.
    FromServer(4103, Key("Moved", 2, TYPE_GATE) + tBytes{1, 0, 1, 9});
    EXPECT_EQ(mTraces.CountErrors("Unexpected data sizes, 1 != 2"), 1);
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(moved), (QList<QList<UBYTE>>{{1}, {2}}));
    // A rename onto a taken key, or of none, is traced with the type's long name.
    FromServer(4098, GateLibrary("Other", 2, {3}, {4}));
    FromServer(4104, Key("Other", 2, TYPE_GATE) + Name("Moved") + tBytes{2});
    EXPECT_EQ(mTraces.CountErrors("Library not unique. Name: \"Moved\"  Loc: 2  Type: \"Gate\""), 1);
    FromServer(4099, Key("Gone", 1, TYPE_PREAMP_MODEL) + Name("X") + tBytes{1});
    EXPECT_EQ(mTraces.CountErrors("Library not found. Name: \"Gone\"  Loc: 1  Type: \"Preamp Model\""), 1);
    ASSERT_TRUE(WaitUntil([&] { return changed.count() >= 5; }));
}

// The client's own calls are checked like the server's messages. A refused store must leave no
// command behind, or the gate would be asked on behalf of a library that does not exist.
TEST_F(cLibraryClientFaultsTest, KeysOfNoListOrNoTypeAreNeverStored)
{
    const size_t before = mTraces.ErrorCount();
    mClient->CreateLibrary(sLibraryKey("Nowhere", INVALID_LIBRARY_LOCATION, TYPE_GATE), {"Slow Gate", QString()});
    mClient->CreateLibrary(sLibraryKey("Typeless", LOCAL_LIBRARIES, INVALID_TYPE), {});
    EXPECT_EQ(mTraces.ErrorCount(), before + 2);
    EXPECT_EQ(mTraces.CountErrors("Unhandled Location: 3"), 1);
    EXPECT_EQ(mTraces.CountErrors("Library \"Typeless\" of type 0 not stored: no library type"), 1);
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    QList<sLibraryKey> keys;
    mClient->GetLibraries(keys, LOCAL_LIBRARIES);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(mClient->CopyLibrary(sLibraryKey("Nowhere", INVALID_LIBRARY_LOCATION, TYPE_GATE), LOCAL_LIBRARIES),
              tClient::COPY_LIBRARY_NOT_FOUND);
}

// The cases run in order on one client and depend on it: "Stick" is renamed to "Pen" before "Pen"
// is deleted.
TEST_F(cLibraryClientFaultsTest, EveryChangeGoesToTheServerByteForByteOnTheNextTick)
{
    FromServer(4098, GateLibrary("Kick", 1, {1}, {2}));
    FromServer(4103, GateLibrary("Stick", 2, {3}, {4}));
    const sLibraryKey kick("Kick", LOCAL_LIBRARIES, TYPE_GATE);
    const sLibraryKey stick("Stick", USB_LIBRARIES, TYPE_GATE);
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mCall;
        UWORD mMethod;
        tBytes mBytes;
        // False for upload and download, which go out at once. They are built from the key alone
        // with an object count of 0, so the library need not be held: "Kick" has already been
        // renamed here when its download is sent.
        bool mNeedsTick;
    };
    // Names are cut by their UTF-8 bytes: 17 letters and a two-byte character make 19, one over
    // the 18 that fit, so 17 are sent. In the same way 15 letters and a four-byte character leave
    // 15.
    const std::vector<sCase> cases = {
        {"copy to USB", [&] { mClient->CopyLibrary(kick, USB_LIBRARIES); }, 4103, GateLibrary("Kick", 2, {1}, {2}), true},
        {"rename, cut to 18 bytes",
         [&] { mClient->ReNameLibrary(kick, "Nineteen characters"); }, 4099,
         Key("Kick", 1, TYPE_GATE) + Name("Nineteen character") + tBytes{1}, true},
        {"USB rename", [&] { mClient->ReNameLibrary(stick, "Pen"); }, 4104, Key("Stick", 2, TYPE_GATE) + Name("Pen") + tBytes{2},
         true},
        {"delete", [&] { mClient->DeleteLibrary(sLibraryKey("Pen", USB_LIBRARIES, TYPE_GATE)); }, 4102,
         Key("Pen", 2, TYPE_GATE), true},
        {"upload", [&] { mClient->SendUploadMessage(sLibraryKey("Caf\xc3\xa9", USB_LIBRARIES, TYPE_GATE)); }, 4107,
         Key("Caf\xc3\xa9", 2, TYPE_GATE) + tBytes{0}, false},
        {"download", [&] { mClient->SendDownloadMessage(kick); }, 4109, Key("Kick", 1, TYPE_GATE) + tBytes{0}, false},
        // A name is cut before a character that would not fit whole in its 18 bytes.
        {"upload, cut before a two-byte character",
         [&] { mClient->SendUploadMessage(sLibraryKey("ABCDEFGHIJKLMNOPQ\xc3\xa9", USB_LIBRARIES, TYPE_GATE)); }, 4107,
         Key("ABCDEFGHIJKLMNOPQ", 2, TYPE_GATE) + tBytes{0}, false},
        {"download, cut before a character beyond the basic plane",
         [&] { mClient->SendDownloadMessage(sLibraryKey("ABCDEFGHIJKLMNO\xf0\x9f\x98\x80", USB_LIBRARIES, TYPE_GATE)); },
         4109, Key("ABCDEFGHIJKLMNO", 2, TYPE_GATE) + tBytes{0}, false},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        const size_t before = mServerLog->Snapshot().size();
        test.mCall();
        // Flushes before the check for silence, so an early message would have arrived and is not
        // merely late.
        ASSERT_TRUE(Flush());
        if (test.mNeedsTick)
        {
            EXPECT_TRUE(ServerHeard(before).empty()) << "changes wait for the tick";
            Ticks(1);
        }
        const std::vector<sRecord> sent = ServerHeard(before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mMethod, test.mMethod);
        // Compared as hex text, so that a failure prints both messages in readable form.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent[0].mData.data()), int(sent[0].mData.size())).toHex().toStdString(),
                  QByteArray(reinterpret_cast<const char*>(test.mBytes.data()), int(test.mBytes.size())).toHex().toStdString());
    }
    // Several changes go out on one tick, in their order.
    const size_t before = mServerLog->Snapshot().size();
    // Uses all nineteen characters: the earlier rename was cut in its message, while the client's
    // own list keeps the full name.
    mClient->CopyLibrary(sLibraryKey("Nineteen characters", LOCAL_LIBRARIES, TYPE_GATE), USB_LIBRARIES);
    mClient->DeleteLibrary(sLibraryKey("Nineteen characters", USB_LIBRARIES, TYPE_GATE));
    Ticks(1);
    const std::vector<sRecord> sent = ServerHeard(before);
    ASSERT_EQ(sent.size(), 1u) << "the copy's add finds its library gone";
    EXPECT_EQ(sent[0].mMethod, 4102);
}

// Changes wait here until the tick, and in between the server can send a list that knows nothing
// of them. Taking that list as it stands would undo them.
TEST_F(cLibraryClientFaultsTest, AListFromTheServerBeforeTheTickKeepsWhatWasChangedHereAndNotSentYet)
{
    FromServer(4098, GateLibrary("Kick", 1, {1}, {2}));
    FromServer(4098, GateLibrary("Snare", 1, {3}, {4}));
    FromServer(4098, GateLibrary("Tom", 1, {5}, {6}));
    const sLibraryKey kick("Kick", LOCAL_LIBRARIES, TYPE_GATE);
    const size_t before = mServerLog->Snapshot().size();
    // Changed here: a copy, a rename and a delete, all waiting for the tick.
    mClient->CopyLibrary(kick, USB_LIBRARIES);
    mClient->ReNameLibrary(sLibraryKey("Snare", LOCAL_LIBRARIES, TYPE_GATE), "Rim");
    mClient->DeleteLibrary(sLibraryKey("Tom", LOCAL_LIBRARIES, TYPE_GATE));
    ASSERT_TRUE(Flush());
    // The server lists both locations again, as it has them: without any of the three changes.
    FromServer(4096, {});
    for (const char* name : {"Kick", "Snare", "Tom"})
    {
        // The data differs from what the client holds, so the copy sent later shows which bytes it
        // was made from.
        FromServer(4098, GateLibrary(name, 1, {9}, {9}));
    }
    // Begins the USB list again with no library after it, which would remove the copy if it were
    // not still waiting to be sent.
    FromServer(4101, {});
    const auto names = [this](eLocation location) {
        QList<sLibraryKey> keys;
        mClient->GetLibraries(keys, location);
        QStringList found;
        for (const sLibraryKey& key : keys)
        {
            found.append(key.mName);
        }
        // Sorted, so the check does not depend on the order in which the libraries are listed.
        found.sort();
        return found;
    };
    EXPECT_EQ((QStringList{"Kick", "Rim"}), names(LOCAL_LIBRARIES)) << "the renamed and deleted ones stay as changed";
    EXPECT_EQ((QStringList{"Kick"}), names(USB_LIBRARIES)) << "the copy stays";
    Ticks(1);
    // Each change reaches the server, the copy with its data.
    std::vector<UWORD> methods;
    for (const sRecord& record : ServerHeard(before))
    {
        methods.push_back(record.mMethod);
    }
    // In the order of the calls: the copy as a USB add, the rename, then the delete.
    EXPECT_EQ((std::vector<UWORD>{4103, 4099, 4097}), methods);
    const std::vector<sRecord> sent = ServerHeard(before);
    ASSERT_FALSE(sent.empty());
    // The copy goes out with {1} and {2}, as "Kick" was when it was copied, not with the 9s listed
    // since.
    EXPECT_EQ(sent[0].mData, GateLibrary("Kick", 2, {1}, {2}));
}
} // namespace
