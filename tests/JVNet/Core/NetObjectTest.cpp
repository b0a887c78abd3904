/*
 * Checks how network objects publish parameter changes and keep their subscription books, using a
 * registry router and a transport that records what is sent. A publisher keeps an inform list per
 * parameter, and a subscriber keeps a delete list that counts its subscriptions to a publisher, so
 * that whichever side goes away can be cleaned up on the other. Connection 0 is the local unit:
 * its messages wait in the registry's queue until DeliverAll runs, while messages for other
 * connections show up in mTransport at once. A test therefore sends requests or calls the list
 * methods directly, delivers, and then compares counts, received messages and captured error
 * traces. The small helper classes replace single virtual methods, so that either the override or
 * the base class's own reporting can be observed.
 */
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Four two-byte words identify an inform-list entry: connection, handle, destination method and
// source method. A removal needs just these.
QByteArray UnsubscribePayload(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Keeps 4 x 2 = 8 bytes, which cuts off the datagram and sync flags that end a subscription
    // payload.
    return SubscribePayload(connectionId, handle, destinationMethod, sourceMethod).left(8);
}

// A message as it arrives from another unit: the connection has set its own ID.
void ArriveFromConnection(UWORD connectionId, UWORD source, UWORD destination, UWORD method,
                          const QByteArray& data = QByteArray())
{
    // Posting puts the message straight into the registry's queue with its connection ID kept, so
    // the receiver sees the remote origin. Nothing happens until DeliverAll runs.
    gRegistryRouter->PostLocalMessage(MakeMessage(connectionId, source, destination, method, data));
}

// Builds the change a publisher is asked to spread. Connection and source together name the
// originator, which InformOtherObjects skips and InformThisObject answers. Tests pass source
// 0xFFFF when no subscriber should match.
cJVNetMessage ParameterMessage(UWORD connectionId, UWORD source, UWORD method, UWORD value)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mSource = source;
    message.mMethod = method;
    // The word goes in high byte first: 0x1234 is received as the bytes 12 34.
    message.AppendDataBufferUWORD(value);
    return message;
}

// Accepts synchronised subscriptions by recording what it was asked to send.
class cSyncObject : public cRecordingObject
{
public:
    using cRecordingObject::cRecordingObject;

    // Holds the arguments of one UpdateNewObject call, in call order, so a test can compare them
    // field by field.
    struct sUpdate
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mDestinationMethod;
        UWORD mSourceMethod;
    };
    // Reached when a new entry is added with its sync flag set. The base version only traces an
    // error, so a publisher that supports synchronising has to override it.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        mUpdates.push_back(sUpdate{connectionId, handle, destinationMethod, sourceMethod});
    }
    std::vector<sUpdate> mUpdates;
};

// Keeps one status byte; answers a status request to whoever asked.
class cStatusObject : public cNetObject
{
public:
    // First byte of the payload in both directions. A set request carrying another version is
    // ignored.
    static constexpr UBYTE kVersion = 1;

    explicit cStatusObject(const char* name) : cNetObject(name, 1) {}
    // The base destructor reports an object that is still registered, so the object leaves the
    // registry here, before the base part is destroyed.
    ~cStatusObject() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        switch (message.mMethod)
        {
        case M_ALL_SET_CURRENT_STORE:
            // The length is tested first because the two reads below consume one byte each. The
            // payload 01 2A passes the version check and stores 0x2A; a one-byte payload or
            // another version leaves mValue as it was.
            if (message.GetLength() >= 2 && message.ReadDataBufferUBYTE() == kVersion)
            {
                mValue = message.ReadDataBufferUBYTE();
            }
            break;
        case M_ALL_GET_CURRENT_STORE:
            // The reply message is a member and is used again for the next request, so its old
            // payload must be cleared before appending. Otherwise a second reply would carry four
            // bytes instead of two.
            mReplyMessage.SetLength(0);
            // Copying the connection along with the source handle makes the reply go back the way
            // the request came: queued locally for connection 0, over the transport for another
            // unit.
            mReplyMessage.mConnectionId = message.mConnectionId;
            mReplyMessage.mDestination = message.mSource;
            mReplyMessage.mMethod = M_REPLY_OK;
            mReplyMessage.AppendDataBufferUBYTE(kVersion);
            mReplyMessage.AppendDataBufferUBYTE(mValue);
            SyscallSendMessage(mReplyMessage);
            break;
        default:
            // Inform-list and delete-list requests are handled by the base class, so a derived
            // handler has to pass on what it does not know or subscriptions to it stop working.
            cNetObject::EntrypointMessage(message);
            break;
        }
    }

    UBYTE mValue = 0;
};

// Handles nothing itself, so the base class's reports show.
class cPlainObject : public cNetObject
{
public:
    // Both scan flags default to off. This class does not unregister itself on destruction, so a
    // test has to call Unregister before the object goes out of scope, unless the resulting report
    // is what it wants to see.
    cPlainObject(const char* name, UWORD numberOfParameters, bool tickScan = false, bool tockScan = false)
        : cNetObject(name, numberOfParameters, tickScan, tockScan)
    {
    }
};

class cNetObjectTest : public cRegistryWithTransportFixture
{
};
} // namespace

// Follows one subscription from request to notice to change. The subscriber asks by message, the
// publisher adds the entry and answers with a delete-list notice, and the subscriber counts that
// notice under the publisher's connection and handle.
TEST_F(cNetObjectTest, SubscriptionEntersInformListAndTellsSubscriberToCountThePublisher)
{
    // Four parameters means the source methods 0x1000 to 0x1003 are valid.
    cRecordingObject publisher("Publisher", 4);
    cRecordingObject subscriber("Subscriber");

    // The payload maps the publisher's parameter 0x1001 to the subscriber's method 0x1002. The two
    // numbers differ on purpose, so a mix-up of source and destination would show.
    subscriber.Send(0, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(0, subscriber.GetHandle(), 0x1002, 0x1001));
    // One call is enough for both hops: the notice that the publisher queues while handling the
    // request is delivered in the same run.
    DeliverAll();

    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1001));
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1000));
    ASSERT_EQ(1u, subscriber.mReceived.size());
    EXPECT_EQ(M_OBJECT_ADD_TO_DELETE_LIST, subscriber.mReceived[0].mMethod);
    EXPECT_EQ(publisher.GetHandle(), subscriber.mReceived[0].mSource);
    EXPECT_TRUE(subscriber.mReceived[0].mData.isEmpty());
    // The recording object also passes the notice on to its base class, which is what raises this
    // count.
    EXPECT_EQ(1, subscriber.GetDeleteListRefCount(0, publisher.GetHandle()));

    // The entry informs the subscriber with its own destination method.
    cJVNetMessage change = ParameterMessage(0, 0xFFFF, 0x1001, 0x1234);
    // The change arrives under 0x1001 and must leave as 0x1002, with the publisher and not 0xFFFF
    // as its source.
    publisher.InformOtherObjects(change);
    DeliverAll();
    ASSERT_EQ(2u, subscriber.mReceived.size());
    EXPECT_EQ(0x1002, subscriber.mReceived[1].mMethod);
    EXPECT_EQ(publisher.GetHandle(), subscriber.mReceived[1].mSource);
    EXPECT_EQ(QByteArray("\x12\x34", 2), subscriber.mReceived[1].mData);
}

