#pragma once

// The touch screen's window on the surface, the first unit it connects to:
// finds the surface's identification object on the host of the connection
// page, asks it for its identity one question at a time, refuses unsupported
// surfaces, links itself to the surface's state and stage-box host name and
// carries the PAFL number and the surface lock between the touch screen and the
// surface. Owns the description of the surface hardware it found. Syscall
// thread; created and deleted by cSurfaceDiscovery under the message-poll lock.
// The reported state, PAFL number and lock are single atomic values; the host
// names are guarded by mHostNameLock and read through copies.
#include "Common/ApplicationSurfaceInterface.h"
#include "Common/ConnectingDiscoveryObjectBase.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class cSurfaceDiscoveryObjectBase : public cConnectingDiscoveryObjectBase
{
public:
    static constexpr unsigned DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES = 150;
    static constexpr const char* kIdentificationObjectName = "Surface Identification";
    static constexpr UWORD kNumberOfParameters = 7;
    // 100 ms at 20 ms a tick.
    static constexpr SWORD kRetryPeriodTicks = 5;
    static constexpr int kBoardVersionLength = 12;
    // What SetTargetStageBoxHostName sends: two flags and the name padded with NULs.
    static constexpr UWORD kTargetHostNameMessageLength = 36;
    static constexpr int kTargetHostNameSentLength = 33;
    static constexpr const char* kHostNameNotFound = "NameNotFound";

    enum eState : int
    {
        STATE_FINDING = kFindingState,
        STATE_WAITING = kWaitingState,
        STATE_UNIT_TYPE_ASKED = 2,
        STATE_VERSION_ASKED = 3,
        STATE_UNIT_NAME_ASKED = 4,
        STATE_NETWORK_SETTINGS_ASKED = 5,
        STATE_PROCESSING_BOARD_VERSION_ASKED = 6,
        STATE_LEFT_MOTOR_FADER_VERSION_ASKED = 7,
        STATE_RIGHT_MOTOR_FADER_VERSION_ASKED = 8,
        STATE_PROCESSING_BOARD_CONFIGURATION_ASKED = 9,
        STATE_LEFT_MOTOR_FADER_CONFIGURATION_ASKED = 10,
        STATE_RIGHT_MOTOR_FADER_CONFIGURATION_ASKED = 11,
        STATE_BOOT_STATUS_ASKED = 12,
        STATE_DONE = 13,
        NUMBER_OF_STATES = 14,
    };

    // After the common steps of the base.
    enum eAction : int
    {
        ACTION_STORE_NETWORK_SETTINGS_ASK_PROCESSING_BOARD_VERSION = kFirstClassAction,
        ACTION_ASK_PROCESSING_BOARD_VERSION_AGAIN,
        ACTION_STORE_PROCESSING_BOARD_VERSION_ASK_LEFT_MOTOR_FADER_VERSION,
        ACTION_ASK_LEFT_MOTOR_FADER_VERSION_AGAIN,
        ACTION_STORE_LEFT_MOTOR_FADER_VERSION_ASK_RIGHT,
        ACTION_ASK_RIGHT_MOTOR_FADER_VERSION_AGAIN,
        ACTION_STORE_RIGHT_MOTOR_FADER_VERSION_ASK_PROCESSING_BOARD_CONFIGURATION,
        ACTION_ASK_PROCESSING_BOARD_CONFIGURATION_AGAIN,
        ACTION_STORE_PROCESSING_BOARD_CONFIGURATION_ASK_LEFT_MOTOR_FADER,
        ACTION_ASK_LEFT_MOTOR_FADER_CONFIGURATION_AGAIN,
        ACTION_STORE_LEFT_MOTOR_FADER_CONFIGURATION_ASK_RIGHT,
        ACTION_ASK_RIGHT_MOTOR_FADER_CONFIGURATION_AGAIN,
        ACTION_STORE_RIGHT_MOTOR_FADER_CONFIGURATION_ASK_BOOT_STATUS,
        ACTION_BOOT_STATUS_REFUSED,
        ACTION_STORE_BOOT_STATUS,
        LAST_ACTION = ACTION_STORE_BOOT_STATUS,
    };

    // The questions and commands of this class.
    enum eSurfaceQuery : UWORD
    {
        QUERY_PROCESSING_BOARD_VERSION = 0x108,
        QUERY_LEFT_MOTOR_FADER_VERSION = 0x109,
        QUERY_RIGHT_MOTOR_FADER_VERSION = 0x10A,
        QUERY_PROCESSING_BOARD_CONFIGURATION = 0x10B,
        QUERY_LEFT_MOTOR_FADER_CONFIGURATION = 0x10C,
        QUERY_RIGHT_MOTOR_FADER_CONFIGURATION = 0x10D,
        COMMAND_SAFE_SHUTDOWN = 0x10E,
    };

    // This object's parameters.
    enum eParameter : UWORD
    {
        SURFACE_APPLICATION_STATE_PARAMETER = 0x1002,
        STAGEBOX_HOST_NAME_PARAMETER = 0x1003,
        CANCEL_CONNECTION_PARAMETER = 0x1004,
        PAFL_NUMBER_PARAMETER = 0x1005,
        SURFACE_LOCK_PARAMETER = 0x1006,
    };
    static_assert(SURFACE_LOCK_PARAMETER - MIDI_CHANNEL_PARAMETER + 1 == kNumberOfParameters,
                  "the surface lock is the last parameter");

    static const sTransition FSM[NUMBER_OF_STATES][kNumberOfEvents];

    cSurfaceDiscoveryObjectBase(const char* objectName, const char* hostName, eEnableLocalObjects localObjects,
                                unsigned maximumFinds, bool startAtOnce);
    ~cSurfaceDiscoveryObjectBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    void SendChangeBusyMessageMessage(char* text) override;
    virtual void SurfacesConnectionState(eSurfaceApplicationState state,
                                         eSurfaceConnectionFailedSubTypes subType) = 0;
    virtual void SendInitialEnquiryCompleteMessage() = 0;
    virtual void SendPAFLNumberChangedMessage(UBYTE paflNumber) = 0;

    // "Unknown or Invalid State" for any value above 7.
    static const char* GetSurfaceApplicationStateDescription(eSurfaceApplicationState state);
    const char* GetReportedSurfaceApplicationStateDescription() const;
    QString GetUnitTypeString() const;

    // "127.0.0.1" when the surface's stage box runs beside it, else the name it reported.
    std::string GetStageBoxHostName() const;
    bool IsStageBoxHostKnown() const { return mStageBoxHostKnown.load(); }
    bool IsStageBoxLocal() const;
    std::string GetTargetStageBoxHostName() const;
    bool IsTargetLocal() const;

    // Any thread; each informs its parameter's subscribers under the message-poll lock.
    void SetTargetStageBoxHostName(const char* name, bool flag, bool local);
    void SetPAFLNumber(UBYTE paflNumber);
    void SetSurfaceLock(bool locked);
    // Any thread: commands to the surface's identification object; false, with
    // a trace, before it has been found.
    bool RequestCanceledConnection();
    bool StartSurfaceSafeShutdown(bool flag);

    UBYTE GetNumberOfAnalogueInputSockets() const { return 0; }
    UBYTE GetNumberOfAnalogueOutputSockets() const { return 0; }
    UBYTE GetNumberOfDigitalInputSockets() const { return 0; }
    UBYTE GetNumberOfDigitalOutputSockets() const { return 0; }

    void InitialEnquiryComplete();
    // The handling of parameters 0x1003, 0x1005 and 0x1002.
    void SetStageboxHostName(const cJVNetMessage& message);
    void StorePAFLNumber(const cJVNetMessage& message);
    void SurfacesConnectionState(const cJVNetMessage& message);

    eSurfaceApplicationState GetReportedSurfaceApplicationState() const { return mReportedState.load(); }
    eSurfaceConnectionFailedSubTypes GetReportedFailedSubType() const { return mReportedFailedSubType.load(); }
    UBYTE GetPAFLNumber() const { return mPAFLNumber.load(); }
    bool GetSurfaceLock() const { return mSurfaceLock.load(); }
    const char* GetProcessingBoardVersion() const { return mProcessingBoardVersion; }
    const char* GetLeftMotorFaderBoardVersion() const { return mLeftMotorFaderBoardVersion; }
    const char* GetRightMotorFaderBoardVersion() const { return mRightMotorFaderBoardVersion; }
    bool GetProcessingBoardHardwareConfiguration() const { return mProcessingBoardConfiguration; }
    bool GetLeftMotorFaderHardwareConfiguration(int index) const;
    bool GetRightMotorFaderHardwareConfiguration(int index) const;
    const cSurfaceHardwareDiscoveryBase& GetSurfaceHardware() const { return *mSurfaceHardware; }

protected:
    void RunAction(int action, cJVNetMessage& message) override;
    void FirmwareAccepted() override;
    void CreateAssignments();
    void SurfaceIEQCreateAssignemnts();

private:
    bool StoreBoardVersion(const cJVNetMessage& message, char* destination);
    bool StoreConfiguration(const cJVNetMessage& message, bool* destination, int count, const char* what);
    bool SendCommand(UWORD method, const UBYTE* data, UWORD length);

    std::atomic<eSurfaceApplicationState> mReportedState{SAS_INITIALISING};
    std::atomic<eSurfaceConnectionFailedSubTypes> mReportedFailedSubType{SCFST_INVALID_STATE};
    std::atomic<UBYTE> mPAFLNumber{0};
    std::atomic<bool> mSurfaceLock{false};
    std::atomic<bool> mStageBoxHostKnown{false};

    // Guards the host names and their local flags.
    mutable std::mutex mHostNameLock;
    char mStageBoxHostName[kHostNameLength + 1];
    bool mStageBoxLocal = false;
    char mTargetStageBoxHostName[kHostNameLength + 1] = "";
    bool mTargetLocal = false;

    char mProcessingBoardVersion[kBoardVersionLength + 1] = "";
    char mLeftMotorFaderBoardVersion[kBoardVersionLength + 1] = "";
    char mRightMotorFaderBoardVersion[kBoardVersionLength + 1] = "";
    bool mProcessingBoardConfiguration = false;
    bool mLeftMotorFaderConfiguration[2] = {};
    bool mRightMotorFaderConfiguration[2] = {};
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mSurfaceHardware;
};
