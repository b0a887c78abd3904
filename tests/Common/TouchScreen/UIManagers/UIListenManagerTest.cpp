// The listen manager as the UI manager holder builds it at login beside the
// in-process engine and its real monitor manager: a click sends the source
// to the engine byte for byte (stereo channels with the second number), the
// engine's sources come back as highlights of this surface's bus only, the
// PAFL number re-evaluates the stored buses, channel sources pop up only with
// the listen switch on, OFF keeps the old text, clearing empties the engine's
// source, and payloads short for their point's family are dropped.
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QSignalSpy>

#include <vector>

namespace
{
using tManager = cUIListenManager;
using nMonitor::eSourcePoint;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
    {
        bytes.append(char(value));
    }
    return bytes;
}

class cUIListenManagerTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        mManager = qobject_cast<tManager*>(mHolder->listenManager());
        ASSERT_NE(mManager, nullptr);
        // Built on this first read: its links bring the buses' sources, their reports queued.
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        Settle();
        mProxy = mHolder->GetNotificationProxy();
        ASSERT_NE(mProxy, nullptr);
    }
    cMonitorManager::sListenSource EngineSource(UBYTE bus)
    {
        cSyscallMessagesPollLocker pollLock;
        return mApplication->GetBox()->GetAudioCore()->GetMonitorManagerDriver()->GetMonitorManager()->GetListenSource(
            bus);
    }
    bool EngineHas(UBYTE bus, eSourcePoint point, eAudioChannelType type, int left, int right)
    {
        return WaitUntil([&] {
            const cMonitorManager::sListenSource source = EngineSource(bus);
            return source.mPoint == point && source.mType == type && source.mLeft == left && source.mRight == right;
        });
    }
    // Sends the engine's monitor manager a source, as another surface would.
    static bool EngineSets(UBYTE bus, const QByteArray& bytes)
    {
        return SendFromNowhere(tManager::kMonitorManagerName, UWORD(cMonitorManager::LISTEN_SOURCE + bus), bytes);
    }
    static bool ToManager(UWORD method, const QByteArray& bytes)
    {
        return SendFromNowhere(tManager::kName, method, bytes);
    }

    tManager* mManager = nullptr;
    cNotificationPopupProxy* mProxy = nullptr;
};

TEST_F(cUIListenManagerTest, ClicksReachTheEngineOnlyWithTheListenSwitchOn)
{
    EXPECT_EQ(mManager->parent(), mHolder);
    ASSERT_EQ(mManager->GetPAFLNumber(), 0);
    cChannel* const input = mChannels->GetChannel(INPUT_CHANNEL, 4);
    ASSERT_NE(input, nullptr);

    // Off: nothing goes; the dynamics press below is the marker that the click was handled.
    mManager->ListenSwitchStateChanged(false);
    mManager->ChannelMonitorSourcePointClicked(nMonitor::SOURCE_POINT_PEQ, input->GetKey());
    mManager->SendActiveMonitorSource(nMonitor::SOURCE_POINT_MBC_BAND_2, AUDIO_CHANNEL_TYPE_NONE, 5, true);
    ASSERT_TRUE(EngineHas(0, nMonitor::SOURCE_POINT_MBC_BAND_2, AUDIO_CHANNEL_TYPE_NONE, 5, 6));

    QSignalSpy switched(mManager, &tManager::ListenSwitchStatusChanged);
    mManager->ListenSwitchStateChanged(true);
    ASSERT_EQ(switched.count(), 1);
    mManager->ChannelMonitorSourcePointClicked(nMonitor::SOURCE_POINT_PEQ, input->GetKey());
    const int second = input->GetChannelNumber() + (input->IsStereo() ? 1 : 0);
    ASSERT_TRUE(EngineHas(0, nMonitor::SOURCE_POINT_PEQ, AUDIO_CHANNEL_TYPE_INPUT, input->GetChannelNumber(), second));
    // Handled here as the engine's report: the highlight follows.
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetBus(0).mPoint == nMonitor::SOURCE_POINT_PEQ; }));
    EXPECT_TRUE(mManager->listening());
    EXPECT_TRUE(IsSameStripKey(mManager->GetBus(0).mKey, input->GetKey()));

    // FX points are not sent.
    mManager->SendActiveMonitorSource(nMonitor::SOURCE_POINT_PT_1, AUDIO_CHANNEL_TYPE_NONE, 2, false);
    mManager->clearPAFL();
    ASSERT_TRUE(WaitUntil([&] { return EngineSource(0).mPoint == nMonitor::SOURCE_POINT_NONE; }));
    ASSERT_TRUE(WaitUntil([&] { return !mManager->listening(); }));
}

