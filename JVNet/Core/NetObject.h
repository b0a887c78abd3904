#pragma once

// Base of every addressable object: a registered name and handle, a fixed set
// of parameters each with an inform list of subscribers, and the delete list
// of publishers to tell when this object goes. Messages, ticks and tocks reach
// it on the syscall thread; any other thread that creates, links, changes or
// destroys one holds the message-poll lock. Its owner calls Unregister()
// before deleting it.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"

#include <algorithm>
#include <forward_list>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class cNetObject
{
public:
    cNetObject(const char* name, UWORD numberOfParameters, bool tickScan = false, bool tockScan = false);
    virtual ~cNetObject();

    virtual void EntrypointMessage(cJVNetMessage& message);
    virtual void ActionTick();
    virtual void ActionTock();
    virtual void ConnectionTerminated(UWORD connectionId, bool lostComms);
    virtual void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod);

    cNetObject(const cNetObject&) = delete;
    cNetObject& operator=(const cNetObject&) = delete;

    // The registry's answer to a registration.
    void YourHandleIs(UWORD handle, const char* name);
    void Unregister();

    void InformOtherObjects(const cJVNetMessage& message);
    void InformThisObject(const cJVNetMessage& message);

    bool AddObjectToInformList(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod,
                               UBYTE datagram, UBYTE sync, bool notify);
    bool AddObjectToInformList(cJVNetMessage* message);
    bool RemoveObjectFromInformList(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                    UWORD sourceMethod, bool notify);
    bool RemoveObjectFromInformList(cJVNetMessage* message);
    void AddObjectToDeleteList(cJVNetMessage* message, UWORD count);
    void DecrementDeleteListRefCount(cJVNetMessage* message, UWORD count);
    void ObjectDeleted(cJVNetMessage* message);

    UWORD GetNumberOfInformListItems(UWORD method) const;
    // Reference count of a publisher on the delete list, 0 when absent.
    UWORD GetDeleteListRefCount(UWORD connectionId, UWORD handle) const;

    // The senders a link made by this process's system builder puts on a parameter: the peer of a
    // two-way link, or the publisher a one-way link subscribes this object to. What a peer asked for
    // itself (a subscription, a delete-list entry) makes it no sender. The builder notes them as it
    // links and unlinks, counted, on the syscall thread; they go with their connection or object.
    void NoteLinkedSender(UWORD connectionId, UWORD handle, UWORD method, bool linked);
    bool IsSenderLinked(UWORD connectionId, UWORD handle, UWORD method) const;
    // Drops the noted senders of a connection that ended; the registry calls it before ConnectionTerminated.
    void ForgetLinkedSenders(UWORD connectionId);

    UWORD GetHandle() const { return mHandle; }
    // The registry's copy of the name; "" until registered.
    const char* GetName() const { return mName != nullptr ? mName : ""; }
    bool IsRegistered() const { return mRegistered; }
    UWORD GetNumberOfParameters() const { return mNumberOfParameters; }

    // Payload of M_OBJECT_ADD_TO_INFORM_LIST; the removal uses its first 8 bytes.
    static constexpr UWORD kAddToInformListPayloadLength = 10;
    static constexpr UWORD kRemoveFromInformListPayloadLength = 8;
    static constexpr UWORD kMaximumNumberOfParameters = 0xF000;

protected:
    struct sInformListEntry
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mDestinationMethod;
        bool mDatagram;
    };
    struct sDeleteListEntry
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mReferenceCount;
    };
    typedef std::forward_list<sInformListEntry> tInformList;
    typedef std::list<sDeleteListEntry> tDeleteList;

    // Sends the reply message with no data and the given method.
    void SendReply(UWORD connectionId, UWORD handle, UWORD method);
    // Sends one byte to one object: a parameter's present value for a new subscriber.
    void SendUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value);
    // Whether a parameter's method has anyone to tell. Inline: mixers ask it for every gain they change.
    bool HasSubscribers(UWORD method) const
    {
        const UWORD parameter = UWORD(method - PARAMETER_BASE);
        return mSubscribedParameters && method >= PARAMETER_BASE && parameter < mNumberOfParameters &&
               ((mSubscribedParameters[parameter / 64] >> (parameter % 64)) & 1u) != 0;
    }
    // Whether any of count methods from first has anyone to tell: a word at a time.
    bool HasSubscribersInRange(UWORD first, UWORD count) const
    {
        if (!mSubscribedParameters || first < PARAMETER_BASE || count == 0)
        {
            return false;
        }
        const ULONG begin = ULONG(first - PARAMETER_BASE);
        const ULONG end = std::min<ULONG>(begin + count, mNumberOfParameters);
        for (ULONG word = begin / 64; begin < end && word <= (end - 1) / 64; ++word)
        {
            ULONGLONG bits = mSubscribedParameters[word];
            if (word == begin / 64)
            {
                bits &= ~ULONGLONG(0) << (begin % 64);
            }
            if (word == (end - 1) / 64 && end % 64 != 0)
            {
                bits &= ~(~ULONGLONG(0) << (end % 64));
            }
            if (bits != 0)
            {
                return true;
            }
        }
        return false;
    }
    // After any change to a parameter's inform list.
    void NoteSubscribers(UWORD parameter)
    {
        const ULONGLONG bit = ULONGLONG(1) << (parameter % 64);
        ULONGLONG& word = mSubscribedParameters[parameter / 64];
        word = mInformLists[parameter].empty() ? word & ~bit : word | bit;
    }
    // Tells a parameter's subscribers a byte or a word, through the reply message; nothing is built
    // when nobody listens.
    void InformParameterUBYTE(UWORD method, UBYTE value);
    void InformParameterUWORD(UWORD method, UWORD value);

    const char* mName = nullptr;
    // Most recent publisher first, the order the deletion notices go out in. The index finds a
    // publisher's entry without a walk: a selector's list holds well over a thousand.
    tDeleteList mDeleteList;
    std::unordered_map<ULONG, tDeleteList::iterator> mDeleteListIndex;
    bool mRegistered = false;
    UWORD mNumberOfParameters;
    std::unique_ptr<tInformList[]> mInformLists;
    // A bit a parameter, set while its inform list is not empty: the check above reads a few
    // words rather than every list's head.
    std::unique_ptr<ULONGLONG[]> mSubscribedParameters;
    cJVNetMessage mInformMessage;
    UWORD mHandle = 0xFFFF;
    cJVNetMessage mReplyMessage;

private:
    struct sLinkedSender
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mMethod;
        UWORD mLinks;
    };
    // Made on the first link: most objects are never linked to a sender.
    std::unique_ptr<std::vector<sLinkedSender>> mLinkedSenders;

    static ULONG DeleteListKey(UWORD connectionId, UWORD handle) { return (ULONG(connectionId) << 16) | handle; }
    // Drops every delete-list entry of a connection, or of one publisher on it when handle is given.
    void RemoveFromDeleteList(UWORD connectionId, const UWORD* handle);
};
