// The go sequence of the scene manager intermediate: the current and go
// indexes, the scene keys, the confirmations and the update before a Go.
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"

namespace
{
constexpr UWORD kScenes = sSceneNumber::kNumberOfScenes;

// High byte first: 300 is appended as 0x01, 0x2C.
void AppendWord(QByteArray& bytes, UWORD value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}
} // namespace

// ---------------------------------------------------------------- indexes

QByteArray cSceneManagerIntermediate::IndexMessage() const
{
    QByteArray bytes;
    AppendWord(bytes, mCurrentIndex);
    AppendWord(bytes, SceneNumberOfIndex(mCurrentIndex));
    AppendWord(bytes, mGoIndex);
    AppendWord(bytes, SceneNumberOfIndex(mGoIndex));
    return bytes;
}

// Callers force the change when the index may be the same but the scene behind it is not, as after
// a new cue list. Without force an unchanged index sends no message.
void cSceneManagerIntermediate::SetCurrentSceneIndex(UWORD index, bool force)
{
    if (index == mCurrentIndex && !force)
    {
        return;
    }
    mCurrentIndex = index;
    mEngineData->UpdateCrossfadeTime(SceneNumberOfIndex(mCurrentIndex));
    Inform(INDEXES, IndexMessage());
}

void cSceneManagerIntermediate::SetGoSceneIndex(UWORD index, bool force)
{
    if (index == mGoIndex && !force)
    {
        return;
    }
    mGoIndex = index;
    Inform(INDEXES, IndexMessage());
}

// Sets both indexes before one message goes out, so that a receiver never sees the new current
// index beside the old go index.
void cSceneManagerIntermediate::SetCurrentAndGoSceneIndex(UWORD current, UWORD go, bool force)
{
    bool changed = false;
    if (current != mCurrentIndex || force)
    {
        mCurrentIndex = current;
        mEngineData->UpdateCrossfadeTime(SceneNumberOfIndex(mCurrentIndex));
        changed = true;
    }
    if (go != mGoIndex || force)
    {
        mGoIndex = go;
        changed = true;
    }
    if (changed)
    {
        Inform(INDEXES, IndexMessage());
    }
}

// ---------------------------------------------------------------- Go

bool cSceneManagerIntermediate::KeysIdle(bool pressed) const
{
    return pressed && !mBusy && !mWaitingForConfirmation;
}

// More than a query: when the controls are disabled it also reports the block, so call it only
// once a press would otherwise be acted on. Without an environment the controls count as enabled.
bool cSceneManagerIntermediate::SurfaceControlsDisabled()
{
    if (mEnvironment == nullptr ||
        !mEnvironment->GetPreference(cSceneManagerIntermediateEnvironment::SCENE_DISABLE_SURFACE_CONTROLS))
    {
        return false;
    }
    ControlBlocked();
    return true;
}

// The checks run from silent to reported: a press at the wrong moment is dropped, then permission,
// disabled controls and role range each give their notice. After that the press becomes an undo, a
// question or a Go. With ownAdvance set, advance decides whether the go index steps on, in place
// of the automatic increment.
void cSceneManagerIntermediate::GoSwitchPressed(bool pressed, bool resetHeld, bool ownAdvance, bool advance)
{
    if (!KeysIdle(pressed) || mAutomaticUpdateRunning)
    {
        return;
    }
    if (!HasPermission(nPermissions::SCENE_RECALL))
    {
        PermissionBlocked();
        return;
    }
    if (SurfaceControlsDisabled())
    {
        return;
    }
    if (!IsSceneAllowed(SceneNumberOfIndex(mGoIndex)))
    {
        ControlBlocked();
        return;
    }
    const bool confirm = mEnvironment != nullptr &&
                         mEnvironment->GetPreference(cSceneManagerIntermediateEnvironment::SCENE_RECALL_CONFIRMATION);
    if (resetHeld)
    {
        // Go together with the reset key is an undo. The held state is cleared and reported at
        // once, whether or not the undo still has to be confirmed.
        mResetKeyHeld = false;
        Inform(RESET_KEY, QByteArray(1, '\0'));
        if (!confirm)
        {
            UndoRecall();
            return;
        }
        mWaitingForConfirmation = true;
        Inform(UNDO_CONFIRMATION_REQUEST, QByteArray(2, '\0'));
        return;
    }
    if (confirm)
    {
        mWaitingForConfirmation = true;
        QByteArray index;
        AppendWord(index, mGoIndex);
        Inform(RECALL_CONFIRMATION_REQUEST, index);
        // Kept until the reply, which carries only yes or no, so that the confirmed Go advances as
        // the key press asked.
        mConfirmationOwnAdvance = ownAdvance;
        mConfirmationAdvances = advance;
        return;
    }
    // The request must be complete before UpdateBeforeGo, which may perform the Go within the same
    // call.
    mGoPending = true;
    mGoOwnAdvance = ownAdvance;
    mGoAdvances = advance;
    UpdateBeforeGo();
}

