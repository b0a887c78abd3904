// The registry's records and lists as the receiver side and the worker use
// them: where devices land, reuse and capacity, value updates for known and
// unknown devices, the full status, restoring assignments and clean-up; and
// its net object: the commands, the flags, the system switch and the show
// status, with payloads that are cut short or damaged.
#include "tests/StageBox/Core/ExternalDeviceFixture.h"

using namespace nExternalDeviceTest;

namespace
{
// Tests call the registry's operations directly, as the worker would, or send it messages with
// SendTo. DeliverAll then applies the queued slot messages, so expectations on a slot come after
// it.
class ExternalDeviceRegistryTest : public cExternalDeviceFixture
{
public:
    // An unassigned channel is stored as this source rather than left empty. In signal texts it
    // reads "17:0".
    static sAudioSource None() { return MakeAudioSource(SOURCE_MUTED_CHANNEL, 0); }
    // The channel counts from 0, so 3 is the last of a device's four.
    void Assign(const char* name, int channel, sAudioSource source)
    {
        mRegistry->DeviceAudioSourceSet(name, source, UBYTE(channel));
        DeliverAll();
    }
    // Device i lands in slot 50 - i: D0000000 in slot 50, D0000005 in slot 45, D0000049 in slot 1.
    // Tests rely on this mapping when they name slots.
    void FillAllSlots(bool connected)
    {
        for (int i = 0; i < 50; ++i)
        {
            char name[16];
            // One letter and seven digits make exactly 8 characters, the longest node name the
            // registry accepts.
            snprintf(name, sizeof(name), "D%07d", i);
            ASSERT_TRUE(Discover(name, DEV_CATEGORY_ULXD, connected));
        }
    }
    // Builds one device record as it stands in a status payload: 9 bytes of name, then category,
    // count and mode, then 3 bytes for each source. With four sources that is 9 + 3 + 12 = 24
    // bytes, the size the damaged-status cases count on.
    static QByteArray Record(const char* name, int category, int count, int mode,
                             std::initializer_list<sAudioSource> sources)
    {
        // The field starts as nine zero bytes and only the name's characters are copied in, so a
        // name of up to 8 characters keeps its terminating NUL.
        QByteArray record(9, '\0');
        memcpy(record.data(), name, strlen(name));
        record += Bytes({category, count, mode});
        for (const sAudioSource& s : sources)
        {
            record += Source(s.mSourceType, s.mSourceNumber);
        }
        return record;
    }
};

// ---------------------------------------------------------------- registration

TEST_F(ExternalDeviceRegistryTest, NewDevicesTakeSlotsFromTheTopAndDevicesRegisteredRisesOnce)
{
    // The link must exist before the first device arrives, or the flag's single rise would be
    // missed.
    Listen(*mRegistry, {cExternalDeviceManager::DevicesRegistered});
    EXPECT_TRUE(Discover("AAAAAAAA"));
    EXPECT_TRUE(Discover("BBBBBBBB"));
    EXPECT_TRUE(Discover("CCCCCCCC"));
    EXPECT_EQ(50, SlotOf("AAAAAAAA"));
    EXPECT_EQ(49, SlotOf("BBBBBBBB"));
    EXPECT_EQ(48, SlotOf("CCCCCCCC"));
    // Three registrations, one message: the flag is sent when it changes from 0 to 1 and not again
    // for the second and third device.
    EXPECT_EQ("1005=01", HeardText(*mRegistry));
    EXPECT_TRUE(mRegistry->GetDevicesRegisteredPublished());
    EXPECT_EQ(DEV_CATEGORY_ULXD, Slot(50).GetCategory());
    EXPECT_FALSE(Slot(50).GetConnected());
}

TEST_F(ExternalDeviceRegistryTest, AKnownDeviceOnlyChangesCategoryAndConnectedAndNeverTakesASecondSlot)
{
    ASSERT_TRUE(Discover("AAAAAAAA", DEV_CATEGORY_ULXD));
    // Listening starts after the first registration, so the text below holds just what the second
    // discovery changes: the category (1001) and the connected flag (1002), with no node name sent
    // again.
    ListenAll(Slot(50));
    EXPECT_TRUE(Discover("AAAAAAAA", DEV_CATEGORY_QLXD, true));
    EXPECT_EQ("1001=04 1002=01", HeardText(Slot(50)));
    // RegisteredSlots and FreeSlots give indexes from 0, while Slot and SlotOf count from 1. Index
    // 49 is slot 50.
    EXPECT_EQ(std::vector<int>{49}, mRegistry->RegisteredSlots());
    // Also when every slot is taken.
    for (int i = 0; i < 49; ++i)
    {
        char name[16];
        snprintf(name, sizeof(name), "E%07d", i);
        // These 49 devices take the remaining slots and are connected, so none of them is idle and
        // open to reuse.
        ASSERT_TRUE(Discover(name, DEV_CATEGORY_ULXD, true));
    }
    // The lookup by name has to come before the search for a free slot. In the other order this
    // call would raise the capacity flag although the device already has its place.
    EXPECT_TRUE(Discover("AAAAAAAA", DEV_CATEGORY_QLXD, true));
    EXPECT_EQ(50u, mRegistry->RegisteredSlots().size());
    EXPECT_FALSE(mRegistry->GetDeviceCapacityExceededPublished());
}

TEST_F(ExternalDeviceRegistryTest, WhenFullTheFirstIdleSlotIsReusedOtherwiseCapacityIsExceededUntilACleanUp)
{
    FillAllSlots(false);
    // An assigned channel is enough to keep an unconnected device's slot from being reused.
    Assign("D0000000", 0, MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
    // D0000000 (slot 50) is assigned: D0000001 in slot 49 is the first idle one.
    EXPECT_TRUE(Discover("NEW00001", DEV_CATEGORY_AD, true));
    EXPECT_EQ(49, SlotOf("NEW00001"));
    EXPECT_EQ(0, SlotOf("D0000001"));
    EXPECT_TRUE(Slot(49).GetConnected());
    EXPECT_EQ(DEV_CATEGORY_AD, Slot(49).GetCategory());

    // Make every record busy: connected or assigned.
    for (int i = 2; i < 50; ++i)
    {
        char name[16];
        snprintf(name, sizeof(name), "D%07d", i);
        // The loop starts at 2 because D0000000 is already busy through its assignment, and
        // D0000001 has given its slot to NEW00001, which is connected.
        mRegistry->DeviceConnectionUpdated(name, true, DEV_CATEGORY_ULXD);
    }
    DeliverAll();
    Listen(*mRegistry, {cExternalDeviceManager::DeviceCapacityExceeded});
    EXPECT_FALSE(Discover("NEW00002", DEV_CATEGORY_ULXD, false));
    EXPECT_FALSE(mRegistry->DeviceDiscovered("NEW00002", DEV_CATEGORY_ULXD, false, false));
    EXPECT_FALSE(Discover("NEW00003", DEV_CATEGORY_ULXD, true));
    // Three refused discoveries give one message, since the flag was already up for the second and
    // third.
    EXPECT_EQ("1006=01", HeardText(*mRegistry));
    EXPECT_TRUE(mRegistry->GetDeviceCapacityExceededPublished());

    // D0000005 has no assignment, so losing its connection makes it idle and the clean-up may free
    // it.
    mRegistry->DeviceConnectionUpdated("D0000005", false, DEV_CATEGORY_NONE);
    mRegistry->ClearingAllUnconnectedAndMutedDevices();
    DeliverAll();
    EXPECT_EQ("1006=00", HeardText(*mRegistry));
    EXPECT_EQ(0, SlotOf("D0000005"));
    // D0000000 is unconnected too, but its assigned channel keeps it in slot 50. The clean-up
    // therefore frees one slot, index 44.
    EXPECT_EQ(std::vector<int>{44}, mRegistry->FreeSlots()); // slot 045
}

TEST_F(ExternalDeviceRegistryTest, CategoriesOutsideThreeToFiveRegisterNothing)
{
    for (int category : {0, 1, 2, 6})
    {
        EXPECT_FALSE(Discover("AAAAAAAA", DevCategory_t(category), true)) << category;
    }
    EXPECT_TRUE(mRegistry->RegisteredSlots().empty());
    // A refused category says nothing about room, so it must not raise the capacity flag.
    EXPECT_FALSE(mRegistry->GetDeviceCapacityExceededPublished());
}

TEST_F(ExternalDeviceRegistryTest, AValueForAnUnknownDeviceRegistersItConnectedAndAsksForItsWholeStatus)
{
    // The arguments after the category are the value and then the channel: 3 bars on channel 1.
    mRegistry->DeviceBatteryBarsUpdated("0000QLXD", DEV_CATEGORY_QLXD, 3, 1);
    DeliverAll();
    EXPECT_EQ(50, SlotOf("0000QLXD"));
    EXPECT_TRUE(Slot(50).GetConnected());
    // The value that caused the registration is not stored. The reading stays at 255 until the
    // device's status or a later update fills it.
    EXPECT_EQ(255, Slot(50).GetReading(cExternalDevice::READING_BATTERY_BARS, 1));
    EXPECT_EQ(std::vector<std::string>{"full 0000QLXD"}, TakeSignals());
    // Known now: the value arrives, whether or not it changed.
    ListenAll(Slot(50));
    mRegistry->DeviceBatteryBarsUpdated("0000QLXD", DEV_CATEGORY_QLXD, 3, 1);
    mRegistry->DeviceBatteryBarsUpdated("0000QLXD", DEV_CATEGORY_QLXD, 3, 1);
    mRegistry->DeviceGainUpdated("0000QLXD", DEV_CATEGORY_QLXD, -4, 3);
    // Channel 4 lies past the last channel, 3, so this update produces no message. The gain sent
    // just before it appears below as fc, which is -4 in one signed byte.
    mRegistry->DeviceGainUpdated("0000QLXD", DEV_CATEGORY_QLXD, -4, 4);
    DeliverAll();
    EXPECT_EQ("1015=03 1015=03 1027=fc", HeardText(Slot(50)));
    // The full status is requested on registration alone; updates for a known device do not ask
    // again.
    EXPECT_TRUE(TakeSignals().empty());
}

TEST_F(ExternalDeviceRegistryTest, AFullStatusFillsTheSlotAndAZeroCountTakesTheCategorysDefault)
{
    ASSERT_TRUE(Discover("CAT3CAT3", DEV_CATEGORY_ULXD));
    sShureDeviceSimpleDataModel model;
    const UBYTE id[16] = {};
    model.Initialise(id, id, DEV_CATEGORY_ULXD);
    model.mModelName = "ULXD4";
    model.mChannelName[0] = "Vox";
    model.mAntennaLevel[0] = {-70, -50, -40, -30};
    // The slot keeps a clip flag rather than this level: a peak level of 2 ends as a clip reading
    // of 1.
    model.mPeakLevel[0] = 2;
    model.mGain[0] = 12;
    ListenAll(Slot(50));
    mRegistry->DeviceFullStatusUpdate("CAT3CAT3", true, model);
    // Unlike a single value, a full status for an unknown device registers nothing.
    mRegistry->DeviceFullStatusUpdate("UNKNOWN1", true, model);
    DeliverAll();
    cExternalDevice& slot = Slot(50);
    // The test sets no channel count in the model, so the 1 here is the default for this category.
    // It also decides validity: channel 0 is valid and channel 1 is not.
    EXPECT_EQ(1, slot.GetChannelCount());
    EXPECT_TRUE(slot.GetConnected());
    EXPECT_STREQ("ULXD4", slot.GetModelName());
    EXPECT_STREQ("Vox", slot.GetChannelName(0));
    EXPECT_EQ(-70, slot.GetReading(cExternalDevice::READING_RF_LEVEL, 0));
    EXPECT_EQ(1, slot.GetReading(cExternalDevice::READING_CLIP, 0));
    EXPECT_EQ(12, slot.GetReading(cExternalDevice::READING_GAIN, 0));
    EXPECT_TRUE(slot.GetChannelValidity(0));
    EXPECT_FALSE(slot.GetChannelValidity(1));
    // Connected, count, model and device names, 4 x 11 values, the count's validity and the clip.
    EXPECT_EQ(2u + 2u + 44u + 2u, Heard(slot).size());
    EXPECT_EQ(0, SlotOf("UNKNOWN1"));
}

// ---------------------------------------------------------------- assignment and clean-up

TEST_F(ExternalDeviceRegistryTest, RestoringAnOfflineUnknownDeviceRegistersItAndAppliesCountModeAndSources)
{
    // The number after the category is the channel count, the next one the quadversity mode,
    // followed by the sources for channels 0 to 3.
    mRegistry->DeviceAllAudioSourceSet("0A0A0A0A", DEV_CATEGORY_AD, 4, 1, MakeAudioSource(SOURCE_LOCAL_INPUT, 1),
                                       MakeAudioSource(SOURCE_LOCAL_INPUT, 2), None(),
                                       MakeAudioSource(SOURCE_MONO_AUX, 0));
    DeliverAll();
    cExternalDevice& slot = Slot(50);
    EXPECT_STREQ("0A0A0A0A", slot.GetNodeName());
    EXPECT_FALSE(slot.GetConnected());
    EXPECT_EQ(4, slot.GetChannelCount());
    EXPECT_EQ(1, slot.GetQuadversityMode());
    EXPECT_EQ(MakeAudioSource(SOURCE_LOCAL_INPUT, 2), slot.GetAudioSource(1));
    EXPECT_EQ(MakeAudioSource(SOURCE_MONO_AUX, 0), slot.GetAudioSource(3));

    // A connected device keeps the count it reports; another category leaves the count alone as well.
    mRegistry->DeviceConnectionUpdated("0A0A0A0A", true, DEV_CATEGORY_AD);
    // The count of 2 is ignored because the device is connected, yet the sources are still
    // applied: channel 0 changes from a local input to muted.
    mRegistry->DeviceAllAudioSourceSet("0A0A0A0A", DEV_CATEGORY_AD, 2, 0, None(), None(), None(), None());
    DeliverAll();
    EXPECT_EQ(4, slot.GetChannelCount());
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, slot.GetAudioSource(0).mSourceType);
    EXPECT_EQ("", mErrors.Take());
}

TEST_F(ExternalDeviceRegistryTest, ARestoreThatCannotRegisterIsTraced)
{
    const std::string errors = CaptureErrors([&] {
        // This category is outside the accepted range, so registration fails and there is no slot
        // to restore into.
        mRegistry->DeviceAllAudioSourceSet("AXT00001", DEV_CATEGORY_AXT, 2, 0, None(), None(), None(), None());
    });
    EXPECT_TRUE(Contains(errors, "Could not restore External RF Device: \"AXT00001\", could not register device"))
        << errors;
    EXPECT_TRUE(mRegistry->RegisteredSlots().empty());
}

TEST_F(ExternalDeviceRegistryTest, UnassigningEverythingThenClearingFreesEveryUnconnectedSlot)
{
    // The order of discovery fixes the slots checked below: OFFLINE1 in 50, ONLINE01 in 49,
    // OFFLINE2 in 48.
    ASSERT_TRUE(Discover("OFFLINE1"));
    ASSERT_TRUE(Discover("ONLINE01", DEV_CATEGORY_ULXD, true));
    ASSERT_TRUE(Discover("OFFLINE2"));
    Assign("OFFLINE1", 0, MakeAudioSource(SOURCE_LOCAL_INPUT, 0));
    Assign("ONLINE01", 0, MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
    // Using the last channel shows that unassigning goes through all four channels, not just those
    // in a reported count.
    Assign("OFFLINE2", 3, MakeAudioSource(SOURCE_LOCAL_INPUT, 2));

    mRegistry->UnassigningAllUnconnectedChannels();
    DeliverAll();
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, Slot(50).GetAudioSource(0).mSourceType);
    EXPECT_EQ(SOURCE_LOCAL_INPUT, Slot(49).GetAudioSource(0).mSourceType);
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, Slot(48).GetAudioSource(3).mSourceType);

