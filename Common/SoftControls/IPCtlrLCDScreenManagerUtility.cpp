/*
 * Turns soft settings into the label and data texts of keys, and LED colours into button images. A
 * label comes from a mode table when the setting's mode has words of its own, otherwise from the
 * function table, whose rows also carry the eData tag that picks how the data text is formed. The
 * tables are constant and no call leaves state behind. The data texts reach a setting's fields by
 * dynamic_cast, so a setting whose class does not fit its function gives an empty, traced text.
 */
#include "Common/SoftControls/IPCtlrLCDScreenManagerUtility.h"

#include "Common/SoftControls/IPCtlrChannelTypeNames.h"

#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/PAFLClearSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "JVNet/Core/Trace.h"

#include <iterator>

using namespace nSoftKey;

namespace
{
// What a key's data text is made of.
enum eData
{
    NONE,
    KEY,
    FX_UNIT,
    SCENE,
    PAFL,
    LAYER,
    STATIC_LED,
    GROUP,
    MODE_NUMBER,
    PROCESSING_KEY,
    // Traced and empty, whereas NONE gives an empty data text silently.
    FAIL,
};

// Null texts have no label: asking for one is traced.
struct sFunctionText
{
    const char* mShort;
    const char* mLong;
    // Applies to the data text alone: the AMM row has both labels, yet its FAIL makes a request
    // for data traced.
    eData mData;
};

// Indexed by the soft function; scene control and channel processing are refined by their mode below.
constexpr sFunctionText kFunctionTexts[] = {
    {"", "", NONE},                      // no function
    {"On", "On", KEY},                   // on
    {"Mute", "Mute", KEY},               // mute
    {"Mix", "Mix", KEY},                 // mix
    {"PAFL", "PAFL", KEY},               // PAFL
    {"P Cmb", "PL Combo", NONE},         // PAFL combo
    {"+", "Level +", KEY},               // level up
    {"-", "Level -", KEY},               // level down
    {"SL +", "Send L +", KEY},           // send level up
    {"SL -", "Send L -", KEY},           // send level down
    {"Tlk A", "Talkback", KEY},          // talkback assign
    {"Tap T", "T Tempo", FX_UNIT},       // tap tempo
    {"Scene", "Scene", SCENE},           // scene recall
    {"MIDI", "MIDI", NONE},              // custom MIDI
    {"P Clr", "PL Clear", PAFL},         // PAFL clear
    {"Go", "Go", NONE},                  // scene go
    {"S Ctl", "S Ctrl", MODE_NUMBER},    // scene control
    {"PSC", "PS Combo", NONE},           // PAFL scene combo
    {"Layer", "Layer", LAYER},           // layer change
    {"View", "View", NONE},              // LCD view change
    {"M Grp", "Mute Grp", KEY},          // mute group
    {"On", "MG On", KEY},                // mute group on
    {nullptr, nullptr, FAIL},            // spill active
    {"AMM", "AMM", FAIL},                // AMM
    {"OnOff", "F On-Off", KEY},          // fader on-off
    {"Start", "F Start", KEY},           // fader start
    {"LED", "LED", STATIC_LED},          // static LED
    {"PkRst", "Pk!Reset", NONE},         // meter peak hold reset
    {"SndOn", "Send On", KEY},           // send assign
    {"SIP", "SIP", NONE},                // solo in place
    {"SdOff", "Send Off", KEY},          // send assign invert
    {nullptr, nullptr, FAIL},            // surface PAFL number
    {"Tlkbk", "Talkback", GROUP},        // talkback group
    {"Sel", nullptr, FAIL},              // sel
    {"VSC", "VSndChk", NONE},            // virtual sound check
    {"ChlPr", "Chl Proc", PROCESSING_KEY}, // channel processing
};
// Checks the number of rows, not their order. A function inserted in the middle of the enumeration
// needs its row at the same index, or later functions would take a neighbour's row.
static_assert(std::size(kFunctionTexts) == size_t(CHANNEL_PROCESSING_FUNCTION) + 1,
              "a row for every function up to channel processing; the rest have no label");

struct sModeText
{
    const char* mShort;
    const char* mLong;
};

// Indexed by cSceneControlSoftSetting::eSceneControlMode.
constexpr sModeText kSceneControlTexts[] = {
    {"Store", "Store"}, {"New", "New"}, {"Updt", "Update"}, {"Next", "Next"}, {"Prev", "Prev"},
};
static_assert(std::size(kSceneControlTexts) == size_t(cSceneControlSoftSetting::PREVIOUS_SCENE_MODE) + 1,
              "a text for every scene-control mode");

// Indexed by cChannelProcessingSoftSetting::eChannelProcessingMode; the inactive mode keeps the general label.
constexpr sModeText kProcessingTexts[] = {
    {"ChlPr", "Chl Proc"}, {"PMIn", "PreModIn"}, {"LPFIn", "LPF In"},   {"HPFIn", "HPF In"},
    {"GteIn", "Gate In"},  {"Ins A", "Ins A In"}, {"Ins B", "Ins B In"}, {"CmpIn", "Comp In"},
    {"PEQIn", "PEQ In"},   {"NEQIn", "NEQ In"},
};
static_assert(std::size(kProcessingTexts) == size_t(cChannelProcessingSoftSetting::NUMBER_OF_CHANNEL_PROCESSING_MODES),
              "a text for every processing mode");

// A missing setting shares the row of NO_FUNCTION and so gets an empty label without a trace. A
// function outside the table gives null, which the callers turn into a traced, empty text.
const sFunctionText* Row(const cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        return &kFunctionTexts[NO_FUNCTION];
    }
    const int function = setting->GetFunction();
    if (function < 0 || size_t(function) >= std::size(kFunctionTexts))
    {
        return nullptr;
    }
    return &kFunctionTexts[function];
}

