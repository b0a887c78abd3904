// The soft-key words of the controller screens: labels of every function,
// the mode-dependent ones, the data texts of each kind of setting, the
// channel words and the button images of the LED colours.
#include "Common/SoftControls/IPCtlrLCDScreenManagerUtility.h"
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "Common/SoftSettings/PAFLClearSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <memory>

using namespace nSoftKey;

namespace
{
using tUtility = cIPCtlrLCDScreenManagerUtility;

// Gives a setting whose GetFunction answers the asked function. Three functions are built by hand
// here and the rest come from the factory; the label test asserts the match for each row, so a new
// function that the factory does not cover needs its own branch. The caller owns the result.
std::unique_ptr<cSoftSetting> Blank(eFunction function)
{
    if (function == LAYER_CHANGE_FUNCTION)
    {
        return std::make_unique<cIPCtlrLayerSoftSetting>(function, 0, RGB_LED_GREEN);
    }
    if (function == LCD_VIEW_CHANGE_FUNCTION)
    {
        return std::make_unique<cIPCtlrLCDViewSoftSetting>(function, RGB_LED_YELLOW);
    }
    if (function == PAFL_SCENE_COMBO_FUNCTION)
    {
        // The combo setting's blank always says function 5; labels go by the function alone.
        return std::make_unique<cLEDOnlySoftSetting>(function, RGB_LED_YELLOW);
    }
    // The factory hands back a raw pointer, and wrapping it at once makes the unique_ptr its
    // owner, so it is deleted when the caller's variable goes out of scope.
    return std::unique_ptr<cSoftSetting>(cSurfaceSoftSettingFactory().CreateBlankSoftSetting(function));
}

// Both values are cast without a range check, which lets a test ask for a type that has no word,
// such as 15. The number counts from zero: Key(1, 0) is shown as "Ip 1".
sChannelStripKey Key(int type, int number) { return sChannelStripKey{eChannelStripType(type), UBYTE(number)}; }

class cIPCtlrLCDScreenManagerUtilityTest : public cRegistryWithBuilderFixture
{
protected:
    // The data text of a key carrying setting.
    QString Data(const cSoftSetting& setting)
    {
        // The control is a local that points at the caller's setting, so the setting outlives it.
        // The text is returned by value and does not depend on the control afterwards.
        cSoftControl control("Utility Test Key", &setting, 0, false, nullptr);
        return tUtility::GetSoftFunctionDataText(&control);
    }
};

// Walks one row per function, builds its blank setting and asks for both labels, checking the
// text, the trace and the length together.
TEST_F(cIPCtlrLCDScreenManagerUtilityTest, EveryFunctionHasItsLabelsOrATrace)
{
    struct sCase
    {
        eFunction function;
        // An empty string and a null pointer mean different things here: NO_FUNCTION expects an
        // empty label without a trace, while null expects an empty label with one. The two lengths
        // are separate, as SEL_FUNCTION has a short label but a null long one.
        const char* shortText;
        const char* longText;
    };
    // Null: no label, traced. The blank scene-control key is a Next key; the blank processing key is inactive.
    const sCase cases[] = {
        {NO_FUNCTION, "", ""},
        {ON_FUNCTION, "On", "On"},
        {MUTE_FUNCTION, "Mute", "Mute"},
        {MIX_FUNCTION, "Mix", "Mix"},
        {PAFL_FUNCTION, "PAFL", "PAFL"},
        {PAFL_COMBO_FUNCTION, "P Cmb", "PL Combo"},
        {LEVEL_UP_FUNCTION, "+", "Level +"},
        {LEVEL_DOWN_FUNCTION, "-", "Level -"},
        {SEND_LEVEL_UP_FUNCTION, "SL +", "Send L +"},
        {SEND_LEVEL_DOWN_FUNCTION, "SL -", "Send L -"},
        {TALKBACK_ASSIGN_FUNCTION, "Tlk A", "Talkback"},
        {TAP_TEMPO_FUNCTION, "Tap T", "T Tempo"},
        {SCENE_RECALL_FUNCTION, "Scene", "Scene"},
        {CUSTOM_MIDI_FUNCTION, "MIDI", "MIDI"},
        {PAFL_CLEAR_FUNCTION, "P Clr", "PL Clear"},
        {SCENE_GO_FUNCTION, "Go", "Go"},
        {SCENE_CONTROL_FUNCTION, "Next", "Next"},
        {PAFL_SCENE_COMBO_FUNCTION, "PSC", "PS Combo"},
        {LAYER_CHANGE_FUNCTION, "Layer", "Layer"},
        {LCD_VIEW_CHANGE_FUNCTION, "View", "View"},
        {MUTE_GROUP_FUNCTION, "M Grp", "Mute Grp"},
        {MUTE_GROUP_ON_FUNCTION, "On", "MG On"},
        {SPILL_ACTIVE_FUNCTION, nullptr, nullptr},
        {AMM_FUNCTION, "AMM", "AMM"},
        {FADER_ON_OFF_FUNCTION, "OnOff", "F On-Off"},
        {FADER_START_FUNCTION, "Start", "F Start"},
        {STATIC_LED_FUNCTION, "LED", "LED"},
        {GLOBAL_METER_PEAK_HOLD_RESET, "PkRst", "Pk!Reset"},
        {SEND_ASSIGN_FUNCTION, "SndOn", "Send On"},
        {SOLO_IN_PLACE_FUNCTION, "SIP", "SIP"},
        {SEND_ASSIGN_INVERT_FUNCTION, "SdOff", "Send Off"},
        {SURFACE_PAFL_NUMBER_FUNCTION, nullptr, nullptr},
        {TALKBACK_GROUP_FUNCTION, "Tlkbk", "Talkback"},
        {SEL_FUNCTION, "Sel", nullptr},
        {VIRTUAL_SOUNDCHECK_FUNCTION, "VSC", "VSndChk"},
        {CHANNEL_PROCESSING_FUNCTION, "ChlPr", "Chl Proc"},
        {USB_MEDIA_TRANSPORT_FUNCTION, nullptr, nullptr},
        {LOCK_MASTER_FUNCTION, nullptr, nullptr},
    };
    // Compares the number of rows with the number of functions at compile time, so changing
    // NUMBER_OF_SOFT_FUNCTIONS without changing the table stops the build.
    static_assert(std::size(cases) == size_t(NUMBER_OF_SOFT_FUNCTIONS), "a case for every function");
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.function));
        const std::unique_ptr<cSoftSetting> setting = Blank(c.function);
        // Stops the test if the setting answers another function, since its labels would then be
        // compared with the wrong row.
        ASSERT_EQ(setting->GetFunction(), c.function);
        for (const bool longText : {false, true})
        {
            const char* expected = longText ? c.longText : c.shortText;
            QString text;
            // The lambda writes to text by reference, so one call yields both the label and
            // whatever was traced while it was made.
            const std::string errors = CaptureErrors([&] {
                text = longText ? tUtility::SoftSettingLongText(setting.get())
                                : tUtility::SoftSettingShortText(setting.get());
            });
            // A null expectation is turned into an empty string, so a function without a label
            // must still return an empty text and not a placeholder.
            EXPECT_EQ(text.toStdString(), expected != nullptr ? expected : "");
            // Checks both directions: a trace for a labelled function fails, and so does a missing
            // trace for a null row.
            EXPECT_EQ(Contains(errors, "Unknown Soft Function Type"), expected == nullptr);
            // A short label may have 5 characters and a long one 8. "OnOff" and "Pk!Reset" fill
            // these limits exactly.
            EXPECT_LE(text.size(), longText ? 8 : 5);
        }
    }
    EXPECT_EQ(tUtility::SoftSettingShortText(nullptr), QString());
}

