// The insert page's check: whether the pending choice differs from the channel's patch, may be
// applied, sends a stereo pair to one point twice, and whether the channel's patch is consistent.
#include "TouchScreen/Forms/Processing/InsertForm.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"

namespace
{
// An unpatched return and a missing one both come out as null, so callers need a single test for
// "no source".
const cAudioSendPoint* SourceOf(const cAudioReceivePoint* point)
{
    return point != nullptr ? point->GetSendPoint() : nullptr;
}

// Looks at the first fed point only; a send that feeds several is caught by the size tests in
// ComputeDiffers.
const cAudioReceivePoint* FirstOf(const cAudioSendPoint* point)
{
    return point != nullptr ? point->GetFirstReceivePoint() : nullptr;
}

// Null and the TARGET_NONE point both count as unassigned. IsInvalidTarget is false for null, so
// the null test has to stand beside it.
bool HasTarget(const cAudioReceivePoint* point)
{
    return point != nullptr && !cInsertForm::IsInvalidTarget(point);
}

// The source-side twin of HasTarget: a muted source stands for "nothing returned", just as null
// does.
bool HasSource(const cAudioSendPoint* point)
{
    return point != nullptr && !cInsertForm::IsMuted(point);
}

// The parent type is tested before the cast, and the result is null for null, for a point of
// another kind and for a parent that is no cFXUnit. Callers compare or test it before use.
const cFXUnit* FXUnitOf(const cAudioReceivePoint* point)
{
    return cInsertForm::IsFX(point) ? dynamic_cast<const cFXUnit*>(point->GetParent()) : nullptr;
}

const cFXUnit* FXUnitOf(const cAudioSendPoint* point)
{
    return cInsertForm::IsFX(point) ? dynamic_cast<const cFXUnit*>(point->GetParent()) : nullptr;
}

// Compares by address, not with Equals, so two distinct objects for the same target do not match.
// An empty list contains nothing, not even a null point.
bool Contains(const QList<cAudioReceivePoint*>& list, const cAudioReceivePoint* point)
{
    for (const cAudioReceivePoint* const entry : list)
    {
        if (entry == point)
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool cInsertForm::IsFX(const cAudioSendPoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_FX_UNIT;
}

bool cInsertForm::IsFX(const cAudioReceivePoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_FX_UNIT;
}

bool cInsertForm::IsSocket(const cAudioSendPoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_SOCKET;
}

bool cInsertForm::IsSocket(const cAudioReceivePoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_SOCKET;
}

// False for null: a missing point is not the same as a point that says "no target".
bool cInsertForm::IsInvalidTarget(const cAudioReceivePoint* point)
{
    return point != nullptr && point->GetTarget().mTargetType == TARGET_NONE;
}

bool cInsertForm::IsMuted(const cAudioSendPoint* point)
{
    return point != nullptr && point->GetSource().mSourceType == SOURCE_MUTED_CHANNEL;
}

// Calls nest through the returned flag. An outer call gets true, an inner one false; the inner
// PerformTestForDirtyStatus(false) then does nothing and the outer one, passed true, runs the
// check once. The flag starts out true, so until the first resume every caller gets false.
bool cInsertForm::SuspendTestForDirtyStatus()
{
    const bool wasSuspended = mDirtyTestSuspended;
    mDirtyTestSuspended = true;
    return !wasSuspended;
}

void cInsertForm::PerformTestForDirtyStatus(bool resume)
{
    if (!resume)
    {
        return;
    }
    // Cleared before the call, as TestForDirtyStatus returns at once while the flag is set.
    mDirtyTestSuspended = false;
    TestForDirtyStatus();
}

// Needs a loaded channel, since mChannel is used without a test; TestForDirtyStatus sees to that.
// Without a send point the fed list is empty, so any choice counts as different.
bool cInsertForm::ComputeDiffers(const cChannel::sChannelInsertTargetAndSourcePoints& points) const
{
    const cAudioSendPoint* const send = mChannel->GetInsertSendPoint(mInsertPoint);
    QList<cAudioReceivePoint*> fed = send != nullptr ? send->GetReceivePoints() : QList<cAudioReceivePoint*>();
    const QList<cAudioReceivePoint*> pairedFed = IsStereo() && mPairedInsertSendPoint != nullptr
                                                     ? mPairedInsertSendPoint->GetReceivePoints()
                                                     : QList<cAudioReceivePoint*>();
    // Sockets, dynamics units and the unassigned choice: each send must feed exactly the chosen
    // point. A send feeding the chosen point and one more has size 2 and so differs, which lets
    // Apply reduce it to one.
    if (!IsFX(points.mLeftTarget))
    {
        const cAudioSendPoint* const current = SourceOf(mChannel->GetInsertReturnPoint(mInsertPoint));
        bool differs = current == nullptr || points.mLeftSource == nullptr || !current->Equals(points.mLeftSource) ||
                       fed.size() > 1 || !Contains(fed, points.mLeftTarget);
        if (IsStereo())
        {
            differs = differs || pairedFed.size() > 1 || !Contains(pairedFed, points.mRightTarget);
        }
        return differs;
    }
    if (IsStereo())
    {
        // Both sides go into one list, because a unit's two inputs are judged together: one point
        // from each side gives the size of 2 accepted below.
        fed.append(pairedFed);
    }
    const cFXUnit* const unit = FXUnitOf(points.mLeftTarget);
    if (unit == nullptr || !unit->IsFXDualMonoInsert())
    {
        // Up to two fed points are accepted, as one send may feed both inputs of a unit. A mono
        // channel needs only the left target among them, a stereo one both.
        return fed.size() > 2 || !Contains(fed, points.mLeftTarget) ||
               (IsStereo() && !Contains(fed, points.mRightTarget));
    }
    // A dual mono insert takes up one input of the unit, so being patched to either one counts as
    // unchanged: a send feeding only the right target does not differ, one feeding both does.
    return fed.size() > 1 || !(Contains(fed, points.mLeftTarget) || Contains(fed, points.mRightTarget));
}

// All four points must exist, even for a mono channel. This judges only the pending choice;
// whether it changes anything is left to ComputeDiffers.
bool cInsertForm::ComputeValid(const cChannel::sChannelInsertTargetAndSourcePoints& points) const
{
    if (points.mLeftTarget == nullptr || points.mLeftSource == nullptr || points.mRightTarget == nullptr ||
        points.mRightSource == nullptr)
    {
        return false;
    }
    // An unassigned send needs an unassigned return.
    const bool base = HasTarget(points.mLeftTarget) || IsMuted(points.mLeftSource);
    switch (points.mLeftTarget->GetParentType())
    {
    case AUDIO_POINT_PARENT_FX_UNIT:
    {
        // Send and return must stay within one unit: leaving for one FX unit and coming back from
        // another is refused. The null test matters, as two failed lookups would otherwise compare
        // equal.
        const cFXUnit* const unit = FXUnitOf(points.mLeftTarget);
        return base && unit != nullptr && FXUnitOf(points.mRightTarget) == unit &&
               FXUnitOf(points.mLeftSource) == unit &&
               points.mLeftSource->GetParent() == points.mRightSource->GetParent();
    }
    case AUDIO_POINT_PARENT_SOCKET:
        if (IsStereo())
        {
            return base && IsSocket(points.mRightTarget) && IsSocket(points.mLeftSource) &&
                   IsSocket(points.mRightSource);
        }
        // The right-hand points carry no weight for a mono channel, so only the left source has to
        // be a socket.
        return base && IsSocket(points.mLeftSource);
    default: return base;
    }
}

// Judges the channel's present patch, not the pending choice. Expects mDiffers and mCancelAllowed
// to be filled in already: the mono branch works from the first, the stereo branch only narrows
// the second.
void cInsertForm::ComputeBroken(sCheckResult& result) const
{
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    if (!IsStereo())
    {
        const cAudioReceivePoint* const r = FirstOf(mChannel->GetInsertSendPoint(mInsertPoint));
        const cAudioSendPoint* const s = SourceOf(ret);
        // Broken when just one end is patched. Both ends patched or both empty is consistent.
        result.mBroken = HasTarget(r) != HasSource(s);
        result.mCancelAllowed = result.mDiffers && !result.mBroken;
        if (IsFX(r) || IsFX(s))
        {
            const cFXUnit* const a = FXUnitOf(r);
            const cFXUnit* const b = FXUnitOf(s);
            bool fine = a != nullptr && b != nullptr && a->GetFXUnitNumber() == b->GetFXUnitNumber();
            // Testing fine in the loop condition also keeps a null unit from being dereferenced.
            // An unfed input passes; one fed by a source treated as stereo does not, since this
            // channel is mono.
            for (UBYTE input = 0; fine && input < 2; ++input)
            {
                const cAudioSendPoint* const feeding = SourceOf(a->GetAudioReceivePoint(input));
                fine = feeding == nullptr || !cFXUnit::TreatSourceAsStereo(feeding->GetSource(), mPointManager);
            }
            if (!fine)
            {
                result.mBroken = true;
                result.mCancelAllowed = false;
            }
        }
        return;
    }
    const cAudioReceivePoint* const rL = FirstOf(mChannel->GetInsertSendPoint(mInsertPoint));
    const cAudioReceivePoint* const rR = FirstOf(mPairedInsertSendPoint);
    const cChannel* const partner = mChannel->GetPairedChannel();
    const cAudioSendPoint* const sLc = SourceOf(ret);
    // Without a partner the right source is null and counts as missing, so a patched left side is
    // then broken.
    const cAudioSendPoint* const sRc =
        partner != nullptr ? SourceOf(partner->GetInsertReturnPoint(mInsertPoint)) : nullptr;
    const auto broken = [&result] {
        result.mBroken = true;
        result.mCancelAllowed = false;
    };
    // All or nothing: with no left target the other three ends must be empty too, and with one
    // they must all be patched. The checks further down can only add a fault, never clear one.
    if (!HasTarget(rL))
    {
        if (HasTarget(rR) || HasSource(sLc))
        {
            broken();
        }
        else
        {
            result.mBroken = HasSource(sRc);
            result.mCancelAllowed = result.mCancelAllowed && !HasSource(sRc);
        }
    }
    else
    {
        result.mBroken = !HasTarget(rR) || !HasSource(sLc) || !HasSource(sRc);
        if (result.mBroken)
        {
            result.mCancelAllowed = false;
        }
    }
    // One end on an FX unit obliges all four to be on the unit of the same number.
    if (IsFX(rL) || IsFX(rR) || IsFX(sLc) || IsFX(sRc))
    {
        const cFXUnit* const unit = FXUnitOf(rL);
        bool fine = unit != nullptr && FXUnitOf(rR) != nullptr && FXUnitOf(sLc) != nullptr &&
                    FXUnitOf(sRc) != nullptr && FXUnitOf(rR)->GetFXUnitNumber() == unit->GetFXUnitNumber() &&
                    FXUnitOf(sLc)->GetFXUnitNumber() == unit->GetFXUnitNumber() &&
                    FXUnitOf(sRc)->GetFXUnitNumber() == unit->GetFXUnitNumber();
        if (fine)
        {
            // A stereo pair feeds the unit: an even source and the next one.
            const cAudioSendPoint* const first = SourceOf(unit->GetAudioReceivePoint(0));
            const cAudioSendPoint* const second = SourceOf(unit->GetAudioReceivePoint(1));
            // Sources 4 and 5 pass; 5 and 6 fail for the odd start, 4 and 6 for the gap.
            fine = first != nullptr && second != nullptr && first->GetSource().mSourceNumber % 2 == 0 &&
                   second->GetSource().mSourceNumber == first->GetSource().mSourceNumber + 1;
        }
        if (!fine)
        {
            broken();
        }
    }
    // Both sides must be of one kind, so a left send to a socket with a right send to a dynamics
    // unit is broken. Missing points are skipped here, having been dealt with above.
    if ((sLc != nullptr && sRc != nullptr && sLc->GetSource().mSourceType != sRc->GetSource().mSourceType) ||
        (rL != nullptr && rR != nullptr && rL->GetTarget().mTargetType != rR->GetTarget().mTargetType))
    {
        broken();
    }
}

cInsertForm::sCheckResult cInsertForm::TestForDirtyStatus()
{
    sCheckResult result;
    if (mDirtyTestSuspended || !HasLoadedChannel())
    {
        // All results are false and the widgets keep the state of the last completed check.
        return result;
    }
    const cChannel::sChannelInsertTargetAndSourcePoints points = CreateChannelInsertTargetAndSourcePoints();
    result.mDiffers = ComputeDiffers(points);
    result.mValid = ComputeValid(points);
    // HasTarget keeps two unassigned sides from being reported as the same target.
    result.mSame = IsStereo() && points.mLeftTarget != nullptr && points.mRightTarget != nullptr &&
                   HasTarget(points.mLeftTarget) && points.mLeftTarget->Equals(points.mRightTarget);
    // Must come before ComputeBroken, which may withdraw it.
    result.mCancelAllowed = result.mDiffers;
    ComputeBroken(result);
    mUi->mCancelCross->setVisible(result.mBroken);
    mUi->mSendLeftSameAsRightLabel->setVisible(result.mSame);
    mUi->mCancelButton->setEnabled(result.mCancelAllowed);
    // A broken patch does not hold back Apply, so a valid new choice can replace it even while
    // Cancel is disabled.
    mUi->mApplyButton->setEnabled(result.mDiffers && result.mValid && !result.mSame);
    return result;
}
