// The scene-safes grids and the safe switch as the holder makes them at the
// login beside the in-process engine: the fourteen models in tab order on the
// safes-model manager's scene-safe manager, rebuilt in row order after every
// configuration the holder reports (a show restore excepted), on the GUI
// queue after the holder's call (changes before it is drained make one
// rebuild, for the latest), the global safes overlay following the rebuilt grid, and the surface's safe switch
// (a real "Surface Switch Manager" linked by the real system builder)
// showing the overlays while held and applying them to the engine's "Scene
// safe manager" when let go.
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "Surface/Core/SurfaceSwitchManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Common/TouchScreen/UIManagers/StandInStageBox.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <iterator>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QSet>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace nSafeTypes;
using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
// The sample configuration with four mono groups in place of eight.
sMixerConfigurationSettings FewerGroups()
{
    sMixerConfigurationSettings configuration = nVXBoxTest::SampleMixerConfiguration();
    configuration.mNumberOfMonoGroups = 4;
    configuration.UpdateCache();
    return configuration;
}

// Six mono groups: other trees again than either.
sMixerConfigurationSettings SixGroups()
{
    sMixerConfigurationSettings configuration = nVXBoxTest::SampleMixerConfiguration();
    configuration.mNumberOfMonoGroups = 6;
    configuration.UpdateCache();
    return configuration;
}

// What the GUI queue holds, the queued rebuild and loads among it; deferred deletions stay.
void DeliverQueued()
{
    QCoreApplication::sendPostedEvents();
}

// The fourteen families in tab order, each made on its own, for a layout made from nothing.
template <class T>
std::unique_ptr<cSafesModel> MakeModel(cUISceneSafeManager* manager)
{
    return std::make_unique<T>(manager, nullptr);
}
typedef std::unique_ptr<cSafesModel> (*tMakeModel)(cUISceneSafeManager*);
const tMakeModel kMakeModels[] = {
    &MakeModel<cInputSafesModel>,     &MakeModel<cMixSafesModel>,          &MakeModel<cFXUnitSafesModel>,
    &MakeModel<cFXSendSafesModel>,    &MakeModel<cFXReturnSafesModel>,     &MakeModel<cDCASafesModel>,
    &MakeModel<cMuteGroupSafesModel>, &MakeModel<cSoftKeySafesModel>,      &MakeModel<cMIDISafesModel>,
    &MakeModel<cIPControllerSafesModel>, &MakeModel<cDynamicsSafesModel>, &MakeModel<cSocketSafesModel>,
    &MakeModel<cOtherSafesModel>,     &MakeModel<cMiscSafesModel>,
};

class cSafesModelManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        cEventLoggerInterface::SetInstance(&mTraces);
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mApplication->Start();
        ASSERT_TRUE(WaitForLinks());
        mStageBox = nStandInStageBox::Install();
        ASSERT_NE(mStageBox, nullptr);
        mStageBox->Report(nVXBoxTest::SampleMixerConfiguration());
        {
            cSyscallMessagesPollLocker pollLock;
            mSurfaceSwitches = std::make_unique<cSurfaceSwitchManager>();
            // What the engine held before the screen came: input 3's mute safe.
            Engine()->GetSceneSafes().GetInputSceneSafeRecallFilter(3).mFlags[1] = true;
        }
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        mManager = mHolder->GetSafesModelManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(WaitForLinks());
        // The user interface is enabled by a queued call of the login.
        ASSERT_TRUE(WaitUntil([&] { return mHolder->IsInitialEnquiryComplete(); }));
        mTester = std::make_unique<QAbstractItemModelTester>(mManager->GetSafesModels(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        mTester.reset();
        // As the program ends a connection: the login's clients go before the holder.
        mHolder->UnloadAll();
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            cSyscallMessagesPollLocker pollLock;
            mSurfaceSwitches.reset();
        }
        cDiscovery::DeleteInstance();
        mApplication.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Caller holds the message-poll lock.
    static cSceneSafeManager* Engine()
    {
        return dynamic_cast<cSceneSafeManager*>(FindLocal(cSceneSafeManager::kGlobalName));
    }
    cSafesModel* Model(int row) const { return mManager->GetSafesModels()->at(row); }
    cSceneSafeCell* Cell(eSafeFamily family, int column, int columnIndex, int row, int rowIndex) const
    {
        return mManager->GetSceneSafeManager()->GetCell(family, UBYTE(column), UBYTE(columnIndex), UBYTE(row),
                                                        UBYTE(rowIndex));
    }
    // Every grid counts one viewer, as if a page showed it: a grid no view shows waits for one.
    void ShowAll()
    {
        for (int row = 0; row < mManager->GetSafesModels()->count(); ++row)
        {
            Model(row)->AddViewer();
        }
    }
    // Rows in the order their cellsChanged came, the last signal of each rebuild.
    void RecordRebuilds()
    {
        for (int row = 0; row < mManager->GetSafesModels()->count(); ++row)
        {
            QObject::connect(Model(row), &cSafesModel::cellsChanged, &mReceiver, [this, row] { mRebuilt.push_back(row); });
        }
    }
    // As the surface's safe key sets it.
    void PressSafeSwitch(bool held)
    {
        cJVNetMessage message(1);
        message.SetDataBufferUBYTE(held ? 1 : 0, 0);
        message.mMethod = 0x1003;
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        cSyscallMessagesPollLocker pollLock;
        mSurfaceSwitches->EntrypointMessage(message);
    }
    // Each grid as the same family laid out from nothing for the grids' configuration, on a
    // scene-safe manager of its own and the holder's channel proxies. Call after the dropped nodes
    // are deleted.
    void ExpectAsBuiltFromNothing()
    {
        cUISceneSafeManager fresh;
        fresh.MixerConfigChanged(mManager->GetSceneSafeManager()->GetMixerConfiguration());
        std::vector<std::unique_ptr<cSafesModel>> references;
        for (int row = 0; row < cSafesModelManager::kNumberOfModels; ++row)
        {
            SCOPED_TRACE(row);
            cSafesModel* const model = Model(row);
            references.push_back(kMakeModels[row](&fresh));
            cSafesModel* const reference = references.back().get();
            reference->Rebuild(mHolder->GetChannelProxyManager(), nullptr);
            const QStringList keys = model->cells().keys();
            const QStringList referenceKeys = reference->cells().keys();
            EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(referenceKeys.begin(), referenceKeys.end()));
            EXPECT_EQ(model->columns()->GetChildren().size(), reference->columns()->GetChildren().size());
            EXPECT_EQ(model->rows()->GetChildren().size(), reference->rows()->GetChildren().size());
            // The cells the grid shows are those the overlay finds.
            for (auto cell = model->cells().begin(); cell != model->cells().end(); ++cell)
            {
                EXPECT_TRUE(cell.value()->columnHeader() != nullptr && cell.value()->rowHeader() != nullptr)
                    << cell.key().toStdString();
            }
        }
        EXPECT_EQ(mManager->GetSceneSafeManager()->GetNumberOfCells(), fresh.GetNumberOfCells());
    }
    static std::vector<int> AllRows()
    {
        std::vector<int> rows;
        for (int row = 0; row < cSafesModelManager::kNumberOfModels; ++row)
        {
            rows.push_back(row);
        }
        return rows;
    }

    cRecordingEventLogger mTraces;
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
    nStandInStageBox::cStandInStageBox* mStageBox = nullptr;
    std::unique_ptr<cSurfaceSwitchManager> mSurfaceSwitches;
    cUIManagerHolder* mHolder = nullptr;
    cSafesModelManager* mManager = nullptr;
    std::unique_ptr<QAbstractItemModelTester> mTester;
    QObject mReceiver;
    std::vector<int> mRebuilt;
};

