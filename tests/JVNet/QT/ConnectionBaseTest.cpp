/*
 * Checks the framing, reading and transmit queueing of the connection classes with googletest,
 * against frames written out by hand. The first group compares packaged frames and utility
 * payloads with literal bytes; the second feeds byte streams, cut in many ways, into a connection
 * that records what its reader hands on. The third queues messages on a Qt connection and takes
 * them out again under the queue's lock, following order, ownership, charge and buffer reuse. The
 * last moves such a connection to its own thread, where a gate holds back the event loop so that a
 * pending drain can be observed.
 */
#include "tests/Support/SilentEventLogger.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/ConnectionBaseQt.h"
#include "JVNet/QT/ThreadEndWatch.h"
#include "JVNet/QT/UtilityPayload.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QThread>

#ifdef __SANITIZE_ADDRESS__
// GCC announces the address sanitiser with a macro, Clang through __has_feature. The Clang test
// below is nested in an #if of its own because a compiler without __has_feature could not parse
// the call on the same line.
#define OSTRAND_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTRAND_TEST_ASAN 1
#endif
#endif
#ifdef OSTRAND_TEST_ASAN
// The sanitiser runtime's count of the heap in use; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Defined ahead of the environment that is given its address; within one source file, globals are
// initialised in the order they are written.
cSilentEventLogger gSilentLogger;

// The connection threads' event loops want an application object, as in the program.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment = ::testing::AddGlobalTestEnvironment(
    new cQtApplicationEnvironment("JVNetQTConnectionBaseTest", &gSilentLogger));

// An upper limit for the waits on condition variables. A wait ends as soon as its condition holds,
// so only a failing run takes this long.
constexpr auto kTimeOut = std::chrono::seconds(10);
// The expected traces spell this id out, as "mConnectionId = 7" and "connection 7", so the number
// and those strings have to change together.
constexpr UWORD kTestConnectionId = 7;

typedef std::vector<UBYTE> tBytes;

// The text stops right after the colon that follows the source file's name, so the trace can be
// matched whatever comes after it. The tab and the path are part of what is matched.
const char kJVNetDelimiterTrace[] =
    "ERROR: ERROR - Invalid JVNetMessage Data Packet! - No message delimiter mConnectionId = 7\t"
    "(file:///JVNet/QT/ConnectionBase.cpp:";
const char kUtilDelimiterTrace[] =
    "ERROR: ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = 7\t"
    "(file:///JVNet/QT/ConnectionBase.cpp:";

