// The scene manager over a real registry, with real net objects that answer
// their status and a small concrete manager over a temporary scene folder:
// the state table, stores, recalls, header edits, single objects, transfer
// both ways, updates, informs, and the refusals of bad input.
#include "tests/Common/Scene/SceneManagerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

using namespace nSceneManagerTest;

namespace
{
// These are parameter numbers handed to Listen, and also the method numbers under which the
// resulting informs turn up in what Take returns.
constexpr UWORD kHeaderChanged = cSceneManager::SCENE_HEADER_CHANGED;
constexpr UWORD kRecallComplete = cSceneManager::RECALL_COMPLETE;
constexpr UWORD kStoredRecallStarts = cSceneManager::STORED_RECALL_STARTS;

// Picks the data of the messages with one method, in the order they were received. The result is
// empty if there was none, so it can also prove that nothing was announced.
std::vector<QByteArray> DataWith(const std::vector<sReceivedMessage>& received, UWORD method)
{
    std::vector<QByteArray> data;
    for (const sReceivedMessage& message : received)
    {
        if (message.mMethod == method)
        {
            data.push_back(message.mData);
        }
    }
    return data;
}

// Builds a 32-bit value from two words, high word first: 40000 becomes Word(0) followed by
// Word(0x9C40).
QByteArray Long(ULONG value)
{
    return Word(UWORD(value >> 16)) + Word(UWORD(value));
}

class SceneManagerTest : public cSceneManagerFixture
{
};

// ---------------------------------------------------------------- state table

TEST_F(SceneManagerTest, TheStateTableHoldsEveryCell)
{
    // Rows: states 0..6; columns: events 0..6; each "next/action".
    const char* const kCells[7][7] = {
        {"0/1", "0/1", "0/3", "0/5", "3/7", "0/12", "5/13"},
        {"0/10", "2/2", "1/3", "1/1", "1/1", "1/0", "1/1"},
        {"0/14", "0/15", "2/3", "2/1", "2/1", "2/0", "1/1"},
        {"3/1", "3/9", "3/1", "3/1", "3/1", "4/8", "1/1"},
        {"4/11", "4/9", "4/1", "4/1", "4/1", "0/6", "1/1"},
        {"0/1", "5/13", "5/3", "5/5", "5/1", "0/12", "5/13"},
        {"0/1", "6/0", "0/3", "0/5", "3/7", "0/12", "5/13"},
    };
    // The row index is the numeric state and the column index the event. State 1 with event 1, for
    // example, is "2/2": go on to state 2 and run action 2.
    for (UBYTE state = 0; state < 7; ++state)
    {
        for (UBYTE event = 0; event < 7; ++event)
        {
            // Both outputs are set afresh for each cell, so a result left over from the cell
            // before cannot make this one pass.
            cSceneManager::eManagerState next = cSceneManager::IDLE;
            UBYTE action = 0;
            ASSERT_TRUE(cSceneManager::GetTransition(state, event, next, action));
            EXPECT_EQ(std::string(kCells[state][event]), std::to_string(next) + "/" + std::to_string(action))
                << "state " << int(state) << " event " << int(event);
        }
    }
    cSceneManager::eManagerState next = cSceneManager::IDLE;
    UBYTE action = 0;
    // Event 7 is one past the last column. The lookup reports it by returning false, and
    // ProcessEvent must trace it and leave the state alone. The lookup is static, which is why no
    // manager was needed until now.
    EXPECT_FALSE(cSceneManager::GetTransition(0, 7, next, action));
    MakeManager(0);
    const std::string errors = CaptureErrors([this] { mManager->ProcessEvent(7); });
    EXPECT_TRUE(Contains(errors, "Unknown Scene Manager Event")) << errors;
    EXPECT_EQ(cSceneManager::IDLE, mManager->GetState());
}

// ---------------------------------------------------------------- store

TEST_F(SceneManagerTest, AStoreKeepsEmbeddedRecallsFirstCollectsEveryObjectAndNamesTheScene)
{
    MakeManager(3);
    // The old scene mixes two embedded recalls with a record of a real object and one, "Gone",
    // that matches no object. The store keeps E1 and E2 in their order and moves them to the
    // front, drops "Gone", and replaces "old" with the object's live status.
    StoreScene(4, Record("Object 2", "old") + Record("Embedded Scene Recall", "E1") + Record("Gone", "x") +
                      Record("Embedded Scene Recall", "E2"),
               "");
    Listen(kHeaderChanged);
    ToManager(cSceneManager::M_STORE_SCENE, Word(4));
    const std::vector<sReceivedMessage> got = Take();
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK, kHeaderChanged}), Methods(got)) << "announced once, at the end";
    EXPECT_EQ(std::vector<QByteArray>{Word(4)}, DataWith(got, kHeaderChanged));
    const cTestScene stored = Stored(4);
    EXPECT_EQ(Record("Embedded Scene Recall", "E1") + Record("Embedded Scene Recall", "E2") +
                  Record("Object 1", "status 1") + Record("Object 2", "status 2") + Record("Object 3", "status 3"),
              DataOf(stored));
    // The scene had an empty name, so the store supplies one that counts from one: scene number 4
    // becomes "Scene 5".
    EXPECT_EQ(QByteArray("Scene 5"), stored.mHeader.mName);
    EXPECT_TRUE(stored.mHeader.mHasData);
    EXPECT_TRUE(mManager->IsIdle());
}

TEST_F(SceneManagerTest, AWholeStoreTracesAnObjectThatWasNeverMadeAndStoresTheRest)
{
    MakeManager(3);
    // The manager names "Object 2", which this unit does not have.
    mObjects[1].reset();
    DeliverAll();
    const std::string errors = CaptureErrors([this] { ToManager(cSceneManager::M_STORE_SCENE, Word(5)); });
    EXPECT_TRUE(Contains(errors, "Object could not be found - Object 2")) << errors;
    // An object that cannot be found does not make the whole store fail. This differs from an
    // object that exists but refuses or stays silent, where the requester gets M_REPLY_FAIL.
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK}), Methods(Take()));
    EXPECT_EQ(Record("Object 1", "status 1") + Record("Object 3", "status 3"), DataOf(Stored(5)));
    EXPECT_TRUE(mManager->IsIdle());
}

TEST_F(SceneManagerTest, AStoreOfALockedSceneOrWhileBusyIsRefusedAndChangesNothing)
{
    MakeManager(2);
    // The last argument locks the scene.
    StoreScene(6, Record("Object 1", "kept"), "Locked", true);
    ToManager(cSceneManager::M_STORE_SCENE, Word(6));
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take()));
    EXPECT_EQ(Record("Object 1", "kept"), DataOf(Stored(6)));
    // The lock is checked before the collection begins, so no object is even asked for its status.
    EXPECT_EQ(0, mObjects[0]->mGets);

    // A silent object keeps the manager waiting for a reply, which is the way to have a second
    // store arrive in the middle of the first.
    mObjects[0]->mAnswer = cStatusObject::SILENT;
    ToManager(cSceneManager::M_STORE_SCENE, Word(1));
    ASSERT_EQ(cSceneManager::AWAITING_REPLY, mManager->GetState());
    ToManager(cSceneManager::M_STORE_SCENE, Word(2));
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take())) << "busy";
}

