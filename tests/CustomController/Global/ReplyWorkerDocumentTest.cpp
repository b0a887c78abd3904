// What the reply worker sends: whole files in chunks, and each runner's reduced document, checked by
// xmllint and against an independent selection written in Python.
#include "tests/CustomController/Global/ConfigManagerFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

using CustomController::cConfigManager;
using nCustomControllerClient::WordAt;
using nCustomControllerClient::WordBytes;

namespace
{
// SetUp logs in Bob at kHandle to fetch runner documents and Admin at kHandle + 1 to fetch the
// whole file.
constexpr UWORD kRunner = 5;
constexpr UWORD kHandle = 50;

// Layout indices count from 0 in document order, so "nobody" is 0, "desk" 1, "phone-a" 4 and
// "tab-all" 8. Several entries are there to be passed over: "nobody" names no user, "phone-space"
// has a blank before Bob's name, and the label only contains text that looks like a reference to
// resource 9. Changing the order changes the expected indices.
const QByteArray kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- layouts for the tests -->
<CustomControllerConfig allowUserList="true">
  <Units>
    <Unit nameOrIpAddress="Stage Left" password="c2VjcmV0"/>
    <Unit nameOrIpAddress="10.0.0.9" password="b3RoZXI="/>
    <Unit password="Zmlyc3Q=" nameOrIpAddress="Stage Left"/>
  </Units>
  <Layouts>
    <Layout name="nobody" desktop="1" allScenes="1"/>
    <Layout name="desk" allUsers="1" desktop="1" allScenes="1">
      <Widget type="button" imageResourceId="1" pressedResourceId="2"/>
    </Layout>
    <Layout name="desk-true" users="Bob" desktop="true" allScenes="1"/>
    <Layout name="phone-space" users="Ann, Bob" phone="1" orientation="1" allScenes="1">
      <Widget type="fader" ResourceId="1"/>
    </Layout>
    <Layout name="phone-a" users="Ann,Bob" phone="1" orientation="1" allScenes="1">
      <Widget type="fader" ResourceId="3"/>
      <Label text="resourceId=&quot;9&quot;"/>
    </Layout>
    <Layout name="phone-b" allUsers="2" phone="1" orientation="2" scenes="5"/>
    <Layout name="phone-c" allUsers="1" phone="1" orientation="3" allScenes="1"/>
    <Layout name="tab" allUsers="1" tablet="1" orientation="0" scenes="1-3, 7, &quot;Intro*&quot;">
      <Widget type="knob" iconResourceId="4"/>
    </Layout>
    <Layout name="tab-all" allUsers="1" tablet="1" allScenes="1"/>
  </Layouts>
  <Resources>
    <Resource id="1">AAAA</Resource>
    <Resource id="2">BBBB</Resource>
    <Resource id="3">CCCC</Resource>
    <Resource id="4">DDDD&#233;é</Resource>
    <Resource id="9">never</Resource>
  </Resources>
</CustomControllerConfig>
)";

