#pragma once

// The front panel of the dimension chorus: six lit mode buttons that act as radio buttons over a
// hidden six-state switch carrying the mode parameter, an insert/send switch and a stepped LED
// meter of the unit's output. A mode changed elsewhere moves the hidden switch, which lights its
// button; a pressed button moves the switch, whose driver sends the mode. GUI thread; made and
// owned by the FX forms; the drivers are made and deleted under the message-poll lock by their
// wrappers.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>

class cMeterWidget;
class cMeterWidgetDriverWrapper;
class cRadioButtonContainer;
class cSwitchWidget;
class cUserControlSwitch;

class cDimensionControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr int kNumberOfModes = 6;
    static constexpr UBYTE kNumberOfLEDs = 10;
    // LED k lights at or above entry k, in 1/256 dB.
    static constexpr GAIN kLEDSteps[kNumberOfLEDs] = {-12288, -9728, -8857, -8012, -7168,
                                                      -6220,  -5452, -4608, -3968, -3328};
    enum eParameter : UWORD
    {
        MODE = 0,
        INSERT_SEND = 1,
    };

    cDimensionControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cDimensionControlUnit() override;

    void ResetControlUnit() override {}

    cSwitchWidget* GetModeButton(int mode) const { return mButtons[size_t(mode)]; }
    cRadioButtonContainer* GetRadioGroup() const { return mRadioGroup; }
    cUserControlSwitch* GetModeSwitch() const { return mModeSwitch; }
    cUserControlSwitch* GetInsertSendSwitch() const { return mInsertSendSwitch; }
    cMeterWidget* GetMeter() const { return mMeter; }
    cMeterWidgetDriverWrapper* GetMeterDriver() const { return mMeterDriver; }
    cUserControlDriverWrapper* GetModeDriver() const { return mModeDriver; }

public slots:
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();

    cUserControlSwitch* mModeSwitch = nullptr;
    cRadioButtonContainer* mRadioGroup = nullptr;
    std::array<cSwitchWidget*, kNumberOfModes> mButtons{};
    cUserControlSwitch* mInsertSendSwitch = nullptr;
    cMeterWidget* mMeter = nullptr;
    cMeterWidgetDriverWrapper* mMeterDriver = nullptr;
    cUserControlDriverWrapper* mModeDriver = nullptr;
    cUserControlDriverWrapper* mInsertSendDriver = nullptr;
};
