/*
 * Ties one graphic-EQ band's gain to a surface fader in both directions. A gain arriving over the
 * link is stored and shown as a fader position; a fader move is turned into a gain, sent over the
 * link and shown on the faders. SetGEQChannel and StripGone decide which mix the band is linked
 * to, and LinkMix remembers that mix so that the same link can be removed later.
 */
#include "Surface/Core/Bands/GEQBandControl.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Strips/ChannelStripControl.h"

#include <cmath>
#include <cstdio>

namespace
{
// The gain range over the fader's 255 steps: 6144 / 255.
constexpr double kGainPerFaderStep = 24.094117647058823;
} // namespace

UWORD FaderValueToGEQValue(UWORD fader)
{
    const UWORD position = fader < nGEQBand::kMaximumFader ? fader : nGEQBand::kMaximumFader;
    // Position 128 gives 3084 above the minimum, 0x800C; position 255 gives the full 6144, 0x8C00.
    return UWORD(std::lround(position * kGainPerFaderStep) + nGEQBand::kMinimumGain);
}

UWORD GEQValueToFaderValue(UWORD gain)
{
    // The subtraction is signed, so a gain below the minimum comes out negative and ends at 0
    // instead of wrapping to a large position. One fader step spans about 24 gain units, so a
    // position turned into a gain and back is unchanged.
    const long position = std::lround((int(gain) - int(nGEQBand::kMinimumGain)) / kGainPerFaderStep);
    if (position < 0)
    {
        return 0;
    }
    return position > nGEQBand::kMaximumFader ? nGEQBand::kMaximumFader : UWORD(position);
}

cGEQBandControl::cGEQBandControl(const char* name, UBYTE band, std::string enginePrefix)
    : cNetObject(name, kNumberOfParameters), mBand(band), mEnginePrefix(std::move(enginePrefix))
{
}

cGEQBandControl::~cGEQBandControl()
{
    Unregister();
}

void cGEQBandControl::CreateGEQAssignments(const cChannelStripControl* strip, bool remove)
{
    if (strip != nullptr)
    {
        LinkMix(strip->GetMixNumber(), remove);
    }
}

void cGEQBandControl::LinkMix(UBYTE mix, bool remove)
{
    // Mix numbers count from 0 but the names from 1: mix 0 is "Mix Channel 01".
    char source[128];
    snprintf(source, sizeof(source), "%sGraphic EQ, Mix Channel %02d - Intermediate", mEnginePrefix.c_str(),
             int(mix) + 1);
    cAudioDriver::QueueLinkCommand(source, UWORD(nGEQBand::kFirstIntermediateBand + mBand), GetName(),
                                   GAIN_PARAMETER, remove, true, true);
    mLinked = !remove;
    mLinkedMix = mix;
}

void cGEQBandControl::SetGEQChannel(cChannelStripControl* strip)
{
    // The old link goes first, by the remembered mix number, because LinkMix overwrites mLinkedMix
    // for the new one.
    if (mLinked)
    {
        LinkMix(mLinkedMix, true);
    }
    // The gain stays as it was until the new link's current value arrives.
    mGEQChannel = strip;
    if (mGEQChannel != nullptr && mGEQChannel->HasGEQ())
    {
        CreateGEQAssignments(mGEQChannel, false);
    }
}

void cGEQBandControl::StripGone(const cChannelStripControl* strip)
{
    // Only the pointer is compared; the strip itself is not called, as it may already be in
    // destruction.
    if (strip == nullptr || strip != mGEQChannel)
    {
        return;
    }
    if (mLinked)
    {
        LinkMix(mLinkedMix, true);
    }
    mGEQChannel = nullptr;
}

void cGEQBandControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == GAIN_PARAMETER)
    {
        StageBoxGEQFader(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cGEQBandControl::StageBoxGEQFader(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    // Stored as received, even outside the band's range; only the fader position made from it is
    // limited.
    mGEQValue = message.GetDataBufferUWORD(0);
    UpdateFaderValue(nullptr, CHANNEL_FADER, GEQValueToFaderValue(mGEQValue), false);
}

tFaderState cGEQBandControl::GetFaderState(eFaderType type) const
{
    // Sends on faders never take a band fader.
    if (type != CHANNEL_FADER)
    {
        return std::nullopt;
    }
    return sFaderState{0, nGEQBand::kMaximumFader, GEQValueToFaderValue(mGEQValue), false, false};
}

void cGEQBandControl::SurfaceFader(eFaderType, UWORD, UWORD raw, cStripListenerFader* origin)
{
    // Works from the raw position and ignores the other value. The position shown is computed back
    // from the gain, so a raw value of 300 is shown as 255.
    mGEQValue = FaderValueToGEQValue(raw);
    // Through the two-way link the intermediate takes it as the band's gain.
    InformParameterUWORD(GAIN_PARAMETER, mGEQValue);
    UpdateFaderValue(origin, CHANNEL_FADER, GEQValueToFaderValue(mGEQValue), false);
}
