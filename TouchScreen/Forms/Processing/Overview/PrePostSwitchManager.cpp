/*
 * Picks the switch's object name from surface discovery, links one driver to it and re-emits the
 * driver's changes as overlaysVisibleChanged; overlaysVisible reads the driver itself, so there is
 * no second copy to keep in step.
 */
#include "TouchScreen/Forms/Processing/Overview/PrePostSwitchManager.h"

#include "Common/SurfaceDiscovery.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <string>

cPrePostSwitchManager::cPrePostSwitchManager(QObject* parent)
    : QObject(parent), mDriver(new cQtBooleanSwitchDriver(this, kDriverName, 50, true))
{
    connect(mDriver, &cQtBooleanSwitchDriver::valueChanged, this, &cPrePostSwitchManager::overlaysVisibleChanged);
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    // A missing discovery object counts as local, which also keeps GetHostPrefix from being called
    // on null.
    const bool own = surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    const std::string path = (own ? std::string() : std::string(surface->GetHostPrefix())) + kSwitchName;
    mDriver->Link(path.c_str(), 0x1000, 0, 1, true);
}

bool cPrePostSwitchManager::overlaysVisible() const
{
    return mDriver->GetValue();
}

void cPrePostSwitchManager::DestroyDrivers()
{
    mDriver->DestroyDriver();
}
