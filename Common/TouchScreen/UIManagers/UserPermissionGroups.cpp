/*
 * Keeps one constant table of permission lists, indexed by group number, and hands out a single
 * group's list after checking the range. A row's place in the table is its group's enum value, so
 * a group added or moved in the enum needs the same change here.
 */
#include "Common/TouchScreen/UIManagers/UserPermissionGroups.h"

#include "JVNet/Core/Trace.h"

namespace
{
using namespace nPermissions;

// Filled before main and never written.
const QList<eUserPermissions> kMembers[NUMBER_OF_PERMISSION_GROUPS] = {
    {UTILITY, CONFIG, CONTROL, ROTARY_FUNCTION, CHANNEL_SELECT, CHANNEL_MIX, AUDIO, SOURCE_SELECTOR, RTA_SETUP},
    {SHOW_MANAGER, LIBRARY_MANAGER, LIBRARY, SCENE_EDIT, SCENE_STORE, SCENE_RECALL, GLOBAL_SCENE_SAFES_PERMISSION},
    {INPUT_SOURCE, OUTPUT_INSERT_FX_ROUTING, CHANNEL_ASSIGNMENTS, VIRTUAL_SOUNDCHECK},
    {INPUT_NAME_AND_COLOUR, INPUT_PREAMP, INPUT_FILTERING, INPUT_DYNAMICS, INPUT_DELAY, INPUT_GANGING},
    {MIX_NAME_AND_COLOUR, MIX_EXT_IN, MIX_PEQ, MIX_GEQ, MIX_COMPRESSOR, MIX_DELAY, MIX_GANGING},
    {RACK_FX_NAME_AND_COLOUR, RACK_FX_PARAMETERS},
    {DCA_NAME_AND_COLOUR, DCA_ASSIGNMENTS, DCA_OPTION},
    {MIDISTRIP_MIDI, MIDISTRIP_NAME_AND_COLOUR},
    {MUTE_GROUP_ASSIGNMENT},
    {IP_CONTROLLER_SETUP, IP_CONTROLLER_SIMULATOR},
    {AMM_SETUP, AMM_CONFIGURATION, AMM_CONTROLS},
};
} // namespace

QList<nPermissions::eUserPermissions> cUserPermissionGroups::GetPermissionListForGroup(eUserPermissionGroups group)
{
    // The count itself, 11, is refused too, being one past the last row.
    if (group < 0 || group >= NUMBER_OF_PERMISSION_GROUPS)
    {
        DEBUG_ERR_TRACE("Invalid pemission %d", int(group));
        return QList<nPermissions::eUserPermissions>();
    }
    // QList shares its data until written, so this copy is cheap and a caller changing it leaves
    // the table alone.
    return kMembers[group];
}
