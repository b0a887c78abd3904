// What gangs and the MIDI manager do to the input mixer: the gang copies, the
// gang steps of the matrix sends and the MIDI entries.
#include "StageBox/Core/InputMixer.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

namespace
{
bool InputsInRange(UBYTE from, UBYTE to, const char* operation)
{
    if (from < cInputMixer::kNumberOfInputs && to < cInputMixer::kNumberOfInputs)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Input Mixer: %s from input %d to input %d refused", operation, int(from), int(to));
    return false;
}
} // namespace

// ---------------------------------------------------------------- matrix sends, after the proxy

void cInputMixer::UpdateMatrixOnGangs(UBYTE input, UBYTE bus, bool on)
{
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetMatrixOnSwitch(member, bus, on);
                          InformObjectsOfNewMatrixOnSetting(member, bus, on);
                      });
}

void cInputMixer::UpdateMatrixPreGangs(UBYTE input, UBYTE bus, bool pre)
{
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetMatrixPreSwitch(member, bus, pre);
                          InformObjectsOfNewMatrixPreSetting(member, bus, pre);
                      });
}

void cInputMixer::UpdateMatrixGainGangs(UBYTE input, UBYTE bus, UWORD level)
{
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedRouting,
                      [&](UBYTE member)
                      {
                          SetMatrixGain(member, bus, UWORDToGain(level));
                          mMatrixProxy->InformParameterUWORD(
                              UWORD(cInputToMatrixProxy::MATRIX_GAIN + kNumberOfMixes * member + bus), level);
                      });
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendInputSendGain(input, bus, level);
    }
}

void cInputMixer::UpdateMatrixPanGangs(UBYTE input, UBYTE bus, UBYTE position)
{
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedPans,
                      [&](UBYTE member)
                      {
                          SetMatrixPan(mAttributes, member, bus, UWORD(position << 8), 0, false);
                          InformObjectsOfNewMatrixPanSetting(member, bus, mAttributes[input].mMatrixPan[bus], 0);
                      });
}

// ---------------------------------------------------------------- MIDI

void cInputMixer::MIDISetMainGain(UBYTE input, UWORD level)
{
    if (!IsChannelInRange(input, "MIDI main level"))
    {
        return;
    }
    input = PairLeft(input);
    SetMainGain(input, UWORDToGain(level));
    InformParameterUWORD(UWORD(MAIN_GAIN + input), level);
}

void cInputMixer::MIDISetMainMute(UBYTE input, bool mute)
{
    if (!IsChannelInRange(input, "MIDI mute"))
    {
        return;
    }
    input = PairLeft(input);
    SetMainMute(input, mute);
    InformObjectsOfNewMuteSetting(input, mute);
}

void cInputMixer::MIDISetMainOnSwitch(UBYTE input, bool on)
{
    if (!IsChannelInRange(input, "MIDI main on"))
    {
        return;
    }
    input = PairLeft(input);
    SetMainOnSwitch(input, on);
    InformObjectsOfNewMainOnSetting(input, on);
}

void cInputMixer::MIDISetAuxGain(UBYTE input, UBYTE bus, UWORD level)
{
    if (!IsChannelInRange(input, "MIDI send level") || !IsBusInRange(bus, "MIDI send level"))
    {
        return;
    }
    input = PairLeft(input);
    SetAuxGain(input, bus, UWORDToGain(level));
    InformParameterUWORD(UWORD(AUX_GAIN + kNumberOfMixes * input + bus), level);
}

void cInputMixer::MIDISetDCAGroupAssign(UBYTE dca, UBYTE input, bool assigned)
{
    if (!IsChannelInRange(input, "MIDI DCA membership") || !IsDCAInRange(dca, "MIDI DCA membership"))
    {
        return;
    }
    SetDCAGroupAssign(dca, input, assigned);
    InformObjectsOfNewInDCAGroupSetting(input, dca, assigned);
}

// ---------------------------------------------------------------- gang copies

void cInputMixer::SyncMainGain(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "fader copy"))
    {
        return;
    }
    const SWORD gain = mAttributes[from].mMainGain.mCurrentGain;
    SetMainGain(to, gain);
    InformObjectsOfNewMainGainSetting(to, gain);
}

void cInputMixer::SyncMainMute(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "mute copy"))
    {
        return;
    }
    SetMainMute(to, mAttributes[from].mMute);
    InformObjectsOfNewMuteSetting(to, mAttributes[to].mMute);
}

void cInputMixer::SyncImageControl1(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "image control 1 copy"))
    {
        return;
    }
    if (!IsRightOfPair(to))
    {
        SetImageControl1(mAttributes, to, mAttributes[from].mImageControl1.mCurrentValue, 0);
    }
    SetThisInputsGains(to);
    InformObjectsOfNewImageControl1Setting(to, mAttributes[to].mImageControl1, 0);
}

void cInputMixer::SyncImageControl2(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "image control 2 copy"))
    {
        return;
    }
    if (!IsRightOfPair(to))
    {
        SetImageControl2(mAttributes, to, mAttributes[from].mImageControl2.mCurrentValue, 0);
    }
    SetThisInputsGains(to);
    InformObjectsOfNewImageControl2Setting(to, mAttributes[to].mImageControl2, 0);
}