    // Clearing spares assigned devices, so unassigning has to come first. ONLINE01 loses its
    // source here but keeps slot 49 because it is connected.
    mRegistry->UnassigningAllChannels();
    mRegistry->ClearingAllUnconnectedAndMutedDevices();
    DeliverAll();
    EXPECT_EQ(std::vector<int>{48}, mRegistry->RegisteredSlots());
    EXPECT_STREQ("ONLINE01", Slot(49).GetNodeName());
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, Slot(49).GetAudioSource(0).mSourceType);
    // Freed in list order and appended: the slot freed last (048) is the next one taken.
    EXPECT_TRUE(Discover("NEXT0001"));
    EXPECT_EQ(48, SlotOf("NEXT0001"));
}

TEST_F(ExternalDeviceRegistryTest, ALongerNameIsRefusedRatherThanTakingASlotItCouldNeverBeFoundIn)
{
    // Nine characters would leave no room for the NUL in the 9-byte name field.
    const std::string errors = CaptureErrors([&] { EXPECT_FALSE(Discover("123456789", DEV_CATEGORY_ULXD, true)); });
    EXPECT_TRUE(Contains(errors, "longer than 8 characters")) << errors;
    // An update for an unknown device registers it as well, so this second way in must refuse the
    // long name too.
    mRegistry->DeviceMuteUpdated("123456789", DEV_CATEGORY_ULXD, 1, 0);
    DeliverAll();
    EXPECT_TRUE(mRegistry->RegisteredSlots().empty());
}

