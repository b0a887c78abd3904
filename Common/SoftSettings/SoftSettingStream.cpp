/*
 * Moves a bounds-checked position through a setting's bytes, in message or storage form. An access
 * asks Take for room first; mImage then decides the byte order of words and whether version bytes
 * are written. The same writer without a buffer serves as a counter.
 */
#include "Common/SoftSettings/SoftSettingStream.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"

#include <algorithm>
#include <limits>

cSoftSettingReader::cSoftSettingReader(const cJVNetMessage& message, UWORD offset)
    : mData(message.GetDataBuffer()), mOffset(offset), mEnd(message.GetLength()), mImage(false)
{
}

cSoftSettingReader::cSoftSettingReader(const UBYTE* slot, UWORD offset, size_t size)
    : mData(slot), mOffset(offset), mEnd(size_t(offset) + size), mImage(true)
{
}

// Checks without moving the position; the caller advances it. Once short, the reader stays short
// and takes no more bytes. Testing mOffset against mEnd first keeps the subtraction from wrapping.
bool cSoftSettingReader::Take(size_t count)
{
    if (mShort || mData == nullptr || mOffset > mEnd || count > mEnd - mOffset)
    {
        mShort = true;
        return false;
    }
    return true;
}

UBYTE cSoftSettingReader::Byte()
{
    if (!Take(1))
    {
        return 0;
    }
    return mData[mOffset++];
}

UWORD cSoftSettingReader::Word()
{
    if (!Take(2))
    {
        return 0;
    }
    const UBYTE first = mData[mOffset];
    const UBYTE second = mData[mOffset + 1];
    mOffset += 2;
    // The bytes 0x12, 0x34 give 0x1234 from a message and 0x3412 from an image.
    return mImage ? UWORD(first | (second << 8)) : UWORD((first << 8) | second);
}

bool cSoftSettingReader::Bool()
{
    return UBYTEToBool(Byte());
}

std::vector<UBYTE> cSoftSettingReader::Bytes(size_t count)
{
    // The count is checked before the vector is made, so an oversized count allocates nothing.
    if (!Take(count))
    {
        return {};
    }
    std::vector<UBYTE> bytes(mData + mOffset, mData + mOffset + count);
    mOffset += count;
    return bytes;
}

cSoftSettingWriter::cSoftSettingWriter(UBYTE* data, size_t offset, size_t end, bool image)
    : mData(data), mOffset(offset), mEnd(end), mImage(image)
{
}

cSoftSettingWriter::cSoftSettingWriter(cJVNetMessage& message, UWORD offset)
    : cSoftSettingWriter(message.GetDataBuffer(), offset, message.GetLength(), false)
{
}

cSoftSettingWriter::cSoftSettingWriter(UBYTE* slot, UWORD offset, size_t size)
    : cSoftSettingWriter(slot, offset, size_t(offset) + size, true)
{
}

cSoftSettingWriter cSoftSettingWriter::Counter(bool image)
{
    return cSoftSettingWriter(nullptr, 0, std::numeric_limits<size_t>::max(), image);
}

// Null means either no room, with mShort set, or a counting writer, whose position still advances.
// Counting a spills setting this way gives 4 bytes for the message form and 2 for the image.
UBYTE* cSoftSettingWriter::Take(size_t count)
{
    if (mOffset > mEnd || count > mEnd - mOffset)
    {
        mShort = true;
        return nullptr;
    }
    UBYTE* at = mData == nullptr ? nullptr : mData + mOffset;
    mOffset += count;
    return at;
}

void cSoftSettingWriter::Byte(UBYTE value)
{
    if (UBYTE* at = Take(1))
    {
        at[0] = value;
    }
}

void cSoftSettingWriter::Word(UWORD value)
{
    if (UBYTE* at = Take(2))
    {
        const UBYTE high = UBYTE(value >> 8);
        const UBYTE low = UBYTE(value & 0xFF);
        at[0] = mImage ? low : high;
        at[1] = mImage ? high : low;
    }
}

void cSoftSettingWriter::Bool(bool value)
{
    Byte(BoolToUBYTE(value));
}

void cSoftSettingWriter::Bytes(const std::vector<UBYTE>& bytes)
{
    if (UBYTE* at = Take(bytes.size()))
    {
        std::copy(bytes.begin(), bytes.end(), at);
    }
}

void cSoftSettingWriter::Version(UBYTE version)
{
    if (!mImage)
    {
        Byte(version);
    }
}
