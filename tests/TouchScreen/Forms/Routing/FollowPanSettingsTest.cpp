// The touch screen's follow-pan client beside the engine's "Follow Pan Settings": the list both
// ways byte for byte, the channels' follow flags, the bank switcher's refusal notice, and what it
// does with lists it must not take.
#include "Common/TouchScreen/UIManagers/FollowPanSetting.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "tests/TouchScreen/Forms/Routing/RoutingFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using tList = cFollowPanSettingsBase::containerType;

// The list as its message carries it.
QByteArray Wire(const tList& list)
{
    cJVNetMessage message;
    cFollowPanSettingsBase::PackJVNetMessage(message, list);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}


cJVNetMessage ListMessage(const QByteArray& bytes)
{
    cJVNetMessage message;
    message.mMethod = cUIFollowPanSettings::kSettingsParameter;
    for (const char byte : bytes)
    {
        message.AppendDataBufferUBYTE(UBYTE(byte));
    }
    return message;
}

class cFollowPanSettingsTest : public cRoutingFixture
{
protected:
    void SetUp() override
    {
        cRoutingFixture::SetUp();
        // Two stereo auxes, a stereo FX send and a stereo matrix: four entries in the engine's list.
        ChannelsFollow(Configuration(0, 0, 0, 2, 0, 1, 0, 1, nMixerConfig::LR));
        Links();
        mClient = mHolder->GetFollowPanSettings();
        ASSERT_NE(mClient, nullptr);
        ASSERT_STREQ(mClient->GetName(), "UI Follow Pan Settings");
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return mClient->GetFollowPanSettings().size() == 4;
        }));
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mBankSwitcher.reset();
        }
        cRoutingFixture::TearDown();
    }
    static tList EngineList()
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cFollowPanSettings*>(nVXBoxTest::FindLocal("Follow Pan Settings"));
        return engine != nullptr ? engine->GetSettings() : tList();
    }
    // The surface's bank switcher, as far as the notice goes: its 0x1022 linked to the client.
    void StandInBankSwitcher()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mBankSwitcher = std::make_unique<cRecordingObject>("Bank Switcher Manager", 0x23);
            mBankSwitcher->mPassToBase = true;
        }
        mClient->LinkToBankSwitcher();
        Links();
    }
    void BankSwitcherRefusesAPan()
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message;
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
        message.mMethod = cUIFollowPanSettings::kBankSwitcherPanInhibitedParameter;
        message.AppendDataBufferUBYTE(1);
        mBankSwitcher->InformOtherObjects(message);
    }

    cUIFollowPanSettings* mClient = nullptr;
    std::unique_ptr<cRecordingObject> mBankSwitcher;
};

TEST_F(cFollowPanSettingsTest, TakesTheEnginesListAtTheLinkAndSetsTheChannelsFollowFlags)
{
    EXPECT_EQ(Wire(mClient->GetFollowPanSettings()), Wire(EngineList()));
    for (const sFollowPanSetting& setting : mClient->GetFollowPanSettings())
    {
        cChannel* const channel = mChannels->GetChannel(setting.mChannelStripKey);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetFollowPanSetting(), setting.mFollow);
    }
}

TEST_F(cFollowPanSettingsTest, SendsAnEditedListToTheEngineByteForByte)
{
    tList list = mClient->GetFollowPanSettings();
    ASSERT_EQ(list.size(), 4u);
    list[0].mFollow = true;
    list[1].mInvert = true;
    list[3].mFollow = true;
    list[3].mInvert = true;
    QSignalSpy echoed(mClient, &cUIFollowPanSettings::SettingsChangedViaJVNetMessage);
    mClient->SetSettings(list);
    ASSERT_TRUE(WaitUntil([&] { return Wire(EngineList()) == Wire(list); }));
    EXPECT_EQ(Wire(mClient->GetFollowPanSettings()), Wire(list));
    // The engine tells its other subscribers, not the sender.
    Delivered();
    EXPECT_EQ(echoed.count(), 0);
    cChannel* const first = mChannels->GetChannel(list[0].mChannelStripKey);
    cChannel* const second = mChannels->GetChannel(list[1].mChannelStripKey);
    EXPECT_TRUE(first->GetFollowPanSetting());
    // Invert stays with the list.
    EXPECT_FALSE(second->GetFollowPanSetting());
}

