/*
 * Decides whether a copy, paste or reset overlay shows over one target of one channel, what it
 * says and what a touch on it does. Signals from the copy-paste-reset manager lead to Update,
 * which reads the pending task, works out the target the task would act on and shows the overlay
 * if the user's rights and the channel allow it. A touch repeats these checks against the
 * manager's present state before it is passed on. The pending task, task target and pressed flag
 * are the state that links these steps.
 */
#include "QtGUIComponents/qml/TargetHighlightBackEnd.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"

#include <iterator>

using namespace nCopyPasteReset;

namespace
{
// One past the last real permission, so it cannot collide with one. HasEveryBlockRight reads the
// same value from PermissionFor as a block that needs no right.
constexpr UBYTE kAllowed = nPermissions::NUMBER_OF_PERMISSIONS;
// Every block the target holds on the channel needs its own right.
constexpr UBYTE kEveryBlock = nPermissions::NUMBER_OF_PERMISSIONS + 1;

// The right a run of targets needs, by the channel's kind.
struct sPermissionRow
{
    // Both ends belong to the run; a single target has the same value in both.
    UBYTE mFirst;
    UBYTE mLast;
    UBYTE mInput;
    UBYTE mMixOutput;
    UBYTE mFXReturn;
    // Applies to channel kinds other than input, mix and FX return, such as a DCA.
    UBYTE mOther;
};

// Rows must stay in ascending target order without gaps. For example, the channel PEQ row asks for
// INPUT_FILTERING on an input, MIX_PEQ on a mix and RACK_FX_PARAMETERS on an FX return, and allows
// everything else.
constexpr sPermissionRow kPermissions[] = {
    {INPUT_CHANNEL_PROCESSING_TARGET, MIDI_STRIP_PROCESSING_TARGET, kEveryBlock, kEveryBlock, kEveryBlock,
     kEveryBlock},
    {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, MATRIX_MIX_ASSIGNMENTS_TARGET, nPermissions::CHANNEL_ASSIGNMENTS,
     nPermissions::CHANNEL_ASSIGNMENTS, nPermissions::CHANNEL_ASSIGNMENTS, nPermissions::CHANNEL_ASSIGNMENTS},
    {DCA_MIX_ASSIGNMENTS_TARGET, DCA_MIX_ASSIGNMENTS_TARGET, nPermissions::DCA_ASSIGNMENTS,
     nPermissions::DCA_ASSIGNMENTS, nPermissions::DCA_ASSIGNMENTS, nPermissions::DCA_ASSIGNMENTS},
    {INPUT_DIRECT_OUT_TARGET, INPUT_DIRECT_OUT_TARGET, kAllowed, kAllowed, kAllowed, kAllowed},
    {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, PREAMP_TARGET, nPermissions::INPUT_PREAMP, nPermissions::MIX_EXT_IN,
     kAllowed, kAllowed},
    {DIGITAL_ATTENUATOR_TARGET, DIGITAL_ATTENUATOR_TARGET, nPermissions::INPUT_DIGITAL_ATTENUATOR, kAllowed,
     kAllowed, kAllowed},
    {STEREO_IMAGE_TARGET, STEREO_IMAGE_TARGET, nPermissions::INPUT_PREAMP, kAllowed, kAllowed, kAllowed},
    {PREAMP_MODEL_TARGET, PREAMP_MODEL_TARGET, nPermissions::INPUT_DIGITAL_ATTENUATOR, kAllowed, kAllowed,
     kAllowed},
    {HPF_LPF_TARGET, LPF_TARGET, nPermissions::INPUT_FILTERING, kAllowed, kAllowed, kAllowed},
    {GATE_TARGET, GATE_SC_TARGET, nPermissions::INPUT_DYNAMICS, nPermissions::MIX_COMPRESSOR, kAllowed, kAllowed},
    {CHANNEL_PEQ_TARGET, CHANNEL_PEQ_HF_GAIN_TARGET, nPermissions::INPUT_FILTERING, nPermissions::MIX_PEQ,
     nPermissions::RACK_FX_PARAMETERS, kAllowed},
    {GEQ_TARGET, GEQ_TARGET, kAllowed, nPermissions::MIX_GEQ, kAllowed, kAllowed},
    {COMPRESSOR_TARGET, COMPRESSOR_TARGET, nPermissions::INPUT_DYNAMICS, nPermissions::MIX_COMPRESSOR, kAllowed,
     kAllowed},
    {FX_UNIT_PEQ_TARGET, FX_UNIT_PEQ_HF_GAIN_TARGET, nPermissions::INPUT_FILTERING, nPermissions::MIX_PEQ,
     nPermissions::RACK_FX_PARAMETERS, kAllowed},
    {METERING_BALLISTICS_TARGET, DYNAMICS_INSERT_B_TARGET, kAllowed, kAllowed, kAllowed, kAllowed},
    {AMM_PRIORITY_TARGET, AMM_PRIORITY_TARGET, nPermissions::AMM_CONTROLS, nPermissions::AMM_CONTROLS,
     nPermissions::AMM_CONTROLS, nPermissions::AMM_CONTROLS},
    {NEQ12_BAND_1_GAIN_TARGET, NEQ12_BAND_12_GAIN_TARGET, kAllowed, nPermissions::MIX_GEQ, kAllowed, kAllowed},
};

// Checks the table at compile time by carrying the next expected target from row to row. If a row
// ends at 4, the following one must start at 5; a gap, an overlap or a reversed row fails, and so
// does a table that stops early.
constexpr bool CoversEveryTargetOnce()
{
    UBYTE next = INPUT_CHANNEL_PROCESSING_TARGET;
    for (const sPermissionRow& row : kPermissions)
    {
        if (row.mFirst != next || row.mLast < row.mFirst)
        {
            return false;
        }
        next = UBYTE(row.mLast + 1);
    }
    return next == NUMBER_OF_COPY_PASTE_RESET_TARGETS;
}
static_assert(CoversEveryTargetOnce(), "one permission row for each run of targets 1 to 50, in order");

// The texts of the targets that have one of their own (the processing and filter texts are made).
constexpr const char* kTargetTexts[] = {
    nullptr, nullptr, nullptr, nullptr, nullptr,
    QT_TR_NOOP("Mix Levels"), QT_TR_NOOP("Mix Levels"), QT_TR_NOOP("Mix Levels"), QT_TR_NOOP("Mix Levels"),
    QT_TR_NOOP("Mix Levels"), QT_TR_NOOP("Mix Levels"), // 10
    QT_TR_NOOP("DCA Members"), QT_TR_NOOP("Direct Out"), QT_TR_NOOP("Preamp/Trim"), QT_TR_NOOP("Preamp"),
    QT_TR_NOOP("Trim"), // 15
    QT_TR_NOOP("Stereo Image"), QT_TR_NOOP("Preamp Model"), nullptr, QT_TR_NOOP("HPF"), QT_TR_NOOP("LPF"), // 20
    QT_TR_NOOP("Gate"), QT_TR_NOOP("Gate SC"), QT_TR_NOOP("PEQ"), QT_TR_NOOP("LF"), QT_TR_NOOP("LM"), // 25
    QT_TR_NOOP("HM"), QT_TR_NOOP("HF"), QT_TR_NOOP("NEQ"), QT_TR_NOOP("Comp"), QT_TR_NOOP("FX PEQ"), // 30
    QT_TR_NOOP("LF"), QT_TR_NOOP("LM"), QT_TR_NOOP("HM"), QT_TR_NOOP("HF"), nullptr, // 35
    nullptr, nullptr, nullptr,
};
// The target's value is the index, so a target added below the bands needs an entry at its own
// place, null if it has no text.
static_assert(std::size(kTargetTexts) == NEQ12_BAND_1_GAIN_TARGET, "one text per target below the NEQ bands");

bool IsProcessingTarget(UBYTE target)
{
    return target >= INPUT_CHANNEL_PROCESSING_TARGET && target <= MIDI_STRIP_PROCESSING_TARGET;
}

// Relies on copy, paste and reset being neighbouring values. A value outside them counts as no
// pending task, which hides the overlay.
bool IsKnownTask(eTask task)
{
    return task >= COPY_TASK && task <= RESET_TASK;
}

// Null when there is no manager holder, so callers must check the result.
cUIUserProfileManager* UserProfiles()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetUserProfileManager() : nullptr;
}

