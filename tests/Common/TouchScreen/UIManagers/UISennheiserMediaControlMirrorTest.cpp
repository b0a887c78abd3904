// The touch screen's media-control mirror beside the engine's real registry and its 50 slots:
// every mirrored field filled by the slot's and the registry's own messages, every request
// reaching the registry byte for byte, the added receiver's address checks, the flags as the
// system switches, the searches, the derived names, and reports cut short or without their NUL.
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "tests/StageBox/Core/SennheiserMediaControlFixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace nSennheiserMediaControlTest;

namespace
{
typedef cUISennheiserMediaControlManager tMirror;
typedef cUISennheiserMediaControlDevice tDevice;

// The mirror is built over the base fixture's registry, and each test drives one side and reads
// the other. Messages travel only when Settle runs, so a value is checked after it, except where a
// test sets the mirror directly.
class UISennheiserMediaControlMirrorTest : public cSennheiserMediaControlFixture
{
public:
    // The order matters: the Qt application comes first because the mirror's signals need it, then
    // the base fixture with the registry, then the mirror that links to it. Taking the traces at
    // the end checks that linking logged nothing and gives the test body an empty log.
    void SetUp() override
    {
        // The queued signals need an event loop on this thread, the GUI thread here.
        if (QCoreApplication::instance() == nullptr)
        {
            // QCoreApplication keeps references to argc and argv for its whole life, so they are
            // static and not locals of SetUp. The application is never deleted, and later tests in
            // the same process find it through instance().
            static int argc = 1;
            static char name[] = "UISennheiserMediaControlMirrorTest";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        cSennheiserMediaControlFixture::SetUp();
        mMirror = &Make<tMirror>();
        Settle();
        const std::string errors = mErrors.Take();
        EXPECT_EQ("", errors);
    }
    void TearDown() override
    {
        // This runs while the base fixture is still up, since the base TearDown comes after it.
        mMirror->DestroyDrivers();
        cSennheiserMediaControlFixture::TearDown();
    }
    // Links made, messages delivered and the queued signals run, each a few rounds, as each
    // delivery may queue a signal and each signal a request.
    void Settle()
    {
        // The limit ends a build that never goes idle, so a broken link fails the checks instead
        // of hanging the run.
        for (int round = 0; round < 100000 && gSystemBuilder->IsBusy(); ++round)
        {
            DeliverAll();
        }
        // One round delivers messages and then runs the Qt signals they queued. A request posted
        // by such a signal needs the next round to arrive, and its answer the one after, so a
        // single round would stop halfway.
        for (int round = 0; round < 4; ++round)
        {
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }
    // Gives the hex text of a NUL-padded text field of fixed length. At most length - 1 bytes are
    // copied, so the last byte stays zero: "ab" with length 4 gives 61620000, and 70 characters
    // with length 65 give 64 of them and one 00.
    static std::string Field(const std::string& text, int length)
    {
        QByteArray field(length, '\0');
        memcpy(field.data(), text.data(), std::min<size_t>(text.size(), size_t(length - 1)));
        return field.toHex().toStdString();
    }
    // An index past the last device does not give null here: the mirror traces it and hands back
    // device 0, as the search test checks for 50.
    tDevice& Device(int index) { return *mMirror->GetExternalDevice(UBYTE(index)); }

    tMirror* mMirror = nullptr;
};

TEST_F(UISennheiserMediaControlMirrorTest, TheEngineSlotsValuesFillEveryMirroredField)
{
    // Before the protocol layer names its types the registry's list is empty: one empty entry.
    EXPECT_EQ(QStringList({""}), mMirror->GetAvailableDevices());
    // The registry sends the names as one text joined by commas, and the mirror splits it into a
    // list in the same order.
    mRegistry->SendOnAvailableDeviceList("EM Mic Receiver,SR IEM Transmitter");
    Settle();
    EXPECT_EQ(QStringList({"EM Mic Receiver", "SR IEM Transmitter"}), mMirror->GetAvailableDevices());
    Register(Id(1), true);
    Settle();
    // Slot 50 holds the first device: its mirror is device 49.
    tDevice& device = Device(49);
    EXPECT_EQ(QString::fromStdString(Id(1)), device.GetInitId());
    EXPECT_EQ("10.0.0.1", device.NodeName());
    EXPECT_EQ(1, device.GetDeviceType());
    EXPECT_TRUE(device.IsReceiverLayout());
    EXPECT_TRUE(device.IsConnected());
    EXPECT_TRUE(device.IsDeviceTypeValid());
    // Connecting asked the engine for the device's full state.
    const std::vector<std::string> asked = TakeSignals();
    // The request is searched for among the signals rather than compared with the whole list,
    // because connecting may raise others as well.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "state " + Id(1)), asked.end());

    sSennheiserMediaControlDeviceStateData state;
    // The spaces at both ends are deliberate: the mirror must read "Lead Vox", so the name is
    // trimmed on its way.
    state.mDeviceName = " Lead Vox ";
    state.mFrequency = 548200;
    state.mEMAFOut = -6;
    state.mMute = true;
    mRegistry->HandleStateDataUpdate(Id(1), state, true);
    sSennheiserMediaControlDeviceCyclicData cyclic;
    cyclic.mRFLevel = 300;
    // Peak and peak hold are sent as raw bytes and read back as levels: 1 becomes -12622 and 100
    // becomes 0, by the scale that MeterLevel is checked for further down.
    cyclic.mAudioPeak = 1;
    cyclic.mAudioPeakhold = 100;
    cyclic.mBatteryStatus = 70;
    mRegistry->HandleCyclicDataUpdate(Id(1), cyclic, true);
    mRegistry->SetAudioSource(QString::fromStdString(Id(1)), MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    Settle();
    EXPECT_EQ("Lead Vox", device.DeviceName());
    // In the receiver layout the device name belongs to the source side, with the channel number
    // before it, while the two targets show just their numbers. There is no third target, so index
    // 2 gives an empty text.
    EXPECT_EQ("1:Lead Vox", device.SourceChannelName());
    EXPECT_EQ("1", device.TargetChannelName(0));
    EXPECT_EQ("2", device.TargetChannelName(1));
    EXPECT_EQ("", device.TargetChannelName(2));
    EXPECT_EQ(548200u, device.GetFreq());
    EXPECT_EQ(-6, device.GetGain());
    EXPECT_EQ(1, device.GetMute());
    EXPECT_EQ(70, device.GetBatteryPercentage());
    // The level is compared with the slot's own value and not with the 300 sent in, so the check
    // holds whatever scaling the slot applies.
    EXPECT_EQ(mRegistry->GetSlot(49).GetRFLevel(), device.GetRFLevel());
    EXPECT_EQ(-12622, device.GetSourcePeak());
    EXPECT_EQ(0, device.GetSourcePeakhold());
    EXPECT_EQ(MakeAudioSource(SOURCE_LOCAL_INPUT, 2), device.GetAudioSource());
    cUISennheiserMediaControlDevice* found = nullptr;
    UBYTE index = 0;
    // The search must find the same object and index that the slot number led to. It is an ASSERT
    // because the two checks below mean nothing without a hit.
    ASSERT_TRUE(mMirror->FindExternalDevice(MakeAudioSource(SOURCE_LOCAL_INPUT, 2), found, index));
    EXPECT_EQ(&device, found);
    EXPECT_EQ(49, index);
    EXPECT_EQ("", mErrors.Take());
}

TEST_F(UISennheiserMediaControlMirrorTest, RequestsReachTheRegistryByteForByte)
{
    // What the registry passes on, and its answer to the switch.
    Listen(*mRegistry, {0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007, 0x100B, 0x100C, 0x100D});
    const std::string id = Id(4);
    const QString qid = QString::fromStdString(id);
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mPost;
        // The expected text is the method number in hex, an equals sign and the payload in hex. An
        // empty text means that nothing may be heard.
        std::string mHeard;
    };
    // The type and both halves of the channel differ, so the payload 050102 also fixes the byte
    // order: one byte of type, then the channel with its high byte first.
    sAudioTarget left{5, 0x0102};
    // The cases share one mirror and run in this order. The last one depends on the one before it,
    // because switching on is only "no change" once the system is already on.
    const std::vector<sCase> cases = {
        {"unassign all", [&] { mMirror->PostUnassignAllSources(); }, "1002="},
        {"unassign unconnected", [&] { mMirror->PostUnassignAllUnconnectedDevices(); }, "1003="},
        {"clear", [&] { mMirror->PostClearAllOfflineAndUnconnectedDevices(); }, "1004="},
        {"source", [&] { mMirror->PostAudioSource(qid, MakeAudioSource(3, 0x0203)); },
         "1005=" + Field(id, 65) + "030203"},
        {"left target", [&] { mMirror->PostAudioTargetLeft(qid, left); }, "1006=" + Field(id, 65) + "050102"},
        {"right target", [&] { mMirror->PostAudioTargetRight(qid, left); }, "1007=" + Field(id, 65) + "050102"},
        {"remove", [&] { mMirror->PostRemoveProtocolDevice(qid); }, "100c=" + Field(id, 65)},
        {"add by address", [&] { mMirror->postAddNewMediaControlDevice("192.168.1.20"); },
         "100b=" + Field("EM Mic Receiver,192.168.1.20,53212", 65)},
        {"a long id is cut to 64 bytes", [&] { mMirror->PostAddNewProtocolDevice(QString(70, 'x')); },
         "100b=" + Field(std::string(70, 'x'), 65)},
        {"system on", [&] { mMirror->postSetSystemActive(true); }, "100d=01"},
        {"on again: no change, no answer", [&] { mMirror->postSetSystemActive(true); }, ""},
    };
    for (const sCase& c : cases)
    {
        c.mPost();
        Settle();
        // The whole heard text is compared, so a second or unexpected message fails the case as
        // much as a missing one.
        EXPECT_EQ(c.mHeard, HeardText(*mRegistry)) << c.mWhat;
    }
    EXPECT_TRUE(mMirror->IsSystemEnabled()) << "the registry's answer came back";
}

TEST_F(UISennheiserMediaControlMirrorTest, AnAddressNoReceiverCanHavePostsNothing)
{
    Listen(*mRegistry, {0x100B});
    // Each entry breaks a different rule: the all-zero and all-ones addresses, both ends of the
    // multicast range, too few parts, a part above 255, trailing text, letters, an empty text and
    // leading zeros. The entry with a comma matters because the init id is itself joined by
    // commas, so the extra text would shift its parts.
    const char* const refused[] = {"0.0.0.0", "255.255.255.255", "224.0.0.1", "239.255.0.9", "1.2.3", "256.1.1.1",
                                   "10.0.0.1,99", "10.0.0.1 ", "a.b.c.d", "", "0010.0.0.1"};
    for (const char* address : refused)
    {
        // Settle runs inside the capture, so a message sent in spite of the trace would have
        // reached the registry before the heard text is read.
        const std::string errors = CaptureErrors([&] {
            mMirror->postAddNewMediaControlDevice(address);
            Settle();
        });
        EXPECT_EQ("", HeardText(*mRegistry)) << address;
        EXPECT_TRUE(Contains(errors, "No receiver added")) << address << errors;
    }
    EXPECT_EQ("EM Mic Receiver,10.1.2.3,53212", tMirror::ReceiverInitId("10.1.2.3"));
    // A first part of 223 is the last one before multicast, so this address must pass while 224 is
    // refused above. ReceiverInitId is static and shows the built id without posting anything.
    EXPECT_EQ("EM Mic Receiver,223.255.255.254,53212", tMirror::ReceiverInitId("223.255.255.254"));
}

TEST_F(UISennheiserMediaControlMirrorTest, TheFlagsReadFalseWhileTheSystemIsOff)
{
    // Both spies are attached before the first change, so they also record the announcements made
    // while the system is off.
    QSignalSpy registered(mMirror, &tMirror::DevicesRegisteredUpdated);
    QSignalSpy capacity(mMirror, &tMirror::DeviceCapacityUpdated);
    // From the registry: a device comes while the system is off.
    Register(Id(1));
    Settle();
    EXPECT_FALSE(mMirror->GetDevicesRegistered());
    // Exactly one signal is required before takeFirst, which must not be called on an empty list.
    ASSERT_EQ(1, registered.count());
    EXPECT_FALSE(registered.takeFirst().at(0).toBool());
    // The flag is stored at once but reads false until the system is on. That stored value is what
    // the switch-on below announces as true.
    mMirror->SetDeviceCapacity(true);
    EXPECT_FALSE(mMirror->GetDeviceCapacityExceeded());
    EXPECT_FALSE(capacity.takeFirst().at(0).toBool());
    // Switched on: both stored flags are announced.
    mMirror->postSetSystemActive(true);
    // The mirror turns on only when the registry's answer arrives, so the request and its answer
    // both have to be delivered here.
    Settle();
    ASSERT_TRUE(mMirror->IsSystemEnabled());
    EXPECT_TRUE(mMirror->GetDevicesRegistered());
    EXPECT_TRUE(registered.takeLast().at(0).toBool());
    EXPECT_TRUE(capacity.takeLast().at(0).toBool());
    // Off again: both read false, and announce it.
    mMirror->SetSystemEnabled(false);
    // The mirror was switched off directly, without asking the registry, so the signal is already
    // recorded and no Settle is needed. takeLast reads the newest announcement.
    EXPECT_FALSE(registered.takeLast().at(0).toBool());
    EXPECT_FALSE(mMirror->GetDeviceCapacityExceeded());
}

TEST_F(UISennheiserMediaControlMirrorTest, SearchesFindTheLowestDeviceAndNeverNone)
{
    Device(4).SetAudioSource(MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    // Device 9 gets the source before device 6, so finding 6 shows that the search goes by index
    // and not by the order of assignment.
    Device(9).SetAudioSource(MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    Device(6).SetAudioSource(MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    // The same target sits on the left of device 7 and on the right of device 3. The answer must
    // be 3 with isLeft false, so a lower index wins over a left side further up.
    Device(7).SetAudioTargetLeft(sAudioTarget{4, 8});
    Device(3).SetAudioTargetRight(sAudioTarget{4, 8});
    tDevice* device = nullptr;
    UBYTE index = 0;
    // It starts as true so that the false expected below can only have been written by the search.
    bool isLeft = true;
    // A muted source counts as no source. It is also what a device holds before any report, so
    // matching it would return a device that nobody assigned.
    EXPECT_FALSE(mMirror->FindExternalDevice(MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), device, index));
    ASSERT_TRUE(mMirror->FindExternalDevice(MakeAudioSource(SOURCE_LOCAL_INPUT, 3), device, index));
    EXPECT_EQ(6, index);
    ASSERT_TRUE(mMirror->FindExternalDevice(sAudioTarget{4, 8}, device, index, isLeft));
    EXPECT_EQ(3, index);
    EXPECT_FALSE(isLeft);
    // The all-zero target likewise stands for no target. The failed search must also clear the
    // pointer, which still holds device 3 from the search before.
    EXPECT_FALSE(mMirror->FindExternalDevice(sAudioTarget{0, 0}, device, index, isLeft));
    EXPECT_EQ(nullptr, device);
    // Valid indexes are 0 to 49, so 50 is the first one outside. Callers get device 0 and a trace,
    // never null.
    const std::string errors = CaptureErrors([&] { EXPECT_EQ(&Device(0), mMirror->GetExternalDevice(50)); });
    EXPECT_TRUE(Contains(errors, "Unknown External Device index: 50")) << errors;
}

TEST_F(UISennheiserMediaControlMirrorTest, NamesFollowTheInitIdTypeAndStereoMode)
{
    tDevice& device = Device(0);
    QSignalSpy added(mMirror, &tMirror::deviceAddedSignal);
    // Only an id of exactly three comma-separated parts is taken apart, and its middle part is the
    // node name. With one, two or four parts the whole id is used.
    const std::vector<std::pair<QString, QString>> nodes = {
        {"EM Mic Receiver,10.1.2.3,53212", "10.1.2.3"}, {"plain", "plain"}, {"a,b", "a,b"}, {"a,b,c,d", "a,b,c,d"},
        {"", ""}};
    for (const auto& [id, node] : nodes)
    {
        device.SetInitId(id);
        EXPECT_EQ(node, device.NodeName()) << id.toStdString();
    }
    EXPECT_EQ(4, added.count()) << "an init id gone empty is no added device";

    device.SetDeviceType(2);
    // The stereo mode is set before the name because the channel names are built when a name
    // arrives. Type 2 puts the device name on the targets and leaves the source with its bare
    // number, the reverse of type 1.
    device.SetStereoMode(1);
    device.SetDeviceName("Wedge");
    EXPECT_EQ("1", device.SourceChannelName());
    EXPECT_EQ("L:Wedge", device.TargetChannelName(0));
    EXPECT_EQ("R:Wedge", device.TargetChannelName(1));
    device.SetStereoMode(0);
    EXPECT_EQ("L:Wedge", device.TargetChannelName(0)) << "kept until the next name";
    device.SetDeviceName("Wedge");
    EXPECT_EQ("1:Wedge", device.TargetChannelName(0));
    EXPECT_EQ("2:Wedge", device.TargetChannelName(1));
    // A type this side does not know keeps the layout.
    device.SetDeviceType(7);
    // Setting a new name rebuilds the channel names, so this shows that type 7 left the
    // target-side layout of type 2 in place.
    device.SetDeviceName("Side");
    EXPECT_EQ("1:Side", device.TargetChannelName(0));

    // The four rows fit one line: the byte times 127.5, less 12750, with the fraction dropped.
    // Byte 1 gives -12622.5 and so -12622, and byte 255 gives 19762.5 and so 19762.
    const std::vector<std::pair<UBYTE, SLONG>> meters = {{0, -12750}, {1, -12622}, {100, 0}, {255, 19762}};
    for (const auto& [byte, level] : meters)
    {
        EXPECT_EQ(level, tDevice::MeterLevel(byte)) << int(byte);
    }
}

TEST_F(UISennheiserMediaControlMirrorTest, GainAndMuteRequestsReachTheSlot)
{
    Register(Id(1), true);
    Settle();
    // Drops the signals raised by registering and connecting, so that the list compared below
    // holds the requests alone.
    TakeSignals();
    tDevice& device = Device(49);
    // No change must send nothing: four calls are made, and three signals are expected.
    device.PostGainDelta(tDevice::NO_CHANGE);
    device.PostGainDelta(tDevice::STEP_UP);
    device.PostGainDelta(tDevice::STEP_DOWN);
    device.PostMute(1);
    Settle();
    // The full list is compared, so the order of the requests counts too. The extra parentheses
    // keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"gain " + Id(1) + " 1", "gain " + Id(1) + " -1", "mute " + Id(1) + " 1"}),
              TakeSignals());
}

TEST_F(UISennheiserMediaControlMirrorTest, ReportsCutShortOrWithoutTheirNulAreDroppedWithATrace)
{
    tDevice& device = Device(2);
    // A known name is set first, so that a faulty name report would be seen to overwrite it.
    device.SetDeviceName("Kept");
    // The reports carry the real slot's handle as their sender, so they are dropped for their
    // content and not for coming from a stranger.
    const UWORD slot = mRegistry->GetSlot(2).GetHandle();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // The explicit lengths leave out the NUL that ends a literal, so these texts arrive without
    // one. The other entries are payloads too short for their method, one of them empty.
    const std::vector<sCase> cases = {
        {0x1000, QByteArray("abc", 3)}, {0x1005, QByteArray("Other", 5)}, {0x1001, Bytes({1})},
        {0x1006, Bytes({1, 2})},        {0x1007, QByteArray()},           {0x100E, Bytes({1, 2})},
        {0x1011, Bytes({1, 0})},        {0x1013, Bytes({1})},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] {
            Deliver(0, slot, device.GetHandle(), c.mMethod, c.mData);
            Settle();
        });
        EXPECT_TRUE(Contains(errors, "dropped")) << std::hex << c.mMethod << errors;
    }
    EXPECT_EQ("Kept", device.DeviceName());
    // From here on the fields must still hold their starting values, including the all-ones
    // frequency that stands until a first report.
    EXPECT_EQ("", device.GetInitId());
    EXPECT_EQ(0, device.GetDeviceType());
    EXPECT_EQ(0xFFFFFFFFu, device.GetFreq());
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, device.GetAudioSource().mSourceType);
    // Manager reports too.
    const std::string errors = CaptureErrors([&] {
        Deliver(0, mRegistry->GetHandle(), mMirror->GetHandle(), 0x100D, QByteArray());
        Deliver(0, mRegistry->GetHandle(), mMirror->GetHandle(), 0x1001, QByteArray("x,y", 3));
        Settle();
    });
    // Exactly two traces are expected, one for the empty flag report and one for the list without
    // its NUL.
    EXPECT_EQ(2u, CountOf(errors, "dropped")) << errors;
    EXPECT_EQ(QStringList({""}), mMirror->GetAvailableDevices());
}
} // namespace
