/*
 * Turns a control position into a left and a right gain using two fixed tables, one for pan and
 * one for balance. Each table describes the left side only, and ReadLaw reads it from the opposite
 * end for the right. Compile-time checks guard the tables' size, direction and end values, so a
 * bad edit stops the build.
 */
#include "StageBox/Core/PanLookup.h"

#include "JVNet/Core/Trace.h"

#include <iterator>

namespace
{
constexpr int kPositions = kPanLastPosition + 1;

// Gain of the left path by position; the right path reads it mirrored. The
// centre is three positions wide at -4 dB.
constexpr GAIN kPanLaw[] = {
    0,     -5,    -12,   -23,   -35,   -51,   -68,   -86,   -107,  -129,   // 0-9
    -152,  -176,  -201,  -227,  -255,  -283,  -312,  -342,  -372,  -403,   // 10-19
    -435,  -468,  -501,  -535,  -570,  -605,  -640,  -676,  -713,  -750,   // 20-29
    -788,  -826,  -865,  -904,  -944,  -984,  -1024, -1024, -1024, -1066,  // 30-39
    -1107, -1149, -1191, -1234, -1277, -1321, -1366, -1410, -1456, -1502,  // 40-49
    -1549, -1597, -1646, -1696, -1749, -1803, -1861, -1923, -1990, -2064,  // 50-59
    -2147, -2243, -2355, -2488, -2649, -2848, -3098, -3413, -3819, -4345,  // 60-69
    -5037, -5958, -7202, -8914, -32767,                                    // 70-74
};

// Balance leaves a side at 0 dB until the control passes the centre band
// towards the other side.
constexpr GAIN kBalanceLaw[] = {
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,      // 0-9
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,      // 10-19
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,      // 20-29
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,      // 30-39
    -85,   -170,  -255,  -340,  -425,  -512,  -640,  -768,  -896,  -1152,  // 40-49
    -1260, -1368, -1476, -1584, -1920, -2080, -2240, -2400, -2560, -2880,  // 50-59
    -3200, -3520, -3840, -4160, -4480, -4800, -5120, -5760, -6400, -7040,  // 60-69
    -7680, -8480, -9280, -10080, -32767,                                   // 70-74
};

// The arrays take their size from their entries, so a lost or extra one shows up here.
static_assert(std::size(kPanLaw) == kPositions, "one pan gain per position");
static_assert(std::size(kBalanceLaw) == kPositions, "one balance gain per position");

// A mistyped entry usually breaks the fall from 0 dB to off.
constexpr bool FallsFromUnityToOff(const GAIN (&law)[kPositions])
{
    for (int position = 1; position < kPositions; ++position)
    {
        // Equal neighbours are allowed, as the pan centre and the flat half of the balance law
        // need them.
        if (law[position] > law[position - 1])
        {
            return false;
        }
    }
    return law[0] == 0 && law[kPositions - 1] == -32767;
}
static_assert(FallsFromUnityToOff(kPanLaw), "pan law falls from 0 dB to off");
static_assert(FallsFromUnityToOff(kBalanceLaw), "balance law falls from 0 dB to off");
// Gains are in 1/256 dB: -1024 / 256 = -4.
static_assert(kPanLaw[kPanCentrePosition] == -1024, "pan centre is -4 dB");

bool ReadLaw(const GAIN (&law)[kPositions], GAIN& left, GAIN& right, UBYTE position)
{
    if (position > kPanLastPosition)
    {
        DEBUG_ERR_TRACE("Value Out of Range = %d", position);
        // Left and right keep their old values, so callers must check the result.
        return false;
    }
    left = law[position];
    // Pan position 40 gives left -1107 and, from entry 74 - 40 = 34, right -944.
    right = law[kPanLastPosition - position];
    return true;
}
} // namespace

bool cPanLookup::GetPanGains(GAIN& left, GAIN& right, UBYTE position) const
{
    return ReadLaw(kPanLaw, left, right, position);
}

bool cPanLookup::GetBalanceGains(GAIN& left, GAIN& right, UBYTE position) const
{
    // Both sides stay at 0 dB for positions 35 to 39. At 40 the left drops to -85 while the right,
    // read from entry 34, is still 0.
    return ReadLaw(kBalanceLaw, left, right, position);
}
