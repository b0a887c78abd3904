// The automatic mic mixer's single-value settings, the input mixer's mutes and fader gains, and the
// words they set in the input processor. Syscall thread.
#include "StageBox/Core/AutoMicMixer.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/CoefficientWord.h"
#include "StageBox/Core/FPGAInputProc.h"

#include <QMutexLocker>

#include <algorithm>

namespace
{
constexpr SWORD kPrioritySnap = 51;
constexpr SWORD kFaderOffBelow = -26603;
constexpr double kSideChainQ = 0.707106781187;
constexpr double kMinimumLPF = 40.0;
constexpr double kSampleRate = 96000.0;
constexpr ULONG kCoefficientScale = 0x10000000;

bool BoolAt(const cJVNetMessage& message)
{
    return UBYTEToBool(message.GetDataBufferUBYTE(0));
}
} // namespace

// Stores a single-value setting, which has no dirty flag of its own. The comparison needs no lock
// because this thread is the one that writes the shared copy; the lock keeps the other thread from
// reading during the write. An equal value marks nothing and requests no transfer.
template <typename tValue>
void cAutoMicMixer::StoreSetting(tValue* setting, tValue value)
{
    if (*setting != value)
    {
        mTracking.MarkChanged();
        {
            QMutexLocker locker(&mMemberLock);
            *setting = value;
        }
        FlushDataToUSBFromSyscall();
    }
}

// Raises the request flag under its own lock and copies nothing itself. Callers store the value
// first, so whoever finds the flag set also finds the new value.
void cAutoMicMixer::FlushDataToUSBFromSyscall()
{
    QMutexLocker locker(&mFlushLock);
    mSettingsChanged = true;
}

void cAutoMicMixer::SetGateDepth(const cJVNetMessage& message, UWORD)
{
    StoreSetting(mShared.mGateDepth, UWORDToGain(message.GetDataBufferUWORD(0)));
    InformReceived(message);
}

void cAutoMicMixer::SetHoldTime(const cJVNetMessage& message, UWORD)
{
    // Half the received number is stored: 100 becomes 50, which DecideInput loads as a hold count
    // of 50 passes.
    StoreSetting(mShared.mHoldTime, SWORD(message.GetDataBufferUWORD(0) >> 1));
    InformReceived(message);
}

void cAutoMicMixer::SetAttenuationPerOpenMic(const cJVNetMessage& message, UWORD)
{
    // Stored as received. NOMAttenuation knows the values 0 to 2 and takes the factor of 0 for
    // others, with a trace.
    StoreSetting(mShared.mAttenPerOpenMic, message.GetDataBufferUBYTE(0));
    InformReceived(message);
}

void cAutoMicMixer::SetChairOverrideGain(const cJVNetMessage& message, UWORD)
{
    StoreSetting(mShared.mChairOverrideGain, UWORDToGain(message.GetDataBufferUWORD(0)));
    InformReceived(message);
}

void cAutoMicMixer::SetPriorityLevel(const cJVNetMessage& message, UWORD input)
{
    SWORD gain = UWORDToGain(message.GetDataBufferUWORD(0));
    // Priorities within 51/256, about 0.2 dB, of zero count as exactly 0: 40 is stored as 0, while
    // 52 stays 52.
    if (gain >= -kPrioritySnap && gain <= kPrioritySnap)
    {
        gain = 0;
    }
    if (mShared.mPriorityLevel[input] != gain)
    {
        mTracking.MarkChanged();
        {
            QMutexLocker locker(&mMemberLock);
            mShared.mPriorityLevel[input] = gain;
            // An array setting needs its dirty flag, or the transfer would pass it over. Value and
            // flag change under one lock, so neither is seen without the other.
            mShared.mPriorityLevelDirty = 1;
        }
        FlushDataToUSBFromSyscall();
    }
    InformReceived(message);
}

void cAutoMicMixer::SetMode(const cJVNetMessage& message, UWORD)
{
    // Stored as 0 or 1; ComputePass takes 0 as gain sharing and anything else as counting open
    // mics.
    StoreSetting(mShared.mMode, UBYTE(BoolAt(message) ? 1 : 0));
    InformReceived(message);
}

void cAutoMicMixer::SetFollowFaderMode(const cJVNetMessage& message, UWORD)
{
    const UBYTE value = BoolAt(message) ? 1 : 0;
    // Compared here as well as in StoreSetting, because the input gains must be rewritten just
    // when the mode really changes. The store comes first, as RewriteAMMInputGain reads the mode
    // from the shared copy.
    if (*mShared.mFollowFaderMode != value)
    {
        StoreSetting(mShared.mFollowFaderMode, value);
        for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
        {
            RewriteAMMInputGain(input);
        }
    }
    InformReceived(message);
}

void cAutoMicMixer::SetHPFFreq(const cJVNetMessage& message, UWORD)
{
    const UWORD value = message.GetDataBufferUWORD(0);
    // The filter frequencies are not part of the settings shared with the driver thread, so
    // neither member lock nor transfer request is needed; the new coefficients go straight to the
    // input processor.
    if (mStored.Get<kHPF>() != value)
    {
        mTracking.MarkChanged();
        mStored.Get<kHPF>() = value;
        UpdateAndCalculateSCCoeffsOnSyscall();
    }
    InformReceived(message);
}

