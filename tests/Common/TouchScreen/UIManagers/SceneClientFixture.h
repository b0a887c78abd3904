/*
 * Drives a scene client through real message exchanges and turns what it does into text that a
 * test can compare. BuildClient must run first: it stores optional engine scenes, builds the
 * peers, creates the client and ticks until both sides have found each other. After that a test
 * feeds messages in with ToClient or calls the client directly, and Turn lets queued slots run.
 * Outgoing messages, signals and pop-ups collect in three separate logs, which TakeSent, TakeLines
 * and TakePopups return and empty, so a check sees what was logged since the previous take.
 */
#pragma once

// The touch screen's scene client against the real surface scene manager
// intermediate, the engine's real scene manager and its embedded recall
// object on a registry with a system builder (the intermediate fixture's
// peers), delivered on the test's thread; the client's queued slots run when
// the test lets the event loop turn. Its sends are recorded, its pop-ups and
// signals logged as text lines.
#include "tests/Surface/Core/SceneManagement/SceneManagerIntermediateFixture.h"
#include "tests/Support/QtTestHelpers.h"

#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "StageBox/Core/EmbeddedPatchRecall.h"

#include <QCoreApplication>
#include <QStringList>

#include <string>
#include <vector>

namespace nSceneClientTest
{
typedef cSceneManagerIntermediateClient tClient;

// Packs each value as two bytes, high byte first: {1, 258} gives 00 01 01 02. Bits above the low
// sixteen are dropped, so 0x12345 becomes 23 45.
inline QByteArray Words(std::initializer_list<int> words)
{
    QByteArray bytes;
    for (int word : words)
    {
        bytes.append(char((word >> 8) & 0xFF)).append(char(word & 0xFF));
    }
    return bytes;
}

// fromHex skips characters that are not hex digits, so spaces may separate the bytes: "00 1F"
// gives two bytes.
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

class cSceneClientFixture : public nSceneIntermediateTest::cSceneIntermediateFixture
{
public:
    void SetUp() override
    {
        EnsureQtApplication("SceneClientTest");
        cSceneIntermediateFixture::SetUp();
        // Installed after the base set-up and removed before the base teardown, so the callback
        // does not keep pointing at mSent once the fixture is gone.
        SetSyscallSendMessageCallback(&mSent);
        connect(&mPopups, &cNotificationPopupProxy::newTimedPopup,
                [this](QString text, int ms, int id, int screen)
                {
                    // A pop-up with text Saved, 2000 ms, id 4 and screen 1 is logged as
                    // Saved|2000|4|1.
                    mPopupLines << QString("%1|%2|%3|%4").arg(text).arg(ms).arg(id).arg(screen);
                });
    }
    void TearDown() override
    {
        SetSyscallSendMessageCallback(nullptr);
        cSceneIntermediateFixture::TearDown();
    }

