/*
 * Keeps the global input and mix metering source points in two integer drivers linked to the stage
 * box's global sources. The drivers hold the only copy: getters read it, setters write to it, and
 * each driver's ValueChanged is passed on as a typed signal.
 */
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Core/GUIMeteringUtility.h"

#include <string>

cMeteringSourcesManager::cMeteringSourcesManager(QObject* parent)
    : QObject(parent),
      mInputDriver(new cQtIntegerSwitchDriver(this, kInputDriverName, kReadDivider, true)),
      mMixDriver(new cQtIntegerSwitchDriver(this, kMixDriverName, kReadDivider, true))
{
    // The defaults are what the getters return until another value arrives. They are set before
    // the signals are connected, so they are not announced as changes.
    mInputDriver->setValue(kDefaultInputPoint);
    mMixDriver->setValue(kDefaultMixPoint);
    const std::string sources = nDiscoveryPrefixes::StageBox() + kGlobalSourcesName;
    mInputDriver->Link(sources.c_str(), kInputParameter, 0, 1, true);
    mMixDriver->Link(sources.c_str(), kMixParameter, 0, 1, true);
    // The driver deals in plain integers; the cast back to eMeterType happens here and in the
    // getters.
    connect(mInputDriver, &cQtIntegerSwitchDriver::ValueChanged, this,
            [this](int value) { emit inputMeterSourcePointChanged(eMeterType(value)); });
    connect(mMixDriver, &cQtIntegerSwitchDriver::ValueChanged, this,
            [this](int value) { emit mixMeterSourcePointChanged(eMeterType(value)); });
}

cMeteringSourcesManager::~cMeteringSourcesManager()
{
    DestroyDrivers();
}

eMeterType cMeteringSourcesManager::GetInputMeterSourcePoint() const
{
    return eMeterType(mInputDriver->GetIntegerValue());
}

eMeterType cMeteringSourcesManager::GetMixMeterSourcePoint() const
{
    return eMeterType(mMixDriver->GetIntegerValue());
}

QString cMeteringSourcesManager::GetInputMeterSourcePointDescription() const
{
    return cGUIMeteringUtility::GetMeterSourceDescription(GetInputMeterSourcePoint());
}

QString cMeteringSourcesManager::GetMixMeterSourcePointDescription() const
{
    return cGUIMeteringUtility::GetMeterSourceDescription(GetMixMeterSourcePoint());
}

void cMeteringSourcesManager::setInputMeterSourcePoint(eMeterType point)
{
    // No signal is emitted here: listeners hear of the change through the driver's ValueChanged.
    mInputDriver->setValue(int(point));
}

void cMeteringSourcesManager::setMixMeterSourcePoint(eMeterType point)
{
    mMixDriver->setValue(int(point));
}

void cMeteringSourcesManager::DestroyDrivers()
{
    mInputDriver->DestroyDriver();
    mMixDriver->DestroyDriver();
}
