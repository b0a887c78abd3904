// The 50 "External Device %03d" slots as the registry makes them over the
// engine's storage file: fresh values, what a restart reads back, the
// category and validity rules, what is and is not forwarded, the clip, the
// locate indication on real ticks, the reset and its re-announcement, and
// payloads that are cut short or read-only.
#include "tests/StageBox/Core/ExternalDeviceFixture.h"

#include "JVNet/Core/RegistryRouter.h"

using namespace nExternalDeviceTest;

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ExternalDeviceSlotTest : public cExternalDeviceFixture
{
};

// Walks all 50 slots before any message is sent, so the values checked are the ones a slot has on
// storage that was never written. Slot numbers start at 1 and are zero padded in the name, so
// number 7 is "External Device 007".
TEST_F(ExternalDeviceSlotTest, FreshStorageGivesFiftyFreeSlotsShowingNoReading)
{
    EXPECT_EQ("", mErrors.Take());
    for (int number = 1; number <= 50; ++number)
    {
        char name[32];
        snprintf(name, sizeof(name), "External Device %03d", number);
        SCOPED_TRACE(name);
        cExternalDevice& slot = Slot(number);
        ASSERT_EQ(slot.GetHandle(), gRegistryRouter->GetHandle(name));
        // These 72 are the 64 announced values plus four gain and four mute requests, which hold
        // no value.
        EXPECT_EQ(72, slot.GetNumberOfParameters());
        EXPECT_STREQ("", slot.GetNodeName());
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(SOURCE_MUTED_CHANNEL, slot.GetAudioSource(c).mSourceType);
            EXPECT_FALSE(slot.GetChannelValidity(c));
            EXPECT_EQ(-120, slot.GetReading(cExternalDevice::READING_RF_LEVEL, c));
            EXPECT_EQ(-90, slot.GetReading(cExternalDevice::READING_RMS_AUDIO_LEVEL, c));
            EXPECT_EQ(-90, slot.GetReading(cExternalDevice::READING_PEAK_AUDIO_LEVEL, c));
            EXPECT_EQ(-18, slot.GetReading(cExternalDevice::READING_GAIN, c));
            // Frequency, battery bars and battery minutes show all bits set when there is no
            // reading: 32 bits give 4294967295, 8 bits give 255 and 16 bits give 65535. The levels
            // above use a number of their own instead.
            EXPECT_EQ(4294967295ll, slot.GetReading(cExternalDevice::READING_FREQ, c));
            EXPECT_EQ(255, slot.GetReading(cExternalDevice::READING_BATTERY_BARS, c));
            EXPECT_EQ(65535, slot.GetReading(cExternalDevice::READING_BATTERY_MINS, c));
        }
    }
    EXPECT_EQ(50u, mRegistry->FreeSlots().size());
    EXPECT_TRUE(mRegistry->RegisteredSlots().empty());
}

