/*
 * Turns a function code, a colour and a page's named values into a setting object, and turns a
 * setting back into a value QML can read. Both directions go through one table indexed by function
 * code, whose rows pair a builder with a conversion to the matching class. Build picks the row by
 * the code asked for, ToVariant by the code the setting itself reports. The builders read their
 * values through small helpers that replace missing entries with defaults and do not check ranges,
 * so the pages must supply values that fit.
 */
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKeySettingBuilder.h"

#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/CustomMIDISoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "Common/SoftSettings/MeterPeakHoldResetSoftSetting.h"
#include "Common/SoftSettings/PAFLClearSoftSetting.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneGoSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"
#include "Common/SoftSettings/SpillsSoftSetting.h"
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "JVNet/Core/Trace.h"

#include <QMetaEnum>

#include <vector>

namespace
{
using nSoftKey::eFunction;
using tSetting = std::unique_ptr<cSoftSetting>;

// Missing numbers read as 0 and missing flags as false.
int Int(const QJSValue& data, const char* name)
{
    const QJSValue value = data.property(QString::fromLatin1(name));
    // toInt follows JavaScript's conversion, so 2.9 gives 2 and text that is not a number gives 0.
    // A misspelt property name therefore looks just like a real 0.
    return value.isUndefined() || value.isNull() ? 0 : value.toInt();
}
// Keeps the low eight bits with no trace: 300 becomes 44 and -1 becomes 255.
UBYTE Byte(const QJSValue& data, const char* name)
{
    return UBYTE(Int(data, name));
}
// Keeps the low sixteen bits: 70000 becomes 4464.
UWORD Word(const QJSValue& data, const char* name)
{
    return UWORD(Int(data, name));
}
bool Flag(const QJSValue& data, const char* name)
{
    const QJSValue value = data.property(QString::fromLatin1(name));
    // toBool uses JavaScript truth: 0 and an empty string are false, but any other string is true,
    // even the text "false". Pages should pass real booleans.
    return !value.isUndefined() && !value.isNull() && value.toBool();
}
// The property names are parameters because a send needs two strips out of one data object. The
// type is cast without a check, and a page that gives neither property gets type 0, number 0.
sChannelStripKey Strip(const QJSValue& data, const char* type, const char* number)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(Int(data, type));
    key.mChannelStripTypeNumber = Byte(data, number);
    return key;
}
sChannelStripKey Strip(const QJSValue& data)
{
    return Strip(data, "channelStripType", "channelStripTypeNumber");
}
// The sending end of a send; its property names differ from those of Strip, so a page that fills
// only channelStripType leaves this key at zero.
sChannelStripKey Sending(const QJSValue& data)
{
    return Strip(data, "sendChannelStripType", "sendChannelStripTypeNumber");
}
sChannelStripKey Receiving(const QJSValue& data)
{
    return Strip(data, "receiveChannelStripType", "receiveChannelStripTypeNumber");
}
// A missing list gives an empty string; every element's integer value is one byte.
std::vector<UBYTE> Bytes(const QJSValue& data, const char* name)
{
    std::vector<UBYTE> bytes;
    const QJSValue list = data.property(QString::fromLatin1(name));
    // Also catches a missing property, since undefined is not an array. A single number is not
    // taken as a list of one.
    if (!list.isArray())
    {
        return bytes;
    }
    const int length = list.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i)
    {
        // The quint32 argument selects lookup by array index. Elements narrow as in Byte, so [144,
        // 60, 256] gives the bytes 144, 60 and 0, and a hole in the array gives 0.
        bytes.push_back(UBYTE(list.property(quint32(i)).toInt()));
    }
    return bytes;
}

// One builder per setting class; each is given the code asked for and the page's colour.
using tBuild = tSetting (*)(eFunction, eRGBLEDColours, const QJSValue&);