tBytes Concatenate(const std::vector<tBytes>& parts)
{
    tBytes all;
    for (const tBytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Fills a buffer with bytes that depend on their position, so that a shifted, lost or repeated
// stretch shows up in a comparison. The i * 7 part repeats after 256 bytes; adding i >> 8 makes
// the next block differ. With seed 0, byte 1 is 7, while byte 257 is 8.
tBytes PatternBytes(size_t count, UBYTE seed)
{
    tBytes bytes(count);
    for (size_t i = 0; i < count; ++i)
    {
        bytes[i] = static_cast<UBYTE>(seed + i * 7 + (i >> 8));
    }
    return bytes;
}

// The layouts written out by hand, so that the reader is checked against the wire and not against the writer.
tBytes MakeJVNetFrame(UWORD connection, UWORD destination, UWORD source, UWORD method, const tBytes& data,
                      UBYTE endByte = 0xF7)
{
    // The layout is a start byte, five words, the data and an end byte, which makes 12 bytes plus
    // the data. The end byte is a parameter so that a test can damage a frame at that one place.
    tBytes frame{0xF0};
    for (UWORD word : {connection, destination, source, method, static_cast<UWORD>(data.size())})
    {
        // Words go out high byte first: a data length of 300 is 0x012C and becomes 01 2C. The
        // length is cut to 16 bits, so the data must not be longer than 65535 bytes if header and
        // data are to agree.
        frame.push_back(static_cast<UBYTE>(word >> 8));
        frame.push_back(static_cast<UBYTE>(word));
    }
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(endByte);
    return frame;
}

tBytes MakeUtilFrame(const tBytes& payload, UBYTE endByte = 0xE7)
{
    // Sized once and filled in place: growing a three-byte vector by insert draws a false array-bounds
    // warning from GCC 12 at -O3.
    tBytes frame(3 + payload.size() + 1);
    // A utility frame has only a start byte and a length word ahead of its payload, 4 bytes in all
    // with the end byte. An empty payload therefore gives E0 00 00 E7.
    frame[0] = 0xE0;
    frame[1] = static_cast<UBYTE>(payload.size() >> 8);
    frame[2] = static_cast<UBYTE>(payload.size());
    std::copy(payload.begin(), payload.end(), frame.begin() + 3);
    frame.back() = endByte;
    return frame;
}

// The header fields in frame order, as MakeJVNetFrame takes them.
cJVNetMessage MakeWireMessage(UWORD connection, UWORD destination, UWORD source, UWORD method, const tBytes& data)
{
    cJVNetMessage message;
    message.mConnectionId = connection;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data.data(), static_cast<UWORD>(data.size()));
    return message;
}

// One frame as the reader handed it on.
struct sDelivery
{
    // Tells which of the two hooks received the frame. The four header words below have meaning
    // for a JVNet frame only.
    bool mUtility;
    UWORD mConnectionId;
    UWORD mDestination;
    UWORD mSource;
    UWORD mMethod;
    tBytes mBytes;

    // Lets googletest compare whole vectors of deliveries, so that one check covers their number,
    // their order, their header words and their bytes.
    bool operator==(const sDelivery& other) const
    {
        return mUtility == other.mUtility && mConnectionId == other.mConnectionId &&
               mDestination == other.mDestination && mSource == other.mSource && mMethod == other.mMethod &&
               mBytes == other.mBytes;
    }
};

// googletest finds this by its name and argument when a comparison fails. It prints the size of
// the data and not the bytes, since a delivery can hold 65535 of them.
void PrintTo(const sDelivery& delivery, std::ostream* out)
{
    *out << (delivery.mUtility ? "utility" : "JVNet") << " [" << delivery.mConnectionId << ' '
         << delivery.mDestination << ' ' << delivery.mSource << ' ' << delivery.mMethod << "] "
         << delivery.mBytes.size() << " bytes";
}

sDelivery JVNetDelivery(UWORD connection, UWORD destination, UWORD source, UWORD method, const tBytes& data)
{
    return sDelivery{false, connection, destination, source, method, data};
}

// Utility frames carry no header words, so these are set to 0 here for both the expected and the
// recorded side, and equality then rests on the payload.
sDelivery UtilDelivery(const tBytes& payload)
{
    return sDelivery{true, 0, 0, 0, 0, payload};
}

// A connection with no transport: it records every frame the reader hands on.
class cRecordingConnection : public cConnectionBase
{
public:
    // The id belongs to the connection and is independent of the id in a frame's header; the
    // reader tests send frames with other ids and still expect them to be delivered.
    cRecordingConnection() { mConnectionId = kTestConnectionId; }

    void SendMessage(const cJVNetMessage&) override {}
    void SendMessage(const UBYTE*, UWORD) override {}
    void UtilMessageReceived(UBYTE*, UWORD) override {}

    // Copies header and data while the call lasts, because the reader keeps one message object and
    // fills it again for the next frame. A message with fewer than two data bytes records 0 as its
    // first word.
    void JVNetMessageReceived(cJVNetMessage& message) override
    {
        // A sequential read, as the handlers do: each delivery must start it at the data's start.
        mFirstWords.push_back(message.CanRead(2) ? message.ReadDataBufferUWORD() : 0);
        mDeliveries.push_back(JVNetDelivery(message.mConnectionId, message.mDestination, message.mSource,
                                            message.mMethod,
                                            tBytes(message.GetDataBuffer(),
                                                   message.GetDataBuffer() + message.GetLength())));
    }

    // Utility payloads are expected at this hook. UtilMessageReceived above stays empty, so a
    // frame that came only there would be missing from mDeliveries. The bytes are copied, as the
    // receive buffer is reused.
    void CheckDisconnectMessage(UBYTE* data, UWORD length) override
    {
        mDeliveries.push_back(UtilDelivery(tBytes(data, data + length)));
    }

    // Hands over the whole stream in one call to MessageReceived. Empty input makes no call at
    // all.
    void Feed(const tBytes& bytes) { Feed(bytes, {bytes.size()}); }

    // Feeds the stream in chunks of the given sizes, the last size repeating until the stream is used up.
    void Feed(const tBytes& bytes, const std::vector<size_t>& chunkSizes)
    {
        size_t position = 0;
        size_t chunk = 0;
        while (position < bytes.size())
        {
            // The list of sizes must not be empty, since its last entry is looked up by size() -
            // 1. A size of 0 is raised to 1, or position would stand still and the loop would not
            // end. With sizes {10, 1}, the first call gets ten bytes and each later one a single
            // byte.
            const size_t wanted = std::max<size_t>(1, chunkSizes[std::min(chunk, chunkSizes.size() - 1)]);
            const size_t size = std::min(bytes.size() - position, wanted);
            // Each chunk in a buffer of its own, so that a read past the chunk shows under the sanitiser.
            const tBytes::const_iterator from = bytes.begin() + static_cast<long>(position);
            tBytes piece(from, from + static_cast<long>(size));
            MessageReceived(piece.data(), static_cast<ULONG>(piece.size()));
            position += size;
            ++chunk;
        }
    }

    // Holds both kinds of frame in the order of their arrival, while mFirstWords has an entry for
    // JVNet messages only. The two cannot be matched by index once a utility frame has come in.
    std::vector<sDelivery> mDeliveries;
    std::vector<UWORD> mFirstWords;

    using cConnectionBase::mReceivedMessage;
    using cConnectionBase::mReceivedMessageCount;
    using cConnectionBase::mReceivingMessageType;
    using cConnectionBase::mSkippedByteCount;
    using cConnectionBase::mTransmitFrameBuffer;
    using cConnectionBase::mUtilMessageBuffer;
    using cConnectionBase::mUtilMessageCapacity;
};

// ---------------------------------------------------------------------------------------------
// Frame layouts

struct sLayoutCase
{
    const char* mName;
    cJVNetMessage mMessage;
    tBytes mFrame;
};

TEST(ConnectionBaseFrameLayout, JVNetFramesAreByteExact)
{
    // The length field is one word, so 65535 bytes is the most data a frame can state. Its frame
    // is 65547 bytes long, which no longer fits a word itself; frame lengths are therefore kept in
    // a ULONG.
    tBytes largestData = PatternBytes(65535, 3);
    tBytes largestFrame{0xF0, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x10, 0x00, 0xFF, 0xFF};
    largestFrame.insert(largestFrame.end(), largestData.begin(), largestData.end());
    largestFrame.push_back(0xF7);

    // The third case puts start and end values into header and data to show that they are written
    // as they are, without escaping. The fourth has 300 data bytes, so the two bytes of its
    // length, 01 and 2C, differ and a swapped order would show.
    const sLayoutCase cases[] = {
        {"empty message", MakeWireMessage(0x0102, 0x0304, 0x0506, 0x0708, {}),
         {0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x00, 0x00, 0xF7}},
        {"default header words", cJVNetMessage(),
         {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xF7}},
        {"data and start bytes in the header", MakeWireMessage(0xF0F7, 0xE0E7, 0x1234, 0x1003, {0xAA, 0xF7, 0xE0}),
         {0xF0, 0xF0, 0xF7, 0xE0, 0xE7, 0x12, 0x34, 0x10, 0x03, 0x00, 0x03, 0xAA, 0xF7, 0xE0, 0xF7}},
        {"length high byte first", MakeWireMessage(0, 1, 2, 3, PatternBytes(300, 0)),
         Concatenate(
             {{0xF0, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x01, 0x2C}, PatternBytes(300, 0), {0xF7}})},
        {"largest message", MakeWireMessage(1, 2, 3, 0x1000, largestData), largestFrame},
    };

    // One connection serves the whole table, whose frames run from 12 to 65547 bytes and never get
    // shorter. Its reusable buffer is thus asked for longer frames after it has already held short
    // ones.
    cRecordingConnection connection;
    for (const sLayoutCase& layout : cases)
    {
        SCOPED_TRACE(layout.mName);
        // The reusable buffer of the base and the new buffer of the queue give the same frame.
        const ULONG length = connection.PackageMessage(layout.mMessage);
        // A wrong length ends the test here, before that many bytes are read from the buffer in
        // the comparison below.
        ASSERT_EQ(layout.mFrame.size(), length);
        EXPECT_EQ(layout.mFrame, tBytes(connection.mTransmitFrameBuffer, connection.mTransmitFrameBuffer + length));

        const cConnectionBaseQt::tTransmitItem item = cConnectionBaseQt::PackageMessage(layout.mMessage);
        ASSERT_EQ(layout.mFrame.size(), item.second);
        EXPECT_EQ(layout.mFrame, tBytes(item.first, item.first + item.second));
        // The static packer returns a buffer made with new[] that belongs to the caller. The
        // member function above keeps its buffer in the connection, so nothing is freed for that
        // one.
        delete[] item.first;
    }
}

TEST(ConnectionBaseFrameLayout, UtilityFramesAndPayloadsAreByteExact)
{
    using namespace nUtilityPayload;
    // A greeting is four bytes: kind, version, then the UDP port with its high byte first. Port
    // 60000 is 0xEA60 and has to appear as EA 60 in the expected frame below.
    UBYTE hello[kGreetingLength];
    WriteGreeting(sGreeting{kHello, kProtocolVersion, 60000}, hello);
    UBYTE helloAck[kGreetingLength];
    WriteGreeting(sGreeting{kHelloAck, kProtocolVersion, 0x1234}, helloAck);

    struct sCase
    {
        const char* mName;
        tBytes mPayload;
        tBytes mFrame;
    };
    const sCase cases[] = {
        {"zero length", {}, {0xE0, 0x00, 0x00, 0xE7}},
        {"BYE", tBytes(kBye, kBye + kByeLength), {0xE0, 0x00, 0x03, 0x42, 0x59, 0x45, 0xE7}},
        {"HELLO for UDP port 60000", tBytes(hello, hello + kGreetingLength),
         {0xE0, 0x00, 0x04, 0x01, 0x03, 0xEA, 0x60, 0xE7}},
        {"HELLO ACK", tBytes(helloAck, helloAck + kGreetingLength), {0xE0, 0x00, 0x04, 0x02, 0x03, 0x12, 0x34, 0xE7}},
        {"heartbeat", tBytes(kHeartbeatPayload, kHeartbeatPayload + kHeartbeatLength), {0xE0, 0x00, 0x01, 0x03, 0xE7}},
        {"length high byte first", PatternBytes(0x0123, 9),
         Concatenate({{0xE0, 0x01, 0x23}, PatternBytes(0x0123, 9), {0xE7}})},
    };
    for (const sCase& layout : cases)
    {
        SCOPED_TRACE(layout.mName);
        // For the empty payload, data() may be a null pointer. With a length of 0 that still has
        // to give a four-byte frame; only null together with a length above 0 is refused, which a
        // later test covers.
        const cConnectionBaseQt::tTransmitItem item =
            cConnectionBaseQt::PackageMessage(layout.mPayload.data(), static_cast<UWORD>(layout.mPayload.size()));
        ASSERT_EQ(layout.mFrame.size(), item.second);
        EXPECT_EQ(layout.mFrame, tBytes(item.first, item.first + item.second));
        delete[] item.first;
    }

    // The ready-made BYE has to be the whole frame and not just the payload. QByteArray holds
    // char, and converting each one to UBYTE gives back values such as E0 even where char is
    // signed.
    const QByteArray bye = cConnectionBaseQt::GetByeMessage();
    EXPECT_EQ((tBytes{0xE0, 0x00, 0x03, 0x42, 0x59, 0x45, 0xE7}), tBytes(bye.begin(), bye.end()));
}

TEST(ConnectionBaseFrameLayout, UtilityPayloadsAreRecognised)
{
    using namespace nUtilityPayload;
    // The version 2 here differs from the 3 in the frames above, so ReadGreeting must report the
    // version it finds and leave the judgement to its caller. The fifth byte lies beyond the
    // length of 4 that is passed on.
    const UBYTE greeting[] = {kHelloAck, 2, 0xEA, 0x60, 0x55};
    sGreeting read{};
    ASSERT_TRUE(ReadGreeting(greeting, 4, read));
    EXPECT_EQ(kHelloAck, read.mKind);
    EXPECT_EQ(2, read.mVersion);
    EXPECT_EQ(60000, read.mUdpPort);
    EXPECT_FALSE(ReadGreeting(greeting, 3, read)) << "a greeting too short to hold its port";
    EXPECT_FALSE(ReadGreeting(nullptr, 4, read));

    // The array is one character longer than the word it begins with. Passing 3, 4 and 2 as the
    // length tests the exact length on the same bytes, and the second array differs only in its
    // last character.
    const UBYTE bye[] = {'B', 'Y', 'E', 'E'};
    const UBYTE byf[] = {'B', 'Y', 'F'};
    EXPECT_TRUE(IsBye(bye, 3));
    EXPECT_FALSE(IsBye(bye, 4)) << "told by its length as well as its characters";
    EXPECT_FALSE(IsBye(byf, 3));
    EXPECT_FALSE(IsBye(bye, 2));

    EXPECT_TRUE(IsHeartbeat(kHeartbeatPayload, kHeartbeatLength));
    EXPECT_FALSE(IsHeartbeat(greeting, 4));
    EXPECT_FALSE(IsHeartbeat(kHeartbeatPayload, 0)) << "a zero-length payload has no kind byte";
}

TEST(ConnectionBaseFrameLayout, RefusesUtilityFrameWithoutPayload)
{
    // Starts with values that a refusal does not return, so that the null pointer and the zero
    // length checked below must come from the call. The made-up pointer is only replaced, never
    // read through or freed.
    cConnectionBaseQt::tTransmitItem item(reinterpret_cast<UBYTE*>(1), 1);
    const std::string traces = CaptureJVNetTraces([&] { item = cConnectionBaseQt::PackageMessage(nullptr, 3); });
    EXPECT_EQ(nullptr, item.first);
    EXPECT_EQ(0u, item.second);
    EXPECT_EQ(1u, CountOf(traces, "Utility frame refused: no payload for a length of 3"));
}

// ---------------------------------------------------------------------------------------------
// Reading

// Several frames with start and end bytes inside their headers, data and payloads.
struct sStream
{
    tBytes mBytes;
    // What a reader must hand on for mBytes, in the same order.
    std::vector<sDelivery> mDeliveries;
};

sStream SeveralFrames()
{
    // Holds all four marker values, with an end byte both inside and at the end. A reader that
    // searched for an end byte would stop too early; one that counts by the length word does not.
    const tBytes awkwardData{0xF0, 0xF7, 0xE0, 0xE7, 0x00, 0xF7};
    const tBytes longData = PatternBytes(300, 0xF0);
    const tBytes payload{0xE7, 0xE0, 0xF0, 0xF7};
    const tBytes bye(nUtilityPayload::kBye, nUtilityPayload::kBye + nUtilityPayload::kByeLength);

    sStream stream;
    // Four JVNet and three utility frames of 18, 8, 12, 4, 312, 7 and 16 bytes, 377 in total. The
    // data of the last one, E0 00 00 E7, is itself a complete empty utility frame and must arrive
    // as data, not as a delivery of its own.
    stream.mBytes = Concatenate({MakeJVNetFrame(0xF0E0, 0xF7E7, 0xE0F0, 0x00F7, awkwardData),
                                 MakeUtilFrame(payload),
                                 MakeJVNetFrame(1, 2, 3, 4, {}),
                                 MakeUtilFrame({}),
                                 MakeJVNetFrame(0x0001, 0x1234, 0x5678, 0x1003, longData),
                                 MakeUtilFrame(bye),
                                 MakeJVNetFrame(0xFFFF, 0xE0E0, 0xF0F0, 0xE7E7, {0xE0, 0x00, 0x00, 0xE7})});
    stream.mDeliveries = {JVNetDelivery(0xF0E0, 0xF7E7, 0xE0F0, 0x00F7, awkwardData),
                          UtilDelivery(payload),
                          JVNetDelivery(1, 2, 3, 4, {}),
                          UtilDelivery({}),
                          JVNetDelivery(0x0001, 0x1234, 0x5678, 0x1003, longData),
                          UtilDelivery(bye),
                          JVNetDelivery(0xFFFF, 0xE0E0, 0xF0F0, 0xE7E7, {0xE0, 0x00, 0x00, 0xE7})};
    return stream;
}

// Every way of cutting the stream that is tried: the sizes of successive chunks.
std::vector<std::vector<size_t>> Chunkings(size_t streamLength)
{
    // A single number repeats until the stream ends, so {1} feeds it byte by byte. Two of the
    // sizes match the layout: 11 bytes are the start byte and header of a JVNet frame, and 12 are
    // a whole one without data.
    std::vector<std::vector<size_t>> chunkings{{streamLength}, {1}, {256}, {2}, {3}, {11}, {12}};
    for (size_t split = 1; split < streamLength; ++split)
    {
        // Cuts the stream once at each possible place, so that every field of every frame is split
        // somewhere. For the 377 bytes of SeveralFrames this gives 376 chunkings, next to the 7
        // fixed ones and the 200 random ones.
        chunkings.push_back({split, streamLength - split});
    }
    // A fixed seed makes the generator yield the same sequence in each run, so a failing chunking
    // can be repeated.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<size_t> size(1, 40);
    for (int run = 0; run < 200; ++run)
    {
        std::vector<size_t> sizes;
        // The sizes may add up to more than the stream, as the last one is not trimmed. Feed cuts
        // the final chunk to what is left.
        for (size_t total = 0; total < streamLength; total += sizes.back())
        {
            sizes.push_back(size(random));
        }
        chunkings.push_back(sizes);
    }
    return chunkings;
}

std::string Describe(const std::vector<size_t>& sizes)
{
    // Names a chunking in a failure message. Only the first 12 sizes are written, as a random list
    // can have many more.
    std::string text = "chunks";
    for (size_t i = 0; i < sizes.size() && i < 12; ++i)
    {
        text += ' ' + std::to_string(sizes[i]);
    }
    return sizes.size() > 12 ? text + " ..." : text;
}

TEST(ConnectionBaseReader, DeliversEveryFrameInStreamOrderWhateverTheChunking)
{
    const sStream stream = SeveralFrames();
    for (const std::vector<size_t>& sizes : Chunkings(stream.mBytes.size()))
    {
        SCOPED_TRACE(Describe(sizes));
        // Each chunking starts with a new connection, so that neither the reader's state nor its
        // counters carry over from the one before.
        cRecordingConnection connection;
        connection.Feed(stream.mBytes, sizes);
        // Stops at the first chunking that fails; otherwise one mistake could be reported several
        // hundred times.
        ASSERT_EQ(stream.mDeliveries, connection.mDeliveries);
        EXPECT_EQ(4u, connection.mReceivedMessageCount) << "JVNet frames only";
        EXPECT_EQ(0, connection.mSkippedByteCount);
        EXPECT_EQ(0, connection.mReceivingMessageType) << "back waiting for a start byte";
    }
}

TEST(ConnectionBaseReader, SkipsAndCountsBytesOutsideFrames)
{
    // Includes the end bytes F7 and E7, which mean nothing outside a frame and count as skipped.
    // F0 and E0 must not be added here, since each would start a frame and swallow the bytes
    // behind it.
    const tBytes garbage{0x00, 0x11, 0xF7, 0xE7, 0xFF, 0x42};
    const tBytes frame = MakeJVNetFrame(1, 2, 3, 4, {9, 8});
    const tBytes utility = MakeUtilFrame({5});
    const tBytes stream = Concatenate({garbage, frame, garbage, garbage, utility, {0x01}});
    for (const std::vector<size_t>& sizes : std::vector<std::vector<size_t>>{{stream.size()}, {1}, {5}})
    {
        SCOPED_TRACE(Describe(sizes));
        cRecordingConnection connection;
        connection.Feed(stream, sizes);
        EXPECT_EQ((std::vector<sDelivery>{JVNetDelivery(1, 2, 3, 4, {9, 8}), UtilDelivery({5})}),
                  connection.mDeliveries);
        // The garbage occurs three times and one stray byte ends the stream, so 3 * 6 + 1 = 19
        // bytes are skipped. The bytes of the two whole frames do not count.
        EXPECT_EQ(3 * garbage.size() + 1, connection.mSkippedByteCount);
    }
}

TEST(ConnectionBaseReader, SkippedByteCountWraps)
{
    cRecordingConnection connection;
    // The counter is one word wide: 65541 skipped bytes leave 65541 - 65536 = 5.
    connection.Feed(tBytes(65536 + 5, 0x55));
    EXPECT_EQ(5, connection.mSkippedByteCount);
}

// A frame whose end byte is wrong is dropped with a trace; the wrong byte is read again in
// case it starts the next frame.
struct sDamageCase
{
    const char* mName;
    tBytes mStream;
    std::vector<sDelivery> mDeliveries;
    // How often each of the two delimiter traces is expected. They are counted apart, so a damaged
    // frame reported as the wrong kind fails the case.
    size_t mJVNetTraces;
    size_t mUtilTraces;
    // 1 where the wrong end byte starts nothing and is skipped, 0 where it becomes the start byte
    // of the next frame. The bytes of the dropped frame itself are not counted.
    UWORD mSkipped;
};

TEST(ConnectionBaseReader, DropsFrameWithWrongEndByteAndReadsOnFromThatByte)
{
    const tBytes data{0x10, 0x20};
    const tBytes after = MakeJVNetFrame(9, 9, 9, 9, {0x33});
    const sDelivery afterDelivery = JVNetDelivery(9, 9, 9, 9, {0x33});
    // A JVNet frame whose end byte starts a frame: the rest of that frame follows it.
    tBytes startingJVNet = MakeJVNetFrame(1, 2, 3, 4, data, 0xF0);
    const tBytes nextJVNet = MakeJVNetFrame(5, 6, 7, 8, {0x44});
    // Leaves out the first byte of the second frame, because the wrong end byte F0 already stands
    // in its place. The damaged frame has 14 bytes and the next one 13, but the stream is only 26
    // long.
    startingJVNet.insert(startingJVNet.end(), nextJVNet.begin() + 1, nextJVNet.end());
    tBytes startingUtil = MakeJVNetFrame(1, 2, 3, 4, data, 0xE0);
    const tBytes nextUtil = MakeUtilFrame({0x66});
    startingUtil.insert(startingUtil.end(), nextUtil.begin() + 1, nextUtil.end());
    tBytes utilStartingJVNet = MakeUtilFrame({0x01, 0x02}, 0xF0);
    utilStartingJVNet.insert(utilStartingJVNet.end(), nextJVNet.begin() + 1, nextJVNet.end());

    // E7 is a valid end byte for a utility frame but not for a JVNet one, and F7 the other way
    // round, so each kind is also tried with the other's. Where the wrong byte starts nothing, a
    // good frame follows, to show that the reader finds its place again.
    const sDamageCase cases[] = {
        {"JVNet, end byte 00", Concatenate({MakeJVNetFrame(1, 2, 3, 4, data, 0x00), after}), {afterDelivery}, 1, 0, 1},
        {"JVNet, end byte E7", Concatenate({MakeJVNetFrame(1, 2, 3, 4, data, 0xE7), after}), {afterDelivery}, 1, 0, 1},
        {"JVNet, end byte F0 starts a JVNet frame", startingJVNet, {JVNetDelivery(5, 6, 7, 8, {0x44})}, 1, 0, 0},
        {"JVNet, end byte E0 starts a utility frame", startingUtil, {UtilDelivery({0x66})}, 1, 0, 0},
        {"utility, end byte F7", Concatenate({MakeUtilFrame({0x01, 0x02}, 0xF7), after}), {afterDelivery}, 0, 1, 1},
        {"utility, end byte F0 starts a JVNet frame", utilStartingJVNet, {JVNetDelivery(5, 6, 7, 8, {0x44})}, 0, 1, 0},
        {"zero-length utility, end byte 00", Concatenate({MakeUtilFrame({}, 0x00), after}), {afterDelivery}, 0, 1, 1},
        {"zero-length JVNet, end byte 00", Concatenate({MakeJVNetFrame(1, 2, 3, 4, {}, 0x00), after}),
         {afterDelivery}, 1, 0, 1},
    };
    for (const sDamageCase& damage : cases)
    {
        // In the byte-by-byte run, the wrong end byte is the only one in its chunk. Reading it
        // again then has to work without any byte after it in the same call.
        for (const std::vector<size_t>& sizes : std::vector<std::vector<size_t>>{{damage.mStream.size()}, {1}})
        {
            SCOPED_TRACE(std::string(damage.mName) + ", " + Describe(sizes));
            cRecordingConnection connection;
            const std::string traces = CaptureJVNetTraces([&] { connection.Feed(damage.mStream, sizes); });
            EXPECT_EQ(damage.mDeliveries, connection.mDeliveries);
            EXPECT_EQ(damage.mJVNetTraces, CountOf(traces, kJVNetDelimiterTrace)) << traces;
            EXPECT_EQ(damage.mUtilTraces, CountOf(traces, kUtilDelimiterTrace)) << traces;
            EXPECT_EQ(damage.mSkipped, connection.mSkippedByteCount);
            // The dropped frame must not raise the message count, and a utility delivery does not
            // either. Each case delivers one frame, so the expected count is 1 for a JVNet frame
            // and 0 for a utility one. A case without deliveries would need another formula, as
            // the first entry is read here.
            EXPECT_EQ(damage.mDeliveries.size() - (damage.mDeliveries[0].mUtility ? 1 : 0),
                      connection.mReceivedMessageCount);
        }
    }
}

TEST(ConnectionBaseReader, DeliversLargestFrameOnce)
{
    const tBytes data = PatternBytes(65535, 0xF7);
    const tBytes stream = MakeJVNetFrame(0x0102, 0x0304, 0x0506, 0x1FFF, data);
    // With {10, 1}, the first chunk ends after the start byte and nine header bytes, right between
    // the two bytes of the length word. The low byte of FF FF then comes in alone.
    for (const std::vector<size_t>& sizes : std::vector<std::vector<size_t>>{{stream.size()}, {256}, {10, 1}})
    {
        SCOPED_TRACE(Describe(sizes));
        cRecordingConnection connection;
        connection.Feed(stream, sizes);
        ASSERT_EQ(1u, connection.mDeliveries.size());
        EXPECT_EQ(JVNetDelivery(0x0102, 0x0304, 0x0506, 0x1FFF, data), connection.mDeliveries[0]);
        EXPECT_EQ(65535, connection.mReceivedMessage.GetCapacity());
    }
}

TEST(ConnectionBaseReader, DeliversZeroLengthUtilityFrameWithLengthZero)
{
    cRecordingConnection connection;
    // An empty payload still has to reach the hook, once and with length 0. The message count
    // stays at 0 because it covers JVNet frames only.
    connection.Feed({0xE0, 0x00, 0x00, 0xE7});
    ASSERT_EQ(1u, connection.mDeliveries.size());
    EXPECT_EQ(UtilDelivery({}), connection.mDeliveries[0]);
    EXPECT_EQ(0u, connection.mReceivedMessageCount);
}

TEST(ConnectionBaseReader, ReusesReceiveBuffersForSmallerFrames)
{
    cRecordingConnection connection;
    connection.Feed(
        Concatenate({MakeJVNetFrame(1, 1, 1, 1, PatternBytes(1000, 1)), MakeUtilFrame(PatternBytes(500, 2))}));
    // The two addresses are kept for comparison only. The buffers stay with the connection.
    const UBYTE* messageBuffer = connection.mReceivedMessage.GetDataBuffer();
    const UBYTE* utilBuffer = connection.mUtilMessageBuffer;
    ASSERT_EQ(1000, connection.mReceivedMessage.GetCapacity());
    ASSERT_EQ(500, connection.mUtilMessageCapacity);

    // The short frames come first, then frames of the old size. Had a short frame cut the capacity
    // to 10 or 4, the long ones would need new buffers, and the address or capacity checks below
    // could tell.
    connection.Feed(Concatenate({MakeJVNetFrame(2, 2, 2, 2, PatternBytes(10, 3)), MakeUtilFrame(PatternBytes(4, 4)),
                                 MakeJVNetFrame(3, 3, 3, 3, PatternBytes(1000, 5)),
                                 MakeUtilFrame(PatternBytes(500, 6))}));
    EXPECT_EQ(messageBuffer, connection.mReceivedMessage.GetDataBuffer());
    EXPECT_EQ(utilBuffer, connection.mUtilMessageBuffer);
    EXPECT_EQ(1000, connection.mReceivedMessage.GetCapacity());
    EXPECT_EQ(500, connection.mUtilMessageCapacity);
    ASSERT_EQ(6u, connection.mDeliveries.size());
    EXPECT_EQ(PatternBytes(10, 3), connection.mDeliveries[2].mBytes) << "a smaller frame gives its own length";
    EXPECT_EQ(PatternBytes(4, 4), connection.mDeliveries[3].mBytes);

    // A larger frame grows each buffer to exactly its size.
    connection.Feed(
        Concatenate({MakeJVNetFrame(4, 4, 4, 4, PatternBytes(1001, 7)), MakeUtilFrame(PatternBytes(501, 8))}));
    EXPECT_EQ(1001, connection.mReceivedMessage.GetCapacity());
    EXPECT_EQ(501, connection.mUtilMessageCapacity);
}

TEST(ConnectionBaseReader, EachDeliveredMessageReadsFromItsStart)
{
    cRecordingConnection connection;
    // Each message has four data bytes, of which the hook reads only two. If the read position
    // were carried over to the second message, its first word would be DEF0 and not 9ABC.
    connection.Feed(Concatenate({MakeJVNetFrame(1, 1, 1, 1, {0x12, 0x34, 0x56, 0x78}),
                                 MakeJVNetFrame(1, 1, 1, 1, {0x9A, 0xBC, 0xDE, 0xF0})}));
    EXPECT_EQ((std::vector<UWORD>{0x1234, 0x9ABC}), connection.mFirstWords);
}

TEST(ConnectionBaseReader, ReportsEveryByteInAnUnknownState)
{
    cRecordingConnection connection;
    // A state the reader does not know. The utility frame fed to it is also 5 bytes long, and the
    // 5 traces expected below come from that length, one for each byte, not from this value.
    connection.mReceivingMessageType = 5;
    const std::string traces = CaptureJVNetTraces([&] { connection.Feed(MakeUtilFrame({1})); });
    EXPECT_EQ(5u, CountOf(traces, "ERROR: Invalid mReceivingMessageType\t"));
    EXPECT_TRUE(connection.mDeliveries.empty());
}

TEST(ConnectionBaseReader, RefusesMissingReceivedBytes)
{
    cRecordingConnection connection;
    const std::string traces = CaptureJVNetTraces([&] { connection.MessageReceived(nullptr, 4); });
    EXPECT_EQ(1u, CountOf(traces, "No received bytes given for a count of 4"));
    // A null pointer with a count of 0 is accepted as nothing to read. The frame fed afterwards
    // must arrive whole, which shows that neither call disturbed the reader's state.
    connection.MessageReceived(nullptr, 0);
    connection.Feed(MakeUtilFrame({1}));
    EXPECT_EQ(1u, connection.mDeliveries.size());
}

// ---------------------------------------------------------------------------------------------
// The transmit queue

// Heap bytes the program holds now, from the sanitiser's allocator when there is one.
size_t AllocatedBytes()
{
#ifdef OSTRAND_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // uordblks is glibc's count of the bytes in use in its arenas. Blocks above the mmap
    // threshold, 128 KiB by default, are counted in another field, so frames measured this way
    // have to stay smaller than that.
    return mallinfo2().uordblks;
#endif
}

// A connection whose transmit drains the queue into a record instead of a socket.
class cRecordingQtConnection : public cConnectionBaseQt
{
public:
    cRecordingQtConnection() { mConnectionId = kTestConnectionId; }

    // A refusal by the queue is not passed on here, as the interface returns nothing. Tests that
    // need the result call AddMessageToTransmitQueue directly.
    void SendMessage(const cJVNetMessage& message) override { AddMessageToTransmitQueue(message); }
    void SendMessage(const UBYTE* data, UWORD length) override { AddMessageToTransmitQueue(data, length); }
    void JVNetMessageReceived(cJVNetMessage&) override {}
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void CheckDisconnectMessage(UBYTE*, UWORD) override {}

    // Empties the queue in one go, holding its lock for the whole loop as GetNextTransmitQueueItem
    // is called. An item taken off belongs to the caller, so its bytes are copied and the buffer
    // is freed.
    void Transmit() override
    {
        std::vector<tBytes> frames;
        LockTransmitQueue();
        tTransmitItem item;
        while (GetNextTransmitQueueItem(item))
        {
            frames.emplace_back(item.first, item.first + item.second);
            delete[] item.first;
        }
        UnlockTransmitQueue();

        // Taken only after the queue's lock has been released, so the two are never held together
        // and no order between them has to be kept.
        std::lock_guard<std::mutex> guard(mLock);
        ++mTransmitCalls;
        mTransmitThread = QThread::currentThread();
        mSent.insert(mSent.end(), frames.begin(), frames.end());
        mChanged.notify_all();
    }

    // Everything still queued, in order, without a drain.
    std::vector<tBytes> TakeAll()
    {
        // Leaves mSent and mTransmitCalls alone and works on the caller's thread. It suits tests
        // that run no event loop for the connection, where the frames are still in the queue when
        // this is called.
        std::vector<tBytes> frames;
        LockTransmitQueue();
        tTransmitItem item;
        while (GetNextTransmitQueueItem(item))
        {
            frames.emplace_back(item.first, item.first + item.second);
            delete[] item.first;
        }
        UnlockTransmitQueue();
        return frames;
    }

    // Waits for the total number of frames over all drains, not for new ones. The condition is
    // looked at before waiting, so frames sent earlier count at once, and the result is false if
    // the time runs out.
    bool WaitForSent(size_t count)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mSent.size() >= count; });
    }

    void TransmitQueueFull() override { ++mQueueFullCalls; }

    // Atomic because it is changed without mLock, on whichever thread adds the refused frame.
    std::atomic<int> mQueueFullCalls{0};
    // Guards the three plain fields written by Transmit: mTransmitCalls, mTransmitThread and
    // mSent. A test that reads them while the connection's thread runs must hold it.
    std::mutex mLock;
    std::condition_variable mChanged;
    int mTransmitCalls = 0;
    QThread* mTransmitThread = nullptr;
    std::vector<tBytes> mSent;
};

