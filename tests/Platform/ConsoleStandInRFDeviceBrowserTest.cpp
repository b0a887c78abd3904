// The RF Devices page's back end end to end: this process is a second unit on 127.0.0.1 whose UI
// manager holder links its receiver mirrors to the console stand-in's engine over TCP 51321, and a
// receiver stand-in runs on loopback. Switched on from the page, the engine's receiver side finds
// the receiver; its channel becomes a row of the page; associating it with a local socket reaches
// the engine's registry, which reports the channel's new source back, so the row shows the socket
// and the preamp page's receiver panel for that socket binds the receiver; "Unassign All" undoes it.
#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceTouchScreenDefs.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPanelBackend.h"
#include "TouchScreen/Forms/Setup/Config/ExternalDeviceBrowserBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <memory>

namespace
{
const QStringList kUlxd = {"--cid",   "0A1B2C3D-0000-4000-8000-000000000001",
                           "--dcid",  "CCCED3F8-E139-11DF-9A61-0015C5F3F612",
                           "--name",  "Left rack",
                           "--model", "ULXD4",
                           "--channel-name", "1=Vox"};

class cConsoleStandInRFDeviceBrowserTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInRFDeviceBrowserTest() : cConsoleStandInHarness("Stand-in RF Browser Recorder", "Stand-in RF Browser Finder")
    {
    }

    void SetUp() override
    {
        // The engine's receiver side follows loopback, where the receiver stand-in is.
        setenv("OSTRAND_ACN_INTERFACE", "lo", 1);
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
        StartTicks();
        ConnectBothDiscoveriesToTheStandIn(mSurfaceReports, mStageBoxReports, mStandIn);
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        mShure = qobject_cast<cUIExternalDeviceManager*>(mHolder->externalDeviceManager());
        ASSERT_NE(mShure, nullptr);
        ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    }

    void TearDown() override
    {
        mPanel.reset();
        mBrowser.reset();
        if (mReceiver.state() != QProcess::NotRunning)
        {
            mReceiver.terminate();
            mReceiver.waitForFinished(kTimeOutMilliseconds);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cDiscovery::DeleteInstance();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cConsoleStandInHarness::TearDown();
        unsetenv("OSTRAND_ACN_INTERFACE");
    }

    bool Eventually(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            kAnswerTimeOutMilliseconds);
    }
    QString AssignedText(int row) const
    {
        const cExternalRFDeviceChannelHolderBase* const item = mBrowser->GetChannelsModel()->at(row);
        return item != nullptr ? item->audioSourceDescription() : QStringLiteral("<no row>");
    }

    cStandInSurfaceReports mSurfaceReports;
    cHolderReports mStageBoxReports;
    cUIManagerHolder* mHolder = nullptr;
    cUIExternalDeviceManager* mShure = nullptr;
    std::unique_ptr<cExternalDeviceBrowserBackend> mBrowser;
    std::unique_ptr<cExternalDevicePreampPanelBackend> mPanel;
    QProcess mReceiver;
};

TEST_F(cConsoleStandInRFDeviceBrowserTest, AFoundReceiverIsListedAssociatedAndShownOnThePreampPanel)
{
    mBrowser = std::make_unique<cExternalDeviceBrowserBackend>(cControlData(), nullptr);
    EXPECT_FALSE(mBrowser->GetShureDeviceDetectionEnabled());
    EXPECT_EQ(mBrowser->GetChannelsModel()->count(), 0);
    mReceiver.setProgram(SHURE_RECEIVER_STAND_IN);
    mReceiver.setArguments(kUlxd);
    mReceiver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mReceiver.start();
    ASSERT_TRUE(mReceiver.waitForStarted(kTimeOutMilliseconds));

    // Switched on from the page: the engine reports the system active, finds the receiver, and its
    // channel is a row at the next rebuild.
    mBrowser->enableShureDeviceDetectionButtonPressed();
    ASSERT_TRUE(Eventually([&] { return mBrowser->GetShureDeviceDetectionEnabled(); })) << mStandIn.Dump();
    ASSERT_TRUE(Eventually([&] {
        const cExternalRFDeviceChannelHolderBase* const row = mBrowser->GetChannelsModel()->at(0);
        return row != nullptr && row->nodeName() == QLatin1String("0A1B2C3D") && row->IsConnected();
    })) << mStandIn.Dump() << QString::fromUtf8(mReceiver.readAllStandardOutput()).toStdString();
    const cExternalRFDeviceChannelHolderBase* const row = mBrowser->GetChannelsModel()->at(0);
    EXPECT_EQ(row->GetDeviceType(), EXTERNAL_RF_DEVICE_SHURE);
    EXPECT_EQ(AssignedText(0), QStringLiteral("-"));

    // Local socket 1 for it: the registry takes it and reports the channel's source back.
    ASSERT_GE(cExternalDeviceBrowserBackend::GetInputSocketsBySourceSelectIndex(
                  cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION).size(), 1);
    mBrowser->setCurrentListIndex(0);
    mBrowser->selectNewExternalDeviceChannelListItem(0);
    mBrowser->GetSocketSourceListDriver()->setCurrentIndex(1);
    mBrowser->GetSourceNumberDriver()->setNetworkValue(1);
    sAudioSource local;
    local.mSourceType = SOURCE_LOCAL_INPUT;
    local.mSourceNumber = 0;
    ASSERT_EQ(mBrowser->ChosenSocketSource(), local);
    ASSERT_TRUE(mBrowser->GetSocketSelectionDirty());
    EXPECT_FALSE(mBrowser->isAssociated());
    mBrowser->applyButtonTouched();
    const QString shown = cExternalDeviceTouchScreenDefs::SourceDescription(local);
    ASSERT_TRUE(Eventually([&] { return AssignedText(0) == shown; })) << AssignedText(0).toStdString();
    EXPECT_TRUE(mBrowser->isAssociated());
    EXPECT_FALSE(mBrowser->GetSocketSelectionDirty());
    const UBYTE slot = UBYTE(mBrowser->GetChannelsModel()->at(0)->GetExternalDeviceIndex());
    EXPECT_EQ(mShure->GetExternalDevice(slot)->AudioSource(0), local);

    // The preamp page's receiver panel for that socket binds the receiver.
    cAudioSendPoint* const point = mHolder->GetAudioSendReceivePointManager()->GetSendPoint(local);
    ASSERT_NE(point, nullptr);
    mPanel = std::make_unique<cExternalDevicePreampPanelBackend>(cControlData(), nullptr);
    mPanel->SetChannelSource(point);
    EXPECT_TRUE(mPanel->IsAssociated());
    EXPECT_EQ(mPanel->GetNodeName(), QStringLiteral("0A1B2C3D"));
    EXPECT_TRUE(Eventually([&] { return mPanel->channelName() == QLatin1String("Rx1:Vox"); }))
        << mPanel->channelName().toStdString();

    // "Unassign All" undoes it in the registry: the row and the panel follow.
    mBrowser->unassignAllDevicesPressed();
    EXPECT_TRUE(Eventually([&] { return AssignedText(0) == QLatin1String("-"); })) << AssignedText(0).toStdString();
    EXPECT_TRUE(Eventually([&] { return !mPanel->IsAssociated(); }));

    mPanel->DestroyDrivers();
    mPanel.reset();
    mBrowser->DestroyDrivers();
    mBrowser.reset();
    mReceiver.terminate();
    EXPECT_TRUE(mReceiver.waitForFinished(kTimeOutMilliseconds));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
