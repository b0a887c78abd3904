#include "JVNet/Core/Trace.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"
#include "StageBox/Core/ParametricEQUnit.h"

#include <cmath>

using namespace nCompressor;

namespace
{
constexpr UWORD kLevelAmpRows = 101;
constexpr UWORD kR37Rows = 32;
constexpr UWORD kSideChainBandPass = 26007; // 200 Hz
constexpr ULONG kLevelAmpGRLimit = 0xFC50DC74; // -32 dB

constexpr SWORD kPeakThresholds[] = {
    3072,   2816,   2560,   2304,   2048,   1792,   1536,   1280,   1024,   768,    512,    256,    0,
    -256,   -512,   -768,   -1024,  -1280,  -1536,  -1792,  -2048,  -2124,  -2201,  -2278,  -2355,  -2432,
    -2508,  -2585,  -2662,  -2739,  -2816,  -2867,  -2918,  -2969,  -3020,  -3072,  -3123,  -3174,  -3225,
    -3276,  -3328,  -3481,  -3660,  -3814,  -3968,  -4121,  -4275,  -4403,  -4531,  -4659,  -4838,  -4992,
    -5120,  -5222,  -5324,  -5427,  -5529,  -5632,  -5734,  -5836,  -5939,  -6041,  -6195,  -6297,  -6400,
    -6502,  -6604,  -6707,  -6809,  -6912,  -7014,  -7219,  -7424,  -7628,  -7833,  -8038,  -8243,  -8448,
    -8652,  -8857,  -9011,  -9164,  -9318,  -9472,  -9625,  -9779,  -9932,  -10342, -10444, -10547, -10649,
    -10752, -10854, -10956, -11059, -11161, -11264, -11366, -11468, -11571, -11673,
};

static_assert(sizeof(kPeakThresholds) / sizeof(kPeakThresholds[0]) == kLevelAmpRows, "101 peak rows");

// The peak-reduction ratios by their first row.
struct sRatioFrom
{
    UWORD mFirstRow;
    double mRatio;
};
constexpr sRatioFrom kPeakRatios[] = {{0, 10},   {5, 8},    {10, 7},   {13, 6},  {31, 5.8}, {40, 5.6},
                                      {55, 5.5}, {64, 5.4}, {71, 5.2}, {78, 5},  {87, 4.8}};

constexpr SWORD kGains[] = {
    -10240, -9984, -9728, -9472, -9216, -8192, -7219, -6246, -5273, -4300, -3584, -3072, -2560, -2304, -2048,
    -1792,  -1536, -1280, -1024, -768,  -512,  -256,  -128,  0,     181,   363,   545,   727,   911,   1095,
    1280,   1408,  1536,  1664,  1792,  1920,  2048,  2176,  2304,  2432,  2560,  2739,  2918,  3097,  3276,
    3456,   3635,  3814,  3993,  4172,  4608,  4710,  4812,  4915,  5017,  5120,  5222,  5324,  5427,  5478,
    5529,   5580,  5683,  5785,  5836,  5888,  5939,  5990,  6041,  6092,  6144,  6323,  6502,  6681,  6860,
    7040,   7219,  7398,  7577,  7756,  7936,  8089,  8243,  8396,  8550,  8704,  8857,  9011,  9164,  9216,
    9216,   9216,  9216,  9216,  9216,  9216,  9216,  9216,  9216,  9216,  9216,
};

static_assert(sizeof(kGains) / sizeof(kGains[0]) == kLevelAmpRows, "101 gain rows");

// One row of the side chain the R37 setting programs.
struct sR37Row
{
    SWORD mGain0;
    double mHz0;
    ULONG mType0;
    SWORD mGain1;
    double mHz1;
};
constexpr sR37Row kR37Rows_[] = {
    {-3840, 330, nPEQ::LFSHELF, 1792, 13000}, {-3840, 320, nPEQ::LFSHELF, 1792, 13000},
    {-3712, 320, nPEQ::LFSHELF, 1792, 13000}, {-3584, 300, nPEQ::LFSHELF, 1792, 13000},
    {-3456, 300, nPEQ::LFSHELF, 1792, 13000}, {-3328, 290, nPEQ::LFSHELF, 1792, 13000},
    {-3200, 290, nPEQ::LFSHELF, 1792, 13000}, {-3072, 280, nPEQ::LFSHELF, 1792, 13000},
    {-2944, 280, nPEQ::LFSHELF, 1792, 13000}, {-2816, 270, nPEQ::LFSHELF, 1792, 13000},
    {-2688, 270, nPEQ::LFSHELF, 1792, 13000}, {-2560, 260, nPEQ::LFSHELF, 1792, 13000},
    {-2432, 260, nPEQ::LFSHELF, 1792, 13000}, {-2304, 250, nPEQ::LFSHELF, 1792, 13000},
    {-2176, 250, nPEQ::LFSHELF, 1792, 13000}, {-2048, 240, nPEQ::LFSHELF, 1792, 13000},
    {-1792, 240, nPEQ::LFSHELF, 1792, 13000}, {-1536, 230, nPEQ::LFSHELF, 1792, 13000},
    {-1280, 220, nPEQ::LFSHELF, 1792, 13000}, {-1024, 200, nPEQ::LFSHELF, 1792, 13000},
    {-512, 180, nPEQ::LFSHELF, 1792, 13000},  {0, 80, nPEQ::LFSHELF, 0, 13000},
    {0, 80, nPEQ::LFSHELF, 0, 13000},         {1536, 80, nPEQ::HPASS, 1536, 13000},
    {1536, 80, nPEQ::HPASS, 1536, 13000},     {1536, 80, nPEQ::HPASS, 1536, 13000},
    {1536, 80, nPEQ::HPASS, 1536, 13000},     {1536, 80, nPEQ::HPASS, 1536, 13000},
    {1536, 80, nPEQ::HPASS, 1536, 5000},      {1536, 80, nPEQ::HPASS, 1536, 5000},
    {1536, 80, nPEQ::HPASS, 1536, 5000},      {1536, 80, nPEQ::HPASS, 1536, 5000},
};

static_assert(sizeof(kR37Rows_) / sizeof(kR37Rows_[0]) == kR37Rows, "32 R37 rows");

// The frequency code of f Hz: trunc(log2(f / 4) * 4608).
UWORD FreqToUWORD(double hz)
{
    return UWORD(std::log10(hz * 0.25) / 0.3010299956639812 * 4608);
}

// Per limit switch and A/B state: words 12, 22, 10, 23, 11, and whether the ratio is the fixed 40.
struct sLevelAmpDynamics
{
    SLONG mAttack;
    SLONG mAttack2;
    SLONG mRelease;
    SLONG mRelease2;
    SLONG mTransient;
    bool mLimitRatio;
};
// Index: (limit ? 0 : 2) + (A/B ? 0 : 1).
constexpr sLevelAmpDynamics kDynamics[4] = {
    {55202, 12420484, 2796, -27961, 133119, true},
    {55202, 12420484, 186, -372826, 0, true},
    {186348, 20498367, 399, -39944, 133119, false},
    {104823, 2445881, 699, -55922, 50835, false},
};
constexpr double kLimitRatio = 40;

// Rows past a table's end read its last row; the compressor clamps them on receipt already.
ULONG Row(ULONG index, UWORD rows)
{
    return index < rows ? index : ULONG(rows - 1);
}

double PeakRatio(ULONG row)
{
    double ratio = kPeakRatios[0].mRatio;
    for (const sRatioFrom& from : kPeakRatios)
    {
        if (row >= from.mFirstRow)
        {
            ratio = from.mRatio;
        }
    }
    return ratio;
}

// Driven by a peak-reduction table; it also programs the compressor's side-chain filter.
class cLevelAmpModel : public cCompressorModel
{
public:
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override
    {
        using namespace nCompressorModels;
        FeedbackOff(driver);
        Dynamics(compressor, driver);
        driver.ChangeRMSPk(0x1477F82, 0xA728F5);
        CommonHoldAndDepth(driver, false);
        Gain(compressor, driver);
        driver.ChangeInGain(0);
        Knee(driver, false);
        SideChain(compressor);
    }
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override
    {
        switch (parameter)
        {
        case COMP_AB_STATE:
        case COMP_LEVELAMP_LIMIT:
        case COMP_LEVELAMP_PEAK:
            Dynamics(compressor, driver);
            break;
        case COMP_LEVELAMP_R37:
            SideChain(compressor);
            break;
        case COMP_LEVELAMP_GAIN:
            Gain(compressor, driver);
            break;
        default:
            break;
        }
    }

private:
    static void Dynamics(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const bool limit = compressor.Flag(ITEM_LEVELAMP_LIMIT);
        const bool ab = compressor.Get(ITEM_AB_STATE) != 0;
        const sLevelAmpDynamics& row = kDynamics[(limit ? 0 : 2) + (ab ? 0 : 1)];
        const ULONG peak = Row(compressor.Get(ITEM_LEVELAMP_PEAK), kLevelAmpRows);
        driver.WriteWord(COMP_WORD_ATTACK, ULONG(row.mAttack));
        driver.WriteWord(COMP_WORD_ATTACK_2, ULONG(row.mAttack2));
        driver.SetReleaseCoeffs(0, ULONG(row.mRelease), ULONG(row.mRelease2));
        driver.ChangeTransientRelease(ULONG(row.mTransient));
        driver.ChangeThreshold(kPeakThresholds[peak]);
        nCompressorModels::Ratio(driver, row.mLimitRatio ? kLimitRatio : PeakRatio(peak), kLevelAmpGRLimit);
    }
    static void Gain(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const SWORD half = SWORD(kGains[Row(compressor.Get(ITEM_LEVELAMP_GAIN), kLevelAmpRows)] / 2);
        driver.ChangeMakeupGain(half, half);
    }
    static void SideChain(cCompressor& compressor)
    {
        static const struct sCodes
        {
            UWORD mCodes[kR37Rows][2];
            sCodes()
            {
                for (UWORD row = 0; row < kR37Rows; ++row)
                {
                    mCodes[row][0] = FreqToUWORD(kR37Rows_[row].mHz0);
                    mCodes[row][1] = FreqToUWORD(kR37Rows_[row].mHz1);
                }
            }
        } codes;
        const ULONG index = Row(compressor.Get(ITEM_LEVELAMP_R37), kR37Rows);
        const sR37Row& row = kR37Rows_[index];
        cSideChainPEQUnit& unit = compressor.GetSideChainUnit();
        unit.SetBandDataWithQ(0, row.mGain0, codes.mCodes[index][0], 0.0, row.mType0, 0, false);
        unit.SetBandDataWithQ(1, row.mGain1, codes.mCodes[index][1], 0.0, nPEQ::LPASS, 0, false);
        unit.CompleteParametricData(false, false, kSideChainBandPass);
    }
};
} // namespace

namespace nCompressorModels
{
const cCompressorModel& LevelAmp()
{
    static const cLevelAmpModel model;
    return model;
}
} // namespace nCompressorModels
