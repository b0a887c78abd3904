// Both scene data clients against the real engine and surface scene managers
// (their scene files in a temporary folder) on a registry with a system
// builder, delivered on the test's thread: whole scenes fetched and set on
// both sides, recall filters, scene updates, the debounced cross-fade time and
// requests that end as failed instead of waiting for ever.
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"
#include "tests/Common/Scene/SceneManagerTestSupport.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using nSceneManagerTest::Record;

namespace
{
typedef cSceneManagerIntermediateData tData;

// Counts the callbacks a client makes, so a test can check that a request ended exactly once and
// in which way. The clients keep a pointer to it, so tests clear the counts by assigning a fresh
// object over it: the address stays the same and the client needs no new parent.
class cRecordingParent : public cSceneManagerIntermediateDataParent
{
public:
    void SceneHeaderChanged(eTarget, UWORD) override {}
    void SceneRecalled(eTarget, UWORD) override {}
    void SceneRecallFilterReceived(eTarget, UWORD scene) override { mFilters.push_back(scene); }
    void SceneStored(eTarget, UWORD) override {}
    void SceneReceived(eTarget) override { ++mReceived; }
    void GetSceneFailed(eTarget) override { ++mGetFailed; }
    void SceneSet(eTarget) override { ++mSet; }
    void SetSceneFailed(eTarget) override { ++mSetFailed; }
    void ScenesUpdated(eTarget) override { ++mUpdated; }
    void LastRecalledSceneNumberChanged(eTarget, UWORD) override {}
    void LastRecalledEmbeddedSceneNumberChanged(eTarget, UWORD) override {}
    void GotAllHeaders(eTarget) override { ++mAllHeaders; }
    void AddingObjectBusyStatusChanged(eTarget, ULONG) override {}
    void PreviewModeStatusChanged(eTarget, bool) override {}
    void SceneUpdateStatusChanged(eTarget, nSceneUpdate::eScope) override {}
    UWORD GetCurrentSceneNumber() override { return mCurrent; }

    std::vector<UWORD> mFilters;
    int mReceived = 0, mGetFailed = 0, mSet = 0, mSetFailed = 0, mUpdated = 0, mAllHeaders = 0;
    // The default is above 500, so a cross-fade change queues nothing until a test names a current
    // scene, as the cross-fade test does with 6.
    UWORD mCurrent = 0xFFFF;
};

// Stands for a scene manager that refuses every header (so a client is soon idle), records
// every other request and answers none of them.
class cSilentManager : public cRecordingObject
{
public:
    explicit cSilentManager(const char* name) : cRecordingObject(name, 32) { mPassToBase = false; }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == cSceneManager::M_SCENE_HEADER_DOWNLOAD)
        {
            // The refusal goes back to the sender on the connection the request came by.
            // MakeClients waits for GotAllHeaders with this manager too, so refused headers must
            // still bring a client to that callback.
            Send(message.mConnectionId, message.mSource, M_REPLY_FAIL);
            return;
        }
        // Requests from 256 up to PARAMETER_BASE are what DataOf later finds. Anything outside
        // that range takes the last line, which names cNetObject and so skips the recording class
        // in between.
        if (message.mMethod >= 256 && message.mMethod < PARAMETER_BASE)
        {
            cRecordingObject::EntrypointMessage(message);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    // Gives the data in the order the messages came. It is a copy, so a test that delivers more
    // messages has to call it again to see them.
    std::vector<QByteArray> DataOf(UWORD method) const
    {
        std::vector<QByteArray> data;
        for (const sReceivedMessage& received : mReceived)
        {
            if (received.mMethod == method)
            {
                data.push_back(received.mData);
            }
        }
        return data;
    }
};

QByteArray DataBytes(const cSceneData& data)
{
    // This QByteArray constructor copies the bytes, so the result stays good after the scene is
    // changed or gone.
    return QByteArray(reinterpret_cast<const char*>(data.GetData()), int(data.GetLength()));
}

void Fill(cSceneData& data, const QByteArray& bytes)
{
    // The length is set before the copy, because the buffer must have its new size before memcpy
    // writes to it.
    data.SetLength(ULONG(bytes.size()));
    std::memcpy(data.GetData(), bytes.constData(), size_t(bytes.size()));
}

// A filter set with the flags at the given byte positions of its message form set.
cSurfaceSceneSafesOrRecallFilter SurfaceFilter(std::initializer_list<int> set)
{
    // Starts from a message with every flag clear, so two filters differ only in the positions
    // given. Positions must be below kMessageLength; the size check in the scene update test (282
    // bytes, 8 of them the list) puts that at 274, which makes 273 the last one.
    QByteArray bytes(cSurfaceSceneSafesOrRecallFilter::kMessageLength, '\0');
    for (int position : set)
    {
        bytes[position] = 1;
    }
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
    cSurfaceSceneSafesOrRecallFilter filter;
    int position = 0;
    // An EXPECT and not an ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(filter.UnpackFromMessage(message, position));
    return filter;
}

// An engine set with some input and DCA flags set, made through its own message parts.
cStageBoxSceneSafesOrRecallFilter EngineFilter()
{
    cStageBoxSceneSafesOrRecallFilter filter;
    for (int part : {1, 6})
    {
        cJVNetMessage message;
        // The part is first written out from the filter, so the message has the layout that part
        // needs. Two of its bytes are then changed and it is read back into the same filter, which
        // keeps what the earlier part set.
        filter.AddPartToJVNetMessage(part, message);
        message.SetDataBufferUBYTE(1, 3);
        message.SetDataBufferUBYTE(1, 17);
        EXPECT_TRUE(filter.GetPartFromJVNetMessage(part, message, 0));
    }
    return filter;
}

class cSceneDataClientsTest : public nEngineNeighbourTest::cEngineNeighbourFixture
{
protected:
    // The engine's real manager with an empty list of scene objects, so the data in these tests is
    // what the tests put there themselves. The list is a member because SceneObjects returns a
    // reference that must live as long as the manager.
    class cEngineManager : public cQRMStageBoxSceneManager
    {
    public:
        explicit cEngineManager(cQRMSceneStorageManager* storage) : cQRMStageBoxSceneManager(kName, nullptr, storage)
        {
        }

