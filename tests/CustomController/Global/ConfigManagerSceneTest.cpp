// Scene changes: the settling delay, one check for a run of recalls, and notices only where a runner's
// layouts change; and the user list the configuration allows.
#include "CustomController/Global/UserListServer.h"
#include "tests/CustomController/Global/ConfigManagerFixture.h"
#include "tests/Support/RecordedMessages.h"

using CustomController::cConfigManager;
using nCustomControllerClient::WordBytes;

namespace
{
// The three objects share this connection and differ only in their handle. The scene messages come
// from handle 99 on it, which is not logged in by SetUp.
constexpr UWORD kRunner = 5;
constexpr UWORD kAlways = 50;  // a tablet whose layouts are for every scene
constexpr UWORD kSceneFive = 51;  // a phone with a layout for scene 5 only
constexpr UWORD kNever = 52;  // a phone that never asked for its layouts

// A phone has no layout until scene 5 or a scene whose name matches the quoted pattern "Intro*".
// The tablet layout is the same in every scene, so its owner should not be told of any change.
const QByteArray kConfig = R"(<Config>
  <Layouts>
    <Layout name="always" allUsers="1" tablet="1" allScenes="1"/>
    <Layout name="five" allUsers="1" phone="1" orientation="1" scenes="5"/>
    <Layout name="intro" allUsers="1" phone="1" orientation="2" scenes="&quot;Intro*&quot;"/>
  </Layouts>
</Config>
)";

class ConfigManagerSceneTest : public cConfigManagerFixture
{
protected:
    void SetUp() override
    {
        cConfigManagerFixture::SetUp();
        WriteConfig(kConfig);
        MakeManager();
        // Scene 8 is left out, so a recall of it has neither a listed number nor a name that could
        // match.
        mManager->mSceneNames = {{5, "Five"}, {6, "Six"}, {7, "Intro"}};
        for (UWORD handle : {kAlways, kSceneFive, kNever})
        {
            ASSERT_TRUE(LogIn(kRunner, handle, "Bob", "secret"));
        }
        // Each fetch makes the worker record which layouts that runner was sent, and later checks
        // compare against this record. No scene is set yet, so the phone's record starts without a
        // layout.
        Fetch(kAlways, 2);
        Fetch(kSceneFive, 1);
        // Registers the runner without fetching, so it has no record. It is then treated like a
        // runner that was sent no layouts, and is told in each scene that has one for a phone.
        Send(kRunner, kNever, cConfigManager::M_ADD_RUNNER, QByteArray(1, 1));
    }
    // The request is the device kind and a count of zero resources already held. Waiting for the
    // document also takes its chunks off the transport; otherwise Notified would meet them and
    // fail on their method.
    void Fetch(UWORD handle, UBYTE kind)
    {
        Send(kRunner, handle, cConfigManager::M_GET_RUNNER_CONFIG, QByteArray(1, char(kind)) + WordBytes(0));
        QByteArray document;
        ASSERT_TRUE(WaitForDocument(kRunner, handle, document));
    }
    void Recall(UWORD scene) { Send(kRunner, 99, cConfigManager::M_LAST_SCENE_RECALLED, WordBytes(scene)); }
    // Calls the tick directly, so the delay is counted in ticks and does not depend on the clock.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mManager->ActionTick();
        }
    }
    // Who was told of a scene change once the worker has checked.
    std::set<UWORD> Notified()
    {
        // The check runs on the worker's thread. Without waiting for it, an empty result would not
        // show that nobody was told.
        DrainWorker();
        std::set<UWORD> told;
        for (UWORD handle : {kAlways, kSceneFive, kNever})
        {
            // Taking the messages clears them, so each call reports the notices since the one
            // before. The set does not show whether a runner was told twice.
            for (const sReceivedMessage& m : mTransport.Take(kRunner, handle))
            {
                EXPECT_EQ(cConfigManager::N_SCENE_CHANGED, m.mMethod);
                EXPECT_TRUE(m.mData.isEmpty());
                told.insert(handle);
            }
        }
        return told;
    }
};