// What the surface checks before it pastes or resets a whole channel: every block's own right.
bool HasEveryBlockRight(const cUIUserProfileManager& users, UBYTE target, sChannelStripKey key)
{
    // The first block whose right is missing refuses the whole target; a target without data types
    // passes.
    for (UBYTE dataType : cCopyPasteResetManager::GetDataTypesForTarget(target, key))
    {
        const nPermissions::eUserPermissions permission =
            cCopyPasteResetManager::PermissionFor(dataType, key.mChannelStripType);
        if (permission != nPermissions::NUMBER_OF_PERMISSIONS && !users.GetCurrentUserPermission(permission))
        {
            return false;
        }
    }
    return true;
}
} // namespace

// Builds one entry for each task. RefreshEntries, Update and Highlight later change these entries
// in place and find the right one by its task, not by its row.
cTargetHighlightBackEnd::cTargetHighlightBackEnd(QObject* parent)
    : QObject(parent), mInfoModel(new QQmlObjectListModel<cTargetInfo>(this))
{
    for (eTask task : {COPY_TASK, PASTE_TASK, RESET_TASK})
    {
        const QColor colour = cUICopyPasteResetManager::GetColourForTask(task);
        mInfoModel->append(new cTargetInfo(
            task, EntryText(mTarget, task),
            QStringLiteral("image://graphicsfactory/%1").arg(cUICopyPasteResetManager::GetIconStyleForTask(task)),
            colour, colour, 0.0f, this));
    }
}

