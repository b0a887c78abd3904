#pragma once

// The surface's plain and RGB lights: each writes its bits (or its nibble) of
// the LED image when its LED net object receives a value, and darkens them
// when disabled. Made and owned by the switch and LED driver under the
// message-poll lock; written on the syscall thread. No lock.
#include "JVNet/Core/LEDBaseDriver.h"
#include "JVNet/Core/Types.h"

class cSwitchLEDUSBDriver;

class cSurfaceLEDDriver : public cLEDBaseDriver
{
public:
    cSurfaceLEDDriver(const char* name, cSwitchLEDUSBDriver* driver, UWORD ledByte, UBYTE mask);

    void WriteLed(UBYTE value) override;
    void SetEnabled(bool enabled);

    bool IsLit() const { return mLit; }
    UWORD GetLEDByte() const { return mLEDByte; }
    UBYTE GetLEDMask() const { return mMask; }

private:
    cSwitchLEDUSBDriver* mDriver;
    UWORD mLEDByte;
    UBYTE mMask;
    bool mEnabled = true;
    bool mLit = false;
};

// An RGB light: one nibble of the image holding the complement of its colour.
class cSurfaceRGBLEDDriver : public cLEDBaseDriver
{
public:
    cSurfaceRGBLEDDriver(const char* name, cSwitchLEDUSBDriver* driver, UWORD ledByte, bool upper);

    void WriteLed(UBYTE colour) override;
    void SetEnabled(bool enabled);

    UBYTE GetColour() const { return mColour; }

private:
    cSwitchLEDUSBDriver* mDriver;
    UWORD mLEDByte;
    bool mUpper;
    bool mEnabled = true;
    UBYTE mColour = 0;
};
