/*
 * Turns a list of decibel gains into the UWORD code table that the base lookup works from.
 * Position in the list is the step number, so inserting or removing a gain shifts every later
 * step.
 */
#include "Common/StageBox/PeakLimiter76OutputLookup.h"

#include "Common/StageBox/ModelLookupTables.h"

#include <array>
#include <iterator>

namespace
{
// dB, one per step.
constexpr double kOutputGains[] = {
    -80.0, -65.0, -50.0, -40.0, -39.0, -38.0, -37.0, -36.0, -35.0, -34.0,  // 0
    -33.0, -32.0, -31.0, -30.0, -29.0, -28.0, -27.0, -26.0, -25.0, -24.0,  // 10
    -23.0, -22.0, -21.0, -20.0, -19.5, -19.0, -18.5, -18.0, -17.5, -17.0,  // 20
    -16.5, -16.0, -15.5, -15.0, -14.5, -14.0, -13.5, -13.0, -12.5, -12.0,  // 30
    -11.5, -11.0, -10.5, -10.0, -9.5, -9.0, -8.5, -8.0, -7.5, -7.0,  // 40
    -6.5, -6.0, -5.5, -5.0, -4.5, -4.0, -3.5, -3.0, -2.5, -2.0,  // 50
    -1.5, -1.0, -0.5, 0.0, 0.375, 0.75, 1.125, 1.5, 1.875, 2.25,  // 60
    2.625, 3.0, 3.375, 3.75, 4.125, 4.5, 4.875, 5.25, 5.625, 6.0,  // 70
    6.375, 6.75, 7.125, 7.5, 7.875, 8.25, 8.625, 9.0, 9.375, 9.75,  // 80
    10.125, 10.5, 10.875, 11.25, 11.625, 12.0, 12.1875, 12.375, 12.5625, 12.75,  // 90
    12.9375, 13.125, 13.3125, 13.5, 13.6875, 13.875, 14.0625, 14.25, 14.4375, 14.625,  // 100
    14.8125, 15.0, 15.1875, 15.375, 15.5625, 15.75, 15.9375, 16.125, 16.3125, 16.5,  // 110
    16.6875, 16.875, 17.0625, 17.3, 17.53125, 17.765625, 18.0,  // 120
};
// The last row holds seven gains, steps 120 to 126, which makes 127 entries for a last index of
// 126.
static_assert(std::size(kOutputGains) == cPeakLimiter76OutputLookup::kLastIndex + 1, "one gain per step");
// Steps may differ in size but never repeat or fall: 15 dB at the bottom, 0.5 dB just below step
// 63, 0.375 dB just above it.
static_assert(nModelLookupTables::RisesStrictly(kOutputGains), "gains rise step by step");

const UWORD* Table()
{
    // Must stay static, because the caller receives a bare pointer into it.
    static const std::array<UWORD, std::size(kOutputGains)> table = nModelLookupTables::FromDecibels(kOutputGains);
    return table.data();
}
} // namespace

cPeakLimiter76OutputLookup::cPeakLimiter76OutputLookup() : cNonLinearLookup(Table(), kLastIndex) {}
