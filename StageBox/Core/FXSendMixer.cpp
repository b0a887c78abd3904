// The FX send mixer's model, gains and parameter messages.
#include "StageBox/Core/FXSendMixer.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <algorithm>

namespace
{
// The range is half open: with SEND_LEVEL at 0x1000 and a count of 16, 0x100F matches and 0x1010
// does not. The sum is worked out as int, so a block near the top of the UWORD range would not
// wrap.
bool InBlock(UWORD method, UWORD block, UWORD count)
{
    return method >= block && method < block + count;
}
} // namespace

// Current and target gain are set together, so that no difference is left between them for a ramp
// to close. The frame delta is left alone, which is why the constructor clears it itself for fresh
// records.
void cFXSendMixer::sFXSendAttributes::Reset()
{
    mGain.mCurrentGain = kOff;
    mGain.mTargetGain = kOff;
    mMute = false;
    std::fill(mPAFL, mPAFL + kNumberOfPAFLBuses, false);
    std::fill(mInDCAGroup, mInDCAGroup + kNumberOfDCAs, false);
    mWedgeOn = false;
    mIEMOn = false;
}

cFXSendMixer::cFXSendMixer(cFXSendMixerDriver* driver, cNonVolatileStorageManager& storage, cDCALevelsAndMutes* dca,
                           const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                           const cStageBoxSceneSafesOrRecallFilter& recallFilter,
                           const sMixerConfigurationSettings& configuration)
    : cNetObject(kName, kNumberOfParameters, true, false), mMIDIManager(nullptr), mDriver(driver), mDCA(dca),
      mSceneSafes(sceneSafes), mRecallFilter(recallFilter), mMixerConfiguration(configuration)
{
    for (sFXSendSceneSafeRecallFilter& record : mChangeRecords)
    {
        record.Reset();
    }
    if (mDCA != nullptr)
    {
        mDCA->mFXSendMixer = this;
    }
    // When Take succeeds, the stored settings are kept as they are. When it fails, the records are
    // filled with defaults first and only then given their guards, so the guards enclose complete
    // records.
    if (!mRecords.Take(storage, kStartSentinel, kEndSentinel, GetName()))
    {
        for (sFXSendAttributes& record : *mRecords)
        {
            record.Reset();
            record.mGain.mFrameDelta = 0;
        }
        mRecords.WriteGuards();
    }
    // The DCA state is not part of the stored records. Until the DCA object sends its levels, a
    // restored send that is assigned to a DCA is written as off, since an off DCA silences its
    // sends.
    std::fill(mDCAGains, mDCAGains + kNumberOfDCAs, kOff);
    std::fill(mDCAMutes, mDCAMutes + kNumberOfDCAs, false);
    std::fill(&mDCAPAFL[0][0], &mDCAPAFL[0][0] + kNumberOfDCAs * kNumberOfPAFLBuses, false);
    std::fill(mAFLMode, mAFLMode + kNumberOfPAFLBuses, true);
    std::fill(mPAFLBusMuted, mPAFLBusMuted + kNumberOfPAFLBuses, false);
    // The writes come last because they read the records, DCA arrays, AFL modes and bus mutes
    // filled above. The driver is still inside its own constructor here, so whatever its two
    // setters use must already be set up by then.
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        mStashedPAFL[send][0] = false;
        mStashedPAFL[send][1] = false;
        WritePAFLLevel(send, 0);
        WritePAFLLevel(send, 1);
        WriteSendGain(send);
    }
    mRampActive = false;
    mRampCountdown = kRampDivider;
    mTrackingChanges = false;
}

