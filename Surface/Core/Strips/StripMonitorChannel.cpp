#include "Surface/Core/Strips/StripMonitorChannel.h"

#include "JVNet/Core/Trace.h"
#include "Surface/Core/Strips/StripDCAChannel.h"

namespace
{
// One engine link of a monitor strip.
struct sMonitorLink
{
    eChannelStripType mType;
    const char* mObject;
    UWORD mEngineParameter;
    UWORD mStripParameter;
    bool mBothWays;
    bool mCurrentValue;
};

constexpr const char* kMonitorMixer = "Monitor Mixer";
constexpr const char* kMonitorColours = "Monitor Channel Name Colour Manager";
constexpr const char* kMetering = "Metering Repeater";

constexpr sMonitorLink kLinks[] = {
    {MONO_WEDGE_CHANNEL, kMonitorMixer, 0x1000, cChannelStripControl::MAIN_GAIN, true, true},
    {MONO_WEDGE_CHANNEL, kMonitorMixer, 0x1001, cChannelStripControl::MAIN_MUTE, true, true},
    {MONO_WEDGE_CHANNEL, kMonitorColours, 0x1002, cChannelStripControl::COLOUR, false, true},
    {MONO_WEDGE_CHANNEL, kMetering, 0x19A1, cChannelStripControl::PEAK_LEFT, false, false},
    {STEREO_IEM_CHANNEL, kMonitorMixer, 0x1002, cChannelStripControl::MAIN_GAIN, true, true},
    {STEREO_IEM_CHANNEL, kMonitorMixer, 0x1003, cChannelStripControl::MAIN_MUTE, true, true},
    {STEREO_IEM_CHANNEL, kMonitorColours, 0x1003, cChannelStripControl::COLOUR, false, true},
    {STEREO_IEM_CHANNEL, kMetering, 0x199F, cChannelStripControl::PEAK_LEFT, false, false},
    {STEREO_IEM_CHANNEL, kMetering, 0x19A0, cChannelStripControl::PEAK_RIGHT, false, false},
};
} // namespace

cStripMonitorChannel::cStripMonitorChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                           const sStripEngine& engine, const cChannelMapperBase* channelMapper)
    : cChannelStripControl(name, kNumberOfParameters, false, key, manager, engine), mChannelMapper(channelMapper)
{
    mStereo = key.mChannelStripType == STEREO_IEM_CHANNEL;
    CreateAssignments();
}

cStripMonitorChannel::~cStripMonitorChannel()
{
    Unregister();
}

void cStripMonitorChannel::CreateAssignments()
{
    const eChannelStripType type = mKey.mChannelStripType;
    if (type != MONO_WEDGE_CHANNEL && type != STEREO_IEM_CHANNEL)
    {
        DEBUG_ERR_TRACE("Invalid mChannelStripType");
        return;
    }
    for (const sMonitorLink& link : kLinks)
    {
        if (link.mType == type)
        {
            LinkFromEngine(link.mObject, link.mEngineParameter, link.mStripParameter, link.mBothWays,
                           link.mCurrentValue);
        }
    }
}

tRotaryState cStripMonitorChannel::GetRotaryState(UBYTE row) const
{
    return nLevelOnlyStrip::RotaryState(RowMode(row), mMainGain);
}

tFaderState cStripMonitorChannel::GetFaderState(eFaderType type) const
{
    return nLevelOnlyStrip::FaderState(type, mMainGain);
}

void cStripMonitorChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary*)
{
    if (RowMode(row) == nRotaryMode::CHANNEL_LEVEL)
    {
        SetMainGain(value);
    }
}

void cStripMonitorChannel::SurfacePAFL(bool, cStripListenerSwitches*)
{
    // Monitors have no PAFL: the key's LED goes back off and the engine hears nothing.
    UpdatePAFLd(false);
}
