#include "StageBox/Core/ParametricEQDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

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
    cProcessingCallRecorder::Record(GetParametricEQUnit()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetParametricEQUnit()->LoadDefaults();
}

void cParametricEQDriver::SetRecallFilter(bool filtered)
{
    GetParametricEQUnit()->mRecallFilter = filtered;
}

void cParametricEQDriver::SetLPFBypassState(bool bypassed)
{
    if (mProcessor != nullptr && mFlagAddresses != nullptr)
    {
        mProcessor->SetFlagMemory(UBYTE(mFlagWordIndex), mFlagAddresses->mAddress[1], bypassed);
    }
}

void cParametricEQDriver::UpdateCoefficients(UBYTE band, const SLONG (&words)[5])
{
    if (mProcessor != nullptr)
    {
        mProcessor->WriteOneBiquad(UWORD(mCoefficientBase + 5 * band), ULONG(words[2]), ULONG(words[1]),
                                   ULONG(words[0]), ULONG(words[4]), ULONG(words[3]));
    }
}

cParametricEQUnit* cParametricEQDriver::GetParametricEQUnit() const
{
    return static_cast<cParametricEQUnit*>(mAudioObject);
}
