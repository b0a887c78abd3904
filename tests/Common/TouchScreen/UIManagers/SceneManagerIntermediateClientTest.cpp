// The touch screen's scene client against the real intermediate, engine scene
// manager and embedded recall: what it sends, byte for byte; what it makes of
// every message, with short ones dropped; the cross-fade ticks; popups, busy
// counts, update scopes and roles; and the cue-list half.
#include "tests/Common/TouchScreen/UIManagers/SceneClientFixture.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace nSceneClientTest;

namespace
{
// Each test drives the client through its methods, through ToClient or through ticks, then empties
// the recorded requests, signal lines and popups with the Take calls. What a step leaves untaken
// shows up in the next expectation, so take or discard the records before starting a new step.
class cSceneClientTest : public cSceneClientFixture
{
protected:
    // Puts the entries at the front and leaves the rest as EmptyList made them. std::copy checks
    // no bounds, so there must not be more entries than the list holds.
    static nCuelist::tList ListOf(std::initializer_list<UWORD> entries)
    {
        nCuelist::tList list = nCuelist::EmptyList();
        std::copy(entries.begin(), entries.end(), list.begin());
        return list;
    }
};

TEST_F(cSceneClientTest, FindsTheIntermediateAndIsLinkedToEveryPeer)
{
    tClient& client = BuildClient();
    EXPECT_EQ(mIntermediate->GetHandle(), client.GetPeerHandle());
    for (UWORD parameter : {0x1000, 0x1001, 0x1002, 0x1003, 0x100B, 0x100E, 0x101A, 0x1020})
    {
        EXPECT_GT(mIntermediate->GetNumberOfInformListItems(parameter), 0) << std::hex << parameter;
    }
    // The other direction: here the intermediate is in the client's own lists, which is how
    // confirmations and the cue list selection get back to it.
    EXPECT_GT(client.GetNumberOfInformListItems(tClient::P_WAITING_FOR_CONFIRMATION), 0);
    EXPECT_GT(client.GetNumberOfInformListItems(tClient::P_CUE_LIST_SELECTED), 0) << "linked both ways";
    EXPECT_GT(mEngine->GetNumberOfInformListItems(cSceneManager::STORED_RECALL_STARTS), 0);
    EXPECT_EQ(500, client.GetAllScenes()->count());
    EXPECT_EQ(0, client.GetCueList()->count());
    EXPECT_FALSE(client.GetLastLoadedCueListIsDirty());
}

TEST_F(cSceneClientTest, SendsEveryRequestByteForByte)
{
    tClient& client = BuildClient();
    // An expected request is written as the method in decimal, a colon and the data in hex, so
    // "257:0005" is method 257 with the word 5. An empty list means that nothing may be sent.
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mAct;
        QStringList mSent;
    };
    const QString none500 = QString("ffff").repeated(500);
    // The cases share one client and nothing is delivered between them, so requests alone do not
    // move its indexes. That is why setting go index 0 from QML counts as unchanged even after
    // requests for 4, 2 and 7. A cue list name fills a field of 21 bytes, the last always zero:
    // "Act 1" is 5 bytes and 16 zeros, and the 25 letters are cut to 20 and one zero.
    const sCase cases[] = {
        {"undo", [&] { client.undoRecall(); }, {"256:"}},
        {"copy", [&] { client.Copy(5); }, {"257:0005"}},
        {"paste", [&] { client.Paste(6); }, {"258:0006"}},
        {"delete", [&] { client.DeleteScene(499); }, {"259:01f3"}},
        {"go", [&] { client.performGo(); }, {"260:"}},
        {"store all", [&] { client.SceneStoreAll(7); }, {"261:0007"}},
        {"store current settings", [&] { client.StoreCurrentSettings(); }, {"261:fffe"}},
        {"recall current settings", [&] { client.RecallCurrentSettings(); }, {"262:"}},
        {"current index", [&] { client.SetCurrentSceneIndex(3); }, {"263:0003"}},
        {"go index", [&] { client.SetGoSceneIndex(4); }, {"264:0004"}},
        {"both indexes", [&] { client.SetCurrentAndGoSceneIndex(1, 2); }, {"265:00010002"}},
        {"current index from QML", [&] { client.setCurrentSceneIndex(7); }, {"265:00070007"}},
        {"go index unchanged from QML", [&] { client.setGoSceneIndex(0); }, {}},
        {"go index from QML", [&] { client.setGoSceneIndex(9); }, {"264:0009"}},
        {"empty cue list", [&] { client.flushCueListModelToManager(); }, {"266:" + none500}},
        {"open", [&] { client.openCueList("Act 1"); }, {"268:" + QString("Act 1").toLatin1().toHex() + QString("00").repeated(16)}},
        {"save, 25 bytes cut to 20", [&] { client.saveCueList("ABCDEFGHIJKLMNOPQRSTUVWXY"); },
         {"269:" + QByteArray("ABCDEFGHIJKLMNOPQRST").toHex() + "00"}},
        {"delete, Latin-1", [&] { client.deleteCueList(QString::fromLatin1("Caf\xe9")); }, {"270:436166e9" + QString("00").repeated(17)}},
        {"recall confirmed", [&] { client.surfaceSceneRecallConfirmationReply(true); }, {"4123:01"}},
        {"undo refused", [&] { client.surfaceUndoSceneRecallConfirmationReply(false); }, {"4125:00"}},
        {"store confirmed", [&] { client.surfaceSceneStoreConfirmationReply(true, 9); }, {"4127:010009"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        c.mAct();
        EXPECT_EQ(c.mSent, TakeSent());
    }
    EXPECT_EQ(3, TakeLines().count("ClosePopups")) << "every reply, negative too, closes the popups";
}

TEST_F(cSceneClientTest, RefusesCueListNamesThatCouldEscapeOrBreakTheFolder)
{
    tClient& client = BuildClient();
    // Besides path parts and separators these cover control characters, 0x85 among them although
    // it fits in Latin-1, and a character beyond Latin-1, which could not be sent as one byte. The
    // zero character would end the name early in its field.
    const QString refused[] = {"", ".", "..", "a/b", "a\\b", "c:d", QString("a") + QChar(0) + "b", "tab\there",
                               QString("del") + QChar(0x7F), QString("snow") + QChar(0x2603), QString(QChar(0x85))};
    for (const QString& name : refused)
    {
        SCOPED_TRACE(name.toStdString());
        const std::string errors = CaptureErrors([&] {
            client.saveCueList(name);
            client.openCueList(name);
            client.deleteCueList(name);
        });
        // One trace line for each of the three calls, so no call may refuse silently or trace
        // twice.
        EXPECT_EQ(3, int(std::count(errors.begin(), errors.end(), '\n')));
        EXPECT_TRUE(TakeSent().isEmpty());
    }
    // Only "." and ".." are refused as whole names; three dots are an ordinary name, and so is one
    // with a Latin-1 letter.
    for (const QString& name : {QString("Act 1"), QString("..."), QString::fromLatin1("Se\xf1or")})
    {
        EXPECT_TRUE(tClient::IsValidCueListName(name)) << name.toStdString();
    }
}

TEST_F(cSceneClientTest, TurnsEveryIntermediateMessageIntoItsSignals)
{
    tClient& client = BuildClient();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        QStringList mLines;
    };
    // The order matters, as the client keeps state from one case to the next. The remote scope,
    // for example, goes from 1 to 2 and takes tracking from true to false, while the cue list
    // selection is signalled again even when it repeats.
    const sCase cases[] = {
        {0x1004, {}, {"GoPerformed"}},
        {0x1005, Words({12}), {"Storing 12"}},
        {0x1006, Words({13}), {"Copying 13"}},
        {0x1007, Words({14}), {"Pasting 14"}},
        {0x1008, {}, {"ListFull"}},
        {0x100A, {}, {"ClearCueFiles"}},
        {0x100B, QByteArray("Caf\xe9\0", 5), {QString::fromLatin1("AddCueFile Caf\xe9")}},
        {0x100C, QByteArray("Old\0", 4), {"DeleteCueFile Old"}},
        {0x100D, QByteArray("Act 2\0", 6), {"Loading Act 2", "LoadedName Act 2"}},
        {0x100E, Hex("01"), {"CueFileDirty 1", "Dirty 1"}},
        // A rebuild leaves the flag the intermediate last told: only its own message clears it.
        {0x100F, {}, {"CuelistChanged"}},
        {0x100E, Hex("00"), {"CueFileDirty 0", "Dirty 0"}},
        {0x1010, Hex("01"), {"UpdateSwitch 0"}},
        {0x1011, Hex("01"), {"UpdateSwitch 1"}},
        {0x1010, Hex("00"), {}},
        {0x101A, Words({21}), {"RecallConfirm 21"}},
        {0x101C, {}, {"UndoConfirm"}},
        {0x101E, Words({22}), {"StoreConfirm 22"}},
        {0x1020, {}, {"ClosePopups"}},
        {0x1002, Hex("01"), {"CueListSelected 1"}},
        {0x1002, Hex("01"), {"CueListSelected 1"}},
        {0x1028, Hex("01"), {"Tracking 1", "RemoteScope"}},
        {0x1028, Hex("02"), {"Tracking 0", "RemoteScope"}},
        {0x1009, {}, {"Undo", "RecallActive 0", "RecallCancelled"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mMethod));
        ToClient(c.mMethod, c.mData);
        // Delivered on the test's thread, the rebuild of the cue list runs at once, not queued.
        QStringList lines = TakeLines();
        QStringList expected = c.mLines;
        // Both sides are sorted, so a missing, extra or repeated signal fails the case but the
        // order of signals within one message is left open.
        lines.sort();
        expected.sort();
        EXPECT_EQ(expected, lines);
    }
    const QStringList popups = TakePopups();
    // Scenes count from 0 in messages and from 1 on the screen: the message with 12 reads "Scene
    // 13 stored".
    EXPECT_TRUE(popups.contains("Scene 13 stored|2000|0|2"));
    EXPECT_TRUE(popups.contains("Copied Scene 14|2000|0|2"));
    EXPECT_TRUE(popups.contains("Pasted to Scene 15|2000|0|2"));
    EXPECT_TRUE(popups.contains("Scene list full|2000|0|2"));
    EXPECT_TRUE(popups.contains("Scene Undo|2000|0|2"));
    EXPECT_TRUE(client.GetCueListSelected());
    EXPECT_EQ(QString::fromLatin1("Caf\xe9"), client.GetCueListNames()->get(0)) << "Latin-1 both ways";
}

TEST_F(cSceneClientTest, DropsShortMessagesWithATrace)
{
    tClient& client = BuildClient({{3, 256}});
    struct sCase
    {
        UWORD mMethod;
        int mBytes;
    };
    // Each length is one byte less than the message needs: 7 for four words, 999 for 500 words, 1
    // for a word and 0 for a flag.
    const sCase cases[] = {{0x1001, 7}, {0x1003, 999}, {0x1027, 1}, {0x100E, 0}, {0x1000, 1},
                           {0x101E, 1}, {0x1026, 0}, {0x1028, 0}, {0x1002, 0}, {0x1005, 1}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mMethod));
        const std::string errors = CaptureErrors([&] { ToClient(c.mMethod, QByteArray(c.mBytes, '\x01')); });
        EXPECT_NE(std::string::npos, errors.find("Short message")) << errors;
        EXPECT_TRUE(TakeLines().isEmpty());
    }
    // The data was all 0x01, so a message read in part would show here, as an index of 257 or as a
    // recall active. The cue array must still hold its empty entry.
    EXPECT_EQ(0, client.GetCurrentSceneIndex());
    EXPECT_FALSE(client.GetStageBoxSceneRecallActive());
    EXPECT_EQ(0xFFFF, client.GetCueArray()[0]);
}

