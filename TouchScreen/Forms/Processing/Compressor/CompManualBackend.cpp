/*
 * Creates the manual panel's edit-box drivers and meters, plus a graph that draws on the same
 * parameters. The graph is not made by a helper, so it is registered through Keep with one
 * callback to link it and one to destroy its drivers.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"

#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

cCompManualBackend::cCompManualBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    mSideChainOutputMeterDriver =
        Meter("Comp Side Chain Output Meter", -23040, 512, 32767, -768, BALLISTICS_NONE, 0x18EC);
    // The temporary byte array behind constData lives only until this statement ends, so the
    // pointer is valid during the graph's constructor and not after.
    mGraphDriver =
        new cCompGraphBackend(nProcessingPage::Named(*this, "%s Comp Graph Widget", "Processing").constData(), this);
    // Capturing a local copy lets the callbacks hold the graph's pointer without capturing this.
    cCompGraphBackend* const graph = mGraphDriver;
    // Type and bypass are only heard; the graph's own Link says which way each goes.
    Keep([graph](const char* object, const char*, UBYTE remove) {
        // The ids are positional, so a swapped pair would still compile; any non-zero remove
        // counts as true.
        graph->Link(object, remove != 0, 0x105D, 0x1056, kGainParameter, 0x1058, 0x1062, 0x1057, 0x105B);
    },
         [graph] { graph->DestroyDrivers(); });
    mGainReductionMeterDriver = Meter("%s Comp GR Meter", -6400, 0, 32767, -32767, BALLISTICS_DEFAULT, 0x18EA);
    mLeftOutputMeterDriver = Meter("%s Left Comp Out Meter", -23040, 512, 32767, -768, BALLISTICS_NONE, 0x18EE);
    mRightOutputMeterDriver = Meter("%s Right Comp Out Meter", -23040, 512, 32767, -768, BALLISTICS_NONE, 0x18F0);
    mKneeSwitchDriver = Boolean("Comp Knee Latching Switch", 0x1057);
    // This range ends at 32633, just below 0x8000 (32768), while depth starts exactly there.
    mAttackDriver = Continuous("Comp Attack Edit Box", 8801, 32633, 0x1051);
    mReleaseDriver = Continuous("Comp Release Edit Box", 27996, 37541, 0x1052);
    mHoldDriver = Continuous("Comp Hold Edit Box", 23832, 39912, 0x1063);
    mDepthDriver = Continuous("Comp Depth Edit Box", 0x8000, 0xBC00, 0x1062);
    mRatioDriver = Continuous("Comp Ratio Edit Box", 0, 40, 0x1058);
    mThresholdDriver = Continuous("Comp Threshold Gain Edit Box", 0x5200, 0x9200, 0x1056);
    mGainDriver = Continuous("Comp Gain Edit Box", 0x6E00, 0x9200, kGainParameter, kGainRangeParameter);
}