class ReplyWorkerDocumentTest : public cConfigManagerFixture
{
protected:
    void SetUp() override
    {
        cConfigManagerFixture::SetUp();
        WriteConfig(kConfig);
        MakeManager();
        // A fixed answer in place of a real search, so the address written into the document is
        // known. The second unit is left out and should get no address.
        mManager->GetReplyWorker()->SetFoundUnitsSource(
            [] { return QHash<QString, QString>{{"Stage Left", "192.168.1.20"}}; });
        ASSERT_TRUE(LogIn(kRunner, kHandle, "Bob", "secret"));
        ASSERT_TRUE(LogIn(kRunner, kHandle + 1, "Admin", ""));
    }
    // Sends the kind, the number of resources held and their IDs, then waits for the joined
    // document. A test that needs a certain scene must set it first.
    QByteArray RunnerDocument(UBYTE kind, const std::set<int>& held = {}, UWORD handle = kHandle)
    {
        QByteArray request(1, char(kind));
        request += WordBytes(UWORD(held.size()));
        for (int id : held)
        {
            request += WordBytes(UWORD(id));
        }
        Send(kRunner, handle, cConfigManager::M_GET_RUNNER_CONFIG, request);
        QByteArray document;
        // An ASSERT cannot be used in a function that returns a value, so after a failure the test
        // goes on with whatever has arrived.
        EXPECT_TRUE(WaitForDocument(kRunner, handle, document));
        return document;
    }
    QByteArray FullDocument(std::vector<QByteArray>* chunks)
    {
        Send(kRunner, kHandle + 1, cConfigManager::M_GET_FULL_CONFIG);
        QByteArray document;
        EXPECT_TRUE(WaitForDocument(kRunner, kHandle + 1, document, chunks));
        return document;
    }
    // Collects the IDs from opening Resource tags only, so references inside widgets or label text
    // are not counted.
    static std::set<int> ResourcesIn(const QByteArray& document)
    {
        std::set<int> ids;
        QRegularExpressionMatchIterator it = QRegularExpression("<Resource id=\"(\\d+)\"").globalMatch(document);
        while (it.hasNext())
        {
            ids.insert(it.next().captured(1).toInt());
        }
        return ids;
    }
    // Returns an empty string when the document is well-formed, and otherwise the reason. No
    // schema is involved, so this does not check whether the content makes sense.
    static QString XmllintErrors(const QByteArray& document)
    {
        QTemporaryFile file;
        file.open();
        file.write(document);
        // The other process reads the file by name, so bytes still in this object's buffer would
        // be missing for it.
        file.flush();
        QProcess lint;
        lint.start("xmllint", {"--noout", file.fileName()});
        if (!lint.waitForFinished(30000))
        {
            return "xmllint did not run";
        }
        return lint.exitCode() == 0 ? QString() : QString::fromUtf8(lint.readAllStandardError());
    }
    // Gives the script the stored file and the inputs the worker had, not the document that was
    // sent. The expected indices are thus confirmed by a second selection that shares no code with
    // the worker's.
    QString OracleIndices(UBYTE kind, const std::string& user, UWORD scene, const std::string& name)
    {
        QProcess oracle;
        oracle.start("/usr/bin/python3", {QStringLiteral(OSTRAND_LAYOUT_ORACLE), mPath, QString::number(kind),
                                          QString::fromStdString(user), QString::number(scene),
                                          QString::fromStdString(name)});
        if (!oracle.waitForFinished(30000) || oracle.exitCode() != 0)
        {
            // A failure is returned as text, so it fails the comparison with the indices and shows
            // its reason there.
            return "oracle failed: " + QString::fromUtf8(oracle.readAllStandardError());
        }
        return QString::fromUtf8(oracle.readAllStandardOutput()).trimmed();
    }
    QString SentIndices(UWORD handle)
    {
        // Kind 0 and an empty user are passed for every runner, and the entries recorded for Bob's
        // phone and tablet are still found, so the connection and the handle decide the lookup.
        QStringList indices;
        for (int index : mManager->GetReplyWorker()->GetCurrentLayoutIndices({kRunner, handle, 0, ""}))
        {
            indices << QString::number(index);
        }
        return indices.join(' ');
    }
};

