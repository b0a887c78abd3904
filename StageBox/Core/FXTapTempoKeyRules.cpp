/*
 * Adapts the FX engine's tap-delay functions to the table of plain callbacks that the tap-tempo
 * rules accept, and installs that table.
 */
#include "StageBox/Core/FXTapTempoKeyRules.h"

#include "Common/SoftControls/TapTempoRules.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "StageBox/Core/FXTapParameters.h"

namespace
{
// The table passes programs as plain SLONG numbers; the enum has SLONG as its underlying type, so
// the cast keeps every value.
eJVFXProgramType Program(SLONG program)
{
    return eJVFXProgramType(program);
}

// The entries are matched to the members of sTapTempoRules by position, so their order must follow
// that structure. The lambdas capture nothing, so they hold no state of their own.
const sTapTempoRules kRules = {
    [](UBYTE unit) { return cFXTapParameters::GetFXProgramTypeParameter(unit); },
    [](SLONG p, UBYTE unit, bool left) { return cFXTapParameters::GetTapDelayParameter(Program(p), unit, left); },
    [](SLONG p, UBYTE unit) { return cFXTapParameters::GetTapDelayLinkedParameter(Program(p), unit); },
    [](SLONG p, UBYTE unit) { return cFXTapParameters::GetTapDelayLockedToGlobalParameter(Program(p), unit); },
    [](SLONG p, UBYTE unit) { return cFXTapParameters::GetTapDelayBPMModeParameter(Program(p), unit); },
    [](SLONG p) { return cFXTapUtility::HasTapDelayParameter(Program(p)); },
    [](SLONG p) { return cFXTapUtility::HasTapDelayMeterParameter(Program(p)); },
    [](SLONG p, UWORD value) { return cFXTapUtility::IsTapDelayLinked(Program(p), value); },
    [](SLONG p, UWORD value) { return cFXTapUtility::IsTapDelayLockedToGlobal(Program(p), value); },
    [](SLONG p, UWORD value) { return cFXTapUtility::IsTapDelayInBPMMode(Program(p), value); },
    [](SLONG p, bool left) { return cFXTapUtility::GetTapDelayParameterMin(Program(p), left); },
    [](SLONG p, bool left) { return cFXTapUtility::GetTapDelayParameterMax(Program(p), left); },
    [](SLONG p) { return cFXTapUtility::GetTapDelayMeterOnThreshold(Program(p)); },
    nullptr,
};
} // namespace

void cFXTapTempoKeyRules::Install()
{
    // Only the address is handed over; the table has static storage and so stays valid after this
    // call.
    cTapTempoRules::Install(&kRules);
}
