// The MIDI strips in a real registry with the real surface MIDI manager and
// matcher, a storage file in a temporary folder and the system builder's
// links: the default messages, MIDI leaving when a control moves and values
// coming back through the matcher, the fader's hold-off counted in ticks,
// local and remote keys, statuses both ways, settings too long or too short,
// and the channel list's 32 strips.
#include "Surface/Core/Strips/StripMIDIController.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SurfaceChannels.h"
#include "Surface/Core/SurfaceMIDIManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
using cStrip = cStripMIDIController;

// A setting travels as its length byte followed by that many message bytes, so the default fader
// message becomes 3, 0xB1, number, 0xFF. At most 15 bytes are copied, while the length byte itself
// goes out as it stands.
QByteArray SettingBytes(const sCustomMIDIMessage& message)
{
    return Bytes({message.mLength}) +
           QByteArray(reinterpret_cast<const char*>(message.mBytes), std::min<int>(message.mLength, 15));
}

// The status layout is one version byte, ten settings and three local flags. With three-byte
// messages that is 1 + 10 * 4 + 3 = 44 bytes, the size the cut statuses below are measured
// against.
QByteArray DefaultStatus(UBYTE strip, int version = 2)
{
    QByteArray status = Bytes({version});
    for (UBYTE message = 0; message < cStrip::kNumberOfMessages; ++message)
    {
        status += SettingBytes(cStrip::DefaultMessage(message, strip));
    }
    return status + Bytes({0, 0, 0});
}

// One strip is tested at a time. The peer plays both outside parties: it subscribes to the strip
// and records what it tells, and it is the sender of requests and of incoming MIDI. Start may be
// called repeatedly in a test to replace the strip, while the MIDI manager and the recorders stay.
class StripMIDIControllerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // Links to objects this test does not make are given up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        // Objects are made and deleted under the message-poll lock. The MIDI manager has to exist
        // before Start makes a strip, because with a retry limit of 0 a link to something absent
        // is not tried again later.
        cSyscallMessagesPollLocker pollLock;
        mPeer = MakeRecorder("MIDI Strip Test Peer", 0);
        mColours = MakeRecorder("MIDI Strip Name Colour Manager", 64);
        mSafes = MakeRecorder("Surface Scene Safe Manager", 64);
        mMIDI = std::make_unique<cSurfaceMIDIManager>();
    }
    void TearDown() override
    {
        {
            // The strip goes first, while the objects it is linked to still exist. The storage
            // follows outside this block, since the strip was constructed on a reference to it.
            cSyscallMessagesPollLocker pollLock;
            mStrip.reset();
            mMIDI.reset();
            mPeer.reset();
            mColours.reset();
            mSafes.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // A start of the surface: the storage file opened again and strip n made on it, its links made.
    void Start(UBYTE strip, bool offline = false)
    {
        {
            // The old strip must be gone before its storage is closed.
            cSyscallMessagesPollLocker pollLock;
            mStrip.reset();
        }
        // Without this reset, make_unique would open the second manager on the file while the
        // first one still held it, because the assignment drops the old object last.
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 4096, false, true);
        char name[64];
        // Names count from 1 and strip numbers from 0, so strip 5 carries the number 6 in its
        // name.
        snprintf(name, sizeof(name), cStrip::kNameFormat, strip + 1);
        {
            cSyscallMessagesPollLocker pollLock;
            mStrip = std::make_unique<cStrip>(name, "", sChannelStripKey{MIDI_CHANNEL, strip}, nullptr,
                                              sStripEngine(nullptr), *mStorage, offline);
        }
        // The links are made by delivering the queued messages, after the lock is released. The
        // subscriptions belong to the new strip, so they are made again at each start, and
        // whatever arrived so far is thrown away to let a test see only its own informs.
        DeliverAll();
        Listen(cStrip::M_MIDI_OUT);
        Listen(cStrip::M_FADER_POSITION);
        Listen(cStrip::M_MUTE_STATE);
        TakeParameters(*mPeer);
    }
    // The peer is informed under the strip's own method number, which lets Heard filter with the
    // strip's constants.
    void Listen(UWORD method) { Subscribe(*mStrip, kLocalConnection, mPeer->GetHandle(), method, method); }
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mStrip->GetHandle(), method, data);
    }
    // MIDI from the engine's MIDI manager.
    void MIDIIn(const QByteArray& bytes)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mMIDI->GetHandle(), cMIDIManager::OFF_NODE_MIDI, bytes);
    }
    // Taking empties the peer's record for all methods, not just the one asked for. To check two
    // methods after one action, take the informs once and filter them with DataOf.
    std::vector<QByteArray> Heard(UWORD method) { return DataOf(TakeParameters(*mPeer), method); }
    std::vector<QByteArray> MIDIOut() { return Heard(cStrip::M_MIDI_OUT); }
    // Asks the strip for its status and returns the data of the first OK or fail reply. Pending
    // informs are discarded on the way, so call Heard before Status if both matter. A refusal or a
    // missing reply gives a marker text that equals no valid status, so the comparison fails
    // visibly.
    QByteArray Status()
    {
        TakeParameters(*mPeer);
        mPeer->mReceived.clear();
        Send(M_ALL_GET_CURRENT_STORE);
        // The reply is only queued by the request; this poll brings it to the peer.
        gRegistryRouter->SyscallPoll();
        for (const sReceivedMessage& message : mPeer->mReceived)
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                return message.mMethod == M_REPLY_OK ? message.mData : QByteArray("<fail>");
            }
        }
        return QByteArray("<none>");
    }
    static std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mPeer;
    std::unique_ptr<cRecordingObject> mColours;
    std::unique_ptr<cRecordingObject> mSafes;
    std::unique_ptr<cSurfaceMIDIManager> mMIDI;
    std::unique_ptr<cStrip> mStrip;
};