// Covers the two functions whose label depends on a mode inside the setting, including mode values
// beyond the listed ones, which must fall back to a general label.
TEST_F(cIPCtlrLCDScreenManagerUtilityTest, SceneControlAndProcessingKeysAreLabelledByMode)
{
    struct sCase
    {
        cSceneControlSoftSetting::eSceneControlMode mode;
        const char* shortText;
        const char* longText;
    };
    // Mode 9 is cast in to reach the fallback: it gives "S Ctl" and "S Ctrl" where a named mode
    // gives its own word.
    const sCase scenes[] = {
        {cSceneControlSoftSetting::STORE_SCENE_MODE, "Store", "Store"},
        {cSceneControlSoftSetting::NEW_SCENE_MODE, "New", "New"},
        {cSceneControlSoftSetting::UPDATE_SCENE_MODE, "Updt", "Update"},
        {cSceneControlSoftSetting::NEXT_SCENE_MODE, "Next", "Next"},
        {cSceneControlSoftSetting::PREVIOUS_SCENE_MODE, "Prev", "Prev"},
        {cSceneControlSoftSetting::eSceneControlMode(9), "S Ctl", "S Ctrl"},
    };
    for (const sCase& c : scenes)
    {
        // Position and colour stay the same for every row, so only the mode can account for a
        // different label.
        const cSceneControlSoftSetting setting(c.mode, nTouchScreen::ePosition(0), RGB_LED_GREEN);
        EXPECT_EQ(tUtility::SoftSettingShortText(&setting).toStdString(), c.shortText);
        EXPECT_EQ(tUtility::SoftSettingLongText(&setting).toStdString(), c.longText);
    }
    // A scene-control code carried by another kind of setting keeps the general label.
    const cLEDOnlySoftSetting other(SCENE_CONTROL_FUNCTION, RGB_LED_GREEN);
    // The function code alone does not select a mode word. With the same code, a scene-control
    // setting in NEXT_SCENE_MODE reads "Next", but an LED-only setting has no mode to read.
    EXPECT_EQ(tUtility::SoftSettingShortText(&other).toStdString(), "S Ctl");

    using tMode = cChannelProcessingSoftSetting::eChannelProcessingMode;
    // Each entry is a mode followed by its short and long label. INACTIVE_MODE and the
    // out-of-range mode 20 share the same general pair.
    const std::pair<tMode, std::pair<const char*, const char*>> processing[] = {
        {cChannelProcessingSoftSetting::INACTIVE_MODE, {"ChlPr", "Chl Proc"}},
        {cChannelProcessingSoftSetting::PREAMP_MODEL_IN, {"PMIn", "PreModIn"}},
        {cChannelProcessingSoftSetting::LPF_IN, {"LPFIn", "LPF In"}},
        {cChannelProcessingSoftSetting::HPF_IN, {"HPFIn", "HPF In"}},
        {cChannelProcessingSoftSetting::GATE_IN, {"GteIn", "Gate In"}},
        {cChannelProcessingSoftSetting::INSERT_1_IN, {"Ins A", "Ins A In"}},
        {cChannelProcessingSoftSetting::INSERT_2_IN, {"Ins B", "Ins B In"}},
        {cChannelProcessingSoftSetting::COMP_IN, {"CmpIn", "Comp In"}},
        {cChannelProcessingSoftSetting::PEQ_IN, {"PEQIn", "PEQ In"}},
        {cChannelProcessingSoftSetting::GEQ_IN, {"NEQIn", "NEQ In"}},
        {tMode(20), {"ChlPr", "Chl Proc"}},
    };
    for (const auto& c : processing)
    {
        // The channel is fixed because it plays no part in the label; it appears in the data text
        // instead, where GATE_IN on Key(11, 4) reads "FXRet 5".
        const cChannelProcessingSoftSetting setting(c.first, Key(1, 0), RGB_LED_GREEN);
        EXPECT_EQ(tUtility::SoftSettingShortText(&setting).toStdString(), c.second.first);
        EXPECT_EQ(tUtility::SoftSettingLongText(&setting).toStdString(), c.second.second);
    }
}

