#pragma once

// Driver of a digital attenuator: the processor, the address of its one
// coefficient word and the word's format; owns the attenuator. Created and
// deleted by its channel under the message-poll lock; its calls come on the
// syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cDigitalAttenuator;
class cFPGAAudioProc;
class cNonVolatileStorageManager;

class cDigitalAttenuatorDriver : public cAudioDriver
{
public:
    // identifier is not used. s1d23Format: the word is S1.23 (else S3.24).
    cDigitalAttenuatorDriver(const char* name, unsigned identifier, cNonVolatileStorageManager& storage,
                             cFPGAAudioProc* processor, unsigned coefficientAddress, bool forceDefaults,
                             bool s1d23Format);
    ~cDigitalAttenuatorDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);
    // Act on the trim: muted at gain, held at 0 dB, or back to its own setting.
    void Mute(SWORD gain);
    void TemporarilySetToZerodB();
    void UnMute();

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
