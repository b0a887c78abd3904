/*
 * Holds seven delay preferences in a guarded storage block and exposes them as object parameters.
 * Values change through StoreItem. The setters, the defaults and a received status reach it
 * through SetItem, which then informs the other objects, while a parameter message is stored and
 * passed on as it came. AppendItem sets the width on the wire for informs, status replies and
 * answers to new objects. The item number links it all: it is the offset from PARAMETER_BASE, the
 * place in the status and the index of the stored field.
 */
#include "Common/StageBox/DelaySettings.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
// Must equal the number of eItem values, which run from 0 without gaps: the loops below cast a
// plain counter to eItem, and the parameter range tests use it as their end.
constexpr UBYTE kNumberOfItems = 7;

bool IsWordItem(cDelaySettings::eItem item)
{
    return item == cDelaySettings::ITEM_TEMPERATURE;
}

bool IsBooleanItem(cDelaySettings::eItem item)
{
    return item == cDelaySettings::ITEM_INPUT_MUTE_ON_CHANGE || item == cDelaySettings::ITEM_MIX_MUTE_ON_CHANGE ||
           item == cDelaySettings::ITEM_PFL_MUTE_ON_CHANGE;
}

// Enough payload for the message's item; a short one is traced.
bool HasItemPayload(const cJVNetMessage& message, cDelaySettings::eItem item, const char* name)
{
    const UWORD needed = IsWordItem(item) ? 2 : 1;
    if (message.GetLength() >= needed)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%04x needs %d bytes, got %d", name, int(message.mMethod), int(needed),
                    int(message.GetLength()));
    return false;
}
} // namespace

cDelaySettings::cDelaySettings(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        // The values go in before the guards, so the block is marked as valid only once it holds a
        // full set.
        LoadDefaults();
        mStored.WriteGuards();
    }
}

cDelaySettings::~cDelaySettings()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// The Get index follows the field order of mStored, so a new item needs its field at the same
// position. A stored switch byte other than 0 reads as 1.
ULONG cDelaySettings::GetItem(eItem item) const
{
    switch (item)
    {
    case ITEM_INPUT_UNITS:
        return mStored.Get<0>().Read();
    case ITEM_INPUT_MUTE_ON_CHANGE:
        return mStored.Get<1>() != 0 ? 1 : 0;
    case ITEM_MIX_UNITS:
        return mStored.Get<2>().Read();
    case ITEM_MIX_MUTE_ON_CHANGE:
        return mStored.Get<3>() != 0 ? 1 : 0;
    case ITEM_PFL_UNITS:
        return mStored.Get<4>().Read();
    case ITEM_PFL_MUTE_ON_CHANGE:
        return mStored.Get<5>() != 0 ? 1 : 0;
    case ITEM_TEMPERATURE:
        return mStored.Get<6>().Read();
    }
    return 0;
}

void cDelaySettings::StoreItem(eItem item, ULONG value)
{
    switch (item)
    {
    case ITEM_INPUT_UNITS:
        mStored.Get<0>().Write(value);
        break;
    case ITEM_INPUT_MUTE_ON_CHANGE:
        mStored.Get<1>() = BoolToUBYTE(value != 0);
        break;
    case ITEM_MIX_UNITS:
        mStored.Get<2>().Write(value);
        break;
    case ITEM_MIX_MUTE_ON_CHANGE:
        mStored.Get<3>() = BoolToUBYTE(value != 0);
        break;
    case ITEM_PFL_UNITS:
        mStored.Get<4>().Write(value);
        break;
    case ITEM_PFL_MUTE_ON_CHANGE:
        mStored.Get<5>() = BoolToUBYTE(value != 0);
        break;
    case ITEM_TEMPERATURE:
        mStored.Get<6>().Write(UWORD(value));
        break;
    }
}

