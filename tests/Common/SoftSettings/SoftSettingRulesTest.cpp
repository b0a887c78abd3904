// Equality, the constructors' checks, the factories' blanks and unknown codes,
// and the properties the touch screen reads by name.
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

#include <QMetaProperty>
#include <QVariant>

#include <functional>
#include <memory>
#include <typeindex>

namespace
{
using namespace nSoftKey;

// Number 5 is large enough to tell apart from a zeroed or default key. PropertiesReadByName
// expects this key back as type 1, number 5, so changing it means changing the expected map there
// and the byte images that carry the same key.
constexpr sChannelStripKey kInput5{INPUT_CHANNEL, 5};
constexpr sChannelStripKey kNoKey{NO_CHANNEL, 0};

using tMake = std::function<cSoftSetting*()>;

// Reads one setting from the start of a message built from the bytes. The factory hands back a raw
// pointer that the caller owns, so it is wrapped at once and freed even when an assertion ends the
// test early.
std::unique_ptr<cSoftSetting> Read(const cSoftSettingFactoryBase& factory, const tBytes& bytes)
{
    return std::unique_ptr<cSoftSetting>(factory.FromJVNetMessage(MessageOf(bytes)));
}

// Builds each pair afresh through the lambdas and compares it with == and !=. Working through
// cSoftSetting pointers means the comparison must find the rule of the concrete class from a base
// reference.
TEST_F(cSoftSettingTest, EqualityFollowsEachClassRule)
{
    using eMode = cAMMSoftSetting::eAMMSoftSettingMode;
    struct sCase
    {
        // Added to the failure message, as the loop gives no other hint of which row failed.
        const char* what;
        // Returns a new object that the loop takes ownership of. A maker is stored instead of an
        // object so that the table owns nothing.
        tMake left;
        tMake right;
        bool equal;
    };
    // A pair differs only in what its text names, so a wrong result points at one field. Two rows
    // stand apart: the lock master pair is identical, and the "different codes" pair shares a
    // colour but not a class. In the MIDI row the release {0x80} against {0x80, 0x00} shows that
    // length counts, even when the extra byte is zero. The AMM rows show that the mode picks the
    // fields: bypass skips the input, channel-active compares the input and skips the mixer.
    const sCase cases[] = {
        {"PAFL ignores the colour", [] { return new cPAFLSoftSetting(kInput5, RGB_LED_RED, 1, true); },
         [] { return new cPAFLSoftSetting(kInput5, RGB_LED_BLUE, 1, true); }, true},
        {"channel-based compares the colour",
         [] { return new cChannelBasedSoftSetting(MUTE_FUNCTION, kInput5, RGB_LED_RED); },
         [] { return new cChannelBasedSoftSetting(MUTE_FUNCTION, kInput5, RGB_LED_BLUE); }, false},
        {"channel-based compares the key",
         [] { return new cChannelBasedSoftSetting(MUTE_FUNCTION, kInput5, RGB_LED_RED); },
         [] { return new cChannelBasedSoftSetting(MUTE_FUNCTION, {INPUT_CHANNEL, 6}, RGB_LED_RED); }, false},
        {"level compares gains", [] { return new cLevelSoftSetting(LEVEL_UP_FUNCTION, kInput5, 1, 2, RGB_LED_RED); },
         [] { return new cLevelSoftSetting(LEVEL_UP_FUNCTION, kInput5, 1, 3, RGB_LED_RED); }, false},
        {"send level compares the receiver",
         [] { return new cSendLevelSoftSetting(SEND_LEVEL_UP_FUNCTION, kInput5, {MONO_AUX_CHANNEL, 1}, 1, 2, RGB_LED_RED); },
         [] { return new cSendLevelSoftSetting(SEND_LEVEL_UP_FUNCTION, kInput5, {MONO_AUX_CHANNEL, 2}, 1, 2, RGB_LED_RED); },
         false},
        {"AMM bypass ignores the input",
         [] { return new cAMMSoftSetting(eMode::GLOBAL_BYPASS_MODE, AMM_NUMBER_2, 1, RGB_LED_GREEN); },
         [] { return new cAMMSoftSetting(eMode::GLOBAL_BYPASS_MODE, AMM_NUMBER_2, 7, RGB_LED_GREEN); }, true},
        {"AMM channel-active compares the input",
         [] { return new cAMMSoftSetting(eMode::CHANNEL_ACTIVE_MODE, AMM_NUMBER_2, 1, RGB_LED_GREEN); },
         [] { return new cAMMSoftSetting(eMode::CHANNEL_ACTIVE_MODE, AMM_NUMBER_2, 7, RGB_LED_GREEN); }, false},
        {"AMM channel-active ignores the mixer",
         [] { return new cAMMSoftSetting(eMode::CHANNEL_ACTIVE_MODE, AMM_NUMBER_1, 4, RGB_LED_GREEN); },
         [] { return new cAMMSoftSetting(eMode::CHANNEL_ACTIVE_MODE, AMM_NUMBER_4, 4, RGB_LED_GREEN); }, true},
        {"custom MIDI compares the release",
         [] { return new cCustomMIDISoftSetting({0x90}, {0x80}, RGB_LED_RED); },
         [] { return new cCustomMIDISoftSetting({0x90}, {0x80, 0x00}, RGB_LED_RED); }, false},
        {"scene control compares the screen",
         [] { return new cSceneControlSoftSetting(cSceneControlSoftSetting::STORE_SCENE_MODE, nTouchScreen::Left, RGB_LED_RED); },
         [] { return new cSceneControlSoftSetting(cSceneControlSoftSetting::STORE_SCENE_MODE, nTouchScreen::Other, RGB_LED_RED); },
         false},
        {"sel ignores the colour", [] { return new cSelSoftSetting(kInput5, true, false, RGB_LED_RED); },
         [] { return new cSelSoftSetting(kInput5, true, false, RGB_LED_GREEN); }, true},
        {"different codes", [] { return new cSpillsSoftSetting(RGB_LED_RED); },
         [] { return new cMeterPeakHoldResetSoftSetting(RGB_LED_RED); }, false},
        {"USB compares the name",
         [] { return new cUSBMediaTransportSoftSetting({}, AUDIO_DIRECTORY_USB, "A", RGB_LED_RED); },
         [] { return new cUSBMediaTransportSoftSetting({}, AUDIO_DIRECTORY_USB, "B", RGB_LED_RED); }, false},
        {"virtual sound check compares the mode",
         [] { return new cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSOff, RGB_LED_RED); },
         [] { return new cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSSoundCheck, RGB_LED_RED); },
         false},
        {"lock master is function and colour", [] { return new cLockMasterSoftSetting(RGB_LED_CYAN); },
         [] { return new cLockMasterSoftSetting(RGB_LED_CYAN); }, true},
    };
    for (const sCase& test : cases)
    {
        std::unique_ptr<cSoftSetting> left(test.left());
        std::unique_ptr<cSoftSetting> right(test.right());
        EXPECT_EQ(*left == *right, test.equal) << test.what;
        // Asked again with the sides swapped, because the left operand may decide which class's
        // rule runs; the answer has to be the same from both ends.
        EXPECT_EQ(*right == *left, test.equal) << test.what;
        // Keeps != the exact opposite of ==, so a class cannot change one without the other.
        EXPECT_EQ(*left != *right, !test.equal) << test.what;
    }
}

