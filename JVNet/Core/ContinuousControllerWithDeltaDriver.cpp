/*
 * Gives an encoder's driver a net object that also carries deltas, and links that delta to other
 * objects. The object sits in the same mAudioObject the base uses, so the inherited links and
 * posts work on it unchanged.
 */
#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"

#include "JVNet/Core/ContinuousControllerWithDelta.h"
#include "JVNet/Core/Trace.h"

cContinuousControllerWithDeltaDriver::cContinuousControllerWithDeltaDriver(const char* name, UWORD minimum,
                                                                           UWORD maximum, bool levelType,
                                                                           bool createNetObject)
    : cContinuousControllerDriver(name, minimum, maximum, levelType, false)
{
    // The base was told not to create a net object, otherwise it would make a plain
    // cContinuousController that knows no deltas.
    if (!createNetObject)
    {
        return;
    }
    if (name == nullptr || name[0] == '\0')
    {
        DEBUG_ERR_TRACE("Delta controller asked for a net object without a name; none created");
        return;
    }
    mAudioObject =
        new cContinuousControllerWithDelta(name, this, cContinuousControllerWithDelta::kNumberOfParameters);
}

cContinuousControllerWithDelta* cContinuousControllerWithDeltaDriver::GetDeltaController() const
{
    // The cast holds because the constructor puts only a cContinuousControllerWithDelta here.
    return static_cast<cContinuousControllerWithDelta*>(mAudioObject);
}

void cContinuousControllerWithDeltaDriver::ReverseLinkDelta(const char* name, UWORD parameter, UBYTE remove,
                                                            bool bothWays)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Reverse delta link to \"%s\" refused: no controller object", name != nullptr ? name : "");
        return;
    }
    // The false before bothWays turns sync off, unlike the value and range links: a delta is a
    // movement, not a lasting state.
    QueueLinkCommand(mAudioObject->GetName(), M_CONTINUOUS_CONTROLLER_DELTA, name, parameter, remove != 0, false,
                     bothWays);
}

void cContinuousControllerWithDeltaDriver::UseSlowDeltaGeneration()
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Audio object not created!");
        return;
    }
    GetDeltaController()->SetSlowDelta(true);
}