TEST_F(StripMIDIControllerTest, AFreshStripHasTheDefaultMessagesAndGivesThemToTheMatcher)
{
    struct sCase
    {
        UBYTE mStrip;
        std::vector<QByteArray> mSettings;
    };
    // The fader uses 0xB1 with the strip number, and rotary r uses 0xB2 with strip + 32 * r, so
    // strip 5 gets 5, 37, 69, 101, 133 and 165. The three keys use 0x91 with strip, strip + 64 and
    // strip + 32. The numbers are not cut to seven bits, and 0xFF marks where the value goes.
    const sCase cases[] = {
        {5, {Bytes({3, 0xB1, 5, 0xFF}), Bytes({3, 0xB2, 5, 0xFF}), Bytes({3, 0xB2, 37, 0xFF}),
             Bytes({3, 0xB2, 69, 0xFF}), Bytes({3, 0xB2, 101, 0xFF}), Bytes({3, 0xB2, 133, 0xFF}), Bytes({3, 0xB2, 165, 0xFF}),
             Bytes({3, 0x91, 5, 0xFF}), Bytes({3, 0x91, 69, 0xFF}), Bytes({3, 0x91, 37, 0xFF})}},
        {31, {Bytes({3, 0xB1, 31, 0xFF}), Bytes({3, 0xB2, 31, 0xFF}), Bytes({3, 0xB2, 63, 0xFF}),
              Bytes({3, 0xB2, 95, 0xFF}), Bytes({3, 0xB2, 127, 0xFF}), Bytes({3, 0xB2, 159, 0xFF}), Bytes({3, 0xB2, 191, 0xFF}),
              Bytes({3, 0x91, 31, 0xFF}), Bytes({3, 0x91, 95, 0xFF}), Bytes({3, 0x91, 63, 0xFF})}},
    };
    for (const sCase& c : cases)
    {
        // Start would otherwise load the settings stored by the strip of the previous case.
        QFile::remove(mFolder.filePath("SRAM"));
        Start(c.mStrip);
        EXPECT_STREQ(mStrip->GetStripClassName(), "cStripMIDIController");
        EXPECT_EQ(mStrip->GetNumberOfParameters(), 78);
        QByteArray expected = Bytes({2});
        for (UBYTE m = 0; m < cStrip::kNumberOfMessages; ++m)
        {
            EXPECT_EQ(Hex(SettingBytes(mStrip->GetMessage(m))), Hex(c.mSettings[m])) << "strip " << int(c.mStrip);
            EXPECT_EQ(mStrip->GetMessage(m).mLastValue, 0);
            expected += c.mSettings[m];
            // The link gave the matcher the setting, with its value byte at the end.
            int position = -2;
            // The matcher knows each message as 32 * message + strip, so message 2 of strip 5 is
            // 69. The position counts from the first MIDI byte, without the length byte, and
            // starts at -2 here so that an untouched result cannot pass.
            EXPECT_TRUE(mMIDI->GetMatcher()->GetValuePosition(32 * m + c.mStrip, position));
            EXPECT_EQ(position, 2);
        }
        EXPECT_EQ(Hex(Status()), Hex(expected + Bytes({0, 0, 0})));
    }
}

