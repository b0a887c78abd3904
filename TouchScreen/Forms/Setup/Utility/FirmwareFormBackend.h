#pragma once

// The back end of the firmware page: the versions of the system's software parts and, where the
// page shows its update button (not in the editor), the request for a firmware update from a USB
// key. Serves the utilities' "Firmware" tab and the screen shown while no console is connected
// (isPartOfDisconnectedForm). Made on the GUI thread by its holder, its Qt parent; GUI thread only,
// no lock; it makes no drivers. The version texts are filled once and never change.
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cUSBHotPlugFileManager;

class cFirmwareFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QString surfaceName MEMBER mSurfaceName CONSTANT)
    Q_PROPERTY(QString touchscreenFirmware MEMBER mTouchscreenFirmware CONSTANT)
    Q_PROPERTY(QString surfaceFirmware MEMBER mSurfaceFirmware CONSTANT)
    Q_PROPERTY(QString surfaceProcessingBoard MEMBER mSurfaceProcessingBoard CONSTANT)
    Q_PROPERTY(QString surfaceDigitalAudioBoard MEMBER mSurfaceDigitalAudioBoard CONSTANT)
    Q_PROPERTY(QString motorFaderDrivers MEMBER mMotorFaderDrivers CONSTANT)
    Q_PROPERTY(QString helpSet MEMBER mHelpSet CONSTANT)
    Q_PROPERTY(QString factoryShows MEMBER mFactoryShows CONSTANT)
    Q_PROPERTY(QString factoryLibraries MEMBER mFactoryLibraries CONSTANT)
    Q_PROPERTY(QString bootloader MEMBER mBootloader CONSTANT)
    Q_PROPERTY(QString controllers MEMBER mControllers CONSTANT)
    Q_PROPERTY(QString operatingSystem MEMBER mOperatingSystem CONSTANT)
    Q_PROPERTY(QString firmwareCompatibility READ GetFirmwareCompatibility WRITE SetFirmwareCompatibility NOTIFY
                   FirmwareCompatibilityChanged)
    Q_PROPERTY(bool isPartOfDisconnectedForm READ IsPartOfDisconnectedForm CONSTANT)
    Q_PROPERTY(bool USBKeyPresent READ IsUSBKeyPresent WRITE SetUSBKeyPresent NOTIFY USBKeyPresentChanged)
    Q_PROPERTY(bool FirmwareOK READ IsFirmwareOK WRITE SetFirmwareOK NOTIFY FirmwareOKChanged)
public:
    static constexpr const char* kSurfaceName = "Tarquel Ostrand";
    static constexpr const char* kNoBootloader = "Bootloader version unavailable";
    static constexpr const char* kInsertKey = "Please Insert USB Key";

    cFirmwareFormBackend(const cControlData& controlData, bool isPartOfDisconnectedForm, QObject* parent);

    // The program's version with every "Build. " removed.
    static QString TouchscreenVersion(const QString& programVersion);

    // Writes the update request file, then restarts the application. False, traced and with no
    // restart, when the file cannot be written: nothing would be there to find after it.
    Q_INVOKABLE bool buttonUpdateFirmwareAccepted();
    void CheckFirmwareVersion() {}
    void GetVersions();

    QString GetTouchscreenFirmware() const { return mTouchscreenFirmware; }
    QString GetFactoryShows() const { return mFactoryShows; }
    QString GetFactoryLibraries() const { return mFactoryLibraries; }
    QString GetFirmwareCompatibility() const { return mFirmwareCompatibility; }
    bool IsPartOfDisconnectedForm() const { return mIsPartOfDisconnectedForm; }
    bool IsUSBKeyPresent() const { return mUSBKeyPresent; }
    bool IsFirmwareOK() const { return mFirmwareOK; }
    void SetFirmwareCompatibility(const QString& text);
    void SetUSBKeyPresent(bool present);
    void SetFirmwareOK(bool ok);

public slots:
    void USBHotplugChanged();

signals:
    void FirmwareCompatibilityChanged();
    void USBKeyPresentChanged();
    void FirmwareOKChanged();
    // The request could not be written; the page tells the user.
    void firmwareRequestFailed(QString reason);

private:
    QString mSurfaceName;
    QString mTouchscreenFirmware;
    QString mSurfaceFirmware;
    QString mSurfaceProcessingBoard;
    QString mSurfaceDigitalAudioBoard;
    QString mMotorFaderDrivers;
    QString mHelpSet;
    QString mFactoryShows;
    QString mFactoryLibraries;
    QString mBootloader;
    QString mControllers;
    QString mOperatingSystem;
    QString mFirmwareCompatibility;
    const bool mIsPartOfDisconnectedForm;
    bool mUSBKeyPresent = false;
    bool mFirmwareOK = false;
    QPointer<cUSBHotPlugFileManager> mUSBManager;
};