void cSceneManagerIntermediate::GoFromTouchScreen()
{
    // The touch screen's Go answers to the same permission and role range as the Go key.
    if (!HasPermission(nPermissions::SCENE_RECALL))
    {
        PermissionBlocked();
        return;
    }
    if (!IsSceneAllowed(SceneNumberOfIndex(mGoIndex)))
    {
        ControlBlocked();
        return;
    }
    mGoPending = true;
    // Without an advance of its own, a Go from the touch screen follows the automatic increment
    // setting.
    mGoOwnAdvance = false;
    mGoAdvances = false;
    UpdateBeforeGo();
}

void cSceneManagerIntermediate::UpdateBeforeGo()
{
    const UWORD surfaceLast = mSurfaceData->GetLastSceneRecalled();
    const UWORD engineLast = mEngineData->GetLastSceneRecalled();
    // The update needs a valid last recalled scene on both halves and an unlocked one on the
    // surface. If surface scene 4 was recalled last and is unlocked, 4 is stored first and
    // mGoPending stays set for the Go that follows; in all other cases the Go runs now.
    if (mAutoUpdateOnGo && surfaceLast < kScenes && engineLast < kScenes && !mEngineData->GetSceneLocked(surfaceLast))
    {
        // The Go runs once this store is done.
        SceneStoreAll(surfaceLast);
        return;
    }
    PerformGoInternal();
}

void cSceneManagerIntermediate::PerformGoInternal()
{
    // The role range is tested again, because the role or the go index may have changed while a
    // confirmation or a store was awaited.
    if (!IsSceneAllowed(SceneNumberOfIndex(mGoIndex)))
    {
        if (mEnvironment != nullptr)
        {
            ControlBlocked();
        }
        return;
    }
    if (!mGoPending)
    {
        return;
    }
    // The request is used up before the recall, so a further call without a new request does
    // nothing.
    mGoPending = false;
    if (mGoIndex == kNoIndex)
    {
        return;
    }
    const UWORD scene = SceneNumberOfIndex(mGoIndex);
    // A scene without data is not recalled, but the Go still counts: the current index moves and
    // the Go is reported as performed.
    if (HasDataOnEitherHalf(scene))
    {
        Recall(scene);
    }
    SetCurrentSceneIndex(mGoIndex, false);
    // If the key brought its own choice, that alone decides: with mGoAdvances false the go index
    // stays even when automatic increment is on. The current index is set first, so it takes the
    // scene just performed and not the next one.
    if (mGoOwnAdvance ? mGoAdvances : mAutoIncrement)
    {
        IncrementGoSceneIndex();
    }
    Inform(GO_PERFORMED);
}

// ---------------------------------------------------------------- Next and Previous

void cSceneManagerIntermediate::IncrementGoSceneIndex()
{
    StepGoSceneIndex(1);
}

void cSceneManagerIntermediate::DecrementGoSceneIndex()
{
    StepGoSceneIndex(-1);
}

// The next scene with data in the step's direction within the role's range; one beyond the range
// blocks, unless a cue list is selected, whose order may come back into the range further on.
void cSceneManagerIntermediate::StepGoSceneIndex(int step)
{
    if (mGoIndex >= kScenes)
    {
        mGoIndex = 0;
        return;
    }
    const sRoleProfile profile = RoleProfile();
    bool blocked = false;
    // The index is a signed int so that stepping back from 0 gives -1 and ends the loop; an
    // unsigned word would wrap to a large value.
    for (int index = int(mGoIndex) + step; index >= 0 && index < int(kScenes); index += step)
    {
        const UWORD scene = SceneNumberOfIndex(UWORD(index));
        if (!HasDataOnEitherHalf(scene))
        {
            continue;
        }
        // Only the limit that lies ahead is tested. With a range of 10 to 20, stepping up from 12
        // to scene 25 blocks at once without a cue list. In a cue list 12, 25, 18 the 25 is passed
        // over and the step ends on 18.
        if (step > 0 ? scene <= profile.mEndScene : scene >= profile.mStartScene)
        {
            SetGoSceneIndex(UWORD(index), false);
            return;
        }
        if (!mCueListSelected)
        {
            ControlBlocked();
            return;
        }
        blocked = true;
    }
    // The list ran out after at least one scene beyond the range. If no scene with data was met at
    // all, the go index stays and no notice is given.
    if (blocked)
    {
        ControlBlocked();
    }
}

