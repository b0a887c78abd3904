/*
 * Lists the channels of the Shure and Sennheiser receivers and keeps one of them selected. Changes
 * on a device only raise a flag, which a repeating timer turns into a rebuild, while newly
 * registered devices and a new sort order rebuild without waiting for it. A rebuild notes the
 * selected channel, replaces and sorts the rows, then finds that channel again. Selecting a row
 * publishes its device and channel and passes the row to ProposeForItem. The buttons only post
 * requests to the two managers; the switches shown follow when the managers signal back.
 */
#include "TouchScreen/Forms/Setup/Config/ExternalDeviceBrowserBackend.h"

#include "Common/TouchScreen/UIManagers/ExternalDeviceChannelHolder.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceChannelSort.h"
#include "Common/TouchScreen/UIManagers/FieldStore.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/SennheiserMediaControlRFDeviceChannelHolder.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QTimer>

using nFieldStore::Store;

namespace
{
cPreferencesManagerClient* Preferences()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetPreferences() : nullptr;
}

// Gives the raw preference, or 0 without a preferences client. MapSortOrder turns it into an order
// for comparison, while the sort itself is given the raw value.
UBYTE PreferredSortMode()
{
    cPreferencesManagerClient* const preferences = Preferences();
    return preferences != nullptr ? preferences->rfDeviceListSortMode() : UBYTE(0);
}
} // namespace

// The order matters: the managers and drivers come first, then the model, then the first rebuild,
// which needs the model, and last the timer.
cExternalDeviceBrowserBackend::cExternalDeviceBrowserBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("ExternalDeviceBrowserBackend"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        // The cast gives null for a missing manager or one of another type, and the rest of the
        // class tests for that. With only one manager present, its devices are still listed.
        mShure = qobject_cast<cUIExternalDeviceManager*>(holder->externalDeviceManager());
        mSennheiser = qobject_cast<cUISennheiserMediaControlManager*>(holder->sennheiserMediaControlManager());
    }
    if (mShure.isNull() || mSennheiser.isNull())
    {
        DEBUG_ERR_TRACE("The RF device browser has no receiver mirror: it lists none");
    }

    mRebuildTimer = new QTimer(this);
    mRebuildTimer->setInterval(kRebuildIntervalMs);
    connect(mRebuildTimer, &QTimer::timeout, this, &cExternalDeviceBrowserBackend::SlotRebuildTimerElapsed);

    ConnectManagers();

    // The signal tells only of later changes, so the channel already selected is applied by hand.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this,
                &cExternalDeviceBrowserBackend::SelectedChannelChanged);
        SelectedChannelChanged(dialog->GetSelectedChannel());
    }

    // Kept in a named string because c_str() is valid only as long as the string lives; a
    // temporary would be gone before the driver is made.
    const std::string numberName =
        cControlData::ApplyPrefix(GetPosition(), "External Devices Socket Number Textfield").Text();
    mSourceNumber = new cQtSignalSlotContinuousControllerDriver(this, numberName.c_str(), 1, 100, false, 50);
    mSourceNumber->setNetworkValue(1);
    // Connected after the initial value of 1 is set, so that setting does not run
    // SourceNumberValueChanged.
    connect(mSourceNumber, qOverload<int>(&cQtSignalSlotContinuousControllerDriver::ValueChanged), this,
            &cExternalDeviceBrowserBackend::SourceNumberValueChanged);
    const std::string listName =
        cControlData::ApplyPrefix(GetPosition(), "External Devices Source Select Combo").Text();
    // The labels and the selection values are matched by position: "Local Socket" is second, and
    // so is LOCAL_INPUT_SOCKET_SELECTION. Add or move entries in both lists together.
    mSocketSourceList = new tSocketSourceList(
        listName.c_str(), {"Unassigned", "Local Socket", "Ulvrin", "I/O Port 1", "I/O Port 2"},
        {cPreampFormBackend::UNASSIGN_SELECTION, cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION,
         cPreampFormBackend::PZ_SELECTION, cPreampFormBackend::IO_PORT_1_SELECTION,
         cPreampFormBackend::IO_PORT_2_SELECTION},
        this);
    connect(mSocketSourceList, &cQtListBoxBackendBase::currentIndexChanged, this,
            &cExternalDeviceBrowserBackend::SocketSourceListValueChanged);
    setSourceNumberWidgetVisible(false);

    // RebuildDeviceChannelList gives up early without a model, so this must come before the first
    // call.
    mChannels = new tChannelsModel(this);
    ConnectDevices();

    if (cPreferencesManagerClient* const preferences = Preferences())
    {
        connect(preferences, &cPreferencesManagerClient::rfDeviceListSortModeChanged, this,
                &cExternalDeviceBrowserBackend::PreferenceManagerSortOrderChanged);
    }
    const eRFDeviceListSortOrder order = MapSortOrder(PreferredSortMode());
    if (order != mSortOrder)
    {
        mSortOrder = order;
        RebuildDeviceChannelList();
    }
    RebuildDeviceChannelList();

    setCurrentListIndex(0);
    selectNewExternalDeviceChannelListItem(0);
    // Cleared after the first selection, so the page opens with nothing pending whatever that
    // selection did to the flag.
    setSocketSelectionDirty(false);
    mRebuildTimer->start();
}

