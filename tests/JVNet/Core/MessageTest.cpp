/*
 * Checks how cJVNetMessage builds, copies, grows, reads and writes its byte buffer, and what it
 * does when an operation does not fit. A message has a length of valid data, a capacity that may
 * be larger, a read position, a header of four words and a mark that says whether it is complete.
 * The tests fill messages through the append or positioned write calls, then look at the raw bytes
 * or read the values back. Refusals are checked by running the call inside CaptureJVNetTraces and
 * searching the text it returns. The send tests add a fixture with a recording sink and a
 * recording transport, which together show where a message went. Tables of cases drive the width,
 * limit and bounds tests, so a new operation is covered by adding a row.
 */
#include "JVNet/Core/Message.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QString>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The trace expected when an append or a reservation would take a message past 65535 bytes.
// SetMinAppendCapacity is named in it even when one of the append methods was called, so the
// append tests and the send test search for the same text.
const char kAppendOverflow[] = "cJVNetMessage::SetMinAppendCapacity exceeded maximum length for single message";

// Reads straight from the buffer and does not compare the range with the message length, so tests
// can look at spare room as well. The caller has to keep from + count within the capacity.
std::vector<UBYTE> Bytes(const cJVNetMessage& message, int from, int count)
{
    const UBYTE* data = message.GetDataBuffer();
    return std::vector<UBYTE>(data + from, data + from + count);
}

// A message whose whole buffer, data and spare room alike, holds one byte value,
// so that a stray write or a read past the data shows.
cJVNetMessage FilledMessage(UWORD length, UWORD capacity, UBYTE fill)
{
    // The constructor makes length and capacity equal, so the memset covers the whole buffer.
    // SetLength comes afterwards and only shortens: with a length above the capacity it would
    // bring in another buffer and the fill would be lost.
    cJVNetMessage message(capacity);
    memset(message.GetDataBuffer(), fill, capacity);
    message.SetLength(length);
    return message;
}

// The four words have the same type, so swapped arguments compile without complaint; the order is
// the same as in SetHeader. A mismatch is reported at the lines in here and does not stop the
// calling test.
void ExpectHeader(const cJVNetMessage& message, UWORD connection, UWORD destination, UWORD source, UWORD method)
{
    EXPECT_EQ(connection, message.mConnectionId);
    EXPECT_EQ(destination, message.mDestination);
    EXPECT_EQ(source, message.mSource);
    EXPECT_EQ(method, message.mMethod);
}

void SetHeader(cJVNetMessage& message, UWORD connection, UWORD destination, UWORD source, UWORD method)
{
    message.mConnectionId = connection;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
}
} // namespace

// Without data there is no buffer at all: GetDataBuffer gives null instead of a pointer to zero
// bytes. The connection, destination and source start at 0xFFFF, while the method starts at 0.
TEST(MessageConstruction, DefaultMessageIsEmptyAndAddressesNobody)
{
    const cJVNetMessage message;
    EXPECT_EQ(0, message.GetLength());
    EXPECT_EQ(0, message.GetCapacity());
    EXPECT_EQ(0, message.GetReadPosition());
    EXPECT_EQ(nullptr, message.GetDataBuffer());
    ExpectHeader(message, 0xFFFF, 0xFFFF, 0xFFFF, 0);
}

// The number given is the length as well as the capacity, so a message made with 7 already holds 7
// bytes and an append would go after them. A length of 0 allocates nothing and behaves like the
// default message.
TEST(MessageConstruction, LengthConstructorAllocatesExactlyTheLength)
{
    const cJVNetMessage sized(7);
    EXPECT_EQ(7, sized.GetLength());
    EXPECT_EQ(7, sized.GetCapacity());
    EXPECT_NE(nullptr, sized.GetDataBuffer());
    ExpectHeader(sized, 0xFFFF, 0xFFFF, 0xFFFF, 0);

    const cJVNetMessage empty(0);
    EXPECT_EQ(0, empty.GetCapacity());
    EXPECT_EQ(nullptr, empty.GetDataBuffer());
}

TEST(MessageCopy, CopyConstructorTakesHeaderAndDataIntoExactBufferAndRewinds)
{
    cJVNetMessage source;
    // Makes the capacity differ from the length, 50 against 6, so that the checks below can tell
    // that a copy is sized by the data and not by the source's buffer.
    source.SetMinCapacity(50);
    const UBYTE payload[] = {1, 2, 3, 4, 5, 6};
    source.AppendDataBufferUBYTES(payload, sizeof(payload));
    // Moves the source off the start; the copy has to begin at 0 whatever position the source had.
    source.SetReadPosition(4);
    SetHeader(source, 2, 17, 33, 0x1003);

    const cJVNetMessage copy(source);
    EXPECT_EQ(6, copy.GetLength());
    EXPECT_EQ(6, copy.GetCapacity());
    EXPECT_EQ(0, copy.GetReadPosition());
    EXPECT_NE(source.GetDataBuffer(), copy.GetDataBuffer());
    EXPECT_EQ(Bytes(source, 0, 6), Bytes(copy, 0, 6));
    ExpectHeader(copy, 2, 17, 33, 0x1003);

    // The braces matter: with parentheses around cJVNetMessage() the line would declare a function
    // instead of a message.
    const cJVNetMessage emptyCopy{cJVNetMessage()};
    EXPECT_EQ(0, emptyCopy.GetCapacity());
    EXPECT_EQ(nullptr, emptyCopy.GetDataBuffer());
}

// Unlike copy construction, assignment leaves the target's read position alone, here at 6. The 8
// source bytes fit the target's capacity of 20, so they go into the existing buffer and the
// capacity stays 20. Code that assigns to a message it has already read from must set the position
// itself if it wants to start over.
TEST(MessageCopy, AssignmentKeepsOwnReadPositionAndLargeEnoughBuffer)
{
    cJVNetMessage source(8);
    for (int i = 0; i < 8; ++i)
    {
        source.SetDataBufferUBYTE(static_cast<UBYTE>(0x10 + i), i);
    }
    SetHeader(source, 0, 5, 6, 0x105);

    cJVNetMessage target(20);
    target.SetReadPosition(6);
    // Kept from before the assignment, so that the comparison shows the buffer was reused and not
    // replaced by another of the same size.
    const UBYTE* buffer = target.GetDataBuffer();

    target = source;
    EXPECT_EQ(buffer, target.GetDataBuffer());
    EXPECT_EQ(20, target.GetCapacity());
    EXPECT_EQ(8, target.GetLength());
    EXPECT_EQ(6, target.GetReadPosition());
    EXPECT_EQ(Bytes(source, 0, 8), Bytes(target, 0, 8));
    ExpectHeader(target, 0, 5, 6, 0x105);
}

// The string takes 9 bytes, eight letters and the NUL, which is more than the target's 4. The new
// buffer gets those 9 bytes; the 64 reserved in the source are not carried over.
TEST(MessageCopy, AssignmentReplacesTooSmallBufferWithOneOfTheSourceLength)
{
    cJVNetMessage source;
    source.SetMinCapacity(64);
    source.AppendDataBufferString("abcdefgh");
    cJVNetMessage target(4);

    target = source;
    EXPECT_EQ(9, target.GetCapacity());
    EXPECT_STREQ("abcdefgh", target.GetDataBufferString(0));
}

