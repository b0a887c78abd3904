#pragma once

// What the multiband graph of a dynamics unit calls back while the user drags a crossover: the form
// that owns the graph implements it and outlives it. GUI thread; the value is the crossover's raw
// frequency word, already kept apart from its neighbours.
#include "JVNet/Core/Types.h"

// The three crossovers of the multiband compressor, low to high.
enum eDynMBCFreqParam : UBYTE
{
    DYN_MBC_FREQ_1 = 0,
    DYN_MBC_FREQ_2 = 1,
    DYN_MBC_FREQ_3 = 2,
    DYN_MBC_FREQ_COUNT = 3,
};

class iDynamicsMultiBCompFreqDriver
{
public:
    virtual ~iDynamicsMultiBCompFreqDriver() = default;
    virtual void MultiBCompFrequencyDragged(eDynMBCFreqParam crossover, UWORD value) = 0;
    virtual void MultiBCompFrequencyDragpointActive(eDynMBCFreqParam crossover) = 0;
};
