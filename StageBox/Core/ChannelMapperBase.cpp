/*
 * Answers read-only questions about the patch: which source feeds a channel, insert or mix,
 * whether a virtual sound check path is active, and how mix sources map to mix numbers. The lists
 * are reached through the pointers in mLists, and the lookups treat a missing main list like an
 * index out of range. Sound check mode and range come from virtual getters that the derived mapper
 * answers from its storage, so results follow the current settings. MixKindOf is the shared
 * classifier behind both the mix number lookup and the mix validation.
 */
#include "StageBox/Core/ChannelMapperBase.h"

#include "JVNet/Core/Trace.h"

namespace
{
// The common fallback of the source lookups: callers get a valid muted source instead of an error
// code.
sAudioSource Muted()
{
    return MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
}

// The strip kinds of the external-input lists, in list order.
constexpr eChannelStripType kExternalInputKinds[7] = {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL,
                                                      STEREO_AUX_CHANNEL, MAIN_CHANNEL,         MONO_MATRIX_CHANNEL,
                                                      STEREO_MATRIX_CHANNEL};
} // namespace

cChannelMapperBase::cChannelMapperBase(const char* name, UWORD parameters, bool ticks)
    : cNetObject(name, parameters, ticks, false)
{
}

cChannelMapperBase::~cChannelMapperBase() = default;

sAudioSource cChannelMapperBase::GetInputChannelSource(UBYTE channel) const
{
    if (channel >= kNumberOfInputChannels || mLists.mInputChannels == nullptr)
    {
        DEBUG_ERR_TRACE("ChannelNumber out-of-range");
        return Muted();
    }
    return mLists.mInputChannels[channel];
}

sAudioSource cChannelMapperBase::GetChannelInsertASource(UBYTE channel) const
{
    if (channel >= kNumberOfInputChannels || mLists.mInsertReturn1 == nullptr)
    {
        DEBUG_ERR_TRACE("ChannelNumber out-of-range");
        return Muted();
    }
    return mLists.mInsertReturn1[channel];
}

sAudioSource cChannelMapperBase::GetChannelInsertBSource(UBYTE channel) const
{
    if (channel >= kNumberOfInputChannels || mLists.mInsertReturn2 == nullptr)
    {
        DEBUG_ERR_TRACE("ChannelNumber out-of-range");
        return Muted();
    }
    return mLists.mInsertReturn2[channel];
}

// Splits the mix number into a strip kind and a number within that kind, because each kind has its
// own list. A kind without an external-input list, or one whose list pointer is null, gives the
// muted source.
sAudioSource cChannelMapperBase::GetExternalAudioSourceFromMixNumber(UBYTE mix) const
{
    if (mix >= sMixerConfigurationSettings::kMixNumberCacheSize)
    {
        return Muted();
    }
    const eChannelStripType type = mMixerConfiguration.GetChannelStripTypeFromMixNumber(mix);
    const UBYTE number = mMixerConfiguration.GetChannelStripTypeNumberFromMixNumberInternal(mix);
    for (size_t kind = 0; kind < 7; ++kind)
    {
        if (kExternalInputKinds[kind] == type && mLists.mExternalInputs[kind] != nullptr)
        {
            return mLists.mExternalInputs[kind][number];
        }
    }
    return Muted();
}

// The range is tested against the number of the patched source, not against the channel, and its
// end is exclusive. With a range of 8 to 16, a channel patched to source 15 is active and one
// patched to 16 is not; equal ends leave no channel active.
bool cChannelMapperBase::VirtualInputActive(UBYTE channel) const
{
    if (channel >= kNumberOfInputChannels || mLists.mVirtualInputs == nullptr)
    {
        return false;
    }
    const sAudioSource& source = mLists.mVirtualInputs[channel];
    return mLists.mVirtualInputActive[channel] && GetVirtualSoundCheckMode() == VSC_INPUTS &&
           source.mSourceType == SOURCE_VIRTUAL_SOUND_CHECK &&
           source.mSourceNumber >= GetVirtualSoundCheckRangeStart() &&
           source.mSourceNumber < GetVirtualSoundCheckRangeEnd();
}

// Unlike the input test, this one compares the output's own number with the range.
bool cChannelMapperBase::VirtualOutputActive(UBYTE output) const
{
    if (output >= kNumberOfVirtualOutputs || mLists.mVirtualOutputs == nullptr)
    {
        return false;
    }
    return GetVirtualSoundCheckMode() == VSC_OUTPUTS && output >= GetVirtualSoundCheckRangeStart() &&
           output < GetVirtualSoundCheckRangeEnd() &&
           mLists.mVirtualOutputs[output].mSourceType != SOURCE_MUTED_CHANNEL;
}

// Goes through two lists: the virtual output names an input channel, and the result is the source
// patched to that channel. The entry's type isn't looked at here, while VirtualOutputActive does
// reject a muted entry.
sAudioSource cChannelMapperBase::VirtualOutputSource(UBYTE output) const
{
    if (output >= kNumberOfVirtualOutputs || mLists.mVirtualOutputs == nullptr)
    {
        return Muted();
    }
    const UWORD input = mLists.mVirtualOutputs[output].mSourceNumber;
    return input < kNumberOfInputChannels ? mLists.mInputChannels[input] : Muted();
}

