#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include "JVNet/Core/Trace.h"

void cStageBoxSceneSafesOrRecallFilter::Reset()
{
    for (sInputSceneSafeRecallFilter& record : mInputSceneSafeRecallFilters)
    {
        record.Reset();
    }
    for (sMixSceneSafeRecallFilter& record : mMixSceneSafeRecallFilters)
    {
        record.Reset();
    }
}

const sInputSceneSafeRecallFilter& cStageBoxSceneSafesOrRecallFilter::GetInputSceneSafeRecallFilter(UBYTE input) const
{
    if (input >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Input %d out of range", int(input));
        return mInputSceneSafeRecallFilters[0];
    }
    return mInputSceneSafeRecallFilters[input];
}

sInputSceneSafeRecallFilter& cStageBoxSceneSafesOrRecallFilter::GetInputSceneSafeRecallFilter(UBYTE input)
{
    if (input >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Input %d out of range", int(input));
        return mInputSceneSafeRecallFilters[0];
    }
    return mInputSceneSafeRecallFilters[input];
}

const sMixSceneSafeRecallFilter& cStageBoxSceneSafesOrRecallFilter::GetMixSceneSafeRecallFilter(UBYTE mix) const
{
    if (mix >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix %d out of range", int(mix));
        return mMixSceneSafeRecallFilters[0];
    }
    return mMixSceneSafeRecallFilters[mix];
}

sMixSceneSafeRecallFilter& cStageBoxSceneSafesOrRecallFilter::GetMixSceneSafeRecallFilter(UBYTE mix)
{
    if (mix >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix %d out of range", int(mix));
        return mMixSceneSafeRecallFilters[0];
    }
    return mMixSceneSafeRecallFilters[mix];
}
