/*
 * Turns a control's setting into two short display strings with fixed tables and switches. For a
 * key, the function code picks text1 straight from a table, while text2 takes one of two paths:
 * channel functions format the setting's channel key, and the rest go through a switch that casts
 * the setting to the class holding its extra data. Continuous controllers are told apart by ranges
 * of function codes, so those tests depend on the order of the enum. Scene, layer, FX unit and
 * similar indices are held from 0 and shown from 1.
 */
#include "TouchScreen/Forms/Setup/IPController/IPCtlrControlDescriptions.h"

#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <array>

namespace
{
using namespace nSoftKey;
namespace nCC = nIPCtlrContinuousController;

// text1 by function code; empty for the functions without one.
constexpr std::array<const char*, NUMBER_OF_SOFT_FUNCTIONS> kSwitchText1 = {
    "",         "On",       "Mute",     "Mix",        "PAFL",     "",        "Level +",   "Level -",
    "Level +",  "Level -",  "Talk",     "T. Tempo",   "Scene",    "MIDI",    "PAFL Clr",  "Scene",
    "Scene",    "",         "Layer",    "View",       "Mute Grp", "MG On",   "",          "AMM",
    "Fd OnOff", "Fd Start", "Static Out", "Pk Hold",  "Send On",  "SIP",     "Send Off",  "",
    "Talk",     "Sel",      "VSndChk",  "Chl Proc",   "",         "",
};
// The table is indexed by function code, so a longer enum would leave null entries at its end. The
// check covers only the count: a function inserted or moved in the enum needs its text moved to
// the same position here.
static_assert(NUMBER_OF_SOFT_FUNCTIONS == 38, "one text for each function");

// Indexed directly by the mode's value, so the order must follow the mode enum; the same holds for
// the sound check texts below.
constexpr const char* kSceneControlModes[] = {"Store", "New", "Update", "Next", "Prev"};
constexpr const char* kSoundCheckModes[] = {"Off", "Record", "On"};
// Channel processing modes 1 to 9; any other mode reads "Chl Proc".
constexpr const char* kProcessingModes[] = {"PreModIn", "LPF In", "HPF In", "Gate In", "Ins A In",
                                            "Ins B In", "Comp In", "PEQ In", "NEQ In"};
// DCA strips past 15 are the mute groups.
constexpr UBYTE kLastDCA = 15;

// Gives null when the setting is of another class, and callers then fall through to empty text.
// The cast is checked because the function code alone does not prove which class the setting has.
template <class T>
const T* As(const cSoftSetting* setting)
{
    return dynamic_cast<const T*>(setting);
}

QString ChannelText(sChannelStripKey key)
{
    // This test must come before the general format, which would show a mute group as a DCA. Strip
    // number 16 gives 16 - 15, so it reads "Mute Grp 1".
    if (key.mChannelStripType == DCA_CHANNEL && key.mChannelStripTypeNumber > kLastDCA)
    {
        return QString("Mute Grp %1").arg(int(key.mChannelStripTypeNumber) - kLastDCA);
    }
    // Stereo IEM and wedge strips read as a fixed name without a number, so two strips of the same
    // type look alike here.
    if (key.mChannelStripType == STEREO_IEM_CHANNEL)
    {
        return QStringLiteral("St IEM");
    }
    if (key.mChannelStripType == MONO_WEDGE_CHANNEL)
    {
        return QStringLiteral("Wedge");
    }
    return QString("%1 %2")
        .arg(cProjectUIUtility::GetChannelTypeShortName(key.mChannelStripType, true))
        .arg(int(key.mChannelStripTypeNumber) + 1);
}

// The array's size is deduced from the argument, so the bound follows the table. A negative mode
// is rejected before the cast to size_t, which would turn it into a huge index; out of range gives
// the fallback text.
template <size_t N>
QString ModeText(const char* const (&texts)[N], int mode, const char* otherwise = "")
{
    return mode >= 0 && size_t(mode) < N ? QString::fromLatin1(texts[mode]) : QString::fromLatin1(otherwise);
}

// Selects the functions whose second line is just their channel. A function listed here never
// reaches OtherText2, so one that needs more than its channel belongs there instead.
bool IsChannelFunction(eFunction function)
{
    switch (function)
    {
    case ON_FUNCTION:
    case MUTE_FUNCTION:
    case MIX_FUNCTION:
    case PAFL_FUNCTION:
    case LEVEL_UP_FUNCTION:
    case LEVEL_DOWN_FUNCTION:
    case SEND_LEVEL_UP_FUNCTION:
    case SEND_LEVEL_DOWN_FUNCTION:
    case TALKBACK_ASSIGN_FUNCTION:
    case FADER_ON_OFF_FUNCTION:
    case FADER_START_FUNCTION:
    case SEND_ASSIGN_FUNCTION:
    case SEND_ASSIGN_INVERT_FUNCTION:
        return true;
    default:
        return false;
    }
}

// text2 of the functions that carry more than their channel.
QString OtherText2(const cSoftSetting* setting)
{
    // Each case that needs extra data leaves the switch with break when the cast fails, and so
    // ends at the empty text below.
    switch (setting->GetFunction())
    {
    case TAP_TEMPO_FUNCTION:
        if (const auto* tap = As<cTapTempoSoftSetting>(setting))
        {
            // In global mode no single FX unit is the target, so the line stays empty; otherwise
            // unit 0 reads "FX: 1".
            return tap->GetGlobalMode() ? QString() : QString("FX: %1").arg(int(tap->GetFXUnit()) + 1);
        }
        break;
    case SCENE_RECALL_FUNCTION:
        if (const auto* scene = As<cSceneRecallSoftSetting>(setting))
        {
            return QString::number(int(scene->GetSceneNumber()) + 1);
        }
        break;
    case SCENE_GO_FUNCTION:
        return QStringLiteral("Go");
    case SCENE_CONTROL_FUNCTION:
        if (const auto* control = As<cSceneControlSoftSetting>(setting))
        {
            const int mode = int(control->GetMode());
            // Checked here although ModeText also checks its range, because only this case reports
            // an unknown mode with a trace.
            if (mode < 0 || size_t(mode) >= std::size(kSceneControlModes))
            {
                DEBUG_ERR_TRACE("Invalid eSceneSelectMode type");
                return QString();
            }
            return ModeText(kSceneControlModes, mode);
        }
        break;
    case LAYER_CHANGE_FUNCTION:
        if (const auto* layer = As<cIPCtlrLayerSoftSetting>(setting))
        {
            return QString::number(int(layer->GetLayerIndex()) + 1);
        }
        break;
    case MUTE_GROUP_FUNCTION:
    case MUTE_GROUP_ON_FUNCTION:
        if (const auto* group = As<cChannelBasedSoftSetting>(setting))
        {
            // Mute groups are stored as DCA strips past 15, so strip number 16 shows "1", the same
            // number ChannelText would give it.
            return QString::number(int(group->GetChannelStripKey().mChannelStripTypeNumber) - kLastDCA);
        }
        break;
    case AMM_FUNCTION:
        if (const auto* amm = As<cAMMSoftSetting>(setting))
        {
            // Mode 0 names the AMM and mode 1 its input; any other mode leaves the text empty.
            if (int(amm->GetMode()) == 0)
            {
                return QString("AMM %1").arg(int(amm->GetAMMNumber()) + 1);
            }
            if (int(amm->GetMode()) == 1)
            {
                return QString("In %1").arg(int(amm->GetInputNumber()) + 1);
            }
        }
        break;
    case STATIC_LED_FUNCTION:
        // The colour is read through the base class, so this case needs no cast.
        return setting->GetLEDColour() != RGB_LED_OFF ? QStringLiteral("Active") : QStringLiteral("Inactive");
    case GLOBAL_METER_PEAK_HOLD_RESET:
        return QStringLiteral("Reset");
    case TALKBACK_GROUP_FUNCTION:
        if (const auto* talk = As<cTalkbackSoftSetting>(setting))
        {
            return QString("Group %1").arg(int(talk->GetGroupNumber()) + 1);
        }
        break;
    case VIRTUAL_SOUNDCHECK_FUNCTION:
        if (const auto* check = As<cVirtualSoundCheckSoftSetting>(setting))
        {
            return ModeText(kSoundCheckModes, int(check->GetMode()));
        }
        break;
    case CHANNEL_PROCESSING_FUNCTION:
        if (const auto* processing = As<cChannelProcessingSoftSetting>(setting))
        {
            // Modes count from 1 and the table from 0: mode 1 reads "PreModIn" and mode 9 "NEQ
            // In". Mode 0 becomes index -1 and takes the fallback.
            return ModeText(kProcessingModes, int(processing->GetMode()) - 1, "Chl Proc");
        }
        break;
    default:
        break;
    }
    return QString();
}
} // namespace

