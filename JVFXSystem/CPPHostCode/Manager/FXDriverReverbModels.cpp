// The reverbs' reflection models: pre-delay and size (for "EMT" the decay
// delay) turned into the taps of the early reflections, the decay feed and the
// late reflections, and the lengths of the diffuser and tank lines. The
// precision of each step (single or double) is part of the result: the words
// must come out exactly, so each step says which it uses.
#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"

#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"

#include <algorithm>

namespace
{
constexpr UBYTE kCore0 = 0;
// A tap the model leaves silent.
constexpr ULONG kFixedTapWord = 0xAAA0;

// Sends every word of the models to core 0. In these models the flag is true for delay and
// line-length words and false for gain words, so a new write should follow the same split.
void Write(sFXDriverData& data, ULONG address, ULONG value, bool first)
{
    data.mDriverBase->WriteCoef(kCore0, address, value, first, false);
}
// Keeps the two's complement bits of a signed gain: -16777216 goes out as 0xFF000000, so a
// negative gain inverts the reflection.
ULONG Gain(SLONG gain)
{
    return ULONG(gain);
}
// Counts 96 samples to the millisecond: 10 ms becomes 960 samples, and so the delay word 15360.
SLONG PredelaySamples(int ms)
{
    return SLONG(float(ms) * 96.0f);
}

// Pairs the coefficient addresses of one tap with its place and level, so the models can be tables
// run through a loop.
struct sTap
{
    UWORD mDelay;
    UWORD mGain;
    // Counted from the base that the loop adds. "EMT" and the early "Hall" taps use it as plain
    // samples; the plate and the late "Hall" taps scale it, truncate and then double it.
    SLONG mPosition;
    SLONG mGainWord;
};

// Takes the four lengths separately and writes running sums, with address 83 ending first. The
// plate at size 1 passes 262, 208, 614 and 830, so 83 to 80 get 16 times 262, 470, 1084 and 1914.
void WriteDiffusers(sFXDriverData& data, SLONG a, SLONG b, SLONG c, SLONG d)
{
    // Four diffuser line ends, each the sum of the lengths before it.
    Write(data, 80, ULONG(16 * (a + b + c + d)), true);
    Write(data, 81, ULONG(16 * (a + b + c)), true);
    Write(data, 82, ULONG(16 * (a + b)), true);
    Write(data, 83, ULONG(16 * a), true);
}

// The tank's four line ends from a scale: e_k = trunc(2 * (k * scale) - 2) in single precision.
void WriteTank(sFXDriverData& data, float scale)
{
    // A scale of 1 gives lengths 14, 58, 44 and 88, so address 17 ends at 204 samples and address
    // 20 at 88. The scale must be large enough to keep the shortest length, 16 * scale - 2,
    // positive.
    auto length = [scale](float k) { return SLONG(2.0f * (k * scale) - 2.0f); };
    const SLONG e8 = length(8.0f);
    const SLONG e30 = length(30.0f);
    const SLONG e23 = length(23.0f);
    const SLONG e45 = length(45.0f);
    Write(data, 17, ULONG(16 * (e8 + e30 + e23 + e45)), true);
    Write(data, 18, ULONG(16 * (e30 + e23 + e45)), true);
    Write(data, 19, ULONG(16 * (e23 + e45)), true);
    Write(data, 20, ULONG(16 * e45), true);
}

// "Hall" and "Room" share their line lengths, from the size held at 6.
void WriteHallLines(sFXDriverData& data, int size)
{
    // The limit applies to the lines alone: the callers go on using the full size for their taps
    // and gains. The last two lengths, 614 and 830 samples, do not scale. At size 1 the ends are
    // 272, 498, 1112 and 1942 samples.
    const float s = float(std::min(size, 6));
    const SLONG a = SLONG(272.0f * s);
    const SLONG b = SLONG(226.0f * s);
    Write(data, 80, ULONG(16 * (a + b + 1444)), true);
    Write(data, 81, ULONG(16 * (a + b + 614)), true);
    Write(data, 82, ULONG(16 * (a + b)), true);
    Write(data, 83, ULONG(16 * a), true);
    WriteTank(data, s);
}

// Loads a fixed delay that follows neither pre-delay nor size, 2730 samples, along with the zero
// gain.
void WriteSilentTap(sFXDriverData& data, UWORD delay, UWORD gain)
{
    Write(data, delay, kFixedTapWord, true);
    Write(data, gain, 0, false);
}
} // namespace