void cAutoMicMixer::SetLPFFreq(const cJVNetMessage& message, UWORD)
{
    const UWORD value = message.GetDataBufferUWORD(0);
    // The value is kept as received; the lower limit of 40 Hz is applied when the coefficients are
    // calculated.
    if (mStored.Get<kLPF>() != value)
    {
        mTracking.MarkChanged();
        mStored.Get<kLPF>() = value;
        UpdateAndCalculateSCCoeffsOnSyscall();
    }
    InformReceived(message);
}

void cAutoMicMixer::SetBMO(const cJVNetMessage& message, UWORD amm)
{
    const UBYTE value = BoolAt(message) ? 1 : 0;
    if (mShared.mBMO[amm] == value)
    {
        InformReceived(message);
        return;
    }
    // A change for an AMM that is not in use is refused. The stored value is sent out in place of
    // the received one, so listeners do not show a change that was not made.
    if (amm >= *mShared.mNumberOfAMMs)
    {
        InformBool(UWORD(BMO + amm), mShared.mBMO[amm] != 0);
        return;
    }
    mTracking.MarkChanged();
    {
        QMutexLocker locker(&mMemberLock);
        mShared.mBMO[amm] = value;
        mShared.mBMODirty = 1;
    }
    FlushDataToUSBFromSyscall();
    InformReceived(message);
}

void cAutoMicMixer::SetChairThreshold(const cJVNetMessage& message, UWORD)
{
    // The index arrives offset by 0x8000 and in steps of 16: 0x8050 gives 5, whose level is
    // -10240. A result outside 1 to 10 is clamped and traced.
    const int requested = (int(message.GetDataBufferUWORD(0)) - 0x8000) / 16;
    const SWORD index = nAMM::ClampChairThresholdIndex(requested);
    if (index != requested)
    {
        DEBUG_ERR_TRACE("%s - chair threshold index %d out of range: %d taken", kName, requested, int(index));
    }
    if (*mShared.mChairThreshold != index)
    {
        mTracking.MarkChanged();
        {
            QMutexLocker locker(&mMemberLock);
            *mShared.mChairThreshold = index;
            // Index and level change under one lock, so the opening decision does not get a level
            // that belongs to another index.
            mShared.mChairThresholdLevel = nAMM::ChairThresholdLevel(index);
        }
        FlushDataToUSBFromSyscall();
    }
    InformReceived(message);
}

void cAutoMicMixer::SetAMMInputPAFLSource(const cJVNetMessage& message, UWORD)
{
    const SBYTE point = message.GetDataBufferSBYTE(0);
    if (point == mStored.Get<kPAFLSource>())
    {
        return;
    }
    // Any other point is traced and dropped: the stored one stays and no inform goes out.
    if (point != 0 && point != 3 && point != 4 && point != 7)
    {
        DEBUG_ERR_TRACE("Unhandled PAFL Source Point %d", int(point));
        return;
    }
    mStored.Get<kPAFLSource>() = point;
    InformReceived(message);
}

void cAutoMicMixer::InformAsReceived(const cJVNetMessage& message, UWORD)
{
    // Changes no setting here; the message is just passed on.
    InformReceived(message);
}

// ---------------------------------------------------------------- the input mixer's parameters

void cAutoMicMixer::SetAMMFaderGain(const cJVNetMessage& message, UWORD input)
{
    SWORD gain = UWORDToGain(message.GetDataBufferUWORD(0));
    // An off fader is put at the floor, the same value a muted input gets. This happens before the
    // comparison, so a repeated off counts as unchanged.
    if (gain == nAMM::kGainOff)
    {
        gain = nAMM::kFloor;
    }
    if (mShared.mAMMFaderGain[input] == gain)
    {
        return;
    }
    {
        QMutexLocker locker(&mMemberLock);
        mShared.mAMMFaderGain[input] = gain;
        mShared.mAMMFaderGainDirty = 1;
    }
    FlushDataToUSBFromSyscall();
    // The rewrite follows the store because it takes the gain from the shared copy. The fader has
    // an effect on the word just in follow-fader mode, and not while the input is muted.
    RewriteAMMInputGain(UBYTE(input));
    InformReceived(message);
}

void cAutoMicMixer::SetChannelMuteFromMute(const cJVNetMessage& message, UWORD input)
{
    SetChannelMute(UBYTE(input), BoolAt(message), false);
}

void cAutoMicMixer::SetChannelMuteFromDCA(const cJVNetMessage& message, UWORD input)
{
    SetChannelMute(UBYTE(input), BoolAt(message), true);
}

