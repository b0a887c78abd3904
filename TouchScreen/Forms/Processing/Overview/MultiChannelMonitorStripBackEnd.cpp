/*
 * Keeps one boolean driver per row of the candidate list and two meter drivers for a monitor
 * output, and rebuilds or relinks them as the configuration changes. A member's value goes from
 * its driver's signal into the decorated row, and the filter model over that role picks the rows
 * for the member list. Reconfigure discards the member drivers and builds them again from the
 * rows; the meters are linked separately, through CreateRemoveAllAssignments. Both return early
 * once DestroyDrivers has set mDestroyed, which is never cleared, so a strip can't come back to
 * life.
 */
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMonitorStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/BooleanRoleFilterModel.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QPointer>

#include <cstdio>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
constexpr UBYTE kSendValue = 1;
const QByteArray kMemberRole = QByteArrayLiteral("memberDriver");

std::string Repeater()
{
    // The monitor meters come from the surface's repeater.
    return nDiscoveryPrefixes::Surface() + "Metering Repeater";
}

QVector<eChannelStripType> CandidateStripTypes()
{
    // Flattens the DCA member types into one list of strip types, in their order; a strip type
    // reached twice would stay in the list twice.
    QVector<eChannelStripType> types;
    for (const cDCAManager::eMemberType member : cDCAManager::GetRelevantChannelTypesDCA())
    {
        types += cDCAManager::ChannelTypeToStripType(member);
    }
    return types;
}
} // namespace

cMultiChannelMonitorStripBackEnd::cMultiChannelMonitorStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel)
{
    const auto meter = [this](const char* control) {
        char name[kNetObjectNameLength];
        PrintNetObjectName(name, mChannel, control);
        return new cQtSignalSlotMeterDriver(this, name, -12288, 0, 32767, -768, false, BALLISTICS_NONE);
    };
    mChannelMeterLeftDriver = meter("Channel Meter Left");
    mChannelMeterRightDriver = meter("Channel Meter Right");
    mMemberModel = new tMemberModel({kMemberRole}, this);

    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cMultiChannelMonitorStripBackEnd::mixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cMultiChannelMonitorStripBackEnd::Reconfigure);
    }
    Reconfigure();

    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (channels != nullptr)
    {
        mCandidates = channels->GetVisibleChannelsAsModel(CandidateStripTypes(), this);
        mMemberModel->setSourceModel(mCandidates);
    }
    // The rows come from the source model set just above, so the drivers can be made only after
    // it.
    for (int row = 0; row < mMemberModel->rowCount(); ++row)
    {
        ConstructDriverForRow(row);
    }
    mMemberList = new cBooleanRoleFilterModel(mMemberModel->roleNames().key(kMemberRole, -1), this, mMemberModel);
}

cMultiChannelMonitorStripBackEnd::~cMultiChannelMonitorStripBackEnd() = default;

// Gives the channel behind a row, or null when the row is out of range or its item isn't a
// cChannel, so callers can pass a row that may have gone.
cChannel* cMultiChannelMonitorStripBackEnd::CandidateAt(int row) const
{
    const QModelIndex index = mMemberModel->index(row, 0);
    return index.isValid()
               ? qobject_cast<cChannel*>(index.data(cDecorateProxyModelBase::kItemRole).value<QObject*>())
               : nullptr;
}

void cMultiChannelMonitorStripBackEnd::ConstructDriverForRow(int row)
{
    cChannel* const candidate = CandidateAt(row);
    // A row without a channel gets no driver, so mMemberDrivers can be shorter than the model and
    // its indexes need not equal row numbers.
    if (mDestroyed || candidate == nullptr || mChannel == nullptr)
    {
        return;
    }
    char name[kNetObjectNameLength];
    // The name joins the monitor's channel number and the row: channel number 3 and row 12 give
    // "MultiChannel Monitor Member 3 12". That keeps the names of one strip's drivers distinct.
    std::snprintf(name, sizeof(name), "MultiChannel Monitor Member %d %d", int(mChannel->GetChannelNumber()), row);
    auto* const driver = new cQtBooleanSwitchDriver(this, name, kReadDivider, false);
    const int role = mMemberModel->roleNames().key(kMemberRole, -1);
    // The guard becomes null if the channel is deleted, so a late value is dropped instead of
    // being compared with a dangling pointer.
    QPointer<cChannel> guarded(candidate);
    // The candidate list may have moved since the driver was made: a value lands only on the row
    // that still holds the driver's channel.
    const auto write = [this, row, role, guarded](bool value) {
        if (guarded != nullptr && CandidateAt(row) == guarded.data())
        {
            mMemberModel->setData(mMemberModel->index(row, 0), value, role);
        }
    };
    connect(driver, &cQtBooleanSwitchDriver::valueChanged, this, write);
    // The signal reports only later changes, so the row is given the driver's present value now.
    // After a rebuild this also replaces what the previous driver left in that row.
    write(driver->GetValue());
    const UWORD parameter = cDCAManager::GetRoutingInfo(candidate, mChannel);
    const char* const mixer = candidate->GetMixerName();
    // Without a routing parameter or a mixer name there is nothing to link to. The driver is still
    // kept in the list below, so that it is destroyed with the others.
    if (parameter != 0 && mixer != nullptr && mixer[0] != '\0')
    {
        driver->Link(mixer, parameter, kMake, kSendValue, true);
    }
    mMemberDrivers.append(driver);
}

