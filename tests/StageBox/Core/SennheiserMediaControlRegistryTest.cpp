// The media-control registry and its slots on the syscall thread's messages:
// where devices land, reuse and capacity, state and cyclic values into the
// slots, the clip flags, switching the system off, the rebuilding of the
// lists (one key per slot), the slots' own messages, resets and answers, the
// registry's commands and flags, and the show status with payloads cut short
// or damaged.
#include "tests/StageBox/Core/SennheiserMediaControlFixture.h"

#include "JVNet/Core/MethodNumbers.h"

#include <algorithm>
#include <set>

using namespace nSennheiserMediaControlTest;

namespace
{
// Adds nothing to its base; the type gives these tests their suite name. Register() and Remove()
// deliver the resulting messages themselves, while a test that calls the registry directly runs
// DeliverAll() before it checks anything. HeardText() empties the screen's whole log, not just the
// entries of the publisher asked for, so messages from another publisher must be read first or
// they are lost.
class SennheiserMediaControlRegistryTest : public cSennheiserMediaControlFixture
{
};

// ---------------------------------------------------------------- registration

TEST_F(SennheiserMediaControlRegistryTest, NewDevicesTakeSlotsFromTheTopAndKeepThemWhenReported)
{
    Listen(*mRegistry, {tRegistry::DevicesRegistered, tRegistry::DeviceCapacityExceeded});
    Register(Id(1));
    Register(Id(2), true);
    // Slot numbers here start at 1 and Slot() subtracts one for the registry's index, so the first
    // device lands in number 50, index 49.
    EXPECT_EQ(50, SlotOf(Id(1)));
    EXPECT_EQ(49, SlotOf(Id(2)));
    // DevicesRegistered (1009) is heard once for the two devices, while the capacity flag (100a)
    // is sent with each registration even though it stays 0.
    EXPECT_EQ("1009=01 100a=00 100a=00", HeardText(*mRegistry));
    EXPECT_TRUE(Slot(49).GetConnected());
    EXPECT_EQ(SENNHEISER_MC_EM_MIC_RECEIVER, Slot(50).GetDeviceType());

    // Reported again: the same slot; its init id is sent again and its connection follows the report.
    Listen(Slot(49), {tSlot::InitId, tSlot::Connected, tSlot::DeviceType});
    Register(Id(2), true);
    EXPECT_EQ(49, SlotOf(Id(2)));
    // The connection drops to 00 before the type is sent and then rises to 01, although the device
    // was connected all along. Text() adds the closing zero, so the expected hex of the id ends in
    // 00.
    EXPECT_EQ("1000=" + Text(Id(2)).toHex().toStdString() + " 1003=00 1001=0001 1003=01", HeardText(Slot(49)));
}

TEST_F(SennheiserMediaControlRegistryTest, AFullRegistryReusesTheFirstIdleSlotOrTakesNoDevice)
{
    Listen(*mRegistry, {tRegistry::DeviceCapacityExceeded});
    for (int i = 1; i <= 50; ++i)
    {
        // Only devices 3 and 5 are unconnected, which leaves them as the two candidates for reuse.
        Register(Id(i), i != 3 && i != 5);
    }
    // The flag is up as soon as the 50th slot is taken; no device has been turned away yet, and
    // device 3 could still give up its slot.
    EXPECT_TRUE(mRegistry->GetDeviceCapacityExceededPublished());
    // Device 3 is unconnected and unassigned; device 5 has a source.
    mRegistry->SetAudioSource(QString::fromStdString(Id(5)), MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    DeliverAll();
    // Read before device 51 arrives, because SlotOf() searches by init id and gives 0 once the
    // slot carries another device.
    const int slotOf3 = SlotOf(Id(3));
    Register(Id(51), true);
    EXPECT_EQ(slotOf3, SlotOf(Id(51)));
    EXPECT_EQ(0, SlotOf(Id(3)));
    // Device 51 came in connected and device 5 has its source, so no idle slot is left and device
    // 52 gets none.
    Register(Id(52));
    EXPECT_EQ(0, SlotOf(Id(52))) << "every other device is connected or assigned";
    EXPECT_NE(0, SlotOf(Id(5)));

    Remove(Id(51));
    // One freed slot is enough to lower the flag again.
    EXPECT_FALSE(mRegistry->GetDeviceCapacityExceededPublished());
    EXPECT_EQ(0, SlotOf(Id(51)));
}

TEST_F(SennheiserMediaControlRegistryTest, AnInitIdLongerThanASlotKeepsIsRefusedBeforeAnySlotChanges)
{
    Listen(Slot(50), {tSlot::InitId});
    // 16 characters, 45 of filler and 6 more make 67, three above the 64 that a slot can hold.
    const std::string longId = "EM Mic Receiver," + std::string(45, 'h') + ",53212";
    ASSERT_GT(longId.size(), 64u);
    const std::string errors = CaptureErrors([&] { Register(longId); });
    EXPECT_TRUE(Contains(errors, "gets no slot")) << errors;
    EXPECT_EQ("", HeardText(Slot(50)));
    EXPECT_TRUE(mRegistry->AssignedSlots().empty());
    // The removal names the device by its full 67 characters; a cut id would not match the device
    // that was reported.
    EXPECT_EQ((std::vector<std::string>{"remove " + longId}), TakeSignals());
}

// ---------------------------------------------------------------- values

TEST_F(SennheiserMediaControlRegistryTest, StateAndCyclicValuesReachTheSlotWhenTheyChange)
{
    Register(Id(1), true);
    cSennheiserMediaControlDevice& slot = Slot(50);
    Listen(slot, {tSlot::DeviceName, tSlot::Frequency, tSlot::Mute, tSlot::Gain, tSlot::StereoMode, tSlot::Battery,
                  tSlot::RFLevel, tSlot::SourceMeter, tSlot::TargetLeftMeter, tSlot::TargetRightMeter});
    sSennheiserMediaControlDeviceStateData state;
    state.mDeviceName = "Lead Vox";
    // This value needs 33 bits. The slot's frequency has 32, so only the low part, 00000010, is
    // expected below.
    state.mFrequency = 0x100000010ull;
    state.mEMAFOut = -6;
    mRegistry->HandleStateDataUpdate(Id(1), state, false);
    DeliverAll();
    // Mute and stereo mode are also listened to but stay silent, since the record's values equal
    // those already in the slot. The gain of -6 travels as the signed byte fa.
    EXPECT_EQ("1005=" + Text("Lead Vox").toHex().toStdString() + " 1006=00000010 1008=fa", HeardText(slot));
    mRegistry->HandleStateDataUpdate(Id(1), state, false);
    DeliverAll();
    EXPECT_EQ("", HeardText(slot)) << "an equal record sends nothing";
    // With the last argument true, the same record is sent in full, including the mute (1007) and
    // stereo mode (100b) that were left out before.
    mRegistry->HandleStateDataUpdate(Id(1), state, true);
    DeliverAll();
    EXPECT_EQ("1005=" + Text("Lead Vox").toHex().toStdString() + " 1006=00000010 1007=00 1008=fa 100b=00",
              HeardText(slot));

    sSennheiserMediaControlDeviceCyclicData cyclic;
    // 300 is 0x12c and the level is sent as one byte, so 2c is what arrives.
    cyclic.mRFLevel = 300;
    cyclic.mAudioPeak = 90;
    cyclic.mAudioPeakhold = 100;
    cyclic.mAFPeakhold1 = 99;
    mRegistry->HandleCyclicDataUpdate(Id(1), cyclic, false);
    DeliverAll();
    // A meter is sent as peak, peak hold and clip flag: 90, 100 and 1 give 5a6401. A hold of 100
    // sets the flag and 99 (63) does not, which pins the limit from both sides. The right meter
    // and the battery did not change and are not sent.
    EXPECT_EQ("100a=2c 100e=5a6401 100f=006300", HeardText(slot));
    EXPECT_TRUE(slot.GetMeter(0).mClip);
    EXPECT_FALSE(slot.GetMeter(1).mClip);
    cyclic.ResetData();
    mRegistry->HandleCyclicDataUpdate(Id(1), cyclic, true);
    DeliverAll();
    // The forced update sends all five cyclic values, even the battery and right meter that never
    // changed. The source's clip flag falls together with its peak hold.
    EXPECT_EQ("100a=00 1009=ff 100e=000000 100f=000000 1010=000000", HeardText(slot));
    EXPECT_EQ(255, slot.GetBattery());

    // Reports for a device without a slot change nothing.
    mRegistry->HandleCyclicDataUpdate(Id(9), cyclic, true);
    mRegistry->HandleDeviceConnectionStateUpdate(Id(9), true);
    DeliverAll();
    EXPECT_EQ("", HeardText(slot));
}

TEST_F(SennheiserMediaControlRegistryTest, SwitchingOffUnassignsEveryDeviceAndRemovesTheIdleOnes)
{
    // The system has to be on first; otherwise switching it off below would be no change and would
    // emit nothing.
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    Register(Id(1), true);
    Register(Id(2), false);
    Register(Id(3), false);
    mRegistry->SetAudioSource(QString::fromStdString(Id(1)), MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
    mRegistry->SetAudioSource(QString::fromStdString(Id(3)), MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    DeliverAll();
    TakeSignals();
    Listen(*mRegistry, {tRegistry::SystemEnabled});
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({0}));
    EXPECT_EQ("100d=00", HeardText(*mRegistry));
    // Device 3 had a source and is still removed, so the unassigning has to come before the search
    // for idle devices. Device 1 is connected: it loses its source but stays.
    EXPECT_EQ((std::vector<std::string>{"enable off", "remove " + Id(2), "remove " + Id(3)}), TakeSignals());
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, Slot(50).GetAudioSource().mSourceType);
    // The same setting again informs nobody; the stored parameter is always passed on.
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({0}));
    EXPECT_EQ("", HeardText(*mRegistry));
    SendTo(*mRegistry, tRegistry::SystemEnabled, Bytes({0}));
    EXPECT_EQ("100d=00", HeardText(*mRegistry));
    EXPECT_TRUE(TakeSignals().empty());
}

// ---------------------------------------------------------------- suspending and rebuilding

TEST_F(SennheiserMediaControlRegistryTest, RebuildingTheListsKeepsOneKeyPerSlot)
{
    Register(Id(1));
    Register(Id(2));
    // From here until ReInitDeviceKeys() the lists are suspended, yet registering and removing a
    // device must still work.
    mRegistry->ResetDeviceKeys();
    // A device taken on while suspended takes a free key, then goes: its key ends the free list.
    Register(Id(3));
    const int slotOf3 = SlotOf(Id(3));
    Remove(Id(3));
    TakeSignals();
    mRegistry->ReInitDeviceKeys();
    DeliverAll();
    // Joining both lists and sorting them shows a key that is missing, doubled or held in both:
    // the result must be exactly 0 to 49.
    std::vector<int> all = mRegistry->AssignedSlots();
    const std::vector<int> free = mRegistry->FreeSlots();
    all.insert(all.end(), free.begin(), free.end());
    std::sort(all.begin(), all.end());
    std::vector<int> each(50);
    for (int i = 0; i < 50; ++i)
    {
        each[size_t(i)] = i;
    }
    EXPECT_EQ(each, all);
    std::vector<int> assigned = mRegistry->AssignedSlots();
    std::sort(assigned.begin(), assigned.end());
    std::vector<int> expected;
    for (int number = 1; number <= 50; ++number)
    {
        if (Slot(number).IsDeviceInitialisedWithAssignments())
        {
            // Lists hold keys counted from 0, so slot number 50 is expected as key 49.
            expected.push_back(number - 1);
        }
    }
    EXPECT_EQ(expected, assigned);
    EXPECT_NE(0, slotOf3);
    // A new device now empties no slot that still holds one.
    Register(Id(4));
    for (int index : expected)
    {
        EXPECT_TRUE(Slot(index + 1).IsDeviceInitialisedWithAssignments()) << index;
    }
    const std::vector<std::string> emitted = TakeSignals();
    // The signals were last emptied before the rebuild, so this add comes from the rebuild
    // announcing a device that was already held. Searching the list leaves room for other signals
    // in between.
    EXPECT_NE(emitted.end(), std::find(emitted.begin(), emitted.end(), "add " + std::string(Slot(expected[0] + 1).GetInitId())));
}

TEST_F(SennheiserMediaControlRegistryTest, ResettingAllDevicesEmptiesTheirSlots)
{
    Register(Id(1));
    // Gives the slot a source other than the muted one, so that the check after the reset can tell
    // a cleared slot from an untouched one.
    mRegistry->SetAudioSource(QString::fromStdString(Id(1)), MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
    DeliverAll();
    mRegistry->ResetAllDevices();
    DeliverAll();
    EXPECT_FALSE(Slot(50).IsDeviceInitialisedWithAssignments());
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, Slot(50).GetAudioSource().mSourceType);
    EXPECT_TRUE(mRegistry->AssignedSlots().empty());
}

// ---------------------------------------------------------------- slots

TEST_F(SennheiserMediaControlRegistryTest, ASlotCutsItsTextsAndAnEmptyInitIdResetsIt)
{
    cSennheiserMediaControlDevice& slot = Slot(7);
    SendTo(slot, tSlot::InitId, Text(std::string(70, 'i')));
    SendTo(slot, tSlot::DeviceName, Text(std::string(20, 'n')));
    SendTo(slot, tSlot::AudioSource, Bytes({SOURCE_LOCAL_INPUT}) + Word(4));
    // 0xF4 is 244 unsigned and is read as a signed byte: 244 - 256 = -12.
    SendTo(slot, tSlot::Gain, Bytes({0xF4}));
    EXPECT_EQ(std::string(64, 'i'), slot.GetInitId());
    EXPECT_EQ(std::string(16, 'n'), slot.GetDeviceName());
    EXPECT_EQ(-12, slot.GetGain());

    ListenAll(slot);
    SendTo(slot, tSlot::InitId, Text(""));
    // An empty init id sends each value at its default: frequency ffffffff, gain e8 (-24), battery
    // ff, and source type 0x11 with number 0, the muted channel. 1004 and 100c are absent because
    // they are commands and hold no value.
    EXPECT_EQ("1000=00 1001=0000 1002=01 1003=00 1005=00 1006=ffffffff 1007=00 1008=e8 1009=ff 100a=00 100b=00 "
              "100e=000000 100f=000000 1010=000000 1011=110000 1012=000000 1013=000000",
              HeardText(slot));
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, slot.GetAudioSource().mSourceType);
}