// Codes 5 and 17 share one class and compare as equal, but only a setting that was read can hold
// 17. Constructing or copying one gives 5.
TEST_F(cSoftSettingTest, CombinationCodes5And17AreAlikeAndCopiesCarry5)
{
    // The surface factory is needed here, since the base factory knows neither 5 nor 17.
    cSurfaceSoftSettingFactory factory;
    // The first byte, 0x11, is code 17, and 0x00 0x09 is scene 9, high byte first. The remaining
    // bytes have to agree with the constructor arguments of built5 below, or the equality checks
    // fail.
    std::unique_ptr<cSoftSetting> read17 =
        Read(factory, {0x11, 0x01, 0x03, 0x01, 0x01, 0x05, 0x02, 0x01, 0x00, 0x00, 0x09, 0x01, 0x01, 0x01});
    cPAFLComboSoftSetting built5(kInput5, 9, RGB_LED_RED, 1, false, true, true, true);
    // Reading keeps the code found in the message and does not turn it into 5.
    EXPECT_EQ(read17->GetFunction(), PAFL_SCENE_COMBO_FUNCTION);
    EXPECT_TRUE(*read17 == built5);
    EXPECT_TRUE(built5 == *read17);
    // The copy is made through a constructor that takes no code, so it comes out as 5. Code that
    // must keep 17 cannot rely on a copy.
    std::unique_ptr<cSoftSetting> copy(read17->CreateNewCopy());
    EXPECT_EQ(copy->GetFunction(), PAFL_COMBO_FUNCTION);
}

