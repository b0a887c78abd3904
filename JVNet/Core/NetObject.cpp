/*
 * Keeps both ends of the subscriptions between addressable objects. As a publisher, an object
 * holds an inform list for each parameter and sends a changed value to the entries on it; as a
 * subscriber, it holds a counted delete list of publishers, which Unregister() tells that it is
 * going. With notify set, adding or removing an inform-list entry sends the subscriber the message
 * that adjusts its delete list, and EntrypointMessage handles that message at the other end. A bit
 * array mirrors which inform lists hold entries and an index mirrors the delete list, so code that
 * changes a list must update its mirror too.
 */
#include "JVNet/Core/NetObject.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

namespace
{
// Drops the entries that match from every inform list that has any, and keeps the bits in step.
// Only the set bits are visited: an engine object has thousands of parameters, few of them linked,
// and a rebuild deletes hundreds of strips, each telling every object it was linked to.
template <typename tList, typename tMatches>
void RemoveFromLinkedLists(tList* lists, ULONGLONG* subscribed, UWORD parameters, tMatches matches)
{
    // Both arrays are null for an object with no parameters and after Unregister().
    if (lists == nullptr || subscribed == nullptr)
    {
        return;
    }
    // Rounded up to whole words, as in the constructor's allocation: 130 parameters give 193 / 64
    // = 3 words.
    const UWORD words = UWORD((parameters + 63) / 64);
    for (UWORD word = 0; word < words; ++word)
    {
        // The walk runs over a copy of the word, so clearing a bit in the array below does not
        // disturb it. Each round drops the lowest set bit: binary 1010 becomes 1000, then 0.
        for (ULONGLONG bits = subscribed[word]; bits != 0; bits &= bits - 1)
        {
            const UWORD bit = UWORD(__builtin_ctzll(bits));
            // Undoes the parameter / 64 and parameter % 64 split of NoteSubscribers: word 1, bit 6
            // is parameter 70.
            tList& list = lists[word * 64 + bit];
            list.remove_if(matches);
            if (list.empty())
            {
                subscribed[word] &= ~(ULONGLONG(1) << bit);
            }
        }
    }
}
} // namespace

// The derived part does not exist yet while this runs, so a virtual call made on the object during
// registration would reach this class's version and not the override.
cNetObject::cNetObject(const char* name, UWORD numberOfParameters, bool tickScan, bool tockScan)
    : mNumberOfParameters(numberOfParameters)
{
    if (numberOfParameters > kMaximumNumberOfParameters)
    {
        DEBUG_ERR_TRACE("%s - mNumberOfParameters  = 0x%X, exceeds maximum", name != nullptr ? name : "",
                        numberOfParameters);
    }
    if (numberOfParameters > 0)
    {
        // Allocated before the registry gets a pointer to this object. With no parameters both
        // arrays stay null, which the list methods test for.
        mInformLists.reset(new tInformList[numberOfParameters]);
        // The trailing parentheses zero the words; without them HasSubscribers() would read
        // indeterminate bits.
        mSubscribedParameters.reset(new ULONGLONG[(numberOfParameters + 63) / 64]());
    }
    if (gRegistryRouter != nullptr)
    {
        gRegistryRouter->RegisterNetworkObject(this, name);
        if (tickScan)
        {
            gRegistryRouter->AddObjectToScan(this);
        }
        if (tockScan)
        {
            gRegistryRouter->AddObjectToTockScan(this);
        }
    }
    else
    {
        DEBUG_ERR_TRACE("No registry for net object %s", name != nullptr ? name : "");
    }
    // Set even when there is no registry, so the owner's call to Unregister() is due either way.
    mRegistered = true;
}

// Unregister() has normally cleared mRegistered by now. The branch below is a fallback that only
// takes the pointer out of the registry; the M_OBJECT_DELETED notices are sent by Unregister()
// alone.
cNetObject::~cNetObject()
{
    if (mRegistered)
    {
        DEBUG_ERR_TRACE("This object (%s) should have been unregistered by now", GetName());
        // The registry must not keep a pointer to freed memory: the next
        // message, tick or find would reach it.
        if (gRegistryRouter != nullptr)
        {
            gRegistryRouter->UnRegisterNetworkObject(this);
        }
    }
}