    protected:
        const std::vector<sSceneContentsEntry>& SceneObjects() const override { return mNoObjects; }

    private:
        std::vector<sSceneContentsEntry> mNoObjects;
    };

    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mEngineStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                                 mFolder.filePath("Scenes/StageBox/"));
        mSurfaceStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SURFACE_SCENES,
                                                                  mFolder.filePath("Scenes/Surface/"));
    }
    void TearDown() override
    {
        // The managers hold plain pointers to the stores and the clients hold pointers to the
        // parents in this fixture, so the objects have to go before the stores are reset.
        DeleteObjects();
        mEngineStore.reset();
        mSurfaceStore.reset();
        cEngineNeighbourFixture::TearDown();
    }

    // The real managers of both sides and a client of each, every header copied.
    void BuildReal()
    {
        Make<cEngineManager>(mEngineStore.get());
        Make<cQRMSurfaceSceneManager>(cQRMSurfaceSceneManager::kName, nullptr, mSurfaceStore.get());
        MakeClients();
    }
    void MakeClients()
    {
        // The pointers are set before anything is waited for or asserted, and the registry side
        // keeps the objects: the fixture must not delete them through these members.
        mEngine = &Make<cStageBoxSceneManagerIntermediateData>(&mEngineParent, "Engine Client", "");
        mSurface = &Make<cSurfaceSceneManagerIntermediateData>(&mSurfaceParent, "Surface Client", "");
        // Until both clients are idle too: the engine's manager reads the headers its list names on its
        // disk worker, and a client asks for them after the list. The worker takes as long as a busy
        // machine gives it, so the ticks go on for a time, not for a count: a machine short of memory
        // took more than 10 s over it, so the bound is that of any answer that waits on a loaded machine.
        const auto ready = [this] {
            // The idle state is checked along with the callback, since a request made while a
            // client is in another state is refused.
            return mEngineParent.mAllHeaders > 0 && mSurfaceParent.mAllHeaders > 0 &&
                   mEngine->GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
                   mSurface->GetState() == cSceneManagerIntermediateData::STATE_IDLE;
        };
        // The steady clock is used so that a change of the system time can neither shorten nor
        // stretch the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ready() && std::chrono::steady_clock::now() < end)
        {
            Tick();
            // The sleep gives the disk worker's thread time to run; without it this loop would
            // spin and compete with the very work it waits for.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Checked before the headers, so a manager that was not found is told apart from one that
        // was merely slow.
        ASSERT_TRUE(mEngine->IsSceneManagerFound() && mSurface->IsSceneManagerFound());
        ASSERT_TRUE(ready()) << "the clients were still fetching the headers";
    }
    // Delivers everything, the answers that wait for the stores' disk worker too.
    void DeliverAllOnceWritten()
    {
        // The order matters. The first delivery brings the requests to the managers, which leaves
        // saves waiting in the stores; the commits then finish those saves, and the second
        // delivery carries the answers that depended on them. A commit before the first delivery
        // would find nothing to write.
        DeliverAll();
        mEngineStore->CommitDeferredSaves();
        mSurfaceStore->CommitDeferredSaves();
        DeliverAll();
    }
    void TickUntil(const std::function<bool()>& condition, int limit = 400)
    {
        // The condition is tested before each tick, so one that already holds costs no tick.
        // Reaching the limit is not reported, so the caller has to check the outcome itself.
        for (int i = 0; i < limit && !condition(); ++i)
        {
            Tick();
        }
    }

    template <typename tScene>
    static void MakeScene(tScene& scene, const char* name, const QByteArray& data)
    {
        // Works for both scene types because they share mHeader and mSceneData. The recall filter
        // has a different type on each side, so callers set it themselves, after this call and its
        // Reset.
        scene.Reset();
        scene.mHeader.mName = name;
        scene.mHeader.mDescription = "for the clients";
        scene.mHeader.mCrossFadeTime = 384;
        // The flag has to agree with the data: the case with no data must be marked as having
        // none.
        scene.mHeader.mHasData = !data.isEmpty();
        Fill(scene.mSceneData, data);
    }

    std::unique_ptr<cQRMSceneStorageManager> mEngineStore;
    std::unique_ptr<cQRMSceneStorageManager> mSurfaceStore;
    cRecordingParent mEngineParent;
    cRecordingParent mSurfaceParent;
    cStageBoxSceneManagerIntermediateData* mEngine = nullptr;
    cSurfaceSceneManagerIntermediateData* mSurface = nullptr;
};

