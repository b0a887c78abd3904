// The source selector client's message handlers: what the engine's selector
// reports and what the pages ask of the copy through messages to itself.
#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"
#include "JVNet/Core/LinkedSender.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

// Each row covers mCount methods from mFirstMethod, and the distance from the first is the slot:
// 0x1018 is the name of slot 2. The ranges do not overlap, so the order of rows does not matter.
// The minimum length covers each byte a handler reads by position; a handler that reads more needs
// a larger number here. A name needs just 1, as StoreName accepts any length.
const cSourceSelectorClient::sHandler cSourceSelectorClient::kHandlers[] = {
    {SOURCES_PARAMETER, 1, kSourcesLength, &cSourceSelectorClient::NewSources, "source list"},
    {OUTPUT_PARAMETER, 1, 2, &cSourceSelectorClient::NewOutput, "output"},
    {ON_LEVEL_PARAMETER, kNumberOfSources, 2, &cSourceSelectorClient::NewOnLevel, "on level"},
    {NAME_PARAMETER, kNumberOfSources, 1, &cSourceSelectorClient::NewName, "name"},
    {COLOUR_PARAMETER, kNumberOfSources, 1, &cSourceSelectorClient::NewColour, "colour"},
    {FADE_IN_PARAMETER, 1, 2, &cSourceSelectorClient::NewFadeIn, "fade-in time"},
    {FADE_OUT_PARAMETER, 1, 2, &cSourceSelectorClient::NewFadeOut, "fade-out time"},
    {SET_OUTPUT_REQUEST, 1, 2, &cSourceSelectorClient::SetSourceSelectOutputFromUI, "set output"},
    {SET_SOURCE_REQUEST, 1, 4, &cSourceSelectorClient::SetSourceSelectSourceFromUI, "set source"},
    {SWAP_SOURCES_REQUEST, 1, 2, &cSourceSelectorClient::SwapSourceSelectSourceFromUI, "swap sources"},
};

// Finds the row for the method, then tests sender and length before the handler runs, so handlers
// need neither test. Methods in no row go to the base class.
void cSourceSelectorClient::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    for (const sHandler& handler : kHandlers)
    {
        if (method < handler.mFirstMethod || method >= handler.mFirstMethod + handler.mCount)
        {
            continue;
        }
        if (!IsLinkedSender(message))
        {
            DEBUG_ERR_TRACE("%s: %s 0x%04X from connection %d handle %d, which no link put here; dropped", GetName(),
                            handler.mWhat, unsigned(method), int(message.mConnectionId), int(message.mSource));
            return;
        }
        // Only a minimum: a longer message is accepted.
        if (message.GetLength() < handler.mMinimumLength)
        {
            DEBUG_ERR_TRACE("%s: %s 0x%04X of %u bytes, %u needed; dropped", GetName(), handler.mWhat,
                            unsigned(method), unsigned(message.GetLength()), unsigned(handler.mMinimumLength));
            return;
        }
        (this->*handler.mHandler)(UBYTE(method - handler.mFirstMethod), message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cSourceSelectorClient::IsLinkedSender(const cJVNetMessage& message) const
{
    return nLinkedSender::IsLinkedSender(message, *this);
}

// Answers a request for a current value with the fade times and on levels, which this object sends
// itself; other parameters are left to the base class. The reply goes to the asking handle under
// destinationMethod, the number the receiver knows the parameter by, while sourceMethod selects
// the value here.
void cSourceSelectorClient::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    UWORD value = 0;
    if (sourceMethod == FADE_IN_PARAMETER)
    {
        value = mFadeInTime;
    }
    else if (sourceMethod == FADE_OUT_PARAMETER)
    {
        value = mFadeOutTime;
    }
    else if (sourceMethod >= ON_LEVEL_PARAMETER && sourceMethod < ON_LEVEL_PARAMETER + kNumberOfSources)
    {
        // The method's distance from the first on level is the slot: 0x1005 reads slot 3. The
        // level is converted to its wire form, the reverse of what NewOnLevel does.
        value = GainToUWORD(mOnLevels[sourceMethod - ON_LEVEL_PARAMETER]);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage reply;
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    reply.AppendDataBufferUWORD(value);
    SyscallSendMessage(reply);
}

// ---------------------------------------------------------------- from the engine

void cSourceSelectorClient::NewSources(UBYTE, cJVNetMessage& message)
{
    {
        // One lock for the whole list, so a getter on the GUI thread cannot see old and new keys
        // mixed.
        QMutexLocker lock(&mSourcesMutex);
        for (UBYTE slot = 0; slot < kNumberOfSources; ++slot)
        {
            // Two bytes a slot: slot 3 is read from bytes 6 and 7. Names, colours and levels are
            // untouched, as they come in messages of their own.
            mSources[slot].mKey.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(2 * slot));
            mSources[slot].mKey.mChannelStripTypeNumber = message.GetDataBufferUBYTE(2 * slot + 1);
        }
    }
    // The list is the engine's answer to ours: it goes to no one else.
    emit SourcesChanged(mIndex);
}

void cSourceSelectorClient::NewOutput(UBYTE, cJVNetMessage& message)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    // The result is not used: an output reported by the engine leaves the source list as it is,
    // and trimming is done only for a page's request.
    SetOutputKey(key);
    InformOtherObjects(message);
}

