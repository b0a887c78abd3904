#include "Common/TouchScreen/FXUnits/FXRack.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"

cFXRack::cFXRack(QObject* parent) : cFXRack(kNumberOfUnits, parent)
{
}

cFXRack::cFXRack(UBYTE numberOfUnits, QObject* parent) : QObject(parent)
{
    for (UBYTE index = 0; index < numberOfUnits && index < kNumberOfUnits; ++index)
    {
        mUnits.append(new cFXUnit(index, this));
    }
}

cFXRack::~cFXRack() = default;

cFXUnit* cFXRack::GetFXUnit(UBYTE index) const
{
    return index < mUnits.size() ? mUnits[index] : nullptr;
}
