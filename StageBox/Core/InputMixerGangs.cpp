// What gangs and the MIDI manager do to the input mixer: the gang copies, the
// gang steps of the matrix sends and the MIDI entries.
#include "StageBox/Core/InputMixer.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

namespace
{
// Both inputs index the attribute arrays, so each copy below checks them here before it reads or
// writes. Either one at or above kNumberOfInputs refuses the whole copy, with a trace that carries
// the operation's name, and the member keeps its setting.
bool InputsInRange(UBYTE from, UBYTE to, const char* operation)
{
    if (from < cInputMixer::kNumberOfInputs && to < cInputMixer::kNumberOfInputs)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Input Mixer: %s from input %d to input %d refused", operation, int(from), int(to));
    return false;
}

// With the overload below, this lets CopyEachBus read switch arrays and gain arrays through one
// expression: a switch is its own value.
bool ValueOf(bool on)
{
    return on;
}

// A gain field is a structure, so the copy takes the gain it holds now and gives that plain number
// to the setter.
SWORD ValueOf(const sGainXFade& gain)
{
    return gain.mCurrentGain;
}

// One setting copied to the member, which then tells what it holds.
template <typename tValue>
void CopySetting(cMixer& mixer, UBYTE from, UBYTE to, const char* operation,
                 tValue cMixer::sInputAttributes::*field, void (cMixer::*set)(UBYTE, tValue),
                 void (cMixer::*inform)(UBYTE, tValue))
{
    // The check has to come first, since GetAttributes is called with both numbers below.
    if (!InputsInRange(from, to, operation))
    {
        return;
    }
    (mixer.*set)(to, mixer.GetAttributes(from).*field);
    (mixer.*inform)(to, mixer.GetAttributes(to).*field);
}

// One setting of every bus copied to the member and told, bus by bus.
template <typename tField, typename tValue>
void CopyEachBus(cMixer& mixer, UBYTE from, UBYTE to, const char* operation,
                 tField (cMixer::sInputAttributes::*field)[cMixer::kNumberOfMixes],
                 void (cMixer::*set)(UBYTE, UBYTE, tValue), void (cMixer::*inform)(UBYTE, UBYTE, tValue))
{
    if (!InputsInRange(from, to, operation))
    {
        return;
    }
    // The setting is read, written and told one bus at a time. Unlike CopySetting, the member's
    // subscribers get the value handed to the setter, not one read back from the member.
    for (UBYTE bus = 0; bus < cMixer::kNumberOfMixes; ++bus)
    {
        const tValue value = ValueOf((mixer.GetAttributes(from).*field)[bus]);
        (mixer.*set)(to, bus, value);
        (mixer.*inform)(to, bus, value);
    }
}
} // namespace

// ---------------------------------------------------------------- matrix sends, after the proxy

void cInputMixer::UpdateMatrixOnGangs(UBYTE input, UBYTE bus, bool on)
{
    // The lambda sets each member it is given before telling that member's subscribers. The
    // gangedRouting flag selects the gangs that take part, as it does for the send switches and
    // levels set by message.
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
                          // The setter needs a gain, so the level is converted here, while the
                          // proxy and the MIDI manager get the level as it came in. That spares
                          // them a conversion to gain and back.
                          SetMatrixGain(member, bus, UWORDToGain(level));
                          mMatrixProxy->InformParameterUWORD(
                              UWORD(cInputToMatrixProxy::MATRIX_GAIN + kNumberOfMixes * member + bus), level);
                      });
    // Sent once, for the input that was addressed and not for each gang member. The manager may be
    // absent, hence the test.
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendInputSendGain(input, bus, level);
    }
}

void cInputMixer::UpdateMatrixPanGangs(UBYTE input, UBYTE bus, UBYTE position)
{
    // Pans follow the gangedPans flag, so inputs can be ganged for routing and still be panned
    // apart.
    ForEachGangMember(input, &sChannelGang::sAttributes::gangedPans,
                      [&](UBYTE member)
                      {
                          // The position goes in the high byte of the stored value: position 64
                          // becomes 16384 (0x4000). The member's change is given 0 frames.
                          SetMatrixPan(mAttributes, member, bus, UWORD(position << 8), 0, false);
                          // What is told is the pan held by the addressed input, not by the
                          // member, so that input's own pan has to be set before this method is
                          // called.
                          InformObjectsOfNewMatrixPanSetting(member, bus, mAttributes[input].mMatrixPan[bus], 0);
                      });
}

