// Which channel the RTA analyses and how it is patched into the analyser
// inputs.
#include "Common/StageBox/AudioSource.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/RTAControlNetObject.h"

namespace
{
// Chooses the strip that the analyser shows and patches its left and right legs into the analyser
// inputs. Candidate picks by priority, CheckChannelValidity tests the pick against the mixer
// configuration, and CalculateCurrentChannel stores the result, repatches and starts the meter
// blanking. Selection changes go through mLastSelected and then CalculateCurrentChannel, so a lock
// or PAFL override still wins over them. Without a channel mapper, a default configuration stands
// in and nothing is patched.
constexpr UBYTE kNumberOfRTAInputs = 64;
constexpr UBYTE kNumberOfFXReturns = 24;

// How a strip type feeds the analyser: its source type, and whether its legs are 2n and 2n + 1.
struct sAnalyserRoute
{
    eChannelStripType mStripType;
    UBYTE mSourceType;
    bool mStereoLegs;
};
// Inputs and mains are absent because their legs depend on the stereo configuration;
// GetAnalyserSources handles them before it searches this table.
constexpr sAnalyserRoute kAnalyserRoutes[] = {
    {MONO_GROUP_CHANNEL, SOURCE_MONO_GROUP, false},     {STEREO_GROUP_CHANNEL, SOURCE_STEREO_GROUP, true},
    {MONO_AUX_CHANNEL, SOURCE_MONO_AUX, false},         {STEREO_AUX_CHANNEL, SOURCE_STEREO_AUX, true},
    {MONO_MATRIX_CHANNEL, SOURCE_MONO_MATRIX, false},   {STEREO_MATRIX_CHANNEL, SOURCE_STEREO_MATRIX, true},
    {FX_RETURN_CHANNEL, SOURCE_FX_RETURN, true},        {STEREO_PAFL_CHANNEL, SOURCE_PAFL, true},
};
} // namespace

const sMixerConfigurationSettings& cRTAControlNetObject::MixerConfiguration() const
{
    // Static because a reference is returned: it has to outlive the call when there is no mapper.
    static const sMixerConfigurationSettings kNone;
    return mChannelMapper != nullptr ? mChannelMapper->GetMixerConfiguration() : kNone;
}

bool cRTAControlNetObject::IsInputPairStereo(UBYTE input) const
{
    // Both legs share one index: inputs 4 and 5 give pair 2. The range test must precede the array
    // access.
    const int pair = input / 2;
    return mChannelMapper != nullptr && pair < sIPStereoConfigurationData::kNumberOfInputPairs &&
           mChannelMapper->GetInputStereoConfiguration().mIsStereo[pair];
}

bool cRTAControlNetObject::CheckChannelValidity(sChannelStripKey key) const
{
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL:
        // The right leg of a stereo pair is not a channel of its own: with 4 and 5 linked, 4 is
        // valid and 5 is not.
        return number < kNumberOfRTAInputs && (number % 2 == 0 || !IsInputPairStereo(number));
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return MixerConfiguration().DoesMixChannelExist(key);
    case MAIN_CHANNEL:
        return MixerConfiguration().IsMainChannelStripNumberValid(number);
    case FX_RETURN_CHANNEL:
        return number < kNumberOfFXReturns;
    case STEREO_PAFL_CHANNEL:
        return number < MixerConfiguration().mNumberOfPAFLs;
    default:
        return false;
    }
}

sChannelStripKey cRTAControlNetObject::Candidate() const
{
    const sRTASourceData& source = GetSourceData();
    // A locked channel beats the PAFL override, which beats the last selection. The key is
    // returned unchecked, as CalculateCurrentChannel validates it.
    if (source.mChannelLocked)
    {
        return source.mChannelLockedKey;
    }
    const UBYTE bus = source.mPAFLOverrideNumber;
    // The bus limit of 2 guards the index into mPAFLActive, whatever number of PAFLs is
    // configured.
    if (source.mPAFLOverride && bus < MixerConfiguration().mNumberOfPAFLs && bus < 2 && mPAFLActive[bus])
    {
        return RTAKey(STEREO_PAFL_CHANNEL, bus);
    }
    return mLastSelected;
}

