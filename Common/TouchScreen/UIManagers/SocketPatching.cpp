// The socket's patch point: what it is patched to, the tasks that patch it and the texts that say so.
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"

namespace
{
// Ties a socket to one point of the audio point manager and works out from that point what the
// socket is patched to. An input socket claims a send point and looks forward to the receive
// points it feeds; an output claims a receive point and looks back to its one source.
// ClaimAudioParentage has to run first, since the lookups yield null or a none point until a point
// is claimed. Queries follow the point links afresh on each call, while the description text and
// the invalid flag are stored and refreshed by the update methods. The task builders only return
// the changes to make and patch nothing themselves.
typedef cAudioSendReceivePointManager::sASRPMTask tTask;

// Kinds that act on one point get null for the other, as the two unassign kinds below do.
tTask MakeTask(int kind, cAudioReceivePoint* receivePoint, cAudioSendPoint* sendPoint)
{
    tTask task;
    task.mKind = kind;
    task.mReceivePoint = receivePoint;
    task.mSendPoint = sendPoint;
    return task;
}

// Target types of inserts and FX returns, which patching an input socket leaves alone.
bool IsInsertTarget(UBYTE targetType)
{
    // The range has a gap: 8 and 10 match, 9 does not.
    return targetType == 7 || targetType == 8 || (targetType >= 10 && targetType <= 19);
}

// Source types of a channel's inserts and sends, which are not the channel's own audio.
bool IsInsertSource(UBYTE sourceType)
{
    // 7 is not in the set, though 6 and 8 are.
    return sourceType == 5 || sourceType == 6 || sourceType == 8 || (sourceType >= 18 && sourceType <= 24);
}

// Serves the parents of send and receive points alike. The parent type is tested before the cast,
// so a null parent or one of another kind gives null.
template <class tParent>
cChannel* ChannelOf(tParent* parent)
{
    return parent != nullptr && parent->GetParentType() == AUDIO_POINT_PARENT_CHANNEL ? dynamic_cast<cChannel*>(parent)
                                                                                       : nullptr;
}
} // namespace

// Drops the old claims before making the new one, so calling it again leaves the socket with at
// most the one point that fits its direction.
void cSocket::ClaimAudioParentage()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mPointManager = holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
    ReleaseAllReceivePoints();
    ReleaseAllSendPoints();
    if (mPointManager.isNull())
    {
        // The old claims are already released here, so without a manager both none points read as
        // null and the socket reports itself unassigned.
        return;
    }
    // Out of range, the manager would hand out its none point, which must keep no parent.
    if (mIsInput)
    {
        // Numbers are zero-based, so the count itself is already out of range: with 8 send points,
        // 7 is the last number accepted.
        if (mNumber >= cAudioSendReceivePointManager::GetNumberOfSendPoints(mSourceType))
        {
            DEBUG_ERR_TRACE("Socket %s has no send point %d of source type %d", qPrintable(mName), int(mNumber),
                            int(mSourceType));
            return;
        }
        ClaimChildSource(mSourceType, mNumber, mPointManager, false);
    }
    else
    {
        if (mNumber >= cAudioSendReceivePointManager::GetNumberOfReceivePoints(mTargetType))
        {
            DEBUG_ERR_TRACE("Socket %s has no receive point %d of target type %d", qPrintable(mName), int(mNumber),
                            int(mTargetType));
            return;
        }
        ClaimChildTarget(mTargetType, mNumber, mPointManager, false);
    }
}

// The muted send point stands for "no source". It is null without a manager, so callers must allow
// for both.
cAudioSendPoint* cSocket::NoneSendPoint() const
{
    return mPointManager.isNull() ? nullptr : mPointManager->GetMutedSendPoint();
}

// The unassigned receive point is the counterpart for "no target", and is null without a manager
// too.
cAudioReceivePoint* cSocket::NoneReceivePoint() const
{
    return mPointManager.isNull() ? nullptr : mPointManager->GetUnassignedReceivePoint();
}

// A point that went reads as the none point, so no query follows a dead pointer.
cAudioSendPoint* cSocket::GetSendPoint() const
{
    if (mIsInput)
    {
        const QList<cAudioSendPoint*> points = GetClaimedSendPoints();
        if (!points.isEmpty() && points.first() != nullptr)
        {
            return points.first();
        }
    }
    return NoneSendPoint();
}

