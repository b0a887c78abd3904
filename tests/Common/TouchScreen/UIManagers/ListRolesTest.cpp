// The roles the object lists offer QML for the item classes they carry: 256
// the item itself, then every Qt property in meta-object order from 257; the
// roles an item's change names; and the user-profile manager's lists.
#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <vector>

namespace
{
// Collects the role names by counting up from 256 until an id is missing, so index i in the result
// is role 256 + i. That position is what the numbers in the tests below are based on.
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
    // The walk would miss an id below 256, such as Qt::DisplayRole (0), or one beyond a gap.
    // Either would leave the hash larger than the vector, which this comparison catches.
    EXPECT_EQ(size_t(names.size()), roles.size()) << "no display role, no gaps";
    return roles;
}

// The roles of each data change the model announces while change runs on item.
template <typename T>
std::vector<QVector<int>> ChangedRoles(T* item, const std::function<void()>& change)
{
    QQmlObjectListModel<T> model;
    // The item joins the model before the connection is made, so only what change() causes is
    // recorded.
    model.append(item);
    std::vector<QVector<int>> changes;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                         changes.push_back(roles);
                     });
    change();
    // The item is taken out before the local model is destroyed, so the caller can pass the same
    // item again with a fresh model.
    model.remove(item);
    return changes;
}

TEST(ListRolesTest, EachItemClassOffersItsPropertiesInMetaObjectOrder)
{
    typedef std::vector<QByteArray> tRoles;
    // Roles follow from the position: here row1 is 258, row2 259 and dirty 260. The property
    // objectName comes right after the item because QObject's own properties precede those of
    // derived classes in the meta-object.
    EXPECT_EQ(Roles<cCustomMeterConfig>(), (tRoles{"qtObject", "objectName", "row1", "row2", "dirty"}));
    EXPECT_EQ(Roles<cQtBooleanSwitchDriver>(), (tRoles{"qtObject", "objectName", "netObjectName", "value"}));
    EXPECT_EQ(Roles<cQtIntegerSwitchDriver>(),
              (tRoles{"qtObject", "objectName", "netObjectName", "integerValue", "value"}));
    // This order gives value 259, networkValue 260, network_value 261, range 262, min 263 and max
    // 264, the numbers the driver test below expects. Moving a property shifts every role after
    // it.
    EXPECT_EQ(Roles<cQtSignalSlotContinuousControllerDriver>(),
              (tRoles{"qtObject", "objectName", "netObjectName", "value", "networkValue", "network_value", "range",
                      "min", "max"}));
    EXPECT_EQ(Roles<cUserProfileInfo>(), (tRoles{"qtObject", "objectName", "userName", "active", "comment",
                                                 "currentIndex", "permissionsBackend", "hasPassword", "scene"}));
}

TEST(ListRolesTest, NoDisplayRoleAndNoLookUpByName)
{
    // Declared before the profile so that it is destroyed after it: a parent destroyed first would
    // delete its child, which here lives on the stack.
    QObject owner;
    cUserProfileInfo profile(0, &owner);
    QQmlObjectListModel<cUserProfileInfo> model;
    model.append(&profile);
    EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.data(model.index(0), 256).value<QObject*>(), &profile);
    // The overload of get() that takes a string finds nothing, for a text as for an empty string;
    // items are reached by row or through role 256.
    EXPECT_EQ(model.get(QStringLiteral("Admin")), nullptr);
    EXPECT_EQ(model.get(QString()), nullptr);
    model.remove(&profile);
}

TEST(ListRolesTest, AProfileChangeNamesItsOwnRole)
{
    // Parented, so that the models do not take it over.
    QObject owner;
    cUserProfileInfo profile(4, &owner);
    // User numbers count from 0 and the default names from 1, so number 4 is "User 5".
    EXPECT_EQ(profile.userName(), QStringLiteral("User 5"));
    // The flag is set twice to the same value: the first call turns it on and is announced, the
    // second changes nothing and must stay silent.
    const std::vector<QVector<int>> changes =
        ChangedRoles(&profile, [&profile] { profile.SetActive(true); profile.SetActive(true); });
    ASSERT_EQ(changes.size(), 1u) << "an unchanged flag announces nothing";
    // The property active is fourth in the profile's list, so its role is 256 + 3 = 259.
    EXPECT_EQ(changes[0], QVector<int>{259});
    const std::vector<QVector<int>> renamed =
        ChangedRoles(&profile, [&profile] { profile.setObjectName(QStringLiteral("slot 4")); });
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0], QVector<int>{257});
}

// The drivers are net objects: a registry of their own.
class ListRolesDriverTest : public cRegistryFixture
{
};

