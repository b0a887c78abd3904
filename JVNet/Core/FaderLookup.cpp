#include "JVNet/Core/FaderLookup.h"

#include <iterator>

namespace
{
struct sFaderBreakpoint
{
    int mPosition;
    UWORD mEntry;
};

// Between breakpoints the law is the straight line, fraction dropped.
constexpr sFaderBreakpoint kBreakpoints[] = {
    {0, 0},        // off
    {1, 7424},     // -99 dB
    {2, 8856},     // -93.40625 dB
    {8, 15104},    // -69 dB
    {16, 19968},   // -50 dB
    {31, 22528},   // -40 dB
    {124, 30208},  // -10 dB
    {157, 31488},  // -5 dB
    {196, 32768},  // 0 dB
    {231, 34048},  // +5 dB
    {232, 34167},  // +5.46484375 dB
    {255, 35328},  // +10 dB
};
static_assert(sizeof(kBreakpoints) / sizeof(kBreakpoints[0]) == 12, "fader law has twelve breakpoints");

// The positions where the law lies one above its straight line.
constexpr sFaderBreakpoint kExceptions[] = {
    {3, 9898},     {4, 10939},    {233, 34218}, {234, 34268}, {235, 34319}, {236, 34369},
    {237, 34420},  {238, 34470},  {240, 34571}, {242, 34672}, {244, 34773}, {246, 34874},
};
static_assert(sizeof(kExceptions) / sizeof(kExceptions[0]) == 12, "fader law has twelve exceptions");

constexpr sFaderLaw MakeFaderLaw()
{
    sFaderLaw law{};
    for (const sFaderBreakpoint* bp = kBreakpoints; bp + 1 != std::end(kBreakpoints); ++bp)
    {
        const sFaderBreakpoint& from = bp[0];
        const sFaderBreakpoint& to = bp[1];
        for (int position = from.mPosition; position <= to.mPosition; ++position)
        {
            law.mEntries[position] = static_cast<UWORD>(
                from.mEntry + (position - from.mPosition) * (to.mEntry - from.mEntry) / (to.mPosition - from.mPosition));
        }
    }
    for (const sFaderBreakpoint& exception : kExceptions)
    {
        law.mEntries[exception.mPosition] = exception.mEntry;
    }
    return law;
}
} // namespace

constexpr sFaderLaw kFaderLaw = MakeFaderLaw();

static_assert(sizeof(kFaderLaw.mEntries) == kFaderLawSize * sizeof(UWORD), "one entry per fader position");
static_assert(kBreakpoints[0].mPosition == 0 && kBreakpoints[11].mPosition == kFaderLawSize - 1,
              "breakpoints cover every position");
static_assert(kFaderLaw.mEntries[196] == 0x8000 && kFaderLaw.mEntries[255] == 0x8A00, "0 dB at 196, +10 dB at 255");

namespace
{
constexpr bool LawRisesStrictly()
{
    for (int i = 1; i < kFaderLawSize; ++i)
    {
        if (kFaderLaw.mEntries[i - 1] >= kFaderLaw.mEntries[i])
        {
            return false;
        }
    }
    return true;
}
static_assert(LawRisesStrictly(), "the fader lookup searches the law, so it must rise");
} // namespace
