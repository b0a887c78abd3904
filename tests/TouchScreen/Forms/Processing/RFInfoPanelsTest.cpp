// The preamp page's RF panels of both receiver makes beside the in-process engine and the UI
// manager holder, whose own mirrors the tests play reports into as the engine's registries
// would: which receiver channel a socket binds to, one set of connections however often it is
// re-bound, the texts, battery and power states and meter levels as tables, what gain, mute,
// unassign and locate pass on to the engine (or, without the user's permission, do not), and the
// RF information back end following the preamp page's source and the screen's selection.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceTouchScreenDefs.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPanelBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/RFInfoPanelBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/SennheiserMediaControlDevicePreampPanelBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Common/TouchScreen/UIManagers/MirrorRequestRecorder.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test builds a panel on a left-hand screen, plays a receiver's state into the holder's
// devices and then compares what the panel reports. The link between the two is the audio source
// of input channel 0: the fixture reads it once, assigns it to a receiver channel, and the panel
// given that channel's send point finds the receiver by it. Button tests go the other way, with a
// recorder listening for the requests a press sends. Screen data, devices and panels are shared
// through the fixture, so panels must be gone before the base fixture is torn down.
typedef cExternalDevicePreampPanelBackend tShure;
typedef cSennheiserMediaControlDevicePreampPanelBackend tSennheiser;

// Wraps the control data that panels are constructed with. The destructor calls DestroyControlData
// explicitly, so this object has to outlive each panel built on it; the fixture ensures that by
// deleting panels in TearDown, before its members are destroyed.
struct sScreen
{
    explicit sScreen(nTouchScreen::ePosition position)
        : mData(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr))
    {
    }
    ~sScreen() { mData.DestroyControlData(); }
    cControlData mData;
};

// Becomes the current permission source as soon as it is constructed, so declaring a local one is
// enough to put the refusal in force.
class cNoPreampControl : public cUserPermissionSource
{
public:
    cNoPreampControl() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        // Just the preamp permission is refused and others are granted, so a press that sends
        // nothing under this source was stopped by that one check.
        return permission != nPermissions::INPUT_PREAMP;
    }
};

class cRFInfoPanelsTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // A fatal assertion leaves only the function it fails in, so a failed base SetUp still
        // returns here. Without this check the lines below would use a holder that may not exist.
        if (HasFatalFailure())
        {
            return;
        }
        // qobject_cast gives null when the holder's object is of another type, which the
        // assertions below turn into a clean stop of the test.
        mShure = qobject_cast<cUIExternalDeviceManager*>(mHolder->externalDeviceManager());
        mSennheiser = qobject_cast<cUISennheiserMediaControlManager*>(mHolder->sennheiserMediaControlManager());
        ASSERT_NE(mShure, nullptr);
        ASSERT_NE(mSennheiser, nullptr);
        sChannelStripKey key;
        key.mChannelStripType = INPUT_CHANNEL;
        key.mChannelStripTypeNumber = 0;
        mInput = mChannels->GetChannel(key);
        ASSERT_NE(mInput, nullptr);
        mPoint = mInput->GetInputSource();
        ASSERT_NE(mPoint, nullptr);
        mSource = mPoint->GetSource();
        // The tests assign this source to receivers and expect the panel to match on it, so input
        // 0 must start with a real source; a muted channel would make the match meaningless.
        ASSERT_NE(mSource.mSourceType, SOURCE_MUTED_CHANNEL);
    }
    void TearDown() override
    {
        // The recorder goes first, while the devices and managers it listens to still exist. The
        // panels follow, then Settle, and the base fixture comes last.
        mRecorder.reset();
        for (QObject* panel : mPanels)
        {
            delete panel;
        }
        Settle();
        cHolderChannelsFixture::TearDown();
    }
    // Builds a panel that the fixture owns: it is deleted in TearDown, so a test may keep the
    // reference to its end but must not delete the panel itself.
    template <class T>
    T& Make()
    {
        auto* const panel = new T(mScreen.mData, nullptr);
        mPanels.push_back(panel);
        return *panel;
    }
    // A connected receiver in a slot, its channel assigned the source.
    cUIExternalDevice& Receiver(int slot, int channel, const sAudioSource& source, const QString& node = "0A0B0C0D")
    {
        // The slot must be one the manager has, as the pointer is dereferenced at once. The source
        // is set last, so whoever reacts to the assignment finds the node name and the connected
        // state already in place.
        cUIExternalDevice& device = *mShure->GetExternalDevice(UBYTE(slot));
        device.SetNodeName(node);
        device.SetConnected(true);
        device.SetAudioSource(UBYTE(channel), source);
        return device;
    }
    // Counterpart of Receiver for the other make. Here a device carries a single source of its
    // own, so there is no channel argument.
    cUISennheiserMediaControlDevice& MediaReceiver(int slot, const sAudioSource& source)
    {
        cUISennheiserMediaControlDevice& device = *mSennheiser->GetExternalDevice(UBYTE(slot));
        // Three fields separated by commas; the panel shows the middle one as its node name.
        device.SetInitId("EM Mic Receiver,10.0.0.7,53212");
        // Type 1 gives the channel description its "Rx" prefix; the panel test later switches to 2
        // and gets "Tx".
        device.SetDeviceType(1);
        device.SetConnected(true);
        device.SetAudioSource(source);
        return device;
    }
    // Created on first use, so tests that send no requests run without a recorder.
    cRequestRecorder& Recorder()
    {
        if (mRecorder == nullptr)
        {
            mRecorder = std::make_unique<cRequestRecorder>();
        }
        return *mRecorder;
    }

    // The side matters: the RF meter driver's name is checked against the prefix for the left
    // screen.
    sScreen mScreen{nTouchScreen::Left};
    cUIExternalDeviceManager* mShure = nullptr;
    cUISennheiserMediaControlManager* mSennheiser = nullptr;
    cChannel* mInput = nullptr;
    cAudioSendPoint* mPoint = nullptr;
    sAudioSource mSource;
    // Owning raw pointers, emptied of their objects by TearDown.
    std::vector<QObject*> mPanels;
    std::unique_ptr<cRequestRecorder> mRecorder;
};

