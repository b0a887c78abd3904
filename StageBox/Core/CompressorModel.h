#pragma once

// A compressor model: the rule that turns a compressor's stored settings
// into the words of the channel's compressor core, for a whole send (model
// change, recall, defaults, start-up) and for one changed parameter. One
// stateless object per model, in its own source; called on the syscall
// thread by cCompressor, which has already stored and accepted the value.
#include "JVNet/Core/Types.h"

class cCompressor;
class cCompressorDriver;

// The compressor's parameters up to the side chain, by method.
enum eCompressorParameter : UWORD
{
    COMP_THRESHOLD = 0x1000,
    COMP_KNEE,
    COMP_RATIO,
    COMP_ATTACK,
    COMP_RELEASE,
    COMP_MAKEUP_RANGE,
    COMP_MAKEUP,
    COMP_ENABLE,
    COMP_TYPE = 0x1010,
    COMP_OPTO_ATTACK,
    COMP_OPTO_RECOVERY,
    COMP_OPTO_BURN,
    COMP_OPTO_TRANSIENT,
    COMP_DEPTH,
    COMP_HOLD,
    COMP_AMP76_RATIO,
    COMP_AMP76_ATTACK,
    COMP_AMP76_RELEASE,
    COMP_AB_STATE,
    COMP_AMP76_INPUT,
    COMP_AMP76_OUTPUT,
    COMP_MIGHTY_DETECTOR,
    COMP_MIGHTY_INPUT,
    COMP_MIGHTY_RELEASE,
    COMP_LEVELAMP_R37,
    COMP_LEVELAMP_LIMIT,
    COMP_LEVELAMP_PEAK,
    COMP_LEVELAMP_GAIN,
    COMP_BUS_THRESHOLD,
    COMP_BUS_ATTACK,
    COMP_BUS_RELEASE,
    COMP_BUS_RATIO,
    COMP_WET,
    COMP_DRY,
    COMP_PARALLEL,
};
static_assert(COMP_WET == 0x1028 && COMP_PARALLEL == 0x102A, "parameter numbering");

class cCompressorModel
{
public:
    virtual ~cCompressorModel() = default;
    virtual void SendAll(cCompressor& compressor, cCompressorDriver& driver) const = 0;
    // parameter: 0x1000 + index, one the model accepts.
    virtual void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const = 0;
};

// The model of a type, null above 9.
const cCompressorModel* CompressorModelOfType(ULONG type);

// Shared pieces of the models.
namespace nCompressorModels
{
constexpr ULONG kHoldWord = 1536000; // a 1 s hold
constexpr ULONG kSoftKnee[3] = {0xD783A0, 0x942CAE0, 0x86C8200}; // words 7, 5, 6
constexpr ULONG kHardKnee[3] = {0, 0x10000000, 0};

// One ratio row: the ratio and its label.
struct sRatioRow
{
    double mRatio;
    const char* mLabel;
};
constexpr UWORD kRatioRows = 41;
extern const sRatioRow kTableA[kRatioRows];
extern const sRatioRow kOptoTable[kRatioRows];
extern const sRatioRow k16TTable[kRatioRows];
extern const sRatioRow k16VUTable[kRatioRows];
// The row of a ratio index; an index beyond the table reads its last row.
const sRatioRow& RatioRow(const sRatioRow (&table)[kRatioRows], ULONG index);

void FeedbackOff(cCompressorDriver& driver);
void Knee(cCompressorDriver& driver, bool soft);
// Word 11 <- 0, word 3 <- the 1 s hold, word 4 <- 0 dB depth (optionally without the transient word).
void CommonHoldAndDepth(cCompressorDriver& driver, bool transient);
void Ratio(cCompressorDriver& driver, double ratio, ULONG limit);

const cCompressorModel& ManualPeak();
const cCompressorModel& ManualRMS();
const cCompressorModel& Opto();
const cCompressorModel& SixteenT();
const cCompressorModel& SixteenVU();
const cCompressorModel& Ducker();
const cCompressorModel& Amplifier76();
const cCompressorModel& Mighty();
const cCompressorModel& LevelAmp();
const cCompressorModel& Bus();
} // namespace nCompressorModels

// The two manual models differ only in their detector pair and release shape.
class cCompressorManualModel : public cCompressorModel
{
public:
    constexpr cCompressorManualModel(ULONG detectorA, ULONG detectorB, bool linearRelease)
        : mDetectorA(detectorA), mDetectorB(detectorB), mLinearRelease(linearRelease)
    {
    }
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override;
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override;

private:
    void Release(const cCompressor& compressor, cCompressorDriver& driver) const;

    ULONG mDetectorA;
    ULONG mDetectorB;
    bool mLinearRelease;
};

// 16T and 16VU: fixed detector, attack and linear release, their own ratio table; 16VU's knee is
// always hard.
class cCompressorSixteenModel : public cCompressorModel
{
public:
    constexpr cCompressorSixteenModel(ULONG detectorA, ULONG detectorB, ULONG attackWord, double releaseSeconds,
                                      const nCompressorModels::sRatioRow (&table)[nCompressorModels::kRatioRows],
                                      bool kneeSwitch)
        : mDetectorA(detectorA), mDetectorB(detectorB), mAttackWord(attackWord), mReleaseSeconds(releaseSeconds),
          mTable(table), mKneeSwitch(kneeSwitch)
    {
    }
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override;
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override;

private:
    void Ratio(const cCompressor& compressor, cCompressorDriver& driver) const;
    void Knee(const cCompressor& compressor, cCompressorDriver& driver) const;

    ULONG mDetectorA;
    ULONG mDetectorB;
    ULONG mAttackWord;
    double mReleaseSeconds;
    const nCompressorModels::sRatioRow (&mTable)[nCompressorModels::kRatioRows];
    bool mKneeSwitch;
};

// Point (0..120) of the Bus model's threshold/ratio curve for a ratio setting (0..3), from
// nCompressorCurves::BUS_THRESHOLD_RATIO_TABLES; past either end, the last.
SWORD BusRowThreshold(ULONG ratioSetting, ULONG row);
double BusRowRatio(ULONG ratioSetting, ULONG row);
