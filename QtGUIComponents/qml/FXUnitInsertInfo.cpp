/*
 * Turns an FX unit's type and index into the image source and text of an insert summary, once on
 * construction and again whenever the unit signals a type change.
 */
#include "QtGUIComponents/qml/FXUnitInsertInfo.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVNet/Core/Trace.h"

cFXUnitInsertInfo::cFXUnitInsertInfo(cFXUnit* unit, QObject* parent) : cInsertInfo(parent), mFXUnit(unit)
{
    if (unit != nullptr)
    {
        connect(unit, &cFXUnit::EFXUnitTypeChanged, this, &cFXUnitInsertInfo::Update);
    }
    Update();
}

void cFXUnitInsertInfo::Update()
{
    if (mFXUnit == nullptr)
    {
        DEBUG_ERR_TRACE("FX unit insert info without an FX unit");
        return;
    }
    setImageSource(QStringLiteral("image://fximages/FX_BUTTON_LOGO_OFF UnitType: **%1**")
                       .arg(qulonglong(mFXUnit->GetSFXUnitType().mType)));
    // The index counts from 0, so index 0 reads "FX Unit" above "1".
    setDescription(QStringLiteral("FX Unit\n%1").arg(int(mFXUnit->GetIndex()) + 1));
}
