// The MIDI manager's batch of unhandled traffic at its size limit: a message
// that would take the batch to 40,000 bytes sends what is there first, and
// the tick's end sends the rest, each byte once and in arrival order.
#include "Common/MIDI/MIDIManager.h"

#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <vector>

namespace
{
// Nothing to hand over: the bytes go straight into the parser.
class cQuietTransport : public cAbstractMIDISendReceiver
{
public:
    UWORD GetData(UBYTE*) override { return 0; }
    void SendData(const UBYTE*, UWORD) override {}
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
} // namespace
