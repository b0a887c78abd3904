#pragma once

// The doubler's front panel (effect type 4, program 8): depth, pre-delay and the autopan's speed and
// depth on rotaries, width and multi-voice on two-position switches, each bound to its parameter of
// the unit's FX manager. The LFO speed has no control here. GUI thread; owned by the form that made
// it; the drivers are its controls' children.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cRotaryWidget;
class cUserControlSwitch;

class cModulatorDoublerControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    cModulatorDoublerControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cModulatorDoublerControlUnit() override;

    void ResetControlUnit() override {}

    enum eRotary
    {
        DEPTH,
        PREDELAY,
        AUTOPAN_SPEED,
        AUTOPAN_DEPTH,
        NUMBER_OF_ROTARIES
    };
    enum eSwitch
    {
        WIDTH,
        MULTI_VOICE,
        NUMBER_OF_SWITCHES
    };
    cRotaryWidget* GetRotary(int which) const;
    cUserControlSwitch* GetSwitch(int which) const;

public slots:
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();

    cRotaryWidget* mRotaries[NUMBER_OF_ROTARIES] = {};
    cUserControlSwitch* mSwitches[NUMBER_OF_SWITCHES] = {};
};