TEST_F(cFollowPanSettingsTest, HearsAListTheEngineTookFromAnotherClient)
{
    tList list = mClient->GetFollowPanSettings();
    for (sFollowPanSetting& setting : list)
    {
        setting.mFollow = true;
    }
    QSignalSpy changed(mClient, &cUIFollowPanSettings::SettingsChangedViaJVNetMessage);
    cChannel* const channel = mChannels->GetChannel(list[2].mChannelStripKey);
    QSignalSpy flag(channel, &cChannel::followPanSettingsChanged);
    const QByteArray wire = Wire(list);
    SendToEngine("Follow Pan Settings", 0x1000, std::vector<UBYTE>(wire.begin(), wire.end()));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return changed.count() == 1 && channel->GetFollowPanSetting();
    }));
    EXPECT_EQ(Wire(mClient->GetFollowPanSettings()), wire);
    EXPECT_EQ(flag.count(), 1);
}

// Lists it must not take: a length that is no multiple of 4 (kept, no signal), entries of no or an
// unknown type (dropped), and any list from an object its link does not name.
TEST_F(cFollowPanSettingsTest, KeepsItsListForBadLengthsAndDropsUnknownEntries)
{
    const QByteArray before = Wire(mClient->GetFollowPanSettings());
    QSignalSpy changed(mClient, &cUIFollowPanSettings::SettingsChangedViaJVNetMessage);
    for (const QByteArray& bad : {QByteArray::fromHex("0500"), QByteArray::fromHex("0500010005"),
                                  QByteArray::fromHex("05000100050101")})
    {
        mClient->SetFromJVNetMessage(ListMessage(bad));
        Settle();
        EXPECT_EQ(Wire(mClient->GetFollowPanSettings()), before) << bad.toHex().constData();
    }
    EXPECT_EQ(changed.count(), 0);

    // A stranger's list, straight to the client: dropped.
    SendToEngine("UI Follow Pan Settings", 0x1000, {5, 0, 1, 1});
    Delivered();
    EXPECT_EQ(Wire(mClient->GetFollowPanSettings()), before);
    EXPECT_EQ(changed.count(), 0);

    // Type 0 dropped silently, 18 and above with a trace; the rest kept in order.
    mClient->SetFromJVNetMessage(ListMessage(QByteArray::fromHex("0000010105010100120001010a000100")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Wire(mClient->GetFollowPanSettings()), QByteArray::fromHex("050101000a000100"));

    // No data empties the list and sets no flag.
    mClient->SetFromJVNetMessage(ListMessage(QByteArray()));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(mClient->GetFollowPanSettings().empty());
}

TEST_F(cFollowPanSettingsTest, ShowsTheNoticeWhenTheBankSwitcherRefusesAPan)
{
    StandInBankSwitcher();
    cNotificationPopupProxy* const popups = mHolder->GetNotificationProxy();
    ASSERT_NE(popups, nullptr);
    QSignalSpy shown(popups, &cNotificationPopupProxy::newTimedPopup);
    BankSwitcherRefusesAPan();
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return shown.count() == 1;
    }));
    EXPECT_EQ(shown[0][0].toString(), QStringLiteral("Pan Change not allowed when \nFollow Main Pan is on"));
    EXPECT_EQ(shown[0][1].toInt(), 2000);
    EXPECT_EQ(shown[0][2].toInt(), 0);
    EXPECT_EQ(shown[0][3].toInt(), int(cNotificationPopupProxy::Both));
    // The same method from anyone else shows nothing.
    SendToEngine("UI Follow Pan Settings", 0x1001, {});
    Delivered();
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(cFollowPanSettingsTest, ARowFollowsItsChannelAndSignalsOnlyChanges)
{
    cChannel* const aux = Channel(STEREO_AUX_CHANNEL, 1);
    ASSERT_NE(aux, nullptr);
    cFollowPanSetting row(nullptr, aux, true, false);
    EXPECT_EQ(row.channelTypeName(), aux->GetChannelTypeShortName() + " " + aux->GetChannelNumberString());
    EXPECT_EQ(row.channelName(), aux->GetName());
    EXPECT_EQ(row.GetChannelStripKey().mChannelStripType, STEREO_AUX_CHANNEL);
    QSignalSpy follow(&row, &cFollowPanSetting::followChanged);
    QSignalSpy name(&row, &cFollowPanSetting::channelNameChanged);
    row.setFollow(true);
    EXPECT_EQ(follow.count(), 0);
    row.setFollow(false);
    EXPECT_EQ(follow.count(), 1);
    aux->SetName(QStringLiteral("Wedges"));
    Settle();
    EXPECT_EQ(row.channelName(), QStringLiteral("Wedges"));
    EXPECT_EQ(name.count(), 1);
}
} // namespace
