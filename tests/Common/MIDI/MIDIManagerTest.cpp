// The MIDI byte parsers: the transport's stream, read on ticks, with running
// status, real time inside messages and system messages; off-node MIDI from
// other net objects; the batching of unhandled traffic; and the relay of
// off-node MIDI between links.
#include "Common/MIDI/MIDIManager.h"

#include "JVNet/Core/MethodNumbers.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Hands over what it was given, at most 1024 bytes a tick, and keeps what it is sent.
class cFakeTransport : public cAbstractMIDISendReceiver
{
public:
    // The bytes are copied out before they are removed, since removal shifts the rest to the
    // front. An empty buffer gives 0, and anything above the limit waits for the next tick.
    UWORD GetData(UBYTE* destination) override
    {
        const int count = std::min<int>(kMaximumRead, mPending.size());
        memcpy(destination, mPending.constData(), size_t(count));
        mPending.remove(0, count);
        return UWORD(count);
    }
    // Each call becomes its own entry, so tests can check where messages were divided as well as
    // their bytes. The data is copied, because the pointer belongs to the caller.
    void SendData(const UBYTE* data, UWORD length) override
    {
        mSent.push_back(QByteArray(reinterpret_cast<const char*>(data), length));
    }

    QByteArray mPending;
    std::vector<QByteArray> mSent;
};

// Names every handler call and takes those it is told to.
class cWatchedMIDIManager : public cMIDIManager
{
public:
    // The expectations rely on the base channel being 11, counted from zero, which is why the
    // statuses meant for the handlers are 9b, bb and cb.
    cWatchedMIDIManager(cAbstractMIDISendReceiver* transport) : cMIDIManager("Watched MIDI Manager", transport, 3) {}

    bool ProcessNoteOff(UBYTE c, UBYTE n, UBYTE v) override { return Call("off", c, n, v); }
    bool ProcessNoteOn(UBYTE c, UBYTE n, UBYTE v) override { return Call("on", c, n, v); }
    // The origin goes into the recorded name, so a test can tell a control change from another net
    // object from one read off the transport.
    bool ProcessControlChange(UBYTE c, UBYTE n, UBYTE v, bool fromOffNode) override
    {
        return Call(fromOffNode ? "cc off-node" : "cc", c, n, v);
    }
    bool ProcessProgramChange(UBYTE p) override { return Call("program", p); }
    bool ProcessPitchChange(UBYTE c, UBYTE a, UBYTE b) override { return Call("pitch", c, a, b); }
    bool ProcessMTCQFrame(UBYTE d) override { return Call("mtc", d); }
    bool ProcessSongPositionPointer(UBYTE a, UBYTE b) override { return Call("song position", a, b); }
    bool TuneRequest() override { return Call("tune"); }
    bool SystemRealtime(UBYTE s) override { return Call("realtime", s); }
    // The recorded text holds the whole buffer in hex, including the opening f0 and the closing
    // f7.
    bool ProcessSysex() override
    {
        return Call("sysex " + QByteArray(reinterpret_cast<const char*>(GetSysex()), GetSysexLength()).toHex().toStdString());
    }

    // An argument left at -1 is absent. Data bytes are unsigned, so a real 0 is still printed. The
    // return value tells the parser whether the message was taken, and so whether it is passed on.
    bool Call(const std::string& what, int a = -1, int b = -1, int c = -1)
    {
        std::string call = what;
        for (int value : {a, b, c})
        {
            if (value >= 0)
            {
                call += " " + std::to_string(value);
            }
        }
        mCalls.push_back(call);
        return mHandled;
    }

    std::vector<std::string> mCalls;
    // False by default, so messages offered to a handler also show up at the output, where tests
    // can compare both.
    bool mHandled = false;
};

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

class MIDIManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // The poll lock is held while the net objects are made, and again when they are destroyed.
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cWatchedMIDIManager>(&mTransport);
        mLink = MakeRecorder("MIDI Link", 3);
        mOther = MakeRecorder("Other MIDI Link", 3);
    }
    void TearDown() override
    {
        {
            // The inner block releases the lock before the base fixture is torn down. The
            // transport is a member, so it outlives the manager that points to it.
            cSyscallMessagesPollLocker pollLock;
            mOther.reset();
            mLink.reset();
            mManager.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }

    // Bytes from the transport, read on as many ticks as they take.
    void FromTransport(const QByteArray& bytes)
    {
        mTransport.mPending += bytes;
        // Each tick takes what one read allows, so long input needs several. The loop ends only if
        // the manager keeps reading: a disabled one would leave the bytes in place, and the test
        // for that case ticks by hand instead.
        while (!mTransport.mPending.isEmpty())
        {
            mManager->ActionTick();
        }
        DeliverAll();
    }
    void Listen(cRecordingObject& link)
    {
        Subscribe(*mManager, kLocalConnection, link.GetHandle(), cMIDIManager::OFF_NODE_MIDI,
                  cMIDIManager::OFF_NODE_MIDI);
        // Whatever subscribing delivered is dropped, so OffNode returns MIDI traffic alone.
        link.mReceived.clear();
    }
    // What reached link on its off-node parameter, one entry per message.
    static std::vector<QByteArray> OffNode(cRecordingObject& link)
    {
        return DataOf(TakeParameters(link), cMIDIManager::OFF_NODE_MIDI);
    }
    // The sender's handle matters here, because the relay uses it to leave that link out.
    void OffNodeFrom(cRecordingObject& sender, UWORD method, const QByteArray& bytes)
    {
        Deliver(kLocalConnection, sender.GetHandle(), mManager->GetHandle(), method, bytes);
    }

    cFakeTransport mTransport;
    std::unique_ptr<cWatchedMIDIManager> mManager;
    std::unique_ptr<cRecordingObject> mLink;
    std::unique_ptr<cRecordingObject> mOther;
};

// ---------------------------------------------------------------- the transport's stream

struct sPortCase
{
    // Shown with a failure to identify the case.
    const char* mWhat;
    const char* mBytes;
    std::vector<std::string> mCalls;
    // Unhandled traffic: the one-byte real-time messages first, then the tick's batch.
    std::vector<const char*> mPassedOn;
};

TEST_F(MIDIManagerTest, TransportBytesBecomeWholeMessagesAndWhatIsNotHandledLeavesOnParameterOne)
{
    // Running status is written out when traffic is passed on: 9b3c7f3e40 leaves as 9b3c7f9b3e40.
    // In c005cb06 the first program change is for channel 0 and is not offered, the second is for
    // channel 11 and is, and both leave in one batch. A clock does not wait for the batch, so it
    // comes out ahead of the note it interrupted.
    const sPortCase cases[] = {
        {"data before any status is ignored", "3c7f9b3c7f", {"on 11 60 127"}, {"9b3c7f"}},
        {"running status makes two", "9b3c7f3e40", {"on 11 60 127", "on 11 62 64"}, {"9b3c7f9b3e40"}},
        {"a clock inside a note on leaves at once", "9b3cf87f", {"realtime 248", "on 11 60 127"}, {"f8", "9b3c7f"}},
        {"a program change off the base channel reaches no handler", "c005cb06", {"program 6"}, {"c005cb06"}},
        {"a note on another channel reaches no handler", "903c7f", {}, {"903c7f"}},
        {"a tune request is passed on unoffered", "f6", {}, {"f6"}},
        {"song position completes at three bytes", "f20102", {"song position 1 2"}, {"f20102"}},
        {"a whole system-exclusive message", "f0010203f7", {"sysex f0010203f7"}, {"f0010203f7"}},
        {"an end byte outside a system-exclusive message is ignored", "f7", {}, {}},
        {"data after a system message is ignored", "f63c7f", {}, {"f6"}},
    };
    for (const sPortCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // A fresh parser for each case.
        {
            // Rebuilding the manager keeps running status or a half-read message from leaking into
            // the next case. The new manager has no subscribers, so the link has to subscribe
            // again afterwards.
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mManager = std::make_unique<cWatchedMIDIManager>(&mTransport);
        }
        Listen(*mLink);
        FromTransport(Hex(c.mBytes));
        EXPECT_EQ(c.mCalls, mManager->mCalls);
        std::vector<QByteArray> expected;
        for (const char* passed : c.mPassedOn)
        {
            expected.push_back(Hex(passed));
        }
        EXPECT_EQ(expected, OffNode(*mLink));
    }
}

