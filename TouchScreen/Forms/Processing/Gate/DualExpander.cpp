/*
 * Builds the drivers of the dual-threshold panel and binds them to the gate parameters and to two
 * repeater meters. The constructor only creates the drivers with their ranges; nothing is bound
 * until Link gets the selector and repeater names. The graph is bound to the same thresholds and
 * depth as the controls, so both work on one set of values. Link also undoes the bindings when its
 * remove argument is true, and DestroyDrivers has to run while the drivers still exist.
 */
#include "TouchScreen/Forms/Processing/Gate/DualExpander.h"

#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"
#include "TouchScreen/Forms/Processing/Gate/GateParameters.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

#include "JVNet/Core/Convert.h"

using namespace nGateParameters;
using namespace nProcessingPage;

cDualExpander::cDualExpander(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    typedef cExpanderGraphBackend tGraph;
    mUpperThreshold = new cQtSignalSlotContinuousControllerDriver(
        this, Named(*this, "Gate Expand Upper Gain Threshold").constData(), tGraph::kUpperThresholdMinimum,
        tGraph::kUpperThresholdMaximum, false, kReadDivider);
    mLowerThreshold = new cQtSignalSlotContinuousControllerDriver(
        this, Named(*this, "Gate Expand Lower Gain Threshold").constData(), tGraph::kLowerThresholdMinimum,
        tGraph::kLowerThresholdMaximum, false, kReadDivider);
    mExpLinear = new cQtBooleanSwitchDriver(this, Named(*this, "Gate Exponential Linear Release Rate Switch").constData(),
                                            kReadDivider, true);
    mGraph = new cExpanderGraphBackend(Named(*this, "Gate Expand Graph Widget").constData(), this);
    mAttack = new cQtSignalSlotContinuousControllerDriver(this, Named(*this, "Gate Expander Attack").constData(),
                                                          kAttackMinimum, kAttackMaximum, false, kReadDivider);
    mRelease = new cQtSignalSlotContinuousControllerDriver(this, Named(*this, "Gate Expander Release").constData(),
                                                           kReleaseMinimum, kReleaseMaximum, false, kReadDivider);
    mDepth = new cQtSignalSlotContinuousControllerDriver(this, Named(*this, "Dual Threshold Expander Depth").constData(),
                                                         kDepthMinimum, kDepthMaximum, false, kReadDivider);
    mSideChainOutputMeter = new cQtSignalSlotMeterDriver(
        this, Named(*this, "Gate Expander Side Chain Output Meter").constData(), kSideChainMeterBottom,
        kSideChainMeterTop, kMeterAttack, kSideChainMeterDecay, false, BALLISTICS_NONE);
    // The range starts at -15360, which is -60 dB at 256 steps per dB, and ends at 0 dB. The gate
    // page's own meter for the same parameter starts at -6400, or -25 dB.
    mGainReductionMeter = new cQtSignalSlotMeterDriver(this, Named(*this, "Gate Expander GR Meter").constData(),
                                                       kGainReductionFloor, 0, kMeterAttack, kGainReductionDecay,
                                                       false, BALLISTICS_DEFAULT);
}

cDualExpander::~cDualExpander()
{
    // This body runs before the QObject base deletes its children, so drivers owned by the panel
    // are still there. After an explicit DestroyDrivers by the owner, this is a further call on
    // each driver.
    DestroyDrivers();
}

void cDualExpander::Link(const char* objectName, const char* repeaterName, bool remove)
{
    // The controllers and the switch take the flag as a UBYTE, while the graph and the meters take
    // the bool itself.
    const UBYTE removeFlag = BoolToUBYTE(remove);
    mUpperThreshold->Link(objectName, kUpperThreshold, removeFlag, true);
    mLowerThreshold->Link(objectName, kLowerThreshold, removeFlag, true);
    mExpLinear->Link(objectName, kReleaseLaw, removeFlag, kSendNow, true);
    // The graph also gets kType, kThreshold and kIn, for which this panel has no control of its
    // own.
    mGraph->Link(objectName, remove, kType, kThreshold, kUpperThreshold, kLowerThreshold, kDepth, kIn);
    mAttack->Link(objectName, kAttack, removeFlag, true);
    mRelease->Link(objectName, kRelease, removeFlag, true);
    mDepth->Link(objectName, kDepth, removeFlag, true);
    const UBYTE offset = GetMeteringParamOffset();
    // Adding a UBYTE to a UWORD gives an int, hence the cast back. With an offset of 2 the
    // parameter would be 0x18E8 + 2 = 0x18EA.
    mSideChainOutputMeter->Link(repeaterName, UWORD(kSideChainOutputMeter + offset), remove);
    mGainReductionMeter->Link(repeaterName, UWORD(kGainReductionMeter + offset), remove);
}

void cDualExpander::DestroyDrivers()
{
    mUpperThreshold->DestroyDriver();
    mLowerThreshold->DestroyDriver();
    mExpLinear->DestroyDriver();
    mGraph->DestroyDrivers();
    mAttack->DestroyDriver();
    mRelease->DestroyDriver();
    mDepth->DestroyDriver();
    mSideChainOutputMeter->DestroyDriver();
    mGainReductionMeter->DestroyDriver();
}
