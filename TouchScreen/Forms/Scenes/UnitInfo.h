#pragma once

// One unit offered by the embedded-recall page: this unit (null address, the
// alias as name) or a console or device found on the network. Two entries are
// the same unit when address, name and find string are equal. GUI thread;
// owned by the page's back end.
#include "JVNet/QT/UnitFinder.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

class cUnitInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName CONSTANT)
public:
    cUnitInfo(const sUnit& unit, QObject* parent)
        : QObject(parent), mAddress(unit.mAddress), mName(unit.mUnitName), mFindString(unit.mFindString),
          mUnitType(unit.mDescription)
    {
    }

    QString GetName() const { return mName; }
    const QHostAddress& GetAddress() const { return mAddress; }
    const QString& GetFindString() const { return mFindString; }
    const QString& GetUnitType() const { return mUnitType; }
    bool IsSameUnit(const sUnit& unit) const
    {
        return mAddress == unit.mAddress && mName == unit.mUnitName && mFindString == unit.mFindString;
    }

private:
    QHostAddress mAddress;
    QString mName;
    QString mFindString;
    QString mUnitType;
};
