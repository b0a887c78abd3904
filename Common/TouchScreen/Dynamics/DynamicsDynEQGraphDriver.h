#pragma once

// What the dynamics unit's dynamic-EQ graph calls while the user drags a band: the control form
// that owns the graph implements it and outlives it, so the graph never deletes it (hence no
// public destructor). GUI thread.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

class iDynamicsDynEQGraphDriver
{
public:
    // A frequency drag moved the band to this code; the engine's value comes back through SetFreq.
    virtual void DynEQFrequencyDragged(eZezovuDynEQBandSubType band, unsigned short code) = 0;
    virtual void DynEQFrequencyDragpointActive(eZezovuDynEQBandSubType band) = 0;
    // A gain drag chose this cut/boost index (0 to 108); the engine answers through SetRatioG.
    virtual void DynEQCutBoostDragged(eZezovuDynEQBandSubType band, unsigned short index) = 0;
    virtual void DynEQCutBoostDragpointActive(eZezovuDynEQBandSubType band) = 0;
    // The ratio slope of a cut/boost index: rising with the index, 0 at 54, and held at the values
    // of 0 and 108 beyond them.
    virtual double DynEQGetRatioForCutBoost(signed char index) = 0;

protected:
    ~iDynamicsDynEQGraphDriver() = default;
};