cFXSendMixer::~cFXSendMixer()
{
    // The back pointer is cleared only if it still names this object, so a mixer that has since
    // taken its place keeps its link. A DCA object that was passed in must outlive this mixer.
    if (mDCA != nullptr && mDCA->mFXSendMixer == this)
    {
        mDCA->mFXSendMixer = nullptr;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cFXSendMixer::HasPayload(const cJVNetMessage& message, UWORD needed) const
{
    return cAudioDriver::HasPayload(message, needed, GetName());
}

// The configuration is held by reference, so the answer can change while the mixer runs.
// SetFXSendPAFL, SetDCAGroupPAFLState and CancelPAFLs use this limit. The arrays have the fixed
// size of two, so the smaller number also keeps the index inside them.
UBYTE cFXSendMixer::GetNumberOfPAFLBuses() const
{
    return std::min(mMixerConfiguration.mNumberOfPAFLs, kNumberOfPAFLBuses);
}

// ---------------------------------------------------------------- gains

SWORD cFXSendMixer::CalculateTotalMainGain(UBYTE send) const
{
    const sFXSendAttributes& record = (*mRecords)[send];
    // The test is "at or below", so -32768 counts as off too.
    if (record.mGain.mCurrentGain <= kOff)
    {
        return kOff;
    }
    // Summed wide and held at the top, so that strong DCAs never wrap a loud send round to quiet.
    int sum = record.mGain.mCurrentGain;
    // Gains are in 1/256 dB, so assigned DCAs are added to the fader. A send at -2560 (-10 dB)
    // with DCAs at +1280 and -512 gives -1792, which is -7 dB.
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (!record.mInDCAGroup[dca])
        {
            continue;
        }
        // One assigned DCA that is off or muted silences the send, however far up the others are.
        if (mDCAGains[dca] <= kOff || mDCAMutes[dca])
        {
            return kOff;
        }
        sum += mDCAGains[dca];
    }
    // Several low gains can add up to less than an SWORD holds: -20000 and -15000 give -35000,
    // which is returned as kOff.
    if (sum <= kOff)
    {
        return kOff;
    }
    return SWORD(std::min(sum, 32767));
}

SWORD cFXSendMixer::CalculateEffectiveGain(UBYTE send) const
{
    return (*mRecords)[send].mMute ? kOff : CalculateTotalMainGain(send);
}

// A DCA's listen is combined with the send's own when asked and is not copied into the record.
// Ending the DCA's listen therefore leaves a listen set on the send itself in place.
bool cFXSendMixer::IsPAFLActive(UBYTE send, UBYTE paflBus) const
{
    if (send >= kNumberOfFXSends || paflBus >= kNumberOfPAFLBuses)
    {
        return false;
    }
    const sFXSendAttributes& record = (*mRecords)[send];
    if (record.mPAFL[paflBus])
    {
        return true;
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (record.mInDCAGroup[dca] && mDCAPAFL[dca][paflBus])
        {
            return true;
        }
    }
    return false;
}

SWORD cFXSendMixer::CalculatePAFLLevel(UBYTE send, UBYTE paflBus) const
{
    // The bus number is tested first because it indexes mPAFLBusMuted in the same condition. A
    // muted bus hides the listen but does not clear it.
    if (paflBus >= kNumberOfPAFLBuses || mPAFLBusMuted[paflBus] || !IsPAFLActive(send, paflBus))
    {
        return kOff;
    }
    // PFL listens at unity, before fader, mute and DCAs.
    if (!mAFLMode[paflBus])
    {
        return 0;
    }
    // After-fader listening follows what the send really puts out, so a send that is muted, or
    // silenced by a DCA, is silent on the bus as well.
    const SWORD gain = CalculateEffectiveGain(send);
    return gain == -32768 ? kOff : gain;
}

void cFXSendMixer::WriteSendGain(UBYTE send)
{
    // Without a driver nothing is written, but the settings and every calculated level stay
    // usable.
    if (mDriver != nullptr)
    {
        mDriver->SetFXSendGain(send, CalculateEffectiveGain(send), 0);
    }
}

void cFXSendMixer::WritePAFLLevel(UBYTE send, UBYTE paflBus)
{
    if (mDriver != nullptr)
    {
        mDriver->SetFXSendPAFL(send, paflBus, CalculatePAFLLevel(send, paflBus), 0);
    }
}

// A bus in PFL mode is left out because its level is either 0 or off, whatever the fader, mute or
// DCA gains do.
void cFXSendMixer::WriteGainAndAFLLevels(UBYTE send)
{
    WriteSendGain(send);
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        if (mAFLMode[paflBus])
        {
            WritePAFLLevel(send, paflBus);
        }
    }
}

