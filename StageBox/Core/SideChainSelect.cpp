/*
 * Decides whether a dynamics processor is keyed by its own channel or by another input or mix, and
 * carries that decision to the channel mapper and the processor's flags. A choice arrives as a
 * parameter message, a status message or a reset, goes into the guarded storage block through
 * StoreSource, and takes effect in RefreshSource, which patches the mapper where needed and hands
 * the driver two flags. IdentifySelf has to run before LoadDefaults and RefreshSource, since both
 * work from the own strip it finds. RefreshSource leaves the stored choice alone even when that
 * source can't be used, so a later refresh can take it up again.
 */
#include "StageBox/Core/SideChainSelect.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/SideChainSelectDriver.h"
#include "StageBox/Core/VXIdentification.h"

namespace
{
constexpr UBYTE kNumberOfInputs = 96;

// A plain range test over the enum, so a type placed between the two ends counts as a mix. The
// callers rule out the FX strips separately with IsFXStripType.
bool IsMixStripType(SLONG type)
{
    return type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
}

bool IsFXStripType(SLONG type)
{
    return type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL || type == FX_RETURN_CHANNEL;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const sMixerConfigurationSettings& EmptyConfiguration()
{
    static const sMixerConfigurationSettings empty;
    return empty;
}
} // namespace

// Keeps the stored source if Take accepts the block; otherwise, or when defaults are forced, the
// own strip becomes the source. Both branches reach RefreshSource, which calls the driver's
// SetSource, so the driver must have its processor and flag positions ready before it creates this
// object.
cSideChainSelect::cSideChainSelect(const char* name, cSideChainSelectDriver* driver, cChannelMapper* channelMapper,
                                   eAudioChannelType channelType, UBYTE number, bool compressor,
                                   cNonVolatileStorageManager& storage, bool forceDefaults)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver), mChannelMapper(channelMapper),
      mChannelType(channelType), mNumber(number), mCompressor(compressor)
{
    const bool kept = mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName());
    if (!kept || forceDefaults)
    {
        IdentifySelf();
        LoadDefaults();
        // The guards follow the values they mark, so they are not written around settings that are
        // still to come.
        mStored.WriteGuards();
    }
    else
    {
        IdentifySelf();
        RefreshSource();
    }
    mRecallFilter = false;
    // LoadDefaults above marks a change. A fresh tracker, equal to the member's initial one, keeps
    // construction from counting as a change by a user.
    mTracking = cCurrentStoreTracking(false);
}

cSideChainSelect::~cSideChainSelect()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- the configurations

const sMixerConfigurationSettings& cSideChainSelect::MixerConfiguration() const
{
    if (gVXIdentification != nullptr)
    {
        return gVXIdentification->GetMixerConfiguration();
    }
    return mChannelMapper != nullptr ? mChannelMapper->GetMixerConfiguration() : EmptyConfiguration();
}

// Two neighbouring inputs share one entry: input 7 looks up pair 7 / 2 = 3. An input past the last
// pair counts as mono, which also keeps the index inside mIsStereo.
bool cSideChainSelect::IsInputPairStereo(UBYTE input) const
{
    const UBYTE pair = UBYTE(input / 2);
    if (pair >= sIPStereoConfigurationData::kNumberOfInputPairs)
    {
        return false;
    }
    if (gVXIdentification != nullptr)
    {
        return gVXIdentification->GetInputStereoConfiguration().mIsStereo[pair];
    }
    return mChannelMapper != nullptr && mChannelMapper->GetInputStereoConfiguration().mIsStereo[pair];
}

// ---------------------------------------------------------------- choosing the key

void cSideChainSelect::IdentifySelf()
{
    // The results depend on the configuration of the moment, so this has to run again when the
    // stereo state or the strip layout changes; RefreshSource alone goes on with the values found
    // last.
    switch (mChannelType)
    {
    case AUDIO_CHANNEL_TYPE_INPUT:
        mOwnKey = {INPUT_CHANNEL, mNumber};
        mOwnStereo = IsInputPairStereo(mNumber);
        break;
    case AUDIO_CHANNEL_TYPE_MIX:
        mOwnKey = MixerConfiguration().GetChannelStripKeyFromMixNumber(mNumber);
        mOwnStereo = MixerConfiguration().IsMixChannelStereo(mNumber);
        break;
    default:
        // With NO_CHANNEL as its own key, DecideUseOwn answers true whatever source is stored.
        mOwnKey = {NO_CHANNEL, 0};
        mOwnStereo = false;
        DEBUG_ERR_TRACE("Unhandled eAudioChannelType: %d", int(mChannelType));
        break;
    }
    // Input pairs start on even channels; a stereo mix's first bus lies where its block starts.
    const bool first = mChannelType == AUDIO_CHANNEL_TYPE_MIX ? MixerConfiguration().IsMixChannelStereoLHS(mNumber)
                                                              : (mNumber % 2) == 0;
    // With inputs 4 and 5 linked, 4 gets true and 5 gets false; unlinked, both get true.
    mFirstOrMono = !mOwnStereo || first;
}

