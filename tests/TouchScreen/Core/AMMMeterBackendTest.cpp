// The strip LCD's automatic-mic-mixer back end: its five drivers linked by name to a probe standing
// for "TouchScreen Auto Mic Mixer Manager" on a real registry and system builder follow the
// manager's parameters of the channel shown, only for inputs, and move with a rebinding; its AMM
// number comes from the holder's real manager beside the in-process engine.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "TouchScreen/Core/AMMMeterBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>

namespace
{
sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

// The five parameters of one input, in the order of the drivers.
struct sParameters
{
    UWORD mOn, mMute, mChair, mSolo, mGain;
};

sParameters ParametersOf(int input)
{
    return {UWORD(cAMMMeterBackend::kOnParameter + input), UWORD(cAMMMeterBackend::kMuteParameter + input),
            UWORD(cAMMMeterBackend::kChairParameter + input), UWORD(cAMMMeterBackend::kSoloParameter + input),
            UWORD(cAMMMeterBackend::kGainParameter + input)};
}

class cAMMMeterProbeTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        cEventLoggerInterface::SetInstance(&mLog);
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cRecordingObject>(cUIAutoMicMixerManager::kName, 0x300);
        // It answers subscriptions as any net object does.
        mManager->mPassToBase = true;
        sInputConfigurationSettings inputs;
        mChannels = std::make_unique<cChannelManager>(nullptr, sMixerConfigurationSettings(), inputs, nullptr);
    }
    void TearDown() override
    {
        if (mBackend != nullptr)
        {
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        Settle();
        {
            cSyscallMessagesPollLocker pollLock;
            mChannels->DestroyDrivers();
            mChannels.reset();
            mManager.reset();
        }
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }
    // Delivers until the builder has made every link, and lets the GUI thread take the values.
    static void Settle()
    {
        for (int round = 0; round < 400; ++round)
        {
            DeliverAll();
            QCoreApplication::processEvents();
            if (round > 4 && !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0)
            {
                DeliverAll();
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    // The manager changes one parameter and tells its subscribers.
    void Inform(UWORD parameter, std::initializer_list<UBYTE> bytes)
    {
        cJVNetMessage message;
        for (UBYTE byte : bytes)
        {
            message.AppendDataBufferUBYTE(byte);
        }
        message.mMethod = parameter;
        message.mConnectionId = kLocalConnection;
        message.mSource = mManager->GetHandle();
        {
            cSyscallMessagesPollLocker pollLock;
            mManager->InformOtherObjects(message);
        }
        Settle();
    }
    int Subscribers(const sParameters& p) const
    {
        return mManager->GetNumberOfInformListItems(p.mOn) + mManager->GetNumberOfInformListItems(p.mMute) +
               mManager->GetNumberOfInformListItems(p.mChair) + mManager->GetNumberOfInformListItems(p.mSolo) +
               mManager->GetNumberOfInformListItems(p.mGain);
    }
    cChannel* Input(int n) const { return mChannels->GetChannel(INPUT_CHANNEL, UBYTE(n)); }

    cRecordingEventLogger mLog;
    std::unique_ptr<cRecordingObject> mManager;
    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cAMMMeterBackend> mBackend;
};

TEST_F(cAMMMeterProbeTest, TheDriversMirrorTheManagersParametersOfTheInputShown)
{
    ASSERT_NE(Input(5), nullptr);
    mBackend = std::make_unique<cAMMMeterBackend>("Channel LCD 3 ", Input(5), nullptr);
    EXPECT_EQ(mBackend->GetOnDriver()->netObjectName(), QStringLiteral("Channel LCD 3 AMMMeter On"));
    EXPECT_EQ(mBackend->GetMuteDriver()->netObjectName(), QStringLiteral("Channel LCD 3 AMMMeterMute"));
    EXPECT_EQ(mBackend->GetChairDriver()->netObjectName(), QStringLiteral("Channel LCD 3 AMMMeter Chair"));
    EXPECT_EQ(mBackend->GetSoloDriver()->netObjectName(), QStringLiteral("Channel LCD 3 AMMMeter Solo"));
    EXPECT_EQ(mBackend->GetMeterDriver()->netObjectName(), QStringLiteral("Channel LCD 3 AMMMeter Gain"));
    EXPECT_EQ(mBackend->GetMeterDriver()->GetMinimumValue(), 0x5800);
    EXPECT_EQ(mBackend->GetMeterDriver()->GetMaximumValue(), 0x8A00);
    Settle();
    const sParameters p = ParametersOf(5);
    EXPECT_EQ(Subscribers(p), 5);

    Inform(p.mOn, {1});
    Inform(p.mMute, {1});
    Inform(p.mChair, {1});
    Inform(p.mSolo, {1});
    Inform(p.mGain, {0x71, 0x00});
    EXPECT_TRUE(mBackend->GetOnDriver()->GetValue());
    EXPECT_TRUE(mBackend->GetMuteDriver()->GetValue());
    EXPECT_TRUE(mBackend->GetChairDriver()->GetValue());
    EXPECT_TRUE(mBackend->GetSoloDriver()->GetValue());
    EXPECT_EQ(mBackend->GetMeterDriver()->GetNetworkValue(), 0x7100);
    // Another input's parameters are not this strip's.
    Inform(ParametersOf(6).mMute, {0});
    EXPECT_TRUE(mBackend->GetMuteDriver()->GetValue());
    // One way: the page's own change does not reach the manager.
    mBackend->GetSoloDriver()->setValue(false);
    Settle();
    for (const sReceivedMessage& message : mManager->mReceived)
    {
        EXPECT_NE(message.mMethod, p.mSolo);
    }
}

TEST_F(cAMMMeterProbeTest, ARebindingMovesTheLinksAndAMixOrTheSameChannelMakesNone)
{
    mBackend = std::make_unique<cAMMMeterBackend>("Channel LCD 4 ", Input(2), nullptr);
    Settle();
    ASSERT_EQ(Subscribers(ParametersOf(2)), 5);
    EXPECT_EQ(mBackend->GetAMMNumber(), int(cUIAutoMicMixerManager::NO_AMM)) << "no manager: in none";

    QSignalSpy channels(mBackend.get(), &cAMMMeterBackend::channelChanged);
    QSignalSpy numbers(mBackend.get(), &cAMMMeterBackend::ammNumberChanged);
    mBackend->SetChannel(Input(2));
    Settle();
    EXPECT_EQ(channels.count(), 0);
    EXPECT_EQ(Subscribers(ParametersOf(2)), 5) << "neither removed nor made twice";

    mBackend->SetChannel(Input(7));
    Settle();
    EXPECT_EQ(Subscribers(ParametersOf(2)), 0);
    EXPECT_EQ(Subscribers(ParametersOf(7)), 5);
    EXPECT_EQ(channels.count(), 1);
    EXPECT_EQ(numbers.count(), 0) << "still in no mixer";

    // A mix shows no AMM and is linked to nothing.
    cChannel* mix = nullptr;
    for (int row = 0; row < mChannels->allChannels()->count() && mix == nullptr; ++row)
    {
        cChannel* const channel = mChannels->allChannels()->at(row);
        mix = channel->GetChannelType() == cChannel::MIX_CHANNEL ? channel : nullptr;
    }
    ASSERT_NE(mix, nullptr);
    mBackend->SetChannel(mix);
    Settle();
    EXPECT_EQ(Subscribers(ParametersOf(7)), 0);
    EXPECT_EQ(Subscribers(ParametersOf(mix->GetChannelNumber())), 0);
    EXPECT_EQ(mBackend->GetAMMNumber(), -1);
    ASSERT_EQ(numbers.count(), 1);
    EXPECT_EQ(numbers.at(0).at(0).toInt(), -1);

    // Without a channel as well; a back end made on a mix links nothing from the start.
    mBackend->SetChannel(nullptr);
    EXPECT_EQ(mBackend->GetAMMNumber(), -1);
    cAMMMeterBackend onMix("Channel LCD 5 ", mix, nullptr);
    Settle();
    EXPECT_EQ(onMix.GetAMMNumber(), -1);
    EXPECT_EQ(Subscribers(ParametersOf(mix->GetChannelNumber())), 0);
    onMix.DestroyDrivers();

    // The drivers' net objects go with DestroyDrivers; a second call is harmless.
    mBackend->DestroyDrivers();
    mBackend->DestroyDrivers();
    EXPECT_EQ(mBackend->GetOnDriver()->GetObjectName(), nullptr);
    EXPECT_EQ(mBackend->GetMeterDriver()->GetObjectName(), nullptr);
}

class cAMMMeterHolderTest : public cHolderChannelsFixture
{
protected:
    // Two markers through the syscall thread, each awaited: the first comes after every message sent
    // before it, the second after what handling those sent in turn.
    static void DrainSyscall()
    {
        std::unique_ptr<cRecordingObject> watcher;
        {
            cSyscallMessagesPollLocker pollLock;
            watcher = std::make_unique<cRecordingObject>("AMM Test Marker Watcher");
        }
        for (size_t round = 1; round <= 2; ++round)
        {
            cJVNetMessage marker;
            marker.mConnectionId = kLocalConnection;
            marker.mDestination = watcher->GetHandle();
            marker.mSource = kNoHandle;
            marker.mMethod = 0x100;
            SyscallSendMessage(marker);
            EXPECT_TRUE(WaitUntil([&] {
                cSyscallMessagesPollLocker pollLock;
                return watcher->mReceived.size() >= round;
            }));
        }
        cSyscallMessagesPollLocker pollLock;
        watcher.reset();
    }
};

TEST_F(cAMMMeterHolderTest, TheAMMNumberFollowsTheHoldersManager)
{
    cUIAutoMicMixerManager* const manager = mHolder->ammManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    cChannel* const input = mChannels->GetChannel(Key(INPUT_CHANNEL, 3));
    ASSERT_NE(input, nullptr);
    cAMMMeterBackend backend("Channel LCD 1 ", input, nullptr);
    EXPECT_EQ(backend.GetAMMNumber(), int(cUIAutoMicMixerManager::NO_AMM));

    QSignalSpy numbers(&backend, &cAMMMeterBackend::ammNumberChanged);
    manager->SetNumberOfAMMs(1);
    ASSERT_TRUE(WaitUntil([&] { return manager->GetNumberOfAMMs() == 1; }));
    manager->SetAMMInput(cUIAutoMicMixerManager::AMM_1, 5, Key(INPUT_CHANNEL, 3));
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cAutoMicMixer*>(nVXBoxTest::FindLocal(cAutoMicMixer::kName));
        return engine != nullptr && engine->GetShared().mAMMChannels[5] == 3;
    }));
    manager->SetNumberOfAMMs(2);
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cAutoMicMixer*>(nVXBoxTest::FindLocal(cAutoMicMixer::kName));
        return engine != nullptr && *engine->GetShared().mNumberOfAMMs == 2;
    }));
    // The engine's echoes of the earlier steps may still be on their way and flick the number; once
    // they are in, the number is the engine's.
    DrainSyscall();
    Settle();
    EXPECT_EQ(backend.GetAMMNumber(), 0);
    ASSERT_GE(numbers.count(), 1);
    EXPECT_EQ(numbers.last().at(0).toInt(), 0);
    // Told again with nothing changed: nothing announced.
    const int told = numbers.count();
    backend.UpdateAMMNumber();
    EXPECT_EQ(numbers.count(), told) << numbers.last().at(0).toInt() << " after " << numbers.at(told - 1).at(0).toInt();
    backend.DestroyDrivers();
}
} // namespace