TEST_F(cSceneDataClientsTest, WholeScenesComeFromAndGoToBothManagers)
{
    struct sCase
    {
        const char* mWhat;
        QByteArray mData;
    };
    // The 70000 bytes are more than a UWORD can count (65535), so a 16-bit length anywhere on the
    // way would cut the scene short. The empty case covers the other end, a scene that is a header
    // and a filter alone.
    const sCase cases[] = {
        {"records", Record("Desk", "level") + Record("Channel 1", QByteArray(70000, '\x5A'))},
        {"no data", QByteArray()},
    };
    BuildReal();
    UWORD number = 10;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cStageBoxScene engine;
        MakeScene(engine, "Engine", c.mData);
        engine.mRecallFilter = EngineFilter();
        cSurfaceScene surface;
        // The extra record makes the surface data differ from the engine's, so a mix-up of the two
        // sides would show. It also means the surface scene has data even in the case called \"no
        // data\".
        MakeScene(surface, "Surface", c.mData + Record("Surface only", "x"));
        surface.mRecallFilter = SurfaceFilter({0, 5, 273});

        // Both uploads are started before anything is delivered, so the two clients are busy at
        // the same time and must not disturb each other.
        ASSERT_TRUE(mEngine->SetStageBoxScene(number, engine));
        ASSERT_TRUE(mSurface->SetSurfaceScene(number, surface));
        DeliverAllOnceWritten();
        EXPECT_EQ(1, mEngineParent.mSet);
        EXPECT_EQ(1, mSurfaceParent.mSet);
        EXPECT_EQ(QByteArray("Engine"), mEngine->GetSceneName(number)) << "the header copy follows the set";
        EXPECT_EQ(384, mSurface->GetCrossFadeTime(number));

        cStageBoxScene storedEngine;
        // Reads the scene back from the store without going through the client, so an error made
        // alike in sending and in fetching can't hide itself.
        ASSERT_TRUE(mEngineStore->LoadScene(number, storedEngine));
        EXPECT_EQ(c.mData, DataBytes(storedEngine.mSceneData));
        EXPECT_TRUE(storedEngine.mRecallFilter == engine.mRecallFilter);
        cSurfaceScene storedSurface;
        ASSERT_TRUE(mSurfaceStore->LoadScene(number, storedSurface));
        EXPECT_EQ(DataBytes(surface.mSceneData), DataBytes(storedSurface.mSceneData));
        EXPECT_TRUE(storedSurface.mRecallFilter == surface.mRecallFilter);

        ASSERT_TRUE(mEngine->PostGetScene(number));
        ASSERT_TRUE(mSurface->PostGetScene(number));
        DeliverAll();
        EXPECT_EQ(1, mEngineParent.mReceived);
        EXPECT_EQ(1, mSurfaceParent.mReceived);
        EXPECT_EQ(QByteArray("Engine"), mEngine->GetReceivedScene().mHeader.mName);
        EXPECT_EQ(c.mData, DataBytes(mEngine->GetReceivedScene().mSceneData));
        EXPECT_TRUE(mEngine->GetReceivedScene().mRecallFilter == engine.mRecallFilter);
        EXPECT_EQ(QByteArray("for the clients"), mSurface->GetReceivedScene().mHeader.mDescription);
        EXPECT_EQ(DataBytes(surface.mSceneData), DataBytes(mSurface->GetReceivedScene().mSceneData));
        EXPECT_TRUE(mSurface->GetReceivedScene().mRecallFilter == surface.mRecallFilter);
        EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState());
        EXPECT_EQ(tData::STATE_IDLE, mSurface->GetState());
        // Clears the counts so that the next case can expect 1 again. The next case also uses a
        // new scene number, 11 after 10, so it can't pass on what the first one stored.
        mEngineParent = cRecordingParent();
        mSurfaceParent = cRecordingParent();
        ++number;
    }
}