TEST_F(SceneManagerTest, AStatusThatDoesNotFitMakesTheStoreFail)
{
    MakeManager(7);
    for (auto& object : mObjects)
    {
        // Seven statuses of 65000 bytes make 455000, more than a scene can hold, while the first
        // six with 390000 still fit. The failure therefore comes at the last object.
        object->mStatus = QByteArray(65000, 'a');
    }
    const std::string errors = CaptureErrors([this] { ToManager(cSceneManager::M_STORE_SCENE, Word(9)); });
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take()));
    EXPECT_TRUE(Contains(errors, "Scene exceeds maximum size, mSceneSceneNumber = 9")) << errors;
    // The six records that fitted are saved although the requester is told that the store failed.
    // The sum proves it: one record for each of Objects 1 to 6.
    EXPECT_EQ(6, Stored(9).mSceneData.CountRecords("Object 1") + Stored(9).mSceneData.CountRecords("Object 2") +
                     Stored(9).mSceneData.CountRecords("Object 3") + Stored(9).mSceneData.CountRecords("Object 4") +
                     Stored(9).mSceneData.CountRecords("Object 5") + Stored(9).mSceneData.CountRecords("Object 6"));
    EXPECT_TRUE(mManager->IsIdle());
}

TEST_F(SceneManagerTest, ASilentObjectTimesOutAndTheManagerReturnsToIdle)
{
    MakeManager(3);
    // Object 2 is in the middle, so the test sees both the record collected before the time-out
    // and the one collected after it.
    mObjects[1]->mAnswer = cStatusObject::SILENT;
    ToManager(cSceneManager::M_STORE_SCENE, Word(2));
    ASSERT_EQ(cSceneManager::AWAITING_REPLY, mManager->GetState());
    // This reply comes from the test's client, not from Object 2, whose answer is awaited. If the
    // manager took it, the text would end up as Object 2's status.
    const std::string stray = CaptureErrors([this] { ToManager(M_REPLY_OK, "not the object's"); });
    EXPECT_TRUE(Contains(stray, "ignored")) << stray;
    ASSERT_EQ(cSceneManager::AWAITING_REPLY, mManager->GetState()) << "only the awaited object answers";
    int ticks = 0;
    std::string errors;
    // The bound of twice the time-out ends the loop even if the manager stays stuck. The exact
    // number of ticks is checked after it.
    while (!mManager->IsIdle() && ticks < 2 * cSceneManager::kReplyTimeoutTicks)
    {
        errors += CaptureErrors([] { Tick(); });
        ++ticks;
    }
    EXPECT_TRUE(mManager->IsIdle());
    EXPECT_EQ(cSceneManager::kReplyTimeoutTicks, ticks);
    EXPECT_TRUE(Contains(errors, "No reply from Object 2")) << errors;
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take())) << "a store with a status missing";
    // A time-out costs one record, not the rest of the store: Object 3 is still asked and saved.
    EXPECT_EQ(Record("Object 1", "status 1") + Record("Object 3", "status 3"), DataOf(Stored(2)));
}

// ---------------------------------------------------------------- single objects

TEST_F(SceneManagerTest, AddingOneObjectAppendsOrReplacesItsRecord)
{
    // Scene 3 holds nothing yet, so the first add appends a record. That changes the header, which
    // is announced before the reply; a whole store replies first and announces afterwards.
    MakeManager(2);
    Listen(kHeaderChanged);
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(3) + PathBytes("Object 2"));
    std::vector<sReceivedMessage> got = Take();
    EXPECT_EQ((std::vector<UWORD>{kHeaderChanged, M_REPLY_OK}), Methods(got));

    // The new status has 15 characters against the 8 of "status 2", so the record has to grow when
    // it is replaced. The comparison of the whole data below would show a leftover of the old one.
    mObjects[1]->mStatus = "longer status 2";
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(3) + PathBytes("Object 2"));
    EXPECT_TRUE(Take().empty()) << "a replaced status is neither announced nor answered";
    EXPECT_EQ(Record("Object 2", "longer status 2"), DataOf(Stored(3)));
}

TEST_F(SceneManagerTest, AnObjectAddedWhileEveryObjectIsStoredReplacesItsRecordInEitherScene)
{
    MakeManager(3);
    // Scene 5 is not the scene being stored and already has a record of Object 3, so the add
    // queued for it must replace "old 3", not append a second record.
    StoreScene(5, Record("Object 3", "old 3"), "");
    mObjects[0]->mAnswer = cStatusObject::SILENT;
    ToManager(cSceneManager::M_STORE_SCENE, Word(4));
    ASSERT_EQ(cSceneManager::AWAITING_REPLY, mManager->GetState());
    // Queued behind the store: one into the scene being stored, one into a scene holding the object.
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(4) + PathBytes("Object 2"));
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(5) + PathBytes("Object 3"));
    // This affects later requests. The one Object 1 has already swallowed stays unanswered, so the
    // manager gets past it by its time-out, and scene 4 ends without a record of Object 1.
    mObjects[0]->mAnswer = cStatusObject::ANSWER;
    for (int ticks = 0; !mManager->IsIdle() && ticks < 2 * cSceneManager::kReplyTimeoutTicks; ++ticks)
    {
        // The time-out is expected here, so its trace is captured and thrown away.
        CaptureErrors([] { Tick(); });
    }
    ASSERT_TRUE(mManager->IsIdle());
    // The store collects Object 2 and the queued add collects it again; a single record shows that
    // the second one replaced the first.
    EXPECT_EQ(1, Stored(4).mSceneData.CountRecords("Object 2"));
    EXPECT_EQ(Record("Object 2", "status 2") + Record("Object 3", "status 3"), DataOf(Stored(4)));
    EXPECT_EQ(Record("Object 3", "status 3"), DataOf(Stored(5)));
}