TEST_F(cSafesModelManagerTest, TheLoginMakesTheFourteenModelsInTabOrderOnOneSceneSafeManager)
{
    struct sRow
    {
        const std::type_info& mClass;
        const char* mName;
        bool mShouldShow;
    };
    const sRow rows[] = {
        {typeid(cInputSafesModel), "Inputs", true},        {typeid(cMixSafesModel), "Mixes", true},
        {typeid(cFXUnitSafesModel), "FX Units", true},      {typeid(cFXSendSafesModel), "FX Sends", true},
        {typeid(cFXReturnSafesModel), "FX Returns", true},  {typeid(cDCASafesModel), "DCAs", true},
        {typeid(cMuteGroupSafesModel), "Mute Groups", true}, {typeid(cSoftKeySafesModel), "SoftKeys", true},
        {typeid(cMIDISafesModel), "MIDI", true},            {typeid(cIPControllerSafesModel), "Controllers", true},
        {typeid(cDynamicsSafesModel), "Wistro", true},      {typeid(cSocketSafesModel), "Preamps", false},
        {typeid(cOtherSafesModel), "Other", true},          {typeid(cMiscSafesModel), "Misc", false},
    };
    QQmlObjectListModel<cSafesModel>* const list = mManager->GetSafesModels();
    ASSERT_EQ(list->count(), int(std::size(rows)));
    for (size_t row = 0; row < std::size(rows); ++row)
    {
        SCOPED_TRACE(row);
        cSafesModel* const model = Model(int(row));
        EXPECT_TRUE(typeid(*model) == rows[row].mClass);
        EXPECT_EQ(model->name(), QString::fromLatin1(rows[row].mName));
        EXPECT_EQ(model->objectName(), QStringLiteral("cSafesModel ") + QString::fromLatin1(rows[row].mName));
        EXPECT_EQ(model->shouldShow(), rows[row].mShouldShow);
        EXPECT_EQ(model->parent(), list);
        // Laid out at construction.
        EXPECT_NE(model->columns(), nullptr);
        EXPECT_NE(model->rows(), nullptr);
        EXPECT_NE(model->allNode(), nullptr);
        EXPECT_EQ(model->GetCellNameForHash(QStringLiteral("no such cell")), QStringLiteral("Unknown"));
    }
    for (const char* role : {"name", "columns", "rows", "cells", "allNode", "shouldShow"})
    {
        EXPECT_GE(list->roleForName(role), 0) << role;
    }
    // The grids' cells are those the overlay works on, each in its family's model.
    EXPECT_EQ(mHolder->GetUISceneSafeManager(), mManager->GetSceneSafeManager());
    cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(Model(0)->cells().value(QStringLiteral("11,0;|0,3;")), mute);
    EXPECT_EQ(Model(0)->GetCellNameForHash(QStringLiteral("11,0;|0,3;")), QString());
    EXPECT_NE(Cell(MIDI_SAFES, 0, 0, 0, 2), nullptr);
    EXPECT_TRUE(Model(8)->cells().values().contains(Cell(MIDI_SAFES, 0, 0, 0, 2)));
    // And the overlay loaded the engine's safes into them.
    EXPECT_TRUE(WaitUntil([&] { return mute->onGSO() == cSceneSafeNode::On; }));
}

TEST_F(cSafesModelManagerTest, EveryConfigurationButAShowRestoreRebuildsAllFourteenInRowOrder)
{
    ShowAll();
    RecordRebuilds();
    const int mixCells = Model(1)->cells().size();
    cSafesModel* const mixes = Model(1);
    QSignalSpy mixSignals(mixes, &cSafesModel::allNodeChanged);

    mStageBox->Report(FewerGroups());
    mHolder->NewMixerConfiguration(true);
    DeliverQueued();
    EXPECT_TRUE(mRebuilt.empty());
    EXPECT_EQ(Model(1)->cells().size(), mixCells);

    // The next change is rebuilt, with the stage box's configuration as it now stands.
    mHolder->NewMixerConfiguration(false);
    DeliverQueued();
    EXPECT_EQ(mRebuilt, AllRows());
    EXPECT_TRUE(mManager->GetSceneSafeManager()->GetMixerConfiguration() == FewerGroups());
    EXPECT_LT(Model(1)->cells().size(), mixCells);
    EXPECT_EQ(mixSignals.count(), 1);
    // The models stay; only their contents are new.
    EXPECT_EQ(Model(1), mixes);
    EXPECT_EQ(mManager->GetSafesModels()->count(), 14);

    mRebuilt.clear();
    mHolder->NewInputConfiguration();
    DeliverQueued();
    EXPECT_EQ(mRebuilt, AllRows());
    mRebuilt.clear();
    mStageBox->Report(nVXBoxTest::SampleMixerConfiguration());
    mHolder->NewMixerConfiguration(false);
    DeliverQueued();
    EXPECT_EQ(mRebuilt, AllRows());
    EXPECT_EQ(Model(1)->cells().size(), mixCells);
    // Making them again changes nothing: the pages keep the models they have.
    mManager->CreateModels();
    EXPECT_EQ(mManager->GetSafesModels()->count(), 14);
}

