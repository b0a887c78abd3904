#pragma once

// The object-name prefixes of the engine and the surface the touch screen follows: their
// discovery objects' host prefixes, empty while none is connected (and offline, where the
// objects live in this process). Any thread.
#include <string>

namespace nDiscoveryPrefixes
{
std::string StageBox();
std::string Surface();
} // namespace nDiscoveryPrefixes