TEST_F(SceneManagerTest, ARefusedOrMissingObjectIsDroppedAndItsRequesterAnswered)
{
    MakeManager(2);
    // Object 1 goes on refusing to the end of the test, which the whole store further down relies
    // on.
    mObjects[0]->mAnswer = cStatusObject::REFUSE;
    const std::string errors = CaptureErrors([this] {
        ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(3) + PathBytes("Object 1"));
    });
    EXPECT_TRUE(Contains(errors, "M_REPLY_FAIL in ADD_OBJECT_TO_SCENE_ACTION for Object 1")) << errors;
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take()));
    EXPECT_TRUE(mManager->IsIdle());
    // The refused entry has to leave the queue. If it stayed at the head, the adds that follow
    // could not be reached.
    EXPECT_EQ(0u, mManager->GetActionQueueLength());

    // No object has this name, so the add fails without a status ever being asked for, and the
    // requester gets the same answer as for a refusal.
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(3) + PathBytes("Nobody"));
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take()));
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(3) + PathBytes("Object 2"));
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK}), Methods(Take())) << "the manager goes on";

    ToManager(cSceneManager::M_STORE_SCENE, Word(6));
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take()))
        << "a whole store with a status refused";
    // The status that did arrive is saved even though the store was answered with M_REPLY_FAIL.
    EXPECT_EQ(Record("Object 2", "status 2"), DataOf(Stored(6)));
}

TEST_F(SceneManagerTest, RemovingObjectsDeletesASceneLeftEmpty)
{
    MakeManager(0);
    StoreScene(5, Record("A", "1") + Record("B", "2"));
    StoreScene(8, Record("A", "1"));
    Listen(kHeaderChanged);
    // The message is a list of pairs, each a scene number and an object name, so one request can
    // touch several scenes.
    ToManager(cSceneManager::M_REMOVE_OBJECTS_FROM_SCENES, Word(5) + PathBytes("A") + Word(8) + PathBytes("A"));
    const std::vector<sReceivedMessage> got = Take();
    EXPECT_EQ((std::vector<UWORD>{kHeaderChanged, M_REPLY_OK}), Methods(got));
    // Scene 5 still has record B and is changed without a notice. Scene 8 loses its last record,
    // is deleted, and is the one whose header change is announced.
    EXPECT_EQ(std::vector<QByteArray>{Word(8)}, DataWith(got, kHeaderChanged));
    EXPECT_FALSE(mStorage->Exists(8));
    EXPECT_EQ(Record("B", "2"), DataOf(Stored(5)));
}

TEST_F(SceneManagerTest, EmbeddedRecallRecordsAreRemovedByIndex)
{
    MakeManager(0);
    // Each case gives the records to start with, the index to remove, then the expected answer,
    // the records left, and whether an error is traced.
    struct sCase
    {
        int mRecords;
        UWORD mIndex;
        bool mAnswer;
        int mLeft;
        bool mTraced;
    };
    // The answer is false in two different cases: the index does not exist, or the removal
    // succeeded and left nothing. With one record, index 0 gives false with none left and no
    // trace, while index 1 gives false with the record still there and a trace.
    const sCase cases[] = {{2, 1, true, 1, false}, {2, 0, true, 1, false}, {1, 0, false, 0, false},
                           {1, 1, false, 1, true}};
    for (const sCase& c : cases)
    {
        cSceneData data;
        for (int i = 0; i < c.mRecords; ++i)
        {
            data.AppendRecord("Embedded Scene Recall", reinterpret_cast<const UBYTE*>("e"), 1);
        }
        bool answer = false;
        const std::string errors = CaptureErrors([&] { answer = mManager->RemoveEmbeddedSceneRecall(c.mIndex, data); });
        EXPECT_EQ(c.mAnswer, answer) << c.mRecords << "/" << c.mIndex;
        EXPECT_EQ(c.mLeft, data.CountRecords("Embedded Scene Recall"));
        EXPECT_EQ(c.mTraced, Contains(errors, "Ask to remove embedded recall that doesn't exist"));
    }
}

// ---------------------------------------------------------------- headers

TEST_F(SceneManagerTest, HeaderEditsCutTheirTextsAndLockedScenesRefuseThem)
{
    MakeManager(0);
    StoreScene(10, Record("A", "1"));
    Listen(kHeaderChanged);
    // The name has 25 letters and is cut to its first 20, so it ends at "t". The description below
    // is cut from 310 characters to 300 in the same way.
    ToManager(cSceneManager::M_SET_SCENE_NAME, Word(10) + PathBytes("abcdefghijklmnopqrstuvwxy"));
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK, kHeaderChanged}), Methods(Take()));
    EXPECT_EQ(QByteArray("abcdefghijklmnopqrst"), Stored(10).mHeader.mName);
    ToManager(cSceneManager::M_SET_SCENE_DESCRIPTION, Word(10) + PathBytes(std::string(310, 'd')));
    EXPECT_EQ(300, Stored(10).mHeader.mDescription.size());
    // Throws away the reply and the notice of the description, so that the next Take shows just
    // the lock and the cross fade time.
    Take();

    ToManager(cSceneManager::M_SET_SCENE_LOCKED, Word(10) + Bytes({1}));
    // The scene is locked by now, yet the cross fade time is still accepted and announced. The
    // lock guards the name, the description, the deletion and the store tried below.
    ToManager(cSceneManager::M_SET_SCENE_CROSS_FADE_TIME, Word(10) + Word(512));
    EXPECT_EQ((std::vector<UWORD>{kHeaderChanged, kHeaderChanged}), Methods(Take())) << "no reply to either";
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } refused[] = {{cSceneManager::M_SET_SCENE_NAME, Word(10) + PathBytes("x")},
                   {cSceneManager::M_SET_SCENE_DESCRIPTION, Word(10) + PathBytes("x")},
                   {cSceneManager::M_DELETE_SCENE, Word(10)},
                   {cSceneManager::M_STORE_SCENE, Word(10)}};
    for (const auto& c : refused)
    {
        ToManager(c.mMethod, c.mData);
        EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take())) << c.mMethod;
    }
    // Loaded again after the four refusals, to show that a refused request left the saved scene as
    // it was.
    const cTestScene stored = Stored(10);
    EXPECT_EQ(QByteArray("abcdefghijklmnopqrst"), stored.mHeader.mName);
    EXPECT_EQ(512, stored.mHeader.mCrossFadeTime);
    EXPECT_EQ(Record("A", "1"), DataOf(stored));

    ToManager(cSceneManager::M_SCENE_HEADER_DOWNLOAD, Word(10));
    const std::vector<sReceivedMessage> got = Take();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(M_REPLY_OK, got[0].mMethod);
    EXPECT_EQ(int(cSceneHeader::kMessageLength), got[0].mData.size());
    EXPECT_EQ(1, got[0].mData[cSceneHeader::kLockedOffset]);
}

