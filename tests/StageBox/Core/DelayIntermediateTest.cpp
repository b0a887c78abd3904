// A channel's delay intermediate in the running engine: two lengths written
// one right after the other, before the delay's answer to the first is back,
// leave the intermediate, the delay and a subscriber on the second.
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/Delay.h"
#include "StageBox/Core/DelayIntermediate.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kLength = cDelayIntermediate::kLengthParameter;
constexpr UWORD kBypass = cDelayIntermediate::kBypassParameter;

class cDelayIntermediateTest : public cOfflineEngineFixture
{
protected:
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mWriter.reset();
            mWatcher.reset();
        }
        cOfflineEngineFixture::TearDown();
    }

    // Under the message-poll lock: the value of a parameter a watcher was told last, or -1.
    int LastTold(UWORD method) const
    {
        int value = -1;
        for (const sReceivedMessage& message : mWatcher->mReceived)
        {
            if (message.mMethod == method && message.mData.size() >= 1)
            {
                value = message.mData.size() >= 2 ? int(UBYTE(message.mData[0])) << 8 | int(UBYTE(message.mData[1]))
                                                  : int(UBYTE(message.mData[0]));
            }
        }
        return value;
    }

    std::unique_ptr<cRecordingObject> mWriter;
    std::unique_ptr<cRecordingObject> mWatcher;
};

TEST_F(cDelayIntermediateTest, ASecondWriteBeforeTheFirstsAnswerIsWhereEveryoneEnds)
{
    ASSERT_TRUE(StartEngine());
    const struct
    {
        const char* mIntermediate;
        UWORD mMethod;
        QByteArray mFirst;
        QByteArray mSecond;
        int mExpected;
    } cases[] = {
        {"Delay, Input Channel 05 - Intermediate", kLength, Word(1200), Word(3400), 3400},
        {"Delay, Mix Channel 02 - Intermediate", kLength, Word(700), Word(9100), 9100},
        {"Delay, Input Channel 06 - Intermediate", kBypass, Bytes({1}), Bytes({0}), 0},
        {"Delay, Mix Channel 03 - Intermediate", kBypass, Bytes({1}), Bytes({0}), 0},
    };
    int round = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mIntermediate) + (c.mMethod == kLength ? " length" : " bypass"));
        cDelayIntermediate* intermediate = nullptr;
        cDelay* delay = nullptr;
        {
            cSyscallMessagesPollLocker pollLock;
            intermediate = dynamic_cast<cDelayIntermediate*>(nVXBoxTest::FindLocal(c.mIntermediate));
            ASSERT_NE(intermediate, nullptr);
            delay = dynamic_cast<cDelay*>(nVXBoxTest::FindLocal(intermediate->GetObjectName()));
            ASSERT_NE(delay, nullptr) << intermediate->GetObjectName();
            const std::string suffix = std::to_string(++round);
            mWriter = MakeRecorder(("Delay Writer " + suffix).c_str());
            mWatcher = MakeRecorder(("Delay Watcher " + suffix).c_str());
            mWatcher->Send(kLocalConnection, intermediate->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                           SubscribePayload(kLocalConnection, mWatcher->GetHandle(), c.mMethod, c.mMethod));
        }
        // Both go out together: the second reaches the intermediate before the delay answers the first.
        {
            cSyscallMessagesPollLocker pollLock;
            mWriter->Send(kLocalConnection, intermediate->GetHandle(), c.mMethod, c.mFirst);
            mWriter->Send(kLocalConnection, intermediate->GetHandle(), c.mMethod, c.mSecond);
        }
        const auto intermediateValue = [&] {
            return c.mMethod == kLength ? int(intermediate->GetLength()) : int(intermediate->IsBypassed());
        };
        const auto delayValue = [&] {
            return c.mMethod == kLength ? int(delay->GetLength()) : int(delay->IsBypassed());
        };
        EXPECT_TRUE(WaitUnderLock([&] {
            return intermediateValue() == c.mExpected && delayValue() == c.mExpected &&
                   LastTold(c.mMethod) == c.mExpected;
        }, std::chrono::seconds(5)));
        // Told each once, in order: no answer of the delay brings the first back after the second.
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(DataOf(Parameters(*mWatcher), c.mMethod), (std::vector<QByteArray>{c.mFirst, c.mSecond}));
        mWriter.reset();
        mWatcher.reset();
    }
}
} // namespace
