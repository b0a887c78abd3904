#pragma once

// "AutoMicMixer": groups up to 64 of the 96 mono inputs into one, two or four
// automatic mic mixers and opens each input while it is spoken into. It keeps
// its settings in storage, answers their parameters and status, follows the
// input mixer's mutes and fader gains, and is the hardware driver that reads
// input levels and writes the gains when a device is open.
// Messages, ticks and the device manager's calls arrive on the syscall thread;
// USBSetup and USBReturn run on the USB manager's thread. Three recursive
// locks: the member lock guards the shared copy of the settings, the flush lock
// the settings-changed flag, the output-gain lock the output gains. Order: the
// flush lock before the member lock (the hardware thread takes both; the
// syscall thread never holds two); the output-gain lock is taken alone.
// Owned by the audio core, which deletes it before the input processor.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/AutoMicMixerCrossThread.h"
#include "StageBox/Core/AutoMicMixerGains.h"
#include "StageBox/Core/CurrentStoreTracking.h"

#include <QMutex>
#include <QRecursiveMutex>

#include <array>

class cFPGAInputProc;
class cJVNetMessage;
class cNonVolatileStorageManager;
class cUSBManager;
struct sInputConfigurationSettings;
struct sMixerConfigurationSettings;

class cAutoMicMixer : public cAudioObject, public cUSBDriverBase
{
public:
    using sCrossThreadMembers = sAMMCrossThreadMembers;

    static constexpr const char* kName = "AutoMicMixer";
    static constexpr UWORD kNumberOfParameters = 886;
    static constexpr UBYTE AMM_VERSION = 1;
    static constexpr UWORD kStatusLength = 545;
    static constexpr UWORD SENTINEL_BEGINNING = 19042;
    static constexpr UWORD SENTINEL_END = 11151;
    static constexpr UWORD INPUT_GAIN_ADDRESS_OFFSET = 46;
    static constexpr UWORD OUTPUT_GAIN_ADDRESS_OFFSET = 2;
    static constexpr UWORD SC_HPF_BASE_ADDRESS = 25;
    static constexpr UWORD SC_LPF_BASE_ADDRESS = 30;
    static constexpr UBYTE NUMBER_OF_COEFFS_PER_BIQUAD = 5;

    // ---- parameter methods (k an input, a an AMM)
    static constexpr UWORD OUTPUT_GAINS = 0x1000;
    static constexpr UWORD ACTIVE_INPUT = 0x1001; // + k
    static constexpr UWORD NUMBER_OF_AMMS = 0x1061;
    static constexpr UWORD AMM_CHANNELS = 0x1062;
    static constexpr UWORD GATE_DEPTH = 0x1063;
    static constexpr UWORD HOLD_TIME = 0x1064;
    static constexpr UWORD ATTEN_PER_OPEN_MIC = 0x1065;
    static constexpr UWORD PRIORITY_LEVEL = 0x1066; // + k
    static constexpr UWORD MODE = 0x10C6;
    static constexpr UWORD SC_HPF_FREQUENCY = 0x10C7;
    static constexpr UWORD SC_LPF_FREQUENCY = 0x10C8;
    static constexpr UWORD SOLO = 0x10C9;  // + k
    static constexpr UWORD CHAIR = 0x1129; // + k
    static constexpr UWORD CHAIR_OVERRIDE_GAIN = 0x1189;
    static constexpr UWORD BMO = 0x118A;        // + a
    static constexpr UWORD SPARE_WORD = 0x118E; // + k
    static constexpr UWORD CHAIR_THRESHOLD = 0x11EE;
    static constexpr UWORD BYPASS = 0x11EF; // + a
    static constexpr UWORD FOLLOW_FADER_MODE = 0x11F3;
    static constexpr UWORD CHANNEL_MUTE = 0x11F4;   // + k
    static constexpr UWORD FADER_GAIN = 0x1254;     // + k
    static constexpr UWORD MUTED_BY_DCA = 0x12B4;   // + k
    static constexpr UWORD MUTE = 0x1314;           // + k
    static constexpr UWORD STATUS = 0x1374;
    static constexpr UWORD PAFL_SOURCE = 0x1375;

