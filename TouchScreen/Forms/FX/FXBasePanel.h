#pragma once

// The front panel of an effect whose own panel this program does not have yet: the common panel
// base alone, showing the effect's logo and name on the panel's background. GUI thread; owned by
// the form that made it, as every front panel is.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cFXBasePanel : public cFXControlUnitBase
{
    Q_OBJECT
public:
    cFXBasePanel(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit, eFXUnitType type);
    ~cFXBasePanel() override;

    int GetResets() const { return mResets; }
    void ResetControlUnit() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int mResets = 0;
};