TEST_F(SceneManagerTest, UnknownScenesAndShortMessagesAreTracedAndChangeNothing)
{
    MakeManager(1);
    // Three kinds of bad input: scene numbers outside 0 to 499 (500 is the first, and 0xFFF0 reads
    // as 65520), messages too short for their fields, and an upload part that no start came
    // before. The cross fade message has its scene number complete but only one byte of the time.
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    } cases[] = {
        {cSceneManager::M_STORE_SCENE, Word(700), "Unknown scene number 700"},
        {cSceneManager::M_DELETE_SCENE, Word(500), "Unknown scene number 500"},
        {cSceneManager::M_SET_SCENE_NAME, Word(0xFFF0) + PathBytes("x"), "Unknown scene number 65520"},
        {cSceneManager::M_STORE_SCENE, Bytes({1}), "Short message"},
        {cSceneManager::M_SET_SCENE_CROSS_FADE_TIME, Word(1) + Bytes({1}), "Short message"},
        {cSceneManager::RECALL_SCENE + 1, Word(900), "Unknown scene number 900"},
        {cSceneManager::M_SCENE_UPLOAD, Bytes({1, 2}), "with no upload started"},
    };
    for (const auto& c : cases)
    {
        const std::string errors = CaptureErrors([&] { ToManager(c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mMethod << ": " << errors;
        // Empties the list of received messages, so that a reply to one case is not carried into
        // the next; which reply came is not checked here.
        Take();
        EXPECT_EQ(0, mObjects[0]->mGets);
        EXPECT_TRUE(mManager->IsIdle());
    }
    // Counted over the whole run of cases: not one of them may have written a scene.
    EXPECT_EQ(0, mStorage->mSaves);
}

// ---------------------------------------------------------------- recall

TEST_F(SceneManagerTest, ARecallByRoleTakesTheUndoSceneThenSendsEveryStatusAndAnnouncesTheEnd)
{
    MakeManager(2);
    // The records are in another order than the manager's objects, and "Nobody" matches none. The
    // recall has to find each object by the name in its record and step over the one it cannot
    // find.
    StoreScene(12, Record("Object 2", "recalled 2") + Record("Nobody", "skipped") + Record("Object 1", "recalled 1"));
    StoreScene(13, Record("Object 1", "second"));
    Listen(kRecallComplete);
    Listen(kStoredRecallStarts);
    mObjects[0]->mAnswer = cStatusObject::SILENT; // holds the undo store, so that a second recall queues
    // The role is added to the parameter number, so RECALL_SCENE + 2 is a recall by role 2.
    ToManager(cSceneManager::RECALL_SCENE + 2, Word(12));
    ToManager(cSceneManager::RECALL_SCENE + 2, Word(13));
    // Object 2 must not be set yet. The undo scene is still waiting for Object 1, and a status
    // sent too early would be stored as if it had been there before the recall.
    EXPECT_TRUE(mObjects[1]->mSet.empty());
    mObjects[0]->mAnswer = cStatusObject::ANSWER;
    // Gives the held-back answer by hand. Its text differs from the object's usual "status 1", so
    // the undo scene can be told apart from one taken later.
    Deliver(kLocalConnection, mObjects[0]->GetHandle(), mManager->GetHandle(), M_REPLY_OK, "live 1");
    const std::vector<sReceivedMessage> got = Take();
    // Both recalls announce their start, but the end is announced once, when the queue has run
    // empty, and with the number of the last scene.
    EXPECT_EQ((std::vector<UWORD>{kStoredRecallStarts, kStoredRecallStarts, kRecallComplete}), Methods(got));
    EXPECT_EQ((std::vector<QByteArray>{Word(12), Word(13)}), DataWith(got, kStoredRecallStarts));
    EXPECT_EQ(std::vector<QByteArray>{Word(13)}, DataWith(got, kRecallComplete));
    ASSERT_EQ(1u, mObjects[1]->mSet.size());
    EXPECT_EQ(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, mObjects[1]->mSet[0].mMethod);
    EXPECT_EQ(QByteArray("recalled 2"), mObjects[1]->mSet[0].mData);
    ASSERT_EQ(2u, mObjects[0]->mSet.size());
    EXPECT_EQ(QByteArray("recalled 1"), mObjects[0]->mSet[0].mData);
    EXPECT_EQ(QByteArray("second"), mObjects[0]->mSet[1].mData);
    // "live 1" shows that the undo scene was taken before the first recall and not taken again for
    // the queued one, which would have brought in "status 1".
    EXPECT_EQ(Record("Object 1", "live 1") + Record("Object 2", "status 2"), DataOf(mManager->mUndo));
    EXPECT_EQ(13, mManager->GetLastSceneNumberRecalledByRole(2));
    EXPECT_EQ((std::vector<UBYTE>{2, 2}), mManager->mRecallFilterRoles);

    mObjects[0]->mSet.clear();
    // The undo sends the statuses kept in the undo scene through the same method as a normal
    // recall, so Object 1 gets back "live 1", the status it had before both recalls.
    ToManager(cSceneManager::M_UNDO_SCENE_RECALL, Bytes({2}));
    ASSERT_EQ(1u, mObjects[0]->mSet.size());
    EXPECT_EQ(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, mObjects[0]->mSet[0].mMethod);
    EXPECT_EQ(QByteArray("live 1"), mObjects[0]->mSet[0].mData);
}

TEST_F(SceneManagerTest, ARecallOfASceneWithoutDataAnnouncesTheEndAtOnce)
{
    MakeManager(1);
    Listen(kRecallComplete);
    // Scene 20 was not stored, so there is no record to send. The end must still be announced, or
    // a listener would go on waiting for it.
    ToManager(cSceneManager::RECALL_SCENE, Word(20));
    EXPECT_EQ(std::vector<QByteArray>{Word(20)}, DataWith(Take(), kRecallComplete));
    EXPECT_TRUE(mObjects[0]->mSet.empty());
    EXPECT_TRUE(mManager->IsIdle());
}

TEST_F(SceneManagerTest, UploadedCurrentSettingsAreRecalledUnfilteredWithoutUndo)
{
    MakeManager(1);
    ToManager(cSceneManager::M_SCENE_UPLOAD_START, Word(sSceneNumber::CURRENT_SETTINGS));
    cSceneHeader header;
    cJVNetMessage form;
    header.CreateJVNetMessage(form);
    const QByteArray data = Record("Object 1", "current");
    // The header form is 328 bytes. For the current settings the length follows it directly,
    // without the filter part that an upload into a numbered scene has in between.
    ToManager(cSceneManager::M_SCENE_UPLOAD, QByteArray(reinterpret_cast<const char*>(form.GetDataBuffer()), 328));
    ToManager(cSceneManager::M_SCENE_UPLOAD, Long(ULONG(data.size())));
    // Listening starts just before the last part, the one that completes the upload and would set
    // off a notice for a numbered scene.
    Listen(kHeaderChanged);
    ToManager(cSceneManager::M_SCENE_UPLOAD, data);
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK}), Methods(Take())) << "the current settings are not announced";
    ToManager(cSceneManager::RECALL_SCENE + 1, Word(sSceneNumber::CURRENT_SETTINGS));
    ASSERT_EQ(1u, mObjects[0]->mSet.size());
    // The current settings use the plain set method, where a recall of a stored scene uses
    // M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED. They do not count as the last scene of the role
    // either.
    EXPECT_EQ(M_ALL_SET_CURRENT_STORE, mObjects[0]->mSet[0].mMethod);
    EXPECT_EQ(0, mObjects[0]->mGets) << "no undo";
    EXPECT_EQ(sSceneNumber::NO_SCENE, mManager->GetLastSceneNumberRecalledByRole(1));
}

