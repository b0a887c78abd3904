#pragma once

// The engine's RTA control: the driver that owns the "RTA Control Manager"
// net object, sets up the analyser's filter bank in the monitor processor and
// follows configuration changes and recall filters. So far the filter bank
// and channel following come with the RTA; the object stands under its name
// and gives the metering sources its handle for the raw frames. Created by
// the audio core under the message-poll lock and owned by it; syscall thread
// only; no lock. The storage must outlive it.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cChannelMapper;
class cFPGAMonitorProc;
class cNonVolatileStorageManager;
class cRTAControlNetObject;

class cRTAControlDriver : public cAudioDriver
{
public:
    static constexpr const char* kName = "RTA Control Manager";

    cRTAControlDriver(const char* name, cChannelMapper* channelMapper, cNonVolatileStorageManager& storage);
    // Destroys the net object.
    ~cRTAControlDriver() override;

    // The analyser's band-pass filters for both analyser blocks; nothing is written yet.
    static void InitaliseAllRTA(cFPGAMonitorProc* monitorProcessor);

    // Where the metering sources send the raw RTA record (method 0x1000).
    UWORD GetRTAMeterDataProcessor() const;
    // The RTA entry of the engine's recall filter.
    void SetRecallFilter(bool safe);
    void NewMixerConfiguration();
    void NewInputStereoConfiguration();

    cRTAControlNetObject* GetNetObject() const { return mNetObject; }

private:
    cRTAControlNetObject* mNetObject;
};
