/*
 * Runs the back end of one DCA strip: which channels belong to the DCA, and its fader-to-zero
 * switch. The candidate channels are the source of a model that adds a boolean to each row; a
 * switch driver for each row writes that boolean, and a filter on it forms the member list handed
 * out. Configuration changes discard the row drivers and build them again over the current
 * candidates. DestroyDrivers ends this for good, after which the other steps return early.
 */
#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"

#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/BooleanRoleFilterModel.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLinking.h"
#include "TouchScreen/Forms/Routing/PermittedSwitchDriver.h"

#include <QPointer>

#include <cstdio>
#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
// Action values for Link: the same call makes a link with the first and takes it away with the
// second.
constexpr UBYTE kMake = 0;
constexpr UBYTE kRemove = 255;
constexpr UBYTE kSendValue = 1;

std::string DCAObjectName()
{
    return cUIManagerHolder::GetStageBoxPrefix() + cMultiChannelDCAStripBackEnd::kDCAObjectName;
}
} // namespace

QVector<eChannelStripType> cMultiChannelDCAStripBackEnd::CandidateStripTypes()
{
    QVector<eChannelStripType> types;
    for (const cDCAManager::eMemberType member : cDCAManager::GetRelevantChannelTypesDCA())
    {
        types += cDCAManager::ChannelTypeToStripType(member);
    }
    return types;
}

cMultiChannelDCAStripBackEnd::cMultiChannelDCAStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel)
{
    nMultiChannelStripLinking::EnsureStripPages();
    char name[kNetObjectNameLength];
    PrintNetObjectName(name, mChannel, "MultiChannel DCA Fader To Zero");
    mFaderToZero = new cPermittedSwitchDriver(name, nPermissions::DCA_OPTION, this);
    // The single added role is column 0 in the RowValue and SetRowValue calls below.
    mMembers = new tMemberModel({QByteArrayLiteral("memberDriver")}, this);

    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cMultiChannelDCAStripBackEnd::mixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cMultiChannelDCAStripBackEnd::Reconfigure);
        cChannelManager* const channels = holder->GetChannelManager();
        if (channels != nullptr)
        {
            // Without a holder or channel manager this is skipped: the model then gets no source
            // here, and the strip simply has no members.
            mCandidates = channels->GetVisibleChannelsAsModel(CandidateStripTypes(), this);
            mMembers->setSourceModel(mCandidates);
        }
    }
    for (int row = 0; row < mMembers->rowCount(); ++row)
    {
        ConstructDriverForRow(row);
    }
    // Made last, when the rows already hold their drivers' first values.
    mMemberList = new cBooleanRoleFilterModel(mMembers->FirstDecorationRole(), this, mMembers);
}

cMultiChannelDCAStripBackEnd::~cMultiChannelDCAStripBackEnd() = default;

QObject* cMultiChannelDCAStripBackEnd::GetMemberList() const
{
    return mMemberList;
}

bool cMultiChannelDCAStripBackEnd::canSetFaderToZero() const
{
    // The same permission the switch driver was made with, read afresh on each call.
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::DCA_OPTION);
}

cQtBooleanSwitchDriver* cMultiChannelDCAStripBackEnd::GetFaderToZeroDriver() const
{
    return mFaderToZero;
}

