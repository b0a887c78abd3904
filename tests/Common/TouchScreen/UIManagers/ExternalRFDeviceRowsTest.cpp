// The RF device list's rows of both makes over real slot mirrors, the mirrors' values set as
// their reports set them: names, channel texts, assigned sockets, status texts and signals, the
// power-state texts as a table, and what a row leaves alone (other channels, other devices, the
// values it reads live).
#include "Common/TouchScreen/UIManagers/ExternalDeviceChannelHolder.h"
#include "Common/TouchScreen/UIManagers/SennheiserMediaControlRFDeviceChannelHolder.h"
#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
typedef cExternalDeviceChannelHolder tRow;
typedef cSennheiserMediaControlRFDeviceChannelHolder tMediaRow;

// The rows are handed bare pointers to the two devices and read some values live from them, so the
// fixture owns both sides and decides the order in which they go.
class cExternalRFDeviceRowsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // Qt delivers posted events through an application object, so one must exist before the
        // base fixture and the devices are set up.
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mDevice = std::make_unique<cUIExternalDevice>(UBYTE(5), "UI External Device 005");
        mMedia = std::make_unique<cUISennheiserMediaControlDevice>(UBYTE(3), "UI Sennheiser Media Control Device 003");
    }
    void TearDown() override
    {
        // Rows go before the devices they point to, and the drivers are destroyed while their
        // devices still exist.
        mRows.clear();
        mDevice->DestroyDrivers();
        mMedia->DestroyDrivers();
        mDevice.reset();
        mMedia.reset();
        // Events still posted after the devices have gone are delivered here, before the base
        // fixture is torn down.
        DeliverAll();
        cRegistryWithBuilderFixture::TearDown();
    }
    // By default the row carries index 5, the one mDevice was built with. Another index gives a
    // row that still reads mDevice but treats its notices as another device's. The reference stays
    // good as mRows grows, because the vector moves the pointers and not the rows.
    tRow& Row(UBYTE channel, UBYTE deviceIndex = 5)
    {
        mRows.push_back(std::make_unique<tRow>(nullptr, mDevice.get(), deviceIndex, channel));
        auto& row = static_cast<tRow&>(*mRows.back());
        // Starting values are read and signals connected here, not by making the row alone, so
        // values set on the device before Row() is called test the first read and later ones test
        // the notices.
        row.InitialiseStateAndConnections();
        return row;
    }
    tMediaRow& MediaRow()
    {
        // Index 3 matches the index mMedia was built with. The tests treat notices for any other
        // device, or for a channel other than 0, as not this row's.
        mRows.push_back(std::make_unique<tMediaRow>(nullptr, mMedia.get(), 3, 0));
        auto& row = static_cast<tMediaRow&>(*mRows.back());
        row.InitialiseStateAndConnections();
        return row;
    }

    std::unique_ptr<cUIExternalDevice> mDevice;
    std::unique_ptr<cUISennheiserMediaControlDevice> mMedia;
    // Held as QObject so that rows of both makes fit in one list; the virtual destructor deletes
    // each as its own type.
    std::vector<std::unique_ptr<QObject>> mRows;
};

