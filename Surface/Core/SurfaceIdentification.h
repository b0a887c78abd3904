#pragma once

// The surface's identification, the net object "Surface Identification":
// what the surface is (box type, board versions and hardware configuration,
// boot status), which stage box it works with and whether that one runs in
// this process (offline mode, kept in a small data file), the surface
// application state it publishes, and the surface lock, shut-down and
// connection-cancel requests of the touch screen, which it hands to the
// application. The surface creates and deletes it under the message-poll
// lock; messages reach it on the syscall thread, ApplicationStateChanged
// comes from the GUI thread and takes that lock. No lock of its own. The
// offline-mode file is written by the process's file worker
// (cJVNetPendingFiles), never under the poll lock; until then an
// identification made again reads the mode it will hold.
#include "Common/Misc/Settings.h"
#include "Common/VXBoxIdentificationBase.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <functional>

// What the surface identification hands to the application above it. The
// application implements it and outlives the identification; called on the
// syscall thread.
class cSurfaceIdentificationApplication
{
public:
    virtual ~cSurfaceIdentificationApplication() = default;

    // The touch screen asked for a safe shut-down.
    virtual void ShutDownRequested(bool shutDown) = 0;
    // The touch screen gave up waiting for the surface's stage box.
    virtual void StageboxConnectionCancelRequested() = 0;
    // For the application's surface (none online), which then ignores its controls while locked.
    virtual void SetSurfaceLock(bool locked) = 0;
};

class cSurfaceIdentification : public cVXBoxIdentificationBase
{
public:
    static constexpr const char* kName = "Surface Identification";
    static constexpr UWORD kNumberOfParameters = 6;

    enum eSurfaceMethod : UWORD
    {
        GET_PROCESSING_BOARD_VERSION = 0x108,
        GET_MOTOR_FADER_LEFT_VERSION = 0x109,
        GET_MOTOR_FADER_RIGHT_VERSION = 0x10A,
        GET_PROCESSING_BOARD_HW_CONFIG = 0x10B,
        GET_MOTOR_FADER_LEFT_HW_CONFIG = 0x10C,
        GET_MOTOR_FADER_RIGHT_HW_CONFIG = 0x10D,
        START_SAFE_SHUTDOWN = 0x10E,
    };
    enum eSurfaceParameter : UWORD
    {
        APPLICATION_STATE_PARAMETER = 0x1002,
        STAGEBOX_HOST_NAME_PARAMETER = 0x1003,
        STAGEBOX_CONNECTION_CANCEL_PARAMETER = 0x1004,
        SURFACE_LOCK_PARAMETER = 0x1005,
    };

    // Boot status before the application has set it: hardware state unknown.
    static constexpr UBYTE kUnknownBootStatus = 13;
    static constexpr int kBoardVersionLength = 12;
    static constexpr int kHostNameLength = nSmallFiles::kHostNameLength;
    static constexpr const char* kLocalHostName = nSmallFiles::kLocalHostName;
    // The stage-box host name parameter: shut-down flag, offline flag, the name NUL-padded.
    static constexpr UWORD kHostNameParameterLength = 36;
    static constexpr int kHostNameParameterNameOffset = 2;
    static constexpr const char* kOfflineModeOn = nSmallFiles::kOfflineModeOn;
    static constexpr const char* kOfflineModeOff = nSmallFiles::kOfflineModeOff;

    // Reads the stage-box host name file (only read, never written) and the
    // offline-mode file, which it writes when missing. The application may be
    // null; its requests are then traced and dropped.
    cSurfaceIdentification(cSurfaceIdentificationApplication* application, eUnitType unitType,
                           const QString& unitNameFilePath, const QString& stageBoxHostNameFilePath,
                           const QString& offlineModeFilePath);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void GetBoxType(const cJVNetMessage& request) override;
    UBYTE GetBootStatus() override { return mBootStatus; }
    // The surface's network settings are fixed; a request to change them does nothing.
    void SetNetworkSettingsFromMessage(const cJVNetMessage& message) override;
    // The 49 bytes with every NUL of the three fields sent as a blank.
    void GetNetworkSettings(const cJVNetMessage& request) override;

    // The surface's hardware, as its constructor found it; each version keeps at most 12 characters.
    void SetBootStatus(UBYTE bootStatus) { mBootStatus = bootStatus; }
    void SetProcessingBoardVersion(const char* version);
    void SetMotorFaderLeftVersion(const char* version);
    void SetMotorFaderRightVersion(const char* version);
    void SetProcessingBoardHWConfig(bool configuration) { mProcessingBoardHWConfig = configuration; }
    void SetMotorFaderLeftHWConfig(bool first, bool second);
    void SetMotorFaderRightHWConfig(bool first, bool second);

    // "127.0.0.1" in offline mode, else the stored name.
    const char* GetStageBoxHostName() const;
    bool GetOfflineMode() const { return mOfflineMode; }
    bool GetSurfaceLock() const { return mSurfaceLock; }
    eUnitType GetUnitType() const { return mUnitType; }
    UBYTE GetApplicationState() const { return mApplicationState; }
    UBYTE GetConnectionFailedSubType() const { return mConnectionFailedSubType; }

    // Any thread: keeps the surface application state and its failed
    // sub-type and tells the subscribers, under the message-poll lock.
    void ApplicationStateChanged(UBYTE state, UBYTE connectionFailedSubType);
    void StartSafeShutdown(bool shutDown);
    void InitialiseToDefaultNetworkSettings();
    // The host-name file is only ever read.
    void WriteStageBoxHostNameToFile() {}
    // Runs on the file worker before each write of the offline-mode file: a test's stand-in for a
    // slow disk.
    void SetBeforeOfflineModeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }

private:
    // As a file made with QFile's default.
    static constexpr unsigned kOfflineModeFileMode = 0666;

    void SetStageBoxHostName(const cJVNetMessage& message);
    void SetSurfaceLock(const cJVNetMessage& message);
    void LoadStageBoxHostName();
    void LoadOfflineMode();
    void WriteOfflineModeToFile();
    void ReplyText(const cJVNetMessage& request, const char* text);
    void ReplyBooleans(const cJVNetMessage& request, const bool* values, UWORD count);

    UBYTE mBootStatus = kUnknownBootStatus;
    eUnitType mUnitType;
    cSurfaceIdentificationApplication* mApplication;
    UBYTE mApplicationState = 0;
    UBYTE mConnectionFailedSubType = 0;
    char mStageBoxHostName[kHostNameLength + 1] = "";
    bool mOfflineMode = false;
    char mProcessingBoardVersion[kBoardVersionLength + 1] = "";
    char mMotorFaderLeftVersion[kBoardVersionLength + 1] = "";
    char mMotorFaderRightVersion[kBoardVersionLength + 1] = "";
    bool mProcessingBoardHWConfig = false;
    bool mMotorFaderLeftHWConfig[2] = {false, false};
    bool mMotorFaderRightHWConfig[2] = {false, false};
    sIdentificationNetworkSettings mNetworkSettings;
    bool mSurfaceLock = false;
    QString mStageBoxHostNameFilePath;
    QString mOfflineModeFilePath;
    std::function<void()> mBeforeWrite;
};