// The manager's block first, then each slot's 15 blocks, each on an 8-byte boundary.
TEST_F(ExternalDeviceSlotTest, StorageHoldsTheManagerAheadOfTheSlotsAndARestartReadsItBack)
{
    // Discovery takes the highest free slot, so the first device lands in slot 50, whose block is
    // the last in the file.
    ASSERT_TRUE(Discover("0A1B2C3D", DEV_CATEGORY_AD));
    mRegistry->DeviceAllAudioSourceSet("0A1B2C3D", DEV_CATEGORY_AD, 4, 1, MakeAudioSource(SOURCE_LOCAL_INPUT, 7),
                                       MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_MONO_AUX, 2),
                                       MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    DeliverAll();
    SendTo(Slot(50), cExternalDevice::DeviceName, Text("Stage left rack"));
    SendTo(Slot(50), cExternalDevice::ChannelName + 2, Text("Vox 3"));
    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
    CloseStorage();

    // Manager: guard, 9 bytes, guard in blocks of 8 = 32 bytes; a slot: 2, 9, 4, 1, 1, 17, 4 x (9, 8), 2 = 176.
    EXPECT_EQ(StoredWord(0x9365), StoredBytes(0, 2));
    EXPECT_EQ(Bytes({1}), StoredBytes(8, 1));
    EXPECT_EQ(StoredWord(0xB3A7), StoredBytes(24, 2));
    // Rounding each block up to 8 gives 8 + 16 + 8 + 8 + 8 + 24 + 4 x (16 + 8) + 8 = 176.
    const qint64 slotBytes = 176;
    // Slot 50 has 49 slots before it, so it starts at 32 + 49 x 176 = 8656.
    const qint64 slot50 = 32 + 49 * slotBytes;
    EXPECT_EQ(StoredWord(0x45A7), StoredBytes(32, 2));
    EXPECT_EQ(StoredWord(0x45A7), StoredBytes(slot50, 2));
    EXPECT_EQ(Text("0A1B2C3D"), StoredBytes(slot50 + 8, 9));
    // The category takes four bytes in storage, lowest byte first, although a message carries it
    // in a single byte.
    EXPECT_EQ(Bytes({5, 0, 0, 0}), StoredBytes(slot50 + 24, 4));
    EXPECT_EQ(Bytes({4}), StoredBytes(slot50 + 32, 1));
    EXPECT_EQ(Bytes({1}), StoredBytes(slot50 + 40, 1));
    // Channel blocks start at 72, after the 24 bytes of the device name at 48. Each channel takes
    // 24, so channel 2 has its name at 72 + 2 x 24 = 120 and its source 16 further on, at 136.
    EXPECT_EQ(Text("Vox 3"), StoredBytes(slot50 + 120, 6));
    EXPECT_EQ(Bytes({SOURCE_MONO_AUX, 0, 0, 0, 2, 0}), StoredBytes(slot50 + 136, 6));
    // The closing guard follows channel 3, at 72 + 4 x 24 = 168, and its value differs from the
    // opening one.
    EXPECT_EQ(StoredWord(0x4343), StoredBytes(slot50 + 168, 2));

    OpenStorage();
    MakeScreen();
    MakeRegistry();
    EXPECT_TRUE(mRegistry->GetSystemActive());
    // RegisteredSlots counts from 0, so slot 50 is reported as 49.
    EXPECT_EQ(std::vector<int>{49}, mRegistry->RegisteredSlots());
    EXPECT_EQ(49u, mRegistry->FreeSlots().size());
    cExternalDevice& slot = Slot(50);
    EXPECT_STREQ("0A1B2C3D", slot.GetNodeName());
    EXPECT_EQ(DEV_CATEGORY_AD, slot.GetCategory());
    EXPECT_EQ(4, slot.GetChannelCount());
    EXPECT_EQ(1, slot.GetQuadversityMode());
    EXPECT_STREQ("Stage left rack", slot.GetDeviceName());
    EXPECT_STREQ("Vox 3", slot.GetChannelName(2));
    EXPECT_EQ(MakeAudioSource(SOURCE_LOCAL_INPUT, 7), slot.GetAudioSource(0));
    EXPECT_EQ(MakeAudioSource(SOURCE_MONO_AUX, 2), slot.GetAudioSource(2));
    // Quadversity mode 1 on an AD receiver: two channels whatever the count.
    EXPECT_TRUE(slot.GetChannelValidity(1));
    EXPECT_FALSE(slot.GetChannelValidity(2));
    // The connection is not restored: a registered device counts as absent after a restart until
    // it is reported again.
    EXPECT_FALSE(slot.GetConnected());
    EXPECT_TRUE(mRegistry->GetDevicesRegisteredPublished());
    EXPECT_EQ("", mErrors.Take());
}

// The first device gets slot 50 and the second slot 49. Overwriting the opening guard of slot 50
// must cost only that slot its contents; its neighbour has guards of its own and keeps its device.
TEST_F(ExternalDeviceSlotTest, ADamagedSlotGuardResetsThatSlotOnly)
{
    ASSERT_TRUE(Discover("AAAAAAAA"));
    ASSERT_TRUE(Discover("BBBBBBBB"));
    CloseStorage();
    PlantBytes(32 + 49 * 176, StoredWord(0x1234));
    OpenStorage();
    MakeScreen();
    MakeRegistry();
    EXPECT_STREQ("", Slot(50).GetNodeName());
    EXPECT_STREQ("BBBBBBBB", Slot(49).GetNodeName());
    EXPECT_EQ(std::vector<int>{48}, mRegistry->RegisteredSlots());
}

