#pragma once

// The live gain reduction of the multiband graph's bands: one meter message
// per band and cycle (methods 256 to 259, a signed word in 1/256 dB). Messages
// arrive on the syscall thread; the GUI thread reads the values and the
// start-up countdown when it paints, so each is one atomic value. Owned by the
// gain-curve view, which makes and deletes it under the message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cMultiBCompOverallGainCurveWidget;

class cMultiBCompMeterNetObject : public cNetObject
{
public:
    // The gain reported while the start-up countdown runs.
    static constexpr double ZERO_GAIN = 1.0;
    static constexpr UWORD kFirstMeterMethod = 256;
    static constexpr UBYTE kMaximumBands = 4;
    // Complete cycles ignored after creation.
    static constexpr UBYTE kStartUpCycles = 100;

    cMultiBCompMeterNetObject(const char* name, UBYTE bandCount, cMultiBCompOverallGainCurveWidget* owner);
    ~cMultiBCompMeterNetObject() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void MeterValue(cJVNetMessage& message, UBYTE band);
    // Any thread: the band's linear gain.
    double GetMeterGain(UBYTE band) const;
    SWORD GetMeterValue(UBYTE band) const { return band < kMaximumBands ? mMeterValues[band].load() : SWORD(0); }
    UBYTE GetStartUpCountdown() const { return mStartUpCountdown.load(); }

private:
    const UBYTE mBandCount;
    cMultiBCompOverallGainCurveWidget* const mOwner;
    std::atomic<SWORD> mMeterValues[kMaximumBands] = {};
    std::atomic<UBYTE> mStartUpCountdown{kStartUpCycles};
    UBYTE mMessageCounter = 0;
    bool mChanged = false;
};