// ---------------------------------------------------------------- net object

TEST_F(ExternalDeviceRegistryTest, CommandsBecomeSignalsForTheWorkerAndAreForwarded)
{
    Listen(*mRegistry, {0x1000, 0x1001, 0x1002, 0x1003});
    SendTo(*mRegistry, 0x1000);
    SendTo(*mRegistry, 0x1001);
    SendTo(*mRegistry, 0x1002);
    // The explicit length of 9 keeps the NUL in the payload, making 9 + 1 + 3 = 13 bytes. The
    // number 0x0203 is 515; with its bytes swapped it would read 770, so the expected text also
    // checks the byte order.
    SendTo(*mRegistry, 0x1003, QByteArray("ABCDEF01\0", 9) + Bytes({2}) + Source(SOURCE_MONO_AUX, 0x0203));
    EXPECT_EQ((std::vector<std::string>{"unassign all", "unassign unconnected", "clear", "source ABCDEF01 2 11:515"}),
              TakeSignals());
    EXPECT_EQ(4u, Heard(*mRegistry).size());
}

TEST_F(ExternalDeviceRegistryTest, SetSystemActiveWithTheSameValueSendsNothingWhileShureSystemActiveIsForwarded)
{
    Listen(*mRegistry, {cExternalDeviceManager::ShureSystemActive});
    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({0}));
    EXPECT_EQ("", HeardText(*mRegistry));
    EXPECT_TRUE(TakeSignals().empty());
    // The registry starts inactive, so this value changes nothing. It is still passed on to the
    // screen, but the worker gets no signal.
    SendTo(*mRegistry, cExternalDeviceManager::ShureSystemActive, Bytes({0}));
    EXPECT_EQ("1007=00", HeardText(*mRegistry));
    EXPECT_TRUE(TakeSignals().empty());

    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
    EXPECT_EQ("1007=01", HeardText(*mRegistry));
    EXPECT_EQ(std::vector<std::string>{"active on"}, TakeSignals());
    EXPECT_TRUE(mRegistry->GetSystemActive());

    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({0}));
    EXPECT_EQ("1007=00", HeardText(*mRegistry));
    // Switching off also empties the registry's assignments, and the order matters: clearing first
    // would spare the devices that are still assigned.
    EXPECT_EQ((std::vector<std::string>{"active off", "unassign all", "clear"}), TakeSignals());
    // With a changed value this parameter acts like the command and signals the worker.
    SendTo(*mRegistry, cExternalDeviceManager::ShureSystemActive, Bytes({1}));
    EXPECT_EQ("1007=01", HeardText(*mRegistry));
    EXPECT_EQ(std::vector<std::string>{"active on"}, TakeSignals());
}

