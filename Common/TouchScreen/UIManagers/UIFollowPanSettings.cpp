/*
 * Holds the follow-pan list shared between the engine, the GUI and the channels. A list from the
 * engine passes the sender check, replaces the stored one and is then applied to the channels on
 * the GUI thread; a list edited in the GUI takes the other way, stored first, then sent, then
 * applied. The mutex guards the list alone and is released before signals, channel calls or
 * sending. A refused pan change brings no data and just raises a popup.
 */
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>
#include <QThread>

#include <cstdio>
#include <string>

namespace
{
// Adds the link to the system builder's list. A path too long for its field is cut, but stays
// terminated.
void QueueLink(const std::string& source, UWORD sourceParameter, const char* destination, UWORD destinationParameter,
               bool sendCurrentValue)
{
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination);
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    command.mSync = sendCurrentValue;
    gSystemBuilder->AddLinkCommandToList(command, true);
}
} // namespace

cUIFollowPanSettings::cUIFollowPanSettings(const char* name, QObject* parent)
    : QObject(parent), cFollowPanSettingsBase(name, 2)
{
    LinkToBankSwitcher();
    LinkToStagebox();
    // The default connection type is chosen at each emit: coming from the syscall thread it is
    // queued, since this object lives on the GUI thread.
    connect(this, &cUIFollowPanSettings::InhibitPanNotifcationSignal, this,
            &cUIFollowPanSettings::InhibitPanNotifcationMessage);
}

cUIFollowPanSettings::~cUIFollowPanSettings()
{
    DestroyDrivers();
}

void cUIFollowPanSettings::LinkToBankSwitcher()
{
    // The surface's object, so the surface's prefix. Two-way, which sends nothing back (this
    // object never informs 0x1001), so that the bank switcher stands on 0x1001's list and its
    // notices can be told from a stranger's.
    QueueLink(nDiscoveryPrefixes::Surface() + kBankSwitcherName, kBankSwitcherPanInhibitedParameter, GetName(),
              kPanInhibitedParameter, false);
}

void cUIFollowPanSettings::LinkToStagebox()
{
    if (mLinkedToStagebox)
    {
        return;
    }
    // Set when the link is queued, not when it is established, so a later call does not queue it
    // again.
    mLinkedToStagebox = true;
    QueueLink(nDiscoveryPrefixes::StageBox() + kEngineObjectName, kSettingsParameter, GetName(), kSettingsParameter,
              true);
}

void cUIFollowPanSettings::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cUIFollowPanSettings::FromLinkedObject(const cJVNetMessage& message) const
{
    // A peer of another unit only when its own link made it a sender: one that put itself on the
    // list is none.
    if (message.mConnectionId != kLocalConnection)
    {
        return IsSenderLinked(message.mConnectionId, message.mSource, message.mMethod);
    }
    // Turns the method into an index into the inform lists. There is no range check here;
    // EntrypointMessage lets just the two handled parameters through, and a new caller must do the
    // same.
    const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
    for (const sInformListEntry& entry : mInformLists[parameter])
    {
        if (entry.mConnectionId == message.mConnectionId && entry.mHandle == message.mSource)
        {
            return true;
        }
    }
    return false;
}

void cUIFollowPanSettings::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kSettingsParameter && message.mMethod != kPanInhibitedParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Checked before either parameter is acted on, so an unlinked sender can neither replace the
    // list nor raise the popup.
    if (!FromLinkedObject(message))
    {
        DEBUG_ERR_TRACE("%s: 0x%04X from connection %d handle %d, which no link put here; dropped", GetName(),
                        unsigned(message.mMethod), int(message.mConnectionId), int(message.mSource));
        return;
    }
    if (message.mMethod == kPanInhibitedParameter)
    {
        // Queued to the GUI thread, where the popup lives; the data is not read.
        emit InhibitPanNotifcationSignal();
        return;
    }
    SetFromJVNetMessage(message);
}

void cUIFollowPanSettings::SetFromJVNetMessage(const cJVNetMessage& message)
{
    containerType received;
    // Unpacks into a local list first, so a malformed message leaves the stored one untouched.
    // After the swap the old entries sit in the local list and are freed with the mutex released.
    const bool unpacked = UnpackJVNetMessage(received, message);
    if (unpacked)
    {
        QMutexLocker lock(&mMutex);
        mSettings.swap(received);
    }
    if (unpacked)
    {
        // Emitted outside the lock: a directly connected slot that calls GetFollowPanSettings
        // would otherwise wait on a mutex its own thread holds.
        emit SettingsChangedViaJVNetMessage();
    }
    // Runs for a refused message too, which applies the kept list once more.
    UpdateChannelSettingsOnGuiThread();
}

void cUIFollowPanSettings::UpdateChannelSettingsOnGuiThread()
{
    if (QThread::currentThread() == thread())
    {
        UpdateChannelSettings();
        return;
    }
    // The queued call carries no list; it copies the current one when it runs. Two lists arriving
    // in quick succession may therefore both be applied as the second. Qt drops the call if this
    // object is destroyed first.
    QMetaObject::invokeMethod(this, &cUIFollowPanSettings::UpdateChannelSettings, Qt::QueuedConnection);
}

cFollowPanSettingsBase::containerType cUIFollowPanSettings::GetFollowPanSettings() const
{
    QMutexLocker lock(&mMutex);
    return mSettings;
}

void cUIFollowPanSettings::UpdateChannelSettings()
{
    const containerType settings = GetFollowPanSettings();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    // Without a holder or channel manager the list stays stored, and the next call applies it.
    if (channels == nullptr)
    {
        return;
    }
    // Channels the list does not name keep the flag they have.
    for (const sFollowPanSetting& setting : settings)
    {
        if (cChannel* const channel = channels->GetChannel(setting.mChannelStripKey))
        {
            channel->SetFollowPanSetting(setting.mFollow);
        }
    }
}

void cUIFollowPanSettings::SetSettings(const containerType& settings)
{
    {
        // The inner block ends the lock before InformOtherObjectsOfSettingsChange, which takes the
        // same non-recursive mutex and would deadlock.
        QMutexLocker lock(&mMutex);
        mSettings = settings;
    }
    InformOtherObjectsOfSettingsChange();
    UpdateChannelSettings();
}

void cUIFollowPanSettings::InformOtherObjectsOfSettingsChange()
{
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mMethod = kSettingsParameter;
    {
        QMutexLocker lock(&mMutex);
        // Packs from the member, not from the caller's argument, so a list that arrived from the
        // engine in between is the one sent.
        PackJVNetMessage(message, mSettings);
    }
    cSyscallMessagesPollLocker pollLock;
    // After DestroyDrivers nothing is sent, though SetSettings still stores and applies the list.
    if (IsRegistered())
    {
        InformOtherObjects(message);
    }
}

void cUIFollowPanSettings::InhibitPanNotifcationMessage()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cNotificationPopupProxy* const popups = holder != nullptr ? holder->GetNotificationProxy() : nullptr;
    if (popups == nullptr)
    {
        DEBUG_ERR_TRACE("No notification popups for the follow-pan notice");
        return;
    }
    // Emits the proxy's own signal with a time of 2000 ms; the text's line break is part of the
    // message.
    emit popups->newTimedPopup(QStringLiteral("Pan Change not allowed when \nFollow Main Pan is on"),
                               kNotificationMilliseconds, 0, cNotificationPopupProxy::Both);
}