TEST(MessageCopy, SelfAssignmentKeepsTheData)
{
    cJVNetMessage message;
    message.AppendDataBufferULONG(0xCAFEF00D);
    // Going through a reference gives a real self-assignment without writing message = message,
    // which compilers may warn about. An assignment that freed or replaced its own buffer before
    // copying would lose the four bytes.
    cJVNetMessage& alias = message;
    message = alias;
    EXPECT_EQ(4, message.GetLength());
    EXPECT_EQ(0xCAFEF00Du, message.GetDataBufferULONG(0));
}

// The message takes over the given array and counts its full size as both length and capacity. The
// read position drops from 3 to 0, which is why the sequential read at the end starts at the first
// byte and finds 0, 0, 0, 42 as the big-endian value 42.
TEST(MessageBuffer, OverrideTakesTheGivenBufferAndFreesTheOldOneWhenAsked)
{
    cJVNetMessage message(16);
    message.SetReadPosition(3);
    UBYTE* given = new UBYTE[4]{0, 0, 0, 42};

    message.OverrideDataBuffer(given, 4, true);
    EXPECT_EQ(given, message.GetDataBuffer());
    EXPECT_EQ(4, message.GetLength());
    EXPECT_EQ(4, message.GetCapacity());
    EXPECT_EQ(0, message.GetReadPosition());
    EXPECT_EQ(42u, message.ReadDataBufferULONG());
}

TEST(MessageBuffer, OverrideLeavesTheOldBufferToTheCallerWhenNotAsked)
{
    cJVNetMessage message(16);
    // Has to be fetched before the override, because the message points to the new array
    // afterwards and the caller would have no way left to reach the old one.
    UBYTE* old = message.GetDataBuffer();
    message.OverrideDataBuffer(new UBYTE[2]{0x12, 0x34}, 2, false);
    EXPECT_EQ(0x1234, message.GetDataBufferUWORD(0));

    // Still ours: AddressSanitizer reports a use after free if the message freed it.
    old[15] = 1;
    // With false as the last argument the old array belongs to the caller, so the test has to free
    // it, and with the array form of delete.
    delete[] old;
}

// The flag asks for the old buffer to be freed, but old and new are the same one here. Freeing it
// would leave the message pointing at released memory, so the message has to notice that both
// pointers are equal.
TEST(MessageBuffer, OverrideWithItsOwnBufferKeepsItAlive)
{
    cJVNetMessage message;
    message.AppendDataBufferUWORD(0xBEEF);
    message.OverrideDataBuffer(message.GetDataBuffer(), 2, true);
    EXPECT_EQ(0xBEEF, message.GetDataBufferUWORD(0));
}

// Everything changes sides, the buffers themselves included, so that neither frees the other's.
TEST(MessageBuffer, SwapTradesHeadersDataBuffersAndStates)
{
    // The two messages differ in each property that is compared later: length, capacity, read
    // position, completeness, header and content. The marker value sits in the last four bytes,
    // 2996 to 2999, so the far end of the buffer is checked too.
    cJVNetMessage full(3000);
    full.SetDataBufferULONG(0x01020304, 2996);
    SetHeader(full, 1, 2, 3, 0x104);
    full.SetReadPosition(12);
    const UBYTE* fullBuffer = full.GetDataBuffer();
    cJVNetMessage cut;
    cut.SetMinCapacity(40);
    cut.AppendDataBufferUWORD(0xBEEF);
    // A null pointer with a count of 1 is refused. It adds nothing, so the length stays 2, but it
    // marks the message as incomplete, which gives the swap a state to carry across.
    cut.AppendDataBufferUBYTES(nullptr, 1);
    ASSERT_FALSE(cut.IsComplete());
    SetHeader(cut, 5, 6, 7, 0x108);
    const UBYTE* cutBuffer = cut.GetDataBuffer();

    full.Swap(cut);
    // From here on the names are crossed: cut holds what full had before, and full holds what cut
    // had. The pointers saved earlier prove that the buffers themselves moved and that no bytes
    // were copied into new ones.
    EXPECT_EQ(fullBuffer, cut.GetDataBuffer());
    EXPECT_EQ(3000, cut.GetLength());
    EXPECT_EQ(3000, cut.GetCapacity());
    EXPECT_EQ(12, cut.GetReadPosition());
    EXPECT_TRUE(cut.IsComplete());
    EXPECT_EQ(0x01020304u, cut.GetDataBufferULONG(2996));
    ExpectHeader(cut, 1, 2, 3, 0x104);
    EXPECT_EQ(cutBuffer, full.GetDataBuffer());
    EXPECT_EQ(2, full.GetLength());
    EXPECT_EQ(40, full.GetCapacity());
    EXPECT_EQ(0, full.GetReadPosition());
    EXPECT_FALSE(full.IsComplete());
    EXPECT_EQ(0xBEEF, full.GetDataBufferUWORD(0));
    ExpectHeader(full, 5, 6, 7, 0x108);
}

// Both calls can enlarge the buffer, but they promise different things. SetLength sets the length
// and makes room for it; nothing is expected here of the old contents once the buffer was
// replaced. SetMinCapacity adds room only, so the length and the ten bytes stay. Use the second
// when the data still matters.
TEST(MessageLength, SetLengthReplacesTooSmallBufferAndSetMinCapacityKeepsTheData)
{
    cJVNetMessage replaced(10);
    for (int i = 0; i < 10; ++i)
    {
        replaced.SetDataBufferUBYTE(static_cast<UBYTE>(i + 1), i);
    }
    // Taken while the ten bytes are still in place, so that both ways of growing start from the
    // same data.
    cJVNetMessage kept(replaced);

    replaced.SetLength(20);
    EXPECT_EQ(20, replaced.GetLength());
    EXPECT_EQ(20, replaced.GetCapacity());

    kept.SetMinCapacity(20);
    EXPECT_EQ(10, kept.GetLength());
    EXPECT_EQ(20, kept.GetCapacity());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<UBYTE>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Bytes(kept, 0, 10));

    // Neither call gives memory back: asking for a capacity of 5 when 20 is there does nothing,
    // and a length of 3 only moves the end of the data. The unchanged pointer shows that no
    // reallocation took place.
    const UBYTE* buffer = kept.GetDataBuffer();
    kept.SetMinCapacity(5);
    kept.SetLength(3);
    EXPECT_EQ(buffer, kept.GetDataBuffer());
    EXPECT_EQ(20, kept.GetCapacity());
    EXPECT_EQ(3, kept.GetLength());
}

// The room is counted from the length, not from the capacity: 5 bytes plus 3 gives 8. Asking for 2
// more then needs 7, which already fits, since the first call reserved room without using it.
TEST(MessageLength, SetMinAppendCapacityGrowsToExactlyWhatIsNeeded)
{
    cJVNetMessage message(5);
    EXPECT_TRUE(message.SetMinAppendCapacity(3));
    EXPECT_EQ(8, message.GetCapacity());
    EXPECT_EQ(5, message.GetLength());
    EXPECT_TRUE(message.SetMinAppendCapacity(2));
    EXPECT_EQ(8, message.GetCapacity());
}

TEST(MessageLength, SetMinAppendCapacityRefusesBeyondMaximumLength)
{
    cJVNetMessage message(65000);
    // Starts as the opposite of what is expected, so the check cannot pass unless the captured
    // call really ran and stored its answer.
    bool result = true;
    // 65000 + 536 is 65536, one more than a message can hold. Kept in 16 bits that sum would wrap
    // to 0 and look as if it fitted. The refusal leaves both length and capacity as they were, and
    // 535, which ends exactly at 65535, is accepted afterwards.
    const std::string traces = CaptureJVNetTraces([&] { result = message.SetMinAppendCapacity(536); });
    EXPECT_FALSE(result);
    EXPECT_TRUE(Contains(traces, kAppendOverflow)) << traces;
    EXPECT_EQ(65000, message.GetLength());
    EXPECT_EQ(65000, message.GetCapacity());

    EXPECT_TRUE(message.SetMinAppendCapacity(535));
    EXPECT_EQ(65535, message.GetCapacity());
}