// Gives the queue tests their expected bytes by way of the static packer, which the layout tests
// compare with hand-written frames.
tBytes Frame(const cJVNetMessage& message)
{
    const cConnectionBaseQt::tTransmitItem item = cConnectionBaseQt::PackageMessage(message);
    tBytes frame(item.first, item.first + item.second);
    delete[] item.first;
    return frame;
}

const tBytes kByeFrame{0xE0, 0x00, 0x03, 0x42, 0x59, 0x45, 0xE7};

TEST(ConnectionBaseQtQueue, ByeQueuedAfterFramesLeavesAfterThem)
{
    cRecordingQtConnection connection;
    const cJVNetMessage first = MakeWireMessage(1, 2, 3, 0x1000, {1});
    const cJVNetMessage second = MakeWireMessage(1, 2, 3, 0x1001, {2, 2});
    connection.SendMessage(first);
    connection.SendMessage(second);
    connection.SendMessage(nUtilityPayload::kBye, nUtilityPayload::kByeLength);
    EXPECT_EQ((std::vector<tBytes>{Frame(first), Frame(second), kByeFrame}), connection.TakeAll());
}

TEST(ConnectionBaseQtQueue, QueuesNothingForARefusedUtilityPayload)
{
    cRecordingQtConnection connection;
    int sends = 0;
    // A lambda connected without a context object runs at once on the thread that emits the
    // signal, so the count is complete as soon as the call that queues a frame returns.
    QObject::connect(&connection, &cConnectionBaseQt::Send, [&] { ++sends; });
    // The return value is not looked at here; what matters is that a refused payload neither
    // signals nor leaves an entry in the queue.
    CaptureJVNetTraces([&] { connection.AddMessageToTransmitQueue(nullptr, 2); });
    EXPECT_EQ(0, sends);
    EXPECT_TRUE(connection.TakeAll().empty());
}

