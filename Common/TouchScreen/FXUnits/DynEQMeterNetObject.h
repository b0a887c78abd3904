#pragma once

// The live gain change of the dynamic-EQ graph's bands: one meter message per band and cycle
// (methods 0x100 to 0x103, a signed word in 1/256 dB less 18 dB). Messages arrive on the syscall
// thread; the GUI thread reads the values and the start-up countdown when it paints, so each is one
// atomic value. Owned by the graph, which makes and deletes it under the message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cDynEQWidget;

class cDynEQMeterNetObject : public cNetObject
{
public:
    static constexpr UWORD kFirstMeterMethod = 0x100;
    static constexpr UBYTE kMaximumBands = 4;
    // Complete cycles ignored after creation, while the engine's meters settle.
    static constexpr UBYTE kStartUpCycles = 100;
    // The engine sends the gain change less 18 dB.
    static constexpr SWORD kWireOffset = 4608;

    // widget may be null (a test, or a fuzz target): nothing is repainted then.
    cDynEQMeterNetObject(const char* name, UBYTE numberOfBands, cDynEQWidget* widget);
    ~cDynEQMeterNetObject() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void MeterValue(cJVNetMessage& message, UBYTE band);
    // Any thread: the band's gain change in 1/256 dB, 0 while the start-up countdown runs.
    SWORD GetMeterValue(UBYTE band) const;
    UBYTE GetStartUpCountdown() const { return mStartupSkipCount.load(); }

private:
    const UBYTE mNumberOfBands;
    cDynEQWidget* const mpWidget;
    std::atomic<SWORD> mMeterValues[kMaximumBands] = {};
    std::atomic<UBYTE> mStartupSkipCount{kStartUpCycles};
    UBYTE mMessageCount = 0;
    bool mValueChanged = false;
};