bool cRTAControlNetObject::CalculateCurrentChannel(bool force)
{
    sChannelStripKey candidate = Candidate();
    if (!CheckChannelValidity(candidate))
    {
        const UBYTE number = candidate.mChannelStripTypeNumber;
        // A right leg falls back to its left one, so input 5 of a linked pair becomes 4. Any other
        // invalid candidate becomes NO_CHANNEL.
        const bool rightLeg = candidate.mChannelStripType == INPUT_CHANNEL && number % 2 == 1 &&
                              number < kNumberOfRTAInputs && IsInputPairStereo(number);
        candidate = rightLeg ? RTAKey(INPUT_CHANNEL, UBYTE(number - 1)) : RTAKey(NO_CHANNEL, 0);
    }
    // An unchanged channel is neither repatched nor blanked. Force is needed when the key is the
    // same but its sources may differ, as after a pair is linked.
    if (IsSameStripKey(candidate, mCurrentChannel) && !force)
    {
        return false;
    }
    // Must be set before UpdateChannelMapper, which reads the channel from this member.
    mCurrentChannel = candidate;
    UpdateChannelMapper();
    InformCurrentChannel();
    mBlanking = true;
    mBlankingCountdown = METER_FRAME_RESET_COUNT;
    mMeterData.SetChannelStripKey(mCurrentChannel);
    return true;
}

void cRTAControlNetObject::GetAnalyserSources(sChannelStripKey key, sAudioSource& left, sAudioSource& right) const
{
    const UWORD n = key.mChannelStripTypeNumber;
    // Muted sources remain for NO_CHANNEL and for any type without a route, so the analyser inputs
    // do not keep the previous channel.
    left = right = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
    if (key.mChannelStripType == INPUT_CHANNEL)
    {
        left = MakeAudioSource(SOURCE_INPUT_TAP, n);
        // A mono input feeds both sides: 6 gives 6 and 6, or 6 and 7 when the pair is linked.
        right = MakeAudioSource(SOURCE_INPUT_TAP, n % 2 == 0 && IsInputPairStereo(UBYTE(n)) ? UWORD(n + 1) : n);
        return;
    }
    if (key.mChannelStripType == MAIN_CHANNEL)
    {
        const sMixerConfigurationSettings& configuration = MixerConfiguration();
        const bool stereo = configuration.IsMixChannelStereo(configuration.GetNumberOfMixChannel(key));
        // Either leg of a stereo main selects the whole pair: 2 and 3 both give left 2 and right
        // 3. A mono main gives its own number twice.
        left = MakeAudioSource(SOURCE_MAIN, stereo && n % 2 == 1 ? UWORD(n - 1) : n);
        right = MakeAudioSource(SOURCE_MAIN, stereo && n % 2 == 0 ? UWORD(n + 1) : n);
        return;
    }
    for (const sAnalyserRoute& route : kAnalyserRoutes)
    {
        if (route.mStripType == key.mChannelStripType)
        {
            // Stereo strips are numbered as pairs, so stereo aux 3 takes legs 6 and 7, while mono
            // aux 3 feeds 3 to both sides.
            left = MakeAudioSource(route.mSourceType, route.mStereoLegs ? UWORD(2 * n) : n);
            right = MakeAudioSource(route.mSourceType, route.mStereoLegs ? UWORD(2 * n + 1) : n);
            return;
        }
    }
}

void cRTAControlNetObject::UpdateChannelMapper()
{
    if (mChannelMapper == nullptr)
    {
        return;
    }
    sAudioSource left;
    sAudioSource right;
    GetAnalyserSources(mCurrentChannel, left, right);
    mChannelMapper->ConfigureRTAInputs(0, left, right);
}

void cRTAControlNetObject::SetLastSel(eChannelStripType type, UBYTE number)
{
    const sChannelStripKey key = RTAKey(type, number);
    // Validity is judged at the time of selection; CalculateCurrentChannel checks again, since the
    // configuration can change later.
    mLastSelected = CheckChannelValidity(key) ? key : RTAKey(NO_CHANNEL, 0);
    CalculateCurrentChannel(false);
}

void cRTAControlNetObject::ClearLastChannel(bool force)
{
    mLastSelected = RTAKey(NO_CHANNEL, 0);
    CalculateCurrentChannel(force);
}