    // The peers with engine scenes of the given cross-fade times, then the client, settled.
    tClient& BuildClient(const std::vector<std::pair<UWORD, UWORD>>& fades = {})
    {
        for (const auto& fade : fades)
        {
            cStageBoxScene stored;
            stored.mHeader.mName = "Fade";
            stored.mHeader.mHasData = true;
            stored.mHeader.mCrossFadeTime = fade.second;
            const QByteArray records = nSceneManagerTest::Record("Desk", "stored");
            stored.mSceneData.SetLength(ULONG(records.size()));
            std::memcpy(stored.mSceneData.GetData(), records.constData(), size_t(records.size()));
            // Saving comes before Build so the scenes are already in the store when the peers come
            // up.
            EXPECT_TRUE(mEngineStore->SaveScene(fade.first, stored));
        }
        Build();
        mEmbedded = &Make<cEmbeddedPatchRecall>();
        mClient = &Make<tClient>(&mRoles, &mPopups);
        Watch();
        // Ticking stops at the first settled state or after 30 seconds. A timeout is recorded by
        // the expectation below but does not end the test, so later checks may fail as a
        // consequence.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !ClientSettled() && std::chrono::steady_clock::now() < deadline; ++i)
        {
            Tick();
        }
        EXPECT_TRUE(ClientSettled());
        // Slots still queued from start-up run first, so what they log is emptied next; clearing
        // before turning would leak it into the test's first check.
        Turn();
        mSent.Clear();
        mLines.clear();
        mPopupLines.clear();
        return *mClient;
    }
    // Checks the link from both ends: the client knows this intermediate's handle, has found both
    // scene managers and sees them idle, and each of the three peers has an entry in the inform
    // list checked here. Without the peer side, a test could start before any subscription has
    // arrived.
    bool ClientSettled() const
    {
        return mClient->GetPeerHandle() == mIntermediate->GetHandle() &&
               mClient->GetStageBoxData()->IsSceneManagerFound() && mClient->GetSurfaceData()->IsSceneManagerFound() &&
               mClient->GetStageBoxData()->GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
               mClient->GetSurfaceData()->GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
               mIntermediate->GetNumberOfInformListItems(tClient::P_CUE_LIST) > 0 &&
               mEngine->GetNumberOfInformListItems(cSceneManager::CONNECTION_UPDATE_SCOPE) > 0 &&
               mEmbedded->GetNumberOfInformListItems(cEmbeddedPatchRecall::BUSY) > 0;
    }
    // Lets the queued slots run.
    static void Turn()
    {
        // Several passes, since a slot run in one pass may queue a call that needs another; a
        // longer chain is not guaranteed to finish here.
        for (int i = 0; i < 3; ++i)
        {
            QCoreApplication::processEvents();
        }
    }
    // A message to the client as the peers send it, delivered, then the queued slots run.
    void ToClient(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mIntermediate->GetHandle(), mClient->GetHandle(), method, data);
        Turn();
    }
    // What the client sent since the last call, as "method:hex" lines.
    QStringList TakeSent()
    {
        QStringList lines;
        for (const sReceivedMessage& message : mSent.From(mClient->GetHandle()))
        {
            lines << QString("%1:%2").arg(message.mMethod).arg(QString::fromLatin1(message.mData.toHex()));
        }
        mSent.Clear();
        return lines;
    }
    QStringList TakeLines()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    QStringList TakePopups()
    {
        QStringList lines = mPopupLines;
        mPopupLines.clear();
        return lines;
    }

