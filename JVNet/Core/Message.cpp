/*
 * Holds a message's address fields and a byte buffer of its own, into which values are written
 * big-endian and strings NUL-terminated. Values go in at an offset with the Set calls or at the
 * end with the Append calls, and come out at an offset with the Get calls or in sequence with the
 * Read calls, which share one read position. The public typed methods are thin fronts for a few
 * templates and helpers that check bounds. An access outside the data is traced and refused, and a
 * refused append also marks the message incomplete.
 */
#include "JVNet/Core/Message.h"

#include "JVNet/Core/Trace.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace
{
// The value the address fields start with until someone fills them in.
constexpr UWORD kNoHandle = 0xFFFF;

// Spare room that ExtendLength and the appends add: a quarter for large buffers, 32 bytes for small ones.
UWORD ExtendedCapacity(UWORD capacity, UWORD needed)
{
    // An empty buffer that needs 4 bytes grows to 32, and one of 200 that needs 201 grows to 250.
    // The limit caps the spare room, and needed wins when it is larger than the grown size.
    const ULONG spare = capacity > 127 ? capacity / 4 : 32;
    const ULONG grown = std::min<ULONG>(capacity + spare, cJVNetMessage::kMaximumLength);
    return static_cast<UWORD>(std::max<ULONG>(needed, grown));
}

// The message form of a QString stops at its first NUL, as a C string would.
QByteArray MessageUtf8(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    // constData ends in a NUL, so strlen stops at the first embedded one or at the end of the
    // text; a text of a, NUL, b becomes one byte.
    utf8.truncate(static_cast<int>(strlen(utf8.constData())));
    return utf8;
}

// Shifts the highest byte out first, so the result doesn't depend on the machine's byte order: the
// UWORD 0x1234 gives 0x12, then 0x34. The unsigned form keeps sign bits out of the shifts.
template <typename T>
void EncodeBigEndian(T value, UBYTE* bytes)
{
    typedef typename std::make_unsigned<T>::type tUnsigned;
    const tUnsigned bits = static_cast<tUnsigned>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[i] = static_cast<UBYTE>(bits >> (8 * (sizeof(T) - 1 - i)));
    }
}

template <typename T>
T DecodeBigEndian(const UBYTE* bytes)
{
    typedef typename std::make_unsigned<T>::type tUnsigned;
    ULONG bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        bits = (bits << 8) | bytes[i];
    }
    // Narrowing to the unsigned type of T's own width before the signed cast restores the sign:
    // the bytes FF FE read as an SWORD give -2.
    return static_cast<T>(static_cast<tUnsigned>(bits));
}

// Returned by failed string reads, so callers get a valid pointer instead of null. Being static,
// it outlives the message.
const char kEmptyString[] = "";
} // namespace

cJVNetMessage::cJVNetMessage()
    : mDataLength(0),
      mBufferCapacity(0),
      mReadPosition(0),
      mDataBuffer(nullptr),
      mComplete(true),
      mConnectionId(kNoHandle),
      mDestination(kNoHandle),
      mSource(kNoHandle),
      mMethod(0)
{
}

// The length counts as data at once, but the bytes are not initialised; the caller has to fill
// them before they are read or sent.
cJVNetMessage::cJVNetMessage(UWORD length)
    : mDataLength(length),
      mBufferCapacity(length),
      mReadPosition(0),
      mDataBuffer(length > 0 ? new UBYTE[length] : nullptr),
      mComplete(true),
      mConnectionId(kNoHandle),
      mDestination(kNoHandle),
      mSource(kNoHandle),
      mMethod(0)
{
}

// Copies the data into a new buffer of exactly the data's length, without the other's spare room,
// and starts reading from the beginning.
cJVNetMessage::cJVNetMessage(const cJVNetMessage& other)
    : mDataLength(other.mDataLength),
      mBufferCapacity(other.mDataLength),
      mReadPosition(0),
      mDataBuffer(other.mDataLength > 0 ? new UBYTE[other.mDataLength] : nullptr),
      mComplete(other.mComplete),
      mConnectionId(other.mConnectionId),
      mDestination(other.mDestination),
      mSource(other.mSource),
      mMethod(other.mMethod)
{
    if (mDataLength > 0)
    {
        memcpy(mDataBuffer, other.mDataBuffer, mDataLength);
    }
}

