/*
 * Answers which source feeds a channel, an insert, an external input or a virtual sound-check
 * path, and turns mix sources into bus numbers. The patch lists are reached through pointers in
 * mLists that may be null, so a query checks pointer and index before it reads, and otherwise
 * answers with a muted source or false. Bus numbers come from the counts in mMixerConfiguration,
 * each range starting where the one before it ends. The queries change nothing; only the
 * constructor touches the configuration, to update its cache.
 */
#include "Common/StageBox/ChannelMapperBase.h"

#include "JVNet/Core/Trace.h"

namespace
{
// The common answer when there is nothing to report. It equals a default sAudioSource, so callers
// cannot tell it from an entry that really is muted.
sAudioSource NoSource()
{
    return MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
}

// The insert-A range traces, in kMixListKinds order.
constexpr const char* kInsertRangeTraces[cChannelMapperBase::kNumberOfMixLists] = {
    "Mono Group ChannelNumber out-of-range: %d", "Stereo Group ChannelNumber out-of-range: %d",
    "Mono Aux ChannelNumber out-of-range: %d",   "Stereo Aux ChannelNumber out-of-range: %d",
    "Main ChannelNumber out-of-range: %d",       "Mono Matrix ChannelNumber out-of-range: %d",
    "Stereo Matrix ChannelNumber out-of-range: %d"};
} // namespace

cChannelMapperBase::cChannelMapperBase(const char* name, UWORD numberOfParameters, bool tickScan)
    : cNetObject(name, numberOfParameters, tickScan, false)
{
    // The mix-number query reads mMixNumberCache, so the cache is updated before any query can
    // run.
    mMixerConfiguration.UpdateCache();
}

cChannelMapperBase::~cChannelMapperBase() = default;

// Gives the index shared by kMixListKinds, kMixListSizes, the insert and external lists and the
// trace texts, so these must keep one order. A kind without a list gives kNumberOfMixLists, one
// past the end, which callers must test for before indexing.
size_t cChannelMapperBase::MixListOf(eChannelStripType kind)
{
    for (size_t list = 0; list < kNumberOfMixLists; ++list)
    {
        if (kMixListKinds[list] == kind)
        {
            return list;
        }
    }
    return kNumberOfMixLists;
}

// ---------------------------------------------------------------- sources

sAudioSource cChannelMapperBase::GetInputChannelSource(UBYTE channel) const
{
    if (channel >= kNumberOfInputChannels || mLists.mInputChannels == nullptr)
    {
        DEBUG_ERR_TRACE("ChannelNumber out-of-range");
        return NoSource();
    }
    return mLists.mInputChannels[channel];
}

sAudioSource cChannelMapperBase::GetChannelInsertASource(sChannelStripKey key) const
{
    const UBYTE number = key.mChannelStripTypeNumber;
    if (key.mChannelStripType == INPUT_CHANNEL)
    {
        if (number >= kNumberOfInputChannels || mLists.mInsertReturn1 == nullptr)
        {
            DEBUG_ERR_TRACE("Input ChannelNumber out-of-range: %d", int(number));
            return NoSource();
        }
        return mLists.mInsertReturn1[number];
    }
    // Input channels were dealt with above, so a kind without a mix list has no insert return at
    // all.
    const size_t list = MixListOf(key.mChannelStripType);
    if (list == kNumberOfMixLists)
    {
        DEBUG_ERR_TRACE("Channel type %d: %d cannot have an audio source", int(key.mChannelStripType), int(number));
        return NoSource();
    }
    if (number >= kMixListSizes[list] || mLists.mMixInsertReturns[list] == nullptr)
    {
        DEBUG_ERR_TRACE(kInsertRangeTraces[list], int(number));
        return NoSource();
    }
    return mLists.mMixInsertReturns[list][number];
}