// Runs each kind of setting through a real control, because the data text is asked of a control
// and not of a setting.
TEST_F(cIPCtlrLCDScreenManagerUtilityTest, DataTextsNameTheChannelSceneOrGroup)
{
    struct sCase
    {
        const char* name;
        // Held through the base class so that one table can mix different setting classes, each
        // row owning its own.
        std::unique_ptr<cSoftSetting> setting;
        const char* text;
        // Tells a text that is meant to be empty from one that is not supported: the view key is
        // empty without a trace, AMM is empty with one.
        bool traced;
    };
    // Channels and layers are stored from zero and shown from one: Key(5, 2) reads "stAux 3" and
    // layer 3 reads "4". Tap tempo, scene and talkback group numbers are shown as stored, so 7
    // reads "FX 7" and 123 reads "No. 123". The static LED text depends on whether the colour is
    // RGB_LED_OFF.
    sCase cases[] = {
        {"mute input", std::make_unique<cChannelBasedSoftSetting>(MUTE_FUNCTION, Key(1, 0), RGB_LED_RED), "Ip 1",
         false},
        {"on stereo aux", std::make_unique<cChannelBasedSoftSetting>(ON_FUNCTION, Key(5, 2), RGB_LED_RED), "stAux 3",
         false},
        {"fader start IEM", std::make_unique<cChannelBasedSoftSetting>(FADER_START_FUNCTION, Key(14, 0), RGB_LED_RED),
         "stPAFL 1", false},
        {"tap tempo", std::make_unique<cTapTempoSoftSetting>(false, 7, false, RGB_LED_RED), "FX 7", false},
        {"scene", std::make_unique<cSceneRecallSoftSetting>(123, RGB_LED_RED), "No. 123", false},
        {"PAFL clear", std::make_unique<cPAFLClearSoftSetting>(1, false, RGB_LED_RED), "No. 1", false},
        {"layer", std::make_unique<cIPCtlrLayerSoftSetting>(LAYER_CHANGE_FUNCTION, 3, RGB_LED_RED), "4", false},
        {"LED lit", std::make_unique<cLEDOnlySoftSetting>(STATIC_LED_FUNCTION, RGB_LED_BLUE), "LEDOn", false},
        {"LED dark", std::make_unique<cLEDOnlySoftSetting>(STATIC_LED_FUNCTION, RGB_LED_OFF), "LEDOff", false},
        {"talkback group", std::make_unique<cTalkbackSoftSetting>(2, false, RGB_LED_RED), "Grp 2", false},
        {"scene control",
         std::make_unique<cSceneControlSoftSetting>(cSceneControlSoftSetting::UPDATE_SCENE_MODE,
                                                    nTouchScreen::ePosition(0), RGB_LED_RED),
         "No. 2", false},
        {"processing", std::make_unique<cChannelProcessingSoftSetting>(cChannelProcessingSoftSetting::GATE_IN,
                                                                       Key(11, 4), RGB_LED_RED),
         "FXRet 5", false},
        {"view key", Blank(LCD_VIEW_CHANGE_FUNCTION), "", false},
        {"AMM", Blank(AMM_FUNCTION), "", true},
        {"sel", Blank(SEL_FUNCTION), "", true},
        {"lock master", Blank(LOCK_MASTER_FUNCTION), "", true},
    };
    for (sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        QString text;
        const std::string errors = CaptureErrors([&] { text = Data(*c.setting); });
        EXPECT_EQ(text.toStdString(), c.text);
        // Any traced error counts here, whatever its wording, and it is printed if the check
        // fails.
        EXPECT_EQ(!errors.empty(), c.traced) << errors;
    }
    EXPECT_EQ(tUtility::GetSoftFunctionDataText(nullptr), QString());
}

