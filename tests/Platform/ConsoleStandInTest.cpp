// The console stand-in as a real process on 127.0.0.1: this process is a
// second unit that finds its identification objects over TCP, asks them as
// the discovery objects do and subscribes to their parameters.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/ApplicationSurfaceInterface.h"
#include "Common/EventRecord.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/SurfaceDiscoveryObject.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "Surface/Core/LibraryFileManager.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kEnginePath = "127.0.0.1/VX Box Identification";
constexpr const char* kSurfacePath = "127.0.0.1/Surface Identification";

QByteArray Field(const std::string& text, int size)
{
    QByteArray field(size, '\0');
    for (int index = 0; index < size && index < int(text.size()); ++index)
    {
        field[index] = text[size_t(index)];
    }
    return field;
}

QByteArray Text(const std::string& text)
{
    return QByteArray(text.c_str(), int(text.size()) + 1);
}

class cConsoleStandInTest : public cConsoleStandInHarness
{
};

const QByteArray kDefaultMixerConfiguration = Bytes({0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 1, 1, 1, 0xFF});

TEST_F(cConsoleStandInTest, AnswersForItsEngineAndSurfaceOverTCP)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote engine = Find(kEnginePath);
    const sRemote surface = Find(kSurfacePath);
    ASSERT_NE(engine.mHandle, kNoHandle);
    ASSERT_NE(surface.mHandle, kNoHandle);
    EXPECT_EQ(engine.mConnectionId, surface.mConnectionId);

    const QByteArray networkDefaults = Field("192.168.1.80", 16) + Field("255.255.255.0", 16) +
                                       Field("192.168.1.254", 16);
    ExpectReplies(engine, {
                              {0x100, Text("Trelon V1.30 - Rev. 80199")},
                              {0x101, Bytes({0})},
                              {0x102, QByteArray("V1.30 - Rev. 80199")},
                              {0x103, Field("Trelon Editor", 16)},
                              {0x105, Bytes({0}) + networkDefaults},
                              {0x107, QByteArray(48, '\0')},
                              {0x108, Field("No Device", 13)},
                              {0x113, Bytes({0, 0, 0, 0})},
                              {0x114, Bytes({0})},
                              {0x115, Bytes({0})},
                          });
    ExpectReplies(surface, {
                               {0x100, Text("Trelon V1.30 - Rev. 80199")},
                               {0x101, Bytes({0})},
                               {0x102, QByteArray("V1.30 - Rev. 80199")},
                               {0x103, Field("Trelon Editor", 16)},
                               {0x105, Bytes({0}) + QByteArray(networkDefaults).replace('\0', ' ')},
                               {0x108, Field("No Device", 13)},
                               {0x109, Field("No Device", 13)},
                               {0x10A, Field("No Device", 13)},
                               {0x10B, Bytes({0})},
                               {0x10C, Bytes({0, 0})},
                               {0x10D, Bytes({0, 0})},
                           });

    // What the discovery objects link to: the engine's configurations and its audio core, the
    // surface's state (connected to its stage box) and stage box; this unit is its one connection.
    EXPECT_EQ(Subscribe(engine, 0x1002), kDefaultMixerConfiguration);
    EXPECT_EQ(Subscribe(engine, 0x1003), QByteArray(48, '\0') + char(0xFF));
    EXPECT_EQ(Subscribe(engine, 0x1004), Bytes({1}));
    // The count follows the connections on the next tick.
    const QByteArray connections = Subscribe(engine, 0x1001);
    EXPECT_EQ(connections == Bytes({1}) ? connections : Next(engine, 0x1001, 1), Bytes({1}));
    EXPECT_EQ(Subscribe(surface, 0x1002), Bytes({3, 0}));
    EXPECT_EQ(Subscribe(surface, 0x1003), Bytes({0, 0}) + Field("127.0.0.1", 34));
    EXPECT_EQ(Subscribe(surface, 0x1005), Bytes({0}));

    // The engine's names and colours are there with their defaults.
    EXPECT_TRUE(Subscribe(Find("127.0.0.1/Input Channel Name Colour Manager"), 0x1000).startsWith(Text("1")));
    EXPECT_TRUE(Subscribe(Find("127.0.0.1/Monitor Channel Name Colour Manager"), 0x1000).startsWith(Text("Wedge")));

    // The end of its input ends it in order.
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsEngineObjectsAreReachedByNameAndAnswerWithTheirStatus)
{
    ASSERT_TRUE(StartStandIn());
    // Some of every kind the engine box builds; mono names end in a blank, over the wire too.
    const char* const kEngineObjects[] = {
        "Input Mixer",
        "Input to Matrix Proxy",
        "Mix Mixer",
        "Monitor Mixer",
        "Monitor Manager",
        "Main PAFL Gains",
        "Follow Pan Settings",
        "Signal Generator Manager",
        "Source Select Controller 20",
        "Send Source Select, Mono Group 01 ",
        "Send Source Select, Unused 56 ",
        "Parametric EQ, Mono Aux Channel 10 ",
        "Mix Delay, Main Channel 01 Right",
        "Gate, Input Channel 96",
        "Insert 2, Input Channel 01",
        "Virtual Sound Check Input Channel 48 - Intermediate",
        "Compressor, Mix Channel 21 - Intermediate",
        "Parametric EQ, FX Return 16 - Intermediate",
        "Talkback Highpass Filter - Intermediate",
        "External Talk To PAFL Digital Attenuator 02",
        "Talkback Digital Attenuator",
        "DCA Channel Name Colour Manager",
        "StageBox Scene Manager",
        "Stagebox Kessrin Status Manager",
        "MIDI Manager",
        "MIDI MMC Mediator",
        "Metering Repeater",
        "RTA Control Manager",
        "Zero dB Mic-Pre",
        "Role Scene Safe Manager 5",
        "Playback Manager",
        "Channel Mapper",
        "Channel Selector Manager",
        "StageBox Analogue Input, Number 01",
        "StageBox Analogue Input, Number 12",
        "StageBox Digital Input",
    };
    for (const char* name : kEngineObjects)
    {
        const std::string path = std::string("127.0.0.1/") + name;
        EXPECT_NE(Find(path.c_str()).mHandle, kNoHandle) << path;
    }
    // Asked for their present settings, as a scene store asks, they answer with their status.
    struct sStatusCase
    {
        const char* mPath;
        int mLength;
    };
    const sStatusCase kStatuses[] = {
        {"127.0.0.1/Main PAFL Gains", 53},
        {"127.0.0.1/Source Select Controller 01", 288},
        {"127.0.0.1/Monitor Channel Name Colour Manager", 1 + 2 * 9 + 2},
        {"127.0.0.1/StageBox Analogue Input, Number 12", 5},
        {"127.0.0.1/StageBox Digital Input", 2},
    };
    for (const sStatusCase& status : kStatuses)
    {
        const QByteArray reply = Ask(Find(status.mPath), M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(reply.size(), status.mLength) << status.mPath;
        EXPECT_EQ(reply.left(1), Bytes({1})) << status.mPath;
    }
    EXPECT_TRUE(Ask(Find("127.0.0.1/Monitor Channel Name Colour Manager"), M_ALL_GET_CURRENT_STORE)
                    .contains(QByteArray("IEM")));
    EXPECT_TRUE(Ask(Find("127.0.0.1/Send Source Select, Mono Aux 01 "), M_ALL_GET_CURRENT_STORE).startsWith(Bytes({1})));
    // The analyser's engine and surface controls, with their own status versions.
    const QByteArray rta = Ask(Find("127.0.0.1/RTA Control Manager"), M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(rta.toHex(' '), QByteArray("00 00 00 08 00 01 00 00 20 80 04 80 08 af 00"));
    const QByteArray surfaceRTA = Ask(Find("127.0.0.1/Surface RTA Control"), M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(surfaceRTA.size(), 23);
    EXPECT_EQ(surfaceRTA.left(1), Bytes({2}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// The engine box's services answer by name over TCP: the clock settings with their statuses and values,
// the lock indicator, the power supplies, and the embedded scene recall with the setting it is given.
TEST_F(cConsoleStandInTest, ItsBoxServicesAnswerByName)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* name : {"Date Time Manager", "Embedded Scene Recall", "Audio Clock Source", "PLL Locked Source",
                             "Word Clock Out", "StageBox Word Clock BNC controller", "AES Configurator",
                             "Pendrix PSU Status"})
    {
        const std::string path = std::string("127.0.0.1/") + name;
        EXPECT_NE(Find(path.c_str()).mHandle, kNoHandle) << path;
    }
    EXPECT_EQ(Ask(Find("127.0.0.1/Audio Clock Source"), M_ALL_GET_CURRENT_STORE), Bytes({1, 0}));
    EXPECT_EQ(Ask(Find("127.0.0.1/Word Clock Out"), M_ALL_GET_CURRENT_STORE), Bytes({1, 3}));
    EXPECT_EQ(Ask(Find("127.0.0.1/StageBox Word Clock BNC controller"), M_ALL_GET_CURRENT_STORE), Bytes({1, 1}));
    EXPECT_EQ(Ask(Find("127.0.0.1/AES Configurator"), M_ALL_GET_CURRENT_STORE), Bytes({2, 2, 0}));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/PLL Locked Source"), 0x1000), Bytes({1}));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Pendrix PSU Status"), 0x1001), Bytes({0}));

    const sRemote recall = Find("127.0.0.1/Embedded Scene Recall");
    Send(recall, 0x100, Bytes({0, 7, 1, 0}) + QByteArray("Monitors") + Bytes({0}));
    EXPECT_EQ(Ask(recall, M_ALL_GET_CURRENT_STORE), Bytes({1, 0, 7, 1, 0}) + QByteArray("Monitors") + Bytes({0}));
    EXPECT_EQ(Subscribe(recall, 0x1000), Bytes({0})) << "a setting starts no recall";
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The processing blocks and the objects they share answer by name with their status, and what a control
// sets through an intermediate or directly is there again after a restart.
TEST_F(cConsoleStandInTest, ItsProcessingBlocksAnswerByNameAndKeepTheirSettingsAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    struct sStatusCase
    {
        const char* mPath;
        int mLength;
        int mVersion;
    };
    const sStatusCase kStatuses[] = {
        {"127.0.0.1/Parametric EQ, Input Channel 03", 2 + 29 * 4, 3},
        {"127.0.0.1/Lowpass Filter Input Channel 96", 2 + 29, 3},
        {"127.0.0.1/Parametric EQ, FX Channel 01", 2 + 29 * 4, 3},
        {"127.0.0.1/Parametric EQ, FX Channel 16", 2 + 29 * 4, 3},
        {"127.0.0.1/Parametric EQ, Mono Group Channel 01 ", 2 + 29 * 4, 3},
        {"127.0.0.1/Talkback Highpass Filter", 2 + 29, 3},
        {"127.0.0.1/Compressor, Input Channel 03", 119, 6},
        {"127.0.0.1/Compressor, Mono Group Channel 01 ", 119, 6},
        {"127.0.0.1/SCF Gate, Input Channel 03", 5 + 29 * 2, 3},
        {"127.0.0.1/Highpass Filter Input Channel 03", 45, 2},
        {"127.0.0.1/Processing Ordering Select, Input Channel 03", 2, 1},
        {"127.0.0.1/Input Type PEQ Attributes", 2, 1},
        {"127.0.0.1/Mix Type PEQ Attributes", 2, 1},
        {"127.0.0.1/FX Channel type PEQ Attributes", 2, 1},
        {"127.0.0.1/Preamp Model Input Channel 03", 18, 2},
        {"127.0.0.1/Stereo Image Input Channel 03", 4, 1},
        {"127.0.0.1/Insert 1, Input Channel 03", 3, 2},
    };
    for (const sStatusCase& status : kStatuses)
    {
        const QByteArray reply = Ask(Find(status.mPath), M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(reply.size(), status.mLength) << status.mPath;
        EXPECT_EQ(reply.left(1), Bytes({status.mVersion})) << status.mPath;
    }
    for (const char* path : {"127.0.0.1/PreAmp Option Manager", "127.0.0.1/Talkback Highpass Filter - Intermediate",
                             "127.0.0.1/Highpass Filter Input Channel 03 - Intermediate",
                             "127.0.0.1/Parametric EQ, FX Return 16 - Intermediate",
                             "127.0.0.1/Preamp Model Input Channel 03 - Intermediate",
                             "127.0.0.1/Insert 1, Input Channel 03 - Intermediate",
                             "127.0.0.1/Insert, Mix Channel 01 - Intermediate"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }

    // Band 1's gain through the EQ's intermediate, the filter's frequency through its own, the rest direct.
    Send(Find("127.0.0.1/Parametric EQ, Input Channel 03 - Intermediate"), 0x1002 + 4 + 1, Word(0x8000 + 5 * 256));
    Send(Find("127.0.0.1/Highpass Filter Input Channel 03 - Intermediate"), 0x1001, Word(30000));
    Send(Find("127.0.0.1/Processing Ordering Select, Input Channel 03"), 0x1000, Bytes({0}));
    Send(Find("127.0.0.1/Input Type PEQ Attributes"), 0x1000, Bytes({1}));
    Send(Find("127.0.0.1/PreAmp Option Manager"), 0x1000 + 7, Bytes({1}));
    const sRemote preamp = Find("127.0.0.1/StageBox Analogue Input, Number 07");
    Send(preamp, 0x1001, Word(0x8000 + 40 * 256));
    Send(preamp, 0x1003, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return Ask(preamp, M_ALL_GET_CURRENT_STORE) == Bytes({1, 40, 0, 0, 1}); }));
    Send(Find("127.0.0.1/Preamp Model Input Channel 03 - Intermediate"), 0x1000, Bytes({2}));
    const sRemote preampModel = Find("127.0.0.1/Preamp Model Input Channel 03");
    EXPECT_TRUE(WaitUntil([&] { return Ask(preampModel, M_ALL_GET_CURRENT_STORE).mid(1, 1) == Bytes({2}); }));
    const sRemote eq = Find("127.0.0.1/Parametric EQ, Input Channel 03");
    EXPECT_TRUE(WaitUntil([&] { return Ask(eq, M_ALL_GET_CURRENT_STORE).mid(1 + 29 + 20, 2) == Word(5 * 256); }));
    const QByteArray eqStatus = Ask(eq, M_ALL_GET_CURRENT_STORE);
    const sRemote filter = Find("127.0.0.1/Highpass Filter Input Channel 03");
    EXPECT_TRUE(WaitUntil([&] { return Ask(filter, M_ALL_GET_CURRENT_STORE).mid(41, 2) == Word(30000); }));
    const QByteArray filterStatus = Ask(filter, M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(Subscribe(Find("127.0.0.1/PreAmp Option Manager"), 0x1000 + 7), Bytes({1}));

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/Parametric EQ, Input Channel 03"), M_ALL_GET_CURRENT_STORE), eqStatus);
    EXPECT_EQ(Ask(Find("127.0.0.1/Highpass Filter Input Channel 03"), M_ALL_GET_CURRENT_STORE), filterStatus);
    EXPECT_EQ(Ask(Find("127.0.0.1/Processing Ordering Select, Input Channel 03"), M_ALL_GET_CURRENT_STORE),
              Bytes({1, 0}));
    EXPECT_EQ(Ask(Find("127.0.0.1/Input Type PEQ Attributes"), M_ALL_GET_CURRENT_STORE), Bytes({1, 1}));
    EXPECT_EQ(Ask(Find("127.0.0.1/Preamp Model Input Channel 03"), M_ALL_GET_CURRENT_STORE).mid(1, 1), Bytes({2}));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/PreAmp Option Manager"), 0x1000 + 7), Bytes({1}));
    EXPECT_EQ(Ask(Find("127.0.0.1/StageBox Analogue Input, Number 07"), M_ALL_GET_CURRENT_STORE),
              Bytes({1, 40, 0, 0, 1}));
    // The input EQs learnt the full range from their attributes once linked again.
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Parametric EQ, Input Channel 03"), 0x1003 + 7 * 4 + 0),
              Word(10699) + Word(56622) + Bytes({0}));
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// The mix-control objects answer by name with their status, a delay set through its intermediate reaches its
// delay, the scene names answer a link at once, and what was set is there again after a restart.
TEST_F(cConsoleStandInTest, ItsMixControlObjectsAnswerByNameAndKeepTheirSettingsAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    struct sStatusCase
    {
        const char* mPath;
        int mLength;
        int mVersion;
    };
    const sStatusCase kStatuses[] = {
        {"127.0.0.1/Delay Settings", 9, 1},
        {"127.0.0.1/Global Direct Outputs", 6, 2},
        {"127.0.0.1/Delay, Input Channel 05", 4, 1},
        {"127.0.0.1/Mix Delay, Main Channel 01 Right", 4, 1},
        {"127.0.0.1/Digital Attenuator Input Channel 03", 7, 1},
        {"127.0.0.1/Talkback Digital Attenuator", 7, 1},
        {"127.0.0.1/Direct Output, Input Channel 03", 3, 1},
    };
    for (const sStatusCase& status : kStatuses)
    {
        const QByteArray reply = Ask(Find(status.mPath), M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(reply.size(), status.mLength) << status.mPath;
        EXPECT_EQ(reply.left(1), Bytes({status.mVersion})) << status.mPath;
    }
    const sRemote sceneNames = Find("127.0.0.1/Custom Controller Scene Names");
    ASSERT_NE(sceneNames.mHandle, kNoHandle);
    // No scene is stored: scene 12's name is empty, a lone NUL.
    EXPECT_EQ(Subscribe(sceneNames, 0x1001 + 12), Bytes({0}));

    Send(Find("127.0.0.1/Delay, Input Channel 05 - Intermediate"), 0x1000, Word(480));
    const sRemote delay = Find("127.0.0.1/Delay, Input Channel 05");
    EXPECT_TRUE(WaitUntil([&] { return Ask(delay, M_ALL_GET_CURRENT_STORE) == Bytes({1}) + Word(480) + Bytes({0}); }))
        << mStandIn.Dump();
    const sRemote settings = Find("127.0.0.1/Delay Settings");
    Send(settings, 0x1006, Word(0xA000));
    EXPECT_TRUE(WaitUntil([&] { return Ask(settings, M_ALL_GET_CURRENT_STORE).mid(7, 2) == Word(0xA000); }));
    const sRemote global = Find("127.0.0.1/Global Direct Outputs");
    Send(global, 0x1000, Bytes({7}));
    EXPECT_TRUE(WaitUntil([&] { return Ask(global, M_ALL_GET_CURRENT_STORE) == Bytes({2, 7, 0, 0, 0, 0}); }));
    EXPECT_TRUE(WaitUntil([&] { return Subscribe(Find("127.0.0.1/Direct Output, Input Channel 96"), 0x1000) == Bytes({7}); }));
    const sRemote attenuator = Find("127.0.0.1/Digital Attenuator Input Channel 03");
    Send(attenuator, 0x1000, Word(0x8000 - 6 * 256));
    EXPECT_TRUE(WaitUntil([&] { return Ask(attenuator, M_ALL_GET_CURRENT_STORE).mid(1, 2) == Word(UWORD(-6 * 256)); }));
    // The follow-pan list takes a list sent over TCP and tells it to a new subscriber.
    const sRemote followPan = Find("127.0.0.1/Follow Pan Settings");
    const QByteArray followed = Bytes({5, 0, 1, 0, 7, 0, 1, 1});
    Send(followPan, 0x1000, followed);
    // Sent after the list on the same connection, so answered with it.
    EXPECT_EQ(Subscribe(followPan, 0x1000), followed) << mStandIn.Dump();

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/Delay, Input Channel 05"), M_ALL_GET_CURRENT_STORE), Bytes({1}) + Word(480) + Bytes({0}));
    EXPECT_EQ(Ask(Find("127.0.0.1/Delay Settings"), M_ALL_GET_CURRENT_STORE).mid(7, 2), Word(0xA000));
    EXPECT_EQ(Ask(Find("127.0.0.1/Global Direct Outputs"), M_ALL_GET_CURRENT_STORE), Bytes({2, 7, 0, 0, 0, 0}));
    EXPECT_EQ(Ask(Find("127.0.0.1/Digital Attenuator Input Channel 03"), M_ALL_GET_CURRENT_STORE).mid(1, 2),
              Word(UWORD(-6 * 256)));
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// A control on another unit reaches a block through its intermediate, for an input as for a mono or stereo mix.
TEST_F(cConsoleStandInTest, ItsIntermediatesPassAValueSentOverTCPOnToTheirUnit)
{
    ASSERT_TRUE(StartStandIn());
    struct sRelayCase
    {
        const char* mIntermediate;
        UWORD mMethod;
        QByteArray mValue;
        std::vector<const char*> mUnits;
        int mStatusOffset;
        QByteArray mStatus;
    };
    // Band 1's gain of an EQ, band 10's fader of a graphic EQ; a stereo mix's right unit follows its left one.
    const sRelayCase kCases[] = {
        {"127.0.0.1/Parametric EQ, Input Channel 05 - Intermediate", 0x1002 + 4 + 1, Word(0x8000 + 6 * 256),
         {"127.0.0.1/Parametric EQ, Input Channel 05"}, 1 + 29 + 20, Word(6 * 256)},
        {"127.0.0.1/Parametric EQ, Mix Channel 01 - Intermediate", 0x1002 + 4 + 1, Word(0x8000 + 6 * 256),
         {"127.0.0.1/Parametric EQ, Mono Group Channel 01 "}, 1 + 29 + 20, Word(6 * 256)},
        {"127.0.0.1/Parametric EQ, Mix Channel 21 - Intermediate", 0x1002 + 4 + 1, Word(0x8000 + 6 * 256),
         {"127.0.0.1/Parametric EQ, Main Channel 01 Left", "127.0.0.1/Parametric EQ, Main Channel 01 Right"},
         1 + 29 + 20, Word(6 * 256)},
        {"127.0.0.1/Graphic EQ, Mix Channel 01 - Intermediate", 0x1022 + 10, Word(0x8000 + 12 * 256),
         {"127.0.0.1/Graphic EQ, Mono Group Channel 01 "}, 1 + 22 * 10, Word(0x8000 + 12 * 256)},
        {"127.0.0.1/Graphic EQ, Mix Channel 21 - Intermediate", 0x1022 + 10, Word(0x8000 + 12 * 256),
         {"127.0.0.1/Graphic EQ, Main Channel 01 Left", "127.0.0.1/Graphic EQ, Main Channel 01 Right"},
         1 + 22 * 10, Word(0x8000 + 12 * 256)},
    };
    for (const sRelayCase& relay : kCases)
    {
        std::vector<sRemote> units;
        for (const char* path : relay.mUnits)
        {
            units.push_back(Find(path));
        }
        const auto status = [&](const sRemote& unit) {
            return Ask(unit, M_ALL_GET_CURRENT_STORE).mid(relay.mStatusOffset, relay.mStatus.size());
        };
        for (size_t index = 0; index < units.size(); ++index)
        {
            ASSERT_NE(status(units[index]), relay.mStatus) << relay.mUnits[index];
        }
        Send(Find(relay.mIntermediate), relay.mMethod, relay.mValue);
        for (size_t index = 0; index < units.size(); ++index)
        {
            EXPECT_TRUE(WaitUntil([&] { return status(units[index]) == relay.mStatus; }))
                << relay.mIntermediate << " to " << relay.mUnits[index] << "\n"
                << mStandIn.Dump();
        }
    }

    // A whole EQ sent to a stereo mix's intermediate: the left unit hears the changed band 3 gain, the right
    // unit the whole of it.
    const sRemote left = Find("127.0.0.1/Parametric EQ, Main Channel 01 Left");
    QByteArray full = Subscribe(left, 0x1001);
    ASSERT_EQ(full.size(), 1 + 29 * 4);
    full.replace(1 + 29 * 3, 2, Word(0x8000 + 7 * 256));
    Send(Find("127.0.0.1/Parametric EQ, Mix Channel 21 - Intermediate"), 0x1001, full);
    for (const char* path :
         {"127.0.0.1/Parametric EQ, Main Channel 01 Left", "127.0.0.1/Parametric EQ, Main Channel 01 Right"})
    {
        const sRemote unit = Find(path);
        EXPECT_TRUE(WaitUntil(
            [&] { return Ask(unit, M_ALL_GET_CURRENT_STORE).mid(1 + 29 * 3 + 20, 2) == Word(7 * 256); }))
            << path << "\n"
            << mStandIn.Dump();
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// The gang object answers by name, carries a ganged EQ change to the other member and keeps its gangs across a
// restart; the DCA object answers by name with its PAFL indication.
TEST_F(cConsoleStandInTest, ItsGangsLinkTheirMembersAndAreKeptAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote ganging = Find("127.0.0.1/Channel Ganging");
    const QByteArray empty = Ask(ganging, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(empty.size(), 481);
    EXPECT_EQ(empty.left(1), Bytes({1}));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/DCA Levels and Mutes"), 0x1092), Bytes({0}));

    // Inputs 3 and 4 with their EQs ganged.
    QByteArray gang = Bytes({1, 2, 3});
    gang.append(QByteArray(14, char(255)));
    gang.append(Bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    Send(ganging, 0x1000 + 5, gang);
    EXPECT_TRUE(WaitUntil([&] { return Ask(ganging, M_ALL_GET_CURRENT_STORE).mid(1 + 30 * 5, 30) == gang; }));
    Send(Find("127.0.0.1/Parametric EQ, Input Channel 03 - Intermediate"), 0x1002 + 4 + 1, Word(0x8000 + 5 * 256));
    const sRemote member = Find("127.0.0.1/Parametric EQ, Input Channel 04");
    EXPECT_TRUE(
        WaitUntil([&] { return Ask(member, M_ALL_GET_CURRENT_STORE).mid(1 + 29 + 20, 2) == Word(5 * 256); }));
    const QByteArray gangs = Ask(ganging, M_ALL_GET_CURRENT_STORE);

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/Channel Ganging"), M_ALL_GET_CURRENT_STORE), gangs);
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
}

// The DCA object answers by name with its 97-byte status, applies a level sent over TCP, keeps it across a
// restart; the gain tracking manager switches a stereo-widened range when asked over TCP.
TEST_F(cConsoleStandInTest, ItsDCAObjectAndGainTrackingManagerAnswerByName)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote dca = Find("127.0.0.1/DCA Levels and Mutes");
    const QByteArray fresh = Ask(dca, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(fresh.size(), 97);
    EXPECT_EQ(fresh.left(1), Bytes({1}));
    EXPECT_EQ(fresh.mid(1 + 4 * 17, 4), Bytes({0, 1, 0, 0})) << "mute group 2 is held at 0 dB";
    EXPECT_EQ(Subscribe(dca, 0x1000 + 3), Word(0x8000));

    Send(dca, 0x1000 + 3, Word(0x8000 - 6 * 256));
    Send(dca, 0x1000 + 24 + 3, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return Ask(dca, M_ALL_GET_CURRENT_STORE).mid(1 + 4 * 3, 4) == Bytes({1, 0, 0xFA, 0}); }));
    const QByteArray changed = Ask(dca, M_ALL_GET_CURRENT_STORE);

    // Inputs are mono unless configured: a range of two switches those two, in order.
    const sRemote tracking = Find("127.0.0.1/Global Gain Tracking Manager");
    for (UWORD parameter : {UWORD(0x1001 + 4), UWORD(0x1001 + 5)})
    {
        Send(tracking, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
    }
    EXPECT_TRUE(WaitUntil([&] {
        Send(tracking, 0x1000, Bytes({1, 4, 5, 1}));
        return !mRecorder->From(tracking.mHandle, 0x1001 + 5).empty();
    }));
    EXPECT_EQ(Next(tracking, 0x1001 + 4, 0), Bytes({1}));

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/DCA Levels and Mutes"), M_ALL_GET_CURRENT_STORE), changed);
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
}

// A gate answers by name with its status, and its intermediate relays a control's values to it and the gate's
// clamped answer back.
TEST_F(cConsoleStandInTest, ItsGatesAndTheirIntermediatesAnswerByName)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote gate = Find("127.0.0.1/Gate, Input Channel 07");
    const sRemote intermediate = Find("127.0.0.1/Gate, Input Channel 07 - Intermediate");
    EXPECT_NE(Find("127.0.0.1/Gate, Input Channel 08 - Intermediate").mHandle, kNoHandle);
    const QByteArray status = Ask(gate, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(status.size(), 19);
    EXPECT_EQ(status.left(4), Bytes({3, 0}) + Word(UWORD(-9216)));
    EXPECT_EQ(Subscribe(intermediate, 0x1001), Word(0x8000 - 9216));

    Send(intermediate, 0x1009, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return Ask(gate, M_ALL_GET_CURRENT_STORE).mid(18, 1) == Bytes({1}); }));

    // As a source expander its threshold stops at +12 dB, and the control setting +20 dB hears so.
    QByteArray source = status;
    source[1] = char(3);
    Send(gate, M_ALL_SET_CURRENT_STORE, source);
    EXPECT_TRUE(WaitUntil([&] { return Ask(gate, M_ALL_GET_CURRENT_STORE).mid(1, 1) == Bytes({3}); }));
    Subscribe(intermediate, 0x1002);
    const size_t before = mRecorder->From(intermediate.mHandle, 0x1002).size();
    Send(intermediate, 0x1002, Word(0x8000 + 5120));
    EXPECT_EQ(Next(intermediate, 0x1002, before), Word(0x8000 + 3072));
    EXPECT_TRUE(WaitUntil([&] { return Ask(gate, M_ALL_GET_CURRENT_STORE).mid(4, 2) == Word(3072); }));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// A unit asks the manager for a selector, selects an input through it and sets the input's
// filter, all over TCP.
TEST_F(cConsoleStandInTest, ItsChannelSelectorManagerHandsOutASelectorThatReachesTheSelectedChannel)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote manager = Find("127.0.0.1/Channel Selector Manager");
    const QByteArray slot = Subscribe(manager, 0x1000);
    ASSERT_EQ(slot.size(), 1);
    ASSERT_LT(int(UBYTE(slot.at(0))), 8);
    char name[64];
    snprintf(name, sizeof(name), "127.0.0.1/Control Surface Channel Selector %02d", int(UBYTE(slot.at(0))) + 1);
    const sRemote selector = Find(name);
    const sRemote filter = Find("127.0.0.1/Highpass Filter Input Channel 03 - Intermediate");
    const QByteArray frequency = Subscribe(filter, 0x1001);

    Send(selector, 0x10DA, Bytes({1, 0, 2}));
    EXPECT_EQ(Subscribe(selector, 0x10DA), Bytes({1, 0, 2}));
    // The selector mirrors the filter's frequency and answers it for the selected input.
    EXPECT_EQ(Subscribe(selector, 0x1003), frequency);
    const size_t before = mRecorder->From(filter.mHandle, 0x1001).size();
    Send(selector, 0x1003, Word(30000));
    EXPECT_EQ(Next(filter, 0x1001, before), Word(30000));
    // Another selector is there for the next unit.
    EXPECT_NE(Find("127.0.0.1/Control Surface Channel Selector 02").mHandle, kNoHandle);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Giving up")) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsGraphicEQsAnswerByNameComputeOnTheirTicksAndKeepTheirSettingsAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* path : {"127.0.0.1/Graphic EQ, Mono Group Channel 01 ", "127.0.0.1/Graphic EQ, Mono Group Channel 08 "})
    {
        const QByteArray status = Ask(Find(path), M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(status.size(), 1089) << path;
        EXPECT_EQ(status.left(1), Bytes({2})) << path;
    }
    EXPECT_NE(Find("127.0.0.1/Graphic EQ, Mix Channel 08 - Intermediate").mHandle, kNoHandle);

    // Band 10's fader: the unit computes it on one of its ticks.
    const sRemote unit = Find("127.0.0.1/Graphic EQ, Mono Group Channel 01 ");
    const QByteArray flat = Ask(unit, M_ALL_GET_CURRENT_STORE).mid(1 + 22 * 10 + 2, 20);
    Send(unit, 0x1026 + 10, Word(0x8000 + 12 * 256));
    EXPECT_TRUE(WaitUntil([&] { return Ask(unit, M_ALL_GET_CURRENT_STORE).mid(1 + 22 * 10, 2) == Word(0x8000 + 12 * 256); })) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return Ask(unit, M_ALL_GET_CURRENT_STORE).mid(1 + 22 * 10 + 2, 20) != flat; }));
    const QByteArray status = Ask(unit, M_ALL_GET_CURRENT_STORE);

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/Graphic EQ, Mono Group Channel 01 "), M_ALL_GET_CURRENT_STORE), status);
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsDynamicsUnitsAnswerByNameAndKeepAValueSentOverTCPAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    EXPECT_NE(Find("127.0.0.1/Dynamics Manager").mHandle, kNoHandle);
    EXPECT_NE(Find("127.0.0.1/Dynamics Unit 01").mHandle, kNoHandle);
    const sRemote unit = Find("127.0.0.1/Dynamics Unit 32");
    const QByteArray status = Ask(unit, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(status.size(), 140);
    EXPECT_EQ(status.left(2), Bytes({1, 0}));
    // Band 3's make-up gain, point 12, to +2 dB.
    Send(unit, 0x1007 + 12, Word(0x8000 + 20));
    EXPECT_TRUE(WaitUntil([&] { return Ask(unit, M_ALL_GET_CURRENT_STORE).mid(20 + 24, 2) == Word(0x8000 + 20); }))
        << mStandIn.Dump();
    // A trim beyond its range comes back held to it.
    Subscribe(unit, 0x1007);
    const size_t before = mRecorder->From(unit.mHandle, 0x1007).size();
    Send(unit, 0x1007, Word(0xFFFF));
    EXPECT_EQ(Next(unit, 0x1007, before), Word(32888));
    const QByteArray changed = Ask(unit, M_ALL_GET_CURRENT_STORE);

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/Dynamics Unit 32"), M_ALL_GET_CURRENT_STORE), changed);
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsSceneSafesRolesAndUsersAnswerByNameAndKeepTheirSettingsAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    EXPECT_NE(Find("127.0.0.1/Role Scene Safe Manager 5").mHandle, kNoHandle);
    const sRemote roles = Find("127.0.0.1/Role Manager");
    const QByteArray status = Ask(roles, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(status.size(), 66);
    EXPECT_EQ(status.left(6), Bytes({1, 0, 0, 0x01, 0xF3, 0}));
    Send(roles, 0x1001, Word(4) + Word(40) + QByteArray("Band", 5));
    EXPECT_TRUE(WaitUntil([&] { return Ask(roles, M_ALL_GET_CURRENT_STORE).mid(6, 9) == Word(4) + Word(40) + QByteArray("Band", 5); }))
        << mStandIn.Dump();

    const sRemote safes = Find("127.0.0.1/Scene safe manager");
    // Input 3's all-safes switch.
    EXPECT_EQ(Subscribe(safes, 0x1000 + 8 + 3), Bytes({0}));
    const size_t before = mRecorder->From(safes.mHandle, 0x1000 + 8 + 3).size();
    Send(safes, 0x1000 + 8 + 3, Bytes({1}));
    EXPECT_EQ(Next(safes, 0x1000 + 8 + 3, before), Bytes({1}));

    const QByteArray admin = Subscribe(Find("127.0.0.1/User Profile Manager"), 0x1000);
    EXPECT_EQ(admin.left(7), QByteArray("\x01" "Admin", 6) + Bytes({0}));
    // Written by the stand-in's file worker.
    EXPECT_TRUE(WaitUntil([this] { return QFile::exists(DataFolder() + "/UserProfiles/User 010.prof"); }));

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/Role Manager"), M_ALL_GET_CURRENT_STORE).mid(6, 9),
              Word(4) + Word(40) + QByteArray("Band", 5));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Scene safe manager"), 0x1000 + 8 + 3), Bytes({1}));
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, PlacesItsEngineStorageInTheDataFolder)
{
    ASSERT_TRUE(StartStandIn());
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    QFile storage(mFolder.filePath("Data/SRAM/Audio Core SRAM"));
    ASSERT_TRUE(storage.exists());
    EXPECT_EQ(storage.size(), 0x200000);
}

// ---------------------------------------------------------------- its event log

// The events of a message from the event log server, from offset on; count of them, or all there are.
std::vector<sTraceEvent> EventsIn(const QByteArray& data, UWORD offset, int count = -1)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    std::vector<sTraceEvent> events;
    while (offset < data.size() && (count < 0 || int(events.size()) < count))
    {
        sTraceEvent event;
        offset = event.UnpackJVNetMessage(message, offset);
        if (offset == 0)
        {
            ADD_FAILURE() << "an event passes the end of its message";
            break;
        }
        events.push_back(event);
    }
    return events;
}

const sTraceEvent* FindEvent(const std::vector<sTraceEvent>& events, const std::string& part)
{
    for (const sTraceEvent& event : events)
    {
        if (Contains(event.mText, part))
        {
            return &event;
        }
    }
    return nullptr;
}

ULONG ULongAt(const QByteArray& data, int offset)
{
    ULONG value = 0;
    for (int index = 0; index < 4; ++index)
    {
        value = value << 8 | UBYTE(data[offset + index]);
    }
    return value;
}

class cConsoleStandInEventLogTest : public cConsoleStandInTest
{
protected:
    static constexpr UWORD kNewEvent = 0x1000;
    static constexpr UWORD kPriorEvents = 0x1001;
    static constexpr UWORD kCopyLogs = 0x1006;
    static constexpr UWORD kLogsCopied = 0x1007;
    static constexpr UWORD kArchiveLogs = 0x1008;
    static constexpr UWORD kArchivePart = 0x1009;
    static constexpr UWORD kArchiveFailed = 0x100A;

    void SubscribeTo(const sRemote& server, UWORD parameter, bool currentValue = false)
    {
        Send(server, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, currentValue));
    }

    // The prior events, asked for as a client links: its parameter with the current value.
    std::vector<sTraceEvent> PriorEvents(const sRemote& server)
    {
        SubscribeTo(server, kPriorEvents, true);
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                const std::vector<QByteArray> parts = mRecorder->From(server.mHandle, kPriorEvents);
                return !parts.empty() && parts.back().startsWith(char(1));
            }))
            << mStandIn.Dump();
        std::vector<sTraceEvent> events;
        const std::vector<QByteArray> parts = mRecorder->From(server.mHandle, kPriorEvents);
        for (size_t index = 0; index < parts.size(); ++index)
        {
            const QByteArray& part = parts[index];
            EXPECT_EQ(part.at(0) == 1, index + 1 == parts.size()) << "only the last part says so";
            const int count = UBYTE(part[1]) << 8 | UBYTE(part[2]);
            const std::vector<sTraceEvent> inPart = EventsIn(part, 3, count);
            EXPECT_EQ(int(inPart.size()), count);
            events.insert(events.end(), inPart.begin(), inPart.end());
        }
        return events;
    }

    // The new event that holds part, once the server has told it.
    sTraceEvent NewEventContaining(const sRemote& server, const std::string& part)
    {
        sTraceEvent found;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                for (const QByteArray& data : mRecorder->From(server.mHandle, kNewEvent))
                {
                    const std::vector<sTraceEvent> events = EventsIn(data, 0);
                    EXPECT_EQ(events.size(), 1u);
                    if (const sTraceEvent* event = FindEvent(events, part))
                    {
                        found = *event;
                        return true;
                    }
                }
                return false;
            }))
            << part << "\n" << mStandIn.Dump();
        return found;
    }

    // The archive's bytes once a part says nothing more is to come; empty on a refusal.
    QByteArray Archive(const sRemote& server)
    {
        QByteArray archive;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                const std::vector<QByteArray> parts = mRecorder->From(server.mHandle, kArchivePart);
                return !mRecorder->From(server.mHandle, kArchiveFailed).empty() ||
                       (!parts.empty() && ULongAt(parts.back(), 0) == 0);
            }))
            << mStandIn.Dump();
        EXPECT_TRUE(mRecorder->From(server.mHandle, kArchiveFailed).empty()) << mStandIn.Dump();
        const std::vector<QByteArray> parts = mRecorder->From(server.mHandle, kArchivePart);
        for (const QByteArray& part : parts)
        {
            archive += part.mid(4);
        }
        // Each part says how much of the whole is still to come.
        int sent = 0;
        for (const QByteArray& part : parts)
        {
            sent += part.size() - 4;
            EXPECT_EQ(ULongAt(part, 0), ULONG(archive.size() - sent));
        }
        return archive;
    }

    QString DataHome() const { return mFolder.filePath("DataHome"); }
};

