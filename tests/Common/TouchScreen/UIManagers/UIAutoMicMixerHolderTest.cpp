// The automatic mic mixer and custom rotary managers as the UI manager holder
// builds them at login beside the in-process engine: the AMM manager's page
// changes reach the engine's automatic mic mixer and tell the holder's channels
// their mixer on the GUI thread, as the engine's assignments coming back do; the holder's
// unload takes both managers and their net objects away.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QSignalSpy>

namespace
{
sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

class cUIAutoMicMixerHolderTest : public cHolderChannelsFixture
{
protected:
    // Until the engine's mixer holds what the condition asks of its shared settings.
    template <typename tCondition> static bool EngineHas(tCondition condition)
    {
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            auto* const engine = dynamic_cast<cAutoMicMixer*>(nVXBoxTest::FindLocal(cAutoMicMixer::kName));
            return engine != nullptr && condition(engine->GetShared());
        });
    }
};

TEST_F(cUIAutoMicMixerHolderTest, AssignmentsGoThroughTheEngineToTheChannels)
{
    cUIAutoMicMixerManager* const manager = mHolder->ammManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(mHolder->property("ammManager").value<QObject*>(), manager);
    EXPECT_EQ(manager->parent(), mHolder);
    Settle();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    cChannel* const input = mChannels->GetChannel(Key(INPUT_CHANNEL, 3));
    ASSERT_NE(input, nullptr);

    // The channel hears of its mixer as soon as the page assigns it; the engine takes the
    // assignment, and a new count makes it send its table back, which tells the channel its mixer
    // again (slot 5 stays on the first of two).
    // Whatever count the engine kept, one mixer first.
    manager->SetNumberOfAMMs(1);
    ASSERT_TRUE(EngineHas([](const auto& shared) { return *shared.mNumberOfAMMs == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return manager->GetNumberOfAMMs() == 1; }));
    QSignalSpy inputs(manager, &cUIAutoMicMixerManager::AMMInputsChanged);
    manager->SetAMMInput(cUIAutoMicMixerManager::AMM_1, 5, Key(INPUT_CHANNEL, 3));
    EXPECT_TRUE(WaitUntil([&] { return input->GetAMMNumber() == 0; })) << input->GetAMMNumber();
    inputs.clear();
    ASSERT_TRUE(EngineHas([](const auto& shared) { return shared.mAMMChannels[5] == 3; }));
    manager->SetNumberOfAMMs(2);
    EXPECT_TRUE(WaitUntil([&] { return inputs.count() >= 1; }));
    EXPECT_EQ(input->GetAMMNumber(), 0);
    EXPECT_EQ(manager->GetAMMNumberFromChannelStrip(Key(INPUT_CHANNEL, 3)), cUIAutoMicMixerManager::AMM_1);
    EXPECT_TRUE(IsSameStripKey(manager->GetChannelStripKeyFromIndex(5), Key(INPUT_CHANNEL, 3)));
    EXPECT_EQ(manager->GetNumberOfAMMs(), 2);
    // Taken out of its slot, the channel is in no mixer.
    manager->SetAMMInput(cUIAutoMicMixerManager::AMM_1, 5, sChannelStripKey());
    EXPECT_TRUE(WaitUntil([&] { return input->GetAMMNumber() == cUIAutoMicMixerManager::NO_AMM; }))
        << input->GetAMMNumber();
    ASSERT_TRUE(EngineHas([](const auto& shared) { return shared.mAMMChannels[5] == nAMM::kEmptySlot; }));

    cUICustomRotaryManager* const rotaries = mHolder->customRotaryManager();
    ASSERT_NE(rotaries, nullptr);
    EXPECT_EQ(rotaries->GetCustomRotariesModel()->rowCount(), 6);

    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(mHolder->ammManager(), nullptr);
    EXPECT_EQ(mHolder->customRotaryManager(), nullptr);
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(nVXBoxTest::FindLocal(cUIAutoMicMixerManager::kName), nullptr);
    EXPECT_EQ(nVXBoxTest::FindLocal(cUICustomRotaryManager::kName), nullptr);
}
// The engine's table or count of before a change the user made here, arriving before the manager's
// next tick sends that change, must not replace it: the tick would send the old value back as the
// user's, and the change would be lost. Delivered here as the syscall thread would, under its lock.
TEST_F(cUIAutoMicMixerHolderTest, AnOlderTableOrCountFromTheEngineLosesNoChangeNotYetSent)
{
    cUIAutoMicMixerManager* const manager = mHolder->ammManager();
    ASSERT_NE(manager, nullptr);
    Settle();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    manager->SetNumberOfAMMs(2);
    ASSERT_TRUE(EngineHas([](const auto& shared) { return *shared.mNumberOfAMMs == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return manager->GetNumberOfAMMs() == 2; }));
    Settle();
    const auto engineEcho = [&](UWORD method, UWORD length) {
        cJVNetMessage message;
        message.SetLength(length);
        message.mConnectionId = kLocalConnection;
        message.mDestination = manager->GetHandle();
        message.mSource = kNoHandle;
        message.mMethod = method;
        return message;
    };
    {
        cSyscallMessagesPollLocker pollLock;
        manager->SetAMMInput(cUIAutoMicMixerManager::AMM_2, 3, Key(INPUT_CHANNEL, 5));
        cJVNetMessage table = engineEcho(cUIAutoMicMixerManager::ASSIGNMENTS, 2 * cUIAutoMicMixerManager::kNumberOfSlots);
        for (int slot = 0; slot < cUIAutoMicMixerManager::kNumberOfSlots; ++slot)
        {
            table.SetDataBufferUWORD(cUIAutoMicMixerManager::kNoInput, 2 * slot);
        }
        manager->EntrypointMessage(table);
    }
    EXPECT_TRUE(IsSameStripKey(manager->GetChannelStripKeyFromAMMChannel(cUIAutoMicMixerManager::AMM_2, 3),
                               Key(INPUT_CHANNEL, 5)));
    EXPECT_TRUE(EngineHas([](const auto& shared) { return shared.mAMMChannels[32 + 3] == 5; }));
    {
        cSyscallMessagesPollLocker pollLock;
        manager->SetNumberOfAMMs(4);
        cJVNetMessage count = engineEcho(cUIAutoMicMixerManager::COUNT, 1);
        count.SetDataBufferUBYTE(2, 0);
        manager->EntrypointMessage(count);
    }
    EXPECT_EQ(manager->GetNumberOfAMMs(), 4);
    EXPECT_TRUE(EngineHas([](const auto& shared) { return *shared.mNumberOfAMMs == 4; }));
    EXPECT_TRUE(WaitUntil([&] { return manager->GetNumberOfAMMs() == 4; }));
}

