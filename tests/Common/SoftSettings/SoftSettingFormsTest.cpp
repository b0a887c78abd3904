// Every setting class in both forms, byte for byte, and back through the
// factories; short data, old versions and version faults.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"
#include "Common/SoftSettings/SpillsSoftSetting.h"
#include "Common/SoftSettings/MeterPeakHoldResetSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"
#include "Common/SoftSettings/SceneGoSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/PAFLClearSoftSetting.h"
#include "Common/SoftSettings/CustomMIDISoftSetting.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "tests/Common/SoftSettings/SoftSettingsTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace
{
using namespace nSoftKey;

constexpr sChannelStripKey kInput5{INPUT_CHANNEL, 5};
constexpr sChannelStripKey kAux2{MONO_AUX_CHANNEL, 2};

tBytes USBMessage()
{
    // Code, base version, colour and class version come first, then two bytes for transport and
    // directory, then the text.
    tBytes bytes{0x24, 0x01, 0x02, 0x01, 0x00, 0x01, 'I', 'n', 't', 'r', 'o'};
    // The text has a fixed field of 64 bytes behind the 6 bytes before it, filled up with zeros: 6
    // + 64 = 70.
    bytes.resize(70, 0);
    return bytes;
}

tBytes USBImage()
{
    // The image has the same content without the two version bytes, so it is 4 + 64 = 68 bytes
    // long and fits the 70-byte block a controller layer keeps per key.
    tBytes bytes{0x24, 0x02, 0x00, 0x01, 'I', 'n', 't', 'r', 'o'};
    bytes.resize(68, 0);
    return bytes;
}

struct sFormCase
{
    // The name becomes the end of the test's name, so it must be unique in the table and consist
    // of letters, digits and underscores.
    const char* name;
    // Each call makes a new object that the caller owns, so no test sees a setting that another
    // has changed.
    std::function<cSoftSetting*()> make;
    tBytes message;
    tBytes image;
    // Codes 18 and 19 belong to the IP-controller factories, so they are read back by their own class.
    bool viaFactory = true;
};

// A message starts with code, base version and colour, mostly followed by a class version, and has
// its words high byte first. An image has no versions after the code and colour, and its words are
// low byte first: 0x1234 is 12 34 in the message and 34 12 in the image.
std::vector<sFormCase> FormCases()
{
    return {
        {"ChannelBased", [] { return new cChannelBasedSoftSetting(ON_FUNCTION, kInput5, RGB_LED_RED); },
         {0x01, 0x01, 0x01, 0x01, 0x01, 0x05}, {0x01, 0x01, 0x01, 0x05}},
        {"MuteGroup",
         [] { return new cChannelBasedSoftSetting(MUTE_GROUP_FUNCTION, {DCA_CHANNEL, 17}, RGB_LED_GREEN); },
         {0x14, 0x01, 0x02, 0x01, 0x0C, 0x11}, {0x14, 0x02, 0x0C, 0x11}},
        {"Level", [] { return new cLevelSoftSetting(LEVEL_UP_FUNCTION, kInput5, 0x1234, 0x8000, RGB_LED_GREEN); },
         {0x06, 0x01, 0x02, 0x01, 0x01, 0x05, 0x01, 0x12, 0x34, 0x80, 0x00},
         {0x06, 0x02, 0x01, 0x05, 0x34, 0x12, 0x00, 0x80}},
        {"SendLevel",
         [] { return new cSendLevelSoftSetting(SEND_LEVEL_UP_FUNCTION, kInput5, kAux2, 0x1234, 0x8000, RGB_LED_BLUE); },
         {0x08, 0x01, 0x04, 0x01, 0x01, 0x05, 0x01, 0x12, 0x34, 0x80, 0x00, 0x01, 0x04, 0x02},
         {0x08, 0x04, 0x01, 0x05, 0x34, 0x12, 0x00, 0x80, 0x04, 0x02}},
        {"SendToggle", [] { return new cSendToggleSoftSetting(SEND_ASSIGN_FUNCTION, kInput5, kAux2, RGB_LED_BLUE); },
         {0x1C, 0x01, 0x04, 0x01, 0x01, 0x05, 0x01, 0x04, 0x02}, {0x1C, 0x04, 0x01, 0x05, 0x04, 0x02}},
        {"PAFL", [] { return new cPAFLSoftSetting(kInput5, RGB_LED_YELLOW, 1, true); },
         {0x04, 0x01, 0x03, 0x01, 0x01, 0x05, 0x01, 0x01, 0x01}, {0x04, 0x03, 0x01, 0x05, 0x01, 0x01}},
        {"PAFLCombo",
         [] { return new cPAFLComboSoftSetting(kInput5, 0x0102, RGB_LED_YELLOW, 1, false, true, false, true); },
         {0x05, 0x01, 0x03, 0x01, 0x01, 0x05, 0x02, 0x01, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01},
         {0x05, 0x03, 0x01, 0x05, 0x01, 0x00, 0x02, 0x01, 0x01, 0x00, 0x01}},
        {"Sel", [] { return new cSelSoftSetting(kInput5, true, false, RGB_LED_GREEN); },
         {0x21, 0x01, 0x02, 0x01, 0x01, 0x05, 0x01, 0x01, 0x00}, {0x21, 0x02, 0x01, 0x05, 0x01, 0x00}},
        {"Unused", [] { return new cUnusedSoftSetting(RGB_LED_OFF); }, {0x00, 0x01, 0x00, 0x01}, {0x00, 0x00}},
        {"LEDOnly", [] { return new cLEDOnlySoftSetting(STATIC_LED_FUNCTION, RGB_LED_WHITE); }, {0x1A, 0x01, 0x07},
         {0x1A, 0x07}},
        {"SoloInPlace", [] { return new cSoloInPlaceSoftSetting(SOLO_IN_PLACE_FUNCTION, RGB_LED_CYAN); },
         {0x1D, 0x01, 0x06, 0x01}, {0x1D, 0x06}},
        {"Spills", [] { return new cSpillsSoftSetting(RGB_LED_MAGENTA); }, {0x16, 0x01, 0x05, 0x01}, {0x16, 0x05}},
        {"MeterPeakHoldReset", [] { return new cMeterPeakHoldResetSoftSetting(RGB_LED_YELLOW); },
         {0x1B, 0x01, 0x03, 0x01}, {0x1B, 0x03}},
        {"LCDView", [] { return new cIPCtlrLCDViewSoftSetting(LCD_VIEW_CHANGE_FUNCTION, RGB_LED_YELLOW); },
         {0x13, 0x01, 0x03, 0x01}, {0x13, 0x03}, false},
        {"Layer", [] { return new cIPCtlrLayerSoftSetting(LAYER_CHANGE_FUNCTION, 2, RGB_LED_GREEN); },
         {0x12, 0x01, 0x02, 0x01, 0x02}, {0x12, 0x02, 0x02}, false},
        {"SurfacePAFLNumber", [] { return new cSurfacePAFLNumberSoftSetting(1, RGB_LED_YELLOW); },
         {0x1F, 0x01, 0x03, 0x01, 0x01}, {0x1F, 0x03, 0x01}},
        {"SceneGo", [] { return new cSceneGoSoftSetting(true, RGB_LED_GREEN); }, {0x0F, 0x01, 0x02, 0x01, 0x01},
         {0x0F, 0x02, 0x01}},
        {"SceneRecall", [] { return new cSceneRecallSoftSetting(499, RGB_LED_GREEN); },
         {0x0C, 0x01, 0x02, 0x01, 0x01, 0xF3}, {0x0C, 0x02, 0xF3, 0x01}},
        {"SceneControl",
         [] {
             // The message carries class version 2, where the screen byte follows the mode;
             // version 1 ends at the mode and is tested further down.
             return new cSceneControlSoftSetting(cSceneControlSoftSetting::PREVIOUS_SCENE_MODE, nTouchScreen::Left,
                                                 RGB_LED_YELLOW);
         },
         {0x10, 0x01, 0x03, 0x02, 0x04, 0x00}, {0x10, 0x03, 0x04, 0x00}},
        {"Talkback", [] { return new cTalkbackSoftSetting(3, false, RGB_LED_GREEN); },
         {0x20, 0x01, 0x02, 0x02, 0x03, 0x00}, {0x20, 0x02, 0x03, 0x00}},
        {"TapTempo", [] { return new cTapTempoSoftSetting(false, 7, true, RGB_LED_YELLOW); },
         {0x0B, 0x01, 0x03, 0x01, 0x00, 0x07, 0x01}, {0x0B, 0x03, 0x00, 0x07, 0x01}},
        {"AMM",
         [] { return new cAMMSoftSetting(cAMMSoftSetting::CHANNEL_ACTIVE_MODE, AMM_NUMBER_3, 9, RGB_LED_GREEN); },
         {0x17, 0x01, 0x02, 0x01, 0x01, 0x02, 0x09}, {0x17, 0x02, 0x01, 0x02, 0x09}},
        {"PAFLClear", [] { return new cPAFLClearSoftSetting(1, true, RGB_LED_YELLOW); },
         {0x0E, 0x01, 0x03, 0x01, 0x01, 0x01}, {0x0E, 0x03, 0x01, 0x01}},
        {"CustomMIDI", [] { return new cCustomMIDISoftSetting({0x90, 0x3C, 0x7F}, {}, RGB_LED_RED); },
         {0x0D, 0x01, 0x01, 0x01, 0x03, 0x90, 0x3C, 0x7F, 0x00}, {0x0D, 0x01, 0x0D, 0x03, 0x90, 0x3C, 0x7F, 0x00}},
        {"CustomMIDIBoth", [] { return new cCustomMIDISoftSetting({0xB0}, {0xB0, 0x07}, RGB_LED_BLUE); },
         {0x0D, 0x01, 0x04, 0x01, 0x01, 0xB0, 0x02, 0xB0, 0x07}, {0x0D, 0x04, 0x0D, 0x01, 0xB0, 0x02, 0xB0, 0x07}},
        {"VirtualSoundCheck",
         [] { return new cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSSoundCheck, RGB_LED_GREEN); },
         {0x22, 0x01, 0x02, 0x01, 0x02}, {0x22, 0x02, 0x02}},
        {"ChannelProcessing",
         [] {
             // The mode byte comes before the strip's type and number here, while the level, PAFL
             // and select settings put the strip first.
             return new cChannelProcessingSoftSetting(cChannelProcessingSoftSetting::INACTIVE_MODE,
                                                      kInput5, RGB_LED_GREEN);
         },
         {0x23, 0x01, 0x02, 0x01, 0x00, 0x01, 0x05}, {0x23, 0x02, 0x00, 0x01, 0x05}},
        {"USBMediaTransport",
         [] {
             // The name is shorter than its field, so the zeros after it are part of the expected
             // bytes in both forms.
             return new cUSBMediaTransportSoftSetting(cUSBMediaTransportSoftSetting::STOP,
                                                      AUDIO_DIRECTORY_RECORDINGS, "Intro", RGB_LED_GREEN);
         },
         USBMessage(), USBImage()},
        {"LockMaster", [] { return new cLockMasterSoftSetting(RGB_LED_CYAN); }, {0x25, 0x01, 0x06, 0x01},
         {0x25, 0x06}},
    };
}

