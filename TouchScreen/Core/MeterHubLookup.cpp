/*
 * Turns raw metering blocks into displayed values and held peaks, using two buffers:
 * ProcessMetering builds the next state in one from the published other, Swap exchanges them under
 * the mutex, and a queued signal then tells the drivers. ReadEntry copies one entry under the same
 * mutex, so its value and peak come from one update.
 */
#include "TouchScreen/Core/MeterHubLookup.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <algorithm>

constexpr cMeterHubLookup::sMeteringData cMeterHubLookup::kInitialEntry;

cMeterHubLookup::cMeterHubLookup(int numberOfMeters)
    : QObject(nullptr), mFirst(size_t(std::max(numberOfMeters, 0)), kInitialEntry),
      mSecond(size_t(std::max(numberOfMeters, 0)), kInitialEntry), mRead(mFirst.data()), mWrite(mSecond.data())
{
    // The syscall thread's news reaches the drivers on this object's thread.
    connect(this, &cMeterHubLookup::meteringProcessedThreadTransitionSignal, this,
            &cMeterHubLookup::meteringProcessedThreadTransitionSlot, Qt::QueuedConnection);
}

cMeterHubLookup::~cMeterHubLookup() = default;

void cMeterHubLookup::ProcessMetering(const cJVNetMessage& message, int count)
{
    const int meters = GetNumberOfMeters();
    const int held = std::min(int(message.GetLength()) / 2, std::min(count, meters));
    if (held < count && int(message.GetLength()) != mLastShortLength)
    {
        mLastShortLength = int(message.GetLength());
        DEBUG_ERR_TRACE("Metering method 0x%04X of %d bytes holds %d of %d meters; only those are updated",
                        message.mMethod, int(message.GetLength()), held, count);
    }
    // Only this thread writes either buffer or moves mRead, so it reads the published one unlocked.
    const sMeteringData* const published = mRead;
    for (int meter = 0; meter < held; ++meter)
    {
        const GAIN value = std::max(GAIN(message.GetDataBufferSWORD(2 * meter)), kFloor);
        sMeteringData entry = published[meter];
        RampMeter(entry, value);
        // The peak follows the raw value, not the ramped one, so with a limited attack it can
        // stand above the value shown.
        UpdatePeak(entry, value);
        mWrite[meter] = entry;
    }
    // The write buffer still holds the state before the published one; without this copy, meters
    // missing from a short block would jump back to it.
    std::copy(published + held, published + meters, mWrite + held);
    Swap();
    emit meteringProcessedThreadTransitionSignal();
}

void cMeterHubLookup::RampMeter(sMeteringData& entry, GAIN value) const
{
    const int old = entry.value;
    if (old < value)
    {
        entry.value = mAttackStep == kInstantAttack ? value : GAIN(std::min(old + mAttackStep, int(value)));
    }
    else
    {
        // The decay step is added: from 100 towards 40, a step of -25 gives 75, 50, then 40, where
        // the max stops it.
        entry.value = mDecayStep == kInstantDecay ? value : GAIN(std::max(old + mDecayStep, int(value)));
    }
}

// With a hold count of 3 the peak stays for two updates at or below it and drops to the current
// value on the third. A hold of 0 is not counted down, so that peak can only rise.
void cMeterHubLookup::UpdatePeak(sMeteringData& entry, GAIN value) const
{
    if (entry.peak < value)
    {
        entry.peak = value;
        entry.hold = mPeakHoldCount;
    }
    else if (entry.hold != 0 && --entry.hold == 0)
    {
        entry.peak = value;
        entry.hold = mPeakHoldCount;
    }
}

void cMeterHubLookup::Swap()
{
    {
        QMutexLocker guard(&mMutex);
        std::swap(mRead, mWrite);
    }
    // mWrite is now the buffer no reader sees; the next update fills it from mRead afresh.
}

cMeterHubLookup::sMeteringData cMeterHubLookup::ReadEntry(int index) const
{
    if (index < 0 || index >= GetNumberOfMeters())
    {
        DEBUG_ERR_TRACE("Meter %d beyond a block of %d", index, GetNumberOfMeters());
        return kInitialEntry;
    }
    QMutexLocker guard(&mMutex);
    return mRead[index];
}

void cMeterHubLookup::meteringProcessedThreadTransitionSlot()
{
    // More updates may have been published since this call was queued; the drivers then read the
    // newest.
    emit meteringProcessed();
}
