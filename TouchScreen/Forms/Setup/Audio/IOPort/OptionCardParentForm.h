#pragma once

// The back end of the Audio tab's "I/O Port" page: one tab and one slot back end per I/O port slot
// ("I/O Port 1", "I/O Port 2"), each slot showing the page of the card fitted there. Made on first
// use by the Audio tab's lazy holder on the GUI thread, its Qt child; the holder calls
// DestroyDrivers and deletes it later, the slot back ends and their pages going with it.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

class cOptionCardFormBackend;
class cTabModel;

class cOptionCardParentForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabModel READ GetTabModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* ioPortBackends READ GetIOPortBackendsBase CONSTANT)
public:
    static constexpr int kNumberOfSlots = 2;

    // noTabs true makes a form without tabs; the Audio tab passes false.
    cOptionCardParentForm(bool noTabs, const cControlData& controlData, QObject* parent);
    ~cOptionCardParentForm() override;

    // Every slot's page drivers, in slot order. Harmless to repeat.
    void DestroyDrivers();

    cTabModel* GetTabModel() const { return mTabModel; }
    QQmlObjectListModel<cOptionCardFormBackend>* GetIOPortBackends() const { return mSlots; }
    QQmlObjectListModelBase* GetIOPortBackendsBase() const { return mSlots; }

private:
    cTabModel* mTabModel;
    QQmlObjectListModel<cOptionCardFormBackend>* mSlots;
};