sAudioSource cChannelMapperBase::GetChannelInsertBSource(sChannelStripKey key) const
{
    const UBYTE number = key.mChannelStripTypeNumber;
    // Insert B exists for input channels only; mixes have just the one list of insert returns.
    if (key.mChannelStripType != INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("Channel type %d: %d cannot have an audio source", int(key.mChannelStripType), int(number));
        return NoSource();
    }
    if (number >= kNumberOfInputChannels || mLists.mInsertReturn2 == nullptr)
    {
        DEBUG_ERR_TRACE("Input ChannelNumber out-of-range: %d", int(number));
        return NoSource();
    }
    return mLists.mInsertReturn2[number];
}

sAudioSource cChannelMapperBase::GetExternalAudioSourceFromMixNumber(UBYTE mixNumber) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    // A mono kind takes one bus per channel, a stereo kind or a PAFL two. With 8 mono auxes, 2
    // stereo auxes, 3 main channels, 1 PAFL and nothing else, that is 8 + 3 + 2 * (2 + 1) = 17, so
    // mix numbers 0 to 16 go on.
    const int buses = c.mNumberOfMonoGroups + c.mNumberOfMonoFXSends + c.mNumberOfMonoAuxes +
                      c.mNumberOfMonoMatrices + c.GetNumberOfMainMixChannels() +
                      2 * (c.mNumberOfStereoGroups + c.mNumberOfStereoFXSends + c.mNumberOfStereoAuxes +
                           c.mNumberOfStereoMatrices + c.mNumberOfPAFLs);
    if (mixNumber >= buses)
    {
        return NoSource();
    }
    const eChannelStripType kind = c.GetChannelStripTypeFromMixNumber(mixNumber);
    // The cache holds the number within its kind; the test keeps the index inside the array.
    const UBYTE number =
        mixNumber < sMixerConfigurationSettings::kMixNumberCacheSize ? c.mMixNumberCache[mixNumber] : UBYTE(0);
    const size_t list = MixListOf(kind);
    if (list == kNumberOfMixLists || mLists.mExternalInputs[list] == nullptr)
    {
        return NoSource();
    }
    // Mains are handled apart because a number equal to the list size is expected and gives no
    // trace. If the list holds six, 6 is quietly muted and 7 is traced.
    if (kind == MAIN_CHANNEL && number >= kMixListSizes[list])
    {
        // The last bus of a seven-bus layout has no external input.
        if (number > kMixListSizes[list])
        {
            DEBUG_ERR_TRACE("Invalid Number: ChannelStripType = %d, ChannelTypeNumber = %d,  MixNumber = %d",
                            int(MAIN_CHANNEL), int(number), int(mixNumber));
        }
        return NoSource();
    }
    if (number >= kMixListSizes[list])
    {
        DEBUG_ERR_TRACE("Invalid Number: ChannelStripType = %d, ChannelTypeNumber = %d,  MixNumber = %d", int(kind),
                        int(number), int(mixNumber));
        return NoSource();
    }
    // Rebuilt from type and number, so the spare byte is 0 whatever the list entry holds.
    return MakeAudioSource(mLists.mExternalInputs[list][number].mSourceType,
                           mLists.mExternalInputs[list][number].mSourceNumber);
}

bool cChannelMapperBase::VirtualInputActive(UBYTE channel) const
{
    if (channel >= kNumberOfInputChannels || mLists.mVirtualInputs == nullptr ||
        mLists.mVirtualInputActive == nullptr)
    {
        return false;
    }
    const sAudioSource& source = mLists.mVirtualInputs[channel];
    // The flag alone is not enough: the patched source must be a virtual sound-check one, its
    // number must lie in the range, end excluded, and the mode must be VSC_INPUTS.
    return mLists.mVirtualInputActive[channel] && source.mSourceType == SOURCE_VIRTUAL_SOUND_CHECK &&
           source.mSourceNumber >= GetVirtualSoundCheckRangeStart() &&
           source.mSourceNumber < GetVirtualSoundCheckRangeEnd() && GetVirtualSoundCheckMode() == VSC_INPUTS;
}

