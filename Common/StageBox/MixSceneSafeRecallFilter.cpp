#include "Common/StageBox/MixSceneSafeRecallFilter.h"

#include <cstring>

void sMixSceneSafeRecallFilter::Reset()
{
    std::memset(mFlags, 0, sizeof(mFlags));
}

bool sMixSceneSafeRecallFilter::AreAnyFiltersSet() const
{
    for (bool flag : mFlags)
    {
        if (flag)
        {
            return true;
        }
    }
    return false;
}
