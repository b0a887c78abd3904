#pragma once

// Turns the metering sources' raw meter frames into one parameter per meter
// point (the meter-point table of cMeteringUtility): it smooths each level
// with rise and fall steps, holds its peak for a number of frames, keeps the
// peak indicators of inputs, mixes and FX units, builds the meters of the
// strip selected on each surface channel selector, re-sends the processed
// RTA and sonogram data, and keeps its ballistics in non-volatile storage
// when it has one. Frames are shed when the router's buffer is long. Always
// used through cTouchScreenMeteringRepeater. Created under the message-poll
// lock by the audio core (or the online application) and owned by it;
// syscall thread only; no lock. The storage must outlive it.
#include "Common/MeteringUtility.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/SyscallSendBatch.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>

class cNonVolatileStorageManager;

class cMeteringRepeater : public cNetObject
{
public:
    // The frames of the metering sources arrive on FIRST_FRAME + 0 to 8, from their parameters 1 to 9.
    static constexpr UWORD FIRST_FRAME = PARAMETER_BASE + 0x0;
    static constexpr UWORD kNumberOfFrames = 9;
    static constexpr UWORD kSourcesFirstFrame = PARAMETER_BASE + 0x1;
    static constexpr UWORD INPUT_FRAME_1 = 0x1000;
    static constexpr UWORD INPUT_FRAME_2 = 0x1001;
    static constexpr UWORD MIX_FRAME = 0x1002;
    static constexpr UWORD UNUSED_FRAME = 0x1003;
    static constexpr UWORD DYNAMICS_FRAME_1 = 0x1004;
    static constexpr UWORD DYNAMICS_FRAME_2 = 0x1005;
    static constexpr UWORD MONITOR_FRAME = 0x1006;
    static constexpr UWORD FX_CHANNEL_FRAME = 0x1007;
    static constexpr UWORD FX_UNIT_FRAME = 0x1008;
    static constexpr UWORD PROCESSED_RTA = PARAMETER_BASE + 0x9;
    static constexpr UWORD PROCESSED_SONOGRAM = PARAMETER_BASE + 0xA;
    static constexpr UWORD PROCESSED_RTA_OUT = PARAMETER_BASE + 0x8E4;
    static constexpr UWORD PROCESSED_SONOGRAM_OUT = PARAMETER_BASE + 0x8E5;
    // Selected-channel gain reductions (gate, then compressor); the selector is added.
    static constexpr UWORD SELECTED_GATE_REDUCTION = 0x18E6;
    static constexpr UWORD SELECTED_COMP_REDUCTION = 0x18EA;
    // From the two surface channel selectors; the selector is added.
    static constexpr UWORD CHANNEL_SELECT = PARAMETER_BASE + 0x902;
    static constexpr UWORD kChannelSelectorSelection = PARAMETER_BASE + 0xDA; // on each selector
    static constexpr const char* kChannelSelectorNameFormat = "Control Surface Channel Selector %02d";
    static constexpr UWORD INPUT_PEAK_INDICATORS = 0x1904;
    static constexpr UWORD MIX_PEAK_INDICATORS = 0x1964;
    static constexpr UWORD SELECTED_PEAK_INDICATORS = 0x199C;
    static constexpr UWORD FX_SEND_PEAK_INDICATORS = 0x19A2;
    static constexpr UWORD FX_RETURN_PEAK_INDICATORS = 0x19B2;
    static constexpr UWORD SILENT_METER = 0x19C2;
    static constexpr UWORD SILENT_BYTE = 0x19C3;
    static constexpr UWORD RISE_STEP = 0x19C4;
    static constexpr UWORD FALL_STEP = 0x19C5;
    static constexpr UWORD PEAK_HOLD_COUNT = 0x19C6;
    static constexpr UWORD PEAK_HOLD_RESET = 0x19C7;
    static constexpr UWORD HOOK_BYTE = 0x19C8;

