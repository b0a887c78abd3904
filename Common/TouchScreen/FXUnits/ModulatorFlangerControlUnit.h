#pragma once

// The flanger's front panel: three rotaries (LFO speed or, with the manual LFO, the manual LFO in
// its place; depth; regeneration), the LFO phase and width switches with their LEDs, and two radio
// groups (five LFO shapes, three predelays) that mirror hidden multi-state switches bound to their
// parameters, so that the group lights the state the engine holds. GUI thread; made and deleted by
// the rack form; the widgets are its children and each driver its control's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>

class cLEDWidget;
class cRadioButtonContainer;
class cRotaryWidget;
class cSwitchWidget;
class cUserControlSwitch;

class cModulatorFlangerControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr int kLFOButtons = 5;
    static constexpr int kPredelayButtons = 3;

    cModulatorFlangerControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cModulatorFlangerControlUnit() override;

    void ResetControlUnit() override {}

    cRotaryWidget* GetLFOSpeedRotary() const { return mLFOSpeed; }
    cRotaryWidget* GetManualLFORotary() const { return mManualLFO; }
    cRotaryWidget* GetDepthRotary() const { return mDepth; }
    cRotaryWidget* GetRegenerationRotary() const { return mRegeneration; }
    cUserControlSwitch* GetLFOPhaseSwitch() const { return mLFOPhase; }
    cUserControlSwitch* GetWidthSwitch() const { return mWidth; }
    cLEDWidget* GetWidthLED() const { return mWidthLED; }
    cUserControlSwitch* GetLFOSelectSwitch() const { return mLFOSelect; }
    cUserControlSwitch* GetPredelaySwitch() const { return mPredelay; }
    cRadioButtonContainer* GetLFOGroup() const { return mLFOGroup; }
    cRadioButtonContainer* GetPredelayGroup() const { return mPredelayGroup; }
    // Buttons 0 to 3 are the LFO shapes, 4 the manual LFO.
    cSwitchWidget* GetLFOButton(int index) const { return mLFOButtons[size_t(index)]; }
    cLEDWidget* GetLFOLED(int index) const { return mLFOLEDs[size_t(index)]; }
    cLEDWidget* GetManualLFOIndicator() const { return mManualIndicator; }
    cSwitchWidget* GetPredelayButton(int index) const { return mPredelayButtons[size_t(index)]; }
    cLEDWidget* GetPredelayLED(int index) const { return mPredelayLEDs[size_t(index)]; }

public slots:
    void LayoutComponents();
    void ManualLFOStateChangedSignal(UBYTE state);
    void AutoLFOSwitchPressed();
    void ManualLFOSwitchPressed();

private:
    void CreateComponents();
    void CreateControls();
    cSwitchWidget* MakeButton(cRadioButtonContainer* group, cLEDWidget*& led, struct sLEDImages* images);

    cRotaryWidget* mLFOSpeed = nullptr;
    cRotaryWidget* mManualLFO = nullptr;
    cRotaryWidget* mDepth = nullptr;
    cRotaryWidget* mRegeneration = nullptr;
    cUserControlSwitch* mLFOPhase = nullptr;
    cLEDWidget* mLFOPhaseLED = nullptr;
    cUserControlSwitch* mWidth = nullptr;
    cLEDWidget* mWidthLED = nullptr;
    cUserControlSwitch* mLFOSelect = nullptr;
    cRadioButtonContainer* mLFOGroup = nullptr;
    std::array<cSwitchWidget*, kLFOButtons> mLFOButtons{};
    std::array<cLEDWidget*, kLFOButtons> mLFOLEDs{};
    cLEDWidget* mManualIndicator = nullptr;
    cUserControlSwitch* mPredelay = nullptr;
    cRadioButtonContainer* mPredelayGroup = nullptr;
    std::array<cSwitchWidget*, kPredelayButtons> mPredelayButtons{};
    std::array<cLEDWidget*, kPredelayButtons> mPredelayLEDs{};
};
