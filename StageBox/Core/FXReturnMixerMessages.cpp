// The FX return mixer's entry point and its parameter-message handlers.
#include "StageBox/Core/FXReturnMixer.h"

#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/MixerPanMessages.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

namespace
{
constexpr UWORD kPerChannel = cFXMixer::kNumberOfChannels;
// One value per channel and bus: 32 * 56 = 1792, or 0x700, which is why RAW_GAIN at 0x1000 is
// followed by MAIN_GAIN at 0x1700.
constexpr UWORD kPerBus = cFXMixer::kNumberOfChannels * cMixer::kNumberOfMixes;
} // namespace

// Each block's first method and size, from the parameter map; the index passed is the method less the first.
const cFXMixer::sBlock cFXMixer::kBlocks[] = {
    {RAW_GAIN, kPerBus, &cFXMixer::SetRawGain},
    {MAIN_GAIN, kPerChannel, &cFXMixer::SetMainGain},
    {MAIN_ON, kPerChannel, &cFXMixer::SetMainOnSwitch},
    {MAIN_MONO_ON, kPerChannel, &cFXMixer::SetMainMonoOnSwitch},
    {MUTE, kPerChannel, &cFXMixer::SetMainMute},
    {IMAGE_CONTROL_1, kPerChannel, &cFXMixer::SetImageControl1},
    {IMAGE_CONTROL_2, kPerChannel, &cFXMixer::SetImageControl2},
    {LCR_MODE, kPerChannel, &cFXMixer::SetLCRMode},
    {DIVERGENCE, kPerChannel, &cFXMixer::SetMainDivergence},
    {LFE_SEND, kPerChannel, &cFXMixer::SetMainLFESend},
    {NON_LFE_LEVEL, kPerChannel, &cFXMixer::SetMainNonLFELevel},
    {PAFL, 2 * kPerChannel, &cFXMixer::SetPAFLState},
    {PAFL_TWIN, 2 * kPerChannel, &cFXMixer::SetPAFLTwinState},
    {GROUP_ON, kPerBus, &cFXMixer::SetGroupSwitch},
    {AUX_ON, kPerBus, &cFXMixer::SetAuxOnSwitch},
    {AUX_PRE, kPerBus, &cFXMixer::SetAuxPreSwitch},
    {AUX_GAIN, kPerBus, &cFXMixer::SetAuxGain},
    {AUX_PAN, kPerBus, &cFXMixer::SetAuxPan},
    {DCA_ASSIGN, kPerChannel * kNumberOfDCAs, &cFXMixer::SetDCAGroupSwitch},
    {MUTED_BY_DCA_OR_SIP, kPerChannel, &cFXMixer::ReportOnly},
    {WEDGE_ON, kPerChannel, &cFXMixer::SetWedgeOnSwitch},
    {IEM_ON, kPerChannel, &cFXMixer::SetIEMOnSwitch},
    {ALL_GROUP_ON, kNumberOfMixes, &cFXMixer::SetAllGroupOnSwitch},
    {ALL_AUX_ON, kNumberOfMixes, &cFXMixer::SetAllAuxOnSwitch},
    {ALL_AUX_PRE, kNumberOfMixes, &cFXMixer::SetAllAuxPreSwitch},
    {MATRIX_ON, kPerBus, &cFXMixer::SetMatrixOnSwitch},
    {MATRIX_PRE, kPerBus, &cFXMixer::SetMatrixPreSwitch},
    {MATRIX_GAIN, kPerBus, &cFXMixer::SetMatrixGain},
    {MATRIX_PAN, kPerBus, &cFXMixer::SetMatrixPan},
    {SIP_SAFE, kPerChannel, &cFXMixer::SetSIPSafeSwitch},
};

// ---------------------------------------------------------------- helpers

bool cFXMixer::ReadPosition(const cJVNetMessage& message, UWORD value, UBYTE& position) const
{
    return nMixerPanMessages::ReadPosition(message, GetName(), value, position);
}