// Keeps the name pointer without copying the text, so the string must stay valid for as long as
// GetName() is used. The reply message gets its source here once, and SendReply() and the
// InformParameter methods rely on that.
void cNetObject::YourHandleIs(UWORD handle, const char* name)
{
    mHandle = handle;
    mReplyMessage.mSource = handle;
    mName = name;
}

// Leaves the registry first, then tells every publisher on the delete list that this object is
// gone, then frees the lists. A second call finds the flag cleared and the lists empty, and so
// does nothing.
void cNetObject::Unregister()
{
    if (mRegistered)
    {
        // Under the poll lock, as objects go: the builder's queue may still hold an unlink of it.
        if (gSystemBuilder != nullptr && gSystemBuilder != this && SyscallMessagesPollLockHeldByThisThread())
        {
            // Done before the registry call below, while the name is still registered. The builder
            // is not told of its own going.
            gSystemBuilder->NoteObjectGone(GetName());
        }
        if (gRegistryRouter != nullptr)
        {
            gRegistryRouter->UnRegisterNetworkObject(this);
        }
        mRegistered = false;
    }
    while (!mDeleteList.empty())
    {
        // Copied out, because pop_front() destroys the entry whose ids are still needed for the
        // index key and the notice.
        const sDeleteListEntry entry = mDeleteList.front();
        mDeleteList.pop_front();
        mDeleteListIndex.erase(DeleteListKey(entry.mConnectionId, entry.mHandle));
        // One notice for each publisher whatever its reference count, since ObjectDeleted() at the
        // other end drops all entries of this handle at once.
        SendReply(entry.mConnectionId, entry.mHandle, M_OBJECT_DELETED);
    }
    // With these arrays gone, HasSubscribers() answers false and the inform methods return early,
    // so a late change of value sends nothing.
    mSubscribedParameters.reset();
    mInformLists.reset();
    mLinkedSenders.reset();
}

void cNetObject::SendReply(UWORD connectionId, UWORD handle, UWORD method)
{
    // The reply message is shared with the InformParameter methods, which leave one or two data
    // bytes in it.
    mReplyMessage.SetLength(0);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = method;
    SyscallSendMessage(mReplyMessage);
}

// Uses a message of its own and leaves the shared reply message alone, so the source has to be
// filled in here.
void cNetObject::SendUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTE(value);
    SyscallSendMessage(message);
}

// Sends the message on to every subscriber of its parameter except the object it came from. That
// exception stops two objects linked both ways from bouncing a value between them. The argument
// must not be mInformMessage itself, whose source and connection are overwritten before the
// comparison with them is made.
void cNetObject::InformOtherObjects(const cJVNetMessage& message)
{
    // The test against PARAMETER_BASE has to come first: the UWORD subtraction wraps, so a method
    // below the base would turn into a large index.
    if (!mInformLists || message.mMethod < PARAMETER_BASE ||
        UWORD(message.mMethod - PARAMETER_BASE) >= mNumberOfParameters)
    {
        return;
    }
    const tInformList& list = mInformLists[message.mMethod - PARAMETER_BASE];
    if (list.empty())
    {
        return;
    }
    // Copied once, after the empty check; the loop then changes only the address, and the data is
    // the same for each subscriber.
    mInformMessage = message;
    mInformMessage.mSource = mHandle;
    for (const sInformListEntry& entry : list)
    {
        // Handles are compared together with the connection, because the same handle on another
        // connection is a different object.
        if (entry.mHandle == message.mSource && entry.mConnectionId == message.mConnectionId)
        {
            continue;
        }
        mInformMessage.mConnectionId = entry.mConnectionId;
        mInformMessage.mDestination = entry.mHandle;
        mInformMessage.mMethod = entry.mDestinationMethod;
        if (entry.mDatagram)
        {
            SyscallSendDatagramMessage(mInformMessage);
        }
        else
        {
            SyscallSendMessage(mInformMessage);
        }
    }
}

