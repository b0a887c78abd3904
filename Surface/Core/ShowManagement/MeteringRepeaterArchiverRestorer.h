#pragma once

// The local metering repeater in a show: "MeteringRepeater/
// MeteringRepeater.dat", version 1, whose line 2 holds the status's version
// byte and its three 16-bit values as decimals. A show without the file
// returns the repeater to its defaults. Restored last of a show. Sought
// without a prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cMeteringRepeaterArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "Metering Repeater Archive Restorer";
    static constexpr const char* kTargetName = "Metering Repeater";
    static constexpr const char* METERING_REPEATER_SUBDIRECTORY = "MeteringRepeater";
    static constexpr const char* METERING_REPEATER_FILE_NAME = "MeteringRepeater.dat";
    static constexpr UBYTE kFileVersion = 1;
    // A version byte, then three big-endian 16-bit values.
    static constexpr UWORD kStatusLength = 7;

    cMeteringRepeaterArchiverRestorer();

    // The 7-byte status of a file's line 2; false, traced, for fewer than four pieces.
    static bool StatusFromLine(const QString& line, QByteArray& status);

protected:
    bool IsStatusWritable(const cJVNetMessage& reply) const override;
    void WriteStatus(QTextStream& stream, const cJVNetMessage& reply) override;
    void SetStatus(QTextStream& stream) override;
    void RestoreFileMissing() override;
};