TEST_F(StripMIDIControllerTest, AFaderMoveSendsItsValueOnceAndMIDIBackMovesTheFaderAfterTheHoldOff)
{
    Start(5);
    struct sMove
    {
        UWORD mPosition;
        std::vector<QByteArray> mSent;
    };
    // The value sent is the low byte of the position halved: 0x82 gives 0x41, and 0x1FE is cut to
    // 0xFE and gives 0x7F. An unchanged value is not sent again, but the position is told in full
    // after each move.
    const sMove moves[] = {
        {0x80, {Bytes({0xB1, 0x05, 0x40})}},
        {0x81, {}}, // the same MIDI value
        {0x82, {Bytes({0xB1, 0x05, 0x41})}},
        {0x1FE, {Bytes({0xB1, 0x05, 0x7F})}}, // the low byte only
    };
    for (const sMove& move : moves)
    {
        mStrip->SurfaceFader(CHANNEL_FADER, move.mPosition, move.mPosition, nullptr);
        const std::vector<sReceivedMessage> informs = TakeParameters(*mPeer);
        EXPECT_EQ(DataOf(informs, cStrip::M_MIDI_OUT), move.mSent) << move.mPosition;
        EXPECT_EQ(DataOf(informs, cStrip::M_FADER_POSITION), (std::vector<QByteArray>{Word(move.mPosition)}));
    }
    // The device's values are held off for 26 ticks after the move, then taken.
    for (int tick = 0; tick < 26; ++tick)
    {
        MIDIIn(Bytes({0xB1, 0x05, 0x10}));
        EXPECT_TRUE(Heard(cStrip::M_FADER_POSITION).empty()) << "tick " << tick;
        Tick();
    }
    EXPECT_EQ(mStrip->GetFaderHoldOff(), -1);
    MIDIIn(Bytes({0xB1, 0x05, 0x10}));
    // An incoming value is doubled into a position, the reverse of sending: 0x10 becomes 0x20.
    EXPECT_EQ(Heard(cStrip::M_FADER_POSITION), (std::vector<QByteArray>{Word(0x20)}));
    EXPECT_EQ(mStrip->GetFaderState(CHANNEL_FADER)->mValue, 0x20);
    EXPECT_FALSE(mStrip->GetFaderState(SENDS_ON_FADER).has_value());
    EXPECT_TRUE(MIDIOut().empty()) << "a value from the device is not sent back";
}

TEST_F(StripMIDIControllerTest, RotariesSendTheirValueMaskedToSevenBitsAndFollowTheDevice)
{
    Start(2);
    mStrip->SurfaceRotaryValue(0, 0x33, nullptr);
    mStrip->SurfaceRotaryValue(5, 0x1C5, nullptr);
    // Rotary 5 of strip 2 has the number 2 + 5 * 32 = 162, and 0x1C5 masked with 0x7F leaves 0x45.
    EXPECT_EQ(MIDIOut(), (std::vector<QByteArray>{Bytes({0xB2, 0x02, 0x33}), Bytes({0xB2, 162, 0x45})}));
    // Number 34 is 2 + 32, which is rotary 1.
    MIDIIn(Bytes({0xB2, 34, 0x51}));
    const tRotaryState state = mStrip->GetRotaryState(1);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->mValue, 0x51);
    EXPECT_EQ(state->mMaximum, 127);
    EXPECT_EQ(state->mColour, RGB_LED_WHITE);
    EXPECT_EQ(state->mDisplayType, nChannelLCD::ROTARY_TYPE_MIDI);
    // The six rotaries are 0 to 5, so 6 is the first index without a state.
    EXPECT_FALSE(mStrip->GetRotaryState(6).has_value());
}

