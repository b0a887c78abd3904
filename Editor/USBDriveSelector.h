#pragma once

// Stands in for a USB stick on a machine without one: the folder the user
// picked is kept under "Setup/USBDrive" and handed to the running
// application's USB hot-plug file manager, whose changes the pages hear as
// currentDriveChanged(). Made by the root page only while an application
// object exists; GUI thread.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QFileDialog;

class cUSBDriveSelector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl currentDrive READ currentDrive NOTIFY currentDriveChanged)
    Q_PROPERTY(QString currentDrivePath READ currentDrivePath NOTIFY currentDriveChanged)
public:
    static constexpr const char* kSettingsKey = "Setup/USBDrive";

    explicit cUSBDriveSelector(QObject* parent = nullptr);
    ~cUSBDriveSelector() override;

    Q_INVOKABLE void setUSBLocation(const QUrl& url);
    // Opens the folder chooser in the current drive; an accepted folder becomes the drive. A
    // second call while it is open brings the open one forward.
    Q_INVOKABLE void chooseDrive();
    // The stored folder, or the home folder without a valid one.
    QUrl currentDrive() const;
    // The stored folder's path, marked " (Unplugged)" when it is not there.
    QString currentDrivePath() const;

signals:
    void currentDriveChanged();

private:
    QPointer<QFileDialog> mChooser;
};
