/*
 * Translates between surface controls, which act on whichever channel is selected, and parameters
 * that belong to one fixed channel. EntrypointMessage splits the traffic: control numbers go to
 * SurfaceControlChanged, per-channel parameters to StageBoxParameterChanged. Both paths record
 * values in mMirrors, and RefreshSurface and AnswerSubscriber read them back from there when the
 * selection changes or a subscriber joins. The selected type and number, set by SelectChannel,
 * decide which mirror a control reaches. Outgoing notifications share the one buffer mMessage, so
 * it has to be emptied before each is filled.
 */
#include "StageBox/Core/ChannelSelector.h"

#include "Common/StageBox/ChannelMapperBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <iterator>

using namespace nChannelSelectorMap;

namespace
{
constexpr UWORD kPreampGainControl = 0x1008;
constexpr UWORD kGraphControl = 0x1098;
constexpr UWORD kRedrawControl = 0x1099;
constexpr UBYTE kNoSelectionByte = 255;

// The surface refresh, block by block.
constexpr UWORD kInputPreampBlock[] = {0x1008, 0x100A, 0x100B, 0x1009, 0x100C, 0x1003, 0x1004, 0x1005,
                                       0x1006, 0x1007, 0x100E, 0x100F, 0x1010, 0x1011, 0x1012, 0x1017,
                                       0x1014, 0x1015, 0x1016, 0x1013, 0x1018, 0x1019, 0x101A, 0x101B};
// A subset of kInputPreampBlock in the same sending order; a mix is sent no other preamp controls.
constexpr UWORD kMixPreampBlock[] = {0x1008, 0x100A, 0x100B, 0x1009, 0x100C, 0x100E, 0x101B};
constexpr UWORD kInputHeadBlock[] = {0x1000, 0x1001, 0x1002};
constexpr UWORD kInputInsertBlock[] = {0x1030, 0x1031, 0x1032, 0x1033, 0x1034, 0x1035};
constexpr UWORD kMixInsertBlock[] = {0x1030, 0x1031, 0x1032};
// Four bands of five adjacent numbers, sent field by field instead of band by band: 0x1036,
// 0x103B, 0x1040 and 0x1045 are field 0 of bands 0 to 3, five apart. The fields go out in the
// order 0, 3, 1, 2, 4, followed by three single controls.
constexpr UWORD kPEQBlock[] = {0x1036, 0x103B, 0x1040, 0x1045, 0x1039, 0x103E, 0x1043, 0x1048,
                               0x1037, 0x103C, 0x1041, 0x1046, 0x1038, 0x103D, 0x1042, 0x1047,
                               0x103A, 0x103F, 0x1044, 0x1049, 0x104B, 0x104C, 0x104A};
constexpr UWORD kGEQTailBlock[] = {0x1095, 0x1096, 0x1097};
constexpr UWORD kMixPEQTailBlock[] = {0x10D6, 0x10D7, 0x10D8, 0x10D9};

// The number counts within its type, so input 3 and mix 3 differ only in mType. With
// kNothingSelected the number has no channel behind it.
struct sSelection
{
    UBYTE mNumber;
    bool mStereo;
    UBYTE mType;
};

// What a select message chooses, before its number is checked against its type.
sSelection SelectionOf(UBYTE strip, UBYTE byte1, UBYTE byte2, const sInputConfigurationSettings& inputs,
                       const sMixerConfigurationSettings& mixes)
{
    const UBYTE number = byte2;
    const bool wedgeNone = number == kNoSelectionByte;
    // A strip type without a case below leaves this default: the number is kept, but nothing is
    // selected.
    sSelection selection{number, false, cChannelSelector::kNothingSelected};
    switch (eChannelStripType(strip))
    {
    case INPUT_CHANNEL:
        // Stereo is stored per pair, so inputs 10 and 11 both read entry 5. The test against 96
        // must come first, because the number is still unchecked here and would otherwise index
        // past the settings; SelectChannel rejects numbers that are too high only afterwards.
        selection = {number, number < 96 && inputs.mIsStereo[number / 2], AUDIO_CHANNEL_TYPE_INPUT};
        break;
    case MONO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case MONO_MATRIX_CHANNEL:
        selection = {number, false, AUDIO_CHANNEL_TYPE_MIX};
        break;
    case STEREO_GROUP_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        selection = {number, true, AUDIO_CHANNEL_TYPE_MIX};
        break;
    case MAIN_CHANNEL:
        selection = {number, mixes.mStereoLRChannels, AUDIO_CHANNEL_TYPE_MIX};
        break;
    case FX_RETURN_CHANNEL:
        // An FX return carries its number in the first byte after the strip type, while the other
        // strips use the second.
        selection = {byte1, true, AUDIO_CHANNEL_TYPE_FX_RETURN};
        break;
    case MONO_WEDGE_CHANNEL:
        // For wedges and IEMs 255 stands for no mix, which becomes an empty selection here and so
        // is not taken for a mix number.
        selection = wedgeNone ? sSelection{0, false, cChannelSelector::kNothingSelected}
                              : sSelection{number, false, AUDIO_CHANNEL_TYPE_MIX};
        break;
    case STEREO_IEM_CHANNEL:
        selection = wedgeNone ? sSelection{0, false, cChannelSelector::kNothingSelected}
                              : sSelection{number, true, AUDIO_CHANNEL_TYPE_MIX};
        break;
    default:
        break;
    }
    return selection;
}

bool IsInputOrMix(UBYTE type) { return type == AUDIO_CHANNEL_TYPE_INPUT || type == AUDIO_CHANNEL_TYPE_MIX; }
} // namespace