TEST_F(cRFInfoPanelsTest, TheSocketBindsTheLowestSlotThenTheLowestChannel)
{
    tShure& panel = Make<tShure>();
    EXPECT_EQ(panel.objectName(), QStringLiteral("ExternalDevicePreampPanel"));
    panel.SetChannelSource(mPoint);
    EXPECT_FALSE(panel.IsAssociated());
    EXPECT_EQ(panel.GetAudioSourceDescription(), QStringLiteral("-"));

    // Counts changes of the flag, not of the binding. Slot 7 is assigned first and slot 5 then
    // takes over, yet the flag goes from false to true once, so the count stays 1.
    QSignalSpy associated(&panel, &tShure::isAssociatedChanged);
    Receiver(7, 1, mSource);
    // Slot 5 wins although it was assigned after slot 7 and on a higher channel: the slot number
    // is compared before the channel number.
    cUIExternalDevice& five = Receiver(5, 2, mSource);
    five.SetChannelName(2, "Lead Vox");
    panel.SetChannelSource(mPoint);
    ASSERT_TRUE(panel.IsAssociated());
    EXPECT_EQ(panel.GetBoundDevice(), &five);
    EXPECT_EQ(panel.GetBoundDeviceIndex(), 5);
    EXPECT_EQ(panel.GetBoundChannelIndex(), 2);
    // The receiver number shown is the channel index plus one, so index 2 reads "Rx3".
    EXPECT_EQ(panel.channelName(), QStringLiteral("Rx3:Lead Vox"));
    EXPECT_EQ(panel.GetAudioSourceDescription(),
              cExternalDeviceTouchScreenDefs::SourceDescription(mSource));
    EXPECT_EQ(panel.GetNodeName(), QStringLiteral("0A0B0C0D"));
    EXPECT_TRUE(panel.IsConnected());
    EXPECT_EQ(associated.count(), 1);

    // Re-bound to the same channel: each device change still reaches the panel once.
    panel.SetChannelSource(mPoint);
    // Calls the handler directly with a change that concerns neither receiver. The panel looks its
    // source up again and lands on the same channel; if that added a second set of connections,
    // the rename below would be counted twice.
    panel.ExternalDeviceAudioSourceChanged(0, 0, sAudioSource());
    QSignalSpy names(&panel, &tShure::channelNameChanged);
    five.SetChannelName(2, "Lead");
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(panel.channelName(), QStringLiteral("Rx3:Lead"));
    // A change for another channel of the bound device is not this panel's.
    five.SetChannelName(1, "Other");
    EXPECT_EQ(names.count(), 1);

    // Unassigned in the engine: the manager's change unbinds the panel.
    QSignalSpy socket(&panel, &tShure::deviceAssociatedSocketChanged);
    // A default sAudioSource stands for "no source". Nobody calls SetChannelSource after this, so
    // the move to slot 7 comes from the change notice alone.
    five.SetAudioSource(2, sAudioSource());
    EXPECT_EQ(panel.GetBoundDevice(), mShure->GetExternalDevice(7)) << "the next one down takes over";
    mShure->GetExternalDevice(7)->SetAudioSource(1, sAudioSource());
    EXPECT_FALSE(panel.IsAssociated());
    EXPECT_EQ(panel.GetBoundDevice(), nullptr);
    EXPECT_EQ(panel.GetBoundDeviceIndex(), tShure::kNone);
    EXPECT_EQ(panel.GetAudioSourceDescription(), QStringLiteral("-"));
    EXPECT_EQ(panel.GetNodeName(), QString());
    EXPECT_FALSE(panel.IsConnected());
    // One signal for the move to slot 7 and one for the final unbinding; more are tolerated.
    EXPECT_GE(socket.count(), 2);
}

