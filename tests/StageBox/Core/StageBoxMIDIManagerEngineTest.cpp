// The engine's MIDI protocol against the running in-process engine: MIDI
// bytes fed to "MIDI Manager" as a client's off-node MIDI change the engine's
// objects on the next tick, engine changes made elsewhere leave as MIDI to
// every client, and system-exclusive requests are answered to all of them.
#include "StageBox/Core/StageBoxMIDIManager.h"

#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/PZDriver.h"
#include "StageBox/Core/StageBoxInputDriver.h"
#include "Common/AnalogueInput.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The same method number carries MIDI in both directions: bytes are sent to the manager on it, and
// subscribers are told the manager's outgoing MIDI on it. A recorder filtered on it therefore
// holds relayed MIDI as well as replies.
constexpr UWORD kMIDI = cMIDIManager::OFF_NODE_MIDI;
// An upper limit rather than a delay: a wait ends as soon as its condition holds, so only a
// failing test spends the ten seconds.
constexpr auto kShortWait = std::chrono::seconds(10);

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The system-exclusive header with base channel 11 (0x0B) as written by the tests.
QByteArray Sysex(const char* channelCommandAndData)
{
    // The first byte of the argument is the channel, then the command, then its data.
    // Sysex("0b0103") gives f0 00 00 4e 50 10 01 00 0b 01 03 f7: command 1 for note 3 on channel
    // 11.
    return Hex("f000004e50100100") + Hex(channelCommandAndData) + Hex("f7");
}

// Four recorders stand around the engine: two act as MIDI clients, one watches engine parameters
// and one serves Probe(). The engine runs while the test body runs, so their message lists are
// read and cleared under the poll lock, and the helpers take that lock themselves.
class StageBoxMIDIManagerEngineTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before the engine is started.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StartEngine());
        ASSERT_TRUE(ApplySampleMixerConfiguration());
        cSyscallMessagesPollLocker pollLock;
        mManager = static_cast<cStageBoxMIDIManager*>(nVXBoxTest::FindLocal(cStageBoxMIDIManager::kName));
        ASSERT_NE(nullptr, mManager);
        // The byte strings in the tests have the channel written into them, for example 9b for a
        // note on channel 11 and bf for a controller on channel 15. With another base channel they
        // would address other strips.
        ASSERT_EQ(11, mManager->GetBaseChannel());
        mCore = mApplication->GetBox()->GetAudioCore();
        mClient = std::make_unique<cRecordingObject>("MIDI Test Client", 5);
        mClient->mPassToBase = false;
        mOtherClient = std::make_unique<cRecordingObject>("MIDI Other Test Client", 5);
        mOtherClient->mPassToBase = false;
        mWatch = std::make_unique<cRecordingObject>("MIDI Engine Watch", 0);
        mWatch->mPassToBase = false;
        mProbe = std::make_unique<cRecordingObject>("MIDI Probe", 0);
        mProbe->mPassToBase = false;
        // The probe subscribes here, once per test, so that Probe() can be called at any later
        // point without preparation.
        DCAs()->AddObjectToInformList(kLocalConnection, mProbe->GetHandle(), kProbeMethod, kProbeMethod, 0, 0, false);
    }
    // The recorders are released under the poll lock and before the base TearDown. Left to the
    // fixture's destructor, they would outlive that TearDown. Resetting an empty pointer does
    // nothing, so a SetUp that stopped early is covered too.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.reset();
            mWatch.reset();
            mOtherClient.reset();
            mClient.reset();
        }
        cOfflineEngineFixture::TearDown();
    }

    // Both clients hear the manager's MIDI, as the TCP MIDI connections do.
    void LinkClients()
    {
        cSyscallMessagesPollLocker pollLock;
        for (cRecordingObject* client : {mClient.get(), mOtherClient.get()})
        {
            mManager->AddObjectToInformList(kLocalConnection, client->GetHandle(), kMIDI, kMIDI, 0, 0, false);
        }
    }
    // The watch is told of one engine parameter.
    void Watch(cNetObject* object, UWORD method)
    {
        cSyscallMessagesPollLocker pollLock;
        object->AddObjectToInformList(kLocalConnection, mWatch->GetHandle(), method, method, 0, 0, false);
    }
    // MIDI from the first client, as its connection relays it; what the clients heard before is forgotten.
    void FromClient(const QByteArray& bytes)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mClient->mReceived.clear();
            mOtherClient->mReceived.clear();
        }
        SendMIDI(bytes, HandleOf(*mClient));
    }
    // The source handle matters: it tells the manager which client is speaking, which decides
    // whose NRPN parameter number applies and who is left out when the bytes are relayed. The
    // result of the send is not reported here, so a lost message shows up in the caller's later
    // wait.
    static void SendMIDI(const QByteArray& bytes, UWORD source)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
        SendFromNowhere(cStageBoxMIDIManager::kName, kMIDI, message, source);
    }
    static UWORD HandleOf(const cNetObject& object)
    {
        cSyscallMessagesPollLocker pollLock;
        return object.GetHandle();
    }
    // What a recorder was told on one method, once it holds count such messages; empty on a time-out.
    static std::vector<QByteArray> WaitFor(cRecordingObject& recorder, UWORD method, size_t count)
    {
        std::vector<QByteArray> data;
        WaitUnderLock(
            [&]
            {
                // The list is built anew on each attempt; without this, messages seen on one
                // attempt would be counted again on the next. The result can hold more than count
                // messages, which is why callers assert the exact size.
                data.clear();
                for (const sReceivedMessage& message : recorder.mReceived)
                {
                    if (message.mMethod == method)
                    {
                        data.push_back(message.mData);
                    }
                }
                return data.size() >= count;
            },
            kShortWait);
        return data;
    }
    // Takes a snapshot without waiting. An empty result proves that nothing was sent only if
    // something known to come later has already been seen, such as the probe or a relayed request.
    static std::vector<QByteArray> Now(cRecordingObject& recorder, UWORD method)
    {
        cSyscallMessagesPollLocker pollLock;
        std::vector<QByteArray> data;
        for (const sReceivedMessage& message : recorder.mReceived)
        {
            if (message.mMethod == method)
            {
                data.push_back(message.mData);
            }
        }
        return data;
    }
    void ClearWatch()
    {
        cSyscallMessagesPollLocker pollLock;
        mWatch->mReceived.clear();
    }
    cInputMixer* Inputs() const { return mCore->GetInputMixerDriver()->GetInputMixer(); }
    cMixMixer* Mixes() const { return mCore->GetMixMixerDriver()->GetMixMixer(); }
    cDCALevelsAndMutes* DCAs() const { return mCore->GetDCALevelsAndMutes(); }
    // DCA 23 is applied last on a tick: once its mute is told, everything received before was applied.
    void Probe()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe->mReceived.clear();
        }
        // The mute alternates, so each probe is a real change and does not depend on the engine
        // reporting a value it already has.
        mProbeMute = !mProbeMute;
        // Note 0x4d is 77, which is 54 + 23 and so DCA 23 on channel 15. Velocity 0x7f mutes and
        // 0x3f, just below 64, unmutes.
        SendMIDI(Hex(mProbeMute ? "9f4d7f" : "9f4d3f"), HandleOf(*mProbe));
        ASSERT_FALSE(WaitFor(*mProbe, kProbeMethod, 1).empty()) << "the probe never came";
    }
    std::string NameOf(const cNetObject* object) const
    {
        cSyscallMessagesPollLocker pollLock;
        return object->GetName();
    }
    // The mix mixer's parameters are numbered by bus, and the bus of a strip depends on the
    // configuration in force. Call this after a configuration change has arrived, not before.
    UWORD BusOf(sChannelStripKey key) const
    {
        cSyscallMessagesPollLocker pollLock;
        return mCore->GetMixerConfiguration().GetNumberOfMixChannel(key);
    }

    // DCA 23's mute belongs to the probe. A test that changed it for its own purpose could satisfy
    // a Probe() too early.
    static constexpr UWORD kProbeMethod = cDCALevelsAndMutes::DCA_MUTE + 23;

    cStageBoxMIDIManager* mManager = nullptr;
    cAudioCoreDM* mCore = nullptr;
    std::unique_ptr<cRecordingObject> mClient;
    std::unique_ptr<cRecordingObject> mOtherClient;
    std::unique_ptr<cRecordingObject> mWatch;
    std::unique_ptr<cRecordingObject> mProbe;
    bool mProbeMute = false;
};

