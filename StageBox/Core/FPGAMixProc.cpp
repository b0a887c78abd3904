/*
 * Brings the mix channel processor up with its program and constants, and works out where each mix
 * channel's words lie. Construction does the bulk of it: the address lists are filled, then the
 * program, the constants and the maths table are written. After that the setters change single
 * words, while the lists stay as the constructor made them. A channel's address is its number
 * times 256 plus a fixed offset; the constants are shared by all channels.
 */
#include "StageBox/Core/FPGAMixProc.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/USBDriverFDSP.h"

const ULONGLONG cFPGAMixProc::MIX_FDSP_CODE[cFPGAMixProc::kProgramWords] = {};

namespace
{
// The input channel's compressor layout moved up by 102 words; entry 20 is the flag bit.
constexpr UBYTE kCompressorEntry20Bit = 2;
constexpr UBYTE kCompressorOffsets[sCompressorParamAddressList::kEntries] = {
    175, 176, 178, 177, 186, 180, 181, 179, 182, 185, 189, 192,
    187, 191, 194, 195, 196, 197, 193, 183, kCompressorEntry20Bit, 184, 188, 190};
constexpr UWORD kMixFlagWords[sMixFlagAddressList::kEntries] = {0, 1};

// Sample addresses of the tap points, by eMixChannelSourcePoint.
constexpr ULONG kTapWords[6] = {64, 80, 368, 1888, 2256, 16};

constexpr sFPGAConstant kFirstConstants[] = {
    {0x00, 0x10000000}, {0x01, 0xf0000000}, {0x02, 0}, {0x0C, 0x10}, {0x05, 0x04000000}, {0x11, 0x40000000},
};
// Then the default send taps: sends 0-3 at points 0, 1, 4 and 5.
constexpr sFPGAConstant kTapConstants[] = {
    {0x16, 0x00100000}, {0x17, 0x100}, {0x12, 64}, {0x13, 80}, {0x14, 2256}, {0x15, 16},
};
constexpr sFPGAConstant kLastConstants[] = {
    {0x03, 0x08000000}, {0x06, 0x02000000}, {0x07, 0x84a},      {0x08, 0xffe4bda8},
    {0x09, 0x0439ab40}, {0x0A, 0xfd156540}, {0x0B, 0x00e0a540}, {0x0D, 0x0fffef40},
    {0x0E, 0x0ffbb960}, {0x0F, 0x07d3ed00}, {0x10, 0x02162860},
};
} // namespace

cFPGAMixProc::cFPGAMixProc(cUSBDriverFDSP* driver) : cFPGAAudioProc(driver, FPGA_MIX_PROCESSOR)
{
    for (UBYTE mix = 0; mix < kNumberOfChannels; ++mix)
    {
        const UWORD base = GetChannelBaseAddress(mix);
        for (size_t i = 0; i < sCompressorParamAddressList::kEntries; ++i)
        {
            // Entry 20 is the same for all channels, so it gets no base: mix 1 has 256 + 175 = 431
            // in entry 0 but 2 in entry 20, just as mix 0 does.
            mCompressorLists[mix].mAddress[i] = i == 20 ? UWORD(kCompressorEntry20Bit)
                                                        : UWORD(base + kCompressorOffsets[i]);
        }
    }
    for (size_t i = 0; i < sMixFlagAddressList::kEntries; ++i)
    {
        mMixFlagList.mAddress[i] = kMixFlagWords[i];
    }

    LoadProcessor(MIX_FDSP_CODE);
    WriteStartUpConstants(kFirstConstants, sizeof(kFirstConstants) / sizeof(kFirstConstants[0]));
    // The call is virtual, but inside the constructor it runs this class's version even for a
    // derived object.
    WriteMathsLookupTable();
    WriteStartUpConstants(kTapConstants, sizeof(kTapConstants) / sizeof(kTapConstants[0]));
    WriteStartUpConstants(kLastConstants, sizeof(kLastConstants) / sizeof(kLastConstants[0]));
}

cFPGAMixProc::~cFPGAMixProc() = default;

void cFPGAMixProc::SetFlagMemory(UBYTE flagWord, ULONG bit, bool set)
{
    // The shadow belongs to this class, so its length goes along with it; GetFlagShadow reads the
    // same array.
    SetShadowFlag(mFlagShadow, kNumberOfFlagWords, flagWord, bit, set);
}

void cFPGAMixProc::WriteMathsLookupTable()
{
    WriteMathsTable();
}

const sCompressorParamAddressList* cFPGAMixProc::GetCompParameterBase(UBYTE mix) const
{
    if (mix >= kNumberOfChannels)
    {
        DEBUG_ERR_TRACE("Mix channel %d has no compressor list", int(mix));
        return nullptr;
    }
    return &mCompressorLists[mix];
}

ULONG cFPGAMixProc::GetTapWord(eMixChannelSourcePoint p)
{
    return p < 6 ? kTapWords[p] : 0;
}

void cFPGAMixProc::SetMixSendSourcePoint(UBYTE send, eMixChannelSourcePoint p)
{
    if (send >= kNumberOfMixSends)
    {
        // Past the send taps lie other constants of the processor program.
        DEBUG_ERR_TRACE("Mix send %d out of range", int(send));
        return;
    }
    if (p > MIX_SOURCE_POINT_5)
    {
        DEBUG_ERR_TRACE("Unknown Mix Send Source - SendPoint %d", int(send));
    }
    // Send 2 at point 4 writes 2256 to 0x14, the value the start-up taps already put there.
    WriteConstantsMemoryAsULONG(UWORD(kMixSendSourceOffset + send), GetTapWord(p));
}

void cFPGAMixProc::SetMixDirectOutCoefficient(UBYTE mix, ULONG value)
{
    // Mix 2 gives 2 * 256 + 199 = 711. The mix number is not checked here, so the caller keeps it
    // below 56.
    WriteCoefficientMemory(UWORD(GetChannelBaseAddress(mix) + kDirectOutOffset), value);
}
