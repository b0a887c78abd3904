#pragma once

// A DCA master on the surface: its fader is the DCA level, its mute the DCA
// mute, and its mix key spills the DCA's members onto the banks instead of
// selecting a mix. While spilled, its mix LED flashes, counted in action
// ticks. Created and deleted by the channel list; messages, ticks and binding
// calls on the syscall thread; no lock of its own.
#include "Surface/Core/Strips/ChannelStripControl.h"

// The DCA and monitor strips show one value, their level: on the channel fader and on rotary rows
// in the channel-level function.
namespace nLevelOnlyStrip
{
constexpr UWORD kLevelMinimum = 0x5800;
constexpr UWORD kLevelMaximum = 0x8A00;
tRotaryState RotaryState(nRotaryMode::eRotaryMode mode, UWORD level);
tFaderState FaderState(eFaderType type, UWORD level);
} // namespace nLevelOnlyStrip

class cStripDCAChannel : public cChannelStripControl
{
public:
    static constexpr UWORD kNumberOfParameters = 41;
    static constexpr UBYTE kFlashStart = 50;
    static constexpr UBYTE kFlashOffAt = 25;
    static constexpr UBYTE kFlashWrapAt = 51;

    // Links itself to the engine's DCA at once.
    cStripDCAChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                     const sStripEngine& engine);
    ~cStripDCAChannel() override;

    const char* GetStripClassName() const override { return "cStripDCAChannel"; }
    void ActionTick() override;

    void CreatePAFLAssignments(UBYTE remove, UBYTE pafl) override;
    tRotaryState GetRotaryState(UBYTE row) const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    void SurfaceMix(bool pressed, cStripListenerSwitches* binding) override;
    bool GetMixLEDOn() const override { return mFlashing ? mFlashLit : cChannelStripControl::GetMixLEDOn(); }
    bool GetOnIcon() const override { return false; }
    bool GetPreIcon() const override { return false; }
    void ToggleOn() override {}

    // Starts (LEDs on) or stops (LEDs off) the flashing of the mix key.
    void SetMixFlashing(bool on);
    bool IsFlashing() const { return mFlashing; }
    UBYTE GetFlashCounter() const { return mFlashCounter; }

private:
    void CreateAssignments();
    void ShowMixLED(bool on);

    bool mFlashing = false;
    bool mFlashLit = false;
    UBYTE mFlashCounter = 0;
};
