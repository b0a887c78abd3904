#pragma once

// What an assignable key does and which colour its LED shows, as the touch
// screen reads them from QML. One byte each in messages and storage images.
#include "Common/Misc/TouchScreenPosition.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nSoftKey
{
Q_NAMESPACE

enum eFunction : int
{
    NO_FUNCTION = 0,
    ON_FUNCTION = 1,
    MUTE_FUNCTION = 2,
    MIX_FUNCTION = 3,
    PAFL_FUNCTION = 4,
    PAFL_COMBO_FUNCTION = 5,
    LEVEL_UP_FUNCTION = 6,
    LEVEL_DOWN_FUNCTION = 7,
    SEND_LEVEL_UP_FUNCTION = 8,
    SEND_LEVEL_DOWN_FUNCTION = 9,
    TALKBACK_ASSIGN_FUNCTION = 10,
    TAP_TEMPO_FUNCTION = 11,
    SCENE_RECALL_FUNCTION = 12,
    CUSTOM_MIDI_FUNCTION = 13,
    PAFL_CLEAR_FUNCTION = 14,
    SCENE_GO_FUNCTION = 15,
    SCENE_CONTROL_FUNCTION = 16,
    PAFL_SCENE_COMBO_FUNCTION = 17,
    LAYER_CHANGE_FUNCTION = 18,
    LCD_VIEW_CHANGE_FUNCTION = 19,
    MUTE_GROUP_FUNCTION = 20,
    MUTE_GROUP_ON_FUNCTION = 21,
    SPILL_ACTIVE_FUNCTION = 22,
    AMM_FUNCTION = 23,
    FADER_ON_OFF_FUNCTION = 24,
    FADER_START_FUNCTION = 25,
    STATIC_LED_FUNCTION = 26,
    GLOBAL_METER_PEAK_HOLD_RESET = 27,
    SEND_ASSIGN_FUNCTION = 28,
    SOLO_IN_PLACE_FUNCTION = 29,
    SEND_ASSIGN_INVERT_FUNCTION = 30,
    SURFACE_PAFL_NUMBER_FUNCTION = 31,
    TALKBACK_GROUP_FUNCTION = 32,
    SEL_FUNCTION = 33,
    VIRTUAL_SOUNDCHECK_FUNCTION = 34,
    CHANNEL_PROCESSING_FUNCTION = 35,
    USB_MEDIA_TRANSPORT_FUNCTION = 36,
    LOCK_MASTER_FUNCTION = 37,
    NUMBER_OF_SOFT_FUNCTIONS = 38,
};
Q_ENUM_NS(eFunction)

// The names the touch screen's function list shows, or null for a code past the last.
const char* GetTouchScreenName(eFunction function);
} // namespace nSoftKey

// The LED colours as QML sees them; the same values as eRGBLEDColours.
namespace nRGBLEDColours
{
Q_NAMESPACE

enum eRGBLEDColoursCopy : int
{
    RGB_LED_OFF = ::RGB_LED_OFF,
    RGB_LED_RED = ::RGB_LED_RED,
    RGB_LED_GREEN = ::RGB_LED_GREEN,
    RGB_LED_YELLOW = ::RGB_LED_YELLOW,
    RGB_LED_BLUE = ::RGB_LED_BLUE,
    RGB_LED_MAGENTA = ::RGB_LED_MAGENTA,
    RGB_LED_CYAN = ::RGB_LED_CYAN,
    RGB_LED_WHITE = ::RGB_LED_WHITE,
    NUMBER_OF_RGB_LED_COLOURS = 8,
};
Q_ENUM_NS(eRGBLEDColoursCopy)
} // namespace nRGBLEDColours