// Every TEST_P below runs once for each entry of FormCases, so a new setting class gets all four
// tests from one new table entry.
class cSoftSettingFormsTest : public cSoftSettingTest, public ::testing::WithParamInterface<sFormCase>
{
protected:
    // The class's own blank: from the surface factory, or default-made for the IP-controller keys.
    std::unique_ptr<cSoftSetting> Blank(const cSoftSetting& like) const
    {
        // The blank is chosen by the function code of the setting it is to be compared with. It
        // starts with default values, so whatever matches afterwards came from the data.
        if (GetParam().viaFactory)
        {
            return std::unique_ptr<cSoftSetting>(mFactory.CreateBlankSoftSetting(like.GetFunction()));
        }
        if (dynamic_cast<const cIPCtlrLayerSoftSetting*>(&like) != nullptr)
        {
            return std::make_unique<cIPCtlrLayerSoftSetting>();
        }
        // Whatever is not a layer key is taken for the LCD view. A third class marked as not made
        // by the factory would need its own branch above.
        return std::make_unique<cIPCtlrLCDViewSoftSetting>();
    }

    cSurfaceSoftSettingFactory mFactory;
};

TEST_P(cSoftSettingFormsTest, WritesBothFormsByteForByte)
{
    std::unique_ptr<cSoftSetting> setting(GetParam().make());
    EXPECT_EQ(MessageBytes(*setting), GetParam().message);
    // The size a setting reports is that of its message, versions included, and not that of the
    // shorter image.
    EXPECT_EQ(setting->GetSizeofData(), GetParam().message.size());
    EXPECT_EQ(ImageBytes(*setting), GetParam().image);
    // The text after the check is evaluated just when the check fails, so front() is not called on
    // an empty list.
    EXPECT_EQ(mTraces.ErrorCount(), 0u) << mTraces.Errors().front();
}

