// The touch screen's receiver mirror beside the engine's real registry and its 50 slots: every
// mirrored field filled by the slot's own messages, every request reaching the registry byte for
// byte, the system flags, the shown name, the gain limits per family, the searches, locate, and
// reports cut short or without their NUL; and the socket-location names the receiver rows show.
#include "Common/TouchScreen/UIManagers/SocketLocationNames.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "tests/StageBox/Core/ExternalDeviceFixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace nExternalDeviceTest;

namespace
{
typedef cUIExternalDeviceManager tMirror;
typedef cUIExternalDevice tDevice;

// Every test starts on a settled system: the base fixture brings up the engine, the mirror is made
// on top of it, and Settle has run the links and first reports. Tests then act either on mRegistry
// and its slots, to see the mirror follow, or on the mirror, to see what it sends.
class UIExternalDeviceMirrorTest : public cExternalDeviceFixture
{
public:
    void SetUp() override
    {
        // The queued signals need an event loop on this thread, the GUI thread here.
        if (QCoreApplication::instance() == nullptr)
        {
            // QCoreApplication keeps a reference to argc and the argv pointers for its whole life,
            // and it is not deleted here, so all three are static.
            static int argc = 1;
            static char name[] = "UIExternalDeviceMirrorTest";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        cExternalDeviceFixture::SetUp();
        mMirror = &Make<tMirror>();
        Settle();
        // Making and linking the mirror must log nothing itself; a trace left here would otherwise
        // show up in a test's own check of mErrors.
        EXPECT_EQ("", mErrors.Take());
    }
    void TearDown() override
    {
        // The mirror's drivers go first, while the engine the base fixture set up still stands.
        mMirror->DestroyDrivers();
        cExternalDeviceFixture::TearDown();
    }
    // Links made, messages delivered and the queued signals run, a few rounds, as each delivery
    // may queue a signal and each signal a request.
    void Settle()
    {
        // The bound keeps a builder that stays busy from hanging the run; the loop then simply
        // ends, and the test's own checks show the failure.
        for (int round = 0; round < 100000 && gSystemBuilder->IsBusy(); ++round)
        {
            DeliverAll();
        }
        // Delivery comes before the event loop, so signals queued by a message run in the same
        // round, and requests sent by their slots are delivered in the next one.
        for (int round = 0; round < 4; ++round)
        {
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }
    // Indexes run from 0 to 49. Index 50 gives device 0 and a trace instead of a null pointer, so
    // a wrong number here would quietly test the wrong device.
    tDevice& Device(int index) { return *mMirror->GetExternalDevice(UBYTE(index)); }
    // A connected receiver of the family in slot 50, the mirror's device 49.
    tDevice& Receiver(DevCategory_t category = DEV_CATEGORY_ULXD)
    {
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do. After a failure the test goes on with device 49 as it
        // is.
        EXPECT_TRUE(Discover(kNode, category, true));
        Settle();
        return Device(49);
    }
    // Eight characters, the length to which a source request cuts a name, so this one is sent
    // whole. In hex it reads 3041314232433344.
    static constexpr const char* kNode = "0A1B2C3D";

    tMirror* mMirror = nullptr;
};

TEST_F(UIExternalDeviceMirrorTest, TheEngineSlotsValuesFillEveryMirroredField)
{
    tDevice& device = Receiver(DEV_CATEGORY_AD);
    const DevCategory_t ad = DEV_CATEGORY_AD;
    mRegistry->ChannelCountUpdated(kNode, ad, 4);
    mRegistry->QuadversityModeUpdated(kNode, ad, 1);
    mRegistry->DeviceModelNameUpdated(kNode, ad, "AD4Q");
    mRegistry->DeviceNameUpdated(kNode, ad, "Stage Rack");
    // The readings are spread so that a value landing in the wrong channel or field shows. Channel
    // 2, for example, gets 3 bars, type 4, 302 minutes, RF -78, frequency 470127, gain -1 and is
    // the only one muted.
    for (int c = 0; c < 4; ++c)
    {
        const std::string name = "Vox " + std::to_string(c);
        mRegistry->DeviceChannelNameUpdated(kNode, ad, name.c_str(), c);
        mRegistry->DeviceBatteryBarsUpdated(kNode, ad, UBYTE(c + 1), c);
        mRegistry->DeviceBatteryTypeUpdated(kNode, ad, UBYTE(c + 2), c);
        mRegistry->DeviceBatteryMinsUpdated(kNode, ad, UWORD(300 + c), c);
        mRegistry->DevicePowerSourceUpdated(kNode, ad, UBYTE(c % 2), c);
        mRegistry->DeviceRFLevelUpdated(kNode, ad, SWORD(-80 + c), c);
        mRegistry->DeviceFreqUpdated(kNode, ad, ULONG(470125 + c), c);
        mRegistry->DeviceRMSAudioLevelUpdated(kNode, ad, SLONG(-40 - c), c);
        mRegistry->DevicePeakAudioLevelUpdated(kNode, ad, SLONG(-20 - c), c);
        mRegistry->DeviceGainUpdated(kNode, ad, SBYTE(c - 3), c);
        mRegistry->DeviceMuteUpdated(kNode, ad, UBYTE(c == 2), c);
    }
    // Only channel 3 gets this source, so the search at the end has a single right answer: device
    // 49, channel 3.
    mRegistry->DeviceAudioSourceSet(kNode, MakeAudioSource(SOURCE_MONO_AUX, 7), 3);
    Settle();
    // Slots count from 1 and mirrored devices from 0, so slot 50 is device 49.
    const cExternalDevice& slot = Slot(50);
    EXPECT_EQ(kNode, device.NodeName());
    EXPECT_EQ(DEV_CATEGORY_AD, device.DeviceCategory());
    EXPECT_EQ("AD4Q", device.ModelName());
    EXPECT_EQ("Stage Rack", device.DeviceName());
    EXPECT_TRUE(device.IsConnected());
    EXPECT_EQ(1, device.QuadversityMode());
    for (UBYTE c = 0; c < 4; ++c)
    {
        SCOPED_TRACE(int(c));
        // Validity, source and clip are compared with what the slot holds, as the loop above sends
        // none of them.
        EXPECT_EQ(slot.GetChannelValidity(c), device.IsChannelValid(c));
        EXPECT_EQ(slot.GetAudioSource(c), device.AudioSource(c));
        EXPECT_EQ(QString("Vox %1").arg(c), device.ChannelName(c));
        EXPECT_EQ(c + 1, device.BatteryBars(c));
        EXPECT_EQ(c + 2, device.BatteryType(c));
        EXPECT_EQ(300 + c, device.BatteryMins(c));
        EXPECT_EQ(c % 2, device.PowerSource(c));
        EXPECT_EQ(-80 + c, device.RFLevel(c));
        EXPECT_EQ(470125u + c, device.Freq(c));
        EXPECT_EQ(-40 - c, device.RMSAudioLevel(c));
        EXPECT_EQ(-20 - c, device.PeakAudioLevel(c));
        EXPECT_EQ(c - 3, device.Gain(c));
        EXPECT_EQ(c == 2 ? 1 : 0, device.Mute(c));
        EXPECT_EQ(slot.GetReading(cExternalDevice::READING_CLIP, c), device.Clip(c));
    }
    // Pins one validity to a known value; the comparison in the loop would also hold if slot and
    // mirror both read false throughout.
    EXPECT_TRUE(device.IsChannelValid(1));
    EXPECT_EQ(MakeAudioSource(SOURCE_MONO_AUX, 7), device.AudioSource(3));
    tDevice* found = nullptr;
    UBYTE index = 0;
    UBYTE channel = 0;
    ASSERT_TRUE(mMirror->FindExternalDevice(MakeAudioSource(SOURCE_MONO_AUX, 7), found, index, channel));
    EXPECT_EQ(&device, found);
    EXPECT_EQ(49, index);
    EXPECT_EQ(3, channel);
    EXPECT_EQ("", mErrors.Take());
}

TEST_F(UIExternalDeviceMirrorTest, RequestsReachTheRegistryByteForByte)
{
    tDevice& device = Receiver();
    // A start value well inside the ULXD limits, so a step either way is sent: 10 becomes 11 or 9.
    mRegistry->DeviceGainUpdated(kNode, DEV_CATEGORY_ULXD, 10, 1);
    Settle();
    // Discovery and the gain report raised signals of their own; they are taken away so the first
    // case sees only what it caused.
    TakeSignals();
    // Only these two messages are recorded as bytes. The other requests are recognised by the
    // registry's signals, which is why their mHeard is empty.
    Listen(*mRegistry, {0x1003, 0x1007});
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mPost;
        std::vector<std::string> mSignals;
        std::string mHeard;
    };
    // A source request is 13 bytes: eight of name, a zero, the channel, the source type and the
    // number with its high byte first. Number 0x0102 thus ends the bytes as 0102 and reads 258 in
    // the signal. "Gain down" expects 9, not 10, because the step before it changed nothing in the
    // mirror: without a new report its gain is still 10.
    const std::vector<sCase> cases = {
        {"unassign all", [&] { mMirror->PostUnassignAllSources(); }, {"unassign all"}, ""},
        {"unassign unconnected", [&] { mMirror->PostUnassignAllUnconnectedDevices(); }, {"unassign unconnected"}, ""},
        {"clear", [&] { mMirror->PostClearAllOfflineAndUnconnectedDevices(); }, {"clear"}, ""},
        {"assign", [&] { mMirror->PostAudioSource(kNode, 2, MakeAudioSource(SOURCE_MONO_AUX, 0x0102)); },
         {"source 0A1B2C3D 2 " + std::to_string(SOURCE_MONO_AUX) + ":258"},
         "1003=30413142324333440002" + QByteArray(1, char(SOURCE_MONO_AUX)).toHex().toStdString() + "0102"},
        {"a long name is cut to 8",
         [&] { mMirror->PostAudioSource("0A1B2C3D99", 0, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)); },
         {"source 0A1B2C3D 0 17:0"}, "1003=30413142324333440000110000"},
        {"system on", [&] { mMirror->PostSetSystemActive(true); }, {"active on"}, "1007=01"},
        {"gain up", [&] { device.PostGainDelta(1, tDevice::STEP_UP); }, {"gain 0A1B2C3D 1 11"}, ""},
        {"gain down", [&] { device.PostGainDelta(1, tDevice::STEP_DOWN); }, {"gain 0A1B2C3D 1 9"}, ""},
        {"no change", [&] { device.PostGainDelta(1, tDevice::NO_CHANGE); }, {}, ""},
        {"mute", [&] { device.PostMute(3, 1); }, {"mute 0A1B2C3D 3 1"}, ""},
        {"locate", [&] { mMirror->Locate(49); }, {"locate 0A1B2C3D on"}, ""},
    };
    // The cases share one mirror and run in order, so what "system on" and "locate" set is still
    // there for the checks after the loop.
    for (const sCase& c : cases)
    {
        c.mPost();
        Settle();
        EXPECT_EQ(c.mSignals, TakeSignals()) << c.mWhat;
        EXPECT_EQ(c.mHeard, HeardText(*mRegistry)) << c.mWhat;
    }
    EXPECT_TRUE(mMirror->GetShureSystemActive());
    EXPECT_TRUE(mMirror->GetExternalDeviceDetectionEnabled());
    EXPECT_TRUE(device.IsLocateOn());
}

TEST_F(UIExternalDeviceMirrorTest, TheGainStaysWithinTheFamilysLimits)
{
    struct sCase
    {
        DevCategory_t mCategory;
        SBYTE mGain;
        tDevice::eGainDelta mDelta;
        // 1000 lies outside the range of SBYTE, so it cannot be mistaken for a gain that was sent.
        int mSent; // 1000: nothing
    };
    // The step is taken first, then held to the family's range, and sent only if the result
    // differs from the present gain. AXT at 0 steps to 1, is held to 0 and sends nothing; AXT at 5
    // is held to 0 too, but that is a change and goes out. AD at -40 jumps straight to its lower
    // limit, -18.
    const std::vector<sCase> cases = {
        {DEV_CATEGORY_AXT, 0, tDevice::STEP_UP, 1000},   {DEV_CATEGORY_AXT, -30, tDevice::STEP_DOWN, 1000},
        {DEV_CATEGORY_AXT, -1, tDevice::STEP_UP, 0},     {DEV_CATEGORY_AXT, 5, tDevice::STEP_UP, 0},
        {DEV_CATEGORY_ULXD, 42, tDevice::STEP_UP, 1000}, {DEV_CATEGORY_ULXD, -18, tDevice::STEP_DOWN, 1000},
        {DEV_CATEGORY_ULXD, 41, tDevice::STEP_UP, 42},   {DEV_CATEGORY_AD, -40, tDevice::STEP_UP, -18},
    };
    // No receiver is discovered here: category and gain are written straight into the mirror,
    // which also allows gains outside the family's range.
    tDevice& device = Device(0);
    for (const sCase& c : cases)
    {
        device.SetDeviceCategory(c.mCategory);
        device.SetGain(0, c.mGain);
        Listen(device, {tDevice::kSetGainRequest});
        device.PostGainDelta(0, c.mDelta);
        Settle();
        const std::vector<sReceivedMessage> heard = Heard(device);
        if (c.mSent == 1000)
        {
            EXPECT_TRUE(heard.empty()) << int(c.mCategory) << " " << int(c.mGain);
            continue;
        }
        ASSERT_EQ(1u, heard.size()) << int(c.mCategory) << " " << int(c.mGain);
        // The payload is one signed byte, so -18 travels as 0xEE.
        EXPECT_EQ(Bytes({UBYTE(SBYTE(c.mSent))}), heard[0].mData);
    }
}

TEST_F(UIExternalDeviceMirrorTest, TheShownNameIsTheReportedOneOrTheFamilys)
{
    tDevice& device = Device(0);
    QSignalSpy shown(&device, &tDevice::DeviceNameChanged);
    // Each step starts from the state the last one left, category first and name second. The
    // reported name wins over the family's, and a category of none or an unknown one has no name
    // to fall back on.
    const std::vector<std::tuple<DevCategory_t, QString, QString>> steps = {
        {DEV_CATEGORY_AXT, "", "AXT"},        {DEV_CATEGORY_PSM1000, "", "PSM1000"}, {DEV_CATEGORY_ULXD, "", "ULXD"},
        {DEV_CATEGORY_QLXD, "", "QLXD"},      {DEV_CATEGORY_AD, "", "AD"},           {DEV_CATEGORY_AD, "Rack", "Rack"},
        {DEV_CATEGORY_AXT, "Rack", "Rack"},   {DEV_CATEGORY_NONE, "", ""},           {DevCategory_t(9), "", ""},
    };
    for (const auto& [category, reported, expected] : steps)
    {
        device.SetDeviceCategory(category);
        device.SetDeviceName(reported);
        EXPECT_EQ(expected, device.DeviceName()) << int(category);
    }
    // The first five steps each show a new family name, "Rack" is the sixth change and clearing it
    // the seventh. AXT under "Rack" and the unknown category after an empty name change nothing
    // shown.
    EXPECT_EQ(7, shown.count()) << "announced only when the shown name changes";
    // The last step left category 9 in place, so mute is offered for an unknown family, while no
    // family and QLXD are refused it below.
    EXPECT_TRUE(device.MuteSupported()) << "a family this side does not know";
    device.SetDeviceCategory(DEV_CATEGORY_NONE);
    EXPECT_FALSE(device.MuteSupported());
    device.SetDeviceCategory(DEV_CATEGORY_QLXD);
    EXPECT_FALSE(device.MuteSupported());
    device.SetDeviceCategory(DEV_CATEGORY_ULXD);
    EXPECT_TRUE(device.MuteSupported());
}

TEST_F(UIExternalDeviceMirrorTest, PowerIsAnnouncedOnEveryReportAndBatteryBarsOnChangeOnly)
{
    tDevice& device = Receiver();
    // The spies start after Receiver has settled, so reports that came with the discovery are not
    // counted.
    QSignalSpy power(&device, &tDevice::PowerSourceChanged);
    QSignalSpy bars(&device, &tDevice::BatteryBarsChanged);
    // The same two payloads go out twice. The second power report signals again although nothing
    // changed; the bars are already 3 and stay silent.
    for (int i = 0; i < 2; ++i)
    {
        SendTo(Slot(50), cExternalDevice::PowerSource, Bytes({1}));
        SendTo(Slot(50), cExternalDevice::BatteryBars, Bytes({3}));
        Settle();
    }
    // The slot passes on every report it is sent, so both reached the mirror.
    EXPECT_EQ(2, power.count());
    EXPECT_EQ(1, bars.count());
}

TEST_F(UIExternalDeviceMirrorTest, FlagsReadFalseWhileTheSystemIsOff)
{
    QSignalSpy registered(mMirror, &tMirror::DevicesRegisteredUpdated);
    QSignalSpy detection(mMirror, &tMirror::externalDeviceDetectionEnabledChanged);
    // Registering a device while the system is off still raises the signal, but it carries false,
    // the value the getter gives.
    Discover("11111111");
    Settle();
    EXPECT_FALSE(mMirror->GetDevicesRegistered());
    ASSERT_EQ(1, registered.count());
    EXPECT_FALSE(registered.takeFirst().at(0).toBool());
    mMirror->PostSetSystemActive(true);
    Settle();
    // No new discovery was needed: the registration was kept while the system was off and shows
    // once it is on.
    EXPECT_TRUE(mMirror->GetDevicesRegistered());
    EXPECT_TRUE(registered.takeLast().at(0).toBool());
    EXPECT_TRUE(mMirror->GetExternalDeviceDetectionEnabled());
    EXPECT_EQ(1, detection.count());
    // Written from QML, it is only stored.
    mMirror->SetExternalDeviceDetectionEnabled(false);
    Settle();
    EXPECT_TRUE(mMirror->GetShureSystemActive());
    EXPECT_FALSE(mMirror->GetExternalDeviceDetectionEnabled());
}

TEST_F(UIExternalDeviceMirrorTest, SearchesFindTheLowestDeviceAndChannelAndLocateNeedsANamedConnectedDevice)
{
    const sAudioSource source = MakeAudioSource(SOURCE_MONO_AUX, 4);
    // Set from the highest place to the lowest, so the hit depends on the search order and not on
    // which was written first: device 5 before 8, then channel 1 before 3.
    Device(8).SetAudioSource(0, source);
    Device(5).SetAudioSource(3, source);
    Device(5).SetAudioSource(1, source);
    tDevice* device = nullptr;
    UBYTE index = 77;
    UBYTE channel = 0;
    ASSERT_TRUE(mMirror->FindExternalDevice(source, device, index, channel));
    EXPECT_EQ(5, index);
    EXPECT_EQ(1, channel);
    index = 77;
    // A channel that was given no source reads SOURCE_MUTED_CHANNEL, yet a search for it must
    // miss, or it would answer with some unassigned channel. On a miss the device is set to null
    // and the channel to 255.
    EXPECT_FALSE(mMirror->FindExternalDevice(MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), device, index, channel));
    EXPECT_EQ(nullptr, device);
    EXPECT_EQ(255, channel);
    EXPECT_EQ(77, index) << "left as it was";

