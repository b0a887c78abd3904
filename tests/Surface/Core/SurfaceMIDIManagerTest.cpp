// The surface MIDI manager and its strip matcher in a real registry: which
// incoming MIDI triggers which identifier with which value (a table), the
// settings a new subscriber is sent, MIDI on the manager's own-parser
// parameter matching nothing, and settings too short for their count, which
// change nothing.
#include "Surface/Core/SurfaceMIDIManager.h"

#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Settings and triggers are both addressed as base plus identifier. Identifier 5 firing on 4421 in
// the second test pins the trigger base at 4416.
constexpr UWORD kSetting = cMIDIStripMatcher::SETTING_BASE;
constexpr UWORD kTrigger = cMIDIStripMatcher::TRIGGER_BASE;

// Puts the count byte in front of the pattern, the form in which a setting is sent: {0x92, 0xFF}
// becomes 02 92 FF, and an empty list becomes the single byte 0.
QByteArray Setting(std::initializer_list<int> bytes)
{
    return Bytes({int(bytes.size())}) + Bytes(bytes);
}

class SurfaceMIDIManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cSurfaceMIDIManager>();
        mPeer = MakeRecorder("Matcher Test Peer", 0);
    }
    void TearDown() override
    {
        {
            // The inner block gives the lock back before the base fixture takes the registry down;
            // manager and peer have to be gone by then.
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mPeer.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }

    cMasterMIDIStripMatcher& Matcher() { return *mManager->GetMatcher(); }
    void Set(int identifier, const QByteArray& setting)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), Matcher().GetHandle(), UWORD(kSetting + identifier), setting);
    }
    // The fourth argument is the method the peer receives, the fifth the parameter it listens to.
    // Using one number for both lets Triggers look for the parameter's own number.
    void Listen(int identifier)
    {
        Subscribe(Matcher(), kLocalConnection, mPeer->GetHandle(), UWORD(kTrigger + identifier),
                  UWORD(kTrigger + identifier));
    }
    void MIDI(const QByteArray& bytes, UWORD method = cMIDIManager::OFF_NODE_MIDI)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), method, bytes);
    }
    // Takes everything the peer holds and keeps only this identifier's triggers, so whatever else
    // had arrived is gone afterwards.
    std::vector<QByteArray> Triggers(int identifier)
    {
        return DataOf(TakeParameters(*mPeer), UWORD(kTrigger + identifier));
    }

    std::unique_ptr<cSurfaceMIDIManager> mManager;
    std::unique_ptr<cRecordingObject> mPeer;
};

TEST_F(SurfaceMIDIManagerTest, IncomingMIDIInformsTheMatchingIdentifiersTriggerWithItsValueByte)
{
    EXPECT_STREQ(mManager->GetName(), "Surface MIDI Manager");
    EXPECT_STREQ(Matcher().GetName(), "MIDI Strip Matcher");
    EXPECT_EQ(Matcher().GetNumberOfParameters(), 640);

    struct sCase
    {
        const char* mWhat;
        QByteArray mSetting;
        QByteArray mInput;
        std::vector<QByteArray> mValues;
    };
    // 0xFF in a pattern marks the place of the value, while the other bytes have to match. In the
    // stream B1 05 10 05 20 the second pair reuses the status B1, so the pattern fires twice. The
    // pattern with two value places fires once, with the first value, 0x11.
    const sCase cases[] = {
        {"a controller with its value", Setting({0xB1, 0x05, 0xFF}), Bytes({0xB1, 0x05, 0x40}), {Bytes({0x40})}},
        {"no value byte triggers with 0", Setting({0xB1, 0x05, 0x07}), Bytes({0xB1, 0x05, 0x07}), {Bytes({0})}},
        {"another controller", Setting({0xB1, 0x05, 0xFF}), Bytes({0xB1, 0x06, 0x40}), {}},
        {"another channel", Setting({0x91, 0x05, 0xFF}), Bytes({0x90, 0x05, 0x40}), {}},
        {"running status in the stream", Setting({0xB1, 0x05, 0xFF}), Bytes({0xB1, 0x05, 0x10, 0x05, 0x20}),
         {Bytes({0x10}), Bytes({0x20})}},
        {"running status in the pattern", Setting({0xB1, 0x05, 0xFF, 0x06, 0xFF}),
         Bytes({0xB1, 0x05, 0x11, 0xB1, 0x06, 0x22}), {Bytes({0x11})}},
        {"the value in the middle", Setting({0xB1, 0xFF, 0x7F}), Bytes({0xB1, 0x33, 0x7F}), {Bytes({0x33})}},
        {"an empty pattern never fires", Setting({}), Bytes({0xB1, 0x05, 0x40}), {}},
    };
    int identifier = 5;
    for (const sCase& c : cases)
    {
        Listen(identifier);
        Set(identifier, c.mSetting);
        // Drops what subscribing and setting may have sent, so that only the input's triggers are
        // compared.
        TakeParameters(*mPeer);
        MIDI(c.mInput);
        EXPECT_EQ(Triggers(identifier), c.mValues) << c.mWhat;
        // Each case on an identifier of its own, the last one's pattern still in the tree beside it.
        identifier += 33;
    }
    int position = 0;
    // The eight cases use identifiers 5, 38 and so on up to 236, which has the empty pattern: it
    // is known but has no value position. Identifier 4 was never set, so the lookup itself fails.
    ASSERT_TRUE(Matcher().GetValuePosition(5 + 33 * 7, position));
    EXPECT_EQ(position, cMIDIStripMatcher::kNoValuePosition);
    EXPECT_FALSE(Matcher().GetValuePosition(4, position));
}

