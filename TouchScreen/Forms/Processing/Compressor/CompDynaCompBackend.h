/*
 * Makes the dyna-comp panel's drivers available to a view as constant Qt properties. The
 * constructor fills every pointer and the getters pass them on unchanged, while linking stays with
 * the base class. Threshold and release have a different driver type from make-up gain, so a view
 * cannot treat the three rotaries as one type.
 */
#pragma once

// The dyna-comp model's panel: detector switch, non-linear threshold and release,
// make-up gain, its strip meters and its two peak lamps.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// The accessor named after READ must match a getter below exactly, or the code generated by moc
// will not compile.
class cCompDynaCompBackend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* detectorSwitchDriver READ GetDetectorSwitchDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* releaseDriver READ GetReleaseDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* inputMeterDriver READ GetInputMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* outputMeterDriver READ GetOutputMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* grMeterDriver READ GetGrMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* leftPeakLEDDriver READ GetLeftPeakLEDDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* rightPeakLEDDriver READ GetRightPeakLEDDriver CONSTANT)
public:
    // Every driver is created here and none on first use, so the getters can stay const and free
    // of checks.
    cCompDynaCompBackend(const cControlData& controlData, QObject* parent);

    cQtBooleanSwitchDriver* GetDetectorSwitchDriver() const { return mDetectorSwitchDriver; }
    cQtNonLinearContinuousControllerDriver* GetThresholdDriver() const { return mThresholdDriver; }
    cQtNonLinearContinuousControllerDriver* GetReleaseDriver() const { return mReleaseDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    // Stepped, like the output and gain-reduction strips; the input and output strips share one
    // step table, and gain reduction has its own.
    cSteppedMeterDriver* GetInputMeterDriver() const { return mInputMeterDriver; }
    cSteppedMeterDriver* GetOutputMeterDriver() const { return mOutputMeterDriver; }
    cSteppedMeterDriver* GetGrMeterDriver() const { return mGrMeterDriver; }
    // Returns a meter driver and not a switch, so what arrives is a level and not an on or off
    // state.
    cQtSignalSlotMeterDriver* GetLeftPeakLEDDriver() const { return mLeftPeakLEDDriver; }
    cQtSignalSlotMeterDriver* GetRightPeakLEDDriver() const { return mRightPeakLEDDriver; }

private:
    // Null until the constructor body reaches its line, so nothing may call the getters before
    // construction has finished.
    cQtBooleanSwitchDriver* mDetectorSwitchDriver = nullptr;
    cQtNonLinearContinuousControllerDriver* mThresholdDriver = nullptr;
    cQtNonLinearContinuousControllerDriver* mReleaseDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;
    cSteppedMeterDriver* mInputMeterDriver = nullptr;
    cSteppedMeterDriver* mOutputMeterDriver = nullptr;
    cSteppedMeterDriver* mGrMeterDriver = nullptr;
    cQtSignalSlotMeterDriver* mLeftPeakLEDDriver = nullptr;
    cQtSignalSlotMeterDriver* mRightPeakLEDDriver = nullptr;
};
