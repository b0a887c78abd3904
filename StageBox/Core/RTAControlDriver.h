#pragma once

// The engine's RTA control: the driver that owns the "RTA Control Manager"
// net object, writes the analyser's band-pass filter bank into the monitor
// processor and passes configuration changes and the recall filter on.
// Created by the audio core under the message-poll lock and owned by it;
// syscall thread only; no lock. The storage must outlive it.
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
    static constexpr double kBandQuality = 5.8;
    static constexpr double kSamplePeriod = 1.0 / 96000.0;
    static constexpr UBYTE kSlotsPerBlock = 16;
    static constexpr UBYTE kLegacyRows = 32;

    // A row of the older stereo analyser's coefficient table.
    struct sLegacyRow
    {
        double mB0;
        double mA1;
        double mA2;
    };

    cRTAControlDriver(const char* name, cChannelMapper* channelMapper, cNonVolatileStorageManager& storage);
    // Destroys the net object.
    ~cRTAControlDriver() override;

    void Reset();
    // The analyser's band-pass filters for both analyser blocks (0 and 4).
    static void InitaliseAllRTA(cFPGAMonitorProc* monitorProcessor);
    // The 61 bands over the four blocks from first, in the error-feedback layout.
    static void InitaliseWithErrFeedbackRTA(cFPGAMonitorProc* monitorProcessor, UBYTE first);
    // The 61 bands sixteen to a block; not used at start-up.
    static void InitaliseMonoRTA(cFPGAMonitorProc* monitorProcessor, UBYTE first);
    // The older stereo analyser's table over four blocks; not used at start-up.
    static void InitaliseLegacyStereoRTA(cFPGAMonitorProc* monitorProcessor, UBYTE first);
    static const sLegacyRow* GetLegacyStereoTable();
    // The block and slot of band i in the error-feedback layout.
    static void GetErrFeedbackPlace(UBYTE band, UBYTE first, UBYTE& block, UBYTE& slot);
    // A coefficient as the processor takes it: times 2^30, truncated, plus 127.
    static ULONG CoefficientWord(double coefficient);

    // Where the metering sources send the raw RTA record (method 0x1000).
    UWORD GetRTAMeterDataProcessor() const;
    // The RTA entry of the engine's recall filter.
    void SetRecallFilter(bool safe);
    void NewMixerConfiguration();
    void NewInputStereoConfiguration();

    cRTAControlNetObject* GetNetObject() const { return mNetObject; }

private:
    // Band i's filter written at one slot of one block.
    static void WriteBand(cFPGAMonitorProc* monitorProcessor, UBYTE band, UBYTE block, UBYTE slot);

    cRTAControlNetObject* mNetObject;
};
