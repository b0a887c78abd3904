#pragma once

// Stand-in for the FX return mixer's driver. The real driver creates and owns
// the FX return mixer (a cMixer over the 32 sides of the 16 FX returns) and
// writes its gains into the mixing matrix; until the FX engine brings it,
// this one is handed a mixer that someone else owns, or none. Created and
// deleted with the engine; syscall thread only; no lock.
#include "StageBox/Core/Mixer.h"

class cFXMixerDriver
{
public:
    explicit cFXMixerDriver(cMixer* fxMixer = nullptr) : mFXMixer(fxMixer) {}
    virtual ~cFXMixerDriver() = default;

    cFXMixerDriver(const cFXMixerDriver&) = delete;
    cFXMixerDriver& operator=(const cFXMixerDriver&) = delete;

    // The FX return mixer; null while there is none.
    cMixer* GetFXMixer() const { return mFXMixer; }

private:
    cMixer* mFXMixer;
};
