#include "QtGUIComponents/qml/SteppedMeterDriver.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/qml/SteppedMeterThresholds.h"

#include <algorithm>

namespace
{
// The meter spans its lowest threshold (bottom) to its highest (top): the lists run highest
// first, and a range read the other way up would draw every scale upside down.
GAIN Lowest(const QList<GAIN>& thresholds)
{
    return thresholds.isEmpty() ? GAIN(0) : *std::min_element(thresholds.cbegin(), thresholds.cend());
}

GAIN Highest(const QList<GAIN>& thresholds)
{
    return thresholds.isEmpty() ? GAIN(0) : *std::max_element(thresholds.cbegin(), thresholds.cend());
}
} // namespace

cSteppedMeterDriver::cSteppedMeterDriver(const QList<GAIN>& gainThresholds, GAIN alignment, QObject* parent,
                                         const char* name, GAIN attackStep, GAIN decayStep, bool startAtZero,
                                         eBallisticsSetting ballistics)
    : cQtSignalSlotMeterDriver(parent, name, Lowest(gainThresholds), Highest(gainThresholds), attackStep, decayStep,
                               startAtZero, ballistics),
      mThresholds(gainThresholds.cbegin(), gainThresholds.cend()),
      mAlignment(alignment)
{
    if (mThresholds.empty())
    {
        // It counts nothing, and lights no step.
        DEBUG_ERR_TRACE("Stepped meter driver \"%s\" has no gain thresholds", name != nullptr ? name : "");
    }
}

QVariantList cSteppedMeterDriver::GetThresholdList() const
{
    QVariantList list;
    list.reserve(int(mThresholds.size()));
    for (const GAIN threshold : mThresholds)
    {
        list.append(int(threshold));
    }
    return list;
}

GAIN cSteppedMeterDriver::Align(GAIN gain) const
{
    if (int(gain) > 32767 - int(mAlignment))
    {
        return GAIN(32767);
    }
    if (gain == kOff)
    {
        return kOff;
    }
    // A negative alignment goes no lower than minus infinity rather than wrapping to the top.
    return GAIN(std::max(int(gain) + int(mAlignment), int(kOff)));
}

int cSteppedMeterDriver::GetPipIndex(GAIN gain) const
{
    return nSteppedMeterThresholds::CountReached(mThresholds.data(), mThresholds.size(), Align(gain));
}

bool cSteppedMeterDriver::Store(const cMeterState& state)
{
    const std::uint64_t word = cMeterState::Pack(state);
    return mMeterState.exchange(word, std::memory_order_acq_rel) != word;
}

void cSteppedMeterDriver::setMeterState(const cMeterState& state)
{
    if (Store(state))
    {
        nDriverSignals::Emit(this, [this, state] { emit meterStateChanged(state); });
    }
}

void cSteppedMeterDriver::NewMeterValueLog(GAIN gain, GAIN peak)
{
    setMeterState(cMeterState(GetPipIndex(gain), GetPipIndex(peak)));
    cQtSignalSlotMeterDriver::NewMeterValueLog(gain, peak);
}
