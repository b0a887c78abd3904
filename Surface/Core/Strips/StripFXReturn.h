#pragma once

// The surface strip of one stereo FX return (of 16): the return's main-mix
// controls and its sends to groups, auxes, FX sends and matrices, mirrored
// from the engine's FX return mixer through links it queues once on the
// system builder. No preamp, processing or automatic mic mixer controls.
// Syscall thread only, no lock.
#include "Surface/Core/Strips/ChannelSendStrip.h"

class cStripFXReturnChannel : public cChannelSendStrip
{
public:
    static constexpr UWORD kNumberOfParameters = 545;
    static constexpr tSendMethods kSendMethods = {0x1029, 0x1061, 0x1099, 0x10D1, 0x1109,
                                                  0x1141, 0x1179, 0x11B1, 0x11E9};

    cStripFXReturnChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                          const sStripEngine& engine);
    ~cStripFXReturnChannel() override;

    const char* GetStripClassName() const override { return "cStripFXReturnChannel"; }
    bool HasPEQ(UBYTE) const override { return true; }
    // The return's left channel in the FX return mixer, which counts 32 mono channels.
    UBYTE GetChannel() const { return mChannel; }

    void CreateAssignments();
    void CreatePAFLAssignments(UBYTE remove, UBYTE pafl) override;

    void ChannelColoursChanged() override;
    void SurfaceMixAssign(cStripListenerSwitches*) override { ToggleSelectedOn(); }
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
    tRotaryState GetRotaryState(UBYTE row) const override;
    tFaderState GetFaderState(eFaderType type) const override { return SharedFaderState(type); }
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;

private:
    void CreateSendAssignments();

    const UBYTE mChannel;
};
