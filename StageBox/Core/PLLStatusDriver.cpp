/*
 * Answers each switch read with the clock driver's current lock state, or with the last written
 * value, initially 1, without a clock driver.
 */
#include "StageBox/Core/PLLStatusDriver.h"

#include "JVNet/Core/Convert.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"

cPLLStatusDriver::cPLLStatusDriver(cClockSourceSelectorDriver* clockDriver)
    : cSwitchBaseDriver(kName, true), mClockDriver(clockDriver)
{
}

cPLLStatusDriver::~cPLLStatusDriver() = default;

UBYTE cPLLStatusDriver::ReadSwitch()
{
    return mClockDriver != nullptr ? BoolToUBYTE(mClockDriver->GetPLLLocked()) : mValue;
}
