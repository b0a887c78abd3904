/*
 * Exposes the manual panel's graph, edit-box and meter drivers to a view as constant Qt
 * properties. The constructor creates them all, and the getters return the stored pointers.
 * Linking goes through the inherited Link, with the graph joining in by the callbacks the
 * constructor registers. The graph and the edit boxes use several of the same parameter ids, so a
 * change of id has to be made for both.
 */
#pragma once

// The manual compressor panel (peak, RMS and the compressor's ducker): its graph,
// attack, release, hold, depth, ratio, threshold, make-up gain and knee, and its four meters.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// Peak, RMS and ducker share this one class, so its drivers are created alike for all three and
// nothing here branches on the type.
class cCompManualBackend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotMeterDriver* sideChainOutputMeterDriver READ GetSideChainOutputMeterDriver CONSTANT)
    Q_PROPERTY(cCompGraphBackend* graphDriver READ GetGraphDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* gainReductionMeterDriver READ GetGainReductionMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* leftOutputMeterDriver READ GetLeftOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* rightOutputMeterDriver READ GetRightOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* kneeSwitchDriver READ GetKneeSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* attackDriver READ GetAttackDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* releaseDriver READ GetReleaseDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* holdDriver READ GetHoldDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* depthDriver READ GetDepthDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ratioDriver READ GetRatioDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
public:
    // Order matters in the body: the graph must exist before its callbacks are registered, because
    // they capture its pointer by value.
    cCompManualBackend(const cControlData& controlData, QObject* parent);

    // Takes id 0x18EC, which the bus and dyna-comp panels use for their input meters.
    cQtSignalSlotMeterDriver* GetSideChainOutputMeterDriver() const { return mSideChainOutputMeterDriver; }
    // A backend in its own right and not a single driver: it is linked with a whole set of
    // parameter ids.
    cCompGraphBackend* GetGraphDriver() const { return mGraphDriver; }
    cQtSignalSlotMeterDriver* GetGainReductionMeterDriver() const { return mGainReductionMeterDriver; }
    cQtSignalSlotMeterDriver* GetLeftOutputMeterDriver() const { return mLeftOutputMeterDriver; }
    cQtSignalSlotMeterDriver* GetRightOutputMeterDriver() const { return mRightOutputMeterDriver; }
    // Shares parameter id 0x1057 with the 16T panel's knee switch and with this panel's graph.
    cQtBooleanSwitchDriver* GetKneeSwitchDriver() const { return mKneeSwitchDriver; }
    cQtSignalSlotContinuousControllerDriver* GetAttackDriver() const { return mAttackDriver; }
    cQtSignalSlotContinuousControllerDriver* GetReleaseDriver() const { return mReleaseDriver; }
    cQtSignalSlotContinuousControllerDriver* GetHoldDriver() const { return mHoldDriver; }
    // Depth, id 0x1062, is also passed to the graph; attack, release and hold are not.
    cQtSignalSlotContinuousControllerDriver* GetDepthDriver() const { return mDepthDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRatioDriver() const { return mRatioDriver; }
    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const { return mThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }

private:
    // Null until the constructor body assigns it, and never reassigned later, as the CONSTANT
    // properties require.
    cQtSignalSlotMeterDriver* mSideChainOutputMeterDriver = nullptr;
    // Created with this object as its parent, so Qt deletes it along with the panel; a manual
    // delete elsewhere would leave the registered callbacks with a dangling pointer.
    cCompGraphBackend* mGraphDriver = nullptr;
    cQtSignalSlotMeterDriver* mGainReductionMeterDriver = nullptr;
    // Left and right use separate ids, 0x18EE and 0x18F0, with the same range and scale, so the
    // two bars stay comparable.
    cQtSignalSlotMeterDriver* mLeftOutputMeterDriver = nullptr;
    cQtSignalSlotMeterDriver* mRightOutputMeterDriver = nullptr;
    cQtBooleanSwitchDriver* mKneeSwitchDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mAttackDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mReleaseDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mHoldDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mDepthDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRatioDriver = nullptr;
    // Keeps the 0x5200 to 0x9200 range that the 16T and 16 VU panels use for the same id.
    cQtSignalSlotContinuousControllerDriver* mThresholdDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;
};
