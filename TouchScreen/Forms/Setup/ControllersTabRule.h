#pragma once

// The controllers page's rule between its two tab bars: the "Quick Setup" tab (the second of the
// page's tabs) can be chosen exactly while the IP-controller type bar does not show its "GPIO"
// tab (id 3), which has no quick setup. The flag announces only real changes. GUI thread, as
// both tab models; the connection ends with either model.
#include <QMetaObject>

class cTabInfo;
class cTabModel;

class cControllersTabRule
{
public:
    static constexpr int kGPIOTabId = 3;
    static constexpr int kQuickSetupTabIndex = 1;

    // Applies the rule on every change of ipTypeTabModel's current tab; nothing for a null model.
    static QMetaObject::Connection Connect(cTabModel* ipTypeTabModel, cTabModel* tabModel);
    // The rule for one current tab (null: none is current, which is no GPIO tab).
    static void Apply(const cTabInfo* currentIPTypeTab, cTabModel* tabModel);
};
