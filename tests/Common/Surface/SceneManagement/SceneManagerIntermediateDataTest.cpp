// The engine-side scene data client against the tests' own scene manager on
// a real registry with a system builder: the copy of all headers, one request
// at a time, the requests and answers, role filtering of last-scene reports,
// a manager that is not there yet, and fetched scenes that break their bounds.
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "tests/Common/Scene/SceneManagerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace nSceneManagerTest;

namespace
{
// The manager is registered under this name and MakeClient passes the same text to the client as
// the one to look for, so the two uses have to stay equal or the client finds no manager.
constexpr const char* kManager = "StageBox Scene Manager";
constexpr const char* kClient = "StageBox Scene Manager Intermediate Data";

// Stands in for the client's owner. A callback that carries a value appends it to a vector, so
// tests can check order and repeats; a callback without one raises a counter. The eTarget argument
// is dropped throughout, so these tests cannot tell targets apart.
class cRecordingParent : public cSceneManagerIntermediateDataParent
{
public:
    void SceneHeaderChanged(eTarget, UWORD scene) override { mHeaders.push_back(scene); }
    void SceneRecalled(eTarget, UWORD scene) override { mRecalled.push_back(scene); }
    void SceneRecallFilterReceived(eTarget, UWORD scene) override { mFilters.push_back(scene); }
    void SceneStored(eTarget, UWORD scene) override { mStored.push_back(scene); }
    void SceneReceived(eTarget) override { ++mReceived; }
    void GetSceneFailed(eTarget) override { ++mGetFailed; }
    void SceneSet(eTarget) override { ++mSet; }
    void SetSceneFailed(eTarget) override { ++mSetFailed; }
    void ScenesUpdated(eTarget) override { ++mUpdated; }
    void LastRecalledSceneNumberChanged(eTarget, UWORD scene) override { mLast.push_back(scene); }
    void LastRecalledEmbeddedSceneNumberChanged(eTarget, UWORD scene) override { mEmbedded.push_back(scene); }
    void GotAllHeaders(eTarget) override { ++mAllHeaders; }
    void AddingObjectBusyStatusChanged(eTarget, ULONG count) override { mBusy.push_back(count); }
    void PreviewModeStatusChanged(eTarget, bool on) override { mPreview.push_back(on); }
    void SceneUpdateStatusChanged(eTarget, nSceneUpdate::eScope scope) override { mScopes.push_back(scope); }
    UWORD GetCurrentSceneNumber() override { return mCurrent; }

    std::vector<UWORD> mHeaders, mRecalled, mFilters, mStored, mLast, mEmbedded;
    std::vector<ULONG> mBusy;
    std::vector<bool> mPreview;
    std::vector<nSceneUpdate::eScope> mScopes;
    int mReceived = 0, mGetFailed = 0, mSet = 0, mSetFailed = 0, mUpdated = 0, mAllHeaders = 0;
    // The answer to GetCurrentSceneNumber; no test in this file assigns another.
    UWORD mCurrent = 0xFFFF;
};

class SceneManagerIntermediateDataTest : public cSceneManagerFixture
{
protected:
    // The client has to go before the base fixture takes its world down. mData is a member, so
    // without the reset it would live on until the fixture object itself is destroyed, which is
    // after TearDown.
    void TearDown() override
    {
        mData.reset();
        cSceneManagerFixture::TearDown();
    }
    // Builds the client and runs the deliveries its construction caused, so that with a manager
    // present the header copy is finished on return. The scenes a test wants in that first copy
    // must therefore be stored before this call.
    cStageBoxSceneManagerIntermediateData& MakeClient()
    {
        mData = std::make_unique<cStageBoxSceneManagerIntermediateData>(&mParent, kClient, "", kManager);
        DeliverAll();
        return *mData;
    }
    // Ticks until the condition holds, testing it before each tick, and gives up silently after
    // 200 ticks. It returns nothing, so a caller has to check the outcome itself afterwards.
    void TickUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 200 && !condition(); ++i)
        {
            Tick();
        }
    }
    // A message to the client as if from the manager.
    void FromManager(UWORD method, const QByteArray& data)
    {
        // Both handles are read here, so a test needs a manager and a client before it calls this.
        // The sender's handle matters: an answer from another sender is ignored, as the refusal
        // test below shows.
        Deliver(kLocalConnection, mManager->GetHandle(), mData->GetHandle(), method, data);
    }

    cRecordingParent mParent;
    std::unique_ptr<cStageBoxSceneManagerIntermediateData> mData;
};

