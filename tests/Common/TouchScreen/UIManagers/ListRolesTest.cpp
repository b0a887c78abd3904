// The roles the object lists offer QML for the item classes they carry: 256
// the item itself, then every Qt property in meta-object order from 257.
#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
template <typename T>
std::vector<QByteArray> Roles()
{
    QQmlObjectListModel<T> model;
    const QHash<int, QByteArray> names = model.roleNames();
    std::vector<QByteArray> roles;
    for (int role = 256; names.contains(role); ++role)
    {
        roles.push_back(names[role]);
    }
    EXPECT_EQ(size_t(names.size()), roles.size()) << "no display role, no gaps";
    return roles;
}

TEST(ListRolesTest, EachItemClassOffersItsPropertiesInMetaObjectOrder)
{
    typedef std::vector<QByteArray> tRoles;
    EXPECT_EQ(Roles<cCustomMeterConfig>(), (tRoles{"qtObject", "objectName", "row1", "row2", "dirty"}));
    EXPECT_EQ(Roles<cQtBooleanSwitchDriver>(), (tRoles{"qtObject", "objectName", "netObjectName", "value"}));
    EXPECT_EQ(Roles<cQtIntegerSwitchDriver>(),
              (tRoles{"qtObject", "objectName", "netObjectName", "integerValue", "value"}));
    EXPECT_EQ(Roles<cQtSignalSlotContinuousControllerDriver>(),
              (tRoles{"qtObject", "objectName", "netObjectName", "value", "networkValue", "network_value", "range",
                      "min", "max"}));
}
} // namespace
