#include "JVNet/QT/ConnectionBase.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr UWORD kNoConnection = 0xFFFF;

// Header bytes of a JVNet frame after its start byte: four words, then the length word.
constexpr ULONG kJVNetHeaderWordBytes = 8;
constexpr ULONG kJVNetLengthHighByte = 8;
constexpr ULONG kJVNetDataOffset = 10;

constexpr ULONG kUtilLengthHighByte = 0;
constexpr ULONG kUtilPayloadOffset = 2;

UBYTE* WriteWord(UWORD value, UBYTE* frame)
{
    frame[0] = static_cast<UBYTE>(value >> 8);
    frame[1] = static_cast<UBYTE>(value);
    return frame + 2;
}
} // namespace

bool nWireFrame::RefuseIncomplete(const cJVNetMessage& message, UWORD connectionId)
{
    DEBUG_ERR_TRACE("Incomplete message not sent on connection %d: method %d from handle %d to handle %d",
                    connectionId, message.mMethod, message.mSource, message.mDestination);
    return false;
}

ULONG nWireFrame::WriteJVNetFrame(const cJVNetMessage& message, UBYTE* frame)
{
    const UWORD length = message.GetLength();
    UBYTE* position = frame;
    *position++ = kJVNetStart;
    position = WriteWord(message.mConnectionId, position);
    position = WriteWord(message.mDestination, position);
    position = WriteWord(message.mSource, position);
    position = WriteWord(message.mMethod, position);
    position = WriteWord(length, position);
    if (length > 0)
    {
        memcpy(position, message.GetDataBuffer(), length);
        position += length;
    }
    *position = kJVNetEnd;
    return GetJVNetFrameLength(message);
}

ULONG nWireFrame::WriteUtilFrame(const UBYTE* payload, UWORD length, UBYTE* frame)
{
    if (payload == nullptr && length > 0)
    {
        DEBUG_ERR_TRACE("Utility frame refused: no payload for a length of %u", static_cast<unsigned>(length));
        return 0;
    }
    UBYTE* position = frame;
    *position++ = kUtilStart;
    position = WriteWord(length, position);
    if (length > 0)
    {
        memcpy(position, payload, length);
        position += length;
    }
    *position = kUtilEnd;
    return GetUtilFrameLength(length);
}

cConnectionBase::cConnectionBase()
    : mReceivingMessageType(kWaitingForStart),
      mFrameByteCount(0),
      mLengthAccumulator(0),
      mReceivedMessage(),
      mTransmitFrameBuffer(nullptr),
      mTransmitFrameCapacity(0),
      mUtilMessageBuffer(nullptr),
      mUtilMessageCapacity(0),
      mUtilMessageLength(0),
      mSkippedByteCount(0),
      mReceivedMessageCount(0),
      mSentMessageCount(0),
      mDisconnected(false),
      mDisconnecting(false),
      mImmediate(false),
      mConnectionId(kNoConnection)
{
}

cConnectionBase::~cConnectionBase()
{
    delete[] mTransmitFrameBuffer;
    delete[] mUtilMessageBuffer;
    // The received message frees its own data.
}

void cConnectionBase::MessageReceived(UBYTE* data, ULONG count)
{
    if (data == nullptr && count > 0)
    {
        DEBUG_ERR_TRACE("No received bytes given for a count of %lu", static_cast<unsigned long>(count));
        return;
    }
    // A loop, not a call per frame: a datagram packed with tiny frames must not nest thousands deep.
    ULONG position = 0;
    while (position < count)
    {
        switch (mReceivingMessageType)
        {
        case kWaitingForStart:
        {
            const UBYTE byte = data[position++];
            if (byte == nWireFrame::kJVNetStart)
            {
                mReceivingMessageType = kReadingJVNetFrame;
                mFrameByteCount = 0;
            }
            else if (byte == nWireFrame::kUtilStart)
            {
                mReceivingMessageType = kReadingUtilFrame;
                mFrameByteCount = 0;
            }
            else
            {
                ++mSkippedByteCount;
            }
            break;
        }
        case kReadingJVNetFrame:
            position += StoringJVNetMessage(data + position, count - position);
            break;
        case kReadingUtilFrame:
            position += StoringUtilMessage(data + position, count - position);
            break;
        default:
            DEBUG_ERR_TRACE("Invalid mReceivingMessageType");
            ++position;
            break;
        }
    }
}

