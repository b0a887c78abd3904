// The permission groups as a table, the pages' QML binding to a permission by its name, the permissions editor of one profile (rows from the profile,
// dirt, group switches, cancel and apply) and a profile item's permission objects and editor,
// without a network: what an apply tells the item's manager, what a network profile tells the
// bindings.
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UserPermissionGroups.h"
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"
#include "JVNet/Core/UserProfile.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <set>

namespace
{
using namespace nPermissions;

class cUserPermissionEditorsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureQtApplication("UserPermissionEditorsTest");
        qRegisterMetaType<UWORD>("UWORD");
    }
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mTraces;
};

// The rows of one tab, in their order.
QList<eUserPermissions> RowsOf(const cUserPermissionsBackend& editor, int group)
{
    QList<eUserPermissions> rows;
    const auto* const model = editor.GetUserPermissions()->at(group)->GetRows();
    for (int row = 0; row < model->count(); ++row)
    {
        rows.append(model->at(row)->GetPermission());
    }
    return rows;
}

TEST_F(cUserPermissionEditorsTest, EachGroupListsItsMembersInDisplayOrderAndFivePermissionsBelongToNone)
{
    const QList<eUserPermissions> kGroups[NUMBER_OF_PERMISSION_GROUPS] = {
        {UTILITY, CONFIG, CONTROL, ROTARY_FUNCTION, CHANNEL_SELECT, CHANNEL_MIX, AUDIO, SOURCE_SELECTOR, RTA_SETUP},
        {SHOW_MANAGER, LIBRARY_MANAGER, LIBRARY, SCENE_EDIT, SCENE_STORE, SCENE_RECALL, GLOBAL_SCENE_SAFES_PERMISSION},
        {INPUT_SOURCE, OUTPUT_INSERT_FX_ROUTING, CHANNEL_ASSIGNMENTS, VIRTUAL_SOUNDCHECK},
        {INPUT_NAME_AND_COLOUR, INPUT_PREAMP, INPUT_FILTERING, INPUT_DYNAMICS, INPUT_DELAY, INPUT_GANGING},
        {MIX_NAME_AND_COLOUR, MIX_EXT_IN, MIX_PEQ, MIX_GEQ, MIX_COMPRESSOR, MIX_DELAY, MIX_GANGING},
        {RACK_FX_NAME_AND_COLOUR, RACK_FX_PARAMETERS},
        {DCA_NAME_AND_COLOUR, DCA_ASSIGNMENTS, DCA_OPTION},
        {MIDISTRIP_MIDI, MIDISTRIP_NAME_AND_COLOUR},
        {MUTE_GROUP_ASSIGNMENT},
        {IP_CONTROLLER_SETUP, IP_CONTROLLER_SIMULATOR},
        {AMM_SETUP, AMM_CONFIGURATION, AMM_CONTROLS},
    };
    std::set<int> grouped;
    int members = 0;
    for (int group = 0; group < NUMBER_OF_PERMISSION_GROUPS; ++group)
    {
        const QList<eUserPermissions> list = cUserPermissionGroups::GetPermissionListForGroup(eUserPermissionGroups(group));
        EXPECT_EQ(list, kGroups[group]) << group;
        for (const eUserPermissions permission : list)
        {
            EXPECT_TRUE(grouped.insert(permission).second) << "in two groups: " << permission;
        }
        members += list.size();
    }
    EXPECT_EQ(members, 46);
    for (const eUserPermissions none : {INPUT_DIGITAL_ATTENUATOR, MAIN_PAN, LANGUAGE, OSTRAND_PUSH, ROLES})
    {
        EXPECT_EQ(grouped.count(none), 0u) << none;
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
    EXPECT_TRUE(cUserPermissionGroups::GetPermissionListForGroup(NUMBER_OF_PERMISSION_GROUPS).isEmpty());
    EXPECT_TRUE(cUserPermissionGroups::GetPermissionListForGroup(eUserPermissionGroups(-1)).isEmpty());
    EXPECT_EQ(mTraces.CountErrors("Invalid pemission 11"), 1);
    EXPECT_EQ(mTraces.CountErrors("Invalid pemission -1"), 1);
}

TEST_F(cUserPermissionEditorsTest, TheEditorShowsTheProfileByGroupAndIsDirtyWhileARowDiffersFromIt)
{
    cUserProfile profile;
    profile.SetPermission(false, SCENE_STORE);
    cUserPermissionsBackend editor(&profile, nullptr);
    EXPECT_EQ(editor.objectName(), QStringLiteral("UserProfilesForm"));
    ASSERT_EQ(editor.GetPermissionGroupTabs().size(), NUMBER_OF_PERMISSION_GROUPS);
    EXPECT_EQ(editor.GetPermissionGroupTabs()[7], QStringLiteral("MIDI\nStrip"));
    ASSERT_EQ(editor.GetUserPermissions()->count(), NUMBER_OF_PERMISSION_GROUPS);
    for (int group = 0; group < NUMBER_OF_PERMISSION_GROUPS; ++group)
    {
        EXPECT_EQ(RowsOf(editor, group), cUserPermissionGroups::GetPermissionListForGroup(eUserPermissionGroups(group)));
    }
    // A row's texts are the permission's own.
    cUserPermissionsInfoWrapper* const store = editor.GetRow(SCENE_STORE);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->name(), QStringLiteral("Scene Store"));
    EXPECT_EQ(store->description(), QStringLiteral("Store scene\nNew scene\nUpdate scene range"));
    EXPECT_FALSE(store->value());
    EXPECT_TRUE(editor.GetRow(SCENE_RECALL)->value());
    EXPECT_EQ(editor.GetRow(ROLES), nullptr);
    EXPECT_FALSE(editor.IsDirty());

    QSignalSpy dirt(&editor, &cUserPermissionsBackend::userPermissionsDirtyChanged);
    QSignalSpy values(store, &cUserPermissionsInfoWrapper::valueChanged);
    // The value it has: still told, and the editor stays clean.
    store->setValue(false);
    EXPECT_EQ(values.count(), 1);
    EXPECT_FALSE(editor.IsDirty());
    EXPECT_EQ(dirt.count(), 0);
    // Two rows off and one back: dirty until the last one is back.
    store->setValue(true);
    editor.GetRow(CONFIG)->setValue(false);
    EXPECT_TRUE(editor.IsDirty());
    store->setValue(false);
    EXPECT_TRUE(editor.IsDirty());
    editor.GetRow(CONFIG)->setValue(true);
    EXPECT_FALSE(editor.IsDirty());
    EXPECT_EQ(dirt.count(), 2);

    // The mute group tab off, then cancel: back to the profile, clean.
    editor.enableDisableGroup(PERMISSION_GROUP_MUTE_GROUP, false);
    EXPECT_TRUE(editor.IsDirty());
    EXPECT_FALSE(editor.GetRow(MUTE_GROUP_ASSIGNMENT)->value());
    EXPECT_TRUE(profile.HasPermission(MUTE_GROUP_ASSIGNMENT));
    editor.cancelPressed();
    EXPECT_TRUE(editor.GetRow(MUTE_GROUP_ASSIGNMENT)->value());
    EXPECT_FALSE(editor.IsDirty());
    // A tab outside the groups changes nothing.
    editor.enableDisableGroup(NUMBER_OF_PERMISSION_GROUPS, false);
    editor.enableDisableGroup(-1, false);
    EXPECT_FALSE(editor.IsDirty());
}