TEST_F(StripMIDIControllerTest, MuteRequestsSendByTheLocalFlagAndOnlyALocalKeyChangesByItself)
{
    struct sCase
    {
        bool mLocal;
        bool mRequest;
        QByteArray mSent;
        bool mMutedAfter;
    };
    // A fresh message has the last value 0 and sends 127, whichever way the request goes. After
    // 127 it sends 63, the highest value that still reads as off. Without the local flag the mute
    // state waits for the device to answer; with it the key changes at once.
    const sCase cases[] = {
        {false, true, Bytes({0x91, 0x04, 127}), false},
        {false, false, Bytes({0x91, 0x04, 127}), false},
        {true, true, Bytes({0x91, 0x04, 127}), true},
        {true, false, Bytes({0x91, 0x04, 63}), false},
    };
    for (const sCase& c : cases)
    {
        // A fresh strip for each: the message's last value decides what is sent.
        QFile::remove(mFolder.filePath("SRAM"));
        Start(4);
        Send(cStrip::M_FIRST_LOCAL + cStrip::MUTE_KEY, Bytes({c.mLocal ? 1 : 0}));
        if (c.mLocal && !c.mRequest)
        {
            // This leaves the last value at 127, and the TakeParameters below removes its MIDI
            // from the count.
            mStrip->SurfaceMute(true, nullptr); // so that the request turns it off
        }
        TakeParameters(*mPeer);
        mStrip->SurfaceMute(c.mRequest, nullptr);
        EXPECT_EQ(MIDIOut(), (std::vector<QByteArray>{c.mSent})) << c.mLocal << c.mRequest;
        EXPECT_EQ(mStrip->IsMuted(), c.mMutedAfter) << c.mLocal << c.mRequest;
    }
}

TEST_F(StripMIDIControllerTest, KeyValuesFromTheDeviceSetTheStateByHalves)
{
    Start(4);
    struct sCase
    {
        int mValue;
        bool mBefore;
        bool mAfter;
    };
    // Values 1 to 63 switch off and 64 to 127 switch on. 0 and anything from 128 up leave the
    // state alone, which is why those are tried from both states or from the state a wrong reading
    // would change.
    const sCase cases[] = {{0, true, true}, {0, false, false}, {1, true, false},  {63, true, false},
                           {64, false, true}, {127, false, true}, {128, false, false}, {255, true, true}};
    for (const sCase& c : cases)
    {
        Send(cStrip::M_MUTE_STATE, Bytes({c.mBefore ? 1 : 0}));
        // The value goes straight to the strip's own method, past the matcher, so values that are
        // no MIDI data bytes can be tried too.
        Send(cStrip::M_FIRST_MIDI_VALUE + cStrip::MUTE_MESSAGE, Bytes({c.mValue}));
        EXPECT_EQ(mStrip->IsMuted(), c.mAfter) << c.mValue;
        Send(cStrip::M_MIX_LED_STATE, Bytes({c.mBefore ? 1 : 0}));
        Send(cStrip::M_FIRST_MIDI_VALUE + cStrip::MIX_MESSAGE, Bytes({c.mValue}));
        EXPECT_EQ(mStrip->GetMixLEDOn(), c.mAfter) << c.mValue;
    }
    // Through the matcher: the PAFL key's note.
    MIDIIn(Bytes({0x91, 68, 100}));
    EXPECT_TRUE(mStrip->IsPAFLd());
}

