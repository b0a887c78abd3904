#pragma once

// Model object of a parametric filter of n bands (an input's four-band EQ,
// "Parametric EQ, Input Channel %02d", and its one-band low-pass filter,
// "Lowpass Filter Input Channel %02d"): for now its name, parameters, the
// constants it is built with and its recall-filter flag; the bands and their
// coefficients are still to come. An audio object, so its informing can be
// switched off. Syscall thread only; owned by its cParametricEQDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

#include <string>

class cNonVolatileStorageManager;
class cParametricEQDriver;

// What a parametric filter is built with, besides its name and its driver's processor fields.
struct sParametricEQConstruction
{
    UBYTE mBands;
    double mDivisor;
    double mSamplePeriod;
    double mSampleRate;
    unsigned mCoefficientScale;
    bool mForceDefaults;
    bool mHardwareBypassFlag; // the global bypass is a processor flag bit, not a flat response
    std::string mAttributeSetName; // empty: none
    bool mRecomputeOlderStatus;
    bool mEnabled;
};

class cParametricEQUnit : public cProcessingBlockStandIn<cAudioObject, cParametricEQDriver>
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(3 + 8 * bands); }

    cParametricEQUnit(const char* name, cParametricEQDriver* driver, cNonVolatileStorageManager& storage,
                      const sParametricEQConstruction& construction)
        : cProcessingBlockStandIn(name, NumberOfParameters(construction.mBands), driver)
        , mConstruction(construction)
    {
    }

    const sParametricEQConstruction& GetConstruction() const { return mConstruction; }

private:
    sParametricEQConstruction mConstruction;
};
