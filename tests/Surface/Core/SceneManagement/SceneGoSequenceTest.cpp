// The go sequence as one state table: from a starting state (scenes with data,
// role range, preferences, indexes, cue list), the keys and replies of one row
// and the indexes, notices and informs they must leave, over the edge list of
// the go sequence. The halves are probes that answer headers and stores.
#include "tests/Surface/Core/SceneManagement/SceneManagerIntermediateFixture.h"

#include <gtest/gtest.h>

using namespace nSceneIntermediateTest;

namespace
{
typedef cSceneManagerIntermediateEnvironment cEnv;
// Prefix of the log line expected for a recall; a row appends the scene number, so kRecall + "3"
// stands for a recall of scene 3. The number comes from the enum, so these expectations follow it
// if it changes, while 258 and 273 are written out in the rows.
const std::string kRecall = "S " + std::to_string(cSceneManager::RECALL_SCENE) + " ";

// One message to the intermediate: the method number and the raw payload, handed unchanged to
// Send. It stays an aggregate so that a row can also write a step in place, as the touch screen Go
// does with an empty payload.
struct sStep
{
    UWORD mMethod;
    QByteArray mData;
};

// Rows fill this by position, so the order of the fields is part of the table. Neighbours of the
// same type, such as mFirst and mLast, mCurrent and mGo or the two counters at the end, can be
// swapped without a compile error.
struct sGoCase
{
    const char* mName;
    std::set<UWORD> mWithData;
    // Role range given to SetRange before the build. The first scene belongs to it: with 3 to 6
    // and data in 4, 5 and 6, New wraps round and lands on 3.
    UWORD mFirst, mLast;
    // In force before the object is built, unlike auto increment and auto update, which the rows
    // switch on with a message in mBefore.
    std::set<int> mPreferences;   // 7 store confirmation, 8 recall confirmation, 14 surface controls off
    // Applied only after mBefore has run, so the setup of a row is not subject to the refusals it
    // tests.
    std::set<int> mRefused;       // permissions
    // Their notices, log lines and control blocks are dropped, but the state they leave is kept.
    // The auto update row relies on this: it stores scene 3 here so that the Go has a last scene
    // to store.
    std::vector<sStep> mBefore;   // not looked at
    std::vector<sStep> mSteps;
    // Scene numbers normally, but positions while the cue list is selected: with the list 7, 5, 9,
    // current 5 and go 9 become 1 and 2.
    UWORD mCurrent, mGo;          // indexes afterwards
    std::vector<UWORD> mInformed; // parameters informed by the steps, in order
    std::vector<std::string> mLog; // what the halves were asked
    // Counts keys stopped by the surface controls preference and also scenes outside the role
    // range; a refused permission counts in mPermissionBlocked instead.
    int mControlBlocked;
    int mPermissionBlocked;
};

// Builds a one byte payload of 1 or 0. It serves more than keys: false is a released key, a no to
// a confirmation or leaving the cue list, depending on the parameter.
sStep Press(UWORD parameter, bool on = true)
{
    return {cSMI::P(parameter), QByteArray(1, char(on))};
}
// Sets both indexes in one message, current first and go second. Rows also use it to put the go
// scene outside the role, as At(5, 3) does with a range starting at 5.
sStep At(UWORD current, UWORD go)
{
    return {cSMI::M_SET_INDEXES, Word(current) + Word(go)};
}
// The order of the entries gives the positions: with 7, 5 scene 7 is at position 0 and scene 5 at
// position 1.
sStep CueList(const std::vector<UWORD>& entries)
{
    return {cSMI::M_SET_CUE_LIST, cSceneIntermediateFixture::ListBytes(entries)};
}

class SceneGoSequenceTest : public cSceneIntermediateFixture
{
};

TEST_F(SceneGoSequenceTest, KeysConfirmationsAndIndexesFollowTheTable)
{
    using S = cSMI;
    // Index value for no position. Next and Previous both go from it to 0, and selecting an empty
    // cue list leaves both indexes at it.
    const UWORD none = 0xFFFF;
    // In the first row, Go on scene 3 makes 3 current, then moves the go index past the empty
    // scenes 4 to 6 to 7; each move gives one INDEXES, hence two before GO_PERFORMED. Without an
    // advance there is one. In the row with a confirmed Go, the second key press arrives while the
    // question is open and adds no second request. With auto update, the log shows the store of 3
    // before the recall of 7, although SCENE_STORED is informed last.
    const sGoCase cases[] = {
        {"Go recalls the go scene, makes it current and advances past scenes without data",
         {3, 7}, 0, 499, {}, {}, {At(0, 3), Press(S::PREFERENCE_AUTO_INCREMENT)}, {Press(S::GO_KEY)}, 3, 7,
         {S::INDEXES, S::INDEXES, S::GO_PERFORMED}, {kRecall + "3"}, 0, 0},
        {"Go without auto increment stays", {3, 7}, 0, 499, {}, {}, {At(0, 3)}, {Press(S::GO_KEY)}, 3, 3,
         {S::INDEXES, S::GO_PERFORMED}, {kRecall + "3"}, 0, 0},
        {"Go with its own advance setting advances", {3, 7}, 0, 499, {}, {}, {At(0, 3)},
         {Press(S::GO_KEY_ADVANCING)}, 3, 7, {S::INDEXES, S::INDEXES, S::GO_PERFORMED}, {kRecall + "3"}, 0, 0},
        {"a released Go key does nothing", {3}, 0, 499, {}, {}, {At(0, 3)}, {Press(S::GO_KEY, false)}, 0, 3, {},
         {}, 0, 0},
        {"Go without the recall permission", {3}, 0, 499, {}, {nPermissions::SCENE_RECALL}, {At(0, 3)},
         {Press(S::GO_KEY)}, 0, 3, {}, {}, 0, 1},
        {"Go with the surface controls off", {3}, 0, 499, {cEnv::SCENE_DISABLE_SURFACE_CONTROLS}, {},
         {At(0, 3)}, {Press(S::GO_KEY)}, 0, 3, {}, {}, 1, 0},
        {"Go to a scene outside the role", {3}, 5, 499, {}, {}, {At(5, 3)}, {Press(S::GO_KEY)}, 5, 3, {}, {}, 1,
         0},
        {"Go while a confirmation is open elsewhere", {3}, 0, 499, {}, {},
         {At(0, 3), Press(S::WAITING_FOR_CONFIRMATION)}, {Press(S::GO_KEY)}, 0, 3, {}, {}, 0, 0},
        {"Go with the reset key held undoes at once", {3}, 0, 499, {}, {}, {At(0, 3), Press(S::RESET_KEY)},
         {Press(S::GO_KEY)}, 0, 0, {S::RESET_KEY, S::INDEXES, S::RECALL_UNDONE}, {"E 273", "S 273"}, 0, 0},
        {"Go with the reset key held asks first when recalls are confirmed", {3}, 0, 499,
         {cEnv::SCENE_RECALL_CONFIRMATION}, {}, {At(0, 3), Press(S::RESET_KEY)},
         {Press(S::GO_KEY), Press(S::UNDO_CONFIRMATION_REPLY)}, 0, 0,
         {S::RESET_KEY, S::UNDO_CONFIRMATION_REQUEST, S::INDEXES, S::RECALL_UNDONE, S::CONFIRMATION_CLOSED},
         {"E 273", "S 273"}, 0, 0},
        {"Go asks for confirmation and a yes recalls", {3, 7}, 0, 499, {cEnv::SCENE_RECALL_CONFIRMATION}, {},
         {At(0, 3)}, {Press(S::GO_KEY_ADVANCING), Press(S::GO_KEY), Press(S::RECALL_CONFIRMATION_REPLY)}, 3, 7,
         {S::RECALL_CONFIRMATION_REQUEST, S::INDEXES, S::INDEXES, S::GO_PERFORMED, S::CONFIRMATION_CLOSED},
         {kRecall + "3"}, 0, 0},
        {"a no to the recall confirmation only closes it", {3}, 0, 499, {cEnv::SCENE_RECALL_CONFIRMATION}, {},
         {At(0, 3)}, {Press(S::GO_KEY), Press(S::RECALL_CONFIRMATION_REPLY, false)}, 0, 3,
         {S::RECALL_CONFIRMATION_REQUEST, S::CONFIRMATION_CLOSED}, {}, 0, 0},
        {"Go from the touch screen advances by the auto increment preference", {3, 7}, 0, 499, {}, {},
         {At(0, 3), Press(S::PREFERENCE_AUTO_INCREMENT)}, {{S::M_GO, QByteArray()}}, 3, 7,
         {S::INDEXES, S::INDEXES, S::GO_PERFORMED}, {kRecall + "3"}, 0, 0},
        {"Go to an empty scene moves without a recall", {}, 0, 499, {}, {}, {At(0, 3)}, {Press(S::GO_KEY)}, 3, 3,
         {S::INDEXES, S::GO_PERFORMED}, {}, 0, 0},
        {"Go with auto update stores the last recalled scene first", {3, 7}, 0, 499, {}, {},
         {At(3, 3), Press(S::STORE_ALL_KEY), At(3, 7), Press(S::PREFERENCE_AUTO_UPDATE)}, {Press(S::GO_KEY)}, 7, 7,
         {S::INDEXES, S::GO_PERFORMED, S::SCENE_STORED}, {"E 258 3", "S 258 3", kRecall + "7"}, 0, 0},
        {"Next at 499 does nothing", {499}, 0, 499, {}, {}, {At(0, 499)}, {Press(S::NEXT_KEY)}, 0, 499, {}, {},
         0, 0},
        {"Next from no position goes to 0 without a word", {5}, 0, 499, {}, {}, {At(0, none)},
         {Press(S::NEXT_KEY)}, 0, 0, {}, {}, 0, 0},
        {"Previous from no position goes to 0 without a word", {5}, 0, 499, {}, {}, {At(0, none)},
         {Press(S::PREVIOUS_KEY)}, 0, 0, {}, {}, 0, 0},
        {"Next skips scenes without data", {2, 9}, 0, 499, {}, {}, {At(0, 2)}, {Press(S::NEXT_KEY)}, 0, 9,
         {S::INDEXES}, {}, 0, 0},
        {"Next beyond the role's last scene is blocked", {2, 150}, 0, 99, {}, {}, {At(0, 2)},
         {Press(S::NEXT_KEY)}, 0, 2, {}, {}, 1, 0},
        {"Previous below the role's first scene is blocked", {2, 30}, 10, 99, {}, {}, {At(30, 30)},
         {Press(S::PREVIOUS_KEY)}, 30, 30, {}, {}, 1, 0},
        {"Previous skips scenes without data", {2, 30}, 0, 99, {}, {}, {At(30, 30)}, {Press(S::PREVIOUS_KEY)},
         30, 2, {S::INDEXES}, {}, 0, 0},
        {"Next with the surface controls off", {2, 9}, 0, 499, {cEnv::SCENE_DISABLE_SURFACE_CONTROLS}, {},
         {At(0, 2)}, {Press(S::NEXT_KEY)}, 0, 2, {}, {}, 1, 0},
        {"Next in the cue list walks the list", {5, 7}, 0, 499, {}, {}, {CueList({7, 5}), Press(S::CUE_LIST_SELECTED)},
         {Press(S::NEXT_KEY)}, 0, 1, {S::INDEXES}, {}, 0, 0},
        {"Store All stores the current scene", {}, 0, 499, {}, {}, {At(4, 4)}, {Press(S::STORE_ALL_KEY)}, 4, 4,
         {S::SCENE_STORED}, {"E 258 4", "S 258 4"}, 0, 0},
        {"Store All over a scene asks first when stores are confirmed", {4}, 0, 499,
         {cEnv::SCENE_STORE_CONFIRMATION}, {}, {At(4, 4)},
         {Press(S::STORE_ALL_KEY), {S::P(S::STORE_CONFIRMATION_REPLY), Bytes({1}) + Word(4)}}, 4, 4,
         {S::STORE_CONFIRMATION_REQUEST, S::CONFIRMATION_CLOSED, S::SCENE_STORED}, {"E 258 4", "S 258 4"}, 0, 0},
        {"Store All into an empty scene is not confirmed", {}, 0, 499, {cEnv::SCENE_STORE_CONFIRMATION}, {},
         {At(4, 4)}, {Press(S::STORE_ALL_KEY)}, 4, 4, {S::SCENE_STORED}, {"E 258 4", "S 258 4"}, 0, 0},
        {"Store All without the store permission", {}, 0, 499, {}, {nPermissions::SCENE_STORE}, {At(4, 4)},
         {Press(S::STORE_ALL_KEY)}, 4, 4, {}, {}, 0, 1},
        {"a store completion with the go scene outside the role is blocked", {}, 10, 99, {}, {}, {At(20, 5)},
         {Press(S::STORE_ALL_KEY)}, 20, 5, {S::SCENE_STORED}, {"E 258 20", "S 258 20"}, 1, 0},
        {"New stores into the next free scene and points there", {4, 5}, 0, 499, {}, {}, {At(4, 4)},
         {Press(S::NEW_KEY)}, 6, 6, {S::INDEXES, S::SCENE_STORED}, {"E 258 6", "S 258 6"}, 0, 0},
        {"New searches again from the role's first scene", {4, 5, 6}, 3, 6, {}, {}, {At(4, 4)},
         {Press(S::NEW_KEY)}, 3, 3, {S::INDEXES, S::SCENE_STORED}, {"E 258 3", "S 258 3"}, 0, 0},
        {"New with every scene of the role in use", {3, 4, 5}, 3, 5, {}, {}, {At(4, 4)}, {Press(S::NEW_KEY)}, 4,
         4, {S::SCENE_LIST_FULL}, {}, 0, 0},
        {"an Update key is told on", {}, 0, 499, {}, {}, {}, {Press(S::UPDATE_KEY_2)}, 0, 0, {S::UPDATE_KEY_2}, {}, 0,
         0},
        {"selecting the cue list keeps pointing at the current scene", {5, 7}, 0, 499, {}, {},
         {CueList({7, 5, 9}), At(5, 9)}, {Press(S::CUE_LIST_SELECTED)}, 1, 2,
         {S::INDEXES, S::INDEXES}, {}, 0, 0},
        {"selecting an empty cue list leaves no position", {5}, 0, 499, {}, {}, {At(5, 5)},
         {Press(S::CUE_LIST_SELECTED)}, none, none, {S::INDEXES}, {}, 0, 0},
        {"leaving the cue list turns its positions into scene numbers", {5}, 0, 499, {}, {},
         {CueList({7, 5}), Press(S::CUE_LIST_SELECTED), At(1, 0)}, {Press(S::CUE_LIST_SELECTED, false)}, 5, 7,
         {S::INDEXES}, {}, 0, 0},
    };
    for (const sGoCase& row : cases)
    {
        // All rows share the same checks, so only this name tells which row a failure belongs to.
        SCOPED_TRACE(row.mName);
        // The test framework has already called SetUp once before the body, so each row first
        // takes down what is there and builds anew. The framework's own TearDown then matches the
        // SetUp of the last row.
        TearDown();
        SetUp();
        mEnvironment.SetRange(row.mFirst, row.mLast);
        mEnvironment.mPreferences = row.mPreferences;
        BuildWithProbes(row.mWithData);
        for (const sStep& step : row.mBefore)
        {
            Send(step.mMethod, step.mData);
        }
        // The result is dropped on purpose: the call takes away the notices of the setup, so that
        // the next call returns only those of the checked steps.
        Informed();
        // Without this the auto update row would find the store of scene 3 twice, once from its
        // setup.
        mLog.clear();
        mEnvironment.mControlBlocked = 0;
        mEnvironment.mRefused = row.mRefused;
        for (const sStep& step : row.mSteps)
        {
            Send(step.mMethod, step.mData);
        }
        // Compares the whole sequence, so a missing, additional or reordered notice fails. A
        // failed check does not end the loop, and the remaining checks and rows still run.
        EXPECT_EQ(row.mInformed, Informed());
        EXPECT_EQ(row.mLog, mLog);
        EXPECT_EQ(row.mCurrent, mIntermediate->GetCurrentSceneIndex());
        EXPECT_EQ(row.mGo, mIntermediate->GetGoSceneIndex());
        EXPECT_EQ(row.mControlBlocked, mEnvironment.mControlBlocked);
        EXPECT_EQ(row.mPermissionBlocked, mEnvironment.mPermissionBlocked);
    }
}

TEST_F(SceneGoSequenceTest, TheIndexMessageCarriesBothIndexesAndTheirScenesAndANewSubscriberGetsIt)
{
    BuildWithProbes({5, 7});
    Send(cSMI::M_SET_CUE_LIST, ListBytes({7, 5}));
    Send(cSMI::P(cSMI::CUE_LIST_SELECTED), Bytes({1}));
    Send(cSMI::M_SET_GO_INDEX, Word(1));
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{}, Payloads(cSMI::SCENE_RECALLED));
    // Created after the last change. Nothing is sent between subscribing and taking the messages,
    // so what it receives comes from the subscription itself.
    cRecordingObject& late = Make<cRecordingObject>("Late Subscriber", 0);
    late.mPassToBase = false;
    Subscribe(*mIntermediate, kLocalConnection, late.GetHandle(), cSMI::P(cSMI::INDEXES), cSMI::P(cSMI::INDEXES),
              true);
    Subscribe(*mIntermediate, kLocalConnection, late.GetHandle(), cSMI::P(cSMI::ALLOWED_CUE_LIST),
              cSMI::P(cSMI::ALLOWED_CUE_LIST), true);
    // Taken once and filtered twice below, so both checks look at the same messages.
    const std::vector<sReceivedMessage> told = TakeParameters(late);
    // Each index is followed by the scene it points at: position 0 holds scene 7 and position 1
    // holds scene 5. Comparing with a vector of one element also demands that the message came
    // exactly once.
    EXPECT_EQ(std::vector<QByteArray>{Indexes(0, 7, 1, 5)}, DataOf(told, cSMI::P(cSMI::INDEXES)));
    EXPECT_EQ(std::vector<QByteArray>{ListBytes({7, 5})}, DataOf(told, cSMI::P(cSMI::ALLOWED_CUE_LIST)));
}
} // namespace
