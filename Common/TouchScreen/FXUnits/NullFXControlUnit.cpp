/*
 * Builds the panel of an empty slot: the constructor sets a help tag and the background picture
 * and makes no controls.
 */
#include "Common/TouchScreen/FXUnits/NullFXControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"

cNullFXControlUnit::cNullFXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_EMPTY_RACK)
{
    SetHelpTag(QStringLiteral("FXEmptyRack"));
    CreateBackgroundPixmap(cFXImages::Current().GetNullFXUnitBackground());
}

cNullFXControlUnit::~cNullFXControlUnit() = default;