TEST(MessageLength, ExtendLengthGrowsWithSpareRoom)
{
    struct sCase
    {
        UWORD capacity;
        UWORD length;
        UWORD expectedCapacity;
    };
    // The expected capacities agree with adding a quarter of the old capacity, but at least 32,
    // then taking the wanted length if that is larger, and stopping at 65535. For example 200
    // grows by 50 to 250, 127 grows by 32 to 159 because a quarter is only 31, and 400 jumps
    // straight to 1000. From 65000 a quarter more would be 81250, which is cut to 65535. A length
    // within the capacity leaves the buffer alone.
    const sCase cases[] = {
        {0, 10, 32},         {0, 5, 32},        {200, 201, 250},    {65000, 65100, 65535},
        {100, 101, 132},     {127, 128, 159},   {128, 129, 160},    {127, 200, 200},
        {400, 1000, 1000},   {64, 64, 64},      {64, 10, 64},       {52428, 52429, 65535},
    };
    for (const sCase& c : cases)
    {
        // The message starts with its length equal to its capacity, so the row with 64 and 10
        // shortens the message and shows that the capacity is kept.
        cJVNetMessage message(c.capacity);
        EXPECT_TRUE(message.ExtendLength(c.length));
        EXPECT_EQ(c.length, message.GetLength()) << c.capacity << " -> " << c.length;
        EXPECT_EQ(c.expectedCapacity, message.GetCapacity()) << c.capacity << " -> " << c.length;
    }
}

TEST(MessageLength, ExtendLengthKeepsTheDataAndFailsOnlyForZero)
{
    cJVNetMessage message;
    message.AppendDataBufferULONG(0x01020304);
    EXPECT_TRUE(message.ExtendLength(6));
    EXPECT_EQ(0x01020304u, message.GetDataBufferULONG(0));

    // A false result does not mean that nothing changed: the length is set to 0 all the same.
    // Callers cannot treat it like a refused append, which leaves the length alone.
    EXPECT_FALSE(message.ExtendLength(0));
    EXPECT_EQ(0, message.GetLength());
}

// Appends grow as ExtendLength does, so that a message built byte by byte is
// copied a few dozen times, not once per byte.
TEST(MessageAppend, AppendsGrowTheBufferWithSpareRoom)
{
    // The first byte takes the capacity from 0 to 32. The ULONG adds 4 bytes and "xy" adds 3 with
    // its NUL, so 8 bytes are used and no further growth is needed.
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(1);
    EXPECT_EQ(32, message.GetCapacity());
    message.AppendDataBufferULONG(2);
    message.AppendDataBufferString("xy");
    EXPECT_EQ(32, message.GetCapacity());
    EXPECT_EQ(8, message.GetLength());

    cJVNetMessage sized(200);
    sized.AppendDataBufferUBYTE(1);
    EXPECT_EQ(250, sized.GetCapacity());
    EXPECT_EQ(201, sized.GetLength());
}

TEST(MessageAppend, ByteByByteToTheMaximumGrowsTheBufferGeometrically)
{
    cJVNetMessage message;
    int growths = 0;
    UWORD capacity = message.GetCapacity();
    // With the growth steps seen in the ExtendLength cases the capacity goes 32, 64, 96, 128, 160,
    // 200, 250 and so on, and reaches 65535 after 32 growths. The limit of 40 below leaves some
    // slack for a changed step, but would fail at once if the buffer grew by a fixed small amount.
    for (ULONG i = 0; i < cJVNetMessage::kMaximumLength; ++i)
    {
        ASSERT_TRUE(message.AppendDataBufferUBYTE(static_cast<UBYTE>(i)));
        if (message.GetCapacity() != capacity)
        {
            capacity = message.GetCapacity();
            ++growths;
        }
    }
    EXPECT_EQ(cJVNetMessage::kMaximumLength, message.GetLength());
    EXPECT_EQ(cJVNetMessage::kMaximumLength, message.GetCapacity());
    EXPECT_LE(growths, 40);
    // Each byte was given the low eight bits of its own index, so index 0x1234 has to hold 0x34.
    // This shows that the data came through the reallocations in place.
    EXPECT_EQ(0x34, message.GetDataBufferUBYTE(0x1234));
    bool appended = true;
    const std::string traces = CaptureJVNetTraces([&] { appended = message.AppendDataBufferUBYTE(0); });
    EXPECT_FALSE(appended);
    EXPECT_TRUE(Contains(traces, kAppendOverflow)) << traces;
    EXPECT_EQ(cJVNetMessage::kMaximumLength, message.GetLength());

    // Reserving stays exact: a sender that sizes its message first gets no more.
    cJVNetMessage reserved(5);
    // Reserves 5 + 3 = 8 bytes. The UWORD and the UBYTE then fill exactly those three, so the
    // appends find room and the stepwise growth does not set in.
    EXPECT_TRUE(reserved.SetMinAppendCapacity(3));
    reserved.AppendDataBufferUWORD(7);
    reserved.AppendDataBufferUBYTE(8);
    EXPECT_EQ(8, reserved.GetCapacity());
}

// Tries the append operations on both sides of the limit. The start length puts the value either
// exactly up to 65535 or one byte or more beyond it, and a refusal has to show in four ways: the
// trace, the false result, the incomplete mark and the unchanged length.
TEST(MessageAppend, RefusesAppendBeyondMaximumLength)
{
    struct sCase
    {
        const char* name;
        UWORD startLength;
        std::function<bool(cJVNetMessage&)> append;
        bool refused;
        UWORD expectedLength;
    };
    const UBYTE raw[4] = {1, 2, 3, 4};
    // These wrappers give appends with different parameter types one common signature, so that a
    // single table can hold them.
    const auto appendUBYTE = [](cJVNetMessage& m) { return m.AppendDataBufferUBYTE(1); };
    const auto appendSBYTE = [](cJVNetMessage& m) { return m.AppendDataBufferSBYTE(-1); };
    const auto appendUWORD = [](cJVNetMessage& m) { return m.AppendDataBufferUWORD(1); };
    const auto appendSWORD = [](cJVNetMessage& m) { return m.AppendDataBufferSWORD(-1); };
    const auto appendULONG = [](cJVNetMessage& m) { return m.AppendDataBufferULONG(1); };
    const auto appendSLONG = [](cJVNetMessage& m) { return m.AppendDataBufferSLONG(-1); };
    const auto appendString = [](cJVNetMessage& m) { return m.AppendDataBufferString("123456789"); };
    const auto appendQString = [](cJVNetMessage& m) { return m.AppendDataBufferQString(QStringLiteral("\u00e9")); };
    const auto appendBytes = [&raw](cJVNetMessage& m) { return m.AppendDataBufferUBYTES(raw, 4); };
    // Strings need room for their NUL as well. Nine characters take 10 bytes, so 65526 is one too
    // far and 65525 just fits; the single accented letter takes two UTF-8 bytes and a NUL, so
    // 65533 fails and 65532 fits. The last row is too long even for an empty message: its 70001
    // bytes would wrap to 4465 in 16 bits and seem to fit.
    const sCase cases[] = {
        {"UBYTE at 65535", 65535, appendUBYTE, true, 65535},
        {"SBYTE at 65535", 65535, appendSBYTE, true, 65535},
        {"UBYTE at 65534", 65534, appendUBYTE, false, 65535},
        {"UWORD at 65534", 65534, appendUWORD, true, 65534},
        {"SWORD at 65534", 65534, appendSWORD, true, 65534},
        {"UWORD at 65533", 65533, appendUWORD, false, 65535},
        {"ULONG at 65532", 65532, appendULONG, true, 65532},
        {"SLONG at 65532", 65532, appendSLONG, true, 65532},
        {"ULONG at 65531", 65531, appendULONG, false, 65535},
        {"9-character string at 65526", 65526, appendString, true, 65526},
        {"9-character string at 65525", 65525, appendString, false, 65535},
        {"QString at 65533", 65533, appendQString, true, 65533},
        {"QString at 65532", 65532, appendQString, false, 65535},
        {"4 bytes at 65532", 65532, appendBytes, true, 65532},
        {"4 bytes at 65531", 65531, appendBytes, false, 65535},
        {"string longer than any message", 0,
         [](cJVNetMessage& m) { return m.AppendDataBufferString(std::string(70000, 'a').c_str()); }, true, 0},
    };
    for (const sCase& c : cases)
    {
        cJVNetMessage message(c.startLength);
        if (c.startLength > 0)
        {
            // Marks the last byte before the append. It must still be there afterwards, whether
            // the append was refused or the buffer was replaced by a larger one. An empty message
            // has no such byte, hence the condition.
            message.SetDataBufferUBYTE(0x5A, c.startLength - 1);
        }
        bool appended = false;
        const std::string traces = CaptureJVNetTraces([&] { appended = c.append(message); });
        EXPECT_EQ(c.refused, Contains(traces, kAppendOverflow)) << c.name << ": " << traces;
        EXPECT_EQ(!c.refused, appended) << c.name;
        EXPECT_EQ(!c.refused, message.IsComplete()) << c.name;
        EXPECT_EQ(c.expectedLength, message.GetLength()) << c.name;
        if (c.startLength > 0)
        {
            EXPECT_EQ(0x5A, message.GetDataBufferUBYTE(c.startLength - 1)) << c.name;
        }
    }
}