TEST_F(cSceneDataClientsTest, TheCurrentSettingsAreSetWithoutTouchingTheSceneList)
{
    BuildReal();
    // A default header gives the name of an empty scene, and no scene has been stored in this
    // test, so every name in the list must still equal it afterwards.
    const cSceneHeader before = cSceneHeader();
    cStageBoxScene engine;
    MakeScene(engine, "Now", Record("Desk", "now"));
    engine.mRecallFilter = EngineFilter();
    ASSERT_TRUE(mEngine->SetStageBoxScene(sSceneNumber::CURRENT_SETTINGS, engine));
    cSurfaceScene surface;
    MakeScene(surface, "Now", Record("Surface Desk", "now"));
    ASSERT_TRUE(mSurface->SetSurfaceScene(sSceneNumber::CURRENT_SETTINGS, surface));
    // The engine's manager may still be reading a scene on its disk worker, and its answer waits for it.
    DeliverAllOnceWritten();
    EXPECT_EQ(1, mEngineParent.mSet) << "the engine takes the current settings' filter parts and drops them";
    EXPECT_EQ(1, mSurfaceParent.mSet);
    for (UWORD scene = 0; scene < tData::kNumberOfScenes; ++scene)
    {
        // An ASSERT, so a broken list stops at the first wrong scene and does not report one
        // failure for each of them.
        ASSERT_EQ(before.mName, mEngine->GetSceneName(scene)) << scene;
    }

    // Beyond the scenes a side takes, nothing is sent and nothing traced.
    const std::string errors = CaptureErrors([&] {
        EXPECT_FALSE(mEngine->SetStageBoxScene(500, engine));
        EXPECT_FALSE(mSurface->SetSurfaceScene(500, surface));
    });
    EXPECT_EQ("", errors);
    EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState());
}