TEST_F(cConsoleStandInEventLogTest, ItsEventLogServerTellsItsEventsAndSendsItsLogsAsAnArchive)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote server = Find("127.0.0.1/Event Log Server");
    ASSERT_NE(server.mHandle, kNoHandle);
    SubscribeTo(server, kNewEvent);
    SubscribeTo(server, kLogsCopied);

    // A method it does not know: its trace is an error event, told as it happens and on standard error.
    Send(server, 0x0FFF);
    const std::string kUnknown = "Unknown Method: 4095";
    const sTraceEvent told = NewEventContaining(server, kUnknown);
    EXPECT_EQ(told.mLevel, EventLogger::EVENT_LOG_ERROR);
    EXPECT_TRUE(WaitUntil([&] { return Contains(mStandIn.Errors(), "ERROR ERROR: " + kUnknown); })) << mStandIn.Dump();

    // The prior events hold it with the same number.
    const std::vector<sTraceEvent> prior = PriorEvents(server);
    const sTraceEvent* kept = FindEvent(prior, kUnknown);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->mNumber, told.mNumber);

    // Copied, then packed and sent: an archive that GNU tar reads.
    Send(server, kCopyLogs);
    EXPECT_TRUE(Next(server, kLogsCopied, 0).isEmpty());
    Send(server, kArchiveLogs);
    const QByteArray archive = Archive(server);
    const QString archivePath = mFolder.filePath("EventLogs.tar.gz");
    {
        QFile file(archivePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(archive), archive.size());
    }
    QProcess tar;
    tar.start("tar", {"-tzf", archivePath});
    ASSERT_TRUE(tar.waitForFinished(kTimeOutMilliseconds));
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    const QString listing = QString::fromUtf8(tar.readAllStandardOutput());
    EXPECT_TRUE(listing.contains(QRegularExpression("^ExportedEventLogs/Ostrand/OstrandEventLog\\.log$",
                                                    QRegularExpression::MultilineOption)))
        << listing.toStdString();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInEventLogTest, KeepsItsEventsInFilesBelowItsDataHomeAndServesThemAfterARestart)
{
    ASSERT_TRUE(StartStandIn());
    sRemote server = Find("127.0.0.1/Event Log Server");
    ASSERT_NE(server.mHandle, kNoHandle);
    SubscribeTo(server, kNewEvent);
    Send(server, 0x0FFE);
    const std::string kUnknown = "Unknown Method: 4094";
    NewEventContaining(server, kUnknown);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));

    // Written as it ended, in its own data home.
    QStringList logs;
    for (QDirIterator it(DataHome(), {"OstrandEventLog.log"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    {
        logs << it.next();
    }
    ASSERT_EQ(logs.size(), 1) << logs.join(", ").toStdString();
    EXPECT_TRUE(logs[0].startsWith(DataHome() + "/JorvaneGroup/")) << logs[0].toStdString();
    QFile log(logs[0]);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(kUnknown.c_str()));

    // Read back at the next start, with the numbers of events from the files.
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    server = Find("127.0.0.1/Event Log Server");
    const std::vector<sTraceEvent> prior = PriorEvents(server);
    const sTraceEvent* kept = FindEvent(prior, kUnknown);
    ASSERT_NE(kept, nullptr) << mStandIn.Dump();
    EXPECT_LT(SLONG(kept->mNumber), 0);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, KeepsItsEngineConfigurationAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    sRemote engine = Find(kEnginePath);
    ASSERT_NE(engine.mHandle, kNoHandle);
    ASSERT_EQ(Subscribe(engine, 0x1002), kDefaultMixerConfiguration);

    // Set as the discovery sets it; the sender hears the configuration come back.
    const QByteArray configuration = Bytes({8, 2, 4, 0, 12, 0, 2, 0, 3, 1, 2});
    Send(engine, 0x109, configuration + char(0));
    EXPECT_EQ(Next(engine, 0x1002, 1), configuration + char(0));
    Send(engine, 0x104, Field("FOH", 17));
    EXPECT_EQ(Ask(engine, 0x103), Field("FOH", 16));
    // The name reaches its file through the stand-in's file worker, a moment after the answer.
    const QString unitNamePath = mFolder.filePath("Data/OstrandUnitName.dat");
    EXPECT_TRUE(WaitUntil([&unitNamePath] {
        QFile unitNameFile(unitNamePath);
        return unitNameFile.open(QIODevice::ReadOnly) && unitNameFile.readAll() == QByteArray("FOH");
    }));

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));

    // The configuration was kept; the unit name starts from the default again.
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    engine = Find(kEnginePath);
    ASSERT_NE(engine.mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(engine, 0x1002), configuration + char(0xFF));
    EXPECT_EQ(Ask(engine, 0x103), Field("Trelon Editor", 16));
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, KeepsItsPatchAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    sRemote mapper = Find("127.0.0.1/Channel Mapper");
    ASSERT_NE(mapper.mHandle, kNoHandle);
    // Sixteen local outputs, all unpatched (type 17), then output 2 on I/O module 1 input 41.
    QByteArray outputs;
    for (int output = 0; output < 16; ++output)
    {
        outputs += output == 2 ? Bytes({1, 0, 41}) : Bytes({17, 0, 0});
    }
    ASSERT_EQ(Subscribe(mapper, 0x1068).size(), 48);
    Send(mapper, 0x1068, outputs);
    sRemote preamp = Find("127.0.0.1/StageBox Analogue Input, Number 03");
    ASSERT_NE(preamp.mHandle, kNoHandle);
    Send(preamp, 0x1001, Bytes({0x94, 0x00}));
    EXPECT_EQ(Subscribe(preamp, 0x1001), Bytes({0x94, 0x00}));
    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));

    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    mapper = Find("127.0.0.1/Channel Mapper");
    ASSERT_NE(mapper.mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(mapper, 0x1068), outputs);
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
}

