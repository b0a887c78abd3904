// The DCA object as coordinator of the mixers' PAFL and solo-in-place
// switches: the groups' PAFL switches, add and AFL modes, clears, the stash of
// output listens, the PAFL-active indicators and the solo-in-place state.
#include "StageBox/Core/DCALevelsAndMutes.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MonitorMixer.h"

// Armed counts as owning the bus just as active does, so with the state at armed and the number 1,
// bus 1 is owned and bus 0 is not. Group switches on an owned bus are refused, its active
// indication is held at 0 and its default main listen is held on.
bool cDCALevelsAndMutes::DoesSoloInPlaceOwn(UBYTE paflBus) const
{
    return mSoloInPlaceState != SOLO_IN_PLACE_OFF && mSoloInPlacePAFLNumber == paflBus;
}

// ---------------------------------------------------------------- group switches

void cDCALevelsAndMutes::PAFLMessage(cJVNetMessage& message, UBYTE index)
{
    PAFLSwitch(message, index, UWORD(DCA_PAFL_MIRROR + index));
}

void cDCALevelsAndMutes::PAFLMirrorMessage(cJVNetMessage& message, UBYTE index)
{
    PAFLSwitch(message, index, UWORD(DCA_PAFL + index));
}

// Both parameter ranges show the same switches, so a change arriving in one is repeated in the
// other: index 5 in the first range is 0x1035 and its mirror is 0x1065. The callers work out the
// mirror; this method only has to announce it.
void cDCALevelsAndMutes::PAFLSwitch(cJVNetMessage& message, UBYTE offset, UWORD mirror)
{
    if (!SetDCAGroupPAFLState(message, offset))
    {
        // Refused: the requester and every subscriber show the switch off.
        InformParameterUBYTE(message.mMethod, 0);
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    InformOtherObjects(message);
    InformParameterUBYTE(mirror, value);
}

// Returns false only when solo in place owns the bus. The offset packs group and bus, so offset 5
// is group 2 on bus 1. A request for a bus the configuration lacks, or one that changes nothing,
// returns true without touching storage or mixers, and the caller still informs subscribers.
bool cDCALevelsAndMutes::SetDCAGroupPAFLState(const cJVNetMessage& message, UBYTE offset)
{
    const UBYTE dca = UBYTE(offset / 2);
    const UBYTE paflBus = UBYTE(offset % 2);
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (DoesSoloInPlaceOwn(paflBus))
    {
        return false;
    }
    if (paflBus >= GetNumberOfPAFLBuses() || (mDCAs[dca].mPAFLState[paflBus] != 0) == on)
    {
        return true;
    }
    if (on)
    {
        // Only a group with members sets output listens aside, and only while none are set aside
        // already. The stash comes before the clear below, which cancels the output listens along
        // with the rest.
        if (DoesGroupHaveMembers(dca) && !mPAFLOverride[paflBus])
        {
            StashOutputs(paflBus);
        }
        // Without add mode the bus is emptied before the new switch is set; the other way round,
        // the clear would take the new switch off again. An owned bus was refused above, so this
        // clear cannot meet an active solo in place on it.
        if (!mPAFLAddMode[paflBus])
        {
            ClearPAFLs(paflBus);
        }
    }
    mDCAs[dca].mPAFLState[paflBus] = BoolToUBYTE(on);
    Persist(dca);
    // The mixers must know the switch before the indicators are worked out, because the refresh on
    // the next line asks them whether anything is listened to.
    FanOutPAFL(dca, paflBus);
    SetPAFLActiveLEDS(paflBus);
    return true;
}

bool cDCALevelsAndMutes::DoesGroupHaveMembers(UBYTE dca) const
{
    // FX sends are not asked: they count as outputs, which are what gets stashed, not what a group
    // listens to.
    return (mInputMixer != nullptr && mInputMixer->AreAnyInputsInDCAGroup(dca)) ||
           (mFXMixer != nullptr && mFXMixer->AreAnyInputsInDCAGroup(dca)) ||
           (mMixMixer != nullptr && mMixMixer->AreAnyGroupsInDCAGroup(dca));
}

void cDCALevelsAndMutes::StashOutputs(UBYTE paflBus)
{
    // The flag records that output listens are set aside. It keeps a second listen from stashing
    // again and tells SetPAFLActiveLEDS that there is something to restore.
    mPAFLOverride[paflBus] = true;
    if (mMixMixer != nullptr)
    {
        mMixMixer->StashAndClearMixPAFLS(paflBus);
    }
    if (mFXSendMixer != nullptr)
    {
        mFXSendMixer->StashAndClearMixPAFLS(paflBus);
    }
}

// Works below SetDCAGroupPAFLState and its ownership test, so it can also switch groups off on the
// bus solo in place owns. It does not refresh the indicators; that is left to the caller.
void cDCALevelsAndMutes::SwitchOffDCAPAFL(UBYTE dca, UBYTE paflBus)
{
    mDCAs[dca].mPAFLState[paflBus] = 0;
    Persist(dca);
    FanOutPAFL(dca, paflBus);
    // Both ranges show the switch, so both hear that it went off.
    InformParameterUBYTE(UWORD(DCA_PAFL + 2 * dca + paflBus), 0);
    InformParameterUBYTE(UWORD(DCA_PAFL_MIRROR + 2 * dca + paflBus), 0);
}

// ---------------------------------------------------------------- clears and cancels

void cDCALevelsAndMutes::ClearMessage(cJVNetMessage& message, UBYTE paflBus)
{
    // The clear leaves the override flag standing, so the refresh after it can bring stashed
    // output listens back once no input-side listen is left.
    ClearPAFLs(paflBus);
    SetPAFLActiveLEDS(paflBus);
    InformOtherObjects(message);
}

void cDCALevelsAndMutes::ClearDCAPAFLs(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (mDCAs[dca].mPAFLState[paflBus] != 0)
        {
            SwitchOffDCAPAFL(dca, paflBus);
        }
    }
}

