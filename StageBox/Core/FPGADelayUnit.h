#pragma once

// Handle of the delay unit (processor 4): one delay length per channel, for
// the 96 input channels (0-95) and the 56 mix channels (96 + mix). Not an
// audio processor handle: it has no coefficients, flags or start-up load.
// Created by the audio core, called on the message thread by the delay
// drivers, no lock. The FDSP driver is not owned.
#include "JVNet/Core/Types.h"

class cUSBDriverFDSP;

class cFPGADelayUnit
{
public:
    static constexpr UWORD kNumberOfChannels = 160;
    static constexpr UWORD kNoAddress = 256;

    explicit cFPGADelayUnit(cUSBDriverFDSP* driver);
    virtual ~cFPGADelayUnit();

    cFPGADelayUnit(const cFPGADelayUnit&) = delete;
    cFPGADelayUnit& operator=(const cFPGADelayUnit&) = delete;

    // The channel's delay address: 0-95 as they are, 96-127 + 32, 128-159 + 64; 256 beyond.
    static UWORD GetChannelAddress(UWORD channel);
    // The longest delay the channel's address block holds, in samples (0 beyond the channels).
    static ULONG GetMaximumDelay(UWORD channel);

    // samples, unchanged, at the channel's delay address. A channel at or above 160 traces
    // "ChannelNumber out of range", a length beyond the block's limit "Delay value too high";
    // either writes nothing, so the previous length stays.
    void WriteDelayAmount(UWORD channel, ULONG samples);
    // The word 0 at 0xE000.
    void StartSDRAMInitSequence();
    void USBStart();

private:
    cUSBDriverFDSP* mDriver;
    UWORD mNumberOfChannels = kNumberOfChannels;
};