TEST_F(StripMIDIControllerTest, StatusesAreTakenByVersionAndReadWholeBeforeAnythingChanges)
{
    Start(3);
    Listen(cStrip::M_FIRST_SETTING + 6);
    // Every part differs from the defaults: a two-byte fader message, other rotary and key
    // messages, and the first and third local flags set. A bad status taken even partly would
    // therefore show in the comparisons below.
    QByteArray status = Bytes({2, 2, 0xC1, 0xFF});
    for (int m = 1; m < 10; ++m)
    {
        status += Bytes({3, 0xB5, m, 0xFF});
    }
    status += Bytes({1, 0, 1});
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Hex(Status()), Hex(status));
    EXPECT_TRUE(mStrip->GetLocal(cStrip::MUTE_KEY));
    EXPECT_TRUE(mStrip->GetLocal(cStrip::MIX_KEY));
    int position = 0;
    // Message 0 of strip 3 has the matcher number 3. With only one byte before the 0xFF, the value
    // position moves from 2 to 1.
    ASSERT_TRUE(mMIDI->GetMatcher()->GetValuePosition(3, position));
    EXPECT_EQ(position, 1) << "the matcher learnt the new fader message";

    struct sBad
    {
        const char* mWhat;
        QByteArray mStatus;
        const char* mTrace;
    };
    // The cut at 20 bytes keeps the version and four whole settings, 17 bytes, then a length of 3
    // with only two bytes behind it. The last case has 42 of 44 bytes, so all settings are
    // readable and only the flags fall short; still none of them may be applied.
    const sBad bad[] = {
        {"version 3", Bytes({3}) + DefaultStatus(3).mid(1), "Mismatch version numbers"},
        {"empty", QByteArray(), "needs 1 bytes"},
        {"cut in a setting", DefaultStatus(3).left(20), "too short"},
        {"no local flags", DefaultStatus(3).left(DefaultStatus(3).size() - 2), "needs 44 bytes"},
    };
    for (const sBad& b : bad)
    {
        const std::string errors = CaptureErrors([&] { Send(M_ALL_SET_CURRENT_STORE, b.mStatus); });
        EXPECT_TRUE(Contains(errors, b.mTrace)) << b.mWhat << ": " << errors;
        EXPECT_EQ(Hex(Status()), Hex(status)) << b.mWhat;
    }

    // Version 1 knew no sixth rotary: a differing one becomes its default.
    TakeParameters(*mPeer);
    QByteArray old = Bytes({1});
    for (UBYTE m = 0; m < 10; ++m)
    {
        old += m == 6 ? Bytes({3, 0xB9, 9, 0xFF}) : SettingBytes(cStrip::DefaultMessage(m, 3));
    }
    old += Bytes({0, 0, 0});
    Send(M_ALL_SET_CURRENT_STORE, old);
    // The default number is 3 + 5 * 32 = 163. The replacement is told to subscribers, and the
    // status read next is written as version 2 again.
    EXPECT_EQ(Heard(cStrip::M_FIRST_SETTING + 6), (std::vector<QByteArray>{Bytes({3, 0xB2, 163, 0xFF})}));
    EXPECT_EQ(Hex(Status()), Hex(DefaultStatus(3)));
}

