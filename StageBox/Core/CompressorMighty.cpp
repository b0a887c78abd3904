/*
 * Runs a compressor model steered by three settings of its own plus the make-up gain. One input
 * gain sets both the threshold and the core's input gain, and one release time sets both the
 * release and the detector words, so a single changed parameter often needs two writes. SendAll
 * and Update therefore share the private static helpers, which recompute their words from the
 * stored settings. Attack, ratio and knee are fixed and are sent only by SendAll.
 */
#include "AES-Standards/GainConvert.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"

using namespace nCompressor;

namespace
{
// Word 1 of the detector by release time: the first row whose bound exceeds the time; row 15 is the
// fall-back and its bound is never compared.
struct sMightyRow
{
    double mBoundMs;
    ULONG mDetectorOn;
    ULONG mDetectorOff;
};
constexpr sMightyRow kMightyRows[16] = {
    {45, 73728, 73728},   {80, 65536, 65536},   {95, 32768, 36864},  {115, 24576, 32768},
    {150, 16384, 28672},  {170, 14080, 24576},  {190, 12800, 20480}, {210, 10752, 16384},
    {270, 9984, 12288},   {350, 9216, 11008},   {430, 8448, 9216},   {510, 7680, 8192},
    {625, 6912, 7424},    {800, 6144, 6656},    {1100, 5376, 6144},  {1550, 4864, 5120},
};

// The threshold follows the input gain; the detector depends on the release time.
class cMightyModel : public cCompressorModel
{
public:
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override
    {
        using namespace nCompressorModels;
        FeedbackOff(driver);
        Detector(compressor, driver);
        CommonHoldAndDepth(driver, true);
        driver.WriteWord(COMP_WORD_ATTACK, 3983242);
        driver.WriteWord(COMP_WORD_ATTACK_2, 207128600);
        Release(compressor, driver);
        Threshold(compressor, driver);
        driver.WriteWord(COMP_WORD_RATIO, 0xF0333334);
        driver.WriteWord(COMP_WORD_GR_LIMIT, cCompressorDriver::kDefaultGRLimit);
        driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
        InGain(compressor, driver);
        Knee(driver, false);
    }
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override
    {
        switch (parameter)
        {
        case COMP_MAKEUP:
            driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
            break;
        // The detector switch also picks the threshold offset, so the threshold must follow it.
        case COMP_MIGHTY_DETECTOR:
            Detector(compressor, driver);
            Threshold(compressor, driver);
            break;
        case COMP_MIGHTY_INPUT:
            Threshold(compressor, driver);
            InGain(compressor, driver);
            break;
        // The release time also picks the detector row, so a new release alone would leave
        // detector words for the old time.
        case COMP_MIGHTY_RELEASE:
            Release(compressor, driver);
            Detector(compressor, driver);
            break;
        default:
            break;
        }
    }

private:
    static void Detector(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const bool on = compressor.Flag(ITEM_MIGHTY_DETECTOR);
        const double ms = UWORDToTime(UWORD(compressor.Get(ITEM_MIGHTY_RELEASE))) * 1000.0;
        const sMightyRow* row = &kMightyRows[15];
        // Rows must stay in rising order of bound, since the first match wins. 100 ms stops at the
        // 115 row (24576 on, 32768 off); exactly 45 ms moves on to the 80 row, and 1100 ms or more
        // keeps row 15.
        for (UBYTE i = 0; i < 15; ++i)
        {
            if (kMightyRows[i].mBoundMs > ms)
            {
                row = &kMightyRows[i];
                break;
            }
        }
        driver.ChangeRMSPk(on ? 0x2100000 : 0x38000, on ? row->mDetectorOn : row->mDetectorOff);
    }
    static void Release(const cCompressor& compressor, cCompressorDriver& driver)
    {
        driver.UseLinearRelease(UWORDToTime(UWORD(compressor.Get(ITEM_MIGHTY_RELEASE))));
    }
    static void Threshold(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const SWORD offset = compressor.Flag(ITEM_MIGHTY_DETECTOR) ? 1664 : 2688;
        // An input gain word of 512 with the detector on gives 512 - 1664 = -1152, and InGain then
        // gives -512 / 2 = -256.
        driver.ChangeThreshold(SWORD(compressor.Gain(ITEM_MIGHTY_INPUT) - offset));
    }
    static void InGain(const cCompressor& compressor, cCompressorDriver& driver)
    {
        driver.ChangeInGain(SWORD(SWORD(-compressor.Gain(ITEM_MIGHTY_INPUT)) / 2));
    }
};
} // namespace

namespace nCompressorModels
{
const cCompressorModel& Mighty()
{
    static const cMightyModel model;
    return model;
}
} // namespace nCompressorModels