// Matching codes are not enough for equality: the classes must match too. Both pairs below agree
// in function code, leaving the class to decide the result.
TEST_F(cSoftSettingTest, ASettingOfAnotherClassWithTheSameCodeIsNeverEqual)
{
    // The base factory knows no code 5, so its unused setting takes it from the message.
    cSoftSettingFactoryBase base;
    // The same bytes as in the test above, except that the first is 5 instead of 17.
    std::unique_ptr<cSoftSetting> unused5 =
        Read(base, {0x05, 0x01, 0x03, 0x01, 0x01, 0x05, 0x02, 0x01, 0x00, 0x00, 0x09, 0x01, 0x01, 0x01});
    // Confirms that the codes do match; without this the next inequality could come from differing
    // codes and prove nothing about the class.
    EXPECT_EQ(unused5->GetFunction(), PAFL_COMBO_FUNCTION);
    // Carries the values held in the bytes above, so no differing field can explain the
    // inequality.
    cPAFLComboSoftSetting combo(kInput5, 9, RGB_LED_RED, 1, false, true, true, true);
    EXPECT_FALSE(combo == *unused5);
    // Same function, key and colour as the PAFL setting on the next line, but built as the plain
    // channel-based class.
    cChannelBasedSoftSetting plain(PAFL_FUNCTION, kInput5, RGB_LED_YELLOW);
    EXPECT_FALSE(cPAFLSoftSetting(kInput5, RGB_LED_YELLOW, 0, false) == plain);
}