TEST_F(cSceneClientTest, IndexesSignalEveryTimeAndPopUpOnlyForANewGoScene)
{
    tClient& client = BuildClient();
    mEngineStore->CommitDeferredSaves();
    // The third word is the go index and the fourth the scene it leads to. Scene 3 is not stored,
    // hence "No next scene." as its name; further down, 0xFFFF as the fourth word means there is
    // no scene at all and gives a different popup.
    ToClient(0x1001, Words({2, 2, 3, 3}));
    EXPECT_EQ(QStringList({"Indexes 2 2 3 3", "Current 2", "Go 3"}), TakeLines());
    EXPECT_EQ(QStringList({"Next Scene: No next scene.|2000|0|2"}), TakePopups());
    // Only the current index moves. The signals are emitted all the same, but the popup is tied to
    // a change of the go index, so repeated messages do not raise it again.
    ToClient(0x1001, Words({4, 4, 3, 3}));
    EXPECT_EQ(QStringList({"Indexes 4 4 3 3", "Current 4", "Go 3"}), TakeLines());
    EXPECT_TRUE(TakePopups().isEmpty()) << "unchanged go index";
    ToClient(0x1001, Words({4, 4, 5, 0xFFFF}));
    EXPECT_EQ(QStringList({"No Next Scene|2000|0|2"}), TakePopups());
    EXPECT_EQ(4, client.GetCurrentSceneIndex());
    EXPECT_EQ(5, client.GetGoSceneIndex());
}

