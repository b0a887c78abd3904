#include "TouchScreen/Forms/Setup/Audio/AMM/AMMPAFLPoints.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr UBYTE kTapPoints[nAMMPAFLPoints::kNumberOfEntries] = {0, 3, 4, 7};
} // namespace

int nAMMPAFLPoints::ListIndexForTapPoint(UBYTE point)
{
    for (int index = 0; index < kNumberOfEntries; ++index)
    {
        if (kTapPoints[index] == point)
        {
            return index;
        }
    }
    if (point > 7)
    {
        DEBUG_ERR_TRACE("Unhandled PAFL Source - Source: %d", int(point));
        return kUnchanged;
    }
    // 1, 2, 5 and 6 have no entry: shown as the first one, and left as they are in the manager.
    DEBUG_ERR_TRACE("Invalid PAFL Source Point - Source: %d. Setting to PostPreamp", int(point));
    return 0;
}

UBYTE nAMMPAFLPoints::TapPointForListIndex(int index)
{
    if (index < 0 || index >= kNumberOfEntries)
    {
        DEBUG_ERR_TRACE("Unhandled PAFL Source Point Index - Source: %d", index);
        return kTapPoints[0];
    }
    return kTapPoints[index];
}