TEST_F(StripMIDIControllerTest, SettingLengthsAbove15AreMadeThreeAndShortSettingsChangeNothing)
{
    Start(0);
    Listen(cStrip::M_FIRST_SETTING + 1);
    TakeParameters(*mPeer);
    // Length 16 on rotary 1: its bytes stay, the length becomes 3 and is told.
    std::string errors = CaptureErrors([&] { Send(cStrip::M_FIRST_SETTING + 1, Bytes({16}) + QByteArray(16, 0x22)); });
    EXPECT_TRUE(Contains(errors, "Corrupt CustomMIDI Message")) << errors;
    EXPECT_EQ(Hex(SettingBytes(mStrip->GetMessage(1))), Hex(Bytes({3, 0xB2, 0, 0xFF})));
    EXPECT_EQ(Heard(cStrip::M_FIRST_SETTING + 1), (std::vector<QByteArray>{Bytes({3, 0xB2, 0, 0xFF})}));
    // The offset 5 skips the version byte and the four bytes of the fader setting.
    EXPECT_EQ(Hex(Status().mid(5, 4)), Hex(Bytes({3, 0xB2, 0, 0xFF})));

    // The first has no length byte at all, the second announces four bytes and brings two. Neither
    // is stored or told.
    for (const QByteArray& shortSetting : {QByteArray(), Bytes({4, 0xB3, 1})})
    {
        errors = CaptureErrors([&] { Send(cStrip::M_FIRST_SETTING + 1, shortSetting); });
        EXPECT_TRUE(Contains(errors, "shorter than its length")) << errors;
        EXPECT_TRUE(Heard(cStrip::M_FIRST_SETTING + 1).empty());
    }
    EXPECT_EQ(Hex(SettingBytes(mStrip->GetMessage(1))), Hex(Bytes({3, 0xB2, 0, 0xFF})));

    // A length 0 message sends nothing; a status carrying a length above 15 is read as 3.
    Send(cStrip::M_FIRST_SETTING, Bytes({0}));
    mStrip->SurfaceFader(CHANNEL_FADER, 0x40, 0x40, nullptr);
    EXPECT_TRUE(MIDIOut().empty());
    // Here the length 20 is followed by three bytes, and reading it as 3 keeps the next settings
    // aligned. Unlike with a single setting, the bytes are taken: the number 0x01 differs from
    // strip 0's default of 0.
    QByteArray status = Bytes({2, 20, 0xB1, 0x01, 0xFF});
    for (UBYTE m = 1; m < 10; ++m)
    {
        status += SettingBytes(cStrip::DefaultMessage(m, 0));
    }
    status += Bytes({0, 0, 0});
    errors = CaptureErrors([&] { Send(M_ALL_SET_CURRENT_STORE, status); });
    EXPECT_TRUE(Contains(errors, "Corrupt CustomMIDI Message")) << errors;
    EXPECT_EQ(Hex(SettingBytes(mStrip->GetMessage(0))), Hex(Bytes({3, 0xB1, 0x01, 0xFF})));
}

TEST_F(StripMIDIControllerTest, SettingsAndLocalFlagsSurviveARestartAndDefaultsResetOnlyTheValues)
{
    Start(7);
    Send(cStrip::M_FIRST_SETTING + 7, Bytes({2, 0x95, 0xFF}));
    Send(cStrip::M_FIRST_LOCAL + cStrip::PAFL_KEY, Bytes({1}));
    mStrip->SurfaceFader(CHANNEL_FADER, 0x90, 0x90, nullptr);
    const QByteArray before = Status();
    // The file is kept this time, so the new strip has to load everything from it.
    Start(7);
    EXPECT_EQ(Hex(Status()), Hex(before));
    // The last value is not part of the status, so it needs its own check: 0x90 halved is 0x48.
    EXPECT_EQ(mStrip->GetMessage(cStrip::FADER_MESSAGE).mLastValue, 0x48);

    Send(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(mStrip->GetMessage(cStrip::FADER_MESSAGE).mLastValue, 0);
    EXPECT_EQ(Hex(Status()), Hex(before)) << "the defaults leave the settings";
}

TEST_F(StripMIDIControllerTest, StoresFollowChangeTrackingAndTheRecallFlagHoldsOffARecall)
{
    Start(1);
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    mPeer->mReceived.clear();
    // With tracking on and nothing changed, the update is refused; after the setting below has
    // changed, the same request succeeds.
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    gRegistryRouter->SyscallPoll();
    EXPECT_EQ(Methods(mPeer->mReceived), (std::vector<UWORD>{M_REPLY_FAIL}));
    Send(cStrip::M_FIRST_SETTING + 2, Bytes({3, 0xB4, 1, 0xFF}));
    mPeer->mReceived.clear();
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    gRegistryRouter->SyscallPoll();
    EXPECT_EQ(Methods(mPeer->mReceived), (std::vector<UWORD>{M_REPLY_OK}));

    mStrip->SetRecallFlag(true);
    // The flag makes this conditional recall leave the strip as it is. The same status is sent
    // again once the flag is cleared, to show that the flag alone made the difference.
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, DefaultStatus(1));
    EXPECT_EQ(mStrip->GetMessage(2).mBytes[0], 0xB4);
    mStrip->SetRecallFlag(false);
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, DefaultStatus(1));
    EXPECT_EQ(Hex(Status()), Hex(DefaultStatus(1)));
}