void cMultiChannelMonitorStripBackEnd::DestroyMemberDrivers()
{
    for (cQtBooleanSwitchDriver* const driver : qAsConst(mMemberDrivers))
    {
        // The driver is shut down at once, but the object itself lives until control returns to
        // the event loop, so it isn't deleted in the middle of one of its own signals.
        driver->DestroyDriver();
        driver->deleteLater();
    }
    mMemberDrivers.clear();
}

void cMultiChannelMonitorStripBackEnd::Reconfigure()
{
    if (mDestroyed)
    {
        return;
    }
    // The old drivers go first because the new ones take the same names, built from the same
    // channel number and rows.
    DestroyMemberDrivers();
    for (int row = 0; row < mMemberModel->rowCount(); ++row)
    {
        ConstructDriverForRow(row);
    }
}

void cMultiChannelMonitorStripBackEnd::mixerConfigurationChanged(bool showRecall)
{
    // A change flagged as a show recall leaves the member drivers as they are.
    if (!showRecall)
    {
        Reconfigure();
    }
}

void cMultiChannelMonitorStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    // Repeated calls in one direction do nothing: make, make, remove, remove links once, unlinks
    // once and leaves mTimesLinked at 1. The partial argument is ignored.
    if (mChannel == nullptr || mDestroyed || (!remove && mLinked) || (remove && !mLinked))
    {
        return;
    }
    CreateRemoveChannelMeterLeftAssignments(remove);
    CreateRemoveChannelMeterRightAssignments(remove);
    mLinked = !remove;
    mTimesLinked += remove ? 0 : 1;
}

void cMultiChannelMonitorStripBackEnd::CreateRemoveChannelMeterLeftAssignments(bool remove)
{
    if (mChannelMeterLeftDriver == nullptr || mChannel == nullptr)
    {
        return;
    }
    // A removal can pass 0 because Relink takes away the remembered object and parameter, not the
    // ones given here. The meter point may therefore have changed since the link was made.
    const UWORD parameter = remove ? 0 : cMeteringUtility::GetParamPoint(mChannel->GetMainMeterPoint());
    mLeftMeter.Relink(remove, Repeater(), parameter,
                      [this](const char* o, UWORD p, bool r) { mChannelMeterLeftDriver->Link(o, p, r); });
}

void cMultiChannelMonitorStripBackEnd::CreateRemoveChannelMeterRightAssignments(bool remove)
{
    if (mChannelMeterRightDriver == nullptr || mChannel == nullptr)
    {
        return;
    }
    // The right meter shows the paired channel's meter point. A mono monitor or a missing pair
    // gives 0, so Relink still removes an old link but makes no new one.
    cChannel* const paired = mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    const UWORD parameter =
        remove || paired == nullptr ? 0 : cMeteringUtility::GetParamPoint(paired->GetMainMeterPoint());
    mRightMeter.Relink(remove, Repeater(), parameter,
                       [this](const char* o, UWORD p, bool r) { mChannelMeterRightDriver->Link(o, p, r); });
}

void cMultiChannelMonitorStripBackEnd::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before the teardown, so that a configuration signal arriving later can't build new
    // member drivers.
    mDestroyed = true;
    mLinked = false;
    // The records are only cleared, with no unlink call, since the drivers themselves are
    // destroyed next.
    mLeftMeter.Forget();
    mRightMeter.Forget();
    if (mChannelMeterLeftDriver != nullptr)
    {
        mChannelMeterLeftDriver->DestroyDriver();
    }
    if (mChannelMeterRightDriver != nullptr)
    {
        mChannelMeterRightDriver->DestroyDriver();
    }
    DestroyMemberDrivers();
}
