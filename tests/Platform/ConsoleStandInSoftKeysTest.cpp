// The surface's user soft keys in the console stand-in, tried as a user would
// from a second unit over TCP: a key is given a function by name, its switch
// is pressed, the engine changes and the key's LED takes its colour; a bad
// status is refused and changes nothing.
#include "Common/SoftControls/SoftControlAssignmentHelpersBase.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

class cConsoleStandInSoftKeysTest : public cConsoleStandInHarness
{
};

QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

constexpr const char* kManagerPath = "127.0.0.1/Surface Soft Controls";
constexpr UWORD kSwitchSetting = 0x1030;
constexpr UWORD kLEDSetting = 0x1048;
constexpr UWORD kLEDColour = 0x1018;

// The engine object and parameter of input 1's mute, as the keys' helpers name them.
std::pair<std::string, UWORD> InputOneMute()
{
    const cSoftControlAssignmentHelpersBase helpers(sMixerConfigurationSettings(), sInputConfigurationSettings(), "",
                                                    "", true);
    const sChannelStripKey input1{INPUT_CHANNEL, 0};
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    helpers.GetMuteNetObjectName(name, input1);
    return {std::string("127.0.0.1/") + name, helpers.GetMuteParameter(input1)};
}

TEST_F(cConsoleStandInSoftKeysTest, AKeySetOverTCPMutesInputOneWhenPressedAndLightsItsLED)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote manager = Find(kManagerPath);
    ASSERT_NE(manager.mHandle, kNoHandle);
    const QByteArray initial = Ask(manager, M_ALL_GET_CURRENT_STORE);
    ASSERT_GE(initial.size(), 5);
    EXPECT_EQ(initial.left(5), Bytes({2, 0, 24, 0, 24}));

    const std::pair<std::string, UWORD> mute = InputOneMute();
    const sRemote engineMute = Find(mute.first.c_str());
    ASSERT_NE(engineMute.mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(engineMute, mute.second), Bytes({0}));
    EXPECT_EQ(Subscribe(manager, kLEDColour), Bytes({0}));

    // Key 1 mutes input 1 and its LED shows that mute in red.
    const cChannelBasedSoftSetting setting(nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 0}, RGB_LED_RED);
    Subscribe(manager, kSwitchSetting);
    Send(manager, kSwitchSetting, Packed(setting));
    Send(manager, kLEDSetting, Packed(setting));
    // Applied on a tick, then kept: the status carries it.
    EXPECT_TRUE(WaitUntil([&] {
        const QByteArray status = Ask(manager, M_ALL_GET_CURRENT_STORE);
        // The switch setting of key 1 opens the list; the LED setting of key 1 follows the 24 switch settings.
        return status.mid(5, Packed(setting).size()) == Packed(setting) && status.count(Packed(setting)) == 2;
    })) << mStandIn.Dump();

    const sRemote key = Find("127.0.0.1/Control Surface User 01 Switch");
    const size_t mutes = mRecorder->From(engineMute.mHandle, mute.second).size();
    Send(key, 0x1000, Bytes({1}));
    EXPECT_EQ(Next(engineMute, mute.second, mutes), Bytes({1})) << mStandIn.Dump();
    // The LED colour goes out to the key's LED, which keeps it.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<QByteArray> colours = mRecorder->From(manager.mHandle, kLEDColour);
        return !colours.empty() && colours.back() == Bytes({RGB_LED_RED});
    })) << mStandIn.Dump();
    const sRemote led = Find("127.0.0.1/Control Surface User 01 LED");
    constexpr UWORD kLEDAsked = 0x1101;
    Send(led, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), kLEDAsked, 0x1000, 0, 1));
    EXPECT_EQ(Next(led, kLEDAsked, 0), Bytes({RGB_LED_RED})) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();

    // A restart finds the key as it was left.
    ASSERT_TRUE(StartStandIn());
    const sRemote again = Find(kManagerPath);
    EXPECT_EQ(Ask(again, M_ALL_GET_CURRENT_STORE).count(Packed(setting)), 2) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The stand-in has no surface board: a key held by message stays held, so a Level Up key steps on
// and on until it is let go, as one held on the touch screen does.
TEST_F(cConsoleStandInSoftKeysTest, AKeyHeldByMessageWithoutABoardRepeatsUntilReleased)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote manager = Find(kManagerPath);
    const cSoftControlAssignmentHelpersBase helpers(sMixerConfigurationSettings(), sInputConfigurationSettings(), "",
                                                    "", true);
    const sChannelStripKey input1{INPUT_CHANNEL, 0};
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    helpers.GetGainNetObjectName(name, input1);
    const sRemote fader = Find((std::string("127.0.0.1/") + name).c_str());
    ASSERT_NE(fader.mHandle, kNoHandle);
    const UWORD gain = helpers.GetGainParameter(input1);
    Subscribe(fader, gain);

    const cLevelSoftSetting setting(nSoftKey::LEVEL_UP_FUNCTION, input1, 0, 0xFFFF, RGB_LED_GREEN);
    Send(manager, kSwitchSetting, Packed(setting));
    EXPECT_TRUE(WaitUntil([&] { return Ask(manager, M_ALL_GET_CURRENT_STORE).mid(5, Packed(setting).size()) == Packed(setting); }))
        << mStandIn.Dump();

    const sRemote key = Find("127.0.0.1/Control Surface User 01 Switch");
    EXPECT_EQ(Subscribe(key, 0x1000), Bytes({0}));
    const size_t states = mRecorder->From(key.mHandle, 0x1000).size();
    const size_t steps = mRecorder->From(fader.mHandle, gain).size();
    Send(key, 0x1000, Bytes({1}));
    // The press steps once; only a key still held repeats, from 240 ms on, every tick.
    EXPECT_TRUE(WaitUntil([&] { return mRecorder->From(fader.mHandle, gain).size() >= steps + 4; })) << mStandIn.Dump();
    EXPECT_EQ(mRecorder->From(key.mHandle, 0x1000).size(), states) << "the key was let go without a release";
    Send(key, 0x1000, Bytes({0}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInSoftKeysTest, AStatusOfAnotherVersionOrShortOfItsCountsIsTracedAndChangesNothing)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote manager = Find(kManagerPath);
    const QByteArray before = Ask(manager, M_ALL_GET_CURRENT_STORE);
    const QByteArray recall = Packed(cSceneRecallSoftSetting(4, RGB_LED_GREEN));
    Send(manager, M_ALL_SET_CURRENT_STORE, Bytes({7, 0, 1, 0, 0}) + recall);
    EXPECT_TRUE(WaitUntil([this] { return Contains(mStandIn.Errors(), "Version number mismatch, Version  = 7"); }))
        << mStandIn.Dump();
    // Three switch settings announced, one there.
    Send(manager, M_ALL_SET_CURRENT_STORE, Bytes({2, 0, 3, 0, 0}) + recall);
    EXPECT_TRUE(WaitUntil([this] { return Contains(mStandIn.Errors(), "ends before its 3 switch and 0 LED settings"); }))
        << mStandIn.Dump();
    EXPECT_EQ(Ask(manager, M_ALL_GET_CURRENT_STORE), before);
    // A whole status of one switch setting sets key 1 and leaves the others unused.
    Send(manager, M_ALL_SET_CURRENT_STORE, Bytes({2, 0, 1, 0, 0}) + recall);
    EXPECT_TRUE(WaitUntil([&] { return Ask(manager, M_ALL_GET_CURRENT_STORE).mid(5, recall.size()) == recall; }))
        << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