// A field left out makes the whole message unfit to send; only starting afresh mends that.
TEST(MessageAppend, ARefusedAppendLeavesTheMessageIncompleteUntilItStartsAfresh)
{
    // One byte is left below the maximum. The ULONG needs four and is refused, while the UBYTE
    // that follows still fits and brings the length to 65535. That later success must not clear
    // the mark.
    cJVNetMessage message(65534);
    EXPECT_TRUE(message.IsComplete());
    CaptureJVNetTraces([&] { EXPECT_FALSE(message.AppendDataBufferULONG(1)); });
    EXPECT_FALSE(message.IsComplete());
    // A smaller field after the cut still fits, but the one before it is missing.
    EXPECT_TRUE(message.AppendDataBufferUBYTE(2));
    EXPECT_FALSE(message.IsComplete());
    EXPECT_FALSE(cJVNetMessage(message).IsComplete()) << "a copy is cut short too";
    // Built first and assigned on the next line, so that the assignment operator is tested and not
    // the copy constructor, which the line above covers.
    cJVNetMessage assigned;
    assigned = message;
    EXPECT_FALSE(assigned.IsComplete()) << "an assigned copy is cut short too";
    message.SetMinCapacity(65535);
    EXPECT_FALSE(message.IsComplete()) << "making room mends nothing";

    // What these have in common is that they set the content of the message as a whole instead of
    // adding to it. SetLength clears the mark for a length of 8 just as for 0, so whoever calls it
    // takes over the duty of filling those bytes.
    const struct
    {
        const char* name;
        std::function<void(cJVNetMessage&)> restart;
    } restarts[] = {
        {"SetLength(0)", [](cJVNetMessage& m) { m.SetLength(0); }},
        {"SetLength(8)", [](cJVNetMessage& m) { m.SetLength(8); }},
        {"OverrideDataBuffer", [](cJVNetMessage& m) { m.OverrideDataBuffer(new UBYTE[3], 3, true); }},
        {"assignment from a whole message", [](cJVNetMessage& m) { m = cJVNetMessage(2); }},
    };
    for (const auto& restart : restarts)
    {
        // Each way of restarting gets a new copy, which starts out incomplete like its source.
        // Working on one shared message would let the first restart hide a failure of the later
        // ones.
        cJVNetMessage cut(message);
        restart.restart(cut);
        EXPECT_TRUE(cut.IsComplete()) << restart.name;
    }
}

// The send paths of this unit and to other units: what was sent, and whether it was refused.
class cMessageSendTest : public cRegistryFixture
{
protected:
    // The base fixture is set up first, and the transport and the sink are added on top of it.
    // TearDown goes the opposite way, so the sink is gone before the base fixture is taken down.
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetNetworkTransport(&mTransport);
        mSink = std::make_unique<cRecordingObject>("Message Send Sink");
    }
    void TearDown() override
    {
        mSink.reset();
        // The transport is a member of this fixture and ends with it, so the pointer handed out in
        // SetUp must be withdrawn here, or it would outlast the object.
        SetNetworkTransport(nullptr);
        cRegistryFixture::TearDown();
    }

    // Prepares a header without data. Connection 0 stands for this unit in these tests, and
    // another number sends the message out through the transport. The source 0x0042 and method
    // 0x1234 show up in the expected trace as the decimal numbers 66 and 4660.
    cJVNetMessage ToSink(UWORD connectionId) const
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = mSink->GetHandle();
        message.mSource = 0x0042;
        message.mMethod = 0x1234;
        return message;
    }
    // Everything that left, here or for another unit.
    size_t Sent() const { return mSink->mReceived.size() + mTransport.mSent.size() + mTransport.mDatagrams.size(); }

    cRecordingNetworkTransport mTransport;
    std::unique_ptr<cRecordingObject> mSink;
};