cChannelSelector::cChannelSelector(const char* name, const std::string& namePrefix,
                                   const sChannelSelectorNeighbours& neighbours,
                                   const sMixerConfigurationSettings& mixerConfiguration,
                                   const sInputConfigurationSettings& inputConfiguration)
    : cNetObject(name, kNumberOfParameters), mNamePrefix(namePrefix), mNeighbours(neighbours),
      mMixerConfiguration(mixerConfiguration), mInputConfiguration(inputConfiguration),
      mMirrors(kNumberOfPerChannelParameters)
{
    for (const sControl& control : kControls)
    {
        // A pair of zeros needs no seeding: those mirrors stay as they were constructed.
        if (control.mInitial[0] == 0 && control.mInitial[1] == 0)
        {
            continue;
        }
        for (UBYTE type = 0; type < kNumberOfChannelTypes; ++type)
        {
            for (UBYTE channel = 0; channel < kChannelsOfType[type]; ++channel)
            {
                const UWORD parameter = PerChannelParameter(control, type, channel);
                // Not every control exists for every channel type. Without this test the kNoBase
                // marker would be wrapped by Mirror onto an entry that belongs to another
                // parameter.
                if (parameter != kNoBase)
                {
                    Mirror(parameter) = sMirror{control.mInitial[0], control.mInitial[1]};
                }
            }
        }
    }
    CreateDCALevelsAndMutesAssignments(0);
    CreateStageBoxAssignments();
}

cChannelSelector::~cChannelSelector()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

cChannelSelector::sMirror& cChannelSelector::Mirror(UWORD parameter)
{
    // The difference is cut to 16 bits and wrapped, so the index stays inside the table whatever
    // the parameter. The price is aliasing: the number just past the last parameter lands on entry
    // 0, so a kNoBase marker has to be ruled out before the call.
    return mMirrors[UWORD(parameter - kFirstPerChannelParameter) % kNumberOfPerChannelParameters];
}

cChannelSelector::sMirror cChannelSelector::GetMirror(UWORD parameter) const
{
    // Unlike Mirror, this checks the range and gives a pair of zeros for a parameter outside it.
    return IsPerChannelParameter(parameter) ? mMirrors[parameter - kFirstPerChannelParameter] : sMirror{0, 0};
}

