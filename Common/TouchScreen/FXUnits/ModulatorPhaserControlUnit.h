#pragma once

// The phaser's front panel: seven rotaries, the LFO phase switch and the two tap LEDs that glow with
// the unit's first two FX output meters on the metering repeater. GUI thread; made and deleted by
// the rack form; widgets are its children, each driver its control's or its LED's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>

class cPulsingLEDWidget;
class cRotaryWidget;
class cUserControlSwitch;

class cModulatorPhaserControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    // In binding order: LFO select, LFO speed, regeneration, filters A, filters B, depth, offset.
    static constexpr int kRotaries = 7;
    static constexpr UWORD kRotaryParams[kRotaries] = {0, 2, 7, 12, 13, 14, 15};
    static constexpr UWORD kLFOPhaseParam = 1;

    cModulatorPhaserControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cModulatorPhaserControlUnit() override;

    void ResetControlUnit() override {}

    cRotaryWidget* GetRotary(int index) const { return mRotaries[size_t(index)]; }
    cUserControlSwitch* GetLFOPhaseSwitch() const { return mLFOPhase; }
    cPulsingLEDWidget* GetTapLED(bool right) const { return right ? mRightTap : mLeftTap; }

public slots:
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();

    std::array<cRotaryWidget*, kRotaries> mRotaries{};
    cUserControlSwitch* mLFOPhase = nullptr;
    cPulsingLEDWidget* mLeftTap = nullptr;
    cPulsingLEDWidget* mRightTap = nullptr;
};
