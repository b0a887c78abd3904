/*
 * Keeps the test signal's type, frequency, level and mute in guarded storage and turns them into
 * processor words. Messages and stored status change the settings; a new type or a whole status
 * goes through a muted sequence, while frequency, level and mute act at once. UpdateWhileMuted
 * zeroes the output and starts the sequence, then ActionTick loads the signal and later the gain,
 * so without ticks the output stays silent. The gain methods hold back while the sequence runs,
 * and its end picks up whatever is stored by then. One member message is reused for replies and
 * announcements.
 */
#include "StageBox/Core/SignalGeneratorManager.h"

#include "AES-Standards/Convert.h"
#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cmath>
#include <cstring>

namespace
{
// The constants the console's generator was tuned with; other roundings of
// pi would change the low bits of every word.
constexpr double kTwoPi = 6.283185308;
constexpr double kPi = 3.141592654;
// In Hz; the oscillator and filter angles are fractions of this rate, so 24000 Hz is a quarter
// turn per sample.
constexpr double kSampleRate = 96000.0;
constexpr double kOne = 1073741824.0; // 2^30

// Added to every computed band-pass word.
constexpr int kBandPassWordOffset = 127;

// Five words for each of the two biquads in the driver's order. They are sent as they stand,
// without the offset the computed band-pass words get.
constexpr SLONG kPinkNoiseWords[cSignalGeneratorDriver::kFilterWords] = {
    -8411067, 5776262, 14187455, 192414247, 879696028, 626057792, -1283364088, 657439567, -57659164, 124635392,
};

// The highest gain a level message carries, and so the highest level stored.
constexpr SWORD kHighestGain = 32767;
// A level stored at this limit gives a gain of exactly 32767 when the offset is added back.
constexpr SWORD kHighestStoredLevel = kHighestGain - cSignalGeneratorManager::kLevelOffset;

// x in fixed point (2^30 = 1.0) truncated toward zero, plus offset, held to
// the signed 32-bit range: beyond it the word would wrap to the opposite sign.
ULONG FixedWord(double x, int offset = 0)
{
    // 1.0 becomes 1073741824 and -0.5 becomes -536870912. Exactly 2.0 would be 2147483648, one
    // more than fits, and is held at 2147483647.
    double value = std::trunc(x * kOne) + offset;
    // Written as a negated comparison so that a NaN, which fails every comparison, lands here too
    // instead of reaching the integer cast, where it would be undefined.
    if (!(value > -2147483648.0))
    {
        value = -2147483648.0;
    }
    else if (value > 2147483647.0)
    {
        value = 2147483647.0;
    }
    return ULONG(SLONG(value));
}
} // namespace

// ---------------------------------------------------------------- status

void WriteSignalGeneratorStatus(const sSignalGeneratorStatus& status, cJVNetMessage& message)
{
    // The order fixes the offsets ReadSignalGeneratorStatus uses: version 0, type 1, frequency 2,
    // level 4, mute 6. A change here needs the same change there and a new version.
    message.AppendDataBufferUBYTE(sSignalGeneratorStatus::kVersion);
    message.AppendDataBufferUBYTE(status.mSignalType);
    message.AppendDataBufferUWORD(status.mFrequency);
    message.AppendDataBufferSWORD(status.mStoredLevel);
    message.AppendDataBufferUBYTE(BoolToUBYTE(status.mMute));
}

// Fills status only after the length and version have passed; on false it is left as it was. The
// values themselves are not checked here, which SetStatus does.
bool ReadSignalGeneratorStatus(const cJVNetMessage& message, sSignalGeneratorStatus& status)
{
    if (message.GetLength() < sSignalGeneratorStatus::kLength)
    {
        DEBUG_ERR_TRACE("Signal generator status of %d bytes from handle %d on connection %d, %d needed",
                        message.GetLength(), message.mSource, message.mConnectionId, sSignalGeneratorStatus::kLength);
        return false;
    }
    if (message.GetDataBufferUBYTE(0) != sSignalGeneratorStatus::kVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return false;
    }
    status.mSignalType = message.GetDataBufferUBYTE(1);
    status.mFrequency = message.GetDataBufferUWORD(2);
    status.mStoredLevel = message.GetDataBufferSWORD(4);
    status.mMute = UBYTEToBool(message.GetDataBufferUBYTE(6));
    return true;
}