TEST_F(cSceneClientTest, NamesOfRecalledAndNextScenesComeFromTheHeaders)
{
    StoreBoth({4});
    StoreSurfaceScene(6);
    tClient& client = BuildClient();
    // Scene 6 gets a name of three spaces: the number stands in for it.
    ASSERT_TRUE(client.GetSurfaceData()->GetSceneExistsWithData(6));
    {
        // The name is set from the test's thread, so polling is locked out meanwhile. The block
        // ends before DeliverAll, which has to get messages through.
        cSyscallMessagesPollLocker pollLock;
        client.GetSurfaceData()->SetSceneName(6, "   ");
    }
    DeliverAll();
    Turn();
    ToClient(0x1001, Words({0, 0, 6, 6}));
    EXPECT_EQ("7", client.getNextSceneRecallName());
    ToClient(0x1001, Words({0, 0, 4, 4}));
    EXPECT_EQ("Surface", client.getNextSceneRecallName());
    ToClient(0x1001, Words({0, 0, 9, 9}));
    EXPECT_EQ("No next scene.", client.getNextSceneRecallName()) << "scene 9 does not exist";
    TakePopups();
    // The popup takes the name from the stored header, not from the message: scene 6 arrives with
    // "x" but has a blank name, so its number is shown. Scene 600 is outside the list and raises
    // no popup, yet it still signals a changed name, which makes three.
    ToClient(0x1000, Words({6}) + QByteArray("x\0", 2));
    ToClient(0x1000, Words({4}) + QByteArray("Surface\0", 8));
    ToClient(0x1000, Words({600}) + QByteArray("\0", 1));
    EXPECT_EQ(QStringList({"Scene 7 recalled|2000|0|2", "Scene Recalled: Surface|2000|0|2"}), TakePopups());
    EXPECT_EQ(3, TakeLines().count("LastNameChanged"));
}