// The special cases come before the table because their text depends on the channel, the task or
// the band number. Without a channel, or with one of type NO_CHANNEL, a processing target is just
// called "Channel".
QString cTargetHighlightBackEnd::GetTargetText(eTarget target, const cChannel* channel, eTask task)
{
    if (IsProcessingTarget(target))
    {
        if (channel != nullptr && channel->GetChannelStripType() != NO_CHANNEL)
        {
            // The type and the number stay on one line.
            return tr("%1\u00A0%2 Processing").arg(channel->GetChannelTypeName(), channel->GetChannelNumberString());
        }
        return tr("Channel");
    }
    if (target == HPF_LPF_TARGET)
    {
        if (task == RESET_TASK)
        {
            return tr("LPF or HPF");
        }
        return task == COPY_TASK || task == PASTE_TASK ? tr("LPF & HPF") : QString();
    }
    if (target >= NEQ12_BAND_1_GAIN_TARGET && target <= NEQ12_BAND_12_GAIN_TARGET)
    {
        // Bands count from 1 for the user: the target three above NEQ12_BAND_1_GAIN_TARGET gives 3
        // + 1, "Band 4".
        return tr("Band %1").arg(int(target) - NEQ12_BAND_1_GAIN_TARGET + 1);
    }
    // The size test keeps larger values out of the array. A null entry, such as that of
    // AMM_PRIORITY_TARGET, falls through to the empty string.
    if (target < std::size(kTargetTexts) && kTargetTexts[target] != nullptr)
    {
        // QT_TR_NOOP only marks the literals for translation; the lookup happens here, in the
        // language in use at the time of the call.
        return tr(kTargetTexts[target]);
    }
    return QString();
}

