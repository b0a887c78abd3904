// The MIDI manager's batch of unhandled traffic at its size limit: a message
// that would take the batch to 40,000 bytes sends what is there first, and
// the tick's end sends the rest, each byte once and in arrival order. And the
// undefined statuses of off-node MIDI, which reach the event log as explicit
// errors.
#include "Common/MIDI/MIDIManager.h"

#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Nothing to hand over: the bytes go straight into the parser. Counts what it is sent.
class cQuietTransport : public cAbstractMIDISendReceiver
{
public:
    UWORD GetData(UBYTE*) override { return 0; }
    void SendData(const UBYTE*, UWORD length) override { mSent += length; }
    size_t mSent = 0;
};

// Keeps explicit error events apart from the ordinary ones.
class cExplicitErrorRecorder : public cErrorRecorder
{
public:
    void EventLoggerReportExplicitErrorEvent(const char* text) override { mExplicit.emplace_back(text); }
    std::vector<std::string> mExplicit;
};

class MIDIManagerBatchTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cMIDIManager>("Batching MIDI Manager", &mTransport, 3);
        mLink = MakeRecorder("Batch Link", 3);
        Subscribe(*mManager, kLocalConnection, mLink->GetHandle(), cMIDIManager::OFF_NODE_MIDI,
                  cMIDIManager::OFF_NODE_MIDI);
        mLink->mReceived.clear();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mLink.reset();
            mManager.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }
    void Parse(const QByteArray& bytes)
    {
        for (const char byte : bytes)
        {
            mManager->ProcessMessage(UBYTE(byte));
        }
    }

    cQuietTransport mTransport;
    std::unique_ptr<cMIDIManager> mManager;
    std::unique_ptr<cRecordingObject> mLink;
};

TEST_F(MIDIManagerBatchTest, AMessageThatWouldFillTheBatchSendsItFirst)
{
    struct sCase
    {
        const char* mWhat;
        int mBefore; // unhandled bytes already in the batch
        std::vector<int> mSent;
    };
    const sCase cases[] = {
        {"39,998 bytes and three more make two messages", 39998, {39998, 3}},
        {"39,996 bytes and three more fit in one", 39996, {39999}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Note-ons on channel 0 and, for an even count, one program change: none on the base channel.
        QByteArray before;
        while (before.size() + 3 <= c.mBefore)
        {
            before += QByteArray::fromHex("903c7f");
        }
        if (before.size() < c.mBefore)
        {
            before += QByteArray::fromHex("c005");
        }
        ASSERT_EQ(c.mBefore, before.size());
        Parse(before);
        Parse(QByteArray::fromHex("803c00"));
        mManager->ActionTick();
        const std::vector<QByteArray> sent = DataOf(TakeParameters(*mLink), cMIDIManager::OFF_NODE_MIDI);
        std::vector<int> sizes;
        QByteArray all;
        for (const QByteArray& message : sent)
        {
            sizes.push_back(message.size());
            all += message;
        }
        EXPECT_EQ(c.mSent, sizes);
        EXPECT_EQ(before + QByteArray::fromHex("803c00"), all) << "every byte once, in order";
    }
}
TEST_F(MIDIManagerBatchTest, UndefinedStatusesInOffNodeMIDIAreExplicitErrorEventsAndEndTheMessage)
{
    cEventLoggerInterface* previous = cEventLoggerInterface::Instance();
    cExplicitErrorRecorder recorder;
    cEventLoggerInterface::SetInstance(&recorder);
    for (const char* status : {"f4", "f5", "f9", "fd"})
    {
        Deliver(kLocalConnection, mLink->GetHandle(), mManager->GetHandle(), cMIDIManager::OFF_NODE_MIDI,
                QByteArray::fromHex(status) + QByteArray::fromHex("903c7f"));
        DeliverAll();
    }
    cEventLoggerInterface::SetInstance(previous);
    EXPECT_EQ((std::vector<std::string>{"Invalid MIDI status byte: 0xF4", "Invalid MIDI status byte: 0xF5",
                                        "Invalid MIDI status byte: 0xF9", "Invalid MIDI status byte: 0xFD"}),
              recorder.mExplicit);
    EXPECT_TRUE(recorder.mErrors.empty());
    EXPECT_EQ(0u, mTransport.mSent) << "the note after the undefined status is dropped with it";
}
} // namespace