TEST_P(cSoftSettingFormsTest, ReadsBothFormsBackToAnEqualSetting)
{
    std::unique_ptr<cSoftSetting> setting(GetParam().make());
    const cJVNetMessage message = MessageOf(GetParam().message);
    const tBytes slot = SlotOf(GetParam().image);

    std::unique_ptr<cSoftSetting> fromMessage = Blank(*setting);
    std::unique_ptr<cSoftSetting> fromImage = Blank(*setting);
    UWORD messageOffset = 0;
    UWORD imageOffset = 0;
    // Each form is read into its own blank with its own offset, so neither reading can lean on
    // values left by the other.
    ASSERT_TRUE(fromMessage->UnpackMessage(message, messageOffset));
    ASSERT_TRUE(fromImage->ReadFromBBSRAM(slot.data(), imageOffset, slot.size()));

    EXPECT_EQ(messageOffset, GetParam().message.size());
    // The offset must stop at the end of the image, whatever the size of the slot passed in,
    // because the next reader would go on from there.
    EXPECT_EQ(imageOffset, GetParam().image.size());
    EXPECT_TRUE(*fromMessage == *setting);
    EXPECT_TRUE(*fromImage == *setting);
    EXPECT_EQ(fromMessage->GetLEDColour(), setting->GetLEDColour());
    // Read from the image and written as a message, the setting gives the original message again,
    // so the image loses nothing that the message carries.
    EXPECT_EQ(MessageBytes(*fromImage), GetParam().message);
    std::unique_ptr<cSoftSetting> copy(setting->CreateNewCopy());
    // Using != here also tests that operator, which the other checks leave out.
    EXPECT_FALSE(*copy != *setting);
    EXPECT_EQ(mTraces.ErrorCount(), 0u) << mTraces.Errors().front();
}

