/*
 * Keeps one insert point, A or B, in step with the channel selected on the dialog. A selection
 * change moves the signal connections from the old channel to the new one, then refreshes the
 * cached unit and the paired send. Patch changes on the held channel, or on its stereo partner's
 * send, come back through the two update slots and refresh the same state. Whether the insert
 * counts as assigned is worked out afresh from the send and return points. Send and receive point
 * zero stand for no patch, so the tests look at point types as well as at null.
 */
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nProcessingPage;

namespace
{
// The points that stand for nothing selected: source type 0 and target type 0, number 0.
cAudioSendPoint* FirstSendPoint(const cAudioSendReceivePointManager* patching)
{
    return patching != nullptr ? patching->GetSendPoint(0, 0) : nullptr;
}
cAudioReceivePoint* FirstReceivePoint(const cAudioSendReceivePointManager* patching)
{
    return patching != nullptr ? patching->GetReceivePoint(0, 0) : nullptr;
}
bool SendIsAssigned(const cAudioSendPoint* send)
{
    // Only the first receive point is looked at. The null test is needed because IsInvalidTarget
    // answers false for null, which would otherwise count as assigned.
    const cAudioReceivePoint* const first = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    return first != nullptr && !cInsertFormBackend::IsInvalidTarget(first);
}
} // namespace

cInsertFormBackend::cInsertFormBackend(const cControlData& controlData, QObject* parent, cChannel::eInsertPoint point)
    : QObject(parent), cControlData(controlData), mInsertPoint(point)
{
    // Both values go into one arg call, so a percent sign in the parent's name is not taken for a
    // placeholder. Insert A without a parent gives "cInsertFormBackend - A - NULL".
    setObjectName(QStringLiteral("cInsertFormBackend - %1 - %2")
                      .arg(point == cChannel::INSERT_A ? QStringLiteral("A") : QStringLiteral("B"),
                           parent != nullptr ? parent->objectName() : QStringLiteral("NULL")));
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        mPatching = holder->GetAudioSendReceivePointManager();
    }
    mPairedSendPoint = FirstSendPoint(mPatching);
    // The tabs show the channel selected on the screen, so this model follows it from the start.
    SetChannelAndInitState();
}

cInsertFormBackend::~cInsertFormBackend()
{
    if (mChannel)
    {
        ConnectChannel(mChannel, false);
    }
}

// May be called again: the flag keeps the dialog's signals from being connected twice, which would
// run each slot twice. With no dialog the flag stays false, so a later call can still connect.
void cInsertFormBackend::SetChannelAndInitState()
{
    cUserInterfaceDialog* const dialog = Dialog(*this);
    if (dialog == nullptr)
    {
        return;
    }
    if (!mFollowingSelection)
    {
        mFollowingSelection = true;
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cInsertFormBackend::ChangeChannel);
        // The hosted forms come and go with the dialog's menu handlers.
        connect(dialog, &cUserInterfaceDialog::menuHandlersChanged, this, &cInsertFormBackend::insertFormChanged);
    }
    ChangeChannel(dialog->GetSelectedChannel());
}

// Looked up at each call and not stored, since the dialog can replace its forms; insertFormChanged
// tells readers to ask again. The result is null without a dialog or when the form is of another
// type.
cInsertForm* cInsertFormBackend::GetInsertForm() const
{
    const cUserInterfaceDialog* const dialog = Dialog(*this);
    if (dialog == nullptr)
    {
        return nullptr;
    }
    return qobject_cast<cInsertForm*>(mInsertPoint == cChannel::INSERT_A ? dialog->legacyInsertAForm()
                                                                         : dialog->legacyInsertBForm());
}