TEST_F(cRFInfoPanelsTest, SourceDescriptionsAndSelectionsAsTables)
{
    const struct
    {
        UBYTE mType;
        UWORD mNumber;
        // Numbers are stored from zero and shown from one, so 11 reads "12". Types 5 and 17 have
        // no name of their own and both read "Unassigned".
        const char* mText;
    } sources[] = {{0, 11, "Local Socket: 12"}, {1, 2, "I/O Port 1: 3"}, {2, 0, "I/O Port 2: 1"},
                   {3, 4, "Ulvrin: 5"},         {5, 0, "Unassigned: 1"}, {17, 0, "Unassigned: 1"}};
    for (const auto& c : sources)
    {
        EXPECT_EQ(cExternalDeviceTouchScreenDefs::SourceDescription(MakeAudioSource(c.mType, c.mNumber)),
                  QString::fromLatin1(c.mText))
            << int(c.mType);
    }
    // The same range, 1 to 4, is checked on three classes because each has its own function for
    // it; they have to agree.
    for (int selection = 0; selection <= 15; ++selection)
    {
        const bool valid = selection >= 1 && selection <= 4;
        const auto value = cPreampFormBackend::eSourceSelection(selection);
        EXPECT_EQ(tShure::IsAudioSourceValidInput(value), valid) << selection;
        EXPECT_EQ(tSennheiser::IsAudioSourceValidInput(value), valid) << selection;
        EXPECT_EQ(cRFInfoPanelBackend::IsAudioSourceValidInput(value), valid) << selection;
    }
    const struct
    {
        ULONG mKiloHertz;
        // Kilohertz with the last three digits as decimals: 606 is 0.606 MHz and 606200 is 606.200
        // MHz. The highest 32-bit value means no frequency and gives dashes instead of a number.
        const char* mText;
    } frequencies[] = {{606, "0.606 MHz"}, {1, "0.001 MHz"}, {606200, "606.200 MHz"}, {0xFFFFFFFF, "---.--- MHz"}};
    for (const auto& c : frequencies)
    {
        EXPECT_EQ(tShure::FrequencyText(c.mKiloHertz), QString::fromLatin1(c.mText));
        EXPECT_EQ(tSennheiser::FrequencyText(c.mKiloHertz), QString::fromLatin1(c.mText));
    }
    EXPECT_EQ(tShure::GainText(-18), QStringLiteral("-18 dB"));
    EXPECT_EQ(tShure::GainText(0), QStringLiteral("0 dB"));
    EXPECT_EQ(tShure::GainText(12), QStringLiteral("12 dB"));
    // Bars are the percentage rounded to the nearest step of 20, which matches (p + 10) / 20 in
    // whole numbers: 29 gives 39 / 20 = 1 and 30 gives 40 / 20 = 2. The result is not capped at 5,
    // so 255 gives 13.
    const std::pair<int, int> bars[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {89, 4}, {90, 5}, {100, 5}, {255, 13}};
    for (const auto& [percentage, count] : bars)
    {
        EXPECT_EQ(tSennheiser::BatteryBarsOf(percentage), count) << percentage;
    }
}