TEST_F(SennheiserMediaControlRegistryTest, ASlotAnswersNewSubscribersAndForwardsItsCommands)
{
    cSennheiserMediaControlDevice& slot = Slot(3);
    // The slot needs an init id before the commands below, since the signals they turn into name
    // the device by it.
    SendTo(slot, tSlot::InitId, Text(Id(3)));
    mScreen->mReceived.clear();
    Subscribe(slot, 0, mScreen->GetHandle(), tSlot::Frequency, tSlot::Frequency, true);
    Subscribe(slot, 0, mScreen->GetHandle(), tSlot::Gain, tSlot::Gain, true);
    Subscribe(slot, 0, mScreen->GetHandle(), tSlot::Battery, tSlot::Battery, true);
    Subscribe(slot, 0, mScreen->GetHandle(), tSlot::SetMuteRequest, tSlot::SetMuteRequest);
    Subscribe(slot, 0, mScreen->GetHandle(), tSlot::RequestState, tSlot::RequestState);
    // Subscriptions made with the last argument true are answered with the current value at once.
    // The two command subscriptions are not, so three words are heard and no more.
    EXPECT_EQ("1006=ffffffff 1008=e8 1009=ff", HeardText(slot));

    SendTo(slot, tSlot::RequestState);
    SendTo(slot, tSlot::SetMuteRequest, Bytes({1}));
    SendTo(slot, tSlot::GainStepRequest, Bytes({0xFF}));
    EXPECT_EQ((std::vector<std::string>{"state " + Id(3), "mute " + Id(3) + " 1", "gain " + Id(3) + " -1"}),
              TakeSignals());
    // The state request has no payload, hence nothing after its equals sign. The gain step is
    // missing because the screen did not subscribe to it.
    EXPECT_EQ("1004= 100c=01", HeardText(slot)) << "commands are passed on to their subscribers too";

    // Cut payloads are traced and change nothing.
    const std::string errors = CaptureErrors([&] {
        // In turn: a frequency of two bytes instead of four, a mute request without its byte, a
        // text without a closing zero, and a target with a type but no number.
        SendTo(slot, tSlot::Frequency, Bytes({1, 2}));
        SendTo(slot, tSlot::SetMuteRequest);
        SendTo(slot, tSlot::DeviceName, QByteArray("abc", 3));
        SendTo(slot, tSlot::AudioTargetLeft, Bytes({1}));
    });
    EXPECT_EQ(4u, CountOf(errors, "dropped")) << errors;
    EXPECT_EQ(0xFFFFFFFFu, slot.GetFrequency());
    EXPECT_TRUE(TakeSignals().empty());
}