// Makes or removes the connections for one channel. Of a stereo partner only the send signal is
// used, because the return is read from the held channel alone.
void cInsertFormBackend::ConnectChannel(cChannel* channel, bool make)
{
    cChannel* const partner = channel->IsStereo() ? channel->GetPairedChannel() : nullptr;
    if (make)
    {
        connect(channel, &cChannel::InsertSendPointUpdated, this, &cInsertFormBackend::SendPointUpdated);
        connect(channel, &cChannel::InsertReturnReceivePointUpdated, this, &cInsertFormBackend::ReceivePointUpdated);
        if (partner != nullptr)
        {
            connect(partner, &cChannel::InsertSendPointUpdated, this, &cInsertFormBackend::SendPointUpdated);
        }
        return;
    }
    disconnect(channel, &cChannel::InsertSendPointUpdated, this, &cInsertFormBackend::SendPointUpdated);
    disconnect(channel, &cChannel::InsertReturnReceivePointUpdated, this, &cInsertFormBackend::ReceivePointUpdated);
    if (partner != nullptr)
    {
        disconnect(partner, &cChannel::InsertSendPointUpdated, this, &cInsertFormBackend::SendPointUpdated);
    }
}

void cInsertFormBackend::ChangeChannel(cChannel* channel)
{
    if (channel == nullptr || !channel->HasInserts())
    {
        return;
    }
    if (mChannel)
    {
        // The old channel has to be released while mChannel still points to it. This also keeps a
        // repeated selection of the same channel from connecting its signals twice.
        ConnectChannel(mChannel, false);
    }
    mSuspend = true;
    mChannel = channel;
    // Mix channels have no insert B: the channel is held, nothing is heard.
    if (channel->GetChannelType() != cChannel::INPUT_CHANNEL && mInsertPoint == cChannel::INSERT_B)
    {
        return;
    }
    CacheCurrentUnits();
    ConnectChannel(channel, true);
    cChannel* const partner = channel->IsStereo() ? channel->GetPairedChannel() : nullptr;
    // A stereo channel keeps its partner's send at this insert point; a mono channel, or a stereo
    // one without a partner, falls back to send point zero.
    mPairedSendPoint = partner != nullptr ? partner->GetInsertSendPoint(mInsertPoint) : FirstSendPoint(mPatching);
    CancelPressed();
    CheckIfAssigned();
    mSuspend = false;
}

// Takes an update from either leg of a stereo channel and drops those from other channels. For a
// mono channel the partner is null, so only the held channel passes.
void cInsertFormBackend::SendPointUpdated(cChannel* channel)
{
    if (!mChannel)
    {
        return;
    }
    // The partner leg's send belongs to the held channel too.
    const cChannel* const partner = mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    if (channel != mChannel && (partner == nullptr || channel != partner))
    {
        return;
    }
    const bool wasSuspended = mSuspend;
    // The earlier value is put back at the end instead of false, so an update that arrives during
    // a suspended stretch does not end it early.
    mSuspend = true;
    CancelPressed();
    CheckIfAssigned();
    mSuspend = wasSuspended;
}

void cInsertFormBackend::ReceivePointUpdated(cChannel* channel)
{
    // Stricter than the send slot: a partner's return is not accepted, matching ReturnSource,
    // which reads the held channel only.
    if (!mChannel || channel != mChannel)
    {
        return;
    }
    const bool wasSuspended = mSuspend;
    mSuspend = true;
    CancelPressed();
    CheckIfAssigned();
    mSuspend = wasSuspended;
}

// Follows the insert backwards, from the channel's return point to the send point feeding it. Null
// covers four cases: no channel, no such insert on it, no return point, or nothing feeding the
// return. The insert is checked first so that the channel is not asked for a point it lacks.
const cAudioSendPoint* cInsertFormBackend::ReturnSource() const
{
    if (!mChannel || !mChannel->HasInserts(mInsertPoint))
    {
        return nullptr;
    }
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    return ret != nullptr ? ret->GetSendPoint() : nullptr;
}

