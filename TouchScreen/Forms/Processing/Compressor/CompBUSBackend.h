/*
 * Gives a view access to the bus panel's rotary and meter drivers as constant Qt properties. The
 * constructor stores each driver, the getters return it, and the inherited Link does the linking.
 * The object holds no parameter values of its own, so state has to be read from the drivers.
 */
#pragma once

// The bus compressor model's panel: attack, release, ratio, threshold and gain
// rotaries and its gain-reduction, input and two output meters.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// Q_OBJECT makes moc generate the property table, so a property added or renamed here takes effect
// only once moc has run on the header again.
class cCompBUSBackend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* attackDriver READ GetAttackDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* releaseDriver READ GetReleaseDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ratioDriver READ GetRatioDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* grMeterDriver READ GetGrMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* inputMeterDriver READ GetInputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* outputMeterDriver READ GetOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* outputRHSMeterDriver READ GetOutputRHSMeterDriver CONSTANT)
public:
    // Passes both arguments straight to the base class, which must be constructed before the
    // drivers are created in the body.
    cCompBUSBackend(const cControlData& controlData, QObject* parent);

    cQtSignalSlotContinuousControllerDriver* GetAttackDriver() const { return mAttackDriver; }
    cQtSignalSlotContinuousControllerDriver* GetReleaseDriver() const { return mReleaseDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRatioDriver() const { return mRatioDriver; }
    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const { return mThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    // The one meter here with default ballistics; the input and output meters are created with
    // none.
    cQtSignalSlotMeterDriver* GetGrMeterDriver() const { return mGrMeterDriver; }
    cQtSignalSlotMeterDriver* GetInputMeterDriver() const { return mInputMeterDriver; }
    // Despite the plain name this is the left output, created on id 0x18EE; the right one has its
    // own getter and id, 0x18F0.
    cQtSignalSlotMeterDriver* GetOutputMeterDriver() const { return mOutputMeterDriver; }
    cQtSignalSlotMeterDriver* GetOutputRHSMeterDriver() const { return mOutputRHSMeterDriver; }

private:
    // Borrowed by callers through the getters and never deleted by this class, so a caller must
    // not delete one either.
    cQtSignalSlotContinuousControllerDriver* mAttackDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mReleaseDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRatioDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mThresholdDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;
    cQtSignalSlotMeterDriver* mGrMeterDriver = nullptr;
    cQtSignalSlotMeterDriver* mInputMeterDriver = nullptr;
    cQtSignalSlotMeterDriver* mOutputMeterDriver = nullptr;
    // Kept apart from the left driver because each driver is created with a single meter id.
    cQtSignalSlotMeterDriver* mOutputRHSMeterDriver = nullptr;
};
