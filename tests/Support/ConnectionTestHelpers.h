#pragma once

// Shared by the TCP and UDP connection tests: a logger that keeps every trace
// text, frame builders, a wait that runs this thread's events, a datagram
// reader (the discovery tests use it too), and a registry whose posted
// messages the test delivers to a recording sink.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ConnectionBaseQt.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QStandardPaths>
#include <QUdpSocket>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace nConnectionTest
{
typedef std::vector<UBYTE> tBytes;

// A method of no base meaning, for the frames that only mark a point in the stream.
constexpr UWORD kMarkerMethod = 0x0123;

// Keeps every text the trace functions hand over, from any thread.
using cRecordingLogger = cRecordingEventLogger;

inline cRecordingLogger& Logger()
{
    static cRecordingLogger logger;
    return logger;
}

// Polls a condition, running this thread's events, until it holds or the time is up.
template <typename tCondition>
inline bool WaitUntil(tCondition condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (condition())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline QByteArray ToByteArray(const cConnectionBaseQt::tTransmitItem& item)
{
    QByteArray bytes(reinterpret_cast<const char*>(item.first), static_cast<int>(item.second));
    delete[] item.first;
    return bytes;
}

inline QByteArray Frame(const cJVNetMessage& message)
{
    return ToByteArray(cConnectionBaseQt::PackageMessage(message));
}

inline QByteArray UtilFrame(const tBytes& payload)
{
    return ToByteArray(cConnectionBaseQt::PackageMessage(payload.data(), static_cast<UWORD>(payload.size())));
}

inline QByteArray Bytes(const tBytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// The next datagram to socket within the time-out, or an empty array; with the sender's IPv4
// address and port where asked for.
inline QByteArray NextDatagram(QUdpSocket& socket, QHostAddress* sender = nullptr, quint16* senderPort = nullptr)
{
    if (!WaitUntil([&] { return socket.hasPendingDatagrams(); }))
    {
        return QByteArray();
    }
    QByteArray datagram(static_cast<int>(socket.pendingDatagramSize()), 0);
    QHostAddress from;
    socket.readDatagram(datagram.data(), datagram.size(), &from, senderPort);
    if (sender != nullptr)
    {
        *sender = QHostAddress(from.toIPv4Address());
    }
    return datagram;
}

// Whether the connection has nothing queued to send; a frame it finds it puts back as it was.
inline bool TransmitQueueIsEmpty(cConnectionBaseQt& connection)
{
    connection.LockTransmitQueue();
    cConnectionBaseQt::tTransmitItem item;
    const bool queued = connection.GetNextTransmitQueueItem(item);
    if (queued)
    {
        connection.PutBackTransmitQueueItem(item, 0);
    }
    connection.UnlockTransmitQueue();
    return !queued;
}

// A message as another unit sends it, and what the receiving side posts of it under its own
// connection ID: inform-list messages name that ID as their subscriber's, and are dropped, with a
// trace, when too short to carry one.
struct sConnectionIdCase
{
    const char* mName;
    UWORD mMethod;
    tBytes mData;
    bool mPosted;
    tBytes mExpected;
};

inline std::vector<sConnectionIdCase> ConnectionIdCases(UBYTE connectionId)
{
    return {
        {"parameter", 0x1000, {0x12, 0x34, 0x56}, true, {0x12, 0x34, 0x56}},
        {"add to inform list", M_OBJECT_ADD_TO_INFORM_LIST, {0xAA, 0xBB, 0xCC, 0xDD}, true,
         {0x00, connectionId, 0xCC, 0xDD}},
        {"remove from inform list", M_OBJECT_REMOVE_FROM_INFORM_LIST, {0x01, 0x02}, true, {0x00, connectionId}},
        {"add without a subscriber word", M_OBJECT_ADD_TO_INFORM_LIST, {0x01}, false, {}},
        {"remove without data", M_OBJECT_REMOVE_FROM_INFORM_LIST, {}, false, {}},
    };
}

// The trace of a case's message dropped on the connection.
inline std::string DroppedTrace(const sConnectionIdCase& testCase, UWORD connectionId)
{
    return "Inform list message with " + std::to_string(testCase.mData.size()) + " data bytes dropped, method " +
           std::to_string(testCase.mMethod) + ", connection " + std::to_string(connectionId);
}

// A registry whose posted messages the test delivers to a recording object, the
// sink, which takes every message as it comes; the logger is cleared for each test.
class cTransportFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        Logger().Clear();
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        mSink = std::make_unique<cRecordingObject>("Connection Test Sink");
        mSink->mPassToBase = false;
    }

    void TearDown() override
    {
        mSink.reset();
        UninitialiseSyscall();
    }

    // A message to the sink as another unit sends it.
    cJVNetMessage MakeMessage(UWORD method, const tBytes& data) const
    {
        cJVNetMessage message;
        message.mConnectionId = 0x0ABC;
        message.mDestination = mSink->GetHandle();
        message.mSource = 0x0042;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data.data(), static_cast<UWORD>(data.size()));
        return message;
    }
    cJVNetMessage Marker(UBYTE number) const { return MakeMessage(kMarkerMethod, {number}); }

    // Delivers posted messages until the sink holds count of them.
    bool WaitForReceived(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        return WaitUntil(
            [&] {
                if (gRegistryRouter->GetNumberOfMessagesInBuffer() > 0)
                {
                    gRegistryRouter->SyscallPoll();
                }
                return mSink->mReceived.size() >= count;
            },
            limit);
    }

    std::unique_ptr<cRecordingObject> mSink;
};
} // namespace nConnectionTest