// ---------------------------------------------------------------- MIDI

void cInputMixer::MIDISetMainGain(UBYTE input, UWORD level)
{
    ApplyMIDIMainGain(input, level, "MIDI main level");
}

void cInputMixer::MIDISetMainMute(UBYTE input, bool mute)
{
    // The setter and the method that tells subscribers travel as a pair to the shared helper. Both
    // have the same signature as those of the main on switch, so a mismatched pair would still
    // compile.
    ApplyMIDIChannelSwitch(input, mute, "MIDI mute", &cMixer::SetMainMute, &cMixer::InformObjectsOfNewMuteSetting);
}

void cInputMixer::MIDISetMainOnSwitch(UBYTE input, bool on)
{
    ApplyMIDIChannelSwitch(input, on, "MIDI main on", &cMixer::SetMainOnSwitch,
                           &cMixer::InformObjectsOfNewMainOnSetting);
}

void cInputMixer::MIDISetAuxGain(UBYTE input, UBYTE bus, UWORD level)
{
    ApplyMIDIAuxGain(input, bus, level, "MIDI send level");
}

void cInputMixer::MIDISetDCAGroupAssign(UBYTE dca, UBYTE input, bool assigned)
{
    // The DCA comes before the input here, the reverse of the send methods' input and bus. Both
    // are UBYTE, so the compiler would not notice a swap.
    ApplyMIDIDCAGroupAssign(dca, input, assigned, "MIDI DCA membership");
}

// ---------------------------------------------------------------- gang copies

void cInputMixer::SyncMainGain(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "fader copy"))
    {
        return;
    }
    // CopySetting does not fit here: the stored main gain is a structure, while the setter takes
    // the plain gain inside it.
    const SWORD gain = mAttributes[from].mMainGain.mCurrentGain;
    SetMainGain(to, gain);
    InformObjectsOfNewMainGainSetting(to, gain);
}

void cInputMixer::SyncMainMute(UBYTE from, UBYTE to)
{
    CopySetting(*this, from, to, "mute copy", &sInputAttributes::mMute, &cMixer::SetMainMute,
                &cMixer::InformObjectsOfNewMuteSetting);
}

void cInputMixer::SyncImageControl1(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "image control 1 copy"))
    {
        return;
    }
    // The right input of a stereo pair does not have its own position overwritten. Its gains are
    // still worked out again and its stored position told, so the steps after this test run for
    // both sides.
    if (!IsRightOfPair(to))
    {
        SetImageControl1(mAttributes, to, mAttributes[from].mImageControl1.mCurrentValue, 0);
    }
    // Comes after the position is stored, so that the gains are made from the new one.
    SetThisInputsGains(to);
    InformObjectsOfNewImageControl1Setting(to, mAttributes[to].mImageControl1, 0);
}

void cInputMixer::SyncImageControl2(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "image control 2 copy"))
    {
        return;
    }
    // Same rule as for image control 1: a right input keeps its stored value but still gets its
    // gains renewed.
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
    // The stored divergence has the position in its high byte, and subscribers get the position
    // alone: 0x4000 is told as 64.
    InformObjectsOfNewDivergenceSetting(to, UBYTE(mAttributes[to].mDivergence >> 8));
}

void cInputMixer::SyncMainLFESend(UBYTE from, UBYTE to)
{
    CopySetting(*this, from, to, "LFE send copy", &sInputAttributes::mLFESend, &cMixer::SetMainLFESend,
                &cMixer::InformObjectsOfNewLFESendSetting);
}

void cInputMixer::SyncMainNonLFELevel(UBYTE from, UBYTE to)
{
    CopySetting(*this, from, to, "non-LFE level copy", &sInputAttributes::mNonLFELevel, &cMixer::SetMainNonLFELevel,
                &cMixer::InformObjectsOfNewNonLFELevelSetting);
}

void cInputMixer::SyncMainOn(UBYTE from, UBYTE to)
{
    CopySetting(*this, from, to, "main on copy", &sInputAttributes::mMainOn, &cMixer::SetMainOnSwitch,
                &cMixer::InformObjectsOfNewMainOnSetting);
}

