/*
 * Passes an input's delay length to the delay-unit channel of the same number; both muting
 * overrides are empty, so this class silences nothing while a length changes.
 */
#include "StageBox/Core/InputDelayDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGADelayUnit.h"

cInputDelayDriver::cInputDelayDriver(const char* name, cFPGADelayUnit* delayUnit, UBYTE input,
                                     cNonVolatileStorageManager& storage)
    : cDelayDriver(name, input, storage, false), mDelayUnit(delayUnit)
{
}

cInputDelayDriver::~cInputDelayDriver() = default;

void cInputDelayDriver::MuteDelay(SWORD gain)
{
}

void cInputDelayDriver::UnMuteDelay()
{
}

void cInputDelayDriver::SetDelay(UWORD samples)
{
    // Tested before the range, so without a delay unit even an input of 96 or more returns
    // untraced.
    if (mDelayUnit == nullptr)
    {
        return;
    }
    // Channels from 96 up are the mix channels' delays: an input must never write there.
    if (mChannel >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Input %d has no delay channel: %d samples not written", int(mChannel), int(samples));
        return;
    }
    mDelayUnit->WriteDelayAmount(mChannel, samples);
}
