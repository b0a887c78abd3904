#pragma once

// Stand-in for the FX send mixer's driver, which creates, owns and deletes
// the FX send mixer; the coefficient writes into the FX channel processor
// come with the FX engine. Created and deleted with the engine; syscall
// thread only; no lock.
#include "StageBox/Core/FXSendMixer.h"

#include <memory>

class cFXSendMixerDriver
{
public:
    // The mixer records itself with the DCA object, when there is one.
    explicit cFXSendMixerDriver(cDCALevelsAndMutes* dca = nullptr) : mFXSendMixer(new cFXSendMixer(dca)) {}
    virtual ~cFXSendMixerDriver() = default;

    cFXSendMixerDriver(const cFXSendMixerDriver&) = delete;
    cFXSendMixerDriver& operator=(const cFXSendMixerDriver&) = delete;

    cFXSendMixer* GetFXSendMixer() const { return mFXSendMixer.get(); }

private:
    std::unique_ptr<cFXSendMixer> mFXSendMixer;
};