// A new count and an assignment the same tick sends: the engine answers the count with its table laid
// out anew, before it takes the assignment, and never echoes the assignment to its sender. That
// answer, arriving after the tick, must not undo the assignment here: the engine holds it.
TEST_F(cUIAutoMicMixerHolderTest, TheEnginesAnswerToANewCountLosesNoAssignmentSentWithIt)
{
    cUIAutoMicMixerManager* const manager = mHolder->ammManager();
    ASSERT_NE(manager, nullptr);
    Settle();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    manager->SetNumberOfAMMs(2);
    ASSERT_TRUE(EngineHas([](const auto& shared) { return *shared.mNumberOfAMMs == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return manager->GetNumberOfAMMs() == 2; }));
    const sChannelStripKey key = Key(INPUT_CHANNEL, 3);
    {
        // Under the lock the tick cannot run between the two.
        cSyscallMessagesPollLocker pollLock;
        manager->SetNumberOfAMMs(4);
        manager->SetAMMInput(cUIAutoMicMixerManager::AMM_3, 0, key);
    }
    ASSERT_TRUE(EngineHas([](const auto& shared) { return *shared.mNumberOfAMMs == 4 && shared.mAMMChannels[32] == 3; }));
    // The answer is on its way by now; the assignment stays through it.
    EXPECT_FALSE(WaitUntil(
        [&] {
            return !IsSameStripKey(manager->GetChannelStripKeyFromAMMChannel(cUIAutoMicMixerManager::AMM_3, 0), key);
        },
        1000));
    EXPECT_EQ(manager->GetAMMNumberFromChannelStrip(key), cUIAutoMicMixerManager::AMM_3);

    // An engine table after that is taken again: another's change reaches the page.
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cAutoMicMixer*>(nVXBoxTest::FindLocal(cAutoMicMixer::kName));
        ASSERT_NE(engine, nullptr);
        cJVNetMessage table;
        for (int slot = 0; slot < cUIAutoMicMixerManager::kNumberOfSlots; ++slot)
        {
            table.AppendDataBufferUWORD(slot == 32 ? UWORD(7) : cUIAutoMicMixerManager::kNoInput);
        }
        table.mConnectionId = kLocalConnection;
        table.mSource = kNoHandle;
        table.mDestination = engine->GetHandle();
        table.mMethod = cAutoMicMixer::AMM_CHANNELS;
        engine->EntrypointMessage(table);
    }
    EXPECT_TRUE(WaitUntil([&] {
        return IsSameStripKey(manager->GetChannelStripKeyFromAMMChannel(cUIAutoMicMixerManager::AMM_3, 0),
                              Key(INPUT_CHANNEL, 7));
    }));
}

