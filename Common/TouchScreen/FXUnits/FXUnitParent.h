#pragma once

// What an FX unit button tells the form that holds it: a press selects the button's unit. GUI
// thread; the form outlives its buttons.
#include "JVNet/Core/Types.h"

class cFXUnitParent
{
public:
    virtual ~cFXUnitParent() = default;
    virtual void FXUnitSelected(UBYTE unit, bool disconnectExternalControl) = 0;
};
