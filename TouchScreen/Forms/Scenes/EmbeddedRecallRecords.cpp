/*
 * Steps through a scene's bytes and hands each record bearing the recall name to a visitor,
 * decoded as far as its status allows. The walk alone keeps the position and checks the bounds;
 * ReadStatus sees just the bytes after the name.
 */
#include "TouchScreen/Forms/Scenes/EmbeddedRecallRecords.h"

#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"

#include <cstring>

namespace nEmbeddedRecall
{
namespace
{
// Big-endian: the bytes 0x01 0x2C give 300.
UWORD ReadWord(const UBYTE* at) { return UWORD((UWORD(at[0]) << 8) | at[1]); }

// The length of the NUL-terminated text at the start of bytes, or count when none is there.
ULONG TextLength(const UBYTE* bytes, ULONG count)
{
    const void* const nul = std::memchr(bytes, 0, count);
    return nul != nullptr ? ULONG(static_cast<const UBYTE*>(nul) - bytes) : count;
}

void ReadStatus(const UBYTE* status, ULONG length, sEmbeddedRecallRecord& record)
{
    if (length < 1)
    {
        return;
    }
    record.mVersion = status[0];
    // Version, scene, delay and at least one byte of the unit name.
    constexpr ULONG kFixedLength = 5;
    if (record.mVersion != kRecordVersion || length <= kFixedLength)
    {
        return;
    }
    record.mScene = ReadWord(status + 1);
    record.mDelay = ReadWord(status + 3);
    const UBYTE* const name = status + kFixedLength;
    const ULONG nameLength = TextLength(name, length - kFixedLength);
    record.mUnitName = QString::fromLatin1(reinterpret_cast<const char*>(name),
                                           int(nameLength < ULONG(kUnitNameLength) ? nameLength : kUnitNameLength));
    record.mComplete = true;
}
} // namespace

bool WalkEmbeddedRecalls(const UBYTE* data, ULONG length, const tRecordVisitor& visit)
{
    // Counts the NUL, so a longer name with the same beginning does not match.
    static const ULONG kNameSize = ULONG(std::strlen(kRecallObjectName)) + 1;
    int index = 0;
    ULONG position = 0;
    while (position < length)
    {
        if (length - position < 2)
        {
            return false;
        }
        const ULONG recordLength = ReadWord(data + position);
        // With 10 bytes left, a length of 8 fits and 9 ends the walk. Subtracting cannot wrap, as
        // at least 2 bytes are left here.
        if (recordLength > length - position - 2)
        {
            return false;
        }
        const UBYTE* const body = data + position + 2;
        // Moved on before the name test, so a skipped record, even an empty one, still brings the
        // walk forward.
        position += 2 + recordLength;
        const ULONG compared = recordLength < ULONG(kMaximumRecordNameLength) ? recordLength : kMaximumRecordNameLength;
        if (compared < kNameSize || std::memcmp(body, kRecallObjectName, kNameSize) != 0)
        {
            continue;
        }
        sEmbeddedRecallRecord record;
        // Unreadable records are counted too, which keeps later indices right.
        record.mIndex = index++;
        ReadStatus(body + kNameSize, recordLength - kNameSize, record);
        if (!visit(record))
        {
            return true;
        }
    }
    return true;
}
} // namespace nEmbeddedRecall