// An out-of-range argument is reported as an error trace but neither refused nor clamped, so
// callers can end up holding such a value. Only construction checks; reading from a message does
// not.
TEST_F(cSoftSettingTest, ConstructorsTraceOutOfRangeValuesAndKeepThem)
{
    struct sCase
    {
        tMake make;
        // Error texts that must each appear exactly once. An empty list means that construction
        // must raise no error at all.
        std::vector<const char*> traces;
    };
    // The rows sit on both sides of a limit: scene 499 passes and 500 is traced, DCA 23 passes and
    // 24 is traced. Input 5 on a mute group breaks two rules, channel type and number, and so
    // gives two traces. The last row uses that same key with the plain mute function and gives
    // none, which shows that the check depends on the function.
    const sCase cases[] = {
        {[] { return new cSceneRecallSoftSetting(500, RGB_LED_GREEN); }, {"Scene exceeds maximum"}},
        {[] { return new cSceneRecallSoftSetting(499, RGB_LED_GREEN); }, {}},
        {[] { return new cAMMSoftSetting(cAMMSoftSetting::GLOBAL_BYPASS_MODE, eAMMNumber(4), 0, RGB_LED_GREEN); },
         {"AMM number exceeds maximum"}},
        {[] { return new cChannelBasedSoftSetting(MUTE_GROUP_FUNCTION, kInput5, RGB_LED_GREEN); },
         {"Cannot create mute group soft setting on a non-DCA Channel type",
          "Cannot create mute group soft setting on a non-mute group channel"}},
        {[] { return new cChannelBasedSoftSetting(MUTE_GROUP_ON_FUNCTION, {DCA_CHANNEL, 24}, RGB_LED_GREEN); },
         {"Cannot create mute group soft setting on a non-mute group channel"}},
        {[] { return new cChannelBasedSoftSetting(MUTE_GROUP_FUNCTION, {DCA_CHANNEL, 23}, RGB_LED_GREEN); }, {}},
        {[] { return new cChannelBasedSoftSetting(MUTE_FUNCTION, kInput5, RGB_LED_GREEN); }, {}},
    };
    for (const sCase& test : cases)
    {
        // The trace store is shared by the whole test, so it is emptied before the maker runs;
        // otherwise errors from the previous row would be counted here.
        mTraces.Clear();
        std::unique_ptr<cSoftSetting> setting(test.make());
        for (const char* trace : test.traces)
        {
            EXPECT_EQ(mTraces.CountErrors(trace), 1) << trace;
        }
        // The total must match as well, which catches an extra error whose text is not in the
        // list.
        EXPECT_EQ(mTraces.ErrorCount(), test.traces.size());
        // Copies go through the checking constructors again.
        mTraces.Clear();
        std::unique_ptr<cSoftSetting> copy(setting->CreateNewCopy());
        // A copy of an out-of-range setting therefore reports the same number of errors again, so
        // copying is not silent.
        EXPECT_EQ(mTraces.ErrorCount(), test.traces.size());
        EXPECT_TRUE(*copy == *setting);
    }
    // Built outside the table because GetSceneNumber belongs to the concrete class and cannot be
    // reached through the base pointer. It shows that 500 is stored as given.
    cSceneRecallSoftSetting held(500, RGB_LED_GREEN);
    EXPECT_EQ(held.GetSceneNumber(), 500);

    // Reading never runs the checks.
    mTraces.Clear();
    cSceneRecallSoftSetting read;
    // Passed by reference as the read position, so it has to be a variable that starts at 0.
    UWORD offset = 0;
    // 0x0C is code 12, scene recall, and the last two bytes are the scene, high byte first: 0x01F4
    // = 1 * 256 + 244 = 500.
    EXPECT_TRUE(read.UnpackMessage(MessageOf({0x0C, 0x01, 0x02, 0x01, 0x01, 0xF4}), offset));
    EXPECT_EQ(read.GetSceneNumber(), 500);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// ---- factories

struct sBlank
{
    // A plain number, not an enumerator, so the table pins the values stored in messages and
    // images. Renumbering eFunction makes the test fail.
    int code;
    // True when only the surface factory knows the code. The base factory then falls back to the
    // unused setting and traces an error.
    bool surfaceOnly;
    // The dynamic type expected from the factory; std::type_index can be stored and compared,
    // which a type_info reference in a table row makes awkward.
    std::type_index type;
    eRGBLEDColours colour;
};

// Asks both factories for the same code. The surface factory must know each row, while the base
// factory knows only the rows not marked surfaceOnly.
TEST_F(cSoftSettingTest, FactoriesMakeTheBlankOfEachCode)
{
    // Covers 0 to 37 except 18 and 19, which UnknownCodesBecomeUnusedSettings tests. A new
    // function code needs a row here, and if it takes one of the values used as unknown there,
    // that list must change too.
    const sBlank blanks[] = {
        {0, false, typeid(cUnusedSoftSetting), RGB_LED_OFF},
        {1, false, typeid(cChannelBasedSoftSetting), RGB_LED_GREEN},
        {2, false, typeid(cChannelBasedSoftSetting), RGB_LED_RED},
        {3, true, typeid(cChannelBasedSoftSetting), RGB_LED_GREEN},
        {4, false, typeid(cPAFLSoftSetting), RGB_LED_YELLOW},
        {5, true, typeid(cPAFLComboSoftSetting), RGB_LED_YELLOW},
        {6, false, typeid(cLevelSoftSetting), RGB_LED_GREEN},
        {7, false, typeid(cLevelSoftSetting), RGB_LED_GREEN},
        {8, false, typeid(cSendLevelSoftSetting), RGB_LED_BLUE},
        {9, false, typeid(cSendLevelSoftSetting), RGB_LED_BLUE},
        {10, false, typeid(cChannelBasedSoftSetting), RGB_LED_GREEN},
        {11, false, typeid(cTapTempoSoftSetting), RGB_LED_YELLOW},
        {12, false, typeid(cSceneRecallSoftSetting), RGB_LED_GREEN},
        {13, false, typeid(cCustomMIDISoftSetting), RGB_LED_RED},
        {14, false, typeid(cPAFLClearSoftSetting), RGB_LED_YELLOW},
        {15, true, typeid(cSceneGoSoftSetting), RGB_LED_GREEN},
        {16, true, typeid(cSceneControlSoftSetting), RGB_LED_YELLOW},
        {17, true, typeid(cPAFLComboSoftSetting), RGB_LED_YELLOW},
        {20, false, typeid(cChannelBasedSoftSetting), RGB_LED_GREEN},
        {21, false, typeid(cChannelBasedSoftSetting), RGB_LED_GREEN},
        {22, true, typeid(cSpillsSoftSetting), RGB_LED_MAGENTA},
        {23, false, typeid(cAMMSoftSetting), RGB_LED_GREEN},
        {24, false, typeid(cChannelBasedSoftSetting), RGB_LED_RED},
        {25, false, typeid(cChannelBasedSoftSetting), RGB_LED_RED},
        {26, false, typeid(cLEDOnlySoftSetting), RGB_LED_OFF},
        {27, true, typeid(cMeterPeakHoldResetSoftSetting), RGB_LED_YELLOW},
        {28, false, typeid(cSendToggleSoftSetting), RGB_LED_BLUE},
        {29, false, typeid(cSoloInPlaceSoftSetting), RGB_LED_CYAN},
        {30, false, typeid(cSendToggleSoftSetting), RGB_LED_RED},
        {31, true, typeid(cSurfacePAFLNumberSoftSetting), RGB_LED_YELLOW},
        {32, false, typeid(cTalkbackSoftSetting), RGB_LED_GREEN},
        {33, false, typeid(cSelSoftSetting), RGB_LED_GREEN},
        {34, false, typeid(cVirtualSoundCheckSoftSetting), RGB_LED_GREEN},
        {35, false, typeid(cChannelProcessingSoftSetting), RGB_LED_GREEN},
        {36, false, typeid(cUSBMediaTransportSoftSetting), RGB_LED_GREEN},
        {37, false, typeid(cLockMasterSoftSetting), RGB_LED_CYAN},
    };
    cSoftSettingFactoryBase base;
    cSurfaceSoftSettingFactory surface;
    for (const sBlank& blank : blanks)
    {
        // Emptied per code, so the counts below belong to this row's two calls alone.
        mTraces.Clear();
        std::unique_ptr<cSoftSetting> fromSurface(surface.CreateBlankSoftSetting(eFunction(blank.code)));
        std::unique_ptr<cSoftSetting> fromBase(base.CreateBlankSoftSetting(eFunction(blank.code)));
        EXPECT_EQ(TypeOf(*fromSurface), blank.type) << blank.code;
        EXPECT_EQ(fromSurface->GetLEDColour(), blank.colour) << blank.code;
        // Code 17 is built as 5, like every new combination setting.
        EXPECT_EQ(int(fromSurface->GetFunction()), blank.code == 17 ? 5 : blank.code);
        // For code 22 the surface factory gives a cSpillsSoftSetting and the base factory a
        // cUnusedSoftSetting. For code 0 both give the unused setting, but as a known code,
        // without a trace.
        const std::type_index baseType = blank.surfaceOnly ? typeid(cUnusedSoftSetting) : blank.type;
        EXPECT_EQ(TypeOf(*fromBase), baseType) << blank.code;
        // Both factories have run by now, so a count of 1 for a surface-only code is the base
        // factory's error, and leaves no room for one from the surface factory.
        EXPECT_EQ(mTraces.CountErrors("Unknown Softkey function: " + std::to_string(blank.code)),
                  blank.surfaceOnly ? 1 : 0);
        EXPECT_EQ(mTraces.ErrorCount(), blank.surfaceOnly ? 1u : 0u) << blank.code;
    }
}

// Checks the starting values of blanks by comparing them with settings built by hand. As this goes
// through ==, a field that a class leaves out of its equality is not covered here.
TEST_F(cSoftSettingTest, BlanksCarryTheirDefaultFields)
{
    cSurfaceSoftSettingFactory surface;
    // The blank starts on DCA 16, a real mute group channel, because the constructor checks run on
    // blanks as well and an empty key would not fit their DCA rule.
    std::unique_ptr<cSoftSetting> muteGroup(surface.CreateBlankSoftSetting(MUTE_GROUP_FUNCTION));
    EXPECT_TRUE(*muteGroup == cChannelBasedSoftSetting(MUTE_GROUP_FUNCTION, {DCA_CHANNEL, 16}, RGB_LED_GREEN));
    // Asked for as 17 and built as 5, which compares equal to the hand-built setting. Its scene
    // number starts at 0xFFFF, not 0, while the key starts as no channel.
    std::unique_ptr<cSoftSetting> combo(surface.CreateBlankSoftSetting(PAFL_SCENE_COMBO_FUNCTION));
    EXPECT_TRUE(*combo == cPAFLComboSoftSetting(kNoKey, 0xFFFF, RGB_LED_YELLOW, 0, false, true, true, true));
    std::unique_ptr<cSoftSetting> tap(surface.CreateBlankSoftSetting(TAP_TEMPO_FUNCTION));
    EXPECT_TRUE(*tap == cTapTempoSoftSetting(true, 0, true, RGB_LED_YELLOW));
    std::unique_ptr<cSoftSetting> talkback(surface.CreateBlankSoftSetting(TALKBACK_GROUP_FUNCTION));
    EXPECT_TRUE(*talkback == cTalkbackSoftSetting(0, true, RGB_LED_GREEN));
    std::unique_ptr<cSoftSetting> scene(surface.CreateBlankSoftSetting(SCENE_CONTROL_FUNCTION));
    EXPECT_TRUE(*scene == cSceneControlSoftSetting(cSceneControlSoftSetting::NEXT_SCENE_MODE, nTouchScreen::Right,
                                                   RGB_LED_YELLOW));
}

// An unknown code never yields a null pointer; callers get an unused setting and an error trace.
// What that setting holds depends on the route: a blank has NO_FUNCTION, while one read from
// stored bytes keeps the code it found.
TEST_F(cSoftSettingTest, UnknownCodesBecomeUnusedSettings)
{
    cSoftSettingFactoryBase base;
    cSurfaceSoftSettingFactory surface;
    // 18 and 19 are gaps inside the range, 38 is the first value after the last known code, and
    // 255 is the largest that fits in one byte.
    for (int code : {18, 19, 38, 200, 255})
    {
        mTraces.Clear();
        std::unique_ptr<cSoftSetting> fromBase(base.CreateBlankSoftSetting(eFunction(code)));
        std::unique_ptr<cSoftSetting> fromSurface(surface.CreateBlankSoftSetting(eFunction(code)));
        // One error from each factory.
        EXPECT_EQ(mTraces.CountErrors("Unknown Softkey function: " + std::to_string(code)), 2);
        // The rejected code is not kept in a blank: asking for 200 gives NO_FUNCTION.
        EXPECT_EQ(fromSurface->GetFunction(), NO_FUNCTION);
        EXPECT_EQ(fromSurface->GetLEDColour(), RGB_LED_OFF);
    }
    // Read from an image, the unused setting also traces the code it found.
    mTraces.Clear();
    // 0x16 is 22, a code that only the surface factory knows. The slot is a temporary that is gone
    // after this statement, so the setting must have taken what it needs by then.
    std::unique_ptr<cSoftSetting> fromImage(base.FromBBSRAM(SlotOf({0x16, 0x05}).data()));
    EXPECT_EQ(mTraces.CountErrors("Unknown Softkey function: 22"), 1);
    EXPECT_EQ(mTraces.CountErrors("mFunction = 22"), 1);
    // Code and colour from the image survive in the unused setting, although its class is not the
    // one that belongs to the code.
    EXPECT_EQ(fromImage->GetFunction(), SPILL_ACTIVE_FUNCTION);
    EXPECT_EQ(fromImage->GetLEDColour(), RGB_LED_MAGENTA);
}

// Reading must consume exactly as many bytes as packing wrote, or the next setting in the same
// message would start at the wrong place.
TEST_F(cSoftSettingTest, FactoryReadsSettingsBackToBackAndEmptySlots)
{
    cSurfaceSoftSettingFactory factory;
    cLevelSoftSetting first(LEVEL_DOWN_FUNCTION, kInput5, 3, 4, RGB_LED_GREEN);
    cSpillsSoftSetting second(RGB_LED_MAGENTA);
    // Sized to the exact sum of both settings, so there is no slack to hide a size that is
    // reported wrongly.
    cJVNetMessage message(UWORD(first.GetSizeofData() + second.GetSizeofData()));
    UWORD offset = 0;
    // Packing moves offset forward, so the second setting lands right behind the first. ASSERT
    // stops the test here, since reading a half-filled message would only add misleading failures.
    ASSERT_TRUE(first.PackMessage(message, offset));
    ASSERT_TRUE(second.PackMessage(message, offset));

    // Back to the start, because the same variable now serves as the read position.
    offset = 0;
    std::unique_ptr<cSoftSetting> one(factory.FromJVNetMessage(message, offset));
    EXPECT_EQ(offset, first.GetSizeofData());
    std::unique_ptr<cSoftSetting> two(factory.FromJVNetMessage(message, offset));
    // The second read has to end exactly at the end of the message.
    EXPECT_EQ(offset, message.GetLength());
    EXPECT_TRUE(*one == first);
    EXPECT_TRUE(*two == second);

    const tBytes zero(cSoftSetting::kSlotSize, 0);
    // Starts as false, so the check for true below proves that the factory wrote to it.
    bool complete = false;
    std::unique_ptr<cSoftSetting> empty(factory.FromBBSRAM(zero.data(), &complete));
    // An all-zero slot is a full, valid image: code 0 is the known unused function, so it counts
    // as complete and raises no error.
    EXPECT_TRUE(complete);
    EXPECT_EQ(TypeOf(*empty), std::type_index(typeid(cUnusedSoftSetting)));
    EXPECT_EQ(empty->GetLEDColour(), RGB_LED_OFF);

    // Nothing there at all: the unused blank, marked incomplete.
    std::unique_ptr<cSoftSetting> nothing(factory.FromJVNetMessage(cJVNetMessage(), &complete));
    // The flag was still true from the read above, so false here was set by this call.
    EXPECT_FALSE(complete);
    EXPECT_EQ(nothing->GetFunction(), NO_FUNCTION);
    EXPECT_EQ(mTraces.Count("cut short"), 1u);
    // Traces are not cleared in this test, so the single error also shows that the earlier reads
    // raised none.
    EXPECT_EQ(mTraces.ErrorCount(), 1u);
}

// ---- what the touch screen reads

QVariant Property(const QVariant& value, const char* name)
{
    // Looks the property up at run time from the type stored in the variant, without naming the
    // class. Types that have no meta-object give null, and an unknown property name gives index
    // -1; both end in an invalid QVariant, so a misspelt name fails the comparison instead of
    // crashing.
    const QMetaObject* meta = QMetaType::metaObjectForType(value.userType());
    if (meta == nullptr)
    {
        return QVariant();
    }
    const int index = meta->indexOfProperty(name);
    // readOnGadget takes a pointer to the object itself. constData points at the one held inside
    // the variant, which stays alive for the call because the caller owns the variant.
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(value.constData());
}

// Property names are looked up as text, so renaming one in a class still compiles and would only
// show up here.
TEST_F(cSoftSettingTest, PropertiesReadByName)
{
    struct sCase
    {
        QVariant value;
        const char* property;
        QVariant expected;
    };
    // A channel strip key is read as a map with "type" and "number", not as a struct. These are
    // the values of kInput5.
    QVariantMap key;
    key.insert("type", 1);
    key.insert("number", 5);
    // Arguments that could be mixed up are given different values: the gains are 0x1234 and 9, the
    // two send keys are kNoKey and kInput5, and the neighbouring flags of the sel setting are
    // false and true. Returning the wrong field therefore fails. 0x1234 also needs more than one
    // byte, so a cut to eight bits would show. Enumerations are compared as numbers, such as 2 for
    // the Other screen, and a MIDI string as a list of numbers.
    const sCase cases[] = {
        {QVariant::fromValue(cLevelSoftSetting(LEVEL_UP_FUNCTION, kInput5, 0x1234, 9, RGB_LED_GREEN)), "minGain", 0x1234},
        {QVariant::fromValue(cLevelSoftSetting(LEVEL_UP_FUNCTION, kInput5, 0x1234, 9, RGB_LED_GREEN)), "channelStripKey", key},
        {QVariant::fromValue(cSendToggleSoftSetting(SEND_ASSIGN_FUNCTION, kNoKey, kInput5, RGB_LED_BLUE)),
         "toChannelStripKey", key},
        {QVariant::fromValue(cPAFLComboSoftSetting(kInput5, 42, RGB_LED_RED, 1, true, false, true, false)),
         "sceneNumber", 42},
        {QVariant::fromValue(cTalkbackSoftSetting(2, true, RGB_LED_GREEN)), "latching", true},
        {QVariant::fromValue(cSceneControlSoftSetting(cSceneControlSoftSetting::NEW_SCENE_MODE, nTouchScreen::Other, RGB_LED_GREEN)),
         "screen", 2},
        {QVariant::fromValue(cCustomMIDISoftSetting({0x90, 0x40}, {}, RGB_LED_GREEN)), "pressMIDIString",
         QVariantList{0x90, 0x40}},
        {QVariant::fromValue(cUSBMediaTransportSoftSetting({}, AUDIO_DIRECTORY_USB, "Intro", RGB_LED_GREEN)), "name",
         QString("Intro")},
        {QVariant::fromValue(cUSBMediaTransportSoftSetting({}, AUDIO_DIRECTORY_USB, "Intro", RGB_LED_GREEN)), "dir", 2},
        {QVariant::fromValue(cAMMSoftSetting(cAMMSoftSetting::CHANNEL_ACTIVE_MODE, AMM_NUMBER_2, 3, RGB_LED_GREEN)),
         "inputNumber", 3},
        {QVariant::fromValue(cSelSoftSetting(kInput5, false, true, RGB_LED_GREEN)), "rightSel", true},
        {QVariant::fromValue(cIPCtlrLayerSoftSetting(LAYER_CHANGE_FUNCTION, 3, RGB_LED_GREEN)), "layerIndex", 3},
    };
    for (const sCase& test : cases)
    {
        EXPECT_EQ(Property(test.value, test.property), test.expected) << test.property;
    }
    // The base's properties come with every class.
    const QVariant spills = QVariant::fromValue(cSpillsSoftSetting(RGB_LED_MAGENTA));
    EXPECT_EQ(Property(spills, "softFunction").toInt(), SPILL_ACTIVE_FUNCTION);
    EXPECT_EQ(Property(spills, "ledColour").toInt(), nRGBLEDColours::RGB_LED_MAGENTA);
    // The same property as two lines above, now taken as the enumeration itself, so both the
    // numeric and the typed way of reading must work.
    EXPECT_EQ(Property(spills, "softFunction").value<eFunction>(), SPILL_ACTIVE_FUNCTION);
}

// The display texts are fixed wording, separate from the enumerator names, and changing either one
// breaks a check here.
TEST_F(cSoftSettingTest, FunctionNamesAreThoseOfTheTouchScreenList)
{
    EXPECT_STREQ(GetTouchScreenName(NO_FUNCTION), "Unused");
    EXPECT_STREQ(GetTouchScreenName(PAFL_COMBO_FUNCTION), "PAFL Mix Sel Scene");
    EXPECT_STREQ(GetTouchScreenName(SURFACE_PAFL_NUMBER_FUNCTION), "PAFL - Surface Number");
    EXPECT_STREQ(GetTouchScreenName(LOCK_MASTER_FUNCTION), "Lock Master Section");
    // The count at the end of the enumeration is not a function and has no text. The result is
    // then a null pointer, so callers must test it before using it as a string.
    EXPECT_EQ(GetTouchScreenName(NUMBER_OF_SOFT_FUNCTIONS), nullptr);
    // This goes through Qt's meta-object data and gives the enumerator's own name, not the display
    // text.
    EXPECT_STREQ(QMetaEnum::fromType<eFunction>().valueToKey(SEL_FUNCTION), "SEL_FUNCTION");
}

// Names are limited by their UTF-8 length in bytes, not by their number of characters, and a
// character that does not fit whole is dropped whole.
TEST_F(cSoftSettingTest, LongTrackNamesAreCutAtACharacterBoundary)
{
    // 62 one-byte letters and two characters of two bytes each make 62 + 4 = 66 bytes in UTF-8,
    // though only 64 characters.
    const QString name = QString(62, QChar('a')) + QString::fromUtf8("\xC3\xA9\xC3\xA9");
    cUSBMediaTransportSoftSetting setting({}, AUDIO_DIRECTORY_USB, name, RGB_LED_GREEN);
    // The cut already shows in the getter, before any packing. Keeping the first accented
    // character would take 62 + 2 = 64 bytes, which is too long, so none of it stays and no half
    // character is left behind.
    EXPECT_EQ(setting.GetName(), QString(62, QChar('a')));
    const tBytes bytes = MessageBytes(setting);
    // Must stop the test on failure, because calling back() on an empty vector is undefined.
    ASSERT_EQ(bytes.size(), 70u);
    // The last packed byte is still zero, even for a name that had to be cut.
    EXPECT_EQ(bytes.back(), 0);
}
} // namespace