TEST_F(cUserPermissionEditorsTest, ApplyWritesTheShownPermissionsIntoTheProfileAndLeavesTheUngroupedOnes)
{
    cUserProfile profile;
    profile.SetPermission(false, LANGUAGE);
    cUserPermissionsBackend editor(&profile, nullptr);
    QSignalSpy applied(&editor, &cUserPermissionsBackend::UserPermissionsChanged);
    // Without a change, apply is still told.
    editor.applyPressed();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(profile, [] {
        cUserProfile expected;
        expected.SetPermission(false, LANGUAGE);
        return expected;
    }());

    editor.enableDisableGroup(PERMISSION_GROUP_SETUP, false);
    editor.GetRow(SCENE_RECALL)->setValue(false);
    // Nothing reaches the profile before apply.
    EXPECT_TRUE(profile.HasPermission(CONFIG));
    editor.applyPressed();
    EXPECT_EQ(applied.count(), 2);
    EXPECT_FALSE(editor.IsDirty());
    for (const eUserPermissions off : cUserPermissionGroups::GetPermissionListForGroup(PERMISSION_GROUP_SETUP))
    {
        EXPECT_FALSE(profile.HasPermission(off)) << off;
    }
    EXPECT_FALSE(profile.HasPermission(SCENE_RECALL));
    EXPECT_TRUE(profile.HasPermission(SCENE_STORE));
    // No row, so never changed: one the profile grants and one it does not.
    EXPECT_TRUE(profile.HasPermission(ROLES));
    EXPECT_FALSE(profile.HasPermission(LANGUAGE));
}

