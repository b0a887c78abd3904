// The routing page's editable copy of the follow-main-pan settings: what the
// "Follow Main Pan Settings" dialog edits, compares with the settings in force,
// applies or discards, and what the page's indicators and pan blockers read.
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/FollowPanSetting.h"
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

namespace
{
// Keeps one editable row per follow-pan setting beside a baseline of (follow, invert) pairs,
// matched to the rows by index. RepopulateFollowPanSettings fills the rows from the settings
// client and takes the baseline. A row's change signals then lead to UpdateFollowPanSettingsFlags,
// which compares rows with baseline to set the flags the dialog reads. Discard writes the baseline
// back into the rows; Apply sends the rows to the client and makes them the new baseline.
// ConstructFollowPan creates the row list, so it has to run before a toggle, discard or apply.
cUIFollowPanSettings* Client()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetFollowPanSettings() : nullptr;
}

// Keys match only when both type and number agree: number 3 of one strip type is not number 3 of
// another.
bool SameKey(const sChannelStripKey& a, const sChannelStripKey& b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}
} // namespace

void cRoutingFormBackend::ConstructFollowPan()
{
    // Without a client there is nothing to subscribe to, but the call at the end still creates an
    // empty list.
    if (cUIFollowPanSettings* const client = Client())
    {
        // Emitted on the syscall thread: the rebuild runs here, queued.
        connect(client, &cUIFollowPanSettings::SettingsChangedViaJVNetMessage, this,
                &cRoutingFormBackend::RepopulateFollowPanSettings, Qt::QueuedConnection);
    }
    connect(this, &cRoutingFormBackend::currentChannelChanged, this,
            &cRoutingFormBackend::SetCurrentChannelPanIndicators);
    RepopulateFollowPanSettings();
}

// Replaces every row, so edits not yet applied are dropped in favour of the settings in force.
// Runs once directly at construction and then for each queued change message.
void cRoutingFormBackend::RepopulateFollowPanSettings()
{
    if (mFollowPanSettings == nullptr)
    {
        mFollowPanSettings = new QQmlObjectListModel<cFollowPanSetting>(this);
    }
    // The pointers are copied out before the clear, as the emptied list no longer names them. The
    // rows are deleted only after the model has let go of them.
    const QList<cFollowPanSetting*> old = mFollowPanSettings->toList();
    mFollowPanSettings->clear();
    for (cFollowPanSetting* const setting : old)
    {
        delete setting;
    }
    QList<cFollowPanSetting*> settings;
    cUIFollowPanSettings* const client = Client();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (client != nullptr && channels != nullptr)
    {
        for (const sFollowPanSetting& entry : client->GetFollowPanSettings())
        {
            // A key naming no channel still gets a row: Apply rebuilds the engine's list from the
            // rows, so a dropped entry would be lost from its stored settings.
            cChannel* const channel = channels->GetChannel(entry.mChannelStripKey);
            auto* const setting = channel != nullptr
                                      ? new cFollowPanSetting(this, channel, entry.mFollow, entry.mInvert)
                                      : new cFollowPanSetting(this, entry.mChannelStripKey, entry.mFollow,
                                                              entry.mInvert);
            // Connected after the row is constructed, so its starting values do not set off a flag
            // update while the baseline is still the old one.
            connect(setting, &cFollowPanSetting::followChanged, this,
                    &cRoutingFormBackend::UpdateFollowPanSettingsFlags);
            connect(setting, &cFollowPanSetting::invertChanged, this,
                    &cRoutingFormBackend::UpdateFollowPanSettingsFlags);
            settings.append(setting);
        }
    }
    mFollowPanSettings->append(settings);
    // Has to follow the append: with 5 new rows against 3 old pairs, the flag update would trace a
    // size mismatch and stop.
    FollowPanSettingsResetOriginal();
    SetFollowPanSettingsDirty(false);
    SetCurrentChannelPanIndicators();
    // Sent last, and even when no flag changed, so a listener that calls isFollowMainPanOn reads
    // the new rows.
    emit followPanSettingsUpdated();
}

