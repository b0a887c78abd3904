#include "StageBox/Core/OutputPolarity.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
enum eStoredPiece : size_t
{
    STORED_LOCAL = 0,
    STORED_PZ,
    STORED_PORT_B_SLOT_0,
    STORED_PORT_B_SLOT_1,
};
} // namespace

cOutputPolarity::cOutputPolarity(cNonVolatileStorageManager& storage, cOutputPolarityListener* listener)
    : cNetObject(kName, kNumberOfParameters, false, false), mListener(listener)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored.Get<STORED_LOCAL>().fill(0);
        mStored.Get<STORED_PZ>().fill(0);
        mStored.Get<STORED_PORT_B_SLOT_0>().fill(0);
        mStored.Get<STORED_PORT_B_SLOT_1>().fill(0);
        mStored.WriteGuards();
    }
}

cOutputPolarity::~cOutputPolarity()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- items

UBYTE cOutputPolarity::GetItem(UWORD item) const
{
    if (item < kFirstPZItem)
    {
        return mStored.Get<STORED_LOCAL>()[item];
    }
    if (item < kFirstPortBItem)
    {
        return mStored.Get<STORED_PZ>()[item - kFirstPZItem];
    }
    const UWORD portB = UWORD(item - kFirstPortBItem);
    return portB < kNumberOfPortBOutputs ? mStored.Get<STORED_PORT_B_SLOT_0>()[portB]
                                         : mStored.Get<STORED_PORT_B_SLOT_1>()[portB - kNumberOfPortBOutputs];
}

void cOutputPolarity::StoreItem(UWORD item, UBYTE inverted)
{
    if (item < kFirstPZItem)
    {
        mStored.Get<STORED_LOCAL>()[item] = inverted;
    }
    else if (item < kFirstPortBItem)
    {
        mStored.Get<STORED_PZ>()[item - kFirstPZItem] = inverted;
    }
    else if (item - kFirstPortBItem < kNumberOfPortBOutputs)
    {
        mStored.Get<STORED_PORT_B_SLOT_0>()[item - kFirstPortBItem] = inverted;
    }
    else
    {
        mStored.Get<STORED_PORT_B_SLOT_1>()[item - kFirstPortBItem - kNumberOfPortBOutputs] = inverted;
    }
}

void cOutputPolarity::TellListener(UWORD item)
{
    if (mListener == nullptr)
    {
        return;
    }
    if (item < kFirstPZItem)
    {
        mListener->NewLocalOutputPolarity(UBYTE(item));
    }
    else if (item < kFirstPortBItem)
    {
        mListener->NewPZPolarity(UBYTE(item - kFirstPZItem));
    }
    else
    {
        const UWORD portB = UWORD(item - kFirstPortBItem);
        mListener->NewKessrinPortBPolarity(UBYTE(portB / kNumberOfPortBOutputs), UBYTE(portB % kNumberOfPortBOutputs));
    }
}

cOutputPolarity::tItems cOutputPolarity::CopyItems() const
{
    tItems items{};
    for (UWORD item = 0; item < kNumberOfItems; ++item)
    {
        items[item] = GetItem(item);
    }
    return items;
}

bool cOutputPolarity::GetLocalOutputPolarity(UBYTE output) const
{
    return output < kNumberOfLocalOutputs && GetItem(kFirstLocalItem + output) != 0;
}

bool cOutputPolarity::GetPZPolarity(UBYTE output) const
{
    return output < kNumberOfPZOutputs && GetItem(UWORD(kFirstPZItem + output)) != 0;
}

bool cOutputPolarity::GetKessrinPortBPolarity(UBYTE slot, UBYTE output) const
{
    return slot < 2 && output < kNumberOfPortBOutputs &&
           GetItem(UWORD(kFirstPortBItem + slot * kNumberOfPortBOutputs + output)) != 0;
}

void cOutputPolarity::NewLocalOutputPolarity(UBYTE output, bool inverted)
{
    if (output < kNumberOfLocalOutputs)
    {
        StoreItem(kFirstLocalItem + output, BoolToUBYTE(inverted));
        mChanged[kFirstLocalItem + output] = 1;
        TellListener(kFirstLocalItem + output);
    }
}

