/*
 * Builds the names by which blocks reach engine and surface objects, as a prefix followed by a
 * formatted tail. The surface prefix is dropped when the discovery object allows local objects or
 * there is none.
 */
#include "TouchScreen/Forms/East/EastBlockNames.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
const cSurfaceDiscoveryObjectBase* SurfaceDiscoveryObject()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    return surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
}
} // namespace

std::string nEastBlockNames::SurfacePrefix()
{
    return nDiscoveryPrefixes::Surface();
}

std::string nEastBlockNames::LocalSurfacePrefix()
{
    return LocalObjectsEnabled() ? std::string() : SurfacePrefix();
}

std::string nEastBlockNames::StageBoxPrefix()
{
    return nDiscoveryPrefixes::StageBox();
}

bool nEastBlockNames::LocalObjectsEnabled()
{
    const cSurfaceDiscoveryObjectBase* const surface = SurfaceDiscoveryObject();
    return surface == nullptr || surface->GetEnableLocalObjects() != DISABLE_LOCAL_OBJECTS;
}

// The format must take exactly one int: prefix "P:" with "Knob%d" and 3 gives "P:Knob3".
std::string nEastBlockNames::Format(const std::string& prefix, const char* format, int number)
{
    char tail[kNameLength];
    std::snprintf(tail, sizeof(tail), format, number);
    char text[kNameLength];
    const int length = std::snprintf(text, sizeof(text), "%s%s", prefix.c_str(), tail);
    // snprintf returns the length the joined text needs without its terminator, so 127 characters
    // still fit and 128 are refused.
    if (length < 0 || length >= int(sizeof(text)))
    {
        DEBUG_ERR_TRACE("Object name for prefix \"%s\" too long", prefix.c_str());
        return std::string();
    }
    return std::string(text);
}