void cSourceSelectorClient::NewOnLevel(UBYTE slot, cJVNetMessage& message)
{
    const SWORD level = UWORDToGain(message.GetDataBufferUWORD(0));
    // Signals only a real change, but forwards the message either way; NewName and NewColour do
    // the same.
    if (level != mOnLevels[slot])
    {
        mOnLevels[slot] = level;
        emit SourcesOnLevelChanged(mIndex, slot);
    }
    InformOtherObjects(message);
}

// Serves both the engine's reports and UISetSourceChannelName, which sends the same method.
void cSourceSelectorClient::NewName(UBYTE slot, cJVNetMessage& message)
{
    const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer());
    const size_t length = message.GetLength();
    char name[kNameLength + 1];
    // Brought to the stored form before the lock, cut to 8 characters and zero-filled, so the
    // comparison is between like and like and a longer name with the same first 8 counts as
    // unchanged.
    StoreName(name, text, length);
    bool changed = false;
    {
        QMutexLocker lock(&mSourcesMutex);
        if (std::strcmp(name, mSources[slot].mName) != 0)
        {
            std::memcpy(mSources[slot].mName, name, sizeof(name));
            changed = true;
        }
    }
    // The flag carries the outcome out of the locked block, because a directly connected slot may
    // call a getter that takes the same mutex.
    if (changed)
    {
        emit SourcesChannelNameChanged(mIndex, slot);
    }
    InformOtherObjects(message);
}

void cSourceSelectorClient::NewColour(UBYTE slot, cJVNetMessage& message)
{
    const eRGBLEDColours colour = eRGBLEDColours(message.GetDataBufferUBYTE(0));
    bool changed = false;
    {
        QMutexLocker lock(&mSourcesMutex);
        if (colour != mSources[slot].mColour)
        {
            mSources[slot].mColour = colour;
            changed = true;
        }
    }
    if (changed)
    {
        emit SourcesChannelColourChanged(mIndex, slot);
    }
    InformOtherObjects(message);
}

void cSourceSelectorClient::NewFadeIn(UBYTE, cJVNetMessage& message)
{
    // Needs no mutex, as the fade times are written and read on the message thread.
    mFadeInTime = message.GetDataBufferUWORD(0);
    InformOtherObjects(message);
}

void cSourceSelectorClient::NewFadeOut(UBYTE, cJVNetMessage& message)
{
    mFadeOutTime = message.GetDataBufferUWORD(0);
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- the pages' requests

void cSourceSelectorClient::SetSourceSelectOutputFromUI(UBYTE, cJVNetMessage& message)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    // The list is scanned only when the output has just become an aux. Going from type 2 to 4 with
    // sources of types 3, 5 and 3 removes the 5 and moves the last source to slot 1.
    if (SetOutputKey(key) && InvalidChannelsPresent())
    {
        TrimAllInvalidChannels();
    }
    // After any trimmed list, so the engine never holds an aux output with an aux source.
    message.mMethod = OUTPUT_PARAMETER;
    // The request's two bytes are already laid out as the output parameter, so with the method
    // changed the message itself is sent on.
    InformOtherObjects(message);
}