TEST_F(cSceneDataClientsTest, RecallFiltersGoToAndComeFromBothManagers)
{
    BuildReal();
    cStageBoxScene engine;
    MakeScene(engine, "Filtered", Record("Desk", "d"));
    // The engine's scene is written straight to its store, behind the client's back, so there is a
    // scene file for the filter to go into. The surface side gets no scene 4 first, yet its filter
    // must still come back.
    ASSERT_TRUE(mEngineStore->SaveScene(4, engine));
    const cStageBoxSceneSafesOrRecallFilter engineFilter = EngineFilter();
    ASSERT_TRUE(mEngine->SetStageBoxRecallFilter(4, engineFilter));
    const cSurfaceSceneSafesOrRecallFilter surfaceFilter = SurfaceFilter({1, 100});
    ASSERT_TRUE(mSurface->SetSurfaceRecallFilter(4, surfaceFilter));
    DeliverAllOnceWritten();
    cStageBoxScene storedEngine;
    ASSERT_TRUE(mEngineStore->LoadScene(4, storedEngine));
    EXPECT_TRUE(storedEngine.mRecallFilter == engineFilter);

    mSurface->PostGetRecallFilter(4);
    DeliverAll();
    // Comparing the whole vector checks two things at once: the callback named scene 4, and it
    // came just once.
    EXPECT_EQ(std::vector<UWORD>{4}, mSurfaceParent.mFilters);
    EXPECT_TRUE(mSurface->GetReceivedRecallFilter() == surfaceFilter);
    EXPECT_EQ(tData::STATE_IDLE, mSurface->GetState());
    mEngine->PostGetRecallFilter(4);
    DeliverAll();
    EXPECT_EQ(std::vector<UWORD>{4}, mEngineParent.mFilters);

    // CURRENT_SETTINGS is taken as a target for a whole scene but not for a recall filter on its
    // own.
    EXPECT_FALSE(mEngine->SetStageBoxRecallFilter(sSceneNumber::CURRENT_SETTINGS, engineFilter));
    EXPECT_FALSE(mSurface->SetSurfaceRecallFilter(500, surfaceFilter));
}

TEST_F(cSceneDataClientsTest, SceneUpdatesCarryTheListAndTheFilters)
{
    // This test is about the surface client, but MakeClients asserts that both managers are found,
    // so the engine's side needs one as well.
    Make<cSilentManager>(cStageBoxSceneManagerIntermediateData::kManagerName);
    cSilentManager& surfaceManager = Make<cSilentManager>(cSurfaceSceneManagerIntermediateData::kManagerName);
    MakeClients();
    const cSurfaceSceneSafesOrRecallFilter filter = SurfaceFilter({2});
    ASSERT_TRUE(mSurface->UpdateScenes({1, 2, 3}, &filter));
    DeliverAll();
    std::vector<QByteArray> sent = surfaceManager.DataOf(cSceneManager::M_APPLY_SCENE_UPDATE);
    ASSERT_EQ(1u, sent.size());
    // The list is a count and three scene numbers, four words of 2 bytes, so 8 bytes; the filter's
    // 274 follow, which makes 282.
    EXPECT_EQ(282, sent[0].size());
    EXPECT_EQ(Word(3) + Word(1) + Word(2) + Word(3), sent[0].left(8));
    // The filter starts at byte 8, so the flag set at its position 2 is found at byte 10.
    EXPECT_EQ(char(1), sent[0][8 + 2]);
    EXPECT_EQ(tData::STATE_UPDATING_SCENES, mSurface->GetState());
    const std::string errors = CaptureErrors([&] { EXPECT_FALSE(mSurface->UpdateScenes({1, 2, 3}, nullptr)); });
    EXPECT_TRUE(Contains(errors, "Expected state STATE_IDLE, actual state STATE_UPDATING_SCENES")) << errors;

    // The silent manager never answers, so the test sends the reply in its name. This is what
    // frees the client for the update that follows.
    Deliver(kLocalConnection, surfaceManager.GetHandle(), mSurface->GetHandle(), M_REPLY_OK);
    EXPECT_EQ(1, mSurfaceParent.mUpdated);
    ASSERT_TRUE(mSurface->UpdateScenes({1, 2, 3}, nullptr));
    DeliverAll();
    sent = surfaceManager.DataOf(cSceneManager::M_APPLY_SCENE_UPDATE);
    ASSERT_EQ(2u, sent.size());
    // Without a filter the message ends after the list: 4 words, 8 bytes, and no empty filter in
    // its place.
    EXPECT_EQ(8, sent[1].size());
}

