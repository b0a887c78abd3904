// The RF Devices page's back end beside the in-process engine and the UI manager holder, whose own
// receiver mirrors the tests play reports into as the engine's registries would: the rows of both
// makes and their order under each sort preference (the model's rows are the sorted ones from the
// start), the selection kept across rebuilds, the one-second fold of device traffic, rows that go
// by deleteLater, the proposals and dirty flag of the socket panel, the move check, the apply
// sequence heard on the mirrors, and what a user without CONFIG cannot do.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/Config/ExternalDeviceBrowserBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Common/TouchScreen/UIManagers/MirrorRequestRecorder.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cExternalDeviceBrowserBackend tBrowser;
typedef cPreampFormBackend tPreamp;

class cNoConfig : public cUserPermissionSource
{
public:
    cNoConfig() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != nPermissions::CONFIG;
    }
};

sAudioSource Source(UBYTE type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

class cExternalDeviceBrowserTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mShure = qobject_cast<cUIExternalDeviceManager*>(mHolder->externalDeviceManager());
        mSennheiser = qobject_cast<cUISennheiserMediaControlManager*>(mHolder->sennheiserMediaControlManager());
        ASSERT_NE(mShure, nullptr);
        ASSERT_NE(mSennheiser, nullptr);
        // The mirrors' first reports from the registry are in: what a test plays in afterwards stays.
        ASSERT_TRUE(BuilderSettled());
        mHolder->GetPreferences()->SetRFDeviceListSortMode(0);
    }
    void TearDown() override
    {
        mRecorder.reset();
        mBrowser.reset();
        Settle();
        cHolderChannelsFixture::TearDown();
    }
    tBrowser& Make()
    {
        mBrowser = std::make_unique<tBrowser>(mScreen, nullptr);
        return *mBrowser;
    }
    cUIExternalDevice& Receiver(int slot, const QString& node, const QString& name, std::vector<int> channels)
    {
        cUIExternalDevice& device = *mShure->GetExternalDevice(UBYTE(slot));
        device.SetNodeName(node);
        device.SetDeviceName(name);
        device.SetConnected(true);
        for (int channel : channels)
        {
            device.SetChannelValidity(UBYTE(channel), true);
        }
        return device;
    }
    cUISennheiserMediaControlDevice& MediaReceiver(int slot, const QString& address)
    {
        cUISennheiserMediaControlDevice& device = *mSennheiser->GetExternalDevice(UBYTE(slot));
        device.SetInitId(QStringLiteral("EM Mic Receiver,%1,53212").arg(address));
        device.SetDeviceType(1);
        device.SetConnected(true);
        return device;
    }
    // "node/channel" of each row in model order.
    static std::string Rows(const tBrowser& browser)
    {
        std::string text;
        for (cExternalRFDeviceChannelHolderBase* row : *browser.GetChannelsModel())
        {
            text += (text.empty() ? "" : " ") + row->nodeName().toStdString() + "/" +
                    std::to_string(row->GetChannelIndex());
        }
        return text;
    }
    cRequestRecorder& Recorder()
    {
        if (mRecorder == nullptr)
        {
            mRecorder = std::make_unique<cRequestRecorder>();
            mRecorder->Listen(*mShure, cUIExternalDeviceManager::kAudioSourceRequest);
            mRecorder->Listen(*mShure, cUIExternalDeviceManager::kSetSystemActive);
            mRecorder->Listen(*mShure, cUIExternalDeviceManager::kUnassignAllSources);
            mRecorder->Listen(*mShure, cUIExternalDeviceManager::kClearAllOfflineAndUnconnectedDevices);
            mRecorder->Listen(*mSennheiser, cUISennheiserMediaControlManager::SetAudioSource);
        }
        return *mRecorder;
    }

    cControlData mScreen;
    cUIExternalDeviceManager* mShure = nullptr;
    cUISennheiserMediaControlManager* mSennheiser = nullptr;
    std::unique_ptr<tBrowser> mBrowser;
    std::unique_ptr<cRequestRecorder> mRecorder;
};