// ---------------------------------------------------------------- the channel map

TEST_F(StageBoxMIDIManagerEngineTest, TheChannelMapNamesEachStripByOneChannelAndNote)
{
    struct sCase
    {
        UBYTE mChannel;
        UBYTE mNote;
        eChannelStripType mType;
        UBYTE mNumber;
    };
    // The entries sit on the edges of the ranges. On channel 12, note 55 is the last mono group,
    // 56 to 63 lie in a gap probed at 56, and 91 is 64 + 27, the last stereo group. On channel 15,
    // mains run from 48 to 53 and DCAs from 54 to 77.
    const sCase cases[] = {
        {11, 0, INPUT_CHANNEL, 0},          {11, 95, INPUT_CHANNEL, 95},         {11, 96, NO_CHANNEL, 0},
        {12, 55, MONO_GROUP_CHANNEL, 55},   {12, 56, NO_CHANNEL, 0},             {12, 64, STEREO_GROUP_CHANNEL, 0},
        {12, 91, STEREO_GROUP_CHANNEL, 27}, {12, 92, NO_CHANNEL, 0},             {13, 65, STEREO_AUX_CHANNEL, 1},
        {14, 3, MONO_MATRIX_CHANNEL, 3},    {15, 15, MONO_FX_SEND_CHANNEL, 15},  {15, 16, STEREO_FX_SEND_CHANNEL, 0},
        {15, 32, FX_RETURN_CHANNEL, 0},     {15, 48, MAIN_CHANNEL, 0},           {15, 53, MAIN_CHANNEL, 5},
        {15, 54, DCA_CHANNEL, 0},           {15, 77, DCA_CHANNEL, 23},           {15, 78, NO_CHANNEL, 0},
        {10, 0, NO_CHANNEL, 0},
    };
    cSyscallMessagesPollLocker pollLock;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mChannel) + " " + std::to_string(c.mNote));
        const sChannelStripKey key = mManager->GetChannelStripKey(c.mChannel, c.mNote);
        EXPECT_EQ(c.mType, key.mChannelStripType);
        EXPECT_EQ(c.mType == NO_CHANNEL ? 0 : c.mNumber, key.mChannelStripTypeNumber);
    }
    // Every strip the map names leads back to its own channel and note.
    for (UBYTE channel = 11; channel < 16; ++channel)
    {
        for (UBYTE note = 0; note < 128; ++note)
        {
            const sChannelStripKey key = mManager->GetChannelStripKey(channel, note);
            if (key.mChannelStripType != NO_CHANNEL)
            {
                EXPECT_EQ(channel, mManager->GetMIDIChannelForChannelType(key.mChannelStripType));
                EXPECT_EQ(note, mManager->GetNoteNumberForChannel(key));
            }
        }
    }
}

// ---------------------------------------------------------------- received MIDI