TEST_F(cRFInfoPanelsTest, PowerStateAndBatteryFollowTheBoundChannelWhileOnline)
{
    tShure& panel = Make<tShure>();
    cUIExternalDevice& device = Receiver(3, 0, mSource);
    panel.SetChannelSource(mPoint);
    ASSERT_TRUE(panel.IsAssociated());
    const struct
    {
        UBYTE mPower;
        UBYTE mType;
        UWORD mMinutes;
        const char* mText;
    } cases[] = {{2, 4, 61, "EXT"},     {0, 1, 5, "EXT"},      {1, 4, 0xFFFE, "Calc"}, {255, 4, 0xFFFF, "??:??"},
                 {1, 4, 61, "01:01"},   {255, 4, 0, "00:00"},  {1, 4, 125, "02:05"},   {1, 4, 6000, "100:00"},
                 {1, 3, 61, ""},        {255, 1, 0xFFFE, ""}};
    for (const auto& c : cases)
    {
        device.SetPowerSource(0, c.mPower);
        device.SetBatteryType(0, c.mType);
        device.SetBatteryMins(0, c.mMinutes);
        EXPECT_EQ(panel.GetPowerStateText(), QString::fromLatin1(c.mText))
            << int(c.mPower) << " " << int(c.mType) << " " << c.mMinutes;
    }
    device.SetBatteryBars(0, 4);
    EXPECT_EQ(panel.GetBatteryBars(), 4);
    // Another channel of the device, or the device offline: the battery stays as it was.
    QSignalSpy bars(&panel, &tShure::batteryBarsChanged);
    device.SetBatteryBars(1, 2);
    device.SetConnected(false);
    device.SetBatteryBars(0, 1);
    EXPECT_EQ(panel.GetBatteryBars(), 4);
    EXPECT_EQ(bars.count(), 0);
    EXPECT_FALSE(panel.IsConnected());
}

TEST_F(cRFInfoPanelsTest, MeterLevelsAreClampedBeforeTheyAreShifted)
{
    tShure& panel = Make<tShure>();
    cUIExternalDevice& device = Receiver(0, 0, mSource);
    panel.SetChannelSource(mPoint);
    cQtSignalSlotMeterDriver* const rf = panel.GetRFMeterDriver();
    EXPECT_EQ(rf->netObjectName().toStdString(),
              cControlData::ApplyPrefix(nTouchScreen::Left, "Preamp External Device RF Meter").Text());
    // -129 dB shifted into 16 bits unclamped reads 32512 (full); clamped, -128 dB: empty.
    const std::pair<SWORD, float> rfCases[] = {{-120, 0.0F}, {-80, 0.5F}, {-60, 1.0F}, {-129, 0.0F}, {-300, 0.0F},
                                               {200, 1.0F}};
    for (const auto& [level, fraction] : rfCases)
    {
        device.SetRFLevel(0, level);
        EXPECT_FLOAT_EQ(rf->GetValue(), fraction) << level;
    }
    cQtSignalSlotMeterDriver* const audio = panel.GetAudioMeterDriver();
    device.SetRMSAudioLevel(0, -25);
    device.SetPeakAudioLevel(0, -10);
    // The bar follows the RMS level on a scale that puts -25 dB at the middle, while the peak is
    // held separately in steps of 1/256 dB.
    EXPECT_FLOAT_EQ(audio->GetValue(), 0.5F);
    EXPECT_EQ(audio->GetGainPeak(), GAIN(-10 * 256));
    // A level far below the scale, even beyond 16 bits, shows an empty meter.
    device.SetRMSAudioLevel(0, -70000);
    EXPECT_FLOAT_EQ(audio->GetValue(), 0.0F);

    // The same source now sits on a receiver of each make. Each panel looks only in its own
    // manager, so both are associated at once.
    tSennheiser& media = Make<tSennheiser>();
    cUISennheiserMediaControlDevice& receiver = MediaReceiver(0, mSource);
    media.SetChannelSource(mPoint);
    ASSERT_TRUE(media.IsAssociated());
    // No meter report yet: an empty audio meter, not one at -0.4 dB.
    EXPECT_EQ(receiver.GetSourcePeak(), cUISennheiserMediaControlDevice::kNoMeter);
    EXPECT_FLOAT_EQ(media.GetAudioMeterDriver()->GetValue(), 0.0F);
    EXPECT_FLOAT_EQ(media.GetAudioMeterDriver()->GetPeak(), 0.0F);
    // Byte 100 reads 0 dB, the top of the scale.
    receiver.SetAudioSourcePeakLevel(100);
    receiver.SetAudioSourcePeakholdLevel(100);
    EXPECT_FLOAT_EQ(media.GetAudioMeterDriver()->GetValue(), 1.0F);
    // The level is a percentage: the fraction is level / 100, held at 1 for bytes above 100.
    const std::pair<UBYTE, float> percentages[] = {{0, 0.0F}, {50, 0.5F}, {100, 1.0F}, {200, 1.0F}};
    for (const auto& [level, fraction] : percentages)
    {
        receiver.SetRFLevel(level);
        EXPECT_FLOAT_EQ(media.GetRFMeterDriver()->GetValue(), fraction) << int(level);
    }
}

