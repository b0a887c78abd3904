#pragma once

// Helpers that several message-system tests share: payload builders, message
// makers, recorders for traces, sends and errors, and a registry fixture with
// the system builder and a recording transport in place.
#include "tests/Support/JVNetFixture.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Types.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

// ---------------------------------------------------------------- texts

inline bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// How often part stands in text, counting from the end of each find.
inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

// ---------------------------------------------------------------- payloads

inline QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray data;
    for (int byte : bytes)
    {
        data.append(char(byte));
    }
    return data;
}

// A word as the wire carries it, high byte first.
inline QByteArray Word(UWORD value)
{
    return Bytes({value >> 8, value & 0xFF});
}

// A path as a find request carries it: the text and its NUL.
inline QByteArray PathBytes(const std::string& path)
{
    return QByteArray(path.c_str(), int(path.size()) + 1);
}

// The path of a find request and its NUL, without what follows (a seek object's tag).
inline QByteArray FindPathOf(const QByteArray& data)
{
    const int end = data.indexOf('\0');
    return end < 0 ? data : data.left(end + 1);
}

// The 10-byte payload of an inform-list request; its first 8 bytes ask for a removal.
inline QByteArray SubscribePayload(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod,
                                   UBYTE datagram = 0, UBYTE sync = 0)
{
    return Word(connectionId) + Word(handle) + Word(destinationMethod) + Word(sourceMethod) + Bytes({datagram, sync});
}

// ---------------------------------------------------------------- messages

inline cJVNetMessage MakeMessage(UWORD connectionId, UWORD source, UWORD destination, UWORD method,
                                 const QByteArray& data = QByteArray())
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mSource = source;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    return message;
}

inline sReceivedMessage Record(const cJVNetMessage& message)
{
    return sReceivedMessage{message.mConnectionId, message.mDestination, message.mSource, message.mMethod,
                            QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength())};
}

// The parameter messages among these, without the subscription housekeeping.
inline std::vector<sReceivedMessage> Parameters(const std::vector<sReceivedMessage>& messages)
{
    std::vector<sReceivedMessage> result;
    for (const sReceivedMessage& message : messages)
    {
        if (message.mMethod >= PARAMETER_BASE)
        {
            result.push_back(message);
        }
    }
    return result;
}

inline std::vector<sReceivedMessage> Parameters(const cRecordingObject& object)
{
    return Parameters(object.mReceived);
}

inline std::vector<UWORD> Methods(const std::vector<sReceivedMessage>& received)
{
    std::vector<UWORD> methods;
    for (const sReceivedMessage& message : received)
    {
        methods.push_back(message.mMethod);
    }
    return methods;
}

// ---------------------------------------------------------------- recorders

// Keeps the error texts that the trace functions hand to the event logger,
// each once (without a logger they are printed twice). Traces come from any
// thread, so it is locked; read mErrors directly only when no other thread traces.
class cErrorRecorder : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
    void EventLoggerReportErrorEvent(const char* text) override
    {
        std::function<void()> watch;
        {
            std::lock_guard<std::mutex> guard(mLock);
            mErrors.emplace_back(text);
            if (mWatch && Contains(mErrors.back(), mWatchedPart))
            {
                watch = mWatch;
            }
        }
        // On the reporting thread, with the recorder's lock released: it may hold the reporter there.
        if (watch)
        {
            watch();
        }
    }

    // Runs call for every text that holds part, once it is recorded. Set before the reports start.
    void SetWatch(const std::string& part, std::function<void()> call)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mWatchedPart = part;
        mWatch = std::move(call);
    }

    // The texts so far, each followed by a line end, and forgets them.
    std::string Take()
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::string texts;
        for (const std::string& error : mErrors)
        {
            texts += error;
            texts += '\n';
        }
        mErrors.clear();
        return texts;
    }
    // How many texts hold part.
    int Count(const std::string& part)
    {
        std::lock_guard<std::mutex> guard(mLock);
        int count = 0;
        for (const std::string& error : mErrors)
        {
            count += Contains(error, part) ? 1 : 0;
        }
        return count;
    }
    int Total()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return int(mErrors.size());
    }

    std::vector<std::string> mErrors;

