#pragma once

// Stand-in for the FX return mixer's driver. The real driver creates and owns
// the FX return mixer (a cMixer over the 32 sides of the 16 FX returns) and
// writes its gains into the mixing matrix; until the FX engine brings it,
// this one is handed a mixer that someone else owns, or none, and records it
// with the DCA object while it lives. Created and deleted with the engine;
// syscall thread only; no lock.
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/Mixer.h"

class cFXMixerDriver
{
public:
    explicit cFXMixerDriver(cMixer* fxMixer = nullptr, cDCALevelsAndMutes* dca = nullptr)
        : mFXMixer(fxMixer), mDCA(dca)
    {
        if (mDCA != nullptr && mFXMixer != nullptr)
        {
            mDCA->mFXMixer = mFXMixer;
        }
    }
    virtual ~cFXMixerDriver()
    {
        if (mDCA != nullptr && mFXMixer != nullptr && mDCA->mFXMixer == mFXMixer)
        {
            mDCA->mFXMixer = nullptr;
        }
    }

    cFXMixerDriver(const cFXMixerDriver&) = delete;
    cFXMixerDriver& operator=(const cFXMixerDriver&) = delete;

    // The FX return mixer; null while there is none.
    cMixer* GetFXMixer() const { return mFXMixer; }

private:
    cMixer* mFXMixer;
    cDCALevelsAndMutes* mDCA;
};
