#pragma once

// Model object of a gate's side-chain filter of n bands, "SCF Gate, Input
// Channel %02d": for now its name, parameters, the constants it is built
// with and its recall-filter flag; the filter unit and its coefficients are
// still to come. An audio object, so its informing can be switched off.
// Syscall thread only; owned by its cSideChainPEQDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cNonVolatileStorageManager;
class cSideChainPEQDriver;

// What a side-chain filter is built with, besides its name and its driver's processor fields.
struct sSideChainPEQConstruction
{
    UBYTE mBands;
    double mDivisor;
    double mSamplePeriod;
    double mSampleRate;
    unsigned mCoefficientScale;
    bool mForceDefaults;
};

class cSideChainPEQNetObject : public cProcessingBlockStandIn<cAudioObject, cSideChainPEQDriver>
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(7 * bands + 4); }

    cSideChainPEQNetObject(const char* name, cSideChainPEQDriver* driver, cNonVolatileStorageManager& storage,
                           const sSideChainPEQConstruction& construction)
        : cProcessingBlockStandIn(name, NumberOfParameters(construction.mBands), driver)
        , mConstruction(construction)
    {
    }

    const sSideChainPEQConstruction& GetConstruction() const { return mConstruction; }

private:
    sSideChainPEQConstruction mConstruction;
};