// Does not refresh the indicators; callers follow it with SetPAFLActiveLEDS once their own change
// is made. Add mode is not looked at here, so the bus is emptied whatever that mode is.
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
        // The state drops to armed before any mixer cancels its listens, so a mixer that reads it
        // meanwhile finds it no longer active. The mixers learn of the change through the flag
        // passed to CancelPAFLs rather than through SoloInPlaceStateChanged.
        mSoloInPlaceState = SOLO_IN_PLACE_ARMED;
        InformOtherObjectsOfSoloInPlaceState();
        soloInPlaceCleared = true;
    }
    ClearDCAPAFLs(paflBus);
    if (mInputMixer != nullptr)
    {
        mInputMixer->CancelPAFLs(paflBus, false, soloInPlaceCleared);
    }
    if (mFXMixer != nullptr)
    {
        mFXMixer->CancelPAFLs(paflBus, false, soloInPlaceCleared);
    }
    if (mFXSendMixer != nullptr)
    {
        mFXSendMixer->CancelPAFLs(paflBus, false);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->CancelPAFLs(paflBus, false, soloInPlaceCleared);
    }
}

void cDCALevelsAndMutes::CancelPAFLs(bool stashOutputs, UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    // The stash has to precede the clear, or there would be no output listens left to set aside.
    // It is made even in add mode, where the clear is skipped.
    if (stashOutputs && !mPAFLOverride[paflBus])
    {
        StashOutputs(paflBus);
    }
    if (!mPAFLAddMode[paflBus])
    {
        ClearPAFLs(paflBus);
    }
}

// Only forgets that outputs were set aside and restores nothing: the next refresh finds the flag
// off and does not ask the mixers to bring the listens back.
void cDCALevelsAndMutes::CancelPAFLOverride(UBYTE paflBus)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mPAFLOverride[paflBus] = false;
    }
}

