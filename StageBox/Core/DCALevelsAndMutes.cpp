#include "StageBox/Core/DCALevelsAndMutes.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"

#include <algorithm>

cDCALevelsAndMutes::cDCALevelsAndMutes(const sMixerConfigurationSettings& configuration)
    : mMixerConfiguration(configuration)
{
}

UBYTE cDCALevelsAndMutes::GetNumberOfPAFLBuses() const
{
    return std::min(mMixerConfiguration.mNumberOfPAFLs, kNumberOfPAFLBuses);
}

void cDCALevelsAndMutes::CancelPAFLs(bool stashOutputs, UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    if (stashOutputs && !mPAFLOverride[paflBus])
    {
        // The mix and FX-send mixers, which would stash their listens, are still to come.
        mPAFLOverride[paflBus] = true;
    }
    if (!mPAFLAddMode[paflBus])
    {
        ClearPAFLs(paflBus);
    }
}

void cDCALevelsAndMutes::CancelPAFLOverride(UBYTE paflBus)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mPAFLOverride[paflBus] = false;
    }
}

void cDCALevelsAndMutes::ClearPAFLs(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    bool soloInPlaceCleared = false;
    if (paflBus < GetNumberOfPAFLBuses() && mSoloInPlaceState == SOLO_IN_PLACE_ACTIVE &&
        mSoloInPlacePAFLNumber == paflBus)
    {
        mSoloInPlaceState = SOLO_IN_PLACE_ARMED;
        soloInPlaceCleared = true;
    }
    if (mInputMixer != nullptr)
    {
        mInputMixer->CancelPAFLs(paflBus, false, soloInPlaceCleared);
    }
}

void cDCALevelsAndMutes::SetPAFLActiveLEDS(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    mInputSideActive[paflBus] = mInputMixer != nullptr && mInputMixer->GetGlobalPAFLActive(paflBus);
    if (!mInputSideActive[paflBus] && mPAFLOverride[paflBus])
    {
        mPAFLOverride[paflBus] = false;
    }
}

void cDCALevelsAndMutes::SetPAFLActiveLEDS()
{
    for (UBYTE paflBus = 0; paflBus < GetNumberOfPAFLBuses(); ++paflBus)
    {
        SetPAFLActiveLEDS(paflBus);
    }
}

void cDCALevelsAndMutes::SetSoloInPlaceState(eSoloInPlaceState state, void* source)
{
    if (state == mSoloInPlaceState)
    {
        return;
    }
    mSoloInPlaceState = state;
    // Only the input mixer exists so far, so a change it makes has no one else to tell.
    (void)source;
}

void cDCALevelsAndMutes::SetSoloInPlaceState(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Solo-in-place state needs 1 byte, the message holds 0");
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (value > SOLO_IN_PLACE_ACTIVE)
    {
        DEBUG_ERR_TRACE("Solo-in-place state %d out of range", int(value));
        return;
    }
    if (eSoloInPlaceState(value) != mSoloInPlaceState)
    {
        mSoloInPlaceState = eSoloInPlaceState(value);
        if (mInputMixer != nullptr)
        {
            mInputMixer->SoloInPlaceStateChanged();
        }
    }
    SetPAFLActiveLEDS();
}

void cDCALevelsAndMutes::SetSoloInPlacePAFLNumber(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("Solo-in-place PAFL number needs 2 bytes, the message holds %d", int(message.GetLength()));
        return;
    }
    const UBYTE number = UBYTE(message.GetDataBufferUWORD(0) & 0xFF);
    if (number >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("Solo-in-place PAFL number %d out of range", int(number));
        return;
    }
    if (mSoloInPlaceState == SOLO_IN_PLACE_ACTIVE)
    {
        mSoloInPlaceState = SOLO_IN_PLACE_OFF;
        if (mInputMixer != nullptr)
        {
            mInputMixer->SoloInPlaceStateChanged();
        }
    }
    mSoloInPlacePAFLNumber = number;
    if (mSoloInPlaceState == SOLO_IN_PLACE_ARMED && mInputMixer != nullptr)
    {
        mInputMixer->SoloInPlaceStateChanged();
    }
}

bool cDCALevelsAndMutes::GetGlobalPAFLActive(UBYTE paflBus)
{
    return mInputMixer != nullptr && mInputMixer->GetGlobalPAFLActive(paflBus);
}

bool cDCALevelsAndMutes::GetGlobalSIPActive()
{
    return mInputMixer != nullptr && mInputMixer->GetGlobalSIPActive();
}
