/*
 * Builds the net object of one rack slot, shares that one pointer with the driver bases, starts
 * the slot with wet and dry bypassed, and afterwards only passes the recall filter on.
 */
#include "StageBox/Core/FXManagerDriver.h"

#include "StageBox/Core/FXManagerNetObject.h"

#include <cstdio>

cFXManagerDriver::cFXManagerDriver(UBYTE fxNumber, cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager& storage,
                                   cMonitorManager* monitor, cTrelonFDSPFx* fxDsp, UBYTE board,
                                   cFPGAFxChannelProc* fxChannels)
    : cFXManagerDriverBase(fxChannels)
{
    // Numbers run on across boards: FX number 2 on board 1 gives 2 + 4 * 1 = 6, and the name
    // counts from one, so it ends in 07.
    const UBYTE absolute = UBYTE(fxNumber + kSlotsPerBoard * board);
    char name[32];
    snprintf(name, sizeof(name), cFXManagerNetObject::kNameFormat, int(absolute) + 1);
    mNetObject = new cFXManagerNetObject(name, this, fxNumber, absolute, tapTempo, storage, monitor, fxDsp);
    mAudioObject = mNetObject;
    SetFXDriverData(mNetObject);
    BypassWetDry(true);
}

cFXManagerDriver::~cFXManagerDriver()
{
    DestroyAudioObject();
    mNetObject = nullptr;
}

void cFXManagerDriver::SetRecallFilter(bool filter)
{
    if (mNetObject != nullptr)
    {
        mNetObject->SetRecallFilter(filter);
    }
}
