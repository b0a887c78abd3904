#include "StageBox/Core/FPGAInputProc.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <cmath>
#include <cstdint>

const ULONGLONG cFPGAInputProc::INPUT_FDSP_CODE[cFPGAInputProc::kProgramWords] = {};

namespace
{
// Word offsets inside a channel's block, in each list's order.
constexpr UBYTE kPreAmpOffsets[sPreAmpModelAddressList::kEntries] = {4, 8, 5, 6, 7, 9, 10, 11,
                                                                      17, 12, 13, 14, 16, 15, 18, 19};
constexpr UBYTE kGateOffsets[sGateParamAddressList::kEntries] = {48, 47, 45, 49, 50, 51, 52, 53,
                                                                  58, 56, 59, 57, 55, 54, 60};
// Entry 20 is the compressor's flag bit, not an offset.
constexpr UBYTE kCompressorEntry20Bit = 7;
constexpr UBYTE kCompressorOffsets[sCompressorParamAddressList::kEntries] = {
    73, 74, 76, 75, 84, 78, 79, 77, 80, 83, 87, 90, 85, 89, 92, 93, 94, 95, 91, 81, kCompressorEntry20Bit, 82, 86, 88};
constexpr UWORD kInputFlagWords[sInputFlagAddressList::kEntries] = {0, 1, 5, 4, 6, 2, 3};

// Sample addresses of the tap points, by eInputChannelSourcePoint.
constexpr ULONG kTapWords[8] = {96, 528, 992, 1008, 1040, 1712, 1760, 16};

constexpr sFPGAConstant kFirstConstants[] = {
    {0x00, 0x10000000}, {0x01, 0xf0000000}, {0x02, 0},          {0x31, 0x10},       {0x09, 0x04000000},
    {0x27, 0x40000000}, {0x2F, 0x002a71f9}, {0x30, 0x000049cc}, {0x33, 0x00011107}, {0x34, 0x00006d38},
    {0x35, 0x000443b2}, {0x36, 0x00006d38}, {0x37, 0x00b17217},
};
// The default send taps: sends 0-3 at Post Preamp, Post Ins A Ret, Post PEQ and Post Delay.
constexpr sFPGAConstant kDefaultSendTaps[] = {{0x3B, 96}, {0x3C, 1008}, {0x3D, 1040}, {0x3E, 16}};
constexpr sFPGAConstant kLastConstants[] = {
    {0x03, 0x08000000}, {0x15, 0x02000000}, {0x29, 0x30},       {0x16, 0x84a},      {0x23, 0xffe4bda8},
    {0x24, 0x0439ab40}, {0x25, 0xfd156540}, {0x26, 0x00e0a540}, {0x2B, 0x0fffef40}, {0x2C, 0x0ffbb960},
    {0x2D, 0x07d3ed00}, {0x2E, 0x02162860}, {0x10, 0x03d2f1a9}, {0x11, 0xfc2d0e57}, {0x32, 0x08802392},
    {0x0A, 0x02a791f5}, {0x0B, 0x02a791f5}, {0x0C, 0x0ab0dc15}, {0x0D, 0xf2a791f5}, {0x0E, 0x0d586e0b},
    {0x0F, 0x0ab0dc15}, {0x12, 0xf0020277}, {0x13, 0x0ffdfd89}, {0x14, 0x0ffbfb11}, {0x17, 0x0ff779bd},
    {0x18, 0x08802392},
};

constexpr UWORD kStartUpHPFCode = 0x5e23; // about 150.1 Hz
constexpr UWORD kStartUpLPFCode = 0xdd2e; // about 20000.7 Hz
constexpr double kStartUpQ = 0.707106781187;
constexpr double kSampleRate = 96000.0;

// trunc(x * 2^28) + 8: S3.28, rounded into the bits the processor keeps.
ULONG StartUpFilterWord(double x)
{
    return ULONG(static_cast<int64_t>(x * 268435456.0) + 8);
}
} // namespace

