#pragma once

// The FX slot fixture with what the reverb, gated-reverb and echo driver tests
// read back: the words of one core's address, the first written after the
// program's code was loaded, a biquad's five words, and a table entry's words.
#include "tests/JVFXSystem/CPPHostCode/Manager/FXManagerFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"
#include "JVNet/Core/Trace.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

namespace nFXManagerTest
{
class cReverbDriverFixture : public cFXManagerFixture
{
protected:
    static constexpr ULONG kNone = 0xDEADu;

    void SetUp() override
    {
        cFXManagerFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mErrors);
    }
    void TearDown() override
    {
        cEventLoggerInterface::SetInstance(nullptr);
        cFXManagerFixture::TearDown();
    }

    ULONG Last(UBYTE core, UWORD address) const
    {
        const std::vector<ULONG> at = WordsAt(core, address);
        return at.empty() ? kNone : at.back();
    }
    // The writes after the last code load.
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
    ULONG FirstAfterLoad(UBYTE core, UWORD address) const
    {
        for (const sFXDSPWrite& write : SinceLoad())
        {
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == core && write.mAddress == address)
            {
                return write.mValue;
            }
        }
        return kNone;
    }
    // Where in the writes since the load an address was first written; -1 when it was not.
    long FirstIndexAfterLoad(UWORD address) const
    {
        const std::vector<sFXDSPWrite> writes = SinceLoad();
        for (size_t i = 0; i < writes.size(); ++i)
        {
            if (writes[i].mKind == FX_DSP_WRITE_WORD && writes[i].mCore == 0 && writes[i].mAddress == address)
            {
                return long(i);
            }
        }
        return -1;
    }
    std::vector<ULONG> LastBiquad(UWORD address, UBYTE core = 0) const
    {
        std::vector<ULONG> words;
        for (UWORD i = 0; i < 5; ++i)
        {
            words.push_back(Last(core, UWORD(address + i)));
        }
        return words;
    }
    std::vector<ULONG> FirstBiquadAfterLoad(UWORD address) const
    {
        std::vector<ULONG> words;
        for (UWORD i = 0; i < 5; ++i)
        {
            words.push_back(FirstAfterLoad(0, UWORD(address + i)));
        }
        return words;
    }
    static std::vector<ULONG> Words(const sFXBiquad& b)
    {
        return {cFXManagerDriverBase::BiquadWord(b.mB2), cFXManagerDriverBase::BiquadWord(b.mB1),
                cFXManagerDriverBase::BiquadWord(b.mB0), cFXManagerDriverBase::BiquadWord(b.mA2),
                cFXManagerDriverBase::BiquadWord(b.mA1)};
    }
    // The words of a filter entry as the drivers compute them.
    static std::vector<ULONG> EntryWords(UWORD gain, UWORD frequency, UWORD q, SLONG type)
    {
        const sFXPEQEntry entry{gain, frequency, q, 0, ULONG(type)};
        ULONG words[5] = {};
        EXPECT_TRUE(nFXReverb::CalculateBiquad(&entry, 0, words));
        return std::vector<ULONG>(words, words + 5);
    }
    sFXDriverData& DriverData() { return *mDriver->GetFXDriverData(); }
    static sJVFXCCParameter Parameter(int type, int subType)
    {
        return {eJVFXParameterType(type), eJVFXParameterSubType(subType), 0, 0, 0};
    }
    static UWORD Steps(int steps) { return UWORD(0x8000 + 16 * steps); }

    cErrorRecorder mErrors;
};
} // namespace nFXManagerTest