    // The input configuration and the mixer configuration are kept by reference and read on every use.
    // The processor may be null (nothing is written).
    cAutoMicMixer(cNonVolatileStorageManager& storage, const sInputConfigurationSettings& inputConfiguration,
                  const sMixerConfigurationSettings& mixerConfiguration, cFPGAInputProc* inputProcessor,
                  cUSBManager* usb);
    ~cAutoMicMixer() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // ---- the device manager's calls
    void NewInputStereoConfiguration();
    void CreatePAFLAssignments();
    void NewMixConfiguration() { CreatePAFLAssignments(); }
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }

    // ---- the hardware driver (the USB manager's thread)
    bool USBSetup() override;
    void USBReturn() override;

    // ---- what tests and the touch-screen side read (syscall thread)
    const sCrossThreadMembers& GetShared() const { return mShared; }
    UWORD GetHPFFrequency() const { return mStored.Get<kHPF>(); }
    UWORD GetLPFFrequency() const { return mStored.Get<kLPF>(); }
    SBYTE GetPAFLSource() const { return mStored.Get<kPAFLSource>(); }
    bool GetRecallFilter() const { return mRecallFilter; }
    bool IsTrackingChanges() const { return mTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mTracking.HasChanged(); }
    // Packs the output-gain inform when they changed or force is set; false when nothing was packed.
    bool PackOutputGainMessage(cJVNetMessage& message, bool force);
    // The status from the stored settings.
    void AppendStatus(cJVNetMessage& message) const;
    // Whether a status passes the checks the number and table messages apply; traced when not.
    static bool IsStatusAcceptable(const cJVNetMessage& message, UWORD offset);

