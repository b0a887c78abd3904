/*
 * Builds the four controls of a cell and stands between them, the channel and QML. The constructor
 * fixes the list name, naming type and strip suffix, from which ControlName makes the name of each
 * net object. Reads go straight to the driver or the channel, while the two switch setters first
 * check the user's permission, and a driver's change signal comes back as the cell's own. When a
 * linked cell goes, its net object names are collected first, then DestroyDrivers is called, then
 * the cell is deleted.
 */
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <cstdio>

namespace
{
// A mute group's own name is "Mute Group %1" of its channel number less this.
constexpr int kMuteGroupNumberOffset = 15;
} // namespace

cRoutingSendData::cRoutingSendData(const char* name, cChannel* channel, cRoutingType::eRoutingType type,
                                   QObject* parent)
    : QObject(parent), mChannel(channel), mRoutingType(type), mNamingType(type),
      mListName(name != nullptr ? name : "")
{
    // The cells' QML forms, from this library, before any page shows a cell.
    static const bool formsRegistered = [] {
        Q_INIT_RESOURCE(routingcells);
        return true;
    }();
    Q_UNUSED(formsRegistered);
    const sChannelStripKey key = GetChannelStripKey();
    // Strip numbers count from 0 and the shown number from 1: strip 4 is shown as 5.
    mNumber = int(key.mChannelStripTypeNumber) + 1;
    char suffix[16];
    // Strip type 3 with number 4 gives "3.4", which tells apart cells of one list that share a
    // routing type.
    std::snprintf(suffix, sizeof(suffix), "%d.%d", int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
    mSuffix = suffix;

    // Level type: the control's minimum goes out as 0, off, as the send word has it.
    mLevelDriver = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing Send Level %s %d %s").c_str(),
                                                               kMinimumLevel, kMaximumLevel, true, kReadDivider, this);
    mSendOnDriver = new cQtBooleanSwitchDriver(ControlName("Routing Send On %s %d %s").c_str(), kReadDivider, true, this);
    mPrePostDriver =
        new cQtBooleanSwitchDriver(ControlName("Routing Pre Post %s %d %s").c_str(), kReadDivider, true, this);
    mPanDriver = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing Pan %s %d %s").c_str(), 0,
                                                             kMaximumPosition, false, kReadDivider, this);
    connect(mSendOnDriver, &cQtBooleanSwitchDriver::valueChanged, this, &cRoutingSendData::sendOnChanged);
    connect(mPrePostDriver, &cQtBooleanSwitchDriver::valueChanged, this, &cRoutingSendData::prePostChanged);

    // The drivers are made before this check, so a cell without a channel has all four as well,
    // and DestroyDrivers can use them without testing for null.
    if (mChannel == nullptr)
    {
        DEBUG_ERR_TRACE("Routing cell %s without a channel", mListName.c_str());
        return;
    }
    connect(mChannel, &cChannel::ColourChanged, this, &cRoutingSendData::colourChanged);
    connect(mChannel, &cChannel::NameChanged, this, &cRoutingSendData::nameChanged);
    connect(mChannel, &cChannel::ShortNameChanged, this, &cRoutingSendData::shortNameChanged);
    connect(mChannel, &cChannel::reallyShortNameChanged, this, &cRoutingSendData::reallyShortNameChanged);
    connect(mChannel, &cChannel::isHiddenFXChanged, this, &cRoutingSendData::hiddenChanged);
}

// The drivers are children and would otherwise be deleted by the QObject base, after this class's
// members are gone. Deleting them here also takes them off the child list, so none is deleted
// twice.
cRoutingSendData::~cRoutingSendData()
{
    delete mPrePostDriver;
    delete mSendOnDriver;
    delete mPanDriver;
    delete mLevelDriver;
}

// For list name "L", naming type 2 and suffix "3.4", the pan format gives "Routing Pan L 2 3.4".
// Text beyond the buffer's 127 usable characters is cut off.
std::string cRoutingSendData::ControlName(const char* format) const
{
    char text[kObjectNameCapacity];
    std::snprintf(text, sizeof(text), format, mListName.c_str(), int(mNamingType), mSuffix.c_str());
    return text;
}

void cRoutingSendData::AddNetObjectNames(std::unordered_set<std::string>& names) const
{
    for (const cAudioDriver* driver : {static_cast<const cAudioDriver*>(mLevelDriver),
                                       static_cast<const cAudioDriver*>(mPanDriver),
                                       static_cast<const cAudioDriver*>(mSendOnDriver),
                                       static_cast<const cAudioDriver*>(mPrePostDriver)})
    {
        // A driver without a net object adds no name, so the set may receive fewer than four.
        if (driver != nullptr && driver->GetAudioObject() != nullptr)
        {
            names.emplace(driver->GetAudioObject()->GetName());
        }
    }
}

