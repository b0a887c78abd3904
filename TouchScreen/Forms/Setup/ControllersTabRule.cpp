/*
 * Enables or disables the Quick Setup tab whenever the current controller type tab changes.
 */
#include "TouchScreen/Forms/Setup/ControllersTabRule.h"

#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"

QMetaObject::Connection cControllersTabRule::Connect(cTabModel* ipTypeTabModel, cTabModel* tabModel)
{
    if (ipTypeTabModel == nullptr || tabModel == nullptr)
    {
        return QMetaObject::Connection();
    }
    // Naming tabModel as the context ends the connection with it, so the lambda's captured pointer
    // cannot outlive the model.
    return QObject::connect(ipTypeTabModel, &cTabModel::currentTabChanged, tabModel,
                            [tabModel](cTabInfo* current) { Apply(current, tabModel); });
}

void cControllersTabRule::Apply(const cTabInfo* currentIPTypeTab, cTabModel* tabModel)
{
    cTabInfo* const quickSetup = tabModel != nullptr ? tabModel->tabs()->at(kQuickSetupTabIndex) : nullptr;
    if (quickSetup == nullptr)
    {
        return;
    }
    // Compares the tab's id, not its position, so the type tabs may be reordered freely.
    quickSetup->setEnabled(currentIPTypeTab == nullptr || currentIPTypeTab->tabId() != kGPIOTabId);
}
