/*
 * Reads one meter in either of two ways, chosen by mUseHeldValues: from a held pair that
 * MeteringProcessed refreshes after an update, or from the lookup's entry, fetched at each read.
 * The value and peak getters go through ReadPair, so callers need not know which way is in use.
 */
#include "TouchScreen/Core/MeterHubDriver.h"

#include "TouchScreen/Core/MeterHubLookup.h"

// Signalling on every update includes signalling on change, and both need the held pair, which
// reads kNoSignal until the first update after construction.
cMeterHubDriver::cMeterHubDriver(cMeterHubLookup* lookup, int index, GAIN bottom, GAIN top, bool signalOnChange,
                                 bool signalAlways)
    : QObject(lookup), mLookup(lookup), mIndex(index), mBottom(bottom), mTop(top), mRange(int(top) - int(bottom)),
      mSignalOnChange(signalOnChange || signalAlways), mSignalAlways(signalAlways),
      mUseHeldValues(signalOnChange || signalAlways), mHeldValue(cMeterHubLookup::kNoSignal),
      mHeldPeak(cMeterHubLookup::kNoSignal)
{
    if (mUseHeldValues)
    {
        Follow();
    }
}

cMeterHubDriver::~cMeterHubDriver() = default;

void cMeterHubDriver::Follow()
{
    connect(mLookup, &cMeterHubLookup::meteringProcessed, this, &cMeterHubDriver::MeteringProcessed);
}

void cMeterHubDriver::ForceSignalAllUpdates()
{
    // Follows just once: a second connection would run MeteringProcessed twice for each update.
    if (!mUseHeldValues)
    {
        mUseHeldValues = true;
        Follow();
    }
    mSignalOnChange = true;
    mSignalAlways = true;
}

void cMeterHubDriver::MeteringProcessed()
{
    const cMeterHubLookup::sMeteringData entry = mLookup->ReadEntry(mIndex);
    if (entry.value != mHeldValue || entry.peak != mHeldPeak)
    {
        mHeldValue = entry.value;
        mHeldPeak = entry.peak;
        if (mSignalOnChange)
        {
            emit StateChanged();
        }
    }
    else if (mSignalAlways)
    {
        emit StateChanged();
    }
}

std::pair<GAIN, GAIN> cMeterHubDriver::ReadPair() const
{
    if (mUseHeldValues)
    {
        return {mHeldValue, mHeldPeak};
    }
    const cMeterHubLookup::sMeteringData entry = mLookup->ReadEntry(mIndex);
    return {entry.value, entry.peak};
}

ULONG cMeterHubDriver::GainPeak() const
{
    const std::pair<GAIN, GAIN> pair = ReadPair();
    // The cast to UWORD keeps a negative value's sign bits out of the peak's half: value -256 and
    // peak 2 give 0x0002FF00.
    return ULONG(UWORD(pair.first)) | ULONG(UWORD(pair.second)) << 16;
}

std::pair<float, float> cMeterHubDriver::FloatGainPeak() const
{
    const std::pair<GAIN, GAIN> pair = ReadPair();
    return {GetFloatForGAIN(pair.first), GetFloatForGAIN(pair.second)};
}

float cMeterHubDriver::GetFloatForGAIN(GAIN gain) const
{
    if (mRange <= 0)
    {
        // An empty or upside-down range has no fractions: full once above its bottom, a meter never NaN.
        return gain > mBottom ? 1.0f : 0.0f;
    }
    // With bottom -100 and top 300, a gain of 0 gives 100 / 400 = 0.25, and a gain of 500 is held
    // to 300 and gives 1.
    const int held = gain < mBottom ? mBottom : gain > mTop ? mTop : gain;
    return float(held - mBottom) / float(mRange);
}