TEST_P(cSoftSettingFormsTest, FactoryRebuildsTheSettingFromEitherForm)
{
    std::unique_ptr<cSoftSetting> setting(GetParam().make());
    // The two controller keys leave the test early: the surface factory answers their codes with
    // an unused setting and one trace, and there is no equal setting to compare.
    if (!GetParam().viaFactory)
    {
        // These codes belong to the IP-controller factories: here they are unknown.
        std::unique_ptr<cSoftSetting> unknown(mFactory.FromJVNetMessage(MessageOf(GetParam().message)));
        EXPECT_EQ(TypeOf(*unknown), std::type_index(typeid(cUnusedSoftSetting)));
        EXPECT_EQ(mTraces.CountErrors("Unknown Softkey function: " + std::to_string(setting->GetFunction())), 1);
        return;
    }
    bool complete = false;
    std::unique_ptr<cSoftSetting> fromMessage(mFactory.FromJVNetMessage(MessageOf(GetParam().message), &complete));
    EXPECT_TRUE(complete);
    std::unique_ptr<cSoftSetting> fromImage(mFactory.FromBBSRAM(SlotOf(GetParam().image).data(), &complete));
    EXPECT_TRUE(complete);
    EXPECT_EQ(TypeOf(*fromMessage), TypeOf(*setting));
    EXPECT_TRUE(*fromMessage == *setting);
    EXPECT_TRUE(*fromImage == *setting);
}

TEST_P(cSoftSettingFormsTest, ShortDataIsTracedAndNotApplied)
{
    std::unique_ptr<cSoftSetting> setting(GetParam().make());
    tBytes cut = GetParam().message;
    // With an empty message, size() - 1 would wrap round to a huge number in the resize below.
    ASSERT_FALSE(cut.empty());
    // One missing byte at the end is the hardest case to notice, because everything before it
    // reads normally.
    cut.resize(cut.size() - 1);
    std::unique_ptr<cSoftSetting> target = Blank(*setting);
    // The copy keeps the target's state from before the reading, so that a setting changed halfway
    // would show.
    std::unique_ptr<cSoftSetting> before(target->CreateNewCopy());
    mTraces.Clear();

    UWORD offset = 0;
    EXPECT_FALSE(target->UnpackMessage(MessageOf(cut), offset));
    // The offset stays where it was, so a caller does not go on from the middle of a setting that
    // could not be read.
    EXPECT_EQ(offset, 0);
    const tBytes slot = SlotOf(GetParam().image);
    offset = 0;
    // The slot still holds the missing byte; the smaller size passed in has to stop the reading,
    // not the buffer's end.
    EXPECT_FALSE(target->ReadFromBBSRAM(slot.data(), offset, GetParam().image.size() - 1));
    EXPECT_EQ(offset, 0);

    EXPECT_TRUE(*target == *before);
    EXPECT_EQ(target->GetFunction(), before->GetFunction());
    // One trace for the message and one for the image.
    EXPECT_EQ(mTraces.Count("cut short"), 2u);
}

