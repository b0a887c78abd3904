#pragma once

// The live gain of the multiband graph's bands: the metering repeater sends one meter message per
// band (methods 256 to 259, a signed word in 1/256 dB). Messages arrive on the syscall thread;
// the gain-curve pane reads the values on the GUI thread while it paints, so each is one atomic
// value, and every fourth message asks that pane for a repaint if anything changed. Owned by the
// gain-curve pane, which makes and deletes it under the message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cDynamicsMultiBCompOverallGainCurveWidget;

class cDynamicsMultiBCompMeterNetObject : public cNetObject
{
public:
    // The gain of a band that is out.
    static constexpr double ZERO_GAIN = 1.0;
    static constexpr UWORD kFirstMeterMethod = 256;
    static constexpr UBYTE kBands = 4;
    static constexpr UBYTE kMessagesPerRepaint = 4;

    cDynamicsMultiBCompMeterNetObject(const char* name, cDynamicsMultiBCompOverallGainCurveWidget* widget);
    ~cDynamicsMultiBCompMeterNetObject() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Syscall thread: a meter message for band, as the message path handles one.
    void MeterValue(cJVNetMessage& message, UBYTE band);
    // Any thread: 10^(m/5120) of the band's latest meter value m when the band is in, else 1.
    double GetMeterGain(UBYTE band, bool bandIn) const;
    SWORD GetMeterValue(UBYTE band) const { return band < kBands ? mMeterValues[band].load() : SWORD(0); }

private:
    cDynamicsMultiBCompOverallGainCurveWidget* const mOverallGainCurveWidget;
    std::atomic<SWORD> mMeterValues[kBands] = {};
    // Syscall thread only.
    UBYTE mMessageCount = 0;
    bool mValuesChanged = false;
};
