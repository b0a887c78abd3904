#pragma once

// A fader bank's layer key: a latching key that a press only switches on
// (only a written state switches it off) and whose every new press is
// reported, also when it was on already, so that the bank's radio switch
// manager hears each one. The switch and LED driver makes and owns it under
// the message-poll lock; read on the action tick and written by messages, on
// the syscall thread. No lock.
#include "JVNet/Core/SwitchObject.h"
#include "Surface/Core/Drivers/SwitchDriver.h"

class cLayerSwitchDriver;

class cLayerSwitchNetObject : public cSwitchObject
{
public:
    cLayerSwitchNetObject(const char* name, cLayerSwitchDriver* driver);

    void ActionTick() override;

private:
    cLayerSwitchDriver* mLayerDriver;
};

class cLayerSwitchDriver : public cSwitchDriver
{
public:
    cLayerSwitchDriver(const char* name, cSwitchLEDUSBDriver* driver, UBYTE switchByte, UBYTE switchMask,
                       UWORD ledByte, UBYTE ledMask);

    UBYTE ReadSwitch() override;
    virtual bool HasBeenPressed() const { return mPressedLatch; }
    void ClearPressedLatch() { mPressedLatch = false; }

private:
    bool mPressedLatch = false;
};
