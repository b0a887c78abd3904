// The channel mapper's routing configuration: how each destination section of
// the router is filled from the patch lists, the fixed wiring, configuration
// changes, insert assignments, side chains, polarity and the FX unit flags.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"

#include "JVNet/Core/Trace.h"

using namespace nChannelMapperTables;

namespace
{
// Of the channel type codes a caller can pass for a side chain, these two are accepted; any other
// value is traced and leaves the routing as it was.
constexpr UBYTE kAudioChannelInput = 0;
constexpr UBYTE kAudioChannelMix = 2;
// The 40 entries of the ZY list go to elements 20 to 59 of a port: entry 0 lands on element 20 and
// entry 39 on element 59.
constexpr UWORD kNumberOfZYOutputs = 40;
constexpr UWORD kFirstZYOutput = 20;
constexpr UWORD kLongReturnParameter = 0x10F4;
constexpr UWORD kLongSendParameter = 0x1104;

// The strip kinds of the seven mix lists, in list order.
constexpr eChannelStripType kMixKinds[7] = {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL,
                                            STEREO_AUX_CHANNEL, MAIN_CHANNEL,         MONO_MATRIX_CHANNEL,
                                            STEREO_MATRIX_CHANNEL};
// Parallel to kMixKinds, index by index, so both tables must be reordered together. A true entry
// means the strip also owns the mix after the one it is looked up by.
constexpr bool kMixKindStereo[7] = {false, true, false, true, false, false, true};

bool IsMonoMixSource(UBYTE type)
{
    return type == SOURCE_MONO_GROUP || type == SOURCE_MONO_AUX || type == SOURCE_MONO_MATRIX;
}
} // namespace

// Maps a list of either group, external inputs or insert returns, to its strip kind. This relies
// on both groups being seven consecutive sections in kMixKinds order, with the insert group
// numbered higher. SEC_INS_MONO_GROUP + 4 and SEC_EXT_MONO_GROUP + 4 both give MAIN_CHANNEL. A
// section outside the two groups would index past the table.
eChannelStripType cChannelMapper::MixListKind(eSection section)
{
    return kMixKinds[section >= SEC_INS_MONO_GROUP ? section - SEC_INS_MONO_GROUP : section - SEC_EXT_MONO_GROUP];
}

bool cChannelMapper::IsStereoMixList(eSection section)
{
    return kMixKindStereo[section >= SEC_INS_MONO_GROUP ? section - SEC_INS_MONO_GROUP : section - SEC_EXT_MONO_GROUP];
}

// Gives the number of strips of a list that the current configuration really has, never more than
// the list can hold. Mains are counted by their own getter and capped at 6, the size of the main
// lists.
UBYTE cChannelMapper::MixStripCount(eSection section) const
{
    const eChannelStripType kind = MixListKind(section);
    if (kind == MAIN_CHANNEL)
    {
        const UBYTE mains = mMixerConfiguration.GetNumberOfMainMixChannels();
        return mains < 6 ? mains : UBYTE(6);
    }
    const UBYTE count = mMixerConfiguration.GetNumberOfChannels(kind);
    const UWORD size = GetSectionSize(section);
    // A count of 0xFF is read as no strips; without that test it would be clamped to the list size
    // and every entry would be visited.
    return count == 0xFF ? UBYTE(0) : (count < size ? count : UBYTE(size));
}

// Walks the mixes of the current configuration in list order and calls each(kind, strip, mix,
// stereo). The kind and strip index the patch lists, while mix is the position in the mix
// processor. A strip whose mix number is not below kNumberOfMixes is passed over. The walk reads
// mMixerConfiguration, so a new configuration must be stored before it is used.
template <typename tEach>
void cChannelMapper::ForEachExistingMix(bool withPAFL, tEach&& each) const
{
    for (UBYTE kind = 0; kind < 7; ++kind)
    {
        const eSection section = eSection(SEC_EXT_MONO_GROUP + kind);
        const UBYTE count = MixStripCount(section);
        for (UBYTE strip = 0; strip < count; ++strip)
        {
            const UBYTE mix = mMixerConfiguration.GetNumberOfMixChannel(kMixKinds[kind], strip);
            if (mix < kNumberOfMixes)
            {
                each(kind, strip, mix, kMixKindStereo[kind]);
            }
        }
        // PAFL buses are reported straight after the mains with kind 0xFF, which is no index into
        // the patch lists; a callback that asks for them must test for it before using kind.
        if (withPAFL && kMixKinds[kind] == MAIN_CHANNEL)
        {
            for (UBYTE pafl = 0; pafl < mMixerConfiguration.mNumberOfPAFLs; ++pafl)
            {
                const UBYTE mix = mMixerConfiguration.GetNumberOfMixChannel(STEREO_PAFL_CHANNEL, pafl);
                if (mix < kNumberOfMixes)
                {
                    each(UBYTE(0xFF), pafl, mix, true);
                }
            }
        }
    }
}