// One row of the validity table: the category, channel count and quadversity mode that are sent,
// and the outcome expected.
struct sValidityCase
{
    int mCategory;
    int mCount;
    int mMode;
    // One character for each channel, channel 0 first, with '1' for valid; "1110" means channels 0
    // to 2.
    const char* mValid;
    // The count the slot holds afterwards, which differs from mCount where the category forces
    // one: categories 1 and 2 make it 2, and category 0 makes it 0.
    UBYTE mCountAfter;
};

// Category 5 is the one tried with several modes. With a count of 4, mode 1 leaves two channels
// valid but the count stays 4, while mode 0 allows all four; mode 2 with a count of 3 gives three.
TEST_F(ExternalDeviceSlotTest, CategoryCountAndModeDecideWhichChannelsAreValid)
{
    const sValidityCase cases[] = {
        {1, 4, 0, "1100", 2}, {2, 0, 0, "1100", 2}, {3, 3, 0, "1110", 3}, {4, 1, 0, "1000", 1},
        {5, 4, 1, "1100", 4}, {5, 4, 0, "1111", 4}, {5, 3, 2, "1110", 3}, {6, 2, 0, "1100", 2},
        {0, 4, 0, "0000", 0},
    };
    cExternalDevice& slot = Slot(10);
    for (const sValidityCase& c : cases)
    {
        // Packs the row into one number for the failure text, so category 5, count 4, mode 1 shows
        // as 541.
        SCOPED_TRACE(c.mCategory * 100 + c.mCount * 10 + c.mMode);
        // The slot is shared by all rows and a repeated category announces nothing. Going through
        // 7, which no row uses, makes the last message a real change even between the rows that
        // share category 5, and lets the count and mode be in place before it.
        SendTo(slot, cExternalDevice::DeviceCategory, Bytes({7}));
        SendTo(slot, cExternalDevice::ChannelCount, Bytes({c.mCount}));
        SendTo(slot, cExternalDevice::QuadversityMode, Bytes({c.mMode}));
        SendTo(slot, cExternalDevice::DeviceCategory, Bytes({c.mCategory}));
        std::string valid;
        for (int channel = 0; channel < 4; ++channel)
        {
            valid += slot.GetChannelValidity(channel) ? '1' : '0';
        }
        EXPECT_EQ(c.mValid, valid);
        EXPECT_EQ(c.mCountAfter, slot.GetChannelCount());
    }
}

// A fresh slot has a count of 0, so category 1 raises it to 2 and makes channels 0 and 1 valid. A
// listener thus knows the new count before the validities arrive. Channels 2 and 3 do not change
// and stay silent.
TEST_F(ExternalDeviceSlotTest, ForcedCountIsAnnouncedBeforeTheValidityItChanges)
{
    cExternalDevice& slot = Slot(3);
    ListenAll(slot);
    SendTo(slot, cExternalDevice::DeviceCategory, Bytes({1}));
    EXPECT_EQ("1001=01 1006=02 100C=01 100D=01", HeardText(slot));
    SendTo(slot, cExternalDevice::DeviceCategory, Bytes({0}));
    EXPECT_EQ("1001=00 1006=00 100C=00 100D=00", HeardText(slot));
}

// Settings are announced on change, but readings are passed on each time they arrive, even when
// equal, so a listener can't take a message as proof of a new value.
TEST_F(ExternalDeviceSlotTest, SameCategoryOrConnectedSaysNothingButSameReadingsAreForwarded)
{
    cExternalDevice& slot = Slot(1);
    ListenAll(slot);
    SendTo(slot, cExternalDevice::DeviceCategory, Bytes({3}));
    SendTo(slot, cExternalDevice::Connected, Bytes({1}));
    // Discards what the first two messages announced, so that the check below sees only the
    // repeats.
    Heard(slot);
    SendTo(slot, cExternalDevice::DeviceCategory, Bytes({3}));
    SendTo(slot, cExternalDevice::Connected, Bytes({1}));
    EXPECT_EQ("", HeardText(slot));
    SendTo(slot, cExternalDevice::BatteryBars + 1, Bytes({4}));
    SendTo(slot, cExternalDevice::BatteryBars + 1, Bytes({4}));
    SendTo(slot, cExternalDevice::Freq + 3, Bytes({0x1F, 0x2E, 0x3D, 0x4C}));
    // The level is signed but travels as 16 bits: -75 is 65536 - 75 = 0xFFB5, and it must read
    // back as -75.
    SendTo(slot, cExternalDevice::RFLevel, Word(UWORD(-75)));
    EXPECT_EQ("1015=04 1015=04 1033=1f2e3d4c 1018=ffb5", HeardText(slot));
    EXPECT_EQ(0x1F2E3D4Cll, slot.GetReading(cExternalDevice::READING_FREQ, 3));
    EXPECT_EQ(-75, slot.GetReading(cExternalDevice::READING_RF_LEVEL, 0));
}

