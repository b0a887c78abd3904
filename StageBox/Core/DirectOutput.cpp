/*
 * Computes one trim gain from the stored trim and the levels and mute state that arrive as
 * messages, and hands it to the driver as a coefficient word. EntrypointMessage offers each
 * message to the scene handling first, then SetFromMessage checks its length and updates the
 * state. Changes that affect the result end in UpdateDriverTrim, which asks TrimGain for the gain
 * and writes nothing until mEnabled is set. The mixer links depend on mPairIsStereo, so that flag
 * and the links have to change together.
 */
#include "StageBox/Core/DirectOutput.h"

#include "AES-Standards/Convert.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/DirectOutputDriver.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/VXIdentification.h"

#include <algorithm>

namespace
{
constexpr int kOff = -32767;
constexpr const char* kInputMixerName = "Input Mixer";

// Off when either is off or the sum comes to off or below; never past the top of a gain.
SWORD SumOfGains(SWORD a, SWORD b)
{
    if (a <= kOff || b <= kOff)
    {
        return SWORD(kOff);
    }
    // Added in int, because two SWORD gains can leave the range: 30000 + 10000 gives 40000, which
    // is cut to 32767.
    const int sum = int(a) + int(b);
    return sum <= kOff ? SWORD(kOff) : SWORD(std::min(sum, 32767));
}

// The data bytes a method needs at least: two for a gain, one for the source and the switches.
UWORD PayloadOf(UWORD method)
{
    switch (method)
    {
    case cDirectOutput::kTrimParameter:
    case cDirectOutput::kTotalMainGainMethod:
    case cDirectOutput::kFaderLevelMethod:
    case cDirectOutput::kPreAmpGainMethod:
        return 2;
    default:
        return 1;
    }
}
} // namespace

cDirectOutput::cDirectOutput(const char* name, cDirectOutputDriver* driver, UBYTE input,
                             cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver), mInput(input)
{
    // When the stored block is not accepted, the trim starts at 0 dB, and the guards are written
    // last, once the trim is in place.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        StoreTrim(0);
        mStoreTracking.MarkChanged();
        InformTrim();
        mStored.WriteGuards();
    }
    SetSource(kDefaultSource);
    // Has to come before CreateAssignments, which picks the mixer input by this flag.
    mPairIsStereo = CurrentPairIsStereo();
    CreateAssignments(false);
    if (mDriver != nullptr)
    {
        // Written directly, because UpdateDriverTrim does nothing while mEnabled is still false.
        mDriver->WriteTrimWord(0);
    }
}

cDirectOutput::~cDirectOutput()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- links

bool cDirectOutput::CurrentPairIsStereo() const
{
    // Inputs 6 and 7 both belong to pair 3. Without an identification object, or with a pair
    // beyond the table, the input counts as mono.
    const UBYTE pair = UBYTE(mInput / 2);
    return gVXIdentification != nullptr && pair < sInputConfigurationSettings::kNumberOfInputPairs &&
           gVXIdentification->GetInputStereoConfiguration().mIsStereo[pair];
}

UBYTE cDirectOutput::MixerInput() const
{
    // Clearing the lowest bit gives the first input of the pair: 7 becomes 6, and 6 stays 6.
    return mPairIsStereo ? UBYTE(mInput & ~1) : mInput;
}

void cDirectOutput::CreateAssignments(bool remove)
{
    const char* self = GetName();
    const UBYTE input = MixerInput();
    cAudioDriver::QueueLinkCommand(kInputMixerName, UWORD(cInputMixer::MAIN_GAIN + input), self, kFaderLevelMethod,
                                   remove, true, false);
    cAudioDriver::QueueLinkCommand(kInputMixerName, UWORD(cInputMixer::MUTE + input), self, kMainMuteMethod, remove,
                                   true, false);
    cAudioDriver::QueueLinkCommand(kInputMixerName, UWORD(cInputMixer::TOTAL_GAIN + input), self,
                                   kTotalMainGainMethod, remove, true, false);
}