QString cIPCtlrControlDescriptions::BuildSwitchDescriptionText1(const cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        return QString();
    }
    const int function = int(setting->GetFunction());
    // The code is checked as an int before it indexes the table, so a negative value is refused as
    // well as one past the end.
    if (function < 0 || size_t(function) >= kSwitchText1.size())
    {
        DEBUG_ERR_TRACE("Invalid soft setting function %d", function);
        return QString();
    }
    return QString::fromLatin1(kSwitchText1[size_t(function)]);
}

QString cIPCtlrControlDescriptions::BuildSwitchDescriptionText2(const cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        return QString();
    }
    const eFunction function = setting->GetFunction();
    if (int(function) < 0 || int(function) >= NUMBER_OF_SOFT_FUNCTIONS)
    {
        DEBUG_ERR_TRACE("Invalid soft setting function: %d", int(function));
        return QString();
    }
    // A channel function stops here even when its setting is not channel based; it then gives
    // empty text rather than trying OtherText2.
    if (IsChannelFunction(function))
    {
        const auto* channel = As<cChannelBasedSoftSetting>(setting);
        return channel != nullptr ? ChannelText(channel->GetChannelStripKey()) : QString();
    }
    return OtherText2(setting);
}

QString cIPCtlrControlDescriptions::BuildCCDescriptionText1(const cIPCtlrContinuousControllerSetting* setting)
{
    if (setting == nullptr)
    {
        return QString();
    }
    const int function = int(setting->GetFunction());
    // Relies on every function from INPUT_LEVEL to GAIN_LEVEL having a channel as its target. A
    // function added inside this range is shown with its channel's short name and number, channel
    // number 0 as 1.
    if (function >= nCC::INPUT_LEVEL && function <= nCC::GAIN_LEVEL)
    {
        const sChannelStripKey key = setting->GetChannelStripKey();
        return QString("%1 %2")
            .arg(cProjectUIUtility::GetChannelTypeShortName(key.mChannelStripType, true))
            .arg(int(key.mChannelStripTypeNumber) + 1);
    }
    // Zone functions are named by their source selector, not by a channel; selector 0 reads "SS
    // 1".
    if (function == nCC::ZONE_CONTROL_LEVEL || function == nCC::ZONE_CONTROL_SOURCE)
    {
        return QString("SS %1").arg(int(setting->GetSourceSelectorNumber()) + 1);
    }
    if (function == nCC::SCENE_SELECT)
    {
        return QStringLiteral("Scene");
    }
    // UNUSED is a valid state with nothing to show, so it gives empty text without a trace.
    if (function != nCC::UNUSED)
    {
        DEBUG_ERR_TRACE("Invalid CC function: %d", function);
    }
    return QString();
}

QString cIPCtlrControlDescriptions::BuildCCDescriptionText2(const cIPCtlrContinuousControllerSetting* setting)
{
    if (setting == nullptr)
    {
        return QString();
    }
    const int function = int(setting->GetFunction());
    // Relies on the pan functions being contiguous in the enum, from CHANNEL_PAN to
    // MATRIX_SEND_PAN.
    if (function >= nCC::CHANNEL_PAN && function <= nCC::MATRIX_SEND_PAN)
    {
        return QStringLiteral(" Pan");
    }
    if (function == nCC::GAIN_LEVEL)
    {
        return QStringLiteral(" Gain");
    }
    // Known functions other than pan and gain have no second line and pass silently; only codes
    // outside UNUSED to SCENE_SELECT are traced.
    if (function < nCC::UNUSED || function > nCC::SCENE_SELECT)
    {
        DEBUG_ERR_TRACE("Invalid CC function: %d", function);
    }
    return QString();
}
