#pragma once

// A scene's data: the stored status of every object in the scene, one record
// per object, back to back: a big-endian UWORD L, then the object's name and a
// NUL, then its status (L bytes in all after the length). Owns a buffer of
// 450,000 bytes from its first write for the rest of its life (many scenes
// are kept by owners that never fill them); the content never grows past
// 449,999. A value with no lock: its scene's owner uses it on the syscall thread.
#include "JVNet/Core/Types.h"

#include <memory>
#include <utility>

class cJVNetMessage;

// One record, as read in place; the pointers stay valid while the data is unchanged.
struct sSceneDataRecord
{
    ULONG mOffset = 0;      // of the length word
    ULONG mSize = 0;        // the whole record, length word included
    const char* mName = nullptr;
    const UBYTE* mStatus = nullptr;
    UWORD mStatusLength = 0;
};

class cSceneData
{
public:
    static constexpr ULONG kBufferSize = 450000;
    static constexpr ULONG kMaximumLength = kBufferSize - 1;
    static constexpr UWORD kChunkSize = 35000;
    static constexpr int kMaximumNameLength = 63;

    cSceneData();
    cSceneData(const cSceneData& other);
    cSceneData& operator=(const cSceneData& other);
    ~cSceneData();

    // Length 0, the buffer kept.
    void Reset() { mLength = 0; }
    void Copy(const cSceneData& other) { *this = other; }
    // Buffers and lengths traded, nothing copied.
    void Swap(cSceneData& other)
    {
        mData.swap(other.mData);
        std::swap(mLength, other.mLength);
    }

    // One chunk from position: at most 35,000 bytes; position moves past them.
    void CreateJVNetMessage(cJVNetMessage& message, ULONG& position) const;
    // Puts the message's bytes at position, moves it on and makes that the
    // length. A chunk that would pass the most a scene holds is refused with a
    // trace and changes nothing.
    bool UnpackJVNetMessage(const cJVNetMessage& message, ULONG& position);
    // Whether a transfer may announce this many bytes.
    static bool IsAcceptableLength(ULONG length) { return length <= kMaximumLength; }

    // The record at offset; false, with nothing read past the data, when the
    // bytes there are no whole record (short, or a name without its NUL).
    bool ReadRecord(ULONG offset, sSceneDataRecord& record) const;
    // The first record of that name, or the index-th of them counted from 0.
    bool FindRecord(const char* name, sSceneDataRecord& record, int index = 0) const;
    int CountRecords(const char* name) const;
    // False when the data holds anything but whole records.
    bool IsWellFormed() const;
    // Appends a record; false, with a trace, when the name is too long or the
    // data would pass 449,999 bytes.
    bool AppendRecord(const char* name, const UBYTE* status, UWORD statusLength);
    // Removes the record at offset, closing the gap.
    bool RemoveRecord(const sSceneDataRecord& record);

    // Reads the data, the buffer as it stands; never null.
    const UBYTE* GetData() const { return mData != nullptr ? mData.get() : kNoData; }
    // For a writer: the whole buffer, made now if it was not yet.
    UBYTE* GetData() { return Buffer(); }
    // Whether the buffer is made: a scene holds it only from its first write.
    bool HoldsBuffer() const { return mData != nullptr; }
    ULONG GetLength() const { return mLength; }
    // Up to the most a scene holds.
    bool SetLength(ULONG length);

private:
    static const UBYTE kNoData[1];
    UBYTE* Buffer();

    // Null until the first write; made whenever the length is above 0.
    std::unique_ptr<UBYTE[]> mData;
    ULONG mLength = 0;
};