cExternalDeviceBrowserBackend::~cExternalDeviceBrowserBackend()
{
    // The timer goes first, so no rebuild can start while the list is being emptied.
    mRebuildTimer->stop();
    delete mRebuildTimer;
    mRebuildTimer = nullptr;
    EmptyList();
    DestroyDrivers();
}

void cExternalDeviceBrowserBackend::ConnectManagers()
{
    if (!mShure.isNull())
    {
        // Two slots share this signal, and Qt runs them in the order they were connected: the
        // switch is updated, then a rebuild is requested.
        connect(mShure, &cUIExternalDeviceManager::ShureSystemActiveUpdated, this,
                &cExternalDeviceBrowserBackend::shureSystemActiveStateChanged);
        connect(mShure, &cUIExternalDeviceManager::ShureSystemActiveUpdated, this,
                &cExternalDeviceBrowserBackend::SlotRequestListRebuild);
        connect(mShure, &cUIExternalDeviceManager::DeviceCapacityUpdated, this,
                &cExternalDeviceBrowserBackend::ShureDeviceCapacityUpdated);
        // Read directly, since the signals connected above report only what changes from now on.
        mShureDeviceDetectionEnabled = mShure->GetShureSystemActive();
        ShureDeviceCapacityUpdated();
        // Queued, so the rebuild runs later from the event loop and not inside the manager's own
        // emit.
        connect(mShure, &cUIExternalDeviceManager::DevicesRegisteredUpdated, this,
                &cExternalDeviceBrowserBackend::RebuildDeviceChannelList, Qt::QueuedConnection);
    }
    if (!mSennheiser.isNull())
    {
        connect(mSennheiser, &cUISennheiserMediaControlManager::systemEnabledChanged, this,
                &cExternalDeviceBrowserBackend::sennheiserMediaControlSystemEnabledChanged);
        connect(mSennheiser, &cUISennheiserMediaControlManager::systemEnabledChanged, this,
                &cExternalDeviceBrowserBackend::SlotRequestListRebuild);
        connect(mSennheiser, &cUISennheiserMediaControlManager::DeviceCapacityUpdated, this,
                &cExternalDeviceBrowserBackend::SennheiserMediaControlDeviceCapacityUpdated);
        mSennheiserMediaControlEnabled = mSennheiser->IsSystemEnabled();
        SennheiserMediaControlDeviceCapacityUpdated();
        connect(mSennheiser, &cUISennheiserMediaControlManager::DevicesRegisteredUpdated, this,
                &cExternalDeviceBrowserBackend::RebuildDeviceChannelList, Qt::QueuedConnection);
    }
}

