/*
 * Runs a high-pass filter made of two biquads, whose frequency, type, bypass and ten coefficient
 * words live in stored memory. A new frequency or type is stored, the words are recalculated from
 * it, and then the driver and the subscribers get the result. A full-data message or a status
 * brings its words ready-made, and they are taken as they come. EntrypointMessage offers each
 * message to the store tracking first and looks at the filter's own parameters after that.
 * Calculation, driver updates and replies all read the stored values, so these must be written
 * first.
 */
#include "StageBox/Core/HighPassFilter.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/CoefficientWord.h"
#include "StageBox/Core/HighPassFilterDriver.h"

namespace
{
// The filter runs at the input processor's 96 kHz, its words in S3.28.
constexpr double kDivisor = 1.0;
constexpr double kSamplePeriod = 1.0 / 96000.0;
constexpr double kSampleRate = 96000.0;
// This is 2^28, so a coefficient of 1.0 corresponds to the word 0x10000000; S3.28 reaches from -8
// to just under 8.
constexpr ULONG kScale = 0x10000000;

constexpr double kButterworth12Q = 0.707106781187;
constexpr double kButterworth18Q = 1.0;
// The Q pair of a fourth-order Butterworth, 1 / (2 cos 22.5°) and 1 / (2 cos 67.5°). The response
// comes from both sections together, so the values cannot be changed singly.
constexpr double kButterworth24Q0 = 0.541196100146;
constexpr double kButterworth24Q1 = 1.306562964876;
constexpr double kBessel18Q = 0.691046625825;
// The Bessel sections are not designed at the set frequency but at that frequency divided by these
// factors: for 100 Hz, about 75.6 Hz for the first-order section and 69.1 Hz for the second-order
// one.
constexpr double kBessel18FirstOrderShift = 1.32267579991;
constexpr double kBessel18SecondOrderShift = 1.44761713315;

// Where word k of a biquad lies in a version-1 status: b2, b1, b0, -a2, -a1.
constexpr UBYTE kVersion1Order[5] = {2, 1, 0, 4, 3};
} // namespace

cHighPassFilter::cHighPassFilter(const char* name, cHighPassFilterDriver* driver,
                                 cNonVolatileStorageManager& storage)
    : cAudioObject(name, kNumberOfParameters, false), mDriver(driver)
{
    // Stored state that is accepted is used as it stands, its words going to the driver without a
    // new calculation. Otherwise the defaults are loaded and the guards written after them, so the
    // memory is marked only once its contents are complete.
    if (mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        WriteBypassFlag();
        SendAllCoeffsToDriver();
    }
    else
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
    // Until the first tracking request every store update answers with the full status.
    mStoreTracking = cCurrentStoreTracking(true);
}

cHighPassFilter::~cHighPassFilter()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- coefficients

