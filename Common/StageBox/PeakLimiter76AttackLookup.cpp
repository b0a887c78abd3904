#include "Common/StageBox/PeakLimiter76AttackLookup.h"

#include "Common/StageBox/ModelLookupTables.h"

#include <array>

namespace
{
using nModelLookupTables::sBreakpoint;

// The steps known by value; the ones between lie on the straight line between
// their neighbours here, which keeps the code rising and spaced as the control is.
constexpr sBreakpoint kBreakpoints[] = {
    {0, 0xA9E9}, {1, 0xAA1D}, {2, 0xAA52}, {3, 0xAA89}, {31, 0xAED7},
    {63, 0xB4A3}, {95, 0xBD7F}, {124, 0xC370}, {125, 0xC3F5}, {126, 0xC481},
};
constexpr size_t kEntries = cPeakLimiter76AttackLookup::kLastIndex + 1;
static_assert(nModelLookupTables::BreakpointsSpanTheTable<kEntries>(kBreakpoints),
              "breakpoints rise from the first step to the last");

constexpr std::array<UWORD, kEntries> kTable = nModelLookupTables::FromBreakpoints<kEntries>(kBreakpoints);
static_assert(nModelLookupTables::RisesStrictly(kTable), "attack codes rise step by step");
} // namespace

cPeakLimiter76AttackLookup::cPeakLimiter76AttackLookup() : cNonLinearLookup(kTable.data(), kLastIndex) {}