// Tells whether the channel has what the target stands for, without regard to user rights. Single
// targets are settled in the switch, the runs of band gains by the range tests after it.
bool cTargetHighlightBackEnd::IsTargetValidOnChannel(eTarget target, eTask task, const cChannel* channel)
{
    if (channel == nullptr)
    {
        return false;
    }
    const cChannel::eChannelType kind = channel->GetChannelType();
    const eChannelStripType type = channel->GetChannelStripType();
    const bool input = kind == cChannel::INPUT_CHANNEL;
    const bool inputOrMix = input || kind == cChannel::MIX_CHANNEL;
    const bool reset = task == RESET_TASK;
    switch (target)
    {
    case INPUT_CHANNEL_PROCESSING_TARGET: return type == INPUT_CHANNEL;
    // Depends on the group to matrix types being contiguous in the enumeration; HasMixProcessing
    // tests the same range on a key.
    case MIX_CHANNEL_PROCESSING_TARGET: return type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
    case FX_RETURN_CHANNEL_PROCESSING_TARGET: return type == FX_RETURN_CHANNEL;
    case MIDI_STRIP_PROCESSING_TARGET: return type == MIDI_CHANNEL;
    case INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET: return input || kind == cChannel::FX_RETURN_CHANNEL;
    case GROUP_MIX_ASSIGNMENTS_TARGET: return channel->IsGroup();
    case AUX_MIX_ASSIGNMENTS_TARGET: return channel->IsAux();
    case FX_SEND_MIX_ASSIGNMENTS_TARGET: return channel->IsFXSend();
    case MAIN_MIX_ASSIGNMENTS_TARGET: return channel->IsMain();
    case MATRIX_MIX_ASSIGNMENTS_TARGET: return channel->IsMatrix();
    case DCA_MIX_ASSIGNMENTS_TARGET: return kind == cChannel::DCA_CHANNEL;
    case INPUT_DIRECT_OUT_TARGET:
    case AMM_PRIORITY_TARGET: return input;
    // Either half is enough, so an input or mix without a preamp still qualifies through its
    // attenuator.
    case PREAMP_AND_DIGITAL_ATTENUATOR_TARGET: return channel->HasPreamp() || inputOrMix;
    case PREAMP_TARGET: return channel->HasPreamp();
    case DIGITAL_ATTENUATOR_TARGET: return inputOrMix;
    case STEREO_IMAGE_TARGET: return channel->HasStereoImage();
    case PREAMP_MODEL_TARGET: return channel->HasPreampModel();
    case HPF_LPF_TARGET: return channel->HasHPF() || channel->HasLPF();
    case HPF_TARGET: return channel->HasHPF();
    case LPF_TARGET: return channel->HasLPF();
    case GATE_TARGET:
    case GATE_SC_TARGET: return channel->HasGate();
    // Having a PEQ is not sufficient here: an FX return is refused even when HasPEQ is true.
    case CHANNEL_PEQ_TARGET: return channel->HasPEQ() && kind != cChannel::FX_RETURN_CHANNEL;
    case GEQ_TARGET: return channel->HasGEQ();
    case COMPRESSOR_TARGET: return channel->HasComp();
    case FX_UNIT_PEQ_TARGET: return channel->HasFXUnitPEQ();
    case DYNAMICS_INSERT_A_TARGET: return channel->HasValidDynamicsInsertA();
    case DYNAMICS_INSERT_B_TARGET: return channel->HasValidDynamicsInsertB();
    default: break;
    }
    // The band gains can only be reset.
    if (target >= CHANNEL_PEQ_LF_GAIN_TARGET && target <= CHANNEL_PEQ_HF_GAIN_TARGET)
    {
        return reset && channel->HasPEQ();
    }
    if (target >= FX_UNIT_PEQ_LF_GAIN_TARGET && target <= FX_UNIT_PEQ_HF_GAIN_TARGET)
    {
        return reset && channel->HasFXUnitPEQ();
    }
    if (target >= NEQ12_BAND_1_GAIN_TARGET && target <= NEQ12_BAND_12_GAIN_TARGET)
    {
        return reset && channel->HasGEQ();
    }
    // NO_TARGET and METERING_BALLISTICS_TARGET end here, so ShowFor refuses the latter even though
    // the permission check lets it through.
    return false;
}