TEST_F(cSceneDataClientsTest, RequestsThatCannotBeAnsweredEndAsFailed)
{
    cSilentManager& engineManager = Make<cSilentManager>(cStageBoxSceneManagerIntermediateData::kManagerName);
    Make<cSilentManager>(cSurfaceSceneManagerIntermediateData::kManagerName);
    MakeClients();
    cStageBoxScene engine;
    MakeScene(engine, "Lost", Record("Desk", "d"));
    cSurfaceScene surface;
    MakeScene(surface, "Lost", Record("Desk", "d"));

    // A manager that never answers: each request fails once its time is up, and the client is free again.
    ASSERT_TRUE(mEngine->PostGetScene(3));
    ASSERT_TRUE(mSurface->SetSurfaceScene(3, surface));
    const std::string busy = CaptureErrors([&] {
        // One outstanding request blocks both kinds, a set as well as another get.
        EXPECT_FALSE(mEngine->SetStageBoxScene(3, engine));
        EXPECT_FALSE(mEngine->PostGetScene(4));
    });
    EXPECT_TRUE(Contains(busy, "Expected state STATE_IDLE, actual state STATE_GETTING_SCENE")) << busy;
    std::string timedOut;
    // Runs at most one tick more than the time-out. The surface's request was started with no tick
    // between it and the engine's, so it must have failed too by the time this loop stops.
    for (int i = 0; i <= tData::kRequestTimeOutTicks && mEngineParent.mGetFailed == 0; ++i)
    {
        timedOut += CaptureErrors([] { Tick(); });
    }
    EXPECT_EQ(1, mEngineParent.mGetFailed);
    EXPECT_EQ(1, mSurfaceParent.mSetFailed);
    EXPECT_TRUE(Contains(timedOut, "no answer in time")) << timedOut;
    EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState());
    EXPECT_EQ(tData::STATE_IDLE, mSurface->GetState());

    // A refusal of a set scene is a failure too.
    ASSERT_TRUE(mEngine->SetStageBoxScene(3, engine));
    // The upload has to be out of the client before the refusal is handed to it, so that the reply
    // meets a client that is waiting for one.
    DeliverAll();
    Deliver(kLocalConnection, engineManager.GetHandle(), mEngine->GetHandle(), M_REPLY_FAIL);
    EXPECT_EQ(1, mEngineParent.mSetFailed);
    EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState());
}

// Uploads sent with others: up to the window of them wait for their answers at once, each is
// answered in turn once its scene is on the disk, and the client is free after the last. One
// behind an upload sent alone, or past the window, is refused as before.
TEST_F(cSceneDataClientsTest, UploadsSentWithOthersWaitTogetherAndAreAnsweredInTurn)
{
    BuildReal();
    // One scene more than the window holds; the last is there to be refused.
    std::vector<cStageBoxScene> scenes(tData::kUploadWindow + 1);
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        // Each scene has its own name, first record and length (scene 2 has 3002 bytes in its
        // channel record), so uploads that got mixed up while waiting together would not match
        // what is stored.
        MakeScene(scenes[i], ("Ahead " + std::to_string(i)).c_str(),
                  Record("Desk", QByteArray::number(int(i))) + Record("Channel 1", QByteArray(3000 + int(i), 'c')));
    }
    ASSERT_TRUE(mEngine->SetStageBoxScene(20, scenes[0]));
    EXPECT_FALSE(mEngine->MayUploadAnother()) << "an upload sent alone opens no window";
    // The flag on the second upload does not help: the one already under way must have been sent
    // with it too.
    const std::string alone = CaptureErrors([&] { EXPECT_FALSE(mEngine->SetStageBoxScene(21, scenes[1], true)); });
    EXPECT_TRUE(Contains(alone, "Expected state STATE_IDLE, actual state STATE_SETTING_SCENE_AND_DATA")) << alone;
    DeliverAllOnceWritten();
    ASSERT_EQ(1, mEngineParent.mSet);
    // Without this the upload sent alone would be counted among those of the window.
    mEngineParent = cRecordingParent();

    ASSERT_TRUE(mEngine->SetStageBoxScene(20, scenes[0], true)) << "the first goes as any upload";
    // Starts at 1 because the first upload is already waiting and takes one place of the window.
    for (UWORD i = 1; i < tData::kUploadWindow; ++i)
    {
        ASSERT_TRUE(mEngine->MayUploadAnother()) << i;
        ASSERT_TRUE(mEngine->SetStageBoxScene(UWORD(20 + i), scenes[i], true)) << i;
    }
    EXPECT_FALSE(mEngine->MayUploadAnother()) << "the window is full";
    const std::string full = CaptureErrors(
        [&] { EXPECT_FALSE(mEngine->SetStageBoxScene(UWORD(20 + tData::kUploadWindow), scenes.back(), true)); });
    EXPECT_FALSE(full.empty());
    DeliverAllOnceWritten();
    // There is one callback for each upload, not one for the whole group.
    EXPECT_EQ(int(tData::kUploadWindow), mEngineParent.mSet);
    EXPECT_EQ(0, mEngineParent.mSetFailed);
    EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState());
    for (UWORD i = 0; i < tData::kUploadWindow; ++i)
    {
        cStageBoxScene stored;
        ASSERT_TRUE(mEngineStore->LoadScene(UWORD(20 + i), stored)) << i;
        EXPECT_EQ(scenes[i].mHeader.mName, stored.mHeader.mName);
        EXPECT_EQ(DataBytes(scenes[i].mSceneData), DataBytes(stored.mSceneData)) << i;
        EXPECT_EQ(scenes[i].mHeader.mName, mEngine->GetSceneName(UWORD(20 + i)));
    }
}

