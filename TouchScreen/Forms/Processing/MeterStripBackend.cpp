#include "TouchScreen/Forms/Processing/MeterStripBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Core/MeterHubDriver.h"

#include <cstdio>

namespace
{
// The meter drivers' construction: bottom, top, attack step, decay step, start at zero, ballistics.
struct sMeterConstruction
{
    GAIN mBottom;
    GAIN mTop;
    GAIN mAttackStep;
    GAIN mDecayStep;
    bool mStartAtZero;
    eBallisticsSetting mBallistics;
};
constexpr sMeterConstruction kLevelMeter{-12288, 0, 32767, -768, false, BALLISTICS_NONE};
constexpr sMeterConstruction kGainReductionMeter{-6400, 0, 32767, -32767, true, BALLISTICS_DEFAULT};

cQtSignalSlotMeterDriver* MakeMeter(QObject* parent, const std::string& key, const char* suffix,
                                    const sMeterConstruction& c)
{
    const std::string name = key + suffix;
    return new cQtSignalSlotMeterDriver(parent, name.c_str(), c.mBottom, c.mTop, c.mAttackStep, c.mDecayStep,
                                        c.mStartAtZero, c.mBallistics);
}

bool HasDynamicsDrivers(const cChannel& channel)
{
    return channel.GetChannelType() == cChannel::INPUT_CHANNEL || channel.GetChannelType() == cChannel::MIX_CHANNEL;
}
} // namespace

cMeterStripBackend::cMeterStripBackend(QObject* parent, cChannel* channel) : QObject(parent), mChannel(channel)
{
    if (mChannel == nullptr)
    {
        return;
    }
    const std::string key = ChannelKeyText(*mChannel);
    mLeftMeter = MakeMeter(this, key, "_left_meter", kLevelMeter);
    mRightMeter = MakeMeter(this, key, "_stereo_meter", kLevelMeter);
    if (HasDynamicsDrivers(*mChannel))
    {
        mCompGRMeter = MakeMeter(this, key, "_meterCompGR_meter", kGainReductionMeter);
        mCompIn = MakeSwitch(key, "_compIn_meter");
    }
    if (mChannel->GetChannelType() == cChannel::INPUT_CHANNEL)
    {
        mGateGRMeter = MakeMeter(this, key, "_meterGateGR_meter", kGainReductionMeter);
        mGateIn = MakeSwitch(key, "_gateIn_meter");
    }
}

cMeterStripBackend::~cMeterStripBackend()
{
    DestroyDrivers();
}

std::string cMeterStripBackend::ChannelKeyText(const cChannel& channel)
{
    char key[16];
    std::snprintf(key, sizeof(key), "%d,%d", int(channel.GetChannelType()), int(channel.GetChannelNumber()));
    return key;
}

cQtBooleanSwitchDriver* cMeterStripBackend::MakeSwitch(const std::string& key, const char* suffix)
{
    const std::string name = key + suffix;
    return new cQtBooleanSwitchDriver(this, name.c_str(), kReadDivider, true);
}

bool cMeterStripBackend::IsVisibleChannel() const
{
    return mChannel != nullptr && !mDriversDestroyed && mChannel->IsValid() && mChannel->LeftHandSide();
}

UWORD cMeterStripBackend::LevelParameter(const cChannel& channel, std::optional<eMeterType> meterType)
{
    return meterType.has_value() ? cMeteringUtility::GetParamPoint(*meterType, channel.GetChannelNumber())
                                 : cMeteringUtility::GetParamPoint(channel.GetMainMeterPoint());
}

void cMeterStripBackend::Relink(cQtSignalSlotMeterDriver* driver, UWORD& remembered, UWORD parameter,
                                const char* objectName, bool remove)
{
    if (driver == nullptr)
    {
        return;
    }
    if (remove)
    {
        if (remembered != 0)
        {
            driver->Link(objectName, remembered, true);
            remembered = 0;
        }
        return;
    }
    // Re-pointing takes the old link away first, so that one driver never follows two meters.
    if (remembered != 0 && remembered != parameter)
    {
        driver->Link(objectName, remembered, true);
    }
    remembered = parameter;
    if (parameter != 0)
    {
        driver->Link(objectName, parameter, false);
    }
}

