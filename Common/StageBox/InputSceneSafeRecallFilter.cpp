#include "Common/StageBox/InputSceneSafeRecallFilter.h"

#include <cstring>

void sInputSceneSafeRecallFilterBase::Reset()
{
    std::memset(mFlags, 0, sizeof(mFlags));
}

bool sInputSceneSafeRecallFilterBase::AreAnyFiltersSet() const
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

void sInputSceneSafeRecallFilter::Reset()
{
    sInputSceneSafeRecallFilterBase::Reset();
    std::memset(mProcessingFlags, 0, sizeof(mProcessingFlags));
}