// An entry is identified by connection, handle, destination method and source method. The flags
// are not part of that identity, so asking again with another flag is still a duplicate.
TEST_F(cNetObjectTest, DuplicateSubscriptionIsRefusedWithoutSecondDeleteListNotice)
{
    cRecordingObject publisher("Publisher", 2);
    cRecordingObject subscriber("Subscriber");

    // The last argument asks for a delete-list notice to the subscriber; the two before it are the
    // datagram and sync flags.
    EXPECT_TRUE(publisher.AddObjectToInformList(0, subscriber.GetHandle(), 0x1000, 0x1000, 0, 0, true));
    // Differs from the first call in the datagram flag alone. A second notice here would raise the
    // subscriber's count to 2 for a single entry, and one later removal would not bring it back to
    // 0.
    EXPECT_FALSE(publisher.AddObjectToInformList(0, subscriber.GetHandle(), 0x1000, 0x1000, 1, 0, true));
    DeliverAll();
    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1000));
    EXPECT_EQ(std::vector<UWORD>{M_OBJECT_ADD_TO_DELETE_LIST}, Methods(subscriber.mReceived));
    EXPECT_EQ(1, subscriber.GetDeleteListRefCount(0, publisher.GetHandle()));

    // The first entry's datagram flag stayed: the change is queued, not sent as a datagram.
    publisher.InformOtherObjects(ParameterMessage(0, 0xFFFF, 0x1000, 7));
    DeliverAll();
    // One delete-list notice plus one change makes two messages.
    EXPECT_EQ(2u, subscriber.mReceived.size());

    // Another destination method is another entry.
    EXPECT_TRUE(publisher.AddObjectToInformList(0, subscriber.GetHandle(), 0x1001, 0x1000, 0, 0, false));
    EXPECT_EQ(2, publisher.GetNumberOfInformListItems(0x1000));
}

// The delete list holds one count per publisher and not one entry per parameter. The count must
// match the number of inform-list entries on the other side, so that it reaches 0 with the last
// removal.
TEST_F(cNetObjectTest, DeleteListCountsEverySubscriptionToOnePublisher)
{
    cRecordingObject publisher("Publisher", 3);
    cRecordingObject subscriber("Subscriber");
    const UWORD s = subscriber.GetHandle();
    const UWORD p = publisher.GetHandle();

    subscriber.Send(0, p, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(0, s, 0x1000, 0x1000));
    subscriber.Send(0, p, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(0, s, 0x1000, 0x1002));
    DeliverAll();
    EXPECT_EQ(2, subscriber.GetDeleteListRefCount(0, p));

    // The publisher answers a successful removal with a notice, and the subscriber lowers its
    // count from 2 to 1 when that arrives.
    subscriber.Send(0, p, M_OBJECT_REMOVE_FROM_INFORM_LIST, UnsubscribePayload(0, s, 0x1000, 0x1002));
    DeliverAll();
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1002));
    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1000));
    EXPECT_EQ(1, subscriber.GetDeleteListRefCount(0, p));

    // Bytes after the first eight of a removal are ignored.
    subscriber.Send(0, p, M_OBJECT_REMOVE_FROM_INFORM_LIST, SubscribePayload(0, s, 0x1000, 0x1000, 1, 1));
    DeliverAll();
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1000));
    EXPECT_EQ(0, subscriber.GetDeleteListRefCount(0, p));
    // Each add and each removal was answered once, in the order the requests were made.
    EXPECT_EQ((std::vector<UWORD>{M_OBJECT_ADD_TO_DELETE_LIST, M_OBJECT_ADD_TO_DELETE_LIST,
                                  M_OBJECT_REMOVE_FROM_DELETE_LIST, M_OBJECT_REMOVE_FROM_DELETE_LIST}),
              Methods(subscriber.mReceived));
}

TEST_F(cNetObjectTest, RemovingAnUnknownSubscriptionChangesAndSendsNothing)
{
    cRecordingObject publisher("Publisher", 2);
    cRecordingObject subscriber("Subscriber");
    // Added without a notice, so any message the subscriber receives later can only come from the
    // removals below.
    publisher.AddObjectToInformList(0, subscriber.GetHandle(), 0x1000, 0x1000, 0, 0, false);

    // Each of the three calls gets one part of the entry's identity wrong: the destination method,
    // the connection, then the source method. All ask for a notice, which a failed removal must
    // not send.
    EXPECT_FALSE(publisher.RemoveObjectFromInformList(0, subscriber.GetHandle(), 0x1001, 0x1000, true));
    EXPECT_FALSE(publisher.RemoveObjectFromInformList(3, subscriber.GetHandle(), 0x1000, 0x1000, true));
    EXPECT_FALSE(publisher.RemoveObjectFromInformList(0, subscriber.GetHandle(), 0x1000, 0x1001, true));
    DeliverAll();
    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1000));
    EXPECT_TRUE(subscriber.mReceived.empty());
    // A notice for the attempt on connection 3 would have gone to the transport and not to the
    // local subscriber, so both places are checked.
    EXPECT_TRUE(mTransport.mSent.empty());
}

// Covers the counting itself, driven first by notices and then by direct calls. Entries are keyed
// by connection and handle together.
TEST_F(cNetObjectTest, DeleteListRemovalNoticeCountsDownAndIgnoresUnknownSenders)
{
    cRecordingObject subscriber("Subscriber");
    cRecordingObject publisher("Publisher");
    cRecordingObject stranger("Stranger");

    publisher.Send(0, subscriber.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
    // The stranger was not counted before. Its removal must neither create an entry nor touch the
    // publisher's count.
    stranger.Send(0, subscriber.GetHandle(), M_OBJECT_REMOVE_FROM_DELETE_LIST);
    DeliverAll();
    EXPECT_EQ(1, subscriber.GetDeleteListRefCount(0, publisher.GetHandle()));
    EXPECT_EQ(0, subscriber.GetDeleteListRefCount(0, stranger.GetHandle()));

    publisher.Send(0, subscriber.GetHandle(), M_OBJECT_REMOVE_FROM_DELETE_LIST);
    DeliverAll();
    EXPECT_EQ(0, subscriber.GetDeleteListRefCount(0, publisher.GetHandle()));

    // The same handle on another unit is another publisher.
    ArriveFromConnection(2, publisher.GetHandle(), subscriber.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
    // Sent locally, so it names connection 0. The entry made for the same handle on connection 2
    // has to stay.
    publisher.Send(0, subscriber.GetHandle(), M_OBJECT_REMOVE_FROM_DELETE_LIST);
    DeliverAll();
    EXPECT_EQ(1, subscriber.GetDeleteListRefCount(2, publisher.GetHandle()));

    // A larger count than held removes the entry; a smaller one counts down.
    cJVNetMessage notice;
    notice.mConnectionId = 2;
    notice.mSource = publisher.GetHandle();
    // Adds to the entry already held: 1 + 4 = 5.
    subscriber.AddObjectToDeleteList(&notice, 4);
    EXPECT_EQ(5, subscriber.GetDeleteListRefCount(2, publisher.GetHandle()));
    // 5 - 3 leaves 2. The next call takes 9 from 2, where plain unsigned 16-bit arithmetic would
    // wrap to 65529, so the entry has to be dropped instead.
    subscriber.DecrementDeleteListRefCount(&notice, 3);
    EXPECT_EQ(2, subscriber.GetDeleteListRefCount(2, publisher.GetHandle()));
    subscriber.DecrementDeleteListRefCount(&notice, 9);
    EXPECT_EQ(0, subscriber.GetDeleteListRefCount(2, publisher.GetHandle()));
}

// Add, remove and the count query check the source method separately and trace different texts.
// The parameter index is signed in the traces, so a method just below the range appears as -1.
TEST_F(cNetObjectTest, RefusesSubscriptionsOutsideTheParameterRangeWithTheirTraces)
{
    cRecordingObject publisher("Publisher", 4);
    cRecordingObject empty("Empty", 0);
    struct sCase
    {
        cNetObject* object;
        UWORD sourceMethod;
        const char* addTrace;
        const char* removeTrace;
    };
    // The index is the source method less 0x1000. 0x1004 gives 4, one past the last of four
    // parameters; 0x0FFF gives -1; and an object with no parameters refuses even index 0. The
    // removal trace also prints the unadjusted method in decimal, 4100 for 0x1004.
    const sCase cases[] = {
        {&publisher, 0x1004,
         "ERROR: Add Parameter out of range Object Name: \"Publisher\" Parameter: 4, mNumberOfParameters: 4\t",
         "ERROR: Remove Parameter out of range Object Name: \"Publisher\" Parameter: 4100 Adjusted: 4, "
         "mNumberOfParameters: 4\t"},
        {&publisher, 0x0FFF,
         "ERROR: Add Parameter out of range Object Name: \"Publisher\" Parameter: -1, mNumberOfParameters: 4\t",
         "ERROR: Remove Parameter out of range Object Name: \"Publisher\" Parameter: 4095 Adjusted: -1, "
         "mNumberOfParameters: 4\t"},
        {&empty, 0x1000,
         "ERROR: Add Parameter out of range Object Name: \"Empty\" Parameter: 0, mNumberOfParameters: 0\t",
         "ERROR: Remove Parameter out of range Object Name: \"Empty\" Parameter: 4096 Adjusted: 0, "
         "mNumberOfParameters: 0\t"},
    };
    for (const sCase& c : cases)
    {
        // Starts out true, so the check for false proves that the call returned false.
        bool result = true;
        std::string traces = CaptureJVNetTraces(
            [&] { result = c.object->AddObjectToInformList(3, 7, 0x1002, c.sourceMethod, 0, 1, true); });
        EXPECT_FALSE(result);
        EXPECT_TRUE(Contains(traces, c.addTrace)) << traces;
        char second[128];
        snprintf(second, sizeof(second),
                 "ERROR: ConnectionId: 3, Handle: 7, DestinationMethod: 0x1002, SourceMethod: 0x%X\t",
                 c.sourceMethod);
        EXPECT_TRUE(Contains(traces, second)) << traces;
        // The sync flag was set in the call. The range check must come before the sync-up, or an
        // override would be asked for a parameter that does not exist.
        EXPECT_FALSE(Contains(traces, "UpdateNewObject")) << "no sync-up for a refused subscription";

        traces = CaptureJVNetTraces(
            [&] { result = c.object->RemoveObjectFromInformList(3, 7, 0x1002, c.sourceMethod, true); });
        EXPECT_FALSE(result);
        EXPECT_TRUE(Contains(traces, c.removeTrace)) << traces;
        // This trace prints the destination method in decimal: 0x1002 is 4098.
        EXPECT_TRUE(Contains(traces, "ERROR: ConnectionId: 3, Handle: 7, Method: 4098\t")) << traces;
    }
    // The calls used connection 3 and asked for notices, so a wrongly sent one would be recorded
    // here.
    EXPECT_TRUE(mTransport.mSent.empty());

    // The count query returns 0 in three different cases: past the end, below the start, and for a
    // valid parameter without subscribers. Only the first two are traced.
    const std::string traces = CaptureJVNetTraces([&] {
        EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1004));
        EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x0FFF));
        EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1003));
    });
    EXPECT_TRUE(Contains(traces, "ERROR: Parameter out of range Object Name: \"Publisher\" Parameter: 4\t")) << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Parameter out of range Object Name: \"Publisher\" Parameter: -1\t"))
        << traces;
    EXPECT_FALSE(Contains(traces, "Parameter: 3")) << traces;
}