TEST_F(SennheiserMediaControlRegistryTest, AnEmptySlotLosesLeftoversAtStartAndAHeldOneKeepsThemOverARestart)
{
    SendTo(Slot(4), tSlot::DeviceName, Text("Leftover"));
    SendTo(Slot(5), tSlot::InitId, Text(Id(5)));
    SendTo(Slot(5), tSlot::DeviceName, Text("Kept"));
    SendTo(Slot(5), tSlot::AudioTargetRight, Bytes({3}) + Word(9));
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    Restart();
    // Slot 4 had a name but no init id, so it counts as empty and the restart clears it.
    EXPECT_STREQ("", Slot(4).GetDeviceName());
    EXPECT_STREQ("Kept", Slot(5).GetDeviceName());
    EXPECT_EQ(3, Slot(5).GetAudioTargetRight().mTargetType);
    EXPECT_EQ(9, Slot(5).GetAudioTargetRight().mTargetNumber);
    EXPECT_TRUE(mRegistry->GetSystemEnabled());
    // Key 4 is slot number 5; the assigned list is built again from what the slots hold.
    EXPECT_EQ((std::vector<int>{4}), mRegistry->AssignedSlots());
    EXPECT_TRUE(mRegistry->GetDevicesRegisteredPublished());
}

// ---------------------------------------------------------------- commands and status

