// The scene client's syscall-thread half: the intermediate's and the engine's
// messages, the data clients' callbacks and the cross-fade tick.
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"

#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

namespace
{
// Reads the word at a byte offset, so consecutive words lie at 0, 2, 4 and 6. It checks no length
// itself: the handlers rely on EntrypointMessage having compared the payload with the least size
// in kHandlers.
UWORD WordAt(const cJVNetMessage& message, int offset)
{
    return message.GetDataBufferUWORD(offset);
}
} // namespace

// Messages that only pass their one value on to a signal (none, or a word, a name or a flag at 0).
template <void (cSceneManagerIntermediateClient::*Signal)()>
void cSceneManagerIntermediateClient::Forward(cJVNetMessage&)
{
    // The signal is a template argument, so each table row gets its own instance with the plain
    // handler signature and needs no hand-written method.
    emit(this->*Signal)();
}

template <void (cSceneManagerIntermediateClient::*Signal)(UWORD)>
void cSceneManagerIntermediateClient::ForwardWord(cJVNetMessage& message)
{
    emit(this->*Signal)(WordAt(message, 0));
}

// The rows using this have a least payload of 0, so an empty message is legal and emits an empty
// name.
template <void (cSceneManagerIntermediateClient::*Signal)(QString)>
void cSceneManagerIntermediateClient::ForwardName(cJVNetMessage& message)
{
    emit(this->*Signal)(MessageName(message, 0));
}

template <void (cSceneManagerIntermediateClient::*Signal)(bool)>
void cSceneManagerIntermediateClient::ForwardFlag(cJVNetMessage& message)
{
    emit(this->*Signal)(UBYTEToBool(message.GetDataBufferUBYTE(0)));
}

// Each message's least payload; a shorter one is traced and dropped whole.
const cSceneManagerIntermediateClient::sHandler cSceneManagerIntermediateClient::kHandlers[] = {
    {P_SCENE_RECALLED, 2, &cSceneManagerIntermediateClient::HandleSceneRecalled},
    {P_INDEXES, 8, &cSceneManagerIntermediateClient::HandleIndexes},
    {P_CUE_LIST_SELECTED, 1, &cSceneManagerIntermediateClient::HandleCueListSelected},
    {P_CUE_LIST, 2 * kNumberOfScenes, &cSceneManagerIntermediateClient::HandleCueList},
    {P_GO_PERFORMED, 0, &cSceneManagerIntermediateClient::Forward<&cSceneManagerIntermediateClient::GoPerformedSignal>},
    {P_SCENE_STORED, 2, &cSceneManagerIntermediateClient::ForwardWord<&cSceneManagerIntermediateClient::SceneStoring>},
    {P_SCENE_COPIED, 2, &cSceneManagerIntermediateClient::ForwardWord<&cSceneManagerIntermediateClient::SceneCopying>},
    {P_SCENE_PASTED, 2, &cSceneManagerIntermediateClient::ForwardWord<&cSceneManagerIntermediateClient::ScenePasteing>},
    {P_SCENE_LIST_FULL, 0, &cSceneManagerIntermediateClient::Forward<&cSceneManagerIntermediateClient::SceneListFull>},
    {P_RECALL_UNDONE, 0, &cSceneManagerIntermediateClient::Forward<&cSceneManagerIntermediateClient::SceneUndo>},
    {P_CUE_FILES_CLEARED, 0, &cSceneManagerIntermediateClient::Forward<&cSceneManagerIntermediateClient::ClearCueFileList>},
    {P_CUE_FILE_ADDED, 0, &cSceneManagerIntermediateClient::ForwardName<&cSceneManagerIntermediateClient::AddCueFileName>},
    {P_CUE_FILE_DELETED, 0, &cSceneManagerIntermediateClient::ForwardName<&cSceneManagerIntermediateClient::DeleteCueFileName>},
    {P_LAST_LOADED_NAME, 0, &cSceneManagerIntermediateClient::ForwardName<&cSceneManagerIntermediateClient::CueFileNameLoading>},
    {P_CUE_LIST_DIRTY, 1, &cSceneManagerIntermediateClient::ForwardFlag<&cSceneManagerIntermediateClient::CueFileNowDirty>},
    {P_CUE_FILE_STATUS, 0, &cSceneManagerIntermediateClient::HandleCueFileStatus},
    {P_UPDATE_KEY_LEFT, 1, &cSceneManagerIntermediateClient::HandleUpdateKey},
    {P_UPDATE_KEY_RIGHT, 1, &cSceneManagerIntermediateClient::HandleUpdateKey},
    {P_RECALL_CONFIRMATION_REQUEST, 2, &cSceneManagerIntermediateClient::ForwardWord<&cSceneManagerIntermediateClient::surfaceSceneRecallConfirmationRequest>},
    {P_UNDO_CONFIRMATION_REQUEST, 0, &cSceneManagerIntermediateClient::Forward<&cSceneManagerIntermediateClient::surfaceUndoSceneRecallConfirmationRequest>},
    {P_STORE_CONFIRMATION_REQUEST, 2, &cSceneManagerIntermediateClient::ForwardWord<&cSceneManagerIntermediateClient::surfaceSceneStoreAllConfirmationRequest>},
    {P_CONFIRMATION_CLOSED, 0, &cSceneManagerIntermediateClient::Forward<&cSceneManagerIntermediateClient::requestClosePopups>},
    {P_EMBEDDED_RECALL_ACTIVE, 1, &cSceneManagerIntermediateClient::HandleEmbeddedRecall},
    {P_RECALL_STARTED, 2, &cSceneManagerIntermediateClient::HandleRecallStarted},
    {P_REMOTE_UPDATE_SCOPE, 1, &cSceneManagerIntermediateClient::HandleRemoteScope},
};