void cMeterStripBackend::LinkMeters(std::optional<eMeterType> meterType, const char* objectName, bool remove)
{
    if (mChannel == nullptr || objectName == nullptr)
    {
        return;
    }
    if (remove)
    {
        // What was linked goes, even when the channel has turned invisible since.
        LinkLeftMeter(true, meterType, objectName);
        LinkRightMeter(true, meterType, objectName);
        Relink(mCompGRMeter, mCompGRParameter, 0, objectName, true);
        Relink(mGateGRMeter, mGateGRParameter, 0, objectName, true);
        return;
    }
    if (!IsVisibleChannel())
    {
        return;
    }
    LinkLeftMeter(false, meterType, objectName);
    LinkRightMeter(false, meterType, objectName);
    // The gain-reduction meters always show the channel's own points, whatever the page's type.
    if (mChannel->HasComp())
    {
        Relink(mCompGRMeter, mCompGRParameter, cMeteringUtility::GetParamPoint(mChannel->GetCompGRMeterPoint()),
               objectName, false);
    }
    if (mChannel->HasGate())
    {
        Relink(mGateGRMeter, mGateGRParameter, cMeteringUtility::GetParamPoint(mChannel->GetGateGRMeterPoint()),
               objectName, false);
    }
}

void cMeterStripBackend::LinkLeftMeter(bool useRemembered, std::optional<eMeterType> meterType,
                                       const char* objectName)
{
    if (mChannel == nullptr || objectName == nullptr)
    {
        return;
    }
    if (useRemembered)
    {
        Relink(mLeftMeter, mLeftParameter, 0, objectName, true);
        return;
    }
    if (IsVisibleChannel())
    {
        Relink(mLeftMeter, mLeftParameter, LevelParameter(*mChannel, meterType), objectName, false);
    }
}

void cMeterStripBackend::LinkRightMeter(bool useRemembered, std::optional<eMeterType> meterType,
                                        const char* objectName)
{
    if (mChannel == nullptr || objectName == nullptr)
    {
        return;
    }
    if (useRemembered)
    {
        Relink(mRightMeter, mRightParameter, 0, objectName, true);
        return;
    }
    const cChannel* const paired = mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    if (IsVisibleChannel() && paired != nullptr)
    {
        Relink(mRightMeter, mRightParameter, LevelParameter(*paired, meterType), objectName, false);
    }
}

void cMeterStripBackend::LinkSwitch(cQtBooleanSwitchDriver* driver, std::string& linkedTo, const char* intermediate,
                                    UWORD parameter)
{
    if (driver == nullptr || intermediate == nullptr || intermediate[0] == '\0')
    {
        return;
    }
    // Two-way: left on an intermediate of the channel's old key, the switch would set that one too.
    if (!linkedTo.empty() && linkedTo != intermediate)
    {
        driver->Link(linkedTo.c_str(), parameter, 255, 0, true);
    }
    linkedTo = intermediate;
    driver->Link(intermediate, parameter, 0, 1, true);
}

void cMeterStripBackend::LinkToIntermediates()
{
    if (!IsVisibleChannel())
    {
        return;
    }
    if (mChannel->HasGate())
    {
        LinkSwitch(mGateIn, mGateInLinkedTo, mChannel->GetGateIntermediateName(), kGateInParameter);
    }
    if (mChannel->HasComp())
    {
        LinkSwitch(mCompIn, mCompInLinkedTo, mChannel->GetCompIntermediateName(), kCompInParameter);
    }
}

void cMeterStripBackend::ReleaseHub(QPointer<cMeterHubDriver>& hub, void (cMeterStripBackend::*changed)())
{
    if (hub.isNull())
    {
        return;
    }
    hub->deleteLater();
    hub.clear();
    emit(this->*changed)();
}

void cMeterStripBackend::DestroyDrivers()
{
    mDriversDestroyed = true;
    for (cQtSignalSlotMeterDriver* meter : {mLeftMeter, mRightMeter, mCompGRMeter, mGateGRMeter})
    {
        if (meter != nullptr)
        {
            meter->DestroyDriver();
        }
    }
    for (cQtBooleanSwitchDriver* inSwitch : {mCompIn, mGateIn})
    {
        if (inSwitch != nullptr)
        {
            inSwitch->DestroyDriver();
        }
    }
    mLeftParameter = mRightParameter = mCompGRParameter = mGateGRParameter = 0;
    mCompInLinkedTo.clear();
    mGateInLinkedTo.clear();
    ReleaseHub(mLeftMeterHub, &cMeterStripBackend::leftMeterHubBackendChanged);
    ReleaseHub(mRightMeterHub, &cMeterStripBackend::rightMeterHubBackendChanged);
    ReleaseHub(mCompGRMeterHub, &cMeterStripBackend::compGRMeterHubBackendChanged);
    ReleaseHub(mGateGRMeterHub, &cMeterStripBackend::gateGRMeterHubBackendChanged);
}
