#pragma once

// The mixer's representative of one remote IP controller or GPIO unit: keeps
// the unit's target host name across restarts, finds the unit's "IP Controller
// Identity" object, walks a fixed handshake with it (type, firmware version,
// name, network settings), brings its firmware up to date and publishes the
// connection state, error state, name and network settings as parameters 0-4.
// A manager that does not link to the device is a passive mirror of those
// parameters. Every operation runs on the syscall thread (messages, ticks,
// connection loss); the holder owns it and creates and deletes it under the
// message-poll lock. No lock of its own; the firmware files are read on its
// file worker, whose results come back under their own small lock. A
// reachability test's thread is never waited for under the poll lock: the test
// is deleted once the lock is let go.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class cNonVolatileStorageManager;
class cTestDottedIPAddress;

enum eIPControllerManagerType : UBYTE
{
    CY6_CONTROLLER = 0,
    CY8_CONTROLLER = 1,
    CY1_CONTROLLER = 2,
    GPIO_UNIT = 3,
    NUMBER_OF_MANAGER_TYPES = 4,
};

enum eIPConnectionState : ULONG
{
    IP_NOT_CONNECTED = 0,
    IP_CONNECTING = 1,
    IP_UPDATING_FIRMWARE = 2,
    IP_CONNECTED = 3,
};

// The unit's network settings as its 14-byte big-endian record.
struct sIPNetworkSettings
{
    static constexpr UWORD kLength = 14;
    static constexpr UWORD kOffsetDHCP = 0;
    static constexpr UWORD kOffsetAddress = 1;
    static constexpr UWORD kOffsetMask = 5;
    static constexpr UWORD kOffsetGateway = 9;
    static constexpr UWORD kOffsetHTTP = 13;

    bool mDHCP = false;
    ULONG mAddress = 0;
    ULONG mMask = 0;
    ULONG mGateway = 0;
    bool mHTTP = false;

    // False, settings untouched, when fewer than kLength bytes remain from offset.
    static bool Read(const cJVNetMessage& message, UWORD offset, sIPNetworkSettings& settings);
    // Sets the message's length to offset + kLength.
    void Write(cJVNetMessage& message, UWORD offset) const;
    bool operator==(const sIPNetworkSettings& other) const;
};

namespace nIPCtlrMessages
{
constexpr size_t kMaximumNameLength = 16;
constexpr size_t kMaximumVersionLength = 6;

// The NUL-terminated text at offset, read within the message's data only and cut to
// maximumLength characters; empty when offset is at or past the end.
QByteArray ReadText(const cJVNetMessage& message, UWORD offset, size_t maximumLength);
// A host name of exactly three dots that parses as an IPv4 address.
bool IsStringADottedIPAddress(const char* text);
// The address in its dotted form, most significant byte first.
QByteArray DottedAddress(ULONG address);
// The unit types each manager type takes: an older unit whose firmware is left alone, and the
// current one, whose firmware is kept up to date.
struct sUnitTypes
{
    ULONG mOlderUnit;
    ULONG mFirmwareUnit;
};
constexpr sUnitTypes kUnitTypes[NUMBER_OF_MANAGER_TYPES] = {{1, 3}, {2, 4}, {5, 6}, {7, 8}};
bool AcceptsUnitType(ULONG managerType, ULONG unitType);
// The version text a file holds: its bytes up to the first NUL as Latin-1, trimmed, inner white
// space runs made one space.
QString VersionFromFileBytes(const QByteArray& bytes);
} // namespace nIPCtlrMessages

class cIPCtlrManagerBase : public cNetObject
{
public:
    // Parameters 0 to 4 of every manager.
    static constexpr UWORD M_TARGET_HOST_NAME = PARAMETER_BASE + 0;
    static constexpr UWORD M_IP_CONNECTION_STATE = PARAMETER_BASE + 1;
    static constexpr UWORD M_ERROR_STATE = PARAMETER_BASE + 2;
    static constexpr UWORD M_UNIT_NAME = PARAMETER_BASE + 3;
    static constexpr UWORD M_NETWORK_SETTINGS = PARAMETER_BASE + 4;
    static constexpr UWORD kNumberOfBaseParameters = 5;

    // Requests to the unit's identity object.
    static constexpr UWORD M_UNIT_TYPE_REQUEST = 0x1000;
    static constexpr UWORD M_FIRMWARE_VERSION_REQUEST = 0x1001;
    static constexpr UWORD M_FIRMWARE_HEADER = 0x1002;
    static constexpr UWORD M_FIRMWARE_BLOCK = 0x1003;
    static constexpr UWORD M_UNIT_NAME_REQUEST = 0x1004;
    static constexpr UWORD M_SET_UNIT_NAME = 0x1005;
    static constexpr UWORD M_NETWORK_SETTINGS_REQUEST = 0x1006;
    static constexpr UWORD M_SET_NETWORK_SETTINGS = 0x1007;
    static constexpr UWORD M_RESTART = 0x1008;

