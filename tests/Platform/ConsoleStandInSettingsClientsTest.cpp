// The touch screen's settings and hardware clients against the console
// stand-in over TCP 51321, each once: this process is a second unit on
// 127.0.0.1 whose discovery objects find the stand-in's surface and engine,
// so that every client names its peer behind "127.0.0.1/". A change made here
// reaches the stand-in's server, whose value a recorder reads back; the
// stand-in's own values reach the clients.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/ApplicationSurfaceInterface.h"
#include "Common/Discovery.h"
#include "Common/PortBSocketType.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClientManager.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"
#include "tests/Platform/ConsoleStandInHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
class cReports : public cApplicationStageboxInterface, public cApplicationSurfaceInterface
{
public:
    void NewMixerConfiguration(bool, bool) override {}
    void NewInputConfiguration() override {}
    void StageBoxInitialEnquiryComplete() override { Add("stage box complete"); }
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*) override { Add("stage box timeout"); }
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase*) override { Add("stage box version"); }
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase*) override { Add("stage box type"); }
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase*) override { Add("surface timeout"); }
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase*) override { Add("surface type"); }
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase*) override { Add("surface version"); }
    void SurfaceInitialEnquiryComplete() override { Add("surface complete"); }
    void SurfacesConnectionState(eSurfaceApplicationState, eSurfaceConnectionFailedSubTypes) override {}
    void SurfacePAFLNumberChanged(UBYTE) override {}

    bool Has(const std::string& report)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return std::find(mReports.begin(), mReports.end(), report) != mReports.end();
    }

private:
    void Add(const std::string& report)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mReports.push_back(report);
    }
    std::mutex mLock;
    std::vector<std::string> mReports;
};

QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

class cConsoleStandInSettingsClientsTest : public cConsoleStandInHarness
{
protected:
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &mReports, DISABLE_LOCAL_OBJECTS);
        }
        ASSERT_TRUE(WaitUntil([&] { return mReports.Has("surface complete"); })) << mStandIn.Dump();
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mReports.Has("stage box complete"); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::Surface(), "127.0.0.1/");
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mPreferences.reset();
            mQuickNames.reset();
            mSoftKeys.reset();
            mCards.reset();
            mSockets.reset();
            mCounter.reset();
        }
        mNetwork.reset();
        cDiscovery::DeleteInstance();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        cConsoleStandInHarness::TearDown();
    }
    // The last value of the parameter the recorder has had is the one given, within the time-out.
    bool LatestIs(const sRemote& from, UWORD method, const QByteArray& value)
    {
        return WaitUntil([&] {
            const std::vector<QByteArray> received = mRecorder->From(from.mHandle, method);
            return !received.empty() && received.back() == value;
        });
    }
    // Links made and the values they brought delivered to the GUI thread.
    bool Settled()
    {
        const bool idle = BuilderIdle();
        QCoreApplication::processEvents();
        return idle;
    }

    cReports mReports;
    std::unique_ptr<cPreferencesManagerClient> mPreferences;
    std::unique_ptr<cQuickNameManagerClient> mQuickNames;
    std::unique_ptr<cUISoftControlManager> mSoftKeys;
    std::unique_ptr<cSocketManager> mSockets;
    std::unique_ptr<cUIOptionCardManager> mCards;
    std::unique_ptr<cNetworkConnectionCounter> mCounter;
    std::unique_ptr<cUINetworkSettingsManager> mNetwork;
};