// What a drain that wrote only part of a frame puts back, and what then leaves.
TEST(ConnectionBaseQtQueue, PutBackFrameLeavesFirstFromWhereItStopped)
{
    const cJVNetMessage first = MakeWireMessage(1, 2, 3, 0x1000, {1, 2, 3, 4});
    const cJVNetMessage second = MakeWireMessage(1, 2, 3, 0x1001, {5});
    const cJVNetMessage third = MakeWireMessage(1, 2, 3, 0x1002, {6});
    const tBytes firstFrame = Frame(first);

    struct sCase
    {
        ULONG mBytesSent;
        std::vector<tBytes> mLeft;
    };
    // The first frame is 12 + 4 = 16 bytes long. After 15 of them only its end byte F7 is left to
    // send; after all 16 nothing is, and no empty entry may stay behind in the queue.
    const sCase cases[] = {
        {0, {firstFrame, Frame(second), Frame(third)}},
        {5, {tBytes(firstFrame.begin() + 5, firstFrame.end()), Frame(second), Frame(third)}},
        {ULONG(firstFrame.size() - 1), {{0xF7}, Frame(second), Frame(third)}},
        {ULONG(firstFrame.size()), {Frame(second), Frame(third)}},
    };
    for (const sCase& putBack : cases)
    {
        SCOPED_TRACE("bytes sent " + std::to_string(putBack.mBytesSent));
        cRecordingQtConnection connection;
        int sends = 0;
        QObject::connect(&connection, &cConnectionBaseQt::Send, [&] { ++sends; });
        // This finds the queue empty and causes the one Send expected below. The second frame
        // joins the first, and the third is added while the second still waits, so neither
        // signals.
        connection.AddMessageToTransmitQueue(first);
        connection.AddMessageToTransmitQueue(second);

        connection.LockTransmitQueue();
        cConnectionBaseQt::tTransmitItem item;
        ASSERT_TRUE(connection.GetNextTransmitQueueItem(item));
        connection.UnlockTransmitQueue();
        // Queued by another sender while the frame was being written.
        connection.AddMessageToTransmitQueue(third);
        connection.LockTransmitQueue();
        // The frame goes to the front, ahead of the third one queued in the meantime. Its buffer
        // goes back to the connection with it, so the test does not free the item.
        connection.PutBackTransmitQueueItem(item, putBack.mBytesSent);
        connection.UnlockTransmitQueue();

        EXPECT_EQ(putBack.mLeft, connection.TakeAll());
        EXPECT_EQ(1, sends) << "a put-back frame does not signal again";
    }
}