// ---------------------------------------------------------------- inputs and outputs

void cChannelMapper::ConfigureInputPatchBay()
{
    const UWORD first = UWORD(GetChannelMapIndex(PORT_INPUT_PROCESSOR) + 128);
    for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
    {
        const eSection from = VirtualInputActive(i) ? SEC_VIRTUAL_INPUTS : SEC_INPUT_CHANNELS;
        ConfigurePatchBay(mSections[from].mList[i], UWORD(first + i), 0, false);
    }
}

// The input processor's elements are used in blocks of 128, one element per channel: delay returns
// at 0, patched inputs at 128, gate side chains at 256 and 384, this insert return at 512,
// compressor side chains at 640 and 768, and the second insert return at 896. An offset changed
// here would run into a neighbouring block.
void cChannelMapper::ConfigureInputInsertReturn1PatchBay()
{
    ConfigurePatchBay(mSections[SEC_INSERT_RETURN_1].mList, kNumberOfInputChannels,
                      UWORD(GetChannelMapIndex(PORT_INPUT_PROCESSOR) + 512), nullptr);
}

void cChannelMapper::ConfigureInputInsertReturn2PatchBay()
{
    ConfigurePatchBay(mSections[SEC_INSERT_RETURN_2].mList, kNumberOfInputChannels,
                      UWORD(GetChannelMapIndex(PORT_INPUT_PROCESSOR) + 896), nullptr);
}

void cChannelMapper::ConfigureStageBoxOutputPatchBay()
{
    ConfigurePatchBay(mSections[SEC_LOCAL_OUTPUTS].mList, 16, GetChannelMapIndex(PORT_LOCAL_IO),
                      mLocalPolarity.data());
}

// Fills all 128 outputs of one module slot, 0 or 1, picking one of three sources for each output.
// Virtual sound check wins over the ZY list, and the ZY list wins over the module's own list.
// Polarity is applied just to entries from the module's own list.
void cChannelMapper::ConfigureIOModuleOutputs(UBYTE slot)
{
    const UWORD first = GetChannelMapIndex(slot == 0 ? PORT_IO_MODULE_1 : PORT_IO_MODULE_2);
    const sAudioSource* list = mSections[slot == 0 ? SEC_IO_MODULE_1 : SEC_IO_MODULE_2].mList;
    const sAudioSource* zy = mSections[SEC_ZY_OUTPUTS].mList;
    const bool* polarity = mIOModulePolarity[slot].data();
    const bool pzPresent = IsPZPresent(PortBStatus(slot));
    for (UBYTE j = 0; j < 128; ++j)
    {
        // The virtual outputs replace the patch on the one slot chosen as the virtual sound check
        // port; the other slot keeps its usual sources even for the same output number.
        if (GetVirtualSoundCheckPort() == slot && VirtualOutputActive(j))
        {
            ConfigurePatchBay(VirtualOutputSource(j), UWORD(first + j), 0, false);
        }
        else if (pzPresent && j >= kFirstZYOutput && j < kFirstZYOutput + kNumberOfZYOutputs)
        {
            ConfigurePatchBay(zy[j - kFirstZYOutput], UWORD(first + j), 0, false);
        }
        else
        {
            ConfigurePatchBay(list[j], UWORD(first + j), 0, polarity[j]);
        }
    }
}

void cChannelMapper::ConfigureIOModule1OutputPatchBay()
{
    ConfigureIOModuleOutputs(0);
}

void cChannelMapper::ConfigureIOModule2OutputPatchBay()
{
    ConfigureIOModuleOutputs(1);
}

