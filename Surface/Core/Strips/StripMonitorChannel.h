#pragma once

// The monitor strips: the mono wedge (key 13, 0) and the stereo in-ear
// monitor (key 14, 0). Fader and mute only; they report the main mix as their
// selected mix and refuse PAFL. Created and deleted by the channel list;
// messages and binding calls on the syscall thread; no lock of its own.
#include "Surface/Core/Strips/ChannelStripControl.h"

class cChannelMapperBase;

class cStripMonitorChannel : public cChannelStripControl
{
public:
    static constexpr UWORD kNumberOfParameters = 41;

    // Links itself to the engine's monitor mixer at once; a key of another type is traced and
    // links nothing.
    cStripMonitorChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                         const sStripEngine& engine, const cChannelMapperBase* channelMapper);
    ~cStripMonitorChannel() override;

    const char* GetStripClassName() const override { return "cStripMonitorChannel"; }
    tRotaryState GetRotaryState(UBYTE row) const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    sChannelStripKey GetMixChannelStrip() const override { return sChannelStripKey{MAIN_CHANNEL, 0}; }
    void SurfacePAFL(bool on, cStripListenerSwitches* binding) override;
    bool GetOnIcon() const override { return false; }
    bool GetPreIcon() const override { return false; }
    void ToggleOn() override {}
    const cChannelMapperBase* GetChannelMapper() const { return mChannelMapper; }

private:
    void CreateAssignments();

    const cChannelMapperBase* mChannelMapper;
};