TEST_F(cUIListenManagerTest, EngineSourcesHighlightOnlyThisSurfacesBus)
{
    // The point type is not a Qt meta-type: the signal is taken directly.
    std::vector<eSourcePoint> current;
    QObject::connect(mManager, &tManager::CurrentPAFLSourceAndChannel,
                     [&current](eSourcePoint point, sChannelStripKey, UBYTE) { current.push_back(point); });
    QSignalSpy popups(mProxy, &cNotificationPopupProxy::newTimedPopup);
    mManager->ListenSwitchStateChanged(false);

    // The other bus: stored, no highlight.
    ASSERT_TRUE(EngineSets(1, Bytes({nMonitor::SOURCE_POINT_GATE, AUDIO_CHANNEL_TYPE_INPUT, 2, 2})));
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetBus(1).mPoint == nMonitor::SOURCE_POINT_GATE; }));
    EXPECT_FALSE(mManager->listening());
    EXPECT_TRUE(current.empty());

    // This bus, channel point, switch off: highlight and text, no popup.
    ASSERT_TRUE(EngineSets(0, Bytes({nMonitor::SOURCE_POINT_COMP, AUDIO_CHANNEL_TYPE_INPUT, 6, 7})));
    ASSERT_TRUE(WaitUntil([&] { return mManager->listening(); }));
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current.at(0), nMonitor::SOURCE_POINT_COMP);
    EXPECT_TRUE(mManager->GetNotificationText().endsWith(" - Comp\n(Touch here to cancel)"));
    EXPECT_TRUE(mManager->GetNotificationText().contains("7/8"));
    EXPECT_EQ(popups.count(), 0);

    // A dynamics point pops up whatever the switch.
    ASSERT_TRUE(EngineSets(0, Bytes({nMonitor::SOURCE_POINT_DYNEQ_BAND_3, 1, 1})));
    ASSERT_TRUE(WaitUntil([&] { return popups.count() == 1; }));
    EXPECT_EQ(popups.at(0).at(0).toString(), QString("Wistro 2: DynEQ Band 3\n(Touch here to cancel)"));
    EXPECT_EQ(popups.at(0).at(1).toInt(), 2000);

    // The PAFL number moves the highlight to bus 1 without asking the engine.
    ASSERT_TRUE(ToManager(tManager::PAFL_NUMBER_PARAMETER, Bytes({1})));
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetPAFLNumber() == 1; }));
    EXPECT_TRUE(mManager->listening());
    EXPECT_EQ(current.back(), nMonitor::SOURCE_POINT_GATE);

    // No bus: OFF, the old text stays, and listen cannot be switched on.
    const QString text = mManager->GetNotificationText();
    ASSERT_TRUE(ToManager(tManager::PAFL_NUMBER_PARAMETER, Bytes({2})));
    ASSERT_TRUE(WaitUntil([&] { return !mManager->listening(); }));
    EXPECT_EQ(mManager->GetNotificationText(), text);
    mManager->ListenSwitchStateChanged(true);
    EXPECT_FALSE(mManager->ListenSwitchPressed());
}

