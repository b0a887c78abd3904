// The FX unit's patch points: insert detection, the repairs its validation makes and the task
// lists the back panel performs.
#include "Common/TouchScreen/FXUnits/FXUnit.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <QMetaObject>

namespace
{
// Target type of the units' own inputs: ClaimParentage claims them by it, and TreatTargetAsStereo
// counts it as stereo.
constexpr UBYTE kFXUnitInputTarget = 30;

// Takes the receive point before the send point. A kind that works on one side only gets null for
// the other, as UNASSIGN_SEND_POINT does for its receive point.
sAudioPatchTask Task(int kind, cAudioReceivePoint* receivePoint, cAudioSendPoint* sendPoint)
{
    sAudioPatchTask task;
    task.mKind = kind;
    task.mReceivePoint = receivePoint;
    task.mSendPoint = sendPoint;
    return task;
}

// Gives a default source both for a null point and for one that nothing feeds, so callers can
// compare types without null checks.
sAudioSource SourceOf(const cAudioReceivePoint* point)
{
    const cAudioSendPoint* const source = point != nullptr ? point->GetSendPoint() : nullptr;
    return source != nullptr ? source->GetSource() : sAudioSource();
}

// Null unless a channel owns the point. The parent type is tested before the cast, so points of
// sockets or FX units simply yield no channel.
cChannel* ChannelOf(const cAudioSendPoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_CHANNEL
               ? dynamic_cast<cChannel*>(point->GetParent())
               : nullptr;
}

// The same for receive points; DualMonoInsertReturnValidation uses it to pass over insert returns
// that no channel owns.
cChannel* ChannelOf(const cAudioReceivePoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_CHANNEL
               ? dynamic_cast<cChannel*>(point->GetParent())
               : nullptr;
}

// The number is checked for validity before it is used for the lookup, so a main that the current
// configuration lacks counts as mono.
bool IsMainStereo(UWORD mainNumber)
{
    const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
    return configuration.IsMainChannelStripNumberValid(UBYTE(mainNumber)) &&
           configuration.IsMixChannelStereo(configuration.GetNumberOfMixChannel(MAIN_CHANNEL, UBYTE(mainNumber)));
}

// Two neighbouring channels share a pair: 6 and 7 both give pair 3. Without a manager the channel
// counts as mono.
bool IsInputPairStereoOf(const cAudioSendReceivePointManager* manager, UWORD channelNumber)
{
    return manager != nullptr && manager->IsInputPairStereo(UBYTE(channelNumber / 2));
}
} // namespace

// True means the caller is on the unit's thread and may go on. False means the same member has
// been queued to run there, and the caller must return at once or the work would be done twice,
// once on the wrong thread. As the unit is the context object, Qt drops the queued call if the
// unit is destroyed first.
bool cFXUnit::OnOwnThreadOrQueued(void (cFXUnit::*member)())
{
    if (OnOwnThread())
    {
        return true;
    }
    QMetaObject::invokeMethod(
        this, [this, member] { (this->*member)(); }, Qt::QueuedConnection);
    return false;
}

// Takes over the unit's inputs and outputs from the manager. Numbers run on across the units, two
// per unit: unit 3 starts at 6, and its second input is 7. The claims must come first, because
// SetUpPatchState reads the claimed points, and it runs last so that its first picture is taken
// after the initial validation. Without a manager nothing is claimed and no state is set.
void cFXUnit::ClaimParentage()
{
    cAudioSendReceivePointManager* const manager = mAudioSendReceivePointManager.data();
    if (manager == nullptr)
    {
        return;
    }
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        ClaimChildTarget(kFXUnitInputTarget, UWORD(2 * mFXUnitNumber + input), manager, true);
    }
    for (UBYTE output = 0; output < kNumberOfOutputs; ++output)
    {
        ClaimChildSource(SOURCE_FX_RETURN, UWORD(2 * mFXUnitNumber + output), manager, true);
    }
    manager->PerformInitialSendPointValidation(this);
    SetUpPatchState();
}

