#pragma once

// The touch screen's window on the stage box (the mix engine): finds the
// engine's identification object, asks it for its identity one question at a
// time, refuses unsupported units, waits for the audio core, then links itself
// to the engine's configurations, channel mapper, channel selector and MIDI
// manager and holds the current mixer and input stereo configuration for the
// whole touch-screen side. Syscall thread; created and deleted by cDiscovery
// under the message-poll lock. The configurations and assignments are guarded
// by mConfigurationLock and read by other threads through copies.
#include "Common/ConnectingDiscoveryObjectBase.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <mutex>

class cStageBoxDiscoveryObjectBase : public cConnectingDiscoveryObjectBase
{
public:
    static constexpr unsigned DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES = 12;
    static constexpr const char* kIdentificationObjectName = "VX Box Identification";
    static constexpr UWORD kNumberOfParameters = 117;
    // 2.5 s at 20 ms a tick.
    static constexpr SWORD kRetryPeriodTicks = 125;
    static constexpr int kDSPVersionLength = 12;
    static constexpr int kNumberOfJumpers = 4;
    static constexpr UBYTE kNumberOfAssignments = 56;

    enum eState : int
    {
        STATE_FINDING = kFindingState,
        STATE_WAITING = kWaitingState,
        STATE_UNIT_TYPE_ASKED = 2,
        STATE_VERSION_ASKED = 3,
        STATE_UNIT_NAME_ASKED = 4,
        STATE_NETWORK_SETTINGS_ASKED = 5,
        STATE_SOCKET_NETWORK_SETTINGS_ASKED = 6,
        STATE_DSP_VERSION_ASKED = 7,
        STATE_JUMPERS_ASKED = 8,
        STATE_BOOT_STATUS_ASKED = 9,
        STATE_INPUT_AUDIO_BOARD_ID_ASKED = 10,
        STATE_MAIN_BOARD_ID_ASKED = 11,
        STATE_DONE = 12,
        NUMBER_OF_STATES = 13,
    };

    // After the common steps of the base.
    enum eAction : int
    {
        ACTION_STORE_NETWORK_SETTINGS_ASK_SOCKET = kFirstClassAction,
        ACTION_SOCKET_NETWORK_SETTINGS_REFUSED,
        ACTION_STORE_SOCKET_ASK_DSP_VERSION,
        ACTION_DSP_VERSION_REFUSED,
        ACTION_STORE_DSP_VERSION_ASK_JUMPERS,
        ACTION_ASK_JUMPERS_AGAIN,
        ACTION_STORE_JUMPERS_ASK_BOOT_STATUS,
        ACTION_BOOT_STATUS_REFUSED,
        ACTION_STORE_BOOT_STATUS,
        ACTION_ASK_INPUT_AUDIO_BOARD_ID_AGAIN,
        ACTION_STORE_INPUT_AUDIO_BOARD_ID_ASK_MAIN_BOARD_ID,
        ACTION_ASK_MAIN_BOARD_ID_AGAIN,
        ACTION_STORE_MAIN_BOARD_ID,
        LAST_ACTION = ACTION_STORE_MAIN_BOARD_ID,
    };

    // The questions of this class, asked as the base's are.
    enum eStageBoxQuery : UWORD
    {
        QUERY_DSP_VERSION = 0x108,
        COMMAND_SET_MIXER_CONFIGURATION = 0x109,
        COMMAND_SET_INPUT_CONFIGURATION = 0x10A,
        COMMAND_SYNC_FS = 0x111,
        COMMAND_LOAD_VIRTUAL_KESSRIN_DEVICE = 0x112,
        QUERY_JUMPERS = 0x113,
        QUERY_INPUT_AUDIO_BOARD_ID = 0x114,
        QUERY_MAIN_BOARD_ID = 0x115,
    };

    // This object's parameters.
    enum eParameter : UWORD
    {
        MIXER_CONFIGURATION_PARAMETER = 0x1001,
        INPUT_CONFIGURATION_PARAMETER = 0x1002,
        AUDIO_CORE_CREATED_PARAMETER = 0x1003,
        FIRST_TALKBACK_ASSIGN_PARAMETER = 0x1004,
        FIRST_SIGGEN_ASSIGN_PARAMETER = 0x103C,
        CHANNEL_SELECTOR_INSTANCE_PARAMETER = 0x1074,
    };
    static_assert(FIRST_TALKBACK_ASSIGN_PARAMETER + kNumberOfAssignments == FIRST_SIGGEN_ASSIGN_PARAMETER,
                  "the signal-generator assignments follow the talkback ones");
    static_assert(FIRST_SIGGEN_ASSIGN_PARAMETER + kNumberOfAssignments == CHANNEL_SELECTOR_INSTANCE_PARAMETER,
                  "the channel selector instance follows the assignments");
    static_assert(CHANNEL_SELECTOR_INSTANCE_PARAMETER - MIDI_CHANNEL_PARAMETER + 1 == kNumberOfParameters,
                  "the instance number is the last parameter");

