// The engine's scene manager over a real registry with its system builder and
// real scene files in a temporary folder: recall and undo per role, channel
// ganging sent first and the rest once the builder is idle, preview mode,
// copy and paste, embedded-recall removal, recall filters, the manual-scope
// update, has-filters after a configuration change, and the refusal of short
// messages and scene numbers out of range. A few status objects stand in for
// the engine's objects, which have their own list's test.
#include "tests/Common/Scene/SceneManagerTestSupport.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/HoldGate.h"

#include "Common/QRMSceneStorageManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/StageBoxSceneContents.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace nEngineNeighbourTest;
using nSceneManagerTest::cStatusObject;
using nSceneManagerTest::Record;

namespace
{
// This number serves twice in the tests: as the parameter the watcher subscribes to, and as a
// method sent straight to the manager in the role test, where its data is a scene word followed by
// a role byte.
constexpr UWORD kLastRecalled = cSceneManager::LAST_SCENE_RECALLED;
constexpr UWORD kHeaderChanged = cSceneManager::SCENE_HEADER_CHANGED;
constexpr UWORD kNoScene = cQRMStageBoxSceneManager::kNoScene;
using sInput = sInputSceneSafeRecallFilter;

// The manager with a short object list of its own instead of the engine's.
class cListedSceneManager : public cQRMStageBoxSceneManager
{
public:
    // The list is taken by value and moved in, so the caller's vector may die at once. The object
    // registers under kName, as the manager built on the engine's own list does later on.
    cListedSceneManager(cQRMSceneStorageManager* storage, std::vector<sSceneContentsEntry> objects)
        : cQRMStageBoxSceneManager(kName, nullptr, storage), mObjects(std::move(objects))
    {
    }

protected:
    // Returns a reference into this object. It stays valid for the manager's life because nothing
    // changes mObjects after construction.
    const std::vector<sSceneContentsEntry>& SceneObjects() const override { return mObjects; }

private:
    std::vector<sSceneContentsEntry> mObjects;
};

// A status object that also notes, in one log for all, each status it is sent.
class cLoggedObject : public cStatusObject
{
public:
    // The log is held by reference and shared by the objects of a test, so it must outlive them.
    // The fixture's mLog does, since TearDown deletes the objects before the fixture's members go.
    cLoggedObject(const char* name, const QByteArray& status, std::vector<std::string>& log)
        : cStatusObject(name, status), mLog(log), mName(name)
    {
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Both ways of setting a status are noted, the one that obeys the safes and the one that
        // does not, so the log gives the order of arrival whichever was used. Requests for a
        // status leave no entry. The name goes in before the base class handles the message.
        if (message.mMethod == M_ALL_SET_CURRENT_STORE || message.mMethod == M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED)
        {
            mLog.push_back(mName);
        }
        cStatusObject::EntrypointMessage(message);
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

// Gives the bytes of one filter part as a sender would put them in a message. Parts count from 1
// to kNumberOfMessageParts, not from 0. The byte array makes its own copy, so the result outlives
// the local message.
QByteArray FilterPart(const cStageBoxSceneSafesOrRecallFilter& filter, int part)
{
    cJVNetMessage message;
    filter.AddPartToJVNetMessage(part, message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// A filter with a single flag set, at index 0, which is input 1. That is enough to make it differ
// from a default filter and to make the manager's has-filters flag true, so the tests use it
// wherever a scene must be seen to have filters.
cStageBoxSceneSafesOrRecallFilter TrimSafeOnInput1()
{
    cStageBoxSceneSafesOrRecallFilter filter;
    filter.GetInputSceneSafeRecallFilter(0).FlagAt(sInput::TRIM) = true;
    return filter;
}

// The peer sends requests and collects the replies, the watcher collects what the manager
// announces, and the store keeps scene files in the fixture's temporary folder. A test calls
// MakeManager first, because Send and Recall go through mManager, which is null until then.
class EngineSceneManagerTest : public cEngineNeighbourFixture
{
protected:
    // The base fixture is set up first because Make and the temporary folder come from it. The
    // store is made here, ahead of any manager, since MakeManager hands it to the manager's
    // constructor.
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mStore = &Make<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                mFolder.path() + "/Scenes/StageBox/");
        mPeer = &Make<cRecordingObject>("Scene Peer", 0);
        mPeer->mPassToBase = false;
        mWatcher = &Make<cRecordingObject>("Scene Watcher", 0x40);
        mWatcher->mPassToBase = false;
    }
    // The order matters: the test's objects are deleted first, a delivery round then handles what
    // is still queued while the fixture stands, and the base is torn down last.
    void TearDown() override
    {
        DeleteObjects();
        DeliverAll();
        cEngineNeighbourFixture::TearDown();
    }

    // The order of the names is the order in which a store writes its records. The watcher
    // subscribes with the parameter number also used as the message number, which lets Informed
    // pick the announcements out by that same number. What arrives during the subscription is
    // taken and dropped, so that a test starts with nothing announced.
    cQRMStageBoxSceneManager& MakeManager(const std::vector<const char*>& names)
    {
        std::vector<sSceneContentsEntry> objects;
        for (const char* name : names)
        {
            objects.push_back({name, false, true});
        }
        mManager = &Make<cListedSceneManager>(mStore, objects);
        for (UWORD parameter : {kLastRecalled, kHeaderChanged, cSceneManager::PREVIEW_MODE})
        {
            Subscribe(*mManager, kLocalConnection, mWatcher->GetHandle(), parameter, parameter);
        }
        DeliverAll();
        TakeParameters(*mWatcher);
        return *mManager;
    }
    cLoggedObject& MakeObject(const char* name, const QByteArray& status)
    {
        return Make<cLoggedObject>(name, status, mLog);
    }

    // A scene of these records, named, with data, as a store would leave it.
    void StoreScene(UWORD number, const QByteArray& records, const char* name = "Stored")
    {
        cStageBoxScene scene;
        scene.mHeader.mName = name;
        // Both header flags are derived from the record bytes. The embedded flag comes from a
        // plain search for the name, so Record("Embedded Scene Recall", "e") anywhere in the scene
        // sets it, and so would the same text inside another record's data.
        scene.mHeader.mHasData = !records.isEmpty();
        scene.mHeader.mHasEmbeddedRecalls = records.contains("Embedded Scene Recall");
        // The length is set before the copy so that GetData points at a buffer large enough for
        // the records.
        scene.mSceneData.SetLength(ULONG(records.size()));
        std::memcpy(scene.mSceneData.GetData(), records.constData(), size_t(records.size()));
        // A failed ASSERT leaves only this helper. The test that called it runs on, already marked
        // as failed.
        ASSERT_TRUE(mStore->SaveScene(number, scene));
    }
    // Reads through the manager's own store, so a change still waiting for the disk is already
    // visible here. To prove what the file itself holds, tests open a second storage manager on
    // the same folder. The load's result is not checked: for a deleted scene the caller gets a
    // scene with an empty name.
    cStageBoxScene Stored(UWORD number)
    {
        cStageBoxScene scene;
        mStore->LoadScene(number, scene);
        return scene;
    }
    QByteArray DataOfScene(UWORD number)
    {
        const cStageBoxScene scene = Stored(number);
        return QByteArray(reinterpret_cast<const char*>(scene.mSceneData.GetData()),
                          int(scene.mSceneData.GetLength()));
    }
    // Delivers one message from the peer and then lets all disk work and its follow-up messages
    // finish. A test that must look at a state in between uses Deliver or the router's message
    // buffer instead, because on return from here the request has normally run to its end.
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), method, data);
        Settle();
    }
    // A request waits for its scenes' reads, and a store or update's answer for its save, on the
    // disk worker: each round lets the worker finish and delivers its notice.
    void Settle()
    {
        // Busy is sampled before the commit, so a round that had work is followed by another one,
        // which catches work started by the messages just delivered. For a recall that reads one
        // scene, round 0 finishes the read and delivers its notice, and round 1 finds nothing
        // pending, delivers once more and returns. The bound of 8 keeps a store that stays busy
        // from hanging the test.
        for (int round = 0; round < 8; ++round)
        {
            const bool busy = mStore->HasReadsInFlight() || mStore->HasDeferredSaves();
            mStore->CommitDeferredSaves();
            DeliverAll();
            if (!busy)
            {
                return;
            }
        }
    }
    // The role is part of the method number and not of the data: role 2 sends RECALL_SCENE + 2
    // with the scene word alone. Undo and reset messages differ, as they carry the role as a data
    // byte.
    void Recall(UWORD scene, UBYTE role) { Send(UWORD(cSceneManager::RECALL_SCENE + role), Word(scene)); }
    // Returns the OK and FAIL replies in order of arrival and then clears everything the peer has
    // received, other messages and the reply data included. A test that needs a reply's data must
    // read mReceived before calling this.
    std::vector<UWORD> ReplyMethods()
    {
        std::vector<UWORD> methods;
        for (const sReceivedMessage& message : mPeer->mReceived)
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                methods.push_back(message.mMethod);
            }
        }
        mPeer->mReceived.clear();
        return methods;
    }
    // Takes all announcements from the watcher but returns those of one parameter, so the others
    // are lost. Calling it without using the result is how tests forget earlier announcements
    // before the step they examine.
    std::vector<QByteArray> Informed(UWORD parameter) { return DataOf(TakeParameters(*mWatcher), parameter); }
    // An object that was sent nothing gives "none", which makes a comparison fail with a readable
    // value and avoids calling back() on an empty list.
    static QByteArray LastSet(const cStatusObject& object)
    {
        return object.mSet.empty() ? QByteArray("none") : object.mSet.back().mData;
    }

    cQRMSceneStorageManager* mStore = nullptr;
    cQRMStageBoxSceneManager* mManager = nullptr;
    cRecordingObject* mPeer = nullptr;
    cRecordingObject* mWatcher = nullptr;
    // Shared by the logged objects of a test, so the order across objects can be compared and not
    // just the order within one.
    std::vector<std::string> mLog;
};

