/*
 * Answers queries about the surface's hardware and carries the touch screen's requests to the
 * application. Construction loads the stage-box host name and the offline mode from their files.
 * After that, messages enter through EntrypointMessage, which replies from stored members, or
 * checks the payload, updates the state, tells the subscribers and calls the application. A new
 * subscriber gets the current value through UpdateNewObject, in the same byte layout as later
 * changes. The application pointer may be null, so each use of it is guarded.
 */
#include "Surface/Core/SurfaceIdentification.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QFile>
#include <QTextStream>

#include <cstring>

namespace
{
// A version text travels as 12 characters and a NUL, however short it is.
constexpr UWORD kBoardVersionReplyLength = cSurfaceIdentification::kBoardVersionLength + 1;

// Clears all 13 bytes first, so a shorter version leaves no tail of the previous one. A null
// version becomes an empty text and a longer one is cut to 12 characters.
void CopyVersion(char* destination, const char* version)
{
    memset(destination, 0, kBoardVersionReplyLength);
    strlcpy(destination, version != nullptr ? version : "", kBoardVersionReplyLength);
}
} // namespace

// ---------------------------------------------------------------- life

cSurfaceIdentification::cSurfaceIdentification(cSurfaceIdentificationApplication* application, eUnitType unitType,
                                               const QString& unitNameFilePath,
                                               const QString& stageBoxHostNameFilePath,
                                               const QString& offlineModeFilePath)
    : cVXBoxIdentificationBase(kName, kNumberOfParameters, unitNameFilePath), mUnitType(unitType),
      mApplication(application), mStageBoxHostNameFilePath(stageBoxHostNameFilePath),
      mOfflineModeFilePath(offlineModeFilePath)
{
    // Loading the offline mode can already queue a write when its file is missing; no before-write
    // hook can be set at that point, so mBeforeWrite is still empty.
    LoadStageBoxHostName();
    LoadOfflineMode();
    InitialiseToDefaultNetworkSettings();
}

void cSurfaceIdentification::LoadStageBoxHostName()
{
    // The local host name goes in first, so it remains the result when the file is missing or
    // cannot be opened.
    strlcpy(mStageBoxHostName, kLocalHostName, sizeof(mStageBoxHostName));
    QFile file(mStageBoxHostNameFilePath);
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", mStageBoxHostNameFilePath.toLocal8Bit().constData());
        return;
    }
    // Only the first line counts. It is cut after conversion to 8-bit text, because the limit is
    // in bytes and the buffer has room for just one NUL more. An empty file gives an empty name,
    // not the local one.
    const QByteArray name = QTextStream(&file).readLine().toLocal8Bit().left(kHostNameLength);
    memset(mStageBoxHostName, 0, sizeof(mStageBoxHostName));
    strlcpy(mStageBoxHostName, name.constData(), sizeof(mStageBoxHostName));
    // Another name is still kept and used; the trace only makes the unusual setting visible.
    if (strcmp(mStageBoxHostName, kLocalHostName) != 0)
    {
        DEBUG_ERR_TRACE("StageBox host name not set to localhost!");
    }
}

void cSurfaceIdentification::LoadOfflineMode()
{
    mOfflineMode = false;
    QByteArray pending;
    // A queued write is newer than what the disk holds, so it is looked at before the file and
    // decides alone.
    if (cJVNetPendingFiles::Pending(mOfflineModeFilePath, &pending) == cJVNetPendingFiles::WRITE_PENDING)
    {
        // Set before a restart and still on its way to the disk.
        mOfflineMode = pending == kOfflineModeOn;
        return;
    }
    QFile file(mOfflineModeFilePath);
    if (!file.exists())
    {
        // The mode is still false here, so the new file holds kOfflineModeOff.
        WriteOfflineModeToFile();
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", mOfflineModeFilePath.toLocal8Bit().constData());
        return;
    }
    // The whole first line must equal kOfflineModeOn; other text or an empty file means offline
    // mode is off.
    mOfflineMode = QTextStream(&file).readLine() == QLatin1String(kOfflineModeOn);
}

void cSurfaceIdentification::WriteOfflineModeToFile()
{
    // Set by message under the poll lock: the disk is left to the file worker, which traces a failure.
    cJVNetPendingFiles::Write(mOfflineModeFilePath, QByteArray(mOfflineMode ? kOfflineModeOn : kOfflineModeOff),
                              kOfflineModeFileMode, mBeforeWrite);
}