// Takes the text from offset up to the first NUL or the end of the message, whichever comes first,
// so a name without a terminator cannot run past the payload. With nothing to read it gives a null
// QString: a P_SCENE_RECALLED of exactly 2 bytes starts and ends at 2. Bytes are read as Latin-1.
QString cSceneManagerIntermediateClient::MessageName(const cJVNetMessage& message, int offset)
{
    const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer());
    int end = offset;
    while (end < message.GetLength() && text[end] != '\0')
    {
        ++end;
    }
    return end > offset ? QString::fromLatin1(text + offset, end - offset) : QString();
}

// Looks the method up in kHandlers and runs the first match. The size check here is what lets
// handlers read their fixed offsets unchecked, so a handler that starts reading further needs its
// table entry raised too.
void cSceneManagerIntermediateClient::EntrypointMessage(cJVNetMessage& message)
{
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod == message.mMethod)
        {
            if (cAudioDriver::HasPayload(message, handler.mPayload, GetName()))
            {
                (this->*handler.mHandle)(message);
            }
            // A known method ends here even when its payload was too short; the base class does
            // not get a second look at it.
            return;
        }
    }
    // Methods without a table row belong to the base class, which still has to see them.
    cSeekObject::EntrypointMessage(message);
}

// Both halves of the peer's address change under one lock, so no reader holding mStateMutex can
// pair a new connection with an old handle. The request for the cue file names goes out after the
// lock is released.
void cSceneManagerIntermediateClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    {
        QMutexLocker lock(&mStateMutex);
        mPeerConnectionId = connectionId;
        mPeerHandle = handle;
        // A peer found anew answers nothing flushed to the one before.
        mFlushesUnanswered = 0;
    }
    Send(M_SEND_CUE_FILE_NAMES);
}