// ---------------------------------------------------------------- recall and undo by role

TEST_F(EngineSceneManagerTest, UndoByARoleRecallsWhatItsLastRecallReplaced)
{
    MakeManager({"Desk"});
    cLoggedObject& desk = MakeObject("Desk", "live");
    StoreScene(5, Record("Desk", "five"));
    StoreScene(9, Record("Desk", "nine"));

    Recall(5, 2);
    EXPECT_EQ("five", LastSet(desk));
    // The object records a status it is sent but goes on answering with mStatus. The test
    // therefore sets mStatus by hand to play a desk that took the scene, or the next undo capture
    // would store "live" again.
    desk.mStatus = "five";
    Recall(9, 2);
    EXPECT_EQ("nine", LastSet(desk));
    desk.mStatus = "nine";
    EXPECT_EQ(9, mManager->GetLastSceneNumberRecalledByRole(2));
    // The recall of 5 captured "live" and the recall of 9 captured "five". The undo number
    // therefore names scene 5, the scene that was in force when the last capture was made.
    EXPECT_EQ(5, mManager->GetUndoSceneNumber(2));
    EXPECT_EQ(kNoScene, mManager->GetLastSceneNumberRecalledByRole(1));
    // Drops the announcements of the two recalls, so that the one checked after the undo can only
    // be the undo's own.
    Informed(kLastRecalled);

    Send(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({2}));
    EXPECT_EQ("five", LastSet(desk)) << "the settings captured before scene 9 came in";
    EXPECT_EQ(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, desk.mSet.back().mMethod) << "an undo obeys the safes";
    EXPECT_EQ(5, mManager->GetLastSceneNumberRecalledByRole(2));
    // The announcement is the scene word followed by the role byte, here 5 and 2. An undo
    // announces the scene it returns to in the same way as a recall.
    EXPECT_EQ(std::vector<QByteArray>{Word(5) + Bytes({2})}, Informed(kLastRecalled));

    // The number of statuses sent is compared, not the last value: another "five" sent by mistake
    // would look the same in LastSet.
    const size_t sets = desk.mSet.size();
    Send(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({1}));
    EXPECT_EQ(sets, desk.mSet.size()) << "role 1 recalled nothing, so it has nothing to undo";
    EXPECT_EQ(5, mManager->GetLastSceneNumberRecalledByRole(2));
}

// The captures interleave. Role 1 recalls 5 over "live", role 2 recalls 9 over "five", and role 1
// recalls 7 over "nine". Role 1's undo must then give "nine" and role 2's "five", which works only
// if a capture by one role leaves the other role's undo scene untouched.
TEST_F(EngineSceneManagerTest, EachRolesUndoKeepsItsOwnCaptureAndItsEmbeddedRecallsAcrossRecalls)
{
    MakeManager({"Desk", "Embedded Scene Recall"});
    cLoggedObject& desk = MakeObject("Desk", "live");
    cLoggedObject& embedded = MakeObject("Embedded Scene Recall", "cue");
    StoreScene(5, Record("Desk", "five"));
    StoreScene(9, Record("Desk", "nine"));
    StoreScene(7, Record("Desk", "seven"));

    // Role 1 and role 2 take turns, so that each undo store finds the other role's scene working.
    Recall(5, 1);
    desk.mStatus = "five";
    Recall(9, 2);
    desk.mStatus = "nine";
    Recall(7, 1);
    desk.mStatus = "seven";
    EXPECT_EQ("seven", LastSet(desk));

    // Counted after the recalls and before the undos, so the differences below are the embedded
    // recalls the undos send: two for role 1, which captured twice, and one more for role 2.
    const size_t cues = embedded.mSet.size();
    Send(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({1}));
    EXPECT_EQ("nine", LastSet(desk)) << "role 1's undo gives what its recall of scene 7 replaced";
    // Its undo scene was stored twice: the first capture's embedded recall is kept beside the second's.
    EXPECT_EQ(cues + 2, embedded.mSet.size());
    Send(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({2}));
    EXPECT_EQ("five", LastSet(desk)) << "role 2's undo gives what its recall of scene 9 replaced";
    EXPECT_EQ(cues + 3, embedded.mSet.size()) << "role 2 captured once";

    // The stored scenes are read afresh after the undo stores.
    Recall(9, 0);
    EXPECT_EQ("nine", LastSet(desk));
    Recall(5, 0);
    EXPECT_EQ("five", LastSet(desk));
    // The undo captures were made while scenes 5 and 9 were in use by the manager. Scene 9 still
    // holding exactly its one record shows that they went to the undo scenes and not into the
    // scene being worked on.
    EXPECT_EQ(Record("Desk", "nine"), DataOfScene(9)) << "no undo store reached a stored scene";
}

TEST_F(EngineSceneManagerTest, AnObjectAddedToASceneDuringTheUndoCaptureLeavesTheCaptureToTheUndo)
{
    MakeManager({"Desk"});
    cLoggedObject& desk = MakeObject("Desk", "live");
    StoreScene(3, Record("Desk", "three"));
    StoreScene(9, Record("Desk", "nine"));

    // The add arrives while the recall's undo capture waits for the desk: it is queued behind it.
    gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(kLocalConnection, mPeer->GetHandle(),
                                                            mManager->GetHandle(),
                                                            UWORD(cSceneManager::RECALL_SCENE + 2), Word(9)));
    // The data is the scene word followed by the object's name with its terminating zero, hence 5
    // bytes for "Desk". Both messages are queued before any delivery, because Send would let the
    // recall finish before the add arrives.
    gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(kLocalConnection, mPeer->GetHandle(),
                                                            mManager->GetHandle(), cSceneManager::M_ADD_OBJECT_TO_SCENE,
                                                            Word(3) + QByteArray("Desk", 5)));
    DeliverAll();
    // Two rounds of commit and delivery take the place of Settle: the work of the recall must end
    // before the add behind it can run and have its own save finished.
    mStore->CommitDeferredSaves();
    DeliverAll();
    mStore->CommitDeferredSaves();
    DeliverAll();
    EXPECT_EQ("nine", LastSet(desk));
    // The desk still answers "live" when the add runs, so scene 3 receives that status. The undo
    // further down must give "live" as well, which shows the add did not take the place of the
    // captured settings.
    EXPECT_TRUE(DataOfScene(3).contains(Record("Desk", "live"))) << "the add reached scene 3";

    desk.mStatus = "nine";
    Send(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({2}));
    EXPECT_EQ("live", LastSet(desk)) << "the settings captured before scene 9 came in";
}

TEST_F(EngineSceneManagerTest, RoleMessagesNamingNoRoleChangeNothing)
{
    MakeManager({"Desk"});
    cLoggedObject& desk = MakeObject("Desk", "live");
    StoreScene(5, Record("Desk", "five"));
    StoreScene(9, Record("Desk", "nine"));
    // Leaves role 2 with last scene 9 and undo scene 5, so any refused message that changed either
    // number would show in the checks of the loop.
    Recall(5, 2);
    Recall(9, 2);
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // Two kinds of refusal are covered. A role byte beyond the known roles is traced with its
    // value, and a message too short to hold a role is traced as needing more bytes. In both,
    // nothing is sent to the desk and role 2 keeps its numbers.
    const sCase cases[] = {
        {"reset of role 5", cSceneManager::M_RESET_UNDO_SCENE_NUMBER, Bytes({5}), "Invalid Role 5"},
        {"undo by role 7", cSceneManager::M_UNDO_SCENE_RECALL, Bytes({7}), "Invalid Role 7"},
        {"last recalled for role 9", kLastRecalled, Word(3) + Bytes({9}), "Invalid Role 9"},
        {"undo without a role", cSceneManager::M_UNDO_SCENE_RECALL, QByteArray(), "needed"},
        {"last recalled without a role", kLastRecalled, Word(3), "needed"},
    };
    for (const sCase& entry : cases)
    {
        const size_t sets = desk.mSet.size();
        const std::string errors = CaptureErrors([&] { Send(entry.mMethod, entry.mData); });
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mWhat << ": " << errors;
        EXPECT_EQ(sets, desk.mSet.size()) << entry.mWhat;
        EXPECT_EQ(9, mManager->GetLastSceneNumberRecalledByRole(2)) << entry.mWhat;
        EXPECT_EQ(5, mManager->GetUndoSceneNumber(2)) << entry.mWhat;
    }
    // The same message with a valid role does clear the undo number, so the refusals above are not
    // just a message that never has an effect.
    Send(cSceneManager::M_RESET_UNDO_SCENE_NUMBER, Bytes({2}));
    EXPECT_EQ(kNoScene, mManager->GetUndoSceneNumber(2));
}

// ---------------------------------------------------------------- channel ganging first

