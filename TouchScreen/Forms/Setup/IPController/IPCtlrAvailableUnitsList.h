#pragma once

// The controller units of one model that the unit finder sees on the network, for the pop-up that
// adds a unit to a controller slot: rebuilt from the finder whenever a unit of its model's find
// string is found or lost. GUI thread, as the finder's signals; the list owns its items.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/QT/UnitFinder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/UnitInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class cIPCtlrAvailableUnitsList : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cUnitInfo>* units READ GetUnits CONSTANT)
public:
    // The find string of a model: the four controller models and the two older ones after them
    // (4, 5); empty for any other.
    static QString FindStringOf(int model);

    cIPCtlrAvailableUnitsList(eIPControllerManagerType model, const cControlData& controlData, QObject* parent);

    QQmlObjectListModel<cUnitInfo>* GetUnits() const { return mUnits; }
    const QString& GetFindString() const { return mFindString; }

    // Rebuilds the list from the finder's units of the find string.
    void UpdateUnits();
    void UpdateItems(const QList<sUnit>& units);

public slots:
    void UnitFoundOrLost(sUnit unit);

private:
    const QString mFindString;
    QQmlObjectListModel<cUnitInfo>* const mUnits;
};