bool cFXMixer::ReadSwitch(const cJVNetMessage& message, bool& on) const
{
    // The length is checked before the byte is read. On a short message the output is left
    // untouched, so callers must not use it after false.
    if (!HasPayload(message, 1))
    {
        return false;
    }
    on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    return true;
}

// Gives the gain in two forms: the converted one for the mixer's setters, and the value as
// received, which some handlers forward to the MIDI manager.
bool cFXMixer::ReadGain(const cJVNetMessage& message, SWORD& gain, UWORD& value) const
{
    if (!HasPayload(message, 2))
    {
        return false;
    }
    value = message.GetDataBufferUWORD(0);
    gain = UWORDToGain(value);
    return true;
}

// ---------------------------------------------------------------- the entry point

void cFXMixer::EntrypointMessage(cJVNetMessage& message)
{
    // Status messages are taken out first; one that is handled reaches neither the parameter
    // blocks nor the base entry point.
    if (HandleStatusMessage(message))
    {
        return;
    }
    const UWORD method = message.mMethod;
    for (const sBlock& block : kBlocks)
    {
        // The range is half open, and the blocks do not overlap, so at most one matches. Method
        // 0x1725 falls in MAIN_ON and gives index 5. The index is below the block's count, which
        // is why the handlers do not check their channel or bus again.
        if (method >= block.mFirst && method < block.mFirst + block.mCount)
        {
            // False means that the message was refused or that the handler has dealt with the
            // informing itself; in both cases it is not passed on.
            if ((this->*block.mHandler)(message, UWORD(method - block.mFirst)))
            {
                InformOtherObjects(message);
            }
            // Returns even after a refusal, so that a method belonging to a block does not also
            // run through the base entry point.
            return;
        }
    }
    // Change tracking and updates, and the base methods.
    cMixer::EntrypointMessage(message);
}

// ---------------------------------------------------------------- per-channel items

bool cFXMixer::SetRawGain(cJVNetMessage& message, UWORD index)
{
    SWORD gain = 0;
    UWORD value = 0;
    if (!ReadGain(message, gain, value))
    {
        return false;
    }
    // Per-bus blocks hold 56 buses for channel 0, then 56 for channel 1, and so on: index 117 is
    // channel 2, bus 5. The call is qualified because this class's handler of the same name hides
    // the base setter.
    cMixer::SetRawGain(UBYTE(index / kNumberOfMixes), UBYTE(index % kNumberOfMixes), gain);
    return true;
}

bool cFXMixer::SetMainGain(cJVNetMessage& message, UWORD index)
{
    SWORD gain = 0;
    UWORD value = 0;
    if (!ReadGain(message, gain, value))
    {
        return false;
    }
    cMixer::SetMainGain(UBYTE(index), gain);
    // The pointer is null until a MIDI manager has attached itself, so each send to it is guarded.
    if (mMIDIManager != nullptr)
    {
        // MIDI counts FX returns, not channels: channels 6 and 7 both report as return 3. It gets
        // the value as received, not the converted gain.
        mMIDIManager->SendFXReturnGain(UBYTE(index / 2), value);
    }
    return true;
}

bool cFXMixer::SetMainOnSwitch(cJVNetMessage& message, UWORD index)
{
    bool on = false;
    if (!ReadSwitch(message, on))
    {
        return false;
    }
    cMixer::SetMainOnSwitch(UBYTE(index), on);
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendFXReturnMainOn(UBYTE(index / 2), on);
    }
    return true;
}

bool cFXMixer::SetMainMonoOnSwitch(cJVNetMessage& message, UWORD index)
{
    bool on = false;
    if (!ReadSwitch(message, on))
    {
        return false;
    }
    cMixer::SetMainMonoOnSwitch(UBYTE(index), on);
    return true;
}