// A rebuild keeps every header and cell whose key it asks for again, with its states; a family whose
// trees changed has other cells, but keeps its roots, which are keyed by their names, and so its All
// cell, like the cells that stay.
// Either way every model announces its rebuild, in row order, and ends, once the dropped nodes are
// deleted, as the same family laid out from nothing for the configuration on a scene-safe manager of
// its own.
TEST_F(cSafesModelManagerTest, ARebuildKeepsALayoutOnlyWhereItsFamilysPlacesStayTheSame)
{
    ShowAll();
    RecordRebuilds();
    const auto mixer = [this](const sMixerConfigurationSettings& configuration) {
        return [this, configuration] {
            mStageBox->Report(configuration);
            mHolder->NewMixerConfiguration(false);
        };
    };
    struct sCase
    {
        const char* mLabel;
        std::function<void()> mChange;
        // The rows whose trees change: Inputs, Mixes, FX Sends, FX Returns, DCAs and Mute Groups have columns
        // per mono group.
        std::vector<int> mRelaid;
    };
    const sCase cases[] = {
        {"the same mixer configuration again", mixer(nVXBoxTest::SampleMixerConfiguration()), {}},
        {"an input configuration", [this] { mHolder->NewInputConfiguration(); }, {}},
        {"four mono groups in place of eight", mixer(FewerGroups()), {0, 1, 3, 4, 5, 6}},
        {"four again", mixer(FewerGroups()), {}},
        {"eight again", mixer(nVXBoxTest::SampleMixerConfiguration()), {0, 1, 3, 4, 5, 6}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mLabel);
        std::vector<cSceneSafeCell*> allNodes;
        std::vector<QSet<QString>> keysBefore;
        for (int row = 0; row < cSafesModelManager::kNumberOfModels; ++row)
        {
            allNodes.push_back(Model(row)->allNode());
            const QStringList keys = Model(row)->cells().keys();
            keysBefore.emplace_back(keys.begin(), keys.end());
        }
        cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
        mRebuilt.clear();
        test.mChange();
        DeliverQueued();
        EXPECT_EQ(mRebuilt, AllRows());
        for (int row = 0; row < cSafesModelManager::kNumberOfModels; ++row)
        {
            SCOPED_TRACE(row);
            const bool relaid = std::find(test.mRelaid.begin(), test.mRelaid.end(), row) != test.mRelaid.end();
            // Compared while the dropped ones still live, so that no new cell can take an old address.
            EXPECT_EQ(Model(row)->allNode(), allNodes[size_t(row)]);
            const QStringList keys = Model(row)->cells().keys();
            EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()) != keysBefore[size_t(row)], relaid);
        }
        // The input's mute cell keeps its key through every change, and so its identity.
        EXPECT_EQ(Cell(INPUT_SAFES, 11, 0, 0, 3), mute);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExpectAsBuiltFromNothing();
        // The kept cell keeps the engine's safe.
        cSceneSafeCell* const muteNow = Cell(INPUT_SAFES, 11, 0, 0, 3);
        ASSERT_NE(muteNow, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return muteNow->onGSO() == cSceneSafeNode::On; }));
    }
}

TEST_F(cSafesModelManagerTest, TheOverlayLoadsTheEnginesSafesIntoTheRebuiltGrid)
{
    ShowAll();
    ASSERT_TRUE(WaitUntil([&] { return Cell(INPUT_SAFES, 11, 0, 0, 3)->onGSO() == cSceneSafeNode::On; }));
    mStageBox->Report(FewerGroups());
    mHolder->NewMixerConfiguration(false);
    DeliverQueued();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The cell at the place, kept by its key, still shows the engine's safe.
    cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return mute->onGSO() == cSceneSafeNode::On; }));
    EXPECT_FALSE(mHolder->GetSafesOverlayManager()->IsDirty());
}

