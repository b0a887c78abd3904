/*
 * Polls a path for existence and reports each change of presence both as a Qt signal and as a
 * message to subscribed network objects. The constructor picks the drive from the settings or the
 * default folder and hands it to SetUSBFileLocations, which starts or stops the poll timer.
 * timerEvent compares what it finds with mUSBPresent and calls NotifyUSBChangedMessage on a
 * difference. UpdateNewObject answers a new subscriber from the same flag, which is atomic because
 * that answer comes from another thread.
 */
#include "JVNet/QT/USBHotPlugFileManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QSettings>
#include <QTimerEvent>
#include <QUrl>

namespace
{
constexpr UWORD kNumberOfParameters = 1;
constexpr const char* kManagerName = "USB Hotplug File Manager";
} // namespace

cUSBHotPlugFileManager::cUSBHotPlugFileManager(const QString& defaultDriveFolder, QObject* parent)
    : QObject(parent), cNetObject(kManagerName, kNumberOfParameters)
{
    // A valid URL that is not a local file gives an empty path, which means no drive; the default
    // folder is not tried then.
    const QUrl url = QSettings().value(kUSBDriveSettingsKey).toUrl();
    if (url.isValid())
    {
        SetUSBFileLocations(url.toLocalFile(), url.toLocalFile());
        return;
    }
    // A folder that cannot be made is watched all the same, so it is reported once it appears.
    if (!defaultDriveFolder.isEmpty() && !QDir(defaultDriveFolder).exists() && !QDir().mkpath(defaultDriveFolder))
    {
        DEBUG_ERR_TRACE("Could not create the USB drive folder %s", qUtf8Printable(defaultDriveFolder));
    }
    SetUSBFileLocations(defaultDriveFolder, defaultDriveFolder);
}

cUSBHotPlugFileManager::~cUSBHotPlugFileManager()
{
    if (mPollTimer != 0)
    {
        killTimer(mPollTimer);
        mPollTimer = 0;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUSBHotPlugFileManager::SetUSBFileLocations(QString watchedPath, QString folder)
{
    if (!watchedPath.isEmpty() && !folder.isEmpty())
    {
        if (!folder.endsWith(QDir::separator()))
        {
            folder += QDir::separator();
        }
        // Folder and watched path are set before the notification below, so a directly connected
        // slot that calls GetUSBFolder gets the new folder.
        mUSBFolder = folder;
        mWatchedFile.setFileName(watchedPath);
        // Subscribers that saw the old drive present must not keep believing it when the new one is
        // missing; the next poll reports the new drive.
        if (mUSBPresent.exchange(false))
        {
            NotifyUSBChangedMessage();
        }
        if (mPollTimer == 0)
        {
            mPollTimer = startTimer(kPollPeriodMs, Qt::CoarseTimer);
        }
        return;
    }
    // One empty argument is enough to get here. The notification goes out even if the drive was
    // already absent.
    mUSBFolder.clear();
    if (mPollTimer != 0)
    {
        killTimer(mPollTimer);
        mPollTimer = 0;
    }
    mUSBPresent.store(false);
    NotifyUSBChangedMessage();
}

void cUSBHotPlugFileManager::DisconnectUSB()
{
    SetUSBFileLocations(QString(), QString());
}

void cUSBHotPlugFileManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mPollTimer || mPollTimer == 0)
    {
        QObject::timerEvent(event);
        return;
    }
    const bool present = mWatchedFile.exists();
    if (present != mUSBPresent.load())
    {
        // Stored first, because NotifyUSBChangedMessage takes the value it reports from
        // mUSBPresent.
        mUSBPresent.store(present);
        NotifyUSBChangedMessage();
    }
}

void cUSBHotPlugFileManager::NotifyUSBChangedMessage()
{
    const bool present = mUSBPresent.load();
    // Emitted before the lock is taken, so directly connected slots run without this function
    // holding it.
    emit USBHotplugChanged(present);
    // This runs on the GUI thread, so the inform lists are read under the message-poll lock.
    cSyscallMessagesPollLocker pollLock;
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(present), 0);
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = kPresenceMethod;
    InformOtherObjects(message);
}

void cUSBHotPlugFileManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    if (sourceMethod != kPresenceMethod)
    {
        DEBUG_ERR_TRACE("Method undefined at this level");
        return;
    }
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(mUSBPresent.load()), 0);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}
