/*
 * Drives one listen overlay: whether it is shown, whether it is lit, and what a touch asks for.
 * The listen manager, with which the object registers on construction, reports the point being
 * listened to and the state of the listen switch. Each report is compared with the channel, point
 * and dynamics unit that QML has bound, and showing the overlay also depends on the user's
 * permission. The last report is stored, so that a later change of binding can be judged against
 * it.
 */
#include "QtGUIComponents/qml/ListenHighlightBackEnd.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"

#include <QDebug>

#include <iterator>

namespace
{
// The three markers lie just past the real permissions, so one UBYTE can hold either a permission
// to ask for or a fixed answer.
constexpr UBYTE kAllowed = nPermissions::NUMBER_OF_PERMISSIONS;
constexpr UBYTE kRefused = nPermissions::NUMBER_OF_PERMISSIONS + 1;
// Refused, and traced: no overlay should offer it.
constexpr UBYTE kUnknown = nPermissions::NUMBER_OF_PERMISSIONS + 2;

// The right a listen point needs, by the channel's kind.
struct sPointPermissions
{
    // One column per kind of channel; UserHasPermissionsForSourcePoint picks among them by channel
    // type.
    UBYTE mInput;
    UBYTE mMixOutput;
    UBYTE mFXReturn;
    UBYTE mOther;
};

constexpr sPointPermissions kAll{kAllowed, kAllowed, kAllowed, kAllowed};
constexpr sPointPermissions kFilter{nPermissions::INPUT_FILTERING, kAllowed, kAllowed, kAllowed};
// Shared by the gate, the compressor and their side-chain filters: an input needs INPUT_DYNAMICS,
// a mix MIX_COMPRESSOR, and other channels need nothing.
constexpr sPointPermissions kDynamics{nPermissions::INPUT_DYNAMICS, nPermissions::MIX_COMPRESSOR, kAllowed, kAllowed};

// Indexed by nMonitor::eSourcePoint.
constexpr sPointPermissions kPointPermissions[] = {
    {kRefused, kRefused, kRefused, kRefused}, // off
    kFilter,                                  // HPF
    kFilter,                                  // LPF
    {nPermissions::INPUT_PREAMP, nPermissions::MIX_EXT_IN, kAllowed, kAllowed},
    {nPermissions::INPUT_DIGITAL_ATTENUATOR, kAllowed, kAllowed, kAllowed}, // trim
    kDynamics,                                                              // gate side-chain filter
    kDynamics,                                                              // gate
    {kUnknown, kUnknown, kUnknown, kUnknown},                               // insert return
    {nPermissions::INPUT_FILTERING, nPermissions::MIX_PEQ, nPermissions::RACK_FX_PARAMETERS, kAllowed},
    {kAllowed, nPermissions::MIX_GEQ, kAllowed, kAllowed}, // NEQ
    kDynamics,                                             // compressor side-chain filter
    kDynamics,                                             // compressor
    kAll, kAll, kAll, kAll,                                // FX points
    kAll, kAll, kAll, kAll, kAll, kAll, kAll, kAll,        // dynamics bands
};
// Guards the number of rows only; their order must be kept in line with the enum by hand.
static_assert(std::size(kPointPermissions) == nMonitor::SOURCE_POINT_LAST + 1, "one row per listen point");

// Gives null when there is no holder yet or when its listen manager is of another class.
cUIListenManager* ListenManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? qobject_cast<cUIListenManager*>(holder->listenManager()) : nullptr;
}
} // namespace

cListenHighlightBackEnd::cListenHighlightBackEnd(QObject* parent) : QObject(parent)
{
    SetText(tr("Listen"));
    // Comes last, so that the object is set up before the manager learns of it.
    connectToUIListenManager();
}