// Recomputes all four flags from every row rather than from the one that changed, so the order of
// edits does not matter and an edit taken back by hand clears the dirty flag again.
void cRoutingFormBackend::UpdateFollowPanSettingsFlags()
{
    const QList<cFollowPanSetting*> settings =
        mFollowPanSettings != nullptr ? mFollowPanSettings->toList() : QList<cFollowPanSetting*>();
    // Pairs are matched by index only, so with unequal sizes the flags keep their last values.
    if (settings.size() != mFollowPanBaseline.size())
    {
        DEBUG_ERR_TRACE("Lists not the same size");
        return;
    }
    bool dirty = false;
    bool destructive = false;
    bool allFollow = true;
    bool allInvert = true;
    for (int i = 0; i < settings.size(); ++i)
    {
        const cFollowPanSetting* const setting = settings.at(i);
        const std::pair<bool, bool>& baseline = mFollowPanBaseline.at(i);
        dirty = dirty || setting->follow() != baseline.first || setting->invert() != baseline.second;
        // Counts only rows whose follow is now on, and that were off before or have a changed
        // invert. From (off, off) to (on, off) is destructive, as is (on, off) to (on, on); (on,
        // on) to (off, on) is merely dirty.
        destructive =
            destructive || (setting->follow() && (!baseline.first || setting->invert() != baseline.second));
        allFollow = allFollow && setting->follow();
        allInvert = allInvert && setting->invert();
    }
    SetFollowPanSettingsDirty(dirty);
    SetFollowPanSettingsDestructiveChange(destructive);
    // The stored state is the value the next toggle-all writes, hence the negation. Rows on, on,
    // off give true, so the toggle turns all on; after that the state is false. An empty list
    // gives false.
    SetFollowPanSettingsAllFollowOnState(!allFollow);
    SetFollowPanSettingsAllInvertOnState(!allInvert);
}

void cRoutingFormBackend::FollowPanSettingsResetOriginal()
{
    mFollowPanBaseline.clear();
    if (mFollowPanSettings != nullptr)
    {
        for (const cFollowPanSetting* const setting : *mFollowPanSettings)
        {
            mFollowPanBaseline.append({setting->follow(), setting->invert()});
        }
    }
    UpdateFollowPanSettingsFlags();
}

// Looks the selected channel up by key, and the first match wins. No selection, or a channel
// without a row, shows both indicators off.
void cRoutingFormBackend::SetCurrentChannelPanIndicators()
{
    bool follow = false;
    bool invert = false;
    if (mCurrentChannel != nullptr && mFollowPanSettings != nullptr)
    {
        const sChannelStripKey key = mCurrentChannel->GetKey();
        for (const cFollowPanSetting* const setting : *mFollowPanSettings)
        {
            if (SameKey(setting->GetChannelStripKey(), key))
            {
                follow = setting->follow();
                invert = setting->invert();
                break;
            }
        }
    }
    SetCurrentChannelFollowPan(follow);
    SetCurrentChannelInvertPan(invert);
}

void cRoutingFormBackend::followPanSettingsToggleAllFollow()
{
    // Copied because each setFollow can change the member through the flag update. With two rows
    // on, the state is false; turning the first off makes the member true, and reading it again
    // would leave the second on.
    const bool state = mFollowPanSettingsAllFollowOnState;
    for (cFollowPanSetting* const setting : mFollowPanSettings->toList())
    {
        setting->setFollow(state);
    }
}

void cRoutingFormBackend::followPanSettingsToggleAllInvert()
{
    // Copied for the same reason as in the follow toggle. Rows get the invert value whether or not
    // they follow.
    const bool state = mFollowPanSettingsAllInvertOnState;
    for (cFollowPanSetting* const setting : mFollowPanSettings->toList())
    {
        setting->setInvert(state);
    }
}