TEST_F(EngineSceneManagerTest, AGangingRecordGoesFirstAndTheRestOnceTheBuilderIsIdle)
{
    struct sCase
    {
        const char* mWhat;
        bool mWithGangingRecord;
        bool mWithGangingObject;
        std::vector<std::string> mBeforeIdle;
        std::vector<std::string> mAll;
    };
    // With a ganging record and its object, the first pass sends that record alone. Once the
    // builder is idle the whole scene follows in record order, ganging included, which is why
    // "Channel Ganging" appears twice in the last list. Without the object there is nothing to
    // wait for, and everything goes out at once.
    const sCase cases[] = {
        {"no ganging record", false, false, {"Input", "Output"}, {"Input", "Output"}},
        {"ganging record, no such object", true, false, {"Input", "Output"}, {"Input", "Output"}},
        {"ganging record", true, true, {"Channel Ganging"}, {"Channel Ganging", "Input", "Channel Ganging", "Output"}},
    };
    // The list names Input alone, yet Output is expected to get its status as well: a recall
    // follows the records in the scene, while the list decides what a store or capture asks for.
    MakeManager({"Input"});
    MakeObject("Input", "i");
    MakeObject("Output", "o");
    for (const sCase& entry : cases)
    {
        // The object stays until TearDown, so the case that makes it has to come last. Placed
        // earlier, the case without such an object would find one.
        if (entry.mWithGangingObject)
        {
            MakeObject("Channel Ganging", "g");
        }
        // The ganging record is stored between the other two, so that its going first is the
        // manager's doing and not the record order.
        StoreScene(3, Record("Input", "i3") + (entry.mWithGangingRecord ? Record("Channel Ganging", "g3") : "") +
                          Record("Output", "o3"));
        Recall(2, 0); // an empty scene, so that the working scene is read afresh
        mLog.clear();
        // The builder is held busy over the recall and three ticks, which gives the second pass
        // every chance to start too early. ExitBusy must match this call before the ticks below
        // can release the rest.
        gSystemBuilder->EnterBusy();
        const std::string errors = CaptureErrors([&] { Recall(3, 0); });
        for (int tick = 0; tick < 3; ++tick)
        {
            Tick();
        }
        EXPECT_EQ(entry.mBeforeIdle, mLog) << entry.mWhat;
        gSystemBuilder->ExitBusy();
        Tick();
        Tick();
        EXPECT_EQ(entry.mAll, mLog) << entry.mWhat;
        EXPECT_TRUE(mManager->IsIdle()) << entry.mWhat;
        // The missing object is traced in just one of the cases, when the scene has a ganging
        // record and no object answers to its name.
        EXPECT_EQ(entry.mWithGangingRecord && !entry.mWithGangingObject,
                  Contains(errors, "Object could not be found - Channel Ganging"))
            << entry.mWhat << ": " << errors;
    }
    // The manager sends itself this message to continue a recall. One from the peer must be traced
    // and ignored, leaving the manager idle.
    const std::string errors = CaptureErrors([&] { Send(cQRMStageBoxSceneManager::M_PRE_RECALL); });
    EXPECT_TRUE(Contains(errors, "Pre-recall message from handle")) << "only its own counts: " << errors;
    EXPECT_TRUE(mManager->IsIdle());
}

// ---------------------------------------------------------------- preview mode

TEST_F(EngineSceneManagerTest, PreviewModeGivesBackTheSettingsOfItsStartOrKeepsThePresentOnes)
{
    struct sCase
    {
        const char* mWhat;
        QByteArray mLeave;
        QByteArray mGivenBack;
        int mGets;
    };
    const sCase cases[] = {
        {"leave", Bytes({0}), "entered", 1},
        {"leave and keep", Bytes({0, 1}), "now", 2},
    };
    MakeManager({"Desk"});
    cLoggedObject& desk = MakeObject("Desk", "live");
    StoreScene(5, Record("Desk", "five"));
    StoreScene(9, Record("Desk", "nine"));
    for (const sCase& entry : cases)
    {
        Recall(5, 0);
        desk.mStatus = "entered";
        // The recall before this has already asked the desk for its status for the undo capture,
        // so the count is reset to measure entering the preview alone.
        desk.mGets = 0;
        Send(cSceneManager::PREVIEW_MODE, Bytes({1}));
        Send(cSceneManager::PREVIEW_MODE, Bytes({1}));
        EXPECT_TRUE(mManager->GetPreviewMode()) << entry.mWhat;
        EXPECT_EQ(1, desk.mGets) << entry.mWhat << ": entering twice stores once";
        Recall(9, 0);
        desk.mStatus = "now";
        Informed(kLastRecalled);
        const int getsBefore = desk.mGets;

        Send(cSceneManager::PREVIEW_MODE, entry.mLeave);
        EXPECT_FALSE(mManager->GetPreviewMode()) << entry.mWhat;
        // For a plain leave the desk gets "entered", captured when the preview began. For leave
        // and keep it gets "now", the status it has at the moment of leaving.
        EXPECT_EQ(entry.mGivenBack, LastSet(desk)) << entry.mWhat;
        EXPECT_EQ(M_ALL_SET_CURRENT_STORE, desk.mSet.back().mMethod) << entry.mWhat << ": safes do not hold it back";
        // The 1 stands for the capture on entry. A plain leave asks for nothing more, so 0 + 1
        // gives 1. Leave and keep asks the desk once more for its present status, so 1 + 1 gives
        // 2.
        EXPECT_EQ(entry.mGets, desk.mGets - getsBefore + 1) << entry.mWhat;
        // Scene 9 was recalled during the preview, but leaving puts back the number from before
        // it, even when the present settings are kept.
        EXPECT_EQ(5, mManager->GetLastSceneNumberRecalledByRole(0)) << entry.mWhat;
        const std::vector<QByteArray> informs = Informed(kLastRecalled);
        ASSERT_FALSE(informs.empty()) << entry.mWhat;
        EXPECT_EQ(Word(5), informs.front()) << entry.mWhat << ": the scene before the preview, alone";
    }
}

// ---------------------------------------------------------------- copy, paste, embedded recalls

TEST_F(EngineSceneManagerTest, APastedSceneTakesTheTargetsNameAndDescriptionOrANewName)
{
    MakeManager({"Desk"});
    cStageBoxScene source;
    source.mHeader.mName = "Verse";
    source.mHeader.mDescription = "from the copy";
    source.mHeader.mCrossFadeTime = 512;
    source.mHeader.mHasData = true;
    source.mHeader.mHasEmbeddedRecalls = true;
    source.mRecallFilter = TrimSafeOnInput1();
    source.mHeader.mHasFilters = true;
    // The embedded recall sits between two ordinary records, so a paste has to cut it out of the
    // middle. Amp is not in the manager's list, which shows that a paste keeps records the manager
    // would not store itself.
    const QByteArray records = Record("Desk", "two") + Record("Embedded Scene Recall", "e") + Record("Amp", "a");
    source.mSceneData.SetLength(ULONG(records.size()));
    std::memcpy(source.mSceneData.GetData(), records.constData(), size_t(records.size()));
    ASSERT_TRUE(mStore->SaveScene(2, source));
    cStageBoxScene named;
    named.mHeader.mName = "Chorus";
    named.mHeader.mDescription = "the target's";
    ASSERT_TRUE(mStore->SaveScene(8, named));

    Send(cSceneManager::M_COPY_SCENE, Word(2) + Bytes({1}));
    struct sCase
    {
        UWORD mTarget;
        QByteArray mName;
        QByteArray mDescription;
    };
    // Scene numbers count from 0 and the given name counts from 1, so the unnamed target 7 becomes
    // "Scene 8". Target 8 exists already and keeps its own name and description, while cross-fade
    // time, filters and records come from the copy.
    const sCase cases[] = {{7, "Scene 8", ""}, {8, "Chorus", "the target's"}};
    for (const sCase& entry : cases)
    {
        Informed(kHeaderChanged);
        Send(cSceneManager::M_PASTE_SCENE, Word(entry.mTarget) + Bytes({1}));
        const cStageBoxScene pasted = Stored(entry.mTarget);
        EXPECT_EQ(entry.mName, pasted.mHeader.mName) << entry.mTarget;
        EXPECT_EQ(entry.mDescription, pasted.mHeader.mDescription) << entry.mTarget;
        EXPECT_EQ(512, pasted.mHeader.mCrossFadeTime) << entry.mTarget;
        EXPECT_FALSE(pasted.mHeader.mHasEmbeddedRecalls) << entry.mTarget;
        EXPECT_TRUE(pasted.mHeader.mHasFilters) << entry.mTarget;
        EXPECT_TRUE(pasted.mRecallFilter == source.mRecallFilter) << entry.mTarget;
        EXPECT_EQ(Record("Desk", "two") + Record("Amp", "a"), DataOfScene(entry.mTarget)) << entry.mTarget;
        EXPECT_EQ(std::vector<QByteArray>{Word(entry.mTarget)}, Informed(kHeaderChanged)) << entry.mTarget;
    }
    EXPECT_EQ(records, DataOfScene(2)) << "the copied scene stays as it was";
}