// The last argument names each run after its table entry, so a failure shows the class and not
// just a number.
INSTANTIATE_TEST_SUITE_P(EveryClass, cSoftSettingFormsTest, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<sFormCase>& info) { return info.param.name; });

// ---- older versions and faults in the data

TEST_F(cSoftSettingTest, OlderVersionsFillWhatTheyLack)
{
    cSurfaceSoftSettingFactory factory;
    struct sCase
    {
        tBytes bytes;
        std::function<cSoftSetting*()> expected;
    };
    const sCase cases[] = {
        // Talkback version 1 has no latching byte and latched.
        {{0x20, 0x01, 0x02, 0x01, 0x03}, [] { return new cTalkbackSoftSetting(3, true, RGB_LED_GREEN); }},
        // Scene control version 1 has no screen and acted on the right one.
        {{0x10, 0x01, 0x03, 0x01, 0x02},
         [] {
             // Mode 2 is the only field in the data after the version; the right screen has to be
             // filled in by the reader.
             return new cSceneControlSoftSetting(cSceneControlSoftSetting::UPDATE_SCENE_MODE, nTouchScreen::Right,
                                                 RGB_LED_YELLOW);
         }},
        // Combination version 1 of code 5: no scene number, the three PAFL flags keep the blank's.
        {{0x05, 0x01, 0x03, 0x01, 0x01, 0x05, 0x01, 0x01, 0x00},
         [] { return new cPAFLComboSoftSetting(kInput5, 0xFFFF, RGB_LED_YELLOW, 1, false, true, true, true); }},
        // and of code 17, which carries the scene number: two bytes longer.
        {{0x11, 0x01, 0x03, 0x01, 0x01, 0x05, 0x01, 0x01, 0x00, 0x01, 0x02},
         [] { return new cPAFLComboSoftSetting(kInput5, 0x0102, RGB_LED_YELLOW, 1, false, true, true, true); }},
    };
    for (const sCase& test : cases)
    {
        UWORD offset = 0;
        bool complete = false;
        // The reading uses the overload with an offset, so that the length each version takes can
        // be checked as well.
        std::unique_ptr<cSoftSetting> read(factory.FromJVNetMessage(MessageOf(test.bytes), offset, &complete));
        std::unique_ptr<cSoftSetting> expected(test.expected());
        EXPECT_TRUE(complete);
        // An old version must take exactly its own bytes: the combination ends after 9 bytes with
        // code 5 and after 11 with code 17.
        EXPECT_EQ(offset, test.bytes.size());
        EXPECT_TRUE(*read == *expected) << int(test.bytes[0]);
        // The expected combination is built the same way for codes 5 and 17, so the code read is
        // checked separately.
        EXPECT_EQ(read->GetFunction(), eFunction(test.bytes[0]));
    }
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cSoftSettingTest, WrongVersionsAreTracedAsEachClassSpellsThem)
{
    cSurfaceSoftSettingFactory factory;
    struct sCase
    {
        tBytes bytes;
        // The spacing matters: some classes write two spaces before the equals sign and some one,
        // and the text is compared as it stands.
        const char* trace;
    };
    // Mostly the bytes after the wrong version are there as well, so the version is the one thing
    // at fault. The combination of code 5 ends right at its version 3 and must still give no
    // second error. Talkback shows that a version below the first is refused too.
    const sCase cases[] = {
        {{0x01, 0x01, 0x02, 0x07, 0x01, 0x05}, "Version number mismatch, Version  = 7"},
        {{0x06, 0x01, 0x02, 0x01, 0x01, 0x05, 0x04, 0, 0, 0, 0}, "Version number mismatch, Version  = 4"},
        {{0x1C, 0x01, 0x04, 0x01, 0x01, 0x05, 0x09, 0x04, 0x02}, "Version number mismatch, Version = 9"},
        {{0x04, 0x01, 0x03, 0x01, 0x01, 0x05, 0x02, 0x01, 0x01}, "Version number mismatch, Version  = 2"},
        {{0x05, 0x01, 0x03, 0x01, 0x01, 0x05, 0x03}, "Version number mismatch, Version  = 3"},
        {{0x21, 0x01, 0x02, 0x01, 0x01, 0x05, 0x02, 0x01, 0x00}, "Version number mismatch, Version = 2"},
        {{0x1D, 0x01, 0x06, 0x03}, "Version number mismatch, Version = 3"},
        {{0x1B, 0x01, 0x06, 0x02}, "Version number mismatch, Version = 2"},
        {{0x16, 0x01, 0x05, 0x02}, "Version number mismatch, Version  = 2"},
        {{0x10, 0x01, 0x03, 0x03, 0x01, 0x01}, "Version number mismatch, Version  = 3"},
        {{0x20, 0x01, 0x02, 0x00, 0x01, 0x01}, "Version number mismatch, Version  = 0"},
        {{0x0D, 0x01, 0x01, 0x05, 0x00, 0x00}, "Invalid Version: 5"},
    };
    for (const sCase& test : cases)
    {
        mTraces.Clear();
        std::unique_ptr<cSoftSetting> read(factory.FromJVNetMessage(MessageOf(test.bytes)));
        EXPECT_EQ(mTraces.CountErrors(test.trace), 1) << test.trace << " for code " << int(test.bytes[0]);
        // One error in all: after a wrong version no further complaint, such as one about short
        // data, may follow.
        EXPECT_EQ(mTraces.ErrorCount(), 1u);
    }
}

