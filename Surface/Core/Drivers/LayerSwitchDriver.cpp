/*
 * Turns a polled key into one message for each new press. On a tick the net object calls
 * ReadSwitch, which finds the moment the key goes down, sets the latch and switches state and LED
 * on. The net object then sends the state if it changed or the latch is set, and clears the latch.
 */
#include "Surface/Core/Drivers/LayerSwitchDriver.h"

#include "JVNet/Core/Message.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"

cLayerSwitchNetObject::cLayerSwitchNetObject(const char* name, cLayerSwitchDriver* driver)
    : cSwitchObject(name, driver, true), mLayerDriver(driver)
{
}

void cLayerSwitchNetObject::ActionTick()
{
    if (mLayerDriver == nullptr)
    {
        return;
    }
    // The first tick only takes over the state and sends nothing; a press latched by that read
    // goes out on the next tick.
    if (mFirstRead)
    {
        mFirstRead = false;
        mState = mLayerDriver->ReadSwitch();
        return;
    }
    const UBYTE state = mLayerDriver->ReadSwitch();
    if (state == mState && !mLayerDriver->HasBeenPressed())
    {
        return;
    }
    mState = state;
    mLayerDriver->ClearPressedLatch();
    cJVNetMessage& message = mReplyMessage;
    message.SetLength(0);
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mMethod = M_SWITCH_STATE;
    message.AppendDataBufferUBYTE(mState);
    InformOtherObjects(message);
}

cLayerSwitchDriver::cLayerSwitchDriver(const char* name, cSwitchLEDUSBDriver* driver, UBYTE switchByte,
                                       UBYTE switchMask, UWORD ledByte, UBYTE ledMask)
    : cSwitchDriver(nullptr, driver, switchByte, switchMask, ledByte, ledMask, true, true, false, 0)
{
    if (name != nullptr && name[0] != '\0')
    {
        // The base deletes its switch object with itself.
        mAudioObject = new cLayerSwitchNetObject(name, this);
    }
}

UBYTE cLayerSwitchDriver::ReadSwitch()
{
    if (!mEnabled)
    {
        return mState ? 1 : 0;
    }
    const bool pressed = IsPressed();
    // Only the change from up to down counts, so a held key latches once.
    if (pressed && !mPressedAtLastRead)
    {
        mPressedLatch = true;
        if (!mState)
        {
            mState = true;
            UpdateLED();
        }
    }
    mPressedAtLastRead = pressed;
    return mState ? 1 : 0;
}