void cDCALevelsAndMutes::AddModeMessage(cJVNetMessage& message, UBYTE paflBus)
{
    // Listens already on stay as they are when the mode changes; it takes effect the next time one
    // is switched on.
    mPAFLAddMode[paflBus] = UBYTEToBool(message.GetDataBufferUBYTE(0));
    PersistBusSettings();
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- the indicators

bool cDCALevelsAndMutes::AskInputSide(UBYTE paflBus) const
{
    // The mix mixer sits on both sides: its groups count as inputs here, its outputs are asked in
    // AskOutputSide. SetAFLMode divides the modes the same way.
    return (mInputMixer != nullptr && mInputMixer->GetGlobalPAFLActive(paflBus)) ||
           (mFXMixer != nullptr && mFXMixer->GetGlobalPAFLActive(paflBus)) ||
           (mMixMixer != nullptr && mMixMixer->GetGroupPAFLActive(paflBus));
}

bool cDCALevelsAndMutes::AskOutputSide(UBYTE paflBus) const
{
    return (mMixMixer != nullptr && mMixMixer->GetGlobalPAFLActive(paflBus)) ||
           (mFXSendMixer != nullptr && mFXSendMixer->GetGlobalPAFLActive(paflBus));
}

// The order matters: input side first, then a possible restore, then the output side. Say the last
// input listen on bus 0 goes off while its override is set: the input side reads false, the
// stashed outputs return, and the output side, asked afterwards, already counts them, so the
// indication stays on.
void cDCALevelsAndMutes::SetPAFLActiveLEDS(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    mInputSideActive[paflBus] = AskInputSide(paflBus);
    if (!mInputSideActive[paflBus] && mPAFLOverride[paflBus])
    {
        // Dropped before the mixers restore, so a refresh that ran during the restore would not
        // start a second one.
        mPAFLOverride[paflBus] = false;
        if (mMixMixer != nullptr)
        {
            mMixMixer->RestoreMixPAFLS(paflBus);
        }
        if (mFXSendMixer != nullptr)
        {
            mFXSendMixer->RestoreMixPAFLS(paflBus);
        }
    }
    mOutputSideActive[paflBus] = AskOutputSide(paflBus);
    const bool soloOwns = DoesSoloInPlaceOwn(paflBus);
    // Listens on a bus owned by solo in place are not shown as PAFL, so the indication is 0 there
    // even when a side is active.
    InformParameterUBYTE(UWORD(PAFL_ACTIVE + paflBus),
                         BoolToUBYTE(!soloOwns && (mInputSideActive[paflBus] || mOutputSideActive[paflBus])));
    // The groups' own switches are checked apart from the mixers' answers, so any group switched
    // on keeps the default main listen off, even if neither side reports a listen.
    bool anyDCA = false;
    for (const sDCAAttributes& group : mDCAs)
    {
        anyDCA = anyDCA || group.mPAFLState[paflBus] != 0;
    }
    if (mMixMixer != nullptr)
    {
        // The default main listen is on when solo in place owns the bus or when nothing at all is
        // selected on it.
        mMixMixer->SetDefaultMainPAFL(paflBus, soloOwns || (!mInputSideActive[paflBus] && !anyDCA &&
                                                            !mOutputSideActive[paflBus]));
    }
    RefreshMonitorPFLTrim(paflBus);
}

void cDCALevelsAndMutes::SetPAFLActiveLEDS()
{
    for (UBYTE paflBus = 0; paflBus < GetNumberOfPAFLBuses(); ++paflBus)
    {
        SetPAFLActiveLEDS(paflBus);
    }
}

bool cDCALevelsAndMutes::GetGlobalPAFLActive(UBYTE paflBus)
{
    // Asks the mixers afresh instead of returning the value kept by the last refresh, and covers
    // the input side only.
    return AskInputSide(paflBus);
}

bool cDCALevelsAndMutes::GetGlobalSIPActive()
{
    return (mInputMixer != nullptr && mInputMixer->GetGlobalSIPActive()) ||
           (mFXMixer != nullptr && mFXMixer->GetGlobalSIPActive()) ||
           (mMixMixer != nullptr && mMixMixer->GetGlobalSIPActive());
}

// ---------------------------------------------------------------- AFL modes and the PFL trim

void cDCALevelsAndMutes::InputAFLModeMessage(cJVNetMessage& message, UBYTE paflBus)
{
    SetAFLMode(true, UBYTEToBool(message.GetDataBufferUBYTE(0)), paflBus);
    InformOtherObjects(message);
}

void cDCALevelsAndMutes::OutputAFLModeMessage(cJVNetMessage& message, UBYTE paflBus)
{
    SetAFLMode(false, UBYTEToBool(message.GetDataBufferUBYTE(0)), paflBus);
    InformOtherObjects(message);
}

void cDCALevelsAndMutes::SetAFLMode(bool inputSide, bool afl, UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFL bus %d out of range", int(paflBus));
        return;
    }
    (inputSide ? mInputAFLMode : mOutputAFLMode)[paflBus] = afl;
    // Kept before the configuration is checked, so the mode survives even when no mixer is told of
    // it.
    PersistBusSettings();
    // A bus the configuration lacks keeps the mode for when it comes.
    if (paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    if (inputSide)
    {
        TellInputAFLMode(paflBus);
    }
    else
    {
        TellOutputAFLMode(paflBus);
    }
    // Comes after the mixers are told, because IsPFLTrimActive reads the input side's mode back
    // from the input mixer.
    RefreshMonitorPFLTrim(paflBus);
}

void cDCALevelsAndMutes::TellInputAFLMode(UBYTE paflBus)
{
    const bool afl = mInputAFLMode[paflBus];
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetAFLMode(afl, paflBus);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetInputAFLMode(afl, paflBus);
    }
    if (mFXMixer != nullptr)
    {
        mFXMixer->SetAFLMode(afl, paflBus);
    }
}

