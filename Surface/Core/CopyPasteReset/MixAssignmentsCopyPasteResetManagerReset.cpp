// The resets: a channel's mix assignments back to the defaults a new show
// has, sends on at gain off with the pan centred unless a kind says otherwise.
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Strips/ChannelSendStrip.h"
#include "Surface/Core/Strips/MixStrip.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "Surface/Core/Strips/StripMainChannel.h"

namespace
{
// Lets the free helpers below reach the manager's public constants, such as kCentrePan and
// kNumberOfMixes, under a short name.
typedef cMixAssignmentsCopyPasteResetManager tManager;
constexpr UWORD kGainOffWord = 0;

// Takes the three setters as member pointers, so one body serves the aux and matrix sends of a
// channel, the matrix sends of a mix, and the input, FX return and group sends seen from an aux
// strip. The index means whatever those setters take: a mix number, an input number or a return
// number. Gain and pan go to their defaults even when on is false.
template <typename tStrip, typename tSetOn, typename tSetGain, typename tSetPan>
void ResetSend(tStrip& strip, tSetOn setOn, tSetGain setGain, tSetPan setPan, UBYTE index, bool on = true)
{
    (strip.*setOn)(on, index);
    (strip.*setGain)(kGainOffWord, index);
    (strip.*setPan)(tManager::kCentrePan, index);
}

// Serves FX send buses as well as auxes, since a channel strip reaches both through its aux
// setters by mix number. Passing on as false leaves the send unassigned but still resets its gain
// and pan.
void ResetAuxSend(cChannelSendStrip& strip, UBYTE m, bool on = true)
{
    ResetSend(strip, &cChannelSendStrip::SetAuxAssign, &cChannelSendStrip::SetAuxGain, &cChannelSendStrip::SetAuxPan,
              m, on);
}

// Matrix sends exist on two strip classes with setters of their own, so the class is found at run
// time. A strip that is neither is left as it is, without a trace, which lets ResetMatrixChannel
// pass in every matrix source unchecked.
void ResetMatrixSend(cChannelStripControl& strip, UBYTE m)
{
    if (cChannelSendStrip* channel = dynamic_cast<cChannelSendStrip*>(&strip))
    {
        ResetSend(*channel, &cChannelSendStrip::SetMatrixAssign, &cChannelSendStrip::SetMatrixGain,
                  &cChannelSendStrip::SetMatrixPan, m);
    }
    else if (cMixStrip* mix = dynamic_cast<cMixStrip*>(&strip))
    {
        ResetSend(*mix, &cMixStrip::SetMatrixAssign, &cMixStrip::SetMatrixGain, &cMixStrip::SetMatrixPan, m);
    }
}

bool IsMatrixBus(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// Kept apart from IsFXSendBus because an FX return treats the two differently: an aux send always
// resets to on, an FX send only if it belongs to another FX.
bool IsAuxBus(eChannelStripType type)
{
    return type == MONO_AUX_CHANNEL || type == STEREO_AUX_CHANNEL;
}

bool IsFXSendBus(eChannelStripType type)
{
    return type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL;
}

// The send the strip's main key toggles for this main: the mono one for the mono main of "LRM".
void SetMainRouting(cChannelStripControl& strip, UBYTE main, bool on)
{
    // Only one of the two assigns is written; the other keeps its value, so resetting one main of
    // a strip does not touch its routing to the other.
    if (strip.UsingMainMonoAssign(main))
    {
        strip.SetMainMonoAssign(on);
    }
    else
    {
        strip.SetMainAssign(on);
    }
}

// Clears the group assign for every mix number without asking what bus the mix is. The bus walks
// in the callers therefore have no case for groups.
void ResetGroupsAndDCAs(cChannelSendStrip& strip)
{
    for (UBYTE m = 0; m < tManager::kNumberOfMixes; ++m)
    {
        strip.SetGroupAssign(false, m);
    }
    for (UBYTE d = 0; d < tManager::kNumberOfDCAs; ++d)
    {
        strip.SetDCAAssign(false, d);
    }
}

template <typename tStrip>
tStrip* As(cChannelStripControl& strip)
{
    // The cast gives null for a strip of another class, which is traced here; callers still have
    // to test the result before they use it.
    tStrip* typed = dynamic_cast<tStrip*>(&strip);
    if (typed == nullptr)
    {
        DEBUG_ERR_TRACE("%s is not a %s strip", strip.GetName(), strip.GetStripClassName());
    }
    return typed;
}
} // namespace

// Writes the settings that only the surround and LCR plus modes have; in any other main mode the
// strip is left untouched. The callers set the assigns, gain and pan themselves.
void cMixAssignmentsCopyPasteResetManager::ResetMainModeSettings(cChannelStripControl& strip, bool fxReturn)
{
    const nMixerConfig::eMainMixMode mode = Mixer().mMainMixMode;
    if (mode != nMixerConfig::SURR_5P1 && mode != nMixerConfig::LCR_PLUS)
    {
        return;
    }
    // A mono input sits in the centre; a stereo one and an FX return keep left and right.
    const UBYTE lcrMode = (fxReturn || strip.IsStereo()) ? 0 : 1;
    // Image control 2 belongs to 5.1 alone, so LCR plus skips it and gets just the LCR mode and
    // divergence.
    if (mode == nMixerConfig::SURR_5P1)
    {
        strip.SetImageControl2(0);
    }
    strip.SetMainLCRMode(lcrMode);
    strip.SetMainDivergence(kFullDivergence);
    if (mode == nMixerConfig::SURR_5P1)
    {
        // The LFE send goes to off, while the non-LFE level gets a gain of 0 passed through
        // GainToUWORD. That 0 is a gain to convert, not the raw word 0 that kGainOffWord holds.
        strip.SetMainLFESend(GainToUWORD(kGainOff));
        strip.SetMainNonLFELevel(GainToUWORD(0));
    }
}

void cMixAssignmentsCopyPasteResetManager::ResetMain(cChannelStripControl& strip, bool fxReturn)
{
    const nMixerConfig::eMainMixMode mode = Mixer().mMainMixMode;
    // A range test on the enum: it relies on every mode that routes to a main lying from LR to
    // LCR_PLUS. Outside that range both assigns are reset to off, while gain and pan are still
    // written.
    const bool routed = mode >= nMixerConfig::LR && mode <= nMixerConfig::LCR_PLUS;
    strip.SetMainAssign(routed);
    strip.SetMainMonoAssign(routed);
    strip.SetMainGain(kGainOffWord);
    strip.SetMainPan(kCentrePan);
    ResetMainModeSettings(strip, fxReturn);
}

// Resets the channel from its own side: groups and DCAs first, then one send per mix number,
// chosen by the bus the mixer configuration puts there, then the main. A strip that is not a
// channel send strip is left before anything is written.
void cMixAssignmentsCopyPasteResetManager::ResetInputChannel(cChannelStripControl& strip)
{
    cChannelSendStrip* sends = As<cChannelSendStrip>(strip);
    if (sends == nullptr)
    {
        return;
    }
    ResetGroupsAndDCAs(*sends);
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        const eChannelStripType bus = Mixer().GetChannelStripTypeFromMixNumber(m);
        if (IsAuxBus(bus) || IsFXSendBus(bus))
        {
            ResetAuxSend(*sends, m);
        }
        else if (IsMatrixBus(bus))
        {
            ResetMatrixSend(*sends, m);
        }
    }
    ResetMain(strip, false);
}