private:
    std::mutex mLock;
    std::string mWatchedPart;
    std::function<void()> mWatch;
};

// Sees every ordinary send, in order, and lets it through. Senders may be on
// other threads, so it is locked; read mSent directly only when none is sending.
class cSendRecorder : public cSyscallSendMessageCallback
{
public:
    bool InterceptMessage(cJVNetMessage& message) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mSent.push_back(Record(message));
        return false;
    }
    std::vector<sReceivedMessage> From(UWORD source)
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<sReceivedMessage> result;
        for (const sReceivedMessage& message : mSent)
        {
            if (message.mSource == source)
            {
                result.push_back(message);
            }
        }
        return result;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mSent.clear();
    }

    std::vector<sReceivedMessage> mSent;

private:
    std::mutex mLock;
};

// ---------------------------------------------------------------- control drivers

// A switch that stands where it was last put, as a touch-screen toggle does;
// counts its reads and keeps what was written to it.
class cFakeSwitchDriver : public cSwitchBaseDriver
{
public:
    using cSwitchBaseDriver::cSwitchBaseDriver;

    UBYTE ReadSwitch() override
    {
        ++mReads;
        return mSwitch;
    }
    void WriteSwitch(UBYTE value) override
    {
        mWrites.push_back(value);
        mSwitch = value;
    }
    void WriteSwitchDelta(SWORD delta) override { mDeltas.push_back(delta); }

    UBYTE mSwitch = 0;
    int mReads = 0;
    std::vector<UBYTE> mWrites;
    std::vector<SWORD> mDeltas;
};

// ---------------------------------------------------------------- fixtures

// An error recorder as the event logger, for each test.
class cErrorRecorderFixture : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mRecorder); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cErrorRecorder mRecorder;
};

// A fresh registry with a recording transport in place of the connection table.
class cRegistryWithTransportFixture : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetNetworkTransport(&mTransport);
    }
    void TearDown() override
    {
        SetNetworkTransport(nullptr);
        SetSyscallSendMessageCallback(nullptr);
        cRegistryFixture::TearDown();
    }

    cRecordingNetworkTransport mTransport;
};

// As above, with a system builder to make links and an error recorder as the
// event logger. Messages are delivered on the test's own thread.
class cRegistryWithBuilderFixture : public cRegistryWithTransportFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithTransportFixture::SetUp();
        gSystemBuilder = new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr);
        cEventLoggerInterface::SetInstance(&mErrors);
    }
    void TearDown() override
    {
        cEventLoggerInterface::SetInstance(nullptr);
        // Whatever the builder sends as it goes reaches no transport.
        SetNetworkTransport(nullptr);
        gSystemBuilder->Unregister();
        delete gSystemBuilder;
        gSystemBuilder = nullptr;
        cRegistryWithTransportFixture::TearDown();
    }

    // Queues a message as it arrives from connectionId (0 for this process) and delivers everything.
    static void Deliver(UWORD connectionId, UWORD source, UWORD destination, UWORD method,
                        const QByteArray& data = QByteArray())
    {
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(connectionId, source, destination, method, data));
        DeliverAll();
    }

    // Subscribes (connectionId, handle) to a publisher's parameter, as the system builder would ask.
    static void Subscribe(const cNetObject& publisher, UWORD connectionId, UWORD handle, UWORD destinationMethod,
                          UWORD sourceMethod, bool sync = false)
    {
        Deliver(connectionId, handle, publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                SubscribePayload(connectionId, handle, destinationMethod, sourceMethod, 0, sync ? 1 : 0));
    }

    static void Tick() { Deliver(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_TICK); }

    // The error texts traced while action runs.
    template <typename tAction>
    std::string CaptureErrors(tAction&& action)
    {
        mErrors.Take();
        action();
        return mErrors.Take();
    }

    cErrorRecorder mErrors;
};