    // Locate: nothing for a device unnamed, unconnected or beyond the last.
    tDevice& receiver = Device(2);
    // In turn: neither named nor connected, connected without a name, named without a connection,
    // and one past the last index.
    Listen(receiver, {tDevice::kLocate});
    mMirror->Locate(2);
    receiver.SetConnected(true);
    mMirror->Locate(2);
    receiver.SetConnected(false);
    receiver.SetDeviceName("Named");
    mMirror->Locate(2);
    mMirror->Locate(50);
    Settle();
    EXPECT_TRUE(Heard(receiver).empty());
    const std::string errors = CaptureErrors([&] { EXPECT_EQ(&Device(0), mMirror->GetExternalDevice(50)); });
    EXPECT_TRUE(Contains(errors, "Unknown External Device index: 50")) << errors;
}

TEST_F(UIExternalDeviceMirrorTest, ChannelsBeyondTheFourthReadNoReading)
{
    tDevice& device = Device(0);
    // Channels are 0 to 3. Writes beyond them are dropped, and reads give a fixed value for each
    // reading: the lowest level or gain, or all bits set, as 255 for a byte and 0xFFFF for the
    // minutes.
    device.SetGain(4, 5);
    device.SetBatteryBars(9, 3);
    EXPECT_EQ(-18, device.Gain(4));
    EXPECT_EQ(255, device.BatteryBars(9));
    EXPECT_EQ(255, device.PowerSource(4));
    EXPECT_EQ(0xFFFF, device.BatteryMins(4));
    EXPECT_EQ(-120, device.RFLevel(4));
    EXPECT_EQ(-90, device.RMSAudioLevel(4));
    EXPECT_EQ(0xFFFFFFFFu, device.Freq(4));
    EXPECT_TRUE(device.ChannelName(4).isNull());
    const std::string errors = CaptureErrors([&] {
        EXPECT_EQ(SOURCE_MUTED_CHANNEL, device.AudioSource(4).mSourceType);
        EXPECT_EQ(0, device.Mute(4));
        device.PostMute(4, 1);
    });
    EXPECT_TRUE(Contains(errors, "Invalid channel index")) << errors;
    EXPECT_EQ(2u, CountOf(errors, "Invalid External Device Channel index: 4")) << errors;
}