void cMixAssignmentsCopyPasteResetManager::ResetFXReturnChannel(cChannelStripControl& strip)
{
    cChannelSendStrip* sends = As<cChannelSendStrip>(strip);
    if (sends == nullptr)
    {
        return;
    }
    ResetGroupsAndDCAs(*sends);
    // A return does not feed the FX send of its own number (FX sends counted in bus order, a
    // stereo send once: mono sends lie before stereo ones).
    const UBYTE ownNumber = strip.GetChannelStrip().mChannelStripTypeNumber;
    const sMixerConfigurationSettings& mixer = Mixer();
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        const eChannelStripType bus = mixer.GetChannelStripTypeFromMixNumber(m);
        if (IsAuxBus(bus))
        {
            ResetAuxSend(*sends, m);
        }
        else if (IsFXSendBus(bus))
        {
            // The mix number is turned into a strip key first, because the FX number is looked up
            // by key. The result is on the same count as ownNumber, so the two can be compared.
            const UBYTE fx = mixer.GetFXNumberFromChannelStripKey(mixer.GetChannelStripKeyFromMixNumber(m));
            // For the return numbered 1, the send to FX 1 is reset to off and those to FX 0 and 2
            // to on; all of them get gain off and centred pan.
            ResetAuxSend(*sends, m, fx != ownNumber);
        }
        else if (IsMatrixBus(bus))
        {
            ResetMatrixSend(*sends, m);
        }
    }
    // Passing true gives the return LCR mode 0 even if its strip is not stereo.
    ResetMain(strip, true);
}

// Works from the bus side: every listed input and every FX return is taken out of this group.
// mInputList holds the input numbers, so k is only a position in the list.
void cMixAssignmentsCopyPasteResetManager::ResetGroupChannel(cStripGroupChannel& strip)
{
    for (UBYTE k = 0; k < mInputCount; ++k)
    {
        strip.SetInputAssign(false, mInputList[k]);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnInputs; ++r)
    {
        strip.SetFXReturnAssign(false, r);
    }
}

