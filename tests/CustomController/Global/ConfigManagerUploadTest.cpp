// Uploads: the chunk rules, the statuses, the notices, and that the stored file survives every failure.
#include "tests/CustomController/Global/ConfigManagerFixture.h"
#include "tests/Support/RecordedMessages.h"

#include <QFileInfo>

using CustomController::cConfigManager;
using nCustomControllerClient::WordBytes;

namespace
{
// Admin has the same handle on both connections, so the tests can tell whether the server
// identifies the uploader by its connection as well.
constexpr UWORD kUploader = 1;
constexpr UWORD kOther = 2;
constexpr UWORD kHandle = 40;
// This one allows user lists and kNewConfig does not, so AllowUserLists shows which configuration
// is in force, apart from what the file holds.
const QByteArray kOldConfig = "<Config allowUserList=\"true\">\n  <Layouts/>\n</Config>\n";
const QByteArray kNewConfig = "<Config>\n  <Units>\n    <Unit nameOrIpAddress=\"B\" password=\"eA==\"/>\n  </Units>\n"
                              "  <Layouts/>\n</Config>\n";

// The second word is the index of the last chunk, not the number of chunks, so an upload in one
// piece is Chunk(0, 0).
QByteArray Chunk(UWORD sequence, UWORD last, const QByteArray& bytes = QByteArray())
{
    return WordBytes(sequence) + WordBytes(last) + bytes;
}

class ConfigManagerUploadTest : public cConfigManagerFixture
{
protected:
    void SetUp() override
    {
        cConfigManagerFixture::SetUp();
        WriteConfig(kOldConfig);
        MakeManager();
        for (UWORD connection : {kUploader, kOther})
        {
            ASSERT_TRUE(LogIn(connection, kHandle, "Admin", ""));
            ASSERT_TRUE(LogIn(connection, kHandle + 1, "Bob", "secret"));
        }
    }
    // The methods and first words of what went to one client.
    std::vector<std::pair<UWORD, int>> Told(UWORD connection, UWORD handle)
    {
        std::vector<std::pair<UWORD, int>> told;
        for (const sReceivedMessage& m : mTransport.Take(connection, handle))
        {
            // Acknowledgements (261) carry the sequence number in their first word and results
            // (256) carry the status. The value -1 stands for a message too short to hold a word,
            // as the 259 notices are.
            told.emplace_back(m.mMethod, m.mData.size() >= 2 ? nCustomControllerClient::WordAt(m.mData, 0) : -1);
        }
        return told;
    }
    using tTold = std::vector<std::pair<UWORD, int>>;
};

TEST_F(ConfigManagerUploadTest, OneChunkReplacesTheFileAndTellsRunnersAndOtherSyncClients)
{
    Send(kUploader, kHandle + 1, 267, QByteArray(1, 0));       // a runner on the uploader's connection
    Send(kOther, kHandle, 262);                                // elsewhere, but with the uploader's handle
    ASSERT_TRUE(LogIn(kOther, kHandle + 2, "Admin", ""));
    Send(kOther, kHandle + 2, 262);                            // a sync client sharing neither value
    Send(kUploader, kHandle + 2, 262);                         // not the administrator: not listed
    Send(kUploader, kHandle, 262);                             // the uploader itself
    Send(kUploader, kHandle, 258, Chunk(0, 0, kNewConfig));
    // The chunk is acknowledged first, and the result follows once the file has been replaced;
    // status 0 means success.
    EXPECT_EQ((tTold{{261, 0}, {256, 0}}), Told(kUploader, kHandle));
    EXPECT_EQ(kNewConfig, StoredConfig());
    EXPECT_EQ((tTold{{259, -1}}), Told(kUploader, kHandle + 1));
    EXPECT_EQ((tTold{{259, -1}}), Told(kOther, kHandle + 2));
    EXPECT_TRUE(Told(kOther, kHandle).empty());
    // The new settings apply as soon as the upload ends, without making a new manager.
    EXPECT_FALSE(mManager->AllowUserLists());
    // Only the owner may read or write the stored file. The mask leaves out the separate bits with
    // which Qt reports the current user's own access, as they would spoil an exact comparison.
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner,
              QFileInfo(mPath).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_FALSE(QFile::exists(mManager->ConfigFileTempFilename()));
}

// Each case runs its steps in order and compares every reply to the sender. Status 4 refuses a
// first chunk while an upload is open and leaves that upload running, while status 2 reports a
// sequence beyond its last and ends it. A chunk from another connection, or one with no upload
// open, gets no reply.
TEST_F(ConfigManagerUploadTest, ChunkRulesGiveTheirStatusesAndKeepTheStoredFileOnFailure)
{
    struct sStep
    {
        UWORD mConnection;
        QByteArray mData;
        tTold mToSender;
    };
    struct sCase
    {
        const char* mWhat;
        // The upload ends with the chunk whose sequence equals its last, even if numbers in
        // between never came. Chunks 0 and 9 of 9 therefore store "ac", and the chunk 3 sent from
        // elsewhere leaves no trace.
        std::vector<sStep> mSteps;
        QByteArray mStored;
    } cases[] = {
        {"empty upload", {{kUploader, Chunk(0, 0), {{261, 0}, {256, 0}}}}, ""},
        {"two chunks, gap allowed",
         {{kUploader, Chunk(0, 2, kNewConfig.left(10)), {{261, 0}}},
          {kUploader, Chunk(2, 2, kNewConfig.mid(10)), {{261, 2}, {256, 0}}}},
         kNewConfig},
        {"a second first chunk, even from the uploader",
         {{kUploader, Chunk(0, 1, kNewConfig.left(10)), {{261, 0}}},
          {kOther, Chunk(0, 0, "x"), {{256, 4}}},
          {kUploader, Chunk(0, 0, "x"), {{256, 4}}},
          {kUploader, Chunk(1, 1, kNewConfig.mid(10)), {{261, 1}, {256, 0}}}},
         kNewConfig},
        {"a chunk from another connection is dropped",
         {{kUploader, Chunk(0, 9, "a"), {{261, 0}}}, {kOther, Chunk(3, 9, "b"), {}},
          {kUploader, Chunk(9, 9, "c"), {{261, 9}, {256, 0}}}},
         "ac"},
        {"sequence past its last", {{kUploader, Chunk(0, 9, "a"), {{261, 0}}}, {kUploader, Chunk(5, 3, "b"), {{256, 2}}}},
         kOldConfig},
        {"a later chunk with no upload", {{kUploader, Chunk(4, 9, "b"), {}}}, kOldConfig},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        WriteConfig(kOldConfig);
        for (const sStep& step : c.mSteps)
        {
            Send(step.mConnection, kHandle, 258, step.mData);
            EXPECT_EQ(step.mToSender, Told(step.mConnection, kHandle));
        }
        EXPECT_EQ(c.mStored, StoredConfig());
        // Whatever happened, the next upload may start.
        Send(kOther, kHandle, 258, Chunk(0, 0, kOldConfig));
        EXPECT_EQ((tTold{{261, 0}, {256, 0}}), Told(kOther, kHandle));
        // Clears what is left for the uploader, because the next case compares its replies
        // exactly.
        mTransport.Take(kUploader, kHandle);
    }
}

TEST_F(ConfigManagerUploadTest, RefusedConfigurationKeepsTheStoredOne)
{
    mManager->mRefuseConfigs = true;
    Send(kUploader, kHandle, 258, Chunk(0, 0, kNewConfig));
    // The chunk is still acknowledged, since the refusal comes only after the whole upload has
    // arrived. Status 5 reports it, and the file and the settings in force both stay as they were.
    EXPECT_EQ((tTold{{261, 0}, {256, 5}}), Told(kUploader, kHandle));
    EXPECT_EQ(kOldConfig, StoredConfig());
    EXPECT_TRUE(mManager->AllowUserLists());
    EXPECT_FALSE(QFile::exists(mManager->ConfigFileTempFilename()));
}

TEST_F(ConfigManagerUploadTest, LostUploaderEndsTheUploadSilently)
{
    Send(kUploader, kHandle, 258, Chunk(0, 5, "a"));
    Send(kUploader, kHandle, 258, Chunk(1, 5, "b"));
    EXPECT_EQ((tTold{{261, 0}, {261, 1}}), Told(kUploader, kHandle));
    mManager->ConnectionTerminated(kUploader, false);
    // The partial upload is removed as part of ending the connection, with no message to the lost
    // uploader. The other connection can then start at once instead of being refused with status
    // 4.
    EXPECT_FALSE(QFile::exists(mManager->ConfigFileTempFilename()));
    EXPECT_TRUE(Told(kUploader, kHandle).empty());
    Send(kOther, kHandle, 258, Chunk(0, 0, kNewConfig));
    EXPECT_EQ((tTold{{261, 0}, {256, 0}}), Told(kOther, kHandle));
    EXPECT_EQ(kNewConfig, StoredConfig());
}

TEST_F(ConfigManagerUploadTest, UploadPastTheLargestConfigurationFailsAndKeepsTheStoredFile)
{
    // The largest block that fits in one message beside the two index words, which take 4 bytes.
    const QByteArray block(cJVNetMessage::kMaximumLength - 4, 'x');
    // Rounding down and adding one gives the smallest number of full blocks whose total is over
    // the limit, so just the final block crosses it.
    const int chunks = int(cConfigManager::kMaximumUploadBytes / block.size()) + 1;
    // The loop's sequences end at chunks - 1, one short of this index. The upload is therefore
    // never completed, and the result can only come from its size.
    UWORD last = UWORD(chunks);
    for (int i = 0; i < chunks; ++i)
    {
        Send(kUploader, kHandle, 258, Chunk(UWORD(i), last, block));
    }
    const tTold told = Told(kUploader, kHandle);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ((std::pair<UWORD, int>(256, 1)), told.back());
    // One reply for each chunk: every chunk up to the limit is acknowledged, and the one that
    // crosses it gets the failure in place of an acknowledgement.
    EXPECT_EQ(size_t(chunks), told.size());
    EXPECT_EQ(kOldConfig, StoredConfig());
    EXPECT_FALSE(QFile::exists(mManager->ConfigFileTempFilename()));
}

TEST_F(ConfigManagerUploadTest, ConfigurationExistsParameterFollowsCommits)
{
    auto subscriber = MakeRecorder("Config Exists Watcher");
    gRegistryRouter->AddMessageToMessageBuffer(
        MakeMessage(0, subscriber->GetHandle(), mManager->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(0, subscriber->GetHandle(), 0x1002, 0x1002, 0, 1)));
    DeliverAll();
    // Subscribing by itself brings the current value, 1, because SetUp has stored a configuration.
    EXPECT_EQ(std::vector<QByteArray>{QByteArray(1, 1)}, DataOf(subscriber->mReceived, 0x1002));
    // Drops that first value, so the expectation below counts only what the upload causes. The
    // parameter is sent again after a commit although it stays 1.
    subscriber->mReceived.clear();
    Send(kUploader, kHandle, 258, Chunk(0, 0, kNewConfig));
    EXPECT_EQ(std::vector<QByteArray>{QByteArray(1, 1)}, DataOf(subscriber->mReceived, 0x1002));
}
} // namespace