TEST_F(cConsoleStandInSettingsClientsTest, EachClientFollowsAndChangesItsPeerOnTheStandIn)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mPreferences = std::make_unique<cPreferencesManagerClient>();
        mQuickNames = std::make_unique<cQuickNameManagerClient>(nullptr);
        mSoftKeys = std::make_unique<cUISoftControlManager>(cUISoftControlManager::kName, nullptr);
        mCards = std::make_unique<cUIOptionCardManager>(nullptr);
        mCounter = std::make_unique<cNetworkConnectionCounter>(cDiscovery::Instance()->GetStageBoxDiscoveryObject(),
                                                               cNetworkConnectionCounter::kStageBoxName, nullptr);
    }
    mSockets = std::make_unique<cSocketManager>();
    mCards->SetSocketManager(mSockets.get());
    ASSERT_TRUE(Settled()) << mStandIn.Dump();

    // Preferences: a change made here is the stand-in's value.
    const sRemote preferences = Find("127.0.0.1/Preferences Manager");
    Subscribe(preferences, 4109);
    mPreferences->SetSceneGoOnTouch(1);
    EXPECT_TRUE(LatestIs(preferences, 4109, QByteArray(1, char(1)))) << mStandIn.Dump();

    // Quick names: an edit reaches the stand-in.
    const sRemote quickNames = Find("127.0.0.1/Quick Name Manager");
    Subscribe(quickNames, 4096);
    mQuickNames->SetQuickNameAtIndex(CHANNEL_QUICK_NAMES, QStringLiteral("Drumkit1"), 0);
    EXPECT_TRUE(LatestIs(quickNames, 4096, QByteArray("Drumkit1\0", 9))) << mStandIn.Dump();

    // Soft keys: the tick sends the change and the stand-in's surface applies it on a tick of its own.
    const cUnusedSoftSetting red(RGB_LED_RED);
    const sRemote softKeys = Find("127.0.0.1/Surface Soft Controls");
    Subscribe(softKeys, 0x1033);
    mSoftKeys->SetSoftSwitchSetting(3, &red);
    EXPECT_TRUE(LatestIs(softKeys, 0x1033, Packed(red))) << mStandIn.Dump();

    // Option cards: the engine's report filled both rows.
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mCards->GetCardList()->count() == 2;
    })) << mStandIn.Dump();

    // Port-B socket types: a type set on the stand-in's surface reaches the socket here.
    const sRemote types = Find("127.0.0.1/Surface Port B Plus Socket Type, 02");
    Send(types, UWORD(PARAMETER_BASE + 5), QByteArray(1, char(INPUT_SOCKET_DELUXE_MIC_PREAMP)));
    cSocket* const socket = mSockets->GetSocket(cSocket::SOCKET_LOCATION_IO_PORT_2, cSocket::Input, 5);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return socket->GetInputSocketType() == UBYTE(INPUT_SOCKET_DELUXE_MIC_PREAMP);
    })) << mStandIn.Dump();

    // Phantom power: the local socket's switch reaches the engine's preamp, byte for byte.
    const sRemote preamp = Find("127.0.0.1/StageBox Analogue Input, Number 01");
    Subscribe(preamp, 0x1003);
    cSocket* const local = mSockets->GetSocket(cSocket::LOC_LOCAL, cSocket::Input, 0);
    ASSERT_STREQ(local->GetPreampName(), "127.0.0.1/StageBox Analogue Input, Number 01");
    local->setPhantomPower(true);
    EXPECT_TRUE(LatestIs(preamp, 0x1003, QByteArray(1, char(1)))) << mStandIn.Dump();

    // The connection count: this unit is one of the stand-in's connections.
    EXPECT_TRUE(WaitUntil([&] { return mCounter->GetNumberOfConnections() >= 1; })) << mStandIn.Dump();

    // The unit name: at most 16 bytes go to the engine, which keeps them.
    mNetwork = std::make_unique<cUINetworkSettingsManager>(cDiscovery::Instance()->GetStageBoxDiscoveryObject(),
                                                           false, nullptr);
    mNetwork->SetUnitName(QStringLiteral("Front Of House Left"));
    EXPECT_EQ(mNetwork->unitName(), QStringLiteral("Front Of House L"));
    EXPECT_EQ(mErrors.Count("dropped"), 0) << mErrors.Take();
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns and the clients' queued hand-overs want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