void cDirectOutput::NewInputStereoConfiguration()
{
    const bool stereo = CurrentPairIsStereo();
    if (stereo == mPairIsStereo)
    {
        return;
    }
    // The old links must go while mPairIsStereo still has its old value, since the link addresses
    // are derived from it. When input 7 turns stereo, the links from mixer input 7 are removed and
    // then made from input 6.
    CreateAssignments(true);
    mPairIsStereo = stereo;
    CreateAssignments(false);
}

// ---------------------------------------------------------------- writes

SWORD cDirectOutput::TrimGain() const
{
    // The order of the checks sets the priority: a followed mute wins over everything, and the
    // total main gain wins over the fader when both are followed.
    if (mFollowMute && mMuted)
    {
        return SWORD(kOff);
    }
    SWORD gain = GetTrim();
    if (mFollowTotalMainGain)
    {
        // Following the total main gain includes the mute, even with mFollowMute off.
        gain = mMuted ? SWORD(kOff) : SumOfGains(GetTrim(), mTotalMainGain);
    }
    else if (mFollowFader)
    {
        gain = SumOfGains(GetTrim(), mFaderLevel);
    }
    if (gain <= kOff)
    {
        return SWORD(kOff);
    }
    // Small gains either side of 0 dB are taken as exactly 0 dB, after the sum and not on the trim
    // alone.
    return gain >= -cDirectOutputDriver::kDeadZone && gain <= cDirectOutputDriver::kDeadZone ? SWORD(0) : gain;
}

void cDirectOutput::UpdateDriverTrim()
{
    if (!mEnabled || mDriver == nullptr)
    {
        return;
    }
    mDriver->WriteTrimWord(cDirectOutputDriver::TrimWordOf(TrimGain()));
}

void cDirectOutput::UpdateDriverSource()
{
    if (mDriver != nullptr)
    {
        mDriver->SetSource(mSource);
    }
}

void cDirectOutput::SetSource(UBYTE point)
{
    mSource = point;
    UpdateDriverSource();
}

void cDirectOutput::SetTrim(SWORD trim)
{
    // Stores and writes but tells nobody; the callers inform, either with InformTrim or by passing
    // on the message they received.
    StoreTrim(trim);
    mStoreTracking.MarkChanged();
    UpdateDriverTrim();
}

void cDirectOutput::InformTrim()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kTrimParameter);
    inform.AppendDataBufferUWORD(GainToUWORD(GetTrim()));
    InformOtherObjects(inform);
}

void cDirectOutput::LoadDefaults()
{
    SetTrim(0);
    InformTrim();
}

void cDirectOutput::NewPreAmpGain(SWORD gain)
{
    if (mIgnoreNextPreAmpGain)
    {
        // The first value only sets the reference.
        mIgnoreNextPreAmpGain = false;
    }
    else if (mPreAmpTracking)
    {
        // The trim moves against the preamp so that the total stays level: with trim 0, a preamp
        // going from 2560 to 5120 (10 to 20 dB) gives -2560, or -10 dB. The int sum is clamped
        // before it is narrowed to SWORD.
        const int trim = int(GetTrim()) + int(mLastPreAmpGain) - int(gain);
        StoreTrim(SWORD(std::clamp(trim, int(kTrimMinimum), int(kTrimMaximum))));
        InformTrim();
        UpdateDriverTrim();
    }
    // Kept up to date even with tracking off, so switching it on later does not apply old preamp
    // changes to the trim.
    mLastPreAmpGain = gain;
}

// ---------------------------------------------------------------- messages

