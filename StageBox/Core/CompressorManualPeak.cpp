/*
 * Turns a manual compressor's stored settings into driver calls. Values are read from cCompressor
 * by item, converted where needed and handed to cCompressorDriver; SendAll passes on the full set,
 * Update the one piece behind a changed parameter. Both use the same conversions, so either path
 * leads to the same driver call for a given setting. The class keeps only a detector pair and a
 * release shape, which lets one body serve both manual models.
 */
#include "AES-Standards/GainConvert.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"

using namespace nCompressor;

namespace nCompressorModels
{
// Also the touch screen's compressor graph's ratios.
// Unsized: a row too many or too few conflicts with the declaration.
const sRatioRow kTableA[] = {
    {1, "1  : 1"},       {1.025, "1.03 : 1"}, {1.05, "1.05 : 1"}, {1.075, "1.07 : 1"}, {1.1, "1.1 : 1"},
    {1.15, "1.15 : 1"}, {1.2, "1.2 : 1"},    {1.25, "1.25 : 1"}, {1.3, "1.3 : 1"},    {1.35, "1.35 : 1"},
    {1.4, "1.4 : 1"},   {1.5, "1.5 : 1"},    {1.6, "1.6 : 1"},   {1.7, "1.7 : 1"},    {1.8, "1.8 : 1"},
    {1.9, "1.9 : 1"},   {2, "2 : 1"},        {2.25, "2.3 : 1"},  {2.5, "2.5 : 1"},    {2.75, "2.7 : 1"},
    {3, "3 : 1"},       {3.25, "3.3 : 1"},   {3.5, "3.5 : 1"},   {3.75, "3.7 : 1"},   {4, "4 : 1"},
    {4.25, "4.3 : 1"},  {4.5, "4.5 : 1"},    {4.75, "4.7 : 1"},  {5, "5 : 1"},        {5.25, "5.3 : 1"},
    {5.5, "5.5 : 1"},   {5.75, "5.7 : 1"},   {6, "6 : 1"},       {7, "7 : 1"},        {8, "8 : 1"},
    {10, "10 : 1"},     {12, "12 : 1"},      {16, "16 : 1"},     {20, "20 : 1"},      {40, "40 : 1"},
    {60, "Infinity"},
};

const cCompressorModel& ManualPeak()
{
    static const cCompressorManualModel model(61544095, 0x88642, true);
    return model;
}
} // namespace nCompressorModels

// The stored release is a coded UWORD that UWORDToTime turns into seconds before either shape gets
// it.
void cCompressorManualModel::Release(const cCompressor& compressor, cCompressorDriver& driver) const
{
    const double release = UWORDToTime(UWORD(compressor.Get(ITEM_RELEASE)));
    if (mLinearRelease)
    {
        driver.UseLinearRelease(release);
    }
    else
    {
        driver.UseExponentialRelease(release, 1, 0);
    }
}

void cCompressorManualModel::SendAll(cCompressor& compressor, cCompressorDriver& driver) const
{
    using namespace nCompressorModels;
    FeedbackOff(driver);
    // The pair belongs to the model and not to a setting, so Update has no case for it.
    driver.ChangeRMSPk(mDetectorA, mDetectorB);
    CommonHoldAndDepth(driver, true);
    driver.ChangeExponentialAttack(UWORDToTime(UWORD(compressor.Get(ITEM_ATTACK))), 1, 0);
    Release(compressor, driver);
    driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
    // Index 20 reads the 3 : 1 row, and Ratio turns it into 1/3 - 1 = -0.667; the last row,
    // labelled Infinity, is really 60 and gives -0.983.
    Ratio(driver, RatioRow(kTableA, compressor.Get(ITEM_RATIO)).mRatio, cCompressorDriver::kDefaultGRLimit);
    driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
    // Zeroed because the Mighty model drives the input gain; without this a change from that model
    // would leave its gain in place.
    driver.ChangeInGain(0);
    Knee(driver, compressor.Flag(ITEM_KNEE));
}

void cCompressorManualModel::Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const
{
    using namespace nCompressorModels;
    switch (parameter)
    {
    case COMP_THRESHOLD:
        driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
        break;
    case COMP_KNEE:
        Knee(driver, compressor.Flag(ITEM_KNEE));
        break;
    case COMP_RATIO:
        Ratio(driver, RatioRow(kTableA, compressor.Get(ITEM_RATIO)).mRatio, cCompressorDriver::kDefaultGRLimit);
        break;
    case COMP_ATTACK:
        driver.ChangeExponentialAttack(UWORDToTime(UWORD(compressor.Get(ITEM_ATTACK))), 1, 0);
        break;
    case COMP_RELEASE:
        Release(compressor, driver);
        break;
    case COMP_MAKEUP:
        driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
        break;
    default:
        break;
    }
}
