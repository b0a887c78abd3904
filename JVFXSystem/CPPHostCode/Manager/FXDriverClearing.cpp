/*
 * Writes the coefficient words of the programs that carry no user effect: nothing at all, a few
 * fixed words for the memory scrub, zeros over both cores, or a memory test that can be switched
 * on and off. Each const-ini function that writes goes through the slot's driver base, and two of
 * them send a small word table in table order. Only the memory test takes a parameter, which
 * passes from the process function to the selector and ends as one word on each core.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverClearing.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"

namespace
{
struct sCoreWord
{
    UBYTE mCore;
    UWORD mAddress;
    ULONG mValue;
};

// In the order they are written.
constexpr sCoreWord kMemoryScrubWords[] = {
    {0, 2, 0xF0}, {0, 1, 0x01000000}, {1, 2, 0xF0}, {1, 1, 0x01000000}};
// Address 1 is the word the selector switches later, so the test begins stopped on both cores.
constexpr sCoreWord kSDRAMTestWords[] = {
    {0, 1, 0}, {1, 1, 0}, {0, 2, 0x01000000}, {1, 2, 0x01000000}, {0, 3, 0x00040000}, {1, 3, 0x00040000}};
constexpr eJVFXParameterType kSDRAMStart = eJVFXParameterType(153);

template <size_t tCount>
void WriteWords(sFXDriverData& data, const sCoreWord (&words)[tCount])
{
    for (const sCoreWord& word : words)
    {
        data.mDriverBase->WriteCoef(word.mCore, word.mAddress, word.mValue, true, false);
    }
}
} // namespace

void sFXDriverNull::NullConstIni(sFXDriverData&)
{
}

void sFXDriverMemoryScrub::MemoryScrubConstIni(sFXDriverData& data)
{
    WriteWords(data, kMemoryScrubWords);
}

void sFXDriverIntermediateScrub::IntermediateScrubConstIni(sFXDriverData& data)
{
    // The limit has to stay within a UWORD, since an index that wrapped to 0 would never reach it.
    for (UWORD address = 0; address < cFXManagerDriverBase::kCoefficientsPerCore; ++address)
    {
        data.mDriverBase->WriteCoef(0, address, 0, true, false);
        data.mDriverBase->WriteCoef(1, address, 0, true, false);
    }
}

void sFXDriverSDRAMTest::SDRAMTestConstIni(sFXDriverData& data)
{
    WriteWords(data, kSDRAMTestWords);
}

void sFXDriverSDRAMTest::ProcessSDRAMTestParams(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    if (parameter.mType == kSDRAMStart)
    {
        SDRAMTestSelector(data, kSDRAMStart);
        return;
    }
    DEBUG_ERR_TRACE("SDRAM test: parameter type %d, sub-type %d not handled", int(parameter.mType),
                    int(parameter.mSubType));
}

void sFXDriverSDRAMTest::SDRAMTestSelector(sFXDriverData& data, eJVFXParameterType type)
{
    const UWORD value = data.mFXManager->GetParameterValue(type, JVFX_SUB_TYPE_NONE);
    // Cleared before the step is checked, so a rejected step does not stay flagged as changed.
    data.mFXManager->ClearParameterChanged(type, JVFX_SUB_TYPE_NONE);
    const int step = cFXProgramDefine::GetOffsetSteps(value);
    if (step != 0 && step != 1)
    {
        DEBUG_ERR_TRACE("not a test selectable type 0x%X", unsigned(step));
        return;
    }
    const ULONG word = step == 1 ? cFXManagerDriverBase::kUnity : 0;
    data.mDriverBase->WriteCoef(0, 1, word, true, false);
    data.mDriverBase->WriteCoef(1, 1, word, true, false);
}
