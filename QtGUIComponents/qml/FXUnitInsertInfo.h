#pragma once

// An insert patched to an FX unit: the unit's logo by its program type and
// "FX Unit" with its number from 1, following the unit's type changes. The FX
// unit belongs to the rack and outlives the summary. GUI thread only.
#include "QtGUIComponents/qml/InsertInfo.h"

#include <QPointer>

class cFXUnit;

class cFXUnitInsertInfo : public cInsertInfo
{
    Q_OBJECT
public:
    cFXUnitInsertInfo(cFXUnit* unit, QObject* parent);

public slots:
    void Update() override;

private:
    // Guarded: a rack rebuilt under the summary leaves the last texts standing.
    QPointer<cFXUnit> mFXUnit;
};
