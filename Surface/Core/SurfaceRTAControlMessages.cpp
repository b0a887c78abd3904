// The surface RTA control's messages: settings, channel following, pause and
// the status exchange for scenes.
#include "Common/RTAMessageSpan.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"

namespace
{
// Both parts must be cleared: NO_CHANNEL with a number other than 0 still counts as a key.
bool IsNone(sChannelStripKey key)
{
    return key.mChannelStripType == NO_CHANNEL && key.mChannelStripTypeNumber == 0;
}

const char* TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}
} // namespace

void cSurfaceRTAControlNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // Scene methods are tried first, and one that is handled goes no further.
    if (HandleSceneMethod(message))
    {
        return;
    }
    const int setting = SettingIndex(message.mMethod);
    // Indexes 0 and 1 are the follow switches. They go on to the switch below, because TakeFollow
    // must also move the selected channel.
    if (setting >= 2)
    {
        TakeSetting(message, setting);
        return;
    }
    switch (message.mMethod)
    {
    case SOURCE_DATA:
        TakeSourceData(message);
        break;
    case M_RTA_LAST_CHANNEL:
        DEBUG_TRACE("EPM M_RTA_LAST_CHANNEL");
        break;
    case ACTIVE_CHANNEL:
        if (nRTAMessageSpan::Fits(message, 0, 2, "RTA active channel"))
        {
            SetCurrentChannelSource(eChannelStripType(message.GetDataBufferUBYTE(0)), message.GetDataBufferUBYTE(1));
            InformOtherObjects(message);
        }
        break;
    case PEAK_ALPHA:
    case RMS_ATTACK_ALPHA:
    case RMS_DECAY_ALPHA:
        if (nRTAMessageSpan::Fits(message, 0, 2, "RTA alpha"))
        {
            // The reference picks the field once, so the three alphas share one store.
            UWORD& stored = message.mMethod == PEAK_ALPHA         ? mPeakAlpha
                            : message.mMethod == RMS_ATTACK_ALPHA ? mRMSAttackAlpha
                                                                  : mRMSDecayAlpha;
            stored = message.GetDataBufferUWORD(0);
            InformOtherObjects(message);
        }
        break;
    case NOT_CONNECTED:
        DEBUG_TRACE("Should not connect to this param point");
        break;
    case FOLLOW_LEFT:
    case FOLLOW_RIGHT:
        TakeFollow(message, message.mMethod == FOLLOW_LEFT);
        break;
    case LEFT_SELECTION:
    case RIGHT_SELECTION:
        ChannelSel(message, message.mMethod == LEFT_SELECTION);
        break;
    case PAUSE:
    case PAUSE_SECOND:
        TakePause(message, message.mMethod == PAUSE_SECOND);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSurfaceRTAControlNetObject::TakeSetting(const cJVNetMessage& message, int index)
{
    const sSetting& setting = kSettings[index];
    // The length needed depends on the setting, one or two bytes, and nothing is read or stored
    // before this check.
    if (!nRTAMessageSpan::Fits(message, 0, WireSize(setting), "Surface RTA setting"))
    {
        return;
    }
    const UWORD value = WireValue(setting, message, 0);
    const UWORD before = Setting(index);
    // Settings without this flag are stored and passed on even when the value is the same.
    if (setting.mOnlyWhenChanged && value == before)
    {
        return;
    }
    if (setting.mMethod == SHOW_MAX)
    {
        DEBUG_TRACE("*mRTAShowMax: %d", int(before));
        DEBUG_TRACE("RTA - mRTAShowMax: %s -> RTAShowMax: %s", TrueOrFalse(before != 0), TrueOrFalse(value != 0));
    }
    StoreSetting(index, value);
    if (setting.mMethod == SHOW_MAX)
    {
        DEBUG_TRACE("*mRTAShowMax: %d", int(Setting(index)));
    }
    // Lets the next absolute update answer with the status instead of a refusal while changes are
    // tracked.
    mChangedSinceStore = true;
    InformOtherObjects(message);
}

// A setting's value as a message carries it; a switch is kept as 0 or 1 whatever byte it came as.
UWORD cSurfaceRTAControlNetObject::WireValue(const sSetting& setting, const cJVNetMessage& message, int position)
{
    // The position is read without a test here, so the caller must have checked the length first.
    if (WireSize(setting) == 2)
    {
        return message.GetDataBufferUWORD(position);
    }
    const UBYTE byte = message.GetDataBufferUBYTE(position);
    return setting.mKind == KIND_BYTE ? BoolToUBYTE(UBYTEToBool(byte)) : byte;
}

// ---------------------------------------------------------------- following

void cSurfaceRTAControlNetObject::ReportCandidate(sChannelStripKey candidate)
{
    // Selecting the same strip again sends nothing.
    if (IsSameStripKey(candidate, mSelectedChannel))
    {
        return;
    }
    // SendSelectedChannel takes no key, so the member must be set before the call.
    mSelectedChannel = candidate;
    SendSelectedChannel();
}

void cSurfaceRTAControlNetObject::ChannelSel(const cJVNetMessage& message, bool left)
{
    if (!nRTAMessageSpan::Fits(message, 0, 2, "RTA channel selection"))
    {
        return;
    }
    // Kept even when this side is not followed, because TakeFollow uses it when the switch changes
    // later.
    const sChannelStripKey key = RTAKey(eChannelStripType(message.GetDataBufferUBYTE(0)), message.GetDataBufferUBYTE(1));
    (left ? mLeftSelection : mRightSelection) = key;
    const bool own = left ? FollowLeft() : FollowRight();
    const bool other = left ? FollowRight() : FollowLeft();
    if (!own)
    {
        return;
    }
    const sChannelStripKey fallback = left ? mRightSelection : mLeftSelection;
    // With both sides followed, clearing the left selection falls back to the right one. With only
    // one side followed, the empty key itself is reported.
    ReportCandidate(other && IsNone(key) ? fallback : key);
}

void cSurfaceRTAControlNetObject::TakeFollow(const cJVNetMessage& message, bool left)
{
    if (!nRTAMessageSpan::Fits(message, 0, 1, "RTA follow switch"))
    {
        return;
    }
    const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Set before the comparison, so a repeated switch value also counts as a change.
    mChangedSinceStore = true;
    const bool own = left ? FollowLeft() : FollowRight();
    const bool other = left ? FollowRight() : FollowLeft();
    if (value == own)
    {
        return;
    }
    // The side that remains followed, or is newly followed alone, supplies the channel. Turning
    // left off while right is on takes the right selection. Turning on the second side leaves the
    // selected channel alone. An empty left selection is not taken when left is turned on, whereas
    // the other cases take theirs even if empty.
    if (left && !value && other)
    {
        mSelectedChannel = mRightSelection;
    }
    else if (left && value && !other && !IsNone(mLeftSelection))
    {
        mSelectedChannel = mLeftSelection;
    }
    else if (!left && value && !other)
    {
        mSelectedChannel = mRightSelection;
    }
    else if (!left && !value && other)
    {
        mSelectedChannel = mLeftSelection;
    }
    StoreSetting(left ? 0 : 1, BoolToUBYTE(value));
    InformOtherObjects(message);
    // Tested after the store, so turning off the last followed side sends no channel.
    if (FollowLeft() || FollowRight())
    {
        SendSelectedChannel();
    }
}

void cSurfaceRTAControlNetObject::TakeSourceData(const cJVNetMessage& message)
{
    // Read before UnpackMessage overwrites mSourceData, since the unlock case below needs the old
    // state.
    const bool wasLocked = mSourceData.mChannelLocked;
    int position = 0;
    if (!nRTAMessageSpan::Fits(message, 0, sRTASourceData::GetSizeofData(), "RTA source data") ||
        !mSourceData.UnpackMessage(message, position))
    {
        return;
    }
    InformOtherObjects(message);
    const bool following = FollowLeft() || FollowRight();
    if (mSourceData.mChannelLocked && following)
    {
        // A locked channel ends following on both sides. The switches are stored directly, not
        // through TakeFollow, so its choice of a new selected channel is not run.
        StoreSetting(0, 0);
        StoreSetting(1, 0);
        InformSetting(0);
        InformSetting(1);
    }
    else if (wasLocked && !mSourceData.mChannelLocked && following)
    {
        // Locking turned both switches off, so this is reached only if one was turned on again
        // during the lock.
        InformKey(M_RTA_LAST_CHANNEL, mSelectedChannel);
    }
}

// Keeps the two pause parameters equal. With both at 0, a PAUSE of 1 sets both fields, informs
// PAUSE_SECOND, then passes on the PAUSE message itself.
void cSurfaceRTAControlNetObject::TakePause(const cJVNetMessage& message, bool second)
{
    if (!nRTAMessageSpan::Fits(message, 0, 1, "RTA pause"))
    {
        return;
    }
    const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (!second && value != mPause)
    {
        mPause = value;
        // The twin is informed only if it differs, so a value already shared causes no extra
        // message.
        if (mPauseSecond != value)
        {
            mPauseSecond = value;
            InformBytes(PAUSE_SECOND, BoolToUBYTE(value), 1);
        }
    }
    else if (second)
    {
        mPauseSecond = value;
        if (mPause != value)
        {
            mPause = value;
            InformBytes(PAUSE, BoolToUBYTE(value), 1);
        }
    }
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- status

bool cSurfaceRTAControlNetObject::HandleSceneMethod(cJVNetMessage& message)
{
    // Returns true when the message was used up here, which stops EntrypointMessage from
    // dispatching it again.
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message, 0);
        return true;
    case M_ALL_GET_CURRENT_STORE:
        Reply(message, M_REPLY_OK, true);
        return true;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        Reset();
        return true;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
    {
        // Refused only when changes are tracked and none came since tracking was last set; without
        // tracking the status is sent each time. A refusal carries no status.
        const bool refuse = mTrackingChanges && !mChangedSinceStore;
        Reply(message, refuse ? M_REPLY_FAIL : M_REPLY_OK, !refuse);
        return true;
    }
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return true;
    case M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS:
        // The flag lasts for one exchange and must be set just before the call, which reads and
        // clears it.
        mFilteredStatus = true;
        SetStatus(message, 0);
        return true;
    case M_ALL_GET_CURRENT_STORE_WITH_FILTERS:
        mFilteredStatus = true;
        Reply(message, M_REPLY_OK, true);
        return true;
    default:
        return false;
    }
}

