#include "JVNet/Core/SyscallSendBatch.h"

#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
constexpr UWORD kRemoteConnection = 7;

class cSyscallSendBatchTest : public cRegistryWithTransportFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithTransportFixture::SetUp();
        mSink = std::make_unique<cRecordingObject>("Batch Sink");
        SetSyscallSendMessageCallback(&mRecorder);
    }
    void TearDown() override
    {
        SetSyscallSendMessageCallback(nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mSink.reset();
        }
        cRegistryWithTransportFixture::TearDown();
    }

    // Message i: its number in the method and, for a long one, a payload past the gathered length.
    cJVNetMessage Numbered(int i, bool longOne = false, UWORD connectionId = kLocalConnection) const
    {
        const int length = longOne ? cSyscallSendBatch::kMaximumGatheredLength + 1 : i % 5;
        return MakeMessage(connectionId, kNoHandle, mSink->GetHandle(), UWORD(0x2000 + i),
                           QByteArray(length, char(i)));
    }
    bool Send(int i, bool longOne = false, UWORD connectionId = kLocalConnection)
    {
        cJVNetMessage message = Numbered(i, longOne, connectionId);
        return SyscallSendMessage(message);
    }
    std::vector<UWORD> ReceivedMethods() const { return Methods(mSink->mReceived); }
    static std::vector<UWORD> Sequence(int count)
    {
        std::vector<UWORD> methods;
        for (int i = 0; i < count; ++i)
        {
            methods.push_back(UWORD(0x2000 + i));
        }
        return methods;
    }

    std::unique_ptr<cRecordingObject> mSink;
    cSendRecorder mRecorder;
};
} // namespace

// A burst larger than one run, with long messages among the short ones: nothing is lost, nothing
// overtakes, and each payload arrives as sent.
TEST_F(cSyscallSendBatchTest, GatheredMessagesArriveWholeAndInTheOrderSent)
{
    const int count = int(3 * cSyscallSendBatch::kMaximumGathered + 17);
    cSyscallSendBatch batch;
    ASSERT_TRUE(batch.Open());
    for (int i = 0; i < count; ++i)
    {
        EXPECT_TRUE(Send(i, i % 97 == 3));
    }
    // The interceptor still sees every send as it is made.
    EXPECT_EQ(size_t(count), mRecorder.mSent.size());
    EXPECT_GT(batch.GetNumberGathered(), 0u);
    EXPECT_TRUE(batch.Close());
    EXPECT_EQ(0u, batch.GetNumberGathered());
    EXPECT_EQ(ULONG(count), gRegistryRouter->GetNumberOfMessagesInBuffer());
    DeliverAll();
    ASSERT_EQ(Sequence(count), ReceivedMethods());
    for (int i = 0; i < count; ++i)
    {
        const cJVNetMessage sent = Numbered(i, i % 97 == 3);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent.GetDataBuffer()), sent.GetLength()),
                  mSink->mReceived[size_t(i)].mData)
            << i;
    }
}

// What a closed batch does, and what never waits in one.
TEST_F(cSyscallSendBatchTest, OnlyShortLocalSendsOfTheOpeningThreadWaitForClose)
{
    cSyscallSendBatch batch;
    ASSERT_TRUE(batch.Open());
    Send(0);
    Send(1, false, kRemoteConnection);
    cJVNetMessage datagram = Numbered(2);
    SyscallSendDatagramMessage(datagram);
    std::thread other([this] { Send(3); });
    other.join();
    // The remote one went to its connection, the other thread's was queued at once.
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(0x2001, mTransport.mSent[0].mMethod);
    EXPECT_EQ(1u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    // A long one takes the gathered ones with it, ahead of itself.
    Send(4, true);
    EXPECT_EQ(0u, batch.GetNumberGathered());
    EXPECT_EQ(4u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    Send(5);
    batch.Close();
    // Closed: sends are queued at once again.
    Send(6);
    EXPECT_EQ(6u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    DeliverAll();
    EXPECT_EQ((std::vector<UWORD>{0x2003, 0x2000, 0x2002, 0x2004, 0x2005, 0x2006}), ReceivedMethods());
}

TEST_F(cSyscallSendBatchTest, ABatchOpenedInsideAnotherJoinsIt)
{
    cSyscallSendBatch outer;
    cSyscallSendBatch inner;
    {
        const cSyscallSendBatch::cScope outerScope(outer);
        Send(0);
        {
            const cSyscallSendBatch::cScope innerScope(inner);
            EXPECT_FALSE(inner.IsOpen());
            Send(1);
        }
        EXPECT_EQ(2u, outer.GetNumberGathered());
        EXPECT_EQ(0u, inner.GetNumberGathered());
        EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
        Send(2);
    }
    EXPECT_FALSE(outer.IsOpen());
    // Once the first is closed, the second may gather.
    EXPECT_TRUE(inner.Open());
    Send(3);
    inner.Close();
    DeliverAll();
    EXPECT_EQ(Sequence(4), ReceivedMethods());
}

TEST_F(cSyscallSendBatchTest, ABatchDestroyedOpenQueuesWhatItGatheredAndLetsGo)
{
    {
        cSyscallSendBatch batch;
        batch.Open();
        Send(0);
        Send(1);
    }
    EXPECT_EQ(nullptr, cSyscallSendBatch::OpenOnThisThread());
    Send(2);
    EXPECT_EQ(3u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    DeliverAll();
    EXPECT_EQ(Sequence(3), ReceivedMethods());
}

// Without a registry the gathered messages go nowhere, and Close says so rather than succeeding.
TEST_F(cSyscallSendBatchTest, CloseReportsMessagesThatFoundNoRegistry)
{
    cSyscallSendBatch batch;
    batch.Open();
    Send(0);
    SetSyscallSendMessageCallback(nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        mSink.reset();
    }
    SetNetworkTransport(nullptr);
    UninitialiseSyscall();
    EXPECT_FALSE(batch.Close());
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    SetNetworkTransport(&mTransport);
    mSink = std::make_unique<cRecordingObject>("Batch Sink");
    // A new opening starts with a clean record.
    batch.Open();
    Send(1);
    EXPECT_TRUE(batch.Close());
}