TEST_F(SennheiserMediaControlRegistryTest, CommandsBecomeSignalsAndBadPayloadsAreDropped)
{
    ListenAll(*mRegistry);
    SendTo(*mRegistry, tRegistry::AddDevice, Text(Id(1)));
    SendTo(*mRegistry, tRegistry::RemoveDevice, Text(Id(1)));
    // 258 is 0x0102, so a lost or swapped byte in the number would show up as another value.
    SendTo(*mRegistry, tRegistry::SetAudioSourceParameter, AssignmentRequest(Id(1), SOURCE_LOCAL_INPUT, 258));
    SendTo(*mRegistry, tRegistry::SetAudioTargetRightParameter, AssignmentRequest(Id(1), 4, 2));
    SendTo(*mRegistry, tRegistry::UnassignAllChannelsParameter);
    SendTo(*mRegistry, tRegistry::ClearAllUnconnectedAndMutedDevicesParameter);
    EXPECT_EQ((std::vector<std::string>{"add " + Id(1), "remove " + Id(1), "source " + Id(1) + " " + std::to_string(SOURCE_LOCAL_INPUT) + ":258",
                                        "right " + Id(1) + " 4:2", "unassign all", "clear"}),
              TakeSignals());
    // Throws away what the valid commands published, so that the later check for silence covers
    // the damaged ones alone.
    HeardText(*mRegistry);

    const std::string errors = CaptureErrors([&] {
        // A full request is 65 + 1 + 2 = 68 bytes, and this one lacks the last. The next has the
        // right length but no zero in its id field, so length alone is not enough to accept a
        // request.
        SendTo(*mRegistry, tRegistry::SetAudioSourceParameter, AssignmentRequest(Id(1), 1, 1).left(67));
        SendTo(*mRegistry, tRegistry::SetAudioTargetLeftParameter, QByteArray(68, 'x'));
        SendTo(*mRegistry, tRegistry::AddDevice, QByteArray("EM Mic Receiver,1", 17));
        SendTo(*mRegistry, tRegistry::RemoveDevice);
        SendTo(*mRegistry, tRegistry::SetSystemEnabled);
        SendTo(*mRegistry, tRegistry::AvailableDeviceTypes, QByteArray("x", 1));
    });
    EXPECT_EQ(6u, CountOf(errors, "dropped")) << errors;
    EXPECT_TRUE(TakeSignals().empty());
    EXPECT_EQ("", HeardText(*mRegistry));

    // Published values: manager connected only on a change, devices registered always.
    SendTo(*mRegistry, tRegistry::ManagerConnected, Bytes({1}));
    SendTo(*mRegistry, tRegistry::ManagerConnected, Bytes({1}));
    SendTo(*mRegistry, tRegistry::DevicesRegistered, Bytes({0}));
    SendTo(*mRegistry, tRegistry::AvailableDeviceTypes, Text("EM Mic Receiver,SR IEM Transmitter"));
    EXPECT_EQ("1000=01 1009=00 1001=" + Text("EM Mic Receiver,SR IEM Transmitter").toHex().toStdString(),
              HeardText(*mRegistry));
}

