#pragma once

// What the multiband graph of a dynamics unit calls back while the user drags a band's gain point:
// the form that owns the graph implements it and outlives it. GUI thread; the value is the raw gain
// word.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

class iDynamicsMultiBCompGainDriver
{
public:
    virtual ~iDynamicsMultiBCompGainDriver() = default;
    virtual void MultiBandCompGainDragged(eZezovuMBCBandSubType band, UWORD value) = 0;
    virtual void MultiBandCompGainDragpointActive(eZezovuMBCBandSubType band) = 0;
};