// On an input socket this is the none point, never a point of the socket's own; code that patches
// the result has to rule that out.
cAudioReceivePoint* cSocket::GetReceivePoint() const
{
    if (!mIsInput)
    {
        const QList<cAudioReceivePoint*> points = GetClaimedReceivePoints();
        if (!points.isEmpty() && points.first() != nullptr)
        {
            return points.first();
        }
    }
    return NoneReceivePoint();
}

// Meaningful for inputs only: on an output GetSendPoint falls back to the muted point, so the list
// would be whatever that point feeds.
QList<cAudioReceivePoint*> cSocket::FedReceivePoints() const
{
    cAudioSendPoint* const point = GetSendPoint();
    return point != nullptr ? point->GetReceivePoints() : QList<cAudioReceivePoint*>();
}

cAudioSendPoint* cSocket::SourceOfReceivePoint() const
{
    cAudioReceivePoint* const point = GetReceivePoint();
    return point != nullptr ? point->GetSendPoint() : nullptr;
}

void cSocket::UpdateReceivePoint()
{
    // Must come before the signals, because it recomputes the invalid flag that
    // AssignedInvalidChanged carries and the text that listeners may read.
    UpdateAssignmentsDescription();
    emit SocketAudioChanged();
    emit AssignedChanged(Assigned());
    emit AssignedInvalidChanged(mAssignedInvalid);
    emit ShortDescriptionChanged();
}

void cSocket::UpdateSendPoint()
{
    UpdateReceivePoint();
}

// ---------------------------------------------------------------- queries

bool cSocket::Assigned() const
{
    if (mIsInput)
    {
        const QList<cAudioReceivePoint*> fed = FedReceivePoints();
        // Only the first fed point is compared with the none point; an empty list also counts as
        // unassigned.
        return !fed.isEmpty() && fed.first() != NoneReceivePoint();
    }
    cAudioSendPoint* const source = SourceOfReceivePoint();
    return source != nullptr && source != NoneSendPoint();
}

bool cSocket::TieLineAssigned() const
{
    if (mIsInput)
    {
        // Any fed point may be the tie line here, while GetTieLineSocket looks at the first one
        // only. An input feeding a channel first and a socket second gives true here and null
        // there.
        for (const cAudioReceivePoint* point : FedReceivePoints())
        {
            if (point->GetParentType() == AUDIO_POINT_PARENT_SOCKET)
            {
                return true;
            }
        }
        return false;
    }
    const cAudioSendPoint* const source = SourceOfReceivePoint();
    return source != nullptr && source->GetParentType() == AUDIO_POINT_PARENT_SOCKET;
}

bool cSocket::HasMultiple() const
{
    return mIsInput && FedReceivePoints().size() != 1;
}

eAudioPointParent cSocket::GetAudioPointParentType() const
{
    if (mIsInput)
    {
        const QList<cAudioReceivePoint*> fed = FedReceivePoints();
        return fed.isEmpty() ? AUDIO_POINT_PARENT_NONE : fed.first()->GetParentType();
    }
    const cAudioSendPoint* const source = SourceOfReceivePoint();
    return source != nullptr ? source->GetParentType() : AUDIO_POINT_PARENT_NONE;
}

cChannel* cSocket::GetChannel() const
{
    if (mIsInput)
    {
        const QList<cAudioReceivePoint*> fed = FedReceivePoints();
        // The first fed point decides alone. An insert point may well have a channel as parent,
        // but being patched to an insert is not being patched to the channel, so it gives null.
        if (fed.isEmpty() || IsInsertTarget(fed.first()->GetTarget().mTargetType))
        {
            return nullptr;
        }
        return ChannelOf(fed.first()->GetParent());
    }
    const cAudioSendPoint* const source = SourceOfReceivePoint();
    // Mirrors the input side: an insert or send source belongs to a channel without carrying that
    // channel's own audio.
    if (source == nullptr || IsInsertSource(source->GetSource().mSourceType))
    {
        return nullptr;
    }
    return ChannelOf(source->GetParent());
}

namespace
{
// The parent of the first fed point (input) or of the source (output), as T, when its type is kind.
template <class T>
T* ParentAs(const cSocket& socket, const QList<cAudioReceivePoint*>& fed, const cAudioSendPoint* source,
            eAudioPointParent kind)
{
    // Only the argument for the socket's direction is read, so callers can pass both lookups
    // without testing the direction first.
    if (socket.IsInput())
    {
        if (fed.isEmpty() || fed.first()->GetParentType() != kind)
        {
            return nullptr;
        }
        return dynamic_cast<T*>(fed.first()->GetParent());
    }
    if (source == nullptr || source->GetParentType() != kind)
    {
        return nullptr;
    }
    return dynamic_cast<T*>(source->GetParent());
}
} // namespace

