#pragma once

// How the dynamic-EQ graph tells its panel of a dragged band frequency: called on the GUI thread at
// every step of a drag, with the band (0 to 3) and its frequency code already held to the band's
// range. The panel implements it and outlives its graph.
#include "JVNet/Core/Types.h"

class iDynEQFreqDriver
{
public:
    virtual ~iDynEQFreqDriver() = default;
    virtual void FrequencyDraged(int band, UWORD freq) = 0;
};
