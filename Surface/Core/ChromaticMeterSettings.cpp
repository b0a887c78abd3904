#include "Surface/Core/ChromaticMeterSettings.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
template <typename tValue>
tValue ReadAt(const UBYTE* place)
{
    tValue value{};
    if (place != nullptr)
    {
        memcpy(&value, place, sizeof(value));
    }
    return value;
}

template <typename tValue>
void WriteAt(UBYTE* place, tValue value)
{
    if (place != nullptr)
    {
        memcpy(place, &value, sizeof(value));
    }
}
} // namespace

cChromaticMeterSettings::cChromaticMeterSettings(const char* name, cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters)
{
    mStartSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        mThresholds[band] = storage.AllocateBBSRAM(sizeof(UWORD));
        mColours[band] = storage.AllocateBBSRAM(sizeof(ULONG));
        mProfiles[band] = storage.AllocateBBSRAM(sizeof(UBYTE));
    }
    mEndSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    if (!Stored())
    {
        DEBUG_ERR_TRACE("No storage for %s", GetName());
        return;
    }
    if (!storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mStartSentinel), kStartSentinel,
                                     reinterpret_cast<UWORD*>(mEndSentinel), kEndSentinel, GetName()))
    {
        WriteDefaults();
    }
}

cChromaticMeterSettings::~cChromaticMeterSettings()
{
    Unregister();
}

bool cChromaticMeterSettings::Stored() const
{
    if (mStartSentinel == nullptr || mEndSentinel == nullptr)
    {
        return false;
    }
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        if (mThresholds[band] == nullptr || mColours[band] == nullptr || mProfiles[band] == nullptr)
        {
            return false;
        }
    }
    return true;
}

void cChromaticMeterSettings::WriteDefaults()
{
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        WriteAt(mThresholds[band], kDefaults[band].mThreshold);
        WriteAt(mColours[band], kDefaults[band].mColour);
        WriteAt(mProfiles[band], kDefaults[band].mProfile);
    }
    WriteAt(mStartSentinel, kStartSentinel);
    WriteAt(mEndSentinel, kEndSentinel);
}

UWORD cChromaticMeterSettings::GetThreshold(UBYTE band) const
{
    return band < kNumberOfBands ? ReadAt<UWORD>(mThresholds[band]) : 0;
}

ULONG cChromaticMeterSettings::GetColour(UBYTE band) const
{
    return band < kNumberOfBands ? ReadAt<ULONG>(mColours[band]) : 0;
}

UBYTE cChromaticMeterSettings::GetProfile(UBYTE band) const
{
    return band < kNumberOfBands ? ReadAt<UBYTE>(mProfiles[band]) : 0;
}

void cChromaticMeterSettings::EntrypointMessage(cJVNetMessage& message)
{
    static constexpr UWORD kLengths[kNumberOfParameters] = {3, 5, 2};
    if (message.mMethod < M_THRESHOLD || message.mMethod > M_PROFILE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, kLengths[message.mMethod - M_THRESHOLD], GetName()))
    {
        return;
    }
    const UBYTE band = message.GetDataBufferUBYTE(0);
    if (band >= kNumberOfBands)
    {
        DEBUG_ERR_TRACE("%s: band %d out of range from handle %d on connection %d", GetName(), band,
                        message.mSource, message.mConnectionId);
        return;
    }
    switch (message.mMethod)
    {
    case M_THRESHOLD: WriteAt(mThresholds[band], message.GetDataBufferUWORD(1)); break;
    case M_COLOUR: WriteAt(mColours[band], message.GetDataBufferULONG(1)); break;
    default: WriteAt(mProfiles[band], message.GetDataBufferUBYTE(1)); break;
    }
}

void cChromaticMeterSettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    if (sourceMethod < M_THRESHOLD || sourceMethod > M_PROFILE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        if (sourceMethod == M_THRESHOLD)
        {
            message.AppendDataBufferUWORD(GetThreshold(band));
        }
        else if (sourceMethod == M_COLOUR)
        {
            message.AppendDataBufferULONG(GetColour(band));
        }
        else
        {
            message.AppendDataBufferUBYTE(GetProfile(band));
        }
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}
