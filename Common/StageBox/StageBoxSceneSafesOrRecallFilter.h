#pragma once

// One set of engine scene safes or recall filters. The full set has a record
// for every family of engine parameters and its message and file forms; what
// exists so far is the part the mixers read: one record per input channel and
// one per mix bus.
// A plain value with no lock: its owner (the scene side of the engine) changes
// it on the syscall thread, and the engine objects read the record of their
// own channel by reference there, never changing it.
#include "Common/StageBox/InputSceneSafeRecallFilter.h"
#include "Common/StageBox/MixSceneSafeRecallFilter.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

class cStageBoxSceneSafesOrRecallFilter
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;

    // Every flag clear; the configuration has no buses.
    cStageBoxSceneSafesOrRecallFilter() = default;

    // Clears every flag; the configuration is kept.
    void Reset();

    // The record of input 0..95; a number beyond gives the record of input 0
    // and a trace.
    const sInputSceneSafeRecallFilter& GetInputSceneSafeRecallFilter(UBYTE input) const;
    sInputSceneSafeRecallFilter& GetInputSceneSafeRecallFilter(UBYTE input);
    // The record of mix 0..55; a number beyond gives the record of mix 0 and a trace.
    const sMixSceneSafeRecallFilter& GetMixSceneSafeRecallFilter(UBYTE mix) const;
    sMixSceneSafeRecallFilter& GetMixSceneSafeRecallFilter(UBYTE mix);

    // The configuration whose mix numbers the per-bus flags name.
    sMixerConfigurationSettings mMixerConfiguration;

private:
    sInputSceneSafeRecallFilter mInputSceneSafeRecallFilters[kNumberOfInputs];
    sMixSceneSafeRecallFilter mMixSceneSafeRecallFilters[kNumberOfMixes];
};
