/*
 * Keeps three switch drivers and one grid of cells per member type in step with the selected mute
 * group. Init makes the drivers, then the grids, then the signal connections. Selecting a group
 * unlinks what belonged to the old one before the new one is linked. A configuration change
 * discards the cells and builds them again from the channel manager's present lists, but only once
 * the builder is idle. After DestroyDrivers has set mDestroyed, the link methods return without
 * touching a driver or a cell.
 */
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsQuickWidget.h"

#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/BuilderIdleWait.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include <cstdio>
#include <string>
#include <unordered_set>

namespace
{
constexpr const char* kMuteObject = "DCA Levels and Mutes";
constexpr const char* kSurfacePAFLObject = "Bank Switcher Manager";

std::string ObjectName(const std::string& prefix, const char* name)
{
    // Prefix and name together are cut at 127 characters; snprintf still terminates the text.
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%s%s", prefix.c_str(), name);
    return buffer;
}

// Null while there is no manager holder, so both callers test the result before using it.
cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

// Row group of the channel manager's mute-group channels; null without one.
cChannel* MuteGroupChannel(UBYTE group)
{
    cChannelManager* const channels = Channels();
    if (channels == nullptr)
    {
        return nullptr;
    }
    // Counts positions in the list: for group 2, row is 0, then 1, then 2 at the third entry,
    // which is returned. A group past the end of the list falls through to null.
    int row = 0;
    for (cChannel* const channel : channels->GetMuteGroupChannels())
    {
        if (row++ == int(group))
        {
            return channel;
        }
    }
    return nullptr;
}
} // namespace

cMuteGroupsQuickWidget::cMuteGroupsQuickWidget(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mMuteGroupTabs(new cTabModel(this))
{
    Init();
}

cMuteGroupsQuickWidget::~cMuteGroupsQuickWidget()
{
    // The cells' and switches' net objects and queued links go with them; no wait is needed for that.
    DestroyDrivers();
}

cQtIntegerSwitchDriver* cMuteGroupsQuickWidget::MakeDriver(const char* name)
{
    auto* const driver = new cQtIntegerSwitchDriver(this, nullptr, kReadDivider, true);
    // The driver is named here, before its first Link.
    driver->setNetObjectName(QString::fromLatin1(ApplyPrefix(GetPosition(), name).Text()));
    return driver;
}

void cMuteGroupsQuickWidget::Init()
{
    // Init is public and the constructor has already called it. A second run would make another
    // set of drivers and connect every signal twice.
    if (mInitialised)
    {
        DEBUG_ERR_TRACE("Trying to initialize cMuteGroupsQuickWidget twice");
        return;
    }
    mInitialised = true;
    // The drivers must exist before the last two steps: ConnectSignalSlots connects to the surface
    // PAFL driver and CreateStaticAssignments links it.
    mMuteDriver = MakeDriver("Mute Group Mute Switch");
    mPAFLDriver = MakeDriver("Mute Group PAFL Switch");
    mSurfacePAFLDriver = MakeDriver("Mute Group Surface PAFL Driver");
    ConstructMuteGroups();
    ConnectSignalSlots();
    // Only the surface PAFL driver is linked at this point. The mute switch and the cells wait for
    // SetMuteGroupNumber.
    CreateStaticAssignments();
}

void cMuteGroupsQuickWidget::ConnectSignalSlots()
{
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // Queued, so the rebuild runs from the event loop and not inside the code that reports the
        // change.
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cMuteGroupsQuickWidget::Reconstruct,
                Qt::QueuedConnection);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cMuteGroupsQuickWidget::Reconstruct,
                Qt::QueuedConnection);
        if (cUIUserProfileManager* const profiles = holder->GetUserProfileManager())
        {
            // Signal to signal: the arguments are dropped, so a change of any permission makes QML
            // read havePermission again, not just a change of the mute-group one.
            connect(profiles, &cUserPermissionSource::PermissionChanged, this,
                    &cMuteGroupsQuickWidget::havePermissionChanged);
            connect(profiles, &cUIUserProfileManager::CurrentUserChanged, this,
                    &cMuteGroupsQuickWidget::havePermissionChanged);
        }
    }
    connect(mSurfacePAFLDriver, &cQtIntegerSwitchDriver::ValueChanged, this,
            &cMuteGroupsQuickWidget::SurfacePAFLNumberChanged);
}

