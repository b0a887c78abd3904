#pragma once

// What every tab container of the Setup and Utility screens shares: its screen's control data and
// the tab model of its inner tabs, a Qt child made at construction with the tabs of the derived
// class's table. The pages behind the tabs are the derived class's lazy holders. Made and deleted
// on the GUI thread by the container above it (its Qt parent); no lock of its own.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/SetupTabRows.h"

#include <QObject>

class cTabModel;

class cSetupTabBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabModel READ GetTabModel CONSTANT)
public:
    cTabModel* GetTabModel() const { return mTabModel; }

protected:
    // objectName empty: none set.
    template <std::size_t N>
    cSetupTabBackend(const cControlData& controlData, QObject* parent, const char* objectName,
                     const nSetupTabs::sTabRow (&tabs)[N])
        : QObject(parent), cControlData(controlData), mTabModel(MakeTabModel(objectName))
    {
        nSetupTabs::Append(mTabModel, tabs);
    }

private:
    cTabModel* MakeTabModel(const char* objectName);

    cTabModel* const mTabModel;
};