// Announces the recall with the name from the message, then shows a pop-up with the name held in
// the surface data. The signals go out before the range check, so listeners also hear of numbers
// at or above kNumberOfScenes; only the pop-up needs a valid scene to look up.
void cSceneManagerIntermediateClient::HandleSceneRecalled(cJVNetMessage& message)
{
    const UWORD scene = WordAt(message, 0);
    const QString name = MessageName(message, 2);
    emit SceneRecalledSignal(name, scene);
    emit LastRecalledSceneNameChangedSignal();
    if (scene >= kNumberOfScenes)
    {
        return;
    }
    QString itemName;
    {
        // The poll lock covers the read of the data client. The name is copied into a QString
        // inside it, so the pop-up below needs neither the lock nor the client's buffer.
        cSyscallMessagesPollLocker pollLock;
        itemName = QString::fromLatin1(mSurfaceData->GetSceneName(scene));
    }
    // Spaces are removed from a copy, so a name made only of blanks counts as no name while a real
    // one keeps its spacing.
    if (!QString(itemName).remove(QLatin1Char(' ')).isEmpty())
    {
        Popup(QStringLiteral("Scene Recalled: ") + itemName);
    }
    else
    {
        // Scene numbers count from 0 inside and from 1 on the screen: scene 0 is shown as "Scene 1
        // recalled".
        Popup(tr("Scene %1 recalled", "%1:Scene Number").arg(int(scene) + 1));
    }
}

// Stores the current and go indexes and passes all four words on. The signals leave for every
// message, changed or not; the pop-up appears only when the go index differs from the stored one,
// so a repeated message does not show it again.
void cSceneManagerIntermediateClient::HandleIndexes(cJVNetMessage& message)
{
    const UWORD current = WordAt(message, 0);
    const UWORD currentScene = WordAt(message, 2);
    const UWORD go = WordAt(message, 4);
    const UWORD goScene = WordAt(message, 6);
    bool goChanged = false;
    {
        QMutexLocker lock(&mStateMutex);
        mCurrentIndex = current;
        // The comparison has to come before the store on the next line, or a change would never be
        // seen.
        goChanged = go != mGoIndex;
        mGoIndex = go;
    }
    // kNoScene in the go scene word means nothing follows, so no name is looked up.
    if (goChanged)
    {
        Popup(goScene == kNoScene ? QStringLiteral("No Next Scene")
                                  : QStringLiteral("Next Scene: ") + getNextSceneRecallName());
    }
    emit SceneIndexesChanged(current, currentScene, go, goScene);
    emit currentSceneIndexChanged(current);
    emit goSceneIndexChanged(go);
}

// The state is stored first and the signal sent once the lock is gone, so a directly connected
// slot reads the new value and does not find mStateMutex held by this call. The other handlers
// keep the same order.
void cSceneManagerIntermediateClient::HandleCueListSelected(cJVNetMessage& message)
{
    const bool selected = UBYTEToBool(message.GetDataBufferUBYTE(0));
    {
        QMutexLocker lock(&mStateMutex);
        mCueListSelected = selected;
    }
    emit cueListSelectedChanged(selected);
}

// Takes over the whole cue list and decides whether it is the one the model should be rebuilt
// from. With two flushes unanswered, a list that differs from mLastFlushed lowers the count to 1
// and stays silent; the next, equal to mLastFlushed, sets it to 0 and is announced. With none
// unanswered, a list is announced at once.
void cSceneManagerIntermediateClient::HandleCueList(cJVNetMessage& message)
{
    bool answered = true;
    {
        QMutexLocker lock(&mStateMutex);
        for (UWORD entry = 0; entry < kNumberOfScenes; ++entry)
        {
            // Entry n lies at byte 2n, entry 3 at byte 6. The least payload of 2 * kNumberOfScenes
            // covers the last one.
            mCueArray[entry] = WordAt(message, 2 * entry);
        }
        // A list equal to the last one flushed settles all earlier flushes too, so the count goes
        // straight to 0 rather than down by one.
        if (mCueArray == mLastFlushed)
        {
            mFlushesUnanswered = 0;
        }
        else if (mFlushesUnanswered > 0)
        {
            --mFlushesUnanswered;
        }
        answered = mFlushesUnanswered == 0;
    }
    // The model is rebuilt from the answer to the last flush, not from those it overtook.
    if (answered)
    {
        emit CuelistChanged();
    }
}