tSetting Unused(eFunction, eRGBLEDColours colour, const QJSValue&)
{
    return std::make_unique<cUnusedSoftSetting>(colour);
}
// Eight codes share this builder, so the code has to be passed on: it is what tells a mute from a
// mix for the same strip.
tSetting ChannelBased(eFunction function, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cChannelBasedSoftSetting>(function, Strip(data), colour);
}
tSetting PAFL(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    // The number is passed on even when followSurface is set; choosing between the two is left to
    // the setting.
    return std::make_unique<cPAFLSoftSetting>(Strip(data), colour, Byte(data, "paflNumber"),
                                              Flag(data, "followSurface"));
}
// Also for the scene combo code: the class fixes its own function.
tSetting PAFLCombo(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cPAFLComboSoftSetting>(Strip(data), Word(data, "sceneNumber"), colour,
                                                   Byte(data, "paflNumber"), Flag(data, "followSurface"),
                                                   Flag(data, "mixPAFL"), Flag(data, "leftSelPAFL"),
                                                   Flag(data, "rightSelPAFL"));
}
// Up and down differ only in the code. The two gains are handed over as given, with no check that
// minGain is the lower.
tSetting Level(eFunction function, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cLevelSoftSetting>(function, Strip(data), Word(data, "minGain"), Word(data, "maxGain"),
                                               colour);
}
tSetting SendLevel(eFunction function, eRGBLEDColours colour, const QJSValue& data)
{
    // Sending comes before Receiving, and both have the same type, so swapping them would compile
    // and reverse the send.
    return std::make_unique<cSendLevelSoftSetting>(function, Sending(data), Receiving(data), Word(data, "minGain"),
                                                   Word(data, "maxGain"), colour);
}
tSetting TapTempo(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cTapTempoSoftSetting>(Flag(data, "globalMode"), Byte(data, "fxUnit"),
                                                  Flag(data, "leftSide"), colour);
}
tSetting SceneRecall(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    // Read as a word, so a scene number above 255 survives; 300 stays 300, where Byte would make
    // it 44.
    return std::make_unique<cSceneRecallSoftSetting>(Word(data, "sceneNumber"), colour);
}
tSetting CustomMIDI(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    // Either list may be empty, for a key that gives bytes only on press or only on release. The
    // contents are not checked as MIDI.
    return std::make_unique<cCustomMIDISoftSetting>(Bytes(data, "pressMIDIString"), Bytes(data, "releaseMIDIString"),
                                                    colour);
}
tSetting PAFLClear(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cPAFLClearSoftSetting>(Byte(data, "paflNumber"), Flag(data, "followSurface"), colour);
}
tSetting SceneGo(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cSceneGoSoftSetting>(Flag(data, "autoIncrement"), colour);
}
tSetting SceneControl(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    // The casts accept any byte, and a missing mode or screen becomes the enumerator with value 0,
    // if there is one.
    return std::make_unique<cSceneControlSoftSetting>(cSceneControlSoftSetting::eSceneControlMode(Byte(data, "mode")),
                                                      nTouchScreen::ePosition(Byte(data, "screen")), colour);
}
tSetting Layer(eFunction function, eRGBLEDColours colour, const QJSValue& data)
{
    const UBYTE layer = Byte(data, "layerIndex");
    DEBUG_TRACE("layerIndex = %d", int(layer));
    return std::make_unique<cIPCtlrLayerSoftSetting>(function, layer, colour);
}
// Reads no page values: the code alone is passed on with the colour.
tSetting LCDView(eFunction function, eRGBLEDColours colour, const QJSValue&)
{
    return std::make_unique<cIPCtlrLCDViewSoftSetting>(function, colour);
}
tSetting Spills(eFunction, eRGBLEDColours, const QJSValue&)
{
    // The page's colour is ignored: this key is magenta whatever was chosen, and the page sees
    // that when the key shows its setting again.
    return std::make_unique<cSpillsSoftSetting>(RGB_LED_MAGENTA);
}
tSetting AMM(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    // All three numbers default to 0 when absent, so a page has to name the mode, the AMM and the
    // input to get anything else.
    return std::make_unique<cAMMSoftSetting>(cAMMSoftSetting::eAMMSoftSettingMode(Byte(data, "mode")),
                                             eAMMNumber(Byte(data, "ammNumber")), Byte(data, "inputNumber"), colour);
}
tSetting LEDOnly(eFunction function, eRGBLEDColours colour, const QJSValue&)
{
    return std::make_unique<cLEDOnlySoftSetting>(function, colour);
}
tSetting PeakHoldReset(eFunction, eRGBLEDColours, const QJSValue&)
{
    // Fixed to off, whatever colour the page passes.
    return std::make_unique<cMeterPeakHoldResetSoftSetting>(RGB_LED_OFF);
}
tSetting SendToggle(eFunction function, eRGBLEDColours colour, const QJSValue& data)
{
    // Serves both the plain and the inverted assign; only the code passed on separates them.
    return std::make_unique<cSendToggleSoftSetting>(function, Sending(data), Receiving(data), colour);
}
tSetting SoloInPlace(eFunction function, eRGBLEDColours colour, const QJSValue&)
{
    return std::make_unique<cSoloInPlaceSoftSetting>(function, colour);
}
tSetting SurfacePAFLNumber(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cSurfacePAFLNumberSoftSetting>(Byte(data, "paflNumber"), colour);
}
// The surface has one talkback group.
tSetting Talkback(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cTalkbackSoftSetting>(0, Flag(data, "latching"), colour);
}
tSetting Sel(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    // leftSel and rightSel are independent flags, so both, one or neither may be set.
    return std::make_unique<cSelSoftSetting>(Strip(data), Flag(data, "leftSel"), Flag(data, "rightSel"), colour);
}
tSetting VirtualSoundCheck(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cVirtualSoundCheckSoftSetting>(
        VirtualSoundCheckModes::eVirtualSoundCheckMode(Byte(data, "mode")), colour);
}
tSetting ChannelProcessing(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    // Here mode comes before the strip in the constructor, while the data object carries both
    // under their own names.
    return std::make_unique<cChannelProcessingSoftSetting>(
        cChannelProcessingSoftSetting::eChannelProcessingMode(Byte(data, "mode")), Strip(data), colour);
}
tSetting USBMediaTransport(eFunction, eRGBLEDColours colour, const QJSValue& data)
{
    return std::make_unique<cUSBMediaTransportSoftSetting>(
        cUSBMediaTransportSoftSetting::eUSBTransportControls(Byte(data, "control")),
        eAudioDirectories(Byte(data, "dir")), data.property(QStringLiteral("name")).toString(), colour);
}
tSetting LockMaster(eFunction, eRGBLEDColours, const QJSValue&)
{
    // Fixed to cyan, like the other builders that leave the page's colour unused.
    return std::make_unique<cLockMasterSoftSetting>(RGB_LED_CYAN);
}