bool cChannelSelector::SelectionHasBase(const sControl& control) const
{
    // Tells whether the control has a parameter on the selected channel. SurfaceControlChanged
    // asks this before StoreAndSend, which does not test again.
    return PerChannelParameter(control, UBYTE(mSelectedChannelType), mSelectedNumber) != kNoBase;
}

// ---------------------------------------------------------------- entry

void cChannelSelector::EntrypointMessage(cJVNetMessage& message)
{
    if (IsControl(message.mMethod))
    {
        SurfaceControlChanged(ControlOf(message.mMethod), message);
    }
    else if (IsPerChannelParameter(message.mMethod))
    {
        StageBoxParameterChanged(message);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

bool cChannelSelector::ReadValue(const sControl& control, const cJVNetMessage& message, sMirror& value) const
{
    // The length is checked before a byte is read, and a message that is too short is traced and
    // refused. Longer messages pass, with the extra bytes ignored.
    UWORD needed = 0;
    switch (control.mPayload)
    {
    case PAYLOAD_U8:
        needed = 1;
        break;
    case PAYLOAD_U16:
    case PAYLOAD_TWO_U8:
        needed = 2;
        break;
    case PAYLOAD_RANGE:
        needed = 4;
        break;
    case PAYLOAD_SELECT:
        needed = kSelectPayloadLength;
        break;
    case PAYLOAD_GRAPH:
        needed = kGraphPayloadLength;
        break;
    default:
        // Payload kinds not listed above carry no value to read, so any length is accepted and the
        // caller's value is left alone.
        return true;
    }
    if (message.GetLength() < needed)
    {
        DEBUG_ERR_TRACE("%s: method 0x%X needs %d bytes, has %d, from handle %d on connection %d", GetName(),
                        message.mMethod, int(needed), int(message.GetLength()), int(message.mSource),
                        int(message.mConnectionId));
        return false;
    }
    switch (control.mPayload)
    {
    case PAYLOAD_U8:
        value = sMirror{message.GetDataBufferUBYTE(0), 0};
        break;
    case PAYLOAD_U16:
        value = sMirror{message.GetDataBufferUWORD(0), 0};
        break;
    case PAYLOAD_TWO_U8:
        value = sMirror{message.GetDataBufferUBYTE(0), message.GetDataBufferUBYTE(1)};
        break;
    case PAYLOAD_RANGE:
        value = sMirror{message.GetDataBufferUWORD(0), message.GetDataBufferUWORD(2)};
        break;
    // Select and graph messages get only the length check here; SelectChannel and
    // GraphDataReceived read their bytes themselves.
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------- from the surface

void cChannelSelector::SurfaceControlChanged(const sControl& control, cJVNetMessage& message)
{
    // Tested before ReadValue, so that a short message for an ignored control does not raise an
    // error trace.
    if (control.mRule == RULE_IGNORED)
    {
        return;
    }
    sMirror value;
    if (!ReadValue(control, message, value))
    {
        return;
    }
    switch (control.mRule)
    {
    // If the selected channel lacks this control, the message ends here and no subscriber hears of
    // it.
    case RULE_STORE_OR_DROP:
        if (SelectionHasBase(control))
        {
            StoreAndSend(control, value, message);
        }
        break;
    // Here the message is forwarded even when it cannot be stored or a guard blocks it; only the
    // mirror and the per-channel send are skipped.
    case RULE_STORE_OR_PASS:
        if (SelectionHasBase(control) && !IsGuarded(control))
        {
            StoreAndSend(control, value, message);
        }
        else
        {
            InformOtherObjects(message);
        }
        break;
    case RULE_PREAMP_GAIN:
    case RULE_PREAMP_SHARED:
    case RULE_PREAMP_SOURCE_PAIR:
    case RULE_PREAMP_OWN:
        PreampControlChanged(control, value, message);
        break;
    case RULE_SURFACE_FLAG:
        mSurfaceFlag = value.mFirst != 0;
        break;
    case RULE_GATE_TYPE:
        DEBUG_ERR_TRACE("Invalid to call M_HV5000_GATE_TYPE_LISTEN");
        break;
    case RULE_SELECT:
        SelectChannel(message);
        break;
    case RULE_PAFL_NUMBER:
        PAFLNumberChanged(message);
        break;
    case RULE_PAFL_CLEAR:
        // Only a non-zero value triggers the clear, so a button's release, sent as 0, does
        // nothing.
        if (value.mFirst != 0)
        {
            // SurfacePAFLClear: an empty message to the DCA object.
            mMessage.SetLength(0);
            SendToSubscribers(kPAFLClearParameter);
        }
        break;
    default:
        break;
    }
}

// A band's width means nothing while the band is a shelf or a pass filter.
bool cChannelSelector::IsGuarded(const sControl& control) const
{
    if (control.mGuard == 0)
    {
        return false;
    }
    // The guard is itself a control, looked up on the same selected channel. If its mirror holds 0
    // the guarded value is stored; any other value blocks it. A channel type that lacks the guard
    // control counts as unguarded.
    const UWORD type = PerChannelParameter(ControlOf(control.mGuard), UBYTE(mSelectedChannelType), mSelectedNumber);
    return type != kNoBase && GetMirror(type).mFirst != 0;
}

// Stores for the selected channel, sends on its per-channel parameter and passes the message on.
void cChannelSelector::StoreAndSend(const sControl& control, const sMirror& value, cJVNetMessage& message)
{
    // The caller must have established that the selection has a parameter for this control. Two
    // messages leave: the value under the per-channel parameter number, then the surface's own
    // message, still under its control number.
    const UWORD parameter = PerChannelParameter(control, UBYTE(mSelectedChannelType), mSelectedNumber);
    Mirror(parameter) = value;
    mMessage.SetLength(0);
    AppendValue(mMessage, control.mPayload, value);
    SendToSubscribers(parameter);
    InformOtherObjects(message);
}

void cChannelSelector::PreampControlChanged(const sControl& control, const sMirror& value, cJVNetMessage& message)
{
    // With an FX return or nothing selected there is no preamp to set, and the message is merely
    // passed on.
    if (IsInputOrMix(UBYTE(mSelectedChannelType)))
    {
        const UWORD parameter = PerChannelParameter(control, UBYTE(mSelectedChannelType), mSelectedNumber);
        Mirror(parameter) = value;
        mMessage.SetLength(0);
        AppendValue(mMessage, control.mPayload, value);
        SendToSubscribers(parameter);
        // An own setting stays with the selected channel; under the other preamp rules the value
        // belongs to the source and has to reach each channel fed by it.
        if (control.mRule != RULE_PREAMP_OWN)
        {
            UpdatePreampMembers(control, value);
        }
    }
    InformOtherObjects(message);
}

sAudioSource cChannelSelector::SourceOf(UBYTE type, UBYTE number) const
{
    if (mNeighbours.mChannelMapper == nullptr)
    {
        return sAudioSource{};
    }
    return type == AUDIO_CHANNEL_TYPE_INPUT ? mNeighbours.mChannelMapper->GetInputChannelSource(number)
                                            : mNeighbours.mChannelMapper->GetExternalAudioSourceFromMixNumber(number);
}

// The preamp leaves its sender (every link of this selector) out when it informs, so the selector
// brings the mirrors of the other channels on the same preamp along itself.
void cChannelSelector::UpdatePreampMembers(const sControl& control, const sMirror& value)
{
    const sAudioSource selected = SourceOf(UBYTE(mSelectedChannelType), mSelectedNumber);
    // Decides whether a source is affected by the change. With a mono selection on source 6, only
    // 6 matches, or 6 and 7 under the source-pair rule, since 6 ^ 1 is 7 and 7 ^ 1 is 6. With a
    // stereo selection on source 6, both 6 and 7 match under every rule that gets here.
    const auto shares = [&](const sAudioSource& source) {
        if (source.mSourceType != selected.mSourceType)
        {
            return false;
        }
        if (source.mSourceNumber == selected.mSourceNumber)
        {
            return true;
        }
        if (mSelectedStereo)
        {
            return source.mSourceNumber == selected.mSourceNumber + 1;
        }
        // An SRC works on a source pair.
        return control.mRule == RULE_PREAMP_SOURCE_PAIR && source.mSourceNumber == (selected.mSourceNumber ^ 1u);
    };
    // One source may feed inputs and mixes alike, so both types are searched. Only mirrors change
    // and nothing is sent; the selected channel is merely written again with the same value.
    const UBYTE types[] = {AUDIO_CHANNEL_TYPE_INPUT, AUDIO_CHANNEL_TYPE_MIX};
    for (UBYTE type : types)
    {
        for (UBYTE channel = 0; channel < kChannelsOfType[type]; ++channel)
        {
            if (shares(SourceOf(type, channel)))
            {
                Mirror(PerChannelParameter(control, type, channel)) = value;
            }
        }
    }
}

void cChannelSelector::SelectChannel(const cJVNetMessage& message)
{
    // The three bytes are kept as received, even if the selection is refused below, because a new
    // subscriber to the select control is answered with them.
    mSelectedStripType = message.GetDataBufferUBYTE(0);
    mSelectBytes[0] = message.GetDataBufferUBYTE(1);
    mSelectBytes[1] = message.GetDataBufferUBYTE(2);
    // The diagnostic text is cut to 19 characters.
    char text[20];
    // The longest possible text, CSP: 255-255-255, has 16 characters and fits uncut.
    snprintf(text, sizeof(text), "CSP: %d-%d-%d", int(mSelectedStripType), int(mSelectBytes[0]), int(mSelectBytes[1]));
    DEBUG_DIAGNOSTIC_TRACE("%s", text);
    sSelection selection =
        SelectionOf(mSelectedStripType, mSelectBytes[0], mSelectBytes[1], mInputConfiguration, mMixerConfiguration);
    // A number beyond its type's channels selects nothing.
    if (selection.mType < kNumberOfChannelTypes && selection.mNumber >= kChannelsOfType[selection.mType])
    {
        DEBUG_ERR_TRACE("%s: channel %d is beyond the %d of strip type %d; nothing selected", GetName(),
                        int(selection.mNumber), int(kChannelsOfType[selection.mType]), int(mSelectedStripType));
        selection = {selection.mNumber, false, kNothingSelected};
    }
    // The refresh works from its arguments, not from the selection members, which still name the
    // previous channel until it returns. The select message itself goes out last, after the new
    // channel's values.
    RefreshSurface(selection.mType, selection.mNumber);
    mSelectedNumber = selection.mNumber;
    mSelectedChannelType = eAudioChannelType(selection.mType);
    mSelectedStereo = selection.mStereo;
    InformOtherObjects(message);
}

void cChannelSelector::PAFLNumberChanged(const cJVNetMessage& message)
{
    const UBYTE number = message.GetDataBufferUBYTE(0);
    // A bus out of range is refused before anything is touched, so the current assignments stay in
    // place.
    if (number >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("%s: PAFL bus %d is beyond the %d buses", GetName(), int(number), int(kNumberOfPAFLBuses));
        return;
    }
    // The call with 1 runs while mPAFLNumber still holds the old bus, the call with 0 once it
    // holds the new one. The assignment has to stay between the two.
    CreateDCALevelsAndMutesAssignments(1);
    mPAFLNumber = number;
    CreateDCALevelsAndMutesAssignments(0);
}

// ---------------------------------------------------------------- from the processing objects

void cChannelSelector::StageBoxParameterChanged(cJVNetMessage& message)
{
    // Works back from a parameter number to the control, channel type and channel it stands for,
    // the reverse of PerChannelParameter.
    const sOwner& owner = OwnerOf(message.mMethod);
    if (!owner.IsValid())
    {
        DEBUG_ERR_TRACE("%s: parameter 0x%X belongs to no channel", GetName(), message.mMethod);
        return;
    }
    const sControl& control = kControls[owner.mControlIndex];
    // Both parts must match: with input 3 selected, a change on mix 3 must not reach the surface.
    const bool selected = owner.mChannel == mSelectedNumber && owner.mChannelType == UBYTE(mSelectedChannelType);
    // Graph data does not fit in a mirror; it has its own store and its own length check.
    if (control.mPayload == PAYLOAD_GRAPH)
    {
        GraphDataReceived(owner.mChannel, message);
        return;
    }
    // A notice has no value to keep. It only asks the surface to redraw, and only if its channel
    // is the one on show.
    if (control.mPayload == PAYLOAD_NOTICE)
    {
        if (selected)
        {
            InformControl(kRedrawControl, owner.mChannelType, owner.mChannel);
        }
        return;
    }
    sMirror value;
    if (!ReadValue(control, message, value))
    {
        return;
    }
    // The flag is used up by the first gain message for the selected channel; gains of other
    // channels leave it set.
    if (control.mControl == kPreampGainControl && selected && mPreAmpRelinkPending)
    {
        // The preamp was linked again: the whole block first, with the gain the selector still holds.
        mPreAmpRelinkPending = false;
        InformPreampBlock(owner.mChannelType, owner.mChannel);
    }
    // Stored for channels that are not selected too, so that a later selection can be shown from
    // the mirrors alone. For the selected channel this must precede InformControl, which sends
    // what the mirror holds.
    Mirror(message.mMethod) = value;
    if (selected)
    {
        InformControl(control.mControl, owner.mChannelType, owner.mChannel);
    }
}

void cChannelSelector::GraphDataReceived(UBYTE mix, const cJVNetMessage& message)
{
    if (message.GetLength() < kGraphPayloadLength)
    {
        DEBUG_ERR_TRACE("%s: graph of mix %d has %d bytes, needs %d", GetName(), int(mix) + 1,
                        int(message.GetLength()), int(kGraphPayloadLength));
        return;
    }
    const UBYTE band = message.GetDataBufferUBYTE(0);
    // The band comes from the message and indexes mGraph, so it is checked before anything is
    // written.
    if (band >= kNumberOfGEQBands)
    {
        DEBUG_ERR_TRACE("%s: graph band %d of mix %d is beyond the %d bands", GetName(), int(band), int(mix) + 1,
                        int(kNumberOfGEQBands));
        return;
    }
    // The band byte comes first, so the words start at offsets 1, 5, 9, 13 and 17.
    for (int word = 0; word < 5; ++word)
    {
        mGraph[mix][band].mWords[word] = message.GetDataBufferSLONG(1 + 4 * word);
    }
    // Only the band that changed is sent, and no redraw notice goes with it.
    if (mix == mSelectedNumber && mSelectedChannelType == AUDIO_CHANNEL_TYPE_MIX)
    {
        mMessage.SetLength(0);
        AppendGraph(mMessage, mix, band);
        SendToSubscribers(kGraphControl);
    }
}

// ---------------------------------------------------------------- to the surface

void cChannelSelector::RefreshSurface(UBYTE type, UBYTE number)
{
    // The block is taken by reference to keep its array type, because std::size cannot count the
    // elements behind a plain pointer.
    const auto inform = [&](const auto& controls) { InformControls(controls, std::size(controls), type, number); };
    const auto informRange = [&](UWORD first, UWORD last) {
        // Both ends are included. The ranges may span numbers that the channel type lacks, since
        // InformControl skips those.
        for (UWORD control = first; control <= last; ++control)
        {
            InformControl(control, type, number);
        }
    };
    switch (type)
    {
    case AUDIO_CHANNEL_TYPE_INPUT:
        inform(kInputHeadBlock);
        InformPreampBlock(type, number);
        informRange(0x101C, 0x102F);
        inform(kInputInsertBlock);
        inform(kPEQBlock);
        informRange(0x104D, 0x1078);
        break;
    case AUDIO_CHANNEL_TYPE_FX_RETURN:
        inform(kPEQBlock);
        break;
    case AUDIO_CHANNEL_TYPE_MIX:
        InformPreampBlock(type, number);
        inform(kPEQBlock);
        informRange(0x104D, 0x1078);
        informRange(0x1079, 0x1094);
        // The graph bands and their redraw notice go out before the remaining GEQ controls.
        InformGraph(number);
        inform(kGEQTailBlock);
        for (UBYTE band = 0; band < kNumberOfMixPEQBands; ++band)
        {
            // The same field order as in kPEQBlock, but here each band is finished before the next
            // begins.
            const UWORD fields[] = {0, 3, 1, 2, 4};
            for (UWORD field : fields)
            {
                // These numbers are grouped by field, not by band: field 3 of band 2 is 0x109A
                // plus three times the band count plus 2.
                InformControl(UWORD(0x109A + kNumberOfMixPEQBands * field + band), type, number);
            }
        }
        inform(kMixPEQTailBlock);
        inform(kMixInsertBlock);
        break;
    // With nothing selected no control is sent at all.
    default:
        break;
    }
}

void cChannelSelector::InformPreampBlock(UBYTE type, UBYTE number)
{
    if (type == AUDIO_CHANNEL_TYPE_INPUT)
    {
        InformControls(kInputPreampBlock, std::size(kInputPreampBlock), type, number);
    }
    else if (type == AUDIO_CHANNEL_TYPE_MIX)
    {
        InformControls(kMixPreampBlock, std::size(kMixPreampBlock), type, number);
    }
    else
    {
        DEBUG_ERR_TRACE("Bad channel type in InformHV5000ControlSurfacePreAmpControls");
    }
}

void cChannelSelector::InformControls(const UWORD* controls, size_t count, UBYTE type, UBYTE number)
{
    for (size_t i = 0; i < count; ++i)
    {
        InformControl(controls[i], type, number);
    }
}

void cChannelSelector::InformGraph(UBYTE mix)
{
    for (UBYTE band = 0; band < kNumberOfGEQBands; ++band)
    {
        // Appending adds to what the buffer already holds, so it is emptied for each band;
        // otherwise band 1 would travel behind band 0's data.
        mMessage.SetLength(0);
        AppendGraph(mMessage, mix, band);
        SendToSubscribers(kGraphControl);
    }
    // One redraw notice after the last band, so the surface is not asked to draw a graph that is
    // only partly sent.
    mMessage.SetLength(0);
    mMessage.AppendDataBufferUBYTE(0);
    SendToSubscribers(kRedrawControl);
}

// Sends a control's value for a channel from the mirrors to every subscriber of the control.
void cChannelSelector::InformControl(UWORD controlNumber, UBYTE type, UBYTE number)
{
    const sControl& control = ControlOf(controlNumber);
    mMessage.SetLength(0);
    // A notice goes out as a single 0 whatever the channel, as it has neither a mirror nor a
    // parameter.
    if (control.mPayload == PAYLOAD_NOTICE)
    {
        mMessage.AppendDataBufferUBYTE(0);
    }
    else
    {
        const UWORD parameter = PerChannelParameter(control, type, number);
        // Leaves quietly when the channel type lacks this control, which lets the refresh use the
        // same blocks and ranges for several types.
        if (parameter == kNoBase)
        {
            return;
        }
        AppendValue(mMessage, control.mPayload, Mirror(parameter));
    }
    SendToSubscribers(controlNumber);
}

// The counterpart of ReadValue for values kept in a mirror. Notice, select and graph payloads add
// nothing here; the code that sends them writes their bytes itself.
void cChannelSelector::AppendValue(cJVNetMessage& message, ePayload payload, const sMirror& value) const
{
    switch (payload)
    {
    case PAYLOAD_U8:
        message.AppendDataBufferUBYTE(UBYTE(value.mFirst));
        break;
    case PAYLOAD_U16:
        message.AppendDataBufferUWORD(value.mFirst);
        break;
    case PAYLOAD_TWO_U8:
        message.AppendDataBufferUBYTE(UBYTE(value.mFirst));
        message.AppendDataBufferUBYTE(UBYTE(value.mSecond));
        break;
    case PAYLOAD_RANGE:
        message.AppendDataBufferUWORD(value.mFirst);
        message.AppendDataBufferUWORD(value.mSecond);
        // A range goes out as five bytes, two words and a closing 0, although ReadValue needs only
        // the first four.
        message.AppendDataBufferUBYTE(0);
        break;
    default:
        break;
    }
}

void cChannelSelector::AppendGraph(cJVNetMessage& message, UBYTE mix, UBYTE band) const
{
    // The same layout that GraphDataReceived reads: the band byte, then five words.
    message.AppendDataBufferUBYTE(band);
    for (SLONG word : mGraph[mix][band].mWords)
    {
        message.AppendDataBufferSLONG(word);
    }
}

// Out with connection and handle 0xFFFF, so that no subscriber is left out.
void cChannelSelector::SendToSubscribers(UWORD method)
{
    // The caller fills in the data first; only the header is written here. The method number picks
    // the audience, either those subscribed to a control or those subscribed to one channel's
    // parameter.
    mMessage.mConnectionId = kNoConnection;
    mMessage.mDestination = kNoHandle;
    mMessage.mSource = kNoHandle;
    mMessage.mMethod = method;
    InformOtherObjects(mMessage);
}

// ---------------------------------------------------------------- new subscribers

void cChannelSelector::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // The selector answers for its controls, whose value depends on the selection; other numbers
    // are left to the base class.
    if (!IsControl(sourceMethod))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    AnswerSubscriber(connectionId, handle, destinationMethod, sourceMethod);
}

void cChannelSelector::AnswerSubscriber(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const sControl& control = ControlOf(sourceMethod);
    // A reply goes to one subscriber under the method it asked for, so it is built in a local
    // message and leaves the shared mMessage alone.
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = mHandle;
    answer.mMethod = destinationMethod;
    const bool mixSelected = mSelectedChannelType == AUDIO_CHANNEL_TYPE_MIX;
    switch (control.mAnswer)
    {
    case ANSWER_VALUE:
    case ANSWER_VALUE_OR_ZERO:
        if (SelectionHasBase(control))
        {
            AppendValue(answer, control.mPayload,
                        Mirror(PerChannelParameter(control, UBYTE(mSelectedChannelType), mSelectedNumber)));
        }
        else if (control.mAnswer == ANSWER_VALUE_OR_ZERO)
        {
            // Some controls answer with zeros when the selected channel lacks them; for the rest,
            // the branch below sends no answer at all.
            AppendValue(answer, control.mPayload, sMirror{});
        }
        else
        {
            return;
        }
        break;
    case ANSWER_GRAPH:
        // The graph store is indexed by mix, so the selected number is a valid index only while a
        // mix is selected.
        if (!mixSelected)
        {
            return;
        }
        for (UBYTE band = 0; band < kNumberOfGEQBands; ++band)
        {
            // The header set above is reused for each band and only the data is renewed. The
            // messages have then been sent, hence the return past the common send at the end.
            answer.SetLength(0);
            AppendGraph(answer, mSelectedNumber, band);
            SyscallSendMessage(answer);
        }
        return;
    case ANSWER_NOTICE:
        if (!mixSelected)
        {
            return;
        }
        answer.AppendDataBufferUBYTE(0);
        break;
    case ANSWER_SELECT:
        // Returns the last select message byte for byte, not the checked selection made from it.
        answer.AppendDataBufferUBYTE(mSelectedStripType);
        answer.AppendDataBufferUBYTE(mSelectBytes[0]);
        answer.AppendDataBufferUBYTE(mSelectBytes[1]);
        break;
    default:
        return;
    }
    SyscallSendMessage(answer);
}
