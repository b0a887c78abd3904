#pragma once

// The object names an east soft-rotary block links to, and the application
// settings it reads: the prefixes of the engine and the surface, whether the
// unit's objects run in this process, and the names the blocks format. Any
// thread; each call reads the discovery objects afresh.
#include "JVNet/Core/Types.h"

#include <string>

namespace nEastBlockNames
{
constexpr int kNameLength = 128;

// The surface discovery object's prefix.
std::string SurfacePrefix();
// Empty when the surface's objects are local, else the surface prefix.
std::string LocalSurfacePrefix();
std::string StageBoxPrefix();
// The application runs the unit's objects in this process (no surface discovery: the offline editor).
bool LocalObjectsEnabled();

// "%s<format>" with the prefix and one number; empty when the result would not fit, traced (a cut
// name would reach some other object).
std::string Format(const std::string& prefix, const char* format, int number);
} // namespace nEastBlockNames
