#include "StageBox/Core/DCALevelsAndMutes.h"

#include "AES-Standards/Convert.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MonitorMixer.h"

#include <algorithm>

cDCALevelsAndMutes::cDCALevelsAndMutes(cNonVolatileStorageManager& storage,
                                       const cStageBoxSceneSafesOrRecallFilter& recallFilter,
                                       const cStageBoxSceneSafesOrRecallFilter& updateFilter,
                                       const sMixerConfigurationSettings& configuration)
    : cNetObject(kName, kNumberOfParameters, false, false), mDCAs(), mMixerConfiguration(configuration)
{
    // The groups' stored block and their scene filtering come with the DCAs' own messages.
    (void)storage;
    (void)recallFilter;
    (void)updateFilter;
}

cDCALevelsAndMutes::~cDCALevelsAndMutes()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDCALevelsAndMutes::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= PAFL_CLEAR && method < PAFL_CLEAR + kNumberOfPAFLBuses)
    {
        ClearPAFLs(message, UBYTE(method - PAFL_CLEAR));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDCALevelsAndMutes::ClearPAFLs(const cJVNetMessage& message, UBYTE paflBus)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()) || message.GetDataBufferUBYTE(0) == 0)
    {
        return;
    }
    ClearPAFLs(paflBus);
    SetPAFLActiveLEDS(paflBus);
}

void cDCALevelsAndMutes::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    if (sourceMethod >= PAFL_ACTIVE && sourceMethod < PAFL_ACTIVE + kNumberOfPAFLBuses)
    {
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mPAFLActive[sourceMethod - PAFL_ACTIVE]));
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cDCALevelsAndMutes::TellMixersOfSettings()
{
    const UBYTE buses = GetNumberOfPAFLBuses();
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        TellMixersOfGroup(dca, buses);
    }
    for (UBYTE paflBus = 0; paflBus < buses; ++paflBus)
    {
        TellMixersOfAFLModes(paflBus);
    }
    for (UBYTE paflBus = 0; paflBus < buses; ++paflBus)
    {
        SetPAFLActiveLEDS(paflBus);
    }
}

void cDCALevelsAndMutes::TellMixersOfGroup(UBYTE dca, UBYTE paflBuses)
{
    const sDCAAttributes& group = mDCAs[dca];
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupGain(dca, group.mCurrentLevel);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupGain(dca, group.mCurrentLevel);
    }
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupMute(dca, group.mMute != 0);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupMute(dca, group.mMute != 0);
    }
    for (UBYTE paflBus = 0; paflBus < paflBuses; ++paflBus)
    {
        if (mInputMixer != nullptr)
        {
            mInputMixer->SetDCAGroupPAFLState(dca, paflBus, group.mPAFLState[paflBus] != 0);
        }
        if (mMixMixer != nullptr)
        {
            mMixMixer->SetDCAGroupPAFLState(dca, paflBus, group.mPAFLState[paflBus] != 0);
        }
    }
}

void cDCALevelsAndMutes::TellMixersOfAFLModes(UBYTE paflBus)
{
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetAFLMode(mInputAFLMode[paflBus], paflBus);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetInputAFLMode(mInputAFLMode[paflBus], paflBus);
        mMixMixer->SetOutputAFLMode(mOutputAFLMode[paflBus], paflBus);
    }
}

void cDCALevelsAndMutes::InformPAFLActive(UBYTE paflBus)
{
    mPAFLActive[paflBus] =
        mInputSideActive[paflBus] || (mMixMixer != nullptr && mMixMixer->GetGlobalPAFLActive(paflBus));
    InformParameterUBYTE(UWORD(PAFL_ACTIVE + paflBus), BoolToUBYTE(mPAFLActive[paflBus]));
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
        mPAFLOverride[paflBus] = true;
        if (mMixMixer != nullptr)
        {
            mMixMixer->StashAndClearMixPAFLS(paflBus);
        }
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
    if (mMixMixer != nullptr)
    {
        mMixMixer->CancelPAFLs(paflBus, false, soloInPlaceCleared);
    }
}