TEST(ConnectionBaseQtQueue, FreesQueuedFramesOnDestruction)
{
    const cJVNetMessage large = MakeWireMessage(1, 2, 3, 4, PatternBytes(30000, 1));
    // Computed before the first heap measurement, so that the temporary frame is already freed. A
    // frame of 30000 data bytes has 30012, and four of them with the 7-byte BYE make 120055.
    const size_t frameLength = Frame(large).size();
    const size_t queuedBytes = 4 * frameLength + kByeFrame.size();
    const size_t before = AllocatedBytes();
    cRecordingQtConnection* connection = new cRecordingQtConnection;
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(connection->AddMessageToTransmitQueue(large));
    }
    ASSERT_TRUE(connection->AddMessageToTransmitQueue(nUtilityPayload::kBye, nUtilityPayload::kByeLength));
    EXPECT_EQ(queuedBytes + 5 * cConnectionBaseQt::kQueuedFrameCost, connection->GetTransmitQueueCharge());
    EXPECT_GE(AllocatedBytes(), before + queuedBytes);

    // The queue is still full at this point, since nothing has drained it. The destructor alone
    // has to release the five frames.
    delete connection;
    // What may stay is what Qt keeps once made, far less than one frame.
    EXPECT_LT(AllocatedBytes(), before + frameLength / 2);
}