cJVNetMessage& cJVNetMessage::operator=(const cJVNetMessage& other)
{
    if (this == &other)
    {
        return *this;
    }
    mConnectionId = other.mConnectionId;
    mDestination = other.mDestination;
    mSource = other.mSource;
    mMethod = other.mMethod;
    // A copy of a message cut short is cut short too.
    mComplete = other.mComplete;
    // The present buffer is reused when it is large enough, so repeated assignment to one message
    // need not allocate each time.
    if (mBufferCapacity < other.mDataLength)
    {
        delete[] mDataBuffer;
        mDataBuffer = new UBYTE[other.mDataLength];
        mBufferCapacity = other.mDataLength;
    }
    mDataLength = other.mDataLength;
    if (mDataLength > 0)
    {
        memcpy(mDataBuffer, other.mDataBuffer, mDataLength);
    }
    return *this;
}

cJVNetMessage::~cJVNetMessage()
{
    delete[] mDataBuffer;
}

// Exchanges buffer pointers instead of bytes, so it neither allocates nor copies. A string pointer
// obtained earlier stays with its buffer, which now belongs to the other message.
void cJVNetMessage::Swap(cJVNetMessage& other)
{
    std::swap(mDataLength, other.mDataLength);
    std::swap(mBufferCapacity, other.mBufferCapacity);
    std::swap(mReadPosition, other.mReadPosition);
    std::swap(mDataBuffer, other.mDataBuffer);
    std::swap(mComplete, other.mComplete);
    std::swap(mConnectionId, other.mConnectionId);
    std::swap(mDestination, other.mDestination);
    std::swap(mSource, other.mSource);
    std::swap(mMethod, other.mMethod);
}

// Takes over the buffer, which the destructor or a later growth releases with delete[]; it must
// therefore come from new[] and hold at least length bytes. With deleteOld false the previous
// buffer is left to whoever else holds it.
void cJVNetMessage::OverrideDataBuffer(UBYTE* buffer, UWORD length, bool deleteOld)
{
    // Handing a message its own buffer must not free it under it.
    if (deleteOld && buffer != mDataBuffer)
    {
        delete[] mDataBuffer;
    }
    mDataBuffer = buffer;
    mDataLength = length;
    mBufferCapacity = length;
    mReadPosition = 0;
    mComplete = true;
}

// Begins new content: growing throws the old bytes away, and a mark left by a refused append is
// cleared. Bytes that have to survive growth need ExtendLength or SetMinCapacity.
void cJVNetMessage::SetLength(UWORD length)
{
    if (mBufferCapacity < length)
    {
        delete[] mDataBuffer;
        mDataBuffer = new UBYTE[length];
        mBufferCapacity = length;
    }
    mDataLength = length;
    mComplete = true;
}

void cJVNetMessage::SetMinCapacity(UWORD capacity)
{
    if (mBufferCapacity >= capacity)
    {
        return;
    }
    UBYTE* buffer = new UBYTE[capacity];
    // An empty message may have no buffer at all, so the copy is skipped.
    if (mDataLength > 0)
    {
        memcpy(buffer, mDataBuffer, mDataLength);
    }
    delete[] mDataBuffer;
    mDataBuffer = buffer;
    mBufferCapacity = capacity;
}

// Reserves room without changing the length. A refusal is traced but doesn't mark the message
// incomplete, as nothing has been left out yet.
bool cJVNetMessage::SetMinAppendCapacity(UWORD extra)
{
    return MakeAppendRoom(extra, false);
}

// Every append reports its overflow from here, so that all of them give the same trace.
// A caller that asks for room gets exactly that; appends grow with spare room,
// so that a message built value by value is not copied once per value.
bool cJVNetMessage::MakeAppendRoom(size_t extra, bool spare)
{
    // Added as size_t, because a UWORD sum could wrap: 65000 + 1000 would become 464 and pass the
    // limit check.
    const size_t needed = static_cast<size_t>(mDataLength) + extra;
    if (needed > kMaximumLength)
    {
        DEBUG_ERR_TRACE("cJVNetMessage::SetMinAppendCapacity exceeded maximum length for single message");
        return false;
    }
    if (needed > mBufferCapacity)
    {
        // Loses nothing, since the limit was checked just above.
        const UWORD exact = static_cast<UWORD>(needed);
        SetMinCapacity(spare ? ExtendedCapacity(mBufferCapacity, exact) : exact);
    }
    return true;
}

// Sets the length while keeping the existing bytes, with spare room when it has to grow. Bytes
// gained this way are not initialised. The result only says whether the length is nonzero; the
// length is set either way.
bool cJVNetMessage::ExtendLength(UWORD length)
{
    if (mBufferCapacity < length)
    {
        SetMinCapacity(ExtendedCapacity(mBufferCapacity, length));
    }
    mDataLength = length;
    return length != 0;
}