void cInputMixer::SyncMainDivergence(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "divergence copy"))
    {
        return;
    }
    SetMainDivergence(mAttributes, to, mAttributes[from].mDivergence, true);
    SetThisInputsGains(to);
    InformObjectsOfNewDivergenceSetting(to, UBYTE(mAttributes[to].mDivergence >> 8));
}

void cInputMixer::SyncMainLFESend(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "LFE send copy"))
    {
        return;
    }
    SetMainLFESend(to, mAttributes[from].mLFESend);
    InformObjectsOfNewLFESendSetting(to, mAttributes[to].mLFESend);
}

void cInputMixer::SyncMainNonLFELevel(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "non-LFE level copy"))
    {
        return;
    }
    SetMainNonLFELevel(to, mAttributes[from].mNonLFELevel);
    InformObjectsOfNewNonLFELevelSetting(to, mAttributes[to].mNonLFELevel);
}

void cInputMixer::SyncMainOn(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "main on copy"))
    {
        return;
    }
    SetMainOnSwitch(to, mAttributes[from].mMainOn);
    InformObjectsOfNewMainOnSetting(to, mAttributes[to].mMainOn);
}

void cInputMixer::SyncMainMonoOn(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "main mono on copy"))
    {
        return;
    }
    SetMainMonoOnSwitch(to, mAttributes[from].mMainMonoOn);
    InformObjectsOfNewMainMonoOnSetting(to, mAttributes[to].mMainMonoOn);
}

void cInputMixer::SyncGroupOnSwitches(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "group routing copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const bool on = mAttributes[from].mGroupOn[bus];
        SetGroupSwitch(to, bus, on);
        InformObjectsOfNewGroupOnSetting(to, bus, on);
    }
}

void cInputMixer::SyncAuxOnSwitches(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "send on copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const bool on = mAttributes[from].mAuxOn[bus];
        SetAuxOnSwitch(to, bus, on);
        InformObjectsOfNewAuxOnSetting(to, bus, on);
    }
}

void cInputMixer::SyncAuxPreSwitches(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "send pre copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const bool pre = mAttributes[from].mAuxPre[bus];
        SetAuxPreSwitch(to, bus, pre);
        InformObjectsOfNewAuxPreSetting(to, bus, pre);
    }
}

void cInputMixer::SyncAuxGains(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "send level copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const SWORD gain = mAttributes[from].mAuxGain[bus].mCurrentGain;
        SetAuxGain(to, bus, gain);
        InformObjectsOfNewAuxGainSetting(to, bus, gain);
    }
}

void cInputMixer::SyncMatrixOnSwitches(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "matrix on copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const bool on = mAttributes[from].mMatrixOn[bus];
        SetMatrixOnSwitch(to, bus, on);
        InformObjectsOfNewMatrixOnSetting(to, bus, on);
    }
}

void cInputMixer::SyncMatrixPreSwitches(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "matrix pre copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const bool pre = mAttributes[from].mMatrixPre[bus];
        SetMatrixPreSwitch(to, bus, pre);
        InformObjectsOfNewMatrixPreSetting(to, bus, pre);
    }
}

void cInputMixer::SyncMatrixGains(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "matrix level copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const SWORD gain = mAttributes[from].mMatrixGain[bus].mCurrentGain;
        SetMatrixGain(to, bus, gain);
        InformObjectsOfNewMatrixGainSetting(to, bus, gain);
    }
}

void cInputMixer::SyncDCAGroupSwitches(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "DCA membership copy"))
    {
        return;
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        const bool assigned = mAttributes[from].mInDCAGroup[dca];
        SetDCAGroupAssign(dca, to, assigned);
        InformObjectsOfNewInDCAGroupSetting(to, dca, assigned);
    }
}

void cInputMixer::SyncAuxPans(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "send pan copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; bus += 2)
    {
        SetAuxPan(mAttributes, to, bus, mAttributes[from].mAuxPan[bus].mCurrentValue, 0, false);
        InformObjectsOfNewAuxPanSetting(to, bus, mAttributes[to].mAuxPan[bus], 0);
    }
}

void cInputMixer::SyncMatrixPans(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "matrix pan copy"))
    {
        return;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; bus += 2)
    {
        SetMatrixPan(mAttributes, to, bus, mAttributes[from].mMatrixPan[bus].mCurrentValue, 0, false);
        InformObjectsOfNewMatrixPanSetting(to, bus, mAttributes[to].mMatrixPan[bus], 0);
    }
}

void cInputMixer::SyncMainRouting(UBYTE from, UBYTE to)
{
    SyncMainOn(from, to);
    SyncMainMonoOn(from, to);
    if (mMixerConfiguration.mMainMixMode == nMixerConfig::SURR_5P1)
    {
        SyncMainLFESend(from, to);
        SyncMainNonLFELevel(from, to);
    }
    SyncGroupOnSwitches(from, to);
    SyncAuxOnSwitches(from, to);
    SyncAuxPreSwitches(from, to);
    SyncAuxGains(from, to);
    SyncDCAGroupSwitches(from, to);
    SyncMatrixOnSwitches(from, to);
    SyncMatrixPreSwitches(from, to);
    SyncMatrixGains(from, to);
}