TEST_F(cSceneClientTest, CrossFadeLengthsFollowTheEngineHeaders)
{
    // Pairs of scene and stored fade length, where 256 makes 50 ticks. The result is rounded down,
    // but a fade that is not zero lasts at least one tick: 384 gives 75, 65535 gives 12799, and 5,
    // which works out just below 1, gives 1. Scene 0 has no entry and so no fade.
    tClient& client = BuildClient({{1, 1}, {2, 256}, {3, 384}, {4, 5}, {5, 65535}});
    struct sCase
    {
        UWORD mScene;
        UWORD mTicks;
    };
    for (const sCase& c : {sCase{0, 0}, sCase{1, 1}, sCase{2, 50}, sCase{3, 75}, sCase{4, 1}, sCase{5, 12799}})
    {
        EXPECT_EQ(c.mTicks, client.GetCrossFadeLength(c.mScene)) << c.mScene;
    }
    EXPECT_EQ(0, tClient::CrossFadeTicks(0));
}

TEST_F(cSceneClientTest, AFiftyTickFadeKeepsRecallActiveFiftyTicksAndHoldsNinetyNineMore)
{
    tClient& client = BuildClient({{2, 256}});
    ToClient(0x1027, Words({2}));
    // Taking the lines here also removes the fade update of the start message, so the loop below
    // counts one update per tick and nothing else.
    EXPECT_EQ(QStringList({"RecallActive 1", "FadeUpdated"}), TakeLines());
    EXPECT_EQ(2, client.GetSceneBeingRecalled());
    int activeTicks = 0;
    int fadeUpdates = 0;
    int tick = 0;
    // The limit of 400 only keeps a ticker that never stops from hanging the test. The expected
    // end is after 149 calls: 50 for the fade and 99 for the hold.
    for (; tick < 400 && client.IsCrossFadeTickerRunning(); ++tick)
    {
        client.ActionTick();
        activeTicks += client.GetStageBoxSceneRecallActive() ? 1 : 0;
        const QStringList lines = TakeLines();
        fadeUpdates += lines.count("FadeUpdated");
        // The recall ends as the countdown passes 1; a hold counts as fading, so the end is told again
        // only on the tick on which the hold runs out.
        EXPECT_EQ(tick == 49 || tick == 148 ? 1 : 0, lines.count("RecallActive 0")) << tick;
    }
    // One less than the 50 ticks of the fade, because the state is read after each call and the
    // 50th call is the one that ends the recall.
    EXPECT_EQ(49, activeTicks) << "active from the start message up to the 50th tick";
    EXPECT_EQ(50 + 99, tick) << "the hold runs out 99 ticks after the fade";
    EXPECT_EQ(149, fadeUpdates);
    EXPECT_EQ(0, client.GetCrossFadeCountdown(2));
    client.ActionTick();
    EXPECT_TRUE(TakeLines().isEmpty()) << "nothing once the ticker stopped";
}

