/*
 * Turns meter messages into a level and a peak and hands both to the display driver.
 * EntrypointMessage checks the method and the payload length, then dispatches. Plain levels pass
 * through CalculateNewMeterValues unless they are to be taken at once, while level-and-peak
 * messages skip the smoothing. The step and hold messages change the settings that the next plain
 * level uses.
 */
#include "JVNet/Core/MeterNet.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MeterDisplayDriverBase.h"
#include "JVNet/Core/MethodNumbers.h"

#include <algorithm>

namespace
{
// Payload length of each meter parameter, indexed by method - 0x1000.
constexpr UWORD kMeterPayloadLengths[cMeterNet::kNumberOfParameters] = {
    3, // level, take-at-once byte
    4, // level, peak
    2, // attack step
    2, // decay step
    1, // hold time
    1, // peak hold
    1, // display toggle
};

// A step that overshoots the scale must not wrap round to its other end.
SWORD LimitToScale(int level)
{
    // Matters for a step of unusual sign: an attack step of -1000 at level -32000 gives -33000,
    // which is held at -32768.
    return SWORD(std::clamp(level, -0x8000, 0x7FFF));
}
} // namespace

cMeterNet::cMeterNet(const char* name, cMeterDisplayDriverBase* driver, SWORD attackStep, SWORD decayStep,
                     bool peakHold, UBYTE holdTime)
    : cNetObject(name, kNumberOfParameters),
      mDriver(driver),
      mAttackStep(attackStep),
      mDecayStep(decayStep),
      mPeakHold(peakHold),
      mHoldTime(holdTime)
{
}

cMeterNet::~cMeterNet()
{
    Unregister();
}

void cMeterNet::CalculateNewMeterValues(SWORD level)
{
    // The step is added in int and stops at the received level. From -1000 towards 0, an attack
    // step of 300 gives -700; from 0 towards -1000, a decay step of -300 gives -300.
    if (mLevel < level)
    {
        mLevel = mAttackStep == kImmediateAttack ? level : LimitToScale(std::min(int(mLevel) + mAttackStep, int(level)));
    }
    else
    {
        mLevel = mDecayStep == kImmediateDecay ? level : LimitToScale(std::max(int(mLevel) + mDecayStep, int(level)));
    }
    if (!mPeakHold)
    {
        mPeak = mLevel;
        return;
    }
    // The peak follows the received level, not the smoothed one, so it can stand above mLevel.
    // With a hold time of 3, two lower or equal levels count down to 1 and the third drops the
    // peak to that level and restarts the count. While the counter is 0 the peak can only rise.
    if (mPeak < level)
    {
        mPeak = level;
        mHoldCounter = mHoldTime;
    }
    else if (mHoldCounter != 0)
    {
        --mHoldCounter;
        if (mHoldCounter == 0)
        {
            mPeak = level;
            mHoldCounter = mHoldTime;
        }
    }
}

void cMeterNet::MeterDisplayValueLog(cJVNetMessage& message)
{
    const SWORD level = message.GetDataBufferSWORD(0);
    // Taking a level at once leaves mHoldCounter as it was, so a running hold goes on counting.
    if (message.GetDataBufferUBYTE(2) != 0 || mFirstLevel)
    {
        mLevel = level;
        mPeak = level;
        mFirstLevel = false;
    }
    else
    {
        CalculateNewMeterValues(level);
    }
    if (mDriver != nullptr)
    {
        mDriver->NewMeterValueLog(mLevel, mPeak);
    }
}

void cMeterNet::MeterValueNoBallistics(cJVNetMessage& message)
{
    // mFirstLevel stays as it is: if still set, the next plain level is taken at once.
    mLevel = message.GetDataBufferSWORD(0);
    mPeak = message.GetDataBufferSWORD(2);
    if (mDriver != nullptr)
    {
        mDriver->NewMeterValueLog(mLevel, mPeak);
    }
}

void cMeterNet::EntrypointMessage(cJVNetMessage& message)
{
    // The lower bound is tested first so that the table index cannot be negative: 0x1006 gives
    // index 6, the last entry, and 0x1007 goes to the base class.
    if (message.mMethod < PARAMETER_BASE || message.mMethod - PARAMETER_BASE >= kNumberOfParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD needed = kMeterPayloadLengths[message.mMethod - PARAMETER_BASE];
    // A message refused here changes no state and does not reach InformOtherObjects.
    if (!cAudioDriver::HasPayload(message, needed, GetName()))
    {
        return;
    }
    switch (message.mMethod)
    {
    case M_METER_LEVEL:
        MeterDisplayValueLog(message);
        break;
    case M_METER_LEVEL_AND_PEAK:
        MeterValueNoBallistics(message);
        break;
    case M_METER_ATTACK_STEP:
        mAttackStep = UWORDToGain(message.GetDataBufferUWORD(0));
        // The driver keeps its own copy of the step, which SetAttackStep would leave unchanged.
        if (mDriver != nullptr)
        {
            mDriver->AttackStepSet(mAttackStep);
        }
        break;
    case M_METER_DECAY_STEP:
        mDecayStep = UWORDToGain(message.GetDataBufferUWORD(0));
        if (mDriver != nullptr)
        {
            mDriver->DecayStepSet(mDecayStep);
        }
        break;
    case M_METER_HOLD_TIME:
        // A hold already running keeps its old count; the new time applies when the counter is
        // next loaded.
        mHoldTime = message.GetDataBufferUBYTE(0);
        break;
    case M_METER_PEAK_HOLD:
        mPeakHold = UBYTEToBool(message.GetDataBufferUBYTE(0));
        break;
    case M_METER_DISPLAY_TOGGLE:
        if (mDriver != nullptr)
        {
            mDriver->SetDisplayStateToggle(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        }
        break;
    default:
        break;
    }
    InformOtherObjects(message);
}