void cSceneManagerIntermediate::NextSwitchPressed(bool pressed)
{
    if (KeysIdle(pressed) && !SurfaceControlsDisabled())
    {
        IncrementGoSceneIndex();
    }
}

void cSceneManagerIntermediate::PreviousSwitchPressed(bool pressed)
{
    if (KeysIdle(pressed) && !SurfaceControlsDisabled())
    {
        DecrementGoSceneIndex();
    }
}

// ---------------------------------------------------------------- Store All, New, Update

// Store All and New: a press, with the store permission, while the surface controls work.
bool cSceneManagerIntermediate::StoreKeyAccepted(bool pressed)
{
    if (!KeysIdle(pressed))
    {
        return false;
    }
    if (!HasPermission(nPermissions::SCENE_STORE))
    {
        PermissionBlocked();
        return false;
    }
    // Asked last because it sends a notice of its own; a press refused for lack of permission thus
    // gives one notice, not two.
    return !SurfaceControlsDisabled();
}

void cSceneManagerIntermediate::StoreAllSwitchPressed(bool pressed)
{
    if (!StoreKeyAccepted(pressed))
    {
        return;
    }
    const UWORD scene = SceneNumberOfIndex(mCurrentIndex);
    if (mEngineData->GetSceneLocked(scene))
    {
        return;
    }
    const bool confirm = mEnvironment != nullptr &&
                         mEnvironment->GetPreference(cSceneManagerIntermediateEnvironment::SCENE_STORE_CONFIRMATION);
    // The question is asked only where data would be overwritten; an empty scene is stored at once
    // even with the preference on.
    if (!confirm || !HasDataOnEitherHalf(scene))
    {
        SceneStoreAll(scene);
        return;
    }
    mWaitingForConfirmation = true;
    QByteArray number;
    AppendWord(number, scene);
    Inform(STORE_CONFIRMATION_REQUEST, number);
}

// Looks for the first empty scene from the current one to the end of the role's range, then from
// the start of the range up to the current one. With a range of 10 to 20, scene 15 current and 15
// to 20 in use, the second loop tries 10 to 14. Both loops stop as soon as found is set.
void cSceneManagerIntermediate::NewSwitchPressed(bool pressed)
{
    if (!StoreKeyAccepted(pressed))
    {
        return;
    }
    const sRoleProfile profile = RoleProfile();
    const UWORD start = SceneNumberOfIndex(mCurrentIndex);
    UWORD found = sSceneNumber::NO_SCENE;
    for (UWORD scene = start; scene <= profile.mEndScene && scene < kScenes && found == sSceneNumber::NO_SCENE;
         ++scene)
    {
        found = HasDataOnEitherHalf(scene) ? found : scene;
    }
    for (UWORD scene = profile.mStartScene; scene < start && scene < kScenes && found == sSceneNumber::NO_SCENE;
         ++scene)
    {
        found = HasDataOnEitherHalf(scene) ? found : scene;
    }
    if (found == sSceneNumber::NO_SCENE)
    {
        Inform(SCENE_LIST_FULL);
        return;
    }
    SceneStoreAll(found);
    // The new scene's number serves as an index only without a cue list. With one selected the
    // indexes are places in the list, so they stay where they are.
    if (!mCueListSelected)
    {
        SetCurrentAndGoSceneIndex(found, found, true);
    }
}

// Nothing is stored here; the press is only passed on under the parameter the caller gives.
void cSceneManagerIntermediate::UpdateSwitchPressed(bool pressed, UWORD parameter)
{
    if (KeysIdle(pressed) && !SurfaceControlsDisabled())
    {
        Inform(parameter, QByteArray(1, '\1'));
    }
}

// ---------------------------------------------------------------- confirmations

void cSceneManagerIntermediate::CloseConfirmation()
{
    mWaitingForConfirmation = false;
}

// The waiting state ends before the Go starts, and the closing message follows for either answer.
// On yes the advance choice saved with the key press is put back.
void cSceneManagerIntermediate::SceneRecallConfirmationReply(bool yes)
{
    CloseConfirmation();
    if (yes)
    {
        mGoPending = true;
        mGoOwnAdvance = mConfirmationOwnAdvance;
        mGoAdvances = mConfirmationAdvances;
        UpdateBeforeGo();
    }
    Inform(CONFIRMATION_CLOSED);
}

void cSceneManagerIntermediate::UndoConfirmationReply(bool yes)
{
    CloseConfirmation();
    if (yes)
    {
        UndoRecall();
    }
    Inform(CONFIRMATION_CLOSED);
}