// The counterpart of InformOtherObjects(): only the sender's own entries get the message, which
// gives the sender back the value it is subscribed to. It may have several entries with different
// destination methods, and each is served. The datagram flag is not consulted here.
void cNetObject::InformThisObject(const cJVNetMessage& message)
{
    if (!mInformLists || message.mMethod < PARAMETER_BASE ||
        UWORD(message.mMethod - PARAMETER_BASE) >= mNumberOfParameters)
    {
        return;
    }
    const tInformList& list = mInformLists[message.mMethod - PARAMETER_BASE];
    bool copied = false;
    for (const sInformListEntry& entry : list)
    {
        if (entry.mHandle != message.mSource || entry.mConnectionId != message.mConnectionId)
        {
            continue;
        }
        // The copy waits for the first match, so a sender without a subscription costs only the
        // walk.
        if (!copied)
        {
            mInformMessage = message;
            mInformMessage.mSource = mHandle;
            copied = true;
        }
        mInformMessage.mConnectionId = entry.mConnectionId;
        mInformMessage.mDestination = entry.mHandle;
        mInformMessage.mMethod = entry.mDestinationMethod;
        SyscallSendMessage(mInformMessage);
    }
}

// Returns true only when a new entry was made. A request out of range or already on the list
// returns false, with no notice and no sync.
bool cNetObject::AddObjectToInformList(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                       UWORD sourceMethod, UBYTE datagram, UBYTE sync, bool notify)
{
    const UWORD parameter = UWORD(sourceMethod - PARAMETER_BASE);
    if (sourceMethod < PARAMETER_BASE || parameter >= mNumberOfParameters || !mInformLists)
    {
        DEBUG_ERR_TRACE("Add Parameter out of range Object Name: \"%s\" Parameter: %d, mNumberOfParameters: %d",
                        GetName(), int(sourceMethod) - PARAMETER_BASE, mNumberOfParameters);
        DEBUG_ERR_TRACE("ConnectionId: %d, Handle: %d, DestinationMethod: 0x%X, SourceMethod: 0x%X",
                        connectionId, handle, destinationMethod, sourceMethod);
        return false;
    }
    tInformList& list = mInformLists[parameter];
    for (const sInformListEntry& entry : list)
    {
        // The datagram flag is not part of the comparison: asking again with another flag leaves
        // the first entry as it is. Refusing duplicates also keeps the subscriber's reference
        // count equal to its number of entries here.
        if (entry.mConnectionId == connectionId && entry.mHandle == handle &&
            entry.mDestinationMethod == destinationMethod)
        {
            return false;
        }
    }
    list.push_front(sInformListEntry{connectionId, handle, destinationMethod, UBYTEToBool(datagram)});
    // Must follow the change to the list, since it derives the bit from whether the list is empty.
    NoteSubscribers(parameter);
    if (notify)
    {
        // Puts this object on the subscriber's delete list, so that it reports its going. One
        // notice goes out for each entry: a subscriber linked to two parameters counts 2.
        SendReply(connectionId, handle, M_OBJECT_ADD_TO_DELETE_LIST);
    }
    if (UBYTEToBool(sync))
    {
        // Brings the new subscriber up to date at once; otherwise it would hear nothing until the
        // next change.
        UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
    return true;
}

bool cNetObject::AddObjectToInformList(cJVNetMessage* message)
{
    // Checked before any field is read. Four words at offsets 0, 2, 4 and 6 and two bytes at 8 and
    // 9 make the 10 bytes.
    if (message->GetLength() < kAddToInformListPayloadLength)
    {
        DEBUG_ERR_TRACE("Short inform-list request for %s: %d bytes from handle %d on connection %d", GetName(),
                        message->GetLength(), message->mSource, message->mConnectionId);
        return false;
    }
    // The subscriber is the object named in the payload, which need not be the one that sent the
    // message.
    const UWORD connectionId = message->GetDataBufferUWORD(0);
    const UWORD handle = message->GetDataBufferUWORD(2);
    const UWORD destinationMethod = message->GetDataBufferUWORD(4);
    const UWORD sourceMethod = message->GetDataBufferUWORD(6);
    const UBYTE datagram = message->GetDataBufferUBYTE(8);
    const UBYTE sync = message->GetDataBufferUBYTE(9);
    return AddObjectToInformList(connectionId, handle, destinationMethod, sourceMethod, datagram, sync, true);
}

bool cNetObject::RemoveObjectFromInformList(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod, bool notify)
{
    const UWORD parameter = UWORD(sourceMethod - PARAMETER_BASE);
    if (sourceMethod < PARAMETER_BASE || parameter >= mNumberOfParameters || !mInformLists)
    {
        DEBUG_ERR_TRACE("Remove Parameter out of range Object Name: \"%s\" Parameter: %d Adjusted: %d, "
                        "mNumberOfParameters: %d",
                        GetName(), sourceMethod, int(sourceMethod) - PARAMETER_BASE, mNumberOfParameters);
        DEBUG_ERR_TRACE("ConnectionId: %d, Handle: %d, Method: %d", connectionId, handle, destinationMethod);
        return false;
    }
    tInformList& list = mInformLists[parameter];
    // A forward_list can erase only the element after a given one, so this iterator trails the
    // walk by one step.
    auto before = list.before_begin();
    for (auto it = list.begin(); it != list.end(); before = it, ++it)
    {
        if (it->mConnectionId == connectionId && it->mHandle == handle &&
            it->mDestinationMethod == destinationMethod)
        {
            // The current iterator is invalid from here on, so the loop must not go on. There is
            // no second match to look for, because adding refuses duplicates.
            list.erase_after(before);
            NoteSubscribers(parameter);
            if (notify)
            {
                // Takes back the one count that adding this entry gave the subscriber's delete
                // list.
                SendReply(connectionId, handle, M_OBJECT_REMOVE_FROM_DELETE_LIST);
            }
            return true;
        }
    }
    return false;
}

bool cNetObject::RemoveObjectFromInformList(cJVNetMessage* message)
{
    if (message->GetLength() < kRemoveFromInformListPayloadLength)
    {
        DEBUG_ERR_TRACE("Short inform-list removal for %s: %d bytes from handle %d on connection %d", GetName(),
                        message->GetLength(), message->mSource, message->mConnectionId);
        return false;
    }
    // The fields sit where the add request has them, so the longer payload of an add is accepted
    // here too.
    return RemoveObjectFromInformList(message->GetDataBufferUWORD(0), message->GetDataBufferUWORD(2),
                                      message->GetDataBufferUWORD(4), message->GetDataBufferUWORD(6), true);
}

// The publisher is the sender of the message. Further links from the same publisher raise its
// count and do not make a second entry.
void cNetObject::AddObjectToDeleteList(cJVNetMessage* message, UWORD count)
{
    const ULONG key = DeleteListKey(message->mConnectionId, message->mSource);
    const auto found = mDeleteListIndex.find(key);
    if (found != mDeleteListIndex.end())
    {
        found->second->mReferenceCount = UWORD(found->second->mReferenceCount + count);
        return;
    }
    mDeleteList.push_front(sDeleteListEntry{message->mConnectionId, message->mSource, count});
    // The index can hold list iterators because those of a std::list stay valid while other
    // entries come and go.
    mDeleteListIndex.emplace(key, mDeleteList.begin());
}

// Undoes count links from the sender; an unknown sender is ignored. With a count of 2, the first
// removal leaves 1 and the second erases the entry.
void cNetObject::DecrementDeleteListRefCount(cJVNetMessage* message, UWORD count)
{
    const auto found = mDeleteListIndex.find(DeleteListKey(message->mConnectionId, message->mSource));
    if (found == mDeleteListIndex.end())
    {
        return;
    }
    // Comparing before subtracting keeps the unsigned count from wrapping below zero.
    if (count >= found->second->mReferenceCount)
    {
        // The list entry goes first, as its iterator is read from the index entry that the next
        // line erases.
        mDeleteList.erase(found->second);
        mDeleteListIndex.erase(found);
    }
    else
    {
        found->second->mReferenceCount = UWORD(found->second->mReferenceCount - count);
    }
}

void cNetObject::RemoveFromDeleteList(UWORD connectionId, const UWORD* handle)
{
    if (handle != nullptr)
    {
        const auto found = mDeleteListIndex.find(DeleteListKey(connectionId, *handle));
        if (found != mDeleteListIndex.end())
        {
            mDeleteList.erase(found->second);
            mDeleteListIndex.erase(found);
        }
        return;
    }
    // The index is keyed by connection and handle together, so finding a whole connection takes a
    // walk of the list.
    for (auto it = mDeleteList.begin(); it != mDeleteList.end();)
    {
        if (it->mConnectionId != connectionId)
        {
            ++it;
            continue;
        }
        mDeleteListIndex.erase(DeleteListKey(it->mConnectionId, it->mHandle));
        it = mDeleteList.erase(it);
    }
}

// Forgets the sender in every role it may have here: subscriber, publisher and linked sender.
// Reference counts do not matter, since the object itself is gone.
void cNetObject::ObjectDeleted(cJVNetMessage* message)
{
    const UWORD connectionId = message->mConnectionId;
    const UWORD handle = message->mSource;
    RemoveFromLinkedLists(mInformLists.get(), mSubscribedParameters.get(), mNumberOfParameters,
                          [connectionId, handle](const sInformListEntry& entry) {
                              return entry.mConnectionId == connectionId && entry.mHandle == handle;
                          });
    RemoveFromDeleteList(connectionId, &handle);
    // A sender that is gone sends nothing more; its handle may come back as another object's.
    if (mLinkedSenders)
    {
        auto& senders = *mLinkedSenders;
        senders.erase(std::remove_if(senders.begin(), senders.end(),
                                     [connectionId, handle](const sLinkedSender& sender) {
                                         return sender.mConnectionId == connectionId && sender.mHandle == handle;
                                     }),
                      senders.end());
    }
}

// Holds one record for each connection, handle and method, with a count of links. Linked twice and
// unlinked once, the sender still counts as linked; the second unlink removes it. An unlink
// without a record changes nothing.
void cNetObject::NoteLinkedSender(UWORD connectionId, UWORD handle, UWORD method, bool linked)
{
    if (!mLinkedSenders)
    {
        if (!linked)
        {
            return;
        }
        mLinkedSenders = std::make_unique<std::vector<sLinkedSender>>();
    }
    std::vector<sLinkedSender>& senders = *mLinkedSenders;
    for (auto it = senders.begin(); it != senders.end(); ++it)
    {
        if (it->mConnectionId == connectionId && it->mHandle == handle && it->mMethod == method)
        {
            if (linked)
            {
                it->mLinks = UWORD(it->mLinks + 1);
            }
            else if (--it->mLinks == 0)
            {
                senders.erase(it);
            }
            return;
        }
    }
    if (linked)
    {
        senders.push_back(sLinkedSender{connectionId, handle, method, 1});
    }
}

// All three values must match: a sender linked to one parameter is not thereby linked to another.
bool cNetObject::IsSenderLinked(UWORD connectionId, UWORD handle, UWORD method) const
{
    if (!mLinkedSenders)
    {
        return false;
    }
    return std::any_of(mLinkedSenders->begin(), mLinkedSenders->end(), [&](const sLinkedSender& sender) {
        return sender.mConnectionId == connectionId && sender.mHandle == handle && sender.mMethod == method;
    });
}

void cNetObject::ForgetLinkedSenders(UWORD connectionId)
{
    if (mLinkedSenders)
    {
        auto& senders = *mLinkedSenders;
        senders.erase(std::remove_if(senders.begin(), senders.end(),
                                     [connectionId](const sLinkedSender& sender) {
                                         return sender.mConnectionId == connectionId;
                                     }),
                      senders.end());
    }
}

UWORD cNetObject::GetNumberOfInformListItems(UWORD method) const
{
    if (method < PARAMETER_BASE || UWORD(method - PARAMETER_BASE) >= mNumberOfParameters || !mInformLists)
    {
        DEBUG_ERR_TRACE("Parameter out of range Object Name: \"%s\" Parameter: %d", GetName(),
                        int(method) - PARAMETER_BASE);
        return 0;
    }
    UWORD count = 0;
    // A forward_list keeps no size, so the entries are counted one by one.
    for (auto it = mInformLists[method - PARAMETER_BASE].begin(); it != mInformLists[method - PARAMETER_BASE].end();
         ++it)
    {
        ++count;
    }
    return count;
}

UWORD cNetObject::GetDeleteListRefCount(UWORD connectionId, UWORD handle) const
{
    const auto found = mDeleteListIndex.find(DeleteListKey(connectionId, handle));
    return found != mDeleteListIndex.end() ? found->second->mReferenceCount : 0;
}

// Handles the housekeeping messages of linking and deletion. An override has to pass these on to
// this method, or the object's lists no longer follow its links.
void cNetObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_OBJECT_ADD_TO_INFORM_LIST:
        AddObjectToInformList(&message);
        break;
    case M_OBJECT_REMOVE_FROM_INFORM_LIST:
        RemoveObjectFromInformList(&message);
        break;
    case M_OBJECT_ADD_TO_DELETE_LIST:
        // Each message stands for one inform-list entry at the publisher, hence a count of 1 here
        // and in the removal below.
        AddObjectToDeleteList(&message, 1);
        break;
    case M_OBJECT_DELETED:
        ObjectDeleted(&message);
        break;
    case M_OBJECT_REMOVE_FROM_DELETE_LIST:
        DecrementDeleteListRefCount(&message, 1);
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        DEBUG_ERR_TRACE("NYI - M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE for %s on %d", GetName(), message.mMethod);
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        break;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        DEBUG_ERR_TRACE("NYI - M_ALL_RELATIVE_UPDATE_CURRENT_STORE for %s on %d", GetName(), message.mMethod);
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        break;
    default:
        DEBUG_ERR_TRACE("Unknown Method: %d  Source: %d, ConnId: %d ObjectName: \"%s\", mHandle = %d", message.mMethod,
                        message.mSource, message.mConnectionId, GetName(), mHandle);
        break;
    }
}

