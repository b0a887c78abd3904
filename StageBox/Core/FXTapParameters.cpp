/*
 * Answers which message method carries a given tap-delay setting of an FX unit. A query checks the
 * unit, finds the program's row in a fixed table, and has the installed definitions turn the row's
 * type and sub-type into a slot, which becomes a method number. The definitions are shared through
 * one atomic pointer and have to be installed before the slot look-ups can succeed. An answer of 0
 * means no parameter, which no real number here can equal, as they start at 0x1000.
 */
#include "StageBox/Core/FXTapParameters.h"

#include "JVNet/Core/Trace.h"

#include <atomic>

namespace
{
constexpr UBYTE kFXUnitCount = 16;
// Parameter n of an FX unit is method 0x1000 + n; slot i of its program is parameter 2 + i.
constexpr UWORD kProgramTypeParameter = 0x1000;
constexpr UWORD kFirstSlotParameter = 0x1002;

// The parameters of a tap-delay program, by the FX engine's type and sub-type numbers.
struct sTapDelayProgram
{
    SLONG mProgram;
    SLONG mDelayType;
    SLONG mLeftSubType;
    SLONG mRightSubType;
    SLONG mLinkedType;
    SLONG mBPMModeType;
};
static_assert(sizeof(sTapDelayProgram) == 24, "six 32-bit numbers");

// Values follow the field order of sTapDelayProgram. A program without a row here has no tap-delay
// parameters as far as these queries go.
constexpr sTapDelayProgram kTapDelayPrograms[] = {
    {21, 118, 54, 55, 121, 127}, // "Bucket Brigade": "Delay V1", "DlyLink", "BPM/MS MODE"
    {22, 131, 56, 57, 139, 141}, // "Delay": "Delay", "DlyLink", "BPM/MS MODE"
};
// "LockGlobal", shared by both programs.
constexpr SLONG kLockedToGlobalType = 117;
// Passed for link, lock and BPM mode, which have no separate left and right entries.
constexpr SLONG kNoSubType = 0;

// The release store pairs with the acquire loads, so a thread that sees the pointer also sees the
// structure as it was filled in before installation.
std::atomic<const sFXProgramDefinitions*> gDefinitions{nullptr};

bool IsValidUnit(UBYTE fxUnit)
{
    if (fxUnit >= kFXUnitCount)
    {
        DEBUG_ERR_TRACE("FXUnit %d is not valid", static_cast<int>(fxUnit));
        return false;
    }
    return true;
}

// Returns null without a trace for other programs, and the callers turn that into 0.
const sTapDelayProgram* FindTapDelayProgram(eJVFXProgramType program)
{
    for (const sTapDelayProgram& tapDelay : kTapDelayPrograms)
    {
        if (tapDelay.mProgram == program)
        {
            return &tapDelay;
        }
    }
    return nullptr;
}

UWORD SlotParameter(const sTapDelayProgram& tapDelay, SLONG type, SLONG subType)
{
    // Loaded once into a local, so the null check and the call use the same definitions even if
    // another thread replaces the pointer in between.
    const sFXProgramDefinitions* definitions = gDefinitions.load(std::memory_order_acquire);
    if (definitions == nullptr || definitions->mGetParameterIndex == nullptr)
    {
        DEBUG_ERR_TRACE("FX program definitions are not installed; no parameter for program %d",
                        static_cast<int>(tapDelay.mProgram));
        return 0;
    }
    const UBYTE slot = definitions->mGetParameterIndex(static_cast<eJVFXProgramType>(tapDelay.mProgram),
                                                       static_cast<eJVFXParameterType>(type),
                                                       static_cast<eJVFXParameterSubType>(subType));
    // Slot 3, for example, gives 0x1005. The unit plays no part in the number; callers only check
    // its range.
    return static_cast<UWORD>(kFirstSlotParameter + slot);
}
} // namespace

void cFXTapParameters::SetProgramDefinitions(const sFXProgramDefinitions* definitions)
{
    gDefinitions.store(definitions, std::memory_order_release);
}

void cFXTapParameters::Initialise()
{
    const sFXProgramDefinitions* definitions = gDefinitions.load(std::memory_order_acquire);
    if (definitions == nullptr || definitions->mInitialise == nullptr)
    {
        DEBUG_ERR_TRACE("FX program definitions are not installed");
        return;
    }
    definitions->mInitialise();
}

UWORD cFXTapParameters::GetFXProgramTypeParameter(UBYTE fxUnit)
{
    return IsValidUnit(fxUnit) ? kProgramTypeParameter : 0;
}

UWORD cFXTapParameters::GetTapDelayParameter(eJVFXProgramType program, UBYTE fxUnit, bool left)
{
    if (!IsValidUnit(fxUnit))
    {
        return 0;
    }
    const sTapDelayProgram* tapDelay = FindTapDelayProgram(program);
    if (tapDelay == nullptr)
    {
        return 0;
    }
    // Both voices share the delay type and differ in sub-type: program 21 looks up type 118 with
    // 54 for left and 55 for right.
    return SlotParameter(*tapDelay, tapDelay->mDelayType, left ? tapDelay->mLeftSubType : tapDelay->mRightSubType);
}

UWORD cFXTapParameters::GetTapDelayLinkedParameter(eJVFXProgramType program, UBYTE fxUnit)
{
    if (!IsValidUnit(fxUnit))
    {
        return 0;
    }
    const sTapDelayProgram* tapDelay = FindTapDelayProgram(program);
    return tapDelay == nullptr ? 0 : SlotParameter(*tapDelay, tapDelay->mLinkedType, kNoSubType);
}

UWORD cFXTapParameters::GetTapDelayLockedToGlobalParameter(eJVFXProgramType program, UBYTE fxUnit)
{
    if (!IsValidUnit(fxUnit))
    {
        return 0;
    }
    const sTapDelayProgram* tapDelay = FindTapDelayProgram(program);
    return tapDelay == nullptr ? 0 : SlotParameter(*tapDelay, kLockedToGlobalType, kNoSubType);
}

UWORD cFXTapParameters::GetTapDelayBPMModeParameter(eJVFXProgramType program, UBYTE fxUnit)
{
    if (!IsValidUnit(fxUnit))
    {
        return 0;
    }
    const sTapDelayProgram* tapDelay = FindTapDelayProgram(program);
    return tapDelay == nullptr ? 0 : SlotParameter(*tapDelay, tapDelay->mBPMModeType, kNoSubType);
}
