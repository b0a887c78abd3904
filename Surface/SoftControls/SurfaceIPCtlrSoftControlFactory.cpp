/*
 * Offers each setting to the surface's own key table first and hands it to the common
 * IP-controller factory only when that yields nothing. The role is read at the moment of building.
 */
#include "Surface/SoftControls/SurfaceIPCtlrSoftControlFactory.h"

#include "JVNet/Core/Trace.h"
#include "Surface/SoftControls/SurfaceSoftControlFactory.h"

#include <utility>

cSurfaceIPCtlrSoftControlFactory::cSurfaceIPCtlrSoftControlFactory(std::function<UBYTE()> currentRole)
    : mCurrentRole(std::move(currentRole))
{
}

cSoftControl* cSurfaceIPCtlrSoftControlFactory::IPCtlrFromSoftSetting(const cSoftSetting* setting, UWORD index,
                                                                      bool isLED, cSoftLEDCallback* callback,
                                                                      const char* prefix,
                                                                      cSoftControlAssignmentHelpers* helpers,
                                                                      const char* ownerName)
{
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("SoftSetting cannot be NULL");
        return nullptr;
    }
    // A null here is no failure: the code is not in the table, is kept for user keys, or its
    // setting is of another class. IPCTLR_KEYS is what holds back the surface PAFL number key.
    if (cSoftControl* control = cSurfaceSoftControlFactory::SurfaceKeyFromSoftSetting(
            *setting, index, isLED, callback, prefix, helpers, GetCurrentRoleID(),
            cSurfaceSoftControlFactory::eKeys::IPCTLR_KEYS))
    {
        return control;
    }
    return cIPCtlrSoftControlFactory::IPCtlrFromSoftSetting(setting, index, isLED, callback, prefix, helpers,
                                                            ownerName);
}
