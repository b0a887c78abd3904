#pragma once

// Handle of the input channel processor (processor 1): the address map of
// the 96 input channels (128 coefficient words each) that the processing
// drivers of an input ask for, the tap points of its sends and direct
// output, and its start-up load. Created by the audio core before the input
// channels, called on the message thread, no lock (Concurrency of
// cFPGAAudioProc). The lists it hands out stay owned by it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <cstddef>

// The pick-off point of an input channel's sends and direct output.
enum eInputChannelSourcePoint : UBYTE
{
    INPUT_SOURCE_POST_PREAMP = 0,
    INPUT_SOURCE_POST_LPF = 1,
    INPUT_SOURCE_POST_GATE = 2,
    INPUT_SOURCE_POST_INS_A_RET = 3,
    INPUT_SOURCE_POST_PEQ = 4,
    INPUT_SOURCE_POST_COMP = 5,
    INPUT_SOURCE_POST_INS_B_RET = 6,
    INPUT_SOURCE_POST_DELAY = 7,
};

// The words of one channel's preamp model, in the preamp driver's order.
struct sPreAmpModelAddressList
{
    static constexpr size_t kEntries = 16;
    UWORD mAddress[kEntries];
};

// The words of one channel's gate, in the gate driver's order.
struct sGateParamAddressList
{
    static constexpr size_t kEntries = 15;
    UWORD mAddress[kEntries];
};

// Shared by every input channel: the bit numbers, in the channel's own flag word (its channel
// number), of the high-pass bypass, low-pass bypass and processing order, then the compressor
// side-chain sources (entries 3, 4) and the gate side-chain sources (5, 6).
struct sInputFlagAddressList
{
    static constexpr size_t kEntries = 7;
    UWORD mAddress[kEntries];
};

class cFPGAInputProc : public cFPGAAudioProc
{
public:
    static constexpr UBYTE kNumberOfChannels = 96;
    static constexpr UWORD kChannelBlockWords = 128;
    static constexpr UBYTE kNumberOfFlagWords = 96;
    static constexpr UWORD kDirectOutSourceOffset = 0x3a;
    static constexpr UBYTE kNumberOfMixSends = 4;
    static constexpr UWORD kMixSendSourceOffset = 0x3b;
    static constexpr UWORD kProgramWords = 512;

    // The program image; its contents belong to the FPGA design and any image of this size serves here.
    static const ULONGLONG INPUT_FDSP_CODE[kProgramWords];

    explicit cFPGAInputProc(cUSBDriverFDSP* driver);
    ~cFPGAInputProc() override;

    void SetFlagMemory(UBYTE flagWord, ULONG bit, bool set) override;
    void WriteMathsLookupTable() override;

    // Address getters: arithmetic on the channel number, unchecked (callers pass 0-95).
    static UWORD GetChannelBaseAddress(UBYTE channel) { return UWORD(channel * kChannelBlockWords); }
    UWORD GetStereoImageInputCoeffAddress(UBYTE channel) const { return Offset(channel, 0); }
    UWORD GetPhaseAlignmentCoefficientAddress(UBYTE channel) const { return Offset(channel, 0); }
    UWORD GetStereoImageStereoContributionCoeffAddress(UBYTE channel) const { return Offset(channel, 1); }
    UWORD GetInputTrimCoefficientAddress(UBYTE channel) const { return Offset(channel, 3); }
    UWORD GetHPFCoeffBase(UBYTE channel) const { return Offset(channel, 20); }
    UWORD GetLPFCoeffBase(UBYTE channel) const { return Offset(channel, 30); }
    UWORD GetGateSideChainPEQAddress(UBYTE channel) const { return Offset(channel, 35); }
    UWORD GetInsertReturn1ParameterAddress(UBYTE channel) const { return Offset(channel, 61); }
    UWORD GetInsertBypass1ParameterAddress(UBYTE channel) const { return Offset(channel, 62); }
    UWORD GetCompSideChainPEQAddress(UBYTE channel) const { return Offset(channel, 63); }
    UWORD GetPEQCoeffBase(UBYTE channel) const { return Offset(channel, 96); }
    UWORD GetInsertSend1ParameterAddress(UBYTE channel) const { return Offset(channel, 116); }
    UWORD GetInsertReturn2ParameterAddress(UBYTE channel) const { return Offset(channel, 117); }
    UWORD GetInsertBypass2ParameterAddress(UBYTE channel) const { return Offset(channel, 118); }
    UWORD GetInsertSend2ParameterAddress(UBYTE channel) const { return Offset(channel, 119); }
    UWORD GetDirectOutTrimAddress(UBYTE channel) const { return Offset(channel, 120); }

    // The lists of one channel; null, with a trace, for a channel at or above 96 (they exist for 0-95 only).
    const sPreAmpModelAddressList* GetPreAmpModelParameterList(UBYTE channel) const;
    const sGateParamAddressList* GetGateParameterList(UBYTE channel) const;
    const sCompressorParamAddressList* GetCompParameterList(UBYTE channel) const;
    const sInputFlagAddressList* GetInputFlagAddressList() const { return &mInputFlagList; }

    // The tap word of p at 0xe03a; p above 7 traces "Unknown Direct Output Source" and writes 0.
    void SetDirectOutSourcePoint(eInputChannelSourcePoint p);
    // The tap word of p at 0xe03b + send (0-3); p above 7 traces and writes 0, a send beyond 3 is
    // refused with a trace.
    void SetMixSendSourcePoint(UBYTE send, eInputChannelSourcePoint p);

    static ULONG GetTapWord(eInputChannelSourcePoint p);

    // The flag word as last written, 0 outside the shadow.
    ULONG GetFlagShadow(UBYTE flagWord) const { return flagWord < kNumberOfFlagWords ? mFlagShadow[flagWord] : 0; }

private:
    static UWORD Offset(UBYTE channel, UWORD offset) { return UWORD(GetChannelBaseAddress(channel) + offset); }
    void WriteStartUpFilter(bool highPass, UWORD frequencyCode, UBYTE firstOffset);

    sPreAmpModelAddressList mPreAmpLists[kNumberOfChannels];
    sGateParamAddressList mGateLists[kNumberOfChannels];
    sCompressorParamAddressList mCompressorLists[kNumberOfChannels];
    sInputFlagAddressList mInputFlagList;
    ULONG mFlagShadow[kNumberOfFlagWords] = {};
};