cPAFLObject* cSocket::GetPAFLObject() const
{
    return ParentAs<cPAFLObject>(*this, FedReceivePoints(), SourceOfReceivePoint(), AUDIO_POINT_PARENT_PAFL);
}

cFXUnit* cSocket::GetFXUnit() const
{
    return ParentAs<cFXUnit>(*this, FedReceivePoints(), SourceOfReceivePoint(), AUDIO_POINT_PARENT_FX_UNIT);
}

cSocket* cSocket::GetTieLineSocket() const
{
    return ParentAs<cSocket>(*this, FedReceivePoints(), SourceOfReceivePoint(), AUDIO_POINT_PARENT_SOCKET);
}

// Names the socket's own point, not the one it is patched to; the assignments description covers
// the latter.
QString cSocket::ShortDescription() const
{
    if (mIsInput)
    {
        const cAudioSendPoint* const point = GetSendPoint();
        return point != nullptr ? point->GetShortDescription() : QString();
    }
    const cAudioReceivePoint* const point = GetReceivePoint();
    return point != nullptr ? point->GetShortDescription() : QString();
}

// ---------------------------------------------------------------- tasks

cAudioSendReceivePointManager::sASRPMTask cSocket::CreateSetOutputSourceTask(cAudioSendPoint* source) const
{
    // For output sockets: an input would put the none receive point into the task.
    return MakeTask(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, GetReceivePoint(), source);
}

void cSocket::AddSetOutputSourceTask(cAudioSendPoint* source,
                                     QList<cAudioSendReceivePointManager::sASRPMTask>& tasks) const
{
    tasks.append(CreateSetOutputSourceTask(source));
}

QList<cAudioSendReceivePointManager::sASRPMTask> cSocket::CreateSetInputTargetTask(cAudioReceivePoint* target) const
{
    cAudioSendPoint* const send = GetSendPoint();
    QList<tTask> tasks;
    // A real target needs one task, whatever the socket feeds already. The none target means
    // unpatching, which depends on the user's permission.
    if (target != NoneReceivePoint())
    {
        tasks.append(MakeTask(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, target, send));
        return tasks;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const users = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // With the permission a single task frees the send point from everything it feeds, inserts
    // included. With no holder or no profile manager the permission counts as missing.
    if (users != nullptr && users->GetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING))
    {
        tasks.append(MakeTask(sAudioPatchTask::UNASSIGN_SEND_POINT, nullptr, send));
        return tasks;
    }
    // Without the permission each point is released by itself and inserts stay patched. Feeding
    // target types 3, 7 and 12 gives one task, for type 3; feeding 7 and 12 alone gives an empty
    // list.
    for (cAudioReceivePoint* point : FedReceivePoints())
    {
        if (!IsInsertTarget(point->GetTarget().mTargetType))
        {
            tasks.append(MakeTask(sAudioPatchTask::UNASSIGN_RECEIVE_POINT, point, nullptr));
        }
    }
    return tasks;
}

// ---------------------------------------------------------------- descriptions

void cSocket::UpdateAssignmentsDescription()
{
    // The points are looked up once for the text and the invalid flag alike.
    mAssignmentsDescription.clear();
    bool invalid = false;
    if (mIsInput)
    {
        const cAudioReceivePoint* const none = NoneReceivePoint();
        const QList<cAudioReceivePoint*> fed = FedReceivePoints();
        for (const cAudioReceivePoint* point : fed)
        {
            const UBYTE type = point->GetTarget().mTargetType;
            // The virtual source has its own text in VirtualAssignmentDescription, so it is left
            // out of this one.
            if (type == TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE)
            {
                continue;
            }
            // A point without a parent is skipped unless it is of type 31 or is the none point.
            // Each entry ends in a line break, the last one too.
            if (point->GetParent() != nullptr || type == 31 || point == none)
            {
                mAssignmentsDescription += point->GetDescription() + QLatin1Char('\n');
            }
        }
        invalid = InputAssignedInvalid(fed, none);
    }
    else
    {
        const cAudioSendPoint* const source = SourceOfReceivePoint();
        if (source != nullptr)
        {
            mAssignmentsDescription = source->GetDescription();
            // The none point is exempt from the suffix, as it never has a parent and means
            // unassigned rather than lost.
            if (source->GetParent() == nullptr && source != NoneSendPoint())
            {
                mAssignmentsDescription += QStringLiteral(" (Unavailable)");
            }
        }
        invalid = OutputAssignedInvalid(source);
    }
    setAssignedInvalid(invalid);
    emit AssignmentsDescriptionChanged(mAssignmentsDescription);
}