void cDCALevelsAndMutes::SetPAFLActiveLEDS(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    mInputSideActive[paflBus] = (mInputMixer != nullptr && mInputMixer->GetGlobalPAFLActive(paflBus)) ||
                                (mMixMixer != nullptr && mMixMixer->GetGroupPAFLActive(paflBus));
    if (!mInputSideActive[paflBus] && mPAFLOverride[paflBus])
    {
        mPAFLOverride[paflBus] = false;
        if (mMixMixer != nullptr)
        {
            mMixMixer->RestoreMixPAFLS(paflBus);
        }
    }
    if (mMixMixer != nullptr)
    {
        const bool outputs = mMixMixer->GetGlobalPAFLActive(paflBus);
        const bool soloBus = paflBus == mSoloInPlacePAFLNumber && mSoloInPlaceState != SOLO_IN_PLACE_OFF;
        mMixMixer->SetDefaultMainPAFL(paflBus, soloBus || (!mInputSideActive[paflBus] && !outputs));
    }
    RefreshMonitorPFLTrim(paflBus);
    InformPAFLActive(paflBus);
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
    // Only a change that one of the mixers made reaches the others.
    const bool fromInputMixer = mInputMixer != nullptr && source == static_cast<void*>(mInputMixer);
    const bool fromMixMixer = mMixMixer != nullptr && source == static_cast<void*>(mMixMixer);
    if (fromMixMixer && mInputMixer != nullptr)
    {
        mInputMixer->SoloInPlaceStateChanged();
    }
    if (fromInputMixer && mMixMixer != nullptr)
    {
        mMixMixer->SoloInPlaceStateChanged();
    }
}

void cDCALevelsAndMutes::TellMixersOfSoloInPlaceState()
{
    if (mInputMixer != nullptr)
    {
        mInputMixer->SoloInPlaceStateChanged();
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SoloInPlaceStateChanged();
    }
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
        TellMixersOfSoloInPlaceState();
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
        TellMixersOfSoloInPlaceState();
    }
    mSoloInPlacePAFLNumber = number;
    if (mSoloInPlaceState == SOLO_IN_PLACE_ARMED)
    {
        TellMixersOfSoloInPlaceState();
    }
}

bool cDCALevelsAndMutes::GetGlobalPAFLActive(UBYTE paflBus)
{
    return (mInputMixer != nullptr && mInputMixer->GetGlobalPAFLActive(paflBus)) ||
           (mMixMixer != nullptr && mMixMixer->GetGroupPAFLActive(paflBus));
}

bool cDCALevelsAndMutes::GetGlobalSIPActive()
{
    return (mInputMixer != nullptr && mInputMixer->GetGlobalSIPActive()) ||
           (mMixMixer != nullptr && mMixMixer->GetGlobalSIPActive());
}

void cDCALevelsAndMutes::SetDCAGroupGain(UBYTE dca, SWORD level)
{
    if (dca < kNumberOfDCAs)
    {
        mDCAs[dca].mCurrentLevel = level;
        mDCAs[dca].mTargetLevel = level;
    }
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupGain(dca, level);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupGain(dca, level);
    }
}

void cDCALevelsAndMutes::SetDCAGroupMute(UBYTE dca, bool mute)
{
    if (dca < kNumberOfDCAs)
    {
        mDCAs[dca].mMute = BoolToUBYTE(mute);
    }
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupMute(dca, mute);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupMute(dca, mute);
    }
}

void cDCALevelsAndMutes::SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on)
{
    if (dca < kNumberOfDCAs && paflBus < kNumberOfPAFLBuses)
    {
        mDCAs[dca].mPAFLState[paflBus] = BoolToUBYTE(on);
    }
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupPAFLState(dca, paflBus, on);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupPAFLState(dca, paflBus, on);
    }
    SetPAFLActiveLEDS();
}

void cDCALevelsAndMutes::SetAFLMode(bool inputSide, bool afl, UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    (inputSide ? mInputAFLMode : mOutputAFLMode)[paflBus] = afl;
    if (inputSide && mInputMixer != nullptr)
    {
        mInputMixer->SetAFLMode(afl, paflBus);
    }
    if (mMixMixer != nullptr)
    {
        if (inputSide)
        {
            mMixMixer->SetInputAFLMode(afl, paflBus);
        }
        else
        {
            mMixMixer->SetOutputAFLMode(afl, paflBus);
        }
    }
    RefreshMonitorPFLTrim(paflBus);
}

// ---------------------------------------------------------------- the monitor mixer

void cDCALevelsAndMutes::ControlMonitorChannels(bool wedgeOn, bool iemOn)
{
    if (mMonitorMixer != nullptr)
    {
        mMonitorMixer->ControlMonitorChannels(wedgeOn, iemOn);
    }
}

bool cDCALevelsAndMutes::IsPFLTrimActive(UBYTE paflBus) const
{
    // In PFL use: something is listened to on the bus and the AFL mode has not taken it over.
    if (paflBus >= kNumberOfPAFLBuses || !mInputSideActive[paflBus])
    {
        return false;
    }
    return mInputMixer == nullptr || !mInputMixer->GetAFLMode(paflBus);
}

void cDCALevelsAndMutes::RefreshMonitorPFLTrim(UBYTE paflBus)
{
    if (mMonitorMixer != nullptr)
    {
        mMonitorMixer->SetPFLTrim(paflBus);
    }
}