// Resets what feeds this bus: inputs, then FX returns, then groups. ownFX is the FX whose returns
// must not feed it, or -1 for none.
void cMixAssignmentsCopyPasteResetManager::ResetAuxSends(cStripAuxChannel& strip, int ownFX)
{
    for (UBYTE k = 0; k < mInputCount; ++k)
    {
        ResetSend(strip, &cStripAuxChannel::SetInputAuxAssign, &cStripAuxChannel::SetInputAuxGain,
                  &cStripAuxChannel::SetInputAuxPan, mInputList[k]);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnInputs; ++r)
    {
        // Return inputs come in pairs, two to an FX. With ownFX 1, r 2 and 3 both give 1 and are
        // reset to off; the rest are on. As r / 2 is never negative, -1 excludes nothing.
        ResetSend(strip, &cStripAuxChannel::SetFXReturnAuxAssign, &cStripAuxChannel::SetFXReturnAuxGain,
                  &cStripAuxChannel::SetFXReturnAuxPan, r, r / 2 != ownFX);
    }
    for (const cChannelStripControl* group : GetAllGroupChannelStrips())
    {
        // Groups are indexed by their mix number, not by their place in the list.
        ResetSend(strip, &cStripAuxChannel::SetGroupAuxAssign, &cStripAuxChannel::SetGroupAuxGain,
                  &cStripAuxChannel::SetGroupAuxPan, group->GetMixNumber());
    }
}

void cMixAssignmentsCopyPasteResetManager::ResetAuxChannel(cStripAuxChannel& strip)
{
    ResetAuxSends(strip, -1);
}

void cMixAssignmentsCopyPasteResetManager::ResetFXSendChannel(cStripAuxChannel& strip)
{
    // An FX send does not take the return of its own FX unit.
    ResetAuxSends(strip, strip.GetFXChannelNumber());
}

// Routes every input and FX return to this main and takes every group off it.
void cMixAssignmentsCopyPasteResetManager::ResetMainChannel(cChannelStripControl& strip)
{
    const UBYTE main = strip.GetChannelStrip().mChannelStripTypeNumber;
    std::vector<cChannelStripControl*> channels = GetAllInputChannelStrips();
    // The input count is taken before the returns are appended, so it marks where they start: with
    // 4 inputs, index 4 is the first FX return and gets fxReturn true.
    const size_t inputs = channels.size();
    for (cChannelStripControl* fxReturn : GetAllFXReturnChannelStrips())
    {
        channels.push_back(fxReturn);
    }
    for (size_t i = 0; i < channels.size(); ++i)
    {
        SetMainRouting(*channels[i], main, true);
        channels[i]->SetMainGain(kGainOffWord);
        channels[i]->SetMainPan(kCentrePan);
        ResetMainModeSettings(*channels[i], i >= inputs);
    }
    for (cChannelStripControl* group : GetAllGroupChannelStrips())
    {
        SetMainRouting(*group, main, false);
    }
}

// The sends to a matrix live on the strips that feed it, so each source is visited and its send at
// this matrix's mix number reset.
void cMixAssignmentsCopyPasteResetManager::ResetMatrixChannel(cChannelStripControl& strip)
{
    const UBYTE m = strip.GetMixNumber();
    for (cChannelStripControl* source : MatrixSources())
    {
        ResetMatrixSend(*source, m);
    }
}

// Membership is kept on the member strips, so emptying a DCA means clearing its flag on every
// audio strip.
void cMixAssignmentsCopyPasteResetManager::ResetDCAChannel(cChannelStripControl& strip)
{
    const UBYTE dca = strip.GetChannelStrip().mChannelStripTypeNumber;
    for (cChannelStripControl* member : GetAllAudioChannelStrips())
    {
        member->SetDCAAssign(false, dca);
    }
}

// The wedge assign is a single flag per strip with no bus number, so the wedge strip itself is not
// needed here; the IEM reset works alike.
void cMixAssignmentsCopyPasteResetManager::ResetWedgeChannel()
{
    for (cChannelStripControl* member : GetAllAudioChannelStrips())
    {
        member->SetWedgeAssign(false);
    }
}

void cMixAssignmentsCopyPasteResetManager::ResetIEMChannel()
{
    for (cChannelStripControl* member : GetAllAudioChannelStrips())
    {
        member->SetIEMAssign(false);
    }
}

// Picks the reset by the strip's type. A type without a case gives false, as does a group, aux or
// FX send strip whose class does not match its type.
bool cMixAssignmentsCopyPasteResetManager::ResetByType(cChannelStripControl& strip)
{
    switch (strip.GetChannelStrip().mChannelStripType)
    {
    case INPUT_CHANNEL: ResetInputChannel(strip); return true;
    case FX_RETURN_CHANNEL: ResetFXReturnChannel(strip); return true;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        if (cStripGroupChannel* group = As<cStripGroupChannel>(strip))
        {
            ResetGroupChannel(*group);
            return true;
        }
        return false;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
        if (cStripAuxChannel* aux = As<cStripAuxChannel>(strip))
        {
            ResetAuxChannel(*aux);
            return true;
        }
        return false;
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        if (cStripAuxChannel* fxSend = As<cStripAuxChannel>(strip))
        {
            // An FX send is the same strip class as an aux but needs its own call, which keeps the
            // return of its own FX off.
            ResetFXSendChannel(*fxSend);
            return true;
        }
        return false;
    case MAIN_CHANNEL: ResetMainChannel(strip); return true;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: ResetMatrixChannel(strip); return true;
    case DCA_CHANNEL: ResetDCAChannel(strip); return true;
    case MONO_WEDGE_CHANNEL: ResetWedgeChannel(); return true;
    case STEREO_IEM_CHANNEL: ResetIEMChannel(); return true;
    default: return false;
    }
}
