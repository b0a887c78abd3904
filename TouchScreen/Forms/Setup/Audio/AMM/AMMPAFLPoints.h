#pragma once

// The AMM inputs' PAFL tap points and the four entries of the PAFL-point list
// ("Post Preamp", "Post Ins A Ret", "Post PEQ (Pre AMM)", "Post Delay (Post
// AMM)"). Only the points 0, 3, 4 and 7 have an entry; the others (1, 2, 5
// and 6) are shown as "Post Preamp" with a trace, and nothing is sent back:
// showing a point never changes it. Pure functions, any thread.
#include "JVNet/Core/Types.h"

namespace nAMMPAFLPoints
{
constexpr int kNumberOfEntries = 4;
constexpr int kUnchanged = -1;

// The list entry that shows a tap point: 0 to 3, or kUnchanged (with a trace) for a point above 7.
int ListIndexForTapPoint(UBYTE point);
// The tap point an entry chooses; an index out of the list gives 0 ("Post Preamp") and a trace.
UBYTE TapPointForListIndex(int index);
} // namespace nAMMPAFLPoints