// Every name, connection, validity and source change of every device leads to the same slot, which
// only raises a flag. Twenty changes between two timer ticks thus cost one rebuild.
void cExternalDeviceBrowserBackend::ConnectDevices()
{
    const auto request = &cExternalDeviceBrowserBackend::SlotRequestListRebuild;
    // The null test sits in the loop condition, so a missing manager simply means no passes.
    for (int index = 0; !mShure.isNull() && index < cUIExternalDeviceManager::kNumberOfDevices; ++index)
    {
        cUIExternalDevice* const device = mShure->GetExternalDevice(UBYTE(index));
        connect(device, &cUIExternalDevice::NodeNameChanged, this, request);
        connect(device, &cUIExternalDevice::DeviceNameChanged, this, request);
        connect(device, &cUIExternalDevice::ConnectedChanged, this, request);
        connect(device, &cUIExternalDevice::ChannelValidityChanged, this, request);
        connect(device, &cUIExternalDevice::AudioSourceChanged, this, request);
        connect(device, &cUIExternalDevice::ChannelNameChanged, this, request);
    }
    for (int index = 0; !mSennheiser.isNull() && index < cUISennheiserMediaControlManager::kNumberOfDevices; ++index)
    {
        cUISennheiserMediaControlDevice* const device = mSennheiser->GetExternalDevice(UBYTE(index));
        // A Sennheiser slot can have no device; it is skipped both here and in the rebuild.
        if (device == nullptr)
        {
            continue;
        }
        connect(device, &cUISennheiserMediaControlDevice::NodeNameChanged, this, request);
        connect(device, &cUISennheiserMediaControlDevice::DeviceNameChanged, this, request);
        connect(device, &cUISennheiserMediaControlDevice::ConnectedChanged, this, request);
        connect(device, &cUISennheiserMediaControlDevice::DeviceTypeValidChanged, this, request);
        connect(device, &cUISennheiserMediaControlDevice::AudioSourceChanged, this, request);
        connect(device, &cUISennheiserMediaControlDevice::SourceChannelNameChanged, this, request);
    }
}

// Does not rely on either driver having been made. The configuration tab may call it before the
// destructor does, so it has to bear repeating.
void cExternalDeviceBrowserBackend::DestroyDrivers()
{
    if (mSocketSourceList != nullptr)
    {
        mSocketSourceList->DestroyDriver();
    }
    if (mSourceNumber != nullptr)
    {
        mSourceNumber->DestroyDriver();
    }
}

void cExternalDeviceBrowserBackend::SetShureDeviceDetectionEnabled(bool enabled)
{
    // Store reports whether the value changed, and the signal goes out only then. The setters
    // below work the same way.
    if (Store(mShureDeviceDetectionEnabled, enabled))
    {
        emit shureDeviceDetectionEnabledChanged(enabled);
    }
}

void cExternalDeviceBrowserBackend::SetSennheiserMediaControlEnabled(bool enabled)
{
    if (Store(mSennheiserMediaControlEnabled, enabled))
    {
        emit sennheiserMediaControlEnabledChanged(enabled);
    }
}

void cExternalDeviceBrowserBackend::setCurrentListIndex(int index)
{
    if (Store(mCurrentListIndex, index))
    {
        emit currentListIndexChanged(index);
    }
}

void cExternalDeviceBrowserBackend::setSourceNumberWidgetVisible(bool visible)
{
    if (Store(mSourceNumberWidgetVisible, visible))
    {
        emit sourceNumberWidgetVisibleChanged(visible);
    }
}

void cExternalDeviceBrowserBackend::setSourceNumberWidgetSuffixVisible(bool visible)
{
    if (Store(mSourceNumberWidgetSuffixVisible, visible))
    {
        emit sourceNumberWidgetSuffixVisibleChanged(visible);
    }
}

void cExternalDeviceBrowserBackend::setSocketSelectionDirty(bool dirty)
{
    if (Store(mSocketSelectionDirty, dirty))
    {
        emit socketSelectionDirtyChanged(dirty);
    }
}

void cExternalDeviceBrowserBackend::setIsAssociated(bool associated)
{
    if (Store(mIsAssociated, associated))
    {
        emit isAssociatedChanged(associated);
    }
}

void cExternalDeviceBrowserBackend::SetExternalDeviceChannelSelectedIndex(UBYTE index)
{
    // The range is tested first, so an index of 4 or more leaves the field untouched and emits
    // nothing.
    if (index <= 3 && Store(mExternalDeviceChannelSelectedIndex, index))
    {
        emit externalDeviceChannelSelectedIndexChanged(index);
    }
}

