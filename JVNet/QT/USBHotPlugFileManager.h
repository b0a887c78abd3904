#pragma once

// Watches the folder that stands for the USB drive, once a second, and tells
// every change as the Qt signal USBHotplugChanged and as parameter 0x1000 of
// "USB Hotplug File Manager". Lives on the GUI thread, where its timer and
// signal run; the application creates and deletes it there. New subscribers
// are answered on the syscall thread, which reads the presence without a lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <atomic>

class QTimerEvent;

class cUSBHotPlugFileManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kPresenceMethod = 0x1000;
    static constexpr int kPollPeriodMs = 1000;
    static constexpr const char* kUSBDriveSettingsKey = "Setup/USBDrive";

    // defaultDriveFolder is the editor's stand-by USB folder (cFileLocations::USBDriveDirectory()),
    // used, and made with any missing parents, when the settings name no drive. The key's name is
    // that of nSettings::kUSBDriveKey, which this layer cannot include.
    cUSBHotPlugFileManager(const QString& defaultDriveFolder, QObject* parent);
    ~cUSBHotPlugFileManager() override;

    // GUI thread. Both empty: no drive, reported absent at once.
    void SetUSBFileLocations(QString watchedPath, QString folder);
    void DisconnectUSB();
    // GUI thread.
    void NotifyUSBChangedMessage();

    // The drive folder with its trailing separator, empty when none; what USB-relative paths go behind.
    QString GetUSBFolder() const { return mUSBFolder; }
    bool IsUSBPresent() const { return mUSBPresent.load(); }
    // 0 while the poll is not running.
    int GetPollTimerId() const { return mPollTimer; }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

signals:
    void USBHotplugChanged(bool present);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QString mUSBFolder;
    QFile mWatchedFile;
    std::atomic<bool> mUSBPresent{false};
    int mPollTimer = 0;
};