// The bound counts each frame's bytes and its cost; the frame that would pass it is refused, once
// reported, and so is every frame after it, however far the queue drains.
TEST(ConnectionBaseQtQueue, AFullQueueRefusesTheFrameThatWouldPassItAndEveryOneAfter)
{
    const cJVNetMessage message = MakeWireMessage(1, 2, 3, 0x1000, PatternBytes(100, 1));
    // The charge of a frame is its length on the wire plus a fixed cost: 112 bytes and
    // kQueuedFrameCost for this message.
    const ULONG charge = ULONG(Frame(message).size()) + cConnectionBaseQt::kQueuedFrameCost;
    const struct
    {
        ULONG mBound;
        size_t mTaken;
    } cases[] = {
        {3 * charge, 3},
        {3 * charge - 1, 2},
        {charge, 1},
        {charge - 1, 0},
    };
    EXPECT_EQ(cConnectionBaseQt::kDefaultTransmitQueueBound, cRecordingQtConnection().GetTransmitQueueBound());
    for (const auto& bounded : cases)
    {
        SCOPED_TRACE("bound " + std::to_string(bounded.mBound));
        cRecordingQtConnection connection;
        int sends = 0;
        QObject::connect(&connection, &cConnectionBaseQt::Send, [&] { ++sends; });
        connection.SetTransmitQueueBound(bounded.mBound);
        for (size_t i = 0; i < bounded.mTaken; ++i)
        {
            EXPECT_TRUE(connection.AddMessageToTransmitQueue(message)) << i;
        }
        EXPECT_EQ(bounded.mTaken * charge, connection.GetTransmitQueueCharge());
        EXPECT_FALSE(connection.HasTransmitQueueOverflowed());

        bool queued = true;
        // The overflow message must give the charge before the refused frame, so the figures show
        // the frames accepted and not the one that was turned away.
        std::string traces = CaptureJVNetTraces([&] { queued = connection.AddMessageToTransmitQueue(message); });
        EXPECT_FALSE(queued);
        EXPECT_TRUE(Contains(traces, "Transmit queue of connection 7 is full: " +
                                         std::to_string(bounded.mTaken * charge) + " bytes queued, bound " +
                                         std::to_string(bounded.mBound) + " bytes"))
            << traces;
        EXPECT_EQ(1, connection.mQueueFullCalls.load());
        EXPECT_TRUE(connection.HasTransmitQueueOverflowed());

        EXPECT_EQ(bounded.mTaken, connection.TakeAll().size());
        EXPECT_EQ(0u, connection.GetTransmitQueueCharge());
        traces = CaptureJVNetTraces([&] {
            // Less than the message refused before, and offered to an empty queue, so it would fit
            // every bound in the table. It is refused only because the overflow is remembered.
            EXPECT_FALSE(connection.AddMessageToTransmitQueue(MakeWireMessage(1, 2, 3, 0x1001, {})));
            EXPECT_FALSE(connection.AddMessageToTransmitQueue(nUtilityPayload::kBye, nUtilityPayload::kByeLength));
        });
        EXPECT_EQ("", traces) << "told once";
        EXPECT_EQ(1, connection.mQueueFullCalls.load());
        EXPECT_TRUE(connection.TakeAll().empty());
        // Send comes with the first frame that enters the empty queue. In the last row no frame
        // enters it, so there is no signal either.
        EXPECT_EQ(bounded.mTaken > 0 ? 1 : 0, sends);
    }
}