// The held setting as a value of class T; invalid when it is of another class.
template <class T>
QVariant Variant(const cSoftSetting& setting)
{
    // The pointer form of dynamic_cast gives null for another class instead of throwing. A match
    // is copied into the QVariant, so the value outlives the setting it came from.
    const T* const typed = dynamic_cast<const T*>(&setting);
    return typed != nullptr ? QVariant::fromValue(*typed) : QVariant();
}
using tVariant = QVariant (*)(const cSoftSetting&);

// The builder and the conversion in a row must name the same class. No assertion checks that
// pairing; a mismatch shows only at run time, as an invalid variant and a trace.
struct sFunctionRow
{
    eFunction mFunction;
    tBuild mBuild;
    tVariant mVariant;
};

// The position is the lookup key, from NO_FUNCTION at 0 to LOCK_MASTER_FUNCTION at 37. A new
// function needs its enumerator and a row at the same position, and the two assertions below stop
// the build if either is out of step.
constexpr sFunctionRow kFunctions[] = {
    {nSoftKey::NO_FUNCTION, Unused, Variant<cUnusedSoftSetting>},
    {nSoftKey::ON_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::MUTE_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::MIX_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::PAFL_FUNCTION, PAFL, Variant<cPAFLSoftSetting>},
    {nSoftKey::PAFL_COMBO_FUNCTION, PAFLCombo, Variant<cPAFLComboSoftSetting>},
    {nSoftKey::LEVEL_UP_FUNCTION, Level, Variant<cLevelSoftSetting>},
    {nSoftKey::LEVEL_DOWN_FUNCTION, Level, Variant<cLevelSoftSetting>},
    {nSoftKey::SEND_LEVEL_UP_FUNCTION, SendLevel, Variant<cSendLevelSoftSetting>},
    {nSoftKey::SEND_LEVEL_DOWN_FUNCTION, SendLevel, Variant<cSendLevelSoftSetting>},
    {nSoftKey::TALKBACK_ASSIGN_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::TAP_TEMPO_FUNCTION, TapTempo, Variant<cTapTempoSoftSetting>},
    {nSoftKey::SCENE_RECALL_FUNCTION, SceneRecall, Variant<cSceneRecallSoftSetting>},
    {nSoftKey::CUSTOM_MIDI_FUNCTION, CustomMIDI, Variant<cCustomMIDISoftSetting>},
    {nSoftKey::PAFL_CLEAR_FUNCTION, PAFLClear, Variant<cPAFLClearSoftSetting>},
    {nSoftKey::SCENE_GO_FUNCTION, SceneGo, Variant<cSceneGoSoftSetting>},
    {nSoftKey::SCENE_CONTROL_FUNCTION, SceneControl, Variant<cSceneControlSoftSetting>},
    {nSoftKey::PAFL_SCENE_COMBO_FUNCTION, PAFLCombo, Variant<cPAFLComboSoftSetting>},
    {nSoftKey::LAYER_CHANGE_FUNCTION, Layer, Variant<cIPCtlrLayerSoftSetting>},
    {nSoftKey::LCD_VIEW_CHANGE_FUNCTION, LCDView, Variant<cIPCtlrLCDViewSoftSetting>},
    {nSoftKey::MUTE_GROUP_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::MUTE_GROUP_ON_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::SPILL_ACTIVE_FUNCTION, Spills, Variant<cSpillsSoftSetting>},
    {nSoftKey::AMM_FUNCTION, AMM, Variant<cAMMSoftSetting>},
    {nSoftKey::FADER_ON_OFF_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::FADER_START_FUNCTION, ChannelBased, Variant<cChannelBasedSoftSetting>},
    {nSoftKey::STATIC_LED_FUNCTION, LEDOnly, Variant<cLEDOnlySoftSetting>},
    {nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET, PeakHoldReset, Variant<cMeterPeakHoldResetSoftSetting>},
    {nSoftKey::SEND_ASSIGN_FUNCTION, SendToggle, Variant<cSendToggleSoftSetting>},
    {nSoftKey::SOLO_IN_PLACE_FUNCTION, SoloInPlace, Variant<cSoloInPlaceSoftSetting>},
    {nSoftKey::SEND_ASSIGN_INVERT_FUNCTION, SendToggle, Variant<cSendToggleSoftSetting>},
    {nSoftKey::SURFACE_PAFL_NUMBER_FUNCTION, SurfacePAFLNumber, Variant<cSurfacePAFLNumberSoftSetting>},
    {nSoftKey::TALKBACK_GROUP_FUNCTION, Talkback, Variant<cTalkbackSoftSetting>},
    {nSoftKey::SEL_FUNCTION, Sel, Variant<cSelSoftSetting>},
    {nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION, VirtualSoundCheck, Variant<cVirtualSoundCheckSoftSetting>},
    {nSoftKey::CHANNEL_PROCESSING_FUNCTION, ChannelProcessing, Variant<cChannelProcessingSoftSetting>},
    {nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION, USBMediaTransport, Variant<cUSBMediaTransportSoftSetting>},
    {nSoftKey::LOCK_MASTER_FUNCTION, LockMaster, Variant<cLockMasterSoftSetting>},
};
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == nSoftKey::NUMBER_OF_SOFT_FUNCTIONS,
              "one row per function code");

