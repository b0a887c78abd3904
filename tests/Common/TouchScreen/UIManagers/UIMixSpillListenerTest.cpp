// The mix-spill listener as the UI manager holder builds it at login beside the
// in-process engine: the bank switcher's current mix, spill channel and spill
// state reach the holder's properties on the GUI thread, a spill channel of
// strip type 0 clears the holder's, a repeated spill state signals nothing,
// payloads shorter than their layout are dropped, and the holder's unload
// takes the net object away. Messages arrive as a remote unit's would.
#include "Common/TouchScreen/UIManagers/UIMixSpillListener.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QSignalSpy>

namespace
{
using tListener = cUIMixSpillListener;

class cUIMixSpillListenerTest : public cHolderChannelsFixture
{
protected:
    static bool Send(UWORD method, QByteArray bytes) { return SendFromNowhere(tListener::kName, method, bytes); }
    static QByteArray Bytes(std::initializer_list<int> values)
    {
        QByteArray bytes;
        for (int value : values)
        {
            bytes.append(char(value));
        }
        return bytes;
    }
    cChannel* Channel(eChannelStripType type, int number) const { return mChannels->GetChannel(type, UBYTE(number)); }
};

TEST_F(cUIMixSpillListenerTest, CurrentMixAndSpillChannelReachTheHolder)
{
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_NE(nVXBoxTest::FindLocal(tListener::kName), nullptr);
    }
    cChannel* const main = Channel(MAIN_CHANNEL, 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 4);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(input, nullptr);

    // The bank switcher's current mix carries a third byte, which is not read.
    ASSERT_TRUE(Send(tListener::CURRENT_MIX_PARAMETER, Bytes({MAIN_CHANNEL, 0, 99})));
    ASSERT_TRUE(WaitUntil([&] { return mHolder->property("currentMix").value<QObject*>() == main; }));

    ASSERT_TRUE(Send(tListener::SPILL_CHANNEL_PARAMETER, Bytes({INPUT_CHANNEL, 4})));
    ASSERT_TRUE(WaitUntil([&] { return mHolder->GetCurrentSpill() == input; }));

    // Strip type 0 means no spill channel, whatever the number.
    ASSERT_TRUE(Send(tListener::SPILL_CHANNEL_PARAMETER, Bytes({0, 4})));
    ASSERT_TRUE(WaitUntil([&] { return mHolder->GetCurrentSpill() == nullptr; }));

    // A channel the channel manager lacks gives none.
    ASSERT_TRUE(Send(tListener::CURRENT_MIX_PARAMETER, Bytes({INPUT_CHANNEL, 250, 0})));
    ASSERT_TRUE(WaitUntil([&] { return mHolder->property("currentMix").value<QObject*>() == nullptr; }));
}

TEST_F(cUIMixSpillListenerTest, SpillActiveSignalsOnlyChanges)
{
    QSignalSpy changed(mHolder, &cUIManagerHolder::SpillActiveChanged);
    ASSERT_FALSE(mHolder->IsSpillActive());
    ASSERT_TRUE(Send(tListener::SPILL_ACTIVE_PARAMETER, Bytes({1})));
    ASSERT_TRUE(WaitUntil([&] { return mHolder->IsSpillActive(); }));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    // A repeat, then a change back: one more signal, for the change.
    ASSERT_TRUE(Send(tListener::SPILL_ACTIVE_PARAMETER, Bytes({1})));
    ASSERT_TRUE(Send(tListener::SPILL_ACTIVE_PARAMETER, Bytes({0})));
    ASSERT_TRUE(WaitUntil([&] { return !mHolder->IsSpillActive(); }));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(cUIMixSpillListenerTest, ShortPayloadsAreDropped)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(Send(tListener::CURRENT_MIX_PARAMETER, Bytes({INPUT_CHANNEL, 2, 0})));
    ASSERT_TRUE(Send(tListener::SPILL_CHANNEL_PARAMETER, Bytes({INPUT_CHANNEL, 2})));
    ASSERT_TRUE(WaitUntil([&] { return mHolder->GetCurrentSpill() == input; }));
    QSignalSpy changed(mHolder, &cUIManagerHolder::SpillActiveChanged);

    const struct
    {
        UWORD mMethod;
        QByteArray mBytes;
    } kCases[] = {
        {tListener::CURRENT_MIX_PARAMETER, Bytes({INPUT_CHANNEL})},
        {tListener::CURRENT_MIX_PARAMETER, Bytes({})},
        {tListener::SPILL_CHANNEL_PARAMETER, Bytes({0})},
        {tListener::SPILL_ACTIVE_PARAMETER, Bytes({})},
    };
    for (const auto& entry : kCases)
    {
        ASSERT_TRUE(Send(entry.mMethod, entry.mBytes));
    }
    // Messages keep their order: once this one is in, the short ones before it were handled.
    cChannel* const marker = Channel(INPUT_CHANNEL, 7);
    ASSERT_TRUE(Send(tListener::CURRENT_MIX_PARAMETER, Bytes({INPUT_CHANNEL, 7, 0})));
    ASSERT_TRUE(WaitUntil([&] { return mHolder->property("currentMix").value<QObject*>() == marker; }));
    EXPECT_EQ(mHolder->GetCurrentSpill(), input);
    EXPECT_FALSE(mHolder->IsSpillActive());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(cUIMixSpillListenerTest, UnloadTakesTheNetObject)
{
    mHolder->UnloadAll();
    Settle();
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(nVXBoxTest::FindLocal(tListener::kName), nullptr);
}
} // namespace
