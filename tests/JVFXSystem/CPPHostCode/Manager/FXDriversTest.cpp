/*
 * Loads one effect program at a time into the fixture's slot, changes parameter values, lets a
 * tick deliver them and compares the words the recorder caught with filter formulas or literal
 * coefficients. Since the recorder keeps writes in order, a test picks between the first word
 * after the code load, which is a load constant, and the last word, which parameters may have
 * rewritten. Clearing the recorder between load and change proves that a word was written again.
 * The coefficient test at the end needs no slot and calls the calculations directly.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXManagerFixture.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDeEsser.h"

#include <gtest/gtest.h>

using namespace nFXManagerTest;

namespace
{
// A biquad's five words as the DSP takes them: b2, b1, b0, a2, a1.
std::vector<ULONG> Words(const sFXBiquad& b)
{
    // The order matters to callers that index the result: b0 sits at [2], two addresses above the
    // biquad's first.
    return {cFXManagerDriverBase::BiquadWord(b.mB2), cFXManagerDriverBase::BiquadWord(b.mB1),
            cFXManagerDriverBase::BiquadWord(b.mB0), cFXManagerDriverBase::BiquadWord(b.mA2),
            cFXManagerDriverBase::BiquadWord(b.mA1)};
}
sFXBiquad LowPass(UWORD code)
{
    sFXBiquad b;
    sFXBiquadFunctions::LPF(sFXBiquadFunctions::kButterworthQ, UWORDToFreq(code), 1.0, sFXBiquadFunctions::kSamplePeriod,
                            sFXBiquadFunctions::kSampleRate, b);
    return b;
}

// 0xDEAD stands for an address that was never written, so a missing write shows up as a mismatch
// instead of reading past an empty list.
class FXDrivers : public cFXManagerFixture
{
protected:
    // The last five words written from a biquad's first address on core 0.
    std::vector<ULONG> BiquadAt(UWORD address)
    {
        std::vector<ULONG> words;
        for (UWORD i = 0; i < 5; ++i)
        {
            // Each address is looked up separately, so a biquad that was only partly rewritten
            // comes back as a mix of old and new words.
            const std::vector<ULONG> at = WordsAt(0, UWORD(address + i));
            words.push_back(at.empty() ? 0xDEADu : at.back());
        }
        return words;
    }
    // The first five words written from a biquad's first address on core 0 after the program's code loaded.
    std::vector<ULONG> FirstBiquadAfterLoad(UWORD address)
    {
        const std::vector<sFXDSPWrite> writes = mDSP.GetFXWrites(kAbsolute);
        size_t from = 0;
        for (size_t i = 0; i < writes.size(); ++i)
        {
            // The latest load wins, and without any load the search starts at the first write. The
            // load entry itself stays in range, but the kind test below passes over it.
            from = writes[i].mKind == FX_DSP_WRITE_LOAD ? i : from;
        }
        std::vector<ULONG> words(5, 0xDEADu);
        for (UWORD k = 0; k < 5; ++k)
        {
            for (size_t i = from; i < writes.size(); ++i)
            {
                if (writes[i].mKind == FX_DSP_WRITE_WORD && writes[i].mCore == 0 && writes[i].mAddress == address + k)
                {
                    words[k] = writes[i].mValue;
                    // Stopping at the first match keeps the load constant; going on would return
                    // the value a later parameter wrote.
                    break;
                }
            }
        }
        return words;
    }
    ULONG Last(UBYTE core, UWORD address)
    {
        const std::vector<ULONG> at = WordsAt(core, address);
        return at.empty() ? 0xDEADu : at.back();
    }
};
} // namespace

TEST_F(FXDrivers, TheDeEssersConstantsFollowItsLoad)
{
    LoadProgram(13);
    // The constants come first; the parameters that follow rewrite the input filters.
    EXPECT_EQ(Words(LowPass(0x8F63)), FirstBiquadAfterLoad(1));
    EXPECT_EQ(Words(LowPass(0x8F63)), FirstBiquadAfterLoad(11));
    EXPECT_EQ(Words(LowPass(0xCFEA)), FirstBiquadAfterLoad(6));
    EXPECT_EQ(Words(LowPass(0xCFEA)), FirstBiquadAfterLoad(16));
    struct sWord
    {
        UWORD address;
        ULONG value;
    };
    const sWord words[] = {{32, 0x0199999A}, {21, 0x0FD58DA0}, {24, 0xFFF90002}, {25, 0x07FFFBD0},
                           {40, 0x0EED3520}, {26, 0x10000000}, {38, 0x021628CC}};
    // Reading the last word rather than the first also shows that the parameters delivered after
    // the load leave these addresses at their constants.
    for (const sWord& w : words)
    {
        EXPECT_EQ(w.value, Last(0, w.address)) << w.address;
    }
    sFXBiquad highPass;
    sFXBiquadFunctions::HPF(sFXBiquadFunctions::kButterworthQ, UWORDToFreq(0x6597), 1.0,
                            sFXBiquadFunctions::kSamplePeriod, sFXBiquadFunctions::kSampleRate, highPass);
    EXPECT_EQ(Words(highPass)[2], Last(1, 13)) << "core 1's high-pass at 11, b0 third";
}

TEST_F(FXDrivers, DeEsserParametersBecomeReductionResponseAndFilterWords)
{
    struct sCase
    {
        const char* what;
        std::vector<std::pair<UBYTE, UWORD>> values;
        ULONG reduction1, reduction2, response1;
        UWORD filterA, filterB;
    };
    // Values count in steps of 16 above 0x8000: 0x8280 is 0x280 / 16 = 40, and 0x8140 is 20. A
    // response1 of 0 means the word at 22 is not compared. With type 0 filterB is slot 1's own
    // frequency, 0xABE9; with type 2 neither filter is, as 0xC562 gives 0xD94C above it and 0xBCA5
    // below.
    const sCase cases[] = {
        {"reduction 0, response 20, type 0", {{0, 0x8000}, {1, 0xABE9}, {2, 0x8140}, {9, 0}},
         0x02647380, 0, 7381975, 0xCFEA, 0xABE9},
        {"reduction 40", {{0, 0x8280}, {1, 0xABE9}, {2, 0x8010}, {9, 0}}, 0x00E1D200, 0, 0, 0xCFEA, 0xABE9},
        {"type 2", {{0, 0x8000}, {1, 0xC562}, {2, 0x8010}, {9, 2}}, 0x02647380, 0, 0, 0xD94C, 0xBCA5},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(13, c.values);
        // Drops the load's writes, so the words compared below must come from the tick after slot
        // 3 changes.
        mDSP.Clear();
        // Any change recomputes the whole set.
        SetValue(3, 0x8010);
        TickAfter(20);
        EXPECT_EQ(c.reduction1, Last(0, 33)) << c.what;
        if (c.response1 != 0)
        {
            EXPECT_EQ(c.response1, Last(0, 22)) << c.what;
        }
        EXPECT_EQ(Words(LowPass(c.filterA)), BiquadAt(6)) << c.what;
        EXPECT_EQ(Words(LowPass(c.filterB)), BiquadAt(1)) << c.what;
        for (UBYTE slot = 0; slot < 10; ++slot)
        {
            EXPECT_FALSE(Manager().IsParameterPending(slot)) << c.what << " slot " << int(slot);
        }
    }
    // The reduction goes to the DSP shifted left by four bits, while the response goes unshifted:
    // 0x0070A3D7 is the 7381975 expected at address 22 above.
    EXPECT_EQ(0x02647380u, sFXDriverDeEsser::ReductionCoefficient(0) << 4);
    EXPECT_EQ(0x00E1D200u, sFXDriverDeEsser::ReductionCoefficient(40) << 4);
    EXPECT_EQ(0x0070A3D7u, sFXDriverDeEsser::ResponseCoefficient(20));
}

TEST_F(FXDrivers, ALinkedSecondChannelFollowsTheFirst)
{
    // Slot 6 at 0x8010 is the link; slot 0 at 0x8100 is step 16 for channel 1.
    LoadProgram(13, {{0, 0x8100}, {3, 0x8000}, {6, 0x8010}});
    mDSP.Clear();
    SetValue(3, 0x8200); // channel 2's reduction, linked
    TickAfter(20);
    // Channel 2 was just set to step 32, yet its word must be that of channel 1's step 16.
    EXPECT_EQ(sFXDriverDeEsser::ReductionCoefficient(16) << 4, Last(0, 34));
    EXPECT_EQ(Last(0, 33), Last(0, 34));
    EXPECT_FALSE(Manager().IsParameterPending(3));
}

TEST_F(FXDrivers, TheMemoryTestStartsStopsAndRefusesOtherSelections)
{
    LoadProgram(27, {{0, 0x8010}});
    EXPECT_EQ(0x10000000u, Last(0, 1));
    EXPECT_EQ(0x10000000u, Last(1, 1));
    SetValue(0, 0x8000);
    TickAfter(20);
    EXPECT_EQ(0u, Last(0, 1));
    EXPECT_EQ(0u, Last(1, 1));
    // 0x8020 is out of the switch's range: held at 0x8010, the test starts again.
    SetValue(0, 0x8020);
    TickAfter(20);
    // The word before this tick was 0, so unity here must be a new write even though the recorder
    // was not cleared.
    EXPECT_EQ(0x10000000u, Last(0, 1));
    EXPECT_FALSE(Manager().IsParameterPending(0));
}

TEST_F(FXDrivers, ProgramsWithoutParametersDropTheirsAndTheClearingProgramsAreRefused)
{
    LoadProgram(0);
    EXPECT_EQ(JVFX_EMPTY_RACK, Manager().GetProgType());
    sJVFXCCParameter parameter{};
    parameter.mType = eJVFXParameterType(153);
    // Handing the parameter straight to the driver bypasses the manager; false is the driver's
    // answer for a program that takes none.
    EXPECT_FALSE(mDriver->ProcessFXParameter(0, parameter));
    // A status may name a clearing program; it loads, but takes no parameters.
    Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(25));
    EXPECT_EQ(JVFX_MEMORY_SCRUB, Manager().GetStoredProgram());
    EXPECT_GT(TickUntilLoaded(), 0);
    // The refusal names the active program, so this must wait until program 25 has finished
    // loading.
    const std::string refused = CaptureErrors([&] { mDriver->ProcessFXParameter(0, parameter); });
    EXPECT_NE(std::string::npos, refused.find("FX 1, mActiveProgramTypeIndex 25 not handled")) << refused;
}

TEST(FXCoefficients, PEQTypesAndWordsFollowTheirFormulas)
{
    sFXBiquad at10, at40;
    cFXManager::CalculateFXPEQCoeffs(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0.0, 10.0, 0.7, at10);
    cFXManager::CalculateFXPEQCoeffs(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0.0, 40.0, 0.7, at40);
    EXPECT_EQ(Words(at10), Words(at40)) << "a low-pass goes no lower than 40 Hz";
    cFXManager::CalculateFXPEQCoeffs(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0.0, 10.0, 0.7, at10);
    // Reuses at40, so the coefficient sum checked below belongs to the high-pass and not to the
    // low-pass above.
    cFXManager::CalculateFXPEQCoeffs(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0.0, 40.0, 0.7, at40);
    EXPECT_NE(Words(at10), Words(at40));
    // Unity gain at DC for the low-pass: b0 + b1 + b2 = 1 - (a1 + a2) with a1, a2 negated.
    EXPECT_NEAR(at40.mB0 + at40.mB1 + at40.mB2, 0.0, 1e-9) << "a high-pass passes no DC";
    sFXBiquad bell;
    cFXManager::CalculateFXPEQCoeffs(cFXManager::BIQUAD_BELL, 0.0, 1000.0, 0.7, bell);
    EXPECT_NEAR(1.0, bell.mB0, 1e-9) << "a flat bell passes everything";
    sFXBiquad untouched;
    // A marker value: an unknown type must trace and leave the caller's biquad as it was.
    untouched.mB0 = 0.25;
    cErrorRecorder errors;
    cEventLoggerInterface::SetInstance(&errors);
    cFXManager::CalculateFXPEQCoeffs(9, 0.0, 1000.0, 0.7, untouched);
    // The recorder is a local object, so the logger must let go of it before the test returns.
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(0.25, untouched.mB0);
    EXPECT_NE(std::string::npos, errors.Take().find("CalculateFXPEQCoeffs : Unknown filter type (9) !!"));
    // 1.0 is 2^28, or 0x10000000, and the conversion adds 8, which is why 0.0 becomes 8 and not 0.
    EXPECT_EQ(0x10000008u, cFXManagerDriverBase::BiquadWord(1.0));
    EXPECT_EQ(8u, cFXManagerDriverBase::BiquadWord(0.0));
    EXPECT_EQ(ULONG(-268435456 + 8), cFXManagerDriverBase::BiquadWord(-1.0));
}