// Puts a strip in a slot, or empties it when the key is NO_CHANNEL. With the take flag the slot
// also gets the strip's name and colour and a zero on level; without it the slot keeps those it
// had.
void cSourceSelectorClient::SetSourceSelectSourceFromUI(UBYTE, cJVNetMessage& message)
{
    UBYTE slot = message.GetDataBufferUBYTE(0);
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(1));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(2);
    const bool take = message.GetDataBufferUBYTE(3) != 0;
    // The slot is a payload byte here, not part of the method number, so the handler table has not
    // bounded it.
    if (!CheckSlot(slot))
    {
        return;
    }
    QString name;
    eRGBLEDColours colour = eRGBLEDColours(0);
    // When a slot is emptied with the take flag, the blank name and colour 0 stay as they are and
    // wipe the old ones below.
    if (key.mChannelStripType != NO_CHANNEL && take)
    {
        // The holder's lock is taken and released here, before the sources mutex.
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        // The message thread never builds the manager: it reads the one the GUI thread published.
        cUINameColourManager* const names = holder != nullptr ? holder->GetPublishedNameColourManager() : nullptr;
        if (names != nullptr)
        {
            name = names->GetName(key);
            colour = names->GetLCDBacklightColour(key);
        }
    }
    const QByteArray text = name.left(kNameLength).toLatin1();
    UBYTE gap = kNumberOfSources;
    {
        QMutexLocker lock(&mSourcesMutex);
        // From here on the slot is where the strip really goes, which may be lower than the one
        // asked for; the announcements below rely on that.
        slot = NormaliseSlot(slot);
        // The same strip again changes nothing and sends nothing, even with the take flag.
        if (IsSameStripKey(mSources[slot].mKey, key))
        {
            return;
        }
        mSources[slot].mKey = key;
        if (take)
        {
            StoreName(mSources[slot].mName, text.constData(), size_t(text.size()));
            mSources[slot].mColour = colour;
            mOnLevels[slot] = 0;
        }
        gap = CollapseIfRequired();
    }
    InformAllOfSourceChannelAssignments();
    // No gap was closed, so no other slot moved and this one's data is enough.
    if (gap == kNumberOfSources)
    {
        if (take)
        {
            InformAllOfSourceChannelDataChanges(slot);
        }
        return;
    }
    // A slot at or after the gap is covered by the loop below.
    if (slot < gap && take)
    {
        InformAllOfSourceChannelDataChanges(slot);
    }
    // Closing a gap shifts what follows it, so those slots are all sent again: emptying slot 1 of
    // three sends slots 1 to 19, 57 messages after the list.
    for (UBYTE later = gap; later < kNumberOfSources; ++later)
    {
        InformAllOfSourceChannelDataChanges(later);
    }
}

// Exchanges two slots and closes the hole left when one was empty. With A, B, C in slots 0 to 2,
// swapping 0 and 10 first turns 10 into 3, gives empty, B, C, A and collapses to B, C, A: the
// strip moves to the end.
void cSourceSelectorClient::SwapSourceSelectSourceFromUI(UBYTE, cJVNetMessage& message)
{
    const UBYTE a = message.GetDataBufferUBYTE(0);
    const UBYTE b = message.GetDataBufferUBYTE(1);
    if (!CheckSlot(a) || !CheckSlot(b))
    {
        return;
    }
    UBYTE low = 0;
    UBYTE high = 0;
    UBYTE gap = kNumberOfSources;
    {
        QMutexLocker lock(&mSourcesMutex);
        const UBYTE first = NormaliseSlot(a);
        const UBYTE second = NormaliseSlot(b);
        // Covers a slot swapped with itself and two empty slots of the same run, which normalise
        // to one.
        if (first == second)
        {
            return;
        }
        low = std::min(first, second);
        high = std::max(first, second);
        Swap(low, high);
        gap = CollapseIfRequired();
    }
    InformAllOfSourceChannelAssignments();
    if (gap == kNumberOfSources)
    {
        InformAllOfSourceChannelDataChanges(low);
        InformAllOfSourceChannelDataChanges(high);
        return;
    }
    // Only a swapped slot before the first gap needs its own announcement; the loop sends the
    // rest, so no slot is sent twice.
    if (low < gap)
    {
        InformAllOfSourceChannelDataChanges(low);
    }
    if (high < gap)
    {
        InformAllOfSourceChannelDataChanges(high);
    }
    for (UBYTE later = gap; later < kNumberOfSources; ++later)
    {
        InformAllOfSourceChannelDataChanges(later);
    }
}