void cInputMixer::SyncMainMonoOn(UBYTE from, UBYTE to)
{
    CopySetting(*this, from, to, "main mono on copy", &sInputAttributes::mMainMonoOn, &cMixer::SetMainMonoOnSwitch,
                &cMixer::InformObjectsOfNewMainMonoOnSetting);
}

void cInputMixer::SyncGroupOnSwitches(UBYTE from, UBYTE to)
{
    CopyEachBus(*this, from, to, "group routing copy", &sInputAttributes::mGroupOn, &cMixer::SetGroupSwitch,
                &cMixer::InformObjectsOfNewGroupOnSetting);
}

void cInputMixer::SyncAuxOnSwitches(UBYTE from, UBYTE to)
{
    CopyEachBus(*this, from, to, "send on copy", &sInputAttributes::mAuxOn, &cMixer::SetAuxOnSwitch,
                &cMixer::InformObjectsOfNewAuxOnSetting);
}

void cInputMixer::SyncAuxPreSwitches(UBYTE from, UBYTE to)
{
    CopyEachBus(*this, from, to, "send pre copy", &sInputAttributes::mAuxPre, &cMixer::SetAuxPreSwitch,
                &cMixer::InformObjectsOfNewAuxPreSetting);
}

void cInputMixer::SyncAuxGains(UBYTE from, UBYTE to)
{
    // The stored levels are structures, so ValueOf picks the current gain out of each before the
    // setter sees it.
    CopyEachBus(*this, from, to, "send level copy", &sInputAttributes::mAuxGain, &cMixer::SetAuxGain,
                &cMixer::InformObjectsOfNewAuxGainSetting);
}

void cInputMixer::SyncMatrixOnSwitches(UBYTE from, UBYTE to)
{
    CopyEachBus(*this, from, to, "matrix on copy", &sInputAttributes::mMatrixOn, &cMixer::SetMatrixOnSwitch,
                &cMixer::InformObjectsOfNewMatrixOnSetting);
}

void cInputMixer::SyncMatrixPreSwitches(UBYTE from, UBYTE to)
{
    CopyEachBus(*this, from, to, "matrix pre copy", &sInputAttributes::mMatrixPre, &cMixer::SetMatrixPreSwitch,
                &cMixer::InformObjectsOfNewMatrixPreSetting);
}

void cInputMixer::SyncMatrixGains(UBYTE from, UBYTE to)
{
    CopyEachBus(*this, from, to, "matrix level copy", &sInputAttributes::mMatrixGain, &cMixer::SetMatrixGain,
                &cMixer::InformObjectsOfNewMatrixGainSetting);
}

void cInputMixer::SyncDCAGroupSwitches(UBYTE from, UBYTE to)
{
    if (!InputsInRange(from, to, "DCA membership copy"))
    {
        return;
    }
    // Memberships are counted by DCA and not by bus, so CopyEachBus cannot do this one.
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        const bool assigned = mAttributes[from].mInDCAGroup[dca];
        // Mind the order of the arguments: the setter takes the DCA first, the call after it takes
        // the input first.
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
    // Only the even entries are copied, one for each pair of buses: the pan at index 4 serves
    // buses 4 and 5. A step of 1 would treat odd buses as pans of their own.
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
    // Steps by pairs, as the send pans do.
    for (UBYTE bus = 0; bus < kNumberOfMixes; bus += 2)
    {
        SetMatrixPan(mAttributes, to, bus, mAttributes[from].mMatrixPan[bus].mCurrentValue, 0, false);
        InformObjectsOfNewMatrixPanSetting(to, bus, mAttributes[to].mMatrixPan[bus], 0);
    }
}

void cInputMixer::SyncMainRouting(UBYTE from, UBYTE to)
{
    // The copies made here are the settings whose changes spread under gangedRouting. Fader, mute
    // and pans have gang flags of their own and are left out, so a new setting under gangedRouting
    // belongs in this list too. Each copy checks the inputs itself, so a bad number copies nothing
    // and leaves one trace per copy.
    SyncMainOn(from, to);
    SyncMainMonoOn(from, to);
    // The LFE send and the non-LFE level are copied only while the main mix is in 5.1 mode; in
    // other modes the member keeps its own.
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
