/*
 * Offers the 76 panel's drivers to a view through constant Qt properties. The constructor creates
 * them all, and the getters then return the stored pointers with no further logic. Link is left to
 * the base class. The three VU meters exist side by side, so changing the VU selector changes
 * which one is wanted and not how any of them is built.
 */
#pragma once

// The 76 model's rack panel: its non-linear input, output, attack and release
// rotaries, ratio buttons, A/B switch, the local VU view selector and its meters.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// Since the properties have no notify signal, a binding that has read a driver is not told of a
// new one; the pointers must stay as the constructor set them.
class cCompAmplifier76Backend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* inputDriver READ GetInputDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* outputDriver READ GetOutputDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* attackDriver READ GetAttackDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* releaseDriver READ GetReleaseDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* ratioRadioButtonDriver READ GetRatioRadioButtonDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* abSwitchDriver READ GetAbSwitchDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* vuRadioButtonDriver READ GetVuRadioButtonDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* vuMeterGRDriver READ GetVuMeterGRDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* vuMeterOutputDriver READ GetVuMeterOutputDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* vuMeterOutputPlus8Driver READ GetVuMeterOutputPlus8Driver CONSTANT)
public:
    cCompAmplifier76Backend(const cControlData& controlData, QObject* parent);

    // The non-linear type matters to callers: this panel's rotaries are not the signal-slot
    // continuous drivers that the 16T and bus panels return.
    cQtNonLinearContinuousControllerDriver* GetInputDriver() const { return mInputDriver; }
    cQtNonLinearContinuousControllerDriver* GetOutputDriver() const { return mOutputDriver; }
    cQtNonLinearContinuousControllerDriver* GetAttackDriver() const { return mAttackDriver; }
    cQtNonLinearContinuousControllerDriver* GetReleaseDriver() const { return mReleaseDriver; }
    // Carries parameter id 0x1064, unlike the VU selector, which has the same type but is created
    // with id 0.
    cQtIntegerSwitchDriver* GetRatioRadioButtonDriver() const { return mRatioRadioButtonDriver; }
    cQtBooleanSwitchDriver* GetAbSwitchDriver() const { return mAbSwitchDriver; }
    cQtIntegerSwitchDriver* GetVuRadioButtonDriver() const { return mVuRadioButtonDriver; }
    cSteppedMeterDriver* GetVuMeterGRDriver() const { return mVuMeterGRDriver; }
    // Reads the same id as the plus 8 driver, so the two must be given the same source if it ever
    // changes.
    cSteppedMeterDriver* GetVuMeterOutputDriver() const { return mVuMeterOutputDriver; }
    cSteppedMeterDriver* GetVuMeterOutputPlus8Driver() const { return mVuMeterOutputPlus8Driver; }

private:
    // Starts null so that a pointer not yet assigned is recognisable; the constructor body assigns
    // every member in this group.
    cQtNonLinearContinuousControllerDriver* mInputDriver = nullptr;
    cQtNonLinearContinuousControllerDriver* mOutputDriver = nullptr;
    cQtNonLinearContinuousControllerDriver* mAttackDriver = nullptr;
    cQtNonLinearContinuousControllerDriver* mReleaseDriver = nullptr;
    cQtIntegerSwitchDriver* mRatioRadioButtonDriver = nullptr;
    cQtBooleanSwitchDriver* mAbSwitchDriver = nullptr;
    cQtIntegerSwitchDriver* mVuRadioButtonDriver = nullptr;
    cSteppedMeterDriver* mVuMeterGRDriver = nullptr;
    cSteppedMeterDriver* mVuMeterOutputDriver = nullptr;
    cSteppedMeterDriver* mVuMeterOutputPlus8Driver = nullptr;
};
