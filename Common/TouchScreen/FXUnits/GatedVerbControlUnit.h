#pragma once

// The front panel of the gated reverb: seven rotaries (pre-delay, attack, hold, release, diffusion,
// low and high cut), the reflection-pattern and width switches of three positions, and the
// envelope graph over the time rotaries. GUI thread; the drivers are made and deleted under the
// message-poll lock by their wrappers, Qt children of their controls.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>

class cGatedVerbGraphWidget;
class cRotaryWidget;
class cUserControlSwitch;

class cGatedVerbControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    enum eParameter : UWORD
    {
        PRE_DELAY = 0,
        REFLECTION_PATTERN = 1,
        ATTACK = 2,
        HOLD = 3,
        RELEASE = 4,
        WIDTH = 5,
        DIFFUSION = 6,
        LOW_CUT = 7,
        HIGH_CUT = 8,
    };
    static constexpr int kNumberOfRotaries = 7;
    // The rotaries' parameters, in the order they are made.
    static constexpr UWORD kRotaryParameters[kNumberOfRotaries] = {PRE_DELAY, ATTACK,  HOLD,    RELEASE,
                                                                   DIFFUSION, LOW_CUT, HIGH_CUT};

    cGatedVerbControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cGatedVerbControlUnit() override;

    void ResetControlUnit() override {}

    // By position in kRotaryParameters.
    cRotaryWidget* GetRotary(int index) const { return mRotaries[size_t(index)]; }
    cUserControlSwitch* GetReflectionSwitch() const { return mReflectionSwitch; }
    cUserControlSwitch* GetWidthSwitch() const { return mWidthSwitch; }
    cGatedVerbGraphWidget* GetGraph() const { return mGraph; }

public slots:
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();

    std::array<cRotaryWidget*, kNumberOfRotaries> mRotaries{};
    std::array<cUserControlDriverWrapper*, kNumberOfRotaries> mRotaryDrivers{};
    cUserControlSwitch* mReflectionSwitch = nullptr;
    cUserControlSwitch* mWidthSwitch = nullptr;
    cUserControlDriverWrapper* mReflectionDriver = nullptr;
    cUserControlDriverWrapper* mWidthDriver = nullptr;
    cGatedVerbGraphWidget* mGraph = nullptr;
};
