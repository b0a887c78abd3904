#pragma once

// What the dynamic-EQ graph of a dynamics unit calls back while the user drags a band: the form
// that owns the graph implements it and outlives it. GUI thread; values are raw parameter words
// already held to the band's range.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

class iDynamicsDynEQGraphDriver
{
public:
    virtual ~iDynamicsDynEQGraphDriver() = default;
    virtual void DynEQFrequencyDragged(eZezovuDynEQBandSubType band, UWORD value) = 0;
    virtual void DynEQFrequencyDragpointActive(eZezovuDynEQBandSubType band) = 0;
    virtual void DynEQCutBoostDragged(eZezovuDynEQBandSubType band, UWORD value) = 0;
    virtual void DynEQCutBoostDragpointActive(eZezovuDynEQBandSubType band) = 0;
    // The ratio the band would need to reach the cut or boost step asked for.
    virtual double DynEQGetRatioForCutBoost(SBYTE cutBoost) = 0;
};