void cDirectOutput::EntrypointMessage(cJVNetMessage& message)
{
    // Scene methods are dealt with here and go no further; the callbacks let the shared tracking
    // code read, set and reset this object's status.
    if (mStoreTracking.AnswerSceneMethod(message, GetHandle(), GetName(),
                                  cCurrentStoreTracking::SceneCalls([this](const cJVNetMessage& m) { SetStatus(m); },
                                                                    [this](cJVNetMessage& r) { AppendStatus(r); },
                                                                    [this] { LoadDefaults(); }, mRecallFilter)))
    {
        return;
    }
    switch (message.mMethod)
    {
    case kSourceParameter:
    case kTrimParameter:
    case kFollowFaderParameter:
    case kFollowMuteParameter:
    case kPreAmpTrackingParameter:
    case kFollowTotalMainGainMethod:
    case kTotalMainGainMethod:
    case kFaderLevelMethod:
    case kMainMuteMethod:
    case kPreAmpGainMethod:
        SetFromMessage(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDirectOutput::SetFromMessage(const cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (!cAudioDriver::HasPayload(message, PayloadOf(method), GetName()))
    {
        return;
    }
    // Safe to read for every method, as the check above asks for at least one byte; the gain cases
    // read the full word themselves.
    const UBYTE byte = message.GetDataBufferUBYTE(0);
    switch (method)
    {
    case kSourceParameter:
        SetSource(byte);
        InformOtherObjects(message);
        break;
    case kTrimParameter:
        SetTrim(UWORDToGain(message.GetDataBufferUWORD(0)));
        InformOtherObjects(message);
        break;
    case kFaderLevelMethod:
        // Remembered even when the fader is not followed, so that switching kFollowFaderParameter
        // on works with the present level at once.
        mFaderLevel = UWORDToGain(message.GetDataBufferUWORD(0));
        if (mFollowFader)
        {
            UpdateDriverTrim();
        }
        break;
    case kTotalMainGainMethod:
        mTotalMainGain = UWORDToGain(message.GetDataBufferUWORD(0));
        if (mFollowTotalMainGain)
        {
            UpdateDriverTrim();
        }
        break;
    case kPreAmpGainMethod:
        NewPreAmpGain(UWORDToGain(message.GetDataBufferUWORD(0)));
        break;
    default:
        SetSwitch(method, UBYTEToBool(byte));
        break;
    }
}

void cDirectOutput::SetSwitch(UWORD method, bool on)
{
    switch (method)
    {
    case kMainMuteMethod:
        mMuted = on;
        // The mute state enters TrimGain through either of these switches; with both off the word
        // would not change.
        if (mFollowMute || mFollowTotalMainGain)
        {
            UpdateDriverTrim();
        }
        break;
    case kFollowFaderParameter:
        mFollowFader = on;
        UpdateDriverTrim();
        break;
    case kFollowMuteParameter:
        mFollowMute = on;
        // The first follow-mute value, on or off, opens the trim writes. It must be set before the
        // call below, which would otherwise return without writing.
        mEnabled = true;
        UpdateDriverTrim();
        break;
    case kPreAmpTrackingParameter:
        mPreAmpTracking = on;
        break;
    case kFollowTotalMainGainMethod:
        mFollowTotalMainGain = on;
        UpdateDriverTrim();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- status

void cDirectOutput::AppendStatus(cJVNetMessage& reply) const
{
    reply.AppendDataBufferUBYTE(DIRECT_OUTPUT_VERSION_1);
    // The raw signed value, not the GainToUWORD form used in the parameter messages; SetStatus
    // reads it back the same way.
    reply.AppendDataBufferUWORD(UWORD(GetTrim()));
}

void cDirectOutput::SetStatus(const cJVNetMessage& message)
{
    // Checked in two stages: one byte is enough to read the version, and only a matching version
    // is held to the full three bytes.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != DIRECT_OUTPUT_VERSION_1)
    {
        DEBUG_ERR_TRACE("Direct output version mismatch");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    const SWORD trim = SWORD(message.GetDataBufferUWORD(1));
    // An equal trim is neither written nor told again, but the change mark below is set in both
    // cases.
    if (trim != GetTrim())
    {
        StoreTrim(trim);
        UpdateDriverTrim();
        InformTrim();
    }
    mStoreTracking.MarkChanged();
}

void cDirectOutput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    switch (sourceMethod)
    {
    case kSourceParameter:
        answer.AppendDataBufferUBYTE(mSource);
        break;
    case kTrimParameter:
        answer.AppendDataBufferUWORD(GainToUWORD(GetTrim()));
        break;
    case kFollowFaderParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(mFollowFader));
        break;
    case kFollowMuteParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(mFollowMute));
        break;
    case kPreAmpTrackingParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(mPreAmpTracking));
        break;
    default:
        // Methods without a value here are left to the base class, and the prepared answer is
        // dropped unsent.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
