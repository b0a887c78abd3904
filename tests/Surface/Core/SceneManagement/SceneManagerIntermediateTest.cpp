// The scene manager intermediate's two-half operations: a recall reported
// once both halves are done, with the engine half's scene name; the order in
// which each operation reaches the two halves; undo suppressing one report;
// store completion; the refusals by permission, role range and lock; busy;
// its non-volatile block; and the refusal of malformed messages.
#include "tests/Surface/Core/SceneManagement/SceneManagerIntermediateFixture.h"

#include "Common/Surface/SceneManagement/SurfaceScene.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace nSceneIntermediateTest;

namespace
{
// Drives the intermediate on two kinds of halves. Recall, store and import tests use real scene
// managers from Build, which read and write scenes on disk. Order, refusal and busy tests use two
// probes that write into one shared log, so a single comparison shows both what was sent and in
// which order. What the intermediate reports reaches a watcher: Informed empties it and keeps the
// messages, and Payloads reads only what the last Informed kept, so Informed has to run first.
// Scenes go into the stores before Build, which waits until their headers are copied.
constexpr UWORD kRecall = cSceneManager::RECALL_SCENE;

class SceneManagerIntermediateTest : public cSceneIntermediateFixture
{
};

// A recall report is the scene word followed by the name zero-padded to 23 bytes: "Four" gets 19
// zeros. The padding only works for names of at most 23 bytes.
QByteArray RecalledPayload(UWORD scene, const QByteArray& name)
{
    return Word(scene) + name + QByteArray(23 - name.size(), '\0');
}

TEST_F(SceneManagerIntermediateTest, ARecallGoesToTheSurfaceHalfAndIsReportedOnceBothHalvesAreDone)
{
    StoreEngineScene(4, "Four");
    StoreSurfaceScene(4);
    Build();
    RecallUntilIdle(4);
    // Called for its effect: it fills the list that Payloads reads next. The surface half's scene
    // is named "Surface", so "Four" in the payload can only come from the engine half.
    const std::vector<UWORD> informed = Informed();
    EXPECT_EQ(std::vector<QByteArray>{RecalledPayload(4, "Four")}, Payloads(cSMI::SCENE_RECALLED));
    ASSERT_FALSE(mSurfaceDesk->mSet.empty()) << "the surface half recalled its objects";
    ASSERT_FALSE(mDesk->mSet.empty()) << "the engine half followed over the recall link";
    EXPECT_EQ(QByteArray("stored"), mDesk->mSet.back().mData);
}

// One half is held back (its object does not answer the undo capture), so the other completes first.
struct sOrderCase
{
    const char* mName;
    // True silences the surface half's object, so the engine half finishes first; false does the
    // reverse.
    bool mHoldSurface;
};

TEST_F(SceneManagerIntermediateTest, AHalfThatCompletesFirstReportsNothingAndTheLaterOneReports)
{
    const sOrderCase cases[] = {{"engine first", true}, {"surface first", false}};
    for (const sOrderCase& order : cases)
    {
        SCOPED_TRACE(order.mName);
        // GoogleTest has already run SetUp once and will run TearDown after the body, so each row
        // first takes down the current fixture and then builds a new one, which keeps the pairs
        // balanced.
        TearDown();
        SetUp();
        StoreEngineScene(4, "Four");
        StoreSurfaceScene(4);
        Build();
        (order.mHoldSurface ? mSurfaceDesk : mDesk)->mAnswer = cStatusObject::SILENT;
        // RecallUntilIdle would not do here: it ticks and waits for both halves, while one of them
        // is being held.
        mIntermediate->Recall(4);
        DeliverAll();
        if (order.mHoldSurface)
        {
            DeliverUntilRecalled(*mEngine, *mDesk);
        }
        else
        {
            DeliverUntilRecalled(*mSurface, *mSurfaceDesk);
        }
        Informed();
        EXPECT_TRUE(Payloads(cSMI::SCENE_RECALLED).empty()) << "one half is still pending";
        // The held half now reports its completion as its manager does.
        cSceneManagerIntermediateData& late =
            order.mHoldSurface ? static_cast<cSceneManagerIntermediateData&>(mIntermediate->SurfaceData())
                               : mIntermediate->EngineData();
        // The two managers have different types, so one arm is cast to the common base to give the
        // conditional a single type; the reference then binds to the manager itself.
        const cNetObject& manager = order.mHoldSurface ? static_cast<cNetObject&>(*mSurface) : *mEngine;
        Deliver(kLocalConnection, manager.GetHandle(), late.GetHandle(), cSceneManagerIntermediateData::RECALL_COMPLETE,
                Word(4));
        Informed();
        EXPECT_EQ(std::vector<QByteArray>{RecalledPayload(4, "Four")}, Payloads(cSMI::SCENE_RECALLED));
    }
}

TEST_F(SceneManagerIntermediateTest, AnUndoIsReportedAndSuppressesExactlyOneRecallReport)
{
    // Scene 4 gives the undo something to undo, scene 5 is the recall whose report is swallowed,
    // and scene 6 shows that reports are back. RecallUntilIdle still insists that both halves
    // really recalled scene 5, so only its report is missing.
    StoreBoth({4, 5, 6});
    Build();
    RecallUntilIdle(4);
    Informed();
    ASSERT_EQ(1u, Payloads(cSMI::SCENE_RECALLED).size());
    Send(cSMI::M_UNDO);
    Informed();
    EXPECT_EQ(1u, Payloads(cSMI::RECALL_UNDONE).size());
    // The engine announces no completion of its undo, so the report swallowed is the next one.
    RecallUntilIdle(5);
    Informed();
    EXPECT_TRUE(Payloads(cSMI::SCENE_RECALLED).empty());
    RecallUntilIdle(6);
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{RecalledPayload(6, "Stored")}, Payloads(cSMI::SCENE_RECALLED));
}