TEST_F(SceneManagerTest, TheCrossFadeTimeBecomesWholeFramesOfTwentyMilliseconds)
{
    // The pairs follow units times 50 divided by 256, rounded down: 256 units are one second, or
    // 50 frames. 255 gives 49.8 and so 49, 6 gives 1.17 and so 1, and 5 gives 0.98 and so 0.
    const std::pair<UWORD, UWORD> cases[] = {{256, 50}, {255, 49}, {0, 0}, {512, 100}, {6, 1}, {5, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, cSceneManager::CrossFadeFrames(c.first)) << c.first;
    }
    MakeManager(1);
    cTestScene s;
    s.mHeader.mCrossFadeTime = 255;
    s.mSceneData.AppendRecord("Object 1", reinterpret_cast<const UBYTE*>("x"), 1);
    mStorage->SaveScene(30, s);
    ToManager(cSceneManager::EMBEDDED_RECALL_SCENE, Word(30));
    EXPECT_EQ(49, gCrossFadeTimeInFrames);
    // The frame count is a global, so it is put back to zero for the tests that run after this one
    // in the same process.
    gCrossFadeTimeInFrames = 0;
}

// ---------------------------------------------------------------- transfer

TEST_F(SceneManagerTest, ADownloadSendsHeaderFilterLengthAndChunks)
{
    MakeManager(0);
    cTestScene s;
    s.mHeader.mName = "Big";
    s.mFilter = "FLTR";
    // 40000 bytes are more than fits into one chunk, so the download has to split the data.
    s.mSceneData.SetLength(40000);
    std::memset(s.mSceneData.GetData(), 7, 40000);
    mStorage->SaveScene(3, s);
    ToManager(cSceneManager::M_SCENE_DOWNLOAD, Word(3));
    const std::vector<sReceivedMessage> got = Take();
    // Header, filter and length come first, then the data as 35000 and 5000 bytes. The test stops
    // here on another count, because the lines below index the messages directly.
    ASSERT_EQ(5u, got.size());
    for (const sReceivedMessage& message : got)
    {
        EXPECT_EQ(M_REPLY_OK, message.mMethod);
    }
    EXPECT_EQ(328, got[0].mData.size());
    EXPECT_EQ(QByteArray("FLTR"), got[1].mData);
    EXPECT_EQ(Long(40000), got[2].mData);
    EXPECT_EQ(35000, got[3].mData.size());
    EXPECT_EQ(5000, got[4].mData.size());
}

TEST_F(SceneManagerTest, AnUploadOfNoDataSavesTheSceneAndAnswersAfterTheLength)
{
    MakeManager(0);
    Listen(kHeaderChanged);
    cSceneHeader header;
    header.mName = "Seven";
    cJVNetMessage form;
    header.CreateJVNetMessage(form);
    ToManager(cSceneManager::M_SCENE_UPLOAD_START, Word(7));
    ToManager(cSceneManager::M_SCENE_UPLOAD, QByteArray(reinterpret_cast<const char*>(form.GetDataBuffer()), 328));
    ToManager(cSceneManager::M_SCENE_UPLOAD, "ABCD");
    // Header and filter are taken without a reply; the requester hears nothing until the upload is
    // complete or refused.
    EXPECT_TRUE(Take().empty());
    // A length of zero means that no chunk will follow, so the scene is saved at once. If the
    // manager waited for data, this upload would stay open.
    ToManager(cSceneManager::M_SCENE_UPLOAD, Long(0));
    EXPECT_EQ((std::vector<UWORD>{kHeaderChanged, M_REPLY_OK}), Methods(Take()));
    EXPECT_EQ(QByteArray("Seven"), Stored(7).mHeader.mName);
    EXPECT_EQ(QByteArray("ABCD"), Stored(7).mFilter);
    EXPECT_EQ(0u, Stored(7).mSceneData.GetLength());
    EXPECT_FALSE(mManager->IsUploading());
}

TEST_F(SceneManagerTest, AStoreOrUploadThatCannotBeSavedIsAnsweredAsFailed)
{
    MakeManager(2);
    Listen(kHeaderChanged);
    mStorage->mFailSaves = true;
    ToManager(cSceneManager::M_STORE_SCENE, Word(4));
    // Takes the first message as the answer. at() throws if there was none, so a missing reply
    // fails the test instead of reading past the end.
    EXPECT_EQ(M_REPLY_FAIL, Methods(Take()).at(0));
    EXPECT_FALSE(mStorage->Exists(4));
    EXPECT_TRUE(mManager->IsIdle());

    cSceneHeader header;
    cJVNetMessage form;
    header.CreateJVNetMessage(form);
    ToManager(cSceneManager::M_SCENE_UPLOAD_START, Word(7));
    ToManager(cSceneManager::M_SCENE_UPLOAD, QByteArray(reinterpret_cast<const char*>(form.GetDataBuffer()), 328));
    ToManager(cSceneManager::M_SCENE_UPLOAD, "ABCD");
    ToManager(cSceneManager::M_SCENE_UPLOAD, Long(0));
    const std::vector<UWORD> methods = Methods(Take());
    // Counts the replies instead of comparing the whole list, so other messages do not matter:
    // exactly one failure, and no success sent before or after it.
    EXPECT_EQ(1, std::count(methods.begin(), methods.end(), UWORD(M_REPLY_FAIL)));
    EXPECT_EQ(0, std::count(methods.begin(), methods.end(), UWORD(M_REPLY_OK)));

    // The same store is repeated with saving possible again, to show that the failed attempts left
    // neither the queue nor the upload in a state that blocks the next request.
    mStorage->mFailSaves = false;
    ToManager(cSceneManager::M_STORE_SCENE, Word(4));
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK, kHeaderChanged}), Methods(Take())) << "the manager goes on";
    EXPECT_TRUE(mStorage->Exists(4));
}

