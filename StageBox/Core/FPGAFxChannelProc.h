#pragma once

// Handle of the FX channel processor (processor 7): the address map of the 16
// FX channels (128 coefficient words each) with their sends, wet and dry
// levels, return EQ and the listen coefficients of the two PAFL chains, and
// the processor's start-up load. It keeps no flag shadow and has no maths
// table. Created by the audio core, called on the message thread, no lock.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAAudioProc.h"

class cFPGAFxChannelProc : public cFPGAAudioProc
{
public:
    static constexpr UBYTE kNumberOfChannels = 16;
    static constexpr UWORD kChannelBlockWords = 128;
    static constexpr UWORD kProgramWords = 512;

    // The program image; its contents belong to the FPGA design and any image of this size serves here.
    static const ULONGLONG FXCHANNEL_FDSP_CODE[kProgramWords];

    explicit cFPGAFxChannelProc(cUSBDriverFDSP* driver);
    ~cFPGAFxChannelProc() override;

    // Accepted and ignored: the processor has no flag words, maths table or attenuators.
    void SetFlagMemory(UBYTE flagWord, ULONG bit, bool set) override;
    void WriteMathsLookupTable() override;
    virtual void SetAttenuationCoefficient(UWORD address, ULONG value);

    // Address getters: arithmetic on the channel number, unchecked (callers pass 0-15).
    static UWORD GetChannelBaseAddress(UBYTE channel) { return UWORD(channel * kChannelBlockWords); }
    static UWORD GetFxChannelFXSendPafl1CoefAddress(UBYTE channel) { return Offset(channel, 0); }
    static UWORD GetFxChannelTrimCoefficientAddress(UBYTE channel) { return Offset(channel, 0); }
    static UWORD GetFxChannelFXSendPafl2CoefAddress(UBYTE channel) { return Offset(channel, 1); }
    static UWORD GetFxChannelFXSendLeftCoefAddress(UBYTE channel) { return Offset(channel, 4); }
    static UWORD GetFxChannelFXSendRightCoefAddress(UBYTE channel) { return Offset(channel, 5); }
    static UWORD GetFxChannelFXSendLeftMuteCoefAddress(UBYTE channel) { return Offset(channel, 6); }
    static UWORD GetFxChannelFXSendRightMuteCoefAddress(UBYTE channel) { return Offset(channel, 7); }
    static UWORD GetPEQCoeffBase(UBYTE channel) { return Offset(channel, 39); }
    static UWORD GetFxChanelDryCoefAddress(UBYTE channel) { return Offset(channel, 59); }
    static UWORD GetFxChanelWetCoefAddress(UBYTE channel) { return Offset(channel, 60); }
    // The listen coefficients of an FX unit into the PAFL chains; the low byte of the unit is used.
    static UWORD GetFxChannelFXListenAPafl1CoefAddress(UWORD fxUnit) { return Offset(UBYTE(fxUnit), 91); }
    static UWORD GetFxChannelFXListenBPafl1CoefAddress(UWORD fxUnit) { return Offset(UBYTE(fxUnit), 92); }
    static UWORD GetFxChannelFXListenAPafl2CoefAddress(UWORD fxUnit) { return Offset(UBYTE(fxUnit), 93); }
    static UWORD GetFxChannelFXListenBPafl2CoefAddress(UWORD fxUnit) { return Offset(UBYTE(fxUnit), 94); }

    // Listen selection on this processor.
    static UWORD GetListenUnitPtr(UBYTE) { return 0; }
    static UWORD GetListenPointPtr(UBYTE n) { return UWORD(4 + n); }

private:
    static UWORD Offset(UBYTE channel, UWORD offset) { return UWORD(GetChannelBaseAddress(channel) + offset); }

    // The fixed send and return filters of every channel.
    void WriteSendRtnFilterCoefs();
};