TEST_F(SceneManagerIntermediateTest, AStoreAllIsReportedOnceBothHalvesHaveStored)
{
    Build();
    Send(cSMI::M_STORE_ALL, Word(6));
    // Waits for the headers, both managers and both clients together, because the halves finish
    // their stores at different times and a weaker condition could stop between them. The single
    // payload below then shows that two stores make one report.
    DeliverUntil([&] {
        return mIntermediate->EngineData().GetSceneExistsWithData(6) &&
               mIntermediate->SurfaceData().GetSceneExistsWithData(6) && mEngine->IsIdle() && mSurface->IsIdle() &&
               mIntermediate->EngineData().GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
               mIntermediate->SurfaceData().GetState() == cSceneManagerIntermediateData::STATE_IDLE;
    });
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{Word(6)}, Payloads(cSMI::SCENE_STORED));
    EXPECT_TRUE(mIntermediate->EngineData().GetSceneExistsWithData(6));
    EXPECT_TRUE(mIntermediate->SurfaceData().GetSceneExistsWithData(6));
    EXPECT_TRUE(mSurfaceStore->Exists(6));
}

struct sHalvesCase
{
    const char* mName;
    std::function<void(cSMI&)> mOperation;
    // One entry per message noted by a probe: the half's tag, the method number and, if there are
    // at least two bytes of data, the first word. "E 258 6" is method 258 for scene 6 at the
    // engine half; "E 273" came without data.
    std::vector<std::string> mLog;
    std::vector<UWORD> mInformed;
};