// Two sources can mute an input and either is enough: if both have muted it, releasing one changes
// nothing and sends nothing. The inform therefore carries the combined state, not the value
// received.
void cAutoMicMixer::SetChannelMute(UBYTE input, bool value, bool byDCA)
{
    (byDCA ? mMutedByDCA : mMute)[input] = value;
    const UBYTE muted = (mMute[input] || mMutedByDCA[input]) ? 1 : 0;
    if (mShared.mChannelMute[input] == muted)
    {
        return;
    }
    {
        QMutexLocker locker(&mMemberLock);
        mShared.mChannelMute[input] = muted;
        mShared.mChannelMuteDirty = 1;
        // A mute changes the word to write but not necessarily the send gain, so
        // CollectSendGainWrites could skip the input without this flag.
        mShared.mSendGainDirtyAll = 1;
    }
    FlushDataToUSBFromSyscall();
    RewriteAMMInputGain(input);
    InformBool(UWORD(CHANNEL_MUTE + input), muted != 0);
}

// ---------------------------------------------------------------- processor words

SWORD cAutoMicMixer::CalculateAMMInputGainFromLocal(UBYTE input, const sCrossThreadMembers& settings) const
{
    // Mute comes before the fader. An unmuted input that does not follow its fader gets 0 dB.
    if (settings.mChannelMute[input] != 0)
    {
        return nAMM::kFloor;
    }
    if (*settings.mFollowFaderMode != 0)
    {
        return settings.mAMMFaderGain[input];
    }
    return 0;
}

void cAutoMicMixer::WriteAMMInputGainFromLocal(SWORD gain, UBYTE input)
{
    if (mInputProcessor == nullptr)
    {
        return;
    }
    // Below the limit the word is a true 0. The floor of -24576 lies above -26603, so it still
    // goes through the coefficient table.
    const ULONG word = gain < kFaderOffBelow ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
    mInputProcessor->WriteCoefficientMemory(UWORD(mChannelBase[input] + INPUT_GAIN_ADDRESS_OFFSET), word);
}

void cAutoMicMixer::RewriteAMMInputGain(UBYTE input)
{
    WriteAMMInputGainFromLocal(CalculateAMMInputGainFromLocal(input, mShared), input);
}

// Calculates both side-chain filters again even if one frequency changed. Without an input
// processor nothing is written, and the stored frequencies remain.
void cAutoMicMixer::UpdateAndCalculateSCCoeffsOnSyscall()
{
    if (mInputProcessor == nullptr)
    {
        return;
    }
    const double period = 1.0 / kSampleRate;
    const double high = UWORDToFreq(mStored.Get<kHPF>());
    // The low-pass frequency is raised to at least 40 Hz, so a stored 20 Hz gives a 40 Hz filter.
    // The high-pass has no such limit here.
    const double low = std::max(kMinimumLPF, UWORDToFreq(mStored.Get<kLPF>()));
    double c[2][5];
    cBiquadFunctions::HPF(kSideChainQ, high, 1.0, period, kSampleRate, c[0][0], c[0][1], c[0][2], c[0][3], c[0][4]);
    cBiquadFunctions::LPF(kSideChainQ, low, 1.0, period, kSampleRate, c[1][0], c[1][1], c[1][2], c[1][3], c[1][4]);
    // The processor takes b2, b1, b0, -a2, -a1.
    static constexpr int kOrder[NUMBER_OF_COEFFS_PER_BIQUAD] = {2, 1, 0, 4, 3};
    // The order must match the rows of c: high-pass first, then low-pass.
    const UWORD bases[2] = {SC_HPF_BASE_ADDRESS, SC_LPF_BASE_ADDRESS};
    for (int biquad = 0; biquad < 2; ++biquad)
    {
        for (int word = 0; word < NUMBER_OF_COEFFS_PER_BIQUAD; ++word)
        {
            mInputProcessor->WriteConstantsMemoryAsULONG(
                UWORD(bases[biquad] + word), ULONG(CoefficientToWord(c[biquad][kOrder[word]], kCoefficientScale)));
        }
    }
}

// ---------------------------------------------------------------- informs

void cAutoMicMixer::Inform(UWORD method, const cJVNetMessage* data)
{
    cJVNetMessage message = nBlockMessage::Inform(GetHandle(), method);
    // Without data the inform goes out with its method alone; otherwise the payload of data is
    // appended unchanged.
    if (data != nullptr)
    {
        message.AppendDataBufferUBYTES(data->GetDataBuffer(), data->GetLength());
    }
    InformOtherObjects(message);
}

// For states that may differ from the message received, such as a refused change or the combined
// mute.
void cAutoMicMixer::InformBool(UWORD method, bool value)
{
    cJVNetMessage message = nBlockMessage::Inform(GetHandle(), method);
    message.AppendDataBufferUBYTE(BoolToUBYTE(value));
    InformOtherObjects(message);
}

void cAutoMicMixer::InformWord(UWORD method, UWORD value)
{
    cJVNetMessage message = nBlockMessage::Inform(GetHandle(), method);
    message.AppendDataBufferUWORD(value);
    InformOtherObjects(message);
}

// Passes on the received message itself, with its own method and data, so listeners get the value
// as sent and not as stored: a priority snapped to 0 goes out unsnapped.
void cAutoMicMixer::InformReceived(const cJVNetMessage& message)
{
    InformOtherObjects(message);
}