TEST_F(SurfaceMIDIManagerTest, IdentifierFiveFiresOnParameter4421AndOnlyWhileItsSettingStands)
{
    Listen(5);
    Set(5, Setting({0xB1, 0x05, 0xFF}));
    MIDI(Bytes({0xB1, 0x05, 0x40}));
    const std::vector<sReceivedMessage> informs = TakeParameters(*mPeer);
    ASSERT_EQ(informs.size(), 1u);
    // The literal holds the number a listener subscribes to; computed from kTrigger it would move
    // along with a changed base and notice nothing.
    EXPECT_EQ(informs[0].mMethod, 4421);
    EXPECT_EQ(informs[0].mData, Bytes({0x40}));

    // A new setting replaces the old pattern in the tree.
    Set(5, Setting({0xB1, 0x09, 0xFF}));
    // Both patterns' bytes come in one message. The old one would have given 0x41 first, so the
    // lone 0x42 shows that it has left the tree.
    MIDI(Bytes({0xB1, 0x05, 0x41, 0xB1, 0x09, 0x42}));
    EXPECT_EQ(Triggers(5), (std::vector<QByteArray>{Bytes({0x42})}));
}

TEST_F(SurfaceMIDIManagerTest, ANewSubscriberIsSentTheLastSettingOrAnEmptyOne)
{
    Set(7, Setting({0xB2, 0x07, 0xFF, 0x01}));
    Set(7, Setting({0x92, 0xFF}));
    // The closing true asks for the present value at once; it arrives as method 0x1100.
    Subscribe(Matcher(), kLocalConnection, mPeer->GetHandle(), 0x1100, UWORD(kSetting + 7), true);
    EXPECT_EQ(DataOf(TakeParameters(*mPeer), 0x1100), (std::vector<QByteArray>{Setting({0x92, 0xFF})}));
    Subscribe(Matcher(), kLocalConnection, mPeer->GetHandle(), 0x1101, UWORD(kSetting + 8), true);
    EXPECT_EQ(DataOf(TakeParameters(*mPeer), 0x1101), (std::vector<QByteArray>{Bytes({0})}));
    // A trigger has no present value.
    Subscribe(Matcher(), kLocalConnection, mPeer->GetHandle(), 0x1102, UWORD(kTrigger + 7), true);
    EXPECT_TRUE(DataOf(TakeParameters(*mPeer), 0x1102).empty());
}

TEST_F(SurfaceMIDIManagerTest, MIDIOnTheOwnParserParameterMatchesNothingButIsStillRelayed)
{
    Listen(3);
    Set(3, Setting({0xB1, 0x03, 0xFF}));
    Subscribe(*mManager, kLocalConnection, mPeer->GetHandle(), 0x1200, cMIDIManager::OFF_NODE_MIDI_BASE_PARSER);
    TakeParameters(*mPeer);
    MIDI(Bytes({0xB1, 0x03, 0x22}), cMIDIManager::OFF_NODE_MIDI_BASE_PARSER);
    const std::vector<sReceivedMessage> informs = TakeParameters(*mPeer);
    EXPECT_EQ(CountIn(informs, UWORD(kTrigger + 3), 1), 0u);
    // The same pattern fires on the default parameter, so the silence before was due to the
    // parameter and not to a setting that failed to arrive.
    MIDI(Bytes({0xB1, 0x03, 0x23}));
    EXPECT_EQ(Triggers(3), (std::vector<QByteArray>{Bytes({0x23})}));
}

TEST_F(SurfaceMIDIManagerTest, ASettingShorterThanItsCountIsTracedAndChangesNothing)
{
    Listen(9);
    Set(9, Setting({0xB1, 0x09, 0xFF}));
    Subscribe(Matcher(), kLocalConnection, mPeer->GetHandle(), 0x1300, UWORD(kSetting + 9));
    TakeParameters(*mPeer);
    // No count byte at all, a count of 3 with two bytes behind it, and a count of 200 with one.
    for (const QByteArray& bad : {QByteArray(), Bytes({3, 0xB1, 0x0A}), Bytes({200, 0xB1})})
    {
        const std::string errors = CaptureErrors([&] { Set(9, bad); });
        EXPECT_TRUE(Contains(errors, "shorter than its count")) << errors;
        EXPECT_TRUE(DataOf(TakeParameters(*mPeer), 0x1300).empty()) << "a bad setting is not passed on";
    }
    MIDI(Bytes({0xB1, 0x09, 0x11}));
    EXPECT_EQ(Triggers(9), (std::vector<QByteArray>{Bytes({0x11})}));
}

TEST_F(SurfaceMIDIManagerTest, ATriggerForAnIdentifierNeverSetIsTracedAndInformsNothing)
{
    Listen(11);
    const std::string errors = CaptureErrors([&] {
        cSyscallMessagesPollLocker pollLock;
        // Called directly and not by a message, hence the lock taken by hand. The peer listens to
        // 11 but no setting was sent, so the identifier is unknown to the matcher.
        Matcher().MIDIMatchTriggered(11, {0xB1, 0x0B, 0x40});
    });
    EXPECT_TRUE(Contains(errors, "Unknown Identifier 11")) << errors;
    EXPECT_TRUE(Triggers(11).empty());
}
} // namespace
