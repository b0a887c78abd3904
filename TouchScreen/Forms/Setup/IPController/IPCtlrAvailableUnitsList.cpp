#include "TouchScreen/Forms/Setup/IPController/IPCtlrAvailableUnitsList.h"

#include "JVNet/QT/MultiUnitFinder.h"

namespace
{
// By model: CY6, CY8, CY1, GPIO unit, then the CY4 and a model with no units of its own.
constexpr const char* kFindStrings[] = {"CY 6 Find", "CY 8 Find", "CY 1 Find", "GPIO-8 Find", "CY 4 Find", ""};
} // namespace

QString cIPCtlrAvailableUnitsList::FindStringOf(int model)
{
    return model >= 0 && size_t(model) < std::size(kFindStrings) ? QString::fromLatin1(kFindStrings[model]) : QString();
}

cIPCtlrAvailableUnitsList::cIPCtlrAvailableUnitsList(eIPControllerManagerType model, const cControlData& controlData,
                                                     QObject* parent)
    : QObject(parent), cControlData(controlData), mFindString(FindStringOf(int(model))),
      mUnits(new QQmlObjectListModel<cUnitInfo>(this))
{
    UpdateUnits();
    if (gMultiUnitFinder != nullptr)
    {
        connect(gMultiUnitFinder, &cMultiUnitFinder::UnitFound, this, &cIPCtlrAvailableUnitsList::UnitFoundOrLost);
        connect(gMultiUnitFinder, &cMultiUnitFinder::UnitLost, this, &cIPCtlrAvailableUnitsList::UnitFoundOrLost);
    }
}

void cIPCtlrAvailableUnitsList::UpdateUnits()
{
    UpdateItems(gMultiUnitFinder != nullptr && !mFindString.isEmpty()
                    ? gMultiUnitFinder->GetFoundUnitsOfFindString(mFindString)
                    : QList<sUnit>());
}

void cIPCtlrAvailableUnitsList::UpdateItems(const QList<sUnit>& units)
{
    // The items are replaced, not updated: the old ones go with the model's clear.
    mUnits->clear();
    for (const sUnit& unit : units)
    {
        mUnits->append(new cUnitInfo(unit, mUnits));
    }
}

void cIPCtlrAvailableUnitsList::UnitFoundOrLost(sUnit unit)
{
    if (unit.mFindString == mFindString)
    {
        UpdateUnits();
    }
}
