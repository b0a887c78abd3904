#include "StageBox/Core/CompLookupDiagnostics.h"

#include "StageBox/Core/MightyCompInGainLookup.h"
#include "StageBox/Core/MightyCompReleaseLookup.h"
#include "StageBox/Core/PeakLimiter76AttackLookup.h"
#include "StageBox/Core/PeakLimiter76InputLookup.h"
#include "StageBox/Core/PeakLimiter76OutputLookup.h"
#include "StageBox/Core/PeakLimiter76ReleaseLookup.h"

void cCompLookupDiagnostics::DiagnoseAll() const
{
    // The five 127-step lookups, then the 121-step one; their tables are built once and shared.
    cPeakLimiter76InputLookup().Diagnose();
    cPeakLimiter76OutputLookup().Diagnose();
    cPeakLimiter76AttackLookup().Diagnose();
    cPeakLimiter76ReleaseLookup().Diagnose();
    cMightyCompReleaseLookup().Diagnose();
    cMightyCompInGainLookup().Diagnose();
}