TEST_F(cSceneClientTest, RecallStatesAcrossOverlappingFadesNoFadeAndEmbeddedRecall)
{
    // Fades of 50 and 100 ticks. The second starts 10 ticks into the first, so after 60 more the
    // first is over and the second still has 40 to go, which must be enough to keep the recall
    // active.
    tClient& client = BuildClient({{2, 256}, {3, 512}});
    // Two fades: the first one's end leaves the recall active while the second fades.
    ToClient(0x1027, Words({2}));
    for (int i = 0; i < 10; ++i)
    {
        client.ActionTick();
    }
    ToClient(0x1027, Words({3}));
    for (int i = 0; i < 60; ++i)
    {
        client.ActionTick();
    }
    EXPECT_TRUE(client.GetStageBoxSceneRecallActive());
    // Runs out the second fade and its hold, so that no countdown is left to disturb the recalls
    // below.
    for (int i = 0; i < 500 && client.IsCrossFadeTickerRunning(); ++i)
    {
        client.ActionTick();
    }
    EXPECT_FALSE(client.GetStageBoxSceneRecallActive());
    TakeLines();

    // No cross-fade: active until the next tick.
    ToClient(0x1027, Words({7}));
    // Scene 7 has no fade, so the ticker is not started, and still the next tick has to end the
    // recall. ActionTick must therefore do its work even when no ticker is running.
    EXPECT_TRUE(client.GetStageBoxSceneRecallActive());
    EXPECT_FALSE(client.IsCrossFadeTickerRunning());
    client.ActionTick();
    EXPECT_FALSE(client.GetStageBoxSceneRecallActive());
    EXPECT_EQ(QStringList({"RecallActive 1", "RecallActive 0"}), TakeLines());

    // Embedded recall: active with no scene, ends on the first tick after it stops.
    ToClient(0x1026, Hex("01"));
    EXPECT_EQ(QStringList({"RecallActive 1"}), TakeLines());
    EXPECT_EQ(0xFFFF, client.GetSceneBeingRecalled());
    ToClient(0x1026, Hex("01"));
    EXPECT_TRUE(TakeLines().isEmpty()) << "unchanged";
    // A tick ends a recall without a fade, but not while the embedded recall still reports itself
    // active. Once it reports 0, the following tick may end it.
    client.ActionTick();
    EXPECT_TRUE(client.GetStageBoxSceneRecallActive());
    ToClient(0x1026, Hex("00"));
    client.ActionTick();
    EXPECT_FALSE(client.GetStageBoxSceneRecallActive());

    // A scene number outside the list is traced and only sets the recall state.
    const std::string errors = CaptureErrors([&] { ToClient(0x1027, Words({500})); });
    EXPECT_NE(std::string::npos, errors.find("outside 0 to 499")) << errors;
    EXPECT_FALSE(client.IsCrossFadeTickerRunning());
}