// Looks up the right for the target's run and the channel's kind, then asks the current user's
// profile. Without a channel or a profile manager the answer is no, except for metering
// ballistics, which is answered before either is needed.
bool cTargetHighlightBackEnd::UserHasPermissionForTarget(const cChannel* channel, eTarget target)
{
    if (target == METERING_BALLISTICS_TARGET)
    {
        return true;
    }
    if (channel == nullptr)
    {
        return false;
    }
    const cUIUserProfileManager* const users = UserProfiles();
    if (users == nullptr)
    {
        DEBUG_ERR_TRACE("UIUserProfileManager = NULL");
        return false;
    }
    if (target == NO_TARGET)
    {
        return false;
    }
    if (target >= NUMBER_OF_COPY_PASTE_RESET_TARGETS)
    {
        DEBUG_ERR_TRACE("Unkown nCopyPasteReset::eTarget type: %d", int(target));
        return false;
    }
    // The runs do not overlap, so the first row that contains the target is the only one and the
    // loop returns from it.
    for (const sPermissionRow& row : kPermissions)
    {
        if (target < row.mFirst || target > row.mLast)
        {
            continue;
        }
        // The starting value stands for kinds the switch does not name. For COMPRESSOR_TARGET, a
        // mix replaces it with MIX_COMPRESSOR, while a DCA keeps kAllowed and passes without a
        // lookup.
        UBYTE permission = row.mOther;
        switch (channel->GetChannelType())
        {
        case cChannel::INPUT_CHANNEL: permission = row.mInput; break;
        case cChannel::MIX_CHANNEL: permission = row.mMixOutput; break;
        case cChannel::FX_RETURN_CHANNEL: permission = row.mFXReturn; break;
        default: break;
        }
        // Must come before the cast below, since kEveryBlock is a marker and not a permission the
        // profile could be asked about.
        if (permission == kEveryBlock)
        {
            return HasEveryBlockRight(*users, target, channel->GetKey());
        }
        return permission == kAllowed ||
               users->GetCurrentUserPermission(nPermissions::eUserPermissions(permission));
    }
    return false;
}

// Tells whether something copied from one target may be pasted on an overlay for another. A
// processing overlay accepts whatever was copied; ShowFor then narrows this down, so a copied gate
// still needs a channel that has a gate.
bool cTargetHighlightBackEnd::TargetMatches(eTarget target, eTarget copied)
{
    if (IsProcessingTarget(target))
    {
        return true;
    }
    if (target == NO_TARGET)
    {
        return false;
    }
    if (target == HPF_LPF_TARGET)
    {
        return copied == HPF_TARGET || copied == LPF_TARGET;
    }
    return target == copied;
}

bool cTargetHighlightBackEnd::HasMixProcessing(sChannelStripKey key)
{
    return key.mChannelStripType >= MONO_GROUP_CHANNEL && key.mChannelStripType <= STEREO_MATRIX_CHANNEL;
}

// Both parts go into one arg call, so a percent sign in the first text cannot be taken for the
// second placeholder.
QString cTargetHighlightBackEnd::EntryText(eTarget target, eTask task) const
{
    return tr("%1 %2").arg(cUICopyPasteResetManager::GetTextForTask(task), GetTargetText(target, mChannel, task));
}

// The entry texts, the rights and the validity all depend on the channel, so a real change
// refreshes them; setting the same channel again does nothing.
void cTargetHighlightBackEnd::setChannel(cChannel* channel)
{
    if (channel == mChannel)
    {
        return;
    }
    mChannel = channel;
    emit channelChanged();
    RefreshEntries();
}