// Used where the change can switch a listen on or off, such as a DCA assignment. Both buses are
// then written, whatever their mode.
void cFXSendMixer::WriteGainAndPAFLLevels(UBYTE send)
{
    WriteSendGain(send);
    WritePAFLLevel(send, 0);
    WritePAFLLevel(send, 1);
}

void cFXSendMixer::RewriteSend(UBYTE send)
{
    if (send < kNumberOfFXSends)
    {
        WriteGainAndPAFLLevels(send);
    }
}

bool cFXSendMixer::IsDCAMutedFor(const sFXSendAttributes& record) const
{
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        // One muted group is enough, so a send that leaves one of two muted DCAs still counts as
        // muted.
        if (record.mInDCAGroup[dca] && mDCAMutes[dca])
        {
            return true;
        }
    }
    return false;
}

bool cFXSendMixer::IsChannelMutedByDCA(UBYTE send) const
{
    return send < kNumberOfFXSends && IsDCAMutedFor((*mRecords)[send]);
}

bool cFXSendMixer::AreAnyFXSendsInDCAGroup(UBYTE dca) const
{
    if (dca >= kNumberOfDCAs)
    {
        return false;
    }
    return std::any_of(mRecords->begin(), mRecords->end(),
                       [dca](const sFXSendAttributes& record) { return record.mInDCAGroup[dca]; });
}

// The value is read from the record, so the record must be changed before this is called.
void cFXSendMixer::MuteChanged(UBYTE send)
{
    if (send < kNumberOfFXSends)
    {
        InformParameterUBYTE(UWORD(SEND_MUTE + send), BoolToUBYTE((*mRecords)[send].mMute));
    }
}

void cFXSendMixer::MutedByDCAChanged(UBYTE send, bool muted)
{
    if (send < kNumberOfFXSends)
    {
        InformParameterUBYTE(UWORD(MUTED_BY_DCA + send), BoolToUBYTE(muted));
    }
}

// ---------------------------------------------------------------- setters shared by messages and MIDI

void cFXSendMixer::SetMainGain(UBYTE send, SWORD gain)
{
    (*mRecords)[send].mGain.SetAtOnce(gain);
    // The flag is set without comparing old and new gain, so writing the same value again also
    // counts as a change. The send index is not checked here or in the two setters below: callers
    // must pass one in range.
    Mark(send, FLAG_GAIN);
    WriteGainAndAFLLevels(send);
}

void cFXSendMixer::SetFXSendMute(UBYTE send, bool mute, bool report)
{
    (*mRecords)[send].mMute = mute;
    Mark(send, FLAG_MUTE);
    WriteGainAndAFLLevels(send);
    // The report argument is false when the change came in over MIDI, so it is not echoed to where
    // it came from.
    if (report && mMIDIManager != nullptr)
    {
        mMIDIManager->SendFXSendMute(send, mute);
    }
}

void cFXSendMixer::SetDCAGroupAssign(UBYTE dca, UBYTE send, bool assigned)
{
    sFXSendAttributes& record = (*mRecords)[send];
    record.mInDCAGroup[dca] = assigned;
    // The flags for the DCAs follow one another from FLAG_DCA on, so DCA 0 uses flag 3 and DCA 23
    // uses flag 26.
    Mark(send, UWORD(FLAG_DCA + dca));
    // This has to follow the assignment, because joining or leaving a muted group changes the
    // answer taken from the record.
    MutedByDCAChanged(send, IsDCAMutedFor(record));
    WriteGainAndPAFLLevels(send);
    // GetGlobalPAFLActive counts a DCA's listen only while a send is assigned to it, so an
    // assignment alone can change whether a bus has an active listen.
    if (mDCA != nullptr)
    {
        mDCA->SetPAFLActiveLEDS();
    }
}

// ---------------------------------------------------------------- the entry point

