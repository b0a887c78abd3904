// The lock-master, virtual-sound-check, channel-processing and USB transport
// settings: their sizes and bytes in both forms for every value of their
// enumerations, the version and function checks, short messages, and the
// USB track name's field.
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "tests/Common/SoftSettings/SoftSettingsTestSupport.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
using tProcessing = cChannelProcessingSoftSetting;
using tTransport = cUSBMediaTransportSoftSetting;
using tMake = std::function<cSoftSetting*()>;

// Appends the 64-byte name field that ends both transport forms, zero-filled first so that the
// bytes after the name are 0. The copy has no bound of its own, so a name may have at most 64
// characters. "Walk-in" fills 7 bytes and leaves 57 zeros; heads of 6 and 4 bytes give the 70 and
// 68 bytes expected in Cases().
tBytes WithNameField(tBytes head, const std::string& name)
{
    tBytes field(64, 0);
    std::copy(name.begin(), name.end(), field.begin());
    head.insert(head.end(), field.begin(), field.end());
    return head;
}

// One setting with its expected sizes and bytes. make returns a new object that the caller owns,
// so the tests put it straight into a unique_ptr. In each case the image is the message without
// its bytes 1 and 3, hence two bytes shorter. Byte 0 holds the function code, byte 2 the LED
// colour and byte 3 the version that the version test changes.
struct sCase
{
    const char* what;
    tMake make;
    UWORD messageSize;
    UWORD imageSize;
    tBytes message;
    tBytes image;
};

std::vector<sCase> Cases()
{
    std::vector<sCase> cases = {
        {"lock master", [] { return new cLockMasterSoftSetting(RGB_LED_MAGENTA); }, 4, 2, {37, 1, 5, 1}, {37, 5}},
    };
    for (UBYTE mode = 0; mode <= 2; ++mode)
    {
        // The lambdas capture the loop variable by value, because they run long after the loop has
        // ended; a captured reference would dangle.
        cases.push_back({"sound check",
                         [mode] {
                             return new cVirtualSoundCheckSoftSetting(
                                 VirtualSoundCheckModes::eVirtualSoundCheckMode(mode), RGB_LED_BLUE);
                         },
                         5, 3, {34, 1, 4, 1, mode}, {34, 4, mode}});
    }
    for (UBYTE mode = 0; mode < tProcessing::NUMBER_OF_CHANNEL_PROCESSING_MODES; ++mode)
    {
        // The channel key takes two bytes, type then number: MONO_MATRIX_CHANNEL is written as 9,
        // followed by the 3.
        cases.push_back({"processing",
                         [mode] {
                             return new tProcessing(tProcessing::eChannelProcessingMode(mode),
                                                    sChannelStripKey{MONO_MATRIX_CHANNEL, 3}, RGB_LED_RED);
                         },
                         7, 5, {35, 1, 1, 1, mode, 9, 3}, {35, 1, mode, 9, 3}});
    }
    for (UBYTE control = 0; control < tTransport::NUMBER_OF_USB_TRANSPORT_CONTROLS; ++control)
    {
        // The control value sits at index 4 of the message and index 2 of the image, followed by 2
        // for the USB directory and then the name field.
        cases.push_back({"transport",
                         [control] {
                             return new tTransport(tTransport::eUSBTransportControls(control), AUDIO_DIRECTORY_USB,
                                                   "Walk-in", RGB_LED_GREEN);
                         },
                         70, 68, WithNameField({36, 1, 2, 1, control, 2}, "Walk-in"),
                         WithNameField({36, 2, control, 2}, "Walk-in")});
    }
    return cases;
}

// What a reader holds before it reads: other values in every field.
cSoftSetting* Other(nSoftKey::eFunction function)
{
    // The object must be of the class that matches the function code, or the read and the
    // comparison would be between unlike settings. No case uses RGB_LED_WHITE, so a read that
    // stored nothing cannot compare equal even where a mode happens to agree. The caller owns the
    // result.
    switch (function)
    {
    case nSoftKey::LOCK_MASTER_FUNCTION:
        return new cLockMasterSoftSetting(RGB_LED_WHITE);
    case nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION:
        return new cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSRecord, RGB_LED_WHITE);
    case nSoftKey::CHANNEL_PROCESSING_FUNCTION:
        return new tProcessing(tProcessing::GEQ_IN, sChannelStripKey{INPUT_CHANNEL, 40}, RGB_LED_WHITE);
    default:
        return new tTransport(tTransport::NEXT_TRACK, AUDIO_DIRECTORY_TRACKS, "Old", RGB_LED_WHITE);
    }
}

class cConsoleKeySettingTest : public cSoftSettingTest
{
};

