/*
 * Sets channel delay lengths with single-word commands to the delay unit. A channel is mapped to
 * its address, and that address selects the length limit; a request out of range is traced and
 * dropped, not clamped.
 */
#include "StageBox/Core/FPGADelayUnit.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/USBDriverFDSP.h"

namespace
{
// By address / 64: inputs hold 15-bit lengths, mixes 16-bit ones.
constexpr ULONG kDelayLimits[4] = {32767, 32767, 65535, 65535};
} // namespace

cFPGADelayUnit::cFPGADelayUnit(cUSBDriverFDSP* driver) : mDriver(driver)
{
}

cFPGADelayUnit::~cFPGADelayUnit() = default;

UWORD cFPGADelayUnit::GetChannelAddress(UWORD channel)
{
    if (channel < 96)
    {
        return channel;
    }
    // The address map has gaps, so channel 100 goes to 132 and channel 130, handled below, to 194.
    if (channel < 128)
    {
        return UWORD(channel + 32);
    }
    if (channel < kNumberOfChannels)
    {
        return UWORD(channel + 64);
    }
    return kNoAddress;
}

ULONG cFPGADelayUnit::GetMaximumDelay(UWORD channel)
{
    // An unknown channel gets 0 here, before its address could be used as a table index.
    if (channel >= kNumberOfChannels)
    {
        return 0;
    }
    // Channel 100 has address 132, and 132 / 64 = 2 selects 65535.
    return kDelayLimits[GetChannelAddress(channel) / 64];
}

void cFPGADelayUnit::WriteDelayAmount(UWORD channel, ULONG samples)
{
    if (channel >= mNumberOfChannels)
    {
        DEBUG_ERR_TRACE("ChannelNumber out of range");
        return;
    }
    if (samples > GetMaximumDelay(channel))
    {
        DEBUG_ERR_TRACE("Delay value too high");
        return;
    }
    mDriver->SetDSPCommand(FPGA_DELAY_UNIT, GetChannelAddress(channel), &samples, 1);
}

void cFPGADelayUnit::StartSDRAMInitSequence()
{
    const ULONG word = 0;
    mDriver->SetDSPCommand(FPGA_DELAY_UNIT, 0xE000, &word, 1);
}

void cFPGADelayUnit::USBStart()
{
    mDriver->USBStart();
}