TEST_F(EngineSceneManagerTest, RemovingTheLastEmbeddedRecallOfTheCurrentSceneClearsItsFlag)
{
    MakeManager({"Desk"});
    MakeObject("Desk", "live");
    StoreScene(4, Record("Embedded Scene Recall", "e1") + Record("Desk", "four") +
                      Record("Embedded Scene Recall", "e2"));
    Recall(4, 0);
    ASSERT_EQ(4, mManager->GetWorkingSceneNumber());
    Informed(kHeaderChanged);

    // The second word is an index among the embedded recalls, counted from 0, not among all
    // records. Removing index 0 takes e1. Afterwards e2 has index 0, although Desk stands before
    // it, so the last removal sends 0 again.
    Send(cSceneManager::M_REMOVE_EMBEDDED_RECALL, Word(4) + Word(0));
    EXPECT_EQ(Record("Desk", "four") + Record("Embedded Scene Recall", "e2"), DataOfScene(4));
    EXPECT_TRUE(Stored(4).mHeader.mHasEmbeddedRecalls);
    EXPECT_TRUE(Informed(kHeaderChanged).empty()) << "one is left: the header is as it was";
    EXPECT_EQ(kNoScene, mManager->GetWorkingSceneNumber()) << "the current scene is read afresh next time";

    // One embedded recall is left, so index 3 names none. The request is traced and the scene
    // keeps both of its records.
    const std::string errors = CaptureErrors([&] { Send(cSceneManager::M_REMOVE_EMBEDDED_RECALL, Word(4) + Word(3)); });
    EXPECT_TRUE(Contains(errors, "doesn't exist")) << errors;
    EXPECT_EQ(Record("Desk", "four") + Record("Embedded Scene Recall", "e2"), DataOfScene(4));

    Send(cSceneManager::M_REMOVE_EMBEDDED_RECALL, Word(4) + Word(0));
    EXPECT_EQ(Record("Desk", "four"), DataOfScene(4));
    EXPECT_FALSE(Stored(4).mHeader.mHasEmbeddedRecalls);
    // The announcement comes only with this removal, because it is the one that changes the
    // header: the has-embedded-recalls flag goes from true to false.
    EXPECT_EQ(std::vector<QByteArray>{Word(4)}, Informed(kHeaderChanged));
}

// ---------------------------------------------------------------- recall filters

TEST_F(EngineSceneManagerTest, RecallFiltersAreSetCopiedAndReportedWithTheirHasFiltersFlag)
{
    MakeManager({"Desk"});
    StoreScene(3, Record("Desk", "three"));
    StoreScene(5, Record("Desk", "five"));
    const cStageBoxSceneSafesOrRecallFilter trim = TrimSafeOnInput1();

    // Setting filters takes a series of messages of the same method. The first holds just the
    // scene number, and the parts follow in order from 1. The scene is checked after the last
    // part, when the filter is whole.
    Send(cSceneManager::M_SET_RECALL_FILTERS, Word(3));
    for (int part = 1; part <= cStageBoxSceneSafesOrRecallFilter::kNumberOfMessageParts; ++part)
    {
        Send(cSceneManager::M_SET_RECALL_FILTERS, FilterPart(trim, part));
    }
    EXPECT_TRUE(Stored(3).mRecallFilter == trim);
    EXPECT_TRUE(Stored(3).mHeader.mHasFilters);
    EXPECT_EQ(Record("Desk", "three"), DataOfScene(3)) << "the data stays";

    Send(cSceneManager::M_GET_RECALL_FILTERS, Word(3));
    // An ASSERT, because the next line reads element 0. The filters come back as one message per
    // part, in the form in which they were sent.
    ASSERT_EQ(size_t(cStageBoxSceneSafesOrRecallFilter::kNumberOfMessageParts), mPeer->mReceived.size());
    EXPECT_EQ(FilterPart(trim, 1), mPeer->mReceived[0].mData);
    mPeer->mReceived.clear();

    // The first word names the source scene and the last one the target.
    Send(cSceneManager::M_COPY_RECALL_FILTERS, Word(3) + Word(1) + Word(5));
    EXPECT_TRUE(Stored(5).mRecallFilter == trim);
    EXPECT_TRUE(Stored(5).mHeader.mHasFilters);
    Send(cSceneManager::M_COPY_RECALL_FILTERS, Word(9) + Word(1) + Word(5));
    EXPECT_TRUE(Stored(5).mHeader.mHasFilters) << "no scene 9 to copy from: nothing changes";
    StoreScene(6, Record("Desk", "six"));
    // Scene 6 has default filters. Copying them over scene 5 clears the flag that the copy from
    // scene 3 had set.
    Send(cSceneManager::M_COPY_RECALL_FILTERS, Word(6) + Word(1) + Word(5));
    EXPECT_FALSE(Stored(5).mHeader.mHasFilters) << "the flag follows the filters copied, not the source's flag";

    struct sCase
    {
        const char* mWhat;
        std::vector<QByteArray> mMessages;
        const char* mTrace;
    };
    // The cases are a scene number beyond the range, a part cut to 5 bytes, and a first message
    // too short for a scene number. In all three the filters of scene 3 must stay as they were set
    // above.
    const sCase cases[] = {
        {"scene 500", {Word(500)}, "Recall filters for scene 500 refused"},
        {"short part", {Word(3), FilterPart(cStageBoxSceneSafesOrRecallFilter(), 1).left(5)}, "refused at part 1"},
        {"no scene number", {Bytes({3})}, "needed"},
    };
    for (const sCase& entry : cases)
    {
        const std::string errors = CaptureErrors([&] {
            for (const QByteArray& message : entry.mMessages)
            {
                Send(cSceneManager::M_SET_RECALL_FILTERS, message);
            }
        });
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mWhat << ": " << errors;
        EXPECT_TRUE(Stored(3).mRecallFilter == trim) << entry.mWhat;
    }
    EXPECT_FALSE(QFile::exists(mStore->GetSceneFilePath(499)));
}

TEST_F(EngineSceneManagerTest, AConfigurationChangeRefreshesOnlyTheFlagsThatChanged)
{
    MakeManager({"Desk"});
    cStageBoxScene scene;
    scene.mHeader.mName = "Stale";
    scene.mRecallFilter = TrimSafeOnInput1();
    // The file is written with a flag that contradicts its filter: the trim flag is set but
    // has-filters is false. The pass over the scenes has to find this one and correct it, and must
    // leave scene 4, whose flag already fits, without a save or an announcement.
    scene.mHeader.mHasFilters = false;
    ASSERT_TRUE(mStore->SaveScene(3, scene));
    StoreScene(4, Record("Desk", "four"));
    Informed(kHeaderChanged);

    mManager->NewInputStereoConfiguration();
    // The numbers this store has not seen are read on its disk worker first.
    Settle();
    EXPECT_TRUE(Stored(3).mHeader.mHasFilters);
    EXPECT_FALSE(Stored(4).mHeader.mHasFilters);
    EXPECT_EQ(std::vector<QByteArray>{Word(3)}, Informed(kHeaderChanged));
    EXPECT_FALSE(QFile::exists(mStore->GetSceneFilePath(0))) << "a number without a file gets none";

    // A second configuration change finds the flags already right, so nothing is announced.
    mManager->NewMixerConfiguration(true);
    EXPECT_TRUE(Informed(kHeaderChanged).empty());
}

// ---------------------------------------------------------------- manual-scope update

TEST_F(EngineSceneManagerTest, AManualScopeUpdateWritesTheListedScenesAndRefusesLockedOrEmptyOnes)
{
    MakeManager({"Desk"});
    cLoggedObject& desk = MakeObject("Desk", "updated");
    const cStageBoxSceneSafesOrRecallFilter trim = TrimSafeOnInput1();
    struct sCase
    {
        const char* mWhat;
        QByteArray mList;
        int mParts;
        bool mShortPart;
        std::vector<UWORD> mReplies;
        std::vector<UWORD> mUpdated;
        const char* mTrace;
    };
    // The list message starts with a count, so Word(2) + Word(3) + Word(5) means two scenes, 3 and
    // 5. One locked or empty scene turns the single reply into FAIL, yet the other listed scenes
    // are still written. A count of 0 is accepted and updates nothing. A count of 3 with one
    // number behind it is refused at once, before any filter part.
    const sCase cases[] = {
        {"scene 3", Word(1) + Word(3), 8, false, {M_REPLY_OK}, {3}, ""},
        {"scenes 3 and 5", Word(2) + Word(3) + Word(5), 8, false, {M_REPLY_OK}, {3, 5}, ""},
        {"locked 4 beside 3", Word(2) + Word(3) + Word(4), 8, false, {M_REPLY_FAIL}, {3}, ""},
        {"empty 6 alone", Word(1) + Word(6), 8, false, {M_REPLY_FAIL}, {}, ""},
        {"no scene", Word(0), 8, false, {M_REPLY_OK}, {}, ""},
        {"list longer than its message", Word(3) + Word(3), 0, false, {M_REPLY_FAIL}, {}, "holds 1"},
        {"short filter part", Word(1) + Word(3), 3, true, {M_REPLY_FAIL}, {}, "filter part 3 refused"},
    };
    for (const sCase& entry : cases)
    {
        // The scenes are written anew for each case because an earlier case may have left
        // "updated" in them. The lock on scene 4 comes after that, since the stored scene brings a
        // fresh, unlocked header.
        StoreScene(3, Record("Desk", "three"));
        StoreScene(5, Record("Desk", "five"));
        StoreScene(4, Record("Desk", "four"));
        Send(cSceneManager::M_SET_SCENE_LOCKED, Word(4) + Bytes({1}));
        // An update needs its mode and its scope set before the list is sent. Both are cleared
        // when it ends, whether it succeeds or fails, so each case has to set them again.
        Send(cSceneManager::M_SET_SCENE_UPDATE_MODE, Bytes({nSceneUpdate::ABSOLUTE_MODE}));
        Send(cSceneManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({nSceneUpdate::MANUAL, 0}));
        // Drops the replies to the preparing messages, so that the replies compared below belong
        // to the update alone.
        ReplyMethods();
        desk.mUpdates.clear();

        const std::string errors = CaptureErrors([&] {
            Send(cSceneManager::M_APPLY_SCENE_UPDATE, entry.mList);
            for (int part = 1; part <= entry.mParts; ++part)
            {
                const QByteArray bytes = FilterPart(trim, part);
                // In the short case the last part sent, part 3, is cut to 2 bytes. The whole
                // update must then fail, with scene 3 unwritten although it was listed properly.
                Send(cSceneManager::M_APPLY_SCENE_UPDATE,
                     entry.mShortPart && part == entry.mParts ? bytes.left(2) : bytes);
            }
        });
        EXPECT_EQ(entry.mReplies, ReplyMethods()) << entry.mWhat;
        // The desk is asked once for each scene that is written, so two scenes mean two update
        // requests.
        EXPECT_EQ(entry.mUpdated.size(), desk.mUpdates.size()) << entry.mWhat;
        for (UWORD scene : {3, 4, 5})
        {
            const bool updated = std::find(entry.mUpdated.begin(), entry.mUpdated.end(), scene) != entry.mUpdated.end();
            const QByteArray before = scene == 3 ? "three" : scene == 4 ? "four" : "five";
            EXPECT_EQ(Record("Desk", updated ? QByteArray("updated") : before), DataOfScene(scene))
                << entry.mWhat << ", scene " << scene;
        }
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mWhat << ": " << errors;
        EXPECT_EQ(nSceneUpdate::NO_SCOPE, mManager->GetUpdateScope()) << entry.mWhat;
        EXPECT_EQ(nSceneUpdate::NO_MODE, mManager->GetUpdateMode()) << entry.mWhat;
        EXPECT_TRUE(mManager->IsIdle()) << entry.mWhat;
        if (entry.mParts == 8 && !entry.mShortPart)
        {
            // Checked only where all eight parts arrived whole, since in the other cases no
            // complete filter was received.
            EXPECT_TRUE(mManager->GetUpdateFilter() == trim) << entry.mWhat;
        }
        Send(cSceneManager::M_SET_SCENE_LOCKED, Word(4) + Bytes({0}));
    }
}

