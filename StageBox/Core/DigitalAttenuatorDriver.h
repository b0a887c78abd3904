#pragma once

// Driver of a digital attenuator: the processor, the address of its one
// coefficient word and the word's format (S3.24, or S1.23 lowered by
// 24.08 dB); owns the attenuator. Besides the attenuator's own writes it
// offers writes that leave the stored settings alone: a temporary mute at a
// given gain, 0 dB, and a given gain and polarity. Without a processor
// nothing is written. Created and deleted by its channel or the audio core
// under the message-poll lock; its calls come on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cDigitalAttenuator;
class cFPGAAudioProc;
class cNonVolatileStorageManager;

class cDigitalAttenuatorDriver : public cAudioDriver
{
public:
    // Below this an S1.23 word is 0 (-103.9 dB).
    static constexpr SWORD kS1d23LowestGain = -26603;
    // What the S1.23 word is lowered by: 24.08 dB.
    static constexpr SWORD kS1d23Offset = 6164;

    // identifier is not used. s1d23Format: the word is S1.23 (else S3.24).
    cDigitalAttenuatorDriver(const char* name, unsigned identifier, cNonVolatileStorageManager& storage,
                             cFPGAAudioProc* processor, unsigned coefficientAddress, bool forceDefaults,
                             bool s1d23Format);
    ~cDigitalAttenuatorDriver() override;

    // Gain tracking off, then the defaults.
    void Reset();
    void SetRecallFilter(bool filtered);
    // The word of gain itself: no dead zone, polarity or lower limit; the settings stay.
    void Mute(SWORD gain);
    // Back to the stored settings.
    void UnMute();
    void TemporarilySetToZerodB();
    // The word of gain (dead zone and lower limit applied) and polarity; nothing is stored.
    void ChangeDatt(SWORD gain, bool invert);

    // The word for a gain as the stored settings are written: dead zone, lower limit, polarity,
    // low four bits clear.
    ULONG CoefficientOf(SWORD gain, bool inverted) const;
    // The word of gain in the driver's format, as it is (Mute's and 0 dB's form).
    ULONG PlainCoefficientOf(SWORD gain) const;
    // One word at the coefficient address.
    void WriteWord(ULONG word) const;

    cDigitalAttenuator* GetDigitalAttenuator() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    unsigned GetCoefficientAddress() const { return mCoefficientAddress; }
    bool IsS1d23Format() const { return mS1d23Format; }
    bool GetForceDefaults() const { return mForceDefaults; }

private:
    cFPGAAudioProc* mProcessor;
    unsigned mCoefficientAddress;
    bool mS1d23Format;
    bool mForceDefaults;
};
