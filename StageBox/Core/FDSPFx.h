#pragma once

// The FX flavour of an FDSP core: 4 DSP channels per device, grouped into FX
// units of channelsPerFx channels each (sub-channels), with the mask of the
// channels that run their program. The FX engine addresses it by (FX unit,
// sub-channel). Threads, lock and owner as cFDSP.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FDSP.h"

#include <memory>

class cFDSPFx : public cFDSP
{
public:
    static constexpr UBYTE kChannelsPerDevice = 4;
    static constexpr UBYTE kDefaultConstants = 32;
    static constexpr FDSP::sFDSPConfiguration kFXConfiguration = {512, 512, 8, 8, 32, 32, 8192, 32, 1024};

    // The FX processor's own microcode and default constants; any words serve without the hardware.
    static const FPGAControlBus::sDataWord MICROCODE[kMicrocodeWords];
    static const FPGAControlBus::sDataWord DEFAULT_CONSTANTS[kDefaultConstants];

    cFDSPFx(UBYTE devices, UBYTE channelsPerFx, FDSP::eTransactionMode mode, UWORD transactionBytes,
            ULONG queueCapacity, bool queueOption);
    ~cFDSPFx() override;

    UWORD GetChannelNumber(UBYTE fx, UBYTE sub) const { return UWORD(fx * mChannelsPerFx + sub); }

    void WriteFxCoef(UBYTE fx, UBYTE sub, ULONG coefficient, ULONG value, bool group, bool secondFlag);
    void WriteOneFxBiquad(UBYTE fx, UBYTE sub, UWORD coefficient, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4);
    void WriteMultipleFxBiquadCoefs(UBYTE fx, UBYTE sub, ULONG coefficient, UBYTE count, const ULONG* values);
    void WriteFxFlag(UBYTE fx, UBYTE sub, ULONG flag, bool set);
    void ClearFxFlags(UBYTE fx, UBYTE sub);
    bool ReadMultipleFxMeters(UBYTE fx, UBYTE sub, UWORD first, UWORD count, FPGAControlBus::sDataWord* out);
    ULONG ReadSingleFxMeter(UBYTE fx, UBYTE sub, UWORD meter);
    // Two program words at once: second at the address, first at the one after.
    void WriteOneFxProgramLocation(UBYTE fx, UBYTE sub, UWORD address, ULONGLONG first, ULONGLONG second);
    // An (FX unit, sub-channel) past the last channel is traced and ignored, here and below.
    void SetProgramRun(UBYTE fx, UBYTE sub, bool run);
    // Stops the channel's program, queues the image's program words and starts it again.
    void LoadFxProgramCode(UBYTE fx, UBYTE sub, const FPGAControlBus::sDataWord* image);

    void LoadMicroCode() override;
    void LoadDefaultConstants() override;

    // The absolute number of this DSP's FX unit 0 across the engine's FX DSPs, as the write sinks see it.
    void SetFirstAbsoluteFx(UBYTE fx) { mFirstAbsoluteFx = fx; }

    UBYTE GetFxUnitCount() const { return mFxUnitCount; }
    UBYTE GetChannelsPerFx() const { return mChannelsPerFx; }
    bool GetRunFlag(UWORD channel) const { return channel < GetChannelCount() && mRunFlags[channel] != 0; }
    // Bit i set while channel i runs its program.
    ULONG GetRunMask() const;

private:
    UBYTE Channel(UBYTE fx, UBYTE sub) const { return UBYTE(GetChannelNumber(fx, sub)); }
    // Where a channel's program memory starts on the bus.
    UWORD ProgramBase(UBYTE channel) const;
    void WriteRunMask();
    // Hands the FX engine's write, as it passed it, to the write sinks; nothing when none is installed.
    void HandToSinks(UBYTE fx, UBYTE sub, UBYTE kind, ULONG address, const ULONG* values, ULONG count) const;

    UBYTE mFxUnitCount;
    UBYTE mChannelsPerFx;
    UBYTE mFirstAbsoluteFx = 0;
    std::unique_ptr<UBYTE[]> mRunFlags;
};
