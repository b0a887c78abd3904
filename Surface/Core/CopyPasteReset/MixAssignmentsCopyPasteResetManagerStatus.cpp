// The status readers and writers: one layout per kind of channel, read and
// written by the same walk over the strips so the two cannot drift apart.
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Strips/ChannelSendStrip.h"
#include "Surface/Core/Strips/MixStrip.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "Surface/Core/Strips/StripMainChannel.h"

namespace
{
typedef cMixAssignmentsCopyPasteResetManager tManager;

// One kind of send of a strip class: its on flag, gain and pan by index.
template <typename tStrip>
struct sSendAccess
{
    // The tables below fill these members by position. The gain and pan getters share one type, as
    // do their setters, so a swapped pair would still compile and would exchange gain and pan in
    // the status.
    bool (tStrip::*mGetOn)(UBYTE) const;
    UWORD (tStrip::*mGetGain)(UBYTE) const;
    UWORD (tStrip::*mGetPan)(UBYTE) const;
    void (tStrip::*mSetOn)(bool, UBYTE);
    void (tStrip::*mSetGain)(UWORD, UBYTE);
    void (tStrip::*mSetPan)(UWORD, UBYTE);
};

// Used for aux and FX send buses alike, indexed by mix number.
const sSendAccess<cChannelSendStrip> kChannelAuxSends{
    &cChannelSendStrip::GetAuxAssign, &cChannelSendStrip::GetAuxGain, &cChannelSendStrip::GetAuxPan,
    &cChannelSendStrip::SetAuxAssign, &cChannelSendStrip::SetAuxGain, &cChannelSendStrip::SetAuxPan};
const sSendAccess<cChannelSendStrip> kChannelMatrixSends{
    &cChannelSendStrip::GetMatrixAssign, &cChannelSendStrip::GetMatrixGain, &cChannelSendStrip::GetMatrixPan,
    &cChannelSendStrip::SetMatrixAssign, &cChannelSendStrip::SetMatrixGain, &cChannelSendStrip::SetMatrixPan};
// For matrix sources that are not channel send strips; the layout in the status is the same, on,
// gain and pan.
const sSendAccess<cMixStrip> kMixMatrixSends{&cMixStrip::GetMatrixAssign, &cMixStrip::GetMatrixGain,
                                             &cMixStrip::GetMatrixPan,    &cMixStrip::SetMatrixAssign,
                                             &cMixStrip::SetMatrixGain,   &cMixStrip::SetMatrixPan};
// The sends as seen from the aux strip: the index here is the input number feeding the bus, not a
// mix number.
const sSendAccess<cStripAuxChannel> kAuxInputSends{
    &cStripAuxChannel::GetInputAuxAssign, &cStripAuxChannel::GetInputAuxGain, &cStripAuxChannel::GetInputAuxPan,
    &cStripAuxChannel::SetInputAuxAssign, &cStripAuxChannel::SetInputAuxGain, &cStripAuxChannel::SetInputAuxPan};
const sSendAccess<cStripAuxChannel> kAuxFXReturnSends{
    &cStripAuxChannel::GetFXReturnAuxAssign, &cStripAuxChannel::GetFXReturnAuxGain,
    &cStripAuxChannel::GetFXReturnAuxPan,    &cStripAuxChannel::SetFXReturnAuxAssign,
    &cStripAuxChannel::SetFXReturnAuxGain,   &cStripAuxChannel::SetFXReturnAuxPan};
// Indexed by the group's mix number, which the callers take from the group strip.
const sSendAccess<cStripAuxChannel> kAuxGroupSends{
    &cStripAuxChannel::GetGroupAuxAssign, &cStripAuxChannel::GetGroupAuxGain, &cStripAuxChannel::GetGroupAuxPan,
    &cStripAuxChannel::SetGroupAuxAssign, &cStripAuxChannel::SetGroupAuxGain, &cStripAuxChannel::SetGroupAuxPan};

template <typename tStrip>
void ReadSend(const tStrip& strip, const sSendAccess<tStrip>& sends, UBYTE index, tManager::sWriter& out,
              bool centrePan = false)
{
    // With centrePan set, the strip's own pan is not read at all. The send still carries a pan
    // word, so the layout stays the same for mono and stereo buses.
    const UWORD pan = centrePan ? tManager::kCentrePan : (strip.*sends.mGetPan)(index);
    out.Send((strip.*sends.mGetOn)(index), (strip.*sends.mGetGain)(index), pan);
}

// The counterpart of ReadSend. The index picks the send on the strip, while the values come from
// wherever the reader stands, so calls must follow the order in which the sends were written.
template <typename tStrip>
void WriteSend(tStrip& strip, const sSendAccess<tStrip>& sends, UBYTE index, tManager::sReader& in, bool anyOn)
{
    // Just one of the two reads is made, so a send takes one on value whichever way it goes.
    // Callers pass true for sends held by a channel send strip and false for those of aux and mix
    // strips.
    const bool on = anyOn ? in.On() : in.Flag();
    // Gain and pan are read into locals in separate statements because each read moves the reader
    // on; as arguments of one call their order would not be fixed.
    const UWORD gain = in.Word();
    const UWORD pan = in.Word();
    (strip.*sends.mSetOn)(on, index);
    (strip.*sends.mSetGain)(gain, index);
    (strip.*sends.mSetPan)(pan, index);
}

bool IsAuxOrFXSendBus(eChannelStripType type)
{
    // A range test that relies on the mono and stereo aux and FX send types lying next to each
    // other in the enum. A type put between them would be given aux sends in the status.
    return type >= MONO_AUX_CHANNEL && type <= STEREO_FX_SEND_CHANNEL;
}

bool IsMatrixBus(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

template <typename tStrip>
tStrip* As(cChannelStripControl& strip)
{
    // Gives null after a trace when the class does not match. ReadStatus and WriteStatus use that
    // to refuse a strip before any data moves.
    tStrip* typed = dynamic_cast<tStrip*>(&strip);
    if (typed == nullptr)
    {
        DEBUG_ERR_TRACE("%s is not a %s strip", strip.GetName(), strip.GetStripClassName());
    }
    return typed;
}

// The main block of an input's or FX return's status.
struct sMainBlock
{
    // The block is taken from the reader as a whole before any of it is applied, which keeps the
    // reading apart from the choice of what the main mode uses.
    bool mAssign;
    bool mMonoAssign;
    // Read from the strip as image control 1 and written back through SetMainPan.
    UWORD mPan;
    UWORD mImageControl2;
    UBYTE mLCRMode;
    UWORD mDivergence;
    UWORD mLFESend;
    UWORD mNonLFELevel;
};

// Puts out all the values whatever the main mode is, so the block has the same length in every
// mode. The order and widths must match TakeMainBlock field for field; the LCR mode is a byte
// among words. The main gain is not part of the block.
void ReadMainBlock(const cChannelStripControl& strip, tManager::sWriter& out)
{
    out.Flag(strip.GetMainAssign());
    out.Flag(strip.GetMainMonoAssign());
    out.Word(strip.GetImageControl1());
    out.Word(strip.GetImageControl2());
    out.Byte(strip.GetMainLCRMode());
    out.Word(strip.GetMainDivergence());
    out.Word(strip.GetMainLFESend());
    out.Word(strip.GetMainNonLFELevel());
}

sMainBlock TakeMainBlock(tManager::sReader& in)
{
    sMainBlock block{};
    // One statement for each read fixes the order. Every value is consumed, even those the current
    // mode then ignores, because the DCA flags follow directly and would otherwise be read from
    // the wrong place.
    block.mAssign = in.Flag();
    block.mMonoAssign = in.Flag();
    block.mPan = in.Word();
    block.mImageControl2 = in.Word();
    block.mLCRMode = in.Byte();
    block.mDivergence = in.Word();
    block.mLFESend = in.Word();
    block.mNonLFELevel = in.Word();
    return block;
}

// Only what the main mix mode uses is written.
void WriteMainBlock(cChannelStripControl& strip, const sMainBlock& block, nMixerConfig::eMainMixMode mode)
{
    strip.SetMainAssign(block.mAssign);
    // The mono assign is a separate routing only in LRM; in other modes the strip keeps the one it
    // has.
    if (mode == nMixerConfig::LRM)
    {
        strip.SetMainMonoAssign(block.mMonoAssign);
    }
    strip.SetMainPan(block.mPan);
    if (mode == nMixerConfig::SURR_5P1)
    {
        strip.SetImageControl2(block.mImageControl2);
    }
    // LCR plus shares the LCR mode and divergence with 5.1, while image control 2 and the LFE
    // values are for 5.1 only. These are the conditions ResetMainModeSettings uses too.
    if (mode == nMixerConfig::SURR_5P1 || mode == nMixerConfig::LCR_PLUS)
    {
        strip.SetMainLCRMode(block.mLCRMode);
        strip.SetMainDivergence(block.mDivergence);
    }
    if (mode == nMixerConfig::SURR_5P1)
    {
        strip.SetMainLFESend(block.mLFESend);
        strip.SetMainNonLFELevel(block.mNonLFELevel);
    }
}

// Lays out a group flag for every mix number, the aux and FX sends, the matrix sends, the main
// block and the DCA flags. No send carries its mix number, so the data only makes sense against
// the bus configuration it was read under. With auxes on mixes 0 and 1 and a matrix on mix 2, the
// sends come out as 0, 1, 2.
void ReadChannelSends(const cChannelSendStrip& strip, const sMixerConfigurationSettings& mixer,
                      tManager::sWriter& out)
{
    for (UBYTE m = 0; m < tManager::kNumberOfMixes; ++m)
    {
        out.Flag(strip.GetGroupAssign(m));
    }
    for (UBYTE m = 0; m < tManager::kNumberOfMixes; ++m)
    {
        if (IsAuxOrFXSendBus(mixer.GetChannelStripTypeFromMixNumber(m)))
        {
            ReadSend(strip, kChannelAuxSends, m, out);
        }
    }
    // A second walk over the mixes, so that matrix sends follow all aux and FX sends wherever
    // their buses lie in the mix numbering.
    for (UBYTE m = 0; m < tManager::kNumberOfMixes; ++m)
    {
        if (IsMatrixBus(mixer.GetChannelStripTypeFromMixNumber(m)))
        {
            ReadSend(strip, kChannelMatrixSends, m, out);
        }
    }
    ReadMainBlock(strip, out);
    for (UBYTE d = 0; d < tManager::kNumberOfDCAs; ++d)
    {
        out.Flag(strip.GetDCAAssign(d));
    }
}

// Repeats the walk of ReadChannelSends step by step. Any change to the order, the bus tests or the
// loop limits there has to be made here too, or every later value lands on the wrong send.
void WriteChannelSends(cChannelSendStrip& strip, const sMixerConfigurationSettings& mixer, tManager::sReader& in)
{
    for (UBYTE m = 0; m < tManager::kNumberOfMixes; ++m)
    {
        strip.SetGroupAssign(in.Flag(), m);
    }
    // The bus types come from the mixer as it is now. A mix that is neither aux nor FX send takes
    // nothing from the reader, just as it put nothing into the status.
    for (UBYTE m = 0; m < tManager::kNumberOfMixes; ++m)
    {
        if (IsAuxOrFXSendBus(mixer.GetChannelStripTypeFromMixNumber(m)))
        {
            WriteSend(strip, kChannelAuxSends, m, in, true);
        }
    }
    for (UBYTE m = 0; m < tManager::kNumberOfMixes; ++m)
    {
        if (IsMatrixBus(mixer.GetChannelStripTypeFromMixNumber(m)))
        {
            WriteSend(strip, kChannelMatrixSends, m, in, true);
        }
    }
    // TakeMainBlock runs first, as an argument, so the reader is past the whole block before the
    // mode decides which values reach the strip.
    WriteMainBlock(strip, TakeMainBlock(in), mixer.mMainMixMode);
    for (UBYTE d = 0; d < tManager::kNumberOfDCAs; ++d)
    {
        strip.SetDCAAssign(in.Flag(), d);
    }
}
} // namespace

// ---------------------------------------------------------------- readers

void cMixAssignmentsCopyPasteResetManager::GetInputChannelStatus(cChannelStripControl& strip, sWriter& out) const
{
    // Puts out nothing if the class does not match. This method has no result to say so, which is
    // why ReadStatus tests the class before calling it.
    if (const cChannelSendStrip* sends = As<cChannelSendStrip>(strip))
    {
        ReadChannelSends(*sends, Mixer(), out);
    }
}

void cMixAssignmentsCopyPasteResetManager::GetFXReturnChannelStatus(cChannelStripControl& strip, sWriter& out) const
{
    // A return has the same layout as an input, so WriteStatus can handle both in a single case.
    GetInputChannelStatus(strip, out);
}

// One flag for each listed input, then one for each FX return. The flags carry no channel number:
// position k means mInputList[k], so the input list must be the same when the status is written
// back.
void cMixAssignmentsCopyPasteResetManager::GetGroupChannelStatus(cStripGroupChannel& strip, sWriter& out) const
{
    for (UBYTE k = 0; k < mInputCount; ++k)
    {
        out.Flag(strip.GetInputAssign(mInputList[k]));
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnInputs; ++r)
    {
        out.Flag(strip.GetFXReturnAssign(r));
    }
}

// Puts out a full send for each input, FX return and group, in that order. The length depends on
// mInputCount and on how many group strips there are, and SetAuxChannelStatus must meet the same
// ones.
void cMixAssignmentsCopyPasteResetManager::GetAuxChannelStatus(cStripAuxChannel& strip, sWriter& out) const
{
    for (UBYTE k = 0; k < mInputCount; ++k)
    {
        ReadSend(strip, kAuxInputSends, mInputList[k], out);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnInputs; ++r)
    {
        ReadSend(strip, kAuxFXReturnSends, r, out);
    }
    for (const cChannelStripControl* group : GetAllGroupChannelStrips())
    {
        ReadSend(strip, kAuxGroupSends, group->GetMixNumber(), out);
    }
}

void cMixAssignmentsCopyPasteResetManager::GetFXSendChannelStatus(cStripAuxChannel& strip, sWriter& out) const
{
    // An FX send uses the aux layout unchanged, its own FX's returns included.
    GetAuxChannelStatus(strip, out);
}

void cMixAssignmentsCopyPasteResetManager::GetMatrixChannelStatus(cStripMatrixChannel& strip, sWriter& out) const
{
    // A mono matrix has no pan: its sends carry the centre, so a paste onto a stereo one centres them.
    const UBYTE m = strip.GetMixNumber();
    const bool mono = !strip.IsStereo();
    // Sources of both strip classes are mixed in one list, and each puts out the same kind of
    // send. A source of neither class adds nothing and is also passed over when writing, which
    // keeps the two walks in step.
    for (cChannelStripControl* source : MatrixSources())
    {
        if (const cChannelSendStrip* channel = dynamic_cast<const cChannelSendStrip*>(source))
        {
            ReadSend(*channel, kChannelMatrixSends, m, out, mono);
        }
        else if (const cMixStrip* mix = dynamic_cast<const cMixStrip*>(source))
        {
            ReadSend(*mix, kMixMatrixSends, m, out, mono);
        }
    }
}

// The DCA strip holds no members itself; its status is one flag from each audio strip, in the
// order of GetAllAudioChannelStrips.
void cMixAssignmentsCopyPasteResetManager::GetDCAChannelStatus(cChannelStripControl& strip, sWriter& out) const
{
    const UBYTE dca = strip.GetChannelStrip().mChannelStripTypeNumber;
    for (const cChannelStripControl* member : GetAllAudioChannelStrips())
    {
        out.Flag(member->GetDCAAssign(dca));
    }
}

// Gives false, with nothing put out, for a strip whose class does not match its type and for types
// that have no status. Main, wedge and IEM strips are among the latter, although ResetByType does
// reset them.
bool cMixAssignmentsCopyPasteResetManager::ReadStatus(cChannelStripControl& strip, sWriter& out) const
{
    switch (strip.GetChannelStrip().mChannelStripType)
    {
    case INPUT_CHANNEL:
        if (As<cChannelSendStrip>(strip) == nullptr)
        {
            return false;
        }
        GetInputChannelStatus(strip, out);
        return true;
    case FX_RETURN_CHANNEL:
        if (As<cChannelSendStrip>(strip) == nullptr)
        {
            return false;
        }
        GetFXReturnChannelStatus(strip, out);
        return true;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        if (cStripGroupChannel* group = As<cStripGroupChannel>(strip))
        {
            GetGroupChannelStatus(*group, out);
            return true;
        }
        return false;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
        if (cStripAuxChannel* aux = As<cStripAuxChannel>(strip))
        {
            GetAuxChannelStatus(*aux, out);
            return true;
        }
        return false;
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        if (cStripAuxChannel* fxSend = As<cStripAuxChannel>(strip))
        {
            GetFXSendChannelStatus(*fxSend, out);
            return true;
        }
        return false;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        if (cStripMatrixChannel* matrix = As<cStripMatrixChannel>(strip))
        {
            GetMatrixChannelStatus(*matrix, out);
            return true;
        }
        return false;
    case DCA_CHANNEL: GetDCAChannelStatus(strip, out); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- writers

void cMixAssignmentsCopyPasteResetManager::SetInputChannelStatus(cChannelStripControl& strip, sReader& in)
{
    // Nothing is taken from the reader if the class does not match; WriteStatus has already
    // refused such a strip.
    if (cChannelSendStrip* sends = As<cChannelSendStrip>(strip))
    {
        WriteChannelSends(*sends, Mixer(), in);
    }
}

void cMixAssignmentsCopyPasteResetManager::SetFXReturnChannelStatus(cChannelStripControl& strip, sReader& in)
{
    SetInputChannelStatus(strip, in);
}

// Takes the flags in the order GetGroupChannelStatus put them out, inputs before FX returns.
void cMixAssignmentsCopyPasteResetManager::SetGroupChannelStatus(cStripGroupChannel& strip, sReader& in)
{
    for (UBYTE k = 0; k < mInputCount; ++k)
    {
        strip.SetInputAssign(in.Flag(), mInputList[k]);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnInputs; ++r)
    {
        strip.SetFXReturnAssign(in.Flag(), r);
    }
}

// Must visit the same inputs, returns and groups in the same order as GetAuxChannelStatus. An
// extra or missing group strip would shift every group send after it.
void cMixAssignmentsCopyPasteResetManager::SetAuxChannelStatus(cStripAuxChannel& strip, sReader& in)
{
    for (UBYTE k = 0; k < mInputCount; ++k)
    {
        // Passing false has the on value read through Flag, as for the returns and groups below.
        WriteSend(strip, kAuxInputSends, mInputList[k], in, false);
    }
    for (UBYTE r = 0; r < kNumberOfFXReturnInputs; ++r)
    {
        WriteSend(strip, kAuxFXReturnSends, r, in, false);
    }
    for (const cChannelStripControl* group : GetAllGroupChannelStrips())
    {
        WriteSend(strip, kAuxGroupSends, group->GetMixNumber(), in, false);
    }
}

void cMixAssignmentsCopyPasteResetManager::SetFXSendChannelStatus(cStripAuxChannel& strip, sReader& in)
{
    SetAuxChannelStatus(strip, in);
}

// The reader moves on by one send for each source of a known class. The pan is applied as it
// comes, so the centre that a mono matrix put out ends up on the sends of a stereo one.
void cMixAssignmentsCopyPasteResetManager::SetMatrixChannelStatus(cStripMatrixChannel& strip, sReader& in)
{
    const UBYTE m = strip.GetMixNumber();
    for (cChannelStripControl* source : MatrixSources())
    {
        // The class tests stand in the same order as in GetMatrixChannelStatus. The two branches
        // differ in how the on value is read: a channel's through On, a mix's through Flag.
        if (cChannelSendStrip* channel = dynamic_cast<cChannelSendStrip*>(source))
        {
            WriteSend(*channel, kChannelMatrixSends, m, in, true);
        }
        else if (cMixStrip* mix = dynamic_cast<cMixStrip*>(source))
        {
            WriteSend(*mix, kMixMatrixSends, m, in, false);
        }
    }
}

// Writes the flag of every audio strip, so strips outside the copied DCA are also taken out of
// this one, not just the members added.
void cMixAssignmentsCopyPasteResetManager::SetDCAChannelStatus(cChannelStripControl& strip, sReader& in)
{
    const UBYTE dca = strip.GetChannelStrip().mChannelStripTypeNumber;
    for (cChannelStripControl* member : GetAllAudioChannelStrips())
    {
        member->SetDCAAssign(in.Flag(), dca);
    }
}

// Tests type and class before the reader is touched, so on false neither the strip nor the reader
// has moved. The types with a case are the same as in ReadStatus.
bool cMixAssignmentsCopyPasteResetManager::WriteStatus(cChannelStripControl& strip, sReader& in)
{
    switch (strip.GetChannelStrip().mChannelStripType)
    {
    case INPUT_CHANNEL:
    // Inputs and FX returns share one layout, so one case writes both.
    case FX_RETURN_CHANNEL:
        if (As<cChannelSendStrip>(strip) == nullptr)
        {
            return false;
        }
        SetInputChannelStatus(strip, in);
        return true;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        if (cStripGroupChannel* group = As<cStripGroupChannel>(strip))
        {
            SetGroupChannelStatus(*group, in);
            return true;
        }
        return false;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    // FX sends join the auxes here because SetFXSendChannelStatus does no more than call the aux
    // writer.
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        if (cStripAuxChannel* aux = As<cStripAuxChannel>(strip))
        {
            SetAuxChannelStatus(*aux, in);
            return true;
        }
        return false;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        if (cStripMatrixChannel* matrix = As<cStripMatrixChannel>(strip))
        {
            SetMatrixChannelStatus(*matrix, in);
            return true;
        }
        return false;
    case DCA_CHANNEL: SetDCAChannelStatus(strip, in); return true;
    default: return false;
    }
}