// The mode's texts for scene-control and channel-processing keys; null for every other key.
const sModeText* ModeRow(const cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        return nullptr;
    }
    if (setting->GetFunction() == SCENE_CONTROL_FUNCTION)
    {
        const auto* scene = dynamic_cast<const cSceneControlSoftSetting*>(setting);
        // Mode 2 gives "Updt" or "Update". A mode past the table, or a setting of another class,
        // ends in null, and Label then falls back to "S Ctl" or "S Ctrl". A negative mode fails
        // the same test, as the cast makes it a huge size_t.
        if (scene != nullptr && size_t(scene->GetMode()) < std::size(kSceneControlTexts))
        {
            return &kSceneControlTexts[scene->GetMode()];
        }
    }
    if (setting->GetFunction() == CHANNEL_PROCESSING_FUNCTION)
    {
        const auto* processing = dynamic_cast<const cChannelProcessingSoftSetting*>(setting);
        if (processing != nullptr && size_t(processing->GetMode()) < std::size(kProcessingTexts))
        {
            return &kProcessingTexts[processing->GetMode()];
        }
    }
    return nullptr;
}

QString Unknown()
{
    DEBUG_ERR_TRACE("Unknown Soft Function Type");
    return QString();
}

// The mode's words win, so the function row is read only when ModeRow finds nothing. Null is
// tested for the length asked for: the "Sel" row has a short label but no long one, so only the
// long request is traced.
QString Label(const cSoftSetting* setting, bool longText)
{
    if (const sModeText* mode = ModeRow(setting))
    {
        return QString::fromLatin1(longText ? mode->mLong : mode->mShort);
    }
    const sFunctionText* row = Row(setting);
    const char* text = row == nullptr ? nullptr : (longText ? row->mLong : row->mShort);
    return text == nullptr ? Unknown() : QString::fromLatin1(text);
}

// The setting must not be null: the cast would accept that, but the trace reads the setting's
// function.
QString KeyText(const cSoftSetting* setting)
{
    if (const auto* channel = dynamic_cast<const cChannelBasedSoftSetting*>(setting))
    {
        return cIPCtlrLCDScreenManagerUtility::ChannelStripTypeAndNumberString(channel->GetChannelStripKey());
    }
    DEBUG_ERR_TRACE("Function %d has no channel strip", int(setting->GetFunction()));
    return QString();
}

// Casts to the class that holds the number and lets get read it, so one body serves all the
// numbered kinds. Scene 12 with the prefix "No. " gives "No. 12"; after a failed cast not even the
// prefix is returned. The setting must not be null, as the trace reads it.
template <class tSetting, class tGet>
QString Field(const cSoftSetting* setting, const char* prefix, tGet get)
{
    const auto* typed = dynamic_cast<const tSetting*>(setting);
    if (typed == nullptr)
    {
        DEBUG_ERR_TRACE("Function %d has no setting of its kind", int(setting->GetFunction()));
        return QString();
    }
    return QString::fromLatin1(prefix) + QString::number(get(*typed));
}

