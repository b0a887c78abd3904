/*
 * Answers the highlight widgets' questions about channels, rights and the current listen source by
 * looking each answer up through the UI manager holder or the channel itself. One static object
 * serves the program: Install puts it behind the cHighlightChannelServices interface, Uninstall
 * takes it out. A missing holder, manager, dialog or channel gives null, false or a default value,
 * so callers can ask before login and during teardown.
 */
#include "Common/TouchScreen/UIManagers/UIHighlightChannelServices.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/qml/ListenHighlightBackEnd.h"
#include "QtGUIComponents/qml/TargetHighlightBackEnd.h"

#include <QObject>
#include <QVariant>

namespace
{
cChannelManager* HighlightServicesChannels()
{
    // DeleteInstance clears the instance before deleting the holder, so a question asked during
    // teardown finds null here, not a manager being released.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

// It has no fields, so the same object can serve one holder after another with nothing to reset
// between them.
cUIHighlightChannelServices gHolderServices;
} // namespace

void cUIHighlightChannelServices::Install()
{
    cHighlightChannelServices::SetInstance(&gHolderServices);
}

void cUIHighlightChannelServices::Uninstall()
{
    // Another's (a test's probe) stays.
    if (cHighlightChannelServices::Instance() == &gHolderServices)
    {
        cHighlightChannelServices::SetInstance(nullptr);
    }
}

cChannel* cUIHighlightChannelServices::GetSelectedChannel(const cControlData& screen) const
{
    // The screen's dialog owns its control data and says which channel it shows; a context
    // outside any screen has none.
    const QObject* const dialog = screen.GetOwner();
    if (dialog == nullptr)
    {
        return nullptr;
    }
    // The property is read by name, so the dialog's class need not be known here. A dialog without
    // that property, or with a value of another type, yields null.
    return qvariant_cast<cChannel*>(dialog->property("selectedChannel"));
}

cChannel* cUIHighlightChannelServices::GetChannel(const sChannelStripKey& key) const
{
    const cChannelManager* const channels = HighlightServicesChannels();
    // The holder's getter also publishes the manager to the message handlers, which is one reason
    // to ask on the GUI thread.
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}

sChannelStripKey cUIHighlightChannelServices::GetStripKey(const cChannel* channel) const
{
    return channel != nullptr ? channel->GetKey() : sChannelStripKey();
}

bool cUIHighlightChannelServices::ChannelHas(const cChannel* channel, eChannelFeature feature) const
{
    if (channel == nullptr)
    {
        return false;
    }
    const cChannel::eChannelType kind = channel->GetChannelType();
    // There is no default case: each listed feature returns, so only a value outside the list
    // reaches the trace and the false below.
    switch (feature)
    {
    case SOCKET_PREAMP:
        // The channel's preamp socket is its input source's I/O socket, kept only while it has one.
        return channel->HasChannelTypeGotPreamp() && channel->HasPreamp();
    case INPUT_OR_MIX: return kind == cChannel::INPUT_CHANNEL || kind == cChannel::MIX_CHANNEL;
    case STEREO_IMAGE: return channel->HasStereoImage();
    case PREAMP_MODEL: return channel->HasPreampModel();
    case HPF: return channel->HasHPF();
    case LPF: return channel->HasLPF();
    case GATE: return channel->HasGate();
    case PEQ: return channel->HasPEQ();
    case COMP: return channel->HasComp();
    case FX_UNIT_PEQ: return channel->HasFXUnitPEQ();
    case VALID_DYNAMICS_INSERT_A: return channel->HasValidDynamicsInsertA();
    case VALID_DYNAMICS_INSERT_B: return channel->HasValidDynamicsInsertB();
    }
    DEBUG_ERR_TRACE("Unknown highlight channel feature %d", int(feature));
    return false;
}

bool cUIHighlightChannelServices::UserHasPermissionForTarget(cChannel* channel, nCopyPasteReset::eTarget target) const
{
    return cTargetHighlightBackEnd::UserHasPermissionForTarget(channel, target);
}

bool cUIHighlightChannelServices::UserHasPermissionsForSourcePoint(cChannel* channel,
                                                                   nMonitor::eSourcePoint point) const
{
    return cListenHighlightBackEnd::UserHasPermissionsForSourcePoint(channel, point);
}

cHighlightChannelServices::sListenSource cUIHighlightChannelServices::GetCurrentListenSource() const
{
    sListenSource source;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // The holder hands the manager out as a plain QObject. The cast also passes null through, in
    // which case the source stays as constructed.
    const auto* const listen = holder != nullptr ? qobject_cast<cUIListenManager*>(holder->listenManager()) : nullptr;
    if (listen != nullptr)
    {
        source.mPoint = listen->GetCurrentPoint();
        source.mChannel = listen->GetCurrentKey();
        source.mDynamicsUnit = listen->GetCurrentDynamicsUnit();
    }
    return source;
}
