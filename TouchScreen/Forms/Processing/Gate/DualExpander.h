#pragma once

// The dual-threshold expander panel of the gate page: its upper and lower
// thresholds, release law, attack, release and depth, its graph and its two
// meters, linked to the gate parameters of the screen's channel selector and
// to the metering repeater. Made and linked by the gate page on the GUI
// thread; DestroyDrivers goes before deletion.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cExpanderGraphBackend;
class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;

class cDualExpander : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* upperThresholdDriver READ GetUpperThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* lowerThresholdDriver READ GetLowerThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* attackValueDriver READ GetAttackValueDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* releaseValueDriver READ GetReleaseValueDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* depthDriver READ GetDepthDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* expLinearSwitchDriver READ GetExpLinearSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* sideChainOutputMeterDriver READ GetSideChainOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* gainReductionMeterDriver READ GetGainReductionMeterDriver CONSTANT)
    Q_PROPERTY(cExpanderGraphBackend* graph READ GetGraph CONSTANT)
public:
    // The gain-reduction floor the panel draws to (-60 dB).
    static constexpr GAIN kGainReductionFloor = -15360;

    cDualExpander(const cControlData& controlData, QObject* parent);
    ~cDualExpander() override;

    void Link(const char* objectName, const char* repeaterName, bool remove);
    void DestroyDrivers();

    GAIN GetGainReductionFloor() const { return mGainReductionFloor; }
    cQtSignalSlotContinuousControllerDriver* GetUpperThresholdDriver() const { return mUpperThreshold; }
    cQtSignalSlotContinuousControllerDriver* GetLowerThresholdDriver() const { return mLowerThreshold; }
    cQtSignalSlotContinuousControllerDriver* GetAttackValueDriver() const { return mAttack; }
    cQtSignalSlotContinuousControllerDriver* GetReleaseValueDriver() const { return mRelease; }
    cQtSignalSlotContinuousControllerDriver* GetDepthDriver() const { return mDepth; }
    cQtBooleanSwitchDriver* GetExpLinearSwitchDriver() const { return mExpLinear; }
    cQtSignalSlotMeterDriver* GetSideChainOutputMeterDriver() const { return mSideChainOutputMeter; }
    cQtSignalSlotMeterDriver* GetGainReductionMeterDriver() const { return mGainReductionMeter; }
    cExpanderGraphBackend* GetGraph() const { return mGraph; }

private:
    const GAIN mGainReductionFloor = kGainReductionFloor;
    cQtSignalSlotContinuousControllerDriver* mUpperThreshold = nullptr;
    cQtSignalSlotContinuousControllerDriver* mLowerThreshold = nullptr;
    cQtBooleanSwitchDriver* mExpLinear = nullptr;
    cExpanderGraphBackend* mGraph = nullptr;
    cQtSignalSlotContinuousControllerDriver* mAttack = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRelease = nullptr;
    cQtSignalSlotContinuousControllerDriver* mDepth = nullptr;
    cQtSignalSlotMeterDriver* mSideChainOutputMeter = nullptr;
    cQtSignalSlotMeterDriver* mGainReductionMeter = nullptr;
};