// A refusal among uploads that wait together is told once and no later answer counts as set; the
// client is free only when every one is answered. A manager gone silent fails them all at once.
TEST_F(cSceneDataClientsTest, ARefusalAmongUploadsAheadIsToldOnceAndTheRestAreAwaited)
{
    cSilentManager& engineManager = Make<cSilentManager>(cStageBoxSceneManagerIntermediateData::kManagerName);
    Make<cSilentManager>(cSurfaceSceneManagerIntermediateData::kManagerName);
    MakeClients();
    cStageBoxScene engine;
    MakeScene(engine, "Ahead", Record("Desk", "d"));
    // The reply says nothing about which scene it is for, so answers count in the order the
    // uploads were sent: the first is for scene 0, the next for scene 1.
    const auto answer = [&](UWORD method) {
        Deliver(kLocalConnection, engineManager.GetHandle(), mEngine->GetHandle(), method);
    };
    // Three uploads have to fit into kUploadWindow, or the last would be refused here.
    for (UWORD scene = 0; scene < 3; ++scene)
    {
        ASSERT_TRUE(mEngine->SetStageBoxScene(scene, engine, true)) << scene;
    }
    DeliverAll();
    // All three have started before any answer is given, which shows that they don't wait for each
    // other.
    EXPECT_EQ(3u, engineManager.DataOf(cSceneManager::M_SCENE_UPLOAD_START).size());
    answer(M_REPLY_OK);
    const std::string refused = CaptureErrors([&] { answer(M_REPLY_FAIL); });
    EXPECT_TRUE(Contains(refused, "Failed to set scene data")) << refused;
    EXPECT_EQ(1, mEngineParent.mSet);
    EXPECT_EQ(1, mEngineParent.mSetFailed);
    EXPECT_FALSE(mEngine->MayUploadAnother()) << "nothing more goes after a refusal";
    EXPECT_EQ(tData::STATE_SETTING_SCENE_AND_DATA, mEngine->GetState()) << "one answer is still to come";
    answer(M_REPLY_OK);
    EXPECT_EQ(1, mEngineParent.mSet) << "an answer after the refusal sets nothing";
    EXPECT_EQ(1, mEngineParent.mSetFailed);
    EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState());

    mEngineParent = cRecordingParent();
    ASSERT_TRUE(mEngine->SetStageBoxScene(0, engine, true));
    ASSERT_TRUE(mEngine->SetStageBoxScene(1, engine, true));
    const std::string timedOut = CaptureErrors([] {
        // Always runs past the time-out and does not stop at the first failure, so a second
        // failure reported for the other waiting upload would be counted.
        for (int i = 0; i <= tData::kRequestTimeOutTicks; ++i)
        {
            Tick();
        }
    });
    EXPECT_TRUE(Contains(timedOut, "no answer in time")) << timedOut;
    EXPECT_EQ(1, mEngineParent.mSetFailed);
    EXPECT_EQ(0, mEngineParent.mSet);
    EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState()) << "the client is free for the next request";
}

TEST_F(cSceneDataClientsTest, AClientWithoutItsManagerTakesNoRequest)
{
    gSystemBuilder->SetRetryTimeLimit(20);
    // Built by hand because MakeClients asserts that the managers are found, and here there are
    // none.
    mEngine = &Make<cStageBoxSceneManagerIntermediateData>(&mEngineParent, "Engine Client", "");
    mSurface = &Make<cSurfaceSceneManagerIntermediateData>(&mSurfaceParent, "Surface Client", "");
    DeliverAll();
    cStageBoxScene engine;
    cSurfaceScene surface;
    const std::string errors = CaptureErrors([&] {
        EXPECT_FALSE(mEngine->PostGetScene(0));
        EXPECT_FALSE(mSurface->PostGetScene(0));
        EXPECT_FALSE(mEngine->SetStageBoxScene(0, engine));
        EXPECT_FALSE(mSurface->SetSurfaceScene(0, surface));
    });
    EXPECT_TRUE(Contains(errors, "StageBox Scene Manager has not been found")) << errors;
    EXPECT_TRUE(Contains(errors, "Surface Scene Manager has not been found")) << errors;
    // A refused request must leave the state as it was, or the client would wait for an answer
    // that can't come.
    EXPECT_EQ(tData::STATE_IDLE, mEngine->GetState());
    EXPECT_EQ(tData::STATE_IDLE, mSurface->GetState());
}