// From the fresh -90, a peak of 0 sets the clip, 3 keeps it without a second message, and
// 0xFFFFFFFF, which is -1, clears it. When the clip changes it is announced ahead of the peak that
// caused it.
TEST_F(ExternalDeviceSlotTest, PeakAtOrAboveZeroClipsAndTheClipIsAnnouncedOnlyWhenItChanges)
{
    cExternalDevice& slot = Slot(2);
    Listen(slot, {cExternalDevice::PeakAudioLevel + 1, cExternalDevice::Clip + 1});
    const UWORD peak = cExternalDevice::PeakAudioLevel + 1;
    SendTo(slot, peak, Bytes({0, 0, 0, 0}));
    SendTo(slot, peak, Bytes({0, 0, 0, 3}));
    SendTo(slot, peak, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ("102D=01 1021=00000000 1021=00000003 102D=00 1021=ffffffff", HeardText(slot));
}

// The indication runs for a fixed time and can be neither extended nor cut short. Only its start
// reaches the device as a signal; the end is announced to listeners alone.
TEST_F(ExternalDeviceSlotTest, LocateAsksTheDeviceOnceAndEndsAfter151TicksWhateverIsAskedMeanwhile)
{
    SendTo(Slot(50), cExternalDevice::NodeName, Text("ABCD1234"));
    cExternalDevice& slot = Slot(50);
    Listen(slot, {cExternalDevice::Locate});
    SendTo(slot, cExternalDevice::Locate, Bytes({1}));
    EXPECT_EQ("1003=01", HeardText(slot));
    int ticks = 0;
    // The test on GetLocate stops the loop early if the indication ends too soon, and the check
    // after the loop then fails.
    for (; ticks < 150 && slot.GetLocate(); ++ticks)
    {
        Tick();
        if (ticks == 50) // about a second later
        {
            // If this second request restarted the time, the indication would still be on after
            // tick 151; if the 0 below were obeyed, it would end here.
            SendTo(slot, cExternalDevice::Locate, Bytes({1}));
            SendTo(slot, cExternalDevice::Locate, Bytes({0}));
        }
    }
    EXPECT_TRUE(slot.GetLocate());
    EXPECT_EQ("", HeardText(slot));
    Tick();
    EXPECT_FALSE(slot.GetLocate());
    EXPECT_EQ("1003=00", HeardText(slot));
    EXPECT_EQ(std::vector<std::string>{"locate ABCD1234 on"}, TakeSignals());
}

TEST_F(ExternalDeviceSlotTest, AnEmptyNodeNameClearsTheSlotAndReannouncesAll64Values)
{
    ASSERT_TRUE(Discover("11223344", DEV_CATEGORY_QLXD));
    cExternalDevice& slot = Slot(50);
    SendTo(slot, cExternalDevice::AudioSource + 1, Source(SOURCE_LOCAL_INPUT, 3));
    SendTo(slot, cExternalDevice::ChannelName, Text("Lead"));
    // With one channel valid, clearing the slot changes a single validity, which gives the one
    // extra message counted below.
    SendTo(slot, cExternalDevice::ChannelCount, Bytes({1}));
    ListenAll(slot);
    SendTo(slot, cExternalDevice::NodeName, Text(""));
    const std::vector<sReceivedMessage> heard = Heard(slot);
    // The validity of channel 0 goes first as it changes, then the 64 in their order.
    ASSERT_EQ(65u, heard.size());
    EXPECT_EQ(cExternalDevice::ChannelValidity, heard[0].mMethod);
    EXPECT_EQ(cExternalDevice::NodeName, heard[1].mMethod);
    EXPECT_EQ(Text(""), heard[1].mData);
    EXPECT_EQ(cExternalDevice::DeviceCategory, heard[2].mMethod);
    EXPECT_EQ(cExternalDevice::DeviceName, heard[8].mMethod);
    EXPECT_EQ(cExternalDevice::ChannelValidity, heard[9].mMethod);
    EXPECT_EQ(cExternalDevice::Freq + 3, heard[64].mMethod);
    // The set is 8 device values and then 14 for each of the four channels, 8 + 4 x 14 = 64.
    // Channel 0's source is at 11, so channel 1's is 14 further on.
    EXPECT_EQ(Source(SOURCE_MUTED_CHANNEL, 0), heard[11 + 14].mData);
    EXPECT_STREQ("", slot.GetChannelName(0));
    EXPECT_EQ(SOURCE_MUTED_CHANNEL, slot.GetAudioSource(1).mSourceType);
    EXPECT_EQ(DEV_CATEGORY_NONE, slot.GetCategory());
}

// Node and channel names keep 8 characters and the device name 16; the stored fields are one byte
// longer for the terminator. A name that is too long is shortened, not refused.
TEST_F(ExternalDeviceSlotTest, LongNamesAreCutToTheirFields)
{
    cExternalDevice& slot = Slot(7);
    SendTo(slot, cExternalDevice::NodeName, Text("ABCDEFGHIJKL"));
    SendTo(slot, cExternalDevice::DeviceName, Text("A device name that is long"));
    SendTo(slot, cExternalDevice::ChannelName + 3, Text("Channel name"));
    EXPECT_STREQ("ABCDEFGH", slot.GetNodeName());
    EXPECT_STREQ("A device name th", slot.GetDeviceName());
    EXPECT_STREQ("Channel ", slot.GetChannelName(3));
}

TEST_F(ExternalDeviceSlotTest, CurrentValuesGoToANewLinkInTheirWireFormat)
{
    cExternalDevice& slot = Slot(5);
    SendTo(slot, cExternalDevice::NodeName, Text("CAFE0001"));
    SendTo(slot, cExternalDevice::DeviceCategory, Bytes({4}));
    SendTo(slot, cExternalDevice::AudioSource + 2, Source(SOURCE_MONO_GROUP, 0x0102));
    // Gain is a signed byte, so 0xF6 stands for -10.
    SendTo(slot, cExternalDevice::Gain + 1, Bytes({0xF6}));
    Listen(slot, {});
    const struct
    {
        UWORD mParameter;
        QByteArray mValue;
    } cases[] = {
        {cExternalDevice::NodeName, Text("CAFE0001")},
        {cExternalDevice::DeviceCategory, Bytes({4})},
        {cExternalDevice::Connected, Bytes({0})},
        {cExternalDevice::AudioSource + 2, Source(SOURCE_MONO_GROUP, 0x0102)},
        {cExternalDevice::ChannelValidity + 1, Bytes({0})},
        {cExternalDevice::Gain + 1, Bytes({0xF6})},
        {cExternalDevice::Freq, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {cExternalDevice::BatteryMins + 2, Word(65535)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mParameter);
        // The new link asks for the current value at once. It arrives under 0x1500, the receiver's
        // own number, not under the slot's parameter.
        Subscribe(slot, 0, mScreen->GetHandle(), 0x1500, c.mParameter, true);
        const std::vector<sReceivedMessage> heard = Parameters(*mScreen);
        ASSERT_EQ(1u, heard.size());
        EXPECT_EQ(0x1500, heard[0].mMethod);
        EXPECT_EQ(c.mValue, heard[0].mData);
        // Emptied for each case, as the check above expects exactly one message.
        mScreen->mReceived.clear();
    }
    EXPECT_EQ("", mErrors.Take());
    // A request has no value to give.
    Subscribe(slot, 0, mScreen->GetHandle(), 0x1500, cExternalDevice::SetGainRequest, true);
    EXPECT_TRUE(Parameters(*mScreen).empty());
    EXPECT_TRUE(Contains(mErrors.Take(), "UpdateNewObject needs overloading"));
}

// A request only passes on a wish: the signal carries the node name, channel and value, and the
// stored gain keeps its fresh -18. The channel is the offset from the first request, and 0xF4 is
// read as signed, 244 - 256 = -12.
TEST_F(ExternalDeviceSlotTest, GainAndMuteRequestsGoToTheRegistryAsSignalsAndStoreNothing)
{
    SendTo(Slot(20), cExternalDevice::NodeName, Text("00FF00FF"));
    Listen(Slot(20), {cExternalDevice::SetGainRequest + 2, cExternalDevice::Gain + 2});
    SendTo(Slot(20), cExternalDevice::SetGainRequest + 2, Bytes({0xF4}));
    SendTo(Slot(20), cExternalDevice::SetMuteRequest + 3, Bytes({1}));
    EXPECT_EQ((std::vector<std::string>{"gain 00FF00FF 2 -12", "mute 00FF00FF 3 1"}), TakeSignals());
    EXPECT_EQ("", HeardText(Slot(20)));
    EXPECT_EQ(-18, Slot(20).GetReading(cExternalDevice::READING_GAIN, 2));
}

struct sBadPayloadCase
{
    const char* mWhat;
    UWORD mParameter;
    QByteArray mPayload;
    // Text that must occur somewhere in the captured errors, not the whole message.
    const char* mTrace;
};

// Each payload must be refused as a whole, leaving a trace, no announcement and no signal.
TEST_F(ExternalDeviceSlotTest, ShortReadOnlyOrUnendedPayloadsAreTracedAndChangeNothing)
{
    cExternalDevice& slot = Slot(9);
    SendTo(slot, cExternalDevice::NodeName, Text("9999AAAA"));
    // Listening starts after the node name is set, so that its announcement does not show up in
    // the first case.
    ListenAll(slot);
    // The 4141 is the clip parameter of channel 1 in decimal, 0x102D. Names must carry their
    // terminator, so a bare "ABCD" is dropped. With 72 parameters counted from 0x1000, 0x1048 is
    // the first number past the end.
    const sBadPayloadCase cases[] = {
        {"clip", cExternalDevice::Clip + 1, Bytes({1}), "Not allowed to set R/O property: 4141"},
        {"validity", cExternalDevice::ChannelValidity, Bytes({1}), "ERROR"},
        {"short peak", cExternalDevice::PeakAudioLevel, Bytes({0, 0}), "payload of 2 bytes dropped"},
        {"short RF", cExternalDevice::RFLevel + 3, Bytes({1}), "payload of 1 bytes dropped"},
        {"empty gain", cExternalDevice::Gain, QByteArray(), "payload of 0 bytes dropped"},
        {"short source", cExternalDevice::AudioSource, Bytes({1, 0}), "payload of 2 bytes dropped"},
        {"unended name", cExternalDevice::NodeName, QByteArray("ABCD"), "payload of 4 bytes dropped"},
        {"unended channel name", cExternalDevice::ChannelName, QByteArray("ABCD"), "payload of 4 bytes dropped"},
        {"empty category", cExternalDevice::DeviceCategory, QByteArray(), "payload of 0 bytes dropped"},
        {"empty request", cExternalDevice::SetGainRequest, QByteArray(), "payload of 0 bytes dropped"},
        {"beyond the parameters", 0x1048, Bytes({1}), "ERROR"},
    };
    for (const sBadPayloadCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Errors are captured for each case separately, so a trace left by an earlier case can't
        // satisfy a later one.
        const std::string errors = CaptureErrors([&] { SendTo(slot, c.mParameter, c.mPayload); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_EQ("", HeardText(slot));
    }
    EXPECT_STREQ("9999AAAA", slot.GetNodeName());
    EXPECT_EQ(0, slot.GetReading(cExternalDevice::READING_CLIP, 1));
    // Still the fresh value: the two bytes of the short peak were not taken as part of a number.
    EXPECT_EQ(-90, slot.GetReading(cExternalDevice::READING_PEAK_AUDIO_LEVEL, 0));
    EXPECT_TRUE(TakeSignals().empty());
}
} // namespace
