/*
 * Holds the connector's direction in guarded storage and drives the port pin from it. The stored
 * value is the only copy: SetParameter writes it and then sets the pin, while status and parameter
 * reads come straight from storage.
 */
#include "StageBox/Core/WordClockBNCController.h"

#include "Common/USBManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

cWordClockBNCController::cWordClockBNCController(cUSBManager* usb, const char* name, UBYTE pin,
                                                 cNonVolatileStorageManager& storage)
    : cClockSettingObject(name, kNumberOfParameters), mUSB(usb), mPin(pin)
{
    // When the guards do not hold, the stored byte cannot be relied on, so the direction starts as
    // input.
    if (!mStoredIsInput.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStoredIsInput->Write(true);
    }
    // Written at every start, whether or not the guards held.
    mStoredIsInput.WriteGuards();
    SetWordClockBNCDirection();
}

void cWordClockBNCController::SetWordClockBNCDirection()
{
    if (mUSB != nullptr)
    {
        mUSB->USBSetPortPin(mPin, !IsInput());
    }
}

void cWordClockBNCController::AppendStatus(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kStatusVersion);
    message.AppendDataBufferUBYTE(BoolToUBYTE(IsInput()));
}

void cWordClockBNCController::SetStatus(const cJVNetMessage& message)
{
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("cWordClockBNCController - Mismatch version numbers");
        return;
    }
    // Applied without comparing it to the stored direction, and the value then told is read back
    // from storage.
    SetParameter(BNC_IS_INPUT, message.GetDataBufferUBYTE(1));
    InformParameterUBYTE(BNC_IS_INPUT, BoolToUBYTE(IsInput()));
}

void cWordClockBNCController::SetParameter(UWORD, UBYTE value)
{
    mStoredIsInput->Write(UBYTEToBool(value));
    SetWordClockBNCDirection();
}

UBYTE cWordClockBNCController::GetParameter(UWORD) const
{
    return BoolToUBYTE(IsInput());
}
