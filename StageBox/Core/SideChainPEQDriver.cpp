/*
 * Ties a filter's model object to the processor. The constructor hands the model a pointer to the
 * driver, whose UpdateCoefficients writes a band's words to the processor. Reset and the recall
 * flag go straight to the model.
 */
#include "StageBox/Core/SideChainPEQDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/SideChainPEQNetObject.h"

cSideChainPEQDriver::cSideChainPEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager& storage,
                                         double divisor, double samplePeriod, double sampleRate,
                                         unsigned coefficientScale, unsigned address, cFPGAAudioProc* processor,
                                         bool forceDefaults)
    : mProcessor(processor), mAddress(address)
{
    const sSideChainPEQConstruction construction{bands,      divisor,          samplePeriod,
                                                 sampleRate, coefficientScale, forceDefaults};
    mAudioObject = new cSideChainPEQNetObject(name, this, storage, construction);
}

cSideChainPEQDriver::~cSideChainPEQDriver()
{
    DestroyAudioObject();
}

void cSideChainPEQDriver::Reset()
{
    GetSideChainPEQ()->LoadDefaults();
}

void cSideChainPEQDriver::UpdateCoefficients(UBYTE band, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4)
{
    if (mProcessor != nullptr)
    {
        // The words go out in the order c2, c1, c0, c4, c3. Example: base 100, band 2 writes at
        // 110.
        mProcessor->WriteOneBiquad(UWORD(mAddress + 5 * band), c2, c1, c0, c4, c3);
    }
}

void cSideChainPEQDriver::SetRecallFilter(bool filtered)
{
    GetSideChainPEQ()->mRecallFilter = filtered;
}

cSideChainPEQNetObject* cSideChainPEQDriver::GetSideChainPEQ() const
{
    // The cast holds because the constructor stores exactly this type in mAudioObject.
    return static_cast<cSideChainPEQNetObject*>(mAudioObject);
}
