/*
 * Holds the meter step tables as compile-time arrays, has the compiler check their length and
 * order, and then copies them into the vectors that the model pages share. ToList turns such a
 * vector into the list a stepped meter driver takes. The lookups work differently: each is built
 * inside its accessor on the first call and shared from then on.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "Common/StageBox/PeakLimiter76AttackLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Common/StageBox/PeakLimiter76OutputLookup.h"
#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"

#include <cstddef>
#include <iterator>

namespace
{
// Values are in 1/256 dB, so 4096 is +16 dB and -10240 is -40 dB.
constexpr GAIN kComp16TStrip[] = {4096,  2560,  1536,  1024,  512,   256,   0,     -256,  -512, -768,
                                  -1024, -1280, -1536, -2048, -2560, -3840, -5120, -7680, -10240};
// Repeats the strip's entries from -256 down. No check ties the two arrays together, so a change
// to one has to be made in the other by hand.
constexpr GAIN kComp16TGainReduction[] = {-256,  -512,  -768,  -1024, -1280, -1536,
                                          -2048, -2560, -3840, -5120, -7680, -10240};
// There is no entry at 0: the steps around it are 25, about +0.1 dB, and -192, which is -0.75 dB.
constexpr GAIN kComp16VU[] = {
    5120,  4864,  4608,  4352,  4096,  3840,  3635,  3417,  3200,  2982,  2764,  2560,  2304,  2048,
    1792,  1536,  1280,  1024,  768,   512,   256,   25,    -192,  -422,  -640,  -857,  -1075, -1280,
    -1536, -1792, -2048, -2304, -2560, -2816, -3072, -3328, -3584, -3840, -4044, -4262, -4480, -4697,
    -4915, -5120, -5376, -5632, -5888, -6144, -6400, -6656, -6912, -7168, -7424, -7680, -7884, -8102,
    -8320, -8537, -8755, -8960, -9216, -9472, -9728, -9984, -10240, -12800, -15360, -19200};
// The spacing narrows towards 0: 128 (half a dB) between 2304 and 1536, 64 (a quarter) between 768
// and 64, then about 28 just below 0. It widens again to 10 and 15 dB at the bottom.
constexpr GAIN kCompOpto[] = {
    4608,  4277,  3950,  3619,  3292,  2961,  2634,  2304,  2176,  2048,  1920,  1792,   1664,   1536,  1459,
    1382,  1305,  1228,  1152,  1075,  998,   921,   844,   768,   704,   640,   576,    512,    448,   384,
    320,   256,   192,   128,   64,    25,    -28,   -56,   -84,   -112,  -143,  -171,   -199,   -227,  -256,
    -286,  -317,  -345,  -376,  -407,  -437,  -465,  -496,  -527,  -558,  -586,  -616,   -647,   -678,  -706,
    -737,  -768,  -806,  -847,  -885,  -926,  -965,  -1003, -1044, -1082, -1121, -1162,  -1200,  -1241, -1280,
    -1331, -1382, -1433, -1484, -1536, -1587, -1638, -1689, -1740, -1792, -1850, -1909,  -1968,  -2027, -2086,
    -2145, -2206, -2265, -2324, -2383, -2442, -2501, -2560, -2772, -2984, -3200, -3412,  -3624,  -3840, -4052,
    -4264, -4480, -4692, -4904, -5120, -6400, -7680, -10240, -12800, -15360, -19200};
// The top is fine as well: quarter-dB steps from 5056 to 4608, then 3 dB steps down to 768, and
// about 0.2 dB below that.
constexpr GAIN kCompAmplifier76[] = {
    5056,  4992,  4928,  4864,  4800,  4736,  4672,  4608,  3840,  3072,  2304,  1536,  768,   716,   665,
    614,   563,   512,   460,   409,   358,   307,   256,   204,   153,   102,   51,    25,    -40,   -81,
    -128,  -192,  -256,  -296,  -337,  -381,  -424,  -468,  -512,  -596,  -680,  -768,  -808,  -849,  -893,
    -936,  -980,  -1024, -1088, -1152, -1216, -1280, -1408, -1536, -1600, -1664, -1728, -1792, -1920, -2048,
    -2176, -2304, -2432, -2560, -2826, -3092, -3589, -3855, -4352, -4618, -5120, -7680, -10240, -14080, -19200};
// As long as the opto table but with other values, among them an entry at exactly 0, so the two
// are not interchangeable.
constexpr GAIN kCompLevelAmp[] = {
    4608,  3840,  3328,  2816,  2304,  2048,  1792,  1536,  1280,  1024,   896,    768,    750,    732,    714,
    693,   675,   657,   640,   622,   604,   586,   565,   547,   529,    512,    486,    460,    435,    409,
    384,   358,   332,   307,   281,   256,   230,   204,   179,   153,    128,    102,    76,     51,     25,
    0,     -33,   -64,   -94,   -128,  -153,  -179,  -204,  -230,  -256,   -289,   -320,   -350,   -384,   -417,
    -448,  -478,  -512,  -555,  -596,  -640,  -680,  -724,  -768,  -811,   -852,   -896,   -936,   -980,   -1024,
    -1075, -1126, -1177, -1228, -1280, -1344, -1408, -1472, -1536, -1600,  -1664,  -1728,  -1792,  -1876,  -1960,
    -2048, -2176, -2304, -2388, -2472, -2560, -2880, -3200, -3520, -3840,  -4160,  -4480,  -4800,  -5120,  -5632,
    -6400, -7168, -8192, -9216, -10240, -11520, -12800, -14080, -15360, -16640, -19200};
constexpr GAIN kCompDynaCompStrip[] = {3840, 3072, 1536, 768, 0, -768, -1536, -2304, -3072, -4096, -7680};
// Not a part of the strip table, unlike the 16T pair: -256 and -2560, for example, are missing
// there, and this one reaches 10 dB lower.
constexpr GAIN kCompDynaCompGainReduction[] = {-256, -768, -1536, -2560, -3840, -5120, -7680, -10240};

// One entry is one meter step, so a value dropped or added by mistake while editing stops the
// build here. A deliberate change has to update the count too.
static_assert(std::size(kComp16TStrip) == 19, "16T strip steps");
static_assert(std::size(kComp16TGainReduction) == 12, "16T gain reduction steps");
static_assert(std::size(kComp16VU) == 68, "16 VU steps");
static_assert(std::size(kCompOpto) == 116, "opto steps");
static_assert(std::size(kCompAmplifier76) == 75, "76 model steps");
static_assert(std::size(kCompLevelAmp) == 116, "level amplifier steps");
static_assert(std::size(kCompDynaCompStrip) == 11, "dyna-comp strip steps");
static_assert(std::size(kCompDynaCompGainReduction) == 8, "dyna-comp gain reduction steps");

// Taking the array by reference lets the compiler deduce N, which a pointer parameter would lose.
template <std::size_t N> constexpr bool StrictlyDescending(const GAIN (&steps)[N])
{
    // Starts at 1 because each entry is compared with the one before it; a table of one entry
    // passes.
    for (std::size_t i = 1; i < N; ++i)
    {
        // Equal neighbours fail too, as they would make a step of no height: 512 followed by 512
        // returns false, 512 followed by 256 goes on.
        if (steps[i] >= steps[i - 1])
        {
            return false;
        }
    }
    return true;
}
static_assert(StrictlyDescending(kComp16TStrip) && StrictlyDescending(kComp16TGainReduction) &&
                  StrictlyDescending(kComp16VU) && StrictlyDescending(kCompOpto) &&
                  StrictlyDescending(kCompAmplifier76) && StrictlyDescending(kCompLevelAmp) &&
                  StrictlyDescending(kCompDynaCompStrip) && StrictlyDescending(kCompDynaCompGainReduction),
              "a meter's steps run from its top down");

template <std::size_t N> std::vector<GAIN> Steps(const GAIN (&steps)[N])
{
    return std::vector<GAIN>(std::begin(steps), std::end(steps));
}
} // namespace

// A const at namespace scope is normally private to its file; the extern declarations in the
// included header are what make these visible to others. They are filled at run time during
// start-up, so static initialisers in other files must not count on them being ready.
const std::vector<GAIN> COMP_16T_STRIP_STEPS = Steps(kComp16TStrip);
const std::vector<GAIN> COMP_16T_GR_STEPS = Steps(kComp16TGainReduction);
const std::vector<GAIN> COMP_16VU_STEPS = Steps(kComp16VU);
const std::vector<GAIN> COMP_OPTO_STEPS = Steps(kCompOpto);
const std::vector<GAIN> COMP_AMPLIFIER_76_STEPS = Steps(kCompAmplifier76);
const std::vector<GAIN> COMP_LEVEL_AMP_STEPS = Steps(kCompLevelAmp);
const std::vector<GAIN> COMP_DYNA_COMP_STRIP_STEPS = Steps(kCompDynaCompStrip);
const std::vector<GAIN> COMP_DYNA_COMP_GR_STEPS = Steps(kCompDynaCompGainReduction);

QList<GAIN> nCompStepTables::ToList(const std::vector<GAIN>& steps)
{
    // Copies the entries in order, so the list is independent of the table; an empty vector gives
    // an empty list.
    return QList<GAIN>(steps.begin(), steps.end());
}

const cPeakLimiter76InputLookup& nCompLookups::PeakLimiter76Input()
{
    // A function-local static is built once even when several threads arrive together, and the
    // same object is returned on every call. Its address therefore stays valid for drivers until
    // the program's static objects are destroyed. The other accessors below work the same way.
    static const cPeakLimiter76InputLookup lookup;
    return lookup;
}

const cPeakLimiter76OutputLookup& nCompLookups::PeakLimiter76Output()
{
    static const cPeakLimiter76OutputLookup lookup;
    return lookup;
}

const cPeakLimiter76AttackLookup& nCompLookups::PeakLimiter76Attack()
{
    static const cPeakLimiter76AttackLookup lookup;
    return lookup;
}

const cPeakLimiter76ReleaseLookup& nCompLookups::PeakLimiter76Release()
{
    static const cPeakLimiter76ReleaseLookup lookup;
    return lookup;
}

const cMightyCompInGainLookup& nCompLookups::MightyCompInGain()
{
    static const cMightyCompInGainLookup lookup;
    return lookup;
}

const cMightyCompReleaseLookup& nCompLookups::MightyCompRelease()
{
    static const cMightyCompReleaseLookup lookup;
    return lookup;
}
