#pragma once

// The pitch doubler's front panel: per side a short delay fader, a fine-tune fader in cents, a level
// rotary on the fader law, a modulation switch and LFO speed and depth rotaries, plus one width
// rotary. While a side's modulation is off a shade lies over its modulation controls, which still
// take touches through it. GUI thread: a modulation value the driver brings on the syscall thread
// reaches the shade by an automatic (there: queued) connection. Made and deleted by the rack form;
// widgets are its children, each driver wrapper its control's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cFaderWidget;
class cImageWidget;
class cRotaryWidget;
class cTextDisplay;
class cTwinTextWidget;
class cUserControlSwitch;

class cPitchDoublerControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr UBYTE LEFT_DELAY_PARAM = 0;
    static constexpr UBYTE RIGHT_DELAY_PARAM = 1;
    static constexpr UBYTE LEFT_LEVEL_PARAM = 2;
    static constexpr UBYTE RIGHT_LEVEL_PARAM = 3;
    static constexpr UBYTE LEFT_SPEED_PARAM = 4;
    static constexpr UBYTE RIGHT_SPEED_PARAM = 5;
    static constexpr UBYTE LEFT_DEPTH_PARAM = 6;
    static constexpr UBYTE RIGHT_DEPTH_PARAM = 7;
    static constexpr UBYTE WIDTH_PARAM = 8;
    static constexpr UBYTE LEFT_MOD_ON_PARAM = 10;
    static constexpr UBYTE RIGHT_MOD_ON_PARAM = 11;
    static constexpr UBYTE LEFT_CENT_PARAM = 12;
    static constexpr UBYTE RIGHT_CENT_PARAM = 13;
    static constexpr int kNumberOfParams = RIGHT_CENT_PARAM + 1;

    cPitchDoublerControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cPitchDoublerControlUnit() override;

    // A program of the same effect keeps the panel as it is.
    void ResetControlUnit() override {}

    struct sSide
    {
        cFaderWidget* mDelay = nullptr;
        cFaderWidget* mCents = nullptr;
        cTwinTextWidget* mDelayDisplay = nullptr;
        cTwinTextWidget* mCentsDisplay = nullptr;
        cRotaryWidget* mSpeed = nullptr;
        cRotaryWidget* mDepth = nullptr;
        cRotaryWidget* mLevel = nullptr;
        cTwinTextWidget* mLevelDisplay = nullptr;
        cImageWidget* mShade = nullptr;
        cUserControlSwitch* mModulation = nullptr;
        cTextDisplay* mActive = nullptr;
    };
    const sSide& GetSide(bool right) const { return mSides[right ? 1 : 0]; }
    cRotaryWidget* GetWidthRotary() const { return mWidth; }
    // The driver of FX parameter 0 to 13; null for 9 and beyond.
    cUserControlDriverWrapper* GetDriver(int param) const;

public slots:
    void LayoutComponents();
    void BlockLeft();
    void BlockRight();

private:
    void CreateComponents();
    void CreateControls();
    void CreateSide(sSide& side);
    void Block(const sSide& side);
    cUserControlDriverWrapper* CreateLevelDriver(UBYTE param, cUserControl* control);

    sSide mSides[2];
    cRotaryWidget* mWidth = nullptr;
    cUserControlDriverWrapper* mDrivers[kNumberOfParams] = {};
};
