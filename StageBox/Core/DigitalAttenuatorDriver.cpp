#include "StageBox/Core/DigitalAttenuatorDriver.h"

#include "StageBox/Core/DigitalAttenuator.h"

cDigitalAttenuatorDriver::cDigitalAttenuatorDriver(const char* name, unsigned identifier,
                                                   cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                                                   unsigned coefficientAddress, bool forceDefaults, bool s1d23Format)
    : mProcessor(processor)
    , mCoefficientAddress(coefficientAddress)
    , mS1d23Format(s1d23Format)
    , mForceDefaults(forceDefaults)
{
    mAudioObject = new cDigitalAttenuator(name, this, storage, forceDefaults);
}

cDigitalAttenuatorDriver::~cDigitalAttenuatorDriver()
{
    DestroyAudioObject();
}

void cDigitalAttenuatorDriver::Reset()
{
    GetDigitalAttenuator()->LoadDefaults();
}

void cDigitalAttenuatorDriver::SetRecallFilter(bool filtered)
{
    GetDigitalAttenuator()->mRecallFilter = filtered;
}

void cDigitalAttenuatorDriver::Mute(SWORD gain)
{
    GetDigitalAttenuator()->Mute(gain);
}

void cDigitalAttenuatorDriver::TemporarilySetToZerodB()
{
    GetDigitalAttenuator()->TemporarilySetToZerodB();
}

void cDigitalAttenuatorDriver::UnMute()
{
    GetDigitalAttenuator()->UnMute();
}

cDigitalAttenuator* cDigitalAttenuatorDriver::GetDigitalAttenuator() const
{
    return static_cast<cDigitalAttenuator*>(mAudioObject);
}