TEST_F(cSceneClientTest, CallbackTargetsBusyCountsScopesAndRoles)
{
    tClient& client = BuildClient();
    typedef cSceneManagerIntermediateDataParent::eTarget tTarget;
    const tTarget engine = nSceneDataTarget::STAGEBOX;
    const tTarget surface = nSceneDataTarget::SURFACE;
    // A value that is neither of the two sides, to reach the branch for unknown targets.
    const tTarget other = tTarget(2);
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mAct;
        QStringList mLines;
    };
    // The cases build on each other. Busy counts are kept per side and added up: 3, then 3 + 2 =
    // 5, back to 3, then 0, with the display shown on leaving zero and removed on returning to it.
    // Current settings and the last recalled number are signalled only when the second side has
    // reported the same, so the first of each pair expects nothing.
    const sCase cases[] = {
        {"busy up", [&] { client.AddingObjectBusyStatusChanged(engine, 3); }, {"BusyDisplay", "Busy 3"}},
        {"busy other side", [&] { client.AddingObjectBusyStatusChanged(surface, 2); }, {"Busy 5"}},
        {"busy other side down", [&] { client.AddingObjectBusyStatusChanged(surface, 0); }, {"Busy 3"}},
        {"busy down", [&] { client.AddingObjectBusyStatusChanged(engine, 0); }, {"BusyRemove", "Busy 0"}},
        {"busy, unknown target", [&] { client.AddingObjectBusyStatusChanged(other, 7); }, {}},
        {"local scope auto", [&] { client.SceneUpdateStatusChanged(engine, nSceneUpdate::AUTO); },
         {"LocalScope", "Tracking 1"}},
        {"surface scope ignored", [&] { client.SceneUpdateStatusChanged(surface, nSceneUpdate::MANUAL); }, {}},
        {"local scope none", [&] { client.SceneUpdateStatusChanged(engine, nSceneUpdate::NO_SCOPE); },
         {"LocalScope", "Tracking 0"}},
        {"preview", [&] { client.PreviewModeStatusChanged(engine, true); }, {"Preview 1"}},
        {"preview of surface ignored", [&] { client.PreviewModeStatusChanged(surface, false); }, {}},
        {"filter engine", [&] { client.SceneRecallFilterReceived(engine, 8); }, {"EngineFilter 8"}},
        {"filter surface", [&] { client.SceneRecallFilterReceived(surface, 8); }, {"SurfaceFilter 8"}},
        {"filter unknown", [&] { client.SceneRecallFilterReceived(other, 8); }, {}},
        {"current settings, one side", [&] { client.SceneRecalled(engine, 0xFFFE); }, {}},
        {"current settings, both", [&] { client.SceneRecalled(surface, 0xFFFE); }, {"CurrentSettingsRecalled"}},
        {"a scene recall is not current settings", [&] { client.SceneRecalled(surface, 4); }, {}},
        {"last recalled, one side", [&] { client.LastRecalledSceneNumberChanged(engine, 4); }, {}},
        {"last recalled, both", [&] { client.LastRecalledSceneNumberChanged(surface, 4); },
         {"LastNumberChanged 4"}},
        {"header, unknown target", [&] { client.SceneHeaderChanged(other, 4); }, {"LastNameChanged"}},
        {"mode", [&] { client.SetSceneUpdateMode(nSceneUpdate::ABSOLUTE_MODE); }, {"Mode 1"}},
        {"mode unchanged", [&] { client.SetSceneUpdateMode(nSceneUpdate::ABSOLUTE_MODE); }, {"Mode 1"}},
    };
    int traces = 0;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const std::string errors = CaptureErrors(c.mAct);
        traces += errors.find("Unhandled eSceneDataTarget: 2") != std::string::npos ? 1 : 0;
        EXPECT_EQ(c.mLines, TakeLines());
    }
    // One trace each for the busy count, the filter and the header sent with the unknown target.
    // The header is traced and still signals the changed name.
    EXPECT_EQ(3, traces);
    EXPECT_EQ(4, client.GetLastSceneRecalled());

    // A remote AUTO makes trackingChanges true whatever the local scope; updateScope shows the local one.
    ToClient(0x1028, Hex("01"));
    EXPECT_TRUE(client.autoSceneUpdateActiveStatus());
    EXPECT_EQ(int(nSceneUpdate::NO_SCOPE), client.GetUpdateScopeValue());

    // Roles: 0 allows everything; a range is inclusive.
    EXPECT_TRUE(client.GetSceneIsAllowed(499));
    // Role 2 with scenes 10 to 19. The pairs below test each end and its neighbour outside, both
    // through the client and through the scene items, which must agree.
    mRoles.SetCurrentRole(2, 10, 19);
    Turn();
    for (const auto& c : {std::make_pair(9, false), std::make_pair(10, true), std::make_pair(19, true),
                          std::make_pair(20, false)})
    {
        EXPECT_EQ(c.second, client.GetSceneIsAllowed(UWORD(c.first))) << c.first;
        EXPECT_EQ(c.second, client.GetAllScenes()->at(c.first)->GetAllowed()) << c.first;
    }
    EXPECT_EQ(2, client.GetStageBoxData()->GetRoleID());
}