void cSurfaceRTAControlNetObject::FillGetStatus(cJVNetMessage& message)
{
    // The layout is a version byte, then the settings in kSettings order. SetStatus reads the same
    // order, so moving a table entry changes the format on both sides.
    message.AppendDataBufferUBYTE(CURRENT_SURFACE_RTA_CONTROL_VERSION);
    for (int i = 0; i < kNumberOfSettings; ++i)
    {
        const sSetting& setting = kSettings[i];
        if (mFilteredStatus && !setting.mInFilteredStatus)
        {
            continue;
        }
        if (WireSize(setting) == 2)
        {
            message.AppendDataBufferUWORD(Setting(i));
        }
        else
        {
            message.AppendDataBufferUBYTE(UBYTE(Setting(i)));
        }
    }
    mFilteredStatus = false;
}

void cSurfaceRTAControlNetObject::Reply(const cJVNetMessage& request, UWORD method, bool withStatus)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    if (withStatus)
    {
        FillGetStatus(reply);
    }
    // Cleared here too, because a reply without status never reaches FillGetStatus.
    mFilteredStatus = false;
    SyscallSendMessage(reply);
}

void cSurfaceRTAControlNetObject::SetStatus(const cJVNetMessage& message, int position)
{
    // Copied and cleared before the checks, so a rejected filtered status cannot make the next one
    // read as filtered.
    const bool filtered = mFilteredStatus;
    mFilteredStatus = false;
    if (!nRTAMessageSpan::Fits(message, position, filtered ? kFilteredStatusLength : kFullStatusLength,
                               "Surface RTA Control status"))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(position++);
    // Older versions are accepted and read with the same layout; a newer one is refused before any
    // setting changes.
    if (version > CURRENT_SURFACE_RTA_CONTROL_VERSION)
    {
        DEBUG_ERR_TRACE("SurfaceRTA Control version mismatch: %d", int(version));
        return;
    }
    for (int i = 0; i < kNumberOfSettings; ++i)
    {
        const sSetting& setting = kSettings[i];
        if (filtered && !setting.mInFilteredStatus)
        {
            continue;
        }
        UWORD value = WireValue(setting, message, position);
        // Must move on before the follow switches are skipped below, or each later setting would
        // be read from the wrong place.
        position += WireSize(setting);
        if (filtered && i < 2)
        {
            // The filtered form carries the follow switches but leaves them as they are.
            continue;
        }
        // The position already points past setting 0, so this looks ahead at the right switch.
        // Left 0 and right 1 store left as 1.
        if (i == 0 && mUnitType == TRELON_HALF && WireValue(kSettings[1], message, position) != 0)
        {
            // The half-size surface has one selector: following the right one means following it.
            value = 1;
        }
        // Taking a status equal to the present one informs nobody.
        if (value != Setting(i))
        {
            StoreSetting(i, value);
            InformSetting(i);
        }
    }
}

void cSurfaceRTAControlNetObject::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!nRTAMessageSpan::Fits(message, 0, 1, "Surface RTA Control tracking"))
    {
        return;
    }
    mTrackingChanges = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Either value starts a new record, so an absolute update that follows at once is refused if
    // tracking was just turned on.
    mChangedSinceStore = false;
}