TEST_F(cExternalDeviceBrowserTest, RowsOfBothMakesInEachSortOrderFromTheFirstRow)
{
    tBrowser& empty = Make();
    EXPECT_EQ(empty.GetChannelsModel()->count(), 0) << "both systems off";
    EXPECT_EQ(empty.GetCurrentListIndex(), 0);
    EXPECT_EQ(empty.GetExternalDeviceType(), EXTERNAL_RF_DEVICE_NONE) << "row 0 of none selects nothing";

    mShure->SetShureSystemActive(true);
    mSennheiser->SetSystemEnabled(true);
    Receiver(3, "0C0C0C0C", "bravo", {0, 2}).SetAudioSource(2, Source(SOURCE_IO_MODULE_1_INPUT, 0));
    Receiver(1, "0B0B0B0B", "Bravo", {0}).SetAudioSource(0, Source(SOURCE_LOCAL_INPUT, 4));
    Receiver(5, "0A0A0A0A", "", {0});  // no name: no rows
    MediaReceiver(0, "10.0.0.9").SetAudioSource(Source(SOURCE_LOCAL_INPUT, 0));
    cUIExternalDevice& alpha = Receiver(7, "0D0D0D0D", "alpha", {1});
    alpha.SetChannelName(1, "Aa");

    struct sCase
    {
        UBYTE mMode;
        tBrowser::eRFDeviceListSortOrder mStored;
        const char* mRows;
    };
    const sCase cases[] = {
        // Case-insensitive; equal keys keep the build order (Shure by slot and channel, then the rest).
        {tBrowser::SORT_BY_NODE, tBrowser::SORT_BY_NODE, "0B0B0B0B/0 0C0C0C0C/0 0C0C0C0C/2 0D0D0D0D/1 10.0.0.9/0"},
        // The media receiver reports no device name here: it comes first.
        {tBrowser::SORT_BY_DEVICE, tBrowser::SORT_BY_DEVICE, "10.0.0.9/0 0D0D0D0D/1 0B0B0B0B/0 0C0C0C0C/0 0C0C0C0C/2"},
        // Local 1 (the media receiver), local 5, I/O port 1 socket 1, then the unassigned ones.
        {tBrowser::SORT_BY_ASSIGNED, tBrowser::SORT_BY_ASSIGNED, "10.0.0.9/0 0B0B0B0B/0 0C0C0C0C/2 0C0C0C0C/0 0D0D0D0D/1"},
        {7, tBrowser::SORT_BY_NODE, "0B0B0B0B/0 0C0C0C0C/0 0C0C0C0C/2 0D0D0D0D/1 10.0.0.9/0"},
    };
    for (const sCase& c : cases)
    {
        mHolder->GetPreferences()->SetRFDeviceListSortMode(c.mMode);
        tBrowser& browser = Make();
        EXPECT_EQ(Rows(browser), c.mRows) << "mode " << int(c.mMode);
        EXPECT_EQ(browser.GetSortOrder(), c.mStored);
        // A touch selects what the row shows.
        cExternalRFDeviceChannelHolderBase* const second = browser.GetChannelsModel()->at(1);
        QObject* const viaModel = browser.GetChannelsModelBase()->get(1);
        EXPECT_EQ(viaModel, second);
        browser.setCurrentListIndex(1);
        browser.selectNewExternalDeviceChannelListItem(1);
        EXPECT_EQ(browser.GetExternalDeviceType(), second->GetDeviceType());
        EXPECT_EQ(browser.GetExternalDeviceSelectedIndex(), second->GetExternalDeviceIndex());
        EXPECT_EQ(browser.GetExternalDeviceChannelSelectedIndex(), second->GetChannelIndex());
    }

    // 0 after 7 maps to the order stored: no rebuild.
    tBrowser& browser = *mBrowser;
    const int rebuilds = browser.GetRebuildCount();
    mHolder->GetPreferences()->SetRFDeviceListSortMode(0);
    EXPECT_EQ(browser.GetRebuildCount(), rebuilds);
    // The model stays consistent through later rebuilds.
    QAbstractItemModelTester tester(browser.GetChannelsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    mHolder->GetPreferences()->SetRFDeviceListSortMode(tBrowser::SORT_BY_CHANNEL);
    EXPECT_EQ(browser.GetRebuildCount(), rebuilds + 1);
    const tBrowser::tChannelsModel& rows = *browser.GetChannelsModel();
    ASSERT_EQ(rows.count(), 5);
    for (int row = 1; row < rows.count(); ++row)
    {
        EXPECT_LE(QString::compare(rows.at(row - 1)->channelDescription(), rows.at(row)->channelDescription(),
                                   Qt::CaseInsensitive),
                  0)
            << "row " << row;
    }
}

TEST_F(cExternalDeviceBrowserTest, TheSelectionSurvivesARebuildByDeviceAndChannelAndReplacedRowsGoLater)
{
    mShure->SetShureSystemActive(true);
    Receiver(2, "0B0B0B0B", "Bravo", {0, 1});
    cUIExternalDevice& alpha = Receiver(4, "0A0A0A0A", "Alpha", {0});
    tBrowser& browser = Make();
    ASSERT_EQ(Rows(browser), "0A0A0A0A/0 0B0B0B0B/0 0B0B0B0B/1");
    browser.setCurrentListIndex(2);
    browser.selectNewExternalDeviceChannelListItem(2);
    QPointer<cExternalRFDeviceChannelHolderBase> old = browser.GetChannelsModel()->at(2);

    // Device 4 renamed after the others: the selected channel moves up a row and stays selected.
    alpha.SetNodeName("0C0C0C0C");
    QSignalSpy index(&browser, &tBrowser::currentListIndexChanged);
    browser.RebuildDeviceChannelList();
    EXPECT_EQ(Rows(browser), "0B0B0B0B/0 0B0B0B0B/1 0C0C0C0C/0");
    EXPECT_EQ(browser.GetCurrentListIndex(), 1);
    EXPECT_EQ(browser.GetExternalDeviceSelectedIndex(), 2);
    EXPECT_EQ(browser.GetExternalDeviceChannelSelectedIndex(), 1);
    EXPECT_EQ(index.count(), 2) << "moved, then once more";
    // The replaced row is still there for a view handling the reset, and goes afterwards.
    EXPECT_FALSE(old.isNull());
    Settle();
    EXPECT_TRUE(old.isNull());

    // The selected channel vanishes: row 0, announced twice as the index changed.
    mShure->GetExternalDevice(2)->SetChannelValidity(1, false);
    index.clear();
    browser.RebuildDeviceChannelList();
    EXPECT_EQ(browser.GetCurrentListIndex(), 0);
    EXPECT_EQ(index.count(), 2);
    EXPECT_EQ(browser.GetExternalDeviceChannelSelectedIndex(), 0);
}

TEST_F(cExternalDeviceBrowserTest, DeviceTrafficIsFoldedIntoOneRebuildAtTheNextTick)
{
    mShure->SetShureSystemActive(true);
    cUIExternalDevice& device = Receiver(0, "0A0A0A0A", "Rack", {0});
    tBrowser& browser = Make();
    Settle();
    const int before = browser.GetRebuildCount();
    for (int i = 0; i < 20; ++i)
    {
        device.SetChannelName(0, QStringLiteral("Name %1").arg(i));
    }
    EXPECT_TRUE(browser.IsRebuildRequested());
    EXPECT_EQ(browser.GetRebuildCount(), before) << "no rebuild straight from a device";
    ASSERT_TRUE(WaitUntil([&] { return browser.GetRebuildCount() > before; }, 3000));
    EXPECT_EQ(browser.GetRebuildCount(), before + 1);
    EXPECT_FALSE(browser.IsRebuildRequested());

    // The registry's devices-registered report rebuilds at once, queued.
    const int afterTick = browser.GetRebuildCount();
    emit mShure->DevicesRegisteredUpdated(true);
    EXPECT_EQ(browser.GetRebuildCount(), afterTick);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.GetRebuildCount(), afterTick + 1);
}