TEST_F(SennheiserMediaControlRegistryTest, TheStatusCarriesTheSlotsDevicesWhileEnabled)
{
    // Asks the registry for its status as the screen and picks the OK reply out of the messages
    // received. Without a reply it returns a text that equals no expected status, so the
    // comparison fails.
    auto status = [&] {
        mScreen->mReceived.clear();
        Deliver(0, mScreen->GetHandle(), mRegistry->GetHandle(), M_ALL_GET_CURRENT_STORE);
        for (const sReceivedMessage& m : mScreen->mReceived)
        {
            if (m.mMethod == M_REPLY_OK)
            {
                return m.mData;
            }
        }
        return QByteArray("none");
    };
    // The three leading bytes are the version, the enabled flag and the number of records.
    EXPECT_EQ(Bytes({1, 0, 0}), status());
    // Slot 7 is filled before slot 3 so that the records can be seen to follow slot order, not the
    // order of arrival.
    SendTo(Slot(7), tSlot::InitId, Text(Id(7)));
    SendTo(Slot(3), tSlot::InitId, Text(Id(3)));
    SendTo(Slot(3), tSlot::AudioSource, Bytes({SOURCE_LOCAL_INPUT}) + Word(5));
    SendTo(Slot(3), tSlot::AudioTargetLeft, Bytes({2}) + Word(6));
    EXPECT_EQ(Bytes({1, 0, 0}), status()) << "disabled: no devices";
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    const QByteArray taken = status();
    // A record is a 65-byte id and three assignments of 3 bytes each, 74 in all; two of them after
    // the 3 leading bytes make 151.
    ASSERT_EQ(151, taken.size());
    EXPECT_EQ(Bytes({1, 1, 2}), taken.left(3));
    QByteArray record3(65, '\0');
    memcpy(record3.data(), Id(3).data(), Id(3).size());
    record3 += Bytes({SOURCE_LOCAL_INPUT}) + Word(5) + Bytes({2}) + Word(6) + Bytes({0}) + Word(0);
    EXPECT_EQ(record3.toHex(), taken.mid(3, 74).toHex());
    // The second record starts at 3 + 74 = 77, and the string ends at the first zero of the id
    // field.
    EXPECT_EQ(Id(7), std::string(taken.constData() + 77));

    // Given back: every device dropped, then each added with its assignments, in record order.
    TakeSignals();
    SendTo(*mRegistry, M_ALL_SET_CURRENT_STORE, taken);
    // Device 7 was never assigned, yet its three assignments are sent as well: the muted source
    // 17:0 and two empty targets.
    EXPECT_EQ((std::vector<std::string>{"remove all", "unassign all", "clear", "add " + Id(3),
                                        "source " + Id(3) + " " + std::to_string(SOURCE_LOCAL_INPUT) + ":5", "left " + Id(3) + " 2:6",
                                        "right " + Id(3) + " 0:0", "add " + Id(7), "source " + Id(7) + " 17:0",
                                        "left " + Id(7) + " 0:0", "right " + Id(7) + " 0:0"}),
              TakeSignals());
}