// Fills the stored flags and names that the update methods later compare against, without
// announcing them. Meant to run once per unit: a second run would repeat the connections, and each
// name change would then call its slot twice.
void cFXUnit::SetUpPatchState()
{
    mFXIsInserted.store(CheckIfFXIsInserted());
    mFXIsDualMonoInsert = CheckIfFXIsDualMonoInsert();
    if (cAudioReceivePoint* const first = GetAudioReceivePoint(0))
    {
        connect(first, &cAudioReceivePoint::SendPointsParentBasedNameChanged, this,
                &cFXUnit::FirstReceivePointsSendPointsParentBasedNameChanged);
        mFirstReceivePointName = first->GetSendPointsParentBasedName();
    }
    if (cAudioReceivePoint* const second = GetAudioReceivePoint(1))
    {
        connect(second, &cAudioReceivePoint::SendPointsParentBasedNameChanged, this,
                &cFXUnit::SecondReceivePointsSendPointsParentBasedNameChanged);
        mSecondReceivePointName = second->GetSendPointsParentBasedName();
    }
    CalculatePrimaryReceivePoint();
}

// Null has two meanings here: a number out of range, which is also traced, or an input that has
// not been claimed. Callers have to check for it.
cAudioReceivePoint* cFXUnit::GetAudioReceivePoint(UBYTE input) const
{
    if (input >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("GetAudioReceivePoint(FXInputNumber:%d) out of range", int(input));
        return nullptr;
    }
    return GetClaimedReceivePoints().value(input, nullptr);
}

cAudioSendPoint* cFXUnit::GetAudioSendPoint(UBYTE output) const
{
    if (output >= kNumberOfOutputs)
    {
        DEBUG_ERR_TRACE("GecAudioSendPoint(FXOutputNumber:%d) out of range", int(output));
        return nullptr;
    }
    return GetClaimedSendPoints().value(output, nullptr);
}

// Null when the first input is unclaimed and also when it has no source.
cAudioSendPoint* cFXUnit::GetSendPointForFirstAudioReceivePoint() const
{
    const cAudioReceivePoint* const first = GetAudioReceivePoint(0);
    return first != nullptr ? first->GetSendPoint() : nullptr;
}

sAudioSource cFXUnit::GetAudioSourceForFirstAudioReceivePoint() const
{
    return SourceOf(GetAudioReceivePoint(0));
}

// Answers from the stored primary point, so it is as current as the last
// CalculatePrimaryReceivePoint. With no primary point it returns a default target.
sAudioTarget cFXUnit::GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint() const
{
    return mPrimaryReceivePoint != nullptr ? mPrimaryReceivePoint->GetTarget() : sAudioTarget();
}

cAudioReceivePoint* cFXUnit::GetFXReturnReceivePoint(UBYTE side) const
{
    return side < 2 ? mFXReturnReceivePoints[side].data() : nullptr;
}

// Anything but the second input insert send maps to INSERT_A, even types that are no insert at
// all. Test with IsInsertSendType first, or an unrelated source will look like insert A.
cChannel::eInsertPoint cFXUnit::GetInsertPointForAudioSourceType(UBYTE sourceType)
{
    return sourceType == SOURCE_INPUT_INSERT_SEND_2 ? cChannel::INSERT_B : cChannel::INSERT_A;
}

// The same rule for targets: pair it with IsInsertReturnType, since every type other than the B
// return gives INSERT_A.
cChannel::eInsertPoint cFXUnit::GetInsertPointForAudioTargetType(UBYTE targetType)
{
    return targetType == TARGET_INPUT_INSERT_B_RETURN ? cChannel::INSERT_B : cChannel::INSERT_A;
}

