/*
 * Turns a hand-spaced list of gains in dB into the table of codes that the generic lookup
 * searches. The steps are uneven: 1 dB at both ends and as fine as 0.3 dB around unity. The number
 * after each row is the index of its first entry.
 */
#include "Common/StageBox/MightyCompInGainLookup.h"

#include "Common/StageBox/ModelLookupTables.h"

#include <array>
#include <iterator>

namespace
{
// dB, one per step.
constexpr double kInGains[] = {
    -36.0, -35.0, -34.0, -33.0, -32.0, -31.0, -30.0, -29.5, -29.0, -28.5,  // 0
    -28.0, -27.5, -27.0, -26.5, -26.0, -25.6, -25.2, -24.8, -24.4, -24.0,  // 10
    -23.6, -23.2, -22.8, -22.4, -22.0, -21.6, -21.2, -20.8, -20.4, -20.1,  // 20
    -19.8, -19.5, -19.2, -18.9, -18.6, -18.3, -18.0, -17.7, -17.4, -17.1,  // 30
    -16.8, -16.5, -16.0, -15.5, -15.0, -14.5, -14.0, -13.5, -13.1, -12.7,  // 40
    -12.3, -11.9, -11.5, -11.1, -10.7, -10.3, -9.9, -9.6, -9.3, -9.0,  // 50
    -8.7, -8.4, -8.1, -7.7, -7.4, -7.1, -6.7, -6.4, -6.1, -5.8,  // 60
    -5.4, -5.0, -4.6, -4.2, -3.8, -3.4, -3.0, -2.6, -2.2, -1.8,  // 70
    -1.5, -1.2, -0.9, -0.6, -0.3, 0.0, 0.3, 0.6, 0.9, 1.2,  // 80
    1.5, 1.8, 2.1, 2.6, 3.1, 3.6, 4.1, 4.6, 5.1, 5.6,  // 90
    6.1, 6.6, 7.1, 7.6, 8.0, 8.4, 8.8, 9.2, 9.6, 10.0,  // 100
    10.4, 10.8, 11.2, 11.6, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0,  // 110
    18.0,  // 120
};
static_assert(std::size(kInGains) == cMightyCompInGainLookup::kLastIndex + 1, "one gain per step");
static_assert(nModelLookupTables::RisesStrictly(kInGains), "gains rise step by step");

// The base class is constructed before anything of the derived class exists, so the table comes
// from a function and not from a member. The static is built once, on the first call, and the
// pointer stays valid for later instances.
const UWORD* Table()
{
    static const std::array<UWORD, std::size(kInGains)> table = nModelLookupTables::FromDecibels(kInGains);
    return table.data();
}
} // namespace

cMightyCompInGainLookup::cMightyCompInGainLookup() : cNonLinearLookup(Table(), kLastIndex) {}
