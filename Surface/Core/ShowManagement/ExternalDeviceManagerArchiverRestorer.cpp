/*
 * Passes the registry's names, folder and file version to the base class, and on a recall reads
 * one status line, checks its length against the record count inside it and sends it on only when
 * the two agree.
 */
#include "Surface/Core/ShowManagement/ExternalDeviceManagerArchiverRestorer.h"

#include "JVNet/Core/Trace.h"

#include <QTextStream>

cExternalDeviceManagerArchiverRestorer::cExternalDeviceManagerArchiverRestorer(const char* prefix)
    : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                              sFile{"cExternalDeviceManagerArchiverRestorer", EXTERNAL_DEVICE_MANAGER_SUBDIRECTORY,
                                    EXTERNAL_DEVICE_MANAGER_FILE_NAME, kFileVersion})
{
}

bool cExternalDeviceManagerArchiverRestorer::IsRestorableStatus(const QByteArray& status)
{
    const int length = status.size();
    if (length < kStatusHeaderLength || length > kMaximumStatusLength)
    {
        return false;
    }
    // The range test above guarantees that byte 2 exists. Read as unsigned, a count of 2 asks for
    // 3 + 24 x 2 = 51 bytes; 50 or 52 are refused.
    return length == kStatusHeaderLength + kStatusRecordLength * int(UBYTE(status[2]));
}

bool cExternalDeviceManagerArchiverRestorer::ReadStatus(QTextStream& stream, QByteArray& status)
{
    status = nStatusFile::StatusBytes(stream.readLine());
    return IsRestorableStatus(status);
}

void cExternalDeviceManagerArchiverRestorer::SetStatus(QTextStream& stream)
{
    QByteArray status;
    if (!ReadStatus(stream, status))
    {
        DEBUG_ERR_TRACE("External device status of %d bytes does not hold the devices it counts; not restored",
                        int(status.size()));
        return;
    }
    SendStatus(status);
}
