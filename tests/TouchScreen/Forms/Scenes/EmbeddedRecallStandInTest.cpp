// The loop search across units: this process connects to the console
// stand-in on 127.0.0.1 as its engine, and finds the same stand-in again as
// the console "Stage B" on 127.0.0.2. Recalls stored in the stand-in's scenes
// make chains that pass through Stage B and come back to this unit's host
// scene, or end elsewhere; a console that is announced but cannot be
// reached is a warning.
#include "Common/Discovery.h"
#include "JVNet/QT/UnitFinderInterface.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchLoopSearcher.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Platform/ConsoleStandInHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

using namespace nEmbeddedRecall;

namespace
{
// The consoles' names as the network would announce them.
class cNamedUnits : public cUnitFinderInterface
{
public:
    bool FindUnitAddress(const QString& unitName, QHostAddress& address) override
    {
        if (unitName == QLatin1String("Stage B"))
        {
            address = QHostAddress(QStringLiteral("127.0.0.2"));
            return true;
        }
        // "Gone" was announced once but has no address now: every loopback address would reach the stand-in.
        return false;
    }
};

sUnit Console(const char* name, const char* address)
{
    sUnit unit;
    unit.mAddress = QHostAddress(QLatin1String(address));
    unit.mUnitName = QLatin1String(name);
    unit.mFindString = QLatin1String(kTrelonFind);
    return unit;
}

QByteArray Word(UWORD value)
{
    return QByteArray(1, char(value >> 8)) + char(value & 0xFF);
}

class cEmbeddedRecallStandInTest : public cConsoleStandInHarness
{
protected:
    cEmbeddedRecallStandInTest() : cConsoleStandInHarness("Embedded Recall Recorder", "Embedded Recall Finder") {}
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        cUnitFinderInterface::SetInstance(&mUnits);
        SetFoundUnitsSource([] { return QList<sUnit>{Console("Stage B", "127.0.0.2"), Console("Gone", "127.0.0.3")}; });
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mReports.mEnquired.load(); })) << mStandIn.Dump();
        ASSERT_FALSE(EngineUnitName().isEmpty());
        ASSERT_NE(EngineUnitName(), QStringLiteral("Stage B"));
        mControlData = cControlData(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        mBackend = std::make_unique<cEmbeddedRecallFormBackend>(mControlData, nullptr);
    }
    void TearDown() override
    {
        mBackend.reset();
        mControlData.DestroyControlData();
        cDiscovery::DeleteInstance();
        SetFoundUnitsSource({});
        cUnitFinderInterface::SetInstance(nullptr);
        cConsoleStandInHarness::TearDown();
    }

    // Stores an embedded recall in a scene of the stand-in, as its own engine would: the recall
    // object's settings, then the object added to the scene; true once the scene manager says so.
    bool StoreRecall(UWORD hostScene, UWORD targetScene, const QByteArray& unitName)
    {
        const sRemote recall = Find("127.0.0.1/Embedded Scene Recall");
        const sRemote scenes = Find("127.0.0.1/StageBox Scene Manager");
        Send(recall, 256, Word(targetScene) + Word(0) + unitName + '\0');
        const size_t before = mRecorder->From(scenes.mHandle, M_REPLY_OK).size();
        Send(scenes, 256, Word(hostScene) + QByteArray("Embedded Scene Recall") + '\0' + QByteArray(2, '\0'));
        return Next(scenes, M_REPLY_OK, before) != "<none>";
    }

    cNamedUnits mUnits;
    cHolderReports mReports;
    cControlData mControlData;
    std::unique_ptr<cEmbeddedRecallFormBackend> mBackend;
};

TEST_F(cEmbeddedRecallStandInTest, AChainThroughASecondUnitBackToTheHostSceneIsALoop)
{
    const QByteArray thisUnit = EngineUnitName().toLatin1();
    // Stage B's scene 7 recalls its own scene 8, which recalls this unit's scene 5.
    ASSERT_TRUE(StoreRecall(7, 8, "Local Unit"));
    ASSERT_TRUE(StoreRecall(8, 5, thisUnit));
    EXPECT_EQ(mBackend->checkForLoops(5, QStringLiteral("Stage B"), 7), eLoopSearcherStatus::LS_LOOP_DETECTED);
    // From another host scene the chain comes to this unit's scene 5, which recalls nothing.
    EXPECT_EQ(mBackend->checkForLoops(6, QStringLiteral("Stage B"), 7), eLoopSearcherStatus::LS_NO_LOOP);
    EXPECT_EQ(cLoopSearcher::GetNumberOfPatchLoopSearchers(), 0);
    // A console that is announced but cannot be reached cannot be searched.
    EXPECT_EQ(mBackend->checkForLoops(5, QStringLiteral("Gone"), 7), eLoopSearcherStatus::LS_WARNING);
    // A chain that reaches it ends the same way.
    ASSERT_TRUE(StoreRecall(9, 1, "Gone"));
    EXPECT_EQ(mBackend->checkForLoops(5, QStringLiteral("Stage B"), 9), eLoopSearcherStatus::LS_WARNING);
}
} // namespace

int main(int argc, char** argv)
{
    // The connection table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
