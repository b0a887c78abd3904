#pragma once

// The rotary speaker's front panel: five pots and seven switches on the effect's twelve
// parameters, an LED glowing with the unit's first FX output meter, and the microphone separation
// pot with its lit heading, shown only while the microphone selector is in its third position. GUI
// thread; made and deleted by the rack form; widgets are its children, each driver its control's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cImageWidget;
class cPulsingLEDWidget;
class cRotaryWidget;
class cUserControlSwitch;

class cRotarySpeakerControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr UBYTE SPEED_PARAM = 0;
    static constexpr UBYTE MAINS_PARAM = 1;
    static constexpr UBYTE MWEIGHT_PARAM = 2;
    static constexpr UBYTE BALANCE_PARAM = 3;
    static constexpr UBYTE BACK_PANEL_PARAM = 4;
    static constexpr UBYTE WIDTH_PARAM = 5;
    static constexpr UBYTE DIFFUSER_PARAM = 6;
    static constexpr UBYTE MIC_PARAM = 7;
    static constexpr UBYTE MIC_SEP_PARAM = 8;
    static constexpr UBYTE ROTOR_POWER_PARAM = 9;
    static constexpr UBYTE DRIVE_PARAM = 10;
    static constexpr UBYTE DRIVE_SWITCH_PARAM = 11;
    static constexpr UBYTE kNumberOfParams = 12;
    // The microphone selector's position that uses the separation.
    static constexpr UBYTE kSeparationState = 2;

    cRotarySpeakerControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cRotarySpeakerControlUnit() override;

    void ResetControlUnit() override {}
    // The control of a parameter (a cRotaryWidget or a cUserControlSwitch).
    cUserControl* GetControl(UBYTE param) const { return param < kNumberOfParams ? mControls[param] : nullptr; }
    cUserControlSwitch* GetSwitch(UBYTE param) const;
    cImageWidget* GetSeparationActiveImage() const { return mSeparationActive; }
    cPulsingLEDWidget* GetLED() const { return mLED; }

public slots:
    void LayoutComponents();
    void SeperationActive();

private:
    void CreateComponents();
    void CreateControls();

    cUserControl* mControls[kNumberOfParams] = {};
    cImageWidget* mSeparationActive = nullptr;
    cPulsingLEDWidget* mLED = nullptr;
};