// The patch status, the side-chain selects and the virtual sound check answer over TCP by name, and what a
// control sends their intermediates reaches the mapper and the selects.
TEST_F(cConsoleStandInTest, ItsChannelMapperAndSideChainSelectsAnswerByNameAndFollowTheirIntermediates)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote mapper = Find("127.0.0.1/Channel Mapper");
    const QByteArray status = Ask(mapper, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(status.size(), 5491);
    EXPECT_EQ(status.left(1), Bytes({1}));
    EXPECT_EQ(UBYTE(status[1059]), 128);

    const struct
    {
        const char* mPath;
        QByteArray mStatus;
    } kSelects[] = {
        {"127.0.0.1/Compressor side chain source, Input Channel 03", Bytes({1, 1, 2})},
        {"127.0.0.1/Gate side chain source, Input Channel 96", Bytes({1, 1, 95})},
        {"127.0.0.1/Compressor side chain source, Mono Group Channel 01 ", Bytes({1, 2, 0})},
    };
    for (const auto& select : kSelects)
    {
        EXPECT_EQ(Ask(Find(select.mPath), M_ALL_GET_CURRENT_STORE), select.mStatus) << select.mPath;
    }
    const sRemote compressorSource = Find("127.0.0.1/Compressor side chain source, Input Channel 03");
    Send(Find("127.0.0.1/SC Select Compressor, Input Channel 03 - Intermediate"), 0x1000, Bytes({1, 9}));
    EXPECT_TRUE(WaitUntil([&] { return Ask(compressorSource, M_ALL_GET_CURRENT_STORE) == Bytes({1, 1, 9}); }))
        << mStandIn.Dump();

    // Input 5 taken out of the virtual sound check through its intermediate.
    Send(Find("127.0.0.1/Virtual Sound Check Input Channel 05 - Intermediate"), 0x1000, Bytes({0}));
    EXPECT_TRUE(WaitUntil([&] { return Ask(mapper, M_ALL_GET_CURRENT_STORE).mid(961 + 4, 1) == Bytes({0}); }))
        << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// The stand-in's answer to a find request, or an empty one when none came in time. Finders
// broadcast; here the request goes straight to loopback, which has no broadcast address.
QByteArray AskForUnitName()
{
    QUdpSocket finder;
    if (!finder.bind(QHostAddress(QHostAddress::LocalHost), 0))
    {
        return QByteArray();
    }
    const QByteArray request("Trelon Find");
    QByteArray reply;
    WaitUntil(
        [&]
        {
            // The responder may bind a moment after "READY": ask again until it answers.
            if (!finder.hasPendingDatagrams())
            {
                finder.writeDatagram(request, QHostAddress::LocalHost, 51320);
                finder.waitForReadyRead(100);
            }
            if (!finder.hasPendingDatagrams())
            {
                return false;
            }
            reply.resize(int(finder.pendingDatagramSize()));
            finder.readDatagram(reply.data(), reply.size());
            return true;
        });
    return reply;
}

TEST_F(cConsoleStandInTest, AnswersAFindRequestWithItsUnitName)
{
    ASSERT_TRUE(StartStandIn());
    EXPECT_EQ(AskForUnitName(), QByteArray("Trelon Editor", 14)) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// Started as a service, its input is /dev/null, which ends at once: it keeps answering until a
// termination signal ends it in order.
TEST_F(cConsoleStandInTest, RunsAsAServiceUntilATerminationSignal)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        cStandInProcess service;
        service.AsService();
        ASSERT_TRUE(service.Start(DataFolder(), SettingsFolder())) << signal;
        EXPECT_EQ(AskForUnitName(), QByteArray("Trelon Editor", 14)) << signal << "\n" << service.Dump();
        EXPECT_TRUE(service.IsRunning()) << signal << "\n" << service.Dump();
        EXPECT_TRUE(service.Finish(signal)) << signal << "\n" << service.Dump();
    }
}