struct sReceivedCase
{
    // Shown by SCOPED_TRACE when a case fails, as the cases share the same assertions.
    const char* mWhat;
    const char* mBytes;
    // Which engine object and parameter is told, with what.
    int mObject; // 0 input mixer, 1 mix mixer, 2 DCA object
    UWORD mMethod;
    QByteArray mTold;
};

// The watch subscribes to the one parameter a case should change, and the test compares the bytes
// the engine object then tells its subscribers, not the manager's own state.
TEST_F(StageBoxMIDIManagerEngineTest, ReceivedMIDISetsTheEngineOnTheNextTick)
{
    const UWORD level100 = cStageBoxMIDIManager::MIDIToLevel(100);
    // Mono group 1 is note 1 on channel 12, but its mute in the mix mixer is found by bus, so the
    // number has to come from the configuration.
    const UWORD group1 = UWORD(cMixMixer::MUTE + BusOf({MONO_GROUP_CHANNEL, 1}));
    // The faders use NRPN with running status. In bb 63 00 62 17 06 64, controller 0x63 names note
    // 0, 0x62 picks parameter 0x17, the fader, and 0x06 brings the value 0x64, or 100. For a DCA
    // assign the value holds both parts: 0x45 is 0x40 + 5, assign DCA 5, while 0x05 removes it.
    const sReceivedCase cases[] = {
        {"a note on mutes an input", "9b057f", 0, cInputMixer::MUTE + 5, Bytes({1})},
        {"velocity below 64 unmutes it", "9b053f", 0, cInputMixer::MUTE + 5, Bytes({0})},
        {"an NRPN fader on channel B", "bb630062170664", 0, cInputMixer::MAIN_GAIN + 0, Word(level100)},
        {"an NRPN DCA assign", "bb630362400645", 0, UWORD(cInputMixer::DCA_ASSIGN + 24 * 3 + 5), Bytes({1})},
        {"an NRPN DCA removal", "bb630362400605", 0, UWORD(cInputMixer::DCA_ASSIGN + 24 * 3 + 5), Bytes({0})},
        {"an NRPN main assign", "bb630662180640", 0, cInputMixer::MAIN_ON + 6, Bytes({1})},
        {"a DCA fader on channel B+4", "bf633662170664", 2, cDCALevelsAndMutes::DCA_LEVEL + 0, Word(level100)},
        {"a DCA mute on channel B+4", "9f387f", 2, cDCALevelsAndMutes::DCA_MUTE + 2, Bytes({1})},
        {"a mono group's mute on channel B+1", "9c017f", 1, group1, Bytes({1})},
    };
    for (const sReceivedCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cNetObject* objects[] = {Inputs(), Mixes(), DCAs()};
        // Subscriptions of earlier cases stay in place, so the old messages are cleared before
        // each case. Input 5's mute and DCA_ASSIGN + 77 are each watched twice in this table, and
        // one message per case is still expected.
        ClearWatch();
        Watch(objects[c.mObject], c.mMethod);
        FromClient(Hex(c.mBytes));
        const std::vector<QByteArray> told = WaitFor(*mWatch, c.mMethod, 1);
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ(c.mTold.toHex(), told[0].toHex());
    }
}

// The first value is 0x10 and the second 0x64. Waiting for one message would not show a second one
// following it, so the probe is awaited and then everything recorded is counted.
TEST_F(StageBoxMIDIManagerEngineTest, TwoFaderValuesWithinATickApplyOnlyTheSecond)
{
    Watch(Inputs(), cInputMixer::MAIN_GAIN + 0);
    // One message, so both are stored before the next tick.
    FromClient(Hex("bb630062170610" "bb630062170664"));
    Probe();
    const std::vector<QByteArray> told = Now(*mWatch, cInputMixer::MAIN_GAIN + 0);
    ASSERT_EQ(1u, told.size()) << "one engine update per setting and tick";
    EXPECT_EQ(Word(cStageBoxMIDIManager::MIDIToLevel(100)).toHex(), told[0].toHex());
}

// Eight clients each name their DCA's fader first and send its value after all of them have named theirs, as
// when their messages meet between two reads: every value reaches the DCA its own client named.
TEST_F(StageBoxMIDIManagerEngineTest, EachSendersNRPNParameterNumberIsItsOwn)
{
    constexpr int kSenders = 8;
    std::vector<std::unique_ptr<cRecordingObject>> senders;
    {
        cSyscallMessagesPollLocker pollLock;
        for (int i = 0; i < kSenders; ++i)
        {
            senders.push_back(std::make_unique<cRecordingObject>(("MIDI Test Sender " + std::to_string(i)).c_str()));
        }
    }
    for (int dca = 0; dca < kSenders; ++dca)
    {
        Watch(DCAs(), UWORD(cDCALevelsAndMutes::DCA_LEVEL + dca));
    }
    // The message that names the strip and the one that picks the fader and sends the value are
    // separate, so the manager has to remember the first half for each source handle.
    const auto note = [](int dca) { return Bytes({0xBF, 0x63, 0x36 + dca}); };
    const auto value = [](int dca) { return Bytes({0xBF, 0x62, 0x17, 0xBF, 0x06, 0x10 + dca}); };
    for (int i = 0; i < kSenders; ++i)
    {
        SendMIDI(note(i), HandleOf(*senders[size_t(i)]));
    }
    for (int i = 0; i < kSenders; ++i)
    {
        SendMIDI(value(i), HandleOf(*senders[size_t(i)]));
    }
    Probe();
    std::vector<std::vector<QByteArray>> told;
    for (int dca = 0; dca < kSenders; ++dca)
    {
        told.push_back(Now(*mWatch, UWORD(cDCALevelsAndMutes::DCA_LEVEL + dca)));
    }
    // A sender's parameter number lasts from one message to the next.
    ClearWatch();
    // Only the data entry controller is sent, without naming a strip or parameter again. It must
    // still reach DCA 3's fader, from what sender 3 sent earlier.
    SendMIDI(Bytes({0xBF, 0x06, 0x30}), HandleOf(*senders[3]));
    const std::vector<QByteArray> later = WaitFor(*mWatch, UWORD(cDCALevelsAndMutes::DCA_LEVEL + 3), 1);
    {
        // The senders are released under the lock before the first ASSERT below. An ASSERT that
        // returned early would leave their destruction to the vector, without the lock.
        cSyscallMessagesPollLocker pollLock;
        senders.clear();
    }
    for (int dca = 0; dca < kSenders; ++dca)
    {
        SCOPED_TRACE("DCA " + std::to_string(dca));
        ASSERT_EQ(1u, told[size_t(dca)].size());
        EXPECT_EQ(Word(cStageBoxMIDIManager::MIDIToLevel(UBYTE(0x10 + dca))).toHex(), told[size_t(dca)][0].toHex());
    }
    ASSERT_EQ(1u, later.size());
    EXPECT_EQ(Word(cStageBoxMIDIManager::MIDIToLevel(0x30)).toHex(), later[0].toHex());
}