bool cFXMixer::SetMainMute(cJVNetMessage& message, UWORD index)
{
    bool mute = false;
    if (!ReadSwitch(message, mute))
    {
        return false;
    }
    const UBYTE channel = UBYTE(index);
    // The old state is kept because the comparison below has to be with the stored mute after the
    // setter has run, not with the requested one.
    const bool before = mAttributes[channel].mMute;
    cMixer::SetMainMute(channel, mute);
    if (mAttributes[channel].mMute != before)
    {
        // Called only on a real change; repeating the present state sets the mute again but does
        // not come here.
        MuteChanged(channel);
    }
    if (mMIDIManager != nullptr)
    {
        // Unlike MuteChanged, this is sent on a repeated state too, and carries the requested
        // mute.
        mMIDIManager->SendFXReturnMute(UBYTE(index / 2), mute);
    }
    return true;
}

bool cFXMixer::SetImageControl1(cJVNetMessage& message, UWORD index)
{
    UBYTE position = 0;
    UWORD frames = 0;
    if (!ReadPanMessage(message, position, frames))
    {
        return false;
    }
    const UBYTE channel = UBYTE(index);
    // The 8-bit position goes into the high byte of the stored 16-bit one: position 64 becomes
    // 0x4000. The static-style setter works on the attributes it is given, and the gains follow in
    // a separate step.
    cMixer::SetImageControl1(mAttributes, channel, UWORD(position << 8), frames);
    // Must come after the attributes are changed, as the gains are worked out for the channel's
    // new image.
    SetThisInputsGains(channel);
    // Passes on the stored image control rather than the received position, so the followers start
    // from what the mixer now holds, with the same frame count.
    UpdateFollowPan(channel, mAttributes[channel].mImageControl1, frames);
    return true;
}

bool cFXMixer::SetImageControl2(cJVNetMessage& message, UWORD index)
{
    UBYTE position = 0;
    UWORD frames = 0;
    if (!ReadPanMessage(message, position, frames))
    {
        return false;
    }
    // Same scaling as for the first image control, but this one does not drive the follow pans.
    cMixer::SetImageControl2(mAttributes, UBYTE(index), UWORD(position << 8), frames);
    SetThisInputsGains(UBYTE(index));
    return true;
}

bool cFXMixer::SetLCRMode(cJVNetMessage& message, UWORD index)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    cMixer::SetLCRMode(mAttributes, UBYTE(index), eLCRMode(message.GetDataBufferUBYTE(0)));
    // The mode affects how the channel is spread over the main buses, so its gains are set anew
    // once the mode is stored.
    SetThisInputsGains(UBYTE(index));
    return true;
}

bool cFXMixer::SetMainDivergence(cJVNetMessage& message, UWORD index)
{
    // Divergence carries a position only, with no frame count, so it is read here directly instead
    // of through ReadPanMessage. The length test must precede the read of the 16-bit value.
    if (!HasPayload(message, 2))
    {
        return false;
    }
    UBYTE position = 0;
    // A value outside the pan tables ends the handler before anything is stored or passed on.
    if (!ReadPosition(message, message.GetDataBufferUWORD(0), position))
    {
        return false;
    }
    cMixer::SetMainDivergence(mAttributes, UBYTE(index), UWORD(position << 8), true);
    SetThisInputsGains(UBYTE(index));
    return true;
}

bool cFXMixer::SetMainLFESend(cJVNetMessage& message, UWORD index)
{
    SWORD gain = 0;
    UWORD value = 0;
    if (!ReadGain(message, gain, value))
    {
        return false;
    }
    // The received value is read but not needed here, because this setting is not sent to the MIDI
    // manager.
    cMixer::SetMainLFESend(UBYTE(index), gain);
    return true;
}

bool cFXMixer::SetMainNonLFELevel(cJVNetMessage& message, UWORD index)
{
    SWORD gain = 0;
    UWORD value = 0;
    if (!ReadGain(message, gain, value))
    {
        return false;
    }
    cMixer::SetMainNonLFELevel(UBYTE(index), gain);
    return true;
}

