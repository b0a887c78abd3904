#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"

#include "JVNet/Core/Message.h"

#include <QIODevice>

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable<cSurfaceSceneSafesOrRecallFilter>::value, "copied as its bytes");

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
    tBytes bytes;
    ToBytes(bytes);
    device.write(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

bool cSurfaceSceneSafesOrRecallFilter::Read(QIODevice& device)
{
    tBytes bytes;
    if (device.read(reinterpret_cast<char*>(bytes), sizeof(bytes)) != qint64(sizeof(bytes)))
    {
        return false;
    }
    FromBytes(bytes);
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
