#pragma once

// The panel of an empty rack slot: its background alone, binding nothing and under no permission
// overlay. GUI thread; made and deleted by the rack form.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cNullFXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    cNullFXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cNullFXControlUnit() override;
};