void cDelaySettings::AppendItem(cJVNetMessage& message, eItem item) const
{
    if (IsWordItem(item))
    {
        message.AppendDataBufferUWORD(UWORD(GetItem(item)));
    }
    else
    {
        // Units are stored in 32 bits but travel as one byte; the defined units 0 to 3 fit.
        message.AppendDataBufferUBYTE(UBYTE(GetItem(item)));
    }
}

void cDelaySettings::InformItem(eItem item)
{
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = UWORD(PARAMETER_BASE + item);
    AppendItem(inform, item);
    InformOtherObjects(inform);
}

void cDelaySettings::SetItem(eItem item, ULONG value)
{
    StoreItem(item, value);
    InformItem(item);
}

void cDelaySettings::LoadDefaults()
{
    for (UBYTE item = 0; item < kNumberOfItems; ++item)
    {
        // Zero means milliseconds for the units and off for the switches. The temperature default
        // is 0x9400: less 0x8000 that leaves 0x1400, or 20 times 256, hence 20 degrees.
        SetItem(eItem(item), item == ITEM_TEMPERATURE ? kDefaultTemperature : 0);
    }
}

// ---------------------------------------------------------------- messages

void cDelaySettings::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Parameter methods are handled ahead of the switch: PARAMETER_BASE + 6 is the temperature,
    // and PARAMETER_BASE + 7 already falls through to the switch.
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
        GetStatus(message);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDelaySettings::SetFromMessage(const cJVNetMessage& message)
{
    const eItem item = eItem(message.mMethod - PARAMETER_BASE);
    if (!HasItemPayload(message, item, GetName()))
    {
        return;
    }
    if (IsWordItem(item))
    {
        StoreItem(item, message.GetDataBufferUWORD(0));
    }
    else if (IsBooleanItem(item))
    {
        StoreItem(item, UBYTEToBool(message.GetDataBufferUBYTE(0)) ? 1 : 0);
    }
    else
    {
        StoreItem(item, message.GetDataBufferUBYTE(0));
    }
    // The received message already carries the parameter's method and value, so it is passed on
    // itself instead of building a new one with InformItem.
    InformOtherObjects(message);
}

void cDelaySettings::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    // The layout is the version at byte 0, the six one-byte items at 1 to 6 and the temperature
    // word at 7 and 8, nine bytes in all. SetStatus reads the same offsets, so both change
    // together, along with kStatusLength.
    reply.AppendDataBufferUBYTE(DELAY_SETTINGS_VERSION_1);
    for (UBYTE item = 0; item < kNumberOfItems; ++item)
    {
        AppendItem(reply, eItem(item));
    }
    SyscallSendMessage(reply);
}

void cDelaySettings::SetStatus(const cJVNetMessage& message)
{
    // The length is tested first because the version byte can only be read from a message that has
    // one. Both checks come before the first SetItem, so a refused status changes nothing.
    if (message.GetLength() < 1 || message.GetDataBufferUBYTE(0) != DELAY_SETTINGS_VERSION_1)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return;
    }
    if (message.GetLength() < kStatusLength)
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes, %d needed", GetName(), int(message.GetLength()), int(kStatusLength));
        return;
    }
    // The loop stops before the temperature, the one item that is two bytes wide. Each SetItem
    // informs separately, so one status gives seven informs.
    for (UBYTE item = 0; item < ITEM_TEMPERATURE; ++item)
    {
        const UBYTE byte = message.GetDataBufferUBYTE(1 + item);
        SetItem(eItem(item), IsBooleanItem(eItem(item)) ? (UBYTEToBool(byte) ? 1 : 0) : byte);
    }
    SetItem(ITEM_TEMPERATURE, message.GetDataBufferUWORD(1 + ITEM_TEMPERATURE));
}

void cDelaySettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Only a parameter of this object is answered here, with its present value under the method
    // the caller chose; other source methods go to the base class.
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfItems)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    AppendItem(answer, eItem(sourceMethod - PARAMETER_BASE));
    SyscallSendMessage(answer);
}