// ---------------------------------------------------------------- finding the objects

// The list names every object the configuration may have; the engine has made only some.
TEST_F(EngineSceneManagerTest, AStoreAndARecallFindTheirObjectsWithoutAskingAndPassOverThoseNotMade)
{
    MakeManager({"Not Made 1", "Desk", "Not Made 2", "Not Made 3", "Aux"});
    cLoggedObject& desk = MakeObject("Desk", "desk");
    cLoggedObject& aux = MakeObject("Aux", "aux");
    DeliverAll();
    // Empties the error log of what the setup left, so that the check at the end of the test sees
    // only the store and the recall.
    mErrors.Take();
    cSendRecorder sends;
    // Recording starts after the objects are made and delivered, so their registration traffic is
    // not counted. The callback points at a local object and is taken away again before that
    // object goes out of scope.
    SetSyscallSendMessageCallback(&sends);

    Send(cSceneManager::M_STORE_SCENE, Word(4));
    EXPECT_EQ(std::vector<UWORD>{M_REPLY_OK}, ReplyMethods());
    EXPECT_EQ(Record("Desk", "desk") + Record("Aux", "aux"), DataOfScene(4));

    // Records of objects not made among them, and a long run of such records before the last.
    QByteArray records = Record("Not Made 1", "x") + Record("Desk", "four");
    // The run of 5000 records without an object lies between Desk and Aux, so Aux gets its status
    // only if the manager walks past all of them in the same recall.
    for (int i = 0; i < 5000; ++i)
    {
        records += Record("Not Made 2", "y");
    }
    StoreScene(6, records + Record("Aux", "six"));
    Recall(6, 0);
    EXPECT_EQ("four", LastSet(desk));
    EXPECT_EQ("six", LastSet(aux));
    SetSyscallSendMessageCallback(nullptr);

    std::vector<UWORD> methods;
    for (const sReceivedMessage& message : sends.From(mManager->GetHandle()))
    {
        methods.push_back(message.mMethod);
    }
    EXPECT_EQ(0, std::count(methods.begin(), methods.end(), M_REG_FIND_OBJECT));
    // The store's two requests, the undo capture's two, then the two statuses.
    EXPECT_EQ(4, std::count(methods.begin(), methods.end(), M_ALL_GET_CURRENT_STORE));
    EXPECT_EQ(2, std::count(methods.begin(), methods.end(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED));
    // Names without an object are passed over silently here, unlike the ganging record, whose
    // missing object is traced in the ganging test.
    EXPECT_EQ(std::string::npos, mErrors.Take().find("could not be found"));
}

// The entries of a store of every object are kept from one store to the next: each store and
// each recall's undo capture fills its own scene with the statuses of its moment.
TEST_F(EngineSceneManagerTest, StoresAndUndoCapturesInARowEachFillTheirOwnScene)
{
    MakeManager({"Desk", "Not Made", "Aux"});
    cLoggedObject& desk = MakeObject("Desk", "desk 4");
    cLoggedObject& aux = MakeObject("Aux", "aux 4");
    DeliverAll();
    Send(cSceneManager::M_STORE_SCENE, Word(4));
    desk.mStatus = "desk 5";
    aux.mStatus = "aux 5";
    Send(cSceneManager::M_STORE_SCENE, Word(5));
    // The extra parentheses keep the commas of the braced list from being read as further
    // arguments of the macro.
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK, M_REPLY_OK}), ReplyMethods());
    EXPECT_EQ(Record("Desk", "desk 4") + Record("Aux", "aux 4"), DataOfScene(4));
    EXPECT_EQ(Record("Desk", "desk 5") + Record("Aux", "aux 5"), DataOfScene(5));

    // Two recalls by two roles, each capturing the settings before it into that role's undo.
    desk.mStatus = "desk live";
    aux.mStatus = "aux live";
    Recall(4, 1);
    desk.mStatus = "desk 4";
    aux.mStatus = "aux 4";
    Recall(5, 2);
    EXPECT_EQ("desk 5", LastSet(desk));
    EXPECT_EQ(Record("Desk", "desk 4") + Record("Aux", "aux 4"), DataOfScene(4)) << "a capture stores nothing";
    EXPECT_EQ(Record("Desk", "desk 5") + Record("Aux", "aux 5"), DataOfScene(5));
    // Role 2's recall of 5 captured "desk 4" and role 1's recall of 4 captured "desk live".
    // Undoing role 2 first and role 1 second walks back through both, and each must bring its own
    // values although the captures reuse the same entries.
    Send(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({2}));
    EXPECT_EQ("desk 4", LastSet(desk));
    EXPECT_EQ("aux 4", LastSet(aux));
    Send(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({1}));
    EXPECT_EQ("desk live", LastSet(desk));
    EXPECT_EQ("aux live", LastSet(aux));
}

// The manager keeps the handles it found for the next store and recall. An object made again takes
// another handle, and the one it left may go to an object of another name: each status still
// reaches the object of its record's name, and only that one.
TEST_F(EngineSceneManagerTest, KeptHandlesFollowObjectsMadeAgainAndNeverReachAnotherName)
{
    MakeManager({"Desk", "Aux", "Spare"});
    cLoggedObject& desk = MakeObject("Desk", "desk");
    // These two are owned by the test and not made through Make, because they have to be destroyed
    // and made again in the middle of it.
    std::unique_ptr<cLoggedObject> aux;
    std::unique_ptr<cLoggedObject> spare;
    {
        // The test holds the poll locker whenever it makes or destroys an object itself, here and
        // in the blocks below.
        cSyscallMessagesPollLocker pollLock;
        aux = std::make_unique<cLoggedObject>("Aux", "aux", mLog);
    }
    DeliverAll();
    Send(cSceneManager::M_STORE_SCENE, Word(4));
    EXPECT_EQ(std::vector<UWORD>{M_REPLY_OK}, ReplyMethods());
    EXPECT_EQ(Record("Desk", "desk") + Record("Aux", "aux"), DataOfScene(4));
    StoreScene(6, Record("Desk", "desk six") + Record("Aux", "aux six") + Record("Spare", "spare six"));
    Recall(6, 0);
    EXPECT_EQ("aux six", LastSet(*aux));

    // Aux goes, Spare is made on the handle it had, and Aux again on another.
    const UWORD old = aux->GetHandle();
    {
        cSyscallMessagesPollLocker pollLock;
        aux.reset();
        // The ring gives its free handles in turn and keeps back the one last freed until another
        // is freed: every other one held for a moment, the one Aux left is the next given.
        std::vector<UWORD> held;
        for (UWORD handle = gRegistryRouter->TakeHandle(); handle != kNoHandle; handle = gRegistryRouter->TakeHandle())
        {
            held.push_back(handle);
        }
        // Checks the premise that the handle just freed is held back. If it were among those
        // taken, releasing another one would not make it the next to be given, and Spare could not
        // be placed on it.
        ASSERT_EQ(held.end(), std::find(held.begin(), held.end(), old));
        gRegistryRouter->ReleaseHandle(held.back());
        held.pop_back();
        // With all other handles taken, Spare must get the one Aux left. The rest are released
        // only afterwards, so that Aux then finds a handle, and a different one.
        spare = std::make_unique<cLoggedObject>("Spare", "spare", mLog);
        for (UWORD handle : held)
        {
            gRegistryRouter->ReleaseHandle(handle);
        }
        aux = std::make_unique<cLoggedObject>("Aux", "aux again", mLog);
    }
    // These two checks confirm that the handles were swapped as planned. Without that, the recall
    // below would pass even if the manager used its kept handles blindly.
    ASSERT_EQ(old, spare->GetHandle());
    ASSERT_NE(old, aux->GetHandle());
    DeliverAll();
    mLog.clear();

    Recall(6, 0);
    EXPECT_EQ((std::vector<std::string>{"Desk", "Aux", "Spare"}), mLog);
    EXPECT_EQ("desk six", LastSet(desk));
    EXPECT_EQ("aux six", LastSet(*aux));
    // Exactly one status: had the manager sent Aux's to the old handle, Spare would have received
    // two.
    ASSERT_EQ(1u, spare->mSet.size());
    EXPECT_EQ("spare six", LastSet(*spare));

    Send(cSceneManager::M_STORE_SCENE, Word(4));
    EXPECT_EQ(std::vector<UWORD>{M_REPLY_OK}, ReplyMethods());
    // The new Aux answers "aux again" and Spare now has a record, so a store looks its objects up
    // anew as well. Desk still gives "desk", because a recalled status does not change what the
    // test object answers.
    EXPECT_EQ(Record("Desk", "desk") + Record("Aux", "aux again") + Record("Spare", "spare"), DataOfScene(4));
    {
        cSyscallMessagesPollLocker pollLock;
        aux.reset();
        spare.reset();
    }
}

