/*
 * Forwards the values of LED net objects to the switch and LED driver's image, as masked bits for
 * a plain light or as a nibble for an RGB light. Both classes remember the last value written even
 * while disabled, and SetEnabled uses it to restore the light.
 */
#include "Surface/Core/Drivers/SurfaceLEDDrivers.h"

#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"

cSurfaceLEDDriver::cSurfaceLEDDriver(const char* name, cSwitchLEDUSBDriver* driver, UWORD ledByte, UBYTE mask)
    : cLEDBaseDriver(name), mDriver(driver), mLEDByte(ledByte), mMask(mask)
{
    // The light starts dark in the image, in step with mLit.
    if (mDriver != nullptr)
    {
        mDriver->SetLedValue(mLEDByte, mMask, false);
    }
}

void cSurfaceLEDDriver::WriteLed(UBYTE value)
{
    // Stored before the enabled test, so a value that arrives while disabled shows up on enabling.
    mLit = value != 0;
    if (mEnabled && mDriver != nullptr)
    {
        mDriver->SetLedValue(mLEDByte, mMask, mLit);
    }
}

void cSurfaceLEDDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (mDriver != nullptr)
    {
        mDriver->SetLedValue(mLEDByte, mMask, mLit && mEnabled);
    }
}

cSurfaceRGBLEDDriver::cSurfaceRGBLEDDriver(const char* name, cSwitchLEDUSBDriver* driver, UWORD ledByte, bool upper)
    : cLEDBaseDriver(name), mDriver(driver), mLEDByte(ledByte), mUpper(upper)
{
    if (mDriver != nullptr)
    {
        mDriver->SetRGBLEDValue(mLEDByte, mUpper, 0);
    }
}

void cSurfaceRGBLEDDriver::WriteLed(UBYTE colour)
{
    mColour = colour;
    if (mEnabled && mDriver != nullptr)
    {
        mDriver->SetRGBLEDValue(mLEDByte, mUpper, mColour);
    }
}

void cSurfaceRGBLEDDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (mDriver != nullptr)
    {
        // Colour 0 darkens the light, while mColour keeps the colour to return to.
        mDriver->SetRGBLEDValue(mLEDByte, mUpper, mEnabled ? mColour : 0);
    }
}