    static constexpr SWORD kDefaultRiseStep = 10240;
    static constexpr SWORD kDefaultFallStep = -384;
    static constexpr UWORD kDefaultPeakHoldCount = 25;
    static constexpr SWORD kSilence = -32767;
    // A held peak above this (-3 dB) lights an indicator.
    static constexpr SWORD kPeakIndicatorThreshold = -768;
    static constexpr UWORD SENTINEL_BEGINNING = 0x6D31;
    static constexpr UWORD SENTINEL_END = 0x9E47;
    // The whole status (method 11 answers it, method 10 sets it, method 12 returns to the defaults):
    // the version, then the rise and fall steps as gain words and the peak hold count, big-endian.
    static constexpr UWORD kStatusLength = 7;
    static constexpr UBYTE kStatusVersion = 1;
    // Above this many waiting messages when input frame 1 arrives, frames are shed until the next.
    static constexpr ULONG kMaximumWaitingForCycle = 15000;
    // A frame is dropped when the router holds more messages than this.
    static constexpr ULONG kMaximumWaitingForAnyFrame = 25000;

    struct sMeteringData
    {
        SWORD mLevel = kSilence;
        SWORD mPeak = kSilence;
        UWORD mHold = 0;
    };

    // The strip selected on one surface channel selector.
    struct sSelectedChannelStrip
    {
        UBYTE mSelector = 0;
        UBYTE mIsMix = 0;
        UBYTE mIsInput = 0;
        UBYTE mIsFXReturn = 0;
        UBYTE mNumber = 0;
        UBYTE mStereo = 0;
        UBYTE mFirstValue[2] = {1, 1};
        SLONG mStripType = 0;
    };

    // storage may be null: the ballistics then live in memory with their defaults.
    cMeteringRepeater(const char* name, cNonVolatileStorageManager* storage, UWORD numberOfParameters);
    ~cMeteringRepeater() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Ballistics and peak indicators go to a new subscriber as they stand.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Links the surface channel selectors (one on a half-size console) both ways with their
    // selection sent at once, and the source's nine frames one-way. Any thread.
    void CreateAssignments(const char* sourceName, UBYTE remove, bool datagram, eUnitType unitType);
    // Links the RTA control's processed data one-way. Any thread.
    void CreateRTAAssignments(const char* sourceName, UBYTE remove, bool datagram);

    void LoadDefaults();
    void MeterDisplayPeakReset();
    void InformOtherObjectsOfMeteringBallisctics();
    void RampMeter(sMeteringData& data, SWORD value) const;

    // Unless the system is overloaded: the received data once more, on the out parameter.
    void RepeatMeteringCombinedProcessedRTA(cJVNetMessage& message);
    void RepeatMeteringCombinedProcessedSonogram(cJVNetMessage& message);

    SWORD GetRiseStep() const;
    SWORD GetFallStep() const;
    UWORD GetPeakHoldCount() const;
    ULONG GetSkippedFrames() const { return mSkippedFrames; }
    // Frames whose length was not their size, never decoded.
    ULONG GetMalformedFrames() const { return mMalformedFrames; }
    bool GetOverloaded() const { return mOverloaded; }
    // The kept entry of a meter point; null for a type that is not kept or a number beyond it.
    const sMeteringData* GetMeteringData(eMeterType type, UBYTE number) const;
    const sSelectedChannelStrip& GetSelectedStrip(UBYTE selector) const { return mStrips[selector & 1]; }

    // One frame's layout: its records and, per position, the meter type.
    struct sFrameLayout
    {
        UWORD mMethod;
        UWORD mRecords;
        UBYTE mPositions;
        std::array<UBYTE, 16> mTypes;
    };
    // The layout of a frame method; null for a method that carries none.
    static const sFrameLayout* GetFrameLayout(UWORD method);
    static UWORD GetFrameSize(const sFrameLayout& layout) { return UWORD(2 * layout.mRecords * layout.mPositions); }

protected:
    virtual void Hook(UBYTE value);
    virtual void RepeatMeteringInputMetering1(cJVNetMessage& message);
    virtual void RepeatMeteringInputMetering2(cJVNetMessage& message);
    virtual void RepeatMeteringMixMetering(cJVNetMessage& message);
    virtual void ChannelSelectSwitchPressed(sSelectedChannelStrip& strip, cJVNetMessage& message);

