#include "StageBox/Core/Gate.h"

#include "JVNet/Core/Trace.h"

cGate::cGate(UBYTE index, const char* name, cGateDriver* driver, cNonVolatileStorageManager& storage)
    : cProcessingBlockStandIn(name, kNumberOfParameters, driver), mLeft(index % 2 == 0)
{
}

bool cGate::SetPairedUnit(cGate* partner)
{
    if (partner == nullptr)
    {
        DEBUG_ERR_TRACE("No paired unit given for %s", GetName());
        return false;
    }
    if (mPartner != nullptr)
    {
        DEBUG_ERR_TRACE("Paired Unit already set! %s", mPartner->GetName());
        return false;
    }
    mPartner = partner;
    return true;
}

void cGate::SetStereoMode(bool stereo, bool copyToPartner)
{
    Record(PROCESSING_CALL_STEREO_MODE, UBYTE((stereo ? 1 : 0) | (copyToPartner ? 2 : 0)));
    if (stereo == mStereo)
    {
        return;
    }
    mStereo = stereo;
    mLeader = stereo && mLeft;
    mFollower = stereo && !mLeft;
    if (mLeader && copyToPartner && mPartner != nullptr)
    {
        Record(PROCESSING_CALL_COPY_TO_PARTNER);
    }
}

void cGate::PushAllUnitSettings()
{
    Record(PROCESSING_CALL_PUSH_ALL_UNIT_SETTINGS);
    mInitial = false;
    if (mLeader && mPartner != nullptr)
    {
        mPartner->mInitial = false;
    }
}

void cGate::Reset()
{
    if (mFollower)
    {
        return;
    }
    LoadDefaults();
}