bool cFXMixer::SetWedgeOnSwitch(cJVNetMessage& message, UWORD index)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    // Any non-zero byte counts as on.
    cMixer::SetWedgeOnSwitch(UBYTE(index), message.GetDataBufferUBYTE(0) != 0);
    return true;
}

bool cFXMixer::SetIEMOnSwitch(cJVNetMessage& message, UWORD index)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    cMixer::SetIEMOnSwitch(UBYTE(index), message.GetDataBufferUBYTE(0) != 0);
    return true;
}

bool cFXMixer::SetSIPSafeSwitch(cJVNetMessage& message, UWORD index)
{
    bool safe = false;
    if (!ReadSwitch(message, safe))
    {
        return false;
    }
    SetSIPSafe(UBYTE(index), safe);
    return true;
}

// Having a handler for this block keeps its methods from falling through to the base entry point.
bool cFXMixer::ReportOnly(cJVNetMessage&, UWORD)
{
    // Computed from the DCAs and solo in place; a set changes nothing.
    return true;
}

bool cFXMixer::SetPAFLState(cJVNetMessage& message, UWORD index)
{
    // Each PAFL handler hands over the first method of the opposite block, so the shared routine
    // can address the twin of the parameter being set.
    SetPAFLFromMessage(message, index, PAFL_TWIN);
    // False keeps EntrypointMessage from passing the original message on after the shared routine
    // has run.
    return false;
}

bool cFXMixer::SetPAFLTwinState(cJVNetMessage& message, UWORD index)
{
    SetPAFLFromMessage(message, index, PAFL);
    return false;
}

// ---------------------------------------------------------------- per-bus items

bool cFXMixer::SetBusSwitch(const cJVNetMessage& message, UWORD index, void (cMixer::*set)(UBYTE, UBYTE, bool))
{
    // Common path of the per-bus switches: the value is read first, then the index is split into
    // channel and bus for the given setter. The last index, 1791, gives channel 31, bus 55. A
    // short message returns before the setter is called.
    bool on = false;
    if (!ReadSwitch(message, on))
    {
        return false;
    }
    (this->*set)(UBYTE(index / kNumberOfMixes), UBYTE(index % kNumberOfMixes), on);
    return true;
}

bool cFXMixer::SetGroupSwitch(cJVNetMessage& message, UWORD index)
{
    // The base setter is named explicitly; the handler of the same name takes a message and an
    // index and would not fit the pointer type.
    return SetBusSwitch(message, index, &cMixer::SetGroupSwitch);
}

bool cFXMixer::SetAuxOnSwitch(cJVNetMessage& message, UWORD index)
{
    return SetBusSwitch(message, index, &cMixer::SetAuxOnSwitch);
}

bool cFXMixer::SetAuxPreSwitch(cJVNetMessage& message, UWORD index)
{
    return SetBusSwitch(message, index, &cMixer::SetAuxPreSwitch);
}

bool cFXMixer::SetMatrixOnSwitch(cJVNetMessage& message, UWORD index)
{
    return SetBusSwitch(message, index, &cMixer::SetMatrixOnSwitch);
}

bool cFXMixer::SetMatrixPreSwitch(cJVNetMessage& message, UWORD index)
{
    return SetBusSwitch(message, index, &cMixer::SetMatrixPreSwitch);
}

bool cFXMixer::SetAuxGain(cJVNetMessage& message, UWORD index)
{
    SWORD gain = 0;
    UWORD value = 0;
    if (!ReadGain(message, gain, value))
    {
        return false;
    }
    const UBYTE channel = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    cMixer::SetAuxGain(channel, bus, gain);
    if (mMIDIManager != nullptr)
    {
        // The bus is sent unchanged while the channel is halved, so both sides of a pair report as
        // the same send.
        mMIDIManager->SendFXReturnSendGain(UBYTE(channel / 2), bus, value);
    }
    return true;
}