TEST_F(UIExternalDeviceMirrorTest, ReportsCutShortOrWithoutTheirNulAreDroppedWithATrace)
{
    tDevice& device = Device(3);
    device.SetDeviceName("Kept");
    // Device 3 mirrors slot 4, so the reports below are sent in the name of the slot it belongs
    // to.
    const UWORD slot = Slot(4).GetHandle();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // Each payload lacks its end: texts without their NUL, a category without its byte, a two-byte
    // source, one byte for a 16-bit level or minutes, three for a 32-bit frequency. The channel is
    // added to the method number, so kRFLevel + 3 is channel 3.
    const std::vector<sCase> cases = {
        {tDevice::kNodeName, QByteArray("ABCDEFGH", 8)},
        {tDevice::kDeviceName, QByteArray("Other", 5)},
        {UWORD(tDevice::kChannelName + 2), QByteArray("Vox", 3)},
        {tDevice::kDeviceCategory, QByteArray()},
        {UWORD(tDevice::kAudioSource + 1), Bytes({1, 0})},
        {UWORD(tDevice::kRFLevel + 3), Bytes({1})},
        {tDevice::kFreq, Bytes({1, 2, 3})},
        {UWORD(tDevice::kBatteryMins + 1), Bytes({1})},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] {
            Deliver(0, slot, device.GetHandle(), c.mMethod, c.mData);
            Settle();
        });
        EXPECT_TRUE(Contains(errors, "dropped")) << std::hex << c.mMethod << errors;
    }
    // A dropped report leaves the field untouched: the name set above stays, and the others keep
    // their initial values.
    EXPECT_EQ("Kept", device.DeviceName());
    EXPECT_EQ("", device.NodeName());
    EXPECT_EQ("", device.ChannelName(2));
    EXPECT_EQ(DEV_CATEGORY_NONE, device.DeviceCategory());
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, device.AudioSource(1).mSourceType);
    EXPECT_EQ(-120, device.RFLevel(3));
    EXPECT_EQ(0xFFFFFFFFu, device.Freq(0));
    const std::string errors = CaptureErrors([&] {
        Deliver(0, mRegistry->GetHandle(), mMirror->GetHandle(), tMirror::kSystemActive, QByteArray());
        Settle();
    });
    EXPECT_TRUE(Contains(errors, "dropped")) << errors;
    EXPECT_FALSE(mMirror->GetShureSystemActive());
}

TEST(SocketLocationNamesTest, FiveNamesInOrderWithTheirValuesAndNoneBeyond)
{
    // Names and values are parallel lists: the value at a position is that position, so Name(2) is
    // the third name. Both must grow together.
    EXPECT_EQ(QStringList({"Unassigned", "Local Socket", "Ulvrin", "I/O Port 1", "I/O Port 2"}), SOCKET_LOCATION_NAMES);
    EXPECT_EQ(QList<int>({0, 1, 2, 3, 4}), SOCKET_LOCATION_VALUES);
    EXPECT_EQ("Ulvrin", nSocketLocations::Name(2));
    EXPECT_EQ("I/O Port 1", nSocketLocations::Name(3));
    // 5 is the first index past the end, 255 the largest byte and -1 the one below the start; each
    // gives an empty text instead of reading outside the list.
    for (int index : {5, 6, 255, -1})
    {
        EXPECT_TRUE(nSocketLocations::Name(index).isEmpty()) << index;
    }
}
} // namespace
