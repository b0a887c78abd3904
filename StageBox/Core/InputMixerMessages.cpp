// The input mixer's entry point and its parameter-message setters.
#include "StageBox/Core/InputMixer.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MixerPanMessages.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

namespace
{
typedef sInputSceneSafeRecallFilterBase tFlags;

// The range is half open: a block at 100 with a count of 96 takes 100 to 195, and 196 belongs to
// whatever follows. The sum is made in int, so a block near the top of the UWORD range does not
// wrap round.
bool InBlock(UWORD method, UWORD block, UWORD count)
{
    return method >= block && method < block + count;
}
} // namespace

// ---------------------------------------------------------------- the entry point

void cInputMixer::EntrypointMessage(cJVNetMessage& message)
{
    // Status messages are taken out first, so none of the parameter blocks below sees them.
    if (HandleStatusMessage(message))
    {
        return;
    }
    const UWORD method = message.mMethod;
    // Stays false when a setter refuses a message or has already told the subscribers itself; the
    // message is then not passed on at the end.
    bool inform = false;
    // Where a block holds more than one number per input, its length is the distance to the next
    // block's start. These tests therefore depend on the order of the parameter numbers: a block
    // inserted between two of them would be taken for part of the first.
    if (InBlock(method, RAW_GAIN, MAIN_GAIN - RAW_GAIN))
    {
        // The raw gain setter returns nothing, so the payload is checked here and the message is
        // then passed on without a further test.
        if (!HasPayload(message, 2))
        {
            return;
        }
        SetRawGain(message);
        inform = true;
    }
    else if (InBlock(method, MAIN_GAIN, kNumberOfInputs))
    {
        inform = SetMainGain(message);
    }
    else if (InBlock(method, MAIN_ON, kNumberOfInputs))
    {
        inform = SetMainOnSwitch(message);
    }
    else if (InBlock(method, MAIN_MONO_ON, kNumberOfInputs))
    {
        inform = SetMainMonoOnSwitch(message);
    }
    else if (InBlock(method, MUTE, kNumberOfInputs))
    {
        inform = SetMainMute(message);
    }
    else if (InBlock(method, IMAGE_CONTROL_1, kNumberOfInputs))
    {
        inform = SetImageControl1(message);
    }
    else if (InBlock(method, IMAGE_CONTROL_2, kNumberOfInputs))
    {
        inform = SetImageControl2(message);
    }
    else if (InBlock(method, LCR_MODE, kNumberOfInputs))
    {
        inform = SetLCRMode(message);
    }
    else if (InBlock(method, DIVERGENCE, kNumberOfInputs))
    {
        inform = SetMainDivergence(message);
    }
    else if (InBlock(method, LFE_SEND, kNumberOfInputs))
    {
        inform = SetMainLFESend(message);
    }
    else if (InBlock(method, NON_LFE_LEVEL, kNumberOfInputs))
    {
        inform = SetMainNonLFELevel(message);
    }
    else if (InBlock(method, PAFL, 2 * kNumberOfInputs) || InBlock(method, PAFL_TWIN, 2 * kNumberOfInputs))
    {
        // Subscribers of either number follow.
        const bool twin = method >= PAFL_TWIN;
        // Either block is reduced to the same index, and the other block's start goes along so
        // that its number can be told too: PAFL_TWIN + 5 gives index 5 with PAFL as the
        // counterpart. The test for the twin works because PAFL_TWIN is the higher of the two
        // blocks.
        SetPAFLFromMessage(message, UWORD(method - (twin ? PAFL_TWIN : PAFL)), twin ? PAFL : PAFL_TWIN);
        return;
    }
    else if (InBlock(method, GROUP_ON, AUX_ON - GROUP_ON))
    {
        inform = SetGroupSwitch(message);
    }
    else if (InBlock(method, AUX_ON, AUX_PRE - AUX_ON))
    {
        inform = SetAuxOnSwitch(message);
    }
    else if (InBlock(method, AUX_PRE, AUX_GAIN - AUX_PRE))
    {
        inform = SetAuxPreSwitch(message);
    }
    else if (InBlock(method, AUX_GAIN, AUX_PAN - AUX_GAIN))
    {
        inform = SetAuxGain(message);
    }
    else if (InBlock(method, AUX_PAN, DCA_ASSIGN - AUX_PAN))
    {
        inform = SetAuxPan(message);
    }
    else if (InBlock(method, DCA_ASSIGN, MUTED_BY_DCA_OR_SIP - DCA_ASSIGN))
    {
        inform = SetDCAGroupSwitch(message);
    }
    else if (InBlock(method, WEDGE_ON, kNumberOfInputs))
    {
        inform = SetWedgeOnSwitch(message);
    }
    else if (InBlock(method, IEM_ON, kNumberOfInputs))
    {
        inform = SetIEMOnSwitch(message);
    }
    else if (InBlock(method, ALL_GROUP_ON, kNumberOfMixes))
    {
        inform = SetAllGroupOnSwitch(message);
    }
    else if (InBlock(method, ALL_AUX_ON, kNumberOfMixes))
    {
        inform = SetAllAuxOnSwitch(message);
    }
    else if (InBlock(method, ALL_AUX_PRE, kNumberOfMixes))
    {
        inform = SetAllAuxPreSwitch(message);
    }
    else if (InBlock(method, AMM_ASSIGN, kNumberOfInputs))
    {
        SetAMMInputStatus(message);
        return;
    }
    else if (InBlock(method, SIP_SAFE, kNumberOfInputs))
    {
        // SetSIPSafe takes plain values and not the message, so the length has to be checked
        // before the byte is read.
        if (!HasPayload(message, 1))
        {
            return;
        }
        SetSIPSafe(UBYTE(method - SIP_SAFE), UBYTEToBool(message.GetDataBufferUBYTE(0)));
        inform = true;
    }
    else
    {
        // Change tracking and updates, the read-only parameters and the base methods.
        cMixer::EntrypointMessage(message);
        return;
    }
    if (inform)
    {
        // Passes on the message as received, under the number of the addressed input. Gang members
        // have other numbers, so the setters tell those themselves.
        InformOtherObjects(message);
    }
}