void cMuteGroupsQuickWidget::CreateStaticAssignments()
{
    if (mDestroyed)
    {
        return;
    }
    // This link does not depend on the selected group, so SetMuteGroupNumber leaves it alone.
    mSurfacePAFLDriver->Link(ObjectName(nDiscoveryPrefixes::Surface(), kSurfacePAFLObject).c_str(),
                             kSurfacePAFLParameter, 0, 1, true);
}

void cMuteGroupsQuickWidget::ConstructMuteGroups()
{
    // A rebuild comes here with the old tabs still in the model; without this loop the new ones
    // would be added behind them.
    while (mMuteGroupTabs->tabs()->count() > 0)
    {
        // The model is the tab's parent: it deletes the tab later.
        mMuteGroupTabs->removeTab(mMuteGroupTabs->tabs()->at(mMuteGroupTabs->tabs()->count() - 1));
    }
    cChannelManager* const channels = Channels();
    int tabId = 0;
    for (const cDCAManager::eMemberType member : cDCAManager::GetRelevantChannelTypesDCA())
    {
        QList<cChannel*> list;
        if (channels != nullptr)
        {
            for (cChannel* const channel : channels->GetChannels(cDCAManager::ChannelTypeToStripType(member)))
            {
                if (channel != nullptr)
                {
                    list.append(channel);
                }
            }
        }
        // Lists are keyed by member type, while tabs are numbered 0, 1, 2 in the order of the
        // loop; setTabId translates from one to the other. Without a channel manager the list is
        // empty, but the type still gets its tab and later an empty grid.
        mChannelLists.insert(int(member), list);
        mMuteGroupTabs->appendTab(new cTabInfo(cDCAManager::DescribeMemberType(member), tabId, true, true, QVariant()));
        ++tabId;
    }
    emit mMuteGroupTabs->currentTabChanged(mMuteGroupTabs->currentTab());
    // Comes last because it makes one grid for each entry of mChannelLists.
    CreateMuteGroupAssignmetsData();
}

void cMuteGroupsQuickWidget::CreateMuteGroupAssignmetsData()
{
    const sScreenObjectName name = ApplyPrefix(GetPosition(), "Mute Group");
    for (auto list = mChannelLists.constBegin(); list != mChannelLists.constEnd(); ++list)
    {
        auto* const model = new tCells(this);
        QList<cRoutingSendData*> cells;
        for (cChannel* const channel : list.value())
        {
            // One cell per mono channel or stereo pair (its left side), none for an absent strip.
            if (channel->IsVisible())
            {
                cells.append(new cRoutingSendData(name.Text(), channel, cRoutingType::DCA, this));
            }
        }
        model->append(cells);
        // insert replaces an earlier pointer under the same key without deleting that model, so
        // existing grids must have been released through ClearSendData first, as ReconstructStep
        // does.
        mAssignmentData.insert(list.key(), model);
    }
    emit routingDataForMuteGroupChanged();
}

void cMuteGroupsQuickWidget::setTabId(int id)
{
    // Tab 6 is the matrices, member type 7: type 6 is no member type.
    const int member = id == 6 ? int(cDCAManager::MATRIX_MEMBERS) : id;
    // The translated type is compared, so choosing tab 6 twice compares 7 with 7 the second time
    // and emits nothing.
    if (member == mTabId)
    {
        return;
    }
    mTabId = member;
    // Both signals follow the store because routingDataForMuteGroup looks its grid up by mTabId. A
    // type without a grid reads as null.
    emit tabIdChanged(mTabId);
    emit routingDataForMuteGroupChanged();
}

void cMuteGroupsQuickWidget::setMuteGroupNumber(int group)
{
    // The range is tested on the int, before the cast: 256 would turn into 0 as a UBYTE and pass
    // for the first group.
    if (group < 0 || group >= kNumberOfMuteGroups)
    {
        DEBUG_ERR_TRACE("Invalid Mute Group - %i", group);
        return;
    }
    SetMuteGroupNumber(UBYTE(group));
}