TEST_F(cIPCtlrLCDScreenManagerUtilityTest, ChannelWordsAndButtonImages)
{
    EXPECT_EQ(tUtility::ChannelStripTypeAndNumberString(Key(1, 0)).toStdString(), "Ip 1");
    EXPECT_EQ(tUtility::ChannelStripTypeAndNumberString(Key(12, 15)).toStdString(), "DCA 16");
    // An unknown type loses only its word: the separating space and the number are still written,
    // so Key(15, 0) gives " 1", and the type is traced.
    std::string errors = CaptureErrors(
        [&] { EXPECT_EQ(tUtility::ChannelStripTypeAndNumberString(Key(15, 0)).toStdString(), " 1"); });
    EXPECT_TRUE(Contains(errors, "Invalid ChannelStripType: 15"));

    // The position in the table is the colour's number, so the order matters. Colours 5, 6 and 7
    // have no image of their own and use the green one.
    const eLCDButtonImages images[] = {LCD_BUTTON_UNLIT, LCD_BUTTON_RED,   LCD_BUTTON_GREEN, LCD_BUTTON_YELLOW,
                                       LCD_BUTTON_BLUE,  LCD_BUTTON_GREEN, LCD_BUTTON_GREEN, LCD_BUTTON_GREEN};
    for (int colour = 0; colour < 8; ++colour)
    {
        EXPECT_EQ(tUtility::LEDColourToButtonImage(eRGBLEDColours(colour)), images[colour]) << colour;
    }
    // 8 is the first value after the table. It falls back to the unlit image and, unlike 5 to 7,
    // is traced.
    errors = CaptureErrors([&] { EXPECT_EQ(tUtility::LEDColourToButtonImage(eRGBLEDColours(8)), LCD_BUTTON_UNLIT); });
    EXPECT_TRUE(Contains(errors, "Unknown eRGBLEDColours value"));
}
} // namespace