// Routes the PZ port in one of three layouts, depending on the devices its status reports. The
// lists themselves are not changed, so the routine can be run again whenever the layout or a list
// changes.
void cChannelMapper::ConfigurePZOutputPatchBay()
{
    const UWORD first = GetChannelMapIndex(PORT_PZ);
    const sAudioSource* list = mSections[SEC_PZ_OUTPUTS].mList;
    const sAudioSource* zy = mSections[SEC_ZY_OUTPUTS].mList;
    const bool* polarity = mPZPolarity.data();
    // Every change of the personal-mixer patch is routed here; the expander links name what it carries.
    if (mAudioCore != nullptr)
    {
        mAudioCore->SetPersonalMixerSources(zy, UBYTE(kNumberOfZYOutputs));
    }
    // Entries 0 to 15, 40 ZY entries from element 20, and entries 64 to 127 are written; elements
    // 16 to 19 and 60 to 63 are left alone. The polarity pointer moves by 64 together with the
    // list so that each entry keeps its own flag.
    if (IsPZPresent(mPZStatus))
    {
        ConfigurePatchBay(list, 16, first, polarity);
        ConfigurePatchBay(zy, kNumberOfZYOutputs, UWORD(first + kFirstZYOutput), nullptr);
        ConfigurePatchBay(list + 64, 64, UWORD(first + 64), polarity + 64);
    }
    else if (mPZStatus != nullptr &&
             (mPZStatus->AreAnyKessrinDevicesPresent() || mPZStatus->IsDualMasterDevicePresent()))
    {
        // Here the port's own list has all 128 elements, so no ZY source is routed.
        ConfigurePatchBay(list, 128, first, polarity);
    }
    else
    {
        // This case also covers a null status. Elements 0 to 19 come from the port's own list and
        // 20 to 59 from the ZY list; those from 60 up are not written.
        ConfigurePatchBay(list, kFirstZYOutput, first, polarity);
        ConfigurePatchBay(zy, kNumberOfZYOutputs, UWORD(first + kFirstZYOutput), nullptr);
    }
}

// Shared by the external inputs and the insert returns: firstElement selects the block in the mix
// processor, and the mix number selects the element within it. Only mixes that exist are written.
// PAFL buses are visited just for external inputs, where both of their legs are muted.
void cChannelMapper::ConfigureMixList(UWORD firstElement, bool insertReturns)
{
    const UWORD base = UWORD(GetChannelMapIndex(PORT_MIX_PROCESSOR) + firstElement);
    const eSection firstSection = insertReturns ? SEC_INS_MONO_GROUP : SEC_EXT_MONO_GROUP;
    ForEachExistingMix(!insertReturns, [&](UBYTE kind, UBYTE strip, UBYTE mix, bool stereo) {
        if (kind == 0xFF)
        {
            // PAFL buses take no external input.
            const sAudioSource muted = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
            ConfigurePatchBay(muted, UWORD(base + mix), 0, false);
            ConfigurePatchBay(muted, UWORD(base + mix + 1), 0, false);
            return;
        }
        // The list is indexed by strip but the destination by mix number, so the same patch entry
        // can land elsewhere after a configuration change. That is why both mix lists are routed
        // again when the configuration changes.
        const sAudioSource& source = mSections[firstSection + kind].mList[strip];
        ConfigurePatchBay(source, UWORD(base + mix), 0, false);
        if (stereo)
        {
            // A mono mix feeds both legs of a stereo mix's external input.
            const UBYTE leg = !insertReturns && IsMonoMixSource(source.mSourceType) ? UBYTE(0) : UBYTE(1);
            ConfigurePatchBay(source, UWORD(base + mix + 1), leg, false);
        }
    });
}

// The mix processor's elements are used in blocks of 64: delay returns at 0, these external inputs
// at 64, the mixer's outputs at 128, insert returns at 192 and side chains at 256 and 320.
void cChannelMapper::ConfigureMixExternalInputPatchBay()
{
    ConfigureMixList(64, false);
}

void cChannelMapper::ConfigureMixInsertReturnPatchBay()
{
    ConfigureMixList(192, true);
}

void cChannelMapper::ConfigureModMiniIOPortOutputPatchBay()
{
    ConfigurePatchBay(mSections[SEC_MOD_MINI].mList, 256, GetChannelMapIndex(PORT_MOD_MINI_IO_PORT), nullptr);
}

// Two rack inputs belong to each FX unit, and the send configuration decides how an FX send feeds
// them. With 4 mono and 2 stereo sends, inputs 0 to 7 use leg 0, inputs 8 to 11 alternate between
// legs 0 and 1, and an FX send on inputs 12 to 31 is muted. Sources that are not FX sends ignore
// this split.
void cChannelMapper::ConfigureRackInputPatchBay()
{
    const UWORD first = GetChannelMapIndex(PORT_FX);
    const UBYTE mono = mMixerConfiguration.mNumberOfMonoFXSends;
    const UBYTE sends = UBYTE(mono + mMixerConfiguration.mNumberOfStereoFXSends);
    const sAudioSource* list = mSections[SEC_RACK].mList;
    for (UBYTE j = 0; j < 32; ++j)
    {
        const UBYTE unit = UBYTE(j / 2);
        const sAudioSource& source = list[j];
        if (source.mSourceType != SOURCE_FX_SEND)
        {
            ConfigurePatchBay(source, UWORD(first + j), 0, false);
        }
        else if (unit < mono)
        {
            ConfigurePatchBay(source, UWORD(first + j), 0, false);
        }
        else if (unit < sends)
        {
            ConfigurePatchBay(source, UWORD(first + j), UBYTE(j & 1), false);
        }
        else
        {
            // The list still holds the send while the router gets a muted channel, so a later
            // configuration with enough sends brings it back without a new patch.
            ConfigurePatchBay(MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), UWORD(first + j), 0, false);
        }
    }
}