// Uses nothing from the payload. While a flush is unanswered it stays silent, because
// HandleCueList announces the list itself when the count reaches 0.
void cSceneManagerIntermediateClient::HandleCueFileStatus(cJVNetMessage&)
{
    bool answered = true;
    {
        QMutexLocker lock(&mStateMutex);
        answered = mFlushesUnanswered == 0;
    }
    if (answered)
    {
        emit CuelistChanged();
    }
}

// Serves both update keys and tells them apart by the message's method: left gives 0, right gives
// 1. Only a press is passed on; a release, flag 0, emits nothing.
void cSceneManagerIntermediateClient::HandleUpdateKey(cJVNetMessage& message)
{
    if (UBYTEToBool(message.GetDataBufferUBYTE(0)))
    {
        emit SurfaceUpdateSwitchIsPressed(message.mMethod == P_UPDATE_KEY_LEFT ? 0 : 1);
    }
}

// Going active opens a recall unless one is already open, in which case the scene being recalled
// is kept. Going inactive only clears the flag: ActionTick then ends the recall, so the signal
// with false comes from there.
void cSceneManagerIntermediateClient::HandleEmbeddedRecall(cJVNetMessage& message)
{
    const bool active = UBYTEToBool(message.GetDataBufferUBYTE(0));
    bool started = false;
    {
        QMutexLocker lock(&mStateMutex);
        if (active == mEmbeddedRecallActive)
        {
            return;
        }
        mEmbeddedRecallActive = active;
        if (active && !mRecallActive)
        {
            mRecallActive = true;
            // The message carries no scene number, so the recall is open without one.
            mSceneBeingRecalled = kNoScene;
            started = true;
        }
    }
    if (started)
    {
        emit sceneRecallActiveUpdated(true);
    }
}

void cSceneManagerIntermediateClient::HandleRecallStarted(cJVNetMessage& message)
{
    const UWORD scene = WordAt(message, 0);
    if (scene >= kNumberOfScenes)
    {
        // Traced but not refused: StartSceneCrossFade still marks the recall active and merely
        // loads no countdown for such a number.
        DEBUG_ERR_TRACE("%s: recall start of scene %d, outside 0 to %d", GetName(), int(scene),
                        int(kNumberOfScenes) - 1);
    }
    StartSceneCrossFade(scene);
}

// Keeps the remote half of the update scope. Tracking is true when either side is AUTO, the same
// rule SceneUpdateStatusChanged applies when the local half changes, so the two must stay alike.
void cSceneManagerIntermediateClient::HandleRemoteScope(cJVNetMessage& message)
{
    const UBYTE scope = message.GetDataBufferUBYTE(0);
    bool tracking = false;
    {
        QMutexLocker lock(&mStateMutex);
        mRemoteScope = nSceneUpdate::eScope(scope);
        tracking = scope == nSceneUpdate::AUTO || mLocalScope == nSceneUpdate::AUTO;
    }
    emit AutoUpdateStatusChangedSignal(tracking);
    emit RemoteSceneUpdateStatusChangedSignal();
}

// ------------------------------------------------------------------ cross-fades

UWORD cSceneManagerIntermediateClient::CrossFadeTicks(UWORD time)
{
    // Zero means no fade and must stay zero, since StartSceneCrossFade starts no ticker for it.
    if (time == 0)
    {
        return 0;
    }
    // A time of 256 gives 50 ticks and 128 gives 25. The product is formed in ULONG because 65535
    // * 50 is 3276750; the quotient, 12799 at most, fits a UWORD again.
    const UWORD ticks = UWORD(ULONG(time) * 50 / 256);
    // A short but real fade must not round down to none: time 5 gives 250 / 256 = 0 and is lifted
    // to 1.
    return ticks < 1 ? 1 : ticks;
}

