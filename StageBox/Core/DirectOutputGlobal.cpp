/*
 * Holds five settings common to the direct outputs in a guarded storage block and serves them as
 * network parameters. An incoming message sets either one value or a whole status; both end in
 * StoreValue, whose result decides whether other objects are informed. One item number ties
 * everything together: it is the offset from PARAMETER_BASE, the index into the link table and the
 * position in the status after the version byte. Only the storage order differs, so the block is
 * read and written through GetValue and StoreValue once the constructor has filled it.
 */
#include "StageBox/Core/DirectOutputGlobal.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/DirectOutput.h"

#include <cstdio>

namespace
{
constexpr UBYTE kNumberOfItems = 5;
constexpr const char* kDirectOutputNameFormat = "Direct Output, Input Channel %02d";

// Where each of the global's parameters goes on a direct output.
constexpr UWORD kLinkedMethod[kNumberOfItems] = {
    cDirectOutput::kSourceParameter,        cDirectOutput::kFollowFaderParameter,
    cDirectOutput::kFollowMuteParameter,    cDirectOutput::kPreAmpTrackingParameter,
    cDirectOutput::kFollowTotalMainGainMethod,
};
} // namespace

cDirectOutputGlobal::cDirectOutputGlobal(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    // When Take does not accept the stored block, it gets the default source and four switches
    // that are off, and the guards are written once all five values are in place.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored.Get<0>().Write(cDirectOutput::kDefaultSource);
        mStored.Get<1>() = 0;
        mStored.Get<2>() = 0;
        mStored.Get<3>() = 0;
        mStored.Get<4>() = 0;
        mStored.WriteGuards();
    }
    CreateAssignments();
}

cDirectOutputGlobal::~cDirectOutputGlobal()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDirectOutputGlobal::CreateAssignments()
{
    // Inputs count from 1 because the number goes straight into the name, "Input Channel 01" to
    // "Input Channel 96". With five items each, this queues 480 link commands.
    for (int input = 1; input <= kNumberOfInputs; ++input)
    {
        char name[64];
        snprintf(name, sizeof(name), kDirectOutputNameFormat, input);
        for (UBYTE item = 0; item < kNumberOfItems; ++item)
        {
            cAudioDriver::QueueLinkCommand(GetName(), UWORD(PARAMETER_BASE + item), name, kLinkedMethod[item], false,
                                           true, false);
        }
    }
}

// ---------------------------------------------------------------- values

UBYTE cDirectOutputGlobal::GetValue(UBYTE item) const
{
    // Items 1 and 2 are crossed against the storage: item 1, follow fader, lives in field 2, and
    // item 2, follow mute, in field 1. StoreValue has the same crossing, and changing only one of
    // them would swap the two switches. The default branch answers for item 4 and anything above,
    // so callers keep the item below five.
    switch (item)
    {
    case 0:
        return UBYTE(mStored.Get<0>().Read());
    case 1:
        return mStored.Get<2>() != 0 ? 1 : 0;
    case 2:
        return mStored.Get<1>() != 0 ? 1 : 0;
    case 3:
        return mStored.Get<3>() != 0 ? 1 : 0;
    default:
        return mStored.Get<4>() != 0 ? 1 : 0;
    }
}

bool cDirectOutputGlobal::StoreValue(UBYTE item, UBYTE value)
{
    // Switches are folded to 0 or 1 before the comparison, so two different bytes that both read
    // as true do not count as a change. The point, item 0, is kept as it came.
    if (item != 0)
    {
        value = BoolToUBYTE(UBYTEToBool(value));
    }
    if (value == GetValue(item))
    {
        return false;
    }
    switch (item)
    {
    case 0:
        mStored.Get<0>().Write(value);
        break;
    case 1:
        mStored.Get<2>() = value;
        break;
    case 2:
        mStored.Get<1>() = value;
        break;
    case 3:
        mStored.Get<3>() = value;
        break;
    default:
        mStored.Get<4>() = value;
        break;
    }
    return true;
}

bool cDirectOutputGlobal::SetGlobalSource(UBYTE point)
{
    // The change is marked even when the point is the same as before; the return value alone tells
    // whether it differed. Other objects are not informed from here.
    mStoreTracking.MarkChanged();
    return StoreValue(0, point);
}

void cDirectOutputGlobal::InformValue(UBYTE item)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), UWORD(PARAMETER_BASE + item));
    inform.AppendDataBufferUBYTE(GetValue(item));
    InformOtherObjects(inform);
}

// ---------------------------------------------------------------- messages

void cDirectOutputGlobal::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= PARAMETER_BASE && method < PARAMETER_BASE + kNumberOfItems)
    {
        SetFromMessage(message);
        return;
    }
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        cCurrentStoreTracking::AnswerStatus(message, GetHandle(), [this](cJVNetMessage& r) { AppendStatus(r); });
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        mStoreTracking.AnswerUpdate(message, GetHandle(), [this](cJVNetMessage& r) { AppendStatus(r); });
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        mStoreTracking.SetTracking(message, GetName());
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDirectOutputGlobal::SetFromMessage(const cJVNetMessage& message)
{
    // The length is checked before byte 0 is read; a message that is too short changes nothing and
    // marks nothing.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mStoreTracking.MarkChanged();
    // The method number gives the item: PARAMETER_BASE + 3 sets item 3, preamp tracking. A
    // repeated value stops here, so it is not sent on to the linked objects.
    if (StoreValue(UBYTE(message.mMethod - PARAMETER_BASE), message.GetDataBufferUBYTE(0)))
    {
        InformOtherObjects(message);
    }
}

void cDirectOutputGlobal::AppendStatus(cJVNetMessage& reply) const
{
    // The reply is six bytes, the version and then items 0 to 4 in order, which is the layout
    // SetStatus reads back.
    reply.AppendDataBufferUBYTE(GLOBAL_DIRECT_OUTPUT_VERSION_2);
    for (UBYTE item = 0; item < kNumberOfItems; ++item)
    {
        reply.AppendDataBufferUBYTE(GetValue(item));
    }
}

void cDirectOutputGlobal::SetStatus(const cJVNetMessage& message)
{
    // This first check covers just the version byte. The full length depends on the version and is
    // checked below: five bytes for version 1, six for version 2.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != GLOBAL_DIRECT_OUTPUT_VERSION_1 && version != GLOBAL_DIRECT_OUTPUT_VERSION_2)
    {
        DEBUG_ERR_TRACE("Version number mismatch");
        return;
    }
    // A version-1 status has no follow-total-main-gain byte.
    const UBYTE items = version == GLOBAL_DIRECT_OUTPUT_VERSION_1 ? kNumberOfItems - 1 : kNumberOfItems;
    if (!cAudioDriver::HasPayload(message, UWORD(1 + items), GetName()))
    {
        return;
    }
    // Each item that differs is informed on its own. With a version-1 status the loop ends at item
    // 3, and follow total main gain keeps its stored value.
    for (UBYTE item = 0; item < items; ++item)
    {
        if (StoreValue(item, message.GetDataBufferUBYTE(1 + item)))
        {
            InformValue(item);
        }
    }
    // Reached by each accepted status, even one that changes no value; a rejected one has returned
    // earlier.
    mStoreTracking.MarkChanged();
}

void cDirectOutputGlobal::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    // Only the five settings are answered here, with the current value sent to the new object's
    // own method; other source methods go to the base class.
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfItems)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    answer.AppendDataBufferUBYTE(GetValue(UBYTE(sourceMethod - PARAMETER_BASE)));
    SyscallSendMessage(answer);
}