    static constexpr const char* kIdentityName = "IP Controller Identity";
    static constexpr UWORD kStartSentinel = 14125;
    static constexpr UWORD kEndSentinel = 29735;
    static constexpr SWORD kWaitTicks = 200;
    static constexpr SWORD kSettleTicks = 50;
    static constexpr ULONG kFirmwareBlockLength = 512;
    // Larger images are refused rather than held in memory: no unit takes anything near it.
    static constexpr qint64 kMaximumFirmwareLength = 16 * 1024 * 1024;

    enum eHandshakeState : ULONG
    {
        HS_WAIT_IDENTITY = 0,
        HS_WAIT_UNIT_TYPE = 1,
        HS_WAIT_VERSION = 2,
        HS_WAIT_UNIT_NAME = 3,
        HS_WAIT_NETWORK_SETTINGS = 4,
        HS_COMPLETE = 5,
        HS_WAIT_FIRMWARE_ACK = 6,
        NUMBER_OF_HANDSHAKE_STATES = 7,
    };
    enum eEventType : UBYTE
    {
        EVENT_REPLY = 0,
        EVENT_FAILURE = 1,
        NUMBER_OF_EVENTS = 2,
    };
    enum eActionType : UBYTE
    {
        ACTION_NONE = 0,
        ACTION_ERROR = 1,
        ACTION_NONE_2 = 2,
        ACTION_STORE_ID = 3,
        ACTION_LOOKUP_FAILED = 4,
        ACTION_NONE_5 = 5,
        ACTION_STORE_UNIT_TYPE = 6,
        ACTION_NONE_7 = 7,
        ACTION_STORE_VERSION = 8,
        ACTION_NONE_9 = 9,
        ACTION_STORE_UNIT_NAME = 10,
        ACTION_NONE_11 = 11,
        ACTION_STORE_NETWORK_SETTINGS = 12,
        ACTION_SEND_FIRMWARE_DATA = 13,
        ACTION_FIRMWARE_FAILED = 14,
        NUMBER_OF_ACTIONS = 15,
    };

    cIPCtlrManagerBase(const char* name, eIPControllerManagerType managerType, UWORD index, bool inhibit,
                       cNonVolatileStorageManager& storage, UWORD numberOfParameters);
    ~cIPCtlrManagerBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // Called once the handshake has completed; the subclasses link the unit's controls.
    virtual void CreateAssignments() {}

    void LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage);

    void SetTargetHostName(const char* name);
    void Disconnect();
    void SetInhibitConnection(bool inhibit);
    void SetLocalDeviceLinking(bool link);
    void SetUnitName(const char* name);
    void SetNetworkSettings(bool dhcp, ULONG address, ULONG mask, ULONG gateway, bool http);
    void SetAndInformUnitName(const char* name);
    void SetAndInformNetworkSettings(const sIPNetworkSettings& settings);
    void SetAndInformIPConnectionState(eIPConnectionState state);
    void SetAndInformErrorState(bool error);
    void InitialiseValues();
    // The connection retry; true while it keeps the tick busy.
    bool ActionTickBase();
    void RestartUnit();

    eIPControllerManagerType GetManagerType() const { return mManagerType; }
    UWORD GetManagerIndex() const { return mManagerIndex; }
    const char* GetTargetHostName() const { return mHostName->mText; }
    eIPConnectionState GetIPConnectionState() const { return mIPConnectionState; }
    bool GetErrorState() const { return mErrorState; }
    const char* GetUnitName() const { return mUnitName; }
    const char* GetFirmwareVersion() const { return mFirmwareVersion; }
    const sIPNetworkSettings& GetNetworkSettings() const { return mNetworkSettings; }
    ULONG GetUnitType() const { return mUnitType; }
    ULONG GetHandshakeState() const { return mHandshakeState; }
    UWORD GetUnitConnectionId() const { return mUnitConnectionId; }
    UWORD GetIdentityHandle() const { return mIdentityHandle; }
    bool GetLocalDeviceLinking() const { return mLocalDeviceLinking; }
    bool GetInhibitConnection() const { return mInhibitConnection; }
    // The retry's progress: an attempt was made and the cycle has not yet settled; a reachability
    // test of a dotted address is running.
    bool GetAttemptMade() const { return mAttemptMade; }
    bool IsTestingReachability() const;
    // The reachability test made for the current attempt, or null.
    const QObject* GetReachabilityTester() const;
    // Runs on the file worker before each of its jobs, with no lock held: a test's stand-in for a
    // slow disk, which may wait there. Null for none.
    void SetBeforeEachFileJob(std::function<void()> hook) { mFileWork.SetBeforeEachJob(std::move(hook)); }
    bool IsStatusChanged() const { return mStatusChanged; }
    void ClearStatusChanged() { mStatusChanged = false; }

