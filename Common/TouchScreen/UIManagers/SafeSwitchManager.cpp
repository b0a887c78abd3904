/*
 * Links one boolean driver to the safe switch's parameter and turns its value changes into overlay
 * visibility and, on release, an apply of the global safes overlay.
 */
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <string>

namespace
{
// The safe switch is the surface's switch type 4.
constexpr UBYTE kSafeSwitchType = 4;
} // namespace

cSafeSwitchManager::cSafeSwitchManager(QObject* parent)
    : QObject(parent), mDriver(new cQtBooleanSwitchDriver(this, kDriverName, kReadInterval, true))
{
    // Connected before Link, so that a change the link brings in already finds both receivers.
    connect(mDriver, &cQtBooleanSwitchDriver::valueChanged, this, &cSafeSwitchManager::overlaysVisibleChanged);
    connect(mDriver, &cQtBooleanSwitchDriver::valueChanged, this, &cSafeSwitchManager::overlaysVisibleChangedSlot);
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    const bool own = surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    // The prefix comes from the network: only ever text in the name, never a format.
    const std::string path =
        (own ? std::string() : std::string(surface->GetHostPrefix())) + cSurfaceSwitchManager::kName;
    // Switch types count from 1, so type 4 is the fourth parameter, FIRST_SWITCH_PARAMETER + 3.
    mDriver->Link(path.c_str(), UWORD(cSurfaceSwitchManager::FIRST_SWITCH_PARAMETER + kSafeSwitchType - 1), 0, 1, true);
}

bool cSafeSwitchManager::overlaysVisible() const
{
    return mDriver->GetValue();
}

void cSafeSwitchManager::DestroyDrivers()
{
    mDriver->DestroyDriver();
}

// The signal connected first has already told its listeners. Only a change to false applies the
// overlay, and nothing happens when the holder or the overlay manager is missing.
void cSafeSwitchManager::overlaysVisibleChangedSlot(bool OverlaysVisible)
{
    if (OverlaysVisible)
    {
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cSafesOverlayManager* const overlay = holder != nullptr ? holder->GetSafesOverlayManager() : nullptr)
    {
        overlay->apply();
    }
}