TEST_F(ConfigManagerSceneTest, SceneChangeReachesTheWorkerOnTheFifty1stTickAfterTheLastNumber)
{
    CustomController::cReplyWorkerThread& worker = *mManager->GetReplyWorker();
    Recall(6);
    Ticks(30);
    Recall(5);
    // By now 80 ticks have passed since scene 6 was recalled but just 50 since scene 5, and the
    // worker still has 0xFFFF, its value before any scene. The next tick is the 51st after the
    // last number.
    Ticks(50);
    EXPECT_EQ(0xFFFF, worker.GetCurrentSceneNumber()) << "a new number starts the count again";
    Ticks(1);
    EXPECT_EQ(5, worker.GetCurrentSceneNumber());
    EXPECT_EQ("Five", worker.GetCurrentSceneName());
    EXPECT_EQ((std::set<UWORD>{kSceneFive, kNever}), Notified());
    Recall(5);
    Ticks(60);
    EXPECT_TRUE(Notified().empty()) << "the same number starts nothing";
}

// Follows the recorded layouts through four scenes. A notice does not update the record; only a
// fetch does, which is why kSceneFive fetches again between recalls.
TEST_F(ConfigManagerSceneTest, NoticesGoOnlyWhereTheLayoutsChange)
{
    Recall(6);
    Ticks(51);
    EXPECT_TRUE(Notified().empty()) << "nobody's layouts differ in scene 6";
    Recall(5);
    Ticks(51);
    EXPECT_EQ((std::set<UWORD>{kSceneFive, kNever}), Notified());
    Fetch(kSceneFive, 1);
    Recall(7);
    Ticks(51);
    // The refetch recorded scene 5's layouts; the runner that never asks is told again.
    EXPECT_EQ((std::set<UWORD>{kSceneFive, kNever}), Notified());
    Fetch(kSceneFive, 1);
    Recall(8);
    Ticks(51);
    // kSceneFive last fetched in scene 7 and now loses that layout, so it is told. kNever has no
    // record and scene 8 gives it no layout, so nothing differs for it.
    EXPECT_EQ((std::set<UWORD>{kSceneFive}), Notified()) << "scene 8 has no phone layout";
}

TEST_F(ConfigManagerSceneTest, HeaderChangeOfTheCurrentSceneChecksAtOnce)
{
    Recall(6);
    Ticks(51);
    // Lets the check for scene 6 finish and clears the transport, so that the expectations below
    // see only what the header messages cause.
    Notified();
    // The new name matches "Intro*", so scene 6 gains a phone layout. The header message carries
    // just the scene number, and the name is looked up from here.
    mManager->mSceneNames[6] = "Intro six";
    Send(kRunner, 99, cConfigManager::M_SCENE_HEADER_CHANGED, WordBytes(5));
    EXPECT_TRUE(Notified().empty()) << "another scene's header";
    Send(kRunner, 99, cConfigManager::M_SCENE_HEADER_CHANGED, WordBytes(6));
    // No ticks have run in between, so this check did not wait for the settling delay.
    EXPECT_EQ((std::set<UWORD>{kSceneFive, kNever}), Notified());
    Send(kRunner, 99, cConfigManager::M_SCENE_HEADER_CHANGED, WordBytes(6));
    // Neither phone has fetched since its notice, so another check would have told both again.
    // Silence therefore means that no check was made.
    EXPECT_TRUE(Notified().empty()) << "the name as stored";
}