TEST_F(cExternalRFDeviceRowsTest, AReceiverRowFollowsItsChannel)
{
    // These values are set before the row exists, so the first checks show what it picks up on
    // initialisation. The empty channel name still gets its prefix, with the channel counted from
    // one: channel 3 reads "Rx4:".
    mDevice->SetNodeName("0A1B2C3D");
    mDevice->SetDeviceName("Stage Rack");
    mDevice->SetChannelName(3, "");
    tRow& row = Row(3);
    EXPECT_EQ(row.GetDeviceType(), EXTERNAL_RF_DEVICE_SHURE);
    EXPECT_EQ(row.nodeName(), QStringLiteral("0A1B2C3D"));
    EXPECT_EQ(row.deviceName(), QStringLiteral("Stage Rack"));
    EXPECT_EQ(row.channelDescription(), QStringLiteral("Rx4:"));
    EXPECT_EQ(row.audioSourceDescription(), QStringLiteral("-"));
    EXPECT_FALSE(row.IsChannelAssigned());
    EXPECT_TRUE(row.GetShowLocateButton());
    EXPECT_TRUE(row.IsDeviceTypeValid());
    EXPECT_EQ(row.statusDescription(), QStringLiteral("Offline"));
    EXPECT_EQ(row.GetPowerStateText(), QString());

    // Socket numbers count from zero and are shown plus one, so type 1 number 11 reads "I/O Port
    // 1: 12". Type 17 is no source and shows a dash. Type 5 is worded "Unassigned" yet still
    // counts as assigned, since only the absence of a source makes a channel unassigned.
    const struct
    {
        UBYTE mType;
        UWORD mNumber;
        const char* mText;
        bool mAssigned;
    } sources[] = {{17, 0, "-", false},           {0, 0, "Local Socket: 1", true}, {3, 4, "Ulvrin: 5", true},
                   {1, 11, "I/O Port 1: 12", true}, {2, 0, "I/O Port 2: 1", true},  {5, 2, "Unassigned: 3", true}};
    for (const auto& c : sources)
    {
        mDevice->SetAudioSource(3, MakeAudioSource(c.mType, c.mNumber));
        EXPECT_EQ(row.audioSourceDescription(), QString::fromLatin1(c.mText)) << int(c.mType);
        EXPECT_EQ(row.IsChannelAssigned(), c.mAssigned) << int(c.mType);
        EXPECT_EQ(row.GetAssignedSource(), MakeAudioSource(c.mType, c.mNumber));
    }

    // Connected twice: one notice of each.
    QSignalSpy connected(&row, &tRow::connectedChanged);
    QSignalSpy status(&row, &tRow::statusDescriptionChanged);
    // The device's notice already brings the row to connected, so the direct call after it repeats
    // the same value and must announce nothing.
    mDevice->SetConnected(true);
    row.setConnected(true);
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(row.statusDescription(), QStringLiteral("Online"));

    // Another channel of the device changes nothing here; this one does.
    QSignalSpy description(&row, &tRow::channelDescriptionChanged);
    mDevice->SetChannelName(2, "Other");
    mDevice->SetAudioSource(2, MakeAudioSource(0, 9));
    EXPECT_EQ(description.count(), 0);
    // This is still the text of the table's last case, type 5 number 2: the source given to
    // channel 2 did not reach this row.
    EXPECT_EQ(row.audioSourceDescription(), QStringLiteral("Unassigned: 3"));
    mDevice->SetChannelName(3, "Vocal");
    EXPECT_EQ(row.channelDescription(), QStringLiteral("Rx4:Vocal"));
    mDevice->SetFreq(3, 606);
    EXPECT_EQ(row.GetFrequencyDescription(), QStringLiteral("606 Mhz"));
    // A row of another device index ignores this device's connection notice.
    tRow& other = Row(0, 9);
    // The row with index 9 was made while the device was connected and read "Online" then. The
    // notice carries index 5, so that row keeps its old text while the matching row goes offline.
    mDevice->SetConnected(false);
    EXPECT_EQ(row.statusDescription(), QStringLiteral("Offline"));
    EXPECT_EQ(other.statusDescription(), QStringLiteral("Online"));
}

TEST_F(cExternalRFDeviceRowsTest, PowerStateTextsAsATable)
{
    tRow& row = Row(1);
    // Power sources 0 and 2 give "EXT" whatever the battery says. Otherwise 0xFFFE minutes gives
    // "Calc" for both battery types. Type 4 shows the minutes as hours and minutes, so 125 is
    // "02:05" and 6000 is "100:00", the hours not wrapping at a day; 0xFFFF leaves it blank. Type
    // 1 ignores the minutes and shows the bars, with 255 as blank.
    const struct
    {
        UBYTE mPower;
        UBYTE mType;
        UWORD mMinutes;
        UBYTE mBars;
        const char* mText;
    } cases[] = {{0, 4, 61, 3, "EXT"},     {2, 1, 0xFFFE, 4, "EXT"}, {255, 4, 59, 3, "00:59"},
                 {1, 4, 125, 3, "02:05"},  {1, 4, 6000, 3, "100:00"}, {1, 4, 0xFFFF, 3, ""},
                 {255, 4, 0xFFFE, 3, "Calc"}, {1, 1, 0xFFFE, 4, "Calc"}, {1, 1, 30, 255, ""},
                 {255, 1, 30, 4, "Bars:4"}};
    for (const auto& c : cases)
    {
        mDevice->SetPowerSource(1, c.mPower);
        mDevice->SetBatteryType(1, c.mType);
        mDevice->SetBatteryBars(1, c.mBars);
        mDevice->SetBatteryMins(1, c.mMinutes);
        // The text is asked for only after all four values are set, so no case depends on a
        // mixture with the one before it.
        EXPECT_EQ(row.GetPowerStateText(), QString::fromLatin1(c.mText))
            << int(c.mPower) << " " << int(c.mType) << " " << c.mMinutes << " " << int(c.mBars);
    }
    // Read live from the device; a write only decides the notice.
    QSignalSpy bars(&row, &tRow::batteryBarsChanged);
    // The device holds 4 bars from the last table case. The first write of 2 differs from what the
    // row last noted and is announced, the second does not, and the getter still answers with the
    // device's 4.
    row.setBatteryBars(2);
    row.setBatteryBars(2);
    EXPECT_EQ(bars.count(), 1);
    EXPECT_EQ(row.GetBatteryBars(), 4);
    // Levels, gain, validity and locate change nothing in the row.
    QSignalSpy rf(&row, &tRow::rfLevelChanged);
    mDevice->SetRFLevel(1, -70);
    mDevice->SetGain(1, 3);
    mDevice->SetChannelValidity(1, false);
    EXPECT_EQ(rf.count(), 0);
    EXPECT_EQ(row.GetRFLevel(), -70);
    QSignalSpy mute(&row, &tRow::muteStateChanged);
    mDevice->SetMute(1, 1);
    mDevice->SetMute(0, 1);
    // Only the change on channel 1 is announced; the one on channel 0 belongs to another row.
    EXPECT_EQ(mute.count(), 1);
    EXPECT_TRUE(row.GetMuteState());
}