void cChannelMapper::ConfigurePatchBayForUSBSources()
{
    ConfigurePatchBay(mSections[SEC_USB].mList, 2, UWORD(GetChannelMapIndex(PORT_SERIAL_IO) + 2), nullptr);
}

void cChannelMapper::ConfigureDynamicsInputs()
{
    ConfigurePatchBay(mSections[SEC_DYNAMICS].mList, 32, GetChannelMapIndex(PORT_DYNAMICS_PROCESSOR), nullptr);
}

// Wires the monitor processor: talkback from its patch list, the PAFL buses as fixed sources, and
// then the external talk inputs.
void cChannelMapper::ConfigureMonitorProcessorInputs()
{
    const UWORD first = GetChannelMapIndex(PORT_MONITOR_PROCESSOR);
    ConfigurePatchBay(mSections[SEC_TALKBACK].mList[0], UWORD(first + 16), 0, false);
    // Bus sources are numbered in left and right pairs, but the processor wants all lefts
    // together. Pair 3, sources 6 and 7, therefore goes to elements 27 and 35.
    for (UWORD k = 0; k < 8; ++k)
    {
        ConfigurePatchBay(MakeAudioSource(SOURCE_PAFL_BUS, UWORD(2 * k)), UWORD(first + 24 + k), 0, false);
        ConfigurePatchBay(MakeAudioSource(SOURCE_PAFL_BUS, UWORD(2 * k + 1)), UWORD(first + 32 + k), 0, false);
    }
    // The first bus pair is repeated over elements 0 to 7 in groups of two: left on 0, 1, 4 and 5,
    // right on 2, 3, 6 and 7.
    static constexpr UBYTE kLeft[4] = {0, 1, 4, 5};
    static constexpr UBYTE kRight[4] = {2, 3, 6, 7};
    for (UBYTE i = 0; i < 4; ++i)
    {
        ConfigurePatchBay(MakeAudioSource(SOURCE_PAFL_BUS, 0), UWORD(first + kLeft[i]), 0, false);
        ConfigurePatchBay(MakeAudioSource(SOURCE_PAFL_BUS, 1), UWORD(first + kRight[i]), 0, false);
    }
    ConfigureExternalTalkToPAFLPatchBay();
}

// The four entries form two pairs whose halves lie 8 elements apart: entries 0, 1, 2 and 3 go to
// elements 40, 48, 41 and 49. It is separate so that these four can be routed without touching the
// rest of the monitor processor.
void cChannelMapper::ConfigureExternalTalkToPAFLPatchBay()
{
    const UWORD first = GetChannelMapIndex(PORT_MONITOR_PROCESSOR);
    for (UBYTE i = 0; i < 4; ++i)
    {
        ConfigurePatchBay(mSections[SEC_EXTERNAL_TALK].mList[i], UWORD(first + 40 + (i >> 1) + (i & 1) * 8), 0,
                          false);
    }
}

void cChannelMapper::ConfigureRTAInputs(UBYTE first, const sAudioSource& left, const sAudioSource& right)
{
    const UWORD base = GetChannelMapIndex(PORT_MONITOR_PROCESSOR);
    // Left goes to four elements from first and right to the four that lie 8 higher. The second
    // test keeps the right element below 64: from first = 54 only j = 54 and 55 are written, since
    // 56 + 8 is already 64.
    for (UWORD j = first; j < UWORD(first + 4) && j + 8 < 64; ++j)
    {
        ConfigurePatchBay(left, UWORD(base + j), 0, false);
        ConfigurePatchBay(right, UWORD(base + j + 8), 0, false);
    }
}

// The headphone pair follows the 16 local outputs on the same port. PAFL 1, for example, puts
// sources 2 and 3 on elements 16 and 17.
void cChannelMapper::ConfigureHeadphoneOutput(UBYTE paflNumber)
{
    const UWORD first = GetChannelMapIndex(PORT_LOCAL_IO);
    ConfigurePatchBay(MakeAudioSource(SOURCE_PAFL, UWORD(2 * paflNumber)), UWORD(first + 16), 0, false);
    ConfigurePatchBay(MakeAudioSource(SOURCE_PAFL, UWORD(2 * paflNumber + 1)), UWORD(first + 17), 0, false);
}

