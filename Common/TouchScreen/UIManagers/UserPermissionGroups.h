#pragma once

// The grouping under which the permissions editor shows the permissions: one
// tab per group, its members in display order. Five permissions belong to no
// group and are never shown there, so they keep what the profile carries.
// Constant tables (the names in UIStaticTables.cpp); any thread.
#include "JVNet/Core/UserPermissions.h"

#include <QList>
#include <QObject>
#include <QString>

enum eUserPermissionGroups : int
{
    PERMISSION_GROUP_SETUP = 0,
    PERMISSION_GROUP_MEMORIES,
    PERMISSION_GROUP_ROUTING,
    PERMISSION_GROUP_INPUT_GROUP,
    PERMISSION_GROUP_MIX,
    PERMISSION_GROUP_FX,
    PERMISSION_GROUP_DCA,
    PERMISSION_GROUP_MIDI_STRIP,
    PERMISSION_GROUP_MUTE_GROUP,
    PERMISSION_GROUP_IP_CONTROLLER,
    PERMISSION_GROUP_AMM,
    NUMBER_OF_PERMISSION_GROUPS,
};

class cUserPermissionGroups
{
public:
    static constexpr const char* kContext = "User Permission Groups";
    // Translated in kContext; a group of 11 or more is traced and gives an empty text.
    static QString GetPermissionGroupName(eUserPermissionGroups group);
    // The group's members in display order; a group of 11 or more is traced and gives none.
    static QList<nPermissions::eUserPermissions> GetPermissionListForGroup(eUserPermissionGroups group);
};

// The permissions by name for QML ("Permissions.CONFIG"): the same values.
class cPermissionsEnum
{
    Q_GADGET
public:
    enum ePermission : int
    {
        AUDIO = nPermissions::AUDIO,
        CONTROL = nPermissions::CONTROL,
        SHOW_MANAGER = nPermissions::SHOW_MANAGER,
        LIBRARY_MANAGER = nPermissions::LIBRARY_MANAGER,
        CONFIG = nPermissions::CONFIG,
        UTILITY = nPermissions::UTILITY,
        ROTARY_FUNCTION = nPermissions::ROTARY_FUNCTION,
        CHANNEL_SELECT = nPermissions::CHANNEL_SELECT,
        CHANNEL_MIX = nPermissions::CHANNEL_MIX,
        INPUT_NAME_AND_COLOUR = nPermissions::INPUT_NAME_AND_COLOUR,
        INPUT_PREAMP = nPermissions::INPUT_PREAMP,
        INPUT_DIGITAL_ATTENUATOR = nPermissions::INPUT_DIGITAL_ATTENUATOR,
        INPUT_FILTERING = nPermissions::INPUT_FILTERING,
        INPUT_DYNAMICS = nPermissions::INPUT_DYNAMICS,
        INPUT_DELAY = nPermissions::INPUT_DELAY,
        INPUT_GANGING = nPermissions::INPUT_GANGING,
        MIX_NAME_AND_COLOUR = nPermissions::MIX_NAME_AND_COLOUR,
        MIX_EXT_IN = nPermissions::MIX_EXT_IN,
        MIX_PEQ = nPermissions::MIX_PEQ,
        MIX_GEQ = nPermissions::MIX_GEQ,
        MIX_COMPRESSOR = nPermissions::MIX_COMPRESSOR,
        MIX_DELAY = nPermissions::MIX_DELAY,
        MIX_GANGING = nPermissions::MIX_GANGING,
        DCA_NAME_AND_COLOUR = nPermissions::DCA_NAME_AND_COLOUR,
        DCA_OPTION = nPermissions::DCA_OPTION,
        RACK_FX_NAME_AND_COLOUR = nPermissions::RACK_FX_NAME_AND_COLOUR,
        RACK_FX_PARAMETERS = nPermissions::RACK_FX_PARAMETERS,
        CHANNEL_ASSIGNMENTS = nPermissions::CHANNEL_ASSIGNMENTS,
        DCA_ASSIGNMENTS = nPermissions::DCA_ASSIGNMENTS,
        MAIN_PAN = nPermissions::MAIN_PAN,
        INPUT_SOURCE = nPermissions::INPUT_SOURCE,
        OUTPUT_INSERT_FX_ROUTING = nPermissions::OUTPUT_INSERT_FX_ROUTING,
        LIBRARY = nPermissions::LIBRARY,
        SCENE_EDIT = nPermissions::SCENE_EDIT,
        SCENE_STORE = nPermissions::SCENE_STORE,
        SCENE_RECALL = nPermissions::SCENE_RECALL,
        MIDISTRIP_MIDI = nPermissions::MIDISTRIP_MIDI,
        MIDISTRIP_NAME_AND_COLOUR = nPermissions::MIDISTRIP_NAME_AND_COLOUR,
        LANGUAGE = nPermissions::LANGUAGE,
        MUTE_GROUP_ASSIGNMENT = nPermissions::MUTE_GROUP_ASSIGNMENT,
        OSTRAND_PUSH = nPermissions::OSTRAND_PUSH,
        VIRTUAL_SOUNDCHECK = nPermissions::VIRTUAL_SOUNDCHECK,
        IP_CONTROLLER_SETUP = nPermissions::IP_CONTROLLER_SETUP,
        IP_CONTROLLER_SIMULATOR = nPermissions::IP_CONTROLLER_SIMULATOR,
        SOURCE_SELECTOR = nPermissions::SOURCE_SELECTOR,
        AMM_SETUP = nPermissions::AMM_SETUP,
        AMM_CONFIGURATION = nPermissions::AMM_CONFIGURATION,
        AMM_CONTROLS = nPermissions::AMM_CONTROLS,
        ROLES = nPermissions::ROLES,
        RTA_SETUP = nPermissions::RTA_SETUP,
        GLOBAL_SCENE_SAFES_PERMISSION = nPermissions::GLOBAL_SCENE_SAFES_PERMISSION,
    };
    Q_ENUM(ePermission)
};
static_assert(cPermissionsEnum::GLOBAL_SCENE_SAFES_PERMISSION + 1 == nPermissions::NUMBER_OF_PERMISSIONS,
              "every permission has its QML name");