TEST_F(cSoftSettingTest, WrongBaseVersionLeavesTheColourAndReadsOn)
{
    // The class takes the colour's byte for its own version byte.
    cChannelBasedSoftSetting setting(ON_FUNCTION, {NO_CHANNEL, 0}, RGB_LED_GREEN);
    UWORD offset = 0;
    // Read byte by byte: 01 is the code, 02 the wrong base version, 01 the class version, 01 05
    // the strip. No byte is spent on a colour, so the setting is complete after five bytes instead
    // of six.
    EXPECT_TRUE(setting.UnpackMessage(MessageOf({0x01, 0x02, 0x01, 0x01, 0x05}), offset));
    EXPECT_EQ(mTraces.CountErrors("Version number mismatch, Version  = 2"), 1);
    // Green is what the constructor was given; the 01 in the data would have been red.
    EXPECT_EQ(setting.GetLEDColour(), RGB_LED_GREEN);
    EXPECT_EQ(setting.GetChannelStripKey().mChannelStripType, INPUT_CHANNEL);
    EXPECT_EQ(setting.GetChannelStripKey().mChannelStripTypeNumber, 5);
    EXPECT_EQ(offset, 5);
}

TEST_F(cSoftSettingTest, WrongCodeIsTracedAndKeptByFixedCodeClasses)
{
    struct sCase
    {
        std::function<cSoftSetting*()> make;
        tBytes image;
        bool traced;
    };
    // The first three images carry a code one off from the class's own, such as 0x16 for the
    // automatic 0x17 of cAMMSoftSetting; the bytes after it are complete, so nothing but the code
    // can be traced.
    const sCase cases[] = {
        {[] { return new cAMMSoftSetting(); }, {0x16, 0x02, 0x00, 0x00, 0x00}, true},
        {[] { return new cSceneRecallSoftSetting(); }, {0x0B, 0x02, 0x01, 0x00}, true},
        {[] { return new cCustomMIDISoftSetting(); }, {0x0E, 0x02, 0x0D, 0x00, 0x00}, true},
        // An unused setting checks only its image.
        {[] { return new cUnusedSoftSetting(); }, {0x09, 0x00}, true},
        // Channel strips and the IP-controller keys take any code.
        {[] { return new cLevelSoftSetting(); }, {0x02, 0x02, 0x01, 0x01, 0, 0, 0, 0}, false},
        {[] { return new cIPCtlrLayerSoftSetting(); }, {0x05, 0x02, 0x01}, false},
        {[] { return new cLEDOnlySoftSetting(); }, {0x03, 0x02}, false},
    };
    for (const sCase& test : cases)
    {
        mTraces.Clear();
        std::unique_ptr<cSoftSetting> setting(test.make());
        const tBytes slot = SlotOf(test.image);
        UWORD offset = 0;
        // A wrong code is no reason to refuse the image: the reading goes on and succeeds in every
        // case.
        EXPECT_TRUE(setting->ReadFromBBSRAM(slot.data(), offset, slot.size()));
        const std::string trace = "mFunction = " + std::to_string(test.image[0]);
        EXPECT_EQ(mTraces.CountErrors(trace), test.traced ? 1 : 0) << trace;
        // The setting takes over the code from the image even where it has traced it as wrong.
        EXPECT_EQ(setting->GetFunction(), eFunction(test.image[0]));
    }
    // From a message the unused setting takes the code as it is.
    mTraces.Clear();
    cUnusedSoftSetting unused;
    UWORD offset = 0;
    EXPECT_TRUE(unused.UnpackMessage(MessageOf({0x09, 0x01, 0x02, 0x01}), offset));
    EXPECT_EQ(unused.GetFunction(), 9);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cSoftSettingTest, OverlongMIDIStringsAreRefused)
{
    const tBytes sixteen(16, 0x90);
    cCustomMIDISoftSetting longPress(sixteen, {0xB0}, RGB_LED_RED);
    EXPECT_EQ(mTraces.CountErrors("Press length 16 greater max allowed MIDI string length"), 1);
    // A press string that is too long leaves both strings empty, even though the release string
    // alone would be accepted.
    EXPECT_TRUE(longPress.GetPressMIDIString().empty());
    EXPECT_TRUE(longPress.GetReleaseMIDIString().empty());

    cCustomMIDISoftSetting longRelease({0x90}, sixteen, RGB_LED_RED);
    EXPECT_EQ(mTraces.CountErrors("Release length 16 greater max allowed MIDI string length"), 1);
    // The other way round the press string stays, since it was accepted before the release string
    // was looked at.
    EXPECT_EQ(longRelease.GetPressMIDIString(), tBytes{0x90});
    EXPECT_TRUE(longRelease.GetReleaseMIDIString().empty());

    // A length byte of 16 stops the reading; the release string keeps its bytes.
    cCustomMIDISoftSetting read({0x80}, {0x81}, RGB_LED_RED);
    UWORD offset = 0;
    // The length byte 0x10 is over the limit, so no string bytes are expected after it and the
    // message is not short. The call returns true, with the press string emptied.
    EXPECT_TRUE(read.UnpackMessage(MessageOf({0x0D, 0x01, 0x01, 0x01, 0x10}), offset));
    EXPECT_EQ(mTraces.CountErrors("Length 16 greater max allowed MIDI string length"), 1);
    EXPECT_TRUE(read.GetPressMIDIString().empty());
    EXPECT_EQ(read.GetReleaseMIDIString(), tBytes{0x81});

    // A length that claims more bytes than the data holds is short, not read past the end.
    mTraces.Clear();
    // The reading before has moved the offset on, so it must go back to the start for the new
    // message.
    offset = 0;
    // The length byte claims 5 bytes and just 2 follow.
    EXPECT_FALSE(read.UnpackMessage(MessageOf({0x0D, 0x01, 0x01, 0x01, 0x05, 0x90, 0x3C}), offset));
    EXPECT_EQ(mTraces.Count("cut short"), 1u);
    EXPECT_EQ(read.GetReleaseMIDIString(), tBytes{0x81});
}

TEST_F(cSoftSettingTest, PackingIntoAMessageTooShortChangesNothing)
{
    cLevelSoftSetting level(LEVEL_UP_FUNCTION, kInput5, 1, 2, RGB_LED_GREEN);
    // The message of a level setting takes 11 bytes, as the table of forms shows, so 8 are too
    // few.
    cJVNetMessage message(8);
    // The filling differs from the code 0x06 that would be written first, so even a packing that
    // stopped at the first byte would show.
    memset(message.GetDataBuffer(), 0xAA, 8);
    UWORD offset = 0;
    EXPECT_FALSE(level.PackMessage(message, offset));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(message.GetDataBuffer()[0], 0xAA);
    // The missing room is reported once for the whole setting and not for each field that doesn't
    // fit.
    EXPECT_EQ(mTraces.ErrorCount(), 1u);
}
} // namespace
