/*
 * Builds the tab model and the slot back ends side by side and passes driver release on to each
 * slot. Without tabs both models stay empty, and the release loop does nothing.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardParentForm.h"

#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackend.h"

cOptionCardParentForm::cOptionCardParentForm(bool noTabs, const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mTabModel(new cTabModel(this)),
      mSlots(new QQmlObjectListModel<cOptionCardFormBackend>(this))
{
    setObjectName(QStringLiteral("OptionCardParentForm"));
    // The local static runs the lambda once per process, however many forms are made.
    static const bool pagesRegistered = [] {
        Q_INIT_RESOURCE(ioport);
        return true;
    }();
    Q_UNUSED(pagesRegistered);
    if (noTabs)
    {
        return;
    }
    const cControlData& data = *this;
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        // Both models grow in the same pass, so row n is slot n in each; just the tab's text
        // counts from 1.
        mSlots->append(new cOptionCardFormBackend(slot, data, this));
        mTabModel->appendTab(new cTabInfo(QStringLiteral("I/O Port %1").arg(slot + 1), slot, true, true, QVariant()));
    }
}

cOptionCardParentForm::~cOptionCardParentForm()
{
    DestroyDrivers();
}

void cOptionCardParentForm::DestroyDrivers()
{
    for (int row = 0; row < mSlots->count(); ++row)
    {
        mSlots->at(row)->DestroyDrivers();
    }
}
