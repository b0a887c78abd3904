/*
 * Construction reads the version texts, looks up the USB manager once and then runs
 * USBHotplugChanged by hand, so that the key state, the OK flag and the hint text agree from the
 * start. Each later signal of the manager runs the same slot. The setters change one value each
 * and signal only when it really differs. An accepted update leaves an empty request file behind
 * and restarts the application through the manager holder.
 */
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"

#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/UIFirmwareVersions.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/USBHotPlugFileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
constexpr const char* kUSBManagerName = "USB Hotplug File Manager";

// The application's USB hot-plug manager, found by its registered name; null without one.
cUSBHotPlugFileManager* FindUSBManager()
{
    if (gRegistryRouter == nullptr)
    {
        return nullptr;
    }
    // The lock is held through both the lookup and the cast: the returned value is computed before
    // this local is destroyed.
    cSyscallMessagesPollLocker pollLock;
    // An object registered under the name but of another class becomes null in the cast, so
    // callers need a single null test.
    return dynamic_cast<cUSBHotPlugFileManager*>(gRegistryRouter->GetNameTable().Find(kUSBManagerName));
}
} // namespace

cFirmwareFormBackend::cFirmwareFormBackend(const cControlData& controlData, bool isPartOfDisconnectedForm,
                                           QObject* parent)
    : QObject(parent), cControlData(controlData), mFirmwareCompatibility(QString::fromLatin1(kInsertKey)),
      mIsPartOfDisconnectedForm(isPartOfDisconnectedForm)
{
    // The lookup is made once, here. The QPointer turns null when the manager is destroyed, so
    // later null tests stay valid.
    mUSBManager = FindUSBManager();
    if (mUSBManager != nullptr)
    {
        connect(mUSBManager.data(), &cUSBHotPlugFileManager::USBHotplugChanged, this,
                &cFirmwareFormBackend::USBHotplugChanged);
    }
    GetVersions();
    USBHotplugChanged();
}

QString cFirmwareFormBackend::TouchscreenVersion(const QString& programVersion)
{
    QString version = programVersion;
    // "Build. 1234" becomes "1234"; a text without the mark passes unchanged.
    version.remove(QStringLiteral("Build. "), Qt::CaseSensitive);
    return version;
}

void cFirmwareFormBackend::GetVersions()
{
    // The report reads the help and factory version files; the surface's boards stay empty here.
    const cUIFirmwareVersions versions;
    mSurfaceName = QString::fromLatin1(kSurfaceName);
    mTouchscreenFirmware = TouchscreenVersion(versions.mProgramVersion);
    mHelpSet = versions.mHelp;
    mFactoryShows = versions.mFactoryShows;
    mFactoryLibraries = versions.mFactoryLibraries;
    mBootloader = QString::fromLatin1(kNoBootloader);
    mOperatingSystem = versions.mOperatingSystem;
}

void cFirmwareFormBackend::SetFirmwareCompatibility(const QString& text)
{
    if (text != mFirmwareCompatibility)
    {
        mFirmwareCompatibility = text;
        emit FirmwareCompatibilityChanged();
    }
}

void cFirmwareFormBackend::SetUSBKeyPresent(bool present)
{
    if (present != mUSBKeyPresent)
    {
        mUSBKeyPresent = present;
        emit USBKeyPresentChanged();
    }
}

void cFirmwareFormBackend::SetFirmwareOK(bool ok)
{
    if (ok != mFirmwareOK)
    {
        mFirmwareOK = ok;
        emit FirmwareOKChanged();
    }
}

void cFirmwareFormBackend::USBHotplugChanged()
{
    // Written directly and not through the setters, so the signals below go out even when nothing
    // changed.
    mUSBKeyPresent = mUSBManager != nullptr && mUSBManager->IsUSBPresent();
    emit USBKeyPresentChanged();
    if (!mUSBKeyPresent)
    {
        mFirmwareOK = false;
        mFirmwareCompatibility = QString::fromLatin1(kInsertKey);
    }
    else if (mIsPartOfDisconnectedForm)
    {
        mFirmwareOK = true;
        mFirmwareCompatibility = QStringLiteral(" ");
    }
    emit FirmwareOKChanged();
    emit FirmwareCompatibilityChanged();
}

bool cFirmwareFormBackend::buttonUpdateFirmwareAccepted()
{
    const QString path = cFileLocations::FirmwareUpdateRequestFilePath();
    // Opening a file does not create its folder. The result is not looked at here, because a
    // missing folder makes the open below fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile request(path);
    if (!request.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        // A restart without the request would only come back to this page.
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(path));
        emit firmwareRequestFailed(request.errorString());
        return false;
    }
    // Closed before the restart is asked for, so the file no longer depends on this process.
    request.close();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        holder->RestartApplication();
    }
    // True tells that the request is written. Without a holder no restart has been asked for.
    return true;
}