void cRoutingSendData::DestroyDrivers()
{
    mLevelDriver->DestroyDriver();
    mPanDriver->DestroyDriver();
    mSendOnDriver->DestroyDriver();
    mPrePostDriver->DestroyDriver();
}

// Changes mRoutingType alone. The control names were built from mNamingType and stay as they are.
void cRoutingSendData::SetRoutingTypeFromChannel(cChannel* linked, bool flag)
{
    mRoutingType = RoutingTypeFromChannel(mChannel, linked, flag);
}

QString cRoutingSendData::shortName() const
{
    return mChannel != nullptr ? mChannel->ShortName() : QString();
}

QString cRoutingSendData::name() const
{
    if (mChannel == nullptr)
    {
        return QString();
    }
    if (mChannel->isMuteGroup())
    {
        // Channel number 16 is shown as "1" and 17 as "2".
        return QString::number(mChannel->GetChannelNumberInt() - kMuteGroupNumberOffset);
    }
    return mChannel->GetName();
}

QString cRoutingSendData::reallyShortName() const
{
    if (mChannel == nullptr)
    {
        return QString();
    }
    return mChannel->isMuteGroup() ? QStringLiteral("MuteG") : mChannel->reallyShortName();
}

bool cRoutingSendData::prePost() const
{
    return mPrePostDriver != nullptr && mPrePostDriver->GetValue();
}

bool cRoutingSendData::sendOn() const
{
    return mSendOnDriver != nullptr && mSendOnDriver->GetValue();
}

bool cRoutingSendData::stereo() const
{
    // An FX return counts as not stereo here, whatever its channel says.
    return mChannel != nullptr && !mChannel->isFXReturn() && mChannel->IsStereo();
}

QColor cRoutingSendData::colour() const
{
    return mChannel != nullptr ? mChannel->GetQColour() : QColor();
}

// The proxy's filter reads the role of this name. A cell without a channel counts as not hidden.
bool cRoutingSendData::hidden() const
{
    return mChannel != nullptr && mChannel->isHiddenFX();
}

bool cRoutingSendData::isMain() const
{
    return mChannel != nullptr && mChannel->IsMain();
}

bool cRoutingSendData::isAux() const
{
    return mChannel != nullptr && mChannel->IsAux();
}

sChannelStripKey cRoutingSendData::GetChannelStripKey() const
{
    return mChannel != nullptr ? mChannel->GetKey() : sChannelStripKey();
}

void cRoutingSendData::setIsRoutingToSelf(bool routingToSelf)
{
    if (routingToSelf != mIsRoutingToSelf)
    {
        mIsRoutingToSelf = routingToSelf;
        emit isRoutingToSelfChanged(mIsRoutingToSelf);
    }
}

void cRoutingSendData::setPrePost(bool prePost)
{
    // Comes before the permission check, so a value that QML sends back after prePostChanged stops
    // here without a trace.
    if (prePost == this->prePost())
    {
        return;
    }
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::CHANNEL_ASSIGNMENTS))
    {
        DEBUG_ERR_TRACE("Pre/post of %s not changed: no channel-assignment permission", mListName.c_str());
        return;
    }
    // The driver's own change signal is the cell's.
    mPrePostDriver->setValue(prePost);
}

void cRoutingSendData::setSendOn(bool sendOn)
{
    if (sendOn == this->sendOn())
    {
        return;
    }
    // Unlike pre/post, which needs the channel-assignment permission whatever the link, the
    // permission here depends on the kind of the last link. A refusal sends no change signal.
    if (!cUserPermissionSource::CurrentUserHasPermission(mAssignPermission))
    {
        DEBUG_ERR_TRACE("Send of %s not switched: no assignment permission %d", mListName.c_str(),
                        int(mAssignPermission));
        return;
    }
    mSendOnDriver->setValue(sendOn);
}

void cRoutingSendData::SetHasAssign(bool has)
{
    // This and the setters below signal only a real change, so setting the same flag again on a
    // new link does not make QML evaluate it again.
    if (has != mHasAssign)
    {
        mHasAssign = has;
        emit hasAssignChanged(has);
    }
}

void cRoutingSendData::SetHasLevel(bool has)
{
    if (has != mHasLevel)
    {
        mHasLevel = has;
        emit hasLevelChanged(has);
    }
}

void cRoutingSendData::SetHasPrePost(bool has)
{
    if (has != mHasPrePost)
    {
        mHasPrePost = has;
        emit hasPrePostChanged(has);
    }
}

void cRoutingSendData::SetHasPan(bool has)
{
    if (has != mHasPan)
    {
        mHasPan = has;
        emit hasPanChanged(has);
    }
}
