/*
 * Holds a gain in decibels for each position of a control and passes the base lookup the same
 * gains as UWORD codes. The decibel list is checked at compile time, while the codes are made on
 * the first construction and shared by every instance.
 */
#include "Common/StageBox/PeakLimiter76InputLookup.h"

#include "Common/StageBox/ModelLookupTables.h"

#include <array>
#include <iterator>

namespace
{
// dB, one per step.
constexpr double kInputGains[] = {
    -40.0, -38.0, -36.0, -34.0, -32.0, -31.0, -30.0, -29.0, -28.0, -27.0,  // 0
    -26.0, -25.0, -24.0, -23.0, -22.0, -21.0, -20.0, -19.5, -19.0, -18.5,  // 10
    -18.0, -17.5, -17.0, -16.5, -16.0, -15.5, -15.0, -14.5, -14.0, -13.5,  // 20
    -13.0, -12.5, -12.0, -11.5, -11.0, -10.5, -10.0, -9.5, -9.0, -8.5,  // 30
    -8.0, -7.5, -7.0, -6.5, -6.0, -5.5, -5.25, -5.0, -4.5, -4.0,  // 40
    -3.75, -3.5, -3.25, -3.0, -2.75, -2.5, -2.25, -2.0, -1.75, -1.5,  // 50
    -1.2, -0.8, -0.4, 0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0,  // 60
    3.5, 4.0, 4.25, 4.5, 4.75, 5.0, 5.25, 5.5, 5.75, 6.0,  // 70
    6.25, 6.5, 6.75, 7.0, 7.5, 8.0, 8.5, 9.0, 9.3, 9.6,  // 80
    10.0, 10.4, 10.8, 11.2, 11.6, 12.0, 12.1, 12.3, 12.5, 12.7,  // 90
    12.9, 13.1, 13.3, 13.5, 13.6, 13.8, 14.0, 14.2, 14.4, 14.6,  // 100
    14.8, 15.0, 15.1, 15.3, 15.5, 15.7, 15.9, 16.1, 16.3, 16.5,  // 110
    16.6, 16.8, 17.0, 17.2, 17.5, 17.7, 18.0,  // 120
};
static_assert(std::size(kInputGains) == cPeakLimiter76InputLookup::kLastIndex + 1, "one gain per step");
// Compares the decibel figures, not the converted codes; spacing may vary, from 2 dB at the bottom
// to 0.1 dB between 12.0 and 12.1.
static_assert(nModelLookupTables::RisesStrictly(kInputGains), "gains rise step by step");

const UWORD* Table()
{
    // Static, so the returned pointer outlives the call; initialisation runs once even when
    // threads construct together.
    static const std::array<UWORD, std::size(kInputGains)> table = nModelLookupTables::FromDecibels(kInputGains);
    return table.data();
}
} // namespace

cPeakLimiter76InputLookup::cPeakLimiter76InputLookup() : cNonLinearLookup(Table(), kLastIndex) {}