TEST_F(SceneManagerIntermediateTest, EachOperationReachesTheHalvesInItsOrder)
{
    const std::string recall = std::to_string(kRecall);
    const std::string current = std::to_string(sSceneNumber::CURRENT_SETTINGS);
    // The plain recall is logged only for "S" because probes have no recall link to carry it on to
    // the engine half, whereas the current settings are sent to each half directly. Neither
    // reports a recall, since the probes never announce completion. Store is reported because both
    // probes reply OK; copy and paste are reported although the probes only note them. Scene 7 has
    // no data on either probe, so its recall sends nothing.
    const sHalvesCase cases[] = {
        {"store", [](cSMI& i) { i.SceneStoreAll(6); }, {"E 258 6", "S 258 6"}, {cSMI::SCENE_STORED}},
        {"copy", [](cSMI& i) { i.Copy(6); }, {"E 264 6", "S 264 6"}, {cSMI::SCENE_COPIED}},
        {"paste", [](cSMI& i) { i.Paste(6); }, {"E 265 6", "S 265 6"}, {cSMI::SCENE_PASTED}},
        {"delete", [](cSMI& i) { i.DeleteScene(6); }, {"E 259 6", "S 259 6"}, {}},
        {"undo", [](cSMI& i) { i.UndoRecall(); }, {"E 273", "S 273"}, {cSMI::RECALL_UNDONE}},
        {"recall", [](cSMI& i) { i.Recall(6); }, {"S " + recall + " 6"}, {}},
        {"recall of a scene with no data", [](cSMI& i) { i.Recall(7); }, {}, {}},
        {"current settings", [](cSMI& i) { i.RecallCurrentSettings(); },
         {"S " + recall + " " + current, "E " + recall + " " + current}, {}},
    };
    for (const sHalvesCase& operation : cases)
    {
        SCOPED_TRACE(operation.mName);
        TearDown();
        SetUp();
        // Also clears the log once the headers are fetched, so that only the operation's own
        // messages are compared.
        BuildWithProbes({6});
        operation.mOperation(*mIntermediate);
        DeliverAll();
        EXPECT_EQ(operation.mLog, mLog);
        EXPECT_EQ(operation.mInformed, Informed());
    }
}
} // namespace

