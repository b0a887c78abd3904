// The embedded-recall pop-up's back end beside the in-process engine: the
// units it offers from injected finder units, the scene range they give, the
// target scene's name, and embedded recalls stored in and deleted from the
// engine's scenes and read back from there, with the checks each action makes
// again where it acts. The lists are watched by QAbstractItemModelTester.
#include "Common/Discovery.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/UserPermissions.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/VXBox.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallInt.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallPatchNameInt.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <memory>

using namespace nEmbeddedRecall;

namespace
{
sUnit Unit(const char* name, const char* findString, const char* address = "127.0.0.2")
{
    sUnit unit;
    unit.mAddress = QHostAddress(QLatin1String(address));
    unit.mUnitName = QLatin1String(name);
    unit.mFindString = QLatin1String(findString);
    return unit;
}

// The engine's scene store outlives a test's engine: each test keeps to scenes of its own.
class cEmbeddedRecallFormBackendTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // The alias takes the product's name from the published theme.
        mTheme = std::make_unique<cProjectThemeColours>();
        gThemeColours = mTheme.get();
        SetFoundUnitsSource([this] { return mFoundUnits; });
        ASSERT_TRUE(StartEngine());
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        // The scene client and the user's profile, as the end of the first enquiry makes them.
        // No surface runs here: the client's links to its objects give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        mHolder->InitialEnquiryComplete();
        mClient = mHolder->GetSceneManagerClient();
        mRoles = &mRoleManager;
        mControlData = cControlData(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        mBackend = std::make_unique<cEmbeddedRecallFormBackend>(mControlData, mRoles);
        mUnitsTester = std::make_unique<QAbstractItemModelTester>(
            mBackend->GetUnits(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        mRecallsTester = std::make_unique<QAbstractItemModelTester>(
            mBackend->GetEmbeddedRecalls(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_TRUE(WaitUnderLock([this] { return mBackend->GetRecallIntermediate()->IsFound(); }));
    }
    void TearDown() override
    {
        mRecallsTester.reset();
        mUnitsTester.reset();
        mBackend.reset();
        mControlData.DestroyControlData();
        cUIManagerHolder::DeleteInstance();
        cDiscovery::DeleteInstance();
        SetFoundUnitsSource({});
        gThemeColours = nullptr;
        mTheme.reset();
        cOfflineEngineFixture::TearDown();
    }

    // Stores the current settings as the scene, under that name; true once the engine holds it.
    bool StoreScene(UWORD scene, const QByteArray& name = "Stored")
    {
        const QByteArray number = QByteArray(1, char(scene >> 8)) + char(scene & 0xFF);
        if (!SendFromNowhere("StageBox Scene Manager", 258, number) ||
            !SendFromNowhere("StageBox Scene Manager", 267, number + name + '\0'))
        {
            return false;
        }
        cQRMStageBoxSceneManager* const manager = mApplication->GetBox()->GetSceneManager();
        return WaitUnderLock([&] { return manager->GetSceneName(scene) == QString::fromLatin1(name); });
    }
    // Locks or unlocks the scene on the engine; true once the scene client has heard.
    bool Lock(UWORD scene, bool locked)
    {
        const QByteArray data = QByteArray(1, char(scene >> 8)) + char(scene & 0xFF) + char(locked ? 1 : 0);
        return SendFromNowhere("StageBox Scene Manager", 269, data) &&
               WaitUnderLock([&] { return mClient->GetStageBoxData()->GetSceneLocked(scene) == locked; });
    }
    QStringList Listed() const
    {
        QStringList listed;
        const auto* const recalls = mBackend->GetEmbeddedRecalls();
        for (int row = 0; row < recalls->count(); ++row)
        {
            const cEmbeddedRecallInfo* const entry = recalls->at(row);
            listed << QStringLiteral("%1 %2 %3").arg(entry->GetUnitName(), entry->GetSceneName()).arg(entry->GetDelay());
        }
        return listed;
    }
    bool WaitForListed(const QStringList& expected)
    {
        return WaitUntil([&] { return Listed() == expected; }) || (ADD_FAILURE() << Listed().join(", ").toStdString(), false);
    }
    QStringList UnitNames() const
    {
        QStringList names;
        for (int row = 0; row < mBackend->GetUnits()->count(); ++row)
        {
            names << mBackend->GetUnits()->at(row)->GetName();
        }
        return names;
    }

    std::unique_ptr<cProjectThemeColours> mTheme;
    cUIRoleManager mRoleManager;
    QList<sUnit> mFoundUnits;
    cUIManagerHolder* mHolder = nullptr;
    cSceneManagerIntermediateClient* mClient = nullptr;
    cUIRoleManager* mRoles = nullptr;
    cControlData mControlData;
    std::unique_ptr<cEmbeddedRecallFormBackend> mBackend;
    std::unique_ptr<QAbstractItemModelTester> mUnitsTester;
    std::unique_ptr<QAbstractItemModelTester> mRecallsTester;
};

TEST_F(cEmbeddedRecallFormBackendTest, AFreshBackEndOffersThisUnitOverTheRolesRangeAndNamesTheTargetScene)
{
    EXPECT_EQ(mBackend->objectName(), QStringLiteral("cEmbeddedPatchRecallForm"));
    EXPECT_EQ(UnitNames(), QStringList{LOCAL_UNIT_ALIAS()});
    EXPECT_EQ(LOCAL_UNIT_ALIAS(), QStringLiteral("My Tarquel"));
    EXPECT_EQ(mBackend->GetCurrentIndex(), 0);
    EXPECT_EQ(mBackend->GetMinSceneNumber(), 0);
    EXPECT_EQ(mBackend->GetMaxSceneNumber(), 499);
    // A role's range, cut to the scenes there are.
    mRoles->SetCurrentRole(2, 10, 900);
    EXPECT_EQ(mBackend->GetMinSceneNumber(), 10);
    EXPECT_EQ(mBackend->GetMaxSceneNumber(), 499);
    mRoles->SetCurrentRole(3, 700, 20);
    EXPECT_EQ(mBackend->GetMinSceneNumber(), 0);
    EXPECT_EQ(mBackend->GetMaxSceneNumber(), 20);

    ASSERT_TRUE(StoreScene(3, "  Verse Two "));
    QSignalSpy names(mBackend.get(), &cEmbeddedRecallFormBackend::selectedSceneNameChanged);
    mBackend->setTargetScene(3);
    EXPECT_TRUE(WaitUntil([&] { return mBackend->GetSelectedSceneName() == QStringLiteral("Verse Two"); }))
        << mBackend->GetSelectedSceneName().toStdString();
    EXPECT_TRUE(mBackend->unitNameConflict(EngineUnitName()));
    EXPECT_FALSE(mBackend->unitNameConflict(QStringLiteral("Somebody Else")));
}

// A new profile of the current role from the engine moves the range; another role's leaves it.
TEST_F(cEmbeddedRecallFormBackendTest, TheRangeFollowsTheCurrentRolesProfileAsItChanges)
{
    mRoles->SetCurrentRole(2, 10, 20);
    ASSERT_EQ(mBackend->GetMinSceneNumber(), 10);
    const auto profile = [&](UBYTE role, UWORD first, UWORD last) {
        cJVNetMessage message;
        message.mMethod = UWORD(cUIRoleManager::FIRST_PROFILE_PARAMETER + role);
        for (const UWORD word : {first, last})
        {
            message.AppendDataBufferUWORD(word);
        }
        for (const char character : {'B', 'a', 'n', 'd', '\0'})
        {
            message.AppendDataBufferUBYTE(UBYTE(character));
        }
        mRoles->EntrypointMessage(message);
    };
    QSignalSpy heard(mRoles, &cUIRoleManager::CurrentRoleIDChanged);
    profile(3, 100, 200);
    profile(2, 30, 40);
    EXPECT_EQ(heard.count(), 0) << "the role itself stayed";
    EXPECT_TRUE(WaitUntil([&] { return mBackend->GetMinSceneNumber() == 30 && mBackend->GetMaxSceneNumber() == 40; }))
        << mBackend->GetMinSceneNumber() << " to " << mBackend->GetMaxSceneNumber();
}

TEST_F(cEmbeddedRecallFormBackendTest, UnitsComeFromTheFinderByFamilyWithoutThisUnit)
{
    mRoles->SetCurrentRole(1, 10, 20);
    mFoundUnits = {Unit("Stage B", "Trelon Find"), Unit("Wall", "GPIO-8 Find"), Unit("Old Desk", "QRM Find", "127.0.0.3"),
                   Unit(EngineUnitName().toLatin1().constData(), "Trelon Find", "127.0.0.4")};
    mBackend->populateUnitsCombo();
    EXPECT_EQ(UnitNames(), (QStringList{LOCAL_UNIT_ALIAS(), "Stage B", "Old Desk"}));
    // Announced again, or of another family, or this unit itself: not added.
    mBackend->UnitFound(mFoundUnits[0]);
    mBackend->UnitFound(Unit("Wall 2", "GPIO-8 Find"));
    mBackend->UnitFound(mFoundUnits[3]);
    EXPECT_EQ(mBackend->GetUnits()->count(), 3);
    const sUnit pellix = Unit("Rack", "Pellix Find", "127.0.0.5");
    mFoundUnits << pellix;
    mBackend->UnitFound(pellix);
    EXPECT_EQ(UnitNames(), (QStringList{LOCAL_UNIT_ALIAS(), "Stage B", "Old Desk", "Rack"}));

    // Another console's scenes are not limited by this unit's role.
    mBackend->populateUnitsCombo();
    mBackend->setCurrentIndex(1);
    mBackend->newUnitSelected();
    EXPECT_EQ(mBackend->GetMinSceneNumber(), 0);
    EXPECT_EQ(mBackend->GetMaxSceneNumber(), 499);
    // Losing the selected unit selects this unit again, with its role's range.
    QSignalSpy selection(mBackend.get(), &cEmbeddedRecallFormBackend::currentIndexChanged);
    mBackend->UnitLost(mFoundUnits[0]);
    EXPECT_EQ(UnitNames(), (QStringList{LOCAL_UNIT_ALIAS(), "Old Desk", "Rack"}));
    EXPECT_EQ(mBackend->GetCurrentIndex(), 0);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(mBackend->GetMinSceneNumber(), 10);
    EXPECT_EQ(mBackend->GetMaxSceneNumber(), 20);
    // Losing one before the selection moves it down; one after changes only the list.
    mBackend->setCurrentIndex(2);
    mBackend->UnitLost(mFoundUnits[2]);
    EXPECT_EQ(mBackend->GetCurrentIndex(), 1);
    EXPECT_EQ(UnitNames(), (QStringList{LOCAL_UNIT_ALIAS(), "Rack"}));
    mBackend->setCurrentIndex(0);
    mBackend->UnitLost(pellix);
    EXPECT_EQ(mBackend->GetCurrentIndex(), 0);
    EXPECT_EQ(UnitNames(), QStringList{LOCAL_UNIT_ALIAS()});
}

TEST_F(cEmbeddedRecallFormBackendTest, AUnitChangeWaitsForABusyBuilderOnlyAWhile)
{
    // Its own links done first, so that nothing but the test ends the busy state.
    ASSERT_TRUE(WaitUnderLock([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }));
    gSystemBuilder->EnterBusy();
    QElapsedTimer waited;
    waited.start();
    mBackend->UnitChanged(0);
    const qint64 elapsed = waited.elapsed();
    gSystemBuilder->ExitBusy();
    EXPECT_GE(elapsed, cEmbeddedRecallFormBackend::kBuilderWaitMilliseconds);
    EXPECT_LT(elapsed, 3 * cEmbeddedRecallFormBackend::kBuilderWaitMilliseconds);
    EXPECT_EQ(mLog.Count("System builder still busy after 2000 ms"), 1u);
    // The scene names are read all the same, through the intermediate made anew.
    ASSERT_NE(mBackend->GetPatchNameIntermediate(), nullptr);
    EXPECT_TRUE(WaitUnderLock([this] { return mBackend->GetPatchNameIntermediate()->IsFound(); }));
}

TEST_F(cEmbeddedRecallFormBackendTest, StoredAndDeletedRecallsAreReadBackFromTheEngine)
{
    ASSERT_TRUE(StoreScene(5));
    mBackend->setHostScene(5);
    ASSERT_TRUE(WaitForListed({}));
    mFoundUnits = {Unit("Stage B", "Trelon Find")};
    mBackend->storeEmbeddedRecall(5, LOCAL_UNIT_ALIAS(), 11, 256);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 12 256"}));
    mBackend->storeEmbeddedRecall(5, QStringLiteral("Stage B"), 2, 61440);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 12 256", "Stage B Scene 3 61440"}));
    mBackend->storeEmbeddedRecall(5, LOCAL_UNIT_ALIAS(), 0, 0);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 12 256", "Stage B Scene 3 61440", "Local Unit Scene 1 0"}));

    // No entry selected: nothing is asked.
    mBackend->deleteEmbeddedRecall(5, -1);
    mBackend->deleteEmbeddedRecall(5, 1);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 12 256", "Local Unit Scene 1 0"}));
    mBackend->deleteEmbeddedRecall(5, 1);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 12 256"}));

    // Another host scene has its own list.
    ASSERT_TRUE(StoreScene(6));
    mBackend->setHostScene(6);
    ASSERT_TRUE(WaitForListed({}));
    mBackend->setHostScene(5);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 12 256"}));
}

TEST_F(cEmbeddedRecallFormBackendTest, ASceneFetchedAsTheBackEndGoesGoesWithIt)
{
    ASSERT_TRUE(StoreScene(35));
    mBackend->setHostScene(35);
    // Fetched and handed over on the syscall thread; the GUI thread has not listed it yet.
    ASSERT_TRUE(WaitUnderLock([this] { return !mBackend->GetRecallIntermediate()->IsFetching(); }));
    EXPECT_EQ(mBackend->GetEmbeddedRecalls()->count(), 0);
    mRecallsTester.reset();
    mUnitsTester.reset();
    // The copy waiting for the GUI thread is freed with the back end (the leak check sees it otherwise).
    mBackend.reset();
    QCoreApplication::sendPostedEvents();
}

TEST_F(cEmbeddedRecallFormBackendTest, StoreAndDeleteCheckAgainWhereTheyAct)
{
    ASSERT_TRUE(StoreScene(15));
    mBackend->setHostScene(15);
    mBackend->storeEmbeddedRecall(15, LOCAL_UNIT_ALIAS(), 1, 0);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 2 0"}));
    mRoles->SetCurrentRole(1, 4, 40);

    struct sCase
    {
        const char* mName;
        int mHost;
        int mTarget;
        int mDelay;
        const char* mTrace;
    };
    const std::vector<sCase> refused = {
        {"a delay past four minutes", 15, 7, 61441, "delay 61441 is outside 0 to 61440"},
        {"a negative delay", 15, 7, -1, "delay -1 is outside 0 to 61440"},
        {"a target below the role's range", 15, 3, 0, "target scene 4 is outside 5 to 41"},
        {"a target above it", 15, 41, 0, "target scene 42 is outside 5 to 41"},
        {"a host scene outside the role", 2, 7, 0, "scene 3 is not allowed for the current role"},
        {"no scene", 500, 7, 0, "host scene 500 is no scene"},
    };
    for (const sCase& test : refused)
    {
        SCOPED_TRACE(test.mName);
        mBackend->storeEmbeddedRecall(test.mHost, LOCAL_UNIT_ALIAS(), test.mTarget, test.mDelay);
        EXPECT_EQ(mLog.Count(test.mTrace), 1u);
    }
    // Without the permission neither a store nor a delete is sent.
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::SCENE_EDIT, false);
    mBackend->storeEmbeddedRecall(15, LOCAL_UNIT_ALIAS(), 7, 0);
    mBackend->deleteEmbeddedRecall(15, 0);
    EXPECT_EQ(mLog.Count("the current user may not edit scenes"), 2u);
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::SCENE_EDIT, true);
    // A locked host scene likewise.
    ASSERT_TRUE(Lock(15, true));
    mBackend->storeEmbeddedRecall(15, LOCAL_UNIT_ALIAS(), 7, 0);
    mBackend->deleteEmbeddedRecall(15, 0);
    EXPECT_EQ(mLog.Count("scene 16 is locked"), 2u);
    ASSERT_TRUE(Lock(15, false));
    // The one store that passes is the only one the engine holds.
    mBackend->storeEmbeddedRecall(15, LOCAL_UNIT_ALIAS(), 7, 0);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 2 0", "Local Unit Scene 8 0"}));
}

TEST_F(cEmbeddedRecallFormBackendTest, TheLoopCheckFollowsTheEnginesOwnScenes)
{
    ASSERT_TRUE(StoreScene(25));
    ASSERT_TRUE(StoreScene(27));
    mBackend->setHostScene(27);
    mBackend->storeEmbeddedRecall(27, LOCAL_UNIT_ALIAS(), 25, 0);
    ASSERT_TRUE(WaitForListed({"Local Unit Scene 26 0"}));
    EXPECT_EQ(mBackend->checkForLoops(25, LOCAL_UNIT_ALIAS(), 27), eLoopSearcherStatus::LS_LOOP_DETECTED);
    EXPECT_EQ(mBackend->checkForLoops(29, LOCAL_UNIT_ALIAS(), 27), eLoopSearcherStatus::LS_NO_LOOP);
    EXPECT_EQ(mBackend->checkForLoops(5, LOCAL_UNIT_ALIAS(), 5), eLoopSearcherStatus::LS_LOOP_DETECTED);
}
} // namespace
