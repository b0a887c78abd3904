/*
 * Adds signed movement to a continuous controller, in both directions. On a tick the driver's
 * accumulated delta is read and sent to the linked objects, at once or summed over two ticks in
 * slow mode; a received delta goes to the driver and then on to the linked objects. Everything
 * else is left to the base class.
 */
#include "JVNet/Core/ContinuousControllerWithDelta.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"
#include "JVNet/Core/Trace.h"

cContinuousControllerWithDelta::cContinuousControllerWithDelta(const char* name,
                                                               cContinuousControllerWithDeltaDriver* driver,
                                                               UWORD numberOfParameters)
    : cContinuousController(name, driver, numberOfParameters)
{
}

cContinuousControllerWithDeltaDriver* cContinuousControllerWithDelta::DeltaDriver() const
{
    // The constructor takes only a delta driver.
    return static_cast<cContinuousControllerWithDeltaDriver*>(mDriver);
}

void cContinuousControllerWithDelta::InformObjectsOfNewControllerDelta(SWORD delta)
{
    // The reply message is reused, so it is emptied first; the payload is then just the one delta.
    mReplyMessage.SetLength(0);
    mReplyMessage.mMethod = M_CONTINUOUS_CONTROLLER_DELTA;
    mReplyMessage.AppendDataBufferSWORD(delta);
    InformWithReplyMessage();
}

void cContinuousControllerWithDelta::GenerateDelta()
{
    // Read on each tick, even in slow mode, because reading takes the movement gathered since the
    // last read.
    const SWORD delta = DeltaDriver()->ReadControllerDelta();
    if (!mSlowDelta)
    {
        if (delta != 0)
        {
            InformObjectsOfNewControllerDelta(delta);
        }
        return;
    }
    if (!mDeltaHeld)
    {
        // In slow mode the first non-zero delta is held and the next tick's is added to it: 3 then
        // -1 sends 2, while 3 then -3 sends nothing. Idle ticks do not start a pair.
        if (delta != 0)
        {
            mHeldDelta = delta;
            mDeltaHeld = true;
        }
        return;
    }
    mDeltaHeld = false;
    const SWORD sum = SWORD(UWORD(mHeldDelta) + UWORD(delta));
    if (sum != 0)
    {
        InformObjectsOfNewControllerDelta(sum);
    }
}

void cContinuousControllerWithDelta::ActionTick()
{
    if (mDriver == nullptr)
    {
        return;
    }
    GenerateDelta();
    cContinuousController::ActionTick();
}

void cContinuousControllerWithDelta::ContinuousControllerDelta(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kDeltaLength, GetName()))
    {
        return;
    }
    // The payload check above must come first, as this reads two bytes.
    DeltaDriver()->WriteControllerDelta(message.GetDataBufferSWORD(0));
    InformOtherObjects(message);
}

void cContinuousControllerWithDelta::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != M_CONTINUOUS_CONTROLLER_DELTA)
    {
        cContinuousController::EntrypointMessage(message);
        return;
    }
    // ContinuousControllerDelta uses the driver without testing it, so a missing one is caught
    // here.
    if (mDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Message 0x%X for \"%s\" dropped: no driver", message.mMethod, GetName());
        return;
    }
    ContinuousControllerDelta(message);
}