bool cChannelMapperBase::VirtualOutputActive(UBYTE output) const
{
    if (output >= kNumberOfVirtualOutputs || mLists.mVirtualOutputs == nullptr)
    {
        return false;
    }
    // Here the range applies to the output's own index, not to the source number as it does for
    // inputs.
    return mLists.mVirtualOutputs[output].mSourceType != SOURCE_MUTED_CHANNEL &&
           output >= GetVirtualSoundCheckRangeStart() && output < GetVirtualSoundCheckRangeEnd() &&
           GetVirtualSoundCheckMode() == VSC_OUTPUTS;
}

sAudioSource cChannelMapperBase::VirtualOutputSource(UBYTE output) const
{
    if (output >= kNumberOfVirtualOutputs || mLists.mVirtualOutputs == nullptr || mLists.mInputChannels == nullptr)
    {
        return NoSource();
    }
    // A stored number beyond the inputs reaches no list entry: the query refuses it with its trace.
    const UWORD input = mLists.mVirtualOutputs[output].mSourceNumber;
    // A plain cast would turn a stored 256 into 0 and answer with the first input's source.
    return GetInputChannelSource(input < kNumberOfInputChannels ? UBYTE(input) : UBYTE(0xFF));
}

// ---------------------------------------------------------------- bus numbers

UBYTE cChannelMapperBase::FirstMonoAuxBus() const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    // Groups and mono FX sends come first. With 4 mono groups, 2 stereo groups and 1 mono FX send,
    // the auxes start at 4 + 2 * 2 + 1 = 9.
    return UBYTE(c.mNumberOfMonoGroups + 2 * c.mNumberOfStereoGroups + c.mNumberOfMonoFXSends);
}

UBYTE cChannelMapperBase::FirstStereoAuxBus() const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    // Stereo FX sends lie between the mono and stereo auxes. Continuing from 9 with 6 mono auxes
    // and 1 stereo FX send gives 9 + 6 + 2 = 17.
    return UBYTE(FirstMonoAuxBus() + c.mNumberOfMonoAuxes + 2 * c.mNumberOfStereoFXSends);
}

UBYTE cChannelMapperBase::FirstMainBus() const
{
    return UBYTE(FirstStereoAuxBus() + 2 * mMixerConfiguration.mNumberOfStereoAuxes);
}

UBYTE cChannelMapperBase::FirstPAFLBus() const
{
    return UBYTE(FirstMainBus() + mMixerConfiguration.GetNumberOfMainMixChannels());
}

UBYTE cChannelMapperBase::FirstMonoMatrixBus() const
{
    // Matrices come last, after the PAFL pairs. From 17, 2 stereo auxes, 3 main channels and 1
    // PAFL give 17 + 4 + 3 + 2 = 26.
    return UBYTE(FirstPAFLBus() + 2 * mMixerConfiguration.mNumberOfPAFLs);
}

// Adds the source number to the start of its kind's range without checking it against the
// configuration; ValidateMixTypeAndNumber makes that check.
UBYTE cChannelMapperBase::GetNumberOfMixChannel(const sAudioSource& source) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    const UBYTE n = UBYTE(source.mSourceNumber);
    switch (source.mSourceType)
    {
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_GROUP_INSERT_SEND:
        return n;
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
        // Stereo source numbers count single buses, so n is not doubled. With 4 mono groups,
        // number 3 gives bus 7, the second bus of the second pair.
        return UBYTE(c.mNumberOfMonoGroups + n);
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_AUX_INSERT_SEND:
        return UBYTE(FirstMonoAuxBus() + n);
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_AUX_INSERT_SEND:
        return UBYTE(FirstStereoAuxBus() + n);
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        return UBYTE(FirstMainBus() + n);
    case SOURCE_PAFL:
    case SOURCE_PAFL_BUS:
        return UBYTE(FirstPAFLBus() + n);
    case SOURCE_MONO_MATRIX:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
        return UBYTE(FirstMonoMatrixBus() + n);
    case SOURCE_STEREO_MATRIX:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return UBYTE(FirstMonoMatrixBus() + c.mNumberOfMonoMatrices + n);
    case SOURCE_FX_SEND:
        // FX sends are numbered mono first, then stereo, and the two sorts lie in separate bus
        // ranges.
        if (source.mSourceNumber < c.mNumberOfMonoFXSends)
        {
            return UBYTE(c.mNumberOfMonoGroups + 2 * c.mNumberOfStereoGroups + n);
        }
        // A stereo send counts as one number but takes two buses, and the first is returned. With
        // mono auxes from bus 9, 6 of them and 1 mono send, number 1 gives 9 + 6 + 0 = 15.
        return UBYTE(FirstMonoAuxBus() + c.mNumberOfMonoAuxes + 2 * (source.mSourceNumber - c.mNumberOfMonoFXSends));
    default:
        DEBUG_ERR_TRACE("Not Valid Function for this type of channel");
        // Bus 0 is also a real bus, so only the trace marks an unsupported type.
        return 0;
    }
}