// ---------------------------------------------------------------- messages

void cSurfaceIdentification::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case GET_PROCESSING_BOARD_VERSION:
        ReplyText(message, mProcessingBoardVersion);
        break;
    case GET_MOTOR_FADER_LEFT_VERSION:
        ReplyText(message, mMotorFaderLeftVersion);
        break;
    case GET_MOTOR_FADER_RIGHT_VERSION:
        ReplyText(message, mMotorFaderRightVersion);
        break;
    case GET_PROCESSING_BOARD_HW_CONFIG:
        ReplyBooleans(message, &mProcessingBoardHWConfig, 1);
        break;
    case GET_MOTOR_FADER_LEFT_HW_CONFIG:
        ReplyBooleans(message, mMotorFaderLeftHWConfig, 2);
        break;
    case GET_MOTOR_FADER_RIGHT_HW_CONFIG:
        ReplyBooleans(message, mMotorFaderRightHWConfig, 2);
        break;
    case START_SAFE_SHUTDOWN:
        // The flag byte is read only after the length check has passed; otherwise the request has
        // no effect.
        if (CheckPayloadLength(message, 1))
        {
            StartSafeShutdown(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        }
        break;
    case STAGEBOX_HOST_NAME_PARAMETER:
        SetStageBoxHostName(message);
        break;
    case STAGEBOX_CONNECTION_CANCEL_PARAMETER:
        if (mApplication == nullptr)
        {
            DEBUG_ERR_TRACE("No application to cancel the stage box connection");
            break;
        }
        mApplication->StageboxConnectionCancelRequested();
        break;
    case SURFACE_LOCK_PARAMETER:
        SetSurfaceLock(message);
        break;
    default:
        cVXBoxIdentificationBase::EntrypointMessage(message);
        break;
    }
}

void cSurfaceIdentification::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case SURFACE_LOCK_PARAMETER:
    {
        const UBYTE lock = BoolToUBYTE(mSurfaceLock);
        SendToNewSubscriber(connectionId, handle, destinationMethod, &lock, 1);
        break;
    }
    case STAGEBOX_HOST_NAME_PARAMETER:
    {
        // The shut-down flag goes out as 0, so subscribing never looks like a shut-down request.
        // With the name "desk" in offline mode the bytes are 0, 1, the four letters from offset 2,
        // then NULs up to 36.
        UBYTE data[kHostNameParameterLength] = {};
        data[0] = BoolToUBYTE(false);
        data[1] = BoolToUBYTE(mOfflineMode);
        memcpy(data + kHostNameParameterNameOffset, mStageBoxHostName, strlen(mStageBoxHostName));
        SendToNewSubscriber(connectionId, handle, destinationMethod, data, kHostNameParameterLength);
        break;
    }
    case APPLICATION_STATE_PARAMETER:
    {
        // State first, then sub-type: the same order ApplicationStateChanged sends, so a
        // subscriber can decode both alike.
        const UBYTE state[2] = {mApplicationState, mConnectionFailedSubType};
        SendToNewSubscriber(connectionId, handle, destinationMethod, state, 2);
        break;
    }
    default:
        cVXBoxIdentificationBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}

void cSurfaceIdentification::GetBoxType(const cJVNetMessage& request)
{
    ReplyBoxType(request, mUnitType);
}

void cSurfaceIdentification::SetNetworkSettingsFromMessage(const cJVNetMessage&)
{
}

void cSurfaceIdentification::GetNetworkSettings(const cJVNetMessage& request)
{
    ReplyNetworkSettings(request, mNetworkSettings, true);
}

// Takes the name and offline mode together, and optionally a shut-down. The minimum payload is the
// two flags; the name follows them and may be shorter than its field.
void cSurfaceIdentification::SetStageBoxHostName(const cJVNetMessage& message)
{
    if (!CheckPayloadLength(message, kHostNameParameterNameOffset))
    {
        return;
    }
    const bool shutDown = UBYTEToBool(message.GetDataBufferUBYTE(0));
    const bool offline = UBYTEToBool(message.GetDataBufferUBYTE(1));
    // Cleared before copying so that no characters of a longer earlier name remain.
    memset(mStageBoxHostName, 0, sizeof(mStageBoxHostName));
    CopyBoundedText(message, kHostNameParameterNameOffset, mStageBoxHostName, sizeof(mStageBoxHostName));
    mOfflineMode = offline;
    // The new mode is queued for writing before any shut-down is requested below, so a restart can
    // find it. Only the mode is stored on disk; the name lives in memory until the host-name file
    // is read again.
    WriteOfflineModeToFile();
    InformOtherObjects(message);
    if (shutDown)
    {
        if (mApplication == nullptr)
        {
            DEBUG_ERR_TRACE("No application to shut down");
            return;
        }
        mApplication->ShutDownRequested(true);
    }
}