void cTargetHighlightBackEnd::setTarget(eTarget target)
{
    if (target == mTarget)
    {
        return;
    }
    mTarget = target;
    emit targetChanged();
    RefreshEntries();
}

// Brings the entries in line with a new channel or target. Before a manager is connected this only
// sets texts and row visibility from the last known task; afterwards Update also decides whether
// the overlay shows.
void cTargetHighlightBackEnd::RefreshEntries()
{
    for (int row = 0; row < mInfoModel->count(); ++row)
    {
        cTargetInfo* const entry = mInfoModel->at(row);
        entry->setTargetVisible(mPendingTask == entry->task());
        // Needed even though Update follows, because Update rewrites texts only for processing and
        // combined filter targets. Without it, an overlay moved from the gate to the PEQ would
        // still say "Gate".
        entry->setTargetText(EntryText(mTarget, entry->task()));
    }
    if (mManager)
    {
        Update();
    }
}

// May be called repeatedly: unique connections keep each signal from being delivered twice, and a
// different manager replaces the former one. If there is no manager, existing connections stay as
// they are.
void cTargetHighlightBackEnd::connectToUICopyPasteResetManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUICopyPasteResetManager* const manager = holder != nullptr ? holder->copyPasteResetManager() : nullptr;
    if (manager == nullptr)
    {
        DEBUG_ERR_TRACE("Could not get Copy Paste Reset Manager");
        return;
    }
    if (mManager != nullptr && mManager != manager)
    {
        // Drops every connection from the former manager to this object, so that its reports no
        // longer change the overlay.
        disconnect(mManager, nullptr, this, nullptr);
    }
    mManager = manager;
    connect(manager, &cUICopyPasteResetManager::CPRHighlightWidgetsVisible, this, &cTargetHighlightBackEnd::Update,
            Qt::UniqueConnection);
    connect(manager, &cUICopyPasteResetManager::MostRecentCopiedTarget, this, &cTargetHighlightBackEnd::Update,
            Qt::UniqueConnection);
    connect(manager, &cUICopyPasteResetManager::TaskPendingChanged, this, &cTargetHighlightBackEnd::Update,
            Qt::UniqueConnection);
    connect(manager, &cUICopyPasteResetManager::CurrentActiveTarget, this,
            &cTargetHighlightBackEnd::HighlightIfMatchingTargetAndChannel, Qt::UniqueConnection);
    // The signals report later changes only, so a task that is already pending has to be picked up
    // here.
    Update();
}

// Rights and validity are checked for the target the task acts on, which for a paste is the copied
// one and not the overlay's own. Pasting a gate on a whole-channel overlay therefore needs the
// gate's right, not that of every block.
bool cTargetHighlightBackEnd::ShowFor(eTask task, eTarget taskTarget) const
{
    if (!UserHasPermissionForTarget(mChannel, taskTarget))
    {
        return false;
    }
    if (task == PASTE_TASK)
    {
        return TargetMatches(mTarget, taskTarget) && IsTargetValidOnChannel(taskTarget, PASTE_TASK, mChannel);
    }
    return IsTargetValidOnChannel(taskTarget, task, mChannel);
}

// Recomputes everything from the manager instead of trusting signal arguments, so one slot can
// serve three different signals. It does nothing until a manager is connected.
void cTargetHighlightBackEnd::Update()
{
    if (!mManager)
    {
        return;
    }
    mPendingTask = mManager->GetPendingTask();
    // For a paste this is what was copied, otherwise the overlay's own target. With a copied
    // GATE_TARGET, a whole-channel overlay gets GATE_TARGET here, and its text then ends in "Gate"
    // instead of naming the channel.
    mTaskTarget = mPendingTask == PASTE_TASK ? mManager->GetMostRecentlyCopiedTarget() : mTarget;
    const bool ownText = IsProcessingTarget(mTarget) || mTarget == HPF_LPF_TARGET;
    for (int row = 0; row < mInfoModel->count(); ++row)
    {
        cTargetInfo* const entry = mInfoModel->at(row);
        entry->setTargetVisible(mPendingTask == entry->task());
        if (ownText)
        {
            // A whole channel's or both filters' overlay names what the paste brings.
            entry->setTargetText(EntryText(mTaskTarget, entry->task()));
        }
    }
    if (!IsKnownTask(mPendingTask))
    {
        SetVisible(false);
        // The end of the task also ends the press; otherwise the next paste or reset could light
        // up without a touch.
        mPressed = false;
    }
    else
    {
        SetVisible(ShowFor(mPendingTask, mTaskTarget));
    }
    // Emitted on every pass, even when the task is the same as before.
    emit pendingTaskChanged();
}