// Its input on /dev/null ends at once, but it watches its input only from "READY" on, after every
// link is made, which beside thirty loaded tests can take minutes: the stand-in's own bounds for its
// start and its exit apply, not one short bound over both.
TEST_F(cConsoleStandInTest, EndsAtTheEndOfItsInputWhenAsked)
{
    cStandInProcess standIn;
    standIn.AsService();
    ASSERT_TRUE(standIn.Start(DataFolder(), SettingsFolder(), {"--stdin-ends"})) << standIn.Dump();
    EXPECT_TRUE(standIn.WaitForExit(0)) << standIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsBankSwitcherManagerKeepsThePAFLNumberItIsGiven)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote bankSwitcher = Find("127.0.0.1/Bank Switcher Manager");
    ASSERT_NE(bankSwitcher.mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(bankSwitcher, 0x1012), Bytes({0}));

    // Set as the discovery object sets it over its two-way link; an empty value changes nothing.
    Send(bankSwitcher, 0x1012, Bytes({5}));
    Send(bankSwitcher, 0x1012);
    EXPECT_TRUE(WaitUntil([this] { return Contains(mStandIn.Errors(), "empty PAFL number"); })) << mStandIn.Dump();
    // A new subscriber, here the recorder under another method, gets the number kept.
    constexpr UWORD kSecondMethod = 0x1013;
    Send(bankSwitcher, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), kSecondMethod, 0x1012, 0, 1));
    EXPECT_EQ(Next(bankSwitcher, kSecondMethod, 0), Bytes({5}));
    // The setter is not told its own number back.
    EXPECT_EQ(mRecorder->From(bankSwitcher.mHandle, 0x1012).size(), 1u);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsBankSwitchersAnswerByNameWithTheirLayoutsAndRefuseAForeignStatus)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* path : {"127.0.0.1/Channel Left Bank Switcher Fader", "127.0.0.1/Channel Left Bank Switcher Rotaries",
                             "127.0.0.1/Channel Right Bank Switcher Switches"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    // A new subscriber of a position's mute hears its state: nothing shown there is muted.
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Channel Right Bank Switcher Switches"), 0x1004), Bytes({0}));
    const sRemote left = Find("127.0.0.1/Channel Left Bank Switcher");
    const sRemote right = Find("127.0.0.1/Channel Right Bank Switcher");
    // The left bank starts on the inputs in order, the right on the auxes.
    const QByteArray leftStatus = Ask(left, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(leftStatus.size(), 146);
    EXPECT_EQ(leftStatus.left(4), Bytes({1, 12, 1, 0}));
    EXPECT_EQ(Ask(right, M_ALL_GET_CURRENT_STORE).left(4), Bytes({1, 12, 4, 0}));

    Send(left, 0x1002, Bytes({3}));
    EXPECT_EQ(Subscribe(left, 0x1002), Bytes({3}));
    QByteArray foreign = leftStatus;
    foreign[0] = 2;
    foreign[2] = 12;
    Send(left, M_ALL_SET_CURRENT_STORE, foreign);
    EXPECT_EQ(Ask(left, M_ALL_GET_CURRENT_STORE), leftStatus) << "a foreign version changes nothing";

    // The manager's settings travel as one 45-byte status of version 2.
    const QByteArray managerStatus = Ask(Find("127.0.0.1/Bank Switcher Manager"), M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(managerStatus.size(), 45);
    EXPECT_EQ(int(managerStatus[0]), 2);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsSurfaceObjectsAnswerByNameBesideTheEngine)
{
    ASSERT_TRUE(StartStandIn());
    // The drivers of the full-size surface, made at construction.
    for (const char* path : {"127.0.0.1/Control Surface Motor Fader 01", "127.0.0.1/Control Surface Motor Fader 24",
                             "127.0.0.1/Control Surface Channel Rotary 24", "127.0.0.1/Control Surface Right TFT Rotary",
                             "127.0.0.1/Control Surface Soft Rotary 06", "127.0.0.1/Control Surface Copy Switch",
                             "127.0.0.1/Control Surface Channel 24 Mute Switch", "127.0.0.1/Control Surface User 24 LED",
                             "127.0.0.1/LCD Driver NetObject 23", "127.0.0.1/Chromatic Meter Settings"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    // A fader keeps the position it is sent; the recorder, its setter, hears it under another method.
    const sRemote fader = Find("127.0.0.1/Control Surface Motor Fader 13");
    Send(fader, 0x1000, Word(200));
    Send(fader, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1003, 0x1000, 0, 1));
    EXPECT_EQ(Next(fader, 0x1003, 0), Word(200));
    // The brightness settings start at their defaults; the home key selects the first encoder function.
    EXPECT_EQ(Subscribe(Find("127.0.0.1/LED Brightness"), 0x1000), Word(512));
    const sRemote encoderFunctions = Find("127.0.0.1/Control Surface Encoder Function Switch Manager");
    EXPECT_EQ(Subscribe(encoderFunctions, 0x1000), Bytes({0}));
    EXPECT_NE(Find("127.0.0.1/Home Key Manager").mHandle, kNoHandle);

    // Made once the surface's stage-box discovery object has completed its enquiry on the engine beside it.
    for (const char* path : {"127.0.0.1/Surface User Identification", "127.0.0.1/Surface Switch Manager",
                             "127.0.0.1/Bank Switcher Manager"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    // The surface's port-B socket types follow the engine's.
    const sRemote engineSockets = Find("127.0.0.1/Stagebox Port B Plus Socket Type, 02");
    const sRemote surfaceSockets = Find("127.0.0.1/Surface Port B Plus Socket Type, 02");
    // Subscribed once: a second, equal subscription would get no current value.
    Subscribe(surfaceSockets, 0x1005);
    Send(engineSockets, 0x1005, Bytes({2}));
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<QByteArray> received = mRecorder->From(surfaceSockets.mHandle, 0x1005);
        return !received.empty() && received.back() == Bytes({2});
    })) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The band controls of the surface model and the preamp option copy answer by name; the copy passes on what
// the engine's preamp option manager tells it, and a band control refuses a short gain.
TEST_F(cConsoleStandInTest, ItsBandControlsAndPreAmpOptionDiscoveryAnswerByName)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* path : {"127.0.0.1/GEQ Band 0 Control", "127.0.0.1/GEQ Band 27 Control",
                             "127.0.0.1/PEQ Band Control 0", "127.0.0.1/PEQ Band Control 23",
                             "127.0.0.1/PreAmp Option Discovery"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    const sRemote engine = Find("127.0.0.1/PreAmp Option Manager");
    const sRemote discovery = Find("127.0.0.1/PreAmp Option Discovery");
    Send(discovery, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1005, 0x1005, 0, 0));
    for (const int flag : {1, 0})
    {
        Send(engine, 0x1005, Bytes({flag}));
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<QByteArray> received = mRecorder->From(discovery.mHandle, 0x1005);
            return !received.empty() && received.back() == Bytes({flag});
        })) << mStandIn.Dump();
    }
    Send(Find("127.0.0.1/GEQ Band 3 Control"), 0x1000, Bytes({0x80}));
    EXPECT_TRUE(WaitUntil([this] { return Contains(mStandIn.Errors(), "for \"GEQ Band 3 Control\": 1 bytes"); }))
        << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ItsSurfaceModelFollowsTheEnginesPatchAndCalibratesItsFadersByName)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* path : {"127.0.0.1/Surace Zero dB Input", "127.0.0.1/LCD Driver NetObject 0"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    // A display answers a new reader with what it shows: no band yet.
    EXPECT_EQ(Subscribe(Find("127.0.0.1/LCD Driver NetObject 12"), 0x100F), Bytes({28}));

    // A patch made on the engine reaches the surface's copy, which passes it on.
    const sRemote discovery = Find("127.0.0.1/Channel Mapper Discovery");
    Send(discovery, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000, 0, 0));
    QByteArray inputs;
    for (int input = 0; input < 96; ++input)
    {
        inputs += Bytes({input == 4 ? 0 : 17, 0, input == 4 ? 9 : 0});
    }
    Send(Find("127.0.0.1/Channel Mapper"), 0x1000, inputs);
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<QByteArray> received = mRecorder->From(discovery.mHandle, 0x1000);
        return !received.empty() && received.back().mid(12, 3) == Bytes({0, 0, 9});
    })) << mStandIn.Dump();

    // The calibration pages' commands reach the surface's two fader drivers and are answered.
    const sRemote calibration = Find("127.0.0.1/Fader Calibration Manager");
    for (UWORD parameter : {UWORD(0x1004), UWORD(0x1006)})
    {
        Send(calibration, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
    }
    Send(calibration, 0x1000);
    Send(calibration, 0x1003, Bytes({3}));
    EXPECT_EQ(Next(calibration, 0x1004, 0), Bytes({3}));
    Send(calibration, 0x1001);
    Send(calibration, 0x1006);
    EXPECT_EQ(Next(calibration, 0x1006, 0), Bytes({1})) << "no motor-drive calibration runs";
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// What the discovery objects report to the application, in order; reports come on the syscall thread.
class cDiscoveryReports : public cApplicationStageboxInterface, public cApplicationSurfaceInterface
{
public:
    void NewMixerConfiguration(bool, bool) override { Add("mixer configuration"); }
    void NewInputConfiguration() override { Add("input configuration"); }
    void StageBoxInitialEnquiryComplete() override { Add("stage box complete"); }
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*) override { Add("stage box timeout"); }
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase*) override { Add("stage box version"); }
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase*) override { Add("stage box type"); }
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase*) override { Add("surface timeout"); }
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase*) override { Add("surface type"); }
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase*) override { Add("surface version"); }
    void SurfaceInitialEnquiryComplete() override { Add("surface complete"); }
    void SurfacesConnectionState(eSurfaceApplicationState, eSurfaceConnectionFailedSubTypes) override {}
    void SurfacePAFLNumberChanged(UBYTE number) override { Add("pafl " + std::to_string(number)); }

    bool Has(const std::string& report)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return std::find(mReports.begin(), mReports.end(), report) != mReports.end();
    }
    std::string Dump()
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::string all;
        for (const std::string& report : mReports)
        {
            all += report + "; ";
        }
        return all;
    }