TEST_F(StripMIDIControllerTest, OfflineAStripsMIDIReachesTheSurfaceManagersOwnParserAndMatchesNoStrip)
{
    Start(6, true);
    // 0x1300 is simply the method number under which the peer receives what the manager's base
    // parser passes on.
    Subscribe(*mMIDI, kLocalConnection, mPeer->GetHandle(), 0x1300, cMIDIManager::OFF_NODE_MIDI_BASE_PARSER);
    TakeParameters(*mPeer);
    mStrip->SurfaceFader(CHANNEL_FADER, 0x20, 0x20, nullptr);
    const std::vector<sReceivedMessage> informs = TakeParameters(*mPeer);
    EXPECT_EQ(DataOf(informs, 0x1300), (std::vector<QByteArray>{Bytes({0xB1, 0x06, 0x10})}));
    // Its own message came back to no strip: the fader would have moved to 0x20 and been told.
    EXPECT_EQ(DataOf(informs, cStrip::M_FADER_POSITION), (std::vector<QByteArray>{Word(0x20)}));
    // Thirty ticks outlast the 26 of the hold-off, so a value merely held back would have come out
    // by now.
    for (int tick = 0; tick < 30; ++tick)
    {
        Tick();
    }
    EXPECT_TRUE(Heard(cStrip::M_FADER_POSITION).empty());
}

TEST_F(StripMIDIControllerTest, TheChannelListMakesThe32StripsOnceAndTheyOutliveARebuild)
{
    // All 32 strips share this one storage, so it is opened larger than the 4096 used for a single
    // strip.
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
    std::unique_ptr<cBankSwitcherManager> manager;
    {
        cSyscallMessagesPollLocker pollLock;
        manager = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, nullptr, nullptr, nullptr, *mStorage,
                                                         nullptr, "");
        manager->GetSurfaceChannels()->CreateMIDIStrips(*mStorage, "");
        manager->InitialEnquiryComplete(nullptr);
    }
    DeliverAll();
    cSurfaceChannels& channels = *manager->GetSurfaceChannels();
    for (UBYTE n = 0; n < 32; ++n)
    {
        cChannelStripControl* strip = channels.GetChannel(MIDI_CHANNEL, n);
        ASSERT_NE(strip, nullptr);
        char name[64];
        snprintf(name, sizeof(name), "Surface Strip, MIDI %02d", n + 1);
        EXPECT_STREQ(strip->GetName(), name);
        EXPECT_EQ(strip->GetChannelStrip().mChannelStripTypeNumber, n);
    }
    // The strip numbers run from 0 to 31; one past the end gives null.
    EXPECT_EQ(channels.GetChannel(MIDI_CHANNEL, 32), nullptr);
    for (cChannelStripControl* strip : channels.GetAllChannelStrips())
    {
        EXPECT_NE(strip->GetChannelStrip().mChannelStripType, MIDI_CHANNEL) << "not a configuration strip";
    }
    cChannelStripControl* first = channels.GetChannel(MIDI_CHANNEL, 0);
    // The second creation only reports an error, and a new input configuration rebuilds the
    // configured strips without touching these. The unchanged pointer shows that strip 0 was not
    // made anew.
    const std::string errors = CaptureErrors([&] {
        cSyscallMessagesPollLocker pollLock;
        channels.CreateMIDIStrips(*mStorage, "");
        channels.NewInputConfiguration();
    });
    EXPECT_TRUE(Contains(errors, "The MIDI strips exist already")) << errors;
    EXPECT_EQ(channels.GetChannel(MIDI_CHANNEL, 0), first);

    cSurfaceSceneSafesOrRecallFilter filter;
    // The filter entry is indexed by strip number from 0; strip 2 is checked as the neighbour that
    // must stay unaffected.
    filter.mMIDIStrips[3].mFlags[0] = true;
    channels.SetRecallFilters(filter);
    EXPECT_TRUE(channels.GetMIDIStrip(3)->GetRecallFlag());
    EXPECT_FALSE(channels.GetMIDIStrip(2)->GetRecallFlag());
    {
        // The manager and its strips have to go before TearDown closes the storage they were
        // created on.
        cSyscallMessagesPollLocker pollLock;
        manager.reset();
    }
}
} // namespace