void cMuteGroupsQuickWidget::SetMuteGroupNumber(UBYTE group)
{
    if (group >= kNumberOfMuteGroups)
    {
        DEBUG_ERR_TRACE("Invalid Mute Group - %i", int(group));
        return;
    }
    // Both switches are unlinked while mMuteGroupNumber still holds the old group, since their
    // parameters are worked out from it. After the store the old links could no longer be
    // addressed.
    LinkPAFLSwitch(kUnlink);
    LinkMuteSwitch(kUnlink);
    mMuteGroupNumber = group;
    emit muteGroupNumberChanged();
    if (mMuteGroupChannel != nullptr)
    {
        // The cells take 1 as their remove value, where the switches take kUnlink.
        LinkRouting(mMuteGroupChannel, 1);
    }
    mMuteGroupChannel = MuteGroupChannel(group);
    // With no channel for the group this only traces: the cells stay unlinked, while the two
    // switches below are linked all the same.
    LinkCellsToGroup();
    LinkPAFLSwitch(0);
    LinkMuteSwitch(0);
}

void cMuteGroupsQuickWidget::LinkCellsToGroup()
{
    if (mMuteGroupChannel == nullptr)
    {
        DEBUG_ERR_TRACE("Trying to link to invalid channel");
        return;
    }
    LinkRouting(mMuteGroupChannel, 0);
}

void cMuteGroupsQuickWidget::LinkMuteSwitch(UBYTE remove)
{
    if (mDestroyed)
    {
        return;
    }
    // One parameter per group: group 3 uses 0x1028 + 3 = 0x102B.
    mMuteDriver->Link(ObjectName(nDiscoveryPrefixes::StageBox(), kMuteObject).c_str(),
                      UWORD(kMuteParameter + mMuteGroupNumber), remove, 1, true);
}

void cMuteGroupsQuickWidget::LinkPAFLSwitch(UBYTE remove)
{
    if (mDestroyed)
    {
        return;
    }
    // Two neighbouring parameters per group, one for surface number 0 and one for 1: group 3 with
    // surface number 1 uses 0x1050 + 6 + 1 = 0x1057.
    mPAFLDriver->Link(ObjectName(nDiscoveryPrefixes::StageBox(), kMuteObject).c_str(),
                      UWORD(kPAFLParameter + 2 * mMuteGroupNumber + mSurfacePAFLNumber), remove, 1, true);
}

void cMuteGroupsQuickWidget::LinkRouting(cChannel* channel, UBYTE remove)
{
    if (mDestroyed || channel == nullptr)
    {
        return;
    }
    for (tCells* const model : mAssignmentData)
    {
        for (cRoutingSendData* const cell : *model)
        {
            cell->Link(channel, remove);
        }
    }
}

void cMuteGroupsQuickWidget::SurfacePAFLNumberChanged(int number)
{
    // Unlinks under the old number before the new one is stored, because the parameter depends on
    // it. For group 0, a change from 0 to 1 leaves 0x1050 and links 0x1051.
    LinkPAFLSwitch(kUnlink);
    mSurfacePAFLNumber = UBYTE(number);
    LinkPAFLSwitch(0);
}

void cMuteGroupsQuickWidget::Reconstruct()
{
    // Asked again while a retry waits: that retry does it.
    if (mReconstructScheduled)
    {
        return;
    }
    // The count restarts with each new request, so an earlier wait does not use up the retries of
    // this one.
    mReconstructRetries = 0;
    ReconstructStep();
}

void cMuteGroupsQuickWidget::ReconstructStep()
{
    // A waiting retry can arrive after DestroyDrivers; building cells then would bring back what
    // was just taken down.
    if (mDestroyed)
    {
        mReconstructScheduled = false;
        return;
    }
    if (!nBuilderIdleWait::IdleOrRetry(nBuilderIdleWait::BuilderBusy(), mReconstructRetries, kBuilderWaitRetries,
                                       this, [this] { ReconstructStep(); }, "Mute groups page rebuild"))
    {
        // While this is set, further Reconstruct calls return at once, so several changes during
        // one wait end in a single rebuild.
        mReconstructScheduled = true;
        return;
    }
    mReconstructScheduled = false;
    // The old cells and lists refer to channels of the previous configuration, so they go before
    // new ones are made.
    ClearSendData();
    ConstructMuteGroups();
    // The group's channel of the new configuration: the old one may have gone with it.
    mMuteGroupChannel = MuteGroupChannel(mMuteGroupNumber);
    // The switches are not linked again: their parameters come from the group and surface numbers,
    // which a rebuild does not change.
    LinkCellsToGroup();
}