// Parameter methods start at 0x1000 and must fit in 16 bits, so 0xF000 parameters fill the range
// exactly: 0x1000 + 0xF000 - 1 = 0xFFFF. One more is reported, yet the count is neither refused
// nor reduced.
TEST_F(cNetObjectTest, ParameterCountAboveMaximumIsReportedAndUsed)
{
    // Declared outside the lambda so that the object outlives the trace capture and can be
    // examined afterwards.
    std::unique_ptr<cRecordingObject> big;
    const std::string traces = CaptureJVNetTraces([&] { big.reset(new cRecordingObject("Big", 0xF001)); });
    EXPECT_TRUE(Contains(traces, "ERROR: Big - mNumberOfParameters  = 0xF001, exceeds maximum\t")) << traces;
    EXPECT_EQ(0xF001, big->GetNumberOfParameters());
    // 0xFFFF is index 0xEFFF, the highest a 16-bit method can reach, and it is accepted.
    EXPECT_TRUE(big->AddObjectToInformList(0, 9, 0x1000, 0xFFFF, 0, 0, false));

    // The object is created and destroyed inside the capture, so the empty result covers its
    // destructor as well.
    const std::string quiet = CaptureJVNetTraces([&] { cRecordingObject atMaximum("At Maximum", 0xF000); });
    EXPECT_EQ("", quiet);
}

// The originator already knows the new value, so echoing it back would be redundant traffic. An
// entry is skipped when both its connection and its handle match the change's sender.
TEST_F(cNetObjectTest, ChangeReachesEverySubscriberButItsOriginator)
{
    cRecordingObject publisher("Publisher", 2);
    cRecordingObject a("A");
    cRecordingObject b("B");
    cRecordingObject c("C");
    cRecordingObject outsider("Outsider");
    // The destination methods differ for each entry, so a received method number tells which entry
    // produced it.
    publisher.AddObjectToInformList(0, a.GetHandle(), 0x1010, 0x1001, 0, 0, false);
    publisher.AddObjectToInformList(0, b.GetHandle(), 0x1011, 0x1001, 0, 0, false);
    publisher.AddObjectToInformList(0, c.GetHandle(), 0x1012, 0x1001, 0, 0, false);
    // The same handle on another unit is another subscriber.
    publisher.AddObjectToInformList(4, b.GetHandle(), 0x1013, 0x1001, 0, 0, false);

    // The sender is b on connection 0. That skips the second entry but not the one for the same
    // handle number on connection 4.
    publisher.InformOtherObjects(ParameterMessage(0, b.GetHandle(), 0x1001, 0x0102));
    DeliverAll();
    ASSERT_EQ(1u, a.mReceived.size());
    EXPECT_EQ(0x1010, a.mReceived[0].mMethod);
    EXPECT_EQ(publisher.GetHandle(), a.mReceived[0].mSource);
    EXPECT_EQ(a.GetHandle(), a.mReceived[0].mDestination);
    EXPECT_EQ(QByteArray("\x01\x02", 2), a.mReceived[0].mData);
    EXPECT_TRUE(b.mReceived.empty());
    ASSERT_EQ(1u, c.mReceived.size());
    EXPECT_EQ(0x1012, c.mReceived[0].mMethod);
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(4, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(b.GetHandle(), mTransport.mSent[0].mDestination);
    EXPECT_EQ(publisher.GetHandle(), mTransport.mSent[0].mSource);
    EXPECT_EQ(0x1013, mTransport.mSent[0].mMethod);

    // From a non-subscriber every entry is told, the most recent subscriber first.
    a.mReceived.clear();
    c.mReceived.clear();
    mTransport.mSent.clear();
    publisher.InformOtherObjects(ParameterMessage(0, outsider.GetHandle(), 0x1001, 5));
    // Checked before DeliverAll: the entry on connection 4 goes to the transport during the call
    // itself, while the local ones are still queued.
    ASSERT_EQ(1u, mTransport.mSent.size());
    DeliverAll();
    EXPECT_EQ(1u, a.mReceived.size());
    EXPECT_EQ(1u, b.mReceived.size());
    EXPECT_EQ(1u, c.mReceived.size());
    EXPECT_TRUE(outsider.mReceived.empty());

    // A change from the subscriber's twin on unit 4 spares only that entry.
    a.mReceived.clear();
    b.mReceived.clear();
    c.mReceived.clear();
    mTransport.mSent.clear();
    publisher.InformOtherObjects(ParameterMessage(4, b.GetHandle(), 0x1001, 6));
    DeliverAll();
    // The local b is told because its entry has connection 0, although its handle equals the
    // sender's.
    EXPECT_EQ(1u, b.mReceived.size());
    EXPECT_TRUE(mTransport.mSent.empty());
}

// New entries go to the front of a parameter's list, and informing walks from the front.
TEST_F(cNetObjectTest, SubscribersAreToldMostRecentFirst)
{
    cRecordingObject publisher("Publisher", 1);
    std::vector<std::unique_ptr<cRecordingObject>> subscribers;
    for (const char* name : {"First", "Second", "Third"})
    {
        subscribers.emplace_back(new cRecordingObject(name));
        // Connection 4 is used so that the sends are recorded at once in walking order; the
        // handles serve just as distinct numbers. The vector keeps the objects alive, so their
        // handles stay in use.
        publisher.AddObjectToInformList(4, subscribers.back()->GetHandle(), 0x1000, 0x1000, 0, 0, false);
    }
    publisher.InformOtherObjects(ParameterMessage(0, 0xFFFF, 0x1000, 1));
    ASSERT_EQ(3u, mTransport.mSent.size());
    EXPECT_EQ(subscribers[2]->GetHandle(), mTransport.mSent[0].mDestination);
    EXPECT_EQ(subscribers[1]->GetHandle(), mTransport.mSent[1].mDestination);
    EXPECT_EQ(subscribers[0]->GetHandle(), mTransport.mSent[2].mDestination);
}

// Being asked about a method that is not one of its parameters is harmless for a publisher: both
// inform calls return without sending anything.
TEST_F(cNetObjectTest, MethodsOutsideTheParameterRangeInformNobody)
{
    cRecordingObject publisher("Publisher", 2);
    cRecordingObject subscriber("Subscriber");
    publisher.AddObjectToInformList(0, subscriber.GetHandle(), 0x1000, 0x1000, 0, 0, false);
    publisher.AddObjectToInformList(0, subscriber.GetHandle(), 0x1001, 0x1001, 0, 0, false);

    // With two parameters the valid methods are 0x1000 and 0x1001. The list takes the values just
    // outside on both sides, a store method and the highest 16-bit number.
    for (UWORD method : {UWORD(0x0FFF), UWORD(0x1002), UWORD(M_ALL_SET_CURRENT_STORE), UWORD(0xFFFF)})
    {
        publisher.InformOtherObjects(ParameterMessage(0, 0xFFFF, method, 1));
        // Names the real subscriber as sender, so the range is the one thing that can keep this
        // call from answering.
        publisher.InformThisObject(ParameterMessage(0, subscriber.GetHandle(), method, 1));
    }
    // The queue is examined before any delivery, so a message sent to a wrong handle would be
    // counted too.
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());

    cRecordingObject empty("Empty", 0);
    empty.InformOtherObjects(ParameterMessage(0, 0xFFFF, 0x1000, 1));
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
}