TEST_F(cExternalRFDeviceRowsTest, AMediaControlRowShowsItsDevicesStatus)
{
    // The id has three parts separated by commas, and the middle one becomes the node name.
    mMedia->SetInitId("EM Mic Receiver,10.0.0.7,53212");
    mMedia->SetSourceChannelName("1:Vox 1");
    tMediaRow& row = MediaRow();
    EXPECT_EQ(row.GetDeviceType(), EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL);
    EXPECT_EQ(row.nodeName(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(row.statusDescription(), QStringLiteral("Offline"));
    EXPECT_FALSE(row.GetShowLocateButton());

    QSignalSpy status(&row, &tMediaRow::statusDescriptionChanged);
    mMedia->SetDeviceType(1);
    // The device type gives only the "Rx" or "Tx" in front. The channel number is already part of
    // the source's name, so "1:Vox 1" becomes "Rx1:Vox 1".
    EXPECT_EQ(row.channelDescription(), QStringLiteral("Rx1:Vox 1"));
    mMedia->SetConnected(true);
    EXPECT_EQ(row.statusDescription(), QStringLiteral("Online"));
    // An invalid device type replaces "Online" with "IEM Tx", but only while connected: once the
    // connection drops, "Offline" wins although the type is still invalid.
    mMedia->SetDeviceTypeValid(0);
    EXPECT_EQ(row.statusDescription(), QStringLiteral("IEM Tx"));
    EXPECT_FALSE(row.IsDeviceTypeValid());
    mMedia->SetConnected(false);
    EXPECT_EQ(row.statusDescription(), QStringLiteral("Offline"));
    mMedia->SetDeviceTypeValid(1);
    // Announced on every change, the text the same or not.
    EXPECT_EQ(row.statusDescription(), QStringLiteral("Offline"));
    // Two connection changes and two validity changes make four. Setting the device type, also
    // done under this spy, adds none.
    EXPECT_EQ(status.count(), 4);

    // Types other than 1 and 2 keep the last text.
    mMedia->SetDeviceType(2);
    EXPECT_EQ(row.channelDescription(), QStringLiteral("Tx1:Vox 1"));
    mMedia->SetDeviceType(7);
    EXPECT_EQ(row.channelDescription(), QStringLiteral("Tx1:Vox 1"));

    mMedia->SetAudioSource(MakeAudioSource(2, 2));
    EXPECT_EQ(row.audioSourceDescription(), QStringLiteral("I/O Port 2: 3"));
    EXPECT_TRUE(row.IsChannelAssigned());
    // Another device's or channel's change is not this row's.
    row.AudioSourceChanged(4, 0, sAudioSource());
    // An empty source would clear the assignment if the row took it. The first call has the wrong
    // device and this one the wrong channel, so each part of the filter is tried alone.
    row.AudioSourceChanged(3, 1, sAudioSource());
    EXPECT_TRUE(row.IsChannelAssigned());
    mMedia->SetAudioSource(sAudioSource());
    EXPECT_EQ(row.audioSourceDescription(), QStringLiteral("-"));
    EXPECT_FALSE(row.IsChannelAssigned());
    // An id not of three parts names the node whole; an empty one leaves the name.
    mMedia->SetInitId("10.0.0.9");
    EXPECT_EQ(row.nodeName(), QStringLiteral("10.0.0.9"));
    // Called directly with the row's own index 3, so it is the empty id and not the filter on the
    // device that keeps the name.
    row.InitIdChanged(3, QString());
    EXPECT_EQ(row.nodeName(), QStringLiteral("10.0.0.9"));
}
} // namespace