TEST_F(SceneManagerTest, AnUploadIntoTheWorkingSceneIsWhatALaterRecallSends)
{
    MakeManager(1);
    StoreScene(7, Record("Object 1", "old"));
    // The recall loads scene 7 as the working scene. From here on the manager holds a copy in
    // memory that the upload is about to make out of date.
    ToManager(cSceneManager::RECALL_SCENE, Word(7));
    ASSERT_EQ(7, mManager->GetWorkingSceneNumber());
    const QByteArray data = Record("Object 1", "uploaded");
    cJVNetMessage form;
    cSceneHeader().CreateJVNetMessage(form);
    ToManager(cSceneManager::M_SCENE_UPLOAD_START, Word(7));
    ToManager(cSceneManager::M_SCENE_UPLOAD, QByteArray(reinterpret_cast<const char*>(form.GetDataBuffer()), 328));
    ToManager(cSceneManager::M_SCENE_UPLOAD, "ABCD");
    ToManager(cSceneManager::M_SCENE_UPLOAD, Long(ULONG(data.size())));
    ToManager(cSceneManager::M_SCENE_UPLOAD, data);
    mObjects[0]->mSet.clear();
    ToManager(cSceneManager::RECALL_SCENE, Word(7));
    ASSERT_FALSE(mObjects[0]->mSet.empty());
    // The last status sent has to come from the uploaded data. A recall that reused the copy in
    // memory would send "old".
    EXPECT_EQ(QByteArray("uploaded"), mObjects[0]->mSet.back().mData);
    EXPECT_EQ(data, DataOf(Stored(7))) << "the stale working scene was not saved over it";
}

TEST_F(SceneManagerTest, AnUploadPastItsBoundsIsRefusedAndSavesNothing)
{
    MakeManager(0);
    cJVNetMessage form;
    cSceneHeader().CreateJVNetMessage(form);
    const QByteArray header(reinterpret_cast<const char*>(form.GetDataBuffer()), 328);
    // Each case is built so that its last part is the one refused. That is why exactly one
    // M_REPLY_FAIL is expected however many parts were sent.
    const struct
    {
        const char* mCase;
        std::vector<QByteArray> mParts;
    } cases[] = {
        {"short header", {header.left(300)}},
        {"length past the most a scene holds", {header, "ABCD", Long(450000)}},
        {"short length", {header, "ABCD", Bytes({0, 1})}},
        {"chunk past the announced length", {header, "ABCD", Long(10), QByteArray(11, 'x')}},
        {"second chunk past the announced length", {header, "ABCD", Long(10), QByteArray(6, 'x'), QByteArray(6, 'x')}},
    };
    for (const auto& c : cases)
    {
        ToManager(cSceneManager::M_SCENE_UPLOAD_START, Word(11));
        std::string errors;
        // Chunks are counted together against the announced length: two of 6 bytes make 12 and go
        // past 10, although each would fit alone.
        for (const QByteArray& part : c.mParts)
        {
            errors += CaptureErrors([&] { ToManager(cSceneManager::M_SCENE_UPLOAD, part); });
        }
        EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take())) << c.mCase;
        EXPECT_TRUE(Contains(errors, "refused")) << c.mCase << ": " << errors;
        // The refusal also ends the upload. The next case starts a new one into the same scene 11,
        // which must still not exist.
        EXPECT_FALSE(mManager->IsUploading()) << c.mCase;
        EXPECT_FALSE(mStorage->Exists(11)) << c.mCase;
    }
}

TEST_F(SceneManagerTest, TheLoopbackSelfTestCopiesSceneZeroIntoTheLoopbackScene)
{
    MakeManager(0);
    StoreScene(0, Record("A", "loop"), "Zero");
    // The manager runs the download and the upload against itself, so both the data and the name
    // must arrive, and no upload may be left open.
    ToManager(cSceneManager::M_LOOPBACK_TEST);
    EXPECT_EQ(Record("A", "loop"), DataOf(Stored(sSceneNumber::LOOPBACK_SCENE)));
    EXPECT_EQ(QByteArray("Zero"), Stored(sSceneNumber::LOOPBACK_SCENE).mHeader.mName);
    EXPECT_FALSE(mManager->IsUploading());
}

// ---------------------------------------------------------------- updates

TEST_F(SceneManagerTest, AnAutomaticUpdateWritesUnlockedScenesAndThenStopsTracking)
{
    MakeManager(2);
    for (UWORD scene = 1; scene <= 3; ++scene)
    {
        // Scene 2 is the locked one and has to come out of the update unchanged.
        StoreScene(scene, Record("Object 1", "old") + Record("Object 2", "old"), "S", scene == 2);
    }
    // Object 2 will report no change when it is asked for an update, so its record must stay "old"
    // in each scene.
    mObjects[1]->mChanged = false;
    Listen(cSceneManager::SCENE_UPDATE_STATUS);
    // The mode is set first, because setting the scope is what turns on tracking in the objects
    // and takes the update base from their live statuses.
    ToManager(cSceneManager::M_SET_SCENE_UPDATE_MODE, Bytes({nSceneUpdate::ABSOLUTE_MODE}));
    ToManager(cSceneManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({nSceneUpdate::AUTO, 0}));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, mObjects[0]->mTracking);
    EXPECT_TRUE(mManager->GetSceneUpdateIsAnyBusy());
    EXPECT_EQ(Record("Object 1", "status 1") + Record("Object 2", "status 2"), DataOf(mManager->mUpdateBase));
    Take();
    // Changed after the update base was taken, so the base keeps "status 1" while the update
    // writes "new 1".
    mObjects[0]->mStatus = "new 1";
    // The first word is the number of scenes and the scene numbers follow. An automatic update
    // starts on this message alone; a manual one waits for a second message with the filter.
    ToManager(cSceneManager::M_APPLY_SCENE_UPDATE, Word(3) + Word(1) + Word(2) + Word(3));
    const std::vector<sReceivedMessage> got = Take();
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1}), Bytes({0})}), mObjects[0]->mTracking);
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1}), Bytes({0})}), mObjects[1]->mTracking);
    ASSERT_EQ(2u, mObjects[0]->mUpdates.size()) << "scenes 1 and 3";
    EXPECT_EQ(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, mObjects[0]->mUpdates[0].mMethod);
    // In absolute mode an object is sent the status saved in the scene and answers with the one to
    // save in its place.
    EXPECT_EQ(QByteArray("old"), mObjects[0]->mUpdates[0].mData);
    EXPECT_EQ(Record("Object 1", "new 1") + Record("Object 2", "old"), DataOf(Stored(1)));
    EXPECT_EQ(Record("Object 1", "old") + Record("Object 2", "old"), DataOf(Stored(2)));
    EXPECT_EQ(Record("Object 1", "new 1") + Record("Object 2", "old"), DataOf(Stored(3)));
    EXPECT_EQ(1u, DataWith(got, M_REPLY_OK).size());
    EXPECT_TRUE(DataWith(got, M_REPLY_FAIL).empty()) << "a refusal of an automatic update is normal";
    // Finishing an automatic update clears scope and mode, so a further one has to set both again.
    EXPECT_EQ(nSceneUpdate::NO_SCOPE, mManager->GetUpdateScope());
    EXPECT_EQ(nSceneUpdate::NO_MODE, mManager->GetUpdateMode());
    EXPECT_TRUE(mManager->IsIdle());
}