cFPGAInputProc::cFPGAInputProc(cUSBDriverFDSP* driver) : cFPGAAudioProc(driver, FPGA_INPUT_PROCESSOR)
{
    for (UBYTE channel = 0; channel < kNumberOfChannels; ++channel)
    {
        const UWORD base = GetChannelBaseAddress(channel);
        for (size_t i = 0; i < sPreAmpModelAddressList::kEntries; ++i)
        {
            mPreAmpLists[channel].mAddress[i] = UWORD(base + kPreAmpOffsets[i]);
        }
        for (size_t i = 0; i < sGateParamAddressList::kEntries; ++i)
        {
            mGateLists[channel].mAddress[i] = UWORD(base + kGateOffsets[i]);
        }
        for (size_t i = 0; i < sCompressorParamAddressList::kEntries; ++i)
        {
            mCompressorLists[channel].mAddress[i] =
                i == 20 ? UWORD(kCompressorEntry20Bit) : UWORD(base + kCompressorOffsets[i]);
        }
    }
    for (size_t i = 0; i < sInputFlagAddressList::kEntries; ++i)
    {
        mInputFlagList.mAddress[i] = kInputFlagWords[i];
    }

    LoadProcessor(INPUT_FDSP_CODE);
    WriteStartUpConstants(kFirstConstants, sizeof(kFirstConstants) / sizeof(kFirstConstants[0]));
    WriteStartUpFilter(true, kStartUpHPFCode, 0x19);
    WriteStartUpFilter(false, kStartUpLPFCode, 0x1E);
    WriteMathsLookupTable();
    WriteStartUpConstants(kDefaultSendTaps, sizeof(kDefaultSendTaps) / sizeof(kDefaultSendTaps[0]));
    WriteStartUpConstants(kLastConstants, sizeof(kLastConstants) / sizeof(kLastConstants[0]));
}

cFPGAInputProc::~cFPGAInputProc() = default;

void cFPGAInputProc::WriteStartUpFilter(bool highPass, UWORD frequencyCode, UBYTE firstOffset)
{
    double c[5];
    const double frequency = UWORDToFreq(frequencyCode);
    if (highPass)
    {
        cBiquadFunctions::HPF(kStartUpQ, frequency, 1.0, 1.0 / kSampleRate, kSampleRate, c[0], c[1], c[2], c[3], c[4]);
    }
    else
    {
        cBiquadFunctions::LPF(kStartUpQ, frequency, 1.0, 1.0 / kSampleRate, kSampleRate, c[0], c[1], c[2], c[3], c[4]);
    }
    // The processor's order: b2, b1, b0, c2, c1.
    const double ordered[5] = {c[2], c[1], c[0], c[4], c[3]};
    for (UBYTE i = 0; i < 5; ++i)
    {
        WriteConstantsMemoryAsULONG(UWORD(firstOffset + i), StartUpFilterWord(ordered[i]));
    }
}

void cFPGAInputProc::SetFlagMemory(UBYTE flagWord, ULONG bit, bool set)
{
    SetShadowFlag(mFlagShadow, kNumberOfFlagWords, flagWord, bit, set);
}

void cFPGAInputProc::WriteMathsLookupTable()
{
    WriteMathsTable();
}

const sPreAmpModelAddressList* cFPGAInputProc::GetPreAmpModelParameterList(UBYTE channel) const
{
    if (channel >= kNumberOfChannels)
    {
        DEBUG_ERR_TRACE("Input channel %d has no preamp model list", int(channel));
        return nullptr;
    }
    return &mPreAmpLists[channel];
}

const sGateParamAddressList* cFPGAInputProc::GetGateParameterList(UBYTE channel) const
{
    if (channel >= kNumberOfChannels)
    {
        DEBUG_ERR_TRACE("Input channel %d has no gate list", int(channel));
        return nullptr;
    }
    return &mGateLists[channel];
}

const sCompressorParamAddressList* cFPGAInputProc::GetCompParameterList(UBYTE channel) const
{
    if (channel >= kNumberOfChannels)
    {
        DEBUG_ERR_TRACE("Input channel %d has no compressor list", int(channel));
        return nullptr;
    }
    return &mCompressorLists[channel];
}

ULONG cFPGAInputProc::GetTapWord(eInputChannelSourcePoint p)
{
    return p < 8 ? kTapWords[p] : 0;
}

void cFPGAInputProc::SetDirectOutSourcePoint(eInputChannelSourcePoint p)
{
    if (p > INPUT_SOURCE_POST_DELAY)
    {
        DEBUG_ERR_TRACE("Unknown Direct Output Source");
    }
    WriteConstantsMemoryAsULONG(kDirectOutSourceOffset, GetTapWord(p));
}

void cFPGAInputProc::SetMixSendSourcePoint(UBYTE send, eInputChannelSourcePoint p)
{
    if (send >= kNumberOfMixSends)
    {
        // Past the send taps lie other constants of the processor program.
        DEBUG_ERR_TRACE("Mix send %d out of range", int(send));
        return;
    }
    if (p > INPUT_SOURCE_POST_DELAY)
    {
        DEBUG_ERR_TRACE("Unknown Mix Send Source - Send %d", int(send));
    }
    WriteConstantsMemoryAsULONG(UWORD(kMixSendSourceOffset + send), GetTapWord(p));
}
