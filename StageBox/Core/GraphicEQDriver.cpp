#include "StageBox/Core/GraphicEQDriver.h"

#include "StageBox/Core/GraphicEQUnit.h"

cGraphicEQDriver::cGraphicEQDriver(const char* name, cFPGAMixProc* processor, unsigned coefficientBase,
                                   unsigned dryBypassAddress, unsigned wetBypassAddress,
                                   cNonVolatileStorageManager& storage, bool forceDefaults)
    : mProcessor(processor)
    , mCoefficientBase(coefficientBase)
    , mDryBypassAddress(dryBypassAddress)
    , mWetBypassAddress(wetBypassAddress)
{
    mAudioObject = new cGraphicEQUnit(name, this, storage, forceDefaults);
}

cGraphicEQDriver::~cGraphicEQDriver()
{
    DestroyAudioObject();
}

cGraphicEQUnit* cGraphicEQDriver::GetGraphicEQUnit() const
{
    return static_cast<cGraphicEQUnit*>(mAudioObject);
}