// InformThisObject selects the entries that InformOtherObjects would skip: those whose connection
// and handle match the message's sender.
TEST_F(cNetObjectTest, InformThisObjectAnswersOnlyTheSender)
{
    cRecordingObject publisher("Publisher", 1);
    cRecordingObject asker("Asker");
    cRecordingObject other("Other");
    // The asker holds two entries for the same parameter, so it gets two answers, again with the
    // newest entry first: 0x1006, then 0x1005.
    publisher.AddObjectToInformList(0, asker.GetHandle(), 0x1005, 0x1000, 0, 0, false);
    publisher.AddObjectToInformList(0, asker.GetHandle(), 0x1006, 0x1000, 0, 0, false);
    publisher.AddObjectToInformList(0, other.GetHandle(), 0x1000, 0x1000, 0, 0, false);

    publisher.InformThisObject(ParameterMessage(0, asker.GetHandle(), 0x1000, 9));
    DeliverAll();
    EXPECT_EQ((std::vector<UWORD>{0x1006, 0x1005}), Methods(asker.mReceived));
    ASSERT_FALSE(asker.mReceived.empty());
    EXPECT_EQ(publisher.GetHandle(), asker.mReceived[0].mSource);
    EXPECT_TRUE(other.mReceived.empty());

    // A sender that is not subscribed gets nothing.
    publisher.InformThisObject(ParameterMessage(0, 0x0123, 0x1000, 9));
    // The handle is subscribed, but on connection 0. The different connection makes this another
    // object.
    publisher.InformThisObject(ParameterMessage(2, asker.GetHandle(), 0x1000, 9));
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    EXPECT_TRUE(mTransport.mSent.empty());
}

// The datagram flag is kept with the entry, so subscribers of one parameter can be served in
// different ways by the same change.
TEST_F(cNetObjectTest, DatagramEntriesUseTheDatagramSend)
{
    cRecordingObject publisher("Publisher", 1);
    cRecordingObject local("Local");
    cRecordingObject originator("Originator");
    // The fifth argument is the datagram flag: set for the local entry and for connection 5, clear
    // for connection 6.
    publisher.AddObjectToInformList(0, local.GetHandle(), 0x1000, 0x1000, 1, 0, false);
    publisher.AddObjectToInformList(5, 40, 0x1001, 0x1000, 1, 0, false);
    publisher.AddObjectToInformList(6, 41, 0x1002, 0x1000, 0, 0, false);

    publisher.InformOtherObjects(ParameterMessage(0, originator.GetHandle(), 0x1000, 3));
    // The transport records datagrams apart from ordinary sends. The remote entries must land in
    // one list each.
    ASSERT_EQ(1u, mTransport.mDatagrams.size());
    EXPECT_EQ(5, mTransport.mDatagrams[0].mConnectionId);
    EXPECT_EQ(40, mTransport.mDatagrams[0].mDestination);
    EXPECT_EQ(0x1001, mTransport.mDatagrams[0].mMethod);
    EXPECT_EQ(publisher.GetHandle(), mTransport.mDatagrams[0].mSource);
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(6, mTransport.mSent[0].mConnectionId);
    // A local datagram entry is queued like any other.
    DeliverAll();
    ASSERT_EQ(1u, local.mReceived.size());
    EXPECT_EQ(0x1000, local.mReceived[0].mMethod);
}

// Handle 77 belongs to another unit, so the publisher has to route both notices by connection
// number and cannot look the subscriber up locally.
TEST_F(cNetObjectTest, SubscriptionFromAnotherUnitIsAnsweredOverItsConnection)
{
    cRecordingObject publisher("Publisher", 2);
    ArriveFromConnection(3, 77, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                         SubscribePayload(3, 77, 0x1004, 0x1001, 1, 0));
    DeliverAll();
    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1001));
    // The entry was made with its datagram flag set, yet the notice goes by the ordinary send. The
    // flag concerns parameter changes.
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(3, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(77, mTransport.mSent[0].mDestination);
    EXPECT_EQ(publisher.GetHandle(), mTransport.mSent[0].mSource);
    EXPECT_EQ(M_OBJECT_ADD_TO_DELETE_LIST, mTransport.mSent[0].mMethod);

    // A removal carries no flags, and the entry is found without them.
    ArriveFromConnection(3, 77, publisher.GetHandle(), M_OBJECT_REMOVE_FROM_INFORM_LIST,
                         UnsubscribePayload(3, 77, 0x1004, 0x1001));
    DeliverAll();
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1001));
    ASSERT_EQ(2u, mTransport.mSent.size());
    EXPECT_EQ(M_OBJECT_REMOVE_FROM_DELETE_LIST, mTransport.mSent[1].mMethod);
    EXPECT_EQ(3, mTransport.mSent[1].mConnectionId);
}

// The sync flag of a subscription leads to one UpdateNewObject call after the entry is made, which
// lets a new subscriber learn the present value without waiting for a change.
TEST_F(cNetObjectTest, SyncFlagAsksForTheCurrentValue)
{
    cSyncObject publisher("Publisher", 3);
    cRecordingObject subscriber("Subscriber");

    subscriber.Send(0, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(0, subscriber.GetHandle(), 0x1007, 0x1002, 0, 0));
    DeliverAll();
    EXPECT_TRUE(publisher.mUpdates.empty());

    // Another destination method makes this a new entry, so it is accepted beside the first and
    // its sync flag takes effect.
    subscriber.Send(0, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(0, subscriber.GetHandle(), 0x1008, 0x1002, 0, 1));
    DeliverAll();
    ASSERT_EQ(1u, publisher.mUpdates.size());
    EXPECT_EQ(0, publisher.mUpdates[0].mConnectionId);
    EXPECT_EQ(subscriber.GetHandle(), publisher.mUpdates[0].mHandle);
    EXPECT_EQ(0x1008, publisher.mUpdates[0].mDestinationMethod);
    // The source method is passed on unadjusted, as 0x1002 and not as index 2.
    EXPECT_EQ(0x1002, publisher.mUpdates[0].mSourceMethod);

    // A duplicate asks for nothing.
    subscriber.Send(0, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(0, subscriber.GetHandle(), 0x1008, 0x1002, 0, 1));
    DeliverAll();
    // A refused duplicate stops before the sync step, so the earlier call remains the single one
    // recorded.
    EXPECT_EQ(1u, publisher.mUpdates.size());
}

