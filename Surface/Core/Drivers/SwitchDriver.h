#pragma once

// One surface key: reads its bit of the switch image on every action tick of
// its switch net object and shows its state on its LED bit, momentary or
// latching (with an optional hold before a latched toggle, or on-only); with
// no board behind it, it keeps the state written by message. Made
// and owned by the switch and LED driver under the message-poll lock; read and
// written on the syscall thread (ticks and messages). No lock.
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/Types.h"

class cSwitchLEDUSBDriver;

class cSwitchDriver : public cSwitchBaseDriver
{
public:
    static constexpr UWORD kNoLED = 0xFFFF;
    static constexpr UBYTE kNoSwitch = 255;

    cSwitchDriver(const char* name, cSwitchLEDUSBDriver* driver, UBYTE switchByte, UBYTE switchMask, UWORD ledByte,
                  UBYTE ledMask, bool latching, bool onOnly, bool ledInverted, UBYTE holdCount);
    // A key without an LED.
    cSwitchDriver(const char* name, cSwitchLEDUSBDriver* driver, UBYTE switchByte, UBYTE switchMask, bool latching,
                  bool enabled);

    void Init(cSwitchLEDUSBDriver* driver, UBYTE switchByte, UBYTE switchMask, UWORD ledByte, UBYTE ledMask,
              bool latching, bool onOnly, bool ledInverted, UBYTE holdCount, bool enabled);

    UBYTE ReadSwitch() override;
    void WriteSwitch(UBYTE value) override;

    // Lights or darkens the LED whatever the state.
    void ShowLED(bool on);
    // Shows the state on the LED while enabled.
    void UpdateLED();
    void SetEnabled(bool enabled);

    bool GetState() const { return mState; }
    bool IsEnabled() const { return mEnabled; }
    bool IsLatching() const { return mLatching; }
    UBYTE GetSwitchByte() const { return mSwitchByte; }
    UBYTE GetSwitchMask() const { return mSwitchMask; }
    UWORD GetLEDByte() const { return mLEDByte; }
    UBYTE GetLEDMask() const { return mLEDMask; }

protected:
    bool IsPressed() const;
    // False while the switch and LED driver has no board to read.
    bool HasBoard() const;

    cSwitchLEDUSBDriver* mDriver = nullptr;
    UBYTE mSwitchByte = kNoSwitch;
    UBYTE mSwitchMask = 0;
    UWORD mLEDByte = kNoLED;
    UBYTE mLEDMask = 0;
    bool mLatching = false;
    bool mLEDInverted = false;
    bool mOnOnly = false;
    bool mEnabled = true;
    UBYTE mHoldCount = 0;
    UBYTE mHoldCountdown = 0;
    bool mState = false;
    bool mPressedAtLastRead = false;

private:
    void ReadLatching(bool pressed);
};