// ---------------------------------------------------------------- per-input items

bool cInputMixer::SetMainGain(const cJVNetMessage& message)
{
    // The length is checked before anything is read or changed, so a short message leaves the
    // mixer as it was.
    if (!HasPayload(message, 2))
    {
        return false;
    }
    // The entry point has already placed the method inside this block, so the difference is a
    // valid input number.
    const UBYTE input = UBYTE(message.mMethod - MAIN_GAIN);
    const UWORD value = message.GetDataBufferUWORD(0);
    const SWORD gain = UWORDToGain(value);
    SetMainGain(input, gain);
    // The members get the same absolute gain as the addressed input, not the same change, so any
    // offset between ganged faders is lost at the first move.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedMainGain,
                      [&](UBYTE member)
                      {
                          SetMainGain(member, gain);
                          InformParameterWithData(UWORD(MAIN_GAIN + member), message);
                      });
    // Told once with the value as received, for the addressed input only; the members' faders are
    // not sent from here.
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendInputMainGain(input, value);
    }
    return true;
}

bool cInputMixer::SetMainOnSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - MAIN_ON);
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetMainOnSwitch(input, on);
    // The main switch counts as routing, so it spreads under the same flag as the sends and not
    // with the fader or the mute.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetMainOnSwitch(member, on);
                          InformParameterWithData(UWORD(MAIN_ON + member), message);
                      });
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendInputMainOn(input, on);
    }
    return true;
}

bool cInputMixer::SetMainMonoOnSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - MAIN_MONO_ON);
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetMainMonoOnSwitch(input, on);
    // Same gang rule as the main on switch, but there is no MIDI step for this one.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetMainMonoOnSwitch(member, on);
                          InformParameterWithData(UWORD(MAIN_MONO_ON + member), message);
                      });
    return true;
}

bool cInputMixer::SetMainMute(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - MUTE);
    const bool mute = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetMainMute(input, mute);
    // The mute has a gang flag of its own, so a gang can share its routing or its faders and still
    // be muted input by input.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedMainMute,
                      [&](UBYTE member)
                      {
                          SetMainMute(member, mute);
                          InformParameterWithData(UWORD(MUTE + member), message);
                      });
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendInputMute(input, mute);
    }
    return true;
}