// The engine's own list, kept from store to store, follows the mixer configuration.
TEST_F(EngineSceneManagerTest, AStoreTakesTheObjectsOfTheConfigurationItRunsUnder)
{
    sMixerConfigurationSettings fewer;
    fewer.mNumberOfMonoGroups = 0;
    sMixerConfigurationSettings more = fewer;
    more.mNumberOfMonoGroups = 2;
    const std::vector<sSceneContentsEntry> shortList = nStageBoxSceneContents::StoreList(fewer, {});
    const std::vector<sSceneContentsEntry> longList = nStageBoxSceneContents::StoreList(more, {});
    // Finds an entry that only the larger configuration has by comparing the two lists, so the
    // test does not depend on the name or place of any entry.
    const auto added = std::find_if(longList.begin(), longList.end(), [&](const sSceneContentsEntry& entry) {
        return std::find(shortList.begin(), shortList.end(), entry) == shortList.end();
    });
    // An ASSERT, because the iterator is dereferenced next. It also fails the test if two more
    // groups add nothing to the list.
    ASSERT_NE(longList.end(), added);
    const std::string group = added->mName;
    const std::string mixer = shortList.front().mName;

    // The manager is made directly and without MakeManager, whose class replaces the very list
    // this test is about. The watcher is therefore not subscribed here.
    mManager = &Make<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, nullptr, mStore);
    MakeObject(mixer.c_str(), "mixer");
    MakeObject(group.c_str(), "group");
    DeliverAll();
    struct sCase
    {
        const sMixerConfigurationSettings* mConfiguration;
        bool mWithGroup;
    };
    // Going back to the smaller configuration shows that the kept list shrinks as well as grows.
    // Both objects exist throughout, so a missing group record can come only from the list and not
    // from a missing object.
    const sCase cases[] = {{&fewer, false}, {&more, true}, {&fewer, false}};
    for (const sCase& entry : cases)
    {
        SCOPED_TRACE(int(entry.mConfiguration->mNumberOfMonoGroups));
        mManager->SetMixerConfiguration(*entry.mConfiguration);
        Send(cSceneManager::M_STORE_SCENE, Word(4));
        EXPECT_EQ(std::vector<UWORD>{M_REPLY_OK}, ReplyMethods());
        const cStageBoxScene stored = Stored(4);
        sSceneDataRecord record;
        EXPECT_TRUE(stored.mSceneData.FindRecord(mixer.c_str(), record));
        EXPECT_EQ(entry.mWithGroup, stored.mSceneData.FindRecord(group.c_str(), record));
    }
}

// ---------------------------------------------------------------- bad input

TEST_F(EngineSceneManagerTest, ShortMessagesAndScenesOutOfRangeAreTracedAndStoreNothing)
{
    MakeManager({"Desk"});
    StoreScene(3, Record("Desk", "three"));
    // Fills the copy buffer with scene 3, so that the check after the loop can tell whether a
    // refused copy wrote over it.
    Send(cSceneManager::M_COPY_SCENE, Word(3) + Bytes({1}));
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // Two kinds of bad scene number appear. 600 and 700 are unknown altogether, while 501 is a
    // known scene that may not be copied, pasted into or edited, and so is refused with another
    // text.
    const sCase cases[] = {
        {"copy of 2 bytes", cSceneManager::M_COPY_SCENE, Word(3), "needed"},
        {"copy of scene 600", cSceneManager::M_COPY_SCENE, Word(600) + Bytes({1}), "Unknown scene number 600"},
        {"copy of the loop-back scene", cSceneManager::M_COPY_SCENE, Word(501) + Bytes({1}), "Copy of scene 501 refused"},
        {"paste of 2 bytes", cSceneManager::M_PASTE_SCENE, Word(3), "needed"},
        {"paste into the loop-back scene", cSceneManager::M_PASTE_SCENE, Word(501) + Bytes({1}), "Paste into scene 501 refused"},
        {"removal of 3 bytes", cSceneManager::M_REMOVE_EMBEDDED_RECALL, Word(3) + Bytes({0}), "needed"},
        {"removal from scene 501", cSceneManager::M_REMOVE_EMBEDDED_RECALL, Word(501) + Word(0), "refused"},
        {"filters of 1 byte", cSceneManager::M_GET_RECALL_FILTERS, Bytes({3}), "needed"},
        {"recall of 1 byte", cSceneManager::RECALL_SCENE, Bytes({3}), "needed"},
        {"recall of scene 700", cSceneManager::RECALL_SCENE, Word(700), "Unknown scene number 700"},
    };
    for (const sCase& entry : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(entry.mMethod, entry.mData); });
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mWhat << ": " << errors;
        EXPECT_EQ(Record("Desk", "three"), DataOfScene(3)) << entry.mWhat;
        EXPECT_FALSE(QFile::exists(mStore->GetSceneFilePath(500))) << entry.mWhat;
        EXPECT_TRUE(mManager->IsIdle()) << entry.mWhat;
    }
    EXPECT_EQ(Record("Desk", "three"), DataOfScene(sSceneNumber::COPY_BUFFER)) << "the copy buffer stays";
    // Neither the short recall nor the recall of scene 700 may count as a recall by role 0.
    EXPECT_EQ(kNoScene, mManager->GetLastSceneNumberRecalledByRole(0));
}
// ---------------------------------------------------------------- a slow disk

