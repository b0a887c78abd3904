#pragma once

// Constant tables of the touch screen, filled before main and never written:
// the RUV option card's three operating modes, and the display names of the
// eleven user-permission groups. Any thread.
#include <QString>

#include <array>

enum eRUVMode : int
{
    RUV_MODE_REDUNDANCY_ON = 0,
    RUV_MODE_LINK_1 = 1,
    RUV_MODE_SPLIT = 2,
    NUMBER_OF_RUV_MODES = 3,
};

struct sRUVModeInfo
{
    eRUVMode mMode;
    // The two links carry the same signals as a redundant pair.
    bool mRedundancy;
    // 1 when inputs 33 to 64 come from link 2.
    int mInputSplit;
    QString mName;
    QString mDescription;
};

namespace nRUVModes
{
// Indexed by mode; a mode outside 0 to 2 has no row.
const std::array<sRUVModeInfo, NUMBER_OF_RUV_MODES>& Table();
// The mode whose redundancy and input split both match, in mode order; false when none does.
bool FindMode(bool redundancy, int inputSplit, eRUVMode& mode);
} // namespace nRUVModes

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
};
