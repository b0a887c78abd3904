// The virtual sound-check range mirror on a real registry and message thread: a peer's start and
// end messages, what is passed on, short messages, and inRange read on this thread while the
// message thread writes.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
using tRange = cVirtualSoundCheckRangeNetObject;

// Drives a range object by messages sent through the syscall layer and checks what it stores,
// announces and relays. Send queues a message for the range, Flush lets the message thread deal
// with it, and PassedOn then counts what reached the recording peer. Stored bounds and the peer's
// log can be compared right after Flush, while signals raised by messages also need this thread's
// event loop to run. Start and end are held counting from one, whereas inRange takes a channel
// counting from zero.
class cRangeTest : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        mRange = std::make_unique<tRange>(nullptr);
        mLog = std::make_shared<nSyscallTest::cRecordLog>();
        mPeer = std::make_unique<nSyscallTest::cLockedRecordingObject>("Range Test Peer", mLog);
        // What the range passes on reaches the peer, as it reaches the channel mapper.
        for (UWORD method : {tRange::kStartMethod, tRange::kEndMethod})
        {
            // One link per method, so starts and ends are relayed independently and the peer logs
            // each under its own method number, which PassedOn relies on.
            mRange->AddObjectToInformList(kLocalConnection, mPeer->GetHandle(), method, method, 0, 0, false);
        }
    }
    void DestroyNetObjects() override
    {
        mRange->DestroyDrivers();
        mRange.reset();
        mPeer.reset();
    }

    // A peer's message of a 16-bit value, or of the bytes given.
    void Send(UWORD method, UWORD value) { Send(method, std::vector<UBYTE>{UBYTE(value >> 8), UBYTE(value)}, value); }
    // Two bytes are joined high byte first and appended as one 16-bit value: 128 arrives as {0,
    // 128} and becomes 0 << 8 | 128 = 128. Other lengths go in raw, and an empty vector leaves the
    // message without data, which is how the short messages are made.
    void Send(UWORD method, const std::vector<UBYTE>& bytes, int = 0)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(mRange->GetHandle(), method);
        if (bytes.size() == 2)
        {
            message.AppendDataBufferUWORD(UWORD(bytes[0] << 8 | bytes[1]));
        }
        else if (!bytes.empty())
        {
            message.AppendDataBufferUBYTES(bytes.data(), UWORD(bytes.size()));
        }
        SyscallSendMessage(message);
    }
    // The log is never cleared during a test, so this is a running total and callers compare it
    // with totals of their own.
    int PassedOn(UWORD method) const
    {
        int count = 0;
        for (const nSyscallTest::sRecord& record : mLog->Snapshot())
        {
            count += record.mKind == nSyscallTest::sRecord::MESSAGE && record.mMethod == method ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<tRange> mRange;
    std::shared_ptr<nSyscallTest::cRecordLog> mLog;
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mPeer;
};

TEST_F(cRangeTest, ItStartsAsTheWholeRangeUnderItsOwnName)
{
    EXPECT_STREQ(mRange->GetName(), "Virtual SoundCheck Range");
    EXPECT_EQ(mRange->GetStart(), 1);
    EXPECT_EQ(mRange->GetEnd(), 128);
    // Start 1 and end 128 cover channels 0 to 127, so 128 is the first channel past the end.
    EXPECT_TRUE(mRange->inRange(0));
    EXPECT_TRUE(mRange->inRange(127));
    EXPECT_FALSE(mRange->inRange(128));
    EXPECT_FALSE(mRange->inRange(-1));
    // Without a system builder the links are only traced.
    EXPECT_TRUE(mTraces.HasErrorContaining("No system builder to link Virtual SoundCheck Range"));
}

TEST_F(cRangeTest, APeersStartAndEndAreStoredAnnouncedOnThisThreadAndPassedOn)
{
    QSignalSpy start(mRange.get(), &tRange::startChanged);
    QSignalSpy end(mRange.get(), &tRange::endChanged);
    QSignalSpy range(mRange.get(), &tRange::rangeChanged);
    // One message and the two bounds expected after it. The rows build on each other: each expects
    // the bound it does not send to be as the earlier rows left it, so their order matters.
    struct sRow
    {
        UWORD mMethod;
        UWORD mValue;
        int mStart;
        int mEnd;
        bool mChanges;
    };
    const sRow rows[] = {
        {tRange::kStartMethod, 9, 9, 128, true},
        {tRange::kEndMethod, 16, 9, 16, true},
        // The value held already: nothing changes and nothing is announced, yet it is passed on.
        {tRange::kStartMethod, 9, 9, 16, false},
        {tRange::kEndMethod, 16, 9, 16, false},
        {tRange::kStartMethod, 1, 1, 16, true},
    };
    int starts = 0;
    int ends = 0;
    int passedStarts = 0;
    int passedEnds = 0;
    for (const sRow& row : rows)
    {
        const bool isStart = row.mMethod == tRange::kStartMethod;
        Send(row.mMethod, row.mValue);
        ASSERT_TRUE(Flush());
        (isStart ? passedStarts : passedEnds) += 1;
        // Both totals are checked on every row, so a message relayed under the wrong method would
        // show. The five rows end at 3 starts and 2 ends passed on, but only 2 starts and 1 end
        // announced.
        EXPECT_EQ(PassedOn(tRange::kStartMethod), passedStarts) << row.mValue;
        EXPECT_EQ(PassedOn(tRange::kEndMethod), passedEnds) << row.mValue;
        EXPECT_EQ(mRange->GetStart(), row.mStart);
        EXPECT_EQ(mRange->GetEnd(), row.mEnd);
        if (row.mChanges)
        {
            (isStart ? starts : ends) += 1;
        }
        // The signals come through this thread's event loop.
        ASSERT_TRUE(WaitUntil([&] { return start.count() == starts && end.count() == ends; })) << row.mValue;
        // Each changed bound brings exactly one rangeChanged, whichever bound it was.
        EXPECT_EQ(range.count(), starts + ends);
        if (row.mChanges)
        {
            QSignalSpy& spy = isStart ? start : end;
            EXPECT_EQ(spy.last().at(0).toInt(), int(row.mValue));
        }
    }
    // Start 1 and end 16 are channels 0 to 15.
    EXPECT_TRUE(mRange->inRange(0));
    EXPECT_TRUE(mRange->inRange(15));
    EXPECT_FALSE(mRange->inRange(16));
}

TEST_F(cRangeTest, AMessageWithoutItsTwoBytesIsTracedAndStoresNothing)
{
    QSignalSpy range(mRange.get(), &tRange::rangeChanged);
    // Two lengths for two methods make four messages; the lone byte 5 must not be taken for a
    // value.
    for (const std::vector<UBYTE>& bytes : {std::vector<UBYTE>{}, std::vector<UBYTE>{5}})
    {
        for (UWORD method : {tRange::kStartMethod, tRange::kEndMethod})
        {
            Send(method, bytes);
        }
    }
    ASSERT_TRUE(Flush());
    // Delivers any signal still queued for this thread; without it, a count of zero would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(mRange->GetStart(), 1);
    EXPECT_EQ(mRange->GetEnd(), 128);
    EXPECT_EQ(range.count(), 0);
    EXPECT_EQ(PassedOn(tRange::kStartMethod) + PassedOn(tRange::kEndMethod), 0);
    EXPECT_EQ(mTraces.CountErrors("Virtual SoundCheck Range: method 0x1000 needs 2 bytes, got 0"), 1);
    EXPECT_EQ(mTraces.CountErrors("Virtual SoundCheck Range: method 0x1001 needs 2 bytes, got 1"), 1);
}

TEST_F(cRangeTest, TheGUIsSettersCountFromZeroForTheStartAndAnnounceOnlyChanges)
{
    QSignalSpy start(mRange.get(), &tRange::startChanged);
    QSignalSpy range(mRange.get(), &tRange::rangeChanged);
    mRange->setStart(4);
    mRange->setStart(4);
    mRange->setEnd(4);
    // No event loop runs before this count, so the setters must announce before they return.
    // setStart(4) is announced as 5, the repeat is silent, and setEnd(4) brings the second
    // rangeChanged.
    ASSERT_EQ(start.count(), 1);
    EXPECT_EQ(start.at(0).at(0).toInt(), 5);
    EXPECT_EQ(range.count(), 2);
    // First 4, end 4: the empty range.
    EXPECT_FALSE(mRange->inRange(4));
    // With first 4 and end 4, a channel would have to be at least 4 and below 4; 3 fails the first
    // test and 4 the second.
    EXPECT_FALSE(mRange->inRange(3));
}

// Every range the message thread stores here holds channel 50 and nothing at or past 128: a reader
// asking meanwhile always hears so, from whichever range it reads.
TEST_F(cRangeTest, InRangeReadWhileTheMessageThreadWritesAnswersFromARealRange)
{
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load())
        {
            // Channel 50 is number 51 counted from one, so it is inside as long as the start is at
            // most 51 and the end at least 51.
            if (!mRange->inRange(50) || mRange->inRange(128) || mRange->inRange(-1))
            {
                ++wrong;
            }
            ++reads;
        }
    });
    for (int round = 0; round < 3000; ++round)
    {
        // Even rounds send starts from 1 to 51, odd rounds ends from 52 to 128. Round 50 gives 1 +
        // 50 = 51, the highest start that still holds channel 50, and round 77 gives 51 + 77 =
        // 128, the highest end. Any start paired with any end therefore satisfies the reader.
        Send(round % 2 == 0 ? tRange::kStartMethod : tRange::kEndMethod,
             round % 2 == 0 ? UWORD(1 + round % 51) : UWORD(51 + round % 78));
    }
    // A fixed last pair gives the getters a known result whatever the loop sent last.
    Send(tRange::kStartMethod, 11);
    Send(tRange::kEndMethod, 60);
    ASSERT_TRUE(Flush());
    // Set only after Flush, so the reader keeps asking while the writes go on, and before join,
    // because the reader leaves its loop only on this flag.
    done = true;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    // No wrong answers means something only if the reader asked at least once.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(mRange->GetStart(), 11);
    EXPECT_EQ(mRange->GetEnd(), 60);
}
} // namespace
