#include "StageBox/Core/HighPassFilterDriver.h"

#include "StageBox/Core/HighPassFilter.h"

cHighPassFilterDriver::cHighPassFilterDriver(const char* name, cNonVolatileStorageManager& storage,
                                             cFPGAInputProc* processor, UWORD coefficientBase,
                                             const sInputFlagAddressList* flagAddresses, UBYTE flagWordIndex)
    : mProcessor(processor)
    , mCoefficientBase(coefficientBase)
    , mFlagAddresses(flagAddresses)
    , mFlagWordIndex(flagWordIndex)
{
    mAudioObject = new cHighPassFilter(name, this, storage);
}

cHighPassFilterDriver::~cHighPassFilterDriver()
{
    DestroyAudioObject();
}

void cHighPassFilterDriver::Reset()
{
    GetHighPassFilter()->LoadDefaults();
}

void cHighPassFilterDriver::SetRecallFilter(bool filtered)
{
    GetHighPassFilter()->mRecallFilter = filtered;
}

cHighPassFilter* cHighPassFilterDriver::GetHighPassFilter() const
{
    return static_cast<cHighPassFilter*>(mAudioObject);
}