// Without an override the base class cannot know a parameter's value, so it traces what was asked
// for and sends nothing useful. The adjusted number depends on which base the source method lies
// above.
TEST_F(cNetObjectTest, BaseClassCannotSyncUpAndSaysSo)
{
    cPlainObject publisher("Plain", 2);
    struct sCase
    {
        UWORD sourceMethod;
        // Null when the source method lies below both bases, in which case no adjusted line is
        // expected.
        const char* adjusted;
    };
    // UpdateNewObject is public, so the non-parameter branch is reachable by a derived caller.
    const sCase cases[] = {
        {0x1001, "ERROR: PARAMETER_BASE Adjusted SourceMethod: 1,\t"},
        {0x0105, "ERROR: NON_PARAMETER_BASE Adjusted SourceMethod: 5,\t"},
        {0x0005, nullptr},
    };
    for (const sCase& c : cases)
    {
        // Called directly, so no parameter range check comes first. 0x1001 adjusts to 1 by taking
        // off 0x1000, 0x0105 to 5 by taking off 0x0100, and 0x0005 is left alone.
        const std::string traces = CaptureJVNetTraces([&] { publisher.UpdateNewObject(2, 0x2A, 0x1003, c.sourceMethod); });
        EXPECT_TRUE(Contains(traces, "ERROR: UpdateNewObject needs overloading to enable sync-up\t")) << traces;
        char details[160];
        snprintf(details, sizeof(details),
                 "ERROR: Object Name: \"Plain\" SourceMethod: 0x%X, Destination Handle: 0x2A  ConnectionId: 2\t",
                 c.sourceMethod);
        EXPECT_TRUE(Contains(traces, details)) << traces;
        if (c.adjusted != nullptr)
        {
            EXPECT_TRUE(Contains(traces, c.adjusted)) << traces;
        }
        else
        {
            EXPECT_FALSE(Contains(traces, "Adjusted SourceMethod")) << traces;
        }
    }

    // Through a subscription with the sync flag the subscription is still made.
    bool added = false;
    const std::string traces =
        CaptureJVNetTraces([&] { added = publisher.AddObjectToInformList(0, 9, 0x1000, 0x1001, 0, 1, false); });
    // A failed sync-up does not undo the subscription: later changes still reach the subscriber.
    EXPECT_TRUE(added);
    EXPECT_TRUE(Contains(traces, "ERROR: PARAMETER_BASE Adjusted SourceMethod: 1,\t")) << traces;
    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1001));
    // This class does not unregister itself, so it is done here, before the destructor could
    // report it.
    publisher.Unregister();
}

// The length is checked before any field is read, so a truncated request can neither make nor
// remove an entry from half-read values. The minimum is 10 bytes for a subscription and 8 for a
// removal.
TEST_F(cNetObjectTest, ShortInformListRequestsAreTracedAndDropped)
{
    cRecordingObject publisher("Publisher", 2);
    cRecordingObject subscriber("Subscriber");
    publisher.AddObjectToInformList(0, subscriber.GetHandle(), 0x1000, 0x1000, 0, 0, false);
    const QByteArray subscribe = SubscribePayload(0, subscriber.GetHandle(), 0x1001, 0x1001);
    const QByteArray unsubscribe = UnsubscribePayload(0, subscriber.GetHandle(), 0x1000, 0x1000);

    // Each kind is tried one byte short, which is the tightest failing case, and the subscription
    // also with no data at all.
    const std::string traces = CaptureJVNetTraces([&] {
        subscriber.Send(0, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, subscribe.left(9));
        subscriber.Send(0, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, QByteArray());
        subscriber.Send(0, publisher.GetHandle(), M_OBJECT_REMOVE_FROM_INFORM_LIST, unsubscribe.left(7));
        DeliverAll();
    });
    // Handles are given out in order of creation here: the publisher has 1 and the subscriber 2.
    EXPECT_TRUE(Contains(traces, "ERROR: Short inform-list request for Publisher: 9 bytes from handle 2 on connection 0"))
        << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Short inform-list request for Publisher: 0 bytes from handle 2 on connection 0"))
        << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Short inform-list removal for Publisher: 7 bytes from handle 2 on connection 0"))
        << traces;
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1001));
    // The entry that the 7-byte removal named is still there.
    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1000));
    EXPECT_TRUE(subscriber.mReceived.empty());

    // The exact lengths are accepted.
    subscriber.Send(0, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, subscribe);
    subscriber.Send(0, publisher.GetHandle(), M_OBJECT_REMOVE_FROM_INFORM_LIST, unsubscribe);
    DeliverAll();
    EXPECT_EQ(1, publisher.GetNumberOfInformListItems(0x1001));
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1000));
}