// The last test is a range, so it depends on the order of the enumerators: any type placed between
// the mono group and stereo matrix insert sends would count as an insert send.
bool cFXUnit::IsInsertSendType(UBYTE sourceType)
{
    return sourceType == SOURCE_INPUT_INSERT_SEND_1 || sourceType == SOURCE_INPUT_INSERT_SEND_2 ||
           (sourceType >= SOURCE_MONO_GROUP_INSERT_SEND && sourceType <= SOURCE_STEREO_MATRIX_INSERT_SEND);
}

// Also a range test; it ends at the right leg of the stereo matrix return, so that both legs are
// included.
bool cFXUnit::IsInsertReturnType(UBYTE targetType)
{
    return targetType == TARGET_INPUT_INSERT_A_RETURN || targetType == TARGET_INPUT_INSERT_B_RETURN ||
           (targetType >= TARGET_MONO_GROUP_INSERT_RETURN && targetType <= TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT);
}

// Only the first input decides; an insert send on the second input alone does not make the unit
// inserted.
bool cFXUnit::CheckIfFXIsInserted() const
{
    return IsInsertSendType(GetAudioSourceForFirstAudioReceivePoint().mSourceType);
}

bool cFXUnit::IsInputPairStereo(UBYTE pair) const
{
    return mAudioSendReceivePointManager != nullptr && mAudioSendReceivePointManager->IsInputPairStereo(pair);
}

// True when the two inputs take the same kind of insert send from two different mono strips.
// Insert send 1 of unpaired inputs 4 and 9 qualifies. Input 4 on both sides does not, nor does
// send 1 on one side with send 2 on the other.
bool cFXUnit::CheckIfFXIsDualMonoInsert() const
{
    const sAudioSource first = SourceOf(GetAudioReceivePoint(0));
    const sAudioSource second = SourceOf(GetAudioReceivePoint(1));
    if (first.mSourceType != second.mSourceType || !IsInsertSendType(first.mSourceType))
    {
        return false;
    }
    switch (first.mSourceType)
    {
    case SOURCE_INPUT_INSERT_SEND_1:
    case SOURCE_INPUT_INSERT_SEND_2:
        // One stereo pair on either side is enough to rule dual mono out. For sources 4 and 9 the
        // pairs looked up are 2 and 4.
        if (IsInputPairStereo(UBYTE(first.mSourceNumber / 2)) || IsInputPairStereo(UBYTE(second.mSourceNumber / 2)))
        {
            return false;
        }
        break;
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return false;
    case SOURCE_MAIN_INSERT_SEND:
        if (IsMainStereo(first.mSourceNumber))
        {
            return false;
        }
        break;
    // The remaining insert sends have no stereo setting to look up, so the comparison of numbers
    // below decides alone.
    default:
        break;
    }
    // Equal numbers mean one strip feeding both inputs, which is how
    // CreateStandardChannelInsertTasks patches a mono channel.
    return first.mSourceNumber != second.mSourceNumber;
}

// Counts for each output separately: two outputs with one target each are not multiple targets,
// while one output with two is. The FX return is left out of the count, so a unit feeding its
// return and one insert still has a single target.
bool cFXUnit::CheckIfMultipleTargets() const
{
    for (UBYTE output = 0; output < kNumberOfOutputs; ++output)
    {
        const cAudioSendPoint* const point = GetAudioSendPoint(output);
        if (point == nullptr)
        {
            continue;
        }
        int targets = 0;
        for (const cAudioReceivePoint* const fed : point->GetReceivePoints())
        {
            const UBYTE type = fed->GetTarget().mTargetType;
            targets += type != TARGET_NONE && type != TARGET_FX_RETURN_INPUT ? 1 : 0;
        }
        if (targets > 1)
        {
            return true;
        }
    }
    return false;
}