// Refreshes the stored fade length of one scene, where GotAllHeaders replaces them all. A
// countdown already running keeps the length it was started with.
void cSceneManagerIntermediateClient::SetSceneCrossFadeMax(UWORD scene)
{
    if (scene >= kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("%s: cross-fade of scene %d, outside 0 to %d", GetName(), int(scene),
                        int(kNumberOfScenes) - 1);
        return;
    }
    UWORD time = 0;
    {
        // The poll lock ends with this block, before mStateMutex is taken. The two are not nested
        // here, so no lock order between them arises.
        cSyscallMessagesPollLocker pollLock;
        time = mStageBoxData->GetCrossFadeTime(scene);
    }
    QMutexLocker lock(&mStateMutex);
    mFadeLength[scene] = CrossFadeTicks(time);
}

// Opens a recall and, if the scene has a fade length, its countdown. A scene without one, or out
// of range, leaves the ticker alone; if that is not running, the next ActionTick closes the recall
// unless an embedded recall is active.
void cSceneManagerIntermediateClient::StartSceneCrossFade(UWORD scene)
{
    bool tickerStarted = false;
    {
        QMutexLocker lock(&mStateMutex);
        mRecallActive = true;
        mSceneBeingRecalled = scene;
        if (scene < kNumberOfScenes)
        {
            // A recall of a scene still counting starts its fade again from the full length; a
            // length of 0 clears it.
            mFadeCountdown[scene] = mFadeLength[scene];
            if (mFadeLength[scene] != 0 && !mTickerRunning)
            {
                mTickerRunning = true;
                tickerStarted = true;
            }
        }
    }
    emit sceneRecallActiveUpdated(true);
    // Only a ticker that was idle needs this first update. One already running for another scene
    // reports on every tick anyway.
    if (tickerStarted)
    {
        emit StageBoxSceneRecallCrossFadeUpdated();
    }
}

// The caller must hold mStateMutex. The fixed true is what the caller stores in its own flag, so
// that the signal can be sent after unlocking.
bool cSceneManagerIntermediateClient::EndRecallLocked()
{
    mRecallActive = false;
    mSceneBeingRecalled = kNoScene;
    return true;
}

// Advances the countdowns of all scenes by one step and closes recalls. Zero is an idle scene, a
// positive value counts the fade down, and a negative one counts the hold after it towards
// -kFadeHoldTicks. A length of 3 goes 3, 2, 1, -1 and on down, then to 0. Decisions are taken
// under the lock and signalled after it.
void cSceneManagerIntermediateClient::ActionTick()
{
    bool ticked = false;
    bool ended = false;
    {
        QMutexLocker lock(&mStateMutex);
        if (mTickerRunning)
        {
            bool live = false;
            bool fading = false;
            for (SLONG& countdown : mFadeCountdown)
            {
                if (countdown == 0)
                {
                    continue;
                }
                if (countdown == 1)
                {
                    // Steps over 0, which would mark the scene idle and skip its hold.
                    countdown = -1;
                    live = true;
                }
                else if (countdown == -kFadeHoldTicks)
                {
                    // The hold is over and the scene is idle again. It does not count as live, so
                    // the last scene to get here lets the ticker stop.
                    countdown = 0;
                }
                else
                {
                    --countdown;
                    live = true;
                    fading = true;
                }
            }
            if (!live)
            {
                mTickerRunning = false;
            }
            if (!fading && !mEmbeddedRecallActive)
            {
                ended = EndRecallLocked();
            }
            // Set on the tick that stops the ticker too, so listeners get one more update after
            // the last countdown has reached 0.
            ticked = true;
        }
        else if (mRecallActive && !mEmbeddedRecallActive)
        {
            // Ends recalls that have no ticker behind them: a scene with fade length 0, a number
            // out of range, or an embedded recall whose flag has since been cleared.
            ended = EndRecallLocked();
        }
    }
    if (ended)
    {
        emit sceneRecallActiveUpdated(false);
    }
    if (ticked)
    {
        emit StageBoxSceneRecallCrossFadeUpdated();
    }
}