void cFXSendMixer::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    bool inform = false;
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(mRecords->data(), message, false, true, 0);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(mRecords->data(), message);
        return;
    // The only difference from the plain set is that the unfiltered argument is false.
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(mRecords->data(), message, false, false, 0);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateAbsoluteStatus(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        UpdateRelativeStatus(message);
        return;
    default:
        break;
    }
    if (InBlock(method, SEND_LEVEL, kNumberOfFXSends))
    {
        inform = SetFXSendGain(message);
    }
    else if (InBlock(method, SEND_MUTE, kNumberOfFXSends))
    {
        inform = SetFXSendMute(message);
    }
    else if (InBlock(method, PAFL, 2 * kNumberOfFXSends) || InBlock(method, PAFL_TWIN, 2 * kNumberOfFXSends))
    {
        // Both PAFL blocks are reduced to the same index, so 0x1027 and 0x1047 each give 7. The
        // handler informs others itself, hence the return that skips the common step below.
        SetFXSendPAFL(message, UWORD(method - (method >= PAFL_TWIN ? PAFL_TWIN : PAFL)));
        return;
    }
    else if (InBlock(method, DCA_ASSIGN, UWORD(kNumberOfDCAs * kNumberOfFXSends)))
    {
        inform = SetDCAGroupAssign(message);
    }
    else if (InBlock(method, WEDGE_ON, kNumberOfFXSends))
    {
        inform = SetMonitorSwitch(message, &sFXSendAttributes::mWedgeOn, WEDGE_ON);
    }
    else if (InBlock(method, IEM_ON, kNumberOfFXSends))
    {
        inform = SetMonitorSwitch(message, &sFXSendAttributes::mIEMOn, IEM_ON);
    }
    else
    {
        // The report-only block and the base methods.
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A handler that refuses a short payload returns false, so a message that changed nothing is
    // not passed on.
    if (inform)
    {
        InformOtherObjects(message);
    }
}

bool cFXSendMixer::SetFXSendGain(const cJVNetMessage& message)
{
    // The length is checked before the data is read. The same check opens the other message
    // handlers, with one byte for the switches.
    if (!HasPayload(message, 2))
    {
        return false;
    }
    const UBYTE send = UBYTE(message.mMethod - SEND_LEVEL);
    const UWORD value = message.GetDataBufferUWORD(0);
    SetMainGain(send, UWORDToGain(value));
    // The pointer is null until the MIDI manager has been constructed. It is sent the word as
    // received, not the converted gain.
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendFXSendGain(send, value);
    }
    return true;
}

bool cFXSendMixer::SetFXSendMute(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    SetFXSendMute(UBYTE(message.mMethod - SEND_MUTE), UBYTEToBool(message.GetDataBufferUBYTE(0)), true);
    return true;
}

bool cFXSendMixer::SetDCAGroupAssign(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    // The block runs through the 16 sends of DCA 0, then those of DCA 1 and so on. Method 0x1085
    // gives index 37, so DCA 2 and send 5.
    const UWORD index = UWORD(message.mMethod - DCA_ASSIGN);
    const UBYTE dca = UBYTE(index / kNumberOfFXSends);
    const UBYTE send = UBYTE(index % kNumberOfFXSends);
    const bool assigned = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetDCAGroupAssign(dca, send, assigned);
    if (mMIDIManager != nullptr)
    {
        // The MIDI call takes the send before the DCA, the reverse of SetDCAGroupAssign. Both are
        // UBYTE, so a swap would compile unnoticed.
        mMIDIManager->SendFXSendDCAGroupAssign(send, dca, assigned);
    }
    return true;
}

// The member pointer lets the wedge and IEM blocks share one handler, and both mark the same flag.
// No coefficient is written: the switches take effect when a listen on bus 0 is started or
// restored.
bool cFXSendMixer::SetMonitorSwitch(const cJVNetMessage& message, bool sFXSendAttributes::*field, UWORD block)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const UBYTE send = UBYTE(message.mMethod - block);
    (*mRecords)[send].*field = message.GetDataBufferUBYTE(0) != 0;
    Mark(send, FLAG_MONITOR);
    return true;
}