// Depends only on what kind of parent owns the point; a null point reads as having no parent and
// so is unavailable.
bool cFXUnit::IsSourceAvailable(const cAudioSendPoint* point)
{
    const eAudioPointParent kind = point != nullptr ? point->GetParentType() : AUDIO_POINT_PARENT_NONE;
    return kind == AUDIO_POINT_PARENT_CHANNEL || kind == AUDIO_POINT_PARENT_FX_UNIT ||
           kind == AUDIO_POINT_PARENT_SOCKET;
}

// Narrower than TreatSourceAsStereo: paired inputs, FX returns and stereo FX sends are no mixes
// and give false here. Mains depend on the current configuration.
bool cFXUnit::IsAudioSourceStereoMixSend(const sAudioSource& source)
{
    switch (source.mSourceType)
    {
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return true;
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        return IsMainStereo(source.mSourceNumber);
    default:
        return false;
    }
}

// Input sources follow their pair's setting, mains and FX sends follow the mixer configuration,
// and the stereo mixes and FX returns are stereo regardless. Types not listed are mono.
bool cFXUnit::TreatSourceAsStereo(const sAudioSource& source, const cAudioSendReceivePointManager* manager)
{
    switch (source.mSourceType)
    {
    case SOURCE_INPUT_DIRECT_OUT:
    case SOURCE_INPUT_INSERT_SEND_1:
    case SOURCE_INPUT_INSERT_SEND_2:
        return IsInputPairStereoOf(manager, source.mSourceNumber);
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
    case SOURCE_FX_RETURN:
        return true;
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        return IsMainStereo(source.mSourceNumber);
    case SOURCE_FX_SEND:
    {
        const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
        const int mono = configuration.mNumberOfMonoFXSends;
        const int stereo = configuration.mNumberOfStereoFXSends;
        // Mono FX sends are numbered first and the stereo ones follow. With 4 mono and 2 stereo
        // sends, 4 and 5 are stereo, while 3 and 6 are not.
        return source.mSourceNumber >= mono && source.mSourceNumber < mono + stereo;
    }
    default:
        return false;
    }
}

// Static, with the manager passed in, so that widgets such as the unit button can use it too. The
// manager matters only for the input channel targets; both legs of a stereo mix, FX returns and FX
// unit inputs are stereo without asking.
bool cFXUnit::TreatTargetAsStereo(const sAudioTarget& target, const cAudioSendReceivePointManager* manager)
{
    switch (target.mTargetType)
    {
    case TARGET_INPUT_CHANNEL_SOURCE:
    case TARGET_INPUT_INSERT_A_RETURN:
    case TARGET_INPUT_INSERT_B_RETURN:
        return IsInputPairStereoOf(manager, target.mTargetNumber);
    case TARGET_MAIN_INSERT_RETURN:
    case TARGET_MAIN_EXTERNAL_INPUT:
        return IsMainStereo(target.mTargetNumber);
    case TARGET_FX_RETURN_INPUT:
    case TARGET_STEREO_GROUP_INSERT_RETURN_LEFT:
    case TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT:
    case TARGET_STEREO_AUX_INSERT_RETURN_LEFT:
    case TARGET_STEREO_AUX_INSERT_RETURN_RIGHT:
    case TARGET_STEREO_MATRIX_INSERT_RETURN_LEFT:
    case TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT:
    case TARGET_STEREO_GROUP_EXTERNAL_INPUT_LEFT:
    case TARGET_STEREO_GROUP_EXTERNAL_INPUT_RIGHT:
    case TARGET_STEREO_AUX_EXTERNAL_INPUT_LEFT:
    case TARGET_STEREO_AUX_EXTERNAL_INPUT_RIGHT:
    case TARGET_STEREO_MATRIX_EXTERNAL_INPUT_LEFT:
    case TARGET_STEREO_MATRIX_EXTERNAL_INPUT_RIGHT:
    case kFXUnitInputTarget:
        return true;
    default:
        return false;
    }
}