void cMultiChannelDCAStripBackEnd::ConstructDriverForRow(int row)
{
    // The DCA's channel supplies both the index in the driver name and the target of the routing,
    // so nothing can be built without it.
    if (mDestroyed || mChannel == nullptr)
    {
        return;
    }
    cChannel* const candidate = mMembers->ItemAt(row);
    if (candidate == nullptr)
    {
        return;
    }
    char name[kNetObjectNameLength];
    // DCA index 2 and row 5 give "MultiChannel DCA Member 2 5". Rows get the same names on every
    // rebuild.
    std::snprintf(name, sizeof(name), "MultiChannel DCA Member %d %d", int(mChannel->GetIndex()), row);
    auto* const driver = new cQtBooleanSwitchDriver(name, kReadDivider, false, this);
    // A row that holds another channel by now (the candidates changed) is left alone until the
    // next configuration change rebuilds the drivers.
    const QPointer<cChannel> made(candidate);
    connect(driver, &cQtBooleanSwitchDriver::valueChanged, this, [this, row, made](bool value) {
        if (!made.isNull() && mMembers->ItemAt(row) == made.data())
        {
            WriteRow(row, value);
        }
    });
    // valueChanged covers only later changes, so the starting value is written here; it also
    // overwrites what a previous driver left in the row.
    WriteRow(row, driver->GetValue());
    const UWORD parameter = cDCAManager::GetRoutingInfo(candidate, mChannel);
    // A parameter of 0 means there is nothing to link: the driver stays unlinked and the row keeps
    // its starting value.
    if (parameter != 0)
    {
        driver->Link(candidate->GetMixerName(), parameter, kMake, kSendValue, true);
    }
    // Kept even when unlinked, so that DestroyMemberDrivers finds it.
    mMemberDrivers.append(driver);
}

void cMultiChannelDCAStripBackEnd::WriteRow(int row, bool member)
{
    // An unchanged row tells nobody: a rebuild of the drivers then costs the lists nothing.
    if (mMembers->RowValue<0>(row) != member)
    {
        mMembers->SetRowValue<0>(row, member);
    }
}

void cMultiChannelDCAStripBackEnd::mixerConfigurationChanged(bool)
{
    Reconfigure();
}

void cMultiChannelDCAStripBackEnd::DestroyMemberDrivers()
{
    for (cQtBooleanSwitchDriver* const driver : qAsConst(mMemberDrivers))
    {
        // Its link goes with its net object; no value of it reaches the rows any more.
        driver->disconnect(this);
        driver->DestroyDriver();
        // The driver is shut down at once but freed only from the event loop, so one that is still
        // on the call stack is not deleted under its caller.
        driver->deleteLater();
    }
    mMemberDrivers.clear();
}

void cMultiChannelDCAStripBackEnd::Reconfigure()
{
    // The holder's signals stay connected after DestroyDrivers; this check keeps them from
    // bringing the drivers back.
    if (mDestroyed)
    {
        return;
    }
    // The old drivers must go first, since the new ones reuse their names.
    DestroyMemberDrivers();
    for (int row = 0; row < mMembers->rowCount(); ++row)
    {
        ConstructDriverForRow(row);
    }
}

// Links or unlinks the fader-to-zero switch alone; the member drivers are not touched, and the
// second argument is ignored.
void cMultiChannelDCAStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    if (mDestroyed || mChannel == nullptr || mFaderToZero == nullptr || mChannel->GetChannelStripType() != DCA_CHANNEL)
    {
        return;
    }
    // Returns when the state is already as asked: remove true while unlinked compares true with
    // true, and remove false while linked compares false with false.
    if (remove == !mFaderToZeroLinked)
    {
        return;
    }
    // Each DCA has its own parameter, offset by its index: index 3 uses kFaderToZeroParameter + 3.
    mFaderToZero->Link(DCAObjectName().c_str(), UWORD(kFaderToZeroParameter + mChannel->GetIndex()),
                       remove ? kRemove : kMake, kSendValue, true);
    mFaderToZeroLinked = !remove;
    if (!remove)
    {
        // Counts links made; removals do not lower it.
        ++mTimesLinked;
    }
}

void cMultiChannelDCAStripBackEnd::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before the teardown, so a Reconfigure arriving from here on builds nothing.
    mDestroyed = true;
    // Cleared directly, without an unlink call, because the driver itself is destroyed next.
    mFaderToZeroLinked = false;
    mFaderToZero->DestroyDriver();
    DestroyMemberDrivers();
}