void cDCALevelsAndMutes::TellOutputAFLMode(UBYTE paflBus)
{
    const bool afl = mOutputAFLMode[paflBus];
    if (mFXSendMixer != nullptr)
    {
        mFXSendMixer->SetAFLMode(afl, paflBus);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetOutputAFLMode(afl, paflBus);
    }
}

void cDCALevelsAndMutes::ControlMonitorChannels(bool wedgeOn, bool iemOn)
{
    if (mMonitorMixer != nullptr)
    {
        mMonitorMixer->ControlMonitorChannels(wedgeOn, iemOn);
    }
}

bool cDCALevelsAndMutes::IsPFLTrimActive(UBYTE paflBus) const
{
    // In PFL use: something is listened to on the bus and the side's AFL mode has not taken it over.
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return false;
    }
    // With listens on both sides the input side's mode alone decides: inputs in AFL mean no trim,
    // whatever the output side is set to.
    if (mInputSideActive[paflBus])
    {
        // The input mixer applies the input side's mode; it holds what it was last told.
        return !(mInputMixer != nullptr ? mInputMixer->GetAFLMode(paflBus) : mInputAFLMode[paflBus]);
    }
    return mOutputSideActive[paflBus] && !mOutputAFLMode[paflBus];
}

void cDCALevelsAndMutes::RefreshMonitorPFLTrim(UBYTE paflBus)
{
    if (mMonitorMixer != nullptr)
    {
        mMonitorMixer->SetPFLTrim(paflBus);
    }
}

// ---------------------------------------------------------------- solo in place

void cDCALevelsAndMutes::InformOtherObjectsOfSoloInPlaceState()
{
    InformParameterUBYTE(SOLO_IN_PLACE_STATE, UBYTE(mSoloInPlaceState));
}

void cDCALevelsAndMutes::SetSoloInPlaceState(eSoloInPlaceState state, void* source)
{
    // An unchanged state ends here, so a mixer repeating the current state causes no further round
    // of notifications.
    if (state == mSoloInPlaceState)
    {
        return;
    }
    mSoloInPlaceState = state;
    InformOtherObjectsOfSoloInPlaceState();
    // The other solo-in-place mixers hear of it, never the caller.
    const bool fromInput = mInputMixer != nullptr && source == static_cast<void*>(mInputMixer);
    const bool fromMix = mMixMixer != nullptr && source == static_cast<void*>(mMixMixer);
    // The comparison is between plain addresses, so the FX return mixer has to identify itself by
    // its cMixer pointer. The null tests keep a null source from matching a mixer that is not
    // registered.
    const bool fromFX = mFXMixer != nullptr && source == static_cast<void*>(mFXMixer);
    // With any other source, null included, the state is kept and subscribers hear of it, but no
    // mixer is called.
    if (!fromInput && !fromMix && !fromFX)
    {
        return;
    }
    if (!fromInput && mInputMixer != nullptr)
    {
        mInputMixer->SoloInPlaceStateChanged();
    }
    if (!fromMix && mMixMixer != nullptr)
    {
        mMixMixer->SoloInPlaceStateChanged();
    }
    if (!fromFX && mFXMixer != nullptr)
    {
        mFXMixer->SoloInPlaceStateChanged();
    }
}