void cExternalDeviceBrowserBackend::SetExternalDeviceSelectedIndex(UBYTE externalDeviceSelectedIndex,
                                                                   eExternalRFDeviceTypes externalDeviceType)
{
    const bool known = externalDeviceType == EXTERNAL_RF_DEVICE_SHURE ||
                       externalDeviceType == EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL;
    // Both arguments are checked before either field is written, so a bad pair cannot leave a new
    // type beside an old index.
    if (!known || externalDeviceSelectedIndex >= cUIExternalDeviceManager::kNumberOfDevices)
    {
        return;
    }
    // The type is stored before the index: a listener to the index signal already sees the
    // matching type, whereas a listener to the type signal may still read the old index.
    if (Store(mExternalDeviceType, externalDeviceType))
    {
        emit externalDeviceTypeChanged(externalDeviceType);
    }
    if (Store(mExternalDeviceSelectedIndex, externalDeviceSelectedIndex))
    {
        emit externalDeviceSelectedIndexChanged(externalDeviceSelectedIndex);
    }
}

// Gate for the buttons that change the configuration. The text passed in is used only in the trace
// of a refusal.
bool cExternalDeviceBrowserBackend::MayConfigure(const char* what)
{
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::CONFIG))
    {
        DEBUG_ERR_TRACE("The current user may not change the configuration: no %s", what);
        return false;
    }
    return true;
}

// The switch field is not written here. It changes in shureSystemActiveStateChanged, once the
// manager reports its state, so a request that has no effect does not show as done.
void cExternalDeviceBrowserBackend::enableShureDeviceDetectionButtonPressed(bool enable)
{
    if (!mShure.isNull() && MayConfigure("Shure system switch"))
    {
        mShure->PostSetSystemActive(enable);
    }
}

void cExternalDeviceBrowserBackend::enableSennheiserMediaControlButtonPressed(bool enable)
{
    if (!mSennheiser.isNull() && MayConfigure("Sennheiser system switch"))
    {
        mSennheiser->postSetSystemActive(enable);
    }
}

void cExternalDeviceBrowserBackend::unassignAllDevicesPressed()
{
    // One permission check covers both managers, and each is then asked on its own, so a missing
    // one does not hold back the other.
    if (!MayConfigure("unassign all"))
    {
        return;
    }
    if (!mShure.isNull())
    {
        mShure->PostUnassignAllSources();
    }
    if (!mSennheiser.isNull())
    {
        mSennheiser->PostUnassignAllSources();
    }
}

void cExternalDeviceBrowserBackend::unassignAllOfflineDevicesPressed()
{
    if (!MayConfigure("unassign all offline"))
    {
        return;
    }
    if (!mShure.isNull())
    {
        mShure->PostUnassignAllUnconnectedDevices();
    }
    if (!mSennheiser.isNull())
    {
        mSennheiser->PostUnassignAllUnconnectedDevices();
    }
}

void cExternalDeviceBrowserBackend::clearOfflineDevicesPressed()
{
    if (!MayConfigure("clear offline devices"))
    {
        return;
    }
    if (!mShure.isNull())
    {
        mShure->PostClearAllOfflineAndUnconnectedDevices();
    }
    if (!mSennheiser.isNull())
    {
        mSennheiser->PostClearAllOfflineAndUnconnectedDevices();
    }
}

void cExternalDeviceBrowserBackend::locateButtonPressed(int)
{
    // Only the Shure side can be located. The argument is ignored; the device is the one last
    // selected in the list.
    if (mExternalDeviceType != EXTERNAL_RF_DEVICE_SHURE || mShure.isNull() ||
        mExternalDeviceSelectedIndex >= cUIExternalDeviceManager::kNumberOfDevices)
    {
        return;
    }
    // The manager toggles only a named, connected device.
    mShure->Locate(mExternalDeviceSelectedIndex);
}

