/*
 * Programs the compressor core as a ducker. SendAll writes the complete set of words, while Update
 * rewrites the group that a changed parameter touches. Both read current values from the
 * compressor through the same Hold, Attack and Release helpers, so a full send and a single change
 * produce the same words.
 */
#include "AES-Standards/GainConvert.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"

using namespace nCompressor;

namespace
{
// Cuts by its depth while the key is above the threshold, for at least its hold time; it has no
// ratio or make-up of its own.
class cDuckerModel : public cCompressorModel
{
public:
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override
    {
        using namespace nCompressorModels;
        FeedbackOff(driver);
        driver.ChangeRMSPk(0x28CCE1E, 0x88642);
        driver.ChangeTransientRelease(0);
        Hold(compressor, driver);
        driver.ChangeDuckDepth(compressor.Gain(ITEM_DEPTH));
        Attack(compressor, driver);
        Release(compressor, driver);
        driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
        // Ratio, reduction limit, make-up and input gain are fixed here and have no case in
        // Update, so they keep these values until another full send.
        driver.WriteWord(COMP_WORD_RATIO, 0);
        driver.WriteWord(COMP_WORD_GR_LIMIT, cCompressorDriver::kDefaultGRLimit);
        driver.ChangeMakeupGain(0, 0);
        driver.ChangeInGain(0);
        Knee(driver, false);
    }
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override
    {
        switch (parameter)
        {
        case COMP_THRESHOLD:
            driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
            break;
        case COMP_ATTACK:
            Attack(compressor, driver);
            break;
        case COMP_RELEASE:
            Release(compressor, driver);
            break;
        case COMP_DEPTH:
            driver.ChangeDuckDepth(compressor.Gain(ITEM_DEPTH));
            break;
        case COMP_HOLD:
            Hold(compressor, driver);
            break;
        // Parameters without a ducking role leave the words untouched.
        default:
            break;
        }
    }

private:
    static void Hold(const cCompressor& compressor, cCompressorDriver& driver)
    {
        driver.ChangeDuckHold(UWORDToTime(UWORD(compressor.Get(ITEM_HOLD))));
    }
    static void Attack(const cCompressor& compressor, cCompressorDriver& driver)
    {
        // Multipliers 1 and 0 put the whole coefficient into the first attack word and zero the
        // second; Release does the same.
        driver.ChangeExponentialAttack(UWORDToTime(UWORD(compressor.Get(ITEM_ATTACK))), 1, 0);
    }
    static void Release(const cCompressor& compressor, cCompressorDriver& driver)
    {
        driver.UseExponentialRelease(UWORDToTime(UWORD(compressor.Get(ITEM_RELEASE))), 1, 0);
    }
};
} // namespace

namespace nCompressorModels
{
const cCompressorModel& Ducker()
{
    // One instance serves all callers: it has no data members, and the channel's state comes in
    // with the arguments.
    static const cDuckerModel model;
    return model;
}
} // namespace nCompressorModels
