#pragma once

// The curves of the LevelAmp and Bus compressor models as constant data: the side-chain EQ of each
// R37 position, the threshold and ratio of each Peak position, and the threshold and ratio of each
// Bus threshold setting per ratio setting. Levels are one-decimal dB values stored in 1/256 dB,
// truncated toward zero; frequencies are frequency words. Between the tuning points the Bus levels
// are interpolated in tenths of a dB. Built at compile time: no start-up code, any thread.
#include "Common/StageBox/ParametricEQType.h"
#include "JVNet/Core/Types.h"

#include <array>

struct sThresholdRatioPoint
{
    SWORD mLevel;
    double mRatio;
};

struct sSideChainBandPreset
{
    SWORD mLevel;
    UWORD mFrequency; // frequency word
    double mQ;
    nPEQ::eParametricEQType mType;
    UBYTE mQType;
    bool mBypass;
};

namespace nCompressorCurves
{
constexpr UWORD kR37Positions = 32;
constexpr UWORD kPeakPositions = 101;
constexpr UWORD kBusRatioSettings = 4;
constexpr UWORD kBusThresholdSettings = 121;

// A level of tenths of a dB as stored.
constexpr SWORD LevelWord(int tenths)
{
    return SWORD(tenths * 128 / 5);
}

namespace nDetail
{
// Frequency words of the side chain's frequencies (FreqToUWORD of the Hz named).
constexpr UWORD k330Hz = 29336, k320Hz = 29131, k300Hz = 28702, k290Hz = 28477, k280Hz = 28243, k270Hz = 28001,
                k260Hz = 27751, k250Hz = 27490, k240Hz = 27218, k230Hz = 26936, k220Hz = 26640, k200Hz = 26006,
                k180Hz = 25306, k80Hz = 19915, k13000Hz = 53757, k5000Hz = 47405;

constexpr std::array<sSideChainBandPreset, 2> Shelf(int tenths, UWORD frequency, int lowPassTenths = 70)
{
    return {{{LevelWord(tenths), frequency, 0.0, nPEQ::LFSHELF, 0, false},
             {LevelWord(lowPassTenths), k13000Hz, 0.0, nPEQ::LPASS, 0, false}}};
}
constexpr std::array<sSideChainBandPreset, 2> HighPass(UWORD lowPass)
{
    return {{{LevelWord(60), k80Hz, 0.0, nPEQ::HPASS, 0, false}, {LevelWord(60), lowPass, 0.0, nPEQ::LPASS, 0, false}}};
}

// Peak levels in tenths of a dB, position 0 to 100.
constexpr short kPeakTenths[kPeakPositions] = {
    120,  110,  100,  90,   80,   70,   60,   50,   40,   30,   20,   10,   0,    -10,  -20,  -30,  -40,
    -50,  -60,  -70,  -80,  -83,  -86,  -89,  -92,  -95,  -98,  -101, -104, -107, -110, -112, -114, -116,
    -118, -120, -122, -124, -126, -128, -130, -136, -143, -149, -155, -161, -167, -172, -177, -182, -189,
    -195, -200, -204, -208, -212, -216, -220, -224, -228, -232, -236, -242, -246, -250, -254, -258, -262,
    -266, -270, -274, -282, -290, -298, -306, -314, -322, -330, -338, -346, -352, -358, -364, -370, -376,
    -382, -388, -404, -408, -412, -416, -420, -424, -428, -432, -436, -440, -444, -448, -452, -456,
};

struct sRun
{
    UWORD mFirst;
    double mRatio;
};
constexpr sRun kPeakRatioRuns[] = {{0, 10},   {5, 8},    {10, 7},   {13, 6},  {31, 5.8}, {40, 5.6},
                                   {55, 5.5}, {64, 5.4}, {71, 5.2}, {78, 5},  {87, 4.8}};

template <size_t N>
constexpr double RunValue(const sRun (&runs)[N], int position)
{
    double ratio = runs[0].mRatio;
    for (const sRun& run : runs)
    {
        if (position >= run.mFirst)
        {
            ratio = run.mRatio;
        }
    }
    return ratio;
}

// Bus levels at the tuning points (threshold settings 0, 20, .. 120), in tenths of a dB.
constexpr int kBusKnotStep = 20;
constexpr int kBusKnots = 7;
constexpr short kBusKnotTenths[kBusRatioSettings][kBusKnots] = {
    {-251, -186, -110, -35, 44, 132, 180},
    {-251, -186, -110, -35, 51, 135, 180},
    {-305, -247, -170, -90, -15, 65, 140},
    {-265, -217, -140, -52, 20, 110, 160},
};

constexpr int RoundedDiv(int value, int divisor)
{
    return value >= 0 ? (value + divisor / 2) / divisor : -((-value + divisor / 2) / divisor);
}
constexpr int KnotTenths(int setting, int position)
{
    const int below = position / kBusKnotStep;
    if (below + 1 >= kBusKnots)
    {
        return kBusKnotTenths[setting][kBusKnots - 1];
    }
    const int low = kBusKnotTenths[setting][below];
    const int high = kBusKnotTenths[setting][below + 1];
    return RoundedDiv(low * kBusKnotStep + (high - low) * (position % kBusKnotStep), kBusKnotStep);
}
constexpr int BusTenths(int setting, int position)
{
    // Ratio setting 2 reaches its last level, 14 dB, at threshold setting 118.
    if (setting == 2 && position >= 118)
    {
        return kBusKnotTenths[2][kBusKnots - 1];
    }
    if (setting != 1)
    {
        return KnotTenths(setting, position);
    }
    // Ratio setting 1 shares setting 0's levels but for threshold settings 34-37 and 68-101.
    if (position >= 34 && position <= 37)
    {
        return KnotTenths(0, position) + 1;
    }
    if (position >= 68 && position <= 101)
    {
        return KnotTenths(1, position);
    }
    return KnotTenths(0, position);
}

constexpr sRun kBusRatio0Runs[] = {{0, 1.51},  {3, 1.52},  {6, 1.53},  {9, 1.54},  {13, 1.55}, {16, 1.56},
                                   {18, 1.57}, {20, 1.58}, {22, 1.59}, {24, 1.6},  {49, 1.7},  {61, 1.5},
                                   {62, 1.6},  {74, 1.7},  {84, 1.8},  {96, 1.9},  {103, 2}};
constexpr sRun kBusRatio2Runs[] = {{0, 4},     {37, 3.9},  {61, 3.8}, {73, 3.7}, {87, 3.6},
                                   {102, 3.5}, {112, 3.6}, {116, 3.8}, {118, 4}, {120, 4.6}};
constexpr sRun kBusRatio1Runs[] = {{12, 6.7}, {37, 6.2}, {38, 6.7}, {50, 6.4}, {85, 5}};

constexpr double BusRatio(int setting, int position)
{
    switch (setting)
    {
    case 0:
        return RunValue(kBusRatio0Runs, position);
    case 2:
        return RunValue(kBusRatio2Runs, position);
    case 3:
        return 10;
    default:
        break;
    }
    // Ratio setting 1: rising by 0.1 to 6.6, falling from 6.1 to 5 over settings 70-84 and from 5 to 2
    // over settings 91-120.
    if (position < 12)
    {
        return (55 + position) / 10.0;
    }
    if (position >= 70 && position <= 84)
    {
        return 6.1 - 1.1 * (position - 70) / 14.0;
    }
    if (position > 91)
    {
        return 5.0 - 3.0 * (position - 91) / 29.0;
    }
    return RunValue(kBusRatio1Runs, position);
}

constexpr std::array<sThresholdRatioPoint, kPeakPositions> MakePeak()
{
    std::array<sThresholdRatioPoint, kPeakPositions> table{};
    for (int position = 0; position < kPeakPositions; ++position)
    {
        table[size_t(position)] = {LevelWord(kPeakTenths[position]), RunValue(kPeakRatioRuns, position)};
    }
    return table;
}
constexpr std::array<std::array<sThresholdRatioPoint, kBusThresholdSettings>, kBusRatioSettings> MakeBus()
{
    std::array<std::array<sThresholdRatioPoint, kBusThresholdSettings>, kBusRatioSettings> tables{};
    for (int setting = 0; setting < kBusRatioSettings; ++setting)
    {
        for (int position = 0; position < kBusThresholdSettings; ++position)
        {
            tables[size_t(setting)][size_t(position)] = {LevelWord(BusTenths(setting, position)),
                                                         BusRatio(setting, position)};
        }
    }
    return tables;
}
} // namespace nDetail

// Band 0 then band 1 of the side-chain EQ, by R37 position.
inline constexpr std::array<std::array<sSideChainBandPreset, 2>, kR37Positions> LEVEL_AMP_R37_SIDECHAIN_BANDS = {{
    nDetail::Shelf(-150, nDetail::k330Hz), nDetail::Shelf(-150, nDetail::k320Hz),
    nDetail::Shelf(-145, nDetail::k320Hz), nDetail::Shelf(-140, nDetail::k300Hz),
    nDetail::Shelf(-135, nDetail::k300Hz), nDetail::Shelf(-130, nDetail::k290Hz),
    nDetail::Shelf(-125, nDetail::k290Hz), nDetail::Shelf(-120, nDetail::k280Hz),
    nDetail::Shelf(-115, nDetail::k280Hz), nDetail::Shelf(-110, nDetail::k270Hz),
    nDetail::Shelf(-105, nDetail::k270Hz), nDetail::Shelf(-100, nDetail::k260Hz),
    nDetail::Shelf(-95, nDetail::k260Hz),  nDetail::Shelf(-90, nDetail::k250Hz),
    nDetail::Shelf(-85, nDetail::k250Hz),  nDetail::Shelf(-80, nDetail::k240Hz),
    nDetail::Shelf(-70, nDetail::k240Hz),  nDetail::Shelf(-60, nDetail::k230Hz),
    nDetail::Shelf(-50, nDetail::k220Hz),  nDetail::Shelf(-40, nDetail::k200Hz),
    nDetail::Shelf(-20, nDetail::k180Hz),  nDetail::Shelf(0, nDetail::k80Hz, 0),
    nDetail::Shelf(0, nDetail::k80Hz, 0),  nDetail::HighPass(nDetail::k13000Hz),
    nDetail::HighPass(nDetail::k13000Hz),  nDetail::HighPass(nDetail::k13000Hz),
    nDetail::HighPass(nDetail::k13000Hz),  nDetail::HighPass(nDetail::k13000Hz),
    nDetail::HighPass(nDetail::k5000Hz),   nDetail::HighPass(nDetail::k5000Hz),
    nDetail::HighPass(nDetail::k5000Hz),   nDetail::HighPass(nDetail::k5000Hz),
}};

// By Peak position.
inline constexpr std::array<sThresholdRatioPoint, kPeakPositions> LEVEL_AMP_PEAK_THRESHOLD_RATIO = nDetail::MakePeak();

// By Bus ratio setting, then threshold setting.
inline constexpr std::array<std::array<sThresholdRatioPoint, kBusThresholdSettings>, kBusRatioSettings>
    BUS_THRESHOLD_RATIO_TABLES = nDetail::MakeBus();
} // namespace nCompressorCurves
