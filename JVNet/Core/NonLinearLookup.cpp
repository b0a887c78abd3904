/*
 * Binary search over a table of thresholds, plus a check that traces where the table fails to
 * rise.
 */
#include "JVNet/Core/NonLinearLookup.h"

#include "JVNet/Core/Trace.h"

UBYTE cNonLinearLookup::GetIndex(UWORD value) const
{
    if (mTable == nullptr)
    {
        DEBUG_ERR_TRACE("Non-linear lookup has no table");
        return 0;
    }
    if (mTable[mLastIndex] <= value || mLastIndex == 0)
    {
        return mLastIndex;
    }

    // mTable[hi] stays above the value throughout, so the search ends even on
    // a table that does not rise.
    UBYTE lo = 0;
    UBYTE hi = mLastIndex;
    for (;;)
    {
        const UBYTE mid = static_cast<UBYTE>((lo + hi) / 2);
        if (mTable[mid] == value)
        {
            return mid;
        }
        if (mTable[mid] > value)
        {
            hi = mid;
        }
        else
        {
            lo = static_cast<UBYTE>(mid + 1);
        }
        // Only the hi = mid branch can lead here, so mid's threshold is above the value. With
        // thresholds 10, 20, 30 and value 15, mid goes 1, 0, 1 and position 1 is returned.
        if (lo == mid)
        {
            return mid;
        }
    }
}

void cNonLinearLookup::Diagnose() const
{
    if (mTable == nullptr)
    {
        DEBUG_ERR_TRACE("Non-linear lookup has no table");
        return;
    }
    for (int i = 1; i <= mLastIndex; ++i)
    {
        if (mTable[i - 1] >= mTable[i])
        {
            DEBUG_ERR_TRACE("Index: %d >= %d  --  Value: %d >= %d", i - 1, i, static_cast<int>(mTable[i - 1]),
                            static_cast<int>(mTable[i]));
        }
    }
}