// Emits each notify signal directly, without changing a value, so that only the mapping from
// signal to roles is tested. Properties that share a notify signal may be announced together.
TEST_F(ListRolesDriverTest, ADriverChangeNamesTheRolesOfItsSignal)
{
    QObject owner;
    // The drivers belong to the owner, a local of the test body, so they are deleted before the
    // fixture is torn down.
    auto* continuous = new cQtSignalSlotContinuousControllerDriver(&owner, "Roles Continuous", 0, 100, false, 50);
    auto* integer = new cQtIntegerSwitchDriver(&owner, "Roles Integer", 50, false);
    auto* boolean = new cQtBooleanSwitchDriver(&owner, "Roles Boolean", 50, false);
    struct sChange
    {
        const char* mSignal;
        std::function<std::vector<QVector<int>>()> mRun;
        // The role a view must hear of, and every role that shares the signal.
        int mRole;
        QVector<int> mShared;
    };
    // Role numbers are per class: 260 is networkValue for the continuous driver but value for the
    // integer one, whose integerValue is 259.
    const sChange changes[] = {
        {"ValuePropertyChanged",
         [continuous] { return ChangedRoles(continuous, [continuous] { emit continuous->ValuePropertyChanged(); }); },
         261, {259, 260, 261}},
        {"rangeChanged",
         [continuous] { return ChangedRoles(continuous, [continuous] { emit continuous->rangeChanged(); }); }, 264,
         {262, 263, 264}},
        {"NetObjectNameChanged",
         [continuous] { return ChangedRoles(continuous, [continuous] { emit continuous->NetObjectNameChanged(); }); },
         258, {258}},
        {"ValueChanged(int)",
         [integer] { return ChangedRoles(integer, [integer] { emit integer->ValueChanged(1); }); }, 260, {259, 260}},
        {"valueChanged(bool)",
         [boolean] { return ChangedRoles(boolean, [boolean] { emit boolean->valueChanged(true); }); }, 259, {259}},
    };
    for (const sChange& change : changes)
    {
        const std::vector<QVector<int>> announced = change.mRun();
        ASSERT_EQ(announced.size(), 1u) << change.mSignal;
        // The announcement must include the role a view depends on, and may add only roles of the
        // same signal. For rangeChanged, {264} and {262, 263, 264} both pass, while {261, 264}
        // fails.
        EXPECT_TRUE(announced[0].contains(change.mRole)) << change.mSignal;
        for (const int role : announced[0])
        {
            EXPECT_TRUE(change.mShared.contains(role)) << change.mSignal << " names " << role;
        }
    }
}

TEST(ListRolesTest, ActiveUsersFollowTheProfilesActiveFlags)
{
    cUIUserProfileManager manager("Roles ");
    QQmlObjectListModel<cUserProfileInfo>* const users = manager.GetUsers();
    cSimpleFilterModelObject* const active = manager.GetActiveUsers();
    ASSERT_NE(users, nullptr);
    ASSERT_NE(active, nullptr);
    // Both lists are children of the manager, so the pointers held here stay valid as long as it
    // does.
    EXPECT_EQ(users->parent(), &manager);
    EXPECT_EQ(active->parent(), &manager);
    EXPECT_EQ(manager.property("users").value<QObject*>(), users);
    EXPECT_EQ(manager.property("activeUsers").value<QObject*>(), active);
    // The filter hands out objects through role 256, the item itself.
    EXPECT_EQ(active->GetObjectRole(), 256);
    ASSERT_EQ(users->rowCount(), cUIUserProfileManager::kNumberOfUsers);
    for (int slot = 0; slot < cUIUserProfileManager::kNumberOfUsers; ++slot)
    {
        EXPECT_EQ(qobject_cast<cUserProfileInfo*>(users->get(slot))->GetUserNumber(), slot);
    }
    // Only the administrator is active at first, as the engine starts it.
    cUserProfileInfo* const admin = qobject_cast<cUserProfileInfo*>(users->get(0));
    ASSERT_EQ(active->count(), 1);
    EXPECT_EQ(active->get(0), admin);
    EXPECT_EQ(active->get(1), nullptr);
    // Empties the filtered list before the tester and the spy are attached, so this removal is not
    // among the counted signals.
    admin->SetActive(false);
    ASSERT_EQ(active->count(), 0);

    // Checks the filter's model signals and indexes for consistency on every change below, and
    // aborts the test program on a violation.
    QAbstractItemModelTester tester(active, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy counts(active, &cSimpleFilterModelObject::rowCountChanged);
    cUserProfileInfo* const third = qobject_cast<cUserProfileInfo*>(users->get(3));
    cUserProfileInfo* const first = qobject_cast<cUserProfileInfo*>(users->get(1));
    third->SetActive(true);
    first->SetActive(true);
    // In the order of users, whatever order they became active in.
    ASSERT_EQ(active->count(), 2);
    // User 3 was activated before user 1, yet user 1 comes first because its row in users is
    // lower.
    EXPECT_EQ(active->get(0), first);
    EXPECT_EQ(active->get(1), third);
    EXPECT_EQ(active->get(2), nullptr);
    third->SetActive(false);
    ASSERT_EQ(active->count(), 1);
    EXPECT_EQ(active->get(0), first);
    // One signal for each change of the count: 0 to 1, 1 to 2, and 2 to 1.
    EXPECT_EQ(counts.count(), 3);
}
} // namespace
