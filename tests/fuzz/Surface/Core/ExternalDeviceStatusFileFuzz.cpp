// Arbitrary bytes as a show's "ExternalDeviceManager.dat", read as a recall
// reads it: the version line, then the status line as bytes.
//
// What is let through to the engine's receiver registry holds what its
// status promises: the three header bytes and exactly as many 24-byte device
// records as the header counts, of at most 50 devices; and a status written
// as the store writes it reads back the same. A difference aborts.
#include "JVNet/Core/EventLoggerInterface.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/ExternalDeviceManagerArchiverRestorer.h"
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
using tArchiver = cExternalDeviceManagerArchiverRestorer;

void Fail(const char* what)
{
    fprintf(stderr, "ExternalDeviceStatusFileFuzz: %s\n", what);
    abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFF)
    {
        return 0;
    }
    QByteArray file(reinterpret_cast<const char*>(data), int(size));
    QTextStream stream(&file, QIODevice::ReadOnly);
    nStatusFile::ReadVersion(stream);
    QByteArray status;
    const bool restorable = tArchiver::ReadStatus(stream, status);
    if (!restorable)
    {
        return 0;
    }
    if (status.size() < tArchiver::kStatusHeaderLength || status.size() > tArchiver::kMaximumStatusLength ||
        status.size() != tArchiver::kStatusHeaderLength + tArchiver::kStatusRecordLength * int(UBYTE(status[2])))
    {
        Fail("a status let through that does not hold the devices it counts");
    }
    QByteArray written = "1\n" + nStatusFile::StatusLine(status).toLatin1() + "\n";
    QTextStream again(&written, QIODevice::ReadOnly);
    QByteArray reread;
    if (nStatusFile::ReadVersion(again) != 1 || !tArchiver::ReadStatus(again, reread) || reread != status)
    {
        Fail("a status written as a store writes it reads back differently");
    }
    return 0;
}