bool cChannelMapperBase::ValidateMixTypeAndNumber(const sAudioSource& source) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    const UBYTE n = UBYTE(source.mSourceNumber);
    // Stereo and PAFL numbers count buses while the configuration counts pairs. Number 5 belongs
    // to pair 2 and so needs at least three pairs.
    const UBYTE half = UBYTE(source.mSourceNumber / 2);
    switch (source.mSourceType)
    {
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_GROUP_INSERT_SEND:
        return n < c.mNumberOfMonoGroups;
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
        return half < c.mNumberOfStereoGroups;
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_AUX_INSERT_SEND:
        return n < c.mNumberOfMonoAuxes;
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_AUX_INSERT_SEND:
        return half < c.mNumberOfStereoAuxes;
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        return n < c.GetNumberOfMainMixChannels();
    case SOURCE_MONO_MATRIX:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
        return n < c.mNumberOfMonoMatrices;
    case SOURCE_STEREO_MATRIX:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return half < c.mNumberOfStereoMatrices;
    case SOURCE_PAFL:
    case SOURCE_PAFL_BUS:
        return half < c.mNumberOfPAFLs;
    case SOURCE_FX_SEND:
        // Not halved, as FX sends are numbered per send, mono and stereo together.
        return n < c.mNumberOfMonoFXSends + c.mNumberOfStereoFXSends;
    case SOURCE_WEDGE:
    case 28:
    case 29:
    case SOURCE_IEM:
        // Wedge and IEM types, and the two values between them, are refused without a trace.
        return false;
    default:
        DEBUG_ERR_TRACE("Not Valid Function for this type of channel: %d - %d", int(source.mSourceType),
                        int(source.mSourceNumber));
        return false;
    }
}

UBYTE cChannelMapperBase::TranslateChannelStripTypeToAudioSourceType(eChannelStripType type)
{
    // Strip types 2 to 14 in order; every other type has no source type.
    static constexpr UBYTE kTypes[13] = {SOURCE_MONO_GROUP,     SOURCE_STEREO_GROUP,  SOURCE_MONO_AUX,
                                         SOURCE_STEREO_AUX,     SOURCE_MUTED_CHANNEL, SOURCE_MUTED_CHANNEL,
                                         SOURCE_MAIN,           SOURCE_MONO_MATRIX,   SOURCE_STEREO_MATRIX,
                                         SOURCE_MUTED_CHANNEL,  SOURCE_MUTED_CHANNEL, SOURCE_WEDGE,
                                         SOURCE_IEM};
    // Must precede the lookup, because a type below the first would give a negative index.
    if (type < MONO_GROUP_CHANNEL || type > STEREO_IEM_CHANNEL)
    {
        return SOURCE_MUTED_CHANNEL;
    }
    // The table starts at the mono group, so strip type 8 reads entry 6, SOURCE_MAIN.
    return kTypes[type - MONO_GROUP_CHANNEL];
}