// Refreshes the flag alone, by the same rules as UpdateAssignmentsDescription, and leaves the
// stored text as it was.
void cSocket::UpdateAssignedInvalid()
{
    setAssignedInvalid(mIsInput ? InputAssignedInvalid(FedReceivePoints(), NoneReceivePoint())
                                : OutputAssignedInvalid(SourceOfReceivePoint()));
}

bool cSocket::InputAssignedInvalid(const QList<cAudioReceivePoint*>& fed, const cAudioReceivePoint* none) const
{
    // With no point at all there is nothing to call invalid.
    if (mPointManager.isNull())
    {
        return false;
    }
    for (const cAudioReceivePoint* point : fed)
    {
        // One point with a parent is enough to make the whole assignment valid, even when others
        // have lost theirs. The none point means plainly unassigned, so it is not invalid either.
        if (point->GetParent() != nullptr || point == none)
        {
            return false;
        }
    }
    return true;
}

bool cSocket::OutputAssignedInvalid(const cAudioSendPoint* source) const
{
    // Assigned (a source other than the none point) to a point whose parent went.
    return source != nullptr && source != NoneSendPoint() && source->GetParent() == nullptr;
}

// ---------------------------------------------------------------- virtual sound check

namespace
{
// The channel of the first receive point of target type 6 that the point feeds; null for none.
cChannel* VirtualChannel(const QList<cAudioReceivePoint*>& fed)
{
    // The search ends at the first match: if its parent is not a channel the result is null, even
    // if a later point would have one.
    for (cAudioReceivePoint* point : fed)
    {
        if (point->GetTarget().mTargetType == TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE)
        {
            return ChannelOf(point->GetParent());
        }
    }
    return nullptr;
}
} // namespace

QString cSocket::VirtualAssignmentDescription() const
{
    const cChannel* const channel = VirtualChannel(FedReceivePoints());
    if (channel == nullptr)
    {
        return QString();
    }
    if (!channel->IsStereo())
    {
        return QStringLiteral("%1 %2").arg(channel->GetChannelTypeName(), channel->GetChannelNumberString());
    }
    // A stereo channel's side comes from the zero-based socket number: socket 4 is "L" and socket
    // 5 is "R".
    return QStringLiteral("%1 %2 %3")
        .arg(channel->GetChannelTypeName(), channel->GetChannelNumberString(),
             mNumber % 2 == 0 ? QStringLiteral("L") : QStringLiteral("R"));
}

// Goes from the socket to the channel it feeds virtually, then to that channel's input source;
// empty text if either step finds nothing.
QString cSocket::VirtualOutputSource() const
{
    const cChannel* const channel = VirtualChannel(FedReceivePoints());
    const cAudioSendPoint* const source = channel != nullptr ? channel->GetInputSource() : nullptr;
    return source != nullptr ? source->GetDescription() : QString();
}

// Checks that the paired output carries the same source as the channel this input feeds, and
// returns the one task that would make it so, or an empty list when nothing needs changing.
QList<cAudioSendReceivePointManager::sASRPMTask> cSocket::VirtualSoundCheckValidation() const
{
    QList<tTask> tasks;
    if (mPairedSocket == nullptr)
    {
        return tasks;
    }
    // Two outputs paired with each other would ask each other for ever.
    if (!mIsInput)
    {
        // An output hands the question to its paired input, so both sockets of a pair give the
        // same answer.
        return mPairedSocket->IsInput() ? mPairedSocket->VirtualSoundCheckValidation() : tasks;
    }
    const cChannel* const channel = GetChannel();
    // When the input feeds no channel, or an insert first, the muted point is expected, so the
    // paired output is to be silenced.
    cAudioSendPoint* const expected = channel != nullptr ? channel->GetInputSource() : NoneSendPoint();
    cAudioReceivePoint* const target = mPairedSocket->GetReceivePoint();
    // An input partner has no receive point of its own: the none point is never patched.
    if (target != nullptr && target != NoneReceivePoint() && target->GetSendPoint() != expected)
    {
        tasks.append(MakeTask(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE, target, expected));
    }
    return tasks;
}