TEST_F(ExternalDeviceRegistryTest, StatusCarriesOnlyAssignedDevicesAndNoneWhileInactive)
{
    ASSERT_TRUE(Discover("IDLE0001"));
    ASSERT_TRUE(Discover("CH2ONLY1", DEV_CATEGORY_QLXD));
    Assign("CH2ONLY1", 2, MakeAudioSource(SOURCE_LOCAL_INPUT, 0x0105));
    SendTo(*mRegistry, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(1u, mPanel->mReceived.size());
    EXPECT_EQ(M_REPLY_OK, mPanel->mReceived[0].mMethod);
    // Version 1, inactive, no records: CH2ONLY1 is assigned but is left out while the system is
    // off.
    EXPECT_EQ(Bytes({1, 0, 0}), mPanel->mReceived[0].mData);
    mPanel->mReceived.clear();

    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
    SendTo(*mRegistry, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(1u, mPanel->mReceived.size());
    // IDLE0001 is left out because it has no assignment. The count is 0 because CH2ONLY1 has not
    // reported one, and its single source sits on channel 2.
    EXPECT_EQ(Bytes({1, 1, 1}) + Record("CH2ONLY1", 4, 0, 0,
                                        {None(), None(), MakeAudioSource(SOURCE_LOCAL_INPUT, 0x0105), None()}),
              mPanel->mReceived[0].mData);
}

TEST_F(ExternalDeviceRegistryTest, SettingAStatusUnassignsClearsAndRestoresEachRecordInOrderAndIsPassedOn)
{
    Listen(*mRegistry, {cExternalDeviceManager::Status, cExternalDeviceManager::ShureSystemActive});
    const QByteArray status = Bytes({1, 1, 2}) +
                              Record("REC00001", 3, 1, 0, {MakeAudioSource(SOURCE_LOCAL_INPUT, 4), None(), None(), None()}) +
                              Record("REC00002", 5, 4, 1, {None(), None(), None(), MakeAudioSource(SOURCE_MAIN, 0)});
    SendTo(*mRegistry, M_ALL_SET_CURRENT_STORE, status);
    // The restores must come last, as unassigning or clearing after them would undo what they set.
    // Each record becomes one signal, in payload order.
    EXPECT_EQ((std::vector<std::string>{"active on", "unassign all", "clear", "all REC00001 3 1 0 0:4 17:0 17:0 17:0",
                                        "all REC00002 5 4 1 17:0 17:0 17:0 13:0"}),
              TakeSignals());
    const std::vector<sReceivedMessage> heard = Heard(*mRegistry);
    ASSERT_EQ(2u, heard.size());
    EXPECT_EQ(cExternalDeviceManager::ShureSystemActive, heard[0].mMethod);
    EXPECT_EQ(cExternalDeviceManager::Status, heard[1].mMethod);
    EXPECT_EQ(status, heard[1].mData);

    // The worker's answers, in the order the signals were queued.
    mRegistry->UnassigningAllChannels();
    mRegistry->ClearingAllUnconnectedAndMutedDevices();
    // Only the first record is restored, so the reply below must hold one record. That shows the
    // status is built from the registry's own records and not from the payload last received.
    mRegistry->DeviceAllAudioSourceSet("REC00001", 3, 1, 0, MakeAudioSource(SOURCE_LOCAL_INPUT, 4), None(), None(),
                                       None());
    DeliverAll();
    SendTo(*mRegistry, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(1u, mPanel->mReceived.size());
    EXPECT_EQ(Bytes({1, 1, 1}) + Record("REC00001", 3, 1, 0, {MakeAudioSource(SOURCE_LOCAL_INPUT, 4), None(), None(), None()}),
              mPanel->mReceived[0].mData);
}

// One damaged message and a piece of the error text it must produce. Matching a piece leaves the
// rest of the wording free to change.
struct sRefusedCase
{
    const char* mWhat;
    UWORD mMethod;
    QByteArray mPayload;
    const char* mTrace;
};

TEST_F(ExternalDeviceRegistryTest, ShortOrDamagedRequestsAndStatusesAreTracedAndApplyNothing)
{
    Listen(*mRegistry, {cExternalDeviceManager::Status, cExternalDeviceManager::AudioSourceRequest,
                        cExternalDeviceManager::ShureSystemActive});
    // Fills the whole name field with letters, so no NUL ends it.
    QByteArray unended(9, 'A');
    const QByteArray record = Record("GOOD0001", 3, 1, 0, {None(), None(), None(), None()});
    // A status needs 3 + 24 bytes for each record. Two announced records need 51 bytes but get 27;
    // the cut one has 26 instead of 27. The 51 records have the right length, so the limit of 50
    // alone refuses them. In the last status, record 0 is good and record 1 is not, and still
    // nothing may be applied, so checking has to finish before the first signal.
    const sRefusedCase cases[] = {
        {"source request of 12 bytes", 0x1003, QByteArray("ABCDEF01\0", 9) + Bytes({0, 1, 0}), "request of 12 bytes"},
        {"source request name without NUL", 0x1003, unended + Bytes({0, 1, 0, 0}), "request of 13 bytes"},
        {"version 2", M_ALL_SET_CURRENT_STORE, Bytes({2, 1, 0}), "Mismatched version numbers"},
        {"two bytes", M_ALL_SET_CURRENT_STORE, Bytes({1, 1}), "a status of 2 bytes is too short"},
        {"one record short", M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 2}) + record, "cannot hold its 2 device records"},
        {"record cut", cExternalDeviceManager::Status, Bytes({1, 1, 1}) + record.left(23), "cannot hold its 1"},
        {"more than 50", M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 51}) + record.repeated(51), "cannot hold its 51"},
        {"record name without NUL", M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 2}) + record + unended + record.mid(9),
         "record 1 has a node name without its end"},
        {"flag without its byte", cExternalDeviceManager::SetSystemActive, QByteArray(), "without its boolean"},
    };
    for (const sRefusedCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const std::string errors = CaptureErrors([&] { SendTo(*mRegistry, c.mMethod, c.mPayload); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_TRUE(TakeSignals().empty());
        EXPECT_EQ("", HeardText(*mRegistry));
        // Each status in the table carries 1 as its active byte, so a status applied in part would
        // show here. The registry is shared by the cases, so a leftover state would carry into the
        // next one.
        EXPECT_FALSE(mRegistry->GetSystemActive());
    }
}

TEST_F(ExternalDeviceRegistryTest, NewLinksGetTheFlagsAndTheStatusButCommandsHaveNoValue)
{
    // Gives the flags differing values before linking, so that a mixed-up parameter would show:
    // active and registered are 1, capacity exceeded is 0.
    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
    ASSERT_TRUE(Discover("AAAAAAAA"));
    mScreen->mReceived.clear();
    for (UWORD parameter : {0x1004, 0x1005, 0x1006, 0x1007})
    {
        Subscribe(*mRegistry, 0, mScreen->GetHandle(), 0x1600, parameter, true);
    }
    const std::vector<sReceivedMessage> heard = Parameters(*mScreen);
    ASSERT_EQ(4u, heard.size());
    // The status says active with no records, because AAAAAAAA is registered but not assigned.
    EXPECT_EQ(Bytes({1, 1, 0}), heard[0].mData);
    EXPECT_EQ(Bytes({1}), heard[1].mData);
    EXPECT_EQ(Bytes({0}), heard[2].mData);
    EXPECT_EQ(Bytes({1}), heard[3].mData);
    EXPECT_EQ("", mErrors.Take());
    // A new link normally gets the current value at once. This parameter has none to send, so the
    // link is answered with a trace.
    Subscribe(*mRegistry, 0, mScreen->GetHandle(), 0x1600, 0x1008, true);
    EXPECT_TRUE(Contains(mErrors.Take(), "UpdateNewObject needs overloading"));
}
} // namespace