// Both ends are covered: the leaving object sends one deletion notice per publisher, whatever its
// count there, and a publisher receiving it removes the entries for that object from all its
// parameters.
TEST_F(cNetObjectTest, UnregisterTellsEveryPublisherOnceAndPublishersDropTheSubscriber)
{
    cRecordingObject first("First Publisher", 2);
    cRecordingObject second("Second Publisher", 2);
    cRecordingObject ownSubscriber("Own Subscriber");
    auto leaving = std::make_unique<cRecordingObject>("Leaving", 1);
    const UWORD leavingHandle = leaving->GetHandle();
    for (cNetObject* publisher : {static_cast<cNetObject*>(&first), static_cast<cNetObject*>(&second)})
    {
        // Two parameters on each of two publishers, so the leaving object's delete list ends up
        // with two local entries of count 2.
        leaving->Send(0, publisher->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                      SubscribePayload(0, leavingHandle, 0x1000, 0x1000));
        leaving->Send(0, publisher->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                      SubscribePayload(0, leavingHandle, 0x1000, 0x1001));
    }
    // A third publisher on another unit, and a subscriber of the leaving object itself.
    ArriveFromConnection(2, 300, leavingHandle, M_OBJECT_ADD_TO_DELETE_LIST);
    // Asks for a notice, so ownSubscriber holds a count for the leaving object. That count is
    // looked at again at the end.
    leaving->AddObjectToInformList(0, ownSubscriber.GetHandle(), 0x1000, 0x1000, 0, 0, true);
    DeliverAll();
    // These conditions must hold before the object leaves, since Unregister works from the delete
    // list. With an empty list the later checks would mean nothing.
    ASSERT_EQ(2, leaving->GetDeleteListRefCount(0, first.GetHandle()));
    ASSERT_EQ(2, leaving->GetDeleteListRefCount(0, second.GetHandle()));
    ASSERT_EQ(1, leaving->GetDeleteListRefCount(2, 300));
    ASSERT_EQ(1, ownSubscriber.GetDeleteListRefCount(0, leavingHandle));
    // Drops the messages from setting up, so that what follows can be compared as complete lists.
    first.mReceived.clear();
    second.mReceived.clear();
    ownSubscriber.mReceived.clear();

    // Walks the delete list, sends M_OBJECT_DELETED for each entry and empties the list. The
    // remote notice is sent at once; the two local ones are queued for the publishers.
    leaving->Unregister();
    EXPECT_FALSE(leaving->IsRegistered());
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("Leaving"));
    EXPECT_EQ(0, leaving->GetDeleteListRefCount(0, first.GetHandle()));
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(M_OBJECT_DELETED, mTransport.mSent[0].mMethod);
    EXPECT_EQ(2, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(300, mTransport.mSent[0].mDestination);
    EXPECT_EQ(leavingHandle, mTransport.mSent[0].mSource);
    EXPECT_EQ(2u, gRegistryRouter->GetNumberOfMessagesInBuffer());

    // A second Unregister sends nothing.
    leaving->Unregister();
    // The first call emptied the delete list and cleared the registration, so calling again, as a
    // destructor may do, queues no duplicates.
    EXPECT_EQ(2u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    EXPECT_EQ(1u, mTransport.mSent.size());

    DeliverAll();
    for (cRecordingObject* publisher : {&first, &second})
    {
        EXPECT_EQ(std::vector<UWORD>{M_OBJECT_DELETED}, Methods(publisher->mReceived)) << publisher->GetName();
        // One notice clears both parameters, so the publisher does not need one per subscription.
        EXPECT_EQ(0, publisher->GetNumberOfInformListItems(0x1000));
        EXPECT_EQ(0, publisher->GetNumberOfInformListItems(0x1001));
    }
    // Its own subscribers are not told.
    EXPECT_TRUE(ownSubscriber.mReceived.empty());
    // The count is left standing: Unregister informs the publishers it depends on, not the objects
    // that depend on it.
    EXPECT_EQ(1, ownSubscriber.GetDeleteListRefCount(0, leavingHandle));
    leaving.reset();
}

// A subscriber that leaves before the publisher's delete-list notice reaches it would never tell
// the publisher it went: the notice, finding nobody, is answered as the delete would have been,
// over the connection it came on.
TEST_F(cNetObjectTest, ANoticeToASubscriberAlreadyGoneDropsItsLink)
{
    cRecordingObject publisher("Publisher", 2);
    auto leaving = std::make_unique<cRecordingObject>("Leaving", 1);
    const UWORD leavingHandle = leaving->GetHandle();
    // The entry exists from here on, but the notice is still in the queue, so the leaving object's
    // delete list is empty.
    ASSERT_TRUE(publisher.AddObjectToInformList(0, leavingHandle, 0x1000, 0x1000, 0, 0, true));
    ASSERT_EQ(1, publisher.GetNumberOfInformListItems(0x1000));
    // The object goes with nothing in its delete list, so it sends the publisher no deletion
    // notice. Delivery must come after this step for the race to occur.
    leaving.reset();
    DeliverAll();
    // The registry found no object for the notice and answered with a deletion, which made the
    // publisher drop its entry. Otherwise it would go on informing a handle that a later object
    // might hold.
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1000));

    // The same from a publisher on another unit: the answer goes back to it.
    ArriveFromConnection(2, 300, leavingHandle, M_OBJECT_ADD_TO_DELETE_LIST);
    DeliverAll();
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(M_OBJECT_DELETED, mTransport.mSent[0].mMethod);
    EXPECT_EQ(2, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(300, mTransport.mSent[0].mDestination);
    // The answer names the gone handle as its source, because that is how the publisher finds the
    // entries to drop.
    EXPECT_EQ(leavingHandle, mTransport.mSent[0].mSource);

    // Nothing else sent to a gone handle is answered.
    ArriveFromConnection(2, 300, leavingHandle, 0x1000, QByteArray("\x00\x01", 2));
    DeliverAll();
    // The count stays at 1, so an ordinary parameter message to an empty handle is dropped without
    // a reply.
    EXPECT_EQ(1u, mTransport.mSent.size());
}

// The delete list keeps its order (most recent publisher first) and its counts through every kind
// of removal, with as many publishers as a channel selector has.
TEST_F(cNetObjectTest, DeletionNoticesGoOnceToEachRemainingPublisherMostRecentFirst)
{
    auto leaving = std::make_unique<cRecordingObject>("Leaving", 1);
    // The delete-list methods read the publisher's connection and handle from a message, so this
    // builds one with just those fields set.
    const auto notice = [](UWORD connectionId, UWORD handle) {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mSource = handle;
        return message;
    };
    // One operation on the delete list. Handle and count are unused when a connection ends, and
    // the count is unused for a deletion.
    struct sStep
    {
        enum eKind
        {
            ADD,
            DECREMENT,
            CONNECTION_ENDS,
            DELETED,
        } mKind;
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mCount;
    };
    // Newest first, the seven adds give 15, 14, 13, 12, 11, 10, with 11 raised to 3 in its old
    // place. Then 10 goes, 11 drops to 2, 99 is unknown, connection 3 takes 12 and 15, and 13 is
    // deleted, leaving 14, 11. The last two adds put 10 and then 12 in front: 12, 10, 14, 11.
    const sStep steps[] = {
        {sStep::ADD, 2, 10, 1},       {sStep::ADD, 2, 11, 1},       {sStep::ADD, 3, 12, 1},
        {sStep::ADD, 4, 13, 1},       {sStep::ADD, 2, 14, 1},       {sStep::ADD, 2, 11, 2},
        {sStep::ADD, 3, 15, 1},       {sStep::DECREMENT, 2, 10, 1}, {sStep::DECREMENT, 2, 11, 1},
        {sStep::DECREMENT, 2, 99, 1}, {sStep::CONNECTION_ENDS, 3, 0, 0}, {sStep::DELETED, 4, 13, 0},
        {sStep::ADD, 2, 10, 1},       {sStep::ADD, 3, 12, 4},
    };
    for (const sStep& step : steps)
    {
        cJVNetMessage message = notice(step.mConnectionId, step.mHandle);
        switch (step.mKind)
        {
        case sStep::ADD:
            leaving->AddObjectToDeleteList(&message, step.mCount);
            break;
        case sStep::DECREMENT:
            leaving->DecrementDeleteListRefCount(&message, step.mCount);
            break;
        case sStep::CONNECTION_ENDS:
            leaving->ConnectionTerminated(step.mConnectionId, true);
            break;
        case sStep::DELETED:
            leaving->ObjectDeleted(&message);
            break;
        }
    }
    // 1,500 more on connection 5, every other one taken off again.
    for (UWORD handle = 1000; handle < 2500; ++handle)
    {
        cJVNetMessage message = notice(5, handle);
        leaving->AddObjectToDeleteList(&message, 1);
    }
    // Takes off the odd handles, so 750 of the 1,500 remain: the even ones from 1000 to 2498.
    // Removing from between neighbours tests that the order survives gaps.
    for (UWORD handle = 1001; handle < 2500; handle = UWORD(handle + 2))
    {
        cJVNetMessage message = notice(5, handle);
        leaving->DecrementDeleteListRefCount(&message, 1);
    }
    EXPECT_EQ(1, leaving->GetDeleteListRefCount(2, 10));
    // 1 + 2 from the two adds, less 1 from the decrement.
    EXPECT_EQ(2, leaving->GetDeleteListRefCount(2, 11));
    // The earlier entry went with connection 3, so the later add starts afresh at 4 instead of
    // continuing an old count.
    EXPECT_EQ(4, leaving->GetDeleteListRefCount(3, 12));
    EXPECT_EQ(0, leaving->GetDeleteListRefCount(3, 15));
    EXPECT_EQ(0, leaving->GetDeleteListRefCount(4, 13));
    EXPECT_EQ(1, leaving->GetDeleteListRefCount(5, 2498));
    EXPECT_EQ(0, leaving->GetDeleteListRefCount(5, 2499));

    const UWORD leavingHandle = leaving->GetHandle();
    // None of the remaining publishers is on connection 0, so the notices are all recorded by the
    // transport during this call and no delivery is needed.
    leaving->Unregister();
    std::vector<std::pair<UWORD, UWORD>> told;
    for (const sReceivedMessage& sent : mTransport.mSent)
    {
        EXPECT_EQ(M_OBJECT_DELETED, sent.mMethod);
        EXPECT_EQ(leavingHandle, sent.mSource);
        told.emplace_back(sent.mConnectionId, sent.mDestination);
    }
    std::vector<std::pair<UWORD, UWORD>> expected;
    // The entries on connection 5 were added last, so they come first and run downwards from the
    // highest even handle.
    for (int handle = 2498; handle >= 1000; handle -= 2)
    {
        expected.emplace_back(5, UWORD(handle));
    }
    // The older entries follow in the order worked out above. 12 and 10 stand in front because
    // they were removed and added again, while 11 kept its place when its count rose.
    const std::vector<std::pair<UWORD, UWORD>> earlier = {{3, 12}, {2, 10}, {2, 14}, {2, 11}};
    expected.insert(expected.end(), earlier.begin(), earlier.end());
    EXPECT_EQ(expected, told);
    EXPECT_EQ(0, leaving->GetDeleteListRefCount(2, 11));
    leaving.reset();
}

