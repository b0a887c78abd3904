#pragma once

// The running cursors with which a soft setting writes and reads its two
// forms: the message form (big-endian, with version bytes) and the storage
// image of a 70-byte slot (host order, little-endian, no version bytes).
// Every access is checked against the end of the data: a read past it gives 0
// and marks the cursor short, a write past it is dropped and marks it short,
// so a setting can refuse bytes that do not hold all it needs.
// Plain values used on the caller's thread.
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <vector>

class cJVNetMessage;

class cSoftSettingReader
{
public:
    // The message's data from offset on.
    cSoftSettingReader(const cJVNetMessage& message, UWORD offset);
    // The size bytes of a storage slot from offset on.
    cSoftSettingReader(const UBYTE* slot, UWORD offset, size_t size);

    bool IsImage() const { return mImage; }
    UBYTE Byte();
    UWORD Word();
    bool Bool();
    std::vector<UBYTE> Bytes(size_t count);

    bool IsShort() const { return mShort; }
    // Where the next read would start, counted from the start of the data.
    size_t Offset() const { return mOffset; }
    size_t End() const { return mEnd; }

private:
    bool Take(size_t count);

    const UBYTE* mData;
    size_t mOffset;
    size_t mEnd;
    bool mImage;
    bool mShort = false;
};

class cSoftSettingWriter
{
public:
    // Into the message's existing data from offset on; the caller set the length.
    cSoftSettingWriter(cJVNetMessage& message, UWORD offset);
    // Into a storage slot of size bytes from offset on.
    cSoftSettingWriter(UBYTE* slot, UWORD offset, size_t size);
    // Writes nothing and counts the bytes of one form.
    static cSoftSettingWriter Counter(bool image);

    bool IsImage() const { return mImage; }
    void Byte(UBYTE value);
    void Word(UWORD value);
    void Bool(bool value);
    void Bytes(const std::vector<UBYTE>& bytes);
    // Version bytes belong to the message form only.
    void Version(UBYTE version);

    bool IsShort() const { return mShort; }
    size_t Offset() const { return mOffset; }
    size_t End() const { return mEnd; }

private:
    cSoftSettingWriter(UBYTE* data, size_t offset, size_t end, bool image);
    UBYTE* Take(size_t count);

    UBYTE* mData;
    size_t mOffset;
    size_t mEnd;
    bool mImage;
    bool mShort = false;
};