TEST_F(cConsoleKeySettingTest, BothFormsHoldTheirFieldsByteForByteAndReadBackEqual)
{
    const cSoftSettingFactoryBase factory;
    for (const sCase& c : Cases())
    {
        std::unique_ptr<cSoftSetting> setting(c.make());
        // The label shows the mode or control at index 4, which tells apart cases that share a
        // name. The lock master message has just 4 bytes, so there the label falls back to byte 0
        // and shows 37.
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(int(c.message[4 < c.message.size() ? 4 : 0])));
        EXPECT_EQ(setting->GetSizeofData(), c.messageSize);
        EXPECT_EQ(setting->GetSizeofImage(), c.imageSize);
        // An image lives in a slot of fixed size, and even the longest message, 70 bytes, has to
        // stay within it.
        EXPECT_LE(setting->GetSizeofData(), cSoftSetting::kSlotSize);
        EXPECT_EQ(MessageBytes(*setting), c.message);
        EXPECT_EQ(ImageBytes(*setting), c.image);

        // Read into a setting holding other values, and through the factory.
        std::unique_ptr<cSoftSetting> read(Other(setting->GetFunction()));
        UWORD offset = 0;
        ASSERT_TRUE(read->UnpackMessage(MessageOf(c.message), offset));
        EXPECT_EQ(offset, c.messageSize);
        EXPECT_TRUE(*read == *setting);
        read.reset(Other(setting->GetFunction()));
        // The message read moved the offset on by the message's size, so it goes back to 0 before
        // the image is read from the start of the slot.
        offset = 0;
        // Kept in a named variable because both the direct read and the factory take a raw pointer
        // into it.
        const tBytes slot = SlotOf(c.image);
        ASSERT_TRUE(read->ReadFromBBSRAM(slot.data(), offset, slot.size()));
        EXPECT_EQ(offset, c.imageSize);
        EXPECT_TRUE(*read == *setting);
        // The factory is given no function code: it has to choose the class from the bytes
        // themselves.
        std::unique_ptr<cSoftSetting> fromMessage(factory.FromJVNetMessage(MessageOf(c.message)));
        std::unique_ptr<cSoftSetting> fromSlot(factory.FromBBSRAM(slot.data()));
        EXPECT_TRUE(*fromMessage == *setting);
        EXPECT_TRUE(*fromSlot == *setting);
        EXPECT_EQ(mTraces.ErrorCount(), 0u);
    }
}

TEST_F(cConsoleKeySettingTest, AnotherVersionIsTracedAndLeavesTheFieldsAsTheyWere)
{
    for (const sCase& c : Cases())
    {
        std::unique_ptr<cSoftSetting> setting(c.make());
        SCOPED_TRACE(c.what);
        tBytes bytes = c.message;
        // Byte 3 is the version of the setting's own part. Byte 1 stays as it was, so the common
        // part in front is still read normally.
        bytes[3] = 2;
        std::unique_ptr<cSoftSetting> read(Other(setting->GetFunction()));
        std::unique_ptr<cSoftSetting> before(read->CreateNewCopy());
        mTraces.Clear();
        UWORD offset = 0;
        read->UnpackMessage(MessageOf(bytes), offset);
        EXPECT_EQ(mTraces.CountErrors("Version number mismatch, Version  = 2"), 1);
        // Just past the version byte; the own fields are not read.
        EXPECT_EQ(offset, 4);
        // The colour at byte 2 comes before the version, so it has already been taken from the
        // message. Putting the old colour back lets the comparison cover the remaining fields.
        read->SetLEDColour(before->GetLEDColour());
        EXPECT_TRUE(*read == *before);
    }
}

TEST_F(cConsoleKeySettingTest, AForeignFunctionCodeIsTracedInBothFormsAndTheValuesAreKept)
{
    for (const sCase& c : Cases())
    {
        std::unique_ptr<cSoftSetting> setting(c.make());
        SCOPED_TRACE(c.what);
        tBytes message = c.message;
        tBytes image = c.image;
        // The four settings here use codes 34 to 37, so 5 belongs to none of them.
        message[0] = 5;
        image[0] = 5;
        // Starts from a copy, so reading the unchanged bytes leaves every value the same and the
        // function code is the one thing that can differ.
        std::unique_ptr<cSoftSetting> read(setting->CreateNewCopy());
        mTraces.Clear();
        UWORD offset = 0;
        EXPECT_TRUE(read->UnpackMessage(MessageOf(message), offset));
        const tBytes slot = SlotOf(image);
        offset = 0;
        EXPECT_TRUE(read->ReadFromBBSRAM(slot.data(), offset, slot.size()));
        // One trace for the message and one for the image. The read still succeeds, and the
        // foreign code replaces the setting's own.
        EXPECT_EQ(mTraces.CountErrors("mFunction = 5"), 2);
        EXPECT_EQ(int(read->GetFunction()), 5);
        EXPECT_EQ(read->GetLEDColour(), setting->GetLEDColour());
    }
}