// A frame taken off for writing stops counting; the part put back counts again, even past the bound.
TEST(ConnectionBaseQtQueue, ChargeFollowsFramesTakenAndPutBack)
{
    const cJVNetMessage message = MakeWireMessage(1, 2, 3, 0x1000, PatternBytes(50, 2));
    const ULONG charge = ULONG(Frame(message).size()) + cConnectionBaseQt::kQueuedFrameCost;
    cRecordingQtConnection connection;
    // Room for exactly two frames, so the third can be added only once the first has been taken
    // off.
    connection.SetTransmitQueueBound(2 * charge);
    ASSERT_TRUE(connection.AddMessageToTransmitQueue(message));
    ASSERT_TRUE(connection.AddMessageToTransmitQueue(message));

    connection.LockTransmitQueue();
    cConnectionBaseQt::tTransmitItem item;
    ASSERT_TRUE(connection.GetNextTransmitQueueItem(item));
    connection.UnlockTransmitQueue();
    EXPECT_EQ(charge, connection.GetTransmitQueueCharge());
    // Room for one frame again while the first is being written.
    ASSERT_TRUE(connection.AddMessageToTransmitQueue(message));

    connection.LockTransmitQueue();
    connection.PutBackTransmitQueueItem(item, 10);
    connection.UnlockTransmitQueue();
    // Two whole frames are queued, and the one put back counts for its length less the 10 bytes
    // sent, plus its full cost. This is above the bound of two charges, yet it must not count as
    // an overflow, since the frame had been accepted before.
    EXPECT_EQ(3 * charge - 10, connection.GetTransmitQueueCharge());
    EXPECT_FALSE(connection.HasTransmitQueueOverflowed());
    EXPECT_EQ(3u, connection.TakeAll().size());
    EXPECT_EQ(0u, connection.GetTransmitQueueCharge());
}

// A written frame's buffer is built into again by a later frame that fits it (not one of less
// than half its size); what leaves is always exactly the later frame.
TEST(ConnectionBaseQtQueue, RecycledFrameBuffersCarryExactlyTheNewFrame)
{
    struct sCase
    {
        UWORD mFirstLength;
        UWORD mSecondLength;
        bool mReused;
    };
    // The first frame is 112 bytes long and the later ones 112, 72, 42 and 113. Half of 112 is 56,
    // so 72 fits and is large enough, 42 is too small to take the buffer, and 113 does not fit
    // into it.
    const sCase cases[] = {
        {100, 100, true},
        {100, 60, true},
        {100, 30, false},
        {100, 101, false},
    };
    for (const sCase& c : cases)
    {
        cRecordingQtConnection connection;
        const cJVNetMessage first = MakeWireMessage(1, 2, 3, 0x1000, PatternBytes(c.mFirstLength, 1));
        const cJVNetMessage second = MakeWireMessage(4, 5, 6, 0x1001, PatternBytes(c.mSecondLength, 7));
        ASSERT_TRUE(connection.AddMessageToTransmitQueue(first));
        connection.LockTransmitQueue();
        cConnectionBaseQt::tTransmitItem written;
        ASSERT_TRUE(connection.GetNextTransmitQueueItem(written));
        connection.UnlockTransmitQueue();
        UBYTE* const buffer = written.first;
        // Gives the buffer to the connection, so the test must not free it. The address in buffer
        // is used afterwards only for comparing.
        connection.RecycleTransmitFrame(written);

        ASSERT_TRUE(connection.AddMessageToTransmitQueue(second));
        connection.LockTransmitQueue();
        cConnectionBaseQt::tTransmitItem next;
        ASSERT_TRUE(connection.GetNextTransmitQueueItem(next));
        connection.UnlockTransmitQueue();
        EXPECT_EQ(c.mReused, next.first == buffer) << c.mFirstLength << " then " << c.mSecondLength;
        // The second message has other header words and another pattern, so bytes left from the
        // first frame would show. The length must be that of the new frame, not the size of the
        // buffer.
        EXPECT_EQ(Frame(second), tBytes(next.first, next.first + next.second));
        EXPECT_EQ(nWireFrame::GetJVNetFrameLength(second), next.second);
        delete[] next.first;
    }
}

// A backlog of long frames, written and given back, serves the next backlog of the same depth
// whole: every frame of the second is built in a buffer of the first, each once.
TEST(ConnectionBaseQtQueue, RecycledBuffersServeABacklogOfAThousandLongFrames)
{
    // Each frame has 8204 bytes, so a backlog is 8,204,000 bytes plus the cost of a thousand
    // frames. No bound is set here, so the default one must have room for that.
    constexpr int kFrames = 1000;
    cRecordingQtConnection connection;
    const cJVNetMessage message = MakeWireMessage(1, 2, 3, 0x1000, PatternBytes(8192, 5));
    auto queueAndTake = [&]
    {
        for (int i = 0; i < kFrames; ++i)
        {
            EXPECT_TRUE(connection.AddMessageToTransmitQueue(message));
        }
        // The items are all held at the same time, none given back while others are taken. The
        // thousand buffers of a round are therefore different ones.
        std::vector<cConnectionBaseQt::tTransmitItem> taken(kFrames);
        connection.LockTransmitQueue();
        for (cConnectionBaseQt::tTransmitItem& item : taken)
        {
            EXPECT_TRUE(connection.GetNextTransmitQueueItem(item));
        }
        connection.UnlockTransmitQueue();
        return taken;
    };
    std::vector<UBYTE*> firstBuffers;
    for (const cConnectionBaseQt::tTransmitItem& item : queueAndTake())
    {
        firstBuffers.push_back(item.first);
        connection.RecycleTransmitFrame(item);
    }
    std::vector<UBYTE*> secondBuffers;
    for (const cConnectionBaseQt::tTransmitItem& item : queueAndTake())
    {
        EXPECT_EQ(Frame(message), tBytes(item.first, item.first + item.second));
        secondBuffers.push_back(item.first);
        delete[] item.first;
    }
    // The order in which buffers are used again is left open, so both lists are sorted before they
    // are compared. A new buffer in the second round would make them differ.
    std::sort(firstBuffers.begin(), firstBuffers.end());
    std::sort(secondBuffers.begin(), secondBuffers.end());
    EXPECT_EQ(firstBuffers, secondBuffers);
}

