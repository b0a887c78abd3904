// The manager's handshake with its unit and the firmware update that may interrupt it.
#include "Common/SoftControls/IPCtlrManagerBase.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

#include <QFile>

#include <cstring>

using namespace nIPCtlrMessages;

namespace
{
struct sFirmwareFiles
{
    ULONG mUnitType;
    QString (*mImagePath)();
    QString (*mVersionPath)();
};
const sFirmwareFiles kFirmwareFiles[] = {
    {3, &cFileLocations::CY6FirmwarePath, &cFileLocations::CY6FirmwareVersionPath},
    {4, &cFileLocations::CY8FirmwarePath, &cFileLocations::CY8FirmwareVersionPath},
    {6, &cFileLocations::CY1FirmwarePath, &cFileLocations::CY1FirmwareVersionPath},
    {8, &cFileLocations::CYG8FirmwarePath, &cFileLocations::CYG8FirmwareVersionPath},
};

const sFirmwareFiles* FirmwareFilesOf(ULONG unitType)
{
    for (const sFirmwareFiles& files : kFirmwareFiles)
    {
        if (files.mUnitType == unitType)
        {
            return &files;
        }
    }
    return nullptr;
}

bool IsOlderUnitType(ULONG unitType)
{
    for (const sUnitTypes& types : kUnitTypes)
    {
        if (types.mOlderUnit == unitType)
        {
            return true;
        }
    }
    return false;
}

// Before the event logger exists the text still reaches the traces.
void ReportEvent(const char* text, bool explicitError)
{
    const cEventLoggerInterface::cUse logger;
    if (!logger)
    {
        DEBUG_ERR_TRACE("%s", text);
        return;
    }
    if (explicitError)
    {
        logger->EventLoggerReportExplicitErrorEvent(text);
    }
    else
    {
        logger->EventLoggerReportEvent(text);
    }
}

constexpr const char* kFirmwareVersionBypass = "V9.99";
} // namespace

bool cIPCtlrManagerBase::IsFromUnit(const cJVNetMessage& message) const
{
    return mUnitConnectionId != kNoConnection && message.mConnectionId == mUnitConnectionId &&
           message.mSource == mIdentityHandle;
}

void cIPCtlrManagerBase::ProcessEvent(eEventType event, const cJVNetMessage& message)
{
    if (mHandshakeState >= NUMBER_OF_HANDSHAKE_STATES || event >= NUMBER_OF_EVENTS)
    {
        DEBUG_ERR_TRACE("%s: handshake state %lu, event %d", GetName(), (unsigned long)mHandshakeState, int(event));
        return;
    }
    // A reply counts only from where it is awaited: a registry while a lookup is out (this one's,
    // or the unit's through its connection), the unit's identity object after that. Anything else
    // could walk the handshake for the unit.
    if (mHandshakeState == HS_WAIT_IDENTITY ? !mLookupPending || message.mSource != kRegistryHandle
                                            : !IsFromUnit(message))
    {
        DEBUG_ERR_TRACE("%s: reply %d from %d/%d in handshake state %lu is not the unit's; dropped", GetName(),
                        message.mMethod, message.mConnectionId, message.mSource, (unsigned long)mHandshakeState);
        return;
    }
    if (mHandshakeState == HS_WAIT_IDENTITY)
    {
        mLookupPending = false;
    }
    const sTransition& transition = kTransitions[mHandshakeState][event];
    mHandshakeState = transition.mNextState;
    RunAction(transition.mAction, message);
}

void cIPCtlrManagerBase::RunAction(UBYTE action, const cJVNetMessage& message)
{
    switch (action)
    {
    case ACTION_NONE:
    case ACTION_NONE_2:
    case ACTION_NONE_5:
    case ACTION_NONE_7:
        return;
    case ACTION_NONE_9:
    case ACTION_NONE_11:
        // The unit already shows as connected, where the retry cycle no longer runs: left here, it
        // would stay connected and never linked. It starts over, as after a short network record.
        DEBUG_ERR_TRACE("%s: the unit refused request %X; tried again", GetName(),
                        action == ACTION_NONE_9 ? M_UNIT_NAME_REQUEST : M_NETWORK_SETTINGS_REQUEST);
        InitialiseValues();
        return;
    case ACTION_ERROR:
        DEBUG_ERR_TRACE("ACTION_ERROR");
        return;
    case ACTION_STORE_ID:
        StoreId(message);
        return;
    case ACTION_LOOKUP_FAILED:
        SetAndInformIPConnectionState(IP_NOT_CONNECTED);
        return;
    case ACTION_STORE_UNIT_TYPE:
        StoreUnitType(message);
        return;
    case ACTION_STORE_VERSION:
        StoreVersion(message);
        return;
    case ACTION_STORE_UNIT_NAME:
        StoreUnitName(message);
        return;
    case ACTION_STORE_NETWORK_SETTINGS:
        StoreNetworkSettings(message);
        return;
    case ACTION_SEND_FIRMWARE_DATA:
        SendFirmwareData();
        return;
    case ACTION_FIRMWARE_FAILED:
        FirmwareTransferFailed();
        return;
    default:
        DEBUG_ERR_TRACE("Unhandled eActionType - , %d", int(action));
        return;
    }
}