// Follows the first copy through and then one later change. The scenes are stored before the
// client exists, so their names can only reach it through the copy.
TEST_F(SceneManagerIntermediateDataTest, TheClientCopiesEveryHeaderInOrderThenFollowsChanges)
{
    MakeManager(1, kManager);
    StoreScene(0, Record("Object 1", "a"), "First");
    StoreScene(7, Record("Object 1", "b"), "Seventh");
    MakeClient();
    ASSERT_EQ(500u, mParent.mHeaders.size());
    // The numbers are compared one by one because the copy must report 0 to 499 in rising order,
    // with no gap and no repeat; the size alone would not show that.
    for (UWORD scene = 0; scene < 500; ++scene)
    {
        ASSERT_EQ(scene, mParent.mHeaders[scene]);
    }
    EXPECT_EQ(1, mParent.mAllHeaders);
    EXPECT_EQ(QByteArray("First"), mData->GetSceneName(0));
    EXPECT_EQ(QByteArray("Seventh"), mData->GetSceneName(7));
    for (UWORD scene = 0; scene < 500; ++scene)
    {
        ASSERT_EQ(scene == 0 || scene == 7, mData->GetSceneExistsWithData(scene)) << scene;
    }
    // The last scene is 499, so 500 is the first number out of range, and its name reads as an
    // empty array.
    EXPECT_EQ(QByteArray(), mData->GetSceneName(500));

    // The links are made by the builder on its ticks; then a header edit reaches the copy.
    TickUntil([this] { return mManager->GetNumberOfInformListItems(cSceneManager::SCENE_HEADER_CHANGED) > 0; });
    // The 500 numbers of the first copy are dropped here, while mAllHeaders is left as it was.
    // Below, 2 therefore means one more completion since the first copy, not two new ones.
    mParent.mHeaders.clear();
    StoreScene(12, Record("Object 1", "c"), "Twelve");
    // The data is the scene number as a word followed by one byte for the lock, here 1 for locked.
    // This message is what makes the manager announce scene 12, and the copy then shows the new
    // name as well as the lock.
    Deliver(kLocalConnection, mData->GetHandle(), mManager->GetHandle(), cSceneManager::M_SET_SCENE_LOCKED,
            Word(12) + Bytes({1}));
    EXPECT_EQ(std::vector<UWORD>{12}, mParent.mHeaders);
    EXPECT_EQ(2, mParent.mAllHeaders);
    EXPECT_TRUE(mData->GetSceneLocked(12));
    EXPECT_EQ(QByteArray("Twelve"), mData->GetSceneName(12));

    const std::string errors = CaptureErrors([this] { FromManager(cSceneManagerIntermediateData::HEADER_CHANGED, Word(500)); });
    EXPECT_TRUE(Contains(errors, "Received invalid scene number 500")) << errors;
}

// The client is built first and the manager later, so the header copy at the end can only come
// from the client's repeated search on the ticks.
TEST_F(SceneManagerIntermediateDataTest, AManagerNotFoundIsSoughtAgainUntilItIsThere)
{
    // The builder retries the client's links to the missing manager for this long before it gives them up.
    gSystemBuilder->SetRetryTimeLimit(20);
    MakeClient();
    EXPECT_FALSE(mData->IsSceneManagerFound());
    EXPECT_EQ(0u, mParent.mHeaders.size());
    // Without a manager both requests have to leave the state at idle. Had either moved it, the
    // client would wait for an answer that nobody sends.
    mData->Recall(3);
    mData->SceneStoreAll(3);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mData->GetState()) << "nothing goes to nobody";
    MakeManager(0, kManager);
    TickUntil([this] { return mParent.mAllHeaders > 0; });
    EXPECT_TRUE(mData->IsSceneManagerFound());
    EXPECT_EQ(500u, mParent.mHeaders.size());
}