void cInsertFormBackend::CacheCurrentUnits()
{
    // Both are cleared first, so at most one is set afterwards and no unit of an earlier source
    // remains.
    mFXUnit = nullptr;
    mDynamicsUnit = nullptr;
    const cAudioSendPoint* const source = ReturnSource();
    if (source == nullptr)
    {
        return;
    }
    switch (source->GetParentType())
    {
    // The parent type picks the cast, and dynamic_cast still yields null if the parent is not of
    // that class.
    case AUDIO_POINT_PARENT_FX_UNIT: mFXUnit = dynamic_cast<cFXUnit*>(source->GetParent()); break;
    case AUDIO_POINT_PARENT_DYNAMICS: mDynamicsUnit = dynamic_cast<cDynamicsUnitClient*>(source->GetParent()); break;
    default: break;
    }
}

// Drops the pending edit and reads the units again from the patch now in force.
void cInsertFormBackend::CancelPressed()
{
    mEditPending = false;
    CacheCurrentUnits();
}

// Returns 0 when the send is not assigned, 1 when only the send is, and the parent type of the
// return's source when both are. A send to a valid target with a muted return gives 1; a live
// return without a send gives 0.
UBYTE cInsertFormBackend::CheckIfAssigned() const
{
    if (!mChannel)
    {
        return 0;
    }
    bool sendAssigned = SendIsAssigned(mChannel->GetInsertSendPoint(mInsertPoint));
    if (mChannel->IsStereo())
    {
        cChannel* const partner = mChannel->GetPairedChannel();
        // A stereo insert needs both legs sent: one unassigned leg, or a missing partner, makes
        // the whole send unassigned.
        sendAssigned = sendAssigned && partner != nullptr && SendIsAssigned(partner->GetInsertSendPoint(mInsertPoint));
    }
    const cAudioSendPoint* const source = ReturnSource();
    // IsMuted answers false for null, so a missing source has to be ruled out separately.
    const bool returnAssigned = source != nullptr && !IsMuted(source);
    if (sendAssigned && returnAssigned)
    {
        return UBYTE(source->GetParentType());
    }
    return sendAssigned ? 1 : 0;
}

// Left and right share one point on each side, namely point zero; all four are null when there is
// no patching manager.
cChannel::sChannelInsertTargetAndSourcePoints cInsertFormBackend::CreateChannelInsertTargetAndSourcePoints() const
{
    cChannel::sChannelInsertTargetAndSourcePoints points;
    points.mLeftTarget = FirstReceivePoint(mPatching);
    points.mRightTarget = points.mLeftTarget;
    points.mLeftSource = FirstSendPoint(mPatching);
    points.mRightSource = points.mLeftSource;
    return points;
}

void cInsertFormBackend::ApplyPressed()
{
    if (!mChannel)
    {
        return;
    }
    mChannel->SetInserts(CreateChannelInsertTargetAndSourcePoints(), mInsertPoint);
}

// The type tests from here on accept null and answer false for it, so callers can pass a looked-up
// point directly.
bool cInsertFormBackend::IsFX(const cAudioSendPoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_FX_UNIT;
}

bool cInsertFormBackend::IsFX(const cAudioReceivePoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_FX_UNIT;
}

bool cInsertFormBackend::IsSocket(const cAudioSendPoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_SOCKET;
}

bool cInsertFormBackend::IsSocket(const cAudioReceivePoint* point)
{
    return point != nullptr && point->GetParentType() == AUDIO_POINT_PARENT_SOCKET;
}

// A null point is not called invalid here; callers that need a real target test for null
// themselves. Type numbers from NUMBER_OF_AUDIO_TARGET_TYPES upwards count as invalid, as does
// TARGET_NONE.
bool cInsertFormBackend::IsInvalidTarget(const cAudioReceivePoint* point)
{
    if (point == nullptr)
    {
        return false;
    }
    const UBYTE type = point->GetTarget().mTargetType;
    return type == TARGET_NONE || type >= NUMBER_OF_AUDIO_TARGET_TYPES;
}

// Looks at the source type, not the parent type, so a point can exist and still count as no return
// in CheckIfAssigned.
bool cInsertFormBackend::IsMuted(const cAudioSendPoint* point)
{
    return point != nullptr && point->GetSource().mSourceType == SOURCE_MUTED_CHANNEL;
}
