/*
 * Builds the fans' speed curves and temperature-style step thresholds for the unit's variant, and
 * watches the fans for stalls. Stall changes are kept per fan and sent to subscribers, while a new
 * subscriber gets the state of every fan at once. On destruction the fans are left at the shutdown
 * level.
 */
#include "StageBox/Core/FanManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cmath>

namespace
{
// PWM factor per speed step of each fan, for steps below and from the change step on.
struct sCurveFactors
{
    double mFactors[cFanManager::kNumberOfFans][2];
    int mChangeStep;
    // Threshold step below and from the change threshold on.
    double mThresholdSteps[2];
    int mChangeThreshold;
};
constexpr sCurveFactors kWithoutFirstFan = {{{0, 0}, {8.1, 10.8}, {8.1, 10.8}}, 10, {1.4, 2.0}, 5};
constexpr sCurveFactors kAllFans = {{{25.5, 25.5}, {19.125, 19.125}, {12.75, 12.75}}, 10, {8.4, 8.4}, 5};
constexpr double kHighestThreshold = 100;
} // namespace

cFanManager::cFanManager(const char* name, cUSBManager* usb, cFDSPFxBoardDriver* fxBoardDriver, char variant)
    : cNetObject(name, kNumberOfParameters, true, false), mUSB(usb),
      mFanDriver(std::make_unique<cStageBoxFanUSBDriver>(usb)), mFXBoardDriver(fxBoardDriver)
{
    BuildTables(variant);
}

cFanManager::~cFanManager()
{
    // Unregisters before the driver goes. The shutdown level has to be written while mFanDriver
    // still exists, so the reset comes last.
    if (IsRegistered())
    {
        Unregister();
    }
    if (mFanDriver->GetPWM(0) != kPWMAtShutdown)
    {
        mFanDriver->SetAllFans(kPWMAtShutdown);
    }
    mFanDriver.reset();
}

void cFanManager::BuildTables(char variant)
{
    const bool withoutFirstFan = variant == kVariantWithoutFirstFan;
    const sCurveFactors& factors = withoutFirstFan ? kWithoutFirstFan : kAllFans;
    for (int fan = 0; fan < kNumberOfFans; ++fan)
    {
        mFanPresent[fan] = !(withoutFirstFan && fan == 0);
        for (int step = 0; step < kNumberOfSpeedSteps; ++step)
        {
            // The factor multiplies the whole step number, so a curve can jump at the change step:
            // without the first fan, step 9 gives 72 (72.9 cut off) and step 10 gives 108.
            // Clamping comes before the cast, as a double outside the UBYTE range has no defined
            // conversion.
            const double pwm = step * factors.mFactors[fan][step < factors.mChangeStep ? 0 : 1];
            mSpeedCurves[fan][step] = UBYTE(std::min(255.0, std::max(0.0, pwm)));
        }
    }
    for (int j = 0; j < kNumberOfThresholds; ++j)
    {
        // The same holds here: with factors 1.4 and 2.0, entry 4 lies 5.6 above the first
        // threshold and entry 5 lies 10 above it.
        const double threshold = kFirstThreshold + j * factors.mThresholdSteps[j < factors.mChangeThreshold ? 0 : 1];
        mThresholds[j] = UBYTE(std::min(kHighestThreshold, threshold));
    }
}

// Keeps the low byte of the whole number: 50 % gives 127, and 110 % gives 280, which wraps to 24.
// Infinity and NaN give 0.
UBYTE cFanManager::DutyToPWM(double percent)
{
    const double whole = std::trunc(percent * 0.01 * 255);
    if (!std::isfinite(whole))
    {
        return 0;
    }
    double low = std::fmod(whole, 256.0);
    // fmod keeps the sign of its first operand, so a negative result is moved up into 0..255: -1 %
    // gives -2, then 254.
    if (low < 0)
    {
        low += 256.0;
    }
    return UBYTE(low);
}

bool cFanManager::StallCheck()
{
    for (int fan = 0; fan < kNumberOfFans; ++fan)
    {
        // An absent fan never counts as stalled, whatever the driver reports.
        const bool stopped = mFanDriver->FanIsStalled(fan) && mFanPresent[fan];
        if (stopped == mStalled[fan])
        {
            continue;
        }
        DEBUG_DIAGNOSTIC_TRACE(stopped ? "Fan %i is stalled" : "Fan %i is recovered", fan + 1);
        // Stored before informing, because the message takes its state from mStalled. Only changes
        // get this far, so a lasting stall is reported once.
        mStalled[fan] = stopped;
        InformOtherObjectsOfStalled(fan);
    }
    return false;
}

void cFanManager::InformOtherObjectsOfStalled(int index)
{
    if (!HasSubscribers(FAN_STALLED))
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = FAN_STALLED;
    // Subscribers get the 0-based fan index, while the trace counts from 1.
    inform.AppendDataBufferUBYTE(UBYTE(index));
    inform.AppendDataBufferUBYTE(BoolToUBYTE(mStalled[index]));
    InformOtherObjects(inform);
}

void cFanManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != FAN_STALLED)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // One message per fan, sent straight to the new subscriber under its own method number; absent
    // fans are included.
    for (int fan = 0; fan < kNumberOfFans; ++fan)
    {
        cJVNetMessage report;
        report.mConnectionId = connectionId;
        report.mDestination = handle;
        report.mSource = GetHandle();
        report.mMethod = destinationMethod;
        report.AppendDataBufferUBYTE(UBYTE(fan));
        report.AppendDataBufferUBYTE(BoolToUBYTE(mStalled[fan]));
        SyscallSendMessage(report);
    }
}
