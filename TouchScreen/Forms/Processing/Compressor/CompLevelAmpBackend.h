/*
 * Hands the level-amplifier panel's drivers to a view as constant Qt properties. The constructor
 * creates them, the getters return them, and the inherited Link connects those that take part in
 * linking. The VU selector is a continuous driver here, where the 76 and 16 VU panels use an
 * integer switch for the same job, so view code for one does not fit the other.
 */
#pragma once

// The level-amplifier model's rack panel: limit and A/B switches, R37, gain and
// peak, the never-linked VU view rotary and its three VU meters.
// Made, linked and destroyed by the compressor page on the GUI thread.
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

class cCompGraphBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSteppedMeterDriver;

// Derives from cCompModelBackend like the other model panels, so a page can link it through the
// base interface without knowing the model.
class cCompLevelAmpBackend : public cCompModelBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* limitSwitchDriver READ GetLimitSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* abSwitchDriver READ GetAbSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* r37Driver READ GetR37Driver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* peakDriver READ GetPeakDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* vuRotaryDriver READ GetVuRotaryDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* vuMeterGRDriver READ GetVuMeterGRDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* vuMeterOutputDriver READ GetVuMeterOutputDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* vuMeterOutputPlus10Driver READ GetVuMeterOutputPlus10Driver CONSTANT)
public:
    // Takes the control data only to pass it to the base class; no copy is kept in this class.
    cCompLevelAmpBackend(const cControlData& controlData, QObject* parent);

    cQtBooleanSwitchDriver* GetLimitSwitchDriver() const { return mLimitSwitchDriver; }
    cQtBooleanSwitchDriver* GetAbSwitchDriver() const { return mAbSwitchDriver; }
    cQtSignalSlotContinuousControllerDriver* GetR37Driver() const { return mR37Driver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    cQtSignalSlotContinuousControllerDriver* GetPeakDriver() const { return mPeakDriver; }
    // Its whole range is 0x8000 to 0x8020, 32 units wide, so a position must be read relative to
    // 0x8000 and not to 0.
    cQtSignalSlotContinuousControllerDriver* GetVuRotaryDriver() const { return mVuRotaryDriver; }
    cSteppedMeterDriver* GetVuMeterGRDriver() const { return mVuMeterGRDriver; }
    cSteppedMeterDriver* GetVuMeterOutputDriver() const { return mVuMeterOutputDriver; }
    cSteppedMeterDriver* GetVuMeterOutputPlus10Driver() const { return mVuMeterOutputPlus10Driver; }

private:
    // Null until the constructor body assigns it, as are the members that follow.
    cQtBooleanSwitchDriver* mLimitSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mAbSwitchDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mR37Driver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPeakDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mVuRotaryDriver = nullptr;
    // Takes id 0x18EA, while the two output meters below share another.
    cSteppedMeterDriver* mVuMeterGRDriver = nullptr;
    cSteppedMeterDriver* mVuMeterOutputDriver = nullptr;
    cSteppedMeterDriver* mVuMeterOutputPlus10Driver = nullptr;
};