// Reached when an object is on the tick scan, as the constructor's tickScan flag asks, but has no
// override of its own.
void cNetObject::ActionTick()
{
    DEBUG_ERR_TRACE("Object %s, scanned with no ActionTick?", GetName());
}

void cNetObject::ActionTock()
{
    DEBUG_ERR_TRACE("Object %s, tock scanned with no ActionTock?", GetName());
}

// Drops the connection's entries from both kinds of list and sends no notices. An override needs
// to call this as well, or the lists keep entries for the ended connection.
void cNetObject::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    RemoveFromLinkedLists(mInformLists.get(), mSubscribedParameters.get(), mNumberOfParameters,
                          [connectionId](const sInformListEntry& entry) { return entry.mConnectionId == connectionId; });
    RemoveFromDeleteList(connectionId, nullptr);
}

// Sends nothing itself: a class whose parameters are linked with sync overrides it to send the
// present value to the new subscriber.
void cNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    DEBUG_ERR_TRACE("UpdateNewObject needs overloading to enable sync-up");
    DEBUG_ERR_TRACE("Object Name: \"%s\" SourceMethod: 0x%X, Destination Handle: 0x%X  ConnectionId: %d", GetName(),
                    sourceMethod, handle, connectionId);
    if (sourceMethod >= NON_PARAMETER_BASE && sourceMethod < PARAMETER_BASE)
    {
        DEBUG_ERR_TRACE("NON_PARAMETER_BASE Adjusted SourceMethod: %d,", sourceMethod - NON_PARAMETER_BASE);
    }
    else if (sourceMethod >= PARAMETER_BASE)
    {
        DEBUG_ERR_TRACE("PARAMETER_BASE Adjusted SourceMethod: %d,", sourceMethod - PARAMETER_BASE);
    }
}

// Returns before touching the message when nobody listens. Otherwise the value travels in the
// shared reply message, which InformOtherObjects() copies before addressing it to each subscriber.
void cNetObject::InformParameterUBYTE(UWORD method, UBYTE value)
{
    if (!HasSubscribers(method))
    {
        return;
    }
    mReplyMessage.SetLength(1);
    mReplyMessage.SetDataBufferUBYTE(value, 0);
    // The value has no outside sender, so the connection is set to 0xFFFF and the source is this
    // object's own handle. InformOtherObjects() skips only an entry that matches both.
    mReplyMessage.mConnectionId = 0xFFFF;
    // Only a placeholder: each subscriber's handle replaces it in the copy that is sent.
    mReplyMessage.mDestination = 0xFFFF;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

void cNetObject::InformParameterUWORD(UWORD method, UWORD value)
{
    if (!HasSubscribers(method))
    {
        return;
    }
    // Set on each call, because the last user of the shared message may have left another length.
    mReplyMessage.SetLength(2);
    mReplyMessage.SetDataBufferUWORD(value, 0);
    mReplyMessage.mConnectionId = 0xFFFF;
    mReplyMessage.mDestination = 0xFFFF;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}