void cFXSendMixer::SetFXSendPAFL(const cJVNetMessage& message, UWORD index)
{
    if (!HasPayload(message, 1))
    {
        return;
    }
    // The two buses of a send lie side by side, so index 7 is send 3 on bus 1.
    const UBYTE send = UBYTE(index / 2);
    const UBYTE paflBus = UBYTE(index % 2);
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (mDCA != nullptr && mDCA->GetSoloInPlaceState() != SOLO_IN_PLACE_OFF &&
        paflBus == mDCA->GetSoloInPlacePAFLNumber())
    {
        // Solo in place owns this bus: everyone, the sender too, sees the listen stay off.
        InformParameterUBYTE(message.mMethod, 0);
        return;
    }
    sFXSendAttributes& record = (*mRecords)[send];
    // A repeat of the present state skips the work here, including the cancelling of other
    // listens, but the message is still passed on below.
    if (paflBus < GetNumberOfPAFLBuses() && record.mPAFL[paflBus] != on)
    {
        if (on && mDCA != nullptr)
        {
            // Only bus 0 steers the monitor channels. RestoreMixPAFLS keeps to the same rule.
            if (paflBus == 0)
            {
                mDCA->ControlMonitorChannels(record.mWedgeOn, record.mIEMOn);
            }
            mDCA->CancelPAFLs(false, paflBus);
            mDCA->CancelPAFLOverride(paflBus);
        }
        // The listen is stored after the cancelling. This mixer's own CancelPAFLs, which the DCA
        // object calls, clears all sends on the bus and would take the new listen with it if the
        // order were turned round.
        record.mPAFL[paflBus] = on;
        if (mDCA != nullptr)
        {
            mDCA->SetPAFLActiveLEDS(paflBus);
        }
        WritePAFLLevel(send, paflBus);
    }
    InformOtherObjects(message);
    // The two blocks mirror one flag, so subscribers of either must hear of the change. The twin
    // is a copy with the same payload and its method moved by 0x20, the size of one block: 0x1047
    // becomes 0x1027 and the reverse.
    cJVNetMessage twin(message);
    twin.mMethod = UWORD(message.mMethod >= PAFL_TWIN ? message.mMethod - 0x20 : message.mMethod + 0x20);
    InformOtherObjects(twin);
}

// ---------------------------------------------------------------- MIDI

void cFXSendMixer::MIDISetMainGain(UBYTE send, UWORD level)
{
    // SetMainGain indexes the records unchecked. Message handlers get their index from a tested
    // block, but a MIDI caller passes any UBYTE, so it is checked here.
    if (send >= kNumberOfFXSends)
    {
        DEBUG_ERR_TRACE("%s: MIDI level for send %d refused", GetName(), int(send));
        return;
    }
    SetMainGain(send, UWORDToGain(level));
    // There is no incoming message to pass on, so the parameter is informed directly, with the
    // level word as it was received.
    InformParameterUWORD(UWORD(SEND_LEVEL + send), level);
}

void cFXSendMixer::MIDISetMainMute(UBYTE send, bool mute)
{
    if (send >= kNumberOfFXSends)
    {
        DEBUG_ERR_TRACE("%s: MIDI mute for send %d refused", GetName(), int(send));
        return;
    }
    SetFXSendMute(send, mute, false);
    MuteChanged(send);
}

void cFXSendMixer::MIDISetDCAGroupAssign(UBYTE dca, UBYTE send, bool assigned)
{
    if (send >= kNumberOfFXSends || dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: MIDI assignment of send %d to DCA %d refused", GetName(), int(send), int(dca));
        return;
    }
    SetDCAGroupAssign(dca, send, assigned);
    // This is the reverse of the split made for messages: DCA 2 and send 5 give 0x1060 + 32 + 5 =
    // 0x1085.
    InformParameterUBYTE(UWORD(DCA_ASSIGN + kNumberOfFXSends * dca + send), BoolToUBYTE(assigned));
}

// ---------------------------------------------------------------- DCA object and monitor manager

