#include "StageBox/Core/CompLookupDiagnostics.h"

#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "Common/StageBox/PeakLimiter76AttackLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Common/StageBox/PeakLimiter76OutputLookup.h"
#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"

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
