/*
 * Maps one run of 192 outputs onto three drivers of 64 each, the PZ driver first, and reads or
 * sets modes there. No modes are kept here. The port-B array is looked up on each call, so a
 * driver entered in it later is found.
 */
#include "StageBox/Core/PZDigiOutModeShowHelper.h"

#include "StageBox/Core/PZDriver.h"
#include "StageBox/Core/PortBPlusKessrinDriver.h"

cPZDigiOutModeShowHelper::cPZDigiOutModeShowHelper(cPZDriver* pzDriver, cPortBPlusKessrinDriver* const* portBDrivers)
    : cDigiOutModeShowHelperBase(kName, 3 * kOutputsPerDriver), mPZDriver(pzDriver), mPortBDrivers(portBDrivers)
{
}

void cPZDigiOutModeShowHelper::SetMode(UBYTE output, eDigitalOutputMode mode)
{
    if (mPZDriver != nullptr)
    {
        mPZDriver->SetMode(output, mode);
    }
}

eDigitalOutputMode cPZDigiOutModeShowHelper::GetMode(UWORD output) const
{
    // Output 130 gives driver 2 and pair 2, which is entry 1 of the port-B array. Outputs from 192
    // up would index past that array.
    const UWORD driver = UWORD(output / kOutputsPerDriver);
    const UWORD pair = UWORD(output % kOutputsPerDriver);
    if (driver == 0)
    {
        return mPZDriver != nullptr ? mPZDriver->GetMode(pair) : DIGITAL_OUTPUT_MODE_0;
    }
    const cPortBPlusKessrinDriver* portB = mPortBDrivers != nullptr ? mPortBDrivers[driver - 1] : nullptr;
    return portB != nullptr ? portB->GetMode(pair) : DIGITAL_OUTPUT_MODE_0;
}

void cPZDigiOutModeShowHelper::SetModeOf(UWORD output, eDigitalOutputMode mode)
{
    const UWORD driver = UWORD(output / kOutputsPerDriver);
    const UWORD pair = UWORD(output % kOutputsPerDriver);
    if (driver == 0)
    {
        SetMode(UBYTE(pair), mode);
        return;
    }
    // A mode for an absent driver is dropped silently.
    if (cPortBPlusKessrinDriver* portB = mPortBDrivers != nullptr ? mPortBDrivers[driver - 1] : nullptr)
    {
        portB->SetMode(pair, mode);
    }
}

UBYTE cPZDigiOutModeShowHelper::GetModeByte(UWORD output) const
{
    return UBYTE(GetMode(output));
}

void cPZDigiOutModeShowHelper::RestoreMode(UWORD output, UBYTE mode)
{
    // An absent driver reads as mode 0, so restoring another mode to it gets as far as SetModeOf
    // and ends there.
    if (GetMode(output) != eDigitalOutputMode(mode))
    {
        SetModeOf(output, eDigitalOutputMode(mode));
    }
}