bool cHighPassFilter::CalculateCoeffs(UBYTE biquad, double (&c)[5]) const
{
    const double f = UWORDToFreq(GetFrequency());
    const ULONG type = GetType();
    if (biquad > 1)
    {
        DEBUG_ERR_TRACE("Unhandled HPF Biquad: %d,  Type: %d", int(biquad), int(type));
        return false;
    }
    switch (type)
    {
    case nPEQ::HPF_BUTTERWORTH_12_DB:
        if (biquad == 0)
        {
            cBiquadFunctions::HPF(kButterworth12Q, f, kDivisor, kSamplePeriod, kSampleRate, c[0], c[1], c[2], c[3],
                                  c[4]);
        }
        else
        {
            // A flat section.
            cBiquadFunctions::Bell(0.0, f, kButterworth12Q, kDivisor, kSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
        }
        return true;
    case nPEQ::HPF_BUTTERWORTH_18_DB:
        // The 18 dB types put a first-order section in biquad 0 and a second-order one in biquad
        // 1: 6 + 12 = 18 dB per octave.
        if (biquad == 0)
        {
            cBiquadFunctions::HPRC(f, kDivisor, kSamplePeriod, kSampleRate, c[0], c[1], c[2], c[3], c[4]);
        }
        else
        {
            cBiquadFunctions::HPF(kButterworth18Q, f, kDivisor, kSamplePeriod, kSampleRate, c[0], c[1], c[2], c[3],
                                  c[4]);
        }
        return true;
    case nPEQ::HPF_BUTTERWORTH_24_DB:
        cBiquadFunctions::HPF(biquad == 0 ? kButterworth24Q0 : kButterworth24Q1, f, kDivisor, kSamplePeriod,
                              kSampleRate, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case nPEQ::HPF_BESSEL_18_DB:
        if (biquad == 0)
        {
            cBiquadFunctions::HPRC(f / kBessel18FirstOrderShift, kDivisor, kSamplePeriod, kSampleRate, c[0], c[1],
                                   c[2], c[3], c[4]);
        }
        else
        {
            cBiquadFunctions::HPF(kBessel18Q, f / kBessel18SecondOrderShift, kDivisor, kSamplePeriod, kSampleRate,
                                  c[0], c[1], c[2], c[3], c[4]);
        }
        return true;
    default:
        DEBUG_ERR_TRACE("Unknown filter type! %d", int(type));
        return false;
    }
}

void cHighPassFilter::RefreshBiquad(UBYTE biquad)
{
    double c[5] = {};
    // A type with no design keeps the words it had.
    if (!CalculateCoeffs(biquad, c))
    {
        return;
    }
    for (UBYTE word = 0; word < 5; ++word)
    {
        // Words 0 to 4 belong to biquad 0 and words 5 to 9 to biquad 1.
        SetCoefficient(UBYTE(biquad * 5 + word), CoefficientToWord(c[word], kScale));
    }
}

// Changes the stored words only; the caller has to follow with SendAllCoeffsToDriver before the
// driver has them.
void cHighPassFilter::RefreshHPF()
{
    RefreshBiquad(0);
    RefreshBiquad(1);
}

void cHighPassFilter::SendAllCoeffsToDriver()
{
    // The filter can exist without a driver: settings and replies work the same, and only this
    // hand-over is left out.
    if (mDriver == nullptr)
    {
        return;
    }
    for (UBYTE biquad = 0; biquad < 2; ++biquad)
    {
        SLONG words[5];
        for (UBYTE word = 0; word < 5; ++word)
        {
            words[word] = GetCoefficient(UBYTE(biquad * 5 + word));
        }
        mDriver->UpdateCoefficients(biquad, words);
    }
}

void cHighPassFilter::WriteBypassFlag()
{
    if (mDriver != nullptr)
    {
        mDriver->SetBypassState(IsBypassed());
    }
}

// Frequency and type are written before RefreshHPF, which reads them back to calculate the words.
// The filter comes up bypassed, and subscribers are told last, when the state is complete.
void cHighPassFilter::LoadDefaults()
{
    mStoreTracking.MarkChanged();
    mStored.Get<STORED_FREQUENCY>().Write(kDefaultFrequency);
    mStored.Get<STORED_TYPE>().Write(nPEQ::HPF_BUTTERWORTH_12_DB);
    mStored.Get<STORED_BYPASS>() = BoolToUBYTE(true);
    RefreshHPF();
    WriteBypassFlag();
    SendAllCoeffsToDriver();
    InformObjectsOfNewSettings();
}

// ---------------------------------------------------------------- messages

void cHighPassFilter::EntrypointMessage(cJVNetMessage& message)
{
    // A true result means the message has been dealt with. The callbacks supply this filter's way
    // of taking a status, writing one and returning to the defaults.
    if (mStoreTracking.AnswerSceneMethod(message, GetHandle(), GetName(),
                                  cCurrentStoreTracking::SceneCalls([this](const cJVNetMessage& m) { SetStatus(m); },
                                                                    [this](cJVNetMessage& r) { AppendStatus(r); },
                                                                    [this] { LoadDefaults(); }, mRecallFilter)))
    {
        return;
    }
    switch (message.mMethod)
    {
    case kBypassParameter:
        SetBypassed(message);
        break;
    case kFrequencyParameter:
    case kTypeParameter:
        SetFrequencyOrType(message);
        break;
    case kFullDataParameter:
        SetFullData(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cHighPassFilter::SetBypassed(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (bypassed == IsBypassed())
    {
        return;
    }
    mStoreTracking.MarkChanged();
    mStored.Get<STORED_BYPASS>() = BoolToUBYTE(bypassed);
    WriteBypassFlag();
    InformOtherObjects(message);
    // The full data too, to every subscriber and the sender: an intermediate that passed the change
    // on may still have this filter's full data of an earlier change on its way, which holds the old
    // bypass; this one, after it, leaves the intermediate with the filter's own state.
    InformObjectsOfNewSettings();
}

void cHighPassFilter::SetFrequencyOrType(const cJVNetMessage& message)
{
    const bool frequency = message.mMethod == kFrequencyParameter;
    if (!cAudioDriver::HasPayload(message, frequency ? 2 : 1, GetName()))
    {
        return;
    }
    if (frequency)
    {
        const UWORD value = message.GetDataBufferUWORD(0);
        // A repeated value returns before anything is written, so it neither marks a change nor
        // causes a recalculation.
        if (value == GetFrequency())
        {
            return;
        }
        mStored.Get<STORED_FREQUENCY>().Write(value);
    }
    else
    {
        const ULONG value = message.GetDataBufferUBYTE(0);
        if (value == GetType())
        {
            return;
        }
        mStored.Get<STORED_TYPE>().Write(value);
    }
    // Both sections depend on frequency and type, so all the words are refreshed. Subscribers get
    // the full data instead of the message that came, because the words have changed along with
    // the one value.
    mStoreTracking.MarkChanged();
    RefreshHPF();
    SendAllCoeffsToDriver();
    InformObjectsOfNewSettings();
}

void cHighPassFilter::SetFullData(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kFullDataLength, GetName()))
    {
        return;
    }
    // Nothing is recalculated here, so the sender has to supply words that belong to the frequency
    // and type beside them. The change is marked even when all values are the same.
    mStoreTracking.MarkChanged();
    for (UBYTE word = 0; word < kNumberOfWords; ++word)
    {
        SetCoefficient(word, message.GetDataBufferSLONG(4 * word));
    }
    // Ten words of four bytes fill 0 to 39, which puts the frequency at 40, the type at 42 and the
    // bypass at 43, in the order PackageSettings writes them.
    mStored.Get<STORED_FREQUENCY>().Write(message.GetDataBufferUWORD(40));
    mStored.Get<STORED_TYPE>().Write(message.GetDataBufferUBYTE(42));
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(43));
    if (bypassed != IsBypassed())
    {
        mStored.Get<STORED_BYPASS>() = BoolToUBYTE(bypassed);
        WriteBypassFlag();
    }
    SendAllCoeffsToDriver();
    InformOtherObjects(message);
}

void cHighPassFilter::PackageSettings(cJVNetMessage& message) const
{
    // Emptied first because this makes up the whole payload; AppendStatus, in contrast, adds to
    // what the reply already holds.
    message.SetLength(0);
    for (UBYTE word = 0; word < kNumberOfWords; ++word)
    {
        message.AppendDataBufferSLONG(GetCoefficient(word));
    }
    message.AppendDataBufferUWORD(GetFrequency());
    message.AppendDataBufferUBYTE(UBYTE(GetType()));
    message.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
}

void cHighPassFilter::InformObjectsOfNewSettings()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kFullDataParameter);
    PackageSettings(inform);
    InformOtherObjects(inform);
}

