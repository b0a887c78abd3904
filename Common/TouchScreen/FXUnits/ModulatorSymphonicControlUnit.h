#pragma once

// The symphonic chorus's front panel: the LFO speed and depth rotaries beside the name display and
// the library scroller. GUI thread; made and deleted by the rack form.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cRotaryWidget;

class cModulatorSymphonicControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr UWORD kLFOSpeedParam = 2;
    static constexpr UWORD kDepthParam = 3;

    cModulatorSymphonicControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cModulatorSymphonicControlUnit() override;

    void ResetControlUnit() override {}
    cRotaryWidget* GetLFOSpeedRotary() const { return mLFOSpeed; }
    cRotaryWidget* GetDepthRotary() const { return mDepth; }

public slots:
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();

    cRotaryWidget* mLFOSpeed = nullptr;
    cRotaryWidget* mDepth = nullptr;
};