// Checks a stored number before it is cast to the enum. A value without a case of its own becomes
// SORT_BY_NODE.
cExternalDeviceBrowserBackend::eRFDeviceListSortOrder cExternalDeviceBrowserBackend::MapSortOrder(UBYTE value)
{
    switch (value)
    {
    case SORT_BY_DEVICE:
    case SORT_BY_CHANNEL:
    case SORT_BY_ASSIGNED:
        return eRFDeviceListSortOrder(value);
    default:
        return SORT_BY_NODE;
    }
}

void cExternalDeviceBrowserBackend::PreferenceManagerSortOrderChanged(UBYTE sortOrder)
{
    const eRFDeviceListSortOrder order = MapSortOrder(sortOrder);
    // The mapped orders are compared, so going from one unknown value to another, both meaning
    // SORT_BY_NODE, causes no rebuild.
    if (order != mSortOrder)
    {
        mSortOrder = order;
        RebuildDeviceChannelList();
    }
}

void cExternalDeviceBrowserBackend::SlotRequestListRebuild()
{
    mRebuildRequested = true;
}

// The timer keeps ticking, and a tick without a request costs only this test. The flag is cleared
// by the rebuild itself.
void cExternalDeviceBrowserBackend::SlotRebuildTimerElapsed()
{
    if (mRebuildRequested)
    {
        RebuildDeviceChannelList();
    }
}

void cExternalDeviceBrowserBackend::EmptyList()
{
    if (mChannels == nullptr)
    {
        return;
    }
    // The pointers are copied out before the model is cleared, because they are still needed to
    // delete the rows.
    const QList<cExternalRFDeviceChannelHolderBase*> rows = mChannels->toList();
    mChannels->clear();
    // A view may still be handling the removal's notice: the rows go once it has.
    for (cExternalRFDeviceChannelHolderBase* row : rows)
    {
        row->deleteLater();
    }
}

void cExternalDeviceBrowserBackend::RebuildDeviceChannelList()
{
    // Cleared at the start, so a request raised during the rebuild survives until the next tick.
    mRebuildRequested = false;
    ++mRebuildCount;
    bool remembered = false;
    eExternalRFDeviceTypes type = EXTERNAL_RF_DEVICE_NONE;
    int deviceIndex = 0;
    int channelIndex = 0;
    // The selection is remembered by type, device and channel. Its row number may change with the
    // sort, and the row object itself is about to be deleted.
    if (cExternalRFDeviceChannelHolderBase* const item = CurrentItem())
    {
        remembered = true;
        type = item->GetDeviceType();
        deviceIndex = item->GetExternalDeviceIndex();
        channelIndex = item->GetChannelIndex();
    }
    if (mChannels == nullptr)
    {
        return;
    }
    EmptyList();

    QList<cExternalRFDeviceChannelHolderBase*> rows;
    // A system that is switched off contributes no rows, even if its devices are still known.
    if (!mShure.isNull() && mShure->GetShureSystemActive())
    {
        for (int index = 0; index < cUIExternalDeviceManager::kNumberOfDevices; ++index)
        {
            const cUIExternalDevice* const device = mShure->GetExternalDevice(UBYTE(index));
            if (device->DeviceName().isEmpty())
            {
                continue;
            }
            // One row for each valid channel: a device with 4 channels of which 0 and 2 are valid
            // gives two rows.
            for (UBYTE channel = 0; channel < device->GetNumberOfChannels(); ++channel)
            {
                if (device->IsChannelValid(channel))
                {
                    auto* const row = new cExternalDeviceChannelHolder(this, device, UBYTE(index), channel);
                    row->InitialiseStateAndConnections();
                    rows.append(row);
                }
            }
        }
    }
    if (!mSennheiser.isNull() && mSennheiser->IsSystemEnabled())
    {
        for (int index = 0; index < cUISennheiserMediaControlManager::kNumberOfDevices; ++index)
        {
            cUISennheiserMediaControlDevice* const device = mSennheiser->GetExternalDevice(UBYTE(index));
            // Goes by the node name, where the Shure loop goes by the device name. Each device
            // gives a single row, with channel 0.
            if (device == nullptr || device->NodeName().isEmpty())
            {
                continue;
            }
            auto* const row = new cSennheiserMediaControlRFDeviceChannelHolder(this, device, UBYTE(index), 0);
            row->InitialiseStateAndConnections();
            rows.append(row);
        }
    }
    // Sorted before the rows reach the model: the view, a touch and Apply see the same order.
    cExternalDeviceChannelSort::Sort(rows, PreferredSortMode());
    // Added in one go after sorting, so the row numbers searched below are the model's own.
    mChannels->append(rows);

    // The first row is the fallback when nothing was selected or the channel has gone. If the
    // remembered channel now sorts to row 4, newIndex becomes 4.
    int newIndex = 0;
    if (remembered)
    {
        for (int row = 0; row < rows.size(); ++row)
        {
            const cExternalRFDeviceChannelHolderBase* const item = rows[row];
            if (item->GetDeviceType() == type && item->GetExternalDeviceIndex() == deviceIndex &&
                item->GetChannelIndex() == channelIndex)
            {
                newIndex = row;
                break;
            }
        }
    }
    setCurrentListIndex(newIndex);
    selectNewExternalDeviceChannelListItem(newIndex);
    // Sent even if the number is the same, because a new row object now stands at that index. When
    // the index did change, listeners hear it twice.
    emit currentListIndexChanged(mCurrentListIndex);
}

