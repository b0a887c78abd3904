#pragma once

// The transport-neutral half of every connection to another unit, TCP or UDP:
// it frames outgoing messages, and its reader turns received bytes, in any
// chunking, back into messages and utility payloads, resynchronising after
// damage. The reader has no lock: a connection feeds it from its own thread
// only. Owned by the derived connection, which supplies what to do with frames.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

// The two frame layouts on the wire, every word high byte first:
//   JVNet:   F0, connection ID, destination, source, method, data length N, N data bytes, F7
//   utility: E0, payload length L, L payload bytes, E7
// They are read by cConnectionBase::MessageReceived, which must stay in step with these.
namespace nWireFrame
{
constexpr UBYTE kJVNetStart = 0xF0;
constexpr UBYTE kJVNetEnd = 0xF7;
constexpr UBYTE kUtilStart = 0xE0;
constexpr UBYTE kUtilEnd = 0xE7;

// Start byte, four header words and the length word before the data; the end byte after.
constexpr ULONG kJVNetHeaderLength = 11;
constexpr ULONG kJVNetOverhead = kJVNetHeaderLength + 1;
constexpr ULONG kUtilHeaderLength = 3;
constexpr ULONG kUtilOverhead = kUtilHeaderLength + 1;

// A largest message (65,535 data bytes) frames to 65,547 bytes: frame lengths need 32 bits.
inline ULONG GetJVNetFrameLength(const cJVNetMessage& message)
{
    return message.GetLength() + kJVNetOverhead;
}

inline ULONG GetUtilFrameLength(UWORD payloadLength)
{
    return payloadLength + kUtilOverhead;
}

// Traces the refusal of an incomplete message and gives false.
bool RefuseIncomplete(const cJVNetMessage& message, UWORD connectionId);

// False, with a trace naming the connection, for a message that a refused append
// left incomplete: such a message is never framed.
inline bool CanFrame(const cJVNetMessage& message, UWORD connectionId)
{
    return message.IsComplete() || RefuseIncomplete(message, connectionId);
}

// Each writes the whole frame into frame, which must hold the frame length, and returns that length.
ULONG WriteJVNetFrame(const cJVNetMessage& message, UBYTE* frame);
// Refused with a trace, giving 0, when there is no payload for a non-zero length.
ULONG WriteUtilFrame(const UBYTE* payload, UWORD length, UBYTE* frame);
} // namespace nWireFrame

class cConnectionBase
{
public:
    cConnectionBase();
    virtual ~cConnectionBase();

    cConnectionBase(const cConnectionBase&) = delete;
    cConnectionBase& operator=(const cConnectionBase&) = delete;

    virtual void SendMessage(const cJVNetMessage& message) = 0;
    // Sends a utility payload.
    virtual void SendMessage(const UBYTE* data, UWORD length) = 0;
    // Given the connection's own reused message: copy what is kept before returning.
    virtual void JVNetMessageReceived(cJVNetMessage& message) = 0;
    virtual void UtilMessageReceived(UBYTE* data, UWORD length) = 0;
    // Every complete utility frame arrives here first; data holds exactly length bytes.
    virtual void CheckDisconnectMessage(UBYTE* data, UWORD length) = 0;

    // Feeds received bytes to the reader, in any chunking. Complete frames are
    // handed to JVNetMessageReceived and CheckDisconnectMessage in stream order,
    // on the calling thread, before this returns.
    void MessageReceived(UBYTE* data, ULONG count);

    // Builds the frame of a message into the reusable transmit frame buffer and
    // returns its length; 0, building nothing, for an incomplete message.
    ULONG PackageMessage(const cJVNetMessage& message);

    // Makes the utility receive buffer hold at least the current payload length.
    UBYTE* CreateSpaceForUtilMessData();

protected:
    enum : SLONG
    {
        kWaitingForStart = 0,
        kReadingJVNetFrame = 1,
        kReadingUtilFrame = 2
    };

    // The reader's steps inside a frame. Each takes bytes from data up to the
    // end of the frame and returns how many it took; MessageReceived reads on
    // from there. A wrong end byte is not taken, so that it is read again as a
    // possible start byte.
    ULONG StoringJVNetMessage(UBYTE* data, ULONG count);
    ULONG StoringUtilMessage(UBYTE* data, ULONG count);

    SLONG mReceivingMessageType;
    // Bytes of the current frame taken so far, the start byte not counted.
    ULONG mFrameByteCount;
    // The high byte of the JVNet length while it is read.
    UWORD mLengthAccumulator;
    cJVNetMessage mReceivedMessage;

    UBYTE* mTransmitFrameBuffer;
    ULONG mTransmitFrameCapacity;

    UBYTE* mUtilMessageBuffer;
    UWORD mUtilMessageCapacity;
    UWORD mUtilMessageLength;

    // Wraps.
    UWORD mSkippedByteCount;
    ULONG mReceivedMessageCount;
    ULONG mSentMessageCount;

    bool mDisconnected;
    // A disconnect has begun; a second request is ignored.
    bool mDisconnecting;
    bool mImmediate;

    // The owning connection's ID, 0xFFFF until the derived connection sets it.
    UWORD mConnectionId;
};
