#include "Common/KessrinNetObject.h"

#include "Common/KessrinDriverBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
using sDevice = cKessrinDeviceManager::sDiscoveredSnakeDevice;

void AppendULONG(cJVNetMessage& message, ULONG value)
{
    message.AppendDataBufferULONG(value);
}
} // namespace

cKessrinNetObject::cKessrinNetObject(cNonVolatileStorageManager& storage, cKessrinDriverBase* driver,
                                     const char* name)
    : cNetObject(name, kNumberOfParameters, true, false), mDriver(driver)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        ResetBatteryBackedMembers();
        mStored.WriteGuards();
    }
}

cKessrinNetObject::~cKessrinNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cKessrinNetObject::ResetBatteryBackedMembers()
{
    std::memset(mStored->mLinked, 0, sizeof(mStored->mLinked));
}

void cKessrinNetObject::KessrinDeviceStatusChanged(UBYTE position)
{
    if (position < cKessrinDeviceManager::kNumberOfDevices)
    {
        mDeviceChanged[position].store(true);
    }
}

bool cKessrinNetObject::GetStereoLink(UBYTE pair) const
{
    if (pair >= kNumberOfPairs)
    {
        DEBUG_ERR_TRACE("ChannelPair = %d out-of-range", int(pair));
        return false;
    }
    return mStored->mLinked[pair] != 0;
}

void cKessrinNetObject::SetStereoLink(UBYTE pair, bool linked)
{
    if (pair >= kNumberOfPairs)
    {
        DEBUG_ERR_TRACE("ChannelPair = %d out-of-range", int(pair));
        return;
    }
    mStored->mLinked[pair] = BoolToUBYTE(linked);
    mChangedSinceStore = true;
}

// ---------------------------------------------------------------- messages

void cKessrinNetObject::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= PARAMETER_BASE && method < PARAMETER_BASE + kNumberOfPairs)
    {
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        SetStereoLink(UBYTE(method - PARAMETER_BASE), UBYTEToBool(message.GetDataBufferUBYTE(0)));
        InformOtherObjects(message);
        return;
    }
    if (method >= kFirstDeviceStatusMethod && method < kFirstDeviceStatusMethod + cKessrinDeviceManager::kNumberOfDevices)
    {
        InformOtherObjects(message);
        return;
    }
    switch (method)
    {
    case M_ALL_GET_CURRENT_STORE:
        AnswerWithStatus(message);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        ResetStatus();
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mStatusLocked)
        {
            SetStatus(message);
        }
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
            mChangedSinceStore = false;
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cKessrinNetObject::AppendStatus(cJVNetMessage& message) const
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(kStatusVersion);
    message.AppendDataBufferUBYTES(mStored->mLinked, kNumberOfPairs);
}

void cKessrinNetObject::AnswerWithStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    AppendStatus(reply);
    SyscallSendMessage(reply);
}

void cKessrinNetObject::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1 + kNumberOfPairs, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return;
    }
    for (UBYTE pair = 0; pair < kNumberOfPairs; ++pair)
    {
        const bool linked = UBYTEToBool(message.GetDataBufferUBYTE(pair + 1));
        if (linked != (mStored->mLinked[pair] != 0))
        {
            mStored->mLinked[pair] = BoolToUBYTE(linked);
            InformStereoLink(pair);
        }
    }
    mChangedSinceStore = true;
}

void cKessrinNetObject::ResetStatus()
{
    ResetBatteryBackedMembers();
    mChangedSinceStore = true;
    for (UBYTE pair = 0; pair < kNumberOfPairs; ++pair)
    {
        InformStereoLink(pair);
    }
}

void cKessrinNetObject::InformStereoLink(UBYTE pair)
{
    InformParameterUBYTE(UWORD(PARAMETER_BASE + pair), mStored->mLinked[pair]);
}

void cKessrinNetObject::UpdateCurrentStore(const cJVNetMessage& request)
{
    if (!mTrackingChanges || mChangedSinceStore)
    {
        AnswerWithStatus(request);
        return;
    }
    SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
}

// ---------------------------------------------------------------- ticks and status messages