// The count alone would not catch two rows swapped: with rows 1 and 2 exchanged there are still
// 38, but lookup of ON_FUNCTION would build under the MUTE_FUNCTION row. This finds it while
// compiling.
constexpr bool RowsInCodeOrder()
{
    for (int code = 0; code < nSoftKey::NUMBER_OF_SOFT_FUNCTIONS; ++code)
    {
        if (int(kFunctions[code].mFunction) != code)
        {
            return false;
        }
    }
    return true;
}
static_assert(RowsInCodeOrder(), "row n is function n");

// Takes an int so that a code outside the enum, negative ones included, can be tested before it is
// used as an index: 37 finds the last row, 38 and -1 give null.
const sFunctionRow* Row(int function)
{
    return function >= 0 && function < nSoftKey::NUMBER_OF_SOFT_FUNCTIONS ? &kFunctions[function] : nullptr;
}
} // namespace

namespace nSoftKeySettings
{
// Null means only that the code has no row; poor data still yields a setting, filled with
// defaults. The caller owns the result.
std::unique_ptr<cSoftSetting> Build(nSoftKey::eFunction function, eRGBLEDColours colour, const QJSValue& data)
{
    const sFunctionRow* const row = Row(int(function));
    return row != nullptr ? row->mBuild(function, colour, data) : nullptr;
}

QVariant ToVariant(const cSoftSetting& setting)
{
    const sFunctionRow* const row = Row(int(setting.GetFunction()));
    // Invalid in two cases, a code without a row and a setting whose class is not the one its row
    // names. Both reach the trace below, and the caller gets the invalid value.
    QVariant value = row != nullptr ? row->mVariant(setting) : QVariant();
    if (!value.isValid())
    {
        DEBUG_ERR_TRACE("Soft setting of function %s has no QML form", FunctionName(setting.GetFunction()).constData());
    }
    return value;
}

QByteArray FunctionName(int function)
{
    // valueToKey returns null for a value the enum lacks, so such a code is shown as its number:
    // 13 gives CUSTOM_MIDI_FUNCTION, 50 gives "50". The result is a temporary at the call, so its
    // constData is good only within that one statement.
    const char* const name = QMetaEnum::fromType<nSoftKey::eFunction>().valueToKey(function);
    return name != nullptr ? QByteArray(name) : QByteArray::number(function);
}
} // namespace nSoftKeySettings
