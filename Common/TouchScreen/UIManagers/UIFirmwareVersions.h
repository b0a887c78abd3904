#pragma once

// The version texts of the system gathered into the multi-line report of the event-log page's
// system-information dump, which makes one on the stack. Any thread; it reads the help and factory
// version files when it is made and holds no state beyond its texts.
#include <QString>

class QIODevice;

class cUIFirmwareVersions
{
public:
    cUIFirmwareVersions();
    virtual ~cUIFirmwareVersions() = default;

    // Fills the texts this editor knows; the surface's boards and faders stay empty.
    void GetVersions();
    // Each field's label and value, in the report's order, each line ending in "\r\n".
    QString GetAllVersionInfo() const;

    // The first line of a version file: cut at its first NUL and at the first byte that is no
    // UTF-8, white space simplified; empty for a missing file or one with no line.
    static QString ReadVersionFile(const QString& path);
    static QString ReadVersionLine(QIODevice& device);

    QString mProgramVersion;
    QString mSurface;
    QString mSurfaceFirmware;
    QString mSurfaceProcessingBoard;
    QString mSurfaceDigitalAudioBoard;
    QString mMotorFaderLeft;
    QString mMotorFaderMid;
    QString mMotorFaderRight;
    QString mHelp;
    QString mFactoryShows;
    QString mFactoryLibraries;
    QString mOperatingSystem;
    QString mBootloader;
};
