// The role filter form in a harness (a bare form on the offscreen platform)
// against the first two roles' in-process scene safe managers: it links the
// current role's managers and shows their filters, relinks on a role change
// after dropping unapplied edits, applies to the current role's managers
// only, follows and rechecks the ROLES permission, holds back a tab change
// with unapplied edits until the pop-up is answered, polls only while shown,
// and reloads on configuration changes but not on a show restore. The role
// page (the safes page over the form's back end) in a view in the X server:
// its role buttons, lock and Apply.
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Scenes/RoleFilterForm.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/QmlPageView.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafesPagesFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <bitset>

namespace
{
using namespace nSceneSafesPagesTest;

// The current user's permissions, all granted until one is taken; emits as the profiles do.
class cPermissions : public cUserPermissionSource
{
public:
    cPermissions() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return !mDenied[permission];
    }
    void Set(nPermissions::eUserPermissions permission, bool granted)
    {
        mDenied[permission] = !granted;
        emit PermissionChanged(granted, permission);
    }

private:
    std::bitset<nPermissions::NUMBER_OF_PERMISSIONS> mDenied;
};

class RoleFilterFormTest : public cSceneSafesPagesFixture
{
protected:
    void SetUp() override
    {
        cSceneSafesPagesFixture::SetUp();
        mPermissions = std::make_unique<cPermissions>();
    }
    void TearDown() override
    {
        if (mForm != nullptr)
        {
            mForm->DestroyDrivers();
            mForm.reset();
        }
        mPermissions.reset();
        cSceneSafesPagesFixture::TearDown();
    }
    void MakeForm()
    {
        mForm = std::make_unique<cRoleFilterForm>(cControlData(), nullptr, Grid(), mModels->GetSafesModels(),
                                                  &mRoles);
        // Until the role's own flag (input 5 for role 0, 6 for role 1) is in the grid.
        const int marked = mRoles.GetCurrentRoleID() == 0 ? 5 : 6;
        ASSERT_TRUE(Settle([&] {
            return mForm->GetNetObject()->IsComplete() && Level(marked)->onRoF() == cSceneSafeNode::On;
        }));
    }
    cSceneSafeFormBackend* Form() const { return mForm->GetSceneSafeFormBackend(); }
    bool RoleFlag(int role, UBYTE input, int flag) const { return EngineInputFlag(*mRoleEngines[role], input, flag); }

    cUIRoleManager mRoles;
    std::unique_ptr<cPermissions> mPermissions;
    std::unique_ptr<cRoleFilterForm> mForm;
};

TEST_F(RoleFilterFormTest, TheFormLinksTheCurrentRolesManagersAndShowsItsFilters)
{
    MakeForm();
    // Widgets drop the class prefix from their object names.
    EXPECT_EQ(mForm->objectName(), "RoleFilterForm");
    EXPECT_STREQ(mForm->GetNetObject()->GetName(), "Ed UI Role Filter Manager Name");
    EXPECT_EQ(Form()->GetTitle(), "Role Safes");
    EXPECT_EQ(Form()->GetNodeType(), cSceneSafeNode::RoleFilter);
    EXPECT_EQ(cRoleFilterForm::StageBoxPeer(4), "Role Scene Safe Manager 5");
    EXPECT_EQ(cRoleFilterForm::SurfacePeer(0), "Surface Role Scene Safe Manager 1");
    ASSERT_TRUE(Settle([&] { return Level(5)->onRoF() == cSceneSafeNode::On; }));
    EXPECT_EQ(Level(6)->onRoF(), cSceneSafeNode::Off);
    // The other kinds' states are not touched.
    EXPECT_EQ(Level(5)->onGS(), cSceneSafeNode::Off);
    EXPECT_FALSE(Form()->GetLocked());
    EXPECT_TRUE(mForm->TabCanClose());
}