TEST_F(cUserPermissionEditorsTest, AnItemsPermissionObjectsFollowItsProfileAndOnlyItsEditorsApplyTellsTheManager)
{
    cUserProfileInfo item(3, nullptr);
    QSignalSpy told(&item, &cUserProfileInfo::UserProfileChangedSignal);
    cPermission* const config = item.permission(CONFIG);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->parent(), &item);
    EXPECT_EQ(item.permission(NUMBER_OF_PERMISSIONS), nullptr);
    EXPECT_EQ(item.permission(-1), nullptr);
    ASSERT_NE(item.permissionsBackend(), nullptr);
    EXPECT_EQ(item.permissionsBackend()->parent(), &item);
    EXPECT_TRUE(config->permitted());

    // Through the binding: the item's profile changes, the manager is not told.
    QSignalSpy configChanged(config, &cPermission::permittedChanged);
    config->setProperty("permitted", false);
    EXPECT_FALSE(item.GetProfile().HasPermission(CONFIG));
    ASSERT_EQ(configChanged.count(), 1);
    EXPECT_FALSE(configChanged[0][0].toBool());
    config->setPermitted(false);
    EXPECT_EQ(configChanged.count(), 1);
    EXPECT_EQ(told.count(), 0);

    // Through the editor: apply tells the manager once, and the bindings follow.
    cUserPermissionsBackend* const editor = item.permissionsBackend();
    item.SetUserPermissionsFromProfile();
    EXPECT_FALSE(editor->GetRow(CONFIG)->value());
    QSignalSpy recallChanged(item.permission(SCENE_RECALL), &cPermission::permittedChanged);
    editor->GetRow(SCENE_RECALL)->setValue(false);
    editor->GetRow(CONFIG)->setValue(true);
    editor->applyPressed();
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].value<UWORD>(), 3);
    EXPECT_EQ(recallChanged.count(), 1);
    EXPECT_EQ(configChanged.count(), 2);
    EXPECT_TRUE(config->permitted());
    EXPECT_FALSE(item.permission(SCENE_RECALL)->permitted());

    // A profile from the network: the bindings follow, nothing is told, and a reload drops edits.
    editor->GetRow(AMM_SETUP)->setValue(false);
    EXPECT_TRUE(editor->IsDirty());
    cUserProfile received = item.GetProfile();
    received.SetPermission(true, SCENE_RECALL);
    received.SetUserName("Playback");
    item.TakeProfile(received);
    EXPECT_EQ(recallChanged.count(), 2);
    EXPECT_TRUE(item.permission(SCENE_RECALL)->permitted());
    item.SetUserPermissionsFromProfile();
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_TRUE(editor->GetRow(AMM_SETUP)->value());
    EXPECT_TRUE(editor->GetRow(SCENE_RECALL)->value());
    EXPECT_EQ(told.count(), 1);

    // Init makes the editor anew.
    item.Init();
    EXPECT_NE(item.permissionsBackend(), nullptr);
    item.permissionsBackend()->applyPressed();
    EXPECT_EQ(told.count(), 2);
}

TEST_F(cUserPermissionEditorsTest, APagesBindingByPermissionNameFollowsTheItemAndReachesTheEditorsRows)
{
    RegisterTouchScreenMetaTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        import Trelon 1.0
        import UIManager 1.0
        QtObject {
            property var user: null
            readonly property bool config: user !== null && user.permission(Permissions.CONFIG).permitted
            readonly property bool noSuch: user !== null && user.permission(Permissions.GLOBAL_SCENE_SAFES_PERMISSION + 1) === null
            readonly property string muteTab: user !== null ? user.permissionsBackend.permissionGroupTabs[8] : ""
            readonly property string muteRow: user !== null ? user.permissionsBackend.userPermissions.get(8).unwrap.get(0).name : ""
        })",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    cUserProfileInfo item(4, nullptr);
    page->setProperty("user", QVariant::fromValue<QObject*>(&item));
    EXPECT_TRUE(page->property("config").toBool());
    EXPECT_TRUE(page->property("noSuch").toBool());
    EXPECT_EQ(page->property("muteTab").toString(), QStringLiteral("Mute\nGroup"));
    EXPECT_EQ(page->property("muteRow").toString(), QStringLiteral("Assignment"));
    // Switched off through the editor: the binding follows.
    item.permissionsBackend()->GetRow(CONFIG)->setValue(false);
    EXPECT_TRUE(page->property("config").toBool());
    item.permissionsBackend()->applyPressed();
    EXPECT_FALSE(page->property("config").toBool());
}
} // namespace
