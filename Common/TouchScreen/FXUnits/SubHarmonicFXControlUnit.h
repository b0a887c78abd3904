#pragma once

// The sub-harmonic synthesiser's front panel: four rotaries, the two-position phase selector and
// two nine-lamp meters of the unit's first two FX output meters. GUI thread; made and deleted by
// the rack form; widgets are its children, each driver its control's or its meter's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>

class cMeterWidget;
class cRotaryWidget;
class cUserControlSwitch;

class cSubHarmonicFXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr UBYTE INPUT_BELL_PARAM = 0;
    static constexpr UBYTE INFRA_LEVEL_PARAM = 1;
    static constexpr UBYTE SUB_LEVEL_PARAM = 2;
    static constexpr UBYTE FREQUENCY_PARAM = 3;
    static constexpr UBYTE PHASE_TYPE_PARAM = 4;
    static constexpr UBYTE NUMBER_OF_METER_STEPS = 9;
    // Each lamp's threshold, lowest first, 6 dB apart.
    static constexpr GAIN METER_STEP[NUMBER_OF_METER_STEPS] = {-13824, -12288, -10752, -9216, -7680,
                                                               -6144,  -4608,  -3072,  -1536};

    cSubHarmonicFXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cSubHarmonicFXControlUnit() override;

    void ResetControlUnit() override {}
    // Input bell, infra level, sub level, frequency.
    cRotaryWidget* GetRotary(int index) const { return mRotaries[size_t(index)]; }
    cUserControlSwitch* GetPhaseSelector() const { return mPhase; }
    cMeterWidget* GetMeter(bool right) const { return right ? mRightMeter : mLeftMeter; }

public slots:
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();

    std::array<cRotaryWidget*, 4> mRotaries{};
    cUserControlSwitch* mPhase = nullptr;
    cMeterWidget* mLeftMeter = nullptr;
    cMeterWidget* mRightMeter = nullptr;
};
