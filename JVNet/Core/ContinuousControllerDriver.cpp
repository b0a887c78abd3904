/*
 * Keeps a control's range and converts values between the control, the wire and a 0 to 1 fraction,
 * while links and posts go through the net object in mAudioObject. StoreRange writes the limits,
 * the derived range and the level-type flag together, and the conversions read them back. The net
 * object is optional: without it the range and the conversions still work, but each link or post
 * is refused with a trace. Derived drivers supply the access to the control itself.
 */
#include "JVNet/Core/ContinuousControllerDriver.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cmath>

cContinuousControllerDriver::cContinuousControllerDriver(const char* name, UWORD minimum, UWORD maximum,
                                                         bool levelType, bool createNetObject)
{
    StoreRange(minimum, maximum, levelType);
    // A derived class that needs another kind of net object passes createNetObject as false and
    // fills mAudioObject itself.
    if (createNetObject && name != nullptr && name[0] != '\0')
    {
        mAudioObject = new cContinuousController(name, this, cContinuousController::kNumberOfParameters);
    }
}

cContinuousControllerDriver::~cContinuousControllerDriver()
{
    // The net object was handed a pointer to this driver, so it has to go while the driver still
    // exists.
    DestroyAudioObject();
}

cContinuousController* cContinuousControllerDriver::GetController() const
{
    return static_cast<cContinuousController*>(mAudioObject);
}

void cContinuousControllerDriver::StoreRange(UWORD minimum, UWORD maximum, bool levelType)
{
    mMinimum.store(minimum, std::memory_order_relaxed);
    mMaximum.store(maximum, std::memory_order_relaxed);
    // The test keeps the unsigned subtraction from wrapping: minimum 10 and maximum 5 give 0, not
    // 65531.
    mRange.store(maximum > minimum ? UWORD(maximum - minimum) : UWORD(0), std::memory_order_relaxed);
    mLevelType.store(levelType, std::memory_order_relaxed);
}

UWORD cContinuousControllerDriver::WriteAndReadBackControllerValue(UWORD value)
{
    WriteControllerValue(value);
    return ReadControllerValue();
}

void cContinuousControllerDriver::WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType)
{
    StoreRange(minimum, maximum, levelType);
}

void cContinuousControllerDriver::WriteControllerFaderNULL(bool faderNull)
{
    mFaderNull = faderNull;
}

bool cContinuousControllerDriver::WriteControllerTouched(UBYTE)
{
    return false;
}

void cContinuousControllerDriver::Link(const char* name, UWORD parameter, UBYTE remove, bool bothWays)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Link to \"%s\" refused: no controller object", name != nullptr ? name : "");
        return;
    }
    // The first name and parameter are the source and the second pair the destination, so here the
    // named object drives this control. ReverseLink swaps the pairs.
    QueueLinkCommand(name, parameter, mAudioObject->GetName(), M_CONTINUOUS_CONTROLLER_VALUE, remove != 0, true,
                     bothWays);
}

void cContinuousControllerDriver::ReverseLink(const char* name, UWORD parameter, UBYTE remove, bool bothWays)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Reverse link to \"%s\" refused: no controller object", name != nullptr ? name : "");
        return;
    }
    QueueLinkCommand(mAudioObject->GetName(), M_CONTINUOUS_CONTROLLER_VALUE, name, parameter, remove != 0, true,
                     bothWays);
}

void cContinuousControllerDriver::LinkRange(const char* name, UWORD parameter, UBYTE remove)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Range link to \"%s\" refused: no controller object", name != nullptr ? name : "");
        return;
    }
    // Range links run one way only, hence the fixed false at the end.
    QueueLinkCommand(name, parameter, mAudioObject->GetName(), M_CONTINUOUS_CONTROLLER_RANGE, remove != 0, true,
                     false);
}

void cContinuousControllerDriver::ReverseLinkRange(const char* name, UWORD parameter, UBYTE remove)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Reverse range link to \"%s\" refused: no controller object", name != nullptr ? name : "");
        return;
    }
    QueueLinkCommand(mAudioObject->GetName(), M_CONTINUOUS_CONTROLLER_RANGE, name, parameter, remove != 0, true,
                     false);
}

void cContinuousControllerDriver::PostContinuousControllerValue(int value)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Audio object not created!");
        return;
    }
    GetController()->PostContinuousControllerValue(value);
}

void cContinuousControllerDriver::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, int value)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Audio object not created!");
        return;
    }
    GetController()->PostContinuousControllerRangeAndValue(minimum, maximum, value);
}

// With minimum 10, maximum 5 and value 7, the first step gives 5 and the second 10.
UWORD cContinuousControllerDriver::ClampValue(int value) const
{
    // In this order, so that a maximum below the minimum gives the minimum.
    value = std::min(value, int(GetMaximum()));
    value = std::max(value, int(GetMinimum()));
    return UWORD(value);
}

UWORD cContinuousControllerDriver::EncodeLevelTypeValue(UWORD value) const
{
    // For a level-type control with minimum 100, 100 travels as 0 and 101 as 101.
    // DecodeLevelTypeValue turns the 0 back into 100.
    return GetLevelType() && value == GetMinimum() ? UWORD(0) : value;
}

UWORD cContinuousControllerDriver::DecodeLevelTypeValue(UWORD value) const
{
    return GetLevelType() && value == 0 ? GetMinimum() : value;
}

float cContinuousControllerDriver::GetFloatForUWORD(UWORD value) const
{
    // Read once, so that the value tested against zero is also the divisor below.
    const UWORD range = GetRange();
    if (range == 0)
    {
        return 0.0f;
    }
    // Clamping first keeps the result between 0 and 1. With a range of 100 to 300, 150 gives 50 /
    // 200 = 0.25, and a level-type 0 is raised to 100 and gives 0.
    return float(ClampValue(value) - GetMinimum()) / float(range);
}

UWORD cContinuousControllerDriver::GetUWORDForFloat(float fraction) const
{
    // NaN compares false both ways; it is taken as the bottom.
    const double limited = fraction > 0.0f ? std::min(double(fraction), 1.0) : 0.0;
    // The bottom of a level-type control is returned in its wire form, 0, not as the minimum.
    if (limited == 0.0 && GetLevelType())
    {
        return 0;
    }
    // With a range of 100 to 300, 0.25 gives 100 + 50 = 150.
    return UWORD(GetMinimum() + std::lround(double(GetRange()) * limited));
}