bool cInputMixer::SetImageControl1(const cJVNetMessage& message)
{
    UBYTE position = 0;
    UWORD frames = 0;
    // One call takes both the position and the frame count out of the message and tells whether
    // they can be used; the zeros above are only starting values.
    if (!ReadPanMessage(message, position, frames))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - IMAGE_CONTROL_1);
    const UWORD value = UWORD(position << 8);
    // The right input of a stereo pair does not store the position. Its gains are still renewed,
    // and returning true still passes the message on.
    if (!IsRightOfPair(input))
    {
        SetImageControl1(mAttributes, input, value, frames);
    }
    // Must follow the store above, or the gains would be made from the old position.
    SetThisInputsGains(input);
    // Send pans that follow the main pan are moved here, with the same frame count as the control
    // itself.
    UpdateFollowPan(input, mAttributes[input].mImageControl1, frames);
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedPans,
                      [&](UBYTE member)
                      {
                          if (!IsRightOfPair(member))
                          {
                              // Members are given 0 frames, whatever the message asked for the
                              // addressed input.
                              SetImageControl1(mAttributes, member, value, 0);
                          }
                          SetThisInputsGains(member);
                          // Members' subscribers get the bare position, not the shifted value and
                          // without the message's frame count.
                          InformParameterUWORD(UWORD(IMAGE_CONTROL_1 + member), position);
                          // The member's following pans are moved from the addressed input's
                          // control, which already holds the new position. This also serves a
                          // right input, whose own control was not written.
                          UpdateFollowPan(member, mAttributes[input].mImageControl1, 0);
                      });
    return true;
}

bool cInputMixer::SetImageControl2(const cJVNetMessage& message)
{
    UBYTE position = 0;
    UWORD frames = 0;
    if (!ReadPanMessage(message, position, frames))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - IMAGE_CONTROL_2);
    const UWORD value = UWORD(position << 8);
    // Works like image control 1, including the rule for right inputs, but does not touch the pans
    // that follow the main pan.
    if (!IsRightOfPair(input))
    {
        SetImageControl2(mAttributes, input, value, frames);
    }
    SetThisInputsGains(input);
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedPans,
                      [&](UBYTE member)
                      {
                          if (!IsRightOfPair(member))
                          {
                              SetImageControl2(mAttributes, member, value, 0);
                          }
                          SetThisInputsGains(member);
                          InformParameterUWORD(UWORD(IMAGE_CONTROL_2 + member), position);
                      });
    return true;
}

bool cInputMixer::SetLCRMode(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - LCR_MODE);
    // The mode is set on the addressed input alone, with no gang step. The gains are made again
    // afterwards because they must be worked out under the new mode.
    SetLCRMode(mAttributes, input, eLCRMode(message.GetDataBufferUBYTE(0)));
    SetThisInputsGains(input);
    return true;
}

bool cInputMixer::SetMainDivergence(const cJVNetMessage& message)
{
    if (!HasPayload(message, 2))
    {
        return false;
    }
    const UWORD position = message.GetDataBufferUWORD(0);
    // The position indexes the pan tables.
    if (position > kPanLastPosition)
    {
        DEBUG_ERR_TRACE("%s: position %d of method 0x%X from handle %d refused", GetName(), int(position),
                        message.mMethod, message.mSource);
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - DIVERGENCE);
    // The position must be checked before this shift, since the cast keeps 16 bits: 300 would come
    // out as 44 in the high byte and look like a valid position. An accepted 64 is stored as
    // 16384.
    const UWORD value = UWORD(position << 8);
    SetMainDivergence(mAttributes, input, value, true);
    SetThisInputsGains(input);
    // Divergence spreads with the pans and not with the routing. Each member's gains are renewed
    // after its own store.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedPans,
                      [&](UBYTE member)
                      {
                          SetMainDivergence(mAttributes, member, value, true);
                          SetThisInputsGains(member);
                          InformParameterWithData(UWORD(DIVERGENCE + member), message);
                      });
    return true;
}

