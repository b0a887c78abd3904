/*
 * Plays the surface's hardware by changing and reading the drivers' in-memory images. Key calls
 * look a driver up by name, take its byte and mask and end in SetSwitchBits; an encoder call by
 * name ends in TurnInput; fader calls pick their driver by bank number. LED queries read the image
 * back and undo its inverted storage. Without the driver or bank it needs, a call changes nothing
 * and answers false, unlit or colour 0.
 */
#include "Platform/SurfaceUSB/SurfaceBoardStandIn.h"

#include "JVNet/Core/NetObject.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "Surface/Core/Drivers/RotaryDrivers.h"
#include "Surface/Core/Drivers/RotaryUSBDriver.h"
#include "Surface/Core/Drivers/SurfaceLEDDrivers.h"
#include "Surface/Core/Drivers/SwitchDriver.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"
#include "Surface/Core/Surface.h"

#include <cstring>
#include <utility>

namespace
{
// Touch hands this to the fader driver for a touched fader, and 0 for a free one.
constexpr UBYTE kTouched = 0x80;
} // namespace

cSurfaceBoardStandIn::cSurfaceBoardStandIn(cSurface& surface)
    : cSurfaceBoardStandIn(surface.GetSwitchLEDDriver(), surface.GetRotaryDriver(), surface.GetMotorFaderUSBDrivers())
{
}

// Either pointer may be null and the vector may be empty. A bank number is simply the position in
// the vector, so the order given here decides which bank is 0.
cSurfaceBoardStandIn::cSurfaceBoardStandIn(cSwitchLEDUSBDriver* switches, cRotaryUSBDriver* rotaries,
                                           std::vector<cMotorFaderUSBDriver*> faders)
    : mSwitches(switches), mRotaries(rotaries), mFaders(std::move(faders))
{
}

void cSurfaceBoardStandIn::SetSwitchBits(UBYTE switchByte, UBYTE mask, bool pressed)
{
    if (mSwitches == nullptr)
    {
        return;
    }
    // Read first, so that other keys sharing the byte keep their state: with 0xFF stored, pressing
    // mask 0x04 writes 0xFB, and releasing it writes 0xFF again.
    const UBYTE old = mSwitches->GetSwitchImageByte(switchByte);
    // Active low: a pressed key reads 0.
    mSwitches->SetSwitchImageByte(switchByte, pressed ? UBYTE(old & ~mask) : UBYTE(old | mask));
}

bool cSurfaceBoardStandIn::Press(const char* switchName)
{
    cSwitchDriver* const driver = mSwitches != nullptr ? mSwitches->FindSwitchDriver(switchName) : nullptr;
    // A driver can exist without a place in the switch image, so its byte is tested before the
    // image is touched.
    if (driver == nullptr || driver->GetSwitchByte() >= cSwitchLEDUSBDriver::kSwitchImageSize)
    {
        return false;
    }
    SetSwitchBits(driver->GetSwitchByte(), driver->GetSwitchMask(), true);
    return true;
}

bool cSurfaceBoardStandIn::Release(const char* switchName)
{
    cSwitchDriver* const driver = mSwitches != nullptr ? mSwitches->FindSwitchDriver(switchName) : nullptr;
    if (driver == nullptr || driver->GetSwitchByte() >= cSwitchLEDUSBDriver::kSwitchImageSize)
    {
        return false;
    }
    SetSwitchBits(driver->GetSwitchByte(), driver->GetSwitchMask(), false);
    return true;
}

void cSurfaceBoardStandIn::ReleaseAll()
{
    // Whole bytes are written, so bits pressed through SetSwitchBits without a key name are
    // released as well.
    for (UBYTE byte = 0; mSwitches != nullptr && byte < cSwitchLEDUSBDriver::kSwitchImageSize; ++byte)
    {
        mSwitches->SetSwitchImageByte(byte, 0xFF);
    }
}

bool cSurfaceBoardStandIn::IsLit(UWORD ledByte, UBYTE mask) const
{
    // LEDs are active low too, and every bit of the mask must be 0: for mask 0x03, a stored 0xFC
    // is lit but 0xFD is not.
    return mSwitches != nullptr && ledByte < cSwitchLEDUSBDriver::kLEDImageSize &&
           (mSwitches->GetLEDImageByte(ledByte) & mask) == 0;
}

bool cSurfaceBoardStandIn::IsLit(const char* name) const
{
    if (mSwitches == nullptr)
    {
        return false;
    }
    if (cSwitchDriver* const driver = mSwitches->FindSwitchDriver(name))
    {
        // An empty mask would pass the all-bits-zero test and read as lit, so a key without an LED
        // is ruled out first.
        return driver->GetLEDMask() != 0 && IsLit(driver->GetLEDByte(), driver->GetLEDMask());
    }
    return false;
}

UBYTE cSurfaceBoardStandIn::Colour(UWORD ledByte, bool upper) const
{
    // For a stored 0xA5 the upper nibble gives 5 and the lower gives 0xA. Without a driver, 0xFF
    // stands for all off and gives 0.
    const UBYTE byte = mSwitches != nullptr ? mSwitches->GetLEDImageByte(ledByte) : 0xFF;
    return UBYTE(~(upper ? byte >> 4 : byte) & 0x0F);
}

void cSurfaceBoardStandIn::TurnInput(UBYTE input, SBYTE delta)
{
    if (mRotaries != nullptr)
    {
        mRotaries->AddRotaryDelta(input, delta);
    }
}

bool cSurfaceBoardStandIn::Turn(const char* rotaryName, SBYTE delta)
{
    if (mRotaries == nullptr)
    {
        return false;
    }
    // There is no lookup by name for encoders, so all of them are gathered and searched in this
    // order: screen, channel, soft. The first match decides the result, and empty slots are
    // skipped in the search.
    std::vector<cRotaryWithDeltaDriver*> rotaries{mRotaries->GetLeftScreenRotary(), mRotaries->GetRightScreenRotary()};
    for (UBYTE index = 0; index < mRotaries->GetChannelRotaryCount(); ++index)
    {
        rotaries.push_back(mRotaries->GetChannelRotary(index));
    }
    for (UBYTE index = 0; index < cRotaryUSBDriver::kNumberOfSoftRotaries; ++index)
    {
        rotaries.push_back(mRotaries->GetSoftRotary(index));
    }
    for (cRotaryWithDeltaDriver* rotary : rotaries)
    {
        if (rotary != nullptr && rotary->GetAudioObject() != nullptr &&
            strcmp(rotary->GetAudioObject()->GetName(), rotaryName) == 0)
        {
            if (rotary->GetDeltaIndex() >= cRotaryUSBDriver::kNumberOfDeltas)
            {
                return false;
            }
            TurnInput(rotary->GetDeltaIndex(), delta);
            return true;
        }
    }
    return false;
}

bool cSurfaceBoardStandIn::Touch(UBYTE bank, UBYTE fader, bool touched)
{
    if (bank >= mFaders.size())
    {
        return false;
    }
    mFaders[bank]->SetTouchValue(fader, touched ? kTouched : 0);
    return true;
}

bool cSurfaceBoardStandIn::SetStatusWord(UBYTE bank, UWORD status)
{
    if (bank >= mFaders.size())
    {
        return false;
    }
    mFaders[bank]->SetStatusWord(status);
    return true;
}

// Calls the driver's completion handler directly; the status word is left as it was.
bool cSurfaceBoardStandIn::FinishMotorCalibration(UBYTE bank)
{
    if (bank >= mFaders.size())
    {
        return false;
    }
    mFaders[bank]->PIDCalibrationDone();
    return true;
}
