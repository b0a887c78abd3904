#pragma once

#include "JVNet/Core/Types.h"

#include <QString>

#include <cstddef>

// The one unit of exchange between net objects: four header words and a
// big-endian data buffer whose bytes are the bytes on the wire. A message
// belongs to one thread at a time and has no lock; the registry queues copies.
// Data arrives from other units, so every read and positioned write is checked
// against the data length: a refused read gives 0 (or an empty string) and a
// trace, a refused write changes nothing and traces. A refused append also
// marks the message incomplete, and the send paths refuse an incomplete
// message, so that a message cut short never leaves as if it were whole.
class cJVNetMessage
{
public:
    static constexpr UWORD kMaximumLength = 0xFFFF;

    cJVNetMessage();
    explicit cJVNetMessage(UWORD length);
    cJVNetMessage(const cJVNetMessage& other);
    // Keeps its own read position, and its buffer when that is large enough.
    cJVNetMessage& operator=(const cJVNetMessage& other);
    ~cJVNetMessage();

    // Trades headers, data and buffers with other: how a large message changes
    // hands without its data being copied.
    void Swap(cJVNetMessage& other);
    // Takes ownership of buffer; the old one is freed only when deleteOld.
    void OverrideDataBuffer(UBYTE* buffer, UWORD length, bool deleteOld);

    // Grows without keeping the old contents; starts a fresh, complete message.
    void SetLength(UWORD length);
    void SetMinCapacity(UWORD capacity);
    // False, with a trace, when the data would pass kMaximumLength.
    bool SetMinAppendCapacity(UWORD extra);
    // Grows with spare room, for callers that lengthen a message step by step.
    bool ExtendLength(UWORD length);

    UWORD GetLength() const { return mDataLength; }
    UWORD GetCapacity() const { return mBufferCapacity; }
    UWORD GetReadPosition() const { return mReadPosition; }
    void SetReadPosition(UWORD position) { mReadPosition = position; }
    const UBYTE* GetDataBuffer() const { return mDataBuffer; }
    UBYTE* GetDataBuffer() { return mDataBuffer; }
    // Whether bytes more bytes lie within the data from the read position.
    bool CanRead(UWORD bytes) const;
    // False once an append was refused, until SetLength or OverrideDataBuffer starts afresh.
    bool IsComplete() const { return mComplete; }

    // Positioned access: offset + width must lie within the data length.
    void SetDataBufferUBYTE(UBYTE value, int offset);
    void SetDataBufferSBYTE(SBYTE value, int offset);
    void SetDataBufferUWORD(UWORD value, int offset);
    void SetDataBufferSWORD(SWORD value, int offset);
    void SetDataBufferULONG(ULONG value, int offset);
    void SetDataBufferSLONG(SLONG value, int offset);
    void SetDataBufferString(const char* text, int offset);
    void SetDataBufferQString(const QString& text, int offset);

    UBYTE GetDataBufferUBYTE(int offset) const;
    SBYTE GetDataBufferSBYTE(int offset) const;
    UWORD GetDataBufferUWORD(int offset) const;
    SWORD GetDataBufferSWORD(int offset) const;
    ULONG GetDataBufferULONG(int offset) const;
    SLONG GetDataBufferSLONG(int offset) const;
    // Points into the buffer, or to an empty string when refused.
    const char* GetDataBufferString(int offset) const;

    // Bytes the text takes in a message: its UTF-8 form up to the first NUL, and a NUL.
    static UWORD GetQStringLength(const QString& text);

    // Each appends the whole value and returns true, or refuses with a trace,
    // appends nothing, marks the message incomplete and returns false.
    bool AppendDataBufferUBYTE(UBYTE value);
    bool AppendDataBufferSBYTE(SBYTE value);
    bool AppendDataBufferUWORD(UWORD value);
    bool AppendDataBufferSWORD(SWORD value);
    bool AppendDataBufferULONG(ULONG value);
    bool AppendDataBufferSLONG(SLONG value);
    bool AppendDataBufferString(const char* text);
    bool AppendDataBufferQString(const QString& text);
    bool AppendDataBufferUBYTES(const UBYTE* bytes, UWORD count);

    // Sequential reads from the read position. A refused read moves the
    // position to the data length, so that the reads after it fail too.
    UBYTE ReadDataBufferUBYTE() const;
    SBYTE ReadDataBufferSBYTE() const;
    UWORD ReadDataBufferUWORD() const;
    SWORD ReadDataBufferSWORD() const;
    ULONG ReadDataBufferULONG() const;
    SLONG ReadDataBufferSLONG() const;
    const char* ReadDataBufferString() const;
    QString ReadDataBufferQString() const;

private:
    // Exact room, or with spare room for appends.
    bool MakeAppendRoom(size_t extra, bool spare);
    bool AppendBytes(const void* bytes, size_t count);
    // Marks the message incomplete and gives false, for a refused append to return.
    bool RefuseAppend();
    bool WriteFits(const char* operation, int offset, size_t width) const;
    bool ReadFits(const char* operation, int offset, size_t width) const;
    bool SequentialReadFits(const char* operation, size_t width) const;
    // Length of the string at offset with its NUL, or 0 when no NUL ends it within the data.
    size_t StringLengthAt(size_t offset) const;

    template <typename T>
    void SetBigEndian(const char* operation, T value, int offset);
    template <typename T>
    T GetBigEndian(const char* operation, int offset) const;
    template <typename T>
    bool AppendBigEndian(T value);
    template <typename T>
    T ReadBigEndian(const char* operation) const;

    UWORD mDataLength;
    UWORD mBufferCapacity;
    mutable UWORD mReadPosition;
    UBYTE* mDataBuffer;
    bool mComplete;

public:
    UWORD mConnectionId;
    UWORD mDestination;
    UWORD mSource;
    UWORD mMethod;
};