TEST_F(cRFInfoPanelsTest, ControlsReachTheEngineOnlyWithThePreampPermission)
{
    tShure& panel = Make<tShure>();
    cUIExternalDevice& device = *mShure->GetExternalDevice(4);
    // The engine's slot answers a request with its own state, which knows no receiver here: each
    // press starts from the receiver played in again.
    const auto bind = [&](UBYTE mute) {
        Receiver(4, 1, mSource, "0A1B2C3D");
        device.SetGain(1, 10);
        device.SetMute(1, mute);
        panel.SetChannelSource(mPoint);
        return panel.IsAssociated();
    };
    cRequestRecorder& heard = Recorder();
    // Each channel has its own method number, the base plus the channel index, so channel 1 is
    // heard at base + 1.
    heard.Listen(device, UWORD(cUIExternalDevice::kSetGainRequest + 1));
    heard.Listen(device, UWORD(cUIExternalDevice::kSetMuteRequest + 1));
    heard.Listen(*mShure, cUIExternalDeviceManager::kAudioSourceRequest);
    // Mute of channel 3, which no press in this test touches. Sent after a press, it marks the
    // point by which any request from that press would have been heard, so silence can be proved
    // without waiting for a timeout.
    const UWORD marker = UWORD(cUIExternalDevice::kSetMuteRequest + 3);
    heard.Listen(device, marker);
    const auto postMarker = [&] { device.PostMute(3, 1); };
    // Payload of the unassign request: the node name with its terminating zero, hence the explicit
    // length of 9, then channel 01, then a source of type 0x11 and number 0. Type 17 is one the
    // description table shows as "Unassigned".
    const std::string unassign = "1003=" + QByteArray("0A1B2C3D\0", 9).toHex().toStdString() + "01" + "110000";
    const struct
    {
        const char* mWhat;
        UBYTE mMute;
        std::function<void()> mPress;
        std::string mHeard;
    } cases[] = {
        {"up", 0, [&] { panel.gainUpButtonPressed(); }, "1034=0b"},
        {"down", 0, [&] { panel.gainDownButtonPressed(); }, "1034=09"},
        {"mute an unmuted channel", 0, [&] { panel.muteButtonPressed(); }, "1038=01"},
        {"unmute a muted one", 1, [&] { panel.muteButtonPressed(); }, "1038=00"},
        {"unassign", 0, [&] { panel.unassignButtonPressed(); }, unassign},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(bind(c.mMute)) << c.mWhat;
        c.mPress();
        EXPECT_EQ(heard.Take(1), c.mHeard) << c.mWhat;
    }
    {
        cNoPreampControl refused;
        for (const auto& c : cases)
        {
            // Binding again and asserting it matters here: an unbound panel sends nothing either,
            // and the empty result would then say nothing about the permission.
            ASSERT_TRUE(bind(c.mMute)) << c.mWhat;
            c.mPress();
            EXPECT_EQ(heard.TakeBefore(postMarker, marker), "") << c.mWhat;
        }
    }
    // Unbound, nothing is sent either.
    device.SetAudioSource(1, sAudioSource());
    ASSERT_FALSE(panel.IsAssociated());
    panel.gainUpButtonPressed();
    panel.muteButtonPressed();
    panel.unassignButtonPressed();
    EXPECT_EQ(heard.TakeBefore(postMarker, marker), "");
}