ULONG cConnectionBase::StoringJVNetMessage(UBYTE* data, ULONG count)
{
    ULONG taken = 0;
    while (taken < count)
    {
        if (mFrameByteCount < kJVNetDataOffset)
        {
            const UBYTE byte = data[taken++];
            if (mFrameByteCount < kJVNetHeaderWordBytes)
            {
                UWORD* const words[] = {&mReceivedMessage.mConnectionId, &mReceivedMessage.mDestination,
                                        &mReceivedMessage.mSource, &mReceivedMessage.mMethod};
                UWORD& word = *words[mFrameByteCount / 2];
                word = (mFrameByteCount % 2 == 0) ? static_cast<UWORD>(byte << 8) : static_cast<UWORD>(word | byte);
            }
            else if (mFrameByteCount == kJVNetLengthHighByte)
            {
                mLengthAccumulator = byte;
            }
            else
            {
                // Grows the buffer to exactly the length when it is too small; a smaller frame reuses it.
                mReceivedMessage.SetLength(static_cast<UWORD>((mLengthAccumulator << 8) | byte));
                mReceivedMessage.SetReadPosition(0);
            }
            ++mFrameByteCount;
            continue;
        }

        const ULONG endByteIndex = kJVNetDataOffset + mReceivedMessage.GetLength();
        if (mFrameByteCount < endByteIndex)
        {
            const ULONG bytes = std::min(endByteIndex - mFrameByteCount, count - taken);
            memcpy(mReceivedMessage.GetDataBuffer() + (mFrameByteCount - kJVNetDataOffset), data + taken, bytes);
            mFrameByteCount += bytes;
            taken += bytes;
            continue;
        }

        mReceivingMessageType = kWaitingForStart;
        mFrameByteCount = 0;
        if (data[taken] != nWireFrame::kJVNetEnd)
        {
            DEBUG_ERR_TRACE("ERROR - Invalid JVNetMessage Data Packet! - No message delimiter mConnectionId = %d",
                            mConnectionId);
            return taken;
        }
        ++taken;
        JVNetMessageReceived(mReceivedMessage);
        ++mReceivedMessageCount;
        return taken;
    }
    return taken;
}

ULONG cConnectionBase::StoringUtilMessage(UBYTE* data, ULONG count)
{
    ULONG taken = 0;
    while (taken < count)
    {
        if (mFrameByteCount < kUtilPayloadOffset)
        {
            const UBYTE byte = data[taken++];
            if (mFrameByteCount == kUtilLengthHighByte)
            {
                mUtilMessageLength = static_cast<UWORD>(byte << 8);
            }
            else
            {
                mUtilMessageLength = static_cast<UWORD>(mUtilMessageLength | byte);
                CreateSpaceForUtilMessData();
            }
            ++mFrameByteCount;
            continue;
        }

        const ULONG endByteIndex = kUtilPayloadOffset + mUtilMessageLength;
        if (mFrameByteCount < endByteIndex)
        {
            const ULONG bytes = std::min(endByteIndex - mFrameByteCount, count - taken);
            memcpy(mUtilMessageBuffer + (mFrameByteCount - kUtilPayloadOffset), data + taken, bytes);
            mFrameByteCount += bytes;
            taken += bytes;
            continue;
        }

        mReceivingMessageType = kWaitingForStart;
        mFrameByteCount = 0;
        if (data[taken] != nWireFrame::kUtilEnd)
        {
            DEBUG_ERR_TRACE("ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = %d",
                            mConnectionId);
            return taken;
        }
        ++taken;
        CheckDisconnectMessage(mUtilMessageBuffer, mUtilMessageLength);
        return taken;
    }
    return taken;
}

ULONG cConnectionBase::PackageMessage(const cJVNetMessage& message)
{
    if (!nWireFrame::CanFrame(message, mConnectionId))
    {
        return 0;
    }
    const ULONG length = nWireFrame::GetJVNetFrameLength(message);
    if (mTransmitFrameCapacity < length)
    {
        delete[] mTransmitFrameBuffer;
        mTransmitFrameBuffer = new UBYTE[length];
        mTransmitFrameCapacity = length;
    }
    return nWireFrame::WriteJVNetFrame(message, mTransmitFrameBuffer);
}

UBYTE* cConnectionBase::CreateSpaceForUtilMessData()
{
    if (mUtilMessageBuffer == nullptr || mUtilMessageCapacity < mUtilMessageLength)
    {
        delete[] mUtilMessageBuffer;
        mUtilMessageBuffer = new UBYTE[mUtilMessageLength];
        mUtilMessageCapacity = mUtilMessageLength;
    }
    return mUtilMessageBuffer;
}
