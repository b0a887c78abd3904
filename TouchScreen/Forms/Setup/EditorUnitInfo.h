#pragma once

// One console on the connection page's unit list: a copy of what the unit
// finder reported. Two rows are the same unit when address, name and find
// string are equal (the finder's own equality). GUI thread; owned by the
// list's model.
#include "JVNet/QT/UnitFinder.h"

#include <QObject>
#include <QString>
#include <QVariant>

class cEditorUnitInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName CONSTANT)
    Q_PROPERTY(QString address READ GetAddressText CONSTANT)
    Q_PROPERTY(QVariant unit READ GetUnitVariant CONSTANT)
public:
    cEditorUnitInfo(const sUnit& unit, QObject* parent) : QObject(parent), mUnit(unit) {}

    QString GetName() const { return mUnit.mUnitName; }
    QString GetAddressText() const { return mUnit.mAddress.toString(); }
    QVariant GetUnitVariant() const { return QVariant::fromValue(mUnit); }
    const sUnit& GetUnit() const { return mUnit; }

private:
    const sUnit mUnit;
};