// A silent test for callers that want to know whether more data follows, without the trace and the
// position jump of a failed read.
bool cJVNetMessage::CanRead(UWORD bytes) const
{
    return static_cast<ULONG>(mReadPosition) + bytes <= mDataLength;
}

// Measures against the data length, not the capacity, so a Set call can't lengthen a message: with
// 4 bytes of data, 4 bytes at offset 2 would end at 6 and are refused. The sign test comes first,
// as a negative offset cast to size_t would be huge.
bool cJVNetMessage::WriteFits(const char* operation, int offset, size_t width) const
{
    if (offset >= 0 && static_cast<size_t>(offset) + width <= mDataLength)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s refused a write outside the data: offset %d, %zu bytes, data length %u", operation, offset,
                    width, static_cast<unsigned>(mDataLength));
    return false;
}

bool cJVNetMessage::ReadFits(const char* operation, int offset, size_t width) const
{
    if (offset >= 0 && static_cast<size_t>(offset) + width <= mDataLength)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s refused a read outside the data: offset %d, %zu bytes, data length %u", operation, offset,
                    width, static_cast<unsigned>(mDataLength));
    return false;
}

bool cJVNetMessage::SequentialReadFits(const char* operation, size_t width) const
{
    if (static_cast<size_t>(mReadPosition) + width <= mDataLength)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s refused a read outside the data: position %u, %zu bytes, data length %u", operation,
                    static_cast<unsigned>(mReadPosition), width, static_cast<unsigned>(mDataLength));
    // Jumps to the end so that later reads fail as well, instead of picking up bytes that belong
    // to another value. With 3 bytes and position 2, a refused UWORD read moves to 3, and a UBYTE
    // read after it is refused too.
    mReadPosition = mDataLength;
    return false;
}

// Counts the NUL, so 0 is free to mean that no complete string starts here: an empty string gives
// 1 and "ab" gives 3. The search ends with the data, so a NUL in the spare room behind it doesn't
// count.
size_t cJVNetMessage::StringLengthAt(size_t offset) const
{
    if (offset >= mDataLength)
    {
        return 0;
    }
    const void* end = memchr(mDataBuffer + offset, '\0', mDataLength - offset);
    if (end == nullptr)
    {
        return 0;
    }
    return static_cast<size_t>(static_cast<const UBYTE*>(end) - (mDataBuffer + offset)) + 1;
}

template <typename T>
void cJVNetMessage::SetBigEndian(const char* operation, T value, int offset)
{
    if (WriteFits(operation, offset, sizeof(T)))
    {
        EncodeBigEndian(value, mDataBuffer + offset);
    }
}

template <typename T>
T cJVNetMessage::GetBigEndian(const char* operation, int offset) const
{
    // A refused read yields 0, which looks the same as a stored 0; callers who need to tell them
    // apart check the length first.
    if (!ReadFits(operation, offset, sizeof(T)))
    {
        return 0;
    }
    return DecodeBigEndian<T>(mDataBuffer + offset);
}

// Writes behind the current data and only then moves the length, so a refused append leaves the
// existing bytes and length as they were.
template <typename T>
bool cJVNetMessage::AppendBigEndian(T value)
{
    if (!MakeAppendRoom(sizeof(T), true))
    {
        return RefuseAppend();
    }
    EncodeBigEndian(value, mDataBuffer + mDataLength);
    mDataLength = static_cast<UWORD>(mDataLength + sizeof(T));
    return true;
}

template <typename T>
T cJVNetMessage::ReadBigEndian(const char* operation) const
{
    if (!SequentialReadFits(operation, sizeof(T)))
    {
        return 0;
    }
    // The position moves on by the width of T, so values must be read in the order and with the
    // types in which they were written.
    const T value = DecodeBigEndian<T>(mDataBuffer + mReadPosition);
    mReadPosition = static_cast<UWORD>(mReadPosition + sizeof(T));
    return value;
}

// T is deduced from the value, so the parameter type of each setter decides how many bytes it
// writes; the name passed along appears in the trace.
void cJVNetMessage::SetDataBufferUBYTE(UBYTE value, int offset)
{
    SetBigEndian("cJVNetMessage::SetDataBufferUBYTE", value, offset);
}

void cJVNetMessage::SetDataBufferSBYTE(SBYTE value, int offset)
{
    SetBigEndian("cJVNetMessage::SetDataBufferSBYTE", value, offset);
}

void cJVNetMessage::SetDataBufferUWORD(UWORD value, int offset)
{
    SetBigEndian("cJVNetMessage::SetDataBufferUWORD", value, offset);
}

