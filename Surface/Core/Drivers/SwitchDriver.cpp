/*
 * Reads one key from the switch image and mirrors its state on an LED. ReadSwitch copies the
 * pressed bit for a momentary key, or hands it to ReadLatching, which toggles mState on a new
 * press or after a hold. WriteSwitch changes the same mState from a message. State changes reach
 * the light through UpdateLED, which stays silent while the key is disabled.
 */
#include "Surface/Core/Drivers/SwitchDriver.h"

#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"

cSwitchDriver::cSwitchDriver(const char* name, cSwitchLEDUSBDriver* driver, UBYTE switchByte, UBYTE switchMask,
                             UWORD ledByte, UBYTE ledMask, bool latching, bool onOnly, bool ledInverted,
                             UBYTE holdCount)
    : cSwitchBaseDriver(name, true)
{
    Init(driver, switchByte, switchMask, ledByte, ledMask, latching, onOnly, ledInverted, holdCount, true);
}

cSwitchDriver::cSwitchDriver(const char* name, cSwitchLEDUSBDriver* driver, UBYTE switchByte, UBYTE switchMask,
                             bool latching, bool enabled)
    : cSwitchBaseDriver(name, true)
{
    // With kNoLED as its LED byte, ShowLED does nothing for this key.
    Init(driver, switchByte, switchMask, kNoLED, 0, latching, false, false, 0, enabled);
}

void cSwitchDriver::Init(cSwitchLEDUSBDriver* driver, UBYTE switchByte, UBYTE switchMask, UWORD ledByte,
                         UBYTE ledMask, bool latching, bool onOnly, bool ledInverted, UBYTE holdCount, bool enabled)
{
    mDriver = driver;
    mSwitchByte = switchByte;
    mSwitchMask = switchMask;
    mLEDByte = ledByte;
    mLEDMask = ledMask;
    mLatching = latching;
    mOnOnly = onOnly;
    mLEDInverted = ledInverted;
    mHoldCount = holdCount;
    mHoldCountdown = 0;
    mEnabled = enabled;
    mState = false;
}

bool cSwitchDriver::IsPressed() const
{
    return mDriver != nullptr && mDriver->GetSwitchValue(mSwitchByte, mSwitchMask);
}

bool cSwitchDriver::HasBoard() const
{
    return mDriver != nullptr && mDriver->HasBoard();
}

UBYTE cSwitchDriver::ReadSwitch()
{
    // Without a board the image reads all released: a state set by message stands.
    if (!mEnabled || !HasBoard())
    {
        return mState ? 1 : 0;
    }
    const bool pressed = IsPressed();
    if (!mLatching)
    {
        mState = pressed;
        UpdateLED();
    }
    else
    {
        ReadLatching(pressed);
    }
    return mState ? 1 : 0;
}

void cSwitchDriver::ReadLatching(bool pressed)
{
    // Comparing with the last read finds the moment of pressing, so a key held down over many
    // ticks toggles once.
    if (pressed && !mPressedAtLastRead)
    {
        if (mState && mOnOnly)
        {
            // An on-only key is switched off only by a written state.
        }
        else if (mHoldCount != 0)
        {
            // The toggle waits for this many further pressed reads. With a count of 3, the press
            // sets 3, the next reads leave 2 and 1, and the fourth pressed read reaches 0 and
            // toggles. The countdown then stays at 0 until a new press.
            mHoldCountdown = mHoldCount;
        }
        else
        {
            mState = !mState;
            UpdateLED();
        }
    }
    else if (pressed && mHoldCountdown != 0)
    {
        if (--mHoldCountdown == 0)
        {
            mState = !mState;
            UpdateLED();
        }
    }
    if (!pressed)
    {
        // A release before the hold ran out toggles nothing.
        mHoldCountdown = 0;
    }
    // Stored last, because the tests above need the previous value.
    mPressedAtLastRead = pressed;
}

void cSwitchDriver::WriteSwitch(UBYTE value)
{
    // A momentary key follows its board; only without one does a written press hold it down.
    if (!mLatching && HasBoard())
    {
        return;
    }
    // mPressedAtLastRead is left alone, so a key still held down does not count as a new press and
    // undo the written state.
    mState = value != 0;
    UpdateLED();
}

void cSwitchDriver::ShowLED(bool on)
{
    if (mDriver != nullptr && mLEDByte != kNoLED)
    {
        mDriver->SetLedValue(mLEDByte, mLEDMask, on);
    }
}

void cSwitchDriver::UpdateLED()
{
    if (mEnabled)
    {
        // An inverted LED is lit while the state is off and dark while it is on.
        ShowLED(mState != mLEDInverted);
    }
}

void cSwitchDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (enabled)
    {
        UpdateLED();
    }
    else
    {
        // UpdateLED would do nothing now that mEnabled is false, so the light is put out directly.
        // That also darkens an inverted LED, and mState is kept for enabling.
        ShowLED(false);
    }
}