bool cInputMixer::SetMainLFESend(const cJVNetMessage& message)
{
    if (!HasPayload(message, 2))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - LFE_SEND);
    // Converted once, and the same gain is then used for the input and for its members, while
    // their subscribers get the level from the message itself.
    const SWORD gain = UWORDToGain(message.GetDataBufferUWORD(0));
    SetMainLFESend(input, gain);
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetMainLFESend(member, gain);
                          InformParameterWithData(UWORD(LFE_SEND + member), message);
                      });
    return true;
}

bool cInputMixer::SetMainNonLFELevel(const cJVNetMessage& message)
{
    if (!HasPayload(message, 2))
    {
        return false;
    }
    const UBYTE input = UBYTE(message.mMethod - NON_LFE_LEVEL);
    const SWORD gain = UWORDToGain(message.GetDataBufferUWORD(0));
    SetMainNonLFELevel(input, gain);
    // Follows the routing flag like the LFE send, which is why the copy of a whole routing takes
    // the two together.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetMainNonLFELevel(member, gain);
                          InformParameterWithData(UWORD(NON_LFE_LEVEL + member), message);
                      });
    return true;
}

bool cInputMixer::SetWedgeOnSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    // The switch applies to the addressed input alone; there is no gang step, and the IEM switch
    // below works the same way.
    SetWedgeOnSwitch(UBYTE(message.mMethod - WEDGE_ON), message.GetDataBufferUBYTE(0) != 0);
    return true;
}

bool cInputMixer::SetIEMOnSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    SetIEMOnSwitch(UBYTE(message.mMethod - IEM_ON), message.GetDataBufferUBYTE(0) != 0);
    return true;
}

// ---------------------------------------------------------------- per-bus items

bool cInputMixer::SetGroupSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    // The block is laid out input by input, with one number per bus. With 56 buses, index 115 is
    // input 2, bus 3, since 2 * 56 + 3 = 115.
    const UWORD index = UWORD(message.mMethod - GROUP_ON);
    const UBYTE input = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetGroupSwitch(input, bus, on);
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetGroupSwitch(member, bus, on);
                          // Puts the index together again for the member on the same bus; this
                          // must mirror the division above, or the wrong parameter would be told.
                          InformParameterWithData(UWORD(GROUP_ON + kNumberOfMixes * member + bus), message);
                      });
    return true;
}

bool cInputMixer::SetAuxOnSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const UWORD index = UWORD(message.mMethod - AUX_ON);
    const UBYTE input = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetAuxOnSwitch(input, bus, on);
    // The send's on switch, pre switch and level all spread under gangedRouting, while its pan
    // follows gangedPans.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetAuxOnSwitch(member, bus, on);
                          InformParameterWithData(UWORD(AUX_ON + kNumberOfMixes * member + bus), message);
                      });
    return true;
}

bool cInputMixer::SetAuxPreSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const UWORD index = UWORD(message.mMethod - AUX_PRE);
    const UBYTE input = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    const bool pre = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetAuxPreSwitch(input, bus, pre);
    // Only the input changes from member to member; the bus and the switch are those of the
    // message.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetAuxPreSwitch(member, bus, pre);
                          InformParameterWithData(UWORD(AUX_PRE + kNumberOfMixes * member + bus), message);
                      });
    return true;
}

bool cInputMixer::SetAuxGain(const cJVNetMessage& message)
{
    if (!HasPayload(message, 2))
    {
        return false;
    }
    const UWORD index = UWORD(message.mMethod - AUX_GAIN);
    const UBYTE input = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    const UWORD value = message.GetDataBufferUWORD(0);
    // The value is kept beside the gain because the MIDI manager is given the level in the form
    // the message had.
    const SWORD gain = UWORDToGain(value);
    SetAuxGain(input, bus, gain);
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetAuxGain(member, bus, gain);
                          InformParameterWithData(UWORD(AUX_GAIN + kNumberOfMixes * member + bus), message);
                      });
    if (mMIDIManager != nullptr)
    {
        // The matrix send levels are reported through this same call, so the bus number alone
        // tells the sends of an input apart here.
        mMIDIManager->SendInputSendGain(input, bus, value);
    }
    return true;
}

