#pragma once

// The source-expander panel of the gate page: its timing buttons, threshold,
// depth and two meters, linked to the gate parameters of the screen's
// channel selector and to the metering repeater. Made and linked by the gate
// page on the GUI thread; DestroyDrivers goes before deletion.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;

class cSourceExpander : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtIntegerSwitchDriver* timingSelectionDriver READ GetTimingSelectionDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* depthDriver READ GetDepthDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* sideChainOutputMeterDriver READ GetSideChainOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* gainReductionMeterDriver READ GetGainReductionMeterDriver CONSTANT)
public:
    enum eTimingButtons
    {
        TimingSlow = 0,
        TimingMedium = 1,
        TimingFast = 2,
    };
    Q_ENUM(eTimingButtons)

    // -56 dB to +12 dB.
    static constexpr UWORD kThresholdMinimum = 18432;
    static constexpr UWORD kThresholdMaximum = 35840;

    cSourceExpander(const cControlData& controlData, QObject* parent);
    ~cSourceExpander() override;

    void Link(const char* objectName, const char* repeaterName, bool remove);
    void DestroyDrivers();

    cQtIntegerSwitchDriver* GetTimingSelectionDriver() const { return mTiming; }
    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const { return mThreshold; }
    cQtSignalSlotContinuousControllerDriver* GetDepthDriver() const { return mDepth; }
    cQtSignalSlotMeterDriver* GetSideChainOutputMeterDriver() const { return mSideChainOutputMeter; }
    cQtSignalSlotMeterDriver* GetGainReductionMeterDriver() const { return mGainReductionMeter; }

private:
    cQtIntegerSwitchDriver* mTiming = nullptr;
    cQtSignalSlotContinuousControllerDriver* mThreshold = nullptr;
    cQtSignalSlotContinuousControllerDriver* mDepth = nullptr;
    cQtSignalSlotMeterDriver* mSideChainOutputMeter = nullptr;
    cQtSignalSlotMeterDriver* mGainReductionMeter = nullptr;
};