// ---------------------------------------------------------------- construction

cSignalGeneratorManager::cSignalGeneratorManager(cSignalGeneratorDriver* driver, cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, true, false), mDriver(driver)
{
    // Nothing is sent to the processor by WriteDefaults, so kept and default settings both take
    // effect through the muted sequence started below.
    if (!mStored.Take(storage, kBeginGuard, kEndGuard, GetName()))
    {
        WriteDefaults();
    }
    UpdateWhileMuted();
}

cSignalGeneratorManager::~cSignalGeneratorManager()
{
    Unregister();
}

void cSignalGeneratorManager::WriteDefaults()
{
    SetSignalType(SIGNAL_GENERATOR_SINE);
    SetFrequency(kDefaultFrequency);
    SetStoredLevel(kDefaultStoredLevel);
    SetMute(false);
    // Written after the four settings, so the guards enclose complete values.
    mStored.WriteGuards();
}

// ---------------------------------------------------------------- stored settings

ULONG cSignalGeneratorManager::GetSignalType() const
{
    return mStored.Get<STORED_SIGNAL_TYPE>().Read();
}

UWORD cSignalGeneratorManager::GetFrequency() const
{
    return mStored.Get<STORED_FREQUENCY>().Read();
}

SWORD cSignalGeneratorManager::GetStoredLevel() const
{
    return mStored.Get<STORED_LEVEL>().Read();
}

bool cSignalGeneratorManager::GetMute() const
{
    return mStored.Get<STORED_MUTE>() != 0;
}

void cSignalGeneratorManager::SetSignalType(ULONG type)
{
    mStored.Get<STORED_SIGNAL_TYPE>().Write(type);
}

void cSignalGeneratorManager::SetFrequency(UWORD frequency)
{
    mStored.Get<STORED_FREQUENCY>().Write(frequency);
}

void cSignalGeneratorManager::SetStoredLevel(SWORD level)
{
    mStored.Get<STORED_LEVEL>().Write(level);
}

void cSignalGeneratorManager::SetMute(bool mute)
{
    mStored.Get<STORED_MUTE>() = BoolToUBYTE(mute);
}

// Converts the level of a message into the one stored, kLevelOffset lower. A gain that is off, or
// that the offset takes to off or below, is stored as exactly kGainOff.
SWORD cSignalGeneratorManager::StoredLevelFromGain(SWORD gain)
{
    // Done in int: in 16 bits a level near off would wrap round to a loud one.
    const int stored = int(gain) - kLevelOffset;
    return gain <= kGainOff || stored <= kGainOff ? kGainOff : SWORD(stored);
}

// The way back, for announcing the level. Off stays off instead of having the offset added, and
// the sum is formed in int and held at 32767 so that it can't wrap.
SWORD cSignalGeneratorManager::GainFromStoredLevel(SWORD storedLevel)
{
    if (storedLevel <= kGainOff)
    {
        return kGainOff;
    }
    const int gain = int(storedLevel) + kLevelOffset;
    return gain > kHighestGain ? kHighestGain : SWORD(gain);
}

// ---------------------------------------------------------------- messages

bool cSignalGeneratorManager::HasPayload(const cJVNetMessage& message, UWORD bytes) const
{
    // Longer messages pass; only the leading bytes are read.
    if (message.GetLength() >= bytes)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%X of %d bytes from handle %d on connection %d, %d needed", GetName(),
                    message.mMethod, message.GetLength(), message.mSource, message.mConnectionId, bytes);
    return false;
}

void cSignalGeneratorManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // Reported as an error, but the status is applied all the same.
        DEBUG_ERR_TRACE("Signal Generator should not be store in a patch (because it's not mix config aware)");
        SetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case kSignalTypeMethod:
        // Subscribers hear of a value only once it has been accepted. The same holds for the three
        // cases below.
        if (ProcessSignalType(message))
        {
            InformOtherObjects(message);
        }
        break;
    case kFrequencyMethod:
        if (ProcessFrequencyControl(message))
        {
            InformOtherObjects(message);
        }
        break;
    case kLevelMethod:
        if (ProcessGainControl(message))
        {
            InformOtherObjects(message);
        }
        break;
    case kMuteMethod:
        if (ProcessMuteControl(message))
        {
            InformOtherObjects(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

// A new type may swap the oscillator for the filters or the reverse, so it runs through the muted
// sequence rather than being written at once.
bool cSignalGeneratorManager::ProcessSignalType(const cJVNetMessage& message)
{
    if (!HasPayload(message, sizeof(UBYTE)))
    {
        return false;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    if (type >= SIGNAL_GENERATOR_NUMBER_OF_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown SignalType = %d", type);
        return false;
    }
    SetSignalType(type);
    UpdateWhileMuted();
    return true;
}

// Stored as sent, with no range check. The new words are written right away with the output left
// on, so a frequency can be swept without gaps.
bool cSignalGeneratorManager::ProcessFrequencyControl(const cJVNetMessage& message)
{
    if (!HasPayload(message, sizeof(UWORD)))
    {
        return false;
    }
    SetFrequency(message.GetDataBufferUWORD(0));
    OnSignalChange();
    return true;
}

// During a muted sequence only the stored level changes; OnGainChange does nothing then, and the
// end of the sequence brings the new level.
bool cSignalGeneratorManager::ProcessGainControl(const cJVNetMessage& message)
{
    if (!HasPayload(message, sizeof(UWORD)))
    {
        return false;
    }
    SetStoredLevel(StoredLevelFromGain(UWORDToGain(message.GetDataBufferUWORD(0))));
    OnGainChange();
    return true;
}

bool cSignalGeneratorManager::ProcessMuteControl(const cJVNetMessage& message)
{
    if (!HasPayload(message, sizeof(UBYTE)))
    {
        return false;
    }
    SetMute(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    OnGainChange();
    return true;
}

// Replies to the asking handle on its own connection. The level goes out as stored, without the
// offset added back, and SetStatus expects it in that form.
void cSignalGeneratorManager::GetStatus(const cJVNetMessage& message)
{
    sSignalGeneratorStatus status;
    status.mSignalType = UBYTE(GetSignalType());
    status.mFrequency = GetFrequency();
    status.mStoredLevel = GetStoredLevel();
    status.mMute = GetMute();

    // The member message still holds its last payload, and the append calls would add behind it.
    mMessage.SetLength(0);
    WriteSignalGeneratorStatus(status, mMessage);
    mMessage.mConnectionId = message.mConnectionId;
    mMessage.mDestination = message.mSource;
    mMessage.mSource = mHandle;
    mMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mMessage);
}

// Both limits are checked before the first setting is stored, so a refused status changes nothing.
bool cSignalGeneratorManager::SetStatus(const cJVNetMessage& message)
{
    sSignalGeneratorStatus status;
    if (!ReadSignalGeneratorStatus(message, status))
    {
        return false;
    }
    if (status.mSignalType >= SIGNAL_GENERATOR_NUMBER_OF_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown SignalType = %d", status.mSignalType);
        return false;
    }
    // Above this limit GainFromStoredLevel would hold the announced gain at 32767 while the
    // coefficient went on rising.
    if (status.mStoredLevel > kHighestStoredLevel)
    {
        DEBUG_ERR_TRACE("Signal generator stored level %d out of range", status.mStoredLevel);
        return false;
    }
    SetSignalType(status.mSignalType);
    SetFrequency(status.mFrequency);
    // Levels below off are brought to the one value that stands for it.
    SetStoredLevel(status.mStoredLevel <= kGainOff ? kGainOff : status.mStoredLevel);
    SetMute(status.mMute);
    // Relies on the four method numbers being consecutive from signal type to mute. Each setting
    // is announced as its own parameter, since subscribers don't receive the status itself.
    for (UWORD method = kSignalTypeMethod; method <= kMuteMethod; ++method)
    {
        InformParameter(method);
    }
    UpdateWhileMuted();
    return true;
}

// The one place that gives a parameter its wire form, used for announcements and for new
// subscribers. The level goes back through GainFromStoredLevel so that it matches what a level
// message carries.
void cSignalGeneratorManager::AppendParameterValue(UWORD method, cJVNetMessage& message) const
{
    switch (method)
    {
    case kSignalTypeMethod:
        message.AppendDataBufferUBYTE(UBYTE(GetSignalType()));
        break;
    case kFrequencyMethod:
        message.AppendDataBufferUWORD(GetFrequency());
        break;
    case kLevelMethod:
        message.AppendDataBufferUWORD(GainToUWORD(GainFromStoredLevel(GetStoredLevel())));
        break;
    case kMuteMethod:
        message.AppendDataBufferUBYTE(BoolToUBYTE(GetMute()));
        break;
    default:
        break;
    }
}

void cSignalGeneratorManager::InformParameter(UWORD method)
{
    mMessage.SetLength(0);
    AppendParameterValue(method, mMessage);
    mMessage.mConnectionId = kLocalConnection;
    mMessage.mSource = mHandle;
    mMessage.mMethod = method;
    InformOtherObjects(mMessage);
}

// Depends on the same consecutive numbering as SetStatus. The answer carries the subscriber's
// destination method, not the number of the parameter here.
void cSignalGeneratorManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    if (sourceMethod < kSignalTypeMethod || sourceMethod > kMuteMethod)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mMessage.SetLength(0);
    AppendParameterValue(sourceMethod, mMessage);
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = mHandle;
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
}

// ---------------------------------------------------------------- the change sequence

void cSignalGeneratorManager::UpdateWhileMuted()
{
    // The gains go to zero first, so clearing the filters can't be heard. Calling this again
    // during a running sequence starts the count afresh, which puts the new sound off until the
    // changes stop.
    const ULONG cleared[cSignalGeneratorDriver::kFilterWords] = {};
    mDriver->NewGainCoeffs(0, 0);
    mDriver->NewFilterCoeffs(cleared);
    mSequenceRunning = true;
    mSequenceCount = 0;
}

// One step of the sequence per call. If n is the tick constant of a step, it runs on call n + 1
// after the start, as the count begins at 0. The gain step ends the sequence, so its tick must not
// come before the signal step's; if both were equal, the signal would still go first.
void cSignalGeneratorManager::ActionTick()
{
    if (!mSequenceRunning)
    {
        return;
    }
    if (mSequenceCount == kSignalChangeTick)
    {
        OnSignalChange();
    }
    if (mSequenceCount == kGainChangeTick)
    {
        // Cleared before the call, because OnGainChange returns without writing while the sequence
        // runs.
        mSequenceRunning = false;
        mSequenceCount = 0;
        OnGainChange();
        return;
    }
    ++mSequenceCount;
}

// Writes the words that shape the present signal and leaves the gains alone. An unknown type
// writes nothing.
void cSignalGeneratorManager::OnSignalChange()
{
    ULONG words[cSignalGeneratorDriver::kFilterWords];
    const ULONG type = GetSignalType();
    switch (type)
    {
    case SIGNAL_GENERATOR_SINE:
        // The sine doesn't use the filters, which stay at the zeros UpdateWhileMuted gave them.
        mDriver->NewOscCoeffs(OscCoef(), OscTapInit());
        return;
    case SIGNAL_GENERATOR_WHITE_NOISE:
        FillCoeffsWhiteNoise(words);
        break;
    case SIGNAL_GENERATOR_PINK_NOISE:
        FillCoeffsPinkNoise(words);
        break;
    case SIGNAL_GENERATOR_BAND_PASS_NOISE:
        FillCoeffsBandPassNoise(words);
        break;
    default:
        DEBUG_ERR_TRACE("Unknown SignalType = %d", int(type));
        return;
    }
    mDriver->NewFilterCoeffs(words);
}

void cSignalGeneratorManager::OnGainChange()
{
    // Keeps a level or mute message from opening the output before the new signal has been loaded.
    if (mSequenceRunning)
    {
        return;
    }
    // Looked up from the stored level, so the output lies kLevelOffset below the gain shown to
    // subscribers.
    const ULONG coefficient = ULONG(COEFF_LOOKUP.GetCoeffS1d23(GetStoredLevel(), 0, 0));
    const ULONG type = GetSignalType();
    // Mute comes before the type. Unmuted, one of the two gains carries the coefficient and the
    // other is zero, so sine and noise are not heard together.
    if (GetMute())
    {
        mDriver->NewGainCoeffs(0, 0);
    }
    else if (type == SIGNAL_GENERATOR_SINE)
    {
        mDriver->NewGainCoeffs(coefficient, 0);
    }
    else if (type < SIGNAL_GENERATOR_NUMBER_OF_TYPES)
    {
        mDriver->NewGainCoeffs(0, coefficient);
    }
}

// ---------------------------------------------------------------- coefficients

ULONG cSignalGeneratorManager::OscCoef() const
{
    // Twice the cosine of the angle per sample, the feedback factor of a two-tap recursive
    // oscillator. At 1000 Hz it is about 1.9957; at 0 Hz it would be 2.0, which FixedWord holds
    // just below.
    const double frequency = UWORDToFreq(GetFrequency());
    return FixedWord(2.0 * std::cos(kTwoPi * frequency / kSampleRate));
}

// The sine of the same angle, about 0.0654 at 1000 Hz. It starts the oscillator, so it has to be
// worked out from the same frequency as OscCoef.
ULONG cSignalGeneratorManager::OscTapInit() const
{
    const double frequency = UWORDToFreq(GetFrequency());
    return FixedWord(std::sin(kTwoPi * frequency / kSampleRate));
}

void cSignalGeneratorManager::FillCoeffsWhiteNoise(ULONG words[cSignalGeneratorDriver::kFilterWords]) const
{
    // A plain pass at 1.0, then at 1/16.
    const ULONG white[cSignalGeneratorDriver::kFilterWords] = {0, 0, 1u << 30, 0, 0, 0, 0, 1u << 26, 0, 0};
    // The size is taken from white, since words is only a pointer here and its sizeof would be
    // that of a pointer.
    memcpy(words, white, sizeof(white));
}

void cSignalGeneratorManager::FillCoeffsPinkNoise(ULONG words[cSignalGeneratorDriver::kFilterWords]) const
{
    for (int i = 0; i < cSignalGeneratorDriver::kFilterWords; ++i)
    {
        // The conversion keeps the bit pattern: -8411067 becomes 4286556229, the same 32-bit two's
        // complement word.
        words[i] = ULONG(kPinkNoiseWords[i]);
    }
}

void cSignalGeneratorManager::FillCoeffsBandPassNoise(ULONG words[cSignalGeneratorDriver::kFilterWords]) const
{
    // A band-pass of unity peak at f (bilinear, prewarped), then a gain that
    // falls 3 dB an octave, so that each band, wider as it is higher, carries
    // the same power.
    const double f = UWORDToFreq(GetFrequency());
    const double omega = kTwoPi * f;
    // The bilinear transform's factor, chosen so that the digital peak falls exactly on f in spite
    // of the warped frequency scale.
    const double k = omega / std::tan(kPi * f / kSampleRate);
    // The middle term of the analogue band-pass. Its width is 0.22936 times the centre, so about
    // 229 Hz at 1000 Hz, and it grows in step with f.
    const double d = 0.22936 * omega * k;
    // Divides all terms by the leading denominator coefficient, which the biquad takes as 1.
    const double n = 1.0 / (omega * omega + k * k + d);
    // At 1000 Hz this is 10^0.45, about 2.82; at 4000 Hz it is half that, 6 dB down over two
    // octaves.
    const double g = std::pow(10.0, 1.95 - 0.5 * std::log10(f));

    // Order b2, b1, b0, -a2, -a1. The numerator is d * n * (1 - z^-2), hence the opposite signs in
    // words 0 and 2 and no computed part in word 1. The feedback words are negated because the
    // processor adds them.
    words[0] = FixedWord(-d * n, kBandPassWordOffset);
    words[1] = ULONG(kBandPassWordOffset);
    words[2] = FixedWord(d * n, kBandPassWordOffset);
    words[3] = FixedWord(-(k * k - d + omega * omega) * n, kBandPassWordOffset);
    words[4] = FixedWord(-(2.0 * omega * omega - 2.0 * k * k) * n, kBandPassWordOffset);
    words[5] = 0;
    words[6] = 0;
    // The second biquad is a plain gain. The factor of 1/16 matches that of the white noise and
    // keeps the word in range: 2.82 becomes about 0.176 at 1000 Hz. Below roughly 8 Hz the product
    // passes 2.0 and FixedWord holds it at the top.
    words[7] = FixedWord(g * 0.0625, kBandPassWordOffset);
    words[8] = 0;
    words[9] = 0;
}
