#include "Common/SceneData.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

const UBYTE cSceneData::kNoData[1] = {};

cSceneData::cSceneData() = default;

cSceneData::cSceneData(const cSceneData& other) : mLength(other.mLength)
{
    if (mLength > 0)
    {
        std::memcpy(Buffer(), other.mData.get(), mLength);
    }
}

cSceneData& cSceneData::operator=(const cSceneData& other)
{
    if (this != &other)
    {
        mLength = other.mLength;
        if (mLength > 0)
        {
            std::memcpy(Buffer(), other.mData.get(), mLength);
        }
    }
    return *this;
}

UBYTE* cSceneData::Buffer()
{
    if (mData == nullptr)
    {
        mData.reset(new UBYTE[kBufferSize]);
    }
    return mData.get();
}

cSceneData::~cSceneData() = default;

void cSceneData::CreateJVNetMessage(cJVNetMessage& message, ULONG& position) const
{
    const ULONG rest = position < mLength ? mLength - position : 0;
    const UWORD length = UWORD(std::min<ULONG>(kChunkSize, rest));
    message.SetLength(length);
    if (length > 0)
    {
        std::memcpy(message.GetDataBuffer(), mData.get() + position, length);
    }
    position += length;
}

bool cSceneData::UnpackJVNetMessage(const cJVNetMessage& message, ULONG& position)
{
    const ULONG length = message.GetLength();
    if (position > kMaximumLength || length > kMaximumLength - position)
    {
        DEBUG_ERR_TRACE("Scene data chunk of %u bytes at %u passes %u bytes", unsigned(length), unsigned(position),
                        unsigned(kMaximumLength));
        return false;
    }
    // Whatever the chunk, data of a length above 0 has its buffer.
    UBYTE* const buffer = position + length > 0 ? Buffer() : nullptr;
    if (length > 0)
    {
        std::memcpy(buffer + position, message.GetDataBuffer(), length);
    }
    position += length;
    mLength = position;
    return true;
}

bool cSceneData::SetLength(ULONG length)
{
    if (length > kMaximumLength)
    {
        DEBUG_ERR_TRACE("Scene data of %u bytes passes %u", unsigned(length), unsigned(kMaximumLength));
        return false;
    }
    if (length > 0)
    {
        Buffer();
    }
    mLength = length;
    return true;
}

bool cSceneData::ReadRecord(ULONG offset, sSceneDataRecord& record) const
{
    if (offset >= mLength || mLength - offset < 2)
    {
        return false;
    }
    const UBYTE* at = mData.get() + offset;
    const ULONG length = ULONG(at[0]) << 8 | at[1];
    if (length > mLength - offset - 2)
    {
        return false;
    }
    const size_t room = std::min<size_t>(length, kMaximumNameLength + 1);
    const void* end = std::memchr(at + 2, 0, room);
    if (end == nullptr)
    {
        return false;
    }
    const ULONG nameLength = ULONG(static_cast<const UBYTE*>(end) - (at + 2));
    record.mOffset = offset;
    record.mSize = length + 2;
    record.mName = reinterpret_cast<const char*>(at + 2);
    record.mStatus = at + 2 + nameLength + 1;
    record.mStatusLength = UWORD(length - nameLength - 1);
    return true;
}

bool cSceneData::FindRecord(const char* name, sSceneDataRecord& record, int index) const
{
    // Lengths first: a record's name length comes with reading it, and few records share the sought one.
    const size_t length = std::strlen(name);
    sSceneDataRecord next;
    for (ULONG offset = 0; ReadRecord(offset, next); offset += next.mSize)
    {
        const size_t nameLength = size_t(reinterpret_cast<const char*>(next.mStatus) - next.mName) - 1;
        if (nameLength == length && std::memcmp(next.mName, name, length) == 0 && index-- == 0)
        {
            record = next;
            return true;
        }
    }
    return false;
}

int cSceneData::CountRecords(const char* name) const
{
    int count = 0;
    sSceneDataRecord next;
    for (ULONG offset = 0; ReadRecord(offset, next); offset += next.mSize)
    {
        count += std::strcmp(next.mName, name) == 0;
    }
    return count;
}

bool cSceneData::IsWellFormed() const
{
    ULONG offset = 0;
    sSceneDataRecord next;
    while (offset < mLength && ReadRecord(offset, next))
    {
        offset += next.mSize;
    }
    return offset == mLength;
}

bool cSceneData::AppendRecord(const char* name, const UBYTE* status, UWORD statusLength)
{
    const size_t nameLength = strnlen(name, kMaximumNameLength + 1);
    const ULONG size = ULONG(2 + nameLength + 1 + statusLength);
    if (nameLength > size_t(kMaximumNameLength) || size - 2 > 0xFFFF || size > kMaximumLength - mLength)
    {
        DEBUG_ERR_TRACE("Scene record for %.63s of %u bytes does not fit", name, unsigned(size));
        return false;
    }
    UBYTE* at = Buffer() + mLength;
    at[0] = UBYTE((size - 2) >> 8);
    at[1] = UBYTE(size - 2);
    std::memcpy(at + 2, name, nameLength + 1);
    std::memcpy(at + 3 + nameLength, status, statusLength);
    mLength += size;
    return true;
}

bool cSceneData::RemoveRecord(const sSceneDataRecord& record)
{
    if (record.mOffset > mLength || record.mSize > mLength - record.mOffset)
    {
        return false;
    }
    UBYTE* at = mData.get() + record.mOffset;
    std::memmove(at, at + record.mSize, mLength - record.mOffset - record.mSize);
    mLength -= record.mSize;
    return true;
}
