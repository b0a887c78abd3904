/*
 * Turns a hand-spaced list of release times into the table of time codes that the generic lookup
 * works on. Steps widen from 2 ms at the short end to 100 ms at the long end, and the number after
 * each row is the index of its first entry.
 */
#include "Common/StageBox/MightyCompReleaseLookup.h"

#include "AES-Standards/GainConvert.h"
#include "Common/StageBox/ModelLookupTables.h"

#include <array>
#include <cmath>
#include <iterator>

namespace
{
// Milliseconds, one per step.
constexpr UWORD kReleaseTimes[] = {
    5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27,  // 0
    29, 32, 35, 38, 41, 44, 47, 50, 54, 57, 60, 64,  // 12
    68, 72, 76, 80, 84, 88, 92, 96, 99, 102, 105, 108,  // 24
    111, 114, 117, 120, 123, 126, 129, 131, 134, 137, 140, 143,  // 36
    145, 147, 151, 153, 155, 157, 159, 161, 163, 165, 167, 169,  // 48
    171, 173, 175, 178, 180, 185, 190, 195, 200, 205, 210, 215,  // 60
    220, 225, 230, 235, 240, 250, 260, 270, 280, 290, 300, 310,  // 72
    320, 330, 340, 350, 360, 370, 380, 390, 400, 410, 420, 430,  // 84
    440, 450, 460, 470, 480, 490, 500, 510, 525, 540, 560, 580,  // 96
    600, 625, 650, 675, 700, 725, 750, 775, 800, 850, 900, 950,  // 108
    1000, 1050, 1100, 1150, 1200, 1300, 1400,  // 120

};
static_assert(std::size(kReleaseTimes) == cMightyCompReleaseLookup::kLastIndex + 1, "one time per step");
static_assert(nModelLookupTables::RisesStrictly(kReleaseTimes), "times rise step by step");

const UWORD* Table()
{
    // The lambda runs once, on the first call; every instance then shares this array through the
    // returned pointer.
    static const std::array<UWORD, std::size(kReleaseTimes)> table = [] {
        std::array<UWORD, std::size(kReleaseTimes)> codes{};
        for (size_t i = 0; i < codes.size(); ++i)
        {
            // The divisor must stay a floating-point number: 525 becomes 0.525 s, while an integer
            // division would turn every time below 1000 ms into 0.
            codes[i] = TimeToUWORD(kReleaseTimes[i] / 1000.0);
        }
        return codes;
    }();
    return table.data();
}
} // namespace

cMightyCompReleaseLookup::cMightyCompReleaseLookup() : cNonLinearLookup(Table(), kLastIndex) {}