// ---------------------------------------------------------------- fixed routing

void cChannelMapper::ConfigureFixedRouting()
{
    ConfigureMixerInputs();
    ConfigureMixChannelInputs();
    ConfigureHeadphoneOutput(mHeadphonePAFL);
    ConfigureDelays();
}

// Lays out the mixer's inputs in one unbroken run: four source points per input channel, the input
// listen points, 36 FX outputs, four source points per mix, then the mix and dynamics listen
// points. Point 2 of channel 5 is element 5 * 4 + 2 = 22.
void cChannelMapper::ConfigureMixerInputs()
{
    const UWORD first = GetChannelMapIndex(PORT_MIXER);
    for (UWORD i = 0; i < kNumberOfInputChannels; ++i)
    {
        for (UWORD r = 0; r < 4; ++r)
        {
            ConfigureFromInputSource(UWORD(first + i * 4 + r), INPUT_PROCESSOR_MIX_SOURCE_POINTS[r], i);
        }
    }
    // The four listen points are not adjacent in the source port but 128 elements apart, so a
    // one-element range is built for each and read at index 0. The mix and dynamics listen points
    // below do the same with a spacing of 64.
    for (UWORD r = 0; r < 4; ++r)
    {
        ConfigureFromInputSource(UWORD(first + 384 + r), {INPUT_PROCESSOR_LISTEN_POINTS.mPortNumber,
                                                          UWORD(INPUT_PROCESSOR_LISTEN_POINTS.mStartElement + 128 * r),
                                                          1},
                                 0);
    }
    for (UWORD e = 0; e < 36; ++e)
    {
        ConfigureFromInputSource(UWORD(first + 388 + e), FX_OUTPUTS, e);
    }
    for (UWORD m = 0; m < kNumberOfMixes; ++m)
    {
        for (UWORD r = 0; r < 4; ++r)
        {
            ConfigureFromInputSource(UWORD(first + 424 + m * 4 + r), MIX_PROCESSOR_MIX_SOURCE_POINTS[r], m);
        }
    }
    for (UWORD r = 0; r < 4; ++r)
    {
        ConfigureFromInputSource(UWORD(first + 648 + r), {MIX_PROCESSOR_LISTEN_POINTS.mPortNumber,
                                                          UWORD(MIX_PROCESSOR_LISTEN_POINTS.mStartElement + 64 * r), 1},
                                 0);
        ConfigureFromInputSource(UWORD(first + 652 + r),
                                 {DYNAMICS_PROCESSOR_LISTEN_POINTS.mPortNumber,
                                  UWORD(DYNAMICS_PROCESSOR_LISTEN_POINTS.mStartElement + 64 * r), 1},
                                 0);
    }
}

void cChannelMapper::ConfigureMixChannelInputs()
{
    const UWORD first = UWORD(GetChannelMapIndex(PORT_MIX_PROCESSOR) + 128);
    for (UWORD j = 0; j < kNumberOfMixes; ++j)
    {
        SetDirect(UWORD(first + j), PORT_MIXER, j);
    }
}

// Puts the delay unit in the path of every input channel and mix: the processor's output goes to a
// delay element, and that same element returns to the processor at the channel's or mix's own
// number. Both directions must use the same delay element, or a channel would get another one's
// signal back.
void cChannelMapper::ConfigureDelays()
{
    const UWORD delay = GetChannelMapIndex(PORT_DELAY_UNIT);
    const UWORD input = GetChannelMapIndex(PORT_INPUT_PROCESSOR);
    const UWORD mix = GetChannelMapIndex(PORT_MIX_PROCESSOR);
    for (UWORD i = 0; i < kNumberOfInputChannels; ++i)
    {
        SetDirect(UWORD(delay + i), PORT_INPUT_PROCESSOR, UWORD(128 + i));
        SetDirect(UWORD(input + i), PORT_DELAY_UNIT, i);
    }
    for (UWORD m = 0; m < kNumberOfMixes; ++m)
    {
        // Mixes do not lie in one run in the delay unit: mix 31 uses element 159, while mix 32
        // jumps to 192. Elements 160 to 191 are not used here.
        const UWORD delayInput = UWORD(m < 32 ? 128 + m : 160 + m);
        SetDirect(UWORD(delay + delayInput), PORT_MIX_PROCESSOR, m);
        SetDirect(UWORD(mix + m), PORT_DELAY_UNIT, delayInput);
    }
}

// ---------------------------------------------------------------- configuration changes

void cChannelMapper::NewMixerConfiguration()
{
    if (mAudioCore != nullptr)
    {
        NewMixerConfiguration(mAudioCore->GetMixerConfiguration());
    }
}