void cSurfaceIdentification::SetSurfaceLock(const cJVNetMessage& message)
{
    if (!CheckPayloadLength(message, 1))
    {
        return;
    }
    // The lock is kept and passed to the subscribers even without an application, so
    // GetSurfaceLock and later subscribers agree with the last request.
    mSurfaceLock = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (mApplication != nullptr)
    {
        mApplication->SetSurfaceLock(mSurfaceLock);
    }
    else
    {
        DEBUG_ERR_TRACE("No application to lock the surface");
    }
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- in process

void cSurfaceIdentification::SetProcessingBoardVersion(const char* version)
{
    CopyVersion(mProcessingBoardVersion, version);
}

void cSurfaceIdentification::SetMotorFaderLeftVersion(const char* version)
{
    CopyVersion(mMotorFaderLeftVersion, version);
}

void cSurfaceIdentification::SetMotorFaderRightVersion(const char* version)
{
    CopyVersion(mMotorFaderRightVersion, version);
}

void cSurfaceIdentification::SetMotorFaderLeftHWConfig(bool first, bool second)
{
    mMotorFaderLeftHWConfig[0] = first;
    mMotorFaderLeftHWConfig[1] = second;
}

void cSurfaceIdentification::SetMotorFaderRightHWConfig(bool first, bool second)
{
    mMotorFaderRightHWConfig[0] = first;
    mMotorFaderRightHWConfig[1] = second;
}

// Offline mode only hides the stored name; it is returned again once the mode is off. The
// stored-name pointer refers to the member buffer, so its text changes with the next host-name
// message.
const char* cSurfaceIdentification::GetStageBoxHostName() const
{
    return mOfflineMode ? kLocalHostName : mStageBoxHostName;
}

void cSurfaceIdentification::ApplicationStateChanged(UBYTE state, UBYTE connectionFailedSubType)
{
    // Held across the store and the sending, so code under the same lock cannot see a new state
    // paired with an old sub-type.
    cSyscallMessagesPollLocker pollLock;
    mApplicationState = state;
    mConnectionFailedSubType = connectionFailedSubType;
    const UBYTE data[2] = {state, connectionFailedSubType};
    InformParameter(APPLICATION_STATE_PARAMETER, data, 2);
}

// The flag is handed on unchanged, so a request carrying false reaches the application too.
void cSurfaceIdentification::StartSafeShutdown(bool shutDown)
{
    DEBUG_DIAGNOSTIC_TRACE("Surface Shutdown Requested");
    if (mApplication == nullptr)
    {
        DEBUG_ERR_TRACE("No application to shut down");
        return;
    }
    mApplication->ShutDownRequested(shutDown);
}

void cSurfaceIdentification::InitialiseToDefaultNetworkSettings()
{
    mNetworkSettings.SetDefaults();
}

// The reply has a fixed length of 13 bytes: "1.2.3" goes out as five characters and eight NULs. At
// most 12 characters are copied, which leaves the last byte NUL.
void cSurfaceIdentification::ReplyText(const cJVNetMessage& request, const char* text)
{
    UBYTE data[kBoardVersionReplyLength] = {};
    memcpy(data, text, strnlen(text, kBoardVersionLength));
    Reply(request, data, kBoardVersionReplyLength);
}

// One byte per flag, in array order: a fader pair of true and false gives 1, 0. The buffer holds
// two, so count must not exceed 2; the processing board passes 1.
void cSurfaceIdentification::ReplyBooleans(const cJVNetMessage& request, const bool* values, UWORD count)
{
    UBYTE data[2] = {};
    for (UWORD index = 0; index < count && index < 2; ++index)
    {
        data[index] = BoolToUBYTE(values[index]);
    }
    Reply(request, data, count);
}
