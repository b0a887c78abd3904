#pragma once

// The engine's RTA control object ("RTA Control Manager", named by its
// creator): decides which channel the analyser measures (a locked channel,
// an active PAFL bus or the last selected channel), patches it into the
// analyser inputs through the channel mapper, keeps the smoothing settings in
// non-volatile storage and turns each raw frame into the smoothed bands
// (parameter 9) and the sonogram bands (parameter 10) that the surface and the
// metering repeater take. Owned by its cRTAControlDriver, which creates and
// deletes it under the message-poll lock; everything else runs on the syscall
// thread. No lock of its own.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/RTAControlData.h"
#include "Common/RTAProcessedMeterData.h"
#include "Common/RTASourceData.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/RTAMeterDataRaw.h"

class cChannelMapper;
class cNonVolatileStorageManager;
class cRTAControlDriver;
struct sAudioSource;

class cSignalGeneratorManager;

class cRTAControlNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 13;
    static constexpr UWORD RAW_METER_FRAME = PARAMETER_BASE + 0;
    static constexpr UWORD SOURCE_DATA = PARAMETER_BASE + 1;
    static constexpr UWORD M_RTA_LAST_CHANNEL = PARAMETER_BASE + 2;
    static constexpr UWORD M_RTA_ACTIVE_CHANNEL_START = PARAMETER_BASE + 3;
    static constexpr UWORD PEAK_ALPHA = PARAMETER_BASE + 4;
    static constexpr UWORD RMS_ATTACK_ALPHA = PARAMETER_BASE + 5;
    static constexpr UWORD RMS_DECAY_ALPHA = PARAMETER_BASE + 6;
    static constexpr UWORD LF_DAMPING = PARAMETER_BASE + 7;
    static constexpr UWORD M_RTA_CONTROL_RESET = PARAMETER_BASE + 8;
    static constexpr UWORD COMBINED_METER_DATA = PARAMETER_BASE + 9;
    static constexpr UWORD SONOGRAM_METER_DATA = PARAMETER_BASE + 10;
    static constexpr UWORD PAFL_1_ACTIVE = PARAMETER_BASE + 11;
    static constexpr UWORD PAFL_2_ACTIVE = PARAMETER_BASE + 12;

    static constexpr UWORD SENTINEL_BEGINNING = 0x3859;
    static constexpr UWORD SENTINEL_END = 0x8223;
    static constexpr UBYTE RTA_CONTROL_VERSION_1 = 0;
    static constexpr UBYTE CURRENT_RTA_CONTROL_VERSION = RTA_CONTROL_VERSION_1;
    static constexpr UBYTE METER_FRAME_RESET_COUNT = 25;
    static constexpr UWORD METER_FRAME_RESET_DELAY_IN_MS = 500;
    static constexpr UWORD kFullStatusLength = 15;
    static constexpr UWORD kFilteredStatusLength = 9;
    // Per-band weights of the smoothing coefficients while LF damping is on.
    static const double RTA_FREQUENCY_WEIGHTS[nRTA::kNumberOfBands];

    cRTAControlNetObject(const char* name, cRTAControlDriver* driver, cChannelMapper* channelMapper,
                         cNonVolatileStorageManager& storage);
    ~cRTAControlNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Without the metering's frames, a frame of the generator's signal each tick.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The defaults, told to every subscriber, and the channel applied again.
    void Reset();
    // The defaults without telling anyone.
    void ResetBBSRAM();

    // Whether the RTA may analyse key under the mapper's configurations.
    bool CheckChannelValidity(sChannelStripKey key) const;
    // True when the channel changed or was applied again (force).
    bool CalculateCurrentChannel(bool force);
    void UpdateChannelMapper();
    void SetLastSel(eChannelStripType type, UBYTE number);
    void ClearLastChannel(bool force);
    void NewMixerConfiguration() { ClearLastChannel(true); }
    void NewInputStereoConfiguration() { ClearLastChannel(true); }
    void ResetRTAMeterData(bool reset, bool sonogramReset);
    void ProcessRTAMeterData();
    // The generator whose signal the analyser shows while the metering sends no frames (no audio
    // board); it must outlive this object. Null leaves the analyser silent then.
    void SetOfflineGenerator(const cSignalGeneratorManager* generator) { mOfflineGenerator = generator; }
    // Ticks without a frame from the metering after which the generator's frames stand in.
    static constexpr UBYTE kTicksBeforeGeneratorFrames = 3;

    // A scene recall leaves the RTA settings alone while set.
    void SetRecallSafe(bool safe) { mRecallSafe = safe; }
    bool GetRecallSafe() const { return mRecallSafe; }

    const sRTASourceData& GetSourceData() const { return mStored.Get<STORED_SOURCE>(); }
    const sRTAControlData& GetControlData() const { return mStored.Get<STORED_CONTROL>(); }
    sChannelStripKey GetCurrentChannel() const { return mCurrentChannel; }
    sChannelStripKey GetLastSelected() const { return mLastSelected; }
    const sRTACombinedMeterData& GetMeterData() const { return mMeterData; }
    const sRTASonogramCombinedMeterData& GetSonogramData() const { return mSonogramData; }
    // Both analyser sources of a channel, as UpdateChannelMapper patches them.
    void GetAnalyserSources(sChannelStripKey key, sAudioSource& left, sAudioSource& right) const;

