#pragma once

// Stands in for the surface's three boards (the processing board and the two
// motor-fader boards) behind this machine's inert USB managers: what a board
// would report (pressed keys, turned encoders, touched faders, the fader
// board's status word) is written into the surface drivers' images, and what
// it would be sent (the LED image) is read back. It goes no further: no frame
// is built and nothing reaches a device. Costs nothing unless a test or a
// benchmark makes one. For example:
//     cSurfaceBoardStandIn board(*surface);
//     board.Press("Control Surface Copy Switch");  // read on the next action tick
//     board.Turn("Control Surface Channel Rotary 01", 2);
// Calls run on the test's thread while the syscall thread reads the images:
// every image byte is atomic. It holds the drivers, not owned, and must go
// before the surface.
#include "JVNet/Core/Types.h"

#include <vector>

class cMotorFaderUSBDriver;
class cRotaryUSBDriver;
class cSurface;
class cSwitchLEDUSBDriver;

class cSurfaceBoardStandIn
{
public:
    explicit cSurfaceBoardStandIn(cSurface& surface);
    cSurfaceBoardStandIn(cSwitchLEDUSBDriver* switches, cRotaryUSBDriver* rotaries,
                         std::vector<cMotorFaderUSBDriver*> faders);

    // A key by its net-object name; false when there is none or it has no place in the image.
    bool Press(const char* switchName);
    bool Release(const char* switchName);
    void SetSwitchBits(UBYTE switchByte, UBYTE mask, bool pressed);
    void ReleaseAll();
    // Whether the named key's (or plain light's) LED bits are lit; false without an LED.
    bool IsLit(const char* name) const;
    bool IsLit(UWORD ledByte, UBYTE mask) const;
    // The colour an RGB nibble shows (the complement of what is stored).
    UBYTE Colour(UWORD ledByte, bool upper) const;

    // An encoder by its net-object name; false when there is none or it has no input.
    bool Turn(const char* rotaryName, SBYTE delta);
    void TurnInput(UBYTE input, SBYTE delta);

    // Fader bank 0 (left) or 1 (right); false for a bank the surface has not.
    bool Touch(UBYTE bank, UBYTE fader, bool touched);
    bool SetStatusWord(UBYTE bank, UWORD status);
    // The bank's board reports its motors calibrated.
    bool FinishMotorCalibration(UBYTE bank);

private:
    cSwitchLEDUSBDriver* mSwitches;
    cRotaryUSBDriver* mRotaries;
    std::vector<cMotorFaderUSBDriver*> mFaders;
};