TEST_F(cUIListenManagerTest, ShortPayloadsAreDroppedByFamily)
{
    const struct
    {
        UWORD mMethod;
        QByteArray mBytes;
    } kCases[] = {
        {tManager::PAFL_BUS_0_SOURCE_PARAMETER, Bytes({})},
        {tManager::PAFL_BUS_0_SOURCE_PARAMETER, Bytes({nMonitor::SOURCE_POINT_HPF, 0, 3})},
        {tManager::PAFL_BUS_0_SOURCE_PARAMETER, Bytes({nMonitor::SOURCE_POINT_MBC_BAND_1, 3})},
        {tManager::PAFL_BUS_0_SOURCE_PARAMETER, Bytes({nMonitor::SOURCE_POINT_PT_2})},
        {tManager::PAFL_NUMBER_PARAMETER, Bytes({})},
        {tManager::LISTEN_SWITCH_PARAMETER, Bytes({})},
    };
    for (const auto& entry : kCases)
    {
        ASSERT_TRUE(ToManager(entry.mMethod, entry.mBytes));
    }
    // In order: once the marker (a PAFL number, which goes nowhere else) is in, the short ones were
    // handled.
    ASSERT_TRUE(ToManager(tManager::PAFL_NUMBER_PARAMETER, Bytes({1})));
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetPAFLNumber() == 1; }));
    EXPECT_EQ(mManager->GetBus(0).mPoint, nMonitor::SOURCE_POINT_NONE);
    EXPECT_FALSE(mManager->listening());

    // An FX source is complete with its unit byte.
    cJVNetMessage message;
    const UBYTE fx[] = {nMonitor::SOURCE_POINT_PT_2, 3};
    message.AppendDataBufferUBYTES(fx, 2);
    tManager::sSource source;
    ASSERT_TRUE(tManager::ReadSource(message, source));
    EXPECT_EQ(source.mPoint, nMonitor::SOURCE_POINT_PT_2);
    EXPECT_EQ(source.mFXUnit, 3);
    EXPECT_EQ(source.mType, AUDIO_CHANNEL_TYPE_NONE);
}

TEST_F(cUIListenManagerTest, AnFXSourceBeyondTheRackPopsUpWithoutAUnit)
{
    QSignalSpy popups(mProxy, &cNotificationPopupProxy::newTimedPopup);
    ASSERT_TRUE(ToManager(tManager::PAFL_BUS_0_SOURCE_PARAMETER, Bytes({nMonitor::SOURCE_POINT_PT_3, 200})));
    ASSERT_TRUE(WaitUntil([&] { return popups.count() == 1; }));
    EXPECT_TRUE(mManager->listening());
    EXPECT_EQ(popups.at(0).at(0).toString(), QString("FX 201:  - Pt 3\n(Touch here to cancel)"));
    EXPECT_EQ(mManager->GetNotificationText(), popups.at(0).at(0).toString());
}

TEST_F(cUIListenManagerTest, NamesAndChannelTypesByTable)
{
    const struct
    {
        int mPoint;
        const char* mName;
    } kNames[] = {{0, ""}, {1, "HPF"}, {9, "NEQ"}, {11, "Comp"}, {12, "Pt 1"}, {19, "MBC Band 4"},
                  {23, "DynEQ Band 4"}, {24, ""}, {200, ""}};
    for (const auto& entry : kNames)
    {
        EXPECT_EQ(tManager::GetMonitorSourcePointName(eSourcePoint(entry.mPoint)), QString(entry.mName))
            << entry.mPoint;
    }
    const int kTypes[] = {4, 0, 2, 2, 2, 2, 4, 4, 2, 2, 2, 1, 4, 3, 3, 4};
    for (int type = 0; type < 16; ++type)
    {
        sChannelStripKey key;
        key.mChannelStripType = eChannelStripType(type);
        EXPECT_EQ(int(tManager::GetAudioChannelType(key)), kTypes[type]) << type;
    }
}
} // namespace