void cFXSendMixer::SetDCAGroupGain(UBYTE dca, SWORD gain)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: level for DCA %d refused", GetName(), int(dca));
        return;
    }
    // The gain is kept even if no send is assigned to the DCA, so a send assigned later picks it
    // up at once.
    mDCAGains[dca] = gain;
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        if ((*mRecords)[send].mInDCAGroup[dca])
        {
            WriteGainAndAFLLevels(send);
        }
    }
}

void cFXSendMixer::SetDCAGroupMute(UBYTE dca, bool mute)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: mute for DCA %d refused", GetName(), int(dca));
        return;
    }
    mDCAMutes[dca] = mute;
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        if ((*mRecords)[send].mInDCAGroup[dca])
        {
            WriteGainAndAFLLevels(send);
            // The state is worked out anew because another group may still hold the send: in DCAs
            // 3 and 7, both muted, it stays muted when only DCA 3 is released.
            MutedByDCAChanged(send, IsChannelMutedByDCA(send));
        }
    }
}

void cFXSendMixer::SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: listen for DCA %d refused", GetName(), int(dca));
        return;
    }
    if (paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    mDCAPAFL[dca][paflBus] = on;
    // All sends can be written without testing the assignment, because the level calculation finds
    // out for itself which of them the DCA reaches.
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        WritePAFLLevel(send, paflBus);
    }
}

void cFXSendMixer::SetAFLMode(bool afl, UBYTE paflBus)
{
    // The fixed number of buses is the limit here, not the configured one, so the mode is also
    // kept for a bus the present configuration leaves out.
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    mAFLMode[paflBus] = afl;
    // A change of mode moves each active listen between 0 and the send's effective gain, so the
    // whole bus is written again.
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        WritePAFLLevel(send, paflBus);
    }
}

void cFXSendMixer::MutePAFLBuss(bool mute, UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    // The listens themselves stay set while the bus is muted, and their levels return when it is
    // released.
    mPAFLBusMuted[paflBus] = mute;
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        WritePAFLLevel(send, paflBus);
    }
}

void cFXSendMixer::CancelPAFLs(UBYTE paflBus, bool force)
{
    if (paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    // The DCA listens go first. Otherwise the writes below would still find them active for the
    // assigned sends and leave those feeding the bus.
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        mDCAPAFL[dca][paflBus] = false;
    }
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        bool& pafl = (*mRecords)[send].mPAFL[paflBus];
        // With force, off is also reported for sends whose listen was already off, which brings a
        // subscriber showing something else back into line.
        if (pafl || force)
        {
            pafl = false;
            InformParameterUBYTE(UWORD(PAFL + 2 * send + paflBus), 0);
        }
        // The write stands outside the condition because a send may have been heard only through a
        // DCA, with no listen of its own to clear.
        WritePAFLLevel(send, paflBus);
    }
}

void cFXSendMixer::StashAndClearMixPAFLS(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        bool& pafl = (*mRecords)[send].mPAFL[paflBus];
        // Only the sends' own listens are stashed, not those of the DCAs. A second stash on the
        // same bus before the restore would store the cleared state over the first one.
        mStashedPAFL[send][paflBus] = pafl;
        if (pafl)
        {
            pafl = false;
            InformParameterUBYTE(UWORD(PAFL + 2 * send + paflBus), 0);
            WritePAFLLevel(send, paflBus);
        }
    }
}

void cFXSendMixer::RestoreMixPAFLS(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        sFXSendAttributes& record = (*mRecords)[send];
        record.mPAFL[paflBus] = mStashedPAFL[send][paflBus];
        if (!record.mPAFL[paflBus])
        {
            continue;
        }
        // A restored listen steers the monitor channels in the same way as a newly pressed one,
        // and again for bus 0 only.
        if (paflBus == 0 && mDCA != nullptr)
        {
            mDCA->ControlMonitorChannels(record.mWedgeOn, record.mIEMOn);
        }
        InformParameterUBYTE(UWORD(PAFL + 2 * send + paflBus), 1);
        WritePAFLLevel(send, paflBus);
    }
}