TEST_F(cConsoleKeySettingTest, ShortMessagesAreTracedAndStoreNothing)
{
    for (const sCase& c : Cases())
    {
        std::unique_ptr<cSoftSetting> setting(c.make());
        SCOPED_TRACE(c.what);
        // Tries each length from empty to one byte short: 4 lengths for the lock master, 70 for
        // the transport.
        for (size_t length = 0; length < c.message.size(); ++length)
        {
            std::unique_ptr<cSoftSetting> read(Other(setting->GetFunction()));
            std::unique_ptr<cSoftSetting> before(read->CreateNewCopy());
            mTraces.Clear();
            UWORD offset = 0;
            const tBytes cut(c.message.begin(), c.message.begin() + long(length));
            EXPECT_FALSE(read->UnpackMessage(MessageOf(cut), offset)) << length;
            EXPECT_EQ(offset, 0) << length;
            // The length is checked before anything is stored. A 3-byte message already contains
            // the colour, yet the colour stays unchanged, unlike in the version test, where the
            // colour is taken and the offset moves.
            EXPECT_TRUE(*read == *before) << length;
            EXPECT_EQ(mTraces.Count("cut short"), 1u) << length;
        }
    }
}

TEST_F(cConsoleKeySettingTest, TrackNameFieldEdges)
{
    struct sName
    {
        std::string name;
        std::string kept;
    };
    // The longest name that still leaves room for a NUL in the 64-byte field.
    const std::string exact(63, 'x');
    const sName names[] = {
        {"", ""},
        {exact, exact},
        {exact + "yz", exact},
        // Shell text is only ever a name.
        {"$(reboot); `ls` | 'a' \"b\"", "$(reboot); `ls` | 'a' \"b\""},
    };
    for (const sName& n : names)
    {
        SCOPED_TRACE(n.name);
        const tTransport setting(tTransport::PLAY_PAUSE, AUDIO_DIRECTORY_TRACKS, QString::fromStdString(n.name),
                                 RGB_LED_GREEN);
        EXPECT_EQ(setting.GetName().toStdString(), n.kept);
        const tBytes message = MessageBytes(setting);
        ASSERT_EQ(message.size(), 70u);
        // The name starts at index 6, so its NUL follows at 6 plus its length: index 6 for the
        // empty name, and index 69, the last byte, for 63 characters.
        EXPECT_EQ(message[6 + n.kept.size()], 0);
        EXPECT_EQ(message.back(), 0);
        // Holds a name already, so that leftovers of "Other" would show when the empty name is
        // read.
        tTransport read(tTransport::STOP, AUDIO_DIRECTORY_USB, "Other", RGB_LED_RED);
        UWORD offset = 0;
        ASSERT_TRUE(read.UnpackMessage(MessageOf(message), offset));
        EXPECT_EQ(read.GetName().toStdString(), n.kept);
        EXPECT_EQ(offset, 70);
    }
    // A field without a NUL reads to its end and writes back cut to 63 bytes.
    tBytes full{36, 1, 2, 1, 1, 0};
    // Fills indexes 6 to 69, the entire name field, with 64 characters and no NUL.
    full.resize(70, 'q');
    tTransport read(tTransport::STOP, AUDIO_DIRECTORY_USB, "", RGB_LED_RED);
    UWORD offset = 0;
    ASSERT_TRUE(read.UnpackMessage(MessageOf(full), offset));
    EXPECT_EQ(offset, 70);
    // One of the 64 characters is dropped, the same limit of 63 that the constructor applies. The
    // offset still passes the full field.
    EXPECT_EQ(read.GetName().toStdString(), std::string(63, 'q'));
}

// A blank is made from the function code alone, so comparing it with a setting built by hand fixes
// each default value. The lock master starts cyan, the other three green.
TEST_F(cConsoleKeySettingTest, BlanksOfTheFourCodes)
{
    const cSoftSettingFactoryBase factory;
    std::unique_ptr<cSoftSetting> lock(factory.CreateBlankSoftSetting(nSoftKey::LOCK_MASTER_FUNCTION));
    EXPECT_TRUE(*lock == cLockMasterSoftSetting(RGB_LED_CYAN));
    std::unique_ptr<cSoftSetting> check(factory.CreateBlankSoftSetting(nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION));
    EXPECT_TRUE(*check == cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSOff, RGB_LED_GREEN));
    std::unique_ptr<cSoftSetting> processing(factory.CreateBlankSoftSetting(nSoftKey::CHANNEL_PROCESSING_FUNCTION));
    EXPECT_TRUE(*processing == tProcessing(tProcessing::INACTIVE_MODE, sChannelStripKey{NO_CHANNEL, 0}, RGB_LED_GREEN));
    std::unique_ptr<cSoftSetting> transport(factory.CreateBlankSoftSetting(nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION));
    EXPECT_TRUE(*transport == tTransport(tTransport::STOP, AUDIO_DIRECTORY_TRACKS, "", RGB_LED_GREEN));
}
} // namespace