// An engine count on its way when the tick sent the user's (another peer's, taken by the engine
// before it took the user's) is older than the user's: taken, it would show a count the engine no
// longer has. The tick and the late count are driven here as the syscall thread would, under its lock.
TEST_F(cUIAutoMicMixerHolderTest, AnEngineCountSentBeforeTheEngineTookTheTicksCountIsSkipped)
{
    cUIAutoMicMixerManager* const manager = mHolder->ammManager();
    ASSERT_NE(manager, nullptr);
    Settle();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    manager->SetNumberOfAMMs(2);
    ASSERT_TRUE(EngineHas([](const auto& shared) { return *shared.mNumberOfAMMs == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return manager->GetNumberOfAMMs() == 2; }));
    {
        cSyscallMessagesPollLocker pollLock;
        manager->SetNumberOfAMMs(4);
        manager->ActionTick();
        cJVNetMessage count;
        count.SetLength(1);
        count.mConnectionId = kLocalConnection;
        count.mDestination = manager->GetHandle();
        count.mSource = kNoHandle;
        count.mMethod = cUIAutoMicMixerManager::COUNT;
        count.SetDataBufferUBYTE(1, 0);
        manager->EntrypointMessage(count);
    }
    EXPECT_EQ(manager->GetNumberOfAMMs(), 4);
    ASSERT_TRUE(EngineHas([](const auto& shared) { return *shared.mNumberOfAMMs == 4; }));
    EXPECT_FALSE(WaitUntil([&] { return manager->GetNumberOfAMMs() != 4; }, 1000)) << manager->GetNumberOfAMMs();

    // Once the engine has answered, a peer's count through it is taken.
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cAutoMicMixer*>(nVXBoxTest::FindLocal(cAutoMicMixer::kName));
        ASSERT_NE(engine, nullptr);
        cJVNetMessage count;
        count.SetLength(1);
        count.mConnectionId = kLocalConnection;
        count.mDestination = engine->GetHandle();
        count.mSource = kNoHandle;
        count.mMethod = cAutoMicMixer::NUMBER_OF_AMMS;
        count.SetDataBufferUBYTE(1, 0);
        engine->EntrypointMessage(count);
    }
    EXPECT_TRUE(WaitUntil([&] { return manager->GetNumberOfAMMs() == 1; })) << manager->GetNumberOfAMMs();
}
} // namespace
