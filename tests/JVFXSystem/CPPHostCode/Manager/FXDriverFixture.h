#pragma once

// The driver tests' view of one slot's FX DSP words: the last word or biquad
// written at an address, the first written after the latest program load,
// and the writes of one tick. Built on the FX manager fixture's real slot.
#include "tests/JVFXSystem/CPPHostCode/Manager/FXManagerFixture.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"

#include <cmath>
#include <map>

namespace nFXManagerTest
{
constexpr ULONG kNothing = 0xDEADu;

// A biquad's five words as the DSP takes them: b2, b1, b0, a2, a1.
inline std::vector<ULONG> Words(const sFXBiquad& b)
{
    return {cFXManagerDriverBase::BiquadWord(b.mB2), cFXManagerDriverBase::BiquadWord(b.mB1),
            cFXManagerDriverBase::BiquadWord(b.mB0), cFXManagerDriverBase::BiquadWord(b.mA2),
            cFXManagerDriverBase::BiquadWord(b.mA1)};
}
inline sFXBiquad PEQ(ULONG type, UWORD frequency, UWORD gain = 0x8000, UWORD q = 256)
{
    return CalculatePEQEntryBiquad({gain, frequency, q, 0, type});
}
inline sFXBiquad LowPass(UWORD code, double q = sFXBiquadFunctions::kButterworthQ)
{
    sFXBiquad b;
    sFXBiquadFunctions::LPF(q, UWORDToFreq(code), 1.0, sFXBiquadFunctions::kSamplePeriod,
                            sFXBiquadFunctions::kSampleRate, b);
    return b;
}
inline sFXBiquad HighPass(UWORD code, double q = sFXBiquadFunctions::kButterworthQ)
{
    sFXBiquad b;
    sFXBiquadFunctions::HPF(q, UWORDToFreq(code), 1.0, sFXBiquadFunctions::kSamplePeriod,
                            sFXBiquadFunctions::kSampleRate, b);
    return b;
}
inline sFXBiquad HighShelf(double gaindB, UWORD code)
{
    sFXBiquad b;
    sFXBiquadFunctions::HFShelf(gaindB, UWORDToFreq(code), 1.0, sFXBiquadFunctions::kSamplePeriod, b);
    return b;
}
inline ULONG LookedUp(SWORD gain)
{
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
}
// A value of n steps.
constexpr UWORD Step(int n)
{
    return UWORD(0x8000 + 16 * n);
}

class cFXDriverFixture : public cFXManagerFixture
{
protected:
    ULONG Last(UBYTE core, UWORD address) const
    {
        const std::vector<ULONG> at = WordsAt(core, address);
        return at.empty() ? kNothing : at.back();
    }
    std::vector<ULONG> BiquadAt(UWORD address, UBYTE core = 0) const
    {
        std::vector<ULONG> words;
        for (UWORD i = 0; i < 5; ++i)
        {
            words.push_back(Last(core, UWORD(address + i)));
        }
        return words;
    }
    // The writes since the latest code load.
    std::vector<sFXDSPWrite> SinceLoad() const
    {
        const std::vector<sFXDSPWrite> writes = mDSP.GetFXWrites(kAbsolute);
        size_t from = 0;
        for (size_t i = 0; i < writes.size(); ++i)
        {
            from = writes[i].mKind == FX_DSP_WRITE_LOAD ? i + 1 : from;
        }
        return std::vector<sFXDSPWrite>(writes.begin() + long(from), writes.end());
    }
    // The first word written at an address after the latest code load.
    ULONG FirstAfterLoad(UWORD address, UBYTE core = 0) const
    {
        for (const sFXDSPWrite& write : SinceLoad())
        {
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == core && write.mAddress == address)
            {
                return write.mValue;
            }
        }
        return kNothing;
    }
    // Every word written at an address after the latest code load, in order.
    std::vector<ULONG> WordsSinceLoad(UWORD address, UBYTE core = 0) const
    {
        std::vector<ULONG> words;
        for (const sFXDSPWrite& write : SinceLoad())
        {
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == core && write.mAddress == address)
            {
                words.push_back(write.mValue);
            }
        }
        return words;
    }
    std::vector<ULONG> FirstBiquadAfterLoad(UWORD address, UBYTE core = 0) const
    {
        std::vector<ULONG> words;
        for (UWORD i = 0; i < 5; ++i)
        {
            words.push_back(FirstAfterLoad(UWORD(address + i), core));
        }
        return words;
    }
    // Every word written on core 0 since the recorder was cleared, address by address (last wins).
    std::map<UWORD, ULONG> Written() const
    {
        std::map<UWORD, ULONG> words;
        for (const sFXDSPWrite& write : mDSP.GetFXWrites(kAbsolute))
        {
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == 0)
            {
                words[write.mAddress] = write.mValue;
            }
        }
        return words;
    }
    // The single-word writes on core 0 since the recorder was cleared, in order, as (address, value).
    std::vector<std::pair<UWORD, ULONG>> WrittenInOrder() const
    {
        std::vector<std::pair<UWORD, ULONG>> words;
        for (const sFXDSPWrite& write : mDSP.GetFXWrites(kAbsolute))
        {
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == 0)
            {
                words.emplace_back(write.mAddress, write.mValue);
            }
        }
        return words;
    }
    bool AnyPending() const
    {
        for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
        {
            if (Manager().IsParameterPending(slot))
            {
                return true;
            }
        }
        return false;
    }
    // Delivers a parameter of the active program to the driver as the manager would, traces taken.
    std::string Offer(int type, int subType = 0)
    {
        sJVFXCCParameter parameter{};
        parameter.mType = eJVFXParameterType(type);
        parameter.mSubType = eJVFXParameterSubType(subType);
        return CaptureErrors([&] { mDriver->ProcessFXParameter(0, parameter); });
    }
    void SetGlobalMs(UWORD ms)
    {
        Deliver(0, 0x7000, mTapTempo->GetHandle(), 0x1000, Word(ms));
    }
};
} // namespace nFXManagerTest
