// Scene data from another unit: chunks appended to a scene's data, then the
// records walked, found and removed, and a scene header read from the same
// bytes.
//
// Input: byte 0 and 1 give, big-endian, the position at which the chunks
// start (times 7,000, so that the end of the buffer is reached); the rest is
// cut into chunks, each led by one byte of its length.
//
// No chunk may pass the most a scene holds; every record read lies within
// the data and its name within 64 bytes; removing a record read keeps the rest
// of the data whole. A difference aborts; the sanitizers watch the rest.
#include "Common/SceneData.h"
#include "Common/SceneHeader.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/SilentEventLogger.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "SceneDataFuzz: %s\n", what);
    abort();
}

void WalkRecords(cSceneData& data)
{
    sSceneDataRecord record;
    ULONG offset = 0;
    ULONG first = 0;
    bool haveFirst = false;
    while (data.ReadRecord(offset, record))
    {
        if (record.mOffset + record.mSize > data.GetLength() || std::strlen(record.mName) > 63 ||
            record.mStatus + record.mStatusLength != data.GetData() + record.mOffset + record.mSize)
        {
            Fail("a record passes its bounds");
        }
        if (!haveFirst)
        {
            first = record.mSize;
            haveFirst = true;
        }
        offset += record.mSize;
    }
    const bool wellFormed = offset == data.GetLength();
    if (data.IsWellFormed() != wellFormed)
    {
        Fail("IsWellFormed disagrees with the walk");
    }
    if (haveFirst && data.ReadRecord(0, record))
    {
        const ULONG before = data.GetLength();
        data.RemoveRecord(record);
        if (data.GetLength() != before - first || (wellFormed && !data.IsWellFormed()))
        {
            Fail("removing a record broke the rest");
        }
    }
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
    if (size < 2)
    {
        return 0;
    }
    static auto scene = std::make_unique<cSceneData>();
    scene->Reset();
    ULONG position = ULONG((data[0] << 8 | data[1]) % 65) * 7000;
    const ULONG start = position;
    size_t at = 2;
    while (at < size)
    {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        cJVNetMessage chunk(static_cast<UWORD>(length));
        if (length > 0)
        {
            std::memcpy(chunk.GetDataBuffer(), data + at + 1, length);
        }
        const ULONG before = position;
        const bool taken = scene->UnpackJVNetMessage(chunk, position);
        if (taken != (before + length <= cSceneData::kMaximumLength) || (!taken && position != before))
        {
            Fail("a chunk was taken past the limit, or refused within it");
        }
        at += 1 + length;
    }
    if (scene->GetLength() > cSceneData::kMaximumLength)
    {
        Fail("the data passes the most a scene holds");
    }
    if (start == 0)
    {
        WalkRecords(*scene);
    }
    cJVNetMessage header(UWORD(std::min<size_t>(size, 400)));
    std::memcpy(header.GetDataBuffer(), data, header.GetLength());
    cSceneHeader read;
    if (read.UnpackJVNetMessage(header) &&
        (read.mName.size() > cSceneHeader::kMaximumNameLength ||
         read.mDescription.size() > cSceneHeader::kMaximumDescriptionLength))
    {
        Fail("a header text ran past its field");
    }
    return 0;
}