TEST_F(cExternalDeviceBrowserTest, ProposalsAndTheDirtyFlagFollowTheRowAndTheScreenChannel)
{
    const QList<cSocket*> ioPort2 = tBrowser::GetInputSocketsBySourceSelectIndex(tPreamp::IO_PORT_2_SELECTION);
    const QList<cSocket*> local = tBrowser::GetInputSocketsBySourceSelectIndex(tPreamp::LOCAL_INPUT_SOCKET_SELECTION);
    ASSERT_GE(ioPort2.size(), 6);
    ASSERT_GE(local.size(), 3);
    mShure->SetShureSystemActive(true);
    Receiver(0, "0A0A0A0A", "Rack", {0}).SetAudioSource(0, Source(SOURCE_IO_MODULE_2_INPUT, 4));
    Receiver(1, "0B0B0B0B", "Rack", {0});
    tBrowser& browser = Make();
    ASSERT_EQ(Rows(browser), "0A0A0A0A/0 0B0B0B0B/0");

    // An associated row on I/O port 2 socket 5.
    browser.setCurrentListIndex(0);
    browser.selectNewExternalDeviceChannelListItem(0);
    EXPECT_EQ(browser.GetSocketSourceListDriver()->GetCurrentDescription(), QStringLiteral("I/O Port 2"));
    EXPECT_EQ(browser.GetSourceNumberDriver()->GetNetworkValue(), 5);
    EXPECT_TRUE(browser.GetSourceNumberWidgetVisible());
    EXPECT_EQ(browser.GetSourceNumberDriver()->GetMaximumValue(), ioPort2.size());
    EXPECT_FALSE(browser.GetSocketSelectionDirty());
    EXPECT_TRUE(browser.isAssociated());
    EXPECT_FALSE(browser.wouldMoveAssociation()) << "the socket already feeds this channel";
    browser.GetSourceNumberDriver()->setNetworkValue(6);
    EXPECT_TRUE(browser.GetSocketSelectionDirty());
    EXPECT_FALSE(browser.isAssociated());
    EXPECT_FALSE(browser.wouldMoveAssociation()) << "nothing uses socket 6";
    browser.GetSourceNumberDriver()->setNetworkValue(5);
    EXPECT_FALSE(browser.GetSocketSelectionDirty());
    // An I/O port socket never shows "AES".
    EXPECT_FALSE(browser.GetSourceNumberWidgetSuffixVisible());

    // "Unassigned": the number hides, and Apply would remove the association.
    browser.GetSocketSourceListDriver()->setCurrentIndex(0);
    EXPECT_FALSE(browser.GetSourceNumberWidgetVisible());
    EXPECT_TRUE(browser.GetSocketSelectionDirty());
    // "Local Socket": the number restarts at 1 within the local sockets.
    browser.GetSocketSourceListDriver()->setCurrentIndex(1);
    EXPECT_EQ(browser.GetSourceNumberDriver()->GetNetworkValue(), 1);
    EXPECT_EQ(browser.GetSourceNumberDriver()->GetMaximumValue(), local.size());

    // The other receiver's free row, asked from I/O port 2 socket 5: the move check says so.
    browser.setCurrentListIndex(1);
    browser.selectNewExternalDeviceChannelListItem(1);
    browser.GetSocketSourceListDriver()->setCurrentIndex(4);
    browser.GetSourceNumberDriver()->setNetworkValue(5);
    EXPECT_TRUE(browser.wouldMoveAssociation());
    EXPECT_TRUE(browser.GetSocketSelectionDirty());
    // Cancel on row 1 selects it again: no screen channel, so "Unassigned" number 1.
    browser.cancelButtonTouched();
    EXPECT_EQ(browser.ChosenLocation(), tPreamp::UNASSIGN_SELECTION);
    EXPECT_EQ(browser.GetCurrentListIndex(), 1);

    // A screen channel fed from a local socket proposes that socket for the free row.
    sChannelStripKey key;
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = 0;
    cChannel* const input = mChannels->GetChannel(key);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->GetInputSource(), nullptr);
    const sAudioSource fed = input->GetInputSource()->GetSource();
    ASSERT_EQ(fed.mSourceType, SOURCE_LOCAL_INPUT);
    browser.SelectedChannelChanged(input);
    EXPECT_EQ(browser.GetChannel(), input);
    EXPECT_EQ(browser.GetCurrentPreampSource(), tPreamp::LOCAL_INPUT_SOCKET_SELECTION);
    EXPECT_EQ(browser.ChosenSocketSource(), fed);
    EXPECT_TRUE(browser.GetSocketSelectionDirty()) << "the row has no source";
    EXPECT_EQ(browser.listIndexForAssignedSocket(), -1);
    EXPECT_EQ(browser.firstUnassignedDeviceChannelListIndex(), 1);
    // No channel with a preamp: the channel stays, its socket is none.
    browser.SelectedChannelChanged(nullptr);
    EXPECT_EQ(browser.GetChannel(), input);
    EXPECT_EQ(browser.GetCurrentPreampSource(), tPreamp::UNASSIGN_SELECTION);
}