// Brings the state that depends on the inputs up to date. The insert message and the dual mono
// signal go out only on a change, and each flag is stored before its change is announced.
// ReceivePointUpdated is sent every time and comes last, so its listeners read the new flags and
// the new primary point.
void cFXUnit::UpdateReceivePoint()
{
    if (!OnOwnThreadOrQueued(&cFXUnit::UpdateReceivePoint))
    {
        return;
    }
    const bool inserted = CheckIfFXIsInserted();
    if (inserted != mFXIsInserted.load())
    {
        mFXIsInserted.store(inserted);
        PostMessage(IS_INSERTED, inserted);
    }
    const bool dualMono = CheckIfFXIsDualMonoInsert();
    if (dualMono != mFXIsDualMonoInsert)
    {
        mFXIsDualMonoInsert = dualMono;
        emit FXIsDualMonoInsert(dualMono);
    }
    CalculatePrimaryReceivePoint();
    emit ReceivePointUpdated(this);
}

// Leaves the insert flags alone, since they are worked out from the inputs only. The primary point
// is settled before the signal, because listeners such as the unit button read its target.
void cFXUnit::UpdateSendPoint()
{
    if (!OnOwnThreadOrQueued(&cFXUnit::UpdateSendPoint))
    {
        return;
    }
    CalculatePrimaryReceivePoint();
    emit SendPointUpdated();
}

// The dual mono result also depends on input pairing and the main's stereo setting, so it can
// change while both inputs keep their sources. This refreshes that flag by itself.
void cFXUnit::ReCheckIfDualMonoInsert()
{
    if (!OnOwnThreadOrQueued(&cFXUnit::ReCheckIfDualMonoInsert))
    {
        return;
    }
    const bool dualMono = CheckIfFXIsDualMonoInsert();
    if (dualMono != mFXIsDualMonoInsert)
    {
        mFXIsDualMonoInsert = dualMono;
        emit FXIsDualMonoInsert(dualMono);
    }
}

// Picks the one receive point that stands for where output 0 goes. The FX return is the default;
// unless the return is short, the first other real target replaces it. If output 0 feeds the FX
// return, then an insert return, then a third point, the insert return is chosen and the third is
// ignored.
void cFXUnit::CalculatePrimaryReceivePoint()
{
    cAudioReceivePoint* primary = mFXReturnReceivePoints[0].data();
    const cAudioSendPoint* const output = GetClaimedSendPoints().value(0, nullptr);
    if (!mFXReturnIsShort.load() && output != nullptr)
    {
        for (cAudioReceivePoint* const fed : output->GetReceivePoints())
        {
            const UBYTE type = fed->GetTarget().mTargetType;
            if (type != TARGET_NONE && type != TARGET_FX_RETURN_INPUT)
            {
                primary = fed;
                break;
            }
        }
    }
    // An unchanged choice ends here, so calling this often does not send repeated signals.
    if (primary == mPrimaryReceivePoint)
    {
        return;
    }
    // The old point has to be let go first, or its later renames would still reach the unit beside
    // those of the new one.
    disconnect(mPrimaryConnection);
    mPrimaryReceivePoint = primary;
    if (primary != nullptr)
    {
        mPrimaryConnection = connect(primary, &cAudioReceivePoint::ParentBasedNameChanged, this,
                                     &cFXUnit::PrimaryReceivePointsParentBasedNameChanged);
        // The connection reports only later renames, so the current name is fetched by hand.
        PrimaryReceivePointsParentBasedNameChanged();
    }
    emit PrimaryReceivePointForFirstAudioSendPointUpdated(this);
}

// Compares with the stored name, so listeners hear only of real changes. An unclaimed input gives
// an empty name.
void cFXUnit::FirstReceivePointsSendPointsParentBasedNameChanged()
{
    const cAudioReceivePoint* const first = GetClaimedReceivePoints().value(0, nullptr);
    const QString name = first != nullptr ? first->GetSendPointsParentBasedName() : QString();
    if (name != mFirstReceivePointName)
    {
        mFirstReceivePointName = name;
        emit FirstReceivePointNameChanged(name);
    }
}