// Compares the stored source with the own strip found by IdentifySelf and changes nothing. True
// means the mapper isn't needed; false only means another strip was chosen, and RefreshSource may
// still fall back to the own signal if that strip can't be patched.
bool cSideChainSelect::DecideUseOwn() const
{
    const SLONG source = GetSourceType();
    const UBYTE number = GetSourceNumber();
    const SLONG own = mOwnKey.mChannelStripType;
    // No source at all counts as choosing oneself.
    const bool self = (source == own && number == mOwnKey.mChannelStripTypeNumber) || source == NO_CHANNEL;
    if (own == NO_CHANNEL || IsFXStripType(own))
    {
        return true;
    }
    if (own == INPUT_CHANNEL)
    {
        // This leaves only the second channel of a linked pair with a foreign source for the test
        // below. Input 5 with source input 4 gives 4 + 1 = 5 and uses itself, which is what
        // happens when it is sent the first channel's own strip; with source input 10 it gives 11
        // and is patched from there.
        if (!mOwnStereo || mFirstOrMono || self)
        {
            return self;
        }
        // The second channel of a stereo pair keyed from its own pair's first channel uses itself.
        return source == INPUT_CHANNEL && UWORD(number) + 1 == mOwnKey.mChannelStripTypeNumber;
    }
    if (IsMixStripType(own))
    {
        // An own mix that isn't in the present configuration has nothing to be patched to, so it
        // stays on its own signal.
        return self || !MixerConfiguration().DoesMixChannelExist(mOwnKey);
    }
    return self;
}

// Turns the stored source into a mapper patch and the two processor flags. It tells no subscriber
// and stores nothing, so it can be repeated after any configuration change.
void cSideChainSelect::RefreshSource()
{
    const SLONG source = GetSourceType();
    const bool useOwn = DecideUseOwn();
    bool ownSignal;
    // Tested before the mix range, so an FX strip as source ends in the own signal without
    // reaching the mapper.
    if (IsFXStripType(source))
    {
        ownSignal = true;
    }
    else if (IsMixStripType(source))
    {
        const sChannelStripKey key = {eChannelStripType(source), GetSourceNumber()};
        // The order matters: the mapper is called last and only if the source mix exists and the
        // own signal isn't wanted. A mix missing from the configuration gives the own signal for
        // now, and the stored key brings it back once the mix exists again.
        ownSignal = !MixerConfiguration().DoesMixChannelExist(key) || useOwn || !SetChannelMapperForSource();
    }
    else
    {
        ownSignal = useOwn || !SetChannelMapperForSource();
    }
    mOwnSignal = ownSignal;
    if (mDriver != nullptr)
    {
        // The mapper call has already been made while ownSignal was worked out, so the flag leaves
        // the own signal only after the new patch was requested.
        mDriver->SetSource(mOwnStereo, ownSignal);
    }
}

// Asks the mapper to route the stored source to this processor, named by mCompressor, channel type
// and number. False means that no such source can be patched, and RefreshSource then uses the own
// signal.
bool cSideChainSelect::SetChannelMapperForSource()
{
    const SLONG source = GetSourceType();
    const UBYTE number = GetSourceNumber();
    if (IsMixStripType(source) && !IsFXStripType(source))
    {
        // The mapper counts mixes in one run over the strip types, so the type and number are
        // first turned into a mix number.
        const UBYTE mix = MixerConfiguration().GetNumberOfMixChannel(eChannelStripType(source), number);
        if (mChannelMapper != nullptr)
        {
            mChannelMapper->SetSideChainSelect(mCompressor, UBYTE(mChannelType), mNumber,
                                               MixerConfiguration().IsMixChannelStereo(mix), AUDIO_CHANNEL_TYPE_MIX,
                                               mix);
        }
        return true;
    }
    if (source == INPUT_CHANNEL)
    {
        // A stored number beyond the inputs names no channel: the processor keys itself.
        if (number >= kNumberOfInputs)
        {
            DEBUG_ERR_TRACE("%s: side-chain source input %d does not exist; the own signal is used", GetName(),
                            int(number) + 1);
            return false;
        }
        const bool stereo = IsInputPairStereo(number);
        if (mChannelMapper != nullptr)
        {
            // A linked pair is named by its even channel: source 7 gives 7 & ~1 = 6 with stereo
            // set, while an unlinked 7 stays 7.
            mChannelMapper->SetSideChainSelect(mCompressor, UBYTE(mChannelType), mNumber, stereo,
                                               AUDIO_CHANNEL_TYPE_INPUT, stereo ? UBYTE(number & ~1) : number);
        }
        return true;
    }
    DEBUG_ERR_TRACE("Unhandled eChannelStripType: %d", int(source));
    return false;
}