// A header change neither hands a recalled scene over before its settling delay nor checks again a
// scene whose name is as it was handed over.
TEST_F(ConfigManagerSceneTest, AHeaderChangeOfARecalledSceneKeepsItsNoticeInItsPlace)
{
    CustomController::cReplyWorkerThread& worker = *mManager->GetReplyWorker();
    Recall(5);
    Ticks(51);
    EXPECT_EQ((std::set<UWORD>{kSceneFive, kNever}), Notified());
    Send(kRunner, 99, cConfigManager::M_SCENE_HEADER_CHANGED, WordBytes(5));
    EXPECT_TRUE(Notified().empty()) << "scene 5 keeps the name it was handed over with";

    Recall(7);
    Ticks(10);
    Send(kRunner, 99, cConfigManager::M_SCENE_HEADER_CHANGED, WordBytes(7));
    EXPECT_TRUE(Notified().empty()) << "the recall's delay still runs";
    EXPECT_EQ(5, worker.GetCurrentSceneNumber());
    // With the 10 ticks before the header message this makes 51, so the message neither restarted
    // the count nor cut it short.
    Ticks(41);
    EXPECT_EQ(7, worker.GetCurrentSceneNumber());
    EXPECT_EQ((std::set<UWORD>{kSceneFive, kNever}), Notified());
}

TEST_F(ConfigManagerSceneTest, AnEndedConnectionTakesItsRecordOfSentLayouts)
{
    mManager->ConnectionTerminated(kRunner, false);
    DrainWorker();
    // SetUp fetched for this tablet, so an entry that outlived the connection would show up here
    // as a layout index.
    EXPECT_TRUE(mManager->GetReplyWorker()->GetCurrentLayoutIndices({kRunner, kAlways, 2, "Bob"}).empty());
    EXPECT_TRUE(mManager->GetRunners().empty());
}

class UserListServerTest : public cConfigManagerFixture
{
protected:
    // Starts a manager on a configuration with the given opening tag, subscribes a listener to the
    // user list and returns what it is sent. The file must be written before the manager is made,
    // so that the setting is there when the manager reads it.
    QByteArray ListFor(const QByteArray& root, UWORD sourceMethod = 0x1000)
    {
        WriteConfig(root + "\n  <Layouts/>\n</Config>\n");
        MakeManager();
        // Eve's last field differs from the others' and she is missing from the expected list.
        // Admin has an empty password, which shows as 0 behind the name, where Bob and Cy have 1.
        mManager->mUsers = {{"Admin", "", true}, {"Bob", "secret", true}, {"Eve", "evil", false}, {"Cy", "c", true}};
        auto listener = MakeRecorder("User List Listener");
        const UWORD server = gRegistryRouter->GetHandle(CustomController::cUserListServer::kName);
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(
            0, listener->GetHandle(), server, M_OBJECT_ADD_TO_INFORM_LIST,
            SubscribePayload(0, listener->GetHandle(), 0x2000, sourceMethod, 0, 1)));
        DeliverAll();
        const std::vector<QByteArray> lists = DataOf(listener->mReceived, 0x2000);
        // Returns a marker unless exactly one list arrived, so a missing or repeated list fails
        // the comparison.
        return lists.size() == 1 ? lists.front() : QByteArray("<none>");
    }
};

TEST_F(UserListServerTest, ListsActiveUsersOnlyWhenTheConfigurationAllowsIt)
{
    struct sCase
    {
        const char* mRoot;
        // A count, then for each user the name, a NUL and the password flag: 1 + 7 + 5 + 4 = 17
        // bytes. The literals are split because the A, B and C that follow would otherwise be read
        // as further hex digits of the escape. When the list is not allowed, a single zero count
        // is sent, and only the exact value "true" allows it.
        QByteArray mList;
    } cases[] = {
        {"<Config allowUserList=\"true\">", QByteArray("\x03" "Admin\0\x00" "Bob\0\x01" "Cy\0\x01", 17)},
        {"<Config allowUserList=\"TRUE\">", QByteArray(1, 0)},
        {"<Config allowUserList=\"1\">", QByteArray(1, 0)},
        {"<Config>", QByteArray(1, 0)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mRoot);
        EXPECT_EQ(c.mList.toHex(), ListFor(c.mRoot).toHex());
        // Ends this case's manager before ListFor makes the next one from a new file.
        mManager.reset();
    }
}
} // namespace