// ------------------------------------------------------------------ the data clients' callbacks

bool cSceneManagerIntermediateClient::TargetKnown(eTarget target) const
{
    // The callbacks use the target as an index into two-element arrays and find the other one as 1
    // - target. That relies on these two having the values 0 and 1, so a third target would need
    // more than a new case here.
    if (target == nSceneDataTarget::STAGEBOX || target == nSceneDataTarget::SURFACE)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target));
    return false;
}

void cSceneManagerIntermediateClient::SceneHeaderChanged(eTarget target, UWORD scene)
{
    if (TargetKnown(target))
    {
        emit SceneHeaderChangedSignal(scene);
    }
    // Both values are copied under one lock and compared after it, as the signals below must not
    // be sent with the mutex held.
    UWORD last = kNoScene;
    UWORD go = 0;
    {
        QMutexLocker lock(&mStateMutex);
        last = mLastRecalledSurface;
        go = mGoIndex;
    }
    // The number of the last recalled scene has not changed, but its name may have, so the name is
    // announced again. Before any recall the value is kNoScene and nothing is sent.
    if (last != kNoScene && scene == last)
    {
        emit LastRecalledSceneNameChangedSignal();
    }
    if (scene == go)
    {
        emit goSceneIndexChanged(scene);
    }
}

// Follows only recalls of kCurrentSettings and waits until both targets have reported one, in
// either order. A second report from the same target just sets its flag again.
void cSceneManagerIntermediateClient::SceneRecalled(eTarget target, UWORD scene)
{
    if (!TargetKnown(target) || scene != kCurrentSettings)
    {
        return;
    }
    bool both = false;
    {
        QMutexLocker lock(&mStateMutex);
        mCurrentSettingsRecalled[target] = true;
        both = mCurrentSettingsRecalled[0] && mCurrentSettingsRecalled[1];
        if (both)
        {
            // Both flags are cleared with the announcement, so the next one needs a fresh report
            // from each side.
            mCurrentSettingsRecalled[0] = false;
            mCurrentSettingsRecalled[1] = false;
        }
    }
    if (both)
    {
        emit SceneCurrentSettingsRecalled();
    }
}

void cSceneManagerIntermediateClient::SceneRecallFilterReceived(eTarget target, UWORD scene)
{
    if (!TargetKnown(target))
    {
        return;
    }
    if (target == nSceneDataTarget::STAGEBOX)
    {
        emit StageBoxSceneRecallFilterReceived(scene);
    }
    else
    {
        emit SurfaceSceneRecallFilterReceived(scene);
    }
}

// Clears this target's pending flag and looks at the other's: for target 0 that is entry 1 - 0 =
// 1. The later of two pending targets therefore sends the signal, and a target updated alone sends
// it at once. cSceneUpdateManager shows its completion pop-up from it.
void cSceneManagerIntermediateClient::ScenesUpdated(eTarget target)
{
    if (!TargetKnown(target))
    {
        return;
    }
    bool complete = false;
    {
        QMutexLocker lock(&mStateMutex);
        mUpdatePending[target] = false;
        complete = !mUpdatePending[1 - target];
    }
    if (complete)
    {
        emit ScenesUpdateCompleteSignal();
    }
}

