/*
 * Polls the driver on each tick and holds back a changed value until it has stayed the same for
 * the settle time, while a change of touch is passed on in the same tick.
 */
#include "QtGUIComponents/Widgets/DelayedContinuousControllerWithDelta.h"

#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"

cDelayedContinuousControllerWithDelta::cDelayedContinuousControllerWithDelta(
    const char* name, cContinuousControllerWithDeltaDriver* driver, UWORD numberOfParameters)
    : cContinuousControllerWithDelta(name, driver, numberOfParameters)
{
}

void cDelayedContinuousControllerWithDelta::ActionTick()
{
    // No delta generation: the user-control drivers' delta read always answers 0.
    if (mDriver == nullptr)
    {
        return;
    }
    if (mFirstTick)
    {
        // The first tick takes the starting state, with nothing left to settle.
        FirstRead();
        mSettleCountdown = 0;
        return;
    }
    const UWORD value = mDriver->ReadControllerValue();
    if (value != mValue)
    {
        mValue = value;
        // Each change restarts the count; the 50th unchanged tick after it sends the value.
        mSettleCountdown = kSettleTicks;
    }
    else if (mSettleCountdown != 0 && --mSettleCountdown == 0)
    {
        // The test for non-zero stops the unsigned count from wrapping and sending again.
        InformObjectsOfNewControllerValue();
    }
    const UBYTE touched = mDriver->ReadControllerTouched();
    if (touched != mTouched)
    {
        mTouched = touched;
        InformObjectsOfNewControllerTouched();
    }
}

void cDelayedContinuousControllerWithDelta::EntrypointMessage(cJVNetMessage& message)
{
    // Other methods leave the countdown running.
    if (message.mMethod == M_CONTINUOUS_CONTROLLER_VALUE || message.mMethod == M_CONTINUOUS_CONTROLLER_RANGE)
    {
        mSettleCountdown = 0;
    }
    cContinuousControllerWithDelta::EntrypointMessage(message);
}
