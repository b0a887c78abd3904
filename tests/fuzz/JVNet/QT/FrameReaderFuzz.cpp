// Arbitrary bytes, in arbitrary chunks, into the frame reader of a connection.
//
// Input: byte 0 gives in its low four bits the number c of chunk-size bytes
// that follow; each of those gives a chunk of (value + 1) bytes, used in turn
// and repeated; with c = 0 the stream goes in as one chunk. The rest of the
// input is the received stream.
//
// Every frame the reader hands on is compared with a plain reading of the
// whole stream at once: the same frames, in the same order, each the exact
// bytes of the stream where it lies, the same count of skipped bytes and the
// same state at the end. A difference aborts.
#include "tests/Support/SilentEventLogger.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/QT/ConnectionBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

void Fail(const char* what)
{
    fprintf(stderr, "FrameReaderFuzz: %s\n", what);
    abort();
}

struct sHandedOn
{
    bool mUtility;
    tBytes mFrame;
};

class cFuzzConnection : public cConnectionBase
{
public:
    void SendMessage(const cJVNetMessage&) override {}
    void SendMessage(const UBYTE*, UWORD) override {}
    void UtilMessageReceived(UBYTE*, UWORD) override {}

    void JVNetMessageReceived(cJVNetMessage& message) override
    {
        const UWORD length = message.GetLength();
        if (length > message.GetCapacity() || (length > 0 && message.GetDataBuffer() == nullptr))
        {
            Fail("delivered message's length lies outside its buffer");
        }
        // Framing it again reads every data byte, and gives what the stream must hold.
        const ULONG frameLength = PackageMessage(message);
        mHandedOn.push_back(sHandedOn{false, tBytes(mTransmitFrameBuffer, mTransmitFrameBuffer + frameLength)});
    }

    void CheckDisconnectMessage(UBYTE* data, UWORD length) override
    {
        if (length > 0 && data == nullptr)
        {
            Fail("utility payload without data");
        }
        tBytes frame(nWireFrame::GetUtilFrameLength(length));
        nWireFrame::WriteUtilFrame(data, length, frame.data());
        mHandedOn.push_back(sHandedOn{true, frame});
    }

    std::vector<sHandedOn> mHandedOn;
    using cConnectionBase::mReceivedMessageCount;
    using cConnectionBase::mReceivingMessageType;
    using cConnectionBase::mSkippedByteCount;
};

struct sModelFrame
{
    bool mUtility;
    size_t mStart;
    size_t mLength;
};

struct sModel
{
    std::vector<sModelFrame> mFrames;
    UWORD mSkipped = 0;
    // Whether the stream ends inside a frame.
    bool mInsideFrame = false;
};

// The whole stream read at once by position: a frame is its start byte, a
// header with a length, that many bytes and an end byte; a wrong end byte is
// read again as the next candidate start.
sModel ReadWhole(const UBYTE* stream, size_t size)
{
    sModel model;
    size_t position = 0;
    while (position < size)
    {
        const UBYTE start = stream[position];
        const bool utility = start == nWireFrame::kUtilStart;
        if (start != nWireFrame::kJVNetStart && !utility)
        {
            ++model.mSkipped;
            ++position;
            continue;
        }
        const size_t header = utility ? nWireFrame::kUtilHeaderLength : nWireFrame::kJVNetHeaderLength;
        if (position + header > size)
        {
            model.mInsideFrame = true;
            break;
        }
        const size_t length = (size_t(stream[position + header - 2]) << 8) | stream[position + header - 1];
        const size_t end = position + header + length;
        if (end >= size)
        {
            model.mInsideFrame = true;
            break;
        }
        if (stream[end] == (utility ? nWireFrame::kUtilEnd : nWireFrame::kJVNetEnd))
        {
            model.mFrames.push_back(sModelFrame{utility, position, end + 1 - position});
            position = end + 1;
        }
        else
        {
            position = end;
        }
    }
    return model;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const size_t sizeBytes = std::min<size_t>(data[0] & 0x0F, size - 1);
    const UBYTE* chunkSizes = data + 1;
    const UBYTE* stream = data + 1 + sizeBytes;
    const size_t streamSize = size - 1 - sizeBytes;

    cFuzzConnection connection;
    size_t position = 0;
    for (size_t chunk = 0; position < streamSize; ++chunk)
    {
        const size_t length =
            sizeBytes == 0 ? streamSize : std::min<size_t>(chunkSizes[chunk % sizeBytes] + 1u, streamSize - position);
        // A buffer of exactly the chunk, so that a read past it shows.
        tBytes piece(stream + position, stream + position + length);
        connection.MessageReceived(piece.data(), static_cast<ULONG>(piece.size()));
        position += length;
    }

    const sModel model = ReadWhole(stream, streamSize);
    if (connection.mHandedOn.size() != model.mFrames.size())
    {
        Fail("number of frames handed on differs from the whole-stream reading");
    }
    ULONG messages = 0;
    for (size_t i = 0; i < model.mFrames.size(); ++i)
    {
        const sModelFrame& expected = model.mFrames[i];
        const sHandedOn& handedOn = connection.mHandedOn[i];
        if (handedOn.mUtility != expected.mUtility || handedOn.mFrame.size() != expected.mLength ||
            memcmp(handedOn.mFrame.data(), stream + expected.mStart, expected.mLength) != 0)
        {
            Fail("frame handed on is not the stream's frame at its place");
        }
        messages += expected.mUtility ? 0 : 1;
    }
    if (connection.mReceivedMessageCount != messages)
    {
        Fail("received-message count differs");
    }
    if (connection.mSkippedByteCount != model.mSkipped)
    {
        Fail("skipped-byte count differs");
    }
    if ((connection.mReceivingMessageType != 0) != model.mInsideFrame)
    {
        Fail("reader's state at the end of the stream differs");
    }
    return 0;
}