TEST_F(cExternalDeviceBrowserTest, ApplyFreesTheSocketsFirstUserThenAssociatesTheSelectedChannel)
{
    ASSERT_GE(tBrowser::GetInputSocketsBySourceSelectIndex(tPreamp::IO_PORT_1_SELECTION).size(), 3);
    mShure->SetShureSystemActive(true);
    mSennheiser->SetSystemEnabled(true);
    Receiver(4, "0A0B0C0D", "Rack", {0, 1});
    MediaReceiver(7, "10.0.0.7").SetAudioSource(Source(SOURCE_IO_MODULE_1_INPUT, 2));
    tBrowser& browser = Make();
    ASSERT_EQ(Rows(browser), "0A0B0C0D/0 0A0B0C0D/1 10.0.0.7/0");
    browser.setCurrentListIndex(1);
    browser.selectNewExternalDeviceChannelListItem(1);
    browser.GetSocketSourceListDriver()->setCurrentIndex(3);
    browser.GetSourceNumberDriver()->setNetworkValue(3);
    ASSERT_EQ(browser.ChosenSocketSource(), Source(SOURCE_IO_MODULE_1_INPUT, 2));
    EXPECT_TRUE(browser.isAssociated());
    EXPECT_TRUE(browser.wouldMoveAssociation());

    cRequestRecorder& recorder = Recorder();
    browser.applyButtonTouched();
    EXPECT_FALSE(browser.GetSocketSelectionDirty());
    // The media receiver's init id in its 65-byte field with no source (type 17), then the node,
    // channel 1, type 1, number 2.
    QByteArray initId("EM Mic Receiver,10.0.0.7,53212");
    initId.append(QByteArray(65 - initId.size(), '\0'));
    EXPECT_EQ(recorder.Take(2), "1005=" + initId.toHex().toStdString() + "110000 1003=30413042304330440001010002")
        << "freed first, then associated";
}