void cKessrinNetObject::ActionTick()
{
    for (UBYTE position = 0; position < cKessrinDeviceManager::kNumberOfDevices; ++position)
    {
        if (!mDeviceChanged[position].exchange(false))
        {
            continue;
        }
        const sDevice details = LoadDeviceDetailsFromSettings(position);
        if (mDriver != nullptr)
        {
            mDriver->NewDeviceStatus(details);
        }
        mOutgoing.mConnectionId = 0xFFFF;
        mOutgoing.mSource = GetHandle();
        mOutgoing.mMethod = UWORD(kFirstDeviceStatusMethod + position);
        BuildDeviceStatusMessage(position, mOutgoing, details);
        InformOtherObjects(mOutgoing);
    }
    if (mLocalStatusChanged.exchange(false) && mDriver != nullptr)
    {
        mOutgoing.mConnectionId = 0xFFFF;
        mOutgoing.mSource = GetHandle();
        mOutgoing.mMethod = kLocalStatusMethod;
        BuildLocalStatusMessage(mOutgoing);
        InformOtherObjects(mOutgoing);
    }
}

sDevice cKessrinNetObject::LoadDeviceDetailsFromSettings(UBYTE position)
{
    sDevice details;
    if (position >= 8)
    {
        return details;
    }
    details.mState = cKessrinDeviceManager::DEVICE_CONNECTED;
    details.mDevice = &cKessrinStatusManager::kAudioRackDevices[0];
    details.mDeviceID = position;
    for (UBYTE& card : details.mCardType)
    {
        card = 1;
    }
    details.mFirstInputPort = UBYTE(16 * position);
    details.mFirstOutputPort = UBYTE(16 * position);
    details.mLocked = true;
    details.mLinkUp[0] = true;
    return details;
}

void cKessrinNetObject::BuildDeviceStatusMessage(UBYTE position, cJVNetMessage& message, const sDevice& details)
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(position);
    AppendULONG(message, ULONG(details.mMAC >> 32) & 0xFFFF);
    AppendULONG(message, ULONG(details.mMAC));
    message.AppendDataBufferUBYTE(BoolToUBYTE(details.mState == cKessrinDeviceManager::DEVICE_CONNECTED));
    message.AppendDataBufferUBYTE(details.mDevice != nullptr ? details.mDevice->mBoardID : 0xFF);
    message.AppendDataBufferUBYTE(details.mDeviceID);
    message.AppendDataBufferUBYTE(details.mLinkPort);
    message.AppendDataBufferUBYTE(details.mAssignedID);
    message.AppendDataBufferUBYTE(UBYTE(details.mUpdateState));
    message.AppendDataBufferUBYTE(BoolToUBYTE(details.mLocked));
    message.AppendDataBufferUBYTE(BoolToUBYTE(details.mPSU1Good));
    message.AppendDataBufferUBYTE(BoolToUBYTE(details.mPSU2Good));
    for (bool up : details.mLinkUp)
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(up));
    }
    message.AppendDataBufferUBYTES(details.mCardType, 4);
    message.AppendDataBufferUBYTE(BoolToUBYTE(details.mThruMode));
    message.AppendDataBufferUBYTE(BoolToUBYTE(details.mZyActive));
    message.AppendDataBufferUBYTE(details.mAdditionalStatus);
    message.AppendDataBufferUBYTE(details.mFirstInputPort);
    message.AppendDataBufferUBYTE(details.mFirstOutputPort);
    message.AppendDataBufferUBYTE(UBYTE(details.ProductType()));
    if (details.mUpdateState == cKessrinDeviceManager::UPDATE_COMPLETE_STATE && mDriver != nullptr)
    {
        mDriver->UpdateCompleteStateSent(position);
    }
}

void cKessrinNetObject::BuildLocalStatusMessage(cJVNetMessage& message) const
{
    message.SetLength(0);
    for (UBYTE port = 0; port < kLocalStatusLength; ++port)
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(mDriver != nullptr && mDriver->IsLinkUp(port)));
    }
}

void cKessrinNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    if (sourceMethod == kLocalStatusMethod && mDriver != nullptr)
    {
        BuildLocalStatusMessage(answer);
    }
    else if (sourceMethod >= PARAMETER_BASE && sourceMethod < PARAMETER_BASE + kNumberOfPairs)
    {
        answer.SetLength(0);
        answer.AppendDataBufferUBYTE(mStored->mLinked[sourceMethod - PARAMETER_BASE]);
    }
    else if (sourceMethod >= kFirstDeviceStatusMethod &&
             sourceMethod < kFirstDeviceStatusMethod + cKessrinDeviceManager::kNumberOfDevices)
    {
        const UBYTE position = UBYTE(sourceMethod - kFirstDeviceStatusMethod);
        BuildDeviceStatusMessage(position, answer, LoadDeviceDetailsFromSettings(position));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