void cMuteGroupsQuickWidget::ClearSendDataWithWait()
{
    // Flag and counter are separate from those of Reconstruct, so a clear and a rebuild can wait
    // for the builder at the same time.
    if (mClearScheduled)
    {
        return;
    }
    mClearRetries = 0;
    ClearSendDataStep();
}

void cMuteGroupsQuickWidget::ClearSendDataStep()
{
    if (!nBuilderIdleWait::IdleOrRetry(nBuilderIdleWait::BuilderBusy(), mClearRetries, kBuilderWaitRetries, this,
                                       [this] { ClearSendDataStep(); }, "Mute groups page clear"))
    {
        mClearScheduled = true;
        return;
    }
    mClearScheduled = false;
    ClearSendData();
}

void cMuteGroupsQuickWidget::ClearSendData()
{
    mChannelLists.clear();
    std::unordered_set<std::string> gone;
    {
        // No message reaches a cell while its net objects go, and the links still queued for them
        // go before the lock does, or the syscall thread could seek one of them in between.
        cSyscallMessagesPollLocker pollLock;
        for (tCells* const model : mAssignmentData)
        {
            for (cRoutingSendData* const cell : *model)
            {
                // The names are collected before the cell's drivers go, for DropLinksNaming needs
                // them afterwards.
                cell->AddNetObjectNames(gone);
                cell->DestroyDrivers();
            }
        }
        if (gSystemBuilder != nullptr && !gone.empty())
        {
            gSystemBuilder->DropLinksNaming(gone);
        }
    }
    ReleaseModels();
    // mAssignmentData is empty by now, so QML reads null here and lets go of the grid before the
    // event loop deletes it.
    emit routingDataForMuteGroupChanged();
}

void cMuteGroupsQuickWidget::ReleaseModels()
{
    const QList<tCells*> models = mAssignmentData.values();
    mAssignmentData.clear();
    for (tCells* const model : models)
    {
        // A copy of the list, because the model is emptied before the loop below hands its cells
        // to deleteLater.
        const QList<cRoutingSendData*> cells = model->toList();
        model->clear();
        for (cRoutingSendData* const cell : cells)
        {
            cell->deleteLater();
        }
        model->deleteLater();
    }
}

void cMuteGroupsQuickWidget::DestroyDrivers()
{
    // The destructor calls this again after an explicit call; the second run ends here.
    if (mDestroyed)
    {
        return;
    }
    ClearSendData();
    // From here a late signal, such as a new surface PAFL number, can no longer link a driver
    // again.
    mDestroyed = true;
    mMuteGroupChannel = nullptr;
    std::unordered_set<std::string> gone;
    // Held to the end of the method, so that it also covers dropping the queued links.
    // ClearSendData has already released its own lock.
    cSyscallMessagesPollLocker pollLock;
    for (cQtIntegerSwitchDriver* const driver : {mMuteDriver, mPAFLDriver, mSurfacePAFLDriver})
    {
        // A driver may have no object name, and a std::string must not be made from null.
        if (driver->GetObjectName() != nullptr)
        {
            gone.emplace(driver->GetObjectName());
        }
        driver->DestroyDriver();
    }
    if (gSystemBuilder != nullptr && !gone.empty())
    {
        gSystemBuilder->DropLinksNaming(gone);
    }
}

bool cMuteGroupsQuickWidget::havePermission() const
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::MUTE_GROUP_ASSIGNMENT);
}

void cMuteGroupsQuickWidget::showSoftKeySetup()
{
    // The cast gives null when the owner is not such a dialog, or when there is none; then only
    // the trace is left.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->setScreenState(cScreen::SURFACE_SOFT_KEY_STATE);
        return;
    }
    DEBUG_ERR_TRACE("Mute groups page: no screen to show the soft-key set-up on");
}