TEST_F(cExternalDeviceBrowserTest, CreateAssociationPostsOnlyWhatADeviceCanTake)
{
    mShure->SetShureSystemActive(true);
    mSennheiser->SetSystemEnabled(true);
    Receiver(0, "0A0B0C0D", "Rack", {0});
    MediaReceiver(3, "10.0.0.3").SetAudioSource(Source(SOURCE_LOCAL_INPUT, 1));
    tBrowser& browser = Make();
    cRequestRecorder& recorder = Recorder();
    const auto marker = [&] { mShure->PostUnassignAllSources(); };
    struct sCase
    {
        UBYTE mType;
        UBYTE mDevice;
        UBYTE mChannel;
        sAudioSource mSource;
        const char* mPosted;
    };
    const sCase cases[] = {
        {2, 3, 1, Source(SOURCE_LOCAL_INPUT, 5), ""},  // media receivers have channel 0 only
        {2, 3, 0, Source(SOURCE_LOCAL_INPUT, 1), ""},  // it has that source already
        {0, 0, 0, Source(SOURCE_LOCAL_INPUT, 1), ""},
        {1, 50, 0, Source(SOURCE_LOCAL_INPUT, 1), ""},  // no such slot: not slot 0's channel
        {1, 0, 0, Source(SOURCE_LOCAL_INPUT, 1), "1003=30413042304330440000000001"},  // also when it has it
    };
    for (const sCase& c : cases)
    {
        const std::string posted = recorder.TakeBefore(
            [&] {
                browser.CreateAssociation(c.mType, c.mDevice, c.mChannel, c.mSource);
                marker();
            },
            cUIExternalDeviceManager::kUnassignAllSources);
        EXPECT_EQ(posted, c.mPosted) << int(c.mType) << "/" << int(c.mDevice) << "/" << int(c.mChannel);
    }
}

