/*
 * Drives the compressor core for a model whose ratio comes from a table row, and supplies one
 * parameter set for it. SendAll writes the model's whole set of words, while Update writes just
 * those that a single changed parameter affects. Both read the settings back from the compressor,
 * so a new value has to be stored before Update is called. The model itself holds only constants.
 */
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"

using namespace nCompressor;

namespace nCompressorModels
{
// Rows 34 to 40 are negative ratios: the output falls as the input rises.
// Unsized: a row too many or too few conflicts with the declaration.
const sRatioRow k16TTable[] = {
    {1, "1  : 1"},     {1.025, "1.03 : 1"}, {1.05, "1.05 : 1"}, {1.1, "1.1 : 1"},     {1.2, "1.2 : 1"},
    {1.3, "1.3 : 1"},  {1.5, "1.5 : 1"},    {1.7, "1.7 : 1"},   {2, "2 : 1"},         {2.1, "2.1 : 1"},
    {2.25, "2.3 : 1"}, {2.5, "2.5 : 1"},    {2.6, "2.6 : 1"},   {2.75, "2.7 : 1"},    {2.85, "2.85 : 1"},
    {3, "3 : 1"},      {3.1, "3.1 : 1"},    {3.25, "3.3 : 1"},  {3.5, "3.5 : 1"},     {3.75, "3.7 : 1"},
    {4, "4 : 1"},      {4.25, "4.3 : 1"},   {4.5, "4.5 : 1"},   {5, "5 : 1"},         {5.5, "5.5 : 1"},
    {6, "6 : 1"},      {7, "7 : 1"},        {8, "8 : 1"},       {10, "10 : 1"},       {12, "12 : 1"},
    {16, "16 : 1"},    {20, "20 : 1"},      {60, "Infinity"},   {60, "Infinity"},     {-5, "-5 : 1"},
    {-3.2, "-3.2 : 1"}, {-2, "-2 : 1"},     {-1.7, "-1.7 : 1"}, {-1.5, "-1.5 : 1"},   {-1.2, "-1.2 : 1"},
    {-1, "-1 : 1"},
};

const cCompressorModel& SixteenT()
{
    // Built on the first call and then shared by the compressors that use it, which works because
    // the model is const and receives compressor and driver as arguments.
    static const cCompressorSixteenModel model(0x28000, 0x20000, 1857677, 0.13, k16TTable, true);
    return model;
}
} // namespace nCompressorModels

void cCompressorSixteenModel::Ratio(const cCompressor& compressor, cCompressorDriver& driver) const
{
    nCompressorModels::Ratio(driver, nCompressorModels::RatioRow(mTable, compressor.Get(ITEM_RATIO)).mRatio,
                             cCompressorDriver::kDefaultGRLimit);
}

void cCompressorSixteenModel::Knee(const cCompressor& compressor, cCompressorDriver& driver) const
{
    // A set built without the knee switch sends the knee as off whatever the stored flag says; the
    // flag itself is left alone.
    nCompressorModels::Knee(driver, mKneeSwitch && compressor.Flag(ITEM_KNEE));
}

void cCompressorSixteenModel::SendAll(cCompressor& compressor, cCompressorDriver& driver) const
{
    using namespace nCompressorModels;
    FeedbackOff(driver);
    driver.ChangeRMSPk(mDetectorA, mDetectorB);
    CommonHoldAndDepth(driver, true);
    driver.WriteWord(COMP_WORD_ATTACK, mAttackWord);
    // The bus model leaves a non-zero word here for its ratio settings 0 to 2, so it has to be
    // cleared.
    driver.WriteWord(COMP_WORD_ATTACK_2, 0);
    driver.UseLinearRelease(mReleaseSeconds);
    driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
    Ratio(compressor, driver);
    driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
    // Takes out the input gain that the 76 model sets from its own input item.
    driver.ChangeInGain(0);
    Knee(compressor, driver);
}

void cCompressorSixteenModel::Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const
{
    switch (parameter)
    {
    case COMP_THRESHOLD:
        driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
        break;
    case COMP_KNEE:
        Knee(compressor, driver);
        break;
    case COMP_RATIO:
        Ratio(compressor, driver);
        break;
    case COMP_MAKEUP:
        driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
        break;
    // Detector, attack and release are constants of the set, so other parameters need no write.
    default:
        break;
    }
}