bool cFXSendMixer::GetGlobalPAFLActive(UBYTE paflBus) const
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return false;
    }
    for (const sFXSendAttributes& record : *mRecords)
    {
        if (record.mPAFL[paflBus])
        {
            return true;
        }
    }
    // A DCA's listen counts only if at least one send is in its group. Bus mutes play no part,
    // since this asks for listens and not for levels.
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (mDCAPAFL[dca][paflBus] && AreAnyFXSendsInDCAGroup(dca))
        {
            return true;
        }
    }
    return false;
}

void cFXSendMixer::SoloInPlaceStateChanged()
{
    // Without a DCA object bus 0 is taken. A number beyond the last bus is turned away before it
    // can index the records.
    const UBYTE paflBus = mDCA != nullptr ? mDCA->GetSoloInPlacePAFLNumber() : 0;
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        bool& pafl = (*mRecords)[send].mPAFL[paflBus];
        if (pafl)
        {
            pafl = false;
            InformParameterUBYTE(UWORD(PAFL + 2 * send + paflBus), 0);
        }
    }
}

void cFXSendMixer::NewMixerConfiguration()
{
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        (*mRecords)[send].Reset();
        // The stash goes too, so a later restore cannot bring back listens from the former
        // configuration. The DCA levels, mutes, listens and AFL modes are kept, as they mirror
        // state set from outside.
        mStashedPAFL[send][0] = false;
        mStashedPAFL[send][1] = false;
        // Reset has left the send with no level, listen or group, so all three writes come out as
        // off.
        WritePAFLLevel(send, 0);
        WritePAFLLevel(send, 1);
        WriteSendGain(send);
    }
}

// ---------------------------------------------------------------- a new subscriber's current value

void cFXSendMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD m = sourceMethod;
    if (InBlock(m, SEND_LEVEL, kNumberOfFXSends))
    {
        // The level is the one value here that takes two bytes, so its reply is built by hand; the
        // switches share the one-byte reply at the end. The gain is turned back into the word form
        // used in SEND_LEVEL messages.
        mReplyMessage.SetLength(2);
        mReplyMessage.SetDataBufferUWORD(GainToUWORD((*mRecords)[m - SEND_LEVEL].mGain.mCurrentGain), 0);
        mReplyMessage.mConnectionId = connectionId;
        mReplyMessage.mDestination = handle;
        mReplyMessage.mMethod = destinationMethod;
        SyscallSendMessage(mReplyMessage);
        return;
    }
    if (InBlock(m, MUTED_BY_DCA, kNumberOfFXSends))
    {
        // This state is stored nowhere and is derived from the assignments and DCA mutes when
        // asked for.
        const UBYTE send = UBYTE(m - MUTED_BY_DCA);
        MutedByDCAChanged(send, IsChannelMutedByDCA(send));
        return;
    }
    bool value = false;
    if (InBlock(m, SEND_MUTE, kNumberOfFXSends))
    {
        value = (*mRecords)[m - SEND_MUTE].mMute;
    }
    else if (InBlock(m, PAFL, 2 * kNumberOfFXSends) || InBlock(m, PAFL_TWIN, 2 * kNumberOfFXSends))
    {
        // Either PAFL block reads the same flag, so subscribers of both get the same answer.
        const UWORD i = UWORD(m - (m >= PAFL_TWIN ? PAFL_TWIN : PAFL));
        value = (*mRecords)[i / 2].mPAFL[i % 2];
    }
    else if (InBlock(m, DCA_ASSIGN, UWORD(kNumberOfDCAs * kNumberOfFXSends)))
    {
        const UWORD i = UWORD(m - DCA_ASSIGN);
        // The remainder picks the send's record and the quotient the DCA within it, matching the
        // order used by the assignment messages.
        value = (*mRecords)[i % kNumberOfFXSends].mInDCAGroup[i / kNumberOfFXSends];
    }
    else if (InBlock(m, WEDGE_ON, kNumberOfFXSends))
    {
        value = (*mRecords)[m - WEDGE_ON].mWedgeOn;
    }
    else if (InBlock(m, IEM_ON, kNumberOfFXSends))
    {
        value = (*mRecords)[m - IEM_ON].mIEMOn;
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(value));
}