void cJVNetMessage::SetDataBufferSWORD(SWORD value, int offset)
{
    SetBigEndian("cJVNetMessage::SetDataBufferSWORD", value, offset);
}

void cJVNetMessage::SetDataBufferULONG(ULONG value, int offset)
{
    SetBigEndian("cJVNetMessage::SetDataBufferULONG", value, offset);
}

void cJVNetMessage::SetDataBufferSLONG(SLONG value, int offset)
{
    SetBigEndian("cJVNetMessage::SetDataBufferSLONG", value, offset);
}

void cJVNetMessage::SetDataBufferString(const char* text, int offset)
{
    // The message stays as it is, unlike in AppendDataBufferString, where a null text also marks
    // it incomplete.
    if (text == nullptr)
    {
        DEBUG_ERR_TRACE("cJVNetMessage::SetDataBufferString given no string");
        return;
    }
    // The NUL is part of what must fit: "abc" needs 4 bytes.
    const size_t size = strlen(text) + 1;
    if (WriteFits("cJVNetMessage::SetDataBufferString", offset, size))
    {
        memcpy(mDataBuffer + offset, text, size);
    }
}

void cJVNetMessage::SetDataBufferQString(const QString& text, int offset)
{
    const QByteArray utf8 = MessageUtf8(text);
    const size_t size = static_cast<size_t>(utf8.size()) + 1;
    if (WriteFits("cJVNetMessage::SetDataBufferQString", offset, size))
    {
        memcpy(mDataBuffer + offset, utf8.constData(), size);
    }
}

UBYTE cJVNetMessage::GetDataBufferUBYTE(int offset) const
{
    // T appears only in the return type, so it has to be named here.
    return GetBigEndian<UBYTE>("cJVNetMessage::GetDataBufferUBYTE", offset);
}

SBYTE cJVNetMessage::GetDataBufferSBYTE(int offset) const
{
    return GetBigEndian<SBYTE>("cJVNetMessage::GetDataBufferSBYTE", offset);
}

UWORD cJVNetMessage::GetDataBufferUWORD(int offset) const
{
    return GetBigEndian<UWORD>("cJVNetMessage::GetDataBufferUWORD", offset);
}

SWORD cJVNetMessage::GetDataBufferSWORD(int offset) const
{
    return GetBigEndian<SWORD>("cJVNetMessage::GetDataBufferSWORD", offset);
}

ULONG cJVNetMessage::GetDataBufferULONG(int offset) const
{
    return GetBigEndian<ULONG>("cJVNetMessage::GetDataBufferULONG", offset);
}

SLONG cJVNetMessage::GetDataBufferSLONG(int offset) const
{
    return GetBigEndian<SLONG>("cJVNetMessage::GetDataBufferSLONG", offset);
}

// Returns a pointer into the message's own buffer, not a copy; it is valid only until that buffer
// is replaced or freed, for instance by an append that grows it.
const char* cJVNetMessage::GetDataBufferString(int offset) const
{
    if (offset < 0 || StringLengthAt(static_cast<size_t>(offset)) == 0)
    {
        DEBUG_ERR_TRACE("cJVNetMessage::GetDataBufferString found no NUL-terminated string within the data: "
                        "offset %d, data length %u",
                        offset, static_cast<unsigned>(mDataLength));
        return kEmptyString;
    }
    return reinterpret_cast<const char*>(mDataBuffer + offset);
}

// The room a text takes in a message, NUL included, counted in UTF-8 bytes and not in characters:
// "abc" gives 4, and a single two-byte letter gives 3.
UWORD cJVNetMessage::GetQStringLength(const QString& text)
{
    // A longer text cannot fit a message; saturating keeps the size from wrapping to a small one.
    const size_t size = static_cast<size_t>(MessageUtf8(text).size()) + 1;
    return static_cast<UWORD>(std::min<size_t>(size, kMaximumLength));
}

// The mark stays even when a later, smaller append succeeds, so a sequence of appends can be
// judged once at the end. SetLength and OverrideDataBuffer clear it.
bool cJVNetMessage::RefuseAppend()
{
    mComplete = false;
    return false;
}

// Appends all the bytes or none. They must not lie in this message's own buffer, because growing
// frees that buffer before the copy.
bool cJVNetMessage::AppendBytes(const void* bytes, size_t count)
{
    if (!MakeAppendRoom(count, true))
    {
        return RefuseAppend();
    }
    // With a count of 0 the pointer may be null, which memcpy must not be given.
    if (count > 0)
    {
        memcpy(mDataBuffer + mDataLength, bytes, count);
    }
    mDataLength = static_cast<UWORD>(mDataLength + count);
    return true;
}

