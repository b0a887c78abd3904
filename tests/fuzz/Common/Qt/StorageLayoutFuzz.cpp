// A non-volatile storage file's layout record, as an earlier build (or a
// damaged file) left it, read by a build that takes a few guarded blocks and a
// plain one.
//
// Input: the first byte chooses the form. 0: the rest is the record file's
// first bytes as they are (the rest of the file is zero). 2 and 3: the record
// is marked as carrying over from ".old", whose record is the rest: 2 a run of
// block entries closed by a header that names them whole, 3 the bytes as they
// are. Otherwise: the rest is a run of 16-byte block entries (key, offset,
// size), closed by a header that names them whole, with the fingerprint they
// need, so that the reader takes them as an earlier layout.
//
// Whatever the record says, the build's objects work on blocks of the area,
// and the next start of the same build finds every block as it left it. The
// sanitizers watch the rest. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("StorageLayoutFuzz", what);
}

constexpr qint64 kAreaSize = 4096;
// As the manager sizes the record of an area of 4096 bytes.
constexpr quint32 kCapacity = 1024;
constexpr qint64 kHeaderSize = 40;
constexpr qint64 kRecordSize = kHeaderSize + qint64(kCapacity) * 16;
constexpr UWORD kBegin = 0x5A17;
constexpr UWORD kEnd = 0xE3C4;

struct sBlock
{
    const char* mName;
    size_t mSize;
};
const sBlock kBlocks[] = {{"Input 1", 16}, {"Mix 1", 32}, {"Input 1", 16}, {"Clock", 8}};

quint64 Fingerprint(const UBYTE* bytes, size_t count)
{
    quint64 hash = 0xCBF29CE484222325ULL;
    for (size_t i = 0; i < count; ++i)
    {
        hash = (hash ^ bytes[i]) * 0x100000001B3ULL;
    }
    return hash;
}

QByteArray Record(const uint8_t* data, size_t size)
{
    QByteArray record(int(kRecordSize), '\0');
    if (size == 0)
    {
        return record;
    }
    if (data[0] == 0)
    {
        memcpy(record.data(), data + 1, std::min<size_t>(size - 1, size_t(kRecordSize)));
        return record;
    }
    const size_t count = std::min<size_t>((size - 1) / 16, kCapacity);
    memcpy(record.data() + kHeaderSize, data + 1, count * 16);
    const quint32 version = 1;
    const quint64 area = kAreaSize;
    const quint64 entries = count;
    const quint64 fingerprint = Fingerprint(reinterpret_cast<const UBYTE*>(record.constData()) + kHeaderSize, count * 16);
    memcpy(record.data(), "OSLAYOUT", 8);
    memcpy(record.data() + 8, &version, 4);
    memcpy(record.data() + 12, &kCapacity, 4);
    memcpy(record.data() + 16, &area, 8);
    memcpy(record.data() + 24, &entries, 8);
    memcpy(record.data() + 32, &fingerprint, 8);
    return record;
}

// The header of a record of count entries, as the manager writes it.
QByteArray Header(const QByteArray& entries, quint32 version)
{
    const quint64 area = kAreaSize;
    const quint64 count = quint64(entries.size() / 16);
    const quint64 fingerprint = Fingerprint(reinterpret_cast<const UBYTE*>(entries.constData()), size_t(entries.size()));
    QByteArray header(int(kHeaderSize), '\0');
    memcpy(header.data(), "OSLAYOUT", 8);
    memcpy(header.data() + 8, &version, 4);
    memcpy(header.data() + 12, &kCapacity, 4);
    memcpy(header.data() + 16, &area, 8);
    memcpy(header.data() + 24, &count, 8);
    memcpy(header.data() + 32, &fingerprint, 8);
    return header;
}

// The ".old" record of a carrying-over start: whole entries (form 2) or the bytes as they are.
QByteArray OldRecord(const uint8_t* data, size_t size)
{
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), int(size - 1));
    if (data[0] == 3)
    {
        return rest;
    }
    const QByteArray entries = rest.left(int(std::min<size_t>((size - 1) / 16, kCapacity) * 16));
    return Header(entries, 1) + entries;
}

// One start of the build: each block's first byte as found (-1 for defaults), then its value stored.
std::vector<int> Run(const QString& path, UBYTE value)
{
    std::vector<int> found;
    cNonVolatileStorageManager storage(path, kAreaSize, false, true);
    if (!storage.IsMapped())
    {
        Fail("the area was not mapped");
    }
    UBYTE index = 0;
    for (const sBlock& block : kBlocks)
    {
        auto* begin = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
        UBYTE* settings = storage.AllocateBBSRAM(block.mSize);
        auto* end = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
        if (storage.OffsetOf(begin) < 0 || storage.OffsetOf(settings) < 0 || storage.OffsetOf(end) < 0)
        {
            Fail("a block outside the area");
        }
        const bool kept = storage.AreSentinelsCorrect(begin, kBegin, end, kEnd, block.mName);
        found.push_back(kept ? settings[0] : -1);
        memset(settings, UBYTE(value + index++), block.mSize);
        *begin = kBegin;
        *end = kEnd;
        memset(storage.AllocateBBSRAM(8), value, 8);
    }
    return found;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("NVRAM.bin");
    for (const QString& file : {path, path + ".layout", path + ".old", path + ".old.layout"})
    {
        QFile::remove(file);
    }
    {
        const bool carrying = size > 0 && (data[0] == 2 || data[0] == 3);
        QByteArray record = Record(data, size);
        if (carrying)
        {
            // Marked as carrying over; what the area holds is not to be trusted.
            record = Header(QByteArray(), 0x80000001U);
            record.append(QByteArray(int(kRecordSize - kHeaderSize), '\0'));
            QFile old(path + ".old");
            QFile oldLayout(path + ".old.layout");
            const QByteArray oldRecord = OldRecord(data, size);
            if (!old.open(QIODevice::WriteOnly) || old.write(QByteArray(int(kAreaSize), '\x3A')) != kAreaSize ||
                !oldLayout.open(QIODevice::WriteOnly) || oldLayout.write(oldRecord) != oldRecord.size())
            {
                Fail("the old files could not be written");
            }
        }
        QFile area(path);
        QFile layout(path + ".layout");
        if (!area.open(QIODevice::WriteOnly) || area.write(QByteArray(int(kAreaSize), '\x5C')) != kAreaSize ||
            !layout.open(QIODevice::WriteOnly) || layout.write(record) != kRecordSize)
        {
            Fail("the files could not be written");
        }
    }
    Run(path, 0x40);
    const std::vector<int> again = Run(path, 0x40);
    for (size_t i = 0; i < again.size(); ++i)
    {
        if (again[i] != int(0x40 + i))
        {
            Fail("the next start of the same build did not find a block as it was left");
        }
    }
    return 0;
}
