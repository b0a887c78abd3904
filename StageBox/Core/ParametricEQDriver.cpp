#include "StageBox/Core/ParametricEQDriver.h"

#include "StageBox/Core/ParametricEQUnit.h"

cParametricEQDriver::cParametricEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager& storage,
                                         double divisor, double samplePeriod, double sampleRate,
                                         unsigned coefficientScale, unsigned coefficientBase,
                                         cFPGAAudioProc* processor, bool forceDefaults, bool hardwareBypassFlag,
                                         const char* attributeSetName, const sInputFlagAddressList* flagAddresses,
                                         UWORD flagWordIndex, bool recomputeOlderStatus, bool enabled)
    : mProcessor(processor), mCoefficientBase(coefficientBase), mFlagAddresses(flagAddresses),
      mFlagWordIndex(flagWordIndex)
{
    const sParametricEQConstruction construction{bands,
                                                 divisor,
                                                 samplePeriod,
                                                 sampleRate,
                                                 coefficientScale,
                                                 forceDefaults,
                                                 hardwareBypassFlag,
                                                 attributeSetName != nullptr ? attributeSetName : "",
                                                 recomputeOlderStatus,
                                                 enabled};
    mAudioObject = new cParametricEQUnit(name, this, storage, construction);
}

cParametricEQDriver::~cParametricEQDriver()
{
    DestroyAudioObject();
}

void cParametricEQDriver::Reset()
{
    GetParametricEQUnit()->LoadDefaults();
}

void cParametricEQDriver::SetRecallFilter(bool filtered)
{
    GetParametricEQUnit()->mRecallFilter = filtered;
}

cParametricEQUnit* cParametricEQDriver::GetParametricEQUnit() const
{
    return static_cast<cParametricEQUnit*>(mAudioObject);
}
