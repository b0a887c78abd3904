#pragma once

// Shared by the message-system and engine tests: a fresh registry per test,
// and a net object that records what it is sent.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStandardPaths>

#include <map>
#include <string>
#include <vector>

// A received message as a test wants to compare it.
struct sReceivedMessage
{
    UWORD mConnectionId;
    UWORD mDestination;
    UWORD mSource;
    UWORD mMethod;
    QByteArray mData;
};

class cRecordingObject : public cNetObject
{
public:
    cRecordingObject(const char* name, UWORD numberOfParameters = 0, bool tickScan = false, bool tockScan = false)
        : cNetObject(name, numberOfParameters, tickScan, tockScan)
    {
    }
    ~cRecordingObject() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        mReceived.push_back(sReceivedMessage{
            message.mConnectionId, message.mDestination, message.mSource, message.mMethod,
            QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength())});
        if (mPassToBase)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void ActionTick() override { ++mTicks; }
    void ActionTock() override { ++mTocks; }

    // Sends a message from this object through the ordinary send.
    void Send(UWORD connectionId, UWORD destination, UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = destination;
        message.mSource = GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }

    std::vector<sReceivedMessage> mReceived;
    int mTicks = 0;
    int mTocks = 0;
    // When set, base methods (subscriptions, deletion notices) are handled as well as recorded.
    bool mPassToBase = true;
};

// A fresh registry for each test; messages are delivered on the test's own
// thread by DeliverAll(), so ordering can be checked without a syscall thread.
class cRegistryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
    }
    void TearDown() override { UninitialiseSyscall(); }

    static void DeliverAll() { gRegistryRouter->SyscallPoll(); }
};

// Stands in for the network connection table: records what the message core
// hands to other units and answers host look-ups from mConnections (0xFFFF for
// an unknown host). Install with SetNetworkTransport and reset it to null in
// TearDown. Not locked: for tests that deliver on their own thread.
class cRecordingNetworkTransport : public cNetworkTransport
{
public:
    void SendNetworkMessage(const cJVNetMessage& message) override { mSent.push_back(Record(message)); }
    void SendNetworkDatagramMessage(const cJVNetMessage& message) override
    {
        mDatagrams.push_back(Record(message));
    }
    UWORD NetworkFindConnection(const char* hostName) override
    {
        mFoundHosts.push_back(hostName != nullptr ? hostName : "");
        const auto it = mConnections.find(mFoundHosts.back());
        return it != mConnections.end() ? it->second : UWORD(0xFFFF);
    }

    static sReceivedMessage Record(const cJVNetMessage& message)
    {
        return sReceivedMessage{message.mConnectionId, message.mDestination, message.mSource, message.mMethod,
                                QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                           message.GetLength())};
    }

    std::map<std::string, UWORD> mConnections;
    std::vector<sReceivedMessage> mSent;
    std::vector<sReceivedMessage> mDatagrams;
    std::vector<std::string> mFoundHosts;
};

// What the trace functions write to standard output while action runs.
template <typename tAction>
std::string CaptureJVNetTraces(tAction&& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}