TEST_F(cRFInfoPanelsTest, TheMediaControlPanelFollowsItsReceiver)
{
    tSennheiser& panel = Make<tSennheiser>();
    EXPECT_EQ(panel.objectName(), QStringLiteral("SennheiserMediaControlPreampPanel"));
    cUISennheiserMediaControlDevice& device = MediaReceiver(3, mSource);
    device.SetSourceChannelName("1:Vox 1");
    device.SetBatteryPercentage(95);
    device.SetFreq(606200);
    device.SetGain(-24);
    panel.SetChannelSource(mPoint);
    ASSERT_TRUE(panel.IsAssociated());
    EXPECT_EQ(panel.GetSubscribedDevice(), &device);
    EXPECT_EQ(panel.GetSubscribedDeviceIndex(), 3);
    EXPECT_EQ(panel.GetChannelDescription(), QStringLiteral("Rx1:Vox 1"));
    EXPECT_EQ(panel.GetNodeName(), QStringLiteral("10.0.0.7"));
    // 95 percent gives (95 + 10) / 20 = 5 bars.
    EXPECT_EQ(panel.GetBatteryBars(), 5);
    EXPECT_EQ(panel.GetPowerStateText(), QStringLiteral("95 %"));
    EXPECT_EQ(panel.GetFrequencyText(), QStringLiteral("606.200 MHz"));
    EXPECT_EQ(panel.GetGainText(), QStringLiteral("-24 dB"));
    EXPECT_EQ(panel.GetAudioSourceDescription(), cExternalDeviceTouchScreenDefs::SourceDescription(mSource));
    EXPECT_TRUE(panel.IsConnected());
    EXPECT_TRUE(panel.IsDeviceTypeValid());

    // A second notice for the same device: still one connection per signal.
    panel.AudioSourceChanged(3, 0, mSource);
    QSignalSpy mute(&panel, &tSennheiser::muteStateChanged);
    device.SetMute(1);
    EXPECT_EQ(mute.count(), 1);
    EXPECT_TRUE(panel.GetMuteState());
    // Offline: the text goes, the bars stay.
    device.SetConnected(false);
    device.SetBatteryPercentage(20);
    EXPECT_EQ(panel.GetPowerStateText(), QString());
    // Had the 20 percent been taken while offline, this would read (20 + 10) / 20 = 1.
    EXPECT_EQ(panel.GetBatteryBars(), 5);
    EXPECT_FALSE(panel.IsConnected());
    // A transmitter: associated all the same, the type marked invalid and the text "Tx".
    device.SetConnected(true);
    device.SetDeviceType(2);
    EXPECT_EQ(panel.GetChannelDescription(), QStringLiteral("Tx1:Vox 1"));
    // Validity is a flag apart from the type itself: changing the type altered only the prefix,
    // and clearing the flag leaves the association in place.
    device.SetDeviceTypeValid(0);
    EXPECT_FALSE(panel.IsDeviceTypeValid());
    EXPECT_TRUE(panel.IsAssociated());

    // Unassigned in the engine: unsubscribed, "-".
    device.SetAudioSource(sAudioSource());
    EXPECT_FALSE(panel.IsAssociated());
    EXPECT_FALSE(panel.IsConnected());
    EXPECT_EQ(panel.GetSubscribedDevice(), nullptr);
    EXPECT_EQ(panel.GetAudioSourceDescription(), QStringLiteral("-"));
}

