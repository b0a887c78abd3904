/*
 * Keeps mLockState in step with the linked mode: method 0x1000 overwrites it, a press flips it and
 * sends the result, and both paths set the LED.
 */
#include "Common/SoftControls/LockMasterSoftControl.h"

#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "JVNet/Core/Message.h"

cLockMasterSoftControl::cLockMasterSoftControl(const char* name, const cLockMasterSoftSetting* setting, UWORD index,
                                               bool isLED, cSoftLEDCallback* callback)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    CheckFunction(GetSetting() != nullptr && GetSetting()->GetFunction() == nSoftKey::LOCK_MASTER_FUNCTION);
    Link(kBankSwitcherManagerName, kMasterStripsModeMethod, GetName(), 0x1000, true, true);
}

cLockMasterSoftControl::~cLockMasterSoftControl()
{
    UnregisterControl();
}

void cLockMasterSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    // The LED is left alone when no boolean can be read from the message.
    if (ReadBool(message, mLockState))
    {
        SetLEDState(mLockState);
    }
}

void cLockMasterSoftControl::SwitchStateChangedAction(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    // Flipping the local copy first means a second press toggles back even if no message has
    // arrived in between.
    mLockState = !mLockState;
    SendBool(0, mLockState);
    SetLEDState(mLockState);
}
