/*
 * Exposes the 16 VU panel's drivers to a view as Qt properties backed by plain pointer getters.
 * The constructor creates the drivers and puts the meter selector on its starting view; after that
 * the class only hands the pointers out. Link is not overridden, so linking and unlinking follow
 * the base class alone.
 */
#pragma once

// The 16 VU model's rack panel: threshold, ratio and gain rotaries, the local
// selector of what its VU meter shows (starting on gain reduction), and its meters.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// A new driver needs a member, a getter, a CONSTANT property and a constructor line; without the
// last, the property would stay null for good.
class cComp16VUBackend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ratioDriver READ GetRatioDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* meterSwitch READ GetMeterSwitch CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* inputMeterDriver READ GetInputMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* outputMeterDriver READ GetOutputMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* grMeterDriver READ GetGrMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* thresholdMeterDriver READ GetThresholdMeterDriver CONSTANT)
public:
    // The starting view is chosen here, so a page that keeps the object gets no fresh reset from
    // this class.
    cComp16VUBackend(const cControlData& controlData, QObject* parent);

    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const { return mThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRatioDriver() const { return mRatioDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    // An integer switch rather than a boolean one, because it has to tell three views apart.
    cQtIntegerSwitchDriver* GetMeterSwitch() const { return mMeterSwitch; }
    cSteppedMeterDriver* GetInputMeterDriver() const { return mInputMeterDriver; }
    cSteppedMeterDriver* GetOutputMeterDriver() const { return mOutputMeterDriver; }
    cSteppedMeterDriver* GetGrMeterDriver() const { return mGrMeterDriver; }
    cQtSignalSlotMeterDriver* GetThresholdMeterDriver() const { return mThresholdMeterDriver; }

private:
    // Null until the constructor body runs; the forward declarations above are enough because only
    // pointers are held here.
    cQtSignalSlotContinuousControllerDriver* mThresholdDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRatioDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;
    cQtIntegerSwitchDriver* mMeterSwitch = nullptr;
    cSteppedMeterDriver* mInputMeterDriver = nullptr;
    cSteppedMeterDriver* mOutputMeterDriver = nullptr;
    cSteppedMeterDriver* mGrMeterDriver = nullptr;
    // A plain meter driver beside the stepped ones, taking the same id as the input meter, 0x1B39.
    cQtSignalSlotMeterDriver* mThresholdMeterDriver = nullptr;
};