TEST_F(cExternalDeviceBrowserTest, WithoutConfigTheSwitchesCleanUpsAndApplyPostNothing)
{
    mShure->SetShureSystemActive(true);
    Receiver(0, "0A0B0C0D", "Rack", {0});
    tBrowser& browser = Make();
    browser.GetSocketSourceListDriver()->setCurrentIndex(1);
    cRequestRecorder& recorder = Recorder();
    const auto marker = [&] { mShure->PostClearAllOfflineAndUnconnectedDevices(); };
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"shure switch", [&] { browser.enableShureDeviceDetectionButtonPressed(false); }},
        {"sennheiser switch", [&] { browser.enableSennheiserMediaControlButtonPressed(); }},
        {"unassign all", [&] { browser.unassignAllDevicesPressed(); }},
        {"unassign offline", [&] { browser.unassignAllOfflineDevicesPressed(); }},
        {"apply", [&] { browser.applyButtonTouched(); }},
    };
    {
        cNoConfig guest;
        for (const auto& press : presses)
        {
            EXPECT_EQ(recorder.TakeBefore([&] { press.second(); marker(); },
                                          cUIExternalDeviceManager::kClearAllOfflineAndUnconnectedDevices),
                      "")
                << press.first;
        }
        EXPECT_EQ(recorder.TakeBefore([&] { browser.clearOfflineDevicesPressed(); mShure->PostUnassignAllSources(); },
                                      cUIExternalDeviceManager::kUnassignAllSources),
                  "");
    }
    // With the permission: the switch without an argument switches on; the clean-ups reach both makes.
    EXPECT_EQ(recorder.TakeBefore([&] { browser.enableShureDeviceDetectionButtonPressed(); marker(); },
                                  cUIExternalDeviceManager::kClearAllOfflineAndUnconnectedDevices),
              "1008=01");
    EXPECT_EQ(recorder.TakeBefore([&] { browser.unassignAllDevicesPressed(); marker(); },
                                  cUIExternalDeviceManager::kClearAllOfflineAndUnconnectedDevices),
              "1000=");
    EXPECT_EQ(recorder.TakeBefore([&] { browser.applyButtonTouched(); marker(); },
                                  cUIExternalDeviceManager::kClearAllOfflineAndUnconnectedDevices),
              "1003=30413042304330440000000000");
}

TEST_F(cExternalDeviceBrowserTest, LocateTogglesTheSelectedReceiverAsItLastReported)
{
    mShure->SetShureSystemActive(true);
    mSennheiser->SetSystemEnabled(true);
    cUIExternalDevice& device = Receiver(0, "0A0B0C0D", "Rack", {0});
    MediaReceiver(0, "10.0.0.3");
    tBrowser& browser = Make();
    cRequestRecorder& recorder = Recorder();
    recorder.Listen(device, cUIExternalDevice::kLocate);
    const auto press = [&] {
        return recorder.TakeBefore([&] { browser.locateButtonPressed(99); mShure->PostUnassignAllSources(); },
                                   cUIExternalDeviceManager::kUnassignAllSources);
    };
    browser.setCurrentListIndex(0);
    browser.selectNewExternalDeviceChannelListItem(0);
    // The slot may report the state it took, repeating the request's word, and switches its locate
    // off by itself three seconds on, which it reports too. Either report can come before or after
    // the marker (on a loaded machine even the second), so the press is read up to the second
    // report, and a repeated word is read once.
    std::string heard = press();
    for (int more = 0; more < 2 && heard.size() >= 7 && heard.compare(heard.size() - 7, 7, "1003=00") != 0; ++more)
    {
        heard += " " + recorder.Take(1);
    }
    const std::string repeated = "1003=01 1003=01";
    if (heard.compare(0, repeated.size(), repeated) == 0)
    {
        heard.erase(0, 8);
    }
    EXPECT_EQ(heard, "1003=01 1003=00");
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !device.IsLocateOn();
    }));
    // As the receiver last reported: on, so the press switches it off (which the slot takes silently).
    device.SetLocateOn(true);
    EXPECT_EQ(press(), "1003=00");
    // A media receiver's row has no locate.
    browser.setCurrentListIndex(1);
    browser.selectNewExternalDeviceChannelListItem(1);
    ASSERT_EQ(browser.GetExternalDeviceType(), EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL);
    EXPECT_EQ(press(), "");
}
} // namespace