void cRoutingFormBackend::followPanSettingsDiscard()
{
    const QList<cFollowPanSetting*> settings = mFollowPanSettings->toList();
    if (settings.size() != mFollowPanBaseline.size())
    {
        DEBUG_ERR_TRACE("Lists not the same size");
        return;
    }
    // The baseline is copied first: each change below recomputes the flags from it.
    const QList<std::pair<bool, bool>> baseline = mFollowPanBaseline;
    // The flags settle as rows return to their pairs. For baseline (on, off) and row (off, on),
    // the first call gives (on, on), still dirty, and the second gives (on, off).
    for (int i = 0; i < settings.size(); ++i)
    {
        settings.at(i)->setFollow(baseline.at(i).first);
        settings.at(i)->setInvert(baseline.at(i).second);
    }
}

void cRoutingFormBackend::followPanSettingsApply()
{
    // Checked before anything is touched: on a refusal the edits stay in the rows and the dirty
    // flag stays as it was.
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::CHANNEL_ASSIGNMENTS))
    {
        DEBUG_ERR_TRACE("Follow pan settings not applied: no channel assignment permission");
        return;
    }
    cUIFollowPanSettings* const client = Client();
    if (client == nullptr)
    {
        DEBUG_ERR_TRACE("Follow pan settings not applied: no follow pan settings client");
        return;
    }
    // The client gets the whole list in row order, unchanged rows included, since it stands for
    // all the settings and not for a difference.
    cUIFollowPanSettings::containerType list;
    for (const cFollowPanSetting* const setting : *mFollowPanSettings)
    {
        sFollowPanSetting entry;
        entry.mChannelStripKey = setting->GetChannelStripKey();
        entry.mFollow = setting->follow();
        entry.mInvert = setting->invert();
        list.push_back(entry);
    }
    client->SetSettings(list);
    // The rows become the baseline at once, without waiting for an answer from the client, so the
    // dirty and destructive flags clear here.
    FollowPanSettingsResetOriginal();
    SetCurrentChannelPanIndicators();
}

// Compares keys rather than channel pointers, so a row whose key names no channel can match too. A
// null cell, or one without a row, counts as not following.
bool cRoutingFormBackend::isFollowMainPanOn(cRoutingSendData* cell) const
{
    if (cell == nullptr || mFollowPanSettings == nullptr)
    {
        return false;
    }
    const sChannelStripKey key = cell->GetChannelStripKey();
    for (const cFollowPanSetting* const setting : *mFollowPanSettings)
    {
        if (SameKey(setting->GetChannelStripKey(), key))
        {
            return setting->follow();
        }
    }
    return false;
}

// Emits on a real change only, because the flag update runs for single row edits and a toggle-all
// would otherwise notify again and again. The member is set before the signal, so a handler
// reading the property gets the new value.
void cRoutingFormBackend::SetFollowPanSettingsDirty(bool dirty)
{
    if (dirty != mFollowPanSettingsDirty)
    {
        mFollowPanSettingsDirty = dirty;
        emit followPanSettingsDirtyChanged();
    }
}

void cRoutingFormBackend::SetFollowPanSettingsDestructiveChange(bool destructive)
{
    if (destructive != mFollowPanSettingsDestructiveChange)
    {
        mFollowPanSettingsDestructiveChange = destructive;
        emit followPanSettingsDestructiveChangeChanged();
    }
}

void cRoutingFormBackend::SetFollowPanSettingsAllFollowOnState(bool state)
{
    if (state != mFollowPanSettingsAllFollowOnState)
    {
        mFollowPanSettingsAllFollowOnState = state;
        emit followPanSettingsAllFollowOnStateChanged();
    }
}

void cRoutingFormBackend::SetFollowPanSettingsAllInvertOnState(bool state)
{
    if (state != mFollowPanSettingsAllInvertOnState)
    {
        mFollowPanSettingsAllInvertOnState = state;
        emit followPanSettingsAllInvertOnStateChanged();
    }
}

void cRoutingFormBackend::SetCurrentChannelFollowPan(bool follow)
{
    if (follow != mCurrentChannelFollowPan)
    {
        mCurrentChannelFollowPan = follow;
        emit currentChannelFollowPanChanged();
    }
}

void cRoutingFormBackend::SetCurrentChannelInvertPan(bool invert)
{
    if (invert != mCurrentChannelInvertPan)
    {
        mCurrentChannelInvertPan = invert;
        emit currentChannelInvertPanChanged();
    }
}
