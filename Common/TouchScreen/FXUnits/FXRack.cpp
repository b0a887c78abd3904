/*
 * Builds the unit list once in the constructor, then passes every rack-wide call to the units in
 * list order. Units are appended by rising index, so a unit's place in the list equals the index
 * it was built with, and GetFXUnit relies on that.
 */
#include "Common/TouchScreen/FXUnits/FXRack.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"

#include <cstdio>

cFXRack::cFXRack(cAudioSendReceivePointManager* manager) : cFXRack(kNumberOfUnits, manager)
{
}

cFXRack::cFXRack(UBYTE numberOfUnits, cAudioSendReceivePointManager* manager) : QObject(nullptr)
{
    mFXUnits = new QQmlObjectListModel<cFXUnit>(this, QByteArray(), QByteArray());
    // The smaller bound wins: a request for 20 units makes 12, and 0 leaves an empty rack on which
    // the loops below do nothing.
    for (UBYTE index = 0; index < numberOfUnits && index < kNumberOfUnits; ++index)
    {
        char name[16];
        // Names count from 1, so index 0 becomes "FX Unit 01".
        std::snprintf(name, sizeof(name), "FX Unit %02d", int(index) + 1);
        auto* const unit = new cFXUnit(index, name, manager);
        unit->setObjectName(QString::fromLatin1(name));
        mFXUnits->append(unit);
    }
}

cFXRack::~cFXRack() = default;

void cFXRack::DestroyDrivers()
{
    for (int index = 0; index < mFXUnits->count(); ++index)
    {
        mFXUnits->at(index)->DestroyDrivers();
    }
}

void cFXRack::CreateAssignments(const char* prefix)
{
    for (int index = 0; index < mFXUnits->count(); ++index)
    {
        mFXUnits->at(index)->CreateAssignments(prefix);
    }
}

void cFXRack::ReCheckIfDualMonoInsert()
{
    for (int index = 0; index < mFXUnits->count(); ++index)
    {
        mFXUnits->at(index)->ReCheckIfDualMonoInsert();
    }
}

cFXUnit* cFXRack::GetFXUnit(UBYTE index) const
{
    return index < mFXUnits->count() ? mFXUnits->at(index) : nullptr;
}