// The scene comes with the reply, so a move of the current index while the question was open does
// not change what is stored.
void cSceneManagerIntermediate::StoreConfirmationReply(bool yes, UWORD scene)
{
    CloseConfirmation();
    if (yes)
    {
        SceneStoreAll(scene);
    }
    Inform(CONFIRMATION_CLOSED);
}

// ---------------------------------------------------------------- following the cue list, recalls and role

void cSceneManagerIntermediate::SetCueListSelected(const cJVNetMessage& message, bool selected)
{
    if (selected == mCueListSelected)
    {
        return;
    }
    // Both scene numbers must be read before the flag changes, since the same index stands for
    // another scene afterwards.
    const UWORD oldCurrent = SceneNumberOfIndex(mCurrentIndex);
    const UWORD oldGo = SceneNumberOfIndex(mGoIndex);
    mCueListSelected = selected;
    InformOtherObjects(message);
    if (!selected)
    {
        SetCurrentAndGoSceneIndex(oldCurrent == kNoIndex ? 0 : oldCurrent, oldGo == kNoIndex ? 0 : oldGo, true);
        return;
    }
    bool currentFound = false;
    bool goFound = false;
    bool any = false;
    for (UWORD index = 0; index < kScenes && !(currentFound && goFound); ++index)
    {
        const UWORD entry = mAllowedCueList[index];
        if (entry == nCuelist::kEmpty)
        {
            continue;
        }
        any = true;
        // When both indexes stand for the same scene they move together, which sends one message
        // instead of two.
        if (!currentFound && !goFound && entry == oldCurrent && entry == oldGo)
        {
            SetCurrentAndGoSceneIndex(index, index, true);
            currentFound = goFound = true;
        }
        else if (!currentFound && entry == oldCurrent)
        {
            SetCurrentSceneIndex(index, true);
            currentFound = true;
        }
        else if (!goFound && entry == oldGo)
        {
            SetGoSceneIndex(index, true);
            goFound = true;
        }
    }
    // No entry was met in the whole list; the loop ends early only after both scenes have been
    // found, and then any is set.
    if (!any)
    {
        SetCurrentAndGoSceneIndex(kNoIndex, kNoIndex, true);
    }
    else if (!currentFound && !goFound)
    {
        SetCurrentAndGoSceneIndex(0, 0, true);
    }
    else if (!currentFound)
    {
        SetCurrentSceneIndex(0, true);
    }
    else if (!goFound)
    {
        SetGoSceneIndex(0, true);
    }
}

// Lets the current index follow a recalled scene without touching the go index. In a list 4, 9, 4
// with the current index at 1, scene 4 gives index 2; with the current index at 2, scene 9 lies
// only before it and gives 1. A scene not in the list gives no index.
void cSceneManagerIntermediate::MoveCurrentWithEmbedded(UWORD scene)
{
    if (!mMoveCurrentWithEmbedded)
    {
        return;
    }
    UWORD index = kNoIndex;
    if (mCueListSelected)
    {
        // Of several places in the list, the one at or after the current index is taken first.
        UWORD first = kNoIndex;
        // May stop at the first empty entry because CueListChanged packs the allowed list without
        // gaps.
        for (UWORD i = 0; i < kScenes && mAllowedCueList[i] != nCuelist::kEmpty; ++i)
        {
            if (mAllowedCueList[i] == scene)
            {
                first = first == kNoIndex ? i : first;
                if (index == kNoIndex && (mCurrentIndex == kNoIndex || i >= mCurrentIndex))
                {
                    index = i;
                }
            }
        }
        index = index == kNoIndex ? first : index;
    }
    else if (scene <= kScenes)
    {
        index = scene;
    }
    SetCurrentSceneIndex(index, false);
}

void cSceneManagerIntermediate::ValidateSceneIndexValues()
{
    // With a cue list selected the role takes effect through the allowed list, which
    // CueListChanged builds and sets the indexes for.
    if (mCueListSelected)
    {
        return;
    }
    const sRoleProfile profile = RoleProfile();
    // Each index is judged on its own: with a range of 10 to 20, current 12 and go 25 become 12
    // and 10. The forced call below sends the indexes even if neither changed.
    const UWORD current = IsSceneAllowed(SceneNumberOfIndex(mCurrentIndex)) ? mCurrentIndex : profile.mStartScene;
    const UWORD go = IsSceneAllowed(SceneNumberOfIndex(mGoIndex)) ? mGoIndex : profile.mStartScene;
    SetCurrentAndGoSceneIndex(current, go, true);
}