void cFXUnit::SecondReceivePointsSendPointsParentBasedNameChanged()
{
    const cAudioReceivePoint* const second = GetClaimedReceivePoints().value(1, nullptr);
    const QString name = second != nullptr ? second->GetSendPointsParentBasedName() : QString();
    if (name != mSecondReceivePointName)
    {
        mSecondReceivePointName = name;
        emit SecondReceivePointNameChanged(name);
    }
}

// Runs both when the primary point is renamed and when another point becomes primary, and signals
// only if the resulting name differs.
void cFXUnit::PrimaryReceivePointsParentBasedNameChanged()
{
    const QString name = mPrimaryReceivePoint != nullptr ? mPrimaryReceivePoint->GetParentBasedName() : QString();
    if (name != mPrimaryReceivePointName)
    {
        mPrimaryReceivePointName = name;
        emit FirstSendPointsPrimaryRecievePointsParentBasedNameChanged(name);
    }
}

// Runs the checks in a fixed order and performs only the first list that is not empty. Every check
// reads the patching as it stands now, so a list made before an earlier repair has been performed
// could rest on outdated connections. The FX return comes last and is repaired only when no insert
// needs work.
void cFXUnit::ValidateAllChanges()
{
    cAudioSendReceivePointManager* const manager = mAudioSendReceivePointManager.data();
    if (manager == nullptr)
    {
        return;
    }
    QList<sAudioPatchTask> tasks = DualMonoInsertSendValidation(cChannel::INSERT_A);
    if (tasks.isEmpty())
    {
        tasks = DualMonoInsertReturnValidation(cChannel::INSERT_A);
    }
    if (tasks.isEmpty())
    {
        tasks = DualMonoInsertSendValidation(cChannel::INSERT_B);
    }
    if (tasks.isEmpty())
    {
        tasks = DualMonoInsertReturnValidation(cChannel::INSERT_B);
    }
    if (tasks.isEmpty())
    {
        tasks = FXReturnValidation();
    }
    if (!tasks.isEmpty())
    {
        manager->PerformTasks(tasks);
    }
}

// Looks for a half-broken insert: one input on the muted channel, the other still on an insert
// send of this point. If input 0 is muted and input 1 takes insert send 1 of some channel, the
// check for INSERT_A rebuilds that channel's standard insert. Any other combination, or a send
// that no channel owns, gives an empty list.
QList<sAudioPatchTask> cFXUnit::DualMonoInsertSendValidation(cChannel::eInsertPoint point) const
{
    const auto matches = [point](const sAudioSource& source) {
        // The type is tested first because the mapping to an insert point answers INSERT_A for
        // types that are no insert.
        return IsInsertSendType(source.mSourceType) && GetInsertPointForAudioSourceType(source.mSourceType) == point;
    };
    const cAudioReceivePoint* const first = GetClaimedReceivePoints().value(0, nullptr);
    const cAudioReceivePoint* const second = GetClaimedReceivePoints().value(1, nullptr);
    if (first == nullptr || second == nullptr)
    {
        return {};
    }
    const sAudioSource firstSource = SourceOf(first);
    const sAudioSource secondSource = SourceOf(second);
    if (firstSource.mSourceType == SOURCE_MUTED_CHANNEL && matches(secondSource))
    {
        if (cChannel* const channel = ChannelOf(second->GetSendPoint()))
        {
            return CreateStandardChannelInsertTasks(channel, point);
        }
    }
    else if (secondSource.mSourceType == SOURCE_MUTED_CHANNEL && matches(firstSource))
    {
        if (cChannel* const channel = ChannelOf(first->GetSendPoint()))
        {
            return CreateStandardChannelInsertTasks(channel, point);
        }
    }
    return {};
}