// A deletion notice is matched by connection and handle. It clears the object from the inform
// lists and from the delete list, since the same object may have been both subscriber and
// publisher.
TEST_F(cNetObjectTest, DeletionNoticeDropsEveryEntryOfThatObjectOnly)
{
    cRecordingObject publisher("Publisher", 3);
    // No object needs to exist at this handle: the lists store plain numbers.
    const UWORD gone = 50;
    publisher.AddObjectToInformList(0, gone, 0x1000, 0x1000, 0, 0, false);
    publisher.AddObjectToInformList(0, gone, 0x1001, 0x1000, 0, 0, false);
    publisher.AddObjectToInformList(0, gone, 0x1000, 0x1002, 0, 0, false);
    publisher.AddObjectToInformList(1, gone, 0x1000, 0x1002, 0, 0, false);
    publisher.AddObjectToInformList(0, 51, 0x1000, 0x1002, 0, 0, false);
    cJVNetMessage fromGone;
    fromGone.mSource = gone;
    publisher.AddObjectToDeleteList(&fromGone, 1);
    fromGone.mConnectionId = 1;
    publisher.AddObjectToDeleteList(&fromGone, 1);

    // Connection 0 makes this the local object 50; its namesake on connection 1 is not meant.
    ArriveFromConnection(0, gone, publisher.GetHandle(), M_OBJECT_DELETED);
    DeliverAll();
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1000));
    EXPECT_EQ(0, publisher.GetNumberOfInformListItems(0x1001));
    // Three entries were on 0x1002. The one for connection 0 is gone, and those for connection 1
    // and for handle 51 remain.
    EXPECT_EQ(2, publisher.GetNumberOfInformListItems(0x1002));
    EXPECT_EQ(0, publisher.GetDeleteListRefCount(0, gone));
    EXPECT_EQ(1, publisher.GetDeleteListRefCount(1, gone));
}

// The two store updates are traced and answered with M_REPLY_FAIL, so their sender is not left
// waiting. Other methods that the base class does not handle are traced without an answer.
TEST_F(cNetObjectTest, BaseClassReportsMethodsNobodyHandles)
{
    cPlainObject object("Plain", 1);
    cRecordingObject sender("Sender");
    // Replies are to be recorded only. Handing them to the sender's base class could mix its
    // reactions into the captured traces.
    sender.mPassToBase = false;
    struct sCase
    {
        UWORD connectionId;
        UWORD method;
        const char* trace;
        bool repliesFail;
    };
    // The unknown-method trace prints decimal numbers: 291 is 0x0123 and 4096 is 0x1000. The last
    // case is a valid parameter of this object, yet the base class still reports it, because
    // setting parameters is left to derived classes.
    const sCase cases[] = {
        {0, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, "ERROR: NYI - M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE for Plain on 15\t",
         true},
        {0, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, "ERROR: NYI - M_ALL_RELATIVE_UPDATE_CURRENT_STORE for Plain on 19\t",
         true},
        {7, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, "ERROR: NYI - M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE for Plain on 15\t",
         true},
        {0, 0x0123, "ERROR: Unknown Method: 291  Source: 2, ConnId: 0 ObjectName: \"Plain\", mHandle = 1\t", false},
        {0, M_ALL_GET_CURRENT_STORE, "ERROR: Unknown Method: 11  Source: 2, ConnId: 0 ObjectName: \"Plain\", mHandle = 1\t",
         false},
        {5, 0x1000, "ERROR: Unknown Method: 4096  Source: 2, ConnId: 5 ObjectName: \"Plain\", mHandle = 1\t", false},
    };
    for (const sCase& c : cases)
    {
        // Both possible reply lists are cleared, or an answer from the case before would be
        // counted again.
        sender.mReceived.clear();
        mTransport.mSent.clear();
        const std::string traces = CaptureJVNetTraces([&] {
            ArriveFromConnection(c.connectionId, sender.GetHandle(), object.GetHandle(), c.method);
            DeliverAll();
        });
        EXPECT_TRUE(Contains(traces, c.trace)) << traces;
        // A reply follows the request's connection: for 0 it comes to the local sender, otherwise
        // it is found at the transport.
        std::vector<sReceivedMessage>& replies = c.connectionId == 0 ? sender.mReceived : mTransport.mSent;
        if (c.repliesFail)
        {
            ASSERT_EQ(1u, replies.size()) << c.method;
            EXPECT_EQ(M_REPLY_FAIL, replies[0].mMethod);
            EXPECT_EQ(c.connectionId, replies[0].mConnectionId);
            EXPECT_EQ(sender.GetHandle(), replies[0].mDestination);
            EXPECT_EQ(object.GetHandle(), replies[0].mSource);
            EXPECT_TRUE(replies[0].mData.isEmpty());
        }
        else
        {
            EXPECT_TRUE(replies.empty()) << c.method;
        }
    }
    // The plain object has to be taken out of the registry by hand before it is destroyed.
    object.Unregister();
}

// An object that asks to be scanned is expected to handle the scan. The base handlers report that
// they were reached, which points to a missing override or a flag set by mistake.
TEST_F(cNetObjectTest, TickAndTockWithoutHandlersAreReported)
{
    cPlainObject object("Plain", 0, true, true);
    cRecordingObject sender("Sender");
    const std::string traces = CaptureJVNetTraces([&] {
        // A single tick message to the registry sets off both scans.
        sender.Send(0, kRegistryHandle, M_REG_TICK);
        DeliverAll();
    });
    EXPECT_TRUE(Contains(traces, "ERROR: Object Plain, scanned with no ActionTick?\t")) << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Object Plain, tock scanned with no ActionTock?\t")) << traces;
    // The position in the trace text shows the order: the tick scan runs before the tock scan.
    EXPECT_LT(traces.find("no ActionTick"), traces.find("no ActionTock"));
    object.Unregister();
}

// Forgetting to unregister is reported, but the base destructor still takes the object out of the
// registry, so that no pointer to freed memory stays behind.
TEST_F(cNetObjectTest, DestroyingARegisteredObjectIsReportedAndLeavesNoDanglingEntry)
{
    // Both scan flags are set, so the object is also on the lists that a tick walks, and these
    // have to be cleaned up too.
    auto object = std::make_unique<cPlainObject>("Forgotten", 1, true, true);
    const UWORD handle = object->GetHandle();
    const std::string traces = CaptureJVNetTraces([&] { object.reset(); });
    EXPECT_TRUE(Contains(traces, "ERROR: This object (Forgotten) should have been unregistered by now\t")) << traces;

    // Nothing in the registry still points at it: a message, a tick and a find are safe.
    EXPECT_EQ(nullptr, gRegistryRouter->GetObject(handle));
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("Forgotten"));
    cRecordingObject sender("Sender");
    sender.Send(0, handle, 0x1000);
    // A scan list still holding the destroyed object would be followed here.
    sender.Send(0, kRegistryHandle, M_REG_TICK);
    DeliverAll();
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());

    // An unregistered object goes quietly.
    auto tidy = std::make_unique<cPlainObject>("Tidy", 1);
    tidy->Unregister();
    EXPECT_EQ("", CaptureJVNetTraces([&] { tidy.reset(); }));
}