TEST_F(SceneManagerTest, ARelativeManualUpdateSendsBaseAndSceneStatusAndARefusalIsAnswered)
{
    MakeManager(1);
    mManager->mRelative = true;
    StoreScene(4, Record("Object 1", "base"));
    StoreScene(5, Record("Object 1", "five"));
    // Makes scene 4 the last one recalled, which the relative update takes as its base.
    mManager->SetLastSceneNumberRecalled(0, 4);
    ToManager(cSceneManager::M_SET_SCENE_UPDATE_MODE, Bytes({nSceneUpdate::RELATIVE_MODE}));
    ToManager(cSceneManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({nSceneUpdate::MANUAL, 0}));
    ToManager(cSceneManager::M_APPLY_SCENE_UPDATE, Word(1) + Word(5));
    // The filter completes the manual request; the update starts with this second message.
    ToManager(cSceneManager::M_APPLY_SCENE_UPDATE, "filter");
    ASSERT_EQ(1u, mObjects[0]->mUpdates.size());
    EXPECT_EQ(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, mObjects[0]->mUpdates[0].mMethod);
    // A relative update sends two statuses joined together: the one from base scene 4, then the
    // one from target scene 5.
    EXPECT_EQ(QByteArray("basefive"), mObjects[0]->mUpdates[0].mData);
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_OK}), Methods(Take()));

    // The object now refuses. With a manual update a user waits for the result, so the refusal is
    // answered, unlike in the automatic case.
    mObjects[0]->mChanged = false;
    ToManager(cSceneManager::M_SET_SCENE_UPDATE_MODE, Bytes({nSceneUpdate::ABSOLUTE_MODE}));
    ToManager(cSceneManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({nSceneUpdate::MANUAL, 0}));
    ToManager(cSceneManager::M_APPLY_SCENE_UPDATE, Word(1) + Word(5));
    ToManager(cSceneManager::M_APPLY_SCENE_UPDATE, "filter");
    EXPECT_EQ((std::vector<UWORD>{M_REPLY_FAIL}), Methods(Take())) << "a refused manual update is answered";
    EXPECT_TRUE(mManager->IsIdle());
}

TEST_F(SceneManagerTest, LosingTheScopeOwnerCancelsTheUpdateAndOtherConnectionsOnlyTheirScope)
{
    MakeManager(1);
    // Connection 5 sets this manager's own scope and so becomes its owner. Connection 9 sends the
    // scope parameter instead, which is kept as an entry for that connection and leaves the
    // manager's scope alone.
    Deliver(5, 77, mManager->GetHandle(), cSceneManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({nSceneUpdate::MANUAL, 0}));
    Deliver(9, 78, mManager->GetHandle(), cSceneManager::SCENE_UPDATE_SCOPE, Bytes({nSceneUpdate::AUTO}));
    EXPECT_TRUE(mManager->GetSceneUpdateIsAnyBusy());
    // Losing connection 9 clears its entry and must not touch the scope that connection 5 owns.
    mManager->ConnectionTerminated(9, true);
    EXPECT_EQ(nSceneUpdate::MANUAL, mManager->GetUpdateScope());
    mManager->ConnectionTerminated(5, true);
    EXPECT_EQ(nSceneUpdate::NO_SCOPE, mManager->GetUpdateScope());
    // Not busy needs both parts to be gone: the manager's own scope and the entry of connection 9.
    EXPECT_FALSE(mManager->GetSceneUpdateIsAnyBusy());
    const std::string errors = CaptureErrors(
        [this] { Deliver(71, 78, mManager->GetHandle(), cSceneManager::SCENE_UPDATE_SCOPE, Bytes({1})); });
    EXPECT_FALSE(mManager->GetSceneUpdateIsAnyBusy()) << "connection 71 has no entry";
    EXPECT_TRUE(Contains(errors, "connection 71 ignored")) << errors;
}

// ---------------------------------------------------------------- informs

TEST_F(SceneManagerTest, TheActionQueueLengthIsAnnouncedAtOnceThenEveryTenTicks)
{
    MakeManager(3);
    mObjects[0]->mAnswer = cStatusObject::SILENT;
    Listen(cSceneManager::ACTION_QUEUE_LENGTH);
    // Three objects are queued. The first stays at the head while its reply is awaited, so the
    // length announced on the next tick is still 3.
    ToManager(cSceneManager::M_STORE_SCENE, Word(1));
    Tick();
    EXPECT_EQ(std::vector<QByteArray>{Long(3)}, DataWith(Take(), cSceneManager::ACTION_QUEUE_LENGTH));
    // With this answer the store runs to its end and the queue empties, but the new length is held
    // back until ten ticks have passed.
    Deliver(kLocalConnection, mObjects[0]->GetHandle(), mManager->GetHandle(), M_REPLY_OK, "s");
    std::vector<QByteArray> informs;
    for (int tick = 0; tick < 10; ++tick)
    {
        Tick();
        for (const QByteArray& data : DataWith(Take(), cSceneManager::ACTION_QUEUE_LENGTH))
        {
            informs.push_back(data);
        }
        // The list grows over the loop, so it must stay empty for nine ticks and hold one entry
        // after the tenth. Going from 3 to 0, the lengths in between are not announced.
        EXPECT_EQ(tick == 9 ? 1u : 0u, informs.size()) << tick;
    }
    EXPECT_EQ(std::vector<QByteArray>{Long(0)}, informs);
}

TEST_F(SceneManagerTest, ANewSubscriberIsToldTheLastSceneOfItsRoleAndThePreviewMode)
{
    MakeManager(0);
    mManager->SetLastSceneNumberRecalled(3, 42);
    // Each subscription asks for a method number of its own, so the three first informs can be
    // told apart. The role is again added to the parameter: RECALL_SCENE + 3 gives the last scene
    // of role 3, which is 42.
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x1100, cSceneManager::RECALL_SCENE + 3, true);
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x1101, cSceneManager::PREVIEW_MODE, true);
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x1102, cSceneManager::SCENE_UPDATE_SCOPE, true);
    const std::vector<sReceivedMessage> got = Take();
    EXPECT_EQ(std::vector<QByteArray>{Word(42)}, DataWith(got, 0x1100));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataWith(got, 0x1101));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({nSceneUpdate::NO_SCOPE})}, DataWith(got, 0x1102));
}
} // namespace