// Keeps one store open and tries a rename meanwhile. The rename is refused with an error, not
// queued: after the store has ended the name is still not "Late".
TEST_F(SceneManagerIntermediateDataTest, ARequestThatNeedsIdleIsRefusedWhileAnotherWaits)
{
    MakeManager(1, kManager);
    MakeClient();
    // A silent status object never confirms its part of the store, so the manager cannot finish
    // and the client stays in STATE_STORING_SCENE even after all deliveries.
    mObjects[0]->mAnswer = cStatusObject::SILENT;
    mData->SceneStoreAll(4);
    DeliverAll();
    ASSERT_EQ(cSceneManagerIntermediateData::STATE_STORING_SCENE, mData->GetState());
    // Scene 4 is reported as the last scene already while the store is waiting, not when it
    // completes; mStored gets its 4 only after the reply below.
    EXPECT_EQ(std::vector<UWORD>{4}, mParent.mLast);
    const std::string errors = CaptureErrors([this] { mData->SetSceneName(4, "Late"); });
    EXPECT_TRUE(Contains(errors, "Expected state STATE_IDLE, actual state STATE_STORING_SCENE, - StageBox Scene Manager"))
        << errors;
    // The reply that the silent object held back is sent in its name. It lets the manager finish
    // the store, and the manager's answer brings the client back to idle.
    Deliver(kLocalConnection, mObjects[0]->GetHandle(), mManager->GetHandle(), M_REPLY_OK, "stored");
    EXPECT_EQ(std::vector<UWORD>{4}, mParent.mStored);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mData->GetState());
    EXPECT_NE(QByteArray("Late"), Stored(4).mHeader.mName);

    mParent.mLast.clear();
    mObjects[0]->mAnswer = cStatusObject::ANSWER;
    // Storing the current settings must leave the last scene alone: no report arrives and the
    // number stays 4 from the store before.
    mData->SceneStoreAll(sSceneNumber::CURRENT_SETTINGS);
    DeliverAll();
    EXPECT_TRUE(mParent.mLast.empty()) << "a store of the current settings is no recall";
    EXPECT_EQ(4, mData->GetLastSceneRecalled());
}

TEST_F(SceneManagerIntermediateDataTest, ARecallGoesOutForTheClientsRoleAndReportsAreFilteredByRole)
{
    MakeManager(0, kManager);
    MakeClient();
    mData->SetRoleID(2);
    mData->Recall(5);
    DeliverAll();
    EXPECT_EQ(5, mManager->GetLastSceneNumberRecalledByRole(2));
    // The rows build on each other and on the recall of scene 5 as role 2. 9 for role 3 is
    // dropped; 9 for role 2 is taken; 9 again is no change, so nothing is reported; 11 for role 0
    // is taken although the client has role 2; 12 for role 1 is dropped. Reordering the rows
    // changes the expected results.
    const struct
    {
        UWORD mScene;
        UBYTE mRole;
        bool mTaken;
    } cases[] = {{9, 3, false}, {9, 2, true}, {9, 2, false}, {11, 0, true}, {12, 1, false}};
    for (const auto& c : cases)
    {
        // Cleared for each row, so that a non-empty list means this very report was passed on.
        mParent.mLast.clear();
        FromManager(cSceneManagerIntermediateData::LAST_SCENE_RECALLED, Word(c.mScene) + Bytes({c.mRole}));
        EXPECT_EQ(c.mTaken, !mParent.mLast.empty()) << c.mScene << "/" << int(c.mRole);
    }
    EXPECT_EQ(11, mData->GetLastSceneRecalled());
    // An embedded recall has a callback of its own, yet it also replaces the last scene number: 11
    // becomes 14.
    FromManager(cSceneManagerIntermediateData::EMBEDDED_RECALL, Word(14) + Bytes({2}));
    EXPECT_EQ(std::vector<UWORD>{14}, mParent.mEmbedded);
    EXPECT_EQ(14, mData->GetLastSceneRecalled());
}

TEST_F(SceneManagerIntermediateDataTest, ANameIsSentInTheLocalEncodingWithItsWholeLength)
{
    MakeManager(0, kManager);
    StoreScene(2, Record("A", "1"), "Old");
    MakeClient();
    // Without the link the client would not hear of the header change, and the check of its own
    // copy at the end would fail even if the name had been stored.
    TickUntil([this] { return mManager->GetNumberOfInformListItems(cSceneManager::SCENE_HEADER_CHANGED) > 0; });
    // Two of the ten characters are outside ASCII. In UTF-8 as the local encoding they take two
    // bytes each, so the name is 12 bytes long, and a length counted in characters would lose the
    // last two.
    const QString name = QString::fromUtf8("Sc\xc3\xa8ne No\xc3\xabl");
    ASSERT_EQ(10, name.size());
    mData->SetSceneName(2, name);
    DeliverAll();
    const QByteArray expected = name.toLocal8Bit().left(cSceneHeader::kMaximumNameLength);
    EXPECT_EQ(expected, Stored(2).mHeader.mName);
    EXPECT_EQ(expected, mData->GetSceneName(2)) << "the copy follows the change";
}