    // The mixer configuration's wire form and the show-recall flag behind it.
    static constexpr UWORD kMixerConfigurationMessageLength = sMixerConfigurationSettings::kJVNetMessageLength + 1;
    // The set command is longer: after the flag come bytes the engine does not read, sent as zeros.
    static constexpr UWORD kMixerConfigurationSetMessageLength = 68;
    static_assert(kMixerConfigurationSetMessageLength == kMixerConfigurationMessageLength + 56,
                  "the set command carries 56 unread bytes after the flag");
    static constexpr UWORD kInputConfigurationMessageLength = sInputConfigurationSettings::kJVNetMessageLength + 1;

    // The state table: one row per state, one cell per event.
    static const sTransition FSM[NUMBER_OF_STATES][kNumberOfEvents];

    cStageBoxDiscoveryObjectBase(eEnableLocalObjects localObjects, eForceLocalConnection forceLocal,
                                 const char* objectName, const char* hostName, bool createChannelSelector,
                                 unsigned maximumFinds, bool startAtOnce);
    ~cStageBoxDiscoveryObjectBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    virtual void SendNewMixerConfigurationMessage(bool changed) = 0;
    virtual void SendNewInputConfigurationMessage() = 0;
    virtual void SendInitialEnquiryCompleteMessage() = 0;

    // Any thread: the next tick in the waiting state ends the attempt with a connection time-out.
    void ConnectionCanceled();
    bool IsConnectionCanceled() const { return mCancelled.load(); }

    // Jumper 0..3 as a boolean; false, with a trace, for any other number.
    bool GetJumperValue(int jumper) const;
    UBYTE GetChannelSelectorInstanceNumber() const;
    UBYTE GetNumberOfAnalogueInputSockets() const;
    UBYTE GetNumberOfAnalogueOutputSockets() const;
    UBYTE GetNumberOfDigitalInputSockets() const;
    UBYTE GetNumberOfDigitalOutputSockets() const;

    // Any thread. Store assignment n (0..55) and inform its parameter's
    // subscribers under the message-poll lock; false, with a trace, for another n.
    bool SetTalkBackAssign(UBYTE n, bool assigned);
    bool SetSigGenAssign(UBYTE n, bool assigned);
    bool GetTalkBackAssign(UBYTE n) const;
    bool GetSigGenAssign(UBYTE n) const;

    // Any thread: commands to the engine, only queued.
    void SendMixerConfigurationSetMessage(const sMixerConfigurationSettings* settings, bool showRecall);
    void SendInputConfigurationSetMessage(const sInputConfigurationSettings* settings, bool showRecall);
    void SendSyncFSMessage();
    void LoadVirtualKessrinDevice(UBYTE device);

    void NewInputConfiguration();
    void InitialEnquiryComplete();
    void BootComplete();
    void CreateAssignmentsAfterInitialEnquiryComplete();

    // Copies taken under the lock that guards their writing.
    sMixerConfigurationSettings GetMixerConfiguration() const;
    sInputConfigurationSettings GetInputConfiguration() const;
    bool GetShowRecallFlag() const { return mShowRecall.load(); }
    bool IsInitialEnquiryPending() const { return mInitialEnquiryPending.load(); }

    const char* GetDSPVersion() const { return mDSPVersion; }
    UBYTE GetInputAudioBoardID() const { return mInputAudioBoardID; }
    UBYTE GetMainBoardID() const { return mMainBoardID; }
    bool GetCreateChannelSelector() const { return mCreateChannelSelector; }

protected:
    void RunAction(int action, cJVNetMessage& message) override;
    bool IsRetryLimitReached() const override;
    // Also a model of the family that this version does not recognise.
    bool IsUnitTypeSupported(eUnitType unitType) const override;
    void CreateAssignmentsAfterStoreBootStatus();
    void CreateAssignmentsAfterAudioCoreCreated();

private:
    // Links an engine object's parameter to one of this object's, through the system builder.
    void LinkFromEngine(const char* objectName, UWORD objectParameter, UWORD ownParameter, bool bidirectional);
    void StoreMixerConfiguration(const cJVNetMessage& message);
    void StoreInputConfiguration(const cJVNetMessage& message);
    bool StoreDSPVersion(const cJVNetMessage& message);
    bool StoreJumpers(const cJVNetMessage& message);
    bool StoreBoardID(const cJVNetMessage& message, UBYTE& boardID, const char* what);
    bool SetAssign(bool* assignments, UWORD firstParameter, UBYTE n, bool assigned, const char* what);
    void SendCommand(UWORD method, const UBYTE* data, UWORD length);

    std::atomic<bool> mCancelled{false};
    char mDSPVersion[kDSPVersionLength + 1] = "";
    UBYTE mJumpers[kNumberOfJumpers] = {};
    std::atomic<bool> mInitialEnquiryPending{true};
    const bool mCreateChannelSelector;
    std::atomic<UBYTE> mChannelSelectorInstance{0};
    UBYTE mInputAudioBoardID = 0;
    UBYTE mMainBoardID = 0;
    std::atomic<bool> mShowRecall{false};

    // Guards the configurations and the assignments.
    mutable std::mutex mConfigurationLock;
    bool mTalkBackAssignments[kNumberOfAssignments] = {};
    bool mSigGenAssignments[kNumberOfAssignments] = {};
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
};