// A byte transport that hands over what it is given on the next read.
class cHandOverTransport : public cAbstractMIDISendReceiver
{
public:
    UWORD GetData(UBYTE* destination) override
    {
        const UWORD count = UWORD(std::min<size_t>(kMaximumRead, mBytes.size()));
        std::copy(mBytes.begin(), mBytes.begin() + count, destination);
        mBytes.erase(mBytes.begin(), mBytes.begin() + count);
        return count;
    }
    void SendData(const UBYTE*, UWORD) override {}
    std::vector<UBYTE> mBytes;
};

// What a TCP client's manager reads on a tick is in the engine when that tick's tock has run, not a tick later.
TEST_F(StageBoxMIDIManagerEngineTest, AValueReadFromAClientOnATickReachesTheEngineInThatTick)
{
    // The connection manager gets only a pointer to this transport. Being declared first, it is
    // destroyed last, after the connection that reads from it.
    cHandOverTransport transport;
    std::unique_ptr<cMIDIManager> connection;
    std::unique_ptr<cRecordingObject> tocks;
    {
        cSyscallMessagesPollLocker pollLock;
        connection = std::make_unique<cMIDIManager>("MIDI Test Connection Manager", &transport, 3);
        // This link forwards what the connection reads to the engine's manager, so the bytes take
        // two steps, connection and then manager, and both have to fit into one tick.
        connection->AddObjectToInformList(kLocalConnection, mManager->GetHandle(), kMIDI, kMIDI, 0, 0, false);
        tocks = std::make_unique<cRecordingObject>("MIDI Test Tocks", 0, false, true);
    }
    Watch(DCAs(), cDCALevelsAndMutes::DCA_LEVEL + 0);
    // Sends one tick and waits until the recorder has counted another tock. The count is read
    // before the tick is sent; read afterwards, it might already include the tock being waited
    // for.
    const auto tick = [&] {
        int before = 0;
        {
            cSyscallMessagesPollLocker pollLock;
            before = tocks->mTocks;
        }
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = kRegistryHandle;
        message.mSource = kNoHandle;
        message.mMethod = M_REG_TICK;
        SyscallSendMessage(message);
        return WaitUnderLock([&] { return tocks->mTocks > before; }, kShortWait);
    };
    // The ticks are given by hand from here: the ticks already on their way are let through first.
    SyscallSetStartTicks(false);
    const cActionTickDriver* driver = mApplication->GetTickDriver();
    // A tick still on its way could read the transport early, or deliver a value that had been
    // held back, and the test would pass for the wrong reason.
    const bool quiet = WaitUnderLock([&] { return driver->GetPendingTicks() == 0; }, kShortWait);
    bool ticked = false;
    std::vector<QByteArray> told;
    if (quiet)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mWatch->mReceived.clear();
            // Three complete controller messages, each with its own status byte: strip 0x36, DCA
            // 0, then the fader parameter, then the value 100. They are queued only once the ticks
            // have stopped.
            const QByteArray bytes = Hex("bf6336bf6217bf0664");
            transport.mBytes.assign(bytes.begin(), bytes.end());
        }
        ticked = tick();
        // No further tick is given while this waits. A value kept for the next tick cannot arrive,
        // so the list stays empty and the size check fails.
        told = WaitFor(*mWatch, cDCALevelsAndMutes::DCA_LEVEL + 0, 1);
    }
    // The ticks are started again and the objects released whatever happened above. The results
    // are asserted only afterwards, because an early return would skip this.
    SyscallSetStartTicks(true);
    {
        cSyscallMessagesPollLocker pollLock;
        tocks.reset();
        connection.reset();
    }
    ASSERT_TRUE(quiet) << "the driver's ticks did not stop";
    ASSERT_TRUE(ticked);
    ASSERT_EQ(1u, told.size()) << "the value waited for another tick";
    EXPECT_EQ(Word(cStageBoxMIDIManager::MIDIToLevel(100)).toHex(), told[0].toHex());
}