// Takes over a new layout and routes again what depends on it. The order matters: the old
// configuration is needed for the comparison, and the new one must be stored before the mix and
// rack routines read their strip and send counts from it.
void cChannelMapper::NewMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    sStereoFlags mains;
    // The mains are checked only when they turn from not stereo to stereo. The new settings are
    // passed in because mMixerConfiguration still holds the old ones at this point.
    if (!mMixerConfiguration.mStereoLRChannels && configuration.mStereoLRChannels)
    {
        ValidateMains(configuration, mains);
    }
    mMixerConfiguration = configuration;
    ConfigureInputPatchBay();
    ConfigureStageBoxOutputPatchBay();
    ConfigureIOModule1OutputPatchBay();
    ConfigureIOModule2OutputPatchBay();
    ConfigurePZOutputPatchBay();
    ConfigureMixExternalInputPatchBay();
    ConfigureMixInsertReturnPatchBay();
    ConfigureDynamicsInputs();
    ConfigureMonitorProcessorInputs();
    ConfigureHeadphoneOutput(mHeadphonePAFL);
    ConfigurePatchBayForUSBSources();
    // Talkback and signal generator assignments do not survive a new layout.
    TalkbackAssignClear();
    mStore.Get<kPieceSignalGeneratorAssigns>().fill(false);
    ConfigureRackInputPatchBay();
    // The flags gathered by the check are acted on only now, when the new configuration is stored
    // and its lists have been routed.
    TakeActionAfterMainsStereoValidation(mains.mExternalInputs, mains.mInsertReturns, mains.mRack, mains.mDynamics);
    CheckForLongReturnsSendsAndInsertedFX();
    SetInsertAssignments();
}

// Tells each input channel and existing mix whether something is patched to its insert return, and
// whether that is an FX return or a dynamics unit. A muted source counts as no insert. It reads
// the lists as they stand, so it must run after they have been changed.
void cChannelMapper::SetInsertAssignments()
{
    if (mAudioCore == nullptr)
    {
        return;
    }
    const auto isFX = [](const sAudioSource& source) {
        return source.mSourceType == SOURCE_FX_RETURN || source.mSourceType == SOURCE_DYNAMICS_UNIT;
    };
    for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
    {
        cInputChannel* channel = mAudioCore->GetInputChannel(i);
        if (channel == nullptr)
        {
            continue;
        }
        const sAudioSource& first = mSections[SEC_INSERT_RETURN_1].mList[i];
        const sAudioSource& second = mSections[SEC_INSERT_RETURN_2].mList[i];
        channel->AssignInsert1(first.mSourceType != SOURCE_MUTED_CHANNEL, isFX(first));
        channel->AssignInsert2(second.mSourceType != SOURCE_MUTED_CHANNEL, isFX(second));
    }
    // PAFL buses are left out, so kind is always a valid offset to an insert list. Both mixes of a
    // stereo strip get the same assignment, because the strip has a single list entry.
    ForEachExistingMix(false, [&](UBYTE kind, UBYTE strip, UBYTE mix, bool stereo) {
        const sAudioSource& source = mSections[SEC_INS_MONO_GROUP + kind].mList[strip];
        for (UBYTE leg = 0; leg < (stereo ? 2 : 1); ++leg)
        {
            cMixChannel* channel = mAudioCore->GetMixChannel(UBYTE(mix + leg));
            if (channel != nullptr)
            {
                channel->AssignInsert(source.mSourceType != SOURCE_MUTED_CHANNEL, isFX(source));
            }
        }
    });
}

// ---------------------------------------------------------------- side chains

namespace
{
// A side chain's source range together with whether the type was accepted; mRange means something
// only when mValid is true.
struct sSideChainSource
{
    bool mValid;
    RouterStructures::sInputSource mRange;
};

// Translates a channel type into the range its side chain signal comes from, which is the last of
// the four mix source points of the input or mix processor.
sSideChainSource SideChainSourceOf(UBYTE sourceType)
{
    if (sourceType == kAudioChannelInput)
    {
        return {true, INPUT_PROCESSOR_MIX_SOURCE_POINTS[3]};
    }
    if (sourceType == kAudioChannelMix)
    {
        return {true, MIX_PROCESSOR_MIX_SOURCE_POINTS[3]};
    }
    return {false, {}};
}
} // namespace