TEST_F(cSceneDataClientsTest, ACrossFadeTimeIsSentOnceItsControlIsLeftAlone)
{
    cSilentManager& manager = Make<cSilentManager>(cStageBoxSceneManagerIntermediateData::kManagerName);
    Make<cSilentManager>(cSurfaceSceneManagerIntermediateData::kManagerName);
    MakeClients();
    // The message sent later must carry this number, which the client gets by asking its parent.
    mEngineParent.mCurrent = 6;
    const auto crossFade = [&](UWORD time) {
        Deliver(kLocalConnection, kNoHandle, mEngine->GetHandle(), tData::CURRENT_CROSS_FADE_TIME, Word(time));
    };
    // A control swept through many values, one on each tick.
    for (UWORD time = 1; time <= 30; ++time)
    {
        crossFade(time);
        // With 20 ms to a tick, as the bounds below reckon it, the sweep takes 600 ms. That is
        // longer than the 400 ms allowed after the last movement, so a wait that did not start
        // again with each change would have sent something by now.
        Tick();
    }
    EXPECT_TRUE(manager.DataOf(cSceneManager::M_SET_SCENE_CROSS_FADE_TIME).empty()) << "nothing while it moves";
    int ticks = 0;
    // The limit of 50 ticks, 1000 ms, ends the loop if nothing is ever sent; the upper bound below
    // then fails.
    while (manager.DataOf(cSceneManager::M_SET_SCENE_CROSS_FADE_TIME).empty() && ticks < 50)
    {
        Tick();
        ++ticks;
    }
    // Sent between about 220 and 400 ms after the last movement.
    EXPECT_GE(ticks * 20, 220);
    EXPECT_LE(ticks * 20, 400);
    // One message with the last value, 30, for scene 6; the 29 values before it are dropped.
    EXPECT_EQ(std::vector<QByteArray>{Word(6) + Word(30)}, manager.DataOf(cSceneManager::M_SET_SCENE_CROSS_FADE_TIME));

    // A change while the client is busy waits for it to be idle again; a scene of 500 or more queues nothing.
    ASSERT_TRUE(mEngine->PostGetScene(1));
    // The scene is taken when the change arrives, not when it is sent: this one belongs to scene 6
    // although the parent names 500 right after. The 77 must neither be sent nor replace the 99.
    crossFade(99);
    mEngineParent.mCurrent = 500;
    crossFade(77);
    // 600 ms is well past the usual wait, so it is the busy client that holds the change back. The
    // count has to stay below the request time-out, or the get would fail by itself and let the
    // change go.
    for (int i = 0; i < 30; ++i)
    {
        Tick();
    }
    EXPECT_EQ(1u, manager.DataOf(cSceneManager::M_SET_SCENE_CROSS_FADE_TIME).size());
    // Refusing the get is enough to make the client idle; the waiting change does not depend on
    // the get having succeeded.
    Deliver(kLocalConnection, manager.GetHandle(), mEngine->GetHandle(), M_REPLY_FAIL);
    // The 11 ticks are 220 ms, so the change must go without a full new wait of up to 400 ms.
    TickUntil([&] { return manager.DataOf(cSceneManager::M_SET_SCENE_CROSS_FADE_TIME).size() > 1; }, 11);
    const std::vector<QByteArray> sent = manager.DataOf(cSceneManager::M_SET_SCENE_CROSS_FADE_TIME);
    ASSERT_EQ(2u, sent.size()) << "sent at the first check after the client is idle";
    EXPECT_EQ(Word(6) + Word(99), sent[1]);
    EXPECT_TRUE(mEngine->GetPendingCrossfadeTimes().empty());
}
} // namespace
