/*
 * Publishes the 16T panel's drivers as Qt properties without a WRITE function, so a view can fetch
 * a driver by name but cannot replace it. The constructor fills the pointers, the getters return
 * them unchanged, and Link is overridden only to add the reset of the view switch. Property names
 * are looked up as strings at run time, so renaming one here must be matched wherever it is bound.
 */
#pragma once

// The 16T model's rack panel: knee, threshold, ratio and gain rotaries, its input
// or output view switch (local), and its threshold, strip and gain-reduction meters.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// CONSTANT promises that each getter returns the same pointer for the object's whole life, and no
// notify signal exists, so a driver must not be swapped after construction.
class cComp16TBackend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* kneeSwitchDriver READ GetKneeSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ratioDriver READ GetRatioDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inputOutputSwitchDriver READ GetInputOutputSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* thresholdMeterDriver READ GetThresholdMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* inputMeterDriver READ GetInputMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* outputMeterDriver READ GetOutputMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* grMeterDriver READ GetGrMeterDriver CONSTANT)
public:
    cComp16TBackend(const cControlData& controlData, QObject* parent);
    // A strip left on the output view returns to the input view at the next call, whichever way
    // remove is set.
    void Link(const char* objectName, const char* repeaterName, bool remove) override;
    cQtBooleanSwitchDriver* GetKneeSwitchDriver() const { return mKneeSwitchDriver; }
    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const { return mThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRatioDriver() const { return mRatioDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    // Both strip drivers exist whatever this switch holds; it does not create or destroy either.
    cQtBooleanSwitchDriver* GetInputOutputSwitchDriver() const { return mInputOutputSwitchDriver; }
    cQtSignalSlotMeterDriver* GetThresholdMeterDriver() const { return mThresholdMeterDriver; }
    cSteppedMeterDriver* GetInputMeterDriver() const { return mInputMeterDriver; }
    cSteppedMeterDriver* GetOutputMeterDriver() const { return mOutputMeterDriver; }
    cSteppedMeterDriver* GetGrMeterDriver() const { return mGrMeterDriver; }

private:
    // These pointers are null until the constructor body assigns them, and this class deletes none
    // of them.
    cQtBooleanSwitchDriver* mKneeSwitchDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mThresholdDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRatioDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;
    cQtBooleanSwitchDriver* mInputOutputSwitchDriver = nullptr;
    cQtSignalSlotMeterDriver* mThresholdMeterDriver = nullptr;
    cSteppedMeterDriver* mInputMeterDriver = nullptr;
    cSteppedMeterDriver* mOutputMeterDriver = nullptr;
    cSteppedMeterDriver* mGrMeterDriver = nullptr;
};