// Routes the two side chain legs of one channel's compressor or gate. A stereo source feeds them
// from two neighbouring channels, while a mono source feeds both from the same one: source 10
// gives 10 and 11 in stereo, or 10 and 10 in mono.
void cChannelMapper::SetSideChainSelect(bool compressor, UBYTE targetType, UBYTE targetNumber, bool stereo,
                                        UBYTE sourceType, UBYTE sourceNumber)
{
    const sSideChainSource source = SideChainSourceOf(sourceType);
    if (!source.mValid)
    {
        DEBUG_ERR_TRACE("SetSideChainSelect called using target eAudioChannelType of %d, which is unsupported as a "
                        "sidechain",
                        int(sourceType));
        return;
    }
    UWORD left;
    UWORD right;
    if (targetType == kAudioChannelInput && targetNumber < kNumberOfInputChannels)
    {
        const UWORD base = GetChannelMapIndex(PORT_INPUT_PROCESSOR);
        left = UWORD(base + (compressor ? 640 : 256) + targetNumber);
        right = UWORD(base + (compressor ? 768 : 384) + targetNumber);
    }
    else if (targetType == kAudioChannelMix && targetNumber < kNumberOfMixes)
    {
        // A mix has side chain elements for its compressor only, so a gate request stops here
        // before anything is routed.
        if (!compressor)
        {
            DEBUG_ERR_TRACE("Attempting to set gate sidechain in Mix Channel. Compressor: %d", int(compressor));
            return;
        }
        const UWORD base = GetChannelMapIndex(PORT_MIX_PROCESSOR);
        left = UWORD(base + 256 + targetNumber);
        right = UWORD(base + 320 + targetNumber);
    }
    else
    {
        DEBUG_ERR_TRACE("SetSideChainSelect called using eAudioChannelType of %d, which has no sidechain-related "
                        "functionality",
                        int(targetType));
        return;
    }
    const RouterStructures::sInputSource& range = source.mRange;
    for (UBYTE leg = 0; leg < 2; ++leg)
    {
        // The sum is kept in a UWORD so that source 255 in stereo becomes 256 and fails the range
        // check instead of wrapping to 0.
        const UWORD offset = UWORD(sourceNumber + (stereo ? leg : 0));
        if (offset >= range.mNumberOfElements)
        {
            DEBUG_ERR_TRACE("Source number out of range, InputSource.mPortNumber = %d, TargetChannelNumber = %d, "
                            "InputSource.mNumberOfElements = %d",
                            int(range.mPortNumber), int(targetNumber), int(range.mNumberOfElements));
            return;
        }
        SetDirect(leg == 0 ? left : right, range.mPortNumber, UWORD(range.mStartElement + offset));
    }
}

// Does the same for a dynamics unit, with the unit taking the place of the target channel. The
// port holds the 32 unit inputs first, then the left legs from 32 and the right legs from 64, so
// unit 5 uses elements 37 and 69.
void cChannelMapper::SetDynamicsSideChainSelect(UBYTE unit, bool stereo, UBYTE sourceType, UBYTE sourceNumber)
{
    const sSideChainSource source = SideChainSourceOf(sourceType);
    if (!source.mValid)
    {
        DEBUG_ERR_TRACE("SetSideChainSelect called using target eAudioChannelType of %d, which is unsupported as a "
                        "sidechain",
                        int(sourceType));
        return;
    }
    if (unit >= 32)
    {
        DEBUG_ERR_TRACE("Dynamics unit %d out of range", int(unit));
        return;
    }
    const UWORD base = GetChannelMapIndex(PORT_DYNAMICS_PROCESSOR);
    const RouterStructures::sInputSource& range = source.mRange;
    for (UBYTE leg = 0; leg < 2; ++leg)
    {
        const UWORD offset = UWORD(sourceNumber + (stereo ? leg : 0));
        if (offset >= range.mNumberOfElements)
        {
            DEBUG_ERR_TRACE("Source number out of range, InputSource.mPortNumber = %d, TargetChannelNumber = %d, "
                            "InputSource.mNumberOfElements = %d",
                            int(range.mPortNumber), int(unit), int(range.mNumberOfElements));
            return;
        }
        SetDirect(UWORD(base + (leg == 0 ? 32 : 64) + unit), range.mPortNumber, UWORD(range.mStartElement + offset));
    }
}

// ---------------------------------------------------------------- polarity

void cChannelMapper::CopyOutputPolarity()
{
    for (UBYTE output = 0; output < mLocalPolarity.size(); ++output)
    {
        mLocalPolarity[output] = mOutputPolarity->GetLocalOutputPolarity(output);
    }
    for (UBYTE output = 0; output < mPZPolarity.size(); ++output)
    {
        mPZPolarity[output] = mOutputPolarity->GetPZPolarity(output);
        mIOModulePolarity[0][output] = mOutputPolarity->GetKessrinPortBPolarity(0, output);
        mIOModulePolarity[1][output] = mOutputPolarity->GetKessrinPortBPolarity(1, output);
    }
}