TEST_F(cMessageSendTest, AMessageCutShortGoesNowhereAndItsSenderIsTold)
{
    // Local or remote and plain or datagram make four ways out, and each has to refuse an
    // incomplete message by itself. The lambdas hide which call is used, so the same steps run for
    // each path.
    const struct
    {
        const char* name;
        UWORD connectionId;
        std::function<bool(cJVNetMessage&)> send;
    } paths[] = {
        {"local", 0, [](cJVNetMessage& m) { return SyscallSendMessage(m); }},
        {"to another unit", 3, [](cJVNetMessage& m) { return SyscallSendMessage(m); }},
        {"local datagram", 0, [](cJVNetMessage& m) { return SyscallSendDatagramMessage(m); }},
        {"datagram to another unit", 3, [](cJVNetMessage& m) { return SyscallSendDatagramMessage(m); }},
    };
    for (const auto& path : paths)
    {
        SCOPED_TRACE(path.name);
        cJVNetMessage message = ToSink(path.connectionId);
        ASSERT_TRUE(message.AppendDataBufferUWORD(7));
        message.SetMinCapacity(65535);
        // Leaves exactly one free byte: 2 bytes of the UWORD, 65531 letters and a NUL make 65534.
        // The next UWORD needs two bytes and is refused.
        const std::string tail(65533 - 2, 'x');
        ASSERT_TRUE(message.AppendDataBufferString(tail.c_str()));
        // One byte short for the last field.
        bool sent = true;
        // The failed append and the refused send both leave a trace, so both run inside the
        // capture. DeliverAll is part of it too: a message that had been queued by mistake would
        // then arrive and be counted below.
        const std::string traces = CaptureJVNetTraces([&] {
            EXPECT_FALSE(message.AppendDataBufferUWORD(8));
            sent = path.send(message);
            DeliverAll();
        });
        EXPECT_FALSE(sent);
        EXPECT_TRUE(Contains(traces, kAppendOverflow)) << traces;
        EXPECT_TRUE(Contains(traces, "Incomplete message not sent: method 4660 from handle 66 to handle " +
                                         std::to_string(mSink->GetHandle()) + " on connection " +
                                         std::to_string(path.connectionId)))
            << traces;
        EXPECT_EQ(0u, Sent());

        // Started afresh, the same message goes.
        message.SetLength(0);
        // SetLength(0) has cleared the data and the incomplete mark but not the header, so the
        // message still goes to the same sink over the same connection.
        ASSERT_TRUE(message.AppendDataBufferUWORD(9));
        EXPECT_TRUE(path.send(message));
        DeliverAll();
        // Has to stop the test on failure, because the next statement calls back() on one of the
        // lists, which is undefined when the list is empty.
        ASSERT_EQ(1u, Sent());
        // A local message is found at the sink. For another unit it is in one of the two transport
        // lists, depending on the kind of send, and the single message counted above tells that
        // the filled one is the right one.
        const sReceivedMessage& arrived = path.connectionId == 0          ? mSink->mReceived.back()
                                          : !mTransport.mSent.empty() ? mTransport.mSent.back()
                                                                          : mTransport.mDatagrams.back();
        // The size is given because the data begins with a zero byte; without it QByteArray would
        // stop there and be empty.
        EXPECT_EQ(QByteArray("\x00\x09", 2), arrived.mData);
        // Sent adds up the three lists, so they have to be empty again before the next path
        // expects a count of 0.
        mSink->mReceived.clear();
        mTransport.mSent.clear();
        mTransport.mDatagrams.clear();
    }
}

namespace
{
// One fixed-width value, its big-endian bytes and the message operations that carry it.
struct sWidthCase
{
    const char* name;
    std::vector<UBYTE> bytes;
    // set and get work at an offset chosen by the caller. append and read below use the end of the
    // data and the message's own read position instead, so their results depend on the calls made
    // before.
    std::function<void(cJVNetMessage&, int)> set;
    std::function<long long(const cJVNetMessage&, int)> get;
    std::function<bool(cJVNetMessage&)> append;
    // Takes a const message, yet each read moves the read position on; constness covers the data
    // here, not the place in it.
    std::function<long long(const cJVNetMessage&)> read;
    // Wide enough for the signed and unsigned types alike, so that one table can compare them
    // without losing a sign: SWORD -2 stays -2, and UWORD 65534, which has the same bytes, stays
    // 65534.
    long long value;
};

// Binds the value and the four member functions of one type into a table row. The callers name T
// themselves, so a function of another width or signedness in the wrong place does not compile.
// The lambdas capture by value because they are used after this call has returned.
template <typename T>
sWidthCase WidthCase(const char* name, T value, std::vector<UBYTE> bytes, void (cJVNetMessage::*set)(T, int),
                     T (cJVNetMessage::*get)(int) const, bool (cJVNetMessage::*append)(T),
                     T (cJVNetMessage::*read)() const)
{
    return sWidthCase{name,
                      std::move(bytes),
                      [=](cJVNetMessage& m, int offset) { (m.*set)(value, offset); },
                      [=](const cJVNetMessage& m, int offset) { return static_cast<long long>((m.*get)(offset)); },
                      [=](cJVNetMessage& m) { return (m.*append)(value); },
                      [=](const cJVNetMessage& m) { return static_cast<long long>((m.*read)()); },
                      static_cast<long long>(value)};
}

// The values are picked so that mistakes in byte order or sign show. Most multi-byte rows have
// bytes that differ from each other, and the signed types include their lowest value, as in SWORD
// -32768 with the bytes 0x80 and 0x00.
std::vector<sWidthCase> WidthCases()
{
    typedef cJVNetMessage M;
    return {
        WidthCase<UBYTE>("UBYTE 0x00", 0x00, {0x00}, &M::SetDataBufferUBYTE, &M::GetDataBufferUBYTE,
                         &M::AppendDataBufferUBYTE, &M::ReadDataBufferUBYTE),
        WidthCase<UBYTE>("UBYTE 0xFF", 0xFF, {0xFF}, &M::SetDataBufferUBYTE, &M::GetDataBufferUBYTE,
                         &M::AppendDataBufferUBYTE, &M::ReadDataBufferUBYTE),
        WidthCase<SBYTE>("SBYTE -1", -1, {0xFF}, &M::SetDataBufferSBYTE, &M::GetDataBufferSBYTE,
                         &M::AppendDataBufferSBYTE, &M::ReadDataBufferSBYTE),
        WidthCase<SBYTE>("SBYTE -128", -128, {0x80}, &M::SetDataBufferSBYTE, &M::GetDataBufferSBYTE,
                         &M::AppendDataBufferSBYTE, &M::ReadDataBufferSBYTE),
        WidthCase<SBYTE>("SBYTE 127", 127, {0x7F}, &M::SetDataBufferSBYTE, &M::GetDataBufferSBYTE,
                         &M::AppendDataBufferSBYTE, &M::ReadDataBufferSBYTE),
        WidthCase<UWORD>("UWORD 0x1234", 0x1234, {0x12, 0x34}, &M::SetDataBufferUWORD, &M::GetDataBufferUWORD,
                         &M::AppendDataBufferUWORD, &M::ReadDataBufferUWORD),
        WidthCase<UWORD>("UWORD 65534", 65534, {0xFF, 0xFE}, &M::SetDataBufferUWORD, &M::GetDataBufferUWORD,
                         &M::AppendDataBufferUWORD, &M::ReadDataBufferUWORD),
        WidthCase<SWORD>("SWORD -2", -2, {0xFF, 0xFE}, &M::SetDataBufferSWORD, &M::GetDataBufferSWORD,
                         &M::AppendDataBufferSWORD, &M::ReadDataBufferSWORD),
        WidthCase<SWORD>("SWORD -32768", -32768, {0x80, 0x00}, &M::SetDataBufferSWORD, &M::GetDataBufferSWORD,
                         &M::AppendDataBufferSWORD, &M::ReadDataBufferSWORD),
        WidthCase<SWORD>("SWORD 258", 258, {0x01, 0x02}, &M::SetDataBufferSWORD, &M::GetDataBufferSWORD,
                         &M::AppendDataBufferSWORD, &M::ReadDataBufferSWORD),
        WidthCase<ULONG>("ULONG 0xDEADBEEF", 0xDEADBEEF, {0xDE, 0xAD, 0xBE, 0xEF}, &M::SetDataBufferULONG,
                         &M::GetDataBufferULONG, &M::AppendDataBufferULONG, &M::ReadDataBufferULONG),
        WidthCase<ULONG>("ULONG 1", 1, {0x00, 0x00, 0x00, 0x01}, &M::SetDataBufferULONG, &M::GetDataBufferULONG,
                         &M::AppendDataBufferULONG, &M::ReadDataBufferULONG),
        WidthCase<SLONG>("SLONG -2", -2, {0xFF, 0xFF, 0xFF, 0xFE}, &M::SetDataBufferSLONG, &M::GetDataBufferSLONG,
                         &M::AppendDataBufferSLONG, &M::ReadDataBufferSLONG),
        WidthCase<SLONG>("SLONG minimum", INT32_MIN, {0x80, 0x00, 0x00, 0x00}, &M::SetDataBufferSLONG,
                         &M::GetDataBufferSLONG, &M::AppendDataBufferSLONG, &M::ReadDataBufferSLONG),
        WidthCase<SLONG>("SLONG 0x01020304", 0x01020304, {0x01, 0x02, 0x03, 0x04}, &M::SetDataBufferSLONG,
                         &M::GetDataBufferSLONG, &M::AppendDataBufferSLONG, &M::ReadDataBufferSLONG),
    };
}
} // namespace