void cDCALevelsAndMutes::TellMixersOfSoloInPlaceState(bool withFXSends)
{
    if (mInputMixer != nullptr)
    {
        mInputMixer->SoloInPlaceStateChanged();
    }
    if (mFXMixer != nullptr)
    {
        mFXMixer->SoloInPlaceStateChanged();
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SoloInPlaceStateChanged();
    }
    if (withFXSends && mFXSendMixer != nullptr)
    {
        mFXSendMixer->SoloInPlaceStateChanged();
    }
}

void cDCALevelsAndMutes::SoloInPlaceStateMessage(cJVNetMessage& message, UBYTE)
{
    const UBYTE value = message.GetDataBufferUBYTE(0);
    // Checked before the cast, so only 0, 1 and 2 become a state; 3 is traced and dropped with
    // nothing changed.
    if (value > SOLO_IN_PLACE_ACTIVE)
    {
        DEBUG_ERR_TRACE("Solo-in-place state %d out of range", int(value));
        return;
    }
    if (eSoloInPlaceState(value) != mSoloInPlaceState)
    {
        mSoloInPlaceState = eSoloInPlaceState(value);
        InformOtherObjects(message);
        TellMixersOfSoloInPlaceState(true);
        const UBYTE soloBus = mSoloInPlacePAFLNumber;
        // Group switches on the solo bus go off at every change of state, including a change to
        // off. They are switched off directly because SetDCAGroupPAFLState refuses an owned bus.
        for (UBYTE dca = 0; dca < kNumberOfDCAs && soloBus < kNumberOfPAFLBuses; ++dca)
        {
            if (mDCAs[dca].mPAFLState[soloBus] != 0)
            {
                SwitchOffDCAPAFL(dca, soloBus);
            }
        }
    }
    // Runs even when the state did not change, and for every configured bus, since ownership
    // affects both the indication and the default main listen.
    SetPAFLActiveLEDS();
}

void cDCALevelsAndMutes::SetSoloInPlaceState(const cJVNetMessage& message)
{
    // This path reads the payload itself, so the length is checked before the handler takes byte
    // 0.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Solo-in-place state needs 1 byte, the message holds 0");
        return;
    }
    // The handler takes a message it may modify, so it is given a copy of the constant one.
    cJVNetMessage copy(message);
    SoloInPlaceStateMessage(copy, 0);
}

void cDCALevelsAndMutes::SoloInPlacePAFLNumberMessage(cJVNetMessage& message, UBYTE)
{
    if (SetSoloInPlacePAFLNumber(message))
    {
        InformOtherObjects(message);
    }
}

bool cDCALevelsAndMutes::SetSoloInPlacePAFLNumber(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("Solo-in-place PAFL number needs 2 bytes, the message holds %d", int(message.GetLength()));
        return false;
    }
    // Only the low byte counts: 0x0201 selects bus 1, while 0x0102 gives 2 and is refused.
    const UBYTE number = UBYTE(message.GetDataBufferUWORD(0) & 0xFF);
    if (number >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("Solo-in-place PAFL number %d out of range", int(number));
        return false;
    }
    // An active solo in place is ended, not moved to the new bus. The mixers hear of it while the
    // old number is still in place, so they can let go of the bus they were using.
    if (mSoloInPlaceState == SOLO_IN_PLACE_ACTIVE)
    {
        mSoloInPlaceState = SOLO_IN_PLACE_OFF;
        InformOtherObjectsOfSoloInPlaceState();
        TellMixersOfSoloInPlaceState(false);
    }
    mSoloInPlacePAFLNumber = number;
    PersistBusSettings();
    // An armed state survives the move, and the mixers are told only after the new number is
    // stored, so they read the new bus. A state that was active is off by now and is not announced
    // twice.
    if (mSoloInPlaceState == SOLO_IN_PLACE_ARMED)
    {
        TellMixersOfSoloInPlaceState(false);
    }
    return true;
}
