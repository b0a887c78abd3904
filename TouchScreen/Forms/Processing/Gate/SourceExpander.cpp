/*
 * Creates the source expander's timing switch, threshold, depth and meters, then binds them by
 * name when the gate page calls Link. Its parameters are shared with other parts of the page: the
 * depth and both meters use the same numbers as the dual expander's, each through a separate
 * driver. DestroyDrivers takes the drivers down and is repeated by the destructor.
 */
#include "TouchScreen/Forms/Processing/Gate/SourceExpander.h"

#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Forms/Processing/Gate/GateParameters.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

#include "JVNet/Core/Convert.h"

using namespace nGateParameters;
using namespace nProcessingPage;

cSourceExpander::cSourceExpander(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    mTiming = new cQtIntegerSwitchDriver(this, Named(*this, "Gate Timing Selection Switch").constData(), kReadDivider,
                                         true);
    // The limits are offsets from 32768 at 256 steps per dB: (18432 - 32768) / 256 = -56 dB and
    // (35840 - 32768) / 256 = +12 dB.
    mThreshold = new cQtSignalSlotContinuousControllerDriver(
        this, Named(*this, "Gate Source Expand Gain Threshold").constData(), kThresholdMinimum, kThresholdMaximum,
        false, kReadDivider);
    mDepth = new cQtSignalSlotContinuousControllerDriver(this, Named(*this, "Source Expander Depth").constData(),
                                                         kDepthMinimum, kDepthMaximum, false, kReadDivider);
    mSideChainOutputMeter = new cQtSignalSlotMeterDriver(
        this, Named(*this, "Source Expander Side Chain Output Meter").constData(), kSideChainMeterBottom,
        kSideChainMeterTop, kMeterAttack, kSideChainMeterDecay, false, BALLISTICS_NONE);
    // -15360 is -60 dB, equal to the dual expander's kGainReductionFloor, so a change to one floor
    // leaves the two panels with different scales.
    mGainReductionMeter = new cQtSignalSlotMeterDriver(this, Named(*this, "Source Expander GR Meter").constData(),
                                                       -15360, 0, kMeterAttack, kGainReductionDecay, false,
                                                       BALLISTICS_DEFAULT);
}

cSourceExpander::~cSourceExpander()
{
    // Runs before the QObject base deletes its children, and also after the gate page has called
    // DestroyDrivers itself.
    DestroyDrivers();
}

void cSourceExpander::Link(const char* objectName, const char* repeaterName, bool remove)
{
    const UBYTE removeFlag = BoolToUBYTE(remove);
    mTiming->Link(objectName, kTiming, removeFlag, kSendNow, true);
    // The same threshold as the dual expander's upper one.
    mThreshold->Link(objectName, kUpperThreshold, removeFlag, true);
    // Depth is the parameter that the dual expander and the gate graph link too, so a new value
    // concerns all of them.
    mDepth->Link(objectName, kDepth, removeFlag, true);
    const UBYTE offset = GetMeteringParamOffset();
    // The screen's metering offset is added to both meter numbers; a link and its removal need the
    // same offset to name the same parameter.
    mSideChainOutputMeter->Link(repeaterName, UWORD(kSideChainOutputMeter + offset), remove);
    mGainReductionMeter->Link(repeaterName, UWORD(kGainReductionMeter + offset), remove);
}

void cSourceExpander::DestroyDrivers()
{
    mTiming->DestroyDriver();
    mThreshold->DestroyDriver();
    mDepth->DestroyDriver();
    mSideChainOutputMeter->DestroyDriver();
    mGainReductionMeter->DestroyDriver();
}
