/*
 * Turns gains in 1/256 dB into coefficient words and sends them to one address of the processor.
 * Two conversions feed the same write: CoefficientOf shapes a gain the way the stored settings
 * need it, while PlainCoefficientOf serves the temporary mute and 0 dB. Those temporary words
 * change only what the processor holds, so UnMute restores the former state by having the
 * attenuator write its stored settings again.
 */
#include "StageBox/Core/DigitalAttenuatorDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

#include <algorithm>

namespace
{
constexpr ULONG kLowBits = 0xF;
constexpr int kOffGain = -32767;
} // namespace

cDigitalAttenuatorDriver::cDigitalAttenuatorDriver(const char* name, unsigned /*identifier*/,
                                                   cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                                                   unsigned coefficientAddress, bool forceDefaults, bool s1d23Format)
    : mProcessor(processor)
    , mCoefficientAddress(coefficientAddress)
    , mS1d23Format(s1d23Format)
    , mForceDefaults(forceDefaults)
{
    // The members above are already set here, so the attenuator receives a driver that can write.
    mAudioObject = new cDigitalAttenuator(name, this, storage, forceDefaults);
}

cDigitalAttenuatorDriver::~cDigitalAttenuatorDriver()
{
    DestroyAudioObject();
}

ULONG cDigitalAttenuatorDriver::PlainCoefficientOf(SWORD gain) const
{
    if (!mS1d23Format)
    {
        // The S3.24 word is the table's S3.28 value shifted down by two bits.
        return ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0) >> 2) & ~kLowBits;
    }
    // Lowered in int so that an off gain stays off instead of wrapping round to a loud one.
    const SWORD lowered = SWORD(std::max(kOffGain, int(gain) - kS1d23Offset));
    return ULONG(COEFF_LOOKUP.GetCoeffS1d23(lowered, 0, 0)) & ~kLowBits;
}

ULONG cDigitalAttenuatorDriver::CoefficientOf(SWORD gain, bool inverted) const
{
    if (gain >= -cDigitalAttenuator::kDeadZone && gain <= cDigitalAttenuator::kDeadZone)
    {
        gain = 0;
    }
    SLONG word = 0;
    if (!mS1d23Format)
    {
        word = COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0) >> 2;
    }
    else if (gain >= kS1d23LowestGain)
    {
        // The lowest gain let through, -26603, gives exactly -32767 after the offset, so the cast
        // cannot wrap; anything lower keeps the word 0.
        word = COEFF_LOOKUP.GetCoeffS1d23(SWORD(gain - kS1d23Offset), 0, 0);
    }
    if (inverted)
    {
        // Negated before the low bits are cleared, so clearing rounds both polarities downwards:
        // 0x1237 becomes 0x1230, but inverted it becomes -0x1240.
        word = -word;
    }
    return ULONG(word) & ~kLowBits;
}

void cDigitalAttenuatorDriver::WriteWord(ULONG word) const
{
    if (mProcessor != nullptr)
    {
        mProcessor->WriteCoefficientMemory(UWORD(mCoefficientAddress), word);
    }
}

void cDigitalAttenuatorDriver::Reset()
{
    cProcessingCallRecorder::Record(GetDigitalAttenuator()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetDigitalAttenuator()->Reset();
}

void cDigitalAttenuatorDriver::SetRecallFilter(bool filtered)
{
    GetDigitalAttenuator()->mRecallFilter = filtered;
}

void cDigitalAttenuatorDriver::Mute(SWORD gain)
{
    cProcessingCallRecorder::Record(GetDigitalAttenuator()->GetName(), PROCESSING_CALL_MUTE);
    // The gain is only noted on the attenuator; its stored gain stays, which is what UnMute relies
    // on.
    GetDigitalAttenuator()->NoteMuteGain(gain);
    WriteWord(PlainCoefficientOf(gain));
}

void cDigitalAttenuatorDriver::TemporarilySetToZerodB()
{
    cProcessingCallRecorder::Record(GetDigitalAttenuator()->GetName(), PROCESSING_CALL_TEMPORARILY_SET_TO_ZERO_DB);
    WriteWord(PlainCoefficientOf(0));
}

void cDigitalAttenuatorDriver::UnMute()
{
    cProcessingCallRecorder::Record(GetDigitalAttenuator()->GetName(), PROCESSING_CALL_UNMUTE);
    GetDigitalAttenuator()->Refresh();
}

void cDigitalAttenuatorDriver::ChangeDatt(SWORD gain, bool invert)
{
    WriteWord(CoefficientOf(gain, invert));
}

cDigitalAttenuator* cDigitalAttenuatorDriver::GetDigitalAttenuator() const
{
    // The constructor creates the object as a cDigitalAttenuator, which makes this downcast valid.
    return static_cast<cDigitalAttenuator*>(mAudioObject);
}