bool cFXMixer::SetMatrixGain(cJVNetMessage& message, UWORD index)
{
    SWORD gain = 0;
    UWORD value = 0;
    if (!ReadGain(message, gain, value))
    {
        return false;
    }
    cMixer::SetMatrixGain(UBYTE(index / kNumberOfMixes), UBYTE(index % kNumberOfMixes), gain);
    return true;
}

bool cFXMixer::SetAuxPan(cJVNetMessage& message, UWORD index)
{
    const UBYTE channel = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    // Tested before the payload is read: while the bus follows the main pan, the content of the
    // message does not matter.
    if (IsMixNumberFollowPanOn(bus))
    {
        // The pan follows the main pan: everyone, the sender too, is told it as it stands.
        InformObjectsOfNewAuxPanSetting(channel, bus, mAttributes[channel].mAuxPan[bus], 0);
        // Passing the message on would spread the sender's position, which was not stored.
        return false;
    }
    UBYTE position = 0;
    UWORD frames = 0;
    if (!ReadPanMessage(message, position, frames))
    {
        return false;
    }
    // Only the setter is called here; unlike the image controls, no SetThisInputsGains step
    // follows in this handler.
    cMixer::SetAuxPan(mAttributes, channel, bus, UWORD(position << 8), frames, false);
    return true;
}

bool cFXMixer::SetMatrixPan(cJVNetMessage& message, UWORD index)
{
    const UBYTE channel = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    // As with the aux pan, a following bus answers with the stored matrix pan, and the requested
    // position is neither stored nor passed on.
    if (IsMixNumberFollowPanOn(bus))
    {
        InformObjectsOfNewMatrixPanSetting(channel, bus, mAttributes[channel].mMatrixPan[bus], 0);
        return false;
    }
    UBYTE position = 0;
    UWORD frames = 0;
    if (!ReadPanMessage(message, position, frames))
    {
        return false;
    }
    cMixer::SetMatrixPan(mAttributes, channel, bus, UWORD(position << 8), frames, false);
    return true;
}

bool cFXMixer::SetDCAGroupSwitch(cJVNetMessage& message, UWORD index)
{
    bool assigned = false;
    if (!ReadSwitch(message, assigned))
    {
        return false;
    }
    // This block is laid out by DCA, 24 to a channel, not by bus: index 77 is channel 3, DCA 5.
    const UBYTE channel = UBYTE(index / kNumberOfDCAs);
    const UBYTE dca = UBYTE(index % kNumberOfDCAs);
    // The setter takes the DCA first and the channel second. Both are UBYTE, so swapped arguments
    // would compile without complaint.
    cMixer::SetDCAGroupAssign(dca, channel, assigned);
    if (mMIDIManager != nullptr)
    {
        // Dividing by 48 goes straight to the FX return: index 77 gives 1, the same as channel 3
        // halved.
        mMIDIManager->SendFXReturnDCAGroupAssign(UBYTE(index / (2 * kNumberOfDCAs)), dca, assigned);
    }
    return true;
}

bool cFXMixer::SetAllGroupOnSwitch(cJVNetMessage& message, UWORD index)
{
    // Here the index is the bus itself. The block's first method, the attribute field and the
    // setter must all name the same switch, since the shared routine relies on them together to
    // cover the bus across channels.
    return SetAllSwitch(message, index, GROUP_ON, &sInputAttributes::mGroupOn, &cMixer::SetGroupSwitch);
}

bool cFXMixer::SetAllAuxOnSwitch(cJVNetMessage& message, UWORD index)
{
    return SetAllSwitch(message, index, AUX_ON, &sInputAttributes::mAuxOn, &cMixer::SetAuxOnSwitch);
}

bool cFXMixer::SetAllAuxPreSwitch(cJVNetMessage& message, UWORD index)
{
    // Uses the pre switch's block, field and setter, so that the aux on states are left alone.
    return SetAllSwitch(message, index, AUX_PRE, &sInputAttributes::mAuxPre, &cMixer::SetAuxPreSwitch);
}