namespace
{
// Refusals by permission, role range, lock and malformed input: nothing reaches either half.
struct sRefusalCase
{
    const char* mName;
    std::function<void(cSceneIntermediateFixture&)> mSetUp;
    UWORD mMethod;
    QByteArray mData;
    // What the halves may still receive: empty for a refusal, filled for the one row that is
    // allowed through.
    std::vector<std::string> mLog;
    int mPermissionBlocked;
    int mControlBlocked;
    // Text expected in the error output, or null where the row checks none.
    const char* mTrace;
};

TEST_F(SceneManagerIntermediateTest, RefusedOperationsSendNothingAndSayWhy)
{
    const auto range = [](cSceneIntermediateFixture& f) { f.mEnvironment.SetRange(0, 9); };
    const auto noStore = [](cSceneIntermediateFixture& f) { f.mEnvironment.mRefused = {nPermissions::SCENE_STORE}; };
    const auto noRecall = [](cSceneIntermediateFixture& f) { f.mEnvironment.mRefused = {nPermissions::SCENE_RECALL}; };
    const auto none = [](cSceneIntermediateFixture&) {};
    const std::string current = std::to_string(sSceneNumber::CURRENT_SETTINGS);
    // The notice depends on the operation. Outside the role's range, a store or Go counts as a
    // blocked control, but a paste or delete counts as a blocked permission. A store without
    // permission and all operations on a locked scene count neither. With the range 0 to 9, scene
    // 20 is outside; with 2 to 9, Go is refused because its index stands at 0. Bytes({6}) is one
    // byte where a scene number takes two.
    const sRefusalCase cases[] = {
        {"store outside the role", range, cSMI::M_STORE_ALL, Word(20), {}, 0, 1, nullptr},
        {"store of the current settings is not range-checked", range, cSMI::M_STORE_ALL,
         Word(sSceneNumber::CURRENT_SETTINGS), {"E 258 " + current, "S 258 " + current}, 0, 0, nullptr},
        {"store without permission is silent", noStore, cSMI::M_STORE_ALL, Word(6), {}, 0, 0, nullptr},
        {"store into a scene locked on the engine", none, cSMI::M_STORE_ALL, Word(8), {}, 0, 0, nullptr},
        {"paste into a scene locked on the engine", none, cSMI::M_PASTE, Word(8), {}, 0, 0, nullptr},
        {"delete of a scene locked on the engine", none, cSMI::M_DELETE, Word(8), {}, 0, 0, nullptr},
        {"paste without permission", noStore, cSMI::M_PASTE, Word(6), {}, 1, 0, nullptr},
        {"delete without permission", noStore, cSMI::M_DELETE, Word(6), {}, 1, 0, nullptr},
        {"paste outside the role", range, cSMI::M_PASTE, Word(20), {}, 1, 0, nullptr},
        {"delete outside the role", range, cSMI::M_DELETE, Word(20), {}, 1, 0, nullptr},
        {"undo without permission", noRecall, cSMI::M_UNDO, QByteArray(), {}, 1, 0, nullptr},
        {"touch-screen Go without permission", noRecall, cSMI::M_GO, QByteArray(), {}, 1, 0, nullptr},
        {"touch-screen Go outside the role",
         [](cSceneIntermediateFixture& f) { f.mEnvironment.SetRange(2, 9); }, cSMI::M_GO, QByteArray(), {}, 0, 1,
         nullptr},
        {"a short copy", none, cSMI::M_COPY, Bytes({6}), {}, 0, 0, "Short message 0x101"},
        {"a copy of scene 500", none, cSMI::M_COPY, Word(500), {}, 0, 0, "Received invalid scene number 500"},
        {"a store of the undo scene", none, cSMI::M_STORE_ALL, Word(sSceneNumber::UNDO_SCENE), {}, 0, 0,
         "Received invalid scene number 65533"},
        {"an index beyond the scenes", none, cSMI::M_SET_GO_INDEX, Word(600), {}, 0, 0,
         "Received invalid scene index 600"},
        {"a key without its byte", none, cSMI::P(cSMI::GO_KEY), QByteArray(), {}, 0, 0, "Short message 0x1012"},
    };
    for (const sRefusalCase& refusal : cases)
    {
        SCOPED_TRACE(refusal.mName);
        TearDown();
        SetUp();
        // Scene 8 has data on both halves but is locked on the engine half alone, so that one lock
        // must stop both.
        BuildWithProbes({6, 8}, {8});
        // The intermediate holds a pointer to mEnvironment, so a change made after it was built
        // still takes effect.
        refusal.mSetUp(*this);
        const std::string errors = CaptureErrors([&] { Send(refusal.mMethod, refusal.mData); });
        EXPECT_EQ(refusal.mLog, mLog);
        EXPECT_EQ(refusal.mPermissionBlocked, mEnvironment.mPermissionBlocked);
        EXPECT_EQ(refusal.mControlBlocked, mEnvironment.mControlBlocked);
        if (refusal.mTrace != nullptr)
        {
            EXPECT_TRUE(Contains(errors, refusal.mTrace)) << errors;
        }
        // No refused message, including the index 600 and the Go rows, may move the Go position.
        EXPECT_EQ(0, mIntermediate->GetGoSceneIndex());
    }
}

TEST_F(SceneManagerIntermediateTest, EitherHalfAddingObjectsMakesItBusyUntilBothAreDone)
{
    BuildWithProbes({6});
    cSceneManagerIntermediateData* halves[] = {&mIntermediate->EngineData(), &mIntermediate->SurfaceData()};
    cHalfProbe* probes[] = {mEngineProbe, mSurfaceProbe};
    const auto count = [&](int half, ULONG value) {
        // The count travels as 32 bits, high word first: 3 is sent as Word(0) and then Word(3).
        QByteArray bytes = Word(UWORD(value >> 16)) + Word(UWORD(value));
        Deliver(kLocalConnection, probes[half]->GetHandle(), halves[half]->GetHandle(),
                cSceneManagerIntermediateData::ACTION_QUEUE_LENGTH, bytes);
    };
    count(0, 3);
    EXPECT_TRUE(mIntermediate->IsBusy());
    count(1, 1);
    count(0, 0);
    EXPECT_TRUE(mIntermediate->IsBusy()) << "the surface half still adds";
    Key(cSMI::NEXT_KEY);
    EXPECT_EQ(0, mIntermediate->GetGoSceneIndex()) << "the keys wait while busy";
    count(1, 0);
    EXPECT_FALSE(mIntermediate->IsBusy());
    // Both counts are now zero. Scene 6 is the only one with data, so the key moves from 0
    // straight to 6.
    Key(cSMI::NEXT_KEY);
    EXPECT_EQ(6, mIntermediate->GetGoSceneIndex());
}

} // namespace