// Frames queued far beyond the ring's first size, some taken and put back part-written on the
// way, leave in their order, each whole once.
TEST(ConnectionBaseQtQueue, QueueKeepsOrderWhileItGrowsAndFramesArePutBack)
{
    cRecordingQtConnection connection;
    std::vector<tBytes> expected;
    for (UWORD i = 0; i < 300; ++i)
    {
        // The data runs from 60 to 99 bytes and the method word counts up, so each frame can be
        // told from its neighbours.
        const cJVNetMessage message = MakeWireMessage(1, 2, 3, UWORD(0x1000 + i), PatternBytes(UWORD(60 + i % 40), 3));
        ASSERT_TRUE(connection.AddMessageToTransmitQueue(message));
        expected.push_back(Frame(message));
        // True at i = 49, 99 and so on up to 299, six times in all. Each time the first frame goes
        // back without 5 more bytes, counted from where it then starts, so it loses 30 of its 72
        // bytes.
        if (i % 50 == 49)
        {
            // The oldest frame, taken for writing, goes back with its first 5 bytes written.
            connection.LockTransmitQueue();
            cConnectionBaseQt::tTransmitItem item;
            ASSERT_TRUE(connection.GetNextTransmitQueueItem(item));
            connection.PutBackTransmitQueueItem(item, 5);
            connection.UnlockTransmitQueue();
        }
    }
    const std::vector<tBytes> sent = connection.TakeAll();
    ASSERT_EQ(expected.size(), sent.size());
    // Only the first frame was ever taken, so only it lost bytes: 5 each time it was put back.
    EXPECT_EQ(tBytes(expected[0].begin() + 30, expected[0].end()), sent[0]);
    for (size_t i = 1; i < sent.size(); ++i)
    {
        EXPECT_EQ(expected[i], sent[i]) << i;
    }
}

// A message that an append left incomplete never becomes a frame, by any of the framing paths.
TEST(ConnectionBaseQtQueue, AnIncompleteMessageIsNeverFramed)
{
    // The null string in the next line makes the message incomplete although its two bytes were
    // appended in the normal way. From then on IsComplete is false.
    cJVNetMessage message = MakeWireMessage(1, 2, 3, 0x1000, {1, 2});
    CaptureJVNetTraces([&] { message.AppendDataBufferString(nullptr); });
    ASSERT_FALSE(message.IsComplete());

    cRecordingQtConnection connection;
    cRecordingConnection plain;
    int sends = 0;
    QObject::connect(&connection, &cConnectionBaseQt::Send, [&] { ++sends; });
    // These three start with values that a refusal would not return, so each result below must
    // have been set by its call.
    bool queued = true;
    cConnectionBaseQt::tTransmitItem item(nullptr, 1);
    ULONG packaged = 1;
    const std::string traces = CaptureJVNetTraces([&] {
        queued = connection.AddMessageToTransmitQueue(message);
        item = cConnectionBaseQt::PackageMessage(message);
        packaged = plain.PackageMessage(message);
    });
    EXPECT_FALSE(queued);
    EXPECT_EQ(nullptr, item.first);
    EXPECT_EQ(0u, item.second);
    EXPECT_EQ(0u, packaged);
    // The trace names connection 7, the id of the connection itself, although the message's header
    // says 1. Method 4096 is 0x1000, and 3 and 2 are the source and destination handles.
    EXPECT_TRUE(Contains(traces, "Incomplete message not sent on connection 7: method 4096 from handle 3 to handle 2"))
        << traces;
    EXPECT_EQ(0, sends);
    EXPECT_TRUE(connection.TakeAll().empty());
    EXPECT_FALSE(connection.HasTransmitQueueOverflowed());
}

// The connection on a thread of its own, its drain held back until the test lets it run.
class ConnectionBaseQtThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made on the test's thread and moved before the thread starts. From there the connection
        // belongs to the thread: its finished signal leads to deleteLater, so the fixture has no
        // delete of its own.
        mConnection = new cRecordingQtConnection;
        mThreadEnd.Watch(mThread);
        mConnection->moveToThread(&mThread);
        QObject::connect(&mThread, &QThread::finished, mConnection, &QObject::deleteLater);
        // Runs on the thread that queues the frame, as no context object is given. The counter is
        // atomic because that can be the test's thread or a sender's.
        QObject::connect(mConnection, &cConnectionBaseQt::Send, [this] { ++mSends; });
        mThread.start();
    }

    void TearDown() override
    {
        // Comes first, as an event loop still waiting at the gate could not act on quit until the
        // gate's own wait timed out.
        OpenGate();
        mThread.quit();
        ASSERT_TRUE(mThread.wait(10000));
        // The process may exit after the last test: the thread must have released its Qt data by then.
        EXPECT_TRUE(mThreadEnd.WaitUntilEnded());
    }

    // Blocks the connection's event loop until OpenGate, so that a posted Transmit stays pending.
    void CloseGate()
    {
        {
            // The gate is marked closed before the call is posted. Otherwise the lambda could find
            // it open and return at once, and the event loop would go on.
            std::lock_guard<std::mutex> guard(mGateLock);
            mGateOpen = false;
        }
        QMetaObject::invokeMethod(mConnection, [this] {
            std::unique_lock<std::mutex> guard(mGateLock);
            mGateReached = true;
            mGateChanged.notify_all();
            // Waiting gives up mGateLock, so the test can get on and open the gate. The time limit
            // frees the event loop even if a test fails before it calls OpenGate.
            mGateChanged.wait_for(guard, kTimeOut, [this] { return mGateOpen; });
        });
        // Returns only when the connection's thread is inside the lambda, so whatever is posted to
        // it afterwards has to wait. mGateReached stays true from then on, so the gate can be
        // closed only once in each test.
        std::unique_lock<std::mutex> guard(mGateLock);
        ASSERT_TRUE(mGateChanged.wait_for(guard, kTimeOut, [this] { return mGateReached; }));
    }

    void OpenGate()
    {
        std::lock_guard<std::mutex> guard(mGateLock);
        mGateOpen = true;
        mGateChanged.notify_all();
    }

    QThread mThread;
    cThreadEndWatch mThreadEnd;
    // Not to be used after TearDown, because the object is deleted when its thread finishes.
    cRecordingQtConnection* mConnection = nullptr;
    std::atomic<int> mSends{0};
    std::mutex mGateLock;
    std::condition_variable mGateChanged;
    bool mGateOpen = true;
    bool mGateReached = false;
};

TEST_F(ConnectionBaseQtThreadTest, ThreeFramesQueuedWhileDrainPendingSignalOnceAndLeaveInOrder)
{
    const cJVNetMessage messages[] = {MakeWireMessage(1, 2, 3, 0x1000, {1}), MakeWireMessage(1, 2, 3, 0x1001, {2}),
                                      MakeWireMessage(1, 2, 3, 0x1002, {3})};
    CloseGate();
    // The frames come from a third thread, neither the test's nor the connection's. After join
    // they are all queued while the event loop still stands at the gate.
    std::thread sender([&] {
        for (const cJVNetMessage& message : messages)
        {
            mConnection->SendMessage(message);
        }
    });
    sender.join();
    // Only the first frame found the queue empty. The other two are left to the drain it has
    // already asked for.
    EXPECT_EQ(1, mSends.load());

    OpenGate();
    ASSERT_TRUE(mConnection->WaitForSent(3));
    {
        // Held in a block of its own, since WaitForSent below locks the same mutex and a
        // std::mutex cannot be locked twice by one thread.
        std::lock_guard<std::mutex> guard(mConnection->mLock);
        EXPECT_EQ((std::vector<tBytes>{Frame(messages[0]), Frame(messages[1]), Frame(messages[2])}),
                  mConnection->mSent);
        // One call took all three frames, and it ran on the connection's thread although another
        // thread had queued them.
        EXPECT_EQ(1, mConnection->mTransmitCalls);
        EXPECT_EQ(&mThread, mConnection->mTransmitThread);
    }

    // The drain emptied the queue, so the next frame signals again.
    mConnection->SendMessage(nUtilityPayload::kBye, nUtilityPayload::kByeLength);
    // Waits for 4 because mSent still holds the three frames from the first drain.
    ASSERT_TRUE(mConnection->WaitForSent(4));
    EXPECT_EQ(2, mSends.load());
    std::lock_guard<std::mutex> guard(mConnection->mLock);
    EXPECT_EQ(kByeFrame, mConnection->mSent.back());
}
} // namespace