TEST_F(StageBoxMIDIManagerEngineTest, MIDIForStripsOrParametersThatAreNotThereChangesNothing)
{
    struct sCase
    {
        const char* mWhat;
        const char* mBytes;
        cNetObject* mObject;
        UWORD mMethod;
    };
    // Each watched parameter is one that bad input could plausibly hit. Note 0x60 is 96, one past
    // the last input, and input 0 is watched. Value 0x58 is 0x40 + 24, one past the last DCA, and
    // DCA 23 of input 3 is watched.
    const sCase cases[] = {
        {"velocity 0", "9b0500", Inputs(), cInputMixer::MUTE + 5},
        {"input 96", "9b607f", Inputs(), cInputMixer::MUTE + 0},
        {"a fader for DCA 16", "bf634662170664", DCAs(), cDCALevelsAndMutes::DCA_LEVEL + 0},
        {"DCA 24 out of six bits", "bb630362400658", Inputs(), UWORD(cInputMixer::DCA_ASSIGN + 24 * 3 + 23)},
        {"a channel below B", "9a057f", Inputs(), cInputMixer::MUTE + 5},
        {"a main assign for a DCA", "bf633662180740", DCAs(), cDCALevelsAndMutes::DCA_MUTE + 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        ClearWatch();
        Watch(c.mObject, c.mMethod);
        FromClient(Hex(c.mBytes));
        // Nothing is expected, so there is no message to wait for. The probe is sent after the
        // case's bytes, and once it is told they have been handled.
        Probe();
        EXPECT_TRUE(Now(*mWatch, c.mMethod).empty());
    }
}

TEST_F(StageBoxMIDIManagerEngineTest, AChangeThatCameAsMIDIIsNotSentBackAsMIDIButOneMadeElsewhereIs)
{
    LinkClients();
    Watch(Inputs(), cInputMixer::MUTE + 5);
    FromClient(Hex("9b057f"));
    // An echo would be sent before the mixer tells its subscribers.
    ASSERT_EQ(1u, WaitFor(*mWatch, cInputMixer::MUTE + 5, 1).size());
    EXPECT_TRUE(Now(*mClient, kMIDI).empty()) << "no echo of MIDI-made changes";
    {
        cSyscallMessagesPollLocker pollLock;
        mOtherClient->mReceived.clear(); // it heard the client's note, relayed
    }

    // The touch screen unmutes it: that leaves as MIDI to every client.
    ASSERT_TRUE(SendFromNowhere(NameOf(Inputs()).c_str(), cInputMixer::MUTE + 5, Bytes({0})));
    const std::vector<QByteArray> sent = WaitFor(*mOtherClient, kMIDI, 1);
    ASSERT_EQ(1u, sent.size());
    // One message with two notes under one status byte: note 5 with velocity 0x3f, the unmute,
    // then note 5 with velocity 0, which the manager itself ignores when it receives it.
    EXPECT_EQ("9b053f0500", sent[0].toHex().toStdString());
}

// ---------------------------------------------------------------- engine changes sent as MIDI

struct sSentCase
{
    const char* mWhat;
    int mObject; // 0 input mixer, 2 DCA object
    UWORD mMethod;
    QByteArray mValue;
    const char* mMIDI;
};

TEST_F(StageBoxMIDIManagerEngineTest, EngineChangesMadeElsewhereLeaveAsMIDI)
{
    // The cases run in order on one engine, and the removal follows the assignment it undoes.
    // Levels 0x89FF and 0x9000 both become 0x7f, and the second is still expected to be sent
    // although its seven bits are the same.
    const sSentCase cases[] = {
        {"unmuting input 5", 0, cInputMixer::MUTE + 5, Bytes({0}), "9b053f0500"},
        {"muting DCA 2", 2, cDCALevelsAndMutes::DCA_MUTE + 2, Bytes({1}), "9f387f3800"},
        {"input 0's fader at 0 dB", 0, cInputMixer::MAIN_GAIN + 0, Word(0x8000), "bb63006217066b"},
        {"a fader off", 0, cInputMixer::MAIN_GAIN + 0, Word(0), "bb630062170600"},
        {"a fader just above off", 0, cInputMixer::MAIN_GAIN + 0, Word(0x49FF), "bb630062170601"},
        {"the highest level seven bits carry", 0, cInputMixer::MAIN_GAIN + 0, Word(0x89FF), "bb63006217067f"},
        {"levels above it are clamped", 0, cInputMixer::MAIN_GAIN + 0, Word(0x9000), "bb63006217067f"},
        {"assigning input 3 to DCA 7", 0, UWORD(cInputMixer::DCA_ASSIGN + 24 * 3 + 7), Bytes({1}), "bb630362400647"},
        {"removing it", 0, UWORD(cInputMixer::DCA_ASSIGN + 24 * 3 + 7), Bytes({0}), "bb630362400607"},
        {"a DCA fader", 2, cDCALevelsAndMutes::DCA_LEVEL + 1, Word(0x8000), "bf63376217066b"},
    };
    LinkClients();
    for (const sSentCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        {
            cSyscallMessagesPollLocker pollLock;
            // Each case expects exactly one message, so what the previous case sent has to go
            // first.
            mClient->mReceived.clear();
        }
        cNetObject* objects[] = {Inputs(), Mixes(), DCAs()};
        const std::string name = NameOf(objects[c.mObject]);
        ASSERT_TRUE(SendFromNowhere(name.c_str(), c.mMethod, c.mValue));
        const std::vector<QByteArray> sent = WaitFor(*mClient, kMIDI, 1);
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(c.mMIDI, sent[0].toHex().toStdString());
    }
}

TEST_F(StageBoxMIDIManagerEngineTest, ProgramChangesRecallScenesAndSceneChangesSendThem)
{
    LinkClients();
    {
        cSyscallMessagesPollLocker pollLock;
        // The second client also records scene recalls. They have their own method number, so
        // relayed MIDI in the same recorder does not mix with them.
        mManager->AddObjectToInformList(kLocalConnection, mOtherClient->GetHandle(),
                                        cStageBoxMIDIManager::SCENE_NUMBER, cStageBoxMIDIManager::SCENE_NUMBER, 0, 0,
                                        false);
    }
    // Bank 1, program 5: scene 133.
    FromClient(Hex("bb0001cb05"));
    std::vector<QByteArray> recalls = WaitFor(*mOtherClient, cStageBoxMIDIManager::SCENE_NUMBER, 1);
    ASSERT_EQ(1u, recalls.size());
    // The scene is bank * 128 + program, 128 + 5 = 133 or 0x0085, sent high byte first with one
    // more byte, 00, after it.
    EXPECT_EQ("008500", recalls[0].toHex().toStdString());

    // Scene 500 does not exist: consumed, nothing recalled. Bank 4 is not a bank.
    FromClient(Hex("bb0003cb74bb0004"));
    FromClient(Hex("cb00"));
    recalls = WaitFor(*mOtherClient, cStageBoxMIDIManager::SCENE_NUMBER, 1);
    ASSERT_EQ(1u, recalls.size());
    EXPECT_EQ("018000", recalls[0].toHex().toStdString()) << "bank 3 kept, program 0: scene 384";

    // The scene manager reports scene 300: bank select, then program change, each on its own.
    cJVNetMessage scene;
    scene.AppendDataBufferUWORD(300);
    ASSERT_TRUE(SendFromNowhere(cStageBoxMIDIManager::kName, cStageBoxMIDIManager::SCENE_NUMBER, scene));
    const std::vector<QByteArray> sent = WaitFor(*mClient, kMIDI, 2);
    ASSERT_EQ(2u, sent.size());
    // 300 is 2 * 128 + 44, so bank 2 goes out first and program 0x2c after it. In the reverse
    // order a receiver would combine the program with its old bank.
    EXPECT_EQ("bb0002", sent[0].toHex().toStdString());
    EXPECT_EQ("cb2c", sent[1].toHex().toStdString());
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(2, mManager->GetBank());
}

TEST_F(StageBoxMIDIManagerEngineTest, ClockGivesTheTempoFromTheTwentyFifthClockOverWholeBeats)
{
    // The clock function stays with the manager after this test body ends, so the counter is
    // shared with it instead of living on the stack.
    auto calls = std::make_shared<std::atomic<int>>(0);
    {
        cSyscallMessagesPollLocker pollLock;
        // 120 beats per minute: 24 clocks every 500 ms.
        mManager->SetMillisecondClock([calls] { return int64_t(std::llround((*calls)++ * (500.0 / 24.0))); });
        mManager->AddObjectToInformList(kLocalConnection, mClient->GetHandle(), cStageBoxMIDIManager::TEMPO,
                                        cStageBoxMIDIManager::TEMPO, 0, 0, false);
    }
    FromClient(QByteArray(24, '\xf8'));
    Probe();
    EXPECT_TRUE(Now(*mClient, cStageBoxMIDIManager::TEMPO).empty()) << "24 clocks span only 23 intervals";
    // These are clocks 25 to 30. Each is exactly 500 ms after the one 24 places before it, so each
    // gives 60000 / 500 = 120. SendMIDI is used because nothing recorded needs to be cleared.
    SendMIDI(QByteArray(6, '\xf8'), HandleOf(*mClient));
    const std::vector<QByteArray> tempi = WaitFor(*mClient, cStageBoxMIDIManager::TEMPO, 6);
    ASSERT_EQ(6u, tempi.size());
    for (const QByteArray& tempo : tempi)
    {
        EXPECT_EQ(Word(120).toHex(), tempo.toHex());
    }
}

TEST_F(StageBoxMIDIManagerEngineTest, ClocksThatArriveAllAtOnceGiveNoTempo)
{
    {
        cSyscallMessagesPollLocker pollLock;
        // The time stands still, so 24 intervals span 0 ms and no tempo can be worked out from
        // them.
        mManager->SetMillisecondClock([] { return int64_t(1000000); });
        mManager->AddObjectToInformList(kLocalConnection, mClient->GetHandle(), cStageBoxMIDIManager::TEMPO,
                                        cStageBoxMIDIManager::TEMPO, 0, 0, false);
    }
    FromClient(QByteArray(48, '\xf8'));
    Probe();
    EXPECT_TRUE(Now(*mClient, cStageBoxMIDIManager::TEMPO).empty());
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(0, mManager->GetLastTempo());
}

// ---------------------------------------------------------------- system-exclusive messages

struct sSysexCase
{
    const char* mWhat;
    QByteArray mRequest;
    // The reply both clients get; empty for none.
    const char* mReply;
};

// The table is a sequence and not a set of separate cases: each get shows what the sets before it
// left behind, including those that were refused. A refused or unknown request gets no reply but
// is still relayed unchanged to the other client.
TEST_F(StageBoxMIDIManagerEngineTest, SystemExclusiveRequestsAreAnsweredToEveryClient)
{
    LinkClients();
    // In 0b 03 03 4b 69 63 6b, command 3 sets the name of note 3 to "Kick". Command 1 asks for it,
    // and the reply, command 2, fills the name to eight bytes with zeros. Colours use 6 to set, 4
    // to ask and 5 to reply. A socket without a driver is still answered, with 0.
    const sSysexCase cases[] = {
        {"set a name, then", Sysex("0b03034b69636b"), ""},
        {"get it", Sysex("0b0103"), "f000004e501001000b02034b69636b00000000f7"},
        {"a name with a dollar sign is refused", Sysex("0b030324"), ""},
        {"so is one with a NUL", Sysex("0b0303410042"), ""},
        {"and changed nothing", Sysex("0b0103"), "f000004e501001000b02034b69636b00000000f7"},
        {"only eight characters are taken", Sysex("0b0304414243444546474849"), ""},
        {"so", Sysex("0b0104"), "f000004e501001000b02044142434445464748f7"},
        {"set a colour", Sysex("0b060305"), ""},
        {"get it", Sysex("0b0403"), "f000004e501001000b050305f7"},
        {"colours above 7 are refused", Sysex("0b060309"), ""},
        {"and changed nothing", Sysex("0b0403"), "f000004e501001000b050305f7"},
        {"no name for DCA 16", Sysex("0f0146"), ""},
        {"pad of a socket no driver has", Sysex("0b0714"), "f000004e501001000b081400f7"},
        {"phantom power of one", Sysex("0b0a14"), "f000004e501001000b0b1400f7"},
        {"pad asked on channel B+1", Sysex("0c0700"), ""},
        {"a request cut short", Sysex("0b01"), ""},
        {"a reply code is no request", Sysex("0b0203"), ""},
        {"another maker", Hex("f0000021501001000b0103f7"), ""},
    };
    for (const sSysexCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        FromClient(c.mRequest);
        const QByteArray reply = Hex(c.mReply);
        // The request is relayed to the other client once it is handled, after any reply.
        const std::vector<QByteArray> theirs = WaitFor(*mOtherClient, kMIDI, reply.isEmpty() ? 1 : 2);
        // No wait is needed here: the relayed request comes after the reply, so once the other
        // client has it, the sender's reply is recorded too. The sender does not get its own
        // request back.
        const std::vector<QByteArray> mine = Now(*mClient, kMIDI);
        if (reply.isEmpty())
        {
            EXPECT_TRUE(mine.empty());
            ASSERT_EQ(1u, theirs.size());
            EXPECT_EQ(c.mRequest.toHex(), theirs[0].toHex());
            continue;
        }
        ASSERT_EQ(1u, mine.size());
        EXPECT_EQ(reply.toHex(), mine[0].toHex());
        ASSERT_EQ(2u, theirs.size());
        EXPECT_EQ(reply.toHex(), theirs[0].toHex()) << "the reply goes out as the request is handled";
    }
}

TEST_F(StageBoxMIDIManagerEngineTest, ACutShortSystemExclusiveRequestIsTraced)
{
    // The count below has to be exactly one, so lines logged during start-up are removed first.
    mLog.Clear();
    // Command 0x0d takes four data bytes: input, destination channel, destination note and level.
    // Only 03 and 10 are given here.
    FromClient(Sysex("0b0d0310"));
    Probe();
    EXPECT_EQ(1u, mLog.Count("set send level with 2 data bytes, 4 needed"));
}

TEST_F(StageBoxMIDIManagerEngineTest, ASendLevelReachesTheEngineOnlyForStripsTheConfigurationHas)
{
    // Input 2 into the configuration's first stereo aux, and into one it does not have.
    sChannelStripKey aux{STEREO_AUX_CHANNEL, 0};
    UBYTE bus = 0;
    bool missingAuxExists = true;
    {
        cSyscallMessagesPollLocker pollLock;
        const sMixerConfigurationSettings& configuration = mCore->GetMixerConfiguration();
        ASSERT_TRUE(configuration.DoesMixChannelExist(aux));
        bus = configuration.GetNumberOfMixChannel(aux);
        missingAuxExists = configuration.DoesMixChannelExist(sChannelStripKey{MONO_AUX_CHANNEL, 0});
    }
    // The last part of the test needs an aux that the configuration lacks. If the sample
    // configuration gained a mono aux, that part would no longer test anything, so the test stops
    // here.
    ASSERT_FALSE(missingAuxExists);
    // Each input has 56 consecutive aux gains, one per bus, so input 2 starts at offset 112.
    const UWORD method = UWORD(cInputMixer::AUX_GAIN + 56 * 2 + bus);
    Watch(Inputs(), method);
    // Input 2, then channel 0x0d with note 0x40, which is 64 and the first stereo aux, then the
    // level 0x50, or 80.
    FromClient(Sysex("0b0d020d4050"));
    const std::vector<QByteArray> told = WaitFor(*mWatch, method, 1);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(Word(cStageBoxMIDIManager::MIDIToLevel(0x50)).toHex(), told[0].toHex());

    // The same send changed elsewhere leaves as command 13, the level at its seven bits.
    LinkClients();
    ASSERT_TRUE(SendFromNowhere(NameOf(Inputs()).c_str(), method, Word(0x8000)));
    const std::vector<QByteArray> sent = WaitFor(*mClient, kMIDI, 1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("f000004e501001000b0d020d406bf7", sent[0].toHex().toStdString());

    ClearWatch();
    // Note 0 on channel 13 would be the missing mono aux 0. Input 2's gain on bus 0 is watched,
    // where a lookup that fell back to 0 would write.
    const UWORD missing = UWORD(cInputMixer::AUX_GAIN + 56 * 2 + 0);
    Watch(Inputs(), missing);
    FromClient(Sysex("0b0d020d0050"));
    Probe();
    EXPECT_TRUE(Now(*mWatch, missing).empty());
}
// Mains as an LR pair, FX sends and FX returns, in a configuration that has them.
TEST_F(StageBoxMIDIManagerEngineTest, PairedMainsFXSendsAndFXReturnsFollowMIDIAndLeaveAsMIDI)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfStereoFXSends = 2;
    configuration.mNumberOfPAFLs = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    // The cache is updated after the last field is set and before the configuration is validated,
    // packed and compared.
    configuration.UpdateCache();
    ASSERT_TRUE(configuration.IsValid());
    cJVNetMessage wire(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
    configuration.PackJVNetMessage(wire, 0);
    // Packing starts at offset 0, so the length byte at that place is written afterwards.
    wire.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
    ASSERT_TRUE(SendFromNowhere(cVXIdentification::kName, cVXIdentification::SET_MIXER_CONFIGURATION, wire));
    // The change takes effect after the message has been sent, so the test waits for it and then
    // for the links. Bus numbers and the FX mixers are fetched only after that, because they
    // belong to the new configuration.
    ASSERT_TRUE(WaitUnderLock([&] { return mCore->GetMixerConfiguration() == configuration; }, kShortWait));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());

    cFXMixer* returns = nullptr;
    cFXSendMixer* sends = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        returns = mCore->GetFXMixerDriver()->GetFXMixer();
        sends = mCore->GetFXSendMixerDriver()->GetFXSendMixer();
    }
    ASSERT_NE(nullptr, returns);
    ASSERT_NE(nullptr, sends);
    const UWORD main0 = UWORD(cMixMixer::MUTE + BusOf({MAIN_CHANNEL, 0}));
    const UWORD main1 = UWORD(cMixMixer::MUTE + BusOf({MAIN_CHANNEL, 1}));
    struct sCase
    {
        const char* mWhat;
        const char* mBytes;
        std::vector<std::pair<cNetObject*, UWORD>> mTold;
        QByteArray mValue;
    };
    // Note 0x31 is 49, main 1, and both mains of the LR pair have to be told. Note 0x21 is 33, FX
    // return 1, whose left channel is gain 2 because a return takes two channels. Note 0x11 is 17,
    // the second stereo FX send.
    const sCase cases[] = {
        {"muting main 1 mutes its pair too", "9f317f", {{Mixes(), main0}, {Mixes(), main1}}, Bytes({1})},
        {"an FX return's mute", "9f207f", {{returns, cFXMixer::MUTE + 0}}, Bytes({1})},
        {"an FX return's fader, on its left channel", "bf632162170664", {{returns, cFXMixer::MAIN_GAIN + 2}},
         Word(cStageBoxMIDIManager::MIDIToLevel(100))},
        {"a stereo FX send's mute", "9f117f", {{sends, cFXSendMixer::SEND_MUTE + 1}}, Bytes({1})},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        ClearWatch();
        for (const auto& told : c.mTold)
        {
            Watch(told.first, told.second);
        }
        FromClient(Hex(c.mBytes));
        for (const auto& told : c.mTold)
        {
            const std::vector<QByteArray> values = WaitFor(*mWatch, told.second, 1);
            ASSERT_EQ(1u, values.size()) << told.second;
            EXPECT_EQ(c.mValue.toHex(), values[0].toHex());
        }
    }

    LinkClients();
    // FX return 0 was muted by a case above, so this unmute is a change. Note 0x20 is 32, the
    // first FX return.
    ASSERT_TRUE(SendFromNowhere(NameOf(returns).c_str(), cFXMixer::MUTE + 0, Bytes({0})));
    const std::vector<QByteArray> sent = WaitFor(*mClient, kMIDI, 1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("9f203f2000", sent[0].toHex().toStdString());
}

TEST_F(StageBoxMIDIManagerEngineTest, PitchChangeAndSystemExclusiveSetThePreamps)
{
    ASSERT_TRUE(WaitUnderLock([&] { return mCore->GetPZDriver() != nullptr && mCore->GetStageBoxInputDriver() != nullptr; },
                              kShortWait));
    // Both lambdas reach into engine objects without taking the lock, so they are called only
    // while it is held: inside WaitUnderLock or under the block's own locker.
    const auto expanderGain = [&](UWORD socket) { return mCore->GetPZDriver()->GetAnalogueInput(socket)->GetGain(); };
    const auto ownSocket = [&](UWORD socket) { return mCore->GetStageBoxInputDriver()->GetAnalogueInput(socket); };
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_NE(nullptr, mCore->GetPZDriver()->GetAnalogueInput(6));
        ASSERT_NE(nullptr, ownSocket(3));
    }
    // Socket 70 is the expander's socket 6; full scale is 15360, zero 1280.
    FromClient(Hex("eb467f" "eb0300"));
    EXPECT_TRUE(WaitUnderLock([&] { return expanderGain(6) == 15360 && ownSocket(3)->GetGain() == 1280; }, kShortWait));

    LinkClients();
    FromClient(Sysex("0b09027f"));
    // The set command is not answered, so the test waits until the preamp has the pad before
    // asking for it. Asked earlier, the reply could still show the old state.
    EXPECT_TRUE(WaitUnderLock([&] { return ownSocket(2)->GetPad(); }, kShortWait));
    FromClient(Sysex("0b0702"));
    std::vector<QByteArray> reply = WaitFor(*mClient, kMIDI, 1);
    ASSERT_EQ(1u, reply.size());
    EXPECT_EQ("f000004e501001000b08027ff7", reply[0].toHex().toStdString());

    // Phantom power is switched on with 0x40 but the reply reports 0x7f: the setting is kept as on
    // or off, not as the number that was sent.
    FromClient(Sysex("0b0c0540"));
    EXPECT_TRUE(WaitUnderLock([&] { return ownSocket(5)->GetPhantomPower(); }, kShortWait));
    FromClient(Sysex("0b0a05"));
    reply = WaitFor(*mClient, kMIDI, 1);
    ASSERT_EQ(1u, reply.size());
    EXPECT_EQ("f000004e501001000b0b057ff7", reply[0].toHex().toStdString());
}
} // namespace
