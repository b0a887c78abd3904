#include "StageBox/Core/FXSendMixer.h"

#include "StageBox/Core/DCALevelsAndMutes.h"

cFXSendMixer::cFXSendMixer(cDCALevelsAndMutes* dca) : mDCA(dca)
{
    if (mDCA != nullptr)
    {
        mDCA->mFXSendMixer = this;
    }
}

cFXSendMixer::~cFXSendMixer()
{
    if (mDCA != nullptr && mDCA->mFXSendMixer == this)
    {
        mDCA->mFXSendMixer = nullptr;
    }
}

void cFXSendMixer::MutePAFLBuss(bool mute, UBYTE paflBus)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mPAFLBusMuted[paflBus] = mute;
    }
}

void cFXSendMixer::SetDCAGroupGain(UBYTE dca, SWORD level)
{
    if (dca < kNumberOfDCAs)
    {
        mDCALevels[dca] = level;
    }
}

void cFXSendMixer::SetDCAGroupMute(UBYTE dca, bool mute)
{
    if (dca < kNumberOfDCAs)
    {
        mDCAMutes[dca] = mute;
    }
}

void cFXSendMixer::SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on)
{
    if (dca < kNumberOfDCAs && paflBus < kNumberOfPAFLBuses)
    {
        mDCAPAFL[dca][paflBus] = on;
    }
}

void cFXSendMixer::StashAndClearMixPAFLS(UBYTE paflBus)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mStashedPAFL[paflBus] = mSendPAFL[paflBus];
        mSendPAFL[paflBus] = false;
    }
}

void cFXSendMixer::RestoreMixPAFLS(UBYTE paflBus)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mSendPAFL[paflBus] = mStashedPAFL[paflBus];
        mStashedPAFL[paflBus] = false;
    }
}

void cFXSendMixer::CancelPAFLs(UBYTE paflBus, bool)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mSendPAFL[paflBus] = false;
    }
}

void cFXSendMixer::SetAFLMode(bool afl, UBYTE paflBus)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mAFLMode[paflBus] = afl;
    }
}

void cFXSendMixer::SetSendPAFL(UBYTE paflBus, bool on)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mSendPAFL[paflBus] = on;
    }
}