bool cJVNetMessage::AppendDataBufferUBYTE(UBYTE value)
{
    return AppendBigEndian(value);
}

bool cJVNetMessage::AppendDataBufferSBYTE(SBYTE value)
{
    return AppendBigEndian(value);
}

bool cJVNetMessage::AppendDataBufferUWORD(UWORD value)
{
    return AppendBigEndian(value);
}

bool cJVNetMessage::AppendDataBufferSWORD(SWORD value)
{
    return AppendBigEndian(value);
}

bool cJVNetMessage::AppendDataBufferULONG(ULONG value)
{
    return AppendBigEndian(value);
}

bool cJVNetMessage::AppendDataBufferSLONG(SLONG value)
{
    return AppendBigEndian(value);
}

bool cJVNetMessage::AppendDataBufferString(const char* text)
{
    if (text == nullptr)
    {
        DEBUG_ERR_TRACE("cJVNetMessage::AppendDataBufferString given no string");
        return RefuseAppend();
    }
    return AppendBytes(text, strlen(text) + 1);
}

bool cJVNetMessage::AppendDataBufferQString(const QString& text)
{
    const QByteArray utf8 = MessageUtf8(text);
    return AppendBytes(utf8.constData(), static_cast<size_t>(utf8.size()) + 1);
}

bool cJVNetMessage::AppendDataBufferUBYTES(const UBYTE* bytes, UWORD count)
{
    // Null is accepted with a count of 0, which appends nothing and succeeds.
    if (bytes == nullptr && count > 0)
    {
        DEBUG_ERR_TRACE("cJVNetMessage::AppendDataBufferUBYTES given no bytes for a count of %u",
                        static_cast<unsigned>(count));
        return RefuseAppend();
    }
    return AppendBytes(bytes, count);
}

UBYTE cJVNetMessage::ReadDataBufferUBYTE() const
{
    return ReadBigEndian<UBYTE>("cJVNetMessage::ReadDataBufferUBYTE");
}

SBYTE cJVNetMessage::ReadDataBufferSBYTE() const
{
    return ReadBigEndian<SBYTE>("cJVNetMessage::ReadDataBufferSBYTE");
}

UWORD cJVNetMessage::ReadDataBufferUWORD() const
{
    return ReadBigEndian<UWORD>("cJVNetMessage::ReadDataBufferUWORD");
}

SWORD cJVNetMessage::ReadDataBufferSWORD() const
{
    return ReadBigEndian<SWORD>("cJVNetMessage::ReadDataBufferSWORD");
}

ULONG cJVNetMessage::ReadDataBufferULONG() const
{
    return ReadBigEndian<ULONG>("cJVNetMessage::ReadDataBufferULONG");
}

SLONG cJVNetMessage::ReadDataBufferSLONG() const
{
    return ReadBigEndian<SLONG>("cJVNetMessage::ReadDataBufferSLONG");
}

// Like GetDataBufferString, returns a pointer into the buffer, then steps past the NUL to the next
// value.
const char* cJVNetMessage::ReadDataBufferString() const
{
    const size_t size = StringLengthAt(mReadPosition);
    if (size == 0)
    {
        DEBUG_ERR_TRACE("cJVNetMessage::ReadDataBufferString found no NUL-terminated string within the data: "
                        "position %u, data length %u",
                        static_cast<unsigned>(mReadPosition), static_cast<unsigned>(mDataLength));
        // The same jump to the end as in SequentialReadFits, so reads after an unterminated string
        // fail too.
        mReadPosition = mDataLength;
        return kEmptyString;
    }
    const char* text = reinterpret_cast<const char*>(mDataBuffer + mReadPosition);
    mReadPosition = static_cast<UWORD>(mReadPosition + size);
    return text;
}

// Decodes into a QString of its own, so the result outlives the message, unlike the pointer from
// ReadDataBufferString.
QString cJVNetMessage::ReadDataBufferQString() const
{
    const size_t size = StringLengthAt(mReadPosition);
    if (size == 0)
    {
        DEBUG_ERR_TRACE("cJVNetMessage::ReadDataBufferQString found no NUL-terminated string within the data: "
                        "position %u, data length %u",
                        static_cast<unsigned>(mReadPosition), static_cast<unsigned>(mDataLength));
        mReadPosition = mDataLength;
        return QString();
    }
    const char* text = reinterpret_cast<const char*>(mDataBuffer + mReadPosition);
    mReadPosition = static_cast<UWORD>(mReadPosition + size);
    // The size includes the NUL, which is left out of the text.
    return QString::fromUtf8(text, static_cast<int>(size - 1));
}