// Announces a number only when both targets agree on it. If both stand at 4 and the stage box
// moves to 7, nothing is sent; the surface reaching 7 then sends the signal once, so listeners do
// not see a recall that is half done.
void cSceneManagerIntermediateClient::LastRecalledSceneNumberChanged(eTarget target, UWORD scene)
{
    if (!TargetKnown(target))
    {
        return;
    }
    bool same = false;
    {
        QMutexLocker lock(&mStateMutex);
        if (target == nSceneDataTarget::STAGEBOX)
        {
            mLastRecalledStageBox = scene;
            same = scene == mLastRecalledSurface;
        }
        else
        {
            mLastRecalledSurface = scene;
            same = scene == mLastRecalledStageBox;
        }
    }
    if (same)
    {
        emit LastRecalledSceneNumberChangedSignal(scene);
    }
}

// Rebuilds the table of fade lengths, from the stage box data whichever target reported. The
// lengths are gathered in a local array under the poll lock and copied in one go under
// mStateMutex, so a reader holding the mutex sees the old table or the new one, not a mixture.
void cSceneManagerIntermediateClient::GotAllHeaders(eTarget)
{
    std::array<UWORD, kNumberOfScenes> lengths;
    {
        cSyscallMessagesPollLocker pollLock;
        for (UWORD scene = 0; scene < kNumberOfScenes; ++scene)
        {
            lengths[scene] = CrossFadeTicks(mStageBoxData->GetCrossFadeTime(scene));
        }
    }
    {
        QMutexLocker lock(&mStateMutex);
        mFadeLength = lengths;
    }
    emit AllSceneHeadersCopied();
}

// Only the index is read under the lock; the conversion to a scene number runs after it is
// released.
UWORD cSceneManagerIntermediateClient::GetCurrentSceneNumber()
{
    UWORD current = 0;
    {
        QMutexLocker lock(&mStateMutex);
        current = mCurrentIndex;
    }
    return SceneIndexToNumber(current);
}

// Each target reports its own total, which replaces its previous one; the display follows the sum.
// From 0 and 0, a count of 3 shows the busy status, 2 from the other side only reports 5, and the
// status is removed once both are back at 0. The sum is reported on every call.
void cSceneManagerIntermediateClient::AddingObjectBusyStatusChanged(eTarget target, ULONG count)
{
    if (!TargetKnown(target))
    {
        return;
    }
    ULONG before = 0;
    ULONG after = 0;
    {
        QMutexLocker lock(&mStateMutex);
        before = mBusyCount[0] + mBusyCount[1];
        mBusyCount[target] = count;
        after = mBusyCount[0] + mBusyCount[1];
    }
    if ((before & 0xFFFF) == 0 && after != 0)
    {
        emit DisplaySceneAddingObjectsBusyStatus();
    }
    else if (before != 0 && after == 0)
    {
        emit RemoveSceneAddingObjectsBusyStatus();
    }
    emit SceneAddingObjectsBusyStatusChanged(int(after));
}

// The stage box alone decides the preview mode; a report from any other target is dropped without
// a trace.
void cSceneManagerIntermediateClient::PreviewModeStatusChanged(eTarget target, bool on)
{
    if (target != nSceneDataTarget::STAGEBOX)
    {
        return;
    }
    {
        QMutexLocker lock(&mStateMutex);
        mPreviewMode = on;
    }
    emit PreviewModeStatusChangedSignal(on);
}

// Keeps the local half of the update scope, as told by the stage box. mRemoteScope is read under
// the same lock, so the tracking flag is worked out from one consistent pair.
void cSceneManagerIntermediateClient::SceneUpdateStatusChanged(eTarget target, nSceneUpdate::eScope scope)
{
    if (target != nSceneDataTarget::STAGEBOX)
    {
        return;
    }
    bool tracking = false;
    {
        QMutexLocker lock(&mStateMutex);
        mLocalScope = scope;
        tracking = mRemoteScope == nSceneUpdate::AUTO || scope == nSceneUpdate::AUTO;
    }
    emit LocalSceneUpdateStatusChangedSignal();
    emit AutoUpdateStatusChangedSignal(tracking);
}
