/*
 * Converts a soft-rotary block between its struct, a compact message form and a fixed storage
 * image, and compares blocks field by field. The two functions of a pair must agree on their
 * offsets, since one reads back what the other wrote. Nothing here checks a value's range or a
 * buffer's length; that is left to the callers.
 */
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"

#include "JVNet/Core/Message.h"

#include <cstring>

namespace
{
// Host order, as the storage has always held them.
void WriteValue(UBYTE* image, size_t offset, ULONG value)
{
    // memcpy works at any offset of a byte buffer, where a cast pointer could be misaligned.
    memcpy(image + offset, &value, sizeof(value));
}

ULONG ReadValue(const UBYTE* image, size_t offset)
{
    ULONG value = 0;
    memcpy(&value, image + offset, sizeof(value));
    return value;
}
} // namespace

// Compares fields rather than raw memory, so padding cannot make equal blocks differ. The manager
// skips storing a block that compares equal, so a change in a field left out here would be lost.
bool sSoftControlBlock::operator==(const sSoftControlBlock& other) const
{
    return mControlType == other.mControlType && mBehaviour == other.mBehaviour &&
           mSource.mChannelStripType == other.mSource.mChannelStripType &&
           mSource.mChannelStripTypeNumber == other.mSource.mChannelStripTypeNumber && mFXUnit == other.mFXUnit &&
           mDestination.mChannelStripType == other.mDestination.mChannelStripType &&
           mDestination.mChannelStripTypeNumber == other.mDestination.mChannelStripTypeNumber &&
           mColour == other.mColour;
}

void PackSoftControlBlock(cJVNetMessage& message, const sSoftControlBlock& block)
{
    // One byte per field, in the order the unpacking reads them. The highest control type, 53,
    // fits easily.
    const UBYTE bytes[nSoftRotary::kBlockMessageLength] = {
        UBYTE(block.mControlType),
        UBYTE(block.mBehaviour),
        UBYTE(block.mSource.mChannelStripType),
        block.mSource.mChannelStripTypeNumber,
        block.mFXUnit,
        UBYTE(block.mDestination.mChannelStripType),
        block.mDestination.mChannelStripTypeNumber,
        UBYTE(block.mColour),
    };
    message.AppendDataBufferUBYTES(bytes, nSoftRotary::kBlockMessageLength);
}

sSoftControlBlock UnpackSoftControlBlock(const cJVNetMessage& message, UWORD& position)
{
    // With position 8 this reads bytes 8 to 15 and leaves 16 for the next call.
    const UBYTE* bytes = message.GetDataBuffer() + position;
    position = UWORD(position + nSoftRotary::kBlockMessageLength);
    sSoftControlBlock block;
    block.mControlType = nSoftRotary::eControlType(bytes[0]);
    block.mBehaviour = nSoftRotary::eBlockBehaviour(bytes[1]);
    block.mSource.mChannelStripType = eChannelStripType(bytes[2]);
    block.mSource.mChannelStripTypeNumber = bytes[3];
    block.mFXUnit = bytes[4];
    block.mDestination.mChannelStripType = eChannelStripType(bytes[5]);
    block.mDestination.mChannelStripTypeNumber = bytes[6];
    block.mColour = eRGBLEDColours(bytes[7]);
    return block;
}

void WriteSoftControlBlockImage(UBYTE* image, const sSoftControlBlock& block)
{
    // Clears the gaps first: the number at 12 is one byte wide, and bytes 13 to 15 would otherwise
    // keep what the storage held before.
    memset(image, 0, nSoftRotary::kBlockImageLength);
    WriteValue(image, 0, ULONG(block.mControlType));
    WriteValue(image, 4, ULONG(block.mBehaviour));
    WriteValue(image, 8, ULONG(block.mSource.mChannelStripType));
    image[12] = block.mSource.mChannelStripTypeNumber;
    image[16] = block.mFXUnit;
    WriteValue(image, 20, ULONG(block.mDestination.mChannelStripType));
    image[24] = block.mDestination.mChannelStripTypeNumber;
    WriteValue(image, 28, ULONG(block.mColour));
}

sSoftControlBlock ReadSoftControlBlockImage(const UBYTE* image)
{
    sSoftControlBlock block;
    block.mControlType = nSoftRotary::eControlType(ReadValue(image, 0));
    block.mBehaviour = nSoftRotary::eBlockBehaviour(ReadValue(image, 4));
    block.mSource.mChannelStripType = eChannelStripType(ReadValue(image, 8));
    block.mSource.mChannelStripTypeNumber = image[12];
    block.mFXUnit = image[16];
    block.mDestination.mChannelStripType = eChannelStripType(ReadValue(image, 20));
    block.mDestination.mChannelStripTypeNumber = image[24];
    // The colour enumeration is one byte wide.
    block.mColour = eRGBLEDColours(UBYTE(ReadValue(image, 28)));
    return block;
}