// Needs a setting that is not null, since the LED case reads it without a check;
// GetSoftFunctionDataText makes sure of that.
QString DataText(const cSoftSetting* setting, eData data)
{
    switch (data)
    {
    case KEY:
        return KeyText(setting);
    case FX_UNIT:
        return Field<cTapTempoSoftSetting>(setting, "FX ", [](const auto& s) { return int(s.GetFXUnit()); });
    case SCENE:
        return Field<cSceneRecallSoftSetting>(setting, "No. ", [](const auto& s) { return int(s.GetSceneNumber()); });
    case PAFL:
        return Field<cPAFLClearSoftSetting>(setting, "No. ", [](const auto& s) { return int(s.GetPAFLNumber()); });
    case LAYER:
        // Layers are stored from 0 and shown from 1, so index 0 reads "1". The scene, PAFL, group
        // and FX unit numbers are shown as stored.
        return Field<cIPCtlrLayerSoftSetting>(setting, "", [](const auto& s) { return int(s.GetLayerIndex()) + 1; });
    case STATIC_LED:
        return QString::fromLatin1(setting->GetLEDColour() != RGB_LED_OFF ? "LEDOn" : "LEDOff");
    case GROUP:
        return Field<cTalkbackSoftSetting>(setting, "Grp ", [](const auto& s) { return int(s.GetGroupNumber()); });
    case MODE_NUMBER:
        // Formed as a scene-recall key's: its first field is the mode.
        return Field<cSceneControlSoftSetting>(setting, "No. ", [](const auto& s) { return int(s.GetMode()); });
    case PROCESSING_KEY:
    {
        // The setting is tried as a processing setting first; one that is not may still be
        // channel-based, and KeyText tests for that before it traces.
        const auto* processing = dynamic_cast<const cChannelProcessingSoftSetting*>(setting);
        return processing != nullptr
                   ? cIPCtlrLCDScreenManagerUtility::ChannelStripTypeAndNumberString(processing->GetChannelStripKey())
                   : KeyText(setting);
    }
    case FAIL:
        return Unknown();
    case NONE:
        break;
    }
    return QString();
}
} // namespace

QString cIPCtlrLCDScreenManagerUtility::SoftSettingShortText(const cSoftSetting* setting)
{
    return Label(setting, false);
}

QString cIPCtlrLCDScreenManagerUtility::SoftSettingLongText(const cSoftSetting* setting)
{
    return Label(setting, true);
}

// Stays silent and empty when the control or its setting is missing. That check has to come before
// DataText; Row alone would accept null.
QString cIPCtlrLCDScreenManagerUtility::GetSoftFunctionDataText(const cSoftControl* control)
{
    const cSoftSetting* setting = control != nullptr ? control->GetSetting() : nullptr;
    if (setting == nullptr)
    {
        return QString();
    }
    const sFunctionText* row = Row(setting);
    // The mode tables play no part here: a scene-control key labelled "Next" gets its data from
    // the function's row, as "No. 3".
    return row == nullptr ? Unknown() : DataText(setting, row->mData);
}

// The colour's value is the index, so the images must stand in the order of the enumeration. A
// value past white, or a negative one made huge by the cast, is traced and shown unlit instead of
// being read beyond the array.
eLCDButtonImages cIPCtlrLCDScreenManagerUtility::LEDColourToButtonImage(eRGBLEDColours colour)
{
    // Off, red, green, yellow, blue; magenta, cyan and white borrow green.
    static constexpr eLCDButtonImages kImages[] = {
        LCD_BUTTON_UNLIT, LCD_BUTTON_RED,   LCD_BUTTON_GREEN, LCD_BUTTON_YELLOW,
        LCD_BUTTON_BLUE,  LCD_BUTTON_GREEN, LCD_BUTTON_GREEN, LCD_BUTTON_GREEN,
    };
    static_assert(std::size(kImages) == size_t(RGB_LED_WHITE) + 1, "an image for every LED colour");
    if (size_t(colour) >= std::size(kImages))
    {
        DEBUG_ERR_TRACE("Unknown eRGBLEDColours value");
        return LCD_BUTTON_UNLIT;
    }
    return kImages[colour];
}

// Channel numbers are held from 0, so a stored 11 is shown as 12 after the type word. KeyText and
// the processing keys both end here and so write a channel alike.
QString cIPCtlrLCDScreenManagerUtility::ChannelStripTypeAndNumberString(sChannelStripKey key)
{
    const char* const word = cIPCtlrUtility::ChannelStripTypeString(key);
    return QString::fromLatin1(word) + QLatin1Char(' ') + QString::number(int(key.mChannelStripTypeNumber) + 1);
}