    void RepeatMeteringDynamicsMetering1(cJVNetMessage& message);
    void RepeatMeteringDynamicsMetering2(cJVNetMessage& message);
    void RepeatMeteringMonitorProc(cJVNetMessage& message);
    void RepeatMonitorProcUtilityMeters(cJVNetMessage& message, int& offset);
    void RepeatMeteringFXChanProc(cJVNetMessage& message);
    void RepeatMeteringFX(cJVNetMessage& message);

    void ProcessInputPeakMetering();
    void ProcessMixPeakMetering();
    void ProcessFxPeakMetering();
    void ProcessSelectedChannelMetering(const sSelectedChannelStrip& strip);
    void SendSilenceMetering();

    // True, counted, when the frame must not be decoded: overload, or a length that is not its size.
    bool SkipFrame(const cJVNetMessage& message);
    // Informs a 4-byte (level, peak) or a 3-byte (value, marker) meter on method.
    void InformMeter(UWORD method, SWORD level, SWORD peak);
    void InformPassThrough(UWORD method, SWORD value, UBYTE marker = 0);
    void InformIndicator(UWORD method, bool lit);
    sMeteringData* Entry(eMeterType type, UBYTE number);

    sSelectedChannelStrip mStrips[2];
    cJVNetMessage mOut;

private:
    enum eStoredPiece : size_t
    {
        STORED_RISE = 0,
        STORED_FALL = 1,
        STORED_HOLD = 2,
    };

    using tStoredBallistics =
        cGuardedStorageBlock<sUnalignedValue<SWORD>, sUnalignedValue<SWORD>, sUnalignedValue<UWORD>>;
    struct sBallistics
    {
        SWORD mRiseStep = kDefaultRiseStep;
        SWORD mFallStep = kDefaultFallStep;
        UWORD mPeakHoldCount = kDefaultPeakHoldCount;
    };

    bool HandleFrame(cJVNetMessage& message);
    bool HandleFrameGathered(cJVNetMessage& message);
    bool HandleBallistics(cJVNetMessage& message);
    // Frame is an index into the frame table.
    void DecodeFrame(const cJVNetMessage& message, size_t frame);
    void DecodeSideEffects(UBYTE copy, UBYTE number, SWORD value);
    void SetBallistics(SWORD riseStep, SWORD fallStep, UWORD peakHoldCount);
    void SendStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    bool IsOverloaded();
    void RepeatOn(cJVNetMessage& message, UWORD method);
    bool QueueLink(const char* sourcePath, UWORD sourceParameter, UWORD destinationParameter, bool sync, bool remove,
                   bool datagram, bool bothWays) const;
    void UpdateIndicator(bool& state, bool lit, UWORD method);
    bool AnyPeakLit(const UBYTE* types, size_t count, UBYTE number) const;
    void SelectedPair(UWORD left, UWORD right, eMeterType leftType, eMeterType rightType,
                      const sSelectedChannelStrip& strip, bool* flag);
    void SelectedCombined(UWORD method, eMeterType type, const sSelectedChannelStrip& strip);
    void CopyToSelectedStrips(bool input, UBYTE number, UWORD method, SWORD value);

    // With a storage manager the ballistics are kept there, else in mInMemory.
    std::unique_ptr<tStoredBallistics> mStored;
    // The settings in use; written through to the storage when there is one.
    sBallistics mInMemory;
    bool mOverloaded = false;
    ULONG mSkippedFrames = 0;
    ULONG mMalformedFrames = 0;
    // Every kept meter point, each type's entries in one run.
    std::unique_ptr<sMeteringData[]> mData;
    bool mInputIndicators[96] = {};
    bool mMixIndicators[56] = {};
    bool mFXSendIndicators[16] = {};
    bool mFXReturnIndicators[16] = {};
    UBYTE mMonitorMixes[2] = {0, 1};
    // A frame's meters go to the router together, not one queue-lock hold each.
    cSyscallSendBatch mSendBatch;
};