TEST_F(RoleFilterFormTest, ARoleChangeDropsUnappliedEditsAndRelinksToTheNewRolesManagers)
{
    MakeForm();
    ASSERT_TRUE(Settle([&] { return Level(5)->onRoF() == cSceneSafeNode::On; }));
    Level(9)->setOnRoF(cSceneSafeNode::On);
    Form()->setDirty(true);
    mRoles.SetCurrentRole(1, 0, 499);
    EXPECT_EQ(mForm->GetRoleID(), 1);
    EXPECT_EQ(Level(9)->onRoF(), cSceneSafeNode::Off);
    EXPECT_FALSE(Form()->GetDirty());
    ASSERT_TRUE(Settle([&] {
        return Level(6)->onRoF() == cSceneSafeNode::On && Level(5)->onRoF() == cSceneSafeNode::Off;
    }));
    // The old role's manager is no longer on the lists: what it sends is dropped.
    cStageBoxSceneSafesOrRecallFilter record;
    record.Reset();
    record.GetInputSceneSafeRecallFilter(20).mFlags[0] = true;
    cJVNetMessage section;
    record.AddPartToJVNetMessage(1, section);
    const size_t errors = mTraces.ErrorCount();
    Post(mForm->GetNetObject()->GetHandle(), 0x1000,
         QByteArray(reinterpret_cast<const char*>(section.GetDataBuffer()), section.GetLength()), kLocalConnection,
         mRoleEngines[0]->GetHandle());
    EXPECT_EQ(mTraces.ErrorCount() - errors, 1u);
    EXPECT_EQ(Level(20)->onRoF(), cSceneSafeNode::Off);
    // A change of the range alone keeps the links and the grid.
    Level(9)->setOnRoF(cSceneSafeNode::On);
    mRoles.SetCurrentRole(1, 5, 50);
    EXPECT_EQ(Level(9)->onRoF(), cSceneSafeNode::On);
}

TEST_F(RoleFilterFormTest, ApplyReachesOnlyTheCurrentRolesManagers)
{
    mRoles.SetCurrentRole(1, 0, 499);
    MakeForm();
    Level(11)->setOnRoF(cSceneSafeNode::On);
    emit Form()->apply();
    ASSERT_TRUE(Settle([&] { return RoleFlag(1, 11, 0); }));
    EXPECT_FALSE(RoleFlag(0, 11, 0));
    EXPECT_TRUE(RoleFlag(1, 6, 0));
    EXPECT_FALSE(Form()->GetDirty());
    EXPECT_FALSE(mForm->GetNetObject()->IsDirty());
}

TEST_F(RoleFilterFormTest, TheLockFollowsTheRolesPermissionAndApplyRechecksIt)
{
    mPermissions->Set(nPermissions::ROLES, false);
    MakeForm();
    EXPECT_TRUE(Form()->GetLocked());
    mPermissions->Set(nPermissions::ROLES, true);
    EXPECT_FALSE(Form()->GetLocked());
    mPermissions->Set(nPermissions::SCENE_EDIT, false);
    EXPECT_FALSE(Form()->GetLocked());
    // Taken away while the page's Apply is already on its way: apply refuses and drops the edit.
    Level(12)->setOnRoF(cSceneSafeNode::On);
    mPermissions->Set(nPermissions::ROLES, false);
    Form()->SetLocked(false);
    const size_t errors = mTraces.ErrorCount();
    mSent.Clear();
    emit Form()->apply();
    ASSERT_TRUE(Flush());
    EXPECT_EQ(mTraces.ErrorCount() - errors, 1u);
    EXPECT_TRUE(Form()->GetLocked());
    EXPECT_EQ(Level(12)->onRoF(), cSceneSafeNode::Off);
    EXPECT_TRUE(TakeSelfSent(mForm->GetNetObject()->GetHandle()).empty());
    EXPECT_FALSE(RoleFlag(0, 12, 0));
}

TEST_F(RoleFilterFormTest, ATabChangeWithUnappliedEditsWaitsForThePopupsAnswer)
{
    struct sCase
    {
        const char* mName;
        eMessageResult mAnswer;
        bool mResumes;
        bool mApplied;
        cSceneSafeNode::eSceneSafeOn mAfter;
    };
    const sCase cases[] = {
        {"Apply", POSITIVE_ACTION, true, true, cSceneSafeNode::On},
        {"Discard", NEGATIVE_ACTION, true, false, cSceneSafeNode::Off},
        {"Cancel", NO_ACTION, false, false, cSceneSafeNode::On},
    };
    int input = 30;
    MakeForm();
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        ++input;
        Level(input)->setOnRoF(cSceneSafeNode::On);
        QSignalSpy resumed(mForm.get(), &cFormBase::ResumeTabChange);
        EXPECT_FALSE(mForm->TabCanClose());
        EXPECT_TRUE(mForm->GetUnsavedChangesPopup()->IsDisplaying());
        // An answer from another pop-up changes nothing.
        mForm->ActionPopupResult(nullptr, POSITIVE_ACTION);
        EXPECT_EQ(resumed.count(), 0);
        mForm->ActionPopupResult(mForm->GetUnsavedChangesPopup(), test.mAnswer);
        EXPECT_FALSE(mForm->GetUnsavedChangesPopup()->IsDisplaying());
        EXPECT_EQ(resumed.count(), test.mResumes ? 1 : 0);
        EXPECT_EQ(Level(input)->onRoF(), test.mAfter);
        if (test.mApplied)
        {
            EXPECT_TRUE(Settle([&] { return RoleFlag(0, UBYTE(input), 0); }));
        }
        emit Form()->cancel();
    }
    EXPECT_FALSE(RoleFlag(0, 32, 0));
    EXPECT_TRUE(mForm->TabCanClose());
}