// Fetches one polarity and routes just that output again, so the other local outputs are not
// rewritten. An output of 16 or above is ignored.
void cChannelMapper::NewLocalOutputPolarity(UBYTE output)
{
    if (output < 16)
    {
        mLocalPolarity[output] = mOutputPolarity->GetLocalOutputPolarity(output);
        ConfigurePatchBay(mSections[SEC_LOCAL_OUTPUTS].mList[output], UWORD(GetChannelMapIndex(PORT_LOCAL_IO) + output),
                          0, mLocalPolarity.data()[output]);
    }
}

void cChannelMapper::NewPZPolarity(UBYTE output)
{
    if (output < 128)
    {
        mPZPolarity[output] = mOutputPolarity->GetPZPolarity(output);
        ConfigurePatchBay(mSections[SEC_PZ_OUTPUTS].mList[output], UWORD(GetChannelMapIndex(PORT_PZ) + output), 0,
                          mPZPolarity.data()[output]);
    }
}

// There are two module slots, so a higher slot is refused before it can index the polarity tables.
void cChannelMapper::NewKessrinPortBPolarity(UBYTE slot, UBYTE output)
{
    if (slot > 1)
    {
        DEBUG_ERR_TRACE("Unhandled Port B Slot Index %d", int(slot));
        return;
    }
    if (output < 128)
    {
        mIOModulePolarity[slot][output] = mOutputPolarity->GetKessrinPortBPolarity(slot, output);
        const eSection section = slot == 0 ? SEC_IO_MODULE_1 : SEC_IO_MODULE_2;
        const UWORD first = GetChannelMapIndex(slot == 0 ? PORT_IO_MODULE_1 : PORT_IO_MODULE_2);
        ConfigurePatchBay(mSections[section].mList[output], UWORD(first + output), 0,
                          mIOModulePolarity[slot].data()[output]);
    }
}

// ---------------------------------------------------------------- FX unit flags

void cChannelMapper::CheckForLongReturnsSendsAndInsertedFX()
{
    const sAudioSource* rack = mSections[SEC_RACK].mList;
    for (UBYTE u = 0; u < kNumberOfFXUnits; ++u)
    {
        // The even rack input speaks for the whole unit: unit 3 is judged by rack input 6, and
        // input 7 is not looked at.
        const sAudioSource& source = rack[2 * u];
        mLongReturn[u] = true;
        mLongSend[u] = source.mSourceType == SOURCE_FX_SEND;
        // A unit fed from an insert send counts as inserted, and that alone clears its long return
        // flag, whatever its outputs are patched to.
        mInsertedFX[u] = !mLongSend[u] && source.IsInsertSend();
        if (mInsertedFX[u])
        {
            mLongReturn[u] = false;
        }
    }
    // Any FX return patched to a channel input, a rack input or a mix's external input is a short return.
    const auto clearFrom = [this](eSection section) {
        for (UWORD i = 0; i < GetSectionSize(section); ++i)
        {
            const sAudioSource& source = mSections[section].mList[i];
            if (source.mSourceType != SOURCE_FX_RETURN)
            {
                continue;
            }
            // Two returns belong to each unit, so returns 6 and 7 both clear the flag of unit 3.
            // The range check keeps a bad source number from writing past the flag table.
            const UWORD unit = UWORD(source.mSourceNumber / 2);
            if (unit >= kNumberOfFXUnits)
            {
                DEBUG_ERR_TRACE("FX return %d names no FX unit", int(source.mSourceNumber));
                continue;
            }
            mLongReturn[unit] = false;
        }
    };
    clearFrom(SEC_INPUT_CHANNELS);
    clearFrom(SEC_RACK);
    for (UBYTE kind = 0; kind < 7; ++kind)
    {
        clearFrom(eSection(SEC_EXT_MONO_GROUP + kind));
    }
    for (UBYTE u = 0; u < kNumberOfFXUnits; ++u)
    {
        if (mAudioCore != nullptr)
        {
            mAudioCore->FXHasShortReturn(u, mLongReturn[u]);
            mAudioCore->FXHasShortSend(u, mLongSend[u]);
            // The inserted flag is passed on only for a unit that has a manager driver, whereas
            // the two other flags and the informs go out for every unit.
            if (mAudioCore->GetFXManagerDriver(u) != nullptr)
            {
                mAudioCore->FXIsInserted(u, mInsertedFX[u]);
            }
        }
        InformBool(UWORD(kLongReturnParameter + u), mLongReturn[u]);
        InformBool(UWORD(kLongSendParameter + u), mLongSend[u]);
    }
}