namespace
{
// ---------------------------------------------------------------- mirroring

TEST_F(SceneManagerTest, AMirrorPushesEveryScenesAndFetchesWhatTheRemoteChanges)
{
    MakeManager(0);
    StoreScene(3, Record("A", "three"), "Three");
    // The order matters at the end of the test: the remote manager is destroyed before the storage
    // it points to, and the storage before its folder.
    QTemporaryDir remoteFolder;
    cFolderSceneStorage remoteStorage(remoteFolder.path());
    cTestSceneManager remote(&remoteStorage, {}, "Remote Scene Manager");
    DeliverAll();

    mManager->SetRemoteSceneManager("Remote Scene Manager", true);
    DeliverAll();
    EXPECT_TRUE(mManager->IsMirroring());
    EXPECT_TRUE(mManager->IsIdle());
    cTestScene pushed;
    // Read from the remote's own folder, so the scene must really have been sent over and saved
    // there, name and data.
    remoteStorage.LoadScene(3, pushed);
    EXPECT_EQ(QByteArray("Three"), pushed.mHeader.mName);
    EXPECT_EQ(Record("A", "three"), DataOf(pushed));

    // The remote's header changes reach the mirror once the builder has made the link.
    for (int i = 0; i < 200 && remote.GetNumberOfInformListItems(cSceneManager::SCENE_HEADER_CHANGED) == 0; ++i)
    {
        Tick();
    }
    // The rename goes to the remote, not to the mirror. The mirror learns of it through the header
    // notice and fetches the scene, so its name changes while its data stays the same.
    Deliver(kLocalConnection, mClient->GetHandle(), remote.GetHandle(), cSceneManager::M_SET_SCENE_NAME,
            Word(3) + PathBytes("Renamed"));
    EXPECT_EQ(QByteArray("Renamed"), Stored(3).mHeader.mName);
    EXPECT_EQ(Record("A", "three"), DataOf(Stored(3)));
    EXPECT_TRUE(mManager->IsIdle());

    // A null name ends the mirroring. The manager then rests in IDLE_NO_REMOTE and not in the idle
    // state it has while a remote is linked.
    mManager->SetRemoteSceneManager(nullptr, false);
    EXPECT_FALSE(mManager->IsMirroring());
    EXPECT_EQ(cSceneManager::IDLE_NO_REMOTE, mManager->GetState());
    remote.Unregister();
}

TEST_F(SceneManagerTest, AMirrorWhoseRemoteIsNotFoundStaysOff)
{
    MakeManager(0);
    const std::string errors = CaptureErrors([this] {
        // No object has this name. The seek fails when the messages are delivered, and the manager
        // must go back to idle instead of waiting for a remote.
        mManager->SetRemoteSceneManager("Nobody Scene Manager", false);
        DeliverAll();
    });
    EXPECT_TRUE(Contains(errors, "Seek Remote Scene Manager Failed")) << errors;
    EXPECT_FALSE(mManager->IsMirroring());
    EXPECT_TRUE(mManager->IsIdle());
}
} // namespace

TEST_F(SceneManagerTest, AddsDuringAStoreOfEveryObjectReplaceTheirRecords)
{
    MakeManager(3);
    // Object 1 has already been stored as "status 1" when the store stops at the silent Object 2,
    // and Object 3 has not been asked yet.
    mObjects[1]->mAnswer = cStatusObject::SILENT;
    ToManager(cSceneManager::M_STORE_SCENE, Word(2));
    ASSERT_EQ(cSceneManager::AWAITING_REPLY, mManager->GetState());
    mObjects[0]->mStatus = "later 1";
    mObjects[2]->mStatus = "later 3";
    mObjects[1]->mAnswer = cStatusObject::ANSWER;
    // The length 9 takes in the terminating null after the eight characters of the name.
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(2) + QByteArray("Object 1", 9));
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(2) + QByteArray("Object 3", 9));
    ToManager(cSceneManager::M_ADD_OBJECT_TO_SCENE, Word(2) + QByteArray("Object 2", 9));
    // Object 2's first request stays unanswered, so the store gets past it by the time-out. Object
    // 2 then enters the scene through its queued add, which is why its record comes last.
    for (int ticks = 0; !mManager->IsIdle() && ticks < 3 * cSceneManager::kReplyTimeoutTicks; ++ticks)
    {
        CaptureErrors([] { Tick(); });
    }
    Take();
    const cTestScene stored = Stored(2);
    EXPECT_EQ(1, stored.mSceneData.CountRecords("Object 1"));
    EXPECT_EQ(1, stored.mSceneData.CountRecords("Object 2"));
    EXPECT_EQ(1, stored.mSceneData.CountRecords("Object 3"));
    EXPECT_EQ(Record("Object 1", "later 1") + Record("Object 3", "later 3") + Record("Object 2", "status 2"),
              DataOf(stored))
        << "the store's records replaced in place, the one it missed appended";
}

// The action queue against a plain deque over runs of pushes and drops, filled and drained again
// as stores do: the same order, and a held head stays where it is while more are queued.
TEST(SceneActionQueueTest, KeepsOrderAndTheHeadInPlaceAcrossFillsAndDrains)
{
    struct sStep
    {
        int mPushes;
        int mDrops;
    };
    // Each step pushes first and drops afterwards, and drops at most what is there. The queue runs
    // empty four times, twice after holding 2700 entries or more, so filling it again after a
    // drain is covered too.
    const sStep steps[] = {{3, 1}, {5, 7}, {2700, 0}, {0, 2700}, {4, 2}, {2700, 2702}, {1, 0}, {0, 1}};
    cSceneActionQueue queue;
    std::deque<UWORD> model;
    UWORD next = 0;
    for (const sStep& step : steps)
    {
        // An empty queue has no head to hold, so its address is taken after the first push
        // instead.
        const sSceneObjectInfo* head = queue.empty() ? nullptr : &queue.front();
        for (int push = 0; push < step.mPushes; ++push, ++next)
        {
            sSceneObjectInfo info;
            info.mSceneNumber = next;
            info.SetObjectName(std::to_string(next).c_str());
            queue.push_back(info);
            model.push_back(next);
            if (head == nullptr)
            {
                head = &queue.front();
            }
            // Compares addresses, not values: a push must not move the entry at the front, because
            // a caller may hold a reference to it while more are queued. A plain vector that
            // reallocates would fail here.
            ASSERT_EQ(head, &queue.front());
        }
        for (int drop = 0; drop < step.mDrops; ++drop)
        {
            ASSERT_EQ(model.front(), queue.front().mSceneNumber);
            EXPECT_EQ(std::to_string(model.front()), queue.front().mObjectName);
            queue.pop_front();
            model.pop_front();
        }
        // Stops the test on a mismatch, since the next step calls front() and pop_front() on the
        // strength of equal sizes.
        ASSERT_EQ(model.size(), queue.size());
        EXPECT_EQ(model.empty(), queue.empty());
    }
}
