#pragma once

// The chorus's front panel (effect type 3, program 7): LFO speed, depth and the autopan's speed and
// depth on rotaries, LFO select, LFO phase, width and multi-voice on two-position switches, each
// bound to its parameter of the unit's FX manager. The pre-delay has no control here. GUI thread;
// owned by the form that made it; the drivers are its controls' children.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cRotaryWidget;
class cUserControlSwitch;

class cModulatorChorusControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    cModulatorChorusControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cModulatorChorusControlUnit() override;

    void ResetControlUnit() override {}

    enum eRotary
    {
        LFO_SPEED,
        DEPTH,
        AUTOPAN_SPEED,
        AUTOPAN_DEPTH,
        NUMBER_OF_ROTARIES
    };
    enum eSwitch
    {
        LFO_SELECT,
        LFO_PHASE,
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