TEST_F(cSceneClientTest, ScenesUpdateCompletesWhenBothSidesReport)
{
    StoreBoth({1, 2});
    tClient& client = BuildClient();
    client.ApplySceneUpdate({1, 2}, nullptr, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The update needs both stores to go on working, so the loop itself commits the engine's
    // deferred saves, ticks and turns the event loop until the signal arrives or 30 seconds have
    // passed.
    while (!mLines.contains("UpdateComplete") && std::chrono::steady_clock::now() < deadline)
    {
        mEngineStore->CommitDeferredSaves();
        Tick();
        Turn();
    }
    // One signal for the whole update, not one for each side or scene.
    EXPECT_EQ(1, TakeLines().count("UpdateComplete"));
}

TEST_F(cSceneClientTest, CueListRoundTripThroughTheIntermediate)
{
    StoreBoth({2, 5});
    tClient& client = BuildClient();
    // The editor page puts scenes 5, 2 and 5 in the cue list and flushes it.
    client.GetCueList()->append(client.GetAllScenes()->at(5));
    client.GetCueList()->append(client.GetAllScenes()->at(2));
    client.GetCueList()->append(client.GetAllScenes()->at(5));
    EXPECT_TRUE(client.GetLastLoadedCueListIsDirty());
    client.flushCueListModelToManager();
    // The data is always 500 words: the three cues in model order, the repeated 5 included, then
    // 497 empty entries.
    EXPECT_EQ(QStringList({"266:" + Words({5, 2, 5}).toHex() + QString("ffff").repeated(497)}), TakeSent());
    DeliverAll();
    Turn();
    // The intermediate's answer rebuilds the model; the intermediate itself calls the list edited.
    EXPECT_EQ(3, client.GetCueList()->count());
    EXPECT_EQ(5, client.GetCueArray()[0]);
    EXPECT_TRUE(client.GetLastLoadedCueListIsDirty());
    // A cue array alone leaves the flag clear, although its rebuild inserts and removes rows.
    ToClient(0x100E, Hex("00"));
    // Gaps close up in the model, which shows scenes 2 and 5 next to each other, while the
    // client's array keeps the empty entry and the 777 in their places. The lookups below depend
    // on that.
    ToClient(0x1003, Words({2, 0xFFFF, 5, 777}) + QByteArray(2 * 496, '\xFF'));
    EXPECT_FALSE(client.GetLastLoadedCueListIsDirty());
    EXPECT_EQ(2, client.GetCueList()->count()) << "empty entries and numbers past 499 are left out";

    struct sCase
    {
        bool mSelected;
        UWORD mIndex;
        UWORD mNumber;
    };
    // Without the cue list selected, an index is its own scene number up to 499. With it selected,
    // the index reads the cue array as received, so entry 1 is empty and entry 3 gives 777
    // although the model leaves it out. Index 500 gives 0xFFFF either way.
    for (const sCase& c : {sCase{false, 1, 1}, sCase{false, 500, 0xFFFF}, sCase{true, 0, 2}, sCase{true, 1, 0xFFFF},
                           sCase{true, 3, 777}, sCase{true, 500, 0xFFFF}})
    {
        client.setCueListSelected(c.mSelected);
        EXPECT_EQ(c.mNumber, client.SceneIndexToNumber(c.mIndex)) << c.mSelected << " " << c.mIndex;
    }
    DeliverAll();
    EXPECT_TRUE(mIntermediate->IsCueListSelected()) << "the selection reached the intermediate";
    TakeLines();
    // The last case above left the cue list selected, so this call changes nothing.
    client.setCueListSelected(true);
    EXPECT_TRUE(TakeLines().isEmpty()) << "unchanged: nothing sent, nothing emitted";

    // Saved under a name, it is listed; the names are case-sensitive.
    client.saveCueList("Act 1");
    // The name is listed only after the save has gone to the intermediate and its answer has come
    // back, which may take several rounds of writing, delivering and turning.
    for (int i = 0; i < 50 && !client.cueListExists("Act 1"); ++i)
    {
        ASSERT_TRUE(PendingFilesWritten());
        DeliverAll();
        Turn();
    }
    EXPECT_TRUE(client.cueListExists("Act 1")) << mErrors.Take() << mIntermediate->GetCueFileNames().size();
    EXPECT_FALSE(client.cueListExists("act 1"));
}

// Under a role of scenes 0 to 99 the editor shows and sends only the cues the role allows; the
// cue of scene 300 stays in the stored list, in its file and in a list saved under a name, and
// is shown again once the role allows every scene.
TEST_F(cSceneClientTest, AnEditUnderARoleThatHidesScenesKeepsTheHiddenCues)
{
    StoreBoth({5, 7, 8, 300});
    {
        // The file has to be complete before BuildClient, so the block closes it by ending the
        // life of the QFile. The role's range is also set beforehand, so the first list shown is
        // already filtered.
        QFile file(ScenesFolder().filePath("Cuelist.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nCuelist::ToFileBytes(ListOf({5, 300, 7})));
    }
    mEnvironment.SetRange(0, 99);
    tClient& client = BuildClient();
    const auto numbers = [&client] {
        std::vector<UWORD> shown;
        for (int i = 0; i < client.GetCueList()->count(); ++i)
        {
            shown.push_back(client.GetCueList()->at(i)->GetSceneNumber());
        }
        return shown;
    };
    ASSERT_EQ((std::vector<UWORD>{5, 7}), numbers());

    // The editor page moves 7 before 5, copies scene 8 in after them and flushes.
    client.GetCueList()->move(1, 0);
    client.GetCueList()->append(client.GetAllScenes()->at(8));
    client.flushCueListModelToManager();
    DeliverAll();
    Turn();
    // Hidden cues keep their positions and the edited ones fill the others in order. From 5, 300,
    // 7 and the edit 7, 5, 8 come 7 in the first place, 300 untouched, 5 in the third, and 8 added
    // at the end.
    const nCuelist::tList kept = ListOf({7, 300, 5, 8});
    EXPECT_EQ(kept, mIntermediate->GetWorkingCueList());
    EXPECT_EQ((std::vector<UWORD>{7, 5, 8}), numbers()) << "the editor still shows what it sent";
    client.saveCueList("Act 1");
    DeliverAll();
    ASSERT_TRUE(PendingFilesWritten());
    for (const char* name : {"Cuelist.dat", "Act 1.cue"})
    {
        QFile file(ScenesFolder().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(nCuelist::ToFileBytes(kept), file.readAll()) << name;
    }

    mEnvironment.SetRange(0, 499);
    // The role now allows every scene. The intermediate is told so, and the list the client then
    // gets has the 300 back in second place.
    mIntermediate->RoleProfileChanged();
    DeliverAll();
    Turn();
    EXPECT_EQ((std::vector<UWORD>{7, 300, 5, 8}), numbers());
}

// 450 cues the role hides and one it shows: the editor takes 50 more, which the intermediate
// refuses, and shows the one kept cue again.
TEST_F(cSceneClientTest, AnEditThatTheHiddenCuesTakePastFiveHundredIsTakenBackInTheEditor)
{
    nCuelist::tList old = nCuelist::EmptyList();
    // Scenes 100 to 499, then 100 to 149 again, all outside the role's 0 to 99. Entry 450, scene
    // 5, is the only cue the editor shows.
    for (size_t i = 0; i < 450; ++i)
    {
        old[i] = UWORD(100 + i % 400);
    }
    old[450] = 5;
    {
        QFile file(ScenesFolder().filePath("Cuelist.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nCuelist::ToFileBytes(old));
    }
    mEnvironment.SetRange(0, 99);
    tClient& client = BuildClient();
    ASSERT_EQ(1, client.GetCueList()->count());
    for (int scene = 0; scene < 50; ++scene)
    {
        client.GetCueList()->append(client.GetAllScenes()->at(scene));
    }
    const std::string errors = CaptureErrors([&] {
        client.flushCueListModelToManager();
        DeliverAll();
        Turn();
    });
    // 450 hidden cues, the one shown and the 50 added make 501, one too many. The editor's own
    // list has just 51, so only the intermediate, which knows the hidden ones, can refuse it.
    EXPECT_TRUE(Contains(errors, "Cue list refused: 501 cues")) << errors;
    // The refusal is for the whole edit: no part of it may reach the working list.
    EXPECT_EQ(old, mIntermediate->GetWorkingCueList());
    ASSERT_EQ(1, client.GetCueList()->count());
    EXPECT_EQ(5, client.GetCueList()->at(0)->GetSceneNumber());
}

TEST_F(cSceneClientTest, CueFileNamesTwiceAreBothRemoved)
{
    tClient& client = BuildClient();
    // A name told twice is kept twice, and a deletion goes by name, so both entries go and "Other"
    // stays.
    ToClient(0x100B, QByteArray("Twice\0", 6));
    ToClient(0x100B, QByteArray("Other\0", 6));
    ToClient(0x100B, QByteArray("Twice\0", 6));
    ToClient(0x100C, QByteArray("Twice\0", 6));
    EXPECT_EQ(QStringList({"Other"}), client.GetCueListNames()->Names());
    ToClient(0x100A);
    EXPECT_EQ(0, client.GetCueListNames()->count());
}

TEST_F(cSceneClientTest, MoreThanFiveHundredCuesAreRefusedWithANotice)
{
    tClient& client = BuildClient();
    int refused = 0;
    // Adds up the counts carried by the signal, so the total is right whether the refusals are
    // told one by one or together.
    QObject::connect(&client, &tClient::CueListFullRefused, [&](int count) { refused += count; });
    for (int i = 0; i < 503; ++i)
    {
        // Scenes 0 to 499 fill the list, and 0, 1 and 2 come round again as the three that are
        // refused. Repeats are allowed in a cue list, so only its length can be the reason.
        client.GetCueList()->append(client.GetAllScenes()->at(i % 500));
    }
    Turn();
    EXPECT_EQ(500, client.GetCueList()->count());
    EXPECT_EQ(3, refused);
    EXPECT_TRUE(TakePopups().contains("Cue list full: 500 scenes at most|2000|0|2"));
    client.flushCueListModelToManager();
    const QStringList sent = TakeSent();
    ASSERT_EQ(1, sent.size());
    // 500 entries of four hex digits each make 2000 characters after the method, so the refused
    // cues have not lengthened the message.
    EXPECT_EQ(QString("266:").size() + 2000, sent[0].size());
}
} // namespace
