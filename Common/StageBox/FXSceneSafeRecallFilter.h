#pragma once

// The scene-safe and recall-filter flags of one FX unit: a set flag keeps a
// scene recall away from the unit's effect parameters or from the return EQ
// of its FX channel. Plain values without a lock, like the other records.
#include "JVNet/Core/Types.h"

struct sFXSceneSafeRecallFilter
{
    static constexpr int kNumberOfFlags = 2;
    static constexpr UBYTE UNIT = 0;   // the FX unit's effect parameters
    static constexpr UBYTE FX_PEQ = 1; // the parametric EQ of the unit's FX channel

    sFXSceneSafeRecallFilter() { Reset(); }

    void Reset()
    {
        for (bool& flag : mFlags)
        {
            flag = false;
        }
    }
    void Or(const sFXSceneSafeRecallFilter& other)
    {
        for (int flag = 0; flag < kNumberOfFlags; ++flag)
        {
            mFlags[flag] = mFlags[flag] || other.mFlags[flag];
        }
    }
    bool AreAnyFiltersSet() const { return mFlags[UNIT] || mFlags[FX_PEQ]; }
    bool AreAllFiltersSet() const { return mFlags[UNIT] && mFlags[FX_PEQ]; }
    bool operator==(const sFXSceneSafeRecallFilter& other) const
    {
        return mFlags[UNIT] == other.mFlags[UNIT] && mFlags[FX_PEQ] == other.mFlags[FX_PEQ];
    }

    bool mFlags[kNumberOfFlags];
};
static_assert(sizeof(sFXSceneSafeRecallFilter) == 2, "one byte per flag");