// Copy, paste, the filter edits, the header edits and an embedded recall's removal on a slow disk:
// each returns without the message thread waiting, the file it changes stays as it was while the
// disk worker is held, ticks and other deliveries go on meanwhile, reads see the change at once, and
// the file has it once the worker lets go. The announcements are those of a fast disk; a change
// that is answered (a name, a description) is answered, and then announced, once it is durable.
TEST_F(EngineSceneManagerTest, EditsOnASlowDiskKeepTicksAndDeliveriesGoingAndReachTheFileOnceItLetsGo)
{
    MakeManager({"Desk"});
    auto& ticker = Make<cRecordingObject>("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;
    StoreScene(2, Record("Desk", "two") + Record("Embedded Scene Recall", "e"), "Verse");
    StoreScene(3, Record("Desk", "three"));
    StoreScene(5, Record("Desk", "five"));
    const cStageBoxSceneSafesOrRecallFilter trim = TrimSafeOnInput1();
    std::vector<QByteArray> filterParts{Word(3)};
    for (int part = 1; part <= cStageBoxSceneSafesOrRecallFilter::kNumberOfMessageParts; ++part)
    {
        filterParts.push_back(FilterPart(trim, part));
    }
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<QByteArray> mMessages;
        UWORD mWritten;
        // Answered, and then announced, once the disk worker has made it durable.
        std::vector<UWORD> mRepliesOnceDurable;
        std::vector<QByteArray> mAnnounced;
        // The stored scene as read while the disk is held.
        bool (*mChanged)(const cStageBoxScene& stored);
    };
    // The order counts, because later cases use what earlier ones left. The paste takes the scene
    // the copy put in the buffer, and the copying of filters takes the ones just set on scene 3.
    const sCase cases[] = {
        {"copy", cSceneManager::M_COPY_SCENE, {Word(2) + Bytes({1})}, sSceneNumber::COPY_BUFFER, {}, {},
         [](const cStageBoxScene& s) { return s.mHeader.mName == "Verse"; }},
        {"paste", cSceneManager::M_PASTE_SCENE, {Word(5) + Bytes({1})}, 5, {}, {Word(5)},
         [](const cStageBoxScene& s) { return s.mHeader.mName == "Stored" && !s.mHeader.mHasEmbeddedRecalls; }},
        {"set recall filters", cSceneManager::M_SET_RECALL_FILTERS, filterParts, 3, {}, {Word(3)},
         [](const cStageBoxScene& s) { return s.mHeader.mHasFilters; }},
        {"copy recall filters", cSceneManager::M_COPY_RECALL_FILTERS, {Word(3) + Word(1) + Word(2)}, 2, {}, {Word(2)},
         [](const cStageBoxScene& s) { return s.mHeader.mHasFilters; }},
        {"name", cSceneManager::M_SET_SCENE_NAME, {Word(3) + QByteArray("Bridge", 7)}, 3, {M_REPLY_OK}, {Word(3)},
         [](const cStageBoxScene& s) { return s.mHeader.mName == "Bridge"; }},
        {"description", cSceneManager::M_SET_SCENE_DESCRIPTION, {Word(3) + QByteArray("slow", 5)}, 3, {M_REPLY_OK},
         {Word(3)}, [](const cStageBoxScene& s) { return s.mHeader.mDescription == "slow"; }},
        {"cross-fade time", cSceneManager::M_SET_SCENE_CROSS_FADE_TIME, {Word(3) + Word(768)}, 3, {}, {Word(3)},
         [](const cStageBoxScene& s) { return s.mHeader.mCrossFadeTime == 768; }},
        {"lock", cSceneManager::M_SET_SCENE_LOCKED, {Word(3) + Bytes({1})}, 3, {}, {Word(3)},
         [](const cStageBoxScene& s) { return s.mHeader.mLocked; }},
        {"embedded recall removal", cSceneManager::M_REMOVE_EMBEDDED_RECALL, {Word(2) + Word(0)}, 2, {}, {Word(2)},
         [](const cStageBoxScene& s) { return !s.mHeader.mHasEmbeddedRecalls; }},
    };
    // Reads the raw file past the store, so it shows the disk and not the store's memory. A
    // missing file gives an empty array, which lets the first write of a file count as a change
    // too.
    const auto bytesOf = [this](UWORD number) {
        QFile file(mStore->GetSceneFilePath(number));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    Informed(kHeaderChanged);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const QByteArray before = bytesOf(c.mWritten);
        // The hook holds the gate by reference, so it is removed further down before this turn of
        // the loop ends and the gate goes away.
        cHoldGate disk;
        mStore->SetBeforeWrite([&disk](UWORD) { disk.Pass(); });
        for (const QByteArray& data : c.mMessages)
        {
            // Deliver and not Send, because Send settles, and that waits for the very disk worker
            // the gate is holding.
            Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), c.mMethod, data);
            DeliverAll();
        }
        // Waits until the worker has reached the gate. Without this the unchanged file below would
        // prove nothing, since the write might simply not have started.
        EXPECT_TRUE(disk.WaitForHeld(1)) << "written by the disk worker";
        EXPECT_EQ(before, bytesOf(c.mWritten)) << "not written by the message thread";
        EXPECT_TRUE(c.mChanged(Stored(c.mWritten))) << "read as changed at once";
        const bool answered = !c.mRepliesOnceDurable.empty();
        EXPECT_TRUE(ReplyMethods().empty()) << "not answered before it is on the disk";
        // Edits that get a reply announce nothing yet, since their write could still fail. Edits
        // without a reply have already been announced here, as they are with a fast disk.
        EXPECT_EQ(answered ? std::vector<QByteArray>{} : c.mAnnounced, Informed(kHeaderChanged));
        const int ticks = ticker.mTicks;
        Tick();
        DeliverAll();
        Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), cSceneManager::M_SCENE_HEADER_DOWNLOAD,
                Word(3));
        DeliverAll();
        EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the disk is held";
        EXPECT_EQ(std::vector<UWORD>{M_REPLY_OK}, ReplyMethods()) << "delivered while the disk is held";
        disk.Open();
        // The commit comes after the gate is opened, since it waits for the worker. It gives true
        // when the saves succeeded, and the delivery after it brings the worker's notice to the
        // manager.
        EXPECT_TRUE(mStore->CommitDeferredSaves());
        DeliverAll();
        mStore->SetBeforeWrite(nullptr);
        EXPECT_NE(before, bytesOf(c.mWritten)) << "on the disk once the worker let go";
        EXPECT_EQ(c.mRepliesOnceDurable, ReplyMethods());
        EXPECT_EQ(answered ? c.mAnnounced : std::vector<QByteArray>{}, Informed(kHeaderChanged)) << "announced once";
        // A second storage manager on the same folder has nothing in memory, so what it loads is
        // what the file holds.
        cQRMSceneStorageManager fresh(cQRMSceneStorageManager::STAGEBOX_SCENES, mStore->GetFolder());
        cStageBoxScene back;
        ASSERT_TRUE(fresh.LoadScene(c.mWritten, back));
        EXPECT_TRUE(c.mChanged(back)) << "the file holds the change";
    }
}

// Scenes another run left on the disk are read by the store's disk worker: while that read is held,
// the recall and a list request behind it wait, ticks and other deliveries go on, and once it lets
// go the recall sends what a recall from memory sends, in the same order, and the list is answered.
TEST_F(EngineSceneManagerTest, ARecallAndAListReadTheirScenesOnTheDiskWorkerWhileTicksAndDeliveriesGoOn)
{
    {
        // Written by an earlier run: this store has never seen them.
        cQRMSceneStorageManager earlier(cQRMSceneStorageManager::STAGEBOX_SCENES, mStore->GetFolder());
        // Saved through a separate store that is gone at the end of this block. The manager's own
        // store has therefore never held scenes 5 and 7 and must go to the disk for them.
        cStageBoxScene scene;
        scene.mHeader.mName = "Five";
        scene.mHeader.mHasData = true;
        const QByteArray records = Record("Desk", "five") + Record("Aux", "aux five");
        scene.mSceneData.SetLength(ULONG(records.size()));
        std::memcpy(scene.mSceneData.GetData(), records.constData(), size_t(records.size()));
        ASSERT_TRUE(earlier.SaveScene(5, scene));
        scene.mHeader.mName = "Seven";
        ASSERT_TRUE(earlier.SaveScene(7, scene));
    }
    MakeManager({"Desk", "Aux"});
    cLoggedObject& desk = MakeObject("Desk", "live");
    cLoggedObject& aux = MakeObject("Aux", "aux live");
    auto& ticker = Make<cRecordingObject>("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;
    auto& bystander = Make<cRecordingObject>("Bystander", 0);
    bystander.mPassToBase = false;
    DeliverAll();
    Informed(kLastRecalled);

    cHoldGate disk;
    int reads = 0;
    mStore->SetBeforeRead([&disk, &reads](UWORD) {
        // The read is counted before the gate can hold it, so the count includes one that is still
        // waiting. The test looks at the count only after Settle, when the worker has finished.
        ++reads;
        disk.Pass();
    });
    // Both requests are delivered without settling, since the gate is closed. The header request
    // needs scene 7, but it must wait its turn behind the recall of scene 5.
    Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), cSceneManager::RECALL_SCENE, Word(5));
    Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), cSceneManager::M_SCENE_HEADER_DOWNLOAD,
            Word(7));
    ASSERT_TRUE(disk.WaitForHeld(1)) << "read by the disk worker";
    const int ticks = ticker.mTicks;
    Tick();
    DeliverAll();
    Deliver(kLocalConnection, mPeer->GetHandle(), bystander.GetHandle(), 0x2345, Word(1));
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the read is held";
    ASSERT_EQ(1u, bystander.mReceived.size()) << "deliveries go on while the read is held";
    EXPECT_TRUE(mLog.empty()) << "nothing recalled before the scene is in";
    EXPECT_EQ(kNoScene, mManager->GetLastSceneNumberRecalled());
    EXPECT_TRUE(ReplyMethods().empty()) << "the list waits behind the recall";

    disk.Open();
    Settle();
    EXPECT_EQ((std::vector<std::string>{"Desk", "Aux"}), mLog);
    EXPECT_EQ("five", LastSet(desk));
    EXPECT_EQ("aux five", LastSet(aux));
    EXPECT_EQ(5, mManager->GetLastSceneNumberRecalled());
    EXPECT_EQ(std::vector<QByteArray>{Word(5) + Bytes({0})}, Informed(kLastRecalled));
    // One message in all: the header request is answered, while the recall shows itself only
    // through its announcement.
    ASSERT_EQ(1u, mPeer->mReceived.size());
    EXPECT_EQ(M_REPLY_OK, mPeer->mReceived[0].mMethod);
    EXPECT_TRUE(mPeer->mReceived[0].mData.startsWith("Seven")) << "the header read on the worker";
    mPeer->mReceived.clear();
    const int readsOfFirst = reads;

    // The same recall from memory: the same statuses in the same order, with no read.
    mLog.clear();
    desk.mStatus = "changed";
    aux.mStatus = "aux changed";
    Recall(5, 0);
    EXPECT_EQ((std::vector<std::string>{"Desk", "Aux"}), mLog);
    EXPECT_EQ("five", LastSet(desk));
    EXPECT_EQ("aux five", LastSet(aux));
    Send(cSceneManager::M_SCENE_HEADER_DOWNLOAD, Word(7));
    // The second recall and the second header request must leave the count as it was, so scenes
    // read once are served from memory.
    EXPECT_EQ(readsOfFirst, reads) << "known scenes are not read again";
    // The hook refers to the gate and the counter, both locals, and so has to go before the test
    // returns.
    mStore->SetBeforeRead(nullptr);
}