TEST(MessageAccess, PositionedWriteLaysDownBigEndianBytesAndReadsThemBack)
{
    for (const sWidthCase& c : WidthCases())
    {
        const int width = static_cast<int>(c.bytes.size());
        const int offset = 3;
        // Leaves three bytes before the value and two after it inside the data, plus spare room up
        // to 16. For a ULONG the length is 9 and the value covers bytes 3 to 6, so bytes 0 to 2
        // and 7 to 15 must keep the fill value 0xAA.
        cJVNetMessage message = FilledMessage(static_cast<UWORD>(offset + width + 2), 16, 0xAA);
        c.set(message, offset);

        EXPECT_EQ(c.bytes, Bytes(message, offset, width)) << c.name;
        EXPECT_EQ(std::vector<UBYTE>(offset, 0xAA), Bytes(message, 0, offset)) << c.name;
        EXPECT_EQ(std::vector<UBYTE>(16 - offset - width, 0xAA), Bytes(message, offset + width, 16 - offset - width))
            << c.name;
        EXPECT_EQ(c.value, c.get(message, offset)) << c.name;
        // Reading at the last offset that fits is still within the data.
        c.set(message, message.GetLength() - width);
        EXPECT_EQ(c.value, c.get(message, message.GetLength() - width)) << c.name;
    }
}

// Writes the rows one after another into a single message, 35 bytes in total. That passes the
// first capacity of 32, so the last append also moves the earlier values into a larger buffer.
TEST(MessageAccess, AppendedValuesAreReadBackInOrderFromTheirBigEndianBytes)
{
    const std::vector<sWidthCase> cases = WidthCases();
    cJVNetMessage message;
    std::vector<UBYTE> expected;
    for (const sWidthCase& c : cases)
    {
        EXPECT_TRUE(c.append(message)) << c.name;
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
    }
    ASSERT_EQ(expected.size(), message.GetLength());
    EXPECT_EQ(expected, Bytes(message, 0, message.GetLength()));
    EXPECT_TRUE(message.IsComplete());

    // The message stores neither types nor boundaries, so values have to be read with the same
    // widths and in the same order as they were appended. Ending exactly at the length shows that
    // each read moved on by its own width.
    for (const sWidthCase& c : cases)
    {
        EXPECT_EQ(c.value, c.read(message)) << c.name;
    }
    EXPECT_EQ(message.GetLength(), message.GetReadPosition());
}

// The bytes carry no sign of their own; the method chosen by the reader decides. 0xFF 0xFE is -2
// as an SWORD and 65534 as a UWORD, and 0x80 is -128 or 128.
TEST(MessageAccess, SameBytesReadBySignedness)
{
    cJVNetMessage message;
    const UBYTE bytes[] = {0xFF, 0xFE, 0x80};
    message.AppendDataBufferUBYTES(bytes, sizeof(bytes));
    EXPECT_EQ(-2, message.GetDataBufferSWORD(0));
    EXPECT_EQ(65534, message.GetDataBufferUWORD(0));
    EXPECT_EQ(-128, message.GetDataBufferSBYTE(2));
    EXPECT_EQ(128, message.GetDataBufferUBYTE(2));
}

TEST(MessageStrings, StringsTravelAsTheirBytesAndANul)
{
    cJVNetMessage message(8);
    message.SetDataBufferString("abc", 2);
    EXPECT_EQ((std::vector<UBYTE>{'a', 'b', 'c', 0}), Bytes(message, 2, 4));
    EXPECT_STREQ("abc", message.GetDataBufferString(2));
    // The result points into the message's own buffer and is not a copy. It must not be used after
    // the message is gone or has replaced its buffer, as a growing append does.
    EXPECT_EQ(reinterpret_cast<const char*>(message.GetDataBuffer()) + 2, message.GetDataBufferString(2));

    cJVNetMessage appended;
    appended.AppendDataBufferString("Main");
    // An empty string still takes one byte, its NUL. In the expected bytes the first zero ends
    // "Main", the second is this string and the third is the high byte of the UWORD 7.
    appended.AppendDataBufferString("");
    appended.AppendDataBufferUWORD(7);
    EXPECT_EQ((std::vector<UBYTE>{'M', 'a', 'i', 'n', 0, 0, 0, 7}), Bytes(appended, 0, appended.GetLength()));
    EXPECT_STREQ("Main", appended.ReadDataBufferString());
    EXPECT_STREQ("", appended.ReadDataBufferString());
    EXPECT_EQ(7, appended.ReadDataBufferUWORD());
}

// The text has 8 characters but 11 UTF-8 bytes, since two letters take two bytes each and the euro
// sign takes three. With its NUL and the single NUL of the empty QString the message is 13 bytes
// long.
TEST(MessageStrings, QStringsTravelAsUtf8AndANul)
{
    const QString text = QStringLiteral("Gr\u00fc\u00dfe \u20ac");
    const QByteArray utf8 = text.toUtf8();

    cJVNetMessage message;
    message.AppendDataBufferQString(text);
    message.AppendDataBufferQString(QString());
    ASSERT_EQ(utf8.size() + 2, message.GetLength());
    EXPECT_EQ(0, memcmp(utf8.constData(), message.GetDataBuffer(), utf8.size()));
    EXPECT_EQ(0, message.GetDataBufferUBYTE(utf8.size()));
    EXPECT_EQ(text, message.ReadDataBufferQString());
    // A null QString comes back as one that compares equal to it, because Qt treats null and empty
    // strings as equal. Whether the sender's string was null cannot be told from the message.
    EXPECT_EQ(QString(), message.ReadDataBufferQString());

    // GetQStringLength includes the NUL, so a message of that length holds the string exactly. A
    // positioned write does not enlarge the message; one byte less and it would be refused.
    cJVNetMessage positioned(cJVNetMessage::GetQStringLength(text));
    positioned.SetDataBufferQString(text, 0);
    EXPECT_EQ(text, positioned.ReadDataBufferQString());
    EXPECT_EQ(positioned.GetLength(), positioned.GetReadPosition());
}

TEST(MessageStrings, QStringLengthCountsUtf8BytesUpToTheFirstNulAndTheNul)
{
    struct sCase
    {
        QString text;
        UWORD expected;
    };
    // One is added for the NUL in each of the shorter rows, so both kinds of empty string count 1
    // and a four-byte character counts 5. The size passed to fromUtf8 keeps the zero inside
    // "a\0bc"; counting stops there, which gives 2. The 70000 letters go past what a UWORD can
    // hold and give 65535, not a wrapped 4465.
    const sCase cases[] = {
        {QString(), 1},
        {QStringLiteral(""), 1},
        {QStringLiteral("abc"), 4},
        {QStringLiteral("\u00e9"), 3},
        {QStringLiteral("\u20ac"), 4},
        {QString::fromUtf8("\xF0\x9F\x8E\xB5"), 5},
        {QString::fromUtf8("a\0bc", 4), 2},
        {QString(70000, QLatin1Char('x')), 65535},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.expected, cJVNetMessage::GetQStringLength(c.text)) << c.text.left(8).toStdString();
    }

    // What is appended agrees with the length, even for an embedded NUL.
    cJVNetMessage message;
    message.AppendDataBufferQString(QString::fromUtf8("a\0bc", 4));
    EXPECT_EQ(2, message.GetLength());
}