// Acts only when output 1 feeds an insert return at this point and output 0 feeds none. The
// reverse is no error: a standard mono insert returns through output 0 alone. The repair rebuilds
// the insert of the first channel found among the returns of output 1.
QList<sAudioPatchTask> cFXUnit::DualMonoInsertReturnValidation(cChannel::eInsertPoint point) const
{
    const auto matching = [point](const cAudioSendPoint* output) {
        QList<cAudioReceivePoint*> points;
        for (cAudioReceivePoint* const fed : output != nullptr ? output->GetReceivePoints() : QList<cAudioReceivePoint*>())
        {
            const UBYTE type = fed->GetTarget().mTargetType;
            if (IsInsertReturnType(type) && GetInsertPointForAudioTargetType(type) == point)
            {
                points.append(fed);
            }
        }
        return points;
    };
    const QList<cAudioReceivePoint*> first = matching(GetClaimedSendPoints().value(0, nullptr));
    const QList<cAudioReceivePoint*> second = matching(GetClaimedSendPoints().value(1, nullptr));
    if (!first.isEmpty() || second.isEmpty())
    {
        return {};
    }
    for (const cAudioReceivePoint* const fed : second)
    {
        if (cChannel* const channel = ChannelOf(fed))
        {
            return CreateStandardChannelInsertTasks(channel, point);
        }
    }
    return {};
}

// Each FX return side should be fed by the unit's output of the same side. Sides that already
// match, or lack either point, add no task, so an empty list means nothing to repair.
QList<sAudioPatchTask> cFXUnit::FXReturnValidation() const
{
    QList<sAudioPatchTask> tasks;
    for (UBYTE side = 0; side < kNumberOfOutputs; ++side)
    {
        cAudioReceivePoint* const fxReturn = mFXReturnReceivePoints[side].data();
        cAudioSendPoint* const output = GetClaimedSendPoints().value(side, nullptr);
        if (fxReturn != nullptr && output != nullptr && fxReturn->GetSendPoint() != output)
        {
            tasks.append(Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, fxReturn, output));
        }
    }
    return tasks;
}

QList<sAudioPatchTask> cFXUnit::UnassignInputSourceTasks() const
{
    return CreateUnassignReceivePointTasks();
}

// Lists the tasks that put the unit into one channel's insert. A mono channel feeds both inputs
// from its single send and gets output 0 back. A stereo pair uses both sides: left through input 0
// and output 0, right through input 1 and output 1. A null channel gives an empty list.
QList<sAudioPatchTask> cFXUnit::CreateStandardChannelInsertTasks(cChannel* channel, cChannel::eInsertPoint point) const
{
    if (channel == nullptr)
    {
        return {};
    }
    // Given the right-hand channel of a pair, work starts from its partner, so that input 0 and
    // output 0 carry the left side whichever channel was passed.
    if (channel->IsStereo() && !channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
    {
        channel = channel->GetPairedChannel();
    }
    // A channel marked stereo but without a partner is patched as mono, which keeps the calls on
    // the paired channel below from using null.
    const bool stereo = channel->IsStereo() && channel->GetPairedChannel() != nullptr;
    cAudioSendPoint* const send = channel->GetInsertSendPoint(point);
    cAudioReceivePoint* const insertReturn = channel->GetInsertReturnPoint(point);
    cAudioSendPoint* const secondSend = stereo ? channel->GetPairedChannel()->GetInsertSendPoint(point) : send;
    cAudioReceivePoint* const secondReturn = stereo ? channel->GetPairedChannel()->GetInsertReturnPoint(point) : nullptr;
    QList<sAudioPatchTask> tasks;
    tasks.append(Task(sAudioPatchTask::UNASSIGN_SEND_POINT, nullptr, send));
    // For a mono channel both names hold the same send, and it must not be listed twice.
    if (secondSend != send)
    {
        tasks.append(Task(sAudioPatchTask::UNASSIGN_SEND_POINT, nullptr, secondSend));
    }
    // The clearing tasks stand ahead of the assignments. Listed after them, they could remove
    // connections just made, since the same inputs and returns may be involved.
    tasks.append(UnassignInputSourceTasks());
    tasks.append(CreateUnassignInsertReturnTasks());
    tasks.append(Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, GetClaimedReceivePoints().value(0, nullptr), send));
    tasks.append(
        Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, GetClaimedReceivePoints().value(1, nullptr), secondSend));
    tasks.append(
        Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, insertReturn, GetClaimedSendPoints().value(0, nullptr)));
    if (stereo)
    {
        tasks.append(
            Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, secondReturn, GetClaimedSendPoints().value(1, nullptr)));
    }
    return tasks;
}