// Sets all entries, including those not shown, so the light does not depend on which task is
// pending.
void cTargetHighlightBackEnd::Highlight(bool on)
{
    for (int row = 0; row < mInfoModel->count(); ++row)
    {
        mInfoModel->at(row)->setHighlight(on);
    }
}

void cTargetHighlightBackEnd::SetVisible(bool visible)
{
    if (visible == mVisible)
    {
        return;
    }
    mVisible = visible;
    // Clearing the light on hiding keeps the overlay from coming back lit for a later task.
    if (!visible)
    {
        Highlight(false);
    }
    emit visibleChanged();
}

// Lights the overlay when the reported target and strip are its own. On any other report a copy
// goes dark, while a touched paste or reset stays lit. That matters when a gate is pasted on a
// whole channel: the reported GATE_TARGET would differ from the overlay's target.
void cTargetHighlightBackEnd::HighlightIfMatchingTargetAndChannel(eTarget target, sChannelStripKey key)
{
    if (target == mTarget && mChannel && IsSameStripKey(mChannel->GetKey(), key))
    {
        Highlight(true);
        return;
    }
    // A touched paste or reset stays lit until its task ends.
    Highlight(mPendingTask != COPY_TASK && mPressed);
}

// Passes a touch to the manager only if the overlay still shows the truth. Each refusal refreshes
// the overlay first, so what the user sees next matches the reason.
void cTargetHighlightBackEnd::mousePressed()
{
    // A hidden overlay takes no touch: QML may still deliver one while it fades.
    if (!mVisible || !mChannel || !mManager)
    {
        return;
    }
    // The manager's state may have moved on since the last queued report; the touch acts on the
    // state of now, and the user's rights of now.
    const eTask task = mManager->GetPendingTask();
    const eTarget taskTarget = task == PASTE_TASK ? mManager->GetMostRecentlyCopiedTarget() : mTarget;
    // The user touched an overlay drawn for another task or another copied target, so the touch is
    // dropped and only the display is renewed; acting on it could paste something the text did not
    // name.
    if (task != mPendingTask || taskTarget != mTaskTarget)
    {
        Update();
        return;
    }
    // Tested apart from ShowFor, which would also refuse but could not tell a missing right from
    // an unsuitable channel; only the missing right brings up the popup.
    if (!UserHasPermissionForTarget(mChannel, taskTarget))
    {
        Update();
        ShowPermissionDenied();
        return;
    }
    if (!ShowFor(task, taskTarget))
    {
        Update();
        return;
    }
    // Set before the call, so that a CurrentActiveTarget report arriving during it already finds
    // the press and keeps the light on.
    mPressed = true;
    // Sends the target of the task, not the overlay's own: a copied gate touched on a
    // whole-channel overlay goes out as GATE_TARGET with this channel's key.
    mManager->TargetClicked(taskTarget, mChannel->GetKey());
}

// Raises the popup by emitting the proxy's own signal from outside, which Qt permits because
// signals are public members. Without a holder or a proxy the refusal stays silent.
void cTargetHighlightBackEnd::ShowPermissionDenied()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr)
    {
        emit proxy->newTimedPopup(tr("Permission Denied."), kPermissionDeniedMilliseconds, 0,
                                  cNotificationPopupProxy::Both);
    }
}