TEST(MessageGuards, PositionedReadsOutsideTheDataGiveZeroAndTrace)
{
    struct sReader
    {
        const char* name;
        int width;
        std::function<long long(const cJVNetMessage&, int)> get;
    };
    const sReader readers[] = {
        {"GetDataBufferUBYTE", 1, [](const cJVNetMessage& m, int o) { return (long long)m.GetDataBufferUBYTE(o); }},
        {"GetDataBufferSBYTE", 1, [](const cJVNetMessage& m, int o) { return (long long)m.GetDataBufferSBYTE(o); }},
        {"GetDataBufferUWORD", 2, [](const cJVNetMessage& m, int o) { return (long long)m.GetDataBufferUWORD(o); }},
        {"GetDataBufferSWORD", 2, [](const cJVNetMessage& m, int o) { return (long long)m.GetDataBufferSWORD(o); }},
        {"GetDataBufferULONG", 4, [](const cJVNetMessage& m, int o) { return (long long)m.GetDataBufferULONG(o); }},
        {"GetDataBufferSLONG", 4, [](const cJVNetMessage& m, int o) { return (long long)m.GetDataBufferSLONG(o); }},
    };
    // Spare room past the data holds bytes a careless reader would pick up.
    const cJVNetMessage message = FilledMessage(6, 32, 0x77);
    for (const sReader& r : readers)
    {
        // Covers a negative offset, the first offset where the width no longer fits, the end of
        // the data, the last byte of spare room and both int extremes. For a ULONG the second is
        // 3, whose bytes 3 to 6 run one past the data. At INT_MAX the sum of offset and width
        // would overflow an int, so a bounds check cannot rely on that sum.
        const int offsets[] = {-1, 6 - r.width + 1, 6, 31, INT_MAX, INT_MIN};
        for (int offset : offsets)
        {
            // Not zero to begin with, so the zero expected afterwards has to come from the read
            // itself.
            long long value = -1;
            const std::string traces = CaptureJVNetTraces([&] { value = r.get(message, offset); });
            EXPECT_EQ(0, value) << r.name << " at " << offset;
            EXPECT_TRUE(Contains(traces, std::string("ERROR: cJVNetMessage::") + r.name)) << traces;
            EXPECT_TRUE(Contains(traces, "offset " + std::to_string(offset))) << traces;
            EXPECT_TRUE(Contains(traces, "data length 6")) << traces;
        }
        // The last offset that fits must work without a trace. Masking with 0xFF brings the
        // different widths down to the fill value, as with 0x77777777.
        const std::string quiet = CaptureJVNetTraces([&] { EXPECT_EQ(0x77, r.get(message, 6 - r.width) & 0xFF); });
        EXPECT_EQ("", quiet) << r.name;
    }
}

TEST(MessageGuards, PositionedStringReadRefusesOutsideTheDataOrWithoutNul)
{
    // "abc" fills the data; the NUL after it lies in the spare room only.
    cJVNetMessage message(16);
    // Puts zeros in the spare room, so that a search for the NUL which ran on past the data would
    // find one and wrongly accept the text. Appending raw bytes below, not a string, keeps the NUL
    // out of the data.
    memset(message.GetDataBuffer(), 0, 16);
    message.SetLength(0);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>("abc"), 3);

    // Offsets 0 and 2 lie in the data but no NUL follows before its end; 3 is the end, 10 is in
    // the spare room and -1 is before the start. Each gives a pointer to an empty string instead
    // of null, so the caller can use the result as it is.
    const int offsets[] = {0, 2, 3, 10, -1};
    for (int offset : offsets)
    {
        const char* text = nullptr;
        const std::string traces = CaptureJVNetTraces([&] { text = message.GetDataBufferString(offset); });
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ("", text) << offset;
        EXPECT_TRUE(Contains(traces, "ERROR: cJVNetMessage::GetDataBufferString")) << traces;
        EXPECT_TRUE(Contains(traces, "offset " + std::to_string(offset))) << traces;
        EXPECT_TRUE(Contains(traces, "data length 3")) << traces;
    }
}

TEST(MessageGuards, SequentialReadPastTheDataGivesZeroAndStaysAtTheEnd)
{
    struct sReader
    {
        const char* name;
        int width;
        std::function<long long(const cJVNetMessage&)> read;
    };
    const sReader readers[] = {
        {"ReadDataBufferUBYTE", 1, [](const cJVNetMessage& m) { return (long long)m.ReadDataBufferUBYTE(); }},
        {"ReadDataBufferSBYTE", 1, [](const cJVNetMessage& m) { return (long long)m.ReadDataBufferSBYTE(); }},
        {"ReadDataBufferUWORD", 2, [](const cJVNetMessage& m) { return (long long)m.ReadDataBufferUWORD(); }},
        {"ReadDataBufferSWORD", 2, [](const cJVNetMessage& m) { return (long long)m.ReadDataBufferSWORD(); }},
        {"ReadDataBufferULONG", 4, [](const cJVNetMessage& m) { return (long long)m.ReadDataBufferULONG(); }},
        {"ReadDataBufferSLONG", 4, [](const cJVNetMessage& m) { return (long long)m.ReadDataBufferSLONG(); }},
    };
    for (const sReader& r : readers)
    {
        // One byte read leaves one byte too few for this width.
        cJVNetMessage message = FilledMessage(static_cast<UWORD>(r.width), 32, 0x11);
        EXPECT_EQ(0x11, message.ReadDataBufferUBYTE());

        long long value = -1;
        const std::string traces = CaptureJVNetTraces([&] { value = r.read(message); });
        EXPECT_EQ(0, value) << r.name;
        EXPECT_TRUE(Contains(traces, std::string("ERROR: cJVNetMessage::") + r.name)) << traces;
        EXPECT_TRUE(Contains(traces, "position 1")) << traces;
        EXPECT_TRUE(Contains(traces, "data length " + std::to_string(r.width))) << traces;
        // A failed read does not stay where it was and does not go past the data either. For a
        // ULONG the position goes from 1 to the length 4, not to 5.
        EXPECT_EQ(r.width, message.GetReadPosition()) << r.name;
    }
}

// After the first UWORD one byte is left, too little for a ULONG. The failed read skips it and
// moves from 2 to 3, so the UBYTE read that follows fails as well, where it could otherwise have
// returned 0x03 as the value of a wrong field.
TEST(MessageGuards, FailedSequentialReadDoesNotResynchroniseOnLaterReads)
{
    cJVNetMessage message;
    message.AppendDataBufferUWORD(0x0102);
    message.AppendDataBufferUBYTE(0x03);

    EXPECT_EQ(0x0102, message.ReadDataBufferUWORD());
    CaptureJVNetTraces([&] { EXPECT_EQ(0u, message.ReadDataBufferULONG()); });
    EXPECT_EQ(3, message.GetReadPosition());
    // The byte after the failed read is still in the data, but the reader has lost its place.
    const std::string traces = CaptureJVNetTraces([&] { EXPECT_EQ(0, message.ReadDataBufferUBYTE()); });
    EXPECT_TRUE(Contains(traces, "ReadDataBufferUBYTE")) << traces;
}