private:
    enum eStoredPiece : size_t
    {
        STORED_SOURCE = 0,
        STORED_CONTROL = 1,
    };

    sRTASourceData& SourceData() { return mStored.Get<STORED_SOURCE>(); }
    sRTAControlData& ControlData() { return mStored.Get<STORED_CONTROL>(); }
    const sMixerConfigurationSettings& MixerConfiguration() const;
    bool IsInputPairStereo(UBYTE input) const;
    sChannelStripKey Candidate() const;

    // Status exchange.
    void FillGetStatus(cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);
    void GetStatusSpecificRTA(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message, int position, UWORD connectionId, UWORD source);
    void SetStatusSpecificRTA(const cJVNetMessage& message);
    void SetTrackingChanges(const cJVNetMessage& message);
    void UpdateCurrentStore(const cJVNetMessage& request);
    void Reply(const cJVNetMessage& request, UWORD method, bool withStatus);

    // Parameter messages.
    bool HandleSceneMethod(cJVNetMessage& message);
    void TakeRawFrame(const cJVNetMessage& message);
    void TakeSourceData(const cJVNetMessage& message);
    void TakeLastChannel(const cJVNetMessage& message);
    void TakeAlpha(const cJVNetMessage& message);
    void TakeLFDamping(const cJVNetMessage& message);
    void TakeReset(const cJVNetMessage& message);
    void SetPAFLActiveState(const cJVNetMessage& message);

    // Informs, leaving out the subscriber (connection, source); 0xFFFF, 0xFFFF leaves out none.
    void IOOOfSourceDataSettings(UWORD connectionId, UWORD source);
    void IOOOfControlDataSettings(UWORD connectionId, UWORD source);
    void InformLeavingOut(cJVNetMessage& message, UWORD connectionId, UWORD source);
    void InformCurrentChannel();

    // Frame processing.
    bool AdvanceBlanking();
    void LoadRawFrame(bool sonogramReset);
    void BlankFrame();
    void SmoothFrame();
    void SendFrames();

    cGuardedStorageBlock<sRTASourceData, sRTAControlData> mStored;
    cRTAControlDriver* mDriver;
    cChannelMapper* mChannelMapper;
    sChannelStripKey mLastSelected = RTAKey(NO_CHANNEL, 0);
    sChannelStripKey mCurrentChannel = RTAKey(NO_CHANNEL, 0);
    sRTACombinedMeterData mMeterData;
    sRTASonogramCombinedMeterData mSonogramData;
    sRTAMeterDataRaw mRawData;
    bool mBlanking = false;
    UBYTE mBlankingCountdown = 0;
    bool mLoadDirectly = false;
    bool mBlankNextFrame = false;
    bool mResetRequested = false;
    bool mSonogramReset = false;
    bool mRecallSafe = false;
    bool mFilteredStatus = false;
    bool mPAFLActive[2] = {false, false};
    bool mTrackingChanges = false;
    bool mChangedSinceStore = false;
    cJVNetMessage mFrameMessage;
    const cSignalGeneratorManager* mOfflineGenerator = nullptr;
    UBYTE mTicksWithoutFrame = 0;
};