bool cInputMixer::SetAuxPan(const cJVNetMessage& message)
{
    const UWORD index = UWORD(message.mMethod - AUX_PAN);
    const UBYTE input = UBYTE(index / kNumberOfMixes);
    const UBYTE bus = UBYTE(index % kNumberOfMixes);
    UBYTE position = 0;
    UWORD frames = 0;
    // Read before the follow test, so a message that cannot be used is refused without any reply
    // about the pan.
    if (!ReadPanMessage(message, position, frames))
    {
        return false;
    }
    // A null result means the bus has no follow setting, and the pan is then set as usual.
    const sFollowPanSetting* follow = FindFollowPanSetting(bus);
    if (follow != nullptr && follow->mFollow)
    {
        // The pan follows the main pan: everyone, the sender too, is told it as it stands.
        InformParameterUWORD(message.mMethod, mAttributes[input].mAuxPan[bus].GetCurrentPosition());
        // Returning false keeps the entry point from passing on the requested position, which was
        // not taken and would contradict the one just told. Gang members are left alone as well.
        return false;
    }
    const UWORD value = UWORD(position << 8);
    SetAuxPan(mAttributes, input, bus, value, frames, false);
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedPans,
                      [&](UBYTE member)
                      {
                          // Members take the position with 0 frames, even when the addressed input
                          // was given a frame count.
                          SetAuxPan(mAttributes, member, bus, value, 0, false);
                          InformParameterUWORD(UWORD(AUX_PAN + kNumberOfMixes * member + bus), position);
                      });
    return true;
}

bool cInputMixer::SetDCAGroupSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    // This block is divided by the number of DCAs and not by the buses: with N DCAs, index 2 * N +
    // 1 is input 2, DCA 1.
    const UWORD index = UWORD(message.mMethod - DCA_ASSIGN);
    const UBYTE input = UBYTE(index / kNumberOfDCAs);
    const UBYTE dca = UBYTE(index % kNumberOfDCAs);
    const bool assigned = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // The setter wants the DCA before the input, while the MIDI call below wants the input first;
    // both are UBYTE, so a swap would compile.
    SetDCAGroupAssign(dca, input, assigned);
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetDCAGroupAssign(dca, member, assigned);
                          InformParameterWithData(UWORD(DCA_ASSIGN + kNumberOfDCAs * member + dca), message);
                      });
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendInputDCAGroupAssign(input, dca, assigned);
    }
    return true;
}

bool cInputMixer::SetAllGroupOnSwitch(const cJVNetMessage& message)
{
    // The method's place in its block is the bus. The shared helper also gets the start of the
    // per-input block, the field and the setter, and all three have to name the same setting, or
    // one would be changed and another told.
    return SetAllSwitch(message, UWORD(message.mMethod - ALL_GROUP_ON), GROUP_ON, &sInputAttributes::mGroupOn,
                        &cMixer::SetGroupSwitch);
}

bool cInputMixer::SetAllAuxOnSwitch(const cJVNetMessage& message)
{
    // As for the group switches, with the block, field and setter of the send on switch.
    return SetAllSwitch(message, UWORD(message.mMethod - ALL_AUX_ON), AUX_ON, &sInputAttributes::mAuxOn,
                        &cMixer::SetAuxOnSwitch);
}

bool cInputMixer::SetAllAuxPreSwitch(const cJVNetMessage& message)
{
    // As above, for the send pre switch.
    return SetAllSwitch(message, UWORD(message.mMethod - ALL_AUX_PRE), AUX_PRE, &sInputAttributes::mAuxPre,
                        &cMixer::SetAuxPreSwitch);
}

bool cInputMixer::SetAMMInputStatus(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    // The status is kept by the driver and not in the mixer's attributes. Without a driver the
    // message is still accepted but changes nothing.
    if (mInputMixerDriver != nullptr)
    {
        mInputMixerDriver->SetAMMInputStatus(UBYTE(message.mMethod - AMM_ASSIGN),
                                             UBYTEToBool(message.GetDataBufferUBYTE(0)));
    }
    return true;
}