TEST(MessageGuards, SequentialStringReadsWithoutNulGiveEmptyAndMoveToTheEnd)
{
    cJVNetMessage message(16);
    memset(message.GetDataBuffer(), 0, 16);
    message.SetLength(0);
    // Takes bytes 0 to 2 with its NUL. The three letters appended next fill bytes 3 to 5 and have
    // no NUL inside the data, though the zeroed spare room behind them does.
    message.AppendDataBufferString("ok");
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>("xyz"), 3);

    EXPECT_STREQ("ok", message.ReadDataBufferString());
    const UWORD unterminated = message.GetReadPosition();

    const char* text = nullptr;
    std::string traces = CaptureJVNetTraces([&] { text = message.ReadDataBufferString(); });
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("", text);
    EXPECT_TRUE(Contains(traces, "ERROR: cJVNetMessage::ReadDataBufferString")) << traces;
    EXPECT_TRUE(Contains(traces, "position 3")) << traces;
    EXPECT_TRUE(Contains(traces, "data length 6")) << traces;
    EXPECT_EQ(6, message.GetReadPosition());

    // The failed read moved to the end, so the position goes back to 3 to give the QString variant
    // the same bytes to fail on.
    message.SetReadPosition(unterminated);
    // Starts with text, so that an empty result shows that the read returned an empty string.
    QString qtext = QStringLiteral("unchanged");
    traces = CaptureJVNetTraces([&] { qtext = message.ReadDataBufferQString(); });
    EXPECT_TRUE(qtext.isEmpty());
    EXPECT_TRUE(Contains(traces, "ERROR: cJVNetMessage::ReadDataBufferQString")) << traces;
    EXPECT_TRUE(Contains(traces, "position 3")) << traces;
    EXPECT_EQ(6, message.GetReadPosition());

    // A read position left beyond the data by a shortened message is refused too.
    message.SetReadPosition(12);
    CaptureJVNetTraces([&] { EXPECT_STREQ("", message.ReadDataBufferString()); });
    EXPECT_EQ(6, message.GetReadPosition());
}

TEST(MessageGuards, PositionedWriteThatWouldPassTheDataWritesNothing)
{
    struct sWriter
    {
        const char* name;
        int width;
        std::function<void(cJVNetMessage&, int)> set;
    };
    // For the two strings the width counts the NUL: "abc" needs 4 bytes and the accented letter
    // needs 3.
    const sWriter writers[] = {
        {"SetDataBufferUBYTE", 1, [](cJVNetMessage& m, int o) { m.SetDataBufferUBYTE(1, o); }},
        {"SetDataBufferSBYTE", 1, [](cJVNetMessage& m, int o) { m.SetDataBufferSBYTE(-1, o); }},
        {"SetDataBufferUWORD", 2, [](cJVNetMessage& m, int o) { m.SetDataBufferUWORD(0x0102, o); }},
        {"SetDataBufferSWORD", 2, [](cJVNetMessage& m, int o) { m.SetDataBufferSWORD(-2, o); }},
        {"SetDataBufferULONG", 4, [](cJVNetMessage& m, int o) { m.SetDataBufferULONG(0x01020304, o); }},
        {"SetDataBufferSLONG", 4, [](cJVNetMessage& m, int o) { m.SetDataBufferSLONG(-2, o); }},
        {"SetDataBufferString", 4, [](cJVNetMessage& m, int o) { m.SetDataBufferString("abc", o); }},
        {"SetDataBufferQString", 3, [](cJVNetMessage& m, int o) { m.SetDataBufferQString(QStringLiteral("\u00e9"), o); }},
    };
    const UWORD length = 6;
    for (const sWriter& w : writers)
    {
        const int offsets[] = {length - w.width + 1, length, -1, INT_MIN, INT_MAX};
        for (int offset : offsets)
        {
            // A new message for each offset, so that the whole buffer, spare room included, can be
            // compared with the fill. A partial write shows too: "abc" at offset 3 has room for
            // its letters but not its NUL, and not even the letters may be written.
            cJVNetMessage message = FilledMessage(length, 16, 0x55);
            const std::string traces = CaptureJVNetTraces([&] { w.set(message, offset); });
            EXPECT_EQ(std::vector<UBYTE>(16, 0x55), Bytes(message, 0, 16)) << w.name << " at " << offset;
            EXPECT_TRUE(Contains(traces, std::string("ERROR: cJVNetMessage::") + w.name)) << traces;
            EXPECT_TRUE(Contains(traces, "offset " + std::to_string(offset))) << traces;
            EXPECT_TRUE(Contains(traces, "data length 6")) << traces;
            EXPECT_EQ(length, message.GetLength());
        }
        // The same write at the last offset that fits must go through without a trace. The values
        // used all begin with a byte other than 0x55, so one changed byte is proof enough that
        // something was written.
        cJVNetMessage fits = FilledMessage(length, 16, 0x55);
        EXPECT_EQ("", CaptureJVNetTraces([&] { w.set(fits, length - w.width); })) << w.name;
        EXPECT_NE(0x55, fits.GetDataBufferUBYTE(length - w.width)) << w.name;
    }
}

TEST(MessageGuards, MissingStringOrBytesAreRefusedWithATrace)
{
    cJVNetMessage message(4);
    memset(message.GetDataBuffer(), 0x55, 4);
    // A null pointer is reported and not followed. The positioned write leaves the bytes as they
    // are, and the two appends return false and leave the length at 4.
    std::string traces = CaptureJVNetTraces([&] {
        message.SetDataBufferString(nullptr, 0);
        EXPECT_FALSE(message.AppendDataBufferString(nullptr));
        EXPECT_FALSE(message.AppendDataBufferUBYTES(nullptr, 3));
    });
    EXPECT_TRUE(Contains(traces, "SetDataBufferString given no string")) << traces;
    EXPECT_TRUE(Contains(traces, "AppendDataBufferString given no string")) << traces;
    EXPECT_TRUE(Contains(traces, "AppendDataBufferUBYTES given no bytes")) << traces;
    EXPECT_EQ(4, message.GetLength());
    EXPECT_EQ(0x55555555u, message.GetDataBufferULONG(0));

    EXPECT_FALSE(message.IsComplete()) << "a field was left out";

    // A null pointer is accepted when the count is 0, because then nothing is missing: the append
    // succeeds without a trace and the message stays complete.
    cJVNetMessage empty;
    EXPECT_EQ("", CaptureJVNetTraces([&] { EXPECT_TRUE(empty.AppendDataBufferUBYTES(nullptr, 0)); }));
    EXPECT_EQ(0, empty.GetLength());
    EXPECT_TRUE(empty.IsComplete());
}

// The answer depends on the length and the read position, not on the capacity of 32. With 5 bytes
// of data, reading a UWORD leaves 3, so 3 is possible and 4 is not, and asking for 0 bytes is fine
// while the position is within the data.
TEST(MessageGuards, CanReadTellsWhetherBytesRemainFromTheReadPosition)
{
    cJVNetMessage message = FilledMessage(5, 32, 0);
    EXPECT_TRUE(message.CanRead(5));
    EXPECT_FALSE(message.CanRead(6));
    message.ReadDataBufferUWORD();
    EXPECT_TRUE(message.CanRead(3));
    EXPECT_FALSE(message.CanRead(4));
    EXPECT_TRUE(message.CanRead(0));
    // SetReadPosition lets the position go beyond the data, and from there not even 0 bytes can be
    // read. A remainder taken as length minus position in unsigned arithmetic would wrap to a
    // large number here and give the wrong answer, so the position has to be compared with the
    // length first.
    message.SetReadPosition(9);
    EXPECT_FALSE(message.CanRead(0));
    message.SetReadPosition(0xFFFF);
    EXPECT_FALSE(message.CanRead(0xFFFF));
}
