// Arbitrary bytes as a show's surface scene-safes file, read as a recall
// reads it. A file that reads holds the archiver version 1 and at least the
// whole set; writing what was read gives back the file's first 276 bytes,
// with every flag byte other than 0 read as 1. A failed read leaves the set
// and version as they were. A difference aborts.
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
constexpr int kFileLength = 2 + cSurfaceSceneSafesOrRecallFilter::kMessageLength;

void Fail(const char* what)
{
    fprintf(stderr, "SurfaceSafesFileFuzz: %s\n", what);
    abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QByteArray file(reinterpret_cast<const char*>(data), int(size));
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);

    cSurfaceSceneSafesOrRecallFilter safes;
    safes.Reset();
    safes.mSoftKeys.mFlags[5] = true;
    const cSurfaceSceneSafesOrRecallFilter before = safes;
    UBYTE version = 77;
    const bool read = cArchiver::ReadContent(in, "fuzz", version, safes);
    if (read != (file.size() >= kFileLength && UBYTE(file.at(0)) == cArchiver::kFileVersion))
    {
        Fail("read decided otherwise than the file's length and version say");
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
    QByteArray expected = file.left(kFileLength);
    for (int i = 2; i < kFileLength; ++i)
    {
        expected[i] = expected.at(i) != 0 ? char(1) : char(0);
    }
    if (written != expected)
    {
        Fail("the set written back differs from the file");
    }
    return 0;
}
