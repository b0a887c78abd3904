#pragma once

// The delay page of the processing screen: the family tabs, which follow the
// screen's selected channel, the units back end shared by the page, and one
// family back end per tab. GUI thread only; made by the processing screen on
// first use, everything here is its child. DestroyDrivers goes before
// deletion.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "QtGUIComponents/qml/DelayUnitsBackend.h"
#include "TouchScreen/Forms/Processing/Delay/ChannelDelayFormBackend.h"

#include <QObject>

class cChannel;

class cDelayFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabs READ GetTabs CONSTANT)
    Q_PROPERTY(cDelayUnitsBackend* unitsBackend READ GetUnitsBackend CONSTANT)
    Q_PROPERTY(cChannelDelayFormBackend* inputDelayFormBackend READ GetInputDelayFormBackend CONSTANT)
    Q_PROPERTY(cChannelDelayFormBackend* groupDelayFormBackend READ GetGroupDelayFormBackend CONSTANT)
    Q_PROPERTY(cChannelDelayFormBackend* auxDelayFormBackend READ GetAuxDelayFormBackend CONSTANT)
    Q_PROPERTY(cChannelDelayFormBackend* mainDelayFormBackend READ GetMainDelayFormBackend CONSTANT)
    Q_PROPERTY(cChannelDelayFormBackend* matrixDelayFormBackend READ GetMatrixDelayFormBackend CONSTANT)
public:
    enum eDelayFormTab
    {
        Input = 0,
        Group = 1,
        Aux = 2,
        Main = 3,
        Matrix = 4,
    };
    Q_ENUM(eDelayFormTab)

    cDelayFormBackend(const cControlData& controlData, QObject* parent);
    ~cDelayFormBackend() override;

    // The tab of a strip type's family.
    static eDelayFormTab TabOf(eChannelStripType type);

    // The units first, then each family.
    void DestroyDrivers();

    cTabModel* GetTabs() const { return mTabs; }
    cDelayUnitsBackend* GetUnitsBackend() const { return mUnitsBackend; }
    cChannelDelayFormBackend* GetInputDelayFormBackend() const { return mFamilies[Input]; }
    cChannelDelayFormBackend* GetGroupDelayFormBackend() const { return mFamilies[Group]; }
    cChannelDelayFormBackend* GetAuxDelayFormBackend() const { return mFamilies[Aux]; }
    cChannelDelayFormBackend* GetMainDelayFormBackend() const { return mFamilies[Main]; }
    cChannelDelayFormBackend* GetMatrixDelayFormBackend() const { return mFamilies[Matrix]; }
    cChannelDelayFormBackend* GetFamily(int tab) const;

public slots:
    void ChangeChannel(cChannel* channel);

private:
    cTabModel* mTabs = nullptr;
    cDelayUnitsBackend* mUnitsBackend = nullptr;
    cChannelDelayFormBackend* mFamilies[Matrix + 1] = {};
    bool mDriversDestroyed = false;
};
