#pragma once

// A strip that rests: it shows nothing on its controls, sends nothing, and
// puts every control that is touched back to rest. It is the placeholder
// behind empty bank positions and the "no mix selected" strip. Syscall thread
// only, no lock.
#include "Surface/Core/Strips/ChannelStripControl.h"

class cStripUnusedChannel : public cChannelStripControl
{
public:
    static constexpr UWORD kNumberOfParameters = 41;

    cStripUnusedChannel(const char* name, UWORD parameters, sChannelStripKey key, cBankSwitcherManager* manager,
                        const sStripEngine& engine);

    const char* GetStripClassName() const override { return "cStripUnusedChannel"; }
    tRotaryState GetRotaryState(UBYTE) const override { return std::nullopt; }
    void SurfaceRotaryValue(UBYTE, UWORD, cStripListenerRotary*) override {}
    // Never lit, though "no mix selected" has the unused strip's own key.
    bool GetMixLEDOn() const override { return false; }
    bool GetOnIcon() const override { return false; }
    bool GetPreIcon() const override { return false; }
    tFaderState GetFaderState(eFaderType) const override { return std::nullopt; }
    void SurfaceMute(bool on, cStripListenerSwitches* origin) override;
    void SurfacePAFL(bool on, cStripListenerSwitches* origin) override;
    void SurfaceMix(bool on, cStripListenerSwitches* origin) override;
    void SurfaceMixAssign(cStripListenerSwitches*) override {}
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
};
