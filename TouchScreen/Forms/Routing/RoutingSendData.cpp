#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

namespace
{
constexpr UBYTE kReadDivider = 50;

nMixerConfig::eMainMixMode CurrentMainMixMode()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetMixerConfiguration().mMainMixMode : nMixerConfig::eMainMixMode(0);
}
} // namespace

cRoutingSendData::cRoutingSendData(const char* name, cChannel* mix, eRoutingType routingType, QObject* parent)
    : QObject(parent), mMix(mix), mRoutingType(routingType)
{
    // Level type: 0 is off, as the send word is.
    mLevelDriver = new cQtSignalSlotContinuousControllerDriver(name, 0, kMaximumLevel, true, kReadDivider, this);
}

cRoutingSendData::~cRoutingSendData() = default;

void cRoutingSendData::SetRoutingTypeFromChannel(cChannel* source, bool update)
{
    Q_UNUSED(source);
    Q_UNUSED(update);
    mRoutingType = ROUTING_NONE;
}

void cRoutingSendData::Link(cChannel* source, UBYTE remove)
{
    if (source == nullptr || mMix == nullptr || mLevelDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Send link without a source, a mix or a driver");
        SetHasLevel(false);
        return;
    }
    const sRoutingParams route = cRoutingManager::GetRoutingInfo(source, mMix, CurrentMainMixMode());
    const char* const mixer = source->GetMixerName();
    if (route.mLevelParam == 0 || mixer == nullptr || mixer[0] == '\0')
    {
        DEBUG_ERR_TRACE("No send level from strip type %d to strip type %d", int(source->GetChannelStripType()),
                        int(mMix->GetChannelStripType()));
        SetHasLevel(false);
        return;
    }
    mLevelDriver->Link(mixer, route.mLevelParam, remove, true);
    SetHasLevel(true);
}

void cRoutingSendData::DestroyDrivers()
{
    if (mLevelDriver != nullptr)
    {
        mLevelDriver->DestroyDriver();
    }
}

void cRoutingSendData::SetHasLevel(bool hasLevel)
{
    if (hasLevel != mHasLevel)
    {
        mHasLevel = hasLevel;
        emit hasLevelChanged();
    }
}