void cIPCtlrManagerBase::StoreId(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        // The retry's next lookup starts over.
        DEBUG_ERR_TRACE("%s: lookup answer of %d bytes has no handle", GetName(), message.GetLength());
        mHandshakeState = HS_WAIT_IDENTITY;
        SetAndInformIPConnectionState(IP_NOT_CONNECTED);
        return;
    }
    mUnitConnectionId = message.mConnectionId;
    mIdentityHandle = message.GetDataBufferUWORD(0);
    FindUnitType();
}

void cIPCtlrManagerBase::FindUnitType()
{
    SendToUnit(M_UNIT_TYPE_REQUEST);
}

void cIPCtlrManagerBase::StoreUnitType(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: unit type reply without data", GetName());
        return;
    }
    mUnitType = message.GetDataBufferUBYTE(0);
    if (!AcceptsUnitType(mManagerType, mUnitType))
    {
        SetAndInformErrorState(true);
    }
    if (mErrorState)
    {
        ReportInvalidUnit();
        return;
    }
    FindVersion();
}

void cIPCtlrManagerBase::ReportInvalidUnit()
{
    const QByteArray text =
        QStringLiteral("Invalid IP Controller: MT: %1, UT: %2").arg(int(mManagerType)).arg(mUnitType).toLatin1();
    ReportEvent(text.constData(), true);
}

void cIPCtlrManagerBase::FindVersion()
{
    SendToUnit(M_FIRMWARE_VERSION_REQUEST);
}

void cIPCtlrManagerBase::StoreVersion(const cJVNetMessage& message)
{
    const QByteArray version = ReadText(message, 0, kMaximumVersionLength);
    memcpy(mFirmwareVersion, version.constData(), size_t(version.size()));
    mFirmwareVersion[version.size()] = '\0';

    if (!IsOlderUnitType(mUnitType))
    {
        if (FirmwareFilesOf(mUnitType) == nullptr)
        {
            DEBUG_ERR_TRACE("Invalid unit type (%d) for checking firmware version", int(mUnitType));
            return;
        }
        if (strncmp(mFirmwareVersion, kFirmwareVersionBypass, strlen(kFirmwareVersionBypass)) != 0)
        {
            StartFirmwareCheck();
            return;
        }
    }
    SetAndInformIPConnectionState(IP_CONNECTED);
    FindUnitName();
}

void cIPCtlrManagerBase::StartFirmwareCheck()
{
    // The files are read on a file worker, never in this delivery under the message-poll lock: an
    // image is up to 16 MB. The handshake goes on when the worker's note comes.
    const sFirmwareFiles* const files = FirmwareFilesOf(mUnitType);
    auto check = std::make_shared<sFirmwareCheck>();
    check->mVersionPath = files->mVersionPath();
    check->mImagePath = files->mImagePath();
    check->mRunning = QString::fromLatin1(mFirmwareVersion);
    check->mAttempt = mAttempt;
    mFirmwareCheck = check;
    const UWORD handle = GetHandle();
    mFileWork.Post([check, handle] {
        ReadFirmwareFiles(*check);
        cJVNetFileWorker::PostWorkDoneNote(handle);
    });
}

void cIPCtlrManagerBase::ReadFirmwareFiles(sFirmwareCheck& check)
{
    // Read first, handed over under the lock after: no lock is held while a file is read.
    bool versionOpened = false;
    QString carried;
    QByteArray image;
    bool imageRead = false;
    QFile version(check.mVersionPath);
    if (version.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        versionOpened = true;
        // A version text is a few bytes; more is not a version file.
        carried = VersionFromFileBytes(version.read(256));
        QFile file(check.mImagePath);
        if (carried != check.mRunning && file.open(QIODevice::ReadOnly) && file.size() <= kMaximumFirmwareLength)
        {
            // Read whole once, so that each block is sent without touching the disk.
            image = file.readAll();
            imageRead = image.size() == file.size();
        }
    }
    std::lock_guard<std::mutex> lock(check.mLock);
    check.mDone = true;
    check.mVersionOpened = versionOpened;
    check.mCarried = carried;
    check.mImage = std::move(image);
    check.mImageRead = imageRead;
}