void cHighPassFilter::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Only the full data is answered from here; a link to another parameter is left to the base
    // class.
    if (sourceMethod != kFullDataParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    PackageSettings(answer);
    SyscallSendMessage(answer);
}

// ---------------------------------------------------------------- status

void cHighPassFilter::AppendStatus(cJVNetMessage& reply) const
{
    // The same fields as the full data with the version in front, which moves each up by one byte:
    // frequency at 41, type at 43, bypass at 44. SetStatus reads by these offsets, so the two must
    // change together.
    reply.AppendDataBufferUBYTE(HPF_VERSION_2);
    for (UBYTE word = 0; word < kNumberOfWords; ++word)
    {
        reply.AppendDataBufferSLONG(GetCoefficient(word));
    }
    reply.AppendDataBufferUWORD(GetFrequency());
    reply.AppendDataBufferUBYTE(UBYTE(GetType()));
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
}

void cHighPassFilter::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != HPF_VERSION_1 && version != HPF_VERSION_2)
    {
        DEBUG_ERR_TRACE("HPF - Mismatch version numbers: %d", int(version));
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    bool differs = false;
    for (UBYTE biquad = 0; biquad < 2; ++biquad)
    {
        for (UBYTE word = 0; word < 5; ++word)
        {
            // Both versions are read with the same offsets and differ only in the word order
            // within a biquad. For word 0 of biquad 1, version 1 reads at 1 + 4 * (5 + 2) = 29 and
            // version 2 at 1 + 4 * 5 = 21.
            const UBYTE at = version == HPF_VERSION_1 ? kVersion1Order[word] : word;
            const SLONG value = message.GetDataBufferSLONG(1 + 4 * (biquad * 5 + at));
            const UBYTE index = UBYTE(biquad * 5 + word);
            differs = differs || value != GetCoefficient(index);
            SetCoefficient(index, value);
        }
    }
    const UWORD frequency = message.GetDataBufferUWORD(41);
    const ULONG type = message.GetDataBufferUBYTE(43);
    differs = differs || frequency != GetFrequency() || type != GetType();
    mStored.Get<STORED_FREQUENCY>().Write(frequency);
    mStored.Get<STORED_TYPE>().Write(type);
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(44));
    if (bypassed != IsBypassed())
    {
        differs = true;
        mStored.Get<STORED_BYPASS>() = BoolToUBYTE(bypassed);
        WriteBypassFlag();
    }
    // A status equal to the current state sends nothing to the driver or the subscribers.
    if (differs)
    {
        SendAllCoeffsToDriver();
        InformObjectsOfNewSettings();
    }
    // Marked even when nothing differed, so taking in a status counts as a change in itself.
    mStoreTracking.MarkChanged();
}