void cOutputPolarity::NewPZPolarity(UBYTE output, bool inverted)
{
    if (output < kNumberOfPZOutputs)
    {
        const UWORD item = UWORD(kFirstPZItem + output);
        StoreItem(item, BoolToUBYTE(inverted));
        mChanged[item] = 1;
        TellListener(item);
    }
}

void cOutputPolarity::NewKessrinPortBPolarity(UBYTE slot, UBYTE output, bool inverted)
{
    if (slot < 2 && output < kNumberOfPortBOutputs)
    {
        const UWORD item = UWORD(kFirstPortBItem + slot * kNumberOfPortBOutputs + output);
        StoreItem(item, BoolToUBYTE(inverted));
        mChanged[item] = 1;
        TellListener(item);
    }
}

void cOutputPolarity::SetRecallFilter(bool filtered)
{
    mRecallFilters.fill(BoolToUBYTE(filtered));
}

bool cOutputPolarity::GetDirty() const
{
    return std::any_of(mChanged.begin(), mChanged.end(), [](UBYTE changed) { return changed != 0; });
}

void cOutputPolarity::InformItem(UWORD item, UBYTE value)
{
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = UWORD(PARAMETER_BASE + item);
    inform.AppendDataBufferUBYTE(value);
    InformOtherObjects(inform);
}

// Local and PZ outputs are told only when they were inverted; every port-B output is told.
void cOutputPolarity::Reset()
{
    for (UWORD item = 0; item < kNumberOfItems; ++item)
    {
        if (item < kFirstPortBItem && GetItem(item) == 0)
        {
            continue;
        }
        StoreItem(item, 0);
        TellListener(item);
        InformItem(item, 0);
    }
}

// ---------------------------------------------------------------- messages

void cOutputPolarity::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= PARAMETER_BASE && method < PARAMETER_BASE + kNumberOfItems)
    {
        SetItem(message, UWORD(method - PARAMETER_BASE));
        return;
    }
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, nullptr, mRecallFilters, false, true);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message, nullptr, mRecallFilters, false, false);
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message, CopyItems(), M_REPLY_OK);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        Reset();
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cOutputPolarity::SetItem(const cJVNetMessage& message, UWORD item)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    StoreItem(item, BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(0))));
    mChanged[item] = 1;
    TellListener(item);
    InformOtherObjects(message);
}

void cOutputPolarity::GetStatus(const cJVNetMessage& request, const tItems& items, UWORD method)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    reply.AppendDataBufferUBYTE(OUTPUT_POLARITY_VERSION1);
    reply.AppendDataBufferUBYTES(items.data(), kNumberOfItems);
    SyscallSendMessage(reply);
}

void cOutputPolarity::SetStatus(const cJVNetMessage& message, tItems* target, const tItems& filters,
                                bool noAction, bool ignoreFilters)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != OUTPUT_POLARITY_VERSION1)
    {
        DEBUG_ERR_TRACE("Version number mismatch");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    for (UWORD item = 0; item < kNumberOfItems; ++item)
    {
        const UBYTE byte = message.GetDataBufferUBYTE(1 + item);
        const UBYTE inverted = BoolToUBYTE(UBYTEToBool(byte));
        const UBYTE current = target != nullptr ? (*target)[item] : GetItem(item);
        if (inverted == current || (!ignoreFilters && filters[item] != 0))
        {
            continue;
        }
        if (target != nullptr)
        {
            (*target)[item] = inverted;
        }
        else
        {
            StoreItem(item, inverted);
        }
        if (!noAction)
        {
            mChanged[item] = 1;
            TellListener(item);
            InformItem(item, byte);
        }
    }
}

void cOutputPolarity::UpdateCurrentStore(const cJVNetMessage& request)
{
    if (!mTrackingChanges)
    {
        GetStatus(request, CopyItems(), M_REPLY_OK);
        return;
    }
    if (!GetDirty())
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    // Unchanged items take the request's values, changed ones keep the current ones.
    tItems copy = CopyItems();
    SetStatus(request, &copy, mChanged, true, false);
    GetStatus(request, copy, M_REPLY_OK);
}

void cOutputPolarity::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    mChanged.fill(0);
}

void cOutputPolarity::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfItems)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(GetItem(UWORD(sourceMethod - PARAMETER_BASE)) != 0));
}
