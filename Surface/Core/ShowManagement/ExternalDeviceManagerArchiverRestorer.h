#pragma once

// The engine's receiver registry in a show: "ExternalDeviceManager/ExternalDeviceManager.dat", the
// registry's whole status (whether receiver detection is on and which receiver channels feed
// which audio sources) as a status file of version 1. A recall sends the status back only when
// its length is that of a status of as many device records as it says it holds, so a damaged or
// foreign file never reaches the registry. Made by the show file manager with the engine's name
// prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cExternalDeviceManagerArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "External Device Manager Archiver Restorer";
    static constexpr const char* kTargetName = "External Device Manager";
    static constexpr const char* EXTERNAL_DEVICE_MANAGER_SUBDIRECTORY = "ExternalDeviceManager";
    static constexpr const char* EXTERNAL_DEVICE_MANAGER_FILE_NAME = "ExternalDeviceManager.dat";
    static constexpr UBYTE kFileVersion = 1;
    // The registry's status: version, system active and the number of records, then one record
    // per device, of at most 50 devices.
    static constexpr int kStatusHeaderLength = 3;
    static constexpr int kStatusRecordLength = 24;
    static constexpr int kMaximumDevices = 50;
    static constexpr int kMaximumStatusLength = kStatusHeaderLength + kMaximumDevices * kStatusRecordLength;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cExternalDeviceManagerArchiverRestorer(const char* prefix);

    // Whether a status may be sent to the registry: its length is 3 + 24 x its third byte, at most 1203.
    static bool IsRestorableStatus(const QByteArray& status);
    // The status line of a file whose version line has been read: its bytes, and whether they may
    // be sent.
    static bool ReadStatus(QTextStream& stream, QByteArray& status);

protected:
    QString OpenFailureText() const override { return QStringLiteral("Unable to open file %1"); }
    void SetStatus(QTextStream& stream) override;
};
