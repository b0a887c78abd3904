#include "StageBox/Core/FPGAFxChannelProc.h"

#include "StageBox/Core/USBDriverFDSP.h"

const ULONGLONG cFPGAFxChannelProc::FXCHANNEL_FDSP_CODE[cFPGAFxChannelProc::kProgramWords] = {};

namespace
{
constexpr sFPGAConstant kStartUpConstants[] = {
    {0x00, 0x10000000}, {0x03, 0x08000000}, {0x01, 0xf0000000}, {0x02, 0},
    {0x07, 0x04000000}, {0x06, 0x40000000}, {0x08, 0x20000000},
};

// One section of the fixed filters, in WriteOneBiquad order, and the four
// places in a channel's block that take it: two send and two return cascades.
struct sFilterSection
{
    UWORD mPlaces[4];
    ULONG mWords[5];
};

constexpr sFilterSection kFilterSections[] = {
    {{8, 23, 61, 76}, {0x03d93e78, 0x000aab5c, 0x03d93e78, 0xfe2093c6, 0x06eb3a68}},
    {{13, 28, 66, 81}, {0x0404de68, 0x06992a30, 0x0404de68, 0xf267b448, 0x06469b28}},
    {{18, 33, 71, 86}, {0x0b53bef8, 0x05533160, 0x0b53bef8, 0xf80ef208, 0x06656460}},
};
} // namespace

cFPGAFxChannelProc::cFPGAFxChannelProc(cUSBDriverFDSP* driver) : cFPGAAudioProc(driver, FPGA_FX_CHANNEL_PROCESSOR)
{
    LoadProcessor(FXCHANNEL_FDSP_CODE);
    WriteStartUpConstants(kStartUpConstants, sizeof(kStartUpConstants) / sizeof(kStartUpConstants[0]));
    WriteSendRtnFilterCoefs();
}

cFPGAFxChannelProc::~cFPGAFxChannelProc() = default;

void cFPGAFxChannelProc::SetFlagMemory(UBYTE, ULONG, bool)
{
}

void cFPGAFxChannelProc::WriteMathsLookupTable()
{
}

void cFPGAFxChannelProc::SetAttenuationCoefficient(UWORD, ULONG)
{
}

void cFPGAFxChannelProc::WriteSendRtnFilterCoefs()
{
    for (UBYTE channel = 0; channel < kNumberOfChannels; ++channel)
    {
        for (const sFilterSection& section : kFilterSections)
        {
            for (UWORD place : section.mPlaces)
            {
                WriteOneBiquad(Offset(channel, place), section.mWords[0], section.mWords[1], section.mWords[2],
                               section.mWords[3], section.mWords[4]);
            }
        }
    }
}