// The has-filters pass of a configuration change reads the scenes it has not seen on the store's
// disk worker: while a read is held nothing is refreshed and ticks go on; once the reads are in,
// the flags that changed are saved and announced as before.
TEST_F(EngineSceneManagerTest, AConfigurationChangeReadsUnseenScenesOnTheDiskWorkerAndRefreshesTheirFlags)
{
    {
        cQRMSceneStorageManager earlier(cQRMSceneStorageManager::STAGEBOX_SCENES, mStore->GetFolder());
        cStageBoxScene scene;
        scene.mHeader.mName = "Stale";
        // Scene 3 is saved with a filter while its has-filters flag is left unset, so it needs
        // refreshing. Scene 4 reuses the same header with default filters, so its flag already
        // fits and it must not be announced.
        scene.mRecallFilter = TrimSafeOnInput1();
        ASSERT_TRUE(earlier.SaveScene(3, scene));
        scene.mRecallFilter = cStageBoxSceneSafesOrRecallFilter();
        ASSERT_TRUE(earlier.SaveScene(4, scene));
    }
    MakeManager({"Desk"});
    auto& ticker = Make<cRecordingObject>("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;
    DeliverAll();
    Informed(kHeaderChanged);
    cHoldGate disk;
    mStore->SetBeforeRead([&disk](UWORD) { disk.Pass(); });

    mManager->NewInputStereoConfiguration();
    ASSERT_TRUE(disk.WaitForHeld(1)) << "read by the disk worker";
    const int ticks = ticker.mTicks;
    Tick();
    DeliverAll();
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the read is held";
    // The pass reports itself as running for as long as its reads are outstanding, and as ended
    // once the changed flags are handled.
    EXPECT_TRUE(mManager->IsUpdatingSceneHasFilters());
    EXPECT_TRUE(Informed(kHeaderChanged).empty()) << "nothing refreshed before the scenes are in";

    disk.Open();
    Settle();
    EXPECT_FALSE(mManager->IsUpdatingSceneHasFilters());
    EXPECT_EQ(std::vector<QByteArray>{Word(3)}, Informed(kHeaderChanged));
    mStore->SetBeforeRead(nullptr);
    cQRMSceneStorageManager fresh(cQRMSceneStorageManager::STAGEBOX_SCENES, mStore->GetFolder());
    cStageBoxScene back;
    ASSERT_TRUE(fresh.LoadScene(3, back));
    EXPECT_TRUE(back.mHeader.mHasFilters) << "saved";
    ASSERT_TRUE(fresh.LoadScene(4, back));
    EXPECT_FALSE(back.mHeader.mHasFilters);
    EXPECT_FALSE(QFile::exists(mStore->GetSceneFilePath(0))) << "a number without a file gets none";
}

// A header edit whose save fails on the disk keeps the old file and announces the scene's header
// again once the worker tells, so that its readers take the old one back.
TEST_F(EngineSceneManagerTest, AHeaderEditThatFailsOnTheDiskKeepsTheOldSceneAndAnnouncesItsHeaderAgain)
{
    MakeManager({"Desk"});
    StoreScene(3, Record("Desk", "three"), "Intro");
    const QString folder = mStore->GetFolder();
    // The disk holds the write until the failure can be heard.
    cHoldGate disk;
    mStore->SetBeforeWrite([&folder, &disk](UWORD) {
        disk.Pass();
        // Makes the write fail by putting a folder where the temporary file would go. Scene 3 is
        // stored as "Scene 4.dat", as file names count from 1, and the deferred suffix is added to
        // that. The inner folder keeps the obstacle from being empty, so it cannot be removed like
        // a plain file or an empty folder.
        QDir().mkpath(folder + "Scene 4.dat" + cQRMSceneStorageManager::kDeferredSuffix + "/inside");
    });
    Informed(kHeaderChanged);
    Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), cSceneManager::M_SET_SCENE_NAME,
            Word(3) + QByteArray("Outro", 6));
    DeliverAll();
    EXPECT_TRUE(ReplyMethods().empty()) << "not answered before it is on the disk";
    // The gate is opened inside the capture, so that the failure, which happens only after this
    // point, is traced where the test can hear it.
    const std::string errors = CaptureErrors([&] {
        disk.Open();
        EXPECT_FALSE(mStore->CommitDeferredSaves());
        DeliverAll();
    });
    EXPECT_TRUE(Contains(errors, "not saved")) << errors;
    mStore->SetBeforeWrite(nullptr);
    EXPECT_EQ(std::vector<UWORD>{M_REPLY_FAIL}, ReplyMethods()) << "answered as it ended";
    const std::vector<QByteArray> announced = Informed(kHeaderChanged);
    // Needed beside the next check, because all_of is true for an empty list.
    EXPECT_FALSE(announced.empty());
    EXPECT_TRUE(std::all_of(announced.begin(), announced.end(), [](const QByteArray& a) { return a == Word(3); }))
        << "announced again";
    EXPECT_EQ("Intro", Stored(3).mHeader.mName) << "the old scene stays";
    EXPECT_EQ(Record("Desk", "three"), DataOfScene(3));
}

// A scene deleted on a slow disk reads as gone at once, and is answered, then announced, once its
// file is gone from the disk.
TEST_F(EngineSceneManagerTest, ADeleteOnASlowDiskIsAnsweredOnceTheFileIsGone)
{
    MakeManager({"Desk"});
    StoreScene(6, Record("Desk", "six"), "Coda");
    const QString file = mStore->GetSceneFilePath(6);
    ASSERT_TRUE(QFile::exists(file));
    cHoldGate disk;
    mStore->SetBeforeWrite([&disk](UWORD) { disk.Pass(); });
    Informed(kHeaderChanged);
    Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), cSceneManager::M_DELETE_SCENE, Word(6));
    DeliverAll();
    // The worker must have reached the removal before the file's presence means anything; only
    // then does it show that the message thread did not delete the file itself.
    EXPECT_TRUE(disk.WaitForHeld(1)) << "removed by the disk worker";
    EXPECT_TRUE(QFile::exists(file)) << "not removed by the message thread";
    // The store already treats the scene as gone while its file still exists, so the load leaves
    // the name of a default scene.
    EXPECT_EQ("", Stored(6).mHeader.mName) << "read as gone at once";
    EXPECT_TRUE(ReplyMethods().empty()) << "not answered while the file is there";
    EXPECT_TRUE(Informed(kHeaderChanged).empty());
    disk.Open();
    EXPECT_TRUE(mStore->CommitDeferredSaves());
    DeliverAll();
    mStore->SetBeforeWrite(nullptr);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(std::vector<UWORD>{M_REPLY_OK}, ReplyMethods());
    EXPECT_EQ(std::vector<QByteArray>{Word(6)}, Informed(kHeaderChanged));
}

} // namespace

TEST_F(EngineSceneManagerTest, AnObjectAddedWhileAStoreOfEveryObjectRunsKeepsOneRecord)
{
    MakeManager({"Desk", "Aux"});
    cLoggedObject& desk = MakeObject("Desk", "desk");
    MakeObject("Aux", "aux");
    DeliverAll();
    // The add is tried with the first and with the last object of the list. In the second round
    // scene 4 already holds both records, so the store and the add must also replace them and not
    // append.
    for (const char* name : {"Desk", "Aux"})
    {
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(kLocalConnection, mPeer->GetHandle(),
                                                                mManager->GetHandle(), cSceneManager::M_STORE_SCENE,
                                                                Word(4)));
        // Queued directly behind the store, with no settling between, so that the add arrives
        // while the store is still collecting statuses. The name is sent with its terminating
        // zero, hence the length plus 1.
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(kLocalConnection, mPeer->GetHandle(),
                                                                mManager->GetHandle(),
                                                                cSceneManager::M_ADD_OBJECT_TO_SCENE,
                                                                Word(4) + QByteArray(name, int(std::strlen(name)) + 1)));
        desk.mStatus = name;
        DeliverAll();
        mStore->CommitDeferredSaves();
        DeliverAll();
        const cStageBoxScene stored = Stored(4);
        // Each object must have exactly one record. Desk or Aux is named both by the running store
        // and by the add, and a second record would appear if the add were simply appended.
        EXPECT_EQ(1, stored.mSceneData.CountRecords("Desk")) << name;
        EXPECT_EQ(1, stored.mSceneData.CountRecords("Aux")) << name;
    }
}

// The other order: a store of every object asked for while an add still waits for its object is
// refused, and the add alone reaches the scene, once.
TEST_F(EngineSceneManagerTest, AStoreOfEveryObjectAskedForWhileAnAddWaitsIsRefusedAndTheAddKeepsOneRecord)
{
    MakeManager({"Desk", "Aux"});
    MakeObject("Desk", "desk");
    MakeObject("Aux", "aux");
    DeliverAll();
    // Clears what the setup brought to the peer, so that the two replies counted below are those
    // of the add and the store.
    mPeer->mReceived.clear();
    gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(),
                                                            cSceneManager::M_ADD_OBJECT_TO_SCENE,
                                                            Word(4) + QByteArray("Desk", 5)));
    gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(),
                                                            cSceneManager::M_STORE_SCENE, Word(4)));
    DeliverAll();
    mStore->CommitDeferredSaves();
    DeliverAll();
    const std::vector<UWORD> replies = ReplyMethods();
    // One refusal and one success: the store fails because the add is still open, and the add goes
    // through. The scene's records below confirm which was which.
    EXPECT_EQ(1, std::count(replies.begin(), replies.end(), M_REPLY_FAIL));
    EXPECT_EQ(1, std::count(replies.begin(), replies.end(), M_REPLY_OK));
    // Stored once the manager leaves the scene.
    Send(cSceneManager::M_STORE_SCENE, Word(5));
    const cStageBoxScene stored = Stored(4);
    EXPECT_EQ(1, stored.mSceneData.CountRecords("Desk"));
    // Aux is named by the store alone, so a record of it in scene 4 would mean that the refused
    // store had written something.
    EXPECT_EQ(0, stored.mSceneData.CountRecords("Aux"));
}