namespace nFXReverb
{
void WriteEMTModel(sFXDriverData& data, int predelayMs, int decayDelay)
{
    const SLONG p = PredelaySamples(predelayMs);
    const SLONG d = SLONG(float(decayDelay) * 96.0f);
    for (UWORD address : {80, 81, 82, 83})
    {
        // The lines shrink to two samples each, whatever the parameters: 80 to 83 get ends of 8,
        // 6, 4 and 2 samples, and 17 to 20 the same.
        Write(data, address, ULONG(0x80 - 0x20 * (address - 80)), true);
    }
    for (UWORD address : {17, 18, 19, 20})
    {
        Write(data, address, ULONG(0x80 - 0x20 * (address - 17)), true);
    }
    // The added 0x3C00 is 960 samples, or 10 ms. A pre-delay of 160 ms gives 16320 samples and
    // still fits; 161 ms gives 16416, so the tap is parked at the longest word with its gain at 0.
    const ULONG predelayWord = ULONG(16 * p + 0x3C00);
    const bool fits = predelayWord <= kLongestTapWord;
    Write(data, 16, fits ? predelayWord : kLongestTapWord, true);
    Write(data, 41, fits ? 0x04000000 : 0, false);
    static constexpr sTap kEarly[] = {
        {11, 42, 2688, SLONG(0xFD000000)}, {12, 43, 3744, 0x02000000}, {13, 44, 4096, 0x00010624},
        {8, 45, 6016, 0x00010624},         {9, 46, 6674, 0x00010624},  {10, 47, 32, SLONG(0xFB333334)},
        {4, 48, 1564, 0x02666666},         {5, 49, 2304, SLONG(0xFE000000)}, {6, 50, 2592, 0x01000000},
        {21, 51, 6176, 0x00010624},        {22, 52, 7456, 0x00010624},
    };
    for (const sTap& tap : kEarly)
    {
        SizeLimitedLoad(data, tap.mDelay, tap.mGain, ULONG(16 * (p + tap.mPosition)), Gain(tap.mGainWord));
    }
    // Held at the longest word instead of being parked: pre-delay and decay delay of 100 ms each
    // would give 21120 samples and are cut to 16378. The fixed part, 0x7800, is 1920 samples.
    Write(data, 23, std::min(ULONG(16 * (p + d) + 0x7800), kLongestTapWord), true);
    Write(data, 55, 0, false);
    // No late reflections: every late tap short and silent.
    for (UWORD address = 24; address <= 32; ++address)
    {
        // The gain address lies 32 above the delay address up to 32 (gain 64), but 34 above from
        // 34 on (gain 68). Tap 33 with gain 67 belongs to neither loop's range, hence its separate
        // writes.
        Write(data, address, 0x200, true);
        Write(data, address + 32u, 0, false);
    }
    Write(data, 33, 0x100, true);
    Write(data, 67, 0, false);
    for (UWORD address = 34; address <= 38; ++address)
    {
        Write(data, address, 0x200, true);
        Write(data, address + 34u, 0, false);
    }
    Write(data, 74, 0, false);
}

void WriteHallModel(sFXDriverData& data, int predelayMs, int size)
{
    const SLONG p = PredelaySamples(predelayMs);
    WriteHallLines(data, size);
    BoundedTap(data, 16, 41, p + 2, 0x01800000);
    static constexpr sTap kEarly[] = {
        {11, 42, 384, 0x01E00000},  {12, 43, 928, SLONG(0xFF628F5D)}, {13, 44, 2578, 0x015FBE76},
        {8, 45, 3872, 0x013FDF3B},  {9, 46, 5138, SLONG(0xFFA00000)}, {10, 47, 192, 0x01E00000},
        {4, 48, 578, 0x01800000},   {5, 49, 1010, 0x00C00000},        {6, 50, 2766, 0x013FDF3B},
        {21, 51, 4384, 0x015FBE76}, {22, 52, 5856, 0x00600000},
    };
    for (const sTap& tap : kEarly)
    {
        SizeLimitedLoad(data, tap.mDelay, tap.mGain, ULONG(16 * p + 16 * tap.mPosition), Gain(tap.mGainWord));
    }
    // Start of the late reflections, worked out in double: size 1 gives 6060 samples after the
    // pre-delay. The decay feed below is worked out in single and comes 1760 samples earlier, at
    // 4300.
    const SLONG late = p + SLONG((230.0 * size + 2800.0) * 2.0);
    const SLONG decay = late - SLONG((80.0f * float(size) + 800.0f) * 2.0f);
    // Spacing and level factors, computed in double and then rounded to single. Both are 1.0 at
    // size 1; at size 6 the spacing grows to 1.1 and the gains to 1.5 times.
    const float u = float(0.02 * size + 0.98);
    const float t = float(0.1 * size + 0.9);
    BoundedTap(data, 23, 55, decay, Gain(SLONG(16777216.0f * t)));
    const SLONG w = SLONG(54525952.0f * t);
    const SLONG a = SLONG(58720256.0f * t);
    const SLONG b = SLONG(56623104.0f * t);
    // Built on each call because the gains depend on the size. The two negative gains are
    // multiplied in double and the others in single; swapping the precision can change the
    // truncated word.
    const sTap lateTaps[] = {
        {24, 56, 169, w},  {25, 57, 385, a},  {26, 58, 626, b},  {27, 59, 841, w},
        {28, 60, 32, SLONG(-16777216.0 * double(t))},            {29, 61, 329, b},
        {30, 62, 528, w},  {31, 63, 752, a},  {32, 64, 921, b},  {33, 67, 1065, b},
        {34, 68, 1209, SLONG(50331648.0f * t)},                  {35, 69, 1440, SLONG(20971520.0f * t)},
        {36, 70, 1040, w}, {37, 71, 1264, SLONG(double(t) * -14680064.0)},
        {38, 72, 1392, SLONG(18874368.0f * t)},
    };
    for (const sTap& tap : lateTaps)
    {
        // Truncated before doubling, so the offset stays even. At size 6, position 169 becomes
        // 185.9, then 185, then 370 samples; doubling first would give 371.
        const SLONG position = late + 2 * SLONG(float(tap.mPosition) * u);
        // Tap 33 goes through the direct write in the plate, "Hall" and "Room" alike, so when it
        // does not fit it is parked and silenced, not moved to the start of its line.
        if (tap.mDelay == 33)
        {
            BoundedTap(data, tap.mDelay, tap.mGain, position, Gain(tap.mGainWord));
            continue;
        }
        SizeLimitedLoad(data, tap.mDelay, tap.mGain, ULONG(16 * position), Gain(tap.mGainWord));
    }
    Write(data, 74, 0, false);
}

void WritePlateModel(sFXDriverData& data, int predelayMs, int size)
{
    const SLONG p = PredelaySamples(predelayMs);
    // The scale is 1.0 at size 1 and 2.0002 at size 4. The product is taken in double and rounded
    // to single before any length is scaled.
    const float x = float(double(float(size - 1)) * 0.3334 + 1.0);
    auto scaled = [x](SLONG k) { return SLONG(float(k) * x); };
    WriteDiffusers(data, scaled(262), scaled(208), scaled(614), scaled(830));
    WriteTank(data, x);
    // The scale is truncated first, so this moves in jumps of two samples: sizes 1 to 3 give 2
    // samples after the pre-delay, size 4 gives 4.
    BoundedTap(data, 16, 41, p + 2 * SLONG(x), 0x04400000);
    // Position 0 marks a tap the plate leaves silent.
    static constexpr sTap kEarly[] = {
        {11, 42, 121, 0x02E00000}, {12, 43, 321, SLONG(0xFD200000)}, {13, 44, 0, 0},
        {8, 45, 0, 0},             {9, 46, 0, 0},                    {10, 47, 33, 0x03200000},
        {4, 48, 160, SLONG(0xFBE00000)}, {5, 49, 361, 0x04600000},   {6, 50, 0, 0},
        {21, 51, 0, 0},            {22, 52, 0, 0},
    };
    static constexpr sTap kFirstLate[] = {
        {24, 56, 313, 0x04400000}, {25, 57, 672, SLONG(0xFD400000)}, {26, 58, 0, 0},
        {27, 59, 0, 0},            {28, 60, 64, SLONG(0xFD000000)},  {29, 61, 406, 0x04200000},
        {30, 62, 628, 0x02800000}, {31, 63, 0, 0},                   {32, 64, 0, 0},
    };
    static constexpr sTap kSecondLate[] = {
        {34, 68, 359, SLONG(0xFD600000)}, {35, 69, 548, 0x02C00000}, {36, 70, 32, 0x04600000},
        {37, 71, 313, 0x02600000},        {38, 72, 659, SLONG(0xFD800000)},
    };
    // Places a table of taps after a base. Each position is scaled, truncated and doubled: at size
    // 1 the early tap at 121 sounds 242 samples after the pre-delay. A real tap cannot stand at
    // position 0, as that value selects the silent one.
    auto writeGroup = [&data, &scaled](SLONG from, const sTap* taps, size_t count) {
        for (size_t i = 0; i < count; ++i)
        {
            const sTap& tap = taps[i];
            if (tap.mPosition == 0)
            {
                WriteSilentTap(data, tap.mDelay, tap.mGain);
                continue;
            }
            SizeLimitedLoad(data, tap.mDelay, tap.mGain, ULONG(16 * (from + 2 * scaled(tap.mPosition))),
                            Gain(tap.mGainWord));
        }
    };
    writeGroup(p, kEarly, sizeof(kEarly) / sizeof(kEarly[0]));
    // Unlike the tap positions, the bases of the two late groups are scaled without doubling, and
    // both count from the pre-delay: 1248 and 3076 samples at size 1. Each base also carries a
    // direct tap of its own, 23 and 33.
    const SLONG first = p + scaled(1248);
    BoundedTap(data, 23, 55, first, 0x03200000);
    writeGroup(first, kFirstLate, sizeof(kFirstLate) / sizeof(kFirstLate[0]));
    const SLONG second = p + scaled(3076);
    BoundedTap(data, 33, 67, second, 0x04200000);
    writeGroup(second, kSecondLate, sizeof(kSecondLate) / sizeof(kSecondLate[0]));
    Write(data, 74, 0, false);
}

void WriteRoomModel(sFXDriverData& data, int predelayMs, int size)
{
    const SLONG p = PredelaySamples(predelayMs);
    // At size 1 the early spacing is 0.745 and the late factor 1.0. Growing size spreads the early
    // taps and raises the late gains, while the early gain falls by 3 percent of 0x08000000 a
    // step.
    const float m = float(0.045 * size + 0.7);
    const float v = float(0.14 * size + 0.86);
    const SLONG g = SLONG(float(1.0 - 0.03 * size) * 134217728.0f);
    WriteHallLines(data, size);
    BoundedTap(data, 16, 41, p + 2 * SLONG(m + m), Gain(g));
    // A tap whose gain is a multiple of a base gain. The position has two units: unscaled half
    // samples in the early table, finished delay words in the late one.
    struct sScaledTap
    {
        UWORD mDelay;
        UWORD mGain;
        SLONG mPosition;
        double mFactor;
    };
    static constexpr sScaledTap kEarly[] = {
        {11, 42, 144, 0.9},   {12, 43, 480, -0.8}, {13, 44, 624, 0.65},  {8, 45, 864, 0.7},
        {9, 46, 1104, -0.5},  {10, 47, 16, -1.0},  {4, 48, 240, -0.9},   {5, 49, 480, 0.8},
        {6, 50, 768, -0.65},  {21, 51, 912, -0.7}, {22, 52, 1136, 0.5},
    };
    for (const sScaledTap& tap : kEarly)
    {
        // Both branches agree for a factor of -1.0, since a 32-bit integer is exact in double; the
        // other products are truncated toward zero.
        const SLONG gain = tap.mDelay == 10 ? -g : SLONG(tap.mFactor * double(g));
        SizeLimitedLoad(data, tap.mDelay, tap.mGain, ULONG(16 * (p + 2 * SLONG(float(tap.mPosition) * m))),
                        Gain(gain));
    }
    // At size 1 the late group starts 1600 samples after the pre-delay and the decay feed 1540
    // before that, at 60.
    const SLONG late = p + SLONG(1600.0f * v);
    const SLONG decay = late - SLONG((70.0f * float(size) + 700.0f) * 2.0f);
    const SLONG h = SLONG(12582912.0f * v);
    BoundedTap(data, 23, 55, decay, Gain(h));
    // Offsets as delay words (samples * 16); 33 is the one direct tap.
    static constexpr sScaledTap kLate[] = {
        {24, 56, 0x1520, 3.5}, {25, 57, 0x3020, 3.2}, {26, 58, 0x4E40, 3.2}, {27, 59, 0x6920, 3.0},
        {28, 60, 0x0400, -1.0}, {29, 61, 0x2920, 3.5}, {30, 62, 0x4200, 3.3}, {31, 63, 0x5E00, -3.1},
        {32, 64, 0x7320, 3.0}, {33, 67, 16 * 2130, 2.7}, {34, 68, 0x9720, 2.5}, {35, 69, 0xB400, 1.8},
        {36, 70, 0x8200, 2.6}, {37, 71, 0x9E00, -1.9}, {38, 72, 0xAE00, 1.3},
    };
    // The offsets do not scale with size; the whole group moves with its start. They equal the
    // late "Hall" pattern at size 1: 0x1520 is 338 samples, twice 169.
    for (const sScaledTap& tap : kLate)
    {
        const SLONG gain = tap.mDelay == 28 ? -h : SLONG(tap.mFactor * double(h));
        if (tap.mDelay == 33)
        {
            // The direct write takes samples, so the word offset is divided back: 34080 / 16 is
            // 2130.
            BoundedTap(data, tap.mDelay, tap.mGain, late + tap.mPosition / 16, Gain(gain));
            continue;
        }
        SizeLimitedLoad(data, tap.mDelay, tap.mGain, ULONG(16 * late + tap.mPosition), Gain(gain));
    }
    Write(data, 74, 0, false);
}
} // namespace nFXReverb