private:
    void Add(const std::string& report)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mReports.push_back(report);
    }
    std::mutex mLock;
    std::vector<std::string> mReports;
};

TEST_F(cConsoleStandInTest, DiscoveryObjectsCompleteTheirEnquiriesAgainstIt)
{
    ASSERT_TRUE(StartStandIn());
    StartTicks();
    cDiscoveryReports reports;
    // The application's order: the surface first, then the stage box it is connected to.
    std::unique_ptr<cSurfaceDiscoveryObject> surface;
    {
        cSyscallMessagesPollLocker pollLock;
        surface = std::make_unique<cSurfaceDiscoveryObject>("Surface Discovery Object", "127.0.0.1",
                                                            DISABLE_LOCAL_OBJECTS, 150, true, &reports);
    }
    ASSERT_TRUE(WaitUntil([&] { return reports.Has("surface complete"); })) << reports.Dump() << mStandIn.Dump();
    std::unique_ptr<cStageBoxDiscoveryObject> stageBox;
    {
        cSyscallMessagesPollLocker pollLock;
        stageBox = std::make_unique<cStageBoxDiscoveryObject>(DISABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION,
                                                              "StageBox Discovery Object", "127.0.0.1", false, 12,
                                                              true, &reports);
    }
    EXPECT_TRUE(WaitUntil([&] { return reports.Has("stage box complete"); })) << reports.Dump() << mStandIn.Dump();
    EXPECT_EQ(stageBox->GetUnitName(), "Trelon Editor");
    cJVNetMessage configuration;
    configuration.SetLength(11);
    stageBox->GetMixerConfiguration().PackJVNetMessage(configuration, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(configuration.GetDataBuffer()), 11),
              kDefaultMixerConfiguration.left(11));
    EXPECT_NE(stageBox->GetFoundConnectionId(), kLocalConnection);
    EXPECT_NE(surface->GetFoundConnectionId(), kLocalConnection);
    // The surface, once connected, linked its PAFL number to the surface's bank switcher manager.
    EXPECT_TRUE(reports.Has("pafl 0")) << reports.Dump();
    EXPECT_EQ(mErrors.Count("Bank Switcher Manager"), 0) << mErrors.Take();
    {
        cSyscallMessagesPollLocker pollLock;
        stageBox.reset();
        surface.reset();
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// A stage box first to its host waits for the connection before its find, and asks on the first
// tick the connection is there, not a retry period (seconds) later. No tick driver runs: the only
// ticks are this test's, one once the connection is made.
TEST_F(cConsoleStandInTest, AStageBoxFirstToItsHostAsksOnTheTickTheConnectionIsThere)
{
    ASSERT_TRUE(StartStandIn());
    cDiscoveryReports reports;
    std::unique_ptr<cStageBoxDiscoveryObject> stageBox;
    {
        cSyscallMessagesPollLocker pollLock;
        stageBox = std::make_unique<cStageBoxDiscoveryObject>(DISABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION,
                                                              "StageBox Discovery Object", "127.0.0.1", false, 12,
                                                              true, &reports);
        ASSERT_EQ(stageBox->GetState(), cStageBoxDiscoveryObject::kWaitingState);
    }
    ASSERT_TRUE(WaitUntil([&] { return !stageBox->IsConnectionAttemptInProgress(); })) << mStandIn.Dump();
    ASSERT_NE(mTable->GetConnectionIDFromHostName("127.0.0.1"), kNoConnection) << mErrors.Take();
    {
        cSyscallMessagesPollLocker pollLock;
        stageBox->ActionTick();
        EXPECT_NE(stageBox->GetState(), cStageBoxDiscoveryObject::kWaitingState);
        EXPECT_EQ(stageBox->GetRetryCounter(), 2);
    }
    StartTicks();
    EXPECT_TRUE(WaitUntil([&] { return reports.Has("stage box complete"); })) << reports.Dump() << mStandIn.Dump();
    {
        cSyscallMessagesPollLocker pollLock;
        stageBox.reset();
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, ListensOnTheGivenPortAndEndsWhenItIsTaken)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(holder.serverPort());

    ASSERT_TRUE(mStandIn.Start(DataFolder(), SettingsFolder(), {"--port", port}, false));
    EXPECT_TRUE(mStandIn.WaitForExit(1)) << mStandIn.Dump();
    EXPECT_TRUE(Contains(mStandIn.Errors(), "cannot listen on port " + port.toStdString())) << mStandIn.Dump();
    EXPECT_FALSE(mStandIn.HasOutputLine("READY"));

    holder.close();
    cStandInProcess listening;
    ASSERT_TRUE(listening.Start(DataFolder(), SettingsFolder(), {"--port", port}));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port.toUInt()));
    EXPECT_TRUE(socket.waitForConnected(kTimeOutMilliseconds)) << listening.Dump();
    socket.abort();
    EXPECT_TRUE(listening.Finish()) << listening.Dump();

    cStandInProcess refused;
    ASSERT_TRUE(refused.Start(DataFolder(), SettingsFolder(), {"--port", "not-a-port"}, false));
    EXPECT_TRUE(refused.WaitForExit(2)) << refused.Dump();
}

