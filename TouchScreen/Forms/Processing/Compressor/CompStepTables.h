#pragma once

// The constants the compressor-model pages share: the step thresholds of their stepped meters
// (levels in 1/256 dB, strictly descending: the first entry is the meter's top, the last its
// bottom, one step each) and one instance of each non-linear lookup that their rotaries and the
// east soft-rotary block's compressor rotaries turn on. The tables are built during static
// initialisation, the lookups on first use; neither changes after, so any thread reads them
// without a lock.
#include "JVNet/Core/Types.h"

#include <QList>

#include <vector>

class cMightyCompInGainLookup;
class cMightyCompReleaseLookup;
class cPeakLimiter76AttackLookup;
class cPeakLimiter76InputLookup;
class cPeakLimiter76OutputLookup;
class cPeakLimiter76ReleaseLookup;

// The 16T strips, +16 to -40 dB, and their gain reduction, -1 to -40 dB (the strip's last 12).
extern const std::vector<GAIN> COMP_16T_STRIP_STEPS;
extern const std::vector<GAIN> COMP_16T_GR_STEPS;
// The 16 VU meters, +20 to -75 dB.
extern const std::vector<GAIN> COMP_16VU_STEPS;
// The opto meters, +18 to -75 dB.
extern const std::vector<GAIN> COMP_OPTO_STEPS;
// The 76 model's meters, +19.75 to -75 dB.
extern const std::vector<GAIN> COMP_AMPLIFIER_76_STEPS;
// The level amplifier's meters, +18 to -75 dB.
extern const std::vector<GAIN> COMP_LEVEL_AMP_STEPS;
// The dyna-comp strips, +15 to -30 dB, and their gain reduction, -1 to -40 dB.
extern const std::vector<GAIN> COMP_DYNA_COMP_STRIP_STEPS;
extern const std::vector<GAIN> COMP_DYNA_COMP_GR_STEPS;

namespace nCompStepTables
{
// The form a stepped meter driver takes a table in.
QList<GAIN> ToList(const std::vector<GAIN>& steps);
} // namespace nCompStepTables

// The one instance of each lookup; the drivers built on them keep their addresses.
namespace nCompLookups
{
const cPeakLimiter76InputLookup& PeakLimiter76Input();
const cPeakLimiter76OutputLookup& PeakLimiter76Output();
const cPeakLimiter76AttackLookup& PeakLimiter76Attack();
const cPeakLimiter76ReleaseLookup& PeakLimiter76Release();
const cMightyCompInGainLookup& MightyCompInGain();
const cMightyCompReleaseLookup& MightyCompRelease();
} // namespace nCompLookups
