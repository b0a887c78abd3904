/*
 * Turns key changes into the derived class's action, LED states into callback calls and values
 * into messages for subscribers. SetLEDState compares with mLEDState, so repeated states do not
 * reach the callback, while LightWithColour skips that comparison. Incoming values pass through
 * the Read functions, which test the length first and leave the caller's variable untouched on
 * failure. Links are handed to the system builder as commands, so gSystemBuilder has to exist
 * before a control that links is built.
 */
#include "Common/SoftControls/SoftControl.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cSoftControl::cSoftControl(const char* name, const cSoftSetting* setting, UWORD index, bool isLED,
                           cSoftLEDCallback* callback)
    : cSoftControl(name, 0, false, setting, index, isLED, callback)
{
}

cSoftControl::cSoftControl(const char* name, UWORD numberOfParameters, const cSoftSetting* setting, UWORD index,
                           bool isLED, cSoftLEDCallback* callback)
    : cSoftControl(name, numberOfParameters, false, setting, index, isLED, callback)
{
}

// The other constructors end here. The control works from its own copy of the setting; a null
// setting gives no copy and the colour RGB_LED_OFF.
cSoftControl::cSoftControl(const char* name, UWORD numberOfParameters, bool tickScan, const cSoftSetting* setting,
                           UWORD index, bool isLED, cSoftLEDCallback* callback)
    : cNetObject(name, numberOfParameters, tickScan), mIsLED(isLED), mControlIndex(index), mCallback(callback),
      mLEDColour(setting != nullptr ? setting->GetLEDColour() : RGB_LED_OFF),
      mSetting(setting != nullptr ? setting->CreateNewCopy() : nullptr)
{
}

cSoftControl::~cSoftControl()
{
    UnregisterControl();
    if (mLEDState && mCallback != nullptr)
    {
        mCallback->SetLEDState(mControlIndex, RGB_LED_OFF);
    }
}

void cSoftControl::UnregisterControl()
{
    // Called from a derived destructor, this stops messages while the derived members still exist;
    // the base destructor's later call then finds nothing left to unregister.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSoftControl::SwitchStateChanged(bool state)
{
    // Stored before the action runs, so an override that asks GetSwitchState gets the new state.
    mSwitchState = state;
    SwitchStateChangedAction(state);
}

void cSoftControl::SetLEDState(bool on)
{
    // Without a callback mLEDState is not updated either, so GetLEDState stays false.
    if (mCallback == nullptr || on == mLEDState)
    {
        return;
    }
    mCallback->SetLEDState(mControlIndex, on ? mLEDColour : RGB_LED_OFF);
    mLEDState = on;
}

void cSoftControl::LightWithColour()
{
    // Without the colour test, a key coloured RGB_LED_OFF would be recorded as lit while dark. A
    // key already lit is sent again, so a colour changed by SetLEDColour shows at once.
    if (mCallback == nullptr || mLEDColour == RGB_LED_OFF)
    {
        return;
    }
    mCallback->SetLEDState(mControlIndex, mLEDColour);
    mLEDState = true;
}

void cSoftControl::SendBytes(UWORD parameter, const UBYTE* bytes, UWORD count)
{
    cJVNetMessage message;
    // Own parameter k is method 0x1000 + k, the same numbering the links use: parameter 1 goes out
    // as 0x1001.
    message.mMethod = UWORD(0x1000 + parameter);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    if (count > 0)
    {
        message.AppendDataBufferUBYTES(bytes, count);
    }
    InformOtherObjects(message);
}

void cSoftControl::SendBool(UWORD parameter, bool value)
{
    const UBYTE byte = BoolToUBYTE(value);
    SendBytes(parameter, &byte, 1);
}

void cSoftControl::SendByte(UWORD parameter, UBYTE value)
{
    SendBytes(parameter, &value, 1);
}

void cSoftControl::SendWord(UWORD parameter, UWORD value)
{
    // High byte first: 0x0123 is sent as 0x01, 0x23.
    const UBYTE bytes[2] = {UBYTE(value >> 8), UBYTE(value & 0xFF)};
    SendBytes(parameter, bytes, 2);
}

void cSoftControl::Link(const char* source, UWORD sourceParameter, const char* destination,
                        UWORD destinationParameter, bool twoWay, bool sync, bool remove)
{
    // Callers pass on the empty name and parameter 0 of a refused channel without testing them, so
    // these are dropped here silently.
    if (source == nullptr || destination == nullptr || source[0] == '\0' || destination[0] == '\0' ||
        sourceParameter == 0 || destinationParameter == 0 || gSystemBuilder == nullptr)
    {
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    // snprintf cuts a path that does not fit and still terminates it.
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source);
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination);
    command.mSync = sync;
    command.mRemove = remove;
    command.mBidirectional = twoWay;
    gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

bool cSoftControl::HasData(const cJVNetMessage& message, UWORD length) const
{
    // A longer message passes too; the Read functions take the value at its start and ignore the
    // rest.
    if (message.GetLength() >= length)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%04X needs %d bytes, has %d", GetName(), unsigned(message.mMethod),
                    int(length), int(message.GetLength()));
    return false;
}

bool cSoftControl::ReadBool(const cJVNetMessage& message, bool& value) const
{
    UBYTE byte = 0;
    if (!ReadByte(message, byte))
    {
        return false;
    }
    value = UBYTEToBool(byte);
    return true;
}

bool cSoftControl::ReadByte(const cJVNetMessage& message, UBYTE& value) const
{
    if (!HasData(message, 1))
    {
        return false;
    }
    value = message.GetDataBufferUBYTE(0);
    return true;
}

bool cSoftControl::ReadWord(const cJVNetMessage& message, UWORD& value) const
{
    if (!HasData(message, 2))
    {
        return false;
    }
    value = message.GetDataBufferUWORD(0);
    return true;
}

void cSoftControl::CheckFunction(bool served) const
{
    // The caller decides whether it serves the function; a false answer is traced and construction
    // goes on.
    if (!served && mSetting != nullptr)
    {
        DEBUG_ERR_TRACE("mFunction = %d", int(mSetting->GetFunction()));
    }
}
