#pragma once

// The permissions a user profile grants, tested before an action. The values
// index the profile's permission flags and travel in profile messages, so
// they never change order; NUMBER_OF_PERMISSIONS is one past the last. The
// fixed underlying type keeps a value from outside the range well defined, so
// that the range checks can refuse it. Known to Qt's meta-object system, so
// that QML names them ("Permissions.CONFIG").
#include <QObject>

namespace nPermissions
{
Q_NAMESPACE
enum eUserPermissions : int
{
    AUDIO = 0,
    CONTROL = 1,
    SHOW_MANAGER = 2,
    LIBRARY_MANAGER = 3,
    CONFIG = 4,
    UTILITY = 5,
    ROTARY_FUNCTION = 6,
    CHANNEL_SELECT = 7,
    CHANNEL_MIX = 8,
    INPUT_NAME_AND_COLOUR = 9,
    INPUT_PREAMP = 10,
    INPUT_DIGITAL_ATTENUATOR = 11,
    INPUT_FILTERING = 12,
    INPUT_DYNAMICS = 13,
    INPUT_DELAY = 14,
    INPUT_GANGING = 15,
    MIX_NAME_AND_COLOUR = 16,
    MIX_EXT_IN = 17,
    MIX_PEQ = 18,
    MIX_GEQ = 19,
    MIX_COMPRESSOR = 20,
    MIX_DELAY = 21,
    MIX_GANGING = 22,
    DCA_NAME_AND_COLOUR = 23,
    DCA_OPTION = 24,
    RACK_FX_NAME_AND_COLOUR = 25,
    RACK_FX_PARAMETERS = 26,
    CHANNEL_ASSIGNMENTS = 27,
    DCA_ASSIGNMENTS = 28,
    MAIN_PAN = 29,
    INPUT_SOURCE = 30,
    OUTPUT_INSERT_FX_ROUTING = 31,
    LIBRARY = 32,
    SCENE_EDIT = 33,
    SCENE_STORE = 34,
    SCENE_RECALL = 35,
    MIDISTRIP_MIDI = 36,
    MIDISTRIP_NAME_AND_COLOUR = 37,
    LANGUAGE = 38,
    MUTE_GROUP_ASSIGNMENT = 39,
    OSTRAND_PUSH = 40,
    VIRTUAL_SOUNDCHECK = 41,
    IP_CONTROLLER_SETUP = 42,
    IP_CONTROLLER_SIMULATOR = 43,
    SOURCE_SELECTOR = 44,
    AMM_SETUP = 45,
    AMM_CONFIGURATION = 46,
    AMM_CONTROLS = 47,
    ROLES = 48,
    RTA_SETUP = 49,
    GLOBAL_SCENE_SAFES_PERMISSION = 50,
    NUMBER_OF_PERMISSIONS = 51,
};
Q_ENUM_NS(eUserPermissions)
} // namespace nPermissions