// Returns a fixed answer from the table or asks the current user's profile. A high-pass filter on
// a mix is allowed outright, while on an input it needs INPUT_FILTERING.
bool cListenHighlightBackEnd::UserHasPermissionsForSourcePoint(const cChannel* channel, nMonitor::eSourcePoint point)
{
    if (channel == nullptr)
    {
        return false;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cUIUserProfileManager* const users = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // Tested before the table is read, so without user profiles even the points open to everyone
    // are refused.
    if (users == nullptr)
    {
        DEBUG_ERR_TRACE("UIUserProfileManager = NULL");
        return false;
    }
    // The range is tested first, because the second test indexes the table. Looking at the input
    // column is enough, as an unknown row has the marker in all four.
    if (point >= std::size(kPointPermissions) || kPointPermissions[point].mInput == kUnknown)
    {
        DEBUG_ERR_TRACE("Unkown nMonitor::eSourcePoint type");
        return false;
    }
    const sPointPermissions& row = kPointPermissions[point];
    // The default for channel types that the switch doesn't name.
    UBYTE permission = row.mOther;
    switch (channel->GetChannelType())
    {
    case cChannel::INPUT_CHANNEL: permission = row.mInput; break;
    case cChannel::MIX_CHANNEL: permission = row.mMixOutput; break;
    case cChannel::FX_RETURN_CHANNEL: permission = row.mFXReturn; break;
    default: break;
    }
    // The markers must be dealt with here: cast to eUserPermissions they would be values outside
    // the real permissions.
    if (permission == kAllowed || permission == kRefused)
    {
        return permission == kAllowed;
    }
    return users->GetCurrentUserPermission(nPermissions::eUserPermissions(permission));
}

void cListenHighlightBackEnd::connectToUIListenManager()
{
    cUIListenManager* const manager = ListenManager();
    if (manager == nullptr)
    {
        DEBUG_ERR_TRACE("Could not get Listen Manager");
        return;
    }
    manager->ConnectListenHighlightBackEnd(this);
}

void cListenHighlightBackEnd::SetText(const QString& text)
{
    // Like the two setters below, this signals only a real change, so repeated reports from the
    // manager don't make QML bindings run again.
    if (text != mText)
    {
        mText = text;
        emit textChanged();
    }
}

void cListenHighlightBackEnd::SetVisibleFlag(bool visible)
{
    if (visible != mVisible)
    {
        mVisible = visible;
        emit visibleChanged();
    }
}

void cListenHighlightBackEnd::SetHighlightedFlag(bool highlighted)
{
    if (highlighted != mHighlighted)
    {
        mHighlighted = highlighted;
        emit highlightedChanged();
    }
}

// Puts out the light and falls back to the listen switch. Hiding is always possible, but showing
// needs permission; with the switch on and no permission, the visibility stays as it is.
void cListenHighlightBackEnd::Unhighlight()
{
    const bool status = mListenSwitchStatus;
    if (!status || Permitted())
    {
        SetVisibleFlag(status);
    }
    SetHighlightedFlag(false);
}

// Lights the overlay if the reported source is the one it is bound to, and otherwise returns it to
// the unlit state. A channel point is matched by strip key, a dynamics point by unit number.
void cListenHighlightBackEnd::HighlightIfMatchingSourceAndChannel(nMonitor::eSourcePoint point, sChannelStripKey key,
                                                                  UBYTE unit)
{
    // Stored before the comparison, so that ReplayReportedSource can repeat the report once the
    // binding changes.
    mReportedPoint = point;
    mReportedKey = key;
    mReportedDynamicsUnit = unit;
    if (nMonitor::IsChannelPoint(point) || nMonitor::IsDynamicsPoint(point))
    {
        // A dynamics band is the unit's, whichever channel the overlay is bound to.
        const bool matches =
            point == mSourcePoint && (nMonitor::IsChannelPoint(point)
                                          ? mChannel && IsSameStripKey(mChannel->GetKey(), key)
                                          : unit == mDynamicsUnitNumber);
        if (!matches)
        {
            Unhighlight();
            return;
        }
        if (Permitted())
        {
            SetVisibleFlag(true);
        }
        // Set without regard to permission: the overlay then counts as lit though it may be
        // hidden, and the state is right if it is shown later.
        SetHighlightedFlag(true);
        return;
    }
    // Reached for points that are neither a channel's nor a dynamics unit's, such as off or an FX
    // point, which no overlay can match.
    if (mHighlighted)
    {
        Unhighlight();
    }
    if (nMonitor::IsFXPoint(point))
    {
        // Listening to an FX unit hides every listen overlay.
        SetVisibleFlag(false);
    }
}

void cListenHighlightBackEnd::ListenSwitchStatusChanged(bool status)
{
    mListenSwitchStatus = status;
    // A lit overlay stays visible when the switch goes off, because it marks what is being
    // listened to; Unhighlight applies the stored switch state later.
    if (!mHighlighted && (!status || Permitted()))
    {
        SetVisibleFlag(status);
    }
}

void cListenHighlightBackEnd::SetVisible(bool visible)
{
    if (visible && !Permitted())
    {
        return;
    }
    SetVisibleFlag(visible);
}

// Sets the light directly, without comparing sources. Switching it off applies the same rule for
// visibility as Unhighlight.
void cListenHighlightBackEnd::Highlight(bool on)
{
    if (on)
    {
        if (Permitted())
        {
            SetVisibleFlag(true);
        }
    }
    else if (!mListenSwitchStatus || Permitted())
    {
        SetVisibleFlag(mListenSwitchStatus);
    }
    SetHighlightedFlag(on);
}

void cListenHighlightBackEnd::mousePressed()
{
    if (!mChannel)
    {
        return;
    }
    // Comes before the permission check, so a user can stop listening even where starting it isn't
    // allowed.
    if (mHighlighted)
    {
        qDebug() << "Toggling listen off";
        if (cUIListenManager* const manager = ListenManager())
        {
            manager->clearPAFL();
        }
        return;
    }
    // The overlay may still be drawn after the user's rights changed: a touch asks only if allowed.
    if (!Permitted())
    {
        return;
    }
    // A touch only emits a request. The light follows when the manager reports the new source
    // back.
    if (IsChannelBased())
    {
        emit ChannelMonitorSourcePressed(mSourcePoint, mChannel->GetKey());
    }
    else if (IsDynamicsBased())
    {
        emit DynamicsMonitorSourcePressed(mSourcePoint, mDynamicsUnitNumber, mDynamicsUnitStereo);
    }
}

// Judges the last report anew after a change of binding, since the manager doesn't know of the
// change and sends nothing.
void cListenHighlightBackEnd::ReplayReportedSource()
{
    HighlightIfMatchingSourceAndChannel(mReportedPoint, mReportedKey, mReportedDynamicsUnit);
    // QML binds the channel and point after construction, when the switch was already handed
    // over: an unlit overlay takes the switch's state for what it is bound to now (hidden while an
    // FX unit is listened to).
    if (!mHighlighted)
    {
        SetVisibleFlag(mListenSwitchStatus && Permitted() && !nMonitor::IsFXPoint(mReportedPoint));
    }
}

void cListenHighlightBackEnd::setChannel(cChannel* channel)
{
    if (channel != mChannel)
    {
        mChannel = channel;
        // Emitted before the replay, so QML sees the new channel before the visibility or light
        // changes with it.
        emit channelChanged();
        ReplayReportedSource();
    }
}

void cListenHighlightBackEnd::setSourcePoint(nMonitor::eSourcePoint point)
{
    if (point != mSourcePoint)
    {
        mSourcePoint = point;
        emit sourcePointChanged();
        ReplayReportedSource();
    }
}

void cListenHighlightBackEnd::setDynamicsUnitNumber(int number)
{
    if (number != mDynamicsUnitNumber)
    {
        mDynamicsUnitNumber = UBYTE(number);
        emit dynamicsUnitNumberChanged(mDynamicsUnitNumber);
        // The unit number decides whether a dynamics point matches, so the last report has to be
        // compared again.
        ReplayReportedSource();
    }
}

void cListenHighlightBackEnd::setDynamicsUnitStereo(bool stereo)
{
    if (stereo != mDynamicsUnitStereo)
    {
        // No replay here: the stereo flag plays no part in matching and is only passed along when
        // the overlay is touched.
        mDynamicsUnitStereo = stereo;
        emit dynamicsUnitStereoChanged(stereo);
    }
}
