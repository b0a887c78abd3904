// Arbitrary bytes as a show's surface scene-safes file, read as a recall
// reads it. A file that reads holds the archiver version 1; the set after it
// may be in the file form (version 2 or 1) or the bare flags of earlier
// files. What was read is written back in the file form, 278 bytes, and reads
// again as the same set; a whole version 2 file comes back as its first 278
// bytes with every flag byte other than 0 read as 1. A failed read leaves the
// set and version as they were. A difference aborts.
#include "JVNet/Core/EventLoggerInterface.h"
#include "Surface/Core/ShowManagement/SurfaceSceneSafesArchiverRestorer.h"
#include "tests/Support/SilentEventLogger.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
using cArchiver = cSurfaceSceneSafesArchiverRestorer;
using cFilter = cSurfaceSceneSafesOrRecallFilter;
constexpr int kHeadLength = 2;
constexpr int kFileLength = kHeadLength + cFilter::kFileLength;

void Fail(const char* what)
{
    fprintf(stderr, "SurfaceSafesFileFuzz: %s\n", what);
    abort();
}

bool ReadFile(QByteArray file, UBYTE& version, cFilter& safes)
{
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    return cArchiver::ReadContent(in, "fuzz", version, safes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    const QByteArray file(reinterpret_cast<const char*>(data), int(size));

    cFilter safes;
    safes.Reset();
    safes.mSoftKeys.mFlags[5] = true;
    const cFilter before = safes;
    UBYTE version = 77;
    const bool read = ReadFile(file, version, safes);
    if (read && UBYTE(file.at(0)) != cArchiver::kFileVersion)
    {
        Fail("a file of another archiver version was read");
    }
    if (!read)
    {
        if (version != 77 || safes != before)
        {
            Fail("a failed read changed the set or the version");
        }
        return 0;
    }
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    cArchiver::WriteContent(out, version, safes);
    if (written.size() != kFileLength || UBYTE(written.at(kHeadLength)) != cFilter::kFileVersion ||
        UBYTE(written.at(kFileLength - 1)) != cFilter::kFileSentinel)
    {
        Fail("the set was not written in the file form");
    }
    cFilter again;
    UBYTE againVersion = 0;
    if (!ReadFile(written, againVersion, again) || again != safes || againVersion != version)
    {
        Fail("the file written does not read back as the set");
    }
    if (file.size() >= kFileLength && UBYTE(file.at(kHeadLength)) == cFilter::kFileVersion &&
        UBYTE(file.at(kFileLength - 1)) == cFilter::kFileSentinel)
    {
        QByteArray expected = file.left(kFileLength);
        for (int i = kHeadLength + 1; i < kFileLength - 1; ++i)
        {
            expected[i] = expected.at(i) != 0 ? char(1) : char(0);
        }
        if (written != expected)
        {
            Fail("the set written back differs from the file");
        }
    }
    return 0;
}