// When this returns false, strip and stereo are left unset, so callers must test the result before
// reading them.
bool cChannelMapperBase::MixKindOf(UBYTE sourceType, eChannelStripType& strip, bool& stereo)
{
    // Indexed by the distance from the first source type of either range, so the order must match
    // both the mix types and their insert-send types.
    static constexpr eChannelStripType kStrips[7] = {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL,
                                                     STEREO_AUX_CHANNEL, MAIN_CHANNEL,         MONO_MATRIX_CHANNEL,
                                                     STEREO_MATRIX_CHANNEL};
    UBYTE index;
    if (sourceType >= SOURCE_MONO_GROUP && sourceType <= SOURCE_STEREO_MATRIX)
    {
        index = UBYTE(sourceType - SOURCE_MONO_GROUP);
    }
    else if (sourceType >= SOURCE_MONO_GROUP_INSERT_SEND && sourceType <= SOURCE_STEREO_MATRIX_INSERT_SEND)
    {
        index = UBYTE(sourceType - SOURCE_MONO_GROUP_INSERT_SEND);
    }
    else if (sourceType == SOURCE_PAFL || sourceType == SOURCE_PAFL_BUS)
    {
        strip = STEREO_PAFL_CHANNEL;
        stereo = true;
        return true;
    }
    else
    {
        return false;
    }
    strip = kStrips[index];
    // Main isn't counted as stereo, so callers take a main source number as it is instead of
    // halving it.
    stereo = strip == STEREO_GROUP_CHANNEL || strip == STEREO_AUX_CHANNEL || strip == STEREO_MATRIX_CHANNEL;
    return true;
}

// Failure also gives 0 rather than kNoMixNumber, so the result alone can't show that a lookup
// failed.
UBYTE cChannelMapperBase::GetNumberOfMixChannel(const sAudioSource& source) const
{
    if (source.mSourceType == SOURCE_FX_SEND)
    {
        if (source.mSourceNumber >= sMixerConfigurationSettings::kMaximumNumberOfFXSends)
        {
            return 0;
        }
        const sChannelStripKey key = mMixerConfiguration.GetChannelStripKeyFromFXNumber(UBYTE(source.mSourceNumber));
        const UBYTE mix = mMixerConfiguration.GetNumberOfMixChannel(key);
        return mix == sMixerConfigurationSettings::kNoMixNumber ? 0 : mix;
    }
    eChannelStripType strip;
    bool stereo;
    if (!MixKindOf(source.mSourceType, strip, stereo))
    {
        DEBUG_ERR_TRACE("Not Valid Function for this type of channel");
        return 0;
    }
    // Stereo sources are numbered by leg. Number 5 is strip 2 (5 >> 1), right leg (5 & 1), so the
    // result is that strip's first mix number plus 1.
    const UWORD number = stereo ? UWORD(source.mSourceNumber >> 1) : source.mSourceNumber;
    // Checked before the cast to UBYTE, which would otherwise turn 256 into strip 0.
    if (number > 0xFF)
    {
        return 0;
    }
    const UBYTE first = mMixerConfiguration.GetNumberOfMixChannel(strip, UBYTE(number));
    if (first == sMixerConfigurationSettings::kNoMixNumber)
    {
        return 0;
    }
    return UBYTE(first + (stereo ? (source.mSourceNumber & 1) : 0));
}

bool cChannelMapperBase::ValidateMixTypeAndNumber(const sAudioSource& source) const
{
    const UBYTE type = source.mSourceType;
    // Types in this span are accepted whatever their source number.
    if (type >= SOURCE_WEDGE && type <= SOURCE_IEM)
    {
        return true;
    }
    if (type == SOURCE_FX_SEND)
    {
        // Mono and stereo sends share one numbering: with 4 mono and 2 stereo sends, 5 is valid
        // and 6 is not.
        return source.mSourceNumber <
               UWORD(mMixerConfiguration.mNumberOfMonoFXSends + mMixerConfiguration.mNumberOfStereoFXSends);
    }
    eChannelStripType strip;
    bool stereo;
    if (!MixKindOf(type, strip, stereo))
    {
        DEBUG_ERR_TRACE("Not Valid Function for this type of channel: %d - %d", int(type),
                        int(source.mSourceNumber));
        return false;
    }
    const UWORD number = stereo ? UWORD(source.mSourceNumber >> 1) : source.mSourceNumber;
    if (strip == STEREO_PAFL_CHANNEL)
    {
        return number < mMixerConfiguration.mNumberOfPAFLs;
    }
    if (strip == MAIN_CHANNEL)
    {
        return number < mMixerConfiguration.GetNumberOfMainMixChannels();
    }
    return number <= 0xFF && mMixerConfiguration.GetNumberOfMixChannel(strip, UBYTE(number)) !=
                                 sMixerConfigurationSettings::kNoMixNumber;
}

UBYTE cChannelMapperBase::TranslateChannelStripTypeToAudioSourceType(eChannelStripType type)
{
    // Holds source type values by position from MONO_GROUP_CHANNEL to STEREO_IEM_CHANNEL, so a
    // change to either enumeration must be carried over here.
    static constexpr UBYTE kTypes[13] = {9, 10, 11, 12, 17, 17, 13, 14, 15, 17, 17, 27, 30};
    if (type < MONO_GROUP_CHANNEL || type > STEREO_IEM_CHANNEL)
    {
        return SOURCE_MUTED_CHANNEL;
    }
    return kTypes[type - MONO_GROUP_CHANNEL];
}