void cIPCtlrManagerBase::FirmwareCheckDone()
{
    const std::shared_ptr<sFirmwareCheck> check = std::move(mFirmwareCheck);
    if (!check)
    {
        return;
    }
    bool done = false;
    bool versionOpened = false;
    QString carried;
    QByteArray image;
    bool imageRead = false;
    {
        std::lock_guard<std::mutex> lock(check->mLock);
        done = check->mDone;
        versionOpened = check->mVersionOpened;
        carried = check->mCarried;
        image = std::move(check->mImage);
        imageRead = check->mImageRead;
    }
    // One for an attempt that has since been given up, or not yet read, is dropped.
    if (!done || check->mAttempt != mAttempt || mHandshakeState != HS_WAIT_UNIT_NAME)
    {
        return;
    }
    if (!versionOpened)
    {
        DEBUG_ERR_TRACE("Could not open Firmware Version file %s. Update will not complete.",
                        check->mVersionPath.toLocal8Bit().constData());
    }
    if (!versionOpened || carried == check->mRunning)
    {
        SetAndInformIPConnectionState(IP_CONNECTED);
        FindUnitName();
        return;
    }
    const QByteArray text = "Updating IP Controller Firmware to - " + carried.toLatin1();
    ReportEvent(text.constData(), false);
    if (!imageRead)
    {
        DEBUG_ERR_TRACE("Could not open Firmware Binary file. Connection will not be completed.");
        return;
    }
    mFirmwareImage = std::move(image);
    mFirmwareOpen = true;
    mFirmwareLength = ULONG(mFirmwareImage.size());
    mFirmwareSent = 0;
    SetAndInformIPConnectionState(IP_UPDATING_FIRMWARE);
    SendFirmwareHeader();
    mHandshakeState = HS_WAIT_FIRMWARE_ACK;
}

void cIPCtlrManagerBase::FindUnitName()
{
    SendToUnit(M_UNIT_NAME_REQUEST);
}

void cIPCtlrManagerBase::StoreUnitName(const cJVNetMessage& message)
{
    SetAndInformUnitName(ReadText(message, 0, kMaximumNameLength).constData());
    FindNetworkSettings();
}

void cIPCtlrManagerBase::FindNetworkSettings()
{
    SendToUnit(M_NETWORK_SETTINGS_REQUEST);
}

void cIPCtlrManagerBase::StoreNetworkSettings(const cJVNetMessage& message)
{
    sIPNetworkSettings settings;
    if (!sIPNetworkSettings::Read(message, 0, settings))
    {
        // Not complete without the record: the retry cycle starts over with the unit.
        DEBUG_ERR_TRACE("%s: network settings reply of %d bytes refused", GetName(), message.GetLength());
        InitialiseValues();
        return;
    }
    SetAndInformNetworkSettings(settings);
    CreateAssignments();
}

// ---------------------------------------------------------------- firmware

void cIPCtlrManagerBase::SendFirmwareHeader()
{
    ULONG checksum = 0;
    for (const char byte : mFirmwareImage)
    {
        checksum += ULONG(UBYTE(byte));
    }
    UBYTE header[8];
    for (int i = 0; i < 4; ++i)
    {
        header[i] = UBYTE(checksum >> (24 - 8 * i));
        header[4 + i] = UBYTE(mFirmwareLength >> (24 - 8 * i));
    }
    SendToUnit(M_FIRMWARE_HEADER, header, sizeof(header));
}

void cIPCtlrManagerBase::SendFirmwareData()
{
    if (!mFirmwareOpen)
    {
        DEBUG_ERR_TRACE("%s: firmware acknowledge with no image open", GetName());
        return;
    }
    if (mFirmwareSent >= mFirmwareLength)
    {
        CloseFirmware();
        // The unit restarts with its new firmware by itself; the retry finds it again.
        Disconnect();
        return;
    }
    const ULONG length = std::min<ULONG>(kFirmwareBlockLength, mFirmwareLength - mFirmwareSent);
    SendToUnit(M_FIRMWARE_BLOCK, reinterpret_cast<const UBYTE*>(mFirmwareImage.constData()) + mFirmwareSent,
               UWORD(length));
    mFirmwareSent += length;
}

void cIPCtlrManagerBase::CloseFirmware()
{
    mFirmwareImage.clear();
    mFirmwareOpen = false;
    mFirmwareLength = 0;
    mFirmwareSent = 0;
}

void cIPCtlrManagerBase::FirmwareTransferFailed()
{
    DEBUG_ERR_TRACE("ACTION_ERROR");
    const QByteArray text = QStringLiteral("IP Controller firmware update failed: MT: %1, index %2")
                                .arg(int(mManagerType))
                                .arg(mManagerIndex)
                                .toLatin1();
    ReportEvent(text.constData(), true);
    CloseFirmware();
    InitialiseValues();
}