TEST_F(RoleFilterFormTest, ThePollRunsWhileShownAndConfigurationChangesButNotRestoresReload)
{
    MakeForm();
    ASSERT_TRUE(Settle([&] { return Level(5)->onRoF() == cSceneSafeNode::On; }));
    mForm->AboutToShowForm();
    EXPECT_TRUE(mForm->IsPolling());
    Level(40)->setOnRoF(cSceneSafeNode::On);
    ASSERT_TRUE(WaitUntil([&] { return Form()->GetDirty(); }));
    mForm->AboutToHideForm();
    EXPECT_FALSE(mForm->IsPolling());
    mForm->NewMixerConfiguration(true);
    EXPECT_EQ(Level(40)->onRoF(), cSceneSafeNode::On);
    EXPECT_TRUE(Form()->GetDirty());
    mForm->NewInputConfiguration();
    EXPECT_EQ(Level(40)->onRoF(), cSceneSafeNode::Off);
    EXPECT_EQ(Level(5)->onRoF(), cSceneSafeNode::On);
    EXPECT_FALSE(Form()->GetDirty());
    Level(41)->setOnRoF(cSceneSafeNode::On);
    mForm->NewMixerConfiguration(false);
    EXPECT_EQ(Level(41)->onRoF(), cSceneSafeNode::Off);
}
TEST_F(RoleFilterFormTest, TheRolePageShowsItsButtonsFollowsTheLockAndApplies)
{
    MakeForm();
    QTemporaryDir folder;
    QQuickView view;
    view.resize(900, 600);
    ASSERT_TRUE(ShowQmlPage(view, folder, "RolePage.qml",
                            "import QtQuick 2.15\nimport \"qrc:/Forms/Scenes\"\n"
                            "SceneSafesForm { width: 900; height: 600 }\n"));
    QQuickItem* const page = view.rootObject();
    page->setProperty("backend", QVariant::fromValue<QObject*>(Form()));
    auto item = [&](const char* name) { return page->findChild<QQuickItem*>(name); };
    ASSERT_NE(item("Role Filter Block All Button"), nullptr);
    EXPECT_EQ(item("Role Filter Block All Button")->property("text").toString(), "Block All");
    EXPECT_EQ(item("Role Filter Allow All Button")->property("text").toString(), "Allow All");
    EXPECT_EQ(item("sceneSafesTitle")->property("text").toString(), "Role Safes");
    QQuickItem* const apply = item("Role Filter Apply Button");
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());
    Level(13)->setOnRoF(cSceneSafeNode::On);
    mForm->AboutToShowForm();
    ASSERT_TRUE(WaitUntil([&] { return apply->isEnabled(); }));
    QImage frame;
    ASSERT_TRUE(WaitUntil([&] {
        frame = view.grabWindow();
        return nImageContent::DistinctColours(frame) > 8;
    }));
    frame.save(folder.filePath("role-page.png"));
    // Without ROLES the page is locked: Apply goes grey and the lock shows.
    mPermissions->Set(nPermissions::ROLES, false);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(item("sceneSafesLock")->isVisible());
    mPermissions->Set(nPermissions::ROLES, true);
    ASSERT_TRUE(apply->isEnabled());
    ASSERT_TRUE(QMetaObject::invokeMethod(apply, "clicked"));
    ASSERT_TRUE(Settle([&] { return RoleFlag(0, 13, 0); }));
    EXPECT_FALSE(apply->isEnabled());
    mForm->AboutToHideForm();
}
} // namespace

int main(int argc, char** argv)
{
    // Reachable through the instance pointer until the process ends, as the program's is.
    new QApplication(argc, argv);
    RegisterTouchScreenMetaTypes();
    Q_INIT_RESOURCE(scenesform);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