// A stand-in that ends before it is ready fails the start as soon as it has ended, saying how,
// rather than after the whole wait for its "READY" with nothing to show.
TEST_F(cConsoleStandInTest, OneThatEndsBeforeItIsReadyFailsItsStartAtOnceSayingHow)
{
    // The failure checker's statement may use no local variable.
    static cStandInProcess* ending = nullptr;
    static QString data;
    static QString settings;
    cStandInProcess refused;
    ending = &refused;
    data = DataFolder();
    settings = SettingsFolder();
    QElapsedTimer sinceStart;
    sinceStart.start();
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(ending->Start(data, settings, {"--port", "not-a-port"})),
                            "stand-in ended with exit code 2");
    EXPECT_LT(sinceStart.elapsed(), 4 * kEventLoopTimeOutMilliseconds);
    ending = nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace
{
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}
} // namespace

TEST_F(cConsoleStandInTest, ItsExpanderStatusManagersSocketTypesAndLinkObjectAnswerByName)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* path : {"127.0.0.1/Stagebox Kessrin Status Manager", "127.0.0.1/Stagebox PortB Kessrin Status Manager, 1",
                             "127.0.0.1/Stagebox PortB Kessrin Status Manager, 2"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Stagebox Port B Plus Socket Type, 01"), 0x1005), Bytes({0}));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Stagebox Port B Plus Socket Type, 02"), 0x107F), Bytes({0}));
    // The expansion port's link object reports its fixed offline devices: a KQ32 at position 3.
    const sRemote link = Find("127.0.0.1/Stagebox PZ NetObject");
    const QByteArray status = Subscribe(link, 0x1018);
    ASSERT_EQ(status.size(), 32);
    EXPECT_EQ(status[9], 1);
    EXPECT_EQ(status[29], 48);
    const QByteArray store = Ask(link, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(store.size(), 21);
    EXPECT_EQ(store[0], 1);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The surface's MIDI strips have their name and colour server: on a fresh start each strip is named
// by its number and white, as a peer over TCP sees them, and a name set there comes back after a restart.
TEST_F(cConsoleStandInTest, TheSurfacesMidiStripNamesAnswerWithTheirDefaultsAndKeepANameAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    constexpr UWORD kStrips = 32;
    const auto name = [](const char* text) { return Field(text, cNameColourManager::kNameFieldSize); };
    sRemote names = Find("127.0.0.1/MIDI Strip Name Colour Manager");
    EXPECT_EQ(Subscribe(names, PARAMETER_BASE).toHex(), name("1").toHex());
    EXPECT_EQ(Subscribe(names, PARAMETER_BASE + kStrips - 1).toHex(), name("32").toHex());
    EXPECT_EQ(Subscribe(names, PARAMETER_BASE + kStrips), Bytes({RGB_LED_WHITE}));
    EXPECT_EQ(Subscribe(names, PARAMETER_BASE + 2 * kStrips - 1), Bytes({RGB_LED_WHITE}));
    Send(names, PARAMETER_BASE + 4, name("Keys"));
    // Its messages are taken in order: the name is set before the subscription is answered.
    EXPECT_EQ(Subscribe(names, PARAMETER_BASE + 4).toHex(), name("Keys").toHex());
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();

    ASSERT_TRUE(StartStandIn());
    names = Find("127.0.0.1/MIDI Strip Name Colour Manager");
    EXPECT_EQ(Subscribe(names, PARAMETER_BASE + 4).toHex(), name("Keys").toHex());
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The cards its settings name, their port-B manager, the port-B expander drivers with their inputs and
// outputs, the output-mode show helpers and the AES mode selector answer by name; a card's setting
// sent over TCP is kept across a restart.
TEST_F(cConsoleStandInTest, ItsPortBCardsExpanderDriversAndShowHelpersAnswerByName)
{
    ASSERT_TRUE(QDir().mkpath(QDir(SettingsFolder()).filePath("Jorvane")));
    {
        QFile settings(QDir(SettingsFolder()).filePath("Jorvane/ConsoleStandIn.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Setup]\nPendrixOptionCards=1B, 1C\n");
    }
    ASSERT_TRUE(StartStandIn());
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Stagebox Option Card Discovery"), 0x1000), Bytes({2, 0, 27, 1, 28}));
    const sRemote kq = Find("127.0.0.1/Port B Plus KQ Link Option Card, 01");
    EXPECT_EQ(Ask(kq, M_ALL_GET_CURRENT_STORE), Bytes({1, 0}));
    EXPECT_EQ(Ask(Find("127.0.0.1/Port B Plus AES Option Card, 02"), M_ALL_GET_CURRENT_STORE), Bytes({1, 3, 0, 0, 0}));
    EXPECT_EQ(Ask(Find("127.0.0.1/PortB Plus AES Out Mode Show Helper"), M_ALL_GET_CURRENT_STORE), Bytes({1, 0, 0}));
    const QByteArray modes = Ask(Find("127.0.0.1/Digital Output Mode Show Helper"), M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(modes.size(), 193);
    EXPECT_EQ(modes[0], 1);
    EXPECT_EQ(Ask(Find("127.0.0.1/AES Mode Setup"), M_ALL_GET_CURRENT_STORE), Bytes({1, 0}));
    for (const char* path : {"127.0.0.1/Stagebox Port B Plus Kessrin Option Card, 1",
                             "127.0.0.1/Stagebox Port B Plus Kessrin Option Card, 2",
                             "127.0.0.1/StageBox Port B Analogue Input, Slot 1, Number 01",
                             "127.0.0.1/StageBox Port B Analogue Input, Slot 2 Number 128",
                             "127.0.0.1/StageBox Port B Digital Input, Slot 1, Number 64",
                             "127.0.0.1/StageBox port B Digital Output, Slot 2, Number 64"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    Send(kq, 0x1001, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return Ask(kq, M_ALL_GET_CURRENT_STORE) == Bytes({1, 1}); }));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();

    ASSERT_TRUE(StartStandIn());
    EXPECT_EQ(Ask(Find("127.0.0.1/Port B Plus KQ Link Option Card, 01"), M_ALL_GET_CURRENT_STORE), Bytes({1, 1}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The port-B network cards its settings name get their drivers through the port-B manager, and
// their status objects answer by name.
TEST_F(cConsoleStandInTest, ItsPortBNetworkCardsAnswerByName)
{
    ASSERT_TRUE(QDir().mkpath(QDir(SettingsFolder()).filePath("Jorvane")));
    {
        QFile settings(QDir(SettingsFolder()).filePath("Jorvane/ConsoleStandIn.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Setup]\nPendrixOptionCards=11, 1A\n");
    }
    ASSERT_TRUE(StartStandIn());
    EXPECT_EQ(Subscribe(Find("127.0.0.1/Stagebox Option Card Discovery"), 0x1000), Bytes({2, 0, 17, 1, 26}));
    for (const char* path : {"127.0.0.1/Port B Giga RUV Status - Port 1", "127.0.0.1/Port B MADI Mk2 Status - Port 2"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInTest, OnAScriptedDeviceItsExpanderLinkWritesItsTransactionsByteForByte)
{
    const QString device = mFolder.filePath("Device");
    ASSERT_TRUE(QDir().mkpath(device));
    const auto script = [&](const char* unit, const char* lines) {
        QFile replies(QDir(device).filePath(QStringLiteral("replies-") + unit));
        ASSERT_TRUE(replies.open(QIODevice::WriteOnly));
        replies.write(lines);
    };
    // The rack's identifier for the box, the board's MAC address (its request goes to no unit of its
    // own, so it reads on from the identifier's), then the identifier for the port-B manager, the two
    // port-B expander drivers and the PZ driver; the FX board's code (0: no FX board driver), and init
    // then done of the mix, PZ and FX FPGAs.
    script("3E", "30\n11 22 33 44 55 66\n30\n30\n30\n30\n");
    script("0B", "00 01\n00 02\n00 04\n00 08\n");
    script("10", "00\n40\n80\n");
    qputenv("OSTRAND_USB_DEVICE", device.toLocal8Bit());
    const bool started = StartStandIn();
    qunsetenv("OSTRAND_USB_DEVICE");
    ASSERT_TRUE(started);
    const QString log = QDir(device).filePath("writes.log");
    // The headers, then normal operation: after a second the discovery goes out over the link (unit 1B).
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(log).contains("0F FF 00 02 44 69 73 63 6F 76 65 72 79 56 32 00"); },
                          4 * kEventLoopTimeOutMilliseconds))
        << ReadAll(log).left(2000).toStdString();
    const QStringList lines = ReadAll(log).split('\n');
    // Other drivers of the engine write to the board too.
    const QStringList inOrder = {
        "00 0B 02 00 00 00 01 3E 1C 00 00",
        "00 0B 02 00 00 00 01 10 1C 00 00",
        "00 0B 02 00 00 00 01 17 15 00 FE",
        "00 0B 02 00 00 00 01 10 15 00 FE",
        "00 1E 02 00 00 00 14 1B 1D 00 03 0F 00 13 FF FF FF FF 55 66 FF FF 11 22 33 44 00 00 DD 00",
        "00 20 02 00 00 00 16 1B 1D 00 03 11 08 03 FF FF FF FF 55 66 FF FF 11 22 33 44 00 00 EE 04 00 00",
        "00 0E 02 00 00 00 04 1B 1D 00 01 00 19 02",
    };
    int at = 0;
    for (const QString& line : inOrder)
    {
        const int found = lines.indexOf(line, at);
        EXPECT_GE(found, at) << line.toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("00 1E 02 00 00 00 14 1B 1D 00 03 0F 00 17 0F FF 00 02 44 69 73 63");
    }));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Programming failed")) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Dump(), "with boot status")) << mStandIn.Dump();
}

// The expansion port's 128 analogue inputs, 64 digital inputs and 64 digital outputs answer by name over
// TCP; without a board the outputs start in mode 0.
TEST_F(cConsoleStandInTest, ItsExpansionPortSocketsAnswerByName)
{
    ASSERT_TRUE(StartStandIn());
    const struct
    {
        const char* mFormat;
        int mCount;
    } kinds[] = {{"127.0.0.1/StageBox PZ Analogue Input, Number %02d", 128},
                 {"127.0.0.1/StageBox PZ Digital Input, Number %02d", 64},
                 {"127.0.0.1/StageBox PZ Digital Output, Number %02d", 64}};
    for (const auto& kind : kinds)
    {
        for (int number = 1; number <= kind.mCount; ++number)
        {
            char path[96];
            std::snprintf(path, sizeof(path), kind.mFormat, number);
            EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
        }
    }
    const sRemote output = Find("127.0.0.1/StageBox PZ Digital Output, Number 05");
    EXPECT_EQ(Subscribe(output, 0x1001), Bytes({0}));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/StageBox PZ Digital Output, Number 64"), 0x1001), Bytes({0}));
    EXPECT_EQ(Ask(Find("127.0.0.1/StageBox PZ Analogue Input, Number 128"), M_ALL_GET_CURRENT_STORE).left(1),
              Bytes({1}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// The automatic mic mixer answers by name with its status, takes a table of inputs and a setting sent over TCP,
// tells a subscriber what it holds, and keeps it across a restart; its links to the input mixer and the PAFL
// send source selects all find their other ends.
TEST_F(cConsoleStandInTest, ItsAutomaticMicMixerAnswersByNameAndKeepsItsAssignmentsAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote amm = Find("127.0.0.1/AutoMicMixer");
    const QByteArray fresh = Ask(amm, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(fresh.size(), 545);
    EXPECT_EQ(fresh.left(1), Bytes({1}));
    EXPECT_EQ(fresh.mid(105, 1), Bytes({2}));

    QByteArray table = Word(2) + Word(3);
    for (int slot = 2; slot < 64; ++slot)
    {
        table += Word(0xFFFF);
    }
    Send(amm, 0x1062, table);
    Send(amm, 0x1063, Word(0x8000 - 5120));
    EXPECT_TRUE(WaitUntil([&] { return Ask(amm, M_ALL_GET_CURRENT_STORE).mid(106, 4) == Word(2) + Word(3); }));
    EXPECT_EQ(Subscribe(amm, 0x1001 + 3), Bytes({1}));
    EXPECT_EQ(Subscribe(amm, 0x1001 + 4), Bytes({0}));
    const QByteArray status = Ask(amm, M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(status.mid(239, 2), Word(0x8000 - 5120));
    EXPECT_EQ(status.mid(1 + 2, 2), Bytes({1, 1}));

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/AutoMicMixer"), M_ALL_GET_CURRENT_STORE), status);
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "AutoMicMixer")) << mStandIn.Dump();
}

// The engine's playback manager is reached by name over TCP: it numbers the track files it finds at
// start, lists them to a subscriber, lists the USB drive's folder on request, deletes a track's file
// and reports the copy that finds no free space.
TEST_F(cConsoleStandInTest, ItsPlaybackManagerKeepsTheTrackFoldersByName)
{
    const QString maker = mFolder.filePath("DataHome/JorvaneGroup/Jorvane/");
    const QString tracks = maker + "AudioFiles/Tracks/";
    const QString usb = maker + "TarquelV1.30/Data/Ostrand/USB/Jorvane-Tarquel/USBPlayback/";
    ASSERT_TRUE(QDir().mkpath(tracks));
    ASSERT_TRUE(QDir().mkpath(usb));
    for (const QString& path : {tracks + "song.wav", usb + "Intro.mp3"})
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(StartStandIn());
    const sRemote manager = Find("127.0.0.1/Playback Manager");

    // Folder 0, one track: index 1, no duration, depth or rate, "song.wav".
    const QByteArray song = Bytes({0, 0, 1, 0, 1, 0, 0, 0, 0, 0}) + QByteArray("song.wav") + Bytes({0});
    EXPECT_EQ(Subscribe(manager, 0x1000), song);
    EXPECT_TRUE(QFile::exists(tracks + "00001 - song.wav"));
    EXPECT_EQ(Subscribe(manager, 0x1002), Bytes({0, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(Subscribe(manager, 0x1005), Bytes({4}));

    // The USB folder is known once the stand-in's hot-plug manager has reported its drive, which may come
    // after the first request: ask again until it is.
    const QByteArray intro = Bytes({2, 0, 1, 0, 1, 0, 0, 0, 0, 0}) + QByteArray("Intro.mp3") + Bytes({0});
    size_t lists = 0;
    EXPECT_TRUE(WaitUntil([&] {
        lists = mRecorder->From(manager.mHandle, 0x1000).size();
        Send(manager, 0x100, Bytes({2}));
        return Next(manager, 0x1000, lists) == intro;
    })) << mStandIn.Dump();

    // Measuring the folders finds no free space, as nothing measures them here.
    EXPECT_EQ(Subscribe(manager, 0x1004), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const size_t errors = mRecorder->From(manager.mHandle, 0x1005).size();
    Send(manager, 0x102, Bytes({2, 0, 1}));
    EXPECT_EQ(Next(manager, 0x1005, errors), Bytes({2}));

    lists = mRecorder->From(manager.mHandle, 0x1000).size();
    Send(manager, 0x101, Bytes({0, 0, 1}));
    EXPECT_EQ(Next(manager, 0x1000, lists), Bytes({0, 0, 0}));
    EXPECT_FALSE(QFile::exists(tracks + "00001 - song.wav"));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The FX rack's sixteen slots and the global tap tempo answer by name; with OSTRAND_DSP_LOG set, every
// FX DSP and FPGA word they write lands in the log; a slot's program survives a restart.
TEST_F(cConsoleStandInTest, ItsFXRackAnswersByNameLogsItsDSPWordsAndKeepsItsProgramAcrossARestart)
{
    const QString log = mFolder.filePath("dsp.log");
    qputenv("OSTRAND_DSP_LOG", log.toLocal8Bit());
    const bool started = StartStandIn();
    qunsetenv("OSTRAND_DSP_LOG");
    ASSERT_TRUE(started);
    EXPECT_NE(Find("127.0.0.1/FX Manager 01").mHandle, kNoHandle);
    const sRemote slot = Find("127.0.0.1/FX Manager 16");
    const sRemote tempo = Find("127.0.0.1/FX Global Tap Tempo");
    const QByteArray empty = Ask(slot, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(empty.size(), 171);
    EXPECT_EQ(empty.left(4), Bytes({5, 1, 0, 0}));
    EXPECT_EQ(empty.mid(4, 11), QByteArray("Empty Rack", 11));
    EXPECT_EQ(Ask(tempo, M_ALL_GET_CURRENT_STORE), Word(500) + Bytes({0}));

    // "Deesser" with its first reduction at 1 step.
    QByteArray deesser = empty;
    deesser.replace(2, 2, Word(13));
    deesser.replace(27, 2, Word(0x8010));
    Send(slot, M_ALL_SET_CURRENT_STORE, deesser);
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(log).contains("fx 15 core 0 33 0x025AC910\n"); },
                          4 * kEventLoopTimeOutMilliseconds))
        << mStandIn.Dump();
    const QStringList lines = ReadAll(log).split('\n');
    EXPECT_GE(lines.count("fx 15 core 0 load"), 4);
    EXPECT_GE(lines.count("fx 15 core 1 flags"), 1);
    EXPECT_TRUE(lines.contains("fx 15 core 0 21 0x0FD58DA0"));
    EXPECT_FALSE(lines.contains("fx 14 core 0 21 0x0FD58DA0")) << "only the slot that changed loads the de-esser";

    // The global time, held at 2700 ms, reaches the monitor processor's command word 82.
    Send(tempo, 0x1000, Word(3000));
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(log).contains("fpga 6 82 0x01FA4000\n"); })) << mStandIn.Dump();
    EXPECT_EQ(Ask(tempo, M_ALL_GET_CURRENT_STORE), Word(2700) + Bytes({0}));

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    const qint64 logged = QFileInfo(log).size();
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    const QByteArray kept = Ask(Find("127.0.0.1/FX Manager 16"), M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(kept.mid(2, 2), Word(13));
    EXPECT_EQ(kept.mid(27, 2), Word(0x8010));
    EXPECT_EQ(Ask(Find("127.0.0.1/FX Global Tap Tempo"), M_ALL_GET_CURRENT_STORE), Word(2700) + Bytes({0}));
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
    EXPECT_EQ(QFileInfo(log).size(), logged) << "without the variable nothing is logged";
}

TEST_F(cConsoleStandInTest, ItsFXReturnAndSendMixersAnswerByNameAndKeepTheirSettingsAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote returns = Find("127.0.0.1/FX Return Mixer");
    const sRemote sends = Find("127.0.0.1/FX Send Mixer");
    ASSERT_NE(returns.mHandle, kNoHandle);
    ASSERT_NE(sends.mHandle, kNoHandle);
    const QByteArray status = Ask(sends, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(status.size(), 465);
    EXPECT_EQ(status.left(3), Bytes({1}) + Word(0x8001)) << "send 1 starts off";
    EXPECT_EQ(Ask(returns, M_ALL_GET_CURRENT_STORE).left(1), Bytes({1}));

    // Send 4 at -6 dB, FX return 3's left side at -10 dB, the highest parameters of both.
    Send(sends, 0x1003, Word(0x8000 - 6 * 256));
    Send(sends, 0x1000 + 527, Bytes({1}));
    Send(returns, 0x1700 + 4, Word(0x8000 - 10 * 256));
    EXPECT_TRUE(WaitUntil([&] { return Ask(sends, M_ALL_GET_CURRENT_STORE).mid(1 + 3 * 29, 2) == Word(UWORD(-1536)); }))
        << mStandIn.Dump();
    EXPECT_EQ(Subscribe(sends, 0x1000 + 527), Bytes({1})) << "IEM switch of send 16";
    EXPECT_EQ(Subscribe(returns, 0x1700 + 4), Word(0x8000 - 10 * 256));
    EXPECT_EQ(Subscribe(returns, 0x1000 + 19431), Bytes({0})) << "solo-in-place safe of the last side";

    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    EXPECT_EQ(Ask(Find("127.0.0.1/FX Send Mixer"), M_ALL_GET_CURRENT_STORE).mid(1 + 3 * 29, 2), Word(UWORD(-1536)));
    EXPECT_EQ(Subscribe(Find("127.0.0.1/FX Return Mixer"), 0x1700 + 4), Word(0x8000 - 10 * 256));
    EXPECT_TRUE(mStandIn.Finish(SIGINT)) << mStandIn.Dump();
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}

// The show file manager, the last-show-recalled manager and the busy-status and activation
// managers answer by name over TCP: a show that tar made in the user folder and one on the USB
// drive are listed, a show stored by message is one tar reads, and the tar-made show is recalled
// through the engine to the end, whose name the engine keeps.
TEST_F(cConsoleStandInTest, ItsShowFileManagerListsStoresAndRecallsShowsByName)
{
    const QString maker = mFolder.filePath("DataHome/JorvaneGroup/Jorvane/");
    const QString userShows = maker + "Tarquel/Data/Ostrand/Shows/User/";
    const QString usbShows = maker + "TarquelV1.30/Data/Ostrand/USB/Jorvane-Tarquel/Shows/";
    const QString scratch = mFolder.filePath("Scratch");
    ASSERT_TRUE(QDir().mkpath(scratch + "/Show/Libraries"));
    {
        QFile version(scratch + "/Show/Version.dat");
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write("Trelon-4\n");
    }
    for (const QString& archive : {userShows + "FromTar.tar.gz", usbShows + "OnDrive.tar.gz"})
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(archive).absolutePath()));
        QProcess tar;
        tar.setWorkingDirectory(scratch);
        tar.start("tar", {"--format=ustar", "-czf", archive, "Show"});
        ASSERT_TRUE(tar.waitForFinished(kTimeOutMilliseconds));
        ASSERT_EQ(tar.exitCode(), 0);
    }
    ASSERT_TRUE(StartStandIn());
    const sRemote shows = Find("127.0.0.1/Show File Manager");
    const sRemote lastShow = Find("127.0.0.1/Last Show Recalled Manager");
    // No show recalled yet; the wait after the recall below subscribes again and must hear afresh.
    EXPECT_EQ(Subscribe(lastShow, 0x1001), QByteArray(17, '\0'));
    EXPECT_NE(Find("127.0.0.1/System Busy Status Manager").mHandle, kNoHandle);
    EXPECT_NE(Find("127.0.0.1/Show Recall Activation Manager").mHandle, kNoHandle);
    const auto key = [](const char* name, UBYTE location) {
        return Field(name, 17) + Bytes({location, 0, 0}) + QByteArray(21, '\0') + Bytes({0});
    };
    const auto names = [&](size_t from) {
        QStringList listed;
        const std::vector<QByteArray> keys = mRecorder->From(shows.mHandle, 0x1001);
        for (size_t i = from; i < keys.size(); ++i)
        {
            listed << QString::fromUtf8(keys[i].constData());
        }
        return listed;
    };

    // The sync lists every location, then the current show's name; the drive's list comes once its
    // hot-plug link is made.
    size_t done = 0;
    EXPECT_TRUE(WaitUntil([&] {
        const size_t from = mRecorder->From(shows.mHandle, 0x1001).size();
        done = mRecorder->From(shows.mHandle, 0x1004).size();
        Send(shows, 256);
        Next(shows, 0x1004, done);
        return names(from) == QStringList({"FromTar", "OnDrive"});
    })) << mStandIn.Dump();

    // A store by message, told on its parameters, that tar reads.
    Send(shows, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1003, 0x1003, 0, 0));
    Send(shows, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001, 0, 0));
    const size_t listed = mRecorder->From(shows.mHandle, 0x1001).size();
    Send(shows, 257, key("ByTCP", 1));
    EXPECT_EQ(Next(shows, 263, 0), Bytes({0}));
    EXPECT_EQ(Next(shows, 0x1003, 0), Bytes({0})) << mStandIn.Dump();
    EXPECT_EQ(names(listed), QStringList{"ByTCP"});
    QProcess tar;
    tar.start("tar", {"-tzf", userShows + "ByTCP.tar.gz"});
    ASSERT_TRUE(tar.waitForFinished(kTimeOutMilliseconds));
    EXPECT_EQ(tar.exitCode(), 0);
    EXPECT_TRUE(tar.readAllStandardOutput().contains("Show/Version.dat"));
    Send(shows, 257, key("ByTCP", 1));
    EXPECT_EQ(Next(shows, 263, 1), Bytes({1}));
    Send(shows, 257, key("../Out", 1));
    EXPECT_EQ(Next(shows, 263, 2), Bytes({2}));

    // The recall runs through the engine's configurations to its end, and the engine keeps the name.
    done = mRecorder->From(shows.mHandle, 0x1004).size();
    Send(shows, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1004, 0x1004, 0, 0));
    Send(shows, 258, key("FromTar", 1));
    EXPECT_EQ(Next(shows, 265, 0), Bytes({0}));
    const QByteArray complete = Next(shows, 0x1004, done);
    EXPECT_EQ(complete.left(1), Bytes({0}));
    EXPECT_EQ(QString::fromUtf8(complete.constData() + 1), "FromTar");
    // The end reaches this test before the engine's manager when the stand-in is put off the core
    // between the two: the wait asks again until the manager holds the name.
    EXPECT_TRUE(WaitUntil([&] { return Subscribe(lastShow, 0x1001) == Field("FromTar", 17); })) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// With stereo blocks that start on odd buses (four groups, four auxes, three mono matrices, then a
// stereo matrix on buses 11-12 and the mains on 13-14) every link the engine makes resolves, so a
// show pushed for recall ends in the complete result, not in the error one after the restore wait.
TEST_F(cConsoleStandInTest, AShowRecallWithStereoBlocksOnOddBusesEndsComplete)
{
    const QString userShows = mFolder.filePath("DataHome/JorvaneGroup/Jorvane/Tarquel/Data/Ostrand/Shows/User/");
    const QString scratch = mFolder.filePath("Scratch");
    ASSERT_TRUE(QDir().mkpath(scratch + "/Show/Libraries"));
    ASSERT_TRUE(QDir().mkpath(userShows));
    {
        QFile version(scratch + "/Show/Version.dat");
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write("Trelon-4\n");
    }
    QProcess tar;
    tar.setWorkingDirectory(scratch);
    tar.start("tar", {"--format=ustar", "-czf", userShows + "OddBuses.tar.gz", "Show"});
    ASSERT_TRUE(tar.waitForFinished(kTimeOutMilliseconds));
    ASSERT_EQ(tar.exitCode(), 0);

    ASSERT_TRUE(StartStandIn());
    const sRemote engine = Find(kEnginePath);
    ASSERT_NE(engine.mHandle, kNoHandle);
    ASSERT_EQ(Subscribe(engine, 0x1002), kDefaultMixerConfiguration);
    const QByteArray configuration = Bytes({4, 0, 0, 0, 4, 0, 3, 1, 1, 1, 1});
    Send(engine, 0x109, configuration + char(0));
    ASSERT_EQ(Next(engine, 0x1002, 1), configuration + char(0));

    const sRemote shows = Find("127.0.0.1/Show File Manager");
    const size_t done = mRecorder->From(shows.mHandle, 0x1004).size();
    Send(shows, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1004, 0x1004, 0, 0));
    QElapsedTimer clock;
    clock.start();
    Send(shows, 258, Field("OddBuses", 17) + Bytes({1, 0, 0}) + QByteArray(21, '\0') + Bytes({0}));
    EXPECT_EQ(Next(shows, 265, 0), Bytes({0}));
    const QByteArray complete = Next(shows, 0x1004, done);
    EXPECT_EQ(complete.left(1), Bytes({0})) << mStandIn.Dump();
    EXPECT_EQ(QString::fromUtf8(complete.constData() + 1), "OddBuses");
    EXPECT_LT(clock.elapsed(), kTimeOutMilliseconds);
    // No link was left waiting for an object the layout does not make.
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_EQ(mStandIn.Errors().find("Can't find"), std::string::npos) << mStandIn.Dump();
}

namespace
{
// A gate library whose objects hold a few bytes, in its message form.
QByteArray GateLibrary(const char* name, nLibrary::eLocation location)
{
    cLibraryData library(QString(name), location, nLibrary::TYPE_GATE);
    QList<QList<UBYTE>> data;
    for (int object = 0; object < library.GetKey().GetLibraryObjects().size(); ++object)
    {
        data.append(QList<UBYTE>{UBYTE(object), 0x42});
    }
    library.AddAllLibraryData(data);
    cJVNetMessage message;
    library.PutLibraryInMessage(message, 0);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray LibraryKey(const char* name, nLibrary::eLocation location)
{
    return Field(name, 19) + Bytes({int(location), int(nLibrary::TYPE_GATE)});
}

bool FileHolds(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}
} // namespace

TEST_F(cConsoleStandInTest, ItsSurfaceFileManagersAnswerByNameAndCopyLibrariesToAndFromThisUnit)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* path : {"127.0.0.1/Preferences Manager", "127.0.0.1/Custom Metering Manager Name"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    // A quick name set by TCP is told back and kept in the unit's file.
    const sRemote names = Find("127.0.0.1/Quick Name Manager");
    Send(names, 256, Bytes({0, 4}) + QByteArray("Drums", 6));
    EXPECT_TRUE(WaitUntil([&] { return Subscribe(names, 4100) == QByteArray("Drums", 6); }));
    EXPECT_TRUE(WaitUntil([&] { return FileHolds(DataFolder() + "/QuickName/ChannelQuickName.dat", "\nDrums\n"); }));

    // This unit's own library manager sends one library to the stand-in's and fetches it back.
    const QString localUserFile = mFolder.filePath("Local/User/Library.dat");
    const QString remoteUserFile = DataFolder() + "/Libraries/User/Library.dat";
    std::unique_ptr<cLibraryFileManager> local;
    {
        cSyscallMessagesPollLocker pollLock;
        local = std::make_unique<cLibraryFileManager>(
            sLibraryFileLocations{mFolder.filePath("Local/Factory/Library.dat"), localUserFile, [] { return QString(); }});
    }
    const sRemote manager{kLocalConnection, local->GetHandle()};
    const sRemote remote = Find("127.0.0.1/Library File Manager");
    EXPECT_EQ(Subscribe(remote, 4106), QByteArray());
    Send(manager, 4098, GateLibrary("Travels", nLibrary::LOCAL_LIBRARIES));
    EXPECT_TRUE(WaitUntil([&] { return FileHolds(localUserFile, "\nTravels\n"); }));
    Send(manager, 4107, LibraryKey("Travels", nLibrary::LOCAL_LIBRARIES) + QByteArray("127.0.0.1/", 11));
    EXPECT_TRUE(WaitUntil([&] { return FileHolds(remoteUserFile, "\nTravels\n"); })) << mStandIn.Dump();

    Send(manager, 4097, LibraryKey("Travels", nLibrary::LOCAL_LIBRARIES));
    EXPECT_TRUE(WaitUntil([&] { return !FileHolds(localUserFile, "Travels"); }));
    Send(manager, 4109, LibraryKey("Travels", nLibrary::LOCAL_LIBRARIES) + QByteArray("127.0.0.1/", 11));
    EXPECT_TRUE(WaitUntil([&] { return FileHolds(localUserFile, "\nTravels\n"); })) << mStandIn.Dump();
    {
        cSyscallMessagesPollLocker pollLock;
        const cLibraryData* back = local->GetLibraryData(
            sLibraryKey(QStringLiteral("Travels"), nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_GATE));
        ASSERT_NE(back, nullptr);
        cJVNetMessage message;
        ASSERT_TRUE(back->PutLibraryInMessage(message, 0));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()),
                  GateLibrary("Travels", nLibrary::LOCAL_LIBRARIES));
        local.reset();
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// The surface's channel list is made by the bank switcher manager: every strip answers by name, a DCA
// chosen by message while spill mode is on spills and its strip's mix LED flashes, and the spill settings
// are refused when out of range.
TEST_F(cConsoleStandInTest, ItsSurfaceStripsAnswerByNameAndADCASpills)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* path : {"127.0.0.1/Surface Strip, Unused Channel", "127.0.0.1/Surface Strip, Input Channel 01",
                             "127.0.0.1/Surface Strip, Input Channel 96", "127.0.0.1/Surface Strip, FX Return Channel 16",
                             "127.0.0.1/Surface Strip, DCA Group 16", "127.0.0.1/Surface Strip, Mix Channel Main 01",
                             "127.0.0.1/Surface Strip, Mix Channel Mono Wedge 01",
                             "127.0.0.1/Surface Strip, Mix Channel Stereo IEM 01", "127.0.0.1/Surface Channel Colours"})
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
    }
    const sRemote manager = Find("127.0.0.1/Bank Switcher Manager");
    EXPECT_EQ(Subscribe(manager, 0x101A), Bytes({0, 0})) << "nothing is spilled";
    EXPECT_EQ(Subscribe(manager, 0x1016), Bytes({0}));
    Send(manager, 0x1016, Bytes({7}));
    EXPECT_TRUE(WaitUntil([this] { return Contains(mStandIn.Errors(), "Unknown spill order"); })) << mStandIn.Dump();

    const sRemote dca = Find("127.0.0.1/Surface Strip, DCA Group 04");
    Send(dca, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1027, 0x1027, 0, 0));
    Send(manager, 0x1015, Bytes({1}));
    Send(manager, 0x1005, Bytes({DCA_CHANNEL, 3, 0}));
    EXPECT_EQ(Next(manager, 0x101A, 1), Bytes({DCA_CHANNEL, 3}));
    // On at once, then off and on again as the ticks count.
    EXPECT_EQ(Next(dca, 0x1027, 0), Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<QByteArray> leds = mRecorder->From(dca.mHandle, 0x1027);
        const auto off = std::find(leds.begin(), leds.end(), Bytes({0}));
        return off != leds.end() && std::find(off, leds.end(), Bytes({1})) != leds.end();
    })) << mStandIn.Dump();
    // The home action ends the spill.
    Send(manager, 0x1013, Bytes({1}));
    EXPECT_EQ(Next(manager, 0x101A, 2), Bytes({0, 0}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