    // Logs a signal as a short name followed by its arguments, with booleans as 0 or 1:
    // SceneIndexesChanged(1, 2, 3, 4) becomes "Indexes 1 2 3 4". Call it once per client, since a
    // second call would log every signal twice.
    void Watch()
    {
        tClient* const c = mClient;
        // Each connection keeps its own copy of this lambda, which holds only the fixture pointer,
        // so it stays valid after Watch returns.
        auto line = [this](const QString& text) { mLines << text; };
        connect(c, &tClient::SceneRecalledSignal,
                [line](QString name, UWORD n) { line(QString("SceneRecalled %1 %2").arg(name).arg(n)); });
        connect(c, &tClient::SceneHeaderChangedSignal, [line](UWORD n) { line(QString("HeaderChanged %1").arg(n)); });
        connect(c, &tClient::sceneRecallCancelled, [line] { line("RecallCancelled"); });
        connect(c, &tClient::SceneIndexesChanged, [line](UWORD a, UWORD b, UWORD d, UWORD e)
                { line(QString("Indexes %1 %2 %3 %4").arg(a).arg(b).arg(d).arg(e)); });
        connect(c, &tClient::LastRecalledSceneNameChangedSignal, [line] { line("LastNameChanged"); });
        connect(c, &tClient::LastRecalledSceneNumberChangedSignal,
                [line](UWORD n) { line(QString("LastNumberChanged %1").arg(n)); });
        connect(c, &tClient::StageBoxSceneRecallCrossFadeUpdated, [line] { line("FadeUpdated"); });
        connect(c, &tClient::sceneRecallActiveUpdated,
                [line](bool on) { line(QString("RecallActive %1").arg(int(on))); });
        connect(c, &tClient::cueListSelectedChanged, [line](bool on) { line(QString("CueListSelected %1").arg(on)); });
        connect(c, &tClient::GoPerformedSignal, [line] { line("GoPerformed"); });
        connect(c, &tClient::ScenesUpdateCompleteSignal, [line] { line("UpdateComplete"); });
        connect(c, &tClient::StageBoxSceneRecallFilterReceived,
                [line](UWORD n) { line(QString("EngineFilter %1").arg(n)); });
        connect(c, &tClient::SurfaceSceneRecallFilterReceived,
                [line](UWORD n) { line(QString("SurfaceFilter %1").arg(n)); });
        connect(c, &tClient::SceneCopying, [line](UWORD n) { line(QString("Copying %1").arg(n)); });
        connect(c, &tClient::ScenePasteing, [line](UWORD n) { line(QString("Pasting %1").arg(n)); });
        connect(c, &tClient::SceneStoring, [line](UWORD n) { line(QString("Storing %1").arg(n)); });
        connect(c, &tClient::SceneListFull, [line] { line("ListFull"); });
        connect(c, &tClient::SceneUndo, [line] { line("Undo"); });
        connect(c, &tClient::CurrentSettingsStored, [line] { line("CurrentSettingsStored"); });
        connect(c, &tClient::SceneCurrentSettingsRecalled, [line] { line("CurrentSettingsRecalled"); });
        connect(c, &tClient::SurfaceUpdateSwitchIsPressed,
                [line](int position) { line(QString("UpdateSwitch %1").arg(position)); });
        connect(c, &tClient::surfaceSceneRecallConfirmationRequest,
                [line](UWORD n) { line(QString("RecallConfirm %1").arg(n)); });
        connect(c, &tClient::surfaceUndoSceneRecallConfirmationRequest, [line] { line("UndoConfirm"); });
        connect(c, &tClient::surfaceSceneStoreAllConfirmationRequest,
                [line](UWORD n) { line(QString("StoreConfirm %1").arg(n)); });
        connect(c, &tClient::CuelistChanged, [line] { line("CuelistChanged"); });
        connect(c, &tClient::lastLoadedCueListNameChanged,
                [line](QString name) { line(QString("LoadedName %1").arg(name)); });
        // Dirty and CueFileDirty, further down, come from two separate signals, so their lines are
        // kept distinct.
        connect(c, &tClient::lastLoadedCueListIsDirtyChanged,
                [line](bool on) { line(QString("Dirty %1").arg(int(on))); });
        connect(c, &tClient::DisplaySceneAddingObjectsBusyStatus, [line] { line("BusyDisplay"); });
        connect(c, &tClient::RemoveSceneAddingObjectsBusyStatus, [line] { line("BusyRemove"); });
        connect(c, &tClient::SceneAddingObjectsBusyStatusChanged,
                [line](int n) { line(QString("Busy %1").arg(n)); });
        connect(c, &tClient::PreviewModeStatusChangedSignal,
                [line](bool on) { line(QString("Preview %1").arg(int(on))); });
        connect(c, &tClient::AutoUpdateStatusChangedSignal,
                [line](bool on) { line(QString("Tracking %1").arg(int(on))); });
        connect(c, &tClient::LocalSceneUpdateStatusChangedSignal, [line] { line("LocalScope"); });
        connect(c, &tClient::RemoteSceneUpdateStatusChangedSignal, [line] { line("RemoteScope"); });
        connect(c, &tClient::sceneUpdateModeChanged, [line](int mode) { line(QString("Mode %1").arg(mode)); });
        connect(c, &tClient::ClearCueFileList, [line] { line("ClearCueFiles"); });
        connect(c, &tClient::AddCueFileName, [line](QString name) { line(QString("AddCueFile %1").arg(name)); });
        connect(c, &tClient::DeleteCueFileName,
                [line](QString name) { line(QString("DeleteCueFile %1").arg(name)); });
        connect(c, &tClient::CueFileNameLoading, [line](QString name) { line(QString("Loading %1").arg(name)); });
        connect(c, &tClient::CueFileNowDirty, [line](bool on) { line(QString("CueFileDirty %1").arg(int(on))); });
        connect(c, &tClient::currentSceneIndexChanged, [line](int n) { line(QString("Current %1").arg(n)); });
        connect(c, &tClient::goSceneIndexChanged, [line](int n) { line(QString("Go %1").arg(n)); });
        connect(c, &tClient::requestClosePopups, [line] { line("ClosePopups"); });
    }

    // Lets the fixture pass a plain callable. With no receiver object, Qt calls it directly in the
    // emitting thread, and the connection lasts until the sender is destroyed.
    template <typename tSender, typename tSignal, typename tCall>
    static void connect(tSender* sender, tSignal signal, tCall call)
    {
        QObject::connect(sender, signal, call);
    }

    cSendRecorder mSent;
    cUIRoleManager mRoles;
    cNotificationPopupProxy mPopups;
    // This pointer and mClient stay null until BuildClient sets them from what Make returns; the
    // fixture does not delete them itself.
    cEmbeddedPatchRecall* mEmbedded = nullptr;
    tClient* mClient = nullptr;
    QStringList mLines;
    QStringList mPopupLines;
};
} // namespace nSceneClientTest
