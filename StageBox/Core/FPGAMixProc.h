#pragma once

// Handle of the mix channel processor (processor 2): the address map of the
// 56 mix channels (256 coefficient words each), the tap points of their
// sends, their direct-output level and the processor's start-up load, and
// the listen selection words the monitor driver writes. Created by the audio
// core before the mix channels, called on the message thread, no lock. The
// lists it hands out stay owned by it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <cstddef>

// The pick-off point of a mix channel's sends.
enum eMixChannelSourcePoint : UBYTE
{
    MIX_SOURCE_POINT_0 = 0,
    MIX_SOURCE_POINT_1 = 1,
    MIX_SOURCE_POINT_2 = 2,
    MIX_SOURCE_POINT_3 = 3,
    MIX_SOURCE_POINT_4 = 4,
    MIX_SOURCE_POINT_5 = 5,
};

// The two flag word indices of a mix channel's side-chain sources.
struct sMixFlagAddressList
{
    static constexpr size_t kEntries = 2;
    UWORD mAddress[kEntries];
};

class cFPGAMixProc : public cFPGAAudioProc
{
public:
    static constexpr UBYTE kNumberOfChannels = 56;
    static constexpr UWORD kChannelBlockWords = 256;
    static constexpr UBYTE kNumberOfFlagWords = 56;
    static constexpr UBYTE kNumberOfMixSends = 4;
    static constexpr UWORD kMixSendSourceOffset = 0x12;
    static constexpr UWORD kDirectOutOffset = 199;
    static constexpr UWORD kProgramWords = 512;

    // The program image; its contents belong to the FPGA design and any image of this size serves here.
    static const ULONGLONG MIX_FDSP_CODE[kProgramWords];

    explicit cFPGAMixProc(cUSBDriverFDSP* driver);
    ~cFPGAMixProc() override;

    void SetFlagMemory(UBYTE flagWord, ULONG bit, bool set) override;
    void WriteMathsLookupTable() override;

    // Address getters: arithmetic on the mix number, unchecked (callers pass 0-55).
    static UWORD GetChannelBaseAddress(UBYTE mix) { return UWORD(mix * kChannelBlockWords); }
    UWORD GetExternalInputTrimCoefficientAddress(UBYTE mix) const { return Offset(mix, 0); }
    UWORD GetInsertReturnParameterAddress(UBYTE mix) const { return Offset(mix, 1); }
    UWORD GetInsertBypassParameterAddress(UBYTE mix) const { return Offset(mix, 2); }
    UWORD GetPEQCoeffBase(UBYTE mix) const { return Offset(mix, 3); }
    UWORD GetGEQCoeffBase(UBYTE mix) const { return Offset(mix, 23); }
    UWORD GetGEQDryBypassParamAddress(UBYTE mix) const { return Offset(mix, 163); }
    UWORD GetGEQWetBypassParamAddress(UBYTE mix) const { return Offset(mix, 164); }
    UWORD GetCompSideChainPEQAddress(UBYTE mix) const { return Offset(mix, 165); }
    UWORD GetInsertSendParameterAddress(UBYTE mix) const { return Offset(mix, 198); }

    // The compressor words of one mix (from word 175 of its block); null, with a trace, at or above 56.
    const sCompressorParamAddressList* GetCompParameterBase(UBYTE mix) const;
    const sMixFlagAddressList* GetMixFlagAddressList() const { return &mMixFlagList; }

    // Constant offsets of listen unit and listen point n, for WriteConstantsMemoryAsULONG.
    static UWORD GetListenUnitPtr(UBYTE n) { return UWORD(28 + n); }
    static UWORD GetListenPointPtr(UBYTE n) { return UWORD(24 + n); }

    // The tap word of p at 0xe012 + send (0-3); p above 5 traces and writes 0, a send beyond 3 is
    // refused with a trace.
    void SetMixSendSourcePoint(UBYTE send, eMixChannelSourcePoint p);
    // The mix's direct-output level, bits 0-3 cleared, at mix * 256 + 199.
    void SetMixDirectOutCoefficient(UBYTE mix, ULONG value);

    static ULONG GetTapWord(eMixChannelSourcePoint p);

    // The flag word as last written, 0 outside the shadow.
    ULONG GetFlagShadow(UBYTE flagWord) const { return flagWord < kNumberOfFlagWords ? mFlagShadow[flagWord] : 0; }

private:
    static UWORD Offset(UBYTE mix, UWORD offset) { return UWORD(GetChannelBaseAddress(mix) + offset); }

    sCompressorParamAddressList mCompressorLists[kNumberOfChannels];
    sMixFlagAddressList mMixFlagList;
    ULONG mFlagShadow[kNumberOfFlagWords] = {};
};