TEST_F(MIDIManagerTest, AMessageSplitOverTwoTicksIsOneMessage)
{
    Listen(*mLink);
    // Two of the three bytes of a note on. The parser must hold them across the tick and neither
    // offer nor send anything yet.
    FromTransport(Hex("9b3c"));
    EXPECT_TRUE(mManager->mCalls.empty());
    EXPECT_TRUE(OffNode(*mLink).empty()) << "nothing whole yet";
    FromTransport(Hex("7f"));
    EXPECT_EQ(std::vector<std::string>{"on 11 60 127"}, mManager->mCalls);
    EXPECT_EQ(std::vector<QByteArray>{Hex("9b3c7f")}, OffNode(*mLink));
}

TEST_F(MIDIManagerTest, HandledMessagesAreNotPassedOn)
{
    Listen(*mLink);
    mManager->mHandled = true;
    // A note, a clock and a system-exclusive message that has no end byte. The last is neither
    // offered nor passed on, so two calls are expected.
    FromTransport(Hex("9b3c7ff8f0417f"));
    EXPECT_EQ((std::vector<std::string>{"on 11 60 127", "realtime 248"}), mManager->mCalls);
    EXPECT_TRUE(OffNode(*mLink).empty());
}

TEST_F(MIDIManagerTest, ASystemExclusiveMessageOfTheBufferSizeIsDroppedToItsEnd)
{
    Listen(*mLink);
    // The data alone fills the buffer, and the f0 in front takes it over the limit. The whole
    // input is also longer than one read of 1024 bytes, so the dropping must carry on into the
    // next tick until f7 arrives.
    QByteArray tooLong = Hex("f0") + QByteArray(cMIDIManager::kBufferSize, '\x11') + Hex("f7903c7f");
    FromTransport(tooLong);
    EXPECT_EQ(std::vector<std::string>{}, mManager->mCalls) << "the note is on channel 0, not the base channel";
    EXPECT_EQ(std::vector<QByteArray>{Hex("903c7f")}, OffNode(*mLink)) << "the long message is gone, the note is not";
}

TEST_F(MIDIManagerTest, AllUnhandledTrafficOfATickLeavesAsOneMessage)
{
    Listen(*mLink);
    // Note on, note off and control change on channel 0: nine bytes in three messages, which leave
    // together in one send.
    FromTransport(Hex("903c7f803c00b00705"));
    EXPECT_EQ(std::vector<QByteArray>{Hex("903c7f803c00b00705")}, OffNode(*mLink));
}

TEST_F(MIDIManagerTest, ADisabledManagerReadsAndParsesNothing)
{
    Listen(*mLink);
    mManager->SetDisabled();
    // The bytes are placed directly and ticked once, as FromTransport would wait for them to be
    // read.
    mTransport.mPending = Hex("9b3c7f");
    mManager->ActionTick();
    EXPECT_EQ(3, mTransport.mPending.size());
    OffNodeFrom(*mOther, cMIDIManager::OFF_NODE_MIDI, Hex("9b3c7f"));
    EXPECT_TRUE(mManager->mCalls.empty());
    EXPECT_TRUE(mTransport.mSent.empty());
}

// ---------------------------------------------------------------- off-node MIDI

struct sOffNodeCase
{
    const char* mWhat;
    const char* mBytes;
    std::vector<std::string> mCalls;
    // One entry for each SendData call, so the division into messages is part of the expectation.
    std::vector<const char*> mToTransport;
    // Text the error log must contain. An empty string demands that nothing was logged at all.
    const char* mError;
};