// ---------------------------------------------------------------- operations

void cSideChainSelect::StoreSource(eChannelStripType type, UBYTE number)
{
    // The type goes through SLONG to ULONG and GetSourceType reverses both steps, so a negative
    // enum value would survive storage as well.
    mStored.Get<0>().Write(ULONG(SLONG(type)));
    mStored.Get<1>() = number;
}

// Uses the own key as last found, so call IdentifySelf first if the configuration may have
// changed; Reset does both. For input 12 the stored source becomes input 12, which DecideUseOwn
// recognises as itself.
void cSideChainSelect::LoadDefaults()
{
    mTracking.MarkChanged();
    StoreSource(mOwnKey.mChannelStripType, mOwnKey.mChannelStripTypeNumber);
    RefreshSource();
    Inform();
}

void cSideChainSelect::Reset()
{
    IdentifySelf();
    LoadDefaults();
}

void cSideChainSelect::IdentifyAndRefresh()
{
    IdentifySelf();
    RefreshSource();
}

void cSideChainSelect::SetSource(eChannelStripType type, UBYTE number)
{
    StoreSource(type, number);
    mTracking.MarkChanged();
    RefreshSource();
}

// ---------------------------------------------------------------- messages

void cSideChainSelect::EntrypointMessage(cJVNetMessage& message)
{
    // Store, recall and tracking methods are tried first; only what the tracker leaves unanswered
    // reaches the switch below.
    if (mTracking.AnswerSceneMethod(message, GetHandle(), GetName(),
                                  cCurrentStoreTracking::SceneCalls([this](const cJVNetMessage& m) { SetStatus(m); },
                                                                    [this](cJVNetMessage& r) { AppendStatus(r); },
                                                                    [this] { LoadDefaults(); }, mRecallFilter)))
    {
        return;
    }
    switch (message.mMethod)
    {
    case kSourceParameter:
        SetParameter(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

// The payload is the strip type, then its number, one byte each. A shorter message is dropped
// before anything is stored or passed on.
void cSideChainSelect::SetParameter(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    // Stored without comparing: the same value patches again.
    SetSource(eChannelStripType(message.GetDataBufferUBYTE(0)), message.GetDataBufferUBYTE(1));
    InformOtherObjects(message);
}

// Takes over a status written by AppendStatus: version, type, number. An unchanged source is
// neither patched again nor announced, yet it still counts as a change for the tracking.
void cSideChainSelect::SetStatus(const cJVNetMessage& message)
{
    // One byte is enough to read the version, so a status of another version is reported as such
    // even if its length differs too.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != SIDE_CHAIN_SELECT_VERSION)
    {
        DEBUG_ERR_TRACE("Side chain select version mismatch: %d", int(message.GetDataBufferUBYTE(0)));
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    const SLONG type = message.GetDataBufferUBYTE(1);
    const UBYTE number = message.GetDataBufferUBYTE(2);
    if (type != GetSourceType() || number != GetSourceNumber())
    {
        StoreSource(eChannelStripType(type), number);
        RefreshSource();
        Inform();
    }
    mTracking.MarkChanged();
}

void cSideChainSelect::AppendStatus(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(SIDE_CHAIN_SELECT_VERSION);
    message.AppendDataBufferUBYTE(UBYTE(GetSourceType()));
    message.AppendDataBufferUBYTE(GetSourceNumber());
}

// Needed where the change didn't come as a source message that could be relayed, as after defaults
// or a status.
void cSideChainSelect::Inform()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kSourceParameter);
    inform.AppendDataBufferUBYTE(UBYTE(GetSourceType()));
    inform.AppendDataBufferUBYTE(GetSourceNumber());
    InformOtherObjects(inform);
}

// Gives a new subscriber the present source in the same two-byte form as SetParameter reads, so a
// linked select can take it directly.
void cSideChainSelect::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                       UWORD sourceMethod)
{
    if (sourceMethod != kSourceParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    answer.AppendDataBufferUBYTE(UBYTE(GetSourceType()));
    answer.AppendDataBufferUBYTE(GetSourceNumber());
    SyscallSendMessage(answer);
}
