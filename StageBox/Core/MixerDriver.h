#pragma once

// Base of the drivers that turn a channel mixer's gains into coefficients of
// the mixing matrix. The driver creates, owns and deletes its mixer (its
// audio object); it runs where the mixer runs (the syscall thread, or engine
// construction under the message-poll lock) and has no lock.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cMixerDriver : public cAudioDriver
{
public:
    cMixerDriver() = default;
    ~cMixerDriver() override;

    // One gain from a channel into a bus; invert negates the coefficient.
    virtual void SetMatrixGain(UBYTE channel, UBYTE bus, SWORD gain, UBYTE invert) = 0;
    // Several of one channel's gains, not inverted, written in the order given; by default
    // one SetMatrixGain each.
    struct sBusGain
    {
        UBYTE mBus;
        SWORD mGain;
    };
    virtual void SetMatrixGains(UBYTE channel, const sBusGain* gains, UBYTE count);
    // The gains of every bus of a channel whose changed entry is 1 (the others 0), as
    // SetMatrixGains gives them in bus order; count of them are marked.
    static constexpr UBYTE kNumberOfBuses = 56;
    virtual void SetChangedMatrixGains(UBYTE channel, const SWORD* gains, const UBYTE* changed, UBYTE count);

    // After the engine's mixer configuration has changed.
    void NewMixerConfiguration();
};