TEST_F(MIDIManagerTest, OffNodeMIDIReachesTheHandlersAndWhatIsNotHandledGoesToTheTransportAsItStands)
{
    // Unlike the transport's stream, this input goes out message by message, and running status
    // stays short: 9b3c7f3e40 is sent as 9b3c7f and then 3e40. An incomplete channel message is
    // dropped, while an unfinished system-exclusive part is sent on as it is. A status in the
    // middle of a message cuts it and starts the next.
    const sOffNodeCase cases[] = {
        {"an unfinished second note is dropped", "9b3c7f3e", {"on 11 60 127"}, {"9b3c7f"}, ""},
        {"running status is kept as sent", "9b3c7f3e40", {"on 11 60 127", "on 11 62 64"}, {"9b3c7f", "3e40"}, ""},
        {"a tune request, then a note", "f69b3c7f", {"tune", "on 11 60 127"}, {"f6", "9b3c7f"}, ""},
        {"control changes are marked off-node", "bb0764", {"cc off-node 11 7 100"}, {"bb0764"}, ""},
        {"an undefined status drops the rest", "f49b3c7f", {}, {}, "Invalid MIDI status byte: 0xF4"},
        {"data with no status drops the rest", "3c7f9b3c7f", {}, {}, ""},
        {"a whole system-exclusive message", "f00102f7", {"sysex f00102f7"}, {"f00102f7"}, ""},
        {"a system-exclusive message cut by a status", "f001029b3c7f", {"on 11 60 127"}, {"9b3c7f"}, ""},
        {"a system-exclusive message going on in the next message", "f00102", {}, {"f00102"}, ""},
        {"data after a whole system-exclusive message begins another", "f001f702f7", {"sysex f001f7", "sysex f002f7"},
         {"f001f7", "f002f7"}, ""},
        {"an MTC quarter frame", "f105", {"mtc 5"}, {"f105"}, ""},
        {"a status where a data byte belongs cuts the message", "9b3c9b3d40", {"on 11 61 64"}, {"9b3d40"}, ""},
        {"a clock cuts an MTC quarter frame", "f1f8", {"realtime 248"}, {"f8"}, ""},
        {"a clock is offered and passed on", "f8", {"realtime 248"}, {"f8"}, ""},
    };
    for (const sOffNodeCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // One manager serves all the cases, so its recorded calls and the transport's sent data
        // are cleared before each.
        mManager->mCalls.clear();
        mTransport.mSent.clear();
        const std::string errors =
            CaptureErrors([&] { OffNodeFrom(*mOther, cMIDIManager::OFF_NODE_MIDI, Hex(c.mBytes)); });
        EXPECT_EQ(c.mCalls, mManager->mCalls);
        std::vector<QByteArray> expected;
        for (const char* sent : c.mToTransport)
        {
            expected.push_back(Hex(sent));
        }
        EXPECT_EQ(expected, mTransport.mSent);
        if (c.mError[0] != '\0')
        {
            EXPECT_TRUE(Contains(errors, c.mError)) << errors;
        }
        else
        {
            EXPECT_EQ("", errors);
        }
    }
}

TEST_F(MIDIManagerTest, AnOverlongOffNodeSystemExclusiveMessageIsDroppedWithATrace)
{
    // The same excess as in the transport test, but here the loss is also logged. The f7 ends the
    // dropping, and the note on the base channel behind it reaches both handler and transport.
    const QByteArray overlong = Hex("f0") + QByteArray(cMIDIManager::kBufferSize, '\x22') + Hex("f79b3c7f");
    const std::string errors = CaptureErrors([&] { OffNodeFrom(*mOther, cMIDIManager::OFF_NODE_MIDI, overlong); });
    EXPECT_TRUE(Contains(errors, "longer than 1024 bytes")) << errors;
    EXPECT_EQ(std::vector<std::string>{"on 11 60 127"}, mManager->mCalls) << "what follows it is still parsed";
    EXPECT_EQ(std::vector<QByteArray>{Hex("9b3c7f")}, mTransport.mSent);
}

TEST_F(MIDIManagerTest, OffNodeMIDIIsRelayedToEveryOtherLinkButNeverBackToItsSender)
{
    for (UWORD method : {cMIDIManager::OFF_NODE_MIDI, cMIDIManager::OFF_NODE_MIDI_BASE_PARSER})
    {
        Subscribe(*mManager, kLocalConnection, mLink->GetHandle(), method, method);
        // The sender subscribes as well. Its empty record below therefore shows that it was left
        // out on purpose and not merely unsubscribed.
        Subscribe(*mManager, kLocalConnection, mOther->GetHandle(), method, method);
        mLink->mReceived.clear();
        mOther->mReceived.clear();
        OffNodeFrom(*mOther, method, Hex("9b3c7f"));
        EXPECT_EQ(std::vector<QByteArray>{Hex("9b3c7f")}, DataOf(TakeParameters(*mLink), method));
        EXPECT_TRUE(TakeParameters(*mOther).empty());
    }
}

TEST_F(MIDIManagerTest, ANewLinkToTheBaseChannelIsSentIt)
{
    // The link receives the value under its own parameter 2, and the final true asks for it at
    // once, without waiting for a change.
    Subscribe(*mManager, kLocalConnection, mLink->GetHandle(), PARAMETER_BASE + 2, cMIDIManager::BASE_CHANNEL, true);
    EXPECT_EQ(std::vector<QByteArray>{Bytes({11})}, DataOf(TakeParameters(*mLink), PARAMETER_BASE + 2));
}
} // namespace