// Plays a whole transfer by hand in the order the client expects: header, eight filter parts,
// length, then data chunks until the announced length is reached. A fetch of the filter alone
// follows, which has just the eight parts.
TEST_F(SceneManagerIntermediateDataTest, AFetchedSceneArrivesWholeAndItsFiltersToo)
{
    MakeManager(0, kManager);
    cTestScene big;
    big.mHeader.mName = "Big";
    big.mSceneData.SetLength(40000);
    std::memset(big.mSceneData.GetData(), 3, 40000);
    mStorage->SaveScene(3, big);
    MakeClient();
    // The tests' manager sends a one-message filter; the engine client reads eight, so the
    // transfer is played to it here as the engine's manager sends it.
    mData->PostGetScene(sSceneNumber::PREVIEW_SCENE);
    ASSERT_EQ(cSceneManagerIntermediateData::STATE_GETTING_SCENE, mData->GetState());
    cJVNetMessage part;
    big.mHeader.CreateJVNetMessage(part);
    // QByteArray copies the bytes here, so the same message object can be filled again for the
    // next part.
    FromManager(M_REPLY_OK, QByteArray(reinterpret_cast<const char*>(part.GetDataBuffer()), part.GetLength()));
    cStageBoxSceneSafesOrRecallFilter filter;
    // One flag is set so that the comparison at the end would fail for a filter that was left at
    // its defaults.
    filter.GetOtherSceneSafeRecallFilter().mFlags[3] = true;
    for (int i = 1; i <= 8; ++i)
    {
        filter.AddPartToJVNetMessage(i, part);
        FromManager(M_REPLY_OK, QByteArray(reinterpret_cast<const char*>(part.GetDataBuffer()), part.GetLength()));
    }
    // The length travels as two words, high word first: 0 and 40000 give 40000. The mask changes
    // nothing at this size, as 40000 is below 65536.
    FromManager(M_REPLY_OK, Word(0) + Word(40000 & 0xFFFF));
    EXPECT_EQ(0, mParent.mReceived);
    // 35000 bytes leave the scene unfinished; the next 5000 bring the sum to 40000, and that is
    // when the one SceneReceived comes.
    FromManager(M_REPLY_OK, QByteArray(35000, 3));
    FromManager(M_REPLY_OK, QByteArray(5000, 3));
    EXPECT_EQ(1, mParent.mReceived);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mData->GetState());
    EXPECT_EQ(QByteArray("Big"), mData->GetReceivedScene().mHeader.mName);
    EXPECT_EQ(40000u, mData->GetReceivedScene().mSceneData.GetLength());
    EXPECT_TRUE(mData->GetReceivedScene().mRecallFilter == filter);

    mData->PostGetRecallFilter(3);
    ASSERT_EQ(cSceneManagerIntermediateData::STATE_GETTING_SCENE_RECALL_FILTER, mData->GetState());
    // Part numbers run from 1 to 8, not from 0. The eighth part ends this fetch, since neither a
    // header nor a length belongs to it.
    for (int i = 1; i <= 8; ++i)
    {
        filter.AddPartToJVNetMessage(i, part);
        FromManager(M_REPLY_OK, QByteArray(reinterpret_cast<const char*>(part.GetDataBuffer()), part.GetLength()));
    }
    EXPECT_EQ(std::vector<UWORD>{3}, mParent.mFilters);
    EXPECT_TRUE(mData->GetReceivedRecallFilter() == filter);
}

// Breaks the transfer at a different stage in each case. Each time there must be one failure
// report, no received scene, an error in the log and a client that is idle again.
TEST_F(SceneManagerIntermediateDataTest, AFetchedScenePastItsBoundsIsRefused)
{
    MakeManager(0, kManager);
    MakeClient();
    cJVNetMessage header;
    cSceneHeader().CreateJVNetMessage(header);
    const QByteArray headerBytes(reinterpret_cast<const char*>(header.GetDataBuffer()), header.GetLength());
    cJVNetMessage filterPart;
    std::vector<QByteArray> filters;
    cStageBoxSceneSafesOrRecallFilter filter;
    for (int i = 1; i <= 8; ++i)
    {
        filter.AddPartToJVNetMessage(i, filterPart);
        filters.emplace_back(reinterpret_cast<const char*>(filterPart.GetDataBuffer()), filterPart.GetLength());
    }
    // The third case announces 6 * 65536 + 56816 = 450032 bytes, more than a scene may hold, and
    // is refused on the length alone. The fourth announces 4 bytes and then sends 5.
    const struct
    {
        const char* mCase;
        std::vector<QByteArray> mTail; // after the header and the filters
        bool mFiltersToo;
    } cases[] = {
        {"short header", {}, false},
        {"short filter part", {}, false},
        {"length past the most a scene holds", {Word(6) + Word(0xDDF0)}, true},
        {"chunk past the announced length", {Word(0) + Word(4), QByteArray(5, 'x')}, true},
    };
    for (const auto& c : cases)
    {
        // Reset for each case, while mReceived is left to run on because it has to stay 0 through
        // the whole loop.
        mParent.mGetFailed = 0;
        // Each case relies on the one before having left the client idle, since a request is
        // refused in any other state.
        mData->PostGetScene(sSceneNumber::PREVIEW_SCENE);
        const std::string name = c.mCase;
        std::string errors = CaptureErrors([&] {
            if (name == "short header")
            {
                FromManager(M_REPLY_OK, headerBytes.left(100));
                return;
            }
            FromManager(M_REPLY_OK, headerBytes);
            if (name == "short filter part")
            {
                FromManager(M_REPLY_OK, filters[0].left(10));
                return;
            }
            for (const QByteArray& f : filters)
            {
                FromManager(M_REPLY_OK, f);
            }
            for (const QByteArray& t : c.mTail)
            {
                FromManager(M_REPLY_OK, t);
            }
        });
        EXPECT_EQ(1, mParent.mGetFailed) << c.mCase;
        EXPECT_EQ(0, mParent.mReceived) << c.mCase;
        EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mData->GetState()) << c.mCase;
        EXPECT_TRUE(Contains(errors, "Fetched scene refused")) << c.mCase << ": " << errors;
    }
}

