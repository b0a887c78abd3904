/*
 * Keeps the list of delay cells for one family of channel strips and rebuilds it when the mixer's
 * configuration changes. The tab number given at construction fixes the strip types and the
 * permission for the object's whole life. Signals from the holder lead through
 * ConfigurationChanged to Rebuild, which destroys the old drivers, empties the list and calls
 * CreateUI. Signals from the dialog lead to ChangeChannel, which looks the channel up in that same
 * list.
 */
#include "TouchScreen/Forms/Processing/Delay/ChannelDelayFormBackend.h"

#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

// The cells must exist before ChangeChannel runs at the end, because a channel without a cell is
// refused.
cChannelDelayFormBackend::cChannelDelayFormBackend(int tab, const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mStripTypes(StripTypesOf(tab)), mTab(tab)
{
    setObjectName(QStringLiteral("ChannelDelayForm"));
    mChannelDelayObjects = new QQmlObjectListModel<cChannelDelayBackend>(this);
    Rebuild();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cChannelDelayFormBackend::ConfigurationChanged);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cChannelDelayFormBackend::MixConfigurationChanged);
        if (cUIUserProfileManager* const profiles = holder->GetUserProfileManager())
        {
            connect(profiles, &cUserPermissionSource::PermissionChanged, this,
                    &cChannelDelayFormBackend::PermissionChanged);
        }
    }
    // A value that is no tab yields NUMBER_OF_PERMISSIONS, and the short circuit below then grants
    // access without asking for that end marker.
    const nPermissions::eUserPermissions permission = PermissionOf(mTab);
    // Granted without a user system, as the permission source has it.
    mHasPermission = permission == nPermissions::NUMBER_OF_PERMISSIONS ||
                     cUserPermissionSource::CurrentUserHasPermission(permission);
    cUserInterfaceDialog* const dialog = nProcessingPage::Dialog(*this);
    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cChannelDelayFormBackend::ChangeChannel);
        // The signal reports later changes only, so the present selection is fetched once by hand.
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

cChannelDelayFormBackend::~cChannelDelayFormBackend()
{
    // The list and its cells still exist here, as QObject deletes its children after this body.
    DestroyDrivers();
}

QVector<eChannelStripType> cChannelDelayFormBackend::StripTypesOf(int tab)
{
    switch (tab)
    {
    case cDelayFormBackend::Input:
        return {INPUT_CHANNEL};
    case cDelayFormBackend::Group:
        return {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL};
    case cDelayFormBackend::Aux:
        return {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL};
    case cDelayFormBackend::Main:
        return {MAIN_CHANNEL};
    case cDelayFormBackend::Matrix:
        return {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL};
    default:
        return {};
    }
}

nPermissions::eUserPermissions cChannelDelayFormBackend::PermissionOf(int tab)
{
    switch (tab)
    {
    case cDelayFormBackend::Input:
    case cDelayFormBackend::Group:
        return nPermissions::INPUT_DELAY;
    case cDelayFormBackend::Aux:
    case cDelayFormBackend::Main:
    case cDelayFormBackend::Matrix:
        return nPermissions::MIX_DELAY;
    default:
        return nPermissions::NUMBER_OF_PERMISSIONS;
    }
}

// Appends without clearing, so a call on a filled list would double the cells; Rebuild empties it
// first. Without a manager or strip types nothing is added.
void cChannelDelayFormBackend::CreateUI()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const manager = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (manager != nullptr && !mStripTypes.isEmpty())
    {
        // The walker disposes of a view handed over to it.
        const ListModelHelper<cChannel> channels = manager->GetChannels(mStripTypes);
        QList<cChannelDelayBackend*> cells;
        for (cChannel* const channel : channels)
        {
            // Right legs are passed over, so a stereo pair gets one cell, made from its left leg.
            if (channel != nullptr && channel->GetChannelStripType() != NO_CHANNEL && channel->LeftHandSide())
            {
                cells.append(new cChannelDelayBackend(*this, channel, this));
            }
        }
        mChannelDelayObjects->append(cells);
    }
    // Lets configuration changes rebuild again, undoing the flag that Rebuild's own DestroyDrivers
    // call has set.
    mTornDown = false;
}

void cChannelDelayFormBackend::DestroyDrivers()
{
    mTornDown = true;
    for (cChannelDelayBackend* const cell : mChannelDelayObjects->toList())
    {
        cell->DestroyDrivers();
    }
}

void cChannelDelayFormBackend::Rebuild()
{
    DestroyDrivers();
    // Copied before clear() empties the model, as the cells still have to be deleted one by one.
    const QList<cChannelDelayBackend*> old = mChannelDelayObjects->toList();
    mChannelDelayObjects->clear();
    // QML may still read an old cell until the views have taken the cleared list.
    for (cChannelDelayBackend* const cell : old)
    {
        cell->deleteLater();
    }
    CreateUI();
}

// Compares pointers only and never dereferences the argument.
bool cChannelDelayFormBackend::SelectedChannelIsValid(cChannel* channel) const
{
    if (channel == nullptr)
    {
        return false;
    }
    for (const cChannelDelayBackend* const cell : mChannelDelayObjects->toList())
    {
        if (cell->GetChannel() == channel)
        {
            return true;
        }
    }
    return false;
}

void cChannelDelayFormBackend::PermissionChanged(bool allowed, nPermissions::eUserPermissions permission)
{
    // The signal carries whichever permission changed: the aux family reacts to MIX_DELAY and
    // ignores INPUT_DELAY. An unchanged value emits nothing.
    if (permission != PermissionOf(mTab) || allowed == mHasPermission)
    {
        return;
    }
    mHasPermission = allowed;
    emit hasPermissionChanged();
}

void cChannelDelayFormBackend::ConfigurationChanged()
{
    if (!mTornDown)
    {
        Rebuild();
    }
}

void cChannelDelayFormBackend::MixConfigurationChanged(bool showRestore)
{
    if (!showRestore)
    {
        ConfigurationChanged();
    }
}

void cChannelDelayFormBackend::ChangeChannel(cChannel* channel)
{
    // A refused channel, null included, leaves the previous mChannel in place and emits nothing.
    if (!SelectedChannelIsValid(channel))
    {
        return;
    }
    mChannel = channel;
    emit channelChanged(channel);
}