cExternalRFDeviceChannelHolderBase* cExternalDeviceBrowserBackend::CurrentItem() const
{
    return mChannels != nullptr ? mChannels->at(mCurrentListIndex) : nullptr;
}

// Makes the row's device and channel the selected ones. Without a row, as in an empty list, the
// earlier selection stays as it was.
void cExternalDeviceBrowserBackend::selectNewExternalDeviceChannelListItem(int listItemIndex)
{
    cExternalRFDeviceChannelHolderBase* const item = mChannels != nullptr ? mChannels->at(listItemIndex) : nullptr;
    if (item == nullptr)
    {
        return;
    }
    SetExternalDeviceSelectedIndex(UBYTE(item->GetExternalDeviceIndex()), item->GetDeviceType());
    // Tested before narrowing to UBYTE: 256 would turn into 0 and pass the setter's own check as
    // channel 0.
    if (item->GetChannelIndex() <= 3)
    {
        SetExternalDeviceChannelSelectedIndex(UBYTE(item->GetChannelIndex()));
    }
    ProposeForItem(*item);
}

void cExternalDeviceBrowserBackend::shureSystemActiveStateChanged()
{
    // Asks the manager for its present state; without a manager the system counts as off.
    mShureDeviceDetectionEnabled = !mShure.isNull() && mShure->GetShureSystemActive();
    // Emitted even if the value is unchanged, unlike in SetShureDeviceDetectionEnabled, so
    // listeners are told after each report.
    emit shureDeviceDetectionEnabledChanged(mShureDeviceDetectionEnabled);
}

// Works like its Shure counterpart: the state is read from the manager and passed on whether or
// not it changed.
void cExternalDeviceBrowserBackend::sennheiserMediaControlSystemEnabledChanged()
{
    mSennheiserMediaControlEnabled = !mSennheiser.isNull() && mSennheiser->IsSystemEnabled();
    emit sennheiserMediaControlEnabledChanged(mSennheiserMediaControlEnabled);
}

void cExternalDeviceBrowserBackend::ShureDeviceCapacityUpdated()
{
    // The manager's flag counts only while the system is active.
    const bool exceeded = !mShure.isNull() && mShure->GetDeviceCapacityExceeded();
    if (Store(mShureDeviceCapacityExceeded, exceeded))
    {
        emit shureDeviceCapacityExceededChanged(exceeded);
    }
}

// Runs on the manager's signal and once from ConnectManagers for the initial state. Without a
// manager the capacity counts as not exceeded, and listeners hear only of a change.
void cExternalDeviceBrowserBackend::SennheiserMediaControlDeviceCapacityUpdated()
{
    const bool exceeded = !mSennheiser.isNull() && mSennheiser->GetDeviceCapacityExceeded();
    if (Store(mSennheiserDeviceCapacityExceeded, exceeded))
    {
        emit sennheiserMediaControlDeviceCapacityExceededChanged(exceeded);
    }
}