// When a connection ends, no deletion notices can arrive from the units behind it, so the registry
// has each object drop what it holds for that connection from both kinds of list.
TEST_F(cNetObjectTest, ConnectionEndRemovesOnlyThatConnectionsEntriesFromEveryObject)
{
    cRecordingObject first("First", 2);
    cRecordingObject second("Second", 1);
    cRecordingObject local("Local");
    // The same handle 9 is used on connections 3 and 4, and two parameters hold a mix of
    // connections, so clearing by handle or by whole parameter would be noticed.
    first.AddObjectToInformList(0, local.GetHandle(), 0x1000, 0x1000, 0, 0, false);
    first.AddObjectToInformList(3, 9, 0x1000, 0x1000, 0, 0, false);
    first.AddObjectToInformList(3, 10, 0x1000, 0x1001, 1, 0, false);
    first.AddObjectToInformList(4, 9, 0x1000, 0x1001, 0, 0, false);
    second.AddObjectToInformList(3, 9, 0x1000, 0x1000, 0, 0, false);
    second.AddObjectToInformList(0, local.GetHandle(), 0x1000, 0x1000, 0, 0, false);
    // Gives both objects three publishers: handle 9 on connections 3 and 4, and a local one.
    for (cRecordingObject* object : {&first, &second})
    {
        ArriveFromConnection(3, 9, object->GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
        ArriveFromConnection(4, 9, object->GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
        local.Send(0, object->GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
    }
    DeliverAll();

    // Called on the registry and not on one object, so this also tests that the call is passed on
    // to both.
    gRegistryRouter->ConnectionTerminated(3, true);
    // The local entry is left on 0x1000, and the one for connection 4 on 0x1001.
    EXPECT_EQ(1, first.GetNumberOfInformListItems(0x1000));
    EXPECT_EQ(1, first.GetNumberOfInformListItems(0x1001));
    EXPECT_EQ(1, second.GetNumberOfInformListItems(0x1000));
    for (cRecordingObject* object : {&first, &second})
    {
        EXPECT_EQ(0, object->GetDeleteListRefCount(3, 9)) << object->GetName();
        EXPECT_EQ(1, object->GetDeleteListRefCount(4, 9)) << object->GetName();
        EXPECT_EQ(1, object->GetDeleteListRefCount(0, local.GetHandle())) << object->GetName();
    }
    // What is left still works: the remaining remote entry is on connection 4.
    first.InformOtherObjects(ParameterMessage(0, 0xFFFF, 0x1001, 1));
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(4, mTransport.mSent[0].mConnectionId);
    // The entry removed from 0x1001 was the datagram one, so a datagram here would mean it was
    // still in use.
    EXPECT_TRUE(mTransport.mDatagrams.empty());
}

// Shows the pattern for a derived handler: reply with the member message, addressed by the
// request's connection and source.
TEST_F(cNetObjectTest, DerivedStatusHandlerAnswersTheAskerThroughTheRegistry)
{
    cStatusObject status("Status");
    cRecordingObject asker("Asker");
    asker.mPassToBase = false;

    // The set is queued before the get, and the queue keeps that order, so the reply already
    // carries 0x2A.
    asker.Send(0, status.GetHandle(), M_ALL_SET_CURRENT_STORE, QByteArray("\x01\x2A", 2));
    asker.Send(0, status.GetHandle(), M_ALL_GET_CURRENT_STORE);
    DeliverAll();
    EXPECT_EQ(0x2A, status.mValue);
    ASSERT_EQ(1u, asker.mReceived.size());
    EXPECT_EQ(M_REPLY_OK, asker.mReceived[0].mMethod);
    EXPECT_EQ(status.GetHandle(), asker.mReceived[0].mSource);
    EXPECT_EQ(asker.GetHandle(), asker.mReceived[0].mDestination);
    // The reply has the same layout as the set request, version and then value, so it could be
    // sent back to restore the status.
    EXPECT_EQ(QByteArray("\x01\x2A", 2), asker.mReceived[0].mData);

    // An asker on another unit is answered over its connection.
    ArriveFromConnection(6, 123, status.GetHandle(), M_ALL_GET_CURRENT_STORE);
    DeliverAll();
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(6, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(123, mTransport.mSent[0].mDestination);
    EXPECT_EQ(status.GetHandle(), mTransport.mSent[0].mSource);
    EXPECT_EQ(M_REPLY_OK, mTransport.mSent[0].mMethod);
    EXPECT_EQ(QByteArray("\x01\x2A", 2), mTransport.mSent[0].mData);
}

namespace
{
// Shows the subscriber checks that mixers ask for every gain they change.
class cCheckedPublisher : public cNetObject
{
public:
    // With 200 parameters the subscriber marks extend over several words. The using declarations
    // below make the checks callable from the test.
    cCheckedPublisher() : cNetObject("Checked Publisher", 200) {}
    using cNetObject::HasSubscribers;
    using cNetObject::HasSubscribersInRange;
};
} // namespace

// The range check covers mCount parameters starting at mFirst and must agree with the inform
// lists, whichever way an entry is added or removed.
TEST_F(cNetObjectTest, SubscriberChecksFollowTheInformListsAcrossWordEdges)
{
    cCheckedPublisher publisher;
    // Parameters 63 and 64 sit on either side of a word edge; 199 is the last one.
    for (const UWORD parameter : {63, 64, 199})
    {
        ASSERT_TRUE(publisher.AddObjectToInformList(0, 40, 0x1000, UWORD(PARAMETER_BASE + parameter), 0, 0, false));
    }
    struct sCase
    {
        UWORD mFirst;
        UWORD mCount;
        bool mExpected;
    };
    // A range ends at mFirst + mCount - 1. From 0, 63 parameters stop at 62 and miss the first
    // mark, while 64 reach it. From 65, 134 stop at 198 and 135 reach 199. A range running past
    // the end still finds 199, one starting beyond it finds nothing, and a count of 0 is an empty
    // range.
    const sCase cases[] = {
        {0, 63, false}, {0, 64, true}, {64, 1, true}, {65, 134, false}, {65, 135, true},
        {199, 1, true}, {199, 50, true}, {200, 5, false}, {10, 0, false}, {0, 200, true},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mExpected, publisher.HasSubscribersInRange(UWORD(PARAMETER_BASE + c.mFirst), c.mCount))
            << c.mFirst << " + " << c.mCount;
    }
    // Starts one below the first parameter, so its index is -1. It must yield false and not read
    // outside the marks.
    EXPECT_FALSE(publisher.HasSubscribersInRange(PARAMETER_BASE - 1, 2));
    EXPECT_TRUE(publisher.HasSubscribers(UWORD(PARAMETER_BASE + 64)));
    EXPECT_FALSE(publisher.HasSubscribers(UWORD(PARAMETER_BASE + 65)));

    // A second subscriber keeps the parameter marked until both have gone.
    ASSERT_TRUE(publisher.AddObjectToInformList(3, 41, 0x1000, UWORD(PARAMETER_BASE + 64), 0, 0, false));
    // Removes the local entry, while the one on connection 3 still needs the parameter marked.
    ASSERT_TRUE(publisher.RemoveObjectFromInformList(0, 40, 0x1000, UWORD(PARAMETER_BASE + 64), false));
    EXPECT_TRUE(publisher.HasSubscribers(UWORD(PARAMETER_BASE + 64)));
    // Takes the last entry away by another route than an explicit removal. The mark has to be
    // cleared here as well, or the publisher would go on working for nobody.
    publisher.ConnectionTerminated(3, true);
    EXPECT_FALSE(publisher.HasSubscribers(UWORD(PARAMETER_BASE + 64)));
    // 64 + 135 - 1 = 198, so this range spans the parameter just cleared and ends right before the
    // subscribed 199.
    EXPECT_FALSE(publisher.HasSubscribersInRange(UWORD(PARAMETER_BASE + 64), 135));
    EXPECT_TRUE(publisher.HasSubscribers(UWORD(PARAMETER_BASE + 63)));
    // Covers 100 to 199, showing that clearing 64 left the marks of other parameters alone.
    EXPECT_TRUE(publisher.HasSubscribersInRange(UWORD(PARAMETER_BASE + 100), 100));
}
