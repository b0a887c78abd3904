// Datagrams, one after another, into the reader of a UDP connection, each
// read on its own as a socket hands them over.
//
// Input: a sequence of datagrams, each a length n (two bytes, high first) and
// n bytes; one cut short by the end of the input is sent with what there is.
//
// Every frame the connection hands on must be one that a plain reading of its
// datagram alone finds there, in the same order; after every datagram the
// reader waits for a start byte again, so nothing of one datagram reaches the
// next. Messages are posted to the registry as the connection posts them and
// delivered. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/UDPConnection.h"

#include <QCoreApplication>
#include <QHostAddress>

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
    nFuzz::Fail("UDPDatagramFuzz", what);
}

struct sFrame
{
    bool mUtility;
    tBytes mBytes;
};

class cFuzzUDPConnection : public cUDPConnection
{
public:
    cFuzzUDPConnection() : cUDPConnection(7, QHostAddress(QHostAddress::LocalHost), 0) {}

    void JVNetMessageReceived(cJVNetMessage& message) override
    {
        const UWORD length = message.GetLength();
        if (length > message.GetCapacity() || (length > 0 && message.GetDataBuffer() == nullptr))
        {
            Fail("delivered message's length lies outside its buffer");
        }
        // Framed again before the connection marks it as its own: the bytes of the datagram.
        const tTransmitItem frame = cConnectionBaseQt::PackageMessage(message);
        mFrames.push_back(sFrame{false, tBytes(frame.first, frame.first + frame.second)});
        delete[] frame.first;
        cUDPConnection::JVNetMessageReceived(message);
    }

    void CheckDisconnectMessage(UBYTE* data, UWORD length) override
    {
        tBytes frame(nWireFrame::GetUtilFrameLength(length));
        nWireFrame::WriteUtilFrame(data, length, frame.data());
        mFrames.push_back(sFrame{true, frame});
        cUDPConnection::CheckDisconnectMessage(data, length);
    }

    bool IsWaitingForStart() const { return mReceivingMessageType == kWaitingForStart; }

    std::vector<sFrame> mFrames;

protected:
    void AnnounceUDPConnection() override {}
    void HeartbeatReceived(UBYTE*, UWORD) override {}
};

// The frames of one datagram read by position: a start byte, a header with a
// length, that many bytes and the end byte; a wrong end byte is read again as
// a candidate start, and a frame that runs past the datagram is no frame.
std::vector<sFrame> ReadDatagram(const UBYTE* bytes, size_t size)
{
    std::vector<sFrame> frames;
    size_t position = 0;
    while (position < size)
    {
        const bool utility = bytes[position] == nWireFrame::kUtilStart;
        if (bytes[position] != nWireFrame::kJVNetStart && !utility)
        {
            ++position;
            continue;
        }
        const size_t header = utility ? nWireFrame::kUtilHeaderLength : nWireFrame::kJVNetHeaderLength;
        if (position + header > size)
        {
            break;
        }
        const size_t end = position + header + ((size_t(bytes[position + header - 2]) << 8) | bytes[position + header - 1]);
        if (end >= size)
        {
            break;
        }
        if (bytes[end] == (utility ? nWireFrame::kUtilEnd : nWireFrame::kJVNetEnd))
        {
            frames.push_back(sFrame{utility, tBytes(bytes + position, bytes + end + 1)});
            position = end + 1;
        }
        else
        {
            position = end;
        }
    }
    return frames;
}

cFuzzUDPConnection* gConnection = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gConnection = new cFuzzUDPConnection();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const size_t length = std::min<size_t>(size_t(data[position]) << 8 | data[position + 1], size - position - 2);
        // A buffer of exactly the datagram, so that a read past it shows.
        tBytes datagram(data + position + 2, data + position + 2 + length);
        gConnection->mFrames.clear();
        gConnection->ReadDatagram(datagram.data(), ULONG(datagram.size()));
        if (!gConnection->IsWaitingForStart())
        {
            Fail("the reader is inside a frame after its datagram");
        }
        const std::vector<sFrame> expected = ReadDatagram(datagram.data(), datagram.size());
        if (expected.size() != gConnection->mFrames.size())
        {
            Fail("number of frames handed on differs from the datagram's own");
        }
        for (size_t i = 0; i < expected.size(); ++i)
        {
            if (expected[i].mUtility != gConnection->mFrames[i].mUtility ||
                expected[i].mBytes != gConnection->mFrames[i].mBytes)
            {
                Fail("frame handed on is not the datagram's frame at its place");
            }
        }
        gRegistryRouter->SyscallPoll();
        position += 2 + length;
    }
    return 0;
}
