#include "Surface/Core/Strips/StripUnusedChannel.h"

cStripUnusedChannel::cStripUnusedChannel(const char* name, UWORD parameters, sChannelStripKey key,
                                         cBankSwitcherManager* manager, const sStripEngine& engine)
    : cChannelStripControl(name, parameters, false, key, manager, engine)
{
}

void cStripUnusedChannel::SurfaceMute(bool, cStripListenerSwitches*)
{
    UpdateMuted(false);
}

void cStripUnusedChannel::SurfacePAFL(bool, cStripListenerSwitches*)
{
    UpdatePAFLd(false);
}

void cStripUnusedChannel::SurfaceMix(bool, cStripListenerSwitches*)
{
    UpdateMixLEDOn(false);
}

void cStripUnusedChannel::SurfaceFader(eFaderType, UWORD, UWORD, cStripListenerFader*)
{
    // Back to the bottom, without the fader law: there is no level behind it.
    UpdateFaderValue(nullptr, CHANNEL_FADER, 0, false);
}
