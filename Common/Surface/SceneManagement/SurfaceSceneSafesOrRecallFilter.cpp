#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>
#include <type_traits>
#include <utility>

static_assert(std::is_trivially_copyable<cSurfaceSceneSafesOrRecallFilter>::value, "copied as its bytes");

namespace
{
using cFilter = cSurfaceSceneSafesOrRecallFilter;

// Messages carry the soft rotaries B1, A1, B2, A2, B3, A3 (as the set holds
// them), files A1, B1, A2, B2, A3, B3: swapping each pair turns one into the other.
constexpr UWORD kSoftRotaryOffset = 140;
constexpr UWORD kSoftRotaryFlags = 6;
// Version 1 blocks lack the analyser flag, the last of the surface group.
constexpr UWORD kVersion1MissingFlag = 3;

void SwapSoftRotaryPairs(UBYTE* flags)
{
    for (UWORD i = kSoftRotaryOffset; i < kSoftRotaryOffset + kSoftRotaryFlags; i += 2)
    {
        std::swap(flags[i], flags[i + 1]);
    }
}

// Files written before the file form hold the bare 274 flag bytes (each 0 or
// 1). A file-form block starts with its version, 1 or 2: a 1 is version 1
// only when its sentinel follows where a version 1 block ends. What follows
// bare flags is never that sentinel: the scene data's version byte in a
// scene file, nothing in a safes file.
bool IsBareForm(const QByteArray& ahead)
{
    const UBYTE first = UBYTE(ahead.at(0));
    if (first == 0)
    {
        return true;
    }
    return first == cFilter::kFileVersion1 &&
           !(ahead.size() > cFilter::kFileBlock1Length && UBYTE(ahead.at(cFilter::kFileBlock1Length)) == cFilter::kFileSentinel);
}
} // namespace

void cSurfaceSceneSafesOrRecallFilter::ToBytes(tBytes& bytes) const
{
    memcpy(bytes, this, sizeof(bytes));
}

void cSurfaceSceneSafesOrRecallFilter::FromBytes(const tBytes& bytes)
{
    // Each flag from its byte, so that no bool ever holds anything but 0 or 1.
    tBytes normalised;
    for (UWORD i = 0; i < kMessageLength; ++i)
    {
        normalised[i] = bytes[i] != 0 ? 1 : 0;
    }
    memcpy(static_cast<void*>(this), normalised, sizeof(normalised));
}

void cSurfaceSceneSafesOrRecallFilter::Reset()
{
    const tBytes clear = {};
    FromBytes(clear);
}

void cSurfaceSceneSafesOrRecallFilter::Or(const cSurfaceSceneSafesOrRecallFilter& other)
{
    tBytes mine;
    tBytes others;
    ToBytes(mine);
    other.ToBytes(others);
    for (UWORD i = 0; i < kMessageLength; ++i)
    {
        mine[i] = UBYTE(mine[i] | others[i]);
    }
    FromBytes(mine);
}

bool cSurfaceSceneSafesOrRecallFilter::AreAnyFiltersSet() const
{
    tBytes bytes;
    ToBytes(bytes);
    for (UBYTE flag : bytes)
    {
        if (flag != 0)
        {
            return true;
        }
    }
    return false;
}

bool cSurfaceSceneSafesOrRecallFilter::PackIntoMessage(cJVNetMessage& message) const
{
    tBytes bytes;
    ToBytes(bytes);
    return message.AppendDataBufferUBYTES(bytes, kMessageLength);
}

bool cSurfaceSceneSafesOrRecallFilter::UnpackFromMessage(const cJVNetMessage& message, int& position)
{
    if (position < 0 || int(message.GetLength()) - position < int(kMessageLength))
    {
        return false;
    }
    tBytes bytes;
    memcpy(bytes, message.GetDataBuffer() + position, sizeof(bytes));
    FromBytes(bytes);
    position += kMessageLength;
    return true;
}

void cSurfaceSceneSafesOrRecallFilter::Write(QIODevice& device) const
{
    UBYTE file[kFileLength];
    file[0] = kFileVersion;
    tBytes bytes;
    ToBytes(bytes);
    memcpy(file + 1, bytes, sizeof(bytes));
    SwapSoftRotaryPairs(file + 1);
    file[kFileLength - 1] = kFileSentinel;
    device.write(reinterpret_cast<const char*>(file), sizeof(file));
}

void cSurfaceSceneSafesOrRecallFilter::FromFileBlock(const UBYTE* block)
{
    tBytes bytes;
    for (UWORD i = 0; i < kMessageLength; ++i)
    {
        bytes[i] = BoolToUBYTE(UBYTEToBool(block[i]));
    }
    SwapSoftRotaryPairs(bytes);
    FromBytes(bytes);
}

bool cSurfaceSceneSafesOrRecallFilter::Read(QIODevice& device)
{
    const QByteArray ahead = device.peek(kFileLength);
    if (ahead.isEmpty())
    {
        DEBUG_ERR_TRACE("Truncated SceneSafesOrRecallFilter");
        return false;
    }
    if (IsBareForm(ahead))
    {
        tBytes bytes;
        if (device.read(reinterpret_cast<char*>(bytes), sizeof(bytes)) != qint64(sizeof(bytes)))
        {
            DEBUG_ERR_TRACE("Truncated SceneSafesOrRecallFilter");
            return false;
        }
        FromBytes(bytes);
        return true;
    }
    const UBYTE version = UBYTE(ahead.at(0));
    if (version != kFileVersion && version != kFileVersion1)
    {
        device.read(1);
        DEBUG_ERR_TRACE("Invalid Surface Scene Safes Or Recall Filter Version: %d", int(version));
        return false;
    }
    const int blockLength = version == kFileVersion ? kFileBlockLength : kFileBlock1Length;
    const QByteArray file = device.read(1 + blockLength);
    if (file.size() != 1 + blockLength)
    {
        DEBUG_ERR_TRACE("Truncated SceneSafesOrRecallFilter");
        return false;
    }
    const UBYTE* in = reinterpret_cast<const UBYTE*>(file.constData()) + 1;
    UBYTE block[kFileBlockLength];
    if (version == kFileVersion)
    {
        memcpy(block, in, kFileBlockLength);
    }
    else
    {
        // Every byte from the missing flag on moves up one; the flag reads as clear.
        memcpy(block, in, kVersion1MissingFlag);
        block[kVersion1MissingFlag] = 0;
        memcpy(block + kVersion1MissingFlag + 1, in + kVersion1MissingFlag, kFileBlock1Length - kVersion1MissingFlag);
    }
    FromFileBlock(block);
    if (block[kMessageLength] != kFileSentinel)
    {
        DEBUG_ERR_TRACE("Unexpected Surface Scene Safes Data length: %d", int(block[kMessageLength]));
    }
    return true;
}

bool cSurfaceSceneSafesOrRecallFilter::operator==(const cSurfaceSceneSafesOrRecallFilter& other) const
{
    tBytes mine;
    tBytes others;
    ToBytes(mine);
    other.ToBytes(others);
    return memcmp(mine, others, sizeof(mine)) == 0;
}