// For desktop and tablet the first matching layout is sent alone, so "tab-all" is reached only
// when "tab" does not match. A phone gets "phone-a" for orientation 1 with "phone-b" for
// orientation 2 when both apply, as in scene 5; before any scene "phone-b" does not apply, and
// "phone-c" with orientation 3 goes along instead. An unknown kind gets a valid document without
// layouts.
TEST_F(ReplyWorkerDocumentTest, RunnersGetTheirLayoutsAndOnlyTheResourcesTheyLack)
{
    struct sCase
    {
        const char* mWhat;
        UBYTE mKind;
        UWORD mScene;
        const char* mSceneName;
        // These IDs are left out of the reply. Number 77 does not exist in the configuration and
        // changes nothing.
        std::set<int> mHeld;
        const char* mIndices;
        std::set<int> mResources;
    } cases[] = {
        {"desktop: the first for it alone", 0, 0xFFFF, "", {}, "1", {1, 2}},
        {"desktop holding a resource", 0, 0xFFFF, "", {1, 77}, "1", {2}},
        {"phone before any scene: pair never complete", 1, 0xFFFF, "", {}, "4 6", {3}},
        {"phone in scene 5: the pair completes", 1, 5, "", {}, "4 5", {3}},
        {"tablet in a listed range", 2, 2, "", {}, "7", {4}},
        {"tablet by scene name", 2, 9, "Intro 1", {}, "7", {4}},
        {"tablet in another scene", 2, 9, "Verse", {}, "8", {}},
        {"unknown device kind", 3, 2, "", {}, "", {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Sets the scene directly at the worker, without a recall and its settling delay.
        mManager->GetReplyWorker()->SetCurrentScene(c.mScene, c.mSceneName);
        const QByteArray document = RunnerDocument(c.mKind, c.mHeld);
        EXPECT_EQ(QString(c.mIndices), SentIndices(kHandle));
        // The same expected value is checked against the worker's record and against the script,
        // so a mistake in the table itself would show up as well.
        EXPECT_EQ(QString(c.mIndices), OracleIndices(c.mKind, "Bob", c.mScene, c.mSceneName));
        EXPECT_EQ(c.mResources, ResourcesIn(document));
        EXPECT_EQ(QString(), XmllintErrors(document)) << document.constData();
        EXPECT_FALSE(document.contains("password")) << document.constData();
        // The Resources element is closed even when no resource is sent, and the document ends
        // right after its root element, without the line break the stored file has there.
        EXPECT_TRUE(document.endsWith("    </Resources>\n</CustomControllerConfig>"));
        EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- layouts"));
    }
}

TEST_F(ReplyWorkerDocumentTest, UnitsReachRunnersWithFoundAddressesAndNoPasswords)
{
    const QByteArray document = RunnerDocument(0);
    // The worker cuts the password attribute out of the line as text, so the blanks around it
    // stay. The expected strings depend on these exact spaces.
    EXPECT_TRUE(document.contains(
        "<Unit nameOrIpAddress=\"Stage Left\"  unitFinderIpAddress=\"192.168.1.20\" />\n"));
    EXPECT_TRUE(document.contains("<Unit nameOrIpAddress=\"10.0.0.9\" />\n"));
    EXPECT_TRUE(document.contains("<Unit  nameOrIpAddress=\"Stage Left\"/>\n"));
    // Looks for the password values too, which would reveal one left in the document under any
    // other attribute name.
    for (const char* secret : {"c2VjcmV0", "b3RoZXI=", "Zmlyc3Q="})
    {
        EXPECT_FALSE(document.contains(secret));
    }
    EXPECT_TRUE(StoredConfig().contains("c2VjcmV0")) << "the stored file is never edited";
}

// A missing file (-1) and an empty one both give a single chunk without data, so the client always
// gets an end to wait for. A size that divides evenly, such as 64000, gives two full chunks and no
// empty third.
TEST_F(ReplyWorkerDocumentTest, WholeFileGoesInChunksOfAtMost32000Bytes)
{
    struct sCase
    {
        int mSize;
        std::vector<int> mChunkSizes;
    } cases[] = {{-1, {0}}, {0, {0}}, {1, {1}}, {32000, {32000}}, {32001, {32000, 1}}, {64000, {32000, 32000}},
                 {64001, {32000, 32000, 1}}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mSize);
        // Removes the file of the case before; for size -1 nothing is written afterwards.
        QFile::remove(mPath);
        const QByteArray bytes(std::max(c.mSize, 0), 'z');
        if (c.mSize >= 0)
        {
            WriteConfig(bytes);
        }
        std::vector<QByteArray> chunks;
        EXPECT_EQ(bytes, FullDocument(&chunks));
        std::vector<int> sizes;
        for (const QByteArray& chunk : chunks)
        {
            // The first 4 bytes of a chunk are its own index and the index of the last chunk. With
            // three chunks the second word is 2 in each of them.
            sizes.push_back(chunk.size() - 4);
            EXPECT_EQ(int(c.mChunkSizes.size()) - 1, WordAt(chunk, 2));
        }
        EXPECT_EQ(c.mChunkSizes, sizes);
    }
}

TEST_F(ReplyWorkerDocumentTest, RunnerDocumentsAtTheChunkBoundary)
{
    // A resource line sized so the document lands on 32000 and then 32001 bytes.
    const QByteArray base = RunnerDocument(2, {}, kHandle);
    mManager->GetReplyWorker()->SetCurrentScene(2, "");
    const QByteArray withResource = RunnerDocument(2);
    // Everything in the document except the line of resource 4. Sizes count bytes, in which the
    // accented letter takes two.
    const int fixed = withResource.size() - int(QByteArray("    <Resource id=\"4\">DDDD&#233;é</Resource>\n").size());
    for (int total : {32000, 32001})
    {
        SCOPED_TRACE(total);
        const int padding = total - fixed - int(QByteArray("    <Resource id=\"4\"></Resource>\n").size());
        QByteArray config = kConfig;
        // The filler and the two-byte letter together make exactly the wanted padding, which puts
        // the document at 32000 or 32001 bytes.
        config.replace("DDDD&#233;é", QByteArray(padding - 2, 'D') + "é");
        // No new manager is made, so the request below also relies on the worker reading the
        // stored file afresh.
        WriteConfig(config);
        std::vector<QByteArray> chunks;
        Send(kRunner, kHandle, cConfigManager::M_GET_RUNNER_CONFIG, QByteArray(1, 2) + WordBytes(0));
        QByteArray document;
        ASSERT_TRUE(WaitForDocument(kRunner, kHandle, document, &chunks));
        EXPECT_EQ(total, document.size());
        // One byte over the limit is enough for a second chunk, which then holds only the final
        // character.
        EXPECT_EQ(total == 32000 ? 1u : 2u, chunks.size());
        EXPECT_TRUE(document.endsWith("</CustomControllerConfig>"));
    }
    EXPECT_FALSE(base.isEmpty());
}

TEST_F(ReplyWorkerDocumentTest, RepliesQueuedTogetherAreNeverInterleaved)
{
    // 200,000 bytes in pieces of 32,000 make 7 chunks for each reply. The content is not XML,
    // which does not matter because the whole file is sent as it is.
    WriteConfig(QByteArray(200000, 'q'));
    ASSERT_TRUE(LogIn(kRunner + 1, kHandle, "Admin", ""));
    Send(kRunner, kHandle + 1, cConfigManager::M_GET_FULL_CONFIG);
    Send(kRunner + 1, kHandle, cConfigManager::M_GET_FULL_CONFIG);
    // The second reply is queued behind the first, so once its 7 chunks are there the first one's
    // should be as well.
    ASSERT_TRUE(WaitForMessages(kRunner + 1, kHandle, 7));
    const auto order = mTransport.Destinations();
    std::vector<std::pair<UWORD, UWORD>> replies;
    for (const auto& destination : order)
    {
        if (destination.first == kRunner || destination.first == kRunner + 1)
        {
            replies.push_back(destination);
        }
    }
    // Must hold before the loop, since 14 messages in any other number would make the split at
    // index 7 meaningless.
    ASSERT_EQ(14u, replies.size());
    for (size_t i = 0; i < replies.size(); ++i)
    {
        EXPECT_EQ(i < 7 ? kRunner : kRunner + 1, replies[i].first) << i;
    }
}

TEST_F(ReplyWorkerDocumentTest, OneConnectionCannotQueueWithoutBound)
{
    // At this size a reply takes 63 chunks, so requests arrive faster than the worker can finish
    // them and the queue fills up.
    WriteConfig(QByteArray(2000000, 'q'));
    int refused = 0;
    for (int i = 0; i < 4 * CustomController::cReplyWorkerThread::kMaximumRepliesPerConnection; ++i)
    {
        Send(kRunner, kHandle + 1, cConfigManager::M_GET_FULL_CONFIG);
    }
    // A refusal is a method 3 with no data; chunks carry at least their indices.
    ASSERT_TRUE(WaitForMessages(kRunner, kHandle + 1, 1));
    // Waits for the replies that were accepted as well, so that Take sees everything sent and no
    // chunks are left under way when the test ends.
    DrainWorker();
    for (const sReceivedMessage& m : mTransport.Take(kRunner, kHandle + 1))
    {
        refused += m.mMethod == M_REPLY_FAIL ? 1 : 0;
    }
    // The exact number depends on how many replies the worker finishes while requests are still
    // coming in, so the test asks for at least one refusal.
    EXPECT_GT(refused, 0);
}
} // namespace