TEST_F(SennheiserMediaControlRegistryTest, ABadStatusIsTracedAndChangesNothing)
{
    QByteArray record(65, '\0');
    // The 30 characters leave 35 zeros in the field, so this id is properly closed and the case
    // using it fails on the record count alone.
    memcpy(record.data(), "EM Mic Receiver,10.0.0.1,53212", 30);
    record += QByteArray(9, '\0');
    struct sCase
    {
        QByteArray mPayload;
        const char* mTrace;
    };
    // The cases are a wrong version, a header one byte short, two records announced but one
    // carried, 51 records of the right total size for 50 slots, and an id that fills its field
    // without a zero.
    const sCase cases[] = {
        {Bytes({2, 1, 0}), "External Protocol Manager version mismatch: 1 -- 2"},
        {Bytes({1, 1}), "too short"},
        {Bytes({1, 1, 2}) + record, "cannot hold"},
        {Bytes({1, 1, 51}) + QByteArray(74 * 51, '\0'), "cannot hold"},
        {Bytes({1, 1, 1}) + QByteArray(74, 'x'), "without its end"},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { SendTo(*mRegistry, M_ALL_SET_CURRENT_STORE, c.mPayload); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_TRUE(TakeSignals().empty()) << c.mTrace;
        // Each payload has its enabled byte set to 1, so a flag still off shows that the payload
        // was refused before any part of it was applied. This also lets the cases share one
        // registry.
        EXPECT_FALSE(mRegistry->GetSystemEnabled());
    }
}
} // namespace
