#pragma once

// The expander graph's drivers: the gate graph's four and the upper and lower
// thresholds ("<name> Upper Threshold", "<name> Lower Threshold"), whose
// ranges keep the gate's minimum distance of 556 (2.171875 dB) between them.
// Made by a page back end on the GUI thread, which links it to the channel's
// gate object, unlinks it on a channel change and calls DestroyDrivers
// before deleting it.
#include "TouchScreen/Core/GateGraphBackend.h"

class cExpanderGraphBackend : public cGateGraphBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* upperThresholdDriver READ GetUpperThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* lowerThresholdDriver READ GetLowerThresholdDriver CONSTANT)
public:
    static constexpr UWORD kUpperThresholdMinimum = 14892;
    static constexpr UWORD kUpperThresholdMaximum = 35840;
    static constexpr UWORD kLowerThresholdMinimum = 14336;
    static constexpr UWORD kLowerThresholdMaximum = 35284;

    cExpanderGraphBackend(const char* name, QObject* parent);

    cQtSignalSlotContinuousControllerDriver* GetUpperThresholdDriver() const { return mUpperThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetLowerThresholdDriver() const { return mLowerThresholdDriver; }

    void Link(const char* object, bool remove, unsigned short typeParam, unsigned short thresholdParam,
              unsigned short upperThresholdParam, unsigned short lowerThresholdParam, unsigned short depthParam,
              unsigned short bypassParam);
    void DestroyDrivers();

private:
    cQtSignalSlotContinuousControllerDriver* mUpperThresholdDriver;
    cQtSignalSlotContinuousControllerDriver* mLowerThresholdDriver;
};
