// The stand-in's MIDI control reached from outside over TCP on 127.0.0.1: a
// transport button pressed on "MIDI MMC Mediator" over JVNet leaves as a
// machine-control message to a MIDI client on the MIDI port, and the
// surface's "Soft Rotaries Control Manager" answers by name and keeps its
// blocks across a restart; "Surface MIDI Manager" and the MIDI strips answer
// by name, and a client's controller change moves a MIDI strip's fader.
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <string>

namespace
{
constexpr quint16 kMIDIPort = 51325;

QByteArray DefaultRotaries()
{
    QByteArray blocks;
    for (int block = 0; block < 6; ++block)
    {
        static const int kTypes[] = {8, 9, 10};
        static const int kColours[] = {6, 2, 1};
        blocks += Bytes({kTypes[block % 3], 1, 0, 0, 0, 0, 0, kColours[block % 3]});
    }
    return blocks;
}

class cConsoleStandInMIDIControlTest : public cConsoleStandInHarness
{
protected:
    sRemote Find(const std::string& name) { return cConsoleStandInHarness::Find(("127.0.0.1/" + name).c_str()); }
};

TEST_F(cConsoleStandInMIDIControlTest, PlayOnTheMediatorReachesAMIDIClientAsMachineControlForTheBaseChannel)
{
    ASSERT_TRUE(StartStandIn());
    QTcpSocket midi;
    midi.connectToHost(QHostAddress::LocalHost, kMIDIPort);
    ASSERT_TRUE(midi.waitForConnected(kTimeOutMilliseconds)) << midi.errorString().toStdString();
    const sRemote mediator = Find("MIDI MMC Mediator");
    ASSERT_NE(mediator.mHandle, kNoHandle);

    // The client's manager is linked a moment after it connects: press until the message comes.
    // The device ID is the engine's base MIDI channel, 11 from the start.
    const QByteArray play = Bytes({0xF0, 0x7F, 0x0B, 0x06, 0x02, 0xF7});
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (!received.contains(play) && timer.elapsed() < kTimeOutMilliseconds)
    {
        Send(mediator, 0x1000, Bytes({1}));
        if (midi.waitForReadyRead(200))
        {
            received += midi.readAll();
        }
    }
    EXPECT_TRUE(received.contains(play)) << received.toHex(' ').toStdString() << "\n" << mStandIn.Dump();
    EXPECT_EQ(0, received.size() % play.size()) << "whole machine-control messages only";
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInMIDIControlTest, TheSoftRotariesAnswerByNameAndKeepTheirBlocksAcrossARestart)
{
    ASSERT_TRUE(StartStandIn());
    sRemote rotaries = Find("Soft Rotaries Control Manager");
    ASSERT_NE(rotaries.mHandle, kNoHandle);
    EXPECT_EQ(Ask(rotaries, M_ALL_GET_CURRENT_STORE).toHex(' ').toStdString(),
              (Bytes({2}) + DefaultRotaries()).toHex(' ').toStdString());
    EXPECT_EQ(Subscribe(rotaries, 0x1001), Word(512));

    QByteArray blocks;
    for (int block = 0; block < 6; ++block)
    {
        blocks += Bytes({48 + block, 2, 1, block, 3, 0, 0, 4});
    }
    Send(rotaries, 0x1000, blocks);
    EXPECT_EQ(Ask(rotaries, M_ALL_GET_CURRENT_STORE).toHex(' ').toStdString(),
              (Bytes({2}) + blocks).toHex(' ').toStdString());
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));

    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    rotaries = Find("Soft Rotaries Control Manager");
    EXPECT_EQ(Ask(rotaries, M_ALL_GET_CURRENT_STORE).toHex(' ').toStdString(),
              (Bytes({2}) + blocks).toHex(' ').toStdString());
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
TEST_F(cConsoleStandInMIDIControlTest, TheMIDIStripsAnswerByNameAndAClientsControllerMovesAStripsFader)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote manager = Find("Surface MIDI Manager");
    ASSERT_NE(manager.mHandle, kNoHandle);
    const sRemote matcher = Find("MIDI Strip Matcher");
    ASSERT_NE(matcher.mHandle, kNoHandle);
    const sRemote strip = Find("Surface Strip, MIDI 01");
    ASSERT_NE(strip.mHandle, kNoHandle);
    ASSERT_NE(Find("Surface Strip, MIDI 32").mHandle, kNoHandle);

    QByteArray defaults = Bytes({2, 3, 0xB1, 0, 0xFF});
    for (int offset : {0, 32, 64, 96, 128, 160})
    {
        defaults += Bytes({3, 0xB2, offset, 0xFF});
    }
    defaults += Bytes({3, 0x91, 0, 0xFF, 3, 0x91, 64, 0xFF, 3, 0x91, 32, 0xFF, 0, 0, 0});
    EXPECT_EQ(Ask(strip, M_ALL_GET_CURRENT_STORE).toHex(' ').toStdString(), defaults.toHex(' ').toStdString());
    // The strip gave the matcher its fader message when it linked.
    EXPECT_EQ(Subscribe(matcher, 0x1000), Bytes({3, 0xB1, 0, 0xFF}));
    EXPECT_EQ(Subscribe(strip, 0x1041), Word(0));

    QTcpSocket midi;
    midi.connectToHost(QHostAddress::LocalHost, kMIDIPort);
    ASSERT_TRUE(midi.waitForConnected(kTimeOutMilliseconds)) << midi.errorString().toStdString();
    // The client's manager is linked a moment after it connects: send until the fader moves.
    QElapsedTimer timer;
    timer.start();
    bool moved = false;
    while (!moved && timer.elapsed() < kTimeOutMilliseconds)
    {
        midi.write(Bytes({0xB1, 0x00, 0x40}));
        midi.waitForBytesWritten(200);
        QCoreApplication::processEvents();
        for (const QByteArray& position : mRecorder->From(strip.mHandle, 0x1041))
        {
            moved = moved || position == Word(0x80);
        }
    }
    EXPECT_TRUE(moved) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
