#pragma once

// What the surface tells the system builder of the names it makes: its
// strip-numbered keys and lights (24, the switch board's channels, on either
// size) and its motor faders (one per strip: 24 on the full-size surface, 12
// on the half-size one) are fixed by its hardware for the whole run, so a link
// to one numbered beyond them is given up at its first miss instead of retried
// for the builder's whole bound. Every other name is taken to be made in time.
// The check runs under the builder lock and takes no lock; the surface sets it
// while it lives (under its own owner key).
#include "JVNet/Core/Types.h"

namespace nSurfaceMadeNames
{
// False only for a name of this unit that spells one of the families above with a number outside
// them, for a surface of that many strips.
bool MayBeMade(const char* path, UBYTE numberOfStrips);

void Install(const void* owner, UBYTE numberOfStrips);
void Withdraw(const void* owner);
} // namespace nSurfaceMadeNames
