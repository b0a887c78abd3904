/*
 * Gives the host prefix of the stage box or the surface as a string the caller owns, and an empty
 * one while the discovery or its object is missing, so a caller can build names without null
 * checks.
 */
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"

#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/DiscoveryObjectBase.h"

std::string nDiscoveryPrefixes::StageBox()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return engine != nullptr ? std::string(engine->GetHostPrefix()) : std::string();
}

std::string nDiscoveryPrefixes::Surface()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    cDiscoveryObjectBase* const surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? std::string(surface->GetHostPrefix()) : std::string();
}