// Puts the unit into two mono channels at once. With channels 3 and 8, the send of 3 goes to input
// 0 and output 0 returns to 3, while 8 uses input 1 and output 1.
QList<sAudioPatchTask> cFXUnit::CreateDualMonoChannelInsertTasks(cChannel* first, cChannel* second,
                                                                 cChannel::eInsertPoint point) const
{
    // Two distinct mono channels are needed. Otherwise only the first gets a standard insert, and
    // a null first channel yields an empty list there.
    if (first == nullptr || second == nullptr || first->IsStereo() || second->IsStereo() || first == second)
    {
        return CreateStandardChannelInsertTasks(first, point);
    }
    QList<sAudioPatchTask> tasks;
    tasks.append(Task(sAudioPatchTask::UNASSIGN_SEND_POINT, nullptr, first->GetInsertSendPoint(point)));
    tasks.append(Task(sAudioPatchTask::UNASSIGN_SEND_POINT, nullptr, second->GetInsertSendPoint(point)));
    tasks.append(UnassignInputSourceTasks());
    tasks.append(CreateUnassignInsertReturnTasks());
    tasks.append(Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, GetClaimedReceivePoints().value(0, nullptr),
                      first->GetInsertSendPoint(point)));
    tasks.append(Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, GetClaimedReceivePoints().value(1, nullptr),
                      second->GetInsertSendPoint(point)));
    tasks.append(Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, first->GetInsertReturnPoint(point),
                      GetClaimedSendPoints().value(0, nullptr)));
    tasks.append(Task(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, second->GetInsertReturnPoint(point),
                      GetClaimedSendPoints().value(1, nullptr)));
    return tasks;
}

QList<sAudioPatchTask> cFXUnit::CreateFullyUnassignTasks() const
{
    QList<sAudioPatchTask> tasks = UnassignInputSourceTasks();
    tasks.append(CreateUnassignSendPointTasks());
    return tasks;
}

// Releases only the insert returns that the outputs feed at this moment; the FX returns and other
// targets keep their source.
QList<sAudioPatchTask> cFXUnit::CreateUnassignInsertReturnTasks() const
{
    QList<sAudioPatchTask> tasks;
    for (const cAudioSendPoint* const output : GetClaimedSendPoints())
    {
        for (cAudioReceivePoint* const fed : output->GetReceivePoints())
        {
            if (IsInsertReturnType(fed->GetTarget().mTargetType))
            {
                tasks.append(Task(sAudioPatchTask::UNASSIGN_RECEIVE_POINT, fed, nullptr));
            }
        }
    }
    return tasks;
}

void cFXUnit::PrintSendReceivePoints() const
{
    // Held in a local because constData points into it and must stay valid until the trace has
    // been written.
    const QByteArray name = mProgramName.toLocal8Bit();
    DEBUG_ERR_TRACE("FXUnit: %d,   JVFXDSPProgType: %d,   \"%s\"", int(mFXUnitNumber), int(mProgramType.load()),
                    name.constData());
    PrintReceivePoints();
    PrintSendPoints();
}
