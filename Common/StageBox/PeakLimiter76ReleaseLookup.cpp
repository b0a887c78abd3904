#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"

#include "Common/StageBox/ModelLookupTables.h"

#include <array>

namespace
{
using nModelLookupTables::sBreakpoint;

// The steps known by value; the ones between lie on the straight line between
// their neighbours here, which keeps the code rising and spaced as the control is.
constexpr sBreakpoint kBreakpoints[] = {
    {0, 0x73DD}, {1, 0x740F}, {2, 0x7428}, {3, 0x7442}, {31, 0x764D},
    {63, 0x7985}, {95, 0x8C26}, {124, 0x9466}, {125, 0x94A4}, {126, 0x94E4},
};
constexpr size_t kEntries = cPeakLimiter76ReleaseLookup::kLastIndex + 1;
static_assert(nModelLookupTables::BreakpointsSpanTheTable<kEntries>(kBreakpoints),
              "breakpoints rise from the first step to the last");

constexpr std::array<UWORD, kEntries> kTable = nModelLookupTables::FromBreakpoints<kEntries>(kBreakpoints);
static_assert(nModelLookupTables::RisesStrictly(kTable), "release codes rise step by step");
} // namespace

cPeakLimiter76ReleaseLookup::cPeakLimiter76ReleaseLookup() : cNonLinearLookup(kTable.data(), kLastIndex) {}