TEST_F(cRFInfoPanelsTest, MediaControlRequestsNeedThePreampPermission)
{
    tSennheiser& panel = Make<tSennheiser>();
    cUISennheiserMediaControlDevice& device = *mSennheiser->GetExternalDevice(2);
    const auto bind = [&] {
        MediaReceiver(2, mSource);
        // Starts unmuted, so that the mute press is expected to send 01.
        device.SetMute(0);
        panel.SetChannelSource(mPoint);
        return panel.IsAssociated();
    };
    cRequestRecorder& heard = Recorder();
    heard.Listen(device, cUISennheiserMediaControlDevice::kGainStepRequest);
    heard.Listen(device, cUISennheiserMediaControlDevice::kSetMuteRequest);
    heard.Listen(*mSennheiser, cUISennheiserMediaControlManager::SetAudioSource);
    // None of the four presses sends this method, so it can close each turn in the refused loop as
    // the spare mute channel does for the other make.
    const UWORD marker = cUISennheiserMediaControlManager::UnassignAllSources;
    heard.Listen(*mSennheiser, marker);
    const auto postMarker = [&] { mSennheiser->PostUnassignAllSources(); };
    // The id travels as a fixed field of 65 bytes: the 30 characters of the text are copied to the
    // front and the rest stays zero.
    QByteArray id(65, '\0');
    const QByteArray text("EM Mic Receiver,10.0.0.7,53212");
    memcpy(id.data(), text.constData(), size_t(text.size()));
    const struct
    {
        const char* mWhat;
        std::function<void()> mPress;
        std::string mHeard;
    } cases[] = {
        {"up", [&] { panel.gainUpButtonPressed(); }, "100D=01"},
        {"down", [&] { panel.gainDownButtonPressed(); }, "100D=ff"},
        {"mute", [&] { panel.muteButtonPressed(); }, "100C=01"},
        {"unassign", [&] { panel.unassignButtonPressed(); }, "1005=" + id.toHex().toStdString() + "110000"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(bind()) << c.mWhat;
        c.mPress();
        EXPECT_EQ(heard.Take(1), c.mHeard) << c.mWhat;
    }
    // Declared after the first loop, so the presses above ran with permission and all that follow
    // run without it.
    cNoPreampControl refused;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(bind()) << c.mWhat;
        c.mPress();
        EXPECT_EQ(heard.TakeBefore(postMarker, marker), "") << c.mWhat;
    }
}

TEST_F(cRFInfoPanelsTest, TheInformationBackEndFollowsThePageAndOwnsItsPanels)
{
    auto preamp = std::make_unique<cPreampFormBackend>(mScreen.mData, nullptr);
    cRFInfoPanelBackend* const info = preamp->GetRFInfoPanelBackend();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(BuilderSettled());
    // QPointer turns null when its object is deleted, which is how the end of the test sees that
    // the panels went with the back end.
    QPointer<tShure> shure = info->GetExternalDevicePanel();
    QPointer<tSennheiser> media = info->GetMediaControlDevicePanel();
    ASSERT_FALSE(shure.isNull());
    // The panel has no QObject parent, so parent ownership cannot be what deletes it; its owner
    // has to do so itself.
    EXPECT_EQ(shure->parent(), nullptr);
    // The page takes the input: its socket is a valid input and the receiver is bound.
    preamp->ChangeChannel(mInput);
    // The page does not take the channel at once, so events are processed until it reports the new
    // one.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return preamp->GetChannel() == mInput;
    }));
    info->HandleChannelChanged(mInput);
    // Played in once the page's links are made: the engine's slot knows no receiver here.
    QSignalSpy found(info, &cRFInfoPanelBackend::socketAssociationChanged);
    cUIExternalDevice& device = Receiver(1, 0, mSource);
    EXPECT_GE(found.count(), 1);
    info->HandleChannelAudioSourceIndexChanged(0);
    EXPECT_TRUE(info->GetAssociatedChannelIsInput());
    EXPECT_TRUE(shure->IsAssociated());
    EXPECT_EQ(shure->GetBoundDevice(), &device);
    const struct
    {
        cPreampFormBackend::eSourceSelection mSelection;
        bool mValid;
    } selections[] = {{cPreampFormBackend::USB_SELECTION, false},
                      {cPreampFormBackend::IO_PORT_1_SELECTION, true},
                      {cPreampFormBackend::UNASSIGN_SELECTION, false},
                      {cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION, true}};
    for (const auto& c : selections)
    {
        info->HandleChannelAudioSourceTypeChanged(c.mSelection);
        EXPECT_EQ(info->GetAudioSourceIsValidInput(), c.mValid);
        EXPECT_EQ(shure->GetAudioSourceIsValidInput(), c.mValid);
        EXPECT_EQ(media->GetAudioSourceIsValidInput(), c.mValid);
    }
    // A change anywhere in the registry tells the page the association may have moved.
    QSignalSpy association(info, &cRFInfoPanelBackend::socketAssociationChanged);
    device.SetAudioSource(0, sAudioSource());
    EXPECT_GE(association.count(), 1);
    EXPECT_FALSE(shure->IsAssociated());

    // Drivers first, then the panels go with their owner.
    preamp->DestroyDrivers();
    EXPECT_TRUE(info->AreDriversDestroyed());
    preamp.reset();
    EXPECT_TRUE(shure.isNull());
    EXPECT_TRUE(media.isNull());
}
} // namespace