// An imported scene: both halves sent under the target number, or nothing when the target is locked on
// either half, outside the role's range or the user may not store.
TEST_F(SceneManagerIntermediateTest, AnImportedSceneReachesBothHalvesUnlessLockedOrNotAllowed)
{
    // Locked on the engine half only; the surface store has no scene 8.
    StoreEngineScene(8, "Locked", true);
    Build();
    const auto import = [this](UWORD target) {
        cStageBoxScene engine;
        engine.mHeader.mName = "Imported";
        engine.mHeader.mHasData = true;
        const QByteArray records = Record("Desk", "imported");
        engine.mSceneData.SetLength(ULONG(records.size()));
        std::memcpy(engine.mSceneData.GetData(), records.constData(), size_t(records.size()));
        // The surface scene carries just a header, without any records.
        cSurfaceScene surface;
        surface.mHeader.mName = "Imported";
        surface.mHeader.mHasData = true;
        const bool sent = mIntermediate->ImportScene(target, engine, surface);
        // Settling before returning lets the assertions read headers that already include the
        // import.
        Settle();
        return sent;
    };
    ASSERT_TRUE(import(7));
    EXPECT_EQ(mIntermediate->EngineData().GetSceneName(7), QByteArray("Imported"));
    EXPECT_TRUE(mIntermediate->EngineData().GetSceneExistsWithData(7));
    EXPECT_TRUE(mSurfaceStore->Exists(7));

    struct sCase
    {
        const char* mWhat;
        std::function<void(cSceneIntermediateFixture&)> mSetUp;
        UWORD mTarget;
        int mPermissionBlocked;
    };
    // Only the range and permission rows raise the permission notice; a locked target and the
    // number 500 are refused without one.
    const sCase cases[] = {
        {"locked on the engine half", [](cSceneIntermediateFixture&) {}, 8, 0},
        {"outside the role's range", [](cSceneIntermediateFixture& f) { f.mEnvironment.SetRange(0, 5); }, 9, 1},
        {"without the store permission",
         [](cSceneIntermediateFixture& f) { f.mEnvironment.mRefused.insert(nPermissions::SCENE_STORE); }, 9, 1},
        {"not a scene", [](cSceneIntermediateFixture&) {}, 500, 0},
    };
    for (const sCase& c : cases)
    {
        // These rows share one built intermediate, so the environment is reset by assignment: its
        // address, which the intermediate holds, stays the same while the counters and refusals
        // start afresh.
        mEnvironment = cFakeSurface();
        c.mSetUp(*this);
        EXPECT_FALSE(import(c.mTarget)) << c.mWhat;
        EXPECT_EQ(mEnvironment.mPermissionBlocked, c.mPermissionBlocked) << c.mWhat;
    }
    EXPECT_EQ(mIntermediate->EngineData().GetSceneName(8), QByteArray("Locked"));
    // Scene 9 was the target of two refused imports, so neither half may have it.
    EXPECT_FALSE(mIntermediate->EngineData().GetSceneExistsWithData(9));
    EXPECT_FALSE(mSurfaceStore->Exists(9));
}