// The holder's call, which the message thread may be holding delivery for, leaves the grids alone:
// they are rebuilt on the GUI thread when its queue is drained, once for changes that came before,
// from the configuration of the last one, and then are the grids of that configuration built from
// nothing, with the overlay loaded into them. A show restore after a change leaves that change's
// rebuild as it was.
TEST_F(cSafesModelManagerTest, TheGuiQueueRebuildsOnceForTheLatestOfTheChangesBeforeIt)
{
    ShowAll();
    RecordRebuilds();
    std::vector<QThread*> threads;
    QObject::connect(Model(0), &cSafesModel::cellsChanged, &mReceiver,
                     [&threads] { threads.push_back(QThread::currentThread()); });
    ASSERT_TRUE(WaitUntil([&] { return Cell(INPUT_SAFES, 11, 0, 0, 3)->onGSO() == cSceneSafeNode::On; }));
    struct sCase
    {
        const char* mLabel;
        std::vector<sMixerConfigurationSettings> mChanges;
        bool mShowRestoreFollows;
    };
    const sCase cases[] = {
        {"two quick switches", {FewerGroups(), SixGroups()}, false},
        {"three, back to the grids' own", {FewerGroups(), SixGroups(), SixGroups()}, false},
        {"one, then a show restore", {FewerGroups()}, true},
        {"one again", {SixGroups()}, false},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mLabel);
        const int cellsBefore = mManager->GetSceneSafeManager()->GetNumberOfCells();
        const sMixerConfigurationSettings before = mManager->GetSceneSafeManager()->GetMixerConfiguration();
        mRebuilt.clear();
        threads.clear();
        for (const sMixerConfigurationSettings& change : test.mChanges)
        {
            mStageBox->Report(change);
            mHolder->NewMixerConfiguration(false);
        }
        if (test.mShowRestoreFollows)
        {
            mStageBox->Report(nVXBoxTest::SampleMixerConfiguration());
            mHolder->NewMixerConfiguration(true);
        }
        EXPECT_TRUE(mRebuilt.empty());
        EXPECT_TRUE(mManager->GetSceneSafeManager()->GetMixerConfiguration() == before);
        EXPECT_EQ(mManager->GetSceneSafeManager()->GetNumberOfCells(), cellsBefore);

        DeliverQueued();
        EXPECT_EQ(mRebuilt, AllRows());
        EXPECT_EQ(threads, std::vector<QThread*>{QCoreApplication::instance()->thread()});
        EXPECT_TRUE(mManager->GetSceneSafeManager()->GetMixerConfiguration() == test.mChanges.back());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExpectAsBuiltFromNothing();
        cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
        ASSERT_NE(mute, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return mute->onGSO() == cSceneSafeNode::On; }));
        EXPECT_FALSE(mHolder->GetSafesOverlayManager()->IsDirty());
    }
    // Nothing more was queued.
    mRebuilt.clear();
    DeliverQueued();
    EXPECT_TRUE(mRebuilt.empty());
}

// A change lays out the grids a view shows; each other is laid out when it is shown, or when the safes
// overlays come up, which then lay out every grid at a change. Then every grid is as built from nothing
// for the configuration, with the engine's safes loaded.
TEST_F(cSafesModelManagerTest, AGridNoViewShowsIsLaidOutWhenShownOrWhenTheOverlaysComeUp)
{
    RecordRebuilds();
    ASSERT_TRUE(WaitUntil([&] { return Cell(INPUT_SAFES, 11, 0, 0, 3)->onGSO() == cSceneSafeNode::On; }));
    Model(0)->AddViewer();
    mStageBox->Report(FewerGroups());
    mHolder->NewMixerConfiguration(false);
    DeliverQueued();
    EXPECT_EQ(mRebuilt, std::vector<int>{0});
    EXPECT_TRUE(mManager->GetSceneSafeManager()->GetMixerConfiguration() == FewerGroups());
    for (int row = 0; row < cSafesModelManager::kNumberOfModels; ++row)
    {
        EXPECT_EQ(mManager->IsDeferred(Model(row)), row != 0) << row;
    }
    EXPECT_FALSE(mHolder->GetSafesOverlayManager()->IsDirty());

    mRebuilt.clear();
    Model(1)->AddViewer();
    EXPECT_EQ(mRebuilt, std::vector<int>{1});
    Model(1)->RemoveViewer();
    Model(1)->AddViewer();
    EXPECT_EQ(mRebuilt, std::vector<int>{1}) << "laid out already";

    cSafeSwitchManager* const safeSwitch = mHolder->GetSafeSwitchManager();
    ASSERT_NE(safeSwitch, nullptr);
    QSignalSpy visible(safeSwitch, &cSafeSwitchManager::overlaysVisibleChanged);
    mRebuilt.clear();
    // The manager acts on the switch's signal, which comes queued.
    PressSafeSwitch(true);
    ASSERT_TRUE(WaitUntil([&] { return visible.count() == 1; }));
    std::vector<int> rest = AllRows();
    rest.erase(rest.begin(), rest.begin() + 2);
    EXPECT_EQ(mRebuilt, rest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectAsBuiltFromNothing();
    EXPECT_EQ(mManager->GetSceneSafeManager()->KeptLoads(), 0);
    cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->onGSO(), cSceneSafeNode::On);
    EXPECT_FALSE(mHolder->GetSafesOverlayManager()->IsDirty());

    // While they are up, a change lays out every grid.
    mRebuilt.clear();
    mStageBox->Report(nVXBoxTest::SampleMixerConfiguration());
    mHolder->NewMixerConfiguration(false);
    DeliverQueued();
    EXPECT_EQ(mRebuilt, AllRows());
    PressSafeSwitch(false);
    ASSERT_TRUE(WaitUntil([&] { return visible.count() == 2; }));
}

