/*
 * Gives QML read access to the opto model's drivers through constant properties, each backed by a
 * getter that returns a stored pointer. The pointers are filled in once by the constructor and do
 * not change afterwards, while linking and teardown are inherited from the base class.
 */
#pragma once

// The opto model's panel: threshold, ratio and gain, the attack, recovery, burn
// and transient switches, the local VU view switch and its three VU meters.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

// Declarations are enough because this class only stores and returns pointers; code that calls
// into a driver has to include that driver's own header.
class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// The properties are CONSTANT and have no notify signal, so a QML binding does not see a later
// change of pointer. A driver must therefore not be replaced during the object's life.
class cCompOptoBackend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ratioDriver READ GetRatioDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* vuMeterSwitchDriver READ GetVuMeterSwitchDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* attackSwitchDriver READ GetAttackSwitchDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* recoverySwitchDriver READ GetRecoverySwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* burnSwitchDriver READ GetBurnSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* transientSwitchDriver READ GetTransientSwitchDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* inputVUMeterDriver READ GetInputVUMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* outputVUMeterDriver READ GetOutputVUMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* gainReductionVUMeterDriver READ GetGainReductionVUMeterDriver CONSTANT)
public:
    // Makes the drivers but does not link them; they follow no channel until Link is called.
    cCompOptoBackend(const cControlData& controlData, QObject* parent);

    // The getters hand out plain pointers without passing on ownership, so callers must not delete
    // them.
    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const { return mThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRatioDriver() const { return mRatioDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    // This switch has no link, so its state belongs to this screen alone and Link leaves it
    // untouched.
    cQtBooleanSwitchDriver* GetVuMeterSwitchDriver() const { return mVuMeterSwitchDriver; }
    cQtIntegerSwitchDriver* GetAttackSwitchDriver() const { return mAttackSwitchDriver; }
    cQtIntegerSwitchDriver* GetRecoverySwitchDriver() const { return mRecoverySwitchDriver; }
    cQtBooleanSwitchDriver* GetBurnSwitchDriver() const { return mBurnSwitchDriver; }
    cQtBooleanSwitchDriver* GetTransientSwitchDriver() const { return mTransientSwitchDriver; }
    cSteppedMeterDriver* GetInputVUMeterDriver() const { return mInputVUMeterDriver; }
    cSteppedMeterDriver* GetOutputVUMeterDriver() const { return mOutputVUMeterDriver; }
    cSteppedMeterDriver* GetGainReductionVUMeterDriver() const { return mGainReductionVUMeterDriver; }

private:
    // The null defaults hold only until the constructor body has run, because each member is
    // assigned there.
    cQtSignalSlotContinuousControllerDriver* mThresholdDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRatioDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;
    cQtBooleanSwitchDriver* mVuMeterSwitchDriver = nullptr;
    cQtIntegerSwitchDriver* mAttackSwitchDriver = nullptr;
    cQtIntegerSwitchDriver* mRecoverySwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mBurnSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mTransientSwitchDriver = nullptr;
    cSteppedMeterDriver* mInputVUMeterDriver = nullptr;
    cSteppedMeterDriver* mOutputVUMeterDriver = nullptr;
    cSteppedMeterDriver* mGainReductionVUMeterDriver = nullptr;
};
