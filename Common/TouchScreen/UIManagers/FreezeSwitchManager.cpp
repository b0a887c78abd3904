/*
 * Picks the freeze parameter's path once, when made, and links the driver to it; reads come
 * straight from the driver, whose change signal is passed on as this object's own.
 */
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"

#include "Common/SurfaceDiscovery.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <string>

cFreezeSwitchManager::cFreezeSwitchManager(QObject* parent)
    : QObject(parent), mDriver(new cQtBooleanSwitchDriver(this, kDriverName, 50, true))
{
    connect(mDriver, &cQtBooleanSwitchDriver::valueChanged, this, &cFreezeSwitchManager::overlaysVisibleChanged);
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    // Without a surface object the name is used bare. The null test comes first, so a null surface
    // is not dereferenced here or for the prefix below.
    const bool own = surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    const std::string path = (own ? std::string() : std::string(surface->GetHostPrefix())) +
                             cSurfaceSwitchManager::kName;
    mDriver->Link(path.c_str(), cSurfaceSwitchManager::FREEZE_SWITCH_PARAMETER, 0, 1, true);
}

bool cFreezeSwitchManager::overlaysVisible() const
{
    return mDriver->GetValue();
}

void cFreezeSwitchManager::DestroyDrivers()
{
    mDriver->DestroyDriver();
}