// A page's "all on" reaches every cell of the configuration, those of the grids no view shows too.
TEST_F(cSafesModelManagerTest, AllOnLaysOutTheGridsNoViewShowsBeforeSettingThem)
{
    mStageBox->Report(FewerGroups());
    mHolder->NewMixerConfiguration(false);
    DeliverQueued();
    ASSERT_TRUE(mManager->IsDeferred(Model(0)));
    cSceneSafeFormBackend form(mManager->GetSceneSafeManager(), mManager->GetSafesModels(), cSceneSafeNode::GlobalSafe,
                               false, nullptr);
    form.setAll(cSceneSafeNode::On);
    int leaves = 0;
    for (int row = 0; row < cSafesModelManager::kNumberOfModels; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_FALSE(mManager->IsDeferred(Model(row)));
        for (const cSceneSafeCell* cell : Model(row)->cells())
        {
            if (cell->GetChildren().isEmpty() && cell->GetExists())
            {
                ++leaves;
                ASSERT_EQ(cell->onGS(), cSceneSafeNode::On);
            }
        }
    }
    EXPECT_GT(leaves, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectAsBuiltFromNothing();
}

TEST_F(cSafesModelManagerTest, HoldingTheSafeSwitchShowsTheOverlaysAndLettingGoAppliesThem)
{
    cSafeSwitchManager* const safeSwitch = mHolder->GetSafeSwitchManager();
    ASSERT_NE(safeSwitch, nullptr);
    EXPECT_EQ(mHolder->property("safeSwitchManager").value<QObject*>(), safeSwitch);
    ASSERT_TRUE(WaitForLinks());
    cSafesOverlayManager* const overlay = mHolder->GetSafesOverlayManager();
    ASSERT_TRUE(WaitUntil([&] { return Cell(INPUT_SAFES, 11, 0, 0, 3)->onGSO() == cSceneSafeNode::On; }));
    QSignalSpy visible(safeSwitch, &cSafeSwitchManager::overlaysVisibleChanged);

    // The driver's value is read at once; its signal, which the manager acts on, comes queued.
    PressSafeSwitch(true);
    ASSERT_TRUE(WaitUntil([&] { return visible.count() == 1; }));
    EXPECT_TRUE(safeSwitch->overlaysVisible());
    EXPECT_TRUE(visible.last().at(0).toBool());
    // While held the user changes the grid; nothing is applied yet.
    Cell(INPUT_SAFES, 10, 0, 0, 0)->toggleOnGSO();
    QCoreApplication::processEvents();
    EXPECT_TRUE(overlay->IsDirty());

    PressSafeSwitch(false);
    ASSERT_TRUE(WaitUntil([&] { return visible.count() == 2; }));
    EXPECT_FALSE(safeSwitch->overlaysVisible());
    EXPECT_FALSE(visible.last().at(0).toBool());
    EXPECT_FALSE(overlay->IsDirty());
    EXPECT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return Engine()->GetSceneSafes().GetInputSceneSafeRecallFilter(0).mFlags[0];
    }));
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(Engine()->GetSceneSafes().GetInputSceneSafeRecallFilter(3).mFlags[1]);
    }
    EXPECT_EQ(visible.count(), 2);

    // Made on first use, released with the connection: its driver goes with it.
    EXPECT_TRUE(nVXBoxTest::IsRegistered(cSafeSwitchManager::kDriverName));
    mHolder->UnloadAll();
    EXPECT_FALSE(nVXBoxTest::IsRegistered(cSafeSwitchManager::kDriverName));
    EXPECT_EQ(mHolder->GetSafeSwitchManager(), nullptr);
    EXPECT_EQ(mHolder->GetSafesModelManager(), nullptr);
    mTester.reset();
}
} // namespace
