#pragma once

// What the mix-output and FX strips of the overview share in linking: the metering repeater's and
// the engine's main mix mode, the PEQ curve's bands, a meter driver's remembered link to the
// repeater, and the pan and links that follow the current mix. Stateless; the strips call these on the GUI thread.
#include "JVNet/Core/Types.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLink.h"

#include <functional>
#include <string>

class cChannel;
class cPEQDriver;
class cQtSignalSlotMeterDriver;

namespace nMultiChannelStripLinking
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
constexpr UBYTE kRemove = 255;
constexpr UBYTE kSendValue = 1;
constexpr UWORD kPEQBypassParameter = 0x1000;
constexpr UWORD kBandPassFrequencyDefault = 26007;

// The engine's name prefix and "Metering Repeater".
std::string RepeaterName();
// The main mix mode the channel manager took with the configuration; 0 without one.
nMixerConfig::eMainMixMode MainMixMode();
// The bypass and the n bands of a channel's PEQ on one object: band i's bypassed, frequency
// range, frequency, width, gain and type at 0x1002 + 6n, 7n, 2n, 3n, n and 4n + i.
void LinkPEQ(cPEQDriver* driver, const char* object, UBYTE bands, bool remove);
// The mix-output, FX and DCA strip pages in the resources, once; each of those strips calls it.
void EnsureStripPages();
// The meter driver on the repeater's parameter, the old link taken away first; 0 links nothing.
void RelinkMeter(cQtSignalSlotMeterDriver* driver, sMultiChannelStripLink& link, bool remove, UWORD parameter);
// The pan a channel's strip shows on the mix: none unless the channel is valid and there is a mix.
nPanTypes::ePanType PanTypeOnMix(const cChannel* channel, bool valid, const cChannel* mix);
// A strip's change of mix, nothing when it is the same one: while linked, relink(true) takes the
// links off the old mix before set() and relink(false) makes them on the new one after it.
void ChangeMix(bool same, bool linked, const std::function<void(bool remove)>& relink,
               const std::function<void()>& set);
} // namespace nMultiChannelStripLinking
