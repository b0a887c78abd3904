#pragma once

// The engine's RTA control object ("RTA Control Manager", named by its
// creator): which channel the analyser measures and the smoothed band values
// for the surface and the touch screen, which the metering repeater takes
// from parameters 9 and 10 and sends on. So far it stands under its name with
// its thirteen parameters and keeps the recall-safe flag; following the
// selected channel, its settings and frames come with the RTA. Owned by its
// cRTAControlDriver, which creates and deletes it under the message-poll
// lock; syscall thread only; no lock.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cChannelMapper;
class cNonVolatileStorageManager;
class cRTAControlDriver;

class cRTAControlNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 13;
    static constexpr UWORD RAW_METER_FRAME = PARAMETER_BASE + 0;
    static constexpr UWORD COMBINED_METER_DATA = PARAMETER_BASE + 9;
    static constexpr UWORD SONOGRAM_METER_DATA = PARAMETER_BASE + 10;

    cRTAControlNetObject(const char* name, cRTAControlDriver* driver, cChannelMapper* channelMapper,
                         cNonVolatileStorageManager& storage);
    ~cRTAControlNetObject() override;

    // A scene recall leaves the RTA settings alone while set.
    void SetRecallSafe(bool safe) { mRecallSafe = safe; }
    bool GetRecallSafe() const { return mRecallSafe; }

private:
    [[maybe_unused]] cRTAControlDriver* mDriver;
    [[maybe_unused]] cChannelMapper* mChannelMapper;
    bool mRecallSafe = false;
};