TEST_F(SceneManagerIntermediateDataTest, RefusalsReturnTheClientToIdleAndAreReported)
{
    MakeManager(1, kManager);
    MakeClient();
    // A download of the current settings while the manager is busy is refused.
    mObjects[0]->mAnswer = cStatusObject::SILENT;
    // The fixture's own client starts a store that the silent object never completes. That keeps
    // the manager busy, so it turns down the download that follows.
    Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), cSceneManager::M_STORE_SCENE, Word(1));
    mData->PostGetScene(sSceneNumber::CURRENT_SETTINGS);
    DeliverAll();
    EXPECT_EQ(1, mParent.mGetFailed);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mData->GetState());

    const std::string errors = CaptureErrors([this] {
        // Scene data may be sent only while a scene is being set. From idle the call just logs the
        // two states.
        mData->SendSceneData(cSceneData());
    });
    EXPECT_TRUE(Contains(errors, "Expected state STATE_SETTING_SCENE_AND_DATA, actual state STATE_IDLE")) << errors;

    // An answer from anyone but the manager is not taken.
    mData->PostGetScene(sSceneNumber::PREVIEW_SCENE);
    const std::string stray = CaptureErrors([this] {
        // mClient is a different sender from the manager the client asked. Its failure reply is
        // logged and ignored, and the fetch goes on waiting in STATE_GETTING_SCENE.
        Deliver(kLocalConnection, mClient->GetHandle(), mData->GetHandle(), M_REPLY_FAIL);
    });
    EXPECT_TRUE(Contains(stray, "is ignored")) << stray;
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_GETTING_SCENE, mData->GetState());
}

TEST_F(SceneManagerIntermediateDataTest, NoticesReachTheOwner)
{
    MakeManager(0, kManager);
    MakeClient();
    // Both lists are emptied so that notices which came while the client was being set up do not
    // count below.
    mParent.mPreview.clear();
    mParent.mScopes.clear();
    FromManager(cSceneManagerIntermediateData::RECALL_COMPLETE, Word(8));
    FromManager(cSceneManagerIntermediateData::ACTION_QUEUE_LENGTH, Word(0) + Word(300));
    FromManager(cSceneManagerIntermediateData::PREVIEW_MODE, Bytes({1}));
    FromManager(cSceneManagerIntermediateData::SCENE_UPDATE_SCOPE, Bytes({nSceneUpdate::AUTO}));
    const std::string errors = CaptureErrors([this] {
        // The queue length needs two words and only one is sent, and 7 is no known scope. Both are
        // logged, and neither reaches the owner, as the lists below hold just the good values 300
        // and AUTO.
        FromManager(cSceneManagerIntermediateData::ACTION_QUEUE_LENGTH, Word(1));
        FromManager(cSceneManagerIntermediateData::SCENE_UPDATE_SCOPE, Bytes({7}));
    });
    EXPECT_EQ(std::vector<UWORD>{8}, mParent.mRecalled);
    EXPECT_EQ(std::vector<ULONG>{300}, mParent.mBusy);
    EXPECT_EQ(std::vector<bool>{true}, mParent.mPreview);
    EXPECT_EQ(std::vector<nSceneUpdate::eScope>{nSceneUpdate::AUTO}, mParent.mScopes);
    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    EXPECT_TRUE(Contains(errors, "Unknown scene update scope 7")) << errors;
}
} // namespace