protected:
    // The unit's identity object's request, to the stored connection and handle.
    void SendToUnit(UWORD method, const UBYTE* data = nullptr, UWORD length = 0);
    void InformText(UWORD method, const char* text);
    void InformNetworkSettings();

private:
    struct sHostName
    {
        char mText[nIPCtlrMessages::kMaximumNameLength + 1];
    };
    struct sTransition
    {
        UBYTE mNextState;
        UBYTE mAction;
    };
    static const sTransition kTransitions[NUMBER_OF_HANDSHAKE_STATES][NUMBER_OF_EVENTS];

    void ProcessEvent(eEventType event, const cJVNetMessage& message);
    void RunAction(UBYTE action, const cJVNetMessage& message);
    bool IsFromUnit(const cJVNetMessage& message) const;
    void HandleParameterMessage(cJVNetMessage& message);
    void OnHostName(cJVNetMessage& message);
    void OnMirroredState(cJVNetMessage& message);
    void OnUnitName(cJVNetMessage& message);
    void OnNetworkSettings(cJVNetMessage& message);
    void StoreHostName(const QByteArray& name);

    void StoreId(const cJVNetMessage& message);
    void FindUnitType();
    void StoreUnitType(const cJVNetMessage& message);
    void FindVersion();
    void StoreVersion(const cJVNetMessage& message);
    // The version file, and the image when the unit runs another version, read on the file worker
    // for the attempt that asked; mLock guards the fields the reader fills.
    struct sFirmwareCheck
    {
        QString mVersionPath;
        QString mImagePath;
        QString mRunning;
        ULONG mAttempt = 0;
        std::mutex mLock;
        bool mDone = false;
        bool mVersionOpened = true;
        QString mCarried;
        QByteArray mImage;
        bool mImageRead = false;
    };
    void StartFirmwareCheck();
    // File worker: no lock of the message system held.
    static void ReadFirmwareFiles(sFirmwareCheck& check);
    // On the worker's note: connects, or starts the update when the unit runs another version.
    void FirmwareCheckDone();
    void FindUnitName();
    void StoreUnitName(const cJVNetMessage& message);
    void FindNetworkSettings();
    void StoreNetworkSettings(const cJVNetMessage& message);
    void SendFirmwareHeader();
    void SendFirmwareData();
    void CloseFirmware();
    void FirmwareTransferFailed();
    void AttemptToConnectToUnit();
    void ConnectToUnit();
    void DeleteTester();
    void ReportInvalidUnit();

    eIPControllerManagerType mManagerType;
    UWORD mManagerIndex;
    cGuardedStorageBlock<sHostName> mHostName;
    UWORD mUnitConnectionId = kNoConnection;
    UWORD mIdentityHandle = kNoHandle;
    eIPConnectionState mIPConnectionState = IP_NOT_CONNECTED;
    SWORD mWaitCounter = kWaitTicks;
    SWORD mSettleCounter = kSettleTicks;
    bool mAttemptMade = false;
    // A lookup is out: only then does the handshake take a reply in its first state.
    bool mLookupPending = false;
    char mFirmwareVersion[nIPCtlrMessages::kMaximumVersionLength + 1] = {};
    char mUnitName[nIPCtlrMessages::kMaximumNameLength + 1] = {};
    std::unique_ptr<cTestDottedIPAddress> mTester;
    bool mErrorState = false;
    sIPNetworkSettings mNetworkSettings;
    ULONG mUnitType = 0;
    // The image being sent, read whole when the update starts; empty outside an update.
    QByteArray mFirmwareImage;
    bool mFirmwareOpen = false;
    ULONG mFirmwareLength = 0;
    ULONG mFirmwareSent = 0;
    ULONG mHandshakeState = HS_WAIT_IDENTITY;
    bool mStatusChanged = false;
    bool mInhibitConnection;
    bool mLocalDeviceLinking = true;
    // Counts the attempts, so that a firmware check for one given up is dropped.
    ULONG mAttempt = 0;
    std::shared_ptr<sFirmwareCheck> mFirmwareCheck;
    cJVNetFileWorker mFileWork;
};
