/*
 * Turns JVNet messages into mixer settings and keeps listeners in step. EntrypointMessage sends
 * whole-store and solo-in-place methods to the status functions and passes parameter numbers to
 * HandleParameter, which decodes a number into a base, a mix and an index. ApplySetting then
 * range-checks the value and calls the setter, and only if it returns true does HandleParameter
 * copy the value to gang members, tell the MIDI manager and inform subscribers. UpdateNewObject
 * decodes the same numbering in the other direction, to send a new subscriber the present value.
 * The numbering is therefore shared by the range tables, HandleParameter, MethodFor and
 * UpdateNewObject, and a change to it has to be made in all of them.
 */
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

namespace
{
// The ranges of per-mix parameters and of per-send parameters, by their first method.
constexpr UWORD kMixRanges[] = {cMixMixer::MAIN_GAIN,       cMixMixer::MUTE,          cMixMixer::MAIN_ON,
                                cMixMixer::MAIN_MONO_ON,    cMixMixer::IMAGE_CONTROL_1, cMixMixer::IMAGE_CONTROL_2,
                                cMixMixer::LCR_MODE,        cMixMixer::DIVERGENCE,    cMixMixer::LFE_SEND,
                                cMixMixer::NON_LFE_LEVEL,   cMixMixer::WEDGE_ON,      cMixMixer::IEM_ON,
                                cMixMixer::OUTPUT_BALANCE,  cMixMixer::SIP_SAFE,      cMixMixer::ALL_AUX_ON,
                                cMixMixer::ALL_MATRIX_ON,   cMixMixer::ALL_AUX_PRE,   cMixMixer::ALL_MATRIX_PRE};
// Each of these ranges spans 56 * 56 numbers, laid out as 56 * source mix + destination.
constexpr UWORD kSendRanges[] = {cMixMixer::AUX_ON,    cMixMixer::AUX_PRE,    cMixMixer::AUX_GAIN,
                                 cMixMixer::AUX_PAN,   cMixMixer::MATRIX_ON,  cMixMixer::MATRIX_PRE,
                                 cMixMixer::MATRIX_GAIN, cMixMixer::MATRIX_PAN};

bool IsPanBase(UWORD base)
{
    return base == cMixMixer::IMAGE_CONTROL_1 || base == cMixMixer::IMAGE_CONTROL_2 || base == cMixMixer::AUX_PAN ||
           base == cMixMixer::MATRIX_PAN;
}

// Decides the least payload HandleParameter accepts: two bytes for these bases, one byte for the
// on/off and mode settings. A word parameter left out of this list would be let through with a
// single byte.
bool IsWordBase(UWORD base)
{
    return IsPanBase(base) || base == cMixMixer::MAIN_GAIN || base == cMixMixer::DIVERGENCE ||
           base == cMixMixer::LFE_SEND || base == cMixMixer::NON_LFE_LEVEL || base == cMixMixer::AUX_GAIN ||
           base == cMixMixer::MATRIX_GAIN || base == cMixMixer::OUTPUT_BALANCE;
}

// The gang attribute that carries a setting along; -1 for none.
enum eGangAttribute
{
    GANG_NONE = -1,
    GANG_FADER,
    GANG_MUTE,
    GANG_PANS,
    GANG_ROUTING
};

// Bases that end in GANG_NONE, such as LCR_MODE, OUTPUT_BALANCE and SIP_SAFE, stay on the
// addressed mix whatever the gang's attributes say. Divergence travels with the pans, and DCA
// membership, send levels and the LFE levels travel with the routing, not with the fader.
eGangAttribute GangAttributeOf(UWORD base)
{
    switch (base)
    {
    case cMixMixer::MAIN_GAIN:
        return GANG_FADER;
    case cMixMixer::MUTE:
        return GANG_MUTE;
    case cMixMixer::IMAGE_CONTROL_1:
    case cMixMixer::IMAGE_CONTROL_2:
    case cMixMixer::DIVERGENCE:
    case cMixMixer::AUX_PAN:
    case cMixMixer::MATRIX_PAN:
        return GANG_PANS;
    case cMixMixer::MAIN_ON:
    case cMixMixer::MAIN_MONO_ON:
    case cMixMixer::LFE_SEND:
    case cMixMixer::NON_LFE_LEVEL:
    case cMixMixer::AUX_ON:
    case cMixMixer::AUX_PRE:
    case cMixMixer::AUX_GAIN:
    case cMixMixer::MATRIX_ON:
    case cMixMixer::MATRIX_PRE:
    case cMixMixer::MATRIX_GAIN:
    case cMixMixer::DCA_ASSIGN:
        return GANG_ROUTING;
    default:
        return GANG_NONE;
    }
}

// GANG_NONE falls to the default and answers false, so a setting without an attribute is never
// carried along.
bool GangFlag(const sChannelGang::sAttributes& attributes, eGangAttribute attribute)
{
    switch (attribute)
    {
    case GANG_FADER:
        return attributes.gangedMainGain;
    case GANG_MUTE:
        return attributes.gangedMainMute;
    case GANG_PANS:
        return attributes.gangedPans;
    case GANG_ROUTING:
        return attributes.gangedRouting;
    default:
        return false;
    }
}

// The method of a setting for another mix.
UWORD MethodFor(UWORD base, UBYTE mix, UBYTE index)
{
    // DCA assignments are numbered the other way round from sends: the DCA is the major step and
    // the mix the minor one. Index 2 and mix 5 give base + 56 * 2 + 5 = base + 117.
    if (base == cMixMixer::DCA_ASSIGN)
    {
        return UWORD(base + 56 * index + mix);
    }
    // Sends have the source mix as the major step: mix 3 and destination 7 give base + 56 * 3 + 7
    // = base + 175. The test relies on all send ranges lying between AUX_ON and PAFL.
    if (base >= cMixMixer::AUX_ON && base < cMixMixer::PAFL)
    {
        return UWORD(base + 56 * mix + index);
    }
    return UWORD(base + mix);
}
} // namespace