private:
    // The stored block's pieces, in storage order.
    enum : size_t
    {
        kTable,
        kActive,
        kSolo,
        kMode,
        kHPF,
        kLPF,
        kGateDepth,
        kHoldTime,
        kAtten,
        kPriority,
        kChair,
        kChairOverride,
        kBMO,
        kChairThreshold,
        kBypass,
        kFollowFader,
        kNumberOfAMMs,
        kPAFLSource,
    };
    using tStored = cGuardedStorageBlock<std::array<UWORD, nAMM::kNumberOfSlots>, std::array<UBYTE, nAMM::kNumberOfInputs>,
                                         std::array<SWORD, nAMM::kMaximumAMMs>, UBYTE, UWORD, UWORD, SWORD, SWORD, UBYTE,
                                         std::array<SWORD, nAMM::kNumberOfInputs>,
                                         std::array<UBYTE, nAMM::kNumberOfInputs>, SWORD,
                                         std::array<UBYTE, nAMM::kMaximumAMMs>, SWORD,
                                         std::array<UBYTE, nAMM::kMaximumAMMs>, UBYTE, UBYTE, SBYTE>;

    using tHandler = void (cAutoMicMixer::*)(const cJVNetMessage& message, UWORD index);
    struct sParameterRange
    {
        UWORD mFirst;
        UWORD mCount;
        UWORD mPayload;
        tHandler mHandler;
    };
    static const sParameterRange kParameterRanges[];

    // ---- construction (AutoMicMixer.cpp)
    void PointSharedAtStorage();
    void Reset();
    void InitialiseInputs();
    void InitialiseOutputGains();
    void CreateStaticAssignments();
    bool HandleParameter(cJVNetMessage& message);
    void HandleStatusMethod(cJVNetMessage& message);

    // ---- the single-value setters and the input mixer's parameters (AutoMicMixerSettings.cpp)
    void SetGateDepth(const cJVNetMessage& message, UWORD index);
    void SetHoldTime(const cJVNetMessage& message, UWORD index);
    void SetAttenuationPerOpenMic(const cJVNetMessage& message, UWORD index);
    void SetPriorityLevel(const cJVNetMessage& message, UWORD index);
    void SetMode(const cJVNetMessage& message, UWORD index);
    void SetHPFFreq(const cJVNetMessage& message, UWORD index);
    void SetLPFFreq(const cJVNetMessage& message, UWORD index);
    void SetChairOverrideGain(const cJVNetMessage& message, UWORD index);
    void SetBMO(const cJVNetMessage& message, UWORD index);
    void SetChairThreshold(const cJVNetMessage& message, UWORD index);
    void SetFollowFaderMode(const cJVNetMessage& message, UWORD index);
    void SetAMMFaderGain(const cJVNetMessage& message, UWORD index);
    void SetChannelMuteFromMute(const cJVNetMessage& message, UWORD index);
    void SetChannelMuteFromDCA(const cJVNetMessage& message, UWORD index);
    void SetChannelMute(UBYTE input, bool value, bool byDCA);
    void SetAMMInputPAFLSource(const cJVNetMessage& message, UWORD index);
    void InformAsReceived(const cJVNetMessage& message, UWORD index);
    // Stores a value under the member lock when it differs, marks the change and flushes.
    template <typename tValue>
    void StoreSetting(tValue* setting, tValue value);
    void FlushDataToUSBFromSyscall();
    SWORD CalculateAMMInputGainFromLocal(UBYTE input, const sCrossThreadMembers& settings) const;
    void WriteAMMInputGainFromLocal(SWORD gain, UBYTE input);
    void RewriteAMMInputGain(UBYTE input);
    void UpdateAndCalculateSCCoeffsOnSyscall();

    // ---- assignments (AutoMicMixerAssignments.cpp)
    void SetActiveIPsOnSyscall(const cJVNetMessage& message, UWORD index);
    void SetNumberOfAMMsOnSyscall(const cJVNetMessage& message, UWORD index);
    void SetAMMChannelsOnSyscall(const cJVNetMessage& message, UWORD index);
    void SetChannelSoloFromMessage(const cJVNetMessage& message, UWORD index);
    void SetChairChannelFromMessage(const cJVNetMessage& message, UWORD index);
    void SetBypass(const cJVNetMessage& message, UWORD index);
    bool AssignInputToAMMOnSyscall(UWORD input, eAMMNumber amm, UBYTE column, sCrossThreadMembers& settings);
    bool UnassignInputFromAMMOnSyscall(UBYTE input, sCrossThreadMembers& settings);
    void UpdateActiveInputStateOnSyscall(bool active, UBYTE input, sCrossThreadMembers& settings);
    bool SetChannelSoloOnSyscall(bool solo, UBYTE input, sCrossThreadMembers& settings);
    void SendAMMChannelsMessageOnSyscall();
    void GrowNumberOfAMMs(UBYTE from, UBYTE to, sCrossThreadMembers& settings);
    void ShrinkNumberOfAMMs(UBYTE from, UBYTE to, sCrossThreadMembers& settings);
    void MoveSlots(UBYTE from, UBYTE to, UBYTE count, sCrossThreadMembers& settings);
    void SetSpareAMMs(UBYTE first, UBYTE end, bool bypass, sCrossThreadMembers& settings);
    bool IsStereoInput(UWORD input) const;
    // A copy of the shared settings with their dirty marks, taken under the member lock: the hardware
    // thread clears those marks as it takes them.
    sCrossThreadMembers WorkingCopy() const;
    void Commit(sCrossThreadMembers& working);

    // ---- status and state resets (AutoMicMixerStatus.cpp)
    void SetStatus(const cJVNetMessage& message, bool asParameter);
    void ReadStatus(const cJVNetMessage& message, UWORD offset, sCrossThreadMembers& settings);
    void ValidateInputStereoStatusOnSyscall(sCrossThreadMembers& settings);
    void ResetIntermediatesOnSyscall(sCrossThreadMembers& settings);
    void ResetActiveInputStateOnSyscall(sCrossThreadMembers& settings);
    void InformAllParameters();
    // Appends the current value of a parameter as a subscriber gets it; false for methods without one.
    bool AppendValueOf(UWORD method, cJVNetMessage& message) const;
    void Inform(UWORD method, const cJVNetMessage* data = nullptr);
    void InformBool(UWORD method, bool value);
    void InformWord(UWORD method, UWORD value);
    void InformReceived(const cJVNetMessage& message);

    // ---- the hardware side (AutoMicMixerUSB.cpp)
    void SendGainControlMessageToFPGAOnUSB();
    bool ReadLevelFramesOnUSB();

    const sInputConfigurationSettings& mInputConfiguration;
    const sMixerConfigurationSettings& mMixerConfiguration;
    cFPGAInputProc* mInputProcessor;
    tStored mStored;

    // Guards mShared's writes (syscall thread) and its reads from the hardware thread.
    mutable QRecursiveMutex mMemberLock;
    // Guards mSettingsChanged.
    QRecursiveMutex mFlushLock;
    // Guards mOutputGains and mOutputGainsChanged.
    mutable QRecursiveMutex mOutputGainLock;

    sCrossThreadMembers mShared{true};
    // The hardware thread's alone.
    sCrossThreadMembers mHardware{false};
    sAMMDetectionState mDetection;
    bool mSettingsChanged = true;
    std::array<SWORD, nAMM::kNumberOfInputs> mOutputGains{};
    bool mOutputGainsChanged = false;

    // Syscall thread alone.
    std::array<bool, nAMM::kNumberOfInputs> mMute{};
    std::array<bool, nAMM::kNumberOfInputs> mMutedByDCA{};
    std::array<UWORD, nAMM::kNumberOfInputs> mChannelBase{};
    bool mRecallFilter = false;
    cCurrentStoreTracking mTracking{false};
    UBYTE mFrame[nAMMGains::kLevelFrameLength] = {};
};
