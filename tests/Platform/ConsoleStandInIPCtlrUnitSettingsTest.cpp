// The network settings and unit name of the controller the controller UI manager shows, against
// the console stand-in's surface over TCP 51321: asked of the surface's holder of the controller
// managers at each switch-over, changed there (the surface's manager of the unit holds the new
// values byte for byte) and read back; a slot the holder has no controller for is answered as such
// and leaves the values shown.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUnitNameNetObject.h"
#include "QtGUIComponents/ControlData.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace
{
class cIPCtlrUnitSettingsTest : public cStandInSurfaceClientFixture<cIPCtlrUIManager>
{
protected:
    void SetUp() override
    {
        cStandInSurfaceClientFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cIPCtlrUIManager>(false, mScreen, nullptr);
        }
        mNetwork = mManager->GetNetworkSettingsManager();
        mName = mManager->GetUnitNameNetObject();
        QObject::connect(mNetwork, &cIPCtlrUINetworkSettingsManager::networkSettingsChanged, [this] { ++mNetworkAnswers; });
        QObject::connect(mName, &cIPCtlrUnitNameNetObject::unitNameChanged, [this](QString name) { mNames << name; });
        ASSERT_TRUE(WaitUntil([&] { return Shows(CY6_CONTROLLER, 0); })) << mStandIn.Dump();
        // The switch-over asked for both.
        ASSERT_TRUE(WaitUntil([&] { return mNetworkAnswers >= 1 && !mNames.isEmpty(); })) << mStandIn.Dump();
    }
    void TearDown() override
    {
        if (mManager)
        {
            mManager->DestroyDrivers();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cStandInSurfaceClientFixture::TearDown();
        mScreen.DestroyControlData();
    }
    bool Shows(eIPControllerManagerType type, UBYTE index)
    {
        QCoreApplication::processEvents();
        return mManager->GetTargetManagerType() == type && mManager->GetTargetManagerIndex() == index &&
               mManager->GetCurrentSettings() != nullptr && mManager->GetCurrentSettings()->GetType() == type &&
               mManager->AreLinksMade() && BuilderIdle();
    }
    // Whether the surface's manager at path came to hold the bytes on its parameter.
    bool PeerHolds(const sRemote& peer, UWORD parameter, const QByteArray& bytes)
    {
        Subscribe(peer, parameter);
        return WaitUntil([&] {
            const std::vector<QByteArray> heard = mRecorder->From(peer.mHandle, parameter);
            return std::find(heard.begin(), heard.end(), bytes) != heard.end();
        });
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    cIPCtlrUINetworkSettingsManager* mNetwork = nullptr;
    cIPCtlrUnitNameNetObject* mName = nullptr;
    int mNetworkAnswers = 0;
    QStringList mNames;
};

TEST_F(cIPCtlrUnitSettingsTest, TheUnitShownIsChangedOnTheSurfaceAndReadBack)
{
    const sRemote peer = Find("127.0.0.1/Surface CY6 Manager 01");
    EXPECT_EQ(mNetwork->GetSelectedType(), CY6_CONTROLLER);
    EXPECT_EQ(mNetwork->GetSelectedIndex(), 0);
    mNetwork->setNetworkSettings(false, "10.1.2.3", "255.255.0.0", "10.1.0.1", true);
    EXPECT_TRUE(PeerHolds(peer, cIPCtlrManagerBase::M_NETWORK_SETTINGS,
                          QByteArray("\x00\x0a\x01\x02\x03\xff\xff\x00\x00\x0a\x01\x00\x01\x01", 14)))
        << mStandIn.Dump();
    // Twenty characters: sixteen kept at once and on the surface.
    mName->SetUnitName("Stage Left Rotary 01");
    EXPECT_EQ(mName->GetUnitName(), "Stage Left Rotar");
    EXPECT_TRUE(PeerHolds(peer, cIPCtlrManagerBase::M_UNIT_NAME, QByteArray("Stage Left Rotar", 17)))
        << mStandIn.Dump();

    const int answers = mNetworkAnswers;
    mNames.clear();
    mManager->updateSelectedUnitNameAndNetworkSettings();
    ASSERT_TRUE(WaitUntil([&] { return mNetworkAnswers > answers && !mNames.isEmpty(); })) << mStandIn.Dump();
    EXPECT_FALSE(mNetwork->GetDHCPState());
    EXPECT_TRUE(mNetwork->GetHTTPState());
    EXPECT_EQ(mNetwork->GetIPAddress(), "10.1.2.3");
    EXPECT_EQ(mNetwork->GetSubnetMask(), "255.255.0.0");
    EXPECT_EQ(mNetwork->GetGateway(), "10.1.0.1");
    EXPECT_EQ(mNames, QStringList{"Stage Left Rotar"});

    // A slot past the holder's: answered as having no controller, the values shown stay; the next
    // request of a slot it has is answered again.
    mNetwork->SetSelectedDevice(CY6_CONTROLLER, 20);
    mName->SetSelectedDevice(CY6_CONTROLLER, 20);
    mNetwork->SetSelectedDevice(CY6_CONTROLLER, 0);
    ASSERT_TRUE(WaitUntil([&] { return mNetworkAnswers > answers + 1; })) << mStandIn.Dump();
    EXPECT_EQ(mNetworkAnswers, answers + 2);
    EXPECT_EQ(mNetwork->GetIPAddress(), "10.1.2.3");
    EXPECT_EQ(mName->GetUnitName(), "Stage Left Rotar");
    EXPECT_EQ(mNames.size(), 1);
}

TEST_F(cIPCtlrUnitSettingsTest, ASwitchOverAsksAboutTheUnitSwitchedTo)
{
    const sRemote peer = Find("127.0.0.1/Surface CY8 Manager 03");
    Send(peer, cIPCtlrManagerBase::M_UNIT_NAME, QByteArray("Desk Fader", 11));
    ASSERT_TRUE(PeerHolds(peer, cIPCtlrManagerBase::M_UNIT_NAME, QByteArray("Desk Fader", 11))) << mStandIn.Dump();
    mNames.clear();
    mManager->selectTarget(cIPCtlrUIManager::CY_8, 2);
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY8_CONTROLLER, 2); })) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([&] { return !mNames.isEmpty(); })) << mStandIn.Dump();
    EXPECT_EQ(mNames.back(), "Desk Fader");
    EXPECT_EQ(mName->GetSelectedType(), CY8_CONTROLLER);
    EXPECT_EQ(mName->GetSelectedIndex(), 2);
    EXPECT_EQ(mNetwork->GetSelectedType(), CY8_CONTROLLER);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