// ---------------------------------------------------------------- entry point

void cMixMixer::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        // The flag is ignoreFilters: this method overwrites everything, while the IF_NOT_SAFED one
        // below passes false and leaves guarded settings as they are.
        SetStatus(mAttributes, message, true, 0);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(mAttributes, message);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(mAttributes, message, false, 0);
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
    case SIP_STATUS_GET:
        GetSIPStatus(message);
        return;
    case SIP_STATUS_SET:
        SetSIPStatus(message);
        return;
    default:
        break;
    }
    // The MUTED_BY_DCA_OR_SIP numbers are kept out because that state is derived, not set.
    // UpdateNewObject still reports it to subscribers, but a message to such a number goes to the
    // base class.
    if (message.mMethod >= RAW_GAIN && message.mMethod < PARAMETERS_END &&
        !(message.mMethod >= MUTED_BY_DCA_OR_SIP && message.mMethod < WEDGE_ON))
    {
        HandleParameter(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// Works in a fixed order: decode, check the length, apply, copy to the gang, send MIDI, inform
// subscribers. Each early return leaves out everything after it, so a refused value is not passed
// on to anyone.
void cMixMixer::HandleParameter(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    const UWORD length = message.GetLength();
    if (method < MAIN_GAIN)
    {
        if (length < 2)
        {
            DEBUG_ERR_TRACE("%s: raw gain 0x%x needs 2 bytes, the message holds %d", GetName(), int(method),
                            int(length));
            return;
        }
        // Raw gains are numbered with the destination bus as the major step, the reverse of the
        // sends. Offset 115 is source 115 % 56 = 3 into bus 115 / 56 = 2. They skip ganging and
        // MIDI altogether.
        const UWORD k = UWORD(method - RAW_GAIN);
        SetRawGain(UBYTE(k % 56), UBYTE(k / 56), UWORDToGain(message.GetDataBufferUWORD(0)));
        InformOtherObjects(message);
        return;
    }
    // Zero means that no range matched; the length check further down refuses the message on it.
    // Settings without a mix or an index leave those at zero.
    UWORD base = 0;
    UBYTE mix = 0;
    UBYTE index = 0;
    for (UWORD first : kMixRanges)
    {
        if (method >= first && method < first + kNumberOfMixes)
        {
            base = first;
            mix = UBYTE(method - first);
        }
    }
    for (UWORD first : kSendRanges)
    {
        if (method >= first && method < first + 56 * 56)
        {
            base = first;
            mix = UBYTE((method - first) / 56);
            index = UBYTE((method - first) % 56);
        }
    }
    // Two numbers per mix, one for each PAFL bus: offset 11 is mix 5, bus 1. The twin range is
    // decoded the same way and sets the same state.
    if (method >= PAFL && method < DCA_ASSIGN)
    {
        base = method < PAFL_TWIN ? PAFL : PAFL_TWIN;
        mix = UBYTE((method - base) / 2);
        index = UBYTE((method - base) % 2);
    }
    else if (method >= DCA_ASSIGN && method < TARGET_PAFL_MIX)
    {
        // The DCA is the quotient and the mix the remainder, matching MethodFor.
        base = DCA_ASSIGN;
        index = UBYTE((method - DCA_ASSIGN) / 56);
        mix = UBYTE((method - DCA_ASSIGN) % 56);
    }
    else if (method >= TARGET_PAFL_MIX && method < MUTED_BY_DCA_OR_SIP)
    {
        // These three ranges belong to no mix. The mix stays 0 and the whole offset goes into the
        // index, which ApplySetting splits up where it needs to.
        base = method < MAIN_PAFL_LEFT_GAIN    ? TARGET_PAFL_MIX
               : method < MAIN_PAFL_RIGHT_GAIN ? MAIN_PAFL_LEFT_GAIN
                                               : MAIN_PAFL_RIGHT_GAIN;
        index = UBYTE(method - base);
    }
    // TARGET_PAFL_MIX is not a word value, but it carries two separate bytes, strip type and strip
    // number, and so needs the same length.
    const bool words = IsWordBase(base) || base == TARGET_PAFL_MIX || base == MAIN_PAFL_LEFT_GAIN ||
                       base == MAIN_PAFL_RIGHT_GAIN;
    const UWORD needed = words ? 2 : 1;
    if (base == 0 || length < needed)
    {
        DEBUG_ERR_TRACE("%s: parameter 0x%x with %d bytes refused", GetName(), int(method), int(length));
        return;
    }
    // False means refused, or already answered in another way, as for a send pan that follows its
    // image. The message must go no further then.
    if (!ApplySetting(base, mix, index, message, false))
    {
        return;
    }
    const eGangAttribute attribute = GangAttributeOf(base);
    if (attribute != GANG_NONE && mGanging != nullptr && mGanging->IsMixInGang(mix))
    {
        // The gang is looked up by number and may be null, so it is tested before its attributes
        // are read.
        const sChannelGang* gang = mGanging->GetGang(mGanging->GetMixGangNumber(mix));
        if (gang != nullptr && GangFlag(gang->mAttributes, attribute))
        {
            for (UBYTE strip : gang->mMembers)
            {
                // Gang members are stored as channel strip numbers of the gang's strip type and
                // have to be translated into mix numbers. An empty slot is turned into
                // kNumberOfMixes, which the next test passes over.
                const UBYTE member = strip == sChannelGang::kEmptySlot
                                         ? kNumberOfMixes
                                         : mMixerConfiguration.GetNumberOfMixChannel(gang->mChannelStripType, strip);
                // The addressed mix is itself a member of the gang and has had the value applied
                // already.
                if (member >= kNumberOfMixes || member == mix)
                {
                    continue;
                }
                // The result needs no test: for the ganged settings the value checks look only at
                // the message, and the same message has passed them for the addressed mix. The
                // last argument drops fades and the follow-pan check for the member.
                ApplySetting(base, member, index, message, true);
                // The payload stays the same; only the number is recomputed, so that listeners to
                // the member's own parameter hear the change.
                InformData(MethodFor(base, member, index), message);
            }
        }
    }
    // The pointer is null until a MIDI manager attaches itself. This switch reports the addressed
    // mix only, and gains go out as the word from the message, not as the converted level.
    if (mMIDIManager != nullptr)
    {
        switch (base)
        {
        case MAIN_GAIN:
            mMIDIManager->SendMixMainGain(mix, message.GetDataBufferUWORD(0));
            break;
        case MUTE:
            mMIDIManager->SendMixMute(mix, message.GetDataBufferUBYTE(0) != 0);
            break;
        case MAIN_ON:
            mMIDIManager->SendMixMainOn(mix, message.GetDataBufferUBYTE(0) != 0);
            break;
        case AUX_GAIN:
        case MATRIX_GAIN:
            mMIDIManager->SendMixSendGain(mix, index, message.GetDataBufferUWORD(0));
            break;
        case DCA_ASSIGN:
            mMIDIManager->SendMixDCAGroupAssign(mix, index, message.GetDataBufferUBYTE(0) != 0);
            break;
        default:
            break;
        }
    }
    if (base == PAFL || base == PAFL_TWIN)
    {
        // Both numbers show the state that resulted.
        const bool state = mAttributes[mix].mPAFL[index];
        // The stored state is read back and written over the requested one, so subscribers are
        // told what SetPAFLState left behind instead of what was asked for.
        message.SetDataBufferUBYTE(state ? 1 : 0, 0);
        InformOtherObjects(message);
        // 0x70 is 112, two PAFL buses for each of 56 mixes, which is the distance between the two
        // ranges. PAFL + 11 and PAFL_TWIN + 11 are the same switch.
        const UWORD twin = UWORD(base == PAFL ? method + 0x70 : method - 0x70);
        InformData(twin, message);
        return;
    }
    InformOtherObjects(message);
}

// Applies one decoded setting to one mix, for the addressed mix and again for each gang member. It
// relies on HandleParameter for the minimum length and checks value ranges itself. True means that
// the setting may be copied and announced; the member flag matters to pans only.
bool cMixMixer::ApplySetting(UWORD base, UBYTE mix, UBYTE index, const cJVNetMessage& message, bool member)
{
    const bool on = message.GetDataBufferUBYTE(0) != 0;
    // A one-byte message has no word to read, so the word is zero there; the on/off cases never
    // look at it.
    const UWORD word = message.GetLength() >= 2 ? message.GetDataBufferUWORD(0) : 0;
    const SWORD gain = UWORDToGain(word);
    // Left side of a stereo group with room for a right side. The two main-on switches are the
    // only settings here that use it, writing both sides themselves.
    const bool groupPair = mAttributes[mix].mMixType == MIX_TYPE_STEREO_GROUP_LEFT && mix + 1 < kNumberOfMixes;
    switch (base)
    {
    case MAIN_GAIN:
        SetMixGain(mix, gain);
        return true;
    case MUTE:
        SetMixMute(mix, on);
        return true;
    case MAIN_ON:
    case MAIN_MONO_ON:
        for (UBYTE m = mix; m <= mix + (groupPair ? 1 : 0); ++m)
        {
            (base == MAIN_ON ? mAttributes[m].mMainOn : mAttributes[m].mMainMonoOn) = on;
            Mark(m, sMixSceneSafeRecallFilter::MAIN_ON, false);
        }
        SetThisMixsGains(mix);
        return true;
    case IMAGE_CONTROL_1:
    case IMAGE_CONTROL_2:
    case AUX_PAN:
    case MATRIX_PAN:
        return SetPanFromMessage(mix, index, base, message, member);
    case LCR_MODE:
        // The byte is checked before the cast, so that no value outside the enumeration gets into
        // mLCRMode.
        if (message.GetDataBufferUBYTE(0) > LCR_MODE_DIVERGENCE)
        {
            DEBUG_ERR_TRACE("%s: LCR mode %d refused", GetName(), int(message.GetDataBufferUBYTE(0)));
            return false;
        }
        SetLCRMode(mAttributes, mix, eLCRMode(message.GetDataBufferUBYTE(0)));
        SetThisMixsGains(mix);
        return true;
    case DIVERGENCE:
        if (word > kPanLastPosition)
        {
            DEBUG_ERR_TRACE("%s: divergence %d refused", GetName(), int(word));
            return false;
        }
        // Positions are kept in the high byte of a word: position 5 is stored as 5 << 8 = 1280.
        // UpdateNewObject and GetStatus shift it back down.
        SetMainDivergence(mAttributes, mix, UWORD(word << 8), true);
        SetThisMixsGains(mix);
        return true;
    case LFE_SEND:
        SetMainLFESend(mix, gain);
        return true;
    case NON_LFE_LEVEL:
        SetMainNonLFELevel(mix, gain);
        return true;
    case AUX_ON:
        SetAuxOnSwitch(mix, index, on);
        return true;
    case AUX_PRE:
        SetAuxPreSwitch(mix, index, on);
        return true;
    case AUX_GAIN:
        SetAuxGain(mix, index, gain);
        return true;
    case MATRIX_ON:
        SetMatrixOnSwitch(mix, index, on);
        return true;
    case MATRIX_PRE:
        SetMatrixPreSwitch(mix, index, on);
        return true;
    case MATRIX_GAIN:
        SetMatrixGain(mix, index, gain);
        return true;
    case DCA_ASSIGN:
        SetDCAGroupAssign(index, mix, on);
        return true;
    case PAFL:
    case PAFL_TWIN:
        SetPAFLState(mix, index, on);
        return true;
    case TARGET_PAFL_MIX:
        SetTargetPAFLMix(index, message);
        return true;
    case MAIN_PAFL_LEFT_GAIN:
    case MAIN_PAFL_RIGHT_GAIN:
        // The index counts PAFL buses within targets: index 5 is target 2, bus 1.
        SetMainPAFLGain(UBYTE(index / 2), UBYTE(index % 2), base == MAIN_PAFL_RIGHT_GAIN, gain);
        return true;
    case WEDGE_ON:
    case IEM_ON:
        SetWedgeOrIEM(mix, base == IEM_ON, on);
        return true;
    case ALL_AUX_ON:
    case ALL_AUX_PRE:
        // For the all-switches the decoded mix is the destination, not the source. The last
        // argument bounds the sources: mixes below the first mono aux here, and below the first
        // mono matrix for the matrix switches.
        SetAllSwitches(base == ALL_AUX_ON ? AUX_ON : AUX_PRE, mix, on, mFirstMonoAux);
        return true;
    case ALL_MATRIX_ON:
    case ALL_MATRIX_PRE:
        SetAllSwitches(base == ALL_MATRIX_ON ? MATRIX_ON : MATRIX_PRE, mix, on, mFirstMonoMatrix);
        return true;
    case OUTPUT_BALANCE:
        // Only the low byte counts as the balance; the high byte is ignored both in this test and
        // in the value stored.
        if ((word & 0xFF) > kPanLastPosition)
        {
            DEBUG_ERR_TRACE("%s: output balance %d refused", GetName(), int(word));
            return false;
        }
        // Output balance is one of the pan items that a tracked scene-store update keeps live.
        Mark(mix, sMixSceneSafeRecallFilter::PAN, true);
        SetOutputBalance(mAttributes, mix, UBYTE(word & 0xFF));
        // The balance shifts the level between the two sides of a pair, so the next mix is
        // recomputed too, unless this is the last one.
        for (UBYTE m = mix; m <= mix + 1 && m < kNumberOfMixes; ++m)
        {
            SetMixGain(m);
            SetThisMixsGains(m);
        }
        return true;
    case SIP_SAFE:
        SetSIPSafe(mix, on);
        return true;
    default:
        return false;
    }
}

// Accepts two forms of payload: two bytes hold just a position, while six or more hold the
// position at byte 2 and a fade length in frames at byte 4. Lengths of three to five bytes fit
// neither form and are refused.
bool cMixMixer::SetPanFromMessage(UBYTE mix, UBYTE destination, UWORD base, const cJVNetMessage& message,
                                  bool member)
{
    const UWORD length = message.GetLength();
    if (length > 2 && length < 6)
    {
        DEBUG_ERR_TRACE("%s: pan 0x%x of %d bytes refused", GetName(), int(message.mMethod), int(length));
        return false;
    }
    const UWORD position = length >= 6 ? message.GetDataBufferUWORD(2) : message.GetDataBufferUWORD(0);
    // A gang member is given zero frames even when the message asks for a fade; only the addressed
    // mix is handed the fade length.
    const UWORD frames = length >= 6 && !member ? message.GetDataBufferUWORD(4) : 0;
    if (position > kPanLastPosition)
    {
        DEBUG_ERR_TRACE("%s: pan position %d refused", GetName(), int(position));
        return false;
    }
    const UWORD value = UWORD(position << 8);
    switch (base)
    {
    case IMAGE_CONTROL_1:
    case IMAGE_CONTROL_2:
    {
        // Taken as a reference, so that the ramp test below sees what the setter has just done.
        sPanXFade& image = base == IMAGE_CONTROL_1 ? mAttributes[mix].mImageControl1 : mAttributes[mix].mImageControl2;
        if (base == IMAGE_CONTROL_1)
        {
            SetImageControl1(mAttributes, mix, value, frames);
        }
        else
        {
            SetImageControl2(mAttributes, mix, value, frames);
        }
        SetThisMixsGains(mix);
        if (frames != 0 && !image.IsRamping())
        {
            // The fade had no length: the value jumped, so the subscribers hear where it is.
            InformPan(UWORD(base + mix), image, 0);
        }
        // Sends that follow the image are moved along for the addressed mix only, and only by the
        // first image control.
        if (base == IMAGE_CONTROL_1 && !member)
        {
            UpdateFollowPan(mix, image, frames);
        }
        return true;
    }
    default:
    {
        const bool matrix = base == MATRIX_PAN;
        // The check is left out for gang members, whose sends take the position even where they
        // follow their own image.
        if (!member && IsMixNumberFollowPanOn(mix, destination))
        {
            // A control that moved snaps back to the send it follows.
            InformPan(UWORD(base + 56 * mix + destination),
                      matrix ? mAttributes[mix].mMatrixPan[destination] : mAttributes[mix].mAuxPan[destination], 0);
            // False ends HandleParameter, so the position that was not taken reaches neither the
            // gang nor the subscribers.
            return false;
        }
        if (matrix)
        {
            SetMatrixPan(mAttributes, mix, destination, value, frames);
        }
        else
        {
            SetAuxPan(mAttributes, mix, destination, value, frames);
        }
        const sPanXFade& pan =
            matrix ? mAttributes[mix].mMatrixPan[destination] : mAttributes[mix].mAuxPan[destination];
        if (frames != 0 && !pan.IsRamping())
        {
            InformPan(UWORD(base + 56 * mix + destination), pan, 0);
        }
        return true;
    }
    }
}

// Both bytes have to be stored before the channel info is set up, and that comes before the sends
// are recomputed. The recompute runs only if CheckPAFLBus agrees. A bus number out of range is
// ignored without a trace.
void cMixMixer::SetTargetPAFLMix(UBYTE paflBus, const cJVNetMessage& message)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    mTargetPAFLMix[paflBus].mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    mTargetPAFLMix[paflBus].mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    SetupMixPAFLChannelInfo(paflBus);
    if (CheckPAFLBus(paflBus))
    {
        RecomputeAllPAFLSends(paflBus);
    }
}

// The gain is stored for any valid target, even one the present PAFL target does not use. The raw
// gain is touched only when the target counts among the channels in use and CheckPAFLBus agrees.
void cMixMixer::SetMainPAFLGain(UBYTE target, UBYTE paflBus, bool right, SWORD gain)
{
    if (target >= kNumberOfTargetBuses || paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    (right ? mMainPAFLRightGains : mMainPAFLLeftGains)[target][paflBus] = gain;
    if (target < mTargetPAFLChannelCount[paflBus] && CheckPAFLBus(paflBus))
    {
        const UBYTE source = UBYTE(mTargetPAFLFirstMix[paflBus] + target);
        // PAFL buses lie in left/right pairs from mFirstPAFL on: the right side of bus 1 is
        // mFirstPAFL + 2 + 1.
        const UBYTE bus = UBYTE(mFirstPAFL + 2 * paflBus + (right ? 1 : 0));
        if (source < kNumberOfMixes && bus < kNumberOfMixes)
        {
            SetRawGain(source, bus, CalculateGain(source, bus, CalculateTotalMainGain(source)));
        }
    }
}

// Sets one kind of switch towards one destination for all sources below the given bound. The base
// must be AUX_ON, AUX_PRE, MATRIX_ON or MATRIX_PRE, as anything else is treated as MATRIX_PRE.
void cMixMixer::SetAllSwitches(UWORD base, UBYTE destination, bool value, UBYTE below)
{
    for (UBYTE s = 0; s < below && s < kNumberOfMixes; ++s)
    {
        const sMixAttributes& r = mAttributes[s];
        const bool current = base == AUX_ON ? r.mAuxOn[destination]
                                            : base == AUX_PRE ? r.mAuxPre[destination]
                                                              : base == MATRIX_ON ? r.mMatrixOn[destination]
                                                                                  : r.mMatrixPre[destination];
        // Sources that already have the value are skipped, so one message does not set off an
        // announcement for each source that stays the same.
        if (current == value)
        {
            continue;
        }
        switch (base)
        {
        case AUX_ON:
            SetAuxOnSwitch(s, destination, value);
            break;
        case AUX_PRE:
            SetAuxPreSwitch(s, destination, value);
            break;
        case MATRIX_ON:
            SetMatrixOnSwitch(s, destination, value);
            break;
        default:
            SetMatrixPreSwitch(s, destination, value);
            break;
        }
        // Each changed send is announced under its own number, for those who subscribe to the
        // single switch and not to the all-switch.
        InformByte(UWORD(base + 56 * s + destination), value);
    }
}

// On the left side of a pair both sides get the flag; on any other mix just that one does. No gain
// is recomputed here.
void cMixMixer::SetWedgeOrIEM(UBYTE mix, bool iem, bool on)
{
    Mark(mix, sMixSceneSafeRecallFilter::WEDGE_IEM, true);
    for (UBYTE m = mix; m <= mix + (IsLeftOfPair(mix) ? 1 : 0); ++m)
    {
        (iem ? mAttributes[m].mIEMOn : mAttributes[m].mWedgeOn) = on;
    }
}

// ---------------------------------------------------------------- new subscribers

void cMixMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Numbers outside the parameter block, such as the status methods, are left to the base class.
    if (sourceMethod < RAW_GAIN || sourceMethod >= PARAMETERS_END)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    const UWORD p = sourceMethod;
    const auto mixOf = [p](UWORD first) { return UBYTE(p - first); };
    // Splits a send number into source and destination: offset 173 is 3 * 56 + 5, source 3 and
    // destination 5.
    const auto sendOf = [p](UWORD first, UBYTE& m, UBYTE& d) {
        m = UBYTE((p - first) / 56);
        d = UBYTE((p - first) % 56);
    };
    UBYTE m = 0;
    UBYTE d = 0;
    // Each test names only the upper end of its range, so the chain works only while the tests
    // stand in ascending order of the numbers. A new range has to be put in at its numeric place.
    if (p < MAIN_GAIN)
    {
        message.AppendDataBufferUWORD(GainToUWORD(mRawGains[(p - RAW_GAIN) % 56][(p - RAW_GAIN) / 56]));
    }
    else if (p < MUTE)
    {
        // Gains and pans are sent as they stand now, not as their targets, so a subscriber that
        // joins during a fade starts from the present value.
        message.AppendDataBufferUWORD(GainToUWORD(mAttributes[mixOf(MAIN_GAIN)].mMainGain.mCurrentGain));
    }
    else if (p < MAIN_ON)
    {
        message.AppendDataBufferUBYTE(mAttributes[mixOf(MUTE)].mMute ? 1 : 0);
    }
    else if (p < MAIN_MONO_ON)
    {
        message.AppendDataBufferUBYTE(mAttributes[mixOf(MAIN_ON)].mMainOn ? 1 : 0);
    }
    else if (p < IMAGE_CONTROL_1)
    {
        message.AppendDataBufferUBYTE(mAttributes[mixOf(MAIN_MONO_ON)].mMainMonoOn ? 1 : 0);
    }
    else if (p < IMAGE_CONTROL_2)
    {
        message.AppendDataBufferUWORD(mAttributes[mixOf(IMAGE_CONTROL_1)].mImageControl1.GetCurrentPosition());
    }
    else if (p < LCR_MODE)
    {
        message.AppendDataBufferUWORD(mAttributes[mixOf(IMAGE_CONTROL_2)].mImageControl2.GetCurrentPosition());
    }
    else if (p < DIVERGENCE)
    {
        message.AppendDataBufferUBYTE(UBYTE(mAttributes[mixOf(LCR_MODE)].mLCRMode));
    }
    else if (p < LFE_SEND)
    {
        message.AppendDataBufferUWORD(UWORD(mAttributes[mixOf(DIVERGENCE)].mDivergence >> 8));
    }
    else if (p < NON_LFE_LEVEL)
    {
        message.AppendDataBufferUWORD(GainToUWORD(mAttributes[mixOf(LFE_SEND)].mLFESend));
    }
    else if (p < AUX_ON)
    {
        message.AppendDataBufferUWORD(GainToUWORD(mAttributes[mixOf(NON_LFE_LEVEL)].mNonLFELevel));
    }
    else if (p < AUX_PRE)
    {
        sendOf(AUX_ON, m, d);
        message.AppendDataBufferUBYTE(mAttributes[m].mAuxOn[d] ? 1 : 0);
    }
    else if (p < AUX_GAIN)
    {
        sendOf(AUX_PRE, m, d);
        message.AppendDataBufferUBYTE(mAttributes[m].mAuxPre[d] ? 1 : 0);
    }
    else if (p < AUX_PAN)
    {
        sendOf(AUX_GAIN, m, d);
        message.AppendDataBufferUWORD(GainToUWORD(mAttributes[m].mAuxGain[d].mCurrentGain));
    }
    else if (p < MATRIX_ON)
    {
        sendOf(AUX_PAN, m, d);
        message.AppendDataBufferUWORD(mAttributes[m].mAuxPan[d].GetCurrentPosition());
    }
    else if (p < MATRIX_PRE)
    {
        sendOf(MATRIX_ON, m, d);
        message.AppendDataBufferUBYTE(mAttributes[m].mMatrixOn[d] ? 1 : 0);
    }
    else if (p < MATRIX_GAIN)
    {
        sendOf(MATRIX_PRE, m, d);
        message.AppendDataBufferUBYTE(mAttributes[m].mMatrixPre[d] ? 1 : 0);
    }
    else if (p < MATRIX_PAN)
    {
        sendOf(MATRIX_GAIN, m, d);
        message.AppendDataBufferUWORD(GainToUWORD(mAttributes[m].mMatrixGain[d].mCurrentGain));
    }
    else if (p < PAFL)
    {
        sendOf(MATRIX_PAN, m, d);
        message.AppendDataBufferUWORD(mAttributes[m].mMatrixPan[d].GetCurrentPosition());
    }
    else if (p < DCA_ASSIGN)
    {
        // The remainder folds the twin range onto the first one: offset 123 becomes 11, which is
        // mix 5, bus 1.
        const UWORD i = UWORD((p - PAFL) % 112);
        message.AppendDataBufferUBYTE(mAttributes[i / 2].mPAFL[i % 2] ? 1 : 0);
    }
    else if (p < TARGET_PAFL_MIX)
    {
        message.AppendDataBufferUBYTE(mAttributes[(p - DCA_ASSIGN) % 56].mInDCAGroup[(p - DCA_ASSIGN) / 56] ? 1 : 0);
    }
    else if (p < MUTED_BY_DCA_OR_SIP)
    {
        // PAFL targets and main PAFL gains are not answered from here but left to the base class.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    else if (p < WEDGE_ON)
    {
        // Worked out at the time of asking, since no field holds this state.
        message.AppendDataBufferUBYTE(IsChannelMutedByDCAOrSIP(mixOf(MUTED_BY_DCA_OR_SIP)) ? 1 : 0);
    }
    else if (p < IEM_ON)
    {
        message.AppendDataBufferUBYTE(mAttributes[mixOf(WEDGE_ON)].mWedgeOn ? 1 : 0);
    }
    else if (p < ALL_AUX_ON)
    {
        message.AppendDataBufferUBYTE(mAttributes[mixOf(IEM_ON)].mIEMOn ? 1 : 0);
    }
    else if (p >= OUTPUT_BALANCE && p < SIP_SAFE)
    {
        message.AppendDataBufferUWORD(mAttributes[mixOf(OUTPUT_BALANCE)].mOutputBalance);
    }
    else if (p >= SIP_SAFE)
    {
        message.AppendDataBufferUBYTE(mAttributes[mixOf(SIP_SAFE)].mSIPSafe ? 1 : 0);
    }
    else
    {
        // What remains are the all-switches. They act on many sends at once and have no single
        // value to report.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(message);
}
